/*
 * Maps the font names found in layouts to the families that really print here. temelFontAilesi
 * strips one Windows character-set suffix. fontCoz then asks Qt which family the font matcher
 * picks for that base name and whether the result counts as found. metrikUyumlu is the list it
 * falls back on when the family itself is absent. Answers are cached per name behind a mutex, so
 * concurrent callers share one cache.
 */
#include "render/font_resolution.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>

namespace belgebas {
namespace {

// Substitutes that keep the original's metrics; a box laid out for Arial fits them.
bool metrikUyumlu(const QString &istenen, const QString &bulunan)
{
    static const QHash<QString, QStringList> uyumlu = {
        { QStringLiteral("arial"), { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo") } },
        { QStringLiteral("helvetica"), { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo") } },
        { QStringLiteral("arial narrow"), { QStringLiteral("Liberation Sans Narrow") } },
        { QStringLiteral("times new roman"),
            { QStringLiteral("Liberation Serif"), QStringLiteral("Tinos") } },
        { QStringLiteral("times"), { QStringLiteral("Liberation Serif"), QStringLiteral("Tinos") } },
        { QStringLiteral("courier new"), { QStringLiteral("Liberation Mono"), QStringLiteral("Cousine") } },
        { QStringLiteral("courier"), { QStringLiteral("Liberation Mono"), QStringLiteral("Cousine") } },
    };
    // Keys are lowercase, so the requested name is lowered and the found name is compared
    // case-insensitively. "Arial" found as "liberation sans" gives true, and "Verdana", which has
    // no entry, gives false.
    const auto it = uyumlu.constFind(istenen.toLower());
    return it != uyumlu.constEnd() && it->contains(bulunan, Qt::CaseInsensitive);
}

} // namespace

QString temelFontAilesi(const QString &ad)
{
    static const QStringList ekler = {
        QStringLiteral(" Tur"),
        QStringLiteral(" CE"),
        QStringLiteral(" Cyr"),
        QStringLiteral(" Greek"),
        QStringLiteral(" Baltic"),
    };
    const QString kirpik = ad.trimmed();
    for (const QString &ek : ekler) {
        // Requiring a longer name keeps a bare "CE" from being cut to nothing. The loop returns at
        // the first match, so only one suffix is removed: " Times New Roman CE " becomes "Times
        // New Roman".
        if (kirpik.size() > ek.size() && kirpik.endsWith(ek, Qt::CaseInsensitive))
            return kirpik.left(kirpik.size() - ek.size()).trimmed();
    }
    return kirpik;
}

CozulmusFont fontCoz(const QString &temelAile)
{
    // Font queries need a GUI application. An empty name, or a run without one, returns the name
    // marked found and is not cached.
    if (temelAile.isEmpty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return { temelAile, true };

    static QMutex kilit;
    // Entries are never dropped, so a family installed after its first lookup is not seen while
    // the process runs.
    static QHash<QString, CozulmusFont> onbellek;
    QMutexLocker locker(&kilit);
    const auto it = onbellek.constFind(temelAile);
    if (it != onbellek.constEnd())
        return *it;

    // hasFamily() follows fontconfig's aliases, so it cannot tell a real family from a stand-in.
    CozulmusFont sonuc;
    // QFontInfo reports the family the matcher actually chose, which may be a substitute.
    const QString bulunan = QFontInfo(QFont(temelAile)).family();
    // A family listed by the database is taken as installed and keeps the requested spelling.
    if (QFontDatabase::families().contains(temelAile, Qt::CaseInsensitive)) {
        sonuc.aile = temelAile;
    } else {
        // Otherwise the substitute prints, and it counts as found only when it is on the
        // metric-compatible list. Arial matched to Liberation Sans is found; Arial matched to any
        // other family is not.
        sonuc.aile = bulunan.isEmpty() ? temelAile : bulunan;
        sonuc.bulundu = metrikUyumlu(temelAile, bulunan);
    }
    onbellek.insert(temelAile, sonuc);
    return sonuc;
}

} // namespace belgebas

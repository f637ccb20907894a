/*
 * A command registry and shared argument helpers for the command-line tool. Each KomutKaydi
 * appends a command to one function-local list, and komutlar exposes that list. Argumanlar works
 * on its own copy of the arguments and removes every flag or option it finds, so a command must
 * read all its options first and call bosMu last to report anything left over. The remaining
 * helpers print their errors to the context's err stream, or parse a bounded integer, or turn a
 * JSON value into text.
 */
#include "command.h"

#include "common/sat_ini.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace belgebas::cli {

static std::vector<Komut> &kayitlar()
{
    // A function-local static is built on first use, so registrations from other files' static
    // initialisers find it ready whatever order those files initialise in.
    static std::vector<Komut> liste;
    return liste;
}

KomutKaydi::KomutKaydi(const QString &ad, const QString &kullanim, KomutFonksiyonu calistir)
{
    kayitlar().push_back(Komut{ad, kullanim, std::move(calistir)});
}

const std::vector<Komut> &komutlar()
{
    return kayitlar();
}

bool Argumanlar::bayrak(const QString &ad)
{
    // Removes every copy of the flag and is true if at least one was present.
    return m_args.removeAll(ad) > 0;
}

bool Argumanlar::deger(const QString &ad, QString *deger, QString *hata)
{
    // The first match wins, in either form: ["--form", "3"] and ["--form=3"] both yield "3" and
    // leave nothing behind.
    for (qsizetype i = 0; i < m_args.size(); ++i) {
        const QString &a = m_args[i];
        if (a == ad) {
            // An option given as the last argument is an error, not an absence; the next argument
            // is taken as the value whatever it is.
            if (i + 1 >= m_args.size()) {
                *hata = QStringLiteral("%1 bir değer bekliyor.").arg(ad);
                return false;
            }
            *deger = m_args[i + 1];
            m_args.remove(i, 2);
            return true;
        }
        if (a.startsWith(ad + u'=')) {
            *deger = a.mid(ad.size() + 1);
            m_args.remove(i);
            return true;
        }
    }
    return false;
}

QStringList Argumanlar::degerler(const QString &ad, QString *hata)
{
    QStringList sonuc;
    QString d;
    // Stops at the first error or when no copy is left: "--a 1 --a=2" gives ["1", "2"].
    while (hata->isEmpty() && deger(ad, &d, hata))
        sonuc << d;
    return sonuc;
}

bool Argumanlar::bosMu(QString *hata) const
{
    if (m_args.isEmpty())
        return true;
    *hata = QStringLiteral("Tanınmayan argüman: %1").arg(m_args.first());
    return false;
}

bool fazlaArgumanYok(Baglam &b, const Argumanlar &a)
{
    QString hata;
    if (a.bosMu(&hata))
        return true;
    b.err << hata << '\n';
    return false;
}

bool listeArgumanlari(Baglam &b, Argumanlar &a, bool *json)
{
    *json = a.bayrak(QStringLiteral("--json"));
    return fazlaArgumanYok(b, a);
}

bool formNoAl(Baglam &b, Argumanlar &a, bool zorunlu, int *formNo)
{
    QString deger, hata;
    if (!a.deger(QStringLiteral("--form"), &deger, &hata)) {
        if (!hata.isEmpty() || zorunlu) {
            b.err << (hata.isEmpty() ? QStringLiteral("--form N gerekli.") : hata) << '\n';
            return false;
        }
        *formNo = satIniOku(b.veriKlasoru);
        return true;
    }
    // A given value must lie between 1 and 20 inclusive.
    if (!tamSayiAl(deger, 1, 20, QStringLiteral("Form türü"), formNo, &hata)) {
        b.err << hata << '\n';
        return false;
    }
    return true;
}

bool tamSayiAl(const QString &metin, int min, int max, const QString &ne, int *sonuc, QString *hata)
{
    bool ok = false;
    // Surrounding whitespace is allowed, but anything else that is not a decimal integer fails.
    const int n = metin.trimmed().toInt(&ok);
    if (!ok || n < min || n > max) {
        *hata = QStringLiteral("%1 %2 ile %3 arasında bir tam sayı olmalı: \"%4\"").arg(ne).arg(min).arg(max).arg(metin);
        return false;
    }
    *sonuc = n;
    return true;
}

QString jsonMetni(const QJsonValue &deger)
{
    // Arrays and objects are written indented, not compact.
    if (deger.isArray())
        return QString::fromUtf8(QJsonDocument(deger.toArray()).toJson(QJsonDocument::Indented));
    if (deger.isObject())
        return QString::fromUtf8(QJsonDocument(deger.toObject()).toJson(QJsonDocument::Indented));
    // A scalar is serialised inside a one-element array and the brackets are stripped: 5 becomes
    // "[5]" and then "5", and a string keeps its quotes.
    return QString::fromUtf8(QJsonDocument(QJsonArray{deger}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace belgebas::cli

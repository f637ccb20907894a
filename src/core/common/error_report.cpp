/*
 * Routes error reports and warnings to one process-wide reporter held in an atomic pointer, which
 * defaults to a reporter that writes to stderr. raporlayiciKur swaps the reporter, and Hata_Raporu
 * and Uyari_Bildir call whichever one is installed at the time of the call.
 */
#include "common/error_report.h"

#include <QTextStream>

#include <atomic>

#include <cstdio>

namespace belgebas {
namespace {

class StderrRaporlayici final : public Raporlayici {
public:
    bool hataRaporu(const HataRaporu &rapor) override
    {
        QTextStream err(stderr);
        // The report's CR LF endings become LF for the console. The stderr reporter always answers
        // "go on".
        err << hataRaporuMetni(rapor).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
        return true;
    }
    void uyari(const QString &metin) override
    {
        QTextStream err(stderr);
        err << metin << Qt::endl;
    }
};

StderrRaporlayici stderrRaporlayici;
std::atomic<Raporlayici *> kurulu{&stderrRaporlayici};

} // namespace

QString hataRaporuMetni(const HataRaporu &rapor, const QString &programAdi)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral(" HATA OLUSAN ") + crlf + crlf
        + QStringLiteral(" Program Adi    : ") + programAdi + crlf
        + QStringLiteral(" Rutin Adi      : ") + rapor.rutin + crlf
        + QStringLiteral(" Hata Kodu      : ") + QString::number(rapor.numara) + crlf
        + QStringLiteral(" Hata Aciklamasi: ") + crlf + rapor.aciklama;
}

bool Hata_Raporu(long numara, const QString &aciklama, const QString &rutin, bool devam)
{
    HataRaporu rapor{numara, aciklama, rutin, devam};
    const bool ok = kurulu.load()->hataRaporu(rapor);
    // The reporter's answer counts only when devam is set; without devam the result is false even
    // after OK.
    return devam && ok;
}

void Uyari_Bildir(const QString &metin)
{
    kurulu.load()->uyari(metin);
}

Raporlayici *raporlayiciKur(Raporlayici *raporlayici)
{
    Raporlayici *onceki = kurulu.exchange(raporlayici ? raporlayici : &stderrRaporlayici);
    // The built-in stderr reporter comes back as nullptr, so passing the result back in restores
    // the default.
    return onceki == &stderrRaporlayici ? nullptr : onceki;
}

} // namespace belgebas

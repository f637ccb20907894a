/*
 * Drives one print run. A copy of the report is restarted and asked for pages one by one, and each
 * page is handed to the sink. After each page a progress callback may stop the run. Every early
 * exit aborts the sink before returning false; only a full pass reaches finish(), whose result is
 * returned.
 */
#include "render/report_run.h"

#include "render/certificate_report.h"

namespace belgebas {

bool raporuBas(const CertificateReport &rapor, const Ogrenci_Veri_Dizisi &dizi, PageSink &hedef,
    const IlerlemeBildirimi &ilerleme, QString *hata)
{
    // The run advances this copy, not the const report the caller passed in.
    CertificateReport calisan = rapor;
    calisan.Yeni_Rapor();
    const int toplam = calisan.kayitSayisi(dizi);
    // With no records there is nothing to print, so the sink is aborted and no empty output is
    // made.
    if (toplam == 0) {
        hedef.abort();
        if (hata)
            *hata = QStringLiteral("Basılacak belge yok.");
        return false;
    }

    CertificatePage sayfa;
    int yapilan = 0;
    while (calisan.sonrakiSayfa(dizi, &sayfa)) {
        QString sayfaHatasi;
        if (!hedef.addPage(sayfa, &sayfaHatasi)) {
            hedef.abort();
            if (hata)
                *hata = sayfaHatasi;
            return false;
        }
        ++yapilan;
        // A false from the callback stops the run; the message reports the pages prepared so far.
        if (ilerleme && !ilerleme(yapilan, toplam)) {
            hedef.abort();
            if (hata)
                *hata = QStringLiteral(
                    "Basım durduruldu; %1 belgeden %2 tanesi hazırlanmıştı, çıktı oluşturulmadı.")
                             .arg(toplam)
                             .arg(yapilan);
            return false;
        }
    }
    return hedef.finish(hata);
}

} // namespace belgebas

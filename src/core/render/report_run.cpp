#include "render/report_run.h"

#include "render/certificate_report.h"

namespace belgebas {

bool raporuBas(const CertificateReport &rapor, const Ogrenci_Veri_Dizisi &dizi, PageSink &hedef,
    const IlerlemeBildirimi &ilerleme, QString *error)
{
    CertificateReport calisan = rapor;
    calisan.Yeni_Rapor();
    const int toplam = calisan.kayitSayisi(dizi);
    if (toplam == 0) {
        hedef.abort();
        if (error)
            *error = QStringLiteral("Basılacak belge yok.");
        return false;
    }

    CertificatePage sayfa;
    int yapilan = 0;
    while (calisan.sonrakiSayfa(dizi, &sayfa)) {
        QString hata;
        if (!hedef.addPage(sayfa, &hata)) {
            hedef.abort();
            if (error)
                *error = hata;
            return false;
        }
        ++yapilan;
        if (ilerleme && !ilerleme(yapilan, toplam)) {
            hedef.abort();
            if (error)
                *error = QStringLiteral(
                    "Basım durduruldu; %1 belgeden %2 tanesi hazırlanmıştı, çıktı oluşturulmadı.")
                             .arg(toplam)
                             .arg(yapilan);
            return false;
        }
    }
    return hedef.finish(error);
}

} // namespace belgebas

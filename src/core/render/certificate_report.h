#pragma once

#include "common/certificate_record.h"
#include "render/certificate_page.h"
#include "render/length.h"
#include "render/report_margins.h"

#include <QHash>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace belgebas {

class LayoutTable;
struct SayfaAyarlari;

// The certificate report (Act_Belge): one text box per layout row, filled record by record
// from the certificate data array, one page per record. Pages are produced one at a time.
class CertificateReport {
public:
    static constexpr int kKagitKullanici = 256;
    static constexpr int kKagitA4 = 9;
    static constexpr int kKagitA3 = 8;

    // Creation: page and boxes from the layout (Sayfa_Ayarla), the given margins in twips (the
    // caller reads RpBosluk.ini, see Bosluklari_Yukle), first record next. Touches no file.
    CertificateReport(const LayoutTable &tablo, const SayfaAyarlari &ayarlar, bool chCinsiyet,
        const Bosluklar &bosluklar = Bosluklar());

    // The report's name: its section in RpBosluk.ini.
    static QString ad() { return QStringLiteral("Act_Belge"); }

    // Page set-up and one box per layout row. Called by the constructor.
    void Sayfa_Ayarla(const LayoutTable &tablo, const SayfaAyarlari &ayarlar);

    // Fills the boxes from row Aktif_Kayit and moves on; eof when the data have ended.
    void ActiveReport_FetchData(const Ogrenci_Veri_Dizisi &dizi, bool &eof);
    // Back to the first record; the boxes keep their texts until filled again.
    void Yeni_Rapor() { m_aktifKayit = 1; }
    qint32 Aktif_Kayit() const { return m_aktifKayit; }

    // The next record as a page; false when the data have ended.
    bool sonrakiSayfa(const Ogrenci_Veri_Dizisi &dizi, CertificatePage *sayfa);
    // The boxes as they stand now, as a page.
    void sayfaDoldur(CertificatePage *sayfa) const;

    // Paper as defined (height and width before orientation), code in force, orientation.
    int kagitKodu() const { return m_kagitKodu; }
    bool kagitKoduReddedildi() const { return m_kagitReddedildi; }
    Length kagitYuksekligi() const { return m_kagitYukseklik; }
    Length kagitGenisligi() const { return m_kagitGenislik; }
    bool yatay() const { return m_yatay; } // landscape: the "Dikey" option
    QSizeF sayfaBoyutuTwips() const; // in the printing orientation
    Length detayYuksekligi() const { return m_detayYukseklik; }

    // The engine's page margins in twips (left, top, right, bottom).
    QMarginsF bosluklar() const { return m_bosluklar; }
    void setBosluklar(const QMarginsF &twips) { m_bosluklar = twips; }
    void setBosluklar(const Bosluklar &b) { m_bosluklar = QMarginsF(b.sol, b.ust, b.sag, b.alt); }

    // The boxes in layout-row order; kutu() finds the first box of a name, in any letter case.
    const std::vector<PrintedBox> &kutular() const { return m_kutular; }
    const PrintedBox *kutu(const QString &ad) const;

    int kayitSayisi(const Ogrenci_Veri_Dizisi &dizi) const;

private:
    struct SatirBilgisi {
        int slot = 0;
        QString sabitDeger; // column 12, untrimmed
    };

    int kutuIndeksi(int slot) const;
    void metinYaz(int slot, const QString &metin);

    bool m_chCinsiyet = false;
    int m_kagitKodu = kKagitA4;
    bool m_kagitReddedildi = false;
    Length m_kagitYukseklik;
    Length m_kagitGenislik;
    bool m_yatay = false;
    Length m_detayYukseklik;
    QMarginsF m_bosluklar;
    qint32 m_aktifKayit = 1;

    std::vector<SatirBilgisi> m_satirlar;
    std::vector<PrintedBox> m_kutular;
    std::vector<bool> m_devreDisi; // per box: disabled rows never show
    QHash<int, int> m_ilkKutu; // slot -> first box of that name
};

} // namespace belgebas

/*
 * The layout database is prepared and opened read-write first, then the printing session is set up
 * on it. BaskiOturumu::ac() chooses the form number, reads the form type's row and loads its
 * parameters and layout table. m_acik becomes true only after every step succeeds.
 * ogrenciBaglami() and raporOlustur() read the session's state, and the context's table pointer is
 * valid only while the session lives.
 */
#include "workflows/printing_session.h"

#include "common/sat_ini.h"
#include "source/old_layout_import.h"
#include "store/layout_io.h"
#include "workflows/print_job.h"

namespace belgebas {

Sonuc belgeVeritabaniAc(const QString &veriKlasoru, SqliteDatabase &db, Hazirlik *hazirlik, bool *aktarildi)
{
    QString hata;
    const Hazirlik h = layoutDatabaseHazirla(veriKlasoru, &hata, aktarildi);
    // The preparation state is reported even when preparation failed.
    if (hazirlik)
        *hazirlik = h;
    if (h == Hazirlik::Hata)
        return Sonuc::hata(hata, 0, QString(), Simge::Hata);
    VeritabaniHatasi vh;
    if (!db.open(layoutDatabasePath(veriKlasoru), SqliteDatabase::Kip::OkuYaz, &vh))
        return Sonuc::hata(QStringLiteral("Belge veritabanı açılamadı: %1").arg(vh.aciklama), vh.numara,
            QString(), Simge::Hata);
    return Sonuc::basarili();
}

Sonuc BaskiOturumu::ac(const QString &veriKlasoru, std::optional<int> formNo)
{
    m_acik = false;
    m_veriKlasoru = veriKlasoru;
    // The range is checked before the database is touched, so a bad number changes nothing but
    // m_acik and the data folder.
    if (formNo && (*formNo < 1 || *formNo > 20))
        return Sonuc::hata(
            QStringLiteral("Form türü 1 ile 20 arasında olmalı: %1").arg(*formNo), 0, QString(), Simge::Hata);
    // The previous connection is closed so that ac() can be called again on the same session.
    m_db.close();
    const Sonuc acilis = belgeVeritabaniAc(veriKlasoru, m_db, &m_hazirlik, &m_aktarildi);
    if (!acilis)
        return acilis;

    QString hata;
    if (formNo) {
        m_formNo = *formNo;
    } else {
        // sat.ini gives the starting number, and any row marked selected overrides it.
        m_formNo = satIniOku(veriKlasoru);
        const std::vector<FormTuru> turler = formTurleriOku(m_db, &hata);
        if (!hata.isEmpty())
            return Sonuc::hata(hata, 0, QString(), Simge::Hata);
        // In number order, so the last selected row wins.
        for (const FormTuru &t : turler)
            if (t.secili == u"1")
                m_formNo = t.no;
    }
    // A number with no row is not an error here: m_tur stays empty and only a read failure stops
    // the opening.
    m_tur = formTuruOku(m_db, m_formNo, &hata);
    if (!hata.isEmpty())
        return Sonuc::hata(hata, 0, QString(), Simge::Hata);

    BaskiYuklemesi yukleme = Form_Parametrelerini_Yukle(m_db, m_formNo);
    if (!yukleme.tamam)
        return Sonuc::hata(yukleme.hata, 0, QString(), Simge::Hata);
    m_tablo = std::move(yukleme.tablo);
    m_sayfa = yukleme.sayfa;
    m_acik = true;
    return Sonuc::basarili();
}

OgrenciBaglami BaskiOturumu::ogrenciBaglami(bool kucukHarf) const
{
    OgrenciBaglami b;
    b.programYolu = m_veriKlasoru;
    b.Sabit_Mdb_Yolu = Sabit_Mdb_Yolu();
    b.Ogrenci_Mdb_Yolu = Ogrenci_Mdb_Yolu();
    b.tablo = m_tablo.get();
    b.kucukHarf = kucukHarf;
    return b;
}

CertificateReport BaskiOturumu::raporOlustur(bool chCinsiyet) const
{
    return belgebas::raporOlustur(m_veriKlasoru, *m_tablo, m_sayfa, chCinsiyet);
}

} // namespace belgebas

#pragma once

#include "common/result.h"
#include "render/certificate_report.h"
#include "source/student_records.h"
#include "store/form_types.h"
#include "store/layout_database.h"
#include "store/layout_table.h"

#include <QString>

#include <memory>
#include <optional>

namespace belgebas {

// What every window does before it uses the layout database: an old DIPLOMA2.MDB is carried
// over when there is no DIPLOMA2.sqlite yet, else the file is upgraded or created; then it is
// opened. hazirlik and aktarildi tell what happened.
Sonuc belgeVeritabaniAc(
    const QString &veriKlasoru, SqliteDatabase &db, Hazirlik *hazirlik = nullptr, bool *aktarildi = nullptr);

// A printing window's state once it has opened (frm_diploma_bas, frm_toplu_diploma): the
// layout database (Diploma_Db, open while the session lives), the selected form type with its
// companion databases, its page settings and its layout table. The single and bulk runs
// (TekliBasim, TopluBasim) work on a session; it must outlive them.
class BaskiOturumu {
public:
    BaskiOturumu() = default;
    BaskiOturumu(const BaskiOturumu &) = delete;
    BaskiOturumu &operator=(const BaskiOturumu &) = delete;

    // Opens as the printing windows open: the layout database prepared and opened, the form
    // type (formNo when given, else the last selected row of Form_Turleri, else sat.ini), the
    // companion databases of its row, then Form_Parametrelerini_Yukle. A form number outside
    // 1..20, a layout database that cannot be made or opened, or a failed load is a shown error.
    Sonuc ac(const QString &veriKlasoru, std::optional<int> formNo = std::nullopt);
    bool acik() const { return m_acik; }

    const QString &veriKlasoru() const { return m_veriKlasoru; } // Program_Yolu
    SqliteDatabase &veritabani() { return m_db; } // Diploma_Db
    Hazirlik hazirlik() const { return m_hazirlik; }
    bool eskiVeritabaniAktarildi() const { return m_aktarildi; }

    int Secili_Form_No() const { return m_formNo; }
    // The form type's row; nullopt when the number has none.
    const std::optional<FormTuru> &formTuru() const { return m_tur; }
    // Form_Turu_D_W of the row ("L" for the companion program); empty without a row.
    QString Form_Turu_Kodu() const { return m_tur ? m_tur->kod : QString(); }
    QString Sabit_Mdb_Yolu() const { return m_tur ? m_tur->sabitDosya : QString(); }
    QString Ogrenci_Mdb_Yolu() const { return m_tur ? m_tur->ogrenciDosya : QString(); }

    // vaSpread_Lorak: the 49 layout rows, L numbering.
    const LayoutTable &tablo() const { return *m_tablo; }
    // SayfaBoyu, Yukseklik, Genislik, Op_Dikey / Op_Normal, Cmb_Ust, Cmb_Sol.
    const SayfaAyarlari &sayfa() const { return m_sayfa; }

    // What a student reading needs, with the name case option.
    OgrenciBaglami ogrenciBaglami(bool kucukHarf) const;

    // The report as the print button creates it, RpBosluk.ini read and written (raporOlustur).
    CertificateReport raporOlustur(bool chCinsiyet) const;

private:
    bool m_acik = false;
    QString m_veriKlasoru;
    SqliteDatabase m_db;
    Hazirlik m_hazirlik = Hazirlik::Hata;
    bool m_aktarildi = false;
    int m_formNo = 1;
    std::optional<FormTuru> m_tur;
    std::unique_ptr<LayoutTable> m_tablo = std::make_unique<LayoutTable>(Numaralama::L);
    SayfaAyarlari m_sayfa;
};

} // namespace belgebas

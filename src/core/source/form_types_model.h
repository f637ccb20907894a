#pragma once

#include "store/layout_database.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace belgebas {

// One row of the form-type grid vaSpread2 (row r is form type r).
struct FormTuruSatiri {
    QString secili = QStringLiteral("0"); // column 1 "S": "1" the selected form type
    QString aciklama; // column 3 "Açıklama", at most 15 characters
    QString program = QStringLiteral("LORAK"); // column 4, hidden
    QString sabitDosya; // column 5, Form_Turu_Sabit_Dosya
    QString ogrenciDosya; // column 6, Form_Turu_Ogrenci_Dosya
};

// One row of the certificate-date grid SprTarih.
struct TarihSatiri {
    QString tarih; // column 1 "Belge Tarihleri", dd.mm.yyyy
    QString sec = QStringLiteral("0"); // column 2 "Seç"
};

// What the open-file dialog of a path column offers.
struct DosyaSecimi {
    QString filtre; // Qt filter syntax
    QString onerilenDosya;
};

// The form-type and certificate-date window frm_ilkislem without its widgets: the grids'
// contents, the selection rules, and the saves into Form_Turleri, sat.ini and BelgeTarihi.ini.
class FormTurleriModeli {
public:
    static constexpr int kSatirSayisi = 20;
    static constexpr int kAciklamaUzunlugu = 15;
    static constexpr int kYolUzunlugu = 255;

    explicit FormTurleriModeli(const QString &programYolu);

    // The window's load: prepares and opens the layout database, fills the 20 rows, selects
    // the stored form type (1 when none) and reads it. False with a message when the database
    // could not be prepared or opened; the grid then shows what could be read.
    bool yukle(QString *hata = nullptr);

    const FormTuruSatiri &satir(int r) const; // 1..20
    int Secili_Form_No() const { return seciliFormNo_; }
    // Lbl_Diploma_Turu (and the hidden Lbl_Form_Turu).
    QString etiket() const { return etiket_; }
    const std::vector<TarihSatiri> &tarihler() const { return tarihler_; }
    // Why the date grid stayed empty, which the window does not say: the selected form type
    // has no student database, no file is at its path, or the file could not be read (that
    // one also goes to Hata_Raporu, see tarihHatasiBildirildi). Empty when the dates were read.
    const QString &tarihHatasi() const { return tarihHatasi_; }
    bool tarihHatasiBildirildi() const { return tarihHatasiBildirildi_; }

    // The user set the check box of row r to isaretli. The selection cannot be removed, only
    // moved: ticking a row stores the previously ticked one first (Bilgileri_Kaydet) and reads
    // the new one. False with a message when that store failed (the move still happens).
    bool secimDegisti(int r, bool isaretli, QString *hata = nullptr);

    // The user typed a new description (cut to 15 characters).
    void aciklamaDegisti(int r, const QString &metin);

    // The outcome of the file dialogs of columns 5 and 6 (no call when cancelled). Choosing an
    // existing student database stores the row and makes it the selected one. False with a
    // message for a path longer than 255 characters (the cell keeps its text) or a failed store.
    bool sabitDosyasiSecildi(int r, const QString &yol, QString *hata = nullptr);
    bool ogrenciDosyasiSecildi(int r, const QString &yol, QString *hata = nullptr);
    DosyaSecimi dosyaSecimi(int kolon) const; // 5 or 6

    // Double click on a row (1-based) of the date grid: clears its mark or moves the mark to it.
    void tarihCiftTiklandi(int r);

    // Holds every store of the model, the immediate ones of secimDegisti and the file dialogs
    // included, in one transaction until cikis(), so that a leave that fails changes nothing;
    // a model destroyed before leaving drops them. False with a message when the layout
    // database takes no changes. Call after yukle().
    bool degisiklikleriBiriktir(QString *hata = nullptr);

    void Bilgileri_Oku(int Gelen_Satir);
    bool Bilgileri_Kaydet(int Gelen_Satir, QString *hata = nullptr);
    // Refills the date grid from the student database of the first ticked row, newest first.
    void ComboHazirla();
    // Stores the marked date (a failed write goes to Hata_Raporu); false when none is marked.
    bool Tarih_Kaydet();

    struct Cikis {
        // "Seçili bir belge tarihi bulunamadı." when no date was marked (shown with the error
        // icon and the title "Dikkat!!!"); BelgeTarihi.ini is then deleted.
        QString uyari;
        bool tamam = true;
        QString hata; // BelgeTarihi.ini, sat.ini or Form_Turleri could not be written
    };
    // "Çı&kış": stores the date, sat.ini and the rows. All or nothing: what can fail is tried
    // before anything is changed, the rows are written in one transaction that is committed
    // last, and a settings file already replaced gets its old bytes back when a later step
    // fails.
    Cikis cikis();

    static QString tarihYokUyarisi();

private:
    bool gecerli(int r) const { return r >= 1 && r <= kSatirSayisi; }
    bool yaz(int r, const QString &secili, QString *hata);
    void isaretle(int r, QString *hata, bool *tamam);
    std::optional<QString> isaretliTarih() const;

    QString programYolu_;
    SqliteDatabase db_;
    std::unique_ptr<SqliteTransaction> biriktirme_; // after db_: rolled back before it closes
    std::array<FormTuruSatiri, kSatirSayisi + 1> satirlar_;
    std::vector<TarihSatiri> tarihler_;
    int seciliFormNo_ = 0;
    QString etiket_;
    bool hazir_ = false;
    QString tarihHatasi_;
    bool tarihHatasiBildirildi_ = false;
};

} // namespace belgebas

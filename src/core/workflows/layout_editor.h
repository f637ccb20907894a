#pragma once

#include "common/result.h"
#include "store/layout_io.h"
#include "store/layout_table.h"
#include "workflows/layout_exchange.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace belgebas {

// The layout editor frm_diploma_parametreleri without its widgets: the selected form type's
// page settings and shown layout table, the header row that sets whole columns, the default
// layout, the exchange file, and the save. The window shows this state and turns its events into
// these calls.

// The page controls as the window creates them: both boxes empty, both feeds 1, no paper size,
// "Dikey", the boxes unlocked.
SayfaAyarlari editorBaslangicSayfasi();

// The up-down controls of the height and width boxes: the box's number stepped by adim, kept
// within 0..10000.
inline constexpr int kUpDownEnAz = 0;
inline constexpr int kUpDownEnCok = 10000;
QString upDownAdimi(const QString &kutu, int adim);

// The header row vaSpreadHeader: one cell per table column 1..11. Cells 1 to 6 are read only;
// 7 is the font, 8 the font size, 9 and 10 bold and italic, 11 the colour.
struct BaslikSatiri {
    QString fontAdi;
    QString fontBoyu;
    bool koyu = false;
    bool italik = false;
    qint32 renk = kLightGrey;
};
inline constexpr int kBaslikHucreleri = 11;

// One value that a save would change in the layout database.
struct KayitFarki {
    QString yer; // "Sayfa" or the slot and its row's caption
    QString alan; // database column
    QString eski; // empty with yeniSatir
    QString yeni;
    bool yeniSatir = false;
};

class YerlesimEditoru {
public:
    YerlesimEditoru();
    ~YerlesimEditoru();
    YerlesimEditoru(const YerlesimEditoru &) = delete;
    YerlesimEditoru &operator=(const YerlesimEditoru &) = delete;

    // The window's load: the form number from sat.ini, the layout database prepared (created,
    // upgraded, or an old DIPLOMA2.MDB carried over) and opened, then Parametreleri_Oku. A
    // failing step is reported in the result and the others still run; the table then keeps
    // what it could read (its initial content when nothing could).
    Sonuc ac(const QString &programYolu);
    Sonuc ac(const QString &programYolu, int formNo);

    int formNo() const { return formNo_; }
    QString formTuruKodu() const { return formTuruKodu_; }
    bool lorak() const { return tablo_->numaralama() == Numaralama::L; }
    // Lbl_Form_Turu: the stored description, or line 1 of an exchange file read since.
    QString formTuruAciklama() const { return formTuruAciklama_; }
    // The shown table: L numbering for code "L", D/W numbering otherwise.
    LayoutTable &tablo() { return *tablo_; }
    const LayoutTable &tablo() const { return *tablo_; }
    bool varsayilanUygulandi() const { return varsayilanUygulandi_; }

    // Page settings.
    const SayfaAyarlari &sayfa() const { return sayfa_; }
    // Choosing a paper size (Sayfa_Boyu_Ayarla): A4 and A3 fill and lock the boxes, the user
    // size unlocks them; 0 means no entry selected and locks nothing.
    void kagitSec(int kod);
    void setYukseklik(const QString &metin) { sayfa_.yukseklik = metin; }
    void setGenislik(const QString &metin) { sayfa_.genislik = metin; }
    // The feed lists hold -100..100; another value is refused and changes nothing.
    bool setUst(int mm);
    bool setSol(int mm);
    void setDikey(bool dikey) { sayfa_.dikey = dikey; }

    // The header row. Each setter copies the value into that column of all 49 rows of the shown
    // table, the disabled rows included; column 13 is never touched. The font size takes a whole
    // number 0..9999 or nothing; another text is refused and changes nothing.
    const BaslikSatiri &baslik() const { return baslik_; }
    void basliktanFont(const QString &ad);
    bool basliktanFontBoyu(const QString &metin);
    void basliktanKoyu(bool koyu);
    void basliktanItalik(bool italik);
    void basliktanRenk(qint32 renk);

    // The colour dialog starts from the colour it returned last in this window, black at first.
    qint32 renkDialogBaslangici() const { return sonRenk_; }
    void renkSecildi(qint32 renk) { sonRenk_ = renk; }

    // The default layout, by row, into columns 1 to 12 of the shown table. It is made for the L
    // numbering; a D/W form type refuses it (false) and nothing changes.
    bool Parametre_Yukle();

    // Table or page settings differ from what was loaded or last saved (the caption column
    // and the form-type label are not stored and do not count).
    bool degisti() const;

    // Parametreleri_Kaydet: page settings and all 49 rows in one transaction. On failure the
    // stored layout is exactly as it was and the editor keeps its edits.
    bool kaydet(VeritabaniHatasi *hata = nullptr);

    // The exchange file. Reading fills the label, the page settings and the shown table only;
    // nothing is saved.
    DegisimSonucu degisimYaz(const QString &yol, const DegisimIlerlemesi &ilerleme = {}) const;
    DegisimSonucu degisimOku(const QString &yol, const DegisimIlerlemesi &ilerleme = {});

    // What kaydet() would change in the database, compared with the stored values it would
    // overwrite (the first stored row of each slot, as the save updates it).
    std::vector<KayitFarki> kayitFarklari(QString *hata = nullptr);

    // Undo and redo over every edit: the table's cells (columns 1..12), the header row, the
    // page settings and the default layout. An edit becomes one step when adimKaydet() is called
    // after it; the header-row setters, Parametre_Yukle and degisimOku call it themselves, the
    // window calls it after a cell edit or a finished drag. Between grupBaslat() and grupBitir()
    // (a drag whose moves the table follows live) the calls are held and the whole makes one
    // step. A call that finds nothing changed makes no step.
    void adimKaydet();
    void grupBaslat();
    void grupBitir();
    bool geriAlinabilir() const { return adim_ > 0; }
    bool yinelenebilir() const { return adim_ + 1 < int(gecmis_.size()); }
    bool geriAl();
    bool yinele();
    int adimSayisi() const { return int(gecmis_.size()); }
    static constexpr int kEnCokAdim = 500;

private:
    struct Anlik {
        std::array<std::array<QString, KolSabitDeger + 1>, kLayoutRows + 1> hucreler;
        SayfaAyarlari sayfa;
        BaslikSatiri baslik;
        bool operator==(const Anlik &o) const;
    };
    Anlik anlik() const;
    void anliktanYukle(const Anlik &a);
    void gecmisiSifirla();

    QStringList durum() const;
    void kolonaYaz(int kolon, const QString &deger);

    SqliteDatabase db_;
    int formNo_ = 1;
    QString formTuruKodu_ = QStringLiteral("L");
    QString formTuruAciklama_;
    std::unique_ptr<LayoutTable> tablo_;
    SayfaAyarlari sayfa_;
    BaslikSatiri baslik_;
    qint32 sonRenk_ = 0;
    bool varsayilanUygulandi_ = false;
    QStringList kayitliDurum_;
    std::vector<Anlik> gecmis_;
    int adim_ = 0;
    int grup_ = 0;
};

} // namespace belgebas

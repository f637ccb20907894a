#pragma once

#include "common/result.h"
#include "store/layout_table.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace belgebas {

// The layout exchange file "PARA1": the editor's form-type label, page settings and shown layout
// table as text lines (code page 1254, CR LF), one block of nine lines per slot 1..49. Rows are
// found by slot number, never by position, so a file moves between the L and D/W numberings.

inline constexpr int kDegisimSatiriL = 447; // 6 + 49 * 9, written from an L-numbered table
inline constexpr int kDegisimSatiriDW = 439; // 6 + 48 * 9 + 1: slot 49 is one empty line

QString degisimDosyaAdi(); // "PARA1"

// One step of the editor's progress bar (Bar_Arttir): writing makes 55 steps (lines 1 to 6,
// then the 49 table rows), reading 49 (one per slot).
using DegisimIlerlemesi = std::function<void(int yapilan, int toplam)>;

struct DegisimSonucu {
    // On failure: the editor's message box (text, title "Dikkat !", critical icon).
    Sonuc sonuc;
    // Why the file could not be written or read, in Turkish, for the CLI; empty on success.
    QString neden;
    // Lines written, or lines the file held.
    int satirSayisi = 0;
    // What was carried differently from the table or the file (characters without a 1254 byte,
    // line breaks in texts, numbers read as 0, values left out of a column's range, ...).
    QStringList uyarilar;

    explicit operator bool() const { return sonuc.tamam; }
};

// The file's bytes. Texts are trimmed of blanks and kept on one line; numbers that cannot fit a
// field of 10 are written as the nearest value that does.
QByteArray degisimBaytlari(const QString &formTuruAciklama, const SayfaAyarlari &sayfa,
    const LayoutTable &tablo, QStringList *uyarilar = nullptr, const DegisimIlerlemesi &ilerleme = {});

// Fills the label, the page settings and the table from the file's bytes. Lines past the end
// read as empty; a malformed number reads as 0 (then 10 for a height, 75 for a width); a value
// outside its column's range leaves the cell as it was. Columns 2 and 13 never change.
// Gives the number of lines the bytes hold.
int degisimBaytlariniUygula(const QByteArray &baytlar, QString &formTuruAciklama, SayfaAyarlari &sayfa,
    LayoutTable &tablo, QStringList *uyarilar = nullptr, const DegisimIlerlemesi &ilerleme = {});

// Writes the file in one step (temporary name, then rename): on failure an existing file at
// yol is left as it was and the result carries "Diskete Bilgileri Yazamıyorum.".
DegisimSonucu degisimDosyasiYaz(const QString &yol, const QString &formTuruAciklama,
    const SayfaAyarlari &sayfa, const LayoutTable &tablo, const DegisimIlerlemesi &ilerleme = {});

// Reads the whole file first: when it cannot be read the label, page settings and table are
// left untouched and the result carries "Disketten Bilgileri Okuyamıyorum.". Nothing is saved.
DegisimSonucu degisimDosyasiOku(const QString &yol, QString &formTuruAciklama, SayfaAyarlari &sayfa,
    LayoutTable &tablo, const DegisimIlerlemesi &ilerleme = {});

// The editor's questions before writing and reading (Yes/No, information icon) and its
// failure messages (OK, critical icon).
QString degisimYazmaSorusu();
QString degisimOkumaSorusu();
QString degisimSoruBasligi(); // "Uyarı"
QString degisimYazmaHatasi(); // "Diskete Bilgileri Yazamıyorum.\nLütfen disketinizi kontrol ediniz."
QString degisimOkumaHatasi(); // "Disketten Bilgileri Okuyamıyorum.\nLütfen disketinizi kontrol ediniz."
QString degisimHataBasligi(); // "Dikkat !"

// Where the file is proposed.
struct DegisimKonumu {
    QString sonKlasor; // remembered in belgebas.ini; used while it exists
    bool aSurucusu = false; // Windows: drive A: exists
    QStringList cikarilabilirKlasorler; // mounted writable removable media, in order
    QString belgelerKlasoru;
};

// The remembered folder, else "A:\PARA1" when drive A: exists, else PARA1 on the first
// removable medium, else in the documents folder. Native separators.
QString degisimDosyasiYolu(const DegisimKonumu &konum);

// What the system offers now; veriKlasoru holds belgebas.ini.
DegisimKonumu degisimKonumuBul(const QString &veriKlasoru);

// Both of the above.
QString degisimDosyasiOnerisi(const QString &veriKlasoru);

// The mount points that lie directly in one of the bases (for Linux /media/$USER and
// /run/media/$USER) and are writable folders, sorted by path.
QStringList cikarilabilirKlasorler(const QStringList &baglamaNoktalari, const QStringList &tabanlar);

// belgebas.ini in the data folder, section [Degisim], key SonKlasor.
QString belgebasIniYolu(const QString &veriKlasoru);
QString sonDegisimKlasoru(const QString &veriKlasoru);
// Remembers the folder of dosyaYolu; false with a message when belgebas.ini cannot be written.
bool sonDegisimKlasorunuKaydet(const QString &veriKlasoru, const QString &dosyaYolu, QString *hata = nullptr);

} // namespace belgebas

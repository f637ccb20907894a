#pragma once

#include "render/certificate_page.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

class QPaintDevice;

namespace belgebas {

// A place in the preview's pages: a box of a page (both from 0) and a stretch of its text.
struct OnizlemeKonumu {
    int sayfa = -1;
    int kutu = -1;
    int bas = 0;
    int uzunluk = 0;

    bool gecerli() const { return sayfa >= 0 && kutu >= 0; }
    bool operator==(const OnizlemeKonumu &) const = default;
};

// The pages of a preview run as they are made. A page keeps only what differs from page to
// page (each box's text and whether it shows); frames, fonts and paper come from the first
// page, as they are the same on every page of a run. A page is rebuilt when it is wanted, so
// ten thousand pages cost a few megabytes. One thread adds, any thread reads.
class OnizlemeSayfalari {
public:
    void ekle(const CertificatePage &sayfa);
    // No more pages will come: all were made, or the run stopped.
    void bitir();
    bool bitti() const;
    int sayi() const;

    // Page i rebuilt; false when there is no such page (yet).
    bool sayfa(int i, CertificatePage *sayfa) const;
    // Waits until page i is there (true) or no more pages will come (false), or until *dur is
    // set (false). For workers only.
    bool bekle(int i, const std::atomic<bool> *dur = nullptr) const;

    // Paper of the run in the printing orientation, twips; empty before the first page.
    QSizeF kagitTwips() const;

    // The page's words for the clipboard: boxes with text in reading order, boxes on the same
    // line joined by a tab, lines by a line break.
    QString sayfaMetni(int i) const;

    // The next (or previous) place holding the text, in reading order from `nereden`; with an
    // invalid `nereden` the search starts at the top of page `baslangic` (going forward) or at
    // the end of the page before it (going back). Wraps around the pages once. Letters match
    // without regard to case by the Turkish pairs (i/İ, ı/I, ...). Invalid when not found.
    OnizlemeKonumu bul(const QString &aranan, const OnizlemeKonumu &nereden, int baslangic, bool ileri) const;

    // Box indices of the pages in reading order, line by line (top to bottom, left to right).
    std::vector<std::vector<int>> okumaSatirlari() const;

private:
    struct Sayfa {
        std::vector<QString> metinler;
        std::vector<bool> gorunur;
    };

    bool bulSayfada(
        int i, const QString &aranan, int sira, int konum, bool ileri, OnizlemeKonumu *sonuc) const;
    QString kutuMetni(const Sayfa &s, int kutu) const;

    mutable std::mutex m_kilit;
    mutable std::condition_variable m_kosul;
    CertificatePage m_sablon;
    std::vector<std::vector<int>> m_satirlar; // reading order, from the first page's frames
    std::vector<int> m_sira; // the same, flat
    std::deque<Sayfa> m_sayfalar;
    bool m_bitti = false;
};

// Letters as the search compares them: the Turkish pairs (i → İ, ı → I, ç → Ç, ...) and every
// other letter in upper case, one character for one, so positions stay.
QString aramaIcinKatla(const QString &metin);

// Where a stretch of a box's text is drawn, in twips, as paintCertificatePage lays it out on
// the device (lines wrapped at words, the box's alignment); one rectangle per line it covers.
QList<QRectF> metinAlanlari(const PrintedBox &kutu, int bas, int uzunluk, QPaintDevice *aygit);

// The preview's zoom: fit the page, fit the width, or a percentage (100 % is the page at its
// real size on the screen).
class Yakinlastirma {
public:
    enum class Kip { SayfayaSigdir, GenisligeSigdir, Yuzde };

    static constexpr int kEnAz = 50;
    static constexpr int kEnCok = 400;
    // The steps of zooming in and out, and the percentages of the zoom choice.
    static const std::vector<int> &adimlar();
    // The zoom choice's entries: the two fits, then the steps ("%50" .. "%400").
    static QStringList secenekler();

    Kip kip() const { return m_kip; }
    int yuzde() const { return m_yuzde; }
    void sayfayaSigdir() { m_kip = Kip::SayfayaSigdir; }
    void genisligeSigdir() { m_kip = Kip::GenisligeSigdir; }
    // A percentage, kept within 50..400.
    void setYuzde(int yuzde);

    // The entry of the zoom choice now in force; -1 for a percentage that is not an entry.
    int secenek() const;
    void secenekSec(int i);
    // The zoom choice's text for the zoom in force: an entry, or the percentage ("%137").
    QString metin(double etkinYuzde) const;

    // Screen pixels per twip: a page of sayfaTwips in a view of gorunum pixels (less the
    // border kenar on each side), dpi the screen's dots per inch.
    double olcek(const QSizeF &sayfaTwips, const QSizeF &gorunum, double dpi, double kenar = 0) const;
    // The same as a percentage.
    double etkinYuzde(const QSizeF &sayfaTwips, const QSizeF &gorunum, double dpi, double kenar = 0) const;

    // One step further than the zoom in force (a fit counts by its percentage); false when
    // already at the end.
    bool yakinlastir(double etkinYuzde);
    bool uzaklastir(double etkinYuzde);
    static bool yakinlasabilir(double etkinYuzde) { return etkinYuzde < kEnCok - 0.5; }
    static bool uzaklasabilir(double etkinYuzde) { return etkinYuzde > kEnAz + 0.5; }

private:
    Kip m_kip = Kip::SayfayaSigdir;
    int m_yuzde = 100;
};

// Pages stacked top to bottom in the preview, all of one size, with a gap around each.
struct SayfaDizilimi {
    QSizeF sayfa; // pixels
    double bosluk = 12; // pixels between pages and around them
    int sayi = 0;

    double adim() const { return sayfa.height() + bosluk; }
    double yukseklik() const { return sayi > 0 ? sayi * adim() + bosluk : 0; }
    double genislik() const { return sayfa.width() + 2 * bosluk; }
    // Page i's rectangle, its left edge at 0 (the view centres it).
    QRectF alan(int i) const { return QRectF(QPointF(bosluk, bosluk + i * adim()), sayfa); }
    // The first and last page that a band from y0 to y1 touches; first > last when none.
    std::pair<int, int> gorunenler(double y0, double y1) const;
    // The page the view is at when its top is at y: the page that fills the upper half of the view.
    int sayfaAt(double y) const;
};

// Tool 21: "&Durdur" while pages are being made, "&Kapat" afterwards.
class DurdurAraci {
public:
    static QString durdur() { return QStringLiteral("&Durdur"); }
    static QString kapat() { return QStringLiteral("&Kapat"); }

    QString baslik() const { return m_baslik; }
    QString ipucu() const { return m_ipucu; }
    // All pages made: "&Kapat", "Raporu Kapat".
    void uretimBitti();
    // A re-run (new margins) makes pages again: "&Durdur", "İşlemi Durdur".
    void uretimBasladi();
    // The click: true when it asks to stop the making (the tool then reads "&Kapat" with
    // "Active Reports'tan çık"), false when it closes the window.
    bool tikla();

private:
    QString m_baslik = durdur();
    QString m_ipucu = QStringLiteral("İşlemi Durdur");
};

// Tool 24: the printer quality in force, "NORMAL" (-2) or "KOYU" (-4); a click switches.
class KaliteAraci {
public:
    QString baslik() const { return m_koyu ? QStringLiteral("KOYU") : QStringLiteral("NORMAL"); }
    QString ipucu() const
    {
        return m_koyu ? QStringLiteral("YAZICI KALİTESİ: Koyu") : QStringLiteral("YAZICI KALİTESİ: Normal");
    }
    bool koyu() const { return m_koyu; }
    int kod() const { return m_koyu ? -4 : -2; }
    void tikla() { m_koyu = !m_koyu; }

private:
    bool m_koyu = false;
};

} // namespace belgebas

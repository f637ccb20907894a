/*
 * Tests the preview's page store, its search and text tools, the text-area geometry, the zoom
 * steps, the page column layout and the two toolbar toggles. The store is filled by `ekle`, either
 * directly or through `raporSayfalari`, which runs a report to its end and copies each page in.
 * Readers then fetch pages by index, wait on `bekle` until `bitir` closes the run, and get
 * reading-order text and search hits from `sayfaMetni`, `okumaSatirlari` and `bul`. The zoom and
 * layout tests are plain arithmetic on twips, dpi and pixel sizes, with no widgets.
 */
#include "render/preview_model.h"

#include "export_test_support.h"
#include "render/certificate_painter.h"
#include "render/certificate_report.h"
#include "render_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>

using namespace belgebas;
using namespace belgebas::rendertest;
using belgebas::aktarimtest::kutu;

namespace {

// Turns UTF-8 literals into QString so the Turkish letters in the test strings arrive intact.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

// Every page a report makes for the rows, as the preview's worker hands them over.
std::vector<CertificatePage> raporSayfalari(const Ogrenci_Veri_Dizisi &d, OnizlemeSayfalari *sayfalar)
{
    const auto tablo = varsayilanTablo();
    // One report object is reused: `sonrakiSayfa` fills `p` and returns false once the rows are
    // used up. The tests below check for one page per row.
    CertificateReport rapor(*tablo, ayarlar(), false);
    std::vector<CertificatePage> sonuc;
    CertificatePage p;
    while (rapor.sonrakiSayfa(d, &p)) {
        // push_back stores a copy of the page as it stands after this call, so later pages do not
        // overwrite earlier entries in `sonuc`.
        sonuc.push_back(p);
        // A null store is allowed, so the function can also be used only to collect the expected
        // pages.
        if (sayfalar)
            sayfalar->ekle(p);
    }
    return sonuc;
}

// A page of boxes given as (left mm, top mm, text); every box 40 x 8 mm.
CertificatePage sayfa(std::initializer_list<std::tuple<double, double, const char *>> kutular)
{
    CertificatePage p;
    p.paperTwips = QSizeF(16839.9, 11907);
    // Slots start at 40 and go up by one per box, so the boxes on a page get distinct slots in the
    // order they are listed.
    int slot = 40;
    for (const auto &[x, y, metin] : kutular)
        p.boxes.push_back(kutu(slot++, QString(), x, y, 40, 8, s("Arial"), 12, s(metin)));
    return p;
}

} // namespace

TEST(OnizlemeSayfalari, RebuildsEveryPageAsTheReportMadeIt)
{
    // Odd rows are boys and even rows girls, so the strike-out boxes change from page to page;
    // row 3 has no gender, so its page keeps the dashes of page 2.
    Ogrenci_Veri_Dizisi d = dizi(5);
    d.satirlar[3][Cinsiyet] = QString();
    OnizlemeSayfalari sayfalar;
    // The store is filled during the same run that produces the expected pages, so both sides come
    // from one report.
    const std::vector<CertificatePage> beklenen = raporSayfalari(d, &sayfalar);
    ASSERT_EQ(beklenen.size(), 5u);
    ASSERT_EQ(sayfalar.sayi(), 5);
    EXPECT_EQ(sayfalar.kagitTwips(), beklenen[0].paperTwips);
    // `bitir` was never called, so the run still counts as unfinished even though every page is
    // in.
    EXPECT_FALSE(sayfalar.bitti());

    for (int i = 0; i < 5; ++i) {
        CertificatePage p;
        ASSERT_TRUE(sayfalar.sayfa(i, &p));
        const CertificatePage &b = beklenen[size_t(i)];
        EXPECT_EQ(p.paperTwips, b.paperTwips);
        EXPECT_EQ(p.landscape, b.landscape);
        EXPECT_EQ(p.paperCode, b.paperCode);
        ASSERT_EQ(p.boxes.size(), b.boxes.size());
        for (size_t k = 0; k < p.boxes.size(); ++k) {
            const PrintedBox &x = p.boxes[k];
            const PrintedBox &y = b.boxes[k];
            EXPECT_EQ(x.visible, y.visible) << i << " " << y.name.toStdString();
            // Text is compared only for visible boxes, so a hidden box's text may differ between
            // the two pages.
            if (y.visible) {
                EXPECT_EQ(x.text, y.text) << i << " " << y.name.toStdString();
            }
            // Geometry, font, alignment and name must match for every box, visible or hidden.
            EXPECT_EQ(x.rect, y.rect);
            EXPECT_EQ(x.fontFamily, y.fontFamily);
            EXPECT_EQ(x.fontPoints, y.fontPoints);
            EXPECT_EQ(x.bold, y.bold);
            EXPECT_EQ(x.alignment, y.alignment);
            EXPECT_EQ(x.name, y.name);
        }
    }
    // Indexes past either end return false, and a null output pointer is accepted in that case.
    EXPECT_FALSE(sayfalar.sayfa(5, nullptr));
    EXPECT_FALSE(sayfalar.sayfa(-1, nullptr));
}

TEST(OnizlemeSayfalari, WorkersWaitForPagesUntilTheRunEnds)
{
    const Ogrenci_Veri_Dizisi d = dizi(30);
    OnizlemeSayfalari sayfalar;
    std::vector<int> gorulen;
    // The reader starts before any page exists. `bekle(i)` waits until page i is there or the run
    // has ended, and the loop stops at the first false.
    std::thread okuyucu([&] {
        for (int i = 0; sayfalar.bekle(i); ++i) {
            CertificatePage p;
            if (sayfalar.sayfa(i, &p))
                gorulen.push_back(i);
        }
    });
    std::thread uretici([&] {
        raporSayfalari(d, &sayfalar);
        // `bitir` comes only after the last page. That is what lets the reader's wait past page 29
        // return false instead of waiting for ever.
        sayfalar.bitir();
    });
    // `gorulen` is written only by the reader thread and read only after both joins, so it needs
    // no lock.
    uretici.join();
    okuyucu.join();
    ASSERT_EQ(gorulen.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(gorulen[size_t(i)], i);
    EXPECT_TRUE(sayfalar.bitti());
    // Once the run has ended, asking for a page past the last one returns false at once.
    EXPECT_FALSE(sayfalar.bekle(30));
}

TEST(OnizlemeSayfalari, PageTextGoesLineByLineLeftToRight)
{
    // Listed out of order; "sağ" starts lower than "sol" but within its upper half.
    CertificatePage p = sayfa({ { 120, 52, "sağ" }, { 10, 80, "alt satır" }, { 10, 50, "sol" },
        { 60, 50, "" }, { 200, 50, "gizli" }, { 10, 20, "İlk satır" } });
    // Box 4 is hidden and box 3 is empty, so neither adds text to the page.
    p.boxes[4].visible = false;
    OnizlemeSayfalari sayfalar;
    sayfalar.ekle(p);
    // Lines are joined with newlines and boxes on one line with tabs, in order of left edge. "sol"
    // spans 50 to 58 mm, so its upper half ends at 54; "sağ" starts at 52 and joins that line.
    // "alt satır" at 80 starts a new line. The empty box at x 60 adds no extra tab.
    EXPECT_EQ(sayfalar.sayfaMetni(0), s("İlk satır\nsol\tsağ\nalt satır"));
    // An index with no page gives an empty string instead of failing.
    EXPECT_EQ(sayfalar.sayfaMetni(1), QString());

    const auto satirlar = sayfalar.okumaSatirlari();
    ASSERT_EQ(satirlar.size(), 3u);
    EXPECT_EQ(satirlar[1], (std::vector<int> { 2, 3, 0, 4 }));

    // A later page with other texts in the same frames.
    p.boxes[0].text = s("ikinci");
    // Emptying box 5 drops the whole first line, and the new text takes the place of "sağ" after
    // the tab.
    p.boxes[5].text = QString();
    sayfalar.ekle(p);
    EXPECT_EQ(sayfalar.sayfaMetni(1), s("sol\tikinci\nalt satır"));
}

TEST(AramaIcinKatla, TurkishPairsAndPositionsKept)
{
    const struct {
        const char *metin;
        const char *katli;
    } durumlar[] = {
        { "istanbul", "İSTANBUL" },
        { "ılgın", "ILGIN" },
        { "çğıiöşü", "ÇĞIİÖŞÜ" },
        { "İSTANBUL", "İSTANBUL" },
        { "Isparta", "ISPARTA" },
        { "a-b 12/ç", "A-B 12/Ç" },
    };
    // The cases cover the Turkish pairs: i folds to İ and ı to I. Letters already in upper case,
    // digits and punctuation stay as they are.
    for (const auto &d : durumlar) {
        const QString k = aramaIcinKatla(s(d.metin));
        EXPECT_EQ(k, s(d.katli)) << d.metin;
        // Folding must keep the length, so a match position found in the folded text is also a
        // position in the original.
        EXPECT_EQ(k.size(), s(d.metin).size()) << d.metin;
    }
}

class OnizlemeBul : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three pages; reading order on each: box 2 (top), then box 0, then box 1.
        const char *adlar[] = { "AHMET YILMAZ", "AYŞE KILIÇ", "ILGIN ÇELİK" };
        const char *iller[] = { "İSTANBUL", "İZMİR", "ISPARTA" };
        // Box tops are 50, 80 and 20 mm, so box 2 reads first. The hits below name a box by its
        // index on the page, not by its place in reading order.
        for (int i = 0; i < 3; ++i)
            sayfalar.ekle(sayfa({ { 10, 50, adlar[i] }, { 10, 80, iller[i] }, { 10, 20, "Belge" } }));
    }
    OnizlemeSayfalari sayfalar;
};

TEST_F(OnizlemeBul, FindsForwardAndBackAcrossPagesAndWraps)
{
    using K = OnizlemeKonumu;
    const struct {
        const char *aranan;
        K nereden;
        int baslangic;
        bool ileri;
        K beklenen;
    } durumlar[] = {
        { "ayşe", K(), 0, true, { 1, 0, 0, 4 } },
        { "istanbul", K(), 0, true, { 0, 1, 0, 8 } },
        { "ılgın", K(), 0, true, { 2, 0, 0, 5 } },
        { "İZMİR", K(), 0, true, { 1, 1, 0, 5 } },
        // "i" is the dotted İ only: İSTANBUL, not ISPARTA.
        { "isparta", K(), 0, true, K() },
        { "belge", K(), 1, true, { 1, 2, 0, 5 } },
        { "belge", { 1, 2, 0, 5 }, 1, true, { 2, 2, 0, 5 } },
        { "belge", { 2, 2, 0, 5 }, 1, true, { 0, 2, 0, 5 } }, // wraps
        { "belge", { 0, 2, 0, 5 }, 0, false, { 2, 2, 0, 5 } }, // back, wraps
        { "belge", K(), 2, false, { 1, 2, 0, 5 } },
        { "a", { 0, 0, 0, 1 }, 0, true, { 0, 0, 10, 1 } }, // AHMET YILMAZ: the next A in the box
        { "a", { 0, 0, 10, 1 }, 0, false, { 0, 0, 0, 1 } },
        { "a", { 0, 0, 0, 1 }, 0, false, { 2, 1, 6, 1 } }, // before the first: ISPARTA's last A
        { "yok", K(), 0, true, K() },
        { "", K(), 0, true, K() },
    };
    // The case of going backward from the very first "a" shows the wrap. The only box before it in
    // page 0's reading order is "Belge", which has no a. So the search wraps to page 2's last box
    // in reading order, ISPARTA, where the last A is at index 6.
    for (const auto &d : durumlar) {
        const K k = sayfalar.bul(s(d.aranan), d.nereden, d.baslangic, d.ileri);
        EXPECT_EQ(k, d.beklenen) << d.aranan << " from " << d.nereden.sayfa << "/" << d.nereden.kutu << "/"
                                 << d.nereden.bas << ": " << k.sayfa << "/" << k.kutu << "/" << k.bas;
    }
}

TEST_F(OnizlemeBul, TheOnlyMatchIsFoundAgainAndHiddenBoxesAreNotSearched)
{
    const OnizlemeKonumu ilk = sayfalar.bul(s("ayşe"), OnizlemeKonumu(), 0, true);
    // When there is a single hit in all pages, searching on from it wraps around to the same hit
    // in both directions, rather than giving none.
    EXPECT_EQ(sayfalar.bul(s("ayşe"), ilk, 0, true), ilk);
    EXPECT_EQ(sayfalar.bul(s("ayşe"), ilk, 0, false), ilk);

    CertificatePage p = sayfa({ { 10, 50, "GİZLİ" } });
    p.boxes[0].visible = false;
    OnizlemeSayfalari gizli;
    gizli.ekle(p);
    // Hidden text is skipped even when it is the only text on the page. `gecerli()` tells a real
    // hit from K().
    EXPECT_FALSE(gizli.bul(s("gizli"), OnizlemeKonumu(), 0, true).gecerli());
}

TEST(MetinAlanlari, CoverWhatThePainterDrawsAndFollowTheText)
{
    QImage resim(1200, 900, QImage::Format_ARGB32);
    // 144 dpi is given in dots per metre. logicalDpiY then gives the pixels per inch used to turn
    // pixel centres back into twips, at 1440 twips per inch.
    resim.setDotsPerMeterX(qRound(144 / 0.0254));
    resim.setDotsPerMeterY(qRound(144 / 0.0254));
    const double twipBasinaPiksel = resim.logicalDpiY() / 1440.0;

    const struct {
        Qt::Alignment hiza;
        double genislikMm;
        const char *metin;
    } durumlar[] = {
        { Qt::AlignLeft | Qt::AlignTop, 120, "ŞÜKRÜ ÇAĞLAR" },
        { Qt::AlignHCenter | Qt::AlignVCenter, 120, "USTALIK BELGESİ" },
        { Qt::AlignRight | Qt::AlignTop, 120, "İZMİR" },
        { Qt::AlignLeft | Qt::AlignTop, 30, "Elektrik Tesisatçılığı Dalı" }, // wraps
    };
    for (const auto &d : durumlar) {
        CertificatePage p;
        p.paperTwips = QSizeF(16839.9, 11907);
        PrintedBox k = kutu(1, QString(), 20, 20, d.genislikMm, 30, s("Arial"), 16, s(d.metin));
        k.alignment = d.hiza;
        p.boxes.push_back(k);
        resim.fill(Qt::white);
        {
            QPainter boyaci(&resim);
            paintCertificatePage(boyaci, p);
        }
        // The rectangles are in page twips, for characters 0 up to the text length, measured on
        // the same image the painter drew into.
        const QList<QRectF> alanlar = metinAlanlari(k, 0, int(k.text.size()), &resim);
        ASSERT_FALSE(alanlar.isEmpty()) << d.metin;
        // Every inked pixel lies in a rectangle (a pixel's slack for antialiasing).
        int murekkep = 0;
        int disarida = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x) {
                // Pixels lighter than grey level 160 count as paper; only darker ones count as
                // ink.
                if (qGray(resim.pixel(x, y)) > 160)
                    continue;
                ++murekkep;
                // Pixel centres are converted to twips so they can be compared with the
                // rectangles.
                const QPointF t((x + 0.5) / twipBasinaPiksel, (y + 0.5) / twipBasinaPiksel);
                bool icinde = false;
                for (const QRectF &a : alanlar)
                    icinde = icinde || a.adjusted(-30, -30, 30, 30).contains(t);
                disarida += icinde ? 0 : 1;
            }
        // The ink floor makes sure something was drawn, so "no pixel outside" cannot pass on a
        // blank image.
        EXPECT_GT(murekkep, 50) << d.metin;
        EXPECT_EQ(disarida, 0) << d.metin;
        // Only the 30 mm box wraps. There each line gets its own rectangle, the second lower than
        // the first, while the 120 mm boxes need a single one.
        if (d.genislikMm < 50) {
            ASSERT_GE(alanlar.size(), 2) << "one rectangle per line";
            EXPECT_GT(alanlar[1].top(), alanlar[0].top());
        } else {
            EXPECT_EQ(alanlar.size(), 1) << d.metin;
        }
    }

    // A later word lies to the right of an earlier one on the same line; on another line, lower.
    PrintedBox k = kutu(1, QString(), 20, 20, 120, 30, s("Arial"), 16, s("AHMET YILMAZ"));
    // The arguments are start and count: 0 and 5 give "AHMET", 6 and 6 give "YILMAZ".
    const QList<QRectF> ad = metinAlanlari(k, 0, 5, &resim);
    const QList<QRectF> soyad = metinAlanlari(k, 6, 6, &resim);
    ASSERT_EQ(ad.size(), 1);
    ASSERT_EQ(soyad.size(), 1);
    EXPECT_LT(ad[0].right(), soyad[0].left());
    EXPECT_DOUBLE_EQ(ad[0].top(), soyad[0].top());
    // Narrowing the box to 30 mm pushes YILMAZ onto a second line, so its rectangle drops below
    // AHMET's.
    k.rect.setWidth(aktarimtest::mmTwips(30));
    const QList<QRectF> ikinci = metinAlanlari(k, 6, 6, &resim);
    ASSERT_EQ(ikinci.size(), 1);
    EXPECT_GT(ikinci[0].top(), ad[0].top());
    // A zero count gives no rectangles, and so does a null device.
    EXPECT_TRUE(metinAlanlari(k, 0, 0, &resim).isEmpty());
    EXPECT_TRUE(metinAlanlari(k, 0, 3, nullptr).isEmpty());
}

TEST(Yakinlastirma, FitsStepsAndChoices)
{
    // Two fit modes come first, then the fixed percentages. `secenek()` is an index into this
    // list, or -1 for a percentage not in it.
    EXPECT_EQ(Yakinlastirma::secenekler(),
        QStringList({ s("Sayfaya Sığdır"), s("Genişliğe Sığdır"), s("%50"), s("%75"), s("%100"), s("%125"),
            s("%150"), s("%200"), s("%300"), s("%400") }));

    const QSizeF a4Yatay(16839.9, 11907); // twips
    const double dpi = 96;
    Yakinlastirma z;
    EXPECT_EQ(z.kip(), Yakinlastirma::Kip::SayfayaSigdir);
    // A view as wide as the page at 100 % and half as tall: the page fits at 50 %.
    const QSizeF tam(a4Yatay.width() * dpi / 1440, a4Yatay.height() * dpi / 1440);
    // Fit-to-page takes the smaller of the two ratios: width 1.0 and height 0.5 give 50 %.
    EXPECT_NEAR(z.etkinYuzde(a4Yatay, QSizeF(tam.width(), tam.height() / 2), dpi), 50, 1e-9);
    // In a fit mode, the label is the mode's name, not the percentage.
    EXPECT_EQ(z.metin(50), s("Sayfaya Sığdır"));
    z.genisligeSigdir();
    // Fit-to-width ignores the height, so the same view now gives 100 %.
    EXPECT_NEAR(z.etkinYuzde(a4Yatay, QSizeF(tam.width(), tam.height() / 2), dpi), 100, 1e-9);
    // With 20 as the last argument, a view 40 pixels wider than the page still gives 100 %, so
    // that width is taken off both sides.
    EXPECT_NEAR(z.etkinYuzde(a4Yatay, QSizeF(tam.width() + 40, 10), dpi, 20), 100, 1e-9);
    EXPECT_EQ(z.secenek(), 1);
    z.setYuzde(150);
    // In percent mode the scale is device pixels per twip, whatever the view size: 150 % at 96 dpi
    // is 1.5 × 96 / 1440.
    EXPECT_NEAR(z.olcek(a4Yatay, QSizeF(10, 10), dpi), 1.5 * dpi / 1440, 1e-12);
    // 150 is the seventh entry in the list, index 6.
    EXPECT_EQ(z.secenek(), 6);

    const struct {
        double etkin;
        bool yakin;
        int sonrakiYakin;
        int sonrakiUzak;
    } adimlar[] = {
        { 50, true, 75, -1 },
        { 37, true, 50, -1 },
        { 100, true, 125, 75 },
        { 137.4, true, 150, 125 },
        { 300, true, 400, 200 },
        { 400, false, -1, 300 },
        { 512, false, -1, 400 },
    };
    // Zoom in goes to the next listed step above the current effective percent, and zoom out to
    // the next one below. For example, 137.4 goes to 150 or 125. A -1 means there is no such step:
    // 50 cannot go lower and 400 cannot go higher. In that case the call returns false and the
    // mode stays fit-to-page.
    for (const auto &a : adimlar) {
        Yakinlastirma y;
        EXPECT_EQ(Yakinlastirma::yakinlasabilir(a.etkin), a.yakin) << a.etkin;
        EXPECT_EQ(y.yakinlastir(a.etkin), a.sonrakiYakin > 0) << a.etkin;
        if (a.sonrakiYakin > 0) {
            EXPECT_EQ(y.kip(), Yakinlastirma::Kip::Yuzde);
            EXPECT_EQ(y.yuzde(), a.sonrakiYakin) << a.etkin;
        }
        Yakinlastirma u;
        EXPECT_EQ(u.uzaklastir(a.etkin), a.sonrakiUzak > 0) << a.etkin;
        if (a.sonrakiUzak > 0)
            EXPECT_EQ(u.yuzde(), a.sonrakiUzak) << a.etkin;
        else
            EXPECT_EQ(u.kip(), Yakinlastirma::Kip::SayfayaSigdir) << "unchanged";
    }

    Yakinlastirma c;
    c.secenekSec(4);
    EXPECT_EQ(c.yuzde(), 100);
    EXPECT_EQ(c.metin(100), s("%100"));
    c.secenekSec(0);
    EXPECT_EQ(c.kip(), Yakinlastirma::Kip::SayfayaSigdir);
    // `setYuzde` clamps to the range 50 to 400. A value inside the range but not in the list, such
    // as 110, is kept as it is, gets index -1 and shows its own number.
    c.setYuzde(1000);
    EXPECT_EQ(c.yuzde(), 400);
    c.setYuzde(10);
    EXPECT_EQ(c.yuzde(), 50);
    c.setYuzde(110);
    EXPECT_EQ(c.secenek(), -1);
    EXPECT_EQ(c.metin(110), s("%110"));
}

TEST(SayfaDizilimi, VisiblePagesAndThePageAtTheTop)
{
    // Pages are 800 by 500 with a gap of 10, and there are 100 of them. Each step is 500 + 10 =
    // 510, and page i sits at (10, 10 + i × 510). The total height is 100 steps plus the final
    // gap.
    SayfaDizilimi d { QSizeF(800, 500), 10, 100 };
    EXPECT_DOUBLE_EQ(d.adim(), 510);
    EXPECT_DOUBLE_EQ(d.yukseklik(), 100 * 510 + 10);
    EXPECT_EQ(d.alan(2), QRectF(10, 10 + 2 * 510, 800, 500));
    const struct {
        double y0, y1;
        int ilk, son;
    } durumlar[] = {
        { 0, 400, 0, 0 }, { 0, 520, 0, 0 }, // ends in the gap before page 1
        { 0, 521, 0, 1 }, { 509, 1000, 0, 1 }, { 510, 1000, 1, 1 }, // page 0 ends at 510
        { 50900, 52000, 99, 99 }, { 60000, 61000, 100, 99 }, // beyond the last: none
    };
    // Page 0 covers 10 to 510 and page 1 starts at 520. A range ending at 520 still shows only
    // page 0, and one starting at 510 begins with page 1. Past the last page, first becomes 100
    // and last 99, an empty range. A default layout with no pages gives last -1.
    for (const auto &c : durumlar) {
        const auto [ilk, son] = d.gorunenler(c.y0, c.y1);
        EXPECT_EQ(ilk, c.ilk) << c.y0 << ".." << c.y1;
        EXPECT_EQ(son, c.son) << c.y0 << ".." << c.y1;
    }
    EXPECT_EQ(d.sayfaAt(0), 0);
    EXPECT_EQ(d.sayfaAt(3 * 510), 3);
    // The top page switches between 254 and 256 past page 3's start, about half of the 510 step.
    EXPECT_EQ(d.sayfaAt(3 * 510 + 254), 3);
    EXPECT_EQ(d.sayfaAt(3 * 510 + 256), 4);
    // A position beyond the end is clamped to the last page.
    EXPECT_EQ(d.sayfaAt(1e9), 99);
    EXPECT_EQ(SayfaDizilimi().gorunenler(0, 100).second, -1);
}

TEST(OnizlemeAraclari, StopThenCloseAndQualityBackAndForth)
{
    DurdurAraci d;
    EXPECT_EQ(d.baslik(), s("&Durdur"));
    EXPECT_EQ(d.ipucu(), s("İşlemi Durdur"));
    // The first click only stops the run and returns true. The button then becomes Close, and a
    // second click returns false.
    EXPECT_TRUE(d.tikla());
    EXPECT_EQ(d.baslik(), s("&Kapat"));
    EXPECT_EQ(d.ipucu(), s("Active Reports'tan çık"));
    EXPECT_FALSE(d.tikla()) << "a second click closes";

    DurdurAraci bitti;
    // When the run has ended by itself, the button is already Close, with a different tooltip, and
    // the first click closes.
    bitti.uretimBitti();
    EXPECT_EQ(bitti.baslik(), s("&Kapat"));
    EXPECT_EQ(bitti.ipucu(), s("Raporu Kapat"));
    EXPECT_FALSE(bitti.tikla());
    // Starting a new run turns the button back into Stop.
    bitti.uretimBasladi();
    EXPECT_EQ(bitti.baslik(), s("&Durdur"));

    KaliteAraci k;
    EXPECT_EQ(k.baslik(), s("NORMAL"));
    // The quality toggle flips between the codes -2 and -4, and changes its label and tooltip with
    // them.
    EXPECT_EQ(k.kod(), -2);
    k.tikla();
    EXPECT_EQ(k.baslik(), s("KOYU"));
    EXPECT_EQ(k.ipucu(), s("YAZICI KALİTESİ: Koyu"));
    EXPECT_EQ(k.kod(), -4);
    EXPECT_TRUE(k.koyu());
    k.tikla();
    EXPECT_EQ(k.baslik(), s("NORMAL"));
    EXPECT_EQ(k.ipucu(), s("YAZICI KALİTESİ: Normal"));
    EXPECT_EQ(k.kod(), -2);
}

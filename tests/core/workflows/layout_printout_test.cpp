/*
 * Tests the layout grid printout: how the grid of a layout table is split into pages, which of
 * those pages a print selection keeps, and what ends up in the written PDF. Helpers build the grid
 * from a table loaded with Parametre_Yukle and gather row and column numbers from all pages into
 * sets, so coverage can be compared with an inclusive range. The PDF tests read the written file
 * back through the pdfinfo and pdftotext programs, so page count, title and text are checked
 * against the file itself. The last test checks that a failed or empty printout leaves no file
 * behind.
 */
#include "render/layout_printout.h"

#include "store/slot_catalogue.h"
#include "support/cli_runner.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using belgebas::test::programCalistir;

namespace {

// Turns a UTF-8 literal into a QString; every Turkish text compared below goes through it.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

// A4's printable area as the PDF gives it: a quarter inch in from each edge, in twips.
const QSizeF kA4Dikey(11906 - 720, 16838 - 720);
// Landscape is the portrait size with the axes swapped and the same 720 taken off each, giving
// 16118 wide by 11186 high.
const QSizeF kA4Yatay(16838 - 720, 11906 - 720);

// Grid of a table filled by Parametre_Yukle; the first test shows it has rows 1..49 and shown
// columns 1..12.
Izgara varsayilanIzgara()
{
    LayoutTable t;
    t.Parametre_Yukle();
    return yerlesimIzgarasi(t);
}

// Union of the row numbers on all pages. Because it is a set, a row printed once per column band
// counts once, so repeats are checked separately by counting cells.
QSet<int> satirlar(const std::vector<IzgaraSayfasi> &sayfalar)
{
    QSet<int> k;
    for (const IzgaraSayfasi &p : sayfalar)
        for (int r : p.satirlar)
            k.insert(r);
    return k;
}

// Union of the column numbers on all pages, with the same set semantics as satirlar.
QSet<int> kolonlar(const std::vector<IzgaraSayfasi> &sayfalar)
{
    QSet<int> k;
    for (const IzgaraSayfasi &p : sayfalar)
        for (int c : p.kolonlar)
            k.insert(c);
    return k;
}

// Inclusive on both ends: aralik(5, 10) holds six numbers, and bas greater than son gives an empty
// set.
QSet<int> aralik(int bas, int son)
{
    QSet<int> k;
    for (int i = bas; i <= son; ++i)
        k.insert(i);
    return k;
}

// The sets must equal 1..12 exactly, so a column number outside that range, such as 0, on any page
// fails the test.
TEST(LayoutPrintout, EveryRowAndEveryShownColumnOnSomePageTheSlotNever)
{
    const Izgara g = varsayilanIzgara();
    for (const QSizeF &alan : { kA4Dikey, kA4Yatay }) {
        TabloYazdirmaSecenekleri secenek;
        const auto sayfalar = izgaraSayfalari(g, secenek, alan);
        ASSERT_FALSE(sayfalar.empty());
        EXPECT_EQ(satirlar(sayfalar), aralik(1, 49));
        EXPECT_EQ(kolonlar(sayfalar), aralik(1, 12));
        // Each row once per column band: the pages split the grid, they do not repeat it.
        int hucre = 0;
        for (const IzgaraSayfasi &p : sayfalar)
            hucre += int(p.satirlar.size() * p.kolonlar.size());
        // 49 rows times 12 columns is 588 cells. A page repeating a row inside its column band
        // would push the sum past 588, even though the row and column sets would still match.
        EXPECT_EQ(hucre, 49 * 12);
        // Pages are numbered from 1 with no gaps, in list order.
        for (size_t i = 0; i < sayfalar.size(); ++i)
            EXPECT_EQ(sayfalar[i].no, int(i) + 1);
    }
}

TEST(LayoutPrintout, PageBreaksRangesAndPages)
{
    const Izgara g = varsayilanIzgara();
    // One case per print selection. Empty sets mean only the page count is checked.
    struct Durum {
        const char *ad;
        TabloYazdirmaSecenekleri secenek;
        QSet<int> satirlar;
        QSet<int> kolonlar;
        int sayfa; // pages printed; -1 any
    };
    TabloYazdirmaSecenekleri aralikSecenek;
    // PrintType 1 selects a cell range: columns Col..Col2 and rows Row..Row2, expected to fit on
    // one page.
    aralikSecenek.PrintType = 1;
    aralikSecenek.Col = 2;
    aralikSecenek.Col2 = 4;
    aralikSecenek.Row = 5;
    aralikSecenek.Row2 = 10;
    TabloYazdirmaSecenekleri tersAralik = aralikSecenek;
    // With Row 10 and Row2 5, the same rows 5..10 are expected, so the order of the bounds must
    // not matter.
    std::swap(tersAralik.Row, tersAralik.Row2);
    TabloYazdirmaSecenekleri sayfa2;
    // PrintType 3 selects by page number; 2..2 must give exactly one page.
    sayfa2.PrintType = 3;
    sayfa2.PrintPageStart = 2;
    sayfa2.PrintPageEnd = 2;
    TabloYazdirmaSecenekleri sayfaDisi = sayfa2;
    // Pages 9..12 of portrait A4 are expected to give no page at all.
    sayfaDisi.PrintPageStart = 9;
    sayfaDisi.PrintPageEnd = 12;
    TabloYazdirmaSecenekleri gecerli;
    // PrintType 2 prints only the page holding the current cell.
    gecerli.PrintType = 2;
    const Durum durumlar[] = {
        { "cell range", aralikSecenek, aralik(5, 10), aralik(2, 4), 1 },
        { "reversed range", tersAralik, aralik(5, 10), aralik(2, 4), 1 },
        { "page range 2..2", sayfa2, {}, {}, 1 },
        { "pages past the end", sayfaDisi, {}, {}, 0 },
        { "current page", gecerli, {}, {}, 1 },
    };
    for (const Durum &d : durumlar) {
        // basilacakSayfalar applies the selection to the same split that izgaraSayfalari makes.
        const auto sayfalar = basilacakSayfalar(g, d.secenek, kA4Dikey);
        EXPECT_EQ(int(sayfalar.size()), d.sayfa) << d.ad;
        if (!d.satirlar.isEmpty()) {
            EXPECT_EQ(satirlar(sayfalar), d.satirlar) << d.ad;
            EXPECT_EQ(kolonlar(sayfalar), d.kolonlar) << d.ad;
        }
    }
    // Page 2 of the whole printout is the second page there.
    const auto hepsi = izgaraSayfalari(g, TabloYazdirmaSecenekleri(), kA4Dikey);
    ASSERT_GE(hepsi.size(), 2u);
    // The page picked by number is the second entry of the full split, compared by its column
    // list.
    EXPECT_EQ(basilacakSayfalar(g, sayfa2, kA4Dikey).front().kolonlar, hepsi[1].kolonlar);

    // The current page is the one holding the current cell.
    Izgara sagda = g;
    // Moves the current cell to row 30 and the last column, so the page holding it need not be the
    // first one.
    sagda.gecerliSatir = 30;
    sagda.gecerliKolon = 12;
    const auto bu = basilacakSayfalar(sagda, gecerli, kA4Dikey);
    ASSERT_EQ(bu.size(), 1u);
    EXPECT_TRUE(bu.front().satirlar.contains(30));
    EXPECT_TRUE(bu.front().kolonlar.contains(12));

    // Forced breaks: a band begins at the row and at the column asked for.
    TabloYazdirmaSecenekleri kesme;
    // A forced break must start a band at row 20 and at column 5; landscape is used for this
    // check.
    kesme.RowPageBreak = 20;
    kesme.ColPageBreak = 5;
    bool satirBasi = false, kolonBasi = false;
    for (const IzgaraSayfasi &p : izgaraSayfalari(g, kesme, kA4Yatay)) {
        satirBasi = satirBasi || p.satirlar.front() == 20;
        kolonBasi = kolonBasi || p.kolonlar.front() == 5;
        // No page may hold both sides of a break: rows 19 and 20, or columns 4 and 5.
        EXPECT_FALSE(p.satirlar.contains(19) && p.satirlar.contains(20));
        EXPECT_FALSE(p.kolonlar.contains(4) && p.kolonlar.contains(5));
    }
    EXPECT_TRUE(satirBasi);
    EXPECT_TRUE(kolonBasi);
}

TEST(LayoutPrintout, OnlyRowsAndColumnsWithData)
{
    // A new D/W table: captions, the grey colour buttons and one gender constant only.
    LayoutTable t(Numaralama::DW);
    // With the one fixed value cleared, KolSabitDeger is left out of the expected columns below.
    t.setCell(26, KolSabitDeger, QString());
    // A single value in KolSoldan is enough to keep that column on the page.
    t.setCell(30, KolSoldan, s("12"));
    TabloYazdirmaSecenekleri secenek;
    // PrintUseDataMax trims columns without data; rows are not trimmed, as the check on 1..49
    // shows.
    secenek.PrintUseDataMax = true;
    const auto sayfalar = izgaraSayfalari(yerlesimIzgarasi(t), secenek, kA4Dikey);
    EXPECT_EQ(kolonlar(sayfalar), (QSet<int> { KolAlanAdi, KolSoldan, KolRenk }));
    EXPECT_EQ(satirlar(sayfalar), aralik(1, 49));
}

// sayfa stays -1 when pdfinfo prints no Pages: line.
struct PdfMetni {
    int sayfa = -1;
    QString metin;
    QString baslik;
};

// mid(6) drops the six-character Pages: or Title: prefix. pdftotext with "-" writes the text to
// standard output, which is what out holds.
PdfMetni pdfOku(const QString &yol)
{
    PdfMetni m;
    const auto bilgi = programCalistir(QStringLiteral("pdfinfo"), { yol });
    for (const QString &satir : bilgi.out.split(u'\n')) {
        if (satir.startsWith(u"Pages:"))
            m.sayfa = satir.mid(6).trimmed().toInt();
        if (satir.startsWith(u"Title:"))
            m.baslik = satir.mid(6).trimmed();
    }
    m.metin = programCalistir(QStringLiteral("pdftotext"), { yol, QStringLiteral("-") }).out;
    return m;
}

TEST(LayoutPrintout, PdfHoldsTitleHeadersFooterAndAllRows)
{
    QTemporaryDir klasor;
    LayoutTable t;
    t.Parametre_Yukle();
    t.setCell(12, KolSabitDeger, s("Doğum: İĞŞÇÖÜ"));
    TabloYazdirmaSecenekleri secenek;
    secenek.PrintHeader = yerlesimBaskiBasligi();
    secenek.PrintFooter = s("Son satır yazısı");
    secenek.PrintJobName = s("Yerleşim dökümü");
    secenek.PrintOrientation = 2;
    secenek.PrintColor = true;
    secenek.PrintMarginLeft = 567;
    const QString pdf = klasor.filePath(QStringLiteral("dokum.pdf"));
    const IzgaraBaskisi sonuc = izgarayiPdfYaz(pdf, yerlesimIzgarasi(t), secenek);
    ASSERT_TRUE(sonuc.tamam) << sonuc.hata.toStdString();

    const PdfMetni m = pdfOku(pdf);
    // The page count in the file must equal the count the writer reported.
    EXPECT_EQ(m.sayfa, sonuc.sayfa);
    EXPECT_EQ(m.baslik, s("Yerleşim dökümü"));
    // The trimmed header and the footer must each occur exactly once per page.
    EXPECT_EQ(m.metin.count(yerlesimBaskiBasligi().trimmed()), sonuc.sayfa);
    EXPECT_EQ(m.metin.count(s("Son satır yazısı")), sonuc.sayfa);
    // Column 0 is skipped, and the check after the loop expects the text SıraNo nowhere in the
    // PDF.
    for (int k = 1; k < kLayoutColumns; ++k) {
        const QString baslik = LayoutTable::columnTitle(k);
        // Titles may wrap: their first word is on the page.
        EXPECT_TRUE(m.metin.contains(baslik.split(u' ').front())) << baslik.toStdString();
    }
    EXPECT_FALSE(m.metin.contains(s("SıraNo")));
    // Every row's field name, trimmed, must appear, so the PDF holds all rows.
    for (int r = 1; r <= kLayoutRows; ++r)
        EXPECT_TRUE(m.metin.contains(t.cell(r, KolAlanAdi).trimmed())) << r;
    EXPECT_TRUE(m.metin.contains(s("Doğum: İĞŞÇÖÜ")));
    // Expects the text Arial Tur among the printed cells.
    EXPECT_TRUE(m.metin.contains(s("Arial Tur")));

    // Without column headers the titles are gone, the rows stay.
    secenek.PrintColHeaders = false;
    secenek.PrintHeader.clear();
    ASSERT_TRUE(izgarayiPdfYaz(pdf, yerlesimIzgarasi(t), secenek).tamam);
    const PdfMetni yalin = pdfOku(pdf);
    EXPECT_FALSE(yalin.metin.contains(s("Alan Adı")));
    EXPECT_FALSE(yalin.metin.contains(s("TARVİ")));
    EXPECT_TRUE(yalin.metin.contains(s("Sabit Yazılabilecek Bilgi 10 (*)")));
}

TEST(LayoutPrintout, NothingIsLeftWhenThePdfCannotBeWritten)
{
    QTemporaryDir klasor;
    // The target sits in a subfolder that does not exist; the writer must fail and must not create
    // it.
    const QString yok = klasor.filePath(QStringLiteral("yok/dokum.pdf"));
    const IzgaraBaskisi sonuc = izgarayiPdfYaz(yok, varsayilanIzgara(), TabloYazdirmaSecenekleri());
    EXPECT_FALSE(sonuc.tamam);
    EXPECT_FALSE(sonuc.hata.isEmpty());
    EXPECT_FALSE(QFile::exists(yok));

    // Pages past the end: no page to print, and no file either.
    TabloYazdirmaSecenekleri bos;
    // Page 50 is beyond the last page, so nothing is selected; this is reported as a failure and
    // no file is made.
    bos.PrintType = 3;
    bos.PrintPageStart = 50;
    const QString pdf = klasor.filePath(QStringLiteral("bos.pdf"));
    const IzgaraBaskisi hic = izgarayiPdfYaz(pdf, varsayilanIzgara(), bos);
    EXPECT_FALSE(hic.tamam);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace

/*
 * Tests the layout editor's page model, covering six areas: converting dragged pixels at a zoom
 * into whole millimetres, applying handle drags to a millimetre box, building the printed page
 * from the layout table and page feeds, hit-testing boxes and handles, the undo/redo history, and
 * writing a proof PDF. The fixture tests share a temporary directory and an editor whose history
 * starts empty over the default table. Table states are compared as flat cell lists taken with
 * hucreler.
 */
#include "workflows/layout_editor.h"
#include "workflows/layout_page.h"

#include "render/length.h"
#include "store/layout_database.h"
#include "support/layout_cells.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace belgebas;

namespace {

using test::hucreler;
using test::kDortPikselDpi;

class YerlesimSayfasiTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Loading the defaults and saving writes a layout into the directory. Reopening then reads
        // it back without the defaults load in the history, which the undo tests rely on when they
        // expect nothing to undo at the start.
        ASSERT_TRUE(editor.ac(dir.path(), 1));
        ASSERT_TRUE(editor.Parametre_Yukle());
        ASSERT_TRUE(editor.kaydet());
        ASSERT_TRUE(editor.ac(dir.path(), 1)); // a fresh history over the default layout
    }
    QTemporaryDir dir;
    YerlesimEditoru editor;
};

} // namespace

TEST(YerlesimSurukleme, PixelsAtAZoomBecomeWholeMillimetres)
{
    const struct {
        double yuzde;
        double piksel;
        int mm;
    } durumlar[] = {
        { 100, 40, 10 },
        { 100, 41, 10 },
        { 100, 42, 11 },
        { 100, -6, -2 },
        { 100, 1, 0 },
        { 200, 40, 5 },
        { 50, 40, 20 },
        { 25, 3, 3 },
        { 400, 15, 1 },
    };
    // At 100% there are 4 px per mm, so 41 px is 10.25 mm and gives 10, while 42 px is 10.5 and
    // gives 11. -6 px is -1.5 and gives -2, so halves go away from zero. At 400% there are 16 px
    // per mm, so 15 px is 0.9375 and gives 1.
    for (const auto &d : durumlar) {
        const double ppm = pikselPerMm(d.yuzde, kDortPikselDpi);
        EXPECT_NEAR(ppm, 4 * d.yuzde / 100, 1e-9);
        EXPECT_EQ(pikseldenMm(d.piksel, ppm), d.mm) << d.yuzde << "% " << d.piksel << " px";
    }
}

TEST(YerlesimSurukleme, HandlesMoveTheirEdgesOnly)
{
    // Fields are left, top, width and height in millimetres, in the order the failure message
    // prints them.
    const KutuMm b { 20, 30, 50, 10 };
    const struct {
        Tutamak t;
        int dx, dy;
        KutuMm beklenen;
    } durumlar[] = {
        { Tutamak::Govde, 5, -3, { 25, 27, 50, 10 } },
        { Tutamak::Govde, -40, -40, { 0, 0, 50, 10 } }, // not past the paper's corner
        { Tutamak::Sag, 7, 9, { 20, 30, 57, 10 } },
        { Tutamak::Sol, 4, 9, { 24, 30, 46, 10 } },
        { Tutamak::Alt, 3, 5, { 20, 30, 50, 15 } },
        { Tutamak::Ust, 3, -5, { 20, 25, 50, 15 } },
        { Tutamak::SagAlt, -10, -20, { 20, 30, 40, 1 } }, // at least 1 mm
        { Tutamak::SolUst, 60, 2, { 69, 32, 1, 8 } },
        { Tutamak::SagUst, 1, 1, { 20, 31, 51, 9 } },
        { Tutamak::SolAlt, -1, 1, { 19, 30, 51, 11 } },
        { Tutamak::Yok, 9, 9, b },
    };
    // For SolUst with dx 60, the width would be -10, so it is clamped to 1 mm. The left edge moves
    // to 69 so that the right edge stays at 70. A drag past the paper's corner clamps the position
    // at 0.
    for (const auto &d : durumlar) {
        const KutuMm k = tutamakUygula(b, d.t, d.dx, d.dy);
        EXPECT_EQ(k, d.beklenen) << int(d.t) << ": " << k.sol << "," << k.ust << " " << k.genislik << "x"
                                 << k.yukseklik;
    }
}

TEST_F(YerlesimSayfasiTesti, PageHasOneBoxPerRowAtItsPlaceWithTheFeeds)
{
    // The feeds shift every box: 3 mm down and 2 mm left.
    editor.setUst(3);
    editor.setSol(-2);
    const LayoutTable &t = editor.tablo();
    const CertificatePage p = yerlesimSayfasi(t, editor.sayfa());
    ASSERT_EQ(int(p.boxes.size()), kLayoutRows);
    int gorunen = 0;
    for (int r = 1; r <= kLayoutRows; ++r) {
        const PrintedBox &k = p.boxes[size_t(r - 1)];
        const KutuMm m = satirKutusu(t, r);
        // A row is drawn only when its KolVarYok cell is exactly "1".
        const bool etkin = t.cell(r, KolVarYok) == u"1";
        EXPECT_EQ(k.visible, etkin) << r;
        if (!etkin)
            continue;
        ++gorunen;
        // A negative left after the -2 mm feed is floored at the page edge, so a box at 1 mm
        // starts at 0.
        EXPECT_NEAR(k.rect.left(), std::max(0.0, (m.sol - 2) * Length::kTwipsPerMm), 0.01) << r;
        EXPECT_NEAR(k.rect.top(), (m.ust + 3) * Length::kTwipsPerMm, 0.01) << r;
        EXPECT_NEAR(k.rect.width(), m.genislik * Length::kTwipsPerMm, 0.01) << r;
        EXPECT_EQ(k.text, t.cell(r, KolAlanAdi).trimmed()) << r; // no student: the caption
    }
    // The default layout enables at least 11 rows.
    EXPECT_GT(gorunen, 10);
    // Disabled rows on request, faint.
    const CertificatePage hepsi = yerlesimSayfasi(t, editor.sayfa(), nullptr, true);
    for (const PrintedBox &k : hepsi.boxes)
        EXPECT_TRUE(k.visible);
    // A box is found by a point inside it, and its corner handle near its corner.
    // The last visible row is drawn on top of any it overlaps.
    const int satir = [&] {
        for (int r = kLayoutRows; r >= 1; --r)
            if (p.boxes[size_t(r - 1)].visible)
                return r;
        return 0;
    }();
    const QRectF r = p.boxes[size_t(satir - 1)].rect;
    Tutamak tutamak = Tutamak::Yok;
    EXPECT_EQ(kutuBul(p, r.center(), 20, &tutamak), satir);
    EXPECT_EQ(tutamak, Tutamak::Govde);
    // A point 5 past the corner in each direction is within the tolerance of 20, so it still picks
    // the row and reports the bottom-right handle.
    EXPECT_EQ(kutuBul(p, r.bottomRight() + QPointF(5, 5), 20, &tutamak), satir);
    EXPECT_EQ(tutamak, Tutamak::SagAlt);
    // 0 means no row was hit.
    EXPECT_EQ(kutuBul(p, QPointF(-500, -500), 20, &tutamak), 0);
}

TEST_F(YerlesimSayfasiTesti, UndoRestoresTheTableExactlyAfterEachKindOfEdit)
{
    LayoutTable &t = editor.tablo();
    const QStringList once = hucreler(t);
    EXPECT_FALSE(editor.geriAlinabilir());

    // A drag: many live moves, one step.
    editor.grupBaslat();
    const KutuMm b = satirKutusu(t, 5);
    for (int i = 1; i <= 12; ++i)
        satirKutusunuYaz(t, 5, tutamakUygula(b, Tutamak::Govde, i, i / 2));
    editor.adimKaydet(); // held while the drag lasts
    editor.grupBitir();
    const QStringList suruklendi = hucreler(t);
    ASSERT_NE(suruklendi, once);
    EXPECT_EQ(satirKutusu(t, 5).sol, b.sol + 12);

    // The header row.
    editor.basliktanFontBoyu(QStringLiteral("17"));
    editor.basliktanKoyu(true);
    const QStringList baslikli = hucreler(t);
    ASSERT_NE(baslikli, suruklendi);

    // A cell edit, recorded as the window records it.
    t.setCell(7, KolSabitDeger, QStringLiteral("SABİT"));
    editor.adimKaydet();
    const QStringList hucreli = hucreler(t);

    // The defaults over it all.
    ASSERT_TRUE(editor.Parametre_Yukle());
    const QStringList varsayilan = hucreler(t);
    ASSERT_NE(varsayilan, hucreli);

    ASSERT_TRUE(editor.geriAl());
    EXPECT_EQ(hucreler(t), hucreli);
    ASSERT_TRUE(editor.geriAl());
    EXPECT_EQ(hucreler(t), baslikli);
    ASSERT_TRUE(editor.geriAl());
    // Size and bold are separate steps, so undoing bold leaves the size of 17 in place.
    EXPECT_EQ(editor.baslik().fontBoyu, QStringLiteral("17")); // the size step is still there
    ASSERT_TRUE(editor.geriAl());
    EXPECT_EQ(hucreler(t), suruklendi);
    EXPECT_EQ(editor.baslik().fontBoyu, QString());
    ASSERT_TRUE(editor.geriAl());
    EXPECT_EQ(hucreler(t), once);
    EXPECT_FALSE(editor.geriAlinabilir());
    EXPECT_FALSE(editor.geriAl());
    // After every step is undone the table matches the saved state again, so it no longer counts
    // as changed.
    EXPECT_FALSE(editor.degisti());

    // Redo walks forward again; a new edit drops what was undone.
    ASSERT_TRUE(editor.yinele());
    EXPECT_EQ(hucreler(t), suruklendi);
    ASSERT_TRUE(editor.yinele());
    ASSERT_TRUE(editor.yinele());
    ASSERT_TRUE(editor.yinele());
    ASSERT_TRUE(editor.yinele());
    EXPECT_EQ(hucreler(t), varsayilan);
    EXPECT_FALSE(editor.yinele());
    ASSERT_TRUE(editor.geriAl());
    t.setCell(9, KolFontBoyu, QStringLiteral("33"));
    editor.adimKaydet();
    // Recording a new step after an undo discards the undone defaults step, so there is nothing to
    // redo.
    EXPECT_FALSE(editor.yinelenebilir());
    ASSERT_TRUE(editor.geriAl());
    EXPECT_EQ(hucreler(t), hucreli);
}

TEST_F(YerlesimSayfasiTesti, AnEditNotYetRecordedIsWhatUndoTakesBack)
{
    LayoutTable &t = editor.tablo();
    const QStringList once = hucreler(t);
    const int solOnce = editor.sayfa().sol;
    // Neither change is recorded with adimKaydet before the undo.
    editor.setSol(solOnce + 7);
    t.setCell(3, KolSoldan, QStringLiteral("99"));
    // The pending edits are taken back as one step to the last recorded state. With the history
    // fresh, no earlier step remains.
    ASSERT_TRUE(editor.geriAl());
    EXPECT_EQ(hucreler(t), once);
    EXPECT_EQ(editor.sayfa().sol, solOnce);
    EXPECT_FALSE(editor.geriAlinabilir());
}

TEST_F(YerlesimSayfasiTesti, ProofPdfHasTheScanAndTheBoxes)
{
    // A plain white image stands in for the scanned form drawn under the boxes.
    QImage resim(420, 594, QImage::Format_RGB32);
    resim.fill(Qt::white);
    FormTaramasi tarama;
    tarama.resim = resim;
    const QString pdf = dir.filePath(QStringLiteral("prova.pdf"));
    ASSERT_TRUE(yerlesimProvasiYaz(pdf, yerlesimSayfasi(editor.tablo(), editor.sayfa()), &tarama));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // The subdirectory was never created inside the temporary directory. Writing there fails, and
    // the returned Sonuc tests false and carries a message.
    const QString yok = dir.filePath(QStringLiteral("yok/prova.pdf"));
    const Sonuc s = yerlesimProvasiYaz(yok, yerlesimSayfasi(editor.tablo(), editor.sayfa()), nullptr);
    EXPECT_FALSE(s);
    EXPECT_FALSE(s.metin.isEmpty());
}

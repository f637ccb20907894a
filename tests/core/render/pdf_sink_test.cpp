/*
 * Tests PdfSink, which writes a report's pages into one PDF file. The tests check where the first
 * text line lands, the page count, size and orientation, that every box's text appears with
 * Turkish letters and embedded subset fonts, and how failing, stopped and replacing runs behave.
 * Runs go through raporuBas, except in one test that calls sonrakiSayfa and addPage directly and
 * then finish. The output is read back through helpers for words with their page and position
 * (kelimeler), for page count and size (pdfBilgisi), and for command-line tools (calistir). A
 * failed, stopped or empty run must leave no file, and an older file at the target changes only
 * when finish succeeds.
 */
#include "render/pdf_sink.h"

#include "render/certificate_report.h"
#include "render/report_margins.h"
#include "render/report_run.h"
#include "render_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::rendertest;

namespace {

QString u(const char16_t *s)
{
    // Wraps char16_t literals, so Turkish letters reach QString without depending on the source
    // file's encoding.
    return QString::fromUtf16(s);
}

// A layout with only slot 2 (the first name) enabled at the given place.
std::unique_ptr<LayoutTable> tekAlan(
    int solMm, int ustMm, const QString &font, int punto, bool koyu = false, bool italik = false)
{
    // Only slot 2 stays enabled, at 150 × 30 mm, so every word found in the file comes from that
    // box.
    auto t = varsayilanTablo();
    for (int r = 1; r <= kLayoutRows; ++r)
        t->setCell(r, KolVarYok, QStringLiteral("0"));
    t->setCell(2, KolVarYok, QStringLiteral("1"));
    t->setCell(2, KolSoldan, QString::number(solMm));
    t->setCell(2, KolUstten, QString::number(ustMm));
    t->setCell(2, KolGenislik, QStringLiteral("150"));
    t->setCell(2, KolYukseklik, QStringLiteral("30"));
    t->setCell(2, KolFontAdi, font);
    t->setCell(2, KolFontBoyu, QString::number(punto));
    t->setCell(2, KolKoyu, koyu ? QStringLiteral("1") : QStringLiteral("0"));
    t->setCell(2, KolItalik, italik ? QStringLiteral("1") : QStringLiteral("0"));
    return t;
}

Ogrenci_Veri_Dizisi adlar(const QStringList &adlar)
{
    // Records are indexed from 1, so name i goes to row i + 1, and each record fills one page.
    Ogrenci_Veri_Dizisi d;
    d.boyutla(static_cast<int>(adlar.size()));
    for (int i = 0; i < adlar.size(); ++i)
        d.satirlar[static_cast<size_t>(i + 1)][Adi] = adlar[i];
    d.Ogrenci_Sayisi = static_cast<int>(adlar.size());
    return d;
}

} // namespace

TEST(PdfSink, FirstLineLandsOnTheBoxCorner)
{
    struct Case {
        int sol, ust, solBesleme, ustBesleme;
        int marjSol, marjUst; // twips
        QString font;
        int punto;
        bool koyu, italik;
    } cases[] = {
        { 67, 92, 0, 0, 0, 0, QStringLiteral("Arial Tur"), 10, false, false },
        { 20, 30, 5, -9, 0, 0, QStringLiteral("Arial Tur"), 30, true, false },
        { 100, 50, -10, 7, 567, 283, QStringLiteral("Times New Roman Tur"), 14, false, true },
        { 5, 5, 0, 0, 300, 120, QStringLiteral("Courier New TUR"), 12, false, false },
        { 150, 120, 3, 3, 0, 0, QString(), 8, false, false },
    };
    for (const auto &c : cases) {
        QTemporaryDir klasor;
        // A margins file is written only when a case has margins; without one, Bosluklari_Yukle
        // falls back to the empty Bosluklar passed in.
        if (c.marjSol || c.marjUst) {
            QFile f(rpBoslukDosyasi(klasor.path()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[Act_Belge]\r\nsol=%1\r\nust=%2\r\n")
                        .arg(c.marjSol)
                        .arg(c.marjUst)
                        .toLatin1());
        }
        const auto t = tekAlan(c.sol, c.ust, c.font, c.punto, c.koyu, c.italik);
        CertificateReport rapor(*t, ayarlar(9, 297, 210, true, c.solBesleme, c.ustBesleme), false,
            Bosluklari_Yukle(klasor.path(), CertificateReport::ad(), Bosluklar()));
        const QString pdf = klasor.filePath(QStringLiteral("konum.pdf"));
        PdfSink hedef(pdf);
        QString hata;
        ASSERT_TRUE(raporuBas(rapor, adlar({ u(u"Ğİzem"), u(u"Ölçü") }), hedef, {}, &hata))
            << hata.toStdString();

        // Margins are in twips, at 56.7 per mm. Worked example: sol 100 with feed −10 and margin
        // 567 gives 90 + 10 = 100 mm; the top is 50 + 7 + 283/56.7 ≈ 61.99 mm.
        const double beklenenX = (c.sol + c.solBesleme) + c.marjSol / 56.7;
        const double beklenenY = (c.ust + c.ustBesleme) + c.marjUst / 56.7;
        const auto k = kelimeler(pdf);
        // Two records give two pages with one word each, and both words must land on the same
        // corner.
        ASSERT_EQ(k.size(), 2u) << c.font.toStdString();
        for (const Kelime &w : k) {
            EXPECT_NEAR(ptToMm(w.xMin), beklenenX, 0.3)
                << c.font.toStdString() << " " << c.punto << " " << w.metin.toStdString();
            EXPECT_NEAR(ptToMm(w.yMin), beklenenY, 0.3)
                << c.font.toStdString() << " " << c.punto << " " << w.metin.toStdString();
        }
    }
}

TEST(PdfSink, PagesPaperAndOrientation)
{
    // Sizes are in points: a true dikey gives landscape A4 at 841.89 × 595.28, and user paper of
    // 250 × 180 mm gives 250 × 56.7 / 20 = 708.75 by 510.3 points.
    struct Case {
        int kod, yukseklik, genislik;
        bool dikey;
        int sayfa;
        double enPt, boyPt;
    } cases[] = {
        { 9, 297, 210, true, 3, 841.89, 595.28 }, // "Dikey" prints landscape
        { 9, 297, 210, false, 2, 595.28, 841.89 }, // "Yatay" portrait
        { 8, 420, 297, true, 1, 1190.55, 841.89 }, { 256, 250, 180, true, 2, 708.75, 510.3 },
        { 256, 250, 180, false, 1, 510.3, 708.75 },
        { 77777, 297, 210, false, 1, 595.28, 841.89 }, // refused code: A4
    };
    for (const auto &c : cases) {
        QTemporaryDir klasor;
        const auto t = varsayilanTablo();
        Toplayici uyarilar;
        CertificateReport rapor(*t, ayarlar(c.kod, c.yukseklik, c.genislik, c.dikey), false);
        const QString pdf = klasor.filePath(QStringLiteral("belge.pdf"));
        PdfSink hedef(pdf);
        QString hata;
        ASSERT_TRUE(raporuBas(rapor, dizi(c.sayfa), hedef, {}, &hata)) << hata.toStdString();
        const PdfBilgisi b = pdfBilgisi(pdf);
        EXPECT_EQ(b.sayfa, c.sayfa) << c.kod;
        EXPECT_NEAR(b.enPt, c.enPt, 0.5) << c.kod;
        EXPECT_NEAR(b.boyPt, c.boyPt, 0.5) << c.kod;
        // The folder holds only the finished PDF, so no temporary file is left behind.
        EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList { QStringLiteral("belge.pdf") });
    }
}

TEST(PdfSink, EveryTextWithTurkishLettersAndEmbeddedFonts)
{
    QTemporaryDir klasor;
    auto t = varsayilanTablo();
    // Row 40 is enabled with a fixed text of Turkish capital and small letters in a serif face, so
    // it prints on every page.
    t->setCell(40, KolVarYok, QStringLiteral("1"));
    t->setCell(40, KolSoldan, QStringLiteral("20"));
    t->setCell(40, KolUstten, QStringLiteral("20"));
    t->setCell(40, KolFontAdi, QStringLiteral("Times New Roman Tur"));
    t->setCell(40, KolSabitDeger, u(u"ĞÜŞİÖÇ ğüşıöç"));
    CertificateReport rapor(*t, ayarlar(), false);
    const int n = 4;
    const Ogrenci_Veri_Dizisi d = dizi(n);
    const QString pdf = klasor.filePath(QStringLiteral("metin.pdf"));
    PdfSink hedef(pdf);
    QString hata;
    ASSERT_TRUE(raporuBas(rapor, d, hedef, {}, &hata)) << hata.toStdString();

    // What each page should carry, by the report's own boxes.
    CertificateReport kopya(*t, ayarlar(), false);
    CertificatePage beklenen;
    const auto k = kelimeler(pdf);
    int sayfaNo = 0;
    while (kopya.sonrakiSayfa(d, &beklenen)) {
        ++sayfaNo;
        QStringList sayfadakiler;
        for (const Kelime &w : k)
            if (w.sayfa == sayfaNo)
                sayfadakiler << w.metin;
        int kutuSayisi = 0;
        for (const PrintedBox &b : beklenen.boxes) {
            // Hidden and blank boxes print nothing, so no words are expected from them.
            if (!b.visible || b.text.trimmed().isEmpty())
                continue;
            ++kutuSayisi;
            // Words are compared one by one, so each space-separated piece of a box's text is
            // looked for separately.
            const QStringList parcalar = b.text.split(u' ', Qt::SkipEmptyParts);
            for (const QString &p : parcalar)
                EXPECT_TRUE(sayfadakiler.contains(p)) << "page " << sayfaNo << ": " << p.toStdString();
        }
        // At least 20 printed boxes per page keeps a page with little printed on it from passing.
        EXPECT_GE(kutuSayisi, 20);
    }
    EXPECT_EQ(sayfaNo, n);
    EXPECT_EQ(pdfBilgisi(pdf).sayfa, n);

    const AracSonucu fontlar = calistir(QStringLiteral("pdffonts"), { pdf });
    ASSERT_EQ(fontlar.kod, 0);
    QStringList satirlar = fontlar.cikti.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(satirlar.size(), 3);
    satirlar = satirlar.mid(2); // the two heading lines
    QStringList adlar;
    for (const QString &s : std::as_const(satirlar)) {
        const QStringList alanlar = s.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(alanlar.size(), 7) << s.toStdString();
        // name type [encoding...] emb sub uni object ID: count from the end.
        const qsizetype m = alanlar.size();
        EXPECT_EQ(alanlar[m - 5], QStringLiteral("yes")) << "embedded: " << s.toStdString();
        EXPECT_EQ(alanlar[m - 3], QStringLiteral("yes")) << "unicode map: " << s.toStdString();
        // Drops the subset prefix up to '+' so names compare without it; with no '+', indexOf
        // gives -1 and the whole name is kept.
        adlar << alanlar[0].mid(alanlar[0].indexOf(u'+') + 1);
    }
    // One font per face for the whole file, not one per page.
    EXPECT_TRUE(adlar.contains(QStringLiteral("LiberationSans"))) << adlar.join(u',').toStdString();
    EXPECT_TRUE(adlar.contains(QStringLiteral("LiberationSans-Bold"))) << adlar.join(u',').toStdString();
    EXPECT_TRUE(adlar.contains(QStringLiteral("LiberationSerif"))) << adlar.join(u',').toStdString();
    // removeDuplicates returns how many entries it removed, so 0 means each face was embedded once
    // for the whole file.
    EXPECT_EQ(adlar.removeDuplicates(), 0) << adlar.join(u',').toStdString();

    // Subsets: each embedded font program is a fraction of the installed font file. (Qt does
    // not tag subset names, so pdffonts cannot tell.)
    const AracSonucu tam = calistir(QStringLiteral("fc-match"),
        { QStringLiteral("-f"), QStringLiteral("%{file}"), QStringLiteral("Liberation Sans") });
    // fc-match prints the path of the installed font file, and that file's size is the full-font
    // baseline.
    const qint64 tamBoy = QFileInfo(tam.cikti.trimmed()).size();
    ASSERT_GT(tamBoy, 50000) << tam.cikti.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 maps every byte to one character, so the binary PDF can be searched as text.
    const QString icerik = QString::fromLatin1(f.readAll());
    // In a PDF, /Length1 holds the decoded length of an embedded font program.
    static const QRegularExpression uzunluk(QStringLiteral("/Length1 (\\d+)"));
    int gomulu = 0;
    for (auto it = uzunluk.globalMatch(icerik); it.hasNext();) {
        const qint64 boy = it.next().captured(1).toLongLong();
        EXPECT_LT(boy, tamBoy / 2);
        ++gomulu;
    }
    // One /Length1 for each font that pdffonts lists ties the size check to every embedded face.
    EXPECT_EQ(gomulu, static_cast<int>(adlar.size()));
}

TEST(PdfSink, UnusableFolderGivesAnErrorAndNoFile)
{
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(QStringLiteral("dosya.txt"));
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A directory named like a PDF gives a target that exists but cannot be written as a file.
    ASSERT_TRUE(QDir(klasor.path()).mkdir(QStringLiteral("klasor.pdf")));
    // The paths are a missing parent two levels down, a path under a regular file, a path that is
    // a directory, and an empty path.
    const QString yollar[] = {
        klasor.filePath(QStringLiteral("yok/alt/belge.pdf")),
        dosya + QStringLiteral("/belge.pdf"),
        klasor.filePath(QStringLiteral("klasor.pdf")),
        QString(),
    };
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    for (const QString &yol : yollar) {
        PdfSink hedef(yol);
        QString hata;
        EXPECT_FALSE(raporuBas(rapor, dizi(2), hedef, {}, &hata)) << yol.toStdString();
        EXPECT_FALSE(hata.isEmpty()) << yol.toStdString();
        // The message must contain one of the two words checked here.
        EXPECT_TRUE(hata.contains(u(u"klasör")) || hata.contains(u(u"dosya"))) << hata.toStdString();
    }
    // Nothing was created beside the existing entries, and the directory target stays empty.
    EXPECT_EQ(klasorIcerigi(klasor.path()),
        (QStringList { QStringLiteral("dosya.txt"), QStringLiteral("klasor.pdf") }));
    EXPECT_TRUE(klasorIcerigi(klasor.filePath(QStringLiteral("klasor.pdf"))).isEmpty());
}

TEST(PdfSink, StopMidRunLeavesNothing)
{
    QTemporaryDir klasor;
    const QString pdf = klasor.filePath(QStringLiteral("durdur.pdf"));
    // An older file of the same name stays as it was.
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    PdfSink hedef(pdf);
    QString hata;
    std::vector<std::pair<int, int>> bildirimler;
    const bool ok = raporuBas(
        rapor, dizi(10), hedef,
        [&](int yapilan, int toplam) {
            bildirimler.emplace_back(yapilan, toplam);
            return yapilan < 4;
        },
        &hata);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(hata.contains(QStringLiteral("durduruldu"))) << hata.toStdString();
    // Exactly four calls show the stop takes effect at once, with no further page reported.
    ASSERT_EQ(bildirimler.size(), 4u);
    EXPECT_EQ(bildirimler.back(), std::make_pair(4, 10));
    // No partial or temporary file remains, and the older file's bytes are untouched.
    EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList { QStringLiteral("durdur.pdf") });
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("eski"));
}

TEST(PdfSink, NoRecordsNoFile)
{
    QTemporaryDir klasor;
    const QString pdf = klasor.filePath(QStringLiteral("bos.pdf"));
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    PdfSink hedef(pdf);
    QString hata;
    // Zero records is an error, not an empty document.
    EXPECT_FALSE(raporuBas(rapor, dizi(0), hedef, {}, &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_TRUE(klasorIcerigi(klasor.path()).isEmpty());

    // A sink finished without pages says so and leaves nothing either.
    PdfSink bos(pdf);
    // open alone succeeds; finish with no pages added fails, and nothing is left on disk.
    ASSERT_TRUE(bos.open(&hata));
    EXPECT_FALSE(bos.finish(&hata));
    EXPECT_TRUE(klasorIcerigi(klasor.path()).isEmpty());
}

TEST(PdfSink, ReplacesAnOlderFileOnlyAtTheEnd)
{
    QTemporaryDir klasor;
    const QString pdf = klasor.filePath(QStringLiteral("belge.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    PdfSink hedef(pdf);
    CertificatePage sayfa;
    QString hata;
    const Ogrenci_Veri_Dizisi d = dizi(2);
    // Pages are fed by hand so the target can be checked between addPage calls.
    while (rapor.sonrakiSayfa(d, &sayfa)) {
        ASSERT_TRUE(hedef.addPage(sayfa, &hata)) << hata.toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The target still reads eski after each page, so addPage does not write to the target
        // path.
        EXPECT_EQ(f.readAll(), QByteArray("eski"));
    }
    // finish is the step that replaces the older file with the two-page PDF, and no side file
    // remains afterwards.
    ASSERT_TRUE(hedef.finish(&hata)) << hata.toStdString();
    EXPECT_EQ(pdfBilgisi(pdf).sayfa, 2);
    EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList { QStringLiteral("belge.pdf") });
}

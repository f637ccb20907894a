/*
 * Tests PrinterSink through raporuBas. An unknown printer name must fail with a message that names
 * it and points to an installed printer, or says there is none. Quality strings must switch the
 * sink's mode and resolution. Printing to a file must give a PDF with the report's paper size and
 * its boxes at layout position plus page offset. A bad path or a stopped run must leave the folder
 * empty.
 */
#include "printing/printer_sink.h"

#include "render/certificate_report.h"
#include "render/report_run.h"
#include "render_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::rendertest;

TEST(PrinterSink, UnknownPrinterIsAClearError)
{
    const QString ad = QStringLiteral("Olmayan Yazıcı 42");
    // Confirms no real printer has this name, so the test cannot print by accident.
    ASSERT_FALSE(PrinterSink::yazicilar().contains(ad));
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    PrinterSink sink(ad);
    QString hata;
    // The empty fourth argument means no progress callback.
    EXPECT_FALSE(raporuBas(rapor, dizi(2), sink, {}, &hata));
    EXPECT_TRUE(hata.contains(ad)) << hata.toStdString();
    EXPECT_TRUE(hata.contains(QStringLiteral("bulunamadı"))) << hata.toStdString();
    // The message depends on the machine: with no printers it must contain the fixed sentence,
    // otherwise the name of the first installed printer.
    if (PrinterSink::yazicilar().isEmpty())
        EXPECT_TRUE(hata.contains(QStringLiteral("Bilgisayarınızda tanımlı bir YAZICI bulunamadı.")))
            << hata.toStdString();
    else
        EXPECT_TRUE(hata.contains(PrinterSink::yazicilar().first())) << hata.toStdString();
    // The failure happens before any page is counted.
    EXPECT_EQ(sink.sayfaSayisi(), 0);
}

TEST(PrinterSink, QualitySwitchesResolution)
{
    // The cases show the rules: the match ignores case, a later recognised string overrides an
    // earlier one, and an unrecognised or empty string leaves the quality as it was, starting from
    // Normal.
    struct Case {
        QStringList durumlar;
        YaziciKalitesi kalite;
        int dpi;
    } cases[] = {
        { {}, YaziciKalitesi::Normal, 300 },
        { { QStringLiteral("KOYU") }, YaziciKalitesi::Koyu, 600 },
        { { QStringLiteral("koyu") }, YaziciKalitesi::Koyu, 600 },
        { { QStringLiteral("KOYU"), QStringLiteral("Normal") }, YaziciKalitesi::Normal, 300 },
        { { QStringLiteral("KOYU"), QStringLiteral("orta") }, YaziciKalitesi::Koyu, 600 },
        { { QString() }, YaziciKalitesi::Normal, 300 },
    };
    for (const auto &c : cases) {
        PrinterSink sink;
        for (const QString &d : c.durumlar)
            sink.Yazici_Kalitesi(d);
        EXPECT_EQ(sink.kalite(), c.kalite) << c.durumlar.join(u',').toStdString();
        // The enum's underlying values are Normal = -2 and Koyu = -4.
        EXPECT_EQ(static_cast<int>(sink.kalite()), c.kalite == YaziciKalitesi::Normal ? -2 : -4);
        // Normal prints at 300 dpi and Koyu at 600.
        EXPECT_EQ(sink.cozunurluk(), c.dpi);
    }
}

TEST(PrinterSink, PrintsToFileWithTheReportsPaperAndPositions)
{
    struct Case {
        int kod, yukseklik, genislik;
        bool dikey;
        QString kalite;
        // enPt and boyPt are pdfinfo's first and second page-size figures; at 72 / 25.4 points per
        // millimetre, 297 mm is 841.89 pt, 210 mm is 595.28 pt, 180 mm is about 510.2 pt and 250
        // mm about 708.7 pt.
        double enPt, boyPt;
    } cases[] = {
        { 9, 297, 210, true, QStringLiteral("NORMAL"), 841.89, 595.28 },
        { 256, 250, 180, false, QStringLiteral("KOYU"), 510.3, 708.75 },
    };
    for (const auto &c : cases) {
        QTemporaryDir klasor;
        auto t = varsayilanTablo();
        // Writing "0" to KolVarYok in every layout row turns all fields off; only row 22 is turned
        // back on, placed 33 mm from the left and 44 mm from the top.
        for (int r = 1; r <= kLayoutRows; ++r)
            t->setCell(r, KolVarYok, QStringLiteral("0"));
        t->setCell(22, KolVarYok, QStringLiteral("1"));
        t->setCell(22, KolSoldan, QStringLiteral("33"));
        t->setCell(22, KolUstten, QStringLiteral("44"));
        // Page offsets of 2 mm left and -3 mm top are added to every box.
        CertificateReport rapor(*t, ayarlar(c.kod, c.yukseklik, c.genislik, c.dikey, 2, -3), false);
        const QString pdf = klasor.filePath(QStringLiteral("yazici.pdf"));
        PrinterSink sink;
        sink.Yazici_Kalitesi(c.kalite);
        sink.setDosyaya(pdf);
        QString hata;
        Ogrenci_Veri_Dizisi d = dizi(3);
        ASSERT_TRUE(raporuBas(rapor, d, sink, {}, &hata)) << hata.toStdString();
        const PdfBilgisi b = pdfBilgisi(pdf);
        EXPECT_EQ(b.sayfa, 3);
        EXPECT_NEAR(b.enPt, c.enPt, 0.5);
        EXPECT_NEAR(b.boyPt, c.boyPt, 0.5);
        const auto k = kelimeler(pdf);
        ASSERT_EQ(k.size(), 6u); // two words of the first name on each page
        for (const Kelime &w : k) {
            // Only the first word of the name is position-checked; for ornekKayit that is "Şükrü".
            if (w.metin != d.satirlar[1][Adi].split(u' ').first())
                continue;
            // Layout position plus page offset: 33 + 2 = 35 mm and 44 - 3 = 41 mm.
            EXPECT_NEAR(ptToMm(w.xMin), 33 + 2, 0.3);
            EXPECT_NEAR(ptToMm(w.yMin), 44 - 3, 0.3);
        }
        // Only the PDF may remain, with no temporary file beside it.
        EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList { QStringLiteral("yazici.pdf") });
    }
}

TEST(PrinterSink, FileOutputStoppedOrUnwritableLeavesNothing)
{
    QTemporaryDir klasor;
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    {
        PrinterSink sink;
        // The subfolder "yok" does not exist, so the file cannot be created and the message must
        // mention the folder.
        sink.setDosyaya(klasor.filePath(QStringLiteral("yok/yazici.pdf")));
        QString hata;
        EXPECT_FALSE(raporuBas(rapor, dizi(2), sink, {}, &hata));
        EXPECT_TRUE(hata.contains(QStringLiteral("klasör"))) << hata.toStdString();
    }
    {
        PrinterSink sink;
        sink.setDosyaya(klasor.filePath(QStringLiteral("durdu.pdf")));
        QString hata;
        EXPECT_FALSE(raporuBas(
            rapor, dizi(4), sink, [](int yapilan, int) { return yapilan < 2; }, &hata));
    }
    // Neither the failed nor the stopped run may leave a file behind, a partial PDF included.
    EXPECT_TRUE(klasorIcerigi(klasor.path()).isEmpty())
        << klasorIcerigi(klasor.path()).join(u',').toStdString();
}

/*
 * Tests XlsxSink on the sample pages. SetUpTestSuite writes every page once into one workbook in a
 * temporary folder and, only if that succeeded, converts it to CSV with LibreOffice through
 * ofisDonustur. Both tests share the results through static pointers that TearDownTestSuite frees.
 * One test inspects zip members of the workbook directly. The other compares the CSV with rows
 * rebuilt from the pages' visible boxes, and once more with literal text.
 */
#include "render/xlsx_sink.h"

#include "export_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace belgebas;
using namespace belgebas::aktarimtest;

namespace {

// Quotes a field the way the CSV is written: only when it contains a comma, a double quote or a
// newline, doubling each quote, e.g. Kuaförlük, Güzellik "Salon" becomes "Kuaförlük, Güzellik
// ""Salon""".
QString csvAlani(const QString &deger)
{
    if (!deger.contains(u',') && !deger.contains(u'"') && !deger.contains(u'\n'))
        return deger;
    QString d = deger;
    d.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + d + u'"';
}

// What the sheet must hold: the visible boxes of the first page in slot order.
QStringList beklenenSatirlar(const std::vector<CertificatePage> &sayfalar)
{
    // Columns come from the visible boxes of the first page; each page is then searched by slot
    // and is expected to contain every one of those slots.
    std::vector<const PrintedBox *> sutunlar;
    for (const PrintedBox &k : sayfalar.front().boxes) {
        if (k.visible)
            sutunlar.push_back(&k);
    }
    std::sort(sutunlar.begin(), sutunlar.end(), [](auto *a, auto *b) { return a->slot < b->slot; });
    QStringList satirlar;
    QStringList baslik;
    for (const PrintedBox *k : sutunlar)
        baslik << csvAlani(k->caption.trimmed());
    satirlar << baslik.join(u',');
    for (const CertificatePage &p : sayfalar) {
        QStringList satir;
        for (const PrintedBox *sutun : sutunlar) {
            const auto k = std::find_if(
                p.boxes.begin(), p.boxes.end(), [&](const PrintedBox &b) { return b.slot == sutun->slot; });
            satir << csvAlani(k->text);
        }
        satirlar << satir.join(u',');
    }
    return satirlar;
}

class XlsxDisaAktarma : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Heap-allocated statics built once before the suite's first test, so the workbook is
        // written and converted only once for both tests.
        klasor = new QTemporaryDir;
        sayfalar = new std::vector<CertificatePage>(ornekSayfalar());
        xlsx = new QString(klasor->path() + QStringLiteral("/Belge Basımı.xlsx"));
        csv = new QString;
        donusturmeHatasi = new QString;
        yazmaHatasi = new QString;

        XlsxSink sink(*xlsx);
        // The && chain stops at the first failure, so yazmaHatasi holds that first error and no
        // later call runs.
        yazildi = sink.open(yazmaHatasi);
        for (const CertificatePage &p : *sayfalar)
            yazildi = yazildi && sink.addPage(p, yazmaHatasi);
        yazildi = yazildi && sink.finish(yazmaHatasi);
        if (yazildi)
            *csv = ofisDonustur(*xlsx, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                klasor->path(), donusturmeHatasi);
    }
    static void TearDownTestSuite()
    {
        delete yazmaHatasi;
        delete donusturmeHatasi;
        delete csv;
        delete xlsx;
        delete sayfalar;
        delete klasor;
    }

    static inline QTemporaryDir *klasor = nullptr;
    static inline std::vector<CertificatePage> *sayfalar = nullptr;
    static inline QString *xlsx = nullptr;
    static inline QString *csv = nullptr;
    static inline QString *donusturmeHatasi = nullptr;
    static inline QString *yazmaHatasi = nullptr;
    static inline bool yazildi = false;
};

TEST_F(XlsxDisaAktarma, OneSheetOfTextCells)
{
    // Each test asserts the write first, since a failed setup leaves nothing to check.
    ASSERT_TRUE(yazildi) << yazmaHatasi->toStdString();
    EXPECT_TRUE(zipUyesi(*xlsx, "xl/workbook.xml").contains("name=\"Belgeler\""));
    const QByteArray sayfa = zipUyesi(*xlsx, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sayfa.isEmpty());
    EXPECT_TRUE(sayfa.contains("t=\"inlineStr\""));
    EXPECT_FALSE(sayfa.contains("<v>")) << "no value is stored as a number";
    // This text must not appear anywhere in the sheet.
    EXPECT_FALSE(sayfa.contains("GİZLİKALAN"));
    // No file with "belgebas" in its name, hidden ones included, may be left in the folder.
    EXPECT_EQ(QDir(klasor->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("belgebas")),
        QStringList());
}

TEST_F(XlsxDisaAktarma, LibreOfficeReadsRowsColumnsAndValuesAsPrinted)
{
    ASSERT_TRUE(yazildi) << yazmaHatasi->toStdString();
    ASSERT_FALSE(csv->isEmpty()) << donusturmeHatasi->toStdString();
    QFile f(*csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString metin = QString::fromUtf8(f.readAll());
    // CRLF becomes LF, and the empty string after the final newline is dropped before rows are
    // counted.
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList satirlar = metin.split(u'\n');
    if (!satirlar.isEmpty() && satirlar.back().isEmpty())
        satirlar.removeLast();

    const QStringList beklenen = beklenenSatirlar(*sayfalar);
    // A header row plus one row for each of the three sample pages.
    ASSERT_EQ(satirlar.size(), 4);
    for (qsizetype i = 0; i < beklenen.size(); ++i)
        EXPECT_EQ(satirlar[i], beklenen[i]) << "row " << i;
    // Spelled out once, so that the rule above cannot drift from what a user sees.
    EXPECT_EQ(satirlar[0],
        QStringLiteral("Adı Soyadı (1),Kütük No,Sanatı,Doğum Tarihi,Belge No,"
                       "Sabit Yazılabilecek Bilgi 1,Sabit Yazılabilecek Bilgi 10 (*)"));
    EXPECT_EQ(satirlar[1],
        QStringLiteral("İSMAİL IŞIK,00123,Ağaç İşleri & Mobilya <Döşeme>,05.07.2004,,"
                       "köşe yazı ğüşiöç,USTALIK BELGESİ"));
    // The comma and the doubled quotes show the quoting csvAlani reproduces.
    EXPECT_EQ(satirlar[2],
        QStringLiteral("ŞÜKRÜ ÇAĞLAR,00124,\"Kuaförlük, Güzellik \"\"Salon\"\"\",29.02.1988,,"
                       "köşe yazı ğüşiöç,USTALIK BELGESİ"));
}

} // namespace

/*
 * Checks the export entry points. disaAktarVarsayilanYol picks a default file path,
 * disaAktarFiltresi gives a file-dialog filter, and disaAktarHedefi returns a PageSink for a kind
 * name, or null with an error text. A sink takes pages through addPage and puts the file in place
 * only in finish. The parameterised suite runs the Word and Excel kinds through a folder that is
 * really a file, a missing folder, abort, destruction without finish, and replacement of an
 * existing file. After each step it lists the folder, hidden entries included, to show that
 * nothing stray is left behind.
 */
#include "render/disa_aktar.h"

#include "export_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::aktarimtest;

namespace {

// The default name is "Belge Basımı" plus the kind's extension. It goes in the documents folder
// when that folder exists, with or without a trailing slash, and in the data folder when the
// documents path is empty or missing. A kind with no export format gets no extension.
TEST(DisaAktarVarsayilanYol, DocumentsFolderElseDataFolder)
{
    QTemporaryDir belgeler;
    const QString veri = QStringLiteral("/veri/klasor");
    EXPECT_EQ(disaAktarVarsayilanYol(kDisaAktarWord, belgeler.path(), veri),
        belgeler.path() + QStringLiteral("/Belge Basımı.docx"));
    EXPECT_EQ(disaAktarVarsayilanYol(kDisaAktarExcel, belgeler.path() + u'/', veri),
        belgeler.path() + QStringLiteral("/Belge Basımı.xlsx"));
    EXPECT_EQ(disaAktarVarsayilanYol(kDisaAktarExcel, QString(), veri),
        QStringLiteral("/veri/klasor/Belge Basımı.xlsx"));
    EXPECT_EQ(disaAktarVarsayilanYol(kDisaAktarWord, belgeler.path() + QStringLiteral("/yok"), veri),
        QStringLiteral("/veri/klasor/Belge Basımı.docx"));
    EXPECT_EQ(disaAktarVarsayilanYol(QStringLiteral("NORMAL"), QString(), veri),
        QStringLiteral("/veri/klasor/Belge Basımı"));

    EXPECT_EQ(disaAktarFiltresi(kDisaAktarWord), QStringLiteral("Word (*.docx)|*.docx"));
    EXPECT_EQ(disaAktarFiltresi(kDisaAktarExcel), QStringLiteral("Excel (*.xlsx)|*.xlsx"));
    QString hata;
    // A kind name that matches no export kind, such as "&Pdf", gives no sink and fills in the
    // error text.
    EXPECT_EQ(disaAktarHedefi(QStringLiteral("&Pdf"), QStringLiteral("/tmp/x"), &hata), nullptr);
    EXPECT_FALSE(hata.isEmpty());
}

TEST(DisaAktarPdf, TheThirdKindWritesAPdfUnderATemporaryName)
{
    QTemporaryDir klasor;
    EXPECT_EQ(disaAktarVarsayilanYol(kDisaAktarPdf, klasor.path(), QStringLiteral("/veri")),
        klasor.path() + QStringLiteral("/Belge Basımı.pdf"));
    EXPECT_EQ(disaAktarFiltresi(kDisaAktarPdf), QStringLiteral("PDF (*.pdf)|*.pdf"));

    const QString yol = klasor.path() + QStringLiteral("/Belge Basımı.pdf");
    QString hata;
    auto h = disaAktarHedefi(kDisaAktarPdf, yol, &hata);
    ASSERT_NE(h, nullptr) << hata.toStdString();
    const std::vector<CertificatePage> sayfalar = ornekSayfalar();
    for (const CertificatePage &p : sayfalar)
        ASSERT_TRUE(h->addPage(p, &hata)) << hata.toStdString();
    // The target path is still absent after every page has been added; it appears only after
    // finish succeeds.
    EXPECT_FALSE(QFile::exists(yol)) << "only finish puts it in place";
    ASSERT_TRUE(h->finish(&hata)) << hata.toStdString();
    EXPECT_TRUE(dosyaIcerigi(yol).startsWith("%PDF"));

    auto yarim = disaAktarHedefi(kDisaAktarPdf, klasor.path() + QStringLiteral("/yarim.pdf"), &hata);
    ASSERT_TRUE(yarim->addPage(sayfalar[0], &hata)) << hata.toStdString();
    // Aborting a sink that already holds a page leaves only the earlier finished file in the
    // folder, with no hidden temporary file.
    yarim->abort();
    EXPECT_EQ(QDir(klasor.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("Belge Basımı.pdf") });
}

class DisaAktarHatalari : public ::testing::TestWithParam<const char *> {
protected:
    QString tur() const { return QString::fromLatin1(GetParam()); }
    QString uzanti() const
    {
        return tur() == kDisaAktarWord ? QStringLiteral(".docx") : QStringLiteral(".xlsx");
    }
    std::unique_ptr<PageSink> hedef(const QString &yol)
    {
        QString hata;
        auto h = disaAktarHedefi(tur(), yol, &hata);
        EXPECT_NE(h, nullptr) << hata.toStdString();
        return h;
    }
    QStringList icerik() const
    {
        return QDir(klasor.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir klasor;
    std::vector<CertificatePage> sayfalar = ornekSayfalar();
};

// When the parent of the target is a regular file, the first addPage fails with an error
// mentioning "klasör", and finish then fails too. A missing folder gives an error containing
// "bulunamadı". Neither case creates anything beside duz.txt.
TEST_P(DisaAktarHatalari, FolderThatIsAFileIsRefusedAtOnce)
{
    ASSERT_TRUE(QFile(klasor.path() + QStringLiteral("/duz.txt")).open(QIODevice::WriteOnly));
    const QString yol = klasor.path() + QStringLiteral("/duz.txt/Belge") + uzanti();
    auto h = hedef(yol);
    QString hata;
    EXPECT_FALSE(h->addPage(sayfalar[0], &hata));
    EXPECT_TRUE(hata.contains(QStringLiteral("klasör"))) << hata.toStdString();
    EXPECT_FALSE(h->finish(&hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(icerik(), QStringList { QStringLiteral("duz.txt") });

    hata.clear();
    auto yok = hedef(klasor.path() + QStringLiteral("/yok/Belge") + uzanti());
    EXPECT_FALSE(yok->addPage(sayfalar[0], &hata));
    EXPECT_TRUE(hata.contains(QStringLiteral("bulunamadı"))) << hata.toStdString();
    EXPECT_EQ(icerik(), QStringList { QStringLiteral("duz.txt") });
}

// Three cases are checked. First, abort after two pages removes the file being built, which for
// Word already exists beside the target, and a later finish fails. Second, destroying a sink after
// addPage without finish leaves nothing. Third, finish with no pages fails with "sayfa yok".
TEST_P(DisaAktarHatalari, AbortAndDestructionLeaveNothing)
{
    const QString yol = klasor.path() + QStringLiteral("/Belge") + uzanti();
    QString hata;
    {
        auto h = hedef(yol);
        ASSERT_TRUE(h->addPage(sayfalar[0], &hata)) << hata.toStdString();
        ASSERT_TRUE(h->addPage(sayfalar[1], &hata)) << hata.toStdString();
        if (tur() == kDisaAktarWord) {
            EXPECT_FALSE(icerik().isEmpty()) << "the document text is under way beside the target";
        }
        h->abort();
        EXPECT_EQ(icerik(), QStringList());
        EXPECT_FALSE(h->finish(&hata)) << "nothing left to finish";
    }
    {
        auto h = hedef(yol);
        ASSERT_TRUE(h->addPage(sayfalar[0], &hata)) << hata.toStdString();
    }
    EXPECT_EQ(icerik(), QStringList());
    {
        auto h = hedef(yol);
        hata.clear();
        EXPECT_FALSE(h->finish(&hata));
        EXPECT_TRUE(hata.contains(QStringLiteral("sayfa yok"))) << hata.toStdString();
    }
    EXPECT_EQ(icerik(), QStringList());
}

TEST_P(DisaAktarHatalari, FinishReplacesAnOldFileAndFailsCleanlyWhenTheFolderGoes)
{
    const QString yol = klasor.path() + QStringLiteral("/Belge Basımı") + uzanti();
    ASSERT_TRUE(dosyaOlustur(yol, "eski"));
    QString hata;
    {
        auto h = hedef(yol);
        ASSERT_TRUE(h->addPage(sayfalar[0], &hata)) << hata.toStdString();
        // The old "eski" file is untouched while pages are added; finish replaces it with a zip
        // package, which starts with "PK", and leaves only that one file.
        EXPECT_EQ(dosyaIcerigi(yol), QByteArray("eski")) << "the old file stays until finish";
        ASSERT_TRUE(h->finish(&hata)) << hata.toStdString();
    }
    EXPECT_TRUE(dosyaIcerigi(yol).startsWith("PK"));
    EXPECT_EQ(icerik(), QStringList { QFileInfo(yol).fileName() });

    const QString alt = klasor.path() + QStringLiteral("/alt");
    ASSERT_TRUE(QDir().mkpath(alt));
    auto h = hedef(alt + QStringLiteral("/Belge") + uzanti());
    ASSERT_TRUE(h->addPage(sayfalar[0], &hata)) << hata.toStdString();
    // The target folder is removed between addPage and finish. finish must then fail with an error
    // and must not recreate the folder.
    ASSERT_TRUE(QDir(alt).removeRecursively());
    hata.clear();
    EXPECT_FALSE(h->finish(&hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(alt));
}

// Instances are named Word and Excel by index, since the raw parameter strings contain '&'.
INSTANTIATE_TEST_SUITE_P(Turler, DisaAktarHatalari, ::testing::Values("&Word", "&Excel"),
    [](const auto &info) { return info.index == 0 ? "Word" : "Excel"; });

} // namespace

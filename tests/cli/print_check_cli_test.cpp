#include "support/cli_runner.h"

#include "store/layout_io.h"
#include "store/sqlite_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using belgebas::test::cliCalistir;
using belgebas::test::programCalistir;
using namespace belgebas;

namespace {

// A demo school of its own per case, with the default layout of form 1.
class PrintCheckCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const auto demo = cliCalistir({ QStringLiteral("--data-dir"), veri(), QStringLiteral("demo") });
        ASSERT_EQ(demo.kod, 0) << demo.err.toStdString();
        const auto v = cliCalistir({ QStringLiteral("--data-dir"), veri(), QStringLiteral("layout"),
            QStringLiteral("defaults"), QStringLiteral("--form"), QStringLiteral("1") });
        ASSERT_EQ(v.kod, 0) << v.err.toStdString();
    }
    QString veri() const { return dir.filePath(QStringLiteral("okul")); }
    QString cikti(const QString &ad) const { return dir.filePath(ad); }

    // Changes the stored layout of form 1 as the editor would save it.
    void yerlesimDegistir(const std::function<void(LayoutTable &)> &degistir)
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(veri() + QStringLiteral("/DIPLOMA2.sqlite")));
        BaskiYuklemesi y = Form_Parametrelerini_Yukle(db, 1);
        ASSERT_TRUE(y.tamam) << y.hata.toStdString();
        degistir(*y.tablo);
        ASSERT_TRUE(Parametreleri_Kaydet(db, 1, *y.tablo, y.sayfa));
    }

    test::CliSonucu bas(const QStringList &args)
    {
        return cliCalistir(
            QStringList { QStringLiteral("--data-dir"), veri(), QStringLiteral("print") } + args);
    }

    QTemporaryDir dir;
};

int uyariSayisi(const QString &err)
{
    return static_cast<int>(err.count(QStringLiteral("Uyarı: ")));
}

} // namespace

TEST_F(PrintCheckCli, CleanRunChecksWithoutOutputAndExitsZero)
{
    const QString pdf = cikti(QStringLiteral("temiz.pdf"));
    for (const QStringList &args : { QStringList { QStringLiteral("--student"), QStringLiteral("8") },
             QStringList { QStringLiteral("--all") } }) {
        const auto s = bas(args + QStringList { QStringLiteral("--check"), QStringLiteral("--pdf"), pdf });
        EXPECT_EQ(s.kod, 0) << s.err.toStdString();
        EXPECT_EQ(uyariSayisi(s.err), 0) << s.err.toStdString();
        EXPECT_TRUE(s.out.contains(QStringLiteral("denetlendi, 0 uyarı"))) << s.out.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(PrintCheckCli, FindingsGoToStderrAndCheckExitsThree)
{
    // The name in a 5000-point font: today this printed nothing in that box and said nothing.
    yerlesimDegistir([](LayoutTable &t) { t.setCell(1, KolFontBoyu, QStringLiteral("5000")); });
    const QString pdf = cikti(QStringLiteral("bulgulu.pdf"));
    const auto denetim
        = bas({ QStringLiteral("--all"), QStringLiteral("--check"), QStringLiteral("--pdf"), pdf });
    EXPECT_EQ(denetim.kod, 3) << denetim.err.toStdString();
    EXPECT_EQ(uyariSayisi(denetim.err), 1) << denetim.err.toStdString();
    EXPECT_TRUE(
        denetim.err.contains(QStringLiteral("Uyarı: Tüm sayfalar: \"Adı Soyadı (1)\" alanının yazı boyu")))
        << denetim.err.toStdString();
    EXPECT_TRUE(denetim.out.contains(QStringLiteral("1 uyarı"))) << denetim.out.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));

    // A normal print says the same and still prints.
    const auto baski = bas({ QStringLiteral("--all"), QStringLiteral("--pdf"), pdf });
    EXPECT_EQ(baski.kod, 0) << baski.err.toStdString();
    EXPECT_EQ(uyariSayisi(baski.err), 1) << baski.err.toStdString();
    EXPECT_TRUE(baski.err.contains(QStringLiteral("\"Adı Soyadı (1)\""))) << baski.err.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    const auto bilgi = programCalistir(QStringLiteral("pdfinfo"), { pdf });
    EXPECT_TRUE(bilgi.out.contains(QStringLiteral("Pages:"))) << bilgi.out.toStdString();
}

// Without the constants database the certificates lose the centre's name; the check says so,
// once for the run, on the page it starts.
TEST_F(PrintCheckCli, MissingConstantsDatabaseIsAnEmptyCentreName)
{
    ASSERT_TRUE(QFile::rename(
        veri() + QStringLiteral("/demo/Sabit.mdb"), veri() + QStringLiteral("/demo/Sabit.yok")));
    const QString pdf = cikti(QStringLiteral("merkezsiz.pdf"));
    const auto s = bas({ QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--pdf"), pdf });
    EXPECT_EQ(s.kod, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(QStringLiteral("Uyarı: Sayfa 1: \"Belgeyi Veren Merkez\" alanı boş.")))
        << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));

    const auto d = bas({ QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--check") });
    EXPECT_EQ(d.kod, 3) << d.err.toStdString();
    EXPECT_TRUE(d.err.contains(QStringLiteral("\"Belgeyi Veren Merkez\" alanı boş."))) << d.err.toStdString();
}

TEST_F(PrintCheckCli, CheckNeedsNoOutputButRefusesTwo)
{
    const auto s = bas({ QStringLiteral("--student"), QStringLiteral("8"), QStringLiteral("--check"),
        QStringLiteral("--pdf"), cikti(QStringLiteral("a.pdf")), QStringLiteral("--xlsx"),
        cikti(QStringLiteral("a.xlsx")) });
    EXPECT_EQ(s.kod, 2) << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(cikti(QStringLiteral("a.pdf"))));
}

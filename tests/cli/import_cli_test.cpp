/*
 * Checks that init carries an old Access layout database, DIPLOMA2.MDB, into the new SQLite one,
 * and does so only once. The fixture writes a Jet 4 file whose tables lack the newer columns, plus
 * a sat.ini naming form 2. layout show --json must then show the old values together with the new
 * columns filled in. A second init must only report an update.
 */
#include "support/cli_runner.h"

#include "fixtures/jet4_writer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using belgebas::test::cliCalistir;
using namespace belgebas::fixtures;

namespace {

// Builds a column description; boy is the text length and stays 0 for non-text types.
JetColumn kolon(const char *ad, JetType tur, int boy = 0)
{
    return JetColumn { QString::fromLatin1(ad), tur, boy };
}

// An installation of an older release: no paper size, colour or box size columns yet.
JetDatabase eskiKurulum()
{
    // Form types table: all 20 rows are added below, and only form 2 is selected and given a real
    // description.
    JetTable turler { QStringLiteral("Form_Turleri"),
        { kolon("Form_Turu_Sira_No", JetType::Byte), kolon("Form_Turu_Secili", JetType::Text, 1),
            kolon("Form_Turu_Aciklama", JetType::Text, 15), kolon("Form_Turu_Sabit_Dosya", JetType::Text, 255),
            kolon("Form_Turu_Ogrenci_Dosya", JetType::Text, 255), kolon("Form_Turu_D_W", JetType::Text, 1) },
        {} };
    // Page settings, the same for all 20 forms: 250 by 180, with offsets 3 and -4.
    JetTable sayfalar { QStringLiteral("Form_Bilgileri"),
        { kolon("Form_Sira_No", JetType::Byte), kolon("Form_Yukseklik", JetType::Integer),
            kolon("Form_Genislik", JetType::Integer), kolon("Form_Yazim_Yonu", JetType::Text, 1),
            kolon("Form_Ustten", JetType::Integer), kolon("Form_Soldan", JetType::Integer) },
        {} };
    JetTable satirlar { QStringLiteral("Diploma_Bilgileri"),
        { kolon("Diploma_Form_Sira_No", JetType::Byte), kolon("Diploma_Sira_No", JetType::Integer),
            kolon("Diploma_Var_Yok", JetType::Text, 1), kolon("Diploma_Soldan_Bosluk", JetType::Integer),
            kolon("Diploma_Ustten_Bosluk", JetType::Integer), kolon("Diploma_Font_Adi", JetType::Text, 60),
            kolon("Diploma_Font_Boyu", JetType::Integer), kolon("Diploma_Koyu_Yazi", JetType::Text, 1),
            kolon("Diploma_Italik_Yazi", JetType::Text, 1), kolon("Diploma_Sabit_Deger", JetType::Text, 60) },
        {} };
    for (int i = 1; i <= 20; ++i) {
        turler.rows.push_back({ i, i == 2 ? QStringLiteral("1") : QStringLiteral("0"),
            i == 2 ? QStringLiteral("Kalfalık Ön") : QStringLiteral("Form %1").arg(i), QString(), QString(),
            QStringLiteral("L") });
        sayfalar.rows.push_back({ i, 250, 180, QStringLiteral("0"), 3, -4 });
    }
    // 49 row slots, for form 2 only. Each slot's offsets come from its number, so slot 7 gets left
    // offset 107 and top offset 27. Only slot 40 carries a fixed text.
    for (int slot = 1; slot <= 49; ++slot)
        satirlar.rows.push_back({ 2, slot, QStringLiteral("1"), 100 + slot, 20 + slot, QStringLiteral("Times New Roman Tur"), 12,
            QStringLiteral("0"), QStringLiteral("1"), slot == 40 ? QStringLiteral("Şube Müdürlüğü") : QString() });
    JetDatabase db;
    db.tables = { turler, sayfalar, satirlar };
    return db;
}

} // namespace

TEST(ImportCli, AnOldInstallationIsCarriedOverOnce)
{
    QTemporaryDir dir;
    QString hata;
    ASSERT_TRUE(writeJet4(dir.filePath(QStringLiteral("DIPLOMA2.MDB")), eskiKurulum(), &hata)) << hata.toStdString();
    // An old-style sat.ini, padded and ending in CRLF, selecting form 2.
    QFile sat(dir.filePath(QStringLiteral("sat.ini")));
    ASSERT_TRUE(sat.open(QIODevice::WriteOnly));
    sat.write(" 2 \r\n");
    sat.close();
    const QStringList veri { QStringLiteral("--data-dir"), dir.path() };

    auto s = cliCalistir(veri + QStringList { QStringLiteral("init") });
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("aktarıldı"))) << s.out.toStdString();

    s = cliCalistir(veri + QStringList { QStringLiteral("layout"), QStringLiteral("show"), QStringLiteral("--json") });
    ASSERT_EQ(s.kod, 0) << s.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(s.out.toUtf8()).object();
    // The old sat.ini names the form type; the upgrade filled the new columns.
    EXPECT_EQ(o[u"form"].toInt(), 2);
    EXPECT_EQ(o[u"description"].toString(), QStringLiteral("Kalfalık Ön"));
    const QJsonObject sayfa = o[u"page"].toObject();
    EXPECT_EQ(sayfa[u"Form_Yukseklik"].toInt(), 250);
    EXPECT_EQ(sayfa[u"Form_Ustten"].toInt(), 3);
    EXPECT_EQ(sayfa[u"Form_Soldan"].toInt(), -4);
    EXPECT_EQ(sayfa[u"Form_Yazim_Yonu"].toString(), QStringLiteral("0"));
    // Form_SayfaBoyu is not in the old table; the upgrade is expected to give it 9.
    EXPECT_EQ(sayfa[u"Form_SayfaBoyu"].toInt(), 9);
    const QJsonArray satirlar = o[u"rows"].toArray();
    ASSERT_EQ(satirlar.size(), 49);
    // Index 6 is slot 7, so its left offset is 100 + 7. Width and colour are not in the old table
    // and are expected as 75 and 0.
    EXPECT_EQ(satirlar[6][u"Diploma_Soldan_Bosluk"].toString(), QStringLiteral("107"));
    EXPECT_EQ(satirlar[6][u"Diploma_Font_Adi"].toString(), QStringLiteral("Times New Roman Tur"));
    EXPECT_EQ(satirlar[6][u"Diploma_Genislik"].toString(), QStringLiteral("75"));
    EXPECT_EQ(satirlar[6][u"Diploma_Renk"].toString(), QStringLiteral("0"));
    // Index 39 is slot 40, the only slot with a fixed text.
    EXPECT_EQ(satirlar[39][u"Diploma_Sabit_Deger"].toString(), QStringLiteral("Şube Müdürlüğü"));

    // Once the new file exists the old one is left alone.
    s = cliCalistir(veri + QStringList { QStringLiteral("init") });
    // The second init only updates, with no second import.
    ASSERT_EQ(s.kod, 0);
    EXPECT_TRUE(s.out.contains(QStringLiteral("güncellendi")));
}

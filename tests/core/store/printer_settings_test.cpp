/*
 * Checks per-printer print corrections kept in the layout database under a printer name: a shift
 * on each axis, a scale in each direction and a rotation. Values are written with yaziciAyariYaz
 * and read one at a time or all together from an open database. kayitliDuzeltme reads them by data
 * folder instead. The cases cover rounding on store, removal of the row when a correction does
 * nothing, and refusal of out-of-range values that leaves the stored one untouched. A file created
 * without the table is shown to gain it through Veritabani_Guncelle.
 */
#include "store/extra_tables.h"
#include "store/layout_database.h"
#include "store/printer_settings.h"

#include "store_test_util.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

QString s(const char *m)
{
    return QString::fromUtf8(m);
}

// Builds a correction from its five values in field order: dx, dy, sx, sy, donme.
YaziciDuzeltmesi duzeltme(double dx, double dy, double sx, double sy, double donme)
{
    YaziciDuzeltmesi d;
    d.dx = dx;
    d.dy = dy;
    d.sx = sx;
    d.sy = sy;
    d.donme = donme;
    return d;
}

} // namespace

TEST(YaziciAyarlari, StoreReadBackReplaceAndRemove)
{
    QTemporaryDir klasor;
    const QString yol = layoutDatabasePath(klasor.path());
    // Veritabani_Olustur creates the file with the corrections table already present, as the next
    // test confirms.
    ASSERT_TRUE(Veritabani_Olustur(yol));
    SqliteDatabase db;
    ASSERT_TRUE(db.open(yol));
    QString hata;

    // A name such as a user may type, stored as it stands.
    const QString garip = s("HP LaserJet'; DROP TABLE YaziciAyarlari; --");
    // The name holds a quote, semicolons and a comment marker; the reads below prove it comes back
    // unchanged and that the table still exists.
    ASSERT_TRUE(yaziciAyariYaz(db, garip, duzeltme(1.54, -2.0, 99.004, 100.5, 0.456), &hata))
        << hata.toStdString();
    ASSERT_TRUE(yaziciAyariYaz(db, s("Oda 2"), duzeltme(0, 0, 101, 101, 0), &hata)) << hata.toStdString();

    const auto okunan = yaziciAyariOku(db, garip, &hata);
    ASSERT_TRUE(okunan.has_value()) << hata.toStdString();
    // Stored as shown: 0.1 mm, 0.01 %, 0.01 degree.
    EXPECT_EQ(*okunan, duzeltme(1.5, -2.0, 99.0, 100.5, 0.46));
    // An unknown printer gives no value and leaves the error text empty, so absence does not count
    // as an error.
    EXPECT_FALSE(yaziciAyariOku(db, s("Başka"), &hata).has_value());
    EXPECT_TRUE(hata.isEmpty()) << hata.toStdString();

    std::vector<YaziciAyari> hepsi = yaziciAyarlariOku(db, &hata);
    ASSERT_EQ(hepsi.size(), 2u);
    EXPECT_EQ(hepsi[0].yazici, garip);
    EXPECT_EQ(hepsi[1].yazici, s("Oda 2"));
    // Each stored row also carries a change stamp, which is filled on write.
    EXPECT_FALSE(hepsi[1].degistirilme.isEmpty());

    // A new value replaces the row; a correction that does nothing removes it.
    ASSERT_TRUE(yaziciAyariYaz(db, s("Oda 2"), duzeltme(0.3, 0, 100, 100, 0), &hata));
    EXPECT_EQ(yaziciAyariOku(db, s("Oda 2"), &hata), duzeltme(0.3, 0, 100, 100, 0));
    // 0.01 mm rounds to 0.0 and 100.001 % to 100.00, so the stored form would be 0, 0, 100, 100,
    // 0; the row is deleted instead and the count drops to one.
    ASSERT_TRUE(yaziciAyariYaz(db, s("Oda 2"), duzeltme(0.01, 0, 100.001, 100, 0), &hata));
    EXPECT_FALSE(yaziciAyariOku(db, s("Oda 2"), &hata).has_value());
    EXPECT_EQ(yaziciAyarlariOku(db, &hata).size(), 1u);

    // Refused values leave the stored one alone.
    struct Case {
        const char *ad;
        YaziciDuzeltmesi d;
        QString yazici;
    } const cases[] = {
        { "offset", duzeltme(60, 0, 100, 100, 0), garip },
        { "scale", duzeltme(0, 0, 100, 50, 0), garip },
        { "rotation", duzeltme(0, 0, 100, 100, 10), garip },
        { "not a number", duzeltme(std::nan(""), 0, 100, 100, 0), garip },
        { "no name", duzeltme(1, 0, 100, 100, 0), s(" ") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        // The error text is cleared so that each case must produce its own message.
        hata.clear();
        EXPECT_FALSE(yaziciAyariYaz(db, c.yazici, c.d, &hata));
        EXPECT_FALSE(hata.isEmpty());
    }
    // After all five refusals the first printer still reads back its earlier rounded values.
    EXPECT_EQ(yaziciAyariOku(db, garip, &hata), duzeltme(1.5, -2.0, 99.0, 100.5, 0.46));
}

TEST(YaziciAyarlari, OldFileGainsTheTableAndStillWorks)
{
    QTemporaryDir klasor;
    const QString yol = layoutDatabasePath(klasor.path());
    ASSERT_TRUE(Veritabani_Olustur(yol));
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(yol));
        EXPECT_FALSE(sutunlar(db, s("YaziciAyarlari")).isEmpty()); // new files have it
        sql(db, s("DROP TABLE YaziciAyarlari")); // as a file made before it
    }
    QString hata;
    // Before the upgrade: no correction, no complaint; reading a file changes nothing.
    const QByteArray once = dosyaIcerigi(yol);
    EXPECT_FALSE(kayitliDuzeltme(klasor.path(), s("Xerox"), &hata).has_value());
    EXPECT_TRUE(hata.isEmpty()) << hata.toStdString();
    EXPECT_EQ(dosyaIcerigi(yol), once);
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(yol));
        // Listing on the file without the table also yields an empty list and no error.
        EXPECT_TRUE(yaziciAyarlariOku(db, &hata).empty());
        EXPECT_TRUE(hata.isEmpty());
    }

    ASSERT_TRUE(Veritabani_Guncelle(yol, &hata)) << hata.toStdString();
    SqliteDatabase db;
    ASSERT_TRUE(db.open(yol));
    // The upgrade creates the columns in this order, with the change stamp last.
    EXPECT_EQ(sutunlar(db, s("YaziciAyarlari")).join(u','),
        s("Yazici,KaydirmaX,KaydirmaY,OlcekX,OlcekY,Donme,Degistirilme"));
    ASSERT_TRUE(yaziciAyariYaz(db, s("Xerox"), duzeltme(-0.7, 0.2, 100, 99.5, -0.2), &hata));
    // The connection is closed before kayitliDuzeltme, which is given the data folder rather than
    // this open database.
    db.close();
    EXPECT_EQ(kayitliDuzeltme(klasor.path(), s("Xerox"), &hata), duzeltme(-0.7, 0.2, 100, 99.5, -0.2));

    // A row edited by hand into nonsense is not applied, and says so.
    ASSERT_TRUE(db.open(yol));
    // Scale 5 lies far outside what yaziciAyariYaz accepts, since 50 was already refused above, so
    // the row fails the check when it is read.
    sql(db, s("UPDATE YaziciAyarlari SET OlcekX = 5"));
    db.close();
    hata.clear();
    EXPECT_FALSE(kayitliDuzeltme(klasor.path(), s("Xerox"), &hata).has_value());
    // The message names the printer whose stored row was not applied.
    EXPECT_TRUE(hata.contains(s("Xerox"))) << hata.toStdString();
}

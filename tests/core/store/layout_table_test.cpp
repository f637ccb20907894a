/*
 * Checks the layout grid model: 49 field rows by 13 text columns, captions that double as
 * horizontal headers, and the defaults a fresh table holds. The same data is reached two ways. The
 * one-based cell, renk and slot accessors treat row 0 as the caption row. The zero-based Qt model
 * API treats model row 0 as field row 1. Edits made through either way must show through the
 * other. Page size parsing in the page settings struct is checked alongside.
 */
#include "store/layout_table.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace belgebas;

TEST(LayoutTable, InitialContent)
{
    LayoutTable t;
    EXPECT_EQ(t.rowCount(), 49);
    EXPECT_EQ(t.columnCount(), 13);
    const char16_t *basliklar[] = { u"Var Yok", u"Alan Adı", u"Soldan Boşluk (mm)", u"Üstten Boşluk (mm)",
        u"Alan Genişliği (mm)", u"Alan Yüksekliği (mm)", u"Font Adı", u"Font Boyu", u"Koyu Yazı",
        u"İtalik Yazı", u"R e n k", u"Varsa Sabit Değeri", u"SıraNo" };
    for (int kolon = 1; kolon <= 13; ++kolon) {
        // Cell row 0 holds the captions, so column k's caption must equal horizontal header
        // section k - 1.
        EXPECT_EQ(t.cell(0, kolon), QString::fromUtf16(basliklar[kolon - 1]));
        EXPECT_EQ(
            t.headerData(kolon - 1, Qt::Horizontal).toString(), QString::fromUtf16(basliklar[kolon - 1]));
    }
    for (int satir = 1; satir <= 49; ++satir) {
        // Columns 2, 11, 12 and 13 are left out because they hold the caption, the colour, the
        // constant and the slot, which are not empty by default.
        for (int kolon : { 1, 3, 4, 5, 6, 7, 8, 9, 10 })
            EXPECT_EQ(t.cell(satir, kolon), QString()) << satir << "," << kolon;
        // The colour packs red in the low byte, then green, then blue: 192 + 256*192 + 65536*192 =
        // 12632256, the grey that BackgroundRole shows below.
        EXPECT_EQ(t.renk(satir), 192 + 256 * 192 + 65536 * 192);
        EXPECT_EQ(t.cell(satir, KolSabitDeger), satir == 26 ? QStringLiteral("Erkek;Kız") : QString());
    }
}

TEST(LayoutTable, ModelRoles)
{
    LayoutTable t;
    // Model column is the Kol constant minus one and model row 0 is field row 1, so these three
    // indexes all address field row 1.
    const QModelIndex varYok = t.index(0, KolVarYok - 1);
    const QModelIndex renk = t.index(0, KolRenk - 1);
    const QModelIndex soldan = t.index(0, KolSoldan - 1);

    EXPECT_EQ(t.data(varYok, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The tick is kept as text: Checked writes "1" and Unchecked writes "0".
    EXPECT_TRUE(t.setData(varYok, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(t.cell(1, KolVarYok), QStringLiteral("1"));
    EXPECT_TRUE(t.setData(varYok, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(t.cell(1, KolVarYok), QStringLiteral("0"));
    // Any stored text but "1" shows unticked.
    t.setCell(1, KolVarYok, QStringLiteral("2"));
    EXPECT_EQ(t.data(varYok, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(t.flags(varYok) & Qt::ItemIsUserCheckable);

    EXPECT_EQ(t.data(renk, Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
    // A QColor written to the colour cell is packed the same way: 10 + 256*20 + 65536*30 =
    // 1971210.
    EXPECT_TRUE(t.setData(renk, QColor(10, 20, 30)));
    EXPECT_EQ(t.renk(1), 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(t.data(renk, Qt::DecorationRole).value<QColor>(), QColor(10, 20, 30));
    // setRenk takes a packed value; 255 sets only the red byte, and field row 2 is model row 1.
    t.setRenk(2, 255);
    EXPECT_EQ(t.data(t.index(1, KolRenk - 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));

    int degisti = 0;
    // Counts dataChanged emissions so that an accepted edit is seen to notify once.
    QObject::connect(&t, &QAbstractItemModel::dataChanged, [&] { ++degisti; });
    EXPECT_TRUE(t.setData(soldan, QStringLiteral("120")));
    EXPECT_EQ(t.data(soldan, Qt::DisplayRole).toString(), QStringLiteral("120"));
    EXPECT_EQ(degisti, 1);
    // Number cells take whole numbers 0 to 9999 only.
    for (const char *kotu : { "-1", "10000", "12,5", "abc" })
        EXPECT_FALSE(t.setData(soldan, QString::fromLatin1(kotu))) << kotu;
    // Every refused value left the earlier 120 in place.
    EXPECT_EQ(t.cell(1, KolSoldan), QStringLiteral("120"));
    // The constant column accepts at most 60 characters.
    EXPECT_FALSE(t.setData(t.index(0, KolSabitDeger - 1), QString(61, u'x')));
    EXPECT_TRUE(t.setData(t.index(0, KolSabitDeger - 1), QString(60, u'x')));

    // Caption and slot are read only.
    for (int kolon : { KolAlanAdi, KolSiraNo }) {
        const QModelIndex i = t.index(0, kolon - 1);
        EXPECT_FALSE(t.flags(i) & Qt::ItemIsEditable);
        EXPECT_FALSE(t.setData(i, QStringLiteral("x")));
    }
    // setData refused the write, so field row 1 keeps slot 1.
    EXPECT_EQ(t.cell(1, KolSiraNo), QStringLiteral("1"));
}

TEST(LayoutTable, SlotAndPageNumbers)
{
    LayoutTable t;
    t.setCell(3, KolSiraNo, QStringLiteral("2.5"));
    t.setCell(4, KolSiraNo, QStringLiteral("3.5"));
    t.setCell(5, KolSiraNo, QString());
    // Slot text is rounded with halves going to the even neighbour: 2.5 gives 2 but 3.5 gives 4,
    // and empty text gives 0.
    EXPECT_EQ(t.slot(3), 2);
    EXPECT_EQ(t.slot(4), 4);
    EXPECT_EQ(t.slot(5), 0);

    const struct {
        const char *metin;
        int mm;
    } durumlar[] = { { "297", 297 }, { "297,5", 297 }, { "296.5", 296 }, { "", 0 }, { "99999", 32767 } };
    for (const auto &d : durumlar) {
        SayfaAyarlari s;
        s.yukseklik = QString::fromLatin1(d.metin);
        s.genislik = QString::fromLatin1(d.metin);
        // Sizes become whole millimetres: "297,5" and "296.5" both land on the whole number below,
        // empty text gives 0, and 99999 is capped at 32767.
        EXPECT_EQ(s.yukseklikMm(), d.mm) << d.metin;
        EXPECT_EQ(s.genislikMm(), d.mm) << d.metin;
    }
}

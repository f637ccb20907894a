/*
 * Checks how CertificateReport turns a LayoutTable and an array of student records into
 * CertificatePage boxes, one page per record. The helpers build a table with every row enabled, a
 * record with every field filled, and a one-record array. tekSayfa runs a fresh report for one
 * page, and kutu looks up a box by its slot. The tests cover the text each slot receives, the
 * splitting of dates and of province and district, and the gender word. They also cover strike-out
 * rows 24 and 25 carrying over between records, disabled rows, slot numbers outside the table, and
 * how the record count and the array size limit the pages.
 */
#include "render/certificate_report.h"

#include "render_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::rendertest;

namespace {

// Wraps QString::fromUtf16 so that Turkish letters can be written as char16_t literals without
// depending on the source file's narrow encoding.
QString u(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Every row enabled, fixed texts on the rows that use them (with blanks that must survive).
std::unique_ptr<LayoutTable> tamTablo()
{
    // Every row is switched on by writing "1" into KolVarYok. DisabledRowsNeverShow shows that
    // "0", an empty cell and "True" all count as off.
    auto t = varsayilanTablo();
    for (int r = 1; r <= kLayoutRows; ++r)
        t->setCell(r, KolVarYok, QStringLiteral("1"));
    // r - 39 numbers rows 40..48 as 1..9, so slot 44 must read " Sabit 5 ", with its blanks.
    for (int r = 40; r <= 48; ++r)
        t->setCell(r, KolSabitDeger, QStringLiteral(" Sabit %1 ").arg(r - 39));
    // Rows 24 and 25 get different texts so that the strike-out tests can tell which of the pair
    // was kept and which was cleared.
    t->setCell(24, KolSabitDeger, QStringLiteral("-- 24 --"));
    t->setCell(25, KolSabitDeger, QStringLiteral("-- 25 --"));
    return t;
}

// Several fields carry leading or trailing blanks. The slot table then shows which slots print
// them unchanged (14, 29, 34, 35, 38, 39) and which trim them (36, 37, 49).
Ogrenci_Verisi kayit()
{
    Ogrenci_Verisi r;
    r[Adi] = u(u"Şükrü");
    r[Soyadi] = u(u"ÇAĞLAR");
    r[Belge_No] = QStringLiteral("B-17");
    r[Belge_Tarihi] = QStringLiteral("15.06.2004");
    r[Baba_Adi] = u(u"İsmail");
    r[Ana_Adi] = u(u"Gülşen");
    r[Dogum_Yeri] = u(u"İzmir");
    r[Dogum_Tarihi] = QStringLiteral(" 05.03.1985 ");
    r[Cinsiyet] = QStringLiteral("E");
    r[Verilis_Tarihi] = QStringLiteral(" 07.06.2004");
    r[Merkez_Adi] = u(u"Konak MEM");
    r[Il_Adi] = u(u"İZMİR");
    r[Ilce_Adi] = QStringLiteral("BORNOVA");
    r[Kutuk_No] = QStringLiteral("K1");
    r[Kayit_No] = QStringLiteral("R2");
    r[TC_Kimlik_No] = QStringLiteral("12345678901");
    r[Ana_Meslek_Dali] = QStringLiteral("Ana Dal");
    r[Sanati] = u(u"Sanat Dalı");
    r[Kanun_Maddesi] = QStringLiteral("27");
    r[Usta_Ogretici] = QStringLiteral(" Usta ");
    r[Merkez_Muduru] = u(u" Müdür ");
    r[Oda_Baskani] = u(u" Başkan ");
    r[Oda_Baskan_Unvani] = u(u" Ünvan ");
    r[Milli_Egitim_Muduru] = QStringLiteral(" MEM ");
    r[Vali] = QStringLiteral(" Vali ");
    r[Belge_Unvani] = QStringLiteral("  KALFALIK  ");
    return r;
}

// Records are read from index 1, which is why boyutla(1) is followed by a write to satirlar[1].
// Ogrenci_Sayisi must be set as well, because RecordCountAndArraySize shows that both it and the
// array size limit the pages.
Ogrenci_Veri_Dizisi tekKayit(const Ogrenci_Verisi &r)
{
    Ogrenci_Veri_Dizisi d;
    d.boyutla(1);
    d.satirlar[1] = r;
    d.Ogrenci_Sayisi = 1;
    return d;
}

// Returns the first box with the given slot. If there is none, it records a non-fatal failure and
// returns a static default box, so the caller's later checks still have fields to read instead of
// crashing.
const PrintedBox &kutu(const CertificatePage &p, int slot)
{
    for (const PrintedBox &b : p.boxes)
        if (b.slot == slot)
            return b;
    static PrintedBox yok;
    ADD_FAILURE() << "no box for slot " << slot;
    return yok;
}

// Each call builds a new report, so no strike-out text can carry over from an earlier record. The
// page is returned even if sonrakiSayfa fails; the failure is already recorded.
CertificatePage tekSayfa(const LayoutTable &t, const Ogrenci_Verisi &r, bool chCinsiyet = false)
{
    CertificateReport rapor(t, ayarlar(), chCinsiyet);
    CertificatePage p;
    EXPECT_TRUE(rapor.sonrakiSayfa(tekKayit(r), &p));
    return p;
}

} // namespace

// One full record with Cinsiyet "E" goes through the all-enabled table. Each listed slot must hold
// the expected text, be visible, and be named Field followed by its slot number.
TEST(CertificateReport, SlotTable)
{
    const auto t = tamTablo();
    const Ogrenci_Verisi r = kayit();
    const CertificatePage p = tekSayfa(*t, r);

    struct Case {
        int slot;
        QString text;
    } cases[] = {
        { 1, u(u"Şükrü ÇAĞLAR") },
        { 2, u(u"Şükrü") },
        { 3, u(u"ÇAĞLAR") },
        { 4, QStringLiteral("K1") },
        { 5, QStringLiteral("R2") },
        { 6, QStringLiteral("12345678901") },
        { 7, QStringLiteral("Ana Dal") },
        { 8, u(u"Sanat Dalı") },
        { 9, QStringLiteral("27") },
        { 10, u(u"İsmail") },
        { 11, u(u"Gülşen") },
        { 12, u(u"İzmir  05.03.1985 ") },
        { 13, u(u"İzmir") },
        { 14, QStringLiteral(" 05.03.1985 ") },
        { 15, u(u"1985 İzmir") },
        { 16, QStringLiteral("Konak MEM") },
        { 17, u(u"İZMİR/BORNOVA") },
        { 18, u(u"İZMİR") },
        { 19, QStringLiteral("BORNOVA") },
        { 20, u(u"İsmail") },
        { 21, u(u"Şükrü ÇAĞLAR") },
        { 22, u(u"Şükrü") },
        { 23, u(u"ÇAĞLAR") },
        { 24, QString() }, // male: the other strike-out clears it
        { 25, QStringLiteral("-- 25 --") }, // male: 'kızı' is struck out
        { 26, QStringLiteral("Erkek") },
        { 27, QStringLiteral("B-17") },
        { 28, QStringLiteral("15.06.2004") },
        { 29, QStringLiteral(" 07.06.2004") },
        { 30, QStringLiteral("07") },
        { 31, QStringLiteral("06") },
        { 32, QStringLiteral("04") },
        { 33, QStringLiteral("2004") },
        { 34, QStringLiteral(" Usta ") },
        { 35, u(u" Müdür ") },
        { 36, u(u"Başkan") },
        { 37, u(u"Ünvan") },
        { 38, QStringLiteral(" MEM ") },
        { 39, QStringLiteral(" Vali ") },
        { 40, QStringLiteral(" Sabit 1 ") },
        { 44, QStringLiteral(" Sabit 5 ") },
        { 48, QStringLiteral(" Sabit 9 ") },
        { 49, QStringLiteral("KALFALIK") },
    };
    // Slot 12 shows the birthplace, one space, then the untrimmed date, hence the two spaces in
    // "İzmir  05.03.1985 ". Slots 30–33 come from " 07.06.2004" after its leading blank is
    // ignored.
    for (const auto &c : cases) {
        const PrintedBox &b = kutu(p, c.slot);
        EXPECT_EQ(b.text, c.text) << "slot " << c.slot;
        EXPECT_TRUE(b.visible) << "slot " << c.slot;
        EXPECT_EQ(b.name, QStringLiteral("Field%1").arg(c.slot));
    }
    // Only slot 49 is expected to be centred both ways; slot 1 stands for the left-top alignment
    // of the other slots.
    EXPECT_EQ(kutu(p, 49).alignment, Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(kutu(p, 1).alignment, Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(kutu(p, 2).caption, u(u"Adı (1)"));
    // The trailing blank in slot 21's caption is part of the expected caption, so captions are not
    // trimmed.
    EXPECT_EQ(kutu(p, 21).caption, u(u"Adı Soyadı (2) "));
    // There is one box per table row, 49 in total, including rows that have no case above.
    EXPECT_EQ(p.boxes.size(), 49u);
}

// Slot 15 gets a year only from a full date. "05.03.1985" gives "1985 İzmir", while "1985" alone
// or an empty date leaves just " İzmir". Slot 17 joins province and district with "/" without
// trimming them. A blank-only district leaves the province alone. A short date "1.2" gives its
// first two characters to slot 30 and nothing to slots 31–33.
TEST(CertificateReport, DatePartsAndProvince)
{
    const auto t = tamTablo();
    struct Case {
        QString verilis, dogum, il, ilce;
        QString s15, s17, s30, s31, s32, s33;
    } cases[] = {
        { QStringLiteral("07.06.2004"), QStringLiteral("05.03.1985"), u(u"İZMİR"), QStringLiteral("   "),
            u(u"1985 İzmir"), u(u"İZMİR"), QStringLiteral("07"), QStringLiteral("06"), QStringLiteral("04"),
            QStringLiteral("2004") },
        { QStringLiteral("1.2"), QStringLiteral("1985"), QStringLiteral(" ANK "), QStringLiteral(" X "),
            u(u" İzmir"), QStringLiteral(" ANK / X "), QStringLiteral("1."), QString(), QString(),
            QString() },
        { QString(), QString(), QString(), QString(), u(u" İzmir"), QString(), QString(), QString(),
            QString(), QString() },
    };
    for (const auto &c : cases) {
        Ogrenci_Verisi r = kayit();
        r[Verilis_Tarihi] = c.verilis;
        r[Dogum_Tarihi] = c.dogum;
        r[Il_Adi] = c.il;
        r[Ilce_Adi] = c.ilce;
        const CertificatePage p = tekSayfa(*t, r);
        EXPECT_EQ(kutu(p, 15).text, c.s15) << c.dogum.toStdString();
        EXPECT_EQ(kutu(p, 17).text, c.s17) << c.ilce.toStdString();
        EXPECT_EQ(kutu(p, 30).text, c.s30) << c.verilis.toStdString();
        EXPECT_EQ(kutu(p, 31).text, c.s31) << c.verilis.toStdString();
        EXPECT_EQ(kutu(p, 32).text, c.s32) << c.verilis.toStdString();
        EXPECT_EQ(kutu(p, 33).text, c.s33) << c.verilis.toStdString();
    }
}

// Row 26's fixed text is split at the first ';'. The part before it is used only when Cinsiyet is
// exactly "E", and the rest is used otherwise. So "e", an empty value and "K" all pick the second
// part, and "A;B;C" with "K" gives "B;C". Outer blanks are trimmed. A text with no ';', or an
// empty one, falls back to "Erkek"/"Kız". With chCinsiyet set, the fixed text is ignored and
// "Kadın" replaces "Kız".
TEST(CertificateReport, GenderWord)
{
    struct Case {
        bool chCinsiyet;
        QString sabit;
        QString cinsiyet;
        QString beklenen;
    } cases[] = {
        { false, u(u"Erkek;Kız"), QStringLiteral("E"), QStringLiteral("Erkek") },
        { false, u(u"Erkek;Kız"), QStringLiteral("K"), u(u"Kız") },
        { true, u(u"Erkek;Kız"), QStringLiteral("K"), u(u"Kadın") },
        { true, QStringLiteral("Bay;Bayan"), QStringLiteral("E"), QStringLiteral("Erkek") },
        { false, QStringLiteral(" Bay;Bayan "), QStringLiteral("E"), QStringLiteral("Bay") },
        { false, QStringLiteral("Bay;Bayan"), QStringLiteral("K"), QStringLiteral("Bayan") },
        { false, QStringLiteral("Bay;Bayan"), QString(), QStringLiteral("Bayan") },
        { false, QStringLiteral("Bay;Bayan"), QStringLiteral("e"), QStringLiteral("Bayan") },
        { false, QStringLiteral("Erkek"), QStringLiteral("K"), u(u"Kız") },
        { false, QString(), QStringLiteral("E"), QStringLiteral("Erkek") },
        { false, QStringLiteral("A;B;C"), QStringLiteral("K"), QStringLiteral("B;C") },
    };
    // A fresh table is built per case because each case rewrites row 26.
    for (const auto &c : cases) {
        auto t = tamTablo();
        t->setCell(26, KolSabitDeger, c.sabit);
        Ogrenci_Verisi r = kayit();
        r[Cinsiyet] = c.cinsiyet;
        const CertificatePage p = tekSayfa(*t, r, c.chCinsiyet);
        EXPECT_EQ(kutu(p, 26).text, c.beklenen) << c.sabit.toStdString() << " / " << c.cinsiyet.toStdString();
    }
}

// The four records have Cinsiyet "K", "X", "E" and empty. Slots 24 and 25 change only on "K" or
// "E"; any other value leaves both as the previous page had them. Record 2's name "Veli" shows
// that the ordinary slots still follow the current record meanwhile.
TEST(CertificateReport, StrikeOutsAndTextKeptFromPreviousRecord)
{
    const auto t = tamTablo();
    Ogrenci_Veri_Dizisi d;
    d.boyutla(4);
    const QString cinsiyetler[]
        = { QStringLiteral("K"), QStringLiteral("X"), QStringLiteral("E"), QString() };
    for (int i = 1; i <= 4; ++i) {
        d.satirlar[static_cast<size_t>(i)] = kayit();
        d.satirlar[static_cast<size_t>(i)][Cinsiyet] = cinsiyetler[i - 1];
    }
    d.satirlar[2][Adi] = QStringLiteral("Veli");
    d.Ogrenci_Sayisi = 4;

    // A single report serves all four pages, because the carried-over strike-out text lives in the
    // report between calls.
    CertificateReport rapor(*t, ayarlar(), false);
    struct Beklenen {
        QString k24, k25;
    } beklenen[] = {
        { QStringLiteral("-- 24 --"), QString() }, // K: 'oğlu' struck out
        { QStringLiteral("-- 24 --"), QString() }, // neither: both keep the previous record's text
        { QString(), QStringLiteral("-- 25 --") }, // E
        { QString(), QStringLiteral("-- 25 --") }, // empty: kept again
    };
    CertificatePage p;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(rapor.sonrakiSayfa(d, &p)) << i;
        EXPECT_EQ(kutu(p, 24).text, beklenen[i].k24) << "record " << i + 1;
        EXPECT_EQ(kutu(p, 25).text, beklenen[i].k25) << "record " << i + 1;
        EXPECT_EQ(kutu(p, 2).text, d.satirlar[static_cast<size_t>(i + 1)][Adi]);
    }
    // After the last record, sonrakiSayfa returns false and Aktif_Kayit stands one past it, at 5
    // for 4 records.
    EXPECT_FALSE(rapor.sonrakiSayfa(d, &p));
    EXPECT_EQ(rapor.Aktif_Kayit(), 5);
    // Yeni_Rapor rewinds to record 1, and the first page again shows row 24's text for the "K"
    // record.
    rapor.Yeni_Rapor();
    EXPECT_EQ(rapor.Aktif_Kayit(), 1);
    ASSERT_TRUE(rapor.sonrakiSayfa(d, &p));
    EXPECT_EQ(kutu(p, 24).text, QStringLiteral("-- 24 --"));
}

TEST(CertificateReport, DisabledRowsNeverShow)
{
    auto t = tamTablo();
    // Row 25 disabled: a girl's record would clear it and a boy's would write its dashes.
    for (int r : { 2, 25, 40 })
        t->setCell(r, KolVarYok, QStringLiteral("0"));
    t->setCell(3, KolVarYok, QString());
    t->setCell(4, KolVarYok, QStringLiteral("True"));
    Ogrenci_Veri_Dizisi d;
    d.boyutla(3);
    d.satirlar[1] = kayit();
    d.satirlar[1][Cinsiyet] = QStringLiteral("K");
    d.satirlar[2] = kayit();
    d.satirlar[2][Cinsiyet] = QStringLiteral("E");
    d.satirlar[3] = kayit();
    d.satirlar[3][Adi] = QStringLiteral("&%+^"); // a value equal to the marker still prints
    d.Ogrenci_Sayisi = 3;

    CertificateReport rapor(*t, ayarlar(), false);
    CertificatePage p;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(rapor.sonrakiSayfa(d, &p));
        // Each disabled slot is hidden and holds "&%+^" on every record, whatever the record's
        // values.
        for (int slot : { 2, 3, 4, 25, 40 }) {
            EXPECT_FALSE(kutu(p, slot).visible) << "slot " << slot << " record " << i;
            EXPECT_EQ(kutu(p, slot).text, QStringLiteral("&%+^")) << "slot " << slot << " record " << i;
        }
        EXPECT_TRUE(kutu(p, 24).visible);
        // The disabled row 25 still clears the girl's dashes for the boy.
        EXPECT_EQ(kutu(p, 24).text, i == 1 ? QStringLiteral("-- 24 --") : QString()) << i;
    }
    // Record 3's first name equals that text, and slot 22, which prints the first name, shows it
    // visibly. So visibility comes from the row being enabled, not from the text.
    EXPECT_EQ(kutu(p, 22).text, QStringLiteral("&%+^"));
    EXPECT_TRUE(kutu(p, 22).visible);
}

// Rows 5, 6 and 7 get slot numbers 0, 55 and -3, which no data maps to. Their boxes still exist
// and are named Field0, Field55 and Field-3. They stay visible but print nothing.
TEST(CertificateReport, SlotsOutsideTheTableStayEmpty)
{
    auto t = tamTablo();
    t->setCell(5, KolSiraNo, QStringLiteral("0"));
    t->setCell(6, KolSiraNo, QStringLiteral("55"));
    t->setCell(7, KolSiraNo, QStringLiteral("-3"));
    Ogrenci_Veri_Dizisi d = tekKayit(kayit());
    CertificateReport rapor(*t, ayarlar(), false);
    // Looking a box up by name ignores letter case: "field55" and "FIELD0" both find a box.
    ASSERT_NE(rapor.kutu(QStringLiteral("field55")), nullptr);
    ASSERT_NE(rapor.kutu(QStringLiteral("FIELD0")), nullptr);
    CertificatePage p;
    ASSERT_TRUE(rapor.sonrakiSayfa(d, &p));
    for (int slot : { 0, 55, -3 }) {
        EXPECT_TRUE(kutu(p, slot).text.isEmpty()) << slot;
        EXPECT_TRUE(kutu(p, slot).visible) << slot;
        EXPECT_EQ(kutu(p, slot).name, QStringLiteral("Field%1").arg(slot));
    }
}

// The page count is the smaller of the array size and Ogrenci_Sayisi. For example, {2, 5} gives 2
// pages, {3, 2} gives 2, and an empty array with a count of 1 gives 0.
TEST(CertificateReport, RecordCountAndArraySize)
{
    const auto t = varsayilanTablo();
    struct Case {
        int satir;
        int sayi;
        int sayfa;
    } cases[] = { { 3, 0, 0 }, { 3, 2, 2 }, { 3, 3, 3 }, { 2, 5, 2 }, { 0, 1, 0 } };
    for (const auto &c : cases) {
        Ogrenci_Veri_Dizisi d = dizi(c.satir);
        d.Ogrenci_Sayisi = c.sayi;
        CertificateReport rapor(*t, ayarlar(), false);
        CertificatePage p;
        int n = 0;
        while (rapor.sonrakiSayfa(d, &p))
            ++n;
        EXPECT_EQ(n, c.sayfa) << c.satir << "/" << c.sayi;
    }
}

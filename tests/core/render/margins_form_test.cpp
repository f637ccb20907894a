/*
 * Tests BoslukFormu, which shows, saves and restores a report's page margins kept in a file inside
 * a folder, and also parses the form's four text boxes. The file path comes from rpBoslukDosyasi,
 * and the file holds one [Act_Belge] section with sol, ust, sag and alt values on CRLF lines.
 * Building the form reads the file and applies the margins to the CertificateReport. goster writes
 * the boxes and re-runs the report from the first record, and kaydet makes the current values the
 * ones to return to. cikis puts back the file and margins from the opening or the last save.
 */
#include "render/margins_form.h"

#include "render/certificate_report.h"
#include "render_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::rendertest;

namespace {

QByteArray oku(const QString &yol)
{
    QFile f(yol);
    // A missing or unreadable file yields an empty array, which then fails the byte comparisons.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool yaz(const QString &yol, const QByteArray &b)
{
    QFile f(yol);
    // Truncates first and counts a short write as a failure, so each test starts from exactly the
    // given bytes.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

// Builds the box texts from UTF-8 literals, in the order the form shows them.
QStringList l(std::initializer_list<const char *> metinler)
{
    QStringList sonuc;
    for (const char *m : metinler)
        sonuc << QString::fromUtf8(m);
    return sonuc;
}

class BoslukFormuTesti : public ::testing::Test {
protected:
    // If the temporary folder could not be created, every path built below would be meaningless.
    void SetUp() override { ASSERT_TRUE(klasor.isValid()); }
    QString dosya() const { return rpBoslukDosyasi(klasor.path()); }
    CertificateReport rapor()
    {
        const auto tablo = varsayilanTablo();
        // Each call builds a fresh report with the default settings.
        return CertificateReport(*tablo, ayarlar(), false);
    }
    QTemporaryDir klasor;
};

} // namespace

// Leading digits are kept and the rest is ignored, so "12a" gives 12 and ".6" rounds to 1.
TEST(BoslukFormu, BoxValues)
{
    const struct {
        const char *metin;
        qint32 deger;
    } durumlar[] = {
        { "250,7", 250 }, // the number ends at the comma
        { "250.7", 251 },
        { "250.5", 250 }, // a tie goes to the even neighbour
        { "", 0 },
        { "0", 0 },
        { "12a", 12 },
        { "40000", 32767 }, // beyond what the window holds
        { "32767", 32767 },
        { ",5", 0 },
        { ".6", 1 },
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(BoslukFormu::kutuDegeri(QString::fromUtf8(d.metin)), d.deger) << d.metin;
    // Bosluklar is laid out as left, top, right, bottom, so the right box (2) lands third and the
    // top box (3) lands second.
    const Bosluklar b = BoslukFormu::kutulardan(l({ "1", "2", "3", "4" }));
    EXPECT_EQ(b, (Bosluklar { 1, 3, 2, 4 })) << "boxes: left, right, top, bottom";
}

TEST_F(BoslukFormuTesti, OpensWithTheStoredMarginsAndShowsThemInBoxOrder)
{
    const QByteArray eski = "[Act_Belge]\r\nsol=300\r\nust=200\r\nsag=50\r\nalt=70\r\n";
    ASSERT_TRUE(yaz(dosya(), eski));
    CertificateReport r = rapor();
    // A new report starts with zero margins, so any change after the form is built comes from the
    // form.
    EXPECT_EQ(r.bosluklar(), QMarginsF());
    BoslukFormu form(klasor.path(), r);
    // The file lists sol, ust, sag, alt, but the boxes run left, right, top, bottom, which gives
    // 300, 50, 200, 70.
    EXPECT_EQ(form.kutular(), l({ "300", "50", "200", "70" }));
    EXPECT_EQ(r.bosluklar(), QMarginsF(300, 200, 50, 70)) << "the opening applies them";
    // Opening only reads the file; its bytes stay exactly as they were written.
    EXPECT_EQ(oku(dosya()), eski);
    EXPECT_FALSE(form.cikis()) << "nothing changed";
    EXPECT_EQ(oku(dosya()), eski);
}

TEST_F(BoslukFormuTesti, ShowThenLeaveTakesTheValuesBackOutOfTheFile)
{
    const QByteArray eski = "[Act_Belge]\r\nsol=300\r\nust=200\r\nsag=0\r\nalt=0\r\n";
    ASSERT_TRUE(yaz(dosya(), eski));
    CertificateReport r = rapor();
    BoslukFormu form(klasor.path(), r);
    // Moving on to record 2 sets up the check that goster rewinds the report.
    r.sonrakiSayfa(dizi(2), nullptr);
    ASSERT_EQ(r.Aktif_Kayit(), 2);

    // Worked example: "283,9" stops at the comma, giving 283, and the empty bottom box gives 0;
    // the file takes the values in its own order, sol, ust, sag, alt.
    form.goster(l({ "567", "10", "283,9", "" }));
    EXPECT_EQ(oku(dosya()), QByteArray("[Act_Belge]\r\nsol=567\r\nust=283\r\nsag=10\r\nalt=0\r\n"));
    EXPECT_EQ(r.bosluklar(), QMarginsF(567, 283, 10, 0)) << "the re-run shows them";
    EXPECT_EQ(r.Aktif_Kayit(), 1) << "back to the first record";

    // cikis returns true here because goster changed the file; it rewrites the opening bytes
    // exactly and applies the opening margins again.
    EXPECT_TRUE(form.cikis());
    EXPECT_EQ(oku(dosya()), eski);
    EXPECT_EQ(r.bosluklar(), QMarginsF(300, 200, 0, 0));
}

TEST_F(BoslukFormuTesti, SavedValuesStayOnLeaving)
{
    CertificateReport r = rapor();
    BoslukFormu form(klasor.path(), r);
    // With no file present, the form writes one with all four values at 0 and shows zeros.
    EXPECT_EQ(form.kutular(), l({ "0", "0", "0", "0" }));
    EXPECT_EQ(oku(dosya()), QByteArray("[Act_Belge]\r\nsol=0\r\nust=0\r\nsag=0\r\nalt=0\r\n"))
        << "a new installation's file";

    // kaydet parses the boxes like kutuDegeri, so "250,7" is stored as 250.
    form.kaydet(l({ "250,7", "0", "100", "0" }));
    const QByteArray kayitli = "[Act_Belge]\r\nsol=250\r\nust=100\r\nsag=0\r\nalt=0\r\n";
    EXPECT_EQ(oku(dosya()), kayitli);
    // acilistakiler now holds the saved values, which replace the opening ones as the state cikis
    // returns to.
    EXPECT_EQ(form.acilistakiler(), (Bosluklar { 250, 100, 0, 0 }));
    // Straight after a save nothing differs, so cikis has nothing to undo and returns false.
    EXPECT_FALSE(form.cikis());
    EXPECT_EQ(oku(dosya()), kayitli);

    // Shown after the save, then left: back to the saved values, not to the first ones.
    form.goster(l({ "1", "2", "3", "4" }));
    EXPECT_TRUE(form.cikis());
    EXPECT_EQ(oku(dosya()), kayitli);
}

TEST_F(BoslukFormuTesti, ValuesBeyondTheWindowAreHeldAsItHoldsThem)
{
    // Only two keys are written, so sag and alt are missing.
    ASSERT_TRUE(yaz(dosya(), "[Act_Belge]\r\nsol=40000\r\nust=-5\r\n"));
    CertificateReport r = rapor();
    BoslukFormu form(klasor.path(), r);
    // 40000 is capped to 32767, the negative -5 is kept as it is, and the missing keys show as 0,
    // all in box order.
    EXPECT_EQ(form.kutular(), l({ "32767", "0", "-5", "0" }));
}

// The printing rules on the demo school's companion databases.

#include "common/slots.h"
#include "workflow_support.h"
#include "workflows/bulk_print.h"
#include "workflows/single_print.h"

#include <QFile>

using namespace belgebas;
using namespace belgebas::test;

namespace {

// One demo data folder for the suite: copying and binding it is the slow part.
class DemoOkulu : public ::testing::Test {
protected:
    // Shared by every test in the suite: dir owns the temporary folder and veri is the data folder
    // inside it.
    static QTemporaryDir *dir;
    static QString veri;

    // Runs once before the first test; ASSERT_NO_FATAL_FAILURE stops setup if demoOkuluKur fails
    // fatally.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        veri = dir->filePath(s("okul"));
        ASSERT_NO_FATAL_FAILURE(demoOkuluKur(veri));
    }
    // Deleting the QTemporaryDir removes the folder with the data and every output written by
    // cikti.
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    // Each test opens its own session on the shared folder, so a test that changes a file there
    // must put it back.
    void SetUp() override
    {
        const Sonuc sonuc = oturum.ac(veri);
        ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    }

    QString cikti(const QString &ad) const { return dir->filePath(ad); }

    // Graduates of a trade on the marked date, by certificate number.
    QStringList belgeNolari(const QString &kod)
    {
        QString hata;
        // EXPECT is used because gtest ASSERT macros need a void function; if the open fails, an
        // empty list is returned.
        auto db = Kaynak_Db_Ac(oturum.Ogrenci_Mdb_Yolu(), &hata);
        EXPECT_TRUE(db) << hata.toStdString();
        QStringList nolar;
        if (db)
            db->sorgu(
                s("SELECT Ogr_Gittigi_Belge_Sayisi FROM OgrenciBilgisi WHERE Ogr_MeslekKod = ? "
                  "AND Ogr_Gittigi_Belge_Tarihi = ? AND Ogr_seviye = 'MEZUN' "
                  "ORDER BY Ogr_Gittigi_Belge_Sayisi"),
                { kod, QDate(2025, 6, 13) },
                [&](const KaynakSatir &satir) { nolar << satir.metin(u"Ogr_Gittigi_Belge_Sayisi"); }, &hata);
        return nolar;
    }

    BaskiOturumu oturum;
};

QTemporaryDir *DemoOkulu::dir = nullptr;
QString DemoOkulu::veri;

} // namespace

// The date and the certificate-number order give the expected sequence of pages.
TEST_F(DemoOkulu, ChangingTheNumberBoxEmptiesTheOthersBeforePrinting)
{
    TekliBasim tek(oturum);
    // Entering number 8 fills the other boxes from the student file, among them the surname
    // D'SOUZA.
    tek.kutuDegistir(KutuKutukNo, s("8"));
    ASSERT_TRUE(tek.numaraGirildi());
    ASSERT_EQ(tek.kutu(KutuSoyadi), s("D'SOUZA"));
    // An unknown number must clear the filled boxes, so the page shows only ELİF and neither the
    // old surname nor "Çankaya".
    tek.kutuDegistir(KutuKutukNo, s("12345"));
    tek.kutuDegistir(KutuAdi, s("ELİF"));
    const QString pdf = cikti(s("bos.pdf"));
    const Sonuc sonuc = tek.yazdir()->bas(CiktiHedefi::pdf(pdf));
    ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    const QString metin = pdfSayfaMetni(pdf, 1);
    EXPECT_TRUE(metin.contains(s("ELİF"))) << metin.toStdString();
    EXPECT_FALSE(metin.contains(s("D'SOUZA"))) << metin.toStdString();
    EXPECT_FALSE(metin.contains(s("Çankaya"))) << metin.toStdString();
}

TEST_F(DemoOkulu, BulkTradeGivesOnePagePerGraduateInCertificateNumberOrder)
{
    const QStringList nolar = belgeNolari(s("2701"));
    ASSERT_GE(nolar.size(), 2);
    TopluBasim toplu(oturum);
    EXPECT_TRUE(toplu.ac().empty());
    ASSERT_EQ(toplu.donem(), s("MEZUN"));
    for (int i = 0; i < static_cast<int>(toplu.meslekler().size()); ++i)
        toplu.meslekIsaretle(i, toplu.meslekler()[static_cast<size_t>(i)].kod == u"2701");
    ASSERT_TRUE(toplu.LORAK_Ogrencileri_Goster());
    toplu.tumOgrenciDugmesi();
    auto y = toplu.yazdir();
    ASSERT_TRUE(y) << y.sonuc.metin.toStdString();
    const QString pdf = cikti(s("toplu.pdf"));
    const Sonuc sonuc = y.deger->bas(CiktiHedefi::pdf(pdf));
    ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    // One page per graduate, with page i + 1 holding the certificate number nolar[i].
    ASSERT_EQ(pdfSayfaSayisi(pdf), nolar.size());
    for (int i = 0; i < nolar.size(); ++i)
        EXPECT_TRUE(pdfSayfaMetni(pdf, i + 1).contains(nolar[i])) << i;
}

TEST_F(DemoOkulu, BulkNeedsAMarkedDate)
{
    const QString ini = QDir(veri).filePath(s("BelgeTarihi.ini"));
    // The ini's bytes are kept so the shared folder can be restored.
    const QByteArray eski = dosyaBaytlari(ini);
    ASSERT_TRUE(QFile::remove(ini));
    TopluBasim toplu(oturum);
    const std::vector<Sonuc> acilis = toplu.ac();
    toplu.tumMeslekDugmesi();
    const Sonuc liste = toplu.LORAK_Ogrencileri_Goster();
    // Restored before any assertion, so a failed check cannot leave later tests without a marked
    // date.
    ASSERT_TRUE(dosyaYaz(ini, eski));
    ASSERT_EQ(acilis.size(), 1u);
    // Both the opening and the listing must give the same "Dikkat" message.
    for (const Sonuc &r : { acilis.front(), liste }) {
        EXPECT_FALSE(r);
        EXPECT_EQ(r.gosterim, Gosterim::Mesaj);
        EXPECT_EQ(r.baslik, s("Dikkat"));
        EXPECT_TRUE(r.metin.contains(s("Lütfen sabit bilgilerden belge tarihi seçiniz.")))
            << r.metin.toStdString();
    }
    EXPECT_TRUE(toplu.ogrenciler().empty());
    EXPECT_FALSE(toplu.yazdir());
}

// A bulk job hands out the students it has read slice by slice, so that a preview can show the
// first pages while the others are read.

#include "render/report_margins.h"
#include "workflow_support.h"
#include "workflows/bulk_print.h"

#include <QFile>

using namespace belgebas;
using namespace belgebas::test;

namespace {

class DiziParcalari : public ::testing::Test {
protected:
    // The demo school, every graduate of the marked date ticked (more than two slices of 50).
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        veri = dir.filePath(s("okul"));
        ASSERT_NO_FATAL_FAILURE(demoOkuluKur(veri));
        ASSERT_TRUE(oturum.ac(veri));
    }

    std::unique_ptr<BaskiIsi> tumMezunlar()
    {
        TopluBasim toplu(oturum);
        toplu.ac();
        toplu.tumMeslekDugmesi();
        toplu.tumOgrenciDugmesi();
        numaralar.clear();
        for (const TopluOgrenciSatiri &o : toplu.ogrenciler())
            numaralar << o.belgeNo;
        auto y = toplu.yazdir();
        EXPECT_TRUE(y);
        return std::move(y.deger);
    }

    QTemporaryDir dir;
    QString veri;
    BaskiOturumu oturum;
    QStringList numaralar; // certificate numbers in list order
};

} // namespace

TEST_F(DiziParcalari, RowsReadSoFarComeWithAReportOfTheStoredMargins)
{
    const QString ini = rpBoslukDosyasi(veri);
    const QByteArray kayitli = "[Act_Belge]\r\nsol=300\r\nust=120\r\nsag=0\r\nalt=0\r\n";
    ASSERT_TRUE(dosyaYaz(ini, kayitli));
    std::unique_ptr<BaskiIsi> is = tumMezunlar();
    ASSERT_GT(numaralar.size(), 100);

    std::vector<int> sayilar;
    QStringList gorulen; // each row's certificate number as first seen in a slice
    const Sonuc sonuc = is->hazirla({}, [&](const CertificateReport &rapor, const Ogrenci_Veri_Dizisi &dizi) {
        EXPECT_EQ(rapor.bosluklar(), QMarginsF(300, 120, 0, 0));
        EXPECT_EQ(rapor.Aktif_Kayit(), 1);
        sayilar.push_back(dizi.Ogrenci_Sayisi);
        for (int i = int(gorulen.size()) + 1; i <= dizi.Ogrenci_Sayisi; ++i)
            gorulen << dizi.satirlar[size_t(i)][Belge_No];
    });
    ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    ASSERT_EQ(sayilar.size(), size_t((numaralar.size() + 49) / 50));
    for (size_t i = 0; i < sayilar.size(); ++i)
        EXPECT_EQ(sayilar[i], std::min<int>(int(50 * (i + 1)), int(numaralar.size())));
    // The rows handed out are the array's rows as they end up, in list order.
    ASSERT_EQ(is->belgeSayisi(), int(numaralar.size()));
    for (int i = 1; i <= is->belgeSayisi(); ++i)
        EXPECT_EQ(is->dizi().satirlar[size_t(i)][Belge_No], gorulen[i - 1]);
    EXPECT_EQ(gorulen.first().trimmed(), numaralar.first().trimmed());
    EXPECT_EQ(dosyaBaytlari(ini), kayitli);
    ASSERT_NE(is->rapor(), nullptr);
    EXPECT_EQ(is->rapor()->bosluklar(), QMarginsF(300, 120, 0, 0));
}

TEST_F(DiziParcalari, AStopWhileReadingLeavesTheMarginsFileAloneAndNoCount)
{
    const QString ini = rpBoslukDosyasi(veri);
    std::unique_ptr<BaskiIsi> is = tumMezunlar();
    int parcalar = 0;
    const Sonuc sonuc = is->hazirla([&](BaskiAsamasi, int, int) { return false; },
        [&](const CertificateReport &rapor, const Ogrenci_Veri_Dizisi &dizi) {
            ++parcalar;
            EXPECT_EQ(rapor.bosluklar(), QMarginsF());
            EXPECT_EQ(dizi.Ogrenci_Sayisi, 50);
        });
    EXPECT_FALSE(sonuc);
    EXPECT_EQ(sonuc.gosterim, Gosterim::Sessiz);
    EXPECT_EQ(parcalar, 1);
    EXPECT_EQ(is->belgeSayisi(), 0);
    EXPECT_EQ(is->rapor(), nullptr);
    EXPECT_FALSE(QFile::exists(ini)) << "nothing was written for a run that did not happen";

    // Without the hand-out the run is as it was: the report writes the margins once all is read.
    std::unique_ptr<BaskiIsi> ikinci = tumMezunlar();
    ASSERT_TRUE(ikinci->hazirla());
    EXPECT_EQ(dosyaBaytlari(ini), QByteArray("[Act_Belge]\r\nsol=0\r\nust=0\r\nsag=0\r\nalt=0\r\n"));
}

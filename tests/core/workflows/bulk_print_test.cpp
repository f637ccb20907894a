/*
 * Tests the bulk-print window model over a session fixture: each test builds a sample school,
 * marks 05.07.2004 as the certificate date, opens a BaskiOturumu on the data folder, and then
 * drives TopluBasim through opening, trade ticks, student ticks, sorting and details. yazdir turns
 * the ticked students into a BaskiIsi. hazirla reads them into an array and reports progress, and
 * bas renders to a PDF target. Failures come back as Sonuc values carrying a display kind, a title
 * and a text. A TopluBasim may only be built on oturum after kur has opened it, and students
 * appear only once a trade tick box or the all-trades button lists them.
 */
#include "workflows/bulk_print.h"

#include "common/slots.h"
#include "source/bulk_array.h"
#include "workflow_support.h"

#include <QFile>

#include <future>
#include <thread>

using namespace belgebas;
using namespace belgebas::test;

namespace {

// SetUp only prepares the school in memory, so a test can add students before kur writes it out;
// okul and oturum are shared by the helpers below.
class TopluBasimTesti : public OturumTesti {
protected:
    void SetUp() override
    {
        OturumTesti::SetUp();
        okul = fixtures::ornekOkul();
    }

    // Students whose certificate date differs from the one written here are not listed; sample
    // student 104 is one of them.
    void kur()
    {
        okulKur(okul);
        belgeTarihiYaz(s("05.07.2004"));
        const Sonuc sonuc = oturum.ac(veri);
        ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    }

    // Student numbers in the current list order, so tests can compare both the membership and the
    // order of the list.
    static QStringList numaralar(const TopluBasim &t)
    {
        QStringList n;
        for (const TopluOgrenciSatiri &o : t.ogrenciler())
            n << o.numara;
        return n;
    }

    // Both code and id must match, because code "1234" appears twice (ids 1 and 2). Returns -1
    // when no row matches, which callers reject with ASSERT_GE before indexing.
    static int meslekSatiri(const TopluBasim &t, const QString &kod, long id)
    {
        for (size_t i = 0; i < t.meslekler().size(); ++i)
            if (t.meslekler()[i].kod == kod && t.meslekler()[i].id == id)
                return static_cast<int>(i);
        return -1;
    }

    fixtures::OkulFiksturu okul;
    BaskiOturumu oturum;
};

} // namespace

TEST_F(TopluBasimTesti, OpeningFillsPeriodsAndTrades)
{
    kur();
    TopluBasim toplu(oturum);
    const std::vector<Sonuc> sonuclar = toplu.ac();
    // gtest evaluates the streamed message only when the check fails, that is when the vector is
    // non-empty, so front() is never called on an empty vector.
    EXPECT_TRUE(sonuclar.empty()) << sonuclar.front().metin.toStdString();
    EXPECT_TRUE(toplu.yazdirEtkin());
    EXPECT_TRUE(toplu.uyariGorunur());
    EXPECT_FALSE(toplu.acikNotuGorunur());
    // Index 0 is an empty entry; seciliDonem is an index into this same list, which is why value()
    // of it must give "MEZUN".
    ASSERT_GE(toplu.donemler().size(), 3);
    EXPECT_TRUE(toplu.donemler().front().isEmpty());
    EXPECT_EQ(toplu.donem(), s("MEZUN"));
    EXPECT_EQ(toplu.donemler().value(toplu.seciliDonem()), s("MEZUN"));
    EXPECT_EQ(toplu.meslekler().size(), 3u);
    EXPECT_TRUE(toplu.ogrenciler().empty());
    EXPECT_EQ(toplu.tumMeslekDugmesiBasligi(), s("Tümü İşaretli"));
}

TEST_F(TopluBasimTesti, OpeningTellsWhatTheWindowShows)
{
    // No marked date: selecting "MEZUN" lists the students, which needs the date.
    okulKur(okul);
    {
        // No belgeTarihiYaz here, so opening yields exactly one "Dikkat" message, yet the three
        // trades are still filled.
        ASSERT_TRUE(oturum.ac(veri));
        TopluBasim toplu(oturum);
        const std::vector<Sonuc> s1 = toplu.ac();
        ASSERT_EQ(s1.size(), 1u);
        EXPECT_EQ(s1[0].gosterim, Gosterim::Mesaj);
        EXPECT_EQ(s1[0].baslik, s("Dikkat"));
        EXPECT_TRUE(s1[0].metin.contains(s("Lütfen sabit bilgilerden belge tarihi seçiniz.")));
        EXPECT_EQ(toplu.meslekler().size(), 3u);
    }
    // The student database missing: both lists tell it.
    formTuruBagla(1, s("L"), yollar.sabit, dosya(s("LORAK/Data/yok.mdb")));
    {
        // A new session is opened after the form type is rebound to a student file that does not
        // exist.
        BaskiOturumu o;
        ASSERT_TRUE(o.ac(veri));
        TopluBasim toplu(o);
        const std::vector<Sonuc> s2 = toplu.ac();
        // One message comes for each list (trades and periods), both with the error icon and the
        // missing-file text.
        ASSERT_EQ(s2.size(), 2u);
        for (const Sonuc &r : s2) {
            EXPECT_EQ(r.gosterim, Gosterim::Mesaj);
            EXPECT_EQ(r.baslik, s("UYARI!"));
            EXPECT_EQ(r.simge, Simge::Hata);
            EXPECT_TRUE(r.metin.startsWith(s("Öğrenci dosyanız bulunamadı.")));
        }
        EXPECT_TRUE(toplu.meslekler().empty());
    }
    // A student "database" that cannot be read: the lists stay empty without a word.
    const QString bozuk = dosya(s("LORAK/Data/Bozuk.mdb"));
    // 8192 bytes of 'x' make a file that exists but cannot be read as a database; unlike a missing
    // file, this gives no message.
    ASSERT_TRUE(dosyaYaz(bozuk, QByteArray(8192, 'x')));
    formTuruBagla(1, s("L"), yollar.sabit, bozuk);
    {
        BaskiOturumu o;
        ASSERT_TRUE(o.ac(veri));
        TopluBasim toplu(o);
        // The two loaders are called directly instead of ac; both fail silently, and the period
        // list keeps only its leading empty entry.
        ASSERT_TRUE(toplu.Meslekleri_Goster().gosterim == Gosterim::Sessiz);
        const Sonuc d = toplu.Donemleri_Goster();
        EXPECT_FALSE(d);
        EXPECT_EQ(d.gosterim, Gosterim::Sessiz);
        EXPECT_TRUE(toplu.meslekler().empty());
        EXPECT_EQ(toplu.donemler(), QStringList { QString() });
    }
}

// Form type "W" is bound first to a copy of the constants file named STARTUP.MDB, then to the
// ordinary file. Only the first enables printing and the warning, while the second shows the open
// note instead. Neither fills trades, and both refuse to print with nothing ticked.
TEST_F(TopluBasimTesti, OtherProgramsFormTypes)
{
    okulKur(okul);
    const QString startup = dosya(s("LORAK/Data/STARTUP.MDB"));
    ASSERT_TRUE(QFile::copy(yollar.sabit, startup));
    struct Durum {
        const char *ad;
        QString sabit;
        bool windows;
    } durumlar[] = {
        { "Windows program's pair", startup, true },
        { "other files", yollar.sabit, false },
    };
    // d.ad is streamed into each check so a failure names the case it came from.
    for (const Durum &d : durumlar) {
        formTuruBagla(1, s("W"), d.sabit, yollar.ogrenci);
        BaskiOturumu o;
        ASSERT_TRUE(o.ac(veri));
        TopluBasim toplu(o);
        EXPECT_TRUE(toplu.ac().empty()) << d.ad;
        EXPECT_TRUE(toplu.meslekler().empty()) << d.ad;
        EXPECT_EQ(toplu.yazdirEtkin(), d.windows) << d.ad;
        EXPECT_EQ(toplu.uyariGorunur(), d.windows) << d.ad;
        EXPECT_EQ(toplu.acikNotuGorunur(), !d.windows) << d.ad;
        const auto y = toplu.yazdir();
        EXPECT_FALSE(y) << d.ad;
        EXPECT_EQ(y.sonuc.metin, s("Lütfen En Az Bir Adet Öğrenci İşaretleyiniz.")) << d.ad;
    }
}

TEST_F(TopluBasimTesti, TicksOnTradesListStudentsAsTheWindowDoes)
{
    kur();
    TopluBasim toplu(oturum);
    ASSERT_TRUE(toplu.ac().empty());
    const int kaynak1 = meslekSatiri(toplu, s("1234"), 1);
    const int kaynak2 = meslekSatiri(toplu, s("1234"), 2);
    const int elektrik = meslekSatiri(toplu, s("3401"), 1);
    ASSERT_GE(kaynak1, 0);
    ASSERT_GE(kaynak2, 0);
    ASSERT_GE(elektrik, 0);

    // A click on a row or on the title cell ticks without listing.
    toplu.meslekSatirinaTiklandi(kaynak1);
    // Clicking a row ticks it ("1") but does not list students; only the tick box does.
    EXPECT_EQ(toplu.meslekler()[static_cast<size_t>(kaynak1)].sec, s("1"));
    EXPECT_TRUE(toplu.ogrenciler().empty());
    // The title click toggles every trade: the first click sets all to "1", the second sets all to
    // "0", and neither lists.
    toplu.meslekBasliginaTiklandi();
    for (const TopluMeslekSatiri &m : toplu.meslekler())
        EXPECT_EQ(m.sec, s("1"));
    EXPECT_TRUE(toplu.ogrenciler().empty());
    toplu.meslekBasliginaTiklandi();
    for (const TopluMeslekSatiri &m : toplu.meslekler())
        EXPECT_EQ(m.sec, s("0"));

    // Pressing a tick box lists; students of the date only (104 has another date).
    ASSERT_TRUE(toplu.meslekKutusunaBasildi(kaynak1));
    // Only 101 appears for the first welding row; 104 has the same trade but another certificate
    // date.
    EXPECT_EQ(numaralar(toplu), QStringList { s("101") });
    ASSERT_TRUE(toplu.meslekKutusunaBasildi(elektrik));
    EXPECT_EQ(numaralar(toplu), (QStringList { s("101"), s("103") }));

    // The button ticks all, then none.
    ASSERT_TRUE(toplu.tumMeslekDugmesi());
    EXPECT_EQ(toplu.tumMeslekDugmesiBasligi(), s("Tümü İşaretsiz"));
    EXPECT_EQ(numaralar(toplu), (QStringList { s("101"), s("102"), s("103") }));
    ASSERT_TRUE(toplu.tumMeslekDugmesi());
    EXPECT_EQ(toplu.tumMeslekDugmesiBasligi(), s("Tümü İşaretli"));
    EXPECT_TRUE(toplu.ogrenciler().empty());

    // The period: the empty entry lists every period, another one its students only.
    ASSERT_TRUE(toplu.tumMeslekDugmesi());
    const int birinci = static_cast<int>(toplu.donemler().indexOf(s("1. DÖNEM")));
    // Index 0 is the empty entry, so a real period must be found after it.
    ASSERT_GT(birinci, 0);
    ASSERT_TRUE(toplu.donemSec(birinci));
    // None of the sample students is in "1. DÖNEM"; choosing the empty entry again lists all
    // three.
    EXPECT_TRUE(toplu.ogrenciler().empty());
    ASSERT_TRUE(toplu.donemSec(0));
    EXPECT_EQ(toplu.ogrenciler().size(), 3u);
}

TEST_F(TopluBasimTesti, StudentTicksTotalsSortingAndDetails)
{
    // A fifth student on the marked date, so four are listed: 101, 102, 103 and 105, without 104.
    okul.ogrenciler.push_back(
        fixtures::mezun(s("105"), s("ÖMER"), s("ÇELİK"), s("1234"), 1, QDate(2004, 7, 5)));
    kur();
    TopluBasim toplu(oturum);
    toplu.ac();
    ASSERT_TRUE(toplu.tumMeslekDugmesi());
    ASSERT_EQ(toplu.ogrenciler().size(), 4u);
    // The totals keep a leading space; the ticked count is 0 right after listing.
    EXPECT_EQ(toplu.Lorak_Toplamlari_Yaz().first, s(" Toplam Öğrenci : 4"));
    EXPECT_EQ(toplu.Lorak_Toplamlari_Yaz().second, s(" İşaretli Öğrenci : 0"));

    // One row is flipped and the other is set outright; both paths must count towards
    // isaretliSayisi.
    toplu.ogrenciIsaretiniCevir(3);
    toplu.ogrenciIsaretle(1, true);
    EXPECT_EQ(toplu.isaretliSayisi(), 2);
    EXPECT_EQ(toplu.Lorak_Toplamlari_Yaz().second, s(" İşaretli Öğrenci : 2"));
    // The numbers are kept because sorting moves rows, and the ticks must stay with their students
    // rather than with row positions.
    const QString isaretliBir = toplu.ogrenciler()[1].numara;
    const QString isaretliUc = toplu.ogrenciler()[3].numara;

    // By surname in Turkish order (Ç after C, Ö after O, Ş after S, Y last); ticks go along.
    toplu.ogrencileriSirala(5);
    // After sorting on column 5 the surnames follow Turkish letter order, and each student's "1"
    // tick has moved with them.
    QStringList soyadlar;
    for (const TopluOgrenciSatiri &o : toplu.ogrenciler())
        soyadlar << o.soyadi;
    EXPECT_EQ(soyadlar, (QStringList { s("ÇELİK"), s("KAYA"), s("ÖZTÜRK"), s("YILMAZ") }));
    for (const TopluOgrenciSatiri &o : toplu.ogrenciler())
        EXPECT_EQ(o.sec == u"1", o.numara == isaretliBir || o.numara == isaretliUc) << o.numara.toStdString();

    // Same two-press toggle as the trade button: first all four are ticked, then none.
    toplu.tumOgrenciDugmesi();
    EXPECT_EQ(toplu.isaretliSayisi(), 4);
    EXPECT_EQ(toplu.tumOgrenciDugmesiBasligi(), s("Tümü İşaretsiz"));
    toplu.tumOgrenciDugmesi();
    EXPECT_EQ(toplu.isaretliSayisi(), 0);

    // Details of a row, and the case option on them.
    const int ayse = static_cast<int>(numaralar(toplu).indexOf(s("102")));
    // ogrenciGoster fills kTopluKutuSayisi detail boxes for the row, here 102 (AYŞE), who is
    // flagged as a girl by kiz.
    ASSERT_TRUE(toplu.ogrenciGoster(ayse));
    ASSERT_EQ(toplu.kutular().size(), kTopluKutuSayisi);
    EXPECT_EQ(toplu.kutular()[KutuAdi], s("AYŞE"));
    EXPECT_EQ(toplu.kutular()[KutuIl], s("İZMİR"));
    EXPECT_TRUE(toplu.kiz());
    // The case option rewrites the shown boxes to title case, so "AYŞE" becomes "Ayşe", without
    // writing Harf.Txt into the data folder.
    toplu.harfSecenegiTiklandi(true);
    EXPECT_EQ(toplu.kutular()[KutuAdi], s("Ayşe"));
    EXPECT_FALSE(QFile::exists(QDir(veri).filePath(s("Harf.Txt"))));

    // Listing again empties the details.
    ASSERT_TRUE(toplu.LORAK_Ogrencileri_Goster());
    // Listing again clears every detail box, so stale details of a row that may have moved are not
    // shown.
    for (const QString &k : toplu.kutular())
        EXPECT_TRUE(k.isEmpty());
}

TEST_F(TopluBasimTesti, PrintRefusesWithoutTicksAndPrintsTheTickedInListOrder)
{
    kur();
    TopluBasim toplu(oturum);
    toplu.ac();
    ASSERT_TRUE(toplu.tumMeslekDugmesi());
    // yazdir gives both a Sonuc and an optional job; with no ticks the job is empty and the
    // warning is titled "Uyarı".
    const auto yok = toplu.yazdir();
    ASSERT_FALSE(yok);
    EXPECT_FALSE(yok.deger);
    EXPECT_EQ(yok.sonuc.metin, s("Lütfen En Az Bir Adet Öğrenci İşaretleyiniz."));
    EXPECT_EQ(yok.sonuc.baslik, s("Uyarı"));
    EXPECT_EQ(yok.sonuc.gosterim, Gosterim::Mesaj);

    toplu.ogrenciIsaretle(0, true);
    toplu.ogrenciIsaretle(2, true);
    // With small letters on, given names print in mixed case and surnames stay upper case, as in
    // "Ahmet YILMAZ".
    toplu.setKucukHarf(true);
    auto y = toplu.yazdir();
    ASSERT_TRUE(y);
    // The job keeps what was ticked when it was made.
    toplu.tumOgrenciDugmesi();
    // Although every tick was cleared after yazdir, the job still prints rows 0 and 2, one page
    // each, in list order.
    const QString pdf = dosya(s("toplu.pdf"));
    const Sonuc sonuc = y.deger->bas(CiktiHedefi::pdf(pdf));
    ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    EXPECT_EQ(y.deger->belgeSayisi(), 2);
    ASSERT_EQ(pdfSayfaSayisi(pdf), 2);
    EXPECT_TRUE(pdfSayfaMetni(pdf, 1).contains(s("Ahmet YILMAZ"))) << pdfSayfaMetni(pdf, 1).toStdString();
    EXPECT_TRUE(pdfSayfaMetni(pdf, 2).contains(s("İsmail ÖZTÜRK"))) << pdfSayfaMetni(pdf, 2).toStdString();
}

TEST_F(TopluBasimTesti, ArrayIsBuiltInSlicesExactlyAsInOneGo)
{
    for (int i = 0; i < 130; ++i) {
        auto o = fixtures::mezun(
            QString::number(200 + i), s("ÖĞRENCİ"), s("SOYAD%1").arg(i), s("3401"), 1, QDate(2004, 7, 5));
        // Every third student (i = 0, 3, 6, ...) gets "2" and the rest "1", so the array mixes
        // both values.
        o.Ogr_Nufus_Cinsiyeti = i % 3 ? s("1") : s("2");
        okul.ogrenciler.push_back(o);
    }
    kur();
    TopluBasim toplu(oturum);
    toplu.ac();
    ASSERT_TRUE(toplu.tumMeslekDugmesi());
    toplu.tumOgrenciDugmesi();
    // Unticking row 5 makes the ticked set differ from the whole list, and more than 120 rows stay
    // ticked.
    toplu.ogrenciIsaretle(5, false);
    const int isaretli = toplu.isaretliSayisi();
    ASSERT_GT(isaretli, 120);

    auto y = toplu.yazdir();
    ASSERT_TRUE(y);
    std::vector<int> adimlar;
    // The callback returns true to continue. Each call must report the student-reading stage with
    // the ticked count as total, and the done counts must never go down and must end at that
    // total.
    const Sonuc h = y.deger->hazirla([&](BaskiAsamasi asama, int yapilan, int toplam) {
        EXPECT_EQ(asama, BaskiAsamasi::OgrenciOkuma);
        EXPECT_EQ(toplam, isaretli);
        adimlar.push_back(yapilan);
        return true;
    });
    ASSERT_TRUE(h) << h.metin.toStdString();
    ASSERT_FALSE(adimlar.empty());
    EXPECT_EQ(adimlar.back(), isaretli);
    EXPECT_TRUE(std::is_sorted(adimlar.begin(), adimlar.end()));

    // The same array built in one call from the window's list, as a reference for the sliced
    // build.
    Ogrenci_Veri_Dizisi tek;
    ASSERT_TRUE(Lorak_Programi_VeriDizisi(oturum.ogrenciBaglami(false), toplu.ogrenciler(), tek).tamam);
    const Ogrenci_Veri_Dizisi &dizi = y.deger->dizi();
    // Rows are compared from index 1 to n, matching how satirlar is indexed here.
    ASSERT_EQ(dizi.Ogrenci_Sayisi, tek.Ogrenci_Sayisi);
    ASSERT_EQ(dizi.n(), tek.n());
    for (int r = 1; r <= dizi.n(); ++r)
        EXPECT_EQ(dizi.satirlar[static_cast<size_t>(r)].kolon, tek.satirlar[static_cast<size_t>(r)].kolon)
            << r;
    // A successful hazirla also leaves a report object on the job.
    ASSERT_NE(y.deger->rapor(), nullptr);
}

TEST_F(TopluBasimTesti, BuildingFailuresAreShownAndPrintNothing)
{
    kur();
    TopluBasim toplu(oturum);
    toplu.ac();
    ASSERT_TRUE(toplu.tumMeslekDugmesi());
    toplu.tumOgrenciDugmesi();
    auto y = toplu.yazdir();
    ASSERT_TRUE(y);
    // The constants file turns unreadable after the lists were made.
    ASSERT_TRUE(dosyaYaz(yollar.sabit, QByteArray(8192, 'q')));
    kaynakOnbelleginiBosalt();
    const QString pdf = dosya(s("hata.pdf"));
    const Sonuc sonuc = y.deger->bas(CiktiHedefi::pdf(pdf));
    ASSERT_FALSE(sonuc);
    EXPECT_EQ(sonuc.gosterim, Gosterim::Mesaj);
    EXPECT_EQ(sonuc.baslik, s("UYARI"));
    // The failure text starts with "HATA:(", no document is counted and no PDF file is left
    // behind.
    EXPECT_TRUE(sonuc.metin.startsWith(s("HATA:("))) << sonuc.metin.toStdString();
    EXPECT_EQ(y.deger->belgeSayisi(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    // The report was not created: RpBosluk.ini is written by report creation only.
    EXPECT_FALSE(QFile::exists(QDir(veri).filePath(s("RpBosluk.ini"))));
}

TEST_F(TopluBasimTesti, NoTickedStudentFoundIsAMessage)
{
    kur();
    TopluBasim toplu(oturum);
    toplu.ac();
    ASSERT_TRUE(toplu.tumMeslekDugmesi());
    toplu.ogrenciIsaretle(0, true);
    auto y = toplu.yazdir();
    ASSERT_TRUE(y);
    // The student leaves the database after being listed.
    okul.ogrenciler.erase(okul.ogrenciler.begin(), okul.ogrenciler.begin() + 3);
    QString hata;
    // The school is written back without its first three students, so the ticked row no longer
    // exists in the student file.
    ASSERT_TRUE(fixtures::okulYaz(dosya(s("LORAK")), okul, &yollar, &hata)) << hata.toStdString();
    kaynakOnbelleginiBosalt();
    // hazirla without a callback still reports the case where none of the ticked students is
    // found.
    const Sonuc sonuc = y.deger->hazirla();
    ASSERT_FALSE(sonuc);
    EXPECT_EQ(sonuc.gosterim, Gosterim::Mesaj);
    EXPECT_EQ(sonuc.metin, s("İşaretli öğrencilerin hiçbiri öğrenci dosyasında bulunamadı."));
}

TEST_F(TopluBasimTesti, WindowReadingsDoNotWaitForAJobReadingStudents)
{
    kur();
    TopluBasim toplu(oturum);
    toplu.ac();
    ASSERT_TRUE(toplu.tumMeslekDugmesi());
    toplu.tumOgrenciDugmesi();
    auto y = toplu.yazdir();
    ASSERT_TRUE(y);
    // A raw pointer is used because the worker thread reaches the job while y keeps owning it.
    BaskiIsi *is = y.deger.get();

    // okuyor tells the test the worker is inside the first progress callback; devam holds it there
    // until the window has been read.
    std::promise<void> okuyor;
    std::promise<void> devam;
    std::shared_future<void> devamSinyali = devam.get_future().share();
    std::thread isci([&] {
        is->hazirla([&](BaskiAsamasi, int, int) {
            okuyor.set_value();
            devamSinyali.wait();
            return true;
        });
    });
    okuyor.get_future().wait();
    const QStringList once = numaralar(toplu);
    // While the job holds the students open, window reads fail silently at once instead of
    // blocking, and the list stays as it was.
    const Sonuc liste = toplu.LORAK_Ogrencileri_Goster();
    const Sonuc detay = toplu.ogrenciGoster(0);
    devam.set_value();
    isci.join();
    EXPECT_FALSE(liste);
    EXPECT_EQ(liste.gosterim, Gosterim::Sessiz);
    EXPECT_FALSE(detay);
    EXPECT_EQ(detay.gosterim, Gosterim::Sessiz);
    EXPECT_EQ(numaralar(toplu), once);
    // Once released, the job still finishes with all three ticked students.
    EXPECT_EQ(is->belgeSayisi(), 3);
    // Afterwards the window reads again.
    EXPECT_TRUE(toplu.LORAK_Ogrencileri_Goster());
}

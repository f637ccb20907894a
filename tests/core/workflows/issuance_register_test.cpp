/*
 * Tests the issuance register, kept in the layout database of the data folder. The fixture
 * prepares a bulk job for the three sample students; tests print it with recording on and read
 * rows back through kayitDefteriAc and kayitlariOku. They check that a process dying mid-run
 * leaves the register untouched, that a locked register stops a run before output, and that
 * reprint questions and filters answer from it. A layout database lacking the table gains it
 * through the CLI.
 */
#include "workflows/issuance_register.h"

#include "render/pdf_sink.h"
#include "workflow_support.h"
#include "workflows/bulk_print.h"
#include "workflows/single_print.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <sys/wait.h>
#include <unistd.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

class BasimKaydiCekirdek : public OturumTesti {
protected:
    void SetUp() override
    {
        OturumTesti::SetUp();
        okulKur(fixtures::ornekOkul());
        belgeTarihiYaz(s("05.07.2004"));
    }

    // Ticks every trade and student and runs hazirla, so the returned job already has its array
    // and report. The session and window are locals, and tests go on using the job after them.
    std::unique_ptr<BaskiIsi> topluIs()
    {
        BaskiOturumu oturum;
        EXPECT_TRUE(oturum.ac(veri));
        TopluBasim toplu(oturum);
        toplu.ac();
        toplu.tumMeslekDugmesi();
        toplu.tumOgrenciDugmesi();
        auto is = toplu.yazdir();
        EXPECT_TRUE(is) << is.sonuc.metin.toStdString();
        if (is) {
            EXPECT_TRUE(is.deger->hazirla());
        }
        return std::move(is.deger);
    }

    // A new connection for each read; an empty filter returns every row.
    std::vector<BasimKaydi> kayitlar(const KayitSuzgeci &suzgec = {})
    {
        SqliteDatabase db;
        EXPECT_TRUE(kayitDefteriAc(veri, db));
        return kayitlariOku(db, suzgec).deger;
    }

    // A run's pages into a PDF, recorded.
    std::unique_ptr<PageSink> kayitliPdf(const BaskiIsi &is, const QString &pdf, QString *hata)
    {
        // A PDF sink wrapped by kayitliCikti so each page handed over is also recorded; on any
        // failure null is returned with hata set.
        auto ic = std::make_unique<PdfSink>(pdf);
        if (!ic->open(hata))
            return nullptr;
        KayitBilgisi bilgi;
        bilgi.veriKlasoru = veri;
        bilgi.formNo = is.formNo();
        bilgi.tur = CiktiTuru::Pdf;
        bilgi.yer = pdf;
        // Page sequence numbers start at 0 while array rows start at 1, hence sira + 1; is is
        // captured by reference, so the job must outlive the sink.
        bilgi.satir = [&is](int sira) { return &is.dizi().satirlar[static_cast<size_t>(sira) + 1]; };
        return kayitliCikti(std::move(ic), std::move(bilgi), hata);
    }
};

} // namespace

// The process dies after two pages were handed over and before the output was finished: the
// next opening finds the register as it was, and the file is a sound database.
TEST_F(BasimKaydiCekirdek, ADeathMidRunLeavesTheRegisterAsItWas)
{
    std::unique_ptr<BaskiIsi> is = topluIs();
    ASSERT_EQ(is->belgeSayisi(), 3);
    // The first print is not recorded; only after setDosyaKaydi(true) does a print add the three
    // rows.
    ASSERT_TRUE(is->bas(CiktiHedefi::pdf(dosya(s("ilk.pdf")))));
    is->setDosyaKaydi(true);
    ASSERT_TRUE(is->bas(CiktiHedefi::pdf(dosya(s("ikinci.pdf")))));
    ASSERT_EQ(kayitlar().size(), 3u);

    const QString pdf = dosya(s("yarim.pdf"));
    // The child builds its own copy of the report, restarts it and hands two pages to the
    // recording sink. _exit ends it without running destructors or finishing the output, and it
    // exits 0 only if both pages were accepted.
    const pid_t cocuk = fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
        QString hata;
        std::unique_ptr<PageSink> sink = kayitliPdf(*is, pdf, &hata);
        CertificateReport rapor = *is->rapor();
        rapor.Yeni_Rapor();
        CertificatePage sayfa;
        int verilen = 0;
        while (sink && verilen < 2 && rapor.sonrakiSayfa(is->dizi(), &sayfa) && sink->addPage(sayfa, &hata))
            ++verilen;
        // Gone without a word, as at a power cut.
        _exit(verilen == 2 ? 0 : 1);
    }
    int durum = 0;
    // The parent insists on a normal exit with status 0, so the death came after two pages, not
    // from an earlier failure.
    ASSERT_EQ(waitpid(cocuk, &durum, 0), cocuk);
    ASSERT_TRUE(WIFEXITED(durum));
    ASSERT_EQ(WEXITSTATUS(durum), 0);

    // Still the three earlier rows, no half-written PDF, and SQLite's integrity check reports
    // "ok".
    EXPECT_EQ(kayitlar().size(), 3u);
    EXPECT_FALSE(QFile::exists(pdf));
    SqliteDatabase db;
    ASSERT_TRUE(db.open(layoutDatabasePath(veri)));
    SqliteStatement kontrol;
    ASSERT_TRUE(kontrol.prepare(db, s("PRAGMA integrity_check")));
    ASSERT_EQ(kontrol.step(), SqliteStatement::Adim::Satir);
    EXPECT_EQ(kontrol.value(0).toString(), s("ok"));
}

// A register that cannot be written stops the run before any page goes out.
TEST_F(BasimKaydiCekirdek, ARunThatCannotBeRecordedDoesNotStart)
{
    std::unique_ptr<BaskiIsi> is = topluIs();
    is->setDosyaKaydi(true);
    // Another connection holds the write lock for longer than the wait.
    SqliteDatabase kilitli;
    ASSERT_TRUE(kilitli.open(layoutDatabasePath(veri)));
    // An exclusive transaction on another connection keeps the register unwritable for the whole
    // run.
    ASSERT_TRUE(kilitli.exec(s("BEGIN EXCLUSIVE")));
    const QString pdf = dosya(s("kilitli.pdf"));
    const Sonuc sonuc = is->bas(CiktiHedefi::pdf(pdf));
    // The run fails with a "Basım kaydı" message before any PDF exists; after the rollback the
    // register is still empty.
    EXPECT_FALSE(sonuc);
    EXPECT_TRUE(sonuc.metin.contains(s("Basım kaydı"))) << sonuc.metin.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_TRUE(kilitli.exec(s("ROLLBACK")));
    EXPECT_TRUE(kayitlar().empty());
}

TEST_F(BasimKaydiCekirdek, FiltersAndReprintQuestions)
{
    std::unique_ptr<BaskiIsi> is = topluIs();
    is->setDosyaKaydi(true);
    ASSERT_TRUE(is->bas(CiktiHedefi::pdf(dosya(s("a.pdf")))));
    const std::vector<BasimKaydi> hepsi = kayitlar();
    ASSERT_EQ(hepsi.size(), 3u);

    // Asked about every row, or some of them.
    SqliteDatabase db;
    ASSERT_TRUE(kayitDefteriAc(veri, db));
    // One entry per earlier print of form 1; satir is the 1-based array row, so entry 1 is row 2,
    // carrying the student number and the time of its last print.
    const auto onceki = oncekiBasimlar(db, 1, is->dizi());
    ASSERT_TRUE(onceki);
    ASSERT_EQ(onceki.deger.size(), 3u);
    EXPECT_EQ(onceki.deger[1].satir, 2);
    EXPECT_EQ(onceki.deger[1].ogrenciNo, hepsi[1].ogrenciNo);
    EXPECT_EQ(onceki.deger[1].sonZaman, hepsi[1].zaman);
    // A row list narrows the question to those rows; form 2 has no prints at all.
    EXPECT_EQ(oncekiBasimlar(db, 1, is->dizi(), { 3 }).deger.size(), 1u);
    EXPECT_TRUE(oncekiBasimlar(db, 2, is->dizi()).deger.empty()); // another form type

    const QDateTime zaman(QDate(2026, 12, 12), QTime(14, 5));
    const OncekiBasim ayse { 2, s("102"), s("AYŞE"), s("KAYA"), zaman };
    const OncekiBasim numarasiz { 1, QString(), s("ALİ"), s("VELİ"), zaman };
    // Twelve earlier prints: the long question lists 10 of them and sums up the other 2.
    std::vector<OncekiBasim> on(12, ayse);
    const struct {
        std::vector<OncekiBasim> oncekiler;
        int basilacak;
        const char *metin;
    } durumlar[] = {
        { {}, 1, "" },
        { { ayse }, 1, "AYŞE KAYA (102) için bu belge 12.12.2026 14:05'te basıldı.\nYeniden basılsın mı?" },
        { { numarasiz }, 1, "ALİ VELİ için bu belge 12.12.2026 14:05'te basıldı.\nYeniden basılsın mı?" },
        { { ayse, numarasiz }, 5,
            "Basılacak 5 belgeden 2 tanesi bu form türünde daha önce basıldı:\n"
            "AYŞE KAYA (102): 12.12.2026 14:05\nALİ VELİ: 12.12.2026 14:05\n\n"
            "Bunlar da yeniden basım olarak basılsın mı?" },
        { { ayse }, 3,
            "Basılacak 3 belgeden 1 tanesi bu form türünde daha önce basıldı:\n"
            "AYŞE KAYA (102): 12.12.2026 14:05\n\nBunlar da yeniden basım olarak basılsın mı?" },
    };
    // No earlier prints give an empty text. A single document gets a personal question, with the
    // number in parentheses only when present. Otherwise a count summary lists each student.
    for (const auto &d : durumlar)
        EXPECT_EQ(yenidenBasimSorusu(d.oncekiler, d.basilacak), QString::fromUtf8(d.metin));
    const QString uzun = yenidenBasimSorusu(on, 40);
    EXPECT_EQ(uzun.count(s("AYŞE KAYA (102): ")), 10);
    EXPECT_TRUE(uzun.contains(s("... ve 2 öğrenci daha")));

    // Filters: by number, by name in any letter case, trade, dates, reprints only.
    KayitSuzgeci f;
    f.ogrenciNo = s("102");
    EXPECT_EQ(kayitlar(f).size(), 1u);
    f = {};
    f.ogrenci = s("ismail");
    ASSERT_EQ(kayitlar(f).size(), 1u);
    EXPECT_EQ(kayitlar(f)[0].soyadi, s("ÖZTÜRK"));
    f = {};
    f.meslek = s("kaynakçılık");
    EXPECT_EQ(kayitlar(f).size(), 2u);
    f = {};
    // Everything was printed today, so a start of tomorrow finds nothing, while today to today
    // finds all three.
    f.baslangic = QDate::currentDate().addDays(1);
    EXPECT_TRUE(kayitlar(f).empty());
    f = {};
    f.bitis = QDate::currentDate();
    f.baslangic = QDate::currentDate();
    EXPECT_EQ(kayitlar(f).size(), 3u);
    f = {};
    // None of the rows is a reprint, so this filter finds nothing.
    f.yalnizYeniden = true;
    EXPECT_TRUE(kayitlar(f).empty());
    // A name with an apostrophe is a value like any other.
    f = {};
    // Text with quotes is matched as a plain student number and finds no row.
    f.ogrenciNo = s("1' OR '1'='1");
    EXPECT_TRUE(kayitlar(f).empty());
}

// A layout database from before the register: it gains the table and keeps working.
TEST_F(BasimKaydiCekirdek, OldLayoutDatabaseGainsTheTable)
{
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(layoutDatabasePath(veri)));
        // Dropping the table makes the layout database look like one from before the register.
        ASSERT_TRUE(db.exec(s("DROP TABLE BasimKaydi")));
    }
    const auto cli = [&](const QStringList &args) {
        return cliCalistir(QStringList { s("--data-dir"), veri } + args);
    };
    // Listing through the CLI succeeds with an empty array and brings the table back, including
    // the Bozuk_Nedeni column.
    const CliSonucu liste = cli({ s("register"), s("list"), s("--json") });
    ASSERT_EQ(liste.kod, 0) << liste.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(liste.out.toUtf8()).array().size(), 0);
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(layoutDatabasePath(veri)));
        SqliteStatement sutun;
        ASSERT_TRUE(sutun.prepare(db, s("SELECT COUNT(*) FROM pragma_table_info('BasimKaydi') WHERE name = 'Bozuk_Nedeni'")));
        ASSERT_EQ(sutun.step(), SqliteStatement::Adim::Satir);
        EXPECT_EQ(sutun.value(0).toLongLong(), 1);
    }
    EXPECT_EQ(cli({ s("layout"), s("show"), s("--form"), s("1") }).kod, 0);
    // A recorded CLI print writes the three rows to the recreated table.
    ASSERT_EQ(cli({ s("print"), s("--all"), s("--pdf"), dosya(s("b.pdf")), s("--record") }).kod, 0);
    EXPECT_EQ(kayitlar().size(), 3u);

    // Read only and without the table: a clear message, nothing else.
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(layoutDatabasePath(veri)));
        ASSERT_TRUE(db.exec(s("DROP TABLE BasimKaydi")));
    }
    // The file is made owner-read-only; the test stops early where the file stays writable anyway.
    QFile::setPermissions(layoutDatabasePath(veri), QFile::ReadOwner);
    if (QFileInfo(layoutDatabasePath(veri)).isWritable())
        return; // the superuser writes whatever the permissions say
    const CliSonucu salt = cli({ s("register"), s("list") });
    // Without the table and unable to create it, the command exits with 1 and names "Basım kaydı".
    EXPECT_EQ(salt.kod, 1);
    EXPECT_TRUE(salt.err.contains(s("Basım kaydı"))) << salt.err.toStdString();
}

// The issuance register against a real CUPS queue of a private scheduler: what the queue got
// and what the register holds, read back through belgebas-cli.

#include "printing/printer_target.h"
#include "workflows/bulk_print.h"
#include "workflows/issuance_register.h"

#include "core/workflows/workflow_support.h"
#include "support/ozel_cups.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::test;

namespace {

// Name of the CUPS queue this file creates. It is also passed as the `--printer` value and
// expected back in each record's printer field. The queue's PDF output file is named after it.
const QString kKuyruk = QStringLiteral("Basim_Kaydi_PDF");

// Set by the environment only after the queue exists, and cleared in TearDown. A failed setup
// therefore leaves it null, and every test stops at the `ASSERT_NE` in its SetUp.
OzelCups *g_cups = nullptr;

// Starts one private scheduler with one PDF queue for the whole test program, so each test reuses
// the queue instead of creating its own.
class CupsOrtami final : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_tmp->isValid());
        // Points TMPDIR at the temporary folder before the scheduler starts, so anything launched
        // afterwards that honours TMPDIR writes inside a folder removed in TearDown.
        qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
        m_cups = std::make_unique<OzelCups>();
        QString hata;
        ASSERT_TRUE(m_cups->baslat(&hata)) << hata.toStdString();
        const QString model = m_cups->model(QStringLiteral("Generic PDF Printer"), &hata);
        ASSERT_FALSE(model.isEmpty()) << hata.toStdString();
        // The output file given here is the same path kuyrukDosyasi() builds. The two must stay in
        // step, or the tests read a file the queue never writes.
        ASSERT_TRUE(m_cups->kuyrukEkle(kKuyruk, QDir(m_cups->ciktiKlasoru()).filePath(kKuyruk + QStringLiteral(".pdf")),
            { QStringLiteral("-m"), model }, &hata))
            << hata.toStdString();
        g_cups = m_cups.get();
        yaziciHedefiniKur();
    }
    void TearDown() override
    {
        yaziciAciciKur({});
        // Resets in reverse order of creation: the queue first, then the scheduler, then the
        // temporary folder.
        if (m_cups)
            m_cups->kuyrukSil(kKuyruk);
        g_cups = nullptr;
        m_cups.reset();
        m_tmp.reset();
    }

private:
    std::unique_ptr<OzelCups> m_cups;
    std::unique_ptr<QTemporaryDir> m_tmp;
};

// Registered during static initialisation. gtest takes ownership of the environment and runs its
// SetUp before any test.
[[maybe_unused]] ::testing::Environment *const kOrtam = ::testing::AddGlobalTestEnvironment(new CupsOrtami);

QString kuyrukDosyasi()
{
    // Every job the queue prints goes into this one file, which is why each test removes it in
    // SetUp and waits for the queue to empty before reading it.
    return QDir(g_cups->ciktiKlasoru()).filePath(kKuyruk + QStringLiteral(".pdf"));
}

// Jobs the queue has had, finished or not.
int isSayisi()
{
    // With `-W all`, lpstat lists completed jobs as well as pending ones, so the count only grows.
    // A run that sends nothing leaves it unchanged.
    const auto s = g_cups->arac(
        QStringLiteral("lpstat"), { QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), kKuyruk });
    // Counts one line per job, so two jobs printed so far give 2. A failing lpstat gives -1, which
    // never equals a real count, so a comparison against it fails rather than passing by accident.
    return s.kod == 0 ? static_cast<int>(s.out.split(u'\n', Qt::SkipEmptyParts).size()) : -1;
}

// Until the queue has no job left to do: its file is then complete.
bool kuyrukBosalsin()
{
    // Without `-W`, lpstat lists only jobs not yet completed, so empty output means nothing is
    // left. It polls every 100 ms and gives up after 180 seconds.
    QDeadlineTimer sinir(180000);
    while (!sinir.hasExpired()) {
        const auto s = g_cups->arac(QStringLiteral("lpstat"), { QStringLiteral("-o"), kKuyruk });
        if (s.kod == 0 && s.out.trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

class BasimKaydiTesti : public OturumTesti {
protected:
    void SetUp() override
    {
        OturumTesti::SetUp();
        ASSERT_NE(g_cups, nullptr);
        // Removes the previous test's output so page counts and page texts come only from this
        // test's jobs.
        QFile::remove(kuyrukDosyasi());
        okulKur(fixtures::ornekOkul());
        // This date is what the records must carry as certificate_date.
        belgeTarihiYaz(s("05.07.2004"));
    }

    CliSonucu cli(const QStringList &args) const
    {
        // Every call is bound to this test's data folder, so the register read back is the one the
        // print runs wrote.
        return cliCalistir(QStringList { QStringLiteral("--data-dir"), veri } + args);
    }

    QJsonArray kayitlar(const QStringList &suzgec = {}) const
    {
        const CliSonucu c = cli(QStringList { QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--json") } + suzgec);
        EXPECT_EQ(c.kod, 0) << c.err.toStdString();
        // Output that is not a JSON array yields an empty array, so the size checks that follow
        // fail instead of crashing.
        return QJsonDocument::fromJson(c.out.toUtf8()).array();
    }

    CliSonucu hepsiniBas(const QStringList &ek = {}) const
    {
        return cli(QStringList { QStringLiteral("print"), QStringLiteral("--all"), QStringLiteral("--printer"), kKuyruk } + ek);
    }
};

} // namespace

TEST_F(BasimKaydiTesti, BulkRunToPrinterIsRecordedPageByPage)
{
    const CliSonucu bas = hepsiniBas();
    ASSERT_EQ(bas.kod, 0) << bas.err.toStdString();
    ASSERT_TRUE(kuyrukBosalsin());
    // The sample school has three students, so one page each.
    ASSERT_EQ(pdfSayfaSayisi(kuyrukDosyasi()), 3);

    const QJsonArray k = kayitlar();
    ASSERT_EQ(k.size(), 3);
    const fixtures::OkulFiksturu okul = fixtures::ornekOkul();
    QStringList numaralar;
    // Record i is matched with page i + 1 (pages are numbered from 1). This checks that the
    // register order follows the order the pages reached the printer.
    for (int i = 0; i < 3; ++i) {
        const QJsonObject o = k[i].toObject();
        numaralar << o[s("student")].toString();
        // The page the queue printed in that place is this student's.
        const QString sayfa = pdfSayfaMetni(kuyrukDosyasi(), i + 1);
        EXPECT_TRUE(sayfa.contains(o[s("surname")].toString())) << sayfa.toStdString();
        EXPECT_TRUE(sayfa.contains(o[s("certificate_no")].toString())) << sayfa.toStdString();
        EXPECT_EQ(o[s("form")].toInt(), 1);
        EXPECT_EQ(o[s("output")].toString(), s("Yazıcı"));
        EXPECT_EQ(o[s("printer")].toString(), kKuyruk);
        EXPECT_FALSE(o[s("reprint")].toBool());
        EXPECT_FALSE(o[s("spoiled")].toBool());
        EXPECT_EQ(o[s("certificate_date")].toString(), s("05.07.2004"));
        EXPECT_FALSE(o[s("trade")].toString().isEmpty());
        EXPECT_TRUE(QDateTime::fromString(o[s("time")].toString(), Qt::ISODate).isValid());
        bool bulundu = false;
        for (const fixtures::OkulOgrencisi &og : okul.ogrenciler)
            if (og.Ogr_Numarasi == o[s("student")].toString()) {
                bulundu = true;
                EXPECT_EQ(o[s("name")].toString(), og.Ogr_Adi);
                EXPECT_EQ(o[s("surname")].toString(), og.Ogr_Soyadi);
            }
        EXPECT_TRUE(bulundu) << o[s("student")].toString().toStdString();
    }
    // Sorted so the check is only that each of the three students was recorded once.
    numaralar.sort();
    EXPECT_EQ(numaralar, (QStringList { s("101"), s("102"), s("103") }));

    // Again: refused without --reprint, one question for the run, nothing printed or recorded.
    const int isler = isSayisi();
    const CliSonucu tekrar = hepsiniBas();
    EXPECT_EQ(tekrar.kod, 1);
    EXPECT_TRUE(tekrar.err.contains(s("Basılacak 3 belgeden 3 tanesi bu form türünde daha önce basıldı"))) << tekrar.err.toStdString();
    EXPECT_TRUE(tekrar.err.contains(s("--reprint")));
    EXPECT_EQ(isSayisi(), isler);
    EXPECT_EQ(kayitlar().size(), 3);

    // One student, with --reprint: recorded as a reprint.
    const CliSonucu tek = cli({ s("print"), s("--student"), s("102"), s("--printer"), kKuyruk });
    // A single student already printed is refused too. The message names the student and the
    // earlier print time.
    EXPECT_EQ(tek.kod, 1);
    EXPECT_TRUE(tek.err.contains(s("AYŞE KAYA (102) için bu belge ")) && tek.err.contains(s("'te basıldı."))) << tek.err.toStdString();
    const CliSonucu yeniden = cli({ s("print"), s("--student"), s("102"), s("--printer"), kKuyruk, s("--reprint") });
    ASSERT_EQ(yeniden.kod, 0) << yeniden.err.toStdString();
    const QJsonArray son = kayitlar({ s("--student"), s("102") });
    // The first record is the original print and the second the reprint. The `--reprints` filter
    // below must return only the latter.
    ASSERT_EQ(son.size(), 2);
    EXPECT_FALSE(son[0].toObject()[s("reprint")].toBool());
    EXPECT_TRUE(son[1].toObject()[s("reprint")].toBool());
    EXPECT_EQ(kayitlar({ s("--reprints") }).size(), 1);
    // Waits until the reprint job is done so the next test does not delete a file still being
    // written.
    ASSERT_TRUE(kuyrukBosalsin());
}

TEST_F(BasimKaydiTesti, StoppedOrFailedRunRecordsOnlyWhatThePrinterGot)
{
    // Drives the print workflow directly instead of through the CLI, so the run can be stopped
    // midway by the progress callback.
    BaskiOturumu oturum;
    ASSERT_TRUE(oturum.ac(veri));
    // Each call marks every trade and every listed student on a fresh bulk print and returns its
    // job. Each block below therefore starts from a new job.
    const auto isYap = [&] {
        TopluBasim toplu(oturum);
        toplu.ac();
        for (size_t i = 0; i < toplu.meslekler().size(); ++i)
            toplu.meslekIsaretle(static_cast<int>(i), true);
        toplu.LORAK_Ogrencileri_Goster();
        for (size_t i = 0; i < toplu.ogrenciler().size(); ++i)
            toplu.ogrenciIsaretle(static_cast<int>(i), true);
        auto y = toplu.yazdir();
        EXPECT_TRUE(y) << y.sonuc.metin.toStdString();
        return std::move(y.deger);
    };
    const int isler = isSayisi();

    // Stopped after two of the three pages: the printer got nothing, the register holds nothing.
    {
        std::unique_ptr<BaskiIsi> is = isYap();
        ASSERT_TRUE(is);
        int sayfa = 0;
        // Returning false stops the run. During page generation, the first page makes sayfa 1 (1 <
        // 2, go on) and the second makes it 2 (2 < 2 fails, stop). So two of the three pages were
        // made and none was sent.
        const Sonuc sonuc = is->bas(CiktiHedefi::yazici(kKuyruk), [&](BaskiAsamasi asama, int, int) {
            return asama != BaskiAsamasi::SayfaUretimi || ++sayfa < 2;
        });
        EXPECT_FALSE(sonuc);
        EXPECT_EQ(sayfa, 2);
        EXPECT_EQ(isSayisi(), isler);
        EXPECT_EQ(kayitlar().size(), 0);
    }
    // The queue refusing jobs: a failure, nothing recorded.
    {
        // cupsreject makes the queue refuse new jobs, so `bas` must fail at submission.
        ASSERT_EQ(g_cups->arac(s("cupsreject"), { kKuyruk }).kod, 0);
        std::unique_ptr<BaskiIsi> is = isYap();
        ASSERT_TRUE(is);
        EXPECT_FALSE(is->bas(CiktiHedefi::yazici(kKuyruk)));
        // Re-enabled before the register check so the last block can print even if that check
        // fails.
        ASSERT_EQ(g_cups->arac(s("cupsaccept"), { kKuyruk }).kod, 0);
        EXPECT_EQ(kayitlar().size(), 0);
    }
    // The whole run: one job, three records.
    {
        std::unique_ptr<BaskiIsi> is = isYap();
        ASSERT_TRUE(is);
        const Sonuc sonuc = is->bas(CiktiHedefi::yazici(kKuyruk));
        ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
        // The three pages go as one job, yet each student gets its own record.
        EXPECT_EQ(isSayisi(), isler + 1);
        EXPECT_EQ(kayitlar().size(), 3);
        ASSERT_TRUE(kuyrukBosalsin());
    }
}

TEST_F(BasimKaydiTesti, FilesAreRecordedOnlyWhenAskedFor)
{
    const QString pdf = dosya(s("belgeler.pdf"));
    ASSERT_EQ(cli({ s("print"), s("--all"), s("--pdf"), pdf }).kod, 0);
    EXPECT_EQ(pdfSayfaSayisi(pdf), 3);
    // Writing to a PDF file without `--record` leaves the register empty.
    EXPECT_EQ(kayitlar().size(), 0);

    const CliSonucu kayitli = cli({ s("print"), s("--all"), s("--pdf"), pdf, s("--record") });
    ASSERT_EQ(kayitli.kod, 0) << kayitli.err.toStdString();
    const QJsonArray k = kayitlar();
    ASSERT_EQ(k.size(), 3);
    EXPECT_EQ(k[0].toObject()[s("output")].toString(), s("PDF"));
    // For file output, the printer field holds the output path.
    EXPECT_EQ(k[0].toObject()[s("printer")].toString(), pdf);

    // The data folder's setting does the same for every run.
    ASSERT_TRUE(dosyalarKaydedilsin(veri, true));
    const CliSonucu ayarli = cli({ s("print"), s("--student"), s("101"), s("--docx"), dosya(s("b.docx")), s("--reprint") });
    ASSERT_EQ(ayarli.kod, 0) << ayarli.err.toStdString();
    EXPECT_EQ(kayitlar().size(), 4);
}

TEST_F(BasimKaydiTesti, SpoilAndExport)
{
    ASSERT_EQ(hepsiniBas().kod, 0);
    ASSERT_TRUE(kuyrukBosalsin());
    const QJsonArray k = kayitlar();
    ASSERT_EQ(k.size(), 3);
    // Id of the second record, used as the target of every spoil call below.
    const QString id = QString::number(k[1].toObject()[s("id")].toInteger());

    // Bad spoil calls and their exit codes. Usage errors (missing or blank reason, non-numeric id)
    // give 2. A well-formed id with no record gives 1.
    const struct {
        QStringList args;
        int kod;
        const char *mesaj;
    } hatalar[] = {
        { { s("register"), s("spoil"), id }, 2, "--reason" },
        { { s("register"), s("spoil"), id, s("--reason"), s("  ") }, 2, "--reason" },
        { { s("register"), s("spoil"), s("999"), s("--reason"), s("x") }, 1, "999 numaralı kayıt yok." },
        { { s("register"), s("spoil"), s("abc"), s("--reason"), s("x") }, 2, "Kayıt numarası" },
    };
    for (const auto &h : hatalar) {
        const CliSonucu c = cli(h.args);
        EXPECT_EQ(c.kod, h.kod) << h.args.join(u' ').toStdString();
        EXPECT_TRUE(c.err.contains(QString::fromUtf8(h.mesaj))) << c.err.toStdString();
    }
    // None of the rejected calls may have marked the record.
    EXPECT_EQ(kayitlar()[1].toObject()[s("spoiled")].toBool(), false);

    const CliSonucu bozuk = cli({ s("register"), s("spoil"), id, s("--reason"), s("Kağıt sıkıştı; İmza eksik") });
    ASSERT_EQ(bozuk.kod, 0) << bozuk.err.toStdString();
    const QJsonObject o = kayitlar()[1].toObject();
    EXPECT_TRUE(o[s("spoiled")].toBool());
    EXPECT_EQ(o[s("spoiled_reason")].toString(), s("Kağıt sıkıştı; İmza eksik"));

    // A spoiled form does not count as printed: printing that student again asks nothing.
    const CliSonucu tekrar = cli({ s("print"), s("--student"), o[s("student")].toString(), s("--printer"), kKuyruk });
    EXPECT_EQ(tekrar.kod, 0) << tekrar.err.toStdString();
    ASSERT_TRUE(kuyrukBosalsin());
    ASSERT_EQ(kayitlar().size(), 4);
    EXPECT_FALSE(kayitlar()[3].toObject()[s("reprint")].toBool());

    const QString xlsx = dosya(s("kayit.xlsx"));
    const CliSonucu disa = cli({ s("register"), s("export"), s("--xlsx"), xlsx });
    ASSERT_EQ(disa.kod, 0) << disa.err.toStdString();
    EXPECT_TRUE(disa.out.contains(s("4 kayıt yazıldı")));
    // Reads the shared string table and the first sheet straight out of the xlsx zip, so the check
    // does not depend on a spreadsheet library.
    const CliSonucu oku = programCalistir(s("python3"),
        { s("-c"),
            s("import sys,zipfile;z=zipfile.ZipFile(sys.argv[1]);"
              "print(z.read('xl/sharedStrings.xml').decode());print(z.read('xl/worksheets/sheet1.xml').decode())"),
            xlsx });
    ASSERT_EQ(oku.kod, 0) << oku.err.toStdString();
    for (const QString &beklenen : { s("Bozuk Basım"), s("Kağıt sıkıştı; İmza eksik"), s("AYŞE"), s("ÖZTÜRK"), kKuyruk })
        EXPECT_TRUE(oku.out.contains(beklenen)) << beklenen.toStdString();
    // Header and four rows.
    EXPECT_EQ(oku.out.count(s("<row ")), 5);
    // No hidden file is left beside the export, so any temporary file used while writing it is
    // gone.
    EXPECT_TRUE(QDir(QFileInfo(xlsx).absolutePath()).entryList({ s(".*") }, QDir::Files | QDir::Hidden).isEmpty());

    // A folder that takes no file: a message and no half file.
    const QString yok = dosya(s("yok/kayit.xlsx"));
    const CliSonucu hatali = cli({ s("register"), s("export"), s("--xlsx"), yok });
    EXPECT_EQ(hatali.kod, 1);
    EXPECT_FALSE(QFileInfo::exists(yok));
}

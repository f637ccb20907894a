// Printing to real CUPS queues of a private scheduler: the queues write each job into a file,
// which is read back with poppler's tools.

#include "printing/printer_sink.h"
#include "printing/printer_target.h"
#include "render/printer_calibration.h"

#include "core/render/render_support.h"
#include "render/certificate_report.h"
#include "render/report_run.h"
#include "render/single_array.h"
#include "store/layout_database.h"
#include "store/printer_settings.h"
#include "support/ozel_cups.h"
#include "workflows/output_target.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <numbers>

using namespace belgebas;
using namespace belgebas::rendertest;
using belgebas::test::OzelCups;

namespace {

const QString kGenel = QStringLiteral("Belge_PDF"); // the generic PDF printer of cups-filters
const QString kKenarli = QStringLiteral("Belge_Kenarli"); // the same with other edges, turning the other way
// A queue added and removed in each case of the refusal test.
const QString kGecici = QStringLiteral("Belge_Gecici");
// Each space-separated pair must come out of the printed PDF unchanged on every page.
const QString kHarfler = QStringLiteral("İı Şş Ğğ Çç Öö Üü");

// Set by the environment's SetUp and cleared in TearDown; the fixtures check it before use.
OzelCups *g_cups = nullptr;
QTemporaryDir *g_geciciKlasor = nullptr;

// The scheduler lives for the whole test program, started before anything asks for a printer.
class CupsOrtami final : public ::testing::Environment {
public:
    // TMPDIR is set before the scheduler starts and before any sink exists, so temporary files of
    // sinks land in m_tmp, where geciciArtiklar looks.
    void SetUp() override
    {
        // The sink's own temporary files go here, where a test can look for leftovers.
        m_tmp = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_tmp->isValid());
        qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
        g_geciciKlasor = m_tmp.get();
        m_cups = std::make_unique<OzelCups>();
        QString hata;
        // When the scheduler does not start, SetUp stops with its message and g_cups stays null,
        // so every fixture's check fails instead of dereferencing null.
        ASSERT_TRUE(m_cups->baslat(&hata)) << hata.toStdString();
        g_cups = m_cups.get();
    }
    // Every remaining queue is removed while the scheduler still runs. The globals are cleared
    // before the objects they point to are freed.
    void TearDown() override
    {
        if (m_cups) {
            for (const QString &ad : PrinterSink::yazicilar())
                m_cups->kuyrukSil(ad);
        }
        g_cups = nullptr;
        m_cups.reset();
        g_geciciKlasor = nullptr;
        m_tmp.reset();
    }

private:
    std::unique_ptr<OzelCups> m_cups;
    std::unique_ptr<QTemporaryDir> m_tmp;
};

// Registered during static initialisation, so gtest runs SetUp once before the first test; gtest
// takes ownership of the environment object.
[[maybe_unused]] ::testing::Environment *const kOrtam = ::testing::AddGlobalTestEnvironment(new CupsOrtami);

// Each queue writes into <output folder>/<queue>.pdf. The tests remove the file before a job, so a
// file found afterwards came from that job.
QString ciktiDosyasi(const QString &kuyruk)
{
    return QDir(g_cups->ciktiKlasoru()).filePath(kuyruk + QStringLiteral(".pdf"));
}

// The model is looked up once and kept in the static. An empty result is not kept, so a failed
// lookup is tried again on the next call.
QString genelModel(QString *hata)
{
    static QString model;
    if (model.isEmpty())
        model = g_cups->model(QStringLiteral("Generic PDF Printer"), hata);
    return model;
}

// Adds the queue unless it is there (a test may have taken every queue away).
bool genelKuyruk(const QString &ad, QString *hata)
{
    if (PrinterSink::yazicilar().contains(ad))
        return true;
    const QString model = genelModel(hata);
    // A missing model gives false before any queue is added. In that case hata holds whatever the
    // lookup reported.
    return !model.isEmpty()
        && g_cups->kuyrukEkle(ad, ciktiDosyasi(ad), { QStringLiteral("-m"), model }, hata);
}

// The generic PDF printer's PPD with other printable edges for A4 and landscape turned clockwise.
bool kenarliKuyruk(QString *hata)
{
    if (PrinterSink::yazicilar().contains(kKenarli))
        return true;
    // The generic queue must exist first, because its installed PPD is the source of the edited
    // copy.
    if (!genelKuyruk(kGenel, hata))
        return false;
    QFile kaynak(g_cups->ppdYolu(kGenel));
    if (!kaynak.open(QIODevice::ReadOnly)) {
        *hata = kaynak.fileName() + QStringLiteral(": ") + kaynak.errorString();
        return false;
    }
    // Read as Latin-1 and written back as Latin-1, so bytes outside ASCII survive the round trip.
    QString ppd = QString::fromLatin1(kaynak.readAll());
    static const QRegularExpression alan(
        QStringLiteral("^\\*ImageableArea A4/A4: \"[^\"]*\""), QRegularExpression::MultilineOption);
    static const QRegularExpression yon(
        QStringLiteral("^\\*LandscapeOrientation:.*$"), QRegularExpression::MultilineOption);
    if (!ppd.contains(alan)) {
        *hata = QStringLiteral("A4 printable area not found in ") + kaynak.fileName();
        return false;
    }
    // The printable area in points, as llx lly urx ury. For a sheet 842 points tall, ppdOku turns
    // it into x 30 to 560 and y 22 to 822, measured from the top.
    ppd.replace(alan, QStringLiteral("*ImageableArea A4/A4: \"30 20 560 820\""));
    // An existing orientation line is replaced; otherwise the line is inserted before
    // *ColorDevice:.
    if (ppd.contains(yon))
        ppd.replace(yon, QStringLiteral("*LandscapeOrientation: Minus90"));
    else
        ppd.replace(
            QStringLiteral("*ColorDevice:"), QStringLiteral("*LandscapeOrientation: Minus90\n*ColorDevice:"));
    const QString yol = QDir(g_cups->klasor()).filePath(QStringLiteral("kenarli.ppd"));
    QFile hedef(yol);
    if (!hedef.open(QIODevice::WriteOnly) || hedef.write(ppd.toLatin1()) < 0) {
        *hata = yol + QStringLiteral(": ") + hedef.errorString();
        return false;
    }
    hedef.close();
    // -P installs from the edited PPD file, where the generic queue used -m with a model name.
    return g_cups->kuyrukEkle(kKenarli, ciktiDosyasi(kKenarli), { QStringLiteral("-P"), yol }, hata);
}

// A4 as a queue's PPD describes it, in points from the sheet's top-left corner.
struct PpdOlculeri {
    // Paper size in points, as PaperDimension gives it.
    QSizeF kagit;
    QRectF basilabilir;
    // Stays 90 unless the PPD turns landscape pages by Minus90.
    int donus = 90; // how the driver turns a landscape page onto the sheet
};

// Returns an empty paper size when the file cannot be read or either A4 line is missing; callers
// assert the size is not empty.
PpdOlculeri ppdOku(const QString &kuyruk)
{
    PpdOlculeri o;
    QFile f(g_cups->ppdYolu(kuyruk));
    if (!f.open(QIODevice::ReadOnly))
        return o;
    const QString ppd = QString::fromLatin1(f.readAll());
    // "A4" may carry a "/label" before the colon, as in "A4/A4".
    static const QRegularExpression boyut(
        QStringLiteral("^\\*PaperDimension A4(?:/[^:]*)?: \"([0-9.]+) ([0-9.]+)\""),
        QRegularExpression::MultilineOption);
    static const QRegularExpression alan(
        QStringLiteral("^\\*ImageableArea A4(?:/[^:]*)?: \"([0-9.]+) ([0-9.]+) ([0-9.]+) ([0-9.]+)\""),
        QRegularExpression::MultilineOption);
    const auto b = boyut.match(ppd);
    const auto a = alan.match(ppd);
    if (!b.hasMatch() || !a.hasMatch())
        return o;
    o.kagit = QSizeF(b.captured(1).toDouble(), b.captured(2).toDouble());
    // llx lly urx ury, counted from the bottom-left corner
    const double h = o.kagit.height();
    // PPD y counts up from the bottom, so top = h - ury and bottom = h - lly. With h 842 and "30
    // 20 560 820" the rect runs from (30, 22) to (560, 822).
    o.basilabilir = QRectF(QPointF(a.captured(1).toDouble(), h - a.captured(4).toDouble()),
        QPointF(a.captured(3).toDouble(), h - a.captured(2).toDouble()));
    o.donus = ppd.contains(QStringLiteral("*LandscapeOrientation: Minus90")) ? -90 : 90;
    return o;
}

// A rectangle of the delivered sheet (W x H points, top-down) in the certificate page's own frame,
// when the driver turned the page by `donus` degrees (0: not turned).
QRectF sayfaCercevesinde(const QRectF &r, const QSizeF &sayfa, int donus)
{
    // For a 595 by 842 sheet, its full rect (0,0)-(595,842) becomes (0,0)-(842,595), the landscape
    // page's frame.
    if (donus > 0) // counter-clockwise: X = H - y, Y = x
        return QRectF(
            QPointF(sayfa.height() - r.bottom(), r.left()), QPointF(sayfa.height() - r.top(), r.right()));
    // The same sheet gives (0,0)-(842,595) here as well; only where each point goes differs from
    // the counter-clockwise case.
    if (donus < 0) // clockwise: X = y, Y = W - x
        return QRectF(
            QPointF(r.top(), sayfa.width() - r.right()), QPointF(r.bottom(), sayfa.width() - r.left()));
    return r;
}

// Zero or empty when the scheduler leaves the attribute out.
struct IsBilgisi {
    int durum = 0;
    int kalite = 0;
    QString neden;
};

IsBilgisi isBilgisi(int is)
{
    ipp_t *istek = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(is);
    ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    static const char *const istenen[] = { "job-state", "print-quality", "job-state-reasons" };
    ippAddStrings(istek, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, istenen);
    ipp_t *cevap = cupsDoRequest(CUPS_HTTP_DEFAULT, istek, "/");
    IsBilgisi b;
    // A failed request leaves durum at 0, which is below every end state, so isBitene keeps
    // polling until its deadline.
    if (!cevap)
        return b;
    if (ipp_attribute_t *a = ippFindAttribute(cevap, "job-state", IPP_TAG_ENUM))
        b.durum = ippGetInteger(a, 0);
    if (ipp_attribute_t *a = ippFindAttribute(cevap, "print-quality", IPP_TAG_ENUM))
        b.kalite = ippGetInteger(a, 0);
    if (ipp_attribute_t *a = ippFindAttribute(cevap, "job-state-reasons", IPP_TAG_KEYWORD))
        b.neden = QString::fromUtf8(ippGetString(a, 0, nullptr));
    ippDelete(cevap);
    return b;
}

// Until the job has ended one way or the other; the file is complete when it has.
IsBilgisi isBitene(int is)
{
    // Polls every 100 ms for up to 3 minutes. Canceled, aborted and completed are the three end
    // states, all at or above IPP_JSTATE_CANCELED.
    QDeadlineTimer sinir(180000);
    IsBilgisi b = isBilgisi(is);
    while (b.durum < IPP_JSTATE_CANCELED && !sinir.hasExpired()) {
        QThread::msleep(100);
        b = isBilgisi(is);
    }
    return b;
}

// Names starting "belgebas-", hidden and system files included. An empty list means every sink
// removed its temporary files.
QStringList geciciArtiklar()
{
    return QDir(g_geciciKlasor->path())
        .entryList({ QStringLiteral("belgebas-*") }, QDir::Files | QDir::Hidden | QDir::System);
}

// The single printing window's 25 data boxes for one student.
Ogrenci_Veri_Dizisi tekBelge()
{
    const Ogrenci_Verisi r = ornekKayit(7);
    QStringList k;
    // 25 empty boxes, indices 0 to 24, filled below.
    for (int i = 0; i <= 24; ++i)
        k << QString();
    // Pairs of (column of the sample record, box index).
    const std::pair<int, int> yerler[] = {
        { Adi, 2 },
        { Soyadi, 3 },
        { Kutuk_No, 0 },
        { Kayit_No, 1 },
        { TC_Kimlik_No, 4 },
        { Ana_Meslek_Dali, 13 },
        { Sanati, 14 },
        { Kanun_Maddesi, 17 },
        { Baba_Adi, 5 },
        { Ana_Adi, 6 },
        { Dogum_Yeri, 7 },
        { Dogum_Tarihi, 8 },
        { Merkez_Adi, 10 },
        { Il_Adi, 11 },
        { Ilce_Adi, 12 },
        { Belge_No, 16 },
        { Belge_Tarihi, 15 },
        { Verilis_Tarihi, 18 },
        { Usta_Ogretici, 19 },
        { Merkez_Muduru, 20 },
        { Milli_Egitim_Muduru, 22 },
        { Vali, 23 },
        { Belge_Unvani, 24 },
    };
    for (auto [kolon, kutu] : yerler)
        k[kutu] = r[kolon];
    // Box 21 takes no column from the record, so it is set by hand.
    k[21] = QStringLiteral("Oğuz Çelik / Oda Başkanı");
    Ogrenci_Veri_Dizisi d;
    Bilgileri_Diziye_At(k, true, QStringLiteral("L"), d);
    d.Ogrenci_Sayisi = 1;
    return d;
}

// The default layout with the Turkish letters as a fixed text.
std::unique_ptr<LayoutTable> harfliTablo()
{
    // Row 40 is switched on at left 20, top 20, width 100, with the Turkish letters as its fixed
    // text, so that every page carries them.
    auto t = varsayilanTablo();
    t->setCell(40, KolVarYok, QStringLiteral("1"));
    t->setCell(40, KolSoldan, QStringLiteral("20"));
    t->setCell(40, KolUstten, QStringLiteral("20"));
    t->setCell(40, KolGenislik, QStringLiteral("100"));
    t->setCell(40, KolSabitDeger, kHarfler);
    return t;
}

QStringList parcalar(const QString &metin)
{
    // Splits on runs of whitespace and drops empty pieces; kHarfler gives six pieces.
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    return metin.split(bosluk, Qt::SkipEmptyParts);
}

// Every job the queue has had, finished or not.
int isSayisi(const QString &kuyruk)
{
    // lpstat -W all -o <queue> lists finished and unfinished jobs one per line. A failing tool
    // gives -1, which callers reject.
    const auto s = g_cups->arac(QStringLiteral("lpstat"),
        { QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), kuyruk });
    return s.kod == 0 ? static_cast<int>(s.out.split(u'\n', Qt::SkipEmptyParts).size()) : -1;
}

class CupsYazici : public ::testing::Test {
protected:
    // Both queues are made again before each test, since the no-printer test may have removed
    // every queue.
    void SetUp() override
    {
        ASSERT_NE(g_cups, nullptr);
        QString hata;
        ASSERT_TRUE(genelKuyruk(kGenel, &hata)) << hata.toStdString();
        ASSERT_TRUE(kenarliKuyruk(&hata)) << hata.toStdString();
    }
};

} // namespace

TEST_F(CupsYazici, EveryFieldLandsOnTheLayoutPlusThePrintersEdge)
{
    struct Case {
        const char *ad;
        QString kuyruk;
        bool tek; // the single printing window's array, else a bulk run
        int kisi;
        bool dikey; // "Dikey": landscape
        QString kalite;
        int sol, ust; // feeds, mm
        int enAz; // boxes checked on each page at least (the default layout is made for landscape)
    } cases[] = {
        { "single certificate", kGenel, true, 1, true, QStringLiteral("NORMAL"), 0, 0, 20 },
        { "bulk run", kGenel, false, 3, true, QStringLiteral("KOYU"), 2, -3, 20 },
        { "other edges, turned clockwise", kKenarli, false, 3, true, QStringLiteral("NORMAL"), 0, 0, 20 },
        { "portrait", kKenarli, true, 1, false, QStringLiteral("KOYU"), -4, 5, 10 },
        { "portrait, generic", kGenel, false, 2, false, QStringLiteral("NORMAL"), 0, 0, 10 },
    };
    // Keyed by queue plus "/yatay" when c.dikey is true and "/dikey" otherwise, following the case
    // comment that "Dikey" means landscape.
    std::map<QString, QPointF> kenarlar; // per queue and orientation, points
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        const PpdOlculeri ppd = ppdOku(c.kuyruk);
        ASSERT_FALSE(ppd.kagit.isEmpty()) << c.kuyruk.toStdString();
        const QString pdf = ciktiDosyasi(c.kuyruk);
        // Removed first, so the existence check below is about this job's output.
        QFile::remove(pdf);

        const auto t = harfliTablo();
        CertificateReport rapor(*t, ayarlar(9, 297, 210, c.dikey, c.sol, c.ust), false);
        const Ogrenci_Veri_Dizisi d = c.tek ? tekBelge() : dizi(c.kisi);
        PrinterSink sink(c.kuyruk);
        sink.Yazici_Kalitesi(c.kalite);
        QString hata;
        ASSERT_TRUE(raporuBas(rapor, d, sink, {}, &hata)) << hata.toStdString();
        ASSERT_GT(sink.isNo(), 0);
        // No temporary files may remain once raporuBas has returned.
        EXPECT_TRUE(geciciArtiklar().isEmpty()) << geciciArtiklar().join(u',').toStdString();

        const IsBilgisi is = isBitene(sink.isNo());
        ASSERT_EQ(is.durum, IPP_JSTATE_COMPLETED) << is.neden.toStdString();
        // KOYU must reach the job as high print quality, and every other setting as normal.
        EXPECT_EQ(is.kalite, c.kalite == QStringLiteral("KOYU") ? IPP_QUALITY_HIGH : IPP_QUALITY_NORMAL);
        ASSERT_TRUE(QFileInfo::exists(pdf));

        // The sheet as delivered; a landscape certificate may come turned onto a portrait sheet.
        const PdfBilgisi b = pdfBilgisi(pdf);
        ASSERT_EQ(b.sayfa, c.kisi);
        const QSizeF teslim(b.enPt, b.boyPt);
        // Sheet sizes are compared regardless of orientation, within one point.
        EXPECT_NEAR(std::min(teslim.width(), teslim.height()), ppd.kagit.width(), 1.0);
        EXPECT_NEAR(std::max(teslim.width(), teslim.height()), ppd.kagit.height(), 1.0);
        // Turned only when a landscape certificate comes out on a portrait sheet; the PPD's turn
        // direction then picks the mapping.
        const bool donmus = c.dikey && teslim.width() < teslim.height();
        const int donus = donmus ? ppd.donus : 0;
        const QRectF sayfaCercevesi = sayfaCercevesinde(QRectF(QPointF(0, 0), teslim), teslim, donus);
        // Where printing can begin on this page, by the PPD: the layout counts from there.
        const QPointF kenar = sayfaCercevesinde(ppd.basilabilir, teslim, donus).topLeft();
        kenarlar[c.kuyruk + (c.dikey ? QStringLiteral("/yatay") : QStringLiteral("/dikey"))] = kenar;

        const auto kelime = kelimeler(pdf);
        // A second report over the same table and settings rebuilds the expected pages, while
        // rapor's run has already been used up.
        CertificateReport kopya(*t, ayarlar(9, 297, 210, c.dikey, c.sol, c.ust), false);
        CertificatePage beklenen;
        int sayfaNo = 0;
        // sayfaNo counts from 1, matching Kelime::sayfa and the index into d.satirlar.
        while (kopya.sonrakiSayfa(d, &beklenen)) {
            ++sayfaNo;
            std::vector<std::pair<QString, QRectF>> sayfadakiler;
            QString sayfaMetni;
            for (const Kelime &w : kelime) {
                if (w.sayfa != sayfaNo)
                    continue;
                const QRectF r = sayfaCercevesinde(
                    QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax)), teslim, donus);
                sayfadakiler.emplace_back(w.metin, r);
                sayfaMetni += w.metin + u' ';
            }
            // Pages in order, Turkish letters intact.
            EXPECT_TRUE(sayfaMetni.contains(d.satirlar[static_cast<size_t>(sayfaNo)][Soyadi]))
                << "page " << sayfaNo;
            for (const QString &p : parcalar(kHarfler))
                EXPECT_TRUE(sayfaMetni.contains(p)) << "page " << sayfaNo << ": " << p.toStdString();

            int denetlenen = 0;
            for (const PrintedBox &kutu : beklenen.boxes) {
                if (!kutu.visible || kutu.text.trimmed().isEmpty())
                    continue;
                // twips to points, from where printing can begin
                const QRectF yeri(kutu.rect.topLeft() / 20.0 + kenar, kutu.rect.size() / 20.0);
                // Boxes not wholly on the delivered sheet are skipped, since the driver may cut
                // them off.
                if (!sayfaCercevesi.contains(yeri))
                    continue; // beyond this paper
                const QStringList ps = parcalar(kutu.text);
                for (const QString &p : ps)
                    EXPECT_TRUE(sayfaMetni.contains(p))
                        << "page " << sayfaNo << " " << kutu.name.toStdString() << ": " << p.toStdString();
                // The first word of a left-top box starts at the box's corner.
                if (kutu.alignment != (Qt::AlignLeft | Qt::AlignTop) || kutu.text.front().isSpace())
                    continue;
                const QPointF yer = yeri.topLeft();
                const std::pair<QString, QRectF> *en = nullptr;
                double enUzak = 1e9;
                // Picks the copy of the first word nearest the box corner, using the larger of the
                // x and y gaps, so repeated words elsewhere do not count.
                for (const auto &s : sayfadakiler) {
                    if (s.first != ps.front())
                        continue;
                    const double uzak
                        = std::max(std::abs(s.second.left() - yer.x()), std::abs(s.second.top() - yer.y()));
                    if (uzak < enUzak) {
                        enUzak = uzak;
                        en = &s;
                    }
                }
                ++denetlenen;
                if (!en) {
                    ADD_FAILURE() << "page " << sayfaNo << " " << kutu.name.toStdString() << ": \""
                                  << ps.front().toStdString() << "\" not found";
                    continue;
                }
                // Each axis must match within 0.5 mm.
                EXPECT_NEAR(ptToMm(en->second.left()), ptToMm(yer.x()), 0.5)
                    << "page " << sayfaNo << " " << kutu.name.toStdString();
                EXPECT_NEAR(ptToMm(en->second.top()), ptToMm(yer.y()), 0.5)
                    << "page " << sayfaNo << " " << kutu.name.toStdString();
            }
            EXPECT_GE(denetlenen, c.enAz) << "page " << sayfaNo;
        }
        EXPECT_EQ(sayfaNo, c.kisi);
    }
    // The two queues' edges differ, so the places above follow the printer.
    for (const QString &yon : { QStringLiteral("/yatay"), QStringLiteral("/dikey") }) {
        const QPointF a = kenarlar[kGenel + yon];
        const QPointF b = kenarlar[kKenarli + yon];
        EXPECT_GT(std::abs(a.x() - b.x()), 3.0) << yon.toStdString();
        EXPECT_GT(std::abs(a.y() - b.y()), 3.0) << yon.toStdString();
    }
}

TEST_F(CupsYazici, RefusedOrVanishedPrinterIsATurkishMessage)
{
    struct Case {
        const char *ad;
        bool basta; // before the run, else after its pages were drawn
        QString arac;
        QStringList argumanlar;
        QString beklenen;
    } cases[] = {
        { "refusing from the start", true, QStringLiteral("cupsreject"), { kGecici },
            QStringLiteral("şu anda iş kabul etmiyor") },
        { "refusing at the end", false, QStringLiteral("cupsreject"), { kGecici },
            QStringLiteral("şu anda iş kabul etmiyor") },
        { "removed at the end", false, QStringLiteral("lpadmin"), { QStringLiteral("-x"), kGecici },
            QStringLiteral("bulunamadı; yazıcı kaldırılmış olabilir") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        QString hata;
        // Made again in each case, since every case removes the queue at its end.
        ASSERT_TRUE(genelKuyruk(kGecici, &hata)) << hata.toStdString();
        QFile::remove(ciktiDosyasi(kGecici));
        const auto t = varsayilanTablo();
        CertificateReport rapor(*t, ayarlar(), false);
        const Ogrenci_Veri_Dizisi d = dizi(2);
        PrinterSink sink(kGecici);
        // In the first case the queue refuses before the run, so raporuBas fails and no page is
        // taken. In the others every page is accepted, and the refusal or removal only hits
        // finish().
        if (c.basta) {
            ASSERT_EQ(g_cups->arac(c.arac, c.argumanlar).kod, 0);
            EXPECT_FALSE(raporuBas(rapor, d, sink, {}, &hata));
            EXPECT_EQ(sink.sayfaSayisi(), 0);
        } else {
            CertificatePage sayfa;
            while (rapor.sonrakiSayfa(d, &sayfa))
                ASSERT_TRUE(sink.addPage(sayfa, &hata)) << hata.toStdString();
            ASSERT_EQ(g_cups->arac(c.arac, c.argumanlar).kod, 0);
            EXPECT_FALSE(sink.finish(&hata));
        }
        // The message names the queue in quotes, gives the reason and says the documents were not
        // printed. No job number, temporary file or output file may remain.
        EXPECT_TRUE(hata.contains(QStringLiteral("\"%1\"").arg(kGecici))) << hata.toStdString();
        EXPECT_TRUE(hata.contains(c.beklenen)) << hata.toStdString();
        EXPECT_TRUE(hata.contains(QStringLiteral("Belgeler basılmadı."))) << hata.toStdString();
        EXPECT_EQ(sink.isNo(), 0);
        EXPECT_TRUE(geciciArtiklar().isEmpty()) << geciciArtiklar().join(u',').toStdString();
        EXPECT_FALSE(QFileInfo::exists(ciktiDosyasi(kGecici)));
        g_cups->kuyrukSil(kGecici);
    }
}

TEST_F(CupsYazici, StoppedRunSendsNothing)
{
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    const int onceki = isSayisi(kGenel);
    ASSERT_GE(onceki, 0);
    PrinterSink sink(kGenel);
    QString hata;
    int cagri = 0;
    // The callback lets the run go on while yapilan is below 2. The test expects exactly two
    // calls, the second one stopping the run.
    EXPECT_FALSE(raporuBas(
        rapor, dizi(4), sink,
        [&](int yapilan, int) {
            ++cagri;
            return yapilan < 2;
        },
        &hata));
    EXPECT_EQ(cagri, 2);
    EXPECT_EQ(sink.isNo(), 0);
    EXPECT_TRUE(geciciArtiklar().isEmpty()) << geciciArtiklar().join(u',').toStdString();
    // The queue's job count is unchanged, so the stopped run submitted nothing.
    EXPECT_EQ(isSayisi(kGenel), onceki);

    // The same run to its end is one job more: the count above can move.
    PrinterSink tam(kGenel);
    ASSERT_TRUE(raporuBas(rapor, dizi(2), tam, {}, &hata)) << hata.toStdString();
    EXPECT_EQ(isBitene(tam.isNo()).durum, IPP_JSTATE_COMPLETED);
    // A completed run adds exactly one job. This shows isSayisi does count submitted jobs, so the
    // equality above means something.
    EXPECT_EQ(isSayisi(kGenel), onceki + 1);
}

// Takes every queue away; the queue tests put theirs back, whatever the order.
TEST(CupsYazicisiz, NoPrinterAtAllGivesTheMessage)
{
    ASSERT_NE(g_cups, nullptr);
    // Every queue is removed so that no printer exists at all.
    for (const QString &ad : PrinterSink::yazicilar())
        ASSERT_TRUE(g_cups->kuyrukSil(ad));
    ASSERT_TRUE(PrinterSink::yazicilar().isEmpty());
    const auto t = varsayilanTablo();
    CertificateReport rapor(*t, ayarlar(), false);
    // An empty printer name and a name that was just removed must both give the no-printer message
    // with no pages taken.
    for (const QString &ad : { QString(), kGenel }) {
        PrinterSink sink(ad);
        QString hata;
        EXPECT_FALSE(raporuBas(rapor, dizi(1), sink, {}, &hata));
        EXPECT_TRUE(hata.contains(QStringLiteral("Bilgisayarınızda tanımlı bir YAZICI bulunamadı.")))
            << hata.toStdString();
        EXPECT_EQ(sink.sayfaSayisi(), 0);
    }
    EXPECT_TRUE(geciciArtiklar().isEmpty()) << geciciArtiklar().join(u',').toStdString();
}

// A printer's stored correction moves, scales and turns what it prints, as the arithmetic says;
// files are untouched by it.
TEST_F(CupsYazici, StoredCorrectionMovesThePrintAsComputed)
{
    QTemporaryDir veri;
    ASSERT_TRUE(veri.isValid());
    // A fresh layout database in the temporary folder holds the stored corrections for this test.
    ASSERT_TRUE(Veritabani_Olustur(layoutDatabasePath(veri.path())));
    const auto t = harfliTablo();
    const SayfaAyarlari sayfaAyari = ayarlar(9, 297, 210, true, 0, 0);
    const Ogrenci_Veri_Dizisi d = tekBelge();
    // The printer target looks corrections up in this folder. It is reset with no argument after
    // the cases.
    yaziciHedefiniKur(veri.path());

    // The same run to a PDF file, before and after corrections are stored: the same words in the
    // same places.
    const auto pdfKelimeleri = [&]() {
        const QString yol = QDir(veri.path()).filePath(QStringLiteral("belge.pdf"));
        CertificateReport rapor(*t, sayfaAyari, false);
        QString hata;
        const std::unique_ptr<PageSink> sink = ciktiAc(CiktiHedefi::pdf(yol), &hata);
        EXPECT_TRUE(sink && raporuBas(rapor, d, *sink, {}, &hata)) << hata.toStdString();
        QStringList sonuc;
        for (const Kelime &w : kelimeler(yol))
            sonuc << QStringLiteral("%1 %2 %3").arg(w.metin).arg(w.xMin, 0, 'f', 2).arg(w.yMin, 0, 'f', 2);
        return sonuc;
    };
    const QStringList pdfOnce = pdfKelimeleri();
    ASSERT_GT(pdfOnce.size(), 20);

    const auto duzeltme = [](double dx, double dy, double sx, double sy, double donme) {
        YaziciDuzeltmesi y;
        y.dx = dx;
        y.dy = dy;
        y.sx = sx;
        y.sy = sy;
        y.donme = donme;
        return y;
    };
    struct Case {
        const char *ad;
        QString kuyruk;
        std::optional<YaziciDuzeltmesi> duzeltme; // nullopt: nothing stored for the queue
    } const cases[] = {
        { "nothing stored", kKenarli, std::nullopt },
        { "offset", kGenel, duzeltme(1.5, -2.0, 100, 100, 0) },
        { "scale 99 %", kGenel, duzeltme(1.5, -2.0, 99, 99, 0) },
        { "rotation 0.5 degree", kGenel, duzeltme(1.5, -2.0, 99, 99, 0.5) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        {
            SqliteDatabase db;
            ASSERT_TRUE(db.open(layoutDatabasePath(veri.path())));
            QString hata;
            // The case's correction is written, or any stored one is deleted, in a scope of its
            // own.
            ASSERT_TRUE(c.duzeltme ? yaziciAyariYaz(db, c.kuyruk, *c.duzeltme, &hata)
                                   : yaziciAyariSil(db, c.kuyruk, &hata))
                << hata.toStdString();
        }
        const PpdOlculeri ppd = ppdOku(c.kuyruk);
        ASSERT_FALSE(ppd.kagit.isEmpty());
        const QString pdf = ciktiDosyasi(c.kuyruk);
        QFile::remove(pdf);

        // Through the program's own printer target, which looks the correction up.
        CertificateReport rapor(*t, sayfaAyari, false);
        QString hata;
        std::unique_ptr<PageSink> sink = ciktiAc(CiktiHedefi::yazici(c.kuyruk), &hata);
        ASSERT_TRUE(sink) << hata.toStdString();
        auto *yazici = dynamic_cast<PrinterSink *>(sink.get());
        ASSERT_NE(yazici, nullptr);
        // The sink from the program's printer target carries a correction only when one is stored
        // for its queue.
        EXPECT_EQ(yazici->duzeltme().has_value(), c.duzeltme.has_value());
        ASSERT_TRUE(raporuBas(rapor, d, *sink, {}, &hata)) << hata.toStdString();
        const IsBilgisi is = isBitene(yazici->isNo());
        ASSERT_EQ(is.durum, IPP_JSTATE_COMPLETED) << is.neden.toStdString();

        const PdfBilgisi b = pdfBilgisi(pdf);
        ASSERT_EQ(b.sayfa, 1);
        const QSizeF teslim(b.enPt, b.boyPt);
        // Landscape pages turned onto a portrait sheet are mapped back with the PPD's direction.
        const int donus = teslim.width() < teslim.height() ? ppd.donus : 0;
        const QPointF kenar = sayfaCercevesinde(ppd.basilabilir, teslim, donus).topLeft();
        std::vector<std::pair<QString, QPointF>> yerler; // mm in the page's frame
        for (const Kelime &w : kelimeler(pdf)) {
            const QRectF r
                = sayfaCercevesinde(QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax)), teslim, donus);
            yerler.emplace_back(w.metin, QPointF(ptToMm(r.left()), ptToMm(r.top())));
        }

        // Where a point of the page lands, by hand: turned, scaled, moved (mm from the paper's corner).
        const YaziciDuzeltmesi y = c.duzeltme.value_or(YaziciDuzeltmesi());
        // Turn about the paper corner, then scale by sx and sy as percentages, then add the offset
        // in mm. With donme 0, sx and sy 99 and offset (1.5, -2), the point (100, 50) is expected
        // at (100.5, 47.5).
        const double aci = y.donme * std::numbers::pi / 180;
        const auto beklenen = [&](const QPointF &p) {
            const double x = std::cos(aci) * p.x() - std::sin(aci) * p.y();
            const double yy = std::sin(aci) * p.x() + std::cos(aci) * p.y();
            return QPointF(x * y.sx / 100 + y.dx, yy * y.sy / 100 + y.dy);
        };
        CertificateReport kopya(*t, sayfaAyari, false);
        CertificatePage sayfa;
        ASSERT_TRUE(kopya.sonrakiSayfa(d, &sayfa));
        int denetlenen = 0;
        double enBuyukHata = 0;
        for (const PrintedBox &kutu : sayfa.boxes) {
            if (!kutu.visible || kutu.text.trimmed().isEmpty()
                || kutu.alignment != (Qt::AlignLeft | Qt::AlignTop) || kutu.text.front().isSpace())
                continue;
            const QPointF yer = kutu.rect.topLeft() / 20.0 + kenar; // points on the paper, uncorrected
            // Boxes within 10 points of the sheet edge are skipped, since a correction may push
            // them off the paper.
            if (!sayfaCercevesinde(QRectF(QPointF(0, 0), teslim), teslim, donus)
                     .adjusted(10, 10, -10, -10)
                     .contains(yer))
                continue;
            const QPointF hedef = beklenen(QPointF(ptToMm(yer.x()), ptToMm(yer.y())));
            const QString ilk = parcalar(kutu.text).front();
            double enYakin = 1e9;
            for (const auto &[metin, p] : yerler)
                if (metin == ilk)
                    enYakin = std::min(
                        enYakin, std::max(std::abs(p.x() - hedef.x()), std::abs(p.y() - hedef.y())));
            // The nearest copy of the first word must be within 0.2 mm of the corrected place on
            // both axes.
            EXPECT_LT(enYakin, 0.2) << kutu.name.toStdString() << " \"" << ilk.toStdString() << "\"";
            enBuyukHata = std::max(enBuyukHata, enYakin);
            ++denetlenen;
        }
        EXPECT_GE(denetlenen, 15);
        std::cout << c.ad << ": " << denetlenen << " fields, furthest " << enBuyukHata << " mm off"
                  << std::endl;
    }
    // PDF output is the same as before any correction was stored.
    EXPECT_EQ(pdfKelimeleri(), pdfOnce);
    yaziciHedefiniKur();

    // The calibration sheet on the same queue (its correction still stored) is printed as the
    // printer prints by itself: crosshair labels at their paper places, captions at their fields'
    // corners from the printable corner.
    const QString pdf = ciktiDosyasi(kGenel);
    QFile::remove(pdf);
    CertificateReport rapor(*t, sayfaAyari, false);
    PrinterSink sink(kGenel);
    // The folder still holds a correction for kGenel. setDuzeltme(nullopt) makes this sheet print
    // uncorrected anyway.
    sink.setAyarKlasoru(veri.path());
    sink.setDuzeltme(std::nullopt);
    QString hata;
    // The calibration sheet is added as a single page and then finished.
    ASSERT_TRUE(sink.addPage(ayarSayfasi(rapor), &hata) && sink.finish(&hata)) << hata.toStdString();
    ASSERT_EQ(isBitene(sink.isNo()).durum, IPP_JSTATE_COMPLETED);
    const PpdOlculeri ppd = ppdOku(kGenel);
    const PdfBilgisi b = pdfBilgisi(pdf);
    const QSizeF teslim(b.enPt, b.boyPt);
    const int donus = teslim.width() < teslim.height() ? ppd.donus : 0;
    const QPointF kenar = sayfaCercevesinde(ppd.basilabilir, teslim, donus).topLeft();
    std::vector<std::pair<QString, QPointF>> yerler;
    for (const Kelime &w : kelimeler(pdf)) {
        const QRectF r
            = sayfaCercevesinde(QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax)), teslim, donus);
        yerler.emplace_back(w.metin, QPointF(ptToMm(r.left()), ptToMm(r.top())));
    }
    const auto uzaklik = [&](const QString &bas, const QPointF &hedef) {
        double en = 1e9;
        for (const auto &[metin, p] : yerler)
            if (metin.startsWith(bas))
                en = std::min(en, std::max(std::abs(p.x() - hedef.x()), std::abs(p.y() - hedef.y())));
        return en;
    };
    int artilar = 0;
    for (const AyarArtisi &a : ayarArtilari(
             teslim.width() < teslim.height() ? teslim.transposed() * 25.4 / 72 : teslim * 25.4 / 72)) {
        // Only crosshairs left of 150 mm are checked. Each label's first word must sit 1.5 mm
        // right of and below its crosshair, within 0.3 mm, and exactly three such crosshairs are
        // expected.
        if (a.yer.x() > 150)
            continue; // labels right of the middle end at their crosshair
        EXPECT_LT(uzaklik(a.ad.section(u' ', 0, 0), a.yer + QPointF(1.5, 1.5)), 0.3) << a.ad.toStdString();
        ++artilar;
    }
    EXPECT_EQ(artilar, 3);
    const PrintedBox *ad = rapor.kutu(QStringLiteral("Field1"));
    ASSERT_NE(ad, nullptr);
    const QPointF kutuKosesi(
        ptToMm(ad->rect.left() / 20.0 + kenar.x()), ptToMm(ad->rect.top() / 20.0 + kenar.y()));
    // The caption's first word of Field1 must start 0.5 mm right of and 0.3 mm below its box
    // corner, measured from the printable corner, within 0.3 mm.
    EXPECT_LT(uzaklik(ad->caption.trimmed().section(u' ', 0, 0), kutuKosesi + QPointF(0.5, 0.3)), 0.3);
}

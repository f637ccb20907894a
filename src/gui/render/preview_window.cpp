/*
 * Runs the preview dialog of a print job. A SayfaUretimi worker makes the pages while the window
 * shows them in a SayfaGorunumu and lists the pre-print check findings beside them. The toolbar
 * offers paging, zoom, search, copy, print, export and printer calibration. The worker's signals
 * (hazirlandi, sayfalarGeldi, bitti) refresh the tools, the status line and the findings as pages
 * arrive. Printing and exporting fill a CiktiIstegi, which is wrapped for the issuance register
 * when needed and run as a CiktiCalismasi with a progress dialog, one run at a time. done() stops
 * and waits for the output and the worker before the dialog ends.
 */
#include "gui/render/preview_window.h"

#include "gui/common/artwork.h"
#include "gui/common/messages.h"
#include "gui/render/frm_yazici_ayari.h"
#include "gui/render/margins_window.h"
#include "gui/render/output_run.h"
#include "gui/render/page_production.h"
#include "gui/render/page_view.h"
#include "gui/render/preview_dialogs.h"
#include "gui/render/preview_register.h"
#include "gui/render/toolbar_icons.h"
#include "printing/printer_sink.h"
#include "render/disa_aktar.h"
#include "store/layout_database.h"
#include "store/printer_settings.h"
#include "workflows/layout_page.h"
#include "workflows/print_job.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <mutex>

namespace belgebas::gui {
namespace {

// Qt's printer support is set up on first use; the printer check and the print runs both
// reach it from workers, one at a time.
std::mutex &yaziciKilidi()
{
    // A function-local static is set up once, even with several threads calling. The printer check
    // thread, the async task in yaziciBulgulari and every printer sink maker lock this same mutex.
    static std::mutex kilit;
    return kilit;
}

// Takes the title by value, so removing the mnemonic markers leaves the caller's string alone:
// "&Yazdır" gives "Yazdır" for accessible names.
QString duzMetin(QString baslik)
{
    return baslik.remove(u'&');
}

// The printer's number for the job is read once the job is sent.
class YaziciHedefi final : public PageSink {
public:
    // The counter is the window's m_sonIs, shared, so the job number stays readable after the
    // output run has deleted this sink.
    YaziciHedefi(std::unique_ptr<PrinterSink> yazici, std::shared_ptr<std::atomic<int>> isNo)
        : m_yazici(std::move(yazici)), m_isNo(std::move(isNo))
    {
    }
    bool addPage(const CertificatePage &page, QString *error) override
    {
        return m_yazici->addPage(page, error);
    }
    bool finish(QString *error) override
    {
        const bool tamam = m_yazici->finish(error);
        // A failed finish stores 0, so the counter only holds a number for a job that was really
        // sent. yazdir also resets it to 0 before each run.
        m_isNo->store(tamam ? m_yazici->isNo() : 0);
        return tamam;
    }
    void abort() override { m_yazici->abort(); }

private:
    std::unique_ptr<PrinterSink> m_yazici;
    std::shared_ptr<std::atomic<int>> m_isNo;
};

} // namespace

// Filled by yazdir or disaAktar, possibly rewrapped by kayitOnayi, then copied field by field in
// ciktiBaslat.
struct OnizlemePenceresi::CiktiIstegi {
    // Called when the run starts to make the page sink. It returns null with the error text set
    // when the sink cannot be opened.
    CiktiCalismasi::HedefYapici hedef;
    // Zero-based first and last page, where a last page of -1 means the final page, plus the copy
    // count.
    CiktiCalismasi::Secim secim;
    QString etiket; // the progress window's text
    QString baslik; // a failure's message title
    std::function<void()> sonra; // after a finished output
};

// The worker's signals are connected before baslat so that no signal the run sends is missed. The
// view is given the worker's page store only after every widget exists.
OnizlemePenceresi::OnizlemePenceresi(
    std::unique_ptr<BaskiIsi> is, QWidget *parent, std::function<void(int)> sayfaKancasi)
    : QDialog(parent), m_is(std::move(is))
{
    // The worker starts first: building the window takes a while on a slow machine.
    m_uretim = new SayfaUretimi(*m_is, this);
    m_uretim->setSayfaKancasi(std::move(sayfaKancasi));
    connect(m_uretim, &SayfaUretimi::hazirlandi, this, &OnizlemePenceresi::hazirlandi);
    connect(m_uretim, &SayfaUretimi::sayfalarGeldi, this, &OnizlemePenceresi::sayfalarGeldi);
    connect(m_uretim, &SayfaUretimi::bitti, this, &OnizlemePenceresi::uretimBitti);
    m_uretim->baslat();

    setObjectName(QStringLiteral("Act_Belge"));
    setWindowTitle(QStringLiteral("Belge Önizleme"));
    setWindowIcon(programSimgesi());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    resize(1100, 780);

    m_aracCubugu = new QToolBar(this);
    m_aracCubugu->setObjectName(QStringLiteral("Arac_Cubugu"));
    m_aracCubugu->setFont(QFont(QStringLiteral("Arial"), 8));
    m_aracCubugu->setIconSize(QSize(20, 20));
    // Icons are prepared at the screen's physical pixel size (icon size times the device pixel
    // ratio). This must come before araclariKur, whose arac() calls fetch them through
    // aracSimgesi.
    aracSimgeleriniHazirla(
        { QStringLiteral("yazdir"), QStringLiteral("kopyala"), QStringLiteral("bul"),
            QStringLiteral("uzaklastir"), QStringLiteral("yakinlastir"), QStringLiteral("geri"),
            QStringLiteral("ileri"), QStringLiteral("durdur"), QStringLiteral("word"),
            QStringLiteral("excel"), QStringLiteral("pdf"), QStringLiteral("kalite") },
        m_aracCubugu->iconSize() * devicePixelRatioF());
    m_aracCubugu->setMovable(false);
    araclariKur();

    m_bulCubugu = new QWidget(this);
    bulCubuguKur(m_bulCubugu);
    m_bulCubugu->hide();

    m_gorunum = new SayfaGorunumu(this);
    connect(m_gorunum, &SayfaGorunumu::gecerliSayfaDegisti, this, &OnizlemePenceresi::araclariGuncelle);
    connect(m_gorunum, &SayfaGorunumu::yakinlastirmaDegisti, this, &OnizlemePenceresi::yakinlastirmaGuncelle);

    auto *durumCubugu = new QStatusBar(this);
    durumCubugu->setObjectName(QStringLiteral("Durum_Cubugu"));
    durumCubugu->setSizeGripEnabled(false);
    m_durum = new QLabel(durumCubugu);
    m_durum->setObjectName(QStringLiteral("Lbl_Durum"));
    m_durum->setContentsMargins(0, 0, 10, 0);
    durumCubugu->addPermanentWidget(m_durum);

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(m_aracCubugu);
    duzen->addWidget(m_bulCubugu);
    auto *bolme = new QSplitter(Qt::Horizontal, this);
    bolme->setObjectName(QStringLiteral("Bolme_Uyarilar"));
    bolme->setChildrenCollapsible(false);
    bolme->addWidget(m_gorunum);
    bolme->addWidget(uyariPaneliKur());
    bolme->setStretchFactor(0, 1);
    bolme->setSizes({ 820, 260 });
    duzen->addWidget(bolme, 1);
    duzen->addWidget(durumCubugu);

    m_ilerlemeZamani = new QTimer(this);
    m_ilerlemeZamani->setInterval(100);
    connect(m_ilerlemeZamani, &QTimer::timeout, this, &OnizlemePenceresi::ilerlemeGuncelle);

    // A restart in yenidenCalistir repeats this call, because the worker may then hand out a new
    // page store.
    m_gorunum->setSayfalar(m_uretim->sayfalar());
    // Added after the other tools, so the calibration button comes last on the toolbar.
    yaziciAyariAraclariKur();
    // With no pages yet, this leaves print, export, copy and find disabled and shows the preparing
    // status.
    araclariGuncelle();
    m_gorunum->setFocus();
}

OnizlemePenceresi::~OnizlemePenceresi()
{
    // The controls still send (a box losing the focus ends its editing) while QWidget takes
    // them down, when this window is no longer one.
    m_bulKutusu->removeEventFilter(this);
    for (QObject *cocuk : findChildren<QObject *>())
        disconnect(cocuk, nullptr, this, nullptr);
    // The workers use the job; they end before it goes.
    delete m_cikti;
    delete m_ilerleme;
    // Nulled so that araclariGuncelle and uyarilariGuncelle, which return early on a null worker,
    // do nothing if called during the rest of the teardown.
    delete m_uretim;
    m_uretim = nullptr;
}

// True from ciktiBaslat until the run's bitti handler clears m_cikti.
bool OnizlemePenceresi::ciktiSuruyor() const
{
    return m_cikti != nullptr;
}

// ---- Building ---------------------------------------------------------------------------------

QAction *OnizlemePenceresi::arac(
    const QString &ad, const QString &baslik, const QString &ipucu, const QString &simgeAdi, bool yazili)
{
    // Adds an action to the toolbar. A title containing '&' gets its mnemonic as a shortcut, e.g.
    // "&Yazdır" gives Alt+Y. The tool button takes the action's object name. Its accessible name
    // is the title without '&' when text is shown, otherwise the tooltip.
    auto *a = new QAction(baslik, this);
    a->setObjectName(ad);
    a->setToolTip(ipucu);
    if (!simgeAdi.isEmpty())
        a->setIcon(aracSimgesi(simgeAdi));
    if (baslik.contains(u'&'))
        a->setShortcut(QKeySequence::mnemonic(baslik));
    m_aracCubugu->addAction(a);
    if (auto *dugme = qobject_cast<QToolButton *>(m_aracCubugu->widgetForAction(a))) {
        dugme->setObjectName(ad);
        dugme->setToolButtonStyle(yazili ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        dugme->setAccessibleName(yazili ? duzMetin(baslik) : ipucu);
    }
    return a;
}

// Used when a tool's title changes (the stop and quality tools), so that the shortcut and
// accessible name follow the new title.
void OnizlemePenceresi::aracBasligi(QAction *a, const QString &baslik, const QString &ipucu)
{
    a->setText(baslik);
    a->setToolTip(ipucu);
    a->setShortcut(QKeySequence::mnemonic(baslik));
    if (QWidget *dugme = m_aracCubugu->widgetForAction(a))
        dugme->setAccessibleName(duzMetin(baslik));
}

void OnizlemePenceresi::araclariKur()
{
    m_yazdir = arac(QStringLiteral("Arac_Yazdir"), QStringLiteral("&Yazdır"),
        QStringLiteral("Yazıcı'ya Gönder"), QStringLiteral("yazdir"), true);
    m_aracCubugu->addSeparator();
    m_kopyala = arac(QStringLiteral("Arac_Kopyala"), QStringLiteral("Kopyala"), QStringLiteral("Kopyala"),
        QStringLiteral("kopyala"), false);
    m_kopyala->setShortcut(QKeySequence::Copy);
    m_bul = arac(QStringLiteral("Arac_Bul"), QStringLiteral("Bul"), QStringLiteral("Bul"),
        QStringLiteral("bul"), false);
    m_bul->setShortcut(QKeySequence::Find);
    m_aracCubugu->addSeparator();
    m_uzaklastir = arac(QStringLiteral("Arac_Uzaklastir"), QStringLiteral("Uzaklaştır"),
        QStringLiteral("Uzaklaştır"), QStringLiteral("uzaklastir"), false);
    m_uzaklastir->setShortcut(QKeySequence::ZoomOut);
    m_yakinlastir = arac(QStringLiteral("Arac_Yakinlastir"), QStringLiteral("Yakınlaştır"),
        QStringLiteral("Yakınlaştır"), QStringLiteral("yakinlastir"), false);
    m_yakinlastir->setShortcut(QKeySequence::ZoomIn);
    // Editable, but NoInsert: typed text is read in yakinlastirmaYazildi and never added to the
    // list of presets.
    m_yakinlastirma = new QComboBox(m_aracCubugu);
    m_yakinlastirma->setObjectName(QStringLiteral("Arac_Yakinlastirma"));
    m_yakinlastirma->setToolTip(QStringLiteral("Yakınlaştırma"));
    m_yakinlastirma->setAccessibleName(QStringLiteral("Yakınlaştırma"));
    m_yakinlastirma->setEditable(true);
    m_yakinlastirma->setInsertPolicy(QComboBox::NoInsert);
    m_yakinlastirma->addItems(Yakinlastirma::secenekler());
    m_yakinlastirma->setMinimumContentsLength(14);
    m_aracCubugu->addWidget(m_yakinlastirma);
    m_aracCubugu->addSeparator();
    m_geri = arac(QStringLiteral("Arac_SayfaGeri"), QStringLiteral("Sayfa Geri"),
        QStringLiteral("Sayfa Geri"), QStringLiteral("geri"), false);
    m_ileri = arac(QStringLiteral("Arac_SayfaIleri"), QStringLiteral("Sayfa İleri"),
        QStringLiteral("Sayfa İleri"), QStringLiteral("ileri"), false);
    m_sayfaNo = new QSpinBox(m_aracCubugu);
    m_sayfaNo->setObjectName(QStringLiteral("Arac_SayfaNo"));
    m_sayfaNo->setToolTip(QStringLiteral("Sayfa No"));
    m_sayfaNo->setAccessibleName(QStringLiteral("Sayfa No"));
    m_sayfaNo->setRange(1, 1);
    // valueChanged fires only when editing is committed. Typing "12" therefore goes to page 12
    // without first jumping to page 1.
    m_sayfaNo->setKeyboardTracking(false);
    m_sayfaNo->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_sayfaNo->setAlignment(Qt::AlignRight);
    m_sayfaNo->setFixedWidth(64);
    m_aracCubugu->addWidget(m_sayfaNo);
    m_sayfaSayisi = new QLabel(m_aracCubugu);
    m_sayfaSayisi->setObjectName(QStringLiteral("Lbl_SayfaSayisi"));
    m_sayfaSayisi->setContentsMargins(4, 0, 6, 0);
    m_aracCubugu->addWidget(m_sayfaSayisi);
    m_aracCubugu->addSeparator();
    // Its title is read again in araclariGuncelle, since m_durdurAraci's state decides between
    // stopping production and closing the window.
    m_durdur = arac(QStringLiteral("Arac_Durdur"), m_durdurAraci.baslik(), m_durdurAraci.ipucu(),
        QStringLiteral("durdur"), true);
    m_word = arac(QStringLiteral("Arac_Word"), kDisaAktarWord, QStringLiteral("Word'e aktar"),
        QStringLiteral("word"), true);
    m_excel = arac(QStringLiteral("Arac_Excel"), kDisaAktarExcel, QStringLiteral("Excel'e aktar"),
        QStringLiteral("excel"), true);
    m_pdf = arac(QStringLiteral("Arac_Pdf"), kDisaAktarPdf, QStringLiteral("PDF'ye aktar"),
        QStringLiteral("pdf"), true);
    m_kaliteAraci = arac(
        QStringLiteral("Arac_Kalite"), m_kalite.baslik(), m_kalite.ipucu(), QStringLiteral("kalite"), true);
    m_kaliteAraci->setCheckable(true);
    m_sayfaAyarlari = arac(QStringLiteral("Arac_SayfaAyarlari"), QStringLiteral("&Sayfa Ayarları"),
        QStringLiteral("Listenin boşluk ayarları"), QString(), true);
    // The scan of the blank form under the pages: on screen only, never printed or exported
    // (outputs draw the pages, not this view).
    m_tarama = arac(QStringLiteral("Arac_Tarama"), QStringLiteral("Tarama"),
        QStringLiteral("Boş formun taramasını sayfaların altında gösterir (yalnız ekranda; basılmaz)"),
        QString(), true);
    m_tarama->setCheckable(true);
    // The scan tool is enabled only when the data folder holds scan settings for this form.
    m_tarama->setEnabled(taramaAyarlariniOku(m_is->veriKlasoru(), m_is->formNo()).has_value());
    // Turning the tool on reads the scan and places it on the report's page size. Turning it off
    // passes an empty image and rectangle, which clears it. When a scan cannot be placed, the
    // status line shows the read error, or the alignment message if reading worked.
    connect(m_tarama, &QAction::toggled, this, [this](bool goster) {
        const Sonuclu<FormTaramasi> t
            = goster ? formTaramasiniOku(m_is->veriKlasoru(), m_is->formNo()) : Sonuclu<FormTaramasi>();
        const CertificateReport *rapor = m_is->rapor();
        const auto yer = rapor ? taramaYeri(t.deger, rapor->sayfaBoyutuTwips()) : std::nullopt;
        if (goster && rapor && !yer)
            m_durum->setText(t ? QStringLiteral("Tarama hizalanamadı.") : t.sonuc.metin);
        m_gorunum->setTarama(yer ? taramayiSoldur(t.deger.resim, t.deger.ayarlar.parlaklik) : QImage(),
            yer ? yer->twips : QRectF(), t.deger.ayarlar.opaklik / 100.0);
    });

    connect(m_yazdir, &QAction::triggered, this, &OnizlemePenceresi::yazdir);
    connect(m_kopyala, &QAction::triggered, this, &OnizlemePenceresi::kopyala);
    connect(m_bul, &QAction::triggered, this, &OnizlemePenceresi::bulGoster);
    // The zoom steps from the view's effective percentage; the view changes only when a step is
    // possible.
    connect(m_uzaklastir, &QAction::triggered, this, [this] {
        Yakinlastirma y = m_gorunum->yakinlastirma();
        if (y.uzaklastir(m_gorunum->etkinYuzde()))
            m_gorunum->setYakinlastirma(y);
    });
    connect(m_yakinlastir, &QAction::triggered, this, [this] {
        Yakinlastirma y = m_gorunum->yakinlastirma();
        if (y.yakinlastir(m_gorunum->etkinYuzde()))
            m_gorunum->setYakinlastirma(y);
    });
    connect(m_yakinlastirma, &QComboBox::activated, this, &OnizlemePenceresi::yakinlastirmaSecildi);
    connect(m_yakinlastirma->lineEdit(), &QLineEdit::editingFinished, this,
        &OnizlemePenceresi::yakinlastirmaYazildi);
    // Paging needs no bounds check here: araclariGuncelle disables back on page 0 and forward on
    // the last page.
    connect(
        m_geri, &QAction::triggered, this, [this] { m_gorunum->sayfayaGit(m_gorunum->gecerliSayfa() - 1); });
    connect(
        m_ileri, &QAction::triggered, this, [this] { m_gorunum->sayfayaGit(m_gorunum->gecerliSayfa() + 1); });
    // The spin box counts from 1 and the view from 0. The comparison skips navigation when the box
    // already shows the current page.
    connect(m_sayfaNo, &QSpinBox::valueChanged, this, [this](int no) {
        if (no - 1 != m_gorunum->gecerliSayfa())
            m_gorunum->sayfayaGit(no - 1);
    });
    connect(m_durdur, &QAction::triggered, this, &OnizlemePenceresi::durdurTiklandi);
    connect(m_word, &QAction::triggered, this, [this] { disaAktar(kDisaAktarWord); });
    connect(m_excel, &QAction::triggered, this, [this] { disaAktar(kDisaAktarExcel); });
    connect(m_pdf, &QAction::triggered, this, [this] { disaAktar(kDisaAktarPdf); });
    connect(m_kaliteAraci, &QAction::triggered, this, &OnizlemePenceresi::kaliteTiklandi);
    connect(m_sayfaAyarlari, &QAction::triggered, this, &OnizlemePenceresi::sayfaAyarlari);
}

void OnizlemePenceresi::bulCubuguKur(QWidget *cubuk)
{
    cubuk->setObjectName(QStringLiteral("Bul_Cubugu"));
    auto *etiket = new QLabel(QStringLiteral("&Bul:"), cubuk);
    m_bulKutusu = new QLineEdit(cubuk);
    m_bulKutusu->setObjectName(QStringLiteral("Txt_Bul"));
    m_bulKutusu->setAccessibleName(QStringLiteral("Bul"));
    m_bulKutusu->setPlaceholderText(QStringLiteral("Aranacak yazı"));
    m_bulKutusu->setClearButtonEnabled(true);
    m_bulKutusu->setMinimumWidth(220);
    m_bulKutusu->installEventFilter(this);
    etiket->setBuddy(m_bulKutusu);
    const auto dugme = [cubuk](const QString &ad, const QString &baslik, const QString &ipucu) {
        auto *d = new QPushButton(baslik, cubuk);
        d->setObjectName(ad);
        d->setAccessibleName(duzMetin(baslik));
        d->setToolTip(ipucu);
        // No button becomes the dialog's default, so Enter in the search box is left to the event
        // filter.
        d->setAutoDefault(false);
        return d;
    };
    QPushButton *onceki = dugme(QStringLiteral("Cmd_BulOnceki"), QStringLiteral("Önceki"),
        QStringLiteral("Önceki bulunan (Shift+F3)"));
    QPushButton *sonraki = dugme(
        QStringLiteral("Cmd_BulSonraki"), QStringLiteral("Sonraki"), QStringLiteral("Sonraki bulunan (F3)"));
    QPushButton *kapat = dugme(
        QStringLiteral("Cmd_BulKapat"), QStringLiteral("Kapat"), QStringLiteral("Bul çubuğunu kapat"));
    m_bulSonucu = new QLabel(cubuk);
    m_bulSonucu->setObjectName(QStringLiteral("Lbl_BulSonuc"));
    auto *duzen = new QHBoxLayout(cubuk);
    duzen->setContentsMargins(8, 4, 8, 4);
    duzen->addWidget(etiket);
    duzen->addWidget(m_bulKutusu);
    duzen->addWidget(onceki);
    duzen->addWidget(sonraki);
    duzen->addWidget(m_bulSonucu, 1);
    duzen->addWidget(kapat);
    connect(onceki, &QPushButton::clicked, this, [this] { bul(false); });
    connect(sonraki, &QPushButton::clicked, this, [this] { bul(true); });
    connect(kapat, &QPushButton::clicked, this, [this] {
        m_bulCubugu->hide();
        m_gorunum->vurgula(OnizlemeKonumu());
        m_gorunum->setFocus();
    });
    // The platform's find-next and find-previous keys are added to the dialog, so they search
    // wherever the focus is.
    auto *ileri = new QAction(this);
    ileri->setShortcut(QKeySequence::FindNext);
    connect(ileri, &QAction::triggered, this, [this] { bul(true); });
    auto *geri = new QAction(this);
    geri->setShortcut(QKeySequence::FindPrevious);
    connect(geri, &QAction::triggered, this, [this] { bul(false); });
    addAction(ileri);
    addAction(geri);
}

// ---- Checks before printing ----------------------------------------------------------------------

QWidget *OnizlemePenceresi::uyariPaneliKur()
{
    // Each finding item keeps its page in Qt::UserRole and its box in Qt::UserRole + 1;
    // uyariSecildi reads both back.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Pnl_Uyarilar"));
    auto *duzen = new QVBoxLayout(panel);
    duzen->setContentsMargins(6, 6, 6, 6);
    duzen->setSpacing(4);
    m_uyariBasligi = new QLabel(QStringLiteral("Uyarılar"), panel);
    m_uyariBasligi->setObjectName(QStringLiteral("Lbl_Uyarilar"));
    QFont kalin = m_uyariBasligi->font();
    kalin.setBold(true);
    m_uyariBasligi->setFont(kalin);
    m_uyarilar = new QListWidget(panel);
    m_uyarilar->setObjectName(QStringLiteral("Lst_Uyarilar"));
    m_uyarilar->setAccessibleName(QStringLiteral("Uyarılar"));
    m_uyarilar->setWordWrap(true);
    m_uyarilar->setSpacing(2);
    m_uyarilar->setTextElideMode(Qt::ElideNone);
    m_uyarilar->setMinimumWidth(200);
    m_uyariBasligi->setBuddy(m_uyarilar);
    duzen->addWidget(m_uyariBasligi);
    duzen->addWidget(m_uyarilar, 1);
    connect(m_uyarilar, &QListWidget::currentRowChanged, this, &OnizlemePenceresi::uyariSecildi);
    return panel;
}

// Updates the list in place. Items are matched to findings by position, missing ones are appended,
// and changed texts are rewritten. The list is cleared only when the worker hands out a different
// check object.
void OnizlemePenceresi::uyarilariGuncelle()
{
    if (!m_uretim || !m_uyarilar)
        return;
    const std::shared_ptr<const BaskiDenetimi> denetim = m_uretim->denetim();
    if (denetim != m_gosterilenDenetim) {
        // A new run (new margins) checks its pages anew.
        m_gosterilenDenetim = denetim;
        m_uyarilar->clear();
        // Passing -1, -1 removes any outlined box.
        m_gorunum->kutuIsaretle(-1, -1);
    }
    const std::vector<Bulgu> bulgular = denetim ? denetim->bulgular() : std::vector<Bulgu>();
    for (size_t i = 0; i < bulgular.size(); ++i) {
        const Bulgu &b = bulgular[i];
        QListWidgetItem *oge = int(i) < m_uyarilar->count() ? m_uyarilar->item(int(i)) : nullptr;
        if (!oge) {
            oge = new QListWidgetItem(m_uyarilar);
            oge->setData(Qt::UserRole, b.sayfa);
            oge->setData(Qt::UserRole + 1, b.kutu);
            oge->setToolTip(bulguTuruAdi(b.tur));
        }
        // The count of pages with the same finding grows as pages come.
        const QString metin = b.satir();
        if (oge->text() != metin)
            oge->setText(metin);
    }
    // With every page checked and nothing found, the title says so.
    const bool temiz = bulgular.empty() && m_uretimTamam && !m_uretim->calisiyor();
    m_uyariBasligi->setText(temiz ? QStringLiteral("Uyarılar: yok")
            : bulgular.empty()    ? QStringLiteral("Uyarılar")
                                  : QStringLiteral("Uyarılar (%1)").arg(bulgular.size()));
}

void OnizlemePenceresi::uyariSecildi(int satir)
{
    // A row of -1, as after the list is cleared, removes the outline.
    QListWidgetItem *oge = satir >= 0 ? m_uyarilar->item(satir) : nullptr;
    if (!oge) {
        m_gorunum->kutuIsaretle(-1, -1);
        return;
    }
    m_gorunum->kutuIsaretle(oge->data(Qt::UserRole).toInt(), oge->data(Qt::UserRole + 1).toInt());
}

// Asks the chosen printer for its unprintable margins using the first made page. It then re-checks
// every made page against those margins. It returns only unprintable-area and off-paper findings
// not already known with the same type and box. The result is empty when there is no page or the
// printer gives no answer.
std::vector<Bulgu> OnizlemePenceresi::yaziciBulgulari(
    const QString &yazici, const std::vector<Bulgu> &bilinenler)
{
    const std::shared_ptr<OnizlemeSayfalari> sayfalar = m_uretim->sayfalar();
    CertificatePage sayfa;
    if (!sayfalar || !sayfalar->sayfa(0, &sayfa))
        return {};
    // Asked on a thread of its own, as the printing is: the print system may take a while, and
    // libcups keeps its connection per thread.
    auto gelecek = std::async(std::launch::async, [yazici, sayfa]() -> std::optional<QMarginsF> {
        const std::lock_guard<std::mutex> kilit(yaziciKilidi());
        PrinterSink y(yazici);
        QMarginsF kenar;
        QString hata;
        const bool tamam = y.basilamayanKenar(sayfa, &kenar, &hata);
        // The sink is only asked about margins; abort ends it without sending a job.
        y.abort();
        return tamam ? std::optional<QMarginsF>(kenar) : std::nullopt;
    });
    // Polls every 20 ms while processing events other than user input. The window keeps
    // repainting, but the user cannot start another action meanwhile.
    while (gelecek.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const std::optional<QMarginsF> kenar = gelecek.get();
    // A printer that cannot be asked says why when the print starts.
    if (!kenar)
        return {};
    BaskiDenetimi denetim(*kenar);
    // Runs until sayfa returns false, so every page made so far is checked.
    for (int i = 0; sayfalar->sayfa(i, &sayfa); ++i)
        denetim.sayfaDenetle(sayfa, i);
    std::vector<Bulgu> yeni;
    for (const Bulgu &b : denetim.bulgular()) {
        if (b.tur != BulguTuru::BasilamazAlan && b.tur != BulguTuru::KagitDisi)
            continue;
        const bool biliniyor = std::any_of(bilinenler.begin(), bilinenler.end(),
            [&](const Bulgu &k) { return k.tur == b.tur && k.kutu == b.kutu; });
        if (!biliniyor)
            yeni.push_back(b);
    }
    return yeni;
}

// Waits in 60-second slices while production runs. done() sets m_kapaniyor from inside those
// nested loops, which ends the wait and cancels the print.
bool OnizlemePenceresi::uyarilarOnaylandi(const YaziciSecimi &secim)
{
    // Every page is checked before the question, so that the count is the run's.
    while (m_uretim->calisiyor() && !m_kapaniyor)
        uretimiBekle(60000);
    if (m_kapaniyor)
        return false;
    uyarilariGuncelle();
    const std::shared_ptr<const BaskiDenetimi> denetim = m_uretim->denetim();
    std::vector<Bulgu> bulgular = denetim ? denetim->bulgular() : std::vector<Bulgu>();
    // The chosen printer's findings join the list below the run's, replacing an earlier printer's.
    while (m_uyarilar->count() > int(bulgular.size()))
        delete m_uyarilar->takeItem(m_uyarilar->count() - 1);
    // Only printing to a printer asks it for margins; printing to a file skips this.
    if (secim.dosya.isEmpty()) {
        for (const Bulgu &b : yaziciBulgulari(secim.yaziciAdi, bulgular)) {
            auto *oge = new QListWidgetItem(b.satir(), m_uyarilar);
            oge->setData(Qt::UserRole, b.sayfa);
            oge->setData(Qt::UserRole + 1, b.kutu);
            oge->setToolTip(bulguTuruAdi(b.tur));
            bulgular.push_back(b);
        }
        if (!bulgular.empty())
            m_uyariBasligi->setText(QStringLiteral("Uyarılar (%1)").arg(bulgular.size()));
    }
    // Only the pages to print count (a finding repeated on later pages may reach into them).
    const int ilk = secim.ilkSayfa > 0 ? secim.ilkSayfa - 1 : 0;
    const int son = secim.sonSayfa > 0 ? secim.sonSayfa - 1 : std::numeric_limits<int>::max();
    const auto sayi = std::count_if(bulgular.begin(), bulgular.end(), [&](const Bulgu &b) {
        return b.tumSayfalar() || (b.sayfa <= son && (b.sayfa >= ilk || b.sayfaSayisi > 1));
    });
    if (sayi == 0)
        return true;
    return mesajGoster(this, QStringLiteral("%1 uyarı var. Yine de yazdırılsın mı?").arg(sayi),
               QStringLiteral("Yazdır"), Simge::Soru, Dugmeler::EvetHayir)
        == Yanit::Evet;
}

// ---- State --------------------------------------------------------------------------------------

void OnizlemePenceresi::araclariGuncelle()
{
    // Recomputes every tool from the view and the worker, and is called after each production or
    // view event. Print, export and page settings stay off while an output runs.
    if (!m_uretim)
        return;
    const std::shared_ptr<OnizlemeSayfalari> sayfalar = m_uretim->sayfalar();
    const int sayi = m_gorunum->sayfaSayisi();
    const int gecerli = m_gorunum->gecerliSayfa();
    const bool calisiyor = m_uretim->calisiyor();
    const bool cikti = m_cikti != nullptr;

    aracBasligi(m_durdur, m_durdurAraci.baslik(), m_durdurAraci.ipucu());
    const bool basilacak = sayi > 0;
    for (QAction *a : { m_yazdir, m_word, m_excel, m_pdf })
        a->setEnabled(!cikti && basilacak);
    m_sayfaAyarlari->setEnabled(!cikti && m_uretim->hazir());
    m_kopyala->setEnabled(sayi > 0);
    m_bul->setEnabled(sayi > 0);
    m_geri->setEnabled(gecerli > 0);
    m_ileri->setEnabled(gecerli < sayi - 1);
    {
        // Blocks the spin box's signals, so setting its range and value does not send navigation
        // back to the view.
        const QSignalBlocker engel(m_sayfaNo);
        m_sayfaNo->setRange(1, std::max(1, sayi));
        m_sayfaNo->setValue(gecerli + 1);
    }
    m_sayfaNo->setEnabled(sayi > 0);
    m_sayfaSayisi->setText(QStringLiteral("/ %1").arg(sayi));
    const double yuzde = m_gorunum->etkinYuzde();
    m_yakinlastir->setEnabled(sayi > 0 && Yakinlastirma::yakinlasabilir(yuzde));
    m_uzaklastir->setEnabled(sayi > 0 && Yakinlastirma::uzaklasabilir(yuzde));

    // The status lines, in order: no preparation result yet; preparation failed or stopped;
    // production running (made / total); finished (page count); otherwise stopped (made / total).
    QString durum;
    if (!m_hazirlik)
        durum = sayi > 0 ? QStringLiteral("Sayfalar hazırlanıyor: %1").arg(sayi)
                         : QStringLiteral("Hazırlanıyor...");
    else if (!m_hazirlik->tamam)
        durum = sayi > 0 ? QStringLiteral("Durduruldu: %1 sayfa").arg(sayi) : QStringLiteral("Durduruldu");
    else if (calisiyor)
        durum = QStringLiteral("Sayfalar hazırlanıyor: %1 / %2").arg(sayi).arg(m_uretim->toplam());
    else if (m_uretimTamam)
        durum = QStringLiteral("%1 sayfa").arg(sayi);
    else
        durum = QStringLiteral("Durduruldu: %1 / %2 sayfa").arg(sayi).arg(m_uretim->toplam());
    m_durum->setText(durum);
}

// The list index is set only when a preset matches. The edit text always shows the view's current
// value.
void OnizlemePenceresi::yakinlastirmaGuncelle()
{
    const Yakinlastirma &y = m_gorunum->yakinlastirma();
    const QSignalBlocker engel(m_yakinlastirma);
    const int i = y.secenek();
    if (i >= 0)
        m_yakinlastirma->setCurrentIndex(i);
    m_yakinlastirma->setEditText(y.metin(m_gorunum->etkinYuzde()));
    araclariGuncelle();
}

void OnizlemePenceresi::yakinlastirmaSecildi(int i)
{
    Yakinlastirma y = m_gorunum->yakinlastirma();
    y.secenekSec(i);
    m_gorunum->setYakinlastirma(y);
}

// Exact preset text is tried first. Otherwise '%' is removed and the rest parsed as a number, so
// "150 %" gives 150. Text that does not parse sets the current zoom again unchanged.
void OnizlemePenceresi::yakinlastirmaYazildi()
{
    QString metin = m_yakinlastirma->currentText().trimmed();
    const int i = Yakinlastirma::secenekler().indexOf(metin);
    if (i >= 0) {
        yakinlastirmaSecildi(i);
        return;
    }
    metin.remove(u'%');
    bool sayi = false;
    const int yuzde = metin.trimmed().toInt(&sayi);
    Yakinlastirma y = m_gorunum->yakinlastirma();
    if (sayi)
        y.setYuzde(yuzde);
    m_gorunum->setYakinlastirma(y);
}

// ---- Production ---------------------------------------------------------------------------------

std::optional<Sonuc> OnizlemePenceresi::hazirlikBekle(int ms)
{
    // Waits only while there is neither a preparation result nor a page. It stops at the first of
    // the two signals or at the timeout, then returns the result, which is empty if preparation
    // has not reported.
    if (!m_hazirlik && m_gorunum->sayfaSayisi() == 0) {
        QEventLoop dongu;
        QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
        connect(m_uretim, &SayfaUretimi::hazirlandi, &dongu, &QEventLoop::quit);
        connect(m_uretim, &SayfaUretimi::sayfalarGeldi, &dongu, &QEventLoop::quit);
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return m_hazirlik;
}

void OnizlemePenceresi::ilkSayfayiBekle(int ms)
{
    QEventLoop dongu;
    QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
    connect(m_uretim, &SayfaUretimi::sayfalarGeldi, &dongu, &QEventLoop::quit);
    connect(m_uretim, &SayfaUretimi::bitti, &dongu, &QEventLoop::quit);
    // The loop runs only when no page exists yet and the worker is still running; otherwise the
    // method returns at once.
    if (m_gorunum->sayfaSayisi() == 0 && m_uretim->calisiyor())
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
}

void OnizlemePenceresi::uretimiBekle(int ms)
{
    QEventLoop dongu;
    QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
    connect(m_uretim, &SayfaUretimi::bitti, &dongu, &QEventLoop::quit);
    // Returns at once when production is not running; otherwise it waits for bitti or the timeout.
    // The connections end with the local loop.
    if (m_uretim->calisiyor())
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
}

void OnizlemePenceresi::hazirlandi(const Sonuc &sonuc)
{
    m_hazirlik = sonuc;
    // The error is shown from a zero-delay timer, outside this signal. A hidden window leaves it
    // to showEvent, which checks the same result on first show.
    if (!sonuc && isVisible())
        QTimer::singleShot(0, this, &OnizlemePenceresi::hazirlikHatasi);
    araclariGuncelle();
}

void OnizlemePenceresi::hazirlikHatasi()
{
    // Shows the error and rejects the dialog. It does nothing when preparation succeeded, when the
    // window is closing, or when the result is silent.
    if (!m_hazirlik || m_hazirlik->tamam || m_kapaniyor)
        return;
    // A stop while the students were read is silent: the window stays with "&Kapat".
    if (m_hazirlik->gosterim == Gosterim::Sessiz)
        return;
    sonucGoster(this, *m_hazirlik);
    done(QDialog::Rejected);
}

void OnizlemePenceresi::sayfalarGeldi(int sayi)
{
    m_gorunum->sayfalarDegisti();
    uyarilariGuncelle();
    // A page wanted after a re-run is reached once it exists: a target of 4 (the fifth page) is
    // reached when 5 pages have come.
    if (m_hedefSayfa >= 0 && sayi > m_hedefSayfa) {
        m_gorunum->sayfayaGit(m_hedefSayfa);
        m_hedefSayfa = -1;
    }
    araclariGuncelle();
}

void OnizlemePenceresi::uretimBitti(bool durduruldu)
{
    // Only a normal end marks production complete and tells the stop tool. Any pending target page
    // is visited either way.
    m_uretimTamam = !durduruldu;
    uyarilariGuncelle();
    if (!durduruldu)
        m_durdurAraci.uretimBitti();
    if (m_hedefSayfa >= 0) {
        m_gorunum->sayfayaGit(m_hedefSayfa);
        m_hedefSayfa = -1;
    }
    araclariGuncelle();
}

void OnizlemePenceresi::yenidenCalistir()
{
    // Back to the page in view once it is made again (or to the one a re-run still looks for).
    if (m_hedefSayfa < 0)
        m_hedefSayfa = m_gorunum->gecerliSayfa();
    m_uretim->yenidenBaslat();
    m_gorunum->setSayfalar(m_uretim->sayfalar());
    m_durdurAraci.uretimBasladi();
    m_uretimTamam = false;
    // Cleared so the next search starts from the page in view rather than from a highlight on the
    // old pages.
    m_sonAranan.clear();
    araclariGuncelle();
    uyarilariGuncelle();
}

void OnizlemePenceresi::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    // The zoom box, the preparation error and the printer check are done on the first show only.
    if (!m_ilkGosterim)
        return;
    m_ilkGosterim = false;
    yakinlastirmaGuncelle();
    if (m_hazirlik && !m_hazirlik->tamam)
        QTimer::singleShot(0, this, &OnizlemePenceresi::hazirlikHatasi);
    yaziciDenetle();
}

// The printer list is read on a separate thread under yaziciKilidi. The message is posted, queued,
// to the application's thread. The QPointer skips it if the window has been destroyed, and no
// message is shown while the window is closing. The thread deletes itself when it finishes.
void OnizlemePenceresi::yaziciDenetle()
{
    // Asking the print system may take a while; the window does not wait for it.
    QPointer<OnizlemePenceresi> pencere(this);
    QThread *iplik = QThread::create([pencere] {
        bool yok = false;
        {
            const std::lock_guard<std::mutex> kilit(yaziciKilidi());
            yok = PrinterSink::yazicilar().isEmpty();
        }
        if (!yok)
            return;
        QMetaObject::invokeMethod(
            qApp,
            [pencere] {
                if (pencere && !pencere->m_kapaniyor)
                    mesajGoster(pencere, QStringLiteral("Bilgisayarınızda tanımlı bir YAZICI bulunamadı."),
                        QStringLiteral("Uyarı"), Simge::Hata);
            },
            Qt::QueuedConnection);
    });
    iplik->setObjectName(QStringLiteral("Yazıcı denetimi"));
    connect(iplik, &QThread::finished, iplik, &QObject::deleteLater);
    iplik->start();
}

void OnizlemePenceresi::done(int sonuc)
{
    // m_kapaniyor stops a second call. It is also read after every nested wait, so printing and
    // confirmation steps give up once closing has begun.
    if (m_kapaniyor)
        return;
    m_kapaniyor = true;
    // The output run is stopped and awaited first, then production, so neither worker is still
    // using the job when the dialog ends.
    if (m_cikti) {
        m_cikti->durdur();
        m_cikti->bitmesiniBekle();
    }
    m_uretim->durdur();
    m_uretim->bitmesiniBekle();
    QDialog::done(sonuc);
}

// ---- Tools --------------------------------------------------------------------------------------

void OnizlemePenceresi::durdurTiklandi()
{
    // When tikla() returns true the press stops production; otherwise the same tool closes the
    // window.
    if (m_durdurAraci.tikla()) {
        m_uretim->durdur();
        araclariGuncelle();
        return;
    }
    close();
}

void OnizlemePenceresi::kaliteTiklandi()
{
    // yazdir reads m_kalite.baslik() and hands it to the printer sink, so the tool's current title
    // decides each print.
    m_kalite.tikla();
    aracBasligi(m_kaliteAraci, m_kalite.baslik(), m_kalite.ipucu());
    m_kaliteAraci->setChecked(m_kalite.koyu());
}

void OnizlemePenceresi::kopyala()
{
    const std::shared_ptr<OnizlemeSayfalari> sayfalar = m_uretim->sayfalar();
    if (!sayfalar || m_gorunum->sayfaSayisi() == 0)
        return;
    // Copies the plain text of the page in view, as the page store gives it.
    QApplication::clipboard()->setText(sayfalar->sayfaMetni(m_gorunum->gecerliSayfa()));
}

void OnizlemePenceresi::bulGoster()
{
    m_bulCubugu->show();
    m_bulKutusu->setFocus();
    m_bulKutusu->selectAll();
}

void OnizlemePenceresi::bul(bool ileri)
{
    const std::shared_ptr<OnizlemeSayfalari> sayfalar = m_uretim->sayfalar();
    const QString aranan = m_bulKutusu->text();
    if (!sayfalar || aranan.isEmpty())
        return;
    // The same text goes on from the last place found; a new one from the page in view.
    const OnizlemeKonumu nereden = aranan == m_sonAranan ? m_gorunum->vurgu() : OnizlemeKonumu();
    const OnizlemeKonumu bulunan = sayfalar->bul(aranan, nereden, m_gorunum->gecerliSayfa(), ileri);
    m_sonAranan = aranan;
    m_gorunum->vurgula(bulunan);
    m_bulSonucu->setText(bulunan.gecerli() ? QStringLiteral("Sayfa %1").arg(bulunan.sayfa + 1)
                                           : QStringLiteral("\"%1\" bulunamadı.").arg(aranan));
    araclariGuncelle();
}

bool OnizlemePenceresi::eventFilter(QObject *nesne, QEvent *olay)
{
    // Enter searches forward and Shift+Enter backward. Escape hides the bar and clears the
    // highlight. Both keys are consumed, so without this Escape would also reach the dialog and
    // close the preview.
    if (nesne == m_bulKutusu && olay->type() == QEvent::KeyPress) {
        const auto *tus = static_cast<QKeyEvent *>(olay);
        if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
            bul(!(tus->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (tus->key() == Qt::Key_Escape) {
            m_bulCubugu->hide();
            m_gorunum->vurgula(OnizlemeKonumu());
            m_gorunum->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

void OnizlemePenceresi::sayfaAyarlari()
{
    // Margins can be changed only when no output runs, the worker is ready and the job has a
    // report.
    if (m_cikti || !m_uretim->hazir() || !m_is->rapor())
        return;
    FrmBosluklar pencere(m_is->veriKlasoru(), *m_is->rapor(), this);
    // Saving margins in that window re-runs production with them through yenidenCalistir.
    connect(&pencere, &FrmBosluklar::yenidenCalistir, this, &OnizlemePenceresi::yenidenCalistir);
    pencere.exec();
}

void OnizlemePenceresi::yazdir()
{
    if (m_cikti)
        return;
    // The larger of the made count and the worker's total, so a bulk run that is still producing
    // offers its full page range.
    const int sayi = std::max(m_gorunum->sayfaSayisi(), m_uretim->toplam());
    const std::optional<YaziciSecimi> secim
        = onizlemeDiyaloglari().yaziciSec(this, sayi, m_gorunum->gecerliSayfa());
    if (!secim || m_kapaniyor)
        return;
    if (!uyarilarOnaylandi(*secim))
        return;
    CiktiIstegi istek;
    const QString kalite = m_kalite.baslik();
    const std::shared_ptr<std::atomic<int>> isNo = m_sonIs;
    const YaziciSecimi s = *secim;
    const QString ayarKlasoru = m_is->veriKlasoru();
    // Captures copies only, so the window is not touched when the sink is made. It holds
    // yaziciKilidi while the printer sink is set up and opened. The sink then goes into a
    // YaziciHedefi that reports the job number.
    istek.hedef = [s, kalite, isNo, ayarKlasoru](QString *hata) -> std::unique_ptr<PageSink> {
        const std::lock_guard<std::mutex> kilit(yaziciKilidi());
        auto yazici = std::make_unique<PrinterSink>(s.yaziciAdi);
        yazici->setAyarKlasoru(ayarKlasoru);
        yazici->Yazici_Kalitesi(kalite);
        // Printing to a file is recorded in the register as CiktiTuru::Pdf, with the file path as
        // the place.
        if (!s.dosya.isEmpty())
            yazici->setDosyaya(s.dosya);
        if (!yazici->open(hata))
            return nullptr;
        return std::make_unique<YaziciHedefi>(std::move(yazici), isNo);
    };
    // The 1-based choice becomes 0-based, where 0 means unset. Pages 2 to 4 with 3 copies give ilk
    // 1, son 3, kopya 3; an unset last page gives -1 for the final page. At least one copy is
    // made.
    istek.secim.ilk = s.ilkSayfa > 0 ? s.ilkSayfa - 1 : 0;
    istek.secim.son = s.sonSayfa > 0 ? s.sonSayfa - 1 : -1;
    istek.secim.kopya = std::max(1, s.kopya);
    if (!kayitOnayi(istek, s.dosya.isEmpty() ? CiktiTuru::Yazici : CiktiTuru::Pdf,
            s.dosya.isEmpty() ? s.yaziciAdi : s.dosya))
        return;
    istek.etiket = QStringLiteral("Yazdırılıyor...");
    istek.baslik = QStringLiteral("Yazdır");
    // Reset before the run; YaziciHedefi stores the job number only when the sink finishes.
    m_sonIs->store(0);
    ciktiBaslat(istek);
}

void OnizlemePenceresi::disaAktar(const QString &tur)
{
    if (m_cikti)
        return;
    const QString yol = onizlemeDiyaloglari().kayitYeri(
        this, disaAktarVarsayilanYol(tur, m_is->veriKlasoru()), disaAktarFiltresi(tur));
    if (yol.isEmpty() || m_kapaniyor)
        return;
    CiktiIstegi istek;
    istek.hedef = [tur, yol](QString *hata) { return disaAktarHedefi(tur, yol, hata); };
    // The export kind picks the register's output kind: Word gives Docx, Excel gives Xlsx,
    // anything else Pdf.
    if (!kayitOnayi(istek,
            tur == kDisaAktarWord ? CiktiTuru::Docx : tur == kDisaAktarExcel ? CiktiTuru::Xlsx : CiktiTuru::Pdf, yol))
        return;
    istek.etiket = QStringLiteral("Dışa aktarılıyor...");
    istek.baslik = QStringLiteral("Rapor Kayıt");
    // The file opens in the desktop's program for it; with none, nothing happens.
    istek.sonra = [yol] { onizlemeDiyaloglari().dosyaAc(yol); };
    ciktiBaslat(istek);
}

// The request is left as it is when there is no page store or this output is not recorded.
// Otherwise the user is asked about students already in the register, and the sink maker is
// wrapped so every page is recorded. False cancels the output. m_kapaniyor is checked because the
// question runs its own event loop.
bool OnizlemePenceresi::kayitOnayi(CiktiIstegi &istek, CiktiTuru tur, const QString &yer)
{
    const std::shared_ptr<OnizlemeSayfalari> sayfalar = m_uretim->sayfalar();
    if (!sayfalar || !kayitEdilir(*m_is, tur))
        return true;
    if (!yenidenBasimOnayi(this, *m_is, *sayfalar, m_uretim->hazir(), istek.secim) || m_kapaniyor)
        return false;
    istek.hedef = kayitliHedef(istek.hedef, *m_is, sayfalar, istek.secim, tur, yer);
    return true;
}

int OnizlemePenceresi::ciktiSayfaSayisi() const
{
    // Unknown (0) while a bulk job still reads its students.
    const std::shared_ptr<OnizlemeSayfalari> sayfalar = m_uretim->sayfalar();
    // While running, the count is the worker's total once it is ready, or 0 (unknown) before that.
    // After the run, it is the pages actually made.
    const int tumu = !m_uretim->calisiyor() ? (sayfalar ? sayfalar->sayi() : 0)
        : m_uretim->hazir()                 ? m_uretim->toplam()
                                            : 0;
    if (tumu <= 0)
        return 0;
    const int son = m_ciktiSecimi.son >= 0 ? std::min(m_ciktiSecimi.son, tumu - 1) : tumu - 1;
    // With 10 pages, ilk 2, son -1 and 2 copies: son becomes 9, giving (9 - 2 + 1) * 2 = 16.
    return std::max(0, (son - m_ciktiSecimi.ilk + 1) * m_ciktiSecimi.kopya);
}

void OnizlemePenceresi::ilerlemeGuncelle()
{
    if (!m_ilerleme || !m_cikti)
        return;
    const int yapilan = m_cikti->yapilan();
    m_ilerleme->setLabelText(QStringLiteral("%1\n%2 sayfa").arg(m_ciktiEtiketi).arg(yapilan));
    // The maximum may grow from 0 (unknown) to the real count once a bulk job has read its
    // students. The value is clamped to it.
    m_ilerleme->setMaximum(ciktiSayfaSayisi());
    if (m_ilerleme->maximum() > 0)
        m_ilerleme->setValue(std::min(m_ilerleme->maximum(), yapilan));
}

// The selection and label are stored before the page count is computed, because ciktiSayfaSayisi
// reads them. The progress dialog is window-modal and never closes or resets itself. Cancelling it
// stops the run. The bitti handler is connected before baslat, and the 100 ms timer keeps the page
// count current.
void OnizlemePenceresi::ciktiBaslat(const CiktiIstegi &istek)
{
    const std::shared_ptr<OnizlemeSayfalari> sayfalar = m_uretim->sayfalar();
    if (!sayfalar)
        return;
    m_ciktiSecimi = istek.secim;
    m_ciktiEtiketi = istek.etiket;
    m_cikti = new CiktiCalismasi(sayfalar, istek.hedef, istek.secim, this);
    m_ilerleme = new QProgressDialog(istek.etiket, QStringLiteral("İptal"), 0, ciktiSayfaSayisi(), this);
    m_ilerleme->setObjectName(QStringLiteral("Ilerleme"));
    m_ilerleme->setWindowTitle(istek.baslik);
    m_ilerleme->setWindowModality(Qt::WindowModal);
    m_ilerleme->setAutoClose(false);
    m_ilerleme->setAutoReset(false);
    m_ilerleme->setMinimumDuration(400);
    m_ilerleme->setValue(0);
    ilerlemeGuncelle();
    connect(m_ilerleme, &QProgressDialog::canceled, m_cikti, &CiktiCalismasi::durdur);
    const QString baslik = istek.baslik;
    const std::function<void()> sonra = istek.sonra;
    // Runs on the output run's bitti. It stops the timer and schedules deletion of the dialog and
    // the run. On success it calls the request's follow-up; on failure with a message it shows
    // that message. While closing, only ciktiBitti is sent.
    connect(m_cikti, &CiktiCalismasi::bitti, this, [this, baslik, sonra](bool tamam, const QString &hata) {
        m_ilerlemeZamani->stop();
        // deleteLater, since this runs inside the run's own signal; the pointer is cleared at once
        // so the tools re-enable and ciktiSuruyor turns false.
        if (m_ilerleme)
            m_ilerleme->deleteLater();
        if (m_cikti)
            m_cikti->deleteLater();
        m_cikti = nullptr;
        if (!m_kapaniyor) {
            if (tamam && sonra)
                sonra();
            else if (!tamam && !hata.isEmpty())
                mesajGoster(this, hata, baslik, Simge::Hata);
            araclariGuncelle();
        }
        emit ciktiBitti(tamam);
    });
    m_ilerlemeZamani->start();
    araclariGuncelle();
    m_cikti->baslat();
}

// ---- Printer calibration ---------------------------------------------------------------------

void OnizlemePenceresi::yaziciAyariAraclariKur()
{
    // One button: a press opens the window, its arrow shows the pages as a printer would place them.
    QAction *ayar = arac(QStringLiteral("Arac_YaziciAyari"), QStringLiteral("Yazıcı &Ayarı"),
        QStringLiteral("Yazıcının kaydırma, ölçek ve dönme ayarı"), QString(), true);
    // The menu lists "no correction" plus each printer with stored calibration. An item's data is
    // the printer's name, and empty data means none.
    m_duzeltmeMenusu = new QMenu(this);
    m_duzeltmeMenusu->setObjectName(QStringLiteral("Menu_YaziciDuzeltmesi"));
    m_duzeltmeMenusu->setTitle(QStringLiteral("Ekranda göster"));
    ayar->setMenu(m_duzeltmeMenusu);
    if (auto *dugme = qobject_cast<QToolButton *>(m_aracCubugu->widgetForAction(ayar)))
        dugme->setPopupMode(QToolButton::MenuButtonPopup);
    connect(m_duzeltmeMenusu, &QMenu::aboutToShow, this, &OnizlemePenceresi::duzeltmeListesiDoldur);
    connect(m_duzeltmeMenusu, &QMenu::triggered, this, [this](QAction *a) {
        m_duzeltmeYazicisi = a->data().toString();
        // Choosing the empty item clears the correction on screen; a printer's name loads its
        // stored correction.
        m_gorunum->setDuzeltme(m_duzeltmeYazicisi.isEmpty()
                ? std::nullopt
                : kayitliDuzeltme(m_is->veriKlasoru(), m_duzeltmeYazicisi, nullptr));
    });
    // The calibration window opens only when no output runs. Once it closes, the chosen printer's
    // correction is read again.
    connect(ayar, &QAction::triggered, this, [this] {
        if (m_cikti)
            return;
        FrmYaziciAyari pencere(m_is->veriKlasoru(), m_duzeltmeYazicisi, std::nullopt, this);
        pencere.exec();
        // A stored change shows at once.
        if (!m_duzeltmeYazicisi.isEmpty())
            m_gorunum->setDuzeltme(kayitliDuzeltme(m_is->veriKlasoru(), m_duzeltmeYazicisi, nullptr));
    });
    // Filled now so the menu has items from the start, and filled again on each aboutToShow so
    // newly saved printers appear.
    duzeltmeListesiDoldur();
}

void OnizlemePenceresi::duzeltmeListesiDoldur()
{
    // Rebuilt from scratch each time. The action group makes the checks exclusive, and the item
    // matching m_duzeltmeYazicisi is checked.
    m_duzeltmeMenusu->clear();
    auto *grup = new QActionGroup(m_duzeltmeMenusu);
    const auto ekle = [&](const QString &baslik, const QString &yazici) {
        QAction *a = m_duzeltmeMenusu->addAction(baslik);
        a->setObjectName(
            yazici.isEmpty() ? QStringLiteral("Duzeltme_Yok") : QStringLiteral("Duzeltme_") + yazici);
        a->setData(yazici);
        a->setCheckable(true);
        a->setChecked(yazici == m_duzeltmeYazicisi);
        grup->addAction(a);
    };
    ekle(QStringLiteral("Ekranda yazıcı düzeltmesi yok"), QString());
    SqliteDatabase db;
    // The layout database is opened read-only; if it does not open, only the "no correction" item
    // is listed.
    if (db.open(layoutDatabasePath(m_is->veriKlasoru()), SqliteDatabase::Kip::SaltOku))
        for (const YaziciAyari &a : yaziciAyarlariOku(db))
            ekle(QStringLiteral("Ekranda \"%1\" düzeltmesiyle göster").arg(a.yazici), a.yazici);
}

} // namespace belgebas::gui

/*
 * Builds the printer calibration dialog and wires it to YaziciAyarFormu, which holds the rules:
 * the form supplies the printers, the crosshairs and the sheet, computes a correction from the
 * typed measurements and stores it. Choosing a printer loads its stored correction into the five
 * spin boxes; the print button sends the sheet through m_basici; "Hesapla" fills the boxes from
 * the measurements; "Kaydet" stores whatever the boxes hold and emits kaydedildi. Progress and
 * most errors go to the status label; print and store failures open a message box.
 */
#include "gui/render/frm_yazici_ayari.h"

#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "printing/printer_sink.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace belgebas::gui {
namespace {

const QString kBaslik = QStringLiteral("Yazıcı Ayarı");

// Auto-default is turned off so Enter in a field does not press whichever button last had focus;
// the accessible name drops the mnemonic marker, so "&Hesapla" is read as "Hesapla".
QPushButton *dugme(const QString &ad, const QString &baslik, QWidget *sahip)
{
    auto *d = new QPushButton(baslik, sahip);
    d->setObjectName(ad);
    d->setAccessibleName(QString(baslik).remove(u'&'));
    d->setAutoDefault(false);
    return d;
}

// The default printing path. finish runs only when addPage succeeded, so a failed page skips it
// and hata holds the message of the step that failed.
bool yaziciyaBas(const CertificatePage &sayfa, const QString &yazici, QString *hata)
{
    PrinterSink sink(yazici);
    sink.setDuzeltme(std::nullopt); // the sheet measures the printer as it is
    return sink.addPage(sayfa, hata) && sink.finish(hata);
}

// Whole values are shown without decimals and others with one, using the Turkish decimal comma:
// 25.0 gives "25", 12.5 gives "12,5".
QString mm(double v)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', v == std::round(v) ? 0 : 1);
}

} // namespace

FrmYaziciAyari::FrmYaziciAyari(
    const QString &veriKlasoru, const QString &yazici, std::optional<int> formNo, QWidget *parent)
    : QDialog(parent), m_form(veriKlasoru, formNo), m_basici(&yaziciyaBas)
{
    setObjectName(QStringLiteral("frm_yazici_ayari"));
    setWindowTitle(kBaslik);
    setModal(true);
    // The opening result is kept until the end of the constructor, where a failure disables the
    // measurements and the print button.
    const Sonuc acilis = m_form.ac();

    // The printer.
    m_yazici = new QComboBox(this);
    m_yazici->setObjectName(QStringLiteral("Cmb_Yazici"));
    m_yazici->setAccessibleName(QStringLiteral("Yazıcı"));
    m_yazici->setMinimumWidth(260);
    m_yazici->addItems(m_form.yazicilar(PrinterSink::yazicilar()));
    // A requested printer that is not in the list is added, so the given name can still be
    // selected and its stored correction shown.
    if (!yazici.isEmpty()) {
        if (m_yazici->findText(yazici) < 0)
            m_yazici->addItem(yazici);
        // The combo's signal is not connected yet, so this selection fires no slot; the explicit
        // yaziciSecildi call at the end loads its correction.
        m_yazici->setCurrentText(yazici);
    }
    auto *yaziciEtiketi = new QLabel(QStringLiteral("&Yazıcı:"), this);
    yaziciEtiketi->setBuddy(m_yazici);
    auto *bas = dugme(QStringLiteral("Cmd_SayfaBas"), QStringLiteral("Ayar Sayfasını &Bas"), this);
    bas->setToolTip(QStringLiteral("Ayar sayfası yazıcının kendi düzeltmesi olmadan basılır."));
    auto *ust = new QHBoxLayout;
    ust->addWidget(yaziciEtiketi);
    ust->addWidget(m_yazici, 1);
    ust->addWidget(bas);

    // The crosshairs as measured on the printed sheet.
    auto *olcuKutusu
        = new QGroupBox(QStringLiteral("Sayfada ölçülen artılar (kağıdın sol ve üst kenarından, mm)"), this);
    olcuKutusu->setObjectName(QStringLiteral("Frame_Olculer"));
    auto *olcuIzgarasi = new QGridLayout(olcuKutusu);
    olcuIzgarasi->addWidget(new QLabel(QStringLiteral("Artı (basılması gereken yer)"), olcuKutusu), 0, 0);
    olcuIzgarasi->addWidget(new QLabel(QStringLiteral("Soldan"), olcuKutusu), 0, 1);
    olcuIzgarasi->addWidget(new QLabel(QStringLiteral("Üstten"), olcuKutusu), 0, 2);
    // Up to three digits, then optionally a comma or point and up to two decimals, such as "269,4"
    // or "23.85"; an empty box also passes. One validator, owned by the dialog, serves every
    // measurement box.
    const auto *sayilar = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}([.,][0-9]{0,2})?")), this);
    int satir = 1;
    // One row per crosshair. The zero-based i makes object names such as Txt_OlcuX_0, which
    // yaziciAyariOrnegi looks up, and m_olculer keeps the crosshairs' order, which hesapla relies
    // on when it hands the texts to the form.
    for (const AyarArtisi &a : m_form.artilar()) {
        const int i = satir - 1;
        auto *etiket
            = new QLabel(QStringLiteral("%1 (%2 ; %3)").arg(a.ad, mm(a.yer.x()), mm(a.yer.y())), olcuKutusu);
        etiket->setObjectName(QStringLiteral("Lbl_Arti_%1").arg(i));
        auto *x = new QLineEdit(olcuKutusu);
        auto *y = new QLineEdit(olcuKutusu);
        x->setObjectName(QStringLiteral("Txt_OlcuX_%1").arg(i));
        y->setObjectName(QStringLiteral("Txt_OlcuY_%1").arg(i));
        x->setAccessibleName(QStringLiteral("%1 soldan").arg(a.ad));
        y->setAccessibleName(QStringLiteral("%1 üstten").arg(a.ad));
        for (QLineEdit *k : { x, y }) {
            k->setValidator(sayilar);
            k->setAlignment(Qt::AlignRight);
            k->setFixedWidth(70);
            tusGecisiKur(k);
            metniSecKur(k);
        }
        etiket->setBuddy(x);
        olcuIzgarasi->addWidget(etiket, satir, 0);
        olcuIzgarasi->addWidget(x, satir, 1);
        olcuIzgarasi->addWidget(y, satir, 2);
        m_olculer.emplace_back(x, y);
        ++satir;
    }
    auto *hesapla = dugme(QStringLiteral("Cmd_Hesapla"), QStringLiteral("&Hesapla"), olcuKutusu);
    olcuIzgarasi->addWidget(hesapla, satir, 1, 1, 2);

    // The correction, computed or typed.
    auto *degerKutusu = new QGroupBox(QStringLiteral("Düzeltme"), this);
    degerKutusu->setObjectName(QStringLiteral("Frame_Duzeltme"));
    auto *degerIzgarasi = new QGridLayout(degerKutusu);
    // Each entry gives a spin box's object name, label with mnemonic, unit, decimals, range and
    // step. The order dx, dy, sx, sy, donme is the index order that girilen and degerleriGoster
    // use in m_degerler.
    struct Alan {
        const char *ad;
        const char *baslik;
        const char *birim;
        int basamak;
        double en, en2, adim;
    } const alanlar[] = {
        { "Txt_Dx", "S&ağa kaydır", "mm", 1, -kEnBuyukKaydirmaMm, kEnBuyukKaydirmaMm, 0.1 },
        { "Txt_Dy", "Aşağı kaydı&r", "mm", 1, -kEnBuyukKaydirmaMm, kEnBuyukKaydirmaMm, 0.1 },
        { "Txt_Sx", "Yatay ö&lçek", "%", 2, kEnKucukOlcek, kEnBuyukOlcek, 0.1 },
        { "Txt_Sy", "Dikey ölç&ek", "%", 2, kEnKucukOlcek, kEnBuyukOlcek, 0.1 },
        { "Txt_Donme", "&Döndür (saat yönünde)", "°", 2, -kEnBuyukDonme, kEnBuyukDonme, 0.05 },
    };
    // Five rows, one per entry of alanlar and per slot of m_degerler.
    for (int i = 0; i < 5; ++i) {
        const Alan &a = alanlar[i];
        auto *kutu = new QDoubleSpinBox(degerKutusu);
        kutu->setObjectName(QString::fromUtf8(a.ad));
        kutu->setAccessibleName(QString::fromUtf8(a.baslik).remove(u'&'));
        kutu->setDecimals(a.basamak);
        kutu->setRange(a.en, a.en2);
        kutu->setSingleStep(a.adim);
        kutu->setSuffix(QStringLiteral(" ") + QString::fromUtf8(a.birim));
        kutu->setAlignment(Qt::AlignRight);
        kutu->setFixedWidth(110);
        metniSecKur(kutu);
        auto *etiket = new QLabel(QString::fromUtf8(a.baslik), degerKutusu);
        etiket->setBuddy(kutu);
        degerIzgarasi->addWidget(etiket, i, 0);
        degerIzgarasi->addWidget(kutu, i, 1);
        m_degerler[size_t(i)] = kutu;
    }
    // The stretch below the last row keeps the five boxes at the top when the measurement group is
    // taller.
    degerIzgarasi->setRowStretch(5, 1);

    auto *orta = new QHBoxLayout;
    orta->addWidget(olcuKutusu);
    orta->addWidget(degerKutusu);

    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("Lbl_Durum"));
    m_durum->setWordWrap(true);
    m_durum->setMinimumHeight(36);

    auto *sifirla = dugme(QStringLiteral("Cmd_Sifirla"), QStringLiteral("&Sıfırla"), this);
    auto *kaydet = dugme(QStringLiteral("Cmd_Kaydet"), QStringLiteral("&Kaydet"), this);
    auto *cikis = dugme(QStringLiteral("Cmd_Cikis"), QStringLiteral("Çıkış"), this);
    auto *alt = new QHBoxLayout;
    alt->addWidget(sifirla);
    alt->addStretch();
    alt->addWidget(kaydet);
    alt->addWidget(cikis);

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(14, 14, 14, 14);
    duzen->setSpacing(10);
    duzen->addLayout(ust);
    duzen->addLayout(orta);
    duzen->addWidget(m_durum);
    duzen->addLayout(alt);
    duzen->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only after the combo is filled, so filling it triggers no loading.
    connect(m_yazici, &QComboBox::currentIndexChanged, this, &FrmYaziciAyari::yaziciSecildi);
    connect(bas, &QPushButton::clicked, this, &FrmYaziciAyari::sayfaBas);
    connect(hesapla, &QPushButton::clicked, this, &FrmYaziciAyari::hesapla);
    connect(kaydet, &QPushButton::clicked, this, &FrmYaziciAyari::kaydet);
    // Only shows a zero correction in the boxes; nothing is stored until "Kaydet" is pressed.
    connect(sifirla, &QPushButton::clicked, this, [this] {
        degerleriGoster(YaziciDuzeltmesi());
        m_durum->setText(QStringLiteral("Düzeltme yok: yazıcı kendi bastığı gibi basar (kaydedince)."));
    });
    connect(cikis, &QPushButton::clicked, this, &QDialog::reject);

    if (!acilis) {
        m_durum->setText(acilis.metin);
        olcuKutusu->setEnabled(false);
        bas->setEnabled(false);
    }
    // With no printers this message replaces any opening message, and the yaziciSecildi call below
    // returns early without touching the status, so it stays.
    if (m_yazici->count() == 0)
        m_durum->setText(QStringLiteral("Bilgisayarınızda tanımlı bir YAZICI bulunamadı."));
    yaziciSecildi();
}

QString FrmYaziciAyari::yazici() const
{
    return m_yazici->currentText();
}

// Reads the boxes in table order; the spin box ranges have already clamped each value.
YaziciDuzeltmesi FrmYaziciAyari::girilen() const
{
    YaziciDuzeltmesi d;
    d.dx = m_degerler[0]->value();
    d.dy = m_degerler[1]->value();
    d.sx = m_degerler[2]->value();
    d.sy = m_degerler[3]->value();
    d.donme = m_degerler[4]->value();
    return d;
}

void FrmYaziciAyari::degerleriGoster(const YaziciDuzeltmesi &d)
{
    m_degerler[0]->setValue(d.dx);
    m_degerler[1]->setValue(d.dy);
    m_degerler[2]->setValue(d.sx);
    m_degerler[3]->setValue(d.sy);
    m_degerler[4]->setValue(d.donme);
}

// An empty name shows the default correction and leaves the status as it was. Otherwise whatever
// correction the form returns is shown, even on a failure, alongside the form's error text or a
// note saying whether anything is stored.
void FrmYaziciAyari::yaziciSecildi()
{
    if (yazici().isEmpty()) {
        degerleriGoster(YaziciDuzeltmesi());
        return;
    }
    const Sonuclu<YaziciDuzeltmesi> a = m_form.yaziciAyari(yazici());
    degerleriGoster(a.deger);
    if (!a)
        m_durum->setText(a.sonuc.metin);
    else
        m_durum->setText(a.deger.etkisiz() ? QStringLiteral("Bu yazıcı için kayıtlı düzeltme yok.")
                                           : QStringLiteral("Bu yazıcının kayıtlı düzeltmesi gösteriliyor."));
}

void FrmYaziciAyari::sayfaBas()
{
    if (yazici().isEmpty()) {
        m_durum->setText(QStringLiteral("Önce bir yazıcı seçin."));
        return;
    }
    QString hata;
    bool tamam = false;
    {
        // The busy cursor lives only in this block, so it is gone before any message box opens.
        KumSaati kum;
        tamam = m_basici(m_form.sayfa(), yazici(), &hata);
    }
    if (!tamam) {
        mesajGoster(this, hata, kBaslik, Simge::Uyari);
        return;
    }
    m_durum->setText(
        QStringLiteral("Ayar sayfası \"%1\" yazıcısına gönderildi. Artıların yerini ölçüp aşağıya "
                       "yazın.")
            .arg(yazici()));
    // Focus moves to the first crosshair's left box, ready for the measurements.
    m_olculer.front().first->setFocus();
}

// The raw texts go to the form unparsed, in crosshair order. On a failure the boxes keep their
// values; on success the largest remaining mismatch is shown with two decimals.
void FrmYaziciAyari::hesapla()
{
    std::vector<std::pair<QString, QString>> olculer;
    for (const auto &[x, y] : m_olculer)
        olculer.emplace_back(x->text(), y->text());
    const Sonuclu<DuzeltmeHesabi> h = m_form.hesapla(olculer);
    if (!h) {
        m_durum->setText(h.sonuc.metin);
        return;
    }
    degerleriGoster(h.deger.duzeltme);
    m_durum->setText(
        QStringLiteral("Hesaplandı; ölçülerin uyuşmazlığı en çok %1 mm. Kaydetmek için \"Kaydet\".")
            .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(h.deger.enBuyukKalanMm, 'f', 2)));
}

// Stores the boxes' current values, whether computed, typed or reset, for the printer selected in
// the combo.
void FrmYaziciAyari::kaydet()
{
    const Sonuc s = m_form.kaydet(yazici(), girilen());
    if (!s) {
        mesajGoster(this, s.metin, kBaslik, Simge::Uyari);
        return;
    }
    m_durum->setText(QStringLiteral("\"%1\" yazıcısının ayarı kaydedildi.").arg(yazici()));
    emit kaydedildi(yazici());
}

// The dialog is centred and focused only on its first showing; later showings keep the position
// the user left.
void FrmYaziciAyari::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    if (!m_ortalandi) {
        m_ortalandi = true;
        Form_Ortala(this);
        m_yazici->setFocus();
    }
}

// Builds the dialog with a sample printer name, fills the first three crosshairs' boxes by object
// name and presses "Hesapla", so the window opens with a computed correction. findChild returning
// null just skips a box that does not exist.
std::unique_ptr<QWidget> yaziciAyariOrnegi(const QString &programYolu)
{
    auto pencere = std::make_unique<FrmYaziciAyari>(programYolu, QStringLiteral("Oda 12 Lazer"));
    // A printer 1.2 mm to the left, 0.8 mm low and 0.6 % small across.
    const char *const olculer[][2] = { { "23,9", "25,7" }, { "269,4", "25,8" }, { "23,8", "185,6" } };
    for (int i = 0; i < 3; ++i) {
        if (auto *x = pencere->findChild<QLineEdit *>(QStringLiteral("Txt_OlcuX_%1").arg(i)))
            x->setText(QString::fromUtf8(olculer[i][0]));
        if (auto *y = pencere->findChild<QLineEdit *>(QStringLiteral("Txt_OlcuY_%1").arg(i)))
            y->setText(QString::fromUtf8(olculer[i][1]));
    }
    if (auto *h = pencere->findChild<QPushButton *>(QStringLiteral("Cmd_Hesapla")))
        h->click();
    return pencere;
}

} // namespace belgebas::gui

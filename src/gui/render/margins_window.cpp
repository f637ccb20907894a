/*
 * Builds the margins dialog: four line edits filled from BoslukFormu::kutular, and buttons that
 * hand the boxes' texts back to the form. "Göster" and "Kaydet" both pass the texts to the form
 * and then emit yenidenCalistir. Leaving through "Çıkış", Escape or the window's closing goes
 * through reject, which asks the form's cikis once per showing and emits yenidenCalistir when that
 * returns true.
 */
#include "gui/render/margins_window.h"

#include "gui/common/window_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace belgebas::gui {
namespace {

// Takes its argument by value and removes the mnemonic marker, so "Çı&kış" becomes "Çıkış".
QString duzMetin(QString baslik)
{
    return baslik.remove(u'&');
}

QPushButton *dugme(const QString &ad, const QString &baslik, QWidget *sahip)
{
    auto *d = new QPushButton(baslik, sahip);
    d->setObjectName(ad);
    d->setAccessibleName(duzMetin(baslik));
    d->setAutoDefault(false);
    return d;
}

} // namespace

FrmBosluklar::FrmBosluklar(const QString &veriKlasoru, CertificateReport &rapor, QWidget *parent)
    : QDialog(parent), m_form(veriKlasoru, rapor)
{
    setObjectName(QStringLiteral("frm_bosluklar"));
    setWindowTitle(QStringLiteral("Sayfa Boşluk Ayarları"));
    // A fixed dialog without a close box: Escape and "Çı&kış" leave it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *izgara = new QGridLayout;
    izgara->setHorizontalSpacing(12);
    izgara->setVerticalSpacing(8);
    const QString basliklar[BoslukFormu::kKutuSayisi] = { QStringLiteral("Sol Boşluk"),
        QStringLiteral("Sağ Boşluk"), QStringLiteral("Üst Boşluk"), QStringLiteral("Alt Boşluk") };
    // Digits, comma and point only, typed or pasted, so a margin cannot be made negative.
    const auto *rakamlar
        = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), this);
    // value(i) gives an empty string for any index the form's list lacks, so a short list leaves
    // the remaining boxes empty.
    const QStringList degerler = m_form.kutular();
    // The boxes are stored in m_kutular in title order (left, right, top, bottom), and kutular
    // returns their texts in that same order.
    for (int i = 0; i < BoslukFormu::kKutuSayisi; ++i) {
        auto *etiket = new QLabel(basliklar[i], this);
        etiket->setObjectName(QStringLiteral("Label1_%1").arg(i));
        auto *kutu = new QLineEdit(degerler.value(i), this);
        kutu->setObjectName(QStringLiteral("txt_%1").arg(i));
        kutu->setAccessibleName(basliklar[i]);
        kutu->setToolTip(QStringLiteral("Twip olarak (1 mm = 56,7 twip)"));
        kutu->setValidator(rakamlar);
        kutu->setAlignment(Qt::AlignRight);
        kutu->setFixedWidth(90);
        etiket->setBuddy(kutu);
        tusGecisiKur(kutu);
        metniSecKur(kutu);
        izgara->addWidget(etiket, i, 0);
        izgara->addWidget(kutu, i, 1);
        m_kutular[size_t(i)] = kutu;
    }

    auto *goster = dugme(QStringLiteral("cmd_goster"), QStringLiteral("&Göster"), this);
    auto *kaydet = dugme(QStringLiteral("cmd_kaydet"), QStringLiteral("&Kaydet"), this);
    auto *cikis = dugme(QStringLiteral("cmd_cikis"), QStringLiteral("Çı&kış"), this);
    auto *dugmeler = new QVBoxLayout;
    dugmeler->setSpacing(6);
    dugmeler->addWidget(goster);
    dugmeler->addWidget(kaydet);
    dugmeler->addWidget(cikis);
    dugmeler->addStretch();

    auto *duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(14, 14, 14, 14);
    duzen->setSpacing(18);
    duzen->addLayout(izgara);
    duzen->addLayout(dugmeler);
    duzen->setSizeConstraint(QLayout::SetFixedSize);

    // The form's answer is not checked here; the preview is asked to run again after every press.
    connect(goster, &QPushButton::clicked, this, [this] {
        m_form.goster(kutular());
        emit yenidenCalistir();
    });
    connect(kaydet, &QPushButton::clicked, this, [this] {
        m_form.kaydet(kutular());
        emit yenidenCalistir();
    });
    connect(cikis, &QPushButton::clicked, this, &FrmBosluklar::reject);
}

QStringList FrmBosluklar::kutular() const
{
    QStringList metinler;
    for (const QLineEdit *kutu : m_kutular)
        metinler << kutu->text();
    return metinler;
}

// reject can be reached more than once while the dialog closes; the flag lets the form's cikis run
// only once per showing.
void FrmBosluklar::cikis()
{
    if (m_cikiyor)
        return;
    m_cikiyor = true;
    if (m_form.cikis())
        emit yenidenCalistir();
}

void FrmBosluklar::reject()
{
    cikis();
    QDialog::reject();
}

void FrmBosluklar::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    // Cleared on each showing, so a reopened dialog asks the form again when it is left.
    m_cikiyor = false;
    if (!m_ortalandi) {
        m_ortalandi = true;
        Form_Ortala(this);
        // Centring and focusing the first box happen on the first showing only.
        m_kutular[0]->setFocus();
    }
}

} // namespace belgebas::gui

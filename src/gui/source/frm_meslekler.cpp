/*
 * The occupation-code entry dialog: a radio choice of education system, four code boxes in three
 * bold groups, and a save button. Picking a system sets secili_ and reloads the boxes and the two
 * variable captions through belgebas::Kodlari_Goster. Saving reads the four boxes into
 * MeslekKodlari for belgebas::Kodlari_Kaydet. Esc also goes through saving, so every way out first
 * tries to store the codes. The constructor must call kur before Kutulari_Temizle and
 * Kodlari_Goster, because those two use the widgets it creates.
 */
#include "gui/source/frm_meslekler.h"

#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace belgebas::gui {

namespace {

// Each code box accepts at most this many characters.
constexpr int kKodUzunlugu = 4;

// Builds a wrapping label whose accessible name matches its text. The two captions created empty
// here get their text later in Kodlari_Goster.
QLabel *baslikEtiketi(const QString &metin, const QString &ad, QWidget *sahip)
{
    auto *etiket = new QLabel(metin, sahip);
    etiket->setObjectName(ad);
    etiket->setAccessibleName(metin);
    etiket->setWordWrap(true);
    return etiket;
}

} // namespace

FrmMeslekler::FrmMeslekler(const QString &programYolu, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), programYolu_(programYolu)
{
    setObjectName(QStringLiteral("frmMeslekler"));
    setWindowTitle(QStringLiteral("Meslek Kodları Girişi"));
    setModal(true);
    kur();
    // Runs after kur, so the size hint covers the finished layout and the dialog cannot be
    // resized.
    setFixedSize(sizeHint());
    Form_Ortala(this);
    // Empties the boxes, then fills them for the current system; on a load error the boxes take
    // whatever the returned view holds.
    Kutulari_Temizle();
    Kodlari_Goster();
}

void FrmMeslekler::kur()
{
    auto *ana = new QVBoxLayout(this);
    ana->setSpacing(12);

    auto *sistemler = new QGroupBox(QStringLiteral("Eğitim Sistemi"), this);
    sistemler->setObjectName(QStringLiteral("Frame_Sistem"));
    auto *secenekler = new QHBoxLayout(sistemler);
    // Shown in the original's order: the new modular system first.
    const struct {
        int indeks;
        MeslekSistemi sistem;
        const char16_t *baslik;
    } sirali[] = {
        { 2, MeslekSistemi::YeniModuler, u"Yeni Modüler Sistem" },
        { 0, MeslekSistemi::Moduler, u"Modüler Sistem" },
        { 1, MeslekSistemi::Eski, u"Eski Sistem" },
    };
    for (const auto &s : sirali) {
        const QString baslik = QString::fromUtf16(s.baslik);
        auto *dugme = new QRadioButton(baslik, sistemler);
        dugme->setObjectName(QStringLiteral("Option1_%1").arg(s.indeks));
        dugme->setAccessibleName(baslik);
        secenekler->addWidget(dugme);
        // Slots follow s.indeks, not display order: Option1_[2] is the new modular system, shown
        // first.
        Option1_[static_cast<size_t>(s.indeks)] = dugme;
        // Fires only on a user click. Selecting a system reloads the codes shown and discards any
        // unsaved edits in the boxes.
        connect(dugme, &QRadioButton::clicked, this, [this, sistem = s.sistem] {
            secili_ = sistem;
            Kodlari_Goster();
        });
    }
    // Checking a button in code does not emit clicked, so secili_ keeps its own initial value
    // here.
    Option1_[2]->setChecked(true);
    ana->addWidget(sistemler);

    // Slot order is fixed: 0 and 1 are the hotel boxes, 2 is sales, 3 is cooking. Both
    // Kodlari_Goster and Kodlari_Kaydet rely on it.
    for (int i = 0; i < 4; ++i) {
        auto *kutu = new QLineEdit(this);
        kutu->setObjectName(QStringLiteral("txtKod_%1").arg(i));
        kutu->setMaxLength(kKodUzunlugu);
        kutu->setAlignment(Qt::AlignCenter);
        kutu->setFixedWidth(80);
        txtKod_[static_cast<size_t>(i)] = kutu;
    }
    Label1_1_ = baslikEtiketi(QString(), QStringLiteral("Label1_1"), this);
    Label1_4_ = baslikEtiketi(QString(), QStringLiteral("Label1_4"), this);
    QLabel *servis = baslikEtiketi(QStringLiteral("Servis"), QStringLiteral("Label1_2"), this);
    QLabel *ascilik = baslikEtiketi(QStringLiteral("Aşçılık"), QStringLiteral("Label1_5"), this);

    const auto grup = [this](const QString &baslik, const QString &ad) {
        auto *g = new QGroupBox(baslik, this);
        g->setObjectName(ad);
        g->setAccessibleName(baslik);
        QFont f = g->font();
        f.setBold(true);
        g->setFont(f);
        return g;
    };
    // Sets the label as the box's buddy and copies the label's current text as the box's
    // accessible name. For the two empty captions, Kodlari_Goster later replaces that name.
    const auto satir = [](QGridLayout *izgara, int r, QLabel *etiket, QLineEdit *kutu) {
        QFont f = etiket->font();
        f.setBold(false);
        etiket->setFont(f);
        kutu->setFont(f);
        etiket->setBuddy(kutu);
        kutu->setAccessibleName(etiket->text());
        izgara->addWidget(etiket, r, 0);
        izgara->addWidget(kutu, r, 1, Qt::AlignRight);
    };

    auto *otelcilik = grup(QStringLiteral("OTELCİLİK"), QStringLiteral("Frame_Otelcilik"));
    auto *oIzgara = new QGridLayout(otelcilik);
    satir(oIzgara, 0, Label1_1_, txtKod_[0]);
    satir(oIzgara, 1, servis, txtKod_[1]);

    auto *satis = grup(QStringLiteral("SATIŞ ELEMANLIĞI"), QStringLiteral("Frame_Satis"));
    auto *sIzgara = new QGridLayout(satis);
    satir(sIzgara, 0, Label1_4_, txtKod_[2]);
    // Its caption is long ("14 Satış Elemanlığı Meslek Dalı"): a line of its own, the box below.
    sIzgara->removeWidget(txtKod_[2]);
    sIzgara->addWidget(Label1_4_, 0, 0, 1, 2);
    sIzgara->addWidget(txtKod_[2], 1, 1, Qt::AlignRight);

    auto *yiyecek = grup(QStringLiteral("YİYECEK HAZIRLAMA ve PİŞİRME"), QStringLiteral("Frame_Yiyecek"));
    auto *yIzgara = new QGridLayout(yiyecek);
    satir(yIzgara, 0, ascilik, txtKod_[3]);

    auto *gruplar = new QGridLayout;
    gruplar->setHorizontalSpacing(12);
    gruplar->addWidget(otelcilik, 0, 0);
    gruplar->addWidget(satis, 0, 1);
    gruplar->addWidget(yiyecek, 1, 0);
    gruplar->setColumnMinimumWidth(0, 250);
    gruplar->setColumnMinimumWidth(1, 250);
    ana->addLayout(gruplar);

    auto *kaydet = new QPushButton(QStringLiteral("&Kaydet ve Çık"), this);
    kaydet->setObjectName(QStringLiteral("cmdKaydet"));
    kaydet->setAccessibleName(QStringLiteral("Kaydet ve Çık"));
    // Not auto-default, so focusing it does not make it the dialog's default button for Enter.
    kaydet->setAutoDefault(false);
    connect(kaydet, &QPushButton::clicked, this, &FrmMeslekler::Kodlari_Kaydet);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(kaydet);
    // The button sits beside the last group.
    gruplar->addLayout(alt, 1, 1, Qt::AlignBottom | Qt::AlignRight);
}

void FrmMeslekler::Kutulari_Temizle()
{
    for (QLineEdit *kutu : txtKod_)
        kutu->clear();
}

void FrmMeslekler::Kodlari_Goster()
{
    QString hata;
    // The captions and codes depend on secili_, and any read error comes back in hata.
    const KodGorunumu g = belgebas::Kodlari_Goster(programYolu_, secili_, &hata);
    for (size_t i = 0; i < txtKod_.size(); ++i)
        txtKod_[i]->setText(g.kodlar[i]);
    Label1_1_->setText(g.label1_1);
    Label1_1_->setAccessibleName(g.label1_1);
    txtKod_[0]->setAccessibleName(g.label1_1);
    Label1_4_->setText(g.label1_4);
    Label1_4_->setAccessibleName(g.label1_4);
    txtKod_[2]->setAccessibleName(g.label1_4);
    if (!hata.isEmpty())
        mesajGoster(this, hata, windowTitle(), Simge::Uyari);
}

void FrmMeslekler::Kodlari_Kaydet()
{
    MeslekKodlari kodlar;
    for (size_t i = 0; i < txtKod_.size(); ++i)
        kodlar[i] = txtKod_[i]->text();
    QString hata;
    // On failure, answering Evet closes without saving; any other answer returns and keeps the
    // dialog open.
    if (!belgebas::Kodlari_Kaydet(programYolu_, secili_, kodlar, &hata)) {
        // Nothing was stored; the codes stay on screen unless the user gives up on them.
        if (mesajGoster(this,
                QStringLiteral(
                    "Meslek kodları kaydedilemedi:\r\n%1\r\n\r\nKaydetmeden çıkmak istiyor musunuz?")
                    .arg(hata),
                windowTitle(), Simge::Hata, Dugmeler::EvetHayir)
            != Yanit::Evet)
            return;
    }
    // The base accept is called directly, so closing never re-enters saving.
    QDialog::accept();
}

void FrmMeslekler::reject()
{
    // Esc and the window's close button land here, so closing tries to save. A failed save
    // answered with Hayır keeps the window open.
    Kodlari_Kaydet();
}

} // namespace belgebas::gui

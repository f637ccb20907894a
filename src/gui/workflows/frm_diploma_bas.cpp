/*
 * Builds the single-certificate printing window on top of a TekliBasim that holds the 25 box texts
 * and the gender. Each box edit goes to tek_ through kutuDegistir, and kutulariGoster copies
 * tek_'s values back with esitleniyor_ set, so those writes do not echo back. A student is read
 * when Enter is pressed in the Kütük No box (eventFilter to numaraGirildi) or chosen from
 * OgrenciListesiFormu through the button or F10; then the boxes are refreshed and the outcome goes
 * to the red status label. Yazdır hands tek_'s print job to onizleme_. If the session did not
 * open, exec returns Rejected without showing the window.
 */
#include "gui/workflows/frm_diploma_bas.h"

#include "gui/common/artwork.h"
#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "gui/render/preview.h"
#include "gui/source/ogrenci_listesi.h"
#include "source/bulk_lists.h"
#include "workflows/bulk_print.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QValidator>

namespace belgebas::gui {

namespace {

// The box's input length holds for typing only: a reading may put a longer text in, and it is
// printed whole.
class UzunlukSiniri final : public QValidator {
public:
    UzunlukSiniri(int uzunluk, QObject *parent) : QValidator(parent), uzunluk_(uzunluk) { }
    // Rejects any text longer than the limit, so typing or pasting past it is refused. For
    // example, with a limit of 8, "123456789" is Invalid.
    State validate(QString &girdi, int &) const override
    {
        return girdi.size() <= uzunluk_ ? Acceptable : Invalid;
    }

private:
    int uzunluk_;
};

struct KutuTanimi {
    const char *baslik;
    int uzunluk; // 0: no limit
};

// Txt_Lorak 0..24: captions and input lengths.
constexpr KutuTanimi kKutular[kKutuSayisi] = {
    { " Kütük No", 8 },
    { " Kayıt No", 30 },
    { " Adı", 20 },
    { " Soyadı", 20 },
    { " T.C. Kimlik No", 20 },
    { " Baba Adı", 20 },
    { " Ana Adı", 20 },
    { " Doğum Yeri", 20 },
    { " Doğum Tarihi", 10 },
    { " Daha Önce Mezun Olduğu Okul", 100 },
    { " Belgeyi Veren Merkez", 100 },
    { " İl", 50 },
    { " İlçe", 50 },
    { " Ana Meslek Dalı", 100 },
    { " Sanatı", 100 },
    { " Belge Tarihi", 10 },
    { " Belge Numarası", 26 },
    { " Kanun Maddesi", 20 },
    { " Veriliş Tarihi", 10 },
    { " Usta Öğretici", 30 },
    { " Merkez Müdürü", 30 },
    { "Oda Başkanı / Ünvan", 0 },
    { " Milli Eğitim Müdürü", 30 },
    { " Vali", 30 },
    { "", 100 },
};

// Places in pixels inside Frame_Lorak (15 twips to the pixel).
constexpr int kSatir = 28;
constexpr int kUst = 12;
constexpr int kKutuYukseklik = 24;
constexpr int kSolBaslik = 8;
constexpr int kSolBaslikGenislik = 136;
// 8 + 136: the left boxes start at x = 144.
constexpr int kSolKutu = kSolBaslik + kSolBaslikGenislik;
constexpr int kSolKutuGenislik = 214;
constexpr int kSagBaslik = 378;
constexpr int kSagBaslikGenislik = 144;
// 378 + 144: the right boxes start at x = 522 and end at 773, inside the 787 px frame.
constexpr int kSagKutu = kSagBaslik + kSagBaslikGenislik;
constexpr int kSagKutuGenislik = 251;
constexpr int kCerceveGenislik = 787;
constexpr int kCerceveYukseklik = 448;

// Turns CRLF pairs into single line feeds, so the label breaks each line once.
QString satirSonlari(QString metin)
{
    return metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

FrmDiplomaBas::FrmDiplomaBas(const QString &programYolu, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), programYolu_(programYolu),
      onizleme_(onizlemeGoster)
{
    sabitPencereKur(
        this, QStringLiteral("frm_diploma_bas"), QStringLiteral("Belge Basımı"), kGenislik, kYukseklik);
    // The session is opened before tek_ is made on it; its result is shown only after the window
    // is laid out.
    const Sonuc acilis = oturum_.ac(programYolu_);
    // tek_ is created even when opening failed, because the connections made in kur use it.
    tek_ = std::make_unique<TekliBasim>(oturum_);
    kur();
    Form_Ortala(this);
    // When acilisGoster reports failure, the constructor stops here with empty boxes, and exec
    // does not show the window.
    acildi_ = acilisGoster(this, acilis);
    if (!acildi_)
        return;
    kutulariGoster();
    // Warns at once when the companion files are missing, before any student is read.
    const QString eksik = dosyaEksikMesaji(oturum_.ogrenciBaglami(false));
    durumYaz(eksik.isEmpty() ? QString() : onerili(eksik));
}

FrmDiplomaBas::~FrmDiplomaBas() = default;

int FrmDiplomaBas::exec()
{
    return acildi_ ? QDialog::exec() : QDialog::Rejected;
}

void FrmDiplomaBas::kur()
{
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Frame_Lorak"));
    frame_->setFrameShape(QFrame::StyledPanel);
    frame_->setFrameShadow(QFrame::Sunken);
    frame_->setGeometry(6, 6, kCerceveGenislik, kCerceveYukseklik);

    // Captions are named Label1_ with the box's index; their accessible name is the text with the
    // leading space trimmed.
    const auto baslikYap = [this](int no, const QString &metin, const QRect &yer) {
        auto *etiket = new QLabel(metin, frame_);
        etiket->setObjectName(QStringLiteral("Label1_%1").arg(no));
        etiket->setAccessibleName(metin.trimmed());
        etiket->setFont(arial(9, false));
        etiket->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        etiket->setGeometry(yer);
        return etiket;
    };

    // Where each box stands: the left column 0..8, the lower left 10..12, the right column 13..23.
    std::array<QRect, kKutuSayisi> yerler {};
    // The left column: row i sits at y = 12 + 28i, so row 8 is at y = 236.
    for (int i = 0; i <= 8; ++i)
        yerler[static_cast<size_t>(i)] = QRect(kSolKutu, kUst + i * kSatir, kSolKutuGenislik, kKutuYukseklik);
    yerler[KutuKutukNo].setWidth(96);
    yerler[KutuDogumTarihi].setWidth(110);
    // altSol = 12 + 280 + 8 = 300. Merkez is at 300, İl at 356 and İlçe at 384; the row at 328 is
    // left for caption 25.
    const int altSol = kUst + 10 * kSatir + 8;
    yerler[KutuMerkez] = QRect(kSolKutu, altSol, kSolKutuGenislik, kKutuYukseklik);
    yerler[KutuIl] = QRect(kSolKutu, altSol + 2 * kSatir, kSolKutuGenislik, kKutuYukseklik);
    yerler[KutuIlce] = QRect(kSolKutu, altSol + 3 * kSatir, kSolKutuGenislik, kKutuYukseklik);
    // The right column starts at the top and goes down in 28 px steps from Ana Meslek Dalı.
    for (int i = KutuAnaMeslekDali; i <= KutuVerilisTarihi; ++i)
        yerler[static_cast<size_t>(i)]
            = QRect(kSagKutu, kUst + (i - KutuAnaMeslekDali) * kSatir, kSagKutuGenislik, kKutuYukseklik);
    // The signature boxes continue the right column's numbering with a further 12 px gap.
    for (int i = KutuUstaOgretici; i <= KutuVali; ++i)
        yerler[static_cast<size_t>(i)]
            = QRect(kSagKutu, kUst + (i - KutuAnaMeslekDali) * kSatir + 12, kSagKutuGenislik, kKutuYukseklik);

    for (int i = 0; i < kKutuSayisi; ++i) {
        const KutuTanimi &t = kKutular[i];
        const QString baslik = QString::fromUtf8(t.baslik);
        auto *kutu = new QLineEdit(frame_);
        kutu->setObjectName(QStringLiteral("Txt_Lorak_%1").arg(i));
        kutu->setAccessibleName(
            baslik.trimmed().isEmpty() ? QStringLiteral("Belge Ünvanı") : baslik.trimmed());
        // A length of 0 leaves the box without a validator, so its input has no limit.
        if (t.uzunluk > 0)
            kutu->setValidator(new UzunlukSiniri(t.uzunluk, kutu));
        kutu->setProperty("girisUzunlugu", t.uzunluk);
        if (i == KutuOdaBaskani)
            kutu->setFont(arial(8.25, true));
        else if (i >= KutuUstaOgretici && i <= KutuVali)
            kutu->setFont(arial(9.75, true));
        else
            kutu->setFont(arial(10.5, true));
        kutular_[static_cast<size_t>(i)] = kutu;
        // The hidden boxes stay in kutular_, so kutulariGoster still fills them, but they get no
        // place, caption or edit handler.
        if (i == KutuGizli || i == KutuBelgeUnvani) {
            kutu->hide();
            continue;
        }
        const QRect yer = yerler[static_cast<size_t>(i)];
        kutu->setGeometry(yer);
        // The caption's column follows the box's x, so right-hand boxes get right-hand captions.
        const bool sag = yer.x() == kSagKutu;
        const int baslikSol = sag ? kSagBaslik : kSolBaslik;
        const int baslikGenislik = sag ? kSagBaslikGenislik : kSolBaslikGenislik;
        baslikYap(i, baslik, QRect(baslikSol, yer.y(), baslikGenislik - 4, kKutuYukseklik));
        // Edits made while kutulariGoster is writing are ignored. An edit of Kütük No redisplays
        // every box from tek_ right away.
        connect(kutu, &QLineEdit::textChanged, this, [this, i](const QString &metin) {
            if (esitleniyor_)
                return;
            tek_->kutuDegistir(i, metin);
            if (i == KutuKutukNo)
                kutulariGoster();
        });
        tusGecisiKur(kutu);
        metniSecKur(kutu);
    }
    // Enter in box 0 reads the student before the focus moves on.
    kutular_[KutuKutukNo]->installEventFilter(this);
    // The caption spans both left widths, 136 + 214 = 350 px, in the row between Merkez and İl.
    baslikYap(25, QStringLiteral(" Merkezin Bulunduğu İl,İlçe"),
        QRect(kSolBaslik, altSol + kSatir, kSolBaslikGenislik + kSolKutuGenislik, kKutuYukseklik));

    ogrenciDugmesi_ = new QPushButton(QStringLiteral("Öğrenci (F10)"), frame_);
    ogrenciDugmesi_->setObjectName(QStringLiteral("Cmd_LorakGoster"));
    ogrenciDugmesi_->setAccessibleName(ogrenciDugmesi_->text());
    ogrenciDugmesi_->setToolTip(QStringLiteral("Belge tarihinin mezunlarından öğrenci seçin (F10)"));
    ogrenciDugmesi_->setFont(arial(9, true));
    ogrenciDugmesi_->setAutoDefault(false);
    // Sits in row 0 to the right of the 96 px Kütük No box: x = 248, 110 px wide.
    ogrenciDugmesi_->setGeometry(kSolKutu + 104, kUst - 1, kSolKutuGenislik - 104, kKutuYukseklik + 2);
    connect(ogrenciDugmesi_, &QPushButton::clicked, this, &FrmDiplomaBas::Cmd_LorakGoster_Click);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("Kisayol_F10"));
    f10->setContext(Qt::WindowShortcut);
    // The shortcut works anywhere in the window, but it acts only while the button is enabled.
    connect(f10, &QShortcut::activated, this, [this] {
        if (ogrenciDugmesi_->isEnabled())
            Cmd_LorakGoster_Click();
    });

    // Row 9: 12 + 252 = 264, between Doğum Tarihi and the lower-left block.
    const int cinsiyetUst = kUst + 9 * kSatir;
    baslikYap(26, QStringLiteral(" Cinsiyeti"),
        QRect(kSolBaslik, cinsiyetUst, kSolBaslikGenislik - 4, kKutuYukseklik));
    auto *cinsiyetCercevesi = new QFrame(frame_);
    cinsiyetCercevesi->setObjectName(QStringLiteral("Frame_Cinsiyet"));
    cinsiyetCercevesi->setFrameShape(QFrame::StyledPanel);
    cinsiyetCercevesi->setGeometry(kSolKutu, cinsiyetUst - 2, 160, kKutuYukseklik + 4);
    kiz_ = new QRadioButton(QStringLiteral("Kız"), cinsiyetCercevesi);
    kiz_->setObjectName(QStringLiteral("opMkiz"));
    erkek_ = new QRadioButton(QStringLiteral("Erkek"), cinsiyetCercevesi);
    erkek_->setObjectName(QStringLiteral("opMerk"));
    for (QRadioButton *o : { kiz_, erkek_ }) {
        o->setAccessibleName(o->text());
        o->setFont(arial(9, true));
    }
    kiz_->setGeometry(8, 2, 60, kKutuYukseklik);
    erkek_->setGeometry(76, 2, 76, kKutuYukseklik);
    // Only Kız drives tek_. The two buttons share a parent and so are auto-exclusive: choosing
    // Erkek unticks Kız, which calls this handler with false.
    connect(kiz_, &QRadioButton::toggled, this, [this](bool acik) {
        if (!esitleniyor_)
            tek_->setKiz(acik);
    });

    durum_ = new QLabel(frame_);
    durum_->setObjectName(QStringLiteral("Lbl_Durum"));
    durum_->setWordWrap(true);
    durum_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    durum_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    durum_->setFont(arial(9, true));
    QPalette p = durum_->palette();
    // The status text is dark red.
    p.setColor(QPalette::WindowText, QColor(192, 0, 0));
    durum_->setPalette(p);
    // The status label runs from 14 px below the Vali box down to 8 px above the frame's bottom.
    const int durumUst = yerler[KutuVali].bottom() + 14;
    durum_->setGeometry(
        kSagBaslik, durumUst, kCerceveGenislik - kSagBaslik - 12, kCerceveYukseklik - durumUst - 8);

    // The bottom row: 6 + 448 + 16 = 470.
    const int altSatir = 6 + kCerceveYukseklik + 16;
    harf_ = new QCheckBox(QStringLiteral("İsimler İlk Harf Hariç Küçük Harflere Çevrilsin."), this);
    harf_->setObjectName(QStringLiteral("Chk_Harf"));
    harf_->setGeometry(12, altSatir, 340, 30);
    cinsiyet_ = new QCheckBox(QStringLiteral("Cinsiyeti Kadın Olarak Bas."), this);
    cinsiyet_->setObjectName(QStringLiteral("ChCinsiyet"));
    cinsiyet_->setGeometry(360, altSatir, 206, 30);
    for (QCheckBox *k : { harf_, cinsiyet_ }) {
        k->setAccessibleName(k->text());
        k->setFont(arial(9, true));
    }
    // Connected to clicked, not toggled, so only a user click calls Chk_Harf_Click.
    connect(harf_, &QCheckBox::clicked, this, &FrmDiplomaBas::Chk_Harf_Click);
    connect(cinsiyet_, &QCheckBox::toggled, this, [this](bool acik) { tek_->setKadin(acik); });

    yazdir_ = new QPushButton(QStringLiteral("&Yazdır"), this);
    yazdir_->setObjectName(QStringLiteral("Cmd_Yazdir"));
    yazdir_->setAccessibleName(QStringLiteral("Yazdır"));
    yazdir_->setGeometry(574, altSatir - 2, 102, 34);
    connect(yazdir_, &QPushButton::clicked, this, &FrmDiplomaBas::Cmd_Yazdir_Click);
    cikis_ = new QPushButton(QStringLiteral("Çı&kış"), this);
    cikis_->setObjectName(QStringLiteral("cmd_cikis"));
    cikis_->setAccessibleName(QStringLiteral("Çıkış"));
    cikis_->setGeometry(688, altSatir - 2, 102, 34);
    // Çıkış accepts the dialog.
    connect(cikis_, &QPushButton::clicked, this, &QDialog::accept);
    for (QPushButton *d : { yazdir_, cikis_ }) {
        d->setFont(arial(9, true));
        d->setAutoDefault(false);
    }

    // Enter and Down go on in this order, Up back.
    QList<QWidget *> sira;
    for (int i = 0; i <= KutuDogumTarihi; ++i)
        sira << kutular_[static_cast<size_t>(i)];
    sira << kiz_ << erkek_ << kutular_[KutuMerkez] << kutular_[KutuIl] << kutular_[KutuIlce];
    for (int i = KutuAnaMeslekDali; i <= KutuVali; ++i)
        sira << kutular_[static_cast<size_t>(i)];
    sira << harf_ << cinsiyet_ << yazdir_ << cikis_ << ogrenciDugmesi_;
    // Chains the list in order as the tab order.
    for (qsizetype i = 0; i + 1 < sira.size(); ++i)
        setTabOrder(sira[i], sira[i + 1]);
}

void FrmDiplomaBas::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    // A spontaneous show, such as restoring the window from the system, leaves the focus where it
    // was.
    if (acildi_ && !olay->spontaneous())
        kutular_[KutuKutukNo]->setFocus(Qt::OtherFocusReason);
}

void FrmDiplomaBas::kutulariGoster()
{
    // While the flag is set, the textChanged and toggled handlers do not write back into tek_.
    esitleniyor_ = true;
    for (int i = 0; i < kKutuSayisi; ++i) {
        QLineEdit *kutu = kutular_[static_cast<size_t>(i)];
        const QString metin = tek_->kutu(i);
        // Only boxes whose text differs are written, so unchanged boxes keep their cursor and
        // selection.
        if (kutu->text() != metin) {
            kutu->setText(metin);
            // A long text shows its beginning.
            if (!kutu->hasFocus())
                kutu->setCursorPosition(0);
        }
    }
    if (tek_->kiz())
        kiz_->setChecked(true);
    else
        erkek_->setChecked(true);
    esitleniyor_ = false;
}

void FrmDiplomaBas::durumYaz(const QString &metin)
{
    durum_->setText(satirSonlari(metin));
    durum_->setAccessibleName(durum_->text());
    // An empty message hides the label.
    durum_->setVisible(!metin.isEmpty());
}

void FrmDiplomaBas::okumaSonucunuGoster(const Sonuclu<OkumaDurumu> &okuma)
{
    // The reading shows no message box: what it found, or why it found nothing, goes under the
    // boxes, with what to do when the companion files are not there.
    const QString eksik = dosyaEksikMesaji(oturum_.ogrenciBaglami(false));
    // A good reading shows only the missing-files note; a missing student file prefers that note
    // over the reading's own text; every other case shows the reading's text.
    switch (okuma.deger) {
    case OkumaDurumu::Okundu:
        durumYaz(eksik.isEmpty() ? QString() : onerili(eksik));
        break;
    case OkumaDurumu::OgrenciDosyasiYok:
        durumYaz(onerili(eksik.isEmpty() ? okuma.sonuc.metin : eksik));
        break;
    default:
        durumYaz(okuma.sonuc.metin);
        break;
    }
}

bool FrmDiplomaBas::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == kutular_[KutuKutukNo] && olay->type() == QEvent::KeyPress) {
        const auto *tus = static_cast<QKeyEvent *>(olay);
        if ((tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter)
            && !(tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)))
            numaraGirildi();
        // Tus_Gecis moves the focus on afterwards.
        return false;
    }
    return QDialog::eventFilter(nesne, olay);
}

void FrmDiplomaBas::numaraGirildi()
{
    // A blank number reads nothing and leaves the boxes and the status as they are.
    if (tek_->kutu(KutuKutukNo).trimmed().isEmpty())
        return;
    Sonuclu<OkumaDurumu> okuma;
    {
        KumSaati kumSaati;
        okuma = tek_->numaraGirildi();
    }
    // Boxes first, then the status; the number is then selected, ready for the next one.
    kutulariGoster();
    okumaSonucunuGoster(okuma);
    Metni_Sec(kutular_[KutuKutukNo]);
}

void FrmDiplomaBas::numaraGir(const QString &numara)
{
    // setText goes through textChanged to kutuDegistir before the reading, so this method works
    // like typing the number and pressing Enter.
    kutular_[KutuKutukNo]->setText(numara);
    numaraGirildi();
}

std::unique_ptr<OgrenciListesiFormu> FrmDiplomaBas::ogrenciListesiYap(QWidget *sahip) const
{
    // A form type code of "L", in any case, makes the list treat numbers as text.
    return std::make_unique<OgrenciListesiFormu>(programYolu_, oturum_.Ogrenci_Mdb_Yolu(),
        oturum_.Form_Turu_Kodu().compare(u"L", Qt::CaseInsensitive) == 0, sahip);
}

void FrmDiplomaBas::Cmd_LorakGoster_Click()
{
    if (!tek_->ogrenciListesiAcilabilir()) {
        // Nothing to pick from: say where the file is chosen rather than do nothing.
        const QString eksik = dosyaEksikMesaji(oturum_.ogrenciBaglami(false));
        mesajGoster(this, onerili(eksik), QStringLiteral("UYARI!"), Simge::Hata);
        return;
    }
    const std::unique_ptr<OgrenciListesiFormu> liste = ogrenciListesiYap(this);
    // Modal: returns after the list closes, and an empty number, as after İptal, changes nothing.
    liste->exec();
    const QString secilen = liste->Secilen_Ogrenci_No();
    if (secilen.isEmpty())
        return;
    Sonuclu<OkumaDurumu> okuma;
    {
        KumSaati kumSaati;
        okuma = tek_->ogrenciSecildi(secilen);
    }
    kutulariGoster();
    okumaSonucunuGoster(okuma);
}

void FrmDiplomaBas::Chk_Harf_Click(bool acik)
{
    // A Harf.Txt that cannot be written is passed over, as the reading's case still follows.
    tek_->harfSecenegiTiklandi(acik);
    // The option can change how the names are cased, so every box is redisplayed.
    kutulariGoster();
}

void FrmDiplomaBas::Cmd_Yazdir_Click()
{
    // Without a preview function, nothing is printed.
    if (onizleme_)
        onizleme_(this, tek_->yazdir());
}

} // namespace belgebas::gui

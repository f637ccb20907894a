/*
 * Builds Frm_Yardim as a fixed-width borderless dialog. The metin helper makes word-wrapped
 * plain-text labels with their own colour and font, and the constructor stacks three
 * heading-and-explanation pairs, a red note and a right-aligned close button. It then fixes the
 * height to what the wrapped text needs at that width and centres the dialog. paintEvent draws the
 * edge that the missing frame would give, and yerlesimYardiminiAc runs the dialog modally on the
 * stack.
 */
#include "gui/app/help_layout.h"

#include "gui/common/window_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace belgebas::gui {

namespace {

const QColor kSolukSari(255, 255, 204);
const QColor kMavi(0, 0, 192);
const QColor kKirmizi(192, 0, 0);
const QColor kKenar(160, 150, 90);

QLabel *metin(
    const QString &yazi, const QString &ad, QWidget *sahip, const QColor &renk, bool kalin, bool egik)
{
    // The plain-text format keeps the texts from ever being read as rich text, and the accessible
    // name repeats the visible text; the palette change colours only this label.
    auto *e = new QLabel(yazi, sahip);
    e->setObjectName(ad);
    e->setAccessibleName(yazi);
    e->setTextFormat(Qt::PlainText);
    e->setWordWrap(true);
    QFont f = e->font();
    f.setBold(kalin);
    f.setItalic(egik);
    e->setFont(f);
    QPalette p = e->palette();
    p.setColor(QPalette::WindowText, renk);
    e->setPalette(p);
    return e;
}

} // namespace

FrmYardim::FrmYardim(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Frm_Yardim"));
    setWindowTitle(QStringLiteral("Yardım"));
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kSolukSari);
    setPalette(p);
    setAutoFillBackground(true);

    const QColor siyah(Qt::black);
    struct Bolum {
        const char16_t *baslik;
        const char16_t *aciklama;
        const char *ad;
    };
    // Each ad names a pair of labels; for example, "Ust" gives Lbl_Ust for the heading and
    // Lbl_Ust_Aciklama for the explanation.
    const Bolum bolumler[] = {
        { u"Kağıt Boyutu :",
            u"   Belgeyi yazdıracağınız kağıt boyutunu buradan seçebilirsiniz. Kağıt boyutunu  'Özel "
            u"Kullanıcı "
            u"Tanımı' olarak seçerseniz kağıt yüksekliğini ve genişliğini girebilirsiniz.\n     NOT: "
            u"Yazıcınız "
            u"(Mürekkep püstürtmeli veya Lazer) 'Özel Kullanıcı Tanımı' nı desteklemeyebilir bu gibi "
            u"durumlarda "
            u"tasarımlarınızı A4 / A3 boyutunda yapınız.",
            "Kagit" },
        { u"Üst Besleme :",
            u"   -100 ile +100 mm arasında değer alır. Negatif değer girerseniz tasarımınızı yukarıya, "
            u"pozitif "
            u"değer girerseniz tasarımınızı aşağıya kaydırabilirsiniz.",
            "Ust" },
        { u"Sol Besleme :",
            u"   -100 ile +100 mm arasında değer alır. Negatif değer girerseniz tasarımınızı sola, pozitif "
            u"değer "
            u"girerseniz tasarımınızı sağa kaydırabilirsiniz.",
            "Sol" },
    };
    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(22, 18, 22, 16);
    ana->setSpacing(4);
    for (const Bolum &b : bolumler) {
        const QString ad = QString::fromLatin1(b.ad);
        ana->addWidget(
            metin(QString::fromUtf16(b.baslik), QStringLiteral("Lbl_%1").arg(ad), this, kMavi, true, false));
        ana->addWidget(metin(QString::fromUtf16(b.aciklama), QStringLiteral("Lbl_%1_Aciklama").arg(ad), this,
            siyah, false, false));
        ana->addSpacing(12);
    }
    ana->addWidget(
        metin(QStringLiteral("NOT : Mürekkep püskürtmeli yazıcılarda yazım kalitesini düşürerek, belgeye "
                             "yazılan yazının fazla mürekkepten dolayı dağılmasını engelleyebilirsiniz."),
            QStringLiteral("Lbl_Not"), this, kKirmizi, true, true));
    ana->addSpacing(10);

    // The & makes Alt+P a shortcut and the default flag lets Enter close the dialog; Esc closes it
    // through QDialog's own reject.
    auto *kapat = new QPushButton(QStringLiteral("Ka&pat"), this);
    kapat->setObjectName(QStringLiteral("Cmd_Kapat"));
    kapat->setAccessibleName(QStringLiteral("Kapat"));
    kapat->setDefault(true);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(kapat);
    ana->addLayout(alt);

    setFixedWidth(560);
    // The width is fixed first so the labels wrap at 560 pixels, and heightForWidth then gives the
    // height that layout needs. When it reports no such height (0 or less), the size hint's height
    // is used instead.
    setFixedHeight(heightForWidth(560) > 0 ? heightForWidth(560) : sizeHint().height());
    // Centred only after both sizes are fixed, so the final size is what gets centred.
    Form_Ortala(this);
}

void FrmYardim::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Borderless: the panel draws its own edge.
    QPainter p(this);
    p.setPen(QPen(kKenar, 1));
    // Shrunk by one pixel on the right and bottom so those lines fall inside the widget rather
    // than just outside it.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void yerlesimYardiminiAc(QWidget *sahip)
{
    // A stack object: exec() blocks until the dialog closes, and the dialog is destroyed on
    // return.
    FrmYardim(sahip).exec();
}

} // namespace belgebas::gui

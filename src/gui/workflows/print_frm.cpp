/*
 * Builds a fixed-size print options dialog over its own copy of a grid, reads the dialog's text
 * boxes, combo boxes and tick boxes back into a TabloYazdirmaSecenekleri, and prints the grid with
 * those options. The constructor gives every control an object name, and kutu and tik find the
 * controls again by that name, so secenekler only works while the names match the ones set at
 * construction. Choosing a print type in pType_ enables only the range boxes that type uses.
 * Tablo_Yazdir asks the installed SecimDialoglari for a printer, shows a cancellable progress
 * dialog when there is an abort text, and hands the grid to izgarayiYazdir.
 */
#include "gui/workflows/print_frm.h"

#include "common/values.h"
#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "gui/workflows/secim_dialoglari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace belgebas::gui {

namespace {

// The same title is used for the dialog, its accessible name, the progress dialog and the warning
// box.
QString pencereBasligi()
{
    return QStringLiteral("Print Setup");
}

// The numeric value of a box: its leading number, 0 when empty.
double sayi(const QLineEdit *kutu)
{
    return Sayisal_Deger(kutu->text());
}

int tamSayi(const QLineEdit *kutu)
{
    // Clamping the 64-bit value before the cast keeps a huge entry inside int; for example 1e12
    // typed in a box becomes 1000000, and -5e9 becomes -1000000.
    const qint64 d = Tam_Sayi(sayi(kutu));
    return static_cast<int>(std::clamp<qint64>(d, -1000000, 1000000));
}

// Ticked or greyed counts as ticked.
bool isaretli(const QCheckBox *kutu)
{
    return kutu->checkState() != Qt::Unchecked;
}

} // namespace

// izgara_ is a value member, so the dialog prints its own copy and the caller's grid may change
// after construction.
PrintFrm::PrintFrm(const Izgara &izgara, const QString &baslik, QWidget *parent)
    : QDialog(parent), izgara_(izgara)
{
    setObjectName(QStringLiteral("PrintFrm"));
    setWindowTitle(pencereBasligi());
    setAccessibleName(pencereBasligi());
    // With only the title hint kept, the title bar shows no close, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont yazi(QStringLiteral("Arial"));
    yazi.setPointSizeF(8.5);
    setFont(yazi);

    auto *ana = new QVBoxLayout(this);
    // The accessible name is the label with its colon and surrounding spaces removed, so "Döküm
    // Adı :" becomes "Döküm Adı".
    const auto yeniKutu = [this](const QString &ad, const QString &etiket) {
        auto *k = new QLineEdit(this);
        k->setObjectName(ad);
        k->setAccessibleName(etiket.trimmed().remove(u':').trimmed());
        tusGecisiKur(k);
        metniSecKur(k);
        return k;
    };
    const auto yeniTik = [this](const QString &ad, const QString &metin, bool ilk) {
        auto *t = new QCheckBox(metin, this);
        t->setObjectName(ad);
        t->setAccessibleName(metin);
        t->setChecked(ilk);
        return t;
    };

    auto *metinler = new QGridLayout;
    // Each pair is an object name and its label; row i of the grid gets the label in column 0 and
    // the box in column 1.
    const QList<std::pair<QString, QString>> metinKutulari = {
        { QStringLiteral("Header"), QStringLiteral("Başlık") },
        { QStringLiteral("JobName"), QStringLiteral("Döküm Adı :") },
        { QStringLiteral("Footer"), QStringLiteral("Son Satır Yazısı :") },
        { QStringLiteral("AbortMsg"), QStringLiteral("İptal Yazısı ") },
    };
    for (int i = 0; i < metinKutulari.size(); ++i) {
        auto *k = yeniKutu(metinKutulari[i].first, metinKutulari[i].second);
        auto *e = new QLabel(metinKutulari[i].second, this);
        e->setBuddy(k);
        metinler->addWidget(e, i, 0);
        metinler->addWidget(k, i, 1);
    }
    // The Header box is found by the name given in the loop above, so this line must come after
    // that loop.
    kutu(QStringLiteral("Header"))->setText(baslik);
    ana->addLayout(metinler);

    auto *orta = new QHBoxLayout;
    auto *dokum = new QGroupBox(this);
    auto *dokumIzgara = new QGridLayout(dokum);
    pType_ = new QComboBox(this);
    pType_->setObjectName(QStringLiteral("pType"));
    pType_->setAccessibleName(QStringLiteral("Döküm"));
    // The item order is part of the contract: secenekler stores the index as PrintType, and
    // turDegisti treats index 1 as a cell range and index 3 as a page range.
    pType_->addItems({ QStringLiteral("All"), QStringLiteral("Cell range"), QStringLiteral("Current page"),
        QStringLiteral("Page range") });
    auto *dokumEtiketi = new QLabel(QStringLiteral("Döküm"), this);
    dokumEtiketi->setBuddy(pType_);
    dokumIzgara->addWidget(dokumEtiketi, 0, 0);
    dokumIzgara->addWidget(pType_, 0, 1, 1, 3);
    // The six boxes are laid out two per row, and i / 2 picks rows 1 to 3 while i % 2 picks the
    // left or right label and box pair. For example, i = 3 (Row2) goes to row 2, columns 2 and 3.
    const QList<std::pair<QString, QString>> aralik = {
        { QStringLiteral("Col"), QStringLiteral("Başlangıç Kolon") },
        { QStringLiteral("Col2"), QStringLiteral("Bitiş Kolon") },
        { QStringLiteral("Row"), QStringLiteral("Başlangıç Satır") },
        { QStringLiteral("Row2"), QStringLiteral("Bitiş Satır") },
        { QStringLiteral("PageStart"), QStringLiteral("Başlangıç Sayfa") },
        { QStringLiteral("PageEnd"), QStringLiteral("Bitiş Sayfa") },
    };
    for (int i = 0; i < aralik.size(); ++i) {
        auto *k = yeniKutu(aralik[i].first, aralik[i].second);
        // Every range box starts disabled because pType_ starts at All, and currentIndexChanged is
        // not emitted for that starting index.
        k->setEnabled(false);
        k->setMaximumWidth(60);
        auto *e = new QLabel(aralik[i].second, this);
        e->setBuddy(k);
        dokumIzgara->addWidget(e, 1 + i / 2, (i % 2) * 2);
        dokumIzgara->addWidget(k, 1 + i / 2, (i % 2) * 2 + 1);
    }
    orientation_ = new QComboBox(this);
    orientation_->setObjectName(QStringLiteral("Orientation"));
    orientation_->setAccessibleName(QStringLiteral("Döküm Yönü"));
    // The index is stored unchanged as PrintOrientation, so 0 means Default, 1 Portrait and 2
    // Landscape.
    orientation_->addItems(
        { QStringLiteral("Default"), QStringLiteral("Portrait"), QStringLiteral("Landscape") });
    auto *yonEtiketi = new QLabel(QStringLiteral("Döküm Yönü"), this);
    yonEtiketi->setBuddy(orientation_);
    dokumIzgara->addWidget(yonEtiketi, 4, 0);
    dokumIzgara->addWidget(orientation_, 4, 1, 1, 3);
    orta->addWidget(dokum);

    auto *tikler = new QGroupBox(this);
    auto *tikIzgara = new QGridLayout(tikler);
    tikIzgara->addWidget(yeniTik(QStringLiteral("UseDataMax"),
                             QStringLiteral("Sadece Bilgileri Olan Satırları Yazdır."), false),
        0, 0, 1, 2);
    tikIzgara->addWidget(yeniTik(QStringLiteral("ColHdrs"), QStringLiteral("Kolon Başlıkları"), true), 1, 0);
    tikIzgara->addWidget(yeniTik(QStringLiteral("RowHdrs"), QStringLiteral("Satır Başlıkları"), true), 1, 1);
    tikIzgara->addWidget(yeniTik(QStringLiteral("Gridlines"), QStringLiteral("Gridlines"), true), 2, 0);
    tikIzgara->addWidget(yeniTik(QStringLiteral("border"), QStringLiteral("Sınırlar"), true), 2, 1);
    tikIzgara->addWidget(yeniTik(QStringLiteral("shadows"), QStringLiteral("Gölgeler"), true), 3, 0);
    tikIzgara->addWidget(yeniTik(QStringLiteral("pcolor"), QStringLiteral("Renk"), false), 3, 1);
    tikIzgara->addWidget(yeniTik(QStringLiteral("colbreak"), QStringLiteral("Kolon Kesmesi"), false), 4, 0);
    // The break boxes are always enabled; secenekler reads each one only while its matching tick
    // box is on.
    auto *kolonKesme = yeniKutu(QStringLiteral("ColToBreak"), QStringLiteral("Kolon Kesmesi"));
    kolonKesme->setMaximumWidth(60);
    tikIzgara->addWidget(kolonKesme, 4, 1);
    tikIzgara->addWidget(yeniTik(QStringLiteral("rowbreak"), QStringLiteral("Satır Kesmesi"), false), 5, 0);
    auto *satirKesme = yeniKutu(QStringLiteral("RowToBreak"), QStringLiteral("Satır Kesmesi"));
    satirKesme->setMaximumWidth(60);
    tikIzgara->addWidget(satirKesme, 5, 1);
    orta->addWidget(tikler);
    ana->addLayout(orta);

    auto *bosluklar = new QGridLayout;
    const QList<std::pair<QString, QString>> kenarlar = {
        { QStringLiteral("LMargin"), QStringLiteral("Sol Boşluk") },
        { QStringLiteral("RMargin"), QStringLiteral("Sağ Boşluk") },
        { QStringLiteral("TMargin"), QStringLiteral("Üst Boşluk") },
        { QStringLiteral("BMargin"), QStringLiteral("Alt Boşluk") },
    };
    for (int i = 0; i < kenarlar.size(); ++i) {
        auto *k = yeniKutu(kenarlar[i].first, kenarlar[i].second);
        k->setMaximumWidth(70);
        // The margins are taken in twips and passed to the options without conversion.
        k->setToolTip(QStringLiteral("twip (1 mm = 56,7 twip)"));
        auto *e = new QLabel(kenarlar[i].second, this);
        e->setBuddy(k);
        bosluklar->addWidget(e, 0, i * 2);
        bosluklar->addWidget(k, 0, i * 2 + 1);
    }
    ana->addLayout(bosluklar);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto *yazdir = new QPushButton(QStringLiteral("&Yazdır"), this);
    yazdir->setObjectName(QStringLiteral("PrintBtn"));
    yazdir->setAccessibleName(QStringLiteral("Yazdır"));
    // Neither button is an auto-default button, so pressing Enter in a text box does not start a
    // print.
    yazdir->setAutoDefault(false);
    auto *iptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    iptal->setObjectName(QStringLiteral("Command1"));
    iptal->setAccessibleName(QStringLiteral("İptal"));
    iptal->setAutoDefault(false);
    dugmeler->addWidget(yazdir);
    dugmeler->addWidget(iptal);
    ana->addLayout(dugmeler);

    // This is connected after all the range boxes exist, so the lookups in turDegisti find them.
    connect(pType_, &QComboBox::currentIndexChanged, this, &PrintFrm::turDegisti);
    // accept runs whatever Tablo_Yazdir returns, so a cancelled print dialog, a stop or an error
    // also closes the dialog.
    connect(yazdir, &QPushButton::clicked, this, [this] {
        Tablo_Yazdir();
        accept();
    });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    // The size is fixed at the size hint once the whole layout is built.
    setFixedSize(sizeHint());
    Form_Ortala(this);
}

// This returns null for a name that was never given, and every caller dereferences the result
// directly.
QLineEdit *PrintFrm::kutu(const QString &ad) const
{
    return findChild<QLineEdit *>(ad);
}

QCheckBox *PrintFrm::tik(const QString &ad) const
{
    return findChild<QCheckBox *>(ad);
}

// Types 0 (All) and 2 (Current page) disable all six range boxes. Text already typed stays in a
// disabled box.
void PrintFrm::turDegisti(int tur)
{
    const bool hucre = tur == 1;
    const bool sayfa = tur == 3;
    for (const char *ad : { "Col", "Col2", "Row", "Row2" })
        kutu(QString::fromLatin1(ad))->setEnabled(hucre);
    kutu(QStringLiteral("PageStart"))->setEnabled(sayfa);
    kutu(QStringLiteral("PageEnd"))->setEnabled(sayfa);
}

// Every field is read whatever the print type is, so disabled range boxes still give their values,
// and an empty box gives 0.
TabloYazdirmaSecenekleri PrintFrm::secenekler() const
{
    TabloYazdirmaSecenekleri s;
    s.PrintJobName = kutu(QStringLiteral("JobName"))->text();
    s.PrintAbortMsg = kutu(QStringLiteral("AbortMsg"))->text();
    s.PrintHeader = kutu(QStringLiteral("Header"))->text();
    s.PrintFooter = kutu(QStringLiteral("Footer"))->text();
    s.PrintMarginLeft = sayi(kutu(QStringLiteral("LMargin")));
    s.PrintMarginRight = sayi(kutu(QStringLiteral("RMargin")));
    s.PrintMarginTop = sayi(kutu(QStringLiteral("TMargin")));
    s.PrintMarginBottom = sayi(kutu(QStringLiteral("BMargin")));
    s.PrintOrientation = orientation_->currentIndex();
    s.PrintUseDataMax = isaretli(tik(QStringLiteral("UseDataMax")));
    s.PrintRowHeaders = isaretli(tik(QStringLiteral("RowHdrs")));
    s.PrintColHeaders = isaretli(tik(QStringLiteral("ColHdrs")));
    s.PrintColor = isaretli(tik(QStringLiteral("pcolor")));
    s.PrintShadows = isaretli(tik(QStringLiteral("shadows")));
    s.PrintBorder = isaretli(tik(QStringLiteral("border")));
    s.PrintGrid = isaretli(tik(QStringLiteral("Gridlines")));
    // An unticked break gives 0 whatever its box holds, and a ticked break with an empty box also
    // gives 0.
    s.ColPageBreak
        = isaretli(tik(QStringLiteral("colbreak"))) ? tamSayi(kutu(QStringLiteral("ColToBreak"))) : 0;
    s.RowPageBreak
        = isaretli(tik(QStringLiteral("rowbreak"))) ? tamSayi(kutu(QStringLiteral("RowToBreak"))) : 0;
    s.PrintType = pType_->currentIndex();
    s.Col = tamSayi(kutu(QStringLiteral("Col")));
    s.Row = tamSayi(kutu(QStringLiteral("Row")));
    s.Col2 = tamSayi(kutu(QStringLiteral("Col2")));
    s.Row2 = tamSayi(kutu(QStringLiteral("Row2")));
    s.PrintPageStart = tamSayi(kutu(QStringLiteral("PageStart")));
    s.PrintPageEnd = tamSayi(kutu(QStringLiteral("PageEnd")));
    return s;
}

bool PrintFrm::Tablo_Yazdir()
{
    const TabloYazdirmaSecenekleri s = secenekler();
    // This is null when the print dialog is cancelled, and also when an installed recorder has no
    // PDF path.
    std::unique_ptr<QPrinter> yazici = secimDialoglari().yazici(this, s.PrintJobName);
    if (!yazici)
        return false;
    yazici->setDocName(s.PrintJobName);

    // The abort text, when there is one, shows while the pages go out, with a way to stop.
    std::unique_ptr<QProgressDialog> durum;
    if (!s.PrintAbortMsg.isEmpty()) {
        // The range 0..0 makes the progress dialog show a busy indicator until the first callback
        // sets the real maximum.
        durum = std::make_unique<QProgressDialog>(s.PrintAbortMsg, QStringLiteral("İptal"), 0, 0, this);
        durum->setWindowTitle(pencereBasligi());
        // A minimum duration of 0 makes the dialog appear at once instead of after the default
        // delay.
        durum->setMinimumDuration(0);
        durum->setWindowModality(Qt::WindowModal);
    }
    // The callback returns whether printing should go on: it always returns true when there is no
    // abort text, and otherwise returns true until İptal is pressed.
    const IzgaraBaskisi sonuc = izgarayiYazdir(*yazici, izgara_, s, [&](int sayfa, int toplam) {
        if (!durum)
            return true;
        durum->setMaximum(toplam);
        // The value is the number of pages already sent, so page 3 of 10 shows 2 of 10.
        durum->setValue(sayfa - 1);
        return !durum->wasCanceled();
    });
    if (sonuc.durduruldu) {
        // A stopped job is aborted on the printer, and no message is shown.
        yazici->abort();
        return false;
    }
    if (!sonuc.tamam) {
        // Only a failure that was not a stop produces a warning, and the warning carries the
        // print's own error text.
        mesajGoster(this, sonuc.hata, pencereBasligi(), Simge::Uyari);
        return false;
    }
    return true;
}

} // namespace belgebas::gui

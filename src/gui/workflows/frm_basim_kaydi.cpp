/*
 * Shows the issuance register, lets the user filter it, mark a record as spoiled and export it.
 * The constructor prepares the layout database in m_db, closes it and opens the register in the
 * same object; m_acik records whether that worked, and listele does nothing while it is false.
 * Every filter widget leads to listele, the text boxes through a 150 ms timer. listele reads the
 * records with suzgec(), refills the model, reselects the earlier record by id, writes the counts
 * into the status label and calls secimDegisti to enable or disable the buttons. basimKaydiOrnegi
 * seeds an empty register by printing before it opens the window.
 */
#include "gui/workflows/frm_basim_kaydi.h"

#include "gui/common/messages.h"
#include "gui/common/window_helpers.h"
#include "gui/render/preview_dialogs.h"
#include "workflows/bulk_print.h"
#include "workflows/printing_session.h"
#include "workflows/single_print.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

namespace belgebas::gui {
namespace {

// Returns the pointer it was given, so a widget can be created, named and stored in one
// expression.
template <typename T> T *adlandir(T *w, const QString &ad, const QString &erisim)
{
    w->setObjectName(ad);
    w->setAccessibleName(erisim);
    return w;
}

} // namespace

FrmBasimKaydi::FrmBasimKaydi(const QString &programYolu, QWidget *parent)
    : QDialog(parent), m_programYolu(programYolu), m_model(this)
{
    setObjectName(QStringLiteral("frm_basim_kaydi"));
    setWindowTitle(QStringLiteral("Basım Kaydı"));
    setModal(true);
    kur();
    resize(1240, 560);
    Form_Ortala(this);
    // The layout database is prepared as every window prepares it; the register lives there.
    const Sonuc acilis = belgeVeritabaniAc(m_programYolu, m_db);
    // If the first open fails, its result is the one shown in the status label.
    Sonuc defter = acilis;
    if (acilis) {
        // m_db is closed before kayitDefteriAc opens the register in the same object.
        m_db.close();
        defter = kayitDefteriAc(m_programYolu, m_db);
    }
    m_acik = bool(defter);
    // When opening fails, the status label says why and the list stays empty.
    if (!m_acik)
        m_durum->setText(defter.metin);
    // Returns at once when the register did not open.
    listele();
}

void FrmBasimKaydi::kur()
{
    auto *ana = new QVBoxLayout(this);

    auto *suzgecler = new QGridLayout;
    m_tarih = adlandir(new QCheckBox(QStringLiteral("&Tarih aralığı:"), this), QStringLiteral("Chk_Tarih"),
        QStringLiteral("Tarih aralığı"));
    const QDate bugun = QDate::currentDate();
    // The default range runs from one month back to today; both date boxes stay disabled until the
    // date checkbox is ticked.
    m_baslangic = adlandir(new QDateEdit(bugun.addMonths(-1), this), QStringLiteral("Dtp_Baslangic"),
        QStringLiteral("Başlangıç tarihi"));
    m_bitis = adlandir(new QDateEdit(bugun, this), QStringLiteral("Dtp_Bitis"), QStringLiteral("Bitiş tarihi"));
    for (QDateEdit *d : { m_baslangic, m_bitis }) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setEnabled(false);
    }
    auto *tire = new QLabel(QStringLiteral("–"), this);
    suzgecler->addWidget(m_tarih, 0, 0);
    auto *tarihler = new QHBoxLayout;
    tarihler->addWidget(m_baslangic);
    tarihler->addWidget(tire);
    tarihler->addWidget(m_bitis);
    tarihler->addStretch();
    suzgecler->addLayout(tarihler, 0, 1);

    auto *meslekEtiketi = new QLabel(QStringLiteral("&Meslek:"), this);
    m_meslek = adlandir(new QLineEdit(this), QStringLiteral("Txt_Meslek"), QStringLiteral("Meslek"));
    meslekEtiketi->setBuddy(m_meslek);
    suzgecler->addWidget(meslekEtiketi, 0, 2);
    suzgecler->addWidget(m_meslek, 0, 3);

    auto *ogrenciEtiketi = new QLabel(QStringLiteral("&Numara veya ad:"), this);
    m_ogrenci = adlandir(new QLineEdit(this), QStringLiteral("Txt_Ogrenci"), QStringLiteral("Numara veya ad"));
    ogrenciEtiketi->setBuddy(m_ogrenci);
    suzgecler->addWidget(ogrenciEtiketi, 1, 2);
    suzgecler->addWidget(m_ogrenci, 1, 3);

    m_yeniden = adlandir(new QCheckBox(QStringLiteral("&Yalnız yeniden basımlar"), this),
        QStringLiteral("Chk_Yeniden"), QStringLiteral("Yalnız yeniden basımlar"));
    suzgecler->addWidget(m_yeniden, 1, 0, 1, 2);
    suzgecler->setColumnStretch(3, 1);
    ana->addLayout(suzgecler);

    m_liste = adlandir(new QTableView(this), QStringLiteral("Grd_Kayitlar"), QStringLiteral("Kayıtlar"));
    m_liste->setModel(&m_model);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setAlternatingRowColors(true);
    m_liste->verticalHeader()->hide();
    // Fixed row heights and column widths: no measuring of thousands of rows.
    m_liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's line height plus 6 px.
    m_liste->verticalHeader()->setDefaultSectionSize(m_liste->fontMetrics().height() + 6);
    m_liste->horizontalHeader()->setStretchLastSection(true);
    // Thirteen fixed column widths in pixels; the last column stretches to fill the rest.
    const int genislikler[] = { 40, 120, 40, 75, 95, 90, 90, 80, 115, 115, 50, 130, 95 };
    for (int c = 0; c < static_cast<int>(std::size(genislikler)); ++c)
        m_liste->setColumnWidth(c, genislikler[c]);
    ana->addWidget(m_liste, 1);

    auto *bozukSatiri = new QHBoxLayout;
    auto *nedenEtiketi = new QLabel(QStringLiteral("Bozuk basım &nedeni:"), this);
    m_neden = adlandir(new QLineEdit(this), QStringLiteral("Txt_BozukNedeni"), QStringLiteral("Bozuk basım nedeni"));
    // The reason is limited to 200 characters.
    m_neden->setMaxLength(200);
    nedenEtiketi->setBuddy(m_neden);
    m_bozuk = adlandir(new QPushButton(QStringLiteral("&Bozuk Basım"), this), QStringLiteral("Cmd_Bozuk"),
        QStringLiteral("Bozuk Basım"));
    // Enter in the reason box goes through returnPressed to bozukIsaretle, not to a default
    // button.
    m_bozuk->setAutoDefault(false);
    bozukSatiri->addWidget(nedenEtiketi);
    bozukSatiri->addWidget(m_neden, 1);
    bozukSatiri->addWidget(m_bozuk);
    ana->addLayout(bozukSatiri);

    auto *alt = new QHBoxLayout;
    m_durum = adlandir(new QLabel(this), QStringLiteral("Lbl_Durum"), QStringLiteral("Durum"));
    m_dosyalar = adlandir(new QCheckBox(QStringLiteral("PDF ve &dışa aktarılan dosyaları da kaydet"), this),
        QStringLiteral("Chk_DosyalariKaydet"), QStringLiteral("PDF ve dışa aktarılan dosyaları da kaydet"));
    // Checked from the stored setting before the toggled handler below is connected, so this does
    // not write the setting back.
    m_dosyalar->setChecked(dosyalarKaydedilir(m_programYolu));
    m_excel = adlandir(new QPushButton(QStringLiteral("&Excel'e Aktar..."), this), QStringLiteral("Cmd_Excel"),
        QStringLiteral("Excel'e Aktar"));
    auto *kapat = adlandir(
        new QPushButton(QStringLiteral("&Kapat"), this), QStringLiteral("Cmd_Kapat"), QStringLiteral("Kapat"));
    for (QPushButton *d : { m_excel, kapat })
        d->setAutoDefault(false);
    alt->addWidget(m_durum, 1);
    alt->addWidget(m_dosyalar);
    alt->addWidget(m_excel);
    alt->addWidget(kapat);
    ana->addLayout(alt);

    // Ticking or unticking also reads the list again, since suzgec uses the dates only while the
    // box is ticked.
    connect(m_tarih, &QCheckBox::toggled, this, [this](bool acik) {
        m_baslangic->setEnabled(acik);
        m_bitis->setEnabled(acik);
        listele();
    });
    connect(m_baslangic, &QDateEdit::dateChanged, this, &FrmBasimKaydi::listele);
    connect(m_bitis, &QDateEdit::dateChanged, this, &FrmBasimKaydi::listele);
    // Typing reads the list again once the keys pause.
    auto *yazim = new QTimer(this);
    yazim->setSingleShot(true);
    yazim->setInterval(150);
    connect(yazim, &QTimer::timeout, this, &FrmBasimKaydi::listele);
    connect(m_meslek, &QLineEdit::textChanged, yazim, qOverload<>(&QTimer::start));
    connect(m_ogrenci, &QLineEdit::textChanged, yazim, qOverload<>(&QTimer::start));
    connect(m_yeniden, &QCheckBox::toggled, this, &FrmBasimKaydi::listele);
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FrmBasimKaydi::secimDegisti);
    // The reason text is part of the rule that enables Bozuk Basım, so each edit rechecks it.
    connect(m_neden, &QLineEdit::textChanged, this, &FrmBasimKaydi::secimDegisti);
    connect(m_neden, &QLineEdit::returnPressed, this, &FrmBasimKaydi::bozukIsaretle);
    connect(m_bozuk, &QPushButton::clicked, this, &FrmBasimKaydi::bozukIsaretle);
    connect(m_excel, &QPushButton::clicked, this, &FrmBasimKaydi::excelAktar);
    // Kapat rejects the dialog, as Escape does.
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_dosyalar, &QCheckBox::toggled, this, [this](bool evet) {
        QString hata;
        // If the choice cannot be stored, an error is shown and the checkbox keeps its new state.
        if (!dosyalarKaydedilsin(m_programYolu, evet, &hata))
            mesajGoster(this, hata, QStringLiteral("Basım Kaydı"), Simge::Hata);
    });
    // Sets the starting button states; with an empty model, both Bozuk Basım and Excel start
    // disabled.
    secimDegisti();
}

KayitSuzgeci FrmBasimKaydi::suzgec() const
{
    KayitSuzgeci s;
    // An unticked date box leaves the filter's dates at their defaults.
    if (m_tarih->isChecked()) {
        s.baslangic = m_baslangic->date();
        s.bitis = m_bitis->date();
    }
    s.meslek = m_meslek->text();
    s.ogrenci = m_ogrenci->text();
    s.yalnizYeniden = m_yeniden->isChecked();
    return s;
}

void FrmBasimKaydi::listele()
{
    if (!m_acik)
        return;
    // The current record's id is kept before the model is replaced; with no record, the id is 0,
    // meaning nothing is reselected.
    const BasimKaydi *secili = m_model.kayit(m_liste->currentIndex().row());
    const qint64 seciliId = secili ? secili->id : 0;
    Sonuclu<std::vector<BasimKaydi>> kayitlar = kayitlariOku(m_db, suzgec());
    // A failed reading shows its text and leaves the previous rows in place.
    if (!kayitlar) {
        m_durum->setText(kayitlar.sonuc.metin);
        return;
    }
    m_model.setKayitlar(std::move(kayitlar.deger));
    // Reselects the same record by id in the new rows; if the filters now hide it, nothing is
    // selected.
    const int satir = seciliId ? m_model.satirBul(seciliId) : -1;
    if (satir >= 0)
        m_liste->selectRow(satir);
    // Sums the flags over the rows shown. For example, 10 rows with 2 reprints and 1 spoiled read
    // "10 kayıt (2 yeniden basım, 1 bozuk basım)".
    int yeniden = 0, bozuk = 0;
    for (const BasimKaydi &k : m_model.kayitlar()) {
        yeniden += k.yenidenBasim;
        bozuk += k.bozuk;
    }
    m_durum->setText(QStringLiteral("%1 kayıt (%2 yeniden basım, %3 bozuk basım)")
                         .arg(m_model.rowCount())
                         .arg(yeniden)
                         .arg(bozuk));
    secimDegisti();
}

void FrmBasimKaydi::secimDegisti()
{
    // Bozuk Basım needs a current record, a selection and a reason that is not blank; Excel needs
    // at least one row.
    const BasimKaydi *k = m_model.kayit(m_liste->currentIndex().row());
    const bool secili = k && m_liste->selectionModel()->hasSelection();
    m_bozuk->setEnabled(secili && !m_neden->text().trimmed().isEmpty());
    m_excel->setEnabled(m_model.rowCount() > 0);
}

void FrmBasimKaydi::bozukIsaretle()
{
    const BasimKaydi *k = m_model.kayit(m_liste->currentIndex().row());
    // Also checks whether the button is enabled, because Enter in the reason box reaches this
    // method without the button's own check.
    if (!k || !m_bozuk->isEnabled())
        return;
    // The id is copied first, since listele refills the model; it is then used to select the
    // record again.
    const qint64 id = k->id;
    const Sonuc s = belgebas::bozukIsaretle(m_db, id, m_neden->text());
    if (!s) {
        sonucGoster(this, s);
        return;
    }
    // Clearing the reason also disables Bozuk Basım again, through textChanged and secimDegisti.
    m_neden->clear();
    listele();
    const int satir = m_model.satirBul(id);
    if (satir >= 0)
        m_liste->selectRow(satir);
}

void FrmBasimKaydi::excelAktar()
{
    if (m_model.rowCount() == 0)
        return;
    // The suggested file is BasimKaydi.xlsx in the program folder.
    const QString varsayilan = QDir(m_programYolu).filePath(QStringLiteral("BasimKaydi.xlsx"));
    const QString yol = onizlemeDiyaloglari().kayitYeri(this, varsayilan, QStringLiteral("Excel (*.xlsx)|*.xlsx"));
    // An empty path means the save dialog was cancelled.
    if (yol.isEmpty())
        return;
    // Writes the rows as they are currently filtered, not the whole register.
    const Sonuc s = kayitlariXlsxYaz(m_model.kayitlar(), yol);
    if (!s) {
        sonucGoster(this, s);
        return;
    }
    m_durum->setText(QStringLiteral("%1 kayıt aktarıldı: %2").arg(m_model.rowCount()).arg(QDir::toNativeSeparators(yol)));
}

std::unique_ptr<QWidget> basimKaydiOrnegi(const QString &programYolu)
{
    {
        SqliteDatabase db;
        // && stops at the first failure, so the register is read only after both opens succeed;
        // bos is true only for an empty register that opened and could be read.
        const bool bos = belgeVeritabaniAc(programYolu, db) && kayitDefteriAc(programYolu, db)
            && kayitlariOku(db).deger.empty();
        // The seeding connection is closed before printing and opened again afterwards to mark a
        // record.
        db.close();
        if (bos) {
            const QString pdf = QDir(programYolu).filePath(QStringLiteral("Basim_Kaydi_Ornegi.pdf"));
            BaskiOturumu oturum;
            if (oturum.ac(programYolu)) {
                TopluBasim toplu(oturum);
                toplu.ac();
                toplu.tumMeslekDugmesi();
                // Marks at most the first eight students; with five students, indices 0 to 4 are
                // marked.
                for (int i = 0; i < std::min<int>(8, static_cast<int>(toplu.ogrenciler().size())); ++i)
                    toplu.ogrenciIsaretle(i, true);
                // Prints only when yazdir succeeds, into the PDF in the data folder.
                if (auto is = toplu.yazdir()) {
                    is.deger->setDosyaKaydi(true);
                    is.deger->bas(CiktiHedefi::pdf(pdf));
                }
                // Needs at least two students: the second student's number goes into the Kütük No
                // box, is read, and is printed again into the same PDF.
                if (toplu.ogrenciler().size() > 1) {
                    TekliBasim tek(oturum);
                    tek.kutuDegistir(KutuKutukNo, toplu.ogrenciler()[1].numara);
                    tek.numaraGirildi();
                    std::unique_ptr<BaskiIsi> yeniden = tek.yazdir();
                    yeniden->setDosyaKaydi(true);
                    yeniden->bas(CiktiHedefi::pdf(pdf));
                }
            }
            // With more than three records, the fourth, at index 3, is marked spoiled with a
            // sample reason.
            if (belgeVeritabaniAc(programYolu, db) && kayitDefteriAc(programYolu, db)) {
                const std::vector<BasimKaydi> k = kayitlariOku(db).deger;
                if (k.size() > 3)
                    belgebas::bozukIsaretle(db, k[3].id, QStringLiteral("Kağıt sıkıştı"));
            }
        }
    }
    // The window is built after the seeding block ends, so its own connection opens with the
    // seeding database already closed and destroyed.
    auto pencere = std::make_unique<FrmBasimKaydi>(programYolu);
    pencere->resize(1280, 420);
    return pencere;
}

} // namespace belgebas::gui

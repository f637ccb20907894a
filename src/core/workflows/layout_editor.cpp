/*
 * Holds the layout editor's state without widgets. YerlesimEditoru keeps the form type's page
 * settings, its LayoutTable and the header row; ac() loads them from the layout database, kaydet()
 * saves them, and kayitFarklari lists what a save would change. Change tracking compares a flat
 * text snapshot from durum() with the one taken at load or at the last save. Undo keeps full
 * snapshots (Anlik) in gecmis_, with adim_ marking the current one; while grup_ is above zero
 * adimKaydet records nothing, so a bulk edit becomes one step. The helpers map table columns to
 * database columns and compare stored values with the values a save would bind.
 */
#include "workflows/layout_editor.h"

#include "common/sat_ini.h"
#include "common/values.h"
#include "source/old_layout_import.h"
#include "store/layout_database.h"
#include "store/slot_catalogue.h"

#include <algorithm>

namespace belgebas {

namespace {

// Columns that reach the database, in the order of Diploma_Bilgileri.
constexpr int kKayitKolonlari[] = { KolVarYok, KolSoldan, KolUstten, KolFontAdi, KolFontBoyu, KolKoyu,
    KolItalik, KolSabitDeger, KolRenk, KolGenislik, KolYukseklik };

// Database column for a column of kKayitKolonlari; any other column gives an empty string.
QString kolonAlani(int kolon)
{
    switch (kolon) {
    case KolVarYok:
        return QStringLiteral("Diploma_Var_Yok");
    case KolSoldan:
        return QStringLiteral("Diploma_Soldan_Bosluk");
    case KolUstten:
        return QStringLiteral("Diploma_Ustten_Bosluk");
    case KolGenislik:
        return QStringLiteral("Diploma_Genislik");
    case KolYukseklik:
        return QStringLiteral("Diploma_Yukseklik");
    case KolFontAdi:
        return QStringLiteral("Diploma_Font_Adi");
    case KolFontBoyu:
        return QStringLiteral("Diploma_Font_Boyu");
    case KolKoyu:
        return QStringLiteral("Diploma_Koyu_Yazi");
    case KolItalik:
        return QStringLiteral("Diploma_Italik_Yazi");
    case KolRenk:
        return QStringLiteral("Diploma_Renk");
    case KolSabitDeger:
        return QStringLiteral("Diploma_Sabit_Deger");
    default:
        return QString();
    }
}

// These columns are bound through Tam_Deger as numbers and the rest as text; ayniMi depends on
// this split when it compares types.
bool sayiKolonu(int kolon)
{
    return kolon == KolSoldan || kolon == KolUstten || kolon == KolGenislik || kolon == KolYukseklik
        || kolon == KolFontBoyu || kolon == KolRenk;
}

// The value the save binds for a cell: texts as they stand, numbers by Tam_Deger.
QVariant kayitDegeri(const LayoutTable &t, int satir, int kolon)
{
    const QString metin = t.cell(satir, kolon);
    if (sayiKolonu(kolon))
        return QVariant(Tam_Deger(metin));
    return QVariant(metin);
}

QString degerMetni(const QVariant &v)
{
    // A NULL stored value shows as "(boş)", so it can be told apart from an empty text.
    if (v.isNull())
        return QStringLiteral("(boş)");
    return v.toString();
}

// Values are equal only as a LongLong pair or a QString pair with the same value. Stored text "12"
// against a new number 12 counts as a difference, and so does a stored NULL.
bool ayniMi(const QVariant &kayitli, const QVariant &yeni)
{
    if (kayitli.isNull())
        return false; // the save writes a value where there was none
    if (yeni.typeId() == QMetaType::LongLong) {
        if (kayitli.typeId() != QMetaType::LongLong)
            return false;
        return kayitli.toLongLong() == yeni.toLongLong();
    }
    return kayitli.typeId() == QMetaType::QString && kayitli.toString() == yeni.toString();
}

bool yalnizRakam(const QString &metin)
{
    // Empty text passes, because all_of over no characters is true, so an empty font size is
    // accepted.
    return std::all_of(metin.begin(), metin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// The constructor starts sayfa_ from this, and ac() hands sayfa_ to Parametreleri_Oku as its
// starting page.
SayfaAyarlari editorBaslangicSayfasi()
{
    SayfaAyarlari s;
    s.yukseklik.clear();
    s.genislik.clear();
    s.dikey = true;
    s.ust = 1;
    s.sol = 1;
    s.sayfaBoyu = 0;
    s.boyutKilitli = false;
    return s;
}

QString upDownAdimi(const QString &kutu, int adim)
{
    // The result is clamped: "9995" stepped by +10 gives "10000", and "3" stepped by −5 gives "0".
    const qint64 deger = std::clamp<qint64>(Tam_Deger(kutu) + adim, kUpDownEnAz, kUpDownEnCok);
    return QString::number(deger);
}

// The snapshot and history taken here let degisti() and undo work before ac(); the table starts
// with L numbering.
YerlesimEditoru::YerlesimEditoru()
    : tablo_(std::make_unique<LayoutTable>(Numaralama::L)), sayfa_(editorBaslangicSayfasi())
{
    kayitliDurum_ = durum();
    gecmisiSifirla();
}

YerlesimEditoru::~YerlesimEditoru() = default;

Sonuc YerlesimEditoru::ac(const QString &programYolu)
{
    // sat.ini gives 1..20; a missing or unusable file gives 1, as does the number 0.
    return ac(programYolu, satIniOku(programYolu));
}

Sonuc YerlesimEditoru::ac(const QString &programYolu, int formNo)
{
    // A zero or negative number falls back to form type 1.
    formNo_ = formNo <= 0 ? 1 : formNo;
    QString hata;
    // A failure to prepare or open returns at once, and the table, page settings and history stay
    // as they were.
    if (layoutDatabaseHazirla(programYolu, &hata) == Hazirlik::Hata)
        return Sonuc::hata(QStringLiteral("Belge veritabanı hazırlanamadı: %1").arg(hata));
    VeritabaniHatasi vh;
    if (!db_.open(layoutDatabasePath(programYolu), SqliteDatabase::Kip::OkuYaz, &vh))
        return Sonuc::hata(QStringLiteral("Belge veritabanı açılamadı: %1").arg(vh.aciklama), vh.numara);

    // The load's table, page settings and codes replace the editor's state even when y.tamam is
    // false.
    EditorYuklemesi y = Parametreleri_Oku(db_, formNo_, sayfa_);
    formTuruKodu_ = y.formTuruKodu;
    formTuruAciklama_ = y.formTuruAciklama;
    tablo_ = std::move(y.tablo);
    sayfa_ = y.sayfa;
    varsayilanUygulandi_ = y.varsayilanUygulandi;
    // The snapshot and history are reset before an incomplete read is reported, so the partly read
    // state counts as unchanged and undo cannot go past it.
    kayitliDurum_ = durum();
    gecmisiSifirla();
    if (!y.tamam)
        return Sonuc::hata(QStringLiteral("Belge parametreleri tam okunamadı:\n%1").arg(y.hata));
    return Sonuc::basarili();
}

void YerlesimEditoru::kagitSec(int kod)
{
    sayfa_.sayfaBoyu = kod;
    // Code 0 is stored, but the boxes keep their text and lock state.
    if (kod != 0)
        Sayfa_Boyu_Ayarla(sayfa_, kod);
}

bool YerlesimEditoru::setUst(int mm)
{
    // For example, 101 returns false and sayfa_.ust keeps its old value.
    if (mm < -100 || mm > 100)
        return false;
    sayfa_.ust = mm;
    return true;
}

bool YerlesimEditoru::setSol(int mm)
{
    if (mm < -100 || mm > 100)
        return false;
    sayfa_.sol = mm;
    return true;
}

void YerlesimEditoru::kolonaYaz(int kolon, const QString &deger)
{
    // The sequence and caption columns are never written. The group makes all kLayoutRows cells
    // one undo step, which grupBitir records.
    if (kolon == KolSiraNo || kolon == KolAlanAdi)
        return;
    grupBaslat();
    for (int satir = 1; satir <= kLayoutRows; ++satir)
        tablo_->setCell(satir, kolon, deger);
    grupBitir();
}

void YerlesimEditoru::basliktanFont(const QString &ad)
{
    // baslik_ is set before kolonaYaz, so the step recorded by grupBitir holds both the header and
    // the column.
    baslik_.fontAdi = ad;
    kolonaYaz(KolFontAdi, ad);
    adimKaydet();
}

bool YerlesimEditoru::basliktanFontBoyu(const QString &metin)
{
    const QString boy = metin.trimmed();
    // Takes the trimmed text of at most four digits: " 12 " becomes "12", while "12pt" and "10000"
    // are refused.
    if (boy.size() > 4 || !yalnizRakam(boy))
        return false;
    baslik_.fontBoyu = boy;
    kolonaYaz(KolFontBoyu, boy);
    return true;
}

void YerlesimEditoru::basliktanKoyu(bool koyu)
{
    baslik_.koyu = koyu;
    kolonaYaz(KolKoyu, koyu ? QStringLiteral("1") : QStringLiteral("0"));
    adimKaydet();
}

void YerlesimEditoru::basliktanItalik(bool italik)
{
    baslik_.italik = italik;
    kolonaYaz(KolItalik, italik ? QStringLiteral("1") : QStringLiteral("0"));
    adimKaydet();
}

void YerlesimEditoru::basliktanRenk(qint32 renk)
{
    baslik_.renk = renk;
    kolonaYaz(KolRenk, QString::number(renk));
    adimKaydet();
}

bool YerlesimEditoru::Parametre_Yukle()
{
    // The default layout is for L numbering only; a D/W table returns false untouched.
    if (!lorak())
        return false;
    grupBaslat();
    tablo_->Parametre_Yukle();
    grupBitir();
    return true;
}

QStringList YerlesimEditoru::durum() const
{
    QStringList d;
    d.reserve(6 + kLayoutRows * 11);
    // Six page values come first, then each row's stored columns in kKayitKolonlari order, 6 + 11
    // × kLayoutRows strings in all. The caption, the lock flag and the header row are left out, so
    // they never make degisti() true.
    d << sayfa_.yukseklik << sayfa_.genislik << QString::number(sayfa_.dikey) << QString::number(sayfa_.ust)
      << QString::number(sayfa_.sol) << QString::number(sayfa_.sayfaBoyu);
    for (int satir = 1; satir <= kLayoutRows; ++satir)
        for (const int kolon : kKayitKolonlari)
            d << tablo_->cell(satir, kolon);
    return d;
}

bool YerlesimEditoru::degisti() const
{
    return durum() != kayitliDurum_;
}

bool YerlesimEditoru::kaydet(VeritabaniHatasi *hata)
{
    // With no open database the error number is 0.
    if (!db_.isOpen()) {
        if (hata)
            *hata = VeritabaniHatasi { 0, QStringLiteral("Belge veritabanı açık değil.") };
        return false;
    }
    if (!Parametreleri_Kaydet(db_, formNo_, *tablo_, sayfa_, hata))
        return false;
    // The snapshot moves only after a successful save, so a failed save leaves degisti() true; the
    // undo history is kept either way.
    kayitliDurum_ = durum();
    return true;
}

DegisimSonucu YerlesimEditoru::degisimYaz(const QString &yol, const DegisimIlerlemesi &ilerleme) const
{
    // Writes the edited state held in memory, not the stored one.
    return degisimDosyasiYaz(yol, formTuruAciklama_, sayfa_, *tablo_, ilerleme);
}

DegisimSonucu YerlesimEditoru::degisimOku(const QString &yol, const DegisimIlerlemesi &ilerleme)
{
    // The group makes reading the file one undo step, even when the file changes the label and
    // page settings too.
    grupBaslat();
    DegisimSonucu sonuc = degisimDosyasiOku(yol, formTuruAciklama_, sayfa_, *tablo_, ilerleme);
    grupBitir();
    return sonuc;
}

bool YerlesimEditoru::Anlik::operator==(const Anlik &o) const
{
    const auto sayfaAyni = [](const SayfaAyarlari &a, const SayfaAyarlari &b) {
        // Unlike durum(), this also compares boyutKilitli, so a change of lock alone is an undo
        // step.
        return a.yukseklik == b.yukseklik && a.genislik == b.genislik && a.dikey == b.dikey && a.ust == b.ust
            && a.sol == b.sol && a.sayfaBoyu == b.sayfaBoyu && a.boyutKilitli == b.boyutKilitli;
    };
    return hucreler == o.hucreler && sayfaAyni(sayfa, o.sayfa) && baslik.fontAdi == o.baslik.fontAdi
        && baslik.fontBoyu == o.baslik.fontBoyu && baslik.koyu == o.baslik.koyu
        && baslik.italik == o.baslik.italik && baslik.renk == o.baslik.renk;
}

YerlesimEditoru::Anlik YerlesimEditoru::anlik() const
{
    Anlik a;
    // Copies columns 1..KolSabitDeger; index 0 of both array levels stays empty.
    for (int r = 1; r <= kLayoutRows; ++r)
        for (int k = 1; k <= KolSabitDeger; ++k)
            a.hucreler[size_t(r)][size_t(k)] = tablo_->cell(r, k);
    a.sayfa = sayfa_;
    a.baslik = baslik_;
    return a;
}

void YerlesimEditoru::anliktanYukle(const Anlik &a)
{
    // The table's change signals may call adimKaydet while the cells are set one by one.
    ++grup_;
    // Only cells that differ are set, so the table signals only the cells the undo really alters.
    for (int r = 1; r <= kLayoutRows; ++r)
        for (int k = 1; k <= KolSabitDeger; ++k)
            if (tablo_->cell(r, k) != a.hucreler[size_t(r)][size_t(k)])
                tablo_->setCell(r, k, a.hucreler[size_t(r)][size_t(k)]);
    sayfa_ = a.sayfa;
    baslik_ = a.baslik;
    // Nothing is recorded on leaving, because the restored state equals gecmis_[adim_].
    --grup_;
}

void YerlesimEditoru::gecmisiSifirla()
{
    // The history restarts with one entry, the current state, and any open group is dropped.
    gecmis_.clear();
    gecmis_.push_back(anlik());
    adim_ = 0;
    grup_ = 0;
}

void YerlesimEditoru::adimKaydet()
{
    // Held while a group is open; the closing grupBitir records the whole.
    if (grup_ > 0)
        return;
    Anlik simdi = anlik();
    // No change from the current step means no new step, so repeated calls are harmless.
    if (simdi == gecmis_[size_t(adim_)])
        return;
    // A new edit after an undo drops the steps that were undone.
    gecmis_.resize(size_t(adim_) + 1);
    gecmis_.push_back(std::move(simdi));
    // The history holds at most kEnCokAdim + 1 snapshots. At 501 entries a push makes 502, the
    // oldest is erased, and adim_ becomes 500.
    if (int(gecmis_.size()) > kEnCokAdim + 1)
        gecmis_.erase(gecmis_.begin());
    adim_ = int(gecmis_.size()) - 1;
}

void YerlesimEditoru::grupBaslat()
{
    ++grup_;
}

void YerlesimEditoru::grupBitir()
{
    // An unbalanced grupBitir never drives grup_ below zero, and only the closing of the outermost
    // group records.
    if (grup_ > 0)
        --grup_;
    adimKaydet();
}

bool YerlesimEditoru::geriAl()
{
    // An edit not yet recorded is recorded first, so that undo takes exactly it back.
    adimKaydet();
    // Already at the first snapshot, so there is nothing to undo.
    if (adim_ <= 0)
        return false;
    --adim_;
    anliktanYukle(gecmis_[size_t(adim_)]);
    return true;
}

bool YerlesimEditoru::yinele()
{
    // A pending edit recorded here drops the redo steps, so yinelenebilir() then fails.
    adimKaydet();
    if (!yinelenebilir())
        return false;
    ++adim_;
    anliktanYukle(gecmis_[size_t(adim_)]);
    return true;
}

std::vector<KayitFarki> YerlesimEditoru::kayitFarklari(QString *hata)
{
    std::vector<KayitFarki> farklar;
    // Returns an empty list, dropping any differences found so far.
    const auto hataVer = [&](const VeritabaniHatasi &h) {
        if (hata)
            *hata = QStringLiteral("Belge veritabanı okunamadı: %1").arg(h.aciklama);
        return std::vector<KayitFarki>();
    };
    if (!db_.isOpen()) {
        if (hata)
            *hata = QStringLiteral("Belge veritabanı açık değil.");
        return farklar;
    }
    VeritabaniHatasi vh;

    SqliteStatement sayfa;
    // Compares against the first Form_Bilgileri row of the form type by rowid.
    if (!sayfa.prepare(db_,
            QStringLiteral(
                "SELECT Form_Yukseklik, Form_Genislik, Form_Yazim_Yonu, Form_Ustten, Form_Soldan, "
                "Form_SayfaBoyu FROM Form_Bilgileri WHERE Form_Sira_No = ?1 ORDER BY rowid LIMIT 1"),
            &vh))
        return hataVer(vh);
    sayfa.bind(1, formNo_);
    const auto adim = sayfa.step(&vh);
    if (adim == SqliteStatement::Adim::Hata)
        return hataVer(vh);
    const QString sayfaYeri = QStringLiteral("Sayfa");
    // Listed in the order of the SELECT's columns, so value(i) lines up with entry i; the box
    // texts go through Tam_Deger, and the orientation is the text "1" or "0".
    const QList<std::pair<QString, QVariant>> sayfaDegerleri = {
        { QStringLiteral("Form_Yukseklik"), QVariant(Tam_Deger(sayfa_.yukseklik)) },
        { QStringLiteral("Form_Genislik"), QVariant(Tam_Deger(sayfa_.genislik)) },
        { QStringLiteral("Form_Yazim_Yonu"),
            QVariant(sayfa_.dikey ? QStringLiteral("1") : QStringLiteral("0")) },
        { QStringLiteral("Form_Ustten"), QVariant(qint64(sayfa_.ust)) },
        { QStringLiteral("Form_Soldan"), QVariant(qint64(sayfa_.sol)) },
        { QStringLiteral("Form_SayfaBoyu"), QVariant(qint64(sayfa_.sayfaBoyu)) },
    };
    if (adim == SqliteStatement::Adim::Bitti) {
        // With no stored page row, a single new-row entry without columns stands for all page
        // values.
        farklar.push_back({ sayfaYeri, QString(), QString(), QString(), true });
    } else {
        for (int i = 0; i < sayfaDegerleri.size(); ++i) {
            const QVariant kayitli = sayfa.value(i);
            if (!ayniMi(kayitli, sayfaDegerleri[i].second))
                farklar.push_back({ sayfaYeri, sayfaDegerleri[i].first, degerMetni(kayitli),
                    degerMetni(sayfaDegerleri[i].second), false });
        }
    }

    SqliteStatement satir;
    if (!satir.prepare(db_,
            QStringLiteral("SELECT Diploma_Var_Yok, Diploma_Soldan_Bosluk, Diploma_Ustten_Bosluk, "
                           "Diploma_Font_Adi, Diploma_Font_Boyu, Diploma_Koyu_Yazi, Diploma_Italik_Yazi, "
                           "Diploma_Sabit_Deger, Diploma_Renk, Diploma_Genislik, Diploma_Yukseklik "
                           "FROM Diploma_Bilgileri WHERE Diploma_Form_Sira_No = ?1 AND Diploma_Sira_No = ?2 "
                           "ORDER BY rowid LIMIT 1"),
            &vh))
        return hataVer(vh);
    for (int r = 1; r <= kLayoutRows; ++r) {
        // Rows are looked up by slot number, not by table row, because the numbering maps rows to
        // slots.
        const int slot = tablo_->slot(r);
        // The statement is reset before each row's new bindings.
        satir.reset();
        satir.bind(1, formNo_);
        satir.bind(2, slot);
        const auto a = satir.step(&vh);
        if (a == SqliteStatement::Adim::Hata)
            return hataVer(vh);
        const QString yer
            = QStringLiteral("Sıra %1 (%2)").arg(slot).arg(tablo_->cell(r, KolAlanAdi).trimmed());
        if (a == SqliteStatement::Adim::Bitti) {
            farklar.push_back({ yer, QString(), QString(), QString(), true });
            continue;
        }
        // Index i of kKayitKolonlari is column i of the SELECT, so value(i) is the stored value of
        // kolon.
        for (int i = 0; i < int(std::size(kKayitKolonlari)); ++i) {
            const int kolon = kKayitKolonlari[i];
            const QVariant yeni = kayitDegeri(*tablo_, r, kolon);
            const QVariant kayitli = satir.value(i);
            if (!ayniMi(kayitli, yeni))
                farklar.push_back({ yer, kolonAlani(kolon), degerMetni(kayitli), degerMetni(yeni), false });
        }
    }
    if (hata)
        hata->clear();
    return farklar;
}

} // namespace belgebas

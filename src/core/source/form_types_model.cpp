/*
 * Keeps the twenty form-type rows and the certificate-date list behind the form-type window. Rows
 * come from the layout database and dates from the ticked row's student database. yukle fills
 * satirlar_ and calls Bilgileri_Oku, which refreshes one row and, through ComboHazirla, rebuilds
 * tarihler_ from the first ticked row's student file. Edits change only the in-memory rows until
 * Bilgileri_Kaydet, the file choices or cikis write them; degisiklikleriBiriktir holds those
 * writes in one transaction that cikis commits last. hazir_ is false while loading and while a
 * selection moves, so secimDegisti then only records the tick it is given.
 */
#include "source/form_types_model.h"

#include "common/data_folder.h"
#include "common/error_report.h"
#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "common/values.h"
#include "source/certificate_date.h"
#include "source/companion_db.h"
#include "source/old_layout_import.h"
#include "source/student_records.h"
#include "store/form_types.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace belgebas {

namespace {

// Prefix of etiket_; the description of the read or ticked row is appended to it.
const QString kEtiketOnEki = QStringLiteral(" Seçmiş Olduğunuz Diploma Türü : ");

// A date value's place in time; invalid for a Null or a text that is no date.
QDateTime zamani(const QVariant &deger)
{
    switch (deger.typeId()) {
    case QMetaType::QDate:
        return deger.toDate().startOfDay();
    case QMetaType::QDateTime:
        return deger.toDateTime();
    default: {
        const QDate d = kaynakTarihi(Bos_Deger(deger));
        return d.isValid() ? d.startOfDay() : QDateTime();
    }
    }
}

// A settings file as it was before leaving, put back when a later step fails.
struct OncekiDosya {
    QString yol;
    // False when the file did not exist; geriKoy then deletes whatever stands at yol instead of
    // writing bytes back.
    bool vardi = false;
    QByteArray baytlar;
};

// Puts the files back; the empty text, or what could not be put back.
QString geriKoy(std::initializer_list<const OncekiDosya *> dosyalar)
{
    // Each file that cannot be put back adds one line led by a newline, so the result can be
    // appended straight to an existing message.
    QString sonuc;
    for (const OncekiDosya *d : dosyalar) {
        // A null entry stands for a file that was not changed, as cikis passes for an untouched
        // date file.
        if (!d)
            continue;
        QString hata;
        // A file that existed gets its old bytes back; one that did not is removed, and its
        // absence already counts as put back.
        if (d->vardi ? ayarDosyasiYaz(d->yol, d->baytlar, &hata)
                     : (!QFileInfo::exists(d->yol) || QFile::remove(d->yol)))
            continue;
        sonuc += u'\n'
            + QStringLiteral("%1 önceki haline getirilemedi. %2")
                  .arg(QDir::toNativeSeparators(d->yol), hata)
                  .trimmed();
    }
    return sonuc;
}

} // namespace

FormTurleriModeli::FormTurleriModeli(const QString &programYolu) : programYolu_(programYolu) { }

QString FormTurleriModeli::tarihYokUyarisi()
{
    return QStringLiteral("Seçili bir belge tarihi bulunamadı.");
}

// An out-of-range r reads row 0, which yukle and Bilgileri_Oku never fill, so the caller gets
// default values rather than an access past the array.
const FormTuruSatiri &FormTurleriModeli::satir(int r) const
{
    return satirlar_[static_cast<size_t>(gecerli(r) ? r : 0)];
}

bool FormTurleriModeli::yukle(QString *hata)
{
    // Stays false until the rows are filled, so secimDegisti calls arriving meanwhile only record
    // the tick.
    hazir_ = false;
    bool tamam = true;
    QString mesaj;
    // A failed preparation keeps its message but the open is still tried; the first failure's
    // message is the one returned.
    if (layoutDatabaseHazirla(programYolu_, &mesaj) == Hazirlik::Hata)
        tamam = false;
    VeritabaniHatasi h;
    if (!db_.isOpen() && !db_.open(layoutDatabasePath(programYolu_), SqliteDatabase::Kip::OkuYaz, &h)) {
        if (tamam)
            mesaj = h.aciklama;
        tamam = false;
    }

    // Reset so that a database with no ticked row falls back to form 1 below.
    seciliFormNo_ = 0;
    if (db_.isOpen()) {
        for (const FormTuru &tur : formTurleriOku(db_)) {
            // Stored rows numbered outside 1..20 are ignored.
            if (!gecerli(tur.no))
                continue;
            FormTuruSatiri &s = satirlar_[static_cast<size_t>(tur.no)];
            s.secili = tur.secili;
            // When several stored rows are ticked, the last one read becomes the selected number;
            // every row keeps its tick as read.
            if (s.secili == u"1")
                seciliFormNo_ = tur.no;
            s.aciklama = tur.aciklama;
            s.program = QStringLiteral("LORAK");
            s.sabitDosya = tur.sabitDosya;
            s.ogrenciDosya = tur.ogrenciDosya;
        }
    }
    // Rows absent from the database still get the program name, so each of rows 1..20 has it.
    for (int r = 1; r <= kSatirSayisi; ++r)
        if (satirlar_[static_cast<size_t>(r)].program.trimmed().isEmpty())
            satirlar_[static_cast<size_t>(r)].program = QStringLiteral("LORAK");
    if (seciliFormNo_ == 0)
        seciliFormNo_ = 1;

    hazir_ = true;
    // Runs even when the database did not open; only ComboHazirla then acts, on the rows as they
    // are.
    Bilgileri_Oku(seciliFormNo_);
    if (!tamam && hata)
        *hata = mesaj;
    return tamam;
}

void FormTurleriModeli::Bilgileri_Oku(int Gelen_Satir)
{
    // Numbers outside 1..20 change nothing, not even the selected number.
    if (!gecerli(Gelen_Satir))
        return;
    // The selected number moves even when the row is not in the database; the row then keeps its
    // in-memory values and etiket_ stays unchanged.
    seciliFormNo_ = Gelen_Satir;
    if (db_.isOpen()) {
        if (const std::optional<FormTuru> tur = formTuruOku(db_, Gelen_Satir)) {
            FormTuruSatiri &s = satirlar_[static_cast<size_t>(Gelen_Satir)];
            s.aciklama = tur->aciklama;
            etiket_ = kEtiketOnEki + tur->aciklama;
            s.program = QStringLiteral("LORAK");
            s.sabitDosya = tur->sabitDosya;
            s.ogrenciDosya = tur->ogrenciDosya;
        }
    }
    // The date list comes from the first ticked row, which may differ from Gelen_Satir.
    ComboHazirla();
}

bool FormTurleriModeli::yaz(int r, const QString &secili, QString *hata)
{
    if (!db_.isOpen()) {
        if (hata)
            *hata = QStringLiteral("Belge veritabanı açık değil.");
        return false;
    }
    // No range check here: every caller has checked r against 1..20 first.
    const FormTuruSatiri &s = satirlar_[static_cast<size_t>(r)];
    FormTuru tur;
    tur.no = r;
    tur.secili = secili;
    // Texts are stored trimmed with the fixed code L; the program column is not stored.
    tur.aciklama = s.aciklama.trimmed();
    tur.kod = QStringLiteral("L");
    tur.sabitDosya = s.sabitDosya.trimmed();
    tur.ogrenciDosya = s.ogrenciDosya.trimmed();
    return formTuruYaz(db_, tur, hata);
}

bool FormTurleriModeli::Bilgileri_Kaydet(int Gelen_Satir, QString *hata)
{
    if (!gecerli(Gelen_Satir))
        return false;
    // Always stores the row unticked; only cikis writes a row's actual tick.
    return yaz(Gelen_Satir, QStringLiteral("0"), hata);
}

void FormTurleriModeli::isaretle(int r, QString *hata, bool *tamam)
{
    // The new row is ticked before the loop, which skips it, so ComboHazirla reached through
    // Bilgileri_Oku finds it.
    satirlar_[static_cast<size_t>(r)].secili = QStringLiteral("1");
    for (int i = 1; i <= kSatirSayisi; ++i) {
        if (i == r)
            continue;
        FormTuruSatiri &s = satirlar_[static_cast<size_t>(i)];
        // The first other ticked row is stored with its tick written as 0 and then cleared; a
        // failed store sets tamam false but the move goes on.
        if (s.secili == u"1") {
            if (!Bilgileri_Kaydet(i, hata))
                *tamam = false;
            s.secili = QStringLiteral("0");
            // Rows before the previously ticked one are set to 0 on the way; the loop stops at it.
            break;
        }
        s.secili = QStringLiteral("0");
    }
    Bilgileri_Oku(r);
    seciliFormNo_ = r;
}

bool FormTurleriModeli::secimDegisti(int r, bool isaretli, QString *hata)
{
    // Rows outside 1..20 are accepted without change.
    if (!gecerli(r))
        return true;
    if (!hazir_) {
        satirlar_[static_cast<size_t>(r)].secili = isaretli ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }
    // Cleared so that calls re-entering secimDegisti during the move only record values.
    hazir_ = false;
    bool tamam = true;
    // Unticking is undone: the row keeps its tick, so the selection can only move.
    if (!isaretli)
        satirlar_[static_cast<size_t>(r)].secili = QStringLiteral("1");
    else
        isaretle(r, hata, &tamam);
    hazir_ = true;
    return tamam;
}

void FormTurleriModeli::aciklamaDegisti(int r, const QString &metin)
{
    if (!gecerli(r))
        return;
    FormTuruSatiri &s = satirlar_[static_cast<size_t>(r)];
    // Example: a 20-character text keeps its first 15 characters.
    s.aciklama = metin.left(kAciklamaUzunlugu);
    // The label follows edits only for the ticked row.
    if (s.secili == u"1")
        etiket_ = kEtiketOnEki + s.aciklama;
}

bool FormTurleriModeli::sabitDosyasiSecildi(int r, const QString &yol, QString *hata)
{
    if (!gecerli(r))
        return true;
    // Checked before the path is kept, so a rejected path leaves the row as it was.
    if (yol.size() > kYolUzunlugu) {
        if (hata)
            *hata = QStringLiteral("Dosya yolu %1 karakterden uzun olamaz.").arg(kYolUzunlugu);
        return false;
    }
    // Kept in memory only; Bilgileri_Kaydet or cikis writes it.
    satirlar_[static_cast<size_t>(r)].sabitDosya = yol;
    return true;
}

bool FormTurleriModeli::ogrenciDosyasiSecildi(int r, const QString &yol, QString *hata)
{
    if (!gecerli(r))
        return true;
    if (yol.size() > kYolUzunlugu) {
        if (hata)
            *hata = QStringLiteral("Dosya yolu %1 karakterden uzun olamaz.").arg(kYolUzunlugu);
        return false;
    }
    satirlar_[static_cast<size_t>(r)].ogrenciDosya = yol;
    // When Dosya_Var rejects the trimmed path, the path is kept but the row is neither stored nor
    // selected.
    if (!Dosya_Var(yol.trimmed()))
        return true;
    // The row is stored at once with its tick written as 0, even though it is about to become the
    // ticked row.
    bool tamam = Bilgileri_Kaydet(r, hata);
    // The chosen row becomes the selected one, so that exactly one row stays ticked.
    if (satirlar_[static_cast<size_t>(r)].secili == u"1") {
        // Already ticked: only the date list is rebuilt from the new student file.
        ComboHazirla();
    } else {
        // As in secimDegisti, calls re-entering during the move only record values.
        hazir_ = false;
        isaretle(r, hata, &tamam);
        hazir_ = true;
    }
    return tamam;
}

DosyaSecimi FormTurleriModeli::dosyaSecimi(int kolon) const
{
    const QDir klasor(programYolu_);
    // Column 5 offers only Sabit.Mdb in the program folder; any other column offers every .Mdb
    // file there.
    if (kolon == 5)
        return { QStringLiteral("Sabit Mdb Dosyaları (Sabit.Mdb)"),
            klasor.filePath(QStringLiteral("Sabit.Mdb")) };
    return { QStringLiteral("LORAK Mdb Dosyaları (*.Mdb)"), klasor.filePath(QStringLiteral("*.Mdb")) };
}

void FormTurleriModeli::tarihCiftTiklandi(int r)
{
    // r is 1-based while tarihler_ is 0-based; r outside 1..size does nothing.
    if (r < 1 || r > static_cast<int>(tarihler_.size()))
        return;
    TarihSatiri &t = tarihler_[static_cast<size_t>(r - 1)];
    // Double-clicking the marked row leaves no row marked.
    if (t.sec == u"1") {
        t.sec = QStringLiteral("0");
        return;
    }
    // Otherwise every mark is cleared first, so at most one row is marked.
    for (TarihSatiri &diger : tarihler_)
        diger.sec = QStringLiteral("0");
    t.sec = QStringLiteral("1");
}

void FormTurleriModeli::ComboHazirla()
{
    // Everything from the previous fill is dropped first, so an early return leaves an empty list
    // with only the new reason.
    tarihler_.clear();
    tarihHatasi_.clear();
    tarihHatasiBildirildi_ = false;
    QString yol;
    // The number named in the message: the first ticked row, or the selected number when no row is
    // ticked.
    int secili = seciliFormNo_;
    for (int r = 1; r <= kSatirSayisi; ++r) {
        if (satirlar_[static_cast<size_t>(r)].secili == u"1") {
            yol = satirlar_[static_cast<size_t>(r)].ogrenciDosya.trimmed();
            secili = r;
            break;
        }
    }
    // The window leaves the grid empty without a word; the reason is kept for whoever asks.
    if (yol.isEmpty()) {
        tarihHatasi_ = QStringLiteral("Form %1 için bir öğrenci dosyası seçilmemiş.").arg(secili);
        return;
    }
    if (!Dosya_Var(yol)) {
        const QFileInfo bilgi(yol);
        tarihHatasi_ = (bilgi.exists() ? QStringLiteral("Öğrenci dosyası bir dosya değil: %1")
                                       : QStringLiteral("Öğrenci dosyası bulunamadı: %1"))
                           .arg(QDir::toNativeSeparators(yol));
        return;
    }
    // The saved date decides which row gets the mark below.
    const QString kayitli = Belge_Tarihi_Oku(programYolu_);

    // Only open and query failures go to Hata_Raporu; the missing paths above only set
    // tarihHatasi_.
    const auto rapor = [this](long numara, const QString &aciklama) {
        tarihHatasi_ = aciklama;
        tarihHatasiBildirildi_ = true;
        Hata_Raporu(numara, aciklama, QStringLiteral("ComboHazirla"), true);
    };
    QString hata;
    const KaynakDbPtr db = Kaynak_Db_Ac(yol, &hata);
    if (!db) {
        rapor(kDosyaAcilamadiHatasi, hata);
        return;
    }
    struct Deger {
        QDateTime zaman;
        QString metin;
    };
    std::vector<Deger> degerler;
    if (!db->sorgu(
            QStringLiteral("SELECT Ogr_Gittigi_Belge_Tarihi AS tarih FROM OgrenciBilgisi "
                           "GROUP BY Ogr_Gittigi_Belge_Tarihi"),
            {},
            [&](const KaynakSatir &row) {
                // Each value is kept both as a point in time for sorting and as the text the grid
                // shows.
                degerler.push_back({ zamani(row.deger(0)), row.metin(u"tarih") });
            },
            &hata)) {
        rapor(kSorguHatasi, hata);
        return;
    }
    // Newest first by the date itself, whatever the column's type; Nulls and texts that are
    // no date come last.
    std::stable_sort(degerler.begin(), degerler.end(), [](const Deger &a, const Deger &b) {
        // Valid dates sort before invalid ones; two invalid values compare equal, so stable_sort
        // keeps them in query order.
        if (a.zaman.isValid() != b.zaman.isValid())
            return a.zaman.isValid();
        return a.zaman.isValid() && a.zaman > b.zaman;
    });

    // With a usable saved date, only the row with exactly that text is marked, and a saved date
    // not in the list leaves no mark; otherwise the first row, the newest date, is marked.
    const bool kayitliGecerli = Tarih_Kontrol(kayitli);
    for (const Deger &d : degerler) {
        // Times of day are not shown: one row per day.
        if (std::any_of(
                tarihler_.begin(), tarihler_.end(), [&](const TarihSatiri &t) { return t.tarih == d.metin; }))
            continue;
        TarihSatiri t;
        t.tarih = d.metin;
        if (kayitliGecerli ? d.metin == kayitli : tarihler_.empty())
            t.sec = QStringLiteral("1");
        tarihler_.push_back(t);
    }
}

std::optional<QString> FormTurleriModeli::isaretliTarih() const
{
    // The first marked row counts; tarihCiftTiklandi and ComboHazirla each leave at most one
    // marked.
    const auto isaretli = std::find_if(
        tarihler_.begin(), tarihler_.end(), [](const TarihSatiri &t) { return t.sec == u"1"; });
    if (isaretli == tarihler_.end())
        return std::nullopt;
    return isaretli->tarih;
}

bool FormTurleriModeli::Tarih_Kaydet()
{
    const std::optional<QString> tarih = isaretliTarih();
    if (!tarih)
        return false;
    // Writes key TARIHI of section BELGE in the certificate-date settings file.
    Ini_Islem(QStringLiteral("WRITE"), belgeTarihiYolu(programYolu_), QStringLiteral("BELGE"),
        QStringLiteral("TARIHI"), *tarih);
    return true;
}

bool FormTurleriModeli::degisiklikleriBiriktir(QString *hata)
{
    // A second call keeps the transaction already open.
    if (biriktirme_)
        return true;
    if (!db_.isOpen()) {
        if (hata)
            *hata = QStringLiteral("Belge veritabanı açık değil.");
        return false;
    }
    // Kept only after begin succeeds, so biriktirme_ is either null or an open transaction.
    auto islem = std::make_unique<SqliteTransaction>(db_);
    VeritabaniHatasi h;
    if (!islem->begin(&h)) {
        if (hata)
            *hata = QStringLiteral("Belge veritabanına yazılamıyor: %1").arg(h.aciklama);
        return false;
    }
    biriktirme_ = std::move(islem);
    return true;
}

FormTurleriModeli::Cikis FormTurleriModeli::cikis()
{
    Cikis sonuc;
    // Taken over here so the held transaction ends in this call: rolled back on any failure,
    // committed at the end.
    std::unique_ptr<SqliteTransaction> islem = std::move(biriktirme_);
    // Every failure rolls back the row writes and returns with tamam false; a warning set earlier
    // stays in the result.
    const auto basarisiz = [&](const QString &metin) {
        if (islem)
            islem->rollback();
        sonuc.tamam = false;
        sonuc.hata = metin;
        return sonuc;
    };
    const std::optional<QString> tarih = isaretliTarih();
    // No marked date is a warning, not a failure; the save goes on and the date file is removed.
    if (!tarih)
        sonuc.uyari = tarihYokUyarisi();
    QString hata;

    // What the settings files hold now and what they become; nothing is written yet.
    OncekiDosya belgeTarihi;
    belgeTarihi.yol = belgeTarihiYolu(programYolu_);
    if (!ayarDosyasiOku(belgeTarihi.yol, &belgeTarihi.baytlar, &belgeTarihi.vardi, &hata))
        return basarisiz(hata);
    std::optional<QByteArray> yeniTarih;
    // Removal only when no date is marked and the file exists; an empty marked date leaves the
    // file as it was.
    const bool tarihSilinir = !tarih && belgeTarihi.vardi;
    // An empty date text is refused by Ini_Islem and leaves the file as it was.
    if (tarih && !tarih->isEmpty()) {
        IniMetni ini(belgeTarihi.baytlar);
        if (!ini.yaz(QStringLiteral("BELGE"), QStringLiteral("TARIHI"), *tarih, &hata))
            return basarisiz(hata);
        // New bytes are kept only when they differ, so an unchanged file is neither checked for
        // writing nor rewritten.
        if (!belgeTarihi.vardi || ini.baytlar() != belgeTarihi.baytlar)
            yeniTarih = ini.baytlar();
    }
    if ((yeniTarih || tarihSilinir) && !dosyaYazilabilir(belgeTarihi.yol, &hata))
        return basarisiz(hata);
    OncekiDosya sat;
    // sat.ini is checked and read every time because satIniYaz writes it every time; its old bytes
    // are what geriKoy restores.
    sat.yol = dosyaYolunuCoz(QDir(programYolu_).filePath(QStringLiteral("sat.ini")));
    if (!dosyaYazilabilir(sat.yol, &hata) || !ayarDosyasiOku(sat.yol, &sat.baytlar, &sat.vardi, &hata))
        return basarisiz(hata);

    // The rows, in a transaction that is committed last.
    if (!db_.isOpen())
        return basarisiz(QStringLiteral("Belge veritabanı açık değil; form türleri kaydedilemedi."));
    VeritabaniHatasi h;
    // With nothing held, a transaction is begun here for the row writes alone.
    if (!islem) {
        islem = std::make_unique<SqliteTransaction>(db_);
        if (!islem->begin(&h))
            return basarisiz(QStringLiteral("Form türleri kaydedilemedi: %1").arg(h.aciklama));
    }
    for (int i = 1; i <= kSatirSayisi; ++i) {
        const FormTuruSatiri &s = satirlar_[static_cast<size_t>(i)];
        // The ticked row is stored ticked even without paths, so that the database agrees
        // with sat.ini; other rows only when they have a path.
        const bool yazilir
            = s.secili == u"1" || !s.sabitDosya.trimmed().isEmpty() || !s.ogrenciDosya.trimmed().isEmpty();
        if (yazilir && !yaz(i, s.secili, &hata))
            return basarisiz(QStringLiteral("Form türleri kaydedilemedi: %1").arg(hata));
    }

    // The files, each replaced in one step, then the commit.
    if (yeniTarih && !ayarDosyasiYaz(belgeTarihi.yol, *yeniTarih, &hata))
        return basarisiz(hata);
    if (tarihSilinir && !QFile::remove(belgeTarihi.yol))
        return basarisiz(QStringLiteral("%1 silinemedi.").arg(QDir::toNativeSeparators(belgeTarihi.yol)));
    const OncekiDosya *degisenTarih = (yeniTarih || tarihSilinir) ? &belgeTarihi : nullptr;
    // A failed sat.ini write hands only the date file to geriKoy.
    if (!satIniYaz(programYolu_, seciliFormNo_, &hata))
        return basarisiz(hata + geriKoy({ degisenTarih }));
    // A failed commit puts both settings files back, since both were already replaced.
    if (!islem->commit(&h))
        return basarisiz(QStringLiteral("Form türleri kaydedilemedi: %1").arg(h.aciklama)
            + geriKoy({ degisenTarih, &sat }));
    return sonuc;
}

} // namespace belgebas

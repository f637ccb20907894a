#pragma once

// What the preview's tests share: the demo school bound to form type 1, the jobs it prints, the
// print and save dialogs answered by the test, and a hold on the page-making worker.

#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "gui/common/messages.h"
#include "gui/render/preview_dialogs.h"
#include "gui/render/preview_window.h"
#include "store/form_types.h"
#include "store/layout_io.h"
#include "support/ozel_cups.h"
#include "workflows/bulk_print.h"
#include "workflows/printing_session.h"
#include "workflows/single_print.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace belgebas::test {

// The demo school as `belgebas-cli demo` leaves it, in veri: the demo's files given copied under
// veri/demo, form type 1 bound to them with code "L" and selected alone, the default layout saved
// after yerlesim has had its say, the form in use marked and the certificate date written (none
// when tarih is empty). An empty text, or what went wrong.
inline QString demoOkuluKur(const QString &veri, std::initializer_list<const char *> dosyalar,
    const QString &tarih = QString(), const std::function<void(EditorYuklemesi &)> &yerlesim = {})
{
    const QDir kaynak(QStringLiteral(BELGEBAS_SOURCE_DIR "/data/demo"));
    const QDir hedef(QDir(veri).filePath(QStringLiteral("demo")));
    if (!hedef.mkpath(QStringLiteral("Data")))
        return QStringLiteral("Klasör oluşturulamadı: %1").arg(hedef.path());
    for (const char *ad : dosyalar)
        if (!QFile::copy(kaynak.filePath(QString::fromUtf8(ad)), hedef.filePath(QString::fromUtf8(ad))))
            return QStringLiteral("Kopyalanamadı: %1").arg(QString::fromUtf8(ad));
    SqliteDatabase db;
    const Sonuc acilis = belgeVeritabaniAc(veri, db);
    if (!acilis)
        return acilis.metin;
    QString hata;
    for (FormTuru t : formTurleriOku(db, &hata)) {
        t.secili = t.no == 1 ? QStringLiteral("1") : QStringLiteral("0");
        if (t.no == 1) {
            t.kod = QStringLiteral("L");
            t.sabitDosya = hedef.filePath(QStringLiteral("Sabit.mdb"));
            t.ogrenciDosya = hedef.filePath(QStringLiteral("Data/Kalfa.mdb"));
        }
        if (!formTuruYaz(db, t, &hata))
            return hata;
    }
    EditorYuklemesi y = Parametreleri_Oku(db, 1);
    if (!y.tamam)
        return y.hata;
    y.tablo->Parametre_Yukle();
    if (yerlesim)
        yerlesim(y);
    if (!Parametreleri_Kaydet(db, 1, *y.tablo, y.sayfa))
        return QStringLiteral("Yerleşim kaydedilemedi.");
    if (!satIniYaz(veri, 1))
        return QStringLiteral("sat.ini yazılamadı.");
    if (!tarih.isEmpty())
        return Ini_Islem(QStringLiteral("WRITE"), QDir(veri).filePath(QStringLiteral("BelgeTarihi.ini")),
            QStringLiteral("BELGE"), QStringLiteral("TARIHI"), tarih);
    return QString();
}

// Every graduate of the marked date, ticked in the bulk window (their rows in page order into
// ogrenciler); null when the session or the job cannot be made.
inline std::unique_ptr<BaskiIsi> topluIs(
    const QString &veri, std::vector<TopluOgrenciSatiri> *ogrenciler = nullptr)
{
    BaskiOturumu oturum;
    if (!oturum.ac(veri))
        return nullptr;
    TopluBasim toplu(oturum);
    toplu.ac();
    toplu.tumMeslekDugmesi();
    toplu.tumOgrenciDugmesi();
    if (ogrenciler)
        *ogrenciler = toplu.ogrenciler();
    auto is = toplu.yazdir();
    return is ? std::move(is.deger) : nullptr;
}

// One student's certificate by the register number typed in the single-print window.
inline std::unique_ptr<BaskiIsi> tekIs(const QString &veri, const QString &no)
{
    BaskiOturumu oturum;
    if (!oturum.ac(veri))
        return nullptr;
    TekliBasim tek(oturum);
    tek.kutuDegistir(KutuKutukNo, no);
    tek.numaraGirildi();
    return tek.yazdir();
}

// The print dialog, the save dialog and the desktop as the test tells them to answer.
class SinamaDiyaloglari final : public gui::OnizlemeDiyaloglari {
public:
    SinamaDiyaloglari() : onceki_(gui::onizlemeDiyaloglariKur(this)) { }
    ~SinamaDiyaloglari() override { gui::onizlemeDiyaloglariKur(onceki_); }

    std::optional<gui::YaziciSecimi> yaziciSec(QWidget *, int sayfaSayisi, int) override
    {
        yaziciSorulari << sayfaSayisi;
        return yaziciSecimi;
    }
    QString kayitYeri(QWidget *, const QString &varsayilanYol, const QString &filtre) override
    {
        kayitSorulari << QStringList { varsayilanYol, filtre };
        return kayitYolu;
    }
    void dosyaAc(const QString &yol) override { acilanlar << yol; }

    std::optional<gui::YaziciSecimi> yaziciSecimi;
    QString kayitYolu;
    QList<int> yaziciSorulari;
    QList<QStringList> kayitSorulari;
    QStringList acilanlar;

private:
    gui::OnizlemeDiyaloglari *onceki_;
};

// Holds the page production after a given page until it is let go.
struct Tutucu {
    explicit Tutucu(int sayfa) : tut(sayfa) { }
    void operator()(int sayi)
    {
        std::unique_lock<std::mutex> kilit(m);
        if (sayi == tut && !birak) {
            tutuldu = true;
            kosul.wait(kilit, [this] { return birak; });
        }
    }
    void serbest()
    {
        {
            const std::lock_guard<std::mutex> kilit(m);
            birak = true;
        }
        kosul.notify_all();
    }
    bool tutuluyor()
    {
        const std::lock_guard<std::mutex> kilit(m);
        return tutuldu && !birak;
    }

    const int tut;
    std::mutex m;
    std::condition_variable kosul;
    bool birak = false;
    bool tutuldu = false;
};

// A preview test class's folder and private CUPS scheduler (kur from initTestCase, kaldir from
// cleanupTestCase), with veri the school's folder in it.
struct OnizlemeOkulu {
    std::unique_ptr<QTemporaryDir> kok;
    std::unique_ptr<OzelCups> cups;
    QString veri;

    QString dosya(const QString &ad) const { return QDir(kok->path()).filePath(ad); }

    void kur()
    {
        kok = std::make_unique<QTemporaryDir>();
        QVERIFY(kok->isValid());
        // The private scheduler is started before anything asks for a printer; it has no queue
        // until a test adds one.
        cups = std::make_unique<OzelCups>();
        QString hata;
        QVERIFY2(cups->baslat(&hata), qPrintable(hata));
        veri = dosya(QStringLiteral("okul"));
    }

    void kaldir()
    {
        cups.reset();
        kok.reset();
    }
};

// With the recorded message boxes and the dialogs made anew for each test (hazirla from init,
// temizle from cleanup), the preview under test and the hold on its worker.
struct OnizlemeTesti : OnizlemeOkulu {
    std::unique_ptr<gui::KaydedenMesajKutusu> mesajlar;
    std::unique_ptr<SinamaDiyaloglari> diyaloglar;
    std::unique_ptr<gui::OnizlemePenceresi> pencere;
    std::shared_ptr<Tutucu> tutucu; // let go in temizle, so that a failed test does not hang

    void hazirla()
    {
        mesajlar = std::make_unique<gui::KaydedenMesajKutusu>();
        diyaloglar = std::make_unique<SinamaDiyaloglari>();
    }

    void temizle()
    {
        if (tutucu)
            tutucu->serbest();
        pencere.reset();
        tutucu.reset();
        diyaloglar.reset();
        mesajlar.reset();
    }
};

} // namespace belgebas::test

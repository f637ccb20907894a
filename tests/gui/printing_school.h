#pragma once

// A data folder for the printing windows: its layout database with the default layout, and a
// school's companion databases (real .mdb files from the fixture writer) bound to form type 1.
// Also what the window tests share: a preview that records the job it is given, and helpers that
// act on modal windows and grid cells as a user does.

#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "gui/common/messages.h"
#include "source/companion_db.h"
#include "store/form_types.h"
#include "store/layout_io.h"
#include "support/cli_runner.h"
#include "support/school_fixture.h"
#include "workflows/print_job.h"
#include "workflows/printing_session.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace belgebas::test {

inline QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class OkulKlasoru {
public:
    OkulKlasoru() : veri(QDir(kok.path()).filePath(s("program"))) { kaynakOnbelleginiBosalt(); }

    // The school's files, and form type 1 bound to them with the code given, selected alone,
    // the default layout saved, the certificate date marked (none when empty).
    bool kur(const fixtures::OkulFiksturu &okul, const QString &kod = s("L"),
        const QString &tarih = s("05.07.2004"), QString *hata = nullptr)
    {
        if (!fixtures::okulYaz(QDir(kok.path()).filePath(s("LORAK")), okul, &yollar, hata))
            return false;
        return bagla(kod, yollar.sabit, yollar.ogrenci, hata) && tarihYaz(tarih);
    }

    bool bagla(const QString &kod, const QString &sabit, const QString &ogrenci, QString *hata = nullptr)
    {
        SqliteDatabase db;
        const Sonuc acilis = belgeVeritabaniAc(veri, db);
        if (!acilis) {
            if (hata)
                *hata = acilis.metin;
            return false;
        }
        QString h;
        for (FormTuru t : formTurleriOku(db, &h)) {
            t.secili = t.no == 1 ? s("1") : s("0");
            if (t.no == 1) {
                t.kod = kod;
                t.sabitDosya = sabit;
                t.ogrenciDosya = ogrenci;
            }
            if (!formTuruYaz(db, t, &h))
                break;
        }
        EditorYuklemesi y = Parametreleri_Oku(db, 1);
        if (h.isEmpty() && y.tamam) {
            y.tablo->Parametre_Yukle();
            if (!Parametreleri_Kaydet(db, 1, *y.tablo, y.sayfa))
                h = s("Yerleşim kaydedilemedi.");
        } else if (h.isEmpty()) {
            h = y.hata;
        }
        if (hata)
            *hata = h;
        return h.isEmpty() && satIniYaz(veri, 1);
    }

    // Changes one cell of form type 1's stored layout row of a slot.
    bool yerlesimDegistir(int slot, int kolon, const QString &deger)
    {
        SqliteDatabase db;
        if (!belgeVeritabaniAc(veri, db))
            return false;
        EditorYuklemesi y = Parametreleri_Oku(db, 1);
        const int satir = y.tamam ? y.tablo->Grid_Satir_Bul(slot) : 0;
        if (satir <= 0)
            return false;
        y.tablo->setCell(satir, kolon, deger);
        return Parametreleri_Kaydet(db, 1, *y.tablo, y.sayfa);
    }

    bool tarihYaz(const QString &tarih)
    {
        const QString yol = QDir(veri).filePath(s("BelgeTarihi.ini"));
        if (tarih.isEmpty())
            return !QFile::exists(yol) || QFile::remove(yol);
        return Ini_Islem(s("WRITE"), yol, s("BELGE"), s("TARIHI"), tarih).isEmpty();
    }

    QTemporaryDir kok;
    QString veri;
    fixtures::OkulYollari yollar;
};

// Stands in for the preview: keeps the job it is given.
struct OnizlemeKaydi {
    int sayi = 0;
    QString sahip;
    std::unique_ptr<BaskiIsi> is;

    std::function<void(QWidget *, std::unique_ptr<BaskiIsi>)> acici()
    {
        return [this](QWidget *pencere, std::unique_ptr<BaskiIsi> gelen) {
            ++sayi;
            sahip = pencere ? pencere->objectName() : QString();
            is = std::move(gelen);
        };
    }
};

// Runs islem on the modal window that opens next (from an event loop that a modal exec()
// starts), then lets the test go on. False when no modal window came within the time.
class ModalBekleyici {
public:
    explicit ModalBekleyici(std::function<void(QWidget *)> islem) : islem_(std::move(islem))
    {
        zamanlayici_.setInterval(5);
        QObject::connect(&zamanlayici_, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible()) {
                zamanlayici_.stop();
                adi = modal->objectName();
                islem_(modal);
            } else if (sure_.elapsed() > 10000) {
                zamanlayici_.stop();
            }
        });
        sure_.start();
        zamanlayici_.start();
    }

    QString adi; // the modal window's objectName, empty while none came

private:
    std::function<void(QWidget *)> islem_;
    QTimer zamanlayici_;
    QElapsedTimer sure_;
};

// Where a grid draws the tick box of a cell, in the grid's viewport.
inline QPoint tikNoktasi(QTableView *tablo, const QModelIndex &hucre)
{
    QStyleOptionViewItem secenek;
    secenek.initFrom(tablo->viewport());
    secenek.rect = tablo->visualRect(hucre);
    secenek.features |= QStyleOptionViewItem::HasCheckIndicator;
    secenek.index = hucre;
    return tablo->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &secenek, tablo).center();
}

// A click on a cell's tick box, and a click on a cell away from any tick box.
inline void tikKutusunaTikla(QTableView *tablo, int satir, int kolon = 0)
{
    const QModelIndex hucre = tablo->model()->index(satir, kolon);
    tablo->scrollTo(hucre);
    QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, tikNoktasi(tablo, hucre));
}

inline void hucreyeTikla(QTableView *tablo, int satir, int kolon)
{
    const QModelIndex hucre = tablo->model()->index(satir, kolon);
    tablo->scrollTo(hucre);
    QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, tablo->visualRect(hucre).center());
}

inline void hucreyeCiftTikla(QTableView *tablo, int satir, int kolon)
{
    const QModelIndex hucre = tablo->model()->index(satir, kolon);
    tablo->scrollTo(hucre);
    // As a mouse sends it: the first click, then the second press as a double click, and its
    // release.
    const QPoint nokta = tablo->visualRect(hucre).center();
    QTest::mousePress(tablo->viewport(), Qt::LeftButton, {}, nokta);
    QTest::mouseRelease(tablo->viewport(), Qt::LeftButton, {}, nokta);
    QTest::mouseDClick(tablo->viewport(), Qt::LeftButton, {}, nokta);
    QTest::mouseRelease(tablo->viewport(), Qt::LeftButton, {}, nokta);
}

inline void basligaTikla(QTableView *tablo, int kolon)
{
    QHeaderView *baslik = tablo->horizontalHeader();
    // The title in sight, as the user sees it before clicking.
    if (tablo->model()->rowCount() > 0)
        tablo->scrollTo(tablo->model()->index(std::max(0, tablo->rowAt(0)), kolon));
    const int x = baslik->sectionViewportPosition(kolon) + baslik->sectionSize(kolon) / 2;
    QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {}, QPoint(x, baslik->height() / 2));
}

// Shows a window and waits until it is on screen and active.
inline void etkinGoster(QWidget *pencere)
{
    pencere->show();
    QVERIFY(QTest::qWaitForWindowExposed(pencere));
    pencere->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pencere));
}

// A printing window's test: a school folder and the recorded message boxes, made anew for
// each test (hazirla from init, temizle from cleanup), and the window under test.
template <typename Pencere> struct PencereTesti {
    std::unique_ptr<OkulKlasoru> okul;
    std::unique_ptr<gui::KaydedenMesajKutusu> mesajlar;
    std::unique_ptr<Pencere> pencere;

    void hazirla()
    {
        okul = std::make_unique<OkulKlasoru>();
        mesajlar = std::make_unique<gui::KaydedenMesajKutusu>();
    }

    // The window goes before the message boxes and the school it uses.
    void temizle()
    {
        pencere.reset();
        mesajlar.reset();
        okul.reset();
    }

    template <typename T> T *bul(const QString &ad) const
    {
        T *w = pencere->template findChild<T *>(ad);
        if (!w)
            qWarning("bulunamadı: %s", qPrintable(ad));
        return w;
    }
};

} // namespace belgebas::test

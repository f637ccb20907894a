#pragma once

// A data folder with its layout database and a school's companion databases bound to a form
// type, for the tests of the printing workflows.

#include "common/ini_file.h"
#include "common/sat_ini.h"
#include "source/companion_db.h"
#include "store/form_types.h"
#include "store/layout_io.h"
#include "support/cli_runner.h"
#include "support/school_fixture.h"
#include "support/settings_files.h"
#include "workflows/printing_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace belgebas::test {

inline QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class OturumTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kok.isValid());
        veri = QDir(kok.path()).filePath(s("program"));
        kaynakOnbelleginiBosalt();
    }

    // The school's files under the temporary folder, and form type formNo bound to them: its
    // code, both files, selected alone, the default layout saved.
    void okulKur(const fixtures::OkulFiksturu &okul, int formNo = 1, const QString &kod = s("L"))
    {
        QString hata;
        ASSERT_TRUE(fixtures::okulYaz(QDir(kok.path()).filePath(s("LORAK")), okul, &yollar, &hata))
            << hata.toStdString();
        formTuruBagla(formNo, kod, yollar.sabit, yollar.ogrenci);
        varsayilanYerlesim(formNo);
    }

    void formTuruBagla(int formNo, const QString &kod, const QString &sabit, const QString &ogrenci)
    {
        SqliteDatabase db;
        const Sonuc acilis = belgeVeritabaniAc(veri, db);
        ASSERT_TRUE(acilis) << acilis.metin.toStdString();
        QString hata;
        for (FormTuru t : formTurleriOku(db, &hata)) {
            t.secili = t.no == formNo ? s("1") : s("0");
            if (t.no == formNo) {
                t.kod = kod;
                t.sabitDosya = sabit;
                t.ogrenciDosya = ogrenci;
            }
            ASSERT_TRUE(formTuruYaz(db, t, &hata)) << hata.toStdString();
        }
        ASSERT_TRUE(hata.isEmpty()) << hata.toStdString();
    }

    void varsayilanYerlesim(int formNo)
    {
        SqliteDatabase db;
        ASSERT_TRUE(belgeVeritabaniAc(veri, db));
        EditorYuklemesi y = Parametreleri_Oku(db, formNo);
        ASSERT_TRUE(y.tamam) << y.hata.toStdString();
        y.tablo->Parametre_Yukle();
        ASSERT_TRUE(Parametreleri_Kaydet(db, formNo, *y.tablo, y.sayfa));
    }

    // Changes one cell of a stored layout row (by slot) of the form type.
    void yerlesimDegistir(int formNo, int slot, int kolon, const QString &deger)
    {
        SqliteDatabase db;
        ASSERT_TRUE(belgeVeritabaniAc(veri, db));
        EditorYuklemesi y = Parametreleri_Oku(db, formNo);
        ASSERT_TRUE(y.tamam) << y.hata.toStdString();
        const int satir = y.tablo->Grid_Satir_Bul(slot);
        ASSERT_GT(satir, 0);
        y.tablo->setCell(satir, kolon, deger);
        ASSERT_TRUE(Parametreleri_Kaydet(db, formNo, *y.tablo, y.sayfa));
    }

    void belgeTarihiYaz(const QString &tarih)
    {
        ASSERT_EQ(
            Ini_Islem(s("WRITE"), QDir(veri).filePath(s("BelgeTarihi.ini")), s("BELGE"), s("TARIHI"), tarih),
            QString());
    }

    QString dosya(const QString &ad) const { return QDir(kok.path()).filePath(ad); }

    QTemporaryDir kok;
    QString veri;
    fixtures::OkulYollari yollar;
};

// The shipped demo school copied under veri/demo and bound to form type 1 (code "L", selected
// alone, default layout), with sat.ini and the marked date 13.06.2025.
inline void demoOkuluKur(const QString &veri)
{
    const QDir kaynak(QStringLiteral(BELGEBAS_SOURCE_DIR "/data/demo"));
    const QDir hedef(QDir(veri).filePath(s("demo")));
    ASSERT_TRUE(hedef.mkpath(s("Data")));
    for (const char *ad : { "Sabit.mdb", "Data/Kalfa.mdb", "Data/ISLETME.MDB" })
        ASSERT_TRUE(QFile::copy(kaynak.filePath(s(ad)), hedef.filePath(s(ad)))) << ad;
    SqliteDatabase db;
    ASSERT_TRUE(belgeVeritabaniAc(veri, db));
    QString hata;
    for (FormTuru t : formTurleriOku(db, &hata)) {
        t.secili = t.no == 1 ? s("1") : s("0");
        if (t.no == 1) {
            t.kod = s("L");
            t.sabitDosya = hedef.filePath(s("Sabit.mdb"));
            t.ogrenciDosya = hedef.filePath(s("Data/Kalfa.mdb"));
        }
        ASSERT_TRUE(formTuruYaz(db, t, &hata)) << hata.toStdString();
    }
    EditorYuklemesi y = Parametreleri_Oku(db, 1);
    y.tablo->Parametre_Yukle();
    ASSERT_TRUE(Parametreleri_Kaydet(db, 1, *y.tablo, y.sayfa));
    ASSERT_TRUE(satIniYaz(veri, 1));
    ASSERT_EQ(Ini_Islem(s("WRITE"), QDir(veri).filePath(s("BelgeTarihi.ini")), s("BELGE"), s("TARIHI"),
                  s("13.06.2025")),
        QString());
}

} // namespace belgebas::test

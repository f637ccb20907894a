#pragma once

// A temporary data folder with a school's companion databases and a layout table, for the
// tests of the student readings and lists.

#include "common/ini_file.h"
#include "source/companion_db.h"
#include "source/student_records.h"
#include "store/layout_table.h"
#include "support/school_fixture.h"
#include "support/settings_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace belgebas::test {

inline QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class OkulTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kok.isValid());
        programYolu = QDir(kok.path()).filePath(s("program"));
        ASSERT_TRUE(QDir().mkpath(programYolu));
        kaynakOnbelleginiBosalt();
    }

    // Writes the school under the temporary folder; the context points at its files.
    void okulKur(const fixtures::OkulFiksturu &okul, const QString &altKlasor = s("LORAK"))
    {
        QString hata;
        ASSERT_TRUE(fixtures::okulYaz(QDir(kok.path()).filePath(altKlasor), okul, &yollar, &hata))
            << hata.toStdString();
    }

    OgrenciBaglami baglam(bool kucukHarf = false) const
    {
        OgrenciBaglami b;
        b.programYolu = programYolu;
        b.Sabit_Mdb_Yolu = yollar.sabit;
        b.Ogrenci_Mdb_Yolu = yollar.ogrenci;
        b.tablo = &tablo;
        b.kucukHarf = kucukHarf;
        return b;
    }

    void sabitKoy(int slot, const QString &deger)
    {
        const int satir = tablo.Grid_Satir_Bul(slot);
        ASSERT_GT(satir, 0) << slot;
        tablo.setCell(satir, KolSabitDeger, deger);
    }

    void belgeTarihiYaz(const QString &tarih)
    {
        ASSERT_EQ(Ini_Islem(s("WRITE"), QDir(programYolu).filePath(s("BelgeTarihi.ini")), s("BELGE"),
                      s("TARIHI"), tarih),
            QString());
    }

    QTemporaryDir kok;
    QString programYolu;
    fixtures::OkulYollari yollar;
    LayoutTable tablo { Numaralama::L };
};

} // namespace belgebas::test

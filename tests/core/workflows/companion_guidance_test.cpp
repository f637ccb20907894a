/*
 * Tests the missing-companion-file guidance texts. windowsYoluMu decides whether a path is
 * Windows-style. eksikKaynakDosyasiMesaji builds a CRLF-separated message with the file kind, the
 * path and what to choose, adding a line when the path cannot exist on this host or is empty.
 * eksikDosyaIpucu and dosyaSecimNotu name the same files for the tip and the selection note.
 */
#include "workflows/companion_guidance.h"

#include <gtest/gtest.h>

using namespace belgebas;

namespace {

// Literals are decoded as UTF-8 so the Turkish letters in expected texts compare correctly.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

TEST(KaynakYardimi, WindowsPathsAreToldApartOffWindows)
{
#ifndef Q_OS_WIN
    // Drive letters with either slash, leading spaces and UNC shares count as Windows paths; this
    // block is compiled only on other systems.
    for (const char *yol : { "C:\\Program Files\\tarvi\\LORAK\\Data\\Kalfa.mdb", "d:/LORAK/Sabit.mdb",
             "  C:\\Kalfa.mdb", "\\\\sunucu\\paylasim\\Kalfa.mdb" })
        EXPECT_TRUE(windowsYoluMu(s(yol))) << yol;
#endif
    // A drive letter with no separator ("C:Kalfa.mdb"), a relative name and an empty string are
    // all rejected.
    for (const char *yol : { "/home/okul/LORAK/Kalfa.mdb", "Kalfa.mdb", "", "C:Kalfa.mdb" })
        EXPECT_FALSE(windowsYoluMu(s(yol))) << yol;
}

TEST(KaynakYardimi, MissingFileMessageKeepsTheWindowsFirstLineAndSaysWhatToDo)
{
    struct Durum {
        KaynakDosyasi tur;
        const char *yol;
        const char *ilk;
        const char *dosyalar;
        const char *aciklama; // the line between the path and what to do; empty: none
    };
    const Durum durumlar[] = {
        { KaynakDosyasi::Ogrenci, "C:\\Program Files\\tarvi\\LORAK\\Data\\Kalfa.mdb",
            "Öğrenci dosyanız bulunamadı.", "Kalfa.mdb, Usta.mdb veya Ustaogr.mdb",
#ifdef Q_OS_WIN
            ""
#else
            "Bu, Windows'taki bir LORAK kurulumunun yoludur; bu bilgisayarda yoktur."
#endif
        },
        { KaynakDosyasi::Sabit, "/mnt/eski/Sabit.mdb", "Sabit Bilgiler dosyanız bulunamadı.", "Sabit.mdb",
            "" },
        { KaynakDosyasi::Sabit, "", "Sabit Bilgiler dosyanız bulunamadı.", "Sabit.mdb",
            "Seçili form türü için bu dosya henüz seçilmemiş." },
    };
    for (const Durum &d : durumlar) {
        const QString metin = eksikKaynakDosyasiMesaji(d.tur, s(d.yol));
        // Expected layout: kind line, path in parentheses, blank line, an optional explanation,
        // then a last line saying what to choose, so 4 or 5 lines.
        const QStringList satirlar = metin.split(s("\r\n"));
        ASSERT_GE(satirlar.size(), 4) << metin.toStdString();
        EXPECT_EQ(satirlar[0], s(d.ilk));
        EXPECT_EQ(satirlar[1], s("(%1)").arg(s(d.yol)));
        EXPECT_EQ(satirlar[2], QString());
        if (*d.aciklama) {
            EXPECT_EQ(satirlar[3], s(d.aciklama));
        }
        EXPECT_EQ(satirlar.size(), *d.aciklama ? 5 : 4);
        const QString son = satirlar.last();
        EXPECT_TRUE(son.contains(s("\"Sabit Bilgiler\""))) << son.toStdString();
        EXPECT_TRUE(son.contains(s(d.dosyalar))) << son.toStdString();
        EXPECT_TRUE(son.contains(d.tur == KaynakDosyasi::Sabit ? s("\"Sabit.mdb dosyasını seçin\"")
                                                               : s("\"Kalfa.mdb, Usta.mdb veya Ustaogr.mdb "
                                                                   "Dosyasını seçin\"")));
    }
}

TEST(KaynakYardimi, TipAndNoteNameTheFilesToChoose)
{
    // Unlike the message, the tip separates its lines with "\n".
    const QString ipucu = eksikDosyaIpucu(KaynakDosyasi::Ogrenci, s("/yok/Kalfa.mdb"));
    EXPECT_TRUE(ipucu.startsWith(s("Bu dosya bulunamadı:\n/yok/Kalfa.mdb\n"))) << ipucu.toStdString();
    EXPECT_TRUE(ipucu.endsWith(s("Çift tıklayarak Kalfa.mdb, Usta.mdb veya Ustaogr.mdb dosyasını seçiniz.")));
    const QString not_ = dosyaSecimNotu(true);
    EXPECT_TRUE(not_.contains(s("\"Sabit.mdb dosyasını seçin\""))) << not_.toStdString();
    EXPECT_TRUE(not_.contains(s("\"Kalfa.mdb, Usta.mdb veya Ustaogr.mdb Dosyasını seçin\"")));
    EXPECT_NE(dosyaSecimNotu(false), not_);
}

} // namespace

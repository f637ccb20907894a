/*
 * Reads the help text shipped with the program through rtfDosyasiOku, once per test, and checks
 * what a user would see. It checks that the window captions are quoted verbatim, that Turkish
 * letters are decoded correctly with no RTF syntax left in the text, and that headings are bold
 * and larger. It also checks for coloured notes, bullet lists and tab-separated tables. The
 * fixture keeps both the document and its plain text. Its two helpers find the body size and tell
 * heading blocks from body blocks.
 */
#include "help/usage_help.h"

#include "core/help/help_test_support.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace belgebas;
using namespace belgebas::yardimtest;

namespace {

class GonderilenYardimMetni : public ::testing::Test {
protected:
    // A failed read ends the test in SetUp with the reader's message, so no test body runs on an
    // empty document.
    void SetUp() override
    {
        const Sonuc s = rtfDosyasiOku(gonderilenYardim(), &belge);
        ASSERT_TRUE(s.tamam) << s.metin.toStdString();
        duz = metin(belge);
    }

    // The size most of the text is set in.
    double govdePuntosu() const
    {
        // Counts characters per point size over every fragment and returns the size with the
        // largest count. On a tie, whichever key QHash yields first wins, and an empty document
        // gives 0.
        QHash<double, qsizetype> sayilar;
        for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it)
                sayilar[it.fragment().charFormat().fontPointSize()] += it.fragment().length();
        }
        double enCok = 0;
        qsizetype adet = -1;
        for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it) {
            if (it.value() > adet) {
                adet = it.value();
                enCok = it.key();
            }
        }
        return enCok;
    }

    // Every character of the block bold and larger than the body.
    bool baslikMi(const QTextBlock &b, double govde) const
    {
        // A block with no fragments is not a heading, hence the bos flag; a single fragment that
        // is not bold, or not larger than govde, rejects the block.
        bool bos = true;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.fontWeight() != QFont::Bold || f.fontPointSize() <= govde)
                return false;
            bos = false;
        }
        return !bos;
    }

    QTextDocument belge;
    QString duz;
};

} // namespace

TEST_F(GonderilenYardimMetni, NamesTheProgramsCaptionsInTurkish)
{
    // The quotes are part of each expected string, so each caption must appear exactly as it is
    // quoted in the help.
    const char16_t *basliklar[] = {
        u"Program Kullanımı",
        u"\"Sabit Bilgiler\"",
        u"\"Form Tipi ve Bağlantılı Program Seçimi\"",
        u"\"S\"",
        u"\"Açıklama\"",
        u"\"Sabit.mdb dosyasını seçin\"",
        u"\"Kalfa.mdb, Usta.mdb veya Ustaogr.mdb Dosyasını seçin\"",
        u"\"Belge Tarihleri\"",
        u"\"Seçili bir belge tarihi bulunamadı.\"",
        u"\"Meslek Kodu\"",
        u"\"Meslek Kodları Girişi\"",
        u"\"Kaydet ve Çık\"",
        u"\"Belge Basımı\"",
        u"\"Kütük No\"",
        u"\"Öğrenci (F10)\"",
        u"\"Öğrenci Liste Formu\"",
        u"\"İsimler İlk Harf Hariç Küçük Harflere Çevrilsin.\"",
        u"\"Cinsiyeti Kadın Olarak Bas.\"",
        u"\"Yazdır\"",
        u"\"Toplu Belge Basımı\"",
        u"\"Dönem :\"",
        u"\"MEZUN\"",
        u"\"Tümü İşaretli\"",
        u"\"Lütfen En Az Bir Adet Öğrenci İşaretleyiniz.\"",
        u"\"Belge Parametreleri\"",
        u"\"Kağıt Boyutu\"",
        u"\"A4 (210 mm x 297 mm)\"",
        u"\"Özel Kullanıcı Tanımı\"",
        u"\"Üst Besleme (mm)\"",
        u"\"Sol Besleme (mm)\"",
        u"\"Varsa Sabit Değeri\"",
        u"\"Varsayılan LORAK Belge Parametreleri Yükle\"",
        u"\"Kaydet\"",
        u"\"Çıkış\"",
        u"\"Parametreleri Diskete Yaz\"",
        u"\"Parametreleri Disketten Oku\"",
        u"\"Parametreleri Yazıcıdan Yazdır\"",
        u"\"PARA1\"",
        u"\"Sayfa Ayarları\"",
        u"\"Sayfa Boşluk Ayarları\"",
        u"\"Sol Boşluk\"",
        u"\"Göster\"",
        u"DIPLOMA2.sqlite",
        u"BELGEBAS_HOME",
        u"--data-dir",
    };
    for (const char16_t *b : basliklar)
        EXPECT_TRUE(duz.contains(QString::fromUtf16(b))) << QString::fromUtf16(b).toStdString();
}

TEST_F(GonderilenYardimMetni, HasTheTurkishLettersAndNoRtfLeftInItsText)
{
    for (const QChar c : QStringView(u"ıİğĞşŞçÇöÖüÜâ—→"))
        EXPECT_TRUE(duz.contains(c)) << QString(c).toStdString();
    // What the same bytes would be in code page 1252.
    for (const QChar c : QStringView(u"ýÝðÐþÞ\uFFFD"))
        EXPECT_FALSE(duz.contains(c)) << QString(c).toStdString();

    // Braces or control words in the plain text would mean the reader passed RTF syntax through as
    // text.
    EXPECT_FALSE(duz.contains(u'{'));
    EXPECT_FALSE(duz.contains(u'}'));
    // The lookahead stops a longer word such as \bin from matching as \b, so only these exact
    // control words, hex escapes and \* count.
    static const QRegularExpression kontrolKelimesi(QStringLiteral(
        R"(\\(par|pard|plain|b0?|i0?|fs\d+|f\d+|cf\d+|tab|cell|row|u-?\d+|'[0-9a-fA-F]{2}|\*)(?![a-z]))"));
    EXPECT_FALSE(kontrolKelimesi.match(duz).hasMatch())
        << kontrolKelimesi.match(duz).captured().toStdString();
    // Names left over from the font and colour tables, the generator group, and list or table
    // syntax must not appear either.
    for (const char *iz :
        { "fcharset", "Arial Tur", "Symbol", "red0", "colortbl", "belgebas-help-gen", "pntxtb", "cellx" })
        EXPECT_FALSE(duz.contains(QString::fromUtf8(iz))) << iz;
}

TEST_F(GonderilenYardimMetni, HeadingsAreBoldAndLarger)
{
    const double govde = govdePuntosu();
    // Most of the help is set in 10 points, and headings are measured against that size.
    EXPECT_DOUBLE_EQ(govde, 10.0);

    const QTextBlock ilk = belge.begin();
    EXPECT_EQ(ilk.text(), QStringLiteral("Belge Basımı — Program Kullanımı"));
    EXPECT_TRUE(baslikMi(ilk, govde));
    EXPECT_EQ(ilk.blockFormat().alignment(), Qt::AlignHCenter);

    const char16_t *basliklar[] = {
        u"Ana menü",
        u"1. Form türü ve LORAK dosyaları (\"Sabit Bilgiler\")",
        u"Belge tarihini işaretlemek",
        u"2. Bir belge basmak (\"Belge Basımı\")",
        u"3. Bir sınıfın belgelerini basmak (\"Toplu Belge Basımı\")",
        u"4. Form düzenini ayarlamak (\"Belge Parametreleri\")",
        u"Düzen dosyası ve düzen listesi",
        u"5. Sayfa boşlukları (\"Sayfa Boşluk Ayarları\")",
        u"6. Veri klasörü",
    };
    for (const char16_t *b : basliklar) {
        SCOPED_TRACE(QString::fromUtf16(b).toStdString());
        QTextBlock bulunan;
        // Needs an exact whole-block match and keeps the last such block.
        for (QTextBlock x = belge.begin(); x.isValid(); x = x.next()) {
            if (x.text() == QString::fromUtf16(b))
                bulunan = x;
        }
        ASSERT_TRUE(bulunan.isValid());
        EXPECT_TRUE(baslikMi(bulunan, govde));
    }

    int baslikSayisi = 0;
    int govdeBloklari = 0;
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        if (baslikMi(b, govde))
            ++baslikSayisi;
        else if (!b.text().isEmpty())
            ++govdeBloklari;
    }
    EXPECT_GE(baslikSayisi, 14);
    // Body blocks must outnumber headings more than three to one; empty blocks count as neither.
    EXPECT_GT(govdeBloklari, 3 * baslikSayisi);

    const auto f = bicim(belge, QStringLiteral("Ana menüde beş giriş vardır."));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->fontWeight(), QFont::Normal);
    EXPECT_EQ(f->fontFamilies().toStringList(), QStringList { QStringLiteral("Arial") });
}

TEST_F(GonderilenYardimMetni, HasColouredNotesListsAndTables)
{
    int kirmizi = 0;
    int yesil = 0;
    int madde = 0;
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(QStringLiteral("•\t")))
            ++madde;
        // Only the first fragment's colour is taken per block; an empty block gives an invalid
        // QColor that matches neither note colour.
        const QColor c
            = b.begin().atEnd() ? QColor() : b.begin().fragment().charFormat().foreground().color();
        // Notes are coloured (192,0,0) or (0,112,60) from their first character.
        if (c == QColor(192, 0, 0))
            ++kirmizi;
        else if (c == QColor(0, 112, 60))
            ++yesil;
    }
    EXPECT_GE(kirmizi, 5);
    EXPECT_GE(yesil, 3);
    EXPECT_GE(madde, 15);

    // blok finds the block by part of its text, so the note can start with DİKKAT: and still be
    // found by its later wording.
    const QTextBlock not_ = blok(belge, QStringLiteral("Değişiklikler yalnızca"));
    ASSERT_TRUE(not_.isValid());
    EXPECT_TRUE(not_.text().startsWith(QStringLiteral("DİKKAT:")));
    EXPECT_EQ(bicimi(belge, QStringLiteral("DİKKAT:")).fontWeight(), QFont::Bold);

    // Table rows come out on their own lines with cells separated by tabs, and numbered steps put
    // a tab after the number.
    EXPECT_TRUE(duz.contains(QStringLiteral("\nSabit Bilgiler\tKullanılan form türünü")));
    EXPECT_TRUE(duz.contains(QStringLiteral("\nGiriş\tNe işe yarar\n")));
    EXPECT_TRUE(duz.contains(QStringLiteral("\nhelp.rtf\tBu yardım metni\n")));
    EXPECT_EQ(bicimi(belge, QStringLiteral("Ne işe yarar")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(duz.contains(QStringLiteral("\n1.\t\"Belge Basımı\" penceresinde")));
}

/*
 * Tests the workflow that reads one student by number into a list of boxes and prints from those
 * boxes. A printing session is opened on a sample school, and each test builds a fresh TekliBasim
 * on it. The tests cover several paths: reading a number fills the boxes and the gender flag, and
 * changing box 0 empties the other boxes. Readings that find no student stay silent, and the
 * picker accepts only numbers above zero. The name case option converts the boxes, the boxes
 * become one row of the data array, and printing produces a single PDF page.
 */
#include "workflows/single_print.h"

#include "common/slots.h"
#include "workflow_support.h"

#include <QFile>

using namespace belgebas;
using namespace belgebas::test;

namespace {

class TekliBasimTesti : public OturumTesti {
protected:
    // The base SetUp must run first, because it makes the temporary data folder. The school's
    // files and the binding of form type 1 must exist before the session opens on that folder. A
    // failed opening stops the test before its body.
    void SetUp() override
    {
        OturumTesti::SetUp();
        okulKur(fixtures::ornekOkul());
        const Sonuc s = oturum.ac(veri);
        ASSERT_TRUE(s) << s.metin.toStdString();
    }

    BaskiOturumu oturum;
};

} // namespace

// Number 102 is a girl's record and 101 a boy's. Reading 101 on the same object overwrites the
// name and clears kiz, so a second reading replaces the first one's values.
TEST_F(TekliBasimTesti, ReadingFillsTheBoxesAndTheGender)
{
    TekliBasim tek(oturum);
    ASSERT_EQ(tek.kutular().size(), kKutuSayisi);
    tek.kutuDegistir(KutuKutukNo, s("102"));
    const Sonuclu<OkumaDurumu> okuma = tek.numaraGirildi();
    ASSERT_TRUE(okuma) << okuma.sonuc.metin.toStdString();
    EXPECT_EQ(okuma.deger, OkumaDurumu::Okundu);
    EXPECT_EQ(tek.kutu(KutuAdi), s("AYŞE"));
    EXPECT_EQ(tek.kutu(KutuSoyadi), s("KAYA"));
    EXPECT_EQ(tek.kutu(KutuMerkez), s("ÇIRAKLIK EĞİTİM MERKEZİ"));
    EXPECT_EQ(tek.kutu(KutuSanati), s("KAYNAKÇILIK (MODÜLER)"));
    EXPECT_EQ(tek.kutu(KutuBelgeTarihi), s("05.07.2004"));
    EXPECT_TRUE(tek.kiz());

    tek.kutuDegistir(KutuKutukNo, s("101"));
    ASSERT_TRUE(tek.numaraGirildi());
    EXPECT_EQ(tek.kutu(KutuAdi), s("AHMET"));
    EXPECT_FALSE(tek.kiz());
}

// Each case starts from a fresh reading of 101 and changes one box. Only a different number in box
// 0 empties the other boxes. "1011" counts as different even though it begins with 101. Writing
// the same "101" again, or changing any other box (the hidden title box included), leaves the rest
// as they were.
TEST_F(TekliBasimTesti, ChangingBoxZeroEmptiesTheOtherBoxes)
{
    struct Durum {
        const char *ad;
        int kutu;
        QString metin;
        bool bosalir;
    } durumlar[] = {
        { "new number", KutuKutukNo, s("12345"), true },
        { "one more digit", KutuKutukNo, s("1011"), true },
        { "the same number", KutuKutukNo, s("101"), false },
        { "another box", KutuAdi, s("ELİF"), false },
        { "the hidden box", KutuBelgeUnvani, s("USTALIK"), false },
    };
    for (const Durum &d : durumlar) {
        TekliBasim tek(oturum);
        tek.kutuDegistir(KutuKutukNo, s("101"));
        ASSERT_TRUE(tek.numaraGirildi());
        const QStringList once = tek.kutular();
        tek.kutuDegistir(d.kutu, d.metin);
        EXPECT_EQ(tek.kutu(d.kutu), d.metin) << d.ad;
        for (int i = 0; i < kKutuSayisi; ++i) {
            if (i == d.kutu)
                continue;
            // Box 0 is never among the emptied boxes; after the change it holds the new number.
            if (d.bosalir && i != KutuKutukNo)
                EXPECT_TRUE(tek.kutu(i).isEmpty()) << d.ad << " " << i;
            else
                EXPECT_EQ(tek.kutu(i), once[i]) << d.ad << " " << i;
        }
    }
}

// A blank number fails silently and fills nothing. An unknown number also fails silently, yet it
// still fills the school's own boxes, such as the centre. Its result carries a message text even
// though it is not shown.
TEST_F(TekliBasimTesti, ReadingsThatFindNoStudentAreSilent)
{
    TekliBasim tek(oturum);
    // Enter in a blank box 0 does nothing.
    tek.kutuDegistir(KutuKutukNo, s("   "));
    const Sonuclu<OkumaDurumu> bos = tek.numaraGirildi();
    EXPECT_FALSE(bos);
    EXPECT_EQ(bos.sonuc.gosterim, Gosterim::Sessiz);
    EXPECT_TRUE(tek.kutu(KutuMerkez).isEmpty());

    // An unknown number shows the school items only.
    tek.kutuDegistir(KutuKutukNo, s("999"));
    const Sonuclu<OkumaDurumu> yok = tek.numaraGirildi();
    EXPECT_FALSE(yok);
    EXPECT_EQ(yok.deger, OkumaDurumu::OgrenciYok);
    EXPECT_EQ(yok.sonuc.gosterim, Gosterim::Sessiz);
    EXPECT_EQ(yok.sonuc.metin, s("999 numaralı öğrenci bulunamadı."));
    EXPECT_EQ(tek.kutu(KutuMerkez), s("ÇIRAKLIK EĞİTİM MERKEZİ"));
    EXPECT_TRUE(tek.kutu(KutuAdi).isEmpty());
}

// Picker choices that are empty, not numeric, zero or negative are refused silently. They come
// before any emptying, so box 0 and the hidden box keep "101" and "eski". A valid new number both
// sets box 0 and empties the hidden box.
TEST_F(TekliBasimTesti, PickerChoiceReadsNumbersAboveZeroAndEmptiesTheBoxesFirst)
{
    TekliBasim tek(oturum);
    EXPECT_TRUE(tek.ogrenciListesiAcilabilir());
    tek.kutuDegistir(KutuKutukNo, s("101"));
    ASSERT_TRUE(tek.numaraGirildi());
    tek.kutuDegistir(KutuGizli, s("eski"));
    for (const char *secim : { "", "abc", "0", "-3" }) {
        const Sonuclu<OkumaDurumu> r = tek.ogrenciSecildi(s(secim));
        EXPECT_FALSE(r) << secim;
        EXPECT_EQ(r.sonuc.gosterim, Gosterim::Sessiz) << secim;
        EXPECT_EQ(tek.kutu(KutuKutukNo), s("101")) << secim;
        EXPECT_EQ(tek.kutu(KutuGizli), s("eski")) << secim;
    }
    const Sonuclu<OkumaDurumu> r = tek.ogrenciSecildi(s("103"));
    ASSERT_TRUE(r) << r.sonuc.metin.toStdString();
    EXPECT_EQ(tek.kutu(KutuKutukNo), s("103"));
    EXPECT_EQ(tek.kutu(KutuAdi), s("İSMAİL"));
    // The new number in box 0 emptied the box nothing reads back.
    EXPECT_TRUE(tek.kutu(KutuGizli).isEmpty());
    // The same student again: box 0 does not change, nothing is emptied.
    tek.kutuDegistir(KutuGizli, s("yeni"));
    ASSERT_TRUE(tek.ogrenciSecildi(s("103")));
    EXPECT_EQ(tek.kutu(KutuGizli), s("yeni"));
}

// Clicking the option after a reading converts the name boxes at once and writes "1\r\n" or
// "0\r\n" to Harf.Txt. Setting it with setKucukHarf before a reading only affects how that reading
// fills the boxes.
TEST_F(TekliBasimTesti, NameCaseOptionWritesHarfTxtAndConvertsTheBoxes)
{
    TekliBasim tek(oturum);
    tek.kutuDegistir(KutuKutukNo, s("101"));
    ASSERT_TRUE(tek.numaraGirildi());
    ASSERT_TRUE(tek.harfSecenegiTiklandi(true));
    EXPECT_TRUE(tek.kucukHarf());
    EXPECT_EQ(tek.kutu(KutuAdi), s("Ahmet"));
    EXPECT_EQ(tek.kutu(KutuBabaAdi), s("Mehmet Ali"));
    // The surname box is not a name box of the rule.
    EXPECT_EQ(tek.kutu(KutuSoyadi), s("YILMAZ"));
    EXPECT_EQ(dosyaBaytlari(QDir(veri).filePath(s("Harf.Txt"))), QByteArray("1\r\n"));
    ASSERT_TRUE(tek.harfSecenegiTiklandi(false));
    EXPECT_EQ(tek.kutu(KutuAdi), s("AHMET"));
    EXPECT_EQ(dosyaBaytlari(QDir(veri).filePath(s("Harf.Txt"))), QByteArray("0\r\n"));

    // The option set beforehand applies to the next reading, and writes nothing.
    QFile::remove(QDir(veri).filePath(s("Harf.Txt")));
    TekliBasim ikinci(oturum);
    ikinci.setKucukHarf(true);
    ikinci.kutuDegistir(KutuKutukNo, s("103"));
    ASSERT_TRUE(ikinci.numaraGirildi());
    EXPECT_EQ(ikinci.kutu(KutuAdi), s("İsmail"));
    EXPECT_FALSE(QFile::exists(QDir(veri).filePath(s("Harf.Txt"))));
}

// The row is built from the boxes at call time, so edits made after the reading and setKiz(true)
// both show up. The president box "Oğuz Çelik / Oda Başkanı" is split at the slash into two
// columns, and the spaces around it are kept. The student sits at row index 1.
TEST_F(TekliBasimTesti, ArrayRowComesFromTheBoxesAsTheyAreNow)
{
    TekliBasim tek(oturum);
    tek.kutuDegistir(KutuKutukNo, s("101"));
    ASSERT_TRUE(tek.numaraGirildi());
    tek.kutuDegistir(KutuOdaBaskani, s("Oğuz Çelik / Oda Başkanı"));
    tek.kutuDegistir(KutuVali, s("İhsan Doğan"));
    tek.setKiz(true);
    const Ogrenci_Veri_Dizisi d = tek.Bilgileri_Diziye_At();
    ASSERT_EQ(d.n(), 1);
    EXPECT_EQ(d.Ogrenci_Sayisi, 1);
    const Ogrenci_Verisi &r = d.satirlar[1];
    EXPECT_EQ(r[Adi], s("AHMET"));
    EXPECT_EQ(r[Kutuk_No], s("101"));
    EXPECT_EQ(r[Cinsiyet], s("K"));
    EXPECT_EQ(r[Oda_Baskani], s("Oğuz Çelik "));
    EXPECT_EQ(r[Oda_Baskan_Unvani], s(" Oda Başkanı"));
    EXPECT_EQ(r[Vali], s("İhsan Doğan"));
}

// The gender slot of form type 1 is made printable. The name box is then edited after the reading,
// so the page shows the edited "Zeynep KAYA" and the word for setKadin(true), "Kadın", and never
// "Erkek".
TEST_F(TekliBasimTesti, PrintsTheBoxesWithTheGenderWordOfTheOption)
{
    // The gender word's row printed, in a box of its own.
    for (const auto &[kolon, deger] :
        { std::pair { KolVarYok, "1" }, std::pair { KolSoldan, "150" }, std::pair { KolUstten, "20" },
            std::pair { KolGenislik, "40" }, std::pair { KolYukseklik, "10" } })
        yerlesimDegistir(1, SlotCinsiyet, kolon, s(deger));
    // This session is opened after the layout change so that it reads the changed gender row.
    BaskiOturumu oturum;
    ASSERT_TRUE(oturum.ac(veri));
    TekliBasim tek(oturum);
    tek.kutuDegistir(KutuKutukNo, s("102"));
    ASSERT_TRUE(tek.numaraGirildi());
    ASSERT_TRUE(tek.kiz());
    tek.kutuDegistir(KutuAdi, s("Zeynep"));
    tek.setKadin(true);
    std::unique_ptr<BaskiIsi> is = tek.yazdir();
    const QString pdf = dosya(s("tek.pdf"));
    const Sonuc sonuc = is->bas(CiktiHedefi::pdf(pdf));
    ASSERT_TRUE(sonuc) << sonuc.metin.toStdString();
    EXPECT_EQ(is->belgeSayisi(), 1);
    EXPECT_EQ(is->basilanSayfa(), 1);
    ASSERT_EQ(pdfSayfaSayisi(pdf), 1);
    const QString metin = pdfSayfaMetni(pdf, 1);
    EXPECT_TRUE(metin.contains(s("Zeynep KAYA"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(s("Kadın"))) << metin.toStdString();
    EXPECT_FALSE(metin.contains(s("Erkek"))) << metin.toStdString();
}

// With form type 1 bound to code "W", reading still fills the boxes. However, every column of the
// array row is empty and the printed page lacks the name.
TEST_F(TekliBasimTesti, FormTypeOfAnotherProgramPrintsNoStudentData)
{
    formTuruBagla(1, s("W"), yollar.sabit, yollar.ogrenci);
    BaskiOturumu w;
    ASSERT_TRUE(w.ac(veri));
    ASSERT_EQ(w.Form_Turu_Kodu(), s("W"));
    TekliBasim tek(w);
    tek.kutuDegistir(KutuKutukNo, s("101"));
    ASSERT_TRUE(tek.numaraGirildi());
    ASSERT_EQ(tek.kutu(KutuAdi), s("AHMET"));
    const Ogrenci_Veri_Dizisi d = tek.Bilgileri_Diziye_At();
    for (const QString &k : d.satirlar[1].kolon)
        EXPECT_TRUE(k.isEmpty());
    const QString pdf = dosya(s("w.pdf"));
    ASSERT_TRUE(tek.yazdir()->bas(CiktiHedefi::pdf(pdf)));
    EXPECT_FALSE(pdfSayfaMetni(pdf, 1).contains(s("AHMET")));
}

/*
 * Tests the bulk printing screen's two Qt models, which sit over a TopluBasim job. In the trades
 * grid, ticking a trade lists its students. In the students grid, ticks choose what gets printed.
 * The fixture builds a sample school, opens a print session and the job, creates both models, and
 * replays what the window does when a trade is ticked. The tests follow signals, sorting that
 * keeps ticks, highlight and persistent indexes with their rows, the order of the print job, and
 * the student file check. The plain student list model is also checked for text versus numeric
 * sorting.
 */
#include "workflows/bulk_models.h"
#include "workflows/student_list_model.h"

#include "source/bulk_lists.h"
#include "workflow_support.h"

#include <QFile>
#include <QPersistentModelIndex>

using namespace belgebas;
using namespace belgebas::test;

namespace {

// The sample school with four graduates of 05.07.2004 in trade 1234 of system 1.
class TopluModelTesti : public OturumTesti {
protected:
    void SetUp() override
    {
        OturumTesti::SetUp();
        // Graduate 101 comes from the sample school; 105 to 107 are added with the same trade
        // code, trade id 1 and date.
        okul = fixtures::ornekOkul();
        const QDate tarih(2004, 7, 5);
        okul.ogrenciler.push_back(fixtures::mezun(s("105"), s("ZEYNEP"), s("ARSLAN"), s("1234"), 1, tarih));
        // Only 105 gets a certificate number, A-9.
        okul.ogrenciler.back().Ogr_Gittigi_Belge_Sayisi = s("A-9");
        okul.ogrenciler.push_back(fixtures::mezun(s("106"), s("CEM"), s("ÇELİK"), s("1234"), 1, tarih));
        okul.ogrenciler.push_back(fixtures::mezun(s("107"), s("ŞULE"), s("SARI"), s("1234"), 1, tarih));
        okulKur(okul);
        belgeTarihiYaz(s("05.07.2004"));
        ASSERT_TRUE(oturum.ac(veri));
        toplu = std::make_unique<TopluBasim>(oturum);
        // ac must return an empty collection, and the models are built only after it, over the
        // opened job.
        ASSERT_TRUE(toplu->ac().empty());
        // Both models take *toplu by reference; they are declared after it, so they are destroyed
        // before it.
        meslekler = std::make_unique<TopluMeslekModeli>(*toplu);
        ogrenciler = std::make_unique<TopluOgrenciModeli>(*toplu);
    }

    // Returns the row of the trade matching both code and id, or -1 when none matches.
    int meslekSatiri(const QString &kod, long id) const
    {
        for (size_t i = 0; i < toplu->meslekler().size(); ++i)
            if (toplu->meslekler()[i].kod == kod && toplu->meslekler()[i].id == id)
                return static_cast<int>(i);
        return -1;
    }

    QStringList numaralar() const
    {
        QStringList n;
        for (int r = 0; r < ogrenciler->rowCount(); ++r)
            n << ogrenciler->index(r, TopluOgrenciModeli::KolonNumara).data().toString();
        return n;
    }

    // What the window does when a trade's box is pressed.
    void meslekKutusu(const QString &kod, long id)
    {
        int listelenen = -1;
        const auto baglanti
            = QObject::connect(meslekler.get(), &TopluMeslekModeli::kutuyaBasildi, [&](int r) {
                  listelenen = r;
                  toplu->LORAK_Ogrencileri_Goster();
                  ogrenciler->yenile();
              });
        const int satir = meslekSatiri(kod, id);
        ASSERT_GE(satir, 0);
        ASSERT_TRUE(meslekler->setData(meslekler->index(satir, 0), Qt::Checked, Qt::CheckStateRole));
        // The connection is dropped before the lambda's captured locals go out of scope.
        QObject::disconnect(baglanti);
        EXPECT_EQ(listelenen, satir);
    }

    fixtures::OkulFiksturu okul;
    BaskiOturumu oturum;
    std::unique_ptr<TopluBasim> toplu;
    std::unique_ptr<TopluMeslekModeli> meslekler;
    std::unique_ptr<TopluOgrenciModeli> ogrenciler;
};

} // namespace

TEST_F(TopluModelTesti, TradesGridShowsTheTradesWithTicks)
{
    // Three trade rows, two of which share code 1234 with ids 1 and 2.
    ASSERT_EQ(meslekler->rowCount(), 3);
    EXPECT_EQ(meslekler->columnCount(), 4);
    EXPECT_EQ(meslekler->headerData(0, Qt::Horizontal).toString(), s("Seç"));
    EXPECT_EQ(meslekler->headerData(1, Qt::Horizontal).toString(), s("Meslek Kodu"));
    EXPECT_EQ(meslekler->headerData(2, Qt::Horizontal).toString(), s("Meslek"));
    const int r = meslekSatiri(s("1234"), 2);
    EXPECT_EQ(meslekler->index(r, 1).data().toString(), s("1234"));
    EXPECT_EQ(meslekler->index(r, 2).data().toString(), s("KAYNAKÇILIK (MODÜLER)"));
    EXPECT_EQ(meslekler->index(r, 3).data().toString(), s("2"));
    EXPECT_TRUE(meslekler->flags(meslekler->index(r, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(meslekler->flags(meslekler->index(r, 2)) & Qt::ItemIsUserCheckable);
    // A freshly built trades grid starts with every tick cleared.
    EXPECT_EQ(meslekler->index(r, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Only the tick cell takes a tick.
    EXPECT_FALSE(meslekler->setData(meslekler->index(r, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(meslekler->setData(meslekler->index(r, 0), s("x"), Qt::EditRole));

    // kutuSayaci counts presses, so one tick must raise it by one.
    const quint64 once = meslekler->kutuSayaci();
    meslekKutusu(s("1234"), 1);
    EXPECT_EQ(meslekler->kutuSayaci(), once + 1);
    // The trade's four students are listed, with 105 first.
    EXPECT_EQ(numaralar(), QStringList({ s("105"), s("101"), s("106"), s("107") }));
    EXPECT_EQ(meslekler->index(meslekSatiri(s("1234"), 1), 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Under EditRole the tick cell reads as the text "1".
    EXPECT_EQ(meslekler->index(meslekSatiri(s("1234"), 1), 0).data(Qt::EditRole).toString(), s("1"));
}

// A tick box changes its row and tells; nothing else in the grid changes.
TEST_F(TopluModelTesti, StudentTickChangesOneCell)
{
    meslekKutusu(s("1234"), 1);
    int basilan = -1;
    QList<std::pair<QModelIndex, QModelIndex>> degisenler;
    QObject::connect(ogrenciler.get(), &TopluOgrenciModeli::kutuyaBasildi, [&](int r) { basilan = r; });
    QObject::connect(
        ogrenciler.get(), &QAbstractItemModel::dataChanged, [&](const QModelIndex &a, const QModelIndex &b) {
            degisenler.append({ a, b });
        });
    // After the trade tick, model row 2 is student 106.
    ASSERT_TRUE(ogrenciler->setData(ogrenciler->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(basilan, 2);
    // Exactly one dataChanged is emitted, covering only cell (2,0).
    ASSERT_EQ(degisenler.size(), 1);
    EXPECT_EQ(degisenler[0].first, ogrenciler->index(2, 0));
    EXPECT_EQ(degisenler[0].second, ogrenciler->index(2, 0));
    EXPECT_EQ(toplu->isaretliSayisi(), 1);
    // The job row keeps the tick as the text "1".
    EXPECT_EQ(toplu->ogrenciler()[2].sec, s("1"));

    // The double click flips without telling.
    basilan = -1;
    // isaretiCevir toggles row 3 directly, so the count goes 1, 2, 1 without any kutuyaBasildi
    // signal.
    ogrenciler->isaretiCevir(3);
    EXPECT_EQ(basilan, -1);
    EXPECT_EQ(toplu->isaretliSayisi(), 2);
    ogrenciler->isaretiCevir(3);
    EXPECT_EQ(toplu->isaretliSayisi(), 1);
    ogrenciler->isaretiCevir(99); // outside the list: nothing
    EXPECT_EQ(toplu->isaretliSayisi(), 1);
}

// A title click: the rows by that column, then certificate number, first name and trade; ticks,
// persistent indexes and the highlight stay with their rows.
TEST_F(TopluModelTesti, SortingKeepsTicksAndIndexesWithTheirRows)
{
    meslekKutusu(s("1234"), 1);
    ASSERT_EQ(numaralar(), QStringList({ s("105"), s("101"), s("106"), s("107") }));
    ogrenciler->setData(ogrenciler->index(1, 0), Qt::Checked, Qt::CheckStateRole); // 101
    ogrenciler->setData(ogrenciler->index(2, 0), Qt::Checked, Qt::CheckStateRole); // 106
    // Row 3, student 107, is highlighted.
    ogrenciler->vurgula(3); // 107
    // A persistent index on 105's name cell, checked after each sort.
    const QPersistentModelIndex kalici = ogrenciler->index(0, TopluOgrenciModeli::KolonAdi); // 105
    // The highlighted row paints (255,255,200) while the other rows stay white.
    EXPECT_EQ(ogrenciler->index(3, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 200));
    EXPECT_EQ(ogrenciler->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));

    struct Durum {
        int kolon;
        QStringList beklenen;
    } durumlar[] = {
        { TopluOgrenciModeli::KolonAdi, { s("101"), s("106"), s("107"), s("105") } },
        { TopluOgrenciModeli::KolonSoyadi, { s("105"), s("106"), s("107"), s("101") } },
        { TopluOgrenciModeli::KolonSec, { s("105"), s("107"), s("101"), s("106") } },
        { TopluOgrenciModeli::KolonBelgeNo, { s("105"), s("101"), s("106"), s("107") } },
    };
    // Traced: by first name 101 leads and ZEYNEP (105) is last; by surname ARSLAN, ÇELIK, SARI
    // come before 101; by tick, unticked 105 and 107 come before ticked 101 and 106.
    for (const Durum &d : durumlar) {
        ogrenciler->sort(d.kolon);
        EXPECT_EQ(numaralar(), d.beklenen) << d.kolon;
        for (int r = 0; r < ogrenciler->rowCount(); ++r) {
            const QString no = numaralar()[r];
            const bool isaretli = no == u"101" || no == u"106";
            EXPECT_EQ(ogrenciler->index(r, 0).data(Qt::CheckStateRole).toInt(),
                isaretli ? Qt::Checked : Qt::Unchecked)
                << no.toStdString();
            // The highlight index moves with 107's row.
            EXPECT_EQ(r == ogrenciler->vurgulu(), no == u"107") << no.toStdString();
        }
        ASSERT_TRUE(kalici.isValid());
        // The persistent index now sits on 105's new row and keeps its column.
        EXPECT_EQ(ogrenciler->index(kalici.row(), 1).data().toString(), s("105"));
        EXPECT_EQ(kalici.column(), int(TopluOgrenciModeli::KolonAdi));
    }
    // Sorting changed no tick.
    EXPECT_EQ(toplu->isaretliSayisi(), 2);
    // The job follows the grid's order.
    ogrenciler->sort(TopluOgrenciModeli::KolonSoyadi);
    // yazdir builds the job from the ticked rows in the grid's current order.
    auto y = toplu->yazdir();
    ASSERT_TRUE(y);
    ASSERT_TRUE(y.deger->hazirla());
    ASSERT_EQ(y.deger->belgeSayisi(), 2);
    // After the surname sort, 106 precedes 101, and the job's rows 1 and 2 follow that same order.
    EXPECT_EQ(y.deger->dizi().satirlar[1][Kutuk_No], s("106"));
    EXPECT_EQ(y.deger->dizi().satirlar[2][Kutuk_No], s("101"));
}

TEST_F(TopluModelTesti, SortPermutationAndRefill)
{
    meslekKutusu(s("1234"), 1);
    const std::vector<TopluOgrenciSatiri> once = toplu->ogrenciler();
    // The result maps each new position i to the old row now there, so new row i equals old row
    // sira[i].
    const std::vector<int> sira = toplu->ogrencileriSirala(5);
    ASSERT_EQ(sira.size(), once.size());
    for (size_t i = 0; i < sira.size(); ++i)
        EXPECT_EQ(toplu->ogrenciler()[i].numara, once[static_cast<size_t>(sira[i])].numara);
    // Columns 0 and 8 give an empty permutation.
    EXPECT_TRUE(toplu->ogrencileriSirala(0).empty());
    EXPECT_TRUE(toplu->ogrencileriSirala(8).empty());

    // A new list takes the highlight away.
    ogrenciler->vurgula(1);
    // Re-listing and refreshing resets the highlight to -1.
    toplu->LORAK_Ogrencileri_Goster();
    ogrenciler->yenile();
    EXPECT_EQ(ogrenciler->vurgulu(), -1);
    // A highlight past the last row is ignored.
    ogrenciler->vurgula(10);
    EXPECT_EQ(ogrenciler->vurgulu(), -1);
}

// Before printing, the student database is checked again.
TEST_F(TopluModelTesti, StudentFileCheckBeforePrinting)
{
    EXPECT_TRUE(toplu->ogrenciDosyasiKontrol());
    const QString yedek = yollar.ogrenci + s(".yedek");
    ASSERT_TRUE(QFile::copy(yollar.ogrenci, yedek));
    ASSERT_TRUE(QFile::remove(yollar.ogrenci));
    // With the student file removed, the check fails and asks for a warning message box.
    const Sonuc yok = toplu->ogrenciDosyasiKontrol();
    EXPECT_FALSE(yok);
    EXPECT_EQ(yok.gosterim, Gosterim::Mesaj);
    EXPECT_EQ(yok.baslik, s("UYARI!"));
    EXPECT_EQ(yok.simge, Simge::Hata);
    // The text is the missing-file message for the student context, then a CRLF, then the hint
    // about the source file.
    EXPECT_EQ(yok.metin, dosyaEksikMesaji(oturum.ogrenciBaglami(false)) + s("\r\n") + kaynakDosyasiOnerisi());
    EXPECT_TRUE(yok.metin.contains(s("\"Sabit Bilgiler\"")));

    // 8192 bytes of 'x' cannot be read as the student file, so the check fails with the read error
    // text.
    ASSERT_TRUE(dosyaYaz(yollar.ogrenci, QByteArray(8192, 'x')));
    const Sonuc bozuk = toplu->ogrenciDosyasiKontrol();
    EXPECT_FALSE(bozuk);
    EXPECT_TRUE(bozuk.metin.startsWith(s("Öğrenci dosyanız okunamadı.\r\n("))) << bozuk.metin.toStdString();

    ASSERT_TRUE(QFile::remove(yollar.ogrenci));
    ASSERT_TRUE(QFile::copy(yedek, yollar.ogrenci));
    // Once the saved copy is put back, the check passes again.
    EXPECT_TRUE(toplu->ogrenciDosyasiKontrol());
}

TEST(OgrenciListesiModeli, NumbersAsTextOrByValue)
{
    const std::vector<QStringList> satirlar = {
        { s("100"), s("ÇAĞRI"), s("IŞIK"), s("1234"), s("MEZUN"), s("M") },
        { s("5"), s("CEM"), s("SARI"), s("3401"), s("MEZUN"), s("E") },
        { s("20"), s("İPEK"), s("ŞEN"), s("1234"), s("MEZUN"), s("E") },
        { s("7"), s("IŞIK"), s("ÇELİK"), s("3401"), s("MEZUN"), s("M") },
    };
    const auto numaralar = [](const OgrenciListesiModeli &m) {
        QStringList n;
        for (int r = 0; r < m.rowCount(); ++r)
            n << m.hucre(r, 0).trimmed();
        return n;
    };
    // true makes the number column sort as text.
    OgrenciListesiModeli metin(true);
    metin.doldur(satirlar);
    EXPECT_EQ(metin.columnCount(), 6);
    EXPECT_EQ(metin.headerData(5, Qt::Horizontal).toString(), s("M / E"));
    metin.sort(0);
    // As text, "100" < "20" < "5" < "7".
    EXPECT_EQ(numaralar(metin), QStringList({ s("100"), s("20"), s("5"), s("7") }));
    EXPECT_EQ(metin.secilenNumara(3), s("7"));
    metin.sort(1);
    // Names sort in Turkish letter order, CEM before ÇAĞRI and IŞIK before İPEK, giving 5, 100, 7,
    // 20.
    EXPECT_EQ(numaralar(metin), QStringList({ s("5"), s("100"), s("7"), s("20") }));
    // Columns 5 and 6 do not sort.
    metin.sort(4);
    metin.sort(5);
    EXPECT_EQ(numaralar(metin), QStringList({ s("5"), s("100"), s("7"), s("20") }));

    OgrenciListesiModeli sayi(false);
    sayi.doldur(satirlar);
    // A persistent index on student 7's row, row 3, follows it to row 1 once the rows are sorted
    // by value.
    const QPersistentModelIndex yedi = sayi.index(3, 2);
    sayi.sort(0);
    // Sorted by value: 5, 7, 20, 100.
    EXPECT_EQ(numaralar(sayi), QStringList({ s("5"), s("7"), s("20"), s("100") }));
    EXPECT_EQ(yedi.row(), 1);
    EXPECT_EQ(sayi.index(0, 0).data().toString(), s("5"));
    EXPECT_EQ(sayi.secilenNumara(1), s("7"));
    sayi.doldur({ { s("0042"), s("A"), s("B"), s("1"), s("MEZUN"), s("E") },
        { s("abc"), s("A"), s("B"), s("1"), s("MEZUN"), s("E") } });
    // secilenNumara gives the number's value: "0042" becomes 42, "abc" becomes 0, and a row past
    // the end gives empty text.
    EXPECT_EQ(sayi.secilenNumara(0), s("42"));
    EXPECT_EQ(sayi.secilenNumara(1), s("0"));
    EXPECT_EQ(sayi.secilenNumara(5), QString());
    sayi.bosalt();
    // bosalt removes every row.
    EXPECT_EQ(sayi.rowCount(), 0);
}

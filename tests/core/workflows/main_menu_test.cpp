/*
 * Tests the main menu's state: which entry is current, whether the key picture shows, and which
 * entry's window a click, double click or key opens. Each scenario is a list of steps replayed on
 * a fresh AnaMenu through uygula. After each step the returned entry, the current entry and the
 * key picture are compared with the step's expectations. The scenarios become named parameterised
 * tests, and two plain tests check entry titles and the window title with its version.
 */
#include "workflows/main_menu.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

using namespace belgebas;

namespace {

enum class Olay { Tikla, CiftTikla, Enter, Yukari, Asagi, Diger };

// One step of a scenario together with the state expected right after it.
struct Adim {
    Olay olay;
    int giris; // the entry clicked, or the focus box the key arrives on
    int acilan; // the entry whose window opens, -1 none
    int gecerli; // the current entry afterwards
    bool anahtar; // the key picture afterwards
};

// Returns the entry whose window opens, or -1. A plain click never opens a window, so it always
// gives -1.
int uygula(AnaMenu &m, const Adim &a)
{
    switch (a.olay) {
    case Olay::Tikla:
        m.tikla(a.giris);
        return -1;
    case Olay::CiftTikla:
        m.tikla(a.giris); // the click runs first
        return m.ciftTikla(a.giris);
    case Olay::Enter:
        return m.tus(a.giris, AnaMenu::Tus::Enter);
    case Olay::Yukari:
        return m.tus(a.giris, AnaMenu::Tus::Yukari);
    case Olay::Asagi:
        return m.tus(a.giris, AnaMenu::Tus::Asagi);
    case Olay::Diger:
        return m.tus(a.giris, AnaMenu::Tus::Diger);
    }
    // Reached only for a value outside the enum; -2 differs from every expected acilan, so such a
    // step fails.
    return -2;
}

struct Senaryo {
    const char *ad;
    std::vector<Adim> adimlar;
};

const std::vector<Senaryo> &senaryolar()
{
    // Five entries that wrap: Asagi on 4 goes to 0, and Yukari on 0 goes to 4. An Enter while the
    // key shows only hides it and opens nothing; the next Enter opens again. A Diger key arriving
    // on box 2 leaves the current entry at 0. Entries 5, 7 and -1 are ignored.
    static const std::vector<Senaryo> s = {
        { "asagi_bir_sonraki", { { Olay::Asagi, 0, -1, 1, false }, { Olay::Asagi, 1, -1, 2, false } } },
        { "asagi_sondan_basa", { { Olay::Tikla, 4, -1, 4, false }, { Olay::Asagi, 4, -1, 0, false } } },
        { "yukari_bastan_sona", { { Olay::Yukari, 0, -1, 4, false }, { Olay::Yukari, 4, -1, 3, false } } },
        { "tam_tur_asagi",
            { { Olay::Asagi, 0, -1, 1, false }, { Olay::Asagi, 1, -1, 2, false },
                { Olay::Asagi, 2, -1, 3, false }, { Olay::Asagi, 3, -1, 4, false },
                { Olay::Asagi, 4, -1, 0, false } } },
        { "enter_acar_anahtar_kalir", { { Olay::Tikla, 2, -1, 2, false }, { Olay::Enter, 2, 2, 2, true } } },
        { "donuste_ilk_enter_yalniz_gizler",
            { { Olay::Enter, 0, 0, 0, true }, { Olay::Enter, 0, -1, 0, false },
                { Olay::Enter, 0, 0, 0, true } } },
        { "anahtar_varken_oklar_yok_sayilir",
            { { Olay::Tikla, 3, -1, 3, false }, { Olay::Enter, 3, 3, 3, true },
                { Olay::Asagi, 3, -1, 3, true }, { Olay::Yukari, 3, -1, 3, true },
                { Olay::Diger, 3, -1, 3, true } } },
        { "tiklama_anahtari_gizler",
            { { Olay::Enter, 0, 0, 0, true }, { Olay::Tikla, 1, -1, 1, false },
                { Olay::Asagi, 1, -1, 2, false } } },
        { "ayni_girise_tiklama_da_gizler",
            { { Olay::Enter, 0, 0, 0, true }, { Olay::Tikla, 0, -1, 0, false } } },
        { "cift_tiklama_acar", { { Olay::CiftTikla, 3, 3, 3, true }, { Olay::CiftTikla, 1, 1, 1, true } } },
        { "cift_tiklamadan_sonra_enter_gizler",
            { { Olay::CiftTikla, 4, 4, 4, true }, { Olay::Enter, 4, -1, 4, false },
                { Olay::Enter, 4, 4, 4, true } } },
        { "diger_tus_bir_sey_yapmaz", { { Olay::Diger, 2, -1, 0, false } } },
        { "disaridaki_giris_yok_sayilir",
            { { Olay::Tikla, 5, -1, 0, false }, { Olay::Enter, -1, -1, 0, false },
                { Olay::CiftTikla, 7, -1, 0, false }, { Olay::Asagi, 5, -1, 0, false } } },
    };
    return s;
}

// The parameter is an index into senaryolar().
class AnaMenuTablosu : public ::testing::TestWithParam<size_t> { };

TEST_P(AnaMenuTablosu, AdimAdim)
{
    const Senaryo &s = senaryolar()[GetParam()];
    AnaMenu m;
    // Every scenario's first step assumes this start: entry 0 current and the key hidden.
    ASSERT_EQ(m.gecerli(), 0);
    ASSERT_FALSE(m.anahtarGorunur());
    for (size_t i = 0; i < s.adimlar.size(); ++i) {
        const Adim &a = s.adimlar[i];
        // Failures name the scenario and the step index.
        SCOPED_TRACE(testing::Message() << s.ad << ", adım " << i);
        EXPECT_EQ(uygula(m, a), a.acilan);
        EXPECT_EQ(m.gecerli(), a.gecerli);
        EXPECT_EQ(m.anahtarGorunur(), a.anahtar);
    }
}

// Range excludes its end, so each scenario runs once. The test name is the scenario name, which
// gtest requires to use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Senaryolar, AnaMenuTablosu, ::testing::Range<size_t>(0, senaryolar().size()),
    [](const ::testing::TestParamInfo<size_t> &info) { return std::string(senaryolar()[info.param].ad); });

TEST(AnaMenu, GirisBasliklari)
{
    const QStringList beklenen = { QStringLiteral("Program Kullanımı"), QStringLiteral("Sabit Bilgiler"),
        QStringLiteral("Belge Parametreleri"), QStringLiteral("Belge Basımı"),
        QStringLiteral("Toplu Belge Basımı") };
    // Indices 5 and -1 fall outside the five entries and must give empty titles.
    for (int i = 0; i < AnaMenu::kGirisSayisi; ++i)
        EXPECT_EQ(girisBasligi(i), beklenen[i]);
    EXPECT_TRUE(girisBasligi(5).isEmpty());
    EXPECT_TRUE(girisBasligi(-1).isEmpty());
    EXPECT_EQ(girisIpucu(), QStringLiteral("Programa girmek için Çift Tıklayınız."));
}

TEST(AnaMenu, BaslikSurumuTasir)
{
    // Three dot-separated numbers, for example 1.4.0.
    const QRegularExpression surum(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
    EXPECT_TRUE(surum.match(programSurumu()).hasMatch()) << programSurumu().toStdString();
    // A fixed prefix ending in three spaces and "ver. : ", then the version.
    EXPECT_EQ(anaFormBasligi(), QStringLiteral("LORAK BELGE BASIMI   ver. : ") + programSurumu());
}

} // namespace

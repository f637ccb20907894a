// Companion database reading: opening a student database and answering look-ups.
// Fixtures: a student database with N students (every one a graduate of one certificate
// date, so the list query returns all N), 3 training systems x (40 main trades + 200
// branches) in Parametrik_giris. Written once per N into a temporary folder.

#include "fixtures/jet4_writer.h"
#include "source/companion_db.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

using namespace belgebas;
using namespace belgebas::fixtures;

namespace {

// Decodes a UTF-8 literal, so the Turkish letters in fixture values and query text reach QString
// intact.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Every fixture student carries this certificate date, and BM_MezunListesi queries with it.
const QDate kBelgeTarihi(2024, 6, 28);

// Builds the in-memory database of three tables: SabitBilgiler with one constant row,
// OgrenciBilgisi with one row per student, and Parametrik_giris with 3 x (40 + 200) = 720 code
// rows.
JetDatabase ogrenciVeritabani(int students)
{
    const QStringList adlar = { s("AHMET"), s("AYŞE"), s("ÇAĞRI"), s("İSMAİL"), s("IŞIL"), s("GÜLŞEN"),
        s("ÖZGÜR"), s("ŞÜKRÜ"), s("MEHMET"), s("ZEYNEP"), s("ÜMİT"), s("ERDOĞAN") };
    const QStringList soyadlar = { s("YILMAZ"), s("KAYA"), s("DEMİR"), s("ŞAHİN"), s("ÇELİK"), s("YILDIZ"),
        s("ÖZTÜRK"), s("AYDIN"), s("ARSLAN"), s("DOĞAN"), s("KILIÇ"), s("ÇETİN") };
    JetTable ogrenci;
    ogrenci.name = s("OgrenciBilgisi");
    for (const char *name : { "Ogr_Numarasi", "Ogr_Kayit_No", "Ogr_Adi", "Ogr_Soyadi", "Ogr_Mernis",
             "Ogr_Nufus_Baba_Adi", "Ogr_Nufus_Ana_Adi", "Ogr_Nufus_Dogum_Yeri", "Ogr_Nufus_Dogum_Tarihi",
             "Ogr_Nufus_Cinsiyeti", "Ogr_MeslekKod", "ogr_kayit_durumu", "Ogr_Gittigi_Belge_Sayisi",
             "Ogr_Kanun_Maddesi", "ogr_calistigi_isyerinin_adi", "Ogr_seviye" })
        ogrenci.columns.push_back({ s(name), JetType::Text, 50 });
    ogrenci.columns.push_back({ s("DersID"), JetType::Long, 0 });
    ogrenci.columns.push_back({ s("Ogr_Gittigi_Belge_Tarihi"), JetType::DateTime, 0 });
    for (int i = 0; i < students; ++i) {
        // Values follow column order: the 16 text columns, then DersID 1..3 and the date. The
        // student number is 100000 + (i * 7919) % 900000, so it stays within 100000..999999; i = 1
        // gives "107919", the number the look-up benchmarks search for. MeslekKod is 1200..1399,
        // and every level is "MEZUN".
        ogrenci.rows.push_back({ QString::number(100000 + (i * 7919) % 900000), QString::number(i),
            adlar[i % adlar.size()], soyadlar[(i / 7) % soyadlar.size()],
            QStringLiteral("%1").arg(10000000000LL + i * 37LL), adlar[(i + 3) % adlar.size()],
            adlar[(i + 5) % adlar.size()], s("KIRŞEHİR"), s("01021990"), QString::number(1 + i % 2),
            QString::number(1200 + i % 200), s("KALFA"), QStringLiteral("2024/%1").arg(i),
            s("3308 S.K. 27. MADDE"), s("USTA KAYNAKÇILIK LTD. ŞTİ."), s("MEZUN"), 1 + i % 3, kBelgeTarihi });
    }
    JetTable parametre { s("Parametrik_giris"),
        { { s("ID"), JetType::Long, 0 }, { s("Ta_Tanim_Grup"), JetType::Text, 30 },
            { s("Ta_Tanim_Kod"), JetType::Text, 20 }, { s("Ta_tanim_aciklama"), JetType::Text, 100 },
            { s("Ta_Tanim_tescil_no"), JetType::Text, 30 }, { s("Ta_tanim_aciklama1"), JetType::Text, 100 } },
        {} };
    // Under each ID 1..3, main-trade codes 12..51 and branch codes 1200..1399. A student's
    // MeslekKod therefore always has a branch row, and its first two digits, "12" or "13", always
    // have a main-trade row.
    for (int id = 1; id <= 3; ++id) {
        for (int k = 0; k < 40; ++k)
            parametre.rows.push_back({ id, s("AnaMeslek"), QString::number(12 + k),
                QStringLiteral("ANA MESLEK %1 ĞÜŞİÖÇ").arg(k), QVariant(), QVariant() });
        for (int k = 0; k < 200; ++k)
            parametre.rows.push_back({ id, s("Bölüm"), QString::number(1200 + k),
                QStringLiteral("DAL %1 ĞÜŞİÖÇ").arg(k), QVariant(), QVariant() });
    }
    JetTable sabit { s("SabitBilgiler"),
        { { s("SB_OKUL_ADI"), JetType::Text, 100 }, { s("SB_MUDUR_ADI"), JetType::Text, 50 },
            { s("SB_il_adi"), JetType::Text, 30 }, { s("SB_ilce_adi"), JetType::Text, 30 } },
        { { s("ÇIRAKLIK EĞİTİM MERKEZİ"), s("ÜMİT ŞAHİN"), s("İZMİR"), s("KARŞIYAKA") } } };
    JetDatabase db;
    db.tables = { sabit, ogrenci, parametre };
    db.password = s("QWPLZKRHTVBNCX");
    return db;
}

// A single folder for the whole process, made on first use. It is a function-local static, so it
// outlives every fixture written into it.
QTemporaryDir &klasor()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes the database for a student count only once and returns the remembered path afterwards, so
// the write cost stays out of the timed loops. A write failure ends the process.
QString fixture(int students)
{
    static std::map<int, QString> paths;
    auto it = paths.find(students);
    if (it != paths.end())
        return it->second;
    const QString path = klasor().filePath(QStringLiteral("ogrenci_%1.mdb").arg(students));
    QString error;
    if (!writeJet4(path, ogrenciVeritabani(students), &error))
        qFatal("fixture: %s", qPrintable(error));
    return paths.emplace(students, path).first->second;
}

// Comparing trim(Ogr_Numarasi) finds the number even if the stored text has surrounding spaces.
const QString kOgrenciSorgusu = s("SELECT * FROM OgrenciBilgisi WHERE trim(Ogr_Numarasi) = ?");

// Opening (reader program, or in process) and the first student look-up, cache emptied.
void BM_AcVeIlkOgrenci(benchmark::State &state)
{
    const QString path = fixture(int(state.range(0)));
    KaynakAcmaAyari ayar;
    // A second argument of 1 opens the file through the reader program (ayriSurec); 0 reads it in
    // process.
    ayar.ayriSurec = state.range(1) != 0;
    for (auto _ : state) {
        // Emptying the cache inside the loop makes every iteration pay for a full open rather than
        // reuse the last snapshot.
        kaynakOnbelleginiBosalt();
        QString error;
        const KaynakDbPtr db = Kaynak_Db_Ac(path, ayar, &error);
        // The first failed open marks the benchmark as failed and leaves the loop.
        if (!db) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QString adi;
        // The callback keeps the first matching row's name; passing it to DoNotOptimize keeps the
        // look-up from being dropped.
        db->ilkSatir(
            kOgrenciSorgusu, { s("107919") }, [&](const KaynakSatir &row) { adi = row.metin("Ogr_Adi"); });
        benchmark::DoNotOptimize(adi);
    }
    state.SetLabel(ayar.ayriSurec ? "reader program" : "in process");
}
// Four cases, 2000 and 20000 students, each opened in a reader program and in process. Wall time
// is measured, since a reader program's work is not this process's CPU time.
BENCHMARK(BM_AcVeIlkOgrenci)
    ->ArgsProduct({ { 2000, 20000 }, { 1, 0 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A look-up through Kaynak_Db_Ac on an unchanged file: the cached snapshot.
void BM_OnbellektenOgrenci(benchmark::State &state)
{
    const QString path = fixture(int(state.range(0)));
    // Emptied once before the loop, so only the first iteration starts from an empty cache.
    kaynakOnbelleginiBosalt();
    for (auto _ : state) {
        const KaynakDbPtr db = Kaynak_Db_Ac(path);
        QString adi;
        db->ilkSatir(
            kOgrenciSorgusu, { s("107919") }, [&](const KaynakSatir &row) { adi = row.metin("Ogr_Adi"); });
        benchmark::DoNotOptimize(adi);
    }
}
BENCHMARK(BM_OnbellektenOgrenci)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The picker's list: every graduate of the date, ordered by number, six columns each.
void BM_MezunListesi(benchmark::State &state)
{
    const int students = int(state.range(0));
    // Opened once outside the loop, so only the query and the walk over its rows are timed.
    const KaynakDbPtr db = Kaynak_Db_Ac(fixture(students));
    const QString sql = s("SELECT * FROM OgrenciBilgisi WHERE Ogr_seviye = ? AND Ogr_Gittigi_Belge_Tarihi = ?"
                          " ORDER BY Ogr_Numarasi");
    for (auto _ : state) {
        int rows = 0;
        QStringList cells;
        // The bound values fill the ? marks in order: the level text, then the date.
        db->sorgu(sql, { s("MEZUN"), kBelgeTarihi }, [&](const KaynakSatir &row) {
            ++rows;
            // Building six cells for every row is the measured work; only the last row's cells are
            // kept. DersID 2 gives "M" and any other value "E".
            cells = { row.metin("Ogr_Numarasi"), row.metin("Ogr_Adi"), row.metin("Ogr_Soyadi"),
                row.metin("Ogr_Meslekkod"), row.metin("Ogr_seviye"),
                row.deger("DersID").toInt() == 2 ? s("M") : s("E") };
        });
        // Every fixture student is MEZUN with kBelgeTarihi, so any count other than N marks the
        // run as failed.
        if (rows != students)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_MezunListesi)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// 2,000 students' main trade and branch (AnaMeslekBilgisi and BolumBilgisi), snapshot open.
void BM_ParametrikCiftleri(benchmark::State &state)
{
    // The 2000-student fixture serves only as an open snapshot; the look-ups below read
    // Parametrik_giris alone.
    const KaynakDbPtr db = Kaynak_Db_Ac(fixture(2000));
    const QString sql = s("SELECT Ta_tanim_aciklama FROM Parametrik_giris"
                          " WHERE ID = ? AND Ta_Tanim_Grup = ? AND trim(Ta_Tanim_Kod) = ?");
    const QString anaMeslek = s("AnaMeslek");
    const QString bolum = s("Bölüm");
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 2000; ++i) {
            // These recreate the fixture's ID and MeslekKod for student i; i = 205 gives ID 2,
            // code "1205" and the main-trade key "12".
            const int id = 1 + i % 3;
            const QString code = QString::number(1200 + i % 200);
            bool hit = false;
            // No row callback is given; only the hit flag is read. Both keys exist under every ID,
            // so each of the 2000 rounds adds 2 and the total must be 4000.
            db->ilkSatir(sql, { id, anaMeslek, code.left(2) }, {}, &hit);
            found += hit;
            db->ilkSatir(sql, { id, bolum, code }, {}, &hit);
            found += hit;
        }
        if (found != 4000)
            state.SkipWithError("look-ups missed");
    }
}
BENCHMARK(BM_ParametrikCiftleri)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The Qt application object lives around every benchmark; benchmark::Initialize then takes its
    // own flags from the arguments.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

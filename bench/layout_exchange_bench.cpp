// The layout exchange file PARA1: writing it from the editor's table and reading it back.
// The table is the default layout with a Turkish constant in every row and an A4 page; the
// file goes to a temporary folder on the local disk (447 lines).

#include "bench_support.h"
#include "workflows/layout_exchange.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace belgebas;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

void doldur(LayoutTable &t)
{
    t.Parametre_Yukle();
    for (int r = 1; r <= kLayoutRows; ++r) {
        t.setCell(r, KolVarYok, s("1"));
        t.setCell(r, KolSabitDeger, s("Sabit bilgi %1: ĞÜŞİÖÇ ğüşıöç").arg(r));
        t.setRenk(r, r * 65793);
    }
}

// Whole write: bytes, temporary file, rename over the previous file.
void BM_DegisimDosyasiYaz(benchmark::State &state)
{
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(degisimDosyaAdi());
    LayoutTable t;
    doldur(t);
    const SayfaAyarlari sayfa = bench::varsayilanSayfa();
    int adim = 0;
    for (auto _ : state) {
        const DegisimSonucu sonuc = degisimDosyasiYaz(
            yol, s("Kalfalık Belgesi"), sayfa, t, [&](int yapilan, int) { adim = yapilan; });
        if (!sonuc)
            state.SkipWithError(sonuc.neden.toStdString().c_str());
        benchmark::DoNotOptimize(adim);
    }
}
BENCHMARK(BM_DegisimDosyasiYaz)->Unit(benchmark::kMillisecond);

// Whole read: the file into a table of the editor, with the page settings and label.
void BM_DegisimDosyasiOku(benchmark::State &state)
{
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(degisimDosyaAdi());
    LayoutTable kaynak;
    doldur(kaynak);
    if (!degisimDosyasiYaz(yol, s("Kalfalık Belgesi"), bench::varsayilanSayfa(), kaynak)) {
        state.SkipWithError("yazılamadı");
        return;
    }
    LayoutTable t;
    for (auto _ : state) {
        QString etiket;
        SayfaAyarlari sayfa;
        const DegisimSonucu sonuc = degisimDosyasiOku(yol, etiket, sayfa, t);
        if (!sonuc || sonuc.satirSayisi != kDegisimSatiriL)
            state.SkipWithError("okunamadı");
        benchmark::DoNotOptimize(etiket);
    }
}
BENCHMARK(BM_DegisimDosyasiOku)->Unit(benchmark::kMillisecond);

// The format alone, without the disk.
void BM_DegisimBaytlari(benchmark::State &state)
{
    LayoutTable t;
    doldur(t);
    const SayfaAyarlari sayfa = bench::varsayilanSayfa();
    qsizetype bayt = 0;
    for (auto _ : state) {
        const QByteArray b = degisimBaytlari(s("Kalfalık Belgesi"), sayfa, t);
        bayt = b.size();
        benchmark::DoNotOptimize(b.constData());
    }
    state.counters["bayt"] = double(bayt);
}
BENCHMARK(BM_DegisimBaytlari)->Unit(benchmark::kMicrosecond);

void BM_DegisimBaytlariniUygula(benchmark::State &state)
{
    LayoutTable kaynak;
    doldur(kaynak);
    const QByteArray b = degisimBaytlari(s("Kalfalık Belgesi"), bench::varsayilanSayfa(), kaynak);
    LayoutTable t(Numaralama::DW);
    for (auto _ : state) {
        QString etiket;
        SayfaAyarlari sayfa;
        benchmark::DoNotOptimize(degisimBaytlariniUygula(b, etiket, sayfa, t));
    }
}
BENCHMARK(BM_DegisimBaytlariniUygula)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The RTF reader on the shipped help and on hostile documents of growing size: its work must
// grow linearly with the input whatever the input holds (bytes per second flat across sizes).

#include "help/rtf_reader.h"
#include "help/usage_help.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <random>

using namespace belgebas;

namespace {

// The shipped help as bytes, or an empty array when the file cannot be opened; main exits with 1
// in that case before any benchmark runs.
QByteArray yardim()
{
    QFile f(gonderilenYardimDosyasi(QCoreApplication::applicationDirPath()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Appends whole copies of the fragment after the header until the size is reached, so the body may
// exceed boyut by up to one fragment; the reserve covers that overshoot and the closing brace.
QByteArray doldur(const QByteArray &parca, qsizetype boyut)
{
    QByteArray b = "{\\rtf1 ";
    b.reserve(boyut + parca.size() + 8);
    while (b.size() < boyut)
        b += parca;
    return b + '}';
}

enum Tur { YardimKopyalari, Parantez, HerHarfBicimli, Paragraflar, Unicode, Hucreler, Rastgele };

QByteArray girdi(Tur tur, qsizetype boyut)
{
    switch (tur) {
    case YardimKopyalari: {
        const QByteArray y = yardim();
        // Drops the help's outer braces, from the second byte up to the last '}', so the copies
        // nest inside one document instead of ending it.
        const QByteArray ic = y.mid(1, y.lastIndexOf('}') - 1);
        return doldur(ic, boyut);
    }
    case Parantez:
        // Maximum nesting: 64 KiB gives 32768 opening braces, one 'x', then 32768 closing ones.
        return "{\\rtf1 " + QByteArray(boyut / 2, '{') + 'x' + QByteArray(boyut / 2, '}') + '}';
    case HerHarfBicimli:
        return doldur("\\b a\\b0 b\\i c\\i0\\fs30 d\\fs20\\cf1 e\\cf0 ", boyut);
    case Paragraflar:
        return doldur("\\par ", boyut);
    case Unicode:
        return doldur("\\u305?\\'fd", boyut);
    case Hucreler:
        return doldur("\\cell x\\row ", boyut);
    case Rastgele: {
        // A fixed seed gives the same bytes on every run.
        std::mt19937 r(7);
        QByteArray b = "{\\rtf1 ";
        // No '}' that would close the document's own group and end it early.
        int derinlik = 1;
        bool kacis = false;
        while (b.size() < boyut) {
            char c = char(r() & 0xFF);
            // The byte after a backslash is taken as escaped and does not change the depth, so
            // "\}" is never replaced.
            if (kacis) {
                kacis = false;
            } else {
                if (c == '}' && derinlik <= 1)
                    c = 'x';
                derinlik += c == '{' ? 1 : c == '}' ? -1 : 0;
                kacis = c == '\\';
            }
            b += c;
        }
        return b;
    }
    }
    return {};
}

void BM_Oku(benchmark::State &state)
{
    // range(0) selects the input kind and range(1) its size in bytes.
    const QByteArray rtf = girdi(static_cast<Tur>(state.range(0)), state.range(1));
    qsizetype karakter = 0;
    for (auto _ : state) {
        // A fresh document in each iteration, so content from earlier iterations does not pile up.
        QTextDocument belge;
        rtfOku(rtf, &belge);
        karakter = belge.characterCount();
        benchmark::DoNotOptimize(karakter);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    // The character count of the last iteration shows that the reader actually produced text.
    state.counters["karakter"] = double(karakter);
}

void boyutlar(benchmark::internal::Benchmark *b)
{
    for (int tur = YardimKopyalari; tur <= Rastgele; ++tur) {
        // Three sizes (64 KiB, 512 KiB, 4 MiB) for each of the seven kinds give 21 runs.
        for (const long boyut : { 64L << 10, 512L << 10, 4L << 20 })
            b->Args({ tur, boyut });
    }
}

} // namespace

BENCHMARK(BM_Oku)->Apply(boyutlar)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (yardim().isEmpty())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

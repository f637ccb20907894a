/*
 * Builds N rows of made-up Turkish certificate data with fixed centre details, the default
 * layout's A4 page settings, and this process's CPU time and peak resident memory read through
 * getrusage, for the whole-run benchmarks to share. Each helper is inline and keeps no state, so
 * every call returns a fresh value, and the same n always gives the same rows.
 */
#pragma once

// What the whole-run benchmarks share: demo-like Turkish certificate rows, the default layout's
// page settings, and the process's own time and memory.

#include "common/certificate_record.h"
#include "store/layout_table.h"

#include <QStringList>

#include <sys/resource.h>

namespace belgebas::bench {

// The loop writes satirlar[1] through satirlar[n], so it relies on boyutla(n) making index n
// valid. Each field is picked from the fixed lists by plain arithmetic on i.
inline Ogrenci_Veri_Dizisi demoVerisi(int n)
{
    const QStringList adlar = { QStringLiteral("Ahmet"), QStringLiteral("Ayşe"), QStringLiteral("Çağrı"),
        QStringLiteral("Gülşen"), QStringLiteral("İsmail"), QStringLiteral("Ömer"), QStringLiteral("Şükrü"),
        QStringLiteral("Ümit"), QStringLiteral("Hülya"), QStringLiteral("Doğan"), QStringLiteral("Ilgın"),
        QStringLiteral("Özge") };
    const QStringList soyadlar = { QStringLiteral("YILMAZ"), QStringLiteral("ÖZTÜRK"),
        QStringLiteral("ÇELİK"), QStringLiteral("ŞAHİN"), QStringLiteral("AYDIN"), QStringLiteral("KILIÇ"),
        QStringLiteral("DOĞAN"), QStringLiteral("GÜNEŞ"), QStringLiteral("ERDOĞAN") };
    const QStringList meslekler = { QStringLiteral("Elektrik Tesisatçılığı"), QStringLiteral("Kuaförlük"),
        QStringLiteral("Motorlu Araçlar Teknolojisi"), QStringLiteral("Mobilya ve İç Mekân") };
    Ogrenci_Veri_Dizisi d;
    d.boyutla(n);
    for (int i = 1; i <= n; ++i) {
        Ogrenci_Verisi &r = d.satirlar[static_cast<size_t>(i)];
        r[Adi] = adlar[i % adlar.size()];
        // The name cycles every 12 rows and the surname moves on every 7 rows; for example, i = 14
        // gives adlar[2] "Çağrı" and soyadlar[2] "ÇELİK".
        r[Soyadi] = soyadlar[(i / 7) % soyadlar.size()];
        r[Belge_No] = QStringLiteral("2024/%1").arg(i);
        r[Belge_Tarihi] = QStringLiteral("15.06.2024");
        // The parents' names are the student's name list shifted by 3 and by 5, so within a row
        // the three names are always different entries.
        r[Baba_Adi] = adlar[(i + 3) % adlar.size()];
        r[Ana_Adi] = adlar[(i + 5) % adlar.size()];
        r[Dogum_Yeri] = i % 2 ? QStringLiteral("İzmir") : QStringLiteral("Eskişehir");
        // Day 1..28, month 1..12 and year 1980..2004, with day and month zero-padded; i = 30 gives
        // "03.07.1985".
        r[Dogum_Tarihi] = QStringLiteral("%1.%2.%3")
                              .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                              .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                              .arg(1980 + i % 25);
        // "E" unless i is a multiple of 3, so every third row is "K".
        r[Cinsiyet] = i % 3 ? QStringLiteral("E") : QStringLiteral("K");
        r[Verilis_Tarihi] = QStringLiteral("07.06.2024");
        r[Merkez_Adi] = QStringLiteral("Karşıyaka Mesleki Eğitim Merkezi");
        r[Il_Adi] = QStringLiteral("İZMİR");
        r[Ilce_Adi] = QStringLiteral("KARŞIYAKA");
        r[Kutuk_No] = QString::number(1000 + i);
        r[Kayit_No] = QString::number(5000 + i);
        // The long long literals keep 7919 * i in 64 bits, and the value differs for every row.
        r[TC_Kimlik_No] = QString::number(10000000000LL + 7919LL * i);
        r[Ana_Meslek_Dali] = QStringLiteral("Elektrik-Elektronik Teknolojisi");
        r[Sanati] = meslekler[i % meslekler.size()];
        r[Kanun_Maddesi] = QStringLiteral("3308/27");
        r[Merkez_Muduru] = QStringLiteral("Hüseyin ÖZTÜRK");
        r[Oda_Baskani] = QStringLiteral("Oğuz ÇELİK");
        r[Oda_Baskan_Unvani] = QStringLiteral("Esnaf Odası Başkanı");
        r[Milli_Egitim_Muduru] = QStringLiteral("Ümit GÜNEŞ");
        r[Belge_Unvani] = i % 2 ? QStringLiteral("KALFALIK BELGESİ") : QStringLiteral("USTALIK BELGESİ");
    }
    // The count is set only after every row is filled.
    d.Ogrenci_Sayisi = n;
    return d;
}

// User plus system CPU seconds this process has used so far; take two readings and subtract them
// to time a span. Seconds and microseconds are added separately, so 1 s 600000 µs of user time
// plus 0 s 500000 µs of system time gives 1 + 1.1 = 2.1.
inline double islemciSn()
{
    rusage kullanim {};
    getrusage(RUSAGE_SELF, &kullanim);
    return kullanim.ru_utime.tv_sec + kullanim.ru_stime.tv_sec
        + (kullanim.ru_utime.tv_usec + kullanim.ru_stime.tv_usec) / 1e6;
}

// The process's highest resident size since it started, not its current size. It only grows, so a
// run needs its own process for its peak to be its own.
inline long tepeBellekKb()
{
    rusage kullanim {};
    getrusage(RUSAGE_SELF, &kullanim);
    return kullanim.ru_maxrss; // kilobytes on Linux
}

// A4, "Dikey" (printed landscape), the new database's feeds.
inline SayfaAyarlari varsayilanSayfa()
{
    SayfaAyarlari ayar;
    ayar.sayfaBoyu = 9;
    ayar.yukseklik = QStringLiteral("297");
    ayar.genislik = QStringLiteral("210");
    ayar.dikey = true;
    ayar.ust = -9;
    ayar.sol = 0;
    return ayar;
}

} // namespace belgebas::bench

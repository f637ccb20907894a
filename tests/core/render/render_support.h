/*
 * Builds test inputs and reads back rendered output. Inputs are the default layout table, page
 * settings as a window holds them, and records filled with Turkish text. Toplayici installs itself
 * as the reporter for its lifetime so a test can inspect the warnings and error reports raised
 * meanwhile. calistir runs an external tool and captures its standard output; kelimeler and
 * pdfBilgisi parse pdftotext and pdfinfo output into word boxes, page counts and page sizes.
 * ptToMm and klasorIcerigi let tests compare positions in millimetres and check for leftover
 * files.
 */
#pragma once

// Shared by the rendering tests: layouts, records, a warning collector and the poppler tools.

#include "common/certificate_record.h"
#include "common/error_report.h"
#include "store/layout_table.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace belgebas::rendertest {

// The default layout with the table's slot numbers.
inline std::unique_ptr<LayoutTable> varsayilanTablo()
{
    auto tablo = std::make_unique<LayoutTable>(Numaralama::L);
    tablo->Parametre_Yukle();
    return tablo;
}

// Page settings as a printing window holds them.
inline SayfaAyarlari ayarlar(
    int sayfaBoyu = 9, int yukseklik = 297, int genislik = 210, bool dikey = true, int sol = 0, int ust = 0)
{
    // SayfaAyarlari keeps height and width as text, so the numbers are converted.
    SayfaAyarlari a;
    a.sayfaBoyu = sayfaBoyu;
    a.yukseklik = QString::number(yukseklik);
    a.genislik = QString::number(genislik);
    a.dikey = dikey;
    a.sol = sol;
    a.ust = ust;
    return a;
}

// A row as bulk printing fills it, with Turkish letters throughout.
inline Ogrenci_Verisi ornekKayit(int i = 1)
{
    Ogrenci_Verisi r;
    const QString no = QString::number(i);
    // Every record gets the same first name; the surname, certificate number and the numeric
    // fields carry i, so ÖZGÜRİŞ1, ÖZGÜRİŞ2 and so on tell records apart.
    r[Adi] = QStringLiteral("Şükrü Çağlar");
    r[Soyadi] = QStringLiteral("ÖZGÜRİŞ") + no;
    r[Belge_No] = QStringLiteral("2004/") + no;
    r[Belge_Tarihi] = QStringLiteral("15.06.2004");
    r[Baba_Adi] = QStringLiteral("İsmail");
    r[Ana_Adi] = QStringLiteral("Gülşen");
    r[Dogum_Yeri] = QStringLiteral("İzmir");
    r[Dogum_Tarihi] = QStringLiteral("05.03.1985");
    // Odd i gives "E", even i gives "K".
    r[Cinsiyet] = i % 2 ? QStringLiteral("E") : QStringLiteral("K");
    r[Verilis_Tarihi] = QStringLiteral("07.06.2004");
    r[Merkez_Adi] = QStringLiteral("Karşıyaka Mesleki Eğitim Merkezi");
    r[Il_Adi] = QStringLiteral("İZMİR");
    r[Ilce_Adi] = QStringLiteral("KARŞIYAKA");
    r[Kutuk_No] = QString::number(1000 + i);
    r[Kayit_No] = QString::number(2000 + i);
    // The LL suffix is needed because 10000000000 exceeds a 32-bit int; the result is an 11-digit
    // number.
    r[TC_Kimlik_No] = QString::number(10000000000LL + i);
    r[Ana_Meslek_Dali] = QStringLiteral("Elektrik-Elektronik Teknolojisi");
    r[Sanati] = QStringLiteral("Elektrik Tesisatçılığı");
    r[Kanun_Maddesi] = QStringLiteral("3308/27");
    r[Usta_Ogretici] = QStringLiteral("Ayşe Yılmaz");
    r[Merkez_Muduru] = QStringLiteral("Hüseyin Öztürk");
    // These three values keep leading and trailing spaces, so tests see whether the rendering code
    // trims them.
    r[Oda_Baskani] = QStringLiteral(" Oğuz Çelik ");
    r[Oda_Baskan_Unvani] = QStringLiteral(" Oda Başkanı ");
    r[Milli_Egitim_Muduru] = QStringLiteral("Ümit Güneş");
    r[Vali] = QStringLiteral("İhsan Doğan");
    r[Belge_Unvani] = QStringLiteral(" KALFALIK BELGESİ ");
    return r;
}

// Rows are 1-based: boyutla(n) comes first, then rows 1 to n are filled and row 0 is left as it
// is.
inline Ogrenci_Veri_Dizisi dizi(int n)
{
    Ogrenci_Veri_Dizisi d;
    d.boyutla(n);
    for (int i = 1; i <= n; ++i)
        d.satirlar[static_cast<size_t>(i)] = ornekKayit(i);
    d.Ogrenci_Sayisi = n;
    return d;
}

// Collects warnings and error reports while it lives.
class Toplayici final : public Raporlayici {
public:
    // Installs this object as the reporter and keeps the one it replaced; the destructor
    // reinstalls that one, so nested collectors must end in reverse order.
    Toplayici() : m_onceki(raporlayiciKur(this)) { }
    ~Toplayici() override { raporlayiciKur(m_onceki); }
    // Copying is disabled so two objects cannot each reinstall the same previous reporter.
    Toplayici(const Toplayici &) = delete;
    Toplayici &operator=(const Toplayici &) = delete;

    bool hataRaporu(const HataRaporu &rapor) override
    {
        raporlar.push_back(rapor);
        return true;
    }
    void uyari(const QString &metin) override { uyarilar.push_back(metin); }
    // Counts warnings that contain parca at least once, not the number of occurrences.
    int sayi(const QString &parca) const
    {
        int n = 0;
        for (const QString &u : uyarilar)
            n += u.contains(parca) ? 1 : 0;
        return n;
    }

    std::vector<HataRaporu> raporlar;
    std::vector<QString> uyarilar;

private:
    Raporlayici *m_onceki;
};

struct AracSonucu {
    // Stays -1 when the tool does not finish in time or does not exit normally.
    int kod = -1;
    QString cikti;
};

inline AracSonucu calistir(const QString &program, const QStringList &argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    AracSonucu s;
    // Waits up to 120 seconds; on timeout, or if the process never started, the result keeps kod
    // -1 and empty output.
    if (!p.waitForFinished(120000))
        return s;
    s.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Only standard output is kept; standard error is discarded.
    s.cikti = QString::fromUtf8(p.readAllStandardOutput());
    return s;
}

// A word that pdftotext -bbox found, in points from the page's top-left corner.
struct Kelime {
    int sayfa = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString metin;
};

inline std::vector<Kelime> kelimeler(const QString &pdf)
{
    const AracSonucu s
        = calistir(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    std::vector<Kelime> sonuc;
    // Each line containing "<page " starts a new page, so the first page's words get 1 and any
    // word seen before it gets 0.
    static const QRegularExpression sayfaRe(QStringLiteral("<page "));
    // Expects one word element per line with the attributes in this order; the text is
    // XML-escaped, so [^<]* takes all of it and the common entities are decoded below.
    static const QRegularExpression kelimeRe(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int sayfa = 0;
    const QStringList satirlar = s.cikti.split(u'\n');
    for (const QString &satir : satirlar) {
        if (satir.contains(sayfaRe))
            ++sayfa;
        const auto m = kelimeRe.match(satir);
        if (m.hasMatch())
            sonuc.push_back({ sayfa, m.captured(1).toDouble(), m.captured(2).toDouble(),
                m.captured(3).toDouble(), m.captured(4).toDouble(),
                m.captured(5)
                    .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                    .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                    .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                    .replace(QStringLiteral("&quot;"), QStringLiteral("\"")) });
    }
    return sonuc;
}

// "Pages:" and "Page size:" of pdfinfo.
struct PdfBilgisi {
    int sayfa = -1;
    double enPt = 0, boyPt = 0;
};

inline PdfBilgisi pdfBilgisi(const QString &pdf)
{
    const AracSonucu s = calistir(QStringLiteral("pdfinfo"), { pdf });
    PdfBilgisi b;
    // MultilineOption lets ^ match at the start of every line of the output, not only at its
    // start.
    static const QRegularExpression sayfaRe(
        QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression boyRe(
        QStringLiteral("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts"), QRegularExpression::MultilineOption);
    const auto m1 = sayfaRe.match(s.cikti);
    // If pdfinfo fails or prints nothing matching, sayfa stays -1 and both sizes stay 0.
    if (m1.hasMatch())
        b.sayfa = m1.captured(1).toInt();
    const auto m2 = boyRe.match(s.cikti);
    if (m2.hasMatch()) {
        b.enPt = m2.captured(1).toDouble();
        b.boyPt = m2.captured(2).toDouble();
    }
    return b;
}

inline double ptToMm(double pt)
{
    // 72 points make an inch of 25.4 mm, so 72 pt is 25.4 mm and 841.89 pt is about 297 mm.
    return pt * 25.4 / 72.0;
}

// Entries of a folder other than . and .., hidden ones included.
inline QStringList klasorIcerigi(const QString &yol)
{
    // Sorted by name, so a test can compare the result with a fixed list.
    return QDir(yol).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace belgebas::rendertest

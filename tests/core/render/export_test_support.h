/*
 * Support for export tests that builds sample certificate pages and checks what outside programs
 * make of the exported files. kutu turns millimetre positions into twip boxes, and ornekSayfalar
 * uses it to build three pages. zipUyesi and zipAdlari open an archive read-only for each call.
 * aracCalistir runs a program with a time limit, and ofisDonustur and pdfSozcukleri build on it.
 * ofisDonustur keeps one static LibreOffice folder for the whole process, so every conversion
 * shares its profile.
 */
#pragma once

// Shared by the DOCX and XLSX export tests: the sample certificates, the archive reader and the
// outside readers (LibreOffice, poppler) that check what another program makes of our files.

#include "render/certificate_page.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>
#include <vector>

namespace belgebas::aktarimtest {

// An unreadable file and an empty file both give an empty array, so callers cannot tell them
// apart.
inline QByteArray dosyaIcerigi(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate replaces any existing file, and the result is true only when every byte was written.
inline bool dosyaOlustur(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(icerik) == icerik.size();
}

// One millimetre is 1440/25.4 ≈ 56.69 twips, rounded here to 56.7, so a 297 mm width becomes
// 16839.9 twips.
inline double mmTwips(double mm)
{
    return mm * 56.7;
}

// family is the layout's family; what prints it here is its metric twin from Liberation.
inline PrintedBox kutu(int slot, const QString &caption, double x, double y, double w, double h,
    const QString &family, double points, const QString &text)
{
    PrintedBox b;
    // The name follows the slot, so slot 49 gives "Field49".
    b.name = QStringLiteral("Field%1").arg(slot);
    b.slot = slot;
    b.caption = caption;
    b.rect = QRectF(mmTwips(x), mmTwips(y), mmTwips(w), mmTwips(h));
    b.fontBaseFamily = family;
    // Any family not matched below is printed under its own name.
    if (family == QStringLiteral("Arial"))
        b.fontFamily = QStringLiteral("Liberation Sans");
    else if (family == QStringLiteral("Times New Roman"))
        b.fontFamily = QStringLiteral("Liberation Serif");
    else if (family == QStringLiteral("Courier New"))
        b.fontFamily = QStringLiteral("Liberation Mono");
    else
        b.fontFamily = family;
    b.fontPoints = points;
    b.text = text;
    return b;
}

// Three certificates on A4 landscape, the boxes deliberately not in slot order.
inline std::vector<CertificatePage> ornekSayfalar()
{
    // The names use non-ASCII letters, so each export must carry them through its text encoding.
    const QStringList adlar { QStringLiteral("İSMAİL IŞIK"), QStringLiteral("ŞÜKRÜ ÇAĞLAR"),
        QStringLiteral("GÜLŞEN ÖZDOĞAN") };
    // The ampersand, angle brackets and quotes must be escaped by any XML-based export.
    const QStringList sanatlar { QStringLiteral("Ağaç İşleri & Mobilya <Döşeme>"),
        QStringLiteral("Kuaförlük, Güzellik \"Salon\""), QStringLiteral("Elektrik Tesisatçılığı") };
    const QStringList tarihler { QStringLiteral("05.07.2004"), QStringLiteral("29.02.1988"),
        QStringLiteral("01.01.1970") };
    std::vector<CertificatePage> sayfalar;
    // The three pages share one layout and differ only in the name, trade, date and number picked
    // by i.
    for (int i = 0; i < 3; ++i) {
        CertificatePage p;
        // A4 landscape: 297 × 210 mm, with the width first.
        p.paperTwips = QSizeF(mmTwips(297), mmTwips(210));
        p.landscape = true;

        PrintedBox unvan = kutu(49, QStringLiteral("Sabit Yazılabilecek Bilgi 10 (*)"), 50, 150, 197, 15,
            QStringLiteral("Arial"), 18, QStringLiteral("USTALIK BELGESİ"));
        unvan.bold = true;
        unvan.color = QColor(0, 0, 0xA0);
        unvan.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        p.boxes.push_back(unvan);

        p.boxes.push_back(kutu(14, QStringLiteral("Doğum Tarihi"), 40, 65, 40, 8,
            QStringLiteral("Courier New"), 10, tarihler[i]));

        PrintedBox ad = kutu(
            1, QStringLiteral("Adı Soyadı (1)"), 40, 30, 120, 10, QStringLiteral("Arial"), 14, adlar[i]);
        ad.bold = true;
        p.boxes.push_back(ad);

        PrintedBox gizli = kutu(7, QStringLiteral("Ana Meslek Dalı"), 40, 80, 100, 8, QStringLiteral("Arial"),
            10, QStringLiteral("GİZLİKALAN"));
        // This box keeps its text but is marked not visible.
        gizli.visible = false;
        p.boxes.push_back(gizli);

        PrintedBox sanat = kutu(
            8, QStringLiteral("Sanatı"), 40, 50, 150, 8, QStringLiteral("Times New Roman"), 12, sanatlar[i]);
        sanat.italic = true;
        sanat.color = QColor(0xC0, 0, 0);
        p.boxes.push_back(sanat);

        // The empty text gives an exporter a box with nothing to print.
        p.boxes.push_back(
            kutu(27, QStringLiteral("Belge No"), 200, 50, 40, 8, QStringLiteral("Arial"), 10, QString()));

        // The caption starts with spaces. The text is padded to five digits with zeros, so i = 0
        // gives "00123".
        p.boxes.push_back(kutu(4, QStringLiteral("  Kütük No"), 200, 30, 40, 8, QStringLiteral("Arial"), 10,
            QStringLiteral("%1").arg(123 + i, 5, 10, QChar(u'0'))));

        // This box sits at the page's origin and is both bold and italic.
        PrintedBox kose = kutu(40, QStringLiteral("Sabit Yazılabilecek Bilgi 1"), 0, 0, 60, 8,
            QStringLiteral("Arial"), 9, QStringLiteral("köşe yazı ğüşiöç"));
        kose.bold = true;
        kose.italic = true;
        p.boxes.push_back(kose);

        sayfalar.push_back(p);
    }
    return sayfalar;
}

// One member of a zip archive, empty when missing.
inline QByteArray zipUyesi(const QString &arsiv, const char *ad)
{
    // The error code is not read; a failed open just gives an empty result.
    int hata = 0;
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_RDONLY, &hata);
    if (!z)
        return QByteArray();
    QByteArray veri;
    zip_stat_t st;
    zip_stat_init(&st);
    // A member is read only when its stat succeeds and reports a size; otherwise the result stays
    // empty.
    if (zip_stat(z, ad, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
        if (zip_file_t *f = zip_fopen(z, ad, 0)) {
            veri.resize(static_cast<qsizetype>(st.size));
            // A short read clears the buffer, so partial data is never returned.
            if (zip_fread(f, veri.data(), st.size) != static_cast<zip_int64_t>(st.size))
                veri.clear();
            zip_fclose(f);
        }
    }
    // zip_discard closes the archive without writing anything back to it.
    zip_discard(z);
    return veri;
}

inline QStringList zipAdlari(const QString &arsiv)
{
    QStringList adlar;
    int hata = 0;
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_RDONLY, &hata);
    if (!z)
        return adlar;
    // Names come in the archive's index order. A negative count skips the loop and gives an empty
    // list.
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        adlar << QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_discard(z);
    return adlar;
}

// basarili is true only for a normal exit with code 0; otherwise aciklama says why.
struct AracSonucu {
    bool basarili = false;
    QByteArray cikti;
    QString aciklama;
};

inline AracSonucu aracCalistir(const QString &program, const QStringList &args, int saniye = 120,
    const QProcessEnvironment &ortam = QProcessEnvironment::systemEnvironment())
{
    AracSonucu s;
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.start(program, args);
    // The program gets ten seconds to start, separate from the run's own limit.
    if (!p.waitForStarted(10000)) {
        s.aciklama = program + QStringLiteral(" başlatılamadı");
        return s;
    }
    // When the limit in seconds runs out, the process is killed and given five more seconds to
    // end, and its output is dropped.
    if (!p.waitForFinished(saniye * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        s.aciklama = program + QStringLiteral(" zaman aşımı");
        return s;
    }
    s.cikti = p.readAllStandardOutput();
    s.basarili = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!s.basarili)
        s.aciklama = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}

// LibreOffice with a profile and home of its own for the whole test run.
inline QString ofisDonustur(
    const QString &girdi, const QString &bicim, const QString &cikisKlasoru, QString *aciklama)
{
    // Being static, the folder is made on the first call, shared by all later calls and removed
    // when the process ends.
    static QTemporaryDir ofisKlasoru;
    QDir(ofisKlasoru.path()).mkpath(QStringLiteral("home"));
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("HOME"), ofisKlasoru.path() + QStringLiteral("/home"));
    // LibreOffice expects the profile location as a file URL, not a plain path.
    const QString profil = QUrl::fromLocalFile(ofisKlasoru.path() + QStringLiteral("/profile")).toString();
    const AracSonucu s = aracCalistir(QStringLiteral("soffice"),
        { QStringLiteral("-env:UserInstallation=") + profil, QStringLiteral("--headless"),
            QStringLiteral("--norestore"), QStringLiteral("--convert-to"), bicim, QStringLiteral("--outdir"),
            cikisKlasoru, girdi },
        180, ortam);
    // A format with a filter, such as "pdf:writer_pdf_Export", gives the extension "pdf"; a plain
    // "pdf" stays as it is.
    const QString uzanti = bicim.section(u':', 0, 0);
    // The output keeps every part of the input's name but the last suffix, so "/t/a.b.docx"
    // becomes "a.b.pdf" in the output folder.
    const QString cikis = cikisKlasoru + u'/' + QFileInfo(girdi).completeBaseName() + u'.' + uzanti;
    // Success needs both a clean exit and the expected file, since a conversion can exit cleanly
    // without producing it.
    if (!s.basarili || !QFile::exists(cikis)) {
        if (aciklama)
            *aciklama = s.aciklama.isEmpty() ? QStringLiteral("LibreOffice çıktı vermedi") : s.aciklama;
        return QString();
    }
    return cikis;
}

struct PdfSozcuk {
    QString metin;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top-left
};

// The page size in points, as pdftotext reports it.
struct PdfSayfa {
    double genislik = 0, yukseklik = 0;
    std::vector<PdfSozcuk> sozcukler;
};

// Words with their boxes, page by page, as pdftotext -bbox sees them.
inline std::vector<PdfSayfa> pdfSozcukleri(const QString &pdf)
{
    std::vector<PdfSayfa> sayfalar;
    const AracSonucu s
        = aracCalistir(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    // A failed run, including a missing pdftotext, gives no pages at all.
    if (!s.basarili)
        return sayfalar;
    QXmlStreamReader r(s.cikti);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = r.attributes();
        if (r.name() == u"page") {
            PdfSayfa p;
            p.genislik = a.value(QStringLiteral("width")).toDouble();
            p.yukseklik = a.value(QStringLiteral("height")).toDouble();
            sayfalar.push_back(p);
        } else if (r.name() == u"word" && !sayfalar.empty()) {
            PdfSozcuk w;
            w.xMin = a.value(QStringLiteral("xMin")).toDouble();
            w.yMin = a.value(QStringLiteral("yMin")).toDouble();
            w.xMax = a.value(QStringLiteral("xMax")).toDouble();
            w.yMax = a.value(QStringLiteral("yMax")).toDouble();
            // readElementText moves the reader past the word's end element, so the loop goes on
            // from the next element.
            w.metin = r.readElementText();
            sayfalar.back().sozcukler.push_back(w);
        }
    }
    return sayfalar;
}

} // namespace belgebas::aktarimtest

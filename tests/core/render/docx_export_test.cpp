/*
 * Writes the sample pages once per suite through DocxSink, converts the document to PDF with
 * ofisDonustur, and also paints the pages with PdfSink, so the tests can read all of them back.
 * belgeOku parses document.xml into framed paragraphs grouped by section. yaziYeri finds a box's
 * words in pdftotext output. Together they let positions be compared in twips against each
 * PrintedBox and in points between the two PDFs. The tests cover the package parts, each frame's
 * geometry and font, where LibreOffice places each field, agreement with the program's own PDF,
 * and overlapping boxes with control characters in DocxSink.
 */
#include "render/disa_aktar.h"
#include "render/docx_sink.h"
#include "render/pdf_sink.h"

#include "export_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

using namespace belgebas;
using namespace belgebas::aktarimtest;

namespace {

// There are 72 points to an inch and 25.4 mm to an inch, so about 2.835 points per millimetre; the
// 1 mm tolerances below are built from this.
constexpr double kMmPoints = 72.0 / 25.4;

// One framed paragraph as read back from document.xml.
struct Cerceve {
    // Holds the w:framePr attributes, which carry the frame's x, y, w, h, anchors and height rule.
    QXmlStreamAttributes frame;
    QString jc;
    QString fontAscii;
    // sz holds the value of w:sz. The tests compare it with twice the point size, so 12 pt reads
    // as 24.
    int sz = 0;
    bool bold = false;
    bool italic = false;
    QString color;
    QString text;
};

struct Belge {
    // The list starts with one open group. Each w:pgSz closes a page and opens the next group, so
    // frames land in the page whose section properties follow them.
    std::vector<std::vector<Cerceve>> sayfalar; // frames grouped by the section they belong to
    std::vector<QXmlStreamAttributes> sayfaBoyutlari;
    std::vector<QXmlStreamAttributes> kenarlar;
    bool gecerli = false;
};

// A single pass over the XML that tracks whether it is inside a paragraph, a framed paragraph or a
// run. A paragraph is kept only if it had w:framePr. Run properties are read only inside w:r. Text
// and line breaks accumulate across all runs of the paragraph. gecerli records whether the reader
// hit an XML error.
Belge belgeOku(const QByteArray &xml)
{
    Belge b;
    b.sayfalar.emplace_back();
    QXmlStreamReader r(xml);
    Cerceve c;
    bool paragrafta = false, cercevede = false, calistirmada = false;
    while (!r.atEnd()) {
        const auto tur = r.readNext();
        const auto ad = r.qualifiedName();
        if (tur == QXmlStreamReader::StartElement) {
            const auto a = r.attributes();
            if (ad == u"w:p") {
                paragrafta = true;
                cercevede = false;
                // Each new paragraph starts a fresh Cerceve, so properties never leak from the
                // previous frame.
                c = Cerceve();
            } else if (ad == u"w:framePr") {
                cercevede = true;
                c.frame = a;
            } else if (ad == u"w:jc" && paragrafta) {
                c.jc = a.value(QStringLiteral("w:val")).toString();
            } else if (ad == u"w:r") {
                calistirmada = true;
            } else if (calistirmada && ad == u"w:rFonts") {
                c.fontAscii = a.value(QStringLiteral("w:ascii")).toString();
            } else if (calistirmada && ad == u"w:sz") {
                c.sz = a.value(QStringLiteral("w:val")).toInt();
            } else if (calistirmada && ad == u"w:b") {
                c.bold = true;
            } else if (calistirmada && ad == u"w:i") {
                c.italic = true;
            } else if (calistirmada && ad == u"w:color") {
                c.color = a.value(QStringLiteral("w:val")).toString();
            } else if (ad == u"w:t") {
                // readElementText reads up to the closing w:t, so the text of several runs or w:t
                // elements joins into one string.
                c.text += r.readElementText();
            } else if (ad == u"w:br") {
                c.text += u'\n';
            } else if (ad == u"w:pgSz") {
                b.sayfaBoyutlari.push_back(a);
                b.sayfalar.emplace_back();
            } else if (ad == u"w:pgMar") {
                b.kenarlar.push_back(a);
            }
        } else if (tur == QXmlStreamReader::EndElement) {
            if (ad == u"w:r") {
                calistirmada = false;
            } else if (ad == u"w:p") {
                if (cercevede)
                    b.sayfalar.back().push_back(c);
                paragrafta = false;
            }
        }
    }
    b.gecerli = !r.hasError();
    // The section properties close a page; the last (empty) group is what came after them.
    if (b.sayfalar.back().empty())
        b.sayfalar.pop_back();
    return b;
}

// Only visible boxes with text produce frames. Their order is kept so that the i-th printed box
// can be paired with the i-th frame.
std::vector<const PrintedBox *> basilanlar(const CertificatePage &p)
{
    std::vector<const PrintedBox *> v;
    for (const PrintedBox &k : p.boxes) {
        if (k.visible && !k.text.isEmpty())
            v.push_back(&k);
    }
    return v;
}

int tw(double v)
{
    // Rounds to the nearest whole number, the unit used by the frame attributes and by w:sz.
    return static_cast<int>(std::lround(v));
}

class DocxDisaAktarma : public ::testing::Test {
protected:
    // The document, its converted PDF and the painted PDF are built once for all tests, held in
    // static pointers that TearDownTestSuite deletes. yazildi and boyandi let each test assert
    // success first and show yazmaHatasi.
    static void SetUpTestSuite()
    {
        klasor = new QTemporaryDir;
        sayfalar = new std::vector<CertificatePage>(ornekSayfalar());
        docx = new QString(klasor->path() + QStringLiteral("/Belge Basımı.docx"));
        pdf = new QString;
        donusturmeHatasi = new QString;
        yazmaHatasi = new QString;

        DocxSink sink(*docx);
        // Each later step runs only while every earlier one succeeded, and the conversion runs
        // only for a complete document. Otherwise pdf stays empty and the tests report
        // donusturmeHatasi.
        yazildi = sink.open(yazmaHatasi);
        for (const CertificatePage &p : *sayfalar)
            yazildi = yazildi && sink.addPage(p, yazmaHatasi);
        yazildi = yazildi && sink.finish(yazmaHatasi);
        if (yazildi)
            *pdf = ofisDonustur(*docx, QStringLiteral("pdf"), klasor->path(), donusturmeHatasi);

        // The same pages through the program's own painter, to hold the document against.
        PdfSink boyaci(klasor->path() + QStringLiteral("/boyaci.pdf"));
        boyandi = true;
        for (const CertificatePage &p : *sayfalar)
            boyandi = boyandi && boyaci.addPage(p, yazmaHatasi);
        boyandi = boyandi && boyaci.finish(yazmaHatasi);
    }
    static void TearDownTestSuite()
    {
        delete yazmaHatasi;
        delete donusturmeHatasi;
        delete pdf;
        delete docx;
        delete sayfalar;
        delete klasor;
    }

    static inline QTemporaryDir *klasor = nullptr;
    static inline std::vector<CertificatePage> *sayfalar = nullptr;
    static inline QString *docx = nullptr;
    static inline QString *pdf = nullptr;
    static inline QString *donusturmeHatasi = nullptr;
    static inline QString *yazmaHatasi = nullptr;
    static inline bool yazildi = false;
    static inline bool boyandi = false;
};

// Where a box's text starts on a page of pdftotext words: its first word and its last.
std::pair<const PdfSozcuk *, const PdfSozcuk *> yaziYeri(const PdfSayfa &ps, const QString &metin)
{
    // Splits the box text on spaces, dropping empty parts, and slides along the page's words
    // looking for the first place where all the parts match exactly. For "İSMAİL IŞIK" found at
    // word 7, it returns words 7 and 8. With no match it returns two nulls.
    const QStringList parcalar = metin.split(u' ', Qt::SkipEmptyParts);
    for (size_t bas = 0; bas + static_cast<size_t>(parcalar.size()) <= ps.sozcukler.size(); ++bas) {
        bool hepsi = true;
        for (qsizetype j = 0; j < parcalar.size() && hepsi; ++j)
            hepsi = ps.sozcukler[bas + static_cast<size_t>(j)].metin == parcalar[j];
        if (hepsi)
            return { &ps.sozcukler[bas], &ps.sozcukler[bas + static_cast<size_t>(parcalar.size()) - 1] };
    }
    return { nullptr, nullptr };
}

TEST_F(DocxDisaAktarma, PackageHoldsTheParts)
{
    ASSERT_TRUE(yazildi) << yazmaHatasi->toStdString();
    const QStringList adlar = zipAdlari(*docx);
    for (const char *parca : { "[Content_Types].xml", "_rels/.rels", "word/document.xml",
             "word/_rels/document.xml.rels", "word/styles.xml" })
        EXPECT_TRUE(adlar.contains(QString::fromLatin1(parca))) << parca;
    EXPECT_TRUE(zipUyesi(*docx, "[Content_Types].xml").contains("/word/document.xml"));
    EXPECT_TRUE(zipUyesi(*docx, "_rels/.rels").contains("Target=\"word/document.xml\""));
    EXPECT_TRUE(zipUyesi(*docx, "word/_rels/document.xml.rels").contains("Target=\"styles.xml\""));
    // No temporary file stays behind beside the document.
    EXPECT_EQ(QDir(klasor->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("belgebas")),
        QStringList());
}

TEST_F(DocxDisaAktarma, EveryPrintedBoxIsAFrameAtItsTwips)
{
    ASSERT_TRUE(yazildi) << yazmaHatasi->toStdString();
    const QByteArray xml = zipUyesi(*docx, "word/document.xml");
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(xml.contains("İSMAİL IŞIK")) << "Turkish letters stay UTF-8";
    EXPECT_FALSE(xml.contains("GİZLİKALAN")) << "a hidden box prints nothing";
    // '&', '<' and '>' in box text must come out escaped as entities.
    EXPECT_TRUE(xml.contains("Ağaç İşleri &amp; Mobilya &lt;Döşeme&gt;"));

    const Belge b = belgeOku(xml);
    ASSERT_TRUE(b.gecerli);
    ASSERT_EQ(b.sayfaBoyutlari.size(), 3u);
    ASSERT_EQ(b.sayfalar.size(), 3u);
    for (size_t s = 0; s < 3; ++s) {
        const auto &boyut = b.sayfaBoyutlari[s];
        // Each of the three sections must have the same landscape page size and zero margins,
        // header and footer.
        EXPECT_EQ(boyut.value(QStringLiteral("w:w")), QStringLiteral("16840"));
        EXPECT_EQ(boyut.value(QStringLiteral("w:h")), QStringLiteral("11907"));
        EXPECT_EQ(boyut.value(QStringLiteral("w:orient")), QStringLiteral("landscape"));
        EXPECT_EQ(boyut.value(QStringLiteral("w:code")), QStringLiteral("9"));
        for (const char *kenar : { "w:top", "w:right", "w:bottom", "w:left", "w:header", "w:footer" })
            EXPECT_EQ(b.kenarlar[s].value(QString::fromLatin1(kenar)), QStringLiteral("0")) << kenar;

        const auto kutular = basilanlar((*sayfalar)[s]);
        const auto &cerceveler = b.sayfalar[s];
        ASSERT_EQ(cerceveler.size(), kutular.size()) << "page " << s;
        for (size_t i = 0; i < kutular.size(); ++i) {
            const PrintedBox &k = *kutular[i];
            const Cerceve &c = cerceveler[i];
            SCOPED_TRACE(k.name.toStdString());
            EXPECT_EQ(c.text, k.text);
            EXPECT_EQ(c.frame.value(QStringLiteral("w:x")).toInt(), tw(k.rect.x()));
            EXPECT_EQ(c.frame.value(QStringLiteral("w:y")).toInt(), tw(k.rect.y()));
            EXPECT_EQ(c.frame.value(QStringLiteral("w:w")).toInt(), tw(k.rect.width()));
            EXPECT_EQ(c.frame.value(QStringLiteral("w:h")).toInt(), tw(k.rect.height()));
            EXPECT_EQ(c.frame.value(QStringLiteral("w:hAnchor")), QStringLiteral("page"));
            EXPECT_EQ(c.frame.value(QStringLiteral("w:vAnchor")), QStringLiteral("page"));
            EXPECT_EQ(c.frame.value(QStringLiteral("w:hRule")), QStringLiteral("exact"));
            EXPECT_EQ(c.fontAscii, k.fontBaseFamily);
            // The colour is written as the six hex digits of QColor::name() without '#', in upper
            // case. Only slot 49 carries a w:jc, "center".
            EXPECT_EQ(c.sz, tw(k.fontPoints * 2));
            EXPECT_EQ(c.bold, k.bold);
            EXPECT_EQ(c.italic, k.italic);
            EXPECT_EQ(c.color, k.color.name().mid(1).toUpper());
            EXPECT_EQ(c.jc, k.slot == 49 ? QStringLiteral("center") : QString());
        }
    }
    // The first page's name box, in numbers: 40 mm and 30 mm from the corner, 120 by 10 mm.
    const Cerceve &ad = b.sayfalar[0][2];
    EXPECT_EQ(ad.text, QStringLiteral("İSMAİL IŞIK"));
    // 40 mm is 40 × 1440 / 25.4 ≈ 2267.7 twips, written as 2268. The 10 mm height is ≈ 566.9,
    // written as 567.
    EXPECT_EQ(ad.frame.value(QStringLiteral("w:x")), QStringLiteral("2268"));
    EXPECT_EQ(ad.frame.value(QStringLiteral("w:y")), QStringLiteral("1701"));
    EXPECT_EQ(ad.frame.value(QStringLiteral("w:w")), QStringLiteral("6804"));
    EXPECT_EQ(ad.frame.value(QStringLiteral("w:h")), QStringLiteral("567"));
}

TEST_F(DocxDisaAktarma, LibreOfficePlacesEveryFieldWhereThePageHasIt)
{
    ASSERT_TRUE(yazildi) << yazmaHatasi->toStdString();
    ASSERT_FALSE(pdf->isEmpty()) << donusturmeHatasi->toStdString();

    const AracSonucu bilgi = aracCalistir(QStringLiteral("pdfinfo"), { *pdf });
    ASSERT_TRUE(bilgi.basarili) << bilgi.aciklama.toStdString();
    EXPECT_TRUE(bilgi.cikti.contains("Pages:           3")) << bilgi.cikti.constData();

    const auto pdfSayfalari = pdfSozcukleri(*pdf);
    ASSERT_EQ(pdfSayfalari.size(), 3u);
    // 1 mm is about 2.83 points, the allowed drift for each word position.
    const double tolerans = 1.0 * kMmPoints;
    for (size_t s = 0; s < 3; ++s) {
        const PdfSayfa &ps = pdfSayfalari[s];
        // A PDF point is 20 twips, so 16840 twips is a width of 842 points.
        EXPECT_NEAR(ps.genislik, 16840 / 20.0, 0.5);
        EXPECT_NEAR(ps.yukseklik, 11907 / 20.0, 0.5);

        int beklenenSozcuk = 0;
        for (const PrintedBox *k : basilanlar((*sayfalar)[s])) {
            SCOPED_TRACE(k->name.toStdString() + " page " + std::to_string(s));
            beklenenSozcuk += static_cast<int>(k->text.split(u' ', Qt::SkipEmptyParts).size());
            const auto [ilkp, sonp] = yaziYeri(ps, k->text);
            ASSERT_NE(ilkp, nullptr) << k->text.toStdString();
            const PdfSozcuk &ilk = *ilkp;
            const PdfSozcuk &son = *sonp;
            // The box rectangle is in twips; dividing by 20 gives points, the units pdftotext
            // reports.
            const QRectF r(k->rect.x() / 20, k->rect.y() / 20, k->rect.width() / 20, k->rect.height() / 20);
            if (k->alignment & Qt::AlignHCenter) {
                EXPECT_NEAR((ilk.xMin + son.xMax) / 2, r.center().x(), tolerans);
                // The middle of a single-spaced line (1.15 of the size) sits on the box's middle.
                EXPECT_NEAR(ilk.yMin + 0.575 * k->fontPoints, r.center().y(), tolerans);
            } else {
                EXPECT_NEAR(ilk.xMin, r.left(), tolerans);
                EXPECT_NEAR(ilk.yMin, r.top(), tolerans);
            }
            EXPECT_NEAR(son.yMin, ilk.yMin, 0.5) << "one line";
        }
        // Nothing else on the page: no hidden box, no page number.
        EXPECT_EQ(static_cast<int>(ps.sozcukler.size()), beklenenSozcuk);
    }

    const AracSonucu fontlar = aracCalistir(QStringLiteral("pdffonts"), { *pdf });
    ASSERT_TRUE(fontlar.basarili) << fontlar.aciklama.toStdString();
    // Each named font must appear in the converted PDF's font list; the trailing space after
    // "LiberationSans-Bold" keeps "LiberationSans-BoldItalic" from matching.
    EXPECT_TRUE(fontlar.cikti.contains("LiberationSans-Bold ")) << fontlar.cikti.constData();
    EXPECT_TRUE(fontlar.cikti.contains("LiberationSans-BoldItalic")) << fontlar.cikti.constData();
    EXPECT_TRUE(fontlar.cikti.contains("LiberationSerif-Italic")) << fontlar.cikti.constData();
    EXPECT_TRUE(fontlar.cikti.contains("LiberationMono")) << fontlar.cikti.constData();
}

// The same words must start and end within 1 mm in the converted PDF and in PdfSink's output, and
// the page sizes must agree within half a point.
TEST_F(DocxDisaAktarma, LibreOfficeAgreesWithTheProgramsOwnPdf)
{
    ASSERT_TRUE(boyandi) << yazmaHatasi->toStdString();
    ASSERT_FALSE(pdf->isEmpty()) << donusturmeHatasi->toStdString();
    const auto belge = pdfSozcukleri(*pdf);
    const auto boyanan = pdfSozcukleri(klasor->path() + QStringLiteral("/boyaci.pdf"));
    ASSERT_EQ(belge.size(), 3u);
    ASSERT_EQ(boyanan.size(), 3u);
    const double tolerans = 1.0 * kMmPoints;
    for (size_t s = 0; s < 3; ++s) {
        EXPECT_NEAR(belge[s].genislik, boyanan[s].genislik, 0.5);
        EXPECT_NEAR(belge[s].yukseklik, boyanan[s].yukseklik, 0.5);
        for (const PrintedBox *k : basilanlar((*sayfalar)[s])) {
            SCOPED_TRACE(k->name.toStdString() + " page " + std::to_string(s));
            const auto [ilk, son] = yaziYeri(belge[s], k->text);
            const auto [bilk, bson] = yaziYeri(boyanan[s], k->text);
            ASSERT_NE(ilk, nullptr);
            ASSERT_NE(bilk, nullptr);
            EXPECT_NEAR(ilk->xMin, bilk->xMin, tolerans);
            EXPECT_NEAR(ilk->yMin, bilk->yMin, tolerans);
            EXPECT_NEAR(son->xMax, bson->xMax, tolerans);
        }
    }
}

TEST(DocxSink, BoxesOnTheSameSpotStayApartAndLinesBreak)
{
    QTemporaryDir klasor;
    const QString yol = klasor.path() + QStringLiteral("/ust.docx");
    CertificatePage p;
    p.paperTwips = QSizeF(mmTwips(210), mmTwips(297));
    // With paperCode 256, no w:code may be written (checked below).
    p.paperCode = 256;
    p.boxes.push_back(
        kutu(24, QStringLiteral("a"), 10, 10, 30, 5, QStringLiteral("Arial"), 10, QStringLiteral("-----")));
    p.boxes.push_back(
        kutu(25, QStringLiteral("b"), 10, 10, 30, 5, QStringLiteral("Arial"), 10, QStringLiteral("=====")));
    p.boxes.push_back(kutu(40, QStringLiteral("c"), 10, 30, 80, 20, QStringLiteral("Arial"), 10,
        QStringLiteral("bir\r\niki\tüç") + QChar(0x01)));
    QString hata;
    DocxSink sink(yol);
    ASSERT_TRUE(sink.addPage(p, &hata)) << hata.toStdString();
    ASSERT_TRUE(sink.finish(&hata)) << hata.toStdString();

    const QByteArray xml = zipUyesi(yol, "word/document.xml");
    const Belge b = belgeOku(xml);
    ASSERT_TRUE(b.gecerli) << "a control character must not break the XML";
    ASSERT_EQ(b.sayfalar.size(), 1u);
    ASSERT_EQ(b.sayfalar[0].size(), 3u);
    // Boxes 24 and 25 share one position and size, yet the test requires their two frames to have
    // different widths.
    EXPECT_NE(b.sayfalar[0][0].frame.value(QStringLiteral("w:w")),
        b.sayfalar[0][1].frame.value(QStringLiteral("w:w")));
    // "\r\n" becomes a single w:br and the tab a w:tab, which belgeOku skips. The 0x01 character
    // is dropped, so the text reads back as "bir\nikiüç" and the XML still parses.
    EXPECT_EQ(b.sayfalar[0][2].text, QStringLiteral("bir\nikiüç"));
    EXPECT_TRUE(xml.contains("<w:br/>"));
    EXPECT_TRUE(xml.contains("<w:tab/>"));
    EXPECT_FALSE(xml.contains("w:orient")) << "portrait";
    EXPECT_FALSE(xml.contains("w:code")) << "a size of the form's own has no paper code";
    EXPECT_EQ(b.sayfaBoyutlari[0].value(QStringLiteral("w:w")), QStringLiteral("11907"));
    EXPECT_EQ(b.sayfaBoyutlari[0].value(QStringLiteral("w:h")), QStringLiteral("16840"));
}

} // namespace

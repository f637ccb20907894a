/*
 * Writes certificate pages as a Word document in which every visible box becomes a paragraph in an
 * exact-height frame, placed at its page position in twips. The body XML is streamed to a
 * temporary file beside the target. open writes the head, and each addPage writes its frames after
 * the previous page's section, which is held back in m_pendingSection. finish closes the body with
 * the last section, builds the package with libzip from the fixed parts below and the temporary
 * body file, and removes the temporary file. abort, which the destructor also runs, discards the
 * temporary file and all state.
 */
#include "render/docx_sink.h"

#include "common/os_error.h"
#include "render/file_replace.h"
#include "render/output_path.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cmath>

namespace belgebas {
namespace {

// Fixed package parts. addBuffer hands them to libzip without copying, so they must last until
// zip_close; their static storage gives them that lifetime.
constexpr char kContentTypes[]
    = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      "\n"
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/word/document.xml" )"
      R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
      R"(<Override PartName="/word/styles.xml" )"
      R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
      R"(</Types>)";

constexpr char kPackageRels[]
    = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      "\n"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" )"
      R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
      R"(Target="word/document.xml"/>)"
      R"(</Relationships>)";

constexpr char kDocumentRels[]
    = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      "\n"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" )"
      R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" )"
      R"(Target="styles.xml"/>)"
      R"(</Relationships>)";

// No spacing around paragraphs and single line height, so that a frame's first line starts
// at the frame's top edge as it does in the painter's box.
constexpr char kStyles[]
    = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      "\n"
      R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<w:docDefaults><w:rPrDefault><w:rPr>)"
      R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:eastAsia="Arial" w:cs="Arial"/>)"
      R"(<w:sz w:val="20"/><w:szCs w:val="20"/><w:lang w:val="tr-TR" w:eastAsia="tr-TR" w:bidi="ar-SA"/>)"
      R"(</w:rPr></w:rPrDefault>)"
      R"(<w:pPrDefault><w:pPr><w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/>)"
      R"(</w:pPr></w:pPrDefault></w:docDefaults>)"
      R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/>)"
      R"(</w:style>)"
      R"(<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont">)"
      R"(<w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/>)"
      R"(<w:unhideWhenUsed/></w:style>)"
      R"(</w:styles>)";

// The head and tail are kept apart so that pages can be streamed between them.
constexpr char kDocumentHead[]
    = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      "\n"
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";

constexpr char kDocumentTail[] = "</w:body></w:document>";

// A4 portrait, for a page that comes without a usable paper size.
constexpr int kA4Width = 11906;
constexpr int kA4Height = 16838;

// Line height of a single-spaced line as a share of the font size; the common faces (Arial,
// Times New Roman, Courier New and their metric twins) all come out at about this.
constexpr double kLineHeight = 1.15;

// Drops what XML 1.0 cannot carry (control characters, unpaired surrogates, U+FFFE/U+FFFF)
// and escapes the rest for element text and attribute values alike.
void appendEscaped(QByteArray &out, const QString &text)
{
    // Invalid characters are dropped in UTF-16 first, so a lone surrogate never reaches toUtf8.
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is copied whole and both units are skipped; a high surrogate with
        // no low one after it falls through and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean.append(c);
            clean.append(text.at(++i));
            continue;
        }
        const char16_t u = c.unicode();
        // Tab, line feed and carriage return are the only controls below 0x20 that are kept.
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF
            || (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r'))
            continue;
        clean.append(c);
    }
    const QByteArray utf8 = clean.toUtf8();
    // Escaping byte by byte works on UTF-8 because every byte of a multi-byte sequence is 0x80 or
    // above and never matches these ASCII cases. Apostrophes are left as they are; every attribute
    // value written here is double-quoted.
    for (const char b : utf8) {
        switch (b) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        default:
            out.append(b);
        }
    }
}

void appendAttribute(QByteArray &out, const char *name, qint64 value)
{
    // Writes name="value" with a leading blank; used only for numeric values.
    out.append(' ').append(name).append("=\"").append(QByteArray::number(value)).append('"');
}

QByteArray runProperties(const PrintedBox &box)
{
    QByteArray r("<w:rPr>");
    // The layout's own family ("Arial", not the "Liberation Sans" that prints it here): the
    // document may well be opened where the original is installed.
    const QString familyName = box.fontBaseFamily.isEmpty() ? box.fontFamily : box.fontBaseFamily;
    // When both names are empty no w:rFonts is written, and the style default applies.
    if (!familyName.isEmpty()) {
        QByteArray family;
        appendEscaped(family, familyName);
        r.append("<w:rFonts w:ascii=\"").append(family).append("\" w:hAnsi=\"").append(family);
        r.append("\" w:eastAsia=\"").append(family).append("\" w:cs=\"").append(family).append("\"/>");
    }
    if (box.bold)
        r.append("<w:b/><w:bCs/>");
    if (box.italic)
        r.append("<w:i/><w:iCs/>");
    // An invalid colour prints black. The hex name is written without '#' and in capitals, so red
    // 255 gives "FF0000".
    const QColor color = box.color.isValid() ? box.color.toRgb() : QColor(Qt::black);
    r.append("<w:color w:val=\"")
        .append(color.name(QColor::HexRgb).mid(1).toUpper().toLatin1())
        .append("\"/>");
    // Half points; Word takes 1 to 1638 points.
    const int halfPoints = std::clamp(static_cast<int>(std::lround(box.fontPoints * 2)), 2, 3276);
    // Example: 10.5 points gives lround(21) = 21 half points; 0.4 points rounds to 1 and is raised
    // to 2.
    r.append("<w:sz w:val=\"").append(QByteArray::number(halfPoints)).append("\"/>");
    r.append("<w:szCs w:val=\"").append(QByteArray::number(halfPoints)).append("\"/>");
    r.append("</w:rPr>");
    return r;
}

// Frame geometry in whole twips; the defaulted equality compares all four fields.
struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const FrameRect &) const = default;
};

// Writes one box as a framed paragraph: geometry, vertical offset, horizontal alignment, run
// properties, then the text split into lines and tabs. previous holds the last frame written on
// this page as widened, so in a run of identical boxes every second one gets the extra twip and no
// two neighbours match.
void appendFrame(QByteArray &out, const PrintedBox &box, FrameRect *previous)
{
    FrameRect f;
    // Box rects are already page-relative twips with the margins added, and the frame is anchored
    // to the page, so the rects are used as they are.
    f.x = static_cast<int>(std::lround(box.rect.left()));
    f.y = static_cast<int>(std::lround(box.rect.top()));
    // A width of 0 would mean "as wide as the text" in a frame.
    f.w = std::max(1, static_cast<int>(std::lround(box.rect.width())));
    // The comparison below uses these rounded values, so boxes that differ by less than half a
    // twip count as being on the same spot.
    f.h = std::max(1, static_cast<int>(std::lround(box.rect.height())));
    // Neighbouring paragraphs with the same frame become one frame, their texts stacked;
    // a twip of width keeps two boxes on the same spot apart.
    if (f == *previous)
        ++f.w;
    *previous = f;

    QString text = box.text;
    // CRLF is replaced first, then any lone CR, so each break counts as one line: "a\r\nb\rc"
    // becomes three lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const qsizetype lines = text.count(u'\n') + 1;

    // Frames have no vertical alignment of their own: the space above the text does it.
    int before = 0;
    // The free height is the frame height minus the estimated text height. Example: a 1000-twip
    // frame with one 10-point line uses 1.15 × 10 × 20 = 230 and leaves 770; centred text gets 385
    // before it and bottom-aligned text gets 770. Text taller than the frame stays at the top.
    const double free = f.h - lines * kLineHeight * box.fontPoints * 20;
    if (free > 0) {
        if (box.alignment & Qt::AlignVCenter)
            before = static_cast<int>(std::lround(free / 2));
        else if (box.alignment & Qt::AlignBottom)
            before = static_cast<int>(std::lround(free));
    }

    const QByteArray rPr = runProperties(box);
    // hRule exact fixes the height, and the page anchors make x and y count from the page's
    // corner.
    out.append("<w:p><w:pPr><w:framePr");
    appendAttribute(out, "w:w", f.w);
    appendAttribute(out, "w:h", f.h);
    out.append(R"( w:hRule="exact" w:wrap="around" w:hAnchor="page" w:vAnchor="page")");
    appendAttribute(out, "w:x", f.x);
    appendAttribute(out, "w:y", f.y);
    out.append("/>");
    if (before > 0) {
        out.append("<w:spacing");
        appendAttribute(out, "w:before", before);
        out.append("/>");
    }
    // Left alignment needs no w:jc. When flags combine, centre wins over right and right over
    // justify.
    if (box.alignment & Qt::AlignHCenter)
        out.append(R"(<w:jc w:val="center"/>)");
    else if (box.alignment & Qt::AlignRight)
        out.append(R"(<w:jc w:val="right"/>)");
    else if (box.alignment & Qt::AlignJustify)
        out.append(R"(<w:jc w:val="both"/>)");
    // The properties go on the paragraph mark as well as on the run, so the mark is formatted like
    // the text.
    out.append(rPr).append("</w:pPr><w:r>").append(rPr);

    const QStringList lineTexts = text.split(u'\n');
    for (qsizetype l = 0; l < lineTexts.size(); ++l) {
        if (l > 0)
            out.append("<w:br/>");
        // Tabs become w:tab and empty pieces are skipped, so "\ta" writes a tab and then one w:t.
        const QStringList pieces = lineTexts.at(l).split(u'\t');
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            if (p > 0)
                out.append("<w:tab/>");
            if (pieces.at(p).isEmpty())
                continue;
            out.append(R"(<w:t xml:space="preserve">)");
            appendEscaped(out, pieces.at(p));
            out.append("</w:t>");
        }
    }
    out.append("</w:r></w:p>");
}

QByteArray sectionProperties(const CertificatePage &page)
{
    // A missing or non-positive size falls back to A4 in the page's orientation.
    int w = static_cast<int>(std::lround(page.paperTwips.width()));
    int h = static_cast<int>(std::lround(page.paperTwips.height()));
    if (w <= 0 || h <= 0) {
        w = page.landscape ? kA4Height : kA4Width;
        h = page.landscape ? kA4Width : kA4Height;
    }
    QByteArray s("<w:sectPr><w:pgSz");
    appendAttribute(s, "w:w", w);
    appendAttribute(s, "w:h", h);
    if (page.landscape)
        s.append(R"( w:orient="landscape")");
    // Code 256, the same value as CertificateReport::kKagitKullanici, is left out, and so are zero
    // and negative codes.
    if (page.paperCode > 0 && page.paperCode != 256)
        appendAttribute(s, "w:code", page.paperCode); // the printer's paper, as the printer path asks for it
    // The margins are zero because the frame positions already include the report's margins.
    s.append(
        R"(/><w:pgMar w:top="0" w:right="0" w:bottom="0" w:left="0" w:header="0" w:footer="0" w:gutter="0"/>)");
    s.append("</w:sectPr>");
    return s;
}

// The body paragraph the page's frames hang on. It carries the page's section when another page
// follows; kept one point high so that it never pushes anything onto a new page.
QByteArray anchorParagraph(const QByteArray &section)
{
    // When a section is given it goes inside pPr, which makes this paragraph the last one of that
    // section.
    QByteArray p(R"(<w:p><w:pPr><w:spacing w:line="20" w:lineRule="exact"/>)"
                 R"(<w:rPr><w:sz w:val="2"/><w:szCs w:val="2"/></w:rPr>)");
    p.append(section).append("</w:pPr></w:p>");
    return p;
}

QString zipErrorText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // System errors are worded by sistemHatasi from the system code. Other libzip errors use
    // libzip's own text, with a fallback that carries the numeric code.
    const QString text = zip_error_system_type(&e) == ZIP_ET_SYS
        ? sistemHatasi(zip_error_code_system(&e), DosyaIslemi::Yazma)
        : sistemMetni(QString::fromLocal8Bit(zip_error_strerror(&e)), QStringLiteral("ZIP hatası %1").arg(code),
              DosyaIslemi::Yazma);
    zip_error_fini(&e);
    return text;
}

bool addBuffer(zip_t *zip, const char *name, const char *data, size_t size)
{
    // freep is 0, so libzip never frees data, which points at the static parts.
    zip_source_t *source = zip_source_buffer(zip, data, size, 0);
    if (!source)
        return false;
    // After a failed add the source still belongs to the caller and is freed here.
    if (zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

} // namespace

struct DocxSink::Body {
    QFile file;
};

// Nothing is opened here; the temporary file is created by the first open or addPage.
DocxSink::DocxSink(const QString &path) : m_path(path) { }

DocxSink::~DocxSink()
{
    // The temporary body file of an unfinished document is removed.
    abort();
}

bool DocxSink::open(QString *hata)
{
    // A document that is already open needs nothing, so addPage can call this every time.
    if (m_body)
        return true;
    if (!ciktiYoluUygun(m_path, hata))
        return false;
    QString temp;
    // The body is written under a reserved temporary name beside the target, with the .xml suffix.
    if (!reserveTempBeside(m_path, QStringLiteral(".xml"), &temp, hata))
        return false;
    auto body = std::make_unique<Body>();
    body->file.setFileName(temp);
    if (!body->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (hata)
            *hata = QStringLiteral("Word dosyası oluşturulamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(m_path), dosyaHatasi(body->file, DosyaIslemi::Yazma));
        QFile::remove(temp);
        return false;
    }
    m_body = std::move(body);
    m_pendingSection.clear();
    // The page count and the pending section restart with each new body.
    m_pages = 0;
    return writeBody(QByteArray(kDocumentHead), hata);
}

bool DocxSink::writeBody(const QByteArray &bytes, QString *hata)
{
    // Any short write is a failure. The body is discarded, so the next addPage starts a new
    // document.
    if (m_body->file.write(bytes) == bytes.size())
        return true;
    if (hata)
        *hata = QStringLiteral("Word dosyası yazılamadı: %1 (%2)")
                     .arg(QDir::toNativeSeparators(m_path), dosyaHatasi(m_body->file, DosyaIslemi::Yazma));
    abort();
    return false;
}

bool DocxSink::addPage(const CertificatePage &page, QString *hata)
{
    if (!open(hata))
        return false;
    QByteArray xml;
    // A rough size estimate: 640 bytes per box plus 512 for the section paragraph.
    xml.reserve(static_cast<qsizetype>(page.boxes.size()) * 640 + 512);
    // The previous page's section closes that page before this page's frames start; the first page
    // has no such section.
    if (!m_pendingSection.isEmpty())
        xml.append(anchorParagraph(m_pendingSection));
    // Reset for each page so that the widening compares frames on one page only.
    FrameRect previous;
    for (const PrintedBox &box : page.boxes) {
        // Hidden, empty or zero-size boxes write nothing.
        if (!box.visible || box.text.isEmpty() || box.rect.width() <= 0 || box.rect.height() <= 0)
            continue;
        appendFrame(xml, box, &previous);
    }
    if (!writeBody(xml, hata))
        return false;
    // This page's section waits for the next page or for finish.
    m_pendingSection = sectionProperties(page);
    ++m_pages;
    return true;
}

bool DocxSink::finish(QString *hata)
{
    // Finishing without a page is an error and discards the body; no target file is created.
    if (!m_body || m_pages == 0) {
        if (hata)
            *hata = QStringLiteral("Aktarılacak sayfa yok; Word dosyası oluşturulmadı.");
        abort();
        return false;
    }
    // The last section sits at the end of the body, not in a paragraph.
    if (!writeBody(anchorParagraph(QByteArray()) + m_pendingSection + kDocumentTail, hata))
        return false;
    // The body must be complete on disk before libzip reads it as a file source.
    m_body->file.close();
    if (m_body->file.error() != QFileDevice::NoError) {
        if (hata)
            *hata = QStringLiteral("Word dosyası yazılamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(m_path), dosyaHatasi(m_body->file, DosyaIslemi::Yazma));
        abort();
        return false;
    }

    // libzip builds the archive under a temporary name beside the target and renames it at close.
    int code = 0;
    // ZIP_TRUNCATE replaces an existing target instead of adding to it; the replacement takes
    // place at zip_close.
    zip_t *zip = zip_open(cPath(m_path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        if (hata)
            *hata = QStringLiteral("Word dosyası oluşturulamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(m_path), zipErrorText(code));
        abort();
        return false;
    }
    // The fixed parts go in first, and the && chain stops at the first failed add.
    bool ok = addBuffer(zip, "[Content_Types].xml", kContentTypes, sizeof kContentTypes - 1)
        && addBuffer(zip, "_rels/.rels", kPackageRels, sizeof kPackageRels - 1)
        && addBuffer(zip, "word/_rels/document.xml.rels", kDocumentRels, sizeof kDocumentRels - 1)
        && addBuffer(zip, "word/styles.xml", kStyles, sizeof kStyles - 1);
    if (ok) {
        // The whole body file (start 0, length -1) is read when the archive is written at
        // zip_close, so the temporary file has to stay until then.
        zip_source_t *document = zip_source_file(zip, cPath(m_body->file.fileName()).constData(), 0, -1);
        ok = document && zip_file_add(zip, "word/document.xml", document, ZIP_FL_ENC_UTF_8) >= 0;
        if (document && !ok)
            zip_source_free(document);
    }
    // zip_discard frees the archive without writing it.
    if (!ok || zip_close(zip) != 0) {
        if (hata)
            *hata = QStringLiteral("Word dosyası yazılamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(m_path), zipErrorText(zip_error_code_zip(zip_get_error(zip))));
        zip_discard(zip);
        abort();
        return false;
    }
    // The temporary body is removed only after a successful close.
    QFile::remove(m_body->file.fileName());
    m_body.reset();
    m_pendingSection.clear();
    return true;
}

void DocxSink::abort()
{
    // Closes and deletes the temporary body if one is open. m_pages and the pending section are
    // reset either way, so a second call only clears them again.
    if (m_body) {
        m_body->file.close();
        QFile::remove(m_body->file.fileName());
        m_body.reset();
    }
    m_pendingSection.clear();
    m_pages = 0;
}

} // namespace belgebas

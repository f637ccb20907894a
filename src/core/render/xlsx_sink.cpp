/*
 * Writes certificate pages as rows of a one-sheet xlsx workbook through libxlsxwriter. open()
 * reserves a temporary file beside the target and starts a constant-memory workbook there. The
 * first addPage() fixes the columns and writes the caption row, and each page then fills row
 * m_pages+1. finish() packs the workbook and moves the temporary file onto the target. abort(),
 * also run by the destructor and by any failed cell write, frees the workbook and deletes the
 * temporary file.
 */
#include "render/xlsx_sink.h"

#include "common/os_error.h"
#include "render/file_replace.h"
#include "render/output_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

namespace belgebas {
namespace {

constexpr char kSheetName[] = "Belgeler";
constexpr int kLongestCell = 32767; // characters Excel keeps in one cell

// What a cell can carry: no control characters but tab and line feed, and not longer than a
// cell holds.
QString cellText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 control characters other than tab and line feed are dropped, so "1\r\n2" becomes
        // "1\n2".
        if (u < 0x20 && u != u'\t' && u != u'\n')
            continue;
        clean.append(c);
    }
    if (clean.size() > kLongestCell) {
        // Cutting at 32767 UTF-16 units can split a surrogate pair. Dropping the lone high
        // surrogate leaves 32766 units and no broken character.
        clean.truncate(kLongestCell);
        if (clean.back().isHighSurrogate())
            clean.chop(1);
    }
    return clean;
}

QString leadingBlanksRemoved(const QString &text)
{
    // Only leading whitespace is removed; trailing blanks of a caption stay.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

const PrintedBox *visibleBoxOfSlot(const CertificatePage &page, int slot)
{
    // Returns the first visible box of the slot, or nullptr when the page has none; that column's
    // cell is then left empty.
    for (const PrintedBox &box : page.boxes) {
        if (box.visible && box.slot == slot)
            return &box;
    }
    return nullptr;
}

} // namespace

struct XlsxSink::Book {
    QString tempPath;
    QByteArray tempName; // as libxlsxwriter takes it
    QByteArray tempDir;
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *header = nullptr;
    lxw_format *text = nullptr;
};

XlsxSink::XlsxSink(const QString &path) : m_path(path) { }

XlsxSink::~XlsxSink()
{
    abort();
}

bool XlsxSink::open(QString *hata)
{
    // A second call does nothing, which lets addPage() call open() for every page.
    if (m_book)
        return true;
    if (!ciktiYoluUygun(m_path, hata))
        return false;
    auto book = std::make_unique<Book>();
    if (!reserveTempBeside(m_path, QStringLiteral(".xlsx"), &book->tempPath, hata))
        return false;
    // The folder takes files; libxlsxwriter creates this one itself when it packs the workbook,
    // with the permissions a new file gets.
    QFile::remove(book->tempPath);
    book->tempName = cPath(book->tempPath);
    // The rows wait in temporary files until the workbook is packed; keep them on the target's
    // disk rather than in a temporary folder that may live in memory.
    book->tempDir = cPath(QFileInfo(book->tempPath).absolutePath());
    lxw_workbook_options options = {};
    // In constant-memory mode, rows must be written in increasing order. Row 0 holds the captions
    // and each page writes only the next row, which keeps that order.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = book->tempDir.data();
    book->workbook = workbook_new_opt(book->tempName.constData(), &options);
    if (book->workbook)
        book->sheet = workbook_add_worksheet(book->workbook, kSheetName);
    // Failing to create the workbook or the sheet both end here. A workbook that was made is
    // freed, and the reserved file is removed.
    if (!book->sheet) {
        if (hata)
            *hata = QStringLiteral("Excel dosyası oluşturulamadı: %1").arg(QDir::toNativeSeparators(m_path));
        if (book->workbook)
            lxw_workbook_free(book->workbook);
        QFile::remove(book->tempPath);
        return false;
    }
    book->header = workbook_add_format(book->workbook);
    format_set_bold(book->header);
    // The "@" format marks cells as text in Excel. Data cells get it through the column format set
    // in chooseColumns.
    format_set_num_format(book->header, "@");
    book->text = workbook_add_format(book->workbook);
    format_set_num_format(book->text, "@");
    m_book = std::move(book);
    // Columns are chosen again from the next first page, so a reopened sink starts clean.
    m_slots.clear();
    m_pages = 0;
    return true;
}

bool XlsxSink::writeCell(int row, int column, const QString &text, bool header, QString *hata)
{
    const QByteArray utf8 = cellText(text).toUtf8();
    const lxw_error result = worksheet_write_string(m_book->sheet, static_cast<lxw_row_t>(row),
        static_cast<lxw_col_t>(column), utf8.constData(), header ? m_book->header : nullptr);
    if (result == LXW_NO_ERROR)
        return true;
    if (hata) {
        // This error means the row passed libxlsxwriter's limit. The message gives LXW_ROW_MAX-1
        // as the most certificates, since row 0 holds the captions.
        if (result == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
            *hata = QStringLiteral("Excel sayfası bu kadar belge almıyor (en çok %1 satır).")
                         .arg(LXW_ROW_MAX - 1);
        else
            *hata = QStringLiteral("Excel dosyasına yazılamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(m_path), sistemMetni(QString::fromLatin1(lxw_strerror(result)),
                             QStringLiteral("kitaplık hatası %1").arg(int(result)), DosyaIslemi::Yazma));
    }
    // Any failed cell abandons the whole workbook, so callers only need to pass false on.
    abort();
    return false;
}

bool XlsxSink::chooseColumns(const CertificatePage &page, QString *hata)
{
    std::vector<const PrintedBox *> boxes;
    for (const PrintedBox &box : page.boxes) {
        // Hidden boxes and slots outside 1..49 get no column. When a slot appears twice, its first
        // visible box is kept.
        if (!box.visible || box.slot < 1 || box.slot > 49)
            continue;
        const bool seen = std::any_of(
            boxes.begin(), boxes.end(), [&](const PrintedBox *b) { return b->slot == box.slot; });
        if (!seen)
            boxes.push_back(&box);
    }
    // Columns follow slot number: boxes of slots 7, 2 and 15 become columns 2, 7, 15 from left to
    // right.
    std::stable_sort(boxes.begin(), boxes.end(),
        [](const PrintedBox *a, const PrintedBox *b) { return a->slot < b->slot; });

    for (size_t c = 0; c < boxes.size(); ++c) {
        const QString caption = leadingBlanksRemoved(boxes[c]->caption);
        // Wide enough for the caption or the first value, whichever is longer, within reason.
        const qsizetype longest = std::max(caption.size(), boxes[c]->text.size());
        // The width is the longer of the caption and the first page's value, plus 2, kept between
        // 8 and 60. A 3-letter caption gives 8; a 100-character value gives 60.
        const double width = static_cast<double>(std::clamp<qsizetype>(longest + 2, 8, 60));
        worksheet_set_column(
            m_book->sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, m_book->text);
        m_slots.push_back(boxes[c]->slot);
    }
    // Freezing one row keeps the captions in view while scrolling.
    worksheet_freeze_panes(m_book->sheet, 1, 0);
    for (size_t c = 0; c < boxes.size(); ++c) {
        if (!writeCell(0, static_cast<int>(c), leadingBlanksRemoved(boxes[c]->caption), true, hata))
            return false;
    }
    return true;
}

bool XlsxSink::addPage(const CertificatePage &page, QString *hata)
{
    if (!open(hata))
        return false;
    // Only the first page decides the columns. On later pages, values of slots without a column
    // are left out.
    if (m_pages == 0 && !chooseColumns(page, hata))
        return false;
    const int row = m_pages + 1;
    for (size_t c = 0; c < m_slots.size(); ++c) {
        const PrintedBox *box = visibleBoxOfSlot(page, m_slots[c]);
        // A column whose slot has no visible box on this page is skipped, so its cell stays empty.
        if (box && !writeCell(row, static_cast<int>(c), box->text, false, hata))
            return false;
    }
    ++m_pages;
    return true;
}

bool XlsxSink::finish(QString *hata)
{
    // Calling finish() without any page, or without open(), makes no file at all.
    if (!m_book || m_pages == 0) {
        if (hata)
            *hata = QStringLiteral("Aktarılacak sayfa yok; Excel dosyası oluşturulmadı.");
        abort();
        return false;
    }
    const QString tempPath = m_book->tempPath;
    if (m_slots.empty() && m_book->sheet->optimize_tmpfile) {
        // An empty sheet is packed without reading its row store, which would stay open.
        std::fclose(m_book->sheet->optimize_tmpfile);
        m_book->sheet->optimize_tmpfile = nullptr;
    }
    // workbook_close() frees the workbook whatever happens.
    const lxw_error result = workbook_close(m_book->workbook);
    // The Book is dropped right after closing, so abort() and the destructor cannot free the
    // closed workbook a second time.
    m_book.reset();
    if (result != LXW_NO_ERROR) {
        if (hata)
            *hata = QStringLiteral("Excel dosyası yazılamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(m_path), sistemMetni(QString::fromLatin1(lxw_strerror(result)),
                             QStringLiteral("kitaplık hatası %1").arg(int(result)), DosyaIslemi::Yazma));
        QFile::remove(tempPath);
        return false;
    }
    // A replaced target passes its permissions to the new file. A new target keeps the temporary
    // file's own permissions.
    if (QFileInfo::exists(m_path))
        QFile::setPermissions(tempPath, QFile::permissions(m_path));
    if (!replaceFile(tempPath, m_path, hata)) {
        // When the replacement fails, only the temporary file is removed here.
        QFile::remove(tempPath);
        return false;
    }
    return true;
}

void XlsxSink::abort()
{
    if (m_book) {
        // The row store of constant-memory mode is closed only when the workbook is packed.
        if (m_book->sheet && m_book->sheet->optimize_tmpfile) {
            std::fclose(m_book->sheet->optimize_tmpfile);
            m_book->sheet->optimize_tmpfile = nullptr;
        }
        lxw_workbook_free(m_book->workbook);
        QFile::remove(m_book->tempPath);
        m_book.reset();
    }
    // Clearing the columns and the count lets the sink start over from a fresh open().
    m_slots.clear();
    m_pages = 0;
}

} // namespace belgebas

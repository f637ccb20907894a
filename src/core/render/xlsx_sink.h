#pragma once

#include "render/certificate_page.h"

#include <QString>

#include <memory>
#include <vector>

namespace belgebas {

// An Excel workbook (.xlsx) with one sheet, "Belgeler": a header row of captions, then one row
// per certificate and one column per printed field, the values as printed and kept as texts
// ("05.07.2004" and "00123" stay what they are). The columns come from the first page: its
// visible boxes of the slots 1 to 49 in slot order. Rows go to disk as they arrive
// (constant memory); finish() puts the file in place.
class XlsxSink final : public PageSink {
public:
    explicit XlsxSink(const QString &path);
    ~XlsxSink() override;

    // Checks the folder and starts the workbook. addPage() opens on its own when needed.
    bool open(QString *hata);
    bool addPage(const CertificatePage &page, QString *hata) override;
    // Fails, leaving nothing, when no page was added.
    bool finish(QString *hata) override;
    void abort() override;

    int pageCount() const { return m_pages; }

private:
    struct Book;

    bool chooseColumns(const CertificatePage &page, QString *hata);
    bool writeCell(int row, int column, const QString &text, bool header, QString *hata);

    QString m_path;
    std::unique_ptr<Book> m_book;
    std::vector<int> m_slots; // one per column
    int m_pages = 0;
};

} // namespace belgebas

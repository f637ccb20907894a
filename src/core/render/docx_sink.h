#pragma once

#include "render/certificate_page.h"

#include <QString>

#include <memory>

namespace belgebas {

// A Word document (.docx) with one page per certificate: each page its own section with the
// paper, orientation and zero margins, each printed box a paragraph in a frame at its twip
// position on the page. The document text is streamed to a temporary file beside the target
// as pages arrive, so memory stays flat however long the run; finish() packs it and puts the
// file in place.
class DocxSink final : public PageSink {
public:
    explicit DocxSink(const QString &path);
    ~DocxSink() override;

    // Checks the folder and starts the temporary file. addPage() opens on its own when needed.
    bool open(QString *hata);
    bool addPage(const CertificatePage &page, QString *hata) override;
    // Fails, leaving nothing, when no page was added.
    bool finish(QString *hata) override;
    void abort() override;

    int pageCount() const { return m_pages; }

private:
    struct Body;

    bool writeBody(const QByteArray &bytes, QString *hata);

    QString m_path;
    std::unique_ptr<Body> m_body;
    QByteArray m_pendingSection; // sectPr of the last page, written once the next page (or the end) shows up
    int m_pages = 0;
};

} // namespace belgebas

#pragma once

#include "render/certificate_page.h"
#include "render/certificate_painter.h"

#include <QString>

#include <memory>

class QPainter;
class QPdfWriter;
class QSaveFile;

namespace belgebas {

// A PDF with one page per certificate: paper and orientation from the page, no margins,
// fonts embedded as subsets, text kept as text. Written under a temporary name beside the
// target; finish() puts it in place.
class PdfSink final : public PageSink {
public:
    explicit PdfSink(const QString &yol);
    ~PdfSink() override;

    // Checks the folder and starts the temporary file. addPage() opens on its own when needed.
    bool open(QString *hata);
    bool addPage(const CertificatePage &page, QString *hata) override;
    bool finish(QString *hata) override;
    void abort() override;

    int sayfaSayisi() const { return m_sayfa; }

private:
    QString m_yol;
    std::unique_ptr<QSaveFile> m_dosya;
    std::unique_ptr<QPdfWriter> m_yazici;
    std::unique_ptr<QPainter> m_painter;
    TasmaIzleyici m_tasma;
    int m_sayfa = 0;
};

} // namespace belgebas

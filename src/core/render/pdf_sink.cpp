/*
 * Writes certificate pages into one PDF through a QSaveFile, so the target path receives the file
 * only when finish() commits it. open(), or the first addPage(), checks the path and starts the
 * file with a QPdfWriter on it. Each addPage() paints one page with a single QPainter kept across
 * pages, and finish() ends the painter and commits. Any failure in addPage() aborts the whole
 * file, after which the sink can be opened again from scratch.
 */
#include "render/pdf_sink.h"

#include "common/os_error.h"
#include "render/output_path.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace belgebas {

PdfSink::PdfSink(const QString &yol) : m_yol(yol) { }

PdfSink::~PdfSink()
{
    // A sink destroyed without finish() leaves nothing at the target; after finish() there is
    // nothing left to drop.
    abort();
}

bool PdfSink::open(QString *hata)
{
    // Already open: a second call changes nothing.
    if (m_dosya)
        return true;
    if (!ciktiYoluUygun(m_yol, hata))
        return false;
    auto dosya = std::make_unique<QSaveFile>(m_yol);
    // Without the fallback, a folder where no temporary file can be made fails here instead of the
    // target being written in place.
    dosya->setDirectWriteFallback(false);
    if (!dosya->open(QIODevice::WriteOnly)) {
        if (hata)
            *hata = QStringLiteral("PDF dosyası oluşturulamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(m_yol), dosyaHatasi(*dosya, DosyaIslemi::Yazma));
        return false;
    }
    m_dosya = std::move(dosya);
    m_yazici = std::make_unique<QPdfWriter>(m_dosya.get());
    m_yazici->setTitle(QStringLiteral("Belge Basımı"));
    m_yazici->setCreator(QStringLiteral("Belge Basımı"));
    m_sayfa = 0;
    return true;
}

bool PdfSink::addPage(const CertificatePage &page, QString *hata)
{
    if (!open(hata))
        return false;
    const QPageLayout duzen = sayfaDuzeni(page);
    // The first page takes the layout set before the painter begins; later pages get theirs before
    // newPage(), so a page with other paper or orientation starts at its own size.
    if (m_sayfa == 0) {
        m_yazici->setPageLayout(duzen);
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_yazici.get())) {
            if (hata)
                *hata = QStringLiteral("PDF dosyasına yazılamadı: %1").arg(QDir::toNativeSeparators(m_yol));
            abort();
            return false;
        }
    } else {
        if (!m_yazici->pageLayout().isEquivalentTo(duzen))
            m_yazici->setPageLayout(duzen);
        if (!m_yazici->newPage()) {
            if (hata)
                *hata = QStringLiteral("PDF dosyasına yeni sayfa eklenemedi: %1")
                             .arg(QDir::toNativeSeparators(m_yol));
            abort();
            return false;
        }
    }
    paintCertificatePage(*m_painter, page, QPointF(), &m_tasma);
    ++m_sayfa;
    return true;
}

bool PdfSink::finish(QString *hata)
{
    // finish() without any page, or after an abort, makes no empty PDF.
    if (!m_dosya || m_sayfa == 0) {
        if (hata)
            *hata = QStringLiteral("Basılacak sayfa yok; PDF dosyası oluşturulmadı.");
        abort();
        return false;
    }
    m_painter->end();
    m_painter.reset();
    // The painter and writer go before commit, so nothing is written into the file once it is in
    // place.
    m_yazici.reset();
    if (m_dosya->error() != QFileDevice::NoError || !m_dosya->commit()) {
        if (hata)
            *hata = QStringLiteral("PDF dosyası yazılamadı: %1 (%2)")
                         .arg(QDir::toNativeSeparators(m_yol), dosyaHatasi(*m_dosya, DosyaIslemi::Yazma));
        m_dosya.reset();
        return false;
    }
    m_dosya.reset();
    return true;
}

void PdfSink::abort()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_yazici.reset();
    if (m_dosya)
        m_dosya->cancelWriting();
    m_dosya.reset(); // an uncommitted QSaveFile removes its temporary file
    m_sayfa = 0;
}

} // namespace belgebas

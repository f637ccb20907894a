/*
 * Writes each certificate page as a PNG at a chosen dpi into a target folder. Pages are painted
 * into one reused QImage and saved as sayfa-0001.png, sayfa-0002.png and so on into a hidden
 * temporary folder. The temporary folder goes inside the target folder when it exists, else beside
 * it. finish() moves the pages into place, renaming the whole folder at once when the target does
 * not exist yet. Each failure calls abort(), which deletes the temporary folder and the pages in
 * it. open() may be called again, and addPage() calls it itself.
 */
#include "render/image_sink.h"

#include "common/os_error.h"
#include "render/length.h"
#include "render/output_path.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace belgebas {
namespace {

constexpr double kInchPerMeter = 39.37007874015748;
// Beyond this a page is no certificate but a mistake; refuse before allocating it.
constexpr qint64 kEnFazlaPiksel = 400LL * 1000 * 1000;

} // namespace

ImageSink::ImageSink(const QString &klasor, int dpi) : m_klasor(klasor), m_dpi(dpi) { }

ImageSink::~ImageSink()
{
    abort();
}

QString ImageSink::dosyaAdi(int sayfaNo)
{
    // Four zero-padded digits keep pages in order by name: page 7 is sayfa-0007.png.
    return QStringLiteral("sayfa-%1.png").arg(sayfaNo, 4, 10, QLatin1Char('0'));
}

bool ImageSink::open(QString *hata)
{
    // A second call keeps the pages already written.
    if (m_gecici)
        return true;
    if (m_dpi < 10 || m_dpi > 2400) {
        if (hata)
            *hata = QStringLiteral("Resim çözünürlüğü 10 ile 2400 dpi arasında olmalı (verilen: %1).")
                         .arg(m_dpi);
        return false;
    }
    if (!ciktiKlasoruUygun(m_klasor, hata))
        return false;
    const QFileInfo hedef(m_klasor);
    // An existing target folder holds the temporary folder inside it; otherwise the temporary
    // folder goes in the target's parent. /out/resimler, if missing, gives /out/.belgebas-XXXXXX,
    // so the final rename stays in one folder.
    const QString ana = hedef.exists() ? hedef.absoluteFilePath() : hedef.absolutePath();
    auto gecici = std::make_unique<QTemporaryDir>(QDir(ana).filePath(QStringLiteral(".belgebas-XXXXXX")));
    if (!gecici->isValid()) {
        if (hata)
            *hata = QStringLiteral("Çıktı klasörüne yazılamıyor: %1 (%2)")
                         .arg(QDir::toNativeSeparators(ana), sistemMetni(gecici->errorString(), QStringLiteral("geçici klasör oluşturulamadı"), DosyaIslemi::Yazma));
        return false;
    }
    m_gecici = std::move(gecici);
    m_dosyalar.clear();
    return true;
}

bool ImageSink::addPage(const CertificatePage &page, QString *hata)
{
    if (!open(hata))
        return false;
    // Rounding up keeps a fractional edge pixel, so 2480.4 becomes 2481.
    const qint64 en = static_cast<qint64>(std::ceil(Length::twips(page.paperTwips.width()).toDevice(m_dpi)));
    const qint64 boy
        = static_cast<qint64>(std::ceil(Length::twips(page.paperTwips.height()).toDevice(m_dpi)));
    // The product is taken in 64 bits, so a huge page is refused here rather than overflowing.
    if (en <= 0 || boy <= 0 || en * boy > kEnFazlaPiksel) {
        if (hata)
            *hata = QStringLiteral("Sayfa bu çözünürlükte resme çevrilemeyecek kadar büyük (%1 x %2 nokta).")
                         .arg(en)
                         .arg(boy);
        abort();
        return false;
    }
    // The buffer is reallocated only when the page size changes between pages.
    if (m_resim.width() != en || m_resim.height() != boy) {
        m_resim = QImage(static_cast<int>(en), static_cast<int>(boy), QImage::Format_RGB32);
        if (m_resim.isNull()) {
            if (hata)
                *hata = QStringLiteral("Sayfa resmi için bellek ayrılamadı.");
            abort();
            return false;
        }
        // This stores the dpi in the PNG: 300 dpi is 11811 dots per metre.
        const int dpm = static_cast<int>(std::lround(m_dpi * kInchPerMeter));
        m_resim.setDotsPerMeterX(dpm);
        m_resim.setDotsPerMeterY(dpm);
    }
    // The buffer is reused, so without this the previous page's drawing would show through.
    m_resim.fill(Qt::white);
    {
        QPainter painter(&m_resim);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintCertificatePage(painter, page, QPointF(), &m_tasma);
    }
    // The number is the count of saved pages plus one, so the names have no gaps.
    const QString ad = dosyaAdi(static_cast<int>(m_dosyalar.size()) + 1);
    if (!m_resim.save(QDir(m_gecici->path()).filePath(ad), "PNG")) {
        if (hata)
            *hata = QStringLiteral("Sayfa resmi yazılamadı: %1").arg(QDir::toNativeSeparators(m_klasor));
        abort();
        return false;
    }
    m_dosyalar.append(ad);
    return true;
}

bool ImageSink::finish(QString *hata)
{
    // With no page added, the temporary folder is removed and the target is left untouched.
    if (!m_gecici || m_dosyalar.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Basılacak sayfa yok; resim oluşturulmadı.");
        abort();
        return false;
    }
    const QFileInfo hedef(m_klasor);
    const QString hedefYol = hedef.absoluteFilePath();
    if (!hedef.exists()) {
        // The whole folder appears in one step.
        if (QDir().rename(m_gecici->path(), hedefYol)) {
            // Autoremove is turned off before reset, so destroying the QTemporaryDir does not
            // delete the folder that now carries the target's name.
            m_gecici->setAutoRemove(false);
            m_gecici.reset();
            m_dosyalar.clear();
            return true;
        }
        // If the rename failed, the target folder is created and the pages are moved one by one.
        if (!QDir().mkdir(hedefYol)) {
            if (hata)
                *hata = QStringLiteral("Çıktı klasörü oluşturulamadı: %1")
                             .arg(QDir::toNativeSeparators(hedefYol));
            abort();
            return false;
        }
    }
    const QDir kaynak(m_gecici->path());
    const QDir varis(hedefYol);
    for (const QString &ad : std::as_const(m_dosyalar)) {
        const QString yeni = varis.filePath(ad);
        // QFile::rename does not overwrite, so an existing page of the same name is removed first.
        // Other files in the folder stay.
        if (QFileInfo::exists(yeni))
            QFile::remove(yeni);
        if (!QFile::rename(kaynak.filePath(ad), yeni)) {
            if (hata)
                *hata
                    = QStringLiteral("Sayfa resmi yerine konamadı: %1").arg(QDir::toNativeSeparators(yeni));
            // Pages moved before the failure stay in the target; the rest go with the temporary
            // folder.
            abort();
            return false;
        }
    }
    // This deletes the temporary folder, which is now empty.
    m_gecici.reset();
    m_dosyalar.clear();
    return true;
}

void ImageSink::abort()
{
    m_gecici.reset(); // removes the hidden folder with what it holds
    m_dosyalar.clear();
}

} // namespace belgebas

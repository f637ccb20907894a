/*
 * Collects certificate pages into one output: a PDF at a set path, or a named or default printer.
 * addPage and basilamayanKenar both call open(), which builds the QPrinter once and reads the
 * printer's calibration; each page then gets its paper layout, a begun painter or a new sheet, the
 * correction transform and the drawing. finish() ends painting and, under CUPS, sends the drawn
 * temporary file as one checked job, otherwise renames the temporary PDF onto the path. Any
 * failure calls abort(), which drops printer, painter, temporary file and page count so the sink
 * can start over.
 */
#include "printing/printer_sink.h"

#include "common/os_error.h"
#include "printing/cups_kuyrugu.h"
#include "render/length.h"
#include "render/output_path.h"
#include "render/printer_calibration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace belgebas {

// An empty name makes open() use the system's default printer.
PrinterSink::PrinterSink(const QString &yaziciAdi) : m_ad(yaziciAdi) { }

PrinterSink::~PrinterSink()
{
    // A sink destroyed before finish() cancels the job under way and removes its temporary file.
    abort();
}

void PrinterSink::Yazici_Kalitesi(const QString &durum)
{
    // Case does not matter, so "normal" and "Koyu" both match; any other text leaves the quality
    // as it was.
    const QString buyuk = durum.toUpper();
    if (buyuk == QStringLiteral("NORMAL"))
        m_kalite = YaziciKalitesi::Normal;
    else if (buyuk == QStringLiteral("KOYU"))
        m_kalite = YaziciKalitesi::Koyu;
}

int PrinterSink::cozunurluk() const
{
    // open() applies this resolution, so a quality change after the printer is open counts only
    // from the next opening; gonder() also reads the quality for the job.
    return m_kalite == YaziciKalitesi::Koyu ? 600 : 300;
}

QStringList PrinterSink::yazicilar()
{
    return QPrinterInfo::availablePrinterNames();
}

bool PrinterSink::open(QString *hata)
{
    // Repeated calls are cheap: only the first builds the printer, later ones keep it.
    if (m_yazici)
        return true;
    auto yazici = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!m_dosya.isEmpty()) {
        if (!ciktiYoluUygun(m_dosya, hata))
            return false;
        // The printer writes under a temporary name; finish() puts the file in place.
        const QFileInfo hedef(m_dosya);
        // The temporary file sits beside the target with a leading dot, e.g. out.pdf gets
        // .out.pdf.ABC123, so finish() can rename it within one folder.
        QTemporaryFile gecici(
            hedef.absoluteDir().filePath(QStringLiteral(".") + hedef.fileName() + QStringLiteral(".XXXXXX")));
        // Kept after the object is gone: the printer writes it by name, and finish() or
        // geciciyiSil() removes it.
        gecici.setAutoRemove(false);
        if (!gecici.open()) {
            if (hata)
                *hata = QStringLiteral("Dosya oluşturulamadı: %1 (%2)")
                             .arg(QDir::toNativeSeparators(m_dosya), dosyaHatasi(gecici, DosyaIslemi::Yazma));
            return false;
        }
        m_geciciDosya = gecici.fileName();
        gecici.close();
        yazici->setOutputFormat(QPrinter::PdfFormat);
        yazici->setOutputFileName(m_geciciDosya);
        // PDF output takes no printer calibration.
        m_duzeltme.reset();
    } else {
        const QStringList varOlanlar = yazicilar();
        QPrinterInfo bilgi
            = m_ad.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_ad);
        if (bilgi.isNull()) {
            if (hata) {
                const QString liste = varOlanlar.isEmpty()
                    ? QStringLiteral("Bilgisayarınızda tanımlı bir YAZICI bulunamadı.")
                    : QStringLiteral("Tanımlı yazıcılar: %1").arg(varOlanlar.join(QStringLiteral(", ")));
                if (!m_ad.isEmpty())
                    *hata = QStringLiteral("\"%1\" adlı yazıcı bulunamadı. %2").arg(m_ad, liste);
                else if (varOlanlar.isEmpty())
                    *hata = liste;
                else
                    *hata = QStringLiteral("Varsayılan yazıcı seçilmemiş. %1").arg(liste);
            }
            return false;
        }
        // Unless a correction was already given, the one saved for this printer is read; a read
        // error stops the opening.
        if (!m_duzeltmeVerildi) {
            QString ayarHatasi;
            m_duzeltme = kayitliDuzeltme(m_ayarKlasoru, bilgi.printerName(), &ayarHatasi);
            // A calibrated printer printing uncorrected would waste forms: better not print.
            if (!ayarHatasi.isEmpty()) {
                if (hata)
                    *hata = ayarHatasi;
                return false;
            }
        }
        yazici->setOutputFormat(QPrinter::NativeFormat);
        yazici->setPrinterName(bilgi.printerName());
#ifdef BELGEBAS_CUPS
        // Qt hands the job to CUPS without reading the answer, so a refused job would pass
        // for printed. Qt still draws it for the queue (its paper and margins), into a file
        // that finish() sends and checks.
        if (!cups::isAlabilir(bilgi.printerName(), hata))
            return false;
        QTemporaryFile gecici(QDir(QDir::tempPath()).filePath(QStringLiteral("belgebas-XXXXXX.prn")));
        gecici.setAutoRemove(false);
        if (!gecici.open()) {
            if (hata)
                *hata = QStringLiteral("Yazdırma için geçici dosya oluşturulamadı: %1")
                             .arg(dosyaHatasi(gecici, DosyaIslemi::Yazma));
            return false;
        }
        m_geciciDosya = gecici.fileName();
        gecici.close();
        yazici->setOutputFileName(m_geciciDosya); // not ".pdf": the queue's own engine writes it
        m_kuyruk = bilgi.printerName();
        // Read once per opening; kenarlarTwips uses it to turn the margins for landscape pages.
        m_yatayDonus = cups::yatayDonusu(m_kuyruk);
#endif
    }
    yazici->setResolution(cozunurluk());
    yazici->setFullPage(true);
    yazici->setDocName(QStringLiteral("Belge Basımı"));
    yazici->setCreator(QStringLiteral("Belge Basımı"));
    m_yazici = std::move(yazici);
    // A fresh opening counts pages from zero and forgets the previous job number.
    m_sayfa = 0;
    m_isNo = 0;
    return true;
}

bool PrinterSink::duzenUygula(const CertificatePage &page, QString *hata)
{
    QPageLayout duzen = sayfaDuzeni(page);
    duzen.setMode(QPageLayout::FullPageMode);
    const QPageLayout simdiki = m_yazici->pageLayout();
    // A page with the same size and orientation as the printer's current layout changes nothing.
    if (simdiki.pageSize().isEquivalentTo(duzen.pageSize()) && simdiki.orientation() == duzen.orientation())
        return true;
    if (m_yazici->setPageLayout(duzen))
        return true;
    // Some drivers refuse a whole layout but take its parts.
    if (m_yazici->setPageSize(duzen.pageSize()) && m_yazici->setPageOrientation(duzen.orientation()))
        return true;
    if (hata)
        *hata = QStringLiteral("Yazıcı bu kağıt boyutunu kabul etmiyor: %1").arg(duzen.pageSize().name());
    return false;
}

bool PrinterSink::addPage(const CertificatePage &page, QString *hata)
{
    if (!open(hata))
        return false;
    if (!duzenUygula(page, hata)) {
        // A refused layout ends the whole job, so pages already drawn are dropped rather than
        // printed in part.
        abort();
        return false;
    }
    // The first page begins the painter on the device; every later page asks for a new sheet.
    if (m_sayfa == 0) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_yazici.get())) {
            if (hata)
                *hata = m_dosya.isEmpty()
                    ? QStringLiteral("Yazıcıya gönderilemedi: %1").arg(m_yazici->printerName())
                    : QStringLiteral("Dosyaya yazdırılamadı: %1").arg(QDir::toNativeSeparators(m_dosya));
            abort();
            return false;
        }
    } else if (!m_yazici->newPage()) {
        if (hata)
            *hata = QStringLiteral("Yazıcıda yeni sayfaya geçilemedi.");
        abort();
        return false;
    }
    if (m_duzeltme && !m_duzeltme->etkisiz()) {
        // The printer's own correction, on the sheet as the device sees it (origin: the paper's corner).
        const double mmX = m_yazici->logicalDpiX() / 25.4;
        const double mmY = m_yazici->logicalDpiY() / 25.4;
        m_painter->setWorldTransform(duzeltmeDonusumu(*m_duzeltme, mmX, mmY));
    }
    // Drawing starts at the printable corner from kenarTwips, not at the paper's edge.
    paintCertificatePage(*m_painter, page, kenarTwips(), &m_tasma);
    ++m_sayfa;
    return true;
}

QPointF PrinterSink::kenarTwips() const
{
    // Unprintable edges of the sheet: the layout counts from where printing can begin.
    const QMarginsF kenar = kenarlarTwips();
    return QPointF(kenar.left(), kenar.top());
}

QMarginsF PrinterSink::kenarlarTwips() const
{
    QMarginsF kenar = m_yazici->pageLayout().minimumMargins();
    // Qt's CUPS support gives the sheet's margins as they stand in portrait whatever the
    // orientation, while the driver turns a landscape page onto the sheet.
    if (!m_kuyruk.isEmpty() && m_yazici->pageLayout().orientation() == QPageLayout::Landscape)
        kenar = yatayKenarlar(kenar, m_yatayDonus);
    // Points to twips: one point is 20 twips, so a 12 pt margin becomes 240.
    return kenar * Length::points(1).toTwips();
}

bool PrinterSink::basilamayanKenar(const CertificatePage &page, QMarginsF *twips, QString *hata)
{
    // The margins depend on the paper and orientation, so the page's layout is applied before
    // reading them.
    if (!open(hata) || !duzenUygula(page, hata))
        return false;
    *twips = kenarlarTwips();
    return true;
}

bool PrinterSink::finish(QString *hata)
{
    // Without a printer or a drawn page there is nothing to finish; abort() still clears any
    // leftover state.
    if (!m_yazici || m_sayfa == 0) {
        if (hata)
            *hata = QStringLiteral("Basılacak sayfa yok.");
        abort();
        return false;
    }
    // A failed end() or an Error or Aborted printer state means the output is incomplete.
    bool tamam = m_painter->end();
    m_painter.reset();
    const bool hatali
        = m_yazici->printerState() == QPrinter::Error || m_yazici->printerState() == QPrinter::Aborted;
    // The CUPS path sends the drawn file as a job, then deletes the temporary file whatever the
    // outcome.
    if (tamam && !hatali && !m_kuyruk.isEmpty()) {
        const bool gitti = gonder(hata);
        m_yazici.reset();
        geciciyiSil();
        m_kuyruk.clear();
        return gitti;
    }
    m_yazici.reset();
    m_kuyruk.clear();
    // QFile::rename does not overwrite, so an existing file at the target path is removed first.
    if (tamam && !hatali && !m_geciciDosya.isEmpty()) {
        if (QFileInfo::exists(m_dosya))
            QFile::remove(m_dosya);
        tamam = QFile::rename(m_geciciDosya, m_dosya);
    }
    if (!tamam || hatali) {
        if (hata)
            *hata = m_dosya.isEmpty()
                ? QStringLiteral("Yazdırma tamamlanamadı.")
                : QStringLiteral("Dosyaya yazdırılamadı: %1").arg(QDir::toNativeSeparators(m_dosya));
        // On failure the temporary file goes and the target path is left without new output.
        geciciyiSil();
        return false;
    }
    // The temporary file now lives at the target path, so its old name is forgotten.
    m_geciciDosya.clear();
    return true;
}

bool PrinterSink::gonder(QString *hata)
{
#ifdef BELGEBAS_CUPS
    const QPageLayout duzen = m_yazici->pageLayout();
    cups::IsSecenekleri secenekler;
    secenekler.belgeAdi = m_yazici->docName();
    // The paper key such as "A4" is what the queue receives as the media option.
    secenekler.kagit = duzen.pageSize().key();
    secenekler.yatay = duzen.orientation() == QPageLayout::Landscape;
    secenekler.yuksekKalite = m_kalite == YaziciKalitesi::Koyu;
    m_isNo = cups::gonder(m_kuyruk, m_geciciDosya, secenekler, hata);
    // The job number is kept in m_isNo; zero means the queue refused and the message is in hata.
    return m_isNo > 0;
#else
    if (hata)
        *hata = QStringLiteral("Yazdırma tamamlanamadı.");
    return false;
#endif
}

void PrinterSink::abort()
{
    // The device is cancelled only while painting is active; otherwise there is nothing drawn to
    // cancel.
    if (m_yazici && m_painter && m_painter->isActive()) {
        m_yazici->abort();
        m_painter->end();
    }
    m_painter.reset();
    m_yazici.reset();
    geciciyiSil();
    m_kuyruk.clear();
    // With the count at zero, a finish() after abort() reports that there are no pages.
    m_sayfa = 0;
}

void PrinterSink::geciciyiSil()
{
    if (!m_geciciDosya.isEmpty())
        QFile::remove(m_geciciDosya);
    m_geciciDosya.clear();
}

} // namespace belgebas

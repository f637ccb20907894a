#pragma once

#include "render/certificate_page.h"
#include "render/certificate_painter.h"
#include "store/printer_settings.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPainter;
class QPrinter;

namespace belgebas {

// The printer quality codes of the Windows printer settings.
enum class YaziciKalitesi : int {
    Normal = -2, // low resolution
    Koyu = -4, // high resolution: darker, finer print
};

// Certificates on a system printer, one sheet each, the paper and orientation of the report,
// the whole sheet addressable. Positions count from the corner of the printer's printable
// area, as on the printers the layouts were measured on.
class PrinterSink final : public PageSink {
public:
    // An empty name means the default printer.
    explicit PrinterSink(const QString &yaziciAdi = QString());
    ~PrinterSink() override;

    // "NORMAL" or "KOYU" in any letter case; any other text changes nothing.
    void Yazici_Kalitesi(const QString &durum);
    YaziciKalitesi kalite() const { return m_kalite; }
    int cozunurluk() const; // dots per inch used for the quality

    // Prints into a PDF file through the printer's own file output instead of a device.
    void setDosyaya(const QString &pdfYolu) { m_dosya = pdfYolu; }

    // The data folder whose layout database holds the printers' corrections: open() applies the
    // one stored for the printer it finds (none stored: prints as without).
    void setAyarKlasoru(const QString &veriKlasoru) { m_ayarKlasoru = veriKlasoru; }
    // A correction given here is used instead of the stored one (nullopt: none at all, e.g. for
    // the calibration sheet itself). Never applied to file output.
    void setDuzeltme(const std::optional<YaziciDuzeltmesi> &d)
    {
        m_duzeltme = d;
        m_duzeltmeVerildi = true;
    }
    // The correction in force after open().
    const std::optional<YaziciDuzeltmesi> &duzeltme() const { return m_duzeltme; }

    // Finds the printer; a name that no printer has gives a message listing those there are.
    bool open(QString *hata);
    bool addPage(const CertificatePage &page, QString *hata) override;
    bool finish(QString *hata) override;
    void abort() override;

    // The printer's unprintable edges for the page's paper and orientation, in twips as the page
    // is turned (the checks before printing take them); opens the printer when needed.
    bool basilamayanKenar(const CertificatePage &page, QMarginsF *twips, QString *hata);

    int sayfaSayisi() const { return m_sayfa; }
    // The print system's number of the job sent by finish(); 0 when it does not give one.
    int isNo() const { return m_isNo; }
    static QStringList yazicilar();

private:
    bool duzenUygula(const CertificatePage &page, QString *hata);
    QPointF kenarTwips() const;
    QMarginsF kenarlarTwips() const;
    bool gonder(QString *hata);
    void geciciyiSil();

    QString m_ad;
    QString m_dosya;
    QString m_geciciDosya;
    QString m_ayarKlasoru;
    std::optional<YaziciDuzeltmesi> m_duzeltme;
    bool m_duzeltmeVerildi = false;
    QString m_kuyruk; // the printer the document is handed to by finish(), when not Qt
    int m_yatayDonus = 90;
    int m_isNo = 0;
    YaziciKalitesi m_kalite = YaziciKalitesi::Normal;
    std::unique_ptr<QPrinter> m_yazici;
    std::unique_ptr<QPainter> m_painter;
    TasmaIzleyici m_tasma;
    int m_sayfa = 0;
};

} // namespace belgebas

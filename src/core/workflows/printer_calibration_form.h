#pragma once

#include "common/result.h"
#include "render/printer_calibration.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace belgebas {

// frm_yazici_ayari's rules without its widgets: the sheet of the selected (or given) form type,
// the printers to choose from, the stored correction of the chosen one, the computation from
// the crosshairs as typed, and the store.
class YaziciAyarFormu {
public:
    explicit YaziciAyarFormu(const QString &veriKlasoru, std::optional<int> formNo = std::nullopt);

    // Prepares the layout database and makes the sheet; a failure is shown, the window stays.
    Sonuc ac();

    const QString &veriKlasoru() const { return m_veriKlasoru; }
    const CertificatePage &sayfa() const { return m_sayfa; }
    const std::vector<AyarArtisi> &artilar() const { return m_artilar; }

    // The installed printers first, then those with a stored correction that are not installed
    // now. `kurulu` are the installed ones (PrinterSink::yazicilar()).
    QStringList yazicilar(const QStringList &kurulu) const;

    // The stored correction, or none (100 %, 0 mm); a stored row that cannot be used is said.
    Sonuclu<YaziciDuzeltmesi> yaziciAyari(const QString &yazici) const;

    // From the measured places as typed (mm, a point or a comma), one (x, y) pair per crosshair
    // in artilar()'s order; pairs left empty are not used, a half-filled pair is an error.
    Sonuclu<DuzeltmeHesabi> hesapla(const std::vector<std::pair<QString, QString>> &olculer) const;

    Sonuc kaydet(const QString &yazici, const YaziciDuzeltmesi &d) const;

private:
    QString m_veriKlasoru;
    std::optional<int> m_formNo;
    CertificatePage m_sayfa;
    std::vector<AyarArtisi> m_artilar;
};

// A number as a user types it: "1,5", "-2.0", " 99 ".
std::optional<double> ondalikSayi(const QString &metin);

} // namespace belgebas

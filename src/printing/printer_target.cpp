/*
 * Opens a PrinterSink for the given printer name, with the data folder's stored corrections, and
 * returns nullptr when open() fails. It also registers that opener through yaziciAciciKur so the
 * core can print.
 */
#include "printing/printer_target.h"

#include "printing/printer_sink.h"
#include "workflows/output_target.h"

namespace belgebas {

std::unique_ptr<PageSink> yaziciHedefiAc(const QString &yaziciAdi, QString *hata, const QString &ayarKlasoru)
{
    auto sink = std::make_unique<PrinterSink>(yaziciAdi);
    // Must come before open(), which looks up the stored correction for the printer it finds.
    sink->setAyarKlasoru(ayarKlasoru);
    if (!sink->open(hata))
        return nullptr;
    return sink;
}

void yaziciHedefiniKur(const QString &veriKlasoru)
{
    yaziciAciciKur(
        [veriKlasoru](const QString &ad, QString *hata) { return yaziciHedefiAc(ad, hata, veriKlasoru); });
}

} // namespace belgebas

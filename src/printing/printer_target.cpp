#include "printing/printer_target.h"

#include "printing/printer_sink.h"
#include "workflows/output_target.h"

namespace belgebas {

std::unique_ptr<PageSink> yaziciHedefiAc(const QString &yaziciAdi, QString *hata)
{
    auto sink = std::make_unique<PrinterSink>(yaziciAdi);
    if (!sink->open(hata))
        return nullptr;
    return sink;
}

void yaziciHedefiniKur()
{
    yaziciAciciKur(&yaziciHedefiAc);
}

} // namespace belgebas

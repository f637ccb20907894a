#pragma once

#include "common/certificate_record.h"
#include "render/certificate_page.h"

#include <QString>

#include <functional>

namespace belgebas {

class CertificateReport;

// Called after each page with the pages done and the pages in the run; false stops the run.
using IlerlemeBildirimi = std::function<bool(int yapilan, int toplam)>;

// Prints records 1..Ogrenci_Sayisi of the array through a copy of the report (from its first
// record) into the sink, one page at a time, and finishes the sink. On a failure or a stop the
// sink is aborted, so no output is left behind, and false comes back with a message.
bool raporuBas(const CertificateReport &rapor, const Ogrenci_Veri_Dizisi &dizi, PageSink &hedef,
    const IlerlemeBildirimi &ilerleme = {}, QString *hata = nullptr);

} // namespace belgebas

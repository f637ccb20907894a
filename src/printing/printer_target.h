#pragma once

#include "render/certificate_page.h"

#include <QString>

#include <memory>

namespace belgebas {

// A printer as a run's target, opened by its name (empty: the default printer); nullptr with a
// message listing the printers there are when no printer has that name.
std::unique_ptr<PageSink> yaziciHedefiAc(const QString &yaziciAdi, QString *hata = nullptr);

// Lets the core's ciktiAc open printers (CiktiTuru::Yazici). Programs that print call it once.
void yaziciHedefiniKur();

} // namespace belgebas

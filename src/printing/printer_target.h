#pragma once

#include "render/certificate_page.h"

#include <QString>

#include <memory>

namespace belgebas {

// A printer as a run's target, opened by its name (empty: the default printer); nullptr with a
// message listing the printers there are when no printer has that name. The printer's correction
// stored in ayarKlasoru's layout database (store/printer_settings.h) is applied.
std::unique_ptr<PageSink> yaziciHedefiAc(
    const QString &yaziciAdi, QString *hata = nullptr, const QString &ayarKlasoru = QString());

// Lets the core's ciktiAc open printers (CiktiTuru::Yazici), with the corrections stored in the
// data folder's layout database. Programs that print call it once they know their data folder.
void yaziciHedefiniKur(const QString &veriKlasoru = QString());

} // namespace belgebas

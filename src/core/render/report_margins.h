#pragma once

#include <QString>

#include <optional>

namespace belgebas {

class CertificateReport;

// Page margins of a report in whole twips, as RpBosluk.ini holds them (Sol_Bosluk,
// Ust_Bosluk, Sag_Bosluk, Alt_Bosluk).
struct Bosluklar {
    qint32 sol = 0;
    qint32 ust = 0;
    qint32 sag = 0;
    qint32 alt = 0;
    bool operator==(const Bosluklar &) const = default;
};

QString rpBoslukDosyasi(const QString &veriKlasoru); // <folder>/RpBosluk.ini

// Reads a report's section of RpBosluk.ini in the data folder. With a left or top margin
// stored, the four stored values come back; otherwise the file counts as holding no margins and
// gets `mevcut` (the report's margins as they stand, all 0 when it is being created), which come
// back. Reading and writing happen here, never in the report itself.
Bosluklar Bosluklari_Yukle(const QString &veriKlasoru, const QString &bolum, const Bosluklar &mevcut);

// The stored margins of a report's section when the file holds a left or top margin; nullopt
// when it counts as holding none (Bosluklari_Yukle would then write the report's own). Only
// reads.
std::optional<Bosluklar> kayitliBosluklar(const QString &veriKlasoru, const QString &bolum);

// The margins window's opening: the same for a report that exists, whose margins become the
// values in force.
Bosluklar Bosluklari_Yukle(const QString &veriKlasoru, CertificateReport &rapor);

// One key of RpBosluk.ini in the data folder; a refused write is ignored.
void Bosluk_Yaz(
    const QString &veriKlasoru, const QString &bolum, const QString &anahtar, const QString &deger);

// The margins window's store: writes the four keys in the order sol, ust, sag, alt, hands the
// values to the report and sends it back to its first record. The caller re-runs the report.
void Bosluklari_Kaydet(const QString &veriKlasoru, CertificateReport &rapor, const Bosluklar &bosluklar);

} // namespace belgebas

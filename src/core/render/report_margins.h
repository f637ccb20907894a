#pragma once

#include <QString>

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

// Reads the report's section of RpBosluk.ini. With a left or top margin stored, the four
// values become the report's margins; otherwise the report's current margins are written to
// the file (right after creation all 0). Returns the values now in force.
Bosluklar Bosluklari_Yukle(CertificateReport &rapor);

// One key of RpBosluk.ini in the data folder; a refused write is ignored.
void Bosluk_Yaz(
    const QString &veriKlasoru, const QString &bolum, const QString &anahtar, const QString &deger);

// The margins window's store: writes the four keys in the order sol, ust, sag, alt, hands the
// values to the report and sends it back to its first record. The caller re-runs the report.
void Bosluklari_Kaydet(CertificateReport &rapor, const Bosluklar &bosluklar);

} // namespace belgebas

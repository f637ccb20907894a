#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace belgebas::gui {

// The open-file dialog of the path columns, as a seam: tests put a function in its place that
// returns the path a user would have chosen.
struct DosyaSecimIstegi {
    QString baslik;
    QString filtre; // Qt filter syntax, "Ad (desen desen)"
    QString onerilenDosya; // the folder and, unless it is a pattern, the name proposed
};

// The chosen file's full path; empty when the dialog was cancelled.
using DosyaSecici = std::function<QString(QWidget *sahip, const DosyaSecimIstegi &istek)>;

QString dosyaSec(QWidget *sahip, const DosyaSecimIstegi &istek);
// Installs a chooser for the process and returns the previous one; an empty function restores
// the real dialog.
DosyaSecici dosyaSeciciKur(DosyaSecici secici);

// The filter's patterns matching in any letter case ("*.Mdb" also finds "KALFA.MDB"), for
// systems whose file names are case sensitive. Elsewhere the filter is returned unchanged.
QString harfDuyarsizFiltre(const QString &filtre);

} // namespace belgebas::gui

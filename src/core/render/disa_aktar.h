#pragma once

#include "render/certificate_page.h"

#include <QString>

#include <memory>

namespace belgebas {

// The export kinds are the captions of the preview's export tools.
inline const QString kDisaAktarWord = QStringLiteral("&Word");
inline const QString kDisaAktarExcel = QStringLiteral("&Excel");
inline const QString kDisaAktarPdf = QStringLiteral("PDF");

// The export's default file: the documents folder, or the data folder when there is no documents
// folder, then the base name and the extension of the kind (".docx", ".xlsx" or ".pdf"; none for
// an unknown kind).
QString disaAktarVarsayilanYol(const QString &tur, const QString &belgelerKlasoru, const QString &veriKlasoru,
    const QString &temelAd = QStringLiteral("Belge Basımı"));

// The same with the user's documents folder as the system knows it.
QString disaAktarVarsayilanYol(const QString &tur, const QString &veriKlasoru);

// The save dialog's filter: "Word (*.docx)|*.docx", "Excel (*.xlsx)|*.xlsx" or
// "PDF (*.pdf)|*.pdf"; empty for an unknown kind.
QString disaAktarFiltresi(const QString &tur);

// The writer of the kind for the file at yol, not yet opened; nullptr and a message for an
// unknown kind.
std::unique_ptr<PageSink> disaAktarHedefi(const QString &tur, const QString &yol, QString *hata);

} // namespace belgebas

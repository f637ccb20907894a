/*
 * Maps an export kind, given as the preview tool's caption, to a default file path, a save-dialog
 * filter and a page writer. All three compare the kind as an exact string against the same three
 * constants, so any other text gives no extension, an empty filter or a null writer.
 */
#include "render/disa_aktar.h"

#include "render/docx_sink.h"
#include "render/pdf_sink.h"
#include "render/xlsx_sink.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace belgebas {

QString disaAktarVarsayilanYol(
    const QString &tur, const QString &belgelerKlasoru, const QString &veriKlasoru, const QString &temelAd)
{
    // An empty or non-directory documents path falls back to the data folder, which is used
    // without any check.
    const bool belgelerVar = !belgelerKlasoru.isEmpty() && QFileInfo(belgelerKlasoru).isDir();
    QString klasor = QDir::fromNativeSeparators(belgelerVar ? belgelerKlasoru : veriKlasoru);
    // Separators become '/', then trailing slashes are removed while at least one character is
    // kept: "D:/veri//" becomes "D:/veri" before the name is appended.
    while (klasor.size() > 1 && klasor.endsWith(u'/'))
        klasor.chop(1);
    QString uzanti;
    if (tur == kDisaAktarWord)
        uzanti = QStringLiteral(".docx");
    else if (tur == kDisaAktarExcel)
        uzanti = QStringLiteral(".xlsx");
    else if (tur == kDisaAktarPdf)
        uzanti = QStringLiteral(".pdf");
    return klasor + u'/' + temelAd + uzanti;
}

QString disaAktarVarsayilanYol(const QString &tur, const QString &veriKlasoru)
{
    // writableLocation may return an empty string, which the overload above treats as having no
    // documents folder.
    return disaAktarVarsayilanYol(
        tur, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), veriKlasoru);
}

QString disaAktarFiltresi(const QString &tur)
{
    if (tur == kDisaAktarWord)
        return QStringLiteral("Word (*.docx)|*.docx");
    if (tur == kDisaAktarExcel)
        return QStringLiteral("Excel (*.xlsx)|*.xlsx");
    if (tur == kDisaAktarPdf)
        return QStringLiteral("PDF (*.pdf)|*.pdf");
    return QString();
}

// The writer is returned unopened; hata is touched only for an unknown kind and may be null.
std::unique_ptr<PageSink> disaAktarHedefi(const QString &tur, const QString &yol, QString *hata)
{
    if (tur == kDisaAktarWord)
        return std::make_unique<DocxSink>(yol);
    if (tur == kDisaAktarExcel)
        return std::make_unique<XlsxSink>(yol);
    if (tur == kDisaAktarPdf)
        return std::make_unique<PdfSink>(yol);
    if (hata)
        *hata = QStringLiteral("Bilinmeyen dışa aktarma türü: %1").arg(tur);
    return nullptr;
}

} // namespace belgebas

/*
 * Opens the output a printing run writes pages to, picking the sink by target type. File targets
 * (PDF, PNG, DOCX and XLSX) are built on the target path and opened at once. The printer target
 * goes through an opener installed at run time by yaziciAciciKur, and a mutex guards that shared
 * opener.
 */
#include "workflows/output_target.h"

#include "render/docx_sink.h"
#include "render/image_sink.h"
#include "render/pdf_sink.h"
#include "render/xlsx_sink.h"

#include <mutex>

namespace belgebas {
namespace {

std::mutex &aciciKilidi()
{
    static std::mutex kilit;
    return kilit;
}

YaziciAcici &yaziciAcici()
{
    static YaziciAcici acici;
    return acici;
}

template <typename Sink> std::unique_ptr<PageSink> ac(const QString &yol, QString *hata)
{
    // A sink whose open fails is destroyed here, and the caller gets nullptr with the reason in
    // *hata.
    auto sink = std::make_unique<Sink>(yol);
    if (!sink->open(hata))
        return nullptr;
    return sink;
}

} // namespace

std::unique_ptr<PageSink> ciktiAc(const CiktiHedefi &hedef, QString *hata)
{
    switch (hedef.tur) {
    case CiktiTuru::Pdf:
        return ac<PdfSink>(hedef.yol, hata);
    case CiktiTuru::Png:
        return ac<ImageSink>(hedef.yol, hata);
    case CiktiTuru::Docx:
        return ac<DocxSink>(hedef.yol, hata);
    case CiktiTuru::Xlsx:
        return ac<XlsxSink>(hedef.yol, hata);
    case CiktiTuru::Yazici: {
        YaziciAcici acici;
        {
            const std::lock_guard<std::mutex> kilit(aciciKilidi());
            // The opener is copied under the lock and called outside it, so a slow printer open
            // does not hold the lock, and an opener installed meanwhile does not affect this call.
            acici = yaziciAcici();
        }
        if (!acici) {
            if (hata)
                *hata = QStringLiteral("Bu program yazıcıya basamıyor: yazıcı desteği kurulmamış.");
            return nullptr;
        }
        return acici(hedef.yol, hata);
    }
    }
    // Reached only for a tur value outside the listed cases.
    if (hata)
        *hata = QStringLiteral("Bilinmeyen çıktı türü.");
    return nullptr;
}

void yaziciAciciKur(YaziciAcici acici)
{
    const std::lock_guard<std::mutex> kilit(aciciKilidi());
    yaziciAcici() = std::move(acici);
}

} // namespace belgebas

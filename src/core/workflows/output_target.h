#pragma once

#include "render/certificate_page.h"

#include <QString>

#include <functional>
#include <memory>

namespace belgebas {

enum class CiktiTuru { Pdf, Png, Docx, Xlsx, Yazici };

// Where a run's pages go: a PDF, DOCX or XLSX file, a folder of PNG pages, or a printer by its
// name (an empty name is the default printer).
struct CiktiHedefi {
    CiktiTuru tur = CiktiTuru::Pdf;
    QString yol; // file, folder or printer name

    static CiktiHedefi pdf(const QString &dosya) { return { CiktiTuru::Pdf, dosya }; }
    static CiktiHedefi png(const QString &klasor) { return { CiktiTuru::Png, klasor }; }
    static CiktiHedefi docx(const QString &dosya) { return { CiktiTuru::Docx, dosya }; }
    static CiktiHedefi xlsx(const QString &dosya) { return { CiktiTuru::Xlsx, dosya }; }
    static CiktiHedefi yazici(const QString &ad = QString()) { return { CiktiTuru::Yazici, ad }; }

    bool operator==(const CiktiHedefi &) const = default;
};

// Opens the target's page sink, ready for the first page; nullptr with a Turkish message when it
// cannot be opened. A printer needs the opener that the printing library installs.
std::unique_ptr<PageSink> ciktiAc(const CiktiHedefi &hedef, QString *hata = nullptr);

// Opens a printer by name. The core cannot reach printers itself (they need Qt PrintSupport);
// the program that prints installs the opener once (yaziciHedefiniKur in src/printing).
using YaziciAcici = std::function<std::unique_ptr<PageSink>(const QString &yaziciAdi, QString *hata)>;

// Installs the opener for the process, from any thread; an empty one removes it.
void yaziciAciciKur(YaziciAcici acici);

} // namespace belgebas

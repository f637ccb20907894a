/*
 * layout proof draws a form's layout into a PDF, optionally filled with one student's data as
 * sample text and laid over the stored scan of the blank form. layout scan stores that scan from
 * an image or a PDF page, or removes it. proof opens the editor first, builds the sample texts
 * only when --student is given, builds the CertificatePage and only then reads the scan. A missing
 * or unusable scan only produces a warning, and the proof is written without it.
 */
#include "command.h"

#include "render/form_scan.h"
#include "workflows/layout_editor.h"
#include "workflows/layout_page.h"

namespace belgebas::cli {
namespace {

int layoutProof(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString pdf, ogrenci, hata;
    int formNo = 1;
    if (!formNoAl(b, a, false, &formNo))
        return 2;
    // The return value tells whether --student was given. A non-empty hata means the option was
    // malformed, and that is a usage error either way.
    const bool ogrenciVar = a.deger(QStringLiteral("--student"), &ogrenci, &hata);
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        return 2;
    }
    // --pdf is required and may not be blank.
    if (!a.deger(QStringLiteral("--pdf"), &pdf, &hata) || pdf.trimmed().isEmpty()) {
        b.err << (hata.isEmpty() ? QStringLiteral("--pdf DOSYA gerekli.") : hata) << '\n';
        return 2;
    }
    if (!fazlaArgumanYok(b, a))
        return 2;

    YerlesimEditoru editor;
    const Sonuc acilis = editor.ac(b.veriKlasoru, formNo);
    if (!acilis) {
        b.err << acilis.metin << '\n';
        return 1;
    }
    OrnekMetinler ornek;
    if (ogrenciVar) {
        // The student is looked up in the data folder for this form. The sample texts are built
        // from the editor's table and page so that they fit the layout being proofed.
        const Sonuclu<Ogrenci_Veri_Dizisi> dizi = ornekOgrenciOku(b.veriKlasoru, formNo, ogrenci);
        if (!dizi) {
            b.err << dizi.sonuc.metin << '\n';
            return 1;
        }
        ornek = ornekMetinleri(editor.tablo(), editor.sayfa(), dizi.deger);
    }
    const CertificatePage sayfa
        = yerlesimSayfasi(editor.tablo(), editor.sayfa(), ogrenciVar ? &ornek : nullptr);
    // A failed scan read is not fatal. tarama.deger is then passed on only if varMi reports a
    // scan.
    const Sonuclu<FormTaramasi> tarama = formTaramasiniOku(b.veriKlasoru, formNo);
    if (!tarama)
        b.err << "Tarama kullanılamadı: " << tarama.sonuc.metin << '\n';
    const Sonuc yazim = yerlesimProvasiYaz(pdf, sayfa, tarama.deger.varMi() ? &tarama.deger : nullptr,
        QStringLiteral("Yerleşim provası: %1").arg(editor.formTuruAciklama()));
    if (!yazim) {
        b.err << yazim.metin << '\n';
        return 1;
    }
    b.out << "Yerleşim provası yazıldı: " << pdf;
    if (tarama.deger.varMi())
        b.out << " (tarama altta)";
    b.out << '\n';
    return 0;
}

int layoutScan(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString dosya, sayfaMetni, hata;
    int formNo = 1;
    if (!formNoAl(b, a, false, &formNo))
        return 2;
    const bool kaldir = a.bayrak(QStringLiteral("--remove"));
    int pdfSayfa = 1;
    // --page is optional and must lie between 1 and 100000. It is passed on zero-based, so page 1
    // becomes 0.
    if (a.deger(QStringLiteral("--page"), &sayfaMetni, &hata)
        && !tamSayiAl(sayfaMetni, 1, 100000, QStringLiteral("Sayfa"), &pdfSayfa, &hata)) {
        b.err << hata << '\n';
        return 2;
    }
    const bool dosyaVar = a.deger(QStringLiteral("--file"), &dosya, &hata);
    // Exactly one of --file and --remove must be given: dosyaVar == kaldir is true when both are
    // given or neither is. bosMu also rejects any other leftover.
    if (!hata.isEmpty() || !a.bosMu(&hata) || (dosyaVar == kaldir)) {
        b.err << (hata.isEmpty() ? QStringLiteral("--file DOSYA ya da --remove gerekli.") : hata) << '\n';
        return 2;
    }
    if (kaldir) {
        if (!taramaKaldir(b.veriKlasoru, formNo, &hata)) {
            b.err << hata << '\n';
            return 1;
        }
        b.out << "Tarama kaldırıldı.\n";
        return 0;
    }
    const Sonuclu<TaramaAyarlari> s = taramaIceAl(b.veriKlasoru, formNo, dosya, pdfSayfa - 1);
    if (!s) {
        b.err << s.sonuc.metin << '\n';
        return 1;
    }
    // The stored scan is shown as the scan folder joined with the file name that taramaIceAl
    // chose.
    b.out << "Tarama kaydedildi: " << taramaKlasoru(b.veriKlasoru) << '/' << s.deger.dosya << '\n';
    return 0;
}

KomutKaydi k1(QStringLiteral("layout proof"),
    QStringLiteral(
        "layout proof [--form N] [--student NO] --pdf DOSYA   yerleşim provası, boş form taraması altta"),
    layoutProof);
KomutKaydi k2(QStringLiteral("layout scan"),
    QStringLiteral("layout scan [--form N] (--file RESİM|PDF [--page P] | --remove)   boş formun taraması"),
    layoutScan);

} // namespace
} // namespace belgebas::cli

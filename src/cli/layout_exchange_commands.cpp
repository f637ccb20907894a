/*
 * Moves one form's layout between the editor model and files: layout export writes it to an
 * exchange file, layout import reads one back and saves it, or with --dry-run only lists what
 * would change, and layout print renders the layout table as a PDF. Every command parses its
 * options through secenekleriAl into a Secenekler. It then opens a YerlesimEditoru for the form
 * with editoruAc before any file work. Warnings from reading or writing the exchange file go to
 * stderr even when the operation itself succeeds.
 */
#include "command.h"

#include "render/layout_printout.h"
#include "store/layout_io.h"
#include "workflows/layout_editor.h"

#include <QDir>

namespace belgebas::cli {
namespace {

// The parsed options of one exchange command: the form number, the single file argument and
// whether --dry-run was given.
struct Secenekler {
    int formNo = 1;
    QString dosya;
    bool kuru = false;
};

// --form N (else sat.ini unless required), the flags, then exactly one file; the exit code on
// failure, else 0.
int secenekleriAl(Baglam &b, const QStringList &args, bool formZorunlu, bool kuruOlur, Secenekler *s)
{
    Argumanlar a(args);
    // --dry-run is only taken where the command allows it. Elsewhere it stays among the leftovers
    // and is rejected as an unknown option.
    if (kuruOlur)
        s->kuru = a.bayrak(QStringLiteral("--dry-run"));
    if (!formNoAl(b, a, formZorunlu, &s->formNo))
        return 2;
    const QStringList kalan = a.kalanlar();
    for (const QString &k : kalan) {
        // A lone "-" is not treated as an option, so it can stand as the file name.
        if (k.startsWith(u'-') && k != u"-") {
            b.err << "Tanınmayan seçenek: " << k << '\n';
            return 2;
        }
    }
    // Exactly one name must remain. With "a b" left over the message lists "a b", and with nothing
    // left it asks for a file name.
    if (kalan.size() != 1) {
        b.err << (kalan.isEmpty() ? QStringLiteral("Bir dosya adı gerekli.")
                                  : QStringLiteral("Tek bir dosya adı verilmeli: %1").arg(kalan.join(u' ')))
              << '\n';
        return 2;
    }
    s->dosya = kalan.first();
    // A name made only of spaces counts as empty.
    if (s->dosya.trimmed().isEmpty()) {
        b.err << "Dosya adı boş olamaz.\n";
        return 2;
    }
    return 0;
}

// Opens the form type as the editor does; prints why not.
bool editoruAc(Baglam &b, int formNo, YerlesimEditoru &e)
{
    // Sonuc converts to false on failure, and metin then holds the reason to print.
    const Sonuc s = e.ac(b.veriKlasoru, formNo);
    if (!s) {
        b.err << s.metin << '\n';
        return false;
    }
    return true;
}

void uyarilariYaz(Baglam &b, const QStringList &uyarilar)
{
    for (const QString &u : uyarilar)
        b.err << "Uyarı: " << u << '\n';
}

int layoutExport(Baglam &b, const QStringList &args)
{
    Secenekler s;
    if (const int kod = secenekleriAl(b, args, false, false, &s))
        return kod;
    YerlesimEditoru e;
    if (!editoruAc(b, s.formNo, e))
        return 1;
    // Warnings are printed before success is checked, so they still appear when writing fails.
    const DegisimSonucu sonuc = e.degisimYaz(s.dosya);
    uyarilariYaz(b, sonuc.uyarilar);
    if (!sonuc) {
        b.err << sonuc.neden << '\n';
        return 1;
    }
    b.out << QStringLiteral("Form %1 yerleşimi yazıldı: %2 (%3 satır)")
                 .arg(s.formNo)
                 .arg(QDir::toNativeSeparators(s.dosya))
                 .arg(sonuc.satirSayisi)
          << '\n';
    return 0;
}

int layoutImport(Baglam &b, const QStringList &args)
{
    Secenekler s;
    if (const int kod = secenekleriAl(b, args, true, true, &s))
        return kod;
    YerlesimEditoru e;
    if (!editoruAc(b, s.formNo, e))
        return 1;
    const DegisimSonucu sonuc = e.degisimOku(s.dosya);
    uyarilariYaz(b, sonuc.uyarilar);
    if (!sonuc) {
        b.err << sonuc.neden << '\n';
        return 1;
    }
    QString hata;
    // The differences between the file just read and the saved layout are computed in both modes,
    // so their count can be reported. Failure is signalled by a non-empty hata alone; an empty
    // vector simply means nothing changed.
    const std::vector<KayitFarki> farklar = e.kayitFarklari(&hata);
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        return 1;
    }
    // A dry run lists each difference, whether a new row or a field's old and new value, and
    // returns without calling kaydet.
    if (s.kuru) {
        if (farklar.empty())
            b.out << "Değişiklik yok.\n";
        for (const KayitFarki &f : farklar) {
            if (f.yeniSatir)
                b.out << f.yer << ": yeni satır eklenecek\n";
            else
                b.out << f.yer << ' ' << f.alan << ": " << f.eski << " -> " << f.yeni << '\n';
        }
        b.out << QStringLiteral("Form %1 için %2 değişiklik; hiçbiri kaydedilmedi (--dry-run).")
                     .arg(s.formNo)
                     .arg(farklar.size())
              << '\n';
        return 0;
    }
    VeritabaniHatasi vh;
    // Only now is the database written; a save error is turned into text by kaydetmeHatasiMetni.
    if (!e.kaydet(&vh)) {
        b.err << kaydetmeHatasiMetni(vh) << '\n';
        return 1;
    }
    b.out << QStringLiteral("Form %1 yerleşimi okundu ve kaydedildi: %2 (%3 değişiklik)")
                 .arg(s.formNo)
                 .arg(QDir::toNativeSeparators(s.dosya))
                 .arg(farklar.size())
          << '\n';
    return 0;
}

// Only --pdf is read here. Its value is appended to the leftovers so that secenekleriAl handles it
// as the single file, together with --form. For example "layout print x --pdf out.pdf" leaves "x
// out.pdf" and fails as two file names.
int layoutPrint(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString pdf, hata;
    if (!a.deger(QStringLiteral("--pdf"), &pdf, &hata)) {
        b.err << (hata.isEmpty() ? QStringLiteral("--pdf DOSYA gerekli.") : hata) << '\n';
        return 2;
    }
    if (pdf.trimmed().isEmpty()) {
        b.err << "Çıktının yeri boş olamaz.\n";
        return 2;
    }
    Secenekler s;
    QStringList kalan = a.kalanlar();
    kalan << pdf; // the file is the --pdf value
    if (const int kod = secenekleriAl(b, kalan, false, false, &s))
        return kod;
    YerlesimEditoru e;
    if (!editoruAc(b, s.formNo, e))
        return 1;
    // PrintFrm as it opens: the title in the header, every other option as it starts.
    TabloYazdirmaSecenekleri secenek;
    secenek.PrintHeader = yerlesimBaskiBasligi();
    // The grid is built from the editor's table, and sonuc.sayfa is the page count reported on
    // success.
    const IzgaraBaskisi sonuc = izgarayiPdfYaz(s.dosya, yerlesimIzgarasi(e.tablo()), secenek);
    if (!sonuc.tamam) {
        b.err << sonuc.hata << '\n';
        return 1;
    }
    b.out << QStringLiteral("Form %1 yerleşim dökümü yazıldı: %2 (%3 sayfa)")
                 .arg(s.formNo)
                 .arg(QDir::toNativeSeparators(s.dosya))
                 .arg(sonuc.sayfa)
          << '\n';
    return 0;
}

KomutKaydi k1(QStringLiteral("layout export"),
    QStringLiteral("layout export [--form N] DOSYA           yerleşimi değişim dosyasına (PARA1) yazar"),
    layoutExport);
KomutKaydi k2(QStringLiteral("layout import"),
    QStringLiteral("layout import --form N [--dry-run] DOSYA  değişim dosyasını okur ve kaydeder"),
    layoutImport);
KomutKaydi k3(QStringLiteral("layout print"),
    QStringLiteral("layout print [--form N] --pdf DOSYA       yerleşim tablosunun dökümü (PDF)"),
    layoutPrint);

} // namespace
} // namespace belgebas::cli

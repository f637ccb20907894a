/*
 * Runs the print command. It parses and cross-checks the options, opens the window context, then
 * builds a print job through either the single-student workflow or the bulk workflow driven by
 * topluIs. The job is prepared and a page check is set up, with the printer's unprintable margins
 * when printing to a printer. Earlier prints recorded in the issuance register block a rerun
 * unless --reprint is given. Pages then go either to a checking-only target (--check) or through a
 * checking target to the opened output sink. Exit codes are 2 for option errors, 1 for run
 * failures, 3 for a check with warnings and 0 otherwise.
 */
#include "command.h"
#include "window_context.h"

#include "common/slots.h"
#include "printing/printer_sink.h"
#include "printing/printer_target.h"
#include "render/print_checks.h"
#include "workflows/bulk_print.h"
#include "workflows/issuance_register.h"
#include "workflows/output_target.h"
#include "workflows/single_print.h"

#include <QElapsedTimer>
#include <QSet>

#include <memory>

namespace belgebas::cli {
namespace {

// Message for the bulk path when the session's form type code is not "L"; it ends the command with
// exit code 1.
const QString kEnAzBir = QStringLiteral("Lütfen En Az Bir Adet Öğrenci İşaretleyiniz.");

// Pairs an output option name, written without the leading dashes, with the output type it
// selects.
struct CiktiSecenegi {
    const char16_t *ad;
    CiktiTuru tur;
};

// Each entry becomes an option "--<ad>" whose value is the output's file, folder or printer name;
// the checks in print let at most one of them through.
constexpr CiktiSecenegi kCiktilar[] = {
    { u"pdf", CiktiTuru::Pdf },
    { u"png", CiktiTuru::Png },
    { u"docx", CiktiTuru::Docx },
    { u"xlsx", CiktiTuru::Xlsx },
    { u"printer", CiktiTuru::Yazici },
};

// The bulk window's steps: trades ticked by code, the period, the students listed and ticked.
// The job, or the exit code after printing the message.
int topluIs(Baglam &b, TopluBasim &toplu, const QString &ticaretler, bool hepsi, bool donemVar,
    const QString &donem, bool listeVar, const QString &ogrenciler, std::unique_ptr<BaskiIsi> *is)
{
    // Prints the message and yields exit code 1, the run-failure code used by every error in this
    // function.
    const auto hataDon = [&](const QString &mesaj) {
        b.err << mesaj << '\n';
        return 1;
    };
    const Sonuc meslekler = toplu.Meslekleri_Goster();
    // A failed trade load stops the run only when it also left no trades; with some trades loaded
    // the run goes on.
    if (!meslekler && toplu.meslekler().empty())
        return hataDon(meslekler.metin);
    const QStringList kodlar = virgulleAyir(ticaretler);
    QSet<QString> bulunan;
    for (int i = 0; i < static_cast<int>(toplu.meslekler().size()); ++i) {
        const QString &kod = toplu.meslekler()[static_cast<size_t>(i)].kod;
        // With --all every trade is ticked; otherwise only rows whose code appears in the comma
        // list are ticked, and each matching row counts.
        if (hepsi || kodlar.contains(kod)) {
            toplu.meslekIsaretle(i, true);
            bulunan.insert(kod);
        }
    }
    // Every requested code must have matched a row: for --trade 10,99 with no trade 99 the run
    // fails naming 99.
    for (const QString &k : kodlar)
        if (!bulunan.contains(k))
            return hataDon(QStringLiteral("Meslek kodu listede yok: %1").arg(k));
    if (donemVar)
        toplu.setDonem(donem);
    else
        toplu.Donemleri_Goster(); // "MEZUN" when there is one, else every period
    const Sonuc liste = toplu.LORAK_Ogrencileri_Goster();
    // A failure whose display is Sessiz does not stop the run; the ticking and yazdir below then
    // decide the outcome.
    if (!liste && liste.gosterim != Gosterim::Sessiz)
        return hataDon(liste.metin);
    const QStringList secilenListe = virgulleAyir(ogrenciler);
    const QSet<QString> secilenler(secilenListe.begin(), secilenListe.end());
    // Without --students every listed student is ticked; with it only those whose number is in the
    // set, and requested numbers missing from the list are ignored without a message.
    for (int i = 0; i < static_cast<int>(toplu.ogrenciler().size()); ++i)
        if (!listeVar || secilenler.contains(toplu.ogrenciler()[static_cast<size_t>(i)].numara))
            toplu.ogrenciIsaretle(i, true);
    Sonuclu<std::unique_ptr<BaskiIsi>> yazdirma = toplu.yazdir();
    if (!yazdirma)
        return hataDon(yazdirma.sonuc.metin);
    *is = std::move(yazdirma.deger);
    // The caller's pointer owns the job before hazirla runs, so the caller holds it even when
    // preparation fails.
    const Sonuc hazirlik = (*is)->hazirla();
    if (!hazirlik)
        return hataDon(hazirlik.metin);
    return 0;
}

// The printer's unprintable edges for the run's paper, so that the checks know its printable
// area; none when the printer cannot be asked (printing then says why).
std::optional<QMarginsF> yaziciKenari(const CiktiHedefi &cikti, const BaskiIsi &is)
{
    // Margins are asked for only with printer output, and only when the job has a report to lay
    // out the page.
    if (cikti.tur != CiktiTuru::Yazici || !is.rapor())
        return std::nullopt;
    CertificatePage sayfa;
    // The page is filled from the report first so that the margins belong to the run's paper.
    is.rapor()->sayfaDoldur(&sayfa);
    PrinterSink yazici(cikti.yol);
    QMarginsF kenar;
    QString hata;
    const bool tamam = yazici.basilamayanKenar(sayfa, &kenar, &hata);
    // The sink is opened only for the margin query and is aborted right after, whether or not the
    // query succeeded.
    yazici.abort();
    return tamam ? std::optional<QMarginsF>(kenar) : std::nullopt;
}

// Each check finding goes to stderr as a warning line, flushed so that it appears before the
// summary or error that follows.
void bulgulariYaz(Baglam &b, const BaskiDenetimi &denetim)
{
    for (const Bulgu &bulgu : denetim.bulgular())
        b.err << QStringLiteral("Uyarı: ") << bulgu.satir() << '\n';
    b.err.flush();
}

int print(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString hata;
    // Prints the message and returns the given exit code: 2 for option errors, 1 for run failures.
    auto hataDon = [&](const QString &mesaj, int kod) {
        b.err << mesaj << '\n';
        return kod;
    };

    // Options.
    QString formMetni, ogrenciNo, ticaretler, donem, ogrenciler;
    // All options are read before any error is examined; a reading error collects in hata and is
    // reported once the output options have been read too.
    const bool formVar = a.deger(QStringLiteral("--form"), &formMetni, &hata);
    const bool tekli = a.deger(QStringLiteral("--student"), &ogrenciNo, &hata);
    const QStringList atamalar = a.degerler(QStringLiteral("--set"), &hata);
    const bool meslekVar = a.deger(QStringLiteral("--trade"), &ticaretler, &hata);
    const bool donemVar = a.deger(QStringLiteral("--period"), &donem, &hata);
    const bool listeVar = a.deger(QStringLiteral("--students"), &ogrenciler, &hata);
    const bool hepsi = a.bayrak(QStringLiteral("--all"));
    const bool kucukHarf = a.bayrak(QStringLiteral("--lower-names"));
    const bool kadin = a.bayrak(QStringLiteral("--kadin"));
    const bool denetle = a.bayrak(QStringLiteral("--check"));
    const bool yeniden = a.bayrak(QStringLiteral("--reprint"));
    const bool kaydet = a.bayrak(QStringLiteral("--record"));
    std::vector<CiktiHedefi> ciktilar;
    // Each output option given adds a target, so --pdf a.pdf --png dir yields two targets, which
    // the count check below refuses.
    for (const CiktiSecenegi &c : kCiktilar) {
        QString hedef;
        if (a.deger(QStringLiteral("--") + QString::fromUtf16(c.ad), &hedef, &hata))
            ciktilar.push_back({ c.tur, hedef });
    }
    if (!hata.isEmpty())
        return hataDon(hata, 2);
    // Arguments left unread are refused with code 2.
    if (!a.bosMu(&hata))
        return hataDon(hata, 2);
    // Exactly one of --student, --trade and --all is allowed: --student 5 --all adds up to 2 and
    // is refused.
    if (int(tekli) + int(meslekVar) + int(hepsi) != 1)
        return hataDon(QStringLiteral("--student, --trade ya da --all seçeneklerinden biri gerekli."), 2);
    if (tekli && (donemVar || listeVar))
        return hataDon(QStringLiteral("--period ve --students yalnızca toplu basımda kullanılır."), 2);
    if (!tekli && !atamalar.isEmpty())
        return hataDon(QStringLiteral("--set yalnızca --student ile kullanılır."), 2);
    // Exactly one output is required, except that --check may run with none, making and checking
    // pages without producing anything.
    if (ciktilar.size() != 1 && !(denetle && ciktilar.empty()))
        return hataDon(QStringLiteral("Bir çıktı gerekli: --pdf DOSYA, --png KLASÖR, --docx DOSYA, --xlsx "
                                      "DOSYA ya da --printer AD."),
            2);
    // Only the first target is examined, because by here it is the only one.
    if (!ciktilar.empty() && ciktilar.front().yol.trimmed().isEmpty())
        return hataDon(QStringLiteral("Çıktının yeri boş olamaz."), 2);

    // Box edits of the single window, checked before anything is read.
    std::vector<std::pair<int, QString>> duzeltmeler;
    for (const QString &atama : atamalar) {
        // The first '=' splits box from text, so "3=a=b" sets box 3 to "a=b"; a box number outside
        // KutuKutukNo to kKutuSayisi - 1 is refused.
        const qsizetype esit = atama.indexOf(u'=');
        int kutu = -1;
        // hata is still empty only when the '=' was missing, so the KUTU=METİN hint is shown then;
        // otherwise the number parser's message is shown.
        if (esit < 0
            || !tamSayiAl(atama.left(esit), KutuKutukNo, kKutuSayisi - 1, QStringLiteral("Kutu numarası"),
                &kutu, &hata))
            return hataDon(
                hata.isEmpty() ? QStringLiteral("--set KUTU=METİN bekleniyor: \"%1\"").arg(atama) : hata, 2);
        duzeltmeler.emplace_back(kutu, atama.mid(esit + 1));
    }

    PencereBaglami pencere;
    // A non-zero code from pencereAc ends the command with that same code.
    if (const int kod = pencereAc(b, formVar ? formMetni : QString(), kucukHarf, &pencere))
        return kod;
    // An --form given with an empty value is refused, after the window has been opened with it.
    if (formVar && formMetni.isEmpty())
        return hataDon(QStringLiteral("--form bir sayı bekliyor."), 2);

    std::unique_ptr<BaskiIsi> is;
    if (tekli) {
        TekliBasim tek(pencere.oturum);
        tek.setKucukHarf(kucukHarf);
        tek.setKadin(kadin);
        // The student number goes into its box before the read, and the --set edits go in after
        // it, so the edits override what was read.
        tek.kutuDegistir(KutuKutukNo, ogrenciNo);
        const Sonuclu<OkumaDurumu> okuma = tek.LORAK_Ogrenci_Goster(ogrenciNo);
        if (!okuma)
            return hataDon(okuma.sonuc.metin, 1);
        for (const auto &[kutu, metin] : duzeltmeler)
            tek.kutuDegistir(kutu, metin);
        is = tek.yazdir();
    } else {
        TopluBasim toplu(pencere.oturum);
        toplu.setKucukHarf(kucukHarf);
        toplu.setKadin(kadin);
        // Only the companion program's form types list students.
        if (pencere.oturum.Form_Turu_Kodu() != u"L")
            return hataDon(kEnAzBir, 1);
        if (const int kod = topluIs(b, toplu, ticaretler, hepsi, donemVar, donem, listeVar, ogrenciler, &is))
            return kod;
    }

    // The report and its output, one page at a time, each page checked on its way.
    yaziciHedefiniKur(b.veriKlasoru);
    const Sonuc hazirlik = is->hazirla();
    if (!hazirlik)
        return hataDon(hazirlik.metin, 1);
    const CiktiHedefi cikti = ciktilar.empty() ? CiktiHedefi() : ciktilar.front();
    // The check gets the printable area only for printer output with a report; otherwise it gets
    // none.
    BaskiDenetimi denetim(yaziciKenari(cikti, *is));
    is->setDosyaKaydi(kaydet);
    // The issuance register is consulted before anything is produced when output goes to a
    // printer, when --record is given or when the data folder keeps file outputs; a --check run
    // never consults it.
    if (!denetle && (cikti.tur == CiktiTuru::Yazici || kaydet || dosyalarKaydedilir(b.veriKlasoru))) {
        // Nobody is asked here: a reprint needs --reprint.
        const Sonuclu<std::vector<OncekiBasim>> oncekiler
            = oncekiBasimlar(b.veriKlasoru, is->formNo(), is->dizi());
        if (!oncekiler)
            return hataDon(oncekiler.sonuc.metin, 1);
        // Any earlier print of these documents stops the run with code 1 unless --reprint is
        // given.
        if (!oncekiler.deger.empty() && !yeniden)
            return hataDon(yenidenBasimMetni(oncekiler.deger, is->belgeSayisi())
                    + QStringLiteral("\nYeniden basmak için --reprint seçeneğini veriniz."),
                1);
    }
    QElapsedTimer saat;
    saat.start();
    qint64 sonBildirim = 0;
    // Progress is written only while pages are being made and only for runs of at least 50
    // documents, at most once a second plus a final line; 120 documents give lines such as "37 /
    // 120 belge" and "120 / 120 belge". The callback always returns true.
    const auto ilerleme = [&](BaskiAsamasi asama, int yapilan, int toplam) {
        if (asama == BaskiAsamasi::SayfaUretimi && toplam >= 50
            && (saat.elapsed() - sonBildirim >= 1000 || yapilan == toplam)) {
            sonBildirim = saat.elapsed();
            b.err << QStringLiteral("%1 / %2 belge").arg(yapilan).arg(toplam) << '\n';
            b.err.flush();
        }
        return true;
    };
    if (denetle) {
        // Every page made and checked, nothing produced.
        DenetleyenHedef hedef(denetim);
        const Sonuc sonuc = is->bas(hedef, ilerleme);
        bulgulariYaz(b, denetim);
        if (!sonuc)
            return hataDon(sonuc.metin, 1);
        b.out << QStringLiteral("%1 belge denetlendi, %2 uyarı.").arg(is->belgeSayisi()).arg(denetim.sayi())
              << '\n';
        // Code 3 separates a check that finished with warnings from a clean one, which returns 0.
        return denetim.sayi() > 0 ? 3 : 0;
    }
    QString acmaHatasi;
    // A sink that cannot be opened ends the run with code 1 and the reason that ciktiAc filled in.
    const std::unique_ptr<PageSink> sink = is->ciktiAc(cikti, &acmaHatasi);
    if (!sink)
        return hataDon(acmaHatasi, 1);
    DenetleyenHedef hedef(denetim, sink.get());
    const Sonuc sonuc = is->bas(hedef, ilerleme);
    bulgulariYaz(b, denetim);
    if (!sonuc)
        return hataDon(sonuc.metin, 1);
    b.out << QStringLiteral("%1 belge yazıldı: %2").arg(is->belgeSayisi()).arg(cikti.yol) << '\n';
    return 0;
}

// Registers the command under "print" together with its usage text.
KomutKaydi kayit(QStringLiteral("print"),
    QStringLiteral(
        "print [--form N] (--student NO [--set KUTU=METİN ...] | --trade KOD[,KOD...] [--period P] "
        "[--students NO,NO,...] | --all) [--lower-names] [--kadin] (--pdf DOSYA | --png KLASÖR | "
        "--docx DOSYA | --xlsx DOSYA | --printer AD) [--check] [--reprint] [--record]"),
    print);

} // namespace
} // namespace belgebas::cli

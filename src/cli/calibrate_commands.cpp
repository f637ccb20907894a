/*
 * Three "calibrate" commands handle a printer's correction of shift, scale and rotation. sheet
 * renders a settings page from the opened printing window's report and sends it to a PDF or a
 * printer, either as the printer prints by itself or with the stored correction applied. set
 * merges the values it is given into the correction stored for that printer, validates the result
 * and writes it. show lists the stored corrections as text or JSON. Usage errors return 2,
 * failures 1, and the commands register themselves through static KomutKaydi objects.
 */
#include "command.h"
#include "window_context.h"

#include "printing/printer_sink.h"
#include "render/pdf_sink.h"
#include "render/printer_calibration.h"
#include "store/printer_settings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace belgebas::cli {
namespace {

// Formats in the Turkish locale, which uses a decimal comma; positive values get an explicit '+'.
// Examples: 2.5 with one digit gives "+2,5", -0.5 gives "-0,5", and 0 gives "0,0".
QString isaretli(double v, int basamak)
{
    const QString s = QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', basamak);
    return v > 0 ? QStringLiteral("+") + s : s;
}

QString duzeltmeMetni(const YaziciDuzeltmesi &d)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // "%%3" leaves a literal percent sign in front of the number, as Turkish writes it, so the
    // scales read like "ölçek %100,00, %99,50".
    return QStringLiteral("kaydırma %1 mm, %2 mm; ölçek %%3, %%4; döndürme %5°")
        .arg(isaretli(d.dx, 1), isaretli(d.dy, 1), tr.toString(d.sx, 'f', 2), tr.toString(d.sy, 'f', 2),
            isaretli(d.donme, 2));
}

// A number as typed: a decimal point or comma.
bool sayiAl(const QString &metin, const QString &ne, double *sonuc, QString *hata)
{
    // Whitespace is trimmed and a comma becomes a point before a C-locale parse, so "1,5" and
    // "1.5" both give 1.5; text with thousands separators such as "1.000,5" fails to parse.
    QString m = metin.trimmed();
    m.replace(u',', u'.');
    bool tamam = false;
    const double d = QLocale::c().toDouble(m, &tamam);
    // Infinities and NaN are rejected along with unparsable text.
    if (!tamam || !std::isfinite(d)) {
        *hata = QStringLiteral("%1 bir sayı olmalı: \"%2\"").arg(ne, metin);
        return false;
    }
    *sonuc = d;
    return true;
}

int sheet(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString hata, formMetni, yazici, pdf;
    const bool formVar = a.deger(QStringLiteral("--form"), &formMetni, &hata);
    const bool yaziciVar = a.deger(QStringLiteral("--printer"), &yazici, &hata);
    const bool pdfVar = a.deger(QStringLiteral("--pdf"), &pdf, &hata);
    const bool duzeltmeli = a.bayrak(QStringLiteral("--apply"));
    // Every known option is consumed first, so the leftover check reports only unknown arguments.
    if (hata.isEmpty())
        a.bosMu(&hata);
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        return 2;
    }
    // Exactly one output is required: both options, or neither, are rejected.
    if (yaziciVar == pdfVar) {
        b.err << "Bir çıktı gerekli: --printer AD ya da --pdf DOSYA." << '\n';
        return 2;
    }
    // A destination made only of whitespace counts as empty.
    if ((pdfVar ? pdf : yazici).trimmed().isEmpty()) {
        b.err << "Çıktının yeri boş olamaz." << '\n';
        return 2;
    }
    // "--form=" yields an empty value, which would otherwise fall back to the form in use.
    if (formVar && formMetni.isEmpty()) {
        b.err << "--form bir sayı bekliyor." << '\n';
        return 2;
    }
    PencereBaglami pencere;
    // Any nonzero code from pencereAc ends the command with that same code.
    if (const int kod = pencereAc(b, formVar ? formMetni : QString(), false, &pencere))
        return kod;
    // The page is built from the session's report and the form type's description, which is empty
    // when there is no form type.
    const CertificatePage sayfa = ayarSayfasi(
        pencere.oturum.raporOlustur(false), pencere.tur ? pencere.tur->aciklama.trimmed() : QString());

    if (pdfVar) {
        PdfSink sink(pdf);
        // A failure in either addPage or finish prints the message and exits with 1.
        if (!sink.addPage(sayfa, &hata) || !sink.finish(&hata)) {
            b.err << hata << '\n';
            return 1;
        }
        b.out << "Yazıcı ayar sayfası yazıldı: " << pdf << '\n';
        return 0;
    }
    PrinterSink sink(yazici);
    // Measured as the printer prints by itself, unless the stored correction is to be checked.
    if (duzeltmeli)
        sink.setAyarKlasoru(b.veriKlasoru);
    else
        sink.setDuzeltme(std::nullopt);
    if (!sink.addPage(sayfa, &hata) || !sink.finish(&hata)) {
        b.err << hata << '\n';
        return 1;
    }
    b.out << "Yazıcı ayar sayfası gönderildi: " << yazici;
    // The correction is shown only when the sink actually carries one, which can only happen with
    // --apply.
    if (sink.duzeltme())
        b.out << " (" << duzeltmeMetni(*sink.duzeltme()) << ")";
    b.out << '\n';
    return 0;
}

int set(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString hata, yazici;
    // A missing --printer gives the generic message, while a malformed one keeps the message deger
    // produced.
    if (!a.deger(QStringLiteral("--printer"), &yazici, &hata)) {
        b.err << (hata.isEmpty() ? QStringLiteral("--printer AD gerekli.") : hata) << '\n';
        return 2;
    }
    struct Deger {
        const char16_t *secenek;
        double YaziciDuzeltmesi::*alan;
    };
    // Pairs each option with a member pointer, so one loop parses all five fields.
    static constexpr Deger kDegerler[] = {
        { u"--dx", &YaziciDuzeltmesi::dx },
        { u"--dy", &YaziciDuzeltmesi::dy },
        { u"--sx", &YaziciDuzeltmesi::sx },
        { u"--sy", &YaziciDuzeltmesi::sy },
        { u"--rotate", &YaziciDuzeltmesi::donme },
    };
    std::vector<std::pair<double YaziciDuzeltmesi::*, double>> verilen;
    for (const Deger &d : kDegerler) {
        QString metin;
        // An absent option is skipped; a malformed one stops the loop, and its error is printed
        // below.
        if (!a.deger(QString::fromUtf16(d.secenek), &metin, &hata)) {
            if (!hata.isEmpty())
                break;
            continue;
        }
        double v = 0;
        if (!sayiAl(metin, QString::fromUtf16(d.secenek), &v, &hata))
            break;
        verilen.emplace_back(d.alan, v);
    }
    if (hata.isEmpty())
        a.bosMu(&hata);
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        return 2;
    }
    if (yazici.trimmed().isEmpty()) {
        b.err << "Yazıcı adı boş olamaz." << '\n';
        return 2;
    }
    if (verilen.empty()) {
        b.err << "En az bir değer gerekli: --dx, --dy, --sx, --sy ya da --rotate." << '\n';
        return 2;
    }
    SqliteDatabase db;
    if (!belgeVeritabaniAc(b, db))
        return 1;
    // Values not given stay as stored.
    YaziciDuzeltmesi d = yaziciAyariOku(db, yazici, &hata).value_or(YaziciDuzeltmesi());
    // A read error is printed but does not stop the command: the merge then starts from a default
    // correction.
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        hata.clear();
        d = YaziciDuzeltmesi();
    }
    for (const auto &[alan, v] : verilen)
        d.*alan = v;
    // The merged value is checked as a whole; a complaint counts as a usage error and returns 2.
    const QString sorun = duzeltmeDenetle(d);
    if (!sorun.isEmpty()) {
        b.err << sorun << '\n';
        return 2;
    }
    if (!yaziciAyariYaz(db, yazici, d, &hata)) {
        b.err << hata << '\n';
        return 1;
    }
    // An unknown printer is only a warning, and the setting is already written by this point.
    if (!PrinterSink::yazicilar().contains(yazici))
        b.err << QStringLiteral("Uyarı: \"%1\" adlı yazıcı şu anda tanımlı değil; ayar yine de kaydedildi.")
                     .arg(yazici)
              << '\n';
    const YaziciDuzeltmesi y = yuvarla(d);
    // The message is decided on the rounded value, so a correction that rounds to no effect is
    // reported as none.
    if (y.etkisiz())
        b.out << yazici << ": düzeltme yok (kayıt silindi)." << '\n';
    else
        b.out << yazici << ": " << duzeltmeMetni(y) << '\n';
    return 0;
}

int show(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    bool json = false;
    if (!listeArgumanlari(b, a, &json))
        return 2;
    SqliteDatabase db;
    if (!belgeVeritabaniAc(b, db))
        return 1;
    QString hata;
    const std::vector<YaziciAyari> ayarlar = yaziciAyarlariOku(db, &hata);
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        return 1;
    }
    if (json) {
        QJsonArray dizi;
        // Each setting becomes an object holding the printer name, the five values and the change
        // field, written as an indented array.
        for (const YaziciAyari &y : ayarlar)
            dizi.append(QJsonObject {
                { QStringLiteral("yazici"), y.yazici },
                { QStringLiteral("dx"), y.duzeltme.dx },
                { QStringLiteral("dy"), y.duzeltme.dy },
                { QStringLiteral("sx"), y.duzeltme.sx },
                { QStringLiteral("sy"), y.duzeltme.sy },
                { QStringLiteral("rotate"), y.duzeltme.donme },
                { QStringLiteral("degistirilme"), y.degistirilme },
            });
        b.out << jsonMetni(dizi);
        return 0;
    }
    // Reached only in text mode, so JSON output for an empty list is an empty array rather than
    // this message.
    if (ayarlar.empty()) {
        b.out << "Kayıtlı yazıcı ayarı yok." << '\n';
        return 0;
    }
    for (const YaziciAyari &y : ayarlar)
        b.out << y.yazici << ": " << duzeltmeMetni(y.duzeltme) << '\n';
    return 0;
}

// Constructed during static initialisation, each object adds its command to the shared list before
// main runs.
KomutKaydi kayitSayfa(QStringLiteral("calibrate sheet"),
    QStringLiteral("calibrate sheet [--form N] (--printer AD [--apply] | --pdf DOSYA)"), sheet);
KomutKaydi kayitAyar(QStringLiteral("calibrate set"),
    QStringLiteral(
        "calibrate set --printer AD [--dx MM] [--dy MM] [--sx YÜZDE] [--sy YÜZDE] [--rotate DERECE]"),
    set);
KomutKaydi kayitGoster(QStringLiteral("calibrate show"), QStringLiteral("calibrate show [--json]"), show);

} // namespace
} // namespace belgebas::cli

/*
 * Implements the read-and-select commands over the source data. They cover the form-type table and
 * its selection, the certificate dates and which one is marked, one student's certificate boxes,
 * the graduate list, and the bulk window's periods, trades and student list. Form-type commands
 * load a form-type model from the data folder, change it in the window's order and finish through
 * its exit step. Student commands open a window context first. tabloYaz renders every table either
 * as JSON objects keyed by column titles or as aligned text; option errors give exit code 2 and
 * data failures 1.
 */
#include "command.h"
#include "window_context.h"

#include "common/values.h"
#include "source/bulk_lists.h"
#include "source/form_types_model.h"
#include "source/student_picker.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace belgebas::cli {
namespace {

// Prints the message to stderr and returns the given exit code.
int hataDon(Baglam &b, const QString &mesaj, int kod)
{
    b.err << mesaj << '\n';
    return kod;
}

// A table: JSON objects with the grid's column titles, or aligned text lines.
int tabloYaz(Baglam &b, bool json, const QStringList &basliklar, const std::vector<QStringList> &satirlar)
{
    // Each row becomes an object keyed by the column titles; a row shorter than the titles gets
    // empty strings for its missing cells.
    if (json) {
        QJsonArray dizi;
        for (const QStringList &s : satirlar) {
            QJsonObject o;
            for (int i = 0; i < basliklar.size(); ++i)
                o.insert(basliklar[i], s.value(i));
            dizi.append(o);
        }
        b.out << jsonMetni(dizi);
        return 0;
    }
    // Each column is as wide as its longest entry, titles included: a title "Numara" with cells
    // "12" and "1234567" gives width 7.
    std::vector<qsizetype> genislik(size_t(basliklar.size()));
    auto olc = [&](const QStringList &s) {
        for (int i = 0; i < basliklar.size(); ++i)
            genislik[size_t(i)] = std::max(genislik[size_t(i)], s.value(i).size());
    };
    olc(basliklar);
    for (const QStringList &s : satirlar)
        olc(s);
    // Cells are padded to their column width and joined by two spaces; surrounding whitespace is
    // trimmed off each finished line.
    auto yaz = [&](const QStringList &s) {
        QString satir;
        for (int i = 0; i < basliklar.size(); ++i)
            satir += s.value(i).leftJustified(genislik[size_t(i)]) + QStringLiteral("  ");
        b.out << satir.trimmed() << '\n';
    };
    yaz(basliklar);
    for (const QStringList &s : satirlar)
        yaz(s);
    return 0;
}

bool modelAc(Baglam &b, FormTurleriModeli &model)
{
    QString hata;
    // A load failure is printed and turned into false.
    if (!model.yukle(&hata)) {
        b.err << hata << '\n';
        return false;
    }
    return true;
}

// A list command over the form-type window: --json only, then the window's load.
int listeModeli(Baglam &b, const QStringList &args, bool *json, FormTurleriModeli &model)
{
    Argumanlar a(args);
    // Returns 2 when the list options are refused, 1 when the model cannot load and 0 otherwise.
    if (!listeArgumanlari(b, a, json))
        return 2;
    return modelAc(b, model) ? 0 : 1;
}

// Leaving the form-type window: its warning goes to stderr, a failure fails the command.
int cikisYap(Baglam &b, FormTurleriModeli &model)
{
    // The exit step's warning is printed even when the step succeeds; only a failure changes the
    // exit code.
    const FormTurleriModeli::Cikis c = model.cikis();
    if (!c.uyari.isEmpty())
        b.err << c.uyari << '\n';
    if (!c.tamam)
        return hataDon(b, c.hata, 1);
    return 0;
}

// An empty date list the window shows without a word: the CLI says why and fails.
int tarihHatasi(Baglam &b, const FormTurleriModeli &model)
{
    // Nothing is wrong when dates exist or no date error was recorded; an error counts only when
    // it left the list empty.
    if (!model.tarihler().empty() || model.tarihHatasi().isEmpty())
        return 0;
    // A file that could not be read has been reported already.
    if (!model.tarihHatasiBildirildi())
        b.err << model.tarihHatasi() << '\n';
    return 1;
}

int forms(Baglam &b, const QStringList &args)
{
    bool json = false;
    FormTurleriModeli model(b.veriKlasoru);
    if (const int kod = listeModeli(b, args, &json, model))
        return kod;
    std::vector<QStringList> satirlar;
    // Rows are numbered from 1 up to kSatirSayisi, and that number is also shown as the form-type
    // column.
    for (int r = 1; r <= FormTurleriModeli::kSatirSayisi; ++r) {
        const FormTuruSatiri &s = model.satir(r);
        satirlar.push_back({s.secili, QString::number(r), s.aciklama, s.program, s.sabitDosya, s.ogrenciDosya});
    }
    return tabloYaz(b, json,
        {QStringLiteral("S"), QStringLiteral("Form Türü"), QStringLiteral("Açıklama"), QStringLiteral("PROGRAM"),
            QStringLiteral("Sabit.mdb dosyasını seçin"),
            QStringLiteral("Kalfa.mdb, Usta.mdb veya Ustaogr.mdb Dosyasını seçin")},
        satirlar);
}

int selectForm(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString hata, sabit, ogrenci;
    const bool sabitVar = a.deger(QStringLiteral("--constants"), &sabit, &hata);
    const bool ogrenciVar = a.deger(QStringLiteral("--students"), &ogrenci, &hata);
    if (!hata.isEmpty())
        return hataDon(b, hata, 2);
    const QStringList kalan = a.kalanlar();
    int formNo = 0;
    // Exactly one positional form number from 1 to 20 is required.
    if (kalan.size() != 1)
        return hataDon(b, QStringLiteral("Kullanım: select-form N [--constants YOL] [--students YOL]"), 2);
    if (!tamSayiAl(kalan.first(), 1, 20, QStringLiteral("Form türü"), &formNo, &hata))
        return hataDon(b, hata, 2);
    // The file dialog only ever gives existing files.
    for (const QString &yol : {sabitVar ? sabit : QString(), ogrenciVar ? ogrenci : QString()})
        if (!yol.isEmpty() && !QFileInfo(yol).isFile())
            return hataDon(b, QStringLiteral("Dosya bulunamadı: %1").arg(yol), 1);

    FormTurleriModeli model(b.veriKlasoru);
    if (!modelAc(b, model))
        return 1;
    // The window stores some rows at once; held back here until the end, a failure leaves nothing changed.
    if (!model.degisiklikleriBiriktir(&hata))
        return hataDon(b, hata, 1);
    // A form already marked "1" is left as it is; otherwise the selection is changed to it.
    if (model.satir(formNo).secili != u"1" && !model.secimDegisti(formNo, true, &hata))
        return hataDon(b, hata, 1);
    // File paths are made absolute before the model stores them.
    if (sabitVar && !model.sabitDosyasiSecildi(formNo, QFileInfo(sabit).absoluteFilePath(), &hata))
        return hataDon(b, hata, 1);
    if (ogrenciVar && !model.ogrenciDosyasiSecildi(formNo, QFileInfo(ogrenci).absoluteFilePath(), &hata))
        return hataDon(b, hata, 1);
    // The exit step runs last, so any failure before it returns without reaching it.
    if (const int kod = cikisYap(b, model))
        return kod;
    b.out << QStringLiteral("Form %1 seçildi (%2).").arg(formNo).arg(model.satir(formNo).aciklama) << '\n';
    return 0;
}

int dates(Baglam &b, const QStringList &args)
{
    bool json = false;
    FormTurleriModeli model(b.veriKlasoru);
    if (const int kod = listeModeli(b, args, &json, model))
        return kod;
    // A date error that left the list empty fails the command before anything is printed.
    if (const int kod = tarihHatasi(b, model))
        return kod;
    // A date counts as marked when its sec field is "1"; text output shows this as a trailing "
    // *".
    if (json) {
        QJsonArray dizi;
        for (const TarihSatiri &t : model.tarihler())
            dizi.append(QJsonObject{{QStringLiteral("date"), t.tarih}, {QStringLiteral("marked"), t.sec == u"1"}});
        b.out << jsonMetni(dizi);
        return 0;
    }
    for (const TarihSatiri &t : model.tarihler())
        b.out << t.tarih << (t.sec == u"1" ? " *" : "") << '\n';
    return 0;
}

int markDate(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    const bool hicbiri = a.bayrak(QStringLiteral("--none"));
    const QStringList kalan = a.kalanlar();
    // Only two forms are accepted: --none with no argument, or one non-blank date without --none.
    // --none with a date, two dates, no argument at all or a blank date are usage errors.
    if (hicbiri == (kalan.size() == 1) || kalan.size() > 1 || (!hicbiri && kalan.first().trimmed().isEmpty()))
        return hataDon(b, QStringLiteral("Kullanım: mark-date GG.AA.YYYY | --none"), 2);
    FormTurleriModeli model(b.veriKlasoru);
    if (!modelAc(b, model))
        return 1;
    const std::vector<TarihSatiri> &tarihler = model.tarihler();
    int hedef = 0;
    if (!hicbiri) {
        // Rows are numbered from 1; when a date appears twice, the last matching row becomes the
        // target.
        for (size_t i = 0; i < tarihler.size(); ++i)
            if (tarihler[i].tarih == kalan.first())
                hedef = int(i) + 1;
        if (hedef == 0) {
            // When the list came back empty because of a date error, that error is reported
            // instead of the not-found message.
            if (const int kod = tarihHatasi(b, model))
                return kod;
            // Students without a certificate date give an empty row; it is no date to name.
            QStringList var;
            for (const TarihSatiri &t : tarihler)
                if (!t.tarih.isEmpty())
                    var << t.tarih;
            return hataDon(b,
                QStringLiteral("%1 tarihli belge yok. Belge tarihleri: %2")
                    .arg(kalan.first(), var.isEmpty() ? QStringLiteral("(yok)") : var.join(QStringLiteral(", "))),
                1);
        }
    }
    // Double clicks as in the date grid: clear the marked row, or mark the wanted one.
    for (size_t i = 0; i < tarihler.size(); ++i) {
        const int r = int(i) + 1;
        // --none double-clicks every marked row; a date double-clicks its row only when the row is
        // not already marked, so repeating the command leaves it marked.
        if ((hicbiri && tarihler[i].sec == u"1") || (r == hedef && tarihler[i].sec != u"1"))
            model.tarihCiftTiklandi(r);
    }
    if (const int kod = cikisYap(b, model))
        return kod;
    // --none prints nothing on success.
    if (!hicbiri)
        b.out << QStringLiteral("Belge tarihi işaretlendi: %1").arg(kalan.first()) << '\n';
    return 0;
}

int student(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    const bool json = a.bayrak(QStringLiteral("--json"));
    const bool kucukHarf = a.bayrak(QStringLiteral("--lower-names"));
    QString formMetni, hata;
    a.deger(QStringLiteral("--form"), &formMetni, &hata);
    const QStringList kalan = a.kalanlar();
    // Exactly one positional student number is required; a --form reading error is shown in place
    // of the usage line.
    if (!hata.isEmpty() || kalan.size() != 1)
        return hataDon(b, hata.isEmpty() ? QStringLiteral("Kullanım: student NO [--lower-names] [--json]") : hata, 2);
    const QString no = kalan.first();
    if (no.trimmed().isEmpty())
        return hataDon(b, QStringLiteral("Öğrenci numarası boş olamaz."), 2);
    PencereBaglami p;
    if (const int kod = pencereAc(b, formMetni, kucukHarf, &p))
        return kod;
    QStringList kutular;
    // Boxes 0 to 24 start empty with box 0 holding the number, and the gender starts as "E"; the
    // read fills them in.
    for (int i = 0; i <= 24; ++i)
        kutular << QString();
    kutular[0] = no;
    QString cinsiyet = QStringLiteral("E");
    const OgrenciOkumasi okuma = LORAK_Ogrenci_Goster(p.ogrenci, no, kutular, cinsiyet);
    // Each read state other than Okundu ends the command with code 1. A missing student names its
    // number and a missing file names its path; the other two states show the read's message, or
    // the path when that message is empty.
    switch (okuma.durum) {
    case OkumaDurumu::Okundu:
        break;
    case OkumaDurumu::OgrenciYok:
        return hataDon(b, QStringLiteral("%1 numaralı öğrenci bulunamadı.").arg(no), 1);
    case OkumaDurumu::OgrenciDosyasiYok:
        return hataDon(b, QStringLiteral("Öğrenci dosyanız bulunamadı.\n(%1)").arg(p.ogrenci.Ogrenci_Mdb_Yolu), 1);
    case OkumaDurumu::DosyaUygunDegil:
    case OkumaDurumu::Hata:
        return hataDon(b,
            okuma.mesaj.isEmpty() ? QStringLiteral("Öğrenci dosyası okunamadı: %1").arg(p.ogrenci.Ogrenci_Mdb_Yolu)
                                  : okuma.mesaj,
            1);
    }
    if (json) {
        QJsonObject o;
        for (int i = 0; i <= 24; ++i)
            o.insert(QStringLiteral("Txt_Lorak_%1").arg(i), kutular[i]);
        o.insert(QStringLiteral("gender"), cinsiyet);
        b.out << jsonMetni(o);
        return 0;
    }
    for (int i = 0; i <= 24; ++i)
        b.out << QStringLiteral("Txt_Lorak_%1").arg(i).leftJustified(13) << kutular[i] << '\n';
    // Gender "K" prints as Kız, and any other value as Erkek.
    b.out << "Cinsiyet     " << (cinsiyet == u"K" ? "Kız" : "Erkek") << '\n';
    return 0;
}

int students(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    const bool json = a.bayrak(QStringLiteral("--json"));
    // The order defaults to number; an unknown order value is refused with code 2 once the options
    // have been checked.
    QString sira = QStringLiteral("number"), bas, son, formMetni, hata;
    a.deger(QStringLiteral("--order"), &sira, &hata);
    a.deger(QStringLiteral("--from"), &bas, &hata);
    a.deger(QStringLiteral("--to"), &son, &hata);
    a.deger(QStringLiteral("--form"), &formMetni, &hata);
    if (!hata.isEmpty() || !a.bosMu(&hata))
        return hataDon(b, hata, 2);
    SiralamaSecenegi secenek;
    if (sira == u"number")
        secenek = SiralamaSecenegi::OgrenciNumarasi;
    else if (sira == u"name")
        secenek = SiralamaSecenegi::Adi;
    else if (sira == u"surname")
        secenek = SiralamaSecenegi::Soyadi;
    else if (sira == u"trade")
        secenek = SiralamaSecenegi::Meslek;
    else
        return hataDon(b, QStringLiteral("--order number, name, surname ya da trade olmalı: \"%1\"").arg(sira), 2);
    PencereBaglami p;
    if (const int kod = pencereAc(b, formMetni, false, &p))
        return kod;
    // The picker button does nothing without a student database.
    if (!Dosya_Var(p.ogrenci.Ogrenci_Mdb_Yolu.trimmed()))
        return hataDon(b, QStringLiteral("Öğrenci dosyanız bulunamadı.\n(%1)").arg(p.ogrenci.Ogrenci_Mdb_Yolu), 1);
    const OgrenciListesi liste =
        Ogrenci_Listesi_Doldur(b.veriKlasoru, p.ogrenci.Ogrenci_Mdb_Yolu, secenek, bas.trimmed(), son.trimmed());
    // An invalid date range stops the command; any other message is only a warning on stderr, and
    // the list is still printed.
    if (!liste.tarihGecerli)
        return hataDon(b, liste.mesaj, 1);
    if (!liste.mesaj.isEmpty())
        b.err << liste.mesaj << '\n';
    return tabloYaz(b, json,
        {QStringLiteral("Numara"), QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("Meslek Kodu"),
            QStringLiteral("Seviye"), QStringLiteral("M / E")},
        liste.satirlar);
}

// The bulk window's lists need an "L" form type with both files.
int topluAc(Baglam &b, Argumanlar &a, PencereBaglami *p)
{
    // Only --form is read here; the caller reads the remaining options after the window is open.
    QString formMetni, hata;
    a.deger(QStringLiteral("--form"), &formMetni, &hata);
    if (!hata.isEmpty())
        return hataDon(b, hata, 2);
    return pencereAc(b, formMetni, false, p);
}

int periods(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    PencereBaglami p;
    bool json = false;
    if (const int kod = topluAc(b, a, &p))
        return kod;
    if (!listeArgumanlari(b, a, &json))
        return 2;
    const DonemListesi d = Donemleri_Goster(p.ogrenci);
    // The period message is fatal only when at most one period came back; otherwise it is dropped.
    if (!d.mesaj.isEmpty() && d.donemler.size() <= 1)
        return hataDon(b, d.mesaj, 1);
    if (json) {
        QJsonArray dizi;
        for (const QString &donem : d.donemler)
            dizi.append(donem);
        b.out << jsonMetni(dizi);
        return 0;
    }
    // An empty period is shown as "(tüm dönemler)", and the entry at index secili is marked with "
    // *".
    for (int i = 0; i < d.donemler.size(); ++i)
        b.out << (d.donemler[i].isEmpty() ? QStringLiteral("(tüm dönemler)") : d.donemler[i])
              << (i == d.secili ? " *" : "") << '\n';
    return 0;
}

int trades(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    PencereBaglami p;
    bool json = false;
    if (const int kod = topluAc(b, a, &p))
        return kod;
    if (!listeArgumanlari(b, a, &json))
        return 2;
    const MeslekListesi m = Meslekleri_Goster(p.ogrenci);
    // A trade message is fatal only when no trade rows came back.
    if (!m.mesaj.isEmpty() && m.satirlar.empty())
        return hataDon(b, m.mesaj, 1);
    if (json) {
        QJsonArray dizi;
        for (const TopluMeslekSatiri &s : m.satirlar)
            dizi.append(QJsonObject{{QStringLiteral("Meslek Kodu"), s.kod}, {QStringLiteral("Meslek"), s.aciklama},
                {QStringLiteral("ID"), qint64(s.id)}});
        b.out << jsonMetni(dizi);
        return 0;
    }
    std::vector<QStringList> satirlar;
    for (const TopluMeslekSatiri &s : m.satirlar)
        satirlar.push_back({s.kod, s.aciklama, QString::number(s.id)});
    // JSON was handled above, so the table is always written as text here.
    return tabloYaz(b, false, {QStringLiteral("Meslek Kodu"), QStringLiteral("Meslek"), QStringLiteral("ID")}, satirlar);
}

int list(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    PencereBaglami p;
    QString kodlar, donem, hata;
    const bool json = a.bayrak(QStringLiteral("--json"));
    const bool meslekVar = a.deger(QStringLiteral("--trade"), &kodlar, &hata);
    const bool donemVar = a.deger(QStringLiteral("--period"), &donem, &hata);
    if (!hata.isEmpty())
        return hataDon(b, hata, 2);
    // At least one trade code is required, and this is checked before the window is opened.
    if (!meslekVar || virgulleAyir(kodlar).isEmpty())
        return hataDon(b, QStringLiteral("Kullanım: list --trade KOD[,KOD...] [--period P] [--json]"), 2);
    if (const int kod = topluAc(b, a, &p))
        return kod;
    if (!a.bosMu(&hata))
        return hataDon(b, hata, 2);
    // This check runs after the window opens: no form type, or a code other than "L", gives code
    // 1.
    if (!p.tur || p.tur->kod != u"L")
        return hataDon(b, QStringLiteral("Toplu Basımı Sadece Windows Bilgileri İle Yapabilirsiniz."), 1);
    MeslekListesi m = Meslekleri_Goster(p.ogrenci);
    if (!m.mesaj.isEmpty() && m.satirlar.empty())
        return hataDon(b, m.mesaj, 1);
    const QStringList istenen = virgulleAyir(kodlar);
    // Each requested code ticks every row carrying that code by setting sec to "1"; a code that
    // matches no row fails with code 1.
    for (const QString &k : istenen) {
        bool var = false;
        for (TopluMeslekSatiri &s : m.satirlar)
            if (s.kod == k) {
                s.sec = QStringLiteral("1");
                var = true;
            }
        if (!var)
            return hataDon(b, QStringLiteral("Meslek kodu listede yok: %1").arg(k), 1);
    }
    // Without --period the period selected by default is used; an index outside the list gives an
    // empty period.
    if (!donemVar) {
        const DonemListesi d = Donemleri_Goster(p.ogrenci);
        donem = d.donemler.value(d.secili);
    }
    const TopluOgrenciListesi liste = LORAK_Ogrencileri_Goster(p.ogrenci, m.satirlar, donem);
    if (!liste.tarihGecerli)
        return hataDon(b, liste.mesaj, 1);
    std::vector<QStringList> satirlar;
    for (const TopluOgrenciSatiri &s : liste.satirlar)
        satirlar.push_back({s.numara, s.belgeNo, s.adi, s.soyadi, s.meslek, s.tcKimlikNo});
    const int kod = tabloYaz(b, json,
        {QStringLiteral("Numara"), QStringLiteral("Belge No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
            QStringLiteral("Meslek"), QStringLiteral("TC Kimlik No")},
        satirlar);
    // Only text output gets the totals line from Lorak_Toplamlari_Yaz, and only its total part is
    // printed.
    if (!json) {
        const auto [toplam, isaretli] = Lorak_Toplamlari_Yaz(liste.satirlar);
        b.out << toplam.trimmed() << '\n';
    }
    return kod;
}

// Registers each command under its name with its usage line.
KomutKaydi k1(QStringLiteral("forms"), QStringLiteral("forms [--json]                        form türleri"), forms);
KomutKaydi k2(QStringLiteral("select-form"),
    QStringLiteral("select-form N [--constants YOL] [--students YOL]   form türünü seçer"), selectForm);
KomutKaydi k3(QStringLiteral("dates"), QStringLiteral("dates [--json]                        belge tarihleri"), dates);
KomutKaydi k4(QStringLiteral("mark-date"),
    QStringLiteral("mark-date GG.AA.YYYY | --none         basılacak belge tarihini işaretler"), markDate);
KomutKaydi k5(QStringLiteral("student"),
    QStringLiteral("student NO [--lower-names] [--json]   bir öğrencinin belge bilgileri"), student);
KomutKaydi k6(QStringLiteral("students"),
    QStringLiteral("students [--order number|name|surname|trade] [--from X] [--to Y] [--json]   mezun listesi"),
    students);
KomutKaydi k7(QStringLiteral("periods"), QStringLiteral("periods [--json]                      dönemler"), periods);
KomutKaydi k8(QStringLiteral("trades"), QStringLiteral("trades [--json]                       meslekler"), trades);
KomutKaydi k9(QStringLiteral("list"),
    QStringLiteral("list --trade KOD[,KOD...] [--period P] [--json]   toplu basım öğrenci listesi"), list);

} // namespace
} // namespace belgebas::cli

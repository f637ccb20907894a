#include "command.h"
#include "window_context.h"

#include "common/certificate_record.h"
#include "common/turkish_case.h"
#include "printing/printer_sink.h"
#include "render/certificate_report.h"
#include "render/disa_aktar.h"
#include "render/image_sink.h"
#include "render/pdf_sink.h"
#include "render/report_run.h"
#include "render/single_array.h"
#include "source/bulk_array.h"
#include "source/bulk_lists.h"

#include <QElapsedTimer>
#include <QSet>

#include <memory>

namespace belgebas::cli {
namespace {

const QString kEnAzBir = QStringLiteral("Lütfen En Az Bir Adet Öğrenci İşaretleyiniz.");

struct Cikti {
    QString tur; // pdf, png, docx, xlsx, printer
    QString hedef;
};

std::unique_ptr<PageSink> hedefAc(const Cikti &c, QString *hata)
{
    if (c.tur == u"pdf") {
        auto s = std::make_unique<PdfSink>(c.hedef);
        if (!s->open(hata))
            return nullptr;
        return s;
    }
    if (c.tur == u"png") {
        auto s = std::make_unique<ImageSink>(c.hedef);
        if (!s->open(hata))
            return nullptr;
        return s;
    }
    if (c.tur == u"docx")
        return disaAktarHedefi(kDisaAktarWord, c.hedef, hata);
    if (c.tur == u"xlsx")
        return disaAktarHedefi(kDisaAktarExcel, c.hedef, hata);
    auto s = std::make_unique<PrinterSink>(c.hedef);
    if (!s->open(hata))
        return nullptr;
    return s;
}

int print(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    QString hata;
    auto hataDon = [&](const QString &mesaj, int kod) {
        b.err << mesaj << '\n';
        return kod;
    };

    // Options.
    QString formMetni, ogrenciNo, ticaretler, donem, ogrenciler;
    const bool formVar = a.deger(QStringLiteral("--form"), &formMetni, &hata);
    const bool tekli = a.deger(QStringLiteral("--student"), &ogrenciNo, &hata);
    const QStringList atamalar = a.degerler(QStringLiteral("--set"), &hata);
    const bool meslekVar = a.deger(QStringLiteral("--trade"), &ticaretler, &hata);
    const bool donemVar = a.deger(QStringLiteral("--period"), &donem, &hata);
    const bool listeVar = a.deger(QStringLiteral("--students"), &ogrenciler, &hata);
    const bool hepsi = a.bayrak(QStringLiteral("--all"));
    const bool kucukHarf = a.bayrak(QStringLiteral("--lower-names"));
    const bool kadin = a.bayrak(QStringLiteral("--kadin"));
    std::vector<Cikti> ciktilar;
    for (const char16_t *tur : {u"pdf", u"png", u"docx", u"xlsx", u"printer"}) {
        QString hedef;
        if (a.deger(QStringLiteral("--") + QString::fromUtf16(tur), &hedef, &hata))
            ciktilar.push_back({QString::fromUtf16(tur), hedef});
    }
    if (!hata.isEmpty())
        return hataDon(hata, 2);
    if (!a.bosMu(&hata))
        return hataDon(hata, 2);
    if (int(tekli) + int(meslekVar) + int(hepsi) != 1)
        return hataDon(QStringLiteral("--student, --trade ya da --all seçeneklerinden biri gerekli."), 2);
    if (tekli && (donemVar || listeVar))
        return hataDon(QStringLiteral("--period ve --students yalnızca toplu basımda kullanılır."), 2);
    if (!tekli && !atamalar.isEmpty())
        return hataDon(QStringLiteral("--set yalnızca --student ile kullanılır."), 2);
    if (ciktilar.size() != 1)
        return hataDon(QStringLiteral("Bir çıktı gerekli: --pdf DOSYA, --png KLASÖR, --docx DOSYA, --xlsx DOSYA ya da --printer AD."), 2);
    if (ciktilar.front().hedef.trimmed().isEmpty())
        return hataDon(QStringLiteral("Çıktının yeri boş olamaz."), 2);

    // Box edits of the single window, checked before anything is read.
    std::vector<std::pair<int, QString>> duzeltmeler;
    for (const QString &atama : atamalar) {
        const qsizetype esit = atama.indexOf(u'=');
        int kutu = -1;
        if (esit < 0 || !tamSayiAl(atama.left(esit), 0, 24, QStringLiteral("Kutu numarası"), &kutu, &hata))
            return hataDon(hata.isEmpty() ? QStringLiteral("--set KUTU=METİN bekleniyor: \"%1\"").arg(atama) : hata, 2);
        duzeltmeler.emplace_back(kutu, atama.mid(esit + 1));
    }

    PencereBaglami pencere;
    if (const int kod = pencereAc(b, formVar ? formMetni : QString(), kucukHarf, &pencere))
        return kod;
    if (formVar && formMetni.isEmpty())
        return hataDon(QStringLiteral("--form bir sayı bekliyor."), 2);
    const std::optional<FormTuru> &tur = pencere.tur;
    const OgrenciBaglami &baglam = pencere.ogrenci;

    Ogrenci_Veri_Dizisi dizi;
    if (tekli) {
        QStringList kutular;
        for (int i = 0; i <= 24; ++i)
            kutular << QString();
        kutular[0] = ogrenciNo;
        QString cinsiyet = QStringLiteral("E");
        const OgrenciOkumasi okuma = LORAK_Ogrenci_Goster(baglam, ogrenciNo, kutular, cinsiyet);
        switch (okuma.durum) {
        case OkumaDurumu::Okundu:
            break;
        case OkumaDurumu::OgrenciYok:
            return hataDon(QStringLiteral("%1 numaralı öğrenci bulunamadı.").arg(ogrenciNo), 1);
        case OkumaDurumu::OgrenciDosyasiYok:
            return hataDon(QStringLiteral("Öğrenci dosyanız bulunamadı.\n(%1)").arg(baglam.Ogrenci_Mdb_Yolu), 1);
        case OkumaDurumu::DosyaUygunDegil:
        case OkumaDurumu::Hata:
            return hataDon(okuma.mesaj.isEmpty()
                    ? QStringLiteral("Öğrenci dosyası okunamadı: %1").arg(baglam.Ogrenci_Mdb_Yolu)
                    : okuma.mesaj,
                1);
        }
        for (const auto &[kutu, metin] : duzeltmeler) {
            // As in the window: a change of the student number empties the other boxes.
            if (kutu == 0 && metin != kutular[0])
                Temizle(kutular);
            kutular[kutu] = metin;
        }
        const QString kod = tur ? tur->kod : QStringLiteral("W");
        Bilgileri_Diziye_At(kutular, cinsiyet == u"K", kod, dizi);
        dizi.Ogrenci_Sayisi = 1;
    } else {
        if (!tur || tur->kod != u"L")
            return hataDon(kEnAzBir, 1);
        MeslekListesi meslekler = Meslekleri_Goster(baglam);
        if (!meslekler.mesaj.isEmpty() && meslekler.satirlar.empty())
            return hataDon(meslekler.mesaj, 1);
        const QStringList kodlar = virgulleAyir(ticaretler);
        QSet<QString> bulunan;
        for (TopluMeslekSatiri &m : meslekler.satirlar) {
            if (hepsi || kodlar.contains(m.kod)) {
                m.sec = QStringLiteral("1");
                bulunan.insert(m.kod);
            }
        }
        for (const QString &k : kodlar)
            if (!bulunan.contains(k))
                return hataDon(QStringLiteral("Meslek kodu listede yok: %1").arg(k), 1);
        if (!donemVar) {
            const DonemListesi donemler = Donemleri_Goster(baglam);
            donem = donemler.donemler.value(donemler.secili);
        }
        TopluOgrenciListesi liste = LORAK_Ogrencileri_Goster(baglam, meslekler.satirlar, donem);
        if (!liste.tarihGecerli)
            return hataDon(liste.mesaj, 1);
        const QStringList secilenListe = virgulleAyir(ogrenciler);
        const QSet<QString> secilenler(secilenListe.begin(), secilenListe.end());
        for (TopluOgrenciSatiri &s : liste.satirlar)
            if (!listeVar || secilenler.contains(s.numara))
                s.sec = QStringLiteral("1");
        int isaretli = 0;
        for (const TopluOgrenciSatiri &s : liste.satirlar)
            isaretli += s.sec == u"1";
        if (isaretli == 0)
            return hataDon(kEnAzBir, 1);
        dizi.boyutla(isaretli);
        const DiziSonucu sonuc = Lorak_Programi_VeriDizisi(baglam, liste.satirlar, dizi);
        if (!sonuc.tamam)
            return hataDon(sonuc.mesaj, 1);
        if (dizi.Ogrenci_Sayisi == 0)
            return hataDon(QStringLiteral("İşaretli öğrencilerin hiçbiri öğrenci dosyasında bulunamadı."), 1);
    }

    // The report and its output, one page at a time.
    const CertificateReport rapor(*pencere.yukleme.tablo, pencere.yukleme.sayfa, kadin, b.veriKlasoru);
    const Cikti &cikti = ciktilar.front();
    std::unique_ptr<PageSink> hedef = hedefAc(cikti, &hata);
    if (!hedef)
        return hataDon(hata, 1);
    QElapsedTimer saat;
    saat.start();
    qint64 sonBildirim = 0;
    const auto ilerleme = [&](int yapilan, int toplam) {
        if (toplam >= 50 && (saat.elapsed() - sonBildirim >= 1000 || yapilan == toplam)) {
            sonBildirim = saat.elapsed();
            b.err << QStringLiteral("%1 / %2 belge").arg(yapilan).arg(toplam) << '\n';
            b.err.flush();
        }
        return true;
    };
    if (!raporuBas(rapor, dizi, *hedef, ilerleme, &hata))
        return hataDon(hata, 1);
    b.out << QStringLiteral("%1 belge yazıldı: %2").arg(dizi.Ogrenci_Sayisi).arg(cikti.hedef) << '\n';
    return 0;
}

KomutKaydi kayit(QStringLiteral("print"),
    QStringLiteral("print [--form N] (--student NO [--set KUTU=METİN ...] | --trade KOD[,KOD...] [--period P] "
                   "[--students NO,NO,...] | --all) [--lower-names] [--kadin] (--pdf DOSYA | --png KLASÖR | "
                   "--docx DOSYA | --xlsx DOSYA | --printer AD)"),
    print);

} // namespace
} // namespace belgebas::cli

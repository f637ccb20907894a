/*
 * Loads, stores and maps scans of blank forms, one per form type. taramaResmiOku decodes a
 * picture, or renders a PDF page, within the pixel cap into RGB32 or premultiplied ARGB32.
 * taramaIceAl runs that check, copies the file into the data folder's "taramalar" folder as
 * form_N.ext, and writes the Tarama section of form_N.ini through taramaAyarlariniYaz.
 * formTaramasiniOku reads the ini first and then its picture. TaramaEslemesi turns a
 * TaramaHizalama into a separate linear map per axis, and taramayiSoldur fades a picture for
 * display.
 */
#include "render/form_scan.h"

#include "common/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <poppler-qt6.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace belgebas {

namespace {

const QString kBolum = QStringLiteral("Tarama");

// The limit is shown in millions, 100 for the current constant.
QString buyukMesaji(qint64 genislik, qint64 yukseklik)
{
    return QStringLiteral("Resim çok büyük: %1 × %2 piksel. En çok %3 milyon piksellik bir tarama "
                          "yüklenebilir; taramayı daha düşük çözünürlükte (örneğin 300 dpi) kaydedin.")
        .arg(genislik)
        .arg(yukseklik)
        .arg(kTaramaEnCokPiksel / 1'000'000);
}

Sonuclu<QImage> pdfSayfasiOku(const QString &yol, int sayfaNo)
{
    Sonuclu<QImage> s;
    // poppler's own complaints about a damaged file would go to stderr; the message says it.
    static std::once_flag stderrsiz;
    // call_once installs the handler a single time per process, even when several threads load
    // PDFs. The handler discards every message.
    std::call_once(stderrsiz,
        [] { Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant()); });
    std::unique_ptr<Poppler::Document> belge = Poppler::Document::load(yol);
    // A locked document is password protected and cannot be rendered.
    if (!belge || belge->isLocked()) {
        s.sonuc = Sonuc::hata(QStringLiteral("PDF dosyası okunamadı (bozuk ya da parolalı): %1").arg(yol));
        return s;
    }
    // sayfaNo counts from 0 but the message counts from 1. For example, sayfaNo 3 in a two-page
    // file gives "4. sayfa yok (2 sayfa var)".
    if (sayfaNo < 0 || sayfaNo >= belge->numPages()) {
        s.sonuc = Sonuc::hata(QStringLiteral("PDF dosyasında %1. sayfa yok (%2 sayfa var).")
                                  .arg(sayfaNo + 1)
                                  .arg(belge->numPages()));
        return s;
    }
    std::unique_ptr<Poppler::Page> sayfa = belge->page(sayfaNo);
    const QSizeF nokta = sayfa ? sayfa->pageSizeF() : QSizeF();
    if (!sayfa || nokta.width() <= 0 || nokta.height() <= 0) {
        s.sonuc = Sonuc::hata(QStringLiteral("PDF sayfası okunamadı: %1").arg(yol));
        return s;
    }
    double dpi = kTaramaPdfDpi;
    // The page size is in points, 72 to an inch, so this is the pixel count at dpi. An A4 page of
    // 595 × 842 pt at 200 dpi gives about 3.87 million, well under the cap.
    const double piksel = nokta.width() * nokta.height() * dpi * dpi / (72.0 * 72.0);
    if (piksel > double(kTaramaEnCokPiksel))
        dpi *= std::sqrt(double(kTaramaEnCokPiksel) / piksel) * 0.99;
    belge->setRenderHint(Poppler::Document::Antialiasing);
    belge->setRenderHint(Poppler::Document::TextAntialiasing);
    QImage resim = sayfa->renderToImage(dpi, dpi);
    if (resim.isNull()) {
        s.sonuc = Sonuc::hata(QStringLiteral("PDF sayfası çizilemedi: %1").arg(yol));
        return s;
    }
    // RGB32 is the same format taramaResmiOku gives for opaque pictures.
    s.deger = resim.convertToFormat(QImage::Format_RGB32);
    return s;
}

bool pdfMi(const QString &yol)
{
    QFile f(yol);
    // The PDF check goes by the first five bytes, not the extension. A shorter or unreadable file
    // counts as not a PDF.
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

QString sayi(double d)
{
    // Ten significant digits keep sub-pixel mark positions exact in the ini while short values
    // stay short, so 12.5 is written as "12.5".
    return QString::number(d, 'g', 10);
}

} // namespace

Sonuclu<TaramaEslemesi> TaramaEslemesi::kur(const TaramaHizalama &h, QSize resimPiksel, QSizeF kagitMm)
{
    Sonuclu<TaramaEslemesi> s;
    TaramaEslemesi &e = s.deger;
    // With the corners rule, pixel (0,0) is the paper's corner and b is mm per pixel. A 2480 ×
    // 3508 scan of 210 × 297 mm paper gives bx ≈ 0.0847.
    if (h.tur == TaramaHizalama::Tur::Koseler) {
        if (resimPiksel.width() <= 0 || resimPiksel.height() <= 0 || kagitMm.width() <= 0
            || kagitMm.height() <= 0) {
            s.sonuc
                = Sonuc::hata(QStringLiteral("Köşelerle hizalamak için taramanın ve kağıdın boyu gerekli."));
            return s;
        }
        e.ax = 0;
        e.ay = 0;
        e.bx = kagitMm.width() / resimPiksel.width();
        e.by = kagitMm.height() / resimPiksel.height();
        return s;
    }
    const double dpx = h.piksel2.x() - h.piksel1.x();
    const double dpy = h.piksel2.y() - h.piksel1.y();
    const double dmx = h.mm2.x() - h.mm1.x();
    const double dmy = h.mm2.y() - h.mm1.y();
    // A mark pair on one line tells nothing about the other direction.
    if (std::abs(dpx) < 1 || std::abs(dpy) < 1 || std::abs(dmx) < 0.5 || std::abs(dmy) < 0.5) {
        s.sonuc = Sonuc::hata(QStringLiteral(
            "İki işaret hem yatayda hem dikeyde birbirinden uzak olmalı (örneğin sol üst ve sağ alt köşeye "
            "yakın iki işaret)."));
        return s;
    }
    e.bx = dmx / dpx;
    e.by = dmy / dpy;
    // A negative scale means the marks' order on the scan is opposite to their millimetres. That
    // cannot happen on a scan that is not turned, so it is refused.
    if (e.bx <= 0 || e.by <= 0) {
        s.sonuc = Sonuc::hata(QStringLiteral(
            "İşaretlerin milimetreleri taramadaki sıralarıyla uyuşmuyor; tarama döndürülmüş ya da yazılan "
            "değerler yer değiştirmiş olabilir."));
        return s;
    }
    // a is chosen so that mark 1 lands exactly on mm1. For example, (100,100)→(10,10) and
    // (2100,3100)→(190,280) give bx = 180/2000 = 0.09 and ax = 10 − 9 = 1.
    e.ax = h.mm1.x() - e.bx * h.piksel1.x();
    e.ay = h.mm1.y() - e.by * h.piksel1.y();
    return s;
}

QPointF TaramaEslemesi::mm(QPointF p) const
{
    return QPointF(ax + bx * p.x(), ay + by * p.y());
}

QPointF TaramaEslemesi::piksel(QPointF m) const
{
    // This is the inverse of mm(). bx and by are non-zero after a successful kur(), and they
    // default to 1 otherwise.
    return QPointF((m.x() - ax) / bx, (m.y() - ay) / by);
}

QRectF TaramaEslemesi::kagittakiYeri(QSize resimPiksel) const
{
    // The rectangle runs from where the picture's top-left pixel maps to where its bottom-right
    // maps. Under the corners rule it equals the whole paper.
    return QRectF(mm(QPointF(0, 0)), mm(QPointF(resimPiksel.width(), resimPiksel.height())));
}

QString taramaKlasoru(const QString &veriKlasoru)
{
    return QDir(veriKlasoru).filePath(QStringLiteral("taramalar"));
}

QString taramaAyarDosyasi(const QString &veriKlasoru, int formNo)
{
    // formNo 3 gives taramalar/form_3.ini.
    return QDir(taramaKlasoru(veriKlasoru)).filePath(QStringLiteral("form_%1.ini").arg(formNo));
}

Sonuclu<QImage> taramaResmiOku(const QString &yol, int pdfSayfa)
{
    Sonuclu<QImage> s;
    const QFileInfo bilgi(yol);
    if (!bilgi.isFile()) {
        s.sonuc = Sonuc::hata(QStringLiteral("Tarama dosyası bulunamadı: %1").arg(yol));
        return s;
    }
    // PDFs are recognised by their content and go to poppler. For every other file pdfSayfa is
    // ignored.
    if (pdfMi(yol))
        return pdfSayfasiOku(yol, pdfSayfa);

    QImageReader okuyucu(yol);
    // Deciding by content lets a file with a wrong extension still decode.
    okuyucu.setDecideFormatFromContent(true);
    // The picture's own limit is ours; Qt's default would refuse a 300-dpi A3 scan.
    okuyucu.setAllocationLimit(0);
    if (!okuyucu.canRead()) {
        s.sonuc = Sonuc::hata(
            QStringLiteral("Dosya bir resim olarak okunamadı (PNG, JPEG, TIFF ya da PDF bekleniyor): %1")
                .arg(yol));
        return s;
    }
    // The size comes from the header, before decoding. When the header gives none, the size is
    // checked again after decoding.
    const QSize boy = okuyucu.size();
    if (boy.isValid() && qint64(boy.width()) * boy.height() > kTaramaEnCokPiksel) {
        s.sonuc = Sonuc::hata(buyukMesaji(boy.width(), boy.height()));
        return s;
    }
    QImage resim;
    if (!okuyucu.read(&resim) || resim.isNull()) {
        s.sonuc = Sonuc::hata(
            QStringLiteral("Resim okunamadı; dosya bozuk olabilir: %1 (%2)").arg(yol, okuyucu.errorString()));
        return s;
    }
    if (qint64(resim.width()) * resim.height() > kTaramaEnCokPiksel) {
        s.sonuc = Sonuc::hata(buyukMesaji(resim.width(), resim.height()));
        return s;
    }
    // The two formats the rest of the code draws with are kept as they are. Any other format is
    // converted, and transparency survives only as premultiplied ARGB32.
    if (resim.format() != QImage::Format_RGB32 && resim.format() != QImage::Format_ARGB32_Premultiplied)
        resim = resim.convertToFormat(
            resim.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    s.deger = std::move(resim);
    return s;
}

std::optional<TaramaAyarlari> taramaAyarlariniOku(const QString &veriKlasoru, int formNo, QString *hata)
{
    QByteArray baytlar;
    bool var = false;
    // A settings file that does not exist gives nullopt with no message of its own here.
    // formTaramasiniOku reads that as a form type with no scan.
    if (!ayarDosyasiOku(taramaAyarDosyasi(veriKlasoru, formNo), &baytlar, &var, hata) || !var)
        return std::nullopt;
    const IniMetni ini(baytlar);
    TaramaAyarlari a;
    a.dosya = ini.deger(kBolum, QStringLiteral("Dosya")).value_or(QString());
    // Only a plain name inside the scans folder.
    if (a.dosya.isEmpty() || a.dosya.contains(u'/') || a.dosya.contains(u'\\') || a.dosya.startsWith(u'.')) {
        if (hata)
            *hata = QStringLiteral("Tarama ayarlarında dosya adı geçersiz.");
        return std::nullopt;
    }
    // d gives the fallback v for a key that is missing, not a number, infinite or NaN.
    const auto d = [&](const QString &k, double v) {
        bool ok = false;
        const double x = ini.deger(kBolum, k).value_or(QString()).toDouble(&ok);
        return ok && std::isfinite(x) ? x : v;
    };
    // Any value other than exactly "IkiIsaret" counts as the corners rule.
    a.hizalama.tur = ini.deger(kBolum, QStringLiteral("Hizalama")).value_or(QString()) == u"IkiIsaret"
        ? TaramaHizalama::Tur::IkiIsaret
        : TaramaHizalama::Tur::Koseler;
    a.hizalama.piksel1 = QPointF(d(QStringLiteral("Piksel1X"), 0), d(QStringLiteral("Piksel1Y"), 0));
    a.hizalama.piksel2 = QPointF(d(QStringLiteral("Piksel2X"), 0), d(QStringLiteral("Piksel2Y"), 0));
    a.hizalama.mm1 = QPointF(d(QStringLiteral("Mm1X"), 0), d(QStringLiteral("Mm1Y"), 0));
    a.hizalama.mm2 = QPointF(d(QStringLiteral("Mm2X"), 0), d(QStringLiteral("Mm2Y"), 0));
    // int() truncates before the clamp: "140" gives 100, "-5" gives 0, "37.9" gives 37.
    a.parlaklik = std::clamp(int(d(QStringLiteral("Parlaklik"), 40)), 0, 100);
    a.opaklik = std::clamp(int(d(QStringLiteral("Opaklik"), 100)), 0, 100);
    return a;
}

bool taramaAyarlariniYaz(const QString &veriKlasoru, int formNo, const TaramaAyarlari &a, QString *hata)
{
    if (!QDir().mkpath(taramaKlasoru(veriKlasoru))) {
        if (hata)
            *hata = QStringLiteral("Tarama klasörü oluşturulamadı: %1").arg(taramaKlasoru(veriKlasoru));
        return false;
    }
    const QString yol = taramaAyarDosyasi(veriKlasoru, formNo);
    QByteArray eski;
    // The new text starts from the old file's bytes rather than from nothing, and each key below
    // is set over them.
    if (!ayarDosyasiOku(yol, &eski, nullptr, hata))
        return false;
    IniMetni ini(eski);
    const TaramaHizalama &h = a.hizalama;
    const std::pair<QString, QString> degerler[] = {
        { QStringLiteral("Dosya"), a.dosya },
        { QStringLiteral("Hizalama"),
            h.tur == TaramaHizalama::Tur::IkiIsaret ? QStringLiteral("IkiIsaret")
                                                    : QStringLiteral("Koseler") },
        { QStringLiteral("Piksel1X"), sayi(h.piksel1.x()) },
        { QStringLiteral("Piksel1Y"), sayi(h.piksel1.y()) },
        { QStringLiteral("Piksel2X"), sayi(h.piksel2.x()) },
        { QStringLiteral("Piksel2Y"), sayi(h.piksel2.y()) },
        { QStringLiteral("Mm1X"), sayi(h.mm1.x()) },
        { QStringLiteral("Mm1Y"), sayi(h.mm1.y()) },
        { QStringLiteral("Mm2X"), sayi(h.mm2.x()) },
        { QStringLiteral("Mm2Y"), sayi(h.mm2.y()) },
        { QStringLiteral("Parlaklik"), QString::number(a.parlaklik) },
        { QStringLiteral("Opaklik"), QString::number(a.opaklik) },
    };
    for (const auto &[anahtar, deger] : degerler)
        if (!ini.yaz(kBolum, anahtar, deger, hata))
            return false;
    return ayarDosyasiYaz(yol, ini.baytlar(), hata);
}

Sonuclu<TaramaAyarlari> taramaIceAl(
    const QString &veriKlasoru, int formNo, const QString &kaynak, int pdfSayfa)
{
    Sonuclu<TaramaAyarlari> s;
    // The whole picture is decoded first, so an unreadable or oversized file is refused before
    // anything in the data folder changes.
    const Sonuclu<QImage> resim = taramaResmiOku(kaynak, pdfSayfa);
    if (!resim) {
        s.sonuc = resim.sonuc;
        return s;
    }
    const QString klasor = taramaKlasoru(veriKlasoru);
    if (!QDir().mkpath(klasor)) {
        s.sonuc = Sonuc::hata(QStringLiteral("Tarama klasörü oluşturulamadı: %1").arg(klasor));
        return s;
    }
    const bool pdf = pdfMi(kaynak);
    // A PDF page is stored as PNG. Other files keep their lowercased extension when Qt knows it,
    // else "img", which still reads because reading goes by content. "Form.JPG" for form 3 becomes
    // form_3.jpg.
    QString uzanti = pdf ? QStringLiteral("png") : QFileInfo(kaynak).suffix().toLower();
    if (uzanti.isEmpty() || !QImageReader::supportedImageFormats().contains(uzanti.toLatin1()))
        uzanti = QStringLiteral("img");
    const QString ad = QStringLiteral("form_%1.%2").arg(formNo).arg(uzanti);
    const QString hedef = QDir(klasor).filePath(ad);

    // QSaveFile writes to its own temporary file and replaces hedef only on commit. An existing
    // file of the same name therefore stays whole when the copy fails.
    QSaveFile dosya(hedef);
    bool yazildi = dosya.open(QIODevice::WriteOnly);
    if (yazildi) {
        if (pdf) {
            yazildi = resim.deger.save(&dosya, "PNG");
        } else {
            QFile k(kaynak);
            yazildi = k.open(QIODevice::ReadOnly);
            // The bytes are copied unchanged in 1 MiB pieces. An empty read before the end counts
            // as a failure.
            while (yazildi && !k.atEnd()) {
                const QByteArray parca = k.read(1 << 20);
                yazildi = !parca.isEmpty() && dosya.write(parca) == parca.size();
            }
        }
    }
    if (!yazildi || !dosya.commit()) {
        dosya.cancelWriting();
        s.sonuc = Sonuc::hata(QStringLiteral("Tarama veri klasörüne kopyalanamadı: %1").arg(hedef));
        return s;
    }

    TaramaAyarlari a;
    // Brightness and opacity carry over from the old settings, but the alignment resets to corners
    // because the picture is new. An old picture under another name, such as form_3.png replaced
    // by form_3.jpg, is deleted; one with the same name was already overwritten by commit.
    if (const auto eski = taramaAyarlariniOku(veriKlasoru, formNo)) {
        a.parlaklik = eski->parlaklik;
        a.opaklik = eski->opaklik;
        if (eski->dosya != ad)
            QFile::remove(QDir(klasor).filePath(eski->dosya));
    }
    a.dosya = ad;
    QString hata;
    if (!taramaAyarlariniYaz(veriKlasoru, formNo, a, &hata)) {
        s.sonuc = Sonuc::hata(QStringLiteral("Tarama ayarları yazılamadı: %1").arg(hata));
        return s;
    }
    s.deger = a;
    return s;
}

bool taramaKaldir(const QString &veriKlasoru, int formNo, QString *hata)
{
    // A failure to delete the picture is ignored. Only a failure to delete the settings file is
    // reported, and without that file the form type has no scan.
    if (const auto a = taramaAyarlariniOku(veriKlasoru, formNo))
        QFile::remove(QDir(taramaKlasoru(veriKlasoru)).filePath(a->dosya));
    const QString ini = taramaAyarDosyasi(veriKlasoru, formNo);
    if (QFile::exists(ini) && !QFile::remove(ini)) {
        if (hata)
            *hata = QStringLiteral("Tarama ayarları silinemedi: %1").arg(ini);
        return false;
    }
    return true;
}

Sonuclu<FormTaramasi> formTaramasiniOku(const QString &veriKlasoru, int formNo)
{
    Sonuclu<FormTaramasi> s;
    QString hata;
    const auto a = taramaAyarlariniOku(veriKlasoru, formNo, &hata);
    // An empty hata means there is simply no scan: the result succeeds with an empty picture, so
    // varMi() is false.
    if (!a) {
        if (!hata.isEmpty())
            s.sonuc = Sonuc::hata(hata);
        return s;
    }
    s.deger.ayarlar = *a;
    const Sonuclu<QImage> r = taramaResmiOku(QDir(taramaKlasoru(veriKlasoru)).filePath(a->dosya));
    // A picture that will not read returns its error, with the settings already filled in.
    if (!r) {
        s.sonuc = r.sonuc;
        return s;
    }
    s.deger.resim = r.deger;
    return s;
}

QImage taramayiSoldur(const QImage &resim, int parlaklik)
{
    // A brightness of 0 or less returns the picture untouched, alpha included.
    if (parlaklik <= 0 || resim.isNull())
        return resim;
    // The copy is RGB32, so the faded result drops any transparency, and the source is left
    // untouched.
    QImage sonuc = resim.convertToFormat(QImage::Format_RGB32);
    const int p = std::clamp(parlaklik, 0, 100);
    // c' = c + (255 - c) * p / 100, by a table.
    std::array<uchar, 256> tablo {};
    for (int c = 0; c < 256; ++c)
        tablo[size_t(c)] = uchar(c + (255 - c) * p / 100);
    for (int y = 0; y < sonuc.height(); ++y) {
        auto *satir = reinterpret_cast<QRgb *>(sonuc.scanLine(y));
        for (int x = 0; x < sonuc.width(); ++x) {
            const QRgb v = satir[x];
            satir[x] = qRgb(tablo[size_t(qRed(v))], tablo[size_t(qGreen(v))], tablo[size_t(qBlue(v))]);
        }
    }
    return sonuc;
}

} // namespace belgebas

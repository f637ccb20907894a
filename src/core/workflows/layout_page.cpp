/*
 * Turns a form type's layout table into a drawable page and back again. satirKutusu reads a row's
 * four millimetre cells, tutamakUygula moves or resizes that box for a drag converted with
 * pikselPerMm and pikseldenMm, and satirKutusunuYaz stores the result. yerlesimSayfasi builds one
 * PrintedBox per row in twips, offset by the page margins, and takes its texts from ornekMetinleri
 * (fed by ornekOgrenciOku) when given. kutuBul hit-tests that page from the last box back.
 * yerlesimProvasiYaz paints the same page into a PDF, optionally over the scan placed by
 * taramaYeri.
 */
#include "workflows/layout_page.h"

#include "common/slots.h"
#include "common/values.h"
#include "render/certificate_painter.h"
#include "render/certificate_report.h"
#include "render/font_resolution.h"
#include "render/length.h"
#include "store/slot_catalogue.h"
#include "workflows/printing_session.h"
#include "workflows/single_print.h"

#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace belgebas {

namespace {

int mmHucresi(const LayoutTable &t, int satir, int kolon)
{
    // Rounds the cell's numeric value to the nearest whole millimetre; lround rounds halves away
    // from zero, so 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(N_TVAL(t.cell(satir, kolon))));
}

QColor windowsRengi(qint32 v)
{
    // The low byte is red, the second green and the third blue; anything above bit 23 is dropped.
    // For example, 0x0000FF gives pure red and 0xFF0000 pure blue.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// fontCoz asks fontconfig; a drag repaints many times, so each family is asked once.
QString basilanAile(const QString &ad)
{
    // A function-local static, so answers last for the program's life: a family resolved once
    // keeps its first answer even if the installed fonts change later.
    static QHash<QString, QString> bilinen;
    // A blank name is treated as Arial, the same default yerlesimSayfasi uses for fontBaseFamily,
    // so both fields agree for empty cells.
    const QString temel = temelFontAilesi(ad.trimmed().isEmpty() ? QStringLiteral("Arial") : ad);
    auto it = bilinen.constFind(temel);
    if (it != bilinen.constEnd())
        return *it;
    const QString aile = fontCoz(temel).aile;
    bilinen.insert(temel, aile);
    return aile;
}

} // namespace

KutuMm satirKutusu(const LayoutTable &tablo, int satir)
{
    return { mmHucresi(tablo, satir, KolSoldan), mmHucresi(tablo, satir, KolUstten),
        mmHucresi(tablo, satir, KolGenislik), mmHucresi(tablo, satir, KolYukseklik) };
}

void satirKutusunuYaz(LayoutTable &tablo, int satir, const KutuMm &kutu)
{
    const std::pair<int, int> hucreler[] = { { KolSoldan, kutu.sol }, { KolUstten, kutu.ust },
        { KolGenislik, kutu.genislik }, { KolYukseklik, kutu.yukseklik } };
    // Only cells whose rounded value differs are rewritten, so a cell holding "12.4" is left as it
    // is when the box still says 12. A blank cell is always written, even when its read value
    // already equals the new one.
    for (const auto &[kolon, deger] : hucreler)
        if (mmHucresi(tablo, satir, kolon) != deger || tablo.cell(satir, kolon).isEmpty())
            tablo.setCell(satir, kolon, QString::number(deger));
}

KutuMm tutamakUygula(const KutuMm &b, Tutamak t, int dx, int dy)
{
    KutuMm k = b;
    int sag = b.sol + b.genislik;
    int alt = b.ust + b.yukseklik;
    int sol = b.sol;
    int ust = b.ust;
    const bool solKenar = t == Tutamak::Sol || t == Tutamak::SolUst || t == Tutamak::SolAlt;
    const bool sagKenar = t == Tutamak::Sag || t == Tutamak::SagUst || t == Tutamak::SagAlt;
    const bool ustKenar = t == Tutamak::Ust || t == Tutamak::SolUst || t == Tutamak::SagUst;
    const bool altKenar = t == Tutamak::Alt || t == Tutamak::SolAlt || t == Tutamak::SagAlt;
    // Yok leaves the box unchanged. Govde moves the whole box, keeping its size, and stops each
    // edge at 0 without any right or bottom limit.
    switch (t) {
    case Tutamak::Yok:
        return b;
    case Tutamak::Govde:
        k.sol = std::max(0, b.sol + dx);
        k.ust = std::max(0, b.ust + dy);
        return k;
    default:
        break;
    }
    // Only one of solKenar and sagKenar (and of ustKenar and altKenar) is true for a handle, so
    // each clamp sees the other edge unchanged. Example: sol 10 and width 20 give sag 30. A Sol
    // drag of dx 25 clamps sol to 29, leaving width 1; a drag of dx -15 clamps it to 0, making
    // width 30.
    if (solKenar)
        sol = std::clamp(b.sol + dx, 0, sag - 1);
    if (sagKenar)
        sag = std::max(sol + 1, sag + dx);
    if (ustKenar)
        ust = std::clamp(b.ust + dy, 0, alt - 1);
    if (altKenar)
        alt = std::max(ust + 1, alt + dy);
    k.sol = sol;
    k.ust = ust;
    // A last guard keeping width and height at least 1 mm after the clamps above.
    k.genislik = std::max(1, sag - sol);
    k.yukseklik = std::max(1, alt - ust);
    return k;
}

double pikselPerMm(double yuzde, double dpi)
{
    // Example: at 100% on a 96 dpi screen, with 56.7 twips per millimetre and 1440 twips per inch,
    // this gives about 3.78 pixels per millimetre.
    return yuzde / 100.0 * dpi * Length::kTwipsPerMm / Length::kTwipsPerInch;
}

int pikseldenMm(double piksel, double ppm)
{
    // A zero or negative scale yields no movement instead of a division by zero.
    if (ppm <= 0)
        return 0;
    // Example: a drag of 10 pixels at 3.78 pixels per millimetre is 2.65, which rounds to 3 mm.
    return int(std::lround(piksel / ppm));
}

OrnekMetinler ornekMetinleri(
    const LayoutTable &tablo, const SayfaAyarlari &sayfa, const Ogrenci_Veri_Dizisi &dizi)
{
    CertificateReport rapor(tablo, sayfa, false);
    bool son = false;
    // The report fills its boxes from dizi in a single fetch; the end flag it sets is not used
    // here.
    rapor.ActiveReport_FetchData(dizi, son);
    OrnekMetinler o;
    for (const PrintedBox &k : rapor.kutular()) {
        // Hidden boxes still get an entry (an empty text), so index row - 1 stays aligned with the
        // report's boxes and the hiza vector.
        o.metin.push_back(k.visible ? k.text : QString());
        o.hiza.push_back(k.alignment);
    }
    return o;
}

Sonuclu<Ogrenci_Veri_Dizisi> ornekOgrenciOku(const QString &veriKlasoru, int formNo, const QString &numara)
{
    Sonuclu<Ogrenci_Veri_Dizisi> s;
    BaskiOturumu oturum;
    const Sonuc acilis = oturum.ac(veriKlasoru, formNo);
    if (!acilis) {
        s.sonuc = acilis;
        return s;
    }
    TekliBasim tek(oturum);
    // The record-number box is set before the student is looked up by the same number, in the
    // order the single printing window uses. Any failing step returns its own Sonuc with an empty
    // deger.
    tek.kutuDegistir(KutuKutukNo, numara);
    const Sonuclu<OkumaDurumu> okuma = tek.LORAK_Ogrenci_Goster(numara);
    if (!okuma) {
        s.sonuc = okuma.sonuc;
        return s;
    }
    s.deger = tek.Bilgileri_Diziye_At();
    return s;
}

QSizeF yerlesimKagidi(const SayfaAyarlari &sayfa, bool *yatay, int *kod)
{
    QSizeF dikey;
    int k = sayfa.sayfaBoyu;
    // A user paper code is honoured only when both stored sizes are positive. Otherwise the user
    // code, or a Windows paper code that QPageSize maps to Custom, falls back to A4, and *kod
    // reports the code actually used.
    if (k == CertificateReport::kKagitKullanici && sayfa.genislikMm() > 0 && sayfa.yukseklikMm() > 0) {
        dikey = QSizeF(Length::mm(sayfa.genislikMm()).singlePrecision().toTwips(),
            Length::mm(sayfa.yukseklikMm()).singlePrecision().toTwips());
    } else {
        if (k == CertificateReport::kKagitKullanici || QPageSize::id(k) == QPageSize::Custom)
            k = CertificateReport::kKagitA4;
        const QSizeF pt = QPageSize(QPageSize::id(k)).size(QPageSize::Point);
        dikey = QSizeF(Length::points(pt.width()).toTwips(), Length::points(pt.height()).toTwips());
    }
    if (yatay)
        *yatay = sayfa.dikey;
    if (kod)
        *kod = k;
    // When sayfa.dikey is set, the same flag goes to *yatay and width and height are swapped.
    return sayfa.dikey ? dikey.transposed() : dikey;
}

CertificatePage yerlesimSayfasi(
    const LayoutTable &tablo, const SayfaAyarlari &sayfa, const OrnekMetinler *ornek, bool pasifler)
{
    CertificatePage p;
    p.paperTwips = yerlesimKagidi(sayfa, &p.landscape, &p.paperCode);
    p.boxes.reserve(size_t(tablo.rowCount()));
    // Rows are numbered from 1, and the box for row r lands at index r - 1; kutuBul relies on this
    // when it returns index + 1 as the row.
    for (int r = 1; r <= tablo.rowCount(); ++r) {
        PrintedBox k;
        k.slot = tablo.slot(r);
        k.name = QStringLiteral("Field") + QString::number(k.slot);
        k.caption = tablo.cell(r, KolAlanAdi).trimmed();
        if (k.caption.isEmpty())
            k.caption = slotBasligi(r).trimmed();
        const KutuMm m = satirKutusu(tablo, r);
        // Negative millimetre values, for example a negative cell plus the margin, are clamped to
        // 0 twips.
        const auto twip = [](double mm) { return std::max(0.0, Length::mm(mm).singlePrecision().toTwips()); };
        k.rect
            = QRectF(twip(m.sol + sayfa.sol), twip(m.ust + sayfa.ust), twip(m.genislik), twip(m.yukseklik));
        const QString font = tablo.cell(r, KolFontAdi);
        k.fontBaseFamily = temelFontAilesi(font.trimmed().isEmpty() ? QStringLiteral("Arial") : font);
        k.fontFamily = basilanAile(font);
        const double boy = N_TVAL(tablo.cell(r, KolFontBoyu));
        // A missing, zero or negative size falls back to 10 points. Bold, italic and enabled each
        // count only for a cell that is exactly "1".
        k.fontPoints = boy > 0 ? boy : 10;
        k.bold = tablo.cell(r, KolKoyu) == u"1";
        k.italic = tablo.cell(r, KolItalik) == u"1";
        const bool etkin = tablo.cell(r, KolVarYok) == u"1";
        const size_t i = size_t(r - 1);
        const bool ornekVar = ornek && i < ornek->metin.size();
        // The alignment is taken only when the hiza vector is long enough for this row; otherwise
        // the PrintedBox default stays.
        if (ornekVar && i < ornek->hiza.size())
            k.alignment = ornek->hiza[i];
        // An enabled row whose sample text is empty or missing shows its caption.
        k.text = ornekVar && !ornek->metin[i].isEmpty() ? ornek->metin[i] : k.caption;
        if (etkin) {
            k.color = windowsRengi(tablo.renk(r));
            k.visible = true;
        } else {
            k.color = QColor(0xb0, 0xb0, 0xb0);
            k.text = k.caption;
            k.visible = pasifler;
        }
        p.boxes.push_back(std::move(k));
    }
    return p;
}

int kutuBul(const CertificatePage &sayfa, QPointF t, double h, Tutamak *tutamak)
{
    // Walks from the last box, which is drawn on top, so overlapping boxes resolve to the topmost
    // one. Hidden boxes are never hit.
    for (int i = int(sayfa.boxes.size()) - 1; i >= 0; --i) {
        const PrintedBox &k = sayfa.boxes[size_t(i)];
        if (!k.visible)
            continue;
        const QRectF r = k.rect;
        if (!r.adjusted(-h, -h, h, h).contains(t))
            continue;
        if (tutamak) {
            // On a box narrower than twice h both side tests can be true; left and top take
            // precedence over right and bottom. Example: with h 30, a left edge at 100 and a point
            // at x 110 halfway down, the handle is Sol.
            const bool sol = std::abs(t.x() - r.left()) <= h;
            const bool sag = !sol && std::abs(t.x() - r.right()) <= h;
            const bool ust = std::abs(t.y() - r.top()) <= h;
            const bool alt = !ust && std::abs(t.y() - r.bottom()) <= h;
            Tutamak s = Tutamak::Govde;
            // Corners are tested before single edges; a point away from every edge takes the body.
            if (sol && ust)
                s = Tutamak::SolUst;
            else if (sag && ust)
                s = Tutamak::SagUst;
            else if (sol && alt)
                s = Tutamak::SolAlt;
            else if (sag && alt)
                s = Tutamak::SagAlt;
            else if (sol)
                s = Tutamak::Sol;
            else if (sag)
                s = Tutamak::Sag;
            else if (ust)
                s = Tutamak::Ust;
            else if (alt)
                s = Tutamak::Alt;
            *tutamak = s;
        }
        return i + 1;
    }
    if (tutamak)
        *tutamak = Tutamak::Yok;
    return 0;
}

std::optional<TaramaYeri> taramaYeri(const FormTaramasi &tarama, QSizeF kagitTwips)
{
    if (!tarama.varMi())
        return std::nullopt;
    // TaramaEslemesi works in millimetres, so the paper size is converted to millimetres for it
    // and the scan's place is converted back to twips afterwards.
    const QSizeF kagitMm(kagitTwips.width() / Length::kTwipsPerMm, kagitTwips.height() / Length::kTwipsPerMm);
    const Sonuclu<TaramaEslemesi> e
        = TaramaEslemesi::kur(tarama.ayarlar.hizalama, tarama.resim.size(), kagitMm);
    if (!e)
        return std::nullopt;
    const QRectF mm = e.deger.kagittakiYeri(tarama.resim.size());
    return TaramaYeri { QRectF(mm.left() * Length::kTwipsPerMm, mm.top() * Length::kTwipsPerMm,
        mm.width() * Length::kTwipsPerMm, mm.height() * Length::kTwipsPerMm) };
}

Sonuc yerlesimProvasiYaz(
    const QString &pdfYolu, const CertificatePage &sayfa, const FormTaramasi *tarama, const QString &baslik)
{
    // QSaveFile writes to a temporary file and replaces pdfYolu only on commit, so a failed proof
    // leaves any earlier file at that path untouched.
    QSaveFile dosya(pdfYolu);
    if (!dosya.open(QIODevice::WriteOnly))
        return Sonuc::hata(
            QStringLiteral("PDF dosyası yazılamıyor: %1 (%2)").arg(pdfYolu, dosya.errorString()));
    {
        QPdfWriter pdf(&dosya);
        pdf.setCreator(QStringLiteral("Belge Basımı"));
        pdf.setTitle(baslik.isEmpty() ? QStringLiteral("Yerleşim provası") : baslik);
        pdf.setResolution(600);
        pdf.setPageLayout(sayfaDuzeni(sayfa));
        QPainter p;
        if (!p.begin(&pdf)) {
            dosya.cancelWriting();
            return Sonuc::hata(QStringLiteral("PDF dosyası başlatılamadı: %1").arg(pdfYolu));
        }
        // Device pixels per twip; with the 600 dpi set above this is 600/1440. Each twip-based
        // drawing below is scaled by it.
        const double olcek = pdf.logicalDpiX() / Length::kTwipsPerInch;
        // The scan is drawn first, at its own opacity, and the blue frames are drawn last, so page
        // and frames sit on top of the scan.
        if (tarama) {
            if (const auto yer = taramaYeri(*tarama, sayfa.paperTwips)) {
                p.save();
                p.scale(olcek, olcek);
                p.setOpacity(tarama->ayarlar.opaklik / 100.0);
                p.drawImage(yer->twips, taramayiSoldur(tarama->resim, tarama->ayarlar.parlaklik));
                p.restore();
            }
        }
        paintCertificatePage(p, sayfa);
        p.save();
        p.scale(olcek, olcek);
        QPen kalem(QColor(0x20, 0x60, 0xd0));
        kalem.setWidthF(4); // twips: a hairline on paper
        p.setPen(kalem);
        p.setBrush(Qt::NoBrush);
        for (const PrintedBox &k : sayfa.boxes)
            if (k.visible)
                p.drawRect(k.rect);
        p.restore();
        p.end();
    }
    if (!dosya.commit())
        return Sonuc::hata(
            QStringLiteral("PDF dosyası yazılamadı: %1 (%2)").arg(pdfYolu, dosya.errorString()));
    return Sonuc::basarili();
}

} // namespace belgebas

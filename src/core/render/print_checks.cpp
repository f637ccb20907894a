/*
 * Checks each certificate page before it is printed or exported and collects findings: text too
 * big for its box, letters the font lacks, missing font families, boxes or text off the paper or
 * beyond the printer's reach, and empty names. BaskiDenetimi measures as the painter lays out, on
 * a 1×1 image set to 1440 dpi so that one unit is one twip. The first page runs duzenDenetle,
 * which records per box what holds for the whole layout: font, line height, and whether to skip
 * the box or measure it near the edge. Every page then goes through sayfaDenetle, which caches
 * measurements per text and merges repeats of a finding into a page count. Findings are appended
 * under a mutex, so another thread can read them with bulgular() while pages are checked.
 */
#include "render/print_checks.h"

#include "common/slots.h"
#include "render/font_resolution.h"
#include "render/length.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>

namespace belgebas {
namespace {

// Half a twip, as the painter's own overflow report allows.
constexpr double kPay = 0.5;

// Bits of Olcum::bayraklar.
constexpr int kOlcumTasma = 1;
constexpr int kOlcumKagitDisi = 2;
constexpr int kOlcumBasilamaz = 4;

bool icinde(const QRectF &dis, const QRectF &r)
{
    // Sides may stick out by up to kPay and still count as inside.
    return r.left() >= dis.left() - kPay && r.top() >= dis.top() - kPay && r.right() <= dis.right() + kPay
        && r.bottom() <= dis.bottom() + kPay;
}

bool kesisir(const QRectF &a, const QRectF &b)
{
    // Strict: rectangles that only share an edge do not intersect.
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

QString alanAdi(const PrintedBox &kutu)
{
    const QString baslik = kutu.caption.trimmed();
    // A blank caption falls back to the box's name.
    return baslik.isEmpty() ? kutu.name : baslik;
}

QString kisa(const QString &metin)
{
    // Long texts are cut to 57 characters plus "...", 60 in all.
    return metin.size() > 60 ? metin.left(57) + QStringLiteral("...") : metin;
}

} // namespace

QString bulguTuruAdi(BulguTuru tur)
{
    switch (tur) {
    case BulguTuru::Tasma:
        return QStringLiteral("Taşma");
    case BulguTuru::EksikHarf:
        return QStringLiteral("Eksik harf");
    case BulguTuru::YedekFont:
        return QStringLiteral("Yazı tipi yok");
    case BulguTuru::KagitDisi:
        return QStringLiteral("Kağıt dışı");
    case BulguTuru::BasilamazAlan:
        return QStringLiteral("Basılamaz alan");
    case BulguTuru::BosAlan:
        return QStringLiteral("Boş alan");
    }
    return QString();
}

QString Bulgu::satir() const
{
    const QString yer
        = tumSayfalar() ? QStringLiteral("Tüm sayfalar") : QStringLiteral("Sayfa %1").arg(sayfa + 1);
    QString s = yer + QStringLiteral(": ") + metin;
    // The count is shown only when a finding has merged repeats from other pages.
    if (sayfaSayisi > 1)
        s += QStringLiteral(" (%1 sayfada)").arg(sayfaSayisi);
    return s;
}

bool BaskiDenetimi::degerBeklenir(int slot)
{
    // The slots of names, certificate number and centre, for which an empty box is a finding.
    switch (slot) {
    case SlotAdiSoyadi:
    case SlotAdiSoyadi2:
    case SlotAdi:
    case SlotAdi2:
    case SlotSoyadi:
    case SlotSoyadi2:
    case SlotBelgeNo:
    case SlotMerkez:
        return true;
    default:
        return false;
    }
}

BaskiDenetimi::BaskiDenetimi(std::optional<QMarginsF> basilamayanKenar) : m_kenar(basilamayanKenar) { }

BaskiDenetimi::~BaskiDenetimi()
{
    // The painter goes before its device.
    m_boyaci.reset();
}

std::vector<Bulgu> BaskiDenetimi::bulgular() const
{
    return bulgular(0);
}

std::vector<Bulgu> BaskiDenetimi::bulgular(size_t bas) const
{
    const std::lock_guard<std::mutex> kilit(m_kilit);
    // bas lets a reader take only the findings added since it last looked; a bas at or past the
    // end gives none.
    if (bas >= m_bulgular.size())
        return {};
    return std::vector<Bulgu>(m_bulgular.begin() + static_cast<std::ptrdiff_t>(bas), m_bulgular.end());
}

int BaskiDenetimi::sayi() const
{
    const std::lock_guard<std::mutex> kilit(m_kilit);
    return static_cast<int>(m_bulgular.size());
}

void BaskiDenetimi::ekle(
    std::vector<Bulgu> &yeni, BulguTuru tur, int sayfa, int kutu, const PrintedBox &b, QString metin)
{
    Bulgu bulgu;
    bulgu.tur = tur;
    bulgu.sayfa = sayfa;
    bulgu.kutu = kutu;
    bulgu.slot = b.slot;
    bulgu.alan = alanAdi(b);
    bulgu.metin = std::move(metin);
    yeni.push_back(std::move(bulgu));
}

void BaskiDenetimi::sayfaBulgusu(std::vector<Bulgu> &yeni, std::vector<int> &tekrarlar, size_t taban,
    BulguTuru tur, int sayfa, int kutu, const PrintedBox &b, const QString &anahtar,
    const std::function<QString()> &metin)
{
    // Each box keeps the findings it has already made, keyed by the type's number and anahtar
    // joined by '|'. A repeat adds the earlier finding's index to tekrarlar instead of making a
    // new finding.
    QHash<QString, int> &bulunan = m_kutular[static_cast<size_t>(kutu)].bulunan;
    const QString tam = QString::number(static_cast<int>(tur)) + u'|' + anahtar;
    const auto it = bulunan.constFind(tam);
    if (it != bulunan.constEnd()) {
        tekrarlar.push_back(*it);
        return;
    }
    // taban + yeni.size() is the index the finding will have in m_bulgular once this page's
    // findings are appended, so a repeat later on the same page also points at it.
    bulunan.insert(tam, static_cast<int>(taban + yeni.size()));
    // The text is built only for a new finding.
    ekle(yeni, tur, sayfa, kutu, b, metin());
}

void BaskiDenetimi::duzenDenetle(const CertificatePage &sayfa, std::vector<Bulgu> &yeni)
{
    // Set first, so the layout is checked once, on the first page.
    m_duzenDenetlendi = true;
    // Measured as paintCertificatePage measures: one unit one twip, the font's size given in the
    // device's terms. At 1440 dpi the two are the same, so no scaling is needed.
    m_aygit = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    // 1440 twips per inch over 0.0254 m per inch is about 56693 dots per metre, so the image
    // reports 1440 dpi.
    m_aygit->setDotsPerMeterX(qRound(Length::kTwipsPerInch / 0.0254));
    m_aygit->setDotsPerMeterY(qRound(Length::kTwipsPerInch / 0.0254));
    m_boyaci = std::make_unique<QPainter>(m_aygit.get());
    const double dpiY = m_aygit->logicalDpiY();

    // On a printer the layout counts from the printable corner, so the printable area starts at 0
    // and the paper's far edges are that much nearer.
    m_kagit = QRectF(QPointF(0, 0), sayfa.paperTwips);
    // Example with a left margin of 360: the paper runs from x = -360, and the printable area from
    // 0 to the width less both margins. Without margins both rectangles are the whole paper.
    m_basilabilir = m_kagit;
    if (m_kenar) {
        m_kagit
            = QRectF(-m_kenar->left(), -m_kenar->top(), sayfa.paperTwips.width(), sayfa.paperTwips.height());
        m_basilabilir = QRectF(0, 0, sayfa.paperTwips.width() - m_kenar->left() - m_kenar->right(),
            sayfa.paperTwips.height() - m_kenar->top() - m_kenar->bottom());
    }

    QHash<QString, int> yedekler; // family -> index of its finding in yeni
    QHash<QString, QStringList> yedekAlanlari;
    // One KutuBilgisi per box, by index; hidden boxes keep a default one.
    m_kutular.assign(sayfa.boxes.size(), KutuBilgisi());
    for (size_t i = 0; i < sayfa.boxes.size(); ++i) {
        const PrintedBox &kutu = sayfa.boxes[i];
        if (!kutu.visible)
            continue;
        const int k = static_cast<int>(i);
        KutuBilgisi &bilgi = m_kutular[i];
        bilgi.aile = kutu.fontFamily;
        bilgi.font = QFont(kutu.fontFamily);
        bilgi.font.setPointSizeF(kutu.fontPoints * Length::kTwipsPerInch / dpiY);
        bilgi.font.setBold(kutu.bold);
        bilgi.font.setItalic(kutu.italic);
        // The family with /B for bold and /I for italic keys the shared table of drawable letters.
        if (kutu.bold)
            bilgi.aile += QStringLiteral("/B");
        if (kutu.italic)
            bilgi.aile += QStringLiteral("/I");
        const QString ad = alanAdi(kutu);

        const CozulmusFont cozulen = fontCoz(kutu.fontBaseFamily);
        // A box with no base family is not checked for a missing font.
        if (!kutu.fontBaseFamily.isEmpty() && !cozulen.bulundu) {
            // One finding per family, at its first box, naming every field it prints.
            if (!yedekler.contains(kutu.fontBaseFamily)) {
                yedekler.insert(kutu.fontBaseFamily, static_cast<int>(yeni.size()));
                ekle(yeni, BulguTuru::YedekFont, -1, k, kutu, QString());
            }
            // Each box of that family adds its quoted field name to the family's list.
            yedekAlanlari[kutu.fontBaseFamily] << QStringLiteral("\"%1\"").arg(ad);
        }

        // A box wholly off the paper (or out of the printer's reach) prints nothing; one that only
        // reaches past the edge is checked by where its text falls, page by page (layouts have
        // wide boxes whose short texts never get near the edge).
        if (!kesisir(m_kagit, kutu.rect)) {
            bilgi.atla = true;
            ekle(yeni, BulguTuru::KagitDisi, -1, k, kutu,
                QStringLiteral("\"%1\" alanının kutusu kağıdın dışında; yazısı basılmaz.").arg(ad));
            continue;
        }
        // The printable-area test runs only when margins were given, and only for boxes that touch
        // the paper.
        if (m_kenar && !kesisir(m_basilabilir, kutu.rect)) {
            bilgi.atla = true;
            ekle(yeni, BulguTuru::BasilamazAlan, -1, k, kutu,
                QStringLiteral(
                    "\"%1\" alanının kutusu yazıcının basabildiği alanın dışında; yazısı basılmaz.")
                    .arg(ad));
            continue;
        }
        // A box not wholly inside the printable area is measured on every page, even when its text
        // seems to fit.
        bilgi.kenarda = !icinde(m_basilabilir, kutu.rect);

        // Zero or negative size: the height is named when it is at fault, else the width.
        if (kutu.rect.width() <= 0 || kutu.rect.height() <= 0) {
            bilgi.atla = true;
            ekle(yeni, BulguTuru::Tasma, -1, k, kutu,
                QStringLiteral("\"%1\" alanının kutusunun %2 0; yazısı hiç basılmaz.")
                    .arg(ad,
                        kutu.rect.height() <= 0 ? QStringLiteral("yüksekliği")
                                                : QStringLiteral("genişliği")));
            continue;
        }
        m_boyaci->setFont(bilgi.font);
        // "Ag" holds a tall and a descending letter, so the box measures one full line of the
        // font.
        bilgi.satirYuksekligi
            = m_boyaci
                  ->boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Ag"))
                  .height();
        // Font engines give up on huge sizes (a size of 5000 measures as a few twips); a line is
        // never lower than the font's size itself.
        bilgi.satirYuksekligi = std::max(bilgi.satirYuksekligi, kutu.fontPoints * Length::kTwipsPerPoint);
        // Example: 12 pt gives at least 240 twips, so a box 230 high is flagged here once and its
        // layout is never measured per page.
        if (bilgi.satirYuksekligi > kutu.rect.height() + kPay) {
            bilgi.atla = true;
            ekle(yeni, BulguTuru::Tasma, -1, k, kutu,
                QStringLiteral("\"%1\" alanının yazı boyu (%2 punto) kutusunun yüksekliğine sığmıyor; yazısı "
                               "basılmaz.")
                    .arg(ad, QString::number(kutu.fontPoints)));
        }
    }
    // After all boxes, each missing-font finding gets its text: the family its first box prints
    // with instead, and every field that uses the missing family.
    for (auto it = yedekler.constBegin(); it != yedekler.constEnd(); ++it) {
        Bulgu &b = yeni[static_cast<size_t>(it.value())];
        const QStringList &alanlar = yedekAlanlari[it.key()];
        b.metin = QStringLiteral("\"%1\" yazı tipi bu bilgisayarda yok; yerine \"%2\" basılır (%3 %4).")
                      .arg(it.key(), sayfa.boxes[static_cast<size_t>(b.kutu)].fontFamily,
                          alanlar.join(QStringLiteral(", ")),
                          alanlar.size() > 1 ? QStringLiteral("alanları") : QStringLiteral("alanı"));
    }
}

const BaskiDenetimi::Olcum &BaskiDenetimi::olc(KutuBilgisi &bilgi, const PrintedBox &kutu)
{
    // Measurements are kept per box and text, so a text repeated on many pages is laid out once.
    const auto it = bilgi.olculen.constFind(kutu.text);
    if (it != bilgi.olculen.constEnd())
        return *it;
    // Names differ from page to page; the store is kept small.
    if (bilgi.olculen.size() > 4096)
        bilgi.olculen.clear();
    Olcum &olcum = bilgi.olculen[kutu.text];
    // Missing letters are looked for even in a box marked atla; only the layout is skipped.
    olcum.eksik = eksikHarf(bilgi, kutu.text);
    if (bilgi.atla)
        return olcum;
    m_boyaci->setFont(bilgi.font);
    int &sonuc = olcum.bayraklar;
    // One line that fits needs no layout: its width is at most its advance.
    const bool tekSatir = !kutu.text.contains(u'\n') && !kutu.text.contains(QChar::LineSeparator);
    // Example of the fast path: a one-line text 1800 twips wide in a box 2000 wide, with a line of
    // 280 in a box 300 high, needs no layout and sets no flag. A box near the edge always takes
    // the full layout.
    if (bilgi.kenarda
        || !(tekSatir && bilgi.satirYuksekligi <= kutu.rect.height() + kPay
            && m_boyaci->fontMetrics().horizontalAdvance(kutu.text) <= kutu.rect.width())) {
        // Laid out as drawn: the box's alignment with word wrap.
        const int bayraklar = static_cast<int>(kutu.alignment) | Qt::TextWordWrap;
        const QRectF kaplanan = m_boyaci->boundingRect(kutu.rect, bayraklar, kutu.text);
        if (kaplanan.width() > kutu.rect.width() + kPay || kaplanan.height() > kutu.rect.height() + kPay)
            sonuc |= kOlcumTasma;
        // What is drawn is clipped to the box.
        const QRectF cizilen = kaplanan.intersected(kutu.rect);
        // Off the paper outranks outside the printable area; at most one of the two is set.
        if (!icinde(m_kagit, cizilen))
            sonuc |= kOlcumKagitDisi;
        else if (!icinde(m_basilabilir, cizilen))
            sonuc |= kOlcumBasilamaz;
    }
    return olcum;
}

QString BaskiDenetimi::eksikHarf(KutuBilgisi &bilgi, const QString &metin)
{
    if (!bilgi.harfler) {
        // Boxes of the same family and style share one table, so each character is tested against
        // a raw font once per style.
        std::shared_ptr<HarfTablosu> &tablo = m_harfler[bilgi.aile];
        if (!tablo)
            tablo = std::make_shared<HarfTablosu>();
        bilgi.harfler = tablo;
    }
    HarfTablosu &tablo = *bilgi.harfler;
    QString eksik;
    std::optional<QRawFont> ham;
    // Blanks, control and format characters draw nothing and never count as missing. The raw font
    // is built only when a character first needs testing; when it is not valid, every other
    // character counts as missing.
    const auto cizilir = [&](char32_t c) {
        const QChar::Category kategori = QChar::category(c);
        if (QChar::isSpace(c) || kategori == QChar::Other_Control || kategori == QChar::Other_Format)
            return true;
        if (!ham)
            ham = QRawFont::fromFont(bilgi.font);
        return ham->isValid() && ham->supportsCharacter(c);
    };
    for (qsizetype i = 0; i < metin.size(); ++i) {
        char32_t c = metin[i].unicode();
        // A surrogate pair is read as one character; a lone surrogate is checked as it stands.
        if (QChar::isHighSurrogate(c) && i + 1 < metin.size() && metin[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(metin[i].unicode(), metin[i + 1].unicode());
            ++i;
        }
        bool var;
        // Code points below the array's size use it, with 0 for not yet known, 1 for drawable and
        // 2 for missing; all others use the hash.
        if (c < tablo.yakin.size()) {
            quint8 &d = tablo.yakin[c];
            if (d == 0)
                d = cizilir(c) ? 1 : 2;
            var = d == 1;
        } else {
            auto it = tablo.uzak.constFind(c);
            if (it == tablo.uzak.constEnd())
                it = tablo.uzak.insert(c, cizilir(c));
            var = *it;
        }
        if (!var) {
            const QString harf = QString::fromUcs4(&c, 1);
            // Each missing letter is listed once, in the order it first appears.
            if (!eksik.contains(harf))
                eksik += harf;
        }
    }
    return eksik;
}

std::vector<Bulgu> BaskiDenetimi::sayfaDenetle(const CertificatePage &sayfa, int sayfaNo)
{
    std::vector<Bulgu> yeni;
    // The layout findings of the first page go into yeni ahead of its own.
    if (!m_duzenDenetlendi)
        duzenDenetle(sayfa, yeni);
    // Only this thread adds findings, so the count stays what it is read here.
    const size_t taban = static_cast<size_t>(sayi());
    std::vector<int> tekrarlar;
    // A page with more boxes than the layout is checked only for the boxes the layout has.
    const size_t sayi = std::min(sayfa.boxes.size(), m_kutular.size());
    for (size_t i = 0; i < sayi; ++i) {
        const PrintedBox &kutu = sayfa.boxes[i];
        if (!kutu.visible)
            continue;
        const int k = static_cast<int>(i);
        const QString ad = alanAdi(kutu);
        if (degerBeklenir(kutu.slot)) {
            // Trimmed only when an end holds a blank, so the usual text is not copied.
            const QString kirpik
                = kutu.text.isEmpty() || (!kutu.text.front().isSpace() && !kutu.text.back().isSpace())
                ? kutu.text
                : kutu.text.trimmed();
            const bool ikili = kutu.slot == SlotAdiSoyadi || kutu.slot == SlotAdiSoyadi2;
            // Example: " Yılmaz" in a name-and-surname box is reported as a missing half showing
            // "Yılmaz"; a box of only blanks counts as empty.
            if (kirpik.isEmpty()) {
                const auto metin = [&] { return QStringLiteral("\"%1\" alanı boş.").arg(ad); };
                // The centre's name is the school's, the same on every certificate.
                if (kutu.slot == SlotMerkez)
                    sayfaBulgusu(
                        yeni, tekrarlar, taban, BulguTuru::BosAlan, sayfaNo, k, kutu, QString(), metin);
                else
                    ekle(yeni, BulguTuru::BosAlan, sayfaNo, k, kutu, metin());
            } else if (ikili && (kutu.text.startsWith(u' ') || kutu.text.endsWith(u' '))) {
                // Name and surname are joined by one blank; a blank at either end is a half missing.
                ekle(yeni, BulguTuru::BosAlan, sayfaNo, k, kutu,
                    QStringLiteral("\"%1\" alanında ad ya da soyad boş: \"%2\"").arg(ad, kirpik));
            }
        }
        // An empty text has nothing to measure.
        if (kutu.text.isEmpty())
            continue;
        KutuBilgisi &bilgi = m_kutular[i];
        const Olcum &olcum = olc(bilgi, kutu);
        const QString &eksik = olcum.eksik;
        // Missing letters and overflow are keyed by the text, so the same text in the same box on
        // a later page raises the count of its first finding.
        if (!eksik.isEmpty())
            sayfaBulgusu(yeni, tekrarlar, taban, BulguTuru::EksikHarf, sayfaNo, k, kutu, kutu.text, [&] {
                return QStringLiteral("\"%1\" alanındaki \"%2\" harfi \"%3\" yazı tipinde yok: \"%4\"")
                    .arg(ad, eksik, kutu.fontFamily, kisa(kutu.text));
            });
        if (olcum.bayraklar & kOlcumTasma)
            sayfaBulgusu(yeni, tekrarlar, taban, BulguTuru::Tasma, sayfaNo, k, kutu, kutu.text, [&] {
                return QStringLiteral("\"%1\" alanının yazısı kutusuna sığmıyor: \"%2\"")
                    .arg(ad, kisa(kutu.text));
            });
        // Where the box lies is the fault, whatever its text: one finding per box.
        if (olcum.bayraklar & kOlcumKagitDisi)
            sayfaBulgusu(yeni, tekrarlar, taban, BulguTuru::KagitDisi, sayfaNo, k, kutu, QString(), [&] {
                return QStringLiteral("\"%1\" alanının yazısı kağıdın dışına taşıyor: \"%2\"")
                    .arg(ad, kisa(kutu.text));
            });
        else if (olcum.bayraklar & kOlcumBasilamaz)
            sayfaBulgusu(yeni, tekrarlar, taban, BulguTuru::BasilamazAlan, sayfaNo, k, kutu, QString(), [&] {
                return QStringLiteral(
                    "\"%1\" alanının yazısı yazıcının basabildiği alanın dışına taşıyor: \"%2\"")
                    .arg(ad, kisa(kutu.text));
            });
    }
    // The lock is taken only to publish: new findings are appended first, so the indices in
    // tekrarlar, which may point at them, exist before their counts rise.
    if (!yeni.empty() || !tekrarlar.empty()) {
        const std::lock_guard<std::mutex> kilit(m_kilit);
        m_bulgular.insert(m_bulgular.end(), yeni.begin(), yeni.end());
        for (const int t : tekrarlar)
            ++m_bulgular[static_cast<size_t>(t)].sayfaSayisi;
    }
    // Only this page's new findings are returned; repeats show only in the counts.
    return yeni;
}

bool DenetleyenHedef::addPage(const CertificatePage &page, QString *hata)
{
    // The page is checked before it is passed on, and findings never stop it. Without an inner
    // sink the page counts as taken.
    m_denetim.sayfaDenetle(page, m_sayfa++);
    return m_ic ? m_ic->addPage(page, hata) : true;
}

} // namespace belgebas

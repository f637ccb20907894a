/*
 * Holds the pages of a preview run and answers the preview's questions about them: their text,
 * where a searched text lies and where it is drawn, how far the view is zoomed, which pages a
 * scrolled band shows, and what the stop tool reads. OnizlemeSayfalari is filled by one producing
 * thread through ekle() and closed by bitir(). Every reader takes the same mutex, and bekle()
 * sleeps on the condition variable that both of those signal. Search folds text with
 * aramaIcinKatla and walks the boxes in the reading order fixed from the first page; metinAlanlari
 * then turns a match into rectangles for highlighting.
 */
#include "render/preview_model.h"

#include "render/length.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

namespace belgebas {
namespace {

QChar katla(QChar c)
{
    static const QString kucuk = QStringLiteral("çğıiöşü");
    static const QString buyuk = QStringLiteral("ÇĞIİÖŞÜ");
    const qsizetype i = kucuk.indexOf(c);
    return i >= 0 ? buyuk[i] : c.toUpper();
}

// Whether the folded needle stands at position i of the text.
bool eslesir(const QString &metin, qsizetype i, const QString &katli)
{
    // The caller keeps i + katli.size() within the text; ara never tries a start past son.
    for (qsizetype j = 0; j < katli.size(); ++j)
        if (katla(metin[i + j]) != katli[j])
            return false;
    return true;
}

// The first match at or after `from` (forward), or the last that starts at or before `from`
// (back); -1 when none.
qsizetype ara(const QString &metin, const QString &katli, qsizetype from, bool ileri)
{
    // son is the last start at which the needle still fits; a needle longer than the text matches
    // nowhere.
    const qsizetype son = metin.size() - katli.size();
    if (son < 0)
        return -1;
    if (ileri) {
        for (qsizetype i = std::max<qsizetype>(0, from); i <= son; ++i)
            if (eslesir(metin, i, katli))
                return i;
    } else {
        // from may be metin.size() to mean the whole text; the min pulls it back to son. Example:
        // text 10 long, needle 3, from 10 → the search starts at 7.
        for (qsizetype i = std::min(son, from); i >= 0; --i)
            if (eslesir(metin, i, katli))
                return i;
    }
    return -1;
}

} // namespace

QString aramaIcinKatla(const QString &metin)
{
    QString sonuc(metin.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < metin.size(); ++i)
        sonuc[i] = katla(metin[i]);
    return sonuc;
}

// ---- Pages ------------------------------------------------------------------------------------

void OnizlemeSayfalari::ekle(const CertificatePage &sayfa)
{
    // Only each box's text and visibility are kept; a hidden box stores an empty text.
    Sayfa s;
    s.metinler.reserve(sayfa.boxes.size());
    s.gorunur.reserve(sayfa.boxes.size());
    for (const PrintedBox &kutu : sayfa.boxes) {
        s.metinler.push_back(kutu.visible ? kutu.text : QString());
        s.gorunur.push_back(kutu.visible);
    }
    {
        const std::lock_guard<std::mutex> kilit(m_kilit);
        // The first page becomes the template: its frames, fonts and paper serve every later page,
        // and its reading order is fixed here once.
        if (m_sayfalar.empty()) {
            m_sablon = sayfa;
            for (PrintedBox &kutu : m_sablon.boxes)
                kutu.text.clear();
            // Reading order: by top edge, a box joining the line of the one above it when it
            // starts within the upper half of that one; each line from left to right.
            std::vector<int> sira(m_sablon.boxes.size());
            std::iota(sira.begin(), sira.end(), 0);
            const auto &kutular = m_sablon.boxes;
            // stable_sort keeps boxes with the same top in their index order.
            std::stable_sort(sira.begin(), sira.end(),
                [&](int a, int b) { return kutular[size_t(a)].rect.top() < kutular[size_t(b)].rect.top(); });
            m_satirlar.clear();
            double satirUstu = 0;
            double satirYarisi = 0;
            for (int k : sira) {
                const QRectF &r = kutular[size_t(k)].rect;
                // Example: a box at top 100, height 200 opens a line reaching to 200; a box at 150
                // joins it, one at 200 opens the next line. Only the line's first box sets the
                // bound.
                if (m_satirlar.empty() || r.top() >= satirUstu + satirYarisi) {
                    m_satirlar.emplace_back();
                    satirUstu = r.top();
                    satirYarisi = r.height() / 2;
                }
                m_satirlar.back().push_back(k);
            }
            m_sira.clear();
            for (std::vector<int> &satir : m_satirlar) {
                std::stable_sort(satir.begin(), satir.end(), [&](int a, int b) {
                    return kutular[size_t(a)].rect.left() < kutular[size_t(b)].rect.left();
                });
                m_sira.insert(m_sira.end(), satir.begin(), satir.end());
            }
        }
        m_sayfalar.push_back(std::move(s));
    }
    // Notified after the lock is released, so a waiting bekle() can take it at once.
    m_kosul.notify_all();
}

void OnizlemeSayfalari::bitir()
{
    {
        const std::lock_guard<std::mutex> kilit(m_kilit);
        m_bitti = true;
    }
    m_kosul.notify_all();
}

bool OnizlemeSayfalari::bitti() const
{
    const std::lock_guard<std::mutex> kilit(m_kilit);
    return m_bitti;
}

int OnizlemeSayfalari::sayi() const
{
    const std::lock_guard<std::mutex> kilit(m_kilit);
    return static_cast<int>(m_sayfalar.size());
}

bool OnizlemeSayfalari::sayfa(int i, CertificatePage *sayfa) const
{
    const std::lock_guard<std::mutex> kilit(m_kilit);
    if (i < 0 || i >= static_cast<int>(m_sayfalar.size()))
        return false;
    // A null target only asks whether page i exists.
    if (!sayfa)
        return true;
    const Sayfa &s = m_sayfalar[size_t(i)];
    *sayfa = m_sablon;
    // Only boxes present in both the template and the stored page are filled; any further template
    // box keeps its cleared text and the first page's visibility.
    for (size_t k = 0; k < sayfa->boxes.size() && k < s.metinler.size(); ++k) {
        sayfa->boxes[k].text = s.metinler[k];
        sayfa->boxes[k].visible = s.gorunur[k];
    }
    return true;
}

bool OnizlemeSayfalari::bekle(int i, const std::atomic<bool> *dur) const
{
    std::unique_lock<std::mutex> kilit(m_kilit);
    // wait_for returns false on each 50 ms timeout while this is still false, and the loop then
    // checks the stop flag.
    const auto hazir = [&] { return m_bitti || i < static_cast<int>(m_sayfalar.size()); };
    // The stop is a flag of its own, so look at it now and then.
    while (!m_kosul.wait_for(kilit, std::chrono::milliseconds(50), hazir))
        if (dur && dur->load())
            return false;
    // Woken by bitir() before page i came, the answer is false.
    return i < static_cast<int>(m_sayfalar.size());
}

QSizeF OnizlemeSayfalari::kagitTwips() const
{
    const std::lock_guard<std::mutex> kilit(m_kilit);
    // Before the first page the template is empty, so an empty size is given.
    return m_sayfalar.empty() ? QSizeF() : m_sablon.paperTwips;
}

std::vector<std::vector<int>> OnizlemeSayfalari::okumaSatirlari() const
{
    const std::lock_guard<std::mutex> kilit(m_kilit);
    return m_satirlar;
}

QString OnizlemeSayfalari::kutuMetni(const Sayfa &s, int kutu) const
{
    const size_t k = size_t(kutu);
    // An index past the stored boxes, or a hidden box, reads as no text.
    return k < s.metinler.size() && s.gorunur[k] ? s.metinler[k] : QString();
}

QString OnizlemeSayfalari::sayfaMetni(int i) const
{
    const std::lock_guard<std::mutex> kilit(m_kilit);
    if (i < 0 || i >= static_cast<int>(m_sayfalar.size()))
        return QString();
    const Sayfa &s = m_sayfalar[size_t(i)];
    QStringList satirlar;
    // Example: a line of boxes holding "Ali", nothing and "Veli" gives "Ali\tVeli"; a line with no
    // text at all adds no empty line.
    for (const std::vector<int> &satir : m_satirlar) {
        QStringList parcalar;
        for (int k : satir) {
            const QString metin = kutuMetni(s, k);
            if (!metin.isEmpty())
                parcalar << metin;
        }
        if (!parcalar.isEmpty())
            satirlar << parcalar.join(u'\t');
    }
    return satirlar.join(u'\n');
}

bool OnizlemeSayfalari::bulSayfada(
    int i, const QString &katli, int sira, int konum, bool ileri, OnizlemeKonumu *sonuc) const
{
    // Called under the lock by bul(). It walks the boxes of page i in reading order from position
    // sira, forward or back, and reports a match as its box index, its start and the needle's
    // length.
    const Sayfa &s = m_sayfalar[size_t(i)];
    const int n = static_cast<int>(m_sira.size());
    for (int k = sira; ileri ? k < n : k >= 0; k += ileri ? 1 : -1) {
        const QString metin = kutuMetni(s, m_sira[size_t(k)]);
        qsizetype from = ileri ? 0 : metin.size();
        // Only the starting box uses konum; each box after it is searched whole, from its start
        // going forward or from its end going back.
        if (k == sira && konum >= 0)
            from = konum;
        const qsizetype at = ara(metin, katli, from, ileri);
        if (at >= 0) {
            *sonuc = { i, m_sira[size_t(k)], int(at), int(katli.size()) };
            return true;
        }
    }
    return false;
}

OnizlemeKonumu OnizlemeSayfalari::bul(
    const QString &aranan, const OnizlemeKonumu &nereden, int baslangic, bool ileri) const
{
    OnizlemeKonumu sonuc;
    // An empty text finds nothing, and so does a run with no pages or no boxes.
    if (aranan.isEmpty())
        return sonuc;
    const QString katli = aramaIcinKatla(aranan);
    const std::lock_guard<std::mutex> kilit(m_kilit);
    const int sayfaSayisi = static_cast<int>(m_sayfalar.size());
    const int kutuSayisi = static_cast<int>(m_sira.size());
    if (sayfaSayisi == 0 || kutuSayisi == 0)
        return sonuc;

    // Where the search begins: right after (or before) the place given, else a page's edge.
    int sayfa = 0;
    int sira = 0;
    int konum = -1;
    // A place past the stored pages counts as none; a box missing from the reading order starts
    // the page from its first box.
    if (nereden.gecerli() && nereden.sayfa < sayfaSayisi) {
        sayfa = nereden.sayfa;
        const auto it = std::find(m_sira.begin(), m_sira.end(), nereden.kutu);
        sira = it == m_sira.end() ? 0 : int(it - m_sira.begin());
        // The search starts one character on, so the match at nereden itself is not found at once.
        // Example: a match at 3 going forward searches from 4; going back it takes the last match
        // starting at 2 or earlier.
        konum = ileri ? nereden.bas + 1 : nereden.bas - 1;
        if (!ileri && konum < 0) {
            // Nothing before the place in its box: the box before it.
            konum = -1;
            // From the first box of a page, going back wraps to the last box of the page before,
            // and from page 0 to the last page.
            if (--sira < 0) {
                sira = kutuSayisi - 1;
                sayfa = (sayfa + sayfaSayisi - 1) % sayfaSayisi;
            }
        }
    } else {
        // Example with 5 pages going back from baslangic 0: the search starts at the last box of
        // page 4.
        sayfa = std::clamp(baslangic, 0, sayfaSayisi - 1);
        if (!ileri) {
            sayfa = (sayfa + sayfaSayisi - 1) % sayfaSayisi;
            sira = kutuSayisi - 1;
        }
    }

    // Every page once from there, then the first page again up to where the search began.
    for (int adim = 0; adim <= sayfaSayisi; ++adim) {
        // There are sayfaSayisi + 1 steps: the last comes back to the starting page and searches
        // it whole, so after a failed first step it can only find a match before where that step
        // began.
        const int bas = adim == 0 ? sira : (ileri ? 0 : kutuSayisi - 1);
        if (bulSayfada(sayfa, katli, bas, adim == 0 ? konum : -1, ileri, &sonuc))
            return sonuc;
        // Adding sayfaSayisi before % keeps the index from going negative: back from page 0 gives
        // sayfaSayisi - 1.
        sayfa = ileri ? (sayfa + 1) % sayfaSayisi : (sayfa + sayfaSayisi - 1) % sayfaSayisi;
    }
    return OnizlemeKonumu();
}

// ---- Where a match is drawn ------------------------------------------------------------------

QList<QRectF> metinAlanlari(const PrintedBox &kutu, int bas, int uzunluk, QPaintDevice *aygit)
{
    QList<QRectF> alanlar;
    // Nothing is marked for an empty stretch or text, or for a device with no vertical dpi to
    // scale by.
    if (!aygit || uzunluk <= 0 || kutu.text.isEmpty() || aygit->logicalDpiY() <= 0)
        return alanlar;
    // As the painter sets it: a point size that the device turns into twips.
    QFont font(kutu.fontFamily);
    // Example: 12 pt on a 96-dpi device becomes 12 × 1440 / 96 = 180 points, an em of 240 device
    // units, the 240 twips of 12 pt.
    font.setPointSizeF(kutu.fontPoints * Length::kTwipsPerInch / aygit->logicalDpiY());
    font.setBold(kutu.bold);
    font.setItalic(kutu.italic);

    // Laid out as QPainter::drawText lays out a wrapped text in a rectangle.
    QTextLayout yerlesim(kutu.text, font, aygit);
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::WordWrap);
    yerlesim.setTextOption(secenek);
    const double aralik = QFontMetricsF(font, aygit).leading();
    // Each line adds the leading before it, so the first line sits at 0 and the total is the line
    // heights plus one leading between each pair. Example: two lines of 300 with leading 20 place
    // the second at 320 and total 620.
    double yukseklik = -aralik;
    yerlesim.beginLayout();
    for (;;) {
        QTextLine satir = yerlesim.createLine();
        if (!satir.isValid())
            break;
        // A box of negative width wraps as one of zero width.
        satir.setLineWidth(std::max(0.0, kutu.rect.width()));
        yukseklik += aralik;
        satir.setPosition(QPointF(0, yukseklik));
        yukseklik += satir.height();
    }
    yerlesim.endLayout();

    double dy = 0;
    // The block moves as a whole inside the box; top alignment keeps dy at 0, and a block taller
    // than the box gets a negative offset.
    if (kutu.alignment & Qt::AlignVCenter)
        dy = (kutu.rect.height() - yukseklik) / 2;
    else if (kutu.alignment & Qt::AlignBottom)
        dy = kutu.rect.height() - yukseklik;
    const int son = bas + uzunluk;
    for (int i = 0; i < yerlesim.lineCount(); ++i) {
        const QTextLine satir = yerlesim.lineAt(i);
        const int a = std::max(bas, satir.textStart());
        const int b = std::min(son, satir.textStart() + satir.textLength());
        // Lines that hold none of the stretch give no rectangle.
        if (a >= b)
            continue;
        double dx = 0;
        // Each line is aligned on its own, by its own advance.
        if (kutu.alignment & Qt::AlignRight)
            dx = kutu.rect.width() - satir.horizontalAdvance();
        else if (kutu.alignment & Qt::AlignHCenter)
            dx = (kutu.rect.width() - satir.horizontalAdvance()) / 2;
        const double x1 = satir.cursorToX(a);
        const double x2 = satir.cursorToX(b);
        // min and abs keep the width positive when cursorToX runs right to left.
        const QRectF alan(kutu.rect.left() + dx + std::min(x1, x2), kutu.rect.top() + dy + satir.y(),
            std::abs(x2 - x1), satir.height());
        // The painter clips to the box; so does the highlight.
        const QRectF kirpik = alan.intersected(kutu.rect);
        if (!kirpik.isEmpty())
            alanlar << kirpik;
    }
    return alanlar;
}

// ---- Zoom -------------------------------------------------------------------------------------

const std::vector<int> &Yakinlastirma::adimlar()
{
    // Sorted upward; yakinlastir and uzaklastir rely on that order.
    static const std::vector<int> a = { 50, 75, 100, 125, 150, 200, 300, 400 };
    return a;
}

QStringList Yakinlastirma::secenekler()
{
    QStringList s = { QStringLiteral("Sayfaya Sığdır"), QStringLiteral("Genişliğe Sığdır") };
    // The percent sign goes before the number, as Turkish writes it: 50 gives "%50".
    for (int y : adimlar())
        s << QStringLiteral("%%1").arg(y);
    return s;
}

void Yakinlastirma::setYuzde(int yuzde)
{
    m_kip = Kip::Yuzde;
    // A value outside 50..400 is pulled to the nearer end, so setYuzde(30) keeps 50.
    m_yuzde = std::clamp(yuzde, kEnAz, kEnCok);
}

int Yakinlastirma::secenek() const
{
    switch (m_kip) {
    case Kip::SayfayaSigdir:
        return 0;
    case Kip::GenisligeSigdir:
        return 1;
    case Kip::Yuzde:
        break;
    }
    const auto &a = adimlar();
    const auto it = std::find(a.begin(), a.end(), m_yuzde);
    // Example: 150 is the fifth step, so its entry is 2 + 4 = 6; a percentage such as 137 given to
    // setYuzde has no entry.
    return it == a.end() ? -1 : 2 + int(it - a.begin());
}

void Yakinlastirma::secenekSec(int i)
{
    // Any index outside the entries is ignored.
    if (i == 0)
        sayfayaSigdir();
    else if (i == 1)
        genisligeSigdir();
    else if (i >= 2 && i < 2 + int(adimlar().size()))
        setYuzde(adimlar()[size_t(i - 2)]);
}

QString Yakinlastirma::metin(double etkinYuzde) const
{
    const int i = secenek();
    if (i >= 0)
        return secenekler()[i];
    // A percentage with no entry is shown rounded, e.g. "%137".
    return QStringLiteral("%%1").arg(std::lround(m_kip == Kip::Yuzde ? m_yuzde : etkinYuzde));
}

double Yakinlastirma::olcek(const QSizeF &sayfaTwips, const QSizeF &gorunum, double dpi, double kenar) const
{
    // temel is screen pixels per twip at 100 %: at 96 dpi it is 96 / 1440, so an inch of 1440
    // twips takes 96 pixels. A dpi of zero or less is taken as 96.
    const double temel = (dpi > 0 ? dpi : 96.0) / Length::kTwipsPerInch;
    // A page with no size cannot be fitted, so the kept percentage is used.
    if (m_kip == Kip::Yuzde || sayfaTwips.width() <= 0 || sayfaTwips.height() <= 0)
        return temel * m_yuzde / 100.0;
    const double genislik = gorunum.width() - 2 * kenar;
    const double yukseklik = gorunum.height() - 2 * kenar;
    // Fit width looks at the width alone; fit page also keeps the height within the view. Example:
    // a view 820 wide with kenar 10 and a page 12000 twips wide gives 800 / 12000 ≈ 0.067 pixels
    // per twip.
    double o = genislik / sayfaTwips.width();
    if (m_kip == Kip::SayfayaSigdir)
        o = std::min(o, yukseklik / sayfaTwips.height());
    // A view too small to hold anything still shows a speck of the page.
    return std::max(o, temel * 0.05);
}

double Yakinlastirma::etkinYuzde(
    const QSizeF &sayfaTwips, const QSizeF &gorunum, double dpi, double kenar) const
{
    const double temel = (dpi > 0 ? dpi : 96.0) / Length::kTwipsPerInch;
    return olcek(sayfaTwips, gorunum, dpi, kenar) / temel * 100.0;
}

bool Yakinlastirma::yakinlastir(double etkinYuzde)
{
    for (int y : adimlar())
        if (y > etkinYuzde + 0.5) {
            setYuzde(y);
            return true;
        }
    return false;
}

bool Yakinlastirma::uzaklastir(double etkinYuzde)
{
    const auto &a = adimlar();
    for (auto it = a.rbegin(); it != a.rend(); ++it)
        if (*it < etkinYuzde - 0.5) {
            setYuzde(*it);
            return true;
        }
    return false;
}

// ---- Page stack -------------------------------------------------------------------------------

std::pair<int, int> SayfaDizilimi::gorunenler(double y0, double y1) const
{
    // No pages, a step of zero or an empty band: the pair {0, -1} means none.
    if (sayi <= 0 || adim() <= 0 || y1 <= y0)
        return { 0, -1 };
    // Page i spans bosluk + i * adim .. that + height.
    const int ilk = std::clamp(int(std::floor((y0 - bosluk - sayfa.height()) / adim())) + 1, 0, sayi);
    const int son = std::min(sayi - 1, int(std::ceil((y1 - bosluk) / adim())) - 1);
    return { ilk, son };
}

int SayfaDizilimi::sayfaAt(double y) const
{
    if (sayi <= 0 || adim() <= 0)
        return 0;
    // Rounds at half a step: with adim 1012, a top at 500 is still page 0, one at 520 is page 1.
    return std::clamp(int(std::floor(y / adim() + 0.5)), 0, sayi - 1);
}

// ---- Tools ------------------------------------------------------------------------------------

void DurdurAraci::uretimBitti()
{
    m_baslik = kapat();
    m_ipucu = QStringLiteral("Raporu Kapat");
}

void DurdurAraci::uretimBasladi()
{
    m_baslik = durdur();
    m_ipucu = QStringLiteral("İşlemi Durdur");
}

bool DurdurAraci::tikla()
{
    // Only a click while pages are being made asks to stop; once the caption reads "&Kapat", the
    // click closes.
    if (m_baslik != durdur())
        return false;
    m_baslik = kapat();
    m_ipucu = QStringLiteral("Active Reports'tan çık");
    return true;
}

} // namespace belgebas

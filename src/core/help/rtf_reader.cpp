/*
 * Turns RTF bytes into the contents of a QTextDocument. rtfOku checks the "{\rtf" start, clears
 * the document and turns undo off while Okuyucu runs. Okuyucu walks the bytes once. It keeps a
 * Durum for each brace group on a stack, fills the font and colour tables from their destinations,
 * and decodes 8-bit bytes through the code page of the current font or of \ansicpg. Characters of
 * one format collect in a buffer that goes into the document in one insertText call. A new block
 * is opened only when text follows a paragraph mark. Fixed limits on depth, table sizes,
 * paragraphs and characters bound the work any input can cause.
 */
#include "help/rtf_reader.h"

#include "common/codepage1254.h"
#include "render/font_resolution.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace belgebas {
namespace {

// Groups deeper than this share their parent's state; they are only counted, so that a file of
// nothing but braces costs no memory.
constexpr std::size_t kEnDerinGrup = 512;
// Control words have at most 32 letters; a longer one is read past and ignored.
constexpr std::ptrdiff_t kEnUzunKelime = 32;
// Font names longer than this are cut; the rest of the name is read and dropped.
constexpr qsizetype kEnUzunFontAdi = 256;
// Font numbers beyond this many entries are ignored, and colour indexes are clamped to this value.
constexpr int kEnCokTabloGirdisi = 4096; // fonts and colours
// QTextDocument spends microseconds on every block and every change of format, more the more it
// holds. A help text has a few hundred paragraphs and some ten thousand characters; a document
// is read no further than these.
constexpr int kEnCokParagraf = 100000;
// Counts characters added to the document, not bytes read; reading stops when it is passed.
constexpr qsizetype kEnCokKarakter = 2'000'000;
// Parameter digits stop adding here, so a long run of digits cannot overflow a long long.
constexpr long long kParametreSiniri = 1'000'000'000'000LL;
// \fs is in half-points, so 3276 is 1638 points.
constexpr int kEnBuyukYarimPunto = 3276; // 1638 points, the largest size Word offers
constexpr int kEnBuyukGirinti = 31680; // twips: 22 inches
// QTextDocument measures margins in pixels of 96 to the inch; a twip is 1/1440 inch.
constexpr double kPikselBasinaTwip = 15.0;

// Where a group's characters go: into the text, nowhere, into the font-table entry being read, or
// into the colour table.
enum class Hedef : std::uint8_t { Metin, Atla, FontTablosu, RenkTablosu };
enum class KodSayfasi : std::uint8_t { Turkce, BatiAvrupa, Sembol };

// What a group holds: RTF scopes character and paragraph properties by braces.
struct Durum {
    Hedef hedef = Hedef::Metin;
    int uc = 1; // fallback characters after \uN

    int font = -1; // -1: the document's default font (\deff)
    // Half-points: 24 is 12 points.
    int yarimPunto = 24;
    bool koyu = false;
    bool italik = false;
    bool alti = false;
    bool ustuCizili = false;
    bool gizli = false;
    QFont::Capitalization harf = QFont::MixedCase;
    std::int8_t dikey = 0; // 1 superscript, -1 subscript
    // Indexes into the colour table; -1 means no colour is set and the document's default applies.
    int renk = -1;
    int zemin = -1;

    Qt::Alignment hiza = Qt::AlignLeft;
    int sol = 0; // twips
    int sag = 0;
    int ilk = 0;
    int once = 0;
    int sonra = 0;
};

// Compares only what karakterBicimi uses; hidden text never reaches the buffer, so gizli is left
// out.
bool ayniKarakter(const Durum &a, const Durum &b)
{
    return a.font == b.font && a.yarimPunto == b.yarimPunto && a.koyu == b.koyu && a.italik == b.italik
        && a.alti == b.alti && a.ustuCizili == b.ustuCizili && a.harf == b.harf && a.dikey == b.dikey
        && a.renk == b.renk && a.zemin == b.zemin;
}

void karakterSifirla(Durum &d)
{
    // A fresh Durum supplies the defaults, so a change to the field initialisers reaches \plain
    // and \pard too.
    const Durum bos;
    d.font = bos.font;
    d.yarimPunto = bos.yarimPunto;
    d.koyu = d.italik = d.alti = d.ustuCizili = d.gizli = false;
    d.harf = bos.harf;
    d.dikey = 0;
    d.renk = bos.renk;
    d.zemin = bos.zemin;
}

void paragrafSifirla(Durum &d)
{
    const Durum bos;
    d.hiza = bos.hiza;
    d.sol = d.sag = d.ilk = d.once = d.sonra = 0;
}

using Tablo = std::array<char16_t, 256>;

const Tablo &turkceTablo()
{
    // Built once, on first use, by decoding every byte value through fromCp1254.
    static const Tablo t = [] {
        Tablo tablo {};
        QByteArray baytlar(256, '\0');
        for (int i = 0; i < 256; ++i)
            baytlar[i] = static_cast<char>(i);
        const QString metin = fromCp1254(baytlar);
        // A byte the decoder gives nothing for keeps 0 in the table.
        for (int i = 0; i < 256 && i < metin.size(); ++i)
            tablo[static_cast<std::size_t>(i)] = metin.at(i).unicode();
        return tablo;
    }();
    return t;
}

// Windows-1252 differs from 1254 in eight bytes only.
const Tablo &batiAvrupaTablo()
{
    static const Tablo t = [] {
        Tablo tablo = turkceTablo();
        tablo[0x8E] = 0x017D;
        tablo[0x9E] = 0x017E;
        // Each of these six bytes maps to the code point of the same value.
        for (const int b : { 0xD0, 0xDD, 0xDE, 0xF0, 0xFD, 0xFE })
            tablo[static_cast<std::size_t>(b)] = static_cast<char16_t>(b);
        return tablo;
    }();
    return t;
}

// Clamps in long long before narrowing, so a huge parameter cannot wrap around.
int kirp(long long deger, int alt, int ust)
{
    return static_cast<int>(std::clamp<long long>(deger, alt, ust));
}

enum class Kelime : std::uint8_t {
    Ansicpg,
    Deff,
    Fonttbl,
    Colortbl,
    Atlanan,
    F,
    Fcharset,
    Red,
    Green,
    Blue,
    Fs,
    Plain,
    B,
    I,
    Ul,
    Ulnone,
    Strike,
    V,
    Caps,
    Scaps,
    Super,
    Sub,
    Nosupersub,
    Cf,
    Highlight,
    Pard,
    Par,
    Line,
    Tab,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Cell,
    Row,
    Karakter,
    U,
    Uc,
    Bin,
};

struct KelimeBilgisi {
    Kelime tur;
    char16_t karakter = 0; // for Kelime::Karakter
};

const std::unordered_map<std::string_view, KelimeBilgisi> &kelimeler()
{
    // Built once; the string_view keys point at string literals, which live for the whole program.
    static const std::unordered_map<std::string_view, KelimeBilgisi> tablo = [] {
        std::unordered_map<std::string_view, KelimeBilgisi> t = {
            { "ansicpg", { Kelime::Ansicpg } },
            { "deff", { Kelime::Deff } },
            { "fonttbl", { Kelime::Fonttbl } },
            { "colortbl", { Kelime::Colortbl } },
            { "f", { Kelime::F } },
            { "fcharset", { Kelime::Fcharset } },
            { "red", { Kelime::Red } },
            { "green", { Kelime::Green } },
            { "blue", { Kelime::Blue } },
            { "fs", { Kelime::Fs } },
            { "plain", { Kelime::Plain } },
            { "b", { Kelime::B } },
            { "i", { Kelime::I } },
            { "ulnone", { Kelime::Ulnone } },
            { "strike", { Kelime::Strike } },
            { "striked", { Kelime::Strike } },
            { "v", { Kelime::V } },
            { "caps", { Kelime::Caps } },
            { "scaps", { Kelime::Scaps } },
            { "super", { Kelime::Super } },
            { "sub", { Kelime::Sub } },
            { "nosupersub", { Kelime::Nosupersub } },
            { "cf", { Kelime::Cf } },
            { "highlight", { Kelime::Highlight } },
            { "cb", { Kelime::Highlight } },
            { "pard", { Kelime::Pard } },
            { "par", { Kelime::Par } },
            { "sect", { Kelime::Par } },
            { "page", { Kelime::Par } },
            { "line", { Kelime::Line } },
            { "tab", { Kelime::Tab } },
            { "ql", { Kelime::Ql } },
            { "qc", { Kelime::Qc } },
            { "qr", { Kelime::Qr } },
            { "qj", { Kelime::Qj } },
            { "qd", { Kelime::Qj } },
            { "li", { Kelime::Li } },
            { "lin", { Kelime::Li } },
            { "ri", { Kelime::Ri } },
            { "rin", { Kelime::Ri } },
            { "fi", { Kelime::Fi } },
            { "sb", { Kelime::Sb } },
            { "sa", { Kelime::Sa } },
            { "cell", { Kelime::Cell } },
            { "nestcell", { Kelime::Cell } },
            { "row", { Kelime::Row } },
            { "nestrow", { Kelime::Row } },
            { "u", { Kelime::U } },
            { "uc", { Kelime::Uc } },
            { "bin", { Kelime::Bin } },
            { "emdash", { Kelime::Karakter, 0x2014 } },
            { "endash", { Kelime::Karakter, 0x2013 } },
            { "bullet", { Kelime::Karakter, 0x2022 } },
            { "lquote", { Kelime::Karakter, 0x2018 } },
            { "rquote", { Kelime::Karakter, 0x2019 } },
            { "ldblquote", { Kelime::Karakter, 0x201C } },
            { "rdblquote", { Kelime::Karakter, 0x201D } },
            { "emspace", { Kelime::Karakter, 0x2003 } },
            { "enspace", { Kelime::Karakter, 0x2002 } },
            { "qmspace", { Kelime::Karakter, 0x2005 } },
        };
        // Every kind of underline is shown as the plain one.
        for (const char *ad :
            { "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
                "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave" })
            t.emplace(ad, KelimeBilgisi { Kelime::Ul });
        // Destinations that are not part of the text.
        for (const char *ad : { "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atnid", "author",
                 "bkmkend", "bkmkstart", "buptim", "category", "colorschememapping", "comment", "company",
                 "creatim", "datastore", "do", "doccomm", "docvar", "fldinst", "filetbl", "footer", "footerf",
                 "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "generator", "header",
                 "headerf", "headerl", "headerr", "hlinkbase", "info", "keywords", "latentstyles",
                 "listoverridetable", "listtable", "manager", "nonshppict", "objalias", "objclass", "objdata",
                 "objitem", "objname", "objsect", "objtime", "objtopic", "operator", "pgdsctbl", "pict", "pn",
                 "printim", "private", "revtbl", "revtim", "rsidtbl", "shpinst", "stylesheet", "subject",
                 "tc", "template", "themedata", "title", "txe", "userprops", "xe", "xmlnstbl" })
            t.emplace(ad, KelimeBilgisi { Kelime::Atlanan });
        return t;
    }();
    return tablo;
}

bool harfMi(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool rakamMi(char c)
{
    return c >= '0' && c <= '9';
}

int onAltilik(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Okuyucu {
public:
    // Reading starts at bas, the "{" of "{\rtf"; the leading blanks have already been skipped.
    Okuyucu(const QByteArray &rtf, qsizetype bas, QTextDocument *belge)
        : p_(rtf.constData() + bas), son_(rtf.constData() + rtf.size()), imlec_(belge)
    {
    }

    void oku()
    {
        // One edit block keeps the document from relaying itself out after every insertion.
        imlec_.beginEditBlock();
        while (p_ < son_ && !bitti_) {
            const char c = *p_++;
            if (c == '{') {
                grupAc();
            } else if (c == '}') {
                // The outermost group's closing brace ends the document; any bytes after it are
                // ignored.
                if (!grupKapa())
                    break;
            } else if (c == '\\') {
                kontrol();
            } else if (c == '\t') {
                if (!atla())
                    yaz(u'\t');
            } else if (static_cast<unsigned char>(c) >= 0x20) {
                if (!atla())
                    bayt(static_cast<unsigned char>(c));
            }
            // CR, LF and other control bytes are not text.
        }
        bitir();
        imlec_.endEditBlock();
    }

private:
    struct Font {
        QString aile;
        int karakterKumesi = -1;
    };

    // Character skipping after \uN: a byte, an escape, a control word or symbol counts as one.
    bool atla()
    {
        if (atlanacak_ <= 0)
            return false;
        --atlanacak_;
        return true;
    }

    void grupAc()
    {
        // A brace ends any pending fallback characters, as RTF requires.
        atlanacak_ = 0;
        // Beyond the depth limit no state is saved, so changes made in deeper groups stay in force
        // after their braces close.
        if (yigin_.size() < kEnDerinGrup)
            yigin_.push_back(d_);
        else
            ++tasma_;
    }

    // False when the document's outermost group has ended.
    bool grupKapa()
    {
        atlanacak_ = 0;
        // Unsaved groups are closed first, keeping the stack in step with the braces.
        if (tasma_ > 0) {
            --tasma_;
            return true;
        }
        // The first "{" pushed the starting state, so a stack of one or none means the outermost
        // group is closing.
        if (yigin_.size() <= 1)
            return false;
        // A font table whose last entry has no ";" still gets that entry stored before the state
        // is restored.
        if (d_.hedef == Hedef::FontTablosu)
            fontBitir();
        d_ = yigin_.back();
        yigin_.pop_back();
        return true;
    }

    void kontrol()
    {
        // A backslash as the last byte is dropped.
        if (p_ >= son_)
            return;
        const char c = *p_;
        // A control word is handled whole in kelimeOku, including the fallback-character count.
        if (harfMi(c)) {
            kelimeOku();
            return;
        }
        ++p_;
        if (c == '\'') {
            onAltilikOku();
            return;
        }
        // A control symbol counts as one fallback character.
        if (atla())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            yaz(static_cast<char16_t>(c));
            break;
        case '~':
            yaz(0x00A0);
            break;
        case '_':
            yaz(0x2011);
            break;
        case '*':
            // "\*" skips the whole group, even when a known word follows, because the tables start
            // only from the text destination.
            d_.hedef = Hedef::Atla;
            break;
        case '\r':
        case '\n':
            // A backslash followed by a line end is a paragraph mark.
            paragrafBitir();
            break;
        default:
            break; // \- optional hyphen, \: index entry and unknown symbols
        }
    }

    void onAltilikOku()
    {
        int deger = 0;
        int n = 0;
        // At most two hex digits are read.
        while (n < 2 && p_ < son_) {
            const int h = onAltilik(*p_);
            if (h < 0)
                break;
            deger = deger * 16 + h;
            ++p_;
            ++n;
        }
        // An escape with fewer than two hex digits is dropped, but it still counts as one fallback
        // character.
        if (n < 2 || atla())
            return;
        bayt(static_cast<unsigned char>(deger));
    }

    void kelimeOku()
    {
        const char *bas = p_;
        while (p_ < son_ && harfMi(*p_))
            ++p_;
        const std::ptrdiff_t uzunluk = p_ - bas;

        bool parametreVar = false;
        long long parametre = 0;
        bool negatif = false;
        // A "-" counts as a sign only when a digit follows; otherwise it stays to be read as text.
        if (p_ + 1 < son_ && *p_ == '-' && rakamMi(p_[1])) {
            negatif = true;
            ++p_;
        }
        if (p_ < son_ && rakamMi(*p_)) {
            parametreVar = true;
            while (p_ < son_ && rakamMi(*p_)) {
                if (parametre < kParametreSiniri)
                    parametre = parametre * 10 + (*p_ - '0');
                ++p_;
            }
        }
        if (negatif)
            parametre = -parametre;
        // One blank ends a control word and belongs to it; any further blanks are text.
        if (p_ < son_ && *p_ == ' ')
            ++p_;

        // Unknown and over-long words still count as a fallback character, and they are then
        // ignored.
        if (atla() || uzunluk > kEnUzunKelime)
            return;
        const auto &tablo = kelimeler();
        const auto it = tablo.find(std::string_view(bas, static_cast<std::size_t>(uzunluk)));
        if (it != tablo.end())
            kelime(it->second, parametreVar, parametre);
    }

    void kelime(const KelimeBilgisi &k, bool parametreVar, long long parametre)
    {
        // A toggle with no parameter or a nonzero one turns on; "\b0" turns off.
        const bool acik = !parametreVar || parametre != 0;
        // Indents and spacing are clamped to ±31680 twips. Space before and after is also kept at
        // zero or more.
        const int sayi = kirp(parametre, -kEnBuyukGirinti, kEnBuyukGirinti);
        switch (k.tur) {
        case Kelime::Ansicpg:
            // Only 1252 selects Western European; any other code page is read as Turkish.
            ansiKodu_ = parametre == 1252 ? KodSayfasi::BatiAvrupa : KodSayfasi::Turkce;
            break;
        case Kelime::Deff:
            varsayilanFont_ = kirp(parametre, 0, INT_MAX);
            break;
        case Kelime::Fonttbl:
            // Tables start only from the text destination, so a table inside a skipped group stays
            // skipped.
            if (d_.hedef == Hedef::Metin) {
                d_.hedef = Hedef::FontTablosu;
                ftNo_ = -1;
            }
            break;
        case Kelime::Colortbl:
            if (d_.hedef == Hedef::Metin) {
                d_.hedef = Hedef::RenkTablosu;
                renkVar_ = false;
                kirmizi_ = yesil_ = mavi_ = 0;
            }
            break;
        case Kelime::Atlanan:
            d_.hedef = Hedef::Atla;
            break;
        case Kelime::F:
            if (d_.hedef == Hedef::FontTablosu) {
                // In the font table, each \fN closes the previous entry and opens entry N; "\f"
                // with no number collects no name.
                fontBitir();
                ftNo_ = parametreVar ? kirp(parametre, 0, INT_MAX) : -1;
            } else {
                d_.font = parametreVar ? kirp(parametre, 0, INT_MAX) : -1;
            }
            break;
        case Kelime::Fcharset:
            if (d_.hedef == Hedef::FontTablosu)
                ftKume_ = kirp(parametre, 0, 255);
            break;
        case Kelime::Red:
            kirmizi_ = kirp(parametre, 0, 255);
            renkVar_ = true;
            break;
        case Kelime::Green:
            yesil_ = kirp(parametre, 0, 255);
            renkVar_ = true;
            break;
        case Kelime::Blue:
            mavi_ = kirp(parametre, 0, 255);
            renkVar_ = true;
            break;
        case Kelime::Fs:
            // "\fs" alone restores the default size, while "\fs0" or a negative size leaves the
            // current size as it was.
            if (!parametreVar)
                d_.yarimPunto = Durum().yarimPunto;
            else if (parametre > 0)
                d_.yarimPunto = kirp(parametre, 1, kEnBuyukYarimPunto);
            break;
        case Kelime::Plain:
            karakterSifirla(d_);
            break;
        case Kelime::B:
            d_.koyu = acik;
            break;
        case Kelime::I:
            d_.italik = acik;
            break;
        case Kelime::Ul:
            d_.alti = acik;
            break;
        case Kelime::Ulnone:
            d_.alti = false;
            break;
        case Kelime::Strike:
            d_.ustuCizili = acik;
            break;
        case Kelime::V:
            d_.gizli = acik;
            break;
        case Kelime::Caps:
            d_.harf = acik ? QFont::AllUppercase : QFont::MixedCase;
            break;
        case Kelime::Scaps:
            d_.harf = acik ? QFont::SmallCaps : QFont::MixedCase;
            break;
        case Kelime::Super:
            d_.dikey = 1;
            break;
        case Kelime::Sub:
            d_.dikey = -1;
            break;
        case Kelime::Nosupersub:
            d_.dikey = 0;
            break;
        case Kelime::Cf:
            // Colour 0 is usually the empty "auto" entry, which renk() turns into no colour.
            d_.renk = parametreVar ? kirp(parametre, -1, kEnCokTabloGirdisi) : -1;
            break;
        case Kelime::Highlight:
            d_.zemin = parametreVar ? kirp(parametre, -1, kEnCokTabloGirdisi) : -1;
            break;
        case Kelime::Pard:
            paragrafSifirla(d_);
            break;
        case Kelime::Par:
            paragrafBitir();
            break;
        case Kelime::Line:
            yaz(QChar::LineSeparator);
            break;
        case Kelime::Tab:
            yaz(u'\t');
            break;
        case Kelime::Ql:
            d_.hiza = Qt::AlignLeft;
            break;
        case Kelime::Qc:
            d_.hiza = Qt::AlignHCenter;
            break;
        case Kelime::Qr:
            d_.hiza = Qt::AlignRight;
            break;
        case Kelime::Qj:
            d_.hiza = Qt::AlignJustify;
            break;
        case Kelime::Li:
            d_.sol = sayi;
            break;
        case Kelime::Ri:
            d_.sag = sayi;
            break;
        case Kelime::Fi:
            d_.ilk = sayi;
            break;
        case Kelime::Sb:
            d_.once = std::max(sayi, 0);
            break;
        case Kelime::Sa:
            d_.sonra = std::max(sayi, 0);
            break;
        case Kelime::Cell:
            // Cells become tabs only when text follows, so the cell ends before \row leave no
            // trailing tab.
            if (d_.hedef == Hedef::Metin && !d_.gizli)
                ++bekleyenHucre_;
            break;
        case Kelime::Row:
            bekleyenHucre_ = 0;
            paragrafBitir();
            break;
        case Kelime::Karakter:
            yaz(k.karakter);
            break;
        case Kelime::U:
            unicode(parametreVar ? parametre : LLONG_MIN);
            // Set after unicode() has written its character, so the count applies only to what
            // follows.
            atlanacak_ = d_.uc;
            break;
        case Kelime::Uc:
            d_.uc = kirp(parametre, 0, INT_MAX);
            break;
        case Kelime::Bin:
            // Raw bytes follow; they are never text.
            if (parametre > 0)
                p_ += std::min<long long>(parametre, son_ - p_);
            break;
        }
    }

    void unicode(long long n)
    {
        if (n < 0 && n >= -32768)
            n += 65536; // values above 32767 are written as negative 16-bit numbers
        if (n < 0 || n > 0xFFFF) {
            yaz(QChar::ReplacementCharacter);
            return;
        }
        yaz(static_cast<char16_t>(n));
    }

    KodSayfasi kodSayfasi() const
    {
        // The group's font, or \deff when none is set. Charset 162 is read as Turkish, charset 2
        // as symbol, and anything else follows \ansicpg.
        const auto it = fontlar_.constFind(d_.font >= 0 ? d_.font : varsayilanFont_);
        if (it != fontlar_.constEnd()) {
            if (it->karakterKumesi == 162)
                return KodSayfasi::Turkce;
            if (it->karakterKumesi == 2)
                return KodSayfasi::Sembol;
        }
        return ansiKodu_;
    }

    void bayt(unsigned char b)
    {
        // Bytes below 0x80 are the same in every code page used here.
        if (b < 0x80) {
            yaz(b);
            return;
        }
        switch (kodSayfasi()) {
        case KodSayfasi::BatiAvrupa:
            yaz(batiAvrupaTablo()[b]);
            break;
        case KodSayfasi::Sembol:
            // The bullet of WordPad's lists; other symbol-font glyphs have no sure counterpart.
            yaz(b == 0xB7 ? char16_t(0x2022) : turkceTablo()[b]);
            break;
        case KodSayfasi::Turkce:
            yaz(turkceTablo()[b]);
            break;
        }
    }

    void yaz(char16_t c)
    {
        // Control characters other than tab are dropped.
        if (c < 0x20 && c != u'\t')
            return;
        // A high surrogate waits for its low half; a second high surrogate turns the first into a
        // replacement character.
        if (QChar::isHighSurrogate(c)) {
            vekilBitir();
            yuksekVekil_ = c;
            return;
        }
        // A lone low surrogate becomes the replacement character.
        if (QChar::isLowSurrogate(c)) {
            if (yuksekVekil_ == 0) {
                cikar(QChar::ReplacementCharacter);
            } else {
                cikar(yuksekVekil_);
                cikar(c);
                yuksekVekil_ = 0;
            }
            return;
        }
        vekilBitir();
        // QTextDocument gives these code points a meaning of its own (frames, objects, blocks).
        if (c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
        else if (c == QChar::ObjectReplacementCharacter || (c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFE)
            c = QChar::ReplacementCharacter;
        cikar(c);
    }

    void vekilBitir()
    {
        if (yuksekVekil_ != 0) {
            yuksekVekil_ = 0;
            cikar(QChar::ReplacementCharacter);
        }
    }

    void cikar(char16_t c)
    {
        // Characters go to the current destination; the font and colour tables use ";" to end an
        // entry.
        switch (d_.hedef) {
        case Hedef::Atla:
            return;
        case Hedef::FontTablosu:
            if (c == u';')
                fontBitir();
            else if (ftNo_ >= 0 && ftAd_.size() < kEnUzunFontAdi)
                ftAd_.append(QChar(c));
            return;
        case Hedef::RenkTablosu:
            // An entry with no \red, \green or \blue is stored as an invalid colour, so its index
            // gives no colour.
            if (c == u';')
                renkEkle();
            return;
        case Hedef::Metin:
            break;
        }
        if (d_.gizli)
            return;
        // The block that follows a paragraph mark is opened at the first character; once the
        // paragraph limit is reached, text is dropped.
        if (paragrafBekliyor_ && !paragrafAc())
            return;
        for (; bekleyenHucre_ > 0; --bekleyenHucre_)
            tamponaEkle(u'\t');
        tamponaEkle(c);
    }

    void tamponaEkle(char16_t c)
    {
        // Passing the character limit stops the main loop; the excess character is not added.
        if (++yazilan_ > kEnCokKarakter) {
            bitti_ = true;
            return;
        }
        // A change of format flushes the run first, so each insertText call carries a single
        // format.
        if (!tampon_.isEmpty() && !ayniKarakter(tamponDurumu_, d_))
            bosalt();
        if (tampon_.isEmpty())
            tamponDurumu_ = d_;
        tampon_.append(QChar(c));
        blokBos_ = false;
    }

    void bosalt()
    {
        if (tampon_.isEmpty())
            return;
        imlec_.insertText(tampon_, karakterBicimi(tamponDurumu_));
        tampon_.clear();
    }

    void fontBitir()
    {
        // New font numbers are accepted only under the limit, but a number already in the table
        // can always be redefined.
        if (ftNo_ >= 0 && (fontlar_.size() < kEnCokTabloGirdisi || fontlar_.contains(ftNo_))) {
            Font font;
            font.karakterKumesi = ftKume_;
            // Symbol-font bytes are turned into Unicode, which the font itself would not show.
            if (ftKume_ != 2)
                font.aile = temelFontAilesi(ftAd_);
            fontlar_.insert(ftNo_, font);
        }
        ftNo_ = -1;
        ftKume_ = -1;
        ftAd_.clear();
    }

    void renkEkle()
    {
        if (renkler_.size() < static_cast<std::size_t>(kEnCokTabloGirdisi))
            renkler_.push_back(renkVar_ ? QColor(kirmizi_, yesil_, mavi_) : QColor());
        renkVar_ = false;
        kirmizi_ = yesil_ = mavi_ = 0;
    }

    const QColor *renk(int no) const
    {
        // An index outside the table, or an entry with no colour, gives null, and no colour is
        // set.
        if (no < 0 || static_cast<std::size_t>(no) >= renkler_.size() || !renkler_[std::size_t(no)].isValid())
            return nullptr;
        return &renkler_[static_cast<std::size_t>(no)];
    }

    QTextCharFormat karakterBicimi(const Durum &d) const
    {
        QTextCharFormat f;
        const auto it = fontlar_.constFind(d.font >= 0 ? d.font : varsayilanFont_);
        if (it != fontlar_.constEnd() && !it->aile.isEmpty())
            f.setFontFamilies({ it->aile });
        // Half-points become points: 24 gives 12.
        f.setFontPointSize(d.yarimPunto / 2.0);
        f.setFontWeight(d.koyu ? QFont::Bold : QFont::Normal);
        f.setFontItalic(d.italik);
        f.setFontUnderline(d.alti);
        f.setFontStrikeOut(d.ustuCizili);
        // Mixed case is the default, so it is not set and the format stays smaller.
        if (d.harf != QFont::MixedCase)
            f.setFontCapitalization(d.harf);
        if (d.dikey > 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (d.dikey < 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (const QColor *c = renk(d.renk))
            f.setForeground(*c);
        if (const QColor *c = renk(d.zemin))
            f.setBackground(*c);
        return f;
    }

    static QTextBlockFormat paragrafBicimi(const Durum &d)
    {
        QTextBlockFormat b;
        b.setAlignment(d.hiza);
        // Twips to pixels at 96 dpi: 720 twips, half an inch, gives 48 pixels.
        b.setLeftMargin(d.sol / kPikselBasinaTwip);
        b.setRightMargin(d.sag / kPikselBasinaTwip);
        b.setTextIndent(d.ilk / kPikselBasinaTwip);
        b.setTopMargin(d.once / kPikselBasinaTwip);
        b.setBottomMargin(d.sonra / kPikselBasinaTwip);
        return b;
    }

    // A paragraph mark ends the current block; the next block is opened only when something
    // follows, so the mark that ends a document leaves no empty paragraph behind.
    void paragrafBitir()
    {
        // Paragraph marks inside tables, skipped groups or hidden text end nothing.
        if (d_.hedef != Hedef::Metin || d_.gizli)
            return;
        vekilBitir();
        // Two marks in a row: the second opens the block the first left pending, so blank
        // paragraphs survive and only the last mark is deferred.
        if (paragrafBekliyor_ && !paragrafAc())
            return;
        bosalt();
        // A new block starts with its predecessor's formats, mostly the ones it needs.
        const QTextBlockFormat paragraf = paragrafBicimi(d_);
        // The block format is changed only when it differs, to avoid the cost noted above.
        if (imlec_.blockFormat() != paragraf)
            imlec_.setBlockFormat(paragraf);
        // An empty paragraph has no text to carry a format, so its block character format gives
        // its line the current size.
        if (blokBos_) {
            const QTextCharFormat karakter = karakterBicimi(d_);
            if (imlec_.blockCharFormat() != karakter)
                imlec_.setBlockCharFormat(karakter);
        }
        paragrafBekliyor_ = true;
    }

    // False when the document has reached its last paragraph.
    bool paragrafAc()
    {
        // The document begins with one block, so blokSayisi_ starts at 1.
        if (blokSayisi_ >= kEnCokParagraf) {
            bitti_ = true;
            return false;
        }
        imlec_.insertBlock();
        ++blokSayisi_;
        paragrafBekliyor_ = false;
        blokBos_ = true;
        return true;
    }

    void bitir()
    {
        if (d_.hedef == Hedef::Metin)
            vekilBitir();
        bosalt();
        // When a block is pending, paragrafBitir already gave the current one its format;
        // otherwise the last block takes the final paragraph state.
        if (!paragrafBekliyor_ && imlec_.blockFormat() != paragrafBicimi(d_))
            imlec_.setBlockFormat(paragrafBicimi(d_));
    }

    const char *p_;
    const char *son_;
    QTextCursor imlec_;

    Durum d_;
    std::vector<Durum> yigin_;
    std::size_t tasma_ = 0;
    int atlanacak_ = 0;
    // A high surrogate waiting for its low half; 0 when none is waiting.
    char16_t yuksekVekil_ = 0;

    // The code page from \ansicpg, used when the current font sets no charset.
    KodSayfasi ansiKodu_ = KodSayfasi::Turkce;
    int varsayilanFont_ = 0;
    QHash<int, Font> fontlar_;
    int ftNo_ = -1;
    int ftKume_ = -1;
    QString ftAd_;

    std::vector<QColor> renkler_;
    bool renkVar_ = false;
    int kirmizi_ = 0;
    int yesil_ = 0;
    int mavi_ = 0;

    // Text not yet inserted, all in the format tamponDurumu_.
    QString tampon_;
    Durum tamponDurumu_;
    // Cells ended since the last character, written as tabs before the next one.
    int bekleyenHucre_ = 0;
    // A paragraph mark has been seen and its block is not yet opened.
    bool paragrafBekliyor_ = false;
    // The current block has no text yet.
    bool blokBos_ = true;
    int blokSayisi_ = 1;
    // Counts characters passed to the buffer, for the kEnCokKarakter limit.
    qsizetype yazilan_ = 0;
    // Set when a limit is reached; the main loop then stops.
    bool bitti_ = false;
};

} // namespace

Sonuc rtfOku(const QByteArray &rtf, QTextDocument *belge)
{
    // A null document is refused with a message rather than dereferenced.
    if (!belge)
        return Sonuc::hata(QStringLiteral("RTF metni okunacak bir belge verilmedi."));
    // The document is cleared before the format check, so rejected input also leaves it empty.
    belge->clear();

    qsizetype bas = 0;
    // Only blanks, tabs and line ends may come before "{\rtf".
    while (bas < rtf.size() && (rtf[bas] == ' ' || rtf[bas] == '\t' || rtf[bas] == '\r' || rtf[bas] == '\n'))
        ++bas;
    if (!rtf.mid(bas, 5).startsWith("{\\rtf"))
        return Sonuc::hata(QStringLiteral("Metin RTF biçiminde değil: \"{\\rtf\" ile başlamıyor."));

    // Undo is turned off while reading and restored to its earlier setting afterwards.
    const bool geriAlma = belge->isUndoRedoEnabled();
    belge->setUndoRedoEnabled(false);
    Okuyucu(rtf, bas, belge).oku();
    belge->setUndoRedoEnabled(geriAlma);
    return Sonuc::basarili();
}

} // namespace belgebas

// belgebas-help-gen KAYNAK HEDEF
// Writes the usage help (data/help.rtf) from its UTF-8 source (yardim.txt) the way WordPad
// saves a document: code page 1254 with \'xx escapes for the Turkish letters, \uN for the few
// characters 1254 lacks, a font table, a colour table and CR LF line ends.
//
// Source lines:
//   # ...          comment            = Başlık     title
//   == Başlık      heading            === Başlık   subheading
//   - madde        bulleted item      3. adım      numbered step
//   ! not          red note           ? ipucu      green tip
//   | a | b |      table row (the first row of a table is its header)
//   anything else  a paragraph; **kalın** is bold; blank lines only separate
// Adjacent table rows form one table.

#include "common/codepage1254.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <vector>

using namespace belgebas;

namespace {

constexpr int kTabloGenisligi = 9000; // twips, A4 with 2 cm margins and a little room

QByteArray sayi(long long n)
{
    return QByteArray::number(n);
}

// One character as WordPad writes it.
QByteArray karakter(char32_t c)
{
    if (c == U'\\' || c == U'{' || c == U'}')
        return QByteArray("\\") + char(c);
    if (c == U'\t')
        return "\\tab ";
    if (c >= 0x20 && c < 0x80)
        return QByteArray(1, char(c));
    const QString s = QString::fromUcs4(&c, 1);
    int eksik = 0;
    const QByteArray b = toCp1254(s, &eksik);
    if (eksik == 0 && b.size() == 1)
        return "\\'" + b.toHex();
    QByteArray out;
    for (const QChar u : s) {
        const int n = u.unicode();
        out += "\\u" + sayi(n > 32767 ? n - 65536 : n) + '?';
    }
    return out;
}

// Text of a paragraph with its **bold** parts; false when a bold part is left open.
bool satirIci(const QString &metin, QByteArray *out)
{
    const QStringList parcalar = metin.split(QStringLiteral("**"));
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
        if (i > 0)
            *out += i % 2 == 1 ? "\\b " : "\\b0 ";
        for (const char32_t c : parcalar[i].toUcs4())
            *out += karakter(c);
    }
    return parcalar.size() % 2 == 1;
}

struct Uretici {
    QByteArray rtf;
    std::vector<QStringList> tablo;
    bool tablodanSonra = false; // the next paragraph keeps a little distance from the table
    QString hata;

    void tabloyuBitir()
    {
        if (tablo.empty())
            return;
        qsizetype sutun = 0;
        for (const QStringList &s : tablo)
            sutun = std::max(sutun, s.size());
        // Columns share the width by their longest text, long texts counting as 40 characters.
        std::vector<qsizetype> uzunluk(static_cast<std::size_t>(sutun), 4);
        for (const QStringList &s : tablo) {
            for (qsizetype i = 0; i < s.size(); ++i)
                uzunluk[std::size_t(i)] = std::clamp(s[i].size(), uzunluk[std::size_t(i)], qsizetype(40));
        }
        qsizetype toplam = 0;
        for (const qsizetype u : uzunluk)
            toplam += u;
        QByteArray tanim = "\\trowd\\trgaph108\\trleft0";
        long long sag = 0;
        for (qsizetype i = 0; i < sutun; ++i) {
            sag += std::max<long long>(1200, kTabloGenisligi * uzunluk[std::size_t(i)] / toplam);
            tanim += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                     "\\clbrdrr\\brdrs\\brdrw10\\cellx"
                + sayi(sag);
        }
        tanim += "\r\n";
        for (std::size_t r = 0; r < tablo.size(); ++r) {
            rtf += tanim;
            rtf += "\\pard\\intbl\\sb40\\sa40";
            rtf += r == 0 ? "\\b " : " ";
            for (qsizetype i = 0; i < sutun; ++i) {
                if (i < tablo[r].size() && !satirIci(tablo[r][i], &rtf))
                    hata = QStringLiteral("Kapanmamış ** : %1").arg(tablo[r][i]);
                rtf += "\\cell ";
            }
            rtf += r == 0 ? "\\b0\\row\r\n" : "\\row\r\n";
        }
        tablo.clear();
        tablodanSonra = true;
    }

    void paragraf(const QByteArray &bicim, const QString &metin, const QByteArray &once = {},
        const QByteArray &sonra = {})
    {
        rtf += "\\pard" + bicim + (tablodanSonra && !bicim.contains("\\sb") ? "\\sb120" : "") + once + ' ';
        tablodanSonra = false;
        if (!satirIci(metin, &rtf))
            hata = QStringLiteral("Kapanmamış ** : %1").arg(metin);
        rtf += sonra + "\\par\r\n";
    }

    void satir(const QString &ham)
    {
        const QString s = ham.trimmed();
        if (!s.startsWith(u'|'))
            tabloyuBitir();
        static const QRegularExpression adim(QStringLiteral("^(\\d+)\\.\\s+(.*)$"));
        if (s.isEmpty() || s.startsWith(u'#'))
            return;
        if (s.startsWith(u'|')) {
            QStringList hucreler = s.mid(1).split(u'|');
            if (!hucreler.isEmpty() && hucreler.last().trimmed().isEmpty())
                hucreler.removeLast();
            for (QString &h : hucreler)
                h = h.trimmed();
            tablo.push_back(hucreler);
        } else if (s.startsWith(QStringLiteral("=== "))) {
            paragraf("\\keepn\\sb200\\sa80", s.mid(4), "\\b\\fs24", "\\b0\\fs20");
        } else if (s.startsWith(QStringLiteral("== "))) {
            paragraf("\\keepn\\sb280\\sa120", s.mid(3), "\\cf1\\b\\fs28", "\\cf0\\b0\\fs20");
        } else if (s.startsWith(QStringLiteral("= "))) {
            paragraf("\\qc\\sa240", s.mid(2), "\\cf1\\b\\fs36", "\\cf0\\b0\\fs20");
        } else if (s.startsWith(QStringLiteral("- "))) {
            rtf += "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
                   "\\fi-360\\li720\\sa80 ";
            if (!satirIci(s.mid(2), &rtf))
                hata = QStringLiteral("Kapanmamış ** : %1").arg(s);
            rtf += "\\par\r\n";
        } else if (const auto m = adim.match(s); m.hasMatch()) {
            paragraf("\\fi-360\\li720\\sa80", m.captured(1) + u'.' + u'\t' + m.captured(2));
        } else if (s.startsWith(QStringLiteral("! "))) {
            paragraf("\\li360\\sb60\\sa120", s.mid(2), "\\cf2", "\\cf0");
        } else if (s.startsWith(QStringLiteral("? "))) {
            paragraf("\\li360\\sb60\\sa120", s.mid(2), "\\cf3", "\\cf0");
        } else {
            paragraf("\\sa120", s);
        }
    }

    QByteArray belge(const QStringList &satirlar)
    {
        rtf = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\nouicompat\\deflang1055"
              "{\\fonttbl{\\f0\\fswiss\\fcharset162 Arial Tur;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
              "{\\colortbl ;\\red0\\green51\\blue153;\\red192\\green0\\blue0;\\red0\\green112\\blue60;}\r\n"
              "{\\*\\generator belgebas-help-gen;}\\viewkind4\\uc1\\f0\\fs20\r\n";
        for (const QString &s : satirlar)
            satir(s);
        tabloyuBitir();
        rtf += "}\r\n";
        return rtf;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        err << "Kullanım: belgebas-help-gen KAYNAK HEDEF\n"
            << "  KAYNAK (UTF-8, yardim.txt) dosyasından yardım metnini RTF olarak HEDEF'e yazar.\n";
        return 2;
    }
    QFile kaynak(args[0]);
    if (!kaynak.open(QIODevice::ReadOnly)) {
        err << "Okunamadı: " << args[0] << '\n';
        return 1;
    }
    const QString metin = QString::fromUtf8(kaynak.readAll());
    Uretici u;
    const QByteArray rtf = u.belge(metin.split(u'\n'));
    if (!u.hata.isEmpty()) {
        err << u.hata << '\n';
        return 1;
    }
    QSaveFile hedef(args[1]);
    if (!hedef.open(QIODevice::WriteOnly) || hedef.write(rtf) != rtf.size() || !hedef.commit()) {
        err << "Yazılamadı: " << args[1] << '\n';
        return 1;
    }
    return 0;
}

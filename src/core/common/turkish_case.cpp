/*
 * Turkish-aware case conversion for the printing windows' data boxes, plus clearing those boxes
 * and writing Harf.Txt. Buyuk_Harf and Kucuk_Harf first trim blanks the way VB's Trim does. They
 * then look each letter up in the seven Turkish pairs before falling back to Qt's own case
 * mapping. The box functions apply one of the two conversions to the name boxes and the signatory
 * boxes by index, skipping indexes the list lacks.
 */
#include "common/turkish_case.h"

#include "common/ini_file.h"

#include <QDir>

#include <initializer_list>

namespace belgebas {
namespace {

// The seven Turkish pairs, matched by position.
constexpr char16_t kKucuk[] = u"çğıiöşü";
constexpr char16_t kBuyuk[] = u"ÇĞIİÖŞÜ";
constexpr int kHarfSayisi = 7;

// Gives the position of c in the seven-letter row, or -1 when c is none of the Turkish letters.
int sira(const char16_t *satir, QChar c)
{
    for (int i = 0; i < kHarfSayisi; ++i) {
        if (satir[i] == c.unicode())
            return i;
    }
    return -1;
}

// VB's Trim: blanks only, tabs stay.
QString bosluklariAt(const QString &s)
{
    qsizetype bas = 0;
    qsizetype son = s.size();
    while (bas < son && s.at(bas) == u' ')
        ++bas;
    while (son > bas && s.at(son - 1) == u' ')
        --son;
    return s.mid(bas, son - bas);
}

// Name boxes are first name, father's name and mother's name; the signatory boxes are 19 to 23,
// each with a title as its last word.
constexpr int kIsimKutulari[] = { 2, 5, 6 };
constexpr int kImzaKutulari[] = { 19, 20, 21, 22, 23 };

void kutuyaUygula(QStringList &boxes, int kutu, QString (*cevir)(const QString &, bool), bool ayniSatir)
{
    // A list shorter than the box number is left as it is, so a shorter list does not go out of
    // range.
    if (kutu < boxes.size())
        boxes[kutu] = cevir(boxes.at(kutu), ayniSatir);
}

void bosalt(QStringList &boxes, int ilk, int son)
{
    for (int i = ilk; i <= son && i < boxes.size(); ++i)
        boxes[i].clear();
}

} // namespace

QString Buyuk_Harf(const QString &Gelen)
{
    QString s = bosluklariAt(Gelen);
    for (QChar &c : s) {
        const int i = sira(kKucuk, c);
        c = i >= 0 ? QChar(kBuyuk[i]) : c.toUpper();
    }
    return s;
}

QString Kucuk_Harf(const QString &Gelen, bool Ayni_Satir)
{
    QString s = bosluklariAt(Gelen);
    // Positions from here on are 0-based: the last one converted is son - 1.
    const qsizetype son = Ayni_Satir ? qMax<qsizetype>(s.lastIndexOf(u' '), 0) : s.size();
    if (s.size() <= 1)
        return s;
    // The loop starts at 1, so the first character is never changed.
    for (qsizetype i = 1; i < son; ++i) {
        const QChar onceki = s.at(i - 1);
        const int t = sira(kBuyuk, s.at(i));
        if (t >= 0) {
            // A Turkish capital is lowered after anything but a blank; any other letter is also
            // kept after a hyphen. So "AYŞE-GÜL" gives "Ayşe-Gül".
            if (onceki != u' ')
                s[i] = QChar(kKucuk[t]);
        } else if (onceki != u' ' && onceki != u'-') {
            s[i] = s.at(i).toLower();
        }
    }
    return s;
}

void Kucuk_Harfe_Cevir(QStringList &boxes)
{
    for (int kutu : kIsimKutulari)
        kutuyaUygula(boxes, kutu, Kucuk_Harf, false);
    for (int kutu : kImzaKutulari)
        kutuyaUygula(boxes, kutu, Kucuk_Harf, true);
}

void Buyuk_Harfe_Cevir(QStringList &boxes)
{
    const auto buyuk = [](const QString &s, bool) { return Buyuk_Harf(s); };
    for (int kutu : kIsimKutulari)
        kutuyaUygula(boxes, kutu, buyuk, false);
    // Upper case ignores Ayni_Satir, so signatory title lines are converted whole.
    for (int kutu : kImzaKutulari)
        kutuyaUygula(boxes, kutu, buyuk, false);
}

void Harf_Cevir(QStringList &boxes, bool option)
{
    if (option)
        Kucuk_Harfe_Cevir(boxes);
    else
        Buyuk_Harfe_Cevir(boxes);
}

void Temizle(QStringList &boxes)
{
    // Box 0 holds the student number and is kept.
    bosalt(boxes, 1, 24);
}

void Toplu_Temizle(QStringList &boxes)
{
    bosalt(boxes, 0, 23);
}

bool Txt_Yaz(const QString &dataDir, bool option, QString *hata)
{
    const QString yol = dosyaYolunuCoz(QDir(dataDir).filePath(QStringLiteral("Harf.Txt")));
    // The file is replaced in one step with "1" or "0" and CR LF.
    return ayarDosyasiYaz(yol, option ? QByteArrayLiteral("1\r\n") : QByteArrayLiteral("0\r\n"), hata);
}

} // namespace belgebas

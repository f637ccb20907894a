#pragma once

#include <QString>
#include <QStringList>

namespace belgebas {

// Upper case with the Turkish letter pairs (i → İ, ı → I, ç → Ç, ...), blanks around removed.
QString Buyuk_Harf(const QString &Gelen);

// Lower case except the first letter of each word, blanks around removed. With Ayni_Satir the
// last word keeps its letters (a signatory's title line: "Hasan Kara / Oda BAŞKANI").
QString Kucuk_Harf(const QString &Gelen, bool Ayni_Satir);

// The printing windows' data boxes, indexed by box number (Txt_Lorak(0) is boxes[0]). Boxes
// the list does not have are skipped. Names (2, 5, 6) and signatories (19..23) are converted.
void Kucuk_Harfe_Cevir(QStringList &boxes);
void Buyuk_Harfe_Cevir(QStringList &boxes);
// Option "İsimler İlk Harf Hariç Küçük Harflere Çevrilsin." on: Kucuk_Harfe_Cevir, else Buyuk_Harfe_Cevir.
void Harf_Cevir(QStringList &boxes, bool option);

// The bulk window works on its own boxes with the same rules.
inline void Toplu_Kucuk_Harfe_Cevir(QStringList &boxes)
{
    Kucuk_Harfe_Cevir(boxes);
}
inline void Toplu_Buyuk_Harfe_Cevir(QStringList &boxes)
{
    Buyuk_Harfe_Cevir(boxes);
}
inline void Toplu_Harf_Cevir(QStringList &boxes, bool option)
{
    Harf_Cevir(boxes, option);
}

// Single window: boxes 1..24 emptied, box 0 keeps the student number.
void Temizle(QStringList &boxes);
// Bulk window: boxes 0..23 emptied.
void Toplu_Temizle(QStringList &boxes);

// Writes Harf.Txt in the data folder: "1" or "0" and CR LF. Nothing reads it back; the
// windows ignore a failure, which is still told here.
bool Txt_Yaz(const QString &dataDir, bool option, QString *hata = nullptr);

} // namespace belgebas

/*
 * YaziciAyarFormu backs the printer calibration window. ac() opens a temporary printing session to
 * build the calibration sheet and its crosshairs, then drops the session. It must run before
 * hesapla(), which pairs the typed measurements with m_artilar. Printer lists, stored corrections
 * and saves each open the layout database themselves, reading or writing one printer's correction
 * row.
 */
#include "workflows/printer_calibration_form.h"

#include "store/printer_settings.h"
#include "workflows/printing_session.h"

#include <QLocale>

#include <cmath>

namespace belgebas {

std::optional<double> ondalikSayi(const QString &metin)
{
    QString m = metin.trimmed();
    m.replace(u',', u'.');
    bool tamam = false;
    const double d = QLocale::c().toDouble(m, &tamam);
    if (!tamam || !std::isfinite(d))
        return std::nullopt;
    return d;
}

YaziciAyarFormu::YaziciAyarFormu(const QString &veriKlasoru, std::optional<int> formNo)
    : m_veriKlasoru(veriKlasoru), m_formNo(formNo)
{
}

Sonuc YaziciAyarFormu::ac()
{
    BaskiOturumu oturum;
    const Sonuc sonuc = oturum.ac(m_veriKlasoru, m_formNo);
    if (!sonuc)
        return sonuc;
    // The sheet comes from a report created without the female-gender option, titled with the form
    // type's trimmed description when the type has a row.
    m_sayfa = ayarSayfasi(
        oturum.raporOlustur(false), oturum.formTuru() ? oturum.formTuru()->aciklama.trimmed() : QString());
    m_artilar = ayarArtilari(m_sayfa.paperTwips / kGercekMmTwips);
    return Sonuc::basarili();
}

// Installed printers keep their order and come first. If the database cannot be opened read-only,
// only they are returned. Stored names that are already listed are not added again.
QStringList YaziciAyarFormu::yazicilar(const QStringList &kurulu) const
{
    QStringList liste = kurulu;
    SqliteDatabase db;
    if (!db.open(layoutDatabasePath(m_veriKlasoru), SqliteDatabase::Kip::SaltOku))
        return liste;
    for (const YaziciAyari &a : yaziciAyarlariOku(db))
        if (!liste.contains(a.yazici))
            liste << a.yazici;
    return liste;
}

Sonuclu<YaziciDuzeltmesi> YaziciAyarFormu::yaziciAyari(const QString &yazici) const
{
    Sonuclu<YaziciDuzeltmesi> s;
    QString hata;
    // A missing or unusable row still yields the default correction as the value. An error text
    // turns the result into a shown error beside that value.
    s.deger = kayitliDuzeltme(m_veriKlasoru, yazici, &hata).value_or(YaziciDuzeltmesi());
    if (!hata.isEmpty())
        s.sonuc = Sonuc::hata(hata, 0, QStringLiteral("Yazıcı Ayarı"));
    return s;
}

Sonuclu<DuzeltmeHesabi> YaziciAyarFormu::hesapla(
    const std::vector<std::pair<QString, QString>> &olculer) const
{
    Sonuclu<DuzeltmeHesabi> s;
    std::vector<ArtiOlcumu> olcumler;
    // Pairs past the number of crosshairs are ignored. A pair is skipped only when both fields are
    // blank after trimming.
    for (size_t i = 0; i < olculer.size() && i < m_artilar.size(); ++i) {
        const auto &[x, y] = olculer[i];
        if (x.trimmed().isEmpty() && y.trimmed().isEmpty())
            continue;
        const std::optional<double> ox = ondalikSayi(x);
        const std::optional<double> oy = ondalikSayi(y);
        if (!ox || !oy) {
            s.sonuc = Sonuc::hata(
                QStringLiteral("\"%1\" artısının iki ölçüsü de sayı olmalı (mm).").arg(m_artilar[i].ad), 0,
                QStringLiteral("Yazıcı Ayarı"));
            return s;
        }
        olcumler.push_back({ m_artilar[i].yer, QPointF(*ox, *oy) });
    }
    QString hata;
    if (!duzeltmeHesapla(olcumler, &s.deger, &hata))
        s.sonuc = Sonuc::hata(hata, 0, QStringLiteral("Yazıcı Ayarı"));
    return s;
}

Sonuc YaziciAyarFormu::kaydet(const QString &yazici, const YaziciDuzeltmesi &d) const
{
    // A blank printer name is refused before the database is prepared or opened.
    if (yazici.trimmed().isEmpty())
        return Sonuc::hata(QStringLiteral("Önce bir yazıcı seçin."), 0, QStringLiteral("Yazıcı Ayarı"));
    SqliteDatabase db;
    const Sonuc acildi = belgeVeritabaniAc(m_veriKlasoru, db);
    if (!acildi)
        return acildi;
    QString hata;
    if (!yaziciAyariYaz(db, yazici, d, &hata))
        return Sonuc::hata(hata, 0, QStringLiteral("Yazıcı Ayarı"));
    return Sonuc::basarili();
}

} // namespace belgebas

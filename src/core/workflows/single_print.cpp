/*
 * TekliBasim holds the single printing window's boxes and options on top of an open BaskiOturumu.
 * Readings through LORAK_Ogrenci_Goster fill the boxes and the gender choice. okumaSonucu turns
 * each reading state into a result. yazdir() copies the boxes into row 1 of a certificate array
 * and hands it to a BaskiIsi that has no bulk source, so the job only builds its report before
 * printing.
 */
#include "workflows/single_print.h"

#include "common/turkish_case.h"
#include "common/values.h"
#include "render/single_array.h"

namespace belgebas {

// Only the Hata state becomes a shown error, and every other failed state is silent. An empty
// reading message is replaced by a text naming the student file path.
Sonuclu<OkumaDurumu> okumaSonucu(
    const OgrenciOkumasi &okuma, const QString &numara, const QString &Ogrenci_Mdb_Yolu)
{
    Sonuclu<OkumaDurumu> s;
    s.deger = okuma.durum;
    switch (okuma.durum) {
    case OkumaDurumu::Okundu:
        break;
    case OkumaDurumu::OgrenciYok:
        s.sonuc = Sonuc::sessiz(QStringLiteral("%1 numaralı öğrenci bulunamadı.").arg(numara));
        break;
    case OkumaDurumu::OgrenciDosyasiYok:
        s.sonuc = Sonuc::sessiz(QStringLiteral("Öğrenci dosyanız bulunamadı.\n(%1)").arg(Ogrenci_Mdb_Yolu));
        break;
    case OkumaDurumu::DosyaUygunDegil:
        s.sonuc = Sonuc::sessiz(okuma.mesaj.isEmpty()
                ? QStringLiteral("Öğrenci dosyası okunamadı: %1").arg(Ogrenci_Mdb_Yolu)
                : okuma.mesaj);
        break;
    case OkumaDurumu::Hata:
        s.sonuc = Sonuc::hata(okuma.mesaj.isEmpty()
                ? QStringLiteral("Öğrenci dosyası okunamadı: %1").arg(Ogrenci_Mdb_Yolu)
                : okuma.mesaj,
            0, QStringLiteral("UYARI"), Simge::Hata);
        break;
    }
    return s;
}

TekliBasim::TekliBasim(const BaskiOturumu &oturum) : m_oturum(oturum)
{
    // Every box starts as an empty string, so indexes 0..kKutuSayisi-1 are always valid.
    for (int i = 0; i < kKutuSayisi; ++i)
        m_kutular << QString();
}

void TekliBasim::kutuDegistir(int no, const QString &metin)
{
    if (no < 0 || no >= kKutuSayisi)
        return;
    // The other boxes are emptied only when box 0 gets a different text, and this happens before
    // the new text is stored. Setting box 0 to the same text keeps them.
    if (no == KutuKutukNo && metin != m_kutular[KutuKutukNo])
        Temizle(m_kutular);
    m_kutular[no] = metin;
}

Sonuc TekliBasim::harfSecenegiTiklandi(bool acik)
{
    m_kucukHarf = acik;
    QString hata;
    // The option and the name conversion take effect even when Harf.Txt cannot be written. The
    // write failure is only reported, silently.
    const bool yazildi = Txt_Yaz(m_oturum.veriKlasoru(), acik, &hata);
    Harf_Cevir(m_kutular, acik);
    return yazildi ? Sonuc::basarili() : Sonuc::sessiz(hata);
}

Sonuclu<OkumaDurumu> TekliBasim::LORAK_Ogrenci_Goster(const QString &Ogrenci_KutukNo)
{
    // Gender goes in as "K" or "E", and the reading may change it. m_kiz follows whatever comes
    // back.
    QString cinsiyet = m_kiz ? QStringLiteral("K") : QStringLiteral("E");
    const OgrenciBaglami baglam = m_oturum.ogrenciBaglami(m_kucukHarf);
    const OgrenciOkumasi okuma = belgebas::LORAK_Ogrenci_Goster(baglam, Ogrenci_KutukNo, m_kutular, cinsiyet);
    m_kiz = cinsiyet == u"K";
    return okumaSonucu(okuma, Ogrenci_KutukNo, baglam.Ogrenci_Mdb_Yolu);
}

Sonuclu<OkumaDurumu> TekliBasim::numaraGirildi()
{
    // A blank number gives OgrenciYok without reading anything.
    if (m_kutular[KutuKutukNo].trimmed().isEmpty())
        return { OkumaDurumu::OgrenciYok, Sonuc::sessiz(QStringLiteral("Öğrenci numarası boş.")) };
    return LORAK_Ogrenci_Goster(m_kutular[KutuKutukNo]);
}

bool TekliBasim::ogrenciListesiAcilabilir() const
{
    const QString yol = m_oturum.Ogrenci_Mdb_Yolu().trimmed();
    return !yol.isEmpty() && Dosya_Var(yol);
}

Sonuclu<OkumaDurumu> TekliBasim::ogrenciSecildi(const QString &Secilen_Ogrenci_No)
{
    if (!(N_TVAL(Secilen_Ogrenci_No) > 0))
        return { OkumaDurumu::OgrenciYok, Sonuc::sessiz(QStringLiteral("Öğrenci seçilmedi.")) };
    const QString no = Secilen_Ogrenci_No.trimmed();
    // A new number is read into an emptied copy of the boxes, which replaces them only on Okundu.
    // Otherwise, and when the number is already in box 0, the reading runs on the current boxes.
    if (no != m_kutular[KutuKutukNo]) {
        // The reading writes the new number into box 0, and that change empties the other boxes
        // before the student's items go in. A student not found leaves box 0 alone.
        QStringList temiz = m_kutular;
        Temizle(temiz);
        QString cinsiyet = m_kiz ? QStringLiteral("K") : QStringLiteral("E");
        const OgrenciBaglami baglam = m_oturum.ogrenciBaglami(m_kucukHarf);
        const OgrenciOkumasi okuma = belgebas::LORAK_Ogrenci_Goster(baglam, no, temiz, cinsiyet);
        if (okuma.durum == OkumaDurumu::Okundu) {
            m_kutular = temiz;
            m_kiz = cinsiyet == u"K";
            return okumaSonucu(okuma, no, baglam.Ogrenci_Mdb_Yolu);
        }
    }
    return LORAK_Ogrenci_Goster(no);
}

Ogrenci_Veri_Dizisi TekliBasim::Bilgileri_Diziye_At() const
{
    Ogrenci_Veri_Dizisi dizi;
    // A form type without a row keeps the window's starting code "W".
    const QString kod = m_oturum.formTuru() ? m_oturum.Form_Turu_Kodu() : QStringLiteral("W");
    belgebas::Bilgileri_Diziye_At(m_kutular, m_kiz, kod, dizi);
    // The count is forced to 1, the row this array carries.
    dizi.Ogrenci_Sayisi = 1;
    return dizi;
}

std::unique_ptr<BaskiIsi> TekliBasim::yazdir() const
{
    std::unique_ptr<BaskiIsi> is(
        new BaskiIsi(m_oturum.veriKlasoru(), m_oturum.tablo(), m_oturum.sayfa(), m_kadin));
    is->m_formNo = m_oturum.Secili_Form_No();
    is->m_dizi = Bilgileri_Diziye_At();
    return is;
}

} // namespace belgebas

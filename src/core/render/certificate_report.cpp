#include "render/certificate_report.h"

#include "common/error_report.h"
#include "common/values.h"
#include "render/font_resolution.h"
#include "render/report_margins.h"
#include "store/layout_table.h"
#include "store/slot_catalogue.h"

#include <QPageSize>
#include <QSet>

#include <algorithm>

namespace belgebas {
namespace {

const QString kGizliAlan = QStringLiteral("&%+^");

QString T(const QString &x)
{
    return x.trimmed();
}

// Mid(x, s, k) with s counted from 1; fewer characters when x is shorter.
QString Mid(const QString &x, int s, int k)
{
    if (s < 1 || s > x.size())
        return QString();
    return x.mid(s - 1, k);
}

// Windows RGB (red + 256 green + 65536 blue); anything above 24 bits is ignored.
QColor windowsRengi(qint32 deger)
{
    const quint32 v = static_cast<quint32>(deger) & 0xFFFFFFu;
    return QColor(
        static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// A negative twip value is set to 0, as the engine required.
double negatifsiz(Length l)
{
    const double t = l.singlePrecision().toTwips();
    return t < 0 ? 0 : t;
}

bool kagitKoduGecerli(int kod)
{
    return kod != CertificateReport::kKagitKullanici && QPageSize::id(kod) != QPageSize::Custom;
}

} // namespace

CertificateReport::CertificateReport(
    const LayoutTable &tablo, const SayfaAyarlari &ayarlar, bool chCinsiyet, const QString &veriKlasoru)
    : m_veriKlasoru(veriKlasoru), m_chCinsiyet(chCinsiyet)
{
    Sayfa_Ayarla(tablo, ayarlar);
    m_bosluklar = QMarginsF();
    if (!m_veriKlasoru.isEmpty())
        Bosluklari_Yukle(*this);
    m_aktifKayit = 1;
}

void CertificateReport::Sayfa_Ayarla(const LayoutTable &tablo, const SayfaAyarlari &ayarlar)
{
    const int sayfaBoyu = ayarlar.sayfaBoyu;
    m_kagitReddedildi = false;
    if (sayfaBoyu == kKagitKullanici) {
        m_kagitKodu = kKagitKullanici;
        m_kagitYukseklik = Length::mm(ayarlar.yukseklikMm()).singlePrecision();
        m_kagitGenislik = Length::mm(ayarlar.genislikMm()).singlePrecision();
        // A user size without a positive height and width is no paper at all.
        if (m_kagitYukseklik.toTwips() <= 0 || m_kagitGenislik.toTwips() <= 0)
            m_kagitReddedildi = true;
    } else {
        m_kagitKodu = sayfaBoyu;
        m_kagitReddedildi = !kagitKoduGecerli(sayfaBoyu);
    }
    if (m_kagitReddedildi) {
        Uyari_Bildir(QStringLiteral("Kağıt boyutu kodu %1 kullanılamıyor; A4 kullanıldı.").arg(sayfaBoyu));
        m_kagitKodu = kKagitA4;
    }
    if (m_kagitKodu != kKagitKullanici) {
        const QSizeF pt = QPageSize(QPageSize::id(m_kagitKodu)).size(QPageSize::Point);
        m_kagitGenislik = Length::points(pt.width());
        m_kagitYukseklik = Length::points(pt.height());
    }
    m_yatay = ayarlar.dikey;
    m_detayYukseklik = Length::mm(ayarlar.yukseklikMm());

    m_satirlar.clear();
    m_kutular.clear();
    m_devreDisi.clear();
    m_ilkKutu.clear();

    QSet<QString> bildirilenler;
    const int satirSayisi = tablo.rowCount();
    for (int r = 1; r <= satirSayisi; ++r) {
        const int n = tablo.slot(r);
        m_satirlar.push_back({ n, tablo.cell(r, KolSabitDeger) });

        PrintedBox kutu;
        kutu.slot = n;
        kutu.name = QStringLiteral("Field") + QString::number(n);
        kutu.caption = slotBasligi(n);
        while (kutu.caption.startsWith(u' '))
            kutu.caption.remove(0, 1);
        kutu.text = kGizliAlan;
        const bool devreDisi = tablo.cell(r, KolVarYok) != QStringLiteral("1");
        if (!devreDisi) {
            kutu.text.clear();
            const Length sol = Length::mm(N_TVAL(tablo.cell(r, KolSoldan)) + ayarlar.sol);
            const Length ust = Length::mm(N_TVAL(tablo.cell(r, KolUstten)) + ayarlar.ust);
            const Length genislik = Length::mm(N_TVAL(tablo.cell(r, KolGenislik)));
            const Length yukseklik = Length::mm(N_TVAL(tablo.cell(r, KolYukseklik)));
            kutu.rect = QRectF(negatifsiz(sol), negatifsiz(ust), negatifsiz(genislik), negatifsiz(yukseklik));

            const QString fontAdi = tablo.cell(r, KolFontAdi);
            kutu.fontBaseFamily
                = temelFontAilesi(fontAdi.trimmed().isEmpty() ? varsayilanFontAdi() : fontAdi);
            const CozulmusFont font = fontCoz(kutu.fontBaseFamily);
            kutu.fontFamily = font.aile;
            if (!font.bulundu && !bildirilenler.contains(kutu.fontBaseFamily)) {
                bildirilenler.insert(kutu.fontBaseFamily);
                Uyari_Bildir(QStringLiteral("\"%1\" yazı tipi bulunamadı; yerine \"%2\" kullanılıyor.")
                                 .arg(kutu.fontBaseFamily, kutu.fontFamily));
            }
            const double boy = N_TVAL(tablo.cell(r, KolFontBoyu));
            // 0 means the default size; a negative size is no size either.
            kutu.fontPoints = boy > 0 ? boy : 10;
            kutu.bold = tablo.cell(r, KolKoyu) == QStringLiteral("1");
            kutu.italic = tablo.cell(r, KolItalik) == QStringLiteral("1");
            kutu.color = windowsRengi(tablo.renk(r));
        }
        kutu.visible = !devreDisi;
        if (!m_ilkKutu.contains(n))
            m_ilkKutu.insert(n, static_cast<int>(m_kutular.size()));
        m_kutular.push_back(std::move(kutu));
        m_devreDisi.push_back(devreDisi);
    }
}

QSizeF CertificateReport::sayfaBoyutuTwips() const
{
    const QSizeF dikey(m_kagitGenislik.toTwips(), m_kagitYukseklik.toTwips());
    return m_yatay ? dikey.transposed() : dikey;
}

int CertificateReport::kutuIndeksi(int slot) const
{
    return m_ilkKutu.value(slot, -1);
}

const PrintedBox *CertificateReport::kutu(const QString &ad) const
{
    for (const PrintedBox &k : m_kutular)
        if (k.name.compare(ad, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

void CertificateReport::metinYaz(int slot, const QString &metin)
{
    const int i = kutuIndeksi(slot);
    // A disabled box keeps its marker even when another row writes into it.
    if (i >= 0 && !m_devreDisi[static_cast<size_t>(i)])
        m_kutular[static_cast<size_t>(i)].text = metin;
}

int CertificateReport::kayitSayisi(const Ogrenci_Veri_Dizisi &dizi) const
{
    return std::max(0, std::min(dizi.Ogrenci_Sayisi, dizi.n()));
}

void CertificateReport::ActiveReport_FetchData(const Ogrenci_Veri_Dizisi &dizi, bool &eof)
{
    // Rows beyond the array end the data as well: an undersized array must not be read past.
    if (m_aktifKayit > dizi.Ogrenci_Sayisi || m_aktifKayit > dizi.n() || m_aktifKayit < 1) {
        eof = true;
        return;
    }
    eof = false;
    const Ogrenci_Verisi &R = dizi.satirlar[static_cast<size_t>(m_aktifKayit)];

    for (const SatirBilgisi &satir : m_satirlar) {
        const int n = satir.slot;
        const int b = kutuIndeksi(n);
        if (b < 0)
            continue;
        PrintedBox &B = m_kutular[static_cast<size_t>(b)];
        if (m_devreDisi[static_cast<size_t>(b)]) {
            B.visible = false;
            // A disabled strike-out still clears the other one, or a boy after a girl would
            // get the girl's dashes; writes into disabled boxes are dropped.
            if (n == 24 && R[Cinsiyet] == QStringLiteral("K"))
                metinYaz(25, QString());
            else if (n == 25 && R[Cinsiyet] == QStringLiteral("E"))
                metinYaz(24, QString());
            continue;
        }
        if (n < 1 || n > 49)
            continue;

        QString metin;
        switch (n) {
        case 1:
        case 21:
            metin = R[Adi] + u' ' + R[Soyadi];
            break;
        case 2:
        case 22:
            metin = R[Adi];
            break;
        case 3:
        case 23:
            metin = R[Soyadi];
            break;
        case 4:
            metin = R[Kutuk_No];
            break;
        case 5:
            metin = R[Kayit_No];
            break;
        case 6:
            metin = R[TC_Kimlik_No];
            break;
        case 7:
            metin = R[Ana_Meslek_Dali];
            break;
        case 8:
            metin = R[Sanati];
            break;
        case 9:
            metin = R[Kanun_Maddesi];
            break;
        case 10:
        case 20:
            metin = R[Baba_Adi];
            break;
        case 11:
            metin = R[Ana_Adi];
            break;
        case 12:
            metin = R[Dogum_Yeri] + u' ' + R[Dogum_Tarihi];
            break;
        case 13:
            metin = R[Dogum_Yeri];
            break;
        case 14:
            metin = R[Dogum_Tarihi];
            break;
        case 15:
            metin = Mid(T(R[Dogum_Tarihi]), 7, 4) + u' ' + R[Dogum_Yeri];
            break;
        case 16:
            metin = R[Merkez_Adi];
            break;
        case 17:
            metin = T(R[Ilce_Adi]).isEmpty() ? R[Il_Adi] : R[Il_Adi] + u'/' + R[Ilce_Adi];
            break;
        case 18:
            metin = R[Il_Adi];
            break;
        case 19:
            metin = R[Ilce_Adi];
            break;
        case 24:
            if (R[Cinsiyet] == QStringLiteral("K")) {
                metinYaz(25, QString());
                metinYaz(24, satir.sabitDeger);
            }
            continue;
        case 25:
            if (R[Cinsiyet] == QStringLiteral("E")) {
                metinYaz(24, QString());
                metinYaz(25, satir.sabitDeger);
            }
            continue;
        case 26: {
            QString s = m_chCinsiyet ? QStringLiteral("Erkek;Kadın") : T(satir.sabitDeger);
            if (!s.contains(u';'))
                s = QStringLiteral("Erkek;Kız");
            const qsizetype ayrac = s.indexOf(u';');
            metin = R[Cinsiyet] == QStringLiteral("E") ? s.left(ayrac) : s.mid(ayrac + 1);
            break;
        }
        case 27:
            metin = R[Belge_No];
            break;
        case 28:
            metin = R[Belge_Tarihi];
            break;
        case 29:
            metin = R[Verilis_Tarihi];
            break;
        case 30:
            metin = Mid(T(R[Verilis_Tarihi]), 1, 2);
            break;
        case 31:
            metin = Mid(T(R[Verilis_Tarihi]), 4, 2);
            break;
        case 32:
            metin = Mid(T(R[Verilis_Tarihi]), 9, 2);
            break;
        case 33:
            metin = Mid(T(R[Verilis_Tarihi]), 7, 4);
            break;
        case 34:
            metin = R[Usta_Ogretici];
            break;
        case 35:
            metin = R[Merkez_Muduru];
            break;
        case 36:
            metin = T(R[Oda_Baskani]);
            break;
        case 37:
            metin = T(R[Oda_Baskan_Unvani]);
            break;
        case 38:
            metin = R[Milli_Egitim_Muduru];
            break;
        case 39:
            metin = R[Vali];
            break;
        case 49:
            metin = T(R[Belge_Unvani]);
            B.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            break;
        default: // 40..48: fixed text lines
            metin = satir.sabitDeger;
            break;
        }
        B.text = metin;
    }
    ++m_aktifKayit;
}

bool CertificateReport::sonrakiSayfa(const Ogrenci_Veri_Dizisi &dizi, CertificatePage *sayfa)
{
    bool eof = true;
    ActiveReport_FetchData(dizi, eof);
    if (eof)
        return false;
    if (sayfa)
        sayfaDoldur(sayfa);
    return true;
}

void CertificateReport::sayfaDoldur(CertificatePage *sayfa) const
{
    sayfa->paperTwips = sayfaBoyutuTwips();
    sayfa->landscape = m_yatay;
    sayfa->paperCode = m_kagitKodu;
    sayfa->marginsTwips = m_bosluklar;
    sayfa->boxes.resize(m_kutular.size());
    for (size_t i = 0; i < m_kutular.size(); ++i) {
        PrintedBox &hedef = sayfa->boxes[i];
        hedef = m_kutular[i];
        hedef.rect.translate(m_bosluklar.left(), m_bosluklar.top());
    }
}

} // namespace belgebas

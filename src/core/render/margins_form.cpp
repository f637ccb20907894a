/*
 * Keeps the four margin values of the window in two copies: those at opening and those last shown,
 * both within 16-bit bounds. goster writes the boxes to the data folder through Bosluklari_Kaydet.
 * kaydet also makes them the opening values. cikis writes the opening values back, but only when
 * they differ from the ones shown.
 */
#include "render/margins_form.h"

#include "common/values.h"
#include "render/certificate_report.h"

#include <algorithm>

namespace belgebas {
namespace {

// A value read from the file, as a 16-bit box holds it.
qint32 onAltiBit(qint32 v)
{
    // File values are kept down to -32768, while box input is clamped at 0, so a negative margin
    // from the file survives until a box value replaces it.
    return std::clamp<qint32>(v, -32768, BoslukFormu::kEnBuyuk);
}

} // namespace

BoslukFormu::BoslukFormu(const QString &veriKlasoru, CertificateReport &rapor)
    : m_veriKlasoru(veriKlasoru), m_rapor(rapor)
{
    const Bosluklar b = Bosluklari_Yukle(m_veriKlasoru, m_rapor);
    m_acilis = { onAltiBit(b.sol), onAltiBit(b.ust), onAltiBit(b.sag), onAltiBit(b.alt) };
    m_gecerli = m_acilis;
}

QStringList BoslukFormu::kutular() const
{
    // The list is ordered left, right, top, bottom to match Kutu, not the field order of
    // Bosluklar.
    return { QString::number(m_gecerli.sol), QString::number(m_gecerli.sag), QString::number(m_gecerli.ust),
        QString::number(m_gecerli.alt) };
}

qint32 BoslukFormu::kutuDegeri(const QString &metin)
{
    return static_cast<qint32>(std::clamp<qint64>(Tam_Deger(metin), 0, kEnBuyuk));
}

Bosluklar BoslukFormu::kutulardan(const QStringList &kutular)
{
    Bosluklar b;
    b.sol = kutuDegeri(kutular.value(Sol));
    b.sag = kutuDegeri(kutular.value(Sag));
    b.ust = kutuDegeri(kutular.value(Ust));
    b.alt = kutuDegeri(kutular.value(Alt));
    return b;
}

void BoslukFormu::goster(const QStringList &kutular)
{
    m_gecerli = kutulardan(kutular);
    Bosluklari_Kaydet(m_veriKlasoru, m_rapor, m_gecerli);
}

void BoslukFormu::kaydet(const QStringList &kutular)
{
    goster(kutular);
    m_acilis = m_gecerli;
}

bool BoslukFormu::cikis()
{
    if (m_gecerli == m_acilis)
        return false;
    m_gecerli = m_acilis;
    Bosluklari_Kaydet(m_veriKlasoru, m_rapor, m_gecerli);
    return true;
}

} // namespace belgebas

#pragma once

#include "render/report_margins.h"

#include <QString>
#include <QStringList>

namespace belgebas {

class CertificateReport;

// The margins window (frm_bosluklar) without its widgets: the four boxes, "&Göster", "&Kaydet"
// and "Çı&kış", over the report of a preview (Aktif_Rapor) and the data folder's RpBosluk.ini.
// The report must outlive it. The window re-runs the preview whenever a call says so.
class BoslukFormu {
public:
    // Box order of the window: txt(0) left, txt(1) right, txt(2) top, txt(3) bottom.
    enum Kutu { Sol = 0, Sag = 1, Ust = 2, Alt = 3 };
    static constexpr int kKutuSayisi = 4;
    static constexpr qint32 kEnBuyuk = 32767; // the window holds 16-bit values

    // The opening: Bosluklari_Yukle on the report (the stored margins applied to it, or the
    // report's own written to the file), the values shown and kept as the values at opening.
    BoslukFormu(const QString &veriKlasoru, CertificateReport &rapor);

    // The boxes' texts as the window opens with them.
    QStringList kutular() const;
    const Bosluklar &acilistakiler() const { return m_acilis; }
    const Bosluklar &gecerli() const { return m_gecerli; }

    // A box's text as a margin: its number to the nearest whole (ending at the first comma,
    // empty gives 0), kept within 0..32767.
    static qint32 kutuDegeri(const QString &metin);
    static Bosluklar kutulardan(const QStringList &kutular);

    // "&Göster": the boxes stored (Bosluklari_Kaydet); the caller re-runs the preview.
    void goster(const QStringList &kutular);
    // "&Kaydet": the same, and the values become the values at opening.
    void kaydet(const QStringList &kutular);
    // "Çı&kış" and Escape: values shown but not kept are stored back. True when they were, so
    // the caller re-runs the preview.
    bool cikis();

private:
    QString m_veriKlasoru;
    CertificateReport &m_rapor;
    Bosluklar m_acilis;
    Bosluklar m_gecerli;
};

} // namespace belgebas

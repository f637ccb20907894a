#pragma once

#include "render/certificate_page.h"

#include <QFont>
#include <QHash>
#include <QMarginsF>
#include <QRectF>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace belgebas {

// What a check before printing found.
enum class BulguTuru {
    Tasma, // the text is wider or taller than its box (it would be cut, or not print at all)
    EksikHarf, // a letter the box's font cannot draw
    YedekFont, // the layout's font is not installed; another one prints
    KagitDisi, // the box reaches outside the paper
    BasilamazAlan, // the box reaches outside the printer's printable area
    BosAlan, // a field that should hold a value is empty
};

struct Bulgu {
    BulguTuru tur = BulguTuru::Tasma;
    int sayfa = -1; // from 0; -1: the layout's, so every page of the run
    int kutu = -1; // index of the box in the page
    int slot = 0;
    QString alan; // the field's caption
    QString metin; // Turkish, one line
    int sayfaSayisi = 1; // pages with the same finding (the same text in the same box)

    bool tumSayfalar() const { return sayfa < 0; }
    // "Sayfa 3: ...", "Sayfa 3: ... (12 sayfada)" or "Tüm sayfalar: ..."
    QString satir() const;
};

// The short Turkish name of a kind ("Taşma", "Eksik harf", ...).
QString bulguTuruAdi(BulguTuru tur);

// Checks the pages of one run as they are made, with the fonts and metrics of
// paintCertificatePage. Frames, fonts and paper are the same on every page of a run, so what
// depends on them alone is checked once, on the first page; the rest (texts) page by page, with
// each box's measured texts remembered. The same text in the same box is one finding however many
// pages show it (the first page, and a count); so is an empty centre name, the same on every
// certificate, while an empty name or number is a finding of each page. One thread at a time calls
// sayfaDenetle; bulgular() and sayi() may be read from any thread.
class BaskiDenetimi {
public:
    // basilamayanKenar: the printer's unprintable edges (left, top, right, bottom) in twips in the
    // page's orientation; the layout counts from the printable corner. None for PDF and files.
    explicit BaskiDenetimi(std::optional<QMarginsF> basilamayanKenar = std::nullopt);
    ~BaskiDenetimi();
    BaskiDenetimi(const BaskiDenetimi &) = delete;
    BaskiDenetimi &operator=(const BaskiDenetimi &) = delete;

    // Page sayfaNo (from 0): its findings are added and returned.
    std::vector<Bulgu> sayfaDenetle(const CertificatePage &sayfa, int sayfaNo);

    std::vector<Bulgu> bulgular() const;
    // Findings from index `bas` on (for a list filled as pages come).
    std::vector<Bulgu> bulgular(size_t bas) const;
    int sayi() const;

    // Slots that must not print empty: name, surname, certificate number, the centre's name.
    static bool degerBeklenir(int slot);

private:
    // Per family and style: whether each letter is drawable (0 not known yet, 1 yes, 2 no), Latin
    // letters in a table, the rest in a hash.
    struct HarfTablosu {
        std::array<quint8, 0x250> yakin {};
        QHash<char32_t, bool> uzak;
    };
    struct Olcum {
        int bayraklar = 0; // kOlcumTasma | kOlcumKagitDisi | kOlcumBasilamaz
        QString eksik; // letters the font cannot draw
    };
    struct KutuBilgisi {
        QFont font;
        QString aile;
        std::shared_ptr<HarfTablosu> harfler;
        bool atla = false; // the layout alone already says the text cannot print
        bool kenarda = false; // the box reaches past the paper or the printable area: its text may too
        double satirYuksekligi = 0;
        QHash<QString, Olcum> olculen; // each text measured once
        QHash<QString, int> bulunan; // kind and text -> index of the finding already made
    };

    void duzenDenetle(const CertificatePage &sayfa, std::vector<Bulgu> &yeni);
    const Olcum &olc(KutuBilgisi &bilgi, const PrintedBox &kutu);
    QString eksikHarf(KutuBilgisi &bilgi, const QString &metin);
    void ekle(
        std::vector<Bulgu> &yeni, BulguTuru tur, int sayfa, int kutu, const PrintedBox &b, QString metin);
    // A text finding once per box, kind and text: later pages only count.
    void sayfaBulgusu(std::vector<Bulgu> &yeni, std::vector<int> &tekrarlar, size_t taban, BulguTuru tur,
        int sayfa, int kutu, const PrintedBox &b, const QString &anahtar,
        const std::function<QString()> &metin);

    std::optional<QMarginsF> m_kenar;
    QRectF m_kagit; // twips, as the layout counts
    QRectF m_basilabilir;
    bool m_duzenDenetlendi = false;
    std::vector<KutuBilgisi> m_kutular;
    std::unique_ptr<QImage> m_aygit;
    std::unique_ptr<QPainter> m_boyaci;
    QHash<QString, std::shared_ptr<HarfTablosu>> m_harfler; // family and style

    mutable std::mutex m_kilit;
    std::vector<Bulgu> m_bulgular;
};

// A sink that checks each page before handing it on; with no inner sink it only checks (a run
// that produces nothing, for "--check").
class DenetleyenHedef final : public PageSink {
public:
    DenetleyenHedef(BaskiDenetimi &denetim, PageSink *ic = nullptr) : m_denetim(denetim), m_ic(ic) { }
    bool addPage(const CertificatePage &page, QString *hata) override;
    bool finish(QString *hata) override { return m_ic ? m_ic->finish(hata) : true; }
    void abort() override
    {
        if (m_ic)
            m_ic->abort();
    }
    int sayfaSayisi() const { return m_sayfa; }

private:
    BaskiDenetimi &m_denetim;
    PageSink *m_ic;
    int m_sayfa = 0;
};

} // namespace belgebas

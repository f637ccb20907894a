#pragma once

#include "render/preview_model.h"
#include "store/printer_settings.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>

#include <memory>

namespace belgebas::gui {

// The preview's pages, stacked top to bottom, painted by the one painter at the current zoom
// when they come into view. Only the pages in view are kept as pictures.
class SayfaGorunumu final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SayfaGorunumu(QWidget *parent = nullptr);

    // The page list to show (a new run gives a new one); the view follows its count through
    // sayfalarDegisti().
    void setSayfalar(std::shared_ptr<OnizlemeSayfalari> sayfalar);
    // More pages came.
    void sayfalarDegisti();
    int sayfaSayisi() const { return m_dizilim.sayi; }

    int gecerliSayfa() const { return m_gecerli; }
    // Scrolls page i (from 0) to the top of the view.
    void sayfayaGit(int i);

    const Yakinlastirma &yakinlastirma() const { return m_yakinlastirma; }
    void setYakinlastirma(const Yakinlastirma &y);
    // The zoom in force as a percentage (a fit by what it comes to).
    double etkinYuzde() const;

    // Highlights a found text and brings it into view; an invalid place clears the highlight.
    void vurgula(const OnizlemeKonumu &konum);
    const OnizlemeKonumu &vurgu() const { return m_vurgu; }

    // Shows the pages as a printer with this correction would place them (on screen only).
    void setDuzeltme(const std::optional<YaziciDuzeltmesi> &d);
    const std::optional<YaziciDuzeltmesi> &duzeltme() const { return m_duzeltme; }
    // The scan of the blank form under every page, faded as it is to show, placed in twips on
    // the paper; on screen only (a null picture removes it).
    void setTarama(const QImage &resim, const QRectF &twips, double opaklik);
    bool taramaVar() const { return !m_tarama.isNull(); }
    // Outlines box `kutu` of page `sayfa` (-1: of every page) in red, on the screen only, and
    // brings it into view; kutu -1 clears it.
    void kutuIsaretle(int sayfa, int kutu);
    int isaretliKutu() const { return m_isaretliKutu; }

    // Pictures kept (pages in view); for tests and the benchmark.
    int resimSayisi() const { return int(m_resimler.size()); }

signals:
    void gecerliSayfaDegisti(int sayfa);
    void yakinlastirmaDegisti();
    // A paint drew at least one page.
    void sayfaCizildi();

protected:
    void paintEvent(QPaintEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;

private:
    struct Resim {
        QImage resim;
        QRect alan; // the part of the page it shows, page pixels
    };

    double olcek() const; // pixels per twip
    void yerlesimiGuncelle();
    void kaydirmaAraliklari();
    QImage ciz(int sayfa, const QRect &alan) const;
    QList<QRectF> vurguAlanlari(int sayfa) const; // page pixels
    QRectF isaretAlani(int sayfa) const; // page pixels; empty when none
    void gecerliyiGuncelle();

    std::shared_ptr<OnizlemeSayfalari> m_sayfalar;
    Yakinlastirma m_yakinlastirma;
    SayfaDizilimi m_dizilim;
    QSizeF m_kagit; // twips
    double m_olcek = 0;
    int m_gecerli = 0;
    bool m_kendiKaydirmasi = false;
    bool m_ilkBoyamaBitti = false; // a page has been there to paint once
    OnizlemeKonumu m_vurgu;
    int m_isaretliSayfa = -1;
    int m_isaretliKutu = -1;
    QHash<int, Resim> m_resimler;
    std::optional<YaziciDuzeltmesi> m_duzeltme;
    QImage m_tarama;
    QRectF m_taramaYeri;
    double m_taramaOpaklik = 1;
};

} // namespace belgebas::gui

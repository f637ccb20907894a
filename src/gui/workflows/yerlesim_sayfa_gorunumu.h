#pragma once

#include "render/certificate_page.h"
#include "render/form_scan.h"
#include "workflows/layout_page.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QThread>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace belgebas {
class YerlesimEditoru;
}

namespace belgebas::gui {

// The layout editor's page: the form type's paper at its size and orientation, the scan of the
// blank form under it (faded and at its opacity), each enabled row's box with its sample text
// drawn by the certificate painter, the selected box with its handles. Boxes move and size by
// mouse and by the arrow keys in whole millimetres; the table follows at once.
class YerlesimSayfaGorunumu final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit YerlesimSayfaGorunumu(YerlesimEditoru &editor, QWidget *parent = nullptr);

    // The table or the page settings changed: the page is made again.
    void yenile();

    void setOrnek(std::optional<OrnekMetinler> ornek);
    void setPasiflerGorunur(bool gorunur);
    bool pasiflerGorunur() const { return pasifler_; }

    void setTarama(const FormTaramasi &tarama);
    const FormTaramasi &tarama() const { return tarama_; }
    // The sliders: repaint with the picture faded again only when the brightness changed.
    void setParlaklik(int parlaklik);
    void setOpaklik(int opaklik);
    void setHizalama(const TaramaHizalama &h);

    // Zoom in percent of the paper's real size on this screen.
    void setYuzde(double yuzde);
    double yuzde() const { return yuzde_; }
    // The zoom at which the paper's width fills the view.
    void genisligeSigdir();
    // Screen pixels per twip at the zoom in force; the dpi is the screen's unless set.
    double olcek() const;
    void setDpi(double dpi);

    int secili() const { return secili_; }
    void setSecili(int satir);

    // Where a row's box is on the widget (viewport pixels); empty when it is not shown.
    QRect kutuAlani(int satir) const;
    // Viewport point of a place on the paper (mm from its corner) and back.
    QPointF mmdenNokta(QPointF mm) const;
    QPointF noktadanMm(QPointF nokta) const;

    // The next click on the page marks a place on the scan (1 or 2), reported by isaretKonuldu.
    void isaretBekle(int no);

    // Pictures of the scan made for the current zoom and brightness (for tests and the
    // benchmark: a drag must not make any).
    int taramaOlceklemeSayisi() const { return olceklemeSayisi_; }
    const CertificatePage &sayfa() const { return sayfa_; }

signals:
    void satirSecildi(int satir);
    // A place clicked for mark no, in the scan's pixels.
    void isaretKonuldu(int no, QPointF piksel);
    void yuzdeDegisti(double yuzde);

protected:
    void paintEvent(QPaintEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void keyPressEvent(QKeyEvent *olay) override;
    void wheelEvent(QWheelEvent *olay) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPointF sayfaKosesi() const; // the paper's top-left corner in viewport pixels
    QSize sayfaPikseli() const;
    void kaydirmaAraliklari();
    std::optional<TaramaEslemesi> esleme() const;
    const QImage &olcekliTarama();
    void imlecGuncelle(QPointF nokta);

    YerlesimEditoru &editor_;
    CertificatePage sayfa_;
    std::optional<OrnekMetinler> ornek_;
    bool pasifler_ = false;
    FormTaramasi tarama_;
    QImage olcekli_;
    double olcekliOlcek_ = 0;
    int olcekliParlaklik_ = -1;
    int olceklemeSayisi_ = 0;
    double yuzde_ = 100;
    double dpi_ = 0;
    int secili_ = 0;
    int isaretNo_ = 0;
    bool sigdirildi_ = false; // the first showing fits the paper's width

    // A drag under way.
    Tutamak tutamak_ = Tutamak::Yok;
    QPointF basNokta_;
    KutuMm basKutu_;
    bool suruklem_ = false;
};

// The tools beside the page: scan load and removal, its alignment (the corners, or two marks
// clicked on the scan with their places typed in mm), brightness and opacity, zoom, disabled
// rows, the sample student, and the proof PDF.
class YerlesimSayfaPaneli final : public QWidget {
    Q_OBJECT
public:
    YerlesimSayfaPaneli(const QString &programYolu, YerlesimEditoru &editor, QWidget *parent = nullptr);
    ~YerlesimSayfaPaneli() override;

    YerlesimSayfaGorunumu *gorunum() const { return gorunum_; }
    // The form type's scan from the data folder; a failure is said in the label. The window's
    // opening reads it on a worker (a 300-dpi scan takes a moment to decode); the page shows
    // without it until then.
    void taramayiOku();
    void taramayiArkadaOku();
    bool taramaOkunuyor() const { return !iplik_.isNull(); }
    // A picture or PDF taken into the data folder as the form type's scan.
    bool taramaYukle(const QString &yol);
    // The alignment by the marks as typed; false with the reason in the label.
    bool isaretlerleHizala();
    void koselerleHizala();
    bool ornekOgrenciYukle(const QString &numara);
    bool provaYaz(const QString &pdfYolu);
    QString durum() const;

private:
    void taramaGoster(const Sonuclu<FormTaramasi> &t);
    void ayarlariYaz();
    void isaretleriGoster();
    void durumYaz(const QString &metin, bool hata = false);

    QString programYolu_;
    YerlesimEditoru &editor_;
    YerlesimSayfaGorunumu *gorunum_ = nullptr;
    QComboBox *yakinlastirma_ = nullptr;
    QCheckBox *pasifler_ = nullptr;
    QLineEdit *ornek_ = nullptr;
    QSlider *parlaklik_ = nullptr;
    QSlider *opaklik_ = nullptr;
    QPushButton *kaldir_ = nullptr;
    QLabel *durum_ = nullptr;
    QLabel *isaretPiksel_[2] = { nullptr, nullptr };
    QDoubleSpinBox *isaretMm_[2][2] = { { nullptr, nullptr }, { nullptr, nullptr } };
    QPointF isaretler_[2];
    bool isaretVar_[2] = { false, false };
    QPointer<QThread> iplik_;
    int nesil_ = 0; // a reading that ends after a newer one is dropped
};

} // namespace belgebas::gui

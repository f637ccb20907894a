#pragma once

#include "common/result.h"
#include "gui/render/output_run.h"
#include "gui/render/preview_dialogs.h"
#include "render/preview_model.h"
#include "render/print_checks.h"
#include "workflows/output_target.h"

#include <QDialog>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QMenu;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressDialog;
class QSpinBox;
class QTimer;
class QToolBar;
class QWidget;

namespace belgebas {
class BaskiIsi;
}

namespace belgebas::gui {

class SayfaGorunumu;
class SayfaUretimi;

// The report's preview (Act_Belge): the pages of one press of "&Yazdır" shown as they are made,
// the toolbar of the print frame (print, copy, find, zoom, paging, stop/close, Word, Excel, PDF,
// printer quality, page margins). Tools are QActions named Arac_*, their buttons carry the same
// names (docs/windows.md lists them).
class OnizlemePenceresi final : public QDialog {
    Q_OBJECT
public:
    // Starts making the pages at once, before the window is built. sayfaKancasi, for tests, is
    // called on the worker after each page (SayfaUretimi::setSayfaKancasi).
    explicit OnizlemePenceresi(
        std::unique_ptr<BaskiIsi> is, QWidget *parent = nullptr, std::function<void(int)> sayfaKancasi = {});
    ~OnizlemePenceresi() override;

    // Runs the event loop without user input until the job is prepared, its first page is made
    // or ms have passed: the preparation's result, or nullopt while it still runs.
    std::optional<Sonuc> hazirlikBekle(int ms);
    // The same until the first page is there or the run has ended.
    void ilkSayfayiBekle(int ms);
    // The same until the run has ended.
    void uretimiBekle(int ms);

    SayfaGorunumu *gorunum() const { return m_gorunum; }
    SayfaUretimi *uretim() const { return m_uretim; }
    const KaliteAraci &kalite() const { return m_kalite; }
    // A print or export under way.
    bool ciktiSuruyor() const;
    // The print system's number of the last print job; 0 when none was sent.
    int sonYaziciIsi() const { return m_sonIs->load(); }

public slots:
    void done(int sonuc) override;

signals:
    // A print or export ended (for those who wait on it).
    void ciktiBitti(bool tamam);

protected:
    void showEvent(QShowEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QAction *arac(
        const QString &ad, const QString &baslik, const QString &ipucu, const QString &simge, bool yazili);
    void araclariKur();
    void bulCubuguKur(QWidget *cubuk);
    void araclariGuncelle();
    void aracBasligi(QAction *arac, const QString &baslik, const QString &ipucu);

    void hazirlandi(const Sonuc &sonuc);
    void hazirlikHatasi();
    void sayfalarGeldi(int sayi);
    void uretimBitti(bool durduruldu);
    void yenidenCalistir();
    void yaziciDenetle();
    // The findings of the checks before printing (side list "Uyarılar").
    QWidget *uyariPaneliKur();
    void uyarilariGuncelle();
    void uyariSecildi(int satir);
    // Asks once before printing a run with findings (those of the chosen pages, and of the chosen
    // printer's printable area); true to print.
    bool uyarilarOnaylandi(const YaziciSecimi &secim);
    std::vector<Bulgu> yaziciBulgulari(const QString &yazici, const std::vector<Bulgu> &bilinenler);

    void durdurTiklandi();
    void yazdir();
    void disaAktar(const QString &tur);
    void kaliteTiklandi();
    void sayfaAyarlari();
    void kopyala();
    void bulGoster();
    void bul(bool ileri);
    void yakinlastirmaSecildi(int i);
    void yakinlastirmaYazildi();
    void yakinlastirmaGuncelle();

    struct CiktiIstegi;
    void ciktiBaslat(const CiktiIstegi &istek);
    // The issuance register: asks about reprints and records the output's pages; false when
    // the user said no.
    bool kayitOnayi(CiktiIstegi &istek, CiktiTuru tur, const QString &yer);
    int ciktiSayfaSayisi() const; // of the output under way; 0 while not known
    void ilerlemeGuncelle();

    std::unique_ptr<BaskiIsi> m_is;
    SayfaUretimi *m_uretim = nullptr;
    QPointer<CiktiCalismasi> m_cikti;
    QPointer<QProgressDialog> m_ilerleme;
    QTimer *m_ilerlemeZamani = nullptr;
    CiktiCalismasi::Secim m_ciktiSecimi;
    QString m_ciktiEtiketi;
    std::shared_ptr<std::atomic<int>> m_sonIs = std::make_shared<std::atomic<int>>(0);

    SayfaGorunumu *m_gorunum = nullptr;
    QToolBar *m_aracCubugu = nullptr;
    QAction *m_yazdir = nullptr;
    QAction *m_kopyala = nullptr;
    QAction *m_bul = nullptr;
    QAction *m_uzaklastir = nullptr;
    QAction *m_yakinlastir = nullptr;
    QComboBox *m_yakinlastirma = nullptr;
    QAction *m_geri = nullptr;
    QAction *m_ileri = nullptr;
    QSpinBox *m_sayfaNo = nullptr;
    QLabel *m_sayfaSayisi = nullptr;
    QAction *m_durdur = nullptr;
    QAction *m_word = nullptr;
    QAction *m_excel = nullptr;
    QAction *m_pdf = nullptr;
    QAction *m_kaliteAraci = nullptr;
    QAction *m_sayfaAyarlari = nullptr;
    QAction *m_tarama = nullptr; // the blank form's scan under the pages, on screen only
    QWidget *m_bulCubugu = nullptr;
    QLineEdit *m_bulKutusu = nullptr;
    QLabel *m_bulSonucu = nullptr;
    QLabel *m_durum = nullptr;
    QListWidget *m_uyarilar = nullptr;
    QLabel *m_uyariBasligi = nullptr;
    std::shared_ptr<const BaskiDenetimi> m_gosterilenDenetim;

    DurdurAraci m_durdurAraci;
    KaliteAraci m_kalite;
    std::optional<Sonuc> m_hazirlik;
    QString m_sonAranan;
    int m_hedefSayfa = -1; // a re-run goes back to this page once it is made
    bool m_uretimTamam = false; // every page made
    bool m_ilkGosterim = true;
    bool m_kapaniyor = false;

    // The printers' calibration: the window, and a printer's correction shown on request.
    void yaziciAyariAraclariKur();
    void duzeltmeListesiDoldur();
    QMenu *m_duzeltmeMenusu = nullptr;
    QString m_duzeltmeYazicisi; // whose correction the pages show; empty: none
};

} // namespace belgebas::gui

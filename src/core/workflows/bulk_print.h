#pragma once

#include "common/result.h"
#include "source/bulk_lists.h"
#include "workflows/print_job.h"
#include "workflows/printing_session.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace belgebas {

// The bulk printing window without its widgets (frm_toplu_diploma): the period list, the trades
// and students lists with their ticks, the detail boxes of the highlighted student, the two check
// boxes, and the print button. Rows are indexed from 0 in list order.
//
// Results tell the window what to show: a message box (Gosterim::Mesaj, with its title and
// icon) or nothing (Gosterim::Sessiz: the list routines pass most failures over silently).
// The line the printing windows add under "Öğrenci dosyanız bulunamadı." and "Sabit Bilgiler
// dosyanız bulunamadı.": where the companion files are chosen.
QString kaynakDosyasiOnerisi();

// The message with that line under it ("\r\n" between).
QString onerili(const QString &mesaj);

class TopluBasim {
public:
    explicit TopluBasim(const BaskiOturumu &oturum);

    // The window's opening: with an "L" form type the periods (selecting "MEZUN" lists the
    // students, which are none yet) and the trades; otherwise only whether the form type points
    // to the Windows program's files. The results to show, in order (a missing file is told by
    // both lists).
    std::vector<Sonuc> ac();
    bool yazdirEtkin() const { return m_yazdirEtkin; } // Command2
    bool uyariGorunur() const { return m_uyariGorunur; } // Lbl_Uyari
    bool acikNotuGorunur() const { return m_acikNotuGorunur; } // Lbl_Acik

    // Cmb_Donem: the first entry is empty (all periods).
    Sonuc Donemleri_Goster();
    const QStringList &donemler() const { return m_donemler; }
    int seciliDonem() const { return m_seciliDonem; } // -1 when the text is not an entry
    QString donem() const { return m_donem; }
    // A period chosen: the students are listed again.
    Sonuc donemSec(int indeks);
    // The period by its text, without listing.
    void setDonem(const QString &donem);

    // vaSpread3: trades. Meslekleri_Goster empties both lists first.
    Sonuc Meslekleri_Goster();
    const std::vector<TopluMeslekSatiri> &meslekler() const { return m_meslekler; }
    void meslekIsaretle(int satir, bool isaretli); // the tick alone
    Sonuc meslekKutusunaBasildi(int satir); // the tick flips, the students are listed again
    void meslekSatirinaTiklandi(int satir); // the tick flips, no listing
    void meslekBasliginaTiklandi(); // every tick follows the "all ticked" flag, no listing
    Sonuc tumMeslekDugmesi(); // Command3, "Tümü İşaretli" / "Tümü İşaretsiz", then listing
    QString tumMeslekDugmesiBasligi() const { return m_meslekDugmesi; }

    // vaSpread4: the students of the ticked trades on the marked date, of the chosen period,
    // by certificate number. A date that is not valid is a message and the list stays.
    Sonuc LORAK_Ogrencileri_Goster();
    const std::vector<TopluOgrenciSatiri> &ogrenciler() const { return m_ogrenciler; }
    void ogrenciIsaretle(int satir, bool isaretli);
    void ogrenciIsaretiniCevir(int satir); // tick box pressed, or a double click
    void tumOgrenciDugmesi(); // Command1, "Tümü İşaretli" / "Tümü İşaretsiz" over the students
    QString tumOgrenciDugmesiBasligi() const { return m_ogrenciDugmesi; }
    // Label3, Label4. The window refreshes them after a tick box, not after a double click.
    std::pair<QString, QString> Lorak_Toplamlari_Yaz() const;
    int isaretliSayisi() const;
    // A title click (column 1..7): the rows by that column, then columns 3, 4 and 6, ascending in
    // Turkish order; ticks stay with their rows. Gives, for each new position, the row's position
    // before (empty when the column is outside 1..7).
    std::vector<int> ogrencileriSirala(int kolon);

    // Txt_Lorak(0..23) and the gender of the highlighted student (Lorak_Ogrencinin_Bilgisini_Goster).
    Sonuc ogrenciGoster(int satir);
    const QStringList &kutular() const { return m_kutular; }
    bool kiz() const { return m_kiz; }

    // Check1(1), "İsimler İlk Harf Hariç Küçük Harflere Çevrilsin.": readings and the array
    // follow it; a click also converts the boxes (Toplu_Harf_Cevir).
    bool kucukHarf() const { return m_kucukHarf; }
    void setKucukHarf(bool acik) { m_kucukHarf = acik; }
    void harfSecenegiTiklandi(bool acik);
    // ChCinsiyet, "Cinsiyeti Kadın Olarak Bas.".
    bool kadin() const { return m_kadin; }
    void setKadin(bool acik) { m_kadin = acik; }

    // "&Yazdır": "Lütfen En Az Bir Adet Öğrenci İşaretleyiniz." when no student is ticked, else
    // the job for the ticked students in list order. The job reads them when it is prepared;
    // meanwhile this window's readings give a silent result instead of waiting.
    Sonuclu<std::unique_ptr<BaskiIsi>> yazdir() const;

    // Before a job is made: is the student database still there and readable? The lists were
    // read when the window was used; the file may have gone or been damaged since. A missing
    // file gives the window's missing-file message, an unreadable one "Öğrenci dosyanız
    // okunamadı." with the reason, both with what to do (title "UYARI!", critical).
    Sonuc ogrenciDosyasiKontrol() const;

private:
    OgrenciBaglami baglam() const;
    Sonuc dosyaSonucu(const QString &mesaj) const;
    std::unique_lock<std::mutex> kilitAl() const;

    const BaskiOturumu &m_oturum;
    std::shared_ptr<std::mutex> m_kaynakKilidi = std::make_shared<std::mutex>();

    bool m_yazdirEtkin = false;
    bool m_uyariGorunur = true;
    bool m_acikNotuGorunur = false;

    QStringList m_donemler;
    int m_seciliDonem = -1;
    QString m_donem;

    std::vector<TopluMeslekSatiri> m_meslekler;
    bool m_tumMeslekler = false; // "all trades ticked" of the title cell
    QString m_meslekDugmesi;
    std::vector<TopluOgrenciSatiri> m_ogrenciler;
    QString m_ogrenciDugmesi;

    QStringList m_kutular;
    bool m_kiz = false;
    bool m_kucukHarf = false;
    bool m_kadin = false;
};

} // namespace belgebas

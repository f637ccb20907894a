#pragma once

#include "common/result.h"
#include "common/slots.h"
#include "source/student_records.h"
#include "workflows/print_job.h"
#include "workflows/printing_session.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace belgebas {

// The outcome of a student reading as a result: the reading's state, and for every state but
// Okundu a text the CLI prints. The single window shows none of them; the bulk window shows
// only the failure of reading the constants (Hata, title "UYARI").
Sonuclu<OkumaDurumu> okumaSonucu(
    const OgrenciOkumasi &okuma, const QString &numara, const QString &Ogrenci_Mdb_Yolu);

// The single printing window without its widgets (frm_diploma_bas): the 25 data boxes, the
// gender options, the two check boxes, and the print button. Boxes are numbered as Txt_Lorak
// (see common/slots.h).
class TekliBasim {
public:
    explicit TekliBasim(const BaskiOturumu &oturum);

    const QStringList &kutular() const { return m_kutular; }
    QString kutu(int no) const { return m_kutular.value(no); }
    // A change of a box's text. A change of box 0 (the student number) empties boxes 1..24.
    void kutuDegistir(int no, const QString &metin);

    // opMkiz ("Kız") on; off is opMerk ("Erkek"). A reading sets it.
    bool kiz() const { return m_kiz; }
    void setKiz(bool kiz) { m_kiz = kiz; }

    // Chk_Harf, "İsimler İlk Harf Hariç Küçük Harflere Çevrilsin.", off when the window opens.
    bool kucukHarf() const { return m_kucukHarf; }
    void setKucukHarf(bool acik) { m_kucukHarf = acik; }
    // Its click: Harf.Txt written (a failure is silent), then the name boxes converted.
    Sonuc harfSecenegiTiklandi(bool acik);

    // ChCinsiyet, "Cinsiyeti Kadın Olarak Bas.": the report's word for a female student.
    bool kadin() const { return m_kadin; }
    void setKadin(bool acik) { m_kadin = acik; }

    // Reads the student into the boxes and the gender options (LORAK_Ogrenci_Goster).
    Sonuclu<OkumaDurumu> LORAK_Ogrenci_Goster(const QString &Ogrenci_KutukNo);
    // Enter in box 0: the reading with box 0's text as typed; nothing when it is blank.
    Sonuclu<OkumaDurumu> numaraGirildi();

    // Cmd_LorakGoster opens the student picker only when the student database is there.
    bool ogrenciListesiAcilabilir() const;
    // The picker's choice (Secilen_Ogrenci_No): read when it is a number above 0, else nothing.
    Sonuclu<OkumaDurumu> ogrenciSecildi(const QString &Secilen_Ogrenci_No);

    // Row 1 of the certificate data array from the boxes as they are now, Ogrenci_Sayisi 1.
    Ogrenci_Veri_Dizisi Bilgileri_Diziye_At() const;

    // "&Yazdır": the job that prints the boxes as they are now. Nothing checks that a student
    // was read.
    std::unique_ptr<BaskiIsi> yazdir() const;

private:
    const BaskiOturumu &m_oturum;
    QStringList m_kutular;
    bool m_kiz = false;
    bool m_kucukHarf = false;
    bool m_kadin = false;
};

} // namespace belgebas

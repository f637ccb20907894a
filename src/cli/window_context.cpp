#include "window_context.h"

#include "common/sat_ini.h"
#include "source/old_layout_import.h"

namespace belgebas::cli {

int pencereAc(Baglam &b, const QString &formMetni, bool kucukHarf, PencereBaglami *p)
{
    QString hata;
    if (!formMetni.isEmpty() && !tamSayiAl(formMetni, 1, 20, QStringLiteral("Form türü"), &p->formNo, &hata)) {
        b.err << hata << '\n';
        return 2;
    }
    if (!belgeVeritabaniAc(b, p->db))
        return 1;
    if (formMetni.isEmpty()) {
        p->formNo = satIniOku(b.veriKlasoru);
        const std::vector<FormTuru> turler = formTurleriOku(p->db, &hata);
        if (!hata.isEmpty()) {
            b.err << hata << '\n';
            return 1;
        }
        for (const FormTuru &t : turler)
            if (t.secili == u"1")
                p->formNo = t.no;
    }
    p->tur = formTuruOku(p->db, p->formNo, &hata);
    if (!hata.isEmpty()) {
        b.err << hata << '\n';
        return 1;
    }
    p->yukleme = Form_Parametrelerini_Yukle(p->db, p->formNo);
    if (!p->yukleme.tamam) {
        b.err << p->yukleme.hata << '\n';
        return 1;
    }
    p->ogrenci.programYolu = b.veriKlasoru;
    p->ogrenci.Sabit_Mdb_Yolu = p->tur ? p->tur->sabitDosya : QString();
    p->ogrenci.Ogrenci_Mdb_Yolu = p->tur ? p->tur->ogrenciDosya : QString();
    p->ogrenci.tablo = p->yukleme.tablo.get();
    p->ogrenci.kucukHarf = kucukHarf;
    return 0;
}

bool belgeVeritabaniAc(Baglam &b, SqliteDatabase &db)
{
    QString hata;
    if (layoutDatabaseHazirla(b.veriKlasoru, &hata) == Hazirlik::Hata) {
        b.err << hata << '\n';
        return false;
    }
    VeritabaniHatasi vh;
    if (!db.open(layoutDatabasePath(b.veriKlasoru), SqliteDatabase::Kip::OkuYaz, &vh)) {
        b.err << "Belge veritabanı açılamadı: " << vh.aciklama << '\n';
        return false;
    }
    return true;
}

QStringList virgulleAyir(const QString &metin)
{
    QStringList sonuc;
    for (const QString &parca : metin.split(u','))
        if (!parca.trimmed().isEmpty())
            sonuc << parca.trimmed();
    return sonuc;
}

} // namespace belgebas::cli

/*
 * Helpers that the CLI's printing-window commands share. pencereAc checks an optional form number,
 * opens the printing session in the data folder and fills the window context. belgeVeritabaniAc
 * wraps the layout database opening and prints any error to b.err. virgulleAyir splits option
 * lists on commas.
 */
#include "window_context.h"

namespace belgebas::cli {

int pencereAc(Baglam &b, const QString &formMetni, bool kucukHarf, PencereBaglami *p)
{
    std::optional<int> formNo;
    if (!formMetni.isEmpty()) {
        QString hata;
        int no = 0;
        // The form text must be a whole number from 1 to 20, or it is a usage error with exit code
        // 2, returned before any session is opened. A failed open below gives exit code 1 instead.
        if (!tamSayiAl(formMetni, 1, 20, QStringLiteral("Form türü"), &no, &hata)) {
            b.err << hata << '\n';
            return 2;
        }
        formNo = no;
    }
    const Sonuc sonuc = p->oturum.ac(b.veriKlasoru, formNo);
    if (!sonuc) {
        b.err << sonuc.metin << '\n';
        return 1;
    }
    p->tur = p->oturum.formTuru();
    p->ogrenci = p->oturum.ogrenciBaglami(kucukHarf);
    return 0;
}

bool belgeVeritabaniAc(Baglam &b, SqliteDatabase &db)
{
    const Sonuc sonuc = belgebas::belgeVeritabaniAc(b.veriKlasoru, db);
    if (!sonuc)
        b.err << sonuc.metin << '\n';
    return bool(sonuc);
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

/*
 * Registers three commands through namespace-scope KomutKaydi objects: init prepares the layout
 * database in the data folder, layout show prints one form's page settings and layout rows as text
 * or JSON, and layout defaults writes the default layout of a LORAK form back to the database.
 * Both layout commands go through formVeVeritabani, which settles the arguments before it opens
 * the database. Show then loads through one of two paths, the editor's (Parametreleri_Oku) or the
 * printing one (Form_Parametrelerini_Yukle), and reads the resulting LayoutTable by row and column
 * constant. Usage errors exit with 2, load or save failures with 1 and success with 0.
 */
#include "command.h"
#include "window_context.h"

#include "source/old_layout_import.h"
#include "store/form_types.h"
#include "store/layout_database.h"
#include "store/layout_io.h"
#include "store/layout_table.h"

#include <QJsonArray>
#include <QJsonObject>

namespace belgebas::cli {
namespace {

// Database column of each table column 1..12 (column 2, the caption, has none).
const QString kKolonAdlari[] = {
    QString(),
    QStringLiteral("Diploma_Var_Yok"),
    QString(),
    QStringLiteral("Diploma_Soldan_Bosluk"),
    QStringLiteral("Diploma_Ustten_Bosluk"),
    QStringLiteral("Diploma_Genislik"),
    QStringLiteral("Diploma_Yukseklik"),
    QStringLiteral("Diploma_Font_Adi"),
    QStringLiteral("Diploma_Font_Boyu"),
    QStringLiteral("Diploma_Koyu_Yazi"),
    QStringLiteral("Diploma_Italik_Yazi"),
    QStringLiteral("Diploma_Renk"),
    QStringLiteral("Diploma_Sabit_Deger"),
};

// The form number, nothing left over, then the layout database: 0, or the exit code.
int formVeVeritabani(Baglam &b, Argumanlar &a, bool formZorunlu, int *formNo, SqliteDatabase &db)
{
    // The form option is read before the leftover check, so that it is not itself reported as an
    // extra argument. A usage problem returns 2 before the database is touched, so only a failed
    // open gives 1.
    if (!formNoAl(b, a, formZorunlu, formNo) || !fazlaArgumanYok(b, a))
        return 2;
    return belgeVeritabaniAc(b, db) ? 0 : 1;
}

// Takes no arguments at all; any word after init is a usage error.
int init(Baglam &b, const QStringList &args)
{
    if (!fazlaArgumanYok(b, Argumanlar(args)))
        return 2;
    QString hata;
    bool aktarildi = false;
    // The result is one of three states. aktarildi tells, only in the Olusturuldu case, whether
    // the new database was filled from the older one named by eskiKatmanVeritabani rather than
    // created empty.
    const Hazirlik h = layoutDatabaseHazirla(b.veriKlasoru, &hata, &aktarildi);
    switch (h) {
    case Hazirlik::Hata:
        b.err << hata << '\n';
        return 1;
    case Hazirlik::Olusturuldu:
        if (aktarildi)
            b.out << "Eski " << eskiKatmanVeritabani(b.veriKlasoru) << " aktarıldı: ";
        else
            b.out << "Belge veritabanı oluşturuldu: ";
        b.out << layoutDatabasePath(b.veriKlasoru) << '\n';
        return 0;
    case Hazirlik::Guncellendi:
        b.out << "Belge veritabanı güncellendi: " << layoutDatabasePath(b.veriKlasoru) << '\n';
        return 0;
    }
    // Reached only if h is none of the three handled values.
    return 1;
}

// The keys follow the Form_ database column names. Form_Yazim_Yonu becomes the string "1" for
// portrait (dikey) and "0" otherwise, while the other values keep their own types.
QJsonObject sayfaJson(const SayfaAyarlari &s)
{
    return QJsonObject{
        {QStringLiteral("Form_Yukseklik"), s.yukseklikMm()},
        {QStringLiteral("Form_Genislik"), s.genislikMm()},
        {QStringLiteral("Form_Yazim_Yonu"), s.dikey ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Form_Ustten"), s.ust},
        {QStringLiteral("Form_Soldan"), s.sol},
        {QStringLiteral("Form_SayfaBoyu"), s.sayfaBoyu},
    };
}

int layoutShow(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    // Both flags are taken out before formVeVeritabani runs, because it rejects anything left
    // over.
    const bool json = a.bayrak(QStringLiteral("--json"));
    const bool editor = a.bayrak(QStringLiteral("--editor"));
    int formNo = 1;
    SqliteDatabase db;
    if (const int kod = formVeVeritabani(b, a, false, &formNo, db))
        return kod;
    QString hata;

    std::unique_ptr<LayoutTable> tablo;
    SayfaAyarlari sayfa;
    QString kod, aciklama;
    // The editor load carries the form type code and description itself. The printing load does
    // not, so they are read separately below.
    if (editor) {
        EditorYuklemesi y = Parametreleri_Oku(db, formNo);
        if (!y.tamam) {
            b.err << y.hata << '\n';
            return 1;
        }
        tablo = std::move(y.tablo);
        sayfa = y.sayfa;
        kod = y.formTuruKodu;
        aciklama = y.formTuruAciklama;
    } else {
        BaskiYuklemesi y = Form_Parametrelerini_Yukle(db, formNo);
        if (!y.tamam) {
            b.err << y.hata << '\n';
            return 1;
        }
        tablo = std::move(y.tablo);
        sayfa = y.sayfa;
        // An empty result with an empty error means no form type is recorded. Code and description
        // then stay empty and the command goes on; only a reported error stops it.
        if (const auto tur = formTuruOku(db, formNo, &hata)) {
            kod = tur->kod;
            aciklama = tur->aciklama;
        } else if (!hata.isEmpty()) {
            b.err << hata << '\n';
            return 1;
        }
    }

    if (json) {
        QJsonArray satirlar;
        // Rows run from 1 to kLayoutRows inclusive. The caption column goes out under "caption",
        // and each of the other columns goes out under its database column name.
        for (int r = 1; r <= kLayoutRows; ++r) {
            QJsonObject satir{
                {QStringLiteral("row"), r},
                {QStringLiteral("caption"), tablo->cell(r, KolAlanAdi)},
                {QStringLiteral("slot"), tablo->slot(r)},
            };
            // kKolonAdlari is indexed by the column constant itself, so its order must follow the
            // column numbering. Empty names, among them the caption's, are skipped because the
            // caption is already written.
            for (int c = KolVarYok; c <= KolSabitDeger; ++c)
                if (!kKolonAdlari[c].isEmpty())
                    satir.insert(kKolonAdlari[c], tablo->cell(r, c));
            satirlar.append(satir);
        }
        const QJsonObject kok{
            {QStringLiteral("form"), formNo},
            {QStringLiteral("code"), kod},
            {QStringLiteral("description"), aciklama},
            {QStringLiteral("page"), sayfaJson(sayfa)},
            {QStringLiteral("rows"), satirlar},
        };
        b.out << jsonMetni(kok);
        return 0;
    }

    b.out << "Form " << formNo << " (" << aciklama << ", kod " << kod << ")\n";
    b.out << "Sayfa: " << sayfa.yukseklikMm() << " x " << sayfa.genislikMm() << " mm, "
          << (sayfa.dikey ? "Dikey" : "Yatay") << ", üstten " << sayfa.ust << " mm, soldan " << sayfa.sol
          << " mm, kâğıt kodu " << sayfa.sayfaBoyu << '\n';
    for (int r = 1; r <= kLayoutRows; ++r) {
        QStringList hucreler;
        // The text form prints every column from KolVarYok to KolSiraNo joined by " | ". The row
        // number is right-justified to two characters, so row 7 starts with " 7".
        for (int c = KolVarYok; c <= KolSiraNo; ++c)
            hucreler << tablo->cell(r, c);
        b.out << QString::number(r).rightJustified(2) << ' ' << hucreler.join(QStringLiteral(" | ")) << '\n';
    }
    return 0;
}

int layoutDefaults(Baglam &b, const QStringList &args)
{
    Argumanlar a(args);
    int formNo = 1;
    SqliteDatabase db;
    // Here --form is required: the defaults overwrite a stored layout, so the form is never chosen
    // implicitly.
    if (const int kod = formVeVeritabani(b, a, true, &formNo, db))
        return kod;
    EditorYuklemesi y = Parametreleri_Oku(db, formNo);
    if (!y.tamam) {
        b.err << y.hata << '\n';
        return 1;
    }
    // Defaults exist only for tables numbered as Numaralama::L. Any other form type is refused and
    // its code is printed.
    if (y.tablo->numaralama() != Numaralama::L) {
        b.err << "Varsayılan yerleşim yalnızca LORAK (L) form türleri için vardır; form " << formNo
              << " türü \"" << y.formTuruKodu << "\".\n";
        return 1;
    }
    // The table loaded from the database goes through Parametre_Yukle and is saved together with
    // the page settings exactly as they were loaded.
    y.tablo->Parametre_Yukle();
    VeritabaniHatasi vh;
    if (!Parametreleri_Kaydet(db, formNo, *y.tablo, y.sayfa, &vh)) {
        b.err << kaydetmeHatasiMetni(vh) << '\n';
        return 1;
    }
    b.out << "Form " << formNo << " için varsayılan yerleşim kaydedildi.\n";
    return 0;
}

// When a command's help is shown, its usage text is split at the first run of three spaces into
// syntax and description. The gap must therefore stay at least three spaces wide, and the syntax
// must contain no such run.
KomutKaydi k1(QStringLiteral("init"), QStringLiteral("init                                  belge veritabanını oluşturur ya da günceller"), init);
KomutKaydi k2(QStringLiteral("layout show"),
    QStringLiteral("layout show [--form N] [--editor] [--json]   sayfa ayarları ve 49 yerleşim satırı"), layoutShow);
KomutKaydi k3(QStringLiteral("layout defaults"),
    QStringLiteral("layout defaults --form N              varsayılan yerleşimi uygular ve kaydeder"), layoutDefaults);

} // namespace
} // namespace belgebas::cli

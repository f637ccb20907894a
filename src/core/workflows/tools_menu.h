#pragma once

#include "common/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace belgebas {

// Starting outside programs. Every entry of the menus "&Tarvi" and "Özel İş&lemler" starts
// what it starts through this one seam, so that a test can record it instead.
class ProgramBaslatici {
public:
    virtual ~ProgramBaslatici() = default;
    // The program's full path when it is installed, else empty. A bare name is looked up on
    // PATH (on Windows also among the registered application paths); a path must name an
    // existing program file.
    virtual QString bul(const QString &program) const = 0;
    // Starts the program detached, with these arguments, in this folder; false with a
    // Turkish message when it could not be started.
    virtual bool baslat(
        const QString &program, const QStringList &argumanlar, const QString &klasor, QString *hata = nullptr)
        = 0;
};

// The operating system's: PATH look-up and a detached process.
class SistemProgramBaslaticisi final : public ProgramBaslatici {
public:
    QString bul(const QString &program) const override;
    bool baslat(const QString &program, const QStringList &argumanlar, const QString &klasor,
        QString *hata = nullptr) override;
};

// The one in use: the operating system's unless another was installed.
ProgramBaslatici &programBaslatici();
// Installs a starter for the process; returns the previous one (nullptr: the system's).
// nullptr restores the system's.
ProgramBaslatici *programBaslaticiKur(ProgramBaslatici *baslatici);

// Records what would have been started, for tests and for rendering windows. Installed for its
// lifetime. A program counts as installed when its name or path is in kurulu.
class KaydedenProgramBaslatici final : public ProgramBaslatici {
public:
    struct Baslatma {
        QString program;
        QStringList argumanlar;
        QString klasor;
    };

    KaydedenProgramBaslatici();
    ~KaydedenProgramBaslatici() override;
    KaydedenProgramBaslatici(const KaydedenProgramBaslatici &) = delete;
    KaydedenProgramBaslatici &operator=(const KaydedenProgramBaslatici &) = delete;

    QString bul(const QString &program) const override;
    bool baslat(const QString &program, const QStringList &argumanlar, const QString &klasor,
        QString *hata = nullptr) override;

    QStringList kurulu;
    QStringList baslamayanlar; // installed, but their start fails
    mutable QStringList sorulanlar; // every bul, in order
    QList<Baslatma> baslatilanlar;

private:
    ProgramBaslatici *onceki_;
};

// The entries of the maker's menu and of the tools menu that start something.
enum class AracGirisi {
    Tarvi, // cmdtarvi
    GuncelleInternet, // mnu_ver_guncelle_int
    GuncelleCd, // mnu_cdden_guncelle
    Gezgin, // mnu_gezgin
    Word, // mnu_word
    Excel, // mnu_excel
    Dos, // mnu_dos
    Yazici, // mnu_yazici
    TarihSaat, // mnu_tarih
    Bolgesel, // mnu_bolgesel
    Web, // mnu_www
    AgIzleyici, // mnu_agizle
};

// The menu item's object name and its caption ("&Tarvi", "Windows Gezgini", ...); the web
// entry's caption is the address.
QString aracGirisiAdi(AracGirisi giris);
QString aracGirisiBasligi(AracGirisi giris, const QString &webAdresi = QString());
// Every entry, in menu order ("&Tarvi" first).
QList<AracGirisi> aracGirisleri();

enum class Platform { Windows, Masaustu }; // Masaustu: Linux and other free desktops
Platform calisilanPlatform();

struct AracBaglami {
    Platform platform = calisilanPlatform();
    QString programKlasoru; // the executable's folder: update and tarvi are looked for there
    QString veriKlasoru; // Program_Yolu
    QString surum; // major.minor.revision, for the update from a CD
    QString webAdresi; // configured at build time; empty: none
    QString windowsKlasoru; // Windows only: where NETWATCH.EXE is looked for
};

// One way of doing an entry: the program, its arguments and folder, and the other programs
// it needs (a tool a terminal runs).
struct AracAdayi {
    QString program;
    QStringList argumanlar;
    QString klasor;
    QStringList gerekenler;
};

// The ways of doing an entry on the context's platform, best first; the first one whose
// programs are all installed is started.
std::vector<AracAdayi> aracAdaylari(AracGirisi giris, const AracBaglami &baglam);

// A Yes/No question with the question icon.
struct AracSorusu {
    QString metin;
    QString baslik;
};
// True when the answer is Yes.
using AracSoruIslevi = std::function<bool(const AracSorusu &)>;

struct AracSonucu {
    bool baslatildi = false;
    AracAdayi baslatilan; // with the program's full path
    // A failure to show (a message box or the error report), or a silent one; success shows
    // nothing.
    Sonuc sonuc;
    // The updater was started: the program ends now so that it can be replaced.
    bool programiBitir = false;
};

// Does one entry: asks the update question, starts the first installed way through the
// starter, and says what to show when nothing could be started.
AracSonucu aracCalistir(
    AracGirisi giris, const AracBaglami &baglam, ProgramBaslatici &baslatici, const AracSoruIslevi &sor);

// Texts the entries show.
QString guncellemeSorusu(AracGirisi giris); // GuncelleInternet or GuncelleCd
QString guncellemeYokMesaji();
QString agIzleyiciYokMesaji();

} // namespace belgebas

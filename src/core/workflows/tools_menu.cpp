/*
 * Turns each start-something menu entry into a list of candidate programs for the context's
 * platform and tries them in order through a swappable starter. A process-wide atomic pointer
 * selects that starter: the system one, which looks programs up and starts them detached, or a
 * recording one that installs itself while alive and restores the previous one when destroyed.
 * aracCalistir asks the update question first, then walks the candidates, skipping any whose
 * program or required tools bul cannot find, and stops at the first that starts. When nothing
 * starts it builds a Sonuc: a not-found message if no candidate reached a start, otherwise the
 * first start error.
 */
#include "workflows/tools_menu.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <atomic>

namespace belgebas {

// ---- The starters ---------------------------------------------------------------------------

QString SistemProgramBaslaticisi::bul(const QString &program) const
{
    // An empty name is never looked up and counts as not installed.
    if (program.isEmpty())
        return QString();
    // Any separator makes it a path such as "/opt/x/tarvi", checked in place rather than searched;
    // it must be an executable regular file.
    if (program.contains(u'/') || program.contains(u'\\')) {
        const QFileInfo bilgi(program);
        return bilgi.isFile() && bilgi.isExecutable() ? bilgi.absoluteFilePath() : QString();
    }
    const QString yol = QStandardPaths::findExecutable(program);
    if (!yol.isEmpty())
        return yol;
#ifdef Q_OS_WIN
    // Office registers its programs here rather than on PATH.
    const QSettings kayit(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
                                         "App Paths\\")
            + program,
        QSettings::NativeFormat);
    // Quotes around the registered path are removed before the file check, and only an existing
    // file counts.
    const QString kayitli = kayit.value(QStringLiteral("Default")).toString().remove(u'"');
    if (!kayitli.isEmpty() && QFileInfo(kayitli).isFile())
        return kayitli;
#endif
    return QString();
}

bool SistemProgramBaslaticisi::baslat(
    const QString &program, const QStringList &argumanlar, const QString &klasor, QString *hata)
{
    QProcess surec;
    surec.setProgram(program);
    surec.setArguments(argumanlar);
    surec.setWorkingDirectory(klasor);
    // The child reads from the null device instead of inheriting this process's input.
    surec.setStandardInputFile(QProcess::nullDevice());
    // The detached child outlives the local QProcess; true means it was launched, not that it
    // finished.
    if (surec.startDetached())
        return true;
    // The message uses native separators and QProcess's own error text.
    if (hata)
        *hata = QStringLiteral("%1 başlatılamadı: %2")
                    .arg(QDir::toNativeSeparators(program), surec.errorString());
    return false;
}

namespace {

SistemProgramBaslaticisi sistemBaslaticisi;
// Starts at the system starter, so programBaslatici never dereferences a null pointer; loads and
// exchanges are atomic.
std::atomic<ProgramBaslatici *> kuruluBaslatici { &sistemBaslaticisi };

} // namespace

ProgramBaslatici &programBaslatici()
{
    // Returns whatever is installed at call time; a reference held across a later install still
    // points at the old starter.
    return *kuruluBaslatici.load();
}

ProgramBaslatici *programBaslaticiKur(ProgramBaslatici *baslatici)
{
    // nullptr is replaced by the system starter, so the stored pointer is never null.
    ProgramBaslatici *onceki = kuruluBaslatici.exchange(baslatici ? baslatici : &sistemBaslaticisi);
    // The system starter is reported as nullptr, so passing the return value back restores exactly
    // the previous state.
    return onceki == &sistemBaslaticisi ? nullptr : onceki;
}

// Installs itself while remembering the previous starter; nested recorders must be destroyed in
// reverse order for each to restore the one before it.
KaydedenProgramBaslatici::KaydedenProgramBaslatici() : onceki_(programBaslaticiKur(this)) { }

KaydedenProgramBaslatici::~KaydedenProgramBaslatici()
{
    programBaslaticiKur(onceki_);
}

QString KaydedenProgramBaslatici::bul(const QString &program) const
{
    // Every query is logged, found or not, in call order; the list is mutable because bul is
    // const.
    sorulanlar << program;
    // A program counts as installed only by exact string match, and the name itself is returned as
    // its path, so baslat later receives that same string.
    return kurulu.contains(program) ? program : QString();
}

bool KaydedenProgramBaslatici::baslat(
    const QString &program, const QStringList &argumanlar, const QString &klasor, QString *hata)
{
    // A program in baslamayanlar fails without being recorded, so baslatilanlar lists only starts
    // that succeeded.
    if (baslamayanlar.contains(program)) {
        if (hata)
            *hata = QStringLiteral("%1 başlatılamadı.").arg(program);
        return false;
    }
    baslatilanlar.append({ program, argumanlar, klasor });
    return true;
}

// ---- The entries ----------------------------------------------------------------------------

QString aracGirisiAdi(AracGirisi giris)
{
    // These names are the menu actions' object names; AnaForm connects actions by comparing
    // against them.
    switch (giris) {
    case AracGirisi::Tarvi:
        return QStringLiteral("cmdtarvi");
    case AracGirisi::GuncelleInternet:
        return QStringLiteral("mnu_ver_guncelle_int");
    case AracGirisi::GuncelleCd:
        return QStringLiteral("mnu_cdden_guncelle");
    case AracGirisi::Gezgin:
        return QStringLiteral("mnu_gezgin");
    case AracGirisi::Word:
        return QStringLiteral("mnu_word");
    case AracGirisi::Excel:
        return QStringLiteral("mnu_excel");
    case AracGirisi::Dos:
        return QStringLiteral("mnu_dos");
    case AracGirisi::Yazici:
        return QStringLiteral("mnu_yazici");
    case AracGirisi::TarihSaat:
        return QStringLiteral("mnu_tarih");
    case AracGirisi::Bolgesel:
        return QStringLiteral("mnu_bolgesel");
    case AracGirisi::Web:
        return QStringLiteral("mnu_www");
    case AracGirisi::AgIzleyici:
        return QStringLiteral("mnu_agizle");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

QString aracGirisiBasligi(AracGirisi giris, const QString &webAdresi)
{
    switch (giris) {
    case AracGirisi::Tarvi:
        return QStringLiteral("&Tarvi");
    case AracGirisi::GuncelleInternet:
        return QStringLiteral("Versiyon Güncelle (İnternet'ten)");
    case AracGirisi::GuncelleCd:
        return QStringLiteral("Versiyon Güncelle (Cd'den)");
    case AracGirisi::Gezgin:
        return QStringLiteral("Windows Gezgini");
    case AracGirisi::Word:
        return QStringLiteral("Ms Word");
    case AracGirisi::Excel:
        return QStringLiteral("Excel");
    case AracGirisi::Dos:
        return QStringLiteral("Ms-Dos Komut Sistemi");
    case AracGirisi::Yazici:
        return QStringLiteral("Yazıcı Ekle");
    case AracGirisi::TarihSaat:
        return QStringLiteral("Tarih ve Saat");
    case AracGirisi::Bolgesel:
        return QStringLiteral("Bölgesel Ayarlar");
    case AracGirisi::Web:
        // The web entry's caption is the configured address, or a generic caption when none is
        // set.
        return webAdresi.isEmpty() ? QStringLiteral("Web Sitesi") : webAdresi;
    case AracGirisi::AgIzleyici:
        return QStringLiteral("Ağ İzleyicisi");
    }
    return QString();
}

QList<AracGirisi> aracGirisleri()
{
    return { AracGirisi::Tarvi, AracGirisi::GuncelleInternet, AracGirisi::GuncelleCd, AracGirisi::Gezgin,
        AracGirisi::Word, AracGirisi::Excel, AracGirisi::Dos, AracGirisi::Yazici, AracGirisi::TarihSaat,
        AracGirisi::Bolgesel, AracGirisi::Web, AracGirisi::AgIzleyici };
}

Platform calisilanPlatform()
{
#ifdef Q_OS_WIN
    return Platform::Windows;
#else
    return Platform::Masaustu;
#endif
}

QString guncellemeSorusu(AracGirisi giris)
{
    // Only the CD update mentions a CD drive; any other entry gets the internet sentence.
    const QString ikinci = giris == AracGirisi::GuncelleCd
        ? QStringLiteral("(Bu programı kullanabilmek için bilgisayarda CD sürücü olması gereklidir.)")
        : QStringLiteral("(Bu programı kullanabilmek için bilgisayarın internete bağlı olması gerekir.)");
    return QStringLiteral("Programınızı GÜNCELLEMEK istiyor musunuz?\r\n") + ikinci;
}

QString guncellemeYokMesaji()
{
    return QStringLiteral("Güncelleme programınız bulunamadı.");
}

QString agIzleyiciYokMesaji()
{
    return QStringLiteral(" Bilgisayarinizda Kurulu Ağ İzleyici Bulunamadı. ");
}

namespace {

const QString kTarviBasligi = QStringLiteral("TARVİ");
// The local CUPS administration page: the last printer candidate and the address named in the
// printer not-found message.
const QString kCupsYonetimi = QStringLiteral("http://localhost:631/admin");

QString dosya(const QString &klasor, const QString &ad)
{
    return QDir(klasor).filePath(ad);
}

QString webAdresi(const QString &adres)
{
    // fromUserInput gives a bare host name an http scheme; anything not http or https, such as a
    // file path, yields empty, which callers treat as no address.
    const QUrl url = QUrl::fromUserInput(adres.trimmed());
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return QString();
    return url.toString();
}

// The terminals of the free desktops, first found wins; each opens in klasor and runs komut
// when one is given.
std::vector<AracAdayi> terminaller(
    const QString &klasor, const QStringList &komut, const QStringList &gerekenler)
{
    // Without a command no flag is added and the terminal opens a shell; with one, "-e" and
    // {"sh","-c",betik} become {"-e","sh","-c",betik}.
    const auto calistir = [&komut](const QString &anahtar) {
        return komut.isEmpty() ? QStringList() : QStringList { anahtar } + komut;
    };
    // gnome-terminal, konsole and xfce4-terminal also get the folder through their own option,
    // besides the process's working directory.
    return {
        { QStringLiteral("x-terminal-emulator"), calistir(QStringLiteral("-e")), klasor, gerekenler },
        { QStringLiteral("gnome-terminal"),
            QStringList { QStringLiteral("--working-directory=") + klasor } + calistir(QStringLiteral("--")),
            klasor, gerekenler },
        { QStringLiteral("konsole"),
            QStringList { QStringLiteral("--workdir"), klasor } + calistir(QStringLiteral("-e")), klasor,
            gerekenler },
        { QStringLiteral("xfce4-terminal"),
            QStringList { QStringLiteral("--working-directory=") + klasor } + calistir(QStringLiteral("-x")),
            klasor, gerekenler },
        { QStringLiteral("xterm"), calistir(QStringLiteral("-e")), klasor, gerekenler },
    };
}

void ekle(std::vector<AracAdayi> &hepsi, std::vector<AracAdayi> yeni)
{
    // Moves the new candidates onto the end, so they rank after the existing ones.
    hepsi.insert(hepsi.end(), std::make_move_iterator(yeni.begin()), std::make_move_iterator(yeni.end()));
}

std::vector<AracAdayi> windowsAdaylari(AracGirisi giris, const AracBaglami &b)
{
    const QString rundll = QStringLiteral("rundll32.exe");
    switch (giris) {
    case AracGirisi::Tarvi:
        // On Windows each entry has at most one candidate; only Web and AgIzleyici can give none.
        return { { dosya(b.programKlasoru, QStringLiteral("tarvi.exe")), {}, b.programKlasoru, {} } };
    case AracGirisi::GuncelleInternet:
        return { { dosya(b.programKlasoru, QStringLiteral("update.exe")),
            { QStringLiteral("trv2000"), QStringLiteral("11") }, b.programKlasoru, {} } };
    case AracGirisi::GuncelleCd:
        return { { dosya(b.programKlasoru, QStringLiteral("update.exe")),
            { QStringLiteral("tarvicd"), QStringLiteral("11"), b.surum }, b.programKlasoru, {} } };
    case AracGirisi::Gezgin:
        return { { QStringLiteral("explorer.exe"), {}, b.veriKlasoru, {} } };
    case AracGirisi::Word:
        return { { QStringLiteral("winword.exe"), {}, b.veriKlasoru, {} } };
    case AracGirisi::Excel:
        return { { QStringLiteral("excel.exe"), {}, b.veriKlasoru, {} } };
    case AracGirisi::Dos:
        // COMMAND.COM is gone from today's Windows; its successor opens in the data folder.
        return { { QStringLiteral("cmd.exe"), {}, b.veriKlasoru, {} } };
    case AracGirisi::Yazici:
        return { { rundll,
            { QStringLiteral("shell32.dll,SHHelpShortcuts_RunDLL"), QStringLiteral("AddPrinter") },
            b.veriKlasoru, {} } };
    case AracGirisi::TarihSaat:
        return { { rundll, { QStringLiteral("shell32.dll,Control_RunDLL"), QStringLiteral("timedate.cpl") },
            b.veriKlasoru, {} } };
    case AracGirisi::Bolgesel:
        return { { rundll, { QStringLiteral("shell32.dll,Control_RunDLL"), QStringLiteral("intl.cpl,,0") },
            b.veriKlasoru, {} } };
    case AracGirisi::Web: {
        // No valid address gives no candidate, and bulunamadi then reports the invalid address.
        const QString adres = webAdresi(b.webAdresi);
        if (adres.isEmpty())
            return {};
        return { { rundll, { QStringLiteral("url.dll,FileProtocolHandler"), adres }, b.veriKlasoru, {} } };
    }
    case AracGirisi::AgIzleyici:
        // Without a Windows folder there is no candidate, so the not-found message is shown.
        if (b.windowsKlasoru.isEmpty())
            return {};
        return { { dosya(b.windowsKlasoru, QStringLiteral("NETWATCH.EXE")), {}, b.veriKlasoru, {} } };
    }
    return {};
}

std::vector<AracAdayi> masaustuAdaylari(AracGirisi giris, const AracBaglami &b)
{
    const QString veri = b.veriKlasoru;
    const QString gcc = QStringLiteral("gnome-control-center");
    const QString kcm = QStringLiteral("kcmshell5");
    // Each program is tried under its bare name first, then with ".exe", both in the program
    // folder.
    const auto programKlasorunde = [&b](const QString &ad, const QStringList &argumanlar) {
        return std::vector<AracAdayi> {
            { dosya(b.programKlasoru, ad), argumanlar, b.programKlasoru, {} },
            { dosya(b.programKlasoru, ad + QStringLiteral(".exe")), argumanlar, b.programKlasoru, {} },
        };
    };
    // Folders and addresses open with xdg-open first, then with "gio open".
    const auto acici = [&veri](const QString &hedef) {
        return std::vector<AracAdayi> {
            { QStringLiteral("xdg-open"), { hedef }, veri, {} },
            { QStringLiteral("gio"), { QStringLiteral("open"), hedef }, veri, {} },
        };
    };
    switch (giris) {
    case AracGirisi::Tarvi:
        return programKlasorunde(QStringLiteral("tarvi"), {});
    case AracGirisi::GuncelleInternet:
        return programKlasorunde(
            QStringLiteral("update"), { QStringLiteral("trv2000"), QStringLiteral("11") });
    case AracGirisi::GuncelleCd:
        return programKlasorunde(
            QStringLiteral("update"), { QStringLiteral("tarvicd"), QStringLiteral("11"), b.surum });
    case AracGirisi::Gezgin:
        return acici(veri);
    case AracGirisi::Word:
        return { { QStringLiteral("libreoffice"), { QStringLiteral("--writer") }, veri, {} },
            { QStringLiteral("lowriter"), {}, veri, {} } };
    case AracGirisi::Excel:
        return { { QStringLiteral("libreoffice"), { QStringLiteral("--calc") }, veri, {} },
            { QStringLiteral("localc"), {}, veri, {} } };
    case AracGirisi::Dos:
        return terminaller(veri, {}, {});
    case AracGirisi::Yazici: {
        std::vector<AracAdayi> a { { QStringLiteral("system-config-printer"), {}, veri, {} },
            { gcc, { QStringLiteral("printers") }, veri, {} },
            { kcm, { QStringLiteral("kcm_printer_manager") }, veri, {} } };
        // The CUPS page in a browser comes after all three settings programs.
        ekle(a, acici(kCupsYonetimi));
        return a;
    }
    case AracGirisi::TarihSaat:
        return { { gcc, { QStringLiteral("datetime") }, veri, {} },
            { kcm, { QStringLiteral("clock") }, veri, {} } };
    case AracGirisi::Bolgesel:
        return { { gcc, { QStringLiteral("region") }, veri, {} },
            { kcm, { QStringLiteral("formats") }, veri, {} } };
    case AracGirisi::Web: {
        const QString adres = webAdresi(b.webAdresi);
        return adres.isEmpty() ? std::vector<AracAdayi> {} : acici(adres);
    }
    case AracGirisi::AgIzleyici: {
        std::vector<AracAdayi> a { { QStringLiteral("gnome-system-monitor"), { QStringLiteral("-r") }, veri,
                                       {} },
            { QStringLiteral("plasma-systemmonitor"), {}, veri, {} },
            { QStringLiteral("ksysguard"), {}, veri, {} } };
        // Console monitors in a terminal that stays open, so that a refusal (iftop and nethogs
        // want the administrator) can be read.
        for (const char *arac : { "nload", "bmon", "iftop", "nethogs" }) {
            const QString ad = QString::fromLatin1(arac);
            // The tool runs, then the message is printed and the shell waits for Enter, so the
            // terminal stays open after the tool exits or fails; the message goes through printf's
            // %s, so it is never read as a format.
            const QString betik = QStringLiteral("%1; printf '\\n%s' '%2'; read -r _")
                                      .arg(ad, QStringLiteral("Kapatmak için Enter tuşuna basınız."));
            // Each tool is offered in all five terminals with itself as a requirement, so a
            // missing tool skips its five candidates; the order is nload in every terminal, then
            // bmon, and so on.
            ekle(a, terminaller(veri, { QStringLiteral("sh"), QStringLiteral("-c"), betik }, { ad }));
        }
        return a;
    }
    }
    return {};
}

bool sessizGiris(AracGirisi giris)
{
    // Entries whose failures are recorded but never shown.
    return giris == AracGirisi::Tarvi || giris == AracGirisi::Word || giris == AracGirisi::Excel;
}

// What an entry says when none of its ways is installed.
Sonuc bulunamadi(AracGirisi giris, const AracBaglami &b)
{
    // The mnemonic ampersand is removed: "&Tarvi" becomes "Tarvi".
    const QString baslik = aracGirisiBasligi(giris, b.webAdresi).remove(u'&');
    const auto uyari
        = [&baslik](const QString &metin) { return Sonuc::hata(metin, 0, baslik, Simge::Uyari); };
    switch (giris) {
    case AracGirisi::Tarvi:
    case AracGirisi::Word:
    case AracGirisi::Excel:
        return Sonuc::sessiz(QStringLiteral("%1: kurulu bir program bulunamadı.").arg(baslik));
    case AracGirisi::GuncelleInternet:
    case AracGirisi::GuncelleCd:
        return Sonuc::hata(guncellemeYokMesaji(), 0, kTarviBasligi, Simge::Hata);
    case AracGirisi::Gezgin:
        return uyari(QStringLiteral("Veri klasörünü açacak bir dosya yöneticisi bulunamadı.\r\n"
                                    "Klasör: %1")
                         .arg(QDir::toNativeSeparators(b.veriKlasoru)));
    case AracGirisi::Dos:
        return uyari(
            QStringLiteral("Bilgisayarınızda kurulu bir komut satırı (uçbirim) programı bulunamadı."));
    case AracGirisi::Yazici:
        return uyari(QStringLiteral("Yazıcı eklemek için bir ayar programı bulunamadı.\r\n"
                                    "Yazıcıyı sisteminizin ayarlarından ya da tarayıcınızda %1 adresinden "
                                    "ekleyebilirsiniz.")
                         .arg(kCupsYonetimi));
    case AracGirisi::TarihSaat:
        return uyari(QStringLiteral("Tarih ve saat ayarları için bir ayar programı bulunamadı.\r\n"
                                    "Tarih ve saati sisteminizin ayarlarından değiştirebilirsiniz."));
    case AracGirisi::Bolgesel:
        return uyari(QStringLiteral("Bölgesel ayarlar için bir ayar programı bulunamadı.\r\n"
                                    "Dil, tarih ve sayı biçimlerini sisteminizin ayarlarından "
                                    "değiştirebilirsiniz."));
    case AracGirisi::Web:
        // Tells an invalid address apart from a valid one that nothing could open.
        if (webAdresi(b.webAdresi).isEmpty())
            return Sonuc::hataRaporu(
                QStringLiteral("Geçerli bir web adresi tanımlanmamış: \"%1\"").arg(b.webAdresi), 53);
        return Sonuc::hataRaporu(
            QStringLiteral("%1 adresi açılamadı: adresleri açacak bir program bulunamadı.").arg(b.webAdresi),
            53);
    case AracGirisi::AgIzleyici:
        return Sonuc::hata(agIzleyiciYokMesaji(), 0, QString(), Simge::Uyari);
    }
    return Sonuc::sessiz(QString());
}

// What an entry says when its program is there but would not start.
Sonuc baslamadi(AracGirisi giris, const AracBaglami &b, const QString &hata)
{
    // Silent entries keep the start error text without showing it.
    if (sessizGiris(giris))
        return Sonuc::sessiz(hata);
    if (giris == AracGirisi::Web)
        return Sonuc::hataRaporu(hata, 5);
    if (giris == AracGirisi::GuncelleInternet || giris == AracGirisi::GuncelleCd)
        return Sonuc::hata(hata, 0, kTarviBasligi, Simge::Hata);
    return Sonuc::hata(hata, 0, aracGirisiBasligi(giris, b.webAdresi).remove(u'&'), Simge::Hata);
}

} // namespace

std::vector<AracAdayi> aracAdaylari(AracGirisi giris, const AracBaglami &baglam)
{
    // The context's platform, not the build's, picks the list, so either list can be produced on
    // any build.
    return baglam.platform == Platform::Windows ? windowsAdaylari(giris, baglam)
                                                : masaustuAdaylari(giris, baglam);
}

AracSonucu aracCalistir(
    AracGirisi giris, const AracBaglami &baglam, ProgramBaslatici &baslatici, const AracSoruIslevi &sor)
{
    AracSonucu sonuc;
    const bool guncelleme = giris == AracGirisi::GuncelleInternet || giris == AracGirisi::GuncelleCd;
    // Update entries need a Yes; a missing callback or a No returns the default result: nothing
    // started and nothing to show.
    if (guncelleme && !(sor && sor(AracSorusu { guncellemeSorusu(giris), kTarviBasligi })))
        return sonuc;

    // Stays empty only if no candidate reached baslat; that decides between the not-found and the
    // start-failed result.
    QString ilkHata;
    for (const AracAdayi &aday : aracAdaylari(giris, baglam)) {
        const QString yol = baslatici.bul(aday.program);
        if (yol.isEmpty())
            continue;
        bool hepsi = true;
        // Once one requirement is missing the && short-circuits, so the remaining ones are not
        // passed to bul.
        for (const QString &gereken : aday.gerekenler)
            hepsi = hepsi && !baslatici.bul(gereken).isEmpty();
        if (!hepsi)
            continue;
        QString hata;
        // The first successful start ends the loop; later candidates are never looked up.
        if (baslatici.baslat(yol, aday.argumanlar, aday.klasor, &hata)) {
            sonuc.baslatildi = true;
            sonuc.baslatilan = aday;
            // The full path from bul is recorded in place of the candidate's name.
            sonuc.baslatilan.program = yol;
            // Only an update asks the program to end.
            sonuc.programiBitir = guncelleme;
            return sonuc;
        }
        // Only the first failure is kept; an empty error text becomes a generic message naming the
        // path.
        if (ilkHata.isEmpty())
            ilkHata = hata.isEmpty() ? QStringLiteral("%1 başlatılamadı.").arg(QDir::toNativeSeparators(yol))
                                     : hata;
    }
    sonuc.sonuc = ilkHata.isEmpty() ? bulunamadi(giris, baglam) : baslamadi(giris, baglam, ilkHata);
    return sonuc;
}

} // namespace belgebas

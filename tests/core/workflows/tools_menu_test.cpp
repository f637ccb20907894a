/*
 * Tests aracCalistir, which serves each tools-menu entry. It asks a ProgramBaslatici which
 * programs exist, starts the first suitable one that starts, or returns a Sonuc saying what is
 * missing. The tests use a KaydedenProgramBaslatici, which records every lookup and start. Its
 * kurulu list decides what is installed and its baslamayanlar list decides what fails to start.
 * The update entries first ask a yes/no question through a callback, while the table-driven cases
 * check that no other entry ever asks. The last tests run SistemProgramBaslaticisi on real files
 * and processes.
 */
#include "workflows/tools_menu.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

using namespace belgebas;

namespace {

// The Turkish literals are converted from UTF-8 so that they compare equal to the QStrings the
// code builds.
QString s(const char *metin)
{
    return QString::fromUtf8(metin);
}

const QString kProgram = s("/opt/belgebas/bin");
const QString kVeri = s("/home/okul/.local/share/belgebas");

AracBaglami baglam(Platform platform = Platform::Masaustu)
{
    AracBaglami b;
    b.platform = platform;
    b.programKlasoru = kProgram;
    b.veriKlasoru = kVeri;
    b.surum = s("1.2.0");
    b.webAdresi = s("www.ornek-yapimci.com.tr");
    b.windowsKlasoru = s("C:/Windows");
    return b;
}

// Answers the update question and counts it.
struct Soran {
    // This same answer is returned to every question asked during a call.
    bool yanit = true;
    // Questions are appended in the order asked, so tests can count them and check their text and
    // title.
    QList<AracSorusu> sorulanlar;
    // The lambda captures this, so the Soran must outlive every aracCalistir call that uses the
    // returned function.
    AracSoruIslevi islev()
    {
        return [this](const AracSorusu &soru) {
            sorulanlar << soru;
            return yanit;
        };
    }
};

// An empty program means nothing may start. In that case mesaj (compared as a prefix), baslik,
// gosterim and simge describe the expected result instead. The defaults of a warning icon shown as
// a message spare the cases that do not differ.
struct Durum {
    const char *ad;
    Platform platform;
    AracGirisi giris;
    QStringList kurulu;
    // What is started; an empty program: nothing.
    QString program {};
    QStringList argumanlar {};
    QString klasor {};
    // Otherwise the message: its text (a prefix), title and how it is shown.
    QString mesaj {};
    QString baslik {};
    Gosterim gosterim = Gosterim::Mesaj;
    Simge simge = Simge::Uyari;
};

const QString kUpdate = kProgram + s("/update");
const QString kSonMesaj = s("Kapatmak için Enter tuşuna basınız.");

// A console monitor runs inside a terminal through this shell line. It runs the tool, then prints
// a blank line and the closing hint, then waits for Enter so the window stays open. For nload the
// line is: nload; printf '\n%s' 'Kapatmak için Enter tuşuna basınız.'; read -r _
QString izleyiciBetigi(const QString &arac)
{
    return s("%1; printf '\\n%s' '%2'; read -r _").arg(arac, kSonMesaj);
}

// The order of kurulu does not choose the program; the code's own preference does. "uçbirim
// debian" lists xterm first yet starts x-terminal-emulator. With xdg-open and gio both present,
// xdg-open gets the folder as its only argument, while gio alone gets "open" first. A bare "tarvi"
// on the path does not count, because only the program folder's tarvi is looked for.
std::vector<Durum> durumlar()
{
    const auto M = Platform::Masaustu;
    const auto W = Platform::Windows;
    // Fallbacks differ by entry. The printer entry falls back to opening the CUPS admin page with
    // xdg-open, but the date entry with only xdg-open installed gives its message. A network
    // monitor needs either a graphical tool or both a terminal and a console tool. A console tool
    // without a terminal, or a terminal alone, gives the same message.
    return {
        // The maker's menu: the program folder's tarvi, silent when it is not there.
        { "tarvi", M, AracGirisi::Tarvi, { kProgram + s("/tarvi") }, kProgram + s("/tarvi"), {}, kProgram },
        { "tarvi.exe", M, AracGirisi::Tarvi, { kProgram + s("/tarvi.exe") }, kProgram + s("/tarvi.exe"), {},
            kProgram },
        { "tarvi yok", M, AracGirisi::Tarvi, { s("tarvi") }, {}, {}, {}, {}, {}, Gosterim::Sessiz },
        { "tarvi windows", W, AracGirisi::Tarvi, { kProgram + s("/tarvi.exe") }, kProgram + s("/tarvi.exe"),
            {}, kProgram },
        // The file manager on the data folder.
        { "gezgin", M, AracGirisi::Gezgin, { s("xdg-open"), s("gio") }, s("xdg-open"), { kVeri }, kVeri },
        { "gezgin gio", M, AracGirisi::Gezgin, { s("gio") }, s("gio"), { s("open"), kVeri }, kVeri },
        { "gezgin yok", M, AracGirisi::Gezgin, {}, {}, {}, {},
            s("Veri klasörünü açacak bir dosya yöneticisi"), s("Windows Gezgini") },
        { "gezgin windows", W, AracGirisi::Gezgin, { s("explorer.exe") }, s("explorer.exe"), {}, kVeri },
        // Word processor and spreadsheet: LibreOffice, silent when it is not installed.
        { "word", M, AracGirisi::Word, { s("libreoffice"), s("lowriter") }, s("libreoffice"),
            { s("--writer") }, kVeri },
        { "lowriter", M, AracGirisi::Word, { s("lowriter") }, s("lowriter"), {}, kVeri },
        { "word yok", M, AracGirisi::Word, { s("localc") }, {}, {}, {}, {}, {}, Gosterim::Sessiz },
        { "excel", M, AracGirisi::Excel, { s("libreoffice") }, s("libreoffice"), { s("--calc") }, kVeri },
        { "localc", M, AracGirisi::Excel, { s("localc"), s("lowriter") }, s("localc"), {}, kVeri },
        { "excel yok", M, AracGirisi::Excel, {}, {}, {}, {}, {}, {}, Gosterim::Sessiz },
        { "word windows", W, AracGirisi::Word, { s("winword.exe") }, s("winword.exe"), {}, kVeri },
        { "excel windows", W, AracGirisi::Excel, { s("excel.exe") }, s("excel.exe"), {}, kVeri },
        // A terminal in the data folder, the first one found.
        { "uçbirim debian", M, AracGirisi::Dos, { s("xterm"), s("x-terminal-emulator") },
            s("x-terminal-emulator"), {}, kVeri },
        { "gnome-terminal", M, AracGirisi::Dos, { s("xterm"), s("gnome-terminal") }, s("gnome-terminal"),
            { s("--working-directory=") + kVeri }, kVeri },
        { "konsole", M, AracGirisi::Dos, { s("konsole") }, s("konsole"), { s("--workdir"), kVeri }, kVeri },
        { "xterm", M, AracGirisi::Dos, { s("xterm") }, s("xterm"), {}, kVeri },
        { "uçbirim yok", M, AracGirisi::Dos, {}, {}, {}, {}, s("Bilgisayarınızda kurulu bir komut satırı"),
            s("Ms-Dos Komut Sistemi") },
        { "komut windows", W, AracGirisi::Dos, { s("cmd.exe") }, s("cmd.exe"), {}, kVeri },
        // Adding a printer: the printer tool, the desktop's settings, else the CUPS page.
        { "yazıcı aracı", M, AracGirisi::Yazici, { s("system-config-printer"), s("gnome-control-center") },
            s("system-config-printer"), {}, kVeri },
        { "yazıcı gnome", M, AracGirisi::Yazici, { s("gnome-control-center"), s("xdg-open") },
            s("gnome-control-center"), { s("printers") }, kVeri },
        { "yazıcı kde", M, AracGirisi::Yazici, { s("kcmshell5") }, s("kcmshell5"),
            { s("kcm_printer_manager") }, kVeri },
        { "yazıcı cups", M, AracGirisi::Yazici, { s("xdg-open") }, s("xdg-open"),
            { s("http://localhost:631/admin") }, kVeri },
        { "yazıcı yok", M, AracGirisi::Yazici, {}, {}, {}, {}, s("Yazıcı eklemek için bir ayar programı"),
            s("Yazıcı Ekle") },
        { "yazıcı windows", W, AracGirisi::Yazici, { s("rundll32.exe") }, s("rundll32.exe"),
            { s("shell32.dll,SHHelpShortcuts_RunDLL"), s("AddPrinter") }, kVeri },
        // Date and time, regional settings.
        { "tarih gnome", M, AracGirisi::TarihSaat, { s("gnome-control-center"), s("kcmshell5") },
            s("gnome-control-center"), { s("datetime") }, kVeri },
        { "tarih kde", M, AracGirisi::TarihSaat, { s("kcmshell5") }, s("kcmshell5"), { s("clock") }, kVeri },
        { "tarih yok", M, AracGirisi::TarihSaat, { s("xdg-open") }, {}, {}, {},
            s("Tarih ve saat ayarları için bir ayar programı"), s("Tarih ve Saat") },
        { "tarih windows", W, AracGirisi::TarihSaat, { s("rundll32.exe") }, s("rundll32.exe"),
            { s("shell32.dll,Control_RunDLL"), s("timedate.cpl") }, kVeri },
        { "bölgesel gnome", M, AracGirisi::Bolgesel, { s("gnome-control-center") }, s("gnome-control-center"),
            { s("region") }, kVeri },
        { "bölgesel kde", M, AracGirisi::Bolgesel, { s("kcmshell5") }, s("kcmshell5"), { s("formats") },
            kVeri },
        { "bölgesel yok", M, AracGirisi::Bolgesel, {}, {}, {}, {},
            s("Bölgesel ayarlar için bir ayar programı"), s("Bölgesel Ayarlar") },
        { "bölgesel windows", W, AracGirisi::Bolgesel, { s("rundll32.exe") }, s("rundll32.exe"),
            { s("shell32.dll,Control_RunDLL"), s("intl.cpl,,0") }, kVeri },
        // The web address, made a full address; a failure is the error report.
        { "web", M, AracGirisi::Web, { s("xdg-open") }, s("xdg-open"),
            { s("http://www.ornek-yapimci.com.tr") }, kVeri },
        { "web yok", M, AracGirisi::Web, {}, {}, {}, {}, s("www.ornek-yapimci.com.tr adresi açılamadı"), {},
            Gosterim::HataRaporu, Simge::Hata },
        { "web windows", W, AracGirisi::Web, { s("rundll32.exe") }, s("rundll32.exe"),
            { s("url.dll,FileProtocolHandler"), s("http://www.ornek-yapimci.com.tr") }, kVeri },
        // The network monitor: a graphical one, else a console one in a terminal.
        { "ağ gnome", M, AracGirisi::AgIzleyici, { s("gnome-system-monitor"), s("xterm"), s("nload") },
            s("gnome-system-monitor"), { s("-r") }, kVeri },
        { "ağ nload", M, AracGirisi::AgIzleyici, { s("xterm"), s("nload"), s("nethogs") }, s("xterm"),
            { s("-e"), s("sh"), s("-c"), izleyiciBetigi(s("nload")) }, kVeri },
        { "ağ nethogs gnome-terminal", M, AracGirisi::AgIzleyici, { s("gnome-terminal"), s("nethogs") },
            s("gnome-terminal"),
            { s("--working-directory=") + kVeri, s("--"), s("sh"), s("-c"), izleyiciBetigi(s("nethogs")) },
            kVeri },
        { "ağ aracı uçbirimsiz", M, AracGirisi::AgIzleyici, { s("nload"), s("iftop") }, {}, {}, {},
            s(" Bilgisayarinizda Kurulu Ağ İzleyici Bulunamadı. "), {} },
        { "ağ yok", M, AracGirisi::AgIzleyici, { s("xterm") }, {}, {}, {},
            s(" Bilgisayarinizda Kurulu Ağ İzleyici Bulunamadı. "), {} },
        { "ağ windows", W, AracGirisi::AgIzleyici, { s("C:/Windows/NETWATCH.EXE") },
            s("C:/Windows/NETWATCH.EXE"), {}, kVeri },
        { "ağ windows yok", W, AracGirisi::AgIzleyici, {}, {}, {}, {},
            s(" Bilgisayarinizda Kurulu Ağ İzleyici Bulunamadı. "), {} },
    };
}

class AracDurumu : public ::testing::TestWithParam<Durum> { };

// No case may ask a question or end the program. If a program is expected, exactly one start is
// recorded with that program, those arguments and that folder. Otherwise nothing starts and the
// result fails with the expected gosterim. A silent case checks nothing more.
TEST_P(AracDurumu, StartsTheFirstInstalledWayOrSaysWhatIsMissing)
{
    const Durum &d = GetParam();
    KaydedenProgramBaslatici baslatici;
    baslatici.kurulu = d.kurulu;
    Soran soran;
    const AracSonucu sonuc = aracCalistir(d.giris, baglam(d.platform), baslatici, soran.islev());
    EXPECT_TRUE(soran.sorulanlar.isEmpty());
    EXPECT_FALSE(sonuc.programiBitir);
    if (!d.program.isEmpty()) {
        ASSERT_EQ(baslatici.baslatilanlar.size(), 1);
        const auto &b = baslatici.baslatilanlar.first();
        EXPECT_EQ(b.program, d.program);
        EXPECT_EQ(b.argumanlar, d.argumanlar);
        EXPECT_EQ(b.klasor, d.klasor);
        EXPECT_TRUE(sonuc.baslatildi);
        EXPECT_TRUE(sonuc.sonuc.tamam);
        EXPECT_EQ(sonuc.baslatilan.program, d.program);
        return;
    }
    EXPECT_TRUE(baslatici.baslatilanlar.isEmpty());
    EXPECT_FALSE(sonuc.baslatildi);
    EXPECT_FALSE(sonuc.sonuc.tamam);
    EXPECT_EQ(sonuc.sonuc.gosterim, d.gosterim);
    if (d.gosterim == Gosterim::Sessiz)
        return;
    EXPECT_TRUE(sonuc.sonuc.metin.startsWith(d.mesaj)) << sonuc.sonuc.metin.toStdString();
    EXPECT_EQ(sonuc.sonuc.baslik, d.baslik);
    EXPECT_EQ(sonuc.sonuc.simge, d.simge);
}

// Test names may contain only letters, digits and underscores. Each other byte becomes '_',
// including each of the two UTF-8 bytes of ç, so "uçbirim yok" at index 20 becomes
// "u__birim_yok_20". The index keeps names distinct when two of them would collapse to the same
// text.
INSTANTIATE_TEST_SUITE_P(
    Girisler, AracDurumu, ::testing::ValuesIn(durumlar()), [](const ::testing::TestParamInfo<Durum> &bilgi) {
        std::string ad;
        for (const char c : std::string(bilgi.param.ad))
            ad += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return ad + "_" + std::to_string(bilgi.index);
    });

// An empty callback is enough here because this entry never asks. With nothing installed, the
// message keeps its leading and trailing blanks and has no title.
TEST(AracMenusu, NetworkMonitorMessageKeepsItsBlanksAndHasNoTitle)
{
    KaydedenProgramBaslatici baslatici;
    const AracSonucu sonuc = aracCalistir(AracGirisi::AgIzleyici, baglam(), baslatici, {});
    EXPECT_EQ(sonuc.sonuc.metin, s(" Bilgisayarinizda Kurulu Ağ İzleyici Bulunamadı. "));
    EXPECT_TRUE(sonuc.sonuc.baslik.isEmpty());
    EXPECT_EQ(sonuc.sonuc.simge, Simge::Uyari);
    EXPECT_EQ(sonuc.sonuc.gosterim, Gosterim::Mesaj);
}

// Describes one updater entry: the second line of its question and the arguments the updater must
// receive.
struct GuncellemeDurumu {
    AracGirisi giris;
    QString ikinciSatir;
    QStringList argumanlar;
};

// The same recorder is reused across the calls below. Its start count therefore grows from 1 to 2
// and then stays at 2 when the updater is missing.
TEST(AracMenusu, UpdateAsksFirstAndNoChangesNothing)
{
    const GuncellemeDurumu durumlar[] = {
        { AracGirisi::GuncelleInternet,
            s("(Bu programı kullanabilmek için bilgisayarın internete bağlı olması gerekir.)"),
            { s("trv2000"), s("11") } },
        { AracGirisi::GuncelleCd,
            s("(Bu programı kullanabilmek için bilgisayarda CD sürücü olması gereklidir.)"),
            { s("tarvicd"), s("11"), s("1.2.0") } },
    };
    for (const GuncellemeDurumu &d : durumlar) {
        // Labels every failure in this iteration with the entry's name.
        SCOPED_TRACE(aracGirisiAdi(d.giris).toStdString());
        KaydedenProgramBaslatici baslatici;
        // The updater is installed from the start, so the No answer proves it is not even searched
        // for when present.
        baslatici.kurulu << kUpdate;
        Soran soran;
        soran.yanit = false;
        AracSonucu sonuc = aracCalistir(d.giris, baglam(), baslatici, soran.islev());
        ASSERT_EQ(soran.sorulanlar.size(), 1);
        EXPECT_EQ(
            soran.sorulanlar[0].metin, s("Programınızı GÜNCELLEMEK istiyor musunuz?\r\n") + d.ikinciSatir);
        EXPECT_EQ(soran.sorulanlar[0].baslik, s("TARVİ"));
        EXPECT_TRUE(baslatici.sorulanlar.isEmpty()) << "nothing is looked for after No";
        EXPECT_TRUE(baslatici.baslatilanlar.isEmpty());
        EXPECT_TRUE(sonuc.sonuc.tamam);
        EXPECT_FALSE(sonuc.programiBitir);

        // Yes with the updater there: started in the program folder, then the program ends.
        soran.yanit = true;
        sonuc = aracCalistir(d.giris, baglam(), baslatici, soran.islev());
        ASSERT_EQ(baslatici.baslatilanlar.size(), 1);
        EXPECT_EQ(baslatici.baslatilanlar[0].program, kUpdate);
        EXPECT_EQ(baslatici.baslatilanlar[0].argumanlar, d.argumanlar);
        EXPECT_EQ(baslatici.baslatilanlar[0].klasor, kProgram);
        EXPECT_TRUE(sonuc.programiBitir);

        // Windows: update.exe with the same arguments.
        baslatici.kurulu = QStringList { kProgram + s("/update.exe") };
        sonuc = aracCalistir(d.giris, baglam(Platform::Windows), baslatici, soran.islev());
        // Two starts are recorded because the recorder kept the desktop start from above.
        ASSERT_EQ(baslatici.baslatilanlar.size(), 2);
        EXPECT_EQ(baslatici.baslatilanlar[1].program, kProgram + s("/update.exe"));
        EXPECT_EQ(baslatici.baslatilanlar[1].argumanlar, d.argumanlar);
        EXPECT_TRUE(sonuc.programiBitir);

        // Yes without it: the message, and the program goes on.
        baslatici.kurulu.clear();
        sonuc = aracCalistir(d.giris, baglam(), baslatici, soran.islev());
        EXPECT_EQ(baslatici.baslatilanlar.size(), 2);
        EXPECT_FALSE(sonuc.programiBitir);
        EXPECT_EQ(sonuc.sonuc.metin, s("Güncelleme programınız bulunamadı."));
        EXPECT_EQ(sonuc.sonuc.baslik, s("TARVİ"));
        EXPECT_EQ(sonuc.sonuc.simge, Simge::Hata);
        EXPECT_EQ(sonuc.sonuc.gosterim, Gosterim::Mesaj);
    }
}

// When gnome-control-center fails to start, the next installed program, kcmshell5, is tried and
// the result is a success. When both fail, the error message names gnome-control-center.
TEST(AracMenusu, AProgramThatWillNotStartGivesWayToTheNextAndIsReportedLast)
{
    KaydedenProgramBaslatici baslatici;
    baslatici.kurulu = QStringList { s("gnome-control-center"), s("kcmshell5") };
    baslatici.baslamayanlar = QStringList { s("gnome-control-center") };
    AracSonucu sonuc = aracCalistir(AracGirisi::TarihSaat, baglam(), baslatici, {});
    ASSERT_EQ(baslatici.baslatilanlar.size(), 1);
    EXPECT_EQ(baslatici.baslatilanlar[0].program, s("kcmshell5"));
    EXPECT_TRUE(sonuc.sonuc.tamam);

    baslatici.baslamayanlar << s("kcmshell5");
    sonuc = aracCalistir(AracGirisi::TarihSaat, baglam(), baslatici, {});
    EXPECT_FALSE(sonuc.sonuc.tamam);
    EXPECT_EQ(sonuc.sonuc.gosterim, Gosterim::Mesaj);
    EXPECT_EQ(sonuc.sonuc.simge, Simge::Hata);
    EXPECT_TRUE(sonuc.sonuc.metin.contains(s("gnome-control-center"))) << sonuc.sonuc.metin.toStdString();

    // The silent entries stay silent; the updater does not end the program.
    baslatici.kurulu = QStringList { s("libreoffice"), kUpdate };
    // Every installed program, the updater included, also fails to start.
    baslatici.baslamayanlar = baslatici.kurulu;
    sonuc = aracCalistir(AracGirisi::Word, baglam(), baslatici, {});
    EXPECT_EQ(sonuc.sonuc.gosterim, Gosterim::Sessiz);
    // The callback always answers yes, so the updater's failed start is reached. That failure
    // gives a TARVİ message, and the program is not ended.
    sonuc = aracCalistir(
        AracGirisi::GuncelleInternet, baglam(), baslatici, [](const AracSorusu &) { return true; });
    EXPECT_FALSE(sonuc.programiBitir);
    EXPECT_EQ(sonuc.sonuc.baslik, s("TARVİ"));
    EXPECT_EQ(sonuc.sonuc.gosterim, Gosterim::Mesaj);
}

// An empty, ftp or file address is refused before any start, even with xdg-open installed. The
// refusal is reported as an error report without a title.
TEST(AracMenusu, WebAddressThatIsNoWebAddressIsReportedNotOpened)
{
    KaydedenProgramBaslatici baslatici;
    baslatici.kurulu = QStringList { s("xdg-open") };
    for (const char *adres : { "", "ftp://ornek.com.tr", "file:///etc/passwd" }) {
        AracBaglami b = baglam();
        b.webAdresi = s(adres);
        const AracSonucu sonuc = aracCalistir(AracGirisi::Web, b, baslatici, {});
        EXPECT_FALSE(sonuc.sonuc.tamam) << adres;
        EXPECT_EQ(sonuc.sonuc.gosterim, Gosterim::HataRaporu) << adres;
        EXPECT_TRUE(sonuc.sonuc.baslik.isEmpty()) << "the error report names no routine";
    }
    // The recorder is shared by all three iterations, so one empty check proves none of them
    // started anything.
    EXPECT_TRUE(baslatici.baslatilanlar.isEmpty());
}

// aracGirisleri gives the entries in menu order under these names. The Web caption is the web
// address passed in. The "&" in the Tarvi caption is Qt's marker for the shortcut letter.
TEST(AracMenusu, EntriesAndCaptionsInMenuOrder)
{
    QStringList adlar;
    for (const AracGirisi g : aracGirisleri())
        adlar << aracGirisiAdi(g);
    EXPECT_EQ(adlar,
        (QStringList { s("cmdtarvi"), s("mnu_ver_guncelle_int"), s("mnu_cdden_guncelle"), s("mnu_gezgin"),
            s("mnu_word"), s("mnu_excel"), s("mnu_dos"), s("mnu_yazici"), s("mnu_tarih"), s("mnu_bolgesel"),
            s("mnu_www"), s("mnu_agizle") }));
    EXPECT_EQ(aracGirisiBasligi(AracGirisi::Web, s("www.x.com")), s("www.x.com"));
    EXPECT_EQ(aracGirisiBasligi(AracGirisi::Tarvi), s("&Tarvi"));
}

// Each recorder becomes the global starter while it lives and restores the previous one when
// destroyed, so nested recorders unwind like a stack. Outside any recorder the global starter is a
// SistemProgramBaslaticisi.
TEST(AracMenusu, RecorderIsInstalledWhileItLives)
{
    ProgramBaslatici *sistem = &programBaslatici();
    {
        KaydedenProgramBaslatici kayit;
        EXPECT_EQ(&programBaslatici(), &kayit);
        {
            KaydedenProgramBaslatici ic;
            EXPECT_EQ(&programBaslatici(), &ic);
        }
        EXPECT_EQ(&programBaslatici(), &kayit);
    }
    EXPECT_EQ(&programBaslatici(), sistem);
    EXPECT_NE(dynamic_cast<SistemProgramBaslaticisi *>(sistem), nullptr);
}

// ---- The system's starter, on real programs -----------------------------------------------

TEST(SistemBaslaticisi, FindsInstalledProgramsOnlyAndProgramFilesThatCanRun)
{
    // bul turns a program name such as sh into an absolute path. It returns empty for an unknown
    // name, an empty string, a missing file, a folder, and a file without execute permission. An
    // executable file given by its path comes back exactly as given.
    SistemProgramBaslaticisi b;
    const QString sh = b.bul(s("sh"));
    ASSERT_FALSE(sh.isEmpty());
    EXPECT_TRUE(QFileInfo(sh).isAbsolute());
    EXPECT_TRUE(b.bul(s("belgebas-olmayan-program-xyz")).isEmpty());
    EXPECT_TRUE(b.bul(QString()).isEmpty());

    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QString betik = QDir(klasor.path()).filePath(s("update"));
    QFile f(betik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // The script only gets the owner's execute bit from setPermissions below.
    EXPECT_TRUE(b.bul(betik).isEmpty()) << "not executable";
    ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    EXPECT_EQ(b.bul(betik), betik);
    EXPECT_TRUE(b.bul(QDir(klasor.path()).filePath(s("tarvi"))).isEmpty());
    EXPECT_TRUE(b.bul(klasor.path()).isEmpty()) << "a folder is no program";
}

TEST(SistemBaslaticisi, StartsDetachedWithTheArgumentsInTheFolder)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QDir k(klasor.path());
    const QString betik = k.filePath(s("update"));
    {
        QFile f(betik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written under another name and moved, so that the reader never sees half of it.
        f.write(
            "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > cikti.tmp && mv cikti.tmp cikti\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    }
    SistemProgramBaslaticisi b;
    QString hata;
    // The last argument holds spaces, quotes and $HOME. Since the script must echo it unchanged,
    // this shows the arguments reach the program without shell splitting or expansion.
    const QStringList argumanlar { s("tarvicd"), s("11"), s("1.2.0"), s("boşluklu ve 'tırnaklı' $HOME") };
    ASSERT_TRUE(b.baslat(betik, argumanlar, klasor.path(), &hata)) << hata.toStdString();
    const QString cikti = k.filePath(s("cikti"));
    // A detached start returns before the script runs, so the test polls every 20 ms for up to 60
    // s until the output file appears.
    QDeadlineTimer sure(60000);
    while (!QFileInfo::exists(cikti) && !sure.hasExpired())
        QThread::msleep(20);
    QFile f(cikti);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList satirlar = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The expected five lines are the working folder followed by the four arguments.
    ASSERT_EQ(satirlar.size(), 5);
    // Both paths are canonicalised so that a symbolic link in the temporary path does not make
    // pwd's output differ.
    EXPECT_EQ(QFileInfo(satirlar[0]).canonicalFilePath(), QFileInfo(klasor.path()).canonicalFilePath());
    EXPECT_EQ(satirlar.mid(1), argumanlar);
}

TEST(SistemBaslaticisi, SaysWhyAProgramDidNotStart)
{
    // A program that cannot be started makes baslat return false. hata then names the program's
    // path and says it could not be started.
    SistemProgramBaslaticisi b;
    QString hata;
    EXPECT_FALSE(b.baslat(s("/olmayan/klasor/update"), {}, QDir::tempPath(), &hata));
    EXPECT_TRUE(hata.contains(s("/olmayan/klasor/update"))) << hata.toStdString();
    EXPECT_TRUE(hata.contains(s("başlatılamadı"))) << hata.toStdString();
}

} // namespace

/*
 * Routes every message, question, warning and program exit through one installed MesajKutusu. By
 * default that is a real implementation built on QMessageBox. KaydedenMesajKutusu installs itself
 * for its lifetime, recording messages and scripted answers instead of showing boxes.
 * PencereRaporlayici sends error reports and warnings from other threads to the application's
 * thread, where the installed box handles them. Both installers restore what was there before when
 * destroyed.
 */
#include "gui/common/messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTextStream>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace belgebas::gui {

namespace {

class GercekMesajKutusu final : public MesajKutusu {
public:
    Yanit goster(QWidget *sahip, const Mesaj &mesaj) override
    {
        // The QPointer notices if the box is deleted during exec, for instance together with its
        // owner; the answer is then Iptal.
        QPointer<QMessageBox> kutu = mesajKutusuOlustur(sahip, mesaj);
        kutu->exec();
        if (!kutu)
            return Yanit::Iptal;
        // Escape leaves no clicked button, so basilan is NoButton and the default branch answers.
        // Cancel also lands there: with Tamam/Iptal it gives Iptal.
        const QMessageBox::StandardButton basilan = kutu->standardButton(kutu->clickedButton());
        delete kutu;
        switch (basilan) {
        case QMessageBox::Ok:
            return Yanit::Tamam;
        case QMessageBox::Yes:
            return Yanit::Evet;
        case QMessageBox::No:
            return Yanit::Hayir;
        default:
            // Escape or the close box: the box's way out.
            return mesaj.dugmeler == Dugmeler::EvetHayir ? Yanit::Hayir
                : mesaj.dugmeler == Dugmeler::Tamam      ? Yanit::Tamam
                                                         : Yanit::Iptal;
        }
    }

    void programiBitir(int cikisKodu) override
    {
        // Leaves every running event loop, modal ones too; before the main loop runs there is
        // nothing to return to.
        if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(cikisKodu);
        else
            std::exit(cikisKodu);
    }

    void uyari(const QString &metin) override
    {
        QTextStream err(stderr);
        err << metin << Qt::endl;
    }
};

// The real box lives for the whole program, so kurulu is never null.
GercekMesajKutusu gercekKutu;
MesajKutusu *kurulu = &gercekKutu;

// A modal dialog wins so that the report sits above it; the result may be null.
QWidget *etkinPencere()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

} // namespace

MesajKutusu &mesajKutusu()
{
    return *kurulu;
}

MesajKutusu *mesajKutusuKur(MesajKutusu *kutu)
{
    // A null argument restores the real box. The previous box is returned as null when it was the
    // real one, so passing the returned value back restores the state exactly, including for
    // nested recorders undone in reverse order.
    MesajKutusu *onceki = kurulu;
    kurulu = kutu ? kutu : &gercekKutu;
    return onceki == &gercekKutu ? nullptr : onceki;
}

QString programAdi()
{
    return QStringLiteral("Belge Basımı");
}

QMessageBox *mesajKutusuOlustur(QWidget *sahip, const Mesaj &mesaj)
{
    auto *kutu = new QMessageBox(sahip);
    kutu->setObjectName(QStringLiteral("mesaj_kutusu"));
    // An empty title becomes the program's name.
    kutu->setWindowTitle(mesaj.baslik.isEmpty() ? programAdi() : mesaj.baslik);
    QString metin = mesaj.metin;
    // CRLF line ends become LF; plain-text format shows any markup literally.
    kutu->setText(metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    kutu->setTextFormat(Qt::PlainText);
    switch (mesaj.simge) {
    case Simge::Bilgi:
        kutu->setIcon(QMessageBox::Information);
        break;
    case Simge::Uyari:
        kutu->setIcon(QMessageBox::Warning);
        break;
    case Simge::Hata:
        kutu->setIcon(QMessageBox::Critical);
        break;
    case Simge::Soru:
        kutu->setIcon(QMessageBox::Question);
        break;
    }
    switch (mesaj.dugmeler) {
    // A single OK button needs no default set.
    case Dugmeler::Tamam:
        kutu->setStandardButtons(QMessageBox::Ok);
        break;
    case Dugmeler::TamamIptal:
        kutu->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        kutu->setDefaultButton(QMessageBox::Ok);
        break;
    case Dugmeler::EvetHayir:
        kutu->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        kutu->setDefaultButton(QMessageBox::Yes);
        break;
    case Dugmeler::EvetHayirIptal:
        kutu->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        kutu->setDefaultButton(QMessageBox::Yes);
        break;
    }
    return kutu;
}

Yanit mesajGoster(QWidget *sahip, const QString &metin, const QString &baslik, Simge simge, Dugmeler dugmeler)
{
    return mesajKutusu().goster(sahip, Mesaj { metin, baslik, simge, dugmeler });
}

namespace {

// The report's answer; the program is ended already when it must.
Yanit hataRaporuSor(QWidget *sahip, const HataRaporu &rapor)
{
    // Every stacked override cursor is removed so the report is shown with the normal pointer.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // The executable's file name without its extension.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const Yanit yanit = mesajKutusu().goster(sahip,
        Mesaj { hataRaporuMetni(rapor, program), QStringLiteral("Genel HATA"), Simge::Hata,
            Dugmeler::TamamIptal });
    // The program ends on any answer but OK, or on OK when the report does not allow going on.
    // With a recording box programiBitir returns, and so does this function.
    if (yanit != Yanit::Tamam || !rapor.devam)
        mesajKutusu().programiBitir(1);
    return yanit;
}

} // namespace

bool hataRaporuGoster(QWidget *sahip, const HataRaporu &rapor)
{
    // True only when OK was chosen and the report allows going on.
    return hataRaporuSor(sahip, rapor) == Yanit::Tamam && rapor.devam;
}

bool sonucGoster(QWidget *sahip, const Sonuc &sonuc)
{
    // A successful result shows nothing and returns true; every failure returns false, even a
    // silent one.
    if (sonuc.tamam)
        return true;
    switch (sonuc.gosterim) {
    case Gosterim::Sessiz:
        break;
    case Gosterim::Mesaj:
        mesajKutusu().goster(sahip, Mesaj { sonuc.metin, sonuc.baslik, sonuc.simge, Dugmeler::Tamam });
        break;
    case Gosterim::HataRaporu:
        // The callers that ask for the report go on after OK; the title names the routine.
        hataRaporuGoster(sahip, HataRaporu { sonuc.numara, sonuc.metin, sonuc.baslik, true });
        break;
    }
    return false;
}

bool acilisGoster(QWidget *pencere, const Sonuc &acilis)
{
    if (acilis.tamam)
        return true;
    sonucGoster(pencere, acilis);
    // After its message the window is disabled, so nothing in it can be used.
    pencere->setEnabled(false);
    return false;
}

// ---- The recorder ---------------------------------------------------------------------------

KaydedenMesajKutusu::KaydedenMesajKutusu() : onceki_(mesajKutusuKur(this)) { }

KaydedenMesajKutusu::~KaydedenMesajKutusu()
{
    mesajKutusuKur(onceki_);
}

// Records the message, its owner's object name and the calling thread. Scripted answers are used
// in order first; after them OK-type boxes answer Tamam and Yes-type ones Evet.
Yanit KaydedenMesajKutusu::goster(QWidget *sahip, const Mesaj &mesaj)
{
    gosterilenler.append(mesaj);
    sahipler.append(sahip ? sahip->objectName() : QString());
    iplikler.append(QThread::currentThread());
    if (!yanitlar.isEmpty())
        return yanitlar.takeFirst();
    switch (mesaj.dugmeler) {
    case Dugmeler::Tamam:
    case Dugmeler::TamamIptal:
        return Yanit::Tamam;
    case Dugmeler::EvetHayir:
    case Dugmeler::EvetHayirIptal:
        return Yanit::Evet;
    }
    return Yanit::Tamam;
}

void KaydedenMesajKutusu::programiBitir(int cikisKodu)
{
    bitisKodu = cikisKodu;
}

void KaydedenMesajKutusu::uyari(const QString &metin)
{
    uyarilar.append(metin);
}

// ---- The reporter ---------------------------------------------------------------------------

bool PencereRaporlayici::hataRaporu(const HataRaporu &rapor)
{
    QCoreApplication *uygulama = QCoreApplication::instance();
    // With no application object the report goes to stderr and the caller goes on (true).
    if (!uygulama) {
        QTextStream err(stderr);
        err << hataRaporuMetni(rapor).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
        return true;
    }
    if (QThread::currentThread() == uygulama->thread())
        return hataRaporuSor(etkinPencere(), rapor) == Yanit::Tamam;
    Yanit yanit = Yanit::Iptal;
    // The blocking connection waits until the application thread has answered, so capturing the
    // locals by reference holds.
    QMetaObject::invokeMethod(
        uygulama, [&rapor, &yanit] { yanit = hataRaporuSor(etkinPencere(), rapor); },
        Qt::BlockingQueuedConnection);
    return yanit == Yanit::Tamam;
}

void PencereRaporlayici::uyari(const QString &metin)
{
    QCoreApplication *uygulama = QCoreApplication::instance();
    if (!uygulama) {
        QTextStream err(stderr);
        err << metin << Qt::endl;
        return;
    }
    if (QThread::currentThread() == uygulama->thread())
        mesajKutusu().uyari(metin);
    else
        QMetaObject::invokeMethod(
            uygulama, [metin] { mesajKutusu().uyari(metin); }, Qt::QueuedConnection);
}

// The previous reporter returned by raporlayiciKur is put back by the destructor.
PencereRaporlayiciKurulumu::PencereRaporlayiciKurulumu() : onceki_(raporlayiciKur(&raporlayici_)) { }

PencereRaporlayiciKurulumu::~PencereRaporlayiciKurulumu()
{
    raporlayiciKur(onceki_);
}

} // namespace belgebas::gui

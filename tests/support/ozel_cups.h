#pragma once

#include "support/cli_runner.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace belgebas::test {

// A CUPS scheduler of the tests' own, run as the current user (filters as lp under root): its
// configuration, spool, state and socket in a temporary folder, file devices allowed, nothing
// browsed or shared. CUPS_SERVER and CUPS_SERVERROOT point this process (and the tools it
// starts) at it, so the machine's own scheduler and queues are neither seen nor touched.
// libcups reads CUPS_SERVER once, at its first use: start this before anything prints.
class OzelCups {
public:
    OzelCups() = default;
    ~OzelCups();
    OzelCups(const OzelCups &) = delete;
    OzelCups &operator=(const OzelCups &) = delete;

    // Writes the configuration, starts cupsd and waits until it answers.
    bool baslat(QString *hata);
    // Stops cupsd, gives the environment back and removes the folder.
    void durdur();

    QString klasor() const { return m_klasor ? m_klasor->path() : QString(); }
    QString soket() const;
    QString ciktiKlasoru() const;
    QString ppdYolu(const QString &kuyruk) const; // the server's copy of a queue's PPD

    // The model name (lpinfo -m) of a driver by its description, e.g. "Generic PDF Printer".
    QString model(const QString &aciklama, QString *hata);
    // A queue writing every job into `dosya` (file device), enabled and accepting jobs.
    // `surucu` is {"-m", model} or {"-P", ppd file}.
    bool kuyrukEkle(const QString &ad, const QString &dosya, const QStringList &surucu, QString *hata);
    bool kuyrukSil(const QString &ad, QString *hata = nullptr);

    // Runs a CUPS tool (lpadmin, lpstat, cupsreject, ...) against this server.
    CliSonucu arac(const QString &ad, const QStringList &argumanlar);

private:
    bool yapilandir(QString *hata);
    bool cevapVeriyor();

    std::unique_ptr<QTemporaryDir> m_klasor;
    std::unique_ptr<QProcess> m_cupsd;
    QByteArray m_eskiSunucu, m_eskiKok;
    bool m_eskiSunucuVar = false, m_eskiKokVar = false;
};

} // namespace belgebas::test

#pragma once

#include <QMarginsF>
#include <QString>

namespace belgebas {

// A portrait sheet's unprintable edges (left, top, right, bottom) as a landscape page sees them
// when the printer turns the page by `donus` degrees onto the sheet: +90 counter-clockwise
// (the usual way, PostScript's Plus90), -90 clockwise.
QMarginsF yatayKenarlar(const QMarginsF &dikey, int donus);

#ifdef BELGEBAS_CUPS

// A CUPS queue as the printer sink uses it beside Qt: Qt draws the document with the queue's
// paper and margins, these hand it over and read back what Qt does not tell.
namespace cups {

// The way the queue's driver turns landscape pages (its PPD's *LandscapeOrientation): 90 or -90.
// 90 when the queue has no PPD or does not say.
int yatayDonusu(const QString &kuyruk);

// False with a message when the queue is gone or does not take jobs now.
bool isAlabilir(const QString &kuyruk, QString *error);

struct IsSecenekleri {
    QString belgeAdi;
    QString kagit; // the paper's name as the queue knows it ("A4", "Custom.510x709")
    bool yatay = false;
    bool yuksekKalite = false;
};

// Sends a finished document (PDF) as one job; the job's number, or 0 with a message.
int gonder(const QString &kuyruk, const QString &dosya, const IsSecenekleri &secenekler, QString *error);

} // namespace cups

#endif

} // namespace belgebas

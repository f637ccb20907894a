#include "printing/cups_kuyrugu.h"

#ifdef BELGEBAS_CUPS
#include <QFile>
#include <QTemporaryFile>

#include <cups/cups.h>
#include <cups/ppd.h>
#endif

namespace belgebas {

QMarginsF yatayKenarlar(const QMarginsF &d, int donus)
{
    // Turned counter-clockwise the sheet's bottom edge becomes the page's left, its left the
    // page's top; clockwise its top becomes the left and its right the top.
    if (donus < 0)
        return QMarginsF(d.top(), d.right(), d.bottom(), d.left());
    return QMarginsF(d.bottom(), d.left(), d.top(), d.right());
}

#ifdef BELGEBAS_CUPS

namespace cups {

namespace {

// "Ad/örnek" names an instance of a queue; CUPS takes jobs by the queue's name.
QByteArray kuyrukAdi(const QString &kuyruk)
{
    return kuyruk.section(u'/', 0, 0).toUtf8();
}

enum class Durum { Hazir, Yok, KabulEtmiyor, Ulasilamiyor };

Durum kuyrukDurumu(const QString &kuyruk)
{
    cups_dest_t *hedef = cupsGetNamedDest(CUPS_HTTP_DEFAULT, kuyrukAdi(kuyruk).constData(), nullptr);
    if (!hedef)
        return cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ? Durum::Ulasilamiyor : Durum::Yok;
    const char *kabul = cupsGetOption("printer-is-accepting-jobs", hedef->num_options, hedef->options);
    const bool alir = !kabul || qstrcmp(kabul, "false") != 0;
    cupsFreeDests(1, hedef);
    return alir ? Durum::Hazir : Durum::KabulEtmiyor;
}

QString durumMetni(Durum durum, const QString &kuyruk)
{
    switch (durum) {
    case Durum::Yok:
        return QStringLiteral("\"%1\" adlı yazıcı bulunamadı; yazıcı kaldırılmış olabilir. "
                              "Belgeler basılmadı.")
            .arg(kuyruk);
    case Durum::KabulEtmiyor:
        return QStringLiteral("\"%1\" adlı yazıcı şu anda iş kabul etmiyor. Belgeler basılmadı.").arg(kuyruk);
    case Durum::Ulasilamiyor:
        return QStringLiteral("Yazdırma hizmetine ulaşılamadı; belgeler \"%1\" adlı yazıcıya gönderilemedi.")
            .arg(kuyruk);
    case Durum::Hazir:
        break;
    }
    return QString();
}

} // namespace

int yatayDonusu(const QString &kuyruk)
{
    // The PPD is the only place that says it; the IPP attributes do not.
    QTemporaryFile ppd;
    if (!ppd.open())
        return 90;
    ppd.close();
    char yol[4096];
    qstrncpy(yol, QFile::encodeName(ppd.fileName()).constData(), sizeof yol);
    time_t degisme = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const http_status_t durum
        = cupsGetPPD3(CUPS_HTTP_DEFAULT, kuyrukAdi(kuyruk).constData(), &degisme, yol, sizeof yol);
#pragma GCC diagnostic pop
    // On a local server the file may have become a link to the server's own copy.
    QFile metin(ppd.fileName());
    if (durum != HTTP_STATUS_OK || !metin.open(QIODevice::ReadOnly))
        return 90;
    while (!metin.atEnd()) {
        const QByteArray satir = metin.readLine().trimmed();
        if (satir.startsWith("*LandscapeOrientation:"))
            return satir.mid(22).trimmed() == "Minus90" ? -90 : 90;
    }
    return 90;
}

bool isAlabilir(const QString &kuyruk, QString *error)
{
    const Durum durum = kuyrukDurumu(kuyruk);
    if (durum != Durum::Hazir && error)
        *error = durumMetni(durum, kuyruk);
    return durum == Durum::Hazir;
}

int gonder(const QString &kuyruk, const QString &dosya, const IsSecenekleri &secenekler, QString *error)
{
    // What Qt itself would ask for, and the quality: 4 normal, 5 high.
    cups_option_t *liste = nullptr;
    int sayi = 0;
    const QByteArray kagit = secenekler.kagit.toUtf8();
    if (!kagit.isEmpty())
        sayi = cupsAddOption("media", kagit.constData(), sayi, &liste);
    sayi = cupsAddOption("sides", "one-sided", sayi, &liste);
    if (secenekler.yatay)
        sayi = cupsAddOption("landscape", "", sayi, &liste);
    sayi = cupsAddOption("print-quality", secenekler.yuksekKalite ? "5" : "4", sayi, &liste);
    const int is = cupsPrintFile2(CUPS_HTTP_DEFAULT, kuyrukAdi(kuyruk).constData(),
        QFile::encodeName(dosya).constData(), secenekler.belgeAdi.toUtf8().constData(), sayi, liste);
    cupsFreeOptions(sayi, liste);
    if (is <= 0) {
        const ipp_status_t hata = cupsLastError();
        const QString ileti = QString::fromUtf8(cupsLastErrorString());
        if (error) {
            // libcups tells a vanished queue only as "no such file"; the queue says what is wrong.
            const Durum durum = hata == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? Durum::KabulEtmiyor
                : hata == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE              ? Durum::Ulasilamiyor
                                                                            : kuyrukDurumu(kuyruk);
            *error = durum != Durum::Hazir
                ? durumMetni(durum, kuyruk)
                : QStringLiteral("Belgeler \"%1\" adlı yazıcıya gönderilemedi: %2").arg(kuyruk, ileti);
        }
        return 0;
    }
    return is;
}

} // namespace cups

#endif

} // namespace belgebas

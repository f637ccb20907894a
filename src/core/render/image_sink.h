#pragma once

#include "render/certificate_page.h"
#include "render/certificate_painter.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace belgebas {

// One PNG per certificate in a folder: sayfa-0001.png, sayfa-0002.png, ... at a chosen
// resolution on a white ground. Pages are written into a hidden folder beside them;
// finish() moves them into place (creating the folder when only its parent exists).
class ImageSink final : public PageSink {
public:
    explicit ImageSink(const QString &klasor, int dpi = 150);
    ~ImageSink() override;

    bool open(QString *hata);
    bool addPage(const CertificatePage &page, QString *hata) override;
    bool finish(QString *hata) override;
    void abort() override;

    int sayfaSayisi() const { return static_cast<int>(m_dosyalar.size()); }
    static QString dosyaAdi(int sayfaNo); // "sayfa-0001.png"

private:
    QString m_klasor;
    int m_dpi;
    std::unique_ptr<QTemporaryDir> m_gecici;
    QStringList m_dosyalar;
    QImage m_resim;
    TasmaIzleyici m_tasma;
};

} // namespace belgebas

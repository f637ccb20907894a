#pragma once

// Small helpers for tests of the settings files: whole-file bytes and a reporter that
// collects what would have been shown to the user.

#include "common/error_report.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

namespace belgebas::test {

inline QByteArray dosyaBaytlari(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline bool dosyaYaz(const QString &yol, const QByteArray &bytes)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Installed for its lifetime; the previous reporter comes back afterwards.
class ToplayanRaporlayici final : public Raporlayici {
public:
    ToplayanRaporlayici() : onceki_(raporlayiciKur(this)) { }
    ~ToplayanRaporlayici() override { raporlayiciKur(onceki_); }
    ToplayanRaporlayici(const ToplayanRaporlayici &) = delete;
    ToplayanRaporlayici &operator=(const ToplayanRaporlayici &) = delete;

    bool hataRaporu(const HataRaporu &rapor) override
    {
        raporlar.push_back(rapor);
        return true;
    }
    void uyari(const QString &metin) override { uyarilar.push_back(metin); }

    std::vector<HataRaporu> raporlar;
    std::vector<QString> uyarilar;

private:
    Raporlayici *onceki_;
};

} // namespace belgebas::test

#pragma once

#include <QString>

#include <array>

namespace belgebas {

// The training systems of ymeslek.ini, as the options of frmMeslekler offer them.
enum class MeslekSistemi { YeniModuler, Moduler, Eski };

// Reception, service, sales, cookery: the order of the boxes txtKod(0..3).
using MeslekKodlari = std::array<QString, 4>;

struct KodGorunumu {
    MeslekKodlari kodlar;
    QString label1_1; // caption over the reception box
    QString label1_4; // caption over the sales box
};

// ymeslek.ini in the data folder, an existing file of that name in any letter case included.
QString ymeslekYolu(const QString &dataDir);

// Writes the "Mod" and "Esk" default codes when no ymeslek.ini exists; true when the file
// is there afterwards.
bool Varsayilanlari_Yaz(const QString &dataDir, QString *hata = nullptr);

// The special certificate title for a student's profession code and level under a training
// system (2 modular, 1 old, anything else new modular); the empty text when none applies.
// Failures go to Hata_Raporu unless hata is given.
QString Meslek_Unvani(
    const QString &dataDir, const QString &code, const QString &level, long system, QString *hata = nullptr);

// The four stored codes of a system and the window's two captions; defaults written first.
// Failures go to Hata_Raporu unless hata is given.
KodGorunumu Kodlari_Goster(const QString &dataDir, MeslekSistemi option, QString *hata = nullptr);

// Stores the four codes (each at most 4 characters, as the boxes allow) under the system's
// section. An empty code is not written, so the stored one stays. All or nothing.
bool Kodlari_Kaydet(
    const QString &dataDir, MeslekSistemi option, const MeslekKodlari &codes, QString *hata = nullptr);

} // namespace belgebas

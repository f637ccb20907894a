#pragma once

#include <QString>
#include <QJsonValue>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace belgebas::cli {

struct Baglam {
    QString veriKlasoru; // resolved data folder
    QTextStream &out;
    QTextStream &err;
};

// A command takes its own arguments (without the command words) and returns an exit code.
using KomutFonksiyonu = std::function<int(Baglam &, const QStringList &)>;

struct Komut {
    QString ad;       // "init", "layout show", ...
    QString kullanim; // one usage line
    KomutFonksiyonu calistir;
};

// Commands register themselves from their own source files.
struct KomutKaydi {
    KomutKaydi(const QString &ad, const QString &kullanim, KomutFonksiyonu calistir);
};

const std::vector<Komut> &komutlar();

// Shared argument helpers: "--name value" pairs, flags, and a clear error for leftovers.
class Argumanlar {
public:
    explicit Argumanlar(const QStringList &args) : m_args(args) {}
    bool bayrak(const QString &ad);
    // The value after --ad; nullopt-like: returns false when absent, sets *hata when malformed.
    bool deger(const QString &ad, QString *deger, QString *hata);
    QStringList degerler(const QString &ad, QString *hata); // repeated option
    QStringList kalanlar() const { return m_args; }
    bool bosMu(QString *hata) const;

private:
    QStringList m_args;
};

// False after printing the error when an argument is left over.
bool fazlaArgumanYok(Baglam &b, const Argumanlar &a);

// Arguments of a list command: --json and nothing else unknown.
bool listeArgumanlari(Baglam &b, Argumanlar &a, bool *json);

// --form N (1..20); without it the form in use, unless zorunlu. False after printing the error.
bool formNoAl(Baglam &b, Argumanlar &a, bool zorunlu, int *formNo);

// Parses a whole number in [min, max]; false with a Turkish message otherwise.
bool tamSayiAl(const QString &metin, int min, int max, const QString &ne, int *sonuc, QString *hata);

// JSON text of a value, compact, UTF-8.
QString jsonMetni(const QJsonValue &deger);

} // namespace belgebas::cli

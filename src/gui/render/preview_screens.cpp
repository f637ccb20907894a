/*
 * Builds demo windows over a data folder: two previews and the margins window. Each opens its own
 * printing session and builds a job from it. The bulk preview marks every profession and student.
 * The findings preview edits a single certificate's boxes first. Both previews wait up to 20
 * seconds for page production to end before they are returned.
 */
#include "gui/render/preview_screens.h"

#include "gui/render/margins_window.h"
#include "gui/render/preview_window.h"
#include "workflows/bulk_print.h"
#include "workflows/printing_session.h"
#include "workflows/single_print.h"

#include "common/slots.h"

#include <QListWidget>
#include <QWidget>

namespace belgebas::gui {
namespace {

// With toplu, the bulk window prints every profession and student. When that yields no job, or
// toplu is false, the single window's job over the same session is returned instead.
std::unique_ptr<BaskiIsi> ornekIs(const QString &programYolu, bool toplu = true)
{
    BaskiOturumu oturum;
    oturum.ac(programYolu);
    if (toplu) {
        TopluBasim toplu(oturum);
        toplu.ac();
        toplu.tumMeslekDugmesi();
        toplu.tumOgrenciDugmesi();
        auto is = toplu.yazdir();
        if (is)
            return std::move(is.deger);
    }
    return TekliBasim(oturum).yazdir();
}

} // namespace

std::unique_ptr<QWidget> onizlemeOrnegi(const QString &programYolu)
{
    auto pencere = std::make_unique<OnizlemePenceresi>(ornekIs(programYolu));
    pencere->uretimiBekle(20000);
    return pencere;
}

std::unique_ptr<QWidget> uyarilarOrnegi(const QString &programYolu)
{
    // A demo student whose name is too long for its box and whose certificate number is gone.
    BaskiOturumu oturum;
    oturum.ac(programYolu);
    TekliBasim tek(oturum);
    tek.kutuDegistir(KutuKutukNo, QStringLiteral("8"));
    tek.numaraGirildi();
    tek.kutuDegistir(KutuAdi,
        QStringLiteral("Muhammed Şükrü Abdurrahman Kemalettin Ziyaettin Nizamettin Şerafettin Alaattin"));
    tek.kutuDegistir(KutuBelgeNo, QString());
    auto pencere = std::make_unique<OnizlemePenceresi>(tek.yazdir());
    // The findings preview gets its own name, so it can be told apart from the plain preview built
    // above.
    pencere->setProperty("ekranAdi", QStringLiteral("Act_Belge_Uyarilar"));
    pencere->uretimiBekle(20000);
    if (auto *liste = pencere->findChild<QListWidget *>(QStringLiteral("Lst_Uyarilar")))
        liste->setCurrentRow(0);
    return pencere;
}

std::unique_ptr<QWidget> bosluklarOrnegi(const QString &programYolu)
{
    // A shared pointer, so the empty lambda connected below can hold a copy of the job for as long
    // as the window exists.
    std::shared_ptr<BaskiIsi> is = ornekIs(programYolu, false);
    // The job is prepared first because rapor() can be null before that, and the window takes the
    // report by reference.
    is->hazirla();
    auto pencere = std::make_unique<FrmBosluklar>(programYolu, *is->rapor());
    // The report lives as long as the window.
    QObject::connect(pencere.get(), &QObject::destroyed, [is] {});
    return pencere;
}

} // namespace belgebas::gui

#pragma once

#include "gui/render/output_run.h"
#include "render/preview_model.h"
#include "workflows/output_target.h"

#include <memory>

class QWidget;

namespace belgebas {
class BaskiIsi;
}

namespace belgebas::gui {

// The issuance register seen from the preview (workflows/issuance_register.h).

// Whether a run to this output is recorded: a printer always, a file when the data folder's
// setting says so.
bool kayitEdilir(const BaskiIsi &is, CiktiTuru tur);

// Before a recorded run: the students of pages ilk..son (from 0; son -1: the last) that the
// register already holds for the job's form type, asked about once. True when there are none
// or the user says to print them again. Only rows whose students have been read are looked at.
bool yenidenBasimOnayi(QWidget *sahip, const BaskiIsi &is, const OnizlemeSayfalari &sayfalar, bool hazir,
    const CiktiCalismasi::Secim &secim);

// The output maker with every page it takes recorded: page i of the preview is row i + 1 of the
// job's array, copies after the first record again.
CiktiCalismasi::HedefYapici kayitliHedef(CiktiCalismasi::HedefYapici hedef, const BaskiIsi &is,
    std::shared_ptr<OnizlemeSayfalari> sayfalar, const CiktiCalismasi::Secim &secim, CiktiTuru tur,
    const QString &yer);

} // namespace belgebas::gui

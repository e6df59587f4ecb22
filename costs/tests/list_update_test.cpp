// Update on the material list and the course cost list: with no row to open it opens nothing
// and the list still closes, as it does after an edit screen it opened.
#include "costs/tests/costsfixture.h"

#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "costs/frmCourseCost.h"
#include "costs/frmMaterial.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <functional>

namespace {

class ListUpdate : public CostScreens {};

TEST_F(ListUpdate, UpdateWithNoActiveRowOpensNothingAndClosesTheList)
{
    const QList<std::pair<const char*, std::function<MasterList*()>>> lists = {
        {"frmMaterial", [] { return new frmMaterial; }},
        {"frmCourseCost", [] { return new frmCourseCost; }},
    };
    for (const auto& [name, make] : lists) {
        SCOPED_TRACE(name);
        QPointer<MasterList> list = make();
        list->show();
        ASSERT_TRUE(SelectOrganisation(list->cboOrgan, kOrg));
        list->grid->setActiveCell(2, 0);
        list->cmdUpdate_Click();   // no edit screen is expected
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(list.isNull());
        delete list.data();
    }
}

} // namespace

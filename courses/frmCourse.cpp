/*
 * Lists an organisation's courses, either all of them or only those of one category picked in a
 * combo added above the grid. The MasterList base drives the screen through the overridden hooks.
 * Choosing an organisation refills the categories, and choosing a category reloads the grid, whose
 * query gridStatement builds. The check, delete and refusal hooks use the course id in grid column
 * 2. A course added while one category is shown starts in that category.
 */
#include "courses/frmCourse.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "courses/frmCourseType.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The entry always appended last to the category combo; it is also sent as the category argument
// when all courses are listed.
const QString AllCategories = QStringLiteral("<ALL>");

MasterList::Setup courseListSetup()
{
    return {.formName = QStringLiteral("frmCourse"),
            .title = QStringLiteral("Setup Course & ID"),
            .gridName = QStringLiteral("grdCourse"),
            .columns = 3,
            .widths = {8, 10, 50},
            .clearHintOnExit = true};
}

} // namespace

frmCourse::frmCourse(QWidget* parent)
    : MasterList(courseListSetup(), parent)
{
    lblGroupBy = new QLabel(QStringLiteral("Category"), this);
    lblGroupBy->setObjectName(QStringLiteral("lblGroupBy"));
    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    auto* row = new QHBoxLayout;
    row->addWidget(lblGroupBy);
    row->addWidget(cboCategory, 1);
    filters->addLayout(row);
    // Every choice in the category combo reloads the grid from the newly chosen text.
    OnChooseCall(cboCategory, this, [this] { reloadGrid(); });

    // Text slots map to controls; slot 7 is not used here, and slot 6 sets both the Delete tooltip
    // and the header of grid column 1.
    labels.caption(1, lblOrgan).gridHeader(2, grid, 2).gridHeader(3, grid, 3)
          .tooltip(4, cmdAdd).tooltip(5, cmdUpdate)
          .custom(6, [this](const QString& t) { cmdDelete->setToolTip(t); grid->setText(1, 0, t); })
          .tooltip(8, cmdExit).caption(9, fraDetails).screenCaption(10, this);
    finishSetup();
}

void frmCourse::organisationChosen()
{
    // The grid never goes on showing the courses of the organisation chosen before.
    grid->clearRows();
    // Cleared first so another organisation's categories never remain; if the select fails, the
    // combo ends up holding only the <ALL> entry.
    cboCategory->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selSkillType"), {organisationCode(), QString(), QStringLiteral("DESC_ID")})))
        FillCombo(cboCategory, true);
    // Adding the first item to an empty QComboBox makes it current, so with no categories the
    // index is set back to -1 below.
    const bool none = cboCategory->count() == 0;
    cboCategory->addItem(AllCategories);
    if (none)
        cboCategory->setCurrentIndex(-1);   // "<ALL>" is offered, not chosen
}

Statement frmCourse::gridStatement()
{
    const QString category = cboCategory->currentText().trimmed();
    // Example: with <ALL> chosen, the category argument is <ALL> and the mode ALL. With a
    // category, its code is taken by CodeRight(category, 10) and the mode is ALLBYCATEGORY. An
    // unselected combo gives empty text and takes that second branch.
    if (category == AllCategories)
        return Proc(QStringLiteral("sp_kv_selCourse"), {organisationCode(), AllCategories, QStringLiteral("ALL")});
    return Proc(QStringLiteral("sp_kv_selCourse"),
                {organisationCode(), CodeRight(category, 10), QStringLiteral("ALLBYCATEGORY")});
}

Statement frmCourse::checkStatement(int row)
{
    // The course id from grid column 2 is checked in DEL mode before the row is deleted.
    return Proc(QStringLiteral("sp_kv_chkcourse"),
                {organisationCode(), grid->text(2, row).trimmed(), QString(), QStringLiteral("DEL")});
}

Statement frmCourse::deleteStatement(int row)
{
    // Same procedure and argument order as frmCourseType::writeStatement. Description, category
    // and remark go blank, and cost and the include flag go as 0.
    return Proc(QStringLiteral("sp_kv_insUpdDelCourseType2"),
                {organisationCode(), grid->text(2, row).trimmed(), QString(), QString(), QStringLiteral("0"),
                 QString(), QStringLiteral("0"), QStringLiteral("DEL")});
}

QString frmCourse::refusedText(int row)
{
    // The course id from column 2, for the base to name when it refuses the row.
    return grid->text(2, row).trimmed();
}

MasterEdit* frmCourse::createEditor()
{
    return new frmCourseType;
}

// A course added from the list of one category starts in that category.
void frmCourse::addStarted(MasterEdit* editor)
{
    const QString category = cboCategory->currentText().trimmed();
    // The static_cast relies on createEditor building a frmCourseType. A blank or <ALL> category
    // leaves the editor's category untouched. The code is matched with width 10 and "R", as
    // showDetail matches a stored category.
    if (!category.isEmpty() && category != AllCategories)
        LocateComboItem(static_cast<frmCourseType*>(editor)->cboSkill, CodeRight(category, 10), 10, QStringLiteral("R"));
}

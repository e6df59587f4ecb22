/*
 * Lists an organisation's courses for the cost side through the MasterList base. The grid is read
 * by the course select, each ticked row is checked and deleted through the older course write, and
 * a refused row is named in the message by its course id. Row 0 stands for Add and opens the
 * cost-line screen already adding on the list's organisation. Any other row opens the course edit
 * screen on that row's course. Both editors run modal, are deleted afterwards, and editorDone
 * follows.
 */
#include "costs/frmCourseCost.h"

#include "core/globals.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "costs/frmCostType.h"
#include "courses/frmCourseType.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmCourseCost::frmCourseCost(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmCourseCost"),
                  .title = QStringLiteral("Cost"),
                  .gridName = QStringLiteral("grdCost"),
                  .columns = 5,
                  .widths = {8, 50, 10, 50, 10},
                  .clearHintOnExit = true,
                  .printButton = true,
                  .closeAfterUpdate = true,
                  .closeWithoutRow = true,
                  .turnKeyParts = 0},   // the older course write takes no turn of its own
                 parent)
{
    fraDetails->setTitle(QStringLiteral("Cost Details"));
    grid->setText(1, 0, QStringLiteral("Delete"));
    grid->setText(2, 0, QStringLiteral("Course ID"));
    grid->setText(3, 0, QStringLiteral("Description"));
    // Label 6 feeds two places at once, the Delete button's tip and the header of the tick column,
    // which a single tooltip or gridHeader call cannot do.
    labels.caption(1, lblOrgan).gridHeader(2, grid, 2).gridHeader(3, grid, 3)
        .tooltip(4, cmdAdd).tooltip(5, cmdUpdate)
        .custom(6, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .tooltip(7, cmdPrint).tooltip(8, cmdExit).caption(9, fraDetails).screenCaption(10, this);
    resize(760, 480);
    finishSetup();
}

Statement frmCourseCost::gridStatement()
{
    // Asks for the organisation's whole course list by mode ALL with no typed text, in the
    // language held in gLanguage.
    return Proc(QStringLiteral("sp_kv_selCourse"), {organisationCode(), QString(), QStringLiteral("ALL"), gLanguage});
}

Statement frmCourseCost::checkStatement(int row)
{
    // In DEL mode the check returns the course id for a course that is in use (C1 with its runs)
    // and no row for a free one.
    return Proc(QStringLiteral("sp_kv_chkcourse"), {organisationCode(), grid->text(2, row), QString(), EditMode});
}

Statement frmCourseCost::deleteStatement(int row)
{
    // The older course write: organisation, course id, eleven texts, a number, a text, a
    // number, mode; only the key and the mode carry values.
    QStringList args{organisationCode(), grid->text(2, row)};
    for (int i = 0; i < 11; ++i)
        args << QString();
    args << QStringLiteral("0") << QString() << QStringLiteral("0") << EditMode;
    return Proc(QStringLiteral("sp_kv_insUpdDelCourseType"), args);
}

QString frmCourseCost::refusedText(int row)
{
    // The refusal message lists this id, so it ends in "\r\rC1" when C1 is kept.
    return grid->text(2, row);
}

void frmCourseCost::openEditor(int row)
{
    // A new record here is a cost line of a run, so Add opens the cost-line screen and not a
    // course.
    if (row == 0) {
        auto* lines = new frmCostType;
        SelectOrganisation(lines->cboOrgan, organisationCode());
        // The organisation is chosen before the add starts, so the screen opens as ORGC, in ADD
        // mode, with Update enabled.
        lines->cmdAdd_Click();
        platform().execModal(lines);
        delete lines;
    } else {
        auto* course = new frmCourseType;
        SelectOrganisation(course->cboOrgan, organisationCode());
        // The id becomes the only item and is chosen, which loads that course the way a pick
        // would, in UPD mode.
        course->cboID->addItem(grid->text(2, row));
        Choose(course->cboID, 0);
        platform().execModal(course);
        delete course;
    }
    editorDone();
}

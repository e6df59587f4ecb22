/*
 * A MasterList screen listing the runs of one course. Choosing an organisation fills the course
 * box, and choosing a course reloads the grid from the schedule select procedure. The base class
 * drives checking, deleting and opening the editor through the overridden statements and hooks. A
 * run is addressed by organisation, course id and the start date in grid column 2, converted to
 * day/month/year for the server. The run editor opens modally on the same organisation and course,
 * and for an existing row on its period; the batch screen opens on the organisation and course.
 */
#include "scheduling/frmSchedule.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"
#include "scheduling/frmScheduleBatchDetail.h"
#include "scheduling/frmScheduleDetail.h"
#include "scheduling/runkeys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSchedule::frmSchedule(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmSchedule"),
                  .title = QStringLiteral("Course Schedule"),
                  .gridName = QStringLiteral("grdSchedule"),
                  .columns = 5,
                  .widths = {7, 12, 12, 22, 14},
                  .printButton = true,
                  .savedHintPerDelete = true,
                  .turnKeyParts = 3},   // organisation, course, start
                 parent)
{
    lblCourse = new QLabel(QStringLiteral("course"), this);
    lblCourse->setObjectName(QStringLiteral("lblCourse"));
    lblCourse->setFrameShape(QFrame::Panel);
    cboCourse = new QComboBox(this);
    cboCourse->setObjectName(QStringLiteral("cboCourse"));
    auto* row = new QHBoxLayout;
    row->addWidget(lblCourse);
    row->addWidget(cboCourse, 1);
    filters->addLayout(row);
    cmdBatch = new QPushButton(QStringLiteral("Scheduling Detail"), this);
    cmdBatch->setObjectName(QStringLiteral("cmdBatch"));
    // cmdBatch is placed just before cmdAdd in whichever horizontal layout holds cmdAdd; other
    // layouts return -1 and are skipped.
    for (auto* buttons : findChildren<QHBoxLayout*>())
        if (const int at = buttons->indexOf(cmdAdd); at >= 0)
            buttons->insertWidget(at, cmdBatch);
    // Columns 2 and 3 are dates; startDMY and refusedText both read the start from column 2.
    grid->setColumnFormat(2, Grid::Format::Date);
    grid->setColumnFormat(3, Grid::Format::Date);
    OnChooseCall(cboCourse, this, [this] { reloadGrid(); });
    connect(cmdBatch, &QPushButton::clicked, this, &frmSchedule::cmdBatch_Click);

    // Text 10 serves both as the delete tooltip and as the header of grid column 1.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourse)
          .gridHeader(4, grid, 2).gridHeader(5, grid, 3).gridHeader(6, grid, 4).gridHeader(7, grid, 5)
          .tooltip(8, cmdAdd).tooltip(9, cmdUpdate)
          .custom(10, [this](const QString& t) { cmdDelete->setToolTip(t); grid->setText(1, 0, t); })
          .tooltip(11, cmdPrint).tooltip(12, cmdExit).tooltip(13, cmdBatch);
    finishSetup();
}

QString frmSchedule::courseId() const
{
    // With no course chosen the id is empty, which gridStatement and the check and delete
    // statements then send.
    return cboCourse->currentIndex() < 0 ? QString() : CodeRight(cboCourse->currentText(), 10);
}

QString frmSchedule::startDMY(int row) const
{
    const QString shown = grid->text(2, row).trimmed();
    // A shown date that ConvertToDMY cannot convert is sent as it stands.
    return ConvertToDMY(shown).value_or(shown);
}

void frmSchedule::organisationChosen()
{
    // The grid is emptied together with the course box, because its rows belong to the previous
    // organisation's course.
    grid->clearRows();
    cboCourse->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {organisationCode(), QString(), QStringLiteral("IDDESC3")})))
        FillCombo(cboCourse, true);
}

Statement frmSchedule::gridStatement()
{
    return Proc(QStringLiteral("sp_kv_selSchedule"),
                {organisationCode(), courseId(), QString(), QStringLiteral("ID"), gLanguage});
}

Statement frmSchedule::checkStatement(int row)
{
    return Proc(QStringLiteral("sp_kv_chkSchedule"), {organisationCode(), courseId(), startDMY(row),
                                                      QStringLiteral("0"), QStringLiteral("0"), EditMode});
}

Statement frmSchedule::deleteStatement(int row)
{
    // The delete uses the write procedure with only the key filled: NoRunDate fills the date
    // slots, the other values are blank or "0", and EditMode comes last.
    const QString none = NoRunDate, zero = QStringLiteral("0");
    return Proc(QStringLiteral("sp_kv_insUpdDelScheduleType"),
                {organisationCode(), courseId(), startDMY(row), none, QString(), QString(), zero, zero, none, none,
                 zero, zero, zero, QString(), zero, QString(), QString(), EditMode});
}

QString frmSchedule::refusedText(int row)
{
    // A refusal names the run by the start date as shown in the grid.
    return grid->text(2, row).trimmed();
}

void frmSchedule::openEditor(int row)
{
    // Row 0 is the header row, so a row of 0 means a new run, for which the editor's add is
    // started instead of locating a period.
    const bool add = row == 0;
    frmScheduleDetail editor;
    SelectOrganisation(editor.cboOrgan, organisationCode());
    // For an existing row, the period is located by the row's start date, matched over that text's
    // whole length.
    LocateComboItem(editor.cboCourse, courseId(), 10, QStringLiteral("R"));
    if (add)
        editor.cmdAdd_Click();
    else
        LocateComboItem(editor.cboPeriod, grid->text(2, row).trimmed(), grid->text(2, row).trimmed().size(),
                        QStringLiteral("L"));
    // execModal returns only once the editor has closed; editorDone follows after that.
    platform().execModal(&editor);
    editorDone();
}

void frmSchedule::cmdBatch_Click()
{
    frmScheduleBatchDetail batch;
    SelectOrganisation(batch.cboOrgan, organisationCode());
    LocateComboItem(batch.cboCourse, courseId(), 10, QStringLiteral("R"));
    // Unlike openEditor, no editorDone call follows the batch screen.
    platform().execModal(&batch);
}

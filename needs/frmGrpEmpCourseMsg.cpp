/*
 * Lists the employees in this connection's work rows for a process number, each with a tick, and
 * takes the ticked ones out of a batch. The caller fills the public key fields, then
 * txtProcessID_Click loads the grid. cmdDelete_Click works in one transaction: it first takes the
 * run's turn, then removes each ticked employee from the batch and from the work rows, and reads
 * the list again only after a commit.
 */
#include "needs/frmGrpEmpCourseMsg.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/controls.h"
#include "needs/participants.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmGrpEmpCourseMsg::frmGrpEmpCourseMsg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGrpEmpCourseMsg"));
    setWindowTitle(QStringLiteral("Msg"));
    lblMsg = NamedLabel(this, "lblMsg", "The following employee(s) ");
    lblMsg->setWordWrap(true);
    // Column 1 holds the tick and columns 2 and 3 are locked, so only the tick can be edited;
    // cmdDelete_Click reads the employee id from column 2.
    grdEmpID = NamedGrid(this, "grdEmpID", {"delete", "employee id", "name"}, {7, 12, 30});
    grdEmpID->setColumnType(1, Grid::CellType::CheckBox);
    grdEmpID->setColumnLocked(2, true);
    grdEmpID->setColumnLocked(3, true);
    cmdDelete = CaptionedButton(this, "cmdDelete", ButtonPicture::Delete);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg);
    layout->addWidget(grdEmpID, 1);
    layout->addLayout(ButtonRow({cmdDelete, cmdExit}));
    connect(cmdDelete, &QPushButton::clicked, this, &frmGrpEmpCourseMsg::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    resize(460, 360);
    CenterForm(this);
    RetrieveLabel();
}

void frmGrpEmpCourseMsg::RetrieveLabel()
{
    LabelTable labels;
    labels.screenCaption(1, this).caption(2, lblMsg).gridHeader(3, grdEmpID, 2).gridHeader(4, grdEmpID, 3)
        .custom(5, [this](const QString& text) {
            // One caption serves twice: as the text of cell (1,0) over the tick column, and as the
            // Delete button's tooltip.
            grdEmpID->setText(1, 0, text);
            cmdDelete->setToolTip(text);
        })
        .tooltip(6, cmdExit);
    labels.apply(objectName());
}

void frmGrpEmpCourseMsg::txtProcessID_Click()
{
    // The grid is emptied first, so a failed query shows an empty list rather than the rows read
    // before.
    grdEmpID->clearRows();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selRptTempEmployee"), {Organ, ProcessID})))
        FillGrid(grdEmpID);
}

void frmGrpEmpCourseMsg::cmdDelete_Click()
{
    // The procedures take day/month/year; when ConvertToDMY gives nothing, DateStart is passed as
    // it stands.
    const QString start = ConvertToDMY(DateStart).value_or(DateStart);
    // The ticked employees leave the run and the list together, or none does; in the run's turn,
    // so a save of the batch that compared its participants is not split from its write by this.
    Transaction tx;
    if (!LoadedPicture::TakeTurn(ParticipantProc, {Organ, CourseID, start}))
        return;
    // Data rows run from 1 to dataRowCount; unticked rows are skipped.
    for (int r = 1; r <= grdEmpID->dataRowCount(); ++r) {
        if (!grdEmpID->isChecked(1, r))
            continue;
        const QString emp = grdEmpID->text(2, r).trimmed();
        // Each ticked employee goes through two writes, first the batch and then the work rows of
        // ProcessID; the first failure returns before the commit.
        if (!ExecSQL(Proc(ParticipantProc, {Organ, CourseID, start, Batch, emp, QString(), QStringLiteral("DEL_EMP")}))
            || !ExecSQL(Proc(QStringLiteral("sp_kv_InsDelRptTempID"), {QStringLiteral("DEL_EMP"), emp, ProcessID})))
            return;
    }
    // The list is read again only after a commit, so it shows the employees still reported.
    if (tx.commit())
        txtProcessID_Click();
}

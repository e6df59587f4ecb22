#include "appraisal/frmDevPolicyDetail.h"

#include "appraisal/frmDevPolicy.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/loadedpicture.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmDevPolicyDetail::frmDevPolicyDetail(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmDevPolicyDetail"),
                  .title = QStringLiteral("Development Policy"),
                  .gridName = QStringLiteral("grdPolicy"),
                  .columns = 4,
                  .widths = {8, 36, 26, 28},
                  .printButton = true,
                  .turnKeyParts = 4},   // organisation, group-by, unit, job level
                 parent)
{
    fraDetails->setObjectName(QStringLiteral("fraListing"));
    cmdPrint->hide();   // in the layout without an action
    lblGroupBy = NamedLabel(this, "lblGroupBy", "Group By");
    cboGroupBy = NamedCombo(this, "cboGroupBy");
    cboGroupID = NamedCombo(this, "cboGroupID");
    auto* row = new QHBoxLayout;
    row->addWidget(lblGroupBy);
    row->addWidget(cboGroupBy, 1);
    row->addWidget(cboGroupID, 2);
    filters->addLayout(row);

    const QStringList headers = {QStringLiteral("Delete"), QStringLiteral("Job Level"),
                                 QStringLiteral("Objective Weightage (%)"), QStringLiteral("Competency Weightage (%)")};
    for (int col = 1; col <= headers.size(); ++col)
        grid->setText(col, 0, headers[col - 1]);
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblGroupBy)
        .gridHeader(4, grid, 2).gridHeader(5, grid, 3).gridHeader(6, grid, 4)
        .tooltip(7, cmdAdd).tooltip(8, cmdUpdate)
        .custom(9, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .tooltip(10, cmdPrint).tooltip(11, cmdExit);

    cmdDelete->disconnect(this);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDevPolicyDetail::cmdDelete_Click);
    OnChoose(cboGroupBy, this, &frmDevPolicyDetail::groupByChosen);
    OnChoose(cboGroupID, this, &frmDevPolicyDetail::LoadPolicyGrid);
    resize(760, 480);
    finishSetup();
}

QString frmDevPolicyDetail::groupByCode() const
{
    return CodeRight(cboGroupBy->currentText(), 10);
}

QString frmDevPolicyDetail::groupCode() const
{
    return CodeRight(cboGroupID->currentText(), 10);
}

void frmDevPolicyDetail::organisationChosen()
{
    FillReferenceCombo(QStringLiteral("GRPCOMPETENCY"), cboGroupBy, QStringLiteral("1"), true);
}

void frmDevPolicyDetail::groupByChosen()
{
    // The rows of the group-by chosen before go, whatever the read of this one does.
    grid->clearRows();
    const QString code = groupByCode();
    if (code == QLatin1String("ORG")) {
        cboGroupID->hide();
        cboGroupID->clear();
        LoadPolicyGrid();
        return;
    }
    cboGroupID->show();
    const Statement units = Proc(QStringLiteral("sp_kv_selPolicy"),
                                 {organisationCode(), code, groupCode(), QStringLiteral("LevelID"), code});
    cboGroupID->clear();
    if (ExecSQL(units))
        FillCombo(cboGroupID, true);
    // A kind without units shows no policy of the kind chosen before.
    if (cboGroupID->count() == 0)
        grid->clearRows();
}

void frmDevPolicyDetail::LoadPolicyGrid()
{
    if (IsBlank(groupByCode()))
        grid->clearRows();   // nothing to list before a group-by is chosen
    else
        reloadGrid();
}

Statement frmDevPolicyDetail::gridStatement()
{
    return Proc(QStringLiteral("sp_kv_selPolicy"),
                {organisationCode(), groupByCode(), groupCode(), QString(), QStringLiteral("ALL")});
}

Statement frmDevPolicyDetail::deleteStatement(int row)
{
    return Proc(QStringLiteral("sp_kv_insUpdDelPolicyType"),
                {organisationCode(), groupByCode(), groupCode(), CodeRight(grid->text(2, row), 10), QStringLiteral("0"),
                 QStringLiteral("0"), QStringLiteral("DEL")});
}

QString frmDevPolicyDetail::refusedText(int row)
{
    return CodeRight(grid->text(2, row), 10);
}

// Each ticked policy must still be stored as the grid read it: when another workstation has
// changed or removed one since, nothing is deleted, "914" says so and the grid is read again.
// The ticked policies go together or not at all, as long as one transaction may hold their
// turns; more are deleted that many at a time, after all were compared.
void frmDevPolicyDetail::cmdDelete_Click()
{
    EditMode = QStringLiteral("DEL");
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes)
        return;
    const QVector<int> ticked = tickedRows();
    QStringList deleted;
    // False when the delete stopped: a comparison or a statement refused, after its box.
    const auto removeAll = [&] {
        if (ticked.size() > TurnsPerTransaction && !rowsStillStored(ticked, false))
            return false;
        for (qsizetype first = 0; first < ticked.size(); first += TurnsPerTransaction) {
            const QVector<int> chunk = ticked.mid(first, TurnsPerTransaction);
            Transaction all;
            if (!rowsStillStored(chunk, true, DeletedBeforeText(deleted)))
                return false;
            for (int row : chunk) {
                if (!ExecSQLQuiet(deleteStatement(row))) {
                    all.rollback();
                    ShowFailure({}, DeletedBeforeText(deleted));
                    return false;
                }
            }
            if (!all.commit())
                return false;
            for (int row : chunk)
                deleted << refusedText(row);
        }
        return true;
    };
    const ChangedElsewhereWatch changed;
    // A refused delete that deleted nothing keeps the ticks for another try; otherwise the grid
    // shows what is stored now (unless the connection went: nothing could be read).
    if (removeAll() || ((changed.met() || !deleted.isEmpty()) && !IsConnectionLost(gLastState)))
        LoadPolicyGrid();
}

void frmDevPolicyDetail::openEditor(int row)
{
    auto* editor = new frmDevPolicy;
    LocateComboItem(editor->cboOrgan, organisationCode(), 20, QStringLiteral("R"));
    if (row == 0)
        editor->cmdAdd_Click();
    LocateComboItem(editor->cboGroupBy, groupByCode(), 10, QStringLiteral("R"));
    LocateComboItem(editor->cboGroupID, groupCode(), 10, QStringLiteral("R"));
    if (row != 0 && !LocateComboItem(editor->cboLevelID, CodeRight(grid->text(2, row), 10), 10, QStringLiteral("R")))
        editor->ShowNoLevel();
    platform().execModal(editor);
    delete editor;
    editorDone();
}

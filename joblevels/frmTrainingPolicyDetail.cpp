/*
 * Lists an organisation's training policies, one per job level. Each row's column 2 text ends in
 * the level code that CodeRight takes, and that code keys both the delete and the refusal text.
 * Add and edit both open frmTrainingPolicySetup modally on the list's organisation. Row 0 means
 * adding, and any other row opens that row's level.
 */
#include "joblevels/frmTrainingPolicyDetail.h"

#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/ui/pickers.h"
#include "joblevels/frmTrainingPolicySetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmTrainingPolicyDetail::frmTrainingPolicyDetail(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmTrainingPolicyDetail"),
                  .title = QStringLiteral("Training Policy"),
                  .gridName = QStringLiteral("grdPolicy"),
                  .columns = 6,
                  .widths = {8, 30, 12, 16, 16, 14},
                  .deleteHints = false},
                 parent)
{
    fraDetails->setObjectName(QStringLiteral("fraListing"));
    const QStringList headers = {QStringLiteral("Delete"), QStringLiteral("Job Level"),
                                 QStringLiteral("Training Hour"), QStringLiteral("Budget Type"),
                                 QStringLiteral("Based On"), QStringLiteral("Value (RM / %)")};
    // Row 0 holds the headers in columns 1 to 6, with column 1 for the delete marks. Labels 3 to 7
    // later replace the headers of columns 2 to 6.
    for (int col = 1; col <= headers.size(); ++col)
        grid->setText(col, 0, headers[col - 1]);
    labels.screenCaption(1, this).caption(2, lblOrgan)
        .gridHeader(3, grid, 2).gridHeader(4, grid, 3).gridHeader(5, grid, 4).gridHeader(6, grid, 5)
        .gridHeader(7, grid, 6).tooltip(8, cmdAdd).tooltip(9, cmdUpdate)
        .custom(10, [this](const QString& t) {
            // Label 10 is both the delete button's tooltip and the header of the delete column.
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .tooltip(11, cmdExit);
    resize(760, 480);
    finishSetup();
}

Statement frmTrainingPolicyDetail::gridStatement()
{
    return Proc(QStringLiteral("sp_kv_selTrainingPolicy"),
                {organisationCode(), QString(), gLanguage, QStringLiteral("ALL")});
}

Statement frmTrainingPolicyDetail::deleteStatement(int row)
{
    // Only the organisation and the level code are meaningful here. The zeros and blanks fill the
    // hours, types and value that the procedure takes, and DEL selects the delete.
    return Proc(QStringLiteral("sp_kv_insUpdDelTrainingPolicy"),
                {organisationCode(), CodeRight(grid->text(2, row), 10), QStringLiteral("0"), QString(), QString(),
                 QStringLiteral("0"), QStringLiteral("DEL")});
}

QString frmTrainingPolicyDetail::refusedText(int row)
{
    return CodeRight(grid->text(2, row), 10);
}

void frmTrainingPolicyDetail::openEditor(int row)
{
    // The editor has no parent, so it is deleted here once its modal run returns, and then the
    // list is told the edit is done.
    auto* editor = new frmTrainingPolicySetup;
    // The organisation is set before adding or opening, because both work on the level list the
    // editor fills for its organisation.
    SelectOrganisation(editor->cboOrgan, organisationCode());
    if (row == 0)
        editor->cmdAdd_Click();
    else
        editor->OpenLevel(grid->text(2, row));
    platform().execModal(editor);
    delete editor;
    editorDone();
}

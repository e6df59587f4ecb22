/*
 * Lists an organisation's revision periods in a seven-column grid keyed by year and Revision ID.
 * It supplies the statements the shared list runs for the fill, the per-row check and the delete.
 * Opening a row hands its year and id to the period edit screen and locks the year there. Print
 * runs the revision period report, filtered to the organisation.
 */
#include "competency/frmRevision.h"

#include "competency/frmRevisionType.h"
#include "core/dates.h"
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "report/report.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmRevision::frmRevision(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmRevision"),
                  .title = QStringLiteral("Revision Period"),
                  .gridName = QStringLiteral("grdRevision"),
                  .columns = 7,
                  .widths = {7, 6, 11, 24, 11, 11, 11},
                  .printButton = true,
                  .closeAfterUpdate = true,
                  .closeWithoutRow = true,
                  .turnKeyParts = 3},   // organisation, year, id
                 parent)
{
    fraDetails->setTitle(QStringLiteral("Revision Information Details"));
    const char* heads[] = {"Delete", "Year", "Revision ID", "Description", "Start Date", "End Date", "Expiry Date"};
    for (int c = 1; c <= 7; ++c)
        grid->setText(c, 0, QString::fromLatin1(heads[c - 1]));
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, fraDetails);
    // Grid columns 2 to 7 take label numbers 4 to 9; for example, column 5 (Start Date) takes
    // label 7.
    for (int c = 2; c <= 7; ++c)
        labels.gridHeader(c + 2, grid, c);
    labels.tooltip(10, cmdAdd).tooltip(11, cmdUpdate)
        .custom(12, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .tooltip(13, cmdPrint).tooltip(14, cmdExit);
    finishSetup();
}

Statement frmRevision::gridStatement()
{
    return Proc(QStringLiteral("sp_kv_selRevision"),
                {organisationCode(), QString(), QStringLiteral("0"), QStringLiteral("ALL")});
}

Statement frmRevision::checkStatement(int row)
{
    // The year, trimmed id and untrimmed description go in the same positions the edit screen's
    // check fills.
    return Proc(QStringLiteral("sp_kv_chkRevision"),
                {organisationCode(), grid->text(2, row).trimmed(), grid->text(3, row).trimmed(),
                 grid->text(4, row), QStringLiteral("DEL")});
}

Statement frmRevision::deleteStatement(int row)
{
    // The shown dates back to day/month/year; the delete reads only the key.
    const auto dmy = [this, row](int col) { return ConvertToDMY(grid->text(col, row)).value_or(QString()); };
    // This is the ten-argument layout of the edit screen's write. The two stored-date positions
    // are "01/01/1900", the row's start and end dates follow, the expiry position is empty, and
    // the list's EditMode comes last.
    return Proc(QStringLiteral("sp_kv_insUpdDelRevisionType"),
                {organisationCode(), grid->text(2, row).trimmed(), grid->text(3, row).trimmed(), QString(),
                 QStringLiteral("01/01/1900"), QStringLiteral("01/01/1900"), dmy(5), dmy(6), QString(), EditMode});
}

QString frmRevision::refusedText(int row)
{
    // A refusal names the row's Revision ID.
    return grid->text(3, row).trimmed();
}

MasterEdit* frmRevision::createEditor()
{
    return new frmRevisionType;
}

void frmRevision::handOver(MasterEdit* editor, int row)
{
    auto* period = static_cast<frmRevisionType*>(editor);
    // The year is chosen first, so the id added next is chosen while that year is current. The
    // year is then locked so the period keeps it.
    period->chooseYear(grid->text(2, row).trimmed());
    period->cboID->addItem(CodeRight(grid->text(3, row), 10));
    Choose(period->cboID, period->cboID->count() - 1);
    period->cboYear->setEnabled(false);
}

void frmRevision::cmdPrint_Click()
{
    const QString org = organisationCode();
    // Nothing is printed without an organisation.
    if (IsBlank(org))
        return;
    PrintReport(QStringLiteral("revperiod.rpt"), SelectionEquals(QStringLiteral("kv_revperiod.regisno"), org),
                QStringLiteral("Revision Period Listing"));
}

/*
 * Lists an organisation's training providers in a six-column MasterList grid. Columns 4 to 6 are
 * locked check boxes headed internal, external and active. The base class calls the statement
 * hooks to fill the grid, to check a row and to delete one, and it opens frmTrainProviderType
 * through createEditor. Print reports every provider of the chosen organisation.
 */
#include "providers/frmTrainProvider.h"

#include "core/helpers.h"
#include "providers/frmTrainProviderType.h"
#include "report/report.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmTrainProvider::frmTrainProvider(QWidget* parent)
    : MasterList(Setup{.formName = QStringLiteral("frmTrainProvider"),
                       .title = QStringLiteral("Training Provider Maintenance"),
                       .gridName = QStringLiteral("grdTrainProvider"),
                       .columns = 6,
                       .widths = {8, 12, 37, 8, 8, 8},
                       .clearHintOnExit = true,
                       .printButton = true},
                 parent)
{
    fraDetails->setTitle(QStringLiteral("Training Provider Details"));
    // Locking columns 4 to 6 makes their ticks display-only.
    for (int col = 4; col <= 6; ++col) {
        grid->setColumnType(col, Grid::CellType::CheckBox);
        grid->setColumnLocked(col, true);
    }
    grid->setText(4, 0, QStringLiteral("internal"));
    grid->setText(5, 0, QStringLiteral("external"));
    grid->setText(6, 0, QStringLiteral("active"));


    // Labels 4 to 7 and 13 name columns 2 to 6. Label 10 serves as both the delete tooltip and the
    // header of column 1.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, fraDetails)
        .gridHeader(4, grid, 2).gridHeader(5, grid, 3).gridHeader(6, grid, 4).gridHeader(7, grid, 5)
        .tooltip(8, cmdAdd).tooltip(9, cmdUpdate)
        .custom(10, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .tooltip(11, cmdPrint).tooltip(12, cmdExit).gridHeader(13, grid, 6);
    finishSetup();
}

Statement frmTrainProvider::gridStatement()
{
    return Proc(QStringLiteral("sp_kv_selTrainProvider"), {organisationCode(), QString(), QStringLiteral("ALL")});
}

Statement frmTrainProvider::checkStatement(int row)
{
    return Proc(QStringLiteral("sp_kv_chkTrainProvider"),
                {organisationCode(), grid->text(2, row), QString(), EditMode});
}

Statement frmTrainProvider::deleteStatement(int row)
{
    QStringList args{organisationCode(), grid->text(2, row)};
    // Deletion reuses the insert/update/delete procedure. QStringList(11) adds eleven empty
    // strings, followed by status "0", an empty value and "DEL". That makes 16 arguments, the same
    // count as frmTrainProviderType's write.
    args << QStringList(11) << QStringLiteral("0") << QString() << QStringLiteral("DEL");
    return Proc(QStringLiteral("sp_kv_insUpdDelTrainProType"), args);
}

QString frmTrainProvider::refusedText(int row)
{
    // Column 2, the provider id, names a row whose check refused it.
    return grid->text(2, row);
}

MasterEdit* frmTrainProvider::createEditor()
{
    return new frmTrainProviderType;
}

void frmTrainProvider::cmdPrint_Click()
{
    // With no organisation chosen, print does nothing.
    if (IsBlank(cboOrgan->currentText()))
        return;
    PrintReport(QStringLiteral("trainprovider.rpt"),
                SelectionEquals(QStringLiteral("kv_trainingprovider.regisno"), organisationCode()),
                QStringLiteral("Training Provider Listing"));
}

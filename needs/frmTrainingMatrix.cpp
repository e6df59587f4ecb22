/*
 * Builds a read-only dialog that shows an organisation's training matrix. The constructor fills
 * the organisation list, and each choice of organisation runs sp_kv_seltrainingmatrix and fills
 * the grid from its answer.
 */
#include "needs/frmTrainingMatrix.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTrainingMatrix::frmTrainingMatrix(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTrainingMatrix"));
    setWindowTitle(QStringLiteral("Training Matrix"));
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    grdDetail = NamedGrid(this, "grdDetail",
                          {"Category", "Training Program", "Grade G", "Grade M", "Grade E", "Grade S", "Grade O",
                           "Duration (Day)", "Cost"},
                          {18, 30, 8, 8, 8, 8, 8, 14, 10});
    // The grid and every column are locked, so the five grade check boxes only show the answer and
    // cannot be ticked.
    grdDetail->setLocked(true);
    for (int col = 1; col <= 9; ++col)
        grdDetail->setColumnLocked(col, true);
    for (int col = 3; col <= 7; ++col)
        grdDetail->setColumnType(col, Grid::CellType::CheckBox);
    // Duration and cost are numbers, so they are right aligned.
    grdDetail->setColumnAlignment(8, Qt::AlignRight | Qt::AlignVCenter);
    grdDetail->setColumnAlignment(9, Qt::AlignRight | Qt::AlignVCenter);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CaptionRow(lblOrgan, cboOrgan));
    layout->addWidget(grdDetail, 1);
    layout->addLayout(ButtonRow({cmdExit}));
    OnChoose(cboOrgan, this, &frmTrainingMatrix::cboOrgan_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    resize(860, 460);
    CenterForm(this);
    FillOrganisation(cboOrgan);
}

void frmTrainingMatrix::cboOrgan_Click()
{
    // A failed query leaves the previous organisation's rows in the grid, because the grid is
    // filled only on success.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_seltrainingmatrix"), {OrganisationCode(cboOrgan)})))
        FillGrid(grdDetail);
}

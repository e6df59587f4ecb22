/*
 * Lists an organisation's trainers in a MasterList grid, filtered by three options. All lists
 * every trainer. Internal or External shows a provider box, fills it with providers of that kind,
 * and lists the trainers of the chosen entry. Choosing an organisation or closing the editor
 * resets the filter to All. A delete of ticked rows instead refreshes by the option still chosen,
 * and the deleting_ and refreshed_ flags make that refresh run once. Printing turns the chosen
 * option into a selection on kv_trainer.empid.
 */
#include "providers/frmTrainer.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "providers/frmTrainerType.h"
#include "report/report.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* option(QWidget* parent, const char* name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(name));
    return o;
}

} // namespace

frmTrainer::frmTrainer(QWidget* parent)
    : MasterList(Setup{.formName = QStringLiteral("frmTrainer"),
                       .title = QStringLiteral("Trainer Profile Maintenance"),
                       .gridName = QStringLiteral("grdTrainer"),
                       .columns = 3,
                       .widths = {8, 12, 50},
                       .clearHintOnExit = true,
                       .printButton = true},
                 parent)
{
    fraDetails->setTitle(QStringLiteral("Trainer Profile Details"));
    optAll = option(this, "optAll", QStringLiteral("All Trainers"));
    optExternal = option(this, "optExternal", QStringLiteral("External Trainers"));
    optInternal = option(this, "optInternal", QStringLiteral("Internal Trainers"));
    lblProvider = new QLabel(QStringLiteral("provider"), this);
    lblProvider->setObjectName(QStringLiteral("lblProvider"));
    cboProvider = new QComboBox(this);
    cboProvider->setObjectName(QStringLiteral("cboProvider"));
    cboProvider->setMinimumWidth(260);
    // The window is sized while the provider box is hidden (All); its room stays reserved so
    // that showing it for Internal or External does not push it past the window's edge.
    for (QWidget* w : std::initializer_list<QWidget*>{lblProvider, cboProvider}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
    auto* row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{optAll, optExternal, optInternal, lblProvider})
        row->addWidget(w);
    // The stretch factor 1 gives the provider box all the row's spare width after the options and
    // the label.
    row->addWidget(cboProvider, 1);
    filters->addLayout(row);

    // The delete refreshes by the chosen option, also after a No.
    disconnect(cmdDelete, &QPushButton::clicked, this, nullptr);
    // The disconnect above removes every connection from the button's clicked signal to this form,
    // so a click runs only deleteTicked and not a second, unwrapped delete.
    connect(cmdDelete, &QPushButton::clicked, this, &frmTrainer::deleteTicked);

    OnChoose(optAll, this, &frmTrainer::optAll_Click);
    OnChooseCall(optExternal, this, [this] { optKind_Click(false); });
    OnChooseCall(optInternal, this, [this] { optKind_Click(true); });
    OnChoose(cboProvider, this, &frmTrainer::cboProvider_Click);

    // Text 12 is split between two places: it becomes the delete button's tooltip and also the
    // header of grid column 1, while 8 and 9 head columns 2 and 3.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, optAll).caption(4, optInternal)
        .caption(5, optExternal).caption(6, lblProvider).caption(7, fraDetails)
        .gridHeader(8, grid, 2).gridHeader(9, grid, 3).tooltip(10, cmdAdd).tooltip(11, cmdUpdate)
        .custom(12, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .tooltip(13, cmdPrint).tooltip(14, cmdExit);
    finishSetup();
}

QString frmTrainer::providerId() const
{
    return CodeRight(cboProvider->currentText(), 10);
}

void frmTrainer::organisationChosen()
{
    // While deleteTicked runs, a call that reaches here refreshes by the chosen option instead of
    // resetting to All, and refreshAfterDelete sets refreshed_ so deleteTicked does not refresh a
    // second time.
    if (deleting_) {
        refreshAfterDelete();
        return;
    }
    Choose(optAll);
}

void frmTrainer::optAll_Click()
{
    lblProvider->hide();
    cboProvider->hide();
    reloadGrid();
}

void frmTrainer::optKind_Click(bool internal)
{
    lblProvider->show();
    cboProvider->show();
    cboProvider->clear();
    // The provider box is cleared and refilled on every click of Internal or External, so a
    // provider chosen under the other kind never stays in it.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selTrainProvider"),
                     {organisationCode(), QString(), internal ? QStringLiteral("INTERNAL") : QStringLiteral("EXTERNAL")})))
        FillCombo(cboProvider, true);
    if (cboProvider->count() == 0) {
        // No provider of the kind: no trainer of the kind can be listed either.
        grid->clearRows();
        return;
    }
    // When the reference row ALLPROVIDER exists for gLanguage, its text from gData[1] is put in
    // front of the providers and chosen. providerId and the grid are then taken from that entry.
    if (ExecSQL(Proc(QStringLiteral("sp_ox_selReference"), {QStringLiteral("ALLPROVIDER"), QStringLiteral("1"), gLanguage}))) {
        FetchRow();
        if (gFound) {
            cboProvider->insertItem(0, gData[1]);
            Choose(cboProvider, 0);
        }
    }
}

void frmTrainer::cboProvider_Click()
{
    // Under All the grid does not depend on the provider box, so a change to it reloads nothing.
    if (!optAll->isChecked())
        reloadGrid();
}

Statement frmTrainer::gridStatement()
{
    // All sends an empty provider and ALL. Otherwise the provider id and INTERNAL or EXTERNAL
    // narrow the trainers.
    if (optAll->isChecked())
        return Proc(QStringLiteral("sp_kv_selTrainer"), {organisationCode(), QString(), QStringLiteral("ALL")});
    return Proc(QStringLiteral("sp_kv_selTrainer"),
                {organisationCode(), providerId(),
                 optInternal->isChecked() ? QStringLiteral("INTERNAL") : QStringLiteral("EXTERNAL")});
}

Statement frmTrainer::checkStatement(int row)
{
    // Column 2 of a grid row holds the trainer id, which is the key for the check, the delete and
    // the text shown for a refused row.
    return Proc(QStringLiteral("sp_kv_chkTrainer"), {organisationCode(), grid->text(2, row), QString(), EditMode});
}

Statement frmTrainer::deleteStatement(int row)
{
    return Proc(QStringLiteral("sp_kv_insUpdDelTrainerType"),
                {organisationCode(), grid->text(2, row), QString(), QString(), providerId(), EditMode});
}

QString frmTrainer::refusedText(int row)
{
    return grid->text(2, row);
}

MasterEdit* frmTrainer::createEditor()
{
    return new frmTrainerType;
}

void frmTrainer::deleteTicked()
{
    // The flags are set before the base delete runs, so that an organisationChosen call during it
    // refreshes by option. If no such call came, the refresh is done here after the delete
    // returns.
    deleting_ = true;
    refreshed_ = false;
    cmdDelete_Click();
    deleting_ = false;
    if (!refreshed_)
        refreshAfterDelete();
}

void frmTrainer::refreshAfterDelete()
{
    refreshed_ = true;
    // Internal refills the provider box, which starts again from the all-provider entry. External
    // only reloads the grid for the provider still chosen.
    if (optAll->isChecked())
        optAll_Click();
    else if (optInternal->isChecked())
        optKind_Click(true);
    else
        cboProvider_Click();
}

void frmTrainer::cmdPrint_Click()
{
    // Without an organisation there is no regisno to select on, so nothing is printed.
    if (IsBlank(cboOrgan->currentText()))
        return;
    const QString regisno = SelectionEquals(QStringLiteral("kv_trainer.regisno"), organisationCode());
    QString title = QStringLiteral("All Trainer Listing");
    QString selection = regisno;
    // Internal trainers are those whose empid is not empty and external ones those whose empid is
    // empty. Each kind adds that test to the organisation test, while All keeps only the
    // organisation test.
    if (optInternal->isChecked()) {
        title = QStringLiteral("Internal Trainer Listing");
        selection = SelectionAnd({regisno, SelectionNotEquals(QStringLiteral("kv_trainer.empid"), QString())});
    } else if (optExternal->isChecked()) {
        title = QStringLiteral("External Trainer Listing");
        selection = SelectionAnd({regisno, SelectionEquals(QStringLiteral("kv_trainer.empid"), QString())});
    }
    // The report is reset before the title formula is set, so the formula 0 written next is the
    // only one set by this print.
    rpt.ResetReport();
    rpt.ReportFormula(0) = FormulaText(QStringLiteral("Title"), title);
    PrintReport(QStringLiteral("trainer.rpt"), selection, QStringLiteral("Trainer Listing"));
}

#include "core/ui/statusmaster.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

MasterEdit::Setup editSetup(const StatusMasterNames& n)
{
    return {.formName = n.editForm,
            .title = n.title,
            .selectProc = n.selectProc,
            .checkProc = n.checkProc,
            .idName = n.idName,
            .idSearchName = n.idSearchName,
            .idCaptionName = n.idCaptionName,
            .idCaption = n.idCaption,
            .idMaxLen = 10,
            .descMaxLen = 50,
            .printButton = n.editPrint};
}

MasterList::Setup listSetup(const StatusMasterNames& n)
{
    return {.formName = n.listForm,
            .title = n.title,
            .gridName = n.gridName,
            .columns = 4,
            .widths = n.widths,
            .printButton = n.listPrint,
            .closeAfterUpdate = n.updateCloses,
            .closeWithoutRow = n.updateCloses};
}

} // namespace

StatusMasterEdit::StatusMasterEdit(const StatusMasterNames& names, QWidget* parent)
    : MasterEdit(editSetup(names), parent), names_(names)
{
    fraStatus = new QGroupBox(QStringLiteral("Status"), this);
    fraStatus->setObjectName(QStringLiteral("fraStatus"));
    optActive = new QRadioButton(QStringLiteral("Active"), fraStatus);
    optActive->setObjectName(QStringLiteral("optActive"));
    optInActive = new QRadioButton(QStringLiteral("Inactive"), fraStatus);
    optInActive->setObjectName(QStringLiteral("optInActive"));
    optActive->setChecked(true);
    auto* row = new QHBoxLayout(fraStatus);
    row->addWidget(optActive);
    row->addWidget(optInActive);
    row->addStretch(1);
    fields->addRow(fraStatus);

    if (cmdPrint)
        cmdPrint->hide();
    if (names.editLabels)
        names.editLabels(*this, labels);
    else
        labels.screenCaption(1, this).caption(2, lbOrgan).caption(3, lblID).caption(4, lblDesc)
              .caption(5, fraStatus).caption(6, optActive).caption(7, optInActive)
              .tooltip(8, cmdAdd).tooltip(9, cmdUpdate).tooltip(10, cmdDelete)
              .tooltip(12, cmdCancel).tooltip(13, cmdExit);
    resize(520, 260);
    finishSetup();
}

void StatusMasterEdit::showDetail()
{
    (gData[3] == QLatin1String("1") ? optActive : optInActive)->setChecked(true);
}

Statement StatusMasterEdit::writeStatement()
{
    return Proc(names_.writeProc, {organisationCode(), cboID->currentText().trimmed(),
                                   cboDescription->currentText().trimmed(),
                                   optActive->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                   EditMode});
}

StatusMasterList::StatusMasterList(const StatusMasterNames& names, std::function<MasterEdit*()> editor,
                                   QWidget* parent)
    : MasterList(listSetup(names), parent), names_(names), editor_(std::move(editor))
{
    if (names.listLabels)
        names.listLabels(*this, labels);
    else
        labels.screenCaption(1, this).caption(2, lblOrgan)
              .gridHeader(3, grid, 2).gridHeader(4, grid, 3).gridHeader(5, grid, 4)
              .tooltip(6, cmdAdd).tooltip(7, cmdUpdate)
              .custom(8, [this](const QString& t) { cmdDelete->setToolTip(t); grid->setText(1, 0, t); })
              .tooltip(10, cmdExit);
    finishSetup();
}

void StatusMasterList::cmdPrint_Click()
{
    if (names_.print)
        names_.print(organisationCode());
}

Statement StatusMasterList::gridStatement()
{
    return Proc(names_.selectProc, {organisationCode(), QString(), QStringLiteral("ALL")});
}

Statement StatusMasterList::checkStatement(int row)
{
    return Proc(names_.checkProc, {organisationCode(), grid->text(2, row).trimmed(),
                                   grid->text(3, row).trimmed(), QStringLiteral("DEL")});
}

Statement StatusMasterList::deleteStatement(int row)
{
    return Proc(names_.writeProc, {organisationCode(), grid->text(2, row).trimmed(), QString(), QString(),
                                   QStringLiteral("DEL")});
}

QString StatusMasterList::refusedText(int row)
{
    return grid->text(3, row).trimmed();
}

/*
 * Builds the edit and list screens of a status master from one StatusMasterNames. editSetup and
 * listSetup turn the names into the base screens' setups. The constructors add the status choice,
 * the optional hidden type list and the label tables, and the overrides supply the procedure
 * calls. Each write and delete call puts the organisation code first and the mode last, with the
 * empty type between the description and the status when typeField is set.
 */
#include "core/ui/statusmaster.h"

#include <QComboBox>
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
            .searchTooltipLabel = n.typeField ? 15 : n.searchTooltipLabel,
            .clearHintOnExit = n.clearHintOnExit,
            .printButton = n.editPrint,
            .searchTabStops = n.searchTabStops};
}

MasterList::Setup listSetup(const StatusMasterNames& n)
{
    return {.formName = n.listForm,
            .title = n.title,
            .gridName = n.gridName,
            .columns = 4,
            .widths = n.widths,
            .clearHintOnExit = n.clearHintOnExit,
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
    // Active stays the choice until showDetail loads a row.
    optActive->setChecked(true);
    auto* row = new QHBoxLayout(fraStatus);
    row->addWidget(optActive);
    row->addWidget(optInActive);
    row->addStretch(1);
    fields->addRow(fraStatus);
    if (names.typeField) {
        lblType = new QLabel(QStringLiteral("Type"), this);
        lblType->setObjectName(QStringLiteral("lblType"));
        lblType->hide();
        cboType = new QComboBox(this);
        cboType->setObjectName(QStringLiteral("cboType"));
        cboType->hide();
    }

    if (cmdPrint)
        cmdPrint->hide();
    // Without the type, the status frame is label 5 and Exit is label 13; with it, they are 6 and
    // 14, and label 11 + k is kept for Print.
    const int k = cboType ? 1 : 0;   // the type's caption takes label 5
    if (names.editLabels) {
        names.editLabels(*this, labels);
    } else {
        labels.screenCaption(1, this).caption(2, lbOrgan).caption(3, lblID).caption(4, lblDesc)
              .caption(5 + k, fraStatus).caption(6 + k, optActive).caption(7 + k, optInActive)
              .tooltip(8 + k, cmdAdd).tooltip(9 + k, cmdUpdate).tooltip(10 + k, cmdDelete)
              .tooltip(12 + k, cmdCancel).tooltip(13 + k, cmdExit);
        if (cboType)
            labels.caption(5, lblType);
        if (cmdPrint)
            labels.tooltip(11 + k, cmdPrint);
    }
    resize(520, 260);
    finishSetup();
}

void StatusMasterEdit::Initialize()
{
    MasterEdit::Initialize();
    if (cboType)
        cboType->clear();
}

// The loaded row holds the status in column 3, or in column 4 when the type takes column 3; only
// "1" selects Active.
void StatusMasterEdit::showDetail()
{
    (gData[cboType ? 4 : 3] == QLatin1String("1") ? optActive : optInActive)->setChecked(true);
}

Statement StatusMasterEdit::writeStatement()
{
    QStringList args{organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed()};
    if (cboType)
        args << cboType->currentText().trimmed();
    // The status goes as "1" or "0", followed by EditMode.
    return Proc(names_.writeProc, args << (optActive->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                       << EditMode);
}

StatusMasterList::StatusMasterList(const StatusMasterNames& names, std::function<MasterEdit*()> editor,
                                   QWidget* parent)
    : MasterList(listSetup(names), parent), names_(names), editor_(std::move(editor))
{
    // Print is hidden only when the list has the button and listPrintHidden is set.
    if (cmdPrint && names.listPrintHidden)
        cmdPrint->hide();
    if (names.listLabels) {
        names.listLabels(*this, labels);
    } else {
        // Label 8 serves two places: the Delete tooltip and the header of grid column 1.
        labels.screenCaption(1, this).caption(2, lblOrgan)
              .gridHeader(3, grid, 2).gridHeader(4, grid, 3).gridHeader(5, grid, 4)
              .tooltip(6, cmdAdd).tooltip(7, cmdUpdate)
              .custom(8, [this](const QString& t) { cmdDelete->setToolTip(t); grid->setText(1, 0, t); })
              .tooltip(10, cmdExit);
        if (cmdPrint)
            labels.tooltip(9, cmdPrint);
    }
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
    // Columns 2 and 3 of the list hold the id and the description.
    return Proc(names_.checkProc, {organisationCode(), grid->text(2, row).trimmed(),
                                   grid->text(3, row).trimmed(), QStringLiteral("DEL")});
}

Statement StatusMasterList::deleteStatement(int row)
{
    // Uses the same argument count and order as writeStatement, with an empty description, type
    // and status and with DEL in the mode's place; without the type, that gives organisation, id,
    // empty, empty, DEL.
    QStringList args{organisationCode(), grid->text(2, row).trimmed(), QString(), QString()};
    if (names_.typeField)
        args << QString();   // the type
    return Proc(names_.writeProc, args << QStringLiteral("DEL"));
}

QString StatusMasterList::refusedText(int row)
{
    // A refused row is named by its description.
    return grid->text(3, row).trimmed();
}

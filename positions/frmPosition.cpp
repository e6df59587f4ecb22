/*
 * Builds the position master on the shared status-master screens. PositionNames supplies the form
 * names, procedures, grid widths and caption numbers that both frmPosition1 and frmPosition2
 * receive. The edit screen adds a remark field. The list screen creates the edit screen through
 * its factory lambda and deletes a grid row through the same write procedure with the mode DEL.
 * The remark is enabled only once an add starts or a record is shown.
 */
#include "positions/frmPosition.h"

#include "core/helpers.h"
#include "core/ui/textentry.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One procedure serves add, update and delete, and the last argument picks which, so the write and
// delete argument lists must keep the same six positions.
const QString kWrite = QStringLiteral("sp_kv_insUpdDelPosition");

StatusMasterNames PositionNames()
{
    return {.listForm = QStringLiteral("frmPosition1"),
            .editForm = QStringLiteral("frmPosition2"),
            .title = QStringLiteral("Position"),
            .gridName = QStringLiteral("grdPosition"),
            .idName = QStringLiteral("cboPositionID"),
            .idCaptionName = QStringLiteral("lblPositionID"),
            .idCaption = QStringLiteral("PositionID"),
            .selectProc = QStringLiteral("sp_kv_selPosition"),
            .checkProc = QStringLiteral("sp_kv_chkPosition"),
            .writeProc = kWrite,
            .searchTooltipLabel = 15,
            .widths = {8, 12, 40, 20},
            .editLabels = [](StatusMasterEdit& e, LabelTable& labels) {
                // Caption 5 is left out here because the remark label exists only in frmPosition2,
                // whose constructor captions it.
                labels.screenCaption(1, &e).caption(2, e.lbOrgan).caption(3, e.lblID).caption(4, e.lblDesc)
                    .caption(6, e.fraStatus).caption(7, e.optActive).caption(8, e.optInActive)
                    .tooltip(9, e.cmdAdd).tooltip(10, e.cmdUpdate).tooltip(11, e.cmdDelete)
                    .tooltip(12, e.cmdPrint).tooltip(13, e.cmdCancel).tooltip(14, e.cmdExit);
            },
            .editPrint = true,
            .listPrintHidden = true};
}

} // namespace

frmPosition2::frmPosition2(QWidget* parent) : StatusMasterEdit(PositionNames(), parent)
{
    lblRemark = new QLabel(QStringLiteral("Remark"), this);
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    txtRemark = new QLineEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    LimitTyping(txtRemark, 20);
    lblRemark->setBuddy(txtRemark);
    // Row 0 puts the remark above the fields the base screen laid out.
    fields->insertRow(0, lblRemark, txtRemark);
    labels.caption(5, lblRemark);
    setTabOrder(cboDescription, txtRemark);
    // It stays disabled until addStarted or showDetail enables it, and Initialize disables it
    // again after each reset.
    txtRemark->setEnabled(false);
}

void frmPosition2::Initialize()
{
    StatusMasterEdit::Initialize();
    txtRemark->clear();
    txtRemark->setEnabled(false);
}

void frmPosition2::addStarted()
{
    txtRemark->setEnabled(true);
}

void frmPosition2::showDetail()
{
    // gData holds the record's columns as read: index 3 is the remark and index 4 the status,
    // where "1" ticks Active and anything else ticks Inactive.
    txtRemark->setText(gData[3]);
    txtRemark->setEnabled(true);
    (gData[4] == QLatin1String("1") ? optActive : optInActive)->setChecked(true);
}

Statement frmPosition2::writeStatement()
{
    // The arguments are organisation, trimmed id, trimmed description, trimmed remark, status as
    // "1" or "0", and EditMode as the procedure's mode.
    return Proc(kWrite, {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                         txtRemark->text().trimmed(),
                         optActive->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), EditMode});
}

frmPosition1::frmPosition1(QWidget* parent)
    : StatusMasterList(PositionNames(), [] { return new frmPosition2; }, parent)
{
}

Statement frmPosition1::deleteStatement(int row)
{
    // A delete needs only the organisation and the id from grid column 2; the description, remark
    // and status go empty and the mode is DEL.
    return Proc(kWrite, {organisationCode(), grid->text(2, row).trimmed(), QString(), QString(), QString(),
                         QStringLiteral("DEL")});
}

/*
 * Edits one score level of an organisation on top of the shared edit screen. The base supplies the
 * id and the description, and this screen adds the Training and Performance Mgt check boxes. A
 * loaded level sets the boxes from its fields, and a reset clears them. A write sends each box as
 * "1" or "0" together with the edit mode. A refusal from the description's unique constraint is
 * shown as the record-exists message.
 */
#include "competency/frmLevelSettingSetup.h"

#include "core/helpers.h"
#include "core/ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

frmLevelSettingSetup::frmLevelSettingSetup(QWidget* parent)
    : MasterEdit({.formName = QStringLiteral("frmLevelSettingSetup"),
                  .title = QStringLiteral("Score Setting"),
                  .selectProc = QStringLiteral("sp_kv_selScoreLevel"),
                  .checkProc = QStringLiteral("sp_kv_chkScoreLevel"),
                  .idName = QStringLiteral("cboScoreLevelID"),
                  .idSearchName = QStringLiteral("cmdSrcID"),
                  .idCaptionName = QStringLiteral("lblScoreLevelID"),
                  .idCaption = QStringLiteral("Score Level ID"),
                  .orgCaptionName = QStringLiteral("lblOrganName"),
                  .searchTooltipLabel = 12,
                  .refusalsAsExisting = true,
                  .refusals = {{QStringLiteral("kv_scorelevel_desc_uq"), MsgRecordExists}}},
                 parent)
{
    chkTraining = new QCheckBox(QStringLiteral("Training"), this);
    chkTraining->setObjectName(QStringLiteral("chkTraining"));
    chkPerformanceMgt = new QCheckBox(QStringLiteral("Performance Mgt"), this);
    chkPerformanceMgt->setObjectName(QStringLiteral("chkPerformanceMgt"));
    // The rows get empty labels because each check box carries its own caption.
    fields->addRow(QString(), chkTraining);
    fields->addRow(QString(), chkPerformanceMgt);
    labels.screenCaption(1, this).caption(2, lbOrgan).caption(3, lblID).caption(4, lblDesc)
        .caption(5, chkTraining).caption(6, chkPerformanceMgt).tooltip(7, cmdAdd).tooltip(8, cmdUpdate)
        .tooltip(9, cmdDelete).tooltip(10, cmdCancel).tooltip(11, cmdExit);
    resize(480, 240);
    finishSetup();
}

void frmLevelSettingSetup::Initialize()
{
    MasterEdit::Initialize();
    // The boxes are cleared after the base reset, so a following Add starts with both unticked.
    chkTraining->setChecked(false);
    chkPerformanceMgt->setChecked(false);
}

void frmLevelSettingSetup::showDetail()
{
    // Fields 3 and 4 of the loaded row hold the flags. Only a trimmed "1" ticks a box; any other
    // value, empty included, leaves it clear.
    chkTraining->setChecked(gData[3].trimmed() == QLatin1String("1"));
    chkPerformanceMgt->setChecked(gData[4].trimmed() == QLatin1String("1"));
}

Statement frmLevelSettingSetup::writeStatement()
{
    auto flag = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    // The order is organisation, id, description, "0", training, performance, mode. For example,
    // with only Training ticked, positions 5 and 6 carry "1" and "0".
    return Proc(QStringLiteral("sp_kv_insUpdDelSetScoreLevel"),
                {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                 QStringLiteral("0"), flag(chkTraining), flag(chkPerformanceMgt), EditMode});
}

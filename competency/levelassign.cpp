/*
 * Adds the level-and-unit rows to the front of an AssignScreen key. The constructor puts a unit
 * combo between the group-by combo and the key combo. The choice overrides keep that combo in step
 * with the chosen level: choosing an organisation reloads the levels, and choosing a level reloads
 * its units, or hides them for ORG. Choosing a unit reports a key change through unitChosen.
 * validateKey refuses a save with no level, or with the unit combo visible but blank.
 */
#include "competency/levelassign.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"

#include <QComboBox>

namespace {

// Positions match unitCaptions_ and the constructor's unitCaptionLabels: DIV is 0, DEPT is 1 and
// SEC is 2.
const QStringList kUnitLevels{QStringLiteral("DIV"), QStringLiteral("DEPT"), QStringLiteral("SEC")};

AssignScreen::Setup withLevels(AssignScreen::Setup s)
{
    s.groupByReference = QStringLiteral("GRPCOMPETENCY");
    s.groupByLabelName = QStringLiteral("lblGroupBy");
    s.groupByCaption = QStringLiteral("Group By");
    s.groupByAfterKey = false;
    return s;
}

} // namespace

LevelAssignScreen::LevelAssignScreen(Setup setup, std::array<int, 3> unitCaptionLabels, QWidget* parent)
    : AssignScreen(withLevels(std::move(setup)), parent)
{
    lblGroupID = new QLabel(QStringLiteral("GroupID"), this);
    lblGroupID->setObjectName(QStringLiteral("lblGroupID"));
    lblGroupID->setFrameShape(lblGroupBy->frameShape());
    lblGroupID->setFrameShadow(lblGroupBy->frameShadow());
    cboGroupID = new QComboBox(this);
    cboGroupID->setObjectName(QStringLiteral("cboGroupID"));
    addKeyRow(lblGroupID, cboGroupID);
    setTabOrder(cboGroupBy, cboGroupID);
    setTabOrder(cboGroupID, cboKey);

    for (int i = 0; i < 3; ++i)
        labels.custom(unitCaptionLabels[i], [this, i](const QString& t) { unitCaptions_[i] = t; });
    OnChooseCall(cboGroupID, this, [this] { unitChosen(); });
}

QString LevelAssignScreen::Unit() const
{
    return cboGroupID->isHidden() ? QString() : CodeRight(cboGroupID->currentText(), 10);
}

void LevelAssignScreen::organisationChosen()
{
    // Another organisation starts again from the first level; levels whose read failed (a lost
    // connection) are read by the next choice, the same organisation's included.
    if (cboGroupBy->count() > 0 || levelsUnread_) {
        FillReferenceCombo(screenSetup().groupByReference, cboGroupBy, QStringLiteral("1"), true);
        levelsUnread_ = cboGroupBy->count() == 0;
    }
}

void LevelAssignScreen::groupByChosen()
{
    const QString level = GroupByCode();
    // ORG and unknown codes give -1, so the caption keeps its previous text; for ORG the label is
    // hidden anyway.
    const qsizetype which = kUnitLevels.indexOf(level);
    if (which >= 0)
        lblGroupID->setText(unitCaptions_[which]);
    if (level == QLatin1String("ORG")) {
        lblGroupID->hide();
        cboGroupID->hide();
        cboGroupID->clear();
        keyPartsChanged();
        return;
    }
    lblGroupID->show();
    cboGroupID->show();
    // The units of the level; choosing the first one reads the lists for it.
    if (ExecSQL(Proc(screenSetup().listProc, {OrganisationCode(), level, Unit(), QString(), level})))
        FillCombo(cboGroupID, true);
    else
        cboGroupID->clear();
    // Choosing the first unit of a filled list already reports the key change. An empty list
    // chooses nothing, so it is reported here instead.
    if (cboGroupID->count() == 0)
        keyPartsChanged();
}

bool LevelAssignScreen::validateKey()
{
    if (IsBlank(GroupByCode())) {
        ShowMessage(MsgRequiredField, u' ' + lblGroupBy->text(), QString(), MsgTypeExclamation);
        cboGroupBy->setFocus();
        return false;
    }
    if (!cboGroupID->isHidden() && IsBlank(cboGroupID->currentText())) {
        ShowMessage(MsgRequiredField, u' ' + lblGroupID->text(), QString(), MsgTypeExclamation);
        cboGroupID->setFocus();
        return false;
    }
    return true;
}

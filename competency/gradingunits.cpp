/*
 * Fills the level-type and unit combos of the grading screens. FillLevelTypes loads the type list
 * once. ListUnits runs again each time a type is chosen and picks between the single fixed
 * "<NONE>" entry and a unit list read from the database.
 */
#include "competency/gradingunits.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"

#include <QComboBox>

void FillLevelTypes(QComboBox* cboType)
{
    FillReferenceCombo(QStringLiteral("competencydesc"), cboType, QStringLiteral("1"), true);
}

void ListUnits(const QString& organisation, QComboBox* cboType, QComboBox* cboDesc)
{
    const QString type = CodeRight(cboType->currentText(), 10);
    if (type == QLatin1String("ORG")) {
        cboDesc->setEnabled(false);
        // One entry, however often the type is chosen.
        cboDesc->clear();
        cboDesc->addItem(QStringLiteral("<NONE>") + NoUnitCode.rightJustified(10));   // the code in the last 10 characters
        Choose(cboDesc, 0);
        return;
    }
    cboDesc->setEnabled(true);
    // The unit shown before the box is cleared goes to the list procedure, so it has to be read
    // before clear().
    const QString unit = CodeRight(cboDesc->currentText(), 10);
    cboDesc->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCompGrading"), {organisation, type, unit, QString(), QString(), type})))
        FillCombo(cboDesc, true);
}

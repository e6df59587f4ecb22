#pragma once
// The level type and unit combos of the grading screens.  Level types come from the
// reference list COMPETENCYDESC; the type "ORG" (the whole organisation) has no unit and
// shows the one entry "<NONE>", whose code "~~" every organisation-wide grading stores.
#include <QString>

class QComboBox;

inline const QString NoUnitCode = QStringLiteral("~~");

// Fills cboType with the level types and chooses the first (its handlers run).
void FillLevelTypes(QComboBox* cboType);
// The units of the chosen level type into cboDesc, the first chosen (its handlers run): for
// "ORG" the box is switched off and holds "<NONE>" only; else it is switched on and lists the
// organisation's units of that kind (empty, with nothing chosen, when there are none).
void ListUnits(const QString& organisation, QComboBox* cboType, QComboBox* cboDesc);

#pragma once
// The training-needs years of an organisation, newest first, for the report screens' year
// combos.
#include <QString>

class QComboBox;

// Empties `cbo` and fills it with the organisation's training-needs period years, newest
// first, the first one chosen (which runs the combo's choice handler).
void FillTnaYears(QComboBox* cbo, const QString& organisation);

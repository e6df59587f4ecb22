#include "reports/tnayears.h"

#include "core/fillers.h"
#include "core/querylayer.h"

#include <QComboBox>

void FillTnaYears(QComboBox* cbo, const QString& organisation)
{
    cbo->clear();
    if (ExecSQL(Sql(QStringLiteral("SELECT year FROM wn_tnaperiod WHERE regisno = ? ORDER BY year DESC"), {organisation})))
        FillCombo(cbo, true);
}

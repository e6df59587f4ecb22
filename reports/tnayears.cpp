#include "reports/tnayears.h"

#include "core/fillers.h"
#include "core/querylayer.h"

#include <QComboBox>

void FillTnaYears(QComboBox* cbo, const QString& organisation)
{
    cbo->clear();
    // The periods come newest first, the year in column 1.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_seltnaperiod"), {organisation, QString(), QStringLiteral("SELDETAIL")})))
        FillCombo(cbo, true);
}

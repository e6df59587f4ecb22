/*
 * Fills a year list from the server's date: five years back to one ahead, with index 5, that year,
 * selected.
 */
#include "appraisal/employeefields.h"

#include "core/platform.h"
#include "core/querylayer.h"

#include <QComboBox>

void FillYearList(QComboBox* cbo)
{
    GetServerDate(103);
    const int y = AppNow().date().year();
    cbo->clear();
    for (int year = y - 5; year <= y + 1; ++year)
        cbo->addItem(QString::number(year));
    cbo->setCurrentIndex(5);
}

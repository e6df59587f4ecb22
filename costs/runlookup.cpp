/*
 * Builds the search for courses that have runs and loads one course's runs into a date box. Both
 * use the run select: DISTINCT modes for the search and DATE modes for the runs.
 */
#include "costs/runlookup.h"

#include "core/fillers.h"
#include "core/globals.h"

#include <QComboBox>

Statement CourseWithRunsSearch(const QString& org, const QString& typed, bool byId)
{
    return Proc(QStringLiteral("sp_kv_selSchedule"),
                {org, typed, QString(), byId ? QStringLiteral("IDDISTINCT") : QStringLiteral("NAMEDISTINCT"),
                 gLanguage});
}

bool LoadCourseRuns(const QString& org, const QString& key, bool byId, QComboBox* other, QComboBox* cboDateStart)
{
    const Statement runs = Proc(QStringLiteral("sp_kv_SelSchedule"),
                                {org, key, QString(), byId ? QStringLiteral("IDDATE") : QStringLiteral("NAMEDATE"),
                                 gLanguage});
    // Cleared first, so a failed statement leaves no dates from the previous course.
    cboDateStart->clear();
    if (!ExecSQL(runs))
        return false;
    FetchRow();
    other->setEditText(gFound ? gData[2].trimmed() : QString());
    // The same statement runs again so the date box is filled from the first row.
    if (!ExecSQL(runs))
        return false;
    FillCombo(cboDateStart, true);
    return true;
}

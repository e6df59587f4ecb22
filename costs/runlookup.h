#pragma once
// Courses that have runs, and the runs of one course, as the materials and cost screens find
// them through the run select: a course found by id or description prefix, then its runs'
// start dates in a pick list.
#include "core/querylayer.h"

#include <QString>

class QComboBox;

// The prefix search among the organisation's courses that have runs: typed is the text as
// typed followed by "%"; column 1 is a course id (byId) or a course description.
Statement CourseWithRunsSearch(const QString& org, const QString& typed, bool byId);

// Loads the runs of a course picked by id (byId) or by description (key trimmed): the text of
// `other` (the description box after an id, the id box after a description) becomes column 2
// of the last run row, empty when there is none; then the start dates fill cboDateStart and
// the first is chosen, which runs its handlers.  Answers false when a statement failed.
bool LoadCourseRuns(const QString& org, const QString& key, bool byId, QComboBox* other, QComboBox* cboDateStart);

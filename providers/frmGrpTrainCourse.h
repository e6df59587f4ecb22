#pragma once
// Which training providers offer a course, in their order: available and selected providers,
// each list in the order of adding; each link keeps its place in the selected list.
#include "core/ui/assignscreen.h"

class frmGrpTrainCourse : public AssignScreen {
    Q_OBJECT
public:
    explicit frmGrpTrainCourse(QWidget* parent = nullptr);
    void RetrieveLabel() { labels.apply(QStringLiteral("frmGrpTrainCourse")); }
};

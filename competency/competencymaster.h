#pragma once
// Main competencies (the framework) and sub competencies (the competency structures): one
// pair of list and edit screens for each, alike but for their names, procedures and report.
#include "core/ui/statusmaster.h"

enum class CompetencyKind { Main, Sub };

// The names of a kind's pair.  listForm, title, gridName and widths are the list screen's,
// so the stale grading list can reuse the sub competency pair under its own.
StatusMasterNames CompetencyNames(CompetencyKind kind);
StatusMasterNames CompetencyGradingNames();

class frmCompFrameType : public StatusMasterEdit {
    Q_OBJECT
public:
    explicit frmCompFrameType(QWidget* parent = nullptr)
        : StatusMasterEdit(CompetencyNames(CompetencyKind::Main), parent) {}
};

class frmCompStructureType : public StatusMasterEdit {
    Q_OBJECT
public:
    explicit frmCompStructureType(QWidget* parent = nullptr)
        : StatusMasterEdit(CompetencyNames(CompetencyKind::Sub), parent) {}
};

class frmCompFrame : public StatusMasterList {
    Q_OBJECT
public:
    explicit frmCompFrame(QWidget* parent = nullptr)
        : StatusMasterList(CompetencyNames(CompetencyKind::Main), [] { return new frmCompFrameType; }, parent) {}
};

class frmCompStructure : public StatusMasterList {
    Q_OBJECT
public:
    explicit frmCompStructure(QWidget* parent = nullptr)
        : StatusMasterList(CompetencyNames(CompetencyKind::Sub), [] { return new frmCompStructureType; }, parent) {}
};

// A former copy of the sub competency list that no menu opens; its Print does nothing.
class frmCompGrading : public StatusMasterList {
    Q_OBJECT
public:
    explicit frmCompGrading(QWidget* parent = nullptr)
        : StatusMasterList(CompetencyGradingNames(), [] { return new frmCompStructureType; }, parent) {}
};

#pragma once
// An assignment screen whose key starts with an organisation level and a unit of it: the
// organisation as a whole ("ORG", no unit) or one division, department or section.  The
// levels are the group-by list of the reference list GRPCOMPETENCY; the units of a level come
// from the screen's list procedure with the level as the mode; both carry their code in the
// last 10 characters.  Level and unit travel in front of the key record; changing either
// reads the loaded record's lists again for the new key.
#include "core/ui/assignscreen.h"

#include <array>

class LevelAssignScreen : public AssignScreen {
    Q_OBJECT
public:
    // setup's group-by fields are filled here; unitCaptionLabels: the label numbers of the
    // unit captions of DIV, DEPT and SEC.
    LevelAssignScreen(Setup setup, std::array<int, 3> unitCaptionLabels, QWidget* parent = nullptr);

    QLabel* lblGroupID;
    QComboBox* cboGroupID;

    QString Unit() const;    // the unit code, "" for ORG or without a unit

protected:
    QStringList keyParts() const override { return {GroupByCode(), Unit()}; }
    bool validateKey() override;
    void organisationChosen() override;
    void groupByChosen() override;
    // A unit chosen: the lists of the loaded key for it (nothing without a key).
    virtual void unitChosen() { keyPartsChanged(); }

private:
    std::array<QString, 3> unitCaptions_;   // DIV, DEPT, SEC
    bool levelsUnread_ = false;   // the last read of the levels failed: the next choice reads them
};

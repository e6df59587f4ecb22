#pragma once
// The edit screen of one question of the organisation's list of single questions: its id, its
// description of up to 500 characters (kept in the case typed) and its answer type.  A loaded
// question shows its stored answer type, so a save keeps it unless the user changes it.
#include "core/ui/masteredit.h"

class frmQuestionType2 : public MasterEdit {
    Q_OBJECT
public:
    explicit frmQuestionType2(QWidget* parent = nullptr);

    QLabel* lblAnswer;
    QComboBox* cboAnswer;

protected:
    void organisationChosen() override;
    void showDetail() override;
    Statement writeStatement() override;
};

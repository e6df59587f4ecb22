#pragma once
// The course list: the courses of an organisation, all of them or those of one category.
#include "core/ui/masterlist.h"

class frmCourse : public MasterList {
    Q_OBJECT
public:
    explicit frmCourse(QWidget* parent = nullptr);

    QComboBox* cboCategory;
    QLabel* lblGroupBy;

protected:
    void organisationChosen() override;   // LoadCourseCategories
    Statement gridStatement() override;
    Statement checkStatement(int row) override;
    Statement deleteStatement(int row) override;
    QString refusedText(int row) override;
    MasterEdit* createEditor() override;
    void addStarted(MasterEdit* editor) override;   // the list's category
};

#pragma once
// The course edit screen: one course of an organisation's catalogue, and the door to its
// content and its objectives.
#include "core/ui/masteredit.h"

class QCheckBox;
class QLineEdit;

class frmCourseType : public MasterEdit {
    Q_OBJECT
public:
    explicit frmCourseType(QWidget* parent = nullptr);

    void textDisabled();
    void textEnabled();
    void Initialize() override;   // ClearForm

    QComboBox* cboSkill;
    QLineEdit* txtCost;
    QLineEdit* txtRemark;
    QCheckBox* chkInclude;
    QPushButton* cmdCContent;
    QPushButton* cmdObjective;
    QLabel* lblSkills;
    QLabel* lblCost;
    QLabel* lblRemark;

    void cmdCContent_Click();
    void cmdObjective_Click();

protected:
    void showDetail() override;
    void detailNotFound() override;
    void addStarted() override { textEnabled(); }
    bool validateRequired() override;
    bool validateMore() override;
    Statement writeStatement() override;

private:
    void LoadCourseCategories();
};

// The cost as the course write takes it: the number at the start of the text, "0" without one.
QString CostArgument(const QString& text);

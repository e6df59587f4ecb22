#pragma once
// The grading description that applies to one employee for a sub competency and a level
// type.  The opener fills txtEmpID and cboCompetency, sets the organisation and the level
// type; every choice looks the description up again.  Nothing is saved.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmCompDesc : public QDialog {
    Q_OBJECT
public:
    explicit frmCompDesc(QWidget* parent = nullptr);

    void RetrieveLabel();
    // The organisation of the employee; without one, an employee id that two organisations
    // hold gets no description.
    void setOrganisation(const QString& code);
    void ShowGradingText();

    QLabel* lblType;
    QComboBox* cboType;
    QLabel* lblComp;
    QComboBox* cboCompetency;
    QPlainTextEdit* txtComDesc;
    QLineEdit* txtEmpID;

private:
    QString organisation_;
};

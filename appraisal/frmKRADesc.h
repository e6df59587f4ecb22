#pragma once
// The description of one key result area, edited for the screen that opened it.
#include <QDialog>

class frmGrpEmpObjective;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class frmKRADesc : public QDialog {
    Q_OBJECT
public:
    explicit frmKRADesc(frmGrpEmpObjective* opener, QWidget* parent = nullptr);
    void RetrieveLabel();

    // Update hands the text to the opener's row and closes; Cancel empties the box; Exit closes.
    void cmdUpdate_Click();
    void cmdCancel_Click();

    QGroupBox* fraDetail;
    QPlainTextEdit* txtDesc;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

private:
    frmGrpEmpObjective* opener_;
};

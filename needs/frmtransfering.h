#pragma once
// Moves every participant of one batch of a run to a batch of another run of the same course.
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

class frmtransfering : public QWidget {
    Q_OBJECT
public:
    explicit frmtransfering(QWidget* parent = nullptr);

    QComboBox* cboOrgan;
    QLabel* lblCourse;
    QComboBox* cboCourse;
    QLabel* lblPeriod;
    QComboBox* cboPeriod;
    QLabel* lblBatch;
    QComboBox* cboBatch;
    QLabel* lblTranPeriod;
    QComboBox* cbocoursetranperiod;
    QLabel* lblTranBatch;
    QComboBox* cbobatchtran;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;

    // The user's actions, as the controls run them.
    void cboOrgan_Click();
    void cboCourse_Click();
    void cboPeriod_Click();
    void cbocoursetranperiod_Click();
    void cmdUpdate_Click();

private:
    QString org() const;
    QString course() const;
    void ClearRunLists();
    bool ValidateTransfer();
};

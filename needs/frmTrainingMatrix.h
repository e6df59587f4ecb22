#pragma once
// The training matrix of an organisation, read-only: each course with the job levels it is
// meant for, the days of its latest run and its cost.
#include <QDialog>

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

class frmTrainingMatrix : public QDialog {
    Q_OBJECT
public:
    explicit frmTrainingMatrix(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    Grid* grdDetail;
    QPushButton* cmdExit;

    void cboOrgan_Click();
};

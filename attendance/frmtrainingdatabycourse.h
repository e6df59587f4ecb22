#pragma once
// The view of training records by course that the by-course screens open: a layout only.
// Nothing fills it; Exit closes it.
#include <QWidget>

class DateBox;
class Grid;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmtrainingdatabycourse : public QWidget {
    Q_OBJECT
public:
    explicit frmtrainingdatabycourse(QWidget* parent = nullptr);

    QComboBox* cboOrgan;
    QComboBox* cboCourseID;
    QToolButton* cmdSrcCourseID;
    QComboBox* cboDescription;
    QToolButton* cmdSrcDesc;
    QLineEdit* txtemployeeid;
    QLineEdit* txtreferenceid;
    QComboBox* cboTrainingProvider;
    DateBox* mskDateStart;
    DateBox* mskDateEnd;
    QPlainTextEdit* txtRemark;
    Grid* grdTraining;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QPushButton* cmdPrint;
};

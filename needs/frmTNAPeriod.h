#pragma once
// The training-needs periods of an organisation: one period per year with its collection
// dates and the lock that closes it.  A row of the grid is picked for a change or a delete;
// Add offers this year and the two following.  A change is saved only while the picked period
// is stored as the grid read it ("914" else).
#include <QStringList>
#include <QVector>
#include <QWidget>

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmTNAPeriod : public QWidget {
    Q_OBJECT
public:
    explicit frmTNAPeriod(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    Grid* grdCert;
    QGroupBox* panDetail;
    QLabel* lblYear;
    QComboBox* cboYear;
    QLabel* lblStart;
    DateBox* mskDateStart;
    QLabel* lblEnd;
    DateBox* mskDateEnd;
    QCheckBox* chkLock;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    QString EditMode;

    // The user's actions, as the controls run them.
    void cboOrgan_Click();
    void cmdAdd_Click();
    void grdCert_Click(int col, int row);
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void ClearForm();

private:
    QString organisation() const;
    bool ValidateData();
    // Inside the save's transaction: the picked period is stored as it was read.
    bool pickedStillStored() const;
    void reloadPicked();

    QVector<QStringList> loadedRows_;   // the periods as the grid's last read answered them
    QStringList pickedRow_;             // the picked one among them
};

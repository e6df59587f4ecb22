#pragma once
// Training needs of one organisation, cost centre and year: the courses flagged for needs
// with the number of employees needing each and the cost, and the cost centre's budget with
// the total cost and the balance.  A course's Detail button opens its employees; a double
// click shows its content; the training matrix opens from here.
#include <QWidget>

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTNATransaction : public QWidget {
    Q_OBJECT
public:
    explicit frmTNATransaction(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblFinID;
    QComboBox* cboFinID;
    QLabel* lblYear;
    QComboBox* cboYear;
    QLabel* lblGroupBy;
    QComboBox* cboCategory;
    Grid* grdDetail;
    QLabel* lblBudget;
    QLineEdit* txtBudget;
    QLabel* lblCost;
    QLineEdit* txtCost;
    QLabel* lblBalance;
    QLineEdit* txtBalance;
    QPushButton* cmdMatrix;
    QPushButton* cmdExit;

    // The user's actions, as the controls run them.
    void cboOrgan_Click();
    void cboFinID_Click();   // also the choice of a year
    void LoadTnaCourses();   // the choice of a category
    void txtBudget_LostFocus();
    void grdDetail_ButtonClicked(int col, int row);
    void grdDetail_DblClick(int col, int row);
    void cmdMatrix_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString organisation() const;
    void RefreshBudgetAndLock();
    void ClearFigures();
    void ShowBalance();

    // The key and the budget text of the last refresh: a budget is saved under it, and only
    // when the box no longer shows that text.
    struct Key {
        QString org, costCentre, year;
    };
    Key shown_;
    // The budget as the last refresh read it, or as this screen last stored it: a budget is
    // saved only while the stored one is still that ("914" else).
    double loadedBudget_ = 0;
    // Inside the save's transaction: the budget of shown_ is stored as loadedBudget_.
    bool budgetStillStored() const;
};

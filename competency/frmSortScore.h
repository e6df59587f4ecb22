#pragma once
// The order of an organisation's score levels, lowest score first: Up and Down move the
// selected levels, Update writes the whole order in one transaction and closes: for the
// organisation whose levels were listed, and only while they are stored in the order listed
// ("914" else, and the list is read again; a list whose read failed is not saved, "913").
#include "core/loadedpicture.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSortScore : public QDialog {
    Q_OBJECT
public:
    explicit frmSortScore(QWidget* parent = nullptr);

    void RetrieveLabel();
    // Lists the levels of the organisation in txtOrgan in their stored order.
    void txtOrgan_Click();

    void cmdUp_Click();
    void cmdDown_Click();
    // False when nothing was saved (an empty list, or a statement failed: the old order stays).
    bool cmdUpdate_Click();

    QLineEdit* txtOrgan;
    QListWidget* lstScoreLevel;
    QLabel* lblScoreLevel;
    QLabel* lblExplanation;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;

private:
    void exchange(int from, int to);

    LoadedPicture picture_;   // the organisation listed, with its levels in their order
};

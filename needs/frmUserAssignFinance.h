#pragma once
// The cost centres for which each user may enter training needs, per organisation: the
// available and the selected cost centres of the chosen user, moved between two lists and
// saved by replacing the user's set in the organisation.  The save replaces the set it loaded:
// when another workstation has changed the user's set since, nothing is stored ("914"); lists
// whose read failed are never saved (Save is off, "913").
#include "core/loadedpicture.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmUserAssignFinance : public QWidget {
    Q_OBJECT
public:
    explicit frmUserAssignFinance(QWidget* parent = nullptr);

    QLabel* lblOrganisationName;
    QComboBox* cboOrganisation;
    QLabel* lblUserID;
    QComboBox* cboUserID;
    QLabel* lblAGrpID;
    QListWidget* lstAGrp;
    QLabel* lblSGrpID;
    QListWidget* lstSGrp;
    QPushButton* cmdGrpAdd1;
    QPushButton* cmdGrpAddAll;
    QPushButton* cmdGrpRemove1;
    QPushButton* cmdGrpRemoveAll;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;

    void LoadLists();       // the choice of a user or an organisation
    void cmdUpdate_Click();

private:
    QString userId() const;
    QString organisation() const;

    LoadedPicture picture_;   // the user and organisation loaded, with their selected set
};

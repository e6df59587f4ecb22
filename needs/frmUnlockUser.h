#pragma once
// The users whom the lock of an organisation's training-needs period of a year does not
// bind: every user as a ticked or unticked item, saved by replacing the year's set.  The save
// replaces the set it loaded: when another workstation has changed the year's set since,
// nothing is stored ("914"); ticks whose read failed are never saved (Save is off, "913").
#include "core/loadedpicture.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmUnlockUser : public QWidget {
    Q_OBJECT
public:
    explicit frmUnlockUser(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblYear;
    QComboBox* cboYear;
    QListWidget* lstUser;
    QListWidget* lstSUser;   // hidden: the exempt user ids as the database answered them
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;

    void cboOrgan_Click();
    void cboYear_Click();
    void cmdUpdate_Click();

private:
    QString organisation() const;
    bool IsInExemptList(const QString& userId) const;

    LoadedPicture picture_;   // the organisation and year loaded, with their exempt users
};

#pragma once
// The score limits of a position: per required sub competency (or for all of them) a score
// with a training and a performance-management flag, listed in a grid and edited in the panel
// under it.  A limit is found by its sub competency and its score as loaded.
//
// EditMode: "" (panel closed), "ADD" (a new limit; the list offers the all-structures item),
// "UPD" (a limit loaded from the grid; its sub competency is fixed), "DEL" while deleting.
//
// An update changes only what its user changed: it writes the limit loaded into the panel,
// and in its transaction, under the turn of the position's limits, it reads them again first:
// when another workstation has changed or removed that limit since the grid was read, nothing
// is stored ("914"), and the grid is read again.  A limit of a grid whose read failed is never
// saved ("913").
#include "core/texts.h"

#include <QStringList>
#include <QVector>

#include <QWidget>

class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCompMinScore : public QWidget {
    Q_OBJECT
public:
    explicit frmCompMinScore(QWidget* parent = nullptr);

    void RetrieveLabel();
    void ClearForm();

    // The actions, public so tests run exactly what the buttons run.
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    // A click on a data row of the grid: in the delete column it enables Delete, elsewhere it
    // loads the row into the panel.
    void grdScore_Click(int col, int row);

    enum Column { Mark = 1, Comp = 2, Score = 3, Training = 4, Performance = 5 };

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblPosition;
    QComboBox* cboPosition;
    QGroupBox* fraDetails;
    Grid* grdScore;
    QWidget* panSetup;
    QLabel* lblComp;
    QComboBox* cboComp;
    QLabel* lblScore;
    QLineEdit* txtScore;
    QCheckBox* chkTraining;
    QCheckBox* chkPerformanceMgt;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    QString EditMode;
    // The score of the last row loaded from the grid ("0" before any), sent beside the typed one.
    QString LoadedScore;
    // The sub competency of the row loaded into the panel; empty when none is loaded.
    QString LoadedComp;

private:
    void organisationChosen();
    void positionChosen();
    void FillComp();
    void LoadScoreGrid();
    bool ValidateData();
    bool SaveData();
    QString positionId() const;
    QString compCode() const;
    // Inside the update's transaction: the limit loaded into the panel is stored as it was read.
    bool loadedLimitStillStored();
    // Inside a delete's transaction: every limit it deletes is still stored as the grid read it.
    bool limitsStillStored(const QVector<QStringList>& limits);
    void reloadStored();
    QStringList limitArgs(const QString& comp, const QString& loadedScore, const QString& score,
                          const QString& training, const QString& performance, const QString& mode) const;

    LabelTable labels_;
    // The grid's rows as its last read answered them, for the organisation and position read
    // (empty when the read failed), and the row loaded into the panel among them.
    QVector<QStringList> readRows_;
    QStringList readKey_;
    QStringList loadedRow_;
};

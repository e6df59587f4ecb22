#pragma once
// What the two appraisal screens share: an organisation, the employee part, a revision year
// and period, the grid of appraisal rows with a level list per row whose choice fills the
// row's score, the total and maximum percentages, a save that replaces the employee's rows of
// the period in one transaction, the printed appraisal, Cancel and Exit.
//
// A screen declares its grid in a Setup and overrides:
//   loadRows()           the period step's read into the grid, with the buttons it enables;
//                        the read of the stored rows goes through picture() after beginPicture()
//   showScore(row)       the level's SCORE answer (gData) into the row
//   ValidateData()       its checks before a save
//   deleteStatement()    the removal of the employee's rows of the period
//   rowStatement(row)    the write of one row (rows whose column 1 is blank are not saved)
//   maxStatement()       the maximum-score read, with Setup::maxColumn its column
//   loadExtras()         more of LoadRevisionAndLevels (a description type list)
// A row counts (validation, totals, saving) when its column 1 is not blank.
//
// A save changes only what its user changed: the load keeps the employee's stored rows of the
// period as it read them (core/loadedpicture.h), and the save, in its transaction, takes the
// turn of the write function on that key and reads them again before it writes.  When another
// workstation has changed them since, nothing is stored and "914" says so; rows whose read
// failed, or that belong to another key than the boxes show, are not saved ("913").
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class EmployeeChoice;
class Grid;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class AppraisalScreen : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString formName{};
        QString title{};
        QString gridName{};
        QStringList headers{};     // design headers of the grid's columns
        QList<int> widths{};       // in characters
        int weightageCol = 2;
        int levelCol = 3;
        int scoreCol = 4;
        int maxColumn = 2;         // the column of the maximum-score answer
        QString reportFile{};
        QString reportTitle{};     // empty: the screen's caption
    };

    AppraisalScreen(const Setup& setup, QWidget* parent);

    void RetrieveLabel();
    // Makes the row's level cell a list of the organisation's score levels.
    void RetrieveFillStatus(int row);

    // The actions, public so tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

    QString organisationCode() const;
    QString periodId() const;

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    EmployeeChoice* emp;
    QLabel* lblRevYear;
    QComboBox* cboRevYear;
    QLabel* lblRevPeriod;
    QComboBox* cboRevPeriod;
    Grid* grid;
    QLabel* lblTotScore;
    QLabel* txtTotScore;
    QLabel* lblMaxScore;
    QLabel* txtMaxScore;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;

    int LevelCount = 5;

protected:
    // Labels, the organisations (the first chosen), ClearForm and LoadRevisionAndLevels.
    void finishSetup();
    void ClearForm();
    // What the admitted employee loaded goes (the rows, the totals, Update and Print).
    void letEmployeeGo();
    void LoadRevisionAndLevels();
    // The period step: loadRows() when an employee is admitted and a year and period chosen.
    void periodChosen();
    // The level lookup of a row: SCORE of the level in the row's level cell.
    void showLevel(int row);
    void ComputeTotals();
    bool countedRow(int row) const;
    // "200" with " " and the caption (focus on `focus` when given); false.
    bool required(QWidget* focus, const QString& caption);
    // "200" with " " and the column's header, the focus on the grid's cell; false.
    bool requiredCell(int col, int row);
    // The employee, year and period are there: else "200" with the field's caption.
    bool requireKey();
    // For each counted row: the weightage is there and a number ("200" / "206" with the
    // column's header), and `more(row)` passes; then the weightages, summed as the totals are,
    // make exactly 1 ("287", focus on the grid).
    bool checkRows(const std::function<bool(int)>& more);
    QString header(int col) const;

    virtual void loadRows() = 0;
    virtual void showScore(int row) = 0;
    virtual bool ValidateData() = 0;
    virtual Statement deleteStatement() = 0;
    virtual Statement rowStatement(int row) = 0;
    virtual Statement maxStatement() = 0;
    virtual void loadExtras() {}

    bool SaveData();
    // A read of the employee's stored rows of the period begins (the turn of the write
    // function on organisation, year, period and employee); read them through picture().
    void beginPicture();
    LoadedPicture& picture() { return picture_; }

    const Setup setup_;
    QGridLayout* fields;      // organisation, employee, year and period rows
    QHBoxLayout* totals;      // the total captions (a screen may add beside them)
    QVBoxLayout* layout;
    LabelTable labels;

private:
    void yearChosen();
    QStringList shownKey() const;

    LoadedPicture picture_;
};

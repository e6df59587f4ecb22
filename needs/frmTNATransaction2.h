#pragma once
// The employees of a cost centre needing one course in a year: the active employees with a
// tick each, then the needs of employees who have left the cost centre (locked).  Update
// replaces the course's needs by the ticked rows, under the key that was loaded and only while
// the course's needs are stored as they were loaded ("914" else; rows whose read failed are
// not saved, "913").  A header click sorts the list.
#include "core/loadedpicture.h"
#include "core/querylayer.h"

#include <QDialog>
#include <QStringList>

class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTNATransaction2 : public QDialog {
    Q_OBJECT
public:
    explicit frmTNATransaction2(QWidget* parent = nullptr);

    QLineEdit* txtRegisNo;   // hidden: the organisation code
    QLabel* lblFinID;        // the cost centre
    QLabel* lblYear;         // the year
    QLabel* lblCourse;
    QComboBox* cboCourse;
    QGroupBox* fraEmployees;
    Grid* grdDetail;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;

    // The opener sets txtRegisNo, lblFinID and lblYear, then fills the courses.
    void FillCourse();
    // The user's actions, as the controls run them.
    void LoadCourseEmployees();   // the choice of a course
    void grdDetail_Click(int col, int row);
    void cmdUpdate_Click();
    // Appends the rows of the open answer to grd as locked, light yellow rows (the grid keeps
    // the rows it has).
    void RetrieveFillGrid2(Grid* grd);

    // The sort order a header click sends for a column caption.
    static QString SortOrderOf(const QString& header);
    // The background of rows whose tick the database locks.
    static QColor LockedRowColor();

private:
    QString course() const;
    QStringList keyArgs() const;   // organisation, cost centre, course, year, user
    void ShowUpdate();
    // Begins a load of the course's employee rows with what a save replaces: the course's needs
    // as stored, read before the rows shown.  False when that read failed.
    bool readNeeds();

    // The organisation, course, cost centre and year loaded (as the save writes them), with
    // the course's needs as stored; loaded while every read since the last key succeeded.
    LoadedPicture picture_;
};

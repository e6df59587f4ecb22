#pragma once
// The application's named globals, all in one place.  Nothing else in the program is global.
#include <QString>
#include <QStringList>

// One result row, columns numbered from 1.  A column outside the row reads as the empty text.
class RowData {
public:
    const QString& operator[](int column) const;
    int size() const { return static_cast<int>(cols_.size()); }
    void assign(const QStringList& cols) { cols_ = cols; }
    void clear(int width);   // width empty columns
    const QStringList& columns() const { return cols_; }

private:
    QStringList cols_;
};

// Login state
extern QString gUserID;
extern QString gModule;
extern QString gUserAccess;
extern QString gLanguage;
extern QString gAppName;

// Date and time settings (read at login)
extern QString gDateFormat;
extern QString gDateSep;
extern QString gDateMask;
extern QString gTimeFormat;

// Result row buffer of the query layer
extern RowData gData;
extern int gNumCols;
extern bool gFound;
extern int gLastRC;

// Hand-over variables between screens
extern QString gCallerForm;
extern QString gCalendarCourse;
extern QString gTaskDate;

/*
 * Defines every global and RowData's two non-inline members. A column read outside 1..size returns
 * an empty text.
 */
#include "core/globals.h"

const QString& RowData::operator[](int column) const
{
    // Function-local static, so the reference handed back for a missing column outlives the call.
    static const QString empty;
    if (column < 1 || column > cols_.size())
        return empty;
    return cols_[column - 1];
}

void RowData::clear(int width)
{
    cols_.clear();
    for (int i = 0; i < width; ++i)
        cols_.append(QString());
}

QString gUserID;
QString gModule;
QString gUserAccess;
QString gLanguage = QStringLiteral("Eng");
QString gAppName;

QString gDateFormat = QStringLiteral("DD/MM/YYYY");
QString gDateSep = QStringLiteral("/");
QString gDateMask = QStringLiteral("##/##/####");
QString gTimeFormat;

RowData gData;
int gNumCols = 0;
bool gFound = false;
int gLastRC = 0;

QString gCallerForm;
QString gCalendarCourse;
QString gTaskDate;

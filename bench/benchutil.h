#pragma once
// Shared by the benchmarks: the start of a screen benchmark, a clock, the timed read of a
// statement's rows and the report templates a benchmark renders.
#include "core/config.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// What a screen benchmark starts with: the Qt application (offscreen unless a platform is
// named), a scripted platform for its boxes, and the connection to the prepared database.
class ScreenSession {
public:
    // The user the harness logs in sees every employee, as the administrator does (a bench of
    // a narrower user sets its own access after this).
    ScreenSession(int& argc, char** argv) : app_(offscreen(argc), argv)
    {
        gUserAccess = QStringLiteral("ALL");
        testdb::connect();
    }
    ScriptedPlatform ui;

private:
    static int& offscreen(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
    QApplication app_;
};

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs the statement and walks its rows with NextRow; returns the seconds taken and warns
// when the rows did not hold the expected number of cells.
inline double timedRowLoop(const Statement& stmt, long expectedCells)
{
    const auto t0 = Clock::now();
    ExecSQL(stmt);
    long cells = 0;
    while (NextRow())
        cells += gData.size();
    const double s = secondsSince(t0);
    if (cells != expectedCells)
        std::fprintf(stderr, "unexpected cell count %ld\n", cells);
    return s;
}

// Vacuums the tables a save writes, so every way of sending the same save starts from the
// same table: without it each way would pay for the dead rows the way before it left (the
// unique checks of a re-inserted key visit every dead version), and the order of the ways
// would decide the figures.
inline void settle(const QString& tables)
{
    testdb::psql(QStringLiteral("VACUUM ") + tables);
}

// Copies a report template of the source tree (TRAINING_SOURCE_DIR) into the fixed folder's
// report folder; says why on stderr and answers false when it cannot.
inline bool installTemplate(const QString& name)
{
    const QString source = qEnvironmentVariable("TRAINING_SOURCE_DIR") + QStringLiteral("/report/templates/") + name;
    QDir().mkpath(ReportFolder());
    QFile::remove(ReportFolder() + name);
    if (!QFile::copy(source, ReportFolder() + name)) {
        std::fprintf(stderr, "cannot copy %s (set TRAINING_SOURCE_DIR)\n", qPrintable(source));
        return false;
    }
    return true;
}

// The median of `runs` timings of f (each run's result freed before the next is timed).
template <typename F>
double median(F f, int runs = 7)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i)
        t.push_back(f());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The median of timings taken (the middle one; the upper middle of an even count).
inline double middle(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t.empty() ? 0 : t[t.size() / 2];
}

// The rows of a SQL text read with the raw ODBC API on a statement of its own, as a program
// that only wants the texts would: row arrays of 1,000 rows bound as UTF-8 (`rowArrays`), or
// one row at a time with SQLGetData in wide characters.  Each value becomes a QString in a
// row list, so the floor builds what the query layer builds.  Answers the seconds taken.
inline double rawOdbcFetch(const char* sql, int cols, long expectedCells, bool rowArrays)
{
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(OdbcConnectionHandle()), &st);
    std::vector<QStringList> rows;
    const auto t0 = Clock::now();
    SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
    long cells = 0;
    if (rowArrays) {
        constexpr SQLULEN kRows = 1000, kWidth = 256;
        std::vector<char> data(kRows * kWidth * SQLULEN(cols));
        std::vector<SQLLEN> ind(kRows * SQLULEN(cols));
        SQLULEN fetched = 0;
        SQLSetStmtAttr(st, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRows), 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        for (int c = 0; c < cols; ++c)
            SQLBindCol(st, SQLUSMALLINT(c + 1), SQL_C_CHAR, &data[size_t(c) * kRows * kWidth], kWidth,
                       &ind[size_t(c) * kRows]);
        while (SQL_SUCCEEDED(SQLFetch(st))) {
            for (SQLULEN r = 0; r < fetched; ++r) {
                QStringList row;
                row.reserve(cols);
                for (int c = 0; c < cols; ++c) {
                    const SQLLEN n = ind[size_t(c) * kRows + r];
                    row.append(n <= 0 ? QString() : QString::fromUtf8(&data[(size_t(c) * kRows + r) * kWidth], n));
                    ++cells;
                }
                rows.push_back(std::move(row));
            }
        }
    } else {
        static SQLWCHAR buf[25000];
        while (SQL_SUCCEEDED(SQLFetch(st))) {
            QStringList row;
            row.reserve(cols);
            for (SQLUSMALLINT c = 1; c <= cols; ++c) {
                SQLLEN ind = 0;
                SQLGetData(st, c, SQL_C_WCHAR, buf, sizeof(buf), &ind);
                row.append(ind <= 0 ? QString()
                                    : QString::fromUtf16(reinterpret_cast<const char16_t*>(buf),
                                                         qsizetype(ind / SQLLEN(sizeof(SQLWCHAR)))));
                ++cells;
            }
            rows.push_back(std::move(row));
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    rows.clear();   // freeing the rows is part of reading them again
    const double s = secondsSince(t0);
    if (cells != expectedCells)
        std::fprintf(stderr, "unexpected raw cell count %ld\n", cells);
    return s;
}

} // namespace bench

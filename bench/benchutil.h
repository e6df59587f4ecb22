#pragma once
// Shared by the benchmarks: the start of a screen benchmark, a clock, the timed read of a
// statement's rows and the report templates a benchmark renders.
#include "core/config.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>

namespace bench {

// What a screen benchmark starts with: the Qt application (offscreen unless a platform is
// named), a scripted platform for its boxes, and the connection to the prepared database.
class ScreenSession {
public:
    ScreenSession(int& argc, char** argv) : app_(offscreen(argc), argv) { testdb::connect(); }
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

} // namespace bench

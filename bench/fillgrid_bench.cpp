// Grid filling benchmark: 100,000 rows of five text columns read with ExecSQL and put into the
// grid with FillGrid, beside the plain fetch of the same rows (ExecSQL + the NextRow loop).
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/fillgrid_bench
// (QT_QPA_PLATFORM defaults to offscreen.)
#include "core/fillers.h"
#include "bench/benchutil.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"
#include "core/ui/grid.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

// Five text columns per row, one of them a date-looking remark and one a declared date column.
const char* kRows = "SELECT ARRAY[g::text, 'name ' || g, to_char(date '2000-01-01' + g % 5000, 'DD/MM/YYYY'), "
                    "lpad(g::text, 10, '0'), '05/01/2005'] FROM generate_series(1, 100000) g";

double rawFetch() { return bench::timedRowLoop(SqlArrays(QString::fromLatin1(kRows)), 500000); }

double fillGrid(Grid& grid, double* fillOnly)
{
    const auto t0 = Clock::now();
    ExecSQL(SqlArrays(QString::fromLatin1(kRows)));
    const auto t1 = Clock::now();
    FillGrid(&grid);
    const double s = secondsSince(t0);
    *fillOnly = secondsSince(t1);
    if (grid.maxRows() != 100000)
        std::fprintf(stderr, "unexpected grid rows %d\n", grid.maxRows());
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);

    Grid grid;
    grid.setMaxCols(5);
    grid.setColumnFormat(3, Grid::Format::Date);
    grid.resize(600, 400);
    grid.show();

    constexpr int runs = 3;
    double raw = 1e9, fill = 1e9, fillOnly = 1e9;
    for (int i = 0; i < runs; ++i) {
        raw = std::min(raw, rawFetch());
        double only = 0;
        fill = std::min(fill, fillGrid(grid, &only));
        fillOnly = std::min(fillOnly, only);
    }

    std::printf("100,000 rows x 5 text columns (best of %d):\n", runs);
    std::printf("  ExecSQL + NextRow loop      %7.3f s\n", raw);
    std::printf("  ExecSQL + FillGrid          %7.3f s   (FillGrid alone %.3f s)\n", fill, fillOnly);
    std::printf("  ratio fill / raw fetch      %7.2f\n", fill / raw);
    testdb::dropDatabase();
    return 0;
}

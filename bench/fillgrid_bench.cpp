// Grid filling benchmark: 100,000 rows of five text columns read with ExecSQL and put into the
// grid with FillGrid, into an empty grid (first fill) and into a grid that holds the previous
// 100,000 rows (refill), each followed by a paint; beside a raw ODBC fetch of the same rows.
// Medians of several runs in one process.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/fillgrid_bench
// (QT_QPA_PLATFORM defaults to offscreen.)
#include "core/fillers.h"
#include "bench/benchutil.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"
#include "core/ui/grid.h"

#include <QPixmap>
#include <QTableView>

#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

// Five text columns per row, one of them a date-looking remark and one a declared date column.
const char* kArrayRows = "SELECT ARRAY[g::text, 'name ' || g, to_char(date '2000-01-01' + g % 5000, 'DD/MM/YYYY'), "
                         "lpad(g::text, 10, '0'), '05/01/2005'] FROM generate_series(1, 100000) g";
// The same rows as plain columns, for the raw fetch.
const char* kPlainRows = "SELECT g::text, 'name ' || g, to_char(date '2000-01-01' + g % 5000, 'DD/MM/YYYY'), "
                         "lpad(g::text, 10, '0'), '05/01/2005' FROM generate_series(1, 100000) g";

double fillGrid(Grid& grid)
{
    const auto t0 = Clock::now();
    ExecSQL(SqlArrays(QString::fromLatin1(kArrayRows)));
    FillGrid(&grid);
    const double s = secondsSince(t0);
    if (grid.maxRows() != 100000)
        std::fprintf(stderr, "unexpected grid rows %d\n", grid.maxRows());
    return s;
}

double paint(Grid& grid)
{
    const auto t0 = Clock::now();
    const QPixmap shot = grid.grab();   // renders the grid as the screen would show it
    const double s = secondsSince(t0);
    if (shot.isNull())
        std::fprintf(stderr, "nothing painted\n");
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

    constexpr int runs = 7;
    std::vector<double> first, firstPaint, refill, refillPaint;
    for (int i = 0; i < runs; ++i) {
        grid.clearRows();
        ExecSQL(Sql(QStringLiteral("SELECT 1")));   // the previous result freed outside the timing
        first.push_back(fillGrid(grid));
        firstPaint.push_back(paint(grid));
        refill.push_back(fillGrid(grid));
        refillPaint.push_back(paint(grid));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double raw = bench::median([] { return bench::rawOdbcFetch(kPlainRows, 5, 500000, false); });

    std::printf("100,000 rows x 5 text columns, medians of %d runs:\n", runs);
    std::printf("  raw ODBC fetch (wide SQLGetData)    %7.3f s\n", raw);
    std::printf("  ExecSQL + FillGrid, empty grid      %7.3f s   (ratio to raw %.2f; goal at most 2)\n",
                median(first), median(first) / raw);
    std::printf("  ExecSQL + FillGrid, refill          %7.3f s   (ratio to raw %.2f; goal at most 2)\n",
                median(refill), median(refill) / raw);
    std::printf("  paint after the first fill          %7.1f ms\n", median(firstPaint) * 1e3);
    std::printf("  paint after a refill                %7.1f ms\n", median(refillPaint) * 1e3);
    testdb::dropDatabase();
    return 0;
}

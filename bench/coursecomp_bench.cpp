// Course links of a sub competency in an organisation of 1,000 courses and 300 sub
// competencies: loading both course lists for a sub competency (the pick on the screen), and
// saving 1,000 links in one transaction.
// Run against a database prepared like the tests':
//   eval "$(scripts/devdb.sh)" && build/bench/coursecomp_bench
#include "bench/benchutil.h"
#include "competency/frmGrpCourseComp.h"
#include "core/globals.h"
#include "core/testing/testdb.h"
#include "core/ui/pickers.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace {

using bench::Clock;
using bench::secondsSince;

void prepare()
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('BENCH', 'Bench Org');"
        "INSERT INTO kv_skilltype (regisno, skillid, description) VALUES ('BENCH', 'SK', 'Skill');"
        "INSERT INTO kv_course (regisno, courseid, description, skillid)"
        " SELECT 'BENCH', 'C' || lpad(g::text, 5, '0'), 'Course number ' || g, 'SK' FROM generate_series(1, 1000) g;"
        "INSERT INTO kv_competencysub (regisno, comsubid, description)"
        " SELECT 'BENCH', 'S' || lpad(g::text, 5, '0'), 'Sub competency ' || g FROM generate_series(1, 300) g;"
        // Other subs' links, so the lists are read from a table that is not empty.
        "INSERT INTO kv_grpcoursecomp (regisno, groupby, groupid, comsubid, courseid)"
        " SELECT 'BENCH', 'ORG', '', s.comsubid, c.courseid FROM kv_competencysub s, kv_course c"
        "  WHERE s.regisno = 'BENCH' AND c.regisno = 'BENCH' AND s.comsubid <= 'S00050' AND c.courseid <= 'C00200';"
        "ANALYZE;"));
}

double load(frmGrpCourseComp& s)
{
    s.Cancel();
    s.cboKey->setEditText(QStringLiteral("S00300"));
    const auto t0 = Clock::now();
    s.Search(true);
    const double secs = secondsSince(t0);
    if (s.lstLeft->count() + s.lstRight->count() != 1000)
        std::fprintf(stderr, "unexpected course count %d\n", s.lstLeft->count() + s.lstRight->count());
    return secs;
}

double save(frmGrpCourseComp& s)
{
    s.cmdAddAll->click();
    const auto t0 = Clock::now();
    s.Save();
    const double secs = secondsSince(t0);
    if (QueryValue(QStringLiteral("SELECT count(*) FROM kv_grpcoursecomp WHERE comsubid = 'S00300'")) != "1000")
        std::fprintf(stderr, "the links were not saved\n");
    return secs;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ScreenSession session(argc, argv);
    gLanguage = QStringLiteral("Eng");
    gModule = QStringLiteral("TRN");
    prepare();

    frmGrpCourseComp s;
    SelectOrganisation(s.cboOrgan, QStringLiteral("BENCH"));
    constexpr int runs = 3;
    double loaded = 1e9, saved = 1e9;
    for (int i = 0; i < runs; ++i) {
        loaded = std::min(loaded, load(s));
        saved = std::min(saved, save(s));
    }
    std::printf("Course links of a sub competency, 1,000 courses and 300 sub competencies (best of %d):\n", runs);
    std::printf("  load of both course lists        %7.3f s   (target 0.100 s)\n", loaded);
    std::printf("  save of 1,000 links              %7.3f s   (target 0.500 s)\n", saved);
    testdb::dropDatabase();
    return 0;
}

// The run and batch functions through the query layer.
#include "scheduling/tests/schedulingfixture.h"

namespace {

// Fixture for calling the scheduling functions directly.
class SchedulingDb : public SchedulingFixture {};

TEST_F(SchedulingDb, RunRoundTripKeepsEveryFieldAndTheReferenceExactly)
{
    // In RunArgs, index 3 is the end, 5 the provider, 7 the cost, 17 the mode, 18 the reference
    // and 19 the status.
    QStringList args = RunArgs(QStringLiteral("01/03/2026"), QStringLiteral("02/03/2026"), QStringLiteral("3"),
                               QStringLiteral("12"), QStringLiteral("ADD"));
    // A reference with blanks, quotes, a backslash, a percent sign and an apostrophe, checked for
    // exact storage.
    args[18] = QStringLiteral(" a \"q\" \\ 50% 'x' ");
    args[5] = QStringLiteral("p2");   // a provider not linked to the course, typed in other case
    ASSERT_TRUE(Call("sp_kv_insUpdDelScheduleType", args)) << gLastError.toStdString();
    // The unlinked provider typed as p2 comes back as "Provider two" and code P2.
    const QStringList expected{QStringLiteral(
        "01/03/2026|02/03/2026|INT|Provider two         P2|8|150.5|01/12/2025|31/12/2025|1|12|2|Y|3|SBL|CT|"
        "a \"q\" \\ 50% 'x'|O")};
    EXPECT_EQ(Rows("sp_kv_selSchedule", {kOrg, QStringLiteral("C1"), QStringLiteral("01/03/2026"),
                                         QStringLiteral("IDDETAIL"), gLanguage}),
              expected);
    // Bracketed, the stored reference shows that its leading and trailing blanks were kept.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT '[' || referenceno || ']' FROM kv_courseschedule "
                                        "WHERE datestart = '2026-03-01'")),
              QStringLiteral("[ a \"q\" \\ 50% 'x' ]"));
    // IDDETAIL looks a run up by its start, so the end date 02/03/2026 finds nothing.
    EXPECT_TRUE(Rows("sp_kv_selSchedule", {kOrg, QStringLiteral("C1"), QStringLiteral("02/03/2026"),
                                           QStringLiteral("IDDETAIL"), gLanguage})
                    .isEmpty());

    args[3] = QStringLiteral("05/03/2026");
    args[7] = QStringLiteral("0.5");
    args[17] = QStringLiteral("UPD");
    // An empty status on update is stored as empty.
    args[19] = QString();
    ASSERT_TRUE(Call("sp_kv_insUpdDelScheduleType", args)) << gLastError.toStdString();
    // The cost of 0.5 reads back as 0.50, the end as 2026-03-05 and the status as empty.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT dateend || ' ' || costperson || ' [' || status || ']' FROM "
                                        "kv_courseschedule WHERE datestart = '2026-03-01'")),
              QStringLiteral("2026-03-05 0.50 []"));

    // The list's delete: eighteen arguments, no reference no and no status.
    const QStringList shortDelete{kOrg, QStringLiteral("C1"), QStringLiteral("01/03/2026"),
                                  QStringLiteral("01/01/1900"), {}, {}, QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("01/01/1900"), QStringLiteral("01/01/1900"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("0"), {}, QStringLiteral("0"), {}, {},
                                  QStringLiteral("DEL")};
    // The eighteen-argument delete removes the run, leaving the two fixture runs.
    ASSERT_TRUE(Call("sp_kv_insUpdDelScheduleType", shortDelete)) << gLastError.toStdString();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_courseschedule")), QStringLiteral("2"));
    // The same delete again finds no run and fails with P0002, the standard no_data_found state.
    EXPECT_FALSE(Call("sp_kv_insUpdDelScheduleType", shortDelete));
    EXPECT_EQ(gLastState, QStringLiteral("P0002"));
}

// Each row breaks one argument of an otherwise valid add and names the SQLSTATE expected.
TEST_F(SchedulingDb, RunWriteRefusesWhatDoesNotFit)
{
    struct Case {
        int arg;
        QString value;
        const char* state;
    };
    const QList<Case> cases = {
        {3, QStringLiteral("28/02/2026"), "22023"},      // end before start
        {3, QStringLiteral("31/02/2026"), "22023"},      // not a date
        {4, QStringLiteral("NOPE"), "P0002"},            // training type not in its list
        {4, QString(), "22023"},                         // training type required
        {5, QStringLiteral("PX"), "P0002"},              // no such provider
        {6, QStringLiteral("0"), "22023"},               // hours
        {6, QStringLiteral("1.5"), "22023"},
        {7, QStringLiteral("0.00"), "22023"},            // cost per person
        {9, QStringLiteral("01/11/2025"), "22023"},      // expiry before registration
        {11, QStringLiteral("0"), "22023"},              // maximum
        {10, QStringLiteral("21"), "22023"},             // minimum above maximum
        {13, QStringLiteral("Q"), "P0002"},              // direct payroll not in its list
        {14, QStringLiteral("0"), "22023"},              // batches
        {16, QStringLiteral("ZZ"), "P0002"},             // certificate type
        {18, QString(51, u'x'), "22023"},                // reference no too long
        {19, QStringLiteral("NOPE"), "P0002"},           // status not in its list
    };
    for (const Case& c : cases) {
        QStringList args = RunArgs(QStringLiteral("01/03/2026"), QStringLiteral("02/03/2026"), QStringLiteral("1"),
                                   QStringLiteral("20"), QStringLiteral("ADD"));
        // Only the row's argument differs from a valid add; 22023 is the standard
        // invalid_parameter_value and P0002 no_data_found.
        args[c.arg] = c.value;
        EXPECT_FALSE(Call("sp_kv_insUpdDelScheduleType", args)) << c.arg << " " << c.value.toStdString();
        EXPECT_EQ(gLastState, QString::fromLatin1(c.state)) << c.arg << " " << c.value.toStdString();
    }
    // No refused call stored anything: the two fixture runs remain.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_courseschedule")), QStringLiteral("2"));
    // The same key again: the primary key refuses.
    EXPECT_FALSE(Call("sp_kv_insUpdDelScheduleType", RunArgs(kRun1, kRun1, QStringLiteral("1"), QStringLiteral("5"),
                                                             QStringLiteral("ADD"))));
    // 23505 is the standard unique_violation state.
    EXPECT_EQ(gLastState, QStringLiteral("23505"));
}

TEST_F(SchedulingDb, RunSelectKindsAnswerTheirColumns)
{
    // Course C_3 exists only so that an underscore in a pattern can be tested.
    testdb::psql(QStringLiteral("INSERT INTO kv_course (regisno, courseid, description, skillid) VALUES"
                                " ('ORGS', 'C_3', 'Third', 'SK')"));
    struct Case {
        QString key;
        const char* kind;
        QStringList rows;
    };
    // Keys match without regard to case ("c1", "saf%"); "C_%" finds nothing, although C1 would
    // match if "_" stood for any one character.
    const QList<Case> cases = {
        {QStringLiteral("C1"), "ID",
         {QStringLiteral("0|05/01/2026|07/01/2026|Internal training|Open"),
          QStringLiteral("0|10/02/2026|10/02/2026|Internal training|Open")}},
        {QStringLiteral("c1"), "IDDATE",
         {QStringLiteral("05/01/2026|Safety first"), QStringLiteral("10/02/2026|Safety first")}},
        {QStringLiteral("Safety first"), "NAMEDATE",
         {QStringLiteral("05/01/2026|C1"), QStringLiteral("10/02/2026|C1")}},
        {QStringLiteral("C1"), "DATERANGE",
         {QStringLiteral("05/01/2026 - 07/01/2026"), QStringLiteral("10/02/2026 - 10/02/2026")}},
        {QStringLiteral("%"), "IDDISTINCT", {QStringLiteral("C1")}},          // C2 and C_3 have no runs
        {QStringLiteral("c%"), "IDDISTINCT", {QStringLiteral("C1")}},
        {QStringLiteral("C_%"), "IDDISTINCT", {}},                           // "_" is literal
        {QStringLiteral("saf%"), "NAMEDISTINCT", {QStringLiteral("Safety first")}},
        {QStringLiteral("C2"), "ID", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows("sp_kv_selSchedule", {kOrg, c.key, QString(), QString::fromLatin1(c.kind), gLanguage}), c.rows)
            << c.kind << " " << c.key.toStdString();
}

// Fixture of the batch lists and checks: run 1 declares 2 batches; batch 4 holds a trainer;
// batch 1 a header, times and two participants (one rejected).
class BatchLists : public SchedulingFixture {
protected:
    // The base SetUp runs first, so the runs these rows belong to already exist.
    void SetUp() override
    {
        SchedulingFixture::SetUp();
        SaveTime(1, QStringLiteral("06/01/2026"), QStringLiteral("09:00"), QStringLiteral("12:00"));
        // A trainer written straight into batch 4, a batch number run 1 does not declare.
        testdb::psql(QStringLiteral("INSERT INTO kv_scheduletrainer VALUES ('ORGS', 'C1', '2026-01-05', 4, 'T2')"));
        AddParticipant(QStringLiteral("E1"), 1);
        // E2 is added with status RN; with E1 that gives batch 1 two participants.
        AddParticipant(QStringLiteral("E2"), 1, QStringLiteral("RN"));
    }
};

TEST_F(BatchLists, ListKindsOfferPeriodsAndEveryBatchHoldingData)
{
    // 01/01/1900 is passed where a kind needs no run.
    const QString none = QStringLiteral("01/01/1900");
    const QStringList both{QStringLiteral("05/01/2026 - 07/01/2026"), QStringLiteral("10/02/2026 - 10/02/2026")};
    const QStringList batches{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
    EXPECT_EQ(Detail(none, 0, "PERIOD"), both);
    EXPECT_EQ(Detail(none, 0, "PERIOD1"), QStringList{both[0]});
    EXPECT_TRUE(Detail(none, 0, "PERIOD2").isEmpty());   // both runs ended before the server's date
    // Copies run 2 as a run from yesterday to today, by the server's date.
    testdb::psql(QStringLiteral("INSERT INTO kv_courseschedule SELECT regisno, courseid, current_date - 1,"
                                " current_date, traintype, providerid, trainhour, costperson, regisdate, expirydate,"
                                " minparticipant, maxparticipant, tottrainer, directpayroll, numbatch, scheme,"
                                " certid, referenceno, status FROM kv_courseschedule WHERE datestart = '2026-02-10'"));
    EXPECT_EQ(Detail(none, 0, "PERIOD2").size(), 1);     // a run ending today has not ended
    // Batches 1 and 2 are the two run 1 declares; batch 4 is listed because it holds a trainer.
    EXPECT_EQ(Detail(kRun1, 0, "BATCH"), batches);
    EXPECT_EQ(Detail(kRun1, 0, "BATCHID"), batches);
    EXPECT_EQ(Detail(both[0], 0, "ID"), batches);        // a period names its run by its first date
    EXPECT_EQ(Detail(kRun2, 0, "BATCH"), QStringList{QStringLiteral("1")});
    // 06/01/2026 lies inside run 1 but is not its start, so it names no run.
    EXPECT_TRUE(Detail(QStringLiteral("06/01/2026"), 0, "BATCH").isEmpty());
    EXPECT_EQ(Detail(kRun1, 1, "MAX"), QStringList{QStringLiteral("10|Hall")});
    EXPECT_TRUE(Detail(kRun1, 2, "MAX").isEmpty());
    // Every day of run 1 is listed; only 06/01, the day SetUp gave times, has a start and an end.
    EXPECT_EQ(Detail(kRun1, 1, "DATERANGE"),
              (QStringList{QStringLiteral("05/01/2026||"), QStringLiteral("06/01/2026|09:00:00|12:00:00"),
                           QStringLiteral("07/01/2026||")}));
    // P1's own trainer, P1's listed trainer, and batch 4's own trainer of another provider.
    const QString ann = QStringLiteral("Ann Trainer         T1"), bob = QStringLiteral("Bob Trainer         T2"),
                  cid = QStringLiteral("Cid Trainer         T3");
    EXPECT_EQ(Detail(kRun1, 1, "AVAIL_TRAINER"), (QStringList{ann, cid}));
    EXPECT_EQ(Detail(kRun1, 4, "AVAIL_TRAINER"), (QStringList{ann, bob, cid}));
    EXPECT_EQ(Detail(kRun1, 4, "SEL_TRAINER"), QStringList{bob});
}

// The rows each check mode returns for run 1, as the screens read them.
TEST_F(BatchLists, CheckModesAnswerAsTheScreensRead)
{
    struct Case {
        QString batch, max;
        const char* mode;
        QStringList rows;
    };
    const QList<Case> cases = {
        {QStringLiteral("2"), QStringLiteral("20"), "ADD", {kRun1}},
        {QStringLiteral("4"), QStringLiteral("20"), "UPD", {}},                           // neither
        {QStringLiteral("3"), QStringLiteral("20"), "UPD", {QStringLiteral("4|10")}},     // batches lowered
        {QStringLiteral("4"), QStringLiteral("0"), "UPD", {QStringLiteral("4|10")}},      // max below participants
        {QStringLiteral("4"), QStringLiteral("9"), "UPD", {QStringLiteral("4|10")}},      // ... below batch 1's saved 10
        {QStringLiteral("4"), QStringLiteral("10"), "UPD", {}},                           // batch 1 and its one not rejected fit
        {QStringLiteral("0"), QStringLiteral("0"), "DEL", {kRun1}},                       // a participant
        {QStringLiteral("2"), QStringLiteral("11"), "MAX", {QStringLiteral("10")}},       // 20 less batch 1's 10
        {QStringLiteral("2"), QStringLiteral("10"), "MAX", {}},
        {QStringLiteral("1"), QStringLiteral("20"), "MAX", {}},                           // its own limit is free
        {QStringLiteral("1"), QStringLiteral("10"), "DELDETAIL", {QStringLiteral("2")}},
        {QStringLiteral("2"), QString(), "DELDETAIL", {}},
    };
    // MAX with 11 returns 10, which is run 1's 20 less batch 1's saved 10; with 10 it fits and
    // returns nothing.
    for (const Case& c : cases)
        EXPECT_EQ(Rows("sp_kv_chkSchedule", {kOrg, QStringLiteral("C1"), kRun1, c.batch, c.max,
                                             QString::fromLatin1(c.mode)}),
                  c.rows)
            << c.mode << " " << c.batch.toStdString() << " " << c.max.toStdString();
    // Set-up alone does not keep a run: run 2 with a batch and a trainer.
    ASSERT_TRUE(Call("sp_kv_insUpdDelDetailSchedule", {kOrg, QStringLiteral("C1"), kRun2, QStringLiteral("1"), kRun2,
                                                       QStringLiteral("08:00"), QStringLiteral("10:00"),
                                                       QStringLiteral("5"), QStringLiteral("Lab"), QStringLiteral("UPD")}));
    ASSERT_TRUE(Call("sp_kv_insUpdDelTrainerSchedule", {kOrg, QStringLiteral("C1"), kRun2, QStringLiteral("1"),
                                                        QStringLiteral("T1"), QStringLiteral("UPD")}));
    // A DEL check on run 2 returns nothing, so set-up alone does not stop its deletion.
    EXPECT_TRUE(Rows("sp_kv_chkSchedule", {kOrg, QStringLiteral("C1"), kRun2, QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("DEL")})
                    .isEmpty());
    // 11/02/2026 is not a run's start, so the ADD check returns nothing.
    EXPECT_TRUE(Rows("sp_kv_chkSchedule", {kOrg, QStringLiteral("C1"), QStringLiteral("11/02/2026"),
                                           QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ADD")})
                    .isEmpty());
}

// Stores batch times in 12- and 24-hour forms and refuses what the run cannot hold.
TEST_F(BatchLists, BatchWritesStoreTimesAndRefuseWhatTheRunDoesNotHold)
{
    struct Case {
        QString batch, date, from, to;
        const char* state;   // nullptr: stored
        QString stored;      // start and end as read back
    };
    // Stored examples: 12:00 AM reads back as 00:00:00 and 12:00 PM as 12:00:00, lowercase "pm" is
    // accepted, and "9:05" becomes 09:05:00.
    const QList<Case> cases = {
        {QStringLiteral("2"), QStringLiteral("05/01/2026"), QStringLiteral("02:30 PM"), QStringLiteral("5:00 pm"),
         nullptr, QStringLiteral("14:30:00|17:00:00")},
        {QStringLiteral("2"), QStringLiteral("06/01/2026"), QStringLiteral("12:00 AM"), QStringLiteral("23:59:59"),
         nullptr, QStringLiteral("00:00:00|23:59:59")},
        {QStringLiteral("2"), QStringLiteral("07/01/2026"), QStringLiteral("9:05"), QStringLiteral("12:00 PM"),
         nullptr, QStringLiteral("09:05:00|12:00:00")},
        {QStringLiteral("3"), QStringLiteral("05/01/2026"), QStringLiteral("09:00"), QStringLiteral("10:00"), "22023", {}},
        {QStringLiteral("2"), QStringLiteral("08/01/2026"), QStringLiteral("09:00"), QStringLiteral("10:00"), "22023", {}},
        {QStringLiteral("2"), QStringLiteral("05/01/2026"), QStringLiteral("25:00"), QStringLiteral("10:00"), "22023", {}},
        {QStringLiteral("2"), QStringLiteral("05/01/2026"), QStringLiteral("13:00 PM"), QStringLiteral("10:00"), "22023", {}},
        {QStringLiteral("2"), QStringLiteral("05/01/2026"), QStringLiteral("09:00"), QString(), "22023", {}},
        {QStringLiteral("2"), QStringLiteral("05/01/2026"), QStringLiteral("17:00"), QStringLiteral("09:00"), "22023", {}},
    };
    for (const Case& c : cases) {
        const bool ok = Call("sp_kv_insUpdDelDetailSchedule", {kOrg, QStringLiteral("C1"), kRun1, c.batch, c.date,
                                                               c.from, c.to, QStringLiteral("5"),
                                                               QStringLiteral("Room \"B\""), QStringLiteral("UPD")});
        EXPECT_EQ(ok, c.state == nullptr) << c.date.toStdString() << " " << c.from.toStdString();
        if (!ok)
            EXPECT_EQ(gLastState, QString::fromLatin1(c.state)) << c.from.toStdString();
        else
            EXPECT_TRUE(Detail(kRun1, c.batch.toInt(), "DATERANGE").contains(c.date + u'|' + c.stored));
    }
    // Batch 2's place count and venue come back with the quotes intact.
    EXPECT_EQ(Detail(kRun1, 2, "MAX"), QStringList{QStringLiteral("5|Room \"B\"")});

    // DEL empties the times only; DELALL removes the batch with its trainers and participants.
    ASSERT_TRUE(Call("sp_kv_insUpdDelTrainerSchedule", {kOrg, QStringLiteral("C1"), kRun1, QStringLiteral("1"),
                                                        QStringLiteral("t1"), QStringLiteral("UPD")}));
    EXPECT_FALSE(Call("sp_kv_insUpdDelTrainerSchedule", {kOrg, QStringLiteral("C1"), kRun1, QStringLiteral("1"),
                                                         QStringLiteral("TX"), QStringLiteral("UPD")}));
    EXPECT_EQ(gLastState, QStringLiteral("P0002"));
    ASSERT_TRUE(Call("sp_kv_insUpdDelDetailSchedule", {kOrg, QStringLiteral("C1"), kRun1, QStringLiteral("2"), {}, {},
                                                       {}, QStringLiteral("0"), {}, QStringLiteral("DEL")}));
    // DEL clears batch 2's times, so no listed day has a time containing ":" any more.
    EXPECT_EQ(Detail(kRun1, 2, "DATERANGE").filter(QStringLiteral(":")), QStringList{});
    ASSERT_TRUE(Call("sp_kv_insUpdDelDetailSchedule", {kOrg, QStringLiteral("C1"), kRun1, QStringLiteral("1"), {}, {},
                                                       {}, QStringLiteral("0"), {}, QStringLiteral("DELALL")}));
    // DELALL leaves no row for batch 1 in any of the four tables.
    EXPECT_EQ(QueryValue(QStringLiteral(
                  "SELECT (SELECT count(*) FROM kv_schedulebatch WHERE batchid = 1) + (SELECT count(*) FROM "
                  "kv_scheduletime WHERE batchid = 1) + (SELECT count(*) FROM kv_scheduletrainer WHERE batchid = 1)"
                  " + (SELECT count(*) FROM kv_grpempcourse WHERE batchid = 1)")),
              QStringLiteral("0"));
    // DEL with no trainer code removes batch 4's trainers; with no data left, batch 4 drops out
    // and only the declared batches 1 and 2 remain.
    ASSERT_TRUE(Call("sp_kv_insUpdDelTrainerSchedule", {kOrg, QStringLiteral("C1"), kRun1, QStringLiteral("4"), {},
                                                        QStringLiteral("DEL")}));
    EXPECT_EQ(Detail(kRun1, 0, "BATCH"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

} // namespace

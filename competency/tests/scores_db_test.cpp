// Score levels, their order and revision periods through the query layer.
#include "competency/tests/competencyfixture.h"

#include <algorithm>

namespace {

class ScoresDb : public CompetencyFixture {
protected:
    void SetUp() override
    {
        CompetencyFixture::SetUp();
        testdb::psql(QStringLiteral("DELETE FROM kv_scorelevel; DELETE FROM kv_revperiod;"));
    }
    static QString Level(const QString& id, const QString& desc, const QString& mode,
                         const QString& training = QStringLiteral("0"), const QString& pm = QStringLiteral("0"))
    {
        return Write(QStringLiteral("sp_kv_insUpdDelSetScoreLevel"),
                     {QStringLiteral("ORGC"), id, desc, QStringLiteral("0"), training, pm, mode});
    }
    static QStringList Sel(const QString& key, const QString& kind)
    {
        return Rows(QStringLiteral("sp_kv_selScoreLevel"), {QStringLiteral("ORGC"), key, kind});
    }
    // The ids of the scale, lowest first, each with its score.
    static QStringList Scale()
    {
        QStringList out;
        for (const QString& id : Codes(Sel(QString(), QStringLiteral("LEVEL"))))
            out << id + u'=' + Sel(id, QStringLiteral("SCORE")).value(0).section(u'|', 0, 0);
        return out;
    }
    static QString Period(const QString& year, const QString& id, const QString& desc, const QString& start,
                          const QString& end, const QString& expiry, const QString& mode)
    {
        return Write(QStringLiteral("sp_kv_insUpdDelRevisionType"),
                     {QStringLiteral("ORGC"), year, id, desc, QStringLiteral("01/01/1900"),
                      QStringLiteral("01/01/1900"), start, end, expiry, mode});
    }
};

TEST_F(ScoresDb, ScoresFollowThePlacesAndTheCountHasNoRowForNone)
{
    EXPECT_EQ(Sel(QString(), QStringLiteral("COUNTSCORE")), QStringList());
    EXPECT_EQ(Sel(QStringLiteral("X"), QStringLiteral("SCORE")), QStringList());
    for (const char* id : {"LOW", "MID", "HIGH", "TOP"})
        ASSERT_EQ(Level(QString::fromLatin1(id), QString::fromLatin1(id) + QStringLiteral(" level"),
                        QStringLiteral("ADD"), QStringLiteral("1")),
                  "ok");
    EXPECT_EQ(Scale(), QStringList({"LOW=1", "MID=2", "HIGH=3", "TOP=4"}));
    EXPECT_EQ(Sel(QString(), QStringLiteral("COUNTSCORE")), QStringList({"4"}));
    ASSERT_EQ(Level(QStringLiteral("mid"), QString(), QStringLiteral("DEL")), "ok");
    // The gap a delete leaves is closed in the scores; the highest is the count.
    EXPECT_EQ(Scale(), QStringList({"LOW=1", "HIGH=2", "TOP=3"}));
    EXPECT_EQ(Sel(QString(), QStringLiteral("COUNTSCORE")), QStringList({"3"}));
    ASSERT_EQ(Level(QStringLiteral("NEW"), QStringLiteral("New level"), QStringLiteral("ADD"), QStringLiteral("0"),
                    QStringLiteral("1")),
              "ok");
    EXPECT_EQ(Sel(QStringLiteral("new"), QStringLiteral("SCORE")), QStringList({"4|0|1"}));
    EXPECT_EQ(Sel(QString(), QStringLiteral("ALL")).value(3), "0|NEW|New level|No|Yes|4");
    EXPECT_EQ(Sel(QStringLiteral("HIGH"), QStringLiteral("IDDETAIL")), QStringList({"HIGH|HIGH level|1|0"}));
    EXPECT_EQ(Sel(QStringLiteral("top LEVEL"), QStringLiteral("NAMEDETAIL")), QStringList({"TOP|TOP level|1|0"}));
    EXPECT_EQ(Sel(QStringLiteral("%"), QStringLiteral("ID")), QStringList({"HIGH", "LOW", "NEW", "TOP"}));
}

TEST_F(ScoresDb, AnOrderSaveRenumbersAndLeavesTheUnnamedOnTop)
{
    for (const char* id : {"A", "B", "C", "D"})
        ASSERT_EQ(Level(QString::fromLatin1(id), QStringLiteral("Level ") + QString::fromLatin1(id),
                        QStringLiteral("ADD"), QStringLiteral("1"), QStringLiteral("1")),
                  "ok");
    ASSERT_EQ(Level(QString(), QString(), QStringLiteral("UPDALL")), "ok");
    for (const char* id : {"C", "A"})
        ASSERT_EQ(Level(QString::fromLatin1(id), QString(), QStringLiteral("CHANGESORT")), "ok");
    // B and D were not named: they follow the named ones in their old order.
    EXPECT_EQ(Scale(), QStringList({"C=1", "A=2", "B=3", "D=4"}));
    // Flags change only on ADD and UPD.
    EXPECT_EQ(Sel(QStringLiteral("C"), QStringLiteral("SCORE")), QStringList({"1|1|1"}));
    EXPECT_EQ(Level(QStringLiteral("GONE"), QString(), QStringLiteral("CHANGESORT")).left(5), "P0002");
    EXPECT_EQ(Level(QStringLiteral("A"), QString(), QStringLiteral("SORT")).left(5), "22023");
}

TEST_F(ScoresDb, ChecksFollowTheRuleAndAReferenceRefusesTheDelete)
{
    ASSERT_EQ(Level(QStringLiteral("A"), QStringLiteral("Good"), QStringLiteral("ADD")), "ok");
    ASSERT_EQ(Level(QStringLiteral("B"), QStringLiteral("Better"), QStringLiteral("ADD")), "ok");
    struct Case {
        QString id, desc, mode;
        QStringList answer;
    };
    const QList<Case> cases = {
        {"a ", "Anything", "ADD", {"A"}},  {"C", "good", "ADD", {"-999"}}, {"C", "Best", "ADD", {}},
        {"A", "better", "UPD", {"-999"}},  {"A", "GOOD", "UPD", {}},       {"A", "", "DEL", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + u' ' + c.mode).toStdString());
        EXPECT_EQ(Rows(QStringLiteral("sp_kv_chkScoreLevel"), {QStringLiteral("ORGC"), c.id, c.desc, c.mode}),
                  c.answer);
    }
    testdb::psql(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS t_scoreuse (regisno citext, levelid citext,"
        " FOREIGN KEY (regisno, levelid) REFERENCES kv_scorelevel);"
        "INSERT INTO t_scoreuse VALUES ('ORGC', 'A');"));
    EXPECT_EQ(Rows(QStringLiteral("sp_kv_chkScoreLevel"),
                   {QStringLiteral("ORGC"), QStringLiteral("A"), QString(), QStringLiteral("DEL")}),
              QStringList({"A"}));
    EXPECT_EQ(Level(QStringLiteral("A"), QString(), QStringLiteral("DEL")).left(5), "23503");
    // The description key backs the check: a racing duplicate fails on it.
    EXPECT_TRUE(Level(QStringLiteral("Z"), QStringLiteral("BETTER"), QStringLiteral("ADD"))
                    .contains(QStringLiteral("kv_scorelevel_desc_uq")));
    testdb::psql(QStringLiteral("DROP TABLE t_scoreuse;"));
}

// An order save locks the organisation's scale until it ends: another order save waits for it,
// while an appraisal naming a level of the scale goes through at once.
TEST_F(ScoresDb, AnOrderSaveHoldsUpTheScalesNextOrderSaveOnly)
{
    for (const char* id : {"A", "B"})
        ASSERT_EQ(Level(QString::fromLatin1(id), QStringLiteral("Level ") + QString::fromLatin1(id), QStringLiteral("ADD")),
                  "ok");
    const QString appraisal = AppraisalSave(QStringLiteral("S1"), QStringLiteral("A"));
    Transaction order;   // this workstation's order save, not yet committed
    ASSERT_EQ(Level(QString(), QString(), QStringLiteral("UPDALL")), "ok");
    ASSERT_EQ(Level(QStringLiteral("B"), QString(), QStringLiteral("CHANGESORT")), "ok");

    testdb::expectOnlyTheOwnersSavesWait({{"an appraisal", appraisal}},
                                         "SELECT sp_kv_insUpdDelSetScoreLevel('ORGC', '', '', '0', '', '', 'UPDALL');");

    ASSERT_TRUE(order.commit());
    EXPECT_EQ(Scale(), QStringList({"B=1", "A=2"}));
    EXPECT_EQ(QueryValue("SELECT comsubid || levelid FROM kv_empcompetency"), "S1A");
}

// Workstations save orders of one scale at once, started a moment apart, while others save
// appraisals naming its levels and add and delete a level whose id sorts before the others: the
// order saves follow one another, none ends in a deadlock or gives up waiting, and the scale is
// the order of one of them, whole.
TEST_F(ScoresDb, OrderSavesOfOneScaleAtOnceFollowOneAnother)
{
    const QStringList ids = {"L1", "L2", "L3", "L4", "L5", "L6"};
    for (const QString& id : ids)
        ASSERT_EQ(Level(id, QStringLiteral("Level ") + id, QStringLiteral("ADD")), "ok");
    for (const char* sub : {"S1", "S2", "S3"})
        AppraisalSave(QString::fromLatin1(sub), ids[0]);   // the employee and the period
    auto call = [](const QString& id, const QString& desc, const char* mode) {
        return QStringLiteral("SELECT sp_kv_insUpdDelSetScoreLevel('ORGC', '%1', '%2', '0', '0', '0', '%3');\n")
            .arg(id, desc, QLatin1String(mode));
    };
    constexpr int kOrders = 16;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QStringList scripts, orders;
        for (int s = 0; s < kOrders; ++s) {
            QStringList order = ids;
            std::rotate(order.begin(), order.begin() + (s + round) % ids.size(), order.end());
            if (s % 2)
                std::reverse(order.begin(), order.end());
            QString script = QStringLiteral("SELECT pg_sleep(%1);\nBEGIN;\n").arg(0.01 * (s % 8)) +
                             call(QString(), QString(), "UPDALL");
            for (const QString& id : order)
                script += call(id, QString(), "CHANGESORT");
            scripts << script + QStringLiteral("COMMIT;\n");
            orders << order.join(u',');
        }
        for (int a = 0; a < 3; ++a) {
            const QString sub = QStringLiteral("S%1").arg(a + 1);
            scripts << QStringLiteral("SELECT pg_sleep(%1);\n").arg(0.02 * a) +
                           QStringLiteral("SELECT sp_kv_InsUpdDelCompetency('ORGC', '2027', 'R1', 'E1', '%1', '1',"
                                          " '%2', '1', '0', '0', '', 'UPD');\n")
                               .arg(sub, ids[(a + round) % ids.size()]);
        }
        scripts << QStringLiteral("SELECT pg_sleep(0.03);\n") + call("A0", "Passing level", "ADD") +
                       call("A0", QString(), "DEL");
        QStringList outputs;
        const QVector<int> codes = testdb::runConcurrently(scripts, &outputs);
        for (int i = 0; i < codes.size(); ++i)
            EXPECT_EQ(codes[i], 0) << i << ": " << outputs[i].toStdString();
        QStringList scale = Codes(Sel(QString(), QStringLiteral("LEVEL")));
        EXPECT_TRUE(orders.contains(scale.join(u','))) << scale.join(u',').toStdString();
    }
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_empcompetency")), "3");
}

// One workstation's order save is open; a second one's order save waits for it; a third adds a
// level whose id sorts before every other and then saves an order too; the first one ends.  The
// changes take their turns on the scale: none ends in a deadlock, and the added level lands on
// top of the scale, not below the levels the open order save then places.
TEST_F(ScoresDb, ALevelAddedWhileOrderSavesWaitTakesItsTurnAndLandsOnTop)
{
    const QStringList ids = {"L1", "L2", "L3", "L4", "L5", "L6"};
    auto call = [](const QString& id, const QString& desc, const char* mode) {
        return QStringLiteral("SELECT sp_kv_insUpdDelSetScoreLevel('ORGC', '%1', '%2', '0', '1', '1', '%3');\n")
            .arg(id, desc, QLatin1String(mode));
    };
    struct Case {
        const char* how;   // how the open order save ends
        QStringList scale;
    };
    const QList<Case> cases = {
        {"COMMIT", {"L6", "L5", "L4", "L3", "L2", "L1", "A0"}},
        {"ROLLBACK", {"L1", "L2", "L3", "L4", "L5", "L6", "A0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        testdb::psql(QStringLiteral("DELETE FROM kv_scorelevel;"));
        for (const QString& id : ids)
            ASSERT_EQ(Level(id, QStringLiteral("Level ") + id, QStringLiteral("ADD")), "ok");
        // The open save places the levels in reverse only after the others have started.
        QString open = QStringLiteral("BEGIN;\n") + call(QString(), QString(), "UPDALL") +
                       QStringLiteral("SELECT pg_sleep(1.5);\n");
        for (auto it = ids.crbegin(); it != ids.crend(); ++it)
            open += call(*it, QString(), "CHANGESORT");
        const QStringList scripts = {
            open + QLatin1String(c.how) + QStringLiteral(";\n"),
            QStringLiteral("SELECT pg_sleep(0.3);\nBEGIN;\n") + call(QString(), QString(), "UPDALL") +
                QStringLiteral("COMMIT;\n"),
            QStringLiteral("SELECT pg_sleep(0.6);\n") + call("A0", "Level A0", "ADD") + QStringLiteral("BEGIN;\n") +
                call(QString(), QString(), "UPDALL") + QStringLiteral("COMMIT;\n"),
        };
        QStringList outputs;
        const QVector<int> codes = testdb::runConcurrently(scripts, &outputs);
        for (int i = 0; i < codes.size(); ++i)
            EXPECT_EQ(codes[i], 0) << i << ": " << outputs[i].toStdString();
        EXPECT_EQ(Codes(Sel(QString(), QStringLiteral("LEVEL"))), c.scale);
    }
}

TEST_F(ScoresDb, PeriodsAreKeptPerYear)
{
    ASSERT_EQ(Period("2024", "H1", "First half", "01/01/2024", "30/06/2024", "31/07/2024", "ADD"), "ok");
    ASSERT_EQ(Period("2024", "H2", "Second half", "01/07/2024", "31/12/2024", "31/12/2024", "ADD"), "ok");
    ASSERT_EQ(Period("2013", "H1", "First half", "01/01/2013", "01/01/2013", "01/01/2013", "ADD"), "ok");
    struct Case {
        QString year, id, desc, mode;
        QStringList answer;
    };
    const QList<Case> checks = {
        {"2024", "h1", "Anything", "ADD", {"H1"}}, {"2025", "H1", "First half", "ADD", {}},
        {"2024", "Q1", "first HALF", "ADD", {"-999"}}, {"2024", "H2", "First half", "UPD", {"-999"}},
        {"2024", "H2", "Second half", "UPD", {}},
    };
    for (const Case& c : checks) {
        SCOPED_TRACE((c.year + u' ' + c.id + u' ' + c.mode).toStdString());
        EXPECT_EQ(Rows(QStringLiteral("sp_kv_chkRevision"), {QStringLiteral("ORGC"), c.year, c.id, c.desc, c.mode}),
                  c.answer);
    }
    EXPECT_EQ(Rows(QStringLiteral("sp_kv_selRevision"), {"ORGC", "", "0", "DISTINCT"}), QStringList({"2024", "2013"}));
    EXPECT_EQ(Codes(Rows(QStringLiteral("sp_kv_selRevision"), {"ORGC", "", "2024", "IDDESC"})),
              QStringList({"H1", "H2"}));
    EXPECT_EQ(Rows(QStringLiteral("sp_kv_selRevision"), {"ORGC", "h1", "2013", "IDDETAIL"}),
              QStringList({"2013|H1|First half|01/01/2013|01/01/2013|01/01/2013"}));
    EXPECT_EQ(Rows(QStringLiteral("sp_kv_selRevision"), {"ORGC", "", "0", "ALL"}).value(2),
              "0|2013|H1|First half|01/01/2013|01/01/2013|01/01/2013");
    // The dates' order is kept by the table too; a bad date never reaches it.
    EXPECT_TRUE(Period("2024", "H3", "Third", "01/07/2024", "30/06/2024", "31/12/2024", "ADD")
                    .contains(QStringLiteral("kv_revperiod_end_check")));
    EXPECT_TRUE(Period("2024", "H3", "Third", "01/07/2024", "30/07/2024", "29/07/2024", "ADD")
                    .contains(QStringLiteral("kv_revperiod_expiry_check")));
    EXPECT_EQ(Period("2024", "H3", "Third", "31/04/2024", "30/07/2024", "30/07/2024", "ADD").left(5), "22023");
    // The delete from the list sends an empty description and expiry.
    EXPECT_EQ(Period("2013", "H1", "", "01/01/2013", "01/01/2013", "", "DEL"), "ok");
    EXPECT_EQ(Period("2013", "H1", "", "01/01/2013", "01/01/2013", "", "DEL").left(5), "P0002");
}

} // namespace

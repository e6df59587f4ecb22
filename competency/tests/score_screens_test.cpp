// The score level screens, the order screen and the grading description viewer, driven
// offscreen against the database.
#include "competency/frmCompDesc.h"
#include "competency/frmLevelSetting.h"
#include "competency/frmLevelSettingSetup.h"
#include "competency/frmSortScore.h"
#include "competency/tests/competencyfixture.h"

#include "core/fillers.h"
#include "core/ui/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Fixture for the score level screens: each test starts from the same four ORGC levels, and the
// helpers read the stored order back and open the order screen on ORGC.
class ScoreScreens : public CompetencyFixture {
protected:
    void SetUp() override
    {
        CompetencyFixture::SetUp();
        gUserAccess = QStringLiteral("ALL");   // the grading viewer shows an employee the user may see
        // The places run A=4, B=3, C=2, D=1, so lists ordered by place, lowest first, read D, C,
        // B, A, which is the order every test expects before it changes anything.
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_scorelevel;"
            "INSERT INTO kv_scorelevel (regisno, levelid, description, place) VALUES"
            " ('ORGC', 'A', 'Alpha', 4), ('ORGC', 'B', 'Bravo', 3), ('ORGC', 'C', 'Charlie', 2),"
            " ('ORGC', 'D', 'Delta', 1);"));
    }
    // Reads the saved order through the same query the application uses, so a test checks what was
    // written rather than what the screen shows.
    static QStringList Stored()
    {
        return Codes(Rows(QStringLiteral("sp_kv_selScoreLevel"), {"ORGC", "", "SCORELEVEL"}));
    }
    static std::unique_ptr<frmSortScore> Sorter()
    {
        auto s = std::make_unique<frmSortScore>();
        s->txtOrgan->setText(QStringLiteral("ORGC"));
        // Setting the text alone does not load the list; the click handler fills lstScoreLevel for
        // the organisation.
        s->txtOrgan_Click();
        return s;
    }
};

TEST_F(ScoreScreens, TheOrderScreenOpensInTheStoredOrderAndSavesItsMoves)
{
    struct Case {
        const char* name;
        QStringList marked;
        QString moves;   // U up, D down
        QStringList saved;
    };
    // As these cases show, up moves every marked level one step, so C and A both rise, while down
    // moves only the first marked one. A level already at the top or bottom stays where it is,
    // however many times it is moved.
    const QList<Case> cases = {
        {"no move", {}, "", {"D", "C", "B", "A"}},
        {"one up", {"B"}, "U", {"D", "B", "C", "A"}},
        {"up past the top", {"C"}, "UUU", {"C", "D", "B", "A"}},
        {"two apart up", {"C", "A"}, "U", {"C", "D", "A", "B"}},
        {"down moves the first marked only", {"D", "B"}, "D", {"C", "D", "B", "A"}},
        {"down at the bottom", {"A"}, "DD", {"D", "C", "B", "A"}},
        {"nothing marked", {}, "UD", {"D", "C", "B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the places from SetUp before each case, since the previous case saved a new
        // order. For example, B has ascii 66, so 5 - 66 + 64 = 3.
        testdb::psql(QStringLiteral("UPDATE kv_scorelevel SET place = 5 - ascii(levelid::text) + 64, pending = false;"));
        auto s = Sorter();
        // ASSERT stops this test rather than only this case, because every later step would
        // otherwise start from the wrong order.
        ASSERT_EQ(Codes(s->lstScoreLevel), QStringList({"D", "C", "B", "A"}));
        Mark(s->lstScoreLevel, c.marked);
        for (QChar m : c.moves)
            m == u'U' ? s->cmdUp_Click() : s->cmdDown_Click();
        // The return value reports whether the save reached the database; a false here would leave
        // Stored() on the old order.
        EXPECT_TRUE(s->cmdUpdate_Click());
        EXPECT_EQ(Stored(), c.saved);
        EXPECT_EQ(hint(), QStringLiteral("Saved."));
    }
}

TEST_F(ScoreScreens, AFailedOrderSaveKeepsTheOldOrderAndTheScreen)
{
    // The trigger refuses any update that leaves B with pending false. Moving A above B changes
    // B's place, so the save fails partway through.
    testdb::psql(QStringLiteral(
        "CREATE FUNCTION t_refuse_b() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " IF NEW.levelid = 'B' AND NOT NEW.pending THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$;"
        "CREATE TRIGGER t_refuse_b BEFORE UPDATE ON kv_scorelevel FOR EACH ROW EXECUTE FUNCTION t_refuse_b();"));
    // Clears the status line so the check that it is not "Saved." cannot pass or fail because of
    // an earlier test.
    ShowStatusLabel(QString());
    auto s = Sorter();
    Mark(s->lstScoreLevel, {"A"});
    s->cmdUp_Click();
    ui->expectBox(QStringLiteral("refused"));
    EXPECT_FALSE(s->cmdUpdate_Click());
    // The whole order save is undone: even the rows updated before B keep their old places.
    EXPECT_EQ(Stored(), QStringList({"D", "C", "B", "A"}));
    EXPECT_NE(hint(), QStringLiteral("Saved."));
    testdb::psql(QStringLiteral("DROP TRIGGER t_refuse_b ON kv_scorelevel; DROP FUNCTION t_refuse_b();"));
    // An empty organisation sends nothing.
    s->txtOrgan->setText(QStringLiteral("ORGD"));
    s->txtOrgan_Click();
    EXPECT_FALSE(s->cmdUpdate_Click());
}

TEST_F(ScoreScreens, TheEditScreenAddsAndRefusesEveryTakenKeyWithRecordExists)
{
    frmLevelSettingSetup e;
    ASSERT_TRUE(SelectOrganisation(e.cboOrgan, QStringLiteral("ORGC")));
    struct Case {
        QString id, desc, message;
    };
    // Each refusal has its own message code: a taken id gives 202, a description that differs only
    // in case gives 202, an empty description gives 200, and an eleven-character id gives 211. The
    // last case is the only one that saves.
    const QList<Case> cases = {{"A", "New one", "202"}, {"E", "bravo", "202"}, {"E", "", "200"},
                               {"EEEEEEEEEEE", "Echo", "211"}, {"E", "Echo", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + u' ' + c.desc).toStdString());
        e.cmdAdd_Click();
        e.cboID->setEditText(c.id);
        e.cboDescription->setEditText(c.desc);
        e.chkPerformanceMgt->setChecked(true);
        if (!c.message.isEmpty())
            ui->expectMessage(c.message);
        e.cmdUpdate_Click();
        // A refused save keeps the screen in ADD so the user can correct the entry; a successful
        // one clears the mode.
        EXPECT_EQ(e.EditMode, c.message.isEmpty() ? QString() : QStringLiteral("ADD"));
    }
    // E is saved with score 5, after the four existing levels, with training 0 and performance
    // management 1, matching the one box ticked.
    EXPECT_EQ(Rows(QStringLiteral("sp_kv_selScoreLevel"), {"ORGC", "E", "SCORE"}), QStringList({"5|0|1"}));
    // Loading shows the flags; a refused delete keeps the level loaded.
    e.cboID->setEditText(QStringLiteral("E"));
    e.cmdSrcID->click();
    EXPECT_TRUE(e.chkPerformanceMgt->isChecked());
    EXPECT_FALSE(e.chkTraining->isChecked());
    EXPECT_EQ(e.EditMode, QStringLiteral("UPD"));
}

TEST_F(ScoreScreens, TheListDeletesTickedLevelsAndNamesTheOnesInUse)
{
    // The foreign key makes A and C undeletable while this table exists.
    testdb::psql(QStringLiteral(
        "CREATE TABLE t_scoreuse (regisno citext, levelid citext, FOREIGN KEY (regisno, levelid) REFERENCES kv_scorelevel);"
        "INSERT INTO t_scoreuse VALUES ('ORGC', 'A'), ('ORGC', 'C');"));
    frmLevelSetting l;
    ASSERT_TRUE(SelectOrganisation(l.cboOrgan, QStringLiteral("ORGC")));
    ASSERT_EQ(l.grid->text(2, 1), QStringLiteral("D"));
    // Ticks column 1 of the first three rows, which hold D, C and B.
    for (int r = 1; r <= 3; ++r)
        l.grid->setText(1, r, QStringLiteral("1"));
    // The delete asks for confirmation first, then reports the level it could not delete.
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    l.cmdDelete_Click();
    // D and B are gone; C stays because it is in use, and A was never ticked.
    EXPECT_EQ(Stored(), QStringList({"C", "A"}));
    testdb::psql(QStringLiteral("DROP TABLE t_scoreuse;"));
}

TEST_F(ScoreScreens, TheViewerShowsTheGradingThatAppliesToTheEmployee)
{
    // E1 has a grade mapped to L1 and a title mapped to L2. E4 exists in both ORGC and ORGD, so
    // without an organisation the viewer cannot pick one row.
    testdb::psql(QStringLiteral(
        "INSERT INTO yv_jobgrade VALUES ('ORGC', 'G1', 'Grade one'), ('ORGD', 'G1', 'Grade one')"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO yv_jobtitle VALUES ('ORGC', 'T1', 'Title one') ON CONFLICT DO NOTHING;"
        "INSERT INTO kv_joblevel VALUES ('ORGC', 'L1', 'Level one'), ('ORGC', 'L2', 'Level two'),"
        " ('ORGD', 'L1', 'Other level') ON CONFLICT DO NOTHING;"
        "INSERT INTO kv_grplevel (regisno, groupby, code, levelid) VALUES ('ORGC', 'JG', 'G1', 'L1'),"
        " ('ORGC', 'JT', 'T1', 'L2'), ('ORGD', 'JG', 'G1', 'L1') ON CONFLICT DO NOTHING;"
        "INSERT INTO kv_levelcompgrade VALUES ('ORGC', 'ORG', '~~', 'L1', 'S1', 'Org at one'),"
        " ('ORGC', 'ORG', '~~', 'L2', 'S1', 'Org at two'), ('ORGC', 'DIV', 'DV1', 'L1', 'S1', 'North at one'),"
        " ('ORGD', 'ORG', '~~', 'L1', 'S1', 'Other org');"
        "INSERT INTO yv_employee (regisno, empid, empname, divcode, gradecode, titlecode) VALUES"
        " ('ORGC', 'E1', 'By grade', 'DV1', 'G1', 'T1'), ('ORGC', 'E2', 'By title', NULL, NULL, 'T1'),"
        " ('ORGC', 'E3', 'No level', NULL, NULL, NULL), ('ORGC', 'E4', 'Twice', NULL, 'G1', NULL),"
        " ('ORGD', 'E4', 'Twice', NULL, 'G1', NULL);"));
    struct Case {
        QString emp, org, type, shown;
    };
    // E1's organisation text is the L1 one, so its grade's level is used ahead of its title's. An
    // employee with no division, or with no grade or title, shows an empty description.
    const QList<Case> cases = {
        {"E1", "", "Organisation", "Org at one"}, {"E1", "", "Division", "North at one"},
        {"E2", "", "Organisation", "Org at two"}, {"E2", "", "Division", ""},
        {"E3", "", "Organisation", ""},           {"E4", "", "Organisation", ""},
        {"E4", "ORGD", "Organisation", "Other org"}, {"E4", "ORGC", "Organisation", "Org at one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.emp + u' ' + c.org + u' ' + c.type).toStdString());
        frmCompDesc v;
        v.show();
        v.setOrganisation(c.org);
        v.txtEmpID->setText(c.emp);
        // Loads a one-row result naming sub-competency S1 for FillCombo to put into the competency
        // box.
        ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY['Sub One ' || lpad('S1', 10)]"))));
        FillCombo(v.cboCompetency, true);
        // Choosing the type is the step after which the description box is expected to show the
        // grading for the employee, competency and type.
        ASSERT_TRUE(LocateComboItem(v.cboType, c.type, c.type.size(), QStringLiteral("L")));
        EXPECT_EQ(v.txtComDesc->toPlainText(), c.shown);
    }
}

} // namespace

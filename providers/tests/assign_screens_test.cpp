// The assignment screens: movers, the replace-all save and its order, reloaded.
#include "providers/tests/providersfixture.h"

#include "core/dberrors.h"
#include "core/mdiMain.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "providers/frmGrpTrainCourse.h"
#include "providers/frmGrpTrainTrainer.h"

#include <QComboBox>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Sets up four providers, PC being the only one of kind "I", and course C1, so the course screen's
// two lists hold four providers between them.
class AssignScreens : public ProvidersFixture {
protected:
    void SetUp() override
    {
        ProvidersFixture::SetUp();
        AddProvider(QStringLiteral("PA"), QStringLiteral("Alpha"), QStringLiteral("E"));
        AddProvider(QStringLiteral("PB"), QStringLiteral("Beta"), QStringLiteral("E"));
        AddProvider(QStringLiteral("PC"), QStringLiteral("Gamma"), QStringLiteral("I"));
        AddProvider(QStringLiteral("PD"), QStringLiteral("Delta"), QStringLiteral("E"));
        AddCourse(QStringLiteral("C1"));
    }

    // Drops each item's last ten characters and trims the rest, leaving the name that the tests
    // compare.
    static QStringList Items(const QListWidget* list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text().left(list->item(i)->text().size() - 10).trimmed();
        return names;
    }
    // Marks the named items of a list (and only those).
    static void Mark(QListWidget* list, const QStringList& names)
    {
        // The selection is cleared first, so marks left from an earlier step never carry over.
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i)
            if (names.contains(list->item(i)->text().left(list->item(i)->text().size() - 10).trimmed()))
                list->item(i)->setSelected(true);
    }
    // Search(true) searches on the typed key, while the trainer test uses Search(false) after
    // typing a description.
    static void Load(AssignScreen& s, const QString& key)
    {
        s.cboKey->setEditText(key);
        s.Search(true);
    }
    static QStringList SavedCourseProviders()
    {
        // Gives one "provider:position" string per stored link of C1, in position order, for
        // example "PA:1".
        return QueryRows(QStringLiteral("SELECT providerid::text || ':' || position FROM kv_grptraincourse"
                                        " WHERE regisno = 'ORGP' AND courseid = 'C1' ORDER BY position"));
    }
};

// A save that the server refuses has ended its transaction before the refusal shows: another
// workstation saves the same course's providers while the box is up, and the screen keeps
// what the user chose.
TEST_F(AssignScreens, ARefusedSaveHoldsTheCourseForNobodyWhileItsBoxIsUp)
{
    frmGrpTrainCourse s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    Load(s, QStringLiteral("C1"));
    Mark(s.lstLeft, {QStringLiteral("Alpha"), QStringLiteral("Beta")});
    s.cmdAdd1->click();
    // With Beta gone from the database, the save of the Beta link meets a not-found refusal.
    testdb::psql(QStringLiteral("DELETE FROM kv_trainingprovider WHERE providerid = 'PB'"));   // by another workstation
    testdb::OtherSession other;
    // While that refusal's box is open, a second session deletes C1's links and stores PC at
    // position 1. Its exit code 0 checks that it finished while the box was still up.
    ui->expectMessage(MsgNotFound).whileShown([&] {
        other = testdb::runInOtherSession(QStringLiteral(
            "SELECT sp_kv_InsUpdDelGrpTrainCourse('ORGP', 'C1', '', '0', 'DEL');\n"
            "SELECT sp_kv_InsUpdDelGrpTrainCourse('ORGP', 'C1', 'PC', '1', 'UPD');\n"));
    });
    s.cmdUpdate->click();
    ui->verify();
    EXPECT_EQ(other.code, 0) << other.output.toStdString();
    // PC:1 being all that is stored shows the refused save wrote nothing, while the lists and the
    // enabled Update keep the user's choice.
    EXPECT_EQ(SavedCourseProviders(), QStringList{QStringLiteral("PC:1")});
    EXPECT_EQ(Items(s.lstRight), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_TRUE(s.cmdUpdate->isEnabled());
}

// The connection went before Update (a server restart): the click's first statement finds it
// lost.  The box says that nothing was saved and to save again, and so it is: the rest of the
// click sends nothing on the new connection, the screen keeps the choice, and the next Update
// saves it.
TEST_F(AssignScreens, ASaveThatMeetsALostConnectionStopsAsItsBoxSays)
{
    mdiMain main;   // its status bar says "Saved."
    frmGrpTrainCourse s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    Load(s, QStringLiteral("C1"));
    Mark(s.lstLeft, {QStringLiteral("Alpha"), QStringLiteral("Beta")});
    s.cmdAdd1->click();
    // Ends the screen's own server process, waiting up to 5000 ms, so the click's first statement
    // finds the connection lost.
    testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
    ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
    // Clicked as the event loop delivers a click.
    QEventLoop loop;
    // singleShot(0) runs the click inside loop.exec, as a click arriving from the event loop
    // would.
    QTimer::singleShot(0, &loop, [&] {
        s.cmdUpdate->click();
        loop.quit();
    });
    loop.exec();
    ui->verify();
    ASSERT_FALSE(ui->shown.isEmpty());
    const QString said = ui->shown.last().text;
    EXPECT_TRUE(said.contains(QLatin1String("has not been saved")) && said.contains(QLatin1String("save again")))
        << said.toStdString();
    // After the failed click nothing is stored and the later save's hint is absent. The second
    // click, on the new connection, stores both providers in order and shows that hint.
    EXPECT_EQ(SavedCourseProviders(), QStringList{});
    EXPECT_EQ(Items(s.lstRight), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_TRUE(s.cmdUpdate->isEnabled());
    EXPECT_NE(ShownHint(), HintText("012"));

    s.cmdUpdate->click();
    EXPECT_EQ(SavedCourseProviders(), (QStringList{QStringLiteral("PA:1"), QStringLiteral("PB:2")}));
    EXPECT_EQ(ShownHint(), HintText("012"));
}

TEST_F(AssignScreens, MoverSequencesAreSavedInTheirOrderAndReloaded)
{
    struct Step {
        const char* mover;      // "add", "addAll", "remove", "removeAll"
        QStringList marked;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
        QStringList saved;      // provider:position
        QStringList shown;      // selected list after reloading
    };
    // addAll gives Alpha, Beta, Delta, Gamma (PA, PB, PD, PC). Removing Alpha and adding it back
    // puts it at position 4. Marking Delta and Beta together saves Beta first, in the left list's
    // order.
    const QList<Case> cases = {
        {"two added one by one", {{"add", {"Gamma"}}, {"add", {"Alpha"}}}, {"PC:1", "PA:2"}, {"Gamma", "Alpha"}},
        {"all added", {{"addAll", {}}}, {"PA:1", "PB:2", "PD:3", "PC:4"}, {"Alpha", "Beta", "Delta", "Gamma"}},
        {"removed and added back goes last",
         {{"addAll", {}}, {"remove", {"Alpha"}}, {"add", {"Alpha"}}},
         {"PB:1", "PD:2", "PC:3", "PA:4"}, {"Beta", "Delta", "Gamma", "Alpha"}},
        {"several marked at once keep their order", {{"add", {"Delta", "Beta"}}}, {"PB:1", "PD:2"}, {"Beta", "Delta"}},
        {"all removed", {{"addAll", {}}, {"removeAll", {}}}, {}, {}},
    };
    mdiMain main;   // its status bar says "Saved."
    frmGrpTrainCourse s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no stored links, so the load is UPD with an empty right list.
        testdb::psql(QStringLiteral("DELETE FROM kv_grptraincourse"));
        Load(s, QStringLiteral("C1"));
        ASSERT_EQ(s.EditMode, "UPD");
        ASSERT_TRUE(s.cmdUpdate->isEnabled());
        EXPECT_EQ(s.cboGrpDesc->currentText(), "Course C1");
        for (const Step& step : c.steps) {
            const QString mover = QString::fromLatin1(step.mover);
            Mark(mover.startsWith(QLatin1String("add")) ? s.lstLeft : s.lstRight, step.marked);
            QPushButton* b = mover == QLatin1String("add") ? s.cmdAdd1
                           : mover == QLatin1String("addAll") ? s.cmdAddAll
                           : mover == QLatin1String("remove") ? s.cmdRemove1 : s.cmdRemoveAll;
            b->click();
        }
        s.cmdUpdate->click();
        // A successful save resets the screen: there is no mode, Update is disabled and the
        // selected list is empty.
        EXPECT_EQ(s.EditMode, "");
        EXPECT_FALSE(s.cmdUpdate->isEnabled());
        EXPECT_EQ(s.lstRight->count(), 0);
        EXPECT_EQ(ShownHint(), HintText("012"));   // the reset after the save keeps it
        EXPECT_EQ(SavedCourseProviders(), c.saved);
        // Reloading shows the saved order, and the left and right lists together hold all four
        // providers.
        Load(s, QStringLiteral("C1"));
        EXPECT_EQ(Items(s.lstRight), c.shown);
        EXPECT_EQ(Items(s.lstLeft).size() + Items(s.lstRight).size(), 4);
    }
}

TEST_F(AssignScreens, TrainerListsStaySortedAndTheSetIsSaved)
{
    // Three trainers under two providers, and the left list shows all three.
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Cy"), {}, QStringLiteral("PA"));
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Ann"), {}, QStringLiteral("PA"));
    AddTrainer(QStringLiteral("T3"), QStringLiteral("Bob"), {}, QStringLiteral("PB"));
    frmGrpTrainTrainer s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    // Searching on the description "al" finds Alpha and loads PA.
    s.cboGrpDesc->setEditText(QStringLiteral("al"));
    s.Search(false);
    ASSERT_EQ(s.cboKey->currentText(), "PA");
    EXPECT_EQ(Items(s.lstLeft), (QStringList{"Ann", "Bob", "Cy"}));
    Mark(s.lstLeft, {"Cy"});
    s.cmdAdd1->click();
    Mark(s.lstLeft, {"Ann"});
    s.cmdAdd1->click();
    // Unlike the course screen, both trainer lists stay sorted by name: Ann lands before Cy, and a
    // removed Cy returns after Bob.
    EXPECT_EQ(Items(s.lstRight), (QStringList{"Ann", "Cy"}));
    Mark(s.lstRight, {"Cy"});
    s.cmdRemove1->click();
    EXPECT_EQ(Items(s.lstLeft), (QStringList{"Bob", "Cy"}));
    s.cmdUpdate->click();
    // Only Ann, T2, is stored for PA.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT trainerid::text FROM kv_grptrainerprovider WHERE providerid = 'PA'")),
              QStringList{"T2"});
}

TEST_F(AssignScreens, ASaveFailingHalfWayKeepsThePreviousSet)
{
    // PD is stored at position 1 before the save.
    ASSERT_TRUE(Call("sp_kv_InsUpdDelGrpTrainCourse", {kOrg, QStringLiteral("C1"), QStringLiteral("PD"),
                                                       QStringLiteral("1"), QStringLiteral("UPD")}));
    // The trigger refuses any link inserted at position 2, so the four-provider save fails at its
    // second link.
    testdb::psql(QStringLiteral(
        "CREATE FUNCTION pg_temp_fail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " IF NEW.position = 2 THEN RAISE EXCEPTION 'second link refused'; END IF; RETURN NEW; END $$;"
        "CREATE TRIGGER fail_second BEFORE INSERT ON kv_grptraincourse FOR EACH ROW EXECUTE FUNCTION pg_temp_fail();"));
    frmGrpTrainCourse s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    Load(s, QStringLiteral("C1"));
    s.cmdAddAll->click();
    ui->expectBox(QStringLiteral("second link refused"));
    s.cmdUpdate->click();
    // The stored set is the one from before the save, so no part of the failed save remains.
    EXPECT_EQ(SavedCourseProviders(), QStringList{"PD:1"});
    // Nothing the user arranged is lost.
    EXPECT_EQ(s.EditMode, "UPD");
    // Delta, already selected, stays first, and addAll appends the other three after it.
    EXPECT_EQ(Items(s.lstRight), (QStringList{"Delta", "Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(s.cmdUpdate->isEnabled());
    testdb::psql(QStringLiteral("DROP TRIGGER fail_second ON kv_grptraincourse; DROP FUNCTION pg_temp_fail()"));
}

TEST_F(AssignScreens, APickThatFailsToLoadEmptiesBothListsAndDisablesUpdate)
{
    frmGrpTrainCourse s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    Load(s, QStringLiteral("C1"));
    ASSERT_EQ(s.lstLeft->count(), 4);
    // A description with no stored course, so picking it loads nothing.
    s.cboGrpDesc->addItem(QStringLiteral("No such course"));
    ui->expectMessage(MsgNotFound);
    Choose(s.cboGrpDesc, s.cboGrpDesc->count() - 1);
    EXPECT_EQ(s.lstLeft->count(), 0);
    EXPECT_EQ(s.lstRight->count(), 0);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());

    // A search without a match loads nothing and keeps what was typed, to be searched again.
    s.Cancel();
    // ZZ matches no course key.
    s.cboKey->setEditText(QStringLiteral("ZZ"));
    ui->expectMessage(MsgNotFound);
    s.Search(true);
    EXPECT_EQ(s.cboKey->currentText(), "ZZ");
    EXPECT_EQ(s.lstRight->count(), 0);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());

    // A list read that fails at the server (a lock time-out): the stored links are not shown,
    // so they cannot be saved over.
    ASSERT_TRUE(Call("sp_kv_InsUpdDelGrpTrainCourse", {kOrg, QStringLiteral("C1"), QStringLiteral("PA"),
                                                       QStringLiteral("1"), QStringLiteral("UPD")}));
    // The real read is renamed and wrapped. The wrapper raises PostgreSQL's lock-not-available
    // code 55P03 only when its third argument is 'S', and passes other calls through.
    testdb::psql(QStringLiteral(
        "ALTER FUNCTION sp_kv_SelGrpTrainCourse(text, text, text) RENAME TO sel_real;"
        "CREATE FUNCTION sp_kv_SelGrpTrainCourse(o text, k text, m text) RETURNS SETOF text[]"
        " LANGUAGE plpgsql AS $$ BEGIN"
        "  IF m = 'S' THEN RAISE EXCEPTION 'canceling statement due to lock timeout' USING ERRCODE = '55P03'; END IF;"
        "  RETURN QUERY SELECT * FROM sel_real(o, k, m); END $$"));
    s.Cancel();
    ui->expectMessage(MsgRecordLocked);
    Load(s, QStringLiteral("C1"));
    EXPECT_EQ(s.lstLeft->count(), 0);
    EXPECT_EQ(s.lstRight->count(), 0);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());
    // Update is disabled, and a disabled button's click does nothing, so PA:1 stays stored.
    s.cmdUpdate->click();
    EXPECT_EQ(SavedCourseProviders(), QStringList{"PA:1"});
    // Puts the real read back under its own name.
    testdb::psql(QStringLiteral("DROP FUNCTION sp_kv_SelGrpTrainCourse(text, text, text);"
                                "ALTER FUNCTION sel_real(text, text, text) RENAME TO sp_kv_SelGrpTrainCourse"));
}

} // namespace

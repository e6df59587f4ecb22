// What the program says after a save that was refused or failed, or an action cut short by a
// lost connection, on the demo data: no "Saved." outlives a refused save, the loss box asks to
// do again what was cut (a Cancel or a door to another window is no save), the hint of kept
// entries speaks only of entries the user was told were kept and names their record, a choice
// that loaded nothing shows nothing of the record before, and a record found gone leaves the
// list it was chosen from.
#include "app/tests/demofixture.h"

#include "core/querylayer.h"
#include "core/querylayerseams.h"
#include "core/testing/scriptedplatform.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/keptentries.h"
#include "core/ui/masterlist.h"
#include "courses/frmCourseType.h"
#include "courses/frmSkillType.h"
#include "positions/frmPosition.h"
#include "providers/frmTrainerType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

class TrueWords : public DemoDataTest {
protected:
    void SetUp() override
    {
        DemoDataTest::SetUp();
        KeptEntries::dropAll();
        ASSERT_TRUE(LogInAsAdmin());
    }
    void TearDown() override
    {
        KeptEntries::dropAll();
        DemoDataTest::TearDown();
    }
    // The server ends this workstation's connection (it restarted while the screen was up).
    static void cutConnection() { testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid())); }
    static void press(QWidget* screen, const char* button)
    {
        testdb::RunAsUserAction([&] { screen->findChild<QPushButton*>(QString::fromLatin1(button))->click(); });
    }
    // An edit screen loaded on `id` as its list hands a row over.
    template <typename Edit>
    static std::unique_ptr<Edit> loaded(const QString& id)
    {
        auto e = std::make_unique<Edit>();
        e->cboID->addItem(id);
        testdb::RunAsUserAction([&] { Choose(e->cboID, e->cboID->count() - 1); });
        return e;
    }
};

// Picks the grid row whose first column is `key`.
void pickRow(Grid* grid, const QString& key)
{
    for (int row = 1; row <= grid->maxRows(); ++row) {
        if (grid->text(1, row).trimmed() == key) {
            testdb::RunAsUserAction([&] { grid->clickCell(1, row); });
            return;
        }
    }
    ADD_FAILURE() << "no row " << qPrintable(key);
}

} // namespace

// A save stored ("Saved."), then the next save of the same screen refused because another
// workstation changed what it loaded ("914"), or cut by a lost connection: the status bar no
// longer says "Saved.", neither under the box nor after it.
TEST_F(TrueWords, ASaveRefusedOrCutLeavesNoSavedOfTheSaveBefore)
{
    struct Case {
        const char* what;
        const char* screen;
        std::function<void(QWidget*)> load;   // what the user picks before each save
        std::function<void()> elsewhere;      // then, between the two saves
        QString box;                          // the refusal's box
        int answer = AnswerOk;
    };
    const auto period2027 = [](QWidget* s) { pickRow(s->findChild<Grid*>(QStringLiteral("grdCert")), QStringLiteral("2027")); };
    const auto admin = [](QWidget* s) {
        auto* user = s->findChild<QComboBox*>(QStringLiteral("cboUserID"));
        const int item = user->findText(QStringLiteral("admin"), Qt::MatchStartsWith);
        ASSERT_GE(item, 0);
        testdb::RunAsUserAction([&] { Choose(user, item); });
    };
    const Case cases[] = {
        {"the period changed elsewhere", "frmTNAPeriod", period2027,
         [] { testdb::psql(QStringLiteral("UPDATE wn_tnaperiod SET lock = CASE lock WHEN '1' THEN '0' ELSE '1' END WHERE regisno = 'HQ' AND year = 2027")); },
         QStringLiteral("changed on another workstation")},
        {"the cost centres changed elsewhere", "frmUserAssignFinance", admin,
         [] { testdb::psql(QStringLiteral("DELETE FROM kv_userassignfinance WHERE userid = 'admin' AND costcode = 'CC100'")); },
         QStringLiteral("changed on another workstation")},
        {"the connection lost", "frmUserAssignFinance", admin, [] { cutConnection(); }, QStringLiteral("has been lost"),
         AnswerYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* s = ShowScreen(QString::fromLatin1(c.screen));
        ASSERT_TRUE(s);
        settle();
        c.load(s);
        press(s, "cmdUpdate");
        ASSERT_EQ(ShownHint(), HintText(HintSaved));
        c.load(s);
        c.elsewhere();
        QString underTheBox;
        ui->expectBox(c.box, c.answer).whileShown([&] { underTheBox = ShownHint(); });
        press(s, "cmdUpdate");
        ui->verify();
        EXPECT_NE(underTheBox, HintText(HintSaved));
        EXPECT_NE(ShownHint(), HintText(HintSaved));
        s->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A lost connection met by an action that saves nothing is told as that action, to be done
// again, never as a save to save again; one met by a save, before its transaction too, still
// says to save again.
TEST_F(TrueWords, TheLossBoxAsksToDoAgainWhatWasCut)
{
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        const char* button;
        QString says;
        bool saving;
        bool afterCommit = false;   // the connection is cut once the save has committed
    };
    std::unique_ptr<QWidget> editor;
    const Case cases[] = {
        {"the gap analysis' Cancel", [] { return ShowScreen(QStringLiteral("frmGapAnalysis")); }, "cmdCancel",
         QStringLiteral("please press Cancel again"), false},
        {"a course category's Cancel", [&] { return (editor = loaded<frmSkillType2>(QStringLiteral("MGMT"))).get(); },
         "cmdCancel", QStringLiteral("please press Cancel again"), false},
        {"the course's Objective", [&] { return (editor = loaded<frmCourseType>(QStringLiteral("EXCEL01"))).get(); },
         "cmdObjective", QStringLiteral("has been lost while opening"), false},
        {"a course category's Update", [&] { return (editor = loaded<frmSkillType2>(QStringLiteral("MGMT"))).get(); },
         "cmdUpdate", QStringLiteral("(save again)"), true},
        // Cut once the save has committed, as the screen reads the category again.
        {"a course category's Update, read again after its commit",
         [&] {
             auto category = loaded<frmSkillType2>(QStringLiteral("MGMT"));
             category->cboDescription->setEditText(QStringLiteral("Stored before the loss"));
             editor = std::move(category);
             return editor.get();
         },
         "cmdUpdate", QStringLiteral("the save went through"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* s = c.open();
        ASSERT_TRUE(s);
        settle();
        bool written = false, cut = false;
        if (c.afterCommit) {
            // Before the first statement once the save's write has been sent and its transaction has ended.
            SetStatementSentHook([&](const Statement&, bool mayWrite) { written = written || mayWrite; });
            SetStatementHook([&] {
                if (written && !cut && !TransactionOpen()) {
                    cut = true;
                    cutConnection();
                }
            });
        } else {
            cutConnection();
        }
        ui->expectBox(c.says, AnswerYes);
        press(s, c.button);
        SetStatementSentHook({});
        SetStatementHook({});
        ui->verify();
        EXPECT_EQ(ui->shown.last().text.contains(QStringLiteral("save again")), c.saving)
            << ui->shown.last().text.toStdString();
        if (c.afterCommit) {
            EXPECT_TRUE(cut) << "no read after the save";
            EXPECT_EQ(QueryValue(QStringLiteral("SELECT description FROM kv_skilltype WHERE regisno = 'HQ' AND skillid = 'MGMT'")),
                      QStringLiteral("Stored before the loss"));
        }
        editor.reset();
        s = nullptr;
    }
}

// After "914" on an edit screen the record is shown as stored, and the status bar does not
// speak of entries kept from before: none were.  A copy kept when the user left the screen,
// found over another value when the record opens again, is said to be dropped, named.
TEST_F(TrueWords, TheKeptEntriesHintSpeaksOnlyOfEntriesKeptAndNamesTheirRecord)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<MasterEdit>()> load;
        QString id;
        QString theirs;   // another workstation's change of the record
    };
    const Case cases[] = {
        {"a course category", [] { return std::unique_ptr<MasterEdit>(loaded<frmSkillType2>("MGMT")); }, "MGMT",
         "UPDATE kv_skilltype SET description = 'Theirs' WHERE regisno = 'HQ' AND skillid = 'MGMT'"},
        {"a position", [] { return std::unique_ptr<MasterEdit>(loaded<frmPosition2>("CLERK")); }, "CLERK",
         "UPDATE kv_position SET description = 'Theirs' WHERE regisno = 'HQ' AND positionid = 'CLERK'"},
        {"a trainer", [] { return std::unique_ptr<MasterEdit>(loaded<frmTrainerType>("TR001")); }, "TR001",
         "UPDATE kv_trainer SET trainername = 'Theirs' WHERE regisno = 'HQ' AND trainerid = 'TR001'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto e = c.load();
            e->cboDescription->setEditText(QStringLiteral("Mine"));
            testdb::psql(c.theirs);
            ui->expectBox(QStringLiteral("changed on another workstation"));
            press(e.get(), "cmdUpdate");
            ui->verify();
            EXPECT_EQ(e->cboDescription->currentText(), QStringLiteral("Theirs"));
            EXPECT_EQ(ShownHint(), QString());
            // Left with entries typed over the record: kept, and said so with its name.
            e->cboDescription->setEditText(QStringLiteral("Mine again"));
            e->cmdExit_Click();
            EXPECT_EQ(ShownHint(), HintText(HintEntriesKept, c.id));
        }
        testdb::psql(QString(c.theirs).replace(QStringLiteral("'Theirs'"), QStringLiteral("'Theirs again'")));
        auto e = c.load();
        EXPECT_EQ(e->cboDescription->currentText(), QStringLiteral("Theirs again"));
        EXPECT_EQ(ShownHint(), HintText(HintEntriesDropped, c.id));
    }
}

// A choice of another course cut short by a lost connection, or of a course deleted meanwhile,
// shows nothing of the course shown before under the course chosen, and nothing can be saved;
// made again (the course is there again), it loads whole.  With GALLERY_DIR set, the course
// window after each such choice is saved as choice-<case>.png.
TEST_F(TrueWords, AChoiceThatLoadedNothingShowsNothingOfTheRecordBefore)
{
    struct Case {
        const char* what;
        std::function<void()> before;
        QString box;
        bool stillListed;   // the id list still names it (a loss: to be chosen again)
    };
    const Case cases[] = {
        {"cut by a lost connection", [] { cutConnection(); }, QStringLiteral("has been lost"), true},
        {"deleted meanwhile",
         [] {
             testdb::psql(QStringLiteral("SET session_replication_role = replica;"
                                         "DELETE FROM kv_course WHERE regisno = 'HQ' AND courseid = 'LEAD01'"));
         },
         QStringLiteral("Record not found."), false},
    };
    testdb::psql(QStringLiteral("CREATE TABLE gone_course AS SELECT * FROM kv_course WHERE regisno = 'HQ' AND courseid = 'LEAD01'"));
    const auto shownOf = [](const frmCourseType& e) {
        return QStringList{e.cboDescription->currentText(), e.cboSkill->currentText(), e.txtCost->text(), e.txtRemark->text()};
    };
    const QStringList whole = shownOf(*loaded<frmCourseType>(QStringLiteral("LEAD01")));
    ASSERT_NE(whole.value(0), QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = loaded<frmCourseType>(QStringLiteral("EXCEL01"));
        ASSERT_EQ(e->cboDescription->currentText(), QStringLiteral("Spreadsheets for Beginners"));
        e->cboID->addItem(QStringLiteral("LEAD01"));
        c.before();
        ui->expectBox(c.box, AnswerYes);
        testdb::RunAsUserAction([&] { Choose(e->cboID, e->cboID->count() - 1); });
        ui->verify();
        EXPECT_EQ(shownOf(*e), QStringList(4, QString()));
        if (const QString gallery = qEnvironmentVariable("GALLERY_DIR"); !gallery.isEmpty()) {
            e->show();
            settle();
            e->grab().save(gallery + QStringLiteral("/choice-%1.png").arg(QString::fromLatin1(c.what).replace(u' ', u'-')));
            e->hide();
        }
        EXPECT_FALSE(e->chkInclude->isChecked());
        EXPECT_FALSE(e->cmdUpdate->isEnabled());
        EXPECT_FALSE(e->cmdDelete->isEnabled());
        EXPECT_FALSE(e->cmdObjective->isEnabled());
        EXPECT_EQ(e->cboID->findText(QStringLiteral("LEAD01")) >= 0, c.stillListed);
        testdb::psql(QStringLiteral("INSERT INTO kv_course SELECT * FROM gone_course ON CONFLICT DO NOTHING"));
        if (!c.stillListed)
            e->cboID->addItem(QStringLiteral("LEAD01"));
        testdb::RunAsUserAction([&] { Choose(e->cboID, e->cboID->findText(QStringLiteral("LEAD01"))); });
        EXPECT_EQ(shownOf(*e), whole) << "made again, the choice loads whole";
    }
}

// A row of a list whose record another workstation deleted since the list was read: opening it
// says "Record not found.", opens no edit screen on it, and the list no longer lists it.
TEST_F(TrueWords, ARecordFoundGoneLeavesTheListItWasChosenFrom)
{
    auto* list = qobject_cast<MasterList*>(ShowScreen(QStringLiteral("frmCertificateType1")));
    ASSERT_TRUE(list);
    settle();
    const auto listed = [&] {
        QStringList ids;
        for (int row = 1; row <= list->grid->maxRows(); ++row)
            ids << list->grid->text(2, row).trimmed();
        return ids;
    };
    const QStringList before = listed();
    const int row = int(before.indexOf(QStringLiteral("ATT"))) + 1;
    ASSERT_GE(row, 1);
    testdb::psql(QStringLiteral("SET session_replication_role = replica;"
                                "DELETE FROM kv_certtype WHERE regisno = 'HQ' AND certid = 'ATT'"));
    ui->expectMessage(QStringLiteral("201"));
    testdb::RunAsUserAction([&] { list->openRow(row); });
    ui->verify();
    QStringList after = before;
    after.removeAll(QStringLiteral("ATT"));
    EXPECT_EQ(listed(), after);
    list->close();
    settle();
}

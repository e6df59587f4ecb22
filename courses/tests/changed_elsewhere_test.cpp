// A course's Update changes only what its user changed: a course that another workstation
// changed after the screen loaded it is not written over (the box says so and the typing stays),
// two saves of one course at once end with one stored and the other told, and a search from a
// box of the loaded course never drops what was typed.
#include "core/testing/scriptedplatform.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/keptentries.h"
#include "courses/frmCourseType.h"
#include "courses/tests/screenfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <thread>

namespace {

const QString kChangedElsewhere = QStringLiteral("914");

class ChangedElsewhere : public CourseScreens {
protected:
    void SetUp() override
    {
        CourseScreens::SetUp();
        KeptEntries::dropAll();
        sql("SELECT sp_kv_insUpdDelSkillType('ORG1', 'MGMT', 'Management', '1', 'ADD')");
        sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C1', 'Leading', 'MGMT', '1200', '', '0', 'ADD')");
        sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C2', 'Spreadsheets', 'MGMT', '80', '', '0', 'ADD')");
    }
    void TearDown() override
    {
        KeptEntries::dropAll();
        CourseScreens::TearDown();
    }
    static QString course(const QString& id)
    {
        return QueryRows("SELECT description::text, cost::text, '[' || remark || ']', includetn::text "
                         "FROM kv_course WHERE regisno = 'ORG1' AND courseid = ?", {id}).join(u';');
    }
    static void load(frmCourseType& e, const QString& id)
    {
        e.cboID->addItem(id);
        Choose(e.cboID, e.cboID->count() - 1);
    }
};

} // namespace

// Whatever another workstation changed of the course since it was loaded (a field the screen
// shows, the flag it reads apart, the course deleted), an Update stores nothing and says so;
// then the screen shows the course as stored (a deleted one: none), and the remark typed again
// is saved.  A change to another course refuses nothing.
TEST_F(ChangedElsewhere, AnUpdateOfACourseChangedSinceItWasLoadedStoresNothingAndTheScreenShowsWhatIsStored)
{
    const struct {
        const char* what;
        const char* other;
        const char* stored;   // C1 afterwards
    } cases[] = {
        {"its cost", "UPDATE kv_course SET cost = 1500 WHERE courseid = 'C1'", "Leading|1500.00|[]|0"},
        {"its description", "UPDATE kv_course SET description = 'Leading people' WHERE courseid = 'C1'",
         "Leading people|1200.00|[]|0"},
        {"its offer to training needs", "UPDATE kv_course SET includetn = 1 WHERE courseid = 'C1'",
         "Leading|1200.00|[]|1"},
        {"the course deleted", "DELETE FROM kv_course WHERE courseid = 'C1'", ""},
        {"another course", "UPDATE kv_course SET cost = 99 WHERE courseid = 'C2'", "Leading|1200.00|[a remark]|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM kv_course WHERE courseid = 'C1'");
        sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C1', 'Leading', 'MGMT', '1200', '', '0', 'ADD')");
        frmCourseType e;
        load(e, "C1");
        ASSERT_EQ(e.EditMode, "UPD");
        sql(QString::fromLatin1(c.other));
        e.txtRemark->setText("a remark");
        const bool refused = QString::fromLatin1(c.what) != QLatin1String("another course");
        const bool deleted = QString::fromLatin1(c.stored).isEmpty();
        if (refused)
            ui->expectMessage(kChangedElsewhere);
        if (deleted)
            ui->expectMessage(MsgNotFound);   // read again
        e.cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(course("C1"), QString::fromLatin1(c.stored));
        if (!refused) {
            EXPECT_EQ(hint(), hintText("012"));
            continue;
        }
        EXPECT_NE(hint(), hintText("012"));
        if (deleted) {
            EXPECT_EQ(e.EditMode, "");
            EXPECT_EQ(e.cboID->currentText(), "");
            continue;
        }
        const auto shown = [&e] {
            return QStringList{e.cboDescription->currentText(), e.txtCost->text(), '[' + e.txtRemark->text() + ']',
                               e.chkInclude->isChecked() ? "1" : "0"}
                .join(u'|');
        };
        EXPECT_EQ(e.EditMode, "UPD");
        EXPECT_EQ(shown(), course("C1"));
        e.txtRemark->setText("a remark");
        e.cmdUpdate_Click();
        EXPECT_EQ(course("C1"), QString::fromLatin1(c.stored).replace("[]", "[a remark]"));
    }
}

// Two Updates of one course at the same moment: the other workstation's save holds the course's
// turn and has written its cost when this one's Update starts; this one waits for it, then finds
// the course changed and stores nothing, then shows it as stored.  Both are never told "Saved."
// with one undone.
TEST_F(ChangedElsewhere, TwoUpdatesOfOneCourseAtOnceStoreOneAndTellTheOther)
{
    frmCourseType e;
    load(e, "C1");
    e.txtRemark->setText("a remark");

    testdb::OpenTransaction other;
    ASSERT_EQ(other.run("SELECT sp_kv_saveTurn('sp_kv_insUpdDelCourseType2', ARRAY['ORG1', 'C1'])"), "ok");
    ASSERT_EQ(other.run("UPDATE kv_course SET cost = 1500 WHERE courseid = 'C1'"), "ok");
    QString committed;
    std::thread commit([&] { committed = other.commitWhenWaitedFor(); });
    ui->expectMessage(kChangedElsewhere);
    e.cmdUpdate_Click();
    commit.join();
    ui->verify();
    EXPECT_EQ(committed, "ok");
    EXPECT_EQ(course("C1"), "Leading|1500.00|[]|0");
    EXPECT_EQ(e.txtCost->text() + '|' + e.txtRemark->text(), "1500.00|");
}

// Enter in the description box of a loaded course: a search that finds nothing leaves every
// entry as it was, the course still loaded and its Update storing them; one that loads another
// course keeps what was typed over the first (the text searched for is a search, not the first
// course's description), shown again with it.
TEST_F(ChangedElsewhere, ASearchFromALoadedCourseNeverDropsTheTyping)
{
    frmCourseType e;
    load(e, "C1");
    e.txtCost->setText("1500");
    e.cboDescription->setEditText("Leading people");
    ui->expectMessage(QStringLiteral("201"));
    key(e.cboDescription->lineEdit(), Qt::Key_Return, QStringLiteral("\r"));
    ui->verify();
    EXPECT_EQ(e.EditMode, "UPD");
    EXPECT_EQ(e.cboID->currentText(), "C1");
    EXPECT_EQ(e.cboDescription->currentText(), "Leading people");
    EXPECT_EQ(e.txtCost->text(), "1500");

    e.cboDescription->setEditText("Spread");
    key(e.cboDescription->lineEdit(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(e.cboID->currentText(), "C2");
    EXPECT_EQ(e.txtCost->text(), "80.00");
    EXPECT_EQ(course("C1"), "Leading|1200.00|[]|0");
    EXPECT_EQ(hint(), hintText("142", "C1"));   // the entries kept are named C1's, while C2 is shown

    load(e, "C1");
    EXPECT_EQ(hint(), hintText("144"));   // shown again, not stored
    EXPECT_EQ(e.cboDescription->currentText(), "Leading");
    EXPECT_EQ(e.txtCost->text(), "1500");
    e.cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(course("C1"), "Leading|1500.00|[]|0");
}

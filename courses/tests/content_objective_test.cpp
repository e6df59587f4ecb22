// The course content and the course objectives, opened over a loaded course.
#include "core/dberrors.h"
#include "core/screenregistry.h"
#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "courses/frmCourseContent.h"

#include <QApplication>
#include <QKeyEvent>
#include "courses/frmCourseType.h"
#include "courses/frmObjective.h"
#include "courses/tests/screenfixture.h"

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

class LoadedCourse : public CourseScreens {
protected:
    void SetUp() override
    {
        CourseScreens::SetUp();
        sql("SELECT sp_kv_insUpdDelSkillType('ORG1', 'TECH', 'Technical', '1', 'ADD')");
        sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C1', 'Spreadsheets', 'TECH', '1', '', '0', 'ADD')");
        editor = std::make_unique<frmCourseType>();
        editor->cboID->addItem("C1");
        Choose(editor->cboID, 0);
        ASSERT_EQ(editor->EditMode, "UPD");
    }
    void TearDown() override
    {
        editor.reset();
        CourseScreens::TearDown();
    }
    QString stored() { return QueryValue("SELECT content FROM kv_course WHERE courseid = 'C1'"); }
    QStringList items(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text() + (l->item(i)->isSelected() ? "*" : "");
        return out;
    }
    // Objectives A and B stored, and the ordering tab showing them arranged B, A.
    std::unique_ptr<frmObjective> arrangedBA()
    {
        for (const char* o : {"A", "B"})
            sql("SELECT sp_kv_insUpdDelObjectiveType('ORG1', 'C1', ?, '', '0', 'ADD')", {o});
        auto o = std::make_unique<frmObjective>(editor.get());
        o->tabObjective->setCurrentIndex(1);
        o->lstObjective->item(1)->setSelected(true);
        o->cmdUp->click();
        return o;
    }
    std::unique_ptr<frmCourseType> editor;
};

QString formattedDocument()
{
    QString html = QStringLiteral(
        "<p><b>Bold</b> and <i>italic</i> with \"quotes\", O'Brien's backslash \\ and Ünïcødé €</p>"
        "<ul><li>first</li><li>second</li></ul><p>");
    html += QString(60000, u'x');
    return html + QStringLiteral("</p>");
}

} // namespace

TEST_F(LoadedCourse, ContentIsStoredAsTheEditorsMarkupAndShownAgainExactly)
{
    QString written;
    ui->expectModal([&](QDialog* d) {
        auto* c = static_cast<frmCourseContent*>(d);
        EXPECT_TRUE(c->cmdUpdate->isVisibleTo(c));
        EXPECT_TRUE(c->txtCContent->toPlainText().isEmpty());
        c->txtCContent->setHtml(formattedDocument());
        written = c->txtCContent->toHtml();
        c->cmdUpdate_Click();
        return c->result();
    });
    editor->cmdCContent->click();
    EXPECT_EQ(gCallerForm, "frmcoursetype");
    ASSERT_GT(written.toUtf8().size(), 60000);
    EXPECT_EQ(stored(), written);

    // Shown again as the formatted document; Exit after changes stores nothing.
    ui->expectModal([&](QDialog* d) {
        auto* c = static_cast<frmCourseContent*>(d);
        EXPECT_EQ(c->txtCContent->toHtml(), written);
        EXPECT_TRUE(c->txtCContent->toPlainText().contains("O'Brien's backslash \\ and Ünïcødé €"));
        EXPECT_TRUE(c->txtCContent->toHtml().contains("font-weight:700"));
        c->txtCContent->setPlainText("changed");
        c->cmdExit->click();
        return c->result();
    });
    editor->cmdCContent->click();
    EXPECT_EQ(stored(), written);
}

// At the keyboard: Tab leaves the text for the buttons (Space then presses Update), and a
// typed text left by Exit is stored nowhere but kept: the status bar says so, and the next
// opening shows it again, still unstored, until Update stores it.
TEST_F(LoadedCourse, TabLeavesTheTextAndTextLeftByExitIsKeptAndSaidSo)
{
    sql("UPDATE kv_course SET content = 'before' WHERE courseid = 'C1'");
    const auto typeInto = [](frmCourseContent* c, const QString& text) {
        c->show();
        c->activateWindow();
        c->txtCContent->setFocus();
        c->txtCContent->moveCursor(QTextCursor::End);
        testui::type(c, text);
    };
    ui->expectModal([&](QDialog* d) {
        auto* c = static_cast<frmCourseContent*>(d);
        typeInto(c, QStringLiteral(" and after"));
        testui::press(c, Qt::Key_Tab);
        EXPECT_EQ(c->focusWidget(), c->cmdUpdate);
        testui::press(c, Qt::Key_Space, QStringLiteral(" "));
        return c->result();
    });
    editor->cmdCContent->click();
    QTextDocument doc;
    doc.setHtml(stored());
    EXPECT_EQ(doc.toPlainText(), "before and after");

    ui->expectModal([&](QDialog* d) {
        auto* c = static_cast<frmCourseContent*>(d);
        typeInto(c, QStringLiteral(" typed"));
        c->cmdExit->click();
        return c->result();
    });
    editor->cmdCContent->click();
    doc.setHtml(stored());
    EXPECT_EQ(doc.toPlainText(), "before and after");
    EXPECT_EQ(hint(), hintText("140"));

    // Shown again; a second Exit keeps it again; Update stores it.
    for (const bool store : {false, true}) {
        ui->expectModal([&](QDialog* d) {
            auto* c = static_cast<frmCourseContent*>(d);
            EXPECT_EQ(c->txtCContent->toPlainText(), "before and after typed");
            EXPECT_EQ(hint(), hintText("141"));
            if (store)
                c->cmdUpdate->click();
            else
                c->cmdExit->click();
            return c->result();
        });
        editor->cmdCContent->click();
    }
    doc.setHtml(stored());
    EXPECT_EQ(doc.toPlainText(), "before and after typed");
    EXPECT_EQ(hint(), hintText("012")) << "the save is the last action, not the text shown again";
    // Stored, it is no longer kept: Exit without a change says nothing.
    ui->expectModal([&](QDialog* d) {
        auto* c = static_cast<frmCourseContent*>(d);
        EXPECT_FALSE(c->txtCContent->document()->isModified());
        ShowStatusLabel(QString());
        c->cmdExit->click();
        return c->result();
    });
    editor->cmdCContent->click();
    EXPECT_EQ(hint(), "");
}

// Another course's id set into the id box of the loaded course from elsewhere: the content
// is still the loaded course's.
TEST_F(LoadedCourse, ContentIsWrittenForTheLoadedCourseWhateverTheIdBoxShows)
{
    sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C2', 'Budgets', 'TECH', '1', '', '0', 'ADD')");
    editor->cboID->setEditText("C2");
    ui->expectModal([&](QDialog* d) {
        auto* c = static_cast<frmCourseContent*>(d);
        c->txtCContent->setPlainText("for C1");
        c->cmdUpdate_Click();
        return c->result();
    });
    editor->cmdCContent->click();
    EXPECT_TRUE(stored().contains("for C1"));
    EXPECT_EQ(QueryValue("SELECT coalesce(content, '') FROM kv_course WHERE courseid = 'C2'"), "");
}

TEST_F(LoadedCourse, OtherOpenersOnlyLookAndTheDocumentLoadsNothingFromOutside)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("pic.png");
    QImage(8, 8, QImage::Format_RGB32).save(png);
    const QString html = "<p>look <img src=\"file://" + png + "\"></p>";
    sql("UPDATE kv_course SET content = ? WHERE courseid = 'C1'", {html});

    // The training-needs screen: organisation combo and the active row of its grid.
    QWidget needs;
    needs.setObjectName("frmTNATransaction");
    auto* org = new QComboBox(&needs);
    org->setObjectName("cboOrgan");
    org->addItem(editor->cboOrgan->currentText());
    auto* grd = new Grid(&needs);
    grd->setObjectName("grdDetail");
    grd->setMaxCols(2);
    grd->setMaxRows(2);
    grd->setText(1, 2, "Spreadsheets        C1");
    grd->setActiveCell(1, 2);
    gCallerForm = "frmtnatransaction";
    {
        frmCourseContent c;
        EXPECT_FALSE(c.cmdUpdate->isVisibleTo(&c));
        EXPECT_TRUE(c.txtCContent->toPlainText().startsWith("look"));
        EXPECT_TRUE(c.txtCContent->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(png)).isNull());
    }
    // The calendar's participant detail: organisation of the month calendar, course of the detail.
    QWidget calendar, detail;
    calendar.setObjectName("frmCalendar");
    auto* org2 = new QComboBox(&calendar);
    org2->setObjectName("cboOrgan");
    org2->addItem(editor->cboOrgan->currentText());
    detail.setObjectName("frmTrainingCalendarDetail");
    auto* txt = new QLineEdit(&detail);
    txt->setObjectName("txtCourse");
    txt->setText("Spreadsheets " + QString("C1").rightJustified(10));
    auto* regis = new QLineEdit(&detail);   // the detail's organisation, given by its opener
    regis->setObjectName("txtRegisNo");
    regis->setText(OrganisationCode(editor->cboOrgan));
    gCallerForm = "frmTrainingCalendarDetail";
    frmCourseContent c;
    EXPECT_FALSE(c.cmdUpdate->isVisibleTo(&c));
    EXPECT_TRUE(c.txtCContent->toPlainText().startsWith("look"));
    c.cmdUpdate_Click();   // not reachable from here, and stores nothing when called
    EXPECT_EQ(stored(), html);
}

// The editor formats as a rich-text box does: Ctrl+B, Ctrl+I and Ctrl+U switch the style of
// the selection on and off.
TEST_F(LoadedCourse, ShortcutKeysFormatTheSelection)
{
    gCallerForm = "frmcoursetype";
    frmCourseContent c;
    c.txtCContent->setPlainText("plain words");
    c.txtCContent->selectAll();
    auto press = [&](Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::ControlModifier);
        QApplication::sendEvent(c.txtCContent, &e);
    };
    press(Qt::Key_B);
    press(Qt::Key_I);
    press(Qt::Key_U);
    EXPECT_EQ(c.txtCContent->fontWeight(), QFont::Bold);
    EXPECT_TRUE(c.txtCContent->fontItalic());
    EXPECT_TRUE(c.txtCContent->fontUnderline());
    press(Qt::Key_B);
    EXPECT_EQ(c.txtCContent->fontWeight(), QFont::Normal);
    EXPECT_EQ(c.txtCContent->toPlainText(), "plain words");
}

// The needs screen and the month calendar are menu screens: they open as child windows of
// the main window, where the content screen must still find their controls.
TEST_F(LoadedCourse, OpenersShownAsChildWindowsOfTheMainWindowAreFound)
{
    sql("UPDATE kv_course SET content = '<p>look</p>' WHERE courseid = 'C1'");
    const QString orgItem = editor->cboOrgan->currentText();
    auto screen = [orgItem](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        auto* org = new QComboBox(w);
        org->setObjectName("cboOrgan");
        org->addItem(orgItem);
        return w;
    };
    RegisterScreen("frmTNATransaction", [screen] {
        QWidget* needs = screen("frmTNATransaction");
        auto* grd = new Grid(needs);
        grd->setObjectName("grdDetail");
        grd->setMaxCols(2);
        grd->setMaxRows(1);
        grd->setText(1, 1, "Spreadsheets " + QString("C1").rightJustified(10));
        grd->setActiveCell(1, 1);
        return needs;
    });
    RegisterScreen("frmCalendar", [screen] { return screen("frmCalendar"); });
    for (const char* name : {"frmTNATransaction", "frmCalendar"})
        ASSERT_FALSE(ShowScreen(name)->isWindow()) << name;
    QDialog detail;   // the calendar's participant detail, a modal screen of its own
    detail.setObjectName("frmTrainingCalendarDetail");
    auto* txt = new QLineEdit(&detail);
    txt->setObjectName("txtCourse");
    txt->setText("Spreadsheets " + QString("C1").rightJustified(10));
    auto* regis = new QLineEdit(&detail);
    regis->setObjectName("txtRegisNo");
    regis->setText(OrganisationCode(orgItem));

    for (const char* caller : {"frmtnatransaction", "frmTrainingCalendarDetail"}) {
        gCallerForm = caller;
        frmCourseContent c;
        EXPECT_EQ(c.txtCContent->toPlainText(), "look") << caller;
    }
}

TEST_F(LoadedCourse, UpAndDownMoveTheMarkedObjectivesAsTheListExpects)
{
    for (const char* o : {"A", "B", "C"})
        sql("SELECT sp_kv_insUpdDelObjectiveType('ORG1', 'C1', ?, '', '0', 'ADD')", {o});
    struct Case { QList<int> marked; bool up; QStringList result; };
    const QVector<Case> cases = {
        {{1}, true, {"B*", "A", "C"}},
        {{1}, false, {"A", "C", "B*"}},
        {{0, 2}, true, {"A*", "C*", "B"}},
        {{0, 2}, false, {"B", "A*", "C*"}},
        {{0, 1}, true, {"B*", "A", "C"}},
        {{2}, false, {"A", "B", "C*"}},
        {{0}, true, {"A*", "B", "C"}},
        {{}, false, {"A", "B", "C"}},
    };
    frmObjective o(editor.get());
    o.tabObjective->setCurrentIndex(1);
    ASSERT_TRUE(o.lstObjective->isEnabled());
    for (const Case& c : cases) {
        o.tabObjective->setCurrentIndex(0);
        o.tabObjective->setCurrentIndex(1);   // the list as stored
        for (int i : c.marked)
            o.lstObjective->item(i)->setSelected(true);
        (c.up ? o.cmdUp : o.cmdDown)->click();
        EXPECT_EQ(items(o.lstObjective), c.result);
    }
    // The arranged order is saved as a whole and read back.
    o.lstObjective->clearSelection();
    o.lstObjective->item(2)->setSelected(true);
    o.cmdUp->click();
    o.cmdUp->click();   // C, A, B
    o.cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(QueryRows("SELECT objective::text || sortno FROM kv_objective ORDER BY sortno"),
              QStringList({"C1", "A2", "B3"}));
    o.tabObjective->setCurrentIndex(0);
    EXPECT_EQ(o.grdObjective->text(1, 1), "C");
}

// After an order save the list shows the order stored, and the next save compares with it: the
// order arranged again is saved in turn, not refused as changed elsewhere.
TEST_F(LoadedCourse, AnOrderSaveShowsTheOrderStored)
{
    const auto screen = arrangedBA();
    frmObjective& o = *screen;
    o.cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(items(o.lstObjective), QStringList({"B", "A"}));
    o.lstObjective->item(1)->setSelected(true);
    o.cmdUp->click();
    o.cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(QueryRows("SELECT objective::text || sortno FROM kv_objective ORDER BY objective"),
              QStringList({"A1", "B2"}));
}

// An objective deleted or added elsewhere since the order was read: the save compares the
// objectives with what is stored first, stores nothing and says so ("914"); then the list shows
// the objectives as stored, and the order arranged over them is saved.
TEST_F(LoadedCourse, AnOrderSaveRefusedAsChangedElsewhereShowsWhatIsStoredAndTheNextOneStores)
{
    const struct {
        const char* change;
        QStringList shown, savedAfter;
    } cases[] = {
        {"DELETE FROM kv_objective WHERE objective = 'A'", {"B"}, {"B1"}},
        {"INSERT INTO kv_objective (regisno, courseid, objective, remark, sortno) VALUES ('ORG1', 'C1', 'C', '', 3)",
         {"A", "B", "C"}, {"A1", "C2", "B3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        testdb::psql("DELETE FROM kv_objective");
        const auto screen = arrangedBA();
        frmObjective& o = *screen;
        testdb::psql(c.change);   // meanwhile on another workstation
        ui->expectMessage("914");
        o.cmdUpdate_Click();
        ui->verify();
        EXPECT_NE(hint(), hintText("012"));
        EXPECT_EQ(items(o.lstObjective), c.shown);
        // Arranged again over what is stored: the last one up once.
        o.lstObjective->item(o.lstObjective->count() - 1)->setSelected(true);
        o.cmdUp->click();
        o.cmdUpdate_Click();
        EXPECT_EQ(hint(), hintText("012"));
        EXPECT_EQ(QueryRows("SELECT objective::text || sortno FROM kv_objective ORDER BY sortno"), c.savedAfter);
    }
}

// A content stored on another workstation since the screen read it is never written over:
// Update stores nothing and "914" says so; then the open screen shows the content stored, and
// the next Update stores.
TEST_F(LoadedCourse, ContentStoredElsewhereSinceItWasReadIsNotWrittenOver)
{
    sql("UPDATE kv_course SET content = 'before' WHERE courseid = 'C1'");
    ui->expectModal([&](QDialog* d) {
        auto* c = static_cast<frmCourseContent*>(d);
        testdb::psql("UPDATE kv_course SET content = 'theirs' WHERE courseid = 'C1'");
        c->txtCContent->setPlainText("mine");
        ui->expectMessage("914");
        c->cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(c->result(), QDialog::Rejected);
        EXPECT_EQ(stored(), "theirs");
        EXPECT_NE(hint(), hintText("012"));
        EXPECT_EQ(c->txtCContent->toPlainText(), "theirs");
        c->txtCContent->setPlainText("theirs and mine");
        c->cmdUpdate_Click();
        return c->result();
    });
    editor->cmdCContent->click();
    ui->verify();
    EXPECT_EQ(QTextDocumentFragment::fromHtml(stored()).toPlainText(), "theirs and mine");
}

// The order's unique sort numbers are checked at the commit, outside every function: a check
// that meets another workstation's uncommitted objective waits as long as a function would,
// then the save fails with "903", stores nothing, and the arranged order stays to be saved
// again.
TEST_F(LoadedCourse, AnOrderSaveWhoseCommitMeetsALockEndsWith903AndKeepsTheOrder)
{
    const auto screen = arrangedBA();
    frmObjective& o = *screen;
    {
        // Its server would end it after 20 idle seconds; the commit must not wait for that.
        testdb::OpenTransaction other(20);
        ASSERT_EQ(other.run("INSERT INTO kv_objective (regisno, courseid, objective, remark, sortno)"
                            " VALUES ('ORG1', 'C1', 'Held', '', 1)"), "ok");
        ui->expectMessage(MsgRecordLocked);
        o.cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(gLastState, "55P03") << gLastError.toStdString();
        EXPECT_NE(hint(), hintText("012"));
        EXPECT_EQ(items(o.lstObjective), QStringList({"B*", "A"}));
        EXPECT_EQ(QueryRows("SELECT objective::text || sortno FROM kv_objective ORDER BY objective"),
                  QStringList({"A1", "B2"}));
    }
    o.cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(QueryRows("SELECT objective::text || sortno FROM kv_objective ORDER BY objective"),
              QStringList({"A2", "B1"}));
}

// Opened, the objectives take typing at once: the focus is in the objective's box, and Enter
// on a focused button presses it.
TEST_F(LoadedCourse, ObjectivesOpenWithTheFocusInTheObjective)
{
    ui->expectModal([&](QDialog* d) {
        auto* o = static_cast<frmObjective*>(d);
        o->show();
        o->activateWindow();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(o->focusWidget(), o->txtObjective);
        testui::type(o, QStringLiteral("Know formulas"));
        EXPECT_EQ(o->txtObjective->text(), "Know formulas");
        o->cmdUpdate->setFocus();
        testui::press(o, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(o->grdObjective->maxRows(), 1);
        return int(QDialog::Rejected);
    });
    editor->cmdObjective->click();
    EXPECT_EQ(QueryValue("SELECT objective FROM kv_objective WHERE courseid = 'C1'"), "Know formulas");
}

TEST_F(LoadedCourse, ObjectivesAddUpdateAndDeleteThroughTheFields)
{
    ui->expectModal([&](QDialog* d) {
        auto* o = static_cast<frmObjective*>(d);
        EXPECT_EQ(o->EditMode, "ADD");
        EXPECT_EQ(o->txtSort->text(), "0");
        EXPECT_FALSE(o->cmdDelete->isEnabled());
        for (const char* text : {"Know formulas", "Draw charts"}) {
            o->txtObjective->setText(text);
            o->txtRemark->setText("r");
            o->cmdUpdate_Click();
        }
        EXPECT_EQ(o->grdObjective->maxRows(), 2);
        EXPECT_EQ(o->grdObjective->text(3, 2), "2");   // the next sort number

        o->txtObjective->setText("KNOW FORMULAS ");
        ui->expectMessage("216");
        o->cmdUpdate_Click();
        EXPECT_EQ(o->EditMode, "ADD");
        EXPECT_EQ(o->txtObjective->text(), "KNOW FORMULAS ");

        o->grdObjective->clickCell(1, 1);
        EXPECT_EQ(o->EditMode, "UPD");
        o->txtRemark->setText("only the remark");
        o->cmdUpdate_Click();
        EXPECT_EQ(hint(), hintText("012"));
        o->grdObjective->clickCell(1, 1);
        o->txtObjective->setText("Draw charts");   // the other objective's text
        ui->expectMessage("216");
        o->cmdUpdate_Click();
        EXPECT_EQ(o->EditMode, "UPD");

        // A delete confirmed on the ordering tab deletes nothing, and no later Update deletes.
        o->grdObjective->clickCell(1, 1);
        o->tabObjective->setCurrentIndex(1);
        ui->expectMessage("103", AnswerYes);
        o->cmdDelete_Click();
        EXPECT_NE(o->EditMode, "DEL");
        o->tabObjective->setCurrentIndex(0);
        o->cmdUpdate_Click();
        EXPECT_EQ(QueryValue("SELECT count(*)::text FROM kv_objective"), "2");

        o->grdObjective->clickCell(1, 2);
        ui->expectMessage("103", AnswerNo);
        o->cmdDelete_Click();
        EXPECT_EQ(o->EditMode, "UPD");
        ui->expectMessage("103", AnswerYes);
        o->cmdDelete_Click();
        EXPECT_EQ(o->EditMode, "ADD");
        return int(QDialog::Rejected);
    });
    editor->cmdObjective->click();
    EXPECT_EQ(editor->EditMode, "UPD");
    EXPECT_EQ(QueryRows("SELECT objective::text || '|' || remark || '|' || sortno FROM kv_objective"),
              QStringList({"Know formulas|only the remark|1"}));
}

// A pasted objective is stored as the box shows it, its line breaks as spaces, and listed as
// one objective; a paste longer than its field is refused at the save with the field and its
// limit, stays whole in the box, and nothing is stored.
TEST_F(LoadedCourse, APastedObjectiveIsStoredAsShownOrRefusedWhole)
{
    frmObjective o(editor.get());
    o.show();
    const QString stored = QStringLiteral("SELECT count(*)::text FROM kv_objective");
    struct Long { QLineEdit* box; int chars; QString limit; };
    for (const Long& c : {Long{o.txtObjective, 150, " (at most 100 characters)"},
                          Long{o.txtRemark, 256, " (at most 255 characters)"}}) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        o.txtObjective->setText(QStringLiteral("Fine"));
        const QString pasted = QString(c.chars, u'x');
        EXPECT_EQ(testui::paste(c.box, pasted), pasted);
        ui->expectMessage(MsgTooLong);
        o.cmdUpdate->click();
        ASSERT_FALSE(ui->shown.isEmpty());
        EXPECT_TRUE(ui->shown.last().text.endsWith(c.limit)) << ui->shown.last().text.toStdString();
        EXPECT_EQ(c.box->text(), pasted);
        EXPECT_EQ(o.focusWidget(), c.box);
        EXPECT_EQ(o.EditMode, "ADD");
        EXPECT_EQ(QueryValue(stored), "0");
        o.cmdCancel->click();
    }

    testui::paste(o.txtObjective, QStringLiteral("Run effective meetings\nand keep minutes\r\nline three"));
    testui::paste(o.txtRemark, QStringLiteral("Line A\rLine B"));
    EXPECT_EQ(o.txtObjective->displayText(), "Run effective meetings and keep minutes line three");
    o.cmdUpdate->click();
    EXPECT_EQ(QueryRows("SELECT objective::text || '|' || remark FROM kv_objective"),
              QStringList({"Run effective meetings and keep minutes line three|Line A Line B"}));
    EXPECT_EQ(o.grdObjective->text(1, 1), "Run effective meetings and keep minutes line three");
    o.tabObjective->setCurrentIndex(1);
    EXPECT_EQ(items(o.lstObjective), QStringList({"Run effective meetings and keep minutes line three"}));
}

// An objective in the fields stays that objective when another workstation changes the
// course's objectives meanwhile: a change or a delete of a row changed since it was read (its
// remark, or its place after a reorder) or deleted stores and deletes nothing and says so
// ("914"); the grid then shows what is stored and the objective, still there, is picked again
// as stored, so the same change or delete made again goes through.  One deleted meanwhile
// leaves a new objective begun.
TEST_F(LoadedCourse, AStaleObjectiveScreenChangesOnlyThePickedObjective)
{
    struct Case {
        const char* name;
        bool remove;
        const char* other;    // another workstation's change
        QStringList stored;   // after "914": the grid shows it too
        QStringList again;    // after the same action made again ({}: A is gone)
    };
    const char* reorder = "UPDATE kv_objective SET sortno = 3 - sortno";
    const char* remark = "SELECT sp_kv_insUpdDelObjectiveType('ORG1', 'C1', 'A', 'theirs', '1', 'UPD',"
                         " (SELECT objid::text FROM kv_objective WHERE objective = 'A'))";
    const char* gone = "DELETE FROM kv_objective WHERE objective = 'A'; UPDATE kv_objective SET sortno = 1";
    const QList<Case> cases = {
        {"change after a reorder", false, reorder, {"A||2", "B||1"}, {"A|new|2", "B||1"}},
        {"delete after a reorder", true, reorder, {"A||2", "B||1"}, {"B||1"}},
        {"delete after a remark changed", true, remark, {"A|theirs|1", "B||2"}, {"B||2"}},
        {"change after its delete", false, gone, {"B||1"}, {}},
        {"delete after its delete", true, gone, {"B||1"}, {}},
    };
    const auto storedRows = [] {
        return QueryRows("SELECT objective::text || '|' || remark || '|' || sortno FROM kv_objective ORDER BY objective");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM kv_objective");
        for (const char* o : {"A", "B"})
            sql("SELECT sp_kv_insUpdDelObjectiveType('ORG1', 'C1', ?, '', '0', 'ADD')", {o});
        frmObjective o(editor.get());
        o.grdObjective->clickCell(1, 1);
        ASSERT_EQ(o.txtObjective->text(), "A");
        sql(c.other);
        const auto act = [&](bool refused) {
            if (c.remove)
                ui->expectMessage(MsgConfirmDelete, AnswerYes);
            if (refused)
                ui->expectMessage(QStringLiteral("914"));
            if (c.remove) {
                o.cmdDelete_Click();
            } else {
                o.txtRemark->setText("new");
                o.cmdUpdate_Click();
            }
        };
        act(true);
        ui->verify();
        EXPECT_EQ(storedRows(), c.stored);
        QStringList grid;
        for (int row = 1; row <= o.grdObjective->maxRows(); ++row)
            grid << o.grdObjective->text(1, row) + '|' + o.grdObjective->text(2, row) + '|' + o.grdObjective->text(3, row);
        grid.sort();
        EXPECT_EQ(grid, c.stored);
        if (c.again.isEmpty()) {
            EXPECT_EQ(o.EditMode, "ADD");
            continue;
        }
        EXPECT_EQ(o.EditMode, "UPD");
        EXPECT_EQ(o.txtObjective->text() + '|' + o.txtRemark->text() + '|' + o.txtSort->text(), c.stored.first());
        act(false);
        ui->verify();
        EXPECT_EQ(storedRows(), c.again);
    }
}

// Exit stores nothing and asks nothing: an objective typed and not stored comes back, still
// unstored, at the course's next opening of its objectives; one typed over a row comes back
// when that row is picked, unless another workstation changed the row meanwhile.  Cancel and
// a save drop what was kept.
TEST_F(LoadedCourse, AnObjectiveLeftUnstoredByExitIsKeptAndShownAgain)
{
    sql("SELECT sp_kv_insUpdDelObjectiveType('ORG1', 'C1', 'A', '', '0', 'ADD')");
    const auto objectives = [] {
        return QueryRows("SELECT objective::text || '|' || remark FROM kv_objective ORDER BY sortno");
    };
    {
        frmObjective o(editor.get());
        o.txtObjective->setText("Typed");
        o.txtRemark->setText("mine");
        o.cmdExit->click();
        EXPECT_EQ(hint(), hintText("145"));
    }
    {
        frmObjective o(editor.get());
        EXPECT_EQ(hint(), hintText("144"));
        EXPECT_EQ(o.EditMode, "ADD");
        EXPECT_EQ(o.txtObjective->text(), "Typed");
        EXPECT_EQ(o.txtRemark->text(), "mine");
        o.grdObjective->clickCell(1, 1);
        EXPECT_EQ(o.txtObjective->text(), "A");
        o.txtRemark->setText("changed");
        o.reject();
        EXPECT_EQ(hint(), hintText("142", "A"));
    }
    {
        frmObjective o(editor.get());
        o.cmdCancel_Click();   // drops the new objective kept
        EXPECT_EQ(o.txtObjective->text(), "");
        o.grdObjective->clickCell(1, 1);
        EXPECT_EQ(hint(), hintText("144"));
        EXPECT_EQ(o.txtRemark->text(), "changed");
        o.reject();
    }
    EXPECT_EQ(objectives(), QStringList({"A|"}));
    sql("UPDATE kv_objective SET remark = 'theirs'");   // another workstation
    {
        frmObjective o(editor.get());
        EXPECT_EQ(o.txtObjective->text(), "");
        ShowStatusLabel(QString());
        o.grdObjective->clickCell(1, 1);
        EXPECT_EQ(o.txtRemark->text(), "theirs");
        EXPECT_EQ(hint(), hintText("147", "A")) << "the bar says the kept entries are dropped";
        EXPECT_NE(hint(), "");
        o.reject();   // nothing typed: nothing more said
        EXPECT_EQ(hint(), hintText("147", "A"));
        o.cmdCancel_Click();
        o.txtObjective->setText("Saved one");
        o.cmdUpdate_Click();
        EXPECT_EQ(hint(), hintText("012"));
    }
    frmObjective o(editor.get());
    EXPECT_EQ(o.txtObjective->text(), "");
    EXPECT_EQ(objectives(), QStringList({"A|theirs", "Saved one|"}));
}

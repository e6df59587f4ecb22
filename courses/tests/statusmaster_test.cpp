// The course category and certificate type screens: one design, run for both pairs.
#include "courses/frmCertificateType.h"
#include "courses/frmSkillType.h"
#include "courses/tests/screenfixture.h"

#include "core/dberrors.h"
#include "core/testing/uikeys.h"
#include "core/ui/choice.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

namespace {

struct Pair {
    const char* name;
    std::function<StatusMasterList*()> list;
    std::function<StatusMasterEdit*()> edit;
    const char* table;
    const char* idCol;
    const char* writeProc;
    const char* idCaption;
};

const Pair kPairs[] = {
    {"category", [] { return new frmSkillType1; }, [] { return new frmSkillType2; }, "kv_skilltype",
     "skillid", "sp_kv_insUpdDelSkillType", "Category ID"},
    {"certificate", [] { return new frmCertificateType1; }, [] { return new frmCertificateType2; },
     "kv_certtype", "certid", "sp_kv_insUpdDelCertType", "Certificate ID"},
};

void PrintTo(const Pair& p, std::ostream* os) { *os << p.name; }

// The setting that upper-cases typed keys, for one test.
struct UpperCaseKeys {
    UpperCaseKeys() { testdb::writeSetup({QStringLiteral("[StringKey]"), QStringLiteral("UcaseKey=true")}); }
    ~UpperCaseKeys() { testdb::writeSetup(); }
};

class MasterPair : public CourseScreens, public ::testing::WithParamInterface<Pair> {
protected:
    QString table() const { return QString::fromLatin1(GetParam().table); }
    QString rows() const
    {
        return QueryRows(QStringLiteral("SELECT regisno::text, %1::text, description::text, status FROM %2 ORDER BY 1, 2")
                             .arg(QString::fromLatin1(GetParam().idCol), table())).join(u';');
    }
    void add(const QString& id, const QString& desc, const QString& org = QStringLiteral("ORG1"))
    {
        sql(QStringLiteral("SELECT %1(?, ?, ?, '1', 'ADD')").arg(QString::fromLatin1(GetParam().writeProc)),
            {org, id, desc});
    }
    // Uses the category as a course's category: it is then in use.
    void useCategory(const QString& id)
    {
        sql(QStringLiteral("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C-' || ?, 'Course of ' || ?, ?, '1', '', '0', 'ADD')"),
            {id, id, id});
    }
    std::unique_ptr<StatusMasterEdit> shown()
    {
        std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
        e->show();
        QCoreApplication::processEvents();
        return e;
    }
    // Turns an ordinary edit screen (not opened by a list) to the record of an id.
    std::unique_ptr<StatusMasterEdit> loaded(const QString& id)
    {
        std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
        e->cboID->addItem(id);
        Choose(e->cboID, 0);
        return e;
    }
};

} // namespace

TEST_P(MasterPair, AddFromTheListStoresTrimmedValuesAndShowsThemOnReopening)
{
    std::unique_ptr<StatusMasterList> list(GetParam().list());
    EXPECT_EQ(list->cboOrgan->currentIndex(), 0);
    EXPECT_EQ(list->grid->maxRows(), 0);

    ui->expectModal([&](QDialog* d) {
        auto* e = static_cast<StatusMasterEdit*>(d);
        EXPECT_EQ(e->EditMode, "ADD");
        EXPECT_EQ(e->lblID->text(), GetParam().idCaption);   // the screen's labels from the database
        EXPECT_EQ(OrganisationCode(e->cboOrgan), "ORG1");
        EXPECT_EQ(hint(), hintText("008"));
        EXPECT_FALSE(e->cmdAdd->isEnabled());
        for (int i = 0; i < 11; ++i)   // an id longer than 10 is kept as typed (the save refuses it)
            key(e->cboID->lineEdit(), Qt::Key_A, "A");
        EXPECT_EQ(e->cboID->currentText(), "AAAAAAAAAAA");
        type(e->cboID, "  NEW1 ");
        type(e->cboDescription, " New one  ");
        Choose(e->optInActive);
        e->cmdUpdate_Click();
        EXPECT_EQ(hint(), hintText("012"));
        EXPECT_EQ(e->EditMode, "");
        EXPECT_EQ(e->cboID->currentText(), "");
        return int(QDialog::Accepted);
    });
    list->cmdAdd_Click();
    EXPECT_EQ(rows(), "ORG1|NEW1|New one|0");
    ASSERT_EQ(list->grid->maxRows(), 1);
    EXPECT_EQ(list->grid->text(2, 1), "NEW1");
    EXPECT_EQ(list->grid->value(1, 1), "0");   // the delete tick starts unticked

    ui->expectModal([&](QDialog* d) {
        auto* e = static_cast<StatusMasterEdit*>(d);
        EXPECT_EQ(e->EditMode, "UPD");
        EXPECT_EQ(e->cboID->currentText(), "NEW1");
        EXPECT_EQ(e->cboDescription->currentText(), "New one");
        EXPECT_TRUE(e->optInActive->isChecked());
        key(e->cboID->lineEdit(), Qt::Key_X, "X");        // the id of a loaded record takes no keys
        key(e->cboID->lineEdit(), Qt::Key_Return, "\r");
        EXPECT_EQ(e->cboID->currentText(), "NEW1");
        return int(QDialog::Rejected);
    });
    list->openRow(1);
    list->openRow(0);   // the header row opens nothing
}

// The user's keys and the focus leaving a box arrive at the editable combo box (the focus
// widget), not at its line edit: the screen reacts to them there.
TEST_P(MasterPair, KeysAndLeavingReachTheScreenThroughTheComboBoxItself)
{
    const UpperCaseKeys upperCase;
    add("TECH", "Technical");
    auto e = shown();

    e->cmdAdd_Click();
    for (int i = 0; i < 11; ++i)   // an id longer than 10 is kept as typed (the save refuses it)
        key(e->cboID, Qt::Key_A, "a");
    EXPECT_EQ(e->cboID->currentText(), "aaaaaaaaaaa");
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(e->cboID, &leave);   // leaving upper-cases the typed key
    EXPECT_EQ(e->cboID->currentText(), "AAAAAAAAAAA");

    key(e->cboID, Qt::Key_Escape);                   // Esc cancels
    EXPECT_EQ(e->EditMode, "");
    EXPECT_EQ(e->cboID->currentText(), "");

    type(e->cboDescription, "tech");
    key(e->cboDescription, Qt::Key_Return, "\r");    // Enter searches and loads the first match
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(e->cboID->currentText(), "TECH");
    EXPECT_EQ(e->cboDescription->currentText(), "Technical");

    key(e->cboID, Qt::Key_X, "x");                   // the loaded id takes no keys
    EXPECT_EQ(e->cboID->currentText(), "TECH");

    e->cmdAdd_Click();
    type(e->cboID, "NOSUCH");
    ui->expectMessage("201");
    key(e->cboID, Qt::Key_Return, "\r");             // an id search without a match
    EXPECT_EQ(e->EditMode, "ADD");                    // keeps the new record and what was typed
    EXPECT_EQ(e->cboID->currentText(), "NOSUCH");
}

TEST_P(MasterPair, ValidationRefusesWithItsMessageAndFocusAndWritesNothing)
{
    add("TECH", "Technical");
    const QString before = rows();
    struct Case { QString id, desc, msg, focus; };
    const QVector<Case> cases = {
        {"   ", "Something", "200", "id"},
        {"X1", "  ", "200", "desc"},
        {"ABCDEFGHIJK", "Something", "211", "id"},
        {"X1", QString(51, u'd'), "211", "desc"},
        {"tech ", "Something", "202", ""},
        {"X1", "TECHNICAL ", "216", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString() + " / " + c.desc.left(10).toStdString());
        std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
        e->show();
        e->cmdAdd_Click();
        type(e->cboID, c.id);
        type(e->cboDescription, c.desc);
        ui->expectMessage(c.msg);
        e->cmdUpdate_Click();
        ASSERT_FALSE(ui->shown.isEmpty());
        // A field's message names the field by its caption; the check's messages name nothing.
        // A text too long also names the most characters the field takes.
        const QString limit = c.msg != "211" ? QString() : c.focus == "id" ? QStringLiteral(" (at most 10 characters)")
                                                                            : QStringLiteral(" (at most 50 characters)");
        const QString extra = c.focus == "id" && c.msg != "202" && c.msg != "216" ? u' ' + e->lblID->text() + limit
                            : c.focus == "desc" ? u' ' + e->lblDesc->text() + limit : QString();
        EXPECT_TRUE(ui->shown.last().text.endsWith(extra)) << ui->shown.last().text.toStdString();
        QComboBox* focus = c.focus == "desc" ? e->cboDescription : e->cboID;
        EXPECT_TRUE(e->focusWidget() == focus || e->focusWidget() == focus->lineEdit());
        EXPECT_EQ(e->EditMode, "ADD");                  // the typed values and the mode stay
        EXPECT_EQ(e->cboID->currentText(), c.id);
        EXPECT_EQ(hint(), "");   // neither "saved" nor a save still under way: the box said why
        EXPECT_EQ(rows(), before);
    }
    // The longest values are accepted.
    std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
    e->cmdAdd_Click();
    type(e->cboID, "ABCDEFGHIJ");
    type(e->cboDescription, QString(50, u'd'));
    e->cmdUpdate_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT length(description)::text FROM %1 WHERE regisno = 'ORG1' AND description LIKE 'ddd%'").arg(table())), "50");
}

TEST_P(MasterPair, UpdateKeepsItsOwnDescriptionAndDeleteAsksFirst)
{
    add("TECH", "Technical");
    add("MGMT", "Management");
    auto e = loaded("TECH");
    type(e->cboDescription, "technical ");    // its own description, in other letters
    e->cmdUpdate_Click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT description::text FROM %1 WHERE regisno = 'ORG1' AND %2 = 'TECH'")
                             .arg(table(), QString::fromLatin1(GetParam().idCol))), "technical");

    e = loaded("MGMT");
    ui->expectMessage("103", AnswerNo);
    e->cmdDelete_Click();
    EXPECT_EQ(hint(), hintText("010"));
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(e->cboID->currentText(), "MGMT");
    ui->expectMessage("103", AnswerYes);
    e->cmdDelete_Click();
    EXPECT_EQ(e->EditMode, "");
    EXPECT_EQ(rows(), "ORG1|TECH|technical|1");
}

TEST_P(MasterPair, AWriteThatTheKeysRefuseKeepsTheScreenAsItWas)
{
    add("TECH", "Technical");
    // Another workstation stored the same record after this one's check: the key refuses.
    testdb::psql(QStringLiteral("CREATE OR REPLACE FUNCTION kv_master_chk(p_table regclass, p_idcol text, p_org text, p_id text, p_desc text, p_mode text) "
                                "RETURNS SETOF text[] LANGUAGE sql AS $$ SELECT NULL::text[] WHERE false $$"));
    std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
    e->cmdAdd_Click();
    type(e->cboID, "tech");
    type(e->cboDescription, "Other");
    ui->expectMessage("202");
    e->cmdUpdate_Click();
    type(e->cboID, "NEW");
    type(e->cboDescription, "TECHNICAL");
    ui->expectMessage("216");
    e->cmdUpdate_Click();
    EXPECT_EQ(e->EditMode, "ADD");
    EXPECT_EQ(e->cboDescription->currentText(), "TECHNICAL");
    EXPECT_EQ(hint(), "");   // the refusal ended the save
    EXPECT_EQ(rows(), "ORG1|TECH|Technical|1");
}

INSTANTIATE_TEST_SUITE_P(Both, MasterPair, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

class CategoryList : public CourseScreens {};

TEST_F(CategoryList, DeleteOfTickedRowsListsEachRefusedRowInOneMessage)
{
    for (const char* id : {"A1", "B2", "C3", "D4", "E5"})
        sql("SELECT sp_kv_insUpdDelSkillType('ORG1', ?, 'Category ' || ?, '1', 'ADD')", {id, id});
    sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C1', 'One', 'B2', '1', '', '0', 'ADD')");
    sql("SELECT sp_kv_insUpdDelCourseType2('ORG1', 'C2', 'Two', 'D4', '1', '', '0', 'ADD')");
    frmSkillType1 list;
    ASSERT_EQ(list.grid->maxRows(), 5);

    // No leaves every tick and every record.
    list.grid->clickCell(1, 1);
    ui->expectMessage("103", AnswerNo);
    list.cmdDelete_Click();
    EXPECT_EQ(hint(), hintText("010"));
    EXPECT_EQ(list.grid->value(1, 1), "1");

    for (int row : {2, 3, 4})
        list.grid->clickCell(1, row);
    ui->expectMessage("103", AnswerYes).expectMessage("210");
    list.cmdDelete_Click();
    ASSERT_FALSE(ui->shown.isEmpty());
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\rCategory B2\rCategory D4")) << ui->shown.last().text.toStdString();
    EXPECT_EQ(QueryRows("SELECT skillid::text FROM kv_skilltype ORDER BY 1"), QStringList({"B2", "D4", "E5"}));
    EXPECT_EQ(list.grid->maxRows(), 3);
}

// A ticked record that another workstation holds locked is not deleted, and the delete stops
// there: it waits on one held record, not on each, and the records after it are not reached.
// One box says which were deleted and which were not, by name, and the status bar does not say
// "Saved." after it.
TEST_F(CategoryList, ADeleteMeetingALockedRecordStopsThereAndNamesWhatWasDeletedAndWhatWasNot)
{
    for (const char* id : {"A1", "B2", "C3", "D4", "E5"})
        sql("SELECT sp_kv_insUpdDelSkillType('ORG1', ?, 'Category ' || ?, '1', 'ADD')", {id, id});
    frmSkillType1 list;
    testdb::OpenTransaction other;
    ASSERT_EQ(other.run("SELECT 1 FROM kv_skilltype WHERE skillid IN ('B2', 'D4') FOR UPDATE"), "ok");
    struct Case {
        const char* what;
        QStringList ticked;
        QString outcome;   // the end of the box
        QStringList left;
    } cases[] = {
        // C3 is free but comes after the first held record; D4 would be a second wait.
        {"two of four locked", {"A1", "B2", "C3", "D4"},
         "\n\nNot deleted:\nCategory B2\nCategory C3\nCategory D4\n\nDeleted:\nCategory A1",
         {"B2", "C3", "D4", "E5"}},
        {"the only one locked", {"B2"}, "\n\nNot deleted:\nCategory B2\n\nNothing was deleted.", {"B2", "C3", "D4", "E5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int row = 1; row <= list.grid->maxRows(); ++row)
            if (c.ticked.contains(list.grid->text(2, row)))
                list.grid->clickCell(1, row);
        ui->expectMessage("103", AnswerYes).expectMessage(MsgRecordLocked);
        list.cmdDelete_Click();
        ui->verify();
        ASSERT_FALSE(ui->shown.isEmpty());
        EXPECT_TRUE(ui->shown.last().text.endsWith(c.outcome)) << ui->shown.last().text.toStdString();
        EXPECT_NE(hint(), hintText("012"));
        EXPECT_EQ(QueryRows("SELECT skillid::text FROM kv_skilltype ORDER BY 1"), c.left);
    }
}

// More ticked rows than one transaction may hold turns of: a row changed on another workstation
// since the list was read stops the whole delete before anything goes; the list read again
// shows it as stored, and a second Delete of every row deletes them all.
TEST_F(CategoryList, ADeleteOfMoreRowsThanOneTransactionHoldsTurnsOfGoesWholeOrNotAtAll)
{
    QStringList ids;
    for (int i = 1; i <= 11; ++i)
        ids << QStringLiteral("K%1").arg(i, 2, 10, QChar(u'0'));
    for (const QString& id : ids)
        sql("SELECT sp_kv_insUpdDelSkillType('ORG1', ?, 'Category ' || ?, '1', 'ADD')", {id, id});
    frmSkillType1 list;
    ASSERT_EQ(list.grid->maxRows(), 11);
    const auto tickAll = [&] {
        for (int row = 1; row <= list.grid->maxRows(); ++row)
            list.grid->clickCell(1, row);
    };
    // Another workstation changes the tenth, which the second transaction of the delete would reach.
    sql("SELECT sp_kv_insUpdDelSkillType('ORG1', 'K10', 'Theirs', '1', 'UPD')");
    tickAll();
    ui->expectMessage("103", AnswerYes).expectMessage(MsgChangedElsewhere);
    list.cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(QueryRows("SELECT skillid::text FROM kv_skilltype ORDER BY 1"), ids);
    EXPECT_NE(hint(), hintText("012"));
    ASSERT_EQ(list.grid->maxRows(), 11);
    EXPECT_EQ(list.grid->text(3, 10), "Theirs");
    for (int row = 1; row <= list.grid->maxRows(); ++row)
        EXPECT_EQ(list.grid->value(1, row), "0") << row;

    tickAll();
    ui->expectMessage("103", AnswerYes);
    list.cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(QueryRows("SELECT skillid::text FROM kv_skilltype ORDER BY 1"), QStringList());
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(list.grid->maxRows(), 0);
}

TEST_F(CategoryList, ARowWhoseCheckFailsIsRefusedAndKept)
{
    for (const char* id : {"A1", "B2"})
        sql("SELECT sp_kv_insUpdDelSkillType('ORG1', ?, 'Category ' || ?, '1', 'ADD')", {id, id});
    testdb::psql(QStringLiteral(
        "CREATE OR REPLACE FUNCTION sp_kv_chkSkillType(p_org text, p_id text, p_desc text, p_mode text) "
        "RETURNS SETOF text[] LANGUAGE plpgsql AS $$ BEGIN IF p_id = 'A1' THEN RAISE EXCEPTION 'check broke'; END IF; END $$"));
    frmSkillType1 list;
    list.grid->clickCell(1, 1);
    list.grid->clickCell(1, 2);
    // The failure is shown once; the row is not called "in use" after it.
    ui->expectMessage("103", AnswerYes).expectBox("check broke");
    list.cmdDelete_Click();
    EXPECT_EQ(ui->shown.size(), 2);
    EXPECT_EQ(QueryRows("SELECT skillid::text FROM kv_skilltype ORDER BY 1"), QStringList({"A1"}));
}

TEST_F(CategoryList, TypedTextsAreStoredAndFoundLiterally)
{
    const QStringList hostile = {"A\"B", "O'Brien", "x%_", "back\\slash", "Ünïcødé"};
    sql("SELECT sp_kv_insUpdDelSkillType('ORG1', 'XANY', 'xAny bait', '1', 'ADD')");
    int n = 0;
    for (const QString& h : hostile) {
        frmSkillType2 e;
        e.cmdAdd_Click();
        type(e.cboID, QStringLiteral("H%1").arg(++n));
        type(e.cboDescription, h);
        e.cmdUpdate_Click();
        // Found again by its own text as a prefix: the first match is loaded at once.
        e.cmdAdd_Click();
        type(e.cboDescription, h);
        e.cmdSrcDesc->click();
        EXPECT_EQ(e.EditMode, "UPD");
        EXPECT_EQ(e.cboDescription->count(), 1) << h.toStdString();
        EXPECT_EQ(e.cboID->currentText(), QStringLiteral("H%1").arg(n));
    }
}

// Tab runs through the fields, then the buttons, never over a search button: "id, Tab, a
// description with a space" types the description of the new record.
TEST_P(MasterPair, TabSkipsTheSearchButtonsAndEndsWithTheButtons)
{
    std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
    e->show();
    e->cmdAdd_Click();
    ASSERT_EQ(e->focusWidget(), e->cboID);
    testui::type(e.get(), "X1");
    testui::press(e.get(), Qt::Key_Tab);
    EXPECT_EQ(e->focusWidget(), e->cboDescription);
    testui::type(e.get(), "Two words");
    EXPECT_EQ(e->cboID->currentText(), "X1");
    EXPECT_EQ(e->cboDescription->currentText(), "Two words");
    EXPECT_EQ(e->EditMode, "ADD");
    EXPECT_EQ(testui::tabChain(e.get(), 7), QStringList({"optActive", "optInActive", "cmdUpdate", "cmdCancel", "cmdExit",
                                                          "cboOrgan", e->cboID->objectName()}));
}

// Leaving the edit screen stores nothing and asks nothing: typed entries are kept for the
// session and shown again on the record's next opening, until a save stores them.
TEST_P(MasterPair, TypedEntriesLeftByExitAreKeptAndShownAgainUntilASaveStoresThem)
{
    add("TECH", "Technical");
    const QString stored = rows();
    {
        auto e = loaded("TECH");
        type(e->cboDescription, "Technical two");
        Choose(e->optInActive);
        e->cmdExit_Click();
        EXPECT_EQ(hint(), hintText("142", "TECH"));
    }
    EXPECT_EQ(rows(), stored);
    {
        auto e = loaded("TECH");
        EXPECT_EQ(hint(), hintText("144"));
        EXPECT_EQ(e->EditMode, "UPD");
        EXPECT_EQ(e->cboDescription->currentText(), "Technical two");
        EXPECT_TRUE(e->optInActive->isChecked());
        e->reject();   // Esc or the window's close: kept again
        EXPECT_EQ(hint(), hintText("142", "TECH"));
    }
    {
        auto e = loaded("TECH");
        EXPECT_EQ(e->cboDescription->currentText(), "Technical two");
        e->cmdUpdate_Click();
        EXPECT_EQ(hint(), hintText("012"));
    }
    EXPECT_EQ(rows(), "ORG1|TECH|Technical two|0");
    auto e = loaded("TECH");
    EXPECT_EQ(hint(), hintText("012"));   // nothing shown again: the save stored it
    EXPECT_EQ(e->cboDescription->currentText(), "Technical two");
    e->cmdExit_Click();
    EXPECT_EQ(hint(), hintText("012"));

    // A new record left unstored comes back at the next Add in its organisation, and no
    // other; Cancel drops it.
    std::unique_ptr<StatusMasterEdit> a(GetParam().edit());
    a->cmdAdd_Click();
    type(a->cboID, "NEW1");
    type(a->cboDescription, "New one");
    a->cmdExit_Click();
    EXPECT_EQ(hint(), hintText("143"));
    a.reset(GetParam().edit());
    SelectOrganisation(a->cboOrgan, QStringLiteral("ORG2"));
    a->cmdAdd_Click();
    EXPECT_EQ(a->cboID->currentText(), "");
    EXPECT_EQ(hint(), hintText("008"));
    a.reset(GetParam().edit());
    a->cmdAdd_Click();
    EXPECT_EQ(hint(), hintText("144"));
    EXPECT_EQ(a->cboID->currentText(), "NEW1");
    EXPECT_EQ(a->cboDescription->currentText(), "New one");
    a->cmdCancel_Click();
    a->cmdAdd_Click();
    EXPECT_EQ(a->cboID->currentText(), "");
    EXPECT_EQ(hint(), hintText("008"));
    EXPECT_EQ(rows(), "ORG1|TECH|Technical two|0");
}

// What another workstation stored meanwhile is what the screen shows: the entries typed over
// the earlier record are dropped.
TEST_P(MasterPair, ARecordChangedMeanwhileIsShownAsStoredNotAsTyped)
{
    add("TECH", "Technical");
    {
        auto e = loaded("TECH");
        type(e->cboDescription, "Mine");
        e->cmdExit_Click();
        EXPECT_EQ(hint(), hintText("142", "TECH"));
    }
    sql(QStringLiteral("SELECT %1('ORG1', 'TECH', 'Theirs', '1', 'UPD')").arg(QString::fromLatin1(GetParam().writeProc)));
    {
        auto e = loaded("TECH");
        EXPECT_EQ(e->cboDescription->currentText(), "Theirs");
        EXPECT_EQ(hint(), hintText("147", "TECH")) << "the bar says the kept entries of the record are dropped";
    }
    // The copy is gone, not waiting for the record to come back.
    sql(QStringLiteral("SELECT %1('ORG1', 'TECH', 'Technical', '1', 'UPD')").arg(QString::fromLatin1(GetParam().writeProc)));
    auto e = loaded("TECH");
    EXPECT_EQ(e->cboDescription->currentText(), "Technical");
}

// Esc empties the screen; an id and a description typed then are the start of the record
// that Add begins, and Update stores them.
TEST_P(MasterPair, AddAfterEscKeepsWhatWasTypedAsTheNewRecord)
{
    auto e = shown();
    e->cmdAdd_Click();
    type(e->cboID, "OLD");
    key(e->cboID->lineEdit(), Qt::Key_Escape);
    ASSERT_EQ(e->EditMode, "");
    EXPECT_EQ(e->cboID->currentText(), "");
    EXPECT_FALSE(e->cmdUpdate->isEnabled());
    e->cboID->setFocus();
    testui::type(e.get(), "ESC1");
    e->cboDescription->setFocus();
    testui::type(e.get(), "Typed after esc");
    e->cmdAdd->click();
    EXPECT_EQ(e->EditMode, "ADD");
    EXPECT_EQ(e->cboID->currentText(), "ESC1");
    EXPECT_EQ(e->cboDescription->currentText(), "Typed after esc");
    EXPECT_EQ(hint(), hintText("008"));
    e->cmdUpdate->click();
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(rows(), "ORG1|ESC1|Typed after esc|1");
}

// A search or a pick that loads a record, an Add left blank, a case the boxes gave on leaving
// them: nothing was typed, and leaving says nothing.
TEST_P(MasterPair, LeavingWithoutTypedEntriesSaysNothing)
{
    const UpperCaseKeys upperCase;
    add("TECH", "Technical");
    auto e = shown();
    type(e->cboDescription, "tech");
    key(e->cboDescription, Qt::Key_Return, "\r");   // the search loads the first match
    ASSERT_EQ(e->EditMode, "UPD");
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(e->cboDescription, &leave);
    EXPECT_EQ(e->cboDescription->currentText(), "TECHNICAL");
    ShowStatusLabel(QString());
    e->cmdExit_Click();
    EXPECT_EQ(hint(), "");

    std::unique_ptr<StatusMasterList> list(GetParam().list());
    ui->expectModal([&](QDialog* d) {   // a row opened from the list
        static_cast<StatusMasterEdit*>(d)->cmdExit_Click();
        return int(QDialog::Rejected);
    });
    ui->expectModal([&](QDialog* d) {   // an Add from the list
        static_cast<StatusMasterEdit*>(d)->reject();
        return int(QDialog::Rejected);
    });
    ShowStatusLabel(QString());
    list->openRow(1);
    EXPECT_EQ(hint(), "");
    list->cmdAdd_Click();
    EXPECT_EQ(hint(), hintText("008"));
}

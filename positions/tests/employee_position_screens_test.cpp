// The employee's current and target position screens and their histories.
#include "core/testing/sharedrole.h"
#include "positions/frmGrpEmpPosition.h"
#include "positions/frmViewEmpPosition.h"
#include "positions/tests/positionsfixture.h"

#include "core/dberrors.h"
#include "core/helpers.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Records of the fixture (day/month/year):
//   E1  current P1 01/01/2015 flagged "first", P2 01/06/2020;  target P2 01/01/2021 flagged
//       "goal", P1 01/01/2022
//   E2  current P1 01/03/2018, P2 01/01/2019 "later" (none flagged: no current position)
//   E3  nothing
//   E4  current P1 flagged;  target P3 02/02/2022, P2 03/03/2023 "maybe" (none flagged)
//   E5  current P2 flagged;  no target
//   E6  another department, which the user "CLERK" may not see
// P4 "Analyst" is an active position nobody holds.
class EmpPositionScreens : public PositionsFixture {
protected:
    void SetUp() override
    {
        PositionsFixture::SetUp();
        testdb::psql(QStringLiteral(
            "INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('ORGP', 'D1', 'One'), ('ORGP', 'D2', 'Two');"
            "INSERT INTO yv_employee (regisno, empid, empname) VALUES ('ORGP', 'E3', 'Cid'), ('ORGP', 'E4', 'Dee'),"
            " ('ORGP', 'E5', 'Eve'), ('ORGP', 'E6', 'Fay');"
            "UPDATE yv_employee SET deptcode = CASE empid WHEN 'E6' THEN 'D2' ELSE 'D1' END WHERE regisno = 'ORGP';"
            "INSERT INTO kv_position (regisno, positionid, description) VALUES ('ORGP', 'P4', 'Analyst');"
            "INSERT INTO kv_empposition (regisno, empid, positionid, startdate, iscurrent, remark) VALUES"
            " ('ORGP', 'E1', 'P1', '2015-01-01', true, 'first'), ('ORGP', 'E1', 'P2', '2020-06-01', false, ''),"
            " ('ORGP', 'E2', 'P1', '2018-03-01', false, ''), ('ORGP', 'E2', 'P2', '2019-01-01', false, 'later'),"
            " ('ORGP', 'E4', 'P1', '2016-01-01', true, ''), ('ORGP', 'E5', 'P2', '2017-01-01', true, '');"
            "INSERT INTO kv_targetposition (regisno, empid, positionid, startdate, iscurrent, remark) VALUES"
            " ('ORGP', 'E1', 'P2', '2021-01-01', true, 'goal'), ('ORGP', 'E1', 'P1', '2022-01-01', false, ''),"
            " ('ORGP', 'E4', 'P3', '2022-02-02', false, ''), ('ORGP', 'E4', 'P2', '2023-03-03', false, 'maybe');"
            "INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('D1ONLY', 'ORGP', 'D1');"
            "INSERT INTO ox_users (userid, username, accessvalue) VALUES ('CLERK', 'Clerk', 'D1ONLY');"));
        gUserID = QStringLiteral("CLERK");
        gUserAccess = QStringLiteral("ALL");
    }

    static std::unique_ptr<frmGrpEmpPosition> screen(PositionSide side)
    {
        auto s = std::make_unique<frmGrpEmpPosition>(side);
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, "ORGP"));
        return s;
    }
    static void choose(frmGrpEmpPosition& s, const QString& id)
    {
        s.emp->cboEmpID->setEditText(id);
        s.emp->cmdEmpIDSearch->click();
    }
    // The record on the screen: position id, flag, start date as shown, remark.
    static QString shown(const frmGrpEmpPosition& s)
    {
        if (s.cboPosition->currentIndex() < 0)
            return QString();
        return QStringList{CodeRight(s.cboPosition->currentText(), 10), s.chkCurrent->isChecked() ? "1" : "0",
                           s.mskSDate->text(), s.txtRemark->text()}
            .join(u'|');
    }
    // Add, Update, Delete and View History as letters, "-" for a disabled one.
    static QString buttons(const frmGrpEmpPosition& s)
    {
        QString out;
        for (auto [b, c] : {std::pair{s.cmdAdd, 'A'}, std::pair{s.cmdUpdate, 'U'}, std::pair{s.cmdDelete, 'D'},
                            std::pair{s.cmdView, 'V'}})
            out += b->isEnabled() ? QChar::fromLatin1(c) : u'-';
        return out;
    }
    static QStringList stored(const QString& table, const QString& emp)
    {
        return QueryRows("SELECT positionid::text || '|' || iscurrent::int || '|' || to_char(startdate, 'DD/MM/YYYY')"
                         " || '|' || remark FROM " + table + " WHERE regisno = 'ORGP' AND empid = ? ORDER BY startdate",
                         {emp});
    }
};

} // namespace

TEST_F(EmpPositionScreens, ChoosingAnEmployeeShowsTheRecordOfTheFirstKindThatHasOne)
{
    testdb::searchListsEveryEmployee();
    struct Case {
        const char* what;
        PositionSide side;
        QString emp;
        QString message;
        QString record;
        QString buttons;
        QString mode;
    };
    const PositionSide C = PositionSide::Current, T = PositionSide::Target;
    const Case cases[] = {
        {"current: the flagged record", C, "E1", {}, "P1|1|01/01/2015|first", "AUDV", "UPD"},
        {"current: the newest when none is flagged", C, "E2", {}, "P2|0|01/01/2019|later", "AUDV", "UPD"},
        {"current: no record", C, "E3", {}, {}, "A--V", ""},
        {"current: refused employee", C, "E6", MsgNoEmployeeAccess, {}, "---V", ""},
        {"target: the flagged record", T, "E1", {}, "P2|1|01/01/2021|goal", "AUDV", "UPD"},
        {"target: the newest when none is flagged", T, "E4", {}, "P2|0|03/03/2023|maybe", "AUDV", "UPD"},
        {"target: no record", T, "E5", {}, {}, "A---", ""},
        {"target: no current position", T, "E2", MsgNoCurrentPosition, {}, "----", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = screen(c.side);
        if (!c.message.isEmpty())
            ui->expectMessage(c.message);
        choose(*s, c.emp);
        ui->verify();
        EXPECT_EQ(shown(*s), c.record);
        EXPECT_EQ(buttons(*s), c.buttons);
        EXPECT_EQ(s->EditMode, c.mode);
        EXPECT_EQ(s->panSetup->isEnabled(), !c.record.isEmpty());
        if (c.message == MsgNoCurrentPosition) {
            EXPECT_EQ(s->emp->EmpMode, "UPD");                        // the employee stays chosen
            EXPECT_EQ(ItemCodes({s->cboPosition->itemText(0), s->cboPosition->itemText(1)}),
                      (QStringList{"P4", "P1"}));                      // the positions are listed all the same
        }
    }
    // The details, an employee without a date joined showing none.
    auto s = screen(T);
    choose(*s, "E1");
    EXPECT_EQ(QStringList({s->txtDept->text(), s->txtQel->text(), s->txtDateJoin->text(), s->txtCitizenship->text(),
                           CodeRight(s->txtCurrentPosition->text(), 10)}),
              QStringList({"One", "Q1", "05/04/2010", "Local", "P1"}));
    s->cmdCancel_Click();
    ui->expectMessage(MsgNoCurrentPosition);
    choose(*s, "E2");
    EXPECT_EQ(s->txtDateJoin->text(), "");
    EXPECT_EQ(s->txtCurrentPosition->text(), "");
}

TEST_F(EmpPositionScreens, AnotherPositionShowsItsRecordOrLeavesOnlyAdd)
{
    auto s = screen(PositionSide::Current);
    choose(*s, "E1");
    const auto pick = [&](const QString& id) {
        const int i = ItemCodes([&] {
                          QStringList items;
                          for (int k = 0; k < s->cboPosition->count(); ++k)
                              items << s->cboPosition->itemText(k);
                          return items;
                      }())
                          .indexOf(id);
        ASSERT_GE(i, 0) << id.toStdString();
        Choose(s->cboPosition, i);
    };
    pick("P2");
    EXPECT_EQ(shown(*s), "P2|0|01/06/2020|");
    EXPECT_EQ(buttons(*s), "AUDV");
    pick("P4");
    EXPECT_EQ(shown(*s), "P4|0|__/__/____|");
    EXPECT_EQ(buttons(*s), "A--V");
    EXPECT_FALSE(s->mskSDate->isEnabled());
    EXPECT_TRUE(s->cboPosition->isEnabled());
    EXPECT_EQ(s->EditMode, "UPD");
    pick("P1");
    EXPECT_EQ(shown(*s), "P1|1|01/01/2015|first");
    EXPECT_TRUE(s->mskSDate->isEnabled());
    // While adding, a position looks nothing up.
    s->cmdAdd_Click();
    EXPECT_EQ(s->emp->EmpMode, "");
    pick("P2");
    EXPECT_EQ(shown(*s), "P2|0|__/__/____|");
    EXPECT_EQ(buttons(*s), "-U-V");
}

TEST_F(EmpPositionScreens, SavesSendTheLoadedAndTheEnteredDateForTheAdmittedEmployeeOnly)
{
    auto s = screen(PositionSide::Current);
    struct Case {
        const char* what;
        QString typedId;    // typed after Add ("" keeps E3)
        QString date;
        QString refusal;
    };
    const Case cases[] = {
        {"no date", {}, {}, MsgRequiredField},
        {"no such day", {}, "31/04/2020", MsgInvalidDate},
        {"another employee typed after Add", "E1", "01/02/2024", MsgRequiredField},
        {"saved", {}, "01/02/2024", {}},
        {"the same position and date again", {}, "01/02/2024", MsgRecordExists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (s->emp->EmpMode.isEmpty())
            choose(*s, "E3");
        s->cmdAdd_Click();
        ASSERT_EQ(CodeRight(s->cboPosition->currentText(), 10), "P4");
        if (!c.typedId.isEmpty())
            s->emp->cboEmpID->setEditText(c.typedId);
        s->mskSDate->setText(c.date);
        s->txtRemark->setText("  note  ");
        if (!c.refusal.isEmpty())
            ui->expectMessage(c.refusal);
        s->cmdUpdate_Click();
        ui->verify();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(s->emp->cboEmpID->count(), 0);   // cleared after the save
            EXPECT_EQ(ShownHint(), HintText(HintSaved));   // and says so
        } else {
            EXPECT_EQ(s->EditMode, "ADD");
            if (c.refusal == MsgRecordExists) {   // the day the record is named by
                EXPECT_TRUE(s->mskSDate->isAncestorOf(s->focusWidget()) || s->focusWidget() == s->mskSDate);
            }
            EXPECT_EQ(s->txtRemark->text(), "  note  ");
            EXPECT_EQ(ShownHint(), "");   // the box ended the save
        }
        s->cmdCancel_Click();
    }
    EXPECT_EQ(stored("kv_empposition", "E3"), QStringList{"P4|0|01/02/2024|note"});
    EXPECT_EQ(stored("kv_empposition", "E1").size(), 2);

    // An update moves the record from its loaded date.
    choose(*s, "E3");
    ASSERT_EQ(s->LoadedDate, "01/02/2024");
    s->mskSDate->setText("15/02/2024");
    Choose(s->chkCurrent, true);
    s->cmdUpdate_Click();
    EXPECT_EQ(stored("kv_empposition", "E3"), QStringList{"P4|1|15/02/2024|note"});
    EXPECT_EQ(ShownHint(), HintText(HintSaved));   // the reset after the save keeps it

    // A record gone since it was shown: changed on another workstation; then the employee shows
    // as stored, without a record to update.
    choose(*s, "E3");
    QueryValue("DELETE FROM kv_empposition WHERE empid = 'E3'");
    s->txtRemark->setText("kept");
    ui->expectMessage("914");
    s->cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(s->txtRemark->text(), "");
    EXPECT_EQ(s->EditMode, "");
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
    EXPECT_NE(ShownHint(), HintText(HintSaved));
}

// Two workstations make a position current for one employee at once: the one-current key
// refuses the later save, which says so in its own words and keeps what was typed.  (The
// trigger plays the other workstation, whose current record lands just before this one.)
TEST_F(EmpPositionScreens, ACurrentPositionAddedElsewhereMeanwhileIsNamed)
{
    testdb::psql("CREATE FUNCTION other_workstation() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                 " IF NEW.positionid <> 'P1' THEN INSERT INTO kv_empposition (regisno, empid, positionid, startdate,"
                 " iscurrent) VALUES (NEW.regisno, NEW.empid, 'P1', DATE '2024-03-03', true); END IF;"
                 " RETURN NEW; END $$;"
                 "CREATE TRIGGER other_workstation BEFORE INSERT ON kv_empposition FOR EACH ROW"
                 " EXECUTE FUNCTION other_workstation()");
    auto s = screen(PositionSide::Current);
    choose(*s, "E3");
    s->cmdAdd_Click();
    ASSERT_EQ(CodeRight(s->cboPosition->currentText(), 10), "P4");
    s->mskSDate->setText("01/02/2024");
    Choose(s->chkCurrent, true);
    s->txtRemark->setText("mine");
    ui->expectMessage("511");
    s->cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(s->EditMode, "ADD");
    EXPECT_EQ(s->txtRemark->text(), "mine");
    EXPECT_TRUE(stored("kv_empposition", "E3").isEmpty());
}

// The record shown was changed on another workstation after it was read: an update of it (a
// remark typed) would set the other's change back, so nothing is stored and "914" says so.
// Then the record shows as stored, and the next update of it stores.
TEST_F(EmpPositionScreens, AnUpdateOfARecordChangedOnAnotherWorkstationStoresNothingAndTheNextOneStores)
{
    struct Case {
        const char* what;
        const char* other;
        QStringList stored;   // E1's records afterwards
        QString shown;        // the record shown then
        QStringList after;    // E1's records after the next update (remark "mine")
    };
    const Case cases[] = {
        {"another position made current",
         "UPDATE kv_empposition SET iscurrent = false WHERE empid = 'E1';"
         "INSERT INTO kv_empposition (regisno, empid, positionid, startdate, iscurrent, remark)"
         " VALUES ('ORGP', 'E1', 'P4', '2024-01-01', true, '')",
         {"P1|0|01/01/2015|first", "P2|0|01/06/2020|", "P4|1|01/01/2024|"}, "P1|0|01/01/2015|first",
         {"P1|0|01/01/2015|mine", "P2|0|01/06/2020|", "P4|1|01/01/2024|"}},
        {"its remark changed", "UPDATE kv_empposition SET remark = 'theirs' WHERE positionid = 'P1'",
         {"P1|1|01/01/2015|theirs", "P2|0|01/06/2020|"}, "P1|1|01/01/2015|theirs",
         {"P1|1|01/01/2015|mine", "P2|0|01/06/2020|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdb::psql("DELETE FROM kv_empposition WHERE empid = 'E1';"
                     "INSERT INTO kv_empposition (regisno, empid, positionid, startdate, iscurrent, remark) VALUES"
                     " ('ORGP', 'E1', 'P1', '2015-01-01', true, 'first'), ('ORGP', 'E1', 'P2', '2020-06-01', false, '')");
        auto s = screen(PositionSide::Current);
        choose(*s, "E1");
        ASSERT_EQ(shown(*s), "P1|1|01/01/2015|first");
        testdb::psql(c.other);
        s->txtRemark->setText("mine");
        ui->expectMessage("914");
        s->cmdUpdate_Click();
        ui->verify();
        EXPECT_EQ(stored("kv_empposition", "E1"), c.stored);
        EXPECT_EQ(shown(*s), c.shown);
        EXPECT_EQ(s->EditMode, "UPD");
        s->txtRemark->setText("mine");
        s->cmdUpdate_Click();
        EXPECT_EQ(stored("kv_empposition", "E1"), c.after);
    }
}

TEST_F(EmpPositionScreens, DeleteRemovesTheShownRecordAtItsLoadedDate)
{
    // The target first: without its current record E1 could have none.
    for (PositionSide side : {PositionSide::Target, PositionSide::Current}) {
        const QString table = side == PositionSide::Current ? "kv_empposition" : "kv_targetposition";
        SCOPED_TRACE(table.toStdString());
        auto s = screen(side);
        choose(*s, "E1");
        s->mskSDate->setText("ab/cd/efgh");   // typed over, not saved: the loaded date counts
        ui->expectMessage(MsgConfirmDelete, AnswerNo);
        s->cmdDelete_Click();
        EXPECT_EQ(ShownHint(), HintText(HintDeleteCancelled));
        EXPECT_EQ(s->EditMode, "UPD");
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        s->cmdDelete_Click();
        ui->verify();
        EXPECT_EQ(stored(table, "E1").size(), 1);
        EXPECT_EQ(buttons(*s).left(3), "---");
        EXPECT_EQ(s->emp->cboEmpID->count(), 0);
    }
}

TEST_F(EmpPositionScreens, ViewHistoryListsTheEmployeeDeletesTheTickedAndTheScreenReloads)
{
    // Dates shown month first: the ticked rows still delete the records of their own day.
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    auto s = screen(PositionSide::Current);
    choose(*s, "E1");
    Choose(s->cboPosition, 2);   // P2, the record of 01/06/2020
    ASSERT_EQ(shown(*s), "P2|0|06/01/2020|");
    bool opened = false;
    ui->expectModal([&](QDialog* d) {
        opened = true;
        auto* h = qobject_cast<frmViewEmpPosition*>(d);
        if (!h) {
            ADD_FAILURE() << "not the history";
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(h->objectName(), "frmViewEmpPosition");
        EXPECT_EQ(OrganisationCode(h->cboOrgan), "ORGP");
        EXPECT_EQ(h->emp->cboEmpID->currentText(), "E1");
        EXPECT_EQ(h->grdPosition->maxRows(), 2);
        EXPECT_EQ(h->grdPosition->text(frmViewEmpPosition::StartDate, 1), "06/01/2020");
        h->grdPosition->setChecked(frmViewEmpPosition::Mark, 1, true);
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        h->cmdDelete_Click();
        EXPECT_EQ(h->grdPosition->maxRows(), 1);   // what is left
        return int(QDialog::Accepted);
    });
    s->cmdView->click();
    ui->verify();
    EXPECT_TRUE(opened);
    EXPECT_EQ(stored("kv_empposition", "E1"), QStringList{"P1|1|01/01/2015|first"});
    EXPECT_EQ(shown(*s), "P1|1|01/01/2015|first");   // reloaded
    EXPECT_EQ(s->emp->EmpMode, "UPD");

    // Without an employee only the organisation is handed over, and nothing is reloaded.
    s->cmdCancel_Click();
    ui->expectModal([&](QDialog* d) {
        auto* h = qobject_cast<frmViewEmpPosition*>(d);
        EXPECT_TRUE(h && OrganisationCode(h->cboOrgan) == "ORGP" && h->grdPosition->maxRows() == 0);
        return int(QDialog::Rejected);
    });
    s->cmdView->click();
    ui->verify();
    EXPECT_EQ(s->emp->cboEmpID->count(), 0);
}

TEST_F(EmpPositionScreens, HistoryDeletesTheTickedRecordsTogetherOrNone)
{
    frmViewEmpTargetPosition h;
    EXPECT_EQ(h.objectName(), "frmViewEmpTargetPosition");
    ASSERT_TRUE(SelectOrganisation(h.cboOrgan, "ORGP"));
    h.cmdDelete_Click();   // an empty grid asks nothing
    h.emp->cboEmpID->setEditText("E4");
    h.cmdEmpIDSearch_Click();
    ASSERT_EQ(h.grdPosition->maxRows(), 2);
    EXPECT_EQ(CodeRight(h.grdPosition->text(frmViewEmpPosition::Position, 1), 10), "P2");   // newest first

    // Nothing ticked: the question, then only the reload.
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    h.cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(stored("kv_targetposition", "E4").size(), 2);

    // Both ticked, and another workstation removed the second or changed the first meanwhile:
    // neither is deleted, "914" says so and the list read again shows what is stored.
    struct Case {
        const char* what;
        const char* elsewhere;
        int rows;   // shown after the list is read again
    } cases[] = {
        {"one changed", "UPDATE kv_targetposition SET remark = 'theirs' WHERE empid = 'E4' AND positionid = 'P2'", 2},
        {"one removed", "DELETE FROM kv_targetposition WHERE empid = 'E4' AND positionid = 'P3'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = stored("kv_targetposition", "E4");
        for (int row = 1; row <= h.grdPosition->maxRows(); ++row)
            h.grdPosition->setChecked(frmViewEmpPosition::Mark, row, true);
        QueryValue(c.elsewhere);
        const QStringList now = stored("kv_targetposition", "E4");
        ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgChangedElsewhere);
        h.cmdDelete_Click();
        ui->verify();
        EXPECT_NE(now, before);
        EXPECT_EQ(stored("kv_targetposition", "E4"), now);
        ASSERT_EQ(h.grdPosition->maxRows(), c.rows);
        EXPECT_FALSE(h.grdPosition->isChecked(frmViewEmpPosition::Mark, 1));
    }
    EXPECT_EQ(stored("kv_targetposition", "E4"), QStringList{"P2|0|03/03/2023|theirs"});

    // A second Delete deletes what is shown now.
    h.grdPosition->setChecked(frmViewEmpPosition::Mark, 1, true);
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    h.cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(stored("kv_targetposition", "E4"), QStringList());
    EXPECT_EQ(h.grdPosition->maxRows(), 0);
    EXPECT_EQ(h.emp->EmpMode, "UPD");
}

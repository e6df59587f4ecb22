// The participant screens driven as a user would, on the participants fixture.
#include "core/dberrors.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/testing/scriptedplatform.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "needs/frmApprove.h"
#include "needs/frmAutoAssignEmployee.h"
#include "needs/frmGrpEmpCourse.h"
#include "needs/frmGrpEmpCourseLevel.h"
#include "needs/frmGrpEmpCourseMsg.h"
#include "needs/frmtransfering.h"
#include "needs/participants.h"
#include "needs/tests/participantsfixture.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

class ParticipantScreens : public ParticipantsFixture {
protected:
    void SetUp() override
    {
        ParticipantsFixture::SetUp();
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        main_.reset();
        ParticipantsFixture::TearDown();
    }
    static QStringList ListIds(const QListWidget* lst)
    {
        QStringList ids;
        for (int i = 0; i < lst->count(); ++i)
            ids << EmployeeIdOf(lst->item(i)->text());
        return ids;
    }
    static void Mark(QListWidget* lst, const QStringList& ids)
    {
        for (int i = 0; i < lst->count(); ++i)
            lst->item(i)->setSelected(ids.contains(EmployeeIdOf(lst->item(i)->text())));
    }
    static QStringList Column(const Grid* grd, int col)
    {
        QStringList values;
        for (int r = 1; r <= grd->dataRowCount(); ++r)
            values << grd->text(col, r);
        return values;
    }
    // With TRAINING_SHOTS set, the screen as shown is saved there (for looking at it).
    static void Shot(QWidget* screen, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TRAINING_SHOTS");
        if (dir.isEmpty())
            return;
        screen->show();
        screen->grab().save(QDir(dir).filePath(name + ".png"));
    }

    // The first `op` on kv_grpempcourse that touches employee `emp` ends its own session,
    // as a server restart at that moment would; later ones go through.
    static void LoseConnectionAt(const QString& op, const QString& emp)
    {
        testdb::psql(QStringLiteral(
            "CREATE SEQUENCE test_lost_once; GRANT ALL ON SEQUENCE test_lost_once TO PUBLIC;"
            "CREATE FUNCTION test_lose() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
            "  IF nextval('test_lost_once') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid());"
            "    PERFORM pg_sleep(5); END IF;"
            "  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END; END $$;"
            "CREATE TRIGGER test_lose BEFORE %1 ON kv_grpempcourse FOR EACH ROW"
            " WHEN (OLD.empid = '%2') EXECUTE FUNCTION test_lose();").arg(op, emp));
    }

private:
    std::unique_ptr<mdiMain> main_;
};

TEST_F(ParticipantScreens, StartingStatusFollowsTrainapp)
{
    const QList<QPair<QString, QString>> cases = {{"N", "A"}, {"n", "P"}, {"Y", "P"}, {"", "P"}, {"none", "P"}};
    for (const auto& c : cases) {
        testdb::psql("DELETE FROM ox_mastersetting WHERE mastercode = 'TRAINAPP'");
        if (c.first != "none")
            Trainapp(c.first);
        EXPECT_EQ(StartingStatus(kOrg), c.second) << c.first.toStdString();
    }
}

TEST_F(ParticipantScreens, AssignmentManualAndAutomatic)
{
    Trainapp("N");
    frmAutoAssignEmployee s;
    EXPECT_EQ(CodeRight(s.cboCourse->currentText(), 10), "C1");
    EXPECT_FALSE(s.SSTab1->isEnabled());
    Choose(s.cboPeriod, 0);
    Choose(s.cboBatch, 0);
    EXPECT_TRUE(s.SSTab1->isEnabled());
    EXPECT_EQ(ListIds(s.lstAEmp), (QStringList{"E1", "E10", "E2", "E5"}));
    EXPECT_EQ(ListIds(s.lstSEmp), QStringList{"E3"});
    Choose(s.optJobLevel, true);
    EXPECT_EQ(ListIds(s.lstAEmp), (QStringList{"E10", "E11"}));
    Mark(s.lstAEmp, {"E10"});
    s.cmdAdd1->click();
    Shot(&s, "frmAutoAssignEmployee");
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E10:A", "1:E3:AN"}));
    EXPECT_EQ(ShownHint(), HintText(HintSaved));
    ShowStatusLabel(QString());

    // The automatic tab: no proposal fetched yet, Update refuses; then the proposal is saved.
    s.SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(s.cboBatch->isEnabled());
    ui->expectMessage(MsgRequiredField);
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E10:A", "1:E3:AN"}));
    s.cmdAutoAssign->click();
    // Batch 1 holds 2 (E10, E3), batch 2 what the run's 5 leaves: 3.
    EXPECT_EQ(Column(s.grdAutoEmp, 1), (QStringList{"E10", "E3", "E11", "E1", "E2"}));
    Shot(&s, "frmAutoAssignEmployee-auto");
    EXPECT_EQ(ShownHint(), "");   // refused: nothing saved
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E10:A", "1:E3:AN", "2:E1:A", "2:E11:A", "2:E2:A"}));
    EXPECT_EQ(ShownHint(), HintText(HintSaved));

    // Another course brings the manual tab back with the batch list usable.
    Choose(s.cboCourse, 0);
    EXPECT_EQ(s.SSTab1->currentIndex(), 0);
    EXPECT_TRUE(s.cboBatch->isEnabled());
    Choose(s.cboPeriod, 1);
    Choose(s.optEligibility, true);   // no batch chosen: nothing is listed
    Choose(s.cboBatch, 1);
    EXPECT_EQ(ListIds(s.lstAEmp), (QStringList{"E1", "E10", "E2", "E3", "E5"}));

    // A save the server refuses (an employee it does not know) keeps the old set.
    s.lstSEmp->addItem("NOBODY     Ghost");
    ui->expectBox("does not exist");
    s.cmdUpdate->click();
    EXPECT_EQ(Participants("2027-03-04"), QStringList{});
    ui->verify();
}

TEST_F(ParticipantScreens, ApprovalTicksAndDecisions)
{
    Participant("2027-03-01", 1, "E1", "P");
    Participant("2027-03-01", 1, "E2", "P");
    frmApprove s;
    EXPECT_EQ(Column(s.grdPending, 3), (QStringList{"E1", "E2"}));
    EXPECT_FALSE(s.cmdAll->isHidden());
    EXPECT_EQ(s.cmdAll->text(), "Approve All");
    // Exclusive ticks, on the first tick the user makes.
    s.grdPending->clickCell(2, 1);
    s.grdPending->clickCell(1, 1);
    EXPECT_EQ(Column(s.grdPending, 1).join(',') + "/" + Column(s.grdPending, 2).join(','), "1,0/0,0");
    s.grdPending->clickCell(2, 1);
    EXPECT_EQ(Column(s.grdPending, 1).join(',') + "/" + Column(s.grdPending, 2).join(','), "0,0/1,0");
    s.cmdAll->click();
    EXPECT_EQ(Column(s.grdPending, 1).join(',') + "/" + Column(s.grdPending, 2).join(','), "1,1/0,0");
    EXPECT_EQ(s.cmdAll->text(), "Clear Approve");
    s.cmdAll->click();
    EXPECT_EQ(Column(s.grdPending, 1).join(','), "0,0");
    s.grdPending->clickCell(2, 2);
    s.cmdCancel->click();
    EXPECT_EQ(Column(s.grdPending, 1).join(',') + "/" + Column(s.grdPending, 2).join(','), "0,0/0,0");
    Shot(&s, "frmApprove");
    // No: nothing sent.  Yes with no tick: still pending.
    s.cmdAll->click();
    ui->expectBox("Are you sure?", AnswerNo);
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E1:P", "1:E2:P", "1:E3:AN"}));
    s.cmdCancel->click();
    ui->expectBox("Are you sure?", AnswerYes);
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E1:P", "1:E2:P", "1:E3:AN"}));
    // Another workstation rejects E2 meanwhile: Approve All stores nothing and says so, keeps
    // that decision, and the list shows who is still pending.
    testdb::psql("UPDATE kv_grpempcourse SET status = 'RN' WHERE empid = 'E2'");
    EXPECT_EQ(s.cmdAll->text(), "Clear Approve");   // a save keeps the caption
    s.cmdAll->click();
    s.cmdAll->click();
    ui->expectBox("Are you sure?", AnswerYes);
    ui->expectMessage(MsgChangedElsewhere);
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E1:P", "1:E2:RN", "1:E3:AN"}));
    EXPECT_EQ(Column(s.grdPending, 3), QStringList{"E1"});
    // The next save decides what the list now shows.
    s.grdPending->clickCell(1, 1);
    ui->expectBox("Are you sure?", AnswerYes);
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E1:AN", "1:E2:RN", "1:E3:AN"}));
    EXPECT_EQ(s.grdPending->dataRowCount(), 0);
    EXPECT_EQ(ShownHint(), HintText(HintSaved));
    ui->verify();
}

TEST_F(ParticipantScreens, TransferMovesTheBatchAndKeepsTheListsWhenRefused)
{
    Participant("2027-03-01", 1, "E1", "P");
    frmtransfering s;
    Choose(s.cboPeriod, 0);
    Choose(s.cboBatch, 0);
    Choose(s.cbocoursetranperiod, 1);
    Choose(s.cbobatchtran, 1);
    Shot(&s, "frmtransfering");
    testdb::psql("CREATE TABLE test_hang (regisno citext, courseid citext, datestart date, batchid integer,"
                 " empid citext, FOREIGN KEY (regisno, courseid, datestart, batchid, empid)"
                 " REFERENCES kv_grpempcourse);"
                 "INSERT INTO test_hang VALUES ('ORGN', 'C1', '2027-03-01', 1, 'E1')");
    ui->expectBox("");
    s.cmdUpdate->click();
    EXPECT_EQ(s.cbobatchtran->currentText(), "2");
    EXPECT_NE(ShownHint(), HintText(HintSaved));
    testdb::psql("DROP TABLE test_hang");
    s.cmdUpdate->click();
    EXPECT_EQ(Participants("2027-03-04"), (QStringList{"2:E1:P", "2:E3:AN"}));
    EXPECT_EQ(ShownHint(), HintText(HintSaved));
    EXPECT_EQ(s.cboPeriod->count() + s.cbobatchtran->count(), 0);
    ui->verify();
}

TEST_F(ParticipantScreens, ManualAssignmentMoversOptionAndConflictList)
{
    frmGrpEmpCourse s;
    // The movers compare whole employee ids: E10 is not E1; a duplicate goes once.
    s.lstAEmp->addItems({"E10        Fay", "E1         Cara"});
    s.lstSEmp->addItem("E1         Cara");
    s.cmdAddAll->click();
    EXPECT_EQ(ListIds(s.lstSEmp), (QStringList{"E1", "E10"}));
    EXPECT_EQ(s.lstAEmp->count(), 0);
    s.lstAEmp->addItem("E1         Cara");
    Mark(s.lstSEmp, {"E1", "E10"});
    s.cmdRemove1->click();
    EXPECT_EQ(ListIds(s.lstAEmp), (QStringList{"E1", "E10"}));
    EXPECT_EQ(s.lstSEmp->count(), 0);

    Choose(s.cboPeriod, 0);
    EXPECT_TRUE(s.chkJobLevel->isEnabled());
    Choose(s.cboBatch, 0);
    EXPECT_EQ(ListIds(s.lstAEmp), (QStringList{"E1", "E10", "E11", "E2", "E5"}));
    Mark(s.lstAEmp, {"E2", "E11"});
    s.cmdAdd1->click();
    Choose(s.chkJobLevel, true);   // only the available list reloads
    EXPECT_EQ(ListIds(s.lstAEmp), (QStringList{"E1", "E10", "E2", "E5"}));
    EXPECT_EQ(ListIds(s.lstSEmp), (QStringList{"E3", "E11", "E2"}));
    Shot(&s, "frmGrpEmpCourse");

    // E2 is also in the overlapping run: the conflict list shows him and Delete removes him.
    Participant("2027-03-04", 1, "E2", "P");
    testdb::psql("INSERT INTO kv_rpttempid (controlid, reportid) VALUES ('E9', 1)");
    ui->expectModal([this](QDialog* d) {
        auto* list = qobject_cast<frmGrpEmpCourseMsg*>(d);
        EXPECT_EQ(Column(list->grdEmpID, 2), QStringList{"E2"});
        EXPECT_EQ(Column(list->grdEmpID, 3), QStringList{"Abel"});
        EXPECT_EQ(list->grdEmpID->text(2, 0), "Employee ID");   // its labels are read
        Shot(list, "frmGrpEmpCourseMsg");
        list->cmdDelete->click();   // nothing ticked: nothing goes
        EXPECT_EQ(list->grdEmpID->dataRowCount(), 1);
        list->grdEmpID->clickCell(1, 1);
        list->cmdDelete->click();
        EXPECT_EQ(list->grdEmpID->dataRowCount(), 0);
        return 1;
    });
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E11:P", "1:E3:AN"}));
    EXPECT_EQ(QueryRows("SELECT controlid || ':' || reportid FROM kv_rpttempid"), QStringList{"E9:1"});
    EXPECT_EQ(s.cboCourse->currentIndex(), -1);
    EXPECT_FALSE(s.cmdUpdate->isEnabled());
    ui->verify();
}

TEST_F(ParticipantScreens, AssignmentByJobLevel)
{
    frmGrpEmpCourseLevel s;
    s.cboGrpCourseID->setEditText("c");
    s.cmdGrpSearch1->click();
    EXPECT_EQ(s.cboGrpCourseID->currentText(), "C1");
    EXPECT_EQ(s.cboGrpDesc->currentText(), "Course One");
    EXPECT_EQ(s.cboDateStart->currentText(), "01/03/2027");
    EXPECT_EQ(s.cboBatchID->currentText(), "1");
    EXPECT_EQ(ListIds(s.lstAEmp), (QStringList{"E1", "E10", "E2", "E5"}));
    EXPECT_EQ(ListIds(s.lstSEmp), QStringList{"E3"});
    Shot(&s, "frmGrpEmpCourseLevel");
    // The movers add without looking: E3 stands twice and is written once.
    s.lstAEmp->addItem("E3         Bert");
    Mark(s.lstAEmp, {"E3", "E5"});
    s.cmdAdd1->click();
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E3:AN", "1:E5:P"}));
    EXPECT_TRUE(s.cboGrpCourseID->currentText().isEmpty());

    s.cboGrpCourseID->setEditText("zz");
    ui->expectMessage(MsgNotFound);
    s.cmdGrpSearch1->click();
    EXPECT_EQ(s.cboDateStart->count() + s.lstAEmp->count() + s.lstSEmp->count(), 0);
    EXPECT_TRUE(s.EditMode.isEmpty());
    ui->verify();
}

// Saves of several rows when the connection is lost half-way: the rows written before the loss
// go with it, nothing is written on the new connection, and the screen keeps what the user chose.
TEST_F(ParticipantScreens, ApprovalStoresEveryDecisionOrNone)
{
    Participant("2027-03-01", 1, "E1", "P");
    Participant("2027-03-01", 1, "E2", "P");
    frmApprove s;
    ASSERT_EQ(s.grdPending->dataRowCount(), 2);
    s.grdPending->clickCell(1, 1);   // E1 approved, written first
    s.grdPending->clickCell(2, 2);   // E2 rejected: the connection goes
    LoseConnectionAt(QStringLiteral("UPDATE"), QStringLiteral("E2"));
    ui->expectBox("Are you sure?", AnswerYes);
    ui->expectBox("has been lost", AnswerYes);
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E1:P", "1:E2:P", "1:E3:AN"}));
    EXPECT_TRUE(s.grdPending->isChecked(1, 1));
    EXPECT_TRUE(s.grdPending->isChecked(2, 2));
    ui->expectBox("Are you sure?", AnswerYes);
    s.cmdUpdate->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E1:AN", "1:E2:RN", "1:E3:AN"}));
    ui->verify();
}

TEST_F(ParticipantScreens, ConflictListDeletesEveryTickedEmployeeOrNone)
{
    Participant("2027-03-01", 1, "E1", "P");
    Participant("2027-03-01", 1, "E2", "P");
    const QString spid = QString::number(GetSpid());
    testdb::psql(QStringLiteral("INSERT INTO kv_rpttempid (controlid, reportid) VALUES ('E1', %1), ('E2', %1)").arg(spid));
    frmGrpEmpCourseMsg list;
    list.ProcessID = spid;
    list.Organ = QStringLiteral("ORGN");
    list.CourseID = QStringLiteral("C1");
    list.DateStart = kRun1;
    list.Batch = QStringLiteral("1");
    list.txtProcessID_Click();
    ASSERT_EQ(list.grdEmpID->dataRowCount(), 2);
    list.grdEmpID->clickCell(1, 1);
    list.grdEmpID->clickCell(1, 2);
    LoseConnectionAt(QStringLiteral("DELETE"), QStringLiteral("E2"));
    ui->expectBox("has been lost", AnswerYes);
    list.cmdDelete->click();
    EXPECT_EQ(Participants(), (QStringList{"1:E1:P", "1:E2:P", "1:E3:AN"}));
    EXPECT_EQ(QueryRows("SELECT controlid FROM kv_rpttempid ORDER BY 1"), (QStringList{"E1", "E2"}));
    EXPECT_EQ(list.grdEmpID->dataRowCount(), 2);
    ui->verify();
}

}   // namespace

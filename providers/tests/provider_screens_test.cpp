// The provider and trainer screens driven through their controls against the database.
#include "providers/tests/providersfixture.h"

#include "core/employeesearch.h"
#include "core/mdiMain.h"
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "providers/frmGrpTrainCourse.h"
#include "providers/frmTrainProvider.h"
#include "providers/frmTrainProviderType.h"
#include "providers/frmTrainer.h"
#include "providers/frmTrainerType.h"
#include "providers/providers.h"
#include "core/screenregistry.h"
#include "core/testing/uikeys.h"
#include "core/texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ProviderScreens : public ProvidersFixture {};

// The id of every grid row, column 2.
QStringList GridIds(Grid* grid)
{
    QStringList ids;
    for (int row = 1; row <= grid->maxRows(); ++row)
        ids << grid->text(2, row);
    return ids;
}

void Pick(QComboBox* cbo, const QString& text)
{
    cbo->addItem(text);
    Choose(cbo, cbo->count() - 1);
}

TEST_F(ProviderScreens, ProviderEditSavesEveryFieldAndGrowsTheStateAndCountryLists)
{
    frmTrainProviderType f;
    ASSERT_TRUE(SelectOrganisation(f.cboOrgan, kOrg));
    EXPECT_EQ(f.txtDistance->text(), "0");
    EXPECT_FALSE(f.txtContact->isEnabled());
    f.cmdAdd_Click();
    const QString name = QStringLiteral("O'Neil \"Ltd\" %");
    f.cboID->setEditText(QStringLiteral("P1"));
    f.cboDescription->setEditText(name);
    f.optExternal->setChecked(true);
    f.txtContact->setText(QStringLiteral(" Mr 'X' "));
    f.txtAdd1->setText(QStringLiteral("1 \"Road\""));
    f.txtAdd2->setText(QStringLiteral("Floor 2"));
    f.txtPostCode->setText(QStringLiteral("12345"));
    f.txtCity->setText(QStringLiteral("Ipoh"));
    f.cboState->setEditText(QStringLiteral(" Perak "));
    f.cboCountry->setEditText(QStringLiteral("Malaysia"));
    f.txtTel->setText(QStringLiteral("05-1"));
    f.txtFax->setText(QStringLiteral("05-2"));
    f.optInActive->setChecked(true);

    // A distance that is not a number is refused, and nothing joins the lists.
    for (const QString& bad : {QStringLiteral("abc"), QString()}) {
        f.txtDistance->setText(bad);
        ui->expectMessage(MsgNotNumeric);
        f.cmdUpdate_Click();
        EXPECT_EQ(f.EditMode, "ADD");
    }
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM ox_state")), "0");

    f.txtDistance->setText(QStringLiteral("12.5"));
    f.cmdUpdate_Click();
    EXPECT_EQ(f.EditMode, "");
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT providerid::text, providername::text, providertype, '[' || contactperson || ']',"
                                       " address1, address2, postcode, city, state, country, telno, faxno,"
                                       " distance::text, status FROM kv_trainingprovider")),
              QStringList{QStringLiteral("P1|O'Neil \"Ltd\" %|E|[ Mr 'X' ]|1 \"Road\"|Floor 2|12345|Ipoh|Perak|"
                                         "Malaysia|05-1|05-2|12.50|0")});
    EXPECT_EQ(f.cboState->count(), 1);

    // Loading shows every field back; a second save with the state in another case adds
    // nothing; a refused save adds nothing either.
    Pick(f.cboID, QStringLiteral("P1"));
    EXPECT_EQ(f.EditMode, "UPD");
    EXPECT_EQ(f.cboDescription->currentText(), name);
    EXPECT_TRUE(f.optExternal->isChecked());
    EXPECT_TRUE(f.optInActive->isChecked());
    EXPECT_EQ(f.txtContact->text(), "Mr 'X'");   // the client trims what it reads
    EXPECT_EQ(f.txtAdd1->text(), "1 \"Road\"");
    EXPECT_EQ(f.cboState->currentText(), "Perak");
    EXPECT_EQ(f.txtDistance->text(), "12.5");
    f.cboState->setEditText(QStringLiteral("PERAK"));
    f.cboCountry->setEditText(QStringLiteral("Brunei"));
    f.cmdUpdate_Click();
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT statename::text FROM ox_state")), QStringList{QStringLiteral("Perak")});
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT countryname::text FROM ox_country ORDER BY 1")),
              (QStringList{QStringLiteral("Brunei"), QStringLiteral("Malaysia")}));

    AddProvider(QStringLiteral("P2"), QStringLiteral("Other"), QStringLiteral("I"));
    Pick(f.cboID, QStringLiteral("P1"));
    f.cboDescription->setEditText(QStringLiteral("other"));
    f.cboState->setEditText(QStringLiteral("Johor"));
    ui->expectMessage(MsgDuplicateEntry);
    f.cmdUpdate_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM ox_state")), "1");
}

// A refused edit holds nothing while its box is up: another workstation's save of the same
// provider goes through at once, and the screen keeps what the user typed.
// A text box of the provider longer than its field after a paste is refused at the save, with
// its caption and limit; its text stays whole and nothing is stored.  The address's second
// line is named by the address's caption.
TEST_F(ProviderScreens, AProviderTextPastedLongerThanItsFieldIsRefusedWhole)
{
    frmTrainProviderType f;
    f.show();
    ASSERT_TRUE(SelectOrganisation(f.cboOrgan, kOrg));
    const auto caption = [&f](const char* label) { return f.findChild<QLabel*>(label)->text().trimmed(); };
    // The editable lists (state, country) refuse as the text boxes do.
    struct Case { QWidget* box; QLineEdit* edit; int limit; QString caption; };
    for (const Case& c : {Case{f.txtContact, f.txtContact, 80, caption("lblContact")},
                          Case{f.txtAdd2, f.txtAdd2, 50, caption("lblAddress")},
                          Case{f.txtPostCode, f.txtPostCode, 5, caption("lblPostCode")},
                          Case{f.cboState, f.cboState->lineEdit(), 50, caption("lblState")},
                          Case{f.cboCountry, f.cboCountry->lineEdit(), 50, caption("lblCountry")}}) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        f.cmdAdd_Click();
        f.cboID->setEditText(QStringLiteral("P1"));
        f.cboDescription->setEditText(QStringLiteral("Provider"));
        f.txtDistance->setText(QStringLiteral("1"));
        const QString pasted = QString(c.limit, u'7') + QStringLiteral("\r\n8");
        EXPECT_EQ(testui::paste(c.edit, pasted), QString(c.limit, u'7') + QStringLiteral(" 8"));
        ui->expectMessage(MsgTooLong);
        f.cmdUpdate_Click();
        ASSERT_FALSE(ui->shown.isEmpty());
        EXPECT_EQ(ui->shown.last().icon, BoxIcon::Exclamation);
        EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral(": %1 (at most %2 characters)").arg(c.caption).arg(c.limit)))
            << ui->shown.last().text.toStdString();
        EXPECT_EQ(c.edit->text().size(), c.limit + 2);
        EXPECT_EQ(f.focusWidget(), c.box);
        EXPECT_EQ(f.EditMode, "ADD");
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM kv_trainingprovider")), "0");
        f.cmdCancel_Click();
    }
}

TEST_F(ProviderScreens, ARefusedEditHoldsTheProviderForNobodyWhileItsBoxIsUp)
{
    AddProvider(QStringLiteral("P1"), QStringLiteral("One"), QStringLiteral("E"));
    AddProvider(QStringLiteral("P2"), QStringLiteral("Other"), QStringLiteral("I"));
    frmTrainProviderType f;
    ASSERT_TRUE(SelectOrganisation(f.cboOrgan, kOrg));
    Pick(f.cboID, QStringLiteral("P1"));
    f.cboDescription->setEditText(QStringLiteral("other"));
    QStringList quoted;
    for (const QString& a : ProviderArgs(QStringLiteral("P1"), QStringLiteral("Renamed"), QStringLiteral("E"),
                                         QStringLiteral("UPD")))
        quoted << u'\'' + a + u'\'';
    testdb::OtherSession other;
    ui->expectMessage(MsgDuplicateEntry).whileShown([&] {
        other = testdb::runInOtherSession(QStringLiteral("SELECT sp_kv_insUpdDelTrainProType(%1);\n").arg(quoted.join(u',')));
    });
    f.cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(other.code, 0) << other.output.toStdString();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT providername::text FROM kv_trainingprovider WHERE providerid = 'P1'")),
              QStringLiteral("Renamed"));
    EXPECT_EQ(f.cboDescription->currentText(), QStringLiteral("other"));
    EXPECT_EQ(f.EditMode, "UPD");
}

TEST_F(ProviderScreens, ProviderListDeletesTheTickedRowsAndListsTheOneInUse)
{
    AddProvider(QStringLiteral("P1"), QStringLiteral("One"), QStringLiteral("E"));
    AddProvider(QStringLiteral("P2"), QStringLiteral("Two"), QStringLiteral("E"));
    AddProvider(QStringLiteral("P3"), QStringLiteral("Three"), QStringLiteral("I"));
    AddProvider(QStringLiteral("P4"), QStringLiteral("Four"), QStringLiteral("E"));
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), {}, QStringLiteral("P2"));
    frmTrainProvider l;
    ASSERT_TRUE(SelectOrganisation(l.cboOrgan, kOrg));
    ASSERT_EQ(GridIds(l.grid), (QStringList{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(l.grid->value(4, 3), "1");   // P3 is internal
    for (int row : {1, 2, 3})
        l.grid->clickCell(1, row);
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    l.cmdDelete_Click();
    EXPECT_EQ(GridIds(l.grid), (QStringList{"P2", "P4"}));
    ASSERT_FALSE(ui->shown.isEmpty());
    EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral("\r\rP2")));
}

TEST_F(ProviderScreens, InternalTrainerIsLinkedToExactlyItsEmployeeOnce)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddProvider(QStringLiteral("PE"), QStringLiteral("Outside"), QStringLiteral("E"));
    AddEmployee(QStringLiteral("E1"), QStringLiteral("Ann Lee"));
    AddEmployee(QStringLiteral("E10"), QStringLiteral("Bob Tan"), QStringLiteral("D2"));
    frmTrainerType t;
    ASSERT_TRUE(SelectOrganisation(t.cboOrgan, kOrg));
    t.cmdAdd_Click();
    EXPECT_EQ(t.cboProvider->count(), 1);   // a new trainer starts external
    t.cboID->setEditText(QStringLiteral("T1"));
    t.cboDescription->setEditText(QStringLiteral("Ann"));
    Choose(t.chkIsInTrainer, true);
    ASSERT_TRUE(t.fraInTrainer->isEnabled());
    t.cboEmpID->setEditText(QStringLiteral("E1"));
    t.SearchEmployeeBy(true);
    EXPECT_EQ(t.cboEmpName->currentText(), "Ann Lee");
    EXPECT_EQ(t.txtDept->text(), "Finance");
    EXPECT_EQ(t.txtSec->text(), "Payroll");
    EXPECT_EQ(t.txtJobGrade->text(), "Grade One");
    EXPECT_EQ(t.txtJobTitle->text(), "Clerk");
    ASSERT_TRUE(LocateComboItem(t.cboProvider, QStringLiteral("PI"), 10, QStringLiteral("R")));
    t.cmdUpdate_Click();
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT trainerid::text, trainername::text, empid::text, providerid::text FROM kv_trainer")),
              QStringList{QStringLiteral("T1|Ann|E1|PI")});

    // A second trainer for the same employee is refused.
    t.cmdAdd_Click();
    t.cboID->setEditText(QStringLiteral("T2"));
    t.cboDescription->setEditText(QStringLiteral("Annie"));
    Choose(t.chkIsInTrainer, true);
    t.cboEmpID->setEditText(QStringLiteral("E1"));
    t.SearchEmployeeBy(true);
    LocateComboItem(t.cboProvider, QStringLiteral("PI"), 10, QStringLiteral("R"));
    ui->expectMessage(QStringLiteral("106"));
    t.cmdUpdate_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM kv_trainer")), "1");

    // Loading picks E1 itself, not E10; the trainer's own save (renamed) is not refused.
    t.cmdCancel_Click();
    Pick(t.cboID, QStringLiteral("T1"));
    EXPECT_TRUE(t.chkIsInTrainer->isChecked());
    EXPECT_EQ(t.cboEmpID->currentText(), "E1");
    EXPECT_EQ(t.txtDept->text(), "Finance");
    EXPECT_EQ(CodeRight(t.cboProvider->currentText(), 10), "PI");
    t.cboDescription->setEditText(QStringLiteral("Ann B"));
    t.cmdUpdate_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT trainername::text FROM kv_trainer WHERE trainerid = 'T1'")), "Ann B");

    // When the stored employee is out of the user's sight, no other employee takes its place:
    // Update and Delete say so as the load does, also with an employee in sight picked.
    testdb::psql(QStringLiteral("INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('SALES', 'ORGP', 'D2')"));
    gUserAccess = QStringLiteral("SALES");
    ui->expectMessage(MsgNoEmployeeAccess);
    Pick(t.cboID, QStringLiteral("T1"));
    ui->verify();
    EXPECT_EQ(t.cboEmpID->currentText(), "");
    EXPECT_EQ(t.txtDept->text(), "");
    ui->expectMessage(MsgNoEmployeeAccess);
    t.cmdUpdate_Click();
    ui->verify();
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgNoEmployeeAccess);
    t.cmdDelete_Click();
    ui->verify();
    t.cboEmpID->setEditText(QStringLiteral("E10"));
    t.SearchEmployeeBy(true);
    EXPECT_EQ(t.cboEmpName->currentText(), "Bob Tan");
    ui->expectMessage(MsgNoEmployeeAccess);
    t.cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(t.EditMode, "UPD");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT trainername || '|' || empid FROM kv_trainer WHERE trainerid = 'T1'")),
              "Ann B|E1");
    // A trainer loaded next, whose employee the user sees, is the user's to change.
    AddTrainer(QStringLiteral("T3"), QStringLiteral("Bob"), QStringLiteral("E10"), QStringLiteral("PI"));
    t.cmdCancel_Click();
    Pick(t.cboID, QStringLiteral("T3"));
    EXPECT_EQ(t.cboEmpID->currentText(), "E10");
    t.cboDescription->setEditText(QStringLiteral("Bob T"));
    t.cmdUpdate_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT trainername::text FROM kv_trainer WHERE trainerid = 'T3'")), "Bob T");
}

// A trainer whose stored employee the user may not see loads with the no-access message, and
// the user can neither unlink the employee nor delete the trainer, here or from the list; an
// employee who is gone is not found.  Whoever sees the employee unlinks and deletes.
TEST_F(ProviderScreens, ATrainerOfAnEmployeeOutOfSightSaysSoAndStaysAsStored)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddProvider(QStringLiteral("PE"), QStringLiteral("Outside"), QStringLiteral("E"));
    AddEmployee(QStringLiteral("E1"), QStringLiteral("Ann Lee"));                          // Finance
    AddEmployee(QStringLiteral("E9"), QStringLiteral("Gone Soon"), QStringLiteral("D2"));   // Sales
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    AddTrainer(QStringLiteral("T9"), QStringLiteral("Gus"), QStringLiteral("E9"), QStringLiteral("PI"));
    // The personnel system removed E9, whatever still names him.
    testdb::psql(QStringLiteral("SET session_replication_role = replica;"
                                " DELETE FROM yv_employee WHERE regisno = 'ORGP' AND empid = 'E9'"));
    testdb::psql(QStringLiteral("INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('SALES', 'ORGP', 'D2')"));
    const QString storedT1 = QStringLiteral("SELECT trainername || '|' || empid || '|' || providerid FROM kv_trainer WHERE trainerid = 'T1'");
    gUserAccess = QStringLiteral("SALES");

    frmTrainerType t;
    ASSERT_TRUE(SelectOrganisation(t.cboOrgan, kOrg));
    ui->expectMessage(MsgNotFound);
    Pick(t.cboID, QStringLiteral("T9"));
    ui->verify();
    EXPECT_EQ(t.cboEmpID->currentText(), "");
    t.cmdCancel_Click();

    ui->expectMessage(MsgNoEmployeeAccess);
    Pick(t.cboID, QStringLiteral("T1"));
    ui->verify();
    EXPECT_EQ(t.EditMode, "UPD");
    EXPECT_TRUE(t.chkIsInTrainer->isChecked());
    EXPECT_EQ(t.cboEmpID->currentText(), "");
    EXPECT_EQ(t.txtDept->text(), "");
    // Unticked, with an external provider: the unlink is refused, and so is the delete.
    Choose(t.chkIsInTrainer, false);
    ASSERT_TRUE(LocateComboItem(t.cboProvider, QStringLiteral("PE"), 10, QStringLiteral("R")));
    ui->expectMessage(MsgNoEmployeeAccess);
    t.cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(QueryValue(storedT1), "Ann|E1|PI");
    EXPECT_EQ(t.EditMode, "UPD");
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgNoEmployeeAccess);
    t.cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(QueryValue(storedT1), "Ann|E1|PI");
    // The Print button, which prints nothing on this screen, says so too; with no such trainer
    // loaded it does nothing.
    ui->expectMessage(MsgNoEmployeeAccess);
    t.cmdPrint->click();
    ui->verify();
    t.cmdCancel_Click();
    t.cmdPrint->click();
    ui->verify();

    frmTrainer l;
    ASSERT_TRUE(SelectOrganisation(l.cboOrgan, kOrg));
    ASSERT_EQ(GridIds(l.grid), (QStringList{"T1", "T9"}));
    l.grid->clickCell(1, 1);
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgNoEmployeeAccess);
    l.cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(GridIds(l.grid), (QStringList{"T1", "T9"}));

    gUserAccess = QStringLiteral("ALL");
    t.cmdCancel_Click();
    Pick(t.cboID, QStringLiteral("T1"));
    EXPECT_EQ(t.cboEmpID->currentText(), "E1");
    Choose(t.chkIsInTrainer, false);
    ASSERT_TRUE(LocateComboItem(t.cboProvider, QStringLiteral("PE"), 10, QStringLiteral("R")));
    t.cmdUpdate_Click();
    EXPECT_EQ(QueryValue(storedT1), "Ann||PE");
    Pick(t.cboID, QStringLiteral("T1"));
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    t.cmdDelete_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_trainer WHERE trainerid = 'T1'")), "0");
}

TEST_F(ProviderScreens, TrainerListShowsAllInternalAndExternalTrainers)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddProvider(QStringLiteral("PE"), QStringLiteral("Outside"), QStringLiteral("E"));
    AddProvider(QStringLiteral("PF"), QStringLiteral("Further"), QStringLiteral("E"));
    AddProvider(QStringLiteral("QE"), QStringLiteral("Quiet"), QStringLiteral("E"), QStringLiteral("ORGQ"));
    AddEmployee(QStringLiteral("E1"));
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Bob"), {}, QStringLiteral("PE"));
    AddTrainer(QStringLiteral("T3"), QStringLiteral("Cy"), {}, QStringLiteral("PF"));
    AddTrainer(QStringLiteral("Q1"), QStringLiteral("Quinn"), {}, QStringLiteral("QE"), QStringLiteral("ORGQ"));

    frmTrainer l;
    ASSERT_TRUE(SelectOrganisation(l.cboOrgan, kOrg));
    EXPECT_TRUE(l.optAll->isChecked());
    EXPECT_TRUE(l.cboProvider->isHidden());
    EXPECT_EQ(GridIds(l.grid), (QStringList{"T1", "T2", "T3"}));
    Choose(l.optExternal);
    ASSERT_EQ(l.cboProvider->count(), 3);
    EXPECT_EQ(l.cboProvider->currentIndex(), 0);   // the all-providers entry
    EXPECT_EQ(GridIds(l.grid), (QStringList{"T2", "T3"}));
    ASSERT_TRUE(LocateComboItem(l.cboProvider, QStringLiteral("PF"), 10, QStringLiteral("R")));
    EXPECT_EQ(GridIds(l.grid), QStringList{"T3"});
    Choose(l.optInternal);
    EXPECT_EQ(GridIds(l.grid), QStringList{"T1"});

    // An organisation without internal providers lists no internal trainer.
    ASSERT_TRUE(SelectOrganisation(l.cboOrgan, QStringLiteral("ORGQ")));
    EXPECT_EQ(GridIds(l.grid), QStringList{"Q1"});
    Choose(l.optInternal);
    EXPECT_EQ(l.cboProvider->count(), 0);
    EXPECT_EQ(l.grid->maxRows(), 0);

    // Deleting under External keeps the chosen provider; the trainer in use stays.
    ASSERT_TRUE(SelectOrganisation(l.cboOrgan, kOrg));
    testdb::psql(QStringLiteral("INSERT INTO kv_grptrainerprovider VALUES ('ORGP', 'PE', 'T3')"));
    Choose(l.optExternal);
    l.grid->clickCell(1, 1);
    l.grid->clickCell(1, 2);
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    l.cmdDelete->click();
    EXPECT_TRUE(l.optExternal->isChecked());
    EXPECT_EQ(GridIds(l.grid), QStringList{"T3"});
}

} // namespace

namespace {

// The trainer's own check answers first; one trainer per employee is asked only after it.
// The list opens as a child window of the main window with All chosen; choosing Internal
// shows the provider box, which must fit inside the window (it was cut off at the right
// edge, arrow and all).
TEST_F(ProviderScreens, TrainerListProviderBoxFitsItsWindow)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    mdiMain main;
    main.show();
    RegisterProviderScreens();
    auto* t = qobject_cast<frmTrainer*>(ShowScreen(QStringLiteral("frmTrainer")));
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(SelectOrganisation(t->cboOrgan, kOrg));
    Choose(t->optInternal, true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(t->cboProvider->isVisible());
    const QRect box(t->cboProvider->mapTo(t, QPoint(0, 0)), t->cboProvider->size());
    EXPECT_TRUE(t->rect().contains(box)) << box.right() << " > " << t->width();
    t->close();
}

TEST_F(ProviderScreens, TrainerChecksAnswerInTheirOrder)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddEmployee(QStringLiteral("E1"));
    AddEmployee(QStringLiteral("E2"));
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Bob"), QStringLiteral("E2"), QStringLiteral("PI"));
    struct Case { QString id, name, empid, msg; };
    const QList<Case> cases = {
        {QStringLiteral("t1"), QStringLiteral("Cy"), QStringLiteral("E2"), MsgRecordExists},
        {QStringLiteral("T3"), QStringLiteral("bob "), QStringLiteral("E1"), MsgDuplicateEntry},
        {QStringLiteral("T3"), QStringLiteral("Cy"), QStringLiteral("E1"), QStringLiteral("106")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg.toStdString());
        frmTrainerType t;
        ASSERT_TRUE(SelectOrganisation(t.cboOrgan, kOrg));
        t.cmdAdd_Click();
        t.cboID->setEditText(c.id);
        t.cboDescription->setEditText(c.name);
        Choose(t.chkIsInTrainer, true);
        t.cboEmpID->setEditText(c.empid);
        t.SearchEmployeeBy(true);
        ASSERT_TRUE(LocateComboItem(t.cboProvider, QStringLiteral("PI"), 10, QStringLiteral("R")));
        ui->expectMessage(c.msg);
        t.cmdUpdate_Click();
        EXPECT_EQ(t.EditMode, "ADD");
    }
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM kv_trainer")), "2");
}

// Another workstation takes the employee between the check and the write: the unique index
// refuses the write and the screen shows the check's own message.
TEST_F(ProviderScreens, EmployeeTakenPastTheCheckShowsTheCheckMessage)
{
    AddProvider(QStringLiteral("PI"), QStringLiteral("Inside"), QStringLiteral("I"));
    AddEmployee(QStringLiteral("E1"));
    AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), QStringLiteral("E1"), QStringLiteral("PI"));
    testdb::psql(QStringLiteral(
        "CREATE OR REPLACE FUNCTION sp_kv_chkTrainer(p_regisno text, p_id text, p_name text, p_mode text,"
        " p_self text) RETURNS SETOF text[]"
        " LANGUAGE sql AS $$ SELECT NULL::text[] WHERE false $$"));
    frmTrainerType t;
    ASSERT_TRUE(SelectOrganisation(t.cboOrgan, kOrg));
    t.cmdAdd_Click();
    t.cboID->setEditText(QStringLiteral("T2"));
    t.cboDescription->setEditText(QStringLiteral("Bob"));
    Choose(t.chkIsInTrainer, true);
    t.cboEmpID->setEditText(QStringLiteral("E1"));
    t.SearchEmployeeBy(true);
    ASSERT_TRUE(LocateComboItem(t.cboProvider, QStringLiteral("PI"), 10, QStringLiteral("R")));
    ui->expectMessage(QStringLiteral("106"));
    t.cmdUpdate_Click();
    EXPECT_EQ(t.EditMode, "ADD");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM kv_trainer")), "1");
}

// Cancel resets an edit screen with the focus on the id; Exit empties the status-bar hint.
TEST_F(ProviderScreens, CancelReturnsToTheIdAndExitClearsTheHint)
{
    mdiMain main;
    auto hint = [] { return StatusLabelText().trimmed(); };
    frmTrainProviderType provider;
    frmTrainerType trainer;
    for (MasterEdit* e : std::initializer_list<MasterEdit*>{&provider, &trainer}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->show();
        e->cmdAdd_Click();
        e->cboDescription->setFocus();
        e->cmdCancel->click();
        EXPECT_TRUE(e->focusWidget() == e->cboID || e->focusWidget() == e->cboID->lineEdit());
        ShowStatusLabel(HintAdding);
        e->cmdExit->click();
        EXPECT_EQ(hint(), "");
    }
    QPointer<frmTrainProvider> providers = new frmTrainProvider;   // lists delete themselves once closed
    QPointer<frmTrainer> trainers = new frmTrainer;
    for (MasterList* l : std::initializer_list<MasterList*>{providers, trainers}) {
        ShowStatusLabel(HintDeleteCancelled);
        l->cmdExit->click();
        EXPECT_EQ(hint(), "") << l->objectName().toStdString();
    }
    delete providers.data();
    delete trainers.data();
}

} // namespace

// The user's keys and the focus leaving a box arrive at an editable combo box itself, not
// at its line edit; each screen reacts to them there.
TEST_F(ProviderScreens, KeysAndLeavingReachTheScreensThroughTheComboBoxes)
{
    testdb::writeSetup({QStringLiteral("[StringKey]"), QStringLiteral("UcaseKey=true")});
    struct Restore { ~Restore() { testdb::writeSetup(); } } restore;
    auto key = [](QWidget* w, int k, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    };
    auto leave = [](QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    };

    // Provider: leaving the state or the country upper-cases it.
    frmTrainProviderType f;
    ASSERT_TRUE(SelectOrganisation(f.cboOrgan, kOrg));
    f.cmdAdd_Click();
    for (QComboBox* c : {f.cboState, f.cboCountry}) {
        c->setEditText(QStringLiteral("perak"));
        leave(c);
        EXPECT_EQ(c->currentText(), "PERAK") << c->objectName().toStdString();
    }

    // Trainer: Enter in the employee id searches for the employee.
    AddEmployee(QStringLiteral("E1"), QStringLiteral("Ann Lee"));
    frmTrainerType t;
    ASSERT_TRUE(SelectOrganisation(t.cboOrgan, kOrg));
    t.cmdAdd_Click();
    Choose(t.chkIsInTrainer, true);
    t.cboEmpID->setEditText(QStringLiteral("E1"));
    key(t.cboEmpID, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.cboEmpName->currentText(), "Ann Lee");
    EXPECT_EQ(t.txtDept->text(), "Finance");

    // Assignment: Enter in the key box loads the key; Esc resets the screen.
    AddProvider(QStringLiteral("PA"), QStringLiteral("Alpha"), QStringLiteral("E"));
    AddCourse(QStringLiteral("C1"));
    frmGrpTrainCourse s;
    ASSERT_TRUE(SelectOrganisation(s.cboOrgan, kOrg));
    s.cboKey->setEditText(QStringLiteral("c1"));
    key(s.cboKey, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(s.EditMode, "UPD");
    EXPECT_EQ(s.cboGrpDesc->currentText(), "Course C1");
    EXPECT_EQ(s.lstLeft->count(), 1);
    key(s.cboGrpDesc, Qt::Key_Escape, QString());
    EXPECT_EQ(s.EditMode, "");
    EXPECT_EQ(s.lstLeft->count(), 0);
}

// A prefix typed into a box that already lists items stays the prefix: the box does not
// complete it to a listed item, so the search and the save get what the user typed.
TEST_F(ProviderScreens, TypedTextIsNotCompletedFromTheListedItems)
{
    auto type = [](QComboBox* c, const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(c, &press);
        }
    };
    AddEmployee(QStringLiteral("E10"), QStringLiteral("Ann Lee"));
    AddProvider(QStringLiteral("PA"), QStringLiteral("Alpha"), QStringLiteral("E"));
    frmTrainerType t;
    ASSERT_TRUE(SelectOrganisation(t.cboOrgan, kOrg));
    t.cmdAdd_Click();
    Choose(t.chkIsInTrainer, true);
    t.cboEmpID->setEditText(QStringLiteral("E10"));
    t.SearchEmployeeBy(true);
    ASSERT_EQ(t.cboEmpName->currentText(), "Ann Lee");
    frmTrainProviderType f;
    ASSERT_TRUE(SelectOrganisation(f.cboOrgan, kOrg));
    f.cmdAdd_Click();
    f.cboState->addItem(QStringLiteral("PERAK"));

    const struct { QComboBox* box; QString item; QString typed; } cases[] = {
        {t.cboEmpID, QString(), QStringLiteral("E1")},
        {t.cboEmpName, QString(), QStringLiteral("Ann")},
        {t.cboID, QStringLiteral("T100"), QStringLiteral("T1")},
        {t.cboDescription, QStringLiteral("Annabel"), QStringLiteral("Anna")},
        {f.cboState, QString(), QStringLiteral("PER")},
    };
    for (const auto& c : cases) {
        if (!c.item.isEmpty())
            c.box->addItem(c.item);
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(c.box, &in);
        c.box->setEditText(QString());
        type(c.box, c.typed);
        EXPECT_EQ(c.box->currentText(), c.typed) << c.box->objectName().toStdString();
    }
}

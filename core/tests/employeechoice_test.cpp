// The employee part of the one-employee screens: searches, the access check, the lock of
// EmpMode, and the id a write may act for.
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/testing/uikeys.h"
#include "core/tests/userfixture.h"
#include "core/ui/choice.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QToolButton>
#include <QWidget>

namespace {

// Seeds one organisation with two departments and three employees, and an access group GRPC that
// covers only ORGC's D1, then logs the test in as that group's user.
class EmployeeChoiceTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        QueryValue(QStringLiteral("INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORGC', 'Choice Org') ON CONFLICT DO NOTHING"));
        QueryValue(QStringLiteral("INSERT INTO yv_department (regisno, deptcode, deptname) VALUES ('ORGC', 'D1', 'Sales'), ('ORGC', 'D2', 'Plant') ON CONFLICT DO NOTHING"));
        QueryValue(QStringLiteral("INSERT INTO yv_employee (regisno, empid, empname, deptcode) VALUES "
                                  "('ORGC', 'E001', 'Adam Smith', 'D1'), ('ORGC', 'E002', 'Adam Jones', 'D2'), "
                                  "('ORGC', 'E010', 'Betty Adams', 'D1') ON CONFLICT DO NOTHING"));
        QueryValue(QStringLiteral("INSERT INTO yv_accessgroup (accesscode, regisno, deptcode) VALUES ('GRPC', 'ORGC', 'D1') ON CONFLICT DO NOTHING"));
        // The user "sales" may work on the Sales department only: E002 is refused.
        fixture::addUser(fixture::User{QStringLiteral("sales"), QStringLiteral("pw"), QStringLiteral("5"),
                                       QStringLiteral("0"), {}, QStringLiteral("GRPC")});
        gUserID = QStringLiteral("sales");
        gUserAccess = QStringLiteral("GRPC");
        testdb::searchListsEveryEmployee();

        // The item is a 40-character name field followed by a 20-character code field: "Choice
        // Org" padded right to 40 and "ORGC" padded left with 16 blanks, 60 characters in all.
        cboOrgan->addItem(QStringLiteral("Choice Org").leftJustified(40) + QStringLiteral("ORGC").rightJustified(20));
        cboOrgan->setCurrentIndex(0);
        // The reset callback counts each call and then really resets the choice. The admitted
        // callback records whichever id the choice reports at that moment. Both lambdas read
        // choice through this, so they see the pointer assigned here.
        choice = new EmployeeChoice(&screen, cboOrgan, {.reset = [this] { ++resets; choice->reset(); },
                                                        .admitted = [this] { admittedIds << choice->admittedId(); }});
        screen.show();
    }

    // The parent widget must be declared before cboOrgan, because members are built in declaration
    // order and cboOrgan is created as its child.
    QWidget screen;
    QComboBox* cboOrgan = new QComboBox(&screen);
    EmployeeChoice* choice = nullptr;
    int resets = 0;
    QStringList admittedIds;
};

} // namespace

TEST_F(EmployeeChoiceTest, SearchesChooseTheFirstEmployeeAndTheAccessCheckAdmitsOrResets)
{
    struct Case {
        const char* what;
        bool byId;
        QString text;
        QStringList messages;
        QStringList admitted;   // ids handed to the screen
        int resets;
        QString mode;           // EmpMode afterwards
        QString shownId;
    };
    // Worked case: "Adam" by name finds Adam Jones and Adam Smith ordered by name, so Jones (E002,
    // in D2) comes first; GRPC covers only D1, so message 265 shows, one reset runs and nothing is
    // admitted.
    const Case cases[] = {
        {"id prefix, first admitted", true, "E0", {}, {"E001"}, 0, "UPD", "E001"},
        {"name prefix, first by name refused", false, "Adam", {"265"}, {}, 1, "", ""},
        {"id refused", true, "E002", {"265"}, {}, 1, "", ""},
        {"id not found resets", true, "ZZ", {"201"}, {}, 1, "", ""},
        {"name not found empties the last employee, the typed name stays", false, "Zed", {"201"}, {}, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a reset choice, and the counters are cleared after it, so they
        // reflect only this case's click.
        choice->reset();
        resets = 0;
        admittedIds.clear();
        // Expected messages are registered before the click because the search shows them during
        // the click.
        for (const QString& m : c.messages)
            ui->expectMessage(m);
        (c.byId ? choice->cboEmpID : choice->cboEmpName)->setEditText(c.text);
        (c.byId ? choice->cmdEmpIDSearch : choice->cmdEmpNameSearch)->click();
        ui->verify();
        EXPECT_EQ(admittedIds, c.admitted);
        EXPECT_EQ(resets, c.resets);
        EXPECT_EQ(choice->EmpMode, c.mode);
        EXPECT_EQ(choice->admittedId(), c.shownId);
        // After a refusal both the admitted id and the id list's text are empty; only the name
        // list may keep what was typed.
        EXPECT_EQ(choice->cboEmpID->currentText(), c.shownId);
    }
}

TEST_F(EmployeeChoiceTest, ANameChoosesTheIdAtItsPlaceOnce)
{
    choice->cboEmpID->setEditText(QStringLiteral("E0"));
    choice->cmdEmpIDSearch->click();
    // The "E0" search fills both lists with the same three rows in id order, so index 2 is Betty
    // Adams in the name list and E010 in the id list.
    ASSERT_EQ(choice->cboEmpName->count(), 3);
    admittedIds.clear();
    Choose(choice->cboEmpName, 2);   // Betty Adams
    EXPECT_EQ(admittedIds, QStringList{"E010"});
    EXPECT_EQ(choice->cboEmpID->currentIndex(), 2);
    ui->expectMessage("265");
    // Index 1 is Adam Jones of D2, whom GRPC does not cover: message 265 shows, one reset runs and
    // the admitted id empties.
    Choose(choice->cboEmpName, 1);   // Adam Jones, another department
    ui->verify();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(choice->admittedId(), "");
}

TEST_F(EmployeeChoiceTest, EmpModeLocksBothListsUntilEscOrAdd)
{
    choice->cboEmpID->setEditText(QStringLiteral("E001"));
    choice->cmdEmpIDSearch->click();
    ASSERT_EQ(choice->EmpMode, "UPD");
    for (QComboBox* c : {choice->cboEmpID, choice->cboEmpName}) {
        c->setFocus();
        const QString before = c->currentText();
        testui::type(&screen, QStringLiteral("X"));
        testui::press(&screen, Qt::Key_Return);   // no search: no box, no new choice
        EXPECT_EQ(c->currentText(), before);
    }
    EXPECT_EQ(admittedIds.size(), 1);
    // Escape leaves the locked mode through the reset callback, which empties the id list.
    testui::press(&screen, Qt::Key_Escape);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(choice->cboEmpID->count(), 0);

    // Unlocked: typing stops at 10 characters; Enter searches.
    choice->cboEmpID->setFocus();
    // The eleven typed characters stop at ten: "E0000000001" shows as "E000000000".
    testui::type(&screen, QStringLiteral("E0000000001"));
    EXPECT_EQ(choice->cboEmpID->currentText(), "E000000000");
    choice->cboEmpID->setEditText(QString());
    testui::type(&screen, QStringLiteral("E01"));
    // Enter on the unlocked id list searches by prefix; "E01" matches only E010, which is in D1
    // and is admitted.
    testui::press(&screen, Qt::Key_Return);
    EXPECT_EQ(admittedIds.last(), "E010");
}

TEST_F(EmployeeChoiceTest, AWriteActsOnlyForTheAdmittedEmployee)
{
    choice->cboEmpID->setEditText(QStringLiteral("E001"));
    choice->cmdEmpIDSearch->click();
    struct Case {
        const char* what;
        QString typed;
        bool allowed;
    };
    const Case cases[] = {
        {"the admitted id", "E001", true},
        {"the admitted id in another case and with blanks", " e001 ", true},
        {"another id typed after Add", "E002", false},
        {"a blank id", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choice->EmpMode.clear();   // Add lets the lists take typing again
        choice->cboEmpID->setEditText(c.typed);
        if (!c.allowed)
            ui->expectMessage("200");
        // The typed id is compared with the admitted one after trimming and ignoring case, so "
        // e001 " passes; any other id, or a blank one, shows message 200 and returns false.
        EXPECT_EQ(choice->requireAdmitted(), c.allowed);
        ui->verify();
    }
    choice->reset();
    choice->cboEmpID->setEditText(QStringLiteral("E001"));
    ui->expectMessage("200");   // nobody admitted after a reset
    EXPECT_FALSE(choice->requireAdmitted());
}

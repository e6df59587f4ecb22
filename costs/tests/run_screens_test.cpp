// The materials of a run and the cost lines of a run: courses found among those with runs,
// runs picked by start date, whole replace-all saves, lines known by their cost type's code,
// and the run's cost print read back from PDF.
#include "costs/tests/costsfixture.h"

#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"
#include "costs/frmCostType.h"
#include "costs/frmGrpMaterialCourse.h"
#include "report/testing/previewtext.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

class RunScreens : public CostScreens {
protected:
    void SetUp() override
    {
        CostScreens::SetUp();
        for (const char* m : {"M1", "M2", "M3", "M4"})
            Material(m, QStringLiteral("Material %1").arg(QString::fromLatin1(m)));
    }
    void TearDown() override
    {
        CloseReportPreviews();
        CostScreens::TearDown();
    }
    static std::unique_ptr<frmGrpMaterialCourse> Assign()
    {
        auto s = std::make_unique<frmGrpMaterialCourse>();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        return s;
    }
    static std::unique_ptr<frmCostType> Lines()
    {
        auto s = std::make_unique<frmCostType>();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        return s;
    }
    // Finds course C1 by its id and picks its first run (05/03/2026).
    template <typename Screen>
    static void PickC1(Screen* s, QComboBox* id)
    {
        id->setEditText("c1");
        s->Search(true);
        ASSERT_EQ(id->currentText(), "C1");
        ASSERT_EQ(s->cboDateStart->currentText(), kMarch);
    }
    static QStringList Items(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    static int Row(const Grid* g, const QString& code)
    {
        for (int r = 1; r <= g->maxRows(); ++r)
            if (g->text(3, r) == code)
                return r;
        return 0;
    }
    static void AddLine(frmCostType* s, const QString& code, const QString& amount)
    {
        s->cmdAdd_Click();
        ASSERT_TRUE(LocateComboItem(s->cboCostType, code, 10, "R"));
        s->txtAmount->setText(amount);
        s->cmdUpdate_Click();
    }
};

TEST_F(RunScreens, CoursesWithRunsAreFoundByIdOrDescriptionAndTheirRunsListed)
{
    ASSERT_EQ(Write("sp_kv_insUpdDelCourseType2", {kOrg, "C%1", "Percent course", "SK", "0", "", "0", "ADD"}), "ok");
    AddRun("C%1", "01/06/2026");
    auto s = Assign();
    s->cboKey->setEditText("C%");
    s->Search(true);
    EXPECT_EQ(Items(s->cboKey), QStringList{"C%1"});
    EXPECT_EQ(s->cboGrpDesc->currentText(), "Percent course");
    s->Cancel();
    s->cboKey->setEditText("c");
    s->Search(true);
    EXPECT_EQ(Items(s->cboKey), (QStringList{"C%1", "C1", "C2"}));

    s->Cancel();
    s->cboGrpDesc->setEditText("SAFE");
    s->Search(false);
    EXPECT_EQ(s->cboKey->currentText(), "C1");
    EXPECT_EQ(Items(s->cboDateStart), (QStringList{kMarch, kMay}));
    EXPECT_EQ(s->EditMode, "UPD");
    EXPECT_TRUE(s->cmdUpdate->isEnabled());
    EXPECT_EQ(Codes(s->lstLeft), (QStringList{"M1", "M2", "M3", "M4"}));

    // A course without runs is not found; the search says so and resets the screen.
    s->Cancel();
    s->cboKey->setEditText("C3");
    ui->expectMessage(MsgNotFound);
    s->Search(true);
    EXPECT_EQ(s->cboDateStart->count(), 0);
    EXPECT_FALSE(s->cmdUpdate->isEnabled());
}

TEST_F(RunScreens, MovedMaterialsAreSavedWholeForTheChosenRunOnly)
{
    OnRun("C1", kMay, "M4");
    struct Move { void (*mover)(QListWidget*, QListWidget*); QStringList marked; bool fromRight; };
    struct Case { QString name; QVector<Move> moves; QString stored; };
    const QVector<Case> cases = {
        {"one", {{ListAddOne, {"M2"}, false}}, "M1,M2"},
        {"two then one back", {{ListAddOne, {"M2", "M3"}, false}, {ListDelOne, {"M1"}, true}}, "M2,M3"},
        {"all", {{ListAddAll, {}, false}}, "M1,M2,M3,M4"},
        {"all then all back", {{ListAddAll, {}, false}, {ListDelAll, {}, true}}, ""},
        {"all back then one", {{ListDelAll, {}, true}, {ListAddOne, {"M4"}, false}}, "M4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        OnRun("C1", kMarch, "M1");
        auto s = Assign();
        PickC1(s.get(), s->cboKey);
        for (const Move& m : c.moves) {
            Mark(m.fromRight ? s->lstRight : s->lstLeft, m.marked);
            m.mover(s->lstLeft, s->lstRight);
        }
        s->Save();
        EXPECT_EQ(hint(), HintText("012"));   // the reset after the save keeps it
        EXPECT_EQ(RunMaterials(kMarch), c.stored);
        EXPECT_EQ(RunMaterials(kMay), "M4");
        PickC1(s.get(), s->cboKey);
        EXPECT_EQ(Codes(s->lstRight).join(u','), c.stored);
        ASSERT_EQ(Write("sp_kv_InsUpdDelGrpMatCourse", {kOrg, "C1", kMarch, "", "DEL"}), "ok");
    }
}

// A save that fails on its second link writes nothing: the run keeps its old set and the
// screen its lists, without "saved".
TEST_F(RunScreens, FailedSaveKeepsTheOldSet)
{
    OnRun("C1", kMarch, "M1");
    auto s = Assign();
    PickC1(s.get(), s->cboKey);
    ListDelAll(s->lstLeft, s->lstRight);
    Mark(s->lstLeft, {"M2", "M3"});
    ListAddOne(s->lstLeft, s->lstRight);
    ASSERT_EQ(Codes(s->lstRight), (QStringList{"M2", "M3"}));
    ASSERT_EQ(Write("sp_kv_insUpdDelMaterialType", {kOrg, "M3", "", "0", "", "DEL"}), "ok");
    ui->expectBox("does not exist");
    s->Save();
    EXPECT_EQ(RunMaterials(kMarch), "M1");
    EXPECT_NE(hint(), hintText("012"));
    EXPECT_EQ(Codes(s->lstRight), (QStringList{"M2", "M3"}));
}

// A course whose runs are gone by the time it is picked (C3 has none) leaves no run to save
// to: Update names the missing start date.
TEST_F(RunScreens, ARunIsRequiredOnBothScreens)
{
    auto s = Assign();
    s->cboKey->addItem("C3");
    Choose(s->cboKey, 0);
    ASSERT_TRUE(s->cmdUpdate->isEnabled());
    ui->expectMessage(MsgRequiredField);
    s->Save();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Date Start"));

    auto c = Lines();
    PickC1(c.get(), c->cboCourseID);
    c->cboDateStart->clear();
    c->cmdAdd_Click();
    ASSERT_TRUE(LocateComboItem(c->cboCostType, "FEE", 10, "R"));
    c->txtAmount->setText("5");
    ui->expectMessage(MsgRequiredField);
    c->cmdUpdate_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Date Start")) << ui->shown.last().text.toStdString();
    EXPECT_EQ(CostLines(), "");
}

TEST_F(RunScreens, CostLinesAreAddedChangedAndDeletedOnOneRun)
{
    Cost(kMay, "FEE", "70");
    auto s = Lines();
    PickC1(s.get(), s->cboCourseID);
    EXPECT_EQ(s->cboDescription->currentText(), "Safety first");
    AddLine(s.get(), "FEE", "100.50");
    AddLine(s.get(), "MEAL", "20");
    EXPECT_EQ(hint(), hintText("012"));
    EXPECT_EQ(s->cboDateStart->currentText(), kMarch);
    EXPECT_FALSE(s->txtAmount->isEnabled());
    ASSERT_EQ(s->grdCostType->maxRows(), 2);
    EXPECT_EQ(s->grdCostType->text(1, 1), "Course fee");
    EXPECT_EQ(s->grdCostType->text(2, 1), "100.50");

    // A type the run has, added again.
    s->cmdAdd_Click();
    ASSERT_TRUE(LocateComboItem(s->cboCostType, "MEAL", 10, "R"));
    s->txtAmount->setText("1");
    ui->expectMessage(MsgRecordExists);
    s->cmdUpdate_Click();

    s->grdCostType->clickCell(1, Row(s->grdCostType, "MEAL"));
    EXPECT_EQ(s->EditMode, "UPD");
    EXPECT_FALSE(s->cboCostType->isEnabled());
    EXPECT_EQ(CodeRight(s->cboCostType->currentText(), 10), "MEAL");
    s->txtAmount->setText("25");
    s->cmdUpdate_Click();

    // A delete runs the whole validation: a blank amount stops it.
    s->grdCostType->clickCell(1, Row(s->grdCostType, "FEE"));
    s->txtAmount->clear();
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgRequiredField);
    s->cmdDelete_Click();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Amount"));
    EXPECT_EQ(s->EditMode, "UPD");
    s->txtAmount->setText("100.50");
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    s->cmdDelete_Click();
    EXPECT_EQ(CostLines(), "C1|05/03|FEE|100.50;C1|05/03|MEAL|25.00;C1|03/05|FEE|70.00");
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    s->cmdDelete_Click();
    EXPECT_EQ(CostLines(), "C1|05/03|MEAL|25.00;C1|03/05|FEE|70.00");
    EXPECT_EQ(s->grdCostType->maxRows(), 1);

    // Another run shows its own lines.
    Choose(s->cboDateStart, 1);
    ASSERT_EQ(s->grdCostType->maxRows(), 1);
    EXPECT_EQ(s->grdCostType->text(2, 1), "70.00");
}

// A picked line belongs to its run: choosing another run or course lets it go (amount
// emptied, Update and Delete off), so neither button writes a line the screen did not load;
// a line of the new run picked afterwards is written as usual.
TEST_F(RunScreens, AnotherRunOrCourseLetsThePickedLineGo)
{
    const QString lines = "C1|05/03|FEE|100.00;C1|03/05|FEE|200.00;C2|10/02|FEE|300.00";
    struct Case {
        const char* path;
        QString firstRun;                          // the run whose line is picked
        std::function<void(frmCostType*)> change;  // then another key is chosen
        QString after;                             // what a line picked and set to 7 there leaves
    };
    const QList<Case> cases = {
        {"another run", kMarch, [](frmCostType* s) { Choose(s->cboDateStart, 1); },
         "C1|05/03|FEE|100.00;C1|03/05|FEE|7.00;C2|10/02|FEE|300.00"},
        {"another run, then Delete", kMay, [](frmCostType* s) { Choose(s->cboDateStart, 0); },
         "C1|05/03|FEE|7.00;C1|03/05|FEE|200.00;C2|10/02|FEE|300.00"},
        {"another course by Enter", kMarch,
         [](frmCostType* s) {
             s->cboDescription->setEditText("Second");
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(s->cboDescription->lineEdit(), &enter);
             ASSERT_EQ(s->cboCourseID->currentText(), "C2");
         },
         "C1|05/03|FEE|100.00;C1|03/05|FEE|200.00;C2|10/02|FEE|7.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        testdb::psql("DELETE FROM kv_coursecost");
        Cost(kMarch, "FEE", "100");
        Cost(kMay, "FEE", "200");
        Cost(kC2Run, "FEE", "300", "C2");
        auto s = Lines();
        PickC1(s.get(), s->cboCourseID);
        Choose(s->cboDateStart, s->cboDateStart->findText(c.firstRun));
        s->grdCostType->clickCell(1, Row(s->grdCostType, "FEE"));
        ASSERT_TRUE(s->cmdDelete->isEnabled());
        s->txtAmount->setText("150");
        c.change(s.get());
        EXPECT_EQ(s->txtAmount->text(), QString());
        EXPECT_EQ(s->EditMode, "ADD");
        EXPECT_FALSE(s->cmdUpdate->isEnabled());
        EXPECT_FALSE(s->cmdDelete->isEnabled());
        EXPECT_TRUE(s->cmdAdd->isEnabled());
        s->cmdUpdate->click();
        s->cmdDelete->click();
        EXPECT_EQ(CostLines(), lines);

        s->grdCostType->clickCell(1, Row(s->grdCostType, "FEE"));
        s->txtAmount->setText("7");
        s->cmdUpdate->click();
        EXPECT_EQ(CostLines(), c.after);
    }
    ui->verify();
}

// Two cost types with one text: each line is changed and deleted by its own code.
TEST_F(RunScreens, LinesOfTwoTypesWithOneTextStayApart)
{
    testdb::psql("INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder)"
                 " VALUES ('COSTTYPE', '1', 'FEE2', 'Eng', 'Course fee', 9)");
    Cost(kMarch, "FEE", "10");
    Cost(kMarch, "FEE2", "20");
    auto s = Lines();
    PickC1(s.get(), s->cboCourseID);
    ASSERT_EQ(s->grdCostType->text(1, 1), s->grdCostType->text(1, 2));
    s->grdCostType->clickCell(1, Row(s->grdCostType, "FEE2"));
    EXPECT_EQ(CodeRight(s->cboCostType->currentText(), 10), "FEE2");
    s->txtAmount->setText("30");
    s->cmdUpdate_Click();
    EXPECT_EQ(CostLines(), "C1|05/03|FEE|10.00;C1|05/03|FEE2|30.00");
    s->grdCostType->clickCell(1, Row(s->grdCostType, "FEE"));
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    s->cmdDelete_Click();
    EXPECT_EQ(CostLines(), "C1|05/03|FEE2|30.00");
}

// A line whose cost type has left the list shows its own type (added to the list) and a
// change is written onto that line, never onto the type chosen before.
TEST_F(RunScreens, ALineWhoseTypeLeftTheListKeepsItsType)
{
    testdb::psql("INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder)"
                 " VALUES ('COSTTYPE', '1', 'OLD', 'Eng', 'Old levy', 9)");
    Cost(kMarch, "FEE", "10");
    Cost(kMarch, "OLD", "20");
    testdb::psql("DELETE FROM ox_reference WHERE reftype = 'COSTTYPE' AND refcode = 'OLD'");
    auto s = Lines();
    PickC1(s.get(), s->cboCourseID);
    s->grdCostType->clickCell(1, Row(s->grdCostType, "FEE"));
    s->grdCostType->clickCell(1, Row(s->grdCostType, "OLD"));
    EXPECT_EQ(CodeRight(s->cboCostType->currentText(), 10), "OLD");
    s->txtAmount->setText("30.005");   // more decimals than an amount keeps
    ui->expectMessage(MsgTooManyDigits);
    s->cmdUpdate_Click();
    EXPECT_EQ(CostLines(), "C1|05/03|FEE|10.00;C1|05/03|OLD|20.00");
    s->txtAmount->setText("30");
    s->cmdUpdate_Click();
    EXPECT_EQ(CostLines(), "C1|05/03|FEE|10.00;C1|05/03|OLD|30.00");
    s->grdCostType->clickCell(1, Row(s->grdCostType, "OLD"));
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    s->cmdDelete_Click();
    EXPECT_EQ(CostLines(), "C1|05/03|FEE|10.00");
}

// The print selects one run by its date, day and month at their places, and names the cost
// types in the user's language.
TEST_F(RunScreens, PrintShowsTheChosenRunOnly)
{
    InstallReportTemplates();
    QTemporaryDir out;
    testdb::psql(QStringLiteral("INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder)"
                                " VALUES ('COSTTYPE', '1', 'FEE', 'BM', 'Yuran kursus', 1);"));
    gLanguage = QStringLiteral("BM");
    Cost(kMarch, "FEE", "111");
    Cost(kMarch, "MEAL", "22.5");
    Cost(kMay, "FEE", "777");
    auto s = Lines();
    PickC1(s.get(), s->cboCourseID);
    s->cmdPrint_Click();
    const QString text = PrintedPreviewText(out.filePath("cost.pdf"));
    EXPECT_TRUE(text.contains("Course Cost Listing"));
    EXPECT_TRUE(text.contains("111.00"));
    EXPECT_TRUE(text.contains("133.50"));
    EXPECT_FALSE(text.contains("777.00"));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Yuran kursus\\s+FEE\\s+111\\.00")))) << text.toStdString();
}

} // namespace

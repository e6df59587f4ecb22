// The trainer profile screen: education and working-experience rows of a trainer.
#include "providers/tests/providersfixture.h"

#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/screenregistry.h"
#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/pickers.h"
#include "providers/frmTrainerProfile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <functional>

namespace {

// Every test starts with two external providers: PA, with trainer T1 (Ann, no employee), and PZ,
// with no trainers. The asserts show that choosing the organisation lands on PA and T1.
class TrainerProfile : public ProvidersFixture {
protected:
    void SetUp() override
    {
        ProvidersFixture::SetUp();
        AddProvider(QStringLiteral("PA"), QStringLiteral("Alpha"), QStringLiteral("E"));
        AddProvider(QStringLiteral("PZ"), QStringLiteral("Zulu"), QStringLiteral("E"));
        AddTrainer(QStringLiteral("T1"), QStringLiteral("Ann"), {}, QStringLiteral("PA"));
    }

    // Fills the education boxes of the row being edited. The qualification is always BSc, so the
    // duplicate refusals below turn only on school, major and dates.
    static void Education(frmTrainerProfile& p, const QString& school, const QString& major, const QString& start,
                          const QString& end)
    {
        p.txtSchoolName->setText(school);
        p.txtQualification->setText(QStringLiteral("BSc"));
        p.txtMajor->setText(major);
        p.mskEduPeriodStart->setText(start);
        p.mskEduPeriodEnd->setText(end);
    }
    static QStringList EducationRows()
    {
        // Reads the table, not the grid, with dates formatted as the screen types them and ordered
        // by start, so a row reads like "Poly|Art|05/06/2003|04/06/2005".
        return QueryRows(QStringLiteral("SELECT schoolname::text, major::text, to_char(periodstart, 'DD/MM/YYYY'),"
                                        " to_char(periodend, 'DD/MM/YYYY') FROM kv_trainereducation"
                                        " ORDER BY periodstart"));
    }
};

TEST_F(TrainerProfile, EducationRowsAreAddedChangedByTheirOldValuesAndDeleted)
{
    frmTrainerProfile p;
    ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
    ASSERT_EQ(CodeLeft(p.cboTrainerID->currentText(), 10), "T1");
    // Before Add the entry boxes are disabled and only the buttons act.
    EXPECT_TRUE(p.cmdAdd->isEnabled());
    EXPECT_FALSE(p.txtSchoolName->isEnabled());

    p.cmdAdd_Click();
    Education(p, QStringLiteral("Uni 'A'"), QStringLiteral("Maths"), QStringLiteral("01/01/2000"),
              QStringLiteral("01/01/2000"));   // an end equal to the start passes
    p.cmdUpdate_Click();
    p.cmdAdd_Click();
    Education(p, QStringLiteral("Poly"), QStringLiteral("Art"), QStringLiteral("05/06/2003"),
              QStringLiteral("04/06/2005"));
    p.cmdUpdate_Click();
    // After two saves the grid holds two rows and the screen is back in browse mode: EditMode is
    // empty and the boxes are disabled again.
    EXPECT_EQ(p.grdEduBackground->maxRows(), 2);
    EXPECT_EQ(p.EditMode, "");
    EXPECT_FALSE(p.txtSchoolName->isEnabled());

    // Refusals keep the typed values and write nothing.
    struct Refusal {
        QString start, end, msg;
    };
    // The first case is an impossible date, the second a blank end mask, and the third an end a
    // day before its start, refused with "504". The last has the first stored row's dates, with
    // school and major differing only by case and a trailing space, and is still refused as
    // existing.
    const QList<Refusal> refusals = {
        {QStringLiteral("31/02/2001"), QStringLiteral("01/03/2001"), MsgInvalidDate},
        {QStringLiteral("01/03/2001"), QStringLiteral("__/__/____"), MsgRequiredField},
        {QStringLiteral("02/03/2001"), QStringLiteral("01/03/2001"), QStringLiteral("504")},
        {QStringLiteral("01/01/2000"), QStringLiteral("01/01/2000"), MsgRecordExists},
    };
    for (const Refusal& r : refusals) {
        p.cmdAdd_Click();
        Education(p, QStringLiteral("uni 'a' "), QStringLiteral("MATHS"), r.start, r.end);
        // The message is queued before the save so the dialog the save raises is matched and
        // answered.
        ui->expectMessage(r.msg);
        p.cmdUpdate_Click();
        // A refused save stays in ADD with the typed text, trailing space included; Cancel clears
        // it before the next case.
        EXPECT_EQ(p.EditMode, "ADD") << r.msg.toStdString();
        EXPECT_EQ(p.txtSchoolName->text(), "uni 'a' ");
        p.cmdCancel_Click();
    }
    // No refusal stored anything, so the table still holds only the two saved rows.
    EXPECT_EQ(EducationRows().size(), 2);

    // Changing the second row into a copy of the first is refused.
    p.PickRow(2);
    ASSERT_EQ(p.txtSchoolName->text(), "Poly");
    Education(p, QStringLiteral("Uni 'A'"), QStringLiteral("Maths"), QStringLiteral("01/01/2000"),
              QStringLiteral("01/01/2000"));
    // The duplicate check also applies when changing a row; a refused change stays in UPD.
    ui->expectMessage(MsgRecordExists);
    p.cmdUpdate_Click();
    EXPECT_EQ(p.EditMode, "UPD");

    // Saving a picked row unchanged, or changed, names it by the values it was picked with.
    p.PickRow(2);
    // Picking row 2 again replaced the refused duplicate in the boxes with the stored Poly values,
    // so this save writes the row unchanged.
    p.cmdUpdate_Click();
    p.PickRow(2);
    p.txtMajor->setText(QStringLiteral("Design"));
    p.cmdUpdate_Click();
    // Row 2 keeps its school and dates with the new major and row 1 is untouched, so the update
    // found the row by the values it was picked with.
    EXPECT_EQ(EducationRows(), (QStringList{QStringLiteral("Uni 'A'|Maths|01/01/2000|01/01/2000"),
                                            QStringLiteral("Poly|Design|05/06/2003|04/06/2005")}));

    p.PickRow(1);
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    // Answering No keeps the picked row in UPD and deletes nothing; the Yes below removes row 1,
    // the earliest start.
    p.cmdDelete_Click();
    EXPECT_EQ(p.EditMode, "UPD");
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    p.cmdDelete_Click();
    EXPECT_EQ(EducationRows(), QStringList{QStringLiteral("Poly|Design|05/06/2003|04/06/2005")});
    EXPECT_EQ(p.grdEduBackground->maxRows(), 1);
}

// A row changed or deleted on another workstation after the grid was read: its delete deletes
// nothing and says so ("914"), the grid shows the rows as stored, and the row, picked again as
// it is shown now, is deleted by the next Delete.
TEST_F(TrainerProfile, ADeleteOfARowChangedOnAnotherWorkstationDeletesNothingAndTheNextDeleteDeletesIt)
{
    // tab 0 is education and 1 is experience. other is the SQL run after the row is picked,
    // standing for the other workstation's change.
    struct Case {
        const char* what;
        int tab;
        const char* other;
        const char* table;
        const char* column;     // the grid's column 4
        QString shown;          // in its first row after "914"
        QStringList rest;       // the table's column after the second Delete
    };
    // The first two cases change the picked row's column value and the third deletes the row. For
    // the first, the grid then shows PHYSICS first, and after the second delete only ART remains.
    const Case cases[] = {
        {"education, major changed", 0, "UPDATE kv_trainereducation SET major = 'PHYSICS' WHERE major = 'MATHS'",
         "kv_trainereducation", "major", QStringLiteral("PHYSICS"), {QStringLiteral("ART")}},
        {"experience, position changed", 1, "UPDATE kv_trainerexperience SET position = 'CHIEF' WHERE position = 'CLERK'",
         "kv_trainerexperience", "position", QStringLiteral("CHIEF"), {QStringLiteral("HEAD")}},
        {"education, deleted", 0, "DELETE FROM kv_trainereducation WHERE major = 'MATHS'",
         "kv_trainereducation", "major", QStringLiteral("ART"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from two rows per table, MATHS and CLERK having the earliest
        // starts, so PickRow(1) picks those rows on either tab.
        QueryValue(QStringLiteral("DELETE FROM kv_trainereducation; DELETE FROM kv_trainerexperience;"
                                  " INSERT INTO kv_trainereducation VALUES"
                                  " ('ORGP', 'T1', 'UNI', 'BSC', 'MATHS', '2000-01-01', '2003-01-01'),"
                                  " ('ORGP', 'T1', 'POLY', 'BA', 'ART', '2004-01-01', '2005-01-01');"
                                  " INSERT INTO kv_trainerexperience VALUES"
                                  " ('ORGP', 'T1', '2006-01-01', '2007-01-01', 'CLERK', 'FILING'),"
                                  " ('ORGP', 'T1', '2008-01-01', '2009-01-01', 'HEAD', 'PLANNING')"));
        frmTrainerProfile p;
        ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
        p.tabEduExp->setCurrentIndex(c.tab);
        Grid* grid = c.tab == 0 ? p.grdEduBackground : p.grdWorkingExperiences;
        const int column = 4;   // the major, the position
        const QString rows = QStringLiteral("SELECT %1::text FROM %2 ORDER BY periodstart").arg(c.column, c.table);
        // The row is picked before the other change, and the expected contents are read after it,
        // so they hold what the grid should show once reloaded.
        p.PickRow(1);
        QueryValue(c.other);
        const QStringList stored = QueryRows(rows);
        // The two messages are expected in this order: the confirmation, answered Yes, then "914"
        // when the delete finds no matching row.
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        ui->expectMessage(QStringLiteral("914"));
        p.cmdDelete_Click();
        ui->verify();
        // The stale delete left the table exactly as the other workstation left it.
        EXPECT_EQ(QueryRows(rows), stored);
        QStringList shown;
        // The grid was reloaded from the table, so its column 4 matches the stored rows one for
        // one.
        for (int row = 1; row <= grid->maxRows(); ++row)
            shown << grid->text(column, row);
        EXPECT_EQ(shown, stored);
        EXPECT_EQ(grid->text(column, 1), c.shown);
        EXPECT_EQ(p.EditMode, "");
        // No row is picked after the reload, so Delete is disabled until the next pick.
        EXPECT_FALSE(p.cmdDelete->isEnabled());

        // Picked again as now shown, the first row is deleted. In the third case this is the
        // remaining ART row, leaving the table and grid empty.
        p.PickRow(1);
        ui->expectMessage(MsgConfirmDelete, AnswerYes);
        p.cmdDelete_Click();
        ui->verify();
        EXPECT_EQ(QueryRows(rows), c.rest);
        EXPECT_EQ(grid->maxRows(), c.rest.size());
    }
}

TEST_F(TrainerProfile, ExperienceRowsCheckDatesFirstAndRoundTrip)
{
    frmTrainerProfile p;
    ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
    p.tabEduExp->setCurrentIndex(1);
    p.cmdAdd_Click();
    // The end 31/01/2010 is one day before the start 01/02/2010, and the position is still blank.
    p.mskExpPeriodStart->setText(QStringLiteral("01/02/2010"));
    p.mskExpPeriodEnd->setText(QStringLiteral("31/01/2010"));
    ui->expectMessage(QStringLiteral("504"));   // before the blank position is noticed
    p.cmdUpdate_Click();
    // The same ADD goes on after the refusal; with a valid end and a position filled in, the save
    // stores the row.
    p.mskExpPeriodEnd->setText(QStringLiteral("01/02/2012"));
    p.txtPosition->setText(QStringLiteral("Lead"));
    p.txtResponsibilities->setPlainText(QStringLiteral("Teaching\nMarking"));
    p.cmdUpdate_Click();
    ASSERT_EQ(p.grdWorkingExperiences->maxRows(), 1);
    // Column 5 shows the responsibilities with their line break kept.
    EXPECT_EQ(p.grdWorkingExperiences->text(5, 1), "Teaching\nMarking");
    p.PickRow(1);
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    p.cmdDelete_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*)::text FROM kv_trainerexperience")), "0");
}

// Whether a grid cell's text fits the cell, wrapped at word boundaries when the column wraps.
bool ShownWhole(Grid* grid, int col, int row)
{
    QTableView* view = grid->view();
    // Grid rows and columns count from 1, with row 0 holding the headers, while model indexes
    // count from 0; grid row 1, column 1 is model index (0, 0).
    const QRect cell = view->visualRect(view->model()->index(row - 1, col - 1));
    // The focus-frame margin plus one pixel is taken off both sides of the cell before measuring.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int width = cell.width() - 2 * margin;
    const int flags = grid->isColumnWrapped(col) ? int(Qt::TextWordWrap) : 0;
    // The measuring rect is 1 << 20 pixels tall so the wrapped height is never clipped, and the
    // test compares it with the cell height itself.
    const QRect need = view->fontMetrics().boundingRect(QRect(0, 0, width, 1 << 20), flags, grid->text(col, row));
    // The text counts as whole only if both its width and its wrapped height fit the cell.
    return need.width() <= width && need.height() <= cell.height();
}

// A text of exactly `length` characters made of words.
QString Words(const QString& sentence, int length)
{
    QString text;
    // The sentence is repeated with a space until the text reaches the length, then cut one short
    // and ended with a full stop. For "ab" and length 5: "ab ab " becomes "ab a" plus "." This
    // needs a length of at least one.
    while (text.size() < length)
        text += sentence + u' ';
    return text.left(length - 1) + u'.';
}

TEST_F(TrainerProfile, GridsShowEveryFieldAtItsFullLengthWholeAndFillTheirWidth)
{
    const QString id = QStringLiteral("TRN2026-01");
    AddTrainer(id, QStringLiteral("Full Length Trainer"), {}, QStringLiteral("PA"));
    // The school, qualification and major are 100, 50 and 50 characters, the same limits the paste
    // test below checks, followed by five empty arguments and the mode.
    ASSERT_TRUE(Call("sp_kv_insUpdDelProfileEdu",
                     {kOrg, id, Words(QStringLiteral("Universiti Teknologi Malaysia, Skudai Campus"), 100),
                      Words(QStringLiteral("Bachelor of Engineering (Hons)"), 50),
                      Words(QStringLiteral("Occupational Safety and Health"), 50), QStringLiteral("01/07/2001"),
                      QStringLiteral("30/06/2005"), {}, {}, {}, {}, {}, QStringLiteral("ADD")}))
        << gLastError.toStdString();
    // The position is 50 characters and the responsibilities 500, again the field limits.
    ASSERT_TRUE(Call("sp_kv_insUpdDelProfileExp",
                     {kOrg, id, QStringLiteral("01/07/2005"), QStringLiteral("31/12/2012"),
                      Words(QStringLiteral("Senior Safety and Health Training Manager"), 50),
                      Words(QStringLiteral("Plans and delivers safety courses for plant supervisors, coaches"
                                           " new trainers and reviews course materials every year"), 500),
                      {}, {}, {}, {}, QStringLiteral("ADD")}))
        << gLastError.toStdString();
    frmTrainerProfile p;
    p.resize(796, 538);   // the room of a screen in an 800 x 600 main window
    // The screen is shown so the views get real geometry before cells are measured.
    p.show();
    ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
    // Trainer entries begin with the trainer's code, so the trainer is found by prefix.
    const int trainer = p.cboTrainerID->findText(id, Qt::MatchStartsWith);
    ASSERT_GE(trainer, 0);
    Choose(p.cboTrainerID, trainer);
    for (Grid* grid : {p.grdEduBackground, p.grdWorkingExperiences}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        p.tabEduExp->setCurrentWidget(grid->parentWidget());
        // Pending events are processed so the tab just shown lays out its grid before its cells
        // are measured.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(grid->maxRows(), 1);
        for (int col = 1; col <= grid->maxCols(); ++col)
            EXPECT_TRUE(ShownWhole(grid, col, 1)) << "column " << grid->text(col, 0).toStdString() << ": \""
                                                  << grid->text(col, 1).toStdString() << "\"";
        // The columns fill the grid's width: no empty space after the last, none out of sight.
        QTableView* view = grid->view();
        // The view's columns count from 0, so maxCols minus one is the last column; its right edge
        // must equal the viewport's width.
        const int last = grid->maxCols() - 1;
        EXPECT_EQ(view->columnViewportPosition(last) + view->columnWidth(last), view->viewport()->width());
    }
}

TEST_F(TrainerProfile, WithoutATrainerNothingIsShownOrAdded)
{
    AddTrainer(QStringLiteral("T2"), QStringLiteral("Bob"), {}, QStringLiteral("PA"));
    // Only T1 gets an education row; the T2 added above has none.
    ASSERT_TRUE(Call("sp_kv_insUpdDelProfileEdu", {kOrg, QStringLiteral("T1"), QStringLiteral("Uni"), QStringLiteral("BSc"),
                                                   QStringLiteral("Maths"), QStringLiteral("1/1/2000"),
                                                   QStringLiteral("1/1/2001"), {}, {}, {}, {}, {}, QStringLiteral("ADD")}));
    frmTrainerProfile p;
    ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
    // T1 is current first, so its one row is shown.
    EXPECT_EQ(p.grdEduBackground->maxRows(), 1);
    // The next trainer of the provider has rows of its own.
    Choose(p.cboTrainerID, 1);
    EXPECT_EQ(p.grdEduBackground->maxRows(), 0);
    Choose(p.cboTrainerID, 0);
    EXPECT_EQ(p.grdEduBackground->maxRows(), 1);
    // A provider without trainers.
    ASSERT_TRUE(LocateComboItem(p.cboProvider, QStringLiteral("PZ"), 10, QStringLiteral("R")));
    EXPECT_EQ(p.cboTrainerID->count(), 0);
    EXPECT_EQ(p.grdEduBackground->maxRows(), 0);
    EXPECT_FALSE(p.cmdAdd->isEnabled());
    // An organisation without providers.
    ASSERT_TRUE(LocateComboItem(p.cboProvider, QStringLiteral("PA"), 10, QStringLiteral("R")));
    // ORGQ has no providers, so the provider and trainer lists are empty and Add stays disabled.
    ASSERT_TRUE(SelectOrganisation(p.cboOrgan, QStringLiteral("ORGQ")));
    EXPECT_EQ(p.cboProvider->count(), 0);
    EXPECT_EQ(p.grdEduBackground->maxRows(), 0);
    EXPECT_FALSE(p.cmdAdd->isEnabled());
}

// The profile of a trainer whose stored employee the user may not see says so and shows none
// of its rows, on either tab; the next trainer, whose employee the user sees, shows his.
TEST_F(TrainerProfile, TheProfileOfATrainerOfAnEmployeeOutOfSightSaysSoAndShowsNothing)
{
    AddProvidersAndEmployeesOfSales();
    AddTrainer(QStringLiteral("T8"), QStringLiteral("Hid"), QStringLiteral("E1"), QStringLiteral("PI"));
    AddTrainer(QStringLiteral("T9"), QStringLiteral("Bob"), QStringLiteral("E10"), QStringLiteral("PI"));
    for (const char* trainer : {"T8", "T9"}) {
        // Education calls take the key, five values, five blanks and the mode, thirteen arguments;
        // experience calls take the key, four values, four blanks and the mode, eleven.
        const QStringList key{kOrg, QString::fromLatin1(trainer)};
        ASSERT_TRUE(Call("sp_kv_insUpdDelProfileEdu", key + QStringList{QStringLiteral("Uni"), QStringLiteral("BSc"),
                                                                        QStringLiteral("Maths"), QStringLiteral("1/1/2000"),
                                                                        QStringLiteral("1/1/2001")}
                                                          + QStringList(5) + QStringList{QStringLiteral("ADD")}));
        ASSERT_TRUE(Call("sp_kv_insUpdDelProfileExp", key + QStringList{QStringLiteral("1/1/2002"), QStringLiteral("1/1/2003"),
                                                                        QStringLiteral("Lead"), QStringLiteral("All")}
                                                          + QStringList(4) + QStringList{QStringLiteral("ADD")}));
    }
    // Access is narrowed only after every row is stored; from here the screen sees as SALES, which
    // admits E10 but not E1.
    gUserAccess = QStringLiteral("SALES");
    frmTrainerProfile p;
    ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
    // Choosing provider PI makes T8 current, whose employee E1 is hidden, so the message appears
    // and no education row is shown.
    ui->expectMessage(MsgNoEmployeeAccess);
    ASSERT_TRUE(LocateComboItem(p.cboProvider, QStringLiteral("PI"), 10, QStringLiteral("R")));
    ui->verify();
    ASSERT_EQ(CodeLeft(p.cboTrainerID->currentText(), 10), "T8");
    EXPECT_EQ(p.grdEduBackground->maxRows(), 0);
    // Switching to the experience tab for the same trainer says so again and shows nothing there
    // either.
    ui->expectMessage(MsgNoEmployeeAccess);
    p.tabEduExp->setCurrentIndex(1);
    ui->verify();
    EXPECT_EQ(p.grdWorkingExperiences->maxRows(), 0);
    // T9's employee E10 is admitted, so his rows appear on both tabs with no message expected.
    Choose(p.cboTrainerID, 1);
    EXPECT_EQ(p.grdWorkingExperiences->maxRows(), 1);
    p.tabEduExp->setCurrentIndex(0);
    EXPECT_EQ(p.grdEduBackground->maxRows(), 1);
}

// With the setup's upper-casing on, leaving any of the five text boxes upper-cases it.
TEST_F(TrainerProfile, LeavingATextBoxUpperCasesItWhenTheSetupAsks)
{
    testdb::writeSetup({QStringLiteral("[StringKey]"), QStringLiteral("UcaseKey=true")});
    // The destructor restores the default setup even when an assertion ends the test early.
    struct Restore { ~Restore() { testdb::writeSetup(); } } restore;
    frmTrainerProfile p;
    ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
    // The text accessor is separate because the responsibilities box is a plain-text editor and is
    // read with toPlainText.
    struct Box { int tab; QWidget* box; std::function<QString()> text; };
    const QList<Box> boxes = {
        {0, p.txtSchoolName, [&] { return p.txtSchoolName->text(); }},
        {0, p.txtQualification, [&] { return p.txtQualification->text(); }},
        {0, p.txtMajor, [&] { return p.txtMajor->text(); }},
        {1, p.txtPosition, [&] { return p.txtPosition->text(); }},
        {1, p.txtResponsibilities, [&] { return p.txtResponsibilities->toPlainText(); }},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        // Moving to another tab starts a new Add there; on the same tab Add is pressed only when
        // no edit is open. So the three education boxes share one Add, and the two experience
        // boxes another.
        if (p.tabEduExp->currentIndex() != b.tab) {
            p.tabEduExp->setCurrentIndex(b.tab);
            p.cmdAdd_Click();
        } else if (p.EditMode.isEmpty()) {
            p.cmdAdd_Click();
        }
        ASSERT_TRUE(b.box->isEnabled());
        // The typed key stays lower case while the box has focus; only the focus-out event
        // upper-cases it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(b.box, &press);
        ASSERT_EQ(b.text(), "a");
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(b.box, &leave);
        EXPECT_EQ(b.text(), "A");
    }
}

} // namespace

// Closing the screen stores nothing and asks nothing: a row typed over and not stored is kept
// for the session and comes back, unstored, when the trainer's row is picked again.
TEST_F(TrainerProfile, ARowLeftUnstoredByExitIsKeptAndShownAgainWhenPickedAgain)
{
    mdiMain main;   // its status bar tells
    {
        frmTrainerProfile p;
        ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
        p.cmdAdd_Click();
        Education(p, QStringLiteral("Poly"), QStringLiteral("Art"), QStringLiteral("05/06/2003"),
                  QStringLiteral("04/06/2005"));
        p.cmdUpdate_Click();
        p.PickRow(1);
        // The status is cleared first, so an empty hint after close shows that closing said
        // nothing.
        ShowStatusLabel(QString());
        p.close();   // picked, nothing typed: nothing said
        EXPECT_EQ(ShownHint(), "");
    }
    {
        frmTrainerProfile p;
        ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
        p.PickRow(1);
        p.txtMajor->setText(QStringLiteral("Design"));
        p.cmdExit->click();
        // Exit after typing over a picked row stores nothing and shows hint "142" naming the row's
        // school.
        EXPECT_EQ(ShownHint(), HintText(QStringLiteral("142"), QStringLiteral("Poly")));
    }
    frmTrainerProfile p;
    ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
    p.PickRow(1);
    // Picking the same row on a new screen brings back the typed Design with hint "144", while the
    // table still holds Art until the save below.
    EXPECT_EQ(ShownHint(), HintText(QStringLiteral("144")));
    EXPECT_EQ(p.txtMajor->text(), "Design");
    EXPECT_EQ(EducationRows(), QStringList{QStringLiteral("Poly|Art|05/06/2003|04/06/2005")});
    p.cmdUpdate_Click();
    EXPECT_EQ(EducationRows(), QStringList{QStringLiteral("Poly|Design|05/06/2003|04/06/2005")});
}

// A login that ends with the screen open (its windows go as the login screen comes back): the
// row typed over is kept as Exit keeps it, for the same user's next login.
TEST_F(TrainerProfile, ARowTypedOverWhenTheLoginEndsIsKeptAsExitKeepsIt)
{
    mdiMain main;
    // The registry outlives a single test, so the screen is registered only if no earlier test
    // did.
    if (!IsScreenRegistered(QStringLiteral("frmTrainerProfile")))
        RegisterScreen(QStringLiteral("frmTrainerProfile"), [] { return new frmTrainerProfile; });
    auto* open = qobject_cast<frmTrainerProfile*>(ShowScreen(QStringLiteral("frmTrainerProfile")));
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(SelectOrganisation(open->cboOrgan, kOrg));
    open->cmdAdd_Click();
    Education(*open, QStringLiteral("Poly"), QStringLiteral("Art"), QStringLiteral("05/06/2003"),
              QStringLiteral("04/06/2005"));
    open->cmdUpdate_Click();
    open->PickRow(1);
    open->txtMajor->setText(QStringLiteral("Design"));
    // Dropping every screen stands for the end of the login; the windows are let settle before the
    // screen is looked for.
    DropScreens();
    SettleWindows(50);
    EXPECT_EQ(FindScreen(QStringLiteral("frmTrainerProfile")), nullptr);

    // Reopened for the same user, the screen brings the typed-over row back unstored, as after
    // Exit.
    open = qobject_cast<frmTrainerProfile*>(ShowScreen(QStringLiteral("frmTrainerProfile")));
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(SelectOrganisation(open->cboOrgan, kOrg));
    open->PickRow(1);
    EXPECT_EQ(ShownHint(), HintText(QStringLiteral("144")));
    EXPECT_EQ(open->txtMajor->text(), "Design");
    EXPECT_EQ(EducationRows(), QStringList{QStringLiteral("Poly|Art|05/06/2003|04/06/2005")});
    // The screens are dropped again before main goes out of scope.
    DropScreens();
    SettleWindows(50);
}

// Each text field of the profile's rows takes a paste longer than its field whole and refuses
// it at the save, naming the field and its limit; nothing is stored and the typing stays.  A
// pasted position is stored as shown, its line breaks as spaces.
TEST_F(TrainerProfile, APasteLongerThanItsFieldIsRefusedAtTheSaveAndKept)
{
    frmTrainerProfile p;
    // The screen is shown so the focus check after a refused save has a real focus widget.
    p.show();
    ASSERT_TRUE(SelectOrganisation(p.cboOrgan, kOrg));
    // Starts an Add on the given tab with valid values in every box, so only the pasted field can
    // cause a refusal.
    const auto fill = [&p](int tab) {
        p.tabEduExp->setCurrentIndex(tab);
        p.cmdAdd_Click();
        if (tab == 0) {
            Education(p, QStringLiteral("UNI"), QStringLiteral("MATHS"), QStringLiteral("01/01/2000"),
                      QStringLiteral("01/01/2004"));
        } else {
            p.mskExpPeriodStart->setText(QStringLiteral("01/02/2010"));
            p.mskExpPeriodEnd->setText(QStringLiteral("01/02/2012"));
            p.txtPosition->setText(QStringLiteral("LEAD"));
            p.txtResponsibilities->setPlainText(QStringLiteral("TEACHING"));
        }
    };
    // One count over both tables, so a stray row in either makes it nonzero.
    const QString rows = QStringLiteral("SELECT (SELECT count(*) FROM kv_trainereducation)"
                                        " + (SELECT count(*) FROM kv_trainerexperience)");
    struct Case { int tab; QWidget* box; int limit; };
    const QVector<Case> cases = {{0, p.txtSchoolName, 100}, {0, p.txtQualification, 50}, {0, p.txtMajor, 50},
                                 {1, p.txtPosition, 50}, {1, p.txtResponsibilities, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        fill(c.tab);
        // The paste is always longer than the limit: 150 characters for the 50 and 100 limits, 501
        // for the 500 limit.
        const QString pasted = QString(qMax(150, c.limit + 1), u'X');
        // The box keeps the whole paste; paste returns the text the box then holds.
        EXPECT_EQ(testui::paste(c.box, pasted), pasted);
        ui->expectMessage(MsgTooLong);
        p.cmdUpdate_Click();
        ASSERT_FALSE(ui->shown.isEmpty());
        // The refusal message ends with the field's limit, e.g. " (at most 50 characters)".
        EXPECT_TRUE(ui->shown.last().text.endsWith(QStringLiteral(" (at most %1 characters)").arg(c.limit)))
            << ui->shown.last().text.toStdString();
        EXPECT_EQ(GridDetail::text(c.box), pasted);
        // Focus is put back on the box that was refused, and the row stays in ADD with nothing
        // stored.
        EXPECT_EQ(p.focusWidget(), c.box);
        EXPECT_EQ(p.EditMode, "ADD");
        EXPECT_EQ(QueryValue(rows), "0");
        p.cmdCancel_Click();
    }

    fill(1);
    // Each of \r\n, \n and \r becomes one space, giving "SENIOR TRAINER AND COACH".
    testui::paste(p.txtPosition, QStringLiteral("SENIOR\r\nTRAINER\nAND\rCOACH"));
    p.cmdUpdate_Click();
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT position::text FROM kv_trainerexperience")),
              "SENIOR TRAINER AND COACH");
}

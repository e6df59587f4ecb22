// Control fillers over real results, and the server-side date checks.
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QApplication>
#include <QFormLayout>
#include <QListWidget>

namespace {

// Counts handler calls and records the combo's text at each call, to show which item was current
// when the handler ran.
struct Handler : QObject {
    int calls = 0;
    QStringList seen;
    QComboBox* cbo = nullptr;
    void onChoose() { ++calls; seen << cbo->currentText(); }
};

// Turns a list of array literals into a one-column VALUES query, one array per row, and wraps it
// for the array-reading fillers.
Statement rows(const char* arrays)
{
    return SqlArrays(QString::fromLatin1("SELECT a FROM (VALUES %1) v(a)").arg(QString::fromLatin1(arrays)));
}

} // namespace

class Fillers : public DbTest {
protected:
    // Tests change the date and time globals, so they are put back to their defaults before the
    // database fixture tears down.
    void TearDown() override
    {
        gDateFormat = QStringLiteral("DD/MM/YYYY");
        gDateSep = QStringLiteral("/");
        gTimeFormat.clear();
        DbTest::TearDown();
    }
};

TEST_F(Fillers, FillComboChoosesTheFirstItemOnceAndClearingRunsNoHandler)
{
    QComboBox cbo;
    Handler h;
    h.cbo = &cbo;
    OnChoose(&cbo, &h, &Handler::onChoose);

    ASSERT_TRUE(ExecSQL(rows("(ARRAY['first']), (ARRAY['second'])")));
    FillCombo(&cbo, true);
    EXPECT_EQ(cbo.count(), 2);
    EXPECT_EQ(h.calls, 1);
    EXPECT_EQ(h.seen, QStringList{"first"});
    EXPECT_TRUE(gFound);
    // Columns are read from index 1, so gData[1] is the single column of the last row read.
    EXPECT_EQ(gData[1], "second");   // gData holds the last row

    ASSERT_TRUE(ExecSQL(rows("(ARRAY['x'])")));
    FillCombo(&cbo, false);           // clearing and filling without a choice
    EXPECT_EQ(h.calls, 1);
    EXPECT_EQ(cbo.count(), 1);
    EXPECT_EQ(cbo.currentIndex(), -1);   // nothing chosen: a required combo still reads blank
    EXPECT_EQ(cbo.currentText(), "");

    ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY['x'] WHERE false"))));
    // The flag cannot choose anything when there are no rows, so the handler count stays at 1 and
    // gFound is false.
    FillCombo(&cbo, true);            // empty result: nothing selected whatever the flag
    EXPECT_EQ(cbo.count(), 0);
    EXPECT_EQ(h.calls, 1);
    EXPECT_FALSE(gFound);

    QComboBox typed;                  // an editable combo loses its typed text too
    typed.setEditable(true);
    typed.setEditText(QStringLiteral("typed"));
    ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY['x'] WHERE false"))));
    FillCombo(&typed, true);
    EXPECT_EQ(typed.currentText(), "");
}

TEST_F(Fillers, FillComboShowsPeriodsInTheUserLayout)
{
    gDateFormat = QStringLiteral("MM-DD-YYYY");
    gDateSep = QStringLiteral("-");
    QComboBox cbo;
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['01/02/2007 - 28/02/2007']), (ARRAY['Remark 01/02/2007'])")));
    FillCombo(&cbo, false);
    // Each period end is read as day/month/year and rewritten in the user layout: "01/02/2007"
    // becomes "02-01-2007". The remark is not wholly a date, so it stays as read.
    EXPECT_EQ(cbo.itemText(0), "02-01-2007 - 02-28-2007");
    EXPECT_EQ(cbo.itemText(1), "Remark 01/02/2007");
}

TEST_F(Fillers, FillListAndFillComboPairKeepRowOrder)
{
    QListWidget lst;
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['b','x']), (ARRAY['a','y'])")));
    // Rows keep their query order, "b" before "a", and no list item is selected.
    FillList(&lst);
    ASSERT_EQ(lst.count(), 2);
    EXPECT_EQ(lst.item(0)->text(), "b");
    EXPECT_TRUE(lst.selectedItems().isEmpty());

    EmployeePicker picker(QStringLiteral("cboEmpID"), QStringLiteral("cboEmpName"));
    Handler h;
    h.cbo = picker.idCombo();
    OnChoose(picker.idCombo(), &h, &Handler::onChoose);
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['E001','Ahmad']), (ARRAY['E002','Mei Ling']), (ARRAY['E003','Ravi'])")));
    // Column 1 fills the id list and column 2 the name list, at the same indexes; the choice runs
    // the id handler once, for E001.
    FillComboPair(picker.idCombo(), picker.nameCombo(), true);
    EXPECT_EQ(h.calls, 1);
    EXPECT_EQ(picker.employeeId(), "E001");
    EXPECT_EQ(picker.employeeName(), "Ahmad");

    // Choosing a name chooses the matching id: the id handler runs once.
    emit picker.nameCombo()->activated(2);
    EXPECT_EQ(h.calls, 2);
    EXPECT_EQ(picker.employeeId(), "E003");
    // Choosing an id puts the name in step.
    Choose(picker.idCombo(), 1);
    EXPECT_EQ(h.calls, 3);
    EXPECT_EQ(picker.employeeName(), "Mei Ling");

    // Filled without a choice: neither box has a selection and no handler runs.
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['E009','Siti'])")));
    FillComboPair(picker.idCombo(), picker.nameCombo(), false);
    EXPECT_EQ(h.calls, 3);
    EXPECT_EQ(picker.idCombo()->count(), 1);
    EXPECT_EQ(picker.employeeId(), "");
    EXPECT_EQ(picker.employeeName(), "");
}

// Grid cells are addressed as column then row, both counted from 1. Column 1 is a checkbox,
// columns 3 to 6 are declared formats, and column 2 is undeclared.
TEST_F(Fillers, FillGridConvertsDeclaredColumnsAndEveryShapedValueAndStripesRows)
{
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    gTimeFormat = QStringLiteral("12H");
    Grid grd;
    grd.setMaxCols(6);
    grd.setColumnType(1, Grid::CellType::CheckBox);
    grd.setColumnFormat(3, Grid::Format::Date);
    grd.setColumnFormat(4, Grid::Format::Period);
    grd.setColumnFormat(5, Grid::Format::Time);
    grd.setColumnFormat(6, Grid::Format::DateTime);
    grd.setMaxRows(9);   // old rows go

    ASSERT_TRUE(ExecSQL(rows(
        "(ARRAY['1','05/01/2005','05/01/2005','01/02/2007 - 28/02/2007','13:45:00','05/01/2005 08:30:00']),"
        "(ARRAY['0','2005-01-05','2005-01-05','x','00:10','05/01/2005 23:59']),"
        "(ARRAY['0','c','31/12/1999','','12:00:00','bad'])")));
    FillGrid(&grd);

    EXPECT_EQ(grd.maxRows(), 3);
    EXPECT_TRUE(grd.isChecked(1, 1));
    EXPECT_EQ(grd.value(1, 2), "0");
    // Converted because it is shaped like a date; "2005-01-05" is not in that shape and "c" is not
    // a date, so both stay as read.
    EXPECT_EQ(grd.text(2, 1), "01/05/2005");            // undeclared, but shaped like a date
    EXPECT_EQ(grd.text(2, 2), "2005-01-05");
    EXPECT_EQ(grd.text(3, 1), "01/05/2005");
    EXPECT_EQ(grd.text(3, 2), "2005-01-05");            // year first with hyphens: as read
    EXPECT_EQ(grd.text(3, 3), "12/31/1999");
    EXPECT_EQ(grd.text(4, 1), "02/01/2007 - 02/28/2007");
    EXPECT_EQ(grd.text(4, 2), "x");
    // In 12-hour layout 13:45:00 shows as 01:45 PM, 00:10 as 12:10 AM and 12:00:00 as 12:00 PM. A
    // date-time shows its date, three blanks, then its time.
    EXPECT_EQ(grd.text(5, 1), "01:45 PM");
    EXPECT_EQ(grd.text(5, 2), "12:10 AM");
    EXPECT_EQ(grd.text(5, 3), "12:00 PM");
    EXPECT_EQ(grd.text(6, 1), "01/05/2005   08:30 AM");
    EXPECT_EQ(grd.text(6, 2), "01/05/2005   11:59 PM");
    EXPECT_EQ(grd.text(6, 3), "bad");
    // Rows alternate white and grey, starting with white on row 1.
    EXPECT_EQ(grd.rowBackground(1), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(grd.rowBackground(2), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(grd.rowBackground(3), QColor(0xFF, 0xFF, 0xFF));
    // gData keeps the last row as read; only the grid shows the converted date.
    EXPECT_EQ(gData[3], "31/12/1999");

    gTimeFormat.clear();
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['0','a','b','c','13:45:00','x'])")));
    FillGrid(&grd);
    EXPECT_EQ(grd.maxRows(), 1);
    // With no time layout set, the time shows in 24-hour form without seconds.
    EXPECT_EQ(grd.text(5, 1), "13:45");

    ASSERT_TRUE(ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY['x'] WHERE false"))));
    FillGrid(&grd);
    EXPECT_EQ(grd.maxRows(), 0);
    EXPECT_FALSE(gFound);
}

// An undeclared column shows what is shaped like a date, a period, a time or a date-time in
// the user's layout; what only looks like one stays as read.
TEST_F(Fillers, ShapedValuesAreShownInTheUsersLayout)
{
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    gTimeFormat = QStringLiteral("12H");
    const QList<std::pair<const char*, const char*>> cases = {
        {"13/01/2026", "01/13/2026"},
        {"31/02/2026", "31/02/2026"},   // no such day
        {"99/99/9999", "99/99/9999"},
        {"13/01/26", "13/01/26"},
        {"14:30:00", "02:30 PM"},
        {"14:30", "02:30 PM"},
        {"25:00", "25:00"},
        {"13/01/2026 - 14/02/2026", "01/13/2026 - 02/14/2026"},
        {"13/01/2026 - 30/02/2026", "13/01/2026 - 30/02/2026"},
        {"13/01/2026 08:05:00", "01/13/2026   08:05 AM"},
        {"Room 10/11", "Room 10/11"},
        {"1234567890", "1234567890"},
        {"", ""},
    };
    // Only real dates and times convert. 31/02, 99/99/9999, a two-digit year and 25:00 stay as
    // read. A period converts only when both of its ends are valid dates. Text that merely
    // contains slashes, bare digits and the empty string stay unchanged.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ShowShaped(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(Fillers, AppendingFillerKeepsTheRowsAndLocksWhatItAppends)
{
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    Grid grd;
    grd.setMaxCols(3);
    grd.setColumnType(1, Grid::CellType::CheckBox);
    grd.setColumnFormat(3, Grid::Format::Date);
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['0','a','05/01/2005']),(ARRAY['1','b','06/01/2005'])")));
    FillGrid(&grd);
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['1','c','07/01/2005','extra'])")));
    // The appended row has four values, so the grid widens to four columns. Its date is converted
    // (07/01/2005 becomes 01/07/2005) and it gets its own background colour, while row 2 keeps its
    // grey stripe.
    RetrieveFillGrid2(&grd);

    ASSERT_EQ(grd.maxRows(), 3);
    EXPECT_EQ(grd.maxCols(), 4);
    EXPECT_EQ(grd.text(2, 1), "a");
    EXPECT_EQ(grd.text(2, 3), "c");
    EXPECT_EQ(grd.text(3, 3), "01/07/2005");
    EXPECT_EQ(grd.rowBackground(2), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(grd.rowBackground(3), QColor(0xFA, 0xFD, 0xCE));
    // The appended row takes neither a tick nor typing; the rows before it still do.
    grd.clickCell(1, 3);
    EXPECT_TRUE(grd.isChecked(1, 3));
    EXPECT_FALSE(grd.typeCell(2, 3, "z"));
    EXPECT_TRUE(grd.isCellLocked(4, 3));
    grd.clickCell(1, 1);
    EXPECT_TRUE(grd.isChecked(1, 1));
    EXPECT_TRUE(grd.typeCell(2, 1, "z"));
    // One cell locked by a screen: only that cell.
    grd.setCellLocked(1, 2, true);
    grd.clickCell(1, 2);
    EXPECT_TRUE(grd.isChecked(1, 2));
    EXPECT_TRUE(grd.typeCell(2, 2, "y"));
    // A fill empties the grid, locks and all.
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['0','d','x'])")));
    FillGrid(&grd);
    EXPECT_FALSE(grd.isCellLocked(1, 1));
    EXPECT_EQ(grd.maxRows(), 1);
}

TEST_F(Fillers, CellListTakesColumnOneTrimmedIntoTheActiveCellOnly)
{
    Grid grd;
    grd.setMaxCols(3);
    grd.setMaxRows(2);
    grd.setActiveCell(2, 2);
    // Column 1 of each row is trimmed and a NULL becomes "". Column 2 is ignored.
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['  GOOD      ','x']),(ARRAY['POOR','y']),(ARRAY[NULL,'z'])")));
    RetrieveFillStatus(&grd);
    EXPECT_EQ(grd.comboList(2, 2), QStringList({"GOOD", "POOR", ""}));
    // Only the active cell (2,2) gets the list; its neighbour (1,2) gets none.
    EXPECT_TRUE(grd.comboList(2, 1).isEmpty());
    EXPECT_TRUE(grd.chooseComboCell(2, 2, 1));
    EXPECT_EQ(grd.text(2, 2), "POOR");

    // No data cell active (an empty grid): the rows are read and nothing else changes.
    Grid empty;
    empty.setMaxCols(2);
    ASSERT_TRUE(ExecSQL(rows("(ARRAY['A','1'])")));
    RetrieveFillStatus(&empty);
    EXPECT_TRUE(gFound);
    EXPECT_EQ(empty.maxRows(), 0);
}

TEST_F(Fillers, ReferenceListCarriesItsCodeInTheLastTenCharacters)
{
    QComboBox cbo;
    Handler h;
    h.cbo = &cbo;
    OnChoose(&cbo, &h, &Handler::onChoose);
    // Twelve month items whose last ten characters hold the codes 1 to 12. With the flag false
    // nothing is chosen and the handler does not run. Locating "12" chooses it and runs the
    // handler once.
    FillReferenceCombo(QStringLiteral("month"), &cbo, QStringLiteral("1"), false);
    ASSERT_EQ(cbo.count(), 12);
    EXPECT_EQ(h.calls, 0);
    EXPECT_EQ(CodeRight(cbo.itemText(0), 10), "1");
    EXPECT_EQ(CodeRight(cbo.itemText(11), 10), "12");
    EXPECT_TRUE(LocateComboItem(&cbo, QStringLiteral("12"), 10, QStringLiteral("R")));
    EXPECT_EQ(h.calls, 1);

    FillReferenceCombo(QStringLiteral("ALLJOBLEVEL"), &cbo, QStringLiteral("1"), true);
    EXPECT_EQ(CodeRight(cbo.currentText(), 10), "~~ALL~~");
    EXPECT_EQ(h.calls, 2);
    // Each of these reference types is only checked to give at least one item.
    for (const char* type : {"TRAINTYPE", "DIRECTPAYROLL", "SCHEMETYPE", "KVSTATUS", "BUDGETTYPE", "BUDGETBASEDON",
                             "GRPLEVEL", "GRPCOMPETENCY", "COMPETENCYDESC", "COSTTYPE", "ALLCOMPETENCY",
                             "RPTCOMPETENCY", "ALLPROVIDER", "SCORE"}) {
        FillReferenceCombo(QString::fromLatin1(type), &cbo, QStringLiteral("1"), false);
        EXPECT_GT(cbo.count(), 0) << type;
    }
}

TEST_F(Fillers, OrganisationsAndMasterSettings)
{
    testdb::psql(QStringLiteral(
        "INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORG-B', 'Beta Bhd'), ('ORG-A', 'Alpha Sdn Bhd'),"
        " ('ORG-LONG-CODE-12345', 'Zeta ") + QString(60, u'z') + QStringLiteral("') ON CONFLICT DO NOTHING;"
        "INSERT INTO ox_mastersetting (mastercode, regisno, descr, value1) VALUES ('TRAINAPP', 'ORG-A', 'Approval', 'N') ON CONFLICT DO NOTHING;"));
    QComboBox cbo;
    Handler h;
    h.cbo = &cbo;
    OnChoose(&cbo, &h, &Handler::onChoose);
    // Organisations are listed by name, Alpha, Beta, then Zeta, and the first is chosen once.
    FillOrganisation(&cbo);
    ASSERT_EQ(cbo.count(), 3);
    EXPECT_EQ(h.calls, 1);
    EXPECT_EQ(OrganisationCode(&cbo), "ORG-A");
    EXPECT_TRUE(SelectOrganisation(&cbo, QStringLiteral("ORG-B")));
    EXPECT_EQ(h.calls, 2);
    EXPECT_EQ(OrganisationCode(&cbo), "ORG-B");
    // Each item holds the name in its first 50 characters and the code in its last 20.
    const QString names[] = {"Alpha Sdn Bhd", "Beta Bhd", "Zeta " + QString(45, u'z')};
    const QString codes[] = {"ORG-A", "ORG-B", "ORG-LONG-CODE-12345"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CodeLeft(cbo.itemText(i), 50), names[i]);
        EXPECT_EQ(OrganisationCode(cbo.itemText(i)), codes[i]);
    }

    SelectMaster(QStringLiteral("TRAINAPP"), QStringLiteral("ORG-A"));
    EXPECT_TRUE(gFound);
    // A found master row puts value1 "N" in gData[4]; a miss empties it.
    EXPECT_EQ(gData[4], "N");
    SelectMaster(QStringLiteral("TRAINAPP"), QStringLiteral("ORG-B"));
    EXPECT_FALSE(gFound);
    EXPECT_EQ(gData[4], "");
}

TEST_F(Fillers, ServerDateChecks)
{
    gDateFormat = QStringLiteral("MM/DD/YYYY");
    // 2008 is a leap year and 2007 is not.
    EXPECT_TRUE(IsValidDate(QStringLiteral("02/29/2008")));
    EXPECT_FALSE(IsValidDate(QStringLiteral("02/29/2007")));
    EXPECT_FALSE(IsValidDate(QStringLiteral("04/31/2007")));   // the 31st of a 30-day month
    EXPECT_FALSE(IsValidDate(QStringLiteral("0431/2007")));    // no separator: false, program goes on

    bool ok = false;
    EXPECT_EQ(GetDateDiff(QStringLiteral("Day"), QStringLiteral("02/01/2007"), QStringLiteral("02/28/2007"), &ok), 27);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetDateDiff(QStringLiteral("Day"), QStringLiteral("02/28/2007"), QStringLiteral("02/01/2007")), -27);
    // Counted in calendar months, 31 January to 1 February is one month although only one day
    // apart.
    EXPECT_EQ(GetDateDiff(QStringLiteral("Month"), QStringLiteral("01/31/2007"), QStringLiteral("02/01/2007")), 1);
    // An empty date mask gives 0 and clears ok, without showing a message.
    EXPECT_EQ(GetDateDiff(QStringLiteral("Day"), QStringLiteral("__/__/____"), QStringLiteral("02/01/2007"), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ui->shown.isEmpty());
}

// A small screen built from the kit: an organisation combo whose choice fills the employee
// pair, whose choice fills the grid; and a date box.  Opening it runs the chain of first
// choices once.  With KIT_SCREENSHOT=path it saves a picture of itself (run under Xvfb with
// QT_QPA_PLATFORM=xcb to see real window drawing).
namespace {
class KitScreen : public QWidget {
public:
    QComboBox* cboOrgan = new QComboBox(this);
    EmployeePicker* picker = new EmployeePicker(QStringLiteral("cboEmpID"), QStringLiteral("cboEmpName"), this);
    DateBox* txtDate = new DateBox(this);
    Grid* grdDetail = new Grid(this);
    QStringList chain;

    // Choosing an organisation fills the employee pair with a choice, which runs cboEmpID_Click,
    // which fills the grid. That is why one organisation choice runs the whole chain.
    KitScreen()
    {
        setWindowTitle(QStringLiteral("Screen kit"));
        auto* form = new QFormLayout(this);
        form->addRow(QStringLiteral("Organisation"), cboOrgan);
        form->addRow(QStringLiteral("Employee"), picker);
        form->addRow(QStringLiteral("Date"), txtDate);
        form->addRow(grdDetail);
        grdDetail->setMaxCols(5);
        const char* heads[] = {"Del", "Course", "Start", "Time", "Remark"};
        for (int c = 1; c <= 5; ++c)
            grdDetail->setText(c, 0, QString::fromLatin1(heads[c - 1]));
        grdDetail->setColumnType(1, Grid::CellType::CheckBox);
        grdDetail->setColumnFormat(3, Grid::Format::Date);
        grdDetail->setColumnFormat(4, Grid::Format::Time);
        grdDetail->setColumnWidth(1, 40);
        grdDetail->setColumnWidth(2, 160);
        grdDetail->setLocked(true);
        OnChoose(cboOrgan, this, &KitScreen::cboOrgan_Click);
        OnChoose(picker->idCombo(), this, &KitScreen::cboEmpID_Click);
        resize(640, 400);
    }
    void cboOrgan_Click()
    {
        chain << QStringLiteral("org ") + OrganisationCode(cboOrgan);
        // Ids are the organisation code, "-E" and a number: ORG-A gives ORG-A-E1 to ORG-A-E3.
        ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY[?::text || '-E' || g, 'Employee ' || g] FROM generate_series(1, 3) g"),
                    {OrganisationCode(cboOrgan)}));
        FillComboPair(picker->idCombo(), picker->nameCombo(), true);
    }
    void cboEmpID_Click()
    {
        chain << QStringLiteral("emp ") + picker->employeeId();
        // Row g holds a tick of g mod 2, "Course g", the date "0g/02/2007" and the time
        // "1g:30:00". For row 2 that is "02/02/2007" and "12:30:00".
        ExecSQL(SqlArrays(QStringLiteral("SELECT ARRAY[(g % 2)::text, 'Course ' || g, '0' || g || '/02/2007', "
                                   "'1' || g || ':30:00', '05/01/2005'] FROM generate_series(1, 6) g")));
        FillGrid(grdDetail);
    }
};
} // namespace

TEST_F(Fillers, KitScreenRunsItsChainOfFirstChoicesOnce)
{
    testdb::psql(QStringLiteral("INSERT INTO ox_organisation (regisno, orgname) VALUES ('ORG-A', 'Alpha Sdn Bhd'), ('ORG-B', 'Beta Bhd') "
                                    "ON CONFLICT DO NOTHING"));
    KitScreen screen;
    FillOrganisation(screen.cboOrgan);
    // One organisation step and one employee step show that each first choice ran exactly once.
    EXPECT_EQ(screen.chain, QStringList({"org ORG-A", "emp ORG-A-E1"}));
    EXPECT_EQ(screen.picker->employeeName(), "Employee 1");
    EXPECT_EQ(screen.grdDetail->maxRows(), 6);
    // The default layout is DD/MM/YYYY with no time layout, so row 2 shows its date "02/02/2007"
    // unchanged and its time as "12:30".
    EXPECT_EQ(screen.grdDetail->text(3, 2), "02/02/2007");
    EXPECT_EQ(screen.grdDetail->text(4, 2), "12:30");
    screen.txtDate->setText(QStringLiteral("28/02/2007"));

    screen.show();
    const QString shot = qEnvironmentVariable("KIT_SCREENSHOT");
    // A picture is saved only when KIT_SCREENSHOT names a path. Pending events are processed first
    // so the window has been drawn.
    if (!shot.isEmpty()) {
        QApplication::processEvents();
        EXPECT_TRUE(screen.grab().save(shot));
    }
}

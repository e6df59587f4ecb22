// The main and sub competency screens: one design, run for both kinds.
#include "competency/competencymaster.h"
#include "competency/tests/competencyfixture.h"

#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "report/reportlayout.h"
#include "report/reportpreview.h"

#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

namespace {

// One of the two competency kinds: factories for its list and edit screens, the table and id
// column it writes, an existing id with its description, a second id the tests may set inactive,
// and its report title.
struct Pair {
    const char* name;
    std::function<StatusMasterList*()> list;
    std::function<StatusMasterEdit*()> edit;
    const char* table;
    const char* idCol;
    const char* first;
    const char* firstDesc;
    const char* inactiveOrNew;   // a record the test may make inactive
    const char* report;
};

// The tests rely on these ids existing for ORGC in the fixture's data: M1 "Main One" and M2, S1
// "Sub One" and S4.
const Pair kPairs[] = {
    {"main", [] { return new frmCompFrame; }, [] { return new frmCompFrameType; }, "kv_competencymain",
     "commainid", "M1", "Main One", "M2", "Competency Framework Listing"},
    {"sub", [] { return new frmCompStructure; }, [] { return new frmCompStructureType; }, "kv_competencysub",
     "comsubid", "S1", "Sub One", "S4", "Competency Structure Listing"},
};

// Lets googletest print a parameter as its kind name instead of the struct's raw bytes.
void PrintTo(const Pair& p, std::ostream* os) { *os << p.name; }

class CompetencyPair : public CompetencyFixture, public ::testing::WithParamInterface<Pair> {
protected:
    // Returns "id|description|status" for the kind's table, or "" if there is no row. The table
    // and column names are spliced in with arg because they cannot be bound; only the id is bound.
    QString row(const QString& id) const
    {
        return QueryValue(QStringLiteral("SELECT %1::text || '|' || description::text || '|' || status FROM %2"
                                         " WHERE regisno = 'ORGC' AND %1 = ?")
                              .arg(QString::fromLatin1(GetParam().idCol), QString::fromLatin1(GetParam().table)),
                          {id});
    }
    std::unique_ptr<StatusMasterEdit> editor() const
    {
        std::unique_ptr<StatusMasterEdit> e(GetParam().edit());
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, QStringLiteral("ORGC")));
        return e;
    }
    // Types the id and presses the search button, which loads the record into the screen.
    static void load(StatusMasterEdit& e, const QString& id)
    {
        e.cboID->setEditText(id);
        e.cmdSrcID->click();
    }
    // Links the id into the main/sub grouping, as a main with S1 or as a sub under M1. The link is
    // what makes a later delete end in MsgInUse.
    void group(const QString& id) const
    {
        const bool main = QLatin1String(GetParam().name) == QLatin1String("main");
        ASSERT_EQ(Write(QStringLiteral("sp_kv_InsUpdDelGrpCompMainSub"),
                        {QStringLiteral("ORGC"), main ? id : QStringLiteral("M1"), main ? QStringLiteral("S1") : id,
                         QStringLiteral("UPD")}),
                  "ok");
    }
};

} // namespace

TEST_P(CompetencyPair, AddStoresWhatFitsAndRefusesWhatDoesNot)
{
    const QString firstDesc = QString::fromLatin1(GetParam().firstDesc);
    struct Case {
        QString id, desc, refusal;
    };
    // 10 and 50 characters fit; 11 and 51 are too long. A blank id is required. The lower-case
    // form of the id just added counts as existing, and an upper-cased existing description counts
    // as a duplicate, so ids and descriptions are compared without regard to case.
    const QList<Case> cases = {
        {QStringLiteral("ABCDEFGHIJ"), QString(50, u'd'), QString()},
        {QStringLiteral("ABCDEFGHIJK"), QStringLiteral("Eleven"), MsgTooLong},
        {QStringLiteral("X51"), QString(51, u'e'), MsgTooLong},
        {QStringLiteral("  "), QStringLiteral("Blank"), MsgRequiredField},
        {QStringLiteral("abcdefghij"), QStringLiteral("Again"), MsgRecordExists},
        {QStringLiteral("NEW"), firstDesc.toUpper(), MsgDuplicateEntry},
        {QStringLiteral("Q1"), QStringLiteral("A\"B"), QString()},
        {QStringLiteral("Q2"), QStringLiteral("O'Brien"), QString()},
    };
    auto e = editor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        // Every case starts from Add, so a refusal in one case does not carry into the next.
        e->cmdAdd_Click();
        e->cboID->setEditText(c.id);
        e->cboDescription->setEditText(c.desc);
        if (!c.refusal.isEmpty())
            ui->expectMessage(c.refusal);
        e->cmdUpdate_Click();
        ui->verify();
        // After a save, the mode and id are cleared. After a refusal, the screen stays in ADD with
        // the typed id kept so it can be corrected.
        EXPECT_EQ(e->EditMode, c.refusal.isEmpty() ? QString() : QStringLiteral("ADD"));
        EXPECT_EQ(e->cboID->currentText(), c.refusal.isEmpty() ? QString() : c.id);
    }
    EXPECT_EQ(row("ABCDEFGHIJ"), "ABCDEFGHIJ|" + QString(50, u'd') + "|1");
    EXPECT_EQ(row("Q1"), "Q1|A\"B|1");
    EXPECT_EQ(row("Q2"), "Q2|O'Brien|1");
    // "NEW" is never stored, because its description duplicated an existing one.
    EXPECT_EQ(row("NEW"), "");
}

TEST_P(CompetencyPair, UpdateKeepsItsOwnDescriptionAndAddKeepsTheStatusShown)
{
    const QString first = QString::fromLatin1(GetParam().first);
    const QString other = QString::fromLatin1(GetParam().inactiveOrNew);
    // Sets the second record inactive (status '0') before the screen opens.
    testdb::psql(QStringLiteral("UPDATE %1 SET status = '0' WHERE %2 = '%3'")
                     .arg(QString::fromLatin1(GetParam().table), QString::fromLatin1(GetParam().idCol), other));
    auto e = editor();
    // A lower-case id finds the record, and the box shows the id in its stored case.
    load(*e, first.toLower());
    EXPECT_EQ(e->EditMode, "UPD");
    EXPECT_EQ(e->cboID->currentText(), first);
    // The record's own description, upper-cased with a trailing space, is not a duplicate of
    // itself. It is stored upper-cased and trimmed.
    e->cboDescription->setEditText(QString::fromLatin1(GetParam().firstDesc).toUpper() + u' ');
    e->cmdUpdate_Click();
    EXPECT_EQ(row(first), first + u'|' + QString::fromLatin1(GetParam().firstDesc).toUpper() + "|1");

    // An inactive record shown, then Add: the new record is stored inactive.
    load(*e, other);
    EXPECT_TRUE(e->optInActive->isChecked());
    // Add keeps the Inactive option that the loaded record showed, so the new record is stored
    // with status 0.
    e->cmdAdd_Click();
    EXPECT_TRUE(e->optInActive->isChecked());
    e->cboID->setEditText("LATE");
    e->cboDescription->setEditText("Added late");
    e->cmdUpdate_Click();
    EXPECT_EQ(row("LATE"), "LATE|Added late|0");
}

TEST_P(CompetencyPair, ARefusedDeleteLeavesTheRecordLoadedForUpdate)
{
    const QString first = QString::fromLatin1(GetParam().first);
    group(first);
    auto e = editor();
    load(*e, first);
    // Two messages in this order: the delete question, answered Yes, then MsgInUse, because group
    // linked the record.
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    e->cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(e->EditMode, "UPD");
    // A later Update saves the record; it deletes nothing.
    e->cmdUpdate_Click();
    EXPECT_NE(row(first), "");
}

TEST_P(CompetencyPair, ListDeletesTickedRowsAndNamesTheRefusedOne)
{
    const QString first = QString::fromLatin1(GetParam().first);
    group(first);
    std::unique_ptr<StatusMasterList> list(GetParam().list());
    ASSERT_TRUE(SelectOrganisation(list->cboOrgan, "ORGC"));
    // Ticks every row. All are deleted except the grouped one, and the refusal message ends with
    // two carriage returns and that record's description.
    const int before = list->grid->maxRows();
    for (int r = 1; r <= before; ++r)
        list->grid->clickCell(1, r);
    ui->expectMessage(MsgConfirmDelete, AnswerYes).expectMessage(MsgInUse);
    list->cmdDelete_Click();
    ASSERT_FALSE(ui->shown.isEmpty());
    EXPECT_TRUE(ui->shown.last().text.endsWith("\r\r" + QString::fromLatin1(GetParam().firstDesc)))
        << ui->shown.last().text.toStdString();
    ASSERT_EQ(list->grid->maxRows(), 1);
    EXPECT_EQ(list->grid->text(2, 1), first);
}

TEST_P(CompetencyPair, UpdateClosesTheListWithOrWithoutARowToOpen)
{
    for (bool withRow : {true, false}) {
        SCOPED_TRACE(withRow);
        // A raw pointer is used because Update closes and deletes the list by itself, which the
        // QPointer check below confirms.
        auto* list = GetParam().list();
        ASSERT_TRUE(SelectOrganisation(list->cboOrgan, withRow ? "ORGC" : "ORGD"));
        if (withRow) {
            // With a row selected, Update opens that row's editor as a modal showing the first id;
            // the handler rejects it.
            list->grid->clickCell(2, 1);
            ui->expectModal([&](QDialog* d) {
                EXPECT_EQ(static_cast<StatusMasterEdit*>(d)->cboID->currentText(), GetParam().first);
                return int(QDialog::Rejected);
            });
        } else {
            // ORGD with the grid cleared: Update has no row to open and must still close the list.
            list->grid->clearRows();
        }
        QPointer<StatusMasterList> alive(list);
        list->cmdUpdate->click();
        QApplication::processEvents();
        // deleteLater posts DeferredDelete events, which processEvents does not deliver outside an
        // event loop; sending them here performs the deletion before the check.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());   // closed and deleted
        ui->verify();
    }
}

TEST_P(CompetencyPair, ListingPrintsOnlyTheChosenOrganisation)
{
    InstallReportTemplates();
    QTemporaryDir out;
    std::unique_ptr<StatusMasterList> list(GetParam().list());
    ASSERT_TRUE(SelectOrganisation(list->cboOrgan, "ORGD"));
    list->cmdPrint->click();
    // Collects every top-level ReportPreview; exactly one must have opened.
    QList<ReportPreview*> previews;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ReportPreview*>(w))
            previews << p;
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews.first()->windowTitle(), GetParam().report);
    const QString pdf = out.filePath("listing.pdf");
    // The PDF is written and the preview deleted before the text is read, so no preview window is
    // left over for later tests.
    WritePdf(previews.first()->document(), pdf, previews.first()->windowTitle());
    delete previews.first();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Dee Org"));
    EXPECT_FALSE(text.contains("Cee Org"));
    EXPECT_FALSE(text.contains(GetParam().firstDesc));
    const bool main = QLatin1String(GetParam().name) == QLatin1String("main");
    // Each kind's listing shows only its own table's records for ORGD.
    EXPECT_TRUE(text.contains(main ? "Other Main" : "Other Sub"));
    EXPECT_FALSE(text.contains(main ? "Other Sub" : "Other Main"));
}

// Names each instance after its kind, so test names end in "main" or "sub".
INSTANTIATE_TEST_SUITE_P(Both, CompetencyPair, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

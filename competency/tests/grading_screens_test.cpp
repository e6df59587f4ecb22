// The competency grading list and edit screens and the grading listing, driven offscreen
// against the database.
#include "competency/frmLevelCompGrade.h"
#include "competency/frmLevelCompGradeType.h"
#include "competency/tests/competencyfixture.h"

#include "core/ui/choice.h"
#include "core/ui/pickers.h"
#include "report/testing/previewtext.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Each test starts with no gradings stored, with job levels L1 and L2 for ORGC, L9 for ORGD, and
// division DVX for ORGD, so every screen choice below has a known set of items.
class GradingScreens : public CompetencyFixture {
protected:
    void SetUp() override
    {
        CompetencyFixture::SetUp();
        // Only kv_levelcompgrade is emptied. The division and level rows use ON CONFLICT DO
        // NOTHING, so they are added once and then kept across tests without an insert failing.
        testdb::psql(QStringLiteral(
            "DELETE FROM kv_levelcompgrade;"
            "INSERT INTO yv_division (regisno, divcode, divname) VALUES ('ORGD', 'DVX', 'Overseas')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO kv_joblevel VALUES ('ORGC', 'L1', 'Level one'), ('ORGC', 'L2', 'Level two'),"
            " ('ORGD', 'L9', 'Other level') ON CONFLICT DO NOTHING;"));
    }
    // Reads one ORGC grading's description by its four key parts. A key with no row reads back as
    // "", which the delete checks rely on.
    static QString stored(const QString& type, const QString& unit, const QString& level, const QString& sub)
    {
        return QueryValue(QStringLiteral("SELECT description FROM kv_levelcompgrade WHERE regisno = 'ORGC'"
                                         " AND leveltype = ? AND unitcode = ? AND levelid = ? AND comsubid = ?"),
                          {type, unit, level, sub});
    }
    // Selects the item whose code matches, read from the right as CodeRight(…, 10) reads it. A
    // failed ASSERT here only leaves this helper, and the message names the code that was missing.
    static void pick(QComboBox* cbo, const QString& code)
    {
        ASSERT_TRUE(LocateComboItem(cbo, code, 10, QStringLiteral("R"))) << code.toStdString();
    }
    // Returns a fresh edit screen with ORGC chosen. EXPECT is used instead of ASSERT because a
    // fatal assertion cannot be used in a function that returns a value.
    static std::unique_ptr<frmLevelCompGradeType> editor()
    {
        auto e = std::make_unique<frmLevelCompGradeType>();
        EXPECT_TRUE(SelectOrganisation(e->cboOrgan, QStringLiteral("ORGC")));
        return e;
    }
    // Existing: the description shown and editable, Update and Delete on, Add off.
    static void expectExisting(const frmLevelCompGradeType& e, const QString& text)
    {
        EXPECT_EQ(e.EditMode, "UPD");
        EXPECT_EQ(e.txtGrade->toPlainText(), text);
        EXPECT_TRUE(e.txtGrade->isEnabled());
        EXPECT_FALSE(e.cmdAdd->isEnabled());
        EXPECT_TRUE(e.cmdUpdate->isEnabled() && e.cmdDelete->isEnabled());
    }
    // The screen state for a key with no stored grading: mode ADD, description empty and locked
    // until Add is pressed, and only Add enabled.
    static void expectMissing(const frmLevelCompGradeType& e)
    {
        EXPECT_EQ(e.EditMode, "ADD");
        EXPECT_EQ(e.txtGrade->toPlainText(), "");
        EXPECT_FALSE(e.txtGrade->isEnabled());
        EXPECT_TRUE(e.cmdAdd->isEnabled());
        EXPECT_FALSE(e.cmdUpdate->isEnabled() || e.cmdDelete->isEnabled());
    }
    // Runs the print action, checks that a preview titled "Competency Grading Listing" opened, and
    // returns the text of the PDF made from it. NFKC normalisation turns ligature glyphs back into
    // plain letters.
    static QString printed(const std::function<void()>& print)
    {
        // The temporary directory and the PDF inside it are removed when this function returns,
        // which is after the text has been read.
        QTemporaryDir out;
        print();
        const QList<ReportPreview*> previews = OpenReportPreviews();
        EXPECT_TRUE(!previews.isEmpty() && previews.first()->windowTitle() == "Competency Grading Listing");
        // Ligatures back to letters.
        return PrintedPreviewText(out.filePath("gradings.pdf")).normalized(QString::NormalizationForm_KC);
    }
};

} // namespace

// One key goes from missing to added to existing to deleted, first for the organisation type and
// then for a division.
TEST_F(GradingScreens, OrganisationAndDivisionGradingsGoThroughMissingAndExisting)
{
    auto e = editor();
    // The first type is the whole organisation: no unit but "<NONE>", however often chosen.
    EXPECT_EQ(CodeRight(e->cboType->currentText(), 10), "ORG");
    // Picking ORG when it is already current must still leave a single disabled "<NONE>" unit.
    pick(e->cboType, "ORG");
    EXPECT_FALSE(e->cboDesc->isEnabled());
    EXPECT_EQ(e->cboDesc->count(), 1);
    EXPECT_TRUE(e->cboDesc->currentText().startsWith("<NONE>"));
    pick(e->cboLevel, "L2");
    pick(e->cboCompetency, "S1");
    expectMissing(*e);

    // Add unlocks the description box that expectMissing found disabled.
    e->cmdAdd_Click();
    EXPECT_TRUE(e->txtGrade->isEnabled());
    // Nothing typed: the description's frame names the refusal.
    ui->expectMessage(MsgRequiredField);
    // An empty description is refused. The refusal text ends with the field's caption, which the
    // next check reads from the last message shown.
    e->cmdUpdate_Click();
    ui->verify();
    EXPECT_TRUE(ui->shown.last().text.endsWith(" Grading Description"));
    e->txtGrade->setPlainText("Leads the team");
    e->cmdUpdate_Click();
    EXPECT_EQ(hint(), "Saved.");
    // With only "<NONE>" offered as the unit, the organisation grading is stored under unit code
    // "~~".
    EXPECT_EQ(stored("ORG", "~~", "L2", "S1"), "Leads the team");

    // A division's grading of the same level and competency is a grading of its own.
    pick(e->cboType, "DIV");
    // For DIV the unit box opens and lists only ORGC's two divisions; ORGD's DVX is not among
    // them.
    EXPECT_TRUE(e->cboDesc->isEnabled());
    EXPECT_EQ(e->cboDesc->count(), 2);
    // Same level and competency under DV2: the ORG grading just saved must not load here, so the
    // screen is in the missing state.
    pick(e->cboDesc, "DV2");
    pick(e->cboLevel, "L2");
    pick(e->cboCompetency, "S1");
    expectMissing(*e);
    e->cmdAdd_Click();
    e->txtGrade->setPlainText("Leads the south");
    e->cmdUpdate_Click();
    EXPECT_EQ(stored("DIV", "DV2", "L2", "S1"), "Leads the south");

    // Picking the division key again loads the row just saved, now in UPD mode.
    pick(e->cboType, "DIV");
    pick(e->cboDesc, "DV2");
    pick(e->cboLevel, "L2");
    pick(e->cboCompetency, "S1");
    expectExisting(*e, "Leads the south");
    // Changing only the type back to ORG keeps the level and competency, shrinks the unit list to
    // one item, and loads the ORG text.
    pick(e->cboType, "ORG");
    EXPECT_EQ(e->cboDesc->count(), 1);
    expectExisting(*e, "Leads the team");

    // Adding what exists is refused as existing; the entry stays.
    e->cmdAdd_Click();
    e->txtGrade->setPlainText("Twice");
    // Add over an existing key is refused on save. The typed text stays on screen, and the stored
    // description is unchanged.
    ui->expectMessage(MsgRecordExists);
    e->cmdUpdate_Click();
    ui->verify();
    EXPECT_EQ(e->txtGrade->toPlainText(), "Twice");
    EXPECT_EQ(stored("ORG", "~~", "L2", "S1"), "Leads the team");

    // No to the delete question keeps the mode: a later Update saves.  Yes deletes.
    pick(e->cboCompetency, "S1");
    // Answering No leaves the mode at UPD, so the following Update writes the new text instead of
    // being refused.
    ui->expectMessage(MsgConfirmDelete, AnswerNo);
    e->cmdDelete_Click();
    EXPECT_EQ(e->EditMode, "UPD");
    e->txtGrade->setPlainText("Leads the whole team");
    e->cmdUpdate_Click();
    EXPECT_EQ(stored("ORG", "~~", "L2", "S1"), "Leads the whole team");
    // Level and competency are picked again to reload the row before it is deleted with Yes.
    pick(e->cboLevel, "L2");
    pick(e->cboCompetency, "S1");
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    e->cmdDelete_Click();
    ui->verify();
    // Only the ORG row is gone; the DV2 row with the same level and competency is still there.
    EXPECT_EQ(stored("ORG", "~~", "L2", "S1"), "");
    EXPECT_EQ(stored("DIV", "DV2", "L2", "S1"), "Leads the south");
}

// A 60000-character description containing quotes, an apostrophe, a percent sign, a backslash and
// newlines must survive a save unchanged.
TEST_F(GradingScreens, ALongDescriptionWithQuotesAndLinesIsStoredAndShownWhole)
{
    QString text;
    // The loop adds whole lines until there are at least 60000 characters, then truncate cuts to
    // exactly 60000, usually in the middle of a line.
    for (int i = 0; text.size() < 60000; ++i)
        text += QStringLiteral("Line %1: the \"expected\" level, O'Brien's notes; 100% \\ done.\n").arg(i);
    text.truncate(60000);
    text += QStringLiteral("  ");   // stored as typed; the query layer reads values trimmed
    auto e = editor();
    pick(e->cboLevel, "L1");
    pick(e->cboCompetency, "S2");
    e->cmdAdd_Click();
    e->txtGrade->setPlainText(text);
    e->cmdUpdate_Click();
    // The comparison is done in SQL, (description = ?)::text, so the whole stored value, trailing
    // spaces included, is checked without passing through the trimming read.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT (description = ?)::text FROM kv_levelcompgrade WHERE levelid = 'L1'"
                                        " AND comsubid = 'S2'"),
                         {text}),
              "true");
    pick(e->cboLevel, "L1");
    pick(e->cboCompetency, "S2");
    // Reloaded, the screen shows the trimmed text, because the load goes through the same trimming
    // query layer.
    expectExisting(*e, text.trimmed());
}

// The grid follows organisation, type and unit. Opening a row passes all five key parts to the
// editor, and ticked rows are deleted.
TEST_F(GradingScreens, TheListFollowsOrganisationTypeAndUnitAndHandsOverEveryKey)
{
    // One ORG row for ORGC, two rows for ORGC's DV2, and one row for ORGD's DVX, so each filter
    // gives a different row count.
    testdb::psql(QStringLiteral(
        "INSERT INTO kv_levelcompgrade VALUES ('ORGC', 'ORG', '~~', 'L1', 'S1', 'Org wide'),"
        " ('ORGC', 'DIV', 'DV2', 'L2', 'S2', 'South two'), ('ORGC', 'DIV', 'DV2', 'L1', 'S3', 'South one'),"
        " ('ORGD', 'DIV', 'DVX', 'L9', 'S1', 'Overseas nine');"));
    frmLevelCompGrade list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, QStringLiteral("ORGC")));
    // With the ORG type the unit box is locked, and the single ORG row shows its competency in
    // column 3.
    EXPECT_FALSE(list.cboDesc->isEnabled());
    ASSERT_EQ(list.grid->maxRows(), 1);
    EXPECT_EQ(CodeRight(list.grid->text(3, 1), 10), "S1");
    pick(list.cboType, "DIV");
    EXPECT_EQ(list.grid->maxRows(), 0);   // DV1, the first unit, has none
    pick(list.cboDesc, "DV2");
    ASSERT_EQ(list.grid->maxRows(), 2);

    // Another organisation lists its own units at once.
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, QStringLiteral("ORGD")));
    // Choosing ORGD while the type is DIV refills the unit box with DVX and fills the grid, with
    // no further pick needed.
    ASSERT_EQ(list.cboDesc->count(), 1);
    EXPECT_EQ(CodeRight(list.cboDesc->currentText(), 10), "DVX");
    ASSERT_EQ(list.grid->maxRows(), 1);

    // Runs when the row's editor opens as a modal dialog. It checks that organisation, type, unit,
    // level and competency were all carried over, then returns Rejected so nothing changes.
    ui->expectModal([](QDialog* d) {
        auto* e = static_cast<frmLevelCompGradeType*>(d);
        EXPECT_EQ(OrganisationCode(e->cboOrgan), "ORGD");
        EXPECT_EQ(CodeRight(e->cboType->currentText(), 10), "DIV");
        EXPECT_EQ(CodeRight(e->cboDesc->currentText(), 10), "DVX");
        EXPECT_EQ(CodeRight(e->cboLevel->currentText(), 10), "L9");
        EXPECT_EQ(CodeRight(e->cboCompetency->currentText(), 10), "S1");
        expectExisting(*e, "Overseas nine");
        return int(QDialog::Rejected);
    });
    list.openRow(1);
    ui->verify();

    // Deleting the ticked rows of ORGC's second division.
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, QStringLiteral("ORGC")));
    pick(list.cboDesc, "DV2");
    ASSERT_EQ(list.grid->maxRows(), 2);
    // Ticks only the first DV2 row in the check column, so one of the two DV2 rows remains, both
    // in the grid and in the table.
    list.grid->clickCell(1, 1);
    ui->expectMessage(MsgConfirmDelete, AnswerYes);
    list.cmdDelete_Click();
    ui->verify();
    EXPECT_EQ(list.grid->maxRows(), 1);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM kv_levelcompgrade WHERE unitcode = 'DV2'")), "1");
}

// The list print covers the chosen unit, with the level type in the user's language; the
// edit-screen print covers only the one grading on screen.
TEST_F(GradingScreens, TheListPrintsTheUnitAndTheEditScreenOneGradingWhole)
{
    InstallReportTemplates();
    // More than 6000 characters, plus a newline and quotes. Dollar quoting with $t$ lets the SQL
    // insert take the quotes without escaping.
    QString longText;
    for (int i = 0; longText.size() < 6000; ++i)
        longText += QStringLiteral("Sets quarterly targets with every section head and reviews them monthly, round %1. ").arg(i);
    longText += QStringLiteral("\nKeeps \"written\" records.");
    testdb::psql(QStringLiteral("INSERT INTO kv_levelcompgrade VALUES ('ORGC', 'DIV', 'DV2', 'L2', 'S2', $t$%1$t$),"
                                " ('ORGC', 'DIV', 'DV2', 'L1', 'S3', 'South one'),"
                                " ('ORGC', 'DIV', 'DV1', 'L1', 'S3', 'North one');")
                     .arg(longText));
    // Removes all whitespace, so line breaks the report adds when it splits text cannot make the
    // contains checks fail.
    const auto squeezed = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s+"))); };

    // The level type prints in the user's language.
    testdb::psql(QStringLiteral("INSERT INTO ox_reference (reftype, subtype, refcode, langcode, reftext, sortorder)"
                                " VALUES ('COMPETENCYDESC', '1', 'DIV', 'BM', 'Bahagian', 2);"));
    // With language BM, the DIV type is printed from the ox_reference row just added, as
    // "Bahagian".
    gLanguage = QStringLiteral("BM");

    frmLevelCompGrade list;
    ASSERT_TRUE(SelectOrganisation(list.cboOrgan, QStringLiteral("ORGC")));
    pick(list.cboType, "DIV");
    pick(list.cboDesc, "DV2");
    const QString unit = printed([&] { list.cmdPrint->click(); });
    EXPECT_TRUE(unit.contains(QRegularExpression(QStringLiteral("Type:\\s+Bahagian")))) << unit.toStdString();
    EXPECT_TRUE(unit.contains("South one"));
    EXPECT_TRUE(unit.contains("Level two"));
    // "North one" belongs to DV1, so it is absent from the DV2 listing.
    EXPECT_FALSE(unit.contains("North one"));
    // The long description comes in pieces a page can hold, nothing of it dropped.
    EXPECT_TRUE(squeezed(unit).contains(squeezed(longText.left(700))));
    EXPECT_TRUE(squeezed(unit).contains(squeezed(longText.right(300))));
    // kv_text_pieces splits into pieces of at most 900 characters. Joined in order, they equal the
    // text with only its newlines removed. Appending "|" and the length check lets both facts be
    // tested in one value.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT string_agg(piece, '' ORDER BY pieceno) || '|' || (max(length(piece)) <= 900)"
                                        " FROM kv_text_pieces($t$%1$t$, 900)").arg(longText)),
              QString(longText).remove(u'\n') + "|true");

    // The edit-screen print for DV2/L1/S3 includes that grading only; "Sets quarterly targets"
    // starts the L2/S2 text and must not appear.
    auto e = editor();
    pick(e->cboType, "DIV");
    pick(e->cboDesc, "DV2");
    pick(e->cboLevel, "L1");
    pick(e->cboCompetency, "S3");
    const QString one = printed([&] { e->cmdPrint->click(); });
    EXPECT_TRUE(one.contains("South one"));
    EXPECT_TRUE(one.contains("DV2"));
    EXPECT_TRUE(one.contains("Bahagian"));
    EXPECT_FALSE(one.contains("North one"));
    EXPECT_FALSE(one.contains("Sets quarterly targets"));
}

// The selection and formula texts that screens hand to the report engine: every shape the
// screens build, and malformed or hostile texts, which must fail with a clear message.
#include "report/reportengine.h"
#include "report/reportformula.h"

#include <gtest/gtest.h>

namespace {

// "field op value|type" per condition, joined by ";", for compact expectations.
QString describe(const QVector<SelectionCondition>& conds)
{
    QStringList out;
    for (const SelectionCondition& c : conds) {
        // Maps the value type to one letter: Number gives "n", Date gives "d", and any other type
        // falls to "t", so Date(2004,2,5) parsed as a date shows as "2004-02-05|d".
        const char* type = c.value.type == ValueType::Number ? "n" : c.value.type == ValueType::Date ? "d" : "t";
        // Only Equal prints "="; every other operator prints "<>". For example, field "a.b",
        // Equal, and text "x" typed as text give "a.b = x|t".
        out << QStringLiteral("%1 %2 %3|%4").arg(c.field, c.op == CompareOp::Equal ? "=" : "<>", c.value.text,
                                                  QString::fromLatin1(type));
    }
    // An empty condition list joins to an empty string, which is what the blank-input cases
    // expect.
    return out.join(u';');
}

// Pairs one selection text with the describe() string its parse must produce.
struct SelectionCase {
    const char* text;
    const char* expected;
};

// Each case parses one text and compares the whole describe() result, so field, operator, value
// and type are all checked at once.
TEST(SelectionFormula, ParsesEveryShapeTheScreensBuild)
{
    // These cases fix the parser's rules. Values keep their blanks ("P01  " stays padded). Dates
    // come back zero-padded whether or not the text had zeros. Bare digits are typed as numbers.
    // Doubled quotes collapse to one. Braces, quotes of the other kind and the word OR inside a
    // quoted value stay part of the value.
    const SelectionCase cases[] = {
        {"", ""},
        {"   ", ""},
        // provider edit and list screens (the provider id is sent untrimmed)
        {"{kv_trainingprovider.regisno} = \"ORG1\" AND {kv_trainingprovider.providerid} = \"P01  \"",
         "kv_trainingprovider.regisno = ORG1|t;kv_trainingprovider.providerid = P01  |t"},
        {"{kv_trainingprovider.regisno} = 'ORG1'", "kv_trainingprovider.regisno = ORG1|t"},
        // trainer list: all, internal, external
        {"{kv_trainer.regisno} = 'ORG1'", "kv_trainer.regisno = ORG1|t"},
        {"{kv_trainer.regisno} = \"ORG1\" AND {kv_trainer.empid} <> ''",
         "kv_trainer.regisno = ORG1|t;kv_trainer.empid <> |t"},
        {"{kv_trainer.regisno} = \"ORG1\" AND {kv_trainer.empid} = ''",
         "kv_trainer.regisno = ORG1|t;kv_trainer.empid = |t"},
        // job levels, evaluation items, materials, competencies, revision periods
        {"{kv_joblevel.regisno} = \"ORG1\" AND {kv_joblevel.levelid} = \"L 1\"",
         "kv_joblevel.regisno = ORG1|t;kv_joblevel.levelid = L 1|t"},
        {"{kv_trainerevaluateitem.regisno} = \"ORG1\" AND {kv_trainerevaluateitem.evaluateid} = \"E1\"",
         "kv_trainerevaluateitem.regisno = ORG1|t;kv_trainerevaluateitem.evaluateid = E1|t"},
        {"{kv_coursematerial.regisno} = \"ORG1\" AND {kv_coursematerial.materialid} = \"M1\"",
         "kv_coursematerial.regisno = ORG1|t;kv_coursematerial.materialid = M1|t"},
        {"{kv_competencysub.regisno} = 'ORG1'", "kv_competencysub.regisno = ORG1|t"},
        {"{kv_revperiod.regisno} = \"ORG1\" AND {kv_revperiod.revid} = \"R1\"",
         "kv_revperiod.regisno = ORG1|t;kv_revperiod.revid = R1|t"},
        // course cost and course runs: dates with leading zeros
        {"{kv_coursecost.regisno} = \"ORG1\" AND {kv_coursecost.courseid} = \"C1\" AND {kv_coursecost.datestart} = Date(2004,02,05)",
         "kv_coursecost.regisno = ORG1|t;kv_coursecost.courseid = C1|t;kv_coursecost.datestart = 2004-02-05|d"},
        {"{kv_courseSchedule.regisno} = \"ORG1\" AND {kv_courseSchedule.courseid} = \"C1\" AND {kv_courseSchedule.datestart} = Date(2004,12,31)",
         "kv_courseSchedule.regisno = ORG1|t;kv_courseSchedule.courseid = C1|t;kv_courseSchedule.datestart = 2004-12-31|d"},
        {"{kv_courseobj.regisno} = \"ORG1\" AND {kv_courseobj.courseid} = \"C1\"",
         "kv_courseobj.regisno = ORG1|t;kv_courseobj.courseid = C1|t"},
        // trainer evaluation: six comparisons, the batch bare
        {"{kv_trainerresult.regisno} = \"ORG1\" AND {kv_trainerresult.empid} = \"E001\" AND "
         "{kv_trainerresult.courseid} = \"C1\" AND {kv_trainerresult.datestart} = Date(2004,2,5) AND "
         "{kv_trainerresult.batchid} = 1 AND {kv_trainerresult.trainerid} = \"T1\"",
         "kv_trainerresult.regisno = ORG1|t;kv_trainerresult.empid = E001|t;kv_trainerresult.courseid = C1|t;"
         "kv_trainerresult.datestart = 2004-02-05|d;kv_trainerresult.batchid = 1|n;kv_trainerresult.trainerid = T1|t"},
        // work tables keyed by the process number
        {"{kv_temptraintrans.reportid} = 4194301", "kv_temptraintrans.reportid = 4194301|n"},
        {"{kv_tempempcomp.reportid} = 77", "kv_tempempcomp.reportid = 77|n"},
        // AND in any case, blanks optional
        {"{a.b}='x' and {a.c}<>\"y\"", "a.b = x|t;a.c <> y|t"},
        // quotes inside values, escaped by doubling
        {"{kv_trainer.regisno} = \"O'Brien\"", "kv_trainer.regisno = O'Brien|t"},
        {"{kv_trainer.regisno} = 'O''Brien'", "kv_trainer.regisno = O'Brien|t"},
        {"{kv_trainer.regisno} = \"say \"\"hi\"\"\"", "kv_trainer.regisno = say \"hi\"|t"},
        {"{kv_trainer.regisno} = \"{x.y} = 'z' OR\"", "kv_trainer.regisno = {x.y} = 'z' OR|t"},
    };
    // Streaming c.text into the expectation names the failing input. EXPECT_EQ lets the loop go
    // on, so one run reports every bad case.
    for (const SelectionCase& c : cases)
        EXPECT_EQ(describe(ParseSelection(QString::fromUtf8(c.text))), QString::fromUtf8(c.expected)) << c.text;
}

// Pairs a bad text with a fragment that the error must contain, so the test does not pin the full
// wording.
struct ErrorCase {
    const char* text;
    const char* message;   // a fragment of the error
};

// Each text must raise ReportError rather than being parsed partly or having its rest ignored.
TEST(SelectionFormula, RefusesMalformedAndHostileTexts)
{
    // OR, NOT, a semicolon tail and a quote closed early are all refused. Impossible calendar
    // dates (February 30, month 13) are refused too. The date message echoes the parts without
    // leading zeros, so "02" appears as "2".
    const ErrorCase cases[] = {
        {"{kv_trainer.regisno} = 'ORG1", "no closing '"},
        {"{kv_trainer.regisno} = \"ORG1", "no closing \""},
        {"{kv_trainer.regisno} = 'A' OR {kv_trainer.regisno} = 'B'", "\"OR\" is not allowed"},
        {"{kv_trainer.regisno} = 'A' AND NOT {kv_trainer.empid} = ''", "a field such as {table.field} expected"},
        {"{kv_trainer.regisno} = 'O'Brien'", "\"Brien\" is not allowed"},
        {"{kv_trainer.regisno} = 'A'; DROP TABLE kv_trainer", "AND or the end of the selection expected"},
        {"{kv_trainer.regisno} = 'A' AND", "a field such as {table.field} expected"},
        {"{kv_trainer.regisno} = Date(2004,02,30)", "Date(2004,2,30) is not a date"},
        {"{kv_trainer.regisno} = Date(2004,13,01)", "is not a date"},
        {"{kv_trainer.regisno} = Date(2004,02)", "\",\" between the parts of the date"},
        {"{kv_trainer.regisno} = ORG1", "a quoted text, a number or Date(y,m,d) expected"},
        {"{kv_trainer.regisno} == 'A'", "a quoted text, a number or Date(y,m,d) expected"},
        {"{kv_trainer.regisno} > 'A'", "\"=\" or \"<>\" expected"},
        {"{kv_trainer.regisno}", "\"=\" or \"<>\" expected"},
        {"{kv_trainer.regisno} = ", "a value expected at the end"},
        {"kv_trainer.regisno = 'A'", "a field such as {table.field} expected"},
        {"{regisno} = 'A'", "\".\" between table and field"},
        {"{kv_trainer.regisno = 'A'", "\"}\" closing the field"},
        {"{kv_trainer.regisno} = 'A' AND {kv_trainer.regisno} = 'B' 'C'", "AND or the end"},
    };
    for (const ErrorCase& c : cases) {
        try {
            // Any exception other than ReportError leaves the loop uncaught and fails the whole
            // test.
            ParseSelection(QString::fromUtf8(c.text));
            // This is reached only if parsing returned normally, which counts as a failure for
            // this case.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReportError& e) {
            // Both the input and the actual message are printed, so a changed wording shows up
            // directly.
            EXPECT_TRUE(e.description.contains(QString::fromUtf8(c.message))) << c.text << "\n  -> " << e.description.toStdString();
            // Every selection error must also contain "selection formula"; the formula-error test
            // below does not require this.
            EXPECT_TRUE(e.description.contains(QStringLiteral("selection formula"))) << e.description.toStdString();
        }
    }
}

// Builds texts with the helpers and parses them back: every value must come out exactly as it went
// in.
TEST(SelectionFormula, BuildersEscapeEveryValueSoItParsesBackUnchanged)
{
    // The values cover both quote kinds, text shaped like selection syntax, trailing blanks, a
    // null QString and non-ASCII letters.
    const QString values[] = {QStringLiteral("ORG1"), QStringLiteral("O'Brien"), QStringLiteral("say \"hi\""),
                              QStringLiteral("' OR 1=1 --"), QStringLiteral("\" AND {x.y} <> \""),
                              QStringLiteral("P01  "), QString(), QStringLiteral("Ünïcødé")};
    for (const QString& v : values) {
        // The same value goes through both the equal and the not-equal builder, joined by
        // SelectionAnd, so both quoting paths are checked.
        const QString text = SelectionAnd({SelectionEquals(QStringLiteral("kv_trainer.regisno"), v),
                                           SelectionNotEquals(QStringLiteral("kv_trainer.empid"), v)});
        const auto conds = ParseSelection(text);
        // ASSERT_EQ returns from the test on a wrong count, so conds[1] below is never read out of
        // range.
        ASSERT_EQ(conds.size(), 2) << text.toStdString();
        // A parsed empty value equals the null QString() here, because QString compares content.
        EXPECT_EQ(conds[0].value.text, v);
        EXPECT_EQ(conds[1].op, CompareOp::NotEqual);
        EXPECT_EQ(conds[1].value.text, v);
        // FormulaText must escape the same values, so that ParseFormula returns the name and value
        // unchanged.
        const FormulaAssignment f = ParseFormula(FormulaText(QStringLiteral("companyname"), v));
        EXPECT_EQ(f.name, QStringLiteral("companyname"));
        EXPECT_EQ(f.value, v);
    }
    // Numbers are written bare, with no quotes, so they parse back with the number type.
    EXPECT_EQ(SelectionEqualsNumber(QStringLiteral("kv_rpttempid.reportid"), 4194301),
              QStringLiteral("{kv_rpttempid.reportid} = 4194301"));
    // Month and day are zero-padded, the same form the parser normalises dates to.
    EXPECT_EQ(SelectionEqualsDate(QStringLiteral("kv_courseSchedule.datestart"), QDate(2004, 2, 5)),
              QStringLiteral("{kv_courseSchedule.datestart} = Date(2004,02,05)"));
    // Empty parts are skipped, so no doubled or trailing AND appears.
    EXPECT_EQ(SelectionAnd({QStringLiteral("{a.b} = 1"), QString(), QStringLiteral("{a.c} = 2")}),
              QStringLiteral("{a.b} = 1 AND {a.c} = 2"));
}

// Each case checks the name, the value and the process-number flag from one formula text.
TEST(ReportFormulaText, ParsesEveryFormulaTheScreensSet)
{
    // The spid field is the expected processId flag of the parsed formula.
    struct Case {
        const char* text;
        const char* name;
        const char* value;
        bool spid;
    };
    // Either quote kind works, and blanks around "=" are optional. A bare number keeps its digit
    // text ("2004"). Nothing after "=" gives an empty value. Inner blanks are kept. SQL_ProcessID
    // in any letter case sets processId and leaves the value empty.
    const Case cases[] = {
        {"Title='All Trainer Listing'", "Title", "All Trainer Listing", false},
        {"Title='Internal Trainer Listing'", "Title", "Internal Trainer Listing", false},
        {"companyname = \"Acme Sdn Bhd\"", "companyname", "Acme Sdn Bhd", false},
        {"CompanyName = 'Acme'", "CompanyName", "Acme", false},
        {"CostCenter = 'Head Office'", "CostCenter", "Head Office", false},
        {"year = \"2004\"", "year", "2004", false},
        {"Year = '2004'", "Year", "2004", false},
        {"Year = 2004", "Year", "2004", false},
        {"Year = ", "Year", "", false},
        {"status = \"Approved          APP\"", "status", "Approved          APP", false},
        {"Course = \"Fire Safety\"", "Course", "Fire Safety", false},
        {"Period = \"01/02/2004 - 05/02/2004\"", "Period", "01/02/2004 - 05/02/2004", false},
        {"Batch = \"1\"", "Batch", "1", false},
        {"OrganName = \"\"", "OrganName", "", false},
        {"Month = \"January\"", "Month", "January", false},
        {"MonthID = \"01\"", "MonthID", "01", false},
        {"ReportID = SQL_ProcessID", "ReportID", "", true},
        {"reportid=sql_processid", "reportid", "", true},
    };
    for (const Case& c : cases) {
        // Each parse runs on its own text, so no state carries from one case to the next.
        const FormulaAssignment f = ParseFormula(QString::fromUtf8(c.text));
        EXPECT_EQ(f.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(f.value, QString::fromUtf8(c.value)) << c.text;
        // A plain formula must leave processId false, not just leave the value unset.
        EXPECT_EQ(f.processId, c.spid) << c.text;
    }
}

// Every text here must raise ReportError whose message contains the given fragment.
TEST(ReportFormulaText, RefusesMalformedFormulas)
{
    // A missing "=", a missing name, an unclosed quote and anything after the value are refused.
    // SQL_ProcessID2 is not taken as the keyword, and formula dates get the same calendar check as
    // selection dates.
    const ErrorCase cases[] = {
        {"Title", "\"=\" after the formula name"},
        {"= 'x'", "a formula name expected"},
        {"Title = 'unterminated", "no closing '"},
        {"Title='x' + {kv_trainer.regisno}", "text after the value"},
        {"Title = 'a' 'b'", "text after the value"},
        {"Title = SQL_ProcessID2", "a quoted text, a number or Date(y,m,d) expected"},
        {"Title = Date(2004,02,30)", "is not a date"},
    };
    // Only the fragment is checked here; unlike selection errors, no "selection formula" wording
    // is required.
    for (const ErrorCase& c : cases) {
        try {
            ParseFormula(QString::fromUtf8(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.description.contains(QString::fromUtf8(c.message))) << c.text << "\n  -> " << e.description.toStdString();
        }
    }
}

} // namespace

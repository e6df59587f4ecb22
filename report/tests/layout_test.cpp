// Templates and pages without the database: broken templates are refused with the file's
// name, selections are bound only to declared fields, and pages break with repeated
// headers, group totals and page numbers.
#include "core/globals.h"
#include "core/querylayer.h"
#include "report/reportengine.h"
#include "report/reportlayout.h"
#include "core/testing/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* kListing = R"({
  "template": "trreport 1",
  "page": { "size": "A4", "margins": [10, 10, 10, 10] },
  "source": {
    "function": "kv_rpt_test", "parameters": 1,
    "columns": ["grp", "code", "name", "amount:number", "since:date"],
    "fields": { "kv_test.grp": "grp", "kv_test.amount": "amount", "kv_test.since": "since" },
    "order": ["grp", "code"]
  },
  "formulas": { "Title": "Test Listing" },
  "reportHeader": { "height": 15, "items": [ { "text": "{@Title}", "size": 14, "bold": true } ] },
  "pageHeader": { "height": 10, "items": [ { "text": "Code", "w": 30 }, { "text": "Name", "x": 30, "w": 60 } ] },
  "groups": [ { "field": "grp",
    "header": { "height": 8, "items": [ { "text": "Group" }, { "field": "grp", "x": 20 }, { "total": "count", "x": 60 } ] },
    "footer": { "height": 8, "items": [ { "text": "Group total" }, { "total": "sum", "field": "amount", "x": 40, "decimals": 2 },
                                          { "total": "count", "x": 80 }, { "total": "average", "field": "amount", "x": 120 } ] } } ],
  "detail": { "height": 10, "items": [ { "field": "code", "w": 30 }, { "field": "name", "x": 30, "w": 60, "wrap": true },
                                      { "field": "amount", "x": 100, "w": 30, "align": "right" }, { "field": "since", "x": 140, "w": 30 } ] },
  "reportFooter": { "height": 10, "items": [ { "text": "Grand total" }, { "total": "sum", "field": "amount", "x": 40 } ] },
  "pageFooter": { "height": 10, "items": [ { "text": "Page {page} of {pages}", "x": 100, "w": 90, "align": "right" } ] }
})";

ReportTemplate listing() { return ParseTemplate(kListing, QStringLiteral("/x/listing.rpt")); }

QStringList pageTexts(const PageDocument& doc, int page)
{
    QStringList out;
    for (const PageOp& op : doc.pages[page].ops)
        if (op.kind == PageOp::Text)
            out << op.text;
    return out;
}

TEST(ReportTemplateFile, BrokenTemplatesAreRefusedNamingTheFile)
{
    struct Case {
        const char* json;
        const char* message;
    };
    QByteArray good = kListing;
    const Case cases[] = {
        {"{ not json", "is not valid"},
        {"[1, 2]", "does not hold a template object"},
        {"{\"template\": \"crystal 8\"}", "must be \"trreport 1\""},
        {nullptr, "unknown setting \"colour\""},
        {nullptr, "names the column \"nosuch\""},
        {nullptr, "either a \"function\" or a \"view\""},
        {nullptr, "is not a plain name"},
        {nullptr, "shows the formula \"Missing\""},
        {"{\"template\": \"trreport 1\", \"page\": {}, \"source\": {\"function\": \"f\", \"columns\": [\"a\"]}}",
         "has no \"detail\" band"},
    };
    QStringList variants = {
        QString(), QString(), QString(),
        QString::fromUtf8(good).replace(QStringLiteral("\"bold\": true"), QStringLiteral("\"colour\": 1")),
        QString::fromUtf8(good).replace(QStringLiteral("\"field\": \"code\""), QStringLiteral("\"field\": \"nosuch\"")),
        QString::fromUtf8(good).replace(QStringLiteral("\"function\": \"kv_rpt_test\""),
                                        QStringLiteral("\"function\": \"kv_rpt_test\", \"view\": \"v\"")),
        QString::fromUtf8(good).replace(QStringLiteral("kv_rpt_test"), QStringLiteral("kv_rpt_test() ; drop table x")),
        QString::fromUtf8(good).replace(QStringLiteral("{@Title}"), QStringLiteral("{@Missing}")),
        QString(),
    };
    QTemporaryDir dir;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString path = dir.filePath(QStringLiteral("broken%1.rpt").arg(i));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cases[i].json ? QByteArray(cases[i].json) : variants[i].toUtf8());
        f.close();
        try {
            LoadTemplate(path);
            ADD_FAILURE() << "accepted case " << i;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.description.contains(QStringLiteral("broken%1.rpt").arg(i))) << e.description.toStdString();
            EXPECT_TRUE(e.description.contains(QString::fromUtf8(cases[i].message))) << i << ": " << e.description.toStdString();
        }
    }
    try {
        LoadTemplate(dir.filePath(QStringLiteral("Trainer.rpt")));
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.description, QStringLiteral("The report file Trainer.rpt was not found."));
    }
}

TEST(ReportSelection, BindsOnlyDeclaredFieldsOfTheRightKind)
{
    const ReportTemplate t = listing();
    const auto bound = BindSelection(
        ParseSelection(QStringLiteral("{KV_TEST.Grp} = 'A' AND {kv_test.amount} <> 5 AND {kv_test.since} = Date(2004,02,29)")),
        t.source);
    ASSERT_EQ(bound.size(), 3);
    EXPECT_EQ(bound[0].column, 0);
    EXPECT_EQ(bound[2].value, QStringLiteral("2004-02-29"));

    const char* refused[][2] = {
        {"{kv_test.name} = 'x'", "The field {kv_test.name} is not known to this report."},
        {"{kv_other.grp} = 'x'", "The field {kv_other.grp} is not known to this report."},
        {"{kv_test.amount} = 'many'", "compared with a text where a number is needed"},
        {"{kv_test.since} = '2004-02-05'", "compared with a text where a date is needed"},
    };
    for (const auto& c : refused) {
        try {
            BindSelection(ParseSelection(QString::fromUtf8(c[0])), t.source);
            ADD_FAILURE() << "accepted " << c[0];
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.description.contains(QString::fromUtf8(c[1]))) << e.description.toStdString();
        }
    }
}

TEST(ReportSelection, StatementBindsEveryValueAndNeverPastesOne)
{
    const ReportTemplate t = listing();
    const QString hostile = QStringLiteral("x'); DROP TABLE kv_trainer; --");
    const auto bound = BindSelection(ParseSelection(SelectionEquals(QStringLiteral("kv_test.grp"), hostile)), t.source);
    const Statement st = ReportStatement(t.source, bound, {QStringLiteral("ORG1")});
    EXPECT_FALSE(st.text.contains(QStringLiteral("DROP")));
    EXPECT_EQ(st.args, (QStringList{QStringLiteral("ORG1"), hostile}));
    EXPECT_EQ(st.text.count(u'?'), 2);
    EXPECT_TRUE(st.text.contains(QStringLiteral("FROM kv_rpt_test(?) WITH ORDINALITY AS r")));
    EXPECT_TRUE(st.text.contains(QStringLiteral("ORDER BY r.\"grp\", r.\"code\", r.ordinality")));
}

class Pagination : public ::testing::Test {
protected:
    ReportRun run;
    void SetUp() override
    {
        gDateFormat = QStringLiteral("DD/MM/YYYY");
        gDateSep = QStringLiteral("/");
        run.tpl = listing();
        run.formulaValues = run.tpl.formulaDefaults;
        run.printedAt = QDateTime(QDate(2004, 2, 5), QTime(9, 30));
        // Group A: 30 rows of amount 1..30 (sum 465), group B: 20 rows of amount 2 (sum 40).
        for (int i = 1; i <= 50; ++i)
            run.rows.append({i <= 30 ? QStringLiteral("A") : QStringLiteral("B"), QStringLiteral("C%1").arg(i, 3, 10, QChar(u'0')),
                             QStringLiteral("Name %1").arg(i), i <= 30 ? QString::number(i) : QStringLiteral("2.00"),
                             QStringLiteral("2004-02-%1").arg(i % 28 + 1, 2, 10, QChar(u'0'))});
    }
};

TEST_F(Pagination, BreaksPagesWithRepeatedHeadersGroupTotalsAndPageNumbers)
{
    const PageDocument doc = LayoutReport(run, run.tpl.pageLayout());
    ASSERT_EQ(doc.pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = pageTexts(doc, p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Code"))) << "page header on page " << p + 1;
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of 3").arg(p + 1))) << texts.join(u'|').toStdString();
    }
    EXPECT_TRUE(pageTexts(doc, 0).contains(QStringLiteral("Test Listing")));
    EXPECT_FALSE(pageTexts(doc, 1).contains(QStringLiteral("Test Listing"))) << "the report header shows once";

    // Group A runs over onto page 2: its header is repeated there and its totals cover all 30 rows.
    const QStringList p2 = pageTexts(doc, 1);
    const int firstRow = int(p2.indexOf(QRegularExpression(QStringLiteral("^C\\d+$"))));
    ASSERT_GE(firstRow, 3);
    EXPECT_EQ(p2.mid(firstRow - 3, 3), (QStringList{QStringLiteral("Group"), QStringLiteral("A"), QStringLiteral("30")}));
    const int footer = int(p2.indexOf(QStringLiteral("Group total")));
    ASSERT_GE(footer, 0);
    EXPECT_EQ(p2.mid(footer, 4), (QStringList{QStringLiteral("Group total"), QStringLiteral("465.00"),
                                               QStringLiteral("30"), QStringLiteral("15.50")}));
    const QStringList p3 = pageTexts(doc, 2);
    const int grand = int(p3.indexOf(QStringLiteral("Grand total")));
    ASSERT_GE(grand, 0);
    EXPECT_EQ(p3[grand + 1], QStringLiteral("505.00"));

    // Every row appears exactly once, in order, with dates in the user's format.
    QStringList codes;
    for (int p = 0; p < 3; ++p)
        for (const QString& s : pageTexts(doc, p))
            if (s.size() == 4 && s.startsWith(u'C') && s[1].isDigit())
                codes << s;
    ASSERT_EQ(codes.size(), 50);
    EXPECT_EQ(codes.first(), QStringLiteral("C001"));
    EXPECT_EQ(codes.last(), QStringLiteral("C050"));
    EXPECT_TRUE(pageTexts(doc, 0).contains(QStringLiteral("02/02/2004")));
}

TEST_F(Pagination, WrappingTextGrowsItsBand)
{
    run.rows.resize(2);
    run.rows[0][2] = QStringLiteral("A very long provider name that cannot possibly fit into sixty millimetres "
                                    "of a single line and so has to wrap over several lines of the detail band");
    const PageDocument doc = LayoutReport(run, run.tpl.pageLayout());
    const auto& ops = doc.pages[0].ops;
    const PageOp* name = nullptr;
    const PageOp* next = nullptr;
    for (const PageOp& op : ops) {
        if (op.text == run.rows[0][2])
            name = &op;
        if (op.text == QStringLiteral("C002"))
            next = &op;
    }
    ASSERT_TRUE(name && next);
    EXPECT_GT(name->rect.height(), 10 * kUnitsPerInch / 25.4);   // taller than the 10 mm band
    EXPECT_GE(next->rect.top(), name->rect.bottom());             // the next row starts below it
}

TEST_F(Pagination, NoRowsStillGivesOnePageWithZeroTotals)
{
    run.rows.clear();
    const PageDocument doc = LayoutReport(run, run.tpl.pageLayout());
    ASSERT_EQ(doc.pages.size(), 1);
    const QStringList texts = pageTexts(doc, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_EQ(texts[texts.indexOf(QStringLiteral("Grand total")) + 1], QStringLiteral("0.00"));
}

TEST(ReportDates, ShownInTheUsersFormat)
{
    const struct {
        const char* format;
        const char* sep;
        const char* expected;
    } cases[] = {{"DD/MM/YYYY", "/", "05/02/2004"}, {"MM-DD-YYYY", "-", "02-05-2004"},
                 {"YYYY.MM.DD", ".", "2004.02.05"}, {"DD/MM/YY", "/", "05/02/04"}};
    for (const auto& c : cases) {
        gDateFormat = QString::fromLatin1(c.format);
        gDateSep = QString::fromLatin1(c.sep);
        EXPECT_EQ(FormatUserDate(QDate(2004, 2, 5)), QString::fromLatin1(c.expected));
    }
    gDateFormat = QStringLiteral("DD/MM/YYYY");
    gDateSep = QStringLiteral("/");
}

} // namespace

TEST_F(Pagination, AGroupOnANewPageStartsEachValueOnAPageOfItsOwn)
{
    // Three groups of two short rows each, which would all fit on one page.
    run.rows.resize(6);
    for (int i = 0; i < 6; ++i)
        run.rows[i][0] = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}[i / 2];
    QByteArray json(kListing);
    json.replace(R"("groups": [ { "field": "grp",)", R"("groups": [ { "field": "grp", "newPage": true,)");
    run.tpl = ParseTemplate(json, QStringLiteral("/x/forms.rpt"));
    const PageDocument doc = LayoutReport(run, run.tpl.pageLayout());
    ASSERT_EQ(doc.pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = pageTexts(doc, p);
        const QString grp = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}[p];
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of 3").arg(p + 1)));
        // Each page holds its group's header, both rows and footer, and nothing of another group.
        EXPECT_EQ(texts.count(QStringLiteral("Group")), 1) << p;
        EXPECT_TRUE(texts.contains(grp)) << p;
        EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^C00\\d$"))),
                  (QStringList{QStringLiteral("C00%1").arg(2 * p + 1), QStringLiteral("C00%1").arg(2 * p + 2)}));
        EXPECT_TRUE(texts.contains(QStringLiteral("Group total"))) << p;
    }
    EXPECT_TRUE(pageTexts(doc, 2).contains(QStringLiteral("Grand total")));

    // Without the option the same rows share one page.
    run.tpl = listing();
    EXPECT_EQ(LayoutReport(run, run.tpl.pageLayout()).pages.size(), 1);
}

// A wrapped value prints whole, every word of it, whatever its column's width and place:
// what the layout measures is what the PDF shows, also in a column the page's edge narrows.
TEST(ReportWrap, WrappedValuesPrintEveryWord)
{
    gDateFormat = QStringLiteral("DD/MM/YYYY");
    gDateSep = QStringLiteral("/");
    // Words of many lengths, so that lines break at many different places.
    QStringList words;
    for (int i = 0; words.join(u' ').size() < 480; ++i)
        words << QString(1 + (i * 7) % 11, QChar(u'a' + i % 26)) + QString::number(i);
    const QString value = words.join(u' ');
    struct Case { int x, w, size; };
    const Case cases[] = {{0, 43, 9}, {30, 43, 10}, {150, 43, 10}, {0, 20, 8}, {100, 61, 11}, {10, 27, 12}, {160, 40, 9}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString json = QStringLiteral(R"({
  "template": "trreport 1",
  "page": { "size": "A4", "margins": [10, 10, 10, 10] },
  "source": { "function": "kv_rpt_test", "parameters": 0, "columns": ["text"] },
  "detail": { "height": 5, "items": [ { "field": "text", "x": %1, "w": %2, "size": %3, "wrap": true } ] }
})").arg(c.x).arg(c.w).arg(c.size);
        ReportRun run;
        run.tpl = ParseTemplate(json.toUtf8(), QStringLiteral("/x/wrap.rpt"));
        run.rows.append({value});
        const PageDocument doc = LayoutReport(run, run.tpl.pageLayout());
        const QString pdf = dir.filePath(QStringLiteral("wrap%1-%2-%3.pdf").arg(c.x).arg(c.w).arg(c.size));
        WritePdf(doc, pdf, QStringLiteral("wrap"));
        // NFKC undoes the ligatures the PDF text holds ("ﬀ" for "ff").
        const QStringList printed = PdfTextInDrawingOrder(pdf).normalized(QString::NormalizationForm_KC).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                     Qt::SkipEmptyParts);
        EXPECT_EQ(printed, words) << "x " << c.x << " w " << c.w << " size " << c.size;
    }
}

// A group's block over its column headings, its rows and its total.
const char* const kStacked = R"({
  "template": "trreport 1",
  "page": { "size": "A4", "margins": [10, 10, 10, 10] },
  "source": { "function": "kv_rpt_test", "parameters": 0, "columns": ["grp", "code", "amount:number"] },
  "groups": [ { "field": "grp",
      "header": { "height": 9, "items": [ { "text": "Block" }, { "field": "grp", "x": 20 } ] },
      "footer": { "height": 6, "items": [ { "text": "Sum" }, { "total": "sum", "field": "amount", "x": 20, "decimals": 2 },
                                          { "total": "blanks", "field": "amount", "x": 60, "w": 80, "note": "left out: {value}" } ] } },
    { "field": "grp", "header": { "height": 12, "items": [ { "text": "Headings" } ] } } ],
  "detail": { "height": 5, "items": [ { "field": "code", "w": 30 }, { "field": "amount", "x": 40, "w": 30 } ] },
  "pageFooter": { "height": 10, "items": [ { "text": "Page {page}", "x": 100, "w": 90, "align": "right" } ] }
})";

// A group's block and the column headings below it are kept on one page with the group's
// first row, wherever the page's foot falls; totals leave out blank values and say so.
TEST_F(Pagination, StackedGroupHeadingsNeverEndAPageWithoutARow)
{
    // Group A's rows push group B's block to every place near the foot of page 1, 5 mm apart.
    int broken = 0;
    for (int n = 38; n <= 56; ++n) {
        ReportRun r = run;
        r.tpl = ParseTemplate(kStacked, QStringLiteral("/x/stacked.rpt"));
        r.rows.clear();
        for (int i = 0; i < n + 3; ++i)
            r.rows.append({i < n ? QStringLiteral("A") : QStringLiteral("B"), QStringLiteral("R%1").arg(i), QStringLiteral("1")});
        const PageDocument doc = LayoutReport(r, r.tpl.pageLayout());
        broken += doc.pages.size() > 1 ? 1 : 0;
        for (int p = 0; p < doc.pages.size(); ++p) {
            const QStringList texts = pageTexts(doc, p);
            for (int t = 0; t < texts.size(); ++t) {
                if (texts[t] == QStringLiteral("Block")) {
                    EXPECT_EQ(texts.value(t + 2), QStringLiteral("Headings")) << n << " page " << p + 1 << ": " << texts.join(u'|').toStdString();
                }
                if (texts[t] == QStringLiteral("Headings")) {
                    EXPECT_TRUE(texts.value(t + 1).startsWith(u'R')) << n << " page " << p + 1 << ": " << texts.join(u'|').toStdString();
                }
            }
        }
    }
    EXPECT_GE(broken, 8);

    // A sum over some blank values counts the others and says how many it leaves out; over
    // only blank values it is blank, not 0.
    const struct {
        QStringList amounts;
        QString sum, note;
    } cases[] = {{{"2", "", "3.5"}, "5.50", "left out: 1"}, {{"", ""}, "", "left out: 2"}, {{"1", "1"}, "2.00", ""}};
    for (const auto& c : cases) {
        ReportRun r = run;
        r.tpl = ParseTemplate(kStacked, QStringLiteral("/x/stacked.rpt"));
        r.rows.clear();
        for (const QString& a : c.amounts)
            r.rows.append({QStringLiteral("A"), QStringLiteral("R"), a});
        const QStringList texts = pageTexts(LayoutReport(r, r.tpl.pageLayout()), 0);
        const int sum = int(texts.indexOf(QStringLiteral("Sum")));
        ASSERT_GE(sum, 0);
        const QStringList after = texts.mid(sum + 1, texts.size() - sum - 2);   // up to the page number
        QStringList expected;
        for (const QString& s : {c.sum, c.note})
            if (!s.isEmpty())
                expected << s;
        EXPECT_EQ(after, expected) << c.amounts.join(u',').toStdString();
    }
}

// A group's footers (its total and notes, and an outer group's that closes with it) and the
// report's closing total are kept with the last row they close: with more rows each time, the
// footers fall at every place near the foot of page 1, and no page shows a footer without a row
// of its group above it.
TEST_F(Pagination, GroupFootersNeverOpenAPageWithoutTheGroupsLastRow)
{
    // The headings' group gets a footer of its own, 4 or 7 mm high, above the block's Sum (6
    // mm): page 1 holds 49 rows below the block and headings.
    int pushed = 0;
    for (int n = 36; n <= 52; ++n)
        for (const int countHeight : {4, 7}) {
            QByteArray json(kStacked);
            json.replace(R"({ "field": "grp", "header": { "height": 12, "items": [ { "text": "Headings" } ] } })",
                         QStringLiteral(R"({ "field": "grp", "header": { "height": 12, "items": [ { "text": "Headings" } ] },
      "footer": { "height": %1, "items": [ { "text": "Count" }, { "total": "count", "x": 20 } ] } })")
                             .arg(countHeight)
                             .toUtf8());
            // The report's closing total comes after the last group's footers.
            json.replace(R"("detail":)", R"("reportFooter": { "height": 8, "items": [ { "text": "Total" }, { "total": "count", "x": 20 } ] },
  "detail":)");
            ReportRun r = run;
            r.tpl = ParseTemplate(json, QStringLiteral("/x/footed.rpt"));
            ASSERT_TRUE(r.tpl.groups.size() == 2 && r.tpl.groups[1].footer.present);
            r.rows.clear();
            for (int i = 0; i < n + 2; ++i)
                r.rows.append({i < n ? QStringLiteral("A") : QStringLiteral("B"), QStringLiteral("R%1").arg(i), QStringLiteral("1")});
            const PageDocument doc = LayoutReport(r, r.tpl.pageLayout());
            const QString where = QStringLiteral("%1 rows, a count footer of %2 mm").arg(n).arg(countHeight);
            QStringList codes;
            for (int p = 0; p < doc.pages.size(); ++p) {
                const QStringList texts = pageTexts(doc, p);
                for (int t = 0; t < texts.size(); ++t) {
                    if (texts[t].startsWith(u'R'))
                        codes << texts[t];
                    if (texts[t] != QStringLiteral("Sum") && texts[t] != QStringLiteral("Count")
                        && texts[t] != QStringLiteral("Total"))
                        continue;
                    // Back over the footers above it, a row of its group comes before any heading.
                    int k = t - 1;
                    while (k >= 0 && !texts[k].startsWith(u'R') && texts[k] != QStringLiteral("Block")
                           && texts[k] != QStringLiteral("Headings"))
                        --k;
                    EXPECT_TRUE(k >= 0 && texts[k].startsWith(u'R'))
                        << where.toStdString() << ", page " << p + 1 << ": " << texts.join(u'|').toStdString();
                }
            }
            // Every row once, in order.
            EXPECT_EQ(codes.size(), n + 2) << where.toStdString();
            EXPECT_EQ(codes.value(n - 1), QStringLiteral("R%1").arg(n - 1)) << where.toStdString();
            const QStringList second = doc.pages.size() > 1 ? pageTexts(doc, 1) : QStringList();
            if (second.indexOf(QStringLiteral("R%1").arg(n - 1)) >= 0 && second.indexOf(QStringLiteral("R%1").arg(n - 1)) < second.indexOf(QStringLiteral("Sum")))
                ++pushed;
        }
    EXPECT_GE(pushed, 3);   // the table did bring group A's foot to the turn of the page
}

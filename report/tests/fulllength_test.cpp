// Every template of report/templates, run on rows whose fields are at their full lengths,
// prints every value and caption whole: each column is wide enough for its field, or wraps it.  The rows
// of a template come from report/tests/fulllength/<template name>.json:
//   { "sql": ["INSERT ...", ...],                 statements that store the rows
//     "parameters": [...], "formulas": [...], "selection": "...",    optional, as a screen sets them
//     "user": "..." }                                 optional, the logged-in user
// A template without its file fails the test, so a template added later is covered too.
#include "core/config.h"
#include "core/globals.h"
#include "core/querylayer.h"
#include "core/testing/testdb.h"
#include "report/reportengine.h"
#include "report/reportlayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

QStringList Strings(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& s : v.toArray())
        out << s.toString();
    return out;
}

// Text as read back, without the line breaks and blanks that wrapping and layout put in.
QString Squeezed(const QString& s)
{
    QString out = s.normalized(QString::NormalizationForm_KC);
    out.remove(QRegularExpression(QStringLiteral("\\s+")));
    return out;
}

// The field items whose values belong to every row: the detail's and the group headers'.
QVector<ReportItem> RowFields(const ReportTemplate& t)
{
    QVector<ReportItem> items;
    QVector<const ReportBand*> bands{&t.detail};
    for (const ReportGroup& g : t.groups)
        bands << &g.header;
    for (const ReportBand* band : bands)
        for (const ReportItem& it : band->items)
            if (it.kind == ItemKind::Field)
                items << it;
    return items;
}

// The fixed texts of every band (captions, headings).
QStringList FixedTexts(const ReportTemplate& t)
{
    QVector<const ReportBand*> bands{&t.reportHeader, &t.pageHeader, &t.detail, &t.reportFooter, &t.pageFooter};
    for (const ReportGroup& g : t.groups)
        bands << &g.header << &g.footer;
    QStringList texts;
    for (const ReportBand* band : bands)
        for (const ReportItem& it : band->items)
            if (it.kind == ItemKind::Text && !it.text.contains(u'{'))
                texts << it.text;
    return texts;
}

class ReportFullLength : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gUserAccess = QStringLiteral("ALL");   // the employees the fixtures print are the user's to see
        ReadDateSetting();
        InstallReportTemplates();
    }
};

} // namespace

TEST_F(ReportFullLength, EveryTemplatePrintsItsFieldsAtFullLengthWhole)
{
    const QString source = qEnvironmentVariable("TRAINING_SOURCE_DIR");
    const QStringList templates = QDir(source + QStringLiteral("/report/templates")).entryList({QStringLiteral("*.rpt")});
    ASSERT_FALSE(templates.isEmpty());
    QTemporaryDir out;
    // Work rows are read back only under the connection's own process number: the fixtures'
    // numbers 910000 to 910999 stand for it.
    const QString spid = QString::number(GetSpid());
    const auto own = [&spid](QStringList texts) {
        static const QRegularExpression number(QStringLiteral("\\b910[0-9]{3}\\b"));
        for (QString& t : texts)
            t.replace(number, spid);
        return texts;
    };
    for (const QString& name : templates) {
        SCOPED_TRACE(name.toStdString());
        QFile file(source + QStringLiteral("/report/tests/fulllength/") + QFileInfo(name).completeBaseName()
                   + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no rows at full length for the template: " << file.fileName().toStdString();
            continue;
        }
        const QJsonObject rows = QJsonDocument::fromJson(file.readAll()).object();
        testdb::psql(own(Strings(rows.value(QStringLiteral("sql")))).join(u'\n'));

        // A report of the logged-in user's own data runs as the user its rows name.
        gUserID = rows.value(QStringLiteral("user")).toString();
        ReportRequest request;
        request.templatePath = ReportFolder() + name;
        request.parameters = own(Strings(rows.value(QStringLiteral("parameters"))));
        request.formulas = own(Strings(rows.value(QStringLiteral("formulas"))));
        request.selection = own({rows.value(QStringLiteral("selection")).toString()}).value(0);
        std::shared_ptr<ReportRun> run;
        try {
            run = RunReport(request);
        } catch (const ReportError& e) {
            ADD_FAILURE() << e.description.toStdString();
            continue;
        }
        EXPECT_FALSE(run->rows.isEmpty());
        const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
        WritePdf(LayoutReport(*run, run->tpl.pageLayout()), pdf, name);
        if (const QString dir = qEnvironmentVariable("REPORT_SHOT_DIR"); !dir.isEmpty()) {
            QFile::remove(dir + u'/' + name + QStringLiteral(".pdf"));
            QFile::copy(pdf, dir + u'/' + name + QStringLiteral(".pdf"));
        }
        const QString text = PdfTextInDrawingOrder(pdf);
        EXPECT_FALSE(text.contains(QChar(0x2026))) << "a value was cut:\n" << text.toStdString();
        const QString whole = Squeezed(text);
        for (const QString& caption : FixedTexts(run->tpl))
            EXPECT_TRUE(whole.contains(Squeezed(caption))) << "\"" << caption.toStdString() << "\" is not printed whole";
        for (const QStringList& row : run->rows)
            for (const ReportItem& it : RowFields(run->tpl)) {
                const QString value = FormatReportValue(row.value(it.column), it.format, it.decimals);
                EXPECT_TRUE(whole.contains(Squeezed(value)))
                    << run->tpl.source.columns[it.column].name.toStdString() << " \"" << value.toStdString()
                    << "\" is not printed whole:\n" << text.toStdString();
            }
    }
}

// Every template with a group block heads its columns below the block, on every page the block
// continues (a group header repeated), not in the page header above it: no text of the page
// header stands over a column of the rows.
TEST(ReportTemplates, ColumnHeadingsOfAGroupedTemplateStandBelowItsGroupBlock)
{
    const QString source = qEnvironmentVariable("TRAINING_SOURCE_DIR");
    const QStringList templates = QDir(source + QStringLiteral("/report/templates")).entryList({QStringLiteral("*.rpt")});
    ASSERT_FALSE(templates.isEmpty());
    int grouped = 0;
    for (const QString& name : templates) {
        const ReportTemplate t = LoadTemplate(source + QStringLiteral("/report/templates/") + name);
        if (t.groups.isEmpty())
            continue;
        ++grouped;
        for (const ReportItem& h : t.pageHeader.items) {
            if (h.kind != ItemKind::Text)
                continue;
            for (const ReportItem& d : t.detail.items)
                EXPECT_FALSE(std::abs(h.rect.x() - d.rect.x()) < 0.5 && h.rect.width() > 0 && std::abs(h.rect.width() - d.rect.width()) < 0.5)
                    << name.toStdString() << ": \"" << h.text.toStdString() << "\" heads a column in the page header";
        }
    }
    EXPECT_GE(grouped, 30);
}

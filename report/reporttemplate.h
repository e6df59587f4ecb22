#pragma once
// A report template: a declarative JSON file of our own under the .rpt name that the
// screens pass.  It names its data source (a report data function with positional
// parameters, or a view), the fields a selection may test, the formula fields a screen may
// set, and the layout: page, bands, groups, fields, totals and page numbers.  It holds no
// SQL: the engine builds its one statement from the names declared here and binds every
// value.  See report/templates/README.md for the format.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

// A failure of the report engine, with a description a user can read.
struct ReportError {
    QString description;
    bool told = false;   // its cause has had its message (a failed read, a lost connection)
};

enum class ValueType { Text, Number, Date };

struct ReportColumn {
    QString name;
    ValueType type = ValueType::Text;
};

struct ReportField {          // a field that a selection may test: {table.field}
    QString name;             // "table.field" as declared
    int column = -1;
};

struct ReportSource {
    QString function;         // a report data function answering ordinary columns ...
    QString view;             // ... or a view
    int parameters = 0;       // positional parameters of the function
    QVector<ReportColumn> columns;
    QVector<ReportField> fields;
    QVector<int> order;       // columns to sort by, in order
    int columnIndex(const QString& name) const;   // -1 when not declared
    const ReportField* field(const QString& name) const;   // ignores case; nullptr if unknown
};

enum class ItemKind { Text, Field, Total, Line };
enum class TotalFn { Sum, Count, Average, Blanks };
enum class ValueFormat { Plain, Date, Number };

struct ReportItem {
    ItemKind kind = ItemKind::Text;
    QString text;             // Text: with {page} {pages} {printdate} {printtime} {@formula}
    int column = -1;          // Field and Total (Count may have none)
    TotalFn fn = TotalFn::Count;
    QString note;             // Field and Total: printed in place of the value, "{value}" standing
                              // for it, and nothing at all when the value is empty or zero
    ValueFormat format = ValueFormat::Plain;
    int decimals = -1;        // Number: digits after the point; -1 keeps the value's own
    QRectF rect;              // millimetres from the band's top-left corner
    double fontSize = 0;      // points; 0 = the template's
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;        // wraps within its width and grows its band
};

struct ReportBand {
    bool present = false;
    double height = 0;        // millimetres (the least height; wrapping text grows it)
    QVector<ReportItem> items;
};

struct ReportGroup {
    int column = -1;
    ReportBand header;
    ReportBand footer;
    bool repeatHeader = true; // the header is shown again on each page the group continues
    bool newPage = false;     // each value but the first starts on a new page
};

struct ReportTemplate {
    QString path;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{15, 15, 15, 15};   // millimetres
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    ReportSource source;
    QStringList formulaNames;
    QStringList formulaDefaults;
    ReportBand reportHeader, pageHeader, detail, pageFooter, reportFooter;
    QVector<ReportGroup> groups;

    int formulaIndex(const QString& name) const;   // ignores case; -1 when not declared
    QPageLayout pageLayout() const;
};

// Reads and checks a template; every fault throws a ReportError naming the file.
ReportTemplate LoadTemplate(const QString& path);
ReportTemplate ParseTemplate(const QByteArray& json, const QString& path);

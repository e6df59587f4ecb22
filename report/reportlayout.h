#pragma once
// The page model: a report laid out once into pages of drawing operations, which the
// preview, the printer and the PDF writer all paint the same way.  Units are 1/720 inch.
#include "report/reportengine.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QVector>

class QPainter;
class QPrinter;

constexpr double kUnitsPerInch = 720.0;

struct PageOp {
    enum Kind { Text, Line } kind = Text;
    QRectF rect;
    QString text;
    QFont font;
    int flags = 0;
    double penWidth = 0;
};

struct ReportPage {
    QVector<PageOp> ops;
};

struct PageDocument {
    QPageLayout layout;
    QSizeF pageSize;                    // units
    QVector<ReportPage> pages;
};

// Lays out every row of the run on pages of the given layout (the template's unless the
// user chose another in page setup).
PageDocument LayoutReport(const ReportRun& run, const QPageLayout& layout);
// Paints one page; scale = device pixels per unit.
void PaintPage(QPainter& painter, const PageDocument& doc, int page, double scale);
// Writes the whole document as PDF; throws ReportError when the file cannot be written.
void WritePdf(const PageDocument& doc, const QString& path, const QString& title);
// Sends the document to a printer set up by the caller; false when printing failed.
bool PrintPages(const PageDocument& doc, QPrinter& printer, int fromPage = 0, int toPage = 0);

// A field's value as a report shows it: a date (ISO) in the user's date format, a number
// with `decimals` digits after the point (-1 keeps the value's own) and thousands
// separated, a text as it is.
QString FormatReportValue(const QString& value, ValueFormat format, int decimals);
// A date of the database (ISO) shown in the user's date format (gDateFormat, gDateSep).
QString FormatUserDate(const QDate& date);

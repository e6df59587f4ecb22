/*
 * Turns a read report run into pages of drawing operations, and paints those pages on screen,
 * printer or PDF. Layouter walks the rows once and places the report header, page headers and
 * footers, group headers and footers, and detail bands from the top down. It starts a new page
 * whenever a band, together with what must stay with it, would cross the body's bottom. Positions
 * are layout units, with page points multiplied by ten and template millimetres converted by
 * kUnitsPerMm. Page numbers are written as markers and replaced once the page count is known.
 * PaintPage draws one page at a given scale, and both WritePdf and PrintPages call it page by page
 * with a scale taken from the device's resolution.
 */
#include "report/reportlayout.h"

#include "core/globals.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>

namespace {

constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;
// Page-number markers holding character 1 are written into texts during layout and swapped for
// numbers after it. The control character keeps them from matching ordinary text.
const QString kPageToken = QStringLiteral("\x01page\x01");
const QString kPagesToken = QStringLiteral("\x01pages\x01");

// What a band is drawn for: the current row, and the rows its totals cover.
struct BandContext {
    // row is the current row, or -1 for none; totals cover the rows from first up to last.
    int row = -1;
    int first = 0;
    int last = 0;        // exclusive
};

} // namespace

// A Date format reads the first ten characters as an ISO date and prints them in the user's
// format. A Number format prints with English grouping, using the given decimals or, when decimals
// is negative, as many decimals as the text had, so "1234.50" gives "1,234.50". Empty values, and
// values that do not parse, come back unchanged.
QString FormatReportValue(const QString& v, ValueFormat format, int decimals)
{
    if (v.isEmpty())
        return v;
    if (format == ValueFormat::Date) {
        const QDate d = QDate::fromString(v.left(10), Qt::ISODate);
        return d.isValid() ? FormatUserDate(d) : v;
    }
    if (format == ValueFormat::Number) {
        bool ok = false;
        const double x = v.toDouble(&ok);
        if (!ok)
            return v;
        int dec = decimals;
        if (dec < 0) {
            const int dot = v.indexOf(u'.');
            dec = dot < 0 ? 0 : int(v.size()) - dot - 1;
        }
        return QLocale(QLocale::English).toString(x, 'f', dec);
    }
    return v;
}

namespace {

class Layouter {
public:
    // Page points are multiplied by ten to give layout units; the margins set the body's left, top
    // and right limits and the line above the bottom margin.
    Layouter(const ReportRun& run, const QPageLayout& layout) : run_(run), t_(run.tpl)
    {
        doc_.layout = layout;
        const QRectF full = layout.fullRectPoints();
        doc_.pageSize = QSizeF(full.width() * 10, full.height() * 10);
        const QMarginsF m = layout.marginsPoints();
        left_ = m.left() * 10;
        top_ = m.top() * 10;
        right_ = doc_.pageSize.width() - m.right() * 10;
        bottomMargin_ = doc_.pageSize.height() - m.bottom() * 10;
    }

    // For each row, the layout closes the groups that the row leaves with their footers, and
    // breaks the page if a newly opened group asks for it. It then draws the new groups' headers,
    // kept together with the row and the footers it closes, followed by the detail. After the last
    // row, the remaining group footers and the report footer close the report.
    PageDocument run()
    {
        const int n = int(run_.rows.size());
        const int levels = int(t_.groups.size());
        groupStart_.fill(0, levels);
        headerShown_.fill(false, levels);
        startPage(true);
        for (int i = 0; i < n; ++i) {
            // With groups (region, branch), a row that changes branch but not region gives level
            // 1, so only the branch footer and branch header are drawn for it.
            const int level = opensFrom(i);
            // Footers are drawn innermost first, down to the level the row opens; each covers its
            // group's rows up to row i.
            if (i > 0)
                for (int g = levels - 1; g >= level; --g)
                    groupFooter(g, i);
            const double detailH = measure(t_.detail, {i, i, i + 1});
            // A new value of a group that starts on a new page (the groups outside it continue
            // there with their headers repeated).
            bool breakPage = false;
            for (int g = level; g < levels; ++g)
                breakPage = breakPage || t_.groups[g].newPage;
            // A page with nothing yet below its headers is not broken again, so two page breaks in
            // a row never leave an empty page.
            if (i > 0 && breakPage && y_ > bodyTop_ + 0.01) {
                endPage();
                startPage(false);
            }
            for (int g = level; g < levels; ++g)
                groupStart_[g] = i;
            // The footers that the row closes (its groups' totals and notes, and after the last
            // row the report's) are kept with it, so a footer never opens a page without a row.
            double footers = 0;
            // Looks at the groups that the next row would open; for the last row, this means every
            // group.
            for (int g = levels - 1; g >= (i + 1 < n ? opensFrom(i + 1) : 0); --g)
                if (t_.groups[g].footer.present)
                    footers += measure(t_.groups[g].footer, {i, groupStart_[g], i + 1});
            // The last row keeps the report's closing total as well.
            if (i + 1 == n && t_.reportFooter.present)
                footers += measure(t_.reportFooter, {i, 0, n});
            // The new groups' headers, stacked, are kept together with the first row: each
            // header with every header below it, the row and the footers it closes.
            QVector<double> below(levels + 1, detailH + footers);
            // below[g] is the height of header g, every header inside it, the row and its footers.
            // For example, headers of 20 and 15 with a 30-unit row need 65 units free for the
            // outer header and 45 for the inner one.
            for (int g = levels - 1; g >= level; --g)
                below[g] = below[g + 1]
                    + (t_.groups[g].header.present ? measure(t_.groups[g].header, {i, i, groupEnd(g, i)}) : 0);
            for (int g = level; g < levels; ++g) {
                if (t_.groups[g].header.present)
                    place(t_.groups[g].header, {i, i, groupEnd(g, i)}, below[g + 1]);
                headerShown_[g] = true;
            }
            // The detail's totals cover the whole report, and its closing footers must fit on the
            // same page as the detail.
            place(t_.detail, {i, 0, n}, footers);
        }
        // With no rows there are no open groups to close.
        if (n > 0)
            for (int g = levels - 1; g >= 0; --g)
                groupFooter(g, n);
        // The report footer is drawn even for an empty report, with no current row and totals over
        // nothing.
        if (t_.reportFooter.present)
            place(t_.reportFooter, {n > 0 ? n - 1 : -1, 0, n});
        endPage();

        // Replacing the markers after the last page lets "{page} of {pages}" print the final
        // count, for example "3 of 7".
        const QString total = QString::number(doc_.pages.size());
        for (int p = 0; p < doc_.pages.size(); ++p)
            for (PageOp& op : doc_.pages[p].ops)
                if (op.text.contains(QChar(1)))
                    op.text = op.text.replace(kPagesToken, total).replace(kPageToken, QString::number(p + 1));
        return doc_;
    }

private:
    QString value(int row, int column) const
    {
        // Rows out of range and negative columns read as empty, and QStringList::value gives empty
        // past the end of a short row.
        if (row < 0 || row >= run_.rows.size() || column < 0)
            return {};
        return run_.rows[row].value(column);
    }

    // The outermost group level that row i opens a new value of: 0 for the first row, the
    // number of groups when it continues every group of the row before.
    int opensFrom(int i) const
    {
        if (i == 0)
            return 0;
        for (int g = 0; g < t_.groups.size(); ++g)
            if (value(i, t_.groups[g].column) != value(i - 1, t_.groups[g].column))
                return g;
        return int(t_.groups.size());
    }

    // The row after the last one of the level-g group that starts at `first`.
    int groupEnd(int g, int first) const
    {
        int end = first + 1;
        for (; end < run_.rows.size(); ++end)
            for (int l = 0; l <= g; ++l)
                if (value(end, t_.groups[l].column) != value(first, t_.groups[l].column))
                    return end;
        return end;
    }

    // Page headers and footers: no current row; totals cover the whole report.
    BandContext whole() const { return {-1, 0, int(run_.rows.size())}; }

    void groupFooter(int g, int end)
    {
        // The footer covers rows groupStart_[g] to end-1, with the last of them as the current
        // row. Clearing headerShown_ stops the header repeating on later pages.
        if (t_.groups[g].footer.present)
            place(t_.groups[g].footer, {end - 1, groupStart_[g], end});
        headerShown_[g] = false;
    }

    QFont font(const ReportItem& it) const
    {
        QFont f(t_.fontFamily);
        // The item's point size times ten gives a pixel size in layout units; a size of 0 or less
        // falls back to the template's size, with at least 1 pixel.
        f.setPixelSize(qMax(1, int(std::lround((it.fontSize > 0 ? it.fontSize : t_.fontSize) * 10))));
        f.setBold(it.bold);
        f.setItalic(it.italic);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    // Count counts non-blank values, Blanks counts blank ones, and an item with no column counts
    // every row. Any other function sums the values that parse as numbers, and any function other
    // than Sum divides that sum by their count. For example, "2", "" and "4" give Sum 6.00, the
    // divided result 3.00, Count 2 and Blanks 1.
    QString total(const ReportItem& it, const BandContext& ctx) const
    {
        int count = 0;
        double sum = 0;
        for (int r = ctx.first; r < ctx.last; ++r) {
            if (it.column < 0) {
                ++count;
                continue;
            }
            const QString v = value(r, it.column);
            if (it.fn == TotalFn::Count || it.fn == TotalFn::Blanks) {
                count += v.isEmpty() == (it.fn == TotalFn::Blanks) ? 1 : 0;
                continue;
            }
            bool ok = false;
            const double x = v.toDouble(&ok);
            if (ok) {
                sum += x;
                ++count;
            }
        }
        if (it.fn == TotalFn::Count || it.fn == TotalFn::Blanks)
            return QString::number(count);
        // Rows whose values are all blank (nothing recorded) have a blank sum, not a 0.
        if (count == 0 && ctx.last > ctx.first)
            return {};
        const double result = it.fn == TotalFn::Sum ? sum : (count ? sum / count : 0);
        // Totals print with 2 decimals unless the item sets its own.
        const int dec = it.decimals >= 0 ? it.decimals : 2;
        return QLocale(QLocale::English).toString(result, 'f', dec);
    }

    // A value in its item's note: nothing where the value is empty or zero.
    static QString noted(const ReportItem& it, const QString& v)
    {
        // With a note, "{value}" in the note is replaced, so "({value} days)" with "3" gives "(3
        // days)", while "0" or "0.00" prints nothing. Commas are removed first so that "1,000"
        // reads as a number.
        if (it.note.isEmpty())
            return v;
        bool ok = false;
        const double x = QString(v).remove(u',').toDouble(&ok);
        if (v.isEmpty() || (ok && x == 0))
            return {};
        return QString(it.note).replace(QStringLiteral("{value}"), v);
    }

    QString text(const ReportItem& it, const BandContext& ctx) const
    {
        switch (it.kind) {
        case ItemKind::Field:
            return noted(it, FormatReportValue(value(ctx.row, it.column), it.format, it.decimals));
        case ItemKind::Total:
            return noted(it, total(it, ctx));
        case ItemKind::Line:
            return {};
        case ItemKind::Text:
            break;
        }
        // Plain text substitutes page markers, print date and time, the title, and {@name} formula
        // values; an unknown formula name prints as empty.
        QString s = it.text;
        if (!s.contains(u'{'))
            return s;
        s.replace(QStringLiteral("{pages}"), kPagesToken);
        s.replace(QStringLiteral("{page}"), kPageToken);
        s.replace(QStringLiteral("{printdate}"), FormatUserDate(run_.printedAt.date()));
        s.replace(QStringLiteral("{printtime}"), run_.printedAt.toString(QStringLiteral("HH:mm")));
        s.replace(QStringLiteral("{title}"), run_.title);
        // Static, so the pattern is compiled once; it takes everything after {@ up to the first
        // closing brace as the formula name.
        static const QRegularExpression re(QStringLiteral("\\{@([^}]*)\\}"));
        QString out;
        int last = 0;
        for (auto m = re.globalMatch(s); m.hasNext();) {
            const auto match = m.next();
            out += s.mid(last, match.capturedStart() - last);
            const int idx = t_.formulaIndex(match.captured(1));
            out += idx >= 0 ? run_.formulaValues.value(idx) : QString();
            last = match.capturedEnd();
        }
        return out + s.mid(last);
    }

    int flags(const ReportItem& it) const
    {
        // Single-line texts are elided to their width in draw, while wrapped texts grow taller
        // instead.
        return int(it.align) | Qt::AlignTop | (it.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    }

    // The width an item is drawn in: its own, or what the page leaves right of it.
    double drawnWidth(const ReportItem& it) const
    {
        const double x = left_ + it.rect.x() * kUnitsPerMm;
        const double w = it.rect.width() * kUnitsPerMm;
        // A width of 0, or a width that passes the right margin, is cut at the margin; an item
        // that starts past the margin gets width 0.
        return (w <= 0 || x + w > right_) ? qMax(0.0, right_ - x) : w;
    }

    // Height of one item's text in units; its declared height at least.  A wrapped text is
    // measured in the width it is drawn in, so each of its lines has room.
    double itemHeight(const ReportItem& it, const QString& s) const
    {
        const double declared = it.rect.height() * kUnitsPerMm;
        if (it.kind == ItemKind::Line)
            return declared;
        const QFontMetricsF fm(font(it));
        double h = fm.height();
        if (it.wrap && !s.isEmpty())
            h = fm.boundingRect(QRectF(0, 0, drawnWidth(it), 1e7), flags(it), s).height();
        return qMax(declared, h);
    }

    double measure(const ReportBand& band, const BandContext& ctx) const
    {
        // A band is at least its declared height; an item that reaches below it makes the band
        // taller.
        double h = band.height * kUnitsPerMm;
        for (const ReportItem& it : band.items) {
            // An item with nothing to print (a blank value, a note with nothing to say) takes
            // no room below the band's own height.
            const QString s = text(it, ctx);
            if (s.isEmpty() && it.kind != ItemKind::Line)
                continue;
            const double bottom = it.rect.y() * kUnitsPerMm + itemHeight(it, s);
            h = qMax(h, bottom);
        }
        return h;
    }

    void draw(const ReportBand& band, const BandContext& ctx, double y)
    {
        // Draws on the last page, the one that startPage appended most recently.
        ReportPage& page = doc_.pages.last();
        for (const ReportItem& it : band.items) {
            PageOp op;
            const double x = left_ + it.rect.x() * kUnitsPerMm;
            const double iy = y + it.rect.y() * kUnitsPerMm;
            const double w = drawnWidth(it);
            if (it.kind == ItemKind::Line) {
                op.kind = PageOp::Line;
                op.rect = QRectF(x, iy, w, 0);
                // A line's declared height becomes its pen width, at least 1 unit, and the line is
                // drawn along the item's top edge.
                op.penWidth = qMax(1.0, it.rect.height() * kUnitsPerMm);
                page.ops.append(op);
                continue;
            }
            op.text = text(it, ctx);
            if (op.text.isEmpty())
                continue;
            op.font = font(it);
            op.flags = flags(it);
            // Texts that hold page markers are not elided, because their length changes once the
            // markers are replaced.
            if (!it.wrap && !op.text.contains(QChar(1)))
                op.text = QFontMetricsF(op.font).elidedText(op.text, Qt::ElideRight, w);
            op.rect = QRectF(x, iy, w, itemHeight(it, op.text));
            page.ops.append(op);
        }
    }

    void startPage(bool first)
    {
        doc_.pages.append(ReportPage());
        y_ = top_;
        if (first && t_.reportHeader.present) {
            const BandContext ctx{run_.rows.isEmpty() ? -1 : 0, 0, int(run_.rows.size())};
            draw(t_.reportHeader, ctx, y_);
            y_ += measure(t_.reportHeader, ctx);
        }
        // The page footer's height is measured before the body, so bottom_ leaves room for it on
        // every page.
        footerH_ = t_.pageFooter.present ? measure(t_.pageFooter, whole()) : 0;
        bottom_ = bottomMargin_ - footerH_;
        if (t_.pageHeader.present) {
            draw(t_.pageHeader, whole(), y_);
            y_ += measure(t_.pageHeader, whole());
        }
        bodyTop_ = y_;
        if (!first)
            for (int g = 0; g < t_.groups.size(); ++g)
                if (headerShown_[g] && t_.groups[g].repeatHeader && t_.groups[g].header.present) {
                    const BandContext ctx{groupStart_[g], groupStart_[g], groupEnd(g, groupStart_[g])};
                    draw(t_.groups[g].header, ctx, y_);
                    y_ += measure(t_.groups[g].header, ctx);
                }
        bodyTop_ = y_;
    }

    void endPage()
    {
        // The page footer sits at a fixed place above the bottom margin, however full the page is.
        if (t_.pageFooter.present)
            draw(t_.pageFooter, whole(), bottomMargin_ - footerH_);
    }

    void place(const ReportBand& band, const BandContext& ctx, double keepWithNext = 0)
    {
        const double h = measure(band, ctx);
        // A band that would cross bottom_ together with keepWithNext moves to a new page, unless
        // the body is still empty, so an oversized band is drawn anyway instead of breaking again.
        // For example, y 900, band 60, keep 45 and bottom 1000 give 1005, which is past 1000.01,
        // so the band moves.
        if (y_ + h + keepWithNext > bottom_ + 0.01 && y_ > bodyTop_ + 0.01) {
            endPage();
            startPage(false);
        }
        draw(band, ctx, y_);
        y_ += h;
    }

    const ReportRun& run_;
    const ReportTemplate& t_;
    PageDocument doc_;
    // Page limits in layout units: y_ is the next free line, and bottom_ is the lowest line the
    // body may reach above the page footer.
    double left_ = 0, top_ = 0, right_ = 0, bottomMargin_ = 0;
    double y_ = 0, bottom_ = 0, bodyTop_ = 0, footerH_ = 0;
    // groupStart_ holds the first row of each level's current value, and headerShown_ whether that
    // header is drawn and not yet closed by a footer.
    QVector<int> groupStart_;
    QVector<bool> headerShown_;
};

} // namespace

QString FormatUserDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    // gDateFormat is split on the separator, which is "/" when none is set, and a format without
    // three fields falls back to DD/MM/YYYY. A field starting with D or M gives a two-digit day or
    // month; any other field gives the year, as two digits when the field is two characters long.
    // So "MM-DD-YY" gives "03-05-24" for 5 March 2024.
    const QString sep = gDateSep.isEmpty() ? QStringLiteral("/") : gDateSep;
    QStringList fields = gDateFormat.split(sep);
    if (fields.size() != 3)
        fields = {QStringLiteral("DD"), QStringLiteral("MM"), QStringLiteral("YYYY")};
    QStringList out;
    for (const QString& f : fields) {
        const QChar c = f.isEmpty() ? QChar(u'Y') : f[0];
        if (c == u'D')
            out << QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0'));
        else if (c == u'M')
            out << QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0'));
        else if (f.size() == 2)
            out << QStringLiteral("%1").arg(date.year() % 100, 2, 10, QChar(u'0'));
        else
            out << QString::number(date.year());
    }
    return out.join(sep);
}

PageDocument LayoutReport(const ReportRun& run, const QPageLayout& layout)
{
    return Layouter(run, layout).run();
}

void PaintPage(QPainter& painter, const PageDocument& doc, int page, double scale)
{
    // Pages out of range draw nothing. The painter state is saved and restored, so the scale and
    // pen do not carry over.
    if (page < 0 || page >= doc.pages.size())
        return;
    painter.save();
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    for (const PageOp& op : doc.pages[page].ops) {
        if (op.kind == PageOp::Line) {
            // The pen goes back to plain black after each line, so that text is not drawn with a
            // line's width.
            painter.setPen(QPen(Qt::black, op.penWidth));
            painter.drawLine(op.rect.topLeft(), op.rect.topRight());
            painter.setPen(Qt::black);
        } else {
            painter.setFont(op.font);
            painter.drawText(op.rect, op.flags, op.text);
        }
    }
    painter.restore();
}

void WritePdf(const PageDocument& doc, const QString& path, const QString& title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Training and Development"));
    // Margins are set to zero because the operations already include the layout's margins; each
    // layout page becomes one PDF page.
    writer.setResolution(1200);
    QPageLayout layout = doc.layout;
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError{QStringLiteral("The PDF file %1 cannot be written.").arg(path)};
    const double scale = writer.resolution() / kUnitsPerInch;
    for (int p = 0; p < doc.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        PaintPage(painter, doc, p, scale);
    }
    if (!painter.end())
        throw ReportError{QStringLiteral("The PDF file %1 cannot be written.").arg(path)};
}

bool PrintPages(const PageDocument& doc, QPrinter& printer, int fromPage, int toPage)
{
    // Full-page mode draws from the paper's corner, matching the margins already included in the
    // layout.
    printer.setFullPage(true);
    printer.setPageLayout(doc.layout);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // fromPage and toPage count from 1, and 0 or less means the first or the last page; toPage is
    // clamped to the page count. So 2..3 of 5 pages draws indices 1 and 2. The result is false
    // when the painter cannot begin or end.
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? qMin(int(doc.pages.size()), toPage) : int(doc.pages.size());
    const double scale = printer.resolution() / kUnitsPerInch;
    for (int p = first; p < last; ++p) {
        if (p > first)
            printer.newPage();
        PaintPage(painter, doc, p, scale);
    }
    return painter.end();
}

/*
 * Reads a JSON report template into a ReportTemplate, checking every setting and throwing
 * ReportError at the first fault, with a message that names the file and where the fault sits.
 * ParseTemplate checks the top-level keys and the version tag, then reads the page settings, the
 * data source, the formulas, the bands and the groups, in that order. The order matters: fields,
 * order, items and groups name columns that must already be declared, and text items name formulas
 * that must already be read. Reader keeps the file name, and each of its helpers either returns a
 * checked value or throws. LoadTemplate reads the file and hands its bytes to ParseTemplate.
 */
#include "report/reporttemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

// Holds only the file's name without its folder, so that every failure message names the template
// the user knows.
class Reader {
public:
    explicit Reader(const QString& path) : file_(QFileInfo(path).fileName()) {}

    // Never returns, so a function that must return a value can end with a call to it, as
    // parseType and parseAlign do.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError{QStringLiteral("The report template %1 is not valid: %2").arg(file_, what)};
    }

    // Any key outside the allowed list fails, so a misspelt setting is reported instead of being
    // silently ignored; the first unknown key met in iteration order is the one named.
    void onlyKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) const
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(QStringLiteral("unknown setting \"%1\" in %2").arg(it.key(), where));
    }

    QJsonObject object(const QJsonValue& v, const QString& where) const
    {
        if (!v.isObject())
            fail(where + QStringLiteral(" must be an object"));
        return v.toObject();
    }

    // An absent key gives def without any range check; a present one must be a JSON number within
    // min..max inclusive, so "size": 72 passes and "size": 80 fails.
    double number(const QJsonObject& o, const QString& key, double def, const QString& where,
                  double min = 0, double max = 10000) const
    {
        if (!o.contains(key))
            return def;
        const QJsonValue v = o.value(key);
        if (!v.isDouble() || v.toDouble() < min || v.toDouble() > max)
            fail(QStringLiteral("\"%1\" in %2 must be a number from %3 to %4").arg(key, where).arg(min).arg(max));
        return v.toDouble();
    }

    // The key is required: an absent key reads as undefined, which is not a string, so it fails
    // with the same message as a wrong type.
    QString string(const QJsonObject& o, const QString& key, const QString& where) const
    {
        const QJsonValue v = o.value(key);
        if (!v.isString())
            fail(QStringLiteral("\"%1\" in %2 must be a text").arg(key, where));
        return v.toString();
    }

    // An absent key gives def; a present one must be a JSON true or false, since a number or a
    // text is not taken as a flag.
    bool flag(const QJsonObject& o, const QString& key, bool def, const QString& where) const
    {
        if (!o.contains(key))
            return def;
        if (!o.value(key).isBool())
            fail(QStringLiteral("\"%1\" in %2 must be true or false").arg(key, where));
        return o.value(key).toBool();
    }

    // Allows a letter or underscore followed by at most 62 more name characters, so 63 in all. The
    // result is lower-cased, so "Invoice_Date" comes back as "invoice_date".
    QString identifier(const QString& s, const QString& where) const
    {
        static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
        if (!re.match(s).hasMatch())
            fail(QStringLiteral("\"%1\" in %2 is not a plain name").arg(s, where));
        return s.toLower();
    }

    // Turns a column name into its index in src.columns, matched case-insensitively by
    // columnIndex, and fails when the source declares no such column.
    int column(const ReportSource& src, const QString& name, const QString& where) const
    {
        const int c = src.columnIndex(name);
        if (c < 0)
            fail(QStringLiteral("%1 names the column \"%2\", which the data source does not declare").arg(where, name));
        return c;
    }

private:
    QString file_;
};

// Only the exact lower-case words are accepted, so "Number" fails.
ValueType parseType(const Reader& r, const QString& t, const QString& where)
{
    if (t == QLatin1String("text")) return ValueType::Text;
    if (t == QLatin1String("number")) return ValueType::Number;
    if (t == QLatin1String("date")) return ValueType::Date;
    r.fail(QStringLiteral("unknown column type \"%1\" in %2 (text, number or date)").arg(t, where));
}

// Columns are read first because fields and order refer to them by name. A function source may
// leave order out, but a view source must give one.
ReportSource parseSource(const Reader& r, const QJsonObject& o)
{
    const QString where = QStringLiteral("\"source\"");
    r.onlyKeys(o, {QStringLiteral("function"), QStringLiteral("view"), QStringLiteral("parameters"),
                   QStringLiteral("columns"), QStringLiteral("fields"), QStringLiteral("order")}, where);
    ReportSource s;
    // The equality is true both when neither key is given and when both are, so exactly one of the
    // two must be present.
    if (o.contains(QStringLiteral("function")) == o.contains(QStringLiteral("view")))
        r.fail(QStringLiteral("the data source names either a \"function\" or a \"view\""));
    if (o.contains(QStringLiteral("function")))
        s.function = r.identifier(r.string(o, QStringLiteral("function"), where), where);
    else
        s.view = r.identifier(r.string(o, QStringLiteral("view"), where), where);
    // The value is truncated to an integer, so 2.7 becomes 2.
    s.parameters = int(r.number(o, QStringLiteral("parameters"), 0, where, 0, 50));
    if (!s.view.isEmpty() && s.parameters > 0)
        r.fail(QStringLiteral("a view takes no parameters"));

    const QJsonValue cols = o.value(QStringLiteral("columns"));
    if (!cols.isArray() || cols.toArray().isEmpty())
        r.fail(QStringLiteral("the data source lists its \"columns\""));
    for (const QJsonValue& c : cols.toArray()) {
        if (!c.isString())
            r.fail(QStringLiteral("each column is a text \"name\" or \"name:type\""));
        // "amount:number" splits into a name and a type, "amount" into a name alone (the column
        // keeps the type ReportColumn starts with), and "a:b:c" fails.
        const QStringList parts = c.toString().split(u':');
        if (parts.size() > 2)
            r.fail(QStringLiteral("column \"%1\" is not \"name\" or \"name:type\"").arg(c.toString()));
        ReportColumn col;
        col.name = r.identifier(parts[0], QStringLiteral("\"columns\""));
        if (parts.size() == 2)
            col.type = parseType(r, parts[1], QStringLiteral("\"columns\""));
        // Names are lower-cased and compared without case, so "Total" and "total" count as the
        // same column.
        if (s.columnIndex(col.name) >= 0)
            r.fail(QStringLiteral("column \"%1\" is declared twice").arg(col.name));
        s.columns.append(col);
    }

    const QJsonValue fields = o.value(QStringLiteral("fields"));
    if (!fields.isUndefined()) {
        const QJsonObject f = r.object(fields, QStringLiteral("\"fields\""));
        // A key is two plain names joined by one dot, such as "orders.amount"; the key keeps its
        // case, while the duplicate check ignores case.
        static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$"));
        for (auto it = f.begin(); it != f.end(); ++it) {
            if (!re.match(it.key()).hasMatch())
                r.fail(QStringLiteral("field \"%1\" is not table.field").arg(it.key()));
            if (!it.value().isString())
                r.fail(QStringLiteral("field \"%1\" names a column").arg(it.key()));
            if (s.field(it.key()))
                r.fail(QStringLiteral("field \"%1\" is declared twice").arg(it.key()));
            // Each field is stored with the index of the column it names, not the name, so the
            // layout needs no lookup later.
            s.fields.append({it.key(), r.column(s, it.value().toString().toLower(),
                                                QStringLiteral("field \"%1\"").arg(it.key()))});
        }
    }

    const QJsonValue order = o.value(QStringLiteral("order"));
    if (!order.isUndefined()) {
        if (!order.isArray())
            r.fail(QStringLiteral("\"order\" is a list of column names"));
        // An entry that is not a text reads as an empty name, which no column has, so it fails as
        // an undeclared column.
        for (const QJsonValue& c : order.toArray())
            s.order.append(r.column(s, c.toString().toLower(), QStringLiteral("\"order\"")));
    }
    if (!s.view.isEmpty() && s.order.isEmpty())
        r.fail(QStringLiteral("a view source needs an \"order\""));
    return s;
}

// Without "align" an item is left-aligned; "center" sets only the horizontal alignment.
Qt::Alignment parseAlign(const Reader& r, const QJsonObject& o, const QString& where)
{
    if (!o.contains(QStringLiteral("align")))
        return Qt::AlignLeft;
    const QString a = r.string(o, QStringLiteral("align"), where);
    if (a == QLatin1String("left")) return Qt::AlignLeft;
    if (a == QLatin1String("center")) return Qt::AlignHCenter;
    if (a == QLatin1String("right")) return Qt::AlignRight;
    r.fail(QStringLiteral("\"align\" in %1 is left, center or right").arg(where));
}

// Each {@name} in the text must name a declared formula. formulaIndex trims the name and ignores
// case, so "{@ Total }" matches "total", while "{@}" matches nothing and fails.
void checkFormulaRefs(const Reader& r, const ReportTemplate& t, const QString& text, const QString& where)
{
    static const QRegularExpression re(QStringLiteral("\\{@([^}]*)\\}"));
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (t.formulaIndex(name) < 0)
            r.fail(QStringLiteral("%1 shows the formula \"%2\", which the template does not declare").arg(where, name));
    }
}

// An item is exactly one of text, line, total or field. A "field" next to a "total" is that
// total's operand, not a kind of its own.
ReportItem parseItem(const Reader& r, const ReportTemplate& t, const QJsonObject& o, const QString& where)
{
    r.onlyKeys(o, {QStringLiteral("text"), QStringLiteral("field"), QStringLiteral("total"),
                   QStringLiteral("line"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                   QStringLiteral("h"), QStringLiteral("size"), QStringLiteral("bold"),
                   QStringLiteral("italic"), QStringLiteral("align"), QStringLiteral("wrap"),
                   QStringLiteral("format"), QStringLiteral("decimals"), QStringLiteral("note")}, where);
    ReportItem it;
    const bool hasText = o.contains(QStringLiteral("text"));
    const bool hasLine = o.contains(QStringLiteral("line"));
    const bool hasTotal = o.contains(QStringLiteral("total"));
    const bool hasField = o.contains(QStringLiteral("field"));
    // Worked cases: {"total":"sum","field":"amount"} counts 1 and passes; {"text":"x","field":"y"}
    // counts 2 and fails; {} counts 0 and fails.
    if (int(hasText) + int(hasLine) + int(hasTotal) + int(hasField && !hasTotal) != 1)
        r.fail(where + QStringLiteral(" is one of a \"text\", a \"field\", a \"total\" or a \"line\""));

    // Position and size must each lie from 0 to 1000. A width left out is 40 for text-bearing
    // items and 0 for a line, and a height left out is 0 for every kind.
    const double pageW = 1000;
    it.rect = QRectF(r.number(o, QStringLiteral("x"), 0, where, 0, pageW),
                     r.number(o, QStringLiteral("y"), 0, where, 0, pageW),
                     r.number(o, QStringLiteral("w"), hasLine ? 0 : 40, where, 0, pageW),
                     r.number(o, QStringLiteral("h"), hasLine ? 0 : 0, where, 0, pageW));
    it.fontSize = r.number(o, QStringLiteral("size"), 0, where, 0, 72);
    it.bold = r.flag(o, QStringLiteral("bold"), false, where);
    it.italic = r.flag(o, QStringLiteral("italic"), false, where);
    it.wrap = r.flag(o, QStringLiteral("wrap"), false, where);
    it.align = parseAlign(r, o, where);
    // The decimals default of -1 lies within the allowed -1..10, and it keeps the value's own
    // digits when the value is formatted.
    it.decimals = int(r.number(o, QStringLiteral("decimals"), -1, where, -1, 10));
    // An explicit format is read here. Kind-specific rules below may override it (totals) or
    // supply a default when it is absent (fields).
    if (o.contains(QStringLiteral("format"))) {
        const QString f = r.string(o, QStringLiteral("format"), where);
        if (f == QLatin1String("date")) it.format = ValueFormat::Date;
        else if (f == QLatin1String("number")) it.format = ValueFormat::Number;
        else if (f == QLatin1String("text")) it.format = ValueFormat::Plain;
        else r.fail(QStringLiteral("\"format\" in %1 is text, date or number").arg(where));
    }

    if (hasText) {
        it.kind = ItemKind::Text;
        it.text = r.string(o, QStringLiteral("text"), where);
        checkFormulaRefs(r, t, it.text, where);
    } else if (hasLine) {
        it.kind = ItemKind::Line;
    } else if (hasTotal) {
        it.kind = ItemKind::Total;
        const QString fn = r.string(o, QStringLiteral("total"), where);
        if (fn == QLatin1String("sum")) it.fn = TotalFn::Sum;
        else if (fn == QLatin1String("count")) it.fn = TotalFn::Count;
        else if (fn == QLatin1String("average")) it.fn = TotalFn::Average;
        else if (fn == QLatin1String("blanks")) it.fn = TotalFn::Blanks;
        else r.fail(QStringLiteral("\"total\" in %1 is sum, count, average or blanks").arg(where));
        // A count may leave out its field; sum, average and blanks must name one.
        if (hasField)
            it.column = r.column(t.source, r.string(o, QStringLiteral("field"), where).toLower(), where);
        else if (it.fn != TotalFn::Count)
            r.fail(where + QStringLiteral(": a sum, an average or a count of blanks names its \"field\""));
        // A sum or an average whose format is Plain is switched to Number, so an explicit
        // "format": "text" does not hold for them.
        if ((it.fn == TotalFn::Sum || it.fn == TotalFn::Average) && it.format == ValueFormat::Plain)
            it.format = ValueFormat::Number;
    } else {
        it.kind = ItemKind::Field;
        it.column = r.column(t.source, r.string(o, QStringLiteral("field"), where).toLower(), where);
        // With no format given, a field takes it from its column's declared type: date gives Date,
        // number gives Number, and anything else gives Plain.
        if (!o.contains(QStringLiteral("format"))) {
            const ValueType type = t.source.columns[it.column].type;
            it.format = type == ValueType::Date ? ValueFormat::Date
                      : type == ValueType::Number ? ValueFormat::Number : ValueFormat::Plain;
        }
    }
    // A note is only for fields and totals, and it must contain the {value} placeholder.
    if (o.contains(QStringLiteral("note"))) {
        if (it.kind != ItemKind::Field && it.kind != ItemKind::Total)
            r.fail(where + QStringLiteral(": only a \"field\" or a \"total\" has a \"note\""));
        it.note = r.string(o, QStringLiteral("note"), where);
        if (!it.note.contains(QStringLiteral("{value}")))
            r.fail(where + QStringLiteral(": its \"note\" shows the {value}"));
    }
    if (it.kind != ItemKind::Line && it.rect.height() <= 0)
        it.rect.setHeight(0);   // measured from the font
    return it;
}

// A missing or null band comes back as constructed, with present left unset; a given band, even an
// empty object, is marked present.
ReportBand parseBand(const Reader& r, const ReportTemplate& t, const QJsonValue& v, const QString& where)
{
    ReportBand b;
    if (v.isUndefined() || v.isNull())
        return b;
    const QJsonObject o = r.object(v, where);
    r.onlyKeys(o, {QStringLiteral("height"), QStringLiteral("items")}, where);
    b.present = true;
    b.height = r.number(o, QStringLiteral("height"), 0, where, 0, 1000);
    // "items" may be left out; toArray on an undefined value gives an empty list, so the band then
    // has no items.
    const QJsonValue items = o.value(QStringLiteral("items"));
    if (!items.isUndefined() && !items.isArray())
        r.fail(where + QStringLiteral(": \"items\" is a list"));
    int n = 0;
    // Items are numbered from 1 in messages, such as "\"detail\" item 3"; n is counted with the
    // comma operator after each append.
    for (const QJsonValue& i : items.toArray())
        b.items.append(parseItem(r, t, r.object(i, QStringLiteral("%1 item %2").arg(where).arg(n + 1)),
                                 QStringLiteral("%1 item %2").arg(where).arg(n + 1))), ++n;
    return b;
}

} // namespace

// A linear scan that ignores case; it returns the first match, or -1 when no column has the name.
int ReportSource::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Returns a pointer into fields, so appending to fields afterwards can invalidate it; parseSource
// uses it only as a yes-or-no test.
const ReportField* ReportSource::field(const QString& name) const
{
    for (const ReportField& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Only the asked-for name is trimmed. Stored names passed identifier, so they have no spaces to
// trim.
int ReportTemplate::formulaIndex(const QString& name) const
{
    for (int i = 0; i < formulaNames.size(); ++i)
        if (formulaNames[i].compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The margins are taken in millimetres, the unit the template's "margins" are written in.
QPageLayout ReportTemplate::pageLayout() const
{
    return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter);
}

ReportTemplate ParseTemplate(const QByteArray& json, const QString& path)
{
    const Reader r(path);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    // err.offset is the character position in the text where parsing stopped, reported to help
    // find the fault.
    if (err.error != QJsonParseError::NoError)
        r.fail(QStringLiteral("%1 at character %2").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject())
        r.fail(QStringLiteral("the file does not hold a template object"));
    const QJsonObject o = doc.object();
    r.onlyKeys(o, {QStringLiteral("template"), QStringLiteral("page"), QStringLiteral("source"),
                   QStringLiteral("formulas"), QStringLiteral("groups"), QStringLiteral("reportHeader"),
                   QStringLiteral("pageHeader"), QStringLiteral("detail"), QStringLiteral("pageFooter"),
                   QStringLiteral("reportFooter")}, QStringLiteral("the template"));
    // The version tag must match exactly; a missing or non-text "template" reads as an empty text
    // and fails.
    if (o.value(QStringLiteral("template")).toString() != QLatin1String("trreport 1"))
        r.fail(QStringLiteral("\"template\" must be \"trreport 1\""));

    ReportTemplate t;
    t.path = path;
    // "page" is required: a missing value is not an object, so it fails.
    const QJsonObject page = r.object(o.value(QStringLiteral("page")), QStringLiteral("\"page\""));
    r.onlyKeys(page, {QStringLiteral("size"), QStringLiteral("orientation"), QStringLiteral("margins"),
                      QStringLiteral("font"), QStringLiteral("fontSize")}, QStringLiteral("\"page\""));
    // An absent or non-text size falls back to A4, because toString returns its default for
    // anything that is not a string; orientation falls back to portrait the same way.
    const QString size = page.value(QStringLiteral("size")).toString(QStringLiteral("A4"));
    if (size == QLatin1String("A4")) t.pageSize = QPageSize(QPageSize::A4);
    else if (size == QLatin1String("A3")) t.pageSize = QPageSize(QPageSize::A3);
    else if (size == QLatin1String("Letter")) t.pageSize = QPageSize(QPageSize::Letter);
    else if (size == QLatin1String("Legal")) t.pageSize = QPageSize(QPageSize::Legal);
    else r.fail(QStringLiteral("page size \"%1\" is not A4, A3, Letter or Legal").arg(size));
    const QString orient = page.value(QStringLiteral("orientation")).toString(QStringLiteral("portrait"));
    if (orient == QLatin1String("landscape")) t.orientation = QPageLayout::Landscape;
    else if (orient != QLatin1String("portrait")) r.fail(QStringLiteral("orientation is portrait or landscape"));
    // "margins" must be an array of exactly four entries: left, top, right, bottom. A value that
    // is not an array reads as empty and fails the count.
    if (page.contains(QStringLiteral("margins"))) {
        const QJsonArray m = page.value(QStringLiteral("margins")).toArray();
        if (m.size() != 4)
            r.fail(QStringLiteral("\"margins\" are four numbers: left, top, right, bottom (mm)"));
        t.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    }
    if (page.contains(QStringLiteral("font")))
        t.fontFamily = r.string(page, QStringLiteral("font"), QStringLiteral("\"page\""));
    // The base font size defaults to 9 and must lie from 4 to 72.
    t.fontSize = r.number(page, QStringLiteral("fontSize"), 9, QStringLiteral("\"page\""), 4, 72);

    // The source is read before formulas and bands, because items resolve their fields and totals
    // against t.source.
    t.source = parseSource(r, r.object(o.value(QStringLiteral("source")), QStringLiteral("\"source\"")));

    // Formula names are checked as identifiers but stored as written, since identifier's
    // lower-cased result is discarded. Names and defaults are parallel lists, with entry i of each
    // belonging together.
    const QJsonValue formulas = o.value(QStringLiteral("formulas"));
    if (!formulas.isUndefined()) {
        const QJsonObject f = r.object(formulas, QStringLiteral("\"formulas\""));
        for (auto it = f.begin(); it != f.end(); ++it) {
            r.identifier(it.key(), QStringLiteral("\"formulas\""));
            if (!it.value().isString())
                r.fail(QStringLiteral("formula \"%1\" has a text default").arg(it.key()));
            t.formulaNames << it.key();
            t.formulaDefaults << it.value().toString();
        }
    }

    // Bands are read after the formulas, because checkFormulaRefs looks names up in
    // t.formulaNames.
    t.reportHeader = parseBand(r, t, o.value(QStringLiteral("reportHeader")), QStringLiteral("\"reportHeader\""));
    t.pageHeader = parseBand(r, t, o.value(QStringLiteral("pageHeader")), QStringLiteral("\"pageHeader\""));
    t.detail = parseBand(r, t, o.value(QStringLiteral("detail")), QStringLiteral("\"detail\""));
    t.pageFooter = parseBand(r, t, o.value(QStringLiteral("pageFooter")), QStringLiteral("\"pageFooter\""));
    t.reportFooter = parseBand(r, t, o.value(QStringLiteral("reportFooter")), QStringLiteral("\"reportFooter\""));
    // Every other band may be left out, but the detail band is required.
    if (!t.detail.present)
        r.fail(QStringLiteral("the template has no \"detail\" band"));

    // Groups keep their file order. Each one must name a column; repeatHeader defaults to true and
    // newPage to false.
    const QJsonValue groups = o.value(QStringLiteral("groups"));
    if (!groups.isUndefined()) {
        if (!groups.isArray())
            r.fail(QStringLiteral("\"groups\" is a list"));
        int n = 0;
        for (const QJsonValue& gv : groups.toArray()) {
            const QString where = QStringLiteral("group %1").arg(++n);
            const QJsonObject g = r.object(gv, where);
            r.onlyKeys(g, {QStringLiteral("field"), QStringLiteral("header"), QStringLiteral("footer"),
                           QStringLiteral("repeatHeader"), QStringLiteral("newPage")}, where);
            ReportGroup grp;
            grp.column = r.column(t.source, r.string(g, QStringLiteral("field"), where).toLower(), where);
            grp.header = parseBand(r, t, g.value(QStringLiteral("header")), where + QStringLiteral(" header"));
            grp.footer = parseBand(r, t, g.value(QStringLiteral("footer")), where + QStringLiteral(" footer"));
            grp.repeatHeader = r.flag(g, QStringLiteral("repeatHeader"), true, where);
            grp.newPage = r.flag(g, QStringLiteral("newPage"), false, where);
            t.groups.append(grp);
        }
    }
    return t;
}

// Existence is checked separately from opening, so a missing file gets its own message apart from
// a read failure. The whole file is then read and parsed.
ReportTemplate LoadTemplate(const QString& path)
{
    QFile f(path);
    if (!f.exists())
        throw ReportError{QStringLiteral("The report file %1 was not found.").arg(QFileInfo(path).fileName())};
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError{QStringLiteral("The report file %1 cannot be read: %2").arg(QFileInfo(path).fileName(), f.errorString())};
    return ParseTemplate(f.readAll(), path);
}

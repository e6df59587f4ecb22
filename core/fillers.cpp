#include "core/fillers.h"

#include "core/dates.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"

#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QPointer>

namespace {

// Empties a combo: its items and, in an editable combo, its typed text.  Runs no handler.
void emptyCombo(QComboBox* cbo)
{
    cbo->clear();
    if (cbo->isEditable())
        cbo->clearEditText();
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Matches a text against a shape where '#' is one digit and anything else itself.
bool hasShape(const QString& text, QLatin1StringView shape)
{
    if (text.size() != shape.size())
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const char s = shape[i].toLatin1();
        if (s == '#' ? !isDigit(text[i]) : text[i] != QLatin1Char(s))
            return false;
    }
    return true;
}

constexpr QLatin1StringView kDate("##/##/####");
constexpr QLatin1StringView kPeriod("##/##/#### - ##/##/####");
constexpr QLatin1StringView kTime("##:##:##");
constexpr QLatin1StringView kShortTime("##:##");

const QColor kStripeWhite(0xFF, 0xFF, 0xFF);
const QColor kStripeGrey(0xE0, 0xE0, 0xE0);

void beginRead()
{
    gData.clear(gNumCols);
    gFound = false;
}

} // namespace

QString ShowDate(const QString& dmy)
{
    if (!hasShape(dmy, kDate))
        return dmy;
    return ConvertFromDMY(dmy).value_or(dmy);
}

QString ShowPeriod(const QString& period)
{
    if (!hasShape(period, kPeriod))
        return period;
    const auto from = ConvertFromDMY(period.left(10));
    const auto to = ConvertFromDMY(period.right(10));
    if (!from || !to)
        return period;
    return *from + QStringLiteral(" - ") + *to;
}

QString ShowTime(const QString& time)
{
    if (!hasShape(time, kTime) && !hasShape(time, kShortTime))
        return time;
    const int h = time.left(2).toInt();
    const QString mm = time.mid(3, 2);
    if (h > 23 || mm.toInt() > 59)
        return time;
    if (gTimeFormat == QLatin1String("12H")) {
        const int h12 = h % 12 == 0 ? 12 : h % 12;
        return QStringLiteral("%1:%2 %3").arg(h12, 2, 10, QLatin1Char('0')).arg(mm, h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    return time.left(5);
}

QString ShowShaped(const QString& value)
{
    // Only a date of the calendar is taken for one: "31/02/2026" or "99/99/9999" stays as read.
    auto realDate = [](const QString& dmy) {
        return QDate(dmy.right(4).toInt(), dmy.mid(3, 2).toInt(), dmy.left(2).toInt()).isValid();
    };
    switch (value.size()) {
    case 5:
    case 8:
        return ShowTime(value);
    case 10:
        return hasShape(value, kDate) && realDate(value) ? ShowDate(value) : value;
    case 16:
    case 19:
        return realDate(value.left(10)) ? ShowDateTime(value) : value;
    case 23:
        return realDate(value.left(10)) && realDate(value.right(10)) ? ShowPeriod(value) : value;
    default:
        return value;
    }
}

QString ShowDateTime(const QString& dateTime)
{
    const QString date = dateTime.left(10);
    const QString time = dateTime.mid(11);
    if (dateTime.size() < 16 || dateTime[10] != u' ' || !hasShape(date, kDate)
        || (!hasShape(time, kTime) && !hasShape(time, kShortTime)))
        return dateTime;
    return ShowDate(date) + QStringLiteral("   ") + ShowTime(time);
}

namespace {

// The read that filled a combo's list (the last statement run when a filler filled it), kept
// with the combo, and the combo filled beside it from the same rows (an id's name).
class ListSource : public QObject {
public:
    explicit ListSource(QComboBox* cbo) : QObject(cbo) { setObjectName(name()); }
    static QString name() { return QStringLiteral("kvListSource"); }
    Statement read;
    QPointer<QComboBox> partner;
    bool partnerFirst = false;   // the partner holds column 1, this combo column 2
    bool choosing = false;       // the filler chooses its first item: the list was just read
};

ListSource* listSource(QComboBox* cbo)
{
    // (no meta-object of its own: found by its name)
    return dynamic_cast<ListSource*>(cbo->findChild<QObject*>(ListSource::name(), Qt::FindDirectChildrenOnly));
}

ListSource* noteSource(QComboBox* cbo, QComboBox* partner, bool partnerFirst)
{
    ListSource* s = listSource(cbo);
    if (!s)
        s = new ListSource(cbo);
    s->read = gSQL;
    s->partner = partner;
    s->partnerFirst = partnerFirst;
    return s;
}

// Columns 1 and 2 of every row left to read, as the fillers show them.
void readItems(QStringList& first, QStringList& second, bool periods)
{
    beginRead();
    while (NextRow()) {
        first.append(periods ? ShowPeriod(gData[1]) : gData[1]);
        second.append(gNumCols >= 2 ? gData[2] : QString());
    }
}

// The combo (and its partner) filled with the rows read, nothing chosen.  Runs no handler.
void refill(QComboBox* cbo, ListSource* s, const QStringList& first, const QStringList& second)
{
    QComboBox* one = s->partner && s->partnerFirst ? s->partner.data() : cbo;
    QComboBox* two = s->partner ? (s->partnerFirst ? cbo : s->partner.data()) : nullptr;
    emptyCombo(one);
    one->addItems(first);
    one->setCurrentIndex(-1);
    if (two) {
        emptyCombo(two);
        two->addItems(second);
        two->setCurrentIndex(-1);
    }
}

// Reads the combo's list again; false when there is no read to run again or it failed.
bool readAgain(QComboBox* cbo, ListSource*& s, QStringList& first, QStringList& second)
{
    s = listSource(cbo);
    if (!s || s->read.text.isEmpty() || !ExecSQL(s->read))
        return false;
    readItems(first, second, !s->partner);
    return true;
}

} // namespace

void FillCombo(QComboBox* cbo, bool selectFirst)
{
    BusyScope busy;
    emptyCombo(cbo);
    QPointer<ListSource> source = noteSource(cbo, nullptr, false);
    QStringList items, unused;
    readItems(items, unused, true);
    cbo->addItems(items);
    if (selectFirst && cbo->count() > 0) {
        source->choosing = true;
        Choose(cbo, 0);
        if (source)
            source->choosing = false;
    } else {
        cbo->setCurrentIndex(-1);   // a filled combo shows no choice until one is made
    }
}

void FillList(QListWidget* lst)
{
    BusyScope busy;
    lst->clear();
    beginRead();
    QStringList items;
    while (NextRow())
        items.append(gData[1]);
    lst->addItems(items);
}

void FillComboPair(QComboBox* cbo1, QComboBox* cbo2, bool selectFirst)
{
    BusyScope busy;
    emptyCombo(cbo1);
    emptyCombo(cbo2);
    QPointer<ListSource> source = noteSource(cbo1, cbo2, false);
    noteSource(cbo2, cbo1, true);
    QStringList first, second;
    readItems(first, second, false);
    cbo1->addItems(first);
    cbo2->addItems(second);
    if (selectFirst && cbo1->count() > 0) {
        source->choosing = true;
        Choose(cbo1, 0);
        if (source)
            source->choosing = false;
    } else {
        cbo1->setCurrentIndex(-1);
        cbo2->setCurrentIndex(-1);
    }
}

bool ChoiceStillListed(QComboBox* cbo)
{
    ListSource* s = listSource(cbo);
    if (!s || s->choosing || s->read.text.isEmpty())
        return true;
    const QString chosen = cbo->currentIndex() >= 0 ? cbo->itemText(cbo->currentIndex()) : cbo->currentText();
    QStringList first, second;
    if (!readAgain(cbo, s, first, second))
        return false;
    if ((s->partner && s->partnerFirst ? second : first).contains(chosen))
        return true;
    ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
    refill(cbo, s, first, second);
    return false;
}

bool ReadListAgain(QComboBox* cbo)
{
    ListSource* s = nullptr;
    QStringList first, second;
    if (!readAgain(cbo, s, first, second))
        return false;
    refill(cbo, s, first, second);
    return true;
}

namespace {

// Reads every result row into grd from row `first` on (the grid grows to hold them).
// Appended rows (`appended`) are locked and painted; the others take the stripes.
void fillRows(Grid* grd, int first, bool appended)
{
    if (grd->maxCols() < gNumCols)
        grd->setMaxCols(gNumCols);
    grd->setMaxRows(first - 1 + ResultRowCount());

    QVector<Grid::Format> formats(gNumCols + 1);
    for (int c = 1; c <= gNumCols; ++c)
        formats[c] = grd->columnFormat(c);

    int row = first - 1;
    while (NextRow()) {
        ++row;
        grd->setRowBackground(row, appended ? AppendedRowColor() : StripeColor(row));
        for (int c = 1; c <= gNumCols; ++c) {
            const QString& v = gData[c];
            switch (formats[c]) {
            case Grid::Format::Text: grd->setText(c, row, ShowShaped(v)); break;   // check cells take "1"/"0"
            case Grid::Format::Date: grd->setText(c, row, ShowDate(v)); break;
            case Grid::Format::Period: grd->setText(c, row, ShowPeriod(v)); break;
            case Grid::Format::Time: grd->setText(c, row, ShowTime(v)); break;
            case Grid::Format::DateTime: grd->setText(c, row, ShowDateTime(v)); break;
            }
        }
        if (appended)
            for (int c = 1; c <= grd->maxCols(); ++c)
                grd->setCellLocked(c, row, true);
    }
}

} // namespace

QColor AppendedRowColor() { return QColor(0xFA, 0xFD, 0xCE); }
QColor StripeColor(int row) { return row % 2 == 1 ? kStripeWhite : kStripeGrey; }

namespace {

// Column 1 of every result row, blanks removed at both ends.
QStringList readListItems()
{
    beginRead();
    QStringList items;
    while (NextRow())
        items.append(gData[1].trimmed());
    return items;
}

} // namespace

void RetrieveFillColumn(Grid* grd, int col)
{
    BusyScope busy;
    grd->setColumnComboList(col, readListItems());
}

void RetrieveFillStatus(Grid* grd)
{
    BusyScope busy;
    const QStringList items = readListItems();
    const int col = grd->activeCol();
    const int row = grd->activeRow();
    if (col < 1 || row < 1 || col > grd->maxCols() || row > grd->maxRows())
        return;
    grd->setCellType(col, row, Grid::CellType::Combo);
    grd->setComboList(col, row, items);
}

void FillGrid(Grid* grd)
{
    BusyScope busy;
    beginRead();
    Grid::Batch batch(grd);
    grd->clearRows();
    fillRows(grd, 1, false);
}

void RetrieveFillGrid2(Grid* grd)
{
    BusyScope busy;
    beginRead();
    Grid::Batch batch(grd);
    fillRows(grd, grd->maxRows() + 1, true);
}

void FillReferenceCombo(const QString& refType, QComboBox* cbo, const QString& subType, bool selectFirst)
{
    if (!ExecSQL(Proc(QStringLiteral("sp_ox_selReference"), {refType.toUpper(), subType.toUpper(), gLanguage}))) {
        emptyCombo(cbo);
        gFound = false;
        return;
    }
    FillCombo(cbo, selectFirst);
}

void SelectMaster(const QString& code, const QString& param)
{
    if (!ExecSQL(Proc(QStringLiteral("sp_ox_SelMaster"), {code, param}))) {
        gData.clear(qMax(gNumCols, 0));
        gFound = false;
        return;
    }
    FetchRow();
}

bool IsValidDate(const QString& dateText)
{
    const auto dmy = ConvertToDMY(dateText);
    if (!dmy)
        return false;
    // month/day/year, as the server's date test reads it
    const QString mdy = dmy->mid(3, 2) + u'/' + dmy->left(2) + u'/' + dmy->right(4);
    if (!ExecSQL(Proc(QStringLiteral("sp_ox_isDate"), {mdy})))
        return false;
    FetchRow();
    return gFound && gData[1] == QLatin1String("1");
}

int GetDateDiff(const QString& interval, const QString& date1, const QString& date2, bool* ok)
{
    if (ok)
        *ok = false;
    const auto d1 = ConvertToDMY(date1);
    const auto d2 = ConvertToDMY(date2);
    if (!d1 || !d2)
        return 0;
    if (!ExecSQL(Proc(QStringLiteral("sp_DateDiff"), {interval, *d1, *d2})))
        return 0;
    FetchRow();
    if (!gFound)
        return 0;
    bool read = false;
    const int n = gData[1].toInt(&read);
    if (ok)
        *ok = read;
    return read ? n : 0;
}

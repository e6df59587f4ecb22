// Every number box of every registered screen, on a copy of the demo data: a list screen's
// edit screen opened on its first row, an assignment screen with its first key loaded, any
// other screen with its first key loaded and the first row of each grid picked.  Each text
// box that takes a number and each numeric grid cell the user can edit gets the pastes users
// paste.  One that is not a number as the box shows one is kept whole and refused at the save
// with "206", the box keeping the text and the cursor, and nothing is stored; a number with
// blanks around it is stored as that number.  Every box refused or stored wrongly is named
// with its screen and the walk goes on.
#include "app/tests/walkfixture.h"
#include "core/helpers.h"
#include "core/screenregistry.h"
#include "core/testing/longpaste.h"
#include "core/testing/uikeys.h"
#include "core/texts.h"
#include "core/ui/grid.h"

#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>

namespace {

using walk::inGrid;
using walk::press;
using walk::saveButton;

// Texts that show something other than one plain number, and none of which may be stored.
const QStringList kNotNumbers = {
    QStringLiteral("1,234.50"), QStringLiteral("RM 500"), QStringLiteral("12abc"), QStringLiteral("1e3"),
    QStringLiteral("-5"), QStringLiteral("+5"), QStringLiteral("1.2.3"),
    QStringLiteral("\uFF11\uFF12"),   // full-width digits
};
// A number with blanks around it: stored as the number.
const QString kPaddedNumber = QStringLiteral(" 7 ");

// One number field of a screen: a text box, or the first editable cell of a numeric column.
struct NumberField {
    QString box;   // the text box's or the grid's name
    int col = 0;   // the grid's column; 0 for a text box
};

QString nameOf(const NumberField& f)
{
    return f.col == 0 ? f.box : QStringLiteral("%1 column %2").arg(f.box).arg(f.col);
}

// The first row of a numeric column whose cell the user can type into; 0 when none.
int editableRow(Grid* g, int col)
{
    for (int row = 1; row <= g->maxRows(); ++row) {
        if (g->cellType(col, row) == Grid::CellType::Edit && !g->isColumnLocked(col))
            return row;
    }
    return 0;
}

QList<NumberField> numberFields(QWidget* screen)
{
    QList<NumberField> fields;
    for (QLineEdit* e : screen->findChildren<QLineEdit*>()) {
        if (IsNumberBox(e) && !inGrid(e) && e->isVisibleTo(screen) && e->isEnabled() && !e->isReadOnly())
            fields.append({e->objectName(), 0});
    }
    for (Grid* g : screen->findChildren<Grid*>()) {
        if (!g->isVisibleTo(screen) || !g->isEnabled())
            continue;
        for (int col = 1; col <= g->maxCols(); ++col) {
            if (g->isColumnNumeric(col) && !g->isColumnHidden(col) && editableRow(g, col) > 0)
                fields.append({g->objectName(), col});
        }
    }
    return fields;
}

// A screen loaded so far that it has a number field to paste into and a save to press.
bool ready(QWidget* screen)
{
    return saveButton(screen) && !numberFields(screen).isEmpty();
}

class NumberBoxWalk : public WalkTest {
protected:
    // Puts `text` into the field as the user pastes it, leaves the field as a click elsewhere
    // does and presses the screen's save.  Answers the boxes shown meanwhile.
    QList<BoxRequest> pasteAndSave(QWidget* screen, const NumberField& f, const QString& text)
    {
        const qsizetype before = yes_->shown.size();
        if (f.col == 0) {
            auto* box = screen->findChild<QLineEdit*>(f.box);
            box->setFocus();
            testui::paste(box, text);
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(box, &out);
        } else {
            Grid* g = screen->findChild<Grid*>(f.box);
            testui::pasteIntoCell(g, f.col, editableRow(g, f.col), text);
            g->view()->setFocus();
        }
        settle();
        press(saveButton(screen));
        return yes_->shown.mid(before);
    }

    QString held(QWidget* screen, const NumberField& f, int row)
    {
        if (f.col == 0)
            return screen->findChild<QLineEdit*>(f.box)->text();
        return screen->findChild<Grid*>(f.box)->text(f.col, row);
    }

    bool focused(QWidget* screen, const NumberField& f, int row)
    {
        if (f.col == 0)
            return screen->focusWidget() == screen->findChild<QLineEdit*>(f.box);
        Grid* g = screen->findChild<Grid*>(f.box);
        return g->activeCol() == f.col && g->activeRow() == row && g->isAncestorOf(screen->focusWidget());
    }

    // The pastes of kNotNumbers, each refused as said at the top.
    void refusals(const QString& name, QWidget* screen, const NumberField& f)
    {
        const int row = f.col == 0 ? 0 : editableRow(screen->findChild<Grid*>(f.box), f.col);
        for (const QString& text : kNotNumbers) {
            const QString where = QStringLiteral("%1 %2 \"%3\"").arg(name, nameOf(f), text);
            const auto mark = snapshot();
            const QList<BoxRequest> boxes = pasteAndSave(screen, f, text);
            const bool refused = std::any_of(boxes.begin(), boxes.end(), [](const BoxRequest& b) {
                return b.msgId == MsgNotNumeric && b.icon == BoxIcon::Exclamation;
            });
            if (!refused) {
                QStringList said;
                for (const BoxRequest& b : boxes)
                    said << b.text.simplified();
                fail(where + QStringLiteral(": not refused with 206 (boxes: %1)").arg(said.join(QStringLiteral(" / "))));
            }
            if (held(screen, f, row) != text)
                fail(where + QStringLiteral(": the box holds \"%1\" after the save").arg(held(screen, f, row)));
            if (!focused(screen, f, row))
                fail(where + QStringLiteral(": the refused box does not have the cursor"));
            for (const QString& changed : changedRows(mark))
                fail(where + QStringLiteral(": stored %1").arg(changed.left(300)));
        }
    }

    // The padded number: no refusal of it, and where the save stored a row, the row holds it.
    void padded(const QString& name, QWidget* screen, const NumberField& f)
    {
        const QString where = QStringLiteral("%1 %2 \"%3\"").arg(name, nameOf(f), kPaddedNumber);
        const auto mark = snapshot();
        const QList<BoxRequest> boxes = pasteAndSave(screen, f, kPaddedNumber);
        for (const BoxRequest& b : boxes) {
            if (b.msgId == MsgNotNumeric)
                fail(where + QStringLiteral(": refused: %1").arg(b.text.simplified()));
        }
        static const QRegularExpression seven(QStringLiteral("[(,]\"?7(\\.0+)?\"?[,)]"));
        const QStringList changed = changedRows(mark);
        const bool stored = std::any_of(changed.begin(), changed.end(), [](const QString& row) {
            return row.startsWith(u'+') && seven.match(row).hasMatch();
        });
        if (!changed.isEmpty() && !stored)
            fail(where + QStringLiteral(": stored without the number: %1").arg(changed.join(u' ').left(300)));
    }

    void fail(const QString& why) { failures_ << why; }

    QStringList failures_;
};

} // namespace

TEST_F(NumberBoxWalk, EveryNumberBoxStoresTheNumberItShowsOrRefusesThePasteWhole)
{
    ASSERT_TRUE(LogInAsAdmin()) << "the demo administrator could not log in";
    settle();
    // A screen that works on what another screen shows is walked with that one open beside it:
    // the cost breakdown on the course of the course edit screen.
    const QHash<QString, QString> via = {{QStringLiteral("frmcost"), QStringLiteral("frmcourse")}};
    QStringList reached;
    for (const QString& name : RegisteredScreens()) {
        const auto open = [&](const std::function<void(QWidget*)>& visit) {
            if (!via.contains(name.toLower()))
                withScreen(name, ready, visit);
            else
                withScreen(via.value(name.toLower()), ready, [&](QWidget*) { withScreen(name, ready, visit); });
        };
        QList<NumberField> fields;
        QString screenName;
        open([&](QWidget* s) {
            fields = numberFields(s);
            screenName = s->objectName();
        });
        for (const NumberField& f : std::as_const(fields)) {
            reached << QStringLiteral("%1.%2").arg(screenName, nameOf(f));
            // Each field on a screen opened anew: a save that went through resets the screen.
            open([&](QWidget* s) { refusals(name, s, f); });
            open([&](QWidget* s) { padded(name, s, f); });
        }
    }
    // The walk reaches the number boxes of the screens that keep money, hours and scores.
    for (const char* known : {"frmCourseType.txtCost", "frmTrainProviderType.txtDistance"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(known))) << known << " not reached; reached: "
                                                                  << qPrintable(reached.join(u' '));
    EXPECT_TRUE(failures_.isEmpty()) << failures_.size() << " faults:\n" << qPrintable(failures_.join(u'\n'));
}

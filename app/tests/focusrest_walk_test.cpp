// Every edit screen of every registered screen, on a copy of the demo data, with a record
// loaded (a list's edit screen opened on its first row, an assignment screen with its first
// key, any other screen with its first key and grid rows picked): its save, then its Delete on
// a record loaded again, then its Cancel, each pressed as the mouse presses it (the button
// takes the focus, then acts) and every question answered Yes.  After each press the focus
// rests in a field, not on a command button, and Enter pressed where it rests presses no
// button.  Each screen and press that fails is named and the walk goes on.
//
// Then a save refused by a field's or a cell's check, on a screen of each kind of field: the
// focus stays in the refused field (a grid on the refused cell, its row the one highlighted),
// and Enter pressed there presses nothing.
#include "app/tests/walkfixture.h"
#include "core/testing/uikeys.h"
#include "core/ui/datebox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <functional>

namespace {

// A button that runs a command (Update, Print, a search...), not a check box or an option.
bool IsCommandButton(const QWidget* w)
{
    return (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        && !qobject_cast<const QCheckBox*>(w) && !qobject_cast<const QRadioButton*>(w);
}

QString Name(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty())
            return p->objectName();
    }
    return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("(nothing)");
}

bool Pressable(const QPushButton* b)
{
    return b && b->isVisibleTo(b->window()) && b->isEnabled();
}

class FocusRestWalk : public WalkTest {
protected:
    // Presses `b` as the mouse does; then the focus is not on a command button (and `rested`
    // looks at where it rests) and Enter presses none.
    void pressAndCheck(QWidget* screen, QPushButton* b, const std::function<void()>& rested = {})
    {
        if (b->property("keepsFocus").toBool())
            return;   // a press that leaves the focus where it is (see core/ui/keyrules.h)
        const QString where = screen->objectName() + u' ' + b->objectName();
        QPointer<QWidget> alive(screen);
        b->setFocus(Qt::MouseFocusReason);
        b->click();
        settle();
        if (!alive || !screen->isVisible())
            return;
        pressed_ << where;
        QWidget* focus = screen->window()->focusWidget();
        const QString focusName = Name(focus);
        if (focus && IsCommandButton(focus))
            faults_ << where + QStringLiteral(": the focus is on the button ") + focusName;
        if (rested)
            rested();
        QStringList clicked;
        QList<QMetaObject::Connection> watch;
        for (QAbstractButton* other : screen->findChildren<QAbstractButton*>()) {
            if (IsCommandButton(other))
                watch << QObject::connect(other, &QAbstractButton::clicked,
                                          [&clicked, name = Name(other)] { clicked << name; });
        }
        testui::press(screen, Qt::Key_Return, QStringLiteral("\r"));
        settle();
        for (const auto& c : watch)
            QObject::disconnect(c);
        if (!clicked.isEmpty())
            faults_ << where + QStringLiteral(": Enter in %1 pressed %2").arg(focusName, clicked.join(u','));
    }

    void visit(QWidget* screen)
    {
        if (!walk::saveButton(screen))
            return;   // no edit screen: nothing to save (a report's criteria, a view)
        QWidget* window = screen->window();
        if (!window->isVisible())
            window->show();   // a list's edit screen is handed over before its own showing
        window->activateWindow();
        SettleUntil([window] { return QApplication::activeWindow() == window; }, walk::activationBound());
        settle();
        if (QPushButton* save = walk::saveButton(screen))
            pressAndCheck(screen, save);
        QPushButton* del = walk::button(screen, "cmdDelete");
        if (del && !Pressable(del) && screen->isVisible())
            walk::loadFirst(screen, [](QWidget* s) { return Pressable(walk::button(s, "cmdDelete")); });
        if (Pressable(del))
            pressAndCheck(screen, del);
        if (QPushButton* cancel = walk::button(screen, "cmdCancel"); Pressable(cancel) && screen->isVisible())
            pressAndCheck(screen, cancel);
    }

    // The main window, shown normal and large enough for every screen.
    void showMainWindow()
    {
        mdiMain* main = MainWindow();
        main->showNormal();
        main->resize(1280, 1000);
        main->activateWindow();
        settle();
    }

    QStringList pressed_;
    QStringList faults_;
};

} // namespace

TEST_F(FocusRestWalk, AfterASaveADeleteOrACancelTheFocusRestsInAFieldAndEnterPressesNothing)
{
    ASSERT_TRUE(LogInAsAdmin()) << "the demo administrator could not log in";
    showMainWindow();
    const auto hasSave = [](QWidget* s) { return walk::saveButton(s) != nullptr; };
    for (const QString& name : RegisteredScreens()) {
        if (name.compare(QLatin1String("frmAbout"), Qt::CaseInsensitive) == 0)
            continue;
        withScreen(name, hasSave, [&](QWidget* s) { visit(s); });
    }
    // The walk reaches the provider edit screen (Print after Delete), an assignment screen and
    // a screen with a grid of details.
    for (const char* known : {"frmTrainProviderType cmdUpdate", "frmTrainProviderType cmdDelete",
                              "frmTrainProviderType cmdCancel", "frmGrpTrainCourse cmdUpdate"})
        EXPECT_TRUE(pressed_.contains(QString::fromLatin1(known))) << known << " not pressed; pressed: "
                                                                    << qPrintable(pressed_.join(u' '));
    EXPECT_TRUE(faults_.isEmpty()) << faults_.size() << " faults:\n" << qPrintable(faults_.join(u'\n'));
}

TEST_F(FocusRestWalk, ASaveRefusedByAFieldOrACellLeavesTheFocusInIt)
{
    ASSERT_TRUE(LogInAsAdmin()) << "the demo administrator could not log in";
    showMainWindow();
    struct Case {
        const char* screen;
        const char* field;   // objectName of the field, or of the grid
        QString typed;       // put into the field, or into the grid's cell ("" empties a list)
        int col, row;        // the grid's cell (0: a field)
        const char* message;
        const char* focus = nullptr;   // where the focus stays, when not in the field: the
                                       // choice that fills a field the user cannot type in
    };
    const Case cases[] = {
        {"frmSkillType1", "cboDescription", "", 0, 0, "200"},                   // a text field
        {"frmTNAPeriod", "mskDateStart", "31/02/2021", 0, 0, "208"},           // a date box
        {"frmCostType", "txtAmount", "12x", 0, 0, "206"},                      // a number box
        {"frmPositionCompScore", "grdComp", "150", 2, 1, "349"},               // grid cells
        {"frmGapAnalysis", "grdCurrent", "150", 3, 1, "349"},
        {"frmEmpCompetency", "grdCompetency", "", 3, 1, "200"},
        {"frmScheduleBatchDetail", "grdDate", "9:5", 2, 1, "507"},
        {"frmCompMinScore", "txtScore", "150", 0, 0, "349"},
        {"frmTrainAttenByCourse", "cboBatchID", "", 0, 0, "200"},
        {"frmTrainAttenByCourse", "cboDate", "", 0, 0, "200"},
        {"frmTrainAtten", "txtBatchID", "", 0, 0, "200", "cboPeriod"},
        {"frmtrainingbycc", "lstSEmp", "", 0, 0, "200"},
        {"frmRptEmpTrainEvaluation", "txtBatchID", "", 0, 0, "200", "cboPeriod"},
        {"frmRptEmpTrainEvaluation", "cboQuestionGroup", "", 0, 0, "200"},
        {"frmRptEmpTrainEvaluation", "grdEvaluation", "", 2, 1, "200"},
    };
    const auto hasSave = [](QWidget* s) { return walk::saveButton(s) != nullptr; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.field);
        bool refusedHere = false;
        withScreen(QString::fromLatin1(c.screen), hasSave, [&](QWidget* screen) {
            QWidget* window = screen->window();
            if (!window->isVisible())
                window->show();
            window->activateWindow();
            settle();
            auto* field = screen->findChild<QWidget*>(QString::fromLatin1(c.field));
            auto* grid = qobject_cast<Grid*>(field);
            ASSERT_TRUE(field) << c.field;
            if (grid) {
                ASSERT_GE(grid->maxRows(), c.row) << "no row to refuse";
                grid->setText(c.col, c.row, c.typed);
            } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
                if (combo->isEditable())
                    combo->setEditText(c.typed);
                else
                    combo->setCurrentIndex(-1);   // a list that offered nothing
            } else if (auto* list = qobject_cast<QListWidget*>(field)) {
                list->clear();
            } else if (auto* date = qobject_cast<DateBox*>(field)) {
                date->setText(c.typed);
            } else {
                qobject_cast<QLineEdit*>(field)->setText(c.typed);
            }
            QPushButton* save = walk::saveButton(screen);
            ASSERT_TRUE(save) << "nothing to save";
            yes_->shown.clear();
            pressAndCheck(screen, save, [&] {
                ASSERT_FALSE(yes_->shown.isEmpty()) << "the save was not refused";
                EXPECT_EQ(yes_->shown.last().msgId, QString::fromLatin1(c.message));
                QWidget* focus = window->focusWidget();
                QWidget* expected = grid ? grid->view()
                                  : c.focus ? screen->findChild<QWidget*>(QString::fromLatin1(c.focus))
                                            : field;
                ASSERT_TRUE(expected) << c.focus;
                EXPECT_TRUE(focus && (focus == expected || expected->isAncestorOf(focus)))
                    << "the focus is in " << qPrintable(Name(focus));
                if (grid) {
                    EXPECT_EQ(std::pair(grid->activeCol(), grid->activeRow()), std::pair(c.col, c.row));
                    EXPECT_EQ(grid->selectedRows(), QList<int>{c.row});
                }
                refusedHere = true;
            });
        });
        EXPECT_TRUE(refusedHere) << "the screen was not reached";
    }
    EXPECT_TRUE(faults_.isEmpty()) << faults_.size() << " faults:\n" << qPrintable(faults_.join(u'\n'));
}

// The attendance saves write only over the marks as they were read: another workstation's marks
// stored since are never undone (the save is refused with "914" and the user's ticks stay), and
// a day whose reload met a lost connection is not saved until it is read again.
#include "attendance/tests/attendancefixture.h"

#include "attendance/frmTrainAtten.h"
#include "attendance/frmTrainAttenByCourse.h"
#include "core/ui/choice.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using namespace att;

const QString kChangedElsewhere = QStringLiteral("914");
const QString kNotReadWhole = QStringLiteral("913");

class LoadedDays : public AttendanceScreenFixture {
protected:
    // The by-course screen on run C1, batch 1, its first day (05/01/2026).
    static std::unique_ptr<frmTrainAttenByCourse> byCourse()
    {
        auto s = std::make_unique<frmTrainAttenByCourse>();
        s->show();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        s->cboCourseID->setEditText(QStringLiteral("C1"));
        s->cmdCourseIDSearch_Click();
        return s;
    }
    // The by-employee screen on E1's days of run C1, batch 1.
    static std::unique_ptr<frmTrainAtten> byEmployee()
    {
        auto s = std::make_unique<frmTrainAtten>();
        s->show();
        EXPECT_TRUE(SelectOrganisation(s->cboOrgan, kOrg));
        s->cboEmpID->setEditText(QStringLiteral("E1"));
        s->cmdEmpIDSearch_Click();
        Choose(s->cboCourse, s->cboCourse->findText(QStringLiteral("C1"), Qt::MatchEndsWith));
        return s;
    }
    static QString grid(const Grid* g)
    {
        QStringList rows;
        for (int r = 1; r <= g->maxRows(); ++r)
            rows << g->text(1, r) + u'|' + g->text(g->maxCols() - 2, r) + u'|' + g->text(g->maxCols() - 1, r);
        return rows.join(u';');
    }
    // Runs `action` as the event loop runs a user's click or choice.
    static void asUserAction(const std::function<void()>& action)
    {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            action();
            loop.quit();
        });
        loop.exec();
    }
};

// Loaded, then another workstation stores a remark on E1's first day; the user makes everyone
// present and saves: nothing is stored, "914" says so, and the other remark stays.  Then the grid
// shows what is stored, as a screen opened now shows it, and everyone made present again is saved.
TEST_F(LoadedDays, ASaveOverMarksStoredElsewhereSinceTheLoadStoresNothingAndTheGridShowsWhatIsStored)
{
    const auto cells = [](const Grid* g) {
        QStringList all;
        for (int r = 1; r <= g->maxRows(); ++r)
            for (int col = 1; col <= g->maxCols(); ++col)
                all << g->text(col, r);
        return all;
    };
    struct Case {
        const char* screen;
        std::function<std::unique_ptr<QWidget>()> open;
    };
    const Case cases[] = {
        {"by employee", [] { return std::unique_ptr<QWidget>(byEmployee()); }},
        {"by course", [] { return std::unique_ptr<QWidget>(byCourse()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::unique_ptr<QWidget> s = c.open();
        auto* g = s->findChild<Grid*>(QStringLiteral("grdTrainAtten"));
        ASSERT_GT(g->maxRows(), 0);
        testdb::psql(QStringLiteral("UPDATE kv_trainattendance SET remark = 'Late' "
                                    "WHERE empid = 'E1' AND attdate = '2026-01-05'"));
        const QStringList stored = Stored();
        s->findChild<QPushButton*>(QStringLiteral("cmdAll"))->click();
        ui->expectMessage(kChangedElsewhere);
        s->findChild<QPushButton*>(QStringLiteral("cmdUpdate"))->click();
        ui->verify();
        EXPECT_EQ(Stored(), stored);
        {
            const std::unique_ptr<QWidget> now = c.open();
            EXPECT_EQ(cells(g), cells(now->findChild<Grid*>(QStringLiteral("grdTrainAtten"))));
            EXPECT_TRUE(cells(g).contains(QStringLiteral("Late")));
        }
        s->findChild<QPushButton*>(QStringLiteral("cmdAll"))->click();
        s->findChild<QPushButton*>(QStringLiteral("cmdUpdate"))->click();
        EXPECT_NE(Stored(), stored);
        testdb::psql(QStringLiteral("UPDATE kv_trainattendance SET remark = 'On time' "
                                    "WHERE empid = 'E1' AND attdate = '2026-01-05'"));
    }
}

// The connection is cut before the day is chosen again: the loss box is answered, the grid is
// left empty and Update stores nothing ("913"); the same day chosen again once connected shows
// its participants as stored, and then saves.
TEST_F(LoadedDays, ADayWhoseReloadMetALostConnectionIsNotSavedUntilChosenAgain)
{
    const auto s = byCourse();
    const QString stored = grid(s->grdTrainAtten);
    ASSERT_EQ(stored, QStringLiteral("E1|1|0;E2|0|1"));
    testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
    ui->expectBox(QStringLiteral("has been lost"), AnswerYes);
    asUserAction([&] { Choose(s->cboDate, 0); });
    ui->verify();
    ASSERT_EQ(s->grdTrainAtten->maxRows(), 0);
    ui->expectMessage(kNotReadWhole);
    s->cmdUpdate->click();
    ui->verify();
    EXPECT_NE(ShownHint(), HintText(HintSaved));
    EXPECT_EQ(Stored().size(), 3);

    Choose(s->cboDate, 0);
    EXPECT_EQ(grid(s->grdTrainAtten), stored);
    s->cmdAll->click();
    s->cmdUpdate->click();
    EXPECT_EQ(ShownHint(), HintText(HintSaved));
    EXPECT_EQ(Sel("E2", "C1", kRun, "1", "", "EMP_DETAIL").value(0), QStringLiteral("05/01/2026|1|0|Sick"));
}

} // namespace

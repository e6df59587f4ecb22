#pragma once
// The scheduling fixture with a main window (for the status-bar hints) and ways to fill and
// read the run edit screen.
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "scheduling/frmScheduleDetail.h"
#include "scheduling/tests/schedulingfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

class SchedulingScreens : public SchedulingFixture {
protected:
    void SetUp() override
    {
        SchedulingFixture::SetUp();
        main_ = std::make_unique<mdiMain>();
    }
    void TearDown() override
    {
        main_.reset();
        SchedulingFixture::TearDown();
    }
    static QString hint() { return StatusLabelText().trimmed(); }
    static QString hintText(const QString& code)
    {
        return QueryValue(QStringLiteral("SELECT text FROM ox_speclabel WHERE code = ? AND langcode = 'Eng'"), {code});
    }
    // The extra text of the last box shown (what follows the message's own text).
    QString lastExtra(const QString& msgId) const
    {
        const QString text = QueryValue(QStringLiteral("SELECT msgtext FROM ox_message WHERE msgid = ? AND langcode = 'Eng'"),
                                        {msgId});
        return ui->shown.isEmpty() ? QString() : ui->shown.last().text.mid(text.size());
    }
    static int runCount() { return QueryValue(QStringLiteral("SELECT count(*) FROM kv_courseschedule")).toInt(); }

    // Shows a screen so that focus can be checked.
    static void showActive(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // Fills every field of an edit screen in add mode with a run that passes every check.
    static void fillValidRun(frmScheduleDetail& e, const QString& start = QStringLiteral("01/03/2026"),
                             const QString& end = QStringLiteral("03/03/2026"))
    {
        LocateComboItem(e.cboCourse, QStringLiteral("C1"), 10, QStringLiteral("R"));
        e.mskSDate->setText(start);
        e.mskEDate->setText(end);
        LocateComboItem(e.cboTrainType, QStringLiteral("EXT"), 10, QStringLiteral("R"));
        LocateComboItem(e.cboProviderID, QStringLiteral("P1"), 10, QStringLiteral("R"));
        e.txtTrainHour->setText(QStringLiteral("7"));
        e.txtCostPerson->setText(QStringLiteral("99.90"));
        e.mskRegisDate->setText(QStringLiteral("01/01/2026"));
        e.mskExpiryDate->setText(QStringLiteral("15/02/2026"));
        e.txtMin->setText(QStringLiteral("3"));
        e.txtMax->setText(QStringLiteral("12"));
        LocateComboItem(e.cboDPayroll, QStringLiteral("N"), 10, QStringLiteral("R"));
        LocateComboItem(e.cboScheme, QStringLiteral("NONE"), 10, QStringLiteral("R"));
        LocateComboItem(e.cboCert, QStringLiteral("CX"), 10, QStringLiteral("R"));
        e.txtBatchID->setText(QStringLiteral("2"));
        e.txtTotTrainer->setText(QStringLiteral("1"));
        e.txtreferenceid->setText(QStringLiteral(" R \"7\" "));
    }
    // Loads a run of C1 on the edit screen by its period.
    static void loadRun(frmScheduleDetail& e, const QString& start)
    {
        LocateComboItem(e.cboCourse, QStringLiteral("C1"), 10, QStringLiteral("R"));
        LocateComboItem(e.cboPeriod, start, start.size(), QStringLiteral("L"));
    }
    // The stored run of C1 with that ISO start date, its fields joined by "|".
    static QString storedRun(const QString& isoStart)
    {
        return QueryRows(QStringLiteral(
                             "SELECT dateend::text, traintype::text, providerid::text, trainhour::text,"
                             " costperson::text, regisdate::text, expirydate::text, minparticipant::text,"
                             " maxparticipant::text, tottrainer::text, directpayroll::text, numbatch::text,"
                             " scheme::text, certid::text, '[' || referenceno || ']', status::text"
                             " FROM kv_courseschedule WHERE courseid = 'C1' AND datestart = ?::date"),
                         {isoStart})
            .join(u';');
    }

private:
    std::unique_ptr<mdiMain> main_;
};

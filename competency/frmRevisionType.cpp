/*
 * Edits one revision period on top of the shared edit screen. It adds a year combo, which scopes
 * the lookups, checks and writes, and three date boxes. Loading a period records its year and its
 * stored start and end dates. Validation then checks the year, the three dates and their order,
 * and builds the five dates the write sends. During an update, choosing another year looks the
 * same id up in that year and resets the screen if no period is found there.
 */
#include "competency/frmRevisionType.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/named.h"
#include "report/report.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// This is sent in the stored-date positions when no period is loaded, for example on an add after
// Initialize has cleared them.
const QString NoStoredDate = QStringLiteral("01/01/1900");
}

frmRevisionType::frmRevisionType(QWidget* parent)
    : MasterEdit({.formName = QStringLiteral("frmRevisionType"),
                  .title = QStringLiteral("Revision Type"),
                  .selectProc = QStringLiteral("sp_kv_selRevision"),
                  .checkProc = QStringLiteral("sp_kv_chkRevision"),
                  .idName = QStringLiteral("cboRevisionID"),
                  .idSearchName = QStringLiteral("cmdSrcRevisionID"),
                  .idCaptionName = QStringLiteral("lblRevisionID"),
                  .idCaption = QStringLiteral("Revision ID"),
                  .orgCaptionName = QStringLiteral("lblOrganName"),
                  .searchTooltipLabel = 9,
                  .printButton = true,
                  .detailIdColumn = 2,
                  .refusals = {{QStringLiteral("kv_revperiod_end_check"), MsgInvalidDate},
                               {QStringLiteral("kv_revperiod_expiry_check"), MsgExpiryBeforeEnd}}},
                 parent)
{
    lblYear = NamedLabel(this, "lblYear", "Year");
    cboYear = NamedControl<QComboBox>(this, "cboYear");
    addKeyRow(lblYear, cboYear);

    auto dateRow = [this](const char* labelName, const char* caption, const char* boxName, QLabel*& label,
                          DateBox*& box) {
        label = NamedLabel(this, labelName, caption);
        box = NamedControl<DateBox>(this, boxName);
        box->setMaximumWidth(box->fontMetrics().averageCharWidth() * 16);
        fields->addRow(label, box);
    };
    dateRow("lblStart", "Start Date", "mskSDate", lblStart, mskSDate);
    dateRow("lblEnd", "End Date", "mskEDate", lblEnd, mskEDate);
    dateRow("lblExpDate", "Expiry Date", "mskExpDate", lblExpDate, mskExpDate);

    // A year choice runs yearChosen, which acts only during an update.
    OnChooseCall(cboYear, this, [this] { yearChosen(); });

    // Label 9 is not set here because the base receives it as searchTooltipLabel.
    labels.screenCaption(1, this).caption(2, lbOrgan).caption(3, lblYear).caption(4, lblID).caption(5, lblDesc)
        .caption(6, lblStart).caption(7, lblEnd).caption(8, lblExpDate).tooltip(10, cmdAdd).tooltip(11, cmdUpdate)
        .tooltip(12, cmdDelete).tooltip(13, cmdPrint).tooltip(14, cmdCancel).tooltip(15, cmdExit);
    resize(520, 300);
    finishSetup();
}

void frmRevisionType::FillYears()
{
    GetServerDate(103);
    const int year = AppNow().date().year();
    cboYear->clear();
    // For a clock year Y, the combo holds Y-10 through Y+10: 21 items in ascending order, with Y
    // at index 10.
    for (int y = year - 10; y <= year + 10; ++y)
        cboYear->addItem(QString::number(y));
    cboYear->setCurrentIndex(10);
}

void frmRevisionType::chooseYear(const QString& year)
{
    if (LocateComboItem(cboYear, year, 4, QStringLiteral("L")))
        return;
    // A period kept longer ago (or further ahead) than the list reaches opens in its own year.
    const int wanted = year.trimmed().toInt();
    // The insertion point is the first item not below the wanted year, which keeps the list
    // ascending. With Y-10 to Y+10 shown, Y-15 goes in at index 0 and Y+12 at index 21.
    int at = 0;
    while (at < cboYear->count() && cboYear->itemText(at).toInt() < wanted)
        ++at;
    cboYear->insertItem(at, year.trimmed());
    Choose(cboYear, at);
}

void frmRevisionType::enableDates(bool on)
{
    mskSDate->setEnabled(on);
    mskEDate->setEnabled(on);
    mskExpDate->setEnabled(on);
}

void frmRevisionType::Initialize()
{
    MasterEdit::Initialize();
    cboYear->clear();
    // Clearing the stored dates makes the next write send "01/01/1900" in their positions.
    storedStart_.clear();
    storedEnd_.clear();
    cboYear->setEnabled(true);
    mskSDate->clearDate();
    mskEDate->clearDate();
    mskExpDate->clearDate();
    // The dates stay disabled until a period is loaded or an add starts. The years are refilled
    // last, so the screen ends on the current year.
    enableDates(false);
    FillYears();
}

void frmRevisionType::addStarted()
{
    // An add unlocks the year, which the list may have locked, and opens the dates for entry.
    cboYear->setEnabled(true);
    cboYear->setFocus();
    enableDates(true);
}

void frmRevisionType::yearChosen()
{
    // The same id looked up in the year now chosen.
    if (EditMode != QLatin1String("UPD") || IsBlank(recordId()))
        return;
    cboID->setEditText(recordId());
    search(cboID, QStringLiteral("ID"));
    // A period of the year now chosen is loaded, or none: the other year's stays not.
    if (EditMode == QLatin1String("UPD") && loadedYear_ != cboYear->currentText())
        Initialize();
}

void frmRevisionType::showDetail()
{
    enableDates(true);
    // yearChosen uses this to tell whether a lookup in a new year loaded a period. periodYear uses
    // it to give a save the loaded year.
    loadedYear_ = cboYear->currentText();
    // Fields 4 to 6 hold the start, end and expiry dates as day/month/year. A value that
    // ConvertFromDMY cannot read is shown trimmed, as it came.
    const auto shown = [](const QString& dmy) { return ConvertFromDMY(dmy.trimmed()).value_or(dmy.trimmed()); };
    mskSDate->setText(shown(gData[4]));
    mskEDate->setText(shown(gData[5]));
    mskExpDate->setText(shown(gData[6]));
    // These are kept in the server's form so validateLast can send them back unchanged.
    storedStart_ = gData[4].trimmed();
    storedEnd_ = gData[5].trimmed();
}

Statement frmRevisionType::selectStatement(const QString& key, const QString& kind)
{
    // The currently chosen year is used, not the loaded one, so a search looks in the year now
    // shown.
    return Proc(QStringLiteral("sp_kv_selRevision"), {organisationCode(), key, cboYear->currentText(), kind});
}

QStringList frmRevisionType::turnKey(const QString& id) const
{
    return {organisationCode(), cboYear->currentText(), id};
}

QString frmRevisionType::periodYear() const
{
    return EditMode == QLatin1String("ADD") ? cboYear->currentText() : loadedYear_;
}

Statement frmRevisionType::checkStatement()
{
    // The check uses the same year as the write, so a clash is tested where the save would land.
    return Proc(QStringLiteral("sp_kv_chkRevision"), {organisationCode(), periodYear(), recordId(),
                                                      cboDescription->currentText(), EditMode});
}

bool frmRevisionType::validateFirst()
{
    if (IsBlank(cboYear->currentText()))
        return refuse(cboYear, MsgRequiredField, lblYear->text());
    return true;
}

bool frmRevisionType::validateMore()
{
    const struct {
        DateBox* box;
        QLabel* caption;
    } dates[] = {{mskSDate, lblStart}, {mskEDate, lblEnd}, {mskExpDate, lblExpDate}};
    // Each date must be present and valid. From the end date on, each date is also compared with
    // the one before it.
    for (int i = 0; i < 3; ++i) {
        DateBox* box = dates[i].box;
        if (IsDateBlank(box->text()))
            return refuse(box, MsgRequiredField, dates[i].caption->text());
        if (!IsValidDate(box->text()))
            return refuse(box, MsgInvalidDate, dates[i].caption->text());
        if (i == 0)
            continue;
        // The server's count of days from the date before; a count that cannot be had
        // (its failure has been shown) refuses too.
        bool ok = false;
        const int days = GetDateDiff(QStringLiteral("Day"), dates[i - 1].box->text(), box->text(), &ok);
        if (!ok)
            return refuse(box, MsgInvalidDate, dates[i].caption->text());
        // A start date after the end date gives a negative count and is refused with the End Date
        // caption. An expiry date before the end date gives the expiry message. Equal dates give 0
        // and pass.
        if (days < 0)
            return i == 1 ? refuse(box, MsgInvalidDate, lblEnd->text()) : refuse(box, MsgExpiryBeforeEnd);
    }
    return true;
}

bool frmRevisionType::validateLast()
{
    // The loaded period's own dates travel as the server gave them ("01/01/1900" for none).
    writeDates_ = {storedStart_.isEmpty() ? NoStoredDate : storedStart_,
                   storedEnd_.isEmpty() ? NoStoredDate : storedEnd_};
    const struct {
        DateBox* box;
        QLabel* caption;
    } dates[] = {{mskSDate, lblStart}, {mskEDate, lblEnd}, {mskExpDate, lblExpDate}};
    for (const auto& d : dates) {
        const std::optional<QString> dmy = ConvertToDMYOrWarn(d.box->text(), u' ' + d.caption->text());
        // A date that cannot be turned into day/month/year stops the save, with the focus on its
        // box.
        if (!dmy) {
            d.box->setFocus();
            return false;
        }
        writeDates_ << *dmy;
    }
    return true;
}

Statement frmRevisionType::writeStatement()
{
    // The order is organisation, year, trimmed id, trimmed description, the five dates, then the
    // mode; the list's delete uses the same positions.
    return Proc(QStringLiteral("sp_kv_insUpdDelRevisionType"),
                QStringList{organisationCode(), periodYear(), recordId().trimmed(),
                            cboDescription->currentText().trimmed()}
                    + writeDates_ + QStringList{EditMode});
}

void frmRevisionType::cmdPrint_Click()
{
    const QString org = organisationCode();
    // Printing needs both an organisation and an id.
    if (IsBlank(org) || IsBlank(cboID->currentText()))
        return;
    // Every period of the id, whatever its year.
    PrintReport(QStringLiteral("revperiod.rpt"),
                SelectionAnd({SelectionEquals(QStringLiteral("kv_revperiod.regisno"), org),
                              SelectionEquals(QStringLiteral("kv_revperiod.revid"), cboID->currentText())}),
                QStringLiteral("Revision Period Listing"));
}

/*
 * Builds the dialog that lists the employees of one cost centre, year and course, and writes the
 * ticked ones back as the course's needs. The opener fills txtRegisNo, lblFinID and lblYear before
 * it calls FillCourse. Choosing a course runs LoadCourseEmployees. It reads the stored needs into
 * picture_ first, then the active employees, then the locked rows, and clears everything if any
 * read fails. A header click reloads the list in another order through the same picture_.
 * cmdUpdate_Click deletes and re-adds the needs under picture_'s key inside one transaction, then
 * reloads so that picture_ matches what is stored.
 */
#include "needs/frmTNATransaction2.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/loadedpicture.h"
#include "core/mdiMain.h"
#include "core/callrows.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// kNeeds reads every list of this dialog, and its last argument chooses the answer. kWrite deletes
// and adds needs, and it is also the procedure that readNeeds passes to picture_.begin.
const QString kNeeds = QStringLiteral("sp_kv_seltnatransaction");
const QString kWrite = QStringLiteral("sp_kv_insdeltnatransaction");
// The hidden column in which the database marks a row whose tick is locked ("2").
constexpr int kMarkColumn = 10;

} // namespace

frmTNATransaction2::frmTNATransaction2(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTNATransaction2"));
    setWindowTitle(QStringLiteral("Training Needs"));
    txtRegisNo = new QLineEdit(this);
    txtRegisNo->setObjectName(QStringLiteral("txtRegisNo"));
    txtRegisNo->hide();
    auto* lblFinIDCaption = NamedLabel(this, "lblFinIDCaption", "Cost Center");
    lblFinID = NamedLabel(this, "lblFinID", "");
    auto* lblYearCaption = NamedLabel(this, "lblYearCaption", "Year");
    lblYear = NamedLabel(this, "lblYear", "");
    lblCourse = NamedLabel(this, "lblCourse", "Course");
    cboCourse = NamedCombo(this, "cboCourse");
    fraEmployees = new QGroupBox(QStringLiteral("Employees"), this);
    fraEmployees->setObjectName(QStringLiteral("fraEmployees"));
    grdDetail = NamedGrid(fraEmployees, "grdDetail",
                          {"Select", "Emp ID", "Name", "Status", "Dept.", "Job Grade", "Position", "Date Join",
                           "Resign Date", QString()},
                          {6, 10, 24, 9, 16, 9, 16, 11, 11});
    // Column 1 holds the tick. Columns 2 to 10 are locked so only the tick can be edited. Column
    // 10 is hidden because it only carries the lock mark that grdDetail_Click reads.
    grdDetail->setColumnType(1, Grid::CellType::CheckBox);
    for (int col = 2; col <= kMarkColumn; ++col)
        grdDetail->setColumnLocked(col, true);
    grdDetail->setColumnFormat(8, Grid::Format::Date);
    grdDetail->setColumnFormat(9, Grid::Format::Date);
    grdDetail->setColumnHidden(kMarkColumn, true);
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* keys = new QGridLayout;
    keys->addWidget(lblFinIDCaption, 0, 0);
    keys->addWidget(lblFinID, 0, 1);
    keys->addWidget(lblYearCaption, 0, 2);
    keys->addWidget(lblYear, 0, 3);
    keys->addWidget(lblCourse, 1, 0);
    keys->addWidget(cboCourse, 1, 1, 1, 3);
    keys->setColumnStretch(1, 1);
    keys->setColumnStretch(3, 1);
    auto* frame = new QVBoxLayout(fraEmployees);
    frame->addWidget(grdDetail);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(fraEmployees, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdExit}));

    OnChoose(cboCourse, this, &frmTNATransaction2::LoadCourseEmployees);
    connect(grdDetail, &Grid::clicked, this, &frmTNATransaction2::grdDetail_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTNATransaction2::cmdUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    resize(900, 520);
    CenterForm(this);
}

QColor frmTNATransaction2::LockedRowColor() { return QColor(0xFF, 0xFF, 0xC0); }

// The course code is cut from the combo text by CodeRight with width 10. An empty choice gives an
// empty code, which grdDetail_Click and cmdUpdate_Click treat as no course.
QString frmTNATransaction2::course() const { return CodeRight(cboCourse->currentText(), 10); }

QStringList frmTNATransaction2::keyArgs() const
{
    // The order matters: every kNeeds call, and readNeeds through its indexes, relies on
    // organisation, cost centre, course, year, user.
    return {txtRegisNo->text().trimmed(), lblFinID->text(), course(), lblYear->text().trimmed(), gUserID};
}

void frmTNATransaction2::FillCourse()
{
    // An empty course is passed, since the courses themselves are being listed. A failed query
    // leaves the combo as it was.
    if (ExecSQL(Proc(kNeeds, {txtRegisNo->text().trimmed(), lblFinID->text(), QString(), lblYear->text().trimmed(),
                              gUserID, QStringLiteral("COURSE2")})))
        FillCombo(cboCourse, false);
}

void frmTNATransaction2::ShowUpdate()
{
    // Update is shown only when the EXPIRE query finds no row. If the query itself fails, the
    // button keeps its previous visibility.
    if (!ExecSQL(Proc(kNeeds, keyArgs() << QStringLiteral("EXPIRE"))))
        return;
    FetchRow();
    cmdUpdate->setVisible(!gFound);
}

bool frmTNATransaction2::readNeeds()
{
    const QStringList key = keyArgs();
    // The key is stored in the order the save writes it, which is organisation, course, cost
    // centre, year. keyArgs has cost centre before course, so key[2] and key[1] are swapped here.
    picture_.begin(kWrite, {key[0], key[2], key[1], key[3]});
    // The needs are read through picture_ so that it records what is stored. This read comes
    // before the rows are shown, so later comparisons use a snapshot no newer than the grid.
    return picture_.read(Proc(kNeeds, QStringList(key) << QStringLiteral("NEEDS")));
}

void frmTNATransaction2::LoadCourseEmployees()
{
    // Both kinds of rows or none: rows whose read failed are not the course's needs.
    grdDetail->clearRows();
    if (!readNeeds())
        return;
    // A failed EMPID read also drops picture_, so no needs are held for rows that were never
    // shown.
    if (!ExecSQL(Proc(kNeeds, keyArgs() << QStringLiteral("EMPID")))) {
        picture_.clear();
        return;
    }
    // Each fill uses the answer of the ExecSQL just before it, so the query and fill pairs must
    // stay in this order.
    FillGrid(grdDetail);
    // If the locked rows fail after the active rows filled the grid, both the grid and picture_
    // are cleared, so a partial list is never left loaded.
    if (!ExecSQL(Proc(kNeeds, keyArgs() << QStringLiteral("SEMPID")))) {
        picture_.clear();
        grdDetail->clearRows();
        return;
    }
    RetrieveFillGrid2(grdDetail);
    // Runs last, after both fills, because its own query would otherwise replace the answer they
    // read.
    ShowUpdate();
}

QString frmTNATransaction2::SortOrderOf(const QString& header)
{
    // Maps a header caption to the sort order passed to sp_kv_seltnatransaction2. For example,
    // Name sends "name", while Status or Select, which are not listed, fall back to
    // "jobgrade,datejoin".
    static const QList<QPair<QString, QString>> orders = {
        {QStringLiteral("Emp ID"), QStringLiteral("empid")},         {QStringLiteral("Name"), QStringLiteral("name")},
        {QStringLiteral("Dept."), QStringLiteral("department")},     {QStringLiteral("Job Grade"), QStringLiteral("jobgrade")},
        {QStringLiteral("Position"), QStringLiteral("jobtitle")},    {QStringLiteral("Date Join"), QStringLiteral("datejoin")},
        {QStringLiteral("Resign Date"), QStringLiteral("resigndate")},
    };
    for (const auto& o : orders)
        if (o.first == header)
            return o.second;
    return QStringLiteral("jobgrade,datejoin");
}

void frmTNATransaction2::grdDetail_Click(int col, int row)
{
    // Only a click on the header row (row 0) sorts, and only once a course is chosen.
    if (row != 0 || course().isEmpty())
        return;
    // The needs are read again before the sorted rows, so picture_ is never newer than the grid.
    // Either failure leaves an empty grid and nothing loaded.
    if (!readNeeds()
        || !ExecSQL(Proc(QStringLiteral("sp_kv_seltnatransaction2"), keyArgs() << SortOrderOf(grdDetail->text(col, 0))))) {
        picture_.clear();
        grdDetail->clearRows();
        return;
    }
    FillGrid(grdDetail);
    // Here a single answer fills the grid, so locked rows are found row by row by the "2" in the
    // hidden column. Each one gets the locked colour and a read-only tick.
    for (int r = 1; r <= grdDetail->maxRows(); ++r) {
        if (grdDetail->text(kMarkColumn, r) != QLatin1String("2"))
            continue;
        grdDetail->setRowBackground(r, LockedRowColor());
        grdDetail->setCellLocked(1, r, true);
    }
    ShowUpdate();
}

// The leading :: calls the free function of the same name. Without it, the member would call
// itself.
void frmTNATransaction2::RetrieveFillGrid2(Grid* grd) { ::RetrieveFillGrid2(grd); }

void frmTNATransaction2::cmdUpdate_Click()
{
    const QStringList shown = keyArgs();
    // The shown key is used only to refuse a save when organisation, cost centre, course or year
    // is blank. The writes themselves use picture_'s key.
    if (shown[0].isEmpty() || shown[1].isEmpty() || shown[2].isEmpty() || shown[3].isEmpty())
        return;
    const QString proc = kWrite;
    // The course's needs are replaced at once, or not at all, and only while they are stored as
    // they were loaded; under the organisation, course, cost centre and year that were loaded.
    const auto save = [&] {
        Transaction tx;
        // The check runs inside the transaction, so the comparison and the writes see the same
        // stored state. A false return skips the commit.
        if (!picture_.stillStored())
            return false;
        const QStringList key = picture_.key();
        // DEL with an empty employee removes the course's needs for the loaded key. The ticked
        // rows are then added back.
        if (!ExecSQL(Proc(proc, {key[0], key[1], key[2], key[3], QString(), QStringLiteral("DEL"), QString()})))
            return false;
        QVector<QStringList> ticks;
        QStringList names;
        // Rows are taken by their tick alone, so a locked row whose tick is set is added back like
        // any other.
        for (int r = 1; r <= grdDetail->maxRows(); ++r) {
            if (!grdDetail->isChecked(1, r))
                continue;
            ticks.append({key[0], key[1], key[2], key[3], grdDetail->text(2, r), QStringLiteral("ADD"), QStringLiteral("P")});
            // names holds each added row's trimmed employee id, in step with ticks, for ExecRows.
            names.append(grdDetail->text(2, r).trimmed());
        }
        // Commits only when every row was written. A failed row returns false, and the commit
        // never runs.
        return ExecRows(proc, ticks, names) && tx.commit();
    };
    // The watch starts before the save. Only when it is met after a failed save is the list
    // reloaded, so other failures keep the user's ticks on screen.
    const ChangedElsewhereWatch changed;
    if (!save()) {
        if (changed.met())
            LoadCourseEmployees();   // "914": the course's needs read again show what is stored
        return;
    }
    // What is stored now is what the next save compares with.
    LoadCourseEmployees();
    // The saved hint appears only after the reload has run.
    ShowStatusLabel(HintSaved);
}

/*
 * Two position screens built on AssignScreen that share one position search and the same three
 * procedures. The first assigns competency structures to a position by moving them between two
 * lists; each selected item's score is read from a fixed slice of its text and rounded to form its
 * link value. The second hides those lists and shows the assigned structures in a grid: LoadLists
 * reads the SCORE list into it, and writeLinks sends one UPDSCORE row per grid row. In both
 * screens validateMore tests every score before anything is written.
 */
#include "positions/frmGrpPositionComp.h"

#include "core/callrows.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "positions/scoretext.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The position look-up, the structure lists and the write, used by both screens through the setup.
const QString kPositions = QStringLiteral("sp_kv_selPosition");
const QString kStructures = QStringLiteral("sp_kv_SelGrpPositionComp");
const QString kWrite = QStringLiteral("sp_kv_InsUpdDelGrpPositionComp");

// The position search of both screens: id and description with their captions.
AssignScreen::Setup PositionSearch(AssignScreen::Setup s)
{
    s.keyComboName = QStringLiteral("cboPositionID");
    s.keyLabelName = QStringLiteral("lblPositionID");
    s.keyCaption = QStringLiteral("Position ID");
    s.descCaption = QStringLiteral("Description");
    s.descComboName = QStringLiteral("cboDesc");
    s.keyProc = kPositions;
    s.listProc = kStructures;
    s.writeProc = kWrite;
    s.databaseLabels = true;
    return s;
}

// std::lround rounds halves away from zero, so 72.5 gives "73" and -0.5 gives "-1".
QString ScoreText(double score) { return QString::number(std::lround(score)); }

} // namespace

double ItemScore(const QString& item)
{
    // An optional sign, then digits with an optional fraction, or a fraction alone; anything after
    // the number is ignored.
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    // The score sits in the ten characters starting twenty from the end: for a 30-character item,
    // characters 10 to 19 counted from 0. A slice of " 72.5 " gives 72.5, one with no leading
    // number gives 0, and an item shorter than 20 characters is read from its start.
    const QRegularExpressionMatch m = leading.match(item.right(20).left(10).trimmed());
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

frmGrpPositionComp::frmGrpPositionComp(QWidget* parent)
    : AssignScreen(PositionSearch({.screenName = QStringLiteral("frmGrpPositionComp"),
                                   .title = QStringLiteral("Assign Competency Structure to Position"),
                                   .leftListName = QStringLiteral("lstAComp"),
                                   .leftLabelName = QStringLiteral("lblAComp"),
                                   .leftCaption = QStringLiteral("Available Competency Structure"),
                                   .rightListName = QStringLiteral("lstSComp"),
                                   .rightLabelName = QStringLiteral("lblSComp"),
                                   .rightCaption = QStringLiteral("Selected Competency Structure"),
                                   .linkValue = [](const QString& item) { return ScoreText(ItemScore(item)); },
                                   .availableMode = QStringLiteral("AVAILABLE"),
                                   .selectedMode = QStringLiteral("SELECTED")}),
                   parent)
{
    // The numbers are entries of the screen's label table; both search buttons share entry 14, and
    // finishSetup runs after the labels are bound.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblKey).caption(4, lblDesc)
        .caption(5, lblLeft).caption(6, lblRight).tooltip(7, cmdUpdate).tooltip(8, cmdCancel)
        .tooltip(9, cmdExit).tooltip(10, cmdAddAll).tooltip(11, cmdAdd1).tooltip(12, cmdRemove1)
        .tooltip(13, cmdRemoveAll).custom(14, [this](const QString& t) {
            cmdGrpSearch1->setToolTip(t);
            cmdGrpSearch2->setToolTip(t);
        });
    finishSetup();
}

// Every selected item's score must be one the database keeps (0 to 100) before anything is
// written: a save replaces the whole set.
bool frmGrpPositionComp::validateMore()
{
    for (int i = 0; i < lstRight->count(); ++i) {
        // The score is rounded first, as ScoreText rounds it for the write, so 100.4 passes and
        // 100.5, written as 101, is refused; -0.4 rounds to -0 and passes.
        const double score = std::round(ItemScore(lstRight->item(i)->text()));
        if (score < 0 || score > 100) {
            // The offending item is selected before the refusal so the user sees which one it is.
            lstRight->setCurrentRow(i);
            return Refuse(lstRight, MsgScoreOver100);
        }
    }
    return true;
}

frmPositionCompScore::frmPositionCompScore(QWidget* parent)
    : AssignScreen(PositionSearch({.screenName = QStringLiteral("frmPositionCompScore"),
                                   .title = QStringLiteral("Competency Structure Score Setting Group By Position"),
                                   .clearHintOnExit = false}),
                   parent)
{
    cmdGrpSearch1->setObjectName(QStringLiteral("cmdSearch1"));
    cmdGrpSearch2->setObjectName(QStringLiteral("cmdSearch2"));
    // The base screen's lists and move buttons are hidden; the grid shows the structures instead.
    for (QWidget* w : std::initializer_list<QWidget*>{lblLeft, lstLeft, lblRight, lstRight, cmdAdd1, cmdAddAll,
                                                      cmdRemove1, cmdRemoveAll})
        w->hide();
    // Column 1 holds the structure and is locked, column 2 the editable score; row 0 holds the
    // headers, so data rows run from 1 to maxRows.
    grdComp = new Grid(this);
    grdComp->setObjectName(QStringLiteral("grdComp"));
    grdComp->setMaxCols(2);
    grdComp->setText(1, 0, QStringLiteral("Competency Structure"));
    grdComp->setText(2, 0, QStringLiteral("Score"));
    grdComp->setColumnLocked(1, true);
    grdComp->setColumnNumeric(2, false, false);
    grdComp->setColumnWidth(1, grdComp->widthForChars(45));
    grdComp->setColumnWidth(2, grdComp->widthForChars(8));
    grdComp->setMaxRows(0);
    // Inserted at index 2 of the base layout with stretch 1, so the grid takes the spare height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, grdComp, 1);

    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblKey).caption(4, lblDesc)
        .gridHeader(5, grdComp, 1).gridHeader(6, grdComp, 2).tooltip(7, cmdUpdate).tooltip(8, cmdCancel)
        .tooltip(9, cmdExit).custom(10, [this](const QString& t) {
            cmdGrpSearch1->setToolTip(t);
            cmdGrpSearch2->setToolTip(t);
        });
    finishSetup();
}

void frmPositionCompScore::clearKey()
{
    // Clearing the key empties the grid, so one position's scores never stay under another.
    grdComp->setMaxRows(0);
}

bool frmPositionCompScore::LoadLists()
{
    grdComp->setMaxRows(0);
    // A new picture is begun before the read, so the kept read is this position's.
    beginPicture();
    const bool loaded = picture().read(listStatement(QStringLiteral("SCORE")));
    if (loaded)
        FillGrid(grdComp);
    // Update is enabled only when the read succeeded, so a grid whose read failed is never saved.
    cmdUpdate->setEnabled(loaded);
    return loaded;
}

std::optional<int> frmPositionCompScore::rowScore(int row)
{
    // ReadScore gives either a whole score or a refusal; the refusal marks the cell and is shown
    // with the score column's header, except the over-100 message, which takes no caption.
    const TypedScore typed = ReadScore(grdComp->text(2, row));
    if (typed.refusal.isEmpty())
        return typed.score;
    grdComp->setActiveCell(2, row);
    Refuse(grdComp, typed.refusal, typed.refusal == MsgScoreOver100 ? QString() : grdComp->text(2, 0));
    return std::nullopt;
}

// Every score is tested before the first write: one wrong row saves none.
bool frmPositionCompScore::validateMore()
{
    // Starting at row 1 skips the headers; an empty grid passes.
    for (int row = 1; row <= grdComp->maxRows(); ++row) {
        if (!rowScore(row))
            return false;
    }
    return true;
}

bool frmPositionCompScore::writeLinks()
{
    QVector<QStringList> scores;
    QStringList codes;
    for (int row = 1; row <= grdComp->maxRows(); ++row) {
        // rowScore runs again here to get each score; a failure returns before any row is sent.
        const std::optional<int> score = rowScore(row);
        if (!score)
            return false;
        // codes keeps each row's structure code in row order beside its argument row; both go to
        // ExecRows in one call.
        codes.append(CodeRight(grdComp->text(1, row), 10));
        scores.append({OrganisationCode(), loadedKey(), codes.last(), QString::number(*score),
                       QStringLiteral("UPDSCORE")});
    }
    return ExecRows(kWrite, scores, codes);
}

/*
 * Builds the name sets that turn the shared status master list and edit screens into the main and
 * sub competency screens. Two constant Kind records hold the strings that differ between the
 * kinds. CompetencyNames picks one record and copies it into a StatusMasterNames, adding label
 * callbacks and a print action. CompetencyGradingNames starts from the sub set and swaps in the
 * grading list's own form name, title, grid, widths and labels, and it drops the print action. All
 * label callbacks bind numbered slots of a LabelTable to captions, tooltips and grid headers.
 */
#include "competency/competencymaster.h"

#include "core/helpers.h"
#include "report/report.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// kMain and kSub fill these fields by position, so reordering the fields would shift every string
// into the wrong field. The field named table is only used as the prefix of the report's filter
// column.
struct Kind {
    const char* editForm;
    const char* editTitle;
    const char* listForm;
    const char* listTitle;
    const char* frameTitle;
    const char* gridName;
    const char* table;
    const char* select;
    const char* check;
    const char* write;
    const char* report;
    const char* reportTitle;
};

const Kind kMain{"frmCompFrameType", "Competency Frame Type", "frmCompFrame", "Competency Framework ",
                 "Competency Framework Info Details", "grdCompFrame", "kv_competencymain",
                 "sp_kv_selCompFrame", "sp_kv_chkCompetency", "sp_kv_insUpdDelCompetencyType",
                 "competencymain.rpt", "Competency Framework Listing"};
const Kind kSub{"frmCompStructureType", "Competency Structure Type", "frmCompStructure", "Competency Structure",
                "Competency Structure Info Details", "grdCompStructure", "kv_competencysub",
                "sp_kv_selCompStructure", "sp_kv_chkCompetencySub", "sp_kv_insUpdDelCompSubType",
                "competencysub.rpt", "Competency Structure Listing"};

// Each number names one slot of the edit screen's label entries. Every target is one of the edit
// screen's own widgets, or the screen itself for slot 4.
void EditLabels(StatusMasterEdit& e, LabelTable& labels)
{
    // Label 14 (both search buttons' tip) is the edit screen kit's own.
    labels.caption(1, e.lbOrgan).caption(2, e.lblID).caption(3, e.lblDesc).screenCaption(4, &e)
        .tooltip(5, e.cmdAdd).tooltip(6, e.cmdUpdate).tooltip(7, e.cmdPrint).tooltip(8, e.cmdCancel)
        .tooltip(9, e.cmdExit).tooltip(10, e.cmdDelete).caption(11, e.optActive)
        .caption(12, e.optInActive).caption(13, e.fraStatus);
}

// Returns a callback instead of labelling at once, so each kind can fix its frame title and
// whether grid column 4 gets a caption. The list screen then applies the callback when it calls
// it.
std::function<void(StatusMasterList&, LabelTable&)> ListLabels(const QString& frameTitle, bool statusHeader)
{
    return [frameTitle, statusHeader](StatusMasterList& l, LabelTable& labels) {
        l.fraDetails->setTitle(frameTitle);
        Grid* grid = l.grid;
        QPushButton* del = l.cmdDelete;
        labels.caption(1, l.lblOrgan).gridHeader(2, grid, 2).gridHeader(3, grid, 3)
            .tooltip(4, l.cmdAdd).tooltip(5, l.cmdUpdate).tooltip(6, l.cmdPrint).tooltip(7, l.cmdExit)
            .custom(8, [del, grid](const QString& t) {
                del->setToolTip(t);
                grid->setText(1, 0, t);
            })
            .screenCaption(9, &l).caption(10, l.fraDetails);
        // The grading list passes false, so its column 4 gets no caption from slot 11.
        if (statusHeader)
            labels.gridHeader(11, grid, 4);
    };
}

} // namespace

StatusMasterNames CompetencyNames(CompetencyKind kind)
{
    // Any kind other than Main falls back to the sub record.
    const Kind& k = kind == CompetencyKind::Main ? kMain : kSub;
    // These three strings are converted once and captured by value in the print action below.
    const QString table = QString::fromLatin1(k.table);
    const QString report = QString::fromLatin1(k.report);
    const QString reportTitle = QString::fromLatin1(k.reportTitle);
    // The id combo's names and caption are the same for both kinds. The four widths are for the
    // list grid's columns.
    return {.listForm = QString::fromLatin1(k.listForm),
            .editForm = QString::fromLatin1(k.editForm),
            .title = QString::fromLatin1(k.listTitle),
            .gridName = QString::fromLatin1(k.gridName),
            .idName = QStringLiteral("cboCompetencyID"),
            .idCaptionName = QStringLiteral("lblCompetencyID"),
            .idCaption = QStringLiteral("Competency ID"),
            .selectProc = QString::fromLatin1(k.select),
            .checkProc = QString::fromLatin1(k.check),
            .writeProc = QString::fromLatin1(k.write),
            .idSearchName = QStringLiteral("cmdSrcCompetencyID"),
            .widths = {8, 12, 40, 12},
            .editLabels = EditLabels,
            .listLabels = ListLabels(QString::fromLatin1(k.frameTitle), true),
            .editPrint = true,
            .listPrint = true,
            .updateCloses = true,
            .clearHintOnExit = true,
            .print = [table, report, reportTitle](const QString& org) {
                // A blank organisation prints nothing. Otherwise the report is filtered on the
                // kind's table, for example kv_competencymain.regisno equal to the organisation
                // code for the main kind.
                if (IsBlank(org))
                    return;
                PrintReport(report, SelectionEquals(table + QStringLiteral(".regisno"), org), reportTitle);
            }};
}

StatusMasterNames CompetencyGradingNames()
{
    // The copy keeps the sub set's edit form, procedures and id names, so the grading list reads
    // and edits sub competencies.
    StatusMasterNames n = CompetencyNames(CompetencyKind::Sub);
    n.listForm = QStringLiteral("frmCompGrading");
    n.title = QStringLiteral("Competency Grading");
    n.gridName = QStringLiteral("grdCompGrading");
    n.widths = {8, 10, 50, 9};
    n.listLabels = ListLabels(QStringLiteral("Competency Grading Info Details"), false);
    // Only the action is emptied; listPrint stays true from the copied set.
    n.print = {};
    return n;
}

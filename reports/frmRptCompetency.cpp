/*
 * Runs the competency grouping report: the user picks a report type, the organisation's items of
 * that type fill the available list, and the chosen ones print as work rows. The type combo,
 * filled by Initialize() during the load, drives both the list contents and the list captions.
 * Those captions come from labels 4 to 13, gathered into captions_. Print checks the type and the
 * selection, then hands the selected codes to PrintWithWorkRows, with the type's variant as a
 * report parameter.
 */
#include "reports/frmRptCompetency.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "reports/workrowprint.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The report types and the variant each gives the report.
const QStringList kTypes{QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("ORG"), QStringLiteral("DIV"),
                         QStringLiteral("DEPT"), QStringLiteral("SEC")};
// The types with list captions of their own, in the order of their labels.
const QStringList kCaptioned{QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("DIV"), QStringLiteral("DEPT"),
                             QStringLiteral("SEC")};

} // namespace

frmRptCompetency::frmRptCompetency()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptCompetency"), .title = QStringLiteral("Competency"),
                      .databaseLabels = true})
{
    cboType = addCombo("cboType", "lblType", "Type", &lblType);
    // No kind is given, so the explicit Setup names are used for the lists and captions. With
    // kindOnMovers off, the movers are plain cmdAdd1 and so on.
    items = addPair({.availableCaption = QStringLiteral("Available"), .selectedCaption = QStringLiteral("Selected"),
                     .availableList = QStringLiteral("lstAvailable"), .selectedList = QStringLiteral("lstSelected"),
                     .availableLabel = QStringLiteral("lblAvailable"), .selectedLabel = QStringLiteral("lblSelected"),
                     .kindOnMovers = false});
    // Choosing a type reloads the items and swaps the list captions.
    OnChoose(cboType, this, &frmRptCompetency::typeChosen);
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblType).tooltip(14, cmdPrint).tooltip(15, cmdExit)
        .tooltip(16, items->cmdAddAll).tooltip(17, items->cmdAdd1).tooltip(18, items->cmdRemove1)
        .tooltip(19, items->cmdRemoveAll);
    // Labels 4 to 8 hold the available captions and 9 to 13 the selected ones, in kCaptioned
    // order. For example, i = 2 maps labels 6 and 11 to DIV. Each lambda keeps its own copy of the
    // type.
    for (int i = 0; i < kCaptioned.size(); ++i) {
        const QString type = kCaptioned[i];
        labels.custom(4 + i, [this, type](const QString& text) { captions_[type].first = text; });
        labels.custom(9 + i, [this, type](const QString& text) { captions_[type].second = text; });
    }
    finishSetup();
}

QString frmRptCompetency::typeCode() const
{
    // The type code sits in the last 10 characters of the item text; an item ending in padded
    // "DEPT" gives "DEPT".
    return cboType->currentText().right(10).trimmed();
}

// The load's reset: the report types, the first one chosen before any organisation is there.
void frmRptCompetency::Initialize()
{
    FillReferenceCombo(QStringLiteral("RPTCOMPETENCY"), cboType, QStringLiteral("1"), true);
}

void frmRptCompetency::organisationChosen()
{
    // The list is emptied first, so a blank organisation or a type outside kTypes leaves it empty.
    items->clear();
    if (IsBlank(cboOrgan->currentText()) || !kTypes.contains(typeCode()))
        return;
    // The procedure gets the organisation, the language, the type and this session's spid. The
    // available list is filled only when the call succeeds.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selRptCompetency"),
                     {OrganisationCode(), gLanguage, typeCode(), QString::number(RetrieveSpid())})))
        FillList(items->lstA);
}

void frmRptCompetency::typeChosen()
{
    // The items are reloaded for the new type before the captions change.
    organisationChosen();
    const QString type = typeCode();
    // ORG blanks both captions, so requireChosen names the design caption "Selected". A type in
    // neither list keeps the previous captions.
    if (type == QStringLiteral("ORG")) {
        items->lblA->setText(QString());
        items->lblS->setText(QString());
    } else if (kCaptioned.contains(type)) {
        items->lblA->setText(captions_.value(type).first);
        items->lblS->setText(captions_.value(type).second);
    }
}

void frmRptCompetency::cmdPrint_Click()
{
    // Without one of the six types the report has no variant to read: nothing is written.
    const QString type = typeCode();
    if (!kTypes.contains(type)) {
        ShowMessage(MsgRequiredField, u' ' + lblType->text());
        cboType->setFocus();
        return;
    }
    // With nothing selected, requireChosen shows the message and nothing is printed.
    if (!items->requireChosen())
        return;
    WorkRowPrint print;
    print.reportFile = QStringLiteral("kv_grpcomp.rpt");
    print.title = windowTitle();
    // The codes are the last 10 characters of each selected item.
    print.codes = items->selectedCodes(10);
    // The type is captured by value. The report reads the variant "Rpt" plus the type, e.g.
    // "RptDEPT", together with the spid PrintWithWorkRows passes in.
    print.settings = [this, type](const QString& spid) {
        ReportSettings s;
        s.parameters = {OrganisationCode(), gLanguage.trimmed(), QStringLiteral("Rpt") + type, spid};
        return s;
    };
    PrintWithWorkRows(print);
}

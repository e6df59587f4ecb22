/*
 * frmRptTrainNeeds prints kv_trainingNeeds.rpt for one year, either for the whole organisation or
 * for units picked on one of three tabs. kTabs drives both building the tabs and printing, and
 * pairs_ holds the three list pairs in the same order, so index i means the same unit kind in both
 * places. reset is the shared path for a new organisation and for Cancel. The Group By check box
 * only enables or disables the tab panel.
 */
#include "reports/frmRptTrainNeeds.h"

#include "core/fillers.h"
#include "core/mdiMain.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "reports/tnayears.h"
#include "reports/workrowprint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Per tab: the unit kind the unit list and the report take, the tab's caption (also the kind
// in its list pair's names) and the message of an empty choice.
struct UnitTab {
    // Sent to sp_kv_selRptUnit to list the units, and to the report as the category parameter.
    const char* category;
    const char* kind;
    const char* none;
};
// Order matters: entry i builds tab i and pairs_[i], and Print reads the entry for the current tab
// index.
constexpr UnitTab kTabs[] = {
    {"SECTOR", "Sector", "No Sector Selected."},
    {"DIVISION", "Division", "No Division Selected."},
    {"DEPARTMENT", "Department", "No Department Selected."},
};

} // namespace

frmRptTrainNeeds::frmRptTrainNeeds()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptTrainNeeds"), .title = QStringLiteral("Training Needs Report"),
                      .cancelButton = true, .clearHintOnExit = true})
{
    cboYear = addCombo("cboYear", "lblYear", "year", &lblYear);
    chkGroupBy = new QCheckBox(QStringLiteral("Group By"), this);
    chkGroupBy->setObjectName(QStringLiteral("chkGroupBy"));
    addRow(nullptr, chkGroupBy);

    PanGroup = new QWidget(this);
    PanGroup->setObjectName(QStringLiteral("PanGroup"));
    tabGroup = new QTabWidget(PanGroup);
    tabGroup->setObjectName(QStringLiteral("tabGroup"));
    auto* panel = new QVBoxLayout(PanGroup);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(tabGroup);
    for (int i = 0; i < 3; ++i) {
        const QString kind = QString::fromLatin1(kTabs[i].kind);
        auto* page = new QWidget(tabGroup);
        // Each pair is built on its own tab page. With kind Division, for example, the captions
        // read "Available Division" and "Selected Division".
        pairs_[i] = addPair({.kind = kind, .availableCaption = QStringLiteral("Available ") + kind,
                             .selectedCaption = QStringLiteral("Selected ") + kind},
                            page);
        tabGroup->addTab(page, kind);
    }
    sectors = pairs_[0];
    divisions = pairs_[1];
    departments = pairs_[2];
    addBlock(PanGroup);
    // Disabling the panel also disables the tab widget it holds, and every list and button on the
    // tabs.
    OnChooseCall(chkGroupBy, this, [this] { PanGroup->setEnabled(chkGroupBy->isChecked()); });
    // Starts disabled to match the unchecked box.
    PanGroup->setEnabled(false);
    finishSetup();
}

void frmRptTrainNeeds::reset()
{
    for (ListPair* pair : pairs_)
        pair->clear();
    chkGroupBy->setChecked(false);
    PanGroup->setEnabled(false);
    tabGroup->setCurrentIndex(0);
    // One query per tab, each with its own category. A failed query leaves that tab's available
    // list empty after the clear above.
    const QString org = OrganisationCode();
    for (int i = 0; i < 3; ++i)
        if (ExecSQL(Proc(QStringLiteral("sp_kv_selRptUnit"), {org, QString::fromLatin1(kTabs[i].category)})))
            FillList(pairs_[i]->lstA);
}

void frmRptTrainNeeds::organisationChosen()
{
    reset();
    // Years are refilled only when the organisation changes; Cancel keeps the year list.
    FillTnaYears(cboYear, OrganisationCode());
}

void frmRptTrainNeeds::cmdCancel_Click()
{
    reset();
    cboOrgan->setFocus();
    ShowStatusLabel(QString());
}

void frmRptTrainNeeds::cmdPrint_Click()
{
    // Without grouping, the report gets category COMPANY and an empty code list.
    QString category = QStringLiteral("COMPANY");
    QStringList codes;
    if (chkGroupBy->isChecked()) {
        // Only the current tab's choice counts.
        const int tab = qBound(0, tabGroup->currentIndex(), 2);
        const ListPair* pair = pairs_[tab];
        // An empty choice on that tab shows its message and nothing is printed. For example, on
        // tab 1 the message is "No Division Selected.".
        if (pair->lstS->count() == 0) {
            BoxRequest box;
            box.text = QString::fromLatin1(kTabs[tab].none);
            box.title = gAppName;
            platform().showBox(box);
            return;
        }
        // For example, on the Department tab the category is DEPARTMENT and the codes come from
        // the department pair.
        category = QString::fromLatin1(kTabs[tab].category);
        codes = pair->selectedCodes(10);
    }
    const QString year = cboYear->currentText().trimmed();
    WorkRowPrint print;
    print.reportFile = QStringLiteral("kv_trainingNeeds.rpt");
    print.title = windowTitle();
    print.codes = codes;
    print.settings = [this, year, category](const QString& spid) {
        ReportSettings s;
        s.formulas = {{QStringLiteral("companyname"), OrganisationName()}, {QStringLiteral("year"), year}};
        // Parameters: organisation, year, category (COMPANY or the tab's category), spid.
        s.parameters = {OrganisationCode(), year, category, spid};
        return s;
    };
    PrintWithWorkRows(print);
}

/*
 * Sets up the shared two-list assignment screen for grouping sub titles under a main title. The
 * key combo is filled from the main-title select procedure. Both lists come from one grouping
 * procedure, called with AVAILABLE or SELECTED. Saves go through the grouping write procedure. The
 * constructor supplies only names and captions, then binds numbered labels before finishing setup.
 */
#include "doctitles/frmGrpDocTitleMainSub.h"

#include <QPushButton>
#include <QToolButton>

frmGrpDocTitleMainSub::frmGrpDocTitleMainSub(QWidget* parent)
    : AssignScreen({.screenName = QStringLiteral("frmGrpDocTitleMainSub"),
                    .title = QStringLiteral("Doc Title Grouping"),
                    .keyComboName = QStringLiteral("cboTitleID"),
                    .keyLabelName = QStringLiteral("lblTitleID"),
                    .keyCaption = QStringLiteral("Doc TitleID"),
                    .descCaption = QStringLiteral("Description"),
                    .descComboName = QStringLiteral("cboDesc"),
                    .leftListName = QStringLiteral("lstATitle"),
                    .leftLabelName = QStringLiteral("lblATitle"),
                    .leftCaption = QStringLiteral("Available Sub Title"),
                    .rightListName = QStringLiteral("lstSTitle"),
                    .rightLabelName = QStringLiteral("lblSTitle"),
                    .rightCaption = QStringLiteral("Selected Sub Title"),
                    .keyProc = QStringLiteral("sp_kv_selDocTitleMain"),
                    .listProc = QStringLiteral("sp_kv_SelGrpDocTitleMainSub"),
                    .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpDocTitleMainSub"),
                    .databaseLabels = true,
                    .availableMode = QStringLiteral("AVAILABLE"),
                    .selectedMode = QStringLiteral("SELECTED")},
                   parent)
{
    // Each control gets the label whose number stands beside it: 1 for the window caption, 2 to 6
    // for captions, and 7 to 13 for button tooltips.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblKey).caption(4, lblDesc)
        .caption(5, lblLeft).caption(6, lblRight)
        .tooltip(7, cmdUpdate).tooltip(8, cmdCancel).tooltip(9, cmdExit)
        .tooltip(10, cmdAddAll).tooltip(11, cmdAdd1).tooltip(12, cmdRemove1).tooltip(13, cmdRemoveAll)
        .custom(14, [this](const QString& t) {
            // Label 14 serves both group-search buttons, so a custom setter gives each the same
            // text.
            cmdGrpSearch1->setToolTip(t);
            cmdGrpSearch2->setToolTip(t);
        });
    finishSetup();
}

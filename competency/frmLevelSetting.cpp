/*
 * Lists an organisation's score levels in a six-column grid and builds the statements the shared
 * list runs for it: the grid fill, and the per-row check and delete. All of these are keyed by the
 * organisation and the Score Level ID in column 2. Add, Update and a double-click go to the score
 * level edit screen. Sort Score runs the order screen for the same organisation and then refills
 * the grid.
 */
#include "competency/frmLevelSetting.h"

#include "competency/frmLevelSettingSetup.h"
#include "competency/frmSortScore.h"
#include "core/platform.h"
#include "core/ui/named.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmLevelSetting::frmLevelSetting(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmLevelSetting"),
                  .title = QStringLiteral("Score Setting"),
                  .gridName = QStringLiteral("grdLevel"),
                  .columns = 6,
                  .widths = {8, 12, 26, 9, 15, 7},
                  .turnKeyParts = 1},   // the organisation's levels are one record
                 parent)
{
    fraDetails->setTitle(QStringLiteral("Score Level Info Details"));
    const char* heads[] = {"Delete", "Score Level ID", "Description", "Training", "Performance Mgt", "Score"};
    for (int c = 1; c <= 6; ++c)
        grid->setText(c, 0, QString::fromLatin1(heads[c - 1]));
    lblExplanation = NamedLabel(this, "lblExplanation", "The sort order is from lower score to higher score.");
    cmdChangeSort = NamedControl<QPushButton>(this, "cmdChangeSort");
    cmdChangeSort->setText(QStringLiteral("Sort Score"));
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(lblExplanation, 1);
    sortRow->addWidget(cmdChangeSort);
    // The sort row goes in at position 2 of the list's box layout instead of being appended at the
    // end.
    static_cast<QBoxLayout*>(layout())->insertLayout(2, sortRow);
    connect(cmdChangeSort, &QPushButton::clicked, this, &frmLevelSetting::cmdChangeSort_Click);

    // Label 12 sets both the Delete button's tooltip and the heading of grid column 1, so the two
    // always read the same text.
    labels.screenCaption(1, this).caption(2, lblOrgan).gridHeader(3, grid, 2).gridHeader(4, grid, 3)
        .gridHeader(5, grid, 4).gridHeader(6, grid, 5).gridHeader(7, grid, 6).caption(8, lblExplanation)
        .tooltip(9, cmdChangeSort).tooltip(10, cmdAdd).tooltip(11, cmdUpdate)
        .custom(12, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .tooltip(13, cmdExit);
    finishSetup();
}

Statement frmLevelSetting::gridStatement()
{
    return Proc(QStringLiteral("sp_kv_selScoreLevel"), {organisationCode(), QString(), QStringLiteral("ALL")});
}

Statement frmLevelSetting::checkStatement(int row)
{
    // The check, the delete and refusedText all use the trimmed id from column 2, so a refusal
    // names the very level that was checked.
    return Proc(QStringLiteral("sp_kv_chkScoreLevel"),
                {organisationCode(), grid->text(2, row).trimmed(), QString(), QStringLiteral("DEL")});
}

Statement frmLevelSetting::deleteStatement(int row)
{
    // This uses the same seven-argument layout as the edit screen's write: the description is
    // empty, the three numeric positions are "0", and DEL is the mode.
    return Proc(QStringLiteral("sp_kv_insUpdDelSetScoreLevel"),
                {organisationCode(), grid->text(2, row).trimmed(), QString(), QStringLiteral("0"),
                 QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("DEL")});
}

QString frmLevelSetting::refusedText(int row)
{
    return grid->text(2, row).trimmed();
}

MasterEdit* frmLevelSetting::createEditor()
{
    return new frmLevelSettingSetup;
}

void frmLevelSetting::cmdChangeSort_Click()
{
    // txtOrgan must be set before txtOrgan_Click, because that call reads the levels of the
    // organisation in the box. The screen is deleted after its modal run, and the grid is reloaded
    // so the new order shows.
    auto* sort = new frmSortScore;
    sort->txtOrgan->setText(organisationCode());
    sort->txtOrgan_Click();
    platform().execModal(sort);
    delete sort;
    reloadGrid();
}

/*
 * The answer-type list builds on MasterList. The constructor sets up the three-column grid and its
 * captions. The overrides give the base the statements it runs: the grid read, the check for each
 * ticked row, and its delete. They also give the text that names a refused row and the edit screen
 * the list creates.
 */
#include "evaluation/frmAnswerType1.h"

#include "evaluation/frmAnswerType2.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

frmAnswerType1::frmAnswerType1(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmAnswerType1"),
                  .title = QStringLiteral("Type Of Answer"),
                  .gridName = QStringLiteral("grdAnswer"),
                  .columns = 3,
                  .widths = {8, 12, 36}},
                 parent)
{
    // The base captions are set first so the grid has headers even before labels apply. Label 7
    // later overwrites the column 1 header with the same text as the Delete tooltip.
    grid->setText(1, 0, QStringLiteral("delete"));
    grid->setText(2, 0, QStringLiteral("AnswerID"));
    grid->setText(3, 0, QStringLiteral("desc"));
    labels.screenCaption(1, this).caption(2, lblOrgan).gridHeader(3, grid, 2).gridHeader(4, grid, 3)
        .tooltip(5, cmdAdd).tooltip(6, cmdUpdate)
        .custom(7, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .tooltip(9, cmdExit);
    finishSetup();
}

Statement frmAnswerType1::gridStatement()
{
    // The organisation, an empty second argument and the mode "ALL" read every answer type of the
    // chosen organisation into the grid.
    return Proc(QStringLiteral("sp_kv_selAnswerType"), {organisationCode(), QString(), QStringLiteral("ALL")});
}

Statement frmAnswerType1::checkStatement(int row)
{
    return Proc(QStringLiteral("sp_kv_chkAnswerType"),
                {organisationCode(), grid->text(2, row).trimmed(), grid->text(3, row).trimmed(), EditMode});
}

Statement frmAnswerType1::deleteStatement(int row)
{
    // Only the organisation, the trimmed id from column 2 and EditMode come from the screen. The
    // other four arguments are fixed blanks and zeros.
    return Proc(QStringLiteral("sp_kv_insUpdDelAnswerType"),
                {organisationCode(), grid->text(2, row).trimmed(), QString(), QStringLiteral("0"), QString(),
                 QStringLiteral("0"), EditMode});
}

QString frmAnswerType1::refusedText(int row)
{
    return grid->text(3, row).trimmed();
}

MasterEdit* frmAnswerType1::createEditor()
{
    return new frmAnswerType2;
}

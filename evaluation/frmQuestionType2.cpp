/*
 * Adds an answer type to the question-type edit screen built on MasterEdit. The constructor sets
 * up the shared screen and places an answer type list below its fields. organisationChosen refills
 * that list for the chosen organisation. showDetail selects the loaded question's stored answer
 * type in the list. writeStatement builds the call that Update sends, which carries that answer
 * type's code and the current edit mode.
 */
#include "evaluation/frmQuestionType2.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/ui/controls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

// Settings for the shared edit screen: descriptions of up to 500 characters, kept in the case
// typed, and the question id chosen through cboQuestionID.
frmQuestionType2::frmQuestionType2(QWidget* parent)
    : MasterEdit({.formName = QStringLiteral("frmQuestionType2"),
                  .title = QStringLiteral("Type Of Question"),
                  .selectProc = QStringLiteral("sp_kv_selQuestionType"),
                  .idName = QStringLiteral("cboQuestionID"),
                  .idSearchName = QStringLiteral("cmdSrcID"),
                  .idCaptionName = QStringLiteral("lblQuestionID"),
                  .idCaption = QStringLiteral("QuestionID"),
                  .descMaxLen = 500,
                  .descUpperCase = false},
                 parent)
{
    lblAnswer = NamedLabel(this, "lblAnswer", "Type Of Answer");
    cboAnswer = NamedCombo(this, "cboAnswer");
    fields->addRow(lblAnswer, cboAnswer);
    labels.screenCaption(1, this).caption(2, lbOrgan).caption(3, lblID).caption(4, lblDesc)
        .tooltip(8, cmdAdd).tooltip(9, cmdUpdate).tooltip(10, cmdDelete).tooltip(12, cmdCancel)
        .tooltip(13, cmdExit);
    resize(520, 200);
    finishSetup();
}

void frmQuestionType2::organisationChosen()
{
    Initialize();
    cboAnswer->clear();
    // The list is refilled only when the read succeeds; after a failed read it stays empty, and
    // Update then sends an empty answer code.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selAnswerType"), {organisationCode(), QString(), QStringLiteral("IDDESC")})))
        FillCombo(cboAnswer, false);
}

// The third column is the stored answer type's item: it is chosen in the list (none when the
// question has none), so that Update writes back what is stored unless the user changes it.
void frmQuestionType2::showDetail()
{
    const QString stored = CodeRight(gData[3], 10);
    int index = -1;
    // When several items match, the last one wins. An empty stored code skips the loop, so the
    // index stays -1 and the list shows no choice.
    for (int i = 0; i < cboAnswer->count() && !stored.isEmpty(); ++i) {
        if (CodeRight(cboAnswer->itemText(i), 10) == stored)
            index = i;
    }
    cboAnswer->setCurrentIndex(index);
}

Statement frmQuestionType2::writeStatement()
{
    // Arguments in order: organisation, trimmed id, trimmed description, the answer code of the
    // chosen item, and the mode that MasterEdit keeps.
    return Proc(QStringLiteral("sp_kv_insUpdDelQuestionType"),
                {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                 CodeRight(cboAnswer->currentText(), 10), EditMode});
}

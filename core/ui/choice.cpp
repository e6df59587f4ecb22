/*
 * Makes a choice from code count as the user's: each Choose changes the control, then emits its
 * user signal itself, so handlers connected through OnChoose run once.
 */
#include "core/ui/choice.h"

#include "core/mdiMain.h"

#include <QRadioButton>

ChoiceScope::ChoiceScope() { EndEarlierSavedHint(); }

bool Choose(QComboBox* cbo, int index)
{
    if (!cbo || index < 0 || index >= cbo->count())
        return false;
    cbo->setCurrentIndex(index);
    emit cbo->activated(index);
    emit cbo->textActivated(cbo->itemText(index));
    return true;
}

void Choose(QAbstractButton* button, bool checked)
{
    if (!button)
        return;
    // An option button is never unchosen from code: a false leaves it unchanged and emits nothing.
    if (!checked && qobject_cast<QRadioButton*>(button))
        return;
    if (button->isCheckable())
        button->setChecked(checked);
    emit button->clicked(button->isChecked());
}

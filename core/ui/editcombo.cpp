#include "core/ui/editcombo.h"

#include "core/config.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/textentry.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

class TypedComboFilter : public QObject {
public:
    TypedComboFilter(QComboBox* cbo, TypedComboKeys keys) : QObject(cbo), cbo_(cbo), keys_(std::move(keys)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (keys_.locked && cbo_->lineEdit() && EntersText(event->type())) {
            // A locked text takes no paste (menu or middle button) and no drop either: its
            // line edit is read-only while locked, checked before the line edit sees the event.
            const bool locked = keys_.locked();
            if (cbo_->lineEdit()->isReadOnly() != locked)
                cbo_->lineEdit()->setReadOnly(locked);
        }
        if (event->type() == QEvent::FocusOut) {
            if (keys_.upperCase) {
                const QString up = ConvertUcaseKey(cbo_->currentText());
                if (up != cbo_->currentText())
                    cbo_->setEditText(up);
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && keys_.noDelete && keys_.noDelete())
            return true;
        if (key->key() == Qt::Key_Escape && keys_.onEscape) {
            keys_.onEscape();
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        if (keys_.locked && keys_.locked())
            return true;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && keys_.onEnter) {
            keys_.onEnter();
            return true;
        }
        if (keys_.maxLength > 0 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            const QString t = key->text();
            const int ascii = t.size() == 1 ? t.at(0).unicode() : 0;
            return ascii && LimitComboLength(cbo_, keys_.maxLength, ascii);
        }
        return false;
    }

private:
    QComboBox* cbo_;
    TypedComboKeys keys_;
};

} // namespace

void HandleTypedCombo(QComboBox* cbo, TypedComboKeys keys)
{
    // The save refuses a longer text put in whole (RefuseUnstorableText), as in any text box.
    if (!keys.typingOnly)
        LimitTyping(cbo, keys.maxLength);
    WatchEditableCombo(cbo, new TypedComboFilter(cbo, std::move(keys)));
}

void HandleEmployeeBoxes(QComboBox* idCombo, QComboBox* nameCombo, EmployeeBoxKeys keys)
{
    for (QComboBox* c : {idCombo, nameCombo}) {
        const bool idBox = c == idCombo;
        HandleTypedCombo(c, {.maxLength = idBox ? 10 : 80,
                             .upperCase = idBox && keys.upperCaseId,
                             .onEnter = [search = keys.search, idBox] { search(idBox); },
                             .onEscape = keys.onEscape,
                             .locked = keys.chosen,
                             .noDelete = keys.chosen});
    }
}

bool FillKeySearch(QComboBox* cbo, const Statement& search)
{
    // What was typed stays in the box when the search finds nothing, or fails (a lost
    // connection has said so itself): to be searched again.
    const QString typed = cbo->currentText();
    if (!ExecSQL(search)) {
        cbo->clear();
        cbo->setEditText(typed);
        return false;
    }
    FillCombo(cbo, true);
    if (cbo->count() == 0 && !gFound) {
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        cbo->setEditText(typed);
        return false;
    }
    return true;
}

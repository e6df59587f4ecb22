#include "core/texts.h"

#include "core/globals.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/grid.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

QString TooLongCaption(const QString& caption, int limit)
{
    return QStringLiteral("%1 (at most %2 characters)").arg(caption.trimmed()).arg(limit);
}

int ShowMessage(const QString& msgID, const QString& extraText, const QString& title,
                const QString& msgType)
{
    QString t = title;
    const int amp = t.indexOf(u'&');
    if (amp >= 0)
        t.remove(amp, 1);
    t = gAppName + t;

    // Shown right after a statement failed, the box tells that failure.
    const bool afterFailure = !gLastState.isEmpty();
    if (!ExecSQL(Proc(QStringLiteral("sp_ox_selMessage"), {msgID, gLanguage})))
        return 0;
    FetchRow();
    if (!gFound)
        return 0;

    BoxRequest box;
    box.text = gData[1] + extraText;
    // A text that leads into what follows ("… cannot be deleted:") ends as a sentence when
    // nothing follows it.
    if (extraText.trimmed().isEmpty() && box.text.trimmed().endsWith(u':')) {
        box.text = box.text.trimmed();
        box.text.back() = u'.';
    }
    box.title = t;
    box.msgId = msgID;
    if (msgType == MsgTypeYesNo || msgType == MsgTypeYesNoDefaultNo) {
        box.buttons = BoxButtons::YesNo;
        box.icon = BoxIcon::Question;
        box.defaultNo = msgType == MsgTypeYesNoDefaultNo;
        RollBackBeforeBox(false);   // no save waits on an answer
        return platform().showBox(box);
    }
    // A box that is no question tells the outcome: a save or delete under way has stopped, and
    // a refusal leaves no "Saved." of an earlier action standing over it.
    if (msgType == MsgTypeExclamation || msgType == MsgTypeCritical)
        EndRefusedActionHints();
    else
        EndProgressHint();
    if (msgType == MsgTypeExclamation)
        box.icon = BoxIcon::Exclamation;
    else if (msgType == MsgTypeCritical)
        box.icon = BoxIcon::Critical;
    else if (msgType == MsgTypeInformation)
        box.icon = BoxIcon::Information;
    else
        return 0;
    RollBackBeforeBox(afterFailure);   // no other workstation waits while the user reads it
    platform().showBox(box);
    return 0;
}

void RetrieveSysLabel(const QString& formName)
{
    ExecSQL(Proc(QStringLiteral("sp_ox_selSysLabel"), {gModule, formName.toUpper(), gLanguage}));
}

LabelTable& LabelTable::caption(int number, QWidget* control)
{
    setters_[number] = [control](const QString& text) {
        if (auto* l = qobject_cast<QLabel*>(control))
            l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(control))
            b->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(control))
            g->setTitle(text);
        else
            control->setWindowTitle(text);
    };
    return *this;
}

LabelTable& LabelTable::screenCaption(int number, QWidget* screen)
{
    setters_[number] = [screen](const QString& text) { screen->setWindowTitle(text); };
    return *this;
}

LabelTable& LabelTable::tooltip(int number, QAbstractButton* button)
{
    setters_[number] = [button](const QString& text) { button->setToolTip(text); };
    return *this;
}

LabelTable& LabelTable::gridHeader(int number, Grid* grid, int col)
{
    setters_[number] = [grid, col](const QString& text) { grid->setText(col, 0, text); };
    return *this;
}

LabelTable& LabelTable::custom(int number, Setter setter)
{
    setters_[number] = std::move(setter);
    return *this;
}

void LabelTable::apply(const QString& formName) const
{
    RetrieveSysLabel(formName);
    applyRows();
}

void LabelTable::applyRows() const
{
    BusyScope busy;
    gFound = false;
    while (NextRow()) {
        bool ok = false;
        const int number = gData[1].toInt(&ok);
        if (!ok)
            continue;
        const auto it = setters_.find(number);
        if (it != setters_.end())
            it->second(gData[2]);
    }
}

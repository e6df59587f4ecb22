/*
 * Keeps a QLineEdit under a Qt input mask built from a date mask in the settings' form, rebuilding
 * it and emptying the box whenever the mask or prompt changes, while text() and setText() work in
 * the masked display text, whose untyped positions show the prompt character.
 */
#include "core/ui/datebox.h"

#include "core/dates.h"
#include "core/globals.h"

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    mask_ = gDateMask;
    applyMask();
}

void DateBox::applyMask()
{
    if (mask_.isEmpty()) {
        setInputMask(QString());
        QLineEdit::clear();
        return;
    }
    // "#" and "9" are digits; everything else is a literal, escaped for Qt's mask grammar.
    QString qt;
    for (const QChar c : mask_) {
        if (c == u'#' || c == u'9')
            qt += u'0';
        else
            qt += u'\\' + QString(c);
    }
    // For mask "##/##" and prompt "_" this gives "00\/00;_": optional digits, an escaped literal
    // slash, and the blank character after the semicolon.
    setInputMask(qt + u';' + prompt_);
    QLineEdit::clear();
}

QString DateBox::text() const
{
    return inputMask().isEmpty() ? QLineEdit::text() : displayText();
}

void DateBox::setText(const QString& text)
{
    if (inputMask().isEmpty()) {
        QLineEdit::setText(text);
        return;
    }
    // Prompt characters in the given text stand for untyped positions.
    QString t = text;
    t.replace(prompt_, u' ');
    QLineEdit::setText(t);
}

void DateBox::setMask(const QString& mask)
{
    mask_ = mask;
    applyMask();
}

void DateBox::setPromptChar(QChar prompt)
{
    prompt_ = prompt;
    applyMask();
}

void DateBox::clearDate()
{
    setMask(QString());
    setMask(gDateMask);
}

bool DateBox::isBlank() const { return IsDateBlank(text()); }

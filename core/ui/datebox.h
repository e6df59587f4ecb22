#pragma once
// The masked date box: its mask comes from gDateMask ("#" a digit, any other character
// itself), an untyped position shows the prompt "_", and text() keeps the prompts, so
// IsDateBlank(box->text()) tells an empty box and ConvertToDMY(box->text()) reads a typed one.
#include <QLineEdit>

class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);   // mask gDateMask, prompt "_"

    // The text with its prompts, e.g. "05/__/____".  (Hides QLineEdit::text.)
    QString text() const;
    // Puts a user-layout date (or any text) in the box; positions it does not fill keep "_".
    void setText(const QString& text);

    // The mask in the settings' form ("##/##/####"); an empty mask empties the box and leaves
    // it free text.  Setting the mask again empties the box.
    void setMask(const QString& mask);
    QString mask() const { return mask_; }
    void setPromptChar(QChar prompt);
    QChar promptChar() const { return prompt_; }

    // Empties the box: every position back to its prompt (mask "" then gDateMask).
    void clearDate();
    bool isBlank() const;   // IsDateBlank of the text (an unsplittable text counts as not blank)

private:
    void applyMask();
    QString mask_;
    QChar prompt_ = u'_';
};

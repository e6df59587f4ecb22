#pragma once
// The content of one course as a formatted document.  Its opener writes its own name into
// gCallerForm first; the screen reads the organisation and the course from the opener's
// controls and lets only the course edit screen store the content.
#include "core/loadedpicture.h"

#include <QDialog>

class QPushButton;
class QTextEdit;

class frmCourseContent : public QDialog {
    Q_OBJECT
public:
    explicit frmCourseContent(QWidget* parent = nullptr);

    QTextEdit* txtCContent;
    QPushButton* cmdUpdate;
    QPushButton* cmdExit;

    void cmdUpdate_Click();
    // Exit, Esc and the window's close: the screen closes at once and stores nothing; a
    // changed document is kept for the course's next opening, and the status bar says so.
    void reject() override;

protected:
    // Ctrl+B, Ctrl+I and Ctrl+U switch bold, italic and underline, as in a rich-text box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The organisation code and the course id as the opener shows them now.
    bool readCourseKey(QString* org, QString* course) const;
    // Reads the course's content and shows it (or the document kept over it).
    void load();
    // A changed document is kept for the course's next opening, and the status bar says so.
    void keepTyped();

    QString storedContent_;   // the course's content as read when the screen opened
    // What the opening read of the content, which Update compares with what is stored; its key
    // is the course Update writes.
    LoadedPicture picture_;
};

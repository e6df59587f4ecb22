#pragma once
// The description of one key result area, edited for the screen that opened it: Update hands
// the text back through the callback the opener gave.
#include <QDialog>

#include <functional>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class frmKRADesc : public QDialog {
    Q_OBJECT
public:
    using Updated = std::function<void(const QString& text)>;
    explicit frmKRADesc(Updated updated, QWidget* parent = nullptr);
    void RetrieveLabel();

    // Update hands the text to the callback and closes; Cancel empties the box; Exit closes.
    void cmdUpdate_Click();
    void cmdCancel_Click();

    QGroupBox* fraDetail;
    QPlainTextEdit* txtDesc;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

private:
    Updated updated_;
};

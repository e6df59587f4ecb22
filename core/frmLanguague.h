#pragma once
#include "core/texts.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The language screen.  Its load reads the program's title and module, connects to the
// database and lists the languages, selecting the first.
class frmLanguague : public QDialog {
    Q_OBJECT
public:
    explicit frmLanguague(QWidget* parent = nullptr);

    void RetrieveLabel();

    QComboBox* cboLanguague;
    QLabel* lblLanguague;
    QPushButton* cmdContinue;
    QPushButton* cmdExit;

private:
    void cboLanguague_Click();
    void cmdExit_Click();
    LabelTable labels_;
};

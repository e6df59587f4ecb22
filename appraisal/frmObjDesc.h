#pragma once
// The description of a key result area, shown to be read; nothing typed here is saved.
#include <QDialog>

class QPlainTextEdit;

class frmObjDesc : public QDialog {
    Q_OBJECT
public:
    explicit frmObjDesc(QWidget* parent = nullptr);
    void RetrieveLabel();

    QPlainTextEdit* txtDesc;
};

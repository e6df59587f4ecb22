/*
 * Builds the description dialog, a framed text box with Update, Cancel and Exit, and hands the
 * typed text back through the callback it was given. Update checks the text, calls the callback
 * only if one was given, and then closes. Cancel only empties the box and leaves the dialog open.
 * Exit closes without calling back, so the opener keeps the description it had.
 */
#include "appraisal/frmKRADesc.h"

#include "core/helpers.h"
#include "core/platform.h"
#include "core/texts.h"
#include "core/ui/controls.h"
#include "core/ui/masteredit.h"
#include "core/ui/textentry.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmKRADesc::frmKRADesc(Updated updated, QWidget* parent)
    : QDialog(parent), updated_(std::move(updated))
{
    setObjectName(QStringLiteral("frmKRADesc"));
    setWindowTitle(QStringLiteral("Form1"));
    fraDetail = NamedControl<QGroupBox>(this, "fraDetail");
    fraDetail->setTitle(QStringLiteral("Key Result Area Description"));
    txtDesc = NamedControl<QPlainTextEdit>(fraDetail, "txtDesc");
    // The same 255-character limit as a key result area or objective in the grid.
    LimitTyping(txtDesc, 255);
    auto* inner = new QVBoxLayout(fraDetail);
    inner->addWidget(txtDesc);
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraDetail, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdCancel, cmdExit}));
    resize(440, 260);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmKRADesc::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKRADesc::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    CenterForm(this);
    RetrieveLabel();
}

void frmKRADesc::RetrieveLabel()
{
    BusyScope busy;
    LabelTable labels;
    // Label numbers 1 to 5 cover the dialog's caption, the frame title and the three tooltips.
    labels.screenCaption(1, this).caption(2, fraDetail).tooltip(3, cmdUpdate).tooltip(4, cmdCancel).tooltip(5, cmdExit);
    labels.apply(objectName());
}

void frmKRADesc::cmdUpdate_Click()
{
    // Refused text keeps the dialog open and nothing is handed back.
    if (!RefuseUnstorableText(this))
        return;
    if (updated_)
        updated_(txtDesc->toPlainText());
    close();
}

void frmKRADesc::cmdCancel_Click()
{
    txtDesc->clear();
}

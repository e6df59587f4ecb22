/*
 * Builds a dialog holding a single plain text box for a key result area's description. Only its
 * window caption is looked up by label number, and it has no buttons, so anything typed stays in
 * the box.
 */
#include "appraisal/frmObjDesc.h"

#include "core/helpers.h"
#include "core/platform.h"
#include "core/texts.h"
#include "core/ui/named.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

frmObjDesc::frmObjDesc(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmObjDesc"));
    setWindowTitle(QStringLiteral("Key Result Area Description"));
    txtDesc = NamedControl<QPlainTextEdit>(this, "txtDesc");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtDesc);
    resize(420, 220);
    CenterForm(this);
    RetrieveLabel();
}

void frmObjDesc::RetrieveLabel()
{
    BusyScope busy;
    LabelTable labels;
    labels.screenCaption(1, this);
    labels.apply(objectName());
}

/*
 * A dialog that looks up one grading description and shows it. A choice in either the type combo
 * or the competency combo calls ShowGradingText. ShowGradingText runs sp_kv_selAvaiGrading with
 * the hidden employee id, the competency code, the type code and the stored organisation. It then
 * shows gData[1] of the fetched row. The constructor builds the layout, applies the labels and
 * fills the type list last.
 */
#include "competency/frmCompDesc.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmCompDesc::frmCompDesc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompDesc"));
    setWindowTitle(QStringLiteral("Competency Grading Description"));
    lblType = NamedLabel(this, "lblType", "Type");
    cboType = NamedControl<QComboBox>(this, "cboType");
    lblComp = NamedLabel(this, "lblComp", "Competency");
    cboCompetency = NamedControl<QComboBox>(this, "cboCompetency");
    auto* panel = NamedControl<QFrame>(this, "SSPanel1");
    panel->setFrameShape(QFrame::StyledPanel);
    txtComDesc = NamedControl<QPlainTextEdit>(panel, "txtComDesc");
    txtEmpID = NamedTextBox(this, "txtEmpID");
    // The employee id is never shown. It serves only as the first lookup argument.
    txtEmpID->setVisible(false);

    auto* form = new QFormLayout;
    form->addRow(lblType, cboType);
    form->addRow(lblComp, cboCompetency);
    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(txtComDesc);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(panel, 1);

    OnChooseCall(cboType, this, [this] { ShowGradingText(); });
    OnChooseCall(cboCompetency, this, [this] { ShowGradingText(); });
    resize(520, 360);
    CenterForm(this);
    RetrieveLabel();
    FillReferenceCombo(QStringLiteral("competencydesc"), cboType, QStringLiteral("1"), true);
}

void frmCompDesc::RetrieveLabel()
{
    LabelTable labels;
    labels.screenCaption(1, this).caption(2, lblType).caption(3, lblComp);
    labels.apply(objectName());
}

void frmCompDesc::setOrganisation(const QString& code)
{
    // Trimmed so surrounding blanks do not reach the procedure's organisation argument.
    organisation_ = code.trimmed();
}

void frmCompDesc::ShowGradingText()
{
    // If any of the three is blank there is no lookup, and the text box keeps what it showed. For
    // example, before txtEmpID is filled, no choice changes anything.
    if (IsBlank(txtEmpID->text()) || IsBlank(cboType->currentText()) || IsBlank(cboCompetency->currentText()))
        return;
    // Cleared before the query, so a failed query or a missing row leaves the box empty instead of
    // showing the previous description.
    txtComDesc->clear();
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_selAvaiGrading"),
                      {txtEmpID->text(), CodeRight(cboCompetency->currentText(), 10),
                       CodeRight(cboType->currentText(), 10), organisation_})))
        return;
    FetchRow();
    if (gFound)
        txtComDesc->setPlainText(gData[1]);
}

/*
 * Edits one training provider on the shared MasterEdit form: its type, contact, address, state and
 * country, phone and fax, distance and status. The constructor adds these fields below the base
 * form's id and description. Initialize clears them and reloads the state and country lists,
 * showDetail copies a read record out of gData, and validateMore checks the distance.
 * writeStatement sends the fields in the order the write procedure takes them, and print narrows
 * the report to one organisation and provider id.
 */
#include "providers/frmTrainProviderType.h"

#include "core/config.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/ui/editcombo.h"
#include "core/ui/named.h"
#include "report/report.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace {

// Builds a typing combo capped at 50 characters; it is used for both state and country.
QComboBox* listCombo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    MakeTypingCombo(c);
    HandleTypedCombo(c, {.maxLength = 50});
    return c;
}

// Returns the frame and hands back both radio buttons through the reference parameters. The first
// button starts checked, so a new frame shows internal and active.
QGroupBox* optionFrame(QWidget* parent, const char* name, const QString& caption,
                       QRadioButton*& first, const char* firstName, const QString& firstCaption,
                       QRadioButton*& second, const char* secondName, const QString& secondCaption)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    first = new QRadioButton(firstCaption, frame);
    first->setObjectName(QString::fromLatin1(firstName));
    second = new QRadioButton(secondCaption, frame);
    second->setObjectName(QString::fromLatin1(secondName));
    first->setChecked(true);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(first);
    row->addWidget(second);
    return frame;
}

} // namespace

frmTrainProviderType::frmTrainProviderType(QWidget* parent)
    : MasterEdit(Setup{.formName = QStringLiteral("frmTrainProviderType"),
                       .title = QStringLiteral("Training Provider Type"),
                       .selectProc = QStringLiteral("sp_kv_selTrainProvider"),
                       .checkProc = QStringLiteral("sp_kv_chkTrainProvider"),
                       .idName = QStringLiteral("cboProviderID"),
                       .idSearchName = QStringLiteral("cmdSrcProviderID"),
                       .idCaptionName = QStringLiteral("lblTrain"),
                       .idCaption = QStringLiteral("ProviderID"),
                       .descCaption = QStringLiteral("Company name"),
                       .idMaxLen = 10,
                       .descMaxLen = 50,
                       .clearHintOnExit = true,
                       .printButton = true},
                 parent)
{
    fraType = optionFrame(this, "fraType", QStringLiteral("type"), optInternal, "optInternal",
                          QStringLiteral("internal"), optExternal, "optExternal", QStringLiteral("external"));
    txtContact = NamedTextBox(this, "txtContact", 80);
    txtAdd1 = NamedTextBox(this, "txtAdd1", 50);
    txtAdd2 = NamedTextBox(this, "txtAdd2", 50);
    txtPostCode = NamedTextBox(this, "txtPostCode", 5);
    txtCity = NamedTextBox(this, "txtCity", 30);
    cboState = listCombo(this, "cboState");
    cboCountry = listCombo(this, "cboCountry");
    txtTel = NamedTextBox(this, "txtTel", 20);
    txtFax = NamedTextBox(this, "txtFax", 20);
    txtDistance = NamedTextBox(this, "txtDistance");
    // The same 10 and 2 are checked again by AmountFits in validateMore.
    InstallAmountBox(txtDistance, 10, 2);
    fraStatus = optionFrame(this, "fraStatus", QStringLiteral("Status"), optActive, "optActive",
                            QStringLiteral("Active"), optInActive, "optInActive", QStringLiteral("Inactive"));

    QLabel* lblContact = NamedLabel(this, "lblContact", "Contact person");
    QLabel* lblAddress = NamedLabel(this, "lblAddress", "address");
    QLabel* lblPostCode = NamedLabel(this, "lblPostCode", "Post code");
    QLabel* lblCity = NamedLabel(this, "lblCity", "city");
    QLabel* lblState = NamedLabel(this, "lblState", "state");
    QLabel* lblCountry = NamedLabel(this, "lblCountry", "country");
    QLabel* lblTel = NamedLabel(this, "lblTel", "Tel. no.");
    QLabel* lblFax = NamedLabel(this, "lblFax", "Fax no.");
    lblDistance = NamedLabel(this, "lblDistance", "distance (km)");

    // The rows are added in this order, from type down to status.
    fields->addRow(fraType);
    fields->addRow(lblContact, txtContact);
    fields->addRow(lblAddress, txtAdd1);
    fields->addRow(QString(), txtAdd2);
    fields->addRow(lblPostCode, txtPostCode);
    fields->addRow(lblCity, txtCity);
    fields->addRow(lblState, cboState);
    fields->addRow(lblCountry, cboCountry);
    fields->addRow(lblTel, txtTel);
    fields->addRow(lblFax, txtFax);
    fields->addRow(lblDistance, txtDistance);
    fields->addRow(fraStatus);


    // Labels 1 to 26 are bound. Label 23 sets the tooltip on both the id and the description
    // search buttons.
    labels.screenCaption(1, this)
        .caption(2, lbOrgan).caption(3, lblID).caption(4, lblDesc).caption(5, fraType)
        .caption(6, optInternal).caption(7, optExternal).caption(8, lblContact).caption(9, lblAddress)
        .caption(10, lblPostCode).caption(11, lblCity).caption(12, lblState).caption(13, lblCountry)
        .caption(14, lblTel).caption(15, lblFax).caption(16, lblDistance)
        .tooltip(17, cmdAdd).tooltip(18, cmdUpdate).tooltip(19, cmdDelete).tooltip(20, cmdPrint)
        .tooltip(21, cmdCancel).tooltip(22, cmdExit)
        .custom(23, [this](const QString& t) {
            cmdSrcID->setToolTip(t);
            cmdSrcDesc->setToolTip(t);
        })
        .caption(24, fraStatus).caption(25, optActive).caption(26, optInActive);
    finishSetup();
}

void frmTrainProviderType::FillStateCountry()
{
    cboState->clear();
    // Each combo is blanked both before and after FillCombo, so whatever edit text FillCombo
    // leaves is cleared. If ExecSQL fails, the list stays empty.
    cboState->setEditText(QString());
    if (ExecSQL(Proc(QStringLiteral("sp_ox_selState"))))
        FillCombo(cboState, false);
    cboState->setEditText(QString());
    cboCountry->clear();
    cboCountry->setEditText(QString());
    if (ExecSQL(Proc(QStringLiteral("sp_ox_selCountry"))))
        FillCombo(cboCountry, false);
    cboCountry->setEditText(QString());
}

void frmTrainProviderType::setTextEnabled(bool on)
{
    // Enables or disables all ten free fields together; the type and status frames are not in this
    // list.
    for (QWidget* w : std::initializer_list<QWidget*>{cboState, cboCountry, txtContact, txtAdd1, txtAdd2,
                                                       txtPostCode, txtCity, txtTel, txtFax, txtDistance})
        w->setEnabled(on);
}

void frmTrainProviderType::Initialize()
{
    MasterEdit::Initialize();
    for (QLineEdit* t : {txtContact, txtAdd1, txtAdd2, txtPostCode, txtCity, txtTel, txtFax})
        t->clear();
    // Distance starts at "0", so a new record passes validateMore's numeric check even if nothing
    // is typed.
    txtDistance->setText(QStringLiteral("0"));
    textDisabled();
    FillStateCountry();
}

void frmTrainProviderType::addStarted()
{
    // Adding enables print along with the text fields.
    cmdPrint->setEnabled(true);
    textEnabled();
}

void frmTrainProviderType::showDetail()
{
    (gData[3] == QLatin1String("E") ? optExternal : optInternal)->setChecked(true);
    txtContact->setText(gData[4]);
    txtAdd1->setText(gData[5]);
    txtAdd2->setText(gData[6]);
    txtPostCode->setText(gData[7]);
    txtCity->setText(gData[8]);
    cboState->setEditText(gData[9]);
    cboCountry->setEditText(gData[10]);
    txtTel->setText(gData[11]);
    txtFax->setText(gData[12]);
    txtDistance->setText(gData[13]);
    (gData[14] == QLatin1String("1") ? optActive : optInActive)->setChecked(true);
    textEnabled();
}

bool frmTrainProviderType::validateMore()
{
    bool numeric = false;
    txtDistance->text().toDouble(&numeric);
    if (!numeric || IsBlank(txtDistance->text()))
        return refuse(txtDistance, MsgNotNumeric, lblDistance->text());
    // A number with more digits than the 10 and 2 allow is refused separately, with
    // MsgTooManyDigits.
    if (!AmountFits(txtDistance->text(), 10, 2))
        return refuse(txtDistance, MsgTooManyDigits, lblDistance->text());
    return true;
}

Statement frmTrainProviderType::writeStatement()
{
    // Sixteen arguments are passed. The id, description, state, country and distance are trimmed,
    // the other text fields go as typed, the type is sent as E or I, the status as 1 or 0, and
    // EditMode goes last.
    return Proc(QStringLiteral("sp_kv_insUpdDelTrainProType"),
                {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                 optExternal->isChecked() ? QStringLiteral("E") : QStringLiteral("I"), txtContact->text(),
                 txtAdd1->text(), txtAdd2->text(), txtPostCode->text(), txtCity->text(),
                 cboState->currentText().trimmed(), cboCountry->currentText().trimmed(), txtTel->text(),
                 txtFax->text(), txtDistance->text().trimmed(),
                 optActive->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), EditMode});
}

void frmTrainProviderType::cmdPrint_Click()
{
    if (IsBlank(cboOrgan->currentText()))
        return;
    // The report is limited to the organisation and to cboID's current text, which is sent
    // untrimmed.
    PrintReport(QStringLiteral("trainprovider.rpt"),
                SelectionAnd({SelectionEquals(QStringLiteral("kv_trainingprovider.regisno"), organisationCode()),
                              SelectionEquals(QStringLiteral("kv_trainingprovider.providerid"), cboID->currentText())}),
                QStringLiteral("Training Provider Listing"));
}

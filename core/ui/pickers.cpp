#include "core/ui/pickers.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/editcombo.h"

#include <QHBoxLayout>

void FillOrganisation(QComboBox* cbo, bool selectFirst)
{
    if (!ExecSQL(Proc(QStringLiteral("sp_ox_selOrganisation"), {QStringLiteral("SelName"), QString(), QString()}))) {
        cbo->clear();
        return;
    }
    FillCombo(cbo, selectFirst);
}

QString OrganisationCode(const QString& itemText) { return CodeRight(itemText, OrganisationCodeLength); }

QString OrganisationCode(const QComboBox* cbo)
{
    return cbo && cbo->currentIndex() >= 0 ? OrganisationCode(cbo->currentText()) : QString();
}

bool SelectOrganisation(QComboBox* cbo, const QString& code)
{
    return LocateComboItem(cbo, code, OrganisationCodeLength, QStringLiteral("R"));
}

ComboPairLink::ComboPairLink(QComboBox* first, QComboBox* second)
    : QObject(first), first_(first), second_(second)
{
    // Connected before any screen handler, so the second combo is in step when they run.
    connect(first_, &QComboBox::activated, this, [this](int i) {
        if (i < second_->count())
            second_->setCurrentIndex(i);
    });
    connect(second_, &QComboBox::activated, this, [this](int i) { Choose(first_, i); });
}

EmployeePicker::EmployeePicker(const QString& idName, const QString& nameName, QWidget* parent)
    : QWidget(parent), id_(new QComboBox(this)), name_(new QComboBox(this))
{
    id_->setObjectName(idName);
    name_->setObjectName(nameName);
    MakeTypingCombo(id_);
    MakeTypingCombo(name_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(id_, 1);
    layout->addWidget(name_, 3);
    new ComboPairLink(id_, name_);
}

QString EmployeePicker::employeeId() const { return id_->currentIndex() >= 0 ? id_->currentText().trimmed() : QString(); }
QString EmployeePicker::employeeName() const { return name_->currentIndex() >= 0 ? name_->currentText().trimmed() : QString(); }

void EmployeePicker::clear()
{
    id_->clear();
    name_->clear();
    id_->clearEditText();
    name_->clearEditText();
}

/*
 * Assigns materials to one run of a course through the AssignScreen base, adding a start-date box
 * as a second key after the course. The course search offers only courses that have runs. Loading
 * a course fills its start dates, and choosing a date loads the run's available and selected
 * materials. The list read, the writes and the turn key all take the organisation, the loaded
 * course and the shown start date, so Update needs a date. A run that is no longer listed clears
 * both lists and disables Update.
 */
#include "costs/frmGrpMaterialCourse.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/griddetail.h"
#include "costs/runlookup.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

frmGrpMaterialCourse::frmGrpMaterialCourse(QWidget* parent)
    : AssignScreen({.screenName = QStringLiteral("frmGrpMaterialCourse"),
                    .title = QStringLiteral("Assign Material To Course Schedule"),
                    .keyComboName = QStringLiteral("cboGrpCourseID"),
                    .keyLabelName = QStringLiteral("lblCourseID"),
                    .keyCaption = QStringLiteral("Course ID"),
                    .descCaption = QStringLiteral("Description"),
                    .leftListName = QStringLiteral("lstAMaterial"),
                    .leftLabelName = QStringLiteral("lblAJobLevel"),
                    .leftCaption = QStringLiteral("Available Material"),
                    .rightListName = QStringLiteral("lstSMaterial"),
                    .rightLabelName = QStringLiteral("lblSJobLevel"),
                    .rightCaption = QStringLiteral("Selected Material"),
                    .keyProc = QString(),
                    .listProc = QStringLiteral("sp_kv_SelGrpMaterialCourse"),
                    .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpMatCourse"),
                    .sorted = false,
                    .databaseLabels = true},
                   parent)
{
    lblDateStart = new QLabel(QStringLiteral("Date Start"), this);
    lblDateStart->setObjectName(QStringLiteral("lblDateStart"));
    lblDateStart->setFrameShape(QFrame::Panel);
    lblDateStart->setFrameShadow(QFrame::Sunken);
    cboDateStart = new QComboBox(this);
    cboDateStart->setObjectName(QStringLiteral("cboDateStart"));
    addKeyControl(lblDateStart, cboDateStart);
    // This handler also fires on the first choice that LoadCourseRuns makes while filling the box,
    // which is how loading a course ends with that run's lists shown.
    OnChooseCall(cboDateStart, this, [this] {
        // A run found gone leaves its list read again and no lists to save.
        listsLoaded_ = ChoiceStillListed(cboDateStart) && LoadLists();
        if (!listsLoaded_) {
            // The picture, both lists and Update are cleared together, so nothing from a run that
            // is gone can be written.
            picture().clear();
            lstLeft->clear();
            lstRight->clear();
            cmdUpdate->setEnabled(false);
        }
    });

    labels.caption(1, lblOrgan).caption(2, lblKey).caption(3, lblDesc).caption(4, lblLeft).caption(5, lblRight)
        .tooltip(6, cmdUpdate).tooltip(8, cmdCancel).tooltip(9, cmdExit).tooltip(10, cmdAddAll)
        .tooltip(11, cmdAdd1).tooltip(12, cmdRemove1).tooltip(13, cmdRemoveAll).screenCaption(14, this);
    finishSetup();
}

Statement frmGrpMaterialCourse::keySearchStatement(bool byId, const QString& typed) const
{
    // Only courses with runs are searched, so a course with no runs cannot be found here.
    return CourseWithRunsSearch(OrganisationCode(), typed, byId);
}

bool frmGrpMaterialCourse::loadKey(bool byId, const QString& key)
{
    // Reset first because choosing the first run inside LoadCourseRuns sets the flag again; if
    // there are no runs it stays false.
    listsLoaded_ = false;
    lstLeft->clear();
    lstRight->clear();
    // After an id search the description box gets the course's text, and after a description
    // search the id box does; a failed statement stops the load.
    if (!LoadCourseRuns(OrganisationCode(), key, byId, byId ? cboGrpDesc : cboKey, cboDateStart))
        return false;
    // A course without runs may be saved as far as its run: Update names the missing run.
    return cboDateStart->count() == 0 || listsLoaded_;
}

Statement frmGrpMaterialCourse::listStatement(const QString& mode) const
{
    // The mode picks the list: in the tests, A gives the materials not on the run and S the ones
    // on it.
    return Proc(QStringLiteral("sp_kv_SelGrpMaterialCourse"), {OrganisationCode(), loadedKey(), cboDateStart->currentText(), mode});
}

Statement frmGrpMaterialCourse::writeStatement(const QString& code, int, const QString& mode) const
{
    // One call per material code; the position is not used because the run's list keeps no order.
    return Proc(QStringLiteral("sp_kv_InsUpdDelGrpMatCourse"), {OrganisationCode(), loadedKey(), cboDateStart->currentText(), code, mode});
}

QStringList frmGrpMaterialCourse::turnKey() const
{
    return {OrganisationCode(), loadedKey(), cboDateStart->currentText()};
}

bool frmGrpMaterialCourse::validateMore()
{
    // A course with no runs reaches this point with an empty date, so Update stops on the date box
    // and names its caption.
    if (IsBlank(cboDateStart->currentText()))
        return Refuse(cboDateStart, MsgRequiredField, lblDateStart->text());
    return true;
}

void frmGrpMaterialCourse::clearKey()
{
    // The run list is emptied with the course, so a later write cannot use a date from another
    // course.
    listsLoaded_ = false;
    cboDateStart->clear();
}

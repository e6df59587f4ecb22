#include "courses/frmCourseContent.h"

#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/grid.h"
#include "core/ui/keptentries.h"
#include "core/ui/masteredit.h"
#include "core/ui/opener.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A document that loads nothing from outside: no files, no network, whatever the markup names.
class ContentDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// What the user typed and left by Exit without storing, per course (organisation code and
// course id), kept over the stored content it was typed over: shown again, still unstored,
// the next time the course's content is opened for a change while that content is still the
// stored one, until Update stores it.
QString contentKey(const QString& org, const QString& course)
{
    return QStringLiteral("frmCourseContent\t") + org + u'\t' + course;
}

const QString kContentWrite = QStringLiteral("sp_kv_updCourseContent");
const QString HintContentKept = QStringLiteral("140");
const QString HintContentShownAgain = QStringLiteral("141");

} // namespace

frmCourseContent::frmCourseContent(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCourseContent"));
    setWindowTitle(QStringLiteral("Course Content"));
    txtCContent = new QTextEdit(this);
    txtCContent->setObjectName(QStringLiteral("txtCContent"));
    txtCContent->setDocument(new ContentDocument(txtCContent));
    // Tab moves on to the buttons, as in every other field: the content holds no tabs.
    txtCContent->setTabChangesFocus(true);
    txtCContent->installEventFilter(this);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtCContent, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdExit}));
    connect(cmdUpdate, &QPushButton::clicked, this, &frmCourseContent::cmdUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 480);
    CenterForm(this);

    txtCContent->clear();
    cmdUpdate->setVisible(gCallerForm.toUpper() == QLatin1String("FRMCOURSETYPE"));
    txtCContent->setEnabled(true);
    txtCContent->setReadOnly(!cmdUpdate->isVisibleTo(this));
    load();
}

void frmCourseContent::load()
{
    QString org, course;
    if (!readCourseKey(&org, &course))
        return;
    // The content as read is what Update compares with what is stored: a content stored on
    // another workstation since is never written over, and one that could not be read is not saved.
    picture_.begin(kContentWrite, {org, course});
    if (!picture_.read(Proc(QStringLiteral("sp_kv_selCourseField"), {org, course, QStringLiteral("CONTENT")})))
        return;
    FetchRow();
    if (!gFound)
        return;
    storedContent_ = gData[1];
    const auto kept = txtCContent->isReadOnly() ? std::nullopt
                                                : KeptEntries::find(contentKey(org, course), {storedContent_}, course);
    const bool unstored = kept.has_value();
    const QString content = unstored ? kept->value(0) : storedContent_;
    if (Qt::mightBeRichText(content))
        txtCContent->setHtml(content);
    else
        txtCContent->setPlainText(content);
    // A text kept from an Exit is still unstored: a second Exit keeps it again.
    txtCContent->document()->setModified(unstored);
    if (unstored)
        ShowStatusLabel(HintContentShownAgain);
}

void frmCourseContent::keepTyped()
{
    QString org, course;
    if (!txtCContent->isReadOnly() && txtCContent->document()->isModified() && readCourseKey(&org, &course)) {
        KeptEntries::keep(contentKey(org, course), {storedContent_}, {txtCContent->toHtml()});
        ShowStatusLabel(HintContentKept);
    }
}

void frmCourseContent::reject()
{
    // Exit closes at once and stores nothing; what was typed is kept for the next opening,
    // and the status bar says so.
    keepTyped();
    QDialog::reject();
}

bool frmCourseContent::readCourseKey(QString* org, QString* course) const
{
    const QString caller = gCallerForm.toUpper();
    QComboBox* cboOrgan = nullptr;
    if (caller == QLatin1String("FRMCOURSETYPE")) {
        // The course the edit screen loaded, whatever its id box shows.
        cboOrgan = OpenerControl<QComboBox>(QStringLiteral("frmCourseType"), "cboOrgan");
        auto* edit = qobject_cast<MasterEdit*>(OpenScreenNamed(QStringLiteral("frmCourseType")));
        *course = edit ? edit->recordId().trimmed() : QString();
    } else if (caller == QLatin1String("FRMTNATRANSACTION")) {
        cboOrgan = OpenerControl<QComboBox>(QStringLiteral("frmTNATransaction"), "cboOrgan");
        auto* grd = OpenerControl<Grid>(QStringLiteral("frmTNATransaction"), "grdDetail");
        *course = grd ? CodeRight(grd->text(1, grd->activeRow()), 10) : QString();
    } else if (caller == QLatin1String("FRMTRAININGCALENDARDETAIL")) {
        // The detail's own organisation: the calendar may have been closed or switched since.
        auto* regis = OpenerControl<QLineEdit>(QStringLiteral("frmTrainingCalendarDetail"), "txtRegisNo");
        auto* txt = OpenerControl<QLineEdit>(QStringLiteral("frmTrainingCalendarDetail"), "txtCourse");
        *org = regis ? regis->text().trimmed() : QString();
        *course = txt ? CodeRight(txt->text(), 10) : QString();
        return !org->isEmpty() && !course->isEmpty();
    }
    *org = cboOrgan ? OrganisationCode(cboOrgan) : QString();
    return cboOrgan && !course->isEmpty();
}

void frmCourseContent::cmdUpdate_Click()
{
    if (gCallerForm != QLatin1String("frmcoursetype"))
        return;
    // The course whose content was read, whatever the opener shows by now.
    const QString org = picture_.key().value(0), course = picture_.key().value(1);
    // The whole document travels as one bound value, after the comparison with what was read
    // and in one transaction with it; a refused or failed write keeps the screen open with the
    // document as the user left it.
    Statement write = Proc(kContentWrite, {org, course, txtCContent->toHtml()});
    write.keepBlanks = true;
    const auto save = [&] {
        Transaction tx;
        if (!picture_.stillStored() || !ExecSQL(write))
            return false;
        FetchRow();
        if (!gFound) {
            ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
            return false;
        }
        return tx.commit();
    };
    const ChangedElsewhereWatch changed;
    if (!save()) {
        // Changed on another workstation ("914"): the document typed is kept as leaving keeps
        // it, and the content read again shows what is stored.
        if (changed.met()) {
            keepTyped();
            txtCContent->clear();
            txtCContent->document()->setModified(false);
            load();
        }
        return;
    }
    KeptEntries::drop(contentKey(org, course));
    // The status bar tells of this save, not of the text kept or shown again before it.
    ShowStatusLabel(HintSaved);
    accept();
}

bool frmCourseContent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtCContent || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    QTextCharFormat format;
    switch (key->key()) {
    case Qt::Key_B:
        format.setFontWeight(txtCContent->fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case Qt::Key_I:
        format.setFontItalic(!txtCContent->fontItalic());
        break;
    case Qt::Key_U:
        format.setFontUnderline(!txtCContent->fontUnderline());
        break;
    default:
        return false;
    }
    txtCContent->mergeCurrentCharFormat(format);
    return true;
}

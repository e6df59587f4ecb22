#include "core/ui/masteredit.h"

#include "core/config.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/datebox.h"
#include "core/ui/editcombo.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/keptentries.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pictures of strong colour for the actions whose standard pictures are pale: enabled they
// look enabled, and the greyed form of a disabled button differs plainly from them.
QIcon DrawnPicture(ButtonPicture picture)
{
    QPixmap pix(ButtonPictureSize() * 2);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pix.width() / 24.0, pix.height() / 24.0);
    if (picture == ButtonPicture::Add) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1E, 0x8C, 0x2E));
        p.drawRoundedRect(QRectF(9.5, 3, 5, 18), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3, 9.5, 18, 5), 1.5, 1.5);
    } else {     // Delete: a red bin
        p.setPen(QPen(QColor(0x9C, 0x1C, 0x1C), 1.6));
        p.setBrush(QColor(0xE0, 0x4B, 0x4B));
        p.drawRect(QRectF(6, 7, 12, 14));
        p.drawLine(QPointF(4, 5.5), QPointF(20, 5.5));
        p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
        for (const double x : {9.5, 12.0, 14.5})
            p.drawLine(QPointF(x, 10), QPointF(x, 18));
    }
    return QIcon(pix);
}

} // namespace

QPushButton* PictureButton(QWidget* parent, const QString& name, ButtonPicture picture)
{
    static const struct { QStyle::StandardPixmap pixmap; const char* text; } looks[] = {
        {QStyle::SP_FileIcon, "Add"}, {QStyle::SP_DialogSaveButton, "Update"},
        {QStyle::SP_TrashIcon, "Delete"}, {QStyle::SP_DialogCancelButton, "Cancel"},
        {QStyle::SP_DialogCloseButton, "Exit"}, {QStyle::SP_ArrowUp, "Up"},
        {QStyle::SP_ArrowDown, "Down"}, {QStyle::SP_FileDialogDetailedView, "Print"},
    };
    const auto& look = looks[static_cast<int>(picture)];
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    const QIcon icon = picture == ButtonPicture::Add || picture == ButtonPicture::Delete
                           ? DrawnPicture(picture)
                           : parent->style()->standardIcon(look.pixmap);
    if (icon.isNull())
        b->setText(QString::fromLatin1(look.text));
    else
        b->setIcon(icon);
    b->setIconSize(ButtonPictureSize());
    b->setMinimumSize(44, 36);
    b->setAccessibleName(QString::fromLatin1(look.text));
    return b;
}

QToolButton* SearchButton(QWidget* parent, const QString& name, bool tabStop)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    if (!tabStop)
        b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setIconSize(ButtonPictureSize());
    b->setAccessibleName(QStringLiteral("Search"));
    return b;
}

void TabOrderLast(QWidget* screen, std::initializer_list<QWidget*> widgets)
{
    // The last widget Tab can reach: a label or a search button without focus is passed over,
    // as the tab order moves nothing after one of those.
    QWidget* last = nullptr;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (std::find(widgets.begin(), widgets.end(), w) == widgets.end() && screen->isAncestorOf(w)
            && w->focusPolicy() != Qt::NoFocus)
            last = w;
    }
    for (QWidget* w : widgets) {
        if (!w)
            continue;
        if (last)
            QWidget::setTabOrder(last, w);
        last = w;
    }
}

bool FocusFirstField(QWidget* area)
{
    if (!area)
        return false;
    const QWidget* window = area->window();
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        const bool button = qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w);
        if (button || !area->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window)) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* b : buttons) {
        if (b)
            row->addWidget(b);
    }
    return row;
}

MasterEdit::MasterEdit(const Setup& setup, QWidget* parent)
    : QDialog(parent), setup_(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.title);

    auto* grid = keys_ = new QGridLayout;
    auto yellow = [](QComboBox* c) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 192));
        c->setPalette(p);
    };

    lbOrgan = new QLabel(QStringLiteral("Organisation"), this);
    lbOrgan->setObjectName(setup.orgCaptionName);
    cboOrgan = new QComboBox(this);
    cboOrgan->setObjectName(QStringLiteral("cboOrgan"));
    cboOrgan->setMinimumWidth(320);
    yellow(cboOrgan);

    lblID = new QLabel(setup.idCaption, this);
    lblID->setObjectName(setup.idCaptionName);
    cboID = new QComboBox(this);
    cboID->setObjectName(setup.idName);
    MakeTypingCombo(cboID);
    yellow(cboID);
    cmdSrcID = SearchButton(this, setup.idSearchName, setup.searchTabStops);

    lblDesc = new QLabel(setup.descCaption, this);
    lblDesc->setObjectName(QStringLiteral("lblDesc"));
    cboDescription = new QComboBox(this);
    cboDescription->setObjectName(QStringLiteral("cboDescription"));
    MakeTypingCombo(cboDescription);
    yellow(cboDescription);
    cmdSrcDesc = SearchButton(this, QStringLiteral("cmdSrcDesc"), setup.searchTabStops);

    grid->addWidget(lbOrgan, 0, 0);
    grid->addWidget(cboOrgan, 0, 1, 1, 2);
    // Row 1 is kept for a key field of the screen's own (addKeyRow).
    grid->addWidget(lblID, 2, 0);
    grid->addWidget(cboID, 2, 1);
    grid->addWidget(cmdSrcID, 2, 2);
    grid->addWidget(lblDesc, 3, 0);
    grid->addWidget(cboDescription, 3, 1);
    grid->addWidget(cmdSrcDesc, 3, 2);
    grid->setColumnStretch(1, 1);

    fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignLeft);

    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    if (setup.printButton)
        cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit}));

    connect(cmdAdd, &QPushButton::clicked, this, &MasterEdit::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &MasterEdit::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &MasterEdit::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &MasterEdit::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &MasterEdit::cmdExit_Click);
    if (cmdPrint)
        connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdSrcID, &QToolButton::clicked, this, [this] {
        cboID->setEditText(ConvertUcaseKey(cboID->currentText()));
        search(cboID, QStringLiteral("ID"));
    });
    connect(cmdSrcDesc, &QToolButton::clicked, this, [this] {
        if (setup_.descUpperCase)
            cboDescription->setEditText(ConvertUcaseKey(cboDescription->currentText()));
        search(cboDescription, QStringLiteral("NAME"));
    });
    OnChooseCall(cboOrgan, this, [this] { organisationChosen(); });
    OnChooseCall(cboID, this, [this] { pick(cboID); });
    OnChooseCall(cboDescription, this, [this] { pick(cboDescription); });
    // A longer id is refused at the save with its limit, as a longer description is, not cut
    // while it is typed.
    HandleTypedCombo(cboID, {.onEnter = [this] { search(cboID, QStringLiteral("ID")); },
                             .onEscape = [this] { cmdCancel_Click(); },
                             // the id of a loaded record cannot be typed over
                             .locked = [this] { return EditMode == QLatin1String("UPD"); }});
    HandleTypedCombo(cboDescription, {.upperCase = setup.descUpperCase,
                                      .onEnter = [this] { search(cboDescription, QStringLiteral("NAME")); },
                                      .onEscape = [this] { cmdCancel_Click(); }});

    labels.custom(setup.searchTooltipLabel, [this](const QString& t) {
        cmdSrcID->setToolTip(t);
        cmdSrcDesc->setToolTip(t);
    });
}

MasterEdit::~MasterEdit() = default;

void MasterEdit::addKeyRow(QLabel* caption, QWidget* field)
{
    keys_->addWidget(caption, 1, 0);
    keys_->addWidget(field, 1, 1, 1, 2);
    QWidget::setTabOrder(cboOrgan, field);
    QWidget::setTabOrder(field, cboID);
}

void MasterEdit::finishSetup()
{
    // The options as the screen opens are what a screen with no record loaded shows.
    for (QRadioButton* option : findChildren<QRadioButton*>())
        openingOptions_.insert(option, option->isChecked());
    TabOrderLast(this, {cmdAdd, cmdUpdate, cmdDelete, cmdPrint, cmdCancel, cmdExit});
    CenterForm(this);
    if (setup_.loadsLabels)
        RetrieveLabel();
    FillOrganisation(cboOrgan);
}

void MasterEdit::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(setup_.formName);
}

void MasterEdit::Initialize()
{
    EditMode.clear();
    loadedId_.clear();
    picture_.clear();
    tracking_ = false;
    cboID->clear();
    cboID->setEditText(QString());
    cboDescription->clear();
    cboDescription->setEditText(QString());
    cmdAdd->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void MasterEdit::startAdd(const std::function<void()>& prefill)
{
    // An id or description typed while no record was open (after Esc or Cancel) is the start
    // of the new record, not thrown away.
    const bool open = !EditMode.isEmpty();
    const QString typedId = open ? QString() : cboID->currentText();
    const QString typedDesc = open ? QString() : cboDescription->currentText();
    ShowStatusLabel(HintAdding);
    Initialize();
    EditMode = QStringLiteral("ADD");
    cboID->setFocus();
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdUpdate->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    addStarted();
    if (prefill)
        prefill();
    entriesStarted();
    // Typed after the entries started: leaving keeps it as typed.
    if (!typedId.isEmpty())
        cboID->setEditText(typedId);
    if (!typedDesc.isEmpty())
        cboDescription->setEditText(typedDesc);
}

void MasterEdit::search(QComboBox* cbo, const QString& kind)
{
    const QString typedId = cboID->currentText();
    const QString typedDesc = cboDescription->currentText();
    const QString typed = cbo->currentText() + u'%';
    // The entries as typed, before the box is filled with what the search found; the text of
    // the box searched from is a search, not a value of the record.
    searched_ = entries();
    if (tracking_)
        (*searched_)[cbo == cboID ? 0 : 1] = started_.value(cbo == cboID ? 0 : 1);
    if (ExecSQL(selectStatement(typed, kind)))
        FillCombo(cbo, true);
    searched_.reset();
    if (cbo->count() == 0) {
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        // Nothing found: every entry stays as typed (a new record's, or those typed over the
        // loaded one, which stays loaded).
        cboID->setEditText(EditMode == QLatin1String("UPD") && !loadedId_.isEmpty() ? loadedId_ : typedId);
        cboDescription->setEditText(typedDesc);
    }
    cbo->setFocus();
}

void MasterEdit::pick(QComboBox* cbo)
{
    // The entries typed over the record loaded until now are kept, as leaving keeps them (as they
    // were before a search filled the box).
    if (EditMode == QLatin1String("UPD") && !loadedId_.isEmpty())
        keepTyped(searched_);
    searched_.reset();
    EditMode = QStringLiteral("UPD");
    // A record found gone (another workstation deleted or renamed it) leaves the list that
    // named it read again; a list that no read filled (the id a list screen handed over) drops it.
    if (!RetrieveDetail(cbo->currentText().trimmed(),
                        cbo == cboID ? QStringLiteral("IDDETAIL") : QStringLiteral("NAMEDETAIL"))
        && !ReadListAgain(cbo) && !IsConnectionLost(gLastState) && cbo->currentIndex() >= 0) {
        cbo->removeItem(cbo->currentIndex());
        cbo->setCurrentIndex(-1);
        cbo->setEditText(QString());
    }
    cbo->setFocus();
}

void MasterEdit::showNoRecord(const QString& kind)
{
    // The box the key was not chosen from, and every field of the record's own: the key rows
    // (addKeyRow) stay, and so do the lists' items; the options are as the screen opened.
    (kind == QLatin1String("IDDETAIL") ? cboDescription : cboID)->setEditText(QString());
    QList<const QWidget*> kept{cboOrgan, cboID, cboDescription};
    for (int i = 0; i < keys_->count(); ++i) {
        if (QWidget* w = keys_->itemAt(i)->widget())
            kept << w;
    }
    const auto keptOrInside = [&](const QWidget* w) {
        for (const QWidget* p = w; p && p != this; p = p->parentWidget()) {
            if (kept.contains(p) || (p != w && (qobject_cast<const QComboBox*>(p) || qobject_cast<const Grid*>(p))))
                return true;
        }
        return false;
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->window() != this || keptOrInside(w))
            continue;
        if (auto* option = qobject_cast<QRadioButton*>(w)) {
            const bool exclusive = option->autoExclusive();
            option->setAutoExclusive(false);
            option->setChecked(openingOptions_.value(option, false));
            option->setAutoExclusive(exclusive);
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setChecked(false);
        } else if (auto* date = qobject_cast<DateBox*>(w)) {
            date->clearDate();
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->clear();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(QString());
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            text->clear();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            plain->clear();
        } else if (auto* grid = qobject_cast<Grid*>(w)) {
            grid->clearRows();
        }
    }
}

bool MasterEdit::RetrieveDetail(const QString& key, const QString& kind)
{
    bool found = false;
    foundGone_ = false;
    const Statement select = selectStatement(key, kind);
    const bool ran = ExecSQL(select);
    if (ran) {
        FetchRow();
        found = gFound;
    }
    if (!found) {
        // Nothing is loaded: nothing of the record loaded before stays shown under the key
        // chosen, and nothing can be saved.
        loadedId_.clear();
        picture_.clear();
        tracking_ = false;
        cmdUpdate->setEnabled(false);
        cmdDelete->setEnabled(false);
        showNoRecord(kind);
        detailNotFound();
        // A read that failed has said so (a lost connection): the same choice loads it again.
        if (!ran)
            return true;
        foundGone_ = true;
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        return false;
    }
    const RowData row = gData;
    (kind == QLatin1String("IDDETAIL") ? cboDescription : cboID)->clear();
    loadedId_ = row[setup_.detailIdColumn].trimmed();
    picture_.begin(setup_.owner, turnKey(loadedId_));
    picture_.note(select, true);
    cboID->setEditText(loadedId_);
    cboDescription->setEditText(row[setup_.detailIdColumn + 1].trimmed());
    gData = row;
    showDetail();
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(true);
    cmdUpdate->setEnabled(true);
    entriesStarted();
    return true;
}

QStringList MasterEdit::entries() const
{
    QStringList values{EditMode == QLatin1String("ADD") ? cboID->currentText() : loadedId_,
                       cboDescription->currentText()};
    values += KeptEntries::ReadFields(this, {cboOrgan, cboID, cboDescription});
    return values;
}

bool MasterEdit::typedOver(const QStringList& entries) const
{
    // The boxes upper-case their text when the focus leaves them: a case the user did not
    // type is no change.
    const auto comparable = [this](QStringList values) {
        values[0] = ConvertUcaseKey(values[0]);
        if (setup_.descUpperCase)
            values[1] = ConvertUcaseKey(values[1]);
        return values;
    };
    return comparable(entries) != comparable(started_);
}

QString MasterEdit::keptKey() const
{
    const bool adding = EditMode == QLatin1String("ADD");
    return QStringList{setup_.formName, organisationCode(), adding ? QStringLiteral("ADD") : QStringLiteral("UPD"),
                       adding ? QString() : loadedId_}
        .join(u'\t');
}

void MasterEdit::entriesStarted()
{
    started_ = entries();
    tracking_ = true;
    const auto kept = KeptEntries::find(keptKey(), started_, EditMode == QLatin1String("ADD") ? QString() : loadedId_);
    if (!kept)
        return;
    if (EditMode == QLatin1String("ADD"))
        cboID->setEditText(kept->value(0));
    cboDescription->setEditText(kept->value(1));
    KeptEntries::WriteFields(this, kept->mid(2), {cboOrgan, cboID, cboDescription});
    ShowStatusLabel(HintEntriesShownAgain);
}

void MasterEdit::keepUnstored()
{
    if (left_)
        return;
    left_ = true;
    keepTyped();
}

bool MasterEdit::keepTyped(const std::optional<QStringList>& entriesNow, bool tell)
{
    const bool adding = EditMode == QLatin1String("ADD");
    if (!tracking_ || (!adding && (EditMode != QLatin1String("UPD") || loadedId_.isEmpty())))
        return false;
    const QStringList now = entriesNow ? *entriesNow : entries();
    if (!typedOver(now))
        return false;
    KeptEntries::keep(keptKey(), started_, now, tell);
    // Named: another record may be shown by then (a search that loads another one).
    if (tell)
        ShowStatusLabel(adding ? HintNewEntriesKept : HintEntriesKept, loadedId_);
    return true;
}

Statement MasterEdit::selectStatement(const QString& key, const QString& kind)
{
    return Proc(setup_.selectProc, {organisationCode(), key, kind});
}

Statement MasterEdit::checkStatement()
{
    return Proc(setup_.checkProc, {organisationCode(), recordId(), cboDescription->currentText(), EditMode});
}

QString MasterEdit::recordId() const
{
    return EditMode == QLatin1String("ADD") ? cboID->currentText() : loadedId_;
}

bool MasterEdit::refuse(QWidget* focus, const QString& msgId, const QString& caption)
{
    return Refuse(focus, msgId, caption);
}

bool MasterEdit::ValidateData()
{
    const QString id = recordId();
    const QString desc = cboDescription->currentText();
    if (!validateFirst())
        return false;
    if (IsBlank(id))
        return refuse(cboID, MsgRequiredField, lblID->text());
    if (IsBlank(desc))
        return refuse(cboDescription, MsgRequiredField, lblDesc->text());
    if (!validateRequired())
        return false;
    if (id.size() > setup_.idMaxLen)
        return refuse(cboID, MsgTooLong, TooLongCaption(lblID->text(), setup_.idMaxLen));
    if (desc.size() > setup_.descMaxLen)
        return refuse(cboDescription, MsgTooLong, TooLongCaption(lblDesc->text(), setup_.descMaxLen));
    if (!RefuseUnstorableText(this))
        return false;
    if (!validateMore())
        return false;
    if (setup_.checkProc.isEmpty())
        return validateLast();
    // A check that cannot run refuses: the server's message is shown and nothing is written.
    if (!ExecSQL(checkStatement()))
        return false;
    FetchRow();
    if (gFound) {
        const bool keep = EditMode == QLatin1String("ADD") || EditMode == QLatin1String("UPD");
        const QString msg = !keep ? MsgInUse
                          : gData[1] == QLatin1String("-999") && !setup_.refusalsAsExisting ? MsgDuplicateEntry
                                                                                             : MsgRecordExists;
        return refuse(cboID, msg);
    }
    return validateLast();
}

bool MasterEdit::SaveData()
{
    if (EditMode != QLatin1String("UPD") && EditMode != QLatin1String("DEL"))
        return writeRecord();
    // The comparison with what was loaded and the write (or the delete) are one transaction,
    // under the record's turn: a record changed elsewhere since it was loaded is neither
    // written over nor deleted.
    Transaction tx;
    if (!picture_.stillStored(setup_.owner.isEmpty() ? writeStatement().name : setup_.owner) || !writeRecord())
        return false;
    if (!tx.commit())
        return false;
    // (a delete's hint is its writeRecord()'s)
    if (EditMode == QLatin1String("UPD"))
        ShowStatusLabel(HintSaved);
    return true;
}

bool MasterEdit::writeRecord()
{
    if (!ExecSQLQuiet(writeStatement())) {
        ShowFailure(setup_.refusals);
        return false;
    }
    ShowStatusLabel(HintSaved);
    return true;
}

void MasterEdit::cmdUpdate_Click()
{
    // The id box of a loaded record shows the id that is written, whatever reached it.
    if (EditMode != QLatin1String("ADD") && !loadedId_.isEmpty() && cboID->currentText() != loadedId_)
        cboID->setEditText(loadedId_);
    ShowStatusLabel(HintSaving);
    saveAndReset();
}

void MasterEdit::saveAndReset()
{
    const ChangedElsewhereWatch changed;
    if (!ValidateData() || !SaveData()) {
        if (changed.met())
            reloadStored();
        return;
    }
    KeptEntries::drop(keptKey());
    Initialize();
    cboID->setFocus();   // the user goes on at the id, as after Cancel
}

void MasterEdit::reloadStored()
{
    // The entries typed are kept as leaving keeps them: the record read again shows them only
    // while it still holds the values they were typed over ("144").  The box has said that
    // nothing was saved, so they are kept without a word, and go without one when the record
    // no longer holds those values.
    const QString id = loadedId_;
    const QString kept = keptKey();
    keepTyped(std::nullopt, false);
    RetrieveDetail(id, QStringLiteral("IDDETAIL"));
    if (foundGone_) {   // gone meanwhile ("201"): nothing of it stays, to be saved or shown again
        KeptEntries::drop(kept);
        Initialize();
        ShowStatusLabel(QString());
    }
    cboID->setFocus();
}

void MasterEdit::cmdDelete_Click()
{
    EditMode = QStringLiteral("DEL");
    if (ShowMessage(MsgConfirmDelete, QString(), QString(), MsgTypeYesNoDefaultNo) != AnswerYes) {
        ShowStatusLabel(HintDeleteCancelled);
        EditMode = QStringLiteral("UPD");
        return;
    }
    if (setup_.deleteShowsSaving)
        ShowStatusLabel(HintSaving);
    saveAndReset();
    if (EditMode == QLatin1String("DEL"))   // refused or failed: the record stays loaded
        EditMode = QStringLiteral("UPD");
}

void MasterEdit::cmdCancel_Click()
{
    const CancelWatch cancelling;
    if (tracking_)
        KeptEntries::drop(keptKey());
    Initialize();
    cboID->setFocus();
    ShowStatusLabel(QString());
}

void MasterEdit::cmdExit_Click()
{
    if (setup_.clearHintOnExit)
        ShowStatusLabel(QString());
    keepUnstored();
    close();
}

void MasterEdit::reject()
{
    keepUnstored();
    QDialog::reject();
}

#include "core/ui/assignscreen.h"

#include "core/config.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/callrows.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/editcombo.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"
#include "core/ui/screenfit.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QComboBox* editableCombo(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    MakeTypingCombo(c);
    c->setMinimumWidth(220);
    return c;
}

QListWidget* list(QWidget* parent, const QString& name, bool sorted)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    l->setSortingEnabled(sorted);
    l->setMinimumSize(240, 220);
    return l;
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

AssignScreen::AssignScreen(const Setup& setup, QWidget* parent)
    : QWidget(parent), setup_(setup)
{
    setObjectName(setup.screenName);
    setWindowTitle(setup.title);

    lblOrgan = caption(this, QStringLiteral("lblOrgan"), QStringLiteral("Organisation"));
    cboOrgan = new QComboBox(this);
    cboOrgan->setObjectName(QStringLiteral("cboOrgan"));
    if (!setup.groupByReference.isEmpty()) {
        lblGroupBy = caption(this, setup.groupByLabelName, setup.groupByCaption);
        cboGroupBy = new QComboBox(this);
        cboGroupBy->setObjectName(QStringLiteral("cboGroupBy"));
    }
    lblKey = caption(this, setup.keyLabelName, setup.keyCaption);
    cboKey = editableCombo(this, setup.keyComboName);
    cmdGrpSearch1 = SearchButton(this, QStringLiteral("cmdGrpSearch1"));
    lblDesc = caption(this, QStringLiteral("lblDesc"), setup.descCaption);
    cboGrpDesc = editableCombo(this, setup.descComboName);
    cmdGrpSearch2 = SearchButton(this, QStringLiteral("cmdGrpSearch2"));
    lblLeft = caption(this, setup.leftLabelName, setup.leftCaption);
    lstLeft = list(this, setup.leftListName, setup.sorted);
    lblRight = caption(this, setup.rightLabelName, setup.rightCaption);
    lstRight = list(this, setup.rightListName, setup.sorted);
    cmdAdd1 = button(this, "cmdAdd1", QStringLiteral(">"));
    cmdAddAll = button(this, "cmdAddAll", QStringLiteral(">>"));
    cmdRemove1 = button(this, "cmdRemove1", QStringLiteral("<"));
    cmdRemoveAll = button(this, "cmdRemoveAll", QStringLiteral("<<"));
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    // Rows 1 to 9 take the group-by and the key parts of addKeyRow().
    auto* top = top_ = new QGridLayout;
    top->addWidget(lblOrgan, 0, 0);
    top->addWidget(cboOrgan, 0, 1, 1, 2);
    const int keyRow = 10;
    if (cboGroupBy)
        addKeyRow(lblGroupBy, cboGroupBy);
    top->addWidget(lblKey, keyRow, 0);
    top->addWidget(cboKey, keyRow, 1);
    top->addWidget(cmdGrpSearch1, keyRow, 2);
    top->addWidget(lblDesc, keyRow + 1, 0);
    top->addWidget(cboGrpDesc, keyRow + 1, 1);
    top->addWidget(cmdGrpSearch2, keyRow + 1, 2);
    top->setColumnStretch(1, 1);

    auto* movers = new QVBoxLayout;
    movers->addStretch();
    for (QPushButton* b : {cmdAdd1, cmdAddAll, cmdRemove1, cmdRemoveAll})
        movers->addWidget(b);
    movers->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(lblLeft, 0, 0);
    lists->addWidget(lblRight, 0, 2);
    lists->addWidget(lstLeft, 1, 0);
    lists->addLayout(movers, 1, 1);
    lists->addWidget(lstRight, 1, 2);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(lists);
    outer->addLayout(ButtonRow({cmdUpdate, cmdCancel, cmdExit}));

    OnChooseCall(cboOrgan, this, [this] {
        Initialize();
        organisationChosen();
    });
    OnChooseCall(cboKey, this, [this] { Pick(true); });
    OnChooseCall(cboGrpDesc, this, [this] { Pick(false); });
    connect(cmdGrpSearch1, &QToolButton::clicked, this, [this] { Search(true); });
    connect(cmdGrpSearch2, &QToolButton::clicked, this, [this] { Search(false); });
    connect(cmdAdd1, &QPushButton::clicked, this, [this] { ListAddOne(lstLeft, lstRight); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { ListAddAll(lstLeft, lstRight); });
    connect(cmdRemove1, &QPushButton::clicked, this, [this] { ListDelOne(lstLeft, lstRight); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { ListDelAll(lstLeft, lstRight); });
    connect(cmdUpdate, &QPushButton::clicked, this, &AssignScreen::Save);
    connect(cmdCancel, &QPushButton::clicked, this, &AssignScreen::Cancel);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (setup_.clearHintOnExit)
            ShowStatusLabel(QString());
        close();
    });
    if (cboGroupBy) {
        OnChooseCall(cboGroupBy, this, [this] {
            // Only a key that was picked and loaded gets its lists for the new group-by: a
            // typed, unsearched id loads nothing and cannot be saved.
            if (!loadedKey_.isEmpty())
                LoadLists();
            groupByChosen();
        });
    }
    for (QComboBox* c : {cboKey, cboGrpDesc}) {
        const bool key = c == cboKey;
        HandleTypedCombo(c, {.maxLength = key ? setup_.keyLimit : setup_.descLimit,
                             .onEnter = [this, key] { Search(key); },
                             .onEscape = [this] { Cancel(); },
                             // a loaded key's texts cannot be typed over
                             .locked = [this] { return EditMode == QLatin1String("UPD"); }});
    }
    Initialize();
}

void AssignScreen::addKeyControl(QLabel* caption, QWidget* control)
{
    const int row = top_->rowCount();
    top_->addWidget(caption, row, 0);
    top_->addWidget(control, row, 1);
    // Tab reaches it after the key field above it, before the lists and the buttons.
    if (QLayoutItem* above = top_->itemAtPosition(row - 1, 1); above && above->widget())
        QWidget::setTabOrder(above->widget(), control);
}

Statement AssignScreen::keySearchStatement(bool byId, const QString& typed) const
{
    return Proc(setup_.keyProc, {OrganisationCode(), typed, byId ? QStringLiteral("ID") : QStringLiteral("NAME")});
}

Statement AssignScreen::listStatement(const QString& mode) const
{
    return Proc(setup_.listProc, ListArgs(mode));
}

Statement AssignScreen::writeStatement(const QString& code, int position, const QString& mode) const
{
    QStringList args = WriteArgs(code);
    if (setup_.positions)
        args << QString::number(position);
    else if (setup_.linkValue)
        args << (position < 1 ? QStringLiteral("0") : setup_.linkValue(lstRight->item(position - 1)->text()));
    return Proc(setup_.writeProc, args << mode);
}

void AssignScreen::addKeyRow(QLabel* caption, QWidget* control)
{
    ++keyRows_;
    top_->addWidget(caption, keyRows_, 0);
    top_->addWidget(control, keyRows_, 1, 1, 2);
}

QString AssignScreen::OrganisationCode() const
{
    return ::OrganisationCode(cboOrgan);
}

void AssignScreen::finishSetup()
{
    // What a screen adds to the kit's fields comes before the buttons in the tab order.
    TabOrderLast(this, {cmdUpdate, cmdCancel, cmdExit});
    CenterForm(this);
    if (setup_.databaseLabels) {
        BusyScope busy;
        labels.apply(setup_.screenName);
    }
    FillOrganisation(cboOrgan, true);
    if (cboGroupBy)
        FillReferenceCombo(setup_.groupByReference, cboGroupBy, QStringLiteral("1"), true);
}

QString AssignScreen::GroupByCode() const
{
    return cboGroupBy ? CodeRight(cboGroupBy->currentText(), 10) : QString();
}

QString AssignScreen::loadedKey() const
{
    return loading_ ? cboKey->currentText().trimmed() : loadedKey_;
}

QStringList AssignScreen::ListArgs(const QString& mode) const
{
    QStringList args = QStringList{OrganisationCode()} + keyParts() << loadedKey();
    if (cboGroupBy && setup_.groupByAfterKey)
        args << GroupByCode();
    return args << mode;
}

QStringList AssignScreen::WriteArgs(const QString& code) const
{
    const QString key = loadedKey();
    QStringList args = QStringList{OrganisationCode()} + keyParts();
    if (setup_.keyAfterCode)
        args << code << key;
    else if (cboGroupBy && setup_.groupByAfterKey)
        args << key << GroupByCode() << code;
    else
        args << key << code;
    return args;
}

QStringList AssignScreen::turnKey() const
{
    if (setup_.organisationTurn)
        return {OrganisationCode()};
    QStringList key = ListArgs(QString());
    key.removeLast();   // the mode
    return key;
}

void AssignScreen::beginPicture()
{
    picture_.begin(setup_.owner.isEmpty() ? setup_.writeProc : setup_.owner, turnKey());
}

bool AssignScreen::LoadLists()
{
    lstLeft->clear();
    lstRight->clear();
    // A list that could not be read must not be saved: a save replaces every stored link.
    beginPicture();
    bool loaded = ExecSQL(listStatement(setup_.availableMode));
    if (loaded)
        FillList(lstLeft);
    else
        picture_.clear();
    loaded = loaded && picture_.read(listStatement(setup_.selectedMode));
    if (loaded) {
        FillList(lstRight);
        ShowWidestItems();
    } else {
        lstLeft->clear();
        lstRight->clear();
    }
    cmdUpdate->setEnabled(loaded);
    return loaded;
}

// The lists show their widest items whole where the main window has the room: the screen
// grows (never shrinks) by what the narrower list lacks, on each side, as far as its place
// allows; beyond that the lists scroll across.
void AssignScreen::ShowWidestItems()
{
    int lacks = 0;
    for (QListWidget* l : {lstLeft, lstRight}) {
        if (!l->isVisibleTo(this))
            continue;
        const int margin = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
        int widest = 0;
        for (int i = 0; i < l->count(); ++i) {
            QString text = l->item(i)->text();
            while (text.endsWith(u' '))
                text.chop(1);
            widest = qMax(widest, l->fontMetrics().horizontalAdvance(text) + margin);
        }
        lacks = qMax(lacks, widest - l->viewport()->width());
    }
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : window();
    const QRect place = ScreenPlace(frame);
    if (lacks <= 0 || place.isEmpty() || frame->width() >= place.width())
        return;
    frame->resize(qMin(frame->width() + 2 * lacks, place.width()), frame->height());
    FitScreen(frame);
}

void AssignScreen::keyPartsChanged()
{
    if (!loadedKey_.isEmpty()) {
        LoadLists();
    } else {
        picture_.clear();
        lstLeft->clear();
        lstRight->clear();
    }
}

void AssignScreen::Initialize()
{
    EditMode.clear();
    loadedKey_.clear();
    picture_.clear();
    cboKey->clear();
    cboKey->setEditText(QString());
    cboGrpDesc->clear();
    cboGrpDesc->setEditText(QString());
    lstLeft->clear();
    lstRight->clear();
    cmdUpdate->setEnabled(false);
    clearKey();
}

void AssignScreen::Search(bool byId)
{
    QComboBox* cbo = byId ? cboKey : cboGrpDesc;
    const QString typed = cbo->currentText();
    if (!FillKeySearch(cbo, keySearchStatement(byId, typed + QLatin1Char('%')))) {
        // Nothing found, or the search failed: a loaded key stays loaded with its lists as they
        // are; without one the screen starts afresh, the typed text kept to search again.
        if (loadedKey_.isEmpty()) {
            Initialize();
            cbo->setEditText(typed);
        } else {
            cboKey->setEditText(loadedKey_);
            if (!byId)
                cboGrpDesc->setEditText(typed);
        }
    } else if (byId)
        ShowStatusLabel(QString());
    cbo->setFocus();
}

void AssignScreen::Pick(bool byId)
{
    QComboBox* cbo = byId ? cboKey : cboGrpDesc;
    EditMode = QStringLiteral("UPD");
    // While it loads, the key is the one the load shows; then the one it showed, for good.
    loadedKey_.clear();
    loading_ = true;
    keyGone_ = false;
    const bool loaded = loadKey(byId, cbo->currentText().trimmed());
    loading_ = false;
    // A key found gone (another workstation deleted or renamed it) leaves the list that named
    // it read again.
    if (keyGone_)
        ReadListAgain(cbo);
    if (loaded || !loadedKey_.isEmpty())
        loadedKey_ = cboKey->currentText().trimmed();
    cbo->setFocus();
    cmdUpdate->setEnabled(loaded && cbo->count() > 0);
}

bool AssignScreen::loadKey(bool byId, const QString& key)
{
    return RetrieveDetail(key, byId ? QStringLiteral("IDDETAIL") : QStringLiteral("NAMEDETAIL"));
}

bool AssignScreen::RetrieveDetail(const QString& key, const QString& kind)
{
    const bool ran = ExecSQL(Proc(setup_.keyProc, {OrganisationCode(), key, kind}));
    if (ran)
        FetchRow();
    if (!ran || !gFound) {
        if (ran)
            keyNotFound();
        // The lists of the previous key must never be saved under the picked one.
        loadedKey_.clear();
        picture_.clear();
        lstLeft->clear();
        lstRight->clear();
        cmdUpdate->setEnabled(false);
        return false;
    }
    const QString id = gData[1];
    const QString desc = gData[2];
    if (kind == QLatin1String("IDDETAIL"))
        cboGrpDesc->clear();
    else
        cboKey->clear();
    cboKey->setEditText(id);
    cboGrpDesc->setEditText(desc);

    loadedKey_ = cboKey->currentText().trimmed();
    return LoadLists();
}

void AssignScreen::keyNotFound()
{
    keyGone_ = true;
    ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
}

bool AssignScreen::ValidateData()
{
    bool ok = validateKey();
    if (ok && IsBlank(loadedKey())) {
        ShowMessage(MsgRequiredField, QStringLiteral(" ") + lblKey->text(), QString(), MsgTypeExclamation);
        cboKey->setFocus();
        ok = false;
    }
    // A refusal keeps the loaded key and its mode: its box stays locked, as its lists are its own.
    return ok && validateMore();
}

bool AssignScreen::SaveData()
{
    EditMode = QStringLiteral("UPD");
    if (!ValidateData())
        return false;
    // The comparison with what was loaded and the writes are one transaction, under the key's turn.
    Transaction tx;
    return picture_.stillStored() && writeLinks() && tx.commit();
}

bool AssignScreen::writeLinks()
{
    if (!ExecSQL(writeStatement(QString(), 0, setup_.clearMode)))
        return false;
    // The links go as one statement of their calls; the first refused one names its code.
    QString proc = setup_.writeProc;
    QVector<QStringList> links;
    QStringList codes;
    for (int i = 0; i < lstRight->count(); ++i) {
        codes.append(CodeRight(lstRight->item(i)->text(), 10));
        const Statement link = writeStatement(codes.last(), i + 1, QStringLiteral("UPD"));
        proc = link.name;
        links.append(link.args);
    }
    if (!ExecRows(proc, links, codes))
        return false;
    return setup_.closingMode.isEmpty()
           || ExecSQL(Proc(setup_.writeProc, WriteArgs(QString()) << setup_.closingMode));
}

void AssignScreen::Save()
{
    // The key box shows the key that is written, whatever reached it.
    if (!loadedKey_.isEmpty() && cboKey->currentText().trimmed() != loadedKey_)
        cboKey->setEditText(loadedKey_);
    ShowStatusLabel(HintSaving);
    const ChangedElsewhereWatch changed;
    if (!SaveData()) {
        // Changed on another workstation ("914"): the loaded key's lists are read again and
        // show what is stored, which the next save compares with.
        if (changed.met())
            LoadLists();
        return;
    }
    Cancel();
    ShowStatusLabel(HintSaved);   // after the reset, which empties the status bar
}

void AssignScreen::Cancel()
{
    Initialize();
    cmdUpdate->setEnabled(false);
    cboKey->setFocus();
    ShowStatusLabel(QString());
}

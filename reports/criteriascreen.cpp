/*
 * Builds the shared frame of the report criteria screens and the available/selected list pairs
 * placed on them. The CriteriaScreen constructor lays out four parts: the organisation row, an
 * empty grid for criteria rows, a block column and the button row. It also wires the buttons to
 * virtual handlers. A derived constructor then appends rows through addCombo or addRow and blocks
 * through addPair or addBlock. It must end with finishSetup(), which settles layout, tab order and
 * captions, runs Initialize() and only then fills the organisation combo. ListPair wires its
 * movers to the list helpers, and its requireChosen() and selectedCodes() serve the print
 * handlers.
 */
#include "reports/criteriascreen.h"

#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/ui/choice.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The label is parented to `parent`, so Qt deletes it with that widget. The 110-pixel minimum
// keeps the caption column at least that wide in every row.
QLabel* CaptionPanel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

namespace {

// The fixed 40-pixel width keeps the four movers a narrow column between the two lists.
QPushButton* mover(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFixedWidth(40);
    return b;
}

QListWidget* pairList(QWidget* parent, const QString& name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    // Extended selection lets the user mark several items with Shift or Ctrl.
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setMinimumSize(200, 120);
    return l;
}

// An empty Setup name falls back to the generated one. For example, availableList "" with kind
// "Emp" gives "lstAEmp".
QString orDefault(const QString& value, const QString& fallback) { return value.isEmpty() ? fallback : value; }

} // namespace

// Object names are built from Setup: kind "Emp" gives pairEmp, lblAEmp, lstSEmp and cmdAdd1Emp.
// selectedCaption_ is kept for requireChosen's fallback.
ListPair::ListPair(QWidget* parent, const Setup& setup) : QWidget(parent), selectedCaption_(setup.selectedCaption)
{
    const QString k = setup.kind;
    // With kindOnMovers off, mk is empty, so the movers are named plain cmdAdd1, cmdAddAll,
    // cmdRemove1 and cmdRemoveAll.
    const QString mk = setup.kindOnMovers ? k : QString();
    setObjectName(QStringLiteral("pair") + k);
    lblA = CaptionPanel(this, orDefault(setup.availableLabel, QStringLiteral("lblA") + k), setup.availableCaption);
    lblS = CaptionPanel(this, orDefault(setup.selectedLabel, QStringLiteral("lblS") + k), setup.selectedCaption);
    lstA = pairList(this, orDefault(setup.availableList, QStringLiteral("lstA") + k));
    lstS = pairList(this, orDefault(setup.selectedList, QStringLiteral("lstS") + k));
    cmdAdd1 = mover(this, QStringLiteral("cmdAdd1") + mk, QStringLiteral(">"));
    cmdAddAll = mover(this, QStringLiteral("cmdAddAll") + mk, QStringLiteral(">>"));
    cmdRemove1 = mover(this, QStringLiteral("cmdRemove1") + mk, QStringLiteral("<"));
    cmdRemoveAll = mover(this, QStringLiteral("cmdRemoveAll") + mk, QStringLiteral("<<"));

    // The stretches above and below centre the movers vertically between the lists.
    auto* movers = new QVBoxLayout;
    movers->addStretch();
    for (QPushButton* b : {cmdAdd1, cmdAddAll, cmdRemove1, cmdRemoveAll})
        movers->addWidget(b);
    movers->addStretch();
    // Captions sit in row 0 and lists in row 1, with the movers in the middle column. Columns 0
    // and 2 share extra width equally and row 1 takes extra height, so only the lists grow.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lblA, 0, 0);
    grid->addWidget(lblS, 0, 2);
    grid->addWidget(lstA, 1, 0);
    grid->addLayout(movers, 1, 1);
    grid->addWidget(lstS, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);

    // Every mover passes both lists, available first; the helper called decides the direction.
    connect(cmdAdd1, &QPushButton::clicked, this, [this] { ListAddOne(lstA, lstS); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { ListAddAll(lstA, lstS); });
    connect(cmdRemove1, &QPushButton::clicked, this, [this] { ListDelOne(lstA, lstS); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { ListDelAll(lstA, lstS); });
    if (setup.doubleClick) {
        // The double-clicked item is the current, marked one: the one-item movers take it.
        connect(lstA, &QListWidget::itemDoubleClicked, this, [this] { ListAddOne(lstA, lstS); });
        connect(lstS, &QListWidget::itemDoubleClicked, this, [this] { ListDelOne(lstA, lstS); });
    }
}

void ListPair::clear()
{
    lstA->clear();
    lstS->clear();
}

QStringList ListPair::selectedCodes(int length, const QString& side) const
{
    QStringList codes;
    // Items are taken top to bottom, each cut by ItemCode with `length` and `side`. An empty
    // selected list gives an empty result.
    for (int i = 0; i < lstS->count(); ++i)
        codes << ItemCode(lstS->item(i)->text(), length, side);
    return codes;
}

bool ListPair::requireChosen() const
{
    // A non-empty selected list passes at once, with no message.
    if (lstS->count() > 0)
        return true;
    // The label's current text is preferred. For example, frmRptCompetency blanks it for type ORG,
    // and then the caption given at construction is named instead.
    const QString caption = lblS->text().trimmed();
    ShowMessage(MsgRequiredField, u' ' + (caption.isEmpty() ? selectedCaption_ : caption));
    // The focus goes to the empty list the user has to fill.
    lstS->setFocus();
    return false;
}

CriteriaScreen::CriteriaScreen(const Setup& setup, QWidget* parent) : QWidget(parent), setup_(setup)
{
    setObjectName(setup.screenName);
    setWindowTitle(setup.title);
    // With WA_DeleteOnClose, close() deletes the screen, so Exit frees it.
    setAttribute(Qt::WA_DeleteOnClose);

    lblOrgan = CaptionPanel(this, QStringLiteral("lblOrgan"), QStringLiteral("Organisation"));
    cboOrgan = new QComboBox(this);
    cboOrgan->setObjectName(QStringLiteral("cboOrgan"));
    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    // Without Setup::cancelButton, cmdCancel keeps its null default. The connect below checks for
    // it, while ButtonRow and TabOrderLast receive it as it is.
    if (setup.cancelButton)
        cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    // rows_ holds the organisation at row 0 and every row addRow appends, with column 1 taking the
    // extra width. blocks_ gets stretch 1 in the outer layout, so pairs and blocks take the
    // leftover height.
    rows_ = new QGridLayout;
    rows_->addWidget(lblOrgan, 0, 0);
    rows_->addWidget(cboOrgan, 0, 1);
    rows_->setColumnStretch(1, 1);
    blocks_ = new QVBoxLayout;
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(rows_);
    outer->addLayout(blocks_, 1);
    outer->addLayout(ButtonRow({cmdPrint, cmdCancel, cmdExit}));

    // The pointer to the virtual organisationChosen dispatches to the derived screen's override.
    OnChoose(cboOrgan, this, &CriteriaScreen::organisationChosen);
    // Print and Cancel run through lambdas that make their virtual call at click time, when the
    // derived screen is complete.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    if (cmdCancel)
        connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &CriteriaScreen::cmdExit_Click);
}

// The :: qualifier calls the free helper; without it the call would recurse into this member.
QString CriteriaScreen::OrganisationCode() const { return ::OrganisationCode(cboOrgan); }

// Only the first 50 characters are kept, so the code in the item's tail is dropped from the name.
QString CriteriaScreen::OrganisationName() const { return cboOrgan->currentText().left(50).trimmed(); }

void CriteriaScreen::cmdExit_Click()
{
    // The hint is emptied before close(), which then deletes the screen.
    if (setup_.clearHintOnExit)
        ShowStatusLabel(QString());
    close();
}

QComboBox* CriteriaScreen::addCombo(const char* name, const char* labelName, const char* caption, QLabel** label)
{
    // The label stays owned by the screen; it is handed back through `label` only when the caller
    // gives a place for it.
    QLabel* l = CaptionPanel(this, QString::fromLatin1(labelName), QString::fromLatin1(caption));
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    addRow(l, c);
    if (label)
        *label = l;
    return c;
}

void CriteriaScreen::addRow(QLabel* caption, QWidget* control)
{
    // rowCount() is one past the last used row, so each call appends below the earlier ones. For
    // example, after the organisation at row 0, the first addCombo lands in row 1. Without a
    // caption, column 0 of that row stays empty.
    const int row = rows_->rowCount();
    if (caption)
        rows_->addWidget(caption, row, 0);
    rows_->addWidget(control, row, 1);
}

ListPair* CriteriaScreen::addPair(const ListPair::Setup& setup, QWidget* into)
{
    // With `into`, the pair is parented to that widget and laid out inside it. Otherwise it joins
    // blocks_ with stretch 1, so several blocks share the height equally.
    auto* pair = new ListPair(into ? into : this, setup);
    if (into) {
        // new QVBoxLayout(into) installs itself as into's layout, so the next line finds it.
        if (!into->layout())
            new QVBoxLayout(into);
        into->layout()->addWidget(pair);
    } else {
        blocks_->addWidget(pair, 1);
    }
    return pair;
}

void CriteriaScreen::addBlock(QWidget* block) { blocks_->addWidget(block, 1); }

bool CriteriaScreen::RequireChosen(std::initializer_list<std::pair<QComboBox*, QLabel*>> fields)
{
    // Fields are checked in the given order and the first blank one ends the check, so at most one
    // message shows. An empty list gives true.
    for (const auto& [cbo, caption] : fields) {
        if (IsBlank(cbo->currentText())) {
            ShowMessage(MsgRequiredField, u' ' + caption->text());
            cbo->setFocus();
            return false;
        }
    }
    return true;
}

void CriteriaScreen::finishSetup()
{
    if (blocks_->isEmpty())
        blocks_->addStretch(1);   // screens of criteria rows only keep them at the top
    // The criteria a screen adds come before the buttons in the tab order.
    TabOrderLast(this, {cmdPrint, cmdCancel, cmdExit});
    CenterForm(this);
    // The database captions are applied before Initialize() and the organisation fill, so handlers
    // that run during the load see the final captions.
    if (setup_.databaseLabels)
        labels.apply(setup_.screenName);
    // The reset runs before FillOrganisation, so it cannot clear what organisationChosen loads for
    // the first organisation.
    Initialize();
    FillOrganisation(cboOrgan, true);
}

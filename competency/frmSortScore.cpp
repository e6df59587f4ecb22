/*
 * Reorders the score levels of one organisation. The caller sets the hidden txtOrgan and then
 * calls txtOrgan_Click, which records the organisation in picture_ and fills the list in the
 * stored order. Up and Down swap item texts to move the selection. Update writes the whole list
 * back in one transaction, but only while the stored levels are still as they were read. On
 * success the screen closes; if the levels were changed elsewhere, the list is read again.
 */
#include "competency/frmSortScore.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmSortScore::frmSortScore(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSortScore"));
    setWindowTitle(QStringLiteral("Sort Score"));
    auto* panDetail = NamedControl<QGroupBox>(this, "panDetail");
    lblScoreLevel = NamedLabel(panDetail, "lblScoreLevel", "Score Level");
    lstScoreLevel = NamedControl<QListWidget>(panDetail, "lstScoreLevel");
    // Several levels can be selected at once.
    lstScoreLevel->setSelectionMode(QAbstractItemView::MultiSelection);
    txtOrgan = NamedTextBox(panDetail, "txtOrgan");
    txtOrgan->setVisible(false);
    lblExplanation = NamedLabel(panDetail, "lblExplanation", "The sort order is  from lower score to higher score.");
    lblExplanation->setWordWrap(true);
    cmdUp = PictureButton(panDetail, QStringLiteral("cmdUp"), ButtonPicture::Up);
    cmdDown = PictureButton(panDetail, QStringLiteral("cmdDown"), ButtonPicture::Down);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);

    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(cmdUp);
    moves->addWidget(cmdDown);
    moves->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(lstScoreLevel, 1);
    listRow->addLayout(moves);
    auto* inner = new QVBoxLayout(panDetail);
    inner->addWidget(lblScoreLevel);
    inner->addLayout(listRow);
    inner->addWidget(lblExplanation);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panDetail, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdExit}));

    connect(cmdUp, &QPushButton::clicked, this, &frmSortScore::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmSortScore::cmdDown_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    resize(420, 360);
    CenterForm(this);
    RetrieveLabel();
}

void frmSortScore::RetrieveLabel()
{
    LabelTable labels;
    labels.screenCaption(1, this).caption(2, lblScoreLevel).caption(3, lblExplanation).tooltip(4, cmdUp)
        .tooltip(5, cmdDown).tooltip(6, cmdUpdate).tooltip(7, cmdExit);
    labels.apply(objectName());
}

void frmSortScore::txtOrgan_Click()
{
    lstScoreLevel->clear();
    // The stored order, as the list shows it: a save without a move keeps the scale.
    const QString org = txtOrgan->text().trimmed();
    // begin is given the write procedure and the organisation. The read that follows gives the
    // levels that stillStored is later checked against.
    picture_.begin(QStringLiteral("sp_kv_insUpdDelSetScoreLevel"), {org});
    if (picture_.read(Proc(QStringLiteral("sp_kv_selScoreLevel"), {org, QString(), QStringLiteral("SCORELEVEL")})))
        FillList(lstScoreLevel);
    // Nothing starts selected, so Up and Down do nothing until a level is picked.
    lstScoreLevel->clearSelection();
}

void frmSortScore::exchange(int from, int to)
{
    QListWidgetItem* a = lstScoreLevel->item(from);
    QListWidgetItem* b = lstScoreLevel->item(to);
    // Only the texts swap; the items stay where they are, and the selection moves with the text to
    // position "to".
    const QString text = a->text();
    a->setText(b->text());
    b->setText(text);
    b->setSelected(true);
    a->setSelected(false);
}

void frmSortScore::cmdUp_Click()
{
    const int n = lstScoreLevel->count();
    // Going from index 1 to the end, each selected item moves up one place. An item at index 0
    // cannot move.
    for (int i = 1; i < n; ++i) {
        if (lstScoreLevel->item(i)->isSelected())
            exchange(i, i - 1);
    }
}

void frmSortScore::cmdDown_Click()
{
    const int n = lstScoreLevel->count();
    // Only the first selected item moves, one place down. For example, with A, B, C and B
    // selected, the list becomes A, C, B with B still selected. A selected last item does not
    // move.
    for (int i = 0; i < n - 1; ++i) {
        if (lstScoreLevel->item(i)->isSelected()) {
            exchange(i, i + 1);
            return;
        }
    }
}

bool frmSortScore::cmdUpdate_Click()
{
    // An empty list writes nothing and returns false.
    if (lstScoreLevel->count() == 0)
        return false;
    // The organisation recorded by txtOrgan_Click is used, not whatever txtOrgan shows now.
    const QString org = picture_.key().value(0);
    auto write = [&org](const QString& id, const QString& mode) {
        return ExecSQL(Proc(QStringLiteral("sp_kv_insUpdDelSetScoreLevel"),
                            {org, id, QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), mode}));
    };
    const auto save = [&] {
        Transaction tx;
        // If the stored order has changed since the read, nothing is written. Otherwise UPDALL is
        // sent once, followed by one CHANGESORT write for each level, top of the list first.
        if (!picture_.stillStored() || !write(QString(), QStringLiteral("UPDALL")))
            return false;
        for (int i = 0; i < lstScoreLevel->count(); ++i) {
            if (!write(CodeRight(lstScoreLevel->item(i)->text(), 10), QStringLiteral("CHANGESORT")))
                return false;
        }
        // Any failed write returns before the commit.
        return tx.commit();
    };
    const ChangedElsewhereWatch changed;
    if (!save()) {
        if (changed.met())   // "914": the scale read again shows the stored order
            txtOrgan_Click();
        return false;
    }
    // After a successful save, the saved hint is shown, the screen closes and the call returns
    // true; the score list then reloads its grid.
    ShowStatusLabel(HintSaved);
    close();
    return true;
}

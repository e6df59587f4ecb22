/*
 * Holds the pieces the participant screens share for reading, laying out and saving a run's
 * participants. A screen begins a picture of the run with BeginRunPicture and fills its lists from
 * that reading. It checks its combos with ChoicesMade and turns each list into (batch, employee)
 * pairs with BatchRows. ReplaceParticipants then writes those pairs in one transaction, checked
 * against the picture. The layout helpers give every screen the same grid of key combos and mover
 * lists.
 */
#include "needs/participants.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/callrows.h"
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/named.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// SelectMaster fills gFound and gData. Because of the short-circuit &&, gData[4] is read only
// after a row was found.
QString StartingStatus(const QString& org)
{
    SelectMaster(QStringLiteral("TRAINAPP"), org);
    return gFound && gData[4] == QLatin1String("N") ? QStringLiteral("A") : QStringLiteral("P");
}

// For example, the item "B00001    Employee 1" gives "B00001". An item shorter than 10 characters
// is taken whole.
QString EmployeeIdOf(const QString& item) { return item.left(10).trimmed(); }

// The picture's key holds organisation, course and start, which PictureRun reads back. An empty
// batch asks the read for the whole run with mode "RUN"; any other batch uses "R".
bool BeginRunPicture(LoadedPicture& picture, const RunKey& run, const QString& batch)
{
    picture.begin(ParticipantProc, {run.org, run.course, run.start});
    return picture.read(Proc(QStringLiteral("sp_kv_SelGrpEmpCourse"),
                             {run.org, run.course, run.start, batch, batch.isEmpty() ? QStringLiteral("RUN") : QStringLiteral("R"),
                              QString()}));
}

RunKey PictureRun(const LoadedPicture& picture)
{
    // QStringList::value returns an empty string for a missing index, so a short key gives blank
    // fields instead of failing.
    const QStringList& key = picture.key();
    return {key.value(0), key.value(1), key.value(2)};
}

bool ReplaceParticipants(const RunKey& run, const QString& batch, const QString& clearMode,
                         const QList<QPair<QString, QString>>& rows, const QString& closeMode,
                         const LoadedPicture* loaded)
{
    // The status is read once, before the transaction, and every UPD row gets the same value.
    const QString status = StartingStatus(run.org);
    auto call = [&run](const QString& b, const QString& emp, const QString& st, const QString& mode) {
        return QStringList{run.org, run.course, run.start, b, emp, st, mode};
    };
    // The save of one batch goes as one statement, its DEL and CHK with its employees, so the
    // server writes only the employees who leave or join the batch; the first and last rows
    // are not an employee's and are named by their own message.
    const bool oneBatch = clearMode == QLatin1String("DEL") && closeMode == QLatin1String("CHK");
    // For example, DEL and CHK with 3 rows give 5 calls: DEL, three UPD, CHK. The names are "",
    // the three employee ids, "". With no rows, the batch is still cleared and checked.
    QVector<QStringList> calls;
    QStringList names;
    calls.reserve(rows.size() + 2);
    if (oneBatch) {
        calls.append(call(batch, QString(), QString(), clearMode));
        names.append(QString());
    }
    for (const auto& row : rows) {
        calls.append(call(row.first, row.second, status, QStringLiteral("UPD")));
        names.append(row.second);
    }
    if (oneBatch) {
        calls.append(call(batch, QString(), QString(), closeMode));
        names.append(QString());
    }
    Transaction tx;
    // The staleness check runs inside the transaction, so the comparison and the writes share it.
    // An early return skips commit.
    if (loaded && !loaded->stillStored())
        return false;
    // In any other mode the clear is its own statement, and it must succeed before any row is
    // sent.
    if (!oneBatch && !ExecSQL(Proc(ParticipantProc, call(batch, QString(), QString(), clearMode))))
        return false;
    if (!ExecRows(ParticipantProc, calls, names))
        return false;
    if (!oneBatch && !closeMode.isEmpty() && !ExecSQL(Proc(ParticipantProc, call(batch, QString(), QString(), closeMode))))
        return false;
    return tx.commit();
}

QListWidget* EmployeeList(QWidget* parent, const char* name)
{
    auto* lst = NamedControl<QListWidget>(parent, name);
    lst->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    lst->setFont(mono);
    return lst;
}

QPushButton* MoverButton(QWidget* parent, const char* name, const char* arrows)
{
    auto* b = NamedControl<QPushButton>(parent, name);
    b->setText(QLatin1String(arrows));
    return b;
}

QGridLayout* RunKeyRows(QLabel* lblOrgan, QComboBox* organ, QLabel* lblCourse, QComboBox* course,
                        QLabel* lblPeriod, QComboBox* period, QLabel* lblBatch, QComboBox* batch)
{
    auto* keys = new QGridLayout;
    keys->addWidget(lblOrgan, 0, 0);
    keys->addWidget(organ, 0, 1, 1, 3);
    keys->addWidget(lblCourse, 1, 0);
    keys->addWidget(course, 1, 1, 1, 3);
    keys->addWidget(lblPeriod, 2, 0);
    keys->addWidget(period, 2, 1);
    keys->addWidget(lblBatch, 2, 2);
    keys->addWidget(batch, 2, 3);
    // Period, in column 1, gets three parts of the spare width for every one part that batch gets
    // in column 3.
    keys->setColumnStretch(1, 3);
    keys->setColumnStretch(3, 1);
    return keys;
}

QGridLayout* MoverLists(QLabel* lblAvailable, QListWidget* available, QLabel* lblSelected, QListWidget* selected,
                        std::initializer_list<QPushButton*> movers)
{
    auto* column = new QVBoxLayout;
    // The stretches above and below the buttons centre them vertically between the two lists.
    column->addStretch();
    for (QPushButton* b : movers)
        column->addWidget(b);
    column->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(lblAvailable, 0, 0);
    lists->addWidget(lblSelected, 0, 2);
    lists->addWidget(available, 1, 0);
    lists->addLayout(column, 1, 1);
    lists->addWidget(selected, 1, 2);
    return lists;
}

// Every item gets the same batch. An empty list gives no rows.
QList<QPair<QString, QString>> BatchRows(const QString& batch, const QListWidget* lst)
{
    QList<QPair<QString, QString>> rows;
    for (int i = 0; i < lst->count(); ++i)
        rows.append({batch, EmployeeIdOf(lst->item(i)->text())});
    return rows;
}

bool ChoicesMade(const QList<QPair<QComboBox*, QLabel*>>& fields)
{
    for (const auto& f : fields) {
        if (!IsBlank(f.first->currentText()))
            continue;
        ShowMessage(MsgRequiredField, ' ' + f.second->text(), QString(), MsgTypeExclamation);
        f.first->setFocus();
        return false;
    }
    return true;
}

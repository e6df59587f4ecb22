/*
 * Builds the language dialog and runs its whole load in the constructor. The load reads the
 * program name and module from setup, connects to the database, applies this screen's labels, then
 * fills the combo box from the server's language list. Every change of selection writes the chosen
 * code into gLanguage, so Continue only has to accept. Exit disconnects and rejects.
 */
#include "core/frmLanguague.h"

#include "core/config.h"
#include "core/globals.h"
#include "core/querylayer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmLanguague::frmLanguague(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLanguague"));
    setWindowTitle(QStringLiteral("Choose Languague"));
    setMinimumWidth(360);

    lblLanguague = new QLabel(QStringLiteral("Please choose a languague"), this);
    lblLanguague->setObjectName(QStringLiteral("lblLanguague"));
    cboLanguague = new QComboBox(this);
    cboLanguague->setObjectName(QStringLiteral("cboLanguague"));
    cmdContinue = new QPushButton(QStringLiteral("&Continue"), this);
    cmdContinue->setObjectName(QStringLiteral("cmdContinue"));
    cmdContinue->setDefault(true);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdContinue);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLanguague);
    layout->addWidget(cboLanguague);
    layout->addLayout(buttons);

    connect(cboLanguague, &QComboBox::currentIndexChanged, this, [this](int) { cboLanguague_Click(); });
    connect(cmdContinue, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    labels_.tooltip(1, cmdContinue).tooltip(2, cmdExit).caption(3, lblLanguague).screenCaption(4, this);

    // Load: title and module, connection, this screen's labels (always in English), languages.
    gAppName = ReadSetup(QStringLiteral("Setup"), QStringLiteral("AppName"), false);
    gModule = ReadSetup(QStringLiteral("Setup"), QStringLiteral("Module"), true);
    ConnectDB();
    gLanguage = QStringLiteral("Eng");
    RetrieveLabel();

    // Signals are blocked while the list is rebuilt, so neither clear, addItem nor setCurrentIndex
    // writes gLanguage. For that reason the handler is called once by hand after the blocker goes
    // out of scope.
    if (ExecSQL(Proc(QStringLiteral("sp_ox_selSysLanguague")))) {
        QSignalBlocker block(cboLanguague);
        cboLanguague->clear();
        while (NextRow())
            cboLanguague->addItem(gData[1]);
        cboLanguague->setCurrentIndex(cboLanguague->count() > 0 ? 0 : -1);
    }
    if (cboLanguague->count() > 0)
        cboLanguague_Click();    // the first language becomes current at once
}

void frmLanguague::RetrieveLabel() { labels_.apply(objectName()); }

void frmLanguague::cboLanguague_Click()
{
    // The code is the last ten characters of the item text, trimmed. An item ending in "
    // Eng" gives "Eng".
    gLanguage = cboLanguague->currentText().right(10).trimmed();
}

void frmLanguague::cmdExit_Click()
{
    DisconnectDB();
    // Left empty rather than at the "Eng" set during the load.
    gLanguage.clear();
    reject();
}

// The data source and the connection, made from setup.ini as the program makes them.
#include "core/config.h"
#include "core/querylayer.h"
#include "core/scrambler.h"
#include "core/testing/testdb.h"

#include <QFile>

namespace {

class Connection : public ::testing::Test {
protected:
    void SetUp() override { testdb::prepare(); }
    void TearDown() override
    {
        testdb::writeSetup();
        DisconnectDB();
        ui.verify();
    }
    ScriptedPlatform ui;
};

} // namespace

TEST_F(Connection, WritesTheUserDataSourceAndConnects)
{
    QFile::remove(qEnvironmentVariable("ODBCINI"));
    gAppName = QStringLiteral("Training 'HR' {x}");
    ConnectDB();
    ASSERT_TRUE(IsConnected());
    const QString ini = qEnvironmentVariable("ODBCINI");
    EXPECT_EQ(ReadProfileString(ini, "TrainingTest", "Servername").value_or(""), "127.0.0.1");
    EXPECT_EQ(ReadProfileString(ini, "TrainingTest", "Database").value_or(""), testdb::databaseName());
    EXPECT_EQ(ReadProfileString(ini, "TrainingTest", "Port").value_or(""), qEnvironmentVariable("TRAINING_TEST_PORT"));
    EXPECT_TRUE(ReadProfileString(ini, "TrainingTest", "Driver").value_or("").endsWith("psqlodbcw.so"));
    // The password never reaches the data source.
    QFile f(ini);
    f.open(QIODevice::ReadOnly);
    EXPECT_FALSE(f.readAll().contains(qgetenv("TRAINING_TEST_PASSWORD")));
    EXPECT_EQ(QueryValue("SELECT current_setting('application_name')"), "Training HR x");
}

TEST_F(Connection, MissingFileWrongPasswordAndUnsafeNamesEndTheProgram)
{
    QFile::remove(SetupFilePath());
    ui.expectBox("File Not Found (" + SetupFilePath() + ")");
    EXPECT_THROW(ConnectDB(), ProgramEnded);
    DisconnectDB();

    testdb::writeSetup({"[Setup]"});
    QFile f(SetupFilePath());
    f.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    const QString scrambledWrong = EncryptString("wrong-password", 1739204857u);
    QStringList lines = text.split('\n');
    for (QString& l : lines)
        if (l.startsWith("Password="))
            l = "Password=" + scrambledWrong;
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(lines.join('\n').toUtf8());
    f.close();
    ui.expectBox("Fail to connect database !");
    EXPECT_THROW(ConnectDB(), ProgramEnded);
    DisconnectDB();

    for (QString& l : lines)
        if (l.startsWith("Database="))
            l = "Database=x;Servername=elsewhere";
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(lines.join('\n').toUtf8());
    f.close();
    ui.expectBox("holds a character that a connection cannot carry");
    EXPECT_THROW(ConnectDB(), ProgramEnded);
}

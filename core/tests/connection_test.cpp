// The data source and the connection, made from setup.ini as the program makes them.
#include "core/config.h"
#include "core/querylayer.h"
#include "core/scrambler.h"
#include "core/testing/testdb.h"

#include <QFile>

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Sets [Setup] values of the test's setup.ini, replacing the keys it holds.
void setSetupValues(const QList<QPair<QString, QString>>& values)
{
    // Reads the whole file, and for each pair drops every line that starts with "key=" and inserts
    // the new line just after the [Setup] header. Matching is case-sensitive; without a [Setup]
    // line indexOf gives -1, so the line goes to the top of the file.
    QFile f(SetupFilePath());
    f.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    f.close();
    for (const auto& [key, value] : values) {
        lines.removeIf([&](const QString& l) { return l.startsWith(key + u'='); });
        lines.insert(lines.indexOf(QStringLiteral("[Setup]")) + 1, key + u'=' + value);
    }
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(lines.join(u'\n').toUtf8());
}

// The socket options of this process's TCP connection to `port`, or an empty list.
QList<int> tcpOptionsTo(int port)
{
    // Walks this process's descriptors in /proc/self/fd; getpeername fails for entries that are
    // not connected sockets, so only a socket whose IPv4 peer has this port is read.
    DIR* dir = opendir("/proc/self/fd");
    QList<int> found;
    while (dirent* e = dir ? readdir(dir) : nullptr) {
        const int fd = atoi(e->d_name);
        sockaddr_in peer{};
        socklen_t len = sizeof(peer);
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 || peer.sin_family != AF_INET
            || ntohs(peer.sin_port) != port)
            continue;
        auto option = [fd](int level, int name) {
            // A value of -1 stays when getsockopt fails.
            int v = -1;
            socklen_t l = sizeof(v);
            getsockopt(fd, level, name, &v, &l);
            return v;
        };
        // Order: keepalive on/off, idle seconds, interval seconds, probe count, user time-out in
        // milliseconds; if several sockets match, the last one found wins.
        found = {option(SOL_SOCKET, SO_KEEPALIVE), option(IPPROTO_TCP, TCP_KEEPIDLE),
                 option(IPPROTO_TCP, TCP_KEEPINTVL), option(IPPROTO_TCP, TCP_KEEPCNT),
                 option(IPPROTO_TCP, TCP_USER_TIMEOUT)};
    }
    if (dir)
        closedir(dir);
    return found;
}

class Connection : public ::testing::Test {
protected:
    void SetUp() override { testdb::prepare(); }
    void TearDown() override
    {
        // Rewrites the standard setup file so a test's edits do not reach the next test, and
        // disconnects before the boxes are checked.
        testdb::writeSetup();
        DisconnectDB();
        ui.verify();
    }
    ScriptedPlatform ui;
};

} // namespace

TEST_F(Connection, WritesTheUserDataSourceAndConnects)
{
    // With the data source file gone, ConnectDB has to write it again.
    QFile::remove(qEnvironmentVariable("ODBCINI"));
    // The quotes and braces of this name are removed before it reaches the server as the
    // application name.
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
    ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("SELECT current_setting('application_name')"))));
    FetchRow();
    // The first column of the fetched row is read from gData[1].
    EXPECT_EQ(gData[1], "Training HR x");
}

TEST_F(Connection, MissingFileWrongPasswordAndUnsafeNamesEndTheProgram)
{
    QFile::remove(SetupFilePath());
    ui.expectBox("File Not Found (" + SetupFilePath() + ")");
    EXPECT_THROW(ConnectDB(), ProgramEnded);
    // Disconnecting after each ended attempt makes the next ConnectDB start from no connection.
    DisconnectDB();

    testdb::writeSetup({"[Setup]"});
    QFile f(SetupFilePath());
    f.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    // Scrambled with the same key the tool uses above, so the password read back is wrong-password
    // and the server refuses it.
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

    // The lines still carry the wrong password; a ';' followed by another keyword in Database is
    // refused before any connection is tried.
    for (QString& l : lines)
        if (l.startsWith("Database="))
            l = "Database=x;Servername=elsewhere";
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(lines.join('\n').toUtf8());
    f.close();
    ui.expectBox("holds a character that a connection cannot carry");
    EXPECT_THROW(ConnectDB(), ProgramEnded);
}

// A server that turns the workstation away: the message, and under it the server's reason.
TEST_F(Connection, RefusedConnectionShowsTheServersReasonUnderTheMessage)
{
    const QString db = testdb::databaseName();
    // A limit of 0 makes the server turn away every new connection with a too-many-connections
    // error.
    testdb::psql(QStringLiteral("ALTER DATABASE \"%1\" CONNECTION LIMIT 0").arg(db));
    ui.expectBox("Fail to connect database !\n");
    EXPECT_THROW(ConnectDB(), ProgramEnded);
    // The limit goes back to -1, no limit, before the ASSERT below, which would return early and
    // leave the database closed to the tests after it.
    testdb::psql(QStringLiteral("ALTER DATABASE \"%1\" CONNECTION LIMIT -1").arg(db));
    ASSERT_EQ(ui.shown.size(), 1);
    const QString text = ui.shown.last().text;
    EXPECT_TRUE(text.startsWith("Fail to connect database !\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("too many connections for database")) << text.toStdString();
    EXPECT_FALSE(text.contains(qEnvironmentVariable("TRAINING_TEST_PASSWORD")));
}

// The keepalives of setup.ini (or their defaults) reach the connection's socket, so a server
// gone silent is noticed instead of holding the window inside a call.
TEST_F(Connection, KeepalivesFromTheSetupReachTheSocket)
{
    const int port = qEnvironmentVariableIntValue("TRAINING_TEST_PORT");
    ConnectDB();
    // Defaults: keepalive on, idle 30, interval 10, count 3; the user time-out equals (idle +
    // interval × count) seconds, (30 + 10 × 3) × 1000 = 60000.
    EXPECT_EQ(tcpOptionsTo(port), (QList<int>{1, 30, 10, 3, 60000}));
    DisconnectDB();
    setSetupValues({{"KeepAliveIdle", "42"}, {"KeepAliveInterval", "7"}, {"KeepAliveCount", "4"}});
    ConnectDB();
    // The same rule with the setup values: (42 + 7 × 4) × 1000 = 70000.
    EXPECT_EQ(tcpOptionsTo(port), (QList<int>{1, 42, 7, 4, 70000}));
    DisconnectDB();
    // A value that is not a whole number ends the program with a box naming the key and file.
    setSetupValues({{"KeepAliveIdle", "soon"}});
    ui.expectBox("KeepAliveIdle in " + SetupFilePath() + " must be a whole number of seconds");
    EXPECT_THROW(ConnectDB(), ProgramEnded);
}

// A server that accepts the connection and never answers: the connect time-out ends the wait.
TEST_F(Connection, ServerThatNeverAnswersTimesOut)
{
    // The kernel completes the handshake for a listening socket; nobody ever reads or answers.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), len), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    // The setup now points at the silent socket with a connect time-out of 1 second, so the test
    // waits about one second.
    setSetupValues({{"Port", QString::number(ntohs(addr.sin_port))}, {"ConnectTimeout", "1"}});
    ui.expectBox("Fail to connect database !");
    EXPECT_THROW(ConnectDB(), ProgramEnded);
    close(silent);
}

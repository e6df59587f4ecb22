// Connections lost where the driver leaves the query layer guessing: a cut that the server
// never announces (the driver reports its own savepoint as failed), and the answer to a
// commit that never arrives.  The client reaches the server through a small TCP relay of the
// test, which can cut the line at those moments.
#include "core/config.h"
#include "core/dberrors.h"
#include "core/querylayer.h"
#include "core/testing/sharedrole.h"
#include "core/testing/testdb.h"

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>

namespace {

// Relays every connection made to its port to the test server.  Armed, it cuts the next
// connection that sends a commit (or another statement holding the marker it is armed with):
// with the statement forwarded and the server's answer dropped, or with the statement itself
// dropped; cutAll() cuts every open connection at once, as a
// network that fails does: no word from the server reaches the client.
class Relay {
public:
    enum class AtCommit { Forward, DropAnswer, DropCommit };

    Relay()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), len);
        listen(listener_, 8);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~Relay()
    {
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        acceptor_.join();
        for (std::thread& t : relays_)
            t.join();
    }
    int port() const { return port_; }
    void arm(AtCommit how, const QByteArray& marker = QByteArray("COMMIT", 7))
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            marker_ = marker;
        }
        atCommit_ = how;
    }
    void cutAll()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int fd : open_)
            shutdown(fd, SHUT_RDWR);
    }

private:
    void acceptLoop()
    {
        for (;;) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0 || stop_)
                return;
            std::lock_guard<std::mutex> lock(mutex_);
            relays_.emplace_back([this, client] { relay(client); });
        }
    }
    static int connectServer()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(quint16(qEnvironmentVariableIntValue("TRAINING_TEST_PORT")));
        inet_pton(AF_INET, qPrintable(qEnvironmentVariable("TRAINING_TEST_TCPHOST")), &addr.sin_addr);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        return fd;
    }
    void relay(int client)
    {
        const int server = connectServer();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_.push_back(client);
            open_.push_back(server);
        }
        char buf[65536];
        bool cut = false;
        while (!stop_ && !cut) {
            pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(fds, 2, 100) <= 0)
                continue;
            for (int i = 0; i < 2 && !cut; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = read(fds[i].fd, buf, sizeof(buf));
                if (n <= 0) {
                    cut = true;
                    break;
                }
                const bool commit = i == 0 && marked(buf, size_t(n));
                const AtCommit how = commit ? atCommit_.exchange(AtCommit::Forward) : AtCommit::Forward;
                if (how == AtCommit::DropCommit) {
                    cut = true;
                    break;
                }
                write(fds[1 - i].fd, buf, size_t(n));
                if (how == AtCommit::DropAnswer) {
                    // The server has committed once it answers; the answer goes nowhere.
                    pollfd answer{server, POLLIN, 0};
                    if (poll(&answer, 1, 5000) > 0)
                        (void)read(server, buf, sizeof(buf));
                    cut = true;
                }
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        open_.remove(client);
        open_.remove(server);
        close(client);
        close(server);
    }

    bool marked(const char* data, size_t size)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return memmem(data, size, marker_.constData(), size_t(marker_.size())) != nullptr;
    }

    int listener_ = -1;
    QByteArray marker_{"COMMIT", 7};
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<AtCommit> atCommit_{AtCommit::Forward};
    std::thread acceptor_;
    std::mutex mutex_;
    std::list<std::thread> relays_;
    std::list<int> open_;
};

class LostConnection : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        relay = std::make_unique<Relay>();
        // The client connects through the relay.
        QFile f(SetupFilePath());
        f.open(QIODevice::ReadOnly);
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        f.close();
        for (QString& l : lines)
            if (l.startsWith(QLatin1String("Port=")))
                l = QStringLiteral("Port=%1").arg(relay->port());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(lines.join(u'\n').toUtf8());
        f.close();
        DisconnectDB();
        ConnectDB();
        testdb::makeProbeTable(QStringLiteral("CREATE TABLE commit_probe (v text)"), QStringLiteral("commit_probe"));
    }
    void TearDown() override
    {
        DisconnectDB();
        relay.reset();
        testdb::writeSetup();
        DbTest::TearDown();
    }
    static QStringList Stored() { return QueryRows(QStringLiteral("SELECT v FROM commit_probe ORDER BY v")); }
    std::unique_ptr<Relay> relay;
};

} // namespace

// The connection goes between two statements of a save, ended by the server or cut on the
// way with no word from it.  Before a statement with arguments the driver sends a savepoint of
// its own, and reports its failure as HY000 "internal SAVEPOINT failed": the connection is
// found lost all the same, and the reconnect is offered at once.
TEST_F(LostConnection, EveryLostConnectionIsSeenAsOne)
{
    struct Case {
        const char* what;
        bool cut;      // else the server ends the connection
    };
    const Case cases[] = {{"ended by the server", false}, {"cut on the way", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 before = GetSpid();
        {
            Transaction save;
            ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("INSERT INTO commit_probe VALUES (?)"), {"a"})));
            if (c.cut)
                relay->cutAll();
            else
                testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(before));
            ui->expectBox(QStringLiteral("The connection to the database server has been lost"), AnswerYes);
            EXPECT_FALSE(ExecSQL(Sql(QStringLiteral("INSERT INTO commit_probe VALUES (?)"), {"b"})));
            EXPECT_TRUE(IsConnectionLost(gLastState)) << gLastState.toStdString() << " " << gLastError.toStdString();
            EXPECT_FALSE(save.commit());
        }
        ui->verify();
        EXPECT_NE(GetSpid(), before);
        EXPECT_EQ(Stored(), QStringList{});
    }
}

// The connection is lost during the commit: once connected again, the client asks the server
// what became of the save's transaction and says so; a save is never reported as not saved
// when it was stored, nor as saved when it was not.
TEST_F(LostConnection, ASaveLostDuringItsCommitIsReportedAsTheServerStoredIt)
{
    struct Case {
        const char* what;
        Relay::AtCommit cut;        // Forward: the connection is ended before the commit
        QStringList boxes;          // in order
        bool saved;
    };
    const Case cases[] = {
        {"answer to the commit lost", Relay::AtCommit::DropAnswer,
         {"while a save was being committed", "The save has been saved"}, true},
        {"commit lost on its way", Relay::AtCommit::DropCommit,
         {"while a save was being committed", "The save has not been saved"}, false},
        {"connection ended before the commit", Relay::AtCommit::Forward,
         {"anything it was saving has not been saved"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdb::psql(QStringLiteral("TRUNCATE commit_probe"));
        for (const QString& text : c.boxes)
            ui->expectBox(text, AnswerYes);
        bool committed = false;
        {
            Transaction save;
            ASSERT_TRUE(ExecSQL(Sql(QStringLiteral("INSERT INTO commit_probe VALUES ('x'), ('y')"))));
            if (c.cut == Relay::AtCommit::Forward)
                testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
            relay->arm(c.cut);
            committed = save.commit();
        }
        ui->verify();
        EXPECT_EQ(committed, c.saved);
        EXPECT_EQ(Stored(), c.saved ? QStringList({"x", "y"}) : QStringList());
        // The next save goes through on the new connection.
        Transaction next;
        EXPECT_TRUE(ExecSQL(Sql(QStringLiteral("INSERT INTO commit_probe VALUES ('z')"))));
        EXPECT_TRUE(next.commit());
    }
}


// A statement sent on its own, outside a transaction, is stored as it runs: when its answer is
// lost, a write may have been stored and the box says so, asking the user to check before
// saving again; a read stored nothing, and its box says that no save was under way.
TEST_F(LostConnection, AStatementOnItsOwnWhoseAnswerIsLostIsToldAsItMayHaveEnded)
{
    struct Case {
        const char* what;
        QString sql;
        Relay::AtCommit cut;
        QString box;
        QStringList stored;
    };
    const QString mayHave = QStringLiteral("the server may have stored that change");
    const Case cases[] = {
        {"a write whose answer is lost", "INSERT INTO commit_probe VALUES ('w')", Relay::AtCommit::DropAnswer, mayHave, {"w"}},
        {"a write lost on its way", "INSERT INTO commit_probe VALUES ('w')", Relay::AtCommit::DropCommit, mayHave, {}},
        {"a read whose answer is lost", "SELECT count(*) FROM commit_probe", Relay::AtCommit::DropAnswer,
         "with no save under way", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testdb::psql(QStringLiteral("TRUNCATE commit_probe"));
        ui->expectBox(c.box, AnswerYes);
        relay->arm(c.cut, "commit_probe");
        EXPECT_FALSE(ExecSQL(Sql(c.sql)));
        ui->verify();
        EXPECT_FALSE(ui->shown.last().text.contains(c.box == mayHave ? "has not been saved" : "may have"));
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_TRUE(ExecSQL(Sql(QStringLiteral("INSERT INTO commit_probe VALUES ('z')"))));
    }
}

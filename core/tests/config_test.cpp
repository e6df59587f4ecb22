// setup.ini rules, the scrambler and the administrator's scrambling tool.
#include "core/config.h"
#include "core/globals.h"
#include "core/scrambler.h"
#include "core/testing/testdb.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <tuple>

namespace {

// Writes the bytes unchanged to test.ini in the temporary folder, replacing any earlier content,
// and returns its path; the QFile closes when it goes out of scope, so the bytes are on disk once
// the call returns.
QString writeIni(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.path() + QStringLiteral("/test.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
    return path;
}

} // namespace

TEST(ProfileFile, FollowsTheProfileRules)
{
    QTemporaryDir dir;
    // An [Other] section comes first so its Key must not be found under Setup; the header "[ setup
    // ]" has spaces and lower case, lines end in both \n and \r\n, and a second [SETUP] header
    // comes after the values.
    const QString path = writeIni(dir,
        "[Other]\nKey=other\n"
        "[ setup ]\r\n"
        "  appname =  My App  \r\n"
        "Quoted=\"  in quotes  \"\n"
        "Single='x'\n"
        "Half=\"open\n"
        "Empty=\n"
        "Dup=first\nDup=second\n"
        "Long=" + QByteArray(200, 'v') + "\n"
        "Eq=a=b\n"
        "[SETUP]\nLater=ignored\n");
    // An expected std::nullopt means the key must read as absent; an empty QString means present
    // with an empty value.
    struct Case { const char* section; const char* key; std::optional<QString> expected; };
    // Header and key match without regard to case or outer spaces, and so do the values' outer
    // spaces; double or single quotes are stripped while the spaces inside them stay. A value
    // whose quote never closes keeps its quote, the first of two equal keys wins, a value is cut
    // to 127 characters (200 v's read as 127), and only the first = splits key from value.
    const Case cases[] = {
        {"Setup", "AppName", QStringLiteral("My App")},
        {"SETUP", "APPNAME", QStringLiteral("My App")},
        {"Setup", "Quoted", QStringLiteral("  in quotes  ")},
        {"Setup", "Single", QStringLiteral("x")},
        {"Setup", "Half", QStringLiteral("\"open")},
        {"Setup", "Empty", QString()},
        {"Setup", "Dup", QStringLiteral("first")},
        {"Setup", "Long", QString(127, u'v')},
        {"Setup", "Eq", QStringLiteral("a=b")},
        {"Setup", "Later", std::nullopt},
        {"Setup", "Key", std::nullopt},
        {"Missing", "Key", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = ReadProfileString(path, QString::fromLatin1(c.section), QString::fromLatin1(c.key));
        // Presence is compared first so a missing value is reported on its own; each failure is
        // tagged with section/key.
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.section << "/" << c.key;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.section << "/" << c.key;
        }
    }
    // A file that does not exist reads as absent rather than as an error.
    EXPECT_FALSE(ReadProfileString(dir.path() + "/none.ini", "Setup", "AppName").has_value());
}

// A damaged or hostile file (binary bytes, NULs, a header without its bracket, lines of
// megabytes) is read without a crash; the values around the damage still read.
TEST(ProfileFile, HostileContentIsReadSafely)
{
    QTemporaryDir dir;
    // 4096 bytes cycling through all 256 byte values, so NUL, CR, LF, '[' and '=' all appear in
    // the junk.
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char(i % 256));
    // The header "[Other" has no closing bracket, "=" and "==" have empty keys, and "[]" names an
    // empty section. A 4 MiB line of k with no '=' sits inside [Setup], Key holds 3 MiB of '=',
    // and one line is made of raw non-ASCII bytes.
    const QString path = writeIni(dir,
        "[Other\n=\n==\n[]\n" + junk + "\n"
        "[Setup]\n" + QByteArray(4 << 20, 'k') + "\n"
        "Nul=a" + QByteArray(1, '\0') + "b\n"
        "Key=" + QByteArray(3 << 20, '=') + "\n"
        "\xff\xfe=\xc3\x28\n"
        "Tail=ok\n");
    // Everything after the first '=' is value, so Key reads as '=' characters cut to 127.
    EXPECT_EQ(ReadProfileString(path, "Setup", "Key").value_or("missing"), QString(127, u'='));
    EXPECT_EQ(ReadProfileString(path, "Setup", "Tail").value_or("missing"), "ok");
    // The NUL stays inside the value: "a", NUL and "b" give a size of 3.
    EXPECT_EQ(ReadProfileString(path, "Setup", "Nul").value_or("missing").size(), 3);
    // A lookup with a million-character key of k's reads as absent instead of matching the long k
    // line.
    EXPECT_FALSE(ReadProfileString(path, "Setup", QString(1 << 20, u'k')).has_value());
}

class SetupFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points ZELK_HOME at this fixture's temporary folder; the title App is what the boxes are
        // later checked to carry.
        qputenv("ZELK_HOME", dir.path().toUtf8());
        gAppName = QStringLiteral("App");
    }
    // The tests after these in the same process read the fixed folder and settings they had.
    void TearDown() override
    {
        if (!hadHome_)
            qunsetenv("ZELK_HOME");
        else
            qputenv("ZELK_HOME", home_);
        // std::tie assigns all five saved globals back in one statement.
        std::tie(gAppName, gDateSep, gDateFormat, gDateMask, gTimeFormat) = kept_;
    }
    // Members are initialised in declaration order when the fixture is built, before SetUp runs,
    // so these three hold the environment and globals as they were before the test changed them.
    const bool hadHome_ = qEnvironmentVariableIsSet("ZELK_HOME");
    const QByteArray home_ = qgetenv("ZELK_HOME");
    const std::tuple<QString, QString, QString, QString, QString> kept_{gAppName, gDateSep, gDateFormat, gDateMask,
                                                                        gTimeFormat};
    // The content goes to test.ini and is then renamed onto the setup file path; the old file is
    // removed first because QFile::rename does not replace an existing target.
    void write(const QByteArray& content)
    {
        QFile::remove(SetupFilePath());
        QFile::rename(writeIni(dir, content), SetupFilePath());
    }
    QTemporaryDir dir;
    // Records the message boxes shown and checks them at verify() against what expectBox
    // announced.
    ScriptedPlatform ui;
};

TEST_F(SetupFile, RequiredValueMissingEndsTheProgramWithItsMessage)
{
    // The Module key exists but is empty.
    write("[Setup]\nModule=\n");
    ui.expectBox(SetupFilePath() + QStringLiteral(" file corrupted !"));
    // A required key with an empty value shows the corrupted-file box and ends the program by
    // throwing ProgramEnded.
    EXPECT_THROW(ReadSetup("Setup", "Module", true), ProgramEnded);
    EXPECT_EQ(ui.shown.value(0).title, "App");
    // When the value is not required, a key that is not there yields an empty string and the
    // program goes on.
    EXPECT_EQ(ReadSetup("Setup", "Password", false), "");
    ui.verify();
}

TEST_F(SetupFile, DateSettingsAndUpperCasing)
{
    // ReadDateSetting copies the [Date] values into the globals; the time format is upper-cased,
    // so 12h is stored as 12H.
    write("[Date]\nSeparator=-\nFormat=MM-DD-YYYY\nMask=##-##-####\n[Time]\nFormat=12h\n[StringKey]\nUcaseKey=true\n");
    ReadDateSetting();
    EXPECT_EQ(gDateSep, "-");
    EXPECT_EQ(gDateFormat, "MM-DD-YYYY");
    EXPECT_EQ(gDateMask, "##-##-####");
    EXPECT_EQ(gTimeFormat, "12H");
    EXPECT_EQ(ConvertUcaseKey("abc"), "ABC");
    // Only the value true turns upper-casing on; yes leaves keys as typed, and so does a missing
    // file.
    write("[StringKey]\nUcaseKey=yes\n");
    EXPECT_EQ(ConvertUcaseKey("abc"), "abc");
    QFile::remove(SetupFilePath());
    EXPECT_EQ(ConvertUcaseKey("abc"), "abc");
    ui.expectBox(QStringLiteral("file corrupted !"));
    EXPECT_THROW(ReadDateSetting(), ProgramEnded);   // no [Date] section
    ui.verify();
}

TEST(Scrambler, RoundTripsEveryTextAndKey)
{
    // A fixed seed makes the same 2000 texts and keys on every run.
    QRandomGenerator rng(12345);
    for (int i = 0; i < 2000; ++i) {
        QString text;
        // Lengths are 0 to 39 and characters 0 to 255, since the upper bound of bounded() is
        // excluded.
        const int n = rng.bounded(0, 40);
        for (int j = 0; j < n; ++j)
            text.append(QChar(rng.bounded(0, 256)));
        const quint32 key = rng.generate();
        const QString scrambled = EncryptString(text, key);
        // ASSERT stops at the first failing text instead of reporting up to 2000; the three checks
        // are same length, decryption restores the text, and the same key scrambles the same way.
        ASSERT_EQ(scrambled.size(), text.size());
        ASSERT_EQ(DecryptString(scrambled, key), text) << "key " << key;
        ASSERT_EQ(EncryptString(text, key), scrambled);
    }
}

TEST(Scrambler, EdgeCasesAndPinnedConstants)
{
    EXPECT_EQ(EncryptString("", 7), "");
    // With this key a one-character text comes back unchanged while a two-character text does not.
    EXPECT_EQ(EncryptString("A", 99), "A");
    EXPECT_NE(EncryptString("AB", 99), "AB");
    // Decrypting with another key does not give the text back.
    EXPECT_NE(DecryptString(EncryptString("secret", 1), 2), "secret");
    // Stored passwords depend on the constants: this value must never change.
    const QString pinned = EncryptString("Password1", 1739204857u);
    // The code points are joined with commas so a mismatch shows which character changed.
    QStringList codes;
    for (QChar c : pinned)
        codes << QString::number(c.unicode());
    EXPECT_EQ(codes.join(','), "117,204,17,143,77,183,62,171,249");
}

TEST(ScrambleTool, WritesFitValuesAndRefusesUnfitOnes)
{
    // TRSCRAMBLE_PATH is a macro holding the path of the built tool.
    const QString tool = QStringLiteral(TRSCRAMBLE_PATH);
    QProcess p;
    p.start(tool, {"--key", "1739204857", "Password1"});
    p.waitForFinished();
    EXPECT_EQ(p.exitCode(), 0);
    // chopped(1) drops the line break the tool prints after the value.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).chopped(1), EncryptString("Password1", 1739204857u));
    // The value can come on standard input, out of the process list.
    p.start(tool, {"--key", "1739204857", "-"});
    p.write("Password1\n");
    // Closing the write channel gives the tool end of input, so it can finish.
    p.closeWriteChannel();
    p.waitForFinished();
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).chopped(1), EncryptString("Password1", 1739204857u));
    // Find a text whose scrambled form holds a line break: the tool must refuse it.
    for (int i = 0; i < 1000; ++i) {
        const QString candidate = QStringLiteral("user%1").arg(i);
        if (!EncryptString(candidate, 1739204857u).contains(u'\n'))
            continue;
        p.start(tool, {"--key", "1739204857", candidate});
        p.waitForFinished();
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(p.readAllStandardError().contains("line break"));
        // One refused candidate is enough; reaching FAIL means none of the thousand held a line
        // break.
        return;
    }
    FAIL() << "no candidate found";
}

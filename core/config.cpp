/*
 * Reads settings from setup.ini and the key file, both in the fixed folder, which ZELK_HOME can
 * move. ReadProfileString is the one parser: it decodes the file and walks its lines to the first
 * section of the asked name, then returns the first matching key's value. ReadSetup and
 * ConvertUcaseKey build on it. ReadSetup (through corrupted) and RequireSetupFile show a box and
 * end the program when setup.ini is missing or a required value is empty. ReadDateSetting fills
 * the date globals that the converters in core/dates.cpp read, so it must run before any date is
 * converted.
 */
#include "core/config.h"

#include "core/globals.h"
#include "core/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Longest value returned, counted after quote removal: a value of 200 characters yields its first
// 127.
constexpr int kValueMax = 127;

// Only space and tab count as blanks, so other whitespace stays part of a key or value.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString trimBlanks(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// Declared noreturn, so a caller goes no further once it is called; the box names the setup file's
// path under gAppName.
[[noreturn]] void corrupted()
{
    BoxRequest box;
    box.text = SetupFilePath() + QStringLiteral(" file corrupted !");
    box.title = gAppName;
    box.icon = BoxIcon::Exclamation;
    platform().showBox(box);
    platform().endProgram(1);
}

} // namespace

QString FixedFolder()
{
    // Any non-empty value is taken as the folder as it stands, with no check that it exists.
    const QString env = qEnvironmentVariable("ZELK_HOME");
    if (!env.isEmpty())
        return env;
    return QStringLiteral("/opt/PRYL_WEB_APP/ZELK_Web");
}

QString SetupFilePath() { return FixedFolder() + QStringLiteral("/setup.ini"); }
QString ReportFolder() { return FixedFolder() + QStringLiteral("/report/"); }

std::optional<QString> ReadProfileString(const QString& file, const QString& section,
                                         const QString& key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // A stateless decoder reports invalid UTF-8 through hasError. The bytes are then read again as
    // Latin-1, one character per byte, so no byte is dropped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);   // a file written in a single-byte code page
    const QStringList lines = text.split(u'\n');

    bool inSection = false;
    bool sectionSeen = false;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString t = trimBlanks(line);
        if (t.startsWith(u'[')) {
            const int close = t.indexOf(u']');
            // The name runs from after '[' to ']', or to the line's end when there is no ']',
            // trimmed: "[ Date ]" gives "Date", compared ignoring case.
            const QString name = trimBlanks(t.mid(1, close < 0 ? -1 : close - 1));
            // Once inside the matching section, the next header of any name ends the search with
            // the key unfound.
            if (inSection)
                return std::nullopt;          // only the first matching section counts
            inSection = !sectionSeen && name.compare(section, Qt::CaseInsensitive) == 0;
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        // The key ends at the first '=', so a value may hold '=' itself: "Pass=a=b" gives key
        // "Pass" and value "a=b".
        const int eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        if (trimBlanks(line.left(eq)).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = trimBlanks(line.mid(eq + 1));
        // Only a matching pair is removed: 'abc' gives abc, while "abc' and a lone quote stay as
        // they are.
        if (value.size() >= 2) {
            const QChar q = value.front();
            if ((q == u'"' || q == u'\'') && value.back() == q)
                value = value.mid(1, value.size() - 2);
        }
        return value.left(kValueMax);
    }
    return std::nullopt;
}

QString ReadSetup(const QString& section, const QString& key, bool required)
{
    // A missing key and an empty value are treated alike.
    const QString value = ReadProfileString(SetupFilePath(), section, key).value_or(QString());
    if (required && value.isEmpty())
        corrupted();
    return value;
}

void RequireSetupFile()
{
    if (QFileInfo::exists(SetupFilePath()))
        return;
    BoxRequest box;
    box.text = QStringLiteral("File Not Found (") + SetupFilePath() + QStringLiteral(")");
    box.title = gAppName;
    box.icon = BoxIcon::Exclamation;
    platform().showBox(box);
    platform().endProgram(1);
}

void ReadDateSetting()
{
    gDateSep = ReadSetup(QStringLiteral("Date"), QStringLiteral("Separator"), true);
    gDateFormat = ReadSetup(QStringLiteral("Date"), QStringLiteral("Format"), true);
    gDateMask = ReadSetup(QStringLiteral("Date"), QStringLiteral("Mask"), true);
    // Upper-cased so later code sees one spelling whatever case the file uses.
    gTimeFormat = ReadSetup(QStringLiteral("Time"), QStringLiteral("Format"), true).toUpper();
}

QString ConvertUcaseKey(const QString& text)
{
    // The file is read again on every call.
    const auto v = ReadProfileString(SetupFilePath(), QStringLiteral("StringKey"),
                                     QStringLiteral("UcaseKey"));
    // "true", "True" and "TRUE" all turn upper-casing on; a missing key leaves the text as it is.
    if (v && v->toUpper() == QStringLiteral("TRUE"))
        return text.toUpper();
    return text;
}

QString ConfigKeyPath()
{
    const QString env = qEnvironmentVariable("ZELK_KEYFILE");
    return env.isEmpty() ? FixedFolder() + QStringLiteral("/scrambler.key") : env;
}

std::optional<quint32> ReadConfigKey(QString* error)
{
    QFile f(ConfigKeyPath());
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The key file %1 cannot be read.").arg(ConfigKeyPath());
        return std::nullopt;
    }
    // Trimmed so a trailing newline is accepted; digits are read in base 10, so "0x1F" fails.
    const QString text = QString::fromLatin1(f.readAll()).trimmed();
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);
    // Values above 4294967295 are refused rather than cut.
    if (!ok || v > 0xFFFFFFFFull) {
        if (error)
            *error = QStringLiteral("The key file %1 does not hold a 32-bit key.").arg(ConfigKeyPath());
        return std::nullopt;
    }
    return static_cast<quint32>(v);
}

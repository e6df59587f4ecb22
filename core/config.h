#pragma once
// The configuration file setup.ini in the fixed folder, read with the profile-file rules:
// sections and keys ignore case, the first match wins, values are trimmed of blanks, one
// pair of enclosing quotes is removed, and a value keeps at most 127 characters.
#include <QString>
#include <optional>

// The fixed folder that holds setup.ini, the report templates and back.bmp.
// ZELK_HOME overrides it (tests and the local run use a folder of their own).
QString FixedFolder();
QString SetupFilePath();          // FixedFolder() + "/setup.ini"
QString ReportFolder();           // FixedFolder() + "/report/"

// Reads one value from an INI file; nullopt when the file, section or key is missing.
std::optional<QString> ReadProfileString(const QString& file, const QString& section,
                                         const QString& key);

// Reads a [section] key of setup.ini.  A required value that is missing or empty shows
// "<path> file corrupted !" and ends the program; an optional one yields "".
QString ReadSetup(const QString& section, const QString& key, bool required);

// Shows "File Not Found (<path>)" and ends the program when setup.ini does not exist.
void RequireSetupFile();

// Reads [Date] Separator, Format, Mask and [Time] Format into the date globals.
void ReadDateSetting();

// Upper-cases Text when [StringKey] UcaseKey is "TRUE" in any case.
QString ConvertUcaseKey(const QString& text);

// The fixed key under which setup.ini holds the database login scrambled.  It is a setting
// kept outside the program: the file named by ZELK_KEYFILE, else scrambler.key in the
// fixed folder, holding the key as decimal digits.
std::optional<quint32> ReadConfigKey(QString* error = nullptr);
QString ConfigKeyPath();

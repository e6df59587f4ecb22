#pragma once
#include <QString>

// The program's built-in title (boxes that name no title of their own) and its version.
inline QString ProgramTitle() { return QStringLiteral("Training and Development"); }
inline int VersionMajor() { return TRAINING_VERSION_MAJOR; }
inline int VersionMinor() { return TRAINING_VERSION_MINOR; }

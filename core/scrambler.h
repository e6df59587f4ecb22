#pragma once
// The reversible keyed scrambler used for stored user passwords and for the database login
// in setup.ini.  It works on character codes 0 to 255 (Latin-1); a text of n characters
// scrambles to n characters.  A character beyond Latin-1 is taken as "?".
#include <QString>

QString EncryptString(const QString& text, quint32 key);
QString DecryptString(const QString& text, quint32 key);

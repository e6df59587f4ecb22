#pragma once
// The name part of an item text whose code stands in its last characters: what comes before
// the code, at most 50 characters, trimmed.  Items built by the server put a single blank and
// the padded code right after a short name, so the first 50 characters alone can hold the code.
#include <QString>

inline QString ItemName(const QString& item, int codeWidth = 10)
{
    return item.left(qMax(0, int(item.size()) - codeWidth)).left(50).trimmed();
}

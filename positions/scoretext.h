#pragma once
// A score typed by the user: a whole number from 0 to 100.
#include <QString>

struct TypedScore {
    int score = 0;      // the number, when refusal is empty
    QString refusal;    // "200" blank, "206" not a whole number, "349" above 100; "" when kept
};

// Reads the trimmed text as a whole number with any count of leading zeros (085 is 85); a
// number too long to read counts as above 100.
TypedScore ReadScore(const QString& typed);

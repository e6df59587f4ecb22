/*
 * Scrambles a Latin-1 text with four XOR passes whose byte multipliers come from the key, and
 * unscrambles it by running the same steps in the opposite order and direction. Each step changes
 * one byte using only neighbours that the same pass does not change afterwards, so every pass can
 * be undone.
 */
#include "core/scrambler.h"

#include <QByteArray>
#include <array>

namespace {

// These eight values are part of every stored password: they never change.
constexpr std::array<quint32, 4> kModulus = {251, 241, 239, 233};
constexpr std::array<quint32, 4> kAddend = {3, 5, 7, 11};

struct Multipliers {
    quint32 m[4];
};

// Each multiplier is key % kModulus[j] + kAddend[j]: key 1000 gives 1000 % 251 + 3 = 250 for the
// first.
Multipliers derive(quint32 key)
{
    Multipliers r{};
    for (int j = 0; j < 4; ++j)
        r.m[j] = key % kModulus[j] + kAddend[j];
    return r;
}

inline quint8 low(quint32 x) { return static_cast<quint8>(x & 0xFF); }

// c is 0-based here; the passes are written with the 1-based positions of their formulas.
void step(QByteArray& c, int i, int j, int k, quint32 m)
{
    c[i - 1] = static_cast<char>(quint8(c[i - 1]) ^ quint8(c[j - 1]) ^ low(quint8(c[k - 1]) * m));
}

} // namespace

QString EncryptString(const QString& text, quint32 key)
{
    const Multipliers mm = derive(key);
    QByteArray c = text.toLatin1();
    const int n = c.size();
    // A text shorter than two characters runs no step at all and comes back unchanged.
    for (int i = 2; i <= n; ++i) step(c, i, i - 1, i - 1, mm.m[0]);
    for (int i = n - 1; i >= 1; --i) step(c, i, i + 1, i + 1, mm.m[1]);
    for (int i = 3; i <= n; ++i) step(c, i, i - 2, i - 1, mm.m[2]);
    for (int i = n - 2; i >= 1; --i) step(c, i, i + 2, i + 1, mm.m[3]);
    return QString::fromLatin1(c);
}

QString DecryptString(const QString& text, quint32 key)
{
    const Multipliers mm = derive(key);
    QByteArray c = text.toLatin1();
    const int n = c.size();
    for (int i = 1; i <= n - 2; ++i) step(c, i, i + 2, i + 1, mm.m[3]);
    for (int i = n; i >= 3; --i) step(c, i, i - 2, i - 1, mm.m[2]);
    for (int i = 1; i <= n - 1; ++i) step(c, i, i + 1, i + 1, mm.m[1]);
    for (int i = n; i >= 2; --i) step(c, i, i - 1, i - 1, mm.m[0]);
    return QString::fromLatin1(c);
}

// Writes the scrambled form of a database login value for setup.ini.
//   trscramble VALUE            scrambles with the configuration key (see ZELK_KEYFILE)
//   trscramble --key N VALUE    scrambles with the key N
//   trscramble -                reads the value from the first line of standard input, so a
//                               password never shows in the process list
// Prints the scrambled value ready to stand after "UserId=" or "Password=".
#include "core/config.h"
#include "core/scrambler.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

// Why a scrambled text cannot stand as a setup.ini value, or "" when it can.
QString unfitForIni(const QString& s)
{
    for (QChar c : s) {
        if (c == u'\0') return QStringLiteral("it holds a NUL character");
        if (c == u'\r' || c == u'\n') return QStringLiteral("it holds a line break");
    }
    if (!s.isEmpty() && (s.front() == u' ' || s.front() == u'\t' || s.back() == u' ' || s.back() == u'\t'))
        return QStringLiteral("it begins or ends with a blank");
    if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
        return QStringLiteral("it is enclosed in quotes");
    if (s.size() > 127) return QStringLiteral("it is longer than 127 characters");
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    std::optional<quint32> key;
    if (args.size() == 3 && args[0] == QStringLiteral("--key")) {
        bool ok = false;
        const qulonglong k = args[1].toULongLong(&ok);
        if (!ok || k > 0xFFFFFFFFull) {
            std::fprintf(stderr, "The key must be a whole number from 0 to 4294967295.\n");
            return 2;
        }
        key = static_cast<quint32>(k);
        args = args.mid(2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: trscramble [--key N] VALUE|-\n");
        return 2;
    }
    if (args[0] == QStringLiteral("-")) {
        QTextStream in(stdin);
        args[0] = in.readLine();
    }
    if (!key) {
        QString error;
        key = ReadConfigKey(&error);
        if (!key) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
    }
    const QString scrambled = EncryptString(args[0], *key);
    const QString why = unfitForIni(scrambled);
    if (!why.isEmpty()) {
        std::fprintf(stderr, "This value cannot be stored in setup.ini once scrambled: %s. "
                             "Choose another value.\n", qPrintable(why));
        return 1;
    }
    const QByteArray out = scrambled.toUtf8();
    std::fwrite(out.constData(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

// The platform seams themselves: the busy pointer's levels and the end of the program.
#include "core/platform.h"
#include "core/testing/scriptedplatform.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

// An inner busy scope ends its own level only: the outer one keeps the hourglass.
TEST(BusyPointer, NestedScopesRestoreTheirOwnLevel)
{
    setPlatform(nullptr);   // the desktop's pointer
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        BusyScope outer;
        {
            BusyScope inner;
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {
// A platform whose exit comes back, as a faulty one might.
class ReturningPlatform : public ScriptedPlatform {
    void exitProgram(int) override {}
};
} // namespace

TEST(EndOfProgramDeathTest, NeverReturnsToTheCaller)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ReturningPlatform p;
            platform().endProgram(1);
            std::fprintf(stderr, "went on after the end");
            std::exit(0);
        },
        "");
}

// The display check counts the display's own pixels: a scaled desktop (here the offscreen
// display at 200 %, in a process of its own since the factor is read at start) reads as
// large as an unscaled one.
TEST(DesktopDisplay, CountsRealPixelsWhateverTheScaling)
{
    setPlatform(nullptr);
    const DisplayInfo d = platform().display();
    const QSize scaled = QGuiApplication::primaryScreen()->geometry().size();
    if (qEnvironmentVariableIsSet("DISPLAY_CHECK_CHILD")) {
        std::printf("PIXELS %dx%d SCALED %dx%d\n", d.width, d.height, scaled.width(), scaled.height());
        return;
    }
    ASSERT_GT(d.width, 0);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY_CHECK_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DesktopDisplay.CountsRealPixelsWhateverTheScaling")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("PIXELS %1x%2 SCALED %3x%4")
                                 .arg(d.width).arg(d.height).arg(d.width / 2).arg(d.height / 2)))
        << out.toStdString();
}

// The platform seams themselves: the busy pointer's levels and the end of the program.
#include "core/platform.h"
#include "core/testing/scriptedplatform.h"

#include <QApplication>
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

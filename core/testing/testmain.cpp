// main() of every test binary: a QApplication (offscreen unless told otherwise), GoogleTest,
// and the binary's database dropped at the end.
#include "core/testing/testdb.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    testdb::dropDatabase();
    return rc;
}

// Test main of the screen tests: real widgets on the offscreen platform.
#include "support/TestEnvironment.h"
#include "ui/uAplicacao.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacao app(argc, argv);
    TestEnv::Init();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Test main of the screen tests: real widgets on the offscreen platform.
#include "support/TestEnvironment.h"
#include "ui/uAplicacao.h"

#include <QFile>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Offscreen, the screen is the smallest the program is made for: 1366 x 768.
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" +
                                       QFile::encodeName(TestEnv::SourceDir() + QStringLiteral("/tests/ui/support/tela-1366x768.json")));
    TAplicacao app(argc, argv);
    TestEnv::Init();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

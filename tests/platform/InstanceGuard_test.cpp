#include "platform/InstanceGuard.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString probePath() { return TestEnv::BinaryDir() + QStringLiteral("/test-bin/guard_probe"); }

// Starts a probe and waits for its first line.
QString startAndRead(QProcess &p, const QString &program, int seconds)
{
    p.start(program, {QString::number(seconds)});
    if (!p.waitForStarted(5000)) return QStringLiteral("NOT STARTED");
    if (!p.waitForReadyRead(10000)) return QStringLiteral("NO ANSWER");
    return QString::fromLatin1(p.readLine()).trimmed();
}
} // namespace

TEST(InstanceGuard, BlockNameIsThePathWithoutSeparators)
{
    EXPECT_EQ(InstanceGuard::blockNameFor(QStringLiteral("C:\\Apps\\Tiss\\Prog.exe")), QStringLiteral("C:AppsTissProg.exe"));
    EXPECT_EQ(InstanceGuard::blockNameFor(QStringLiteral("/opt/Vel/velmorante")), QStringLiteral("optVelvelmorante"));
}

TEST(InstanceGuard, SecondCopyIsRefusedAndRaisesTheFirst)
{
    // A copy of its own, so that parallel test runs never share its name.
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("guard_probe"));
    ASSERT_TRUE(QFile::copy(probePath(), exe));

    QProcess first;
    ASSERT_EQ(startAndRead(first, exe, 20), QStringLiteral("RUNNING"));
    QProcess second;
    EXPECT_EQ(startAndRead(second, exe, 1), QStringLiteral("REFUSED"));
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 3);
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(QString::fromLatin1(first.readLine()).trimmed(), QStringLiteral("RAISED"));
    first.kill();
    first.waitForFinished(5000);

    // A copy that died leaves nothing behind: the next start runs.
    QProcess third;
    EXPECT_EQ(startAndRead(third, exe, 1), QStringLiteral("RUNNING"));
    third.waitForFinished(5000);
}

TEST(InstanceGuard, CopiesInDifferentFoldersRunSideBySide)
{
    QTemporaryDir a, b;
    const QString exeA = a.filePath(QStringLiteral("guard_probe"));
    const QString exeB = b.filePath(QStringLiteral("guard_probe"));
    ASSERT_TRUE(QFile::copy(probePath(), exeA));
    ASSERT_TRUE(QFile::copy(probePath(), exeB));
    QProcess pa, pb;
    EXPECT_EQ(startAndRead(pa, exeA, 3), QStringLiteral("RUNNING"));
    EXPECT_EQ(startAndRead(pb, exeB, 3), QStringLiteral("RUNNING"));
    pa.kill();
    pb.kill();
    pa.waitForFinished(5000);
    pb.waitForFinished(5000);
}

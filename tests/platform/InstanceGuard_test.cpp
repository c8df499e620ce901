/*
 * Starts copies of a probe program as real processes and judges from the words they print, and in
 * places from the files they leave, which copies may run together. The probe is copied into a
 * fresh temporary folder because a copy's identity follows its path. startAndRead launches a copy
 * and gives back its first line; later lines, such as RAISED, are read from the same QProcess.
 * Tests that look at the registration itself also pass a runtime folder, and the socket name
 * worked out in this process matches the probe's only under that same folder.
 */
#include "platform/InstanceGuard.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString probePath() { return TestEnv::BinaryDir() + QStringLiteral("/test-bin/guard_probe"); }

// Starts a probe and waits for its first line; a runtime folder given
// stands for the user who starts it.
QString startAndRead(QProcess &p, const QString &program, int seconds, const QString &runtime = {})
{
    // An empty runtime leaves the child with the inherited environment. Otherwise the whole system
    // environment is copied first, since the one set here replaces it entirely.
    if (!runtime.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        p.setProcessEnvironment(env);
    }
    p.start(program, {QString::number(seconds)});
    // Failures come back as text, so the caller's comparison with RUNNING or REFUSED fails and
    // shows which step stopped.
    if (!p.waitForStarted(5000)) return QStringLiteral("NOT STARTED");
    if (!p.waitForReadyRead(10000)) return QStringLiteral("NO ANSWER");
    return QString::fromLatin1(p.readLine()).trimmed();
}

// The socket a copy of exe started with that runtime folder listens on.
QString socketWith(const QString &exe, const QString &runtime)
{
    // A null value means the variable was not set, which differs from set but empty; the restore
    // below keeps that difference.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // The guard is built and asked for its name while the variable is changed, and is destroyed at
    // the end of this statement.
    const QString socket = InstanceGuard(exe).socketName();
    if (saved.isNull()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", saved);
    return socket;
}
} // namespace

TEST(InstanceGuard, BlockNameIsThePathWithoutSeparators)
{
    // Both kinds of slash go, while the colon and the dot stay.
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
    // The first copy gets 20 seconds so that it is still alive when the second one starts.
    ASSERT_EQ(startAndRead(first, exe, 20), QStringLiteral("RUNNING"));
    QProcess second;
    EXPECT_EQ(startAndRead(second, exe, 1), QStringLiteral("REFUSED"));
    // The exit code means something only once the process has ended.
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 3);
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(QString::fromLatin1(first.readLine()).trimmed(), QStringLiteral("RAISED"));
    first.kill();
    // kill only sends the signal; without this wait the third copy could meet the first still
    // alive.
    first.waitForFinished(5000);

    // A copy that died leaves nothing behind: the next start runs.
    QProcess third;
    EXPECT_EQ(startAndRead(third, exe, 1), QStringLiteral("RUNNING"));
    third.waitForFinished(5000);
}

// A copy killed leaves its file beside the socket; the next start removes it.
TEST(InstanceGuard, FileOfAKilledCopyIsRemovedByTheNextStart)
{
    QTemporaryDir dir, runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString exe = dir.filePath(QStringLiteral("guard_probe"));
    ASSERT_TRUE(QFile::copy(probePath(), exe));
    // Lists the files whose names end in that process number, as in *.copy-4321 for 4321; Hidden
    // also lets in names that begin with a dot.
    auto deCopia = [&](qint64 pid) {
        return QDir(runtime.path()).entryList({QStringLiteral("*.copy-%1").arg(pid)}, QDir::Files | QDir::Hidden);
    };

    QProcess morta;
    ASSERT_EQ(startAndRead(morta, exe, 20, runtime.path()), QStringLiteral("RUNNING"));
    // Taken while the copy lives, because processId gives 0 once it has ended.
    const qint64 pid = morta.processId();
    ASSERT_EQ(deCopia(pid).size(), 1);
    morta.kill();
    ASSERT_TRUE(morta.waitForFinished(5000));
    // Checked before the next start, so that the file's absence afterwards can only come from that
    // start.
    ASSERT_EQ(deCopia(pid).size(), 1) << "a killed copy removes nothing";

    QProcess seguinte;
    EXPECT_EQ(startAndRead(seguinte, exe, 1, runtime.path()), QStringLiteral("RUNNING"));
    EXPECT_TRUE(deCopia(pid).isEmpty());
    seguinte.waitForFinished(5000);
}

TEST(InstanceGuard, CopiesInDifferentFoldersRunSideBySide)
{
    QTemporaryDir a, b;
    // The file name is the same in both folders, so only the folder tells the copies apart.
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

TEST(InstanceGuard, RegistrationLivesInTheUsersRuntimeFolderSoOtherUsersRunSideBySide)
{
    // Two runtime folders stand for two users; all the processes really run under one account.
    QTemporaryDir dir, ana, bruno;
    const QString exe = dir.filePath(QStringLiteral("guard_probe"));
    ASSERT_TRUE(QFile::copy(probePath(), exe));

    QProcess first;
    ASSERT_EQ(startAndRead(first, exe, 20, ana.path()), QStringLiteral("RUNNING"));
    // Qt lists sockets under System, so Files alone would miss this one.
    EXPECT_FALSE(QDir(ana.path()).entryList({QStringLiteral("velmorante-*")}, QDir::System | QDir::Files).isEmpty())
        << "the socket is in the user's runtime folder";
    const QFile::Permissions alheias = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeOther;
    // The mask keeps only the group and other bits. The first copy must still be running, as a
    // missing file also gives no permissions.
    EXPECT_EQ(QFile::permissions(socketWith(exe, ana.path())) & alheias, QFile::Permissions()) << "only the user may connect";
    QProcess otherUser;
    EXPECT_EQ(startAndRead(otherUser, exe, 1, bruno.path()), QStringLiteral("RUNNING"));
    QProcess sameUser;
    EXPECT_EQ(startAndRead(sameUser, exe, 1, ana.path()), QStringLiteral("REFUSED"));
    for (QProcess *p : {&first, &otherUser, &sameUser}) {
        p->kill();
        p->waitForFinished(5000);
    }
}

TEST(InstanceGuard, AFailureToListenIsReportedAndNotTakenForARunningCopy)
{
    QTemporaryDir dir, runtime;
    const QString exe = dir.filePath(QStringLiteral("guard_probe"));
    ASSERT_TRUE(QFile::copy(probePath(), exe));
    // The name the probe will use, seen with the probe's runtime folder.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString socket = InstanceGuard(exe).socketName();
    if (saved.isNull()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", saved);
    // Stops here if the name falls outside the temporary folder, before a folder is made where
    // nothing would remove it.
    ASSERT_TRUE(socket.startsWith(runtime.path()));
    ASSERT_TRUE(QDir().mkpath(socket));   // something not a socket stands where it should be

    QProcess p;
    // The copy cannot listen where a folder stands, yet it must run and only report the failure.
    EXPECT_EQ(startAndRead(p, exe, 1, runtime.path()), QStringLiteral("RUNNING"));
    ASSERT_TRUE(p.waitForFinished(5000));
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("Não foi possível registrar a instância")));
}

// The running copy keeps listening whatever its clients do: one connected
// and silent holds nobody up, a request cut in two writes is still heard.
TEST(InstanceGuard, ASilentClientHoldsNothingUpAndACutRequestIsHeard)
{
    QTemporaryDir dir, runtime;
    const QString exe = dir.filePath(QStringLiteral("guard_probe"));
    ASSERT_TRUE(QFile::copy(probePath(), exe));
    const QString socket = socketWith(exe, runtime.path());

    QProcess first;
    ASSERT_EQ(startAndRead(first, exe, 20, runtime.path()), QStringLiteral("RUNNING"));
    // Stays connected until the test ends, so every later step happens with a silent client
    // present.
    QLocalSocket silent;
    silent.connectToServer(socket);
    ASSERT_TRUE(silent.waitForConnected(5000));
    QProcess second;
    EXPECT_EQ(startAndRead(second, exe, 1, runtime.path()), QStringLiteral("REFUSED"));
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(QString::fromLatin1(first.readLine()).trimmed(), QStringLiteral("RAISED"));

    QLocalSocket cut;
    cut.connectToServer(socket);
    ASSERT_TRUE(cut.waitForConnected(5000));
    // The two writes join into RAISE and a line end; the first copy may act only when the second
    // arrives.
    cut.write("RAI");
    ASSERT_TRUE(cut.waitForBytesWritten(5000));
    // Passing means waiting the full 300 ms with no output.
    EXPECT_FALSE(first.waitForReadyRead(300)) << "half a request raises nothing";
    cut.write("SE\n");
    ASSERT_TRUE(cut.waitForBytesWritten(5000));
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(QString::fromLatin1(first.readLine()).trimmed(), QStringLiteral("RAISED"));
    first.kill();
    first.waitForFinished(5000);
    second.waitForFinished(5000);
}

// The copies of one program file are counted across processes: each live
// copy counts, a killed one stops counting, this process never counts.
TEST(InstanceGuard, OtherCopiesCountsTheLiveProcessesOfThatFile)
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("guard_probe"));
    ASSERT_TRUE(QFile::copy(probePath(), exe));
    // Kept alive throughout on the same path, so the counts of 0 and 1 below also show that this
    // process is left out.
    InstanceGuard own(exe);
    EXPECT_EQ(InstanceGuard::OtherCopies(exe), 0);

    QProcess first, second;
    ASSERT_EQ(startAndRead(first, exe, 20), QStringLiteral("RUNNING"));
    EXPECT_EQ(InstanceGuard::OtherCopies(exe), 1);
    // A refused copy counts while it lives, then not.
    EXPECT_EQ(startAndRead(second, exe, 1), QStringLiteral("REFUSED"));
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(InstanceGuard::OtherCopies(exe), 1);
    // Same folder but another file name: the count goes by the whole path.
    EXPECT_EQ(InstanceGuard::OtherCopies(dir.filePath(QStringLiteral("outro"))), 0);
    first.kill();
    first.waitForFinished(5000);
    EXPECT_EQ(InstanceGuard::OtherCopies(exe), 0);
}

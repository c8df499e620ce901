// The Firebird root of the program: beside the program when it can be, else
// in the user's own private data folder, never in a folder another user
// could have made.
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Runs the preparation with the user's data folder at Data and a program
// folder that cannot hold a root; gives the root chosen (empty: none).
QString RootChosen(const QString &data)
{
    const QByteArray firebird = qgetenv("FIREBIRD"), xdg = qgetenv("XDG_DATA_HOME");
    qunsetenv("FIREBIRD");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    QTemporaryDir program;
    QFile blocker(program.filePath(QStringLiteral("ocupado")));
    EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Connection::prepareEmbeddedEngine(blocker.fileName());   // a file: no folder can go there
    const QString chosen = qEnvironmentVariable("FIREBIRD");
    auto restore = [](const char *name, const QByteArray &v) {
        if (v.isNull()) qunsetenv(name);
        else qputenv(name, v);
    };
    restore("FIREBIRD", firebird);
    restore("XDG_DATA_HOME", xdg);
    return chosen;
}

mode_t Mode(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}
} // namespace

TEST(EmbeddedEngine, FallbackRootIsInTheUsersPrivateDataFolder)
{
    QTemporaryDir data;
    const QString root = RootChosen(data.path());
    const QString folder = data.filePath(QStringLiteral("velmorante"));
    EXPECT_EQ(root, folder + QStringLiteral("/firebird"));
    EXPECT_EQ(Mode(folder), mode_t(0700));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/firebird.conf")));
}

TEST(EmbeddedEngine, AFolderThatIsNotPrivateIsRefused)
{
    struct Caso {
        const char *name;
        // False when this user cannot make the case (only root can give a folder away).
        bool (*prepare)(const QString &folder, const QString &elsewhere);
    };
    const Caso casos[] = {
        {"open to others", [](const QString &f, const QString &) {
             return QDir().mkpath(f) && ::chmod(QFile::encodeName(f).constData(), 0777) == 0;
         }},
        {"a link to another folder", [](const QString &f, const QString &elsewhere) {
             return QFile::link(elsewhere, f);
         }},
        {"owned by another user", [](const QString &f, const QString &) {
             return QDir().mkpath(f) && ::chmod(QFile::encodeName(f).constData(), 0700) == 0
                    && ::chown(QFile::encodeName(f).constData(), ::getuid() + 4321, ::getgid()) == 0;
         }},
    };
    for (const Caso &c : casos) {
        QTemporaryDir data, elsewhere;
        const QString folder = data.filePath(QStringLiteral("velmorante"));
        if (!c.prepare(folder, elsewhere.path())) continue;
        EXPECT_TRUE(RootChosen(data.path()).isEmpty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/firebird"))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("firebird")))) << c.name;
    }
}

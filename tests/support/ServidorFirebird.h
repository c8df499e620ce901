#pragma once
// A Firebird server on 127.0.0.1 for the tests of several workstations
// (scripts/fbserver): the suite's, started once by the ctest fixture, or one
// a test starts for itself when it stops and restarts its server.

#include "platform/Connection.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace TestEnv {

class ProgramFolder;

class FirebirdServer {
public:
    // A server of its own in a new temporary folder; stopped when destroyed.
    static std::unique_ptr<FirebirdServer> StartOwn();
    // The suite's server: the fixture's (build/fbserver); a test program
    // started by hand starts one for itself, stopped when it ends.
    static FirebirdServer &Suite();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    // No server binary on this machine: the tests skip with this reason.
    bool absent() const { return !m_absent.isEmpty(); }
    QString absentReason() const { return m_absent; }
    // Why it could not be started; empty when it runs.
    QString error() const { return m_error; }
    bool usable() const { return !absent() && m_error.isEmpty(); }

    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString folder() const { return m_folder; }

    // A file in the server's data folder, as a workstation names it: "localhost/<port>:<path>".
    QString databaseName(const QString &file) const;
    ConnectionParams params(const QString &file) const;
    // A fresh copy of the current-schema template in the data folder; its database name.
    QString FreshDatabase(const QString &file) const;

    // The server process ended at once (as a crash), or started again on the
    // same root and port; false with error() when it failed.
    bool kill();
    bool restart();

private:
    FirebirdServer() = default;
    bool script(const QString &verb);
    void load();

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_folder;
    QString m_absent;
    QString m_error;
    QString m_user;
    QString m_password;
    int m_port = 0;
    bool m_owned = false;
};

// The program folder's database copied onto the server as File, the
// folder's configuration file pointed at it with the server's credentials,
// and the process's TConfig connected to it through the server.
void PointAtServer(ProgramFolder &folder, const FirebirdServer &server, const QString &file);

// What the workstation processes of RodaEstacoes need to log in to the
// server: their own test-output folder, whose machine settings hold the
// server's password (an empty USERNAME is SYSDBA), kept private and removed
// with this object.
class EstacoesNoServidor {
public:
    explicit EstacoesNoServidor(const FirebirdServer &server);
    QMap<QString, QString> ambiente() const;

private:
    QTemporaryDir m_dir;
};

} // namespace TestEnv

// Skips the test only when no server binary exists; a server that exists
// but did not start fails the test.
#define REQUIRE_FIREBIRD_SERVER(server)                                         \
    do {                                                                        \
        if ((server).absent()) GTEST_SKIP() << (server).absentReason().toStdString(); \
        ASSERT_TRUE((server).error().isEmpty()) << (server).error().toStdString(); \
    } while (0)

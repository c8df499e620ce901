#pragma once
// Keeps a second copy of the program, started by the same user from the
// same executable, from running: the first copy listens on a local socket
// in the user's runtime folder named after the executable's path; a later
// copy that reaches it asks it to come to the front. Copies in other
// folders, and other users' copies, run side by side. Unlike a shared-memory
// count, a crashed copy leaves nothing that blocks the next start.

#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

class InstanceGuard : public QObject {
    Q_OBJECT
public:
    explicit InstanceGuard(const QString &executablePath, QObject *parent = nullptr);
    ~InstanceGuard() override;

    // True when another process holds the registration (it was asked to come
    // to the front); false when this process now holds it, or when the
    // registration failed for another reason (reported, and in lastError()).
    bool CheckPreviousInstance();
    bool holdsRegistration() const { return m_server >= 0; }
    const QString &blockName() const { return m_name; }
    // The full path of the local socket.
    const QString &socketName() const { return m_socketName; }
    const QString &lastError() const { return m_error; }

    // The block name of an executable path: the path without separators.
    static QString blockNameFor(const QString &executablePath);
    // Copies of that executable running now, other than this process: every
    // copy that made a guard (the main window's and a viewer's alike) holds
    // a lock file of its own beside the socket while it lives.
    static int OtherCopies(const QString &executablePath);

signals:
    // Another start asked this process to restore and raise its window.
    void raiseRequested();

private:
    QString copyFile() const;
    void acceptConnections();
    void readConnection(int Fd);
    void closeConnection(int Fd);

    QString m_name;
    QString m_socketName;
    QString m_error;
    // The listening socket (plain AF_UNIX: Qt Network stays out of the start).
    int m_server = -1;
    QSocketNotifier *m_listening = nullptr;
    struct Connection {
        QSocketNotifier *notifier;
        QByteArray received;
    };
    QHash<int, Connection> m_connections;
    // This copy's file beside the socket, held locked while it lives.
    int m_copy = -1;
};

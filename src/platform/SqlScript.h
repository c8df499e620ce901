#pragma once
// Runs an SQL script: statements cut at the terminator (";" unless the
// script says SET TERM, or the caller gives another, such as "^").
// Definition statements are committed each by itself; data statements run
// in the script's transaction, which commits at the end or at a COMMIT of
// the script. A failing statement is reported and the rest still run.

#include <QString>
#include <QStringList>
#include <functional>

class Connection;

class SqlScript {
public:
    using ErrorHandler = std::function<void(const QString &statement, const QString &message)>;

    explicit SqlScript(Connection &connection) : m_conn(connection) {}

    void setTerminator(const QString &t) { m_terminator = t; }
    void setErrorHandler(ErrorHandler h) { m_onError = std::move(h); }

    // Returns the number of statements that failed.
    int run(const QString &script);

    // The statements of a script, comments kept inside a statement, SET TERM removed.
    static QStringList split(const QString &script, const QString &terminator = QStringLiteral(";"));
    static bool isDefinition(const QString &statement);

private:
    Connection &m_conn;
    QString m_terminator = QStringLiteral(";");
    ErrorHandler m_onError;
};

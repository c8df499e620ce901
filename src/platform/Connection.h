#pragma once
// The program's database connection: a thin layer over the Firebird client
// library. It gives what the data modules need and the Qt driver lacks:
// read-committed transactions that wait on locks, exact NUMERIC values,
// CREATE DATABASE and DDL executed immediately.

#include "platform/Currency.h"
#include "platform/Errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct ConnectionParams {
    QString database;           // a file path (embedded) or host:path (server)
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("ISO8859_1");
    QString role;
    int dialect = 3;
};

// Kind of a column or parameter, as the client library describes it.
enum class FieldKind { Unknown, String, FixedString, SmallInt, Integer, BigInt, Numeric, Float,
                       Date, Time, DateTime, TextBlob, BinaryBlob, Boolean };

struct ColumnInfo {
    QString name;      // alias as the query names it
    QString relation;  // table of the column, empty for expressions
    QString origin;    // column name in its table
    FieldKind kind = FieldKind::Unknown;
    int scale = 0;     // decimals of a NUMERIC
    int length = 0;    // characters of a string
    bool nullable = true;
};

// Another transaction holds the row or changed it first (a deadlock, a lock
// or an update conflict): not a fault of the statement.
bool IsLockConflict(const EDatabaseError &e);

// Whether a statement that meets a row another transaction holds waits for
// it (the default) or fails at once with a lock conflict.
enum class LockWait { Wait, NoWait };

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setParams(const ConnectionParams &p) { m_params = p; }
    const ConnectionParams &params() const { return m_params; }

    void open();
    void close();
    bool isOpen() const;

    // Creates an empty database file (dialect 3, ISO8859_1) and leaves it closed.
    static void createDatabase(const ConnectionParams &p, int pageSize = 8192);

    // One explicit transaction at a time; statements outside it run in a
    // transaction of their own that commits when they finish.
    void startTransaction(LockWait Wait = LockWait::Wait);
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs a statement text as it stands, without parameters (DDL, scripts):
    // in the explicit transaction when there is one, else in one of its own;
    // OwnTransaction always commits it alone, beside an explicit transaction.
    enum TransactionUse { CurrentTransaction, OwnTransaction };
    void executeImmediate(const QString &sql, TransactionUse use = CurrentTransaction);
    // Next value of a generator.
    qint64 GenId(const QString &generator, int step = 1);

    // Prepares a statement on another thread and drops it unexecuted: the
    // attachment then knows its tables, which a new attachment reads first
    // (a few milliseconds for the guide table), while this thread goes on.
    void prepareInBackground(const QString &sql);
    // Waits for the preparation above; false when it failed or none ran
    // since the last call. DDL and close() wait for it too.
    bool waitBackgroundPrepare();

    // Raw handles for the query object.
    void *dbHandle();
    void *transactionHandle();   // the explicit transaction, or null
    unsigned long long serial() const { return m_serial; }

    // Firebird's root folder must be set before the first call into the
    // client library; makes one of the program's own in SuperClassic mode so
    // that several embedded processes share one database file.
    // When the program folder cannot hold it, the root goes to the user's
    // private data folder; never to a shared temporary folder.
    static void prepareEmbeddedEngine(const QString &programFolder);
    // The program's folder in the user's data folder, created with mode 0700.
    // Empty when it is not private: a link, another owner, or open to others.
    static QString privateDataFolder();

private:
    friend class SqlQuery;
    friend class SqlCursor;
    // Statements already prepared on this attachment, by text: reused with
    // new parameters, dropped before DDL and when the attachment ends.
    void dropStatements();

    ConnectionParams m_params;
    struct Handles;
    std::unique_ptr<Handles> m_h;
    unsigned long long m_serial = 0;
};

// RAII guard: commits when asked, rolls back when left without commit.
class Transaction {
public:
    // NoWait starts a transaction that never waits on a lock; inside an
    // explicit transaction it is refused, as the caller's would wait.
    explicit Transaction(Connection &c, LockWait Wait = LockWait::Wait);
    ~Transaction();
    void commit();

private:
    Connection &m_conn;
    bool m_own = false;
    bool m_done = false;
};

// A prepared statement with parameters by position or by name (":NAME").
// A SELECT is read whole on exec; rows are then at hand in memory.
class SqlQuery {
public:
    explicit SqlQuery(Connection &c);
    ~SqlQuery();
    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;

    void prepare(const QString &sql);
    // Parameter names in order of appearance (a name used twice appears twice).
    const QStringList &paramNames() const { return m_paramNames; }
    int paramCount() const { return static_cast<int>(m_paramNames.size()); }
    const std::vector<ColumnInfo> &paramInfo() const { return m_paramInfo; }
    void bindValue(int index, const QVariant &v);
    void bindValue(const QString &name, const QVariant &v);   // every occurrence
    void exec();
    // prepare + bind by position + exec
    void exec(const QString &sql, const QVariantList &values = {});

    const std::vector<ColumnInfo> &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;   // -1 when absent; case-insensitive
    const std::vector<std::vector<QVariant>> &rows() const { return m_rows; }
    std::vector<std::vector<QVariant>> takeRows() { return std::move(m_rows); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const QVariant &value(int row, int column) const { return m_rows[row][column]; }
    qint64 rowsAffected() const { return m_rowsAffected; }

    // ":NAME" placeholders turned into "?" outside quotes and comments.
    static QString parseNamedParams(const QString &sql, QStringList *names);

private:
    struct Impl;
    Connection &m_conn;
    std::unique_ptr<Impl> m_impl;
    QStringList m_paramNames;
    std::vector<ColumnInfo> m_paramInfo;
    std::vector<ColumnInfo> m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<QVariant> m_params;
    qint64 m_rowsAffected = 0;
};

// A SELECT read a page at a time: its cursor stays open, in a read-only
// read-committed transaction of its own, until the last row was read or the
// cursor is closed (the connection closes it before it detaches).
class SqlCursor {
public:
    SqlCursor(Connection &c, const QString &sql, const QVariantList &values);
    ~SqlCursor();
    SqlCursor(const SqlCursor &) = delete;
    SqlCursor &operator=(const SqlCursor &) = delete;

    const std::vector<ColumnInfo> &columns() const;
    // Appends up to count rows; the cursor ends by itself after the last one.
    void fetch(int count, std::vector<std::vector<QVariant>> &rows);
    bool atEnd() const;
    void close();

    struct State;

private:
    std::shared_ptr<State> m_st;
};

// Text of a date, time or value for messages ("dd/MM/yyyy").
QString VariantToDisplay(const QVariant &v);

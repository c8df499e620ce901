#include "platform/Connection.h"

#include "platform/ArquivoInteiro.h"
#include "platform/ValorNulo.h"

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTime>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr long kUniqueKeyViolation = 335544665L;   // PRIMARY or UNIQUE KEY constraint
constexpr long kNoDuplicates = 335544349L;         // unique index
constexpr long kTruncamento = 335544321L;          // arithmetic exception, numeric overflow, or string truncation
constexpr long kSqlCodeTruncamento = -802;

[[noreturn]] void raise(const ISC_STATUS *status, const QString &context = {})
{
    QStringList parts;
    char buf[1024];
    const ISC_STATUS *pv = status;
    while (fb_interpret(buf, sizeof buf, &pv) > 0) parts << QString::fromLatin1(buf);
    QString text = parts.join(u'\n');
    if (!context.isEmpty()) text = context + u'\n' + text;
    throw EDatabaseError(text, isc_sqlcode(status), status[1]);
}

// Read committed, record versions, wait on locks, read/write.
const char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                     isc_tpb_rec_version, isc_tpb_wait};
const char kTpbNoWait[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                           isc_tpb_rec_version, isc_tpb_nowait};
// A query that only reads, run on its own: read-only read committed starts
// committed, so its end writes nothing and waits for no disk flush.
const char kTpbLeitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                            isc_tpb_rec_version, isc_tpb_wait};

struct XsqldaPtr {
    XSQLDA *p = nullptr;
    explicit XsqldaPtr(int n = 1) { alloc(n); }
    ~XsqldaPtr() { std::free(p); }
    void alloc(int n)
    {
        std::free(p);
        if (n < 1) n = 1;
        p = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
        p->version = SQLDA_VERSION1;
        p->sqln = static_cast<ISC_SHORT>(n);
    }
};

constexpr qint64 kMjdToJulian = 2400001;

ISC_DATE encodeDate(const QDate &d) { return static_cast<ISC_DATE>(d.toJulianDay() - kMjdToJulian); }
QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(static_cast<qint64>(d) + kMjdToJulian); }
ISC_TIME encodeTime(const QTime &t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

FieldKind kindOf(const XSQLVAR &v)
{
    switch (v.sqltype & ~1) {
    case SQL_TEXT: return FieldKind::FixedString;
    case SQL_VARYING: return FieldKind::String;
    case SQL_SHORT: return v.sqlscale < 0 ? FieldKind::Numeric : FieldKind::SmallInt;
    case SQL_LONG: return v.sqlscale < 0 ? FieldKind::Numeric : FieldKind::Integer;
    case SQL_INT64: return v.sqlscale < 0 ? FieldKind::Numeric : FieldKind::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FieldKind::Float;
    case SQL_TYPE_DATE: return FieldKind::Date;
    case SQL_TYPE_TIME: return FieldKind::Time;
    case SQL_TIMESTAMP: return FieldKind::DateTime;
    case SQL_BLOB: return v.sqlsubtype == 1 ? FieldKind::TextBlob : FieldKind::BinaryBlob;
    case SQL_BOOLEAN: return FieldKind::Boolean;
    default: return FieldKind::Unknown;
    }
}

// The connection speaks ISO-8859-1: a character it cannot carry is refused
// by name, never sent as "?" (what QString::toLatin1 would make of it).
struct TForaDoLatin1 {
    QString Caractere;
    char32_t Codigo;
};

QByteArray paraLatin1(const QString &Texto)
{
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto.at(i);
        if (c.unicode() <= 0xFF) continue;
        if (c.isHighSurrogate() && i + 1 < Texto.size() && Texto.at(i + 1).isLowSurrogate())
            throw TForaDoLatin1{Texto.mid(i, 2), QChar::surrogateToUcs4(c, Texto.at(i + 1))};
        throw TForaDoLatin1{QString(c), c.unicode()};
    }
    return Texto.toLatin1();
}

QString mensagemForaDoLatin1(const TForaDoLatin1 &f, const QString &Onde)
{
    return QStringLiteral("O caractere \"%1\" (U+%2) %3 não existe no conjunto de caracteres do banco de dados (Latin-1): "
                          "troque-o ou retire-o.")
        .arg(f.Caractere, QStringLiteral("%1").arg(uint(f.Codigo), 4, 16, QLatin1Char('0')).toUpper(), Onde);
}

// A text longer than the parameter's column: refused by the binder, which
// names the parameter, before the client library reads its buffer.
struct TTextoLongo {
    qsizetype Caracteres;
    int Cabem;
};

// Most bytes one character takes in a character set, by its Firebird id.
int bytesPorCaractere(int Charset)
{
    switch (Charset) {
    case 3: return 3;   // UNICODE_FSS
    case 4: return 4;   // UTF8
    case 5: case 6: case 44: case 56: case 57: case 67: case 68: case 69: return 2;   // the double-byte sets
    default: return 1;  // NONE, OCTETS, ASCII, ISO8859_x, WINxxxx and the other single-byte sets
    }
}

QByteArray paraLatin1(const QString &Texto, const QString &Onde)
{
    try {
        return paraLatin1(Texto);
    } catch (const TForaDoLatin1 &f) {
        throw EVelmorante(mensagemForaDoLatin1(f, Onde));
    }
}

// The column a positional parameter goes to, read from the command: the
// name before "= ?" (or another comparison), or the column of its place in
// "INSERT INTO T (A, B) VALUES (?, ?)"; empty when neither is found.
QString colunaDoParametro(const QString &Sql, int Indice)
{
    int visto = -1, pos = -1;
    for (int i = 0; i < Sql.size() && pos < 0; ++i) {
        const QChar c = Sql.at(i);
        if (c == u'\'' || c == u'"') {
            const int fim = Sql.indexOf(c, i + 1);
            if (fim < 0) break;
            i = fim;
        } else if (c == u'?' && ++visto == Indice) {
            pos = i;
        }
    }
    if (pos < 0) return QString();
    auto nomeAntes = [&Sql](int i) {
        int fim = i;
        while (fim > 0 && Sql.at(fim - 1).isSpace()) --fim;
        int ini = fim;
        while (ini > 0 && (Sql.at(ini - 1).isLetterOrNumber() || Sql.at(ini - 1) == u'_' || Sql.at(ini - 1) == u'$'
                           || Sql.at(ini - 1) == u'"' || Sql.at(ini - 1) == u'.'))
            --ini;
        return Sql.mid(ini, fim - ini).remove(u'"');
    };
    int antes = pos;
    while (antes > 0 && Sql.at(antes - 1).isSpace()) --antes;
    int op = antes;
    while (op > 0 && QStringLiteral("=<>!").contains(Sql.at(op - 1))) --op;
    if (op < antes) return nomeAntes(op);
    // A place in the VALUES list: the column of the same place in the list of columns.
    const int valores = Sql.lastIndexOf(QStringLiteral("VALUES"), pos, Qt::CaseInsensitive);
    const int abre = Sql.indexOf(u'(', valores);
    const int colunas = Sql.lastIndexOf(u'(', valores);
    const int fecha = Sql.indexOf(u')', colunas);
    if (valores < 0 || abre < 0 || abre > pos || colunas < 0 || fecha < 0 || fecha > valores) return QString();
    const int lugar = int(Sql.mid(abre, pos - abre).count(u','));
    const QStringList nomes = Sql.mid(colunas + 1, fecha - colunas - 1).split(u',');
    return lugar < nomes.size() ? QString(nomes.at(lugar)).remove(u'"').trimmed() : QString();
}

} // namespace

bool EDatabaseError::isUniqueViolation() const noexcept
{
    return m_gdsCode == kUniqueKeyViolation || m_gdsCode == kNoDuplicates;
}

bool IsLockConflict(const EDatabaseError &e)
{
    switch (e.gdsCode()) {
    case 335544336L:   // deadlock
    case 335544345L:   // lock conflict
    case 335544451L:   // update conflicts with concurrent update
    case 335544878L:   // concurrent transaction
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- Connection

namespace {

// A statement prepared on one attachment, with its described areas.
struct PreparedStatement {
    QByteArray sql;          // with "?" for the named parameters
    QStringList names;       // of the parameters, as the text names them
    isc_stmt_handle stmt = 0;
    std::weak_ptr<char> attachment;   // expired once detached: the handle is gone with it
    XsqldaPtr in;
    XsqldaPtr out;
    int stmtType = 0;
    bool oneRow = false;     // an INSERT of one VALUES row: it adds one row or fails
    std::vector<QByteArray> outBuf;
    std::vector<short> outInd;
    std::vector<ColumnInfo> paramInfo;
    std::vector<ColumnInfo> columns;
    size_t lastRows = 0;     // rows of the last run: room for the next one

    void free()
    {
        if (stmt && !attachment.expired()) {
            ISC_STATUS_ARRAY status;
            isc_dsql_free_statement(status, &stmt, DSQL_drop);
        }
        stmt = 0;
    }
    ~PreparedStatement() { free(); }
};

// Enough for the statements a screen or a lot runs over and over.
constexpr int kCachedStatements = 64;

} // namespace

struct Connection::Handles {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // A statement prepared in the background (prepareInBackground); it uses
    // the attachment only, through the client library, which serialises
    // calls on one attachment from several threads.
    std::thread fundo;
    bool fundoPreparou = false;
    std::shared_ptr<char> attachment;
    struct Cached {
        std::shared_ptr<PreparedStatement> st;
        quint64 used = 0;
    };
    QHash<QString, Cached> statements;   // by the text as the caller wrote it
    // Put out of the cache while a query (a dataset's insert) still holds
    // them: dropped with the others, or they would hold their tables.
    std::vector<std::weak_ptr<PreparedStatement>> evicted;
    // Cursors still open: closed before the attachment ends.
    std::vector<std::weak_ptr<SqlCursor::State>> cursors;
    // Statements of ended cursors, prepared and closed: a list opened again
    // takes its own back instead of preparing it anew. One cursor holds a
    // statement at a time.
    struct Ocioso {
        QByteArray text;
        isc_stmt_handle stmt = 0;
    };
    std::vector<Ocioso> ociosos;
    quint64 uses = 0;
    quint64 generation = 0;   // changes whenever the cached statements are dropped

    isc_stmt_handle tomaOcioso(const QByteArray &text)
    {
        for (auto it = ociosos.begin(); it != ociosos.end(); ++it) {
            if (it->text != text) continue;
            const isc_stmt_handle stmt = it->stmt;
            ociosos.erase(it);
            return stmt;
        }
        return 0;
    }
    void guardaOcioso(const QByteArray &text, isc_stmt_handle stmt)
    {
        if (ociosos.size() >= kCachedStatements / 4) {
            ISC_STATUS_ARRAY status;
            isc_dsql_free_statement(status, &ociosos.front().stmt, DSQL_drop);
            ociosos.erase(ociosos.begin());
        }
        ociosos.push_back(Ocioso{text, stmt});
    }

    std::shared_ptr<PreparedStatement> find(const QString &sql)
    {
        auto it = statements.find(sql);
        if (it == statements.end()) return {};
        it->used = ++uses;
        return it->st;
    }
    void keep(const QString &sql, const std::shared_ptr<PreparedStatement> &st)
    {
        if (statements.size() >= kCachedStatements) {
            auto oldest = statements.begin();
            for (auto it = statements.begin(); it != statements.end(); ++it)
                if (it->used < oldest->used) oldest = it;
            if (oldest->st.use_count() > 1) {
                std::erase_if(evicted, [](const std::weak_ptr<PreparedStatement> &w) { return w.expired(); });
                evicted.push_back(oldest->st);
            }
            statements.erase(oldest);
        }
        statements.insert(sql, Cached{st, ++uses});
    }
    void esperaFundo()
    {
        if (fundo.joinable()) fundo.join();
    }
    // Before DDL too: a statement prepared in the background would hold its tables.
    void drop()
    {
        esperaFundo();
        for (auto &c : statements) c.st->free();
        for (const auto &w : evicted)
            if (const auto st = w.lock()) st->free();
        evicted.clear();
        statements.clear();
        for (Ocioso &o : ociosos) {
            ISC_STATUS_ARRAY status;
            isc_dsql_free_statement(status, &o.stmt, DSQL_drop);
        }
        ociosos.clear();
        ++generation;
    }
};

void Connection::dropStatements() { m_h->drop(); }

static void closeCursors(std::vector<std::weak_ptr<SqlCursor::State>> &cursors);

Connection::Connection() : m_h(std::make_unique<Handles>()) {}

Connection::~Connection()
{
    try { close(); } catch (...) {}
}

namespace {
QByteArray buildDpb(const ConnectionParams &p)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto addStr = [&dpb](char tag, const QByteArray &v) {
        if (v.isEmpty()) return;
        dpb.append(tag);
        dpb.append(char(qMin<qsizetype>(v.size(), 255)));
        dpb.append(v.left(255));
    };
    auto addInt = [&dpb](char tag, qint32 v) {
        dpb.append(tag);
        dpb.append(char(4));
        for (int i = 0; i < 4; ++i) dpb.append(char((v >> (8 * i)) & 0xff));
    };
    addStr(isc_dpb_user_name, p.user.toUtf8());
    addStr(isc_dpb_password, p.password.toUtf8());
    addStr(isc_dpb_lc_ctype, p.charset.toLatin1());
    addStr(isc_dpb_sql_role_name, p.role.toUtf8());
    addInt(isc_dpb_sql_dialect, p.dialect);
    dpb.append(char(isc_dpb_utf8_filename));
    dpb.append(char(0));
    return dpb;
}
} // namespace

void Connection::open()
{
    if (isOpen()) return;
    if (m_params.database.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Nome do banco de dados não informado"), 0, 0);
    ISC_STATUS_ARRAY status;
    const QByteArray dpb = buildDpb(m_params);
    const QByteArray path = m_params.database.toUtf8();
    if (isc_attach_database(status, 0, path.constData(), &m_h->db, static_cast<short>(dpb.size()),
                            dpb.constData())) {
        m_h->db = 0;
        raise(status);
    }
    m_h->attachment = std::make_shared<char>();
    ++m_serial;
}

void Connection::close()
{
    waitBackgroundPrepare();
    ISC_STATUS_ARRAY status;
    closeCursors(m_h->cursors);
    m_h->drop();
    if (m_h->tr) {
        isc_rollback_transaction(status, &m_h->tr);
        m_h->tr = 0;
    }
    m_h->attachment.reset();
    if (m_h->db) {
        isc_detach_database(status, &m_h->db);
        m_h->db = 0;
        ++m_serial;
    }
}

bool Connection::isOpen() const { return m_h->db != 0; }

void Connection::createDatabase(const ConnectionParams &p, int pageSize)
{
    auto quoted = [](const QString &s) { QString t = s; t.replace(u'\'', QStringLiteral("''")); return u'\'' + t + u'\''; };
    QString sql = QStringLiteral("CREATE DATABASE %1 USER %2").arg(quoted(p.database), quoted(p.user));
    if (!p.password.isEmpty()) sql += QStringLiteral(" PASSWORD %1").arg(quoted(p.password));
    sql += QStringLiteral(" PAGE_SIZE %1 DEFAULT CHARACTER SET %2").arg(pageSize).arg(p.charset);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray bytes = sql.toUtf8();
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, bytes.constData(), static_cast<unsigned short>(p.dialect), nullptr))
        raise(status);
    isc_detach_database(status, &db);
}

void Connection::startTransaction(LockWait Wait)
{
    if (!isOpen()) throw EVelmorante(QStringLiteral("Conexão com o banco de dados fechada"));
    if (m_h->tr) return;
    ISC_STATUS_ARRAY status;
    const bool espera = Wait == LockWait::Wait;
    if (isc_start_transaction(status, &m_h->tr, 1, &m_h->db,
                              static_cast<unsigned short>(espera ? sizeof kTpb : sizeof kTpbNoWait),
                              espera ? kTpb : kTpbNoWait)) {
        m_h->tr = 0;
        raise(status);
    }
}

void Connection::commit()
{
    if (!m_h->tr) return;
    ISC_STATUS_ARRAY status;
    if (isc_commit_transaction(status, &m_h->tr)) {
        // Not committed is rolled back: a handle kept after a lost server
        // would make every later transaction of this connection a dead one.
        rollback();
        raise(status);
    }
    m_h->tr = 0;
}

void Connection::rollback()
{
    if (!m_h->tr) return;
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &m_h->tr);
    m_h->tr = 0;
}

bool Connection::inTransaction() const { return m_h->tr != 0; }

void Connection::prepareInBackground(const QString &sql)
{
    waitBackgroundPrepare();
    if (!isOpen()) return;
    QByteArray bytes;
    try {
        bytes = paraLatin1(sql, QStringLiteral("do comando SQL"));
    } catch (const std::exception &) {
        return;
    }
    Handles &h = *m_h;
    // Without a thread to spare nothing is lost: the statement's first run prepares it.
    try {
        h.fundo = std::thread([&h, db = h.db, bytes = std::move(bytes), dialect = m_params.dialect]() mutable {
            ISC_STATUS_ARRAY status;
            isc_tr_handle tr = 0;
            isc_stmt_handle stmt = 0;
            const auto tpb = static_cast<unsigned short>(sizeof kTpbLeitura);
            bool ok = !isc_start_transaction(status, &tr, 1, &db, tpb, kTpbLeitura) &&
                      !isc_dsql_allocate_statement(status, &db, &stmt) &&
                      !isc_dsql_prepare(status, &tr, &stmt, 0, bytes.constData(), static_cast<unsigned short>(dialect),
                                        nullptr);
            if (stmt && isc_dsql_free_statement(status, &stmt, DSQL_drop)) ok = false;
            if (tr && isc_commit_transaction(status, &tr)) {
                ok = false;
                isc_rollback_transaction(status, &tr);
            }
            h.fundoPreparou = ok;
        });
    } catch (const std::system_error &) {
    }
}

bool Connection::waitBackgroundPrepare()
{
    m_h->esperaFundo();
    const bool ok = m_h->fundoPreparou;
    m_h->fundoPreparou = false;
    return ok;
}

void *Connection::dbHandle() { return &m_h->db; }
void *Connection::transactionHandle() { return m_h->tr ? &m_h->tr : nullptr; }

void Connection::executeImmediate(const QString &sql, TransactionUse use)
{
    if (!isOpen()) throw EVelmorante(QStringLiteral("Conexão com o banco de dados fechada"));
    // Texts run here are DDL and scripts: a statement kept prepared would
    // hold the tables they change, or describe them as they were.
    m_h->drop();
    ISC_STATUS_ARRAY status;
    const QByteArray bytes = paraLatin1(sql, QStringLiteral("do comando SQL"));
    if (m_h->tr && use == CurrentTransaction) {
        if (isc_dsql_execute_immediate(status, &m_h->db, &m_h->tr, 0, bytes.constData(),
                                       static_cast<unsigned short>(m_params.dialect), nullptr))
            raise(status);
        return;
    }
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, &m_h->db, static_cast<unsigned short>(sizeof kTpb), kTpb)) raise(status);
    if (isc_dsql_execute_immediate(status, &m_h->db, &tr, 0, bytes.constData(),
                                   static_cast<unsigned short>(m_params.dialect), nullptr)) {
        ISC_STATUS_ARRAY s2;
        isc_rollback_transaction(s2, &tr);
        raise(status);
    }
    if (isc_commit_transaction(status, &tr)) {
        ISC_STATUS_ARRAY s2;
        isc_rollback_transaction(s2, &tr);
        raise(status);
    }
}

qint64 Connection::GenId(const QString &generator, int step)
{
    // The generator name comes from code only; it is checked to be a plain identifier.
    for (QChar c : generator)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'$'))
            throw EVelmorante(QStringLiteral("Nome de gerador inválido: %1").arg(generator));
    SqlQuery q(*this);
    q.exec(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step));
    return q.value(0, 0).toLongLong();
}

void Connection::prepareEmbeddedEngine(const QString &programFolder)
{
    if (qEnvironmentVariableIsSet("FIREBIRD")) return;   // the installation chose its own root
    static const char *const candidates[] = {"/usr/lib/x86_64-linux-gnu/firebird/3.0",
                                             "/usr/lib/aarch64-linux-gnu/firebird/3.0",
                                             "/usr/lib/firebird/3.0", "/opt/firebird"};
    QString system;
    for (const char *c : candidates)
        if (QFileInfo::exists(QString::fromLatin1(c) + QStringLiteral("/plugins"))) { system = QString::fromLatin1(c); break; }
    if (system.isEmpty()) return;

    auto makeRoot = [&](const QString &root) -> bool {
        if (!QDir().mkpath(root)) return false;
        // Several embedded processes share one database file. Each attachment has a cache of its
        // own: the engine's 256 pages of that mode hold less than a busy clinic's lists walk, which
        // then read their pages again at every search; 2048 is the engine's own default elsewhere.
        const QByteArray conf = "# Several embedded processes share one database file.\nServerMode = SuperClassic\n"
                                "DefaultDbCachePages = 2048\n";
        QFile f(root + QStringLiteral("/firebird.conf"));
        if (!f.exists() || (f.open(QIODevice::ReadOnly) && f.readAll() != conf)) {
            f.close();
            try {
                GravaArquivoInteiro(f.fileName(), conf);
            } catch (const EVelmorante &) {
                return false;
            }
        }
        f.close();
        // The character sets are copied: the engine refuses an intl module
        // reached through a link to another root.
        const QString intl = root + QStringLiteral("/intl");
        if (QFileInfo(intl).isSymLink()) QFile::remove(intl);
        QDir().mkpath(intl);
        for (const QFileInfo &src : QDir(system + QStringLiteral("/intl")).entryInfoList(QDir::Files)) {
            const QString dst = intl + u'/' + src.fileName();
            const QFileInfo di(dst);
            if (di.exists() && di.size() == src.size() && di.lastModified() >= src.lastModified()) continue;
            QFile::remove(dst);
            if (!QFile::copy(src.absoluteFilePath(), dst)) return false;
        }
        for (const char *entry : {"plugins", "firebird.msg", "plugins.conf", "lib", "UDF"}) {
            const QString target = system + u'/' + QString::fromLatin1(entry);
            const QString link = root + u'/' + QString::fromLatin1(entry);
            if (!QFileInfo::exists(target)) continue;
            const QFileInfo li(link);
            if (li.isSymLink() && li.symLinkTarget() == target) continue;
            QFile::remove(link);
            if (!QFile::link(target, link)) return false;
        }
        return true;
    };
    QString root = programFolder + QStringLiteral("/firebird");
    if (!makeRoot(root)) {
        const QString own = privateDataFolder();
        if (own.isEmpty()) return;
        root = own + QStringLiteral("/firebird");
        if (!makeRoot(root)) return;
    }
    qputenv("FIREBIRD", QFile::encodeName(root));
}

QString Connection::privateDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty() || !QDir().mkpath(base)) return {};
    const QString folder = base + QStringLiteral("/velmorante");
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST) return {};
    // Made by someone else, or opened to others: a root there could be changed
    // under this user's feet.
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
        || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return folder;
}

// --------------------------------------------------------------- Transaction

Transaction::Transaction(Connection &c, LockWait Wait) : m_conn(c)
{
    if (Wait == LockWait::NoWait && c.inTransaction())
        throw EVelmorante(QStringLiteral("Uma operação sem espera não pode correr dentro de outra transação"));
    if (!c.inTransaction()) {
        c.startTransaction(Wait);
        m_own = true;
    }
}

Transaction::~Transaction()
{
    if (m_own && !m_done) {
        try { m_conn.rollback(); } catch (...) {}
    }
}

void Transaction::commit()
{
    if (m_own && !m_done) m_conn.commit();
    m_done = true;
}

// ------------------------------------------------------------------ SqlQuery

struct SqlQuery::Impl {
    std::shared_ptr<PreparedStatement> ps;
    unsigned long long serial = 0;
    quint64 generation = 0;
    QString text;
    QByteArray sql;
    // The input area of the runs, kept between them: a heap that a dataset
    // has filled made its allocation the dearest part of a small insert.
    XsqldaPtr in{1};
    std::vector<QByteArray> inBuf;
    std::vector<short> inInd;
};

SqlQuery::SqlQuery(Connection &c) : m_conn(c), m_impl(std::make_unique<Impl>()) {}

SqlQuery::~SqlQuery() = default;

QString SqlQuery::parseNamedParams(const QString &sql, QStringList *names)
{
    // Copied in runs between the named placeholders: a report's block of a
    // few kilobytes is parsed on every open.
    QString out;
    out.reserve(sql.size());
    const QChar *s = sql.constData();
    const int n = sql.size();
    int copiado = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) { i += 2; continue; }
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            const int end = sql.indexOf(u'\n', i);
            i = (end < 0 ? n : end) - 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = (end < 0 ? n : end + 2) - 1;
            continue;
        }
        if (c == u'?') {
            if (names) names->append(QString());
            continue;
        }
        if (c == u':' && i + 1 < n && (s[i + 1].isLetter() || s[i + 1] == u'_')) {
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$')) ++j;
            if (names) names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out.append(s + copiado, i - copiado);
            out += u'?';
            copiado = j;
            i = j - 1;
        }
    }
    out.append(s + copiado, n - copiado);
    return out;
}

void SqlQuery::prepare(const QString &sql)
{
    m_impl->ps.reset();
    m_impl->text = sql;
    if (const auto ps = m_conn.isOpen() ? m_conn.m_h->find(sql) : nullptr) {
        // Parsed when it was prepared.
        m_paramNames = ps->names;
        m_impl->sql = ps->sql;
    } else {
        m_paramNames.clear();
        m_impl->sql = paraLatin1(parseNamedParams(sql, &m_paramNames), QStringLiteral("do comando SQL"));
    }
    m_params.assign(m_paramNames.size(), QVariant());
    m_paramInfo.clear();
    m_columns.clear();
    m_rows.clear();
}

void SqlQuery::bindValue(int index, const QVariant &v)
{
    if (index < 0 || index >= static_cast<int>(m_params.size()))
        throw EVelmorante(QStringLiteral("Parâmetro %1 inexistente").arg(index));
    // Rebound for every row of a loop: a copy swapped in costs half of an assignment.
    QVariant(v).swap(m_params[index]);
}

void SqlQuery::bindValue(const QString &name, const QVariant &v)
{
    const QString key = name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper();
    bool found = false;
    for (int i = 0; i < m_paramNames.size(); ++i)
        if (m_paramNames[i] == key) { m_params[i] = v; found = true; }
    if (!found) throw EVelmorante(QStringLiteral("Parâmetro %1 inexistente").arg(name));
}

int SqlQuery::columnIndex(const QString &name) const
{
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void SqlQuery::exec(const QString &sql, const QVariantList &values)
{
    prepare(sql);
    for (int i = 0; i < values.size() && i < paramCount(); ++i) bindValue(i, values[i]);
    exec();
}

namespace {

ColumnInfo infoOf(const XSQLVAR &v)
{
    ColumnInfo c;
    c.name = QString::fromLatin1(v.aliasname, v.aliasname_length);
    c.relation = QString::fromLatin1(v.relname, v.relname_length);
    c.origin = QString::fromLatin1(v.sqlname, v.sqlname_length);
    c.kind = kindOf(v);
    c.scale = -v.sqlscale;
    c.length = v.sqllen;
    c.nullable = (v.sqltype & 1) != 0;
    return c;
}

QVariant readBlob(isc_db_handle *db, isc_tr_handle *tr, ISC_QUAD id, bool text)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, db, tr, &blob, &id, 0, nullptr)) raise(status);
    QByteArray data;
    char seg[32768];
    for (;;) {
        unsigned short len = 0;
        const ISC_STATUS rc = isc_get_segment(status, &blob, &len, sizeof seg, seg);
        if (rc == 0 || status[1] == isc_segment) {
            data.append(seg, len);
            continue;
        }
        if (status[1] == isc_segstr_eof) break;
        ISC_STATUS_ARRAY s2;
        isc_close_blob(s2, &blob);
        raise(status);
    }
    isc_close_blob(status, &blob);
    if (text) return QString::fromLatin1(data);
    return data;
}

ISC_QUAD writeBlob(isc_db_handle *db, isc_tr_handle *tr, const QByteArray &data)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    if (isc_create_blob2(status, db, tr, &blob, &id, 0, nullptr)) raise(status);
    qsizetype pos = 0;
    while (pos < data.size()) {
        const unsigned short len = static_cast<unsigned short>(qMin<qsizetype>(data.size() - pos, 32768));
        if (isc_put_segment(status, &blob, len, data.constData() + pos)) {
            ISC_STATUS_ARRAY s2;
            isc_cancel_blob(s2, &blob);
            raise(status);
        }
        pos += len;
    }
    if (isc_close_blob(status, &blob)) raise(status);
    return id;
}

// The text built in place: no copy of it into the value.
QVariant textValue(const char *d, int n)
{
    QVariant v(QMetaType::fromType<QString>());
    *static_cast<QString *>(v.data()) = QString::fromLatin1(d, n);
    return v;
}

const QVariant &decodeTimestamp(const ISC_TIMESTAMP &x)
{
    // A local date and time costs the C library a look at the time zone
    // file on every call: a column's rows often repeat the same moment.
    thread_local ISC_TIMESTAMP last{-1, 0};
    thread_local QVariant value;
    if (x.timestamp_date != last.timestamp_date || x.timestamp_time != last.timestamp_time) {
        value = QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time));
        last = x;
    }
    return value;
}

QVariant readValue(const XSQLVAR &v, isc_db_handle *db, isc_tr_handle *tr)
{
    if ((v.sqltype & 1) && *v.sqlind < 0) return QVariant();
    const char *d = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_TEXT: {
        int n = v.sqllen;
        while (n > 0 && d[n - 1] == ' ') --n;
        return textValue(d, n);
    }
    case SQL_VARYING: {
        short len;
        std::memcpy(&len, d, sizeof len);
        return textValue(d + 2, len);
    }
    case SQL_SHORT: {
        short x; std::memcpy(&x, d, sizeof x);
        if (v.sqlscale < 0) return QVariant::fromValue(Currency::fromScaled(x, -v.sqlscale));
        return int(x);
    }
    case SQL_LONG: {
        ISC_LONG x; std::memcpy(&x, d, sizeof x);
        if (v.sqlscale < 0) return QVariant::fromValue(Currency::fromScaled(x, -v.sqlscale));
        return int(x);
    }
    case SQL_INT64: {
        ISC_INT64 x; std::memcpy(&x, d, sizeof x);
        if (v.sqlscale < 0) return QVariant::fromValue(Currency::fromScaled(x, -v.sqlscale));
        return qlonglong(x);
    }
    case SQL_FLOAT: { float x; std::memcpy(&x, d, sizeof x); return double(x); }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: { double x; std::memcpy(&x, d, sizeof x); return x; }
    case SQL_TYPE_DATE: { ISC_DATE x; std::memcpy(&x, d, sizeof x); return decodeDate(x); }
    case SQL_TYPE_TIME: { ISC_TIME x; std::memcpy(&x, d, sizeof x); return decodeTime(x); }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP x; std::memcpy(&x, d, sizeof x);
        return decodeTimestamp(x);
    }
    case SQL_BLOB: {
        ISC_QUAD id; std::memcpy(&id, d, sizeof id);
        return readBlob(db, tr, id, v.sqlsubtype == 1);
    }
    case SQL_BOOLEAN: return *reinterpret_cast<const unsigned char *>(d) != 0;
    default: return QVariant();
    }
}

// Characters of a CHAR or VARCHAR column as fetched (CHAR without its
// trailing blanks); false for a null or another type.
bool textOf(const XSQLVAR &v, const char *&d, int &n)
{
    if ((v.sqltype & 1) && *v.sqlind < 0) return false;
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        d = v.sqldata;
        n = v.sqllen;
        while (n > 0 && d[n - 1] == ' ') --n;
        return true;
    case SQL_VARYING: {
        short len;
        std::memcpy(&len, v.sqldata, sizeof len);
        d = v.sqldata + 2;
        n = len;
        return true;
    }
    default:
        return false;
    }
}

// Latin-1 to UTF-16, sixteen characters a step where the machine has SSE2.
void widenLatin1(char16_t *out, const char *in, int n)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < n; ++i) out[i] = static_cast<unsigned char>(in[i]);
}

// The texts of a result in blocks of characters that many of them share,
// instead of one allocation each: a result read whole was mostly the cost
// of its strings. Each text is a QString of its own over a part of a block,
// sharing it as copies of a QString do: changing one copies it out first,
// and a block goes when its last text goes. Blocks grow with the result up
// to 64 KB, so a text kept alone keeps at most that much.
class TextBlocks {
public:
    TextBlocks() = default;
    TextBlocks(const TextBlocks &) = delete;
    TextBlocks &operator=(const TextBlocks &) = delete;
    ~TextBlocks() { release(); }

    // The texts of one fetched row.
    class Row {
    public:
        Row(TextBlocks &blocks, const XSQLDA &da) : m_blocks(blocks)
        {
            qsizetype chars = 0;
            for (int c = 0; c < da.sqld; ++c) {
                const char *d;
                int n;
                if (textOf(da.sqlvar[c], d, n) && n > 0) {
                    chars += n + 1;
                    ++m_left;
                }
            }
            if (m_left) blocks.reserve(chars, m_left);
        }
        ~Row()
        {
            // A failure half way: the references of the texts never made.
            if (m_left) m_blocks.m_header->ref_.fetchAndSubRelaxed(m_left);
        }
        Row(const Row &) = delete;
        Row &operator=(const Row &) = delete;

        QString take(const char *d, int n)
        {
            if (n == 0) return QString::fromLatin1(d, n);
            --m_left;
            return m_blocks.take(d, n);
        }

    private:
        TextBlocks &m_blocks;
        int m_left = 0;
    };

private:
    static constexpr qsizetype kLargest = 32 * 1024;   // characters

    void reserve(qsizetype chars, int count)
    {
        if (chars > m_room) {
            release();
            const qsizetype size = std::max(chars, m_grow);
            m_grow = std::min(size * 2, kLargest);
            auto [header, data] = QTypedArrayData<char16_t>::allocate(size);
            Q_CHECK_PTR(header);
            m_header = header;   // its one reference held here until the next block
            m_next = data;
            m_room = size;
        }
        m_header->ref_.fetchAndAddRelaxed(count);
    }
    QString take(const char *d, int n)
    {
        char16_t *p = m_next;
        widenLatin1(p, d, n);
        p[n] = 0;
        m_next += n + 1;
        m_room -= n + 1;
        return QString(QStringPrivate(m_header, p, n));
    }
    void release()
    {
        if (m_header && !m_header->deref()) QTypedArrayData<char16_t>::deallocate(m_header);
        m_header = nullptr;
        m_room = 0;
    }

    QTypedArrayData<char16_t> *m_header = nullptr;
    char16_t *m_next = nullptr;
    qsizetype m_room = 0;
    qsizetype m_grow = 256;
};

// Appends the values of the fetched row to row, built in place.
void fetchedRow(const XSQLDA &da, std::vector<QVariant> &row, TextBlocks &blocks, isc_db_handle *db,
                isc_tr_handle *tr)
{
    const int ncol = da.sqld;
    TextBlocks::Row texts(blocks, da);
    for (int c = 0; c < ncol; ++c) {
        const XSQLVAR &v = da.sqlvar[c];
        const char *d = v.sqldata;
        if ((v.sqltype & 1) && *v.sqlind < 0) {
            row.emplace_back();
            continue;
        }
        // A scaled integer is money; SMALLINT and INTEGER give an int.
        const auto inteiro = [&](qlonglong x, bool longo) {
            if (v.sqlscale < 0) {
                const Currency m = Currency::fromScaled(x, -v.sqlscale);
                row.emplace_back(QMetaType::fromType<Currency>(), &m);
            } else if (longo) {
                row.emplace_back(x);
            } else {
                row.emplace_back(int(x));
            }
        };
        switch (v.sqltype & ~1) {
        case SQL_TEXT:
        case SQL_VARYING: {
            int n;
            textOf(v, d, n);
            QVariant &t = row.emplace_back(QMetaType::fromType<QString>());
            *static_cast<QString *>(t.data()) = texts.take(d, n);
            break;
        }
        case SQL_SHORT: { short x; std::memcpy(&x, d, sizeof x); inteiro(qlonglong(x), false); break; }
        case SQL_LONG: { ISC_LONG x; std::memcpy(&x, d, sizeof x); inteiro(qlonglong(x), false); break; }
        case SQL_INT64: { ISC_INT64 x; std::memcpy(&x, d, sizeof x); inteiro(qlonglong(x), true); break; }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: { double x; std::memcpy(&x, d, sizeof x); row.emplace_back(x); break; }
        case SQL_TYPE_DATE: { ISC_DATE x; std::memcpy(&x, d, sizeof x); row.emplace_back(decodeDate(x)); break; }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x; std::memcpy(&x, d, sizeof x);
            row.push_back(decodeTimestamp(x));
            break;
        }
        default:
            row.push_back(readValue(v, db, tr));
            break;
        }
    }
}

// Room for len bytes in a buffer kept between runs.
char *room(QByteArray &buf, int len)
{
    if (buf.size() < len || !buf.isDetached()) buf = QByteArray(len, Qt::Uninitialized);
    return buf.data();
}

// Character sets that read a VARCHAR's bytes as they are (none, octets,
// ISO8859_1): a parameter described in one takes the text without the
// server converting it on every run.
bool leBytesComoSao(int Charset) { return Charset == 0 || Charset == 1 || Charset == 21; }

// The VARCHAR of n bytes at d (its text from d + 2, in the buffer kept
// between runs) bound to the variable. Its declared length is the
// buffer's, which the client library copies whole.
void ligaVarchar(XSQLVAR &v, char *d, short n)
{
    std::memcpy(d, &n, sizeof n);
    v.sqldata = d;
    v.sqltype = SQL_VARYING | 1;
    v.sqllen = n;
}

// A text that fits its VARCHAR, of such a character set, written straight
// into the buffer kept between runs. False, with nothing bound, for any
// other text: the general road binds it or refuses it.
bool latin1DentroDoVarchar(XSQLVAR &v, QByteArray &buf, const QString &s)
{
    if ((v.sqltype & ~1) != SQL_VARYING || !leBytesComoSao(v.sqlsubtype & 0xff)) return false;
    const qsizetype n = s.size();
    if (n > v.sqllen) return false;
    char *d = room(buf, int(n) + 2);
    const ushort *c = s.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] > 0xFF) return false;
        d[2 + i] = char(c[i]);
    }
    ligaVarchar(v, d, static_cast<short>(n));
    return true;
}

// Fills one input variable from a value; the server converts to the column's type.
void bindInput(XSQLVAR &v, QByteArray &buf, short &ind, const QVariant &val, isc_db_handle *db, isc_tr_handle *tr)
{
    const int described = v.sqltype & ~1;
    v.sqlind = &ind;
    ind = 0;
    if (ValorNulo(val)) {
        ind = -1;
        v.sqltype = static_cast<ISC_SHORT>(described | 1);
        const int len = qMax<int>(v.sqllen, 8) + 2;
        v.sqldata = room(buf, len);
        std::memset(v.sqldata, 0, size_t(len));
        return;
    }
    auto setText = [&](QByteArray bytes) {
        const int charset = v.sqlsubtype & 0xff;
        if (described == SQL_VARYING || described == SQL_TEXT) {
            // The column's length in characters: the bytes are Latin-1, one a
            // character. Blanks past it are dropped, as the server does.
            const int cabem = v.sqllen / bytesPorCaractere(charset);
            if (bytes.size() > cabem) {
                qsizetype fim = bytes.size();
                while (fim > cabem && bytes.at(fim - 1) == ' ') --fim;
                if (fim > cabem) throw TTextoLongo{bytes.size(), cabem};
                bytes.truncate(cabem);
            }
        }
        // Into a VARCHAR of such a character set, as the statement describes it.
        if (described == SQL_VARYING && leBytesComoSao(charset)) {
            const short n = static_cast<short>(bytes.size());
            char *d = room(buf, n + 2);
            std::memcpy(d + 2, bytes.constData(), size_t(n));
            ligaVarchar(v, d, n);
            return;
        }
        buf = bytes;
        if (buf.isEmpty()) buf.reserve(1);
        v.sqltype = SQL_TEXT | 1;
        v.sqlsubtype = 0;
        v.sqlscale = 0;
        v.sqllen = static_cast<ISC_SHORT>(bytes.size());
        // Only read by the client library: no copy of the shared bytes.
        v.sqldata = const_cast<char *>(buf.constData());
    };
    auto setRaw = [&](int type, int scale, const void *data, int len) {
        v.sqldata = room(buf, len);
        std::memcpy(v.sqldata, data, size_t(len));
        v.sqltype = static_cast<ISC_SHORT>(type | 1);
        v.sqlscale = static_cast<ISC_SHORT>(scale);
        v.sqllen = static_cast<ISC_SHORT>(len);
    };
    // An integer in the described type when it holds it: the statement then
    // takes the value as it stands instead of converting it on every run.
    auto setInteger = [&](ISC_INT64 x, int scale) {
        if (described == SQL_INT64) {
            setRaw(SQL_INT64, scale, &x, sizeof x);
            return true;
        }
        if (described == SQL_LONG && x >= INT32_MIN && x <= INT32_MAX) {
            const ISC_LONG n = static_cast<ISC_LONG>(x);
            setRaw(SQL_LONG, scale, &n, sizeof n);
            return true;
        }
        if (described == SQL_SHORT && x >= INT16_MIN && x <= INT16_MAX) {
            const short n = static_cast<short>(x);
            setRaw(SQL_SHORT, scale, &n, sizeof n);
            return true;
        }
        return false;
    };
    if (described == SQL_BLOB) {
        const QByteArray bytes = val.typeId() == QMetaType::QByteArray ? val.toByteArray() : paraLatin1(val.toString());
        const ISC_QUAD id = writeBlob(db, tr, bytes);
        const short sub = v.sqlsubtype;
        setRaw(SQL_BLOB, 0, &id, sizeof id);
        v.sqlsubtype = sub;
        return;
    }
    if (val.userType() == qMetaTypeId<Currency>()) {
        const ISC_INT64 raw = val.value<Currency>().raw();
        // In the column's own scale when no digit is lost there.
        if ((described == SQL_INT64 || described == SQL_LONG) && v.sqlscale <= 0 && v.sqlscale >= -4) {
            static constexpr ISC_INT64 kPassos[] = {1, 10, 100, 1000, 10000};   // by scale, from -4
            const ISC_INT64 passo = kPassos[4 + v.sqlscale];
            if (raw % passo == 0 && setInteger(raw / passo, v.sqlscale)) return;
        }
        setRaw(SQL_INT64, -4, &raw, sizeof raw);
        return;
    }
    switch (val.typeId()) {
    case QMetaType::Bool:
        if (described == SQL_BOOLEAN) {
            const unsigned char b = val.toBool() ? 1 : 0;
            setRaw(SQL_BOOLEAN, 0, &b, 1);
        } else {
            const ISC_INT64 x = val.toBool() ? 1 : 0;
            setRaw(SQL_INT64, 0, &x, sizeof x);
        }
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: {
        const ISC_INT64 x = val.toLongLong();
        if (v.sqlscale == 0 && setInteger(x, 0)) return;
        setRaw(SQL_INT64, 0, &x, sizeof x);
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = val.toDouble();
        setRaw(SQL_DOUBLE, 0, &x, sizeof x);
        return;
    }
    case QMetaType::QDate: {
        const ISC_DATE x = encodeDate(val.toDate());
        setRaw(SQL_TYPE_DATE, 0, &x, sizeof x);
        return;
    }
    case QMetaType::QTime: {
        const ISC_TIME x = encodeTime(val.toTime());
        setRaw(SQL_TYPE_TIME, 0, &x, sizeof x);
        return;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = val.toDateTime();
        ISC_TIMESTAMP x;
        x.timestamp_date = encodeDate(dt.date());
        x.timestamp_time = encodeTime(dt.time());
        setRaw(SQL_TIMESTAMP, 0, &x, sizeof x);
        return;
    }
    case QMetaType::QByteArray:
        setText(val.toByteArray());
        return;
    case QMetaType::QString:
        if (latin1DentroDoVarchar(v, buf, *static_cast<const QString *>(val.constData()))) return;
        setText(paraLatin1(val.toString()));
        return;
    default:
        setText(paraLatin1(val.toString()));
        return;
    }
}

void allocOutput(XSQLDA *da, std::vector<QByteArray> &bufs, std::vector<short> &inds)
{
    bufs.assign(da->sqld, QByteArray());
    inds.assign(da->sqld, 0);
    for (int i = 0; i < da->sqld; ++i) {
        XSQLVAR &v = da->sqlvar[i];
        int len = v.sqllen;
        if ((v.sqltype & ~1) == SQL_VARYING) len += 2;
        bufs[i] = QByteArray(qMax(len, 8) + 8, '\0');
        v.sqldata = bufs[i].data();
        v.sqlind = &inds[i];
    }
}

// Whether an INSERT adds one VALUES row (or DEFAULT VALUES): a VALUES and no
// SELECT outside quotes, comments and parentheses. Its count is then known
// without asking the server.
bool insertsOneRow(const QByteArray &sql)
{
    bool values = false;
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            for (++i; i < n; ++i) {
                if (sql[i] != c) continue;
                if (i + 1 < n && sql[i + 1] == c) ++i;   // a doubled quote
                else break;
            }
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            qsizetype j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_' || sql[j] == '$')) ++j;
            if (depth == 0) {
                const QByteArray word = sql.mid(i, j - i).toUpper();
                if (word == "SELECT" || word == "WITH" || word == "MERGE" || word == "UPDATE") return false;
                if (word == "VALUES") values = true;
            }
            i = j - 1;
        }
    }
    return values;
}

int statementType(isc_stmt_handle *stmt)
{
    ISC_STATUS_ARRAY status;
    const char item = isc_info_sql_stmt_type;
    char buf[16] = {};
    if (isc_dsql_sql_info(status, stmt, 1, &item, sizeof buf, buf)) raise(status);
    if (buf[0] != isc_info_sql_stmt_type) return 0;
    const short len = static_cast<short>(isc_vax_integer(buf + 1, 2));
    return static_cast<int>(isc_vax_integer(buf + 3, len));
}

qint64 recordsAffected(isc_stmt_handle *stmt)
{
    ISC_STATUS_ARRAY status;
    const char item = isc_info_sql_records;
    char buf[64] = {};
    if (isc_dsql_sql_info(status, stmt, 1, &item, sizeof buf, buf)) return 0;
    if (buf[0] != isc_info_sql_records) return 0;
    qint64 total = 0;
    const char *p = buf + 3;
    while (*p != isc_info_end && p < buf + sizeof buf - 3) {
        const char code = *p++;
        const short len = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const qint64 count = isc_vax_integer(p, len);
        p += len;
        if (code == isc_info_req_insert_count || code == isc_info_req_update_count ||
            code == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

} // namespace

void SqlQuery::exec()
{
    if (!m_conn.isOpen()) throw EVelmorante(QStringLiteral("Conexão com o banco de dados fechada"));
    auto *db = static_cast<isc_db_handle *>(m_conn.dbHandle());
    auto *explicitTr = static_cast<isc_tr_handle *>(m_conn.transactionHandle());
    ISC_STATUS_ARRAY status;

    Impl &im = *m_impl;
    Connection::Handles &h = *m_conn.m_h;
    // The statement this query ran last, or the one the connection keeps under its text.
    const bool preparada = im.ps && im.serial == m_conn.serial() && im.generation == h.generation;
    std::shared_ptr<PreparedStatement> guardada = preparada ? im.ps : h.find(im.text);

    isc_tr_handle ownTr = 0;
    isc_tr_handle *tr = explicitTr;
    if (!tr) {
        // The kind of a statement is known once it was prepared: one kept
        // from before that is a plain SELECT (no FOR UPDATE) reads only.
        const bool leitura = guardada && guardada->stmtType == isc_info_sql_stmt_select;
        const char *tpb = leitura ? kTpbLeitura : kTpb;
        const auto tamanho = static_cast<unsigned short>(leitura ? sizeof kTpbLeitura : sizeof kTpb);
        if (isc_start_transaction(status, &ownTr, 1, db, tamanho, tpb)) raise(status);
        tr = &ownTr;
    }
    auto fail = [&](const ISC_STATUS *st) {
        if (ownTr) { ISC_STATUS_ARRAY s2; isc_rollback_transaction(s2, &ownTr); }
        raise(st, {});
    };

    try {
        if (!preparada) {
            im.ps = std::move(guardada);
            if (!im.ps) {
                auto ps = std::make_shared<PreparedStatement>();
                ps->sql = im.sql;
                ps->names = m_paramNames;
                ps->attachment = h.attachment;
                if (isc_dsql_allocate_statement(status, db, &ps->stmt)) fail(status);
                ps->out.alloc(20);
                if (isc_dsql_prepare(status, tr, &ps->stmt, 0, im.sql.constData(),
                                     static_cast<unsigned short>(m_conn.params().dialect), ps->out.p))
                    fail(status);
                if (ps->out.p->sqld > ps->out.p->sqln) {
                    const int n = ps->out.p->sqld;
                    ps->out.alloc(n);
                    if (isc_dsql_describe(status, &ps->stmt, 1, ps->out.p)) fail(status);
                }
                ps->in.alloc(qMax(1, paramCount()));
                if (isc_dsql_describe_bind(status, &ps->stmt, 1, ps->in.p)) fail(status);
                if (ps->in.p->sqld > ps->in.p->sqln) {
                    const int n = ps->in.p->sqld;
                    ps->in.alloc(n);
                    if (isc_dsql_describe_bind(status, &ps->stmt, 1, ps->in.p)) fail(status);
                }
                ps->stmtType = statementType(&ps->stmt);
                ps->oneRow = ps->stmtType == isc_info_sql_stmt_insert && insertsOneRow(im.sql);
                for (int i = 0; i < ps->in.p->sqld; ++i) ps->paramInfo.push_back(infoOf(ps->in.p->sqlvar[i]));
                for (int i = 0; i < ps->out.p->sqld; ++i) ps->columns.push_back(infoOf(ps->out.p->sqlvar[i]));
                allocOutput(ps->out.p, ps->outBuf, ps->outInd);
                switch (ps->stmtType) {
                case isc_info_sql_stmt_select:
                case isc_info_sql_stmt_select_for_upd:
                case isc_info_sql_stmt_insert:
                case isc_info_sql_stmt_update:
                case isc_info_sql_stmt_delete:
                case isc_info_sql_stmt_exec_procedure:
                    h.keep(im.text, ps);
                    break;
                case isc_info_sql_stmt_ddl:
                    // The tables it changes must not stay held by statements kept prepared.
                    h.drop();
                    break;
                default:
                    break;
                }
                im.ps = std::move(ps);
            }
            im.serial = m_conn.serial();
            im.generation = h.generation;
            m_paramInfo = im.ps->paramInfo;
            m_columns = im.ps->columns;
        }
        PreparedStatement &ps = *im.ps;
        if (ps.in.p->sqld != paramCount())
            throw EVelmorante(QStringLiteral("Número de parâmetros diferente do comando (%1 de %2)")
                                  .arg(paramCount()).arg(ps.in.p->sqld));

        // Binding rewrites the described types: each run starts again from them.
        XsqldaPtr &in = im.in;
        if (in.p->sqln < paramCount()) in.alloc(paramCount());
        in.p->sqld = static_cast<ISC_SHORT>(paramCount());
        im.inBuf.resize(paramCount());
        im.inInd.resize(paramCount());
        for (int i = 0; i < paramCount(); ++i) {
            in.p->sqlvar[i] = ps.in.p->sqlvar[i];
            const auto onde = [&] {
                QString campo = m_paramNames[i];
                if (campo.isEmpty()) campo = colunaDoParametro(QString::fromLatin1(im.sql), i);
                return campo.isEmpty() ? QStringLiteral("do parâmetro %1").arg(i + 1) : QStringLiteral("do campo %1").arg(campo);
            };
            try {
                bindInput(in.p->sqlvar[i], im.inBuf[i], im.inInd[i], m_params[i], db, tr);
            } catch (const TForaDoLatin1 &f) {
                throw EVelmorante(mensagemForaDoLatin1(f, onde()));
            } catch (const TTextoLongo &t) {
                // The server's own refusal of such a text, with the parameter named.
                throw EDatabaseError(QStringLiteral("O texto %1 tem %2 caracteres, mais que os %3 que cabem nele.")
                                         .arg(onde()).arg(t.Caracteres).arg(t.Cabem),
                                     kSqlCodeTruncamento, kTruncamento);
            }
        }
        XSQLDA *inDa = paramCount() ? in.p : nullptr;

        m_rows.clear();
        m_rowsAffected = 0;
        const bool isSelect = ps.stmtType == isc_info_sql_stmt_select || ps.stmtType == isc_info_sql_stmt_select_for_upd;
        if (isSelect) {
            if (isc_dsql_execute(status, tr, &ps.stmt, 1, inDa)) fail(status);
            const int ncol = ps.out.p->sqld;
            m_rows.reserve(ps.lastRows);
            TextBlocks texts;
            for (;;) {
                const ISC_STATUS rc = isc_dsql_fetch(status, &ps.stmt, 1, ps.out.p);
                if (rc == 100) break;
                if (rc) {
                    ISC_STATUS_ARRAY s2;
                    isc_dsql_free_statement(s2, &ps.stmt, DSQL_close);
                    fail(status);
                }
                std::vector<QVariant> &row = m_rows.emplace_back();
                row.reserve(ncol);
                try {
                    fetchedRow(*ps.out.p, row, texts, db, tr);
                } catch (...) {
                    // The statement stays prepared for the next run: its cursor must not stay open.
                    ISC_STATUS_ARRAY s2;
                    isc_dsql_free_statement(s2, &ps.stmt, DSQL_close);
                    throw;
                }
            }
            isc_dsql_free_statement(status, &ps.stmt, DSQL_close);
            ps.lastRows = m_rows.size();
        } else if (ps.out.p->sqld > 0) {
            if (isc_dsql_execute2(status, tr, &ps.stmt, 1, inDa, ps.out.p)) fail(status);
            std::vector<QVariant> row;
            for (int c = 0; c < ps.out.p->sqld; ++c) row.push_back(readValue(ps.out.p->sqlvar[c], db, tr));
            m_rows.push_back(std::move(row));
            m_rowsAffected = ps.oneRow ? 1 : recordsAffected(&ps.stmt);
        } else {
            if (isc_dsql_execute(status, tr, &ps.stmt, 1, inDa)) fail(status);
            m_rowsAffected = ps.oneRow ? 1 : recordsAffected(&ps.stmt);
        }
        if (ownTr && isc_commit_transaction(status, &ownTr)) fail(status);
    } catch (...) {
        if (ownTr) { ISC_STATUS_ARRAY s2; isc_rollback_transaction(s2, &ownTr); }
        throw;
    }
}

// ------------------------------------------------------------------ SqlCursor

struct SqlCursor::State {
    isc_db_handle *db = nullptr;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    // Where an executed statement goes back when the cursor ends, while the
    // attachment and the statements' generation it was prepared in last.
    Connection::Handles *dono = nullptr;
    std::weak_ptr<char> attachment;
    quint64 generation = 0;
    QByteArray text;
    bool executado = false;
    XsqldaPtr in{1};
    XsqldaPtr out{20};
    std::vector<QByteArray> inBuf, outBuf;
    std::vector<short> inInd, outInd;
    std::vector<ColumnInfo> columns;
    TextBlocks texts;
    bool end = true;

    void close()
    {
        ISC_STATUS_ARRAY s;
        if (stmt) {
            const bool devolve = executado && dono && !attachment.expired() && generation == dono->generation &&
                                 !isc_dsql_free_statement(s, &stmt, DSQL_close);
            if (devolve)
                dono->guardaOcioso(text, stmt);
            else
                isc_dsql_free_statement(s, &stmt, DSQL_drop);
        }
        stmt = 0;
        executado = false;
        // It only read: its end writes nothing.
        if (tr && isc_commit_transaction(s, &tr)) isc_rollback_transaction(s, &tr);
        tr = 0;
        end = true;
    }
    ~State() { close(); }
};

static void closeCursors(std::vector<std::weak_ptr<SqlCursor::State>> &cursors)
{
    for (const auto &w : cursors)
        if (const auto st = w.lock()) st->close();
    cursors.clear();
}

SqlCursor::SqlCursor(Connection &c, const QString &sql, const QVariantList &values) : m_st(std::make_shared<State>())
{
    if (!c.isOpen()) throw EVelmorante(QStringLiteral("Conexão com o banco de dados fechada"));
    State &st = *m_st;
    st.db = static_cast<isc_db_handle *>(c.dbHandle());
    QStringList names;
    const QByteArray text = paraLatin1(SqlQuery::parseNamedParams(sql, &names), QStringLiteral("do comando SQL"));
    ISC_STATUS_ARRAY status;
    auto fail = [&] {
        ISC_STATUS_ARRAY copy;
        std::memcpy(copy, status, sizeof copy);
        st.close();
        raise(copy);
    };
    if (isc_start_transaction(status, &st.tr, 1, st.db, static_cast<unsigned short>(sizeof kTpbLeitura), kTpbLeitura))
        fail();
    Connection::Handles &h = *c.m_h;
    st.dono = &h;
    st.attachment = h.attachment;
    st.generation = h.generation;
    st.text = text;
    // A statement put back by an earlier cursor of the same text is a
    // SELECT prepared in this generation: described again, not prepared.
    st.stmt = h.tomaOcioso(text);
    if (st.stmt) {
        if (isc_dsql_describe(status, &st.stmt, 1, st.out.p)) fail();
    } else {
        if (isc_dsql_allocate_statement(status, st.db, &st.stmt)) fail();
        if (isc_dsql_prepare(status, &st.tr, &st.stmt, 0, text.constData(), static_cast<unsigned short>(c.params().dialect),
                             st.out.p))
            fail();
    }
    if (st.out.p->sqld > st.out.p->sqln) {
        st.out.alloc(st.out.p->sqld);
        if (isc_dsql_describe(status, &st.stmt, 1, st.out.p)) fail();
    }
    const int type = statementType(&st.stmt);
    if (type != isc_info_sql_stmt_select) {
        st.close();
        throw EVelmorante(QStringLiteral("Cursor sobre um comando que não é SELECT"));
    }
    if (isc_dsql_describe_bind(status, &st.stmt, 1, st.in.p)) fail();
    if (st.in.p->sqld > st.in.p->sqln) {
        st.in.alloc(st.in.p->sqld);
        if (isc_dsql_describe_bind(status, &st.stmt, 1, st.in.p)) fail();
    }
    const int nparams = st.in.p->sqld;
    if (nparams != values.size()) {
        st.close();
        throw EVelmorante(QStringLiteral("Número de parâmetros diferente do comando (%1 de %2)").arg(values.size()).arg(nparams));
    }
    st.inBuf.resize(nparams);
    st.inInd.resize(nparams);
    for (int i = 0; i < nparams; ++i) {
        try {
            bindInput(st.in.p->sqlvar[i], st.inBuf[i], st.inInd[i], values[i], st.db, &st.tr);
        } catch (const TForaDoLatin1 &f) {
            st.close();
            throw EVelmorante(mensagemForaDoLatin1(f, QStringLiteral("do parâmetro %1").arg(i + 1)));
        } catch (...) {
            st.close();
            throw;
        }
    }
    for (int i = 0; i < st.out.p->sqld; ++i) st.columns.push_back(infoOf(st.out.p->sqlvar[i]));
    allocOutput(st.out.p, st.outBuf, st.outInd);
    if (isc_dsql_execute(status, &st.tr, &st.stmt, 1, nparams ? st.in.p : nullptr)) fail();
    st.executado = true;
    st.end = false;
    auto &open = c.m_h->cursors;
    std::erase_if(open, [](const std::weak_ptr<State> &w) { return w.expired(); });
    open.push_back(m_st);
}

SqlCursor::~SqlCursor() = default;

const std::vector<ColumnInfo> &SqlCursor::columns() const { return m_st->columns; }

bool SqlCursor::atEnd() const { return m_st->end; }

void SqlCursor::close() { m_st->close(); }

void SqlCursor::fetch(int count, std::vector<std::vector<QVariant>> &rows)
{
    State &st = *m_st;
    const int ncol = st.out.p->sqld;
    for (int i = 0; i < count && !st.end; ++i) {
        ISC_STATUS_ARRAY status;
        const ISC_STATUS rc = isc_dsql_fetch(status, &st.stmt, 1, st.out.p);
        if (rc == 100) {
            st.close();
            break;
        }
        if (rc) {
            ISC_STATUS_ARRAY copy;
            std::memcpy(copy, status, sizeof copy);
            st.close();
            raise(copy);
        }
        std::vector<QVariant> &row = rows.emplace_back();
        row.reserve(ncol);
        try {
            fetchedRow(*st.out.p, row, st.texts, st.db, &st.tr);
        } catch (...) {
            rows.pop_back();
            st.close();
            throw;
        }
    }
}

QString VariantToDisplay(const QVariant &v)
{
    if (ValorNulo(v)) return QString();
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>().toBrazilian();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default: return v.toString();
    }
}

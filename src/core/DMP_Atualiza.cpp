/*
 * Brings a database from its stored schema version to the current one. Atualizar walks the version
 * numbers in order, and ExecutarVersao builds each step's text, checks its statements, runs them
 * and commits them together with the version stamp. Failures gather in two lists, FErros for the
 * reader and FFalhas for SemEfeito, which decides whether they did any harm. The final result and
 * the saved error file both rest on that judgement. All the steps use one connection, opened by
 * the constructor, which must be open before anything here is run.
 */
#include "core/DMP_Atualiza.h"

#include "platform/ArquivoInteiro.h"
#include "core/Versao.h"
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Notify.h"
#include "platform/SqlScript.h"

#include <QDir>
#include <QRegularExpression>
#include <QTime>

namespace {
// A number may be absent: 1006 has no entry, so its step consists of the version stamp alone. A
// new step needs its entry here and a higher kVersaoAtual, because the loops stop at that
// constant.
const struct {
    int Versao;
    TVersaoScript Script;
} kVersoes[] = {
    {1001, Versao1001}, {1002, Versao1002}, {1003, Versao1003}, {1004, Versao1004}, {1005, Versao1005},
    {1007, Versao1007}, {1008, Versao1008}, {1009, Versao1009}, {1010, Versao1010}, {1011, Versao1011},
    {1012, Versao1012}, {1013, Versao1013}, {1014, Versao1014}, {1015, Versao1015}, {1016, Versao1016},
    {1017, Versao1017}, {1018, Versao1018}, {1019, Versao1019}, {1020, Versao1020}, {1021, Versao1021},
    {1022, Versao1022}, {1023, Versao1023}, {1024, Versao1024}, {1025, Versao1025}, {1026, Versao1026},
};

// First word of a statement, leading comments skipped; empty when nothing
// but comment text is left (an unclosed comment).
QString PrimeiraPalavra(const QString &statement)
{
    QString s = statement;
    for (;;) {
        s = s.trimmed();
        if (s.startsWith(QStringLiteral("--"))) {
            const int nl = s.indexOf(u'\n');
            s = nl < 0 ? QString() : s.mid(nl + 1);
        } else if (s.startsWith(QStringLiteral("/*"))) {
            const int end = s.indexOf(QStringLiteral("*/"));
            if (end < 0) return QString();
            s = s.mid(end + 2);
        } else {
            break;
        }
    }
    static const QRegularExpression word(QStringLiteral("^[A-Za-z]+"));
    return word.match(s).captured(0).toUpper();
}

// Judges by the first word only; the rest of the statement is left to the database. A statement
// with nothing but comment text gives an empty word and is not recognised.
bool Reconhecido(const QString &statement)
{
    static const QStringList kinds = {QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("DROP"),
                                      QStringLiteral("GRANT"), QStringLiteral("REVOKE"), QStringLiteral("DECLARE"),
                                      QStringLiteral("RECREATE"), QStringLiteral("COMMENT"), QStringLiteral("INSERT"),
                                      QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("SELECT"),
                                      QStringLiteral("EXECUTE"), QStringLiteral("WITH"), QStringLiteral("MERGE"),
                                      QStringLiteral("COMMIT")};
    return kinds.contains(PrimeiraPalavra(statement));
}
} // namespace

// Null for a number without an entry; ScriptVersao tests for it before calling.
TVersaoScript VersaoScript(int Versao)
{
    for (const auto &v : kVersoes)
        if (v.Versao == Versao) return v.Script;
    return nullptr;
}

// Doubles the quotes inside the text so that they do not end the literal: D'Avila becomes
// 'D''Avila'.
QString SqlLiteral(const QString &Valor)
{
    QString v = Valor;
    v.replace(u'\'', QStringLiteral("''"));
    return u'\'' + v + u'\'';
}

TDM_Atualiza::TDM_Atualiza()
{
    // Has to come first: it reads the configuration file again, and the parameters copied below
    // are taken from the connection it sets up.
    Conectar();
    // The upgrade's own connection to the database the configuration names.
    const ConnectionParams &shared = GetConfig().Conexao().params();
    ConnectionParams p;
    p.database = shared.database;
    p.user = shared.user;
    p.password = shared.password;
    // The seeds hold Latin-1 letters that must reach the ISO8859_1 columns unchanged.
    p.charset = QStringLiteral("ISO8859_1");
    FDataBase.setParams(p);
    try {
        FDataBase.open();
    } catch (const EVelmorante &e) {
        Notify::error(AppTitle(), e.message());
    }
}

TDM_Atualiza::TDM_Atualiza(const ConnectionParams &Params)
{
    ConnectionParams p = Params;
    p.charset = QStringLiteral("ISO8859_1");
    FDataBase.setParams(p);
    FDataBase.open();
}

QString TDM_Atualiza::TodosOsScripts()
{
    QString all;
    // Goes through ScriptVersao, so the stamps are part of the text and a number without a script
    // still changes the result.
    for (int i = 1001; i <= kVersaoAtual; ++i) all += ScriptVersao(i).join(u'\n') + u'\n';
    return all;
}

TDM_Atualiza::~TDM_Atualiza()
{
    // Work left uncommitted is undone. Nothing may leave a destructor, as an exception escaping it
    // would end the program.
    try {
        if (FDataBase.inTransaction()) FDataBase.rollback();
        FDataBase.close();
    } catch (...) {
    }
}

void TDM_Atualiza::Conectar()
{
    TConfig &cfg = GetConfig();
    // The order matters: the file is read, its values are applied to the shared connection, and
    // only then is that connection opened.
    cfg.ReadConfigFile(cfg.FileName());
    cfg.ConfigurarConexao();
    cfg.Conexao().open();
}

int TDM_Atualiza::LerVersao()
{
    try {
        SqlQuery q(FDataBase);
        q.exec(QStringLiteral("SELECT VALOR AS VERSAOGDB FROM SYS_CONFIG WHERE CHAVE = 'DB_VERSION'"));
        // 1000 is the number just before the first step, so an upgrade that starts from it runs
        // every step.
        if (q.rowCount() == 0) return 1000;
        bool ok = false;
        const int v = q.value(0, 0).toString().trimmed().toInt(&ok);
        return ok ? v : 1000;
    } catch (...) {
        return 1000;
    }
}

QStringList TDM_Atualiza::ScriptVersao(int Versao)
{
    QStringList lines;
    if (TVersaoScript script = VersaoScript(Versao)) script(lines);
    // The stamp comes last, so it runs after the step's own statements and is committed with them.
    lines << QString() << QStringLiteral("UPDATE SYS_CONFIG SET VALOR = %1 WHERE CHAVE = 'DB_VERSION'^").arg(Versao);
    return lines;
}

void TDM_Atualiza::RegistraErro(const QString &Sql, int Linha, const QString &Erro)
{
    // Line breaks are flattened so that each message stays on one line of the error file. The
    // statement is kept as it came, and FFalhas pairs it with FVersao, which ExecutarVersao must
    // have set before.
    QString erro = Erro;
    erro.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    erro.replace(u'\n', u' ');
    FFalhas.append({FVersao, Sql});
    FErros << QStringLiteral("VERSAO: %1").arg(FVersao, 3, 10, QChar(u'0'))
           << QStringLiteral("   SQL: (%1) %2").arg(Linha).arg(Sql)
           << QStringLiteral(" ERROR: ") + erro
           << QString();
}

bool TDM_Atualiza::ExecutarVersao(int Versao)
{
    FVersao = Versao;
    const QString script = ScriptVersao(Versao).join(u'\n');
    const QString terminator = QStringLiteral("^");

    // Where each statement begins (its line, counted from 1), so that an
    // error names it; a statement of a kind no runner knows stops the script there.
    const QStringList statements = SqlScript::split(script, terminator);
    std::vector<int> lines;
    int from = 0, runUpTo = int(script.size()), parseError = -1;
    // Lines counted on from the last statement found, not from the top again.
    int counted = 0, line = 1;
    for (int i = 0; i < statements.size(); ++i) {
        const int at = script.indexOf(statements[i], from);
        if (at >= 0) {
            line += int(QStringView(script).mid(counted, at - counted).count(u'\n'));
            counted = at;
        }
        lines.push_back(at < 0 ? 0 : line);
        if (at >= 0) from = at + int(statements[i].size());
        // Only the first unknown statement counts: the text is cut where it begins, or to nothing
        // when its place was not found.
        if (parseError < 0 && !Reconhecido(statements[i])) {
            parseError = i;
            runUpTo = at < 0 ? 0 : at;
        }
    }

    int cursor = 0;
    SqlScript runner(FDataBase);
    runner.setTerminator(terminator);
    runner.setErrorHandler([&](const QString &st, const QString &msg) {
        int line = 0;
        // The search resumes after the last match, so when two equal statements fail, the second
        // is reported with its own line.
        for (int i = cursor; i < statements.size(); ++i)
            if (statements[i] == st) { line = lines[size_t(i)]; cursor = i + 1; break; }
        RegistraErro(st, line, msg);
    });
    try {
        // One transaction holds the whole step, which lets the rollback below undo all of its
        // uncommitted data at once.
        if (!FDataBase.inTransaction()) FDataBase.startTransaction();
        runner.run(script.left(runUpTo));
        if (parseError >= 0)
            RegistraErro(statements[parseError], lines[size_t(parseError)],
                         QStringLiteral("Comando não reconhecido: o restante do script não foi executado"));
        FDataBase.commit();
        return true;
    } catch (const EVelmorante &e) {
        // The step stays unstamped: its data is undone and the stop is
        // reported with the other errors, never as a success.
        try { if (FDataBase.inTransaction()) FDataBase.rollback(); } catch (...) {}
        RegistraErro(QStringLiteral("COMMIT"), 0, e.message());
        return false;
    }
}

bool TDM_Atualiza::Atualizar(int Versao, const std::function<void(const QString &)> &Status)
{
    auto status = [&](const QString &line) { if (Status) Status(line); };
    // From 1024 this runs 1025 and 1026; from the current version or above it runs nothing, and
    // only the closing work below is done.
    for (int i = Versao + 1; i <= kVersaoAtual; ++i) {
        status(QStringLiteral("Versão....: %1").arg(i));
        status(QStringLiteral("  Início..: ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        // Later steps build on the earlier ones, so the first that cannot be committed ends the
        // loop.
        if (!ExecutarVersao(i)) break;
        status(QStringLiteral("  Término.: ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
               + (FErros.isEmpty() ? QStringLiteral(" (Ok!)") : QStringLiteral(" (COM ERROS)")));
        status(QString());
    }
    if (!FDataBase.inTransaction()) FDataBase.startTransaction();
    if (!NomeBanco().contains(QStringLiteral("BD_TISS_INSTALADOR/TISS.FDB"))) ApagaTextoProcedure();
    FDataBase.commit();
    // With failures recorded, success needs three things together: all of them are harmless, the
    // stored stamp is the current version, and the constraint is really gone.
    return FErros.isEmpty() || (SemEfeito() && LerVersao() == kVersaoAtual && !RestricaoRegistroANS());
}

bool TDM_Atualiza::SemEfeito() const
{
    // No failures is not the same as harmless failures: SalvarErros would otherwise write its note
    // above an empty list.
    if (FFalhas.isEmpty()) return false;
    for (const auto &[versao, sql] : FFalhas) {
        // The terminator, spacing and letter case are evened out before comparing, so a statement
        // spread over several lines still matches. The step number must match as well: the same
        // DROP failing in another step counts as harm.
        const QString comando = QString(sql).remove(u'^').simplified().toUpper();
        const bool adiciona = versao == 1017 && comando == QStringLiteral("ALTER TABLE OPERADORA ADD CONSTRAINT UNQ1_OPERADORA UNIQUE (REGISTRO_ANS)");
        const bool remove = versao == 1020 && comando == QStringLiteral("ALTER TABLE OPERADORA DROP CONSTRAINT UNQ1_OPERADORA");
        if (!adiciona && !remove) return false;
    }
    return true;
}

bool TDM_Atualiza::RestricaoRegistroANS()
{
    try {
        SqlQuery q(FDataBase);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UNQ1_OPERADORA'"));
        return q.rowCount() == 0 || q.value(0, 0).toInt() != 0;
    } catch (...) {
        // When the catalogue cannot be read the answer is that the constraint exists, which keeps
        // Atualizar from reporting success on a guess.
        return true;
    }
}

void TDM_Atualiza::ApagaTextoProcedure()
{
    // Firebird 3 refuses writes to RDB$PROCEDURES; the source of a stored
    // procedure cannot be blanked there. The descriptions can, through
    // COMMENT ON. The schema holds no stored procedures of its own.
    SqlQuery q(FDataBase);
    // Names in the system tables are padded with blanks; without TRIM the quoted name below would
    // carry them. Procedures of the system and of packages are left out.
    q.exec(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                          "WHERE (RDB$SYSTEM_FLAG = 0 OR RDB$SYSTEM_FLAG IS NULL) AND RDB$PACKAGE_NAME IS NULL"));
    for (const auto &row : q.rows()) {
        const QString name = row[0].toString();
        FDataBase.executeImmediate(QStringLiteral("COMMENT ON PROCEDURE \"%1\" IS NULL").arg(QString(name).replace(u'"', QStringLiteral("\"\""))),
                                   Connection::OwnTransaction);
    }
}

QString TDM_Atualiza::NomeArquivoErros(const QDate &Data)
{
    // Year first, so that the files of a folder sort by day.
    return Data.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-ERROS-ATUALIZACAO.TXT");
}

QString TDM_Atualiza::SalvarErros(const QString &Pasta) const
{
    const QString path = QDir(Pasta).filePath(NomeArquivoErros(QDate::currentDate()));
    QStringList linhas;
    // The note only goes into the local list; FErros keeps the bare failures, four lines for each.
    if (SemEfeito())
        linhas << QStringLiteral("INFORMACAO: a conversão terminou na versão %1 e o banco de dados está correto.").arg(kVersaoAtual)
               << QStringLiteral("Os comandos abaixo falharam sem prejuízo: a restrição UNQ1_OPERADORA, que a versão 1020 remove,")
               << QStringLiteral("não pôde ser criada (operadoras com o mesmo registro ANS, como \"000000\") ou já não existia.")
               << QString();
    linhas << FErros;
    QByteArray bytes;
    for (const QString &l : linhas) bytes += l.toLatin1() + "\r\n";
    GravaArquivoInteiro(path, bytes);
    return path;
}

#include "core/uConfig.h"

#include "core/uGlobal.h"
#include "platform/ArquivoInteiro.h"
#include "platform/ArquivoPrivado.h"
#include "platform/MachineSettings.h"
#include "platform/Notify.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString defaultConfigPath()
{
    const QFileInfo exe(Shell::executablePath());
    return QDir(Shell::programFolder()).filePath(exe.completeBaseName() + QStringLiteral(".ini"));
}

QStringList splitLines(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = t.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString decode(const QByteArray &bytes)
{
    // Files written on Windows are ANSI; files edited here are UTF-8.
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8;
}
} // namespace

TConfig::TConfig() : fFileName(defaultConfigPath()) {}

TConfig::~TConfig()
{
    try { FConexao.close(); } catch (...) {}
    try {
        WriteBack();
    } catch (const EVelmorante &e) {
        // The file on disk is the one read; the clerk learns it was not rewritten.
        try {
            Notify::error(AppTitle(), e.message());
        } catch (...) {
        }
    }
}

void TConfig::ReadConfigFile(const QString &FileName)
{
    if (!FileName.isEmpty()) fFileName = FileName;
    QFile f(fFileName);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw EVelmorante(QStringLiteral("Não foi possível ler o arquivo %1").arg(fFileName));
        fOriginalBytes = f.readAll();
        fConfigFile = splitLines(decode(fOriginalBytes));
    } else {
        fConfigFile = QStringList{QStringLiteral("DATABASENAME=TISS.FDB")};
        fOriginalBytes = "DATABASENAME=TISS.FDB\r\n";
        // It may come to hold the database password.
        if (!ArquivoPrivado::CriaCompartilhado(fFileName))
            throw EVelmorante(QStringLiteral("Não foi possível criar o arquivo %1").arg(fFileName));
        try {
            GravaArquivoInteiro(fFileName, fOriginalBytes);
        } catch (const EVelmorante &) {
            // An empty file would be read as one without a database.
            QFile::remove(fFileName);
            throw;
        }
        ArquivoPrivado::DevolveGrupo(fFileName);
    }
    fOriginalLines = fConfigFile;
    fLoaded = true;
}

void TConfig::WriteBack()
{
    // Nothing changed, nothing written: a change another user saved meanwhile
    // is not put back as it was.
    if (!fLoaded || fConfigFile == fOriginalLines) return;
    // Changed lines keep the file's line ends.
    const QByteArray eol = fOriginalBytes.contains("\r\n") || fOriginalBytes.isEmpty() ? "\r\n" : "\n";
    QByteArray bytes;
    for (const QString &l : fConfigFile) bytes += l.toUtf8() + eol;
    GravaArquivoInteiro(fFileName, bytes);
    ArquivoPrivado::DevolveGrupo(fFileName);
}

QString TConfig::Entry(const QString &name) const
{
    for (const QString &line : fConfigFile) {
        const int eq = line.indexOf(u'=');
        if (eq < 0) continue;
        if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1).trimmed();
    }
    return QString();
}

void TConfig::SetEntry(const QString &name, const QString &value)
{
    for (QString &line : fConfigFile) {
        const int eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            line = line.left(eq) + u'=' + value;
            return;
        }
    }
    fConfigFile << name + u'=' + value;
}

QString TConfig::DatabasePathFor(const QString &entry, const QString &programFolder)
{
    if (entry == u"TISS.FDB") return QDir(programFolder).filePath(QStringLiteral("TISS.FDB"));
    return entry;
}

void TConfig::ConfigurarConexao()
{
    FConexao.close();
    ConnectionParams p;
    p.database = DatabasePathFor(Entry(QStringLiteral("DATABASENAME")), Shell::programFolder());
    const QString user = Entry(QStringLiteral("USERNAME"));
    p.user = user.isEmpty() ? QStringLiteral("SYSDBA") : user;
    const QString password = Entry(QStringLiteral("PASSWORD"));
    // The installation's administrator password is a machine setting, never a constant here.
    p.password = password.isEmpty()
                     ? MachineSettings::value(QStringLiteral("Database"), QStringLiteral("AdminPassword")).toString()
                     : password;
    p.charset = QStringLiteral("ISO8859_1");
    p.dialect = 3;
    FConexao.setParams(p);
}

QString TConfig::getSystemValue(const QString &Chave)
{
    try {
        SqlQuery q(FConexao);
        q.exec(QStringLiteral("SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = :CHAVE"), {Chave});
        if (q.rowCount() == 0) return QString();
        return q.value(0, 0).toString();
    } catch (...) {
        return QString();
    }
}

void TConfig::setSystemValue(const QString &Chave, const QString &Valor)
{
    SqlQuery q(FConexao);
    q.exec(QStringLiteral("UPDATE OR INSERT INTO SYS_CONFIG (CHAVE, VALOR) VALUES (:CHAVE, :VALOR) MATCHING (CHAVE)"),
           {Chave, Valor});
}

int TConfig::GetVersaoDados()
{
    bool ok = false;
    const int v = getSystemValue(QStringLiteral("DB_VERSION")).trimmed().toInt(&ok);
    return ok ? v : 0;
}

namespace {
// What a database without a readable version is taken for: the schema every
// copy of the program had before steps of its own were added; the upgrade
// then runs the steps after it.
constexpr int kVersaoSemCarimbo = 1020;
} // namespace

bool TConfig::PodeExecutar()
{
    const int v = GetVersaoDados();
    if (v != 0) return v >= kVersaoAtual;
    try {
        setSystemValue(QStringLiteral("DB_VERSION"), QString::number(kVersaoSemCarimbo));
    } catch (...) {
        return false;
    }
    return kVersaoSemCarimbo >= kVersaoAtual;
}

void TConfig::StartTransaction()
{
    if (!FConexao.inTransaction()) FConexao.startTransaction();
}

void TConfig::CommitTransaction() { FConexao.commit(); }

void TConfig::RollBackTransaction() { FConexao.rollback(); }

#include "support/TestEnvironment.h"

#include "core/uConfig.h"
#include "core/DMP_Atualiza.h"
#include "core/uCriaBanco.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "tiss/xml/uTextoLatin1.h"
#include "tiss/xml/uLeitorXMLTISS.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace TestEnv {

QString SharedDir() { return QStringLiteral(VELMORANTE_SHARED_DIR); }
QString SchemaDir() { return SharedDir() + QStringLiteral("/tiss-schemas"); }
QString BinaryDir() { return QStringLiteral(VELMORANTE_BINARY_DIR); }
QString SourceDir() { return QStringLiteral(VELMORANTE_SOURCE_DIR); }
QString OutputDir()
{
    // The folder the test run names wins over the build folder's.
    const QString env = qEnvironmentVariable("VELMORANTE_TEST_OUTPUT").trimmed();
    const QString d = env.isEmpty() ? BinaryDir() + QStringLiteral("/test-output") : QDir::cleanPath(env);
    QDir().mkpath(d);
    return d;
}

QString SaveMessage(const QString &xml, const QString &part)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = info ? QString::fromUtf8(info->test_suite_name()) + u'.' + QString::fromUtf8(info->name())
                        : QStringLiteral("message");
    if (!part.isEmpty()) name += u'-' + part;
    // Parameterised names carry "/"; a part may carry anything.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QString dir = OutputDir() + QStringLiteral("/messages");
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".xml");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // As the program writes its message files.
        f.write(XMLParaLatin1(xml));
    }
    // A TISS message kept for people to look at is a real one, unless its name
    // says it is not; envelopes and answers around one are kept as they are.
    if (!name.endsWith(QLatin1String("-invalido"))) {
        try {
            TFalhaMensagemTISS falha;
            if (ExaminarMensagemTISS(TTextoXML::DeTexto(xml)).EhMensagemTISS() && !MensagemTISSValida(xml, SchemaDir(), falha))
                ADD_FAILURE() << "saved message " << name.toStdString() << " is not valid: " << falha.Texto().toStdString();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "saved message " << name.toStdString() << " cannot be checked: " << e.what();
        }
    }
    return path;
}

void Init()
{
    static bool done = false;
    if (done) return;
    // The program's own mask: files the tests write for it (its .ini) are
    // not open to other users, as an installation's are not.
    ::umask(007);
    done = true;
    QDir().mkpath(OutputDir() + QStringLiteral("/firebird-root"));
    Connection::prepareEmbeddedEngine(OutputDir() + QStringLiteral("/firebird-root"));
    qputenv("VELMORANTE_SCHEMA_DIR", SchemaDir().toLocal8Bit());
    qputenv("VELMORANTE_SETTINGS", MachineSettingsFile().toLocal8Bit());
    // A runtime folder of this test program's own, where the single-instance
    // guard lives: a copy of the program the same user runs, or another test
    // program, never meets the guard of this one or of the programs it starts
    // (they inherit it; a test program started by a test keeps its parent's).
    // The user's own is kept in VELMORANTE_TEST_RUNTIME (empty: none was set).
    if (!qEnvironmentVariableIsSet("VELMORANTE_TEST_RUNTIME")) {
        static const QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/velmorante-runtime-XXXXXX"));
        qputenv("VELMORANTE_TEST_RUNTIME", qgetenv("XDG_RUNTIME_DIR"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
}


QString MachineSettingsFile()
{
    // A process started for another workstation finds its installation's
    // settings in the output folder it was given; one started by such a test
    // shares its parent's. A test program of its own gets a private file:
    // ctest runs many at once, and a key one of them draws or a value it sets
    // for a moment must not reach the others.
    if (!qEnvironmentVariable("VELMORANTE_TEST_OUTPUT").trimmed().isEmpty())
        return OutputDir() + QStringLiteral("/machine-settings.ini");
    const QString herdado = qEnvironmentVariable("VELMORANTE_SETTINGS");
    if (!herdado.isEmpty()) return herdado;
    static const QTemporaryDir proprio(OutputDir() + QStringLiteral("/settings-XXXXXX"));
    return proprio.filePath(QStringLiteral("machine-settings.ini"));
}

QString TemplateDatabase()
{
    Init();
    // The template is named after the scripts that build it, so a changed
    // script builds a new one; a lock keeps parallel test programs apart.
    // The TUSS tables' stamp is stored in the template, so that the main window asks
    // nothing in the tests; the tests of that question store their own value.
    const QString kCarimboTUSS = QStringLiteral("062022");
    const QByteArray key = QCryptographicHash::hash((InstallationSchemaScript() + TDM_Atualiza::TodosOsScripts() + kCarimboTUSS).toUtf8(),
                                                    QCryptographicHash::Sha1)
                               .toHex()
                               .left(12);
    const QString dir = OutputDir() + QStringLiteral("/templates");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/template-") + QString::fromLatin1(key) + QStringLiteral(".fdb");
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    if (!QFile::exists(path)) {
        const QString tmp = path + QStringLiteral(".building");
        QFile::remove(tmp);
        ConnectionParams p;
        p.database = tmp;
        CreateInstallationDatabase(p);
        {
            // Every test works on the current schema, reached by the program's own upgrade.
            TDM_Atualiza upgrade(p);
            if (!upgrade.Atualizar(upgrade.LerVersao()))
                throw std::runtime_error(upgrade.Erros().join(QLatin1Char('\n')).toStdString());
        }
        {
            Connection c;
            c.setParams(p);
            c.open();
            SqlQuery q(c);
            q.exec(QStringLiteral("UPDATE OR INSERT INTO SYS_CONFIG (CHAVE, VALOR) VALUES ('UPT_TABELAS', ?) MATCHING (CHAVE)"), {kCarimboTUSS});
            c.close();
        }
        if (!QFile::rename(tmp, path)) throw std::runtime_error("cannot place the template database");
    }
    return path;
}

QString FreshDatabase(const QString &folder, const QString &name)
{
    const QString tpl = TemplateDatabase();
    const QString target = QDir(folder).filePath(name);
    QFile::remove(target);
    if (!QFile::copy(tpl, target)) throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return target;
}

ProgramFolder::ProgramFolder()
{
    Init();
    for (const char *sub : {"TRANSMISSAO", "RECEPCAO", "logomarcas"}) QDir(path()).mkpath(QString::fromLatin1(sub));
    m_db = FreshDatabase(path());
    qputenv("VELMORANTE_HOME", QFile::encodeName(path()));
    {
        QFile ini(iniPath());
        if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the configuration file");
        ini.write("DATABASENAME=TISS.FDB\r\n");
    }
    FreeGlobals();
    TConfig &cfg = GetConfig();
    cfg.ReadConfigFile(iniPath());
    cfg.ConfigurarConexao();
    cfg.Conexao().open();
}

ProgramFolder::~ProgramFolder()
{
    FreeGlobals();
    qunsetenv("VELMORANTE_HOME");
}

QString ProgramFolder::iniPath() const { return QDir(path()).filePath(QStringLiteral("velmorante.ini")); }

} // namespace TestEnv

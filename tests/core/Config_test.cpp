/*
 * Checks the program settings: the ini file that is read and written back, the connection
 * parameters taken from its lines, and the version gate that decides whether the program may run
 * on a database. The fixed-width text formatter is tested here as well. Where the file on disk
 * matters, TConfig lives in an inner block, because the write-back comes when it is destroyed. The
 * full-disk case takes two tests: one runs the other on a small disk and judges it by the lines it
 * prints.
 */
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Notify.h"
#include "support/DiscoPequeno.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {
// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed when f goes out of scope, so the bytes are on disk before a TConfig reads
// them.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(Config, MissingFileIsCreatedWithTheDefaultLine)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("velmorante.ini"));
    {
        TConfig cfg;
        cfg.ReadConfigFile(ini);
        EXPECT_EQ(cfg.ConfigFile(), QStringList{QStringLiteral("DATABASENAME=TISS.FDB")});
        EXPECT_TRUE(QFile::exists(ini));
    }
    EXPECT_EQ(readAll(ini).trimmed(), QByteArray("DATABASENAME=TISS.FDB"));
}

TEST(Config, FileIsWrittenBackUnchangedWithUnknownLines)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("velmorante.ini"));
    // The sample gathers what a rewrite could alter: a section header, spaces around "=", a
    // lower-case key, an empty value, CRLF line ends and a lone 0xE7 byte that is not valid UTF-8.
    // The final comparison is byte for byte.
    const QByteArray original = "[x]\r\ndatabasename = srv:/dados/TISS.FDB\r\nOUTRA=1\r\nProxyConfig=\r\n; comentário\xe7\r\n";
    writeAll(ini, original);
    {
        TConfig cfg;
        cfg.ReadConfigFile(ini);
        // Keys are matched without regard to case and the blanks around "=" are dropped, so the
        // line "databasename = srv:..." answers to DATABASENAME.
        EXPECT_EQ(cfg.Entry(QStringLiteral("DATABASENAME")), QStringLiteral("srv:/dados/TISS.FDB"));
        EXPECT_EQ(cfg.Entry(QStringLiteral("username")), QString());
        cfg.ConfigurarConexao();
        EXPECT_EQ(cfg.Conexao().params().database, QStringLiteral("srv:/dados/TISS.FDB"));
        // The file has no USERNAME line, so this is the default user; the UserAndPasswordEntries
        // test covers the case where the line exists.
        EXPECT_EQ(cfg.Conexao().params().user, QStringLiteral("SYSDBA"));
        EXPECT_EQ(cfg.Conexao().params().charset, QStringLiteral("ISO8859_1"));
        EXPECT_EQ(cfg.Conexao().params().dialect, 3);
    }
    EXPECT_EQ(readAll(ini), original);
}

TEST(Config, DatabaseNameTissFdbOnlyInExactCase)
{
    // Only the exact name TISS.FDB is placed in the given folder. Any other spelling, or a name
    // with a host in front, comes back as it was given.
    EXPECT_EQ(TConfig::DatabasePathFor(QStringLiteral("TISS.FDB"), QStringLiteral("/opt/v")), QStringLiteral("/opt/v/TISS.FDB"));
    EXPECT_EQ(TConfig::DatabasePathFor(QStringLiteral("tiss.fdb"), QStringLiteral("/opt/v")), QStringLiteral("tiss.fdb"));
    EXPECT_EQ(TConfig::DatabasePathFor(QStringLiteral("host:/d/TISS.FDB"), QStringLiteral("/opt/v")),
              QStringLiteral("host:/d/TISS.FDB"));
}

TEST(Config, UserAndPasswordEntries)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("velmorante.ini"));
    writeAll(ini, "DATABASENAME=TISS.FDB\nUSERNAME=operador\nPASSWORD=segredo\n");
    TConfig cfg;
    cfg.ReadConfigFile(ini);
    cfg.ConfigurarConexao();
    EXPECT_EQ(cfg.Conexao().params().user, QStringLiteral("operador"));
    EXPECT_EQ(cfg.Conexao().params().password, QStringLiteral("segredo"));
}

TEST(Config, SchemaVersionGate)
{
    TestEnv::ProgramFolder folder;
    TConfig &cfg = GetConfig();
    // A database without a readable version is taken for one of 1020: the upgrade runs the steps after it.
    const QString atual = QString::number(TConfig::kVersaoAtual), anterior = QString::number(TConfig::kVersaoAtual - 1);
    // A database newer than the program is still allowed to run; only an older one is held back.
    const QString mais = QString::number(TConfig::kVersaoAtual + 4);
    // after is the stored value once PodeExecutar has run. Text that is no number, an empty value
    // and a missing row are all replaced by "1020", while a readable number stays as it is, even
    // "-5".
    struct Case { QString stored; bool missing; bool runs; QString after; };
    const Case cases[] = {
        {anterior, false, false, anterior}, {atual, false, true, atual}, {mais, false, true, mais},
        {"-5", false, false, "-5"},         {"abc", false, false, "1020"}, {"", false, false, "1020"},
        {{}, true, false, "1020"},
    };
    for (const Case &c : cases) {
        SqlQuery q(cfg.Conexao());
        // Removes the row left by the case before, otherwise the missing case would find an old
        // version.
        q.exec(QStringLiteral("DELETE FROM SYS_CONFIG WHERE CHAVE = 'DB_VERSION'"));
        if (!c.missing) cfg.setSystemValue(QStringLiteral("DB_VERSION"), c.stored);
        EXPECT_EQ(cfg.PodeExecutar(), c.runs) << (c.missing ? "(missing)" : c.stored.toStdString());
        EXPECT_EQ(cfg.getSystemValue(QStringLiteral("DB_VERSION")), c.after);
    }
    EXPECT_EQ(cfg.getSystemValue(QStringLiteral("NAO_EXISTE")), QString());
}

TEST(Config, GateWithoutSettingsTableSendsToUpgrade)
{
    TestEnv::ProgramFolder folder;
    TConfig &cfg = GetConfig();
    cfg.Conexao().executeImmediate(QStringLiteral("DROP TABLE SYS_CONFIG"));
    // Without the table, reading the version gives 0 and the gate answers false, but neither
    // raises; only writing a setting does.
    EXPECT_EQ(cfg.GetVersaoDados(), 0);
    EXPECT_FALSE(cfg.PodeExecutar());
    EXPECT_THROW(cfg.setSystemValue(QStringLiteral("X"), QStringLiteral("1")), EVelmorante);
}

TEST(FormataTamanhoFixo, Cases)
{
    // left keeps the start of the text and fills on the right: "abcdef" at width 3 gives "abc",
    // "x" gives "xzz". Otherwise the end is kept and the fill goes in front: "123456" at width 4
    // gives "3456", "12" gives "0012". Accented capitals become plain letters, whereas in the
    // first case "ç", "ã" and "?" turn into blanks and the leading blanks are dropped.
    struct Case { QString text; int width; bool left; QChar fill; QString expected; };
    const Case cases[] = {
        {QStringLiteral("  Ação? "), 6, true, u'*', QStringLiteral("A  o  ")},
        {QStringLiteral("123456"), 4, false, u'0', QStringLiteral("3456")},
        {QStringLiteral("12"), 4, false, u'0', QStringLiteral("0012")},
        {QStringLiteral("ÁÇÉÍÑÓÚ"), 7, true, u' ', QStringLiteral("ACEINOU")},
        {QStringLiteral("abc"), 6, true, u'.', QStringLiteral("abc...")},
        {QStringLiteral("abcdef"), 3, true, u'.', QStringLiteral("abc")},
        {QStringLiteral("x"), 3, true, u'z', QStringLiteral("xzz")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormataTamanhoFixo(c.text, c.width, c.left, c.fill), c.expected) << c.text.toStdString();
}

namespace {
// Answers each message with its default button, so the code that asked goes on without a user, and
// keeps the text for later printing.
class AvisosGravados : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        textos << r.text;
        return r.defaultButton;
    }
    void status(const QString &) override {}
    QStringList textos;
};
} // namespace

// On a full disk the file written back at the end is refused with its path and
// "disco cheio" in a box, the file read stays whole and nothing is left beside it.
TEST(Config, WriteBackOnAFullDiskIsToldAndKeepsTheFileWhole)
{
    // The returned text is the reason why no small disk can be used here; empty means that it can.
    const QString sem = TestEnv::SemDiscoPequeno();
    if (!sem.isEmpty()) GTEST_SKIP() << sem.toStdString();
    QTemporaryDir d;
    const QString pasta = d.filePath(QStringLiteral("disco"));
    // Names the test below. Its DISABLED_ prefix keeps it out of an ordinary run, and its printed
    // lines are how its findings get back here.
    const auto s = TestEnv::RodaEmDiscoPequeno(QStringLiteral("ConfigDisco.DISABLED_DevolveArquivo"), pasta, 64 * 1024);
    ASSERT_TRUE(s.terminou);
    ASSERT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    // The whole list is compared, so a second message box would fail the test too.
    EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("AVISO ")),
              QStringList{QStringLiteral("Não foi possível gravar o arquivo ") + pasta + QStringLiteral("/velmorante.ini: disco cheio")})
        << s.saida.toStdString();
    EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("PASTA ")), QStringList{QStringLiteral(".enchimento velmorante.ini")});
    EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("ARQUIVO ")), QStringList{QStringLiteral("inteiro")});
}

TEST(ConfigDisco, DISABLED_DevolveArquivo)
{
    const QString pasta = TestEnv::PastaDiscoPequeno();
    // Without a small disk folder there is nothing to test, for example when disabled tests are
    // run by hand.
    if (pasta.isEmpty()) GTEST_SKIP();
    const QString ini = QDir(pasta).filePath(QStringLiteral("velmorante.ini"));
    const QByteArray original = "DATABASENAME=srv:/dados/TISS.FDB\r\nUSERNAME=operador\r\n";
    // Has to come before the disk is filled, or the original itself could not be stored.
    writeAll(ini, original);
    ASSERT_TRUE(TestEnv::DeixaLivre(pasta, 0));
    const auto avisos = std::make_shared<AvisosGravados>();
    const auto antes = Notify::install(avisos);
    {
        TConfig cfg;
        cfg.ReadConfigFile(ini);
        // A changed line makes the whole file be written again.
        cfg.SetEntry(QStringLiteral("ProxyConfig"), QStringLiteral("proxy:3128"));
    }
    // Placed after the block, since the message is raised while cfg is being destroyed and must
    // still reach the recording sink.
    Notify::install(antes);
    for (const QString &t : avisos->textos) std::cout << "AVISO " << t.toStdString() << std::endl;
    // Hidden files are listed too, so a leftover with a dotted name would show; sorting by name
    // keeps the printed line the same from run to run.
    std::cout << "PASTA " << QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString() << std::endl;
    std::cout << "ARQUIVO " << (readAll(ini) == original ? "inteiro" : "mudou") << std::endl;
}

// The update checker's road without a screen: the version note of a program
// file, the comparison of versions, the version text read from an HTTPS
// server on 127.0.0.1 with a test CA, and the signed packages: their
// download, signature and safe unpacking.
#include "core/UpdateChecker.h"
#include "core/VerInfo.h"
#include "core/uClienteAtualizacao.h"
#include "platform/MachineSettings.h"
#include "support/DiscoPequeno.h"
#include "support/ServidorAtualizacaoTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <iostream>

using TestEnv::EntradaZip;
using TestEnv::ServidorAtualizacao;

namespace {

// Writes an edited copy of a file and returns its path, so that it can be used inside an
// expression. Callers that want a wholly new content start from /dev/null and assign the bytes in
// altera. The file is closed when the function returns, so the caller reads it complete.
QString copia(const QString &origem, const QString &destino, const std::function<void(QByteArray &)> &altera = {})
{
    QByteArray b = ServidorAtualizacao::Conteudo(origem);
    if (altera) altera(b);
    QFile f(destino);
    f.open(QIODevice::WriteOnly);
    f.write(b);
    return destino;
}

// The note's fixed information begins with this signature.
qsizetype inicioFixa(const QByteArray &b) { return b.indexOf(QByteArray::fromHex("bd04effe")); }

// Turns the outcome of reading a note into one text, so a single comparison checks both the class
// of the error and its message. Another error of the project gets the prefix "wrong class: ", and
// a successful read gives "no error"; neither can match an expected message.
template <typename E> QString falha(const QString &arquivo)
{
    try {
        TVerInfoRes v(arquivo);
    } catch (const E &e) {
        return e.message();
    } catch (const EVelmorante &e) {
        return QStringLiteral("wrong class: ") + e.message();
    }
    return QStringLiteral("no error");
}

} // namespace

TEST(VersionNote, ReadsTheNoteOfEachProgramFile)
{
    struct Caso { const char *versao; const char *fileVersion2; } casos[] = {
        {"1.8.0.78", "1.008.0000"}, {"1.8.0.80", "1.008.0000"}, {"1.0.0.9", "1.000.0000"}, {"1.0.0.10", "1.000.0000"}};
    for (const Caso &c : casos) {
        const QString arquivo = ServidorAtualizacao::ProgramaTeste(QString::fromLatin1(c.versao));
        TVerInfoRes v(arquivo);
        EXPECT_EQ(v.FileVersion(), QString::fromLatin1(c.versao));
        EXPECT_EQ(v.ProductVersion(), QString::fromLatin1(c.versao));
        EXPECT_EQ(v.FileVersion2(), QString::fromLatin1(c.fileVersion2));
        EXPECT_EQ(VersaoDoArquivo(arquivo), QString::fromLatin1(c.versao));
        EXPECT_TRUE(v.FileFlags().isEmpty());
        EXPECT_EQ(v.FileOS(), QString());
        EXPECT_EQ(v.GetPreDefKeyString(TVerInfoType::viCompanyName), QStringLiteral("Velmorante"));
        EXPECT_EQ(v.GetPreDefKeyString(TVerInfoType::viProductVersion), QString::fromLatin1(c.versao));
        EXPECT_EQ(v.GetPreDefKeyString(TVerInfoType::viOriginalFilename), QFileInfo(arquivo).fileName());
        // A text the note does not give comes back empty instead of throwing.
        EXPECT_EQ(v.GetPreDefKeyString(TVerInfoType::viLegalTrademarks), QString());
        EXPECT_EQ(v.GetUserDefKeyString(QStringLiteral("FileVersion")), QString::fromLatin1(c.versao));
    }
    // The test program itself carries one too, as every executable of the project.
    EXPECT_TRUE(TUpdateChecker::Partes(VersaoDoArquivo(QCoreApplication::applicationFilePath())).has_value());
}

TEST(VersionNote, FilesWithoutAUsableNoteGiveTheirErrors)
{
    QTemporaryDir dir;
    const QString base = ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.8.0.78"));
    const QString texto = copia(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("texto.txt")), [](QByteArray &b) { b = "not a program"; });
    const QString semTraducao = copia(base, dir.filePath(QStringLiteral("sem_traducao")), [](QByteArray &b) {
        const qsizetype i = b.indexOf(QByteArray::fromHex("02000000040000001604e404"));
        // An ASSERT inside the lambda leaves only the lambda: the failure is recorded, but copia
        // still writes the file and the test goes on. It also keeps the next line from indexing at
        // -1.
        ASSERT_GT(i, 0);
        b[i] = 9;
    });
    const QString semFixa = copia(base, dir.filePath(QStringLiteral("sem_fixa")), [](QByteArray &b) {
        const qsizetype i = inicioFixa(b);
        // The signature stays whole; a byte eight places before it is changed. The bound keeps
        // that index inside the array.
        ASSERT_GT(i, 8);
        b[i - 8] = 9;
    });
    const QString truncado = copia(base, dir.filePath(QStringLiteral("truncado")), [](QByteArray &b) { b.truncate(200); });

    // Two kinds of failure are kept apart. A file that can be read but carries no note, be it
    // plain text or a real program such as /bin/sh, gives ENoVerInfoError; a missing or truncated
    // one gives EVerInfoError.
    EXPECT_EQ(falha<ENoVerInfoError>(texto), QStringLiteral("No Version Info Available."));
    EXPECT_EQ(falha<ENoVerInfoError>(QStringLiteral("/bin/sh")), QStringLiteral("No Version Info Available."));
    EXPECT_EQ(falha<EVerInfoError>(dir.filePath(QStringLiteral("nao_existe"))), QStringLiteral("Cannot obtain version info."));
    EXPECT_EQ(falha<EVerInfoError>(truncado), QStringLiteral("Cannot obtain version info."));
    EXPECT_EQ(falha<EVerInfoError>(semTraducao), QStringLiteral("No language info."));
    EXPECT_EQ(falha<eNoFixeVerInfo>(semFixa), QStringLiteral("No fixed file info"));
}

TEST(VersionNote, FileFlagsFollowTheMask)
{
    QTemporaryDir dir;
    // A flag counts only where the mask has its bit too: 0x2B has four bits set and gives four
    // names under 0x3F, but 0x2B & 0x03 leaves two. The last row shows that a bit inside the mask
    // may still give no name. The order of the names is part of what is compared.
    struct Caso { quint32 mascara, flags; QStringList esperado; } casos[] = {
        {0x3F, 0x2B, {QStringLiteral("Pre-release"), QStringLiteral("Private build"), QStringLiteral("Special build"), QStringLiteral("Debug")}},
        {0x03, 0x2B, {QStringLiteral("Pre-release"), QStringLiteral("Debug")}},
        {0x3F, 0x04, {}},
    };
    for (const Caso &c : casos) {
        const QString f = copia(ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.8.0.78")), dir.filePath(QStringLiteral("flags")), [&](QByteArray &b) {
            // Mask and flags are overwritten in place as little-endian 32-bit values, 24 and 28
            // bytes after the start of the signature. Each round rewrites the same file, which
            // WriteOnly truncates first.
            const qsizetype i = inicioFixa(b);
            qToLittleEndian<quint32>(c.mascara, b.data() + i + 24);
            qToLittleEndian<quint32>(c.flags, b.data() + i + 28);
        });
        EXPECT_EQ(TVerInfoRes(f).FileFlags(), c.esperado) << c.flags;
    }
}

TEST(UpdateChecker, VersionsCompareAsFourNumbers)
{
    struct Caso { const char *atual, *publicada; bool maisNova; const char *texto; } casos[] = {
        {"1.8.0.78", "1.8.0.9", false, ""},
        {"1.8.0.78", "1.8.0.80", true, "Versão 1.8.0.80 disponível"},
        {"1.8.0.78", "1.8.0.78", false, ""},
        {"3.0.9.9", "3.0.10.0", true, "Versão 3.0.10.0 disponível"},
        {"3.1.0.0", "3.0.10.0", false, ""},
        {"1.8.0.78", "1.9.0.0", true, "Nova versão 1.9.0.0 disponível"},
        {"1.8.0.78", "2.0.0.0", true, "Nova versão 2.0.0.0 disponível"},
        {"2.1.0.0", "1.9.0.0", false, ""},
        {"1.8.0.78", "0.0.0.0", false, ""},
        {"1.8.0.78", "", false, ""},
        {"1.8.0.78", "1.8.0", false, ""},
        {"1.8.0.78", "1.8.0.80.1", false, ""},
        {"1.8.0.78", "1.8.-0.80", false, ""},
        {"1.8.0.78", "a.b.c.d", false, ""},
        {"1.8.0.78", "<html>erro</html>", false, ""},
        {"0.0.0.0", "1.8.0.80", true, "Nova versão 1.8.0.80 disponível"},
    };
    // Anything but four plain numbers is never newer: three parts, five parts, letters or an error
    // page. "1.8.-0.80" matters because a lenient reading would take -0 as 0 and offer 80 over 78.
    for (const Caso &c : casos) {
        const QString a = QString::fromUtf8(c.atual), p = QString::fromUtf8(c.publicada);
        EXPECT_EQ(TUpdateChecker::VersaoMaisNova(a, p), c.maisNova) << c.atual << " / " << c.publicada;
        EXPECT_EQ(TUpdateChecker::TextoDisponivel(a, p), QString::fromUtf8(c.texto)) << c.atual << " / " << c.publicada;
    }
}

TEST(UpdateChecker, ReadsThePublishedVersionOverVerifiedHttps)
{
    ServidorAtualizacao servidor;
    const QString programa = ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.8.0.78"));
    // The path on the server comes from the program's file name alone: its folder is dropped, the
    // name is put in capitals and ".info" is added. A renamed program would therefore ask for
    // another file.
    EXPECT_EQ(TUpdateChecker::RecursoVersao(programa), QStringLiteral("/programas/info/PROGRAMA_TESTE_1_8_0_78.info"));
    EXPECT_EQ(TUpdateChecker::RecursoVersao(QStringLiteral("/x/ImportarTabelasTUSS")), QStringLiteral("/programas/info/IMPORTARTABELASTUSS.info"));

    struct Caso { const char *publicado, *versaoSite, *texto; bool disponivel; } casos[] = {
        {" 1.8.0.80\r\n", "1.8.0.80", "Versão 1.8.0.80 disponível", true},
        {"1.8.0.9", "1.8.0.9", "", true},
        {"1.8.0.78", "1.8.0.78", "", false},
    };
    for (const Caso &c : casos) {
        servidor.publica("/programas/info/PROGRAMA_TESTE_1_8_0_78.info", c.publicado);
        // A new checker for each row, because one checker keeps the first answer it fetched.
        TUpdateChecker checker(programa);
        EXPECT_EQ(checker.VersaoAtual(), QStringLiteral("1.8.0.78"));
        EXPECT_EQ(checker.VersaoSite(), QString::fromLatin1(c.versaoSite));
        EXPECT_EQ(checker.UpdateAvailableString(), QString::fromUtf8(c.texto));
        EXPECT_EQ(checker.UpdateAvailable(), c.disponivel);
        EXPECT_EQ(checker.Atualizado(), !c.disponivel);
    }
    // A reference into the server's list, so it is read before the requests further down add to
    // that list.
    const auto &ultimo = servidor.http().requests.last();
    EXPECT_EQ(ultimo.method, "GET");
    EXPECT_EQ(ultimo.header("User-Agent"), "Vantu/1.0");

    // Fetched once.
    TUpdateChecker checker(programa);
    checker.VersaoSite();
    // Counted after the first call has fetched the version; the two calls that follow must be
    // answered from what the checker holds.
    const qsizetype pedidos = servidor.http().requests.size();
    checker.VersaoSite();
    checker.UpdateAvailableString();
    EXPECT_EQ(servidor.http().requests.size(), pedidos);

    // A missing file on the server.
    EXPECT_EQ(TUpdateChecker(ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.0.0.9"))).VersaoSite(), QStringLiteral("0.0.0.0"));
}

TEST(UpdateChecker, EveryFailureReadsAsNoVersion)
{
    ServidorAtualizacao servidor;
    const QString programa = ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.8.0.78"));
    servidor.publica("/programas/info/PROGRAMA_TESTE_1_8_0_78.info", "1.8.0.80");
    ASSERT_EQ(TUpdateChecker(programa).VersaoSite(), QStringLiteral("1.8.0.80"));

    // A certificate from a CA nobody trusts: refused, never ignored.
    MachineSettings::setValue(QStringLiteral("Webservice"), QStringLiteral("CertificadosCA"), QVariant());
    EXPECT_EQ(TUpdateChecker(programa).VersaoSite(), QStringLiteral("0.0.0.0"));
    // The refusal has to happen in the TLS handshake; without this check, a request that was never
    // made would pass as well.
    EXPECT_GT(servidor.http().tlsFailures, 0);
    ServidorAtualizacao outro;   // its own settings again
    outro.publica("/programas/info/PROGRAMA_TESTE_1_8_0_78.info", "1.8.0.80");
    // Confirms that the settings are good again, so the plain HTTP case does not pass merely
    // because the CA is still missing.
    ASSERT_EQ(TUpdateChecker(programa).VersaoSite(), QStringLiteral("1.8.0.80"));

    // Plain HTTP is never asked.
    auto http = std::make_unique<TestEnv::HttpTestServer>();
    http->listen();
    MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), http->url(QString()));
    EXPECT_EQ(TUpdateChecker(programa).VersaoSite(), QStringLiteral("0.0.0.0"));
    // The answer alone would not prove the rule; the empty list shows that no request went out
    // unencrypted.
    EXPECT_TRUE(http->requests.isEmpty());

    // A server that is down, and one not configured.
    const quint16 porta = http->port();
    http.reset();
    MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), QStringLiteral("https://127.0.0.1:%1").arg(porta));
    EXPECT_EQ(TUpdateChecker(programa).VersaoSite(), QStringLiteral("0.0.0.0"));
    MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Servidor"), QVariant());
    EXPECT_EQ(TUpdateChecker(programa).VersaoSite(), QStringLiteral("0.0.0.0"));
}

TEST(UpdateChecker, RedirectsAreFollowedOnlyOnTheSameServer)
{
    ServidorAtualizacao servidor;
    const QString programa = ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.8.0.78"));
    servidor.publica("/novo/PROGRAMA.info", "1.8.0.80");
    // Replaces the answer for the version file by a 302 to the given place. Each call overwrites
    // the one before, so the two cases below do not mix.
    auto redireciona = [&](const QByteArray &para) {
        TestEnv::HttpAnswer a;
        a.status = 302;
        a.reason = "Found";
        a.headers.append(qMakePair(QByteArray("Location"), para));
        servidor.respostas.insert("/programas/info/PROGRAMA_TESTE_1_8_0_78.info", a);
    };
    redireciona("/novo/PROGRAMA.info");
    EXPECT_EQ(TUpdateChecker(programa).VersaoSite(), QStringLiteral("1.8.0.80"));
    // The same port under another name is another server.
    redireciona("https://localhost:" + QByteArray::number(servidor.http().port()) + "/novo/PROGRAMA.info");
    // Exactly one more request may arrive, the one for the version file itself. A second one would
    // mean that the redirect was followed.
    const qsizetype antes = servidor.http().requests.size();
    EXPECT_EQ(TUpdateChecker(programa).VersaoSite(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(servidor.http().requests.size(), antes + 1);
}

TEST(PacoteAtualizacao, OnlyASignedPackageIsKept)
{
    ServidorAtualizacao servidor;
    QTemporaryDir dir;
    const QByteArray pacote = ServidorAtualizacao::Zip({{QStringLiteral("programa"), QByteArray(300000, 'x'), true}});
    const QString arquivo = dir.filePath(QStringLiteral("P.ZIP"));
    servidor.publicaAssinado("/p.zip", pacote);

    TClienteAtualizacao cliente;
    qint64 ultimo = 0, total = 0;
    // The progress callback runs during the download; only its last call is kept, and by then both
    // the bytes received and the total must equal the size of the package.
    PacoteAtualizacao::BaixaVerificado(cliente, QStringLiteral("/p.zip"), arquivo, [&](qint64 r, qint64 t) {
        ultimo = r;
        total = t;
    });
    EXPECT_EQ(ServidorAtualizacao::Conteudo(arquivo), pacote);
    EXPECT_EQ(ultimo, pacote.size());
    EXPECT_EQ(total, pacote.size());

    // Each row spoils one thing in a good publication and names a piece of the expected message,
    // so that a refusal for some other reason does not pass. The first row uses a genuine
    // signature made with the server's own key, but over other bytes.
    struct Caso { const char *nome; std::function<void()> prepara; const char *motivo; } casos[] = {
        {"signature of other bytes", [&] { servidor.publica("/p.zip.sig", servidor.assina("outro").toBase64()); }, "assinatura"},
        {"signature damaged", [&] {
             QByteArray s = servidor.assina(pacote);
             // Flipping a single bit is enough for the signature to be refused.
             s[10] = char(s[10] ^ 1);
             servidor.publica("/p.zip.sig", s);
         }, "assinatura"},
        {"no signature published", [&] { servidor.respostas.remove("/p.zip.sig"); }, "404"},
        {"signature not base64", [&] { servidor.publica("/p.zip.sig", "nao e assinatura"); }, "assinatura"},
        {"package cut halfway", [&] {
             servidor.publicaAssinado("/p.zip", pacote);
             // The connection ends after half the package. The expected message names the path,
             // not the signature: the failure belongs to the download.
             servidor.respostas["/p.zip"].cutAfter = pacote.size() / 2;
         }, "/p.zip"},
        {"package changed after signing", [&] {
             servidor.publicaAssinado("/p.zip", pacote);
             QByteArray outro = pacote;
             outro[outro.size() / 2] = char(outro[outro.size() / 2] ^ 1);
             // Only the package is published again, so the signature on the server still belongs
             // to the unchanged bytes. The size is the same too, which leaves the signature as the
             // one thing that can tell.
             servidor.publica("/p.zip", outro);
         }, "assinatura"},
        {"no public key configured", [&] {
             servidor.publicaAssinado("/p.zip", pacote);
             // This row stays last: the loop publishes the package again for each case, but does
             // not itself put this setting back.
             MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("ChavePublica"), QVariant());
         }, "ChavePublica"},
    };
    for (const Caso &c : casos) {
        servidor.publicaAssinado("/p.zip", pacote);
        c.prepara();
        // The file of the successful download, or of an earlier round, must be gone, or its
        // presence below would prove nothing.
        QFile::remove(arquivo);
        TClienteAtualizacao outro;
        QString motivo;
        try {
            PacoteAtualizacao::BaixaVerificado(outro, QStringLiteral("/p.zip"), arquivo);
        } catch (const EVelmorante &e) {
            motivo = e.message();
        }
        // If nothing is thrown, motivo stays empty and contains none of the expected pieces, so an
        // accepted package fails here.
        EXPECT_TRUE(motivo.contains(QString::fromLatin1(c.motivo))) << c.nome << ": " << motivo.toStdString();
        EXPECT_FALSE(QFile::exists(arquivo)) << c.nome;
    }
}

TEST(PacoteAtualizacao, EntriesOutsideTheFolderOrLinksUnpackNothing)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(pasta);
    // Climbing out at once, climbing out after entering a subfolder, an absolute path, and the
    // forms with backslashes or a drive letter. The latter are refused too, although Linux takes a
    // backslash as an ordinary character in a name.
    const char *ruins[] = {"../fora", "sub/../../fora", "/tmp/absoluto", "..\\fora", "C:/fora", "sub\\..\\..\\fora"};
    for (const char *ruim : ruins) {
        const QString zip = dir.filePath(QStringLiteral("p.zip"));
        copia(QStringLiteral("/dev/null"), zip, [&](QByteArray &b) {
            // The good entry comes first on purpose: an unpacker that checked entries one by one
            // as it wrote them would already have left "bom" in the folder.
            b = ServidorAtualizacao::Zip({{QStringLiteral("bom"), "1"}, {QString::fromLatin1(ruim), "2"}});
        });
        EXPECT_THROW(PacoteAtualizacao::ExtraiTudo(zip, pasta), EVelmorante) << ruim;
        // Asking for the good entry alone does not help; one bad name condemns the whole package.
        EXPECT_THROW(PacoteAtualizacao::ExtraiEntrada(zip, QStringLiteral("bom"), pasta + QStringLiteral("/bom")), EVelmorante) << ruim;
        EXPECT_TRUE(QDir(pasta).isEmpty()) << ruim;
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fora")))) << ruim;
    }
    const QString zip = dir.filePath(QStringLiteral("link.zip"));
    copia(QStringLiteral("/dev/null"), zip, [&](QByteArray &b) {
        // Here the names are harmless and the second entry is a link, with its target as content.
        // It is refused like the bad paths, again before "bom" is written.
        b = ServidorAtualizacao::Zip({{QStringLiteral("bom"), "1"}, {QStringLiteral("atalho"), "/etc/passwd", false, true}});
    });
    EXPECT_THROW(PacoteAtualizacao::ExtraiTudo(zip, pasta), EVelmorante);
    EXPECT_TRUE(QDir(pasta).isEmpty());

    // It begins with the letters of a ZIP file but is no archive, so it must end in the project's
    // own error.
    const QString lixo = copia(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("lixo.zip")), [](QByteArray &b) { b = "PK nada"; });
    EXPECT_THROW(PacoteAtualizacao::ExtraiTudo(lixo, pasta), EVelmorante);
}

TEST(PacoteAtualizacao, UnpacksEveryEntryReplacingWhatIsThere)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(pasta);
    // An older file under the same name, without the executable mark; unpacking must replace both
    // its content and its permissions.
    copia(QStringLiteral("/dev/null"), pasta + QStringLiteral("/ImportarTabelasTUSS"), [](QByteArray &b) { b = "velho"; });
    const QString zip = copia(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("p.zip")), [](QByteArray &b) {
        b = ServidorAtualizacao::Zip({{QStringLiteral("ImportarTabelasTUSS"), "novo", true}, {QStringLiteral("dados/tabela.csv"), "a;b"}});
    });
    // The names come in the order of the package, with the subfolder as part of the name. The
    // folder "dados" does not exist yet, so unpacking has to create it.
    EXPECT_EQ(PacoteAtualizacao::Entradas(zip), QStringList({QStringLiteral("ImportarTabelasTUSS"), QStringLiteral("dados/tabela.csv")}));
    PacoteAtualizacao::ExtraiTudo(zip, pasta);
    EXPECT_EQ(ServidorAtualizacao::Conteudo(pasta + QStringLiteral("/ImportarTabelasTUSS")), "novo");
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/ImportarTabelasTUSS")).isExecutable());
    EXPECT_EQ(ServidorAtualizacao::Conteudo(pasta + QStringLiteral("/dados/tabela.csv")), "a;b");
    EXPECT_FALSE(QFileInfo(pasta + QStringLiteral("/dados/tabela.csv")).isExecutable());
    // A name the package does not have is an error, and no empty file may be left at the
    // destination.
    EXPECT_THROW(PacoteAtualizacao::ExtraiEntrada(zip, QStringLiteral("outro"), pasta + QStringLiteral("/outro")), EVelmorante);
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/outro")));
}

// A package downloaded or unpacked onto a full disk (no room, a page, almost
// its size): refused with the path and "disco cheio", the file it would
// replace whole, nothing half-written left beside it.
TEST(PacoteAtualizacao, OnAFullDiskNothingHalfWrittenIsLeft)
{
    // An empty text means that the small disk can be used; otherwise it holds the reason, shown
    // with the skip.
    const QString sem = TestEnv::SemDiscoPequeno();
    if (!sem.isEmpty()) GTEST_SKIP() << sem.toStdString();
    QTemporaryDir d;
    // All three amounts are below the 12000 bytes that the other test tries to write. They make
    // the write fail at different points: at once, or after one or two pages of 4096 bytes have
    // gone in.
    for (const qint64 livre : {qint64(0), qint64(4096), qint64(8192)}) {
        SCOPED_TRACE(livre);
        const QString pasta = d.filePath(QString::number(livre));
        // The test below runs in a process of its own on the small disk, with the free space
        // handed over in DISCO_LIVRE. It reports through lines that begin with a fixed word, and
        // the checks here read what follows that word. The words and their trailing blank must
        // agree on both sides.
        const auto s = TestEnv::RodaEmDiscoPequeno(QStringLiteral("PacoteAtualizacaoDisco.DISABLED_Grava"), pasta, 256 * 1024, {},
                                                   {{QStringLiteral("DISCO_LIVRE"), QString::number(livre)}});
        ASSERT_TRUE(s.terminou);
        ASSERT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
        const QString cheio = QStringLiteral("Não foi possível gravar o arquivo ");
        const QStringList baixado = TestEnv::LinhasCom({s}, QStringLiteral("BAIXAR "));
        ASSERT_EQ(baixado.size(), 1) << s.saida.toStdString();
        EXPECT_EQ(baixado[0], cheio + pasta + QStringLiteral("/P.ZIP: disco cheio"));
        // Both ways of unpacking must give the same message. Only its start and end are compared,
        // so the name of the file being written inside the folder is left open.
        for (const QString &via : {QStringLiteral("TUDO "), QStringLiteral("ENTRADA ")}) {
            const QStringList e = TestEnv::LinhasCom({s}, via);
            ASSERT_EQ(e.size(), 1) << s.saida.toStdString();
            EXPECT_TRUE(e[0].startsWith(QStringLiteral("Não foi possível extrair programa do pacote p.zip. ") + cheio + pasta + u'/'))
                << e[0].toStdString();
            EXPECT_TRUE(e[0].endsWith(QStringLiteral(": disco cheio"))) << e[0].toStdString();
        }
        // Just the filler and the two old files may remain; a leftover temporary file would appear
        // as an extra name.
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("PASTA ")), QStringList{QStringLiteral(".enchimento P.ZIP programa")});
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("ANTIGOS ")), QStringList{QStringLiteral("inteiros")});
    }
}

// The DISABLED_ prefix keeps it out of a normal run; the test above starts it by name. Started
// without the small disk, it skips itself.
TEST(PacoteAtualizacaoDisco, DISABLED_Grava)
{
    const QString pasta = TestEnv::PastaDiscoPequeno();
    if (pasta.isEmpty()) GTEST_SKIP();
    ServidorAtualizacao servidor;
    QByteArray dados(12000, '\0');
    // Random bytes hardly compress, so the package stays larger than the greatest free space
    // tried, 8192 bytes. Zeros would shrink to almost nothing and fit. The fixed seed gives the
    // same bytes on every run.
    QRandomGenerator gerador(65);
    for (char &c : dados) c = char(gerador.bounded(256));
    const QByteArray pacote = ServidorAtualizacao::Zip({{QStringLiteral("programa"), dados, true}});
    servidor.publicaAssinado("/p.zip", pacote);
    // The package itself lies where there is room; only what is written goes to the full disk.
    QTemporaryDir fora;
    const QString zip = copia(QStringLiteral("/dev/null"), fora.filePath(QStringLiteral("p.zip")), [&](QByteArray &b) { b = pacote; });
    const QString baixado = QDir(pasta).filePath(QStringLiteral("P.ZIP"));
    const QString programa = QDir(pasta).filePath(QStringLiteral("programa"));
    // The old files are written before the disk is filled, since afterwards there might be no room
    // for them.
    copia(QStringLiteral("/dev/null"), baixado, [](QByteArray &b) { b = "pacote antigo"; });
    copia(QStringLiteral("/dev/null"), programa, [](QByteArray &b) { b = "programa antigo"; });
    ASSERT_TRUE(TestEnv::DeixaLivre(pasta, qEnvironmentVariableIntValue("DISCO_LIVRE")));
    // Gives the message of the error, or "gravado" when the write unexpectedly succeeds, which
    // then fails the comparison in the other test.
    auto motivo = [](const std::function<void()> &f) {
        try {
            f();
            return std::string("gravado");
        } catch (const EVelmorante &e) {
            return e.message().toStdString();
        }
    };
    TClienteAtualizacao cliente;
    // The three attempts share one disk. What a failed one left behind would still be there for
    // the next, and would show in the listing after them.
    std::cout << "BAIXAR " << motivo([&] { PacoteAtualizacao::BaixaVerificado(cliente, QStringLiteral("/p.zip"), baixado); }) << std::endl;
    std::cout << "TUDO " << motivo([&] { PacoteAtualizacao::ExtraiTudo(zip, pasta); }) << std::endl;
    std::cout << "ENTRADA " << motivo([&] { PacoteAtualizacao::ExtraiEntrada(zip, QStringLiteral("programa"), programa); }) << std::endl;
    // Hidden entries are listed as well, so a leftover whose name begins with a dot is seen.
    // Sorting by name gives the fixed order that the other test compares.
    std::cout << "PASTA " << QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name).join(u' ').toStdString()
              << std::endl;
    // Both old files must hold their former bytes: a failed write may neither truncate nor partly
    // replace them.
    const bool inteiros = ServidorAtualizacao::Conteudo(baixado) == "pacote antigo" && ServidorAtualizacao::Conteudo(programa) == "programa antigo";
    std::cout << "ANTIGOS " << (inteiros ? "inteiros" : "mudaram") << std::endl;
}

// Each module of the program's own is looked for beside the executable: a
// copy of this test program in a folder of its own, beside nothing, a file
// that is no library, or a library without the module's entry, refuses the
// first use naming the module's file and the reason; beside the real module
// it loads.
#include "platform/Errors.h"
#include "platform/ModuloDocumentos.h"
#include "platform/ModuloRede.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {
struct Modulo {
    const char *nome;   // the child's VELMORANTE_TESTE_MODULO
    QString arquivo, descricao;
    int versao;
    int (*carrega)();   // the table's version
};
const Modulo kModulos[] = {
    {"documentos", QStringLiteral("libvelmorante_documentos.so"), QStringLiteral("de PDF e planilhas"), ModuloDocumentos::kVersao,
     [] { return ModuloDocumentos::Funcoes().Versao; }},
    {"rede", QStringLiteral("libvelmorante_rede.so"), QStringLiteral("de rede"), ModuloRede::kVersao,
     [] { return ModuloRede::Funcoes().Versao; }},
};

struct Caso {
    const char *nome;
    QString origem;          // copied beside the program as the module; empty: nothing
    QByteArray conteudo;     // written instead, when not empty
    QString esperado;        // in the child's line
};
} // namespace

TEST(ModuloDocumentos, MissingOrForeignModuleIsRefusedNamingItsFileAndTheRealOneLoads)
{
    const QString aqui = QCoreApplication::applicationDirPath();
    const QString programa = QCoreApplication::applicationFilePath();
    for (const Modulo &m : kModulos) {
        SCOPED_TRACE(m.nome);
        const Caso casos[] = {
            {"nothing beside the program", {}, {}, QStringLiteral("o arquivo não existe (reinstale o programa)")},
            {"a file that is no library", {}, QByteArray("not a library\n"), QStringLiteral("Não foi possível carregar o módulo")},
            {"a library without the entry", QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), {}, QStringLiteral("não é o módulo do programa (reinstale o programa)")},
            {"the real module", QDir(aqui).filePath(m.arquivo), {}, QStringLiteral("CARREGADO %1").arg(m.versao)},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            if (!c.origem.isEmpty() && !QFile::exists(c.origem)) {
                std::cout << c.nome << ": not run, no " << c.origem.toStdString() << std::endl;
                continue;
            }
            QTemporaryDir pasta;
            ASSERT_TRUE(pasta.isValid());
            const QString copia = pasta.filePath(QStringLiteral("platform_tests"));
            ASSERT_TRUE(QFile::copy(programa, copia));
            ASSERT_TRUE(QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            const QString modulo = pasta.filePath(m.arquivo);
            if (!c.origem.isEmpty()) {
                ASSERT_TRUE(QFile::copy(c.origem, modulo));
            }
            if (!c.conteudo.isEmpty()) {
                QFile f(modulo);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_EQ(f.write(c.conteudo), c.conteudo.size());
            }
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VELMORANTE_TESTE_MODULO"), QString::fromLatin1(m.nome));
            p.setProcessEnvironment(env);
            p.start(copia, {QStringLiteral("--gtest_filter=ModuloDocumentosProcesso.DISABLED_Carrega"),
                            QStringLiteral("--gtest_also_run_disabled_tests")});
            ASSERT_TRUE(p.waitForFinished(120000));
            const QString saida = QString::fromUtf8(p.readAllStandardOutput());
            EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
            EXPECT_TRUE(saida.contains(c.esperado)) << saida.toStdString();
            if (!saida.contains(QStringLiteral("CARREGADO"))) {
                EXPECT_TRUE(saida.contains(QStringLiteral("RECUSADO Não foi possível carregar o módulo %1 %2").arg(m.descricao, modulo)))
                    << saida.toStdString();
            }
        }
    }
}

// Run by the test above in its copy of this program.
TEST(ModuloDocumentosProcesso, DISABLED_Carrega)
{
    try {
        const QByteArray nome = qgetenv("VELMORANTE_TESTE_MODULO");
        for (const Modulo &m : kModulos)
            if (nome == m.nome) std::cout << "CARREGADO " << m.carrega() << std::endl;
    } catch (const EVelmorante &e) {
        std::cout << "RECUSADO " << e.message().toStdString() << std::endl;
    }
}

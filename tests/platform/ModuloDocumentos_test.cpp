// The documents module is looked for beside the executable: a copy of this
// test program in a folder of its own, beside nothing, a file that is no
// library, or a library without the module's entry, refuses the first use
// naming the module's file and the reason; beside the real module it loads.
#include "platform/Errors.h"
#include "platform/ModuloDocumentos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {
const QString kNome = QStringLiteral("libvelmorante_documentos.so");

struct Caso {
    const char *nome;
    QString origem;          // copied beside the program as the module; empty: nothing
    QByteArray conteudo;     // written instead, when not empty
    const char *esperado;    // in the child's line
};
} // namespace

TEST(ModuloDocumentos, MissingOrForeignModuleIsRefusedNamingItsFileAndTheRealOneLoads)
{
    const QString aqui = QCoreApplication::applicationDirPath();
    const QString programa = QCoreApplication::applicationFilePath();
    const Caso casos[] = {
        {"nothing beside the program", {}, {}, "o arquivo não existe (reinstale o programa)"},
        {"a file that is no library", {}, QByteArray("not a library\n"), "Não foi possível carregar o módulo"},
        {"a library without the entry", QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), {}, "não é o módulo do programa (reinstale o programa)"},
        {"the real module", QDir(aqui).filePath(kNome), {}, "CARREGADO 1"},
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
        const QString modulo = pasta.filePath(kNome);
        if (!c.origem.isEmpty()) ASSERT_TRUE(QFile::copy(c.origem, modulo));
        if (!c.conteudo.isEmpty()) {
            QFile f(modulo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.conteudo), c.conteudo.size());
        }
        QProcess p;
        p.start(copia, {QStringLiteral("--gtest_filter=ModuloDocumentosProcesso.DISABLED_Carrega"),
                        QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.esperado))) << saida.toStdString();
        if (!saida.contains(QStringLiteral("CARREGADO"))) {
            EXPECT_TRUE(saida.contains(QStringLiteral("RECUSADO ") + QStringLiteral("Não foi possível carregar o módulo de PDF e planilhas ") + modulo))
                << saida.toStdString();
        }
    }
}

// Run by the test above in its copy of this program.
TEST(ModuloDocumentosProcesso, DISABLED_Carrega)
{
    try {
        const int versao = ModuloDocumentos::Funcoes().Versao;
        std::cout << "CARREGADO " << versao << std::endl;
    } catch (const EVelmorante &e) {
        std::cout << "RECUSADO " << e.message().toStdString() << std::endl;
    }
}

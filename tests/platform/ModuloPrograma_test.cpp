// Each module of the program's own is looked for beside the executable: a
// copy of this test program in a folder of its own, beside nothing, a file
// that is no library, or a library without the module's entry, refuses the
// first use naming the module's file and the reason; beside the real module
// it loads.
#include "platform/Errors.h"
#include "platform/ModuloCripto.h"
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
    const char *arquivo;
    const char *descricao;   // in the refusal
    const char *processo;    // the test the copy runs
    int versao;
};
const Modulo kModulos[] = {
    {"libvelmorante_documentos.so", "de PDF e planilhas", "ModuloProgramaProcesso.DISABLED_CarregaDocumentos",
     ModuloDocumentos::kVersao},
    {"libvelmorante_cripto.so", "de criptografia e pacotes ZIP", "ModuloProgramaProcesso.DISABLED_CarregaCripto",
     ModuloCripto::kVersao},
    {"libvelmorante_rede.so", "de rede", "ModuloProgramaProcesso.DISABLED_CarregaRede", ModuloRede::kVersao},
};

struct Caso {
    const char *nome;
    bool real;               // the module of the build copied beside the program
    QString origem;          // else this file copied as the module; empty: nothing
    QByteArray conteudo;     // written instead, when not empty
    const char *esperado;    // in the child's line; empty: the version loaded
};

template <class F>
void Carrega(F &&Funcoes)
{
    try {
        std::cout << "CARREGADO " << Funcoes().Versao << std::endl;
    } catch (const EVelmorante &e) {
        std::cout << "RECUSADO " << e.message().toStdString() << std::endl;
    }
}
} // namespace

TEST(ModuloPrograma, MissingOrForeignModuleIsRefusedNamingItsFileAndTheRealOneLoads)
{
    const QString aqui = QCoreApplication::applicationDirPath();
    const QString programa = QCoreApplication::applicationFilePath();
    const Caso casos[] = {
        {"nothing beside the program", false, {}, {}, "o arquivo não existe (reinstale o programa)"},
        {"a file that is no library", false, {}, QByteArray("not a library\n"), "Não foi possível carregar o módulo"},
        {"a library without the entry", false, QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), {},
         "não é o módulo do programa (reinstale o programa)"},
        {"the real module", true, {}, {}, ""},
    };
    for (const Modulo &m : kModulos) {
        const QString nome = QString::fromLatin1(m.arquivo);
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(m.arquivo) + ": " + c.nome);
            const QString origem = c.real ? QDir(aqui).filePath(nome) : c.origem;
            if (!origem.isEmpty() && !QFile::exists(origem)) {
                if (c.real) ADD_FAILURE() << "no " << origem.toStdString() << " beside the tests";
                else std::cout << c.nome << ": not run, no " << origem.toStdString() << std::endl;
                continue;
            }
            QTemporaryDir pasta;
            ASSERT_TRUE(pasta.isValid());
            const QString copia = pasta.filePath(QStringLiteral("platform_tests"));
            ASSERT_TRUE(QFile::copy(programa, copia));
            ASSERT_TRUE(QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            const QString modulo = pasta.filePath(nome);
            if (!origem.isEmpty()) {
                ASSERT_TRUE(QFile::copy(origem, modulo));
            }
            if (!c.conteudo.isEmpty()) {
                QFile f(modulo);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_EQ(f.write(c.conteudo), c.conteudo.size());
            }
            QProcess p;
            p.start(copia, {QStringLiteral("--gtest_filter=%1").arg(QString::fromLatin1(m.processo)),
                            QStringLiteral("--gtest_also_run_disabled_tests")});
            ASSERT_TRUE(p.waitForFinished(120000));
            const QString saida = QString::fromUtf8(p.readAllStandardOutput());
            EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
            if (c.real) {
                EXPECT_TRUE(saida.contains(QStringLiteral("CARREGADO %1\n").arg(m.versao))) << saida.toStdString();
                continue;
            }
            EXPECT_TRUE(saida.contains(QString::fromUtf8(c.esperado))) << saida.toStdString();
            EXPECT_TRUE(saida.contains(QStringLiteral("RECUSADO Não foi possível carregar o módulo %1 %2")
                                           .arg(QString::fromUtf8(m.descricao), modulo)))
                << saida.toStdString();
        }
    }
}

// Run by the test above in its copy of this program.
TEST(ModuloProgramaProcesso, DISABLED_CarregaDocumentos) { Carrega(ModuloDocumentos::Funcoes); }
TEST(ModuloProgramaProcesso, DISABLED_CarregaCripto) { Carrega(ModuloCripto::Funcoes); }
TEST(ModuloProgramaProcesso, DISABLED_CarregaRede) { Carrega(ModuloRede::Funcoes); }

// Files written whole or not at all, on a real small full disk.
#include "platform/ArquivoInteiro.h"
#include "support/DiscoPequeno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>

namespace {

QByteArray Le(const QString &f)
{
    QFile a(f);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("(nenhum)");
}

constexpr qint64 kTamanho = 10000;   // two pages and a bit

} // namespace

TEST(ArquivoInteiro, ReplacesTheFileKeepingItsModeAndLeavesNothingBeside)
{
    QTemporaryDir d;
    const QString alvo = d.filePath(QStringLiteral("sub/lote.xml"));
    // A folder is never made up on the way: only asked for.
    EXPECT_THROW(GravaArquivoInteiro(alvo, "primeiro"), EVelmorante);
    EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("sub"))));
    CriaPastaDe(alvo);
    GravaArquivoInteiro(alvo, "primeiro");
    ::chmod(QFile::encodeName(alvo).constData(), 0600);
    GravaArquivoInteiro(alvo, QByteArray(kTamanho, 'x'));
    EXPECT_EQ(Le(alvo), QByteArray(kTamanho, 'x'));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(alvo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(d.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lote.xml")});

    // Kept under its own temporary name until someone puts it in place.
    {
        TArquivoInteiro a(alvo, QStringLiteral(".lote.xml~7.tmp"));
        a.Escreve("novo");
        a.Mantem();
    }
    EXPECT_EQ(Le(d.filePath(QStringLiteral("sub/.lote.xml~7.tmp"))), QByteArray("novo"));
    EXPECT_EQ(Le(alvo), QByteArray(kTamanho, 'x'));
    // Abandoned midway: nothing is left, the old file is whole.
    {
        TArquivoInteiro a(alvo);
        a.Escreve("pela metade");
    }
    EXPECT_EQ(QDir(d.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".lote.xml~7.tmp"), QStringLiteral("lote.xml")}));
}

// With no room, a page of room or almost the room the file needs: refused with
// the path and "disco cheio", nothing left beside, the file it would replace whole.
TEST(ArquivoInteiro, OnAFullDiskNothingIsLeftAndTheOldFileStaysWhole)
{
    const QString sem = TestEnv::SemDiscoPequeno();
    if (!sem.isEmpty()) GTEST_SKIP() << sem.toStdString();
    QTemporaryDir d;
    for (const qint64 livre : {qint64(0), qint64(4096), qint64(8192)}) {
        SCOPED_TRACE(livre);
        const QString pasta = d.filePath(QString::number(livre));
        const auto s = TestEnv::RodaEmDiscoPequeno(QStringLiteral("ArquivoInteiroDisco.DISABLED_Grava"), pasta, 256 * 1024, {},
                                                   {{QStringLiteral("DISCO_LIVRE"), QString::number(livre)}});
        ASSERT_TRUE(s.terminou);
        ASSERT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
        EXPECT_NE(s.saida.indexOf(QStringLiteral("RECUSADO Não foi possível gravar o arquivo ") + pasta
                                  + QStringLiteral("/lote.xml: disco cheio")),
                  -1)
            << s.saida.toStdString();
        EXPECT_NE(s.saida.indexOf(QStringLiteral("RASCUNHO RECUSADO Não foi possível gravar o arquivo ") + pasta
                                  + QStringLiteral("/planilha.xlsx: disco cheio")),
                  -1)
            << s.saida.toStdString();
        EXPECT_NE(s.saida.indexOf(QStringLiteral("RASCUNHO removido\n")), -1) << s.saida.toStdString();
        EXPECT_NE(s.saida.indexOf(QStringLiteral("PASTA .enchimento lote.xml\n")), -1) << s.saida.toStdString();
        EXPECT_NE(s.saida.indexOf(QStringLiteral("ANTIGO inteiro\n")), -1) << s.saida.toStdString();
    }
}

TEST(ArquivoInteiroDisco, DISABLED_Grava)
{
    const QString pasta = TestEnv::PastaDiscoPequeno();
    if (pasta.isEmpty()) GTEST_SKIP();
    const QString alvo = QDir(pasta).filePath(QStringLiteral("lote.xml"));
    GravaArquivoInteiro(alvo, "antigo");
    ASSERT_TRUE(TestEnv::DeixaLivre(pasta, qEnvironmentVariableIntValue("DISCO_LIVRE")));
    try {
        GravaArquivoInteiro(alvo, QByteArray(kTamanho, 'x'));
        std::cout << "GRAVADO" << std::endl;
    } catch (const EVelmorante &e) {
        std::cout << "RECUSADO " << e.message().toStdString() << std::endl;
    }
    // A file a library wrote elsewhere (a spreadsheet) goes the same way, and its draft goes.
    QTemporaryDir fora;
    const QString rascunho = fora.filePath(QStringLiteral("planilha.part"));
    {
        QFile f(rascunho);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(kTamanho, 'p'));
    }
    try {
        GravaArquivoInteiroDoRascunho(QDir(pasta).filePath(QStringLiteral("planilha.xlsx")), rascunho);
        std::cout << "RASCUNHO GRAVADO" << std::endl;
    } catch (const EVelmorante &e) {
        std::cout << "RASCUNHO RECUSADO " << e.message().toStdString() << std::endl;
    }
    std::cout << "RASCUNHO " << (QFileInfo::exists(rascunho) ? "ficou" : "removido") << std::endl;
    std::cout << "PASTA " << QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString() << std::endl;
    std::cout << "ANTIGO " << (Le(alvo) == "antigo" ? "inteiro" : "mudou") << std::endl;
}

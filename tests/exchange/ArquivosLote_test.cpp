// A lot and its file together: lot generation on a small full disk, and a
// generation killed between writing its file and committing its lot, or
// between the commit and putting the file in place.
#include "GeraLotesFixture.h"
#include "support/DiscoPequeno.h"
#include "support/EstacoesTeste.h"

#include "exchange/uArquivosLote.h"
#include "exchange/uExportaGuias.h"
#include "exchange/uGerenciaLotes.h"
#include "platform/Notify.h"
#include "registries/udmOperadora.h"
#include "tiss/xml/uArquivoTISS.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <iostream>

namespace {

QStringList Arquivos(const QString &pasta, QDir::Filters extra = {})
{
    return QDir(pasta).entryList(QDir::Files | extra, QDir::Name);
}

class Avisos : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        textos << r.text;
        return r.defaultButton;
    }
    void status(const QString &) override {}
    QStringList textos;
};

QList<int> Ids(int primeiro, int quantos)
{
    QList<int> r;
    for (int i = primeiro; i < primeiro + quantos; ++i) r << i;
    return r;
}

} // namespace

// No room, one page, almost the room the lot's file needs: the lot is refused
// with the file's path and "disco cheio", its row and stamps rolled back, no
// part of the file left; a lot written before on another disk stays.
TEST_F(GeraLotesGuiasTest, DiscoCheioRecusaOLoteSemDeixarArquivoNemLote)
{
    const QString sem = TestEnv::SemDiscoPequeno();
    if (!sem.isEmpty()) GTEST_SKIP() << sem.toStdString();
    QTemporaryDir d;
    const QList<qint64> livres{0, 4096, -1};   // -1: the lot file's size, less than a page
    for (int i = 0; i < livres.size(); ++i) {
        SCOPED_TRACE(livres[i]);
        const int ref = 100 + 20 * i, alvo = ref + 10;
        guiasSP(ref, 6, idOperadora);
        guiasSP(alvo, 6, idOperadora);
        const QString disco = d.filePath(QString::number(i));
        const auto s = TestEnv::RodaEmDiscoPequeno(
            QStringLiteral("GeraLotesDisco.DISABLED_Gera"), disco, 512 * 1024, folder.databasePath(),
            {{QStringLiteral("DISCO_LIVRE"), QString::number(livres[i])},
             {QStringLiteral("GERA_LOTES_PASTA"), pasta()},
             {QStringLiteral("GERA_LOTES_REFERENCIA"), QString::number(ref)},
             {QStringLiteral("GERA_LOTES_ALVO"), QString::number(alvo)}});
        ASSERT_TRUE(s.terminou);
        ASSERT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
        const QStringList erros = TestEnv::LinhasCom({s}, QStringLiteral("ERRO "));
        ASSERT_EQ(erros.size(), 1) << s.saida.toStdString();
        EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + disco + u'/')) << erros[0].toStdString();
        EXPECT_TRUE(erros[0].endsWith(QStringLiteral(": disco cheio"))) << erros[0].toStdString();
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("LOTES ")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("DISCO ")), QStringList{QStringLiteral(".enchimento")});
        // Right after the refusal, the earlier lots only (each round's reference
        // and retry): the refused one left no row and no stamp.
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("RECUSADO ")), QStringList{QStringLiteral("%1 lotes, 6 sem lote").arg(2 * i + 1)});
        // The generator untouched: with room again the same guides make one
        // lot, its file whole, and are stamped.
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("GASTOS ")), QStringList{QStringLiteral("lote sequencia")});
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("DE NOVO ")), QStringList{QStringLiteral("arquivo inteiro")});
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("NOVOS ")), QStringList{QStringLiteral("acima")});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 2 * i + 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA BETWEEN ? AND ? AND COALESCE(ID_LOTE, 0) = 0"),
                         {alvo, alvo + 5})
                      .toInt(),
                  0);
        EXPECT_EQ(lotesSemXml(), 0);
    }
}

TEST(GeraLotesDisco, DISABLED_Gera)
{
    const QString disco = TestEnv::PastaDiscoPequeno();
    if (disco.isEmpty() || !TestEnv::ConectaEstacao()) GTEST_SKIP();
    auto gera = [](const QString &pasta, int primeiro) {
        TGeraLotesGuias g;
        g.PastaLote = [pasta](const TGuiaParaLote &) { return pasta; };
        return g.Gerar(TGeraLotesGuias::SelecionaPorIds(Ids(primeiro, 6)));
    };
    // A lot like the refused one, written where there is room, gives its file's size.
    const auto referencia = gera(qEnvironmentVariable("GERA_LOTES_PASTA"), qEnvironmentVariableIntValue("GERA_LOTES_REFERENCIA"));
    ASSERT_EQ(referencia.size(), 1);
    ASSERT_EQ(referencia[0].Erro, QString());
    const qint64 tamanho = QFileInfo(referencia[0].Arquivo).size();
    ASSERT_GT(tamanho, 8192);
    qint64 livre = qEnvironmentVariableIntValue("DISCO_LIVRE");
    if (livre < 0) livre = (tamanho - 1) / 4096 * 4096;
    auto geradores = [] {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT GEN_ID(GEN_LOTE_ID, 0), GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE"));
        return qMakePair(q.value(0, 0).toLongLong(), q.value(0, 1).toLongLong());
    };
    const auto antes = geradores();
    ASSERT_TRUE(TestEnv::DeixaLivre(disco, livre));
    int gravados = 0;
    for (const TLoteGerado &l : gera(disco, qEnvironmentVariableIntValue("GERA_LOTES_ALVO"))) {
        if (!l.Erro.isEmpty()) std::cout << "ERRO " << l.Erro.toStdString() << std::endl;
        if (l.IdLote) ++gravados;
    }
    std::cout << "LOTES " << gravados << std::endl;
    std::cout << "DISCO " << Arquivos(disco, QDir::Hidden).join(u' ').toStdString() << std::endl;
    const int alvo = qEnvironmentVariableIntValue("GERA_LOTES_ALVO");
    {
        SqlQuery lotes(GetConfig().Conexao()), semLote(GetConfig().Conexao());
        lotes.exec(QStringLiteral("SELECT COUNT(*) FROM LOTE"));
        semLote.exec(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA BETWEEN ? AND ? AND COALESCE(ID_LOTE, 0) = 0"),
                     {alvo, alvo + 5});
        std::cout << "RECUSADO " << lotes.value(0, 0).toInt() << " lotes, " << semLote.value(0, 0).toInt() << " sem lote" << std::endl;
    }
    // The lot key and the transmission sequence the refused lot drew stay spent.
    const auto recusado = geradores();
    std::cout << "GASTOS " << (recusado.first > antes.first ? "lote" : "-") << ' ' << (recusado.second > antes.second ? "sequencia" : "-")
              << std::endl;
    ASSERT_TRUE(QFile::remove(QDir(disco).filePath(QStringLiteral(".enchimento"))));
    const auto denovo = gera(disco, alvo);
    if (denovo.size() == 1 && denovo[0].Erro.isEmpty() && denovo[0].IdLote) {
        SqlQuery xml(GetConfig().Conexao());
        xml.exec(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {denovo[0].IdLote});
        QFile f(denovo[0].Arquivo);
        const bool inteiro = f.open(QIODevice::ReadOnly) && f.readAll() == BytesArquivoLote(xml.value(0, 0).toString());
        std::cout << "DE NOVO " << (inteiro ? "arquivo inteiro" : "arquivo diferente do lote") << std::endl;
        std::cout << "NOVOS " << (denovo[0].IdLote > recusado.first && geradores().second > recusado.second ? "acima" : "repetidos")
                  << std::endl;
    } else {
        std::cout << "DE NOVO " << denovo.size() << " lotes " << (denovo.isEmpty() ? std::string() : denovo[0].Erro.toStdString()) << std::endl;
    }
    TestEnv::DesconectaEstacao();
}

// Killed after the file is written and before the commit: no file the clerk
// or the send window would take, no lot, the guides unsent; the next
// generation removes the leftover and writes one file.
TEST_F(GeraLotesGuiasTest, MortoAntesDoCommitNaoDeixaArquivoOrfao)
{
    guiasSP(1, 2, idOperadora);
    const auto saidas = TestEnv::RodaEstacoes(1, QStringLiteral("GeraLotesEstacao.DISABLED_Gera"), folder.databasePath(),
                                              {{QStringLiteral("GERA_LOTES_PASTA"), pasta()},
                                               {QStringLiteral("VELMORANTE_PARADA"), QStringLiteral("lote-gravado")}});
    ASSERT_TRUE(saidas[0].terminou);
    ASSERT_TRUE(TestEnv::LinhasCom(saidas, QStringLiteral("LOTE ")).isEmpty()) << saidas[0].saida.toStdString();
    EXPECT_EQ(Arquivos(pasta()), QStringList());
    ASSERT_EQ(Arquivos(pasta(), QDir::Hidden).size(), 1) << "the written file, under its temporary name";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
    EXPECT_EQ(semLote(), 2);

    const auto lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(lotes[0].Erro, QString());
    EXPECT_EQ(Arquivos(pasta(), QDir::Hidden), QStringList{QFileInfo(lotes[0].Arquivo).fileName()});
    EXPECT_EQ(bytes(lotes[0].Arquivo),
              BytesArquivoLote(scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {lotes[0].IdLote}).toString()));
    EXPECT_EQ(semLote(), 0);
}

// Killed after the commit and before the file is put in place: the next start
// puts the file in place from the lot's stored message, and the guides, now
// in their lot, go into no other file.
TEST_F(GeraLotesGuiasTest, MortoDepoisDoCommitTemOArquivoPostoNaAbertura)
{
    guiasSP(1, 2, idOperadora);
    ASSERT_EQ(PastaMensagens(QStringLiteral("TRANSMISSAO")), pasta());
    const auto saidas = TestEnv::RodaEstacoes(1, QStringLiteral("GeraLotesEstacao.DISABLED_Gera"), folder.databasePath(),
                                              {{QStringLiteral("GERA_LOTES_PASTA"), pasta()},
                                               {QStringLiteral("VELMORANTE_PARADA"), QStringLiteral("lote-confirmado")}});
    ASSERT_TRUE(saidas[0].terminou);
    EXPECT_EQ(Arquivos(pasta()), QStringList());
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 1);
    const int idLote = scalar(QStringLiteral("SELECT ID_LOTE FROM LOTE")).toInt();
    EXPECT_EQ(semLote(), 0);

    // A leftover of a lot that never committed, in a sub-folder, goes too.
    const QString sub = pasta() + QStringLiteral("/000111");
    QDir().mkpath(sub);
    {
        QFile f(sub + u'/' + NomeTemporarioLote(sub + QStringLiteral("/SP000000999(1).xml"), 999));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<cortado");
    }
    const QStringList postos = RecuperaArquivosLoteTransmissao();
    ASSERT_EQ(postos.size(), 1);
    EXPECT_EQ(QFileInfo(postos[0]).absolutePath(), pasta());
    EXPECT_TRUE(postos[0].endsWith(QStringLiteral("%1(2).xml").arg(idLote, 9, 10, QChar(u'0')))) << postos[0].toStdString();
    EXPECT_EQ(Arquivos(pasta(), QDir::Hidden), QStringList{QFileInfo(postos[0]).fileName()});
    EXPECT_EQ(Arquivos(sub, QDir::Hidden), QStringList());
    EXPECT_EQ(bytes(postos[0]), BytesArquivoLote(scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {idLote}).toString()));
    EXPECT_TRUE(gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430)).isEmpty());
    EXPECT_EQ(Arquivos(pasta()).size(), 1);
}

// The other roads of the same writer on a full disk (no room, one page): the
// guides exported from a list, the lot manager's copy of a stored lot and the
// insurer's logo are refused with the path and "disco cheio", no file nor
// temporary file is left, and the export commits no lot and stamps no guide.
TEST_F(GeraLotesGuiasTest, DiscoCheioRecusaExportacaoCopiaELogomarca)
{
    const QString sem = TestEnv::SemDiscoPequeno();
    if (!sem.isEmpty()) GTEST_SKIP() << sem.toStdString();
    guiasSP(1, 6, idOperadora);
    const auto referencia = gera(TGeraLotesGuias::SelecionaPorIds(Ids(1, 6)));
    ASSERT_EQ(referencia.size(), 1);
    ASSERT_EQ(referencia[0].Erro, QString());
    QTemporaryDir d;
    const qint64 livres[] = {0, 4096};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(livres[i]);
        const int alvo = 20 + 10 * i;
        guiasSP(alvo, 6, idOperadora);
        const QString disco = d.filePath(QString::number(i));
        const auto s = TestEnv::RodaEmDiscoPequeno(QStringLiteral("GeraLotesDisco.DISABLED_Caminhos"), disco, 512 * 1024,
                                                   folder.databasePath(),
                                                   {{QStringLiteral("DISCO_LIVRE"), QString::number(livres[i])},
                                                    {QStringLiteral("GERA_LOTES_LOTE"), QString::number(referencia[0].IdLote)},
                                                    {QStringLiteral("GERA_LOTES_OPERADORA"), QString::number(idOperadora)},
                                                    {QStringLiteral("GERA_LOTES_ALVO"), QString::number(alvo)}});
        ASSERT_TRUE(s.terminou);
        ASSERT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
        const struct {
            const char *via;
            QString inicio;   // the message's text up to the disk's folder
        } vias[] = {
            {"exportação", QStringLiteral("Não foi possível gravar o arquivo ") + disco + QStringLiteral("/TRANSMISSAO/")},
            {"cópia", QStringLiteral("Não foi possível gravar o arquivo ") + disco + QStringLiteral("/copia.xml")},
            {"logomarca", QStringLiteral("Não foi possível gravar a logomarca. Não foi possível gravar o arquivo ") + disco
                              + QStringLiteral("/logomarcas/")},
        };
        for (const auto &v : vias) {
            SCOPED_TRACE(v.via);
            const QStringList erros = TestEnv::LinhasCom({s}, QStringLiteral("ERRO ") + QString::fromUtf8(v.via) + u' ');
            ASSERT_EQ(erros.size(), 1) << s.saida.toStdString();
            EXPECT_TRUE(erros[0].startsWith(v.inicio)) << erros[0].toStdString();
            EXPECT_TRUE(erros[0].endsWith(QStringLiteral(": disco cheio"))) << erros[0].toStdString();
        }
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("ARQUIVOS ")), QStringList{QStringLiteral(".enchimento")});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA BETWEEN ? AND ? AND COALESCE(ID_LOTE, 0) = 0"),
                         {alvo, alvo + 5})
                      .toInt(),
                  6);
    }
}

TEST(GeraLotesDisco, DISABLED_Caminhos)
{
    const QString disco = TestEnv::PastaDiscoPequeno();
    if (disco.isEmpty() || !TestEnv::ConectaEstacao()) GTEST_SKIP();
    // The program's folders (TRANSMISSAO, logomarcas) on the small disk.
    qputenv("VELMORANTE_HOME", QFile::encodeName(disco));
    QTemporaryDir fora;
    const QString png = fora.filePath(QStringLiteral("logo.png"));
    {
        QFile f(png);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG" + QByteArray(10000, 'x'));
    }
    ASSERT_TRUE(TestEnv::DeixaLivre(disco, qEnvironmentVariableIntValue("DISCO_LIVRE")));
    for (const TLoteGerado &l : ExportaGuiasSelecionadas(Ids(qEnvironmentVariableIntValue("GERA_LOTES_ALVO"), 6)))
        if (!l.Erro.isEmpty()) std::cout << "ERRO exportação " << l.Erro.toStdString() << std::endl;
    try {
        GerenciaLotes::ExportaLote(qEnvironmentVariableIntValue("GERA_LOTES_LOTE"), QDir(disco).filePath(QStringLiteral("copia.xml")));
    } catch (const EVelmorante &e) {
        std::cout << "ERRO cópia " << e.message().toStdString() << std::endl;
    }
    auto avisos = std::make_shared<Avisos>();
    const auto antes = Notify::install(avisos);
    {
        TdmOperadora dm;
        dm.OpenByPrimaryKey(qEnvironmentVariableIntValue("GERA_LOTES_OPERADORA"));
        dm.DataSet().Edit();
        dm.SetLogomarcaPendente(png);
        dm.DataSet().Post();
    }
    for (const QString &t : avisos->textos) std::cout << "ERRO logomarca " << t.toStdString() << std::endl;
    Notify::install(antes);
    QStringList arquivos;
    QDirIterator it(disco, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) arquivos << QDir(disco).relativeFilePath(it.next());
    arquivos.sort();
    std::cout << "ARQUIVOS " << arquivos.join(u' ').toStdString() << std::endl;
    TestEnv::DesconectaEstacao();
}

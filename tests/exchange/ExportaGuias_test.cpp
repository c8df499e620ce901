// Export of the guides selected in a list, and the TISS version change of
// the guides in no lot.
#include "GeraLotesFixture.h"
#include "OperadoraTeste.h"

#include "exchange/uEnvioWSDL.h"
#include "exchange/uExportaGuias.h"
#include "exchange/uTrocaVersaoGuias.h"

namespace {

class ExportaGuiasTest : public GeraLotesGuiasTest {
protected:
    void SetUp() override
    {
        GeraLotesGuiasTest::SetUp();
        TEnvioWSDL::SetViewFactory([this] { return std::make_unique<ViewEnvio>(&enviadas); });
    }
    void TearDown() override
    {
        TEnvioWSDL::SetViewFactory({});
        GeraLotesGuiasTest::TearDown();
    }
    QString transmissao(const QString &sub) const { return QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO/") + sub); }
    QList<TMensagemTISS> enviadas;
};

QList<int> ids(int de, int ate)
{
    QList<int> r;
    for (int i = de; i <= ate; ++i) r << i;
    return r;
}

} // namespace

TEST_F(ExportaGuiasTest, LotesPorRegistroTipoEVersaoNaPastaDoRegistro)
{
    guiasSP(1, 2, idOperadora, 430, QStringLiteral("CS"));
    guiasSP(11, 250, idOperadora, 430, QStringLiteral("CS"));
    guiasSP(301, 1, idOperadora, 400, QStringLiteral("CS"));
    guiasSP(311, 1, idOperadora);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = 311"), {lote(90, 430)});   // already sent
    gerador("GEN_LOTE_ID", 2);
    // Selected twice and out of order: each guide once, in register, type and version order.
    QList<int> selecao = ids(301, 311) + ids(1, 2) + ids(11, 260) + ids(1, 2);
    const auto lotes = ExportaGuiasSelecionadas(selecao);
    ASSERT_EQ(lotes.size(), 4);
    // Version 400 comes before 430.
    EXPECT_EQ(lotes[0].Guias, QList<int>{301});
    EXPECT_EQ(lotes[0].Arquivo, transmissao(QStringLiteral("005711/CS005711-Op 005711000000003(1).xml")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSAO_TISS FROM LOTE WHERE ID_LOTE = 3")).toInt(), 400);
    const int tamanhos[] = {100, 100, 52};
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(lotes[i].IdLote, 3 + i);
        EXPECT_EQ(lotes[i].Guias.size(), tamanhos[i - 1]);
        EXPECT_EQ(lotes[i].Arquivo, transmissao(QStringLiteral("005711/CS005711-Op 005711%1(%2).xml")
                                                    .arg(3 + i, 9, 10, QChar(u'0'))
                                                    .arg(tamanhos[i - 1])));
    }
    EXPECT_EQ(lotes[1].Guias.mid(0, 3), (QList<int>{1, 2, 11}));
    for (const auto &l : lotes) EXPECT_TRUE(QFile::exists(l.Arquivo)) << l.Arquivo.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = 311")).toInt(), 90);
}

TEST_F(ExportaGuiasTest, NadaParaExportarEEnvioSoDeQuemTemEndpoint)
{
    guiasSP(1, 1, idOperadora);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = 1"), {lote(90, 430)});
    ExportarGuiasSelecionadas({1});
    EXPECT_EQ(sink->texts, QStringList{QStringLiteral("Nenhum arquivo foi exportado")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 1);

    // The insurer that follows in the order has no endpoint: only the first one's file is sent.
    sink->texts.clear();
    // Registers of no seeded insurer, so that the send finds these by register.
    const int comEndpoint = operadora(QStringLiteral("999701"), 430);
    const int semEndpoint = operadora(QStringLiteral("999702"), 430);
    OperadoraTeste::NovoEndpoint(comEndpoint, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/lote"));
    guiasSP(11, 1, comEndpoint);
    guiasSP(21, 1, semEndpoint);
    ExportarGuiasSelecionadas({11, 21});
    ASSERT_EQ(sink->texts.size(), 1) << sink->texts.join(u'|').toStdString();
    EXPECT_TRUE(sink->texts[0].startsWith(QStringLiteral("(2) arquivos foram gerados na pasta\r"))) << sink->texts[0].toStdString();
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_TRUE(enviadas[0].FileName.startsWith(transmissao(QStringLiteral("999701/SP999701-"))))
        << enviadas[0].FileName.toStdString();
}

TEST_F(ExportaGuiasTest, TrocaVersaoSoDasGuiasSemLote)
{
    const int outra = operadora(QStringLiteral("000111"), 430);
    guiasSP(1, 1, idOperadora, 330);                 // ID_LOTE 0
    guiasSP(2, 1, idOperadora, 330);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = NULL WHERE ID_GUIA = 2"));
    guiasSP(3, 1, idOperadora, 330);
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = 3"), {lote(90, 330)});
    guiasSP(4, 1, outra, 330);
    auto versoes = [this] {
        QList<int> v;
        for (int id = 1; id <= 4; ++id) v << scalar(QStringLiteral("SELECT VERSAO_TISS FROM GUIA WHERE ID_GUIA = ?"), {id}).toInt();
        return v;
    };
    TrocaVersaoGuias(idOperadora, 400);
    EXPECT_EQ(versoes(), (QList<int>{400, 400, 330, 330}));
    TrocaVersaoGuias(0, 430);
    EXPECT_EQ(versoes(), (QList<int>{430, 430, 330, 430}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GUIA_VERSAO_TISS FROM OPERADORA WHERE ID_OPERADORA = ?"), {idOperadora}).toInt(), 430);

    GetConfig().Conexao().close();
    try {
        TrocaVersaoGuias(0, 400);
        FAIL() << "no error";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível alterar a versão das guias"));
    }
    GetConfig().Conexao().open();
}

// What every road refuses before a message is numbered: a character XML
// cannot carry, named by its record and field, and a contratado without any
// identification.
#include "GeraLotesFixture.h"
#include "MensagensTeste.h"

#include "exchange/uExportaGuias.h"
#include "exchange/uLimitesMensagem.h"
#include "tiss/xml/XMLString.h"

namespace {

class LimitesMensagemTest : public GeraLotesGuiasTest {
protected:
    int sequencia() { return scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(); }
    int lotes() { return scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(); }
};

} // namespace

// The builder keeps what it is given; the check before numbering is where
// the character is refused.
TEST(XMLStringControle, ControleFicaParaACheckagemRecusar)
{
    TXMLString x;
    x.TagValue(QStringLiteral("ans:numeroCarteira"), QStringLiteral("12") + QChar(0x01) + QStringLiteral("3"), false);
    EXPECT_EQ(x.XML, QStringLiteral("<ans:numeroCarteira>12") + QChar(0x01) + QStringLiteral("3</ans:numeroCarteira>"));
    EXPECT_FALSE(XMLTextoVazio(QString(QChar(0x01)))) << "a control character alone is a value, not a blank";
    EXPECT_TRUE(XMLTextoVazio(QStringLiteral(" \t\r\n")));
}

TEST(XMLStringControle, RecusaNomeiaRegistroCampoEElemento)
{
    const QString xml = QStringLiteral(
        "<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:cabecalho><ans:x>1</ans:x></ans:cabecalho>"
        "<ans:guiaSP-SADT><ans:cabecalhoGuia><ans:numeroGuiaPrestador>SP-7</ans:numeroGuiaPrestador></ans:cabecalhoGuia>"
        "<ans:dadosBeneficiario><ans:numeroCarteira>12") + QChar(0x01)
                        + QStringLiteral("3</ans:numeroCarteira></ans:dadosBeneficiario></ans:guiaSP-SADT></ans:mensagemTISS>");
    EXPECT_EQ(RecusaCaractereMensagem(xml),
              QStringLiteral("a guia SP-7, no campo \"Número da Carteira\" (elemento mensagemTISS/guiaSP-SADT/dadosBeneficiario/"
                             "numeroCarteira), tem o caractere de controle U+0001, que uma mensagem TISS não aceita"));
    QString cabecalho = xml;
    cabecalho.replace(QStringLiteral("<ans:x>1<"), QStringLiteral("<ans:x>1") + QChar(0x1F) + u'<');
    cabecalho.remove(QChar(0x01));
    EXPECT_TRUE(RecusaCaractereMensagem(cabecalho).startsWith(QStringLiteral("o cabeçalho da mensagem, no elemento mensagemTISS/cabecalho/x")))
        << RecusaCaractereMensagem(cabecalho).toStdString();
    cabecalho.remove(QChar(0x1F));
    EXPECT_EQ(RecusaCaractereMensagem(cabecalho), QString());
}

// A card number stored with U+0001 (typed before any check, or by another
// program): the lot generator and the export refuse the lot before it is
// numbered, naming the guide and the field; nothing is written or stamped.
TEST_F(LimitesMensagemTest, CartaoComCaractereDeControleNaoGeraLoteNemExporta)
{
    guiasSP(1, 1, idOperadora);
    guiasSP(2, 1, idOperadora, 430, QStringLiteral("CS"));
    exec(QStringLiteral("UPDATE BENEFICIARIO SET NUMERO_CARTEIRA = ? WHERE ID_BENEFICIARIO = ?"),
         {QStringLiteral("0012") + QChar(0x01) + QStringLiteral("345678"), idBeneficiario});
    const int antes = sequencia();
    const auto gerados = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(gerados.size(), 2);
    for (const TLoteGerado &l : gerados) {
        EXPECT_TRUE(l.Erro.startsWith(QStringLiteral("Não foi possível gerar o lote "))) << l.Erro.toStdString();
        EXPECT_TRUE(l.Erro.contains(QStringLiteral("no campo \"Número da Carteira\" (elemento mensagemTISS/"))) << l.Erro.toStdString();
        EXPECT_TRUE(l.Erro.contains(QStringLiteral("tem o caractere de controle U+0001"))) << l.Erro.toStdString();
        EXPECT_TRUE(l.Arquivo.isEmpty());
    }
    EXPECT_TRUE(gerados[0].Erro.contains(QStringLiteral(": a guia ")));
    EXPECT_EQ(sequencia(), antes) << "nothing numbered";
    EXPECT_EQ(lotes(), 0);
    EXPECT_EQ(semLote(), 2);
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files).size(), 0);

    const auto exportados = ExportaGuiasSelecionadas({1});
    ASSERT_EQ(exportados.size(), 1);
    EXPECT_TRUE(exportados[0].Erro.contains(QStringLiteral("a guia SP-00001, no campo \"Número da Carteira\"")))
        << exportados[0].Erro.toStdString();
    EXPECT_EQ(sequencia(), antes);
    EXPECT_EQ(semLote(), 2);
}

// A contratado with no code at the insurer, no CPF and no CNPJ: no road
// makes one up; the lot is refused naming what is missing.
TEST_F(LimitesMensagemTest, ContratadoSemIdentificacaoRecusado)
{
    guiasSP(1, 1, idOperadora);
    exec(QStringLiteral("DELETE FROM CONTRATADO_OPERADORA"));
    exec(QStringLiteral("UPDATE CONTRATADO SET CNPJ = NULL, CPF = NULL WHERE ID_CONTRATADO = 7"));
    const int antes = sequencia();
    const auto gerados = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(gerados.size(), 1);
    // The header's origin or the guide's executing contratado, whichever is written first.
    EXPECT_TRUE(gerados[0].Erro.contains(QStringLiteral("falta")) && gerados[0].Erro.contains(QStringLiteral("CPF ou"))
                && gerados[0].Erro.contains(QStringLiteral("CNPJ")))
        << gerados[0].Erro.toStdString();
    EXPECT_FALSE(gerados[0].Erro.contains(QStringLiteral("schema"))) << gerados[0].Erro.toStdString();
    EXPECT_EQ(sequencia(), antes);
    EXPECT_EQ(lotes(), 0);
    EXPECT_EQ(semLote(), 1);
}

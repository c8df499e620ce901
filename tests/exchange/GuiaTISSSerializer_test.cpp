// One stored guide as a whole message: its lot, the sequence number drawn
// only when exporting, every billing type in every version, and the guide
// types that have no message.
#include "LoteGuiasFixture.h"

#include "core/uSQLTemp.h"
#include "exchange/uGuiaTISSSerializer.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

// Serializes stored guides one at a time and checks the XML against its schema, its lot and the
// transmission sequence. The path under test is serializa: it opens the guide's row, picks the
// exporting or the internal serializer and returns AsXML. Tests that watch the sequence first set
// the generator to a known value, then read it back with sequenciaAtual.
class GuiaTISSSerializerTest : public LoteGuiasTest {
protected:
    // The guide's row as the guide lists hold it.
    std::unique_ptr<TSQLTempVAR> linhaGuia(int id)
    {
        auto q = std::make_unique<TSQLTempVAR>();
        q->SQL() << QStringLiteral("SELECT * FROM GUIA WHERE ID_GUIA = ?");
        q->Execute({QVariant(id)});
        return q;
    }

    QString serializa(int id, bool exportando)
    {
        // linha is declared before s, so the data set the serializer was built on is destroyed
        // after it.
        auto linha = linhaGuia(id);
        auto s = exportando ? TGuiaTISSSerializerFactory::NewSerializer(linha->DataSet())
                            : TGuiaTISSSerializerFactory::NewInternalSerializer(linha->DataSet());
        return s->AsXML();
    }

    // A step of 0 makes GEN_ID return the current value without advancing it, so looking at the
    // sequence does not disturb it.
    qint64 sequenciaAtual()
    {
        return scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong();
    }
};

} // namespace

TEST_F(GuiaTISSSerializerTest, LoteDaGuiaESequenciaSoAoExportar)
{
    guiaSP(1, lote(57, 430), 430);
    guiaSP(2, 0, 430, QStringLiteral("SP-SEM-LOTE"));
    // Turns the lot into NULL, so the last case covers a guide with no lot value at all; its
    // message must still say lot 0.
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = NULL WHERE ID_GUIA = 2"));
    // From a start of 10 the internal message must leave 10, and the export that follows must
    // carry 11.
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 10);

    const QString impresso = serializa(1, false);
    SalvarMensagemDoTeste(impresso, QStringLiteral("impressao"));
    EXPECT_EQ(entre(impresso, QStringLiteral("tipoTransacao")), QStringLiteral("ENVIO_LOTE_GUIAS"));
    EXPECT_EQ(entre(impresso, QStringLiteral("numeroLote")), QStringLiteral("57"));
    EXPECT_EQ(entre(impresso, QStringLiteral("sequencialTransacao")), QStringLiteral("0"));
    EXPECT_EQ(sequenciaAtual(), 10) << "printing and checking draw no number";
    EXPECT_EQ(ErrosXSD(impresso, VersaoTISSArquivo(430)), QString());

    const QString exportado = serializa(1, true);
    SalvarMensagemDoTeste(exportado, QStringLiteral("exportacao"));
    EXPECT_EQ(entre(exportado, QStringLiteral("sequencialTransacao")), QStringLiteral("11"));
    EXPECT_EQ(sequenciaAtual(), 11) << "exporting draws exactly one";
    // The origin is the executing contratado, the destination the guide's insurer.
    EXPECT_EQ(entre(exportado, QStringLiteral("origem")), entre(escreveLote(QStringLiteral("SP"), 57, false), QStringLiteral("origem")));
    EXPECT_EQ(entre(exportado, QStringLiteral("registroANS")), QStringLiteral("005711"));

    const QString semLote = serializa(2, false);
    SalvarMensagemDoTeste(semLote, QStringLiteral("sem-lote"));
    EXPECT_EQ(entre(semLote, QStringLiteral("numeroLote")), QStringLiteral("0"));
}

// Ids run in blocks of five per version, 1 to 5 and then 6 to 10, and a guide's number is its type
// and version, such as SP-430.
TEST_F(GuiaTISSSerializerTest, CadaTipoDeFaturamentoEmCadaVersao)
{
    int id = 1;
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        const QString v = QString::number(versao);
        guiaCS(id, 0, versao, QStringLiteral("CS-") + v);
        guiaSP(id + 1, 0, versao, QStringLiteral("SP-") + v);
        guiaRI(id + 2, 0, versao, QStringLiteral("RI-") + v);
        guiaHI(id + 3, 0, versao, QStringLiteral("HI-") + v);
        guiaOD(id + 4, 0, versao, QStringLiteral("OD-") + v);
        for (int g = id; g < id + 5; ++g) {
            const QString xml = serializa(g, false);
            const QString tipo = scalar(QStringLiteral("SELECT TIPO_GUIA FROM GUIA WHERE ID_GUIA = %1").arg(g)).toString().trimmed();
            SalvarMensagemDoTeste(xml, tipo + u'-' + v);
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString()) << tipo.toStdString();
            // Ties the message to row g: a valid message written for another guide would fail
            // here.
            EXPECT_TRUE(xml.contains(QStringLiteral("<ans:numeroGuiaPrestador>%1-%2</ans:numeroGuiaPrestador>").arg(tipo, v)))
                << tipo.toStdString();
        }
        id += 5;
    }
}

TEST_F(GuiaTISSSerializerTest, TipoDeGuiaDesconhecidoOuGuiaAusente)
{
    guiaCS(1, 0, 430);
    exec(QStringLiteral("UPDATE GUIA SET TIPO_GUIA = 'XX' WHERE ID_GUIA = 1"));
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 5);
    // A try block instead of EXPECT_THROW, because the text shown to the user is checked too.
    try {
        serializa(1, true);
        ADD_FAILURE() << "no error";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Tipo de guia sem mensagem TISS: \"XX\""));
    }
    EXPECT_EQ(sequenciaAtual(), 5);

    // A row whose guide is gone (deleted by another workstation) writes nothing and draws nothing.
    guiaCS(2, 0, 430, QStringLiteral("CS-2"));
    // Read while the guide still exists, so the serializer is built on a row whose guide is then
    // deleted. The error is expected from AsXML, not from the factory.
    auto linha = linhaGuia(2);
    exec(QStringLiteral("DELETE FROM GUIA_ITEM WHERE ID_GUIA = 2"));
    exec(QStringLiteral("DELETE FROM GUIA WHERE ID_GUIA = 2"));
    auto s = TGuiaTISSSerializerFactory::NewSerializer(linha->DataSet());
    EXPECT_THROW(s->AsXML(), EVelmorante);
    EXPECT_EQ(sequenciaAtual(), 5);
}

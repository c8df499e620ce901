// Lots of clinical annexes as ENVIO_ANEXO messages: each kind selected by
// the annex table's own lot column, each annex with its own items, valid in
// every version; the lots that never become a message.
#include "SolicitacoesFixture.h"

#include "exchange/WriterAnexosZvq.h"
#include "exchange/uDatasetAnexoRavendilo.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

// Adds two helpers to the request fixture: one writes the message of an annex lot, the other turns
// a refused lot into its error text, so that a test can compare a single string.
class LoteAnexosTest : public SolicitacoesTest {
protected:
    // The writer and the broker come from two factories and must be asked for the same kind. The
    // broker is opened on the lot before the writer receives it. The default of false leaves the
    // transmission generator alone, so a test that wants a sequence number has to pass true.
    QString escreveLoteAnexos(const QString &tipo, int idLote, bool sequencial = false)
    {
        auto writer = TWriterAnexosFactory320::NewLoteAnexos(tipo);
        auto broker = TDSEnvioAnexoFactory::NewEnvioAnexoLote(tipo);
        broker->Open(QString::number(idLote));
        writer->setDataBroker(broker);
        writer->IncrementaSequencial = sequencial;
        return writer->GetXML();
    }

    // Gives the text of the EVelmorante raised while writing the lot. A lot that is written gives
    // "<no error>", which matches no expected message and so fails the comparison; another
    // exception type is not caught here.
    QString erro(const QString &tipo, int idLote)
    {
        try {
            escreveLoteAnexos(tipo, idLote);
        } catch (const EVelmorante &e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("<no error>");
    }
};

} // namespace

TEST_F(LoteAnexosTest, CadaTipoPeloLoteDoProprioAnexoEmCadaVersao)
{
    int id = 1;
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        const QString v = QString::number(versao);
        // Ten lot numbers are set aside for each version, so the offsets 1 to 9 cannot meet those
        // of another version: 430 uses 4301 to 4309.
        const int lote = versao * 10;
        // Two annexes of each kind on one request: only the one stamped with the lot goes, with its own items.
        const int a = guiaA(id++, versao, QStringLiteral("A-") + v);
        // The item counts tell the two annexes apart. Q1 has 2 items and Q2 has 3, so a message
        // that mixed them would show 5 drogaSolicitada instead of 2. The unwanted annexes of the
        // three kinds all share lot + 9.
        anexoQUI(a, QStringLiteral("Q1-") + v, 2, lote + 1);
        anexoQUI(a, QStringLiteral("Q2-") + v, 3, lote + 9);
        anexoRAD(a, QStringLiteral("R1-") + v, 2, lote + 2);
        anexoRAD(a, QStringLiteral("R2-") + v, 1, lote + 9);
        anexoOPME(a, QStringLiteral("O1-") + v, 3, lote + 3);
        anexoOPME(a, QStringLiteral("O2-") + v, 1, lote + 9);
        // Two dental situations in the annex lot, one in another; their guides' own lots differ.
        for (const int lotesi : {lote + 4, lote + 4, lote + 8}) {
            const int so = guiaSO(id, versao, QStringLiteral("SO-%1").arg(id));
            ++id;
            // ID_LOTE is set to 77 so that a selection by the guide's own lot would find nothing
            // under lot + 4; ID_LOTE_SI is the column that has to decide.
            exec(QStringLiteral("UPDATE GUIA SET ID_LOTE_SI = ?, ID_LOTE = 77 WHERE ID_GUIA = ?"), {lotesi, so});
        }

        const struct {
            const char *tipo, *elemento, *numero, *itens;
            // anexos and quantosItens are counts over the whole message. SID expects 2 annexes,
            // the two guides stamped with lot + 4, and 4 dentes between them. RAD stores 2 items,
            // but they are expected in the message only below version 331.
            int lote, anexos, quantosItens;
        } casos[] = {{"QUI", "anexoSolicitacaoQuimio", "Q1-", "drogaSolicitada", lote + 1, 1, 2},
                     {"RAD", "anexoSolicitacaoRadio", "R1-", "procedimentoComplementar", lote + 2, 1, versao < 331 ? 2 : 0},
                     {"OPM", "anexoSolicitacaoOPME", "O1-", "opmeSolicitada", lote + 3, 1, 3},
                     {"SID", "anexoSituacaoInicial", "SID-", "dentes", lote + 4, 2, 4}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.tipo);
            const QString xml = escreveLoteAnexos(QString::fromLatin1(c.tipo), c.lote);
            SalvarMensagemDoTeste(xml, QString::fromLatin1(c.tipo) + u'-' + v);
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
            EXPECT_EQ(entre(xml, QStringLiteral("tipoTransacao")), QStringLiteral("ENVIO_ANEXO"));
            EXPECT_EQ(entre(xml, QStringLiteral("numeroLote")), QString::number(c.lote));
            // The tags are matched as one unbroken run, which also fixes their order: the lot
            // number comes first, then the annex list, opening directly with the element of this
            // kind.
            EXPECT_TRUE(xml.contains(QStringLiteral("<ans:loteAnexos><ans:numeroLote>%1</ans:numeroLote><ans:AnexosGuiasTISS><ans:%2>")
                                         .arg(c.lote)
                                         .arg(QLatin1String(c.elemento))));
            EXPECT_EQ(ocorrencias(xml, QLatin1String(c.elemento)), c.anexos);
            EXPECT_TRUE(xml.contains(QStringLiteral("<ans:numeroGuiaAnexo>") + QLatin1String(c.numero)));
            EXPECT_EQ(ocorrencias(xml, QLatin1String(c.itens)), c.quantosItens);
            // The beneficiary's name must be present below version 400 and absent from 400 on, so
            // both directions are checked.
            EXPECT_EQ(xml.contains(QStringLiteral("<ans:nomeBeneficiario>")), versao < 400);
        }
    }
}

TEST_F(LoteAnexosTest, LotesQueNaoViramMensagem)
{
    const int a = guiaA(1, 430, QStringLiteral("A-1"));
    anexoQUI(a, QStringLiteral("Q-1"), 1, 5);
    anexoQUI(a, QStringLiteral("Q-2"), 1, 5);
    // An annex with zero items still belongs to lot 6. The lot is therefore not empty, and the
    // error has to be about the absent item.
    anexoOPME(a, QStringLiteral("O-1"), 0, 6);
    anexoRAD(a, QStringLiteral("R-1"), 1, 7);
    exec(QStringLiteral("UPDATE GUIA_ANEXO_RAD SET RAD_DATA_INICIO = NULL WHERE NUMERO = 'R-1'"));
    // Starts the generator at a known 20, so that the later checks can expect exact values.
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 20);

    EXPECT_EQ(erro(QStringLiteral("RAD"), 99), QStringLiteral("O lote de anexos está vazio"));
    EXPECT_EQ(erro(QStringLiteral("SID"), 99), QStringLiteral("O lote de anexos está vazio"));
    // Both annexes of lot 5 are complete; their number alone stops the lot.
    EXPECT_EQ(erro(QStringLiteral("QUI"), 5), QStringLiteral("O lote de anexos 5 tem 2 anexos; uma mensagem leva no máximo 1"));
    EXPECT_EQ(erro(QStringLiteral("OPM"), 6),
              QStringLiteral("O lote de anexos 6 não pode ser exportado: falta um item de OPME solicitado no anexo O-1 "
                             "(campo \"13 - OPME Solicitadas:\")."));
    EXPECT_EQ(erro(QStringLiteral("RAD"), 7),
              QStringLiteral("O lote de anexos 7 não pode ser exportado: falta a data prevista do início no anexo R-1 "
                             "(campo \"38 - Dt. Prevista para Início da Administração:\")."));
    // The kind is matched with its case, and the refusal comes from the factory itself, before a
    // lot is opened.
    EXPECT_THROW(TWriterAnexosFactory320::NewLoteAnexos(QStringLiteral("qui")), EVelmorante);
    // GEN_ID with a step of 0 reads the generator without moving it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(), 20);

    // A lot that is written draws exactly one number.
    exec(QStringLiteral("UPDATE GUIA_ANEXO_RAD SET RAD_DATA_INICIO = '2026-12-01'"));
    // Lot 7 failed above just for its start date, so with the date restored the same lot is
    // written. Passing true makes the writer draw a number, 20 + 1 = 21.
    const QString xml = escreveLoteAnexos(QStringLiteral("RAD"), 7, true);
    SalvarMensagemDoTeste(xml);
    EXPECT_EQ(entre(xml, QStringLiteral("sequencialTransacao")), QStringLiteral("21"));
    EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(430)), QString());
}

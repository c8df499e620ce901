#include "exchange/WriterMensagemZvq.h"
#include "tiss/xml/uPastasSchemasTISS.h"

#include "core/uSQLTemp.h"
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uGuiaDatasetReader.h"
#include "exchange/uLimitesMensagem.h"
#include "platform/Errors.h"
#include "tiss/writers/uBaseEncoder.h"
#include "tiss/writers/uExigenciasXmlWriter.h"
#include "tiss/writers/uValoresMensagemTISS.h"
#include "tiss/xml/uCamposMensagem.h"
#include "tiss/xml/uValidadorXSD.h"

TWriterMensagemZvq::TWriterMensagemZvq() { FContext.FVersao = 321; }

QString TWriterMensagemZvq::GetXML()
{
    if (FXMLString.isEmpty()) PreencherXML();
    return FXMLString;
}


void TWriterMensagemZvq::LerPartesDaGuia(const Dataset &guias)
{
    ExigeGuiaCorrente(guias);
    Origem.Clear();
    Destino.Clear();
    Origem.CodigoNaOperadora = guias.FieldByName(QStringLiteral("CE_CODIGONAOPERADORA")).AsString().trimmed();
    const qint64 numero = guias.FieldByName(QStringLiteral("CE_CGCOUCPF")).AsLargeInt();
    // No number stays none: the check before numbering names what is missing.
    if (Origem.CodigoNaOperadora.isEmpty() && numero != 0) {
        if (guias.FieldByName(QStringLiteral("CE_TIPOPESSOA")).AsString() != u"F")
            Origem.CNPJ = QString::number(numero).rightJustified(14, u'0');
        else
            Origem.CPF = QString::number(numero).rightJustified(11, u'0');
    }
    Destino.RegistroANS = guias.FieldByName(QStringLiteral("DESTINO.REGISTROANS")).AsInteger();
    Destino.CNPJ = guias.FieldByName(QStringLiteral("DESTINO.CNPJ")).AsString();
    Destino.NumeroLote = guias.FieldByName(QStringLiteral("ID_LOTE")).AsInteger();
    FContext.FVersao = guias.FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger();
}

qint64 ProximoSequencialTransmissao()
{
    TSQLTemp q(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 1) AS NUMERO FROM RDB$DATABASE"));
    return q.FieldByName(QStringLiteral("NUMERO")).AsLargeInt();
}

namespace {

// What the generator would give next, without drawing it: a number of the
// same form as the one the message will carry.
qint64 SequencialProvisorio()
{
    TSQLTemp q(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) + 1 AS NUMERO FROM RDB$DATABASE"));
    return q.FieldByName(QStringLiteral("NUMERO")).AsLargeInt();
}

// A quantity or amount its element cannot carry exactly, told by guide and
// field rather than by the schema (a negative one the schema would take).
void ExigeValoresExatos(const QString &Xml, int Versao, const QString &OQue)
{
    try {
        ExigeValoresDaMensagem(Xml, Versao);
    } catch (const ECampoMensagem &e) {
        throw EVelmorante(QStringLiteral("Não foi possível gerar %1: %2.").arg(OQue, e.Motivo));
    }
}

} // namespace

void ExigeMensagemValidaXSD(const QString &Xml, const QString &Prefixo)
{
    TFalhaMensagemTISS falha;
    if (MensagemTISSValida(Xml, PastasSchemasTISS(GetConfig().Entry(QStringLiteral("SCHEMA_DIR"))), falha)) return;
    QString motivo = falha.Texto();
    // The element named by the field the clerk reads, where one feeds it.
    if (const QString legenda = LegendaDoElemento(falha.Caminho.section(u'/', -1)); !legenda.isEmpty() && !falha.Caminho.isEmpty())
        motivo.replace(falha.Caminho + u':', falha.Caminho + QStringLiteral(" (campo \"%1\"):").arg(legenda));
    motivo[0] = motivo[0].toLower();
    if (motivo.endsWith(u'.')) motivo.chop(1);
    throw EVelmorante(QStringLiteral("%1: %2.").arg(Prefixo, motivo));
}

QString MensagemNumeradaValida(TBaseMensagemTISSEncoder &Encoder, bool Incrementa, const QString &OQue)
{
    // A code stored before its field was limited: told as it is, not as the schema's error.
    if (Encoder.Origem) Exigencias::CodigoPrestador(Encoder.Origem->CodigoNaOperadora);
    const QString recusa = QStringLiteral("Não foi possível gerar ") + OQue;
    if (!Incrementa) {
        Encoder.Sequencia = 0;
        const QString xml = Encoder.GetMensagem();
        ExigeLimitesMensagem(Encoder, xml, recusa);
        ExigeValoresExatos(xml, Encoder.StrategyContext().FVersao, OQue);
        return xml;
    }
    const qint64 provisorio = SequencialProvisorio();
    Encoder.Sequencia = provisorio;
    // Only the schema reads this text: its hash is not worked out.
    Encoder.HashProvisorio = true;
    const QString provisoria = Encoder.GetMensagem();
    Encoder.HashProvisorio = false;
    ExigeLimitesMensagem(Encoder, provisoria, recusa);
    ExigeValoresExatos(provisoria, Encoder.StrategyContext().FVersao, OQue);
    ExigeMensagemValidaXSD(provisoria, recusa);
    Encoder.Sequencia = ProximoSequencialTransmissao();
    QString xml = Encoder.GetMensagem();
    // Another workstation drew meanwhile and the number grew a digit: the
    // form changed, so the text is checked again.
    if (QString::number(Encoder.Sequencia).size() != QString::number(provisorio).size()) ExigeMensagemValidaXSD(xml, recusa);
    LembraMensagemValida(xml);
    return xml;
}

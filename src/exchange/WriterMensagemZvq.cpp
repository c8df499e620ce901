#include "exchange/WriterMensagemZvq.h"

#include "core/uSQLTemp.h"
#include "exchange/uGuiaDatasetReader.h"

TWriterMensagemZvq::TWriterMensagemZvq() { FContext.FVersao = 321; }

QString TWriterMensagemZvq::GetXML()
{
    if (FXMLString.isEmpty()) PreencherXML();
    return FXMLString;
}

qint64 TWriterMensagemZvq::ProximoSequencial() { return IncrementaSequencial ? ProximoSequencialTransmissao() : 0; }

void TWriterMensagemZvq::LerPartesDaGuia(const Dataset &guias)
{
    ExigeGuiaCorrente(guias);
    Origem.Clear();
    Destino.Clear();
    Origem.CodigoNaOperadora = guias.FieldByName(QStringLiteral("CE_CODIGONAOPERADORA")).AsString().trimmed();
    if (Origem.CodigoNaOperadora.isEmpty()) {
        const qint64 numero = guias.FieldByName(QStringLiteral("CE_CGCOUCPF")).AsLargeInt();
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

#include "exchange/WriterMensagemZvq.h"

#include "core/uSQLTemp.h"

TWriterMensagemZvq::TWriterMensagemZvq() { FContext.FVersao = 321; }

QString TWriterMensagemZvq::GetXML()
{
    if (FXMLString.isEmpty()) PreencherXML();
    return FXMLString;
}

qint64 TWriterMensagemZvq::ProximoSequencial()
{
    if (!IncrementaSequencial) return 0;
    TSQLTemp q(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 1) AS NUMERO FROM RDB$DATABASE"));
    return q.FieldByName(QStringLiteral("NUMERO")).AsLargeInt();
}

#include "core/Versao.h"

// What became of a lot's send: sent with the answer's protocol, or refused
// with the insurer's text (no value: not sent).
void Versao1021(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE LOTE ADD ENVIO_SITUACAO CHAR(1)^")
           << QStringLiteral("ALTER TABLE LOTE ADD ENVIO_DATA TIMESTAMP^")
           << QStringLiteral("ALTER TABLE LOTE ADD ENVIO_PROTOCOLO VARCHAR(30)^")
           << QStringLiteral("ALTER TABLE LOTE ADD ENVIO_MENSAGEM VARCHAR(1000)^");
}

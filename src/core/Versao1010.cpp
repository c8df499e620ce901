#include "core/Versao.h"

// Deleting a guide deletes its clinical situation rows.
void Versao1010(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE ANEXO_SITUACAO_CLINICA ADD CONSTRAINT FK_ANEXO_SITUACAO_CLINICA_1 FOREIGN KEY (ID_GUIA) REFERENCES GUIA(ID_GUIA) ON DELETE CASCADE ON UPDATE CASCADE^");
}

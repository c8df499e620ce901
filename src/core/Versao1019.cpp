#include "core/Versao.h"

// Documents belong to an insurer; deleting the insurer leaves them without one.
void Versao1019(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE DOCUMENTO ADD ID_OPERADORA DB_FOREIGNKEY^")
           << QString()
           << QStringLiteral("ALTER TABLE DOCUMENTO ADD CONSTRAINT FK_OPERADORA_1 FOREIGN KEY (ID_OPERADORA) REFERENCES OPERADORA (ID_OPERADORA) ON DELETE SET NULL ON UPDATE CASCADE^");
}

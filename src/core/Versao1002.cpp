#include "core/Versao.h"

// Guide references: a request points at the billing guide made from it.
void Versao1002(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE GUIA ADD ID_GUIA_REFERENCIADA INTEGER^")
           << QString()
           << QStringLiteral("create trigger GUIA_AD for GUIA")
           << QStringLiteral("active AFTER DELETE position 0")
           << QStringLiteral("AS")
           << QStringLiteral("begin")
           << QStringLiteral("  UPDATE GUIA SET ID_GUIA_REFERENCIADA = 0 WHERE ID_GUIA_REFERENCIADA = OLD.ID_GUIA;")
           << QStringLiteral("end^")
           << QString()
           // The trigger is new here and holds no privileges yet: nothing to remove
           // (Firebird 3 refuses direct writes to RDB$USER_PRIVILEGES anyway).
           << QStringLiteral("GRANT SELECT,DELETE,UPDATE,REFERENCES ON GUIA TO TRIGGER GUIA_AD^")
           << QString()
           << QStringLiteral("CREATE INDEX GUIA_IDX1 ON GUIA (ID_GUIA_REFERENCIADA)^");
}

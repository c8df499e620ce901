#include "core/Versao.h"

// Batch deletion frees the guides and annexes of the batch.
void Versao1001(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("CREATE OR ALTER TRIGGER LOTE_AD FOR LOTE")
           << QStringLiteral("ACTIVE AFTER DELETE POSITION 0")
           << QStringLiteral("AS")
           << QStringLiteral("BEGIN")
           << QStringLiteral("  UPDATE GUIA_ANEXO_QUI  SET ID_LOTE = 0 WHERE ID_LOTE = OLD.ID_LOTE;")
           << QStringLiteral("  UPDATE GUIA_ANEXO_RAD  SET ID_LOTE = 0 WHERE ID_LOTE = OLD.ID_LOTE;")
           << QStringLiteral("  UPDATE GUIA_ANEXO_OPME SET ID_LOTE = 0 WHERE ID_LOTE = OLD.ID_LOTE;")
           << QStringLiteral("  UPDATE GUIA SET ID_LOTE_SI = 0 WHERE ID_LOTE_SI = OLD.ID_LOTE;")
           << QStringLiteral("  UPDATE GUIA SET ID_LOTE = 0 WHERE ID_LOTE = OLD.ID_LOTE;")
           << QStringLiteral("END^")
           << QString()
           // The trigger is new here and holds no privileges yet: nothing to remove
           // (Firebird 3 refuses direct writes to RDB$USER_PRIVILEGES anyway).
           << QStringLiteral("GRANT UPDATE,REFERENCES ON LOTE TO TRIGGER LOTE_AD^")
           << QString()
           << QStringLiteral("GRANT SELECT,UPDATE ON GUIA_ANEXO_QUI TO TRIGGER LOTE_AD^")
           << QString()
           << QStringLiteral("GRANT SELECT,UPDATE ON GUIA_ANEXO_RAD TO TRIGGER LOTE_AD^")
           << QString()
           << QStringLiteral("GRANT SELECT,UPDATE ON GUIA_ANEXO_OPME TO TRIGGER LOTE_AD^")
           << QString()
           << QStringLiteral("GRANT SELECT,UPDATE ON GUIA TO TRIGGER LOTE_AD^");
}

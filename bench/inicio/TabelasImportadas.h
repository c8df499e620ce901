#pragma once
// A clinic's database has its procedure tables imported: its main window
// opens without first asking to import them, as the benchmark's new
// database would have it do at every start. Committed on its own: the
// program started next reads it.

#include "platform/Connection.h"
#include "shell/ufrmMenuPrincipal.h"

inline void MarcaTabelasTUSSImportadas(Connection &c)
{
    c.executeImmediate(QStringLiteral("UPDATE OR INSERT INTO SYS_CONFIG (CHAVE, VALOR) VALUES ('UPT_TABELAS', '%1') "
                                      "MATCHING (CHAVE)")
                           .arg(QLatin1String(TfrmMenuPrincipal::kCarimboTUSS)),
                       Connection::OwnTransaction);
}

#pragma once
// The message a record goes into, as its field limits need it: the table,
// the context of its rows (the guide's type, or an appeal's kind) and the
// TISS version, read from the record or from the guide or appeal it is part of.

#include <QString>

class TdmBaseDataAccess;

struct TContextoMensagem {
    QString Tabela;
    QString Contexto;
    int Versao = 0;   // 0: not known yet (no guide, no version chosen)
};

// The appeal message's version: its writer's.
int VersaoRecursoGlosa();
// A document's: its insurer's, else 4.03.00.
int VersaoDocumento(int IdOperadora);

// The context of the module's current row (or the row being edited).
TContextoMensagem ContextoDoRegistro(const TdmBaseDataAccess &Modulo);

// Every refusal of the row's columns by its message's limits, one a line; empty when none.
QString RecusasLimitesDoRegistro(const TdmBaseDataAccess &Modulo);

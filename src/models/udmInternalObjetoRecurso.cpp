/*
 * Builds the two-row list of what an appeal is about, keyed by one-character text.
 */
#include "models/udmInternalObjetoRecurso.h"

TdmInternalObjetoRecurso::TdmInternalObjetoRecurso(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalObjetoRecurso::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 1);
    // The longer text has 20 characters and the column holds 25, so a new, longer entry may need
    // more room.
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 25);
    FCDS->CreateDataSet();
}

void TdmInternalObjetoRecurso::FillRecords()
{
    AddRecord(QStringLiteral("1"), QStringLiteral("Recurso de protocolo"));
    AddRecord(QStringLiteral("2"), QStringLiteral("Recurso de guia"));
}

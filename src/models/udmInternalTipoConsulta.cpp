/*
 * Builds the fixed list of consultation types, an integer code with its text, created and filled
 * while the object is constructed.
 */
#include "models/udmInternalTipoConsulta.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTipoConsulta::TdmInternalTipoConsulta(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTipoConsulta::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTipoConsulta::FillRecords()
{
    // The blank row comes first and uses code 0, which leaves the real types to start at 1.
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("Primeira"));
    AddRecord(2, QStringLiteral("Seguimento"));
    AddRecord(3, QStringLiteral("Pré-natal"));
    AddRecord(4, QStringLiteral("Por encaminhamento"));
}

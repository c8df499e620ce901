/*
 * Builds the fixed list of admission types, an integer code with its text, created and filled
 * while the object is constructed.
 */
#include "models/udmInternalTipoInternacao.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTipoInternacao::TdmInternalTipoInternacao(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTipoInternacao::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTipoInternacao::FillRecords()
{
    // The blank row comes first with code 0, so a real type has a code from 1 to 5.
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("Clínica"));
    AddRecord(2, QStringLiteral("Cirúrgica"));
    AddRecord(3, QStringLiteral("Obstétrica"));
    AddRecord(4, QStringLiteral("Pediátrica"));
    AddRecord(5, QStringLiteral("Psiquiátrica"));
}

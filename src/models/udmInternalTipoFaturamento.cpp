/*
 * Keeps two billing lists that share one column layout. The common base class creates the columns,
 * and each derived class starts the set-up and adds its own rows.
 */
#include "models/udmInternalTipoFaturamento.h"

// The set-up is left to the derived constructors: during this one, virtual calls would not yet
// reach their FillRecords.
TdmInternalTipoFaturamento::TdmInternalTipoFaturamento(QObject *parent) : TdmBaseInternalDataset(parent) {}

void TdmInternalTipoFaturamento::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 1);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 200);
    FCDS->CreateDataSet();
}

TdmInternalTipoFaturamentoOdonto::TdmInternalTipoFaturamentoOdonto(QObject *parent) : TdmInternalTipoFaturamento(parent)
{
    DataModuleCreate();
}

void TdmInternalTipoFaturamentoOdonto::FillRecords()
{
    AddRecord(QString(), QString());
    AddRecord(QStringLiteral("1"), QStringLiteral("Parcial"));
    // "Total" keeps code "4" in both lists, so this one goes from "1" straight to "4".
    AddRecord(QStringLiteral("4"), QStringLiteral("Total"));
}

TdmInternalTipoFaturamentoRI::TdmInternalTipoFaturamentoRI(QObject *parent) : TdmInternalTipoFaturamento(parent)
{
    DataModuleCreate();
}

void TdmInternalTipoFaturamentoRI::FillRecords()
{
    AddRecord(QString(), QString());
    AddRecord(QStringLiteral("1"), QStringLiteral("Parcial"));
    AddRecord(QStringLiteral("2"), QStringLiteral("Final"));
    AddRecord(QStringLiteral("3"), QStringLiteral("Complementar"));
    AddRecord(QStringLiteral("4"), QStringLiteral("Total"));
}

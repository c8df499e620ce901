/*
 * Builds the fixed list of metastasis terms, keyed by integer, with the blank choice added last.
 */
#include "models/udmInternalTerminologiaMetastase.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTerminologiaMetastase::TdmInternalTerminologiaMetastase(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTerminologiaMetastase::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTerminologiaMetastase::FillRecords()
{
    // The code is not the digit of the term: M1 is 1, but M0 is 2 and Mx is 3.
    AddRecord(1, QStringLiteral("M1"));
    AddRecord(2, QStringLiteral("M0"));
    AddRecord(3, QStringLiteral("Mx"));
    AddRecord(8, QStringLiteral("Não se aplica"));
    AddRecord(9, QStringLiteral("Sem informação"));
    // Code 0 is the blank choice and must not be read as M0.
    AddRecord(0, QString());
}

/*
 * Builds the fixed list of authorisation stages, an integer code with its text, with a blank row
 * of code 0 in front.
 */
#include "models/udmInternalTipoEtapaAutorizacao.h"

TdmInternalTipoEtapaAutorizacao::TdmInternalTipoEtapaAutorizacao(QObject *parent) : TdmBaseInternalDataset(parent)
{
    DataModuleCreate();
}

void TdmInternalTipoEtapaAutorizacao::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    // The longest text below has 52 characters, so check this width before adding a longer one.
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 64);
    FCDS->CreateDataSet();
}

void TdmInternalTipoEtapaAutorizacao::FillRecords()
{
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("Solicitação de autorização prévia"));
    AddRecord(2, QStringLiteral("Solicitação de autorização pelo prestador executante"));
}

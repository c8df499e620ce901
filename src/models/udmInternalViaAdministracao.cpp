/*
 * Builds the list of administration routes by copying a shared list, its text codes turned into
 * integers. No blank row is added, so code that walks the list, such as the chemotherapy item
 * query, meets only the shared entries.
 */
#include "models/udmInternalViaAdministracao.h"

#include "models/uListasTISS.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalViaAdministracao::TdmInternalViaAdministracao(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalViaAdministracao::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalViaAdministracao::FillRecords()
{
    for (const TItemLista &i : ViasAdministracao()) AddRecord(QString::fromUtf8(i.Codigo).toInt(), QString::fromUtf8(i.Descricao));
}

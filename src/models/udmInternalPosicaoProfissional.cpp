/*
 * Builds the participation grade list from the shared GrausParticipacao table, after a blank first
 * row.
 */
#include "models/udmInternalPosicaoProfissional.h"

#include "models/uListasTISS.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalPosicaoProfissional::TdmInternalPosicaoProfissional(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalPosicaoProfissional::DefineFields()
{
    FCDS->ClearFieldDefs();
    // Text keeps the leading zero of a code such as "00", which an integer column would drop.
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 2);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalPosicaoProfissional::FillRecords()
{
    // TdmGuia_Item_Equipe::GetSqlAsPosicao skips this row by its empty code.
    AddRecord(QString(), QString());
    for (const TItemLista &i : GrausParticipacao()) AddRecord(QString::fromUtf8(i.Codigo), QString::fromUtf8(i.Descricao));
}

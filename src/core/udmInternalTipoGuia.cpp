/*
 * Supplies the guide types as rows of a code list, filled in the constructor, where the virtual
 * methods of this class can already be reached.
 */
#include "core/udmInternalTipoGuia.h"

TdmInternalTipoGuia::TdmInternalTipoGuia(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTipoGuia::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 3);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->CreateDataSet();
}

void TdmInternalTipoGuia::FillRecords()
{
    // The base puts the code in front, so this row reads "CS - ", a tab and "Consulta". The
    // two-letter codes carry that tab and the three-letter ones do not; code that compares
    // descriptions has to allow for it.
    AddRecord(QStringLiteral("CS"), QStringLiteral("\tConsulta"));
    AddRecord(QStringLiteral("SP"), QStringLiteral("\tSPSADT"));
    AddRecord(QStringLiteral("HI"), QStringLiteral("\tHonorário Individual"));
    AddRecord(QStringLiteral("OD"), QStringLiteral("\tOdontologia"));
    AddRecord(QStringLiteral("RI"), QStringLiteral("\tResumo Internação"));
    AddRecord(QStringLiteral("SSP"), QStringLiteral("Solicitação SPSADT"));
    AddRecord(QStringLiteral("SI"), QStringLiteral("\tSolicitação Internação"));
    AddRecord(QStringLiteral("SOD"), QStringLiteral("Solicitação Odontologia"));
    AddRecord(QStringLiteral("SOP"), QStringLiteral("Solicitação Prorrogação"));
    AddRecord(QStringLiteral("TPL"), QStringLiteral("Template"));
}

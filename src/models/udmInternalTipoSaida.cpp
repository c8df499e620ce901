/*
 * Keeps three lists of exit reasons over one column layout. The base class creates the columns;
 * each derived class starts the set-up and adds a blank row of code 0 before its reasons. One list
 * is written out here, while the other two copy theirs from shared lists.
 */
#include "models/udmInternalTipoSaida.h"

#include "models/uListasTISS.h"

// No set-up here, because the derived class's FillRecords cannot be reached by a virtual call
// until its own constructor runs.
TdmInternalTipoSaida::TdmInternalTipoSaida(QObject *parent) : TdmBaseInternalDataset(parent) {}

void TdmInternalTipoSaida::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 200);
    FCDS->CreateDataSet();
}

TdmInternalTipoSaidaSPSADT::TdmInternalTipoSaidaSPSADT(QObject *parent) : TdmInternalTipoSaida(parent)
{
    DataModuleCreate();
}

void TdmInternalTipoSaidaSPSADT::FillRecords()
{
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("Retorno"));
    AddRecord(2, QStringLiteral("Retorno SADT"));
    AddRecord(3, QStringLiteral("Referência"));
    AddRecord(4, QStringLiteral("Internação"));
    AddRecord(5, QStringLiteral("Alta"));
    AddRecord(6, QStringLiteral("Óbito"));
}

TdmInternalTipoSaidaObito::TdmInternalTipoSaidaObito(QObject *parent) : TdmInternalTipoSaida(parent)
{
    DataModuleCreate();
}

void TdmInternalTipoSaidaObito::FillRecords()
{
    AddRecord(0, QString());
    // The shared list holds codes as text; toInt drops leading zeros, so "05" would be stored as
    // 5.
    for (const TItemLista &i : MotivosSaidaObito())
        AddRecord(QString::fromUtf8(i.Codigo).toInt(), QString::fromUtf8(i.Descricao));
}

TdmInternalTipoSaidaRI::TdmInternalTipoSaidaRI(QObject *parent) : TdmInternalTipoSaida(parent)
{
    DataModuleCreate();
}

void TdmInternalTipoSaidaRI::FillRecords()
{
    AddRecord(0, QString());
    for (const TItemLista &i : MotivosSaida()) AddRecord(QString::fromUtf8(i.Codigo).toInt(), QString::fromUtf8(i.Descricao));
}

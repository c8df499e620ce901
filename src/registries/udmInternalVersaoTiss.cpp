/*
 * Builds the list of TISS versions from integer codes, with a description derived from each code
 * while its row is posted.
 */
#include "registries/udmInternalVersaoTiss.h"

TdmInternalVersaoTiss::TdmInternalVersaoTiss(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalVersaoTiss::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 3);
    FCDS->CreateDataSet();
}

void TdmInternalVersaoTiss::FillRecords()
{
    // The description is the code's three digits (code, " - " and text cut to 3 characters).
    FCDS->BeforePost = [](Dataset &d) {
        d.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(d.FieldByName(QStringLiteral("CODIGO")).AsString().left(3));
    };
    // The handler above must already be set: AddRecord passes an empty description, and posting
    // code 320 turns it into "320".
    for (int codigo : {320, 321, 322, 331, 332, 333, 340, 341, 350, 400, 401, 410, 420, 430}) AddRecord(codigo, QString());
}

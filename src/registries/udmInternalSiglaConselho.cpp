/*
 * Builds a fixed list of professional councils with three text columns, and narrows it to one
 * council on request. The rows are literals in the code, and OpenByID works only through the
 * dataset's filter, so the full list stays loaded behind it.
 */
#include "registries/udmInternalSiglaConselho.h"

TdmInternalSiglaConselho::TdmInternalSiglaConselho(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalSiglaConselho::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("ID"), TFieldType::ftString, 2);
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 7);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->CreateDataSet();
}

void TdmInternalSiglaConselho::FillRecords()
{
    // The first row is blank, so a list bound to this data can offer "no council".
    static const char *const kLinhas[][3] = {
        {"", "", ""},
        {"1", "CRAS", "Conselho Regional de Assistência Social"},
        {"2", "COREN", "Conselho Regional de Enfermagem"},
        {"3", "CRF", "Conselho Regional de Farmácia"},
        {"4", "CRFA", "Conselho Regional de Fonoaudiologia"},
        {"5", "CREFITO", "Conselho Regional de Fisioterapia e Terapia Ocupacional"},
        {"6", "CRM", "Conselho Regional de Medicina"},
        {"7", "CRN", "Conselho Regional de Nutrição"},
        {"8", "CRO", "Conselho Regional de Odontologia"},
        {"9", "CRP", "Conselho Regional de Psicologia"},
        {"10", "OUT", "Outros Conselhos"},
    };
    for (const auto &l : kLinhas) {
        FCDS->Append();
        FCDS->FieldByName(QStringLiteral("ID")).SetAsString(QString::fromUtf8(l[0]));
        FCDS->FieldByName(QStringLiteral("CODIGO")).SetAsString(QString::fromUtf8(l[1]));
        FCDS->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QString::fromUtf8(l[2]));
        FCDS->Post();
    }
}

void TdmInternalSiglaConselho::OpenByID(const QString &ID)
{
    Dataset &d = DataSet();
    d.DisableControls();
    QString valor = ID.isEmpty() ? QStringLiteral("$#@!") : ID;
    // Quotes are doubled to keep the filter literal closed: a'b becomes ID = 'a''b'.
    valor.replace(u'\'', QStringLiteral("''"));
    d.SetFiltered(false);
    d.SetFilterCaseInsensitive(false);
    d.SetFilter(QStringLiteral("ID = '") + valor + u'\'');
    d.SetFiltered(true);
    d.First();
    d.EnableControls();
}

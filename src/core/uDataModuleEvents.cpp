/*
 * Stateless handlers that derive a dataset's update keys from its parameters, format its fields
 * after an open and write its changes after a post. Everything they need is read from the dataset
 * or module passed in.
 */
#include "core/uDataModuleEvents.h"

#include "core/udmBaseDataAccess.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QObject>

void TDataModuleEvents::SQLAfterOpen(Dataset &DataSet)
{
    if (!DataSet.GetConnection() || DataSet.CommandText().trimmed().isEmpty())
        throw EVelmorante(QStringLiteral("Programador: Este Dataset(%1) deve ser um TSQLQuery parametrizado")
                              .arg(DataSet.objectName()));
    // Without parameters no field can be matched as a key, so the flags stay as they are.
    if (DataSet.ParamCount() == 0) return;
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        TField &f = DataSet.Fields(i);
        // With the text "WHERE ID = :ID", field ID gets the update, where and key flags, while a
        // field NOME gets only the update flag.
        const bool chave = DataSet.FindParam(f.FieldName()) != nullptr;
        f.SetProviderFlags(chave ? (pfInUpdate | pfInWhere | pfInKey) : pfInUpdate);
    }
}

void TDataModuleEvents::FetchParams(QObject &Module)
{
    for (Dataset *ds : Module.findChildren<Dataset *>()) {
        if (ds->CommandText().trimmed().isEmpty()) continue;
        // Values already given survive the new list.
        QList<QPair<QString, QVariant>> valores;
        for (int i = 0; i < ds->ParamCount(); ++i) valores.append({ds->Params(i).Name, ds->Params(i).Value});
        // Setting the same text again rebuilds the parameter list, which is why names and values
        // are copied first and put back by name; values of unnamed parameters are not restored.
        ds->SetCommandText(ds->CommandText());
        for (const auto &[nome, valor] : valores)
            if (TParam *p = nome.isEmpty() ? nullptr : ds->FindParam(nome)) p->Value = valor;
    }
}

void TDataModuleEvents::ClientDataSetAfterOpen(Dataset &DataSet)
{
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        TField &f = DataSet.Fields(i);
        switch (f.DataType()) {
        case TFieldType::ftTimeStamp: break;
        case TFieldType::ftTime:
            TdmBaseDataAccess::FormatField(f);
            // Cleared after FormatField, so no text handler remains whatever that call set.
            f.OnSetText = nullptr;
            break;
        default: TdmBaseDataAccess::FormatField(f); break;
        }
    }
}

void TDataModuleEvents::ClientDataSetAfterPost(Dataset &DataSet)
{
    // Refused rows come back as a count, which is turned into an exception here so that the caller
    // of the post learns of them.
    if (DataSet.ApplyUpdates(-1) > 0)
        throw EVelmorante(QStringLiteral("Erros durante a gravação da tabela: ") + DataSet.objectName());
}

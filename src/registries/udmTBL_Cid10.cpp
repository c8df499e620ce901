/*
 * Reads TBL_CID10 either whole or by one code, each open method replacing the SQL text and then
 * opening the dataset.
 */
#include "registries/udmTBL_Cid10.h"

TdmTBL_Cid10::TdmTBL_Cid10(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("TBL_CID10"));
}

void TdmTBL_Cid10::OpenAll()
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM TBL_CID10")};
    Open();
}

void TdmTBL_Cid10::OpenByPrimaryKey(const QString &codigo)
{
    // The single value given to Open fills the one parameter, :CODIGO.
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM TBL_CID10 WHERE CODIGO = :CODIGO")};
    Open({codigo});
}

/*
 * Reads TBL_MUNICIPIO whole, in the order of its description, or by one code, each open method
 * setting the SQL before it opens.
 */
#include "registries/udmTBL_Municipio.h"

TdmTBL_Municipio::TdmTBL_Municipio(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("TBL_MUNICIPIO"));
}

void TdmTBL_Municipio::OpenAll()
{
    GetSQL() = QStringList{QStringLiteral("SELECT M.* FROM TBL_MUNICIPIO M ORDER BY M.DESCRICAO")};
    Open();
}

void TdmTBL_Municipio::OpenByPrimaryKey(const QString &codigo)
{
    // The code travels as the parameter :CODIGO, not as part of the SQL text.
    GetSQL() = QStringList{QStringLiteral("SELECT M.* FROM TBL_MUNICIPIO M WHERE M.CODIGO = :CODIGO")};
    Open({codigo});
}

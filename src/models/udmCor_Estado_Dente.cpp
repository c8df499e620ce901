/*
 * Reads COR_ESTADO_DENTE, either as a list in code order or as one row by code; both methods set
 * the SQL and then open it through the base class.
 */
#include "models/udmCor_Estado_Dente.h"

TdmCor_Estado_Dente::TdmCor_Estado_Dente(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("COR_ESTADO_DENTE"));
    BindBeforePost();
}

void TdmCor_Estado_Dente::Open()
{
    SetExcludedFields({});
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM COR_ESTADO_DENTE"), QStringLiteral("WHERE CODIGO <> :CODIGO"),
                           QStringLiteral("ORDER BY CODIGO")};
    // The base class is named because the Open() declared here hides its overload with values.
    TdmBaseDataAccess::Open({QStringLiteral("_")});
}

void TdmCor_Estado_Dente::OpenByPrimaryKey(const QString &CODIGO)
{
    SetExcludedFields({});
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM COR_ESTADO_DENTE"), QStringLiteral("WHERE CODIGO = :CODIGO")};
    TdmBaseDataAccess::Open({CODIGO});
}

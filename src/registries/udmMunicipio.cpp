#include "registries/udmMunicipio.h"

TdmMunicipio::TdmMunicipio(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("TBL_MUNICIPIO"));
    BindBeforePost();
    // The code is typed by the user: the table's key, not the query's parameter, identifies the row.
    DataSet().SetKeyFromParams(false);
}

void TdmMunicipio::OpenByPrimaryKey(const QString &Codigo)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM TBL_MUNICIPIO WHERE CODIGO = :CODIGO")};
    Open({Codigo});
}

QString TdmMunicipio::CheckUF() { return isEmptyStr(QStringLiteral("UF")) ? QStringLiteral("UF é obrigatória") : QString(); }

QString TdmMunicipio::CheckCodigo()
{
    return isEmptyStr(QStringLiteral("CODIGO")) ? QStringLiteral("Código é obrigatório") : QString();
}

QString TdmMunicipio::CheckDescricao()
{
    return isEmptyStr(QStringLiteral("DESCRICAO")) ? QStringLiteral("Descrição é obrigatória") : QString();
}

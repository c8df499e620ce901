/*
 * Reads the TUSS term tables through one shared implementation, in full ordered by code or one row
 * by code. The subclasses supply only the table name, which goes into the SQL text because a table
 * cannot be a parameter; the code is bound as one.
 */
#include "models/udmTabelaTUSS.h"

TdmTabelaTUSS::TdmTabelaTUSS(QObject *parent) : TdmBaseDataAccess(parent) {}

void TdmTabelaTUSS::CriaTabela()
{
    DataModuleCreate();
    SetTable(getNomeTabela());
    BindBeforePost();
}

// The table name comes from the class, never from outside.
void TdmTabelaTUSS::Open()
{
    SetExcludedFields({});
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM ") + getNomeTabela(), QStringLiteral("ORDER BY CODIGO")};
    TdmBaseDataAccess::Open();
}

void TdmTabelaTUSS::OpenByPrimaryKey(int CODIGO)
{
    SetExcludedFields({});
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM ") + getNomeTabela(), QStringLiteral("WHERE CODIGO = :CODIGO")};
    TdmBaseDataAccess::Open({QString::number(CODIGO)});
}

// CriaTabela is called here and not in the base constructor, where getNomeTabela would still be
// pure virtual. A new subclass must do the same.
TdmCoberturaEspecial::TdmCoberturaEspecial(QObject *parent) : TdmTabelaTUSS(parent) { CriaTabela(); }
QString TdmCoberturaEspecial::getNomeTabela() const { return QStringLiteral("TUSS_COBERTURA_ESPECIAL"); }

TdmRegimeAtendimento::TdmRegimeAtendimento(QObject *parent) : TdmTabelaTUSS(parent) { CriaTabela(); }
QString TdmRegimeAtendimento::getNomeTabela() const { return QStringLiteral("TUSS_REGIME_ATENDIMENTO"); }

TdmSaudeOcupacional::TdmSaudeOcupacional(QObject *parent) : TdmTabelaTUSS(parent) { CriaTabela(); }
QString TdmSaudeOcupacional::getNomeTabela() const { return QStringLiteral("TUSS_SAUDE_OCUPACIONAL"); }

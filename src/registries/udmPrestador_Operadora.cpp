/*
 * Maintains the codes a provider has at each insurer, with OPE_CODIGO as the link between a row
 * and its insurer. Both queries compute that code, AbreOperadora uses it to open the insurer
 * model, and CheckID_OPERADORA turns the insurer found into the ID_OPERADORA to be stored. A
 * changed OPE_CODIGO therefore reaches the key column only once that check has passed, so it has
 * to run before the row is posted.
 */
#include "registries/udmPrestador_Operadora.h"

#include "core/uSQLTemp.h"
#include "registries/udmOperadora.h"

namespace {
// Insurers whose REGISTRO_ANS is '000000' are identified by CNPJ, as that value cannot tell them
// apart. The query must name OPERADORA as OP.
const QString kOpeCodigo = QStringLiteral("IIF(OP.REGISTRO_ANS = '000000', OP.CNPJ, OP.REGISTRO_ANS) AS OPE_CODIGO");
}

TdmPrestador_Operadora::TdmPrestador_Operadora(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("PRESTADOR_EXECUTANTE_OPERADORA"));
    // Both columns come from the joined OPERADORA, not from the table this module writes.
    SetExcludedFields({QStringLiteral("OPE_CODIGO"), QStringLiteral("NOME_OPERADORA")});
    // Both key columns are the update key, whichever the query's parameters.
    DataSet().SetKeyFromParams(false);
    FOperadora = new TdmOperadora(this);
}

TdmPrestador_Operadora::~TdmPrestador_Operadora() = default;

Dataset &TdmPrestador_Operadora::DatasetOperadora() const { return FOperadora->DataSet(); }

void TdmPrestador_Operadora::OpenByPrestador(int ID_PRESTADOR_EXECUTANTE)
{
    // The inner join leaves out a code whose insurer row does not exist. The insurer model is not
    // moved by this list; only OpenByPrimaryKey does that.
    GetSQL() = QStringList{
        QStringLiteral("SELECT PO.*"),
        QStringLiteral(", OP.NOME_FANTASIA AS NOME_OPERADORA"),
        QStringLiteral(", ") + kOpeCodigo,
        QStringLiteral("FROM PRESTADOR_EXECUTANTE_OPERADORA PO"),
        QStringLiteral("INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = PO.ID_OPERADORA)"),
        QStringLiteral("WHERE PO.ID_PRESTADOR_EXECUTANTE = :ID_PRESTADOR_EXECUTANTE"),
        QStringLiteral("ORDER BY PO.ID_OPERADORA")};
    Open({QString::number(ID_PRESTADOR_EXECUTANTE)});
}

void TdmPrestador_Operadora::OpenByPrimaryKey(int ID_PRESTADOR_EXECUTANTE, int ID_OPERADORA)
{
    GetSQL() = QStringList{
        QStringLiteral("SELECT PO.*"),
        QStringLiteral(", ") + kOpeCodigo,
        QStringLiteral("FROM PRESTADOR_EXECUTANTE_OPERADORA PO"),
        QStringLiteral("INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = PO.ID_OPERADORA)"),
        QStringLiteral("WHERE PO.ID_PRESTADOR_EXECUTANTE = :ID_PRESTADOR_EXECUTANTE AND"),
        QStringLiteral("PO.ID_OPERADORA = :ID_OPERADORA")};
    Open({QString::number(ID_PRESTADOR_EXECUTANTE), QString::number(ID_OPERADORA)});
    AbreOperadora();
}

QString TdmPrestador_Operadora::OpeCodigoAtual() const
{
    const Dataset &d = DataSet();
    // An empty set in browse state has no row to read. In an insert the set may also be empty, yet
    // OPE_CODIGO can already hold a typed code, so it is read.
    if (!d.Active() || (d.IsEmpty() && d.State() == DatasetState::dsBrowse)) return QString();
    return FieldByName(QStringLiteral("OPE_CODIGO")).AsString().trimmed();
}

void TdmPrestador_Operadora::AbreOperadora() { FOperadora->OpenByCodigo(OpeCodigoAtual()); }

bool TdmPrestador_Operadora::PrestadorOperadoraExist(int ID_PRESTADOR_EXECUTANTE, int ID_OPERADORA)
{
    // The query text is set on the first call and reused later with new values, given in the order
    // provider, insurer.
    if (!FConsulta) {
        FConsulta = std::make_unique<TSQLTemp>();
        FConsulta->SQL() = QStringList{
            QStringLiteral("SELECT ID_PRESTADOR_EXECUTANTE FROM PRESTADOR_EXECUTANTE_OPERADORA"),
            QStringLiteral(" WHERE ID_PRESTADOR_EXECUTANTE = :ID_PRESTADOR_EXECUTANTE AND"),
            QStringLiteral("ID_OPERADORA  = :ID_OPERADORA")};
    }
    FConsulta->Execute(QStringList{QString::number(ID_PRESTADOR_EXECUTANTE), QString::number(ID_OPERADORA)});
    return !FConsulta->DataSet().IsEmpty();
}

QString TdmPrestador_Operadora::CheckCODIGO()
{
    return isEmptyStr(QStringLiteral("CODIGO")) ? QStringLiteral("Código inválido") : QString();
}

QString TdmPrestador_Operadora::CheckID_OPERADORA()
{
    // Reopened on each check because OPE_CODIGO may have changed since the row was opened.
    AbreOperadora();
    Dataset &operadora = FOperadora->DataSet();
    if (operadora.IsEmpty()) return QStringLiteral("Operadora inválida");

    const int idOperadora = operadora.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    const int idPrestador = FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger();
    bool outraLinha = false;
    // In an insert any stored row for the pair is a duplicate.
    if (DataSet().State() == DatasetState::dsInsert) {
        outraLinha = PrestadorOperadoraExist(idPrestador, idOperadora);
    } else if (DataSet().State() == DatasetState::dsEdit) {
        // The row itself is no duplicate: only a move to another insurer
        // the provider already has.
        const QVariant aberta = FieldByName(QStringLiteral("ID_OPERADORA")).OldValue();
        // Compares with the insurer the row was opened with. If that was 3 and the code still
        // leads to 3, no query runs; if it now leads to 5, the provider must not yet have a row
        // for 5.
        outraLinha = aberta.toInt() != idOperadora && PrestadorOperadoraExist(idPrestador, idOperadora);
    }
    if (outraLinha) return QStringLiteral("Código na Operadora já cadastrado para esta Operadora");

    // The key is written only after the duplicate test, so a refused insurer leaves ID_OPERADORA
    // as it was. In browse state the check only reports.
    if (DataSet().State() == DatasetState::dsInsert || DataSet().State() == DatasetState::dsEdit)
        FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(idOperadora);
    return QString();
}

QString TdmPrestador_Operadora::CheckULTIMO_LOTE() { return QString(); }

// Both checks run even when the first fails, so ID_OPERADORA can be filled in although CODIGO is
// missing. The messages are joined without a separator.
QString TdmPrestador_Operadora::CheckModel() { return CheckCODIGO() + CheckID_OPERADORA(); }

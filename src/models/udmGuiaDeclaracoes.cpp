/*
 * Reads and writes the numbered declaration rows of a guide. Both ways of opening go through Abre
 * and leave in FID_Guia the guide that new rows will join; a new row takes its key from there, and
 * the post refuses a row without a guide. The diagnosis lookup follows the row only when a single
 * declaration is opened.
 */
#include "models/udmGuiaDeclaracoes.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "models/uAnexoUtil.h"
#include "platform/Errors.h"
#include "registries/udmTBL_Cid10.h"

TdmGuiaDeclaracoes::TdmGuiaDeclaracoes(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA_DECLARACOES"));
    // A refused save reaches the screen, which keeps what was typed.
    SetRaiseApplyErrors(true);
    // The rows of a guide are opened together: each is written by its own key.
    DataSet().SetKeyFromParams(false);
    // Without this hook a new row would get neither its guide nor its number.
    DataSet().OnNewRecord = [this](Dataset &d) { OnNewRecord(d); };
    BindBeforePost();
    // Parented to this module, which deletes it.
    FCID10_OBITOModel = new TdmTBL_Cid10(this);
}

Dataset &TdmGuiaDeclaracoes::DatasetCID10_OBITO() const { return FCID10_OBITOModel->DataSet(); }

void TdmGuiaDeclaracoes::Abre(const QStringList &Condicao, const QStringList &Valores)
{
    // The condition lines go straight after WHERE, so they must not be empty, and Valores must
    // follow the order of the parameters in them.
    GetSQL() = QStringList{QStringLiteral("SELECT"), QStringLiteral("  GD.*"), QStringLiteral("FROM"),
                           QStringLiteral("  GUIA_DECLARACOES GD"), QStringLiteral("WHERE")}
               + Condicao + QStringList{QStringLiteral("ORDER BY GD.SEQUENCIA")};
    Open(Valores);
}

void TdmGuiaDeclaracoes::OpenByGuia(int ID_GUIA)
{
    Abre({QStringLiteral("  GD.ID_GUIA = :ID_GUIA")}, {QString::number(ID_GUIA)});
    // New rows join the guide asked for, also when it has no declaration yet
    // (a key of 0 would store them under no guide).
    FID_Guia = ID_GUIA > 0 ? ID_GUIA : 0;
}

void TdmGuiaDeclaracoes::OpenByPrimaryKey(int ID_GUIA, int Sequencia)
{
    Abre({QStringLiteral("  GD.ID_GUIA = :ID_GUIA AND"), QStringLiteral("  GD.SEQUENCIA = :SEQUENCIA")},
         {QString::number(ID_GUIA), QString::number(Sequencia)});
    // An empty set resets the guide to 0, so an insert after (-1, -1) needs SetID_Guia after this
    // call; otherwise BeforePost refuses the row.
    const bool vazio = DataSet().IsEmpty();
    FID_Guia = vazio ? 0 : FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
    FCID10_OBITOModel->OpenByPrimaryKey(vazio ? QString() : FieldByName(QStringLiteral("CID10_OBITO")).AsString().trimmed());
}

void TdmGuiaDeclaracoes::OnNewRecord(Dataset &DataSet)
{
    SqlQuery q(GetConfig().Conexao());
    // Numbers go on from the highest one stored: 1, 2 and 4 give 5, the gap is not filled, and a
    // guide without rows gives 0 + 1 = 1.
    q.exec(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) + 1 FROM GUIA_DECLARACOES WHERE ID_GUIA = ?"), {FID_Guia});
    DataSet.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(FID_Guia);
    DataSet.FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(q.rowCount() ? q.value(0, 0).toInt() : 1);
    DataSet.FieldByName(QStringLiteral("OBITO_RN")).SetAsString(QStringLiteral("N"));
}

void TdmGuiaDeclaracoes::BeforePost(Dataset &DataSet)
{
    // The exception stops the post before anything is written.
    if (DataSet.FieldByName(QStringLiteral("ID_GUIA")).AsInteger() <= 0)
        throw EVelmorante(QStringLiteral("Declaração sem guia"));
    TField &cid = DataSet.FieldByName(QStringLiteral("CID10_OBITO"));
    // A blank code is stored as null, so the column holds either a code or nothing.
    if (cid.AsString().trimmed().isEmpty()) cid.Clear();
}

QString TdmGuiaDeclaracoes::CheckCID10_OBITOByCodigo()
{
    return AnexoUtil::CheckCID(*this, *FCID10_OBITOModel, QStringLiteral("CID10_OBITO"), QStringLiteral("CID Óbito inválido"));
}

QString TdmGuiaDeclaracoes::CheckModel() { return CheckCID10_OBITOByCodigo(); }

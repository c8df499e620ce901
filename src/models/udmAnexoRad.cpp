#include "models/udmAnexoRad.h"

#include "models/uAnexoUtil.h"
#include "models/udmItensAnexoRadio.h"
#include "registries/udmTBL_Cid10.h"

using namespace AnexoUtil;

TdmAnexoRad::TdmAnexoRad(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA_ANEXO_RAD"));
    // Rows are written by the table's primary key: an annex opened with the
    // other annexes of its guide must not update them all.
    DataSet().SetKeyFromParams(false);
    SetExcludedFields({QStringLiteral("BENEFICIARIO"), QStringLiteral("GUIA"), QStringLiteral("PRESTADOR_SOLIC"),
                       QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("PRESTADOR"), QStringLiteral("TIPO_GUIA")});
    DataSet().OnNewRecord = [this](Dataset &d) { OnNewRecord(d); };
    BindBeforePost();
    // A refused row raises with the server's text and stays pending.
    SetRaiseApplyErrors(true);
    FCID1Model = new TdmTBL_Cid10(this);
    FCID2Model = new TdmTBL_Cid10(this);
    FCID3Model = new TdmTBL_Cid10(this);
    FCID4Model = new TdmTBL_Cid10(this);
    FItensModel = new TdmItensAnexoRadio(this);
}

Dataset &TdmAnexoRad::DatasetCID1() const { return FCID1Model->DataSet(); }
Dataset &TdmAnexoRad::DatasetCID2() const { return FCID2Model->DataSet(); }
Dataset &TdmAnexoRad::DatasetCID3() const { return FCID3Model->DataSet(); }
Dataset &TdmAnexoRad::DatasetCID4() const { return FCID4Model->DataSet(); }
Dataset &TdmAnexoRad::DatasetItensRadio() const { return FItensModel->DataSet(); }

void TdmAnexoRad::OpenByGuia(int CODIGO)
{
    GetSQL() = SqlAnexosDaGuia(QStringLiteral("GUIA_ANEXO_RAD"));
    Open({QString::number(CODIGO)});
}

void TdmAnexoRad::OpenByLote(int ID_LOTE)
{
    GetSQL() = SqlAnexosDoLote(QStringLiteral("GUIA_ANEXO_RAD"));
    Open({QString::number(ID_LOTE)});
}

void TdmAnexoRad::OpenByPrimaryKey(int CODIGO, const QString &NUMERO)
{
    GetSQL() = SqlAnexoPorChave(QStringLiteral("GUIA_ANEXO_RAD"), NUMERO.isEmpty());
    Open({QString::number(CODIGO), NUMERO});
    OpenDetails();
}

void TdmAnexoRad::OpenDetails()
{
    FCID1Model->OpenByPrimaryKey(Texto(*this, QStringLiteral("DIAG_CID1")));
    FCID2Model->OpenByPrimaryKey(Texto(*this, QStringLiteral("DIAG_CID2")));
    FCID3Model->OpenByPrimaryKey(Texto(*this, QStringLiteral("DIAG_CID3")));
    FCID4Model->OpenByPrimaryKey(Texto(*this, QStringLiteral("DIAG_CID4")));
    if (DataSet().IsEmpty())
        FItensModel->OpenByAnexo(-1, QString());
    else
        FItensModel->OpenByAnexo(Inteiro(*this, QStringLiteral("CODIGO")), Texto(*this, QStringLiteral("NUMERO")));
}

void TdmAnexoRad::OnNewRecord(Dataset &) {}

QString TdmAnexoRad::CheckModel()
{
    return CheckItensAnexo(Inteiro(*this, QStringLiteral("CODIGO")), Texto(*this, QStringLiteral("NUMERO")));
}

QString TdmAnexoRad::CheckNumero()
{
    return Texto(*this, QStringLiteral("NUMERO")).trimmed().isEmpty() ? QStringLiteral("Número é obrigatório")
                                                                       : QString();
}

QString TdmAnexoRad::CheckEstadiamento()
{
    return Inteiro(*this, QStringLiteral("DIAG_ESTADIAMENTO")) < 1 ? QStringLiteral("Estadiamento inválido") : QString();
}

QString TdmAnexoRad::CheckFinalidade()
{
    return Inteiro(*this, QStringLiteral("DIAG_FINALIDADE")) < 1 ? QStringLiteral("Finalidade inválida") : QString();
}

QString TdmAnexoRad::CheckEcog()
{
    // 0 ("Totalmente ativo") is a status.
    return Inteiro(*this, QStringLiteral("DIAG_ECOG")) < 0 ? QStringLiteral("Ecog Inválido") : QString();
}

QString TdmAnexoRad::CheckRAD_DATA_INICIO()
{
    return DataVazia(*this, QStringLiteral("RAD_DATA_INICIO"))
               ? QStringLiteral("Data Prevista para início da Administração é obrigatório")
               : QString();
}

QString TdmAnexoRad::CheckCID1ByCodigo()
{
    return CheckCID(*this, *FCID1Model, QStringLiteral("DIAG_CID1"), QStringLiteral("CID Principal inválido"));
}

QString TdmAnexoRad::CheckCID2ByCodigo()
{
    return CheckCID(*this, *FCID2Model, QStringLiteral("DIAG_CID2"), QStringLiteral("CID 2 inválido"));
}

QString TdmAnexoRad::CheckCID3ByCodigo()
{
    return CheckCID(*this, *FCID3Model, QStringLiteral("DIAG_CID3"), QStringLiteral("CID 3 inválido"));
}

QString TdmAnexoRad::CheckCID4ByCodigo()
{
    return CheckCID(*this, *FCID4Model, QStringLiteral("DIAG_CID4"), QStringLiteral("CID 4 inválido"));
}

QString TdmAnexoRad::CheckItensAnexo(int CODIGO, const QString &NUMERO)
{
    const QString mensagem = QStringLiteral("É necessário cadastrar pelo menos um item de anexo");
    try {
        return ContaItens(QStringLiteral("GUIA_I_ANEXO_RAD"), QStringLiteral("CODIGO"), CODIGO, NUMERO) == 0
                   ? mensagem
                   : QString();
    } catch (const EVelmorante &) {
        return mensagem;
    }
}

void TdmAnexoRad::AfterPost(Dataset &) { GravaAnexo(*this, QStringLiteral("RAD")); }

TdmBaseDataAccess::TDependentes TdmAnexoRad::DependentesDe(Dataset &) { return ItensDoAnexo(*this, QStringLiteral("RAD")); }

#include "models/udmAnexoQui.h"

#include "models/uAnexoUtil.h"
#include "models/udmItensAnexoQuimio.h"
#include "registries/udmTBL_Cid10.h"

using namespace AnexoUtil;

TdmAnexoQui::TdmAnexoQui(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA_ANEXO_QUI"));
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
    FItensModel = new TdmItensAnexoQuimio(this);
}

Dataset &TdmAnexoQui::DatasetCID1() const { return FCID1Model->DataSet(); }
Dataset &TdmAnexoQui::DatasetCID2() const { return FCID2Model->DataSet(); }
Dataset &TdmAnexoQui::DatasetCID3() const { return FCID3Model->DataSet(); }
Dataset &TdmAnexoQui::DatasetCID4() const { return FCID4Model->DataSet(); }
Dataset &TdmAnexoQui::DatasetItensQuimio() const { return FItensModel->DataSet(); }

void TdmAnexoQui::OpenByGuia(int CODIGO)
{
    GetSQL() = SqlAnexosDaGuia(QStringLiteral("GUIA_ANEXO_QUI"));
    Open({QString::number(CODIGO)});
}

void TdmAnexoQui::OpenByLote(int ID_LOTE)
{
    GetSQL() = SqlAnexosDoLote(QStringLiteral("GUIA_ANEXO_QUI"));
    Open({QString::number(ID_LOTE)});
}

void TdmAnexoQui::OpenByPrimaryKey(int CODIGO, const QString &NUMERO)
{
    GetSQL() = SqlAnexoPorChave(QStringLiteral("GUIA_ANEXO_QUI"), NUMERO.isEmpty());
    Open({QString::number(CODIGO), NUMERO});
    OpenDetails();
}

void TdmAnexoQui::OpenDetails()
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

void TdmAnexoQui::OnNewRecord(Dataset &) {}

QString TdmAnexoQui::CheckModel()
{
    return CheckItensAnexo(Inteiro(*this, QStringLiteral("CODIGO")), Texto(*this, QStringLiteral("NUMERO")));
}

QString TdmAnexoQui::CheckNumero()
{
    return Texto(*this, QStringLiteral("NUMERO")).trimmed().isEmpty() ? QStringLiteral("Número é obrigatório")
                                                                       : QString();
}

QString TdmAnexoQui::CheckPeso()
{
    return Numero(*this, QStringLiteral("AS_PESO")) < Currency() ? QStringLiteral("Peso inválido") : QString();
}

QString TdmAnexoQui::CheckAltura()
{
    return Numero(*this, QStringLiteral("AS_ALTURA")) < Currency() ? QStringLiteral("Altura inválida") : QString();
}

QString TdmAnexoQui::CheckSuperficie()
{
    return Numero(*this, QStringLiteral("AS_SUPERFICIE_CORPORAL")) < Currency()
               ? QStringLiteral("Superfície Corporal inválida")
               : QString();
}

QString TdmAnexoQui::CheckEstadiamento()
{
    return Inteiro(*this, QStringLiteral("DIAG_ESTADIAMENTO")) < 1 ? QStringLiteral("Estadiamento inválido") : QString();
}

QString TdmAnexoQui::CheckFinalidade()
{
    return Inteiro(*this, QStringLiteral("DIAG_FINALIDADE")) < 1 ? QStringLiteral("Finalidade inválida") : QString();
}

QString TdmAnexoQui::CheckEcog()
{
    // 0 ("Totalmente ativo") is a status.
    return Inteiro(*this, QStringLiteral("DIAG_ECOG")) < 0 ? QStringLiteral("Ecog Inválido") : QString();
}

QString TdmAnexoQui::CheckTipoQuimioterapia()
{
    return Inteiro(*this, QStringLiteral("DIAG_TIPO_QUIMIO")) < 1 ? QStringLiteral("Tipo Quimioterapia inválido")
                                                                   : QString();
}

QString TdmAnexoQui::CheckPlanoTerapeutico()
{
    return Texto(*this, QStringLiteral("DIAG_PLANO_TERAPEUTICO")).trimmed().isEmpty()
               ? QStringLiteral("Plano Terapeutico é obrigatório")
               : QString();
}

QString TdmAnexoQui::CheckCicloQuantidade()
{
    return Inteiro(*this, QStringLiteral("QUI_NUMERO_CICLOS")) < 0 ? QStringLiteral("Número de Ciclos inválido")
                                                                    : QString();
}

QString TdmAnexoQui::CheckCicloAtual()
{
    return Inteiro(*this, QStringLiteral("QUI_CICLO_ATUAL")) < 0 ? QStringLiteral("Ciclo Atual inválido") : QString();
}

QString TdmAnexoQui::CheckCicloIntervalo()
{
    return Inteiro(*this, QStringLiteral("QUI_INTERVALO_CICLOS")) < 0
               ? QStringLiteral("Intervalo entre Ciclos inválido")
               : QString();
}

QString TdmAnexoQui::CheckCID1ByCodigo()
{
    return CheckCID(*this, *FCID1Model, QStringLiteral("DIAG_CID1"), QStringLiteral("CID Principal inválido"));
}

QString TdmAnexoQui::CheckCID2ByCodigo()
{
    return CheckCID(*this, *FCID2Model, QStringLiteral("DIAG_CID2"), QStringLiteral("CID 2 inválido"));
}

QString TdmAnexoQui::CheckCID3ByCodigo()
{
    return CheckCID(*this, *FCID3Model, QStringLiteral("DIAG_CID3"), QStringLiteral("CID 3 inválido"));
}

QString TdmAnexoQui::CheckCID4ByCodigo()
{
    return CheckCID(*this, *FCID4Model, QStringLiteral("DIAG_CID4"), QStringLiteral("CID 4 inválido"));
}

QString TdmAnexoQui::CheckItensAnexo(int CODIGO, const QString &NUMERO)
{
    const QString mensagem = QStringLiteral("É necessário cadastrar pelo menos um item de anexo");
    try {
        return ContaItens(QStringLiteral("GUIA_I_ANEXO_QUI"), QStringLiteral("CODIGO"), CODIGO, NUMERO) == 0
                   ? mensagem
                   : QString();
    } catch (const EVelmorante &) {
        return mensagem;
    }
}

void TdmAnexoQui::AfterPost(Dataset &) { GravaAnexo(*this, QStringLiteral("QUI")); }

TdmBaseDataAccess::TDependentes TdmAnexoQui::DependentesDe(Dataset &) { return ItensDoAnexo(*this, QStringLiteral("QUI")); }

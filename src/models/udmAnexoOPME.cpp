#include "models/udmAnexoOPME.h"

#include "models/uAnexoUtil.h"
#include "models/udmItensAnexoOPME.h"

using namespace AnexoUtil;

TdmAnexoOPME::TdmAnexoOPME(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA_ANEXO_OPME"));
    // Rows are written by the table's primary key: an annex opened with the
    // other annexes of its guide must not update them all.
    DataSet().SetKeyFromParams(false);
    SetExcludedFields({QStringLiteral("BENEFICIARIO"), QStringLiteral("GUIA"), QStringLiteral("PRESTADOR_SOLIC"),
                       QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("PRESTADOR"), QStringLiteral("TIPO_GUIA")});
    DataSet().OnNewRecord = [this](Dataset &d) { OnNewRecord(d); };
    BindBeforePost();
    // A refused row raises with the server's text and stays pending.
    SetRaiseApplyErrors(true);
    FItensModel = new TdmItensAnexoOPME(this);
}

Dataset &TdmAnexoOPME::DatasetItensOPME() const { return FItensModel->DataSet(); }

void TdmAnexoOPME::OpenByGuia(int ID_GUIA)
{
    GetSQL() = SqlAnexosDaGuia(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"));
    Open({QString::number(ID_GUIA)});
}

void TdmAnexoOPME::OpenByLote(int ID_LOTE)
{
    GetSQL() = SqlAnexosDoLote(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"));
    Open({QString::number(ID_LOTE)});
}

void TdmAnexoOPME::OpenByPrimaryKey(int ID_GUIA, const QString &NUMERO)
{
    if (!NUMERO.isEmpty())
        GetSQL() = QStringList{QStringLiteral("SELECT"),
                               QStringLiteral("  * "),
                               QStringLiteral("FROM"),
                               QStringLiteral("  GUIA_ANEXO_OPME"),
                               QStringLiteral("WHERE"),
                               QStringLiteral("  ID_GUIA = :ID_GUIA AND"),
                               QStringLiteral("  NUMERO = :NUMERO")};
    else
        GetSQL() = QStringList{QStringLiteral("SELECT FIRST (1)"),
                               QStringLiteral("  * "),
                               QStringLiteral("FROM"),
                               QStringLiteral("  GUIA_ANEXO_OPME"),
                               QStringLiteral("WHERE"),
                               QStringLiteral("  ID_GUIA = :ID_GUIA AND"),
                               QStringLiteral("  NUMERO <> :NUMERO")};
    Open({QString::number(ID_GUIA), NUMERO});
    OpenDetails();
}

void TdmAnexoOPME::OpenDetails()
{
    if (DataSet().IsEmpty())
        FItensModel->OpenByAnexo(-1, QString());
    else
        FItensModel->OpenByAnexo(Inteiro(*this, QStringLiteral("ID_GUIA")), Texto(*this, QStringLiteral("NUMERO")));
}

void TdmAnexoOPME::OnNewRecord(Dataset &) {}

QString TdmAnexoOPME::CheckNumero()
{
    return Texto(*this, QStringLiteral("NUMERO")).trimmed().isEmpty() ? QStringLiteral("Número é obrigatório")
                                                                       : QString();
}

QString TdmAnexoOPME::CheckJustificativaTecnica()
{
    return Texto(*this, QStringLiteral("JUSTIFICATIVA")).trimmed().isEmpty()
               ? QStringLiteral("Justificativa Técnica é obrigatório")
               : QString();
}

QString TdmAnexoOPME::CheckItensAnexo(int ID_GUIA, const QString &NUMERO)
{
    const QString mensagem = QStringLiteral("É necessário cadastrar pelo menos um item de anexo");
    try {
        return ContaItens(QStringLiteral("GUIA_I_ANEXO_OPME"), QStringLiteral("ID_GUIA"), ID_GUIA, NUMERO) == 0
                   ? mensagem
                   : QString();
    } catch (const EVelmorante &) {
        return mensagem;
    }
}

void TdmAnexoOPME::AfterPost(Dataset &) { GravaAnexo(*this, QStringLiteral("OPM")); }

TdmBaseDataAccess::TDependentes TdmAnexoOPME::DependentesDe(Dataset &) { return ItensDoAnexo(*this, QStringLiteral("OPM")); }

#include "models/udmItensAnexoOPME.h"

#include "core/uMensagemValidacao.h"
#include "models/uAnexoUtil.h"
#include "registries/udmProcedimento.h"

using namespace AnexoUtil;

TdmItensAnexoOPME::TdmItensAnexoOPME(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA_I_ANEXO_OPME"));
    // A refused save reaches the screen, which keeps what was typed.
    SetRaiseApplyErrors(true);
    // The update key is the table's primary key, not the parameters of the
    // open (the items of an annex share ID_GUIA and NUMERO).
    DataSet().SetKeyFromParams(false);
    SetExcludedFields({QStringLiteral("CB_DESCRICAO")});
    BindBeforePost();
    DataSet().AfterCancel = [this](Dataset &) { FNumeracao.Abandona(); };
    FProcedimentoModel = new TdmProcedimento(this);
}

Dataset &TdmItensAnexoOPME::DatasetProcedimento() const { return FProcedimentoModel->DataSet(); }

void TdmItensAnexoOPME::OpenByAnexo(int aID_GUIA, const QString &aNUMERO)
{
    GetSQL() = QStringList{QStringLiteral("SELECT IO.*"),
                           QStringLiteral("     ,P.DESCRICAO AS CB_DESCRICAO"),
                           QStringLiteral("FROM"),
                           QStringLiteral("GUIA_I_ANEXO_OPME IO"),
                           QStringLiteral("LEFT OUTER JOIN"),
                           QStringLiteral("   PROCEDIMENTO P ON (P.TABELA = LPAD(CAST(IO.CB_TABELA AS VARCHAR(2)), 2, '0') AND P.CODIGO = IO.CB_CODIGO)"),
                           QStringLiteral("WHERE"),
                           QStringLiteral("IO.ID_GUIA = :ID_GUIA AND"),
                           QStringLiteral("IO.NUMERO = :NUMERO")};
    Open({QString::number(aID_GUIA), aNUMERO});
}

void TdmItensAnexoOPME::OpenByPrimaryKey(int ID_GUIA, const QString &NUMERO, int SEQUENCIA)
{
    GetSQL() = QStringList{QStringLiteral("SELECT"),
                           QStringLiteral("  *"),
                           QStringLiteral("FROM"),
                           QStringLiteral("  GUIA_I_ANEXO_OPME"),
                           QStringLiteral("WHERE"),
                           QStringLiteral("  ID_GUIA = :ID_GUIA"),
                           QStringLiteral("  AND NUMERO = :NUMERO"),
                           QStringLiteral("  AND SEQUENCIA = :SEQUENCIA")};
    Open({QString::number(ID_GUIA), NUMERO, QString::number(SEQUENCIA)});
}

int TdmItensAnexoOPME::NewSequenciaItem(int ID_GUIA, const QString &NUMERO)
{
    const int n = ProximaSequencia(QStringLiteral("GUIA_I_ANEXO_OPME"), QStringLiteral("IO"), QStringLiteral("ID_GUIA"),
                            ID_GUIA, NUMERO);
    FNumeracao.Oferece(n);
    return n;
}

void TdmItensAnexoOPME::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    // A save the database refused comes back in edit state, still to be inserted.
    if (DataSet.UpdateStatus() != TUpdateStatus::usInserted) return;
    TField &sequencia = FieldByName(QStringLiteral("SEQUENCIA"));
    sequencia.SetAsInteger(FNumeracao.Posicao(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("GUIA_I_ANEXO_OPME"), QStringLiteral("IO"),
                                        QStringLiteral("ID_GUIA"), Inteiro(*this, QStringLiteral("ID_GUIA")),
                                        Texto(*this, QStringLiteral("NUMERO")),
                                              sequencia.IsNull() ? 0 : sequencia.AsInteger()));
}

void TdmItensAnexoOPME::AfterPost(Dataset &DataSet)
{
    try {
        TdmBaseDataAccess::AfterPost(DataSet);
    } catch (...) {
        FNumeracao.Abandona();
        throw;
    }
    FNumeracao.Conclui();
}

QString TdmItensAnexoOPME::CheckSEQUENCIA()
{
    return CheckSequenciaNova(*this, FNumeracao, QStringLiteral("GUIA_I_ANEXO_OPME"), QStringLiteral("ID_GUIA"));
}

QString TdmItensAnexoOPME::CheckQuantidade() { return QString(); }

QString TdmItensAnexoOPME::CheckOpcaoFabricante()
{
    return Inteiro(*this, QStringLiteral("OPCAO_FABRICANTE")) < 1 ? QStringLiteral("Opção Fabricante é obrigatório")
                                                                   : QString();
}

QString TdmItensAnexoOPME::CheckProcedimento()
{
    const QString mensagem = QStringLiteral("Procedimento inválido");
    try {
        FProcedimentoModel->OpenByPrimaryKey(TabelaProcedimento(*this, QStringLiteral("CB_TABELA")),
                                             Texto(*this, QStringLiteral("CB_CODIGO")));
        return FProcedimentoModel->DataSet().IsEmpty() ? mensagem : QString();
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
}

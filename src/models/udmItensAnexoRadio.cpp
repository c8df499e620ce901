#include "models/udmItensAnexoRadio.h"

#include "core/uMensagemValidacao.h"
#include "models/uAnexoUtil.h"
#include "registries/udmProcedimento.h"

using namespace AnexoUtil;

TdmItensAnexoRadio::TdmItensAnexoRadio(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA_I_ANEXO_RAD"));
    // A refused save reaches the screen, which keeps what was typed.
    SetRaiseApplyErrors(true);
    // Written by the primary key: the items of an annex share CODIGO and NUMERO.
    DataSet().SetKeyFromParams(false);
    SetExcludedFields({QStringLiteral("CB_DESCRICAO")});
    BindBeforePost();
    DataSet().AfterCancel = [this](Dataset &) { FNumeracao.Abandona(); };
    FProcedimentoModel = new TdmProcedimento(this);
}

Dataset &TdmItensAnexoRadio::DatasetProcedimento() const { return FProcedimentoModel->DataSet(); }

void TdmItensAnexoRadio::OpenByAnexo(int aCODIGO, const QString &aNUMERO)
{
    GetSQL() = QStringList{QStringLiteral("SELECT IR.*"),
                           QStringLiteral("     ,P.DESCRICAO AS CB_DESCRICAO"),
                           QStringLiteral("FROM"),
                           QStringLiteral("GUIA_I_ANEXO_RAD IR"),
                           QStringLiteral("LEFT OUTER JOIN"),
                           QStringLiteral("   PROCEDIMENTO P ON (P.TABELA = LPAD(CAST(IR.CB_TABELA AS VARCHAR(2)), 2, '0') AND P.CODIGO = IR.CB_CODIGO)"),
                           QStringLiteral("WHERE"),
                           QStringLiteral("IR.CODIGO = :CODIGO AND"),
                           QStringLiteral("IR.NUMERO = :NUMERO")};
    Open({QString::number(aCODIGO), aNUMERO});
}

void TdmItensAnexoRadio::OpenByPrimaryKey(int CODIGO, const QString &NUMERO, int SEQUENCIA)
{
    GetSQL() = QStringList{QStringLiteral("SELECT"),
                           QStringLiteral("  *"),
                           QStringLiteral("FROM"),
                           QStringLiteral("  GUIA_I_ANEXO_RAD"),
                           QStringLiteral("WHERE"),
                           QStringLiteral("  CODIGO = :CODIGO"),
                           QStringLiteral("  AND NUMERO = :NUMERO"),
                           QStringLiteral("  AND SEQUENCIA = :SEQUENCIA")};
    Open({QString::number(CODIGO), NUMERO, QString::number(SEQUENCIA)});
}

int TdmItensAnexoRadio::NewSequenciaItem(int CODIGO, const QString &NUMERO)
{
    const int n = ProximaSequencia(QStringLiteral("GUIA_I_ANEXO_RAD"), QStringLiteral("IR"), QStringLiteral("CODIGO"), CODIGO,
                            NUMERO);
    FNumeracao.Oferece(n);
    return n;
}

void TdmItensAnexoRadio::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    // A save the database refused comes back in edit state, still to be inserted.
    if (DataSet.UpdateStatus() != TUpdateStatus::usInserted) return;
    TField &sequencia = FieldByName(QStringLiteral("SEQUENCIA"));
    sequencia.SetAsInteger(FNumeracao.Posicao(QStringLiteral("GUIA_ANEXO_RAD"), QStringLiteral("GUIA_I_ANEXO_RAD"), QStringLiteral("IR"),
                                        QStringLiteral("CODIGO"), Inteiro(*this, QStringLiteral("CODIGO")),
                                        Texto(*this, QStringLiteral("NUMERO")),
                                              sequencia.IsNull() ? 0 : sequencia.AsInteger()));
}

void TdmItensAnexoRadio::AfterPost(Dataset &DataSet)
{
    try {
        TdmBaseDataAccess::AfterPost(DataSet);
    } catch (...) {
        FNumeracao.Abandona();
        throw;
    }
    FNumeracao.Conclui();
}

QString TdmItensAnexoRadio::CheckProcedimento()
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

QString TdmItensAnexoRadio::CheckSEQUENCIA()
{
    return CheckSequenciaNova(*this, FNumeracao, QStringLiteral("GUIA_I_ANEXO_RAD"), QStringLiteral("CODIGO"));
}

QString TdmItensAnexoRadio::CheckDataProvavel()
{
    return DataVazia(*this, QStringLiteral("DATA")) ? QStringLiteral("Data Provável é obrigatório") : QString();
}

#include "models/udmItensAnexoQuimio.h"

#include "core/uMensagemValidacao.h"
#include "models/uAnexoUtil.h"
#include "models/udmInternalViaAdministracao.h"
#include "registries/udmProcedimento.h"

using namespace AnexoUtil;

TdmItensAnexoQuimio::TdmItensAnexoQuimio(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA_I_ANEXO_QUI"));
    // A refused save reaches the screen, which keeps what was typed.
    SetRaiseApplyErrors(true);
    // Written by the primary key: the drugs of an annex share CODIGO and NUMERO.
    DataSet().SetKeyFromParams(false);
    SetExcludedFields({QStringLiteral("CB_DESCRICAO"), QStringLiteral("DESC_VIA_ADMINISTRACAO")});
    BindBeforePost();
    DataSet().AfterCancel = [this](Dataset &) { FNumeracao.Abandona(); };
    FProcedimentoModel = new TdmProcedimento(this);
}

Dataset &TdmItensAnexoQuimio::DatasetProcedimento() const { return FProcedimentoModel->DataSet(); }

void TdmItensAnexoQuimio::OpenByAnexo(int aCODIGO, const QString &aNUMERO)
{
    QStringList sql{QStringLiteral("SELECT IQ.*")};
    QStringList valores;
    {
        // The route's text as the route list holds it; the texts pass as
        // parameters like every other value.
        TdmInternalViaAdministracao vias;
        Dataset &lista = vias.DataSet();
        QStringList casos;
        int largura = 1;
        for (lista.First(); !lista.Eof(); lista.Next()) {
            const QString descricao = lista.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            const int n = static_cast<int>(casos.size()) + 1;
            casos << QStringLiteral(" WHEN :VIA%1 THEN :DESC_VIA%1").arg(n);
            valores << lista.FieldByName(QStringLiteral("CODIGO")).AsString() << descricao;
            largura = qMax(largura, static_cast<int>(descricao.size()));
        }
        if (!casos.isEmpty()) {
            // The first result fixes the column's type: a text wide enough for every route.
            casos.first().replace(QStringLiteral(":DESC_VIA1"), QStringLiteral("CAST(:DESC_VIA1 AS VARCHAR(%1))").arg(largura));
            sql << QStringLiteral(" , CASE IQ.VIA_ADMINISTRACAO") << casos
                << QStringLiteral(" ELSE '' END AS DESC_VIA_ADMINISTRACAO");
        }
    }
    sql << QStringLiteral("     ,P.DESCRICAO AS CB_DESCRICAO")
        << QStringLiteral("FROM")
        << QStringLiteral("GUIA_I_ANEXO_QUI IQ")
        << QStringLiteral("LEFT OUTER JOIN")
        << QStringLiteral("   PROCEDIMENTO P ON (P.TABELA = LPAD(CAST(IQ.CB_TABELA AS VARCHAR(2)), 2, '0') AND P.CODIGO = IQ.CB_CODIGO)")
        << QStringLiteral("WHERE")
        << QStringLiteral("IQ.CODIGO = :CODIGO AND")
        << QStringLiteral("IQ.NUMERO = :NUMERO");
    valores << QString::number(aCODIGO) << aNUMERO;
    GetSQL() = sql;
    Open(valores);
}

void TdmItensAnexoQuimio::OpenByPrimaryKey(int CODIGO, const QString &NUMERO, int SEQUENCIA)
{
    GetSQL() = QStringList{QStringLiteral("SELECT"),
                           QStringLiteral("  *"),
                           QStringLiteral("FROM"),
                           QStringLiteral("  GUIA_I_ANEXO_QUI"),
                           QStringLiteral("WHERE"),
                           QStringLiteral("  CODIGO = :CODIGO"),
                           QStringLiteral("  AND NUMERO = :NUMERO"),
                           QStringLiteral("  AND SEQUENCIA = :SEQUENCIA")};
    Open({QString::number(CODIGO), NUMERO, QString::number(SEQUENCIA)});
}

int TdmItensAnexoQuimio::NewSequenciaItem(int CODIGO, const QString &NUMERO)
{
    const int n = ProximaSequencia(QStringLiteral("GUIA_I_ANEXO_QUI"), QStringLiteral("IQ"), QStringLiteral("CODIGO"), CODIGO,
                            NUMERO);
    FNumeracao.Oferece(n);
    return n;
}

void TdmItensAnexoQuimio::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    // A save the database refused comes back in edit state, still to be inserted.
    if (DataSet.UpdateStatus() != TUpdateStatus::usInserted) return;
    TField &sequencia = FieldByName(QStringLiteral("SEQUENCIA"));
    sequencia.SetAsInteger(FNumeracao.Posicao(QStringLiteral("GUIA_ANEXO_QUI"), QStringLiteral("GUIA_I_ANEXO_QUI"), QStringLiteral("IQ"),
                                        QStringLiteral("CODIGO"), Inteiro(*this, QStringLiteral("CODIGO")),
                                        Texto(*this, QStringLiteral("NUMERO")),
                                              sequencia.IsNull() ? 0 : sequencia.AsInteger()));
}

void TdmItensAnexoQuimio::AfterPost(Dataset &DataSet)
{
    try {
        TdmBaseDataAccess::AfterPost(DataSet);
    } catch (...) {
        FNumeracao.Abandona();
        throw;
    }
    FNumeracao.Conclui();
}

QString TdmItensAnexoQuimio::CheckProcedimento()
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

QString TdmItensAnexoQuimio::CheckSEQUENCIA()
{
    return CheckSequenciaNova(*this, FNumeracao, QStringLiteral("GUIA_I_ANEXO_QUI"), QStringLiteral("CODIGO"));
}

QString TdmItensAnexoQuimio::CheckDataProvavel()
{
    return DataVazia(*this, QStringLiteral("DATA")) ? QStringLiteral("Data Provável é obrigatório") : QString();
}

QString TdmItensAnexoQuimio::CheckQuantidade() { return QString(); }

QString TdmItensAnexoQuimio::CheckViaAdministracao()
{
    return Inteiro(*this, QStringLiteral("VIA_ADMINISTRACAO")) <= 0 ? QStringLiteral("Via Administração é obrigatório")
                                                                     : QString();
}

QString TdmItensAnexoQuimio::CheckFrequencia() { return QString(); }

QString TdmItensAnexoQuimio::CheckModel()
{
    return CheckProcedimento() + CheckSEQUENCIA() + CheckDataProvavel() + CheckQuantidade() + CheckViaAdministracao() +
           CheckFrequencia();
}

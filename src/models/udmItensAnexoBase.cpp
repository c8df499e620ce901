/*
 * Reads, numbers and stores the items of an annex for the derived classes, which supply a table
 * suffix, an alias and a key column. Queries are assembled from those names, while values go in as
 * parameters. A new item's number is offered first, settled just before the post, then concluded
 * or abandoned according to how the post ends. The checks return a message, or an empty string
 * when there is nothing to report.
 */
#include "models/udmItensAnexoBase.h"

#include "core/uMensagemValidacao.h"
#include "registries/udmProcedimento.h"

using namespace AnexoUtil;

// The suffix gives both table names: "OPME" leads to GUIA_ANEXO_OPME for the annex and
// GUIA_I_ANEXO_OPME for its items.
TdmItensAnexoBase::TdmItensAnexoBase(const QString &Sufixo, const QString &Alias, const QString &Chave, QObject *parent)
    : TdmBaseDataAccess(parent), FTabelaAnexo(QStringLiteral("GUIA_ANEXO_") + Sufixo),
      FTabela(QStringLiteral("GUIA_I_ANEXO_") + Sufixo), FAlias(Alias), FChave(Chave)
{
    DataModuleCreate();
    SetTable(FTabela);
    // A refused save reaches the screen, which keeps what was typed.
    SetRaiseApplyErrors(true);
    // Written by the primary key: the items of an annex share its key and NUMERO.
    DataSet().SetKeyFromParams(false);
    // CB_DESCRICAO comes from the join with PROCEDIMENTO and is no column of the item table, so it
    // must stay out of what is written.
    SetExcludedFields({QStringLiteral("CB_DESCRICAO")});
    BindBeforePost();
    // A cancelled edit gives up the number it was offered.
    DataSet().AfterCancel = [this](Dataset &) { FNumeracao.Abandona(); };
    FProcedimentoModel = new TdmProcedimento(this);
}

Dataset &TdmItensAnexoBase::DatasetProcedimento() const { return FProcedimentoModel->DataSet(); }

void TdmItensAnexoBase::OpenByAnexo(int Chave, const QString &aNUMERO) { AbreItens({}, {}, Chave, aNUMERO); }

// With alias IO and key ID_GUIA the filter reads "IO.ID_GUIA = :ID_GUIA AND IO.NUMERO = :NUMERO".
// The outer join keeps items whose procedure is not in the catalogue, with a null description.
// LPAD turns a table number such as 5 into '05' to match P.TABELA.
void TdmItensAnexoBase::AbreItens(const QStringList &Colunas, QStringList Valores, int Chave, const QString &aNUMERO)
{
    QStringList sql{QStringLiteral("SELECT %1.*").arg(FAlias)};
    sql << Colunas
        << QStringLiteral("     ,P.DESCRICAO AS CB_DESCRICAO")
        << QStringLiteral("FROM")
        << QStringLiteral("%1 %2").arg(FTabela, FAlias)
        << QStringLiteral("LEFT OUTER JOIN")
        << QStringLiteral("   PROCEDIMENTO P ON (P.TABELA = LPAD(CAST(%1.CB_TABELA AS VARCHAR(2)), 2, '0') AND P.CODIGO = %1.CB_CODIGO)")
               .arg(FAlias)
        << QStringLiteral("WHERE")
        << QStringLiteral("%1.%2 = :%2 AND").arg(FAlias, FChave)
        << QStringLiteral("%1.NUMERO = :NUMERO").arg(FAlias);
    // The key values go last because their placeholders stand in the WHERE, after those of the
    // extra columns.
    Valores << QString::number(Chave) << aNUMERO;
    GetSQL() = sql;
    Open(Valores);
}

// Reads the item table alone, so CB_DESCRICAO is not among the fields.
void TdmItensAnexoBase::OpenByPrimaryKey(int Chave, const QString &NUMERO, int SEQUENCIA)
{
    GetSQL() = QStringList{QStringLiteral("SELECT"),
                           QStringLiteral("  *"),
                           QStringLiteral("FROM"),
                           QStringLiteral("  ") + FTabela,
                           QStringLiteral("WHERE"),
                           QStringLiteral("  %1 = :%1").arg(FChave),
                           QStringLiteral("  AND NUMERO = :NUMERO"),
                           QStringLiteral("  AND SEQUENCIA = :SEQUENCIA")};
    Open({QString::number(Chave), NUMERO, QString::number(SEQUENCIA)});
}

int TdmItensAnexoBase::NewSequenciaItem(int Chave, const QString &NUMERO)
{
    const int n = ProximaSequencia(FTabela, FAlias, FChave, Chave, NUMERO);
    // Recorded so that BeforePost can settle the final number from this offer.
    FNumeracao.Oferece(n);
    return n;
}

void TdmItensAnexoBase::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    // A save the database refused comes back in edit state, still to be inserted.
    if (DataSet.UpdateStatus() != TUpdateStatus::usInserted) return;
    TField &sequencia = FieldByName(QStringLiteral("SEQUENCIA"));
    // A null SEQUENCIA goes in as 0, and the result replaces whatever the field held. Existing
    // items returned above and keep their number.
    sequencia.SetAsInteger(FNumeracao.Posicao(FTabelaAnexo, FTabela, FAlias, FChave, Inteiro(*this, FChave),
                                              Texto(*this, QStringLiteral("NUMERO")),
                                              sequencia.IsNull() ? 0 : sequencia.AsInteger()));
}

void TdmItensAnexoBase::AfterPost(Dataset &DataSet)
{
    try {
        TdmBaseDataAccess::AfterPost(DataSet);
    } catch (...) {
        // A failed post must release the number before the error goes on to the caller; Conclui is
        // reached only when the base class returns normally.
        FNumeracao.Abandona();
        throw;
    }
    FNumeracao.Conclui();
}

// Looks the item's table and code up in the catalogue, which leaves the procedure model open on
// that row. A database error is returned as its own message, so it is not mistaken for an unknown
// procedure.
QString TdmItensAnexoBase::CheckProcedimento()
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

QString TdmItensAnexoBase::RecusaDaMensagem(QStringView Anexo, QStringView Pai, QStringView Elemento, const QString &Coluna)
{
    return AnexoUtil::RecusaDaMensagem(*this, Inteiro(*this, FChave), Anexo, Pai, Elemento, Coluna);
}

QString TdmItensAnexoBase::CheckSEQUENCIA() { return CheckSequenciaNova(*this, FNumeracao, FTabela, FChave); }

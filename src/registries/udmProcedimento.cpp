/*
 * Opens, searches and checks the procedure catalogue, and passes the choice made in a finder to
 * the fields of another dataset. Each open method sets its SQL and then opens it; only the
 * primary-key one also keeps the procedure-table list in step with TABELA. The finder is one
 * function for the whole process, installed by SetFindProcedimento before ChamaFindProcedimento
 * can work.
 */
#include "registries/udmProcedimento.h"

#include "core/uUtilTexto.h"
#include "core/udmInternalTabelaProcedimento.h"

namespace {

TdmProcedimento::TFindProcedimento &FindProcedimento()
{
    // Created on first use and empty until a finder is installed.
    static TdmProcedimento::TFindProcedimento f;
    return f;
}
} // namespace

TdmProcedimento::TdmProcedimento(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("PROCEDIMENTO"));
    // The TABELA parameter of the table lists is only half the key: rows
    // are written by the primary key (TABELA, CODIGO).
    DataSet().SetKeyFromParams(false);
    FTabelaProcedimento = new TdmInternalTabelaProcedimento(this);
}

void TdmProcedimento::PosicionaTabela()
{
    // Without a current row the list is opened with an empty code. In an insert TABELA is read
    // even if the set has no rows yet.
    const QString tabela =
        DataSet().IsEmpty() && DataSet().State() == DatasetState::dsBrowse ? QString() : FieldByName(QStringLiteral("TABELA")).AsString();
    FTabelaProcedimento->OpenByCodigo(tabela);
}

void TdmProcedimento::OpenAll()
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM PROCEDIMENTO ORDER BY TABELA, DESCRICAO")};
    Open();
}

void TdmProcedimento::OpenByPrimaryKey(const QString &Tabela, const QString &Codigo)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM PROCEDIMENTO"),
                           QStringLiteral("WHERE TABELA = :TABELA AND CODIGO = :CODIGO")};
    Open({Tabela, Codigo});
    // The description beside the table follows the typed TABELA.
    FieldByName(QStringLiteral("TABELA")).OnChange = [this](TField &f) {
        FTabelaProcedimento->OpenByCodigo(f.AsString());
    };
    // OnChange reacts only to later changes, so the list is positioned once here for the value
    // just loaded.
    PosicionaTabela();
}

void TdmProcedimento::OpenByTabelaProcedimento(const QString &Tabela)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM PROCEDIMENTO"), QStringLiteral("WHERE TABELA = :TABELA"),
                           QStringLiteral("ORDER BY TABELA, CODIGO")};
    // The procedure-table list is not moved here, so it does not describe the rows of this set.
    Open({Tabela});
}

void TdmProcedimento::OpenByTabelaProcedimentoLike(const QString &Tabela, const QString &Texto, bool Numerico)
{
    // The pattern is cast: a parameter would take the width of the column,
    // too narrow for a text between two wildcards.
    QStringList sql{QStringLiteral("SELECT * FROM PROCEDIMENTO"), QStringLiteral("WHERE TABELA = :TABELA")};
    if (Numerico)
        sql << QStringLiteral("AND (TABELA LIKE CAST(:TEXTO AS VARCHAR(1024)) ESCAPE '\\'")
            << QStringLiteral("  OR CODIGO LIKE CAST(:TEXTO AS VARCHAR(1024)) ESCAPE '\\')");
    else
        // Letter case ignored, as the finder's own filter does.
        sql << QStringLiteral("AND UPPER(DESCRICAO) LIKE UPPER(CAST(:TEXTO AS VARCHAR(1024))) ESCAPE '\\'");
    sql << QStringLiteral("ORDER BY TABELA, CODIGO");
    GetSQL() = sql;
    // EscapaLike must use the same backslash that the ESCAPE clauses name. A search for "50%"
    // becomes "%50\%%", where only the outer signs are wildcards. An empty text becomes "%%",
    // which matches any value that is not null.
    Open({Tabela, u'%' + EscapaLike(Texto) + u'%'});
}

bool TdmProcedimento::TextoNumerico(const QString &Texto)
{
    bool ok = false;
    const double n = Texto.trimmed().toDouble(&ok);
    return ok && n != -1;
}

bool TdmProcedimento::TabelaGrande(const QString &Tabela)
{
    // Compared as exact text, so "019" or "19 " is not recognised.
    return Tabela == QLatin1String("19") || Tabela == QLatin1String("20");
}

QString TdmProcedimento::CheckTabela()
{
    const QString tabela = FieldByName(QStringLiteral("TABELA")).AsString();
    // The empty code is refused before the list is asked.
    if (tabela.isEmpty() || !FTabelaProcedimento->DescricaoDoCodigo(tabela))
        return QStringLiteral("Tabela de Procedimento inválida");
    return QString();
}

QString TdmProcedimento::CheckCodigo()
{
    // Outer blanks do not count: " 1234567 " has length 7 and is refused, while 8 and 10 are both
    // accepted.
    const int tamanho = FieldByName(QStringLiteral("CODIGO")).AsString().trimmed().size();
    if (tamanho < 8 || tamanho > 10)
        return QStringLiteral("Código inválido, o tamanho do código deve ter entre 8 e 10 caracteres");
    return QString();
}

QString TdmProcedimento::CheckDescricao()
{
    return FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty() ? QStringLiteral("Descrição é obrigatória")
                                                                                  : QString();
}

// All three checks run and their messages are joined without a separator; an empty result means
// the row passed.
QString TdmProcedimento::CheckRecord() { return CheckTabela() + CheckCodigo() + CheckDescricao(); }

void TdmProcedimento::SetFindProcedimento(TFindProcedimento Find) { FindProcedimento() = std::move(Find); }

void TdmProcedimento::ChamaFindProcedimento(TField &Sender, const QString &Default)
{
    if (!FindProcedimento()) throw EVelmorante(QStringLiteral("Pesquisa não disponível"));
    Dataset &ds = Sender.DataSet();
    // PROCEDIMENTO_TABELA is preferred when the dataset has both fields.
    TField *tabela = ds.FindField(QStringLiteral("PROCEDIMENTO_TABELA"));
    if (!tabela) tabela = &ds.FieldByName(QStringLiteral("CB_TABELA"));
    const TCodigoProcedimento escolhido = FindProcedimento()(tabela->AsString(), Default, Sender.AsString());
    // Leaving before Edit keeps the dataset in its present state when nothing was chosen.
    if (escolhido.Codigo.isEmpty()) return;
    // A row already being inserted or edited is left in that state, so its pending values are
    // kept.
    if (ds.State() != DatasetState::dsEdit && ds.State() != DatasetState::dsInsert) ds.Edit();
    // The table goes first, so any handler on the code field already sees the table the code
    // belongs to.
    tabela->SetAsString(escolhido.Tabela);
    Sender.SetAsString(escolhido.Codigo);
}

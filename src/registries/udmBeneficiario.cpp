/*
 * Opens, validates and writes the beneficiary records, and keeps a second data module for the
 * insurer of the current one. Each Open method builds its SQL, opens it with the values in the
 * order of the placeholders and then, except for the plan list, sets up the fields again through
 * ConfiguraCampos. The insurer is opened at once by the single-key lookups, but only on first use
 * after a search by insurer code. The Check methods return a message, or an empty text when the
 * value is accepted, and BeforePost gives new rows their key.
 */
#include "registries/udmBeneficiario.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uSQLTemp.h"
#include "core/uUtilTexto.h"
#include "registries/udmOperadora.h"

#include <QDate>

namespace {
const QString kMascaraTelefone = QStringLiteral("\\(00\\)00000-0000;0;_");

// Empty text passes, so a field using this rule can be cleared.
bool SoDigitos(const QString &s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

void AceitaSoDigitos(TField &, const QVariant &v)
{
    if (!v.isNull() && !SoDigitos(v.toString())) throw EVelmorante(QStringLiteral("Informe apenas números"));
}

// One search function serves every instance. Being a local static, it is built on the first call
// and does not depend on the initialisation order of other globals.
TdmBeneficiario::TFindBeneficiario &FindBeneficiario()
{
    static TdmBeneficiario::TFindBeneficiario f;
    return f;
}
} // namespace

TdmBeneficiario::TdmBeneficiario(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("BENEFICIARIO"));
    // The card and insurer parameters of the lookups are no key: rows are
    // always written by ID_BENEFICIARIO.
    DataSet().SetKeyFromParams(false);
    BindBeforePost();
    // These two columns are calculated from the joined insurer and do not exist in BENEFICIARIO,
    // so they must stay out of what is written.
    SetExcludedFields({QStringLiteral("OPE_CODIGO"), QStringLiteral("OPERADORA")});
    FOperadora = new TdmOperadora(this);
}

// Opens the insurer left pending by OpenByCODIGO_OPERADORA, so that a list is shown without paying
// for that query. The pending id is cleared before opening, so later calls return the same module
// without querying again. Code in this class that uses FOperadora directly must first deal with
// the pending id.
TdmOperadora &TdmBeneficiario::Operadora() const
{
    if (FOperadoraPendente) {
        const int id = *FOperadoraPendente;
        FOperadoraPendente.reset();
        FOperadora->OpenByPrimaryKey(id);
    }
    return *FOperadora;
}

Dataset &TdmBeneficiario::DatasetOperadora() const { return Operadora().DataSet(); }

// The code shown for an insurer is its ANS register, or its CNPJ when the register is '000000'.
// OpenByCODIGO_OPERADORA accepts either form, telling them apart by length.
QString TdmBeneficiario::Colunas()
{
    return QStringLiteral("SELECT B.*, IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) AS OPE_CODIGO");
}

// Runs after each Open of beneficiary rows, on the fields that query produced. FindField is used
// because not all queries bring the calculated columns.
void TdmBeneficiario::ConfiguraCampos()
{
    if (TField *f = DataSet().FindField(QStringLiteral("TELEFONE"))) {
        f->OnValidate = AceitaSoDigitos;
        f->SetEditMask(kMascaraTelefone);
        // The mask's literal characters are not stored.
        f->OnSetText = [](TField &campo, const QString &texto) {
            QString digitos;
            for (const QChar c : texto)
                if (c >= u'0' && c <= u'9') digitos += c;
            campo.SetAsString(digitos);
        };
        f->OnGetText = [](const TField &campo, bool display) {
            const QString v = campo.Value().toString();
            if (!display) return v;
            bool ok = false;
            const qulonglong n = v.toULongLong(&ok);
            // Padding to 11 digits gives the slices below fixed places: "11987654321" is shown as
            // "(11)98765-4321". Empty or non-numeric content becomes zeros, "(00)00000-0000". Only
            // the display is affected, since editing gets the stored value above.
            const QString d = QStringLiteral("%1").arg(ok ? n : 0ULL, 11, 10, QChar(u'0'));
            return QStringLiteral("(") + d.left(d.size() - 9) + QStringLiteral(")") + d.mid(d.size() - 9, 5)
                   + QStringLiteral("-") + d.right(4);
        };
    }
    if (TField *f = DataSet().FindField(QStringLiteral("NUMERO_CNS"))) f->OnValidate = AceitaSoDigitos;
    for (const char *calculado : {"OPE_CODIGO", "OPERADORA"})
        if (TField *f = DataSet().FindField(QString::fromLatin1(calculado))) f->SetProviderFlags(0);
}

// Opens the insurer of the current row immediately. The pending id is dropped first, or the next
// call of Operadora would replace this insurer with the one of an earlier search. Without a row
// the id is -1, outside the positive ids CheckOPERADORA accepts.
void TdmBeneficiario::AbreOperadora()
{
    FOperadoraPendente.reset();
    FOperadora->OpenByPrimaryKey(DataSet().IsEmpty() ? -1 : FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger());
}

void TdmBeneficiario::OpenByPrimaryKey(int ID_BENEFICIARIO)
{
    // An outer join: a beneficiary whose insurer is gone still opens to be corrected.
    GetSQL() = QStringList{Colunas(), QStringLiteral("FROM BENEFICIARIO B"),
                           QStringLiteral("LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = B.ID_OPERADORA)"),
                           QStringLiteral("WHERE B.ID_BENEFICIARIO = :ID_BENEFICIARIO")};
    Open({QString::number(ID_BENEFICIARIO)});
    ConfiguraCampos();
    AbreOperadora();
}

// The same card number may bring several rows; ordering by key makes the oldest id the first row,
// and AbreOperadora follows that row.
void TdmBeneficiario::OpenByNumero_Carteira_OPERADORA(const QString &Numero_Carteira, int ID_OPERADORA)
{
    GetSQL() = QStringList{Colunas(), QStringLiteral("FROM BENEFICIARIO B"),
                           QStringLiteral("LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = B.ID_OPERADORA)"),
                           QStringLiteral("WHERE B.NUMERO_CARTEIRA = :NUMERO_CARTEIRA"),
                           QStringLiteral("AND B.ID_OPERADORA = :ID_OPERADORA"),
                           QStringLiteral("ORDER BY B.ID_BENEFICIARIO")};
    Open({Numero_Carteira, QString::number(ID_OPERADORA)});
    ConfiguraCampos();
    AbreOperadora();
}

void TdmBeneficiario::OpenByID_OPERADORA(int ID_OPERADORA)
{
    GetSQL() = QStringList{Colunas(), QStringLiteral("FROM BENEFICIARIO B"),
                           QStringLiteral("LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = B.ID_OPERADORA)"),
                           QStringLiteral("WHERE B.ID_OPERADORA = :ID_OPERADORA"),
                           QStringLiteral("ORDER BY B.NOME, B.ID_BENEFICIARIO")};
    Open({QString::number(ID_OPERADORA)});
    ConfiguraCampos();
    AbreOperadora();
}

// Builds the condition that finds the text in name, plan or card number. The three comparisons
// share the one :BUSCA parameter, so callers add a single value. An empty result means no
// condition, and callers must then add no value either, or values and placeholders would no longer
// pair up.
QString TdmBeneficiario::CondicaoBusca(const QString &Busca)
{
    if (Busca.trimmed().isEmpty()) return {};
    for (const QChar c : Busca)
        // Not carried by the connection; and the finder upper-cases "ß" to
        // "SS", which the collation, letter by letter, never matches.
        if (c.unicode() > 0xFF || c == QChar(0xDF)) return {};
    QStringList ou;
    // A stored "ß" is "SS" to the finder.
    for (const char *coluna : {"B.NOME", "B.PLANO", "B.NUMERO_CARTEIRA"})
        ou << CondicaoContem(QStringLiteral("REPLACE(%1, _ISO8859_1 x'DF', 'ss')").arg(QLatin1String(coluna)),
                             QStringLiteral(":BUSCA"));
    // Callers join this with AND to the insurer condition. Without the parentheses, the OR would
    // let in rows of other insurers.
    return QStringLiteral("(") + ou.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

void TdmBeneficiario::OpenByCODIGO_OPERADORA(const QString &Codigo, const QString &Busca)
{
    // The same rule as the insurer lookup: one insurer's code never also
    // matches another insurer's register.
    QString coluna, valor;
    // A register has at most 6 digits, so anything longer is looked up as a CNPJ.
    if (Codigo.size() > 6) {
        coluna = QStringLiteral("CNPJ");
        valor = Codigo;
    } else {
        coluna = QStringLiteral("REGISTRO_ANS");
        bool ok = false;
        const int registro = Codigo.trimmed().toInt(&ok);
        // No register matches the empty text.
        if (ok && registro >= 0) valor = QStringLiteral("%1").arg(registro, 6, 10, QChar(u'0'));
    }
    // The code's one insurer, when it has one, given as the beneficiary's own
    // column: the engine then walks that insurer's index in name order and
    // stops at the first page, instead of sorting every beneficiary it has.
    // The outer join keeps the beneficiaries first; the insurer's condition
    // rejects its nulls, so the rows are the inner join's.
    SqlQuery q(GetConfig().Conexao());
    // Two rows are enough to tell a single insurer from several, so the query stops there.
    q.exec(QStringLiteral("SELECT FIRST 2 ID_OPERADORA FROM OPERADORA WHERE %1 = ?").arg(coluna), {valor});
    QStringList sql{Colunas(), QStringLiteral("FROM BENEFICIARIO B")};
    // The values must follow the order of the placeholders in the SQL: the code, then the insurer
    // id when it was found, then the search text.
    QStringList valores{valor};
    if (q.rowCount() == 1) {
        sql << QStringLiteral("LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = B.ID_OPERADORA)")
            << QStringLiteral("WHERE O.%1 = :%1 AND B.ID_OPERADORA = :ID_OPERADORA").arg(coluna);
        valores << q.value(0, 0).toString();
    } else {
        // Reached when no insurer or more than one has the code. Code "0" becomes "000000", which
        // insurers identified by CNPJ can share, so the join lists the beneficiaries of all of
        // them.
        sql << QStringLiteral("INNER JOIN OPERADORA O ON (O.ID_OPERADORA = B.ID_OPERADORA)")
            << QStringLiteral("WHERE O.%1 = :%1").arg(coluna);
    }
    if (const QString busca = CondicaoBusca(Busca); !busca.isEmpty()) {
        sql << QStringLiteral("AND ") + busca;
        valores << ContemParametro(Busca);
    }
    sql << QStringLiteral("ORDER BY B.NOME, B.ID_BENEFICIARIO");
    GetSQL() = sql;
    Open(valores);
    ConfiguraCampos();
    // Only the id is noted here; Operadora opens the insurer when someone asks for it.
    FOperadoraPendente = DataSet().IsEmpty() ? -1 : FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
}

// Reads BENEFICIARIO alone, without the insurer join, so these rows have no OPE_CODIGO or
// OPERADORA column.
void TdmBeneficiario::OpenAll(const QString &Busca)
{
    QStringList sql{QStringLiteral("SELECT B.* FROM BENEFICIARIO B")};
    QStringList valores;
    if (const QString busca = CondicaoBusca(Busca); !busca.isEmpty()) {
        sql << QStringLiteral("WHERE ") + busca;
        valores << ContemParametro(Busca);
    }
    // The key after the name: the rows of a search keep the order they have among all.
    sql << QStringLiteral("ORDER BY B.NOME, B.ID_BENEFICIARIO");
    GetSQL() = sql;
    Open(valores);
    ConfiguraCampos();
}

// Each filter is optional and those given must all hold. Conditions and values are added in pairs,
// which keeps the values in placeholder order whichever filters are left out.
void TdmBeneficiario::OpenByNomePlanoOperadora(const QString &Nome, const QString &Plano, const QString &ID_OPERADORA)
{
    // One row a beneficiary already (the insurer by its key); the guides only through EXISTS on their index.
    QStringList sql{QStringLiteral("SELECT B.*, IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) "
                                   "|| ' - ' || O.NOME_FANTASIA AS OPERADORA"),
                    QStringLiteral("FROM BENEFICIARIO B"),
                    QStringLiteral("LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = B.ID_OPERADORA)")};
    QStringList condicoes;
    QStringList valores;
    if (!Nome.isEmpty()) {
        condicoes << CondicaoContem(QStringLiteral("B.NOME"), QStringLiteral(":NOME"));
        valores << ContemParametro(Nome);
    }
    if (!Plano.isEmpty() && Plano != QLatin1String(" TODOS")) {
        condicoes << QStringLiteral("B.PLANO = :PLANO");
        valores << Plano;
    }
    const QString idOperadora = ID_OPERADORA.trimmed();
    if (!idOperadora.isEmpty() && idOperadora != QLatin1String("0")) {
        // The insurer filter looks at the guides, not at the beneficiary's own insurer: someone
        // now registered with insurer 5 is still listed for insurer 3 if a guide was issued under
        // 3. EXISTS avoids repeating a beneficiary who has many guides.
        condicoes << QStringLiteral("EXISTS (SELECT 1 FROM GUIA G WHERE G.ID_BENEFICIARIO = B.ID_BENEFICIARIO "
                                    "AND G.ID_OPERADORA = :ID_OPERADORA)");
        valores << idOperadora;
    }
    if (!condicoes.isEmpty()) sql << QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql << QStringLiteral("ORDER BY B.NOME");
    GetSQL() = sql;
    Open(valores);
    ConfiguraCampos();
}

void TdmBeneficiario::OpenComboBoxPlanos(bool Todos)
{
    QStringList sql;
    // RDB$DATABASE holds a single row, so this adds exactly one entry to the list. The cast gives
    // that literal a declared width for the UNION.
    if (Todos)
        sql << QStringLiteral("SELECT CAST(' TODOS' AS VARCHAR(60)) AS PLANO FROM RDB$DATABASE") << QStringLiteral("UNION");
    sql << QStringLiteral("SELECT DISTINCT PLANO FROM BENEFICIARIO") << QStringLiteral("ORDER BY 1");
    GetSQL() = sql;
    Open();
    for (int i = 0; i < DataSet().FieldCount(); ++i) DataSet().Fields(i).SetReadOnly(true);
}

// Joins the messages of all these checks without a separator; an entirely empty result means the
// record is valid.
QString TdmBeneficiario::CheckModel()
{
    return CheckNOME() + CheckPLANO() + CheckNUMERO_CARTEIRA() + CheckVALIDADE_CARTEIRA() + CheckNUMERO_CNS()
           + CheckIDENTIFICADOR() + CheckNOME_EMPRESA() + CheckTELEFONE() + CheckNOME_TITULAR() + CheckSEXO()
           + CheckOPERADORA();
}

QString TdmBeneficiario::CheckNOME()
{
    if (isEmptyStr(QStringLiteral("NOME"))) return QStringLiteral("Nome é obrigatório");
    return CheckCaractersString(FieldByName(QStringLiteral("NOME")).AsString());
}

QString TdmBeneficiario::CheckSEXO()
{
    return isEmptyStr(QStringLiteral("SEXO")) ? QStringLiteral("Sexo é obrigatório") : QString();
}

QString TdmBeneficiario::CheckNUMERO_CARTEIRA()
{
    return isEmptyStr(QStringLiteral("NUMERO_CARTEIRA")) ? QStringLiteral("O Número da Carteirinha é obrigatório")
                                                         : QString();
}

// The date is optional. When given, it must lie within kDiasValidade days of today, past or
// future, and a date exactly that far away still passes.
QString TdmBeneficiario::CheckVALIDADE_CARTEIRA()
{
    const TField &f = FieldByName(QStringLiteral("VALIDADE_CARTEIRA"));
    if (f.IsNull()) return QString();
    const QDate validade = f.AsDate();
    if (!validade.isValid()) return QString();
    const QDate hoje = QDate::currentDate();
    if (validade < hoje.addDays(-kDiasValidade) || validade > hoje.addDays(kDiasValidade))
        return QStringLiteral("Data de validade inválida, período maximo de 10 anos");
    return QString();
}

// These accept any value. For the CNS number and the telephone, the digits-only rule is applied
// earlier, by the field validation set in ConfiguraCampos.
QString TdmBeneficiario::CheckDATA_NASCIMENTO() { return QString(); }
QString TdmBeneficiario::CheckNUMERO_CNS() { return QString(); }
QString TdmBeneficiario::CheckIDENTIFICADOR() { return QString(); }
QString TdmBeneficiario::CheckTELEFONE() { return QString(); }

QString TdmBeneficiario::CheckPLANO() { return CheckCaractersString(FieldByName(QStringLiteral("PLANO")).AsString()); }

QString TdmBeneficiario::CheckNOME_EMPRESA()
{
    return CheckCaractersString(FieldByName(QStringLiteral("NOME_EMPRESA")).AsString());
}

QString TdmBeneficiario::CheckNOME_TITULAR()
{
    return CheckCaractersString(FieldByName(QStringLiteral("NOME_TITULAR")).AsString());
}

// A positive id is not enough: the insurer may have been deleted since, so its existence is
// confirmed in the database. Ids of 0 or less are refused without a query.
QString TdmBeneficiario::CheckOPERADORA()
{
    const int id = FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    if (id > 0) {
        TSQLTempVAR q;
        q.SQL() << QStringLiteral("SELECT COUNT(*) AS N FROM OPERADORA WHERE ID_OPERADORA = :ID_OPERADORA");
        q.Execute(QVariantList{id});
        if (q.FieldByName(QStringLiteral("N")).AsInteger() > 0) return QString();
    }
    return QStringLiteral("OPERADORA inválida");
}

// Finds the insurer for the code in OPE_CODIGO and, when the row is being edited or inserted,
// stores its id. An unknown code stores 0, so the previous insurer does not remain behind a code
// that no longer matches it.
QString TdmBeneficiario::CheckOperadoraByCodigo()
{
    const QString codigo = FieldByName(QStringLiteral("OPE_CODIGO")).AsString();
    int idOperadora = 0;
    try {
        // An insurer still pending from a search would otherwise be opened by the next call of
        // Operadora, over the one found here.
        FOperadoraPendente.reset();
        FOperadora->OpenByCodigo(codigo);
        if (!FOperadora->DataSet().IsEmpty())
            idOperadora = FOperadora->FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    } catch (const std::exception &) {
        idOperadora = 0;
    }
    const DatasetState estado = DataSet().State();
    if (estado == DatasetState::dsEdit || estado == DatasetState::dsInsert)
        FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(idOperadora);
    if (idOperadora <= 0 || FOperadora->DataSet().IsEmpty()) return QStringLiteral("OPERADORA inválida");
    return QString();
}

void TdmBeneficiario::SetFindBeneficiario(TFindBeneficiario Find) { FindBeneficiario() = std::move(Find); }

// Lets the user pick a beneficiary through the registered search function and puts the chosen card
// number in the field. An empty answer leaves the row untouched and does not start an edit.
// SetFindBeneficiario must have supplied the function beforehand.
void TdmBeneficiario::ChamaFindBeneficiario(TField &Sender, const QString &Default)
{
    if (!FindBeneficiario()) throw EVelmorante(QStringLiteral("Pesquisa não disponível"));
    Dataset &ds = Sender.DataSet();
    const QString carteira = FindBeneficiario()(ds.FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger(), Default,
                                                ds.FieldByName(QStringLiteral("OPE_CODIGO")).AsString());
    if (carteira.isEmpty()) return;
    // The row must be in edit or insert state before the field is assigned; an edit already under
    // way is kept.
    if (ds.State() != DatasetState::dsEdit && ds.State() != DatasetState::dsInsert) ds.Edit();
    Sender.SetAsString(carteira);
}

// A row whose id is 0 is new and takes the next generator value before it is written; existing
// rows keep their key. Generator values are not given back when a transaction is undone, so gaps
// in the ids are normal.
void TdmBeneficiario::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    TField &id = DataSet.FieldByName(QStringLiteral("ID_BENEFICIARIO"));
    if (id.AsInteger() == 0) {
        TSQLTemp q(QStringLiteral("SELECT GEN_ID(GEN_BENEFICIARIO_ID, 1) as ID_BENEFICIARIO FROM RDB$DATABASE"));
        id.SetAsInteger(q.FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger());
    }
}

// Returns the reason a beneficiary cannot be deleted, or an empty text when no guide refers to it.
// One guide is enough to decide, so the query stops at the first.
QString TdmBeneficiario::MotivoEmUso(int ID_BENEFICIARIO)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT FIRST 1 1 FROM GUIA WHERE ID_BENEFICIARIO = ?"), {ID_BENEFICIARIO});
    return q.rowCount() > 0 ? QStringLiteral("Beneficiário utilizado em guias, não pode ser excluído") : QString();
}

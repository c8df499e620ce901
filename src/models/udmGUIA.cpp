/*
 * Opens, edits, checks, batches, totals, bills and deletes rows of the GUIA table. The opening
 * methods build their SQL and pass the values in the order of its parameters; OpenByPrimaryKey
 * then opens the lookups of the guide's batch, insurer, beneficiary, contratado and type. A new
 * row draws its id into FNewId at once but receives it in BeforePost, which also brings the totals
 * in line with the stored items. Batch stamps take a row only while it is in no batch. Billing
 * asks its questions first, then locks the request, copies it with its items into a new guide and
 * links the two in one transaction.
 */
#include "models/udmGUIA.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uMensagemValidacao.h"
#include "core/uUtilTexto.h"
#include "core/udmInternalTipoGuia.h"
#include "models/uAnexoUtil.h"
#include "models/uContextoMensagem.h"
#include "models/uGuiaTISSAcoes.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmLote.h"
#include "models/umdlNumeroGuia.h"
#include "platform/Notify.h"
#include "registries/udmBeneficiario.h"
#include "registries/udmContratado.h"
#include "registries/udmOperadora.h"
#include "registries/udmPrestador_Executante.h"

#include <QDate>
#include <optional>

namespace {

// One handler shared by the whole process rather than one per model, built at first use. It is
// empty until SetInputQuery fills it.
TdmGUIA::TInputQuery &InputQuery()
{
    static TdmGUIA::TInputQuery q;
    return q;
}

// Returns Default both when no handler is set and when the handler reports a refusal, dropping
// whatever it wrote into valor. A caller therefore cannot tell a cancelled question from an
// accepted default.
QString Pergunta(const QString &Caption, const QString &Prompt, const QString &Default)
{
    QString valor = Default;
    if (InputQuery() && !InputQuery()(Caption, Prompt, valor)) return Default;
    return valor;
}

Connection &Conexao() { return GetConfig().Conexao(); }

// Does not report how many rows were touched, so it suits updates that may rightly match none.
// Where the count decides something, the callers run their own SqlQuery.
void Executa(const QString &Sql, const QVariantList &Valores)
{
    SqlQuery q(Conexao());
    q.exec(Sql, Valores);
}

Currency ComoMoeda(const QVariant &v)
{
    // Null and unreadable text both become zero, so a sum never stops on a bad value. Text has to
    // be caught before the last line: toLongLong on "12.50" would fail and give 0.
    if (!v.isValid() || v.isNull()) return Currency();
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
    if (v.typeId() == QMetaType::Double) return Currency::fromDouble(v.toDouble());
    if (v.typeId() == QMetaType::QString) return Currency::parse(v.toString()).value_or(Currency());
    return Currency::fromUnits(v.toLongLong());
}

// The nine type codes a guide row carries.
const QStringList &TiposDeGuia()
{
    static const QStringList t{QStringLiteral("CS"), QStringLiteral("SP"), QStringLiteral("A"),
                               QStringLiteral("HI"), QStringLiteral("OD"), QStringLiteral("SO"),
                               QStringLiteral("SI"), QStringLiteral("SPR"), QStringLiteral("RI")};
    return t;
}

// Null and 0 both mean that the row is in no batch. The parentheses are needed because the text is
// appended after an AND; without them the OR would match rows of other guides.
const QString kSemLote = QStringLiteral("(ID_LOTE IS NULL OR ID_LOTE = 0)");

// The first other guide of the insurer, contratado and type that has the
// number (the insurer refuses a number it holds already); 0 when there is
// none, or the guide has no insurer or number yet.
int OutraGuiaComNumero(const QString &Numero, int ID_OPERADORA, const QVariant &ID_CONTRATADO_EXEC, const QString &Tipo,
                       const QList<int> &Proprias)
{
    if (Numero.trimmed().isEmpty() || ID_OPERADORA <= 0) return 0;
    // IS NOT DISTINCT FROM makes a guide without a contratado match others without one, where a
    // plain = would find nothing for null. For that to work a missing contratado has to arrive as
    // null and not as 0.
    SqlQuery q(Conexao());
    // The first is taken here: an ORDER BY ID_GUIA had the engine walk the
    // whole primary key for the one or two guides of the number.
    q.exec(QStringLiteral("SELECT ID_GUIA FROM GUIA WHERE NRO_GUIA_PRESTADOR = ? AND ID_OPERADORA = ? AND TIPO_GUIA = ? "
                          "AND ID_CONTRATADO_EXEC IS NOT DISTINCT FROM ?"),
           {Numero, ID_OPERADORA, Tipo, ID_CONTRATADO_EXEC.isNull() ? QVariant() : ID_CONTRATADO_EXEC});
    // Keeps the lowest id, with 0 standing for "none yet". For rows 31, 12 and 20 with 12 among
    // Proprias, 31 is taken, 12 is skipped, 20 replaces 31, and 20 is returned.
    int primeira = 0;
    for (const auto &linha : q.rows())
        if (const int id = linha[0].toInt(); !Proprias.contains(id) && (primeira == 0 || id < primeira)) primeira = id;
    return primeira;
}

// The contratado executante at the guide's insurer, as the screen shows it.
// An honorário's message carries the contratado's code at the insurer and
// nothing in its place: that guide shows the code alone, never the CPF or CNPJ.
void AbreContratadoExecutante(TdmGUIA &Guia, int ID_CONTRATADO_EXEC, int ID_OPERADORA)
{
    Dataset &ds = Guia.DataSet();
    // A row being inserted or edited counts even when the dataset reports itself empty; in browse
    // state there must be a stored row before its type can be read.
    const bool linha = ds.Active() && (ds.State() != DatasetState::dsBrowse || !ds.IsEmpty());
    const TField *tipo = linha ? ds.FindField(QStringLiteral("TIPO_GUIA")) : nullptr;
    TdmContratado &c = Guia.ContratadoModel();
    if (!tipo || tipo->AsString().trimmed() != u"HI") {
        c.OpenById_Contratado_Operadora(ID_CONTRATADO_EXEC, ID_OPERADORA);
        return;
    }
    // The LEFT JOIN keeps the contratado when it has no code at this insurer, and COALESCE then
    // gives an empty code, so an empty result still means that the contratado itself does not
    // exist.
    c.GetSQL() = QStringList{
        QStringLiteral("SELECT C.*, CAST(COALESCE(TRIM(CO.CODIGO), '') AS VARCHAR(25)) AS CODIGO_OPERADORA"),
        QStringLiteral("FROM CONTRATADO C"),
        QStringLiteral("LEFT OUTER JOIN CONTRATADO_OPERADORA CO"),
        QStringLiteral("  ON CO.ID_CONTRATADO = C.ID_CONTRATADO AND CO.ID_OPERADORA = :ID_OPERADORA"),
        QStringLiteral("WHERE C.ID_CONTRATADO = :ID_CONTRATADO")};
    // The insurer comes first because its parameter appears first in the SQL, in the join, ahead
    // of the one in the WHERE.
    c.Open({QString::number(ID_OPERADORA), QString::number(ID_CONTRATADO_EXEC)});
}

} // namespace

TdmGUIA::TdmGUIA(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA"));
    // Rows are written by the table's primary key, whatever a query filters on.
    DataSet().SetKeyFromParams(false);
    // Runs at each Append, also the one made by CopiaParaFaturamento, whose copied values then
    // overwrite the defaults set there.
    FCds->OnNewRecord = [this](Dataset &d) { OnNewRecord(d); };
    BindBeforePost();
}

TdmGUIA::~TdmGUIA() = default;

Dataset &TdmGUIA::DatasetLote() const { return FLoteModel->DataSet(); }
Dataset &TdmGUIA::DatasetOperadora() const { return FOperadoraModel->DataSet(); }
Dataset &TdmGUIA::DatasetTipoGuia() const { return FTipoGuiaModel->DataSet(); }
Dataset &TdmGUIA::DatasetBeneficiario() const { return FBeneficiarioModel->DataSet(); }
Dataset &TdmGUIA::DatasetContratado() const { return FContratadoModel->DataSet(); }
TdmLote &TdmGUIA::LoteModel() const { return *FLoteModel; }
TdmOperadora &TdmGUIA::OperadoraModel() const { return *FOperadoraModel; }
TdmBeneficiario &TdmGUIA::BeneficiarioModel() const { return *FBeneficiarioModel; }
TdmContratado &TdmGUIA::ContratadoModel() const { return *FContratadoModel; }
TdmInternalTipoGuia &TdmGUIA::TipoGuiaModel() const { return *FTipoGuiaModel; }

void TdmGUIA::SetInputQuery(TInputQuery Query) { InputQuery() = std::move(Query); }
const TdmGUIA::TInputQuery &TdmGUIA::GetInputQuery() { return InputQuery(); }

// ---------------------------------------------------------------- reading

QString TdmGUIA::Texto(const QString &Campo) const
{
    // A closed dataset or a query without the column gives an empty text instead of an error, so
    // the checks can run on any of the openings.
    if (!FCds->Active()) return QString();
    TField *f = FCds->FindField(Campo);
    return f ? f->AsString() : QString();
}

int TdmGUIA::Inteiro(const QString &Campo) const
{
    // Closed dataset, missing column, null and text that is no number all give 0. The callers read
    // 0 as "none", so this is not the way to tell a null from a stored zero.
    if (!FCds->Active()) return 0;
    TField *f = FCds->FindField(Campo);
    if (!f || f->IsNull()) return 0;
    bool ok = false;
    const int v = f->Value().toInt(&ok);
    return ok ? v : 0;
}

bool TdmGUIA::EmEdicao() const
{
    return FCds->State() == DatasetState::dsEdit || FCds->State() == DatasetState::dsInsert;
}

// ---------------------------------------------------------------- opening

void TdmGUIA::OpenByPrimaryKey(int ID_GUIA)
{
    // These four columns are selected from the joined OPERADORA and BENEFICIARIO, not from the
    // guide's own row.
    SetExcludedFields({QStringLiteral("OPE_CODIGO"), QStringLiteral("NUMERO_CARTEIRA"), QStringLiteral("REGISTRO_ANS"),
                       QStringLiteral("CNPJ")});
    // OPE_CODIGO is the insurer's REGISTRO_ANS, unless that is '000000', in which case its CNPJ
    // takes the place. The LEFT JOINs keep a guide whose insurer or beneficiary is not chosen yet.
    // Called with -1 the query gives an empty set with its columns in place, which
    // CopiaParaFaturamento needs before its Append.
    GetSQL() = QStringList{
        QStringLiteral("SELECT"),
        QStringLiteral("  GI.*,"),
        QStringLiteral("  IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) AS OPE_CODIGO,"),
        QStringLiteral("  O.REGISTRO_ANS,"),
        QStringLiteral("  O.CNPJ,"),
        QStringLiteral("  B.NUMERO_CARTEIRA"),
        QStringLiteral("FROM GUIA GI"),
        QStringLiteral("LEFT OUTER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = GI.ID_BENEFICIARIO)"),
        QStringLiteral("LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = GI.ID_OPERADORA)"),
        QStringLiteral("LEFT OUTER JOIN PRESTADOR_EXECUTANTE PE ON (PE.ID_PRESTADOR_EXECUTANTE = GI.ID_PROFISSIONAL_EXEC)"),
        QStringLiteral("WHERE GI.ID_GUIA = :ID_GUIA")};
    Open({QString::number(ID_GUIA)});
    OpenDetails();
}

void TdmGUIA::OpenDetails()
{
    // With no current guide the lookups are opened with -1 and an empty type, which replaces the
    // rows of the guide shown before. A guide that has a row but a null id passes 0 instead, since
    // Inteiro turns null into 0.
    int idLote = -1, idOperadora = -1, idBeneficiario = -1, idContratado = -1;
    QString tipo;
    if (FCds->Active() && !FCds->IsEmpty()) {
        idLote = Inteiro(QStringLiteral("ID_LOTE"));
        idOperadora = Inteiro(QStringLiteral("ID_OPERADORA"));
        idBeneficiario = Inteiro(QStringLiteral("ID_BENEFICIARIO"));
        idContratado = Inteiro(QStringLiteral("ID_CONTRATADO_EXEC"));
        tipo = Texto(QStringLiteral("TIPO_GUIA")).trimmed();
    }
    FLoteModel->OpenByPrimaryKey(idLote, false);
    FOperadoraModel->OpenByPrimaryKey(idOperadora);
    FBeneficiarioModel->OpenByPrimaryKey(idBeneficiario);
    // Needs both ids and reads the guide's type from the open row, because an HI guide gets
    // another query.
    AbreContratadoExecutante(*this, idContratado, idOperadora);
    FTipoGuiaModel->OpenByCodigo(tipo);
}



void TdmGUIA::OpenByLote(int ID_LOTE)
{
    // The columns named here are the joined or computed ones of this query. They differ from those
    // of OpenByPrimaryKey, so the list has to be set again at each opening.
    SetExcludedFields({QStringLiteral("OPE_CODIGO"), QStringLiteral("BENEFICIARIO"), QStringLiteral("PRESTADOR"),
                       QStringLiteral("REGISTRO_ANS")});
    GetSQL() = QStringList{
        QStringLiteral("SELECT"),
        QStringLiteral("  GI.*,"),
        QStringLiteral("  B.NOME AS BENEFICIARIO,"),
        QStringLiteral("  PE.NOME AS PRESTADOR,"),
        QStringLiteral("  O.REGISTRO_ANS,"),
        QStringLiteral("  IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) AS OPE_CODIGO"),
        QStringLiteral("FROM GUIA GI"),
        QStringLiteral("LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = GI.ID_OPERADORA)"),
        QStringLiteral("LEFT OUTER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = GI.ID_BENEFICIARIO)"),
        QStringLiteral("LEFT OUTER JOIN PRESTADOR_EXECUTANTE PE ON (PE.ID_PRESTADOR_EXECUTANTE = GI.ID_PROFISSIONAL_EXEC)"),
        QStringLiteral("WHERE GI.ID_LOTE = :ID_LOTE"),
        // A sort of the lot's guides: walking the key's index in order would
        // pass over every guide of every lot.
        QStringLiteral("ORDER BY GI.ID_GUIA + 0")};
    // OpenDetails is not called here: the list shows joined names and leaves the lookup models
    // alone.
    Open({QString::number(ID_LOTE)});
}

void TdmGUIA::OpenAnexoSIByLote(int ID_LOTE)
{
    SetExcludedFields({});
    // A and G are the same GUIA row, joined on its key. The rows are chosen by ID_LOTE_SI, the
    // batch of the annex, and not by ID_LOTE, the batch of the guide itself. PRESTADOR is here the
    // requesting professional, unlike the other lists, and the INNER JOIN leaves out a guide
    // without a beneficiary.
    GetSQL() = QStringList{
        QStringLiteral("SELECT"),
        QStringLiteral("  G.NRO_GUIA_PRESTADOR,"),
        QStringLiteral("  B.NOME AS BENEFICIARIO,"),
        QStringLiteral("  PS.NOME AS PRESTADOR,"),
        QStringLiteral("  A.ID_GUIA,"),
        QStringLiteral("  A.ANEXO_NRO_GUIA AS NRO_ANEXO,"),
        QStringLiteral("  G.TIPO_GUIA"),
        QStringLiteral("FROM GUIA A"),
        QStringLiteral("INNER JOIN GUIA G ON (G.ID_GUIA = A.ID_GUIA)"),
        QStringLiteral("INNER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = G.ID_BENEFICIARIO)"),
        QStringLiteral("LEFT OUTER JOIN PRESTADOR_EXECUTANTE PS ON (PS.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_SOLIC)"),
        QStringLiteral("WHERE A.ID_LOTE_SI = :ID_LOTE"),
        QStringLiteral("ORDER BY A.ID_GUIA")};
    Open({QString::number(ID_LOTE)});
}

void TdmGUIA::OpenByOperadora(const QString &CNPJ, const QStringList &LIST_TIPO, const QList<int> &LIST_EXCECAO)
{
    SetExcludedFields({QStringLiteral("BENEFICIARIO"), QStringLiteral("PRESTADOR"), QStringLiteral("REGISTRO_ANS"),
                       QStringLiteral("CNPJ"), QStringLiteral("OPERADORA")});
    // The condition ID_GUIA <> 0 gives the WHERE clause a first term, so each optional filter
    // below can begin with AND. The INNER JOIN leaves out guides whose insurer does not exist.
    QStringList sql{
        QStringLiteral("SELECT"),
        QStringLiteral("  GI.*,"),
        QStringLiteral("  B.NOME AS BENEFICIARIO,"),
        QStringLiteral("  PE.NOME AS PRESTADOR,"),
        QStringLiteral("  O.REGISTRO_ANS,"),
        QStringLiteral("  O.CNPJ,"),
        QStringLiteral("  IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) || '-' || O.NOME_FANTASIA AS OPERADORA"),
        QStringLiteral("FROM GUIA GI"),
        QStringLiteral("INNER JOIN OPERADORA O ON (O.ID_OPERADORA = GI.ID_OPERADORA)"),
        QStringLiteral("LEFT OUTER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = GI.ID_BENEFICIARIO)"),
        QStringLiteral("LEFT OUTER JOIN PRESTADOR_EXECUTANTE PE ON (PE.ID_PRESTADOR_EXECUTANTE = GI.ID_PROFISSIONAL_EXEC)"),
        QStringLiteral("WHERE GI.ID_GUIA <> 0")};
    // Each filter must add its marks and its values in the same step, because the values are
    // matched by position. With exceptions 7 and 9 and the type SP the text gains NOT IN (?, ?)
    // and IN (?), and the list holds "7", "9", "SP".
    QStringList valores;
    auto marcas = [](qsizetype n) {
        QStringList m;
        for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
        return m.join(QStringLiteral(", "));
    };
    // An empty list adds no condition: IN () would not be valid SQL. An empty list of types
    // therefore means every type.
    if (!LIST_EXCECAO.isEmpty()) {
        sql << QStringLiteral("AND GI.ID_GUIA NOT IN (") + marcas(LIST_EXCECAO.size()) + u')';
        for (int id : LIST_EXCECAO) valores << QString::number(id);
    }
    if (!LIST_TIPO.isEmpty()) {
        sql << QStringLiteral("AND GI.TIPO_GUIA IN (") + marcas(LIST_TIPO.size()) + u')';
        valores << LIST_TIPO;
    }
    if (!CNPJ.isEmpty()) {
        sql << QStringLiteral("AND O.CNPJ = ?");
        valores << CNPJ;
    }
    sql << QStringLiteral("ORDER BY GI.DATA_EMISSAO, GI.ID_GUIA");
    GetSQL() = sql;
    Open(valores);
}

// ---------------------------------------------------------------- new guide and save

void TdmGUIA::OnNewRecord(Dataset &DataSet)
{
    // The id is drawn now so that the number below can be built from it, while the row shows 0
    // until BeforePost. A generator does not take a value back, so a cancelled guide leaves a gap
    // in the ids.
    FNewId = static_cast<int>(Conexao().GenId(QStringLiteral("GEN_GUIA_ID")));
    DataSet.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(0);
    // Padded with zeros to nine places: id 1234 gives "000001234". A longer id is kept whole.
    DataSet.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(QStringLiteral("%1").arg(FNewId, 9, 10, QChar(u'0')));
    for (const char *flag : {"ATENDIMENTORN", "ANEXO_DOENCA_PERIODONTAL", "ANEXO_ALTERACAO_TECIDO_MOLE"})
        DataSet.FieldByName(QLatin1String(flag)).SetAsString(QStringLiteral("N"));
    TdmContratado &contratado = GetContratado();
    const Dataset &dc = contratado.DataSet();
    // Without an open contratado row the guide starts with a null contratado, not with 0.
    const QVariant idContratado =
        dc.Active() && !dc.IsEmpty() ? dc.FieldByName(QStringLiteral("ID_CONTRATADO")).Value() : QVariant();
    DataSet.FieldByName(QStringLiteral("ID_CONTRATADO_EXEC")).SetValue(idContratado);
    // Only a starting value: CheckOperadora replaces it when the insurer has a version above 0.
    DataSet.FieldByName(QStringLiteral("VERSAO_TISS")).SetAsInteger(430);
    DataSet.FieldByName(QStringLiteral("DATA_EMISSAO")).SetAsDate(QDate::currentDate());
}

// Offers no number, so BeforePost leaves a blank number blank with this implementation.
QString TdmGUIA::NewNumeroGuia() { return QString(); }

void TdmGUIA::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    // Must come before AcompanhaItens, which does nothing while the id is 0 and looks the items up
    // by it. An edited row keeps its id; only an insert takes FNewId.
    if (DataSet.State() == DatasetState::dsInsert) DataSet.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(FNewId);
    TField &numero = DataSet.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR"));
    if (numero.AsString().trimmed().isEmpty()) numero.SetAsString(NewNumeroGuia());
    // Totals typed or pressed before the last item changed are not stored.
    AcompanhaItens();
}

// ---------------------------------------------------------------- checks

// What the guide's message would refuse: its limits, field by field.
QString TdmGUIA::CheckModel() { return RecusasLimitesDoRegistro(*this); }
QString TdmGUIA::CheckID_GUIA() { return QString(); }
QString TdmGUIA::CheckGUIA_REVISAO() { return QString(); }
QString TdmGUIA::CheckNRO_GUIA_OPERADORA() { return QString(); }

QString TdmGUIA::CheckTIPO_GUIA()
{
    // The type list has no rows for the request types A, SO and SPR: a
    // guide is checked against the nine types a guide row can carry.
    const QString tipo = Texto(QStringLiteral("TIPO_GUIA")).trimmed();
    // Opened only to bring the type lookup in line with the guide. A failure is ignored because
    // the answer comes from TiposDeGuia and not from the rows found.
    try {
        FTipoGuiaModel->OpenByCodigo(tipo);
    } catch (const std::exception &) {
    }
    return TiposDeGuia().contains(tipo) ? QString() : QStringLiteral("Tipo da guia inválido");
}

QString TdmGUIA::CheckVERSAO_TISS()
{
    // A null version reads as 0 and is refused as well.
    return Inteiro(QStringLiteral("VERSAO_TISS")) == 0 ? QStringLiteral("Versão TISS inválida") : QString();
}

QString TdmGUIA::CheckID_LOTE()
{
    const int idLote = Inteiro(QStringLiteral("ID_LOTE"));
    // The lookup is opened for 0 too, so that it does not keep the batch of an earlier guide. A
    // guide in no batch is accepted, so an empty result or a database error is told only when
    // there is a batch id.
    try {
        FLoteModel->OpenByPrimaryKey(idLote, false);
        if (idLote > 0 && FLoteModel->DataSet().IsEmpty()) return QStringLiteral("Lote inválido");
    } catch (const std::exception &e) {
        if (idLote > 0) return MensagemErroBanco(e);
    }
    return QString();
}

QString TdmGUIA::CheckOperadora()
{
    try {
        // The search goes by the code in OPE_CODIGO, and the id found is written into the guide,
        // with 0 when there is none. Run this before the checks of the guide number, the card and
        // the beneficiary, since they read the ID_OPERADORA set here.
        FOperadoraModel->OpenByCodigo(Texto(QStringLiteral("OPE_CODIGO")).trimmed());
        const Dataset &op = FOperadoraModel->DataSet();
        const int id = op.IsEmpty() ? 0 : op.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
        FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(id);
        if (!op.IsEmpty()) {
            const TField &versao = op.FieldByName(QStringLiteral("GUIA_VERSAO_TISS"));
            // An insurer without a version of its own, null or 0, leaves the guide's version as it
            // was.
            if (!versao.IsNull() && versao.AsInteger() > 0)
                FieldByName(QStringLiteral("VERSAO_TISS")).SetAsInteger(versao.AsInteger());
        }
        // The contratado's code shown is the one at this insurer.
        AbreContratadoExecutante(*this, Inteiro(QStringLiteral("ID_CONTRATADO_EXEC")), id);
    } catch (const std::exception &e) {
        // After a failed search the guide must not keep the insurer of the former code. The inner
        // try stops a second error from taking the place of the first, which is the one told to
        // the user.
        try {
            if (EmEdicao()) FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(0);
        } catch (const std::exception &) {
        }
        return MensagemErroBanco(e);
    }
    const bool semOperadora = !FOperadoraModel->DataSet().Active() || FOperadoraModel->DataSet().IsEmpty();
    if (Inteiro(QStringLiteral("ID_OPERADORA")) <= 0 && semOperadora) return QStringLiteral("OPERADORA inválida");
    return QString();
}

// Looks for another guide with the same number, insurer, contratado and type. Without an insurer
// the search gives 0, so the number is then tested only for being present.
QString TdmGUIA::CheckNRO_GUIA_PRESTADOR()
{
    const QString numero = Texto(QStringLiteral("NRO_GUIA_PRESTADOR"));
    if (numero.trimmed().isEmpty()) return QStringLiteral("%WTWARNING%Número Guia Prestador é obrigatório");
    // The field's own value is passed on and not Inteiro, which would turn a null contratado into
    // 0 and so miss the other guides without one.
    const TField *contratado = FCds->FindField(QStringLiteral("ID_CONTRATADO_EXEC"));
    int outra = 0;
    try {
        // During an insert the row still shows id 0 while its real id waits in FNewId, so both are
        // passed as the guide's own and it cannot clash with itself.
        outra = OutraGuiaComNumero(numero, Inteiro(QStringLiteral("ID_OPERADORA")),
                                   contratado ? contratado->Value() : QVariant(), Texto(QStringLiteral("TIPO_GUIA")).trimmed(),
                                   {Inteiro(QStringLiteral("ID_GUIA")), FCds->State() == DatasetState::dsInsert ? FNewId : 0});
    } catch (const EVelmorante &) {
        // A number longer than its column: its own limit check tells.
    }
    if (outra > 0) return QStringLiteral("O número %1 já está na guia de ID %2 desta operadora").arg(numero).arg(outra);
    return QString();
}

// Makes the same search as CheckNRO_GUIA_PRESTADOR, but starting from the stored row and not from
// the dataset. It therefore has to run after the row is written, as the batch stamp and the
// billing do. An unknown id gives an empty text.
QString TdmGUIA::NumeroRepetido(int ID_GUIA)
{
    SqlQuery q(Conexao());
    q.exec(QStringLiteral("SELECT NRO_GUIA_PRESTADOR, ID_OPERADORA, ID_CONTRATADO_EXEC, TIPO_GUIA FROM GUIA WHERE ID_GUIA = ?"),
           {ID_GUIA});
    if (q.rowCount() == 0) return QString();
    const QString numero = q.value(0, 0).toString();
    const int outra = OutraGuiaComNumero(numero, q.value(0, 1).toInt(), q.value(0, 2), q.value(0, 3).toString().trimmed(), {ID_GUIA});
    if (outra <= 0) return QString();
    return QStringLiteral("Guia de ID %1: o número %2 já está na guia de ID %3 desta operadora").arg(ID_GUIA).arg(numero).arg(outra);
}

QString TdmGUIA::CheckNumero_Carteira_Beneficiario()
{
    const QString carteira = Texto(QStringLiteral("NUMERO_CARTEIRA")).trimmed();
    try {
        // Without a card the beneficiary goes too: the lookup is emptied by an id of -1 and the
        // guide's id is set to 0, so that no earlier beneficiary stays behind a blank card.
        if (carteira.isEmpty()) {
            FBeneficiarioModel->OpenByPrimaryKey(-1);
            FieldByName(QStringLiteral("ID_BENEFICIARIO")).SetAsInteger(0);
            return QStringLiteral("Informe o Número da Carteira do Beneficiario");
        }
        // The card is searched within the guide's insurer, as the same number may exist at
        // another. When nothing is found the id becomes 0 and the method still returns an empty
        // text, so CheckID_BENEFICIARIO has to run after it.
        FBeneficiarioModel->OpenByNumero_Carteira_OPERADORA(carteira, Inteiro(QStringLiteral("ID_OPERADORA")));
        const Dataset &b = FBeneficiarioModel->DataSet();
        FieldByName(QStringLiteral("ID_BENEFICIARIO"))
            .SetAsInteger(b.IsEmpty() ? 0 : b.FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger());
    } catch (const std::exception &) {
        // Whether the card exists is told by CheckID_BENEFICIARIO.
        if (carteira.isEmpty()) return QStringLiteral("Informe o Número da Carteira do Beneficiario");
    }
    return QString();
}

QString TdmGUIA::CheckID_BENEFICIARIO()
{
    try {
        FBeneficiarioModel->OpenByPrimaryKey(Inteiro(QStringLiteral("ID_BENEFICIARIO")));
        const Dataset &b = FBeneficiarioModel->DataSet();
        if (b.IsEmpty()) return QStringLiteral("Carteira não Cadastrada");
        // CheckOperadora changes the insurer without touching the beneficiary, so a beneficiary
        // chosen earlier can belong to another one. The message names the insurer to which the
        // card belongs.
        if (b.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger() != Inteiro(QStringLiteral("ID_OPERADORA")))
            return QStringLiteral("Nro Carteira faz parte da Operadora ") + b.FieldByName(QStringLiteral("OPE_CODIGO")).AsString();
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
    return QString();
}

QString TdmGUIA::CheckID_CONTRATADO_EXEC()
{
    try {
        // Reopens the lookup at the guide's insurer, so a successful check also refreshes the code
        // shown.
        AbreContratadoExecutante(*this, Inteiro(QStringLiteral("ID_CONTRATADO_EXEC")), Inteiro(QStringLiteral("ID_OPERADORA")));
        if (!FContratadoModel->DataSet().IsEmpty()) return QString();
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
    return QStringLiteral("Contratado Executante inválido");
}

QString TdmGUIA::CheckTIPO_ETAPA_AUTORIZACAO()
{
    return Inteiro(QStringLiteral("TIPO_ETAPA_AUTORIZACAO")) == 0 ? QStringLiteral("Tipo Etapa Autorização é obrigatório")
                                                                   : QString();
}

QString TdmGUIA::CheckProcedimentos(const QString &ID_GUIA)
{
    bool ok = false;
    // Text that is no number skips the query and counts as a guide without items: "abc" gets the
    // same message as a guide with none.
    const int id = ID_GUIA.trimmed().toInt(&ok);
    int itens = 0;
    if (ok) {
        try {
            SqlQuery q(Conexao());
            // Counts the stored items, so one still being typed does not help the guide through.
            q.exec(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {id});
            itens = q.rowCount() ? q.value(0, 0).toInt() : 0;
        } catch (const std::exception &e) {
            return MensagemErroBanco(e);
        }
    }
    return itens > 0 ? QString() : QStringLiteral("É necessário cadastrar pelo menos um procedimento");
}

// ---------------------------------------------------------------- batches

bool TdmGUIA::AtualizaLoteGuia(int ID_GUIA, int ID_LOTE)
{
    // One transaction spans the guide and its annexes. The guide is stamped first: if it is
    // already in a batch, the method leaves before any annex is touched and without a commit. A
    // repeated number throws from the same call, also ahead of the commit.
    Transaction tr(Conexao());
    if (!AtualizaLoteSoGuia(ID_GUIA, ID_LOTE)) return false;
    AtualizaLoteSitInicialOdonto(ID_GUIA, ID_LOTE);
    AtualizaLoteAnexoQui(ID_GUIA, ID_LOTE);
    AtualizaLoteAnexoRad(ID_GUIA, ID_LOTE);
    AtualizaLoteAnexoOPME(ID_GUIA, ID_LOTE);
    tr.commit();
    return true;
}

void TdmGUIA::AtualizaLoteAnexos(const QList<int> &Guias, int ID_LOTE)
{
    // In slices: a statement takes a bounded number of parameters.
    constexpr int kFatia = 500;
    // For 1200 guides the slices hold 500, 500 and 200, as mid stops at the end of the list; an
    // empty list runs no statement. No transaction is opened here, so a caller that wants all
    // slices stored together must hold one.
    for (int i = 0; i < Guias.size(); i += kFatia) {
        const QList<int> fatia = Guias.mid(i, kFatia);
        QStringList marcas;
        // The batch comes first because the mark in SET precedes those of the IN list. The same
        // values serve the four statements below, which is why each of them must keep that order
        // of marks.
        QVariantList valores{ID_LOTE};
        for (int id : fatia) {
            marcas << QStringLiteral("?");
            valores << id;
        }
        const QString lista = u'(' + marcas.join(u',') + u')';
        // The initial dental situation has no table of its own: it lives in the guide's row and
        // has the separate batch column ID_LOTE_SI. It exists only for SO and OD guides with a
        // nonblank ANEXO_NRO_GUIA.
        Executa(QStringLiteral("UPDATE GUIA SET ID_LOTE_SI = ? WHERE ID_GUIA IN ") + lista +
                    QStringLiteral(" AND COALESCE(TRIM(ANEXO_NRO_GUIA), '') <> ''"
                                   " AND TIPO_GUIA IN ('SO', 'OD')"
                                   " AND (ID_LOTE_SI IS NULL OR ID_LOTE_SI = 0)"),
                valores);
        Executa(QStringLiteral("UPDATE GUIA_ANEXO_QUI SET ID_LOTE = ? WHERE CODIGO IN ") + lista + QStringLiteral(" AND ") + kSemLote,
                valores);
        Executa(QStringLiteral("UPDATE GUIA_ANEXO_RAD SET ID_LOTE = ? WHERE CODIGO IN ") + lista + QStringLiteral(" AND ") + kSemLote,
                valores);
        Executa(QStringLiteral("UPDATE GUIA_ANEXO_OPME SET ID_LOTE = ? WHERE ID_GUIA IN ") + lista + QStringLiteral(" AND ") + kSemLote,
                valores);
    }
}

bool TdmGUIA::AtualizaLoteSoGuia(int ID_GUIA, int ID_LOTE)
{
    // Another workstation may have taken the guide: it is stamped only while it is in no batch.
    try {
        SqlQuery q(Conexao());
        // Testing and stamping in one statement leaves no gap in which another workstation could
        // take the guide between a read and a write. Anything but one row means that the guide
        // does not exist or is in a batch already.
        q.exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = ? AND ") + kSemLote,
               {ID_LOTE, ID_GUIA});
        if (q.rowsAffected() != 1) return false;
    } catch (const std::exception &) {
        // A concurrent stamp committed while this one waited: the guide is gone.
        SqlQuery q(Conexao());
        // Tells a lost race from a real failure. If the guide now has a batch, or is gone, the
        // answer is false; if it is still free, the update failed for some other reason and that
        // error is thrown on.
        q.exec(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA WHERE ID_GUIA = ?"), {ID_GUIA});
        if (q.rowCount() == 0 || q.value(0, 0).toInt() != 0) return false;
        throw;
    }
    // Two workstations may have typed one number at once: both passed the
    // field, the lot refuses the second.
    if (const QString repetido = NumeroRepetido(ID_GUIA); !repetido.isEmpty()) throw EVelmorante(repetido);
    return true;
}

void TdmGUIA::AtualizaLoteSitInicialOdonto(int ID_GUIA, int ID_LOTE)
{
    // Matching no row is normal here, since many guides have no such annex, so the count is not
    // looked at.
    Executa(QStringLiteral("UPDATE GUIA SET ID_LOTE_SI = ? WHERE ID_GUIA = ?"
                           " AND COALESCE(TRIM(ANEXO_NRO_GUIA), '') <> ''"
                           " AND TIPO_GUIA IN ('SO', 'OD')"
                           " AND (ID_LOTE_SI IS NULL OR ID_LOTE_SI = 0)"),
            {ID_LOTE, ID_GUIA});
}

void TdmGUIA::AtualizaLoteAnexoQui(int ID_GUIA, int ID_LOTE)
{
    // The guide's id is held in CODIGO in this table and in GUIA_ANEXO_RAD, but in ID_GUIA in
    // GUIA_ANEXO_OPME; the three statements cannot share one text.
    Executa(QStringLiteral("UPDATE GUIA_ANEXO_QUI SET ID_LOTE = ? WHERE CODIGO = ? AND ") + kSemLote, {ID_LOTE, ID_GUIA});
}

void TdmGUIA::AtualizaLoteAnexoRad(int ID_GUIA, int ID_LOTE)
{
    Executa(QStringLiteral("UPDATE GUIA_ANEXO_RAD SET ID_LOTE = ? WHERE CODIGO = ? AND ") + kSemLote, {ID_LOTE, ID_GUIA});
}

void TdmGUIA::AtualizaLoteAnexoOPME(int ID_GUIA, int ID_LOTE)
{
    Executa(QStringLiteral("UPDATE GUIA_ANEXO_OPME SET ID_LOTE = ? WHERE ID_GUIA = ? AND ") + kSemLote, {ID_LOTE, ID_GUIA});
}

// Stamps a single annex and tells whether this call took it. TipoAnexo selects the table and its
// columns; Numero is used for QUI, RAD and OPM but not for SID, where the guide's row holds the
// one annex.
bool TdmGUIA::AtualizaLoteAnexo(const QString &TipoAnexo, int ID_GUIA, const QString &Numero, int ID_LOTE)
{
    QString tabela, guia, lote = QStringLiteral("ID_LOTE"), chave;
    QVariantList valores{ID_LOTE, ID_GUIA};
    if (TipoAnexo == u"SID") {
        tabela = QStringLiteral("GUIA");
        guia = QStringLiteral("ID_GUIA");
        lote = QStringLiteral("ID_LOTE_SI");
        chave = QStringLiteral(" AND COALESCE(TRIM(ANEXO_NRO_GUIA), '') <> '' AND TIPO_GUIA IN ('SO', 'OD')");
    } else {
        // Table and column names cannot be bound as parameters, so they come from these fixed
        // texts and never from the argument. An unknown type stops here, before any SQL is built.
        if (TipoAnexo == u"QUI") tabela = QStringLiteral("GUIA_ANEXO_QUI");
        else if (TipoAnexo == u"RAD") tabela = QStringLiteral("GUIA_ANEXO_RAD");
        else if (TipoAnexo == u"OPM") tabela = QStringLiteral("GUIA_ANEXO_OPME");
        else throw EVelmorante(QStringLiteral("Tipo de anexo desconhecido: \"%1\"").arg(TipoAnexo));
        guia = TipoAnexo == u"OPM" ? QStringLiteral("ID_GUIA") : QStringLiteral("CODIGO");
        chave = QStringLiteral(" AND NUMERO = ?");
        valores << Numero;
    }
    // For RAD, guide 15, number "3" and batch 8, the update reads SET ID_LOTE = ? WHERE CODIGO = ?
    // AND NUMERO = ? followed by the test for no batch, with the values 8, 15 and "3".
    const QString onde = QStringLiteral(" WHERE %1 = ?").arg(guia) + chave;
    Transaction tr(Conexao());
    try {
        SqlQuery q(Conexao());
        q.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabela, lote) + onde
                   + QStringLiteral(" AND (%1 IS NULL OR %1 = 0)").arg(lote),
               valores);
        if (q.rowsAffected() != 1) return false;
    } catch (const std::exception &) {
        // A concurrent stamp committed while this one waited: the annex is taken.
        SqlQuery q(Conexao());
        // The SELECT has no SET clause, so the batch at the front of the list has no mark there.
        // Left in, it would be taken for the guide's id and shift the values after it.
        valores.removeFirst();
        q.exec(QStringLiteral("SELECT COALESCE(%1, 0) FROM %2").arg(lote, tabela) + onde, valores);
        if (q.rowCount() == 0 || q.value(0, 0).toInt() != 0) return false;
        throw;
    }
    tr.commit();
    return true;
}

// ---------------------------------------------------------------- lists

void TdmGUIA::SqlGuia()
{
    // Adds columns to a SELECT that the caller has begun, so it must come right after that word,
    // and the caller has to supply the aliases GI, B, O and PE. Later columns bring their own
    // leading comma. Only items with TIPO_ITEM 0 are summed: a CS guide counts as a quantity of 1
    // without looking at items, and SI, SPR and A guides show a value of 0.
    GetSQL() << QStringLiteral("  GI.ID_GUIA, GI.STATUS, GI.ID_LOTE, GI.TIPO_GUIA, GI.VERSAO_TISS, GI.GUIA_REVISAO,")
             << QStringLiteral("  GI.ID_OPERADORA, GI.NRO_GUIA_PRESTADOR, GI.DATAINI_ATENDIMENTO, GI.DATA_SOLICITACAO,")
             << QStringLiteral("  GI.DATA_EMISSAO, GI.ID_GUIA_REFERENCIADA")
             // A request billed twice must not break the list: the first one is shown.
             // Sorted by an expression, so the engine takes the request's index
             // rather than walking the whole key for every row listed.
             << QStringLiteral(", (SELECT FIRST 1 R.ID_GUIA FROM GUIA R WHERE R.ID_GUIA_REFERENCIADA = GI.ID_GUIA "
                               "ORDER BY R.ID_GUIA + 0) AS ID_GUIA_REFERENCIA")
             << QStringLiteral(", B.NUMERO_CARTEIRA AS BENEFICIARIO_CARTEIRA")
             << QStringLiteral(", SUBSTRING(B.NOME FROM 1 FOR 27) AS BENEFICIARIO_NOME")
             << QStringLiteral(", O.REGISTRO_ANS")
             << QStringLiteral(", O.CNPJ")
             << QStringLiteral(", SUBSTRING(O.NOME_FANTASIA FROM 1 FOR 25) AS OPERADORA_NOME")
             << QStringLiteral(", PE.NOME AS PRESTADOR_NOME")
             // What became of the send of the guide's lot; nothing for a guide in no lot.
             << QStringLiteral(", (SELECT %1 FROM LOTE LTE WHERE LTE.ID_LOTE = GI.ID_LOTE) AS ENVIO")
                    .arg(TdmLote::SqlSituacaoEnvio(QStringLiteral("LTE")))
             << QStringLiteral(", IIF(GI.TIPO_GUIA = 'CS', CAST(1 AS NUMERIC(18,4)),"
                               " (SELECT COALESCE(SUM(IG.QUANTIDADE), 0) FROM GUIA_ITEM IG"
                               " WHERE IG.ID_GUIA = GI.ID_GUIA AND IG.TIPO_ITEM = 0)) AS IG_QTDTOTAL")
             << QStringLiteral(", IIF(GI.TIPO_GUIA IN ('SI', 'SPR', 'A'), CAST(0 AS NUMERIC(18,4)),"
                               " (SELECT COALESCE(SUM(IG.VALOR_TOTAL), 0) FROM GUIA_ITEM IG"
                               " WHERE IG.ID_GUIA = GI.ID_GUIA AND IG.TIPO_ITEM = 0)) AS IG_VALORTOTAL");
}

QString TdmGUIA::CondicaoLote(TFiltroLote Lote, const QString &Coluna)
{
    // The empty text returned for flTodos means "no condition", and the caller must test for it
    // before adding an AND. The parentheses let the condition with OR be joined to others.
    switch (Lote) {
    case TFiltroLote::flEmLote:
        return QStringLiteral("(%1 > 0)").arg(Coluna);
    case TFiltroLote::flSemLote:
        return QStringLiteral("(%1 IS NULL OR %1 = 0)").arg(Coluna);
    case TFiltroLote::flTodos:
        break;
    }
    return QString();
}

// Builds the list shared by the guide types. TipoGuiaLista, ColunasLista, JuncoesLista,
// ColunaPrestadorLista and OrdenaListaPorEmissao supply what differs from one list to the next;
// without a type there is no list to show, and the call is refused.
void TdmGUIA::OpenMainListView(const QString &Paciente, const QString &Operadora, TFiltroLote Lote)
{
    const QString tipo = TipoGuiaLista();
    if (tipo.isEmpty()) throw EVelmorante(QStringLiteral("Lista sem tipo de guia"));
    int idOperadora = 0;
    const QString operadora = Operadora.trimmed();
    // Blank and "0" both mean every insurer. "12" filters by that id, and text that is no number
    // is refused instead of quietly listing everything.
    if (!operadora.isEmpty() && operadora != QStringLiteral("0")) {
        bool ok = false;
        idOperadora = operadora.toInt(&ok);
        if (!ok) throw EVelmorante(QStringLiteral("Operadora inválida: ") + operadora);
    }
    // The values are matched by position: type, then insurer, then patient, in the order in which
    // the conditions are added below. A new condition with a mark has to add its value at the same
    // point.
    QStringList valores{tipo};
    SetExcludedFields({});
    GetSQL() = QStringList{QStringLiteral("SELECT")};
    SqlGuia();
    // With a patient filter a guide without a beneficiary could not match anyway, so an INNER JOIN
    // is enough; without the filter the LEFT JOIN keeps such guides in the list.
    GetSQL() << ColunasLista() << QStringLiteral("FROM") << QStringLiteral("  GUIA GI")
             << (Paciente.isEmpty() ? QStringLiteral("LEFT OUTER JOIN") : QStringLiteral("INNER JOIN"))
             << QStringLiteral("  BENEFICIARIO B ON (B.ID_BENEFICIARIO = GI.ID_BENEFICIARIO)")
             << QStringLiteral("LEFT OUTER JOIN") << QStringLiteral("  OPERADORA O ON (O.ID_OPERADORA = GI.ID_OPERADORA)")
             << QStringLiteral("LEFT OUTER JOIN")
             << QStringLiteral("  PRESTADOR_EXECUTANTE PE ON (PE.ID_PRESTADOR_EXECUTANTE = GI.%1)").arg(ColunaPrestadorLista())
             << JuncoesLista() << QStringLiteral("WHERE") << QStringLiteral("  GI.TIPO_GUIA = ?");
    if (idOperadora != 0) {
        GetSQL() << QStringLiteral("  AND GI.ID_OPERADORA = ?");
        valores << QString::number(idOperadora);
    }
    if (!Paciente.isEmpty()) {
        GetSQL() << QStringLiteral("  AND ") + CondicaoContem(QStringLiteral("B.NOME"));
        valores << ContemParametro(Paciente);
    }
    // This condition is plain text without a mark, so it adds nothing to valores.
    if (const QString lote = CondicaoLote(Lote); !lote.isEmpty()) GetSQL() << QStringLiteral("  AND ") + lote;
    // The id settles the order among guides issued on the same day, so the list does not shuffle
    // between openings.
    if (OrdenaListaPorEmissao())
        GetSQL() << QStringLiteral("ORDER BY") << QStringLiteral("  GI.DATA_EMISSAO DESC") << QStringLiteral(", GI.ID_GUIA DESC");
    else
        GetSQL() << QStringLiteral("ORDER BY GI.ID_GUIA");
    Open(valores);
}

// ---------------------------------------------------------------- totals

namespace {

// A guide's totals as its type counts its items; Geral is set only where
// the items give it (SP, RI, HI).
struct TTotaisDosItens {
    bool TemItens = false;
    // The sums start at zero. The last one, extra, has no column of its own: it reaches the guide
    // only through TOTAL_GERAL.
    Currency servicos, taxas, diarias, gases, opme, materiais, medicamentos, franquia, us, extra;
    std::optional<Currency> geral;
};

// Only these types have totals that follow their items. AcompanhaItens and GravaTotaisDosItens
// leave the stored totals of the others alone.
bool TipoSomaItens(const QString &tipo)
{
    return tipo == u"SP" || tipo == u"RI" || tipo == u"HI" || tipo == u"OD" || tipo == u"SO";
}

TTotaisDosItens SomaItens(int idGuia, const QString &tipo)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT PROCEDIMENTO_TABELA, TIPO_DESPESA, VALOR_TOTAL, QUANTIDADE_US, FRANQUIA_COPARTICIPACAO"
                          " FROM GUIA_ITEM WHERE ID_GUIA = ? ORDER BY SEQUENCIA, ID_GUIA_ITEM"),
           {idGuia});
    TTotaisDosItens t;
    t.TemItens = q.rowCount() > 0;
    // SP and RI guides split their items by table and expense type, while HI, OD and SO guides add
    // them up without a split.
    const bool spri = tipo == u"SP" || tipo == u"RI";
    for (const auto &row : q.rows()) {
        bool ok = false;
        const int tabela = row[0].toString().trimmed().toInt(&ok);
        const int despesa = row[1].isNull() ? 0 : row[1].toInt();
        const Currency valor = ComoMoeda(row[2]);
        if (spri) {
            // Tables 18, 19 and 20 hold expenses, and a table outside them, or one that is no
            // number, counts as a service. Within the three, TIPO_DESPESA decides and the table is
            // used only when that is null or 0. An item of table 20 goes to medicamentos without a
            // type but to materiais with type 3; one of table 18 without a type goes to extra.
            const bool tabelaDespesa = ok && (tabela == 18 || tabela == 19 || tabela == 20);
            if (!tabelaDespesa) {
                t.servicos += valor;
            } else if (despesa == 0) {
                if (tabela == 19) t.materiais += valor;
                else if (tabela == 20) t.medicamentos += valor;
                else t.extra += valor;
            } else {
                switch (despesa) {
                case 7: t.taxas += valor; break;
                case 3: t.materiais += valor; break;
                case 8: t.opme += valor; break;
                case 2: t.medicamentos += valor; break;
                case 1: t.gases += valor; break;
                case 5: t.diarias += valor; break;
                default: break;
                }
            }
        } else if (tipo == u"HI") {
            t.servicos += valor;
        } else if (tipo == u"OD" || tipo == u"SO") {
            // Sums the US quantities and the patient's share beside the values. No general total
            // is set for these types, so the one stored in the guide stays.
            t.us += ComoMoeda(row[3]);
            t.servicos += valor;
            t.franquia += ComoMoeda(row[4]);
        }
    }
    if (spri) {
        // Services of 100, materials of 20 and an extra of 5 give a general total of 125. The
        // patient's share and the US quantity are not part of it.
        t.geral = t.servicos + t.taxas + t.materiais + t.opme + t.medicamentos + t.gases + t.diarias + t.extra;
    } else if (tipo == u"HI") {
        // An honorário guide carries its total in TOTAL_GERAL alone.
        t.geral = t.servicos;
        t.servicos = Currency();
    }
    return t;
}

// Column and value of each total the items give.
QList<std::pair<QString, Currency>> ColunasDosTotais(const TTotaisDosItens &t, Currency geralGuardado)
{
    // Where the items give no general total, the one passed in is written back. For OD and SO
    // guides extra is zero, so the stored TOTAL_GERAL comes out unchanged.
    return {{QStringLiteral("TOTAL_SERVICOS"), t.servicos},
            {QStringLiteral("TOTAL_TAXAS"), t.taxas},
            {QStringLiteral("TOTAL_DIARIAS"), t.diarias},
            {QStringLiteral("TOTAL_GASES"), t.gases},
            {QStringLiteral("TOTAL_OPME"), t.opme},
            {QStringLiteral("TOTAL_MATERIAIS"), t.materiais},
            {QStringLiteral("TOTAL_MEDICAMENTOS"), t.medicamentos},
            {QStringLiteral("QUANTIDADE_TOTAL_US"), t.us},
            {QStringLiteral("TOTAL_FRANQUIA"), t.franquia},
            {QStringLiteral("TOTAL_GERAL"), t.geral.value_or(geralGuardado + t.extra)}};
}

} // namespace

void TdmGUIA::CalculaProcedimentos()
{
    // Does nothing during an insert, when the row still has id 0 and no items could be found by
    // it.
    if (FCds->State() != DatasetState::dsEdit) return;
    const TTotaisDosItens t = SomaItens(Inteiro(QStringLiteral("ID_GUIA")), Texto(QStringLiteral("TIPO_GUIA")).trimmed());
    // With no items the totals typed by hand are kept. AcompanhaItens differs in this: it brings
    // the totals down to zero when the last item is gone.
    if (!t.TemItens) return;
    const Currency geral = ComoMoeda(FieldByName(QStringLiteral("TOTAL_GERAL")).Value());
    for (const auto &[coluna, valor] : ColunasDosTotais(t, geral)) FieldByName(coluna).SetAsCurrency(valor);
}

void TdmGUIA::AcompanhaItens(bool VazioComoZero)
{
    if (!FCds->Active() || (FCds->State() != DatasetState::dsEdit && FCds->State() != DatasetState::dsInsert)) return;
    const QString tipo = Texto(QStringLiteral("TIPO_GUIA")).trimmed();
    const int id = Inteiro(QStringLiteral("ID_GUIA"));
    // Leaves quietly for a type without summed items, a row that has no id yet, or a query that
    // did not select the totals, since BeforePost calls this whatever query is open.
    if (!TipoSomaItens(tipo) || id <= 0 || !FCds->FindField(QStringLiteral("TOTAL_GERAL"))) return;
    const TTotaisDosItens t = SomaItens(id, tipo);
    const Currency geral = ComoMoeda(FieldByName(QStringLiteral("TOTAL_GERAL")).Value());
    for (const auto &[coluna, valor] : ColunasDosTotais(t, geral)) {
        TField &f = FieldByName(coluna);
        // Writes only what differs, so an unchanged guide is not touched. A null field is filled
        // even with zero, unless VazioComoZero is set: then a null total facing a sum of 0 stays
        // null, while a sum of 50 is written in both cases.
        if (f.IsNull() ? !(VazioComoZero && valor.isZero()) : f.AsCurrency() != valor) f.SetAsCurrency(valor);
    }
}

// Writes the totals straight to the stored row, past the dataset, so an open copy of the guide
// does not show them until it is read again. A guide that does not exist or whose type has no
// summed items is left alone without an error.
void TdmGUIA::GravaTotaisDosItens(int ID_GUIA)
{
    SqlQuery g(GetConfig().Conexao());
    g.exec(QStringLiteral("SELECT TIPO_GUIA, TOTAL_GERAL FROM GUIA WHERE ID_GUIA = ?"), {ID_GUIA});
    if (g.rowCount() == 0) return;
    const QString tipo = g.value(0, 0).toString().trimmed();
    if (!TipoSomaItens(tipo)) return;
    QStringList sets;
    QVariantList valores;
    for (const auto &[coluna, valor] : ColunasDosTotais(SomaItens(ID_GUIA, tipo), ComoMoeda(g.value(0, 1)))) {
        sets << coluna + QStringLiteral(" = ?");
        valores << QVariant::fromValue(valor);
    }
    // The id is added last because its mark, in the WHERE clause, follows all those of the SET
    // list.
    valores << ID_GUIA;
    SqlQuery u(GetConfig().Conexao());
    u.exec(QStringLiteral("UPDATE GUIA SET %1 WHERE ID_GUIA = ?").arg(sets.join(QStringLiteral(", "))), valores);
    // The guide was found above, so touching no row now means that it went away in between; the
    // caller is told rather than left with totals that were not stored.
    if (u.rowsAffected() != 1)
        throw EVelmorante(QStringLiteral("Não foi possível gravar os totais da guia %1").arg(ID_GUIA));
}

// ---------------------------------------------------------------- billing

int TdmGUIA::FaturarGuia(int ID_GUIA)
{
    // Remembered so that both ways out put back the caller's setting, whatever it was.
    const bool levantava = RaiseApplyErrors();
    // A refused row must stop the whole conversion, not be shown and skipped.
    SetRaiseApplyErrors(true);
    try {
        const int novo = FaturarGuiaEmTransacao(ID_GUIA);
        SetRaiseApplyErrors(levantava);
        return novo;
    } catch (...) {
        SetRaiseApplyErrors(levantava);
        // Nothing was stored: the rows in memory must not claim otherwise.
        try {
            // The row being edited is dropped before the dataset is opened again. Errors of this
            // clean-up are swallowed so that the throw below passes on the one that stopped the
            // billing.
            if (EmEdicao()) FCds->Cancel();
            OpenByPrimaryKey(-1);
        } catch (const std::exception &) {
        }
        throw;
    }
}

QString TdmGUIA::FaturamentoExistente(int ID_GUIA)
{
    // The inner join needs the billing guide to exist. A request whose link is null, 0 or points
    // at a deleted guide gives no row and can be billed again.
    SqlQuery q(Conexao());
    q.exec(QStringLiteral("SELECT S.NRO_GUIA_PRESTADOR, F.NRO_GUIA_PRESTADOR FROM GUIA S "
                          "JOIN GUIA F ON F.ID_GUIA = S.ID_GUIA_REFERENCIADA WHERE S.ID_GUIA = ?"),
           {ID_GUIA});
    if (q.rowCount() == 0) return QString();
    return QStringLiteral("A solicitação %1 já foi faturada na guia %2.")
        .arg(q.value(0, 0).toString().trimmed(), q.value(0, 1).toString().trimmed());
}

namespace {
void RecusaSeFaturada(int ID_GUIA)
{
    if (const QString m = TdmGUIA::FaturamentoExistente(ID_GUIA); !m.isEmpty()) throw EVelmorante(m);
}
constexpr int kTentativasFaturamento = 5;
} // namespace

int TdmGUIA::FaturarGuiaEmTransacao(int ID_GUIA)
{
    Connection &c = Conexao();
    SqlQuery pedido(c);
    pedido.exec(QStringLiteral("SELECT TIPO_GUIA FROM GUIA WHERE ID_GUIA = ?"), {ID_GUIA});
    // A result of 0 means that nothing was billed: the guide does not exist or is not a request
    // that can be. An SO request becomes an OD guide and an A request an SP guide.
    if (pedido.rowCount() == 0) return 0;
    const QString tipo = pedido.value(0, 0).toString().trimmed();
    QString novoTipo;
    if (tipo == QStringLiteral("SO")) novoTipo = QStringLiteral("OD");
    else if (tipo == QStringLiteral("A")) novoTipo = QStringLiteral("SP");
    else return 0;
    // A list's copy of the row may be stale: no questions for a request
    // that another workstation has billed.
    RecusaSeFaturada(ID_GUIA);

    // The questions come before the transaction, so that no lock is held
    // while the user types.
    TRespostasFaturamento respostas;
    respostas.Senha = Pergunta(QStringLiteral("SENHA:"), QStringLiteral("Informe a SENHA caso tenha"), QString());
    // The authorization date is asked only for an A request with a password; otherwise it stays
    // invalid and CopiaParaFaturamento leaves the date alone.
    if (!respostas.Senha.isEmpty() && tipo == QStringLiteral("A")) {
        for (;;) {
            const QString texto = Pergunta(QStringLiteral("Data Autorização:"), QStringLiteral("Informe a Data da Autorização"),
                                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            // A date such as 31/02/2024 does not exist, so it gets the warning and the question
            // returns. A cancelled question, or no handler at all, gives today's date back, which
            // is valid and ends the loop.
            respostas.DataAutorizacao = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
            if (respostas.DataAutorizacao.isValid()) break;
            NotifyRequest aviso;
            aviso.title = QStringLiteral("Data iválida");
            aviso.text = QStringLiteral("Data inválida. ex.:(31/12/2000)");
            aviso.icon = NotifyIcon::Warning;
            Notify::message(aviso);
        }
    }
    respostas.NroOperadora = Pergunta(QStringLiteral("NRO GUIA OPERADORA:"),
                                      QStringLiteral("Informe NRO DA GUIA NA OPERADORA caso tenha"), QString());

    // Each round opens its own transaction, since one that met a conflict cannot go on. The
    // answers were collected before the loop, so a new round does not ask again.
    for (int tentativa = 1;; ++tentativa) {
        try {
            Transaction tr(c);
            // The request's row stays locked until the billing guide and the
            // link commit: a second billing waits here and then finds it billed.
            SqlQuery travado(c);
            travado.exec(QStringLiteral("SELECT * FROM GUIA WHERE ID_GUIA = ? WITH LOCK"), {ID_GUIA});
            if (travado.rowCount() == 0) return 0;
            // The earlier test ran without a lock, and another workstation may have billed the
            // request while the user was typing. Only this one, with the row held, is binding.
            RecusaSeFaturada(ID_GUIA);
            const int novo = CopiaParaFaturamento(travado, novoTipo, respostas);
            tr.commit();
            return novo;
        } catch (const EDatabaseError &e) {
            // Only a conflict over locks is worth another round; any other database error would
            // come back each time. The transaction has already gone out of scope when this handler
            // runs.
            if (!IsLockConflict(e)) throw;
            // The half-filled copy must go before the next round opens the dataset again.
            if (EmEdicao()) FCds->Cancel();
            // Another workstation changed the request meanwhile: billed it, or
            // some other change, after which the billing is tried again.
            RecusaSeFaturada(ID_GUIA);
            // The fifth conflict ends the loop with a message instead of trying for ever.
            if (tentativa >= kTentativasFaturamento)
                throw EVelmorante(QStringLiteral("A solicitação está sendo alterada em outra estação. Tente novamente."));
        }
    }
}

// Expects an open transaction and the locked request in Pedido. It writes the guide, then the
// items, then the link, and returns the new id; since it commits nothing itself, an exception at
// any step leaves that to the caller.
int TdmGUIA::CopiaParaFaturamento(const SqlQuery &Pedido, const QString &NovoTipo, const TRespostasFaturamento &Respostas)
{
    Connection &c = Conexao();
    const int idPedido = Pedido.value(0, Pedido.columnIndex(QStringLiteral("ID_GUIA"))).toInt();
    const QString tipo = Pedido.value(0, Pedido.columnIndex(QStringLiteral("TIPO_GUIA"))).toString().trimmed();
    // An empty set supplies the columns, and the Append after it draws the new id into FNewId.
    OpenByPrimaryKey(-1);
    FCds->Append();
    const auto &colunas = Pedido.columns();
    // Copies by name whatever columns both sides have, including the request's id, type, batch and
    // number. The assignments that must differ therefore have to come after this loop.
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i)
        if (TField *f = FCds->FindField(colunas[i].name)) f->SetValue(Pedido.value(0, i));
    FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(NovoTipo);
    FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(FNewId);
    FieldByName(QStringLiteral("ID_LOTE")).SetAsInteger(0);
    // The billing guide is not a request: it points at no other guide.
    FieldByName(QStringLiteral("ID_GUIA_REFERENCIADA")).SetAsInteger(0);
    // The billing guide is numbered like every guide of its type.
    QString numero = NovoTipo == QStringLiteral("OD") ? NumeroDaSerie<TmdlNumeroGuiaOdontologica>()
                                                      : NumeroDaSerie<TmdlNumeroGuiaSPSADT>();
    // With no number from the series the new id is used as it is, without the zeros that
    // OnNewRecord puts in front.
    if (numero.isEmpty()) numero = QString::number(FNewId);
    FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(numero);
    if (tipo == QStringLiteral("A")) {
        // The request's date becomes the start of the service. It is read from Pedido and not from
        // the dataset, so clearing DATA_SOLICITACAO below cannot affect it.
        FieldByName(QStringLiteral("DATAINI_ATENDIMENTO"))
            .SetValue(Pedido.value(0, Pedido.columnIndex(QStringLiteral("DATA_SOLICITACAO"))));
        // An SP guide has no request date: none is stored (null, not a zero date).
        FieldByName(QStringLiteral("DATA_SOLICITACAO")).Clear();
        if (Respostas.DataAutorizacao.isValid())
            FieldByName(QStringLiteral("DATA_AUTORIZACAO")).SetAsDate(Respostas.DataAutorizacao);
    }
    // A blank answer does not erase anything: the password and the insurer's number copied from
    // the request stay.
    if (!Respostas.Senha.isEmpty()) FieldByName(QStringLiteral("SENHA_AUTORIZACAO")).SetAsString(Respostas.Senha);
    if (!Respostas.NroOperadora.isEmpty())
        FieldByName(QStringLiteral("NRO_GUIA_OPERADORA")).SetAsString(Respostas.NroOperadora);
    FCds->Post();
    // Read back after the Post, because the repeated number is searched from the stored row and
    // the items below need the id under which the guide was saved.
    const int novo = FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
    // A number another workstation typed into a guide meanwhile.
    if (const QString repetido = NumeroRepetido(novo); !repetido.isEmpty()) throw EVelmorante(repetido);

    SqlQuery itens(c);
    itens.exec(QStringLiteral("SELECT * FROM GUIA_ITEM WHERE ID_GUIA = ? ORDER BY SEQUENCIA, ID_GUIA_ITEM"), {idPedido});
    if (itens.rowCount() > 0) {
        TdmGUIA_ITEM item;
        // Like the guide's own setting in FaturarGuia: an item that is refused has to stop the
        // billing, or the new guide would be stored with items missing.
        item.SetRaiseApplyErrors(true);
        item.SetID_GUIA(novo);
        item.SetTipo_Guia(NovoTipo);
        // The copies keep the request's positions.
        item.SetSequenciaNoPost(false);
        const auto &ci = itens.columns();
        for (int r = 0; r < itens.rowCount(); ++r) {
            // Each copy starts from an empty set, so its Append works on one row alone.
            item.OpenByPrimaryKey(-1);
            Dataset &d = item.DataSet();
            d.Append();
            for (int i = 0; i < static_cast<int>(ci.size()); ++i)
                if (TField *f = d.FindField(ci[i].name)) f->SetValue(itens.value(r, i));
            // Undoes two of the copied values: the item now belongs to the new guide, and 0
            // replaces the id of the request's item, which would otherwise be used twice.
            d.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(novo);
            d.FieldByName(QStringLiteral("ID_GUIA_ITEM")).SetAsInteger(0);
            d.Post();
        }
    }

    SqlQuery liga(c);
    // This link is what FaturamentoExistente looks for, so from the commit on the request counts
    // as billed. Being in the same transaction as the copy, it cannot be stored without the guide.
    liga.exec(QStringLiteral("UPDATE GUIA SET ID_GUIA_REFERENCIADA = ? WHERE ID_GUIA = ?"), {novo, idPedido});
    if (liga.rowsAffected() != 1) throw EVelmorante(QStringLiteral("A solicitação não foi encontrada"));
    return novo;
}

// ---------------------------------------------------------------- print, check, finder

void TdmGUIA::ExcluiDetalhes(Connection &c, int ID_GUIA)
{
    SqlQuery q(c);
    // The teams are found through the items, so they have to go first; once the items are deleted
    // this subquery would find nothing and the team rows would be left behind.
    q.exec(QStringLiteral("DELETE FROM GUIA_ITEM_EQUIPE WHERE ID_GUIA_ITEM IN "
                          "(SELECT ID_GUIA_ITEM FROM GUIA_ITEM WHERE ID_GUIA = ?)"),
           {ID_GUIA});
    q.exec(QStringLiteral("DELETE FROM GUIA_ITEM WHERE ID_GUIA = ?"), {ID_GUIA});
    q.exec(QStringLiteral("DELETE FROM GUIA_DECLARACOES WHERE ID_GUIA = ?"), {ID_GUIA});
    AnexoUtil::ExcluiAnexosDaGuia(c, ID_GUIA);
    q.exec(QStringLiteral("DELETE FROM ANEXO_SITUACAO_CLINICA WHERE ID_GUIA = ?"), {ID_GUIA});
}

TdmBaseDataAccess::TDependentes TdmGUIA::DependentesDe(Dataset &DataSet)
{
    TField *chave = DataSet.FindField(QStringLiteral("ID_GUIA"));
    const int id = chave && !chave->IsNull() ? chave->AsInteger() : 0;
    if (id <= 0) return {};
    // The id is captured by value because the function runs later, when the dataset may stand on
    // another row or on none. A row without a positive id has no dependents and gets an empty
    // function.
    return [id](Connection &c) { ExcluiDetalhes(c, id); };
}

void TdmGUIA::ExcluiGuiaNaoGravada(int ID_GUIA)
{
    // An id of 0 belongs to a row that has not been saved, so there is nothing to delete.
    if (ID_GUIA <= 0) return;
    Connection &c = GetConfig().Conexao();
    Transaction tr(c);
    // Details before the guide, and both in one transaction, so a failure halfway does not leave a
    // guide stripped of its items. Finding no guide row to delete is not treated as an error.
    ExcluiDetalhes(c, ID_GUIA);
    SqlQuery q(c);
    q.exec(QStringLiteral("DELETE FROM GUIA WHERE ID_GUIA = ?"), {ID_GUIA});
    tr.commit();
}

void TdmGUIA::ImprimirGuia() { GuiaTISSAcoes::Imprimir(DataSet()); }

void TdmGUIA::ValidarGuia() { GuiaTISSAcoes::Validar(DataSet()); }

void TdmGUIA::ChamaFindPrestadorExecutante(TField &Sender, const QString &Default)
{
    // The kind of professional to search for follows from the name of the field being filled, so
    // one method serves the different professional fields of the guide.
    const TTipoPrestador tipo = TdmPrestador_Executante::TipoPrestadorDoCampo(Sender.FieldName());
    bool ok = false;
    // A null field skips the conversion and leaves ok false, so it ends as 0 just like a value
    // that is no number.
    int atual = Sender.IsNull() ? 0 : Sender.Value().toInt(&ok);
    if (!ok) atual = 0;
    const int escolhido = TdmPrestador_Executante::ChamaFindPrestadorExecutante(tipo, Sender.Text(), Default, atual);
    // A result below 1 empties the field to null instead of storing 0 or keeping the former
    // professional.
    if (escolhido < 1) Sender.Clear();
    else Sender.SetAsInteger(escolhido);
}

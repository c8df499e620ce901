/*
 * Opens, checks and saves provider rows, and works out the code by which an insurer knows a
 * provider. The single-row open methods set the SQL and open it, then move the council, state,
 * CBOS and insurer-code datasets to the row's values and install the masks and validators of the
 * fields. The council, state and CBOS checks reopen those same datasets on the typed value, so
 * running a check also moves what the accessors return. Static methods query the connection
 * directly and leave the module's own dataset alone. The provider finder is one function shared by
 * the whole process and must be installed before it is called.
 */
#include "registries/udmPrestador_Executante.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "registries/class_Documento.h"
#include "registries/udmInternalCBOS.h"
#include "registries/udmInternalSiglaConselho.h"
#include "registries/udmInternalUF.h"
#include "registries/udmPrestador_Operadora.h"

namespace {
// The mask has 14 digit places (2+3+3+4+2) and the CPF mask below has 11 (3+3+3+2).
// ConfiguraCampos passes the same counts as padding widths, so mask and width must change
// together.
const QString kMascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0;_");
const QString kMascaraCPF = QStringLiteral("!000\\.000\\.000\\-00;0;_");

// A CPF or CNPJ of zeros (the "0" of a new row) is no number at all: it
// must not reach a message as a code.
QString Documento(const QString &coluna)
{
    // Leading zeros are removed only for the test; the result keeps them. '00000000000' gives '',
    // while '01234567890' gives '01234567890'. A null column also gives '', never null, which the
    // concatenation in ExpressaoCodigoOperadora relies on.
    return QStringLiteral("IIF(TRIM(LEADING '0' FROM TRIM(COALESCE(%1, ''))) = '', '', TRIM(%1))").arg(coluna);
}

// Needs a query that names PRESTADOR_EXECUTANTE as PE and PRESTADOR_EXECUTANTE_OPERADORA as PO.
QString ExpressaoCodigoOperadora()
{
    // A blank stored code becomes null, so COALESCE moves on to the documents. Joining CPF and
    // CNPJ works as a choice because an absent one contributes '' and CheckDocumento empties one
    // number when the other proves valid.
    return QStringLiteral("CAST(COALESCE(NULLIF(TRIM(PO.CODIGO), ''), ") + Documento(QStringLiteral("PE.CPF"))
           + QStringLiteral(" || ") + Documento(QStringLiteral("PE.CNPJ")) + QStringLiteral(") AS VARCHAR(25))");
}

// An empty text passes, so a validator built on this does not refuse a cleared field.
bool SoDigitos(const QString &s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The value as a number with the given digits (0 when it is no number).
QString ComoNumero(const QString &valor, int digitos)
{
    bool ok = false;
    const qulonglong n = valor.trimmed().toULongLong(&ok);
    // The width is a minimum: "1234567890" with 11 digits becomes "01234567890", but a longer
    // number is not cut. Fourteen digits fit easily in the 64-bit value.
    return QStringLiteral("%1").arg(ok ? n : 0ULL, digitos, 10, QChar(u'0'));
}

// The empty text also counts as zeros, which lets CheckDocumento treat "no number" and "0" alike.
bool SoZeros(const QString &valor)
{
    for (const QChar c : valor)
        if (c != u'0') return false;
    return true;
}

// The text of a council id: its acronym (CODIGO).
std::function<QString(const TField &, bool)> SiglaConselho(TdmInternalSiglaConselho *lista)
{
    // The handler keeps the bare pointer, so the list must live as long as the fields that carry
    // the handler. Both belong to the same module here.
    return [lista](const TField &campo, bool) {
        const QString id = campo.Value().toString().trimmed();
        if (id.isEmpty()) return QString();
        return lista->DataSet().Lookup(QStringLiteral("ID"), id, QStringLiteral("CODIGO"), true).toString();
    };
}

TdmPrestador_Executante::TFinderPrestador &FinderPrestador()
{
    // A local static is built on first use, so a finder can be installed without depending on the
    // order in which globals are initialised. It stays empty until SetFinderPrestador runs.
    static TdmPrestador_Executante::TFinderPrestador f;
    return f;
}
} // namespace

TdmPrestador_Executante::TdmPrestador_Executante(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("PRESTADOR_EXECUTANTE"));
    // Both names are aliases that the single-row queries add to PE.*, not columns this module
    // maintains.
    SetExcludedFields({QStringLiteral("DESC_CONSELHO"), QStringLiteral("CODIGO_OPERADORA")});
    // The table's key is the update key, whatever the query's parameters.
    DataSet().SetKeyFromParams(false);
    BindBeforePost();
    // Zero counts as no number both in the SQL of Documento and in CheckDocumento, so an untouched
    // document neither turns into a code nor fails a check.
    DataSet().OnNewRecord = [](Dataset &d) {
        d.FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("0"));
        d.FieldByName(QStringLiteral("CNPJ")).SetAsString(QStringLiteral("0"));
    };
    FPrestadorOperadora = new TdmPrestador_Operadora(this);
    // Two instances of the council list are needed: this one is narrowed to a single id by
    // AbreTabelas and CheckCONSELHO, while FDescConselho serves the text lookups of whatever id a
    // row holds. Sharing one would make the acronyms depend on the last check.
    FConselho = new TdmInternalSiglaConselho(this);
    FDescConselho = new TdmInternalSiglaConselho(this);
    FUF = new TdmInternalUF(this);
    FCBOS = new TdmInternalCBOS(this);
}

TdmPrestador_Executante::~TdmPrestador_Executante() = default;

Dataset &TdmPrestador_Executante::DatasetPrestadorOperadora() const { return FPrestadorOperadora->DataSet(); }

Dataset &TdmPrestador_Executante::DatasetCBOS() const { return FCBOS->DataSet(); }

void TdmPrestador_Executante::OpenAll()
{
    // In SQL, || gives null as soon as one part is null, so a row without a council number, for
    // instance, has a null CONSELHO_1.
    GetSQL() = QStringList{
        QStringLiteral("SELECT PE.*,"),
        QStringLiteral("  PE.CONSELHO || ' ' || PE.NUMERO_CONSELHO || ' ' || PE.UF_CONSELHO AS CONSELHO_1"),
        QStringLiteral("FROM PRESTADOR_EXECUTANTE PE"),
        QStringLiteral("ORDER BY PE.NOME")};
    // AbreTabelas and ConfiguraCampos are not called for the list, so the council, state, CBOS and
    // insurer-code datasets do not follow its rows.
    Open();
    // Lists and finders show the council's acronym; the value stays the stored id.
    if (TField *f = DataSet().FindField(QStringLiteral("CONSELHO"))) f->OnGetText = SiglaConselho(FDescConselho);
}

void TdmPrestador_Executante::OpenByPrimaryKey(int ID_PRESTADOR_EXECUTANTE)
{
    // DESC_CONSELHO repeats the council id under a second name. AfterOpen gives that copy the
    // acronym as its text, while CONSELHO itself remains the plain id for editing.
    GetSQL() = QStringList{
        QStringLiteral("SELECT PE.*,"),
        QStringLiteral("  CAST(PE.CONSELHO AS VARCHAR(7)) AS DESC_CONSELHO"),
        QStringLiteral("FROM PRESTADOR_EXECUTANTE PE"),
        QStringLiteral("WHERE PE.ID_PRESTADOR_EXECUTANTE = :ID_PRESTADOR_EXECUTANTE")};
    Open({QString::number(ID_PRESTADOR_EXECUTANTE)});
    // Both calls need the open row: AbreTabelas reads its values and ConfiguraCampos looks up its
    // fields.
    AbreTabelas();
    ConfiguraCampos();
}

// The insurer is matched in the ON clause of an outer join, so a provider without a code at that
// insurer still comes back, with its CPF or CNPJ as CODIGO_OPERADORA. The same condition in WHERE
// would lose that provider.
void TdmPrestador_Executante::OpenByIdPrestador_Executante_Operadora(int ID_PRESTADOR_EXECUTANTE, int ID_OPERADORA)
{
    // Parameters by position: ID_OPERADORA comes first in the text.
    GetSQL() = QStringList{
        QStringLiteral("SELECT PE.*,"),
        QStringLiteral("  ") + ExpressaoCodigoOperadora() + QStringLiteral(" AS CODIGO_OPERADORA,"),
        QStringLiteral("  CAST(PE.CONSELHO AS VARCHAR(7)) AS DESC_CONSELHO"),
        QStringLiteral("FROM PRESTADOR_EXECUTANTE PE"),
        QStringLiteral("LEFT OUTER JOIN PRESTADOR_EXECUTANTE_OPERADORA PO"),
        QStringLiteral("  ON (PO.ID_PRESTADOR_EXECUTANTE = PE.ID_PRESTADOR_EXECUTANTE AND PO.ID_OPERADORA = :ID_OPERADORA)"),
        QStringLiteral("WHERE PE.ID_PRESTADOR_EXECUTANTE = :ID_PRESTADOR_EXECUTANTE")};
    Open({QString::number(ID_OPERADORA), QString::number(ID_PRESTADOR_EXECUTANTE)});
    AbreTabelas();
    ConfiguraCampos();
}

QString TdmPrestador_Executante::CodigoOperadora(int ID_PRESTADOR_EXECUTANTE, int ID_OPERADORA)
{
    SqlQuery q(GetConfig().Conexao());
    // Uses the same expression and outer join as OpenByIdPrestador_Executante_Operadora, so both
    // give one answer for the same pair. The insurer's placeholder comes first in the text, hence
    // the order of the values.
    q.exec(QStringLiteral("SELECT ") + ExpressaoCodigoOperadora()
               + QStringLiteral(" FROM PRESTADOR_EXECUTANTE PE"
                                " LEFT OUTER JOIN PRESTADOR_EXECUTANTE_OPERADORA PO"
                                " ON (PO.ID_PRESTADOR_EXECUTANTE = PE.ID_PRESTADOR_EXECUTANTE AND PO.ID_OPERADORA = ?)"
                                " WHERE PE.ID_PRESTADOR_EXECUTANTE = ?"),
           {ID_OPERADORA, ID_PRESTADOR_EXECUTANTE});
    // Because of the outer join, no row can only mean that the provider itself does not exist.
    if (q.rowCount() == 0) return QString();
    return q.value(0, 0).toString().trimmed();
}

QString TdmPrestador_Executante::CodigoOperadora(int ID_OPERADORA) const
{
    const Dataset &d = DataSet();
    if (!d.Active() || d.IsEmpty()) return QString();
    // Only the key is taken from the current row; the code is read from the database, so unsaved
    // edits to CPF or CNPJ do not count.
    return CodigoOperadora(FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger(), ID_OPERADORA);
}

bool TdmPrestador_Executante::PrestadorEmUso(int ID_PRESTADOR_EXECUTANTE)
{
    SqlQuery q(GetConfig().Conexao());
    // RDB$DATABASE is Firebird's one-row system table, so the query gives one row when either
    // EXISTS holds and none otherwise. The id is bound five times: four guide columns and one team
    // column. A new column that points at a provider needs its own condition and one more value
    // here.
    q.exec(QStringLiteral("SELECT FIRST 1 1 FROM RDB$DATABASE WHERE"
                          " EXISTS (SELECT 1 FROM GUIA G WHERE G.ID_CONTRATADO_SOLIC = ? OR G.ID_PROFISSIONAL_SOLIC = ?"
                          " OR G.ID_PROFISSIONAL_EXEC = ? OR G.ID_LOCAL_ATEND = ?)"
                          " OR EXISTS (SELECT 1 FROM GUIA_ITEM_EQUIPE E WHERE E.ID_PROFISSIONAL = ?)"),
           {ID_PRESTADOR_EXECUTANTE, ID_PRESTADOR_EXECUTANTE, ID_PRESTADOR_EXECUTANTE, ID_PRESTADOR_EXECUTANTE,
            ID_PRESTADOR_EXECUTANTE});
    return q.rowCount() > 0;
}

void TdmPrestador_Executante::AbreTabelas()
{
    // An empty set counts as having no row only in browse state. During an insert the set may hold
    // no stored row while its fields already carry values to follow.
    const bool vazio = DataSet().IsEmpty() && DataSet().State() == DatasetState::dsBrowse;
    auto texto = [&](const char *campo) {
        return vazio ? QString() : FieldByName(QString::fromLatin1(campo)).AsString();
    };
    FConselho->OpenByID(texto("CONSELHO").trimmed());
    FUF->OpenByCodigo(texto("UF_CONSELHO"));
    FCBOS->OpenByCodigo(texto("CBOS"));
    // With no row the key asked for is -1, so the code list does not stay on the previous
    // provider.
    FPrestadorOperadora->OpenByPrestador(vazio ? -1 : FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger());
}

void TdmPrestador_Executante::ConfiguraCampos()
{
    // Null and empty values pass; any character outside 0 to 9 raises, which stops the assignment.
    auto soDigitos = [](TField &, const QVariant &v) {
        if (!v.isNull() && !SoDigitos(v.toString())) throw EVelmorante(QStringLiteral("Informe apenas números"));
    };
    // This helper may capture by reference because it runs only within this method. The field
    // handlers it installs outlive the call, so they copy the mask and width.
    auto documento = [&](const QString &nome, const QString &mascara, int digitos) {
        TField *f = DataSet().FindField(nome);
        // A query without the column is accepted and simply gets no handlers.
        if (!f) return;
        f->OnValidate = soDigitos;
        f->SetEditMask(mascara);
        // The mask's literals and blanks are not stored: digits only.
        f->OnSetText = [](TField &campo, const QString &texto) {
            QString digitos;
            for (const QChar c : texto)
                if (c >= u'0' && c <= u'9') digitos += c;
            campo.SetTextDefault(digitos);
        };
        // The text is padded to full length even when zeros were lost in storage: a CPF held as
        // "191" is edited as "00000000191" and shown through the mask. An empty value reads as all
        // zeros.
        f->OnGetText = [mascara, digitos](const TField &campo, bool display) {
            const QString numero = ComoNumero(campo.Value().toString(), digitos);
            return display ? class_Documento::FormatMaskText(mascara, numero) : numero;
        };
    };
    documento(QStringLiteral("CNPJ"), kMascaraCNPJ, 14);
    documento(QStringLiteral("CPF"), kMascaraCPF, 11);
    if (TField *f = DataSet().FindField(QStringLiteral("NUMERO_CONSELHO"))) f->OnValidate = soDigitos;
}

void TdmPrestador_Executante::AfterOpen(Dataset &DataSet)
{
    TdmBaseDataAccess::AfterOpen(DataSet);
    // Only the single-row queries select DESC_CONSELHO, so the field may be absent here.
    if (TField *f = DataSet.FindField(QStringLiteral("DESC_CONSELHO"))) f->OnGetText = SiglaConselho(FDescConselho);
}

void TdmPrestador_Executante::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    TField &id = DataSet.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE"));
    // Only a row whose key is still 0 draws a number from the generator; an edited row keeps its
    // key.
    if (id.AsInteger() == 0)
        id.SetAsInteger(static_cast<int>(GetConfig().Conexao().GenId(QStringLiteral("GEN_PRESTADOR_EXECUTANTE_ID"))));
}

// Which fields a provider needs depends on its role, which only the screen
// knows; the screens run the field checks one by one.
QString TdmPrestador_Executante::CheckModel() { return QString(); }

QString TdmPrestador_Executante::CheckNOME()
{
    if (isEmptyStr(QStringLiteral("NOME"))) return QStringLiteral("Nome do Prestador é obrigatório");
    return CheckCaractersString(FieldByName(QStringLiteral("NOME")).AsString());
}

QString TdmPrestador_Executante::CheckCONSELHO()
{
    // Opening the list on the typed id is the lookup itself: an empty result means an unknown
    // council. Otherwise Conselho() is left on the entry found.
    FConselho->OpenByID(FieldByName(QStringLiteral("CONSELHO")).AsString().trimmed());
    return FConselho->DataSet().IsEmpty() ? QStringLiteral("Conselho inválido") : QString();
}

QString TdmPrestador_Executante::CheckNUMERO_CONSELHO()
{
    return isEmptyStr(QStringLiteral("NUMERO_CONSELHO")) ? QStringLiteral("Número do Conselho Profissional é obrigatório")
                                                          : QString();
}

QString TdmPrestador_Executante::CheckUF_CONSELHO()
{
    FUF->OpenByCodigo(FieldByName(QStringLiteral("UF_CONSELHO")).AsString());
    return FUF->DataSet().IsEmpty() ? QStringLiteral("UF do Conselho inválida") : QString();
}

QString TdmPrestador_Executante::CheckCBOS()
{
    FCBOS->OpenByCodigo(FieldByName(QStringLiteral("CBOS")).AsString());
    return FCBOS->DataSet().IsEmpty() ? QStringLiteral("CBOS inválido") : QString();
}

// Shared by both document checks: Campo is the number being verified and Outro the one it
// replaces.
QString TdmPrestador_Executante::CheckDocumento(const QString &Campo, const QString &Outro, bool Cpf)
{
    const QString valor = FieldByName(Campo).AsString().trimmed();
    // Empty or zeros: no number, nothing to check. Any other text (letters
    // included) must pass the check digits.
    if (SoZeros(valor)) return QString();
    std::unique_ptr<class_Documento::TDocumento> doc;
    if (Cpf) doc = std::make_unique<class_Documento::TCPF>();
    else doc = std::make_unique<class_Documento::TCNPJ>();
    doc->SetNumero(valor);
    if (!doc->DigitoEstaCorreto())
        return Cpf ? QStringLiteral("O número do CPF está incorreto") : QStringLiteral("O número do CNPJ está incorreto");
    // Reached only with a valid number, so a mistyped one never wipes the other. Outside insert
    // and edit nothing is written. If both are filled, the check that runs first wins: after
    // CheckCPF the CNPJ is empty and CheckCNPJ finds nothing to verify.
    const DatasetState estado = DataSet().State();
    if (estado == DatasetState::dsInsert || estado == DatasetState::dsEdit) FieldByName(Outro).SetAsString(QString());
    return QString();
}

QString TdmPrestador_Executante::CheckCPF()
{
    return CheckDocumento(QStringLiteral("CPF"), QStringLiteral("CNPJ"), true);
}

QString TdmPrestador_Executante::CheckCNPJ()
{
    return CheckDocumento(QStringLiteral("CNPJ"), QStringLiteral("CPF"), false);
}

QString TdmPrestador_Executante::CheckTELEFONE() { return QString(); }

QString TdmPrestador_Executante::CheckCNES() { return QString(); }

// Replaces any earlier finder; installing an empty function makes later calls raise again.
void TdmPrestador_Executante::SetFinderPrestador(TFinderPrestador Finder) { FinderPrestador() = std::move(Finder); }

int TdmPrestador_Executante::ChamaFindPrestadorExecutante(TTipoPrestador Tipo, const QString &StartValue,
                                                          const QString &Default, int Value)
{
    // Calling an empty std::function would raise std::bad_function_call; this gives the user a
    // readable message instead.
    if (!FinderPrestador()) throw EVelmorante(QStringLiteral("Pesquisa não disponível"));
    return FinderPrestador()(Tipo, StartValue, Default, Value);
}

TTipoPrestador TdmPrestador_Executante::TipoPrestadorDoCampo(const QString &FieldName)
{
    const QString nome = FieldName.trimmed().toUpper();
    if (nome == QLatin1String("ID_CONTRATADO_SOLIC")) return TTipoPrestador::tpContratadoSolicitante;
    if (nome == QLatin1String("ID_LOCAL_ATEND")) return TTipoPrestador::tpHospital;
    if (nome == QLatin1String("ID_PROFISSIONAL_SOLIC")) return TTipoPrestador::tpPrestadorSolicitante;
    if (nome == QLatin1String("ID_PROFISSIONAL_EXEC")) return TTipoPrestador::tpProfissionalExecutante;
    // Any other name falls here, so a new guide column with a role of its own must be added above.
    // " id_local_atend " still gives tpHospital, since blanks and case are removed first.
    return TTipoPrestador::tpPrestadorExecutante;
}

/*
 * Keeps the provider's own registration and its codes at the insurers, and lends both to the rest
 * of the program through one shared instance. An open loads the registration, sets the document
 * masks and then moves the lookup models to its values. The checks return a message, or empty text
 * when the value passes, and some of them also write fields or move a lookup. Saving copies the
 * data into PRESTADOR_EXECUTANTE and posts the record in one transaction; deleting takes the
 * insurer codes along in the same way. FGravando is set during both, so that a refusal by the
 * database is thrown and undoes the whole transaction.
 */
#include "registries/udmContratado.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uSQLTemp.h"
#include "platform/Notify.h"
#include "registries/class_Documento.h"
#include "registries/udmInternalCBOS.h"
#include "registries/udmInternalSiglaConselho.h"
#include "registries/udmInternalTipoLogradouro.h"
#include "registries/udmInternalUF.h"
#include "registries/udmOperadora.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmPrestador_Operadora.h"
#include "registries/udmTBL_Municipio.h"
#include "tiss/writers/uExigenciasXmlWriter.h"

namespace {
// In these masks 0 is the place of a digit, a backslash makes the next character a literal, the
// middle part 0 keeps the literals out of the value and _ marks a blank place.
const QString kMascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0;_");
const QString kMascaraCPF = QStringLiteral("!000\\.000\\.000\\-00;0;_");
const QString kMascaraCEP = QStringLiteral("!00000\\-000;0;_");

// Empty text passes, so a caller that needs a number must test for that itself.
bool SoDigitos(const QString &s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The text read as a whole number: 0 when empty or not a number.
qulonglong ComoNumero(const QString &s)
{
    // Text with a letter in it, or too large for 64 bits, also gives 0. The callers therefore
    // treat 0 as "no document"; 14 digits of a CNPJ fit easily.
    bool ok = false;
    const qulonglong n = s.trimmed().toULongLong(&ok);
    return ok ? n : 0;
}

// The number with leading zeros to the given count of digits.
QString ComZeros(const QString &s, int digitos)
{
    // The width is a minimum: "123" with 5 digits gives "00123", and a longer number is not cut.
    // Empty or unreadable text becomes all zeros.
    return QStringLiteral("%1").arg(ComoNumero(s), digitos, 10, QChar(u'0'));
}

// The length is compared first, so at(0) is not reached on empty text as long as vezes is above 0;
// the callers pass 11 and 14.
bool UmDigitoRepetido(const QString &s, int vezes)
{
    if (s.size() != vezes || !SoDigitos(s)) return false;
    return s.count(s.at(0)) == vezes;
}

// Digits only, shown in its pattern; the edit text is the digits with leading zeros.
void MascaraDocumento(TField &f, const QString &mascara, int digitos)
{
    // Null is let through, as is empty text, so a document can be cleared. Other characters raise
    // instead of being dropped, unlike in OnSetText below.
    f.OnValidate = [](TField &, const QVariant &v) {
        if (!v.isNull() && !SoDigitos(v.toString())) throw EVelmorante(QStringLiteral("Informe apenas números"));
    };
    f.SetEditMask(mascara);
    // The mask's literal characters are not stored.
    f.OnSetText = [](TField &campo, const QString &texto) {
        // Typed or pasted punctuation is dropped before storing: "12345-678" is stored as
        // "12345678".
        QString digitos;
        for (const QChar c : texto)
            if (c >= u'0' && c <= u'9') digitos += c;
        campo.SetAsString(digitos);
    };
    // The lambda outlives this call, so the mask and the digit count are captured by value. An
    // empty field reads as 0 and is therefore shown as zeros.
    f.OnGetText = [mascara, digitos](const TField &campo, bool display) {
        const QString numero = ComZeros(campo.Value().toString(), digitos);
        return display ? class_Documento::FormatMaskText(mascara, numero) : numero;
    };
}

// A document of zeros is no document: with the other one it would make a
// wrong code ("0" || CNPJ), alone a code of zeros.
QString DocumentoSql(const QString &coluna)
{
    // The test wraps the column in COALESCE, so a null gives '' and not null; a null would wipe
    // out the whole text when the two documents are joined with ||. '00000000000' loses all its
    // zeros and gives '', while '00123' is kept whole, with its zeros.
    return QStringLiteral("IIF(TRIM(LEADING '0' FROM TRIM(COALESCE(%1, ''))) = '', '', TRIM(%1))").arg(coluna);
}

bool Editando(const Dataset &d) { return d.State() == DatasetState::dsEdit || d.State() == DatasetState::dsInsert; }

// Recognises a duplicate key by the engine's English message text, compared in lower case. Other
// refusals are shown in the engine's own words.
QString TextoRecusa(const EDatabaseError &E)
{
    return E.message().toLower().contains(QLatin1String("violation of primary")) ? QStringLiteral("Registro já cadastrado")
                                                                                  : E.message();
}

// The static lives in a function, so it is built at the first call and does not depend on the
// order in which globals are set up.
std::unique_ptr<TdmContratado> &instancia()
{
    static std::unique_ptr<TdmContratado> i;
    return i;
}
} // namespace

// ------------------------------------------------------------ TdmContratado_Operadora

TdmContratado_Operadora::TdmContratado_Operadora(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("CONTRATADO_OPERADORA"));
    DataSet().SetKeyFromParams(false);
    // Both names are produced by the SELECTs below from the joined OPERADORA row; they are not
    // columns taken from CONTRATADO_OPERADORA.
    SetExcludedFields({QStringLiteral("OPE_CODIGO"), QStringLiteral("NOME_OPERADORA")});
    FOperadoraModel = new TdmOperadora(this);
}

// Defined here because the header only declares TSQLTempVAR, and the unique_ptr needs the full
// type to delete it.
TdmContratado_Operadora::~TdmContratado_Operadora() = default;

Dataset &TdmContratado_Operadora::getDatasetSetOperadora() const { return FOperadoraModel->DataSet(); }

// OPE_CODIGO is the code the user knows the insurer by: the ANS register, or the CNPJ when the
// register is '000000'. CheckID_OPERADORA applies the same rule when it writes the field, so the
// two must change together.
void TdmContratado_Operadora::OpenByContratado(int id_contratado)
{
    GetSQL() = QStringList{
        QStringLiteral("SELECT CO.*, OP.NOME_FANTASIA AS NOME_OPERADORA,"),
        QStringLiteral("  IIF(OP.REGISTRO_ANS = '000000', OP.CNPJ, OP.REGISTRO_ANS) AS OPE_CODIGO"),
        QStringLiteral("FROM CONTRATADO_OPERADORA CO"),
        QStringLiteral("INNER JOIN OPERADORA OP ON OP.ID_OPERADORA = CO.ID_OPERADORA"),
        QStringLiteral("WHERE CO.ID_CONTRATADO = :ID_CONTRATADO"),
        QStringLiteral("ORDER BY CO.ID_OPERADORA")};
    Open({QString::number(id_contratado)});
}

// The outer join keeps the row even when its insurer is not found. The insurer model is then moved
// to the row's code, or opened with empty text when there is no row.
void TdmContratado_Operadora::OpenByPrimaryKey(int id_contratado, int id_operadora)
{
    GetSQL() = QStringList{
        QStringLiteral("SELECT CO.*,"),
        QStringLiteral("  IIF(OP.REGISTRO_ANS = '000000', OP.CNPJ, OP.REGISTRO_ANS) AS OPE_CODIGO"),
        QStringLiteral("FROM CONTRATADO_OPERADORA CO"),
        QStringLiteral("LEFT OUTER JOIN OPERADORA OP ON OP.ID_OPERADORA = CO.ID_OPERADORA"),
        QStringLiteral("WHERE CO.ID_CONTRATADO = :ID_CONTRATADO AND CO.ID_OPERADORA = :ID_OPERADORA")};
    Open({QString::number(id_contratado), QString::number(id_operadora)});
    FOperadoraModel->OpenByCodigo(DataSet().IsEmpty() ? QString() : FieldByName(QStringLiteral("OPE_CODIGO")).AsString());
}

// The query object is built at the first call and kept, so later calls just run it with new
// values. The values go in the order in which the SQL names them.
bool TdmContratado_Operadora::ContratadoOperadoraExist(const QString &id_contratado, const QString &id_operadora)
{
    if (!FConsulta) {
        FConsulta = std::make_unique<TSQLTempVAR>();
        FConsulta->SQL() = QStringList{QStringLiteral("SELECT 1 FROM CONTRATADO_OPERADORA"),
                                       QStringLiteral("WHERE ID_CONTRATADO = :ID_CONTRATADO AND ID_OPERADORA = :ID_OPERADORA")};
    }
    FConsulta->Execute(QVariantList{id_contratado, id_operadora});
    return !FConsulta->DataSet().IsEmpty();
}

// Turns the typed OPE_CODIGO into ID_OPERADORA. The insurer model is left on the insurer that was
// found, or empty when the code names none, even if the check then refuses the row.
QString TdmContratado_Operadora::CheckID_OPERADORA()
{
    TField &codigo = FieldByName(QStringLiteral("OPE_CODIGO"));
    FOperadoraModel->OpenByCodigo(codigo.AsString().trimmed());
    Dataset &op = FOperadoraModel->DataSet();
    if (op.IsEmpty()) return QStringLiteral("Operadora inválida");

    const int idOperadora = op.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    const QVariant idAnterior = FieldByName(QStringLiteral("ID_OPERADORA")).OldValue();
    // A row being edited would find itself in the table and be called a duplicate. With 5 stored,
    // typing the code of insurer 5 again skips the search, while changing to insurer 7 searches
    // for 7. An insert has no stored row of its own and is searched for in any case.
    const bool mesmaLinha = DataSet().State() == DatasetState::dsEdit && !idAnterior.isNull() && idAnterior.toInt() == idOperadora;
    if (!mesmaLinha
        && ContratadoOperadoraExist(FieldByName(QStringLiteral("ID_CONTRATADO")).AsString(), QString::number(idOperadora)))
        return QStringLiteral("Código na Operadora já cadastrado para esta Operadora");

    // Fields can be written just in edit or insert. The typed code is replaced by the standard
    // one, so a CNPJ typed for an insurer with a register turns into that register.
    if (Editando(DataSet())) {
        const QString registro = op.FieldByName(QStringLiteral("REGISTRO_ANS")).AsString();
        codigo.SetAsString(registro == u"000000" ? op.FieldByName(QStringLiteral("CNPJ")).AsString() : registro);
        FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(idOperadora);
    }
    return QString();
}

QString TdmContratado_Operadora::CheckCODIGO()
{
    if (isEmptyStr(QStringLiteral("CODIGO"))) return QStringLiteral("Código inválido");
    // Every message that takes the code takes at most 14 characters.
    return Exigencias::MensagemCodigoPrestador(FieldByName(QStringLiteral("CODIGO")).AsString());
}

// Both checks run whatever the first one answers, so ID_OPERADORA is resolved even when CODIGO is
// refused. Empty text means that both passed.
QString TdmContratado_Operadora::CheckModel() { return CheckCODIGO() + CheckID_OPERADORA(); }

void TdmContratado_Operadora::AfterInsert(Dataset &DataSet)
{
    TdmBaseDataAccess::AfterInsert(DataSet);
    DataSet.FieldByName(QStringLiteral("ULTIMO_LOTE")).SetAsInteger(0);
}

// ------------------------------------------------------------ TdmContratado

TdmContratado::TdmContratado(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("CONTRATADO"));
    DataSet().SetKeyFromParams(false);
    // These two are computed by OpenById_Contratado_Operadora and OpenAll and are not columns of
    // CONTRATADO.
    SetExcludedFields({QStringLiteral("CODIGO_OPERADORA"), QStringLiteral("CPF_CNPJ")});
    BindBeforePost();
    // Gives a new record a key from the generator, so the field is filled while the user types.
    // BeforePost replaces it with 1 before the record is stored.
    DataSet().OnNewRecord = [this](Dataset &d) {
        TSQLTemp gerador(QStringLiteral("SELECT GEN_ID(GEN_CONTRATADO_ID, 1) as ID_CONTRATADO FROM RDB$DATABASE"));
        FNewId = gerador.FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger();
        d.FieldByName(QStringLiteral("ID_CONTRATADO")).SetAsInteger(FNewId);
    };
    // The models are created with this object as their parent, which owns them; that is why the
    // destructor frees nothing.
    FContratadoOperadoraModel = new TdmContratado_Operadora(this);
    FMunicipioModel = new TdmTBL_Municipio(this);
    FTipoLogradouroModel = new TdmInternalTipoLogradouro(this);
    FTabelaConselho = new TdmInternalSiglaConselho(this);
    FTabelaUF = new TdmInternalUF(this);
    FTabelaCBOS = new TdmInternalCBOS(this);
}

TdmContratado::~TdmContratado() = default;

Dataset &TdmContratado::DatasetContratadoOperadora() const { return FContratadoOperadoraModel->DataSet(); }
Dataset &TdmContratado::DatasetMunicipio() const { return FMunicipioModel->DataSet(); }
Dataset &TdmContratado::DatasetTipoLogradouro() const { return FTipoLogradouroModel->DataSet(); }
Dataset &TdmContratado::DataSetConselho() const { return FTabelaConselho->DataSet(); }
Dataset &TdmContratado::DataSetUF() const { return FTabelaUF->DataSet(); }
Dataset &TdmContratado::DataSetCBOS() const { return FTabelaCBOS->DataSet(); }

// Must run after an open, when the fields exist. FindField answers null for a column the SELECT
// did not bring, and that field is then left alone.
void TdmContratado::SetupFields()
{
    if (TField *f = DataSet().FindField(QStringLiteral("CNPJ"))) MascaraDocumento(*f, kMascaraCNPJ, 14);
    if (TField *f = DataSet().FindField(QStringLiteral("CPF"))) MascaraDocumento(*f, kMascaraCPF, 11);
    if (TField *f = DataSet().FindField(QStringLiteral("CEP"))) MascaraDocumento(*f, kMascaraCEP, 8);
}

void TdmContratado::AbreDetalhes()
{
    // An insert on an empty table has no rows yet, but its fields can be read, so only an empty
    // set in browse counts as empty. In that case the lookups are opened with -1 or empty text, so
    // that they do not keep rows of an earlier registration.
    const bool vazio = DataSet().IsEmpty() && DataSet().State() == DatasetState::dsBrowse;
    auto valor = [&](const char *campo) { return vazio ? QString() : FieldByName(QString::fromLatin1(campo)).AsString(); };
    FContratadoOperadoraModel->OpenByContratado(vazio ? -1 : FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger());
    FMunicipioModel->OpenByPrimaryKey(valor("IBGE_MUNICIPIO"));
    FTipoLogradouroModel->OpenByCodigo(valor("TIPO_LOGRADOURO"));
    FTabelaCBOS->OpenByCodigo(valor("CBOS"));
    FTabelaConselho->OpenByID(valor("SIGLA_CONSELHO"));
    FTabelaUF->OpenByCodigo(valor("UF_CONSELHO"));
}

void TdmContratado::OpenFirst()
{
    DataSet().Close();
    // Any key from 0 up will do, which covers the key 1 that BeforePost stores. With no
    // registration the set stays empty and AbreDetalhes empties the lookups too.
    GetSQL() = QStringList{QStringLiteral("SELECT FIRST 1 * FROM CONTRATADO WHERE ID_CONTRATADO >= :ID_CONTRATADO")};
    Open({QStringLiteral("0")});
    SetupFields();
    AbreDetalhes();
}

void TdmContratado::OpenByPrimaryKey(int id_contratado)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM CONTRATADO WHERE ID_CONTRATADO = :ID_CONTRATADO")};
    Open({QString::number(id_contratado)});
    SetupFields();
    AbreDetalhes();
}

void TdmContratado::OpenById_Contratado_Operadora(int id_contratado, int id_operadora)
{
    // The stored code wins unless it is null or blank; then the CPF and CNPJ are joined, and the
    // one that is missing or all zeros adds nothing. The 25 characters hold both at full length,
    // 11 + 14. The outer join keeps the registration when it has no row for this insurer.
    GetSQL() = QStringList{
        QStringLiteral("SELECT C.*, CAST(COALESCE(NULLIF(TRIM(CO.CODIGO), ''), ") + DocumentoSql(QStringLiteral("C.CPF")) + QStringLiteral(" || ")
            + DocumentoSql(QStringLiteral("C.CNPJ")) + QStringLiteral(") AS VARCHAR(25)) AS CODIGO_OPERADORA"),
        QStringLiteral("FROM CONTRATADO C"),
        QStringLiteral("LEFT OUTER JOIN CONTRATADO_OPERADORA CO"),
        QStringLiteral("  ON CO.ID_CONTRATADO = C.ID_CONTRATADO AND CO.ID_OPERADORA = :ID_OPERADORA"),
        QStringLiteral("WHERE C.ID_CONTRATADO = :ID_CONTRATADO")};
    // The insurer goes first because :ID_OPERADORA stands before :ID_CONTRATADO in the SQL. Both
    // are numbers, so swapping them would raise no error and would read the wrong rows.
    Open({QString::number(id_operadora), QString::number(id_contratado)});
    SetupFields();
    AbreDetalhes();
}

// Serves a list, so the lookups are not moved and the masks of SetupFields are not set.
void TdmContratado::OpenAll()
{
    GetSQL() = QStringList{
        QStringLiteral("SELECT C.*, IIF(COALESCE(C.CPF, '') = '', C.CNPJ, C.CPF) AS CPF_CNPJ"),
        QStringLiteral("FROM CONTRATADO C ORDER BY C.NOME")};
    Open();
    if (TField *f = DataSet().FindField(QStringLiteral("CPF_CNPJ"))) {
        f->OnGetText = [](const TField &campo, bool display) {
            const QString v = campo.Value().toString();
            if (!display) return v;
            // The length tells the two documents apart: up to 11 characters is shown as a CPF, 12
            // or more as a CNPJ. The edit text stays as stored.
            return v.size() < 12 ? class_Documento::FormatMaskText(kMascaraCPF, ComZeros(v, 11))
                                 : class_Documento::FormatMaskText(kMascaraCNPJ, ComZeros(v, 14));
        };
    }
}

QString TdmContratado::CodigoOperadora(const QString &id_operadora)
{
    if (!DataSet().Active() || DataSet().IsEmpty()) return QString();
    // A text that is no key names no insurer.
    bool ok = false;
    const int idOperadora = id_operadora.trimmed().toInt(&ok);
    if (!ok) return QString();
    // A failing query is raised, not answered with "no code": the caller
    // would fall back to the document and send a wrong code.
    TSQLTempVAR q;
    q.SQL() = QStringList{QStringLiteral("SELECT CODIGO FROM CONTRATADO_OPERADORA"),
                          QStringLiteral("WHERE ID_CONTRATADO = :ID_CONTRATADO AND ID_OPERADORA = :ID_OPERADORA")};
    q.Execute(QVariantList{FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger(), idOperadora});
    if (q.DataSet().IsEmpty()) return QString();
    return q.FieldByName(QStringLiteral("CODIGO")).AsString();
}

// Posts directly and not through GravaContratado, so no provider copy is made and a refusal gets
// the base class's handling.
void TdmContratado::PreservaContratado()
{
    OpenFirst();
    if (DataSet().IsEmpty()) return;
    DataSet().Edit();
    DataSet().Post();
}

double TdmContratado::getCPF_CNPJ() const
{
    if (!DataSet().Active() || (DataSet().IsEmpty() && !Editando(DataSet()))) return 0;
    // The checks leave one of the two documents filled, so the sum is simply that document. A
    // number of 14 digits is below 2^53 and a double holds it exactly; leading zeros are lost. 0
    // means there is no record or no document.
    return double(ComoNumero(FieldByName(QStringLiteral("CPF")).AsString()))
           + double(ComoNumero(FieldByName(QStringLiteral("CNPJ")).AsString()));
}

// ---- checks

QString TdmContratado::CheckNOME()
{
    if (isEmptyStr(QStringLiteral("NOME"))) return QStringLiteral("Nome não informado");
    return CheckCaractersString(FieldByName(QStringLiteral("NOME")).AsString());
}

// A CPF of zeros counts as missing, which is accepted when there is a CNPJ. CheckCNPJ mirrors this
// check.
QString TdmContratado::CheckCPF()
{
    const QString cpf = FieldByName(QStringLiteral("CPF")).AsString().trimmed();
    const bool cpfZero = ComoNumero(cpf) == 0;
    const bool cnpjZero = ComoNumero(FieldByName(QStringLiteral("CNPJ")).AsString()) == 0;
    if (cpfZero) return cnpjZero ? QStringLiteral("Informe o CNPJ ou CPF") : QString();
    // Eleven equal digits satisfy the check-digit sum, so they need a test of their own. For all
    // ones the weights 10 to 2 add up to 54, 54 mod 11 is 10, and 11 - 10 gives the digit 1 again.
    if (UmDigitoRepetido(cpf, 11)) return QStringLiteral("Cpf Inválido");
    class_Documento::TCPF doc;
    doc.SetNumero(cpf);
    if (!SoDigitos(cpf) || !doc.DigitoEstaCorreto()) return QStringLiteral("O número do CPF está incorreto");
    // A valid CPF empties the CNPJ, so that one document remains. Outside edit or insert the check
    // leaves the record alone.
    if (Editando(DataSet())) FieldByName(QStringLiteral("CNPJ")).SetAsString(QString());
    return QString();
}

QString TdmContratado::CheckCNPJ()
{
    const QString cnpj = FieldByName(QStringLiteral("CNPJ")).AsString().trimmed();
    const bool cnpjZero = ComoNumero(cnpj) == 0;
    const bool cpfZero = ComoNumero(FieldByName(QStringLiteral("CPF")).AsString()) == 0;
    if (cnpjZero) return cpfZero ? QStringLiteral("Informe o CNPJ ou CPF") : QString();
    if (UmDigitoRepetido(cnpj, 14)) return QStringLiteral("CNPJ Inválido");
    class_Documento::TCNPJ doc;
    doc.SetNumero(cnpj);
    if (!SoDigitos(cnpj) || !doc.DigitoEstaCorreto()) return QStringLiteral("O número do CNPJ está incorreto");
    if (Editando(DataSet())) FieldByName(QStringLiteral("CPF")).SetAsString(QString());
    return QString();
}

bool TdmContratado::EmailValido(const QString &Email)
{
    const QString t = Email.trimmed().toUpper();
    const qsizetype arroba = t.indexOf(u'@');
    if (arroba < 1) return false;
    const QString dominio = t.mid(arroba + 1);
    return !dominio.isEmpty() && dominio.indexOf(u'.', 2) >= 0;
}

QString TdmContratado::CheckEMAIL()
{
    if (isEmptyStr(QStringLiteral("EMAIL"))) return QStringLiteral("E-Mail não informado");
    return EmailValido(FieldByName(QStringLiteral("EMAIL")).AsString()) ? QString() : QStringLiteral("E-Mail inválido");
}

// Blank is accepted here and the lookup is opened even so, which keeps DatasetTipoLogradouro in
// step with the field. CheckTISS is the one that asks for a type.
QString TdmContratado::CheckTIPO_LOGRADOURO()
{
    const QString tipo = FieldByName(QStringLiteral("TIPO_LOGRADOURO")).AsString();
    FTipoLogradouroModel->OpenByCodigo(tipo);
    if (!tipo.isEmpty() && FTipoLogradouroModel->DataSet().IsEmpty()) return QStringLiteral("Tipo do logradouro inválido");
    return QString();
}

QString TdmContratado::CheckLOGRADOURO()
{
    return isEmptyStr(QStringLiteral("LOGRADOURO")) ? QStringLiteral("Logradouro não informado") : QString();
}

QString TdmContratado::CheckNUMERO()
{
    return isEmptyStr(QStringLiteral("NUMERO")) ? QStringLiteral("Número não informado") : QString();
}

// There is no exception for a blank value as in CheckCBOS: whenever the lookup comes back without
// a row, the city is refused.
QString TdmContratado::CheckIBGE_MUNICIPIO()
{
    FMunicipioModel->OpenByPrimaryKey(FieldByName(QStringLiteral("IBGE_MUNICIPIO")).AsString());
    return FMunicipioModel->DataSet().IsEmpty() ? QStringLiteral("Município inválido") : QString();
}

QString TdmContratado::CheckCEP()
{
    return isEmptyStr(QStringLiteral("CEP")) ? QStringLiteral("Cep não informado") : QString();
}

QString TdmContratado::CheckTELEFONE()
{
    return isEmptyStr(QStringLiteral("TELEFONE")) ? QStringLiteral("Telefone não informado") : QString();
}

QString TdmContratado::CheckNUMEROCNES()
{
    return isEmptyStr(QStringLiteral("NUMERO_CNES")) ? QStringLiteral("Cnes não informado") : QString();
}

QString TdmContratado::CheckCBOS()
{
    const QString cbos = FieldByName(QStringLiteral("CBOS")).AsString();
    FTabelaCBOS->OpenByCodigo(cbos);
    if (!cbos.isEmpty() && FTabelaCBOS->DataSet().IsEmpty()) return QStringLiteral("CBOS inválido");
    return QString();
}

QString TdmContratado::CheckCONSELHO()
{
    const QString conselho = FieldByName(QStringLiteral("SIGLA_CONSELHO")).AsString();
    FTabelaConselho->OpenByID(conselho);
    if (!conselho.isEmpty() && FTabelaConselho->DataSet().IsEmpty()) return QStringLiteral("Conselho inválido");
    return QString();
}

QString TdmContratado::CheckUF_CONSELHO()
{
    const QString uf = FieldByName(QStringLiteral("UF_CONSELHO")).AsString().trimmed();
    FTabelaUF->OpenByCodigo(uf);
    if (!uf.isEmpty() && FTabelaUF->DataSet().IsEmpty()) return QStringLiteral("UF do Conselho inválida");
    return QString();
}

// Asks for the parts of the address that go with a street. Without a street it stays silent, since
// CheckLOGRADOURO already reports that. Each message starts with a line break, so several can be
// shown one below the other.
QString TdmContratado::CheckTISS()
{
    if (isEmptyStr(QStringLiteral("LOGRADOURO"))) return QString();
    QString r;
    bool ok = false;
    // The type must be a number other than 0; "0", "00" and text with letters count as not
    // informed.
    const int tipo = FieldByName(QStringLiteral("TIPO_LOGRADOURO")).AsString().trimmed().toInt(&ok);
    if (!ok || tipo == 0) r += QStringLiteral("\rTipo do logradouro não informado");
    if (isEmptyStr(QStringLiteral("NUMERO"))) r += QStringLiteral("\rNúmero não informado");
    if (isEmptyStr(QStringLiteral("IBGE_MUNICIPIO"))) r += QStringLiteral("\rCidade é obrigatória");
    if (ComoNumero(FieldByName(QStringLiteral("CEP")).AsString()) == 0) r += QStringLiteral("\rCEP não informado");
    return r;
}

QString TdmContratado::CheckModel()
{
    QString r = CheckNOME();
    // The CPF goes before the CNPJ on purpose of the result: with both valid in edit, CheckCPF
    // empties the CNPJ and CheckCNPJ then accepts the blank, so the CPF is the one kept.
    r += CheckCPF();
    r += CheckCNPJ();
    r += CheckTIPO_LOGRADOURO();
    r += CheckLOGRADOURO();
    r += CheckIBGE_MUNICIPIO();
    r += CheckCEP();
    r += CheckTISS();
    return r;
}

// ---- saving

void TdmContratado::BeforePost(Dataset &DataSet)
{
    ImpedirNull(DataSet);
    // Whatever key the record carried, it is stored as 1. CopiaParaPrestadorExecutante counts on
    // this when it looks for the codes of a record still being inserted.
    DataSet.FieldByName(QStringLiteral("ID_CONTRATADO")).SetAsInteger(1);
}

TReconcileAction TdmContratado::ReconcileError(const EDatabaseError &E, TUpdateKind UpdateKind)
{
    // Within the save with its provider copy a refusal undoes the whole
    // transaction and keeps the change, instead of cancelling it alone.
    if (FGravando) throw E;
    return TdmBaseDataAccess::ReconcileError(E, UpdateKind);
}

// Runs before the registration is posted, so it reads the values as typed. The provider is found
// by name and both documents; a changed name therefore finds no match and adds a new provider.
void TdmContratado::CopiaParaPrestadorExecutante()
{
    auto texto = [this](const char *campo) { return FieldByName(QString::fromLatin1(campo)).AsString(); };
    TSQLTempVAR busca;
    // COALESCE lets a stored null match the empty text that a blank field passes. If several
    // providers match, the one with the lowest key is updated.
    busca.SQL() = QStringList{QStringLiteral("SELECT ID_PRESTADOR_EXECUTANTE FROM PRESTADOR_EXECUTANTE"),
                              QStringLiteral("WHERE NOME = :NOME AND COALESCE(CPF, '') = :CPF AND COALESCE(CNPJ, '') = :CNPJ"),
                              QStringLiteral("ORDER BY ID_PRESTADOR_EXECUTANTE")};
    busca.Execute(QVariantList{texto("NOME"), texto("CPF"), texto("CNPJ")});
    const bool existe = !busca.DataSet().IsEmpty();

    // The provider modules raise a refusal here, so that the whole save is undone.
    TdmPrestador_Executante prestador;
    prestador.SetRaiseApplyErrors(true);
    if (existe) {
        prestador.OpenByPrimaryKey(busca.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger());
        prestador.DataSet().Edit();
    } else {
        prestador.OpenByPrimaryKey(-1);
        prestador.DataSet().Insert();
        prestador.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).SetAsInteger(0);
    }
    for (const char *campo : {"CBOS", "CNPJ", "CPF", "EMAIL", "NOME", "NUMERO_CNES", "NUMERO_CONSELHO", "TELEFONE", "UF_CONSELHO"})
        prestador.FieldByName(QString::fromLatin1(campo)).SetAsString(texto(campo));
    // Set apart from the loop because the column has another name in each table.
    prestador.FieldByName(QStringLiteral("CONSELHO")).SetAsString(texto("SIGLA_CONSELHO"));
    prestador.DataSet().Post();
    // An existing provider keeps its own codes.
    if (existe) return;

    // Read after Post, since before it a new provider's field holds the 0 set above.
    const int idPrestador = prestador.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger();
    // The stored registration always has the key 1.
    const int idContratado =
        DataSet().State() == DatasetState::dsInsert ? 1 : FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger();
    // A model of its own is walked to the end, so the current row of the codes shown with the
    // registration does not move.
    TdmContratado_Operadora codigos;
    codigos.OpenByContratado(idContratado);
    TdmPrestador_Operadora destino;
    destino.SetRaiseApplyErrors(true);
    for (Dataset &d = codigos.DataSet(); !d.Eof(); d.Next()) {
        // Reopened empty for each code, so every insert starts from a clean set and is posted by
        // itself.
        destino.OpenByPrimaryKey(-1, -1);
        destino.DataSet().Insert();
        destino.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).SetAsInteger(idPrestador);
        destino.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(d.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger());
        destino.FieldByName(QStringLiteral("CODIGO")).SetAsString(d.FieldByName(QStringLiteral("CODIGO")).AsString());
        if (TField *f = destino.DataSet().FindField(QStringLiteral("ULTIMO_LOTE")))
            f->SetAsInteger(d.FieldByName(QStringLiteral("ULTIMO_LOTE")).AsInteger());
        destino.DataSet().Post();
    }
}

bool TdmContratado::GravaContratado(const std::function<void()> &NaMesmaTransacao)
{
    Dataset &d = DataSet();
    // With nothing being edited there is nothing to save: it answers true and NaMesmaTransacao is
    // not run.
    if (!Editando(d)) return true;
    QString erro;
    FGravando = true;
    try {
        Transaction tr(GetConfig().Conexao());
        if (NaMesmaTransacao) NaMesmaTransacao();
        // The copy must precede Post, because it tells a new registration by the dsInsert state.
        // If any step throws, commit is not reached and the transaction ends undone.
        CopiaParaPrestadorExecutante();
        d.Post();
        tr.commit();
    } catch (const EDatabaseError &e) {
        erro = TextoRecusa(e);
    } catch (const EVelmorante &e) {
        erro = e.message();
    }
    FGravando = false;
    if (erro.isEmpty()) return true;
    // Back to editing what was typed: the refused change is still pending.
    if (!Editando(d) && d.Active() && !d.IsEmpty()) d.Edit();
    // Shown after the try block, when the transaction is already closed, so none is held open
    // while the user reads.
    Notify::error(AppTitle(), erro);
    return false;
}

bool TdmContratado::ExcluiContratado()
{
    Dataset &d = DataSet();
    if (!d.Active() || d.IsEmpty()) return false;
    // The key is taken before Cancel, which can change the current row; it is needed for the
    // DELETE and to read the record again after a refusal.
    const int id = FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger();
    if (d.State() != DatasetState::dsBrowse) d.Cancel();
    QString erro;
    FGravando = true;
    try {
        Transaction tr(GetConfig().Conexao());
        SqlQuery codigos(GetConfig().Conexao());
        codigos.exec(QStringLiteral("DELETE FROM CONTRATADO_OPERADORA WHERE ID_CONTRATADO = ?"), {id});
        d.Delete();
        tr.commit();
    } catch (const EDatabaseError &e) {
        erro = TextoRecusa(e);
    } catch (const EVelmorante &e) {
        erro = e.message();
    }
    FGravando = false;
    if (erro.isEmpty()) {
        // The codes are gone from the table, but the open set would still show them.
        FContratadoOperadoraModel->OpenByContratado(-1);
        return true;
    }
    // The stored registration is untouched: read it again to go on editing.
    OpenByPrimaryKey(id);
    if (!d.IsEmpty()) d.Edit();
    Notify::error(AppTitle(), erro);
    return false;
}

// ------------------------------------------------------------ shared instance

TdmContratado &GetContratado()
{
    auto &i = instancia();
    if (!i) {
        // Registered when the instance is first needed, so a program that never asks for the
        // contratado has nothing to free.
        RegistraLiberacaoGlobal(&LiberaContratado);
        // Kept in a local until OpenFirst has succeeded. If the open throws, the shared pointer
        // stays null and the next call tries again, instead of handing out a half-opened instance.
        auto novo = std::make_unique<TdmContratado>();
        novo->OpenFirst();
        i = std::move(novo);
    }
    return *i;
}

// Lets a caller ask without creating the instance and running its queries.
bool ContratadoExiste() { return instancia() != nullptr; }

// References obtained earlier from GetContratado are invalid after this; a later call builds a new
// instance and reads the table again.
void LiberaContratado() { instancia().reset(); }

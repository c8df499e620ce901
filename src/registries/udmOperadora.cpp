/*
 * Opens insurer rows through several lookups, checks their fields and keeps a logo file in step
 * with the saved row. The single-insurer lookups run their query and then AbrirEndpoints, which
 * drops any waiting logo change, sets up the fields and opens the matching web-service rows. A
 * logo change is only remembered at first; AfterPost carries it out once the row is saved, and a
 * cancel forgets it. The Check methods return an empty string when the value is accepted,
 * otherwise the message to show.
 */
#include "registries/udmOperadora.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"
#include "core/uConfig.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "registries/class_Documento.h"
#include "registries/udmOperadoraWebservice.h"
#include "core/uGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kMascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0;_");

// Accepts only the ASCII digits 0 to 9, so digits of other scripts are refused. An empty string
// passes, so callers that need a value must test for that themselves.
bool SoDigitos(const QString &s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// An insurer without a register is stored as '000000' and is shown by its CNPJ instead. The
// expression uses the alias O, so every query that includes it must name OPERADORA that way.
const QString kRegNome = QStringLiteral("IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) || ' - ' || O.NOME_FANTASIA");
} // namespace

// Register 5711 gives "005711", while zero or a negative number gives the CNPJ.
QString TCodigoOperadora::getCodigoAjustado() const
{
    if (REGISTRO_ANS < 1) return CNPJ;
    return QStringLiteral("%1").arg(REGISTRO_ANS, 6, 10, QChar(u'0'));
}

TdmOperadora::TdmOperadora(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("OPERADORA"));
    DataSet().SetKeyFromParams(false);
    // The parent is this module, so Qt deletes the endpoint module along with it.
    FWebservice = new TdmOperadoraWebservice(this);
    DataSet().AfterCancel = [this](Dataset &) {
        FLogoAcao = TLogoAcao::Nenhuma;
        FLogoArquivo.clear();
    };
}

Dataset &TdmOperadora::DatasetWebservices() const { return FWebservice->DataSet(); }

// Must run after the insurer query is open, because it reads the current row. With no row, -1 is
// passed on so that the endpoint query is opened too and does not keep the previous insurer's
// rows.
void TdmOperadora::AbrirEndpoints()
{
    FLogoAcao = TLogoAcao::Nenhuma;
    FLogoArquivo.clear();
    SetupFields();
    FWebservice->OpenByOperadora(DataSet().IsEmpty() ? -1 : FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger());
}

void TdmOperadora::OpenAll(bool Todos)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM OPERADORA"),
                           Todos ? QString() : QStringLiteral("WHERE ATIVO = 'S'"),
                           QStringLiteral("ORDER BY REGISTRO_ANS")};
    Open();
    SetupFields();
}

void TdmOperadora::OpenByPrimaryKey(int ID_OPERADORA)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM OPERADORA WHERE ID_OPERADORA = :ID_OPERADORA")};
    Open({QString::number(ID_OPERADORA)});
    AbrirEndpoints();
}

// The register is compared as six-character text, the form CheckRegistroANS stores, so 5711
// searches for "005711". -1 searches for an empty text, and 0 searches for "000000", the value of
// insurers without a register.
void TdmOperadora::OpenByRegistroANS(int RegistroANS)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM OPERADORA WHERE REGISTRO_ANS = :REGISTRO_ANS ORDER BY ID_OPERADORA")};
    Open({RegistroANS == -1 ? QString() : QStringLiteral("%1").arg(RegistroANS, 6, 10, QChar(u'0'))});
    AbrirEndpoints();
}

void TdmOperadora::OpenByCNPJ(const QString &CNPJ)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM OPERADORA WHERE CNPJ = :CNPJ ORDER BY ID_OPERADORA")};
    Open({CNPJ});
    AbrirEndpoints();
}

void TdmOperadora::OpenByCodigo(const QString &aCodigo)
{
    // The length is measured before trimming, so surrounding spaces count towards the six
    // characters. A shorter text such as "5711" goes to the register search, and "abc" or an empty
    // text becomes -1.
    if (aCodigo.size() > 6) {
        OpenByCNPJ(aCodigo);
        return;
    }
    bool ok = false;
    const int registro = aCodigo.trimmed().toInt(&ok);
    OpenByRegistroANS(ok && registro >= 0 ? registro : -1);
}

// Builds the query from an optional "all" row, one select chosen by tpSelect and a common
// ordering. Each select must keep the three columns of the "all" row in the same order, because
// UNION matches them by position.
void TdmOperadora::OpenComboBox(bool Todas, TTipoSelectOperadoras tpSelect)
{
    QStringList sql;
    // The "all" row has ID 0, and the leading space in ' TODAS' sorts it ahead of the names.
    if (Todas)
        sql << QStringLiteral("SELECT 0 AS ID_OPERADORA, CAST(' TODAS' AS VARCHAR(80)) AS NOME_FANTASIA,")
            << QStringLiteral("  CAST('0 - TODAS' AS VARCHAR(100)) AS REG_NOME FROM RDB$DATABASE")
            << QStringLiteral("UNION");
    const QString lista = QStringLiteral(" O.ID_OPERADORA, O.NOME_FANTASIA, CAST(") + kRegNome
                          + QStringLiteral(" AS VARCHAR(100)) AS REG_NOME");
    // Each insurer is one row of its table: only a join repeats it.
    const QString colunas = QStringLiteral("SELECT DISTINCT") + lista;
    switch (tpSelect) {
    case TTipoSelectOperadoras::slTodos:
        sql << QStringLiteral("SELECT") + lista << QStringLiteral("FROM OPERADORA O");
        break;
    case TTipoSelectOperadoras::slEmGuias:
        sql << colunas << QStringLiteral("FROM GUIA G INNER JOIN OPERADORA O ON G.ID_OPERADORA = O.ID_OPERADORA");
        break;
    case TTipoSelectOperadoras::slEmGuiasNaoEnviadas:
        // A guide counts as not sent when its batch is either NULL or 0, so both forms are tested.
        sql << colunas << QStringLiteral("FROM GUIA G INNER JOIN OPERADORA O ON G.ID_OPERADORA = O.ID_OPERADORA")
            << QStringLiteral("WHERE G.ID_LOTE IS NULL OR G.ID_LOTE = 0");
        break;
    case TTipoSelectOperadoras::slEmLote:
        sql << colunas << QStringLiteral("FROM LOTE LT INNER JOIN OPERADORA O ON LT.ID_OPERADORA = O.ID_OPERADORA");
        break;
    }
    // Column 2 is NOME_FANTASIA; the position is used because it also works for the result of a
    // UNION.
    sql << QStringLiteral("ORDER BY 2");
    GetSQL() = sql;
    Open();
    for (int i = 0; i < DataSet().FieldCount(); ++i) DataSet().Fields(i).SetReadOnly(true);
}

// Attaches the handlers to the fields of the open dataset, so it is called after Open. FindField
// lets it skip a column that the query did not select.
void TdmOperadora::SetupFields()
{
    auto soDigitos = [](TField &, const QVariant &v) {
        if (!v.isNull() && !SoDigitos(v.toString())) throw EVelmorante(QStringLiteral("Informe apenas números"));
    };
    if (TField *f = DataSet().FindField(QStringLiteral("REGISTRO_ANS"))) f->OnValidate = soDigitos;
    if (TField *f = DataSet().FindField(QStringLiteral("CNPJ"))) {
        f->OnValidate = soDigitos;
        f->SetEditMask(kMascaraCNPJ);
        // For display, 14 characters get the mask, as in 12.345.678/0001-95, and other lengths are
        // shown as stored. For editing, the value is padded with zeros to 14 digits, so "123"
        // becomes "00000000000123", and an empty or non-numeric value becomes 14 zeros.
        f->OnGetText = [](const TField &campo, bool display) {
            const QString v = campo.Value().toString();
            if (display) return v.size() == 14 ? class_Documento::FormatMaskText(kMascaraCNPJ, v) : v;
            bool ok = false;
            const qulonglong n = v.toULongLong(&ok);
            return QStringLiteral("%1").arg(ok ? n : 0ULL, 14, 10, QChar(u'0'));
        };
    }
}

// Besides checking, this rewrites the field in its six-digit form, so it has to run before the
// post for the padded value to be saved.
QString TdmOperadora::CheckRegistroANS()
{
    TField *f = DataSet().FindField(QStringLiteral("REGISTRO_ANS"));
    if (!f) return QString();
    const QString registro = f->AsString().trimmed();
    // Every lookup reads the register as six digits: "5711" is kept as
    // "005711", and no register (empty or 0) as "000000".
    if (registro.size() > 6 || !SoDigitos(registro))
        return QStringLiteral("O Registro ANS tem 6 dígitos (apenas números; vazio ou 0 quando a operadora não tem)");
    const QString seis = registro.rightJustified(6, u'0');
    // A dataset in browse state is not being edited, so the field is written only in another state
    // and only when the text really changes.
    if (f->AsString() != seis && DataSet().State() != DatasetState::dsBrowse) f->SetAsString(seis);
    return QString();
}

QString TdmOperadora::CheckCNPJ()
{
    const QString cnpj = FieldByName(QStringLiteral("CNPJ")).AsString().trimmed();
    if (cnpj.isEmpty()) return QStringLiteral("CNPJ não pode ser vazio.");
    if (cnpj.size() != 14 || !SoDigitos(cnpj)) return QStringLiteral("CNPJ deve ter 14 dígitos. (Apenas números)");
    // Length and digits are settled first, so the check-digit test receives exactly 14 digits.
    class_Documento::TCNPJ doc;
    doc.SetNumero(cnpj);
    if (!doc.DigitoEstaCorreto()) return QStringLiteral("CNPJ inválido.");
    return QString();
}

QString TdmOperadora::CheckNomeFantasia()
{
    return isEmptyStr(QStringLiteral("NOME_FANTASIA")) ? QStringLiteral("O Nome de Fantasia é obrigatório") : QString();
}

QString TdmOperadora::CheckRazaoSocial()
{
    return isEmptyStr(QStringLiteral("RAZAO_SOCIAL")) ? QStringLiteral("A Razão Social é obrigatória") : QString();
}

// All four checks run, so the messages of several wrong fields come back together; an empty result
// means the record is accepted.
QString TdmOperadora::CheckRecord() { return CheckRegistroANS() + CheckCNPJ() + CheckNomeFantasia() + CheckRazaoSocial(); }

// Asks each table in the list for one row of this insurer and collects the labels of those that
// have any. A new table that refers to ID_OPERADORA must be added to the list, or its rows will
// not prevent the deletion.
QString TdmOperadora::MotivoEmUso(int ID_OPERADORA)
{
    struct Uso {
        const char *tabela;
        const char *oque;
    };
    static const Uso usos[] = {
        {"GUIA", "guias"},
        {"LOTE", "lotes"},
        {"OPERADORA_WEBSERVICE", "web services"},
        {"CONTRATADO_OPERADORA", "códigos do contratado"},
        {"PRESTADOR_EXECUTANTE_OPERADORA", "códigos de prestadores"},
        {"BENEFICIARIO", "beneficiários"},
        {"RECURSO_GLOSA", "recursos de glosa"},
    };
    QStringList nomes;
    for (const Uso &u : usos) {
        SqlQuery q(GetConfig().Conexao());
        // A table name cannot be a bound parameter, so it comes from the fixed list above, while
        // the ID is bound. FIRST 1 stops at the first match, since only existence matters.
        q.exec(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE ID_OPERADORA = ?").arg(QLatin1String(u.tabela)), {ID_OPERADORA});
        if (q.rowCount() > 0) nomes << QString::fromUtf8(u.oque);
    }
    if (nomes.isEmpty()) return QString();
    // The last label is joined with " e ", as in "guias, lotes e web services".
    const QString lista = nomes.size() == 1 ? nomes.first()
                                            : nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + nomes.last();
    return QStringLiteral("Operadora utilizada em %1, não pode ser excluída").arg(lista);
}

QString TdmOperadora::ArquivoLogomarca(const QString &RegistroANS)
{
    // Only the six digits of the register name the file: no text of the
    // user reaches the path.
    static const QRegularExpression seisDigitos(QStringLiteral("^[0-9]{6}$"));
    if (!seisDigitos.match(RegistroANS).hasMatch()) return QString();
    return QDir(Shell::programFolder()).filePath(QStringLiteral("logomarcas/") + RegistroANS + QStringLiteral(".png"));
}

QString TdmOperadora::ArquivoLogomarca() const
{
    // A row being inserted still has a register to read even if the dataset counts as empty, so
    // emptiness matters only in browse state.
    if (!DataSet().Active() || (DataSet().IsEmpty() && DataSet().State() == DatasetState::dsBrowse)) return QString();
    return ArquivoLogomarca(FieldByName(QStringLiteral("REGISTRO_ANS")).AsString());
}

// Only the path is kept, and the picture is read after the save, so the file must still exist
// then.
void TdmOperadora::SetLogomarcaPendente(const QString &ArquivoPng)
{
    FLogoAcao = TLogoAcao::Gravar;
    FLogoArquivo = ArquivoPng;
}

void TdmOperadora::ExcluirLogomarcaPendente()
{
    FLogoAcao = TLogoAcao::Excluir;
    FLogoArquivo.clear();
}

void TdmOperadora::AfterInsert(Dataset &DataSet)
{
    TdmBaseDataAccess::AfterInsert(DataSet);
    // New insurers start as active, which is what OpenAll(false) selects.
    DataSet.FieldByName(QStringLiteral("ATIVO")).SetAsString(QStringLiteral("S"));
}

void TdmOperadora::AfterPost(Dataset &DataSet)
{
    // The flag is cleared before the base call, during which ReconcileError can set it, so a
    // refusal from an earlier save does not hold back this logo.
    FRecusado = false;
    TdmBaseDataAccess::AfterPost(DataSet);
    // A row the database refused is cancelled: its logo is not written either.
    if (!FRecusado) AplicarLogomarca();
}

TReconcileAction TdmOperadora::ReconcileError(const EDatabaseError &E, TUpdateKind UpdateKind)
{
    FRecusado = true;
    return TdmBaseDataAccess::ReconcileError(E, UpdateKind);
}

void TdmOperadora::AplicarLogomarca()
{
    const TLogoAcao acao = FLogoAcao;
    const QString origem = FLogoArquivo;
    // The request is cleared before any work, so a failure or an early return is not repeated by
    // the next save.
    FLogoAcao = TLogoAcao::Nenhuma;
    FLogoArquivo.clear();
    if (acao == TLogoAcao::Nenhuma) return;
    // The name comes from the register in the row just saved; without a six-digit register the
    // change is dropped.
    const QString destino = ArquivoLogomarca();
    if (destino.isEmpty()) return;
    if (acao == TLogoAcao::Excluir) {
        QFile::remove(destino);
        return;
    }
    // The new picture replaces the old one in one step: a copy that fails
    // leaves the old logo in place.
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) {
        Notify::error(AppTitle(), QStringLiteral("Não foi possível ler a logomarca %1: %2")
                                      .arg(QDir::toNativeSeparators(origem), entrada.errorString()));
        return;
    }
    const QByteArray figura = entrada.readAll();
    try {
        // readAll returns whatever it managed to read, so the error state is tested before
        // writing; otherwise part of a picture could replace the old logo.
        if (entrada.error() != QFileDevice::NoError)
            throw EVelmorante(QStringLiteral("Não foi possível ler a logomarca %1: %2")
                                  .arg(QDir::toNativeSeparators(origem), entrada.errorString()));
        CriaPastaDe(destino);
        GravaArquivoInteiro(destino, figura);
    } catch (const EVelmorante &e) {
        // The row is already posted at this point, so a logo failure is shown to the user and not
        // passed on as a failed save.
        Notify::error(AppTitle(), QStringLiteral("Não foi possível gravar a logomarca. ") + e.message());
    }
}

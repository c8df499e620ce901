/*
 * Keeps the web-service endpoints of an insurer, one service per row, and converts the password
 * column on its way in and out of the database. Reading opens the protected text and writing
 * protects it again, so the rest of the program sees the plain value in the dataset. A fixed list
 * pairs service identifiers with the labels stored in SERVICO, and both lookups and the service
 * check use it. LerCabecalhos turns the OBSERVACAO text into HTTP headers and also serves as that
 * field's check.
 */
#include "registries/udmOperadoraWebservice.h"

#include "core/uGlobal.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "registries/uProtecaoSenha.h"

namespace {
const QString kSenha = QStringLiteral("USER_PASSWORD");

// Tells whether a character may appear in an HTTP header name. The ASCII test comes first because
// isLetterOrNumber also accepts accented letters.
bool CaractereDeToken(QChar c)
{
    if (c.unicode() > 127) return false;
    return c.isLetterOrNumber() || QStringLiteral("!#$%&'*+-.^_`|~").contains(c);
}
} // namespace

TdmOperadoraWebservice::TdmOperadoraWebservice(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("OPERADORA_WEBSERVICE"));
    BindBeforePost();
    // OPERADORA is a text computed by the join in OpenByPrimaryKey and not a column of this table,
    // so it is kept out of the updates.
    SetExcludedFields({QStringLiteral("OPERADORA")});
    // The table's primary key is the update key, whatever the query's parameters.
    DataSet().SetKeyFromParams(false);
    // A password protected with another installation's key is reported once
    // the rows are read, and the row opens without it, so the user can type
    // it again; it is never taken for an empty password.
    DataSet().OnReadColumn = [this](const TField &f, const QVariant &v) {
        if (f.FieldName() != kSenha || v.isNull()) return v;
        try {
            return QVariant(ProtecaoSenha::Abrir(v.toString()));
        } catch (const EVelmorante &e) {
            // One message is held for the whole read: several unreadable rows lead to a single
            // warning, with the text of the last one.
            FSenhaIlegivel = e.message();
            return QVariant();
        }
    };
    // Counterpart of OnReadColumn: the two must stay paired, or stored passwords could not be
    // opened again. NULL passes through unchanged both ways.
    DataSet().OnWriteColumn = [](const TField &f, const QVariant &v) {
        if (f.FieldName() != kSenha || v.isNull()) return v;
        return QVariant(ProtecaoSenha::Proteger(v.toString()));
    };
    // Each entry is identifier=label. The label is what SERVICO holds, so changing one makes
    // CheckSERVICO refuse rows saved with the old text.
    FListaInterna = QStringList{
        QStringLiteral("CANCELA_GUIA=Cancela Guia"),
        QStringLiteral("COMUNICACAO_BENEFICIARIO=Comunicacao Beneficiario"),
        QStringLiteral("ENVIO_DOCUMENTO=Envio Documento"),
        QStringLiteral("ENVIO_ANEXO=Lote Anexo"),
        QStringLiteral("ENVIO_LOTE_GUIAS=Lote Guias"),
        QStringLiteral("RECURSO_GLOSA=Lote Recurso Glosa"),
        QStringLiteral("SOLIC_DEMONSTRATIVO_RETORNO=Solicitacao Demonstrativo Retorno"),
        QStringLiteral("SOLICITACAO_PROCEDIMENTOS=Solicitacao Procedimento"),
        QStringLiteral("SOLICITA_STATUS_AUTORIZACAO=Solicitacao Status Autorizacao"),
        QStringLiteral("SOLIC_STATUS_PROTOCOLO=Solicitacao Status Protocolo"),
        QStringLiteral("SOLIC_STATUS_RECURSO_GLOSA=Solicitacao Status RecursoGlosa"),
        QStringLiteral("VERIFICA_ELEGIBILIDADE=Verifica Elegibilidade"),
    };
}

void TdmOperadoraWebservice::AfterOpen(Dataset &DataSet)
{
    TdmBaseDataAccess::AfterOpen(DataSet);
    if (FSenhaIlegivel.isEmpty()) return;
    const QString texto = FSenhaIlegivel;
    // The stored message is cleared before the warning is shown, so the next open does not report
    // it again.
    FSenhaIlegivel.clear();
    Notify::warning(AppTitle(), texto);
}

void TdmOperadoraWebservice::OpenByOperadora(int ID_Operadora)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = :ID_OPERADORA")};
    Open({QString::number(ID_Operadora)});
}

void TdmOperadoraWebservice::OpenByPrimaryKey(int ID_Operadora, const QString &SERVICO)
{
    GetSQL() = QStringList{
        QStringLiteral("SELECT W.*,"),
        QStringLiteral("  IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) || ' - ' || O.NOME_FANTASIA AS OPERADORA"),
        QStringLiteral("FROM OPERADORA_WEBSERVICE W"),
        QStringLiteral("  LEFT OUTER JOIN OPERADORA O ON O.ID_OPERADORA = W.ID_OPERADORA"),
        QStringLiteral("WHERE W.ID_OPERADORA = :ID_OPERADORA AND W.SERVICO = :SERVICO")};
    Open({QString::number(ID_Operadora), SERVICO});
}

void TdmOperadoraWebservice::PovoarListaServico(QStringList &Lista) const
{
    Lista.clear();
    for (const QString &par : FListaInterna) Lista << par.section(u'=', 1);
}

QString TdmOperadoraWebservice::ServicoFromIdentificador(const QString &aIdentificador) const
{
    for (const QString &par : FListaInterna)
        if (par.section(u'=', 0, 0) == aIdentificador) return par.section(u'=', 1);
    return QString();
}

// The comparison is exact, including case, and an unknown label gives an empty string, which
// CheckSERVICO reads as "not in the list".
QString TdmOperadoraWebservice::IdentificadorFromServico(const QString &aServico) const
{
    for (const QString &par : FListaInterna)
        if (par.section(u'=', 1) == aServico) return par.section(u'=', 0, 0);
    return QString();
}

// Reads one Nome=valor pair per line, splitting at the first equals sign: "X-Id = a=b" gives the
// name "X-Id" and the value "a=b". One bad line discards the whole result and fills Erro; success
// clears Erro. Erro may be null when the caller does not need the message.
QList<QPair<QByteArray, QByteArray>> TdmOperadoraWebservice::LerCabecalhos(const QString &Observacao, QString *Erro)
{
    QList<QPair<QByteArray, QByteArray>> saida;
    const QStringList linhas = QString(Observacao).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas.at(i);
        // Blank lines are skipped but still counted, so the number in the message matches the line
        // the user sees.
        if (linha.trimmed().isEmpty()) continue;
        const int igual = linha.indexOf(u'=');
        // A line without an equals sign gets an empty name, which the next test rejects.
        const QString nome = igual < 0 ? QString() : linha.left(igual).trimmed();
        const QString valor = igual < 0 ? QString() : linha.mid(igual + 1).trimmed();
        bool ok = !nome.isEmpty();
        for (const QChar c : nome) ok = ok && CaractereDeToken(c);
        // Control characters other than tab are refused, so a value cannot break the header line;
        // an empty value is allowed.
        for (const QChar c : valor) ok = ok && (c == u'\t' || (c >= u' ' && c != QChar(0x7f)));
        if (!ok) {
            if (Erro)
                *Erro = QStringLiteral("Cabeçalho HTTP inválido na linha %1 (use Nome=valor, sem quebras de linha)").arg(i + 1);
            return {};
        }
        saida.append({nome.toLatin1(), valor.toUtf8()});
    }
    if (Erro) Erro->clear();
    return saida;
}

QString TdmOperadoraWebservice::CheckSERVICO()
{
    const QString s = FieldByName(QStringLiteral("SERVICO")).AsString().trimmed();
    if (s.isEmpty()) return QStringLiteral("O Nome do serviço é obrigatório");
    if (IdentificadorFromServico(s).isEmpty()) return QStringLiteral("Serviço desconhecido: escolha um serviço da lista");
    return QString();
}

QString TdmOperadoraWebservice::CheckENDERECO()
{
    if (FieldByName(QStringLiteral("ENDERECO")).AsString().trimmed().isEmpty())
        return QStringLiteral("O endereço do serviço é obrigatório");
    return QString();
}

QString TdmOperadoraWebservice::CheckOBSERVACAO()
{
    QString erro;
    // The headers themselves are discarded here; using the same parser means that text accepted on
    // saving can also be read later.
    LerCabecalhos(FieldByName(QStringLiteral("OBSERVACAO")).AsString(), &erro);
    return erro;
}

QString TdmOperadoraWebservice::CheckUSER_NAME() { return QString(); }

QString TdmOperadoraWebservice::CheckUSER_PASSWORD() { return QString(); }

QString TdmOperadoraWebservice::CheckModel()
{
    return CheckSERVICO() + CheckENDERECO() + CheckOBSERVACAO() + CheckUSER_NAME() + CheckUSER_PASSWORD();
}

// Completes the row before it is saved. A new row without a positive insurer ID takes
// FID_Operadora, while an ID already set, or a row being edited, keeps its value.
void TdmOperadoraWebservice::BeforePost(Dataset &DataSet)
{
    ImpedirNull(DataSet);
    TField &id = DataSet.FieldByName(QStringLiteral("ID_OPERADORA"));
    if (DataSet.State() == DatasetState::dsInsert && id.AsInteger() <= 0) id.SetAsInteger(FID_Operadora);
}

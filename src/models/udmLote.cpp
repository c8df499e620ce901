/*
 * Creates, opens, lists and prunes the rows of LOTE, and reads or moves the generator that numbers
 * them. CriaLoteExportacao posts a row without a message and returns its number, which BeforePost
 * draws on the way to the database; GravaXML later fills that row once the schema accepts the
 * text. A row whose XML stays null is what DeleteLotesEmptys removes. The insurer's row sits in an
 * inner model that OpenByPrimaryKey and CheckID_OPERADORA both move.
 */
#include "models/udmLote.h"
#include "tiss/xml/uPastasSchemasTISS.h"

#include "core/uGlobal.h"
#include "core/uConfig.h"
#include "platform/Errors.h"
#include "registries/udmOperadora.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QDate>

namespace {
// The column order matters: OpenAllInnerAnexos sorts its union by position, where 1 is ID_LOTE and
// 3 is DATA_GERACAO. A query using this list must name the tables LT and OP.
const QString kColunasLista = QStringLiteral(
    "LT.ID_LOTE, LT.ID_OPERADORA, CAST(LT.DATA_GERACAO AS DATE) AS DATA_GERACAO, LT.SEQUENCIA, LT.VERSAO_TISS, "
    "OP.REGISTRO_ANS ||'-'|| OP.NOME_FANTASIA AS OPERADORA, ") + TdmLote::SqlSituacaoEnvio(QStringLiteral("LT")) + QStringLiteral(" AS ENVIO");

// Reads the first column of the first row. No row and a null both give 0, so a caller cannot tell
// them from a stored 0.
qint64 Escalar(const QString &sql)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(sql);
    return q.rowCount() && q.value(0, 0).isValid() ? q.value(0, 0).toLongLong() : 0;
}
} // namespace

TdmLote::TdmLote(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("LOTE"));
    BindBeforePost();
    // A refused batch row must stop its generator or export, not leave it
    // stamping guides with a batch that does not exist.
    SetRaiseApplyErrors(true);
    FOperadoraModel = new TdmOperadora(this);
}

Dataset &TdmLote::DatasetOperadora() const { return FOperadoraModel->DataSet(); }

void TdmLote::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    TField &id = DataSet.FieldByName(QStringLiteral("ID_LOTE"));
    // Only an id of 0 draws a number: a new row arrives here without one, while a row edited by
    // GravaXML keeps its own. A generator does not roll back, so an insert that fails afterwards
    // leaves a gap.
    if (id.AsInteger() == 0) {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT GEN_ID(GEN_LOTE_ID, 1) as ID_LOTE FROM RDB$DATABASE"));
        id.SetAsInteger(q.value(0, 0).toInt());
    }
}

QString TdmLote::SqlSituacaoEnvio(const QString &Lote)
{
    // COALESCE is needed because joining a null with || makes the whole text null. A null protocol
    // needs none: the comparison is then unknown and IIF takes its empty branch. With state R and
    // message 'guia 12' the row reads 'Recusado: guia 12'; a null or unlisted state falls to ELSE.
    return QStringLiteral("CAST(CASE %1.ENVIO_SITUACAO "
                          "WHEN 'E' THEN 'Enviado' || IIF(%1.ENVIO_PROTOCOLO > '', ' - protocolo ' || %1.ENVIO_PROTOCOLO, '') "
                          "WHEN 'R' THEN 'Recusado: ' || COALESCE(%1.ENVIO_MENSAGEM, '') "
                          "WHEN 'N' THEN 'Não enviado: ' || COALESCE(%1.ENVIO_MENSAGEM, '') "
                          "WHEN 'S' THEN '%2 - ' || COALESCE(%1.ENVIO_MENSAGEM, '') "
                          "ELSE 'Aguardando envio' END AS VARCHAR(1100))")
        .arg(Lote, QString::fromUtf8(kSemConfirmacao));
}

int TdmLote::CriaLoteExportacao(int Operadora, int VersaoTiss)
{
    OpenByPrimaryKey(-1, true);
    Dataset &d = DataSet();
    d.Append();
    FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(Operadora);
    FieldByName(QStringLiteral("DATA_GERACAO")).SetAsDate(QDate::currentDate());
    // A version of 0 or below becomes 430, the same default as the declaration; any positive
    // number is stored as given.
    FieldByName(QStringLiteral("VERSAO_TISS")).SetAsInteger(VersaoTiss > 0 ? VersaoTiss : 430);
    d.Post();
    // The number can be read only after Post, because BeforePost fills it in. No transaction is
    // started or committed here.
    return FieldByName(QStringLiteral("ID_LOTE")).AsInteger();
}

void TdmLote::OpenByPrimaryKey(int ID_LOTE, bool XML)
{
    GetSQL() = QStringList{QStringLiteral("SELECT"),
                           QStringLiteral("  ID_LOTE, ID_OPERADORA, DATA_GERACAO, SEQUENCIA, VERSAO_TISS")
                               + (XML ? QStringLiteral(", XML") : QString()),
                           QStringLiteral("FROM LOTE"),
                           QStringLiteral("WHERE ID_LOTE = :ID_LOTE")};
    Open({QString::number(ID_LOTE)});
    // With no lot found the insurer is still reopened, by -1, so the inner model is not left on
    // the insurer of the lot opened before.
    FOperadoraModel->OpenByPrimaryKey(DataSet().IsEmpty() ? -1 : FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger());
}

void TdmLote::GravaXML(int ID_LOTE, const QString &XML)
{
    // The blank test and the schema test both come before the lot is opened, so a refused message
    // leaves the row and the current result set untouched.
    if (XML.trimmed().isEmpty()) throw EVelmorante(QStringLiteral("A mensagem do lote está vazia"));
    // Every road that stores a lot's message comes here before its commit:
    // what the schema refuses never reaches the lot, a file or the send window.
    TFalhaMensagemTISS falha;
    if (!MensagemTISSValida(XML, PastasSchemasTISS(GetConfig().Entry(QStringLiteral("SCHEMA_DIR"))), falha))
        throw EVelmorante(falha.Texto());
    OpenByPrimaryKey(ID_LOTE, true);
    // A number kept from earlier may belong to a row that DeleteLotesEmptys has removed since, and
    // there would be nothing to edit.
    if (DataSet().IsEmpty()) throw EVelmorante(QStringLiteral("O lote %1 não existe").arg(ID_LOTE));
    DataSet().Edit();
    FieldByName(QStringLiteral("XML")).SetAsString(XML);
    DataSet().Post();
}

void TdmLote::OpenAllInnerGuias(bool Solicitacao, bool Faturamento, int ID_LOTE)
{
    // EXISTS over the lot index: a join with DISTINCT would sort every guide row of every lot.
    QString guias = QStringLiteral("SELECT 1 FROM GUIA G WHERE G.ID_LOTE = LT.ID_LOTE");
    // Each false flag rules out its own kinds, and one remaining guide is enough to list the lot.
    // With only Solicitacao set, a lot holding an SO and an SP still appears because of the SO.
    // With both false, only guides of kinds outside the two lists count.
    if (!Solicitacao) guias += QStringLiteral(" AND G.TIPO_GUIA NOT IN ('A', 'SO', 'SI', 'SPR')");
    if (!Faturamento) guias += QStringLiteral(" AND G.TIPO_GUIA NOT IN ('SP', 'HI', 'RI', 'OD', 'CS')");
    QStringList sql{QStringLiteral("SELECT ") + kColunasLista,
                    QStringLiteral("FROM LOTE LT"),
                    QStringLiteral("INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = LT.ID_OPERADORA)"),
                    QStringLiteral("WHERE LT.ID_LOTE > 0"),
                    QStringLiteral(" AND EXISTS (") + guias + u')'};
    QStringList valores;
    // The condition and its value are added together, so Open receives one value for the one
    // parameter, or none at all.
    if (ID_LOTE > 0) {
        sql << QStringLiteral(" AND LT.ID_LOTE = :ID_LOTE");
        valores << QString::number(ID_LOTE);
    }
    sql << QStringLiteral("ORDER BY LT.DATA_GERACAO DESC, LT.ID_LOTE DESC");
    GetSQL() = sql;
    Open(valores);
}

void TdmLote::OpenAllInnerAnexos()
{
    // The first half takes lots reached through the annex tables, the second those reached through
    // GUIA.ID_LOTE_SI; both leave out a lot that has any guide by ID_LOTE. In a lot with mixed
    // annexes the CASE order decides: QUI before RAD, RAD before OPM. UNION merges only rows equal
    // in every column, TIPO_ANEXO included, and the final ORDER BY sorts both halves together.
    GetSQL() = QStringList{
        // Each lot once, its kind the first found: EXISTS through the annexes' lot index, no sort of joined rows.
        QStringLiteral("SELECT ") + kColunasLista + QStringLiteral(","),
        QStringLiteral("  CAST(CASE WHEN EXISTS (SELECT 1 FROM GUIA_ANEXO_QUI AQ WHERE AQ.ID_LOTE = LT.ID_LOTE) THEN 'QUI'"),
        QStringLiteral("       WHEN EXISTS (SELECT 1 FROM GUIA_ANEXO_RAD AR WHERE AR.ID_LOTE = LT.ID_LOTE) THEN 'RAD'"),
        QStringLiteral("       WHEN EXISTS (SELECT 1 FROM GUIA_ANEXO_OPME AO WHERE AO.ID_LOTE = LT.ID_LOTE) THEN 'OPM'"),
        QStringLiteral("       ELSE '' END AS VARCHAR(3)) AS TIPO_ANEXO"),
        QStringLiteral("FROM LOTE LT"),
        QStringLiteral("INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = LT.ID_OPERADORA)"),
        QStringLiteral("WHERE LT.ID_LOTE > 0"),
        QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM GUIA WHERE ID_LOTE = LT.ID_LOTE)"),
        QStringLiteral("  AND (EXISTS (SELECT 1 FROM GUIA_ANEXO_QUI AQ WHERE AQ.ID_LOTE = LT.ID_LOTE)"),
        QStringLiteral("    OR EXISTS (SELECT 1 FROM GUIA_ANEXO_RAD AR WHERE AR.ID_LOTE = LT.ID_LOTE)"),
        QStringLiteral("    OR EXISTS (SELECT 1 FROM GUIA_ANEXO_OPME AO WHERE AO.ID_LOTE = LT.ID_LOTE))"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT ") + kColunasLista + QStringLiteral(","),
        QStringLiteral("  CAST('SID' AS VARCHAR(3)) AS TIPO_ANEXO"),
        QStringLiteral("FROM LOTE LT"),
        QStringLiteral("INNER JOIN OPERADORA OP ON (OP.ID_OPERADORA = LT.ID_OPERADORA)"),
        QStringLiteral("WHERE LT.ID_LOTE > 0"),
        QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM GUIA WHERE ID_LOTE = LT.ID_LOTE)"),
        QStringLiteral("  AND EXISTS (SELECT 1 FROM GUIA ASI WHERE ASI.ID_LOTE_SI = LT.ID_LOTE)"),
        QStringLiteral("ORDER BY 3 DESC, 1 DESC")};
    Open();
}

void TdmLote::DeleteLotesEmptys()
{
    Connection &c = GetConfig().Conexao();
    SqlQuery vazios(c);
    vazios.exec(QStringLiteral("SELECT ID_LOTE FROM LOTE WHERE XML IS NULL ORDER BY ID_LOTE"));
    // One lot at a time: a lot whose row another workstation holds while it
    // writes the message is left to it instead of failing the whole removal;
    // any other refusal (a lost connection) is raised.
    for (const auto &linha : vazios.rows()) {
        try {
            Transaction tr(c);
            SqlQuery q(c);
            // XML IS NULL is tested again because the list was read earlier: a lot that received
            // its message since then matches no row and stays.
            q.exec(QStringLiteral("DELETE FROM LOTE WHERE ID_LOTE = ? AND XML IS NULL"), {linha[0]});
            tr.commit();
        } catch (const EDatabaseError &e) {
            // The transaction object is already destroyed, without its commit, when this runs.
            // After a lock conflict the loop goes on with the next lot; a rethrown error ends it,
            // and lots committed before remain removed.
            if (!IsLockConflict(e)) throw;
        }
    }
}

int TdmLote::GetUltimoLote()
{
    // A step of 0 reads the generator without moving it. The number may therefore belong to a lot
    // that was never committed or is already deleted.
    return static_cast<int>(Escalar(QStringLiteral("SELECT GEN_ID( GEN_LOTE_ID, 0) FROM RDB$DATABASE")));
}

void TdmLote::ValidaUltimoLote(int Valor)
{
    if (Valor < 0) throw EVelmorante(QStringLiteral("O número do último lote não pode ser negativo"));
    // Going below a batch would hand its number out again: one that exists,
    // or one whose message was stored once and the insurer may hold, though
    // its row was deleted since (the mark the database keeps for it).
    const qint64 maior = Escalar(QStringLiteral("SELECT MAXVALUE(COALESCE((SELECT MAX(ID_LOTE) FROM LOTE), 0), "
                                                "COALESCE((SELECT MAX(ID_LOTE) FROM LOTE_GRAVADO), 0)) FROM RDB$DATABASE"));
    // COALESCE turns the null MAX of an empty table into 0, since MAXVALUE with a null argument
    // gives null. If LOTE ends at 120 and LOTE_GRAVADO at 125, then 124 is refused and 125
    // accepted.
    if (Valor < maior)
        throw EVelmorante(QStringLiteral("O número do último lote não pode ser menor que o do lote %1, já gerado").arg(maior));
}

// The statements take no parameters: the text carries only an integer of ours.
void TdmLote::SetUltimoLote(int Valor)
{
    // The check raises before the statement is sent, so a refused value leaves the generator where
    // it was.
    ValidaUltimoLote(Valor);
    GetConfig().Conexao().executeImmediate(QStringLiteral("SET GENERATOR GEN_LOTE_ID TO ") + QString::number(Valor));
}

void TdmLote::UpdateUltimoLote(int Valor)
{
    ValidaUltimoLote(Valor);
    GetConfig().Conexao().executeImmediate(QStringLiteral("ALTER SEQUENCE GEN_LOTE_ID RESTART WITH ") + QString::number(Valor));
}

QString TdmLote::CheckModel()
{
    // The texts are joined without a separator. That reads well while CheckID_OPERADORA alone can
    // return one; a second check with a text would run into it.
    return CheckID_LOTE() + CheckID_OPERADORA() + CheckDATA_GERACAO() + CheckSEQUENCIA() + CheckVERSAO_TISS() + CheckXML();
}

QString TdmLote::CheckID_LOTE() { return QString(); }

QString TdmLote::CheckID_OPERADORA()
{
    const int operadora = FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    // The insurer is opened even for 0, which keeps the inner model in step with the field. An id
    // of 0 then passes, and only a non-zero id without an insurer row is refused.
    FOperadoraModel->OpenByPrimaryKey(operadora);
    if (operadora != 0 && FOperadoraModel->DataSet().IsEmpty()) return QStringLiteral("OPERADORA inválida");
    return QString();
}

QString TdmLote::CheckDATA_GERACAO() { return QString(); }
QString TdmLote::CheckSEQUENCIA() { return QString(); }
QString TdmLote::CheckVERSAO_TISS() { return QString(); }
QString TdmLote::CheckXML() { return QString(); }

/*
 * Reads fields of a module's current row without demanding that they exist, checks and numbers
 * annex items, deletes annexes with their items, and builds the annex queries. The typed readers
 * go through Valor and turn a closed module, an unknown field or a null into 0, empty text or an
 * empty date. Numbering has a fixed order: Inicia or Posicao opens a transaction and locks the
 * annex row, the caller writes the item, then Conclui commits or Abandona rolls back. The
 * deletions take the tables and key column of a kind from kTabelasAnexo.
 */
#include "models/uAnexoUtil.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uMensagemValidacao.h"
#include "core/udmBaseDataAccess.h"
#include "platform/Connection.h"
#include "registries/udmTBL_Cid10.h"
#include "tiss/writers/uValoresMensagemTISS.h"

#include <QThread>

namespace AnexoUtil {

// A misspelt field name reads as empty and raises nothing, so the names passed must match the
// module's query.
QVariant Valor(const TdmBaseDataAccess &dm, const QString &campo)
{
    Dataset &ds = dm.DataSet();
    if (!ds.Active()) return {};
    const TField *f = ds.FindField(campo);
    if (!f) return {};
    return f->Value();
}

// A result of 0 can mean a stored zero, an empty field or text that is no number; callers that
// must tell them apart need Valor.
int Inteiro(const TdmBaseDataAccess &dm, const QString &campo)
{
    const QVariant v = Valor(dm, campo);
    if (!v.isValid() || v.isNull()) return 0;
    // The raw amount counts ten-thousandths and the division drops the fraction: 12.5 is held as
    // 125000 and gives 12.
    if (v.userType() == qMetaTypeId<Currency>())
        return static_cast<int>(v.value<Currency>().raw() / 10000);
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 0;
}

Currency Numero(const TdmBaseDataAccess &dm, const QString &campo)
{
    const QVariant v = Valor(dm, campo);
    if (!v.isValid() || v.isNull()) return Currency();
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
    // Tested before the integer conversion, which would also succeed on a double and lose its
    // fraction.
    if (v.typeId() == QMetaType::Double) return Currency::fromDouble(v.toDouble());
    bool ok = false;
    // The text "12" is taken here as 12 units. Text with decimals fails this conversion and goes
    // to parse, and what parse rejects becomes the default Currency.
    const qlonglong n = v.toLongLong(&ok);
    if (ok) return Currency::fromUnits(n);
    return Currency::parse(v.toString()).value_or(Currency());
}

QString Texto(const TdmBaseDataAccess &dm, const QString &campo)
{
    const QVariant v = Valor(dm, campo);
    if (!v.isValid() || v.isNull()) return QString();
    return v.toString();
}

// An empty column is accepted before any query runs. A guide id without a row gets the same
// default version as a guide without one. Database errors are not caught here and reach the
// caller.
QString RecusaDaMensagem(const TdmBaseDataAccess &dm, int Guia, QStringView Anexo, QStringView Pai,
                         QStringView Elemento, const QString &Coluna)
{
    const QVariant v = Valor(dm, Coluna);
    if (!v.isValid() || v.isNull()) return QString();
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT VERSAO_TISS FROM GUIA WHERE ID_GUIA = ?"), {Guia});
    // A guide without a version yet is written in the one a new guide gets.
    const int versao = q.rowCount() && q.value(0, 0).toInt() > 0 ? q.value(0, 0).toInt() : 430;
    return RecusaValorTISS(LimiteValorTISS(Anexo, Pai, Elemento, versao), Numero(dm, Coluna), versao);
}

bool DataVazia(const TdmBaseDataAccess &dm, const QString &campo)
{
    const QVariant v = Valor(dm, campo);
    if (!v.isValid() || v.isNull()) return true;
    // Only the date part counts, so 30/12/1899 with a time of day is still an empty date.
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    // 30/12/1899 is the zero of the old date arithmetic, never a date someone gave.
    return !d.isValid() || d == QDate(1899, 12, 30);
}

bool EmEdicao(const TdmBaseDataAccess &dm)
{
    const DatasetState s = dm.DataSet().State();
    return s == DatasetState::dsEdit || s == DatasetState::dsInsert;
}

// SQL cannot bind table and column names, so these go into the text and must be names fixed in the
// program. The values are bound.
int ContaItens(const QString &itemTable, const QString &keyColumn, int id, const QString &numero)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND NUMERO = ?").arg(itemTable, keyColumn),
           {id, numero});
    return q.rowCount() ? q.value(0, 0).toInt() : 0;
}

// Items numbered 1, 2 and 5 give 6: gaps are not filled. The answer holds only while the annex row
// is locked, as in Inicia; without the lock two screens can get the same number.
int ProximaSequencia(const QString &itemTable, const QString &alias, const QString &keyColumn, int id,
                     const QString &numero)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT MAX(SEQUENCIA) AS SEQUENCIA FROM %1 %2 WHERE %2.%3 = ? AND %2.NUMERO = ?")
               .arg(itemTable, alias, keyColumn),
           {id, numero});
    // MAX over no items still returns one row, holding null, so both the missing row and the null
    // lead to 1.
    const QVariant maior = q.rowCount() ? q.value(0, 0) : QVariant();
    return (maior.isNull() ? 0 : maior.toInt()) + 1;
}

bool SequenciaOcupada(const QString &itemTable, const QString &keyColumn, int id, const QString &numero, int sequencia)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND NUMERO = ? AND SEQUENCIA = ?").arg(itemTable, keyColumn),
           {id, numero, sequencia});
    return q.rowCount() && q.value(0, 0).toInt() > 0;
}

// Returns the message to show, or an empty text when the number is acceptable. It runs without a
// lock, so it only warns early; Posicao repeats the test under the lock when saving.
QString CheckSequenciaNova(const TdmBaseDataAccess &dm, const TNumeracaoItem &Numeracao, const QString &itemTable,
                           const QString &keyColumn)
{
    const int sequencia = Inteiro(dm, QStringLiteral("SEQUENCIA"));
    if (sequencia <= 0) return QStringLiteral("Sequencia é obrigatório");
    // A row already stored would find its own number in the table and be refused, so only new rows
    // are tested.
    if (!dm.DataSet().Active() || dm.DataSet().UpdateStatus() != TUpdateStatus::usInserted) return QString();
    // The offered number needs no query, since Posicao replaces it with the next free one if
    // another screen took it.
    if (sequencia == Numeracao.Oferecida()) return QString();
    try {
        if (SequenciaOcupada(itemTable, keyColumn, Inteiro(dm, keyColumn), Texto(dm, QStringLiteral("NUMERO")), sequencia))
            return TNumeracaoItem::MensagemOcupada();
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
    return QString();
}

QString TNumeracaoItem::MensagemOcupada() { return QStringLiteral("Sequência já cadastrada neste anexo"); }

// Suppose 4 was offered and 4 is typed. If it is still free, 4 is used; if another screen stored
// it meanwhile, the next number, 5, is given. A typed 2 that is taken raises, and a typed 9 that
// is free is kept. On return the transaction is still open, and the caller must end it with
// Conclui or Abandona.
int TNumeracaoItem::Posicao(const QString &tabelaAnexo, const QString &tabelaItem, const QString &alias,
                            const QString &chave, int id, const QString &numero, int Digitada)
{
    const int proxima = Inicia(tabelaAnexo, tabelaItem, alias, chave, id, numero);
    if (Digitada <= 0) return proxima;
    try {
        if (!SequenciaOcupada(tabelaItem, chave, id, numero, Digitada)) return Digitada;
        if (Digitada == FOferecida) return proxima;
        throw EVelmorante(MensagemOcupada());
    } catch (...) {
        // Ends the transaction before the error goes on, or the annex would stay locked while the
        // user reads the message.
        FTransacao.reset();
        throw;
    }
}

// Both are defined here because the header only declares Transaction, and unique_ptr needs the
// complete type to destroy it.
TNumeracaoItem::TNumeracaoItem() = default;
TNumeracaoItem::~TNumeracaoItem() = default;

int TNumeracaoItem::Inicia(const QString &tabelaAnexo, const QString &tabelaItem, const QString &alias,
                           const QString &chave, int id, const QString &numero)
{
    FTransacao.reset();   // left by a save that stopped before writing
    // The old transaction had to end first: assigning alone would build the new one while the old
    // still held its lock.
    FTransacao = std::make_unique<Transaction>(GetConfig().Conexao());
    try {
        // A lock held elsewhere ends our wait in a conflict once its owner
        // commits; the next attempt then sees the other item.
        for (int tentativa = 0;; ++tentativa) {
            try {
                SqlQuery q(GetConfig().Conexao());
                // The query is run for its lock, which lasts until the transaction ends; the
                // result is not read. An annex not stored yet has no row to lock, so it must be
                // saved before its items are numbered.
                q.exec(QStringLiteral("SELECT NUMERO FROM %1 WHERE %2 = ? AND NUMERO = ? WITH LOCK").arg(tabelaAnexo, chave),
                       {id, numero});
                break;
            } catch (const EDatabaseError &) {
                // Attempts 0 to 20 make 21 tries with 20 pauses of 50 ms, one second besides the
                // time spent waiting for the lock. Any database error is retried, not just a
                // conflict, and the last one is passed on.
                if (tentativa >= 20) throw;
                QThread::msleep(50);
            }
        }
        // Read only after the lock is held, so that items committed by its previous owner are
        // counted.
        return ProximaSequencia(tabelaItem, alias, chave, id, numero);
    } catch (...) {
        FTransacao.reset();
        throw;
    }
}

void TNumeracaoItem::Conclui()
{
    if (!FTransacao) return;
    // Moved out before the commit, so the member is empty even if the commit raises, and a later
    // Abandona has nothing to undo.
    auto t = std::move(FTransacao);
    t->commit();
}

void TNumeracaoItem::Abandona() { FTransacao.reset(); }

QString CheckCID(TdmBaseDataAccess &dm, TdmTBL_Cid10 &cid, const QString &campo, const QString &mensagem)
{
    try {
        const QString codigo = Texto(dm, campo).trimmed().toUpper();
        try {
            // Opened even for an empty code, so the lookup no longer shows the description of the
            // previous one. A typed " a09 " is searched as "A09".
            cid.OpenByPrimaryKey(codigo);
        } catch (const std::exception &e) {
            return MensagemErroBanco(e);
        }
        if (codigo.isEmpty()) return QString();
        if (cid.DataSet().IsEmpty()) return mensagem;
        const QString guardado = cid.FieldByName(QStringLiteral("CODIGO")).AsString();
        // Written only while the row is being edited and the text differs, so checking an
        // unchanged row does not modify it.
        if (EmEdicao(dm) && Texto(dm, campo) != guardado) dm.FieldByName(campo).SetAsString(guardado);
        return QString();
    } catch (const EVelmorante &) {
        return mensagem;
    }
}

// 0 gives "00", 5 gives "05" and 18 gives "18"; longer numbers are not cut. Text that is no number
// is returned trimmed.
QString TabelaProcedimento(const TdmBaseDataAccess &dm, const QString &campo)
{
    const QVariant v = Valor(dm, campo);
    if (!v.isValid() || v.isNull()) return QString();
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok) return v.toString().trimmed();
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

namespace {
// Each annex kind: its table, its item table and the column holding the guide.
struct TTabelasAnexo {
    const char *tipo, *anexo, *itens, *chave;
};
// OPM differs from the other two in its key column and in the OPME ending of its tables. A kind
// missing here matches no row, and the deletions below then do nothing for it.
constexpr TTabelasAnexo kTabelasAnexo[] = {{"QUI", "GUIA_ANEXO_QUI", "GUIA_I_ANEXO_QUI", "CODIGO"},
                                           {"RAD", "GUIA_ANEXO_RAD", "GUIA_I_ANEXO_RAD", "CODIGO"},
                                           {"OPM", "GUIA_ANEXO_OPME", "GUIA_I_ANEXO_OPME", "ID_GUIA"}};
} // namespace

void ExcluiAnexoNaoGravado(const QString &Tipo, int Chave, const QString &Numero)
{
    for (const TTabelasAnexo &t : kTabelasAnexo) {
        if (Tipo != QLatin1String(t.tipo)) continue;
        Connection &c = GetConfig().Conexao();
        Transaction tr(c);
        SqlQuery q(c);
        const QString onde = QStringLiteral(" WHERE %1 = ? AND NUMERO = ?").arg(QLatin1String(t.chave));
        // Items go before the annex they refer to. If either deletion raises, the commit is not
        // reached and both are kept.
        q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t.itens) + onde, {Chave, Numero});
        q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t.anexo) + onde, {Chave, Numero});
        tr.commit();
    }
}

// Without NUMERO in the condition, the deletions take all annexes of the guide in the three kinds.
// Nothing is committed here.
void ExcluiAnexosDaGuia(Connection &c, int ID_GUIA)
{
    SqlQuery q(c);
    for (const TTabelasAnexo &t : kTabelasAnexo) {
        const QString onde = QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(t.chave));
        q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t.itens) + onde, {ID_GUIA});
        q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t.anexo) + onde, {ID_GUIA});
    }
}

void ExcluiItensDoAnexo(Connection &c, const QString &Tipo, int Chave, const QString &Numero)
{
    for (const TTabelasAnexo &t : kTabelasAnexo) {
        if (Tipo != QLatin1String(t.tipo)) continue;
        SqlQuery q(c);
        q.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND NUMERO = ?").arg(QLatin1String(t.itens), QLatin1String(t.chave)),
               {Chave, Numero});
    }
}

namespace {
// The pointer leads into a constant table and stays valid; an unknown kind gives null.
const TTabelasAnexo *TabelasDe(const QString &Tipo)
{
    for (const TTabelasAnexo &t : kTabelasAnexo)
        if (Tipo == QLatin1String(t.tipo)) return &t;
    return nullptr;
}
} // namespace

// The key and number are copied now, so the returned function still works after the row is gone or
// the module has moved to another one. It needs only the connection whose transaction it should
// join.
std::function<void(Connection &)> ItensDoAnexo(const TdmBaseDataAccess &dm, const QString &Tipo)
{
    const TTabelasAnexo *t = TabelasDe(Tipo);
    if (!t) return {};
    const QVariant chave = Valor(dm, QLatin1String(t->chave));
    const QVariant numero = Valor(dm, QStringLiteral("NUMERO"));
    if (chave.isNull() || numero.isNull()) return {};
    const int id = chave.toInt();
    const QString nro = numero.toString();
    return [Tipo, id, nro](Connection &c) { ExcluiItensDoAnexo(c, Tipo, id, nro); };
}

void GravaAnexo(TdmBaseDataAccess &dm, const QString &Tipo)
{
    Dataset &d = dm.DataSet();
    // The status and key are read before ApplyUpdates, while the row still counts as inserted.
    const std::function<void(Connection &)> sobras =
        d.UpdateStatus() == TUpdateStatus::usInserted ? ItensDoAnexo(dm, Tipo) : std::function<void(Connection &)>();
    // An empty function means a row already stored, an unknown kind or a row without its key:
    // there is nothing to clear, so the update is applied without opening a transaction here.
    if (!sobras) {
        d.ApplyUpdates(-1);
        return;
    }
    Connection &c = GetConfig().Conexao();
    Transaction tr(c);
    sobras(c);
    // A result above 0 means rows that failed. Leaving without the commit rolls back, which also
    // restores the leftover items just deleted.
    if (d.ApplyUpdates(-1) > 0) return;
    tr.commit();
}

} // namespace AnexoUtil

// The parameter takes the name of the key column: with ID_GUIA the condition reads A.ID_GUIA =
// :ID_GUIA, so the caller must bind under that name. The outer join keeps annexes whose guide
// names no requesting professional.
QStringList SqlAnexosDaGuia(const QString &tabela, const QString &chave)
{
    return {QStringLiteral("SELECT"),
            QStringLiteral("   A.* "),
            QStringLiteral("  ,B.NOME AS BENEFICIARIO "),
            QStringLiteral("  ,G.NRO_GUIA_PRESTADOR AS GUIA"),
            QStringLiteral("  ,PS.NOME AS PRESTADOR_SOLIC"),
            QStringLiteral("FROM"),
            QStringLiteral("  ") + tabela + QStringLiteral(" A"),
            QStringLiteral("  INNER JOIN GUIA G ON (G.ID_GUIA = A.%1)").arg(chave),
            QStringLiteral("  INNER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = G.ID_BENEFICIARIO)"),
            QStringLiteral("  LEFT OUTER JOIN PRESTADOR_EXECUTANTE PS ON (PS.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_SOLIC)"),
            QStringLiteral("WHERE"),
            QStringLiteral("  A.%1 = :%1").arg(chave)};
}

// The key column is returned as ID_GUIA whatever its name in the table, so one reader serves each
// kind. Binding ID_LOTE as 0 lists the annexes in no lot; 15 lists those of lot 15.
QStringList SqlAnexosDoLote(const QString &tabela, const QString &chave)
{
    return {QStringLiteral("SELECT"),
            QStringLiteral("  G.NRO_GUIA_PRESTADOR"),
            QStringLiteral("  ,B.NOME AS BENEFICIARIO"),
            QStringLiteral("  ,PS.NOME AS PRESTADOR"),
            QStringLiteral("  ,G.TIPO_GUIA"),
            QStringLiteral("  ,A.%1 AS ID_GUIA").arg(chave),
            QStringLiteral("  ,A.NUMERO AS NRO_ANEXO"),
            QStringLiteral("FROM"),
            QStringLiteral("  ") + tabela + QStringLiteral(" A"),
            QStringLiteral("  INNER JOIN GUIA G ON (G.ID_GUIA = A.%1)").arg(chave),
            QStringLiteral("  INNER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = G.ID_BENEFICIARIO)"),
            QStringLiteral("  LEFT OUTER JOIN PRESTADOR_EXECUTANTE PS ON (PS.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_SOLIC)"),
            QStringLiteral("WHERE"),
            // An annex in no batch holds 0 or null (written so the lot's index serves).
            QStringLiteral("  (A.ID_LOTE = :ID_LOTE OR (A.ID_LOTE IS NULL AND :ID_LOTE = 0))")};
}

// Both forms need CODIGO and NUMERO bound. With semNumero the number is the one to leave out, so
// an annex is not found as its own predecessor. The key column is fixed as CODIGO, so the table
// given must have it.
QStringList SqlAnexoPorChave(const QString &tabela, bool semNumero)
{
    if (!semNumero)
        return {QStringLiteral("SELECT"), QStringLiteral("  * "), QStringLiteral("FROM"), QStringLiteral("  ") + tabela,
                QStringLiteral("WHERE"), QStringLiteral("  CODIGO = :CODIGO AND"), QStringLiteral("  NUMERO = :NUMERO")};
    // An annex without a diagnosis date never counts as the latest.
    return {QStringLiteral("SELECT FIRST (1)"), QStringLiteral("  * "), QStringLiteral("FROM"), QStringLiteral("  ") + tabela,
            QStringLiteral("WHERE"), QStringLiteral("  CODIGO = :CODIGO AND"), QStringLiteral("  NUMERO <> :NUMERO"),
            QStringLiteral("ORDER BY"), QStringLiteral("  DIAG_DATA DESC NULLS LAST")};
}

/*
 * Opens, checks and saves the lines of a guide (GUIA_ITEM rows) and keeps the guide's totals in
 * step with them. The base class holds the queries, the numbering of positions, the save and the
 * check of values against TISS limits; the derived classes for procedures, expenses, OPM and
 * dental procedures add their lookups, defaults and checks. A new item gets its defaults in
 * OnNewRecord, its key and final position in BeforePostItem under a lock on the guide, and its
 * commit together with the totals in AfterPost. A check returns an empty text when it accepts the
 * value, otherwise the message to show.
 */
#include "models/udmGUIA_ITEM.h"

#include "models/udmGUIA.h"

#include "core/uConfig.h"
#include "core/uMensagemValidacao.h"
#include "core/uGlobal.h"
#include "models/udmGuia_Item_Equipe.h"
#include "models/udmInternalCentroConsumo.h"
#include "models/udmInternalDente.h"
#include "models/udmInternalRegiao.h"
#include "models/udmInternalTecnicaUtilizada.h"
#include "models/udmInternalTipoDespesa.h"
#include "models/udmInternalViaAcesso.h"
#include "registries/udmProcedimento.h"
#include "tiss/writers/uValoresMensagemTISS.h"

#include <QRegularExpression>
#include <QThread>

namespace {
Connection &Conexao() { return GetConfig().Conexao(); }

// Reads a query value whatever type the driver returned: null or invalid gives a default Currency,
// a Currency is taken as it is, a double is converted, and the rest is read as an integer for
// fromUnits.
Currency ComoMoeda(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return Currency();
    if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
    if (v.typeId() == QMetaType::Double) return Currency::fromDouble(v.toDouble());
    return Currency::fromUnits(v.toLongLong());
}

// A column name that a caller passes must be a plain name of GUIA_ITEM.
bool ColunaDoItem(const QString &Campo)
{
    // Compiled once, on the first call. Only capitals, digits and underscores pass, with a letter
    // first, so the text can hold no space, quote or SQL operator.
    static const QRegularExpression nome(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!nome.match(Campo).hasMatch()) return false;
    SqlQuery q(Conexao());
    // Firebird pads RDB$FIELD_NAME with spaces, hence the TRIM before it is compared with the name
    // passed in.
    q.exec(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'GUIA_ITEM'"
                          " AND TRIM(RDB$FIELD_NAME) = ?"),
           {Campo});
    return q.rowCount() > 0;
}
} // namespace

TdmGUIA_ITEM::TdmGUIA_ITEM(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA_ITEM"));
    // Rows are written by the table's primary key, whatever a query filters on.
    DataSet().SetKeyFromParams(false);
    // The hooks capture this, so the dataset must not fire them after the module is gone.
    // AfterPost and AfterDelete are not assigned here; both first run the TdmBaseDataAccess
    // version.
    FCds->OnNewRecord = [this](Dataset &d) { OnNewRecord(d); };
    FCds->BeforePost = [this](Dataset &d) { BeforePostItem(d); };
    FCds->AfterCancel = [this](Dataset &d) { AfterCancel(d); };
    // A refused save reaches the screen, which keeps what was typed.
    SetRaiseApplyErrors(true);
    FProcedimentoModel = new TdmProcedimento(this);
}

TdmGUIA_ITEM::~TdmGUIA_ITEM() = default;

Dataset &TdmGUIA_ITEM::DatasetProcedimento() const { return FProcedimentoModel->DataSet(); }

// A closed dataset or a column the query did not bring gives an empty text, so checks can ask for
// a column without testing for it first.
QString TdmGUIA_ITEM::Texto(const QString &Campo) const
{
    if (!FCds->Active()) return QString();
    TField *f = FCds->FindField(Campo);
    return f ? f->AsString() : QString();
}

// Closed dataset, missing column, null and a value that is no integer all come back as 0. A caller
// that must tell null from 0 has to look at the field itself.
int TdmGUIA_ITEM::Inteiro(const QString &Campo) const
{
    if (!FCds->Active()) return 0;
    TField *f = FCds->FindField(Campo);
    if (!f || f->IsNull()) return 0;
    bool ok = false;
    const int v = f->Value().toInt(&ok);
    return ok ? v : 0;
}

bool TdmGUIA_ITEM::DataPreenchida(const QString &Campo) const
{
    if (!FCds->Active()) return false;
    TField *f = FCds->FindField(Campo);
    if (!f || f->IsNull()) return false;
    const QDate d = f->AsDate();
    // 1899-12-30 is day zero of Delphi-style dates, so a date stored as 0 counts as not filled in.
    return d.isValid() && d > QDate(1899, 12, 30);
}

// ---------------------------------------------------------------- opening

void TdmGUIA_ITEM::OpenByPrimaryKey(int ID_GUIA_ITEM)
{
    // Clears what OpenByGuia may have excluded on this same object; here every column comes from
    // GUIA_ITEM itself.
    SetExcludedFields({});
    GetSQL() = QStringList{QStringLiteral("SELECT"), QStringLiteral("  *"), QStringLiteral("FROM"),
                           QStringLiteral("  GUIA_ITEM"), QStringLiteral("WHERE"),
                           QStringLiteral("  ID_GUIA_ITEM = :ID_GUIA_ITEM")};
    Open({QString::number(ID_GUIA_ITEM)});
    // Must follow Open, because the lookups take their keys from the row just loaded.
    OpenDetails();
}

void TdmGUIA_ITEM::OpenByGuia(int ID_GUIA)
{
    // The description comes from the joined PROCEDIMENTO row and is no column of GUIA_ITEM, so it
    // goes on the list of excluded fields.
    SetExcludedFields({QStringLiteral("PROCEDIMENTO_DESCRICAO")});
    // The outer join keeps an item whose procedure is not in PROCEDIMENTO; its description is then
    // null.
    QStringList sql{QStringLiteral("SELECT"),
                    QStringLiteral("  IG.*,"),
                    QStringLiteral("  P.DESCRICAO AS PROCEDIMENTO_DESCRICAO"),
                    QStringLiteral("FROM GUIA_ITEM IG"),
                    QStringLiteral("LEFT OUTER JOIN PROCEDIMENTO P ON (P.TABELA = IG.PROCEDIMENTO_TABELA AND P.CODIGO = IG.PROCEDIMENTO_CODIGO)"),
                    QStringLiteral("WHERE IG.ID_GUIA = :ID_GUIA")};
    QStringList valores{QString::number(ID_GUIA)};
    // A negative kind means no filter. 0 is a real kind, the one procedures use, so the test has
    // to be >= 0 and not > 0.
    if (TipoItem() >= 0) {
        sql << QStringLiteral("  AND IG.TIPO_ITEM = :TIPO_ITEM");
        // Values are matched to parameters by position: the guide first, then the kind, in the
        // order they appear in the SQL.
        valores << QString::number(TipoItem());
    }
    // The key settles the order of items that share a SEQUENCIA, so the list comes out the same
    // each time.
    sql << QStringLiteral("ORDER BY IG.SEQUENCIA, IG.ID_GUIA_ITEM");
    GetSQL() = sql;
    Open(valores);
}

void TdmGUIA_ITEM::OpenDetails()
{
    // With no row the procedure is opened with empty keys, so that the lookup does not go on
    // showing the one of an earlier item.
    const bool comLinha = FCds->Active() && !FCds->IsEmpty();
    FProcedimentoModel->OpenByPrimaryKey(comLinha ? Texto(QStringLiteral("PROCEDIMENTO_TABELA")) : QString(),
                                         comLinha ? Texto(QStringLiteral("PROCEDIMENTO_CODIGO")) : QString());
}

// ---------------------------------------------------------------- new item and save

int TdmGUIA_ITEM::NewSequenciaItem(int ID_GUIA)
{
    // Highest position plus one: a guide with 1, 2 and 5 gets 6, and gaps are not filled. An empty
    // guide gets 1 through the COALESCE. Nothing is reserved, so the number is only firm while the
    // caller holds the guide's lock.
    SqlQuery q(Conexao());
    q.exec(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) + 1 FROM GUIA_ITEM WHERE ID_GUIA = ?"), {ID_GUIA});
    return q.rowCount() ? q.value(0, 0).toInt() : 1;
}

void TdmGUIA_ITEM::OnNewRecord(Dataset &DataSet)
{
    // The mark belongs to one item: left over from the previous one, it could make BeforePostItem
    // move a link the clerk chose.
    FVinculadoAoProprio = false;
    // 0 stands for no key yet; BeforePostItem draws the real one from the generator when it finds
    // it.
    DataSet.FieldByName(QStringLiteral("ID_GUIA_ITEM")).SetAsInteger(0);
    // Offered while the item is typed; taken meanwhile by another screen, it
    // is drawn again when the item is saved.
    FSequenciaOferecida = NewSequenciaItem(FID_GUIA);
    DataSet.FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(FSequenciaOferecida);
}

// The item's own row is left out, so an item saved again under its own position does not collide
// with itself. With key 0, as for a new item, all saved rows of the guide count.
bool TdmGUIA_ITEM::SequenciaOcupada(int ID_GUIA, int SEQUENCIA, int ID_GUIA_ITEM)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ? AND SEQUENCIA = ? AND ID_GUIA_ITEM <> ?"),
           {ID_GUIA, SEQUENCIA, ID_GUIA_ITEM});
    return q.rowCount() && q.value(0, 0).toInt() > 0;
}

// Works on the table directly and not on the open dataset. Team, item and totals change in one
// transaction, so an error on the way leaves the commit undone.
void TdmGUIA_ITEM::ExcluiItemNaoGravado(int ID_GUIA_ITEM)
{
    if (ID_GUIA_ITEM <= 0) return;
    Transaction tr(Conexao());
    SqlQuery q(Conexao());
    // The guide has to be read before the delete, since afterwards no row tells whose totals to
    // write. If the item does not exist, guia stays 0 and the totals are left alone.
    q.exec(QStringLiteral("SELECT ID_GUIA FROM GUIA_ITEM WHERE ID_GUIA_ITEM = ?"), {ID_GUIA_ITEM});
    const int guia = q.rowCount() && !q.value(0, 0).isNull() ? q.value(0, 0).toInt() : 0;
    q.exec(QStringLiteral("DELETE FROM GUIA_ITEM_EQUIPE WHERE ID_GUIA_ITEM = ?"), {ID_GUIA_ITEM});
    q.exec(QStringLiteral("DELETE FROM GUIA_ITEM WHERE ID_GUIA_ITEM = ?"), {ID_GUIA_ITEM});
    if (guia > 0) TdmGUIA::GravaTotaisDosItens(guia);
    tr.commit();
}

// Needs an open transaction on the connection, since the row lock lasts only as long as the
// transaction does.
void TdmGUIA_ITEM::TravaGuia(int ID_GUIA)
{
    // Another workstation saving an item of the same guide holds the lock
    // until it commits; its commit makes our wait end in a conflict, and a
    // new attempt then sees its item.
    for (int tentativa = 0;; ++tentativa) {
        try {
            SqlQuery q(Conexao());
            q.exec(QStringLiteral("SELECT ID_GUIA FROM GUIA WHERE ID_GUIA = ? WITH LOCK"), {ID_GUIA});
            return;
        } catch (const EDatabaseError &) {
            // Attempts 0 to 19 wait 50 ms and try again; the one numbered 20, the 21st, passes the
            // error on. The pauses add up to 1 second, besides what the database itself waits. Any
            // database error is retried, not only a lock conflict.
            if (tentativa >= 20) throw;
            QThread::msleep(50);
        }
    }
}

// Gives a new row its key and final position. For an inserted row with FSequenciaNoPost set, it
// returns with FTransacaoPost still open and the guide locked; AfterPost commits it, and a failure
// or AfterCancel drops it. Other rows leave without a transaction, and AfterPost then updates the
// totals in one of its own.
void TdmGUIA_ITEM::BeforePostItem(Dataset &DataSet)
{
    FTransacaoPost.reset();   // left by a save that stopped before applying
    ImpedirNull(DataSet);
    TField &chave = DataSet.FieldByName(QStringLiteral("ID_GUIA_ITEM"));
    // Drawn only while the key is 0, so a row posted again after a refusal keeps the key it
    // already has.
    if (chave.AsInteger() == 0)
        chave.SetAsInteger(static_cast<int>(Conexao().GenId(QStringLiteral("GEN_GUIA_ITEM_ID"))));
    // A save the database refused comes back in edit state, still to be inserted.
    if (DataSet.UpdateStatus() != TUpdateStatus::usInserted || !FSequenciaNoPost) return;
    // The position is read and the row written in one transaction, while
    // the guide is locked: two screens on one guide get two positions.
    FTransacaoPost = std::make_unique<Transaction>(Conexao());
    try {
        const int idGuia = DataSet.FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
        // The lock comes before any reading of positions; read earlier, the highest position could
        // be out of date by the time the row is written.
        TravaGuia(idGuia);
        TField &sequencia = DataSet.FieldByName(QStringLiteral("SEQUENCIA"));
        const int digitada = sequencia.IsNull() ? 0 : sequencia.AsInteger();
        int posicao = digitada;
        // Suppose 4 was offered. Still free, it is kept. Taken meanwhile, with 4 now the highest,
        // the item moves to 5. If 6 was offered and the clerk typed a 4 that is taken, the save is
        // refused. Empty, zero or negative always draws a new position.
        if (digitada <= 0) {
            posicao = NewSequenciaItem(idGuia);
        } else if (SequenciaOcupada(idGuia, digitada, chave.AsInteger())) {
            // The number offered was taken by another screen: the next one.
            // One the clerk typed is refused, and the screen keeps it.
            if (digitada != FSequenciaOferecida) throw EVelmorante(MensagemSequenciaOcupada());
            posicao = NewSequenciaItem(idGuia);
        }
        sequencia.SetAsInteger(posicao);
        // An expense linked to itself has to follow its own move: SEQUENCIA 4 becoming 5 takes
        // ITEM_VINCULADO from 4 to 5. The comparison with the old number leaves alone a link
        // changed by hand afterwards, say to 2.
        TField *vinculado = DataSet.FindField(QStringLiteral("ITEM_VINCULADO"));
        if (FVinculadoAoProprio && vinculado && vinculado->AsInteger() == digitada)
            vinculado->SetAsInteger(posicao);
    } catch (...) {
        // Dropped before the error goes on; kept, it would hold the guide's lock until the next
        // post or cancel while the screen shows the message.
        FTransacaoPost.reset();
        throw;
    }
}

QString TdmGUIA_ITEM::MensagemSequenciaOcupada() { return QStringLiteral("Sequência já cadastrada nesta guia"); }

// Ends what BeforePostItem began. The base version goes first, and if it throws, the pending
// transaction is dropped and the error goes on to the screen.
void TdmGUIA_ITEM::AfterPost(Dataset &DataSet)
{
    try {
        TdmBaseDataAccess::AfterPost(DataSet);
    } catch (...) {
        FTransacaoPost.reset();
        throw;
    }
    const int guia = DataSet.FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
    if (FTransacaoPost) {
        try {
            // Written before the commit, so that a new item and the totals that include it become
            // visible to other workstations together. If the totals fail, the item is not
            // committed either.
            TdmGUIA::GravaTotaisDosItens(guia);
        } catch (...) {
            FTransacaoPost.reset();
            throw;
        }
        FTransacaoPost->commit();
        FTransacaoPost.reset();
    } else {
        // No transaction is pending for an edited row, or when FSequenciaNoPost is off, so the
        // totals get their own lock and commit.
        AcompanhaGuia(guia);
    }
}

// The lock is taken before the totals are worked out, so two workstations on one guide do so one
// after the other and the later one sees the other's items. No guide, 0 or less, means nothing to
// do.
void TdmGUIA_ITEM::AcompanhaGuia(int ID_GUIA)
{
    if (ID_GUIA <= 0) return;
    Transaction tr(Conexao());
    TravaGuia(ID_GUIA);
    TdmGUIA::GravaTotaisDosItens(ID_GUIA);
    tr.commit();
}

void TdmGUIA_ITEM::AfterDelete(Dataset &DataSet)
{
    // By now the deleted row can no longer be read, so the guide comes from what DependentesDe
    // noted. The exchange sets it back to 0 at once, which keeps a later delete from using an old
    // guide even if the next call throws.
    const int guia = std::exchange(FGuiaExcluida, 0);
    TdmBaseDataAccess::AfterDelete(DataSet);
    AcompanhaGuia(guia);
}

// Gives up a save that was refused after the position was taken, and with it the lock on the
// guide.
void TdmGUIA_ITEM::AfterCancel(Dataset &) { FTransacaoPost.reset(); }

// Hands back the work that removes the item's team rows, to run on the connection it is given. It
// also notes the guide for AfterDelete, so it must run while the row to delete is still current.
TdmBaseDataAccess::TDependentes TdmGUIA_ITEM::DependentesDe(Dataset &DataSet)
{
    TField *chave = DataSet.FindField(QStringLiteral("ID_GUIA_ITEM"));
    const int id = chave && !chave->IsNull() ? chave->AsInteger() : 0;
    TField *guia = DataSet.FindField(QStringLiteral("ID_GUIA"));
    FGuiaExcluida = guia && !guia->IsNull() ? guia->AsInteger() : 0;
    // A row without a key was not saved and has no team rows, so there is nothing to hand back.
    if (id <= 0) return {};
    // The key is captured by value, because the dataset may stand on another row when this runs.
    return [id](Connection &c) {
        SqlQuery q(c);
        q.exec(QStringLiteral("DELETE FROM GUIA_ITEM_EQUIPE WHERE ID_GUIA_ITEM = ?"), {id});
    };
}

// ---------------------------------------------------------------- earlier values

Currency TdmGUIA_ITEM::GetLastValue(const QString &TAB, const QString &COD, const QString &TU, const QString &VA,
                                    const QString &ID_OPERADORA, const QString &Field)
{
    // Finds the latest earlier value of one column for a procedure. Without both table and code
    // there is nothing to look for, and the answer is a default Currency, the same as when no
    // earlier item is found.
    if (TAB.trimmed().isEmpty() || COD.trimmed().isEmpty()) return Currency();
    // The pattern in ColunaDoItem accepts capitals only, so " valor_total " has to become
    // "VALOR_TOTAL" first.
    const QString campo = Field.trimmed().toUpper();
    // A column name cannot be bound as a parameter and is put into the SQL text below; this check
    // must stay ahead of that.
    if (!ColunaDoItem(campo)) throw EVelmorante(QStringLiteral("Campo inválido: ") + Field);

    bool ok = false;
    int operadora = ID_OPERADORA.trimmed().toInt(&ok);
    // No insurer given (empty, or "0" before the guide has one): the one of
    // the module's own guide, never a guess from other insurers' values.
    if (!ok || operadora <= 0) {
        SqlQuery g(Conexao());
        g.exec(QStringLiteral("SELECT ID_OPERADORA FROM GUIA WHERE ID_GUIA = ?"), {FID_GUIA});
        operadora = g.rowCount() && !g.value(0, 0).isNull() ? g.value(0, 0).toInt() : 0;
        if (operadora <= 0) return Currency();
    }

    // A single arg call replaces both places of %1. The test > 0 also skips nulls, so an item left
    // without a value does not hide an older one that has it.
    const QString base = QStringLiteral("SELECT FIRST 1 GI.%1 FROM GUIA_ITEM GI"
                                        " INNER JOIN GUIA G ON (G.ID_GUIA = GI.ID_GUIA)"
                                        " WHERE GI.PROCEDIMENTO_TABELA = ? AND GI.PROCEDIMENTO_CODIGO = ?"
                                        " AND GI.%1 > 0")
                             .arg(campo);
    // The highest key counts as the latest item; the DATA column plays no part.
    const QString ordem = QStringLiteral(" ORDER BY GI.ID_GUIA_ITEM DESC");
    struct Rodada {
        QString condicao;
        QVariantList valores;
    };
    // Searches from the closest match to the widest: same technique, access route and insurer,
    // then same insurer, then any insurer. For insurer 7, item 50 of that insurer wins over a
    // newer item 60 of insurer 9, because the second search already finds it.
    std::vector<Rodada> rodadas;
    // One of the two filled in is enough to add this search, but it compares both columns.
    if (!TU.isEmpty() || !VA.isEmpty())
        rodadas.push_back({QStringLiteral(" AND GI.TECNICA_UTILIZADA = ? AND GI.VIA_ACESSO = ? AND G.ID_OPERADORA = ?"),
                           {TU, VA, operadora}});
    rodadas.push_back({QStringLiteral(" AND G.ID_OPERADORA = ?"), {operadora}});
    rodadas.push_back({QString(), {}});
    for (const Rodada &r : rodadas) {
        SqlQuery q(Conexao());
        // The values of each search follow TAB and COD, just as its condition follows the base
        // text; a new condition has to keep that order.
        q.exec(base + r.condicao + ordem, QVariantList{TAB, COD} + r.valores);
        if (q.rowCount()) return ComoMoeda(q.value(0, 0));
    }
    return Currency();
}

// ---------------------------------------------------------------- checks

QString TdmGUIA_ITEM::CheckModel() { return QString(); }
QString TdmGUIA_ITEM::CheckID_GUIA_ITEM() { return QString(); }
QString TdmGUIA_ITEM::CheckID_GUIA() { return QString(); }
// Accepts an offered number on a new row without asking the database, since BeforePostItem
// replaces it if it was taken. A number the clerk typed or changed is looked up here, so the
// message comes before the save.
QString TdmGUIA_ITEM::CheckSEQUENCIA()
{
    const int sequencia = Inteiro(QStringLiteral("SEQUENCIA"));
    // Empty: the next free position is taken when the item is saved; the
    // one offered is drawn again if another screen took it.
    if (sequencia <= 0 || !FCds->Active()) return QString();
    if (FCds->UpdateStatus() == TUpdateStatus::usInserted && sequencia == FSequenciaOferecida) return QString();
    // If the query did not bring ID_GUIA, or the row has none yet, the module's own guide is used.
    const int guia = FCds->FindField(QStringLiteral("ID_GUIA")) ? Inteiro(QStringLiteral("ID_GUIA")) : FID_GUIA;
    try {
        if (SequenciaOcupada(guia > 0 ? guia : FID_GUIA, sequencia, Inteiro(QStringLiteral("ID_GUIA_ITEM"))))
            return MensagemSequenciaOcupada();
    } catch (const std::exception &e) {
        // A failed query becomes the check's message and does not leave as an exception, so the
        // screen shows it like any other refusal.
        return MensagemErroBanco(e);
    }
    return QString();
}

// The derived classes set 0 for procedures, 1 for expenses and 2 for OPM. A null reads as 0 and
// passes.
QString TdmGUIA_ITEM::CheckTIPO_ITEM()
{
    const int tipo = Inteiro(QStringLiteral("TIPO_ITEM"));
    return tipo >= 0 && tipo <= 2 ? QString() : QStringLiteral("TIPO do item da guia inválido");
}

// Also reloads the procedure lookup from the codes now in the row, so after this call
// DatasetProcedimento shows the procedure just checked, or nothing if it does not exist.
QString TdmGUIA_ITEM::CheckProcedimento()
{
    try {
        FProcedimentoModel->OpenByPrimaryKey(Texto(QStringLiteral("PROCEDIMENTO_TABELA")),
                                             Texto(QStringLiteral("PROCEDIMENTO_CODIGO")));
        if (!FProcedimentoModel->DataSet().IsEmpty()) return QString();
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
    return QStringLiteral("Procedimento inválido");
}

// Only guides of type HI need a team. The count comes from the table, so members typed but not yet
// saved do not count.
QString TdmGUIA_ITEM::CheckEquipe(int ID_GUIA_ITEM, const QString &TIPO_GUIA)
{
    if (TIPO_GUIA.trimmed() != QStringLiteral("HI")) return QString();
    int membros = 0;
    try {
        SqlQuery q(Conexao());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE WHERE ID_GUIA_ITEM = ?"), {ID_GUIA_ITEM});
        membros = q.rowCount() ? q.value(0, 0).toInt() : 0;
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
    return membros > 0 ? QString() : QStringLiteral("É necessário cadastrar pelo menos um Profissional");
}

// ================================================================ kinds

namespace {
// Tells the two empty cases apart: -1 when there is no row at all, 0 when the row is there but the
// column is null or missing.
QVariant CodigoInteiro(const TdmGUIA_ITEM &dm, const QString &campo)
{
    if (!dm.DataSet().Active() || dm.DataSet().IsEmpty()) return -1;
    TField *f = dm.DataSet().FindField(campo);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString CodigoTexto(const TdmGUIA_ITEM &dm, const QString &campo)
{
    if (!dm.DataSet().Active() || dm.DataSet().IsEmpty()) return QString();
    TField *f = dm.DataSet().FindField(campo);
    return f ? f->AsString() : QString();
}
} // namespace

// ---------------------------------------------------------------- procedures

TdmGuiaItemProcedimento::TdmGuiaItemProcedimento(QObject *parent) : TdmGUIA_ITEM(parent)
{
    FViaAcesso = new TdmInternalViaAcesso(this);
    FTecnicaUtilizada = new TdmInternalTecnicaUtilizada(this);
    FEquipe = new TdmGuia_Item_Equipe(this);
}

Dataset &TdmGuiaItemProcedimento::DatasetInternalViaAcesso() const { return FViaAcesso->DataSet(); }
Dataset &TdmGuiaItemProcedimento::DatasetInternalTecnicaUtilizada() const { return FTecnicaUtilizada->DataSet(); }
Dataset &TdmGuiaItemProcedimento::DatasetGuia_Item_Equipe() const { return FEquipe->DataSet(); }

// The base call loads the procedure; the lookups here then follow the codes of the same row.
void TdmGuiaItemProcedimento::OpenDetails()
{
    TdmGUIA_ITEM::OpenDetails();
    FViaAcesso->OpenByCodigo(CodigoTexto(*this, QStringLiteral("VIA_ACESSO")));
    FTecnicaUtilizada->OpenByCodigo(CodigoTexto(*this, QStringLiteral("TECNICA_UTILIZADA")));
    const QVariant item = CodigoInteiro(*this, QStringLiteral("ID_GUIA_ITEM"));
    // The -1 for no row becomes 0 here, the same key a new item has before it is saved.
    FEquipe->OpenByGuia_Item(item.toInt() < 0 ? 0 : item.toInt());
}

void TdmGuiaItemProcedimento::OnNewRecord(Dataset &DataSet)
{
    // The base version goes first: it sets the temporary key and offers the position, and this one
    // adds what is particular to procedures.
    TdmGUIA_ITEM::OnNewRecord(DataSet);
    DataSet.FieldByName(QStringLiteral("TIPO_ITEM")).SetAsInteger(0);
    DataSet.FieldByName(QStringLiteral("TIPO_DESPESA")).SetAsInteger(0);
}

QString TdmGuiaItemProcedimento::CheckDATA()
{
    const QString tipo = FTipo_Guia.trimmed();
    if ((tipo == QStringLiteral("HI") || tipo == QStringLiteral("SP")) && !DataPreenchida(QStringLiteral("DATA")))
        return QStringLiteral("Data Execução é obrigatório");
    return QString();
}

QString TdmGuiaItemProcedimento::CheckGRAU_PARTICIPACAO()
{
    if (FTipo_Guia.trimmed() == QStringLiteral("HI") && Texto(QStringLiteral("GRAU_PARTICIPACAO")).isEmpty())
        return QStringLiteral("Grau de Participação é obrigatório");
    return QString();
}

// Shared by the value checks of all kinds of item. It works out where the value stands in the TISS
// message of the guide's type and asks for the limit there. Coluna is the column read, Elemento
// the message element, Item is "despesa" for lines sent as expenses, and Campo is the name shown
// if a negative value is refused.
QString TdmGUIA_ITEM::CheckValorTISS(const QString &Coluna, const QString &Item, const QString &Elemento,
                                     const QString &Campo) const
{
    TField *f = FCds->Active() ? FCds->FindField(Coluna) : nullptr;
    // An empty value passes: whether a field is obligatory is not decided here.
    if (!f || f->IsNull()) return QString();
    const Currency valor = f->AsCurrency();
    const int guia = FCds->FindField(QStringLiteral("ID_GUIA")) ? Inteiro(QStringLiteral("ID_GUIA")) : FID_GUIA;
    SqlQuery q(Conexao());
    q.exec(QStringLiteral("SELECT VERSAO_TISS, TIPO_GUIA FROM GUIA WHERE ID_GUIA = ?"), {guia});
    // A guide without a version yet is written in the one a new guide gets.
    const int versao = q.rowCount() && q.value(0, 0).toInt() > 0 ? q.value(0, 0).toInt() : 430;
    // The expense screens are opened without the guide's type: their limits are still its own.
    const QString tipo = !FTipo_Guia.trimmed().isEmpty() ? FTipo_Guia.trimmed()
                                                        : (q.rowCount() ? q.value(0, 1).toString().trimmed() : QString());

    // Where the line goes in the message of its guide type.
    QString elementoGuia, caminho, elemento = Elemento;
    // A type not listed leaves elementoGuia empty, and the limit is then looked up with that.
    if (tipo == u"SP") elementoGuia = QStringLiteral("guiaSP-SADT");
    else if (tipo == u"RI") elementoGuia = QStringLiteral("guiaResumoInternacao");
    else if (tipo == u"HI") elementoGuia = QStringLiteral("guiaHonorarios");
    else if (tipo == u"OD") elementoGuia = QStringLiteral("guiaOdonto");
    else if (tipo == u"SO") elementoGuia = QStringLiteral("solicitacaoOdontologia");
    else if (tipo == u"A") elementoGuia = QStringLiteral("solicitacaoSP-SADT");
    else if (tipo == u"SI") elementoGuia = QStringLiteral("solicitacaoInternacao");
    else if (tipo == u"SPR") elementoGuia = QStringLiteral("solicitacaoProrrogacao");
    // The expense test has to come first, because expense lines use the same path in every guide
    // type. With type HI and Item "despesa" the path is outrasDespesas/despesa/servicosExecutados,
    // not the one for fees.
    if (Item == u"despesa") caminho = QStringLiteral("outrasDespesas/despesa/servicosExecutados");
    else if (tipo == u"OD") caminho = QStringLiteral("procedimentosExecutados");
    else if (tipo == u"HI") caminho = QStringLiteral("procedimentosRealizados/procedimentoRealizado");
    else if (tipo == u"SO" || tipo == u"A" || tipo == u"SI") caminho = QStringLiteral("procedimentosSolicitados");
    else if (tipo == u"SPR") caminho = QStringLiteral("procedimentosAdicionais");
    else caminho = QStringLiteral("procedimentosExecutados/procedimentoExecutado");
    // Requests carry the quantity asked for, not the one performed. So QUANTIDADE on a guide of
    // type A is looked up as solicitacaoSP-SADT, procedimentosSolicitados, quantidadeSolicitada,
    // though the caller passed quantidadeExecutada.
    if ((tipo == u"A" || tipo == u"SI" || tipo == u"SPR") && elemento == u"quantidadeExecutada")
        elemento = QStringLiteral("quantidadeSolicitada");
    const TLimiteValor limite = LimiteValorTISS(elementoGuia, caminho, elemento, versao);
    if (!limite.Conhecido()) {
        // A value no message carries (a request's unit value): never negative all the same.
        if (valor < Currency()) return QStringLiteral("%1 não pode ser negativo").arg(Campo);
        return QString();
    }
    return RecusaValorTISS(limite, valor, versao);
}

QString TdmGuiaItemProcedimento::CheckQUANTIDADE()
{
    // The empty Item selects the path for procedures; the expense and OPM classes pass "despesa"
    // for the same column.
    return CheckValorTISS(QStringLiteral("QUANTIDADE"), {}, QStringLiteral("quantidadeExecutada"), QStringLiteral("Quantidade"));
}
QString TdmGuiaItemProcedimento::CheckREDUCAO_ACRESCIMO()
{
    return CheckValorTISS(QStringLiteral("REDUCAO_ACRESCIMO"), {}, QStringLiteral("reducaoAcrescimo"),
                          QStringLiteral("Redução/Acréscimo"));
}
QString TdmGuiaItemProcedimento::CheckVALOR_UNITARIO()
{
    return CheckValorTISS(QStringLiteral("VALOR_UNITARIO"), {}, QStringLiteral("valorUnitario"), QStringLiteral("Valor Unitário"));
}
QString TdmGuiaItemProcedimento::CheckVALOR_TOTAL()
{
    return CheckValorTISS(QStringLiteral("VALOR_TOTAL"), {}, QStringLiteral("valorTotal"), QStringLiteral("Valor Total"));
}

// Runs each check in the sum and joins the messages with nothing between them, so several refusals
// are shown at once and an empty result means that none refused.
QString TdmGuiaItemProcedimento::CheckModel()
{
    return TdmGUIA_ITEM::CheckModel() + CheckDATA() + CheckHORA_INI() + CheckHORA_FIM() + CheckQUANTIDADE()
           + CheckVIA_ACESSO() + CheckTECNICA_UTILIZADA() + CheckREDUCAO_ACRESCIMO() + CheckVALOR_UNITARIO()
           + CheckVALOR_TOTAL() + CheckGRAU_PARTICIPACAO();
}

// ---------------------------------------------------------------- other expenses

TdmGuiaItemDespesas::TdmGuiaItemDespesas(QObject *parent) : TdmGUIA_ITEM(parent)
{
    FTipoDespesa = new TdmInternalTipoDespesa(this);
    FCentroConsumo = new TdmInternalCentroConsumo(this);
}

Dataset &TdmGuiaItemDespesas::DatasetInternalTipoDespesa() const { return FTipoDespesa->DataSet(); }
Dataset &TdmGuiaItemDespesas::DatasetInternalCentroConsumo() const { return FCentroConsumo->DataSet(); }

void TdmGuiaItemDespesas::OpenDetails()
{
    TdmGUIA_ITEM::OpenDetails();
    // These lookups receive the -1 of CodigoInteiro unchanged when there is no row, unlike the
    // team lookup of the procedures.
    FTipoDespesa->OpenByCodigo(CodigoInteiro(*this, QStringLiteral("TIPO_DESPESA")).toInt());
    FCentroConsumo->OpenByCodigo(CodigoInteiro(*this, QStringLiteral("CENTRO_CONSUMO")).toInt());
}

void TdmGuiaItemDespesas::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA_ITEM::OnNewRecord(DataSet);
    // TIPO_DESPESA gets no default here; the clerk has to choose it, and CheckTIPO_DESPESA refuses
    // while it is 0.
    DataSet.FieldByName(QStringLiteral("TIPO_ITEM")).SetAsInteger(1);
}

QString TdmGuiaItemDespesas::CheckDATA()
{
    return DataPreenchida(QStringLiteral("DATA")) ? QString() : QStringLiteral("Data Execução é obrigatório");
}

QString TdmGuiaItemDespesas::CheckTIPO_DESPESA()
{
    return Inteiro(QStringLiteral("TIPO_DESPESA")) == 0 ? QStringLiteral("Código da Despesa é obrigatório") : QString();
}

QString TdmGuiaItemDespesas::CheckUNIDADE_MEDIDA()
{
    return Texto(QStringLiteral("UNIDADE_MEDIDA")).trimmed().isEmpty() ? QStringLiteral("Unidade Medida é obrigatório")
                                                                      : QString();
}

// Fills in a value rather than refusing one: a new expense without a link is linked to its own
// position. It always returns an empty text.
QString TdmGuiaItemDespesas::CheckITEM_VINCULADO()
{
    try {
        if (DataSet().State() == DatasetState::dsInsert && Inteiro(QStringLiteral("ITEM_VINCULADO")) == 0) {
            FieldByName(QStringLiteral("ITEM_VINCULADO")).SetAsInteger(Inteiro(QStringLiteral("SEQUENCIA")));
            // Tells BeforePostItem that the link is the item's own number, so both change together
            // if the position is drawn again.
            FVinculadoAoProprio = true;
        }
    } catch (const std::exception &) {
    }
    return QString();
}

QString TdmGuiaItemDespesas::CheckQUANTIDADE_EXECUTADA()
{
    return CheckValorTISS(QStringLiteral("QUANTIDADE"), QStringLiteral("despesa"), QStringLiteral("quantidadeExecutada"),
                          QStringLiteral("Quantidade"));
}
QString TdmGuiaItemDespesas::CheckREDUCAO_ACRESCIMO()
{
    return CheckValorTISS(QStringLiteral("REDUCAO_ACRESCIMO"), QStringLiteral("despesa"), QStringLiteral("reducaoAcrescimo"),
                          QStringLiteral("Redução/Acréscimo"));
}
QString TdmGuiaItemDespesas::CheckVALOR_UNITARIO()
{
    return CheckValorTISS(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("despesa"), QStringLiteral("valorUnitario"),
                          QStringLiteral("Valor Unitário"));
}
QString TdmGuiaItemDespesas::CheckVALOR_TOTAL()
{
    return CheckValorTISS(QStringLiteral("VALOR_TOTAL"), QStringLiteral("despesa"), QStringLiteral("valorTotal"),
                          QStringLiteral("Valor Total"));
}

// Because CheckITEM_VINCULADO is part of the sum, running this on a new expense can change the row
// as well as check it.
QString TdmGuiaItemDespesas::CheckModel()
{
    return TdmGUIA_ITEM::CheckModel() + CheckDATA() + CheckHORA_INI() + CheckHORA_FIM() + CheckQUANTIDADE_EXECUTADA()
           + CheckTIPO_DESPESA() + CheckREDUCAO_ACRESCIMO() + CheckVALOR_UNITARIO() + CheckVALOR_TOTAL()
           + CheckCENTRO_CONSUMO() + CheckITEM_VINCULADO();
}

// ---------------------------------------------------------------- OPM

TdmGuiaItemOPMs::TdmGuiaItemOPMs(QObject *parent) : TdmGUIA_ITEM(parent) {}

void TdmGuiaItemOPMs::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA_ITEM::OnNewRecord(DataSet);
    DataSet.FieldByName(QStringLiteral("TIPO_ITEM")).SetAsInteger(2);
    // An OPM line gets its expense type here, where an ordinary expense leaves it for the clerk to
    // choose.
    DataSet.FieldByName(QStringLiteral("TIPO_DESPESA")).SetAsInteger(10);
}

// OPM lines go out among the expenses.
QString TdmGuiaItemOPMs::CheckQUANTIDADE()
{
    return CheckValorTISS(QStringLiteral("QUANTIDADE"), QStringLiteral("despesa"), QStringLiteral("quantidadeExecutada"),
                          QStringLiteral("Quantidade"));
}
QString TdmGuiaItemOPMs::CheckVALOR_UNITARIO()
{
    return CheckValorTISS(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("despesa"), QStringLiteral("valorUnitario"),
                          QStringLiteral("Valor Unitário"));
}
QString TdmGuiaItemOPMs::CheckVALOR_TOTAL()
{
    return CheckValorTISS(QStringLiteral("VALOR_TOTAL"), QStringLiteral("despesa"), QStringLiteral("valorTotal"),
                          QStringLiteral("Valor Total"));
}

QString TdmGuiaItemOPMs::CheckModel()
{
    return TdmGUIA_ITEM::CheckModel() + CheckQUANTIDADE() + CheckCODIGO_BARRA_OPM() + CheckVALOR_UNITARIO()
           + CheckVALOR_TOTAL();
}

// ---------------------------------------------------------------- dental procedures

TdmGuiaItemProcedimentoOdonto::TdmGuiaItemProcedimentoOdonto(QObject *parent) : TdmGUIA_ITEM(parent)
{
    FDente = new TdmInternalDente(this);
    FRegiao = new TdmInternalRegiao(this);
}

Dataset &TdmGuiaItemProcedimentoOdonto::DatasetInternalDente() const { return FDente->DataSet(); }
Dataset &TdmGuiaItemProcedimentoOdonto::DatasetInternalRegiao() const { return FRegiao->DataSet(); }

void TdmGuiaItemProcedimentoOdonto::OpenByPrimaryKey(int ID_GUIA_ITEM)
{
    TdmGUIA_ITEM::OpenByPrimaryKey(ID_GUIA_ITEM);
    // The validator can only be attached once the query is open and the field exists. It throws,
    // so a wrong letter is refused as it is entered and does not wait for a check.
    if (TField *f = DataSet().FindField(QStringLiteral("FACE")))
        f->OnValidate = [](TField &, const QVariant &v) {
            if (const QString m = FaceInvalida(v.toString()); !m.isEmpty()) throw EVelmorante(m);
        };
}

// Reports the first letter that is not allowed: "MOX" gives "Face inválida: X". Lower case is
// refused too, while an empty text and repeated letters pass.
QString TdmGuiaItemProcedimentoOdonto::FaceInvalida(const QString &Faces)
{
    static const QString validas = QStringLiteral("CDILMOPV");
    for (const QChar c : Faces)
        if (!validas.contains(c)) return QStringLiteral("Face inválida: ") + c;
    return QString();
}

// Applies the same rule as the validator to the value already in the row; a null is accepted.
QString TdmGuiaItemProcedimentoOdonto::CheckFACE()
{
    TField *f = DataSet().Active() ? DataSet().FindField(QStringLiteral("FACE")) : nullptr;
    return f && !f->IsNull() ? FaceInvalida(f->AsString()) : QString();
}

void TdmGuiaItemProcedimentoOdonto::OpenDetails()
{
    TdmGUIA_ITEM::OpenDetails();
    FDente->OpenByCodigo(CodigoTexto(*this, QStringLiteral("DENTE")));
    FRegiao->OpenByCodigo(CodigoTexto(*this, QStringLiteral("REGIAO")));
}

void TdmGuiaItemProcedimentoOdonto::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA_ITEM::OnNewRecord(DataSet);
    DataSet.FieldByName(QStringLiteral("TIPO_ITEM")).SetAsInteger(0);
    DataSet.FieldByName(QStringLiteral("TIPO_DESPESA")).SetAsInteger(0);
    DataSet.FieldByName(QStringLiteral("AUTORIZADO")).SetAsString(QStringLiteral("N"));
}

// Dental quantities follow a rule of their own and not the TISS lookup.
QString TdmGuiaItemProcedimentoOdonto::CheckQUANTIDADE()
{
    TField *f = DataSet().Active() ? DataSet().FindField(QStringLiteral("QUANTIDADE")) : nullptr;
    if (!f || f->IsNull()) return QString();
    const qint64 bruto = f->AsCurrency().raw();
    // The raw value counts ten-thousandths: 2 is 20000 and passes, 1.5 is 15000 and leaves 5000
    // over, so it is refused, and 100 is 1000000, above the 990000 that stands for 99.
    if (bruto < 0 || bruto > 99 * 10000 || bruto % 10000 != 0) return QStringLiteral("Quantidade inválida: um número inteiro de 0 a 99");
    return QString();
}

// Joins only the quantity and money checks. CheckDATA and CheckFACE are not in the sum, so a
// caller that needs them calls them separately.
QString TdmGuiaItemProcedimentoOdonto::CheckModel()
{
    return CheckQUANTIDADE() + CheckQUANTIDADE_US() + CheckVALOR_TOTAL() + CheckFRANQUIA_COPARTICIPACAO();
}

QString TdmGuiaItemProcedimentoOdonto::CheckQUANTIDADE_US()
{
    return CheckValorTISS(QStringLiteral("QUANTIDADE_US"), {}, QStringLiteral("qtdUS"), QStringLiteral("Quantidade US"));
}
QString TdmGuiaItemProcedimentoOdonto::CheckVALOR_TOTAL()
{
    // The dental message has its own element names, so VALOR_TOTAL is looked up as valorProc here
    // and as valorTotal for the other kinds.
    return CheckValorTISS(QStringLiteral("VALOR_TOTAL"), {}, QStringLiteral("valorProc"), QStringLiteral("Valor"));
}
QString TdmGuiaItemProcedimentoOdonto::CheckFRANQUIA_COPARTICIPACAO()
{
    return CheckValorTISS(QStringLiteral("FRANQUIA_COPARTICIPACAO"), {}, QStringLiteral("valorFranquia"),
                          QStringLiteral("Franquia/Coparticipação"));
}

QString TdmGuiaItemProcedimentoOdonto::CheckDATA()
{
    // Only the OD guide, which reports work done, needs the date; for other types, such as the SO
    // request, it may stay empty.
    if (FTipo_Guia.trimmed() == QStringLiteral("OD") && !DataPreenchida(QStringLiteral("DATA")))
        return QStringLiteral("Data de Realização é obrigatório");
    return QString();
}

/*
 * Keeps the glosa appeals and their guides, and checks what their messages can carry. Opening an
 * appeal also moves the insurer, provider, protocol defence and guide readers to it; opening a
 * guide does the same for its defences and those of its items. Both models draw a key when a
 * record starts and write it at Post. A check returns an empty text when it passes and a message
 * for the user otherwise. Dental appeals share the table with the others and differ by ODONTO,
 * which the two subclasses set and filter on.
 */
#include "models/udmRECURSO_GLOSA.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "models/udmRECURSO_DEFESA.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "registries/udmContratado.h"
#include "registries/udmOperadora.h"

namespace {

Connection &Conexao() { return GetConfig().Conexao(); }

// An empty text passes, so callers that need a value must test for it. The comparison admits only
// 0 to 9, while QChar::isDigit would also take digits of other scripts.
bool soDigitos(const QString &t)
{
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Lot and protocol numbers are kept as text but read as numbers: only digits are taken.
void aceitaSoDigitos(TField &f, const QString &rotulo)
{
    // The text is tested before it reaches the field: ' 123 ' is stored as '123', while '12-3'
    // raises and is not stored. Empty text is let through so the field can be cleared; checaNumero
    // is what asks for a value. The label is captured by copy because the hook outlives this call.
    f.OnSetText = [rotulo](TField &campo, const QString &texto) {
        const QString t = texto.trimmed();
        if (!soDigitos(t)) throw EVelmorante(QStringLiteral("%1 deve ter só algarismos").arg(rotulo));
        campo.SetTextDefault(t);
    };
}

QString checaNumero(const TField &f, const QString &vazio, const QString &rotulo)
{
    const QString t = f.AsString().trimmed();
    if (t.isEmpty()) return vazio;
    bool ok = false;
    t.toLongLong(&ok);
    // Both tests are needed. toLongLong alone would accept '-5', and digits alone would accept a
    // number above 9223372036854775807, which does not fit; either case gets the same message.
    if (!soDigitos(t) || !ok) return QStringLiteral("%1 deve ter só algarismos").arg(rotulo);
    return QString();
}

// The defences of one kind under an appeal or a guide, oldest first, as "a defesa #12 (1001)".
QStringList defesas(const QString &Onde, int Chave)
{
    // Onde becomes part of the statement and must hold exactly one question mark, bound to Chave.
    // The callers pass fixed conditions; text typed by a user does not belong there.
    SqlQuery q(Conexao());
    q.exec(QStringLiteral("SELECT ID_RECURSO_DEFESA, TIPO_GLOSA FROM RECURSO_DEFESA WHERE %1 ORDER BY ID_RECURSO_DEFESA").arg(Onde),
           {Chave});
    QStringList r;
    for (int i = 0; i < q.rowCount(); ++i)
        r << QStringLiteral("a defesa #%1 (%2)").arg(q.value(i, 0).toString(), q.value(i, 1).toString().trimmed());
    return r;
}

// The null test leaves out the item defences, which carry the guide's key as well.
const char *const kDaGuia = "ID_RECURSO_GUIA = ? AND ID_RECURSO_GUIA_ITEM IS NULL";

QString defesaDaGuiaOdonto(int Guia, const QString &Numero)
{
    // A guide without a key above 0 is not stored yet; it counts as having no defence, and no
    // query is made.
    const QStringList d = Guia > 0 ? defesas(QString::fromLatin1(kDaGuia), Guia) : QStringList();
    if (d.isEmpty())
        return QStringLiteral("A guia %1 não tem Cód. Glosa e Justificativa da guia inteira (aba \"Guia Completa\"), que a mensagem "
                              "odontológica pede mesmo com itens")
            .arg(Numero);
    // The oldest defence is the one that stays. With #12, #15 and #18 stored, the message names
    // #15 and #18 as the ones to remove.
    if (d.size() > 1)
        return QStringLiteral("A guia %1 leva uma só defesa da guia inteira: %2 não iria(m) na mensagem; exclua-a(s)")
            .arg(Numero, d.mid(1).join(QStringLiteral(", ")));
    return QString();
}

} // namespace

TGuiasRecursoGlosa::TGuiasRecursoGlosa(QObject *parent) : QObject(parent), FDataset(new Dataset(Conexao(), this)) {}

void TGuiasRecursoGlosa::Open(int id_recurso_glosa)
{
    FDataset->Close();
    FDataset->SetCommandText(QStringLiteral("SELECT * FROM RECURSO_GUIA WHERE ID_RECURSO_GLOSA = :ID_RECURSO_GLOSA ORDER BY ID_RECURSO_GUIA DESC"));
    FDataset->ParamByName(QStringLiteral("ID_RECURSO_GLOSA")).Value = id_recurso_glosa;
    FDataset->Open();
}

TdmCUSTOM_RECURSO_GLOSA::TdmCUSTOM_RECURSO_GLOSA(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("RECURSO_GLOSA"));
    // These columns come from the joined insurer and provider tables, so they must not be written
    // to RECURSO_GLOSA.
    SetExcludedFields({QStringLiteral("OPE_CODIGO"), QStringLiteral("REGISTRO_ANS"), QStringLiteral("PRESTADOR_NOME"),
                       QStringLiteral("OPERADORA_NOME")});
    BindBeforePost();
    // The virtual method is called when a record starts, after construction is over, so the
    // subclass version that sets ODONTO is the one that runs.
    DataSet().OnNewRecord = [this](Dataset &d) { OnNewRecord(d); };
    FDefesaProtocoloModel = new TdmRECURSO_DEFESA_PROTOCOLO(this);
    FGuiasRecurso = new TGuiasRecursoGlosa(this);
    FContratadoModel = new TdmContratado(this);
    FOperadoraModel = new TdmOperadora(this);
}

Dataset &TdmCUSTOM_RECURSO_GLOSA::DatasetOperadora() const { return FOperadoraModel->DataSet(); }
Dataset &TdmCUSTOM_RECURSO_GLOSA::DatasetContratado() const { return FContratadoModel->DataSet(); }
Dataset &TdmCUSTOM_RECURSO_GLOSA::DatasetDefesaProtocolo() const { return FDefesaProtocoloModel->DataSet(); }
Dataset &TdmCUSTOM_RECURSO_GLOSA::DatasetDefesaGuia() const { return FGuiasRecurso->DataSet(); }

void TdmCUSTOM_RECURSO_GLOSA::OpenDefesaProtocolo(int id_recurso_glosa) { FDefesaProtocoloModel->OpenProtocoloListView(id_recurso_glosa); }
void TdmCUSTOM_RECURSO_GLOSA::OpenGuias(int id_recurso_glosa) { FGuiasRecurso->Open(id_recurso_glosa); }

void TdmCUSTOM_RECURSO_GLOSA::OpenByPrimaryKey(int id_recurso_glosa)
{
    // OPE_CODIGO is the registry number, except for insurers under '000000', which would all look
    // alike and are told apart by their CNPJ. CheckOperadoraByRegistroANS goes the other way, from
    // this code to the insurer's id. The outer join keeps an appeal whose insurer is not found.
    GetSQL() = QStringList{QStringLiteral("SELECT O.REGISTRO_ANS, IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) AS OPE_CODIGO, GI.*"),
                           QStringLiteral("FROM RECURSO_GLOSA GI"),
                           QStringLiteral("LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = GI.ID_OPERADORA)"),
                           QStringLiteral("WHERE"), QStringLiteral("  GI.ID_RECURSO_GLOSA = :ID_RECURSO_GLOSA")};
    Open({QString::number(id_recurso_glosa)});
    // The insurer and provider keys come from the row just opened, so these calls must follow
    // Open. The provider is looked up together with the insurer, not by its own key alone.
    const int idOperadora = FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    FOperadoraModel->OpenByPrimaryKey(idOperadora);
    FContratadoModel->OpenById_Contratado_Operadora(FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger(), idOperadora);
    FDefesaProtocoloModel->OpenProtocoloListView(id_recurso_glosa);
    FGuiasRecurso->Open(id_recurso_glosa);
}

void TdmCUSTOM_RECURSO_GLOSA::AfterOpen(Dataset &DataSet)
{
    TdmBaseDataAccess::AfterOpen(DataSet);
    // A result without the column is skipped, so the same hook serves any query opened through
    // this model.
    if (TField *f = DataSet.FindField(QStringLiteral("NUMERO_LOTE"))) aceitaSoDigitos(*f, QStringLiteral("O Número do Lote"));
    if (TField *f = DataSet.FindField(QStringLiteral("NUMERO_PROTOCOLO"))) aceitaSoDigitos(*f, QStringLiteral("O Número do Protocolo"));
}

void TdmCUSTOM_RECURSO_GLOSA::ListView(const QString &Odonto, const QString &Operadora)
{
    QStringList sql{QStringLiteral("SELECT GI.*, CE.NOME AS PRESTADOR_NOME, O.NOME_FANTASIA AS OPERADORA_NOME, O.REGISTRO_ANS,"),
                    QStringLiteral("  IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) AS OPE_CODIGO"),
                    QStringLiteral("FROM"), QStringLiteral("  RECURSO_GLOSA GI"),
                    QStringLiteral("LEFT OUTER JOIN"), QStringLiteral("  OPERADORA O ON (O.ID_OPERADORA = GI.ID_OPERADORA)"),
                    QStringLiteral("LEFT OUTER JOIN"), QStringLiteral("  CONTRATADO CE ON (CE.ID_CONTRATADO = GI.ID_CONTRATADO)"),
                    QStringLiteral("WHERE"), QStringLiteral("  GI.ID_RECURSO_GLOSA > 0"),
                    QStringLiteral("  AND GI.ODONTO = :ODONTO")};
    QStringList valores{Odonto};
    bool ok = false;
    const qint64 chave = Operadora.trimmed().toLongLong(&ok);
    // Only a whole number above 0 narrows the list: '12' adds the condition, while '', '0' and
    // 'abc' list every insurer. The value is appended after ODONTO, in the order the parameters
    // appear in the statement.
    if (ok && chave > 0) {
        sql << QStringLiteral("  AND GI.ID_OPERADORA = :ID_OPERADORA");
        valores << QString::number(chave);
    }
    sql << QStringLiteral("ORDER BY GI.ID_RECURSO_GLOSA DESC");
    GetSQL() = sql;
    Open(valores);
}

void TdmCUSTOM_RECURSO_GLOSA::Excluir()
{
    if (DataSet().IsEmpty()) return;
    // The guides, items and defences go with the appeal through the cascading keys, in the delete's own transaction.
    Transaction tr(Conexao());
    // If the delete raises, the commit is not reached and the error goes to the caller.
    DataSet().Delete();
    tr.commit();
}

void TdmCUSTOM_RECURSO_GLOSA::OnNewRecord(Dataset &DataSet)
{
    FNewId = int(Conexao().GenId(QStringLiteral("GEN_RECURSO_GLOSA_ID")));
    DataSet.FieldByName(QStringLiteral("ID_RECURSO_GLOSA")).SetAsInteger(0);
    // The provider's number is proposed from the key, padded to nine digits: 42 gives '000000042'.
    // Nine is a minimum width, so a longer key is written in full. BeforePost does not touch this
    // field, so a number typed over it is kept.
    DataSet.FieldByName(QStringLiteral("NRO_RECURSO_PRESTADOR")).SetAsString(QStringLiteral("%1").arg(FNewId, 9, 10, QChar(u'0')));
}

void TdmCUSTOM_RECURSO_GLOSA::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    // Until this point a new row shows 0, which is why CheckDefesasProtocolo and CheckGuias pass
    // an appeal that is not stored yet. An edited row keeps its key.
    if (DataSet.State() == DatasetState::dsInsert) DataSet.FieldByName(QStringLiteral("ID_RECURSO_GLOSA")).SetAsInteger(FNewId);
}

QString TdmCUSTOM_RECURSO_GLOSA::CheckOperadoraByRegistroANS()
{
    int id = 0;
    try {
        FOperadoraModel->OpenByCodigo(FieldByName(QStringLiteral("OPE_CODIGO")).AsString().trimmed());
        if (!FOperadoraModel->DataSet().IsEmpty()) id = FOperadoraModel->FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    } catch (const EVelmorante &) {
        id = 0;
    }
    TField &f = FieldByName(QStringLiteral("ID_OPERADORA"));
    // This check also writes: in an insert or edit the field takes the id found, or 0 when there
    // is none. Run it before CheckID_CONTRATADO, which reads the field to find the provider. In
    // browse state the row is not open for changes, so it is left alone.
    if (DataSet().State() != DatasetState::dsBrowse) f.SetAsInteger(id);
    return id <= 0 ? QStringLiteral("OPERADORA inválida") : QString();
}

QString TdmCUSTOM_RECURSO_GLOSA::CheckNRO_RECURSO_PRESTADOR()
{
    return isEmptyStr(QStringLiteral("NRO_RECURSO_PRESTADOR")) ? QStringLiteral("Número Guia Prestador é obrigatório") : QString();
}

QString TdmCUSTOM_RECURSO_GLOSA::CheckOBJETO_RECURSO()
{
    return isEmptyStr(QStringLiteral("OBJETO_RECURSO")) ? QStringLiteral("Informe o Objeto do Recurso") : QString();
}

QString TdmCUSTOM_RECURSO_GLOSA::CheckID_CONTRATADO()
{
    FContratadoModel->OpenById_Contratado_Operadora(FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger(),
                                                    FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger());
    return FContratadoModel->DataSet().IsEmpty() ? QStringLiteral("Contratado inválido") : QString();
}

QString TdmCUSTOM_RECURSO_GLOSA::CheckDATA_RECURSO()
{
    const TField &f = FieldByName(QStringLiteral("DATA_RECURSO"));
    const QDate d = f.IsNull() ? QDate() : f.AsDateTime().date();
    // 1899-12-30 is day zero of the TDateTime count, so a date left at zero reads as that day. It
    // and earlier days count as not filled; 1899-12-31 would pass.
    return !d.isValid() || d <= QDate(1899, 12, 30) ? QStringLiteral("Data do Recurso é obrigatório") : QString();
}

QString TdmCUSTOM_RECURSO_GLOSA::CheckNUMERO_LOTE()
{
    return checaNumero(FieldByName(QStringLiteral("NUMERO_LOTE")), QStringLiteral("Informe o Número do Lote"), QStringLiteral("O Número do Lote"));
}

QString TdmCUSTOM_RECURSO_GLOSA::CheckNUMERO_PROTOCOLO()
{
    return checaNumero(FieldByName(QStringLiteral("NUMERO_PROTOCOLO")), QStringLiteral("Informe o Número do Protocolo"),
                       QStringLiteral("O Número do Protocolo"));
}

QString TdmCUSTOM_RECURSO_GLOSA::CheckDefesasProtocolo()
{
    const int id = DataSet().IsEmpty() ? 0 : FieldByName(QStringLiteral("ID_RECURSO_GLOSA")).AsInteger();
    if (id <= 0) return QString();
    const QString objeto = FieldByName(QStringLiteral("OBJETO_RECURSO")).AsString().trimmed();
    const QStringList d = defesas(QStringLiteral("ID_RECURSO_GLOSA = ? AND ID_RECURSO_GUIA IS NULL AND ID_RECURSO_GUIA_ITEM IS NULL"), id);
    // The object comes from the current row, unsaved changes included, while the defences come
    // from the database. Object 2 refuses every protocol defence. Object 1 keeps the oldest: with
    // #3 and #8 stored, only #8 is named. Another value is not judged here.
    if (objeto == u"2" && !d.isEmpty())
        return QStringLiteral("Recurso de guia não leva defesa do protocolo: %1 não iria(m) na mensagem; exclua-a(s) ou escolha o "
                              "objeto \"1 - Recurso de protocolo\"")
            .arg(d.join(QStringLiteral(", ")));
    if (objeto == u"1" && d.size() > 1)
        return QStringLiteral("O recurso de protocolo leva uma só defesa: %1 não iria(m) na mensagem; exclua-a(s)")
            .arg(d.mid(1).join(QStringLiteral(", ")));
    return QString();
}

QString TdmCUSTOM_RECURSO_GLOSA::CheckGuias()
{
    const int id = DataSet().IsEmpty() ? 0 : FieldByName(QStringLiteral("ID_RECURSO_GLOSA")).AsInteger();
    if (id <= 0) return QString();
    SqlQuery q(Conexao());
    q.exec(QStringLiteral("SELECT ID_RECURSO_GUIA, NRO_GUIA_PRESTADOR FROM RECURSO_GUIA WHERE ID_RECURSO_GLOSA = ? ORDER BY ID_RECURSO_GUIA"),
           {id});
    const QString objeto = FieldByName(QStringLiteral("OBJETO_RECURSO")).AsString().trimmed();
    QStringList numeros, mensagens;
    for (int i = 0; i < q.rowCount(); ++i) {
        const QString numero = q.value(i, 1).toString().trimmed();
        numeros << numero;
        // Only a dental appeal of guides needs a defence of the whole guide, and each guide costs
        // one more query.
        if (objeto == u"2" && FieldByName(QStringLiteral("ODONTO")).AsString().trimmed() == u"S") {
            const QString m = defesaDaGuiaOdonto(q.value(i, 0).toInt(), numero);
            if (!m.isEmpty()) mensagens << m;
        }
    }
    // This waits for the loop to end because the text names all the guides. For object 1 the loop
    // gathers numbers only, so no other message is lost by returning here.
    if (objeto == u"1" && !numeros.isEmpty())
        return QStringLiteral("Recurso de protocolo não leva guias: a(s) guia(s) %1 não iria(m) na mensagem; exclua-a(s) ou escolha o "
                              "objeto \"2 - Recurso de guia\"")
            .arg(numeros.join(QStringLiteral(", ")));
    // One line for each guide that fails, in key order.
    return mensagens.join(u'\n');
}

void TdmRECURSO_GLOSA::OpenMainListView(const QString &Operadora) { ListView(QStringLiteral("N"), Operadora); }

void TdmRECURSO_GLOSA::OnNewRecord(Dataset &DataSet)
{
    // The base goes first and draws the keys. ODONTO must be set as well, since ListView filters
    // on it and would show the appeal in neither list without it.
    TdmCUSTOM_RECURSO_GLOSA::OnNewRecord(DataSet);
    DataSet.FieldByName(QStringLiteral("ODONTO")).SetAsString(QStringLiteral("N"));
}

void TdmRECURSO_GLOSA_ODONTO::OpenMainListView(const QString &Operadora) { ListView(QStringLiteral("S"), Operadora); }

void TdmRECURSO_GLOSA_ODONTO::OnNewRecord(Dataset &DataSet)
{
    TdmCUSTOM_RECURSO_GLOSA::OnNewRecord(DataSet);
    DataSet.FieldByName(QStringLiteral("ODONTO")).SetAsString(QStringLiteral("S"));
}

TdmCUSTOM_RECURSO_GLOSA *TdmRECURSO_GLOSA_FACTORY::NewModel(TTipoRecurso aTipoRecurso, QObject *aOwner)
{
    // Any other kind gives the model that works with ODONTO 'N'. The new object belongs to aOwner;
    // with a null owner the caller has to delete it.
    if (aTipoRecurso == TTipoRecurso::trOdontologico) return new TdmRECURSO_GLOSA_ODONTO(aOwner);
    return new TdmRECURSO_GLOSA(aOwner);
}

TdmCUSTOM_RECURSO_GUIA::TdmCUSTOM_RECURSO_GUIA(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("RECURSO_GUIA"));
    BindBeforePost();
    // Only the key is drawn here; the field itself is filled by BeforePost.
    DataSet().OnNewRecord = [this](Dataset &) { FNewId = int(Conexao().GenId(QStringLiteral("GEN_RECURSO_GUIA_ID"))); };
    FDefesaGuiaModel = new TDefesasRecursoGuia(this);
    FDefesaItensGuiaModel = new TDefesasRecursoItensGuia(this);
}

Dataset &TdmCUSTOM_RECURSO_GUIA::DatasetDefesaGuia() const { return FDefesaGuiaModel->DataSet(); }
Dataset &TdmCUSTOM_RECURSO_GUIA::DatasetDefesaItensGuia() const { return FDefesaItensGuiaModel->DataSet(); }

void TdmCUSTOM_RECURSO_GUIA::OpenByPrimaryKey(int id_recurso_guia)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM RECURSO_GUIA WHERE ID_RECURSO_GUIA = :ID_RECURSO_GUIA")};
    Open({QString::number(id_recurso_guia)});
    OpenDefesas(id_recurso_guia);
}

void TdmCUSTOM_RECURSO_GUIA::OpenDefesas(int id_recurso_guia)
{
    // Both lists are queried afresh, so calling this alone renews them without reopening the
    // guide's row.
    FDefesaGuiaModel->Open(id_recurso_guia);
    FDefesaItensGuiaModel->Open(id_recurso_guia);
}

void TdmCUSTOM_RECURSO_GUIA::Excluir()
{
    if (DataSet().IsEmpty()) return;
    Transaction tr(Conexao());
    // The guide is removed in a transaction of its own, and an error in the delete skips the
    // commit.
    DataSet().Delete();
    tr.commit();
}

void TdmCUSTOM_RECURSO_GUIA::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    // The appeal's key is written at every post, edits included, so ID_RECURSO_GLOSA must hold the
    // right appeal beforehand or the guide moves to another one.
    DataSet.FieldByName(QStringLiteral("ID_RECURSO_GLOSA")).SetAsInteger(ID_RECURSO_GLOSA);
    if (DataSet.State() == DatasetState::dsInsert) DataSet.FieldByName(QStringLiteral("ID_RECURSO_GUIA")).SetAsInteger(FNewId);
}

QString TdmCUSTOM_RECURSO_GUIA::CheckNRO_GUIA_PRESTADOR()
{
    return isEmptyStr(QStringLiteral("NRO_GUIA_PRESTADOR")) ? QStringLiteral("Número Guia Prestador é obrigatório") : QString();
}

QString TdmRECURSO_GUIA_ODONTO::CheckNOME_BENEFICIARIO()
{
    return isEmptyStr(QStringLiteral("NOME_BENEFICIARIO")) ? QStringLiteral("Nome do beneficiário é obrigatório") : QString();
}

QString TdmRECURSO_GUIA_ODONTO::CheckDefesaGuia()
{
    // A guide not yet stored has no key, so it gets 0 and is refused as having no defence.
    const int id = DataSet().IsEmpty() ? 0 : FieldByName(QStringLiteral("ID_RECURSO_GUIA")).AsInteger();
    return defesaDaGuiaOdonto(id, FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).AsString().trimmed());
}

QString TdmRECURSO_GUIA_ODONTO::CheckModel()
{
    QStringList m;
    // Failures come one per line, the number before the name. CheckDefesaGuia is not among them
    // and has to be called apart: defences hang from a stored guide's key, so a new guide would
    // fail it.
    for (const QString &s : {CheckNRO_GUIA_PRESTADOR(), CheckNOME_BENEFICIARIO()})
        if (!s.isEmpty()) m << s;
    return m.join(u'\n');
}

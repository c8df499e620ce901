/*
 * Edits one appealed guide item together with its single defence row and writes both or neither.
 * Opening an item loads its procedure and its defence; inserting, editing or cancelling the item
 * moves the defence into the matching state. On saving, BeforePost draws the item's key and copies
 * the keys into the defence, and AfterPost stores both rows in one transaction. The Check methods
 * answer with a message, or an empty text when the value passes, and CheckModel gathers them. The
 * medical and dental classes add their own checks. Set ID_RECURSO_GUIA and ID_RECURSO_GLOSA before
 * inserting, because new rows take them.
 */
#include "models/udmRECURSO_GUIA_ITEM.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "models/udmRECURSO_DEFESA.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "registries/udmProcedimento.h"

#include <QRegularExpression>

namespace {

Connection &Conexao() { return GetConfig().Conexao(); }

// Empty messages are dropped, so passed checks leave no blank lines, and an empty result means
// that every check passed.
QString junta(const QStringList &mensagens)
{
    QStringList out;
    for (const QString &m : mensagens)
        if (!m.isEmpty()) out << m;
    return out.join(u'\n');
}

// No face at all is accepted. The pattern takes capitals only: "OM" passes, while "om" and the six
// letters "OLMVDI" fail.
bool facesValidas(const QString &faces)
{
    static const QRegularExpression re(QStringLiteral("^[OLMVDIP]{1,5}$"));
    return faces.isEmpty() || re.match(faces).hasMatch();
}

} // namespace

TdmCUSTOM_RECURSO_GUIA_ITEM::TdmCUSTOM_RECURSO_GUIA_ITEM(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("RECURSO_GUIA_ITEM"));
    SetRaiseApplyErrors(true);
    BindBeforePost();
    FProcedimentoModel = new TdmProcedimento(this);
    FDefesaModel = new TdmRECURSO_DEFESA_GUIA_ITEM(this);
    // AfterPost undoes both rows from its catch block, so a refused write of the defence has to
    // arrive there as an exception, like one of the item.
    FDefesaModel->SetRaiseApplyErrors(true);
    DataSet().AfterCancel = [this](Dataset &) {
        if (FDefesaModel->DataSet().Active()) FDefesaModel->DataSet().Cancel();
    };
    // Editing the item opens its defence for typing too. A defence already in insert or edit is
    // left as it is, and an item stored without one gets a new row.
    DataSet().AfterEdit = [this](Dataset &) {
        Dataset &d = FDefesaModel->DataSet();
        if (d.State() != DatasetState::dsBrowse) return;
        if (d.IsEmpty()) d.Append();
        else d.Edit();
    };
}

Dataset &TdmCUSTOM_RECURSO_GUIA_ITEM::DatasetProcedimento() const { return FProcedimentoModel->DataSet(); }
Dataset &TdmCUSTOM_RECURSO_GUIA_ITEM::DatasetDefesa() const { return FDefesaModel->DataSet(); }

void TdmCUSTOM_RECURSO_GUIA_ITEM::OpenByPrimaryKey(int id_recurso_guia_item)
{
    GetSQL() = QStringList{QStringLiteral("SELECT * FROM RECURSO_GUIA_ITEM WHERE ID_RECURSO_GUIA_ITEM = :ID_RECURSO_GUIA_ITEM")};
    Open({QString::number(id_recurso_guia_item)});
}

void TdmCUSTOM_RECURSO_GUIA_ITEM::AfterOpen(Dataset &DataSet)
{
    TdmBaseDataAccess::AfterOpen(DataSet);
    FProcedimentoModel->OpenByPrimaryKey(DataSet.FieldByName(QStringLiteral("PROCEDIMENTO_TABELA")).AsString(),
                                         DataSet.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).AsString());
    // With no item there is no defence to show: the key -1 stands for none, and the defence
    // dataset is still opened, ready for an Append.
    FDefesaModel->OpenByItemGuia(DataSet.IsEmpty() ? -1 : DataSet.FieldByName(QStringLiteral("ID_RECURSO_GUIA_ITEM")).AsInteger());
}

void TdmCUSTOM_RECURSO_GUIA_ITEM::AfterInsert(Dataset &DataSet)
{
    TdmBaseDataAccess::AfterInsert(DataSet);
    DataSet.FieldByName(QStringLiteral("ID_RECURSO_GUIA")).SetAsInteger(ID_RECURSO_GUIA);
    Dataset &d = FDefesaModel->DataSet();
    // A defence still being typed belongs to the previous item, so it is dropped before the new
    // one starts. The new defence gets its item key only in BeforePost, where that key is drawn.
    if (d.State() != DatasetState::dsBrowse) d.Cancel();
    d.Append();
    d.FieldByName(QStringLiteral("ID_RECURSO_GLOSA")).SetAsInteger(ID_RECURSO_GLOSA);
    d.FieldByName(QStringLiteral("ID_RECURSO_GUIA")).SetAsInteger(ID_RECURSO_GUIA);
}

void TdmCUSTOM_RECURSO_GUIA_ITEM::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    // Noted here because AfterPost runs when the insert state is already over, yet must know
    // whether to rebuild a new row or a stored one.
    FNovo = DataSet.State() == DatasetState::dsInsert;
    TField &chave = DataSet.FieldByName(QStringLiteral("ID_RECURSO_GUIA_ITEM"));
    // Only a row without a key draws one, so an edited item keeps its own. This has to come before
    // the defence copies the key below.
    if (chave.AsInteger() == 0) chave.SetAsInteger(int(Conexao().GenId(QStringLiteral("GEN_RECURSO_GUIA_ITEM_ID"))));
    Dataset &d = FDefesaModel->DataSet();
    if (d.State() == DatasetState::dsBrowse) {
        if (d.IsEmpty()) d.Append();
        else d.Edit();
    }
    const int guia = DataSet.FieldByName(QStringLiteral("ID_RECURSO_GUIA")).AsInteger();
    // A stored item that lost its defence gets a new one on edit: it takes the appeal of the item's guide.
    TField &recurso = d.FieldByName(QStringLiteral("ID_RECURSO_GLOSA"));
    if (recurso.IsNull() || recurso.AsInteger() <= 0) recurso.SetAsInteger(RecursoDaGuia(guia));
    d.FieldByName(QStringLiteral("ID_RECURSO_GUIA_ITEM")).SetAsInteger(chave.AsInteger());
    d.FieldByName(QStringLiteral("ID_RECURSO_GUIA")).SetAsInteger(guia);
}

int TdmCUSTOM_RECURSO_GUIA_ITEM::RecursoDaGuia(int id_recurso_guia) const
{
    SqlQuery q(Conexao());
    q.exec(QStringLiteral("SELECT ID_RECURSO_GLOSA FROM RECURSO_GUIA WHERE ID_RECURSO_GUIA = ?"), {id_recurso_guia});
    // No such guide, or one stored without an appeal, gives 0 here and falls back to the appeal
    // set on this object.
    const int id = q.rowCount() ? q.value(0, 0).toInt() : 0;
    return id > 0 ? id : ID_RECURSO_GLOSA;
}

namespace {

// Copies the current row by field position, as the dataset is about to be cancelled and reopened.
QVariantList valores(const Dataset &d)
{
    QVariantList v;
    for (int i = 0; i < d.FieldCount(); ++i) v << d.Fields(i).Value();
    return v;
}

// Puts a copied row back by position, which fits because the same SELECT is opened again. The
// fields in chaves keep what the reopened row holds, so a new row stays without a key and
// BeforePost draws another.
void restaura(Dataset &d, const QVariantList &v, const QStringList &chaves)
{
    for (int i = 0; i < d.FieldCount() && i < v.size(); ++i)
        if (!chaves.contains(d.Fields(i).FieldName(), Qt::CaseInsensitive)) d.Fields(i).SetValue(v.at(i));
}

} // namespace

void TdmCUSTOM_RECURSO_GUIA_ITEM::AfterPost(Dataset &DataSet)
{
    // The item and its defence hold together: a refused defence undoes the item.
    Dataset &defesa = FDefesaModel->DataSet();
    // Both rows are copied before anything is written, since the catch block discards the pending
    // changes they come from.
    const QVariantList item = valores(DataSet), suaDefesa = valores(defesa);
    const bool novo = FNovo;
    try {
        // Declared inside the try so that an exception ends the transaction before the catch block
        // reads the database again. The item goes first, then the defence that carries its key.
        Transaction tr(Conexao());
        TdmBaseDataAccess::AfterPost(DataSet);
        defesa.Post();
        tr.commit();
    } catch (...) {
        // Nothing was stored: what was typed goes back on the screen, to be saved again.
        defesa.CancelUpdates();
        DataSet.CancelUpdates();
        // A new item was not stored, so -1 opens an empty set and Append starts it over; a stored
        // one is read again by its key and put in edit. Either way the events above bring the
        // defence into insert or edit, which restaura needs to set its fields.
        OpenByPrimaryKey(novo ? -1 : item.at(DataSet.FieldByName(QStringLiteral("ID_RECURSO_GUIA_ITEM")).Index()).toInt());
        if (novo || DataSet.IsEmpty()) DataSet.Append();
        else DataSet.Edit();
        restaura(DataSet, item, {QStringLiteral("ID_RECURSO_GUIA_ITEM")});
        restaura(defesa, suaDefesa, {QStringLiteral("ID_RECURSO_DEFESA"), QStringLiteral("ID_RECURSO_GUIA_ITEM")});
        throw;
    }
}

QString TdmCUSTOM_RECURSO_GUIA_ITEM::CheckDATA_INI()
{
    // Dates up to 30/12/1899 count as not filled in, the same limit that CheckDATA_FIM uses.
    const TField &f = FieldByName(QStringLiteral("DATA_INI"));
    if (f.IsNull() || !f.AsDateTime().date().isValid() || f.AsDateTime().date() <= QDate(1899, 12, 30))
        return QStringLiteral("Data de Realização é obrigatório");
    return QString();
}

// Besides checking, this reopens the procedure model, so CheckModel changes what
// DatasetProcedimento shows. The code must exist within the table chosen, not just in some table.
QString TdmCUSTOM_RECURSO_GUIA_ITEM::CheckPROCEDIMENTO_CODIGO()
{
    const QString tabela = FieldByName(QStringLiteral("PROCEDIMENTO_TABELA")).AsString();
    const QString codigo = FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).AsString();
    // The screen shows the description of the procedure typed.
    FProcedimentoModel->OpenByPrimaryKey(tabela, codigo);
    SqlQuery q(Conexao());
    q.exec(QStringLiteral("SELECT 1 FROM PROCEDIMENTO WHERE TABELA = ? AND CODIGO = ?"), {tabela, codigo});
    return q.rowCount() ? QString() : QStringLiteral("Procedimento inválido");
}

QString TdmCUSTOM_RECURSO_GUIA_ITEM::CheckVALOR_RECUSADO()
{
    return FieldByName(QStringLiteral("VALOR_RECUSADO")).AsCurrency().isZero() ? QStringLiteral("Valor Recursado é obrigatório") : QString();
}

// The type and the justification live in the defence row, yet their messages join the item's own
// in CheckModel.
QString TdmCUSTOM_RECURSO_GUIA_ITEM::CheckTIPO_GLOSA() { return FDefesaModel->CheckTIPO_GLOSA(); }
QString TdmCUSTOM_RECURSO_GUIA_ITEM::CheckJUSTIFICATIVA() { return FDefesaModel->CheckJUSTIFICATIVA(); }

QString TdmCUSTOM_RECURSO_GUIA_ITEM::CheckModel()
{
    return junta({CheckID_RECURSO_GUIA_ITEM(), CheckID_GUIA_RECURSO_GLOSA(), CheckDATA_INI(), CheckPROCEDIMENTO_TABELA(),
                  CheckPROCEDIMENTO_CODIGO(), CheckVALOR_RECUSADO(), CheckTIPO_GLOSA(), CheckJUSTIFICATIVA()});
}

// The end date is optional, and only a start after it is refused: 10/03 to 09/03 fails, 10/03 to
// 10/03 passes. A missing start is left to CheckDATA_INI.
QString TdmRECURSO_GUIA_ITEM::CheckDATA_FIM()
{
    const TField &fim = FieldByName(QStringLiteral("DATA_FIM"));
    if (fim.IsNull()) return QString();
    const QDate f = fim.AsDateTime().date();
    if (!f.isValid() || f <= QDate(1899, 12, 30)) return QString();
    const QDate i = FieldByName(QStringLiteral("DATA_INI")).AsDateTime().date();
    return i.isValid() && i > f ? QStringLiteral("Período inválido") : QString();
}

QString TdmRECURSO_GUIA_ITEM::CheckModel()
{
    return junta({TdmCUSTOM_RECURSO_GUIA_ITEM::CheckModel(), CheckDATA_FIM(), CheckGRAU_PARTICIPACAO()});
}

QString TdmRECURSO_GUIA_ITEM_ODONTO::CheckQUANTIDADE()
{
    const int n = FieldByName(QStringLiteral("QUANTIDADE")).AsInteger();
    if (n == 0) return QStringLiteral("Quantidade é obrigatória");
    // The message's quantity has two digits.
    if (n < 0 || n > 99) return QStringLiteral("Quantidade inválida: de 1 a 99");
    return QString();
}

// Unlike the typing handler set in AfterOpen, this does not raise the letters to capitals, so a
// lower-case value that reached the field another way is refused.
QString TdmRECURSO_GUIA_ITEM_ODONTO::CheckFACE()
{
    return facesValidas(FieldByName(QStringLiteral("FACE")).AsString().trimmed())
               ? QString()
               : QStringLiteral("Face inválida: até cinco das letras O, L, M, V, D, I, P");
}

QString TdmRECURSO_GUIA_ITEM_ODONTO::CheckModel()
{
    return junta({TdmCUSTOM_RECURSO_GUIA_ITEM::CheckModel(), CheckDENTE(), CheckREGIAO(), CheckFACE(), CheckQUANTIDADE()});
}

void TdmRECURSO_GUIA_ITEM_ODONTO::AfterOpen(Dataset &DataSet)
{
    TdmCUSTOM_RECURSO_GUIA_ITEM::AfterOpen(DataSet);
    // Only the letters of the schema's faces are taken as typed.
    DataSet.FieldByName(QStringLiteral("FACE")).OnSetText = [](TField &f, const QString &texto) {
        // Typing " om " stores "OM". A refused text throws before the field is set, so the former
        // value stays.
        const QString faces = texto.trimmed().toUpper();
        if (!facesValidas(faces)) throw EVelmorante(QStringLiteral("Face inválida: até cinco das letras O, L, M, V, D, I, P"));
        f.SetTextDefault(faces);
    };
}

/*
 * Reads and checks the team rows of a procedure item. One open lists a whole team with names and
 * position texts; the other loads a single member and moves the professional lookup to the same
 * person. The checks look at the current row of the open dataset and answer with a message, an
 * empty string meaning accepted. A standard exception raised while a check reads the database also
 * comes back as a message. Checking the professional reopens the shared lookup model, so it also
 * changes what getDatasetSetPrestadorExecutante shows.
 */
#include "models/udmGuia_Item_Equipe.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uMensagemValidacao.h"
#include "models/udmInternalPosicaoProfissional.h"
#include "registries/udmPrestador_Executante.h"

TdmGuia_Item_Equipe::TdmGuia_Item_Equipe(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("GUIA_ITEM_EQUIPE"));
    // A refused save reaches the screen, which keeps what was typed.
    SetRaiseApplyErrors(true);
    // Rows are written by the table's primary key (item, professional).
    DataSet().SetKeyFromParams(false);
    BindBeforePost();
    FPrestadorExecutanteModel = new TdmPrestador_Executante(this);
}

Dataset &TdmGuia_Item_Equipe::getDatasetSetPrestadorExecutante() const { return FPrestadorExecutanteModel->DataSet(); }

// The fragment starts with a comma so it can follow an existing select list, and the query that
// uses it must give the team table the alias IE.
QString TdmGuia_Item_Equipe::GetSqlAsPosicao(QStringList &Valores)
{
    TdmInternalPosicaoProfissional posicoes;
    posicoes.OpenComboBox();
    Dataset &d = posicoes.DataSet();
    if (d.IsEmpty()) return QString();
    QString sql = QStringLiteral(" , CASE IE.POSICAO");
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FieldByName(QStringLiteral("CODIGO")).AsString().isEmpty()) continue;   // the list's blank entry
        // Each position takes two values, code then description, in the order they are appended
        // below. The cast gives the bound text a type, as wide as Descricao in the position list.
        sql += QStringLiteral(" WHEN ? THEN CAST(? AS VARCHAR(200))");
        Valores << d.FieldByName(QStringLiteral("CODIGO")).AsString() << d.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    }
    // A null position, or a code that is not in the list, falls to ELSE and shows as empty text.
    return sql + QStringLiteral(" ELSE '' END AS DESC_POSICAO");
}

void TdmGuia_Item_Equipe::OpenByGuia_Item(int ID_Guia_Item)
{
    SetExcludedFields({});
    QStringList valores;
    const QString posicao = GetSqlAsPosicao(valores);
    // The inner join leaves out a member whose professional has no row in PRESTADOR_EXECUTANTE.
    GetSQL() = QStringList{QStringLiteral("SELECT IE.*, PE.NOME") + posicao,
                           QStringLiteral("FROM GUIA_ITEM_EQUIPE IE"),
                           QStringLiteral("INNER JOIN PRESTADOR_EXECUTANTE PE ON (IE.ID_PROFISSIONAL = PE.ID_PRESTADOR_EXECUTANTE)"),
                           QStringLiteral("WHERE IE.ID_GUIA_ITEM = ?"),
                           QStringLiteral("ORDER BY IE.ID_PROFISSIONAL")};
    // The item goes last because the placeholders are positional: three positions put six values
    // in front of it.
    valores << QString::number(ID_Guia_Item);
    Open(valores);
}

void TdmGuia_Item_Equipe::OpenByPrimaryKey(int ID_GUIA_ITEM, int ID_PROFISSIONAL)
{
    SetExcludedFields({});
    GetSQL() = QStringList{QStringLiteral("SELECT"), QStringLiteral("  *"), QStringLiteral("FROM"),
                           QStringLiteral("  GUIA_ITEM_EQUIPE"), QStringLiteral("WHERE"),
                           QStringLiteral("  ID_GUIA_ITEM = :ID_GUIA_ITEM AND"),
                           QStringLiteral("  ID_PROFISSIONAL = :ID_PROFISSIONAL")};
    Open({QString::number(ID_GUIA_ITEM), QString::number(ID_PROFISSIONAL)});
    // With no member found, the lookup is opened on -1 so it does not stay on the previous
    // professional.
    FPrestadorExecutanteModel->OpenByPrimaryKey(
        DataSet().IsEmpty() ? -1 : FieldByName(QStringLiteral("ID_PROFISSIONAL")).AsInteger());
}

// Covers the professional only; a caller that wants the repeated member check must call it with
// its own Aberto.
QString TdmGuia_Item_Equipe::CheckModel() { return CheckID_PROFISSIONAL(); }

QString TdmGuia_Item_Equipe::CheckID_PROFISSIONAL()
{
    try {
        TField *f = DataSet().Active() ? DataSet().FindField(QStringLiteral("ID_PROFISSIONAL")) : nullptr;
        // A closed dataset, a missing field and a null all become -1, which is then looked up like
        // any other id.
        const int id = f && !f->IsNull() ? f->AsInteger() : -1;
        FPrestadorExecutanteModel->OpenByPrimaryKey(id);
        if (!FPrestadorExecutanteModel->DataSet().IsEmpty()) return QString();
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
    return QStringLiteral("Prestador não Cadastrado");
}

QString TdmGuia_Item_Equipe::CheckPOSICAO() { return QString(); }

QString TdmGuia_Item_Equipe::CheckMembroRepetido(int Aberto)
{
    try {
        const TField *item = DataSet().Active() ? DataSet().FindField(QStringLiteral("ID_GUIA_ITEM")) : nullptr;
        const TField *prof = DataSet().Active() ? DataSet().FindField(QStringLiteral("ID_PROFISSIONAL")) : nullptr;
        // An unchanged professional would count its own stored row, so it passes without a query:
        // with Aberto 7, choosing 7 passes and choosing 9 is counted.
        if (!item || !prof || prof->IsNull() || prof->AsInteger() == Aberto) return QString();
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE WHERE ID_GUIA_ITEM = ? AND ID_PROFISSIONAL = ?"),
               {item->AsInteger(), prof->AsInteger()});
        if (q.rowCount() && q.value(0, 0).toInt() > 0) return QStringLiteral("Profissional já faz parte da equipe deste procedimento");
    } catch (const std::exception &e) {
        return MensagemErroBanco(e);
    }
    return QString();
}

/*
 * Reads and writes the defences of a glosa appeal, kept in one table where the filled keys tell
 * the level: neither guide nor item for the protocol, a guide alone for the whole guide, an item
 * for the rest. The editing model draws a key when a record starts and writes it at Post, where
 * LimpaChaves lets a subclass blank the keys its level must not carry. The two guide lists share
 * Abrir and differ in their SQL. DESC_GLOSA is looked up from TIPO_GLOSA whenever it is shown.
 */
#include "models/udmRECURSO_DEFESA.h"

#include "core/uGlobal.h"
#include "core/uConfig.h"
#include "models/udmInternalTipoGlosa.h"
#include "platform/Connection.h"

TdmRECURSO_DEFESA::TdmRECURSO_DEFESA(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("RECURSO_DEFESA"));
    // DESC_GLOSA is made up by the list queries and is not a value to store in the table.
    SetExcludedFields({QStringLiteral("DESC_GLOSA")});
    BindBeforePost();
    DataSet().OnNewRecord = [this](Dataset &d) { OnNewRecord(d); };
    FMotivoGlosaModel = new TdmInternalTipoGlosa(this);
}

Dataset &TdmRECURSO_DEFESA::DatasetMotivoGlosa() const { return FMotivoGlosaModel->DataSet(); }

void TdmRECURSO_DEFESA::OpenByPrimaryKey(int id_recurso_defesa)
{
    GetSQL() = QStringList{QStringLiteral("SELECT"), QStringLiteral("  *"), QStringLiteral("FROM"), QStringLiteral("  RECURSO_DEFESA"),
                           QStringLiteral("WHERE"), QStringLiteral("  ID_RECURSO_DEFESA = :ID_RECURSO_DEFESA")};
    Open({QString::number(id_recurso_defesa)});
    // Without a row there is no code to look up, and the glosa list stays as it was.
    if (!DataSet().IsEmpty()) FMotivoGlosaModel->OpenByCodigo(FieldByName(QStringLiteral("TIPO_GLOSA")).AsString().trimmed());
}

namespace {

// DESC_GLOSA shows the text of the row's glosa code, empty for a code not in the list.
void descricaoDaGlosa(Dataset &DataSet, TdmInternalTipoGlosa *lista)
{
    TField *desc = DataSet.FindField(QStringLiteral("DESC_GLOSA"));
    if (!desc) return;
    // The code is read from the field's own dataset at display time, so the text follows the
    // current row. The hook keeps a bare pointer, so the list must live as long as the field.
    desc->OnGetText = [lista](const TField &f, bool) {
        const TField *tipo = f.DataSet().FindField(QStringLiteral("TIPO_GLOSA"));
        return tipo && lista ? lista->Descricao(tipo->AsString()) : QString();
    };
}

} // namespace

void TdmRECURSO_DEFESA::AfterOpen(Dataset &DataSet)
{
    TdmBaseDataAccess::AfterOpen(DataSet);
    descricaoDaGlosa(DataSet, FMotivoGlosaModel);
}

void TdmRECURSO_DEFESA::OnNewRecord(Dataset &DataSet)
{
    // The real key is drawn now and set aside; the row shows 0 until BeforePost. A cancelled
    // record leaves a gap in the numbers.
    FNewId = int(GetConfig().Conexao().GenId(QStringLiteral("GEN_RECURSO_DEFESA_ID")));
    DataSet.FieldByName(QStringLiteral("ID_RECURSO_DEFESA")).SetAsInteger(0);
}

void TdmRECURSO_DEFESA::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    // Without the state test, editing a row would overwrite its key with the number of the last
    // new record.
    if (DataSet.State() == DatasetState::dsInsert) DataSet.FieldByName(QStringLiteral("ID_RECURSO_DEFESA")).SetAsInteger(FNewId);
    LimpaChaves(DataSet);
}

QString TdmRECURSO_DEFESA::CheckTIPO_GLOSA()
{
    const QString codigo = FieldByName(QStringLiteral("TIPO_GLOSA")).AsString().trimmed();
    if (FMotivoGlosaModel->Contem(codigo)) return QString();
    if (codigo.isEmpty()) return QStringLiteral("Tipo de Glosa inválido");
    return QStringLiteral("Tipo de Glosa inválido: %1 não é código de glosa da versão 4.03.00 do TISS").arg(codigo);
}

QString TdmRECURSO_DEFESA::CheckJUSTIFICATIVA()
{
    if (isEmptyStr(QStringLiteral("JUSTIFICATIVA"))) return QStringLiteral("A Justificativa é obrigatória");
    // The length is taken untrimmed: 500 passes and 501 is refused. size() counts UTF-16 units, so
    // a character outside the basic plane counts twice.
    const qsizetype n = FieldByName(QStringLiteral("JUSTIFICATIVA")).AsString().size();
    if (n > TamanhoJustificativa)
        return QStringLiteral("A Justificativa tem %1 caracteres; a mensagem aceita até %2.").arg(n).arg(TamanhoJustificativa);
    return QString();
}

void TdmRECURSO_DEFESA_PROTOCOLO::OpenProtocoloListView(int id_recurso_glosa)
{
    GetSQL() = QStringList{QStringLiteral("SELECT D.*, CAST(' ' AS VARCHAR(210)) AS DESC_GLOSA FROM RECURSO_DEFESA D"),
                           QStringLiteral("WHERE D.ID_RECURSO_GLOSA = :ID_RECURSO_GLOSA AND D.ID_RECURSO_GUIA IS NULL AND D.ID_RECURSO_GUIA_ITEM IS NULL"),
                           QStringLiteral("ORDER BY D.ID_RECURSO_DEFESA DESC")};
    Open({QString::number(id_recurso_glosa)});
}

void TdmRECURSO_DEFESA_PROTOCOLO::LimpaChaves(Dataset &DataSet)
{
    // A key left in either column would hide the row from OpenProtocoloListView, which asks for
    // both to be null.
    DataSet.FieldByName(QStringLiteral("ID_RECURSO_GUIA")).Clear();
    DataSet.FieldByName(QStringLiteral("ID_RECURSO_GUIA_ITEM")).Clear();
}

// The guide's key stays and only the item's is cleared, which is the pair
// TDefesasRecursoGuia::Open selects.
void TdmRECURSO_DEFESA_GUIA::LimpaChaves(Dataset &DataSet) { DataSet.FieldByName(QStringLiteral("ID_RECURSO_GUIA_ITEM")).Clear(); }

void TdmRECURSO_DEFESA_GUIA_ITEM::OpenByItemGuia(int id_recurso_guia_item)
{
    GetSQL() = QStringList{QStringLiteral("SELECT D.* FROM RECURSO_DEFESA D WHERE D.ID_RECURSO_GUIA_ITEM = :ID_RECURSO_GUIA_ITEM")};
    Open({QString::number(id_recurso_guia_item)});
}

TDefesasRecursoGuia::TDefesasRecursoGuia(QObject *parent)
    : QObject(parent), FMotivoGlosaModel(new TdmInternalTipoGlosa(this)), FSQL(new Dataset(GetConfig().Conexao(), this))
{
}

void TDefesasRecursoGuia::Abrir(const QString &Sql, int id_recurso_guia)
{
    // One dataset serves guide after guide, so it is closed before its text changes. Sql must
    // contain :ID_RECURSO_GUIA, and DESC_GLOSA if the code's text is to show.
    FSQL->Close();
    FSQL->SetCommandText(Sql);
    FSQL->ParamByName(QStringLiteral("ID_RECURSO_GUIA")).Value = id_recurso_guia;
    FSQL->Open();
    descricaoDaGlosa(*FSQL, FMotivoGlosaModel);
}

void TDefesasRecursoGuia::Open(int id_recurso_guia)
{
    Abrir(QStringLiteral("SELECT D.*, CAST(' ' AS VARCHAR(210)) AS DESC_GLOSA FROM RECURSO_DEFESA D "
                         "WHERE D.ID_RECURSO_GUIA = :ID_RECURSO_GUIA AND D.ID_RECURSO_GUIA_ITEM IS NULL ORDER BY D.ID_RECURSO_DEFESA DESC"),
          id_recurso_guia);
}

void TDefesasRecursoItensGuia::Open(int id_recurso_guia)
{
    // The filter is on the defence's own guide key, so an item defence must carry both keys to
    // appear. An item missing from PROCEDIMENTO still shows, with a null description.
    Abrir(QStringLiteral("SELECT D.*, I.*, CAST(' ' AS VARCHAR(210)) AS DESC_GLOSA, P.DESCRICAO AS DESC_PROCEDIMENTO "
                         "FROM RECURSO_DEFESA D INNER JOIN RECURSO_GUIA_ITEM I ON (D.ID_RECURSO_GUIA_ITEM = I.ID_RECURSO_GUIA_ITEM) "
                         "LEFT OUTER JOIN PROCEDIMENTO P ON (P.TABELA = I.PROCEDIMENTO_TABELA AND P.CODIGO = I.PROCEDIMENTO_CODIGO) "
                         "WHERE D.ID_RECURSO_GUIA = :ID_RECURSO_GUIA ORDER BY D.ID_RECURSO_DEFESA DESC"),
          id_recurso_guia);
}

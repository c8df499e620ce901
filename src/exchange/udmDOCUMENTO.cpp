/*
 * Loads, lists, checks and prepares for storage the rows of DOCUMENTO, with the insurer and three
 * code lists held in models of their own. OpenByPrimaryKey opens one row and then moves those
 * models to its codes; OpenMainListView opens the list and puts descriptions on two of its
 * columns. An edited row passes the field checks, gathered by CheckModel, and BeforePost gives a
 * new row its key. CheckREGISTRO_ANS also writes ID_OPERADORA, so it has to run before a row with
 * a changed insurer code is posted.
 */
#include "exchange/udmDOCUMENTO.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/udmInternalFormatoDocumento.h"
#include "exchange/udmInternalTipoDocumento.h"
#include "exchange/udmInternalTipoGuiaDocumento.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "registries/udmOperadora.h"

#include <QUuid>

namespace {

const QString kConteudo = QStringLiteral("CONTEUDO");

// The description of a code of a list, for the list's columns; empty when unknown.
void MostraDescricao(Dataset &ds, const QString &Coluna, TdmBaseInternalDataset *Lista)
{
    TField *f = ds.FindField(Coluna);
    if (!f) return;
    // The handler keeps the list's pointer and looks the code up each time the text is asked for,
    // so the list must live as long as the handler. Text that is no number shows as nothing.
    f->OnGetText = [Lista](const TField &campo, bool) -> QString {
        bool ok = false;
        const int codigo = campo.AsString().trimmed().toInt(&ok);
        if (!ok) return QString();
        return Lista->DescricaoDoCodigo(codigo).value_or(QString());
    };
}

} // namespace

TdmDOCUMENTO::TdmDOCUMENTO(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("DOCUMENTO"));
    // The insurer code comes from the insurer's row.
    SetExcludedFields({QStringLiteral("REGISTRO_ANS")});
    BindBeforePost();
    FOperadoraModel = new TdmOperadora(this);
    FTipoGuiaModel = new TdmInternalTipoGuiaDocumento(this);
    FTipoDocumentoModel = new TdmInternalTipoDocumento(this);
    FFormatoDocumentoModel = new TdmInternalFormatoDocumento(this);
}

Dataset &TdmDOCUMENTO::DatasetTipoGuia() const { return FTipoGuiaModel->DataSet(); }
Dataset &TdmDOCUMENTO::DatasetTipoDocumento() const { return FTipoDocumentoModel->DataSet(); }
Dataset &TdmDOCUMENTO::DatasetFormatoDocumento() const { return FFormatoDocumentoModel->DataSet(); }
Dataset &TdmDOCUMENTO::DatasetOperadora() const { return FOperadoraModel->DataSet(); }

void TdmDOCUMENTO::OpenByPrimaryKey(int ID_DOCUMENTO)
{
    // The insurer is shown by its code: the register, or the CNPJ of an insurer without one.
    GetSQL() = QStringList{
        QStringLiteral("SELECT D.*, CAST(IIF(O.REGISTRO_ANS = '000000', O.CNPJ, O.REGISTRO_ANS) AS VARCHAR(20)) AS REGISTRO_ANS"),
        QStringLiteral("FROM DOCUMENTO D LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = D.ID_OPERADORA)"),
        QStringLiteral("WHERE D.ID_DOCUMENTO = :ID_DOCUMENTO")};
    Open({QString::number(ID_DOCUMENTO)});
    // Comes after Open, because the codes that position the lists are read from the opened row.
    PosicionaListas();
}

void TdmDOCUMENTO::PosicionaListas()
{
    // An empty set has no codes to read, so -1 goes to each model instead; the three code lists
    // number from 1 and have no such entry.
    const bool vazio = DataSet().IsEmpty();
    auto valor = [&](const char *campo) { return vazio ? -1 : FieldByName(QString::fromLatin1(campo)).AsInteger(); };
    FTipoGuiaModel->OpenByCodigo(valor("ID_TIPO_GUIA"));
    FTipoDocumentoModel->OpenByCodigo(valor("ID_TIPO_DOCUMENTO"));
    FFormatoDocumentoModel->OpenByCodigo(valor("ID_FORMATO_DOCUMENTO"));
    FOperadoraModel->OpenByPrimaryKey(valor("ID_OPERADORA"));
}

void TdmDOCUMENTO::OpenMainListView(const QString &Operadora)
{
    QStringList sql{QStringLiteral("SELECT O.ID_OPERADORA, O.REGISTRO_ANS, O.NOME_FANTASIA, D.NRO_DOCUMENTO, D.SEQUENCIA,"),
                    QStringLiteral("  D.NRO_GUIA_PRESTADOR, CAST(D.ID_TIPO_GUIA AS VARCHAR(3)) as TIPO_GUIA,"),
                    QStringLiteral("  CAST(D.ID_TIPO_DOCUMENTO AS VARCHAR(3)) AS TIPO_DOCUMENTO, D.ID_DOCUMENTO"),
                    QStringLiteral("FROM DOCUMENTO D LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = D.ID_OPERADORA)"),
                    QStringLiteral("WHERE D.ID_DOCUMENTO > 0")};
    QStringList valores;
    bool ok = false;
    // The key arrives as text: "12" limits the list to insurer 12, while an empty text, "abc" or
    // "0" leaves it unfiltered.
    const qint64 chave = Operadora.trimmed().toLongLong(&ok);
    if (ok && chave > 0) {
        sql << QStringLiteral("  AND D.ID_OPERADORA = :ID_OPERADORA");
        valores << QString::number(chave);
    }
    sql << QStringLiteral("ORDER BY D.ID_DOCUMENTO DESC");
    GetSQL() = sql;
    Open(valores);
    // Attached after Open, when the columns of this query can be found; MostraDescricao passes
    // over a column it does not find.
    MostraDescricao(DataSet(), QStringLiteral("TIPO_GUIA"), FTipoGuiaModel);
    MostraDescricao(DataSet(), QStringLiteral("TIPO_DOCUMENTO"), FTipoDocumentoModel);
}

QString TdmDOCUMENTO::NovoNumeroDocumento()
{
    // Id128 gives 32 hexadecimal digits without braces or hyphens. The first 19 include the fixed
    // version digit and the variant digit, which leaves 70 random bits.
    return QUuid::createUuid().toString(QUuid::Id128).toUpper().left(19);
}

void TdmDOCUMENTO::SugestaoNumeroDocumento()
{
    FieldByName(QStringLiteral("NRO_DOCUMENTO")).SetAsString(NovoNumeroDocumento());
}

QByteArray TdmDOCUMENTO::Conteudo() const
{
    const TField &f = FieldByName(kConteudo);
    // A null content reads as an empty array, so CheckCONTEUDO needs one test for both.
    return f.IsNull() ? QByteArray() : f.AsBytes();
}

void TdmDOCUMENTO::SetConteudo(const QByteArray &Bytes) { FieldByName(kConteudo).SetAsBytes(Bytes); }

bool TdmDOCUMENTO::TemConteudo() const
{
    const Dataset &ds = DataSet();
    // A row being inserted has fields to read even when the set counts as empty, so the state is
    // tested beside IsEmpty. Active comes first in the return, before any field is touched.
    const bool editando = ds.State() == DatasetState::dsInsert || ds.State() == DatasetState::dsEdit;
    return ds.Active() && (editando || !ds.IsEmpty()) && !FieldByName(kConteudo).IsNull();
}

int TdmDOCUMENTO::FormatoAtual() const
{
    const Dataset &ds = DataSet();
    const bool editando = ds.State() == DatasetState::dsInsert || ds.State() == DatasetState::dsEdit;
    // 0 can stand for no format because the format codes start at 1.
    return ds.Active() && (editando || !ds.IsEmpty()) ? FieldByName(QStringLiteral("ID_FORMATO_DOCUMENTO")).AsInteger() : 0;
}

// Looks the code up in the insurer model and stores the result in the row. One match stores its
// key; no match, several matches or a lookup that raises EVelmorante store 0. The insurer model is
// left on what was found.
QString TdmDOCUMENTO::CheckREGISTRO_ANS()
{
    int id = 0;
    bool varias = false;
    try {
        FOperadoraModel->OpenByCodigo(FieldByName(QStringLiteral("REGISTRO_ANS")).AsString().trimmed());
        Dataset &o = FOperadoraModel->DataSet();
        // A register several insurers share names none of them.
        varias = o.RecordCount() > 1;
        // Reopened with key -1 so that the insurer model does not stay on the several matches; id
        // keeps its 0.
        if (varias) FOperadoraModel->OpenByPrimaryKey(-1);
        else if (!o.IsEmpty()) id = FOperadoraModel->FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    } catch (const EVelmorante &) {
        id = 0;
    }
    // Outside insert and edit the check only reports, since the row's fields may be written only
    // in those two states.
    const DatasetState estado = DataSet().State();
    if (estado == DatasetState::dsInsert || estado == DatasetState::dsEdit)
        FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(id);
    // Tested before id, which is 0 here too: the general message would hide that the CNPJ settles
    // the matter.
    if (varias) return QStringLiteral("Há mais de uma operadora com este registro ANS: informe o CNPJ da operadora.");
    return id <= 0 ? QStringLiteral("OPERADORA inválida") : QString();
}

QString TdmDOCUMENTO::CheckNRO_GUIA_PRESTADOR()
{
    return isEmptyStr(QStringLiteral("NRO_GUIA_PRESTADOR")) ? QStringLiteral("Número da guia é obrigatória") : QString();
}

QString TdmDOCUMENTO::CheckNRO_DOCUMENTO()
{
    return isEmptyStr(QStringLiteral("NRO_DOCUMENTO")) ? QStringLiteral("Número do documento é obrigatório") : QString();
}

QString TdmDOCUMENTO::CheckID_TIPO_GUIA()
{
    // The lookup returns an optional, and it is its presence that decides, not the text of the
    // description.
    return FTipoGuiaModel->DescricaoDoCodigo(FieldByName(QStringLiteral("ID_TIPO_GUIA")).AsInteger())
               ? QString()
               : QStringLiteral("Tipo da guia inválido");
}

QString TdmDOCUMENTO::CheckID_FORMATO_DOCUMENTO()
{
    return FFormatoDocumentoModel->DescricaoDoCodigo(FieldByName(QStringLiteral("ID_FORMATO_DOCUMENTO")).AsInteger())
               ? QString()
               : QStringLiteral("Formato do documento inválido");
}

QString TdmDOCUMENTO::CheckID_TIPO_DOCUMENTO()
{
    return FTipoDocumentoModel->DescricaoDoCodigo(FieldByName(QStringLiteral("ID_TIPO_DOCUMENTO")).AsInteger())
               ? QString()
               : QStringLiteral("Tipo do documento inválido");
}

QString TdmDOCUMENTO::CheckCONTEUDO()
{
    // An empty file is no document either: the message needs its bytes.
    return Conteudo().isEmpty() ? QStringLiteral("Conteúdo é obrigatório") : QString();
}

QString TdmDOCUMENTO::CheckModel()
{
    // The initialisers run in the order written, so ID_OPERADORA is already stored when the later
    // checks run. The same order is that of the messages.
    const QString mensagens[] = {CheckREGISTRO_ANS(),     CheckID_DOCUMENTO(),         CheckID_LOTE(),
                                 CheckNRO_GUIA_PRESTADOR(), CheckNRO_GUIA_OPERADORA(), CheckNRO_DOCUMENTO(),
                                 CheckID_TIPO_GUIA(),     CheckID_FORMATO_DOCUMENTO(), CheckSEQUENCIA(),
                                 CheckID_TIPO_DOCUMENTO(), CheckCONTEUDO(),            CheckOBSERVACAO()};
    QStringList linhas;
    for (const QString &m : mensagens)
        if (!m.isEmpty()) linhas << m;
    return linhas.join(u'\n');
}

void TdmDOCUMENTO::BeforePost(Dataset &DataSet)
{
    TdmBaseDataAccess::BeforePost(DataSet);
    TField &id = DataSet.FieldByName(QStringLiteral("ID_DOCUMENTO"));
    // The generator is drawn on only for an inserted row whose key is still 0; an edited row, or a
    // key given beforehand, keeps its number.
    if (DataSet.State() == DatasetState::dsInsert && id.AsInteger() == 0)
        id.SetAsInteger(int(GetConfig().Conexao().GenId(QStringLiteral("GEN_DOCUMENTO_ID"))));
}

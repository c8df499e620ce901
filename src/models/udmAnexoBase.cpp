/*
 * Loads, checks and stores a guide's clinical annexes together with their items. The opening
 * methods set the SQL first and then open it with the keys as text; OpenDetails afterwards brings
 * the items, and for diagnosis annexes the CID lookups, to the current row. After a post,
 * GravaAnexo handles the stored annex, and ItensDoAnexo names the rows that depend on it. Reads
 * here come straight from AnexoUtil, so an exception they raise is not swallowed as it is in
 * RegrasGuia.
 */
#include "models/udmAnexoBase.h"

#include "models/uAnexoUtil.h"
#include "models/udmItensAnexoBase.h"
#include "registries/udmTBL_Cid10.h"

using namespace AnexoUtil;

// The suffix builds both table names: "OPME" gives GUIA_ANEXO_OPME and GUIA_I_ANEXO_OPME. It is
// separate from Tipo because that kind's code is "OPM".
TdmAnexoBase::TdmAnexoBase(const QString &Tipo, const QString &Sufixo, const QString &Chave, QObject *parent)
    : TdmBaseDataAccess(parent), FTipo(Tipo), FTabela(QStringLiteral("GUIA_ANEXO_") + Sufixo),
      FTabelaItens(QStringLiteral("GUIA_I_ANEXO_") + Sufixo), FChave(Chave)
{
    DataModuleCreate();
    SetTable(FTabela);
    // Rows are written by the table's primary key: an annex opened with the
    // other annexes of its guide must not update them all.
    DataSet().SetKeyFromParams(false);
    SetExcludedFields({QStringLiteral("BENEFICIARIO"), QStringLiteral("GUIA"), QStringLiteral("PRESTADOR_SOLIC"),
                       QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("PRESTADOR"), QStringLiteral("TIPO_GUIA")});
    // The call goes through a lambda so that OnNewRecord is resolved when the event fires, by
    // which time the object is complete and a kind's override is reached.
    DataSet().OnNewRecord = [this](Dataset &d) { OnNewRecord(d); };
    BindBeforePost();
    // A refused row raises with the server's text and stays pending.
    SetRaiseApplyErrors(true);
}

void TdmAnexoBase::OpenByGuia(int Guia)
{
    // The items still belong to the annex shown before; call OpenDetails once the wanted annex is
    // current.
    GetSQL() = SqlAnexosDaGuia(FTabela, FChave);
    Open({QString::number(Guia)});
}

void TdmAnexoBase::OpenByLote(int ID_LOTE)
{
    GetSQL() = SqlAnexosDoLote(FTabela, FChave);
    Open({QString::number(ID_LOTE)});
}

void TdmAnexoBase::OpenDetails()
{
    // A kind that has not called SetItens has no items to open.
    if (!FItens) return;
    // Without an annex the items are opened on key -1 and no number, which empties them instead of
    // leaving those of the previous annex on show. With guide 120 and NUMERO "3" they open on
    // (120, "3").
    if (DataSet().IsEmpty())
        FItens->OpenByAnexo(-1, QString());
    else
        FItens->OpenByAnexo(Inteiro(*this, FChave), Texto(*this, QStringLiteral("NUMERO")));
}

QString TdmAnexoBase::CheckNumero()
{
    return Texto(*this, QStringLiteral("NUMERO")).trimmed().isEmpty() ? QStringLiteral("Número é obrigatório")
                                                                       : QString();
}

QString TdmAnexoBase::CheckItensAnexo(int Guia, const QString &NUMERO)
{
    const QString mensagem = QStringLiteral("É necessário cadastrar pelo menos um item de anexo");
    try {
        // Counts by table name and key, not through FItens, so the answer does not depend on which
        // items are open.
        return ContaItens(FTabelaItens, FChave, Guia, NUMERO) == 0 ? mensagem : QString();
    } catch (const EVelmorante &) {
        return mensagem;
    }
}

void TdmAnexoBase::AfterPost(Dataset &) { GravaAnexo(*this, FTipo); }

TdmBaseDataAccess::TDependentes TdmAnexoBase::DependentesDe(Dataset &) { return ItensDoAnexo(*this, FTipo); }

// Tipo serves as code and as table suffix, which works because both are the same for "QUI" and
// "RAD". These kinds hold the guide's key in CODIGO.
TdmAnexoDiagnostico::TdmAnexoDiagnostico(const QString &Tipo, QObject *parent)
    : TdmAnexoBase(Tipo, Tipo, QStringLiteral("CODIGO"), parent)
{
    // Four lookups instead of one shared, because all four diagnoses are shown at once and each
    // needs its own current row.
    FCID1Model = new TdmTBL_Cid10(this);
    FCID2Model = new TdmTBL_Cid10(this);
    FCID3Model = new TdmTBL_Cid10(this);
    FCID4Model = new TdmTBL_Cid10(this);
}

Dataset &TdmAnexoDiagnostico::DatasetCID1() const { return FCID1Model->DataSet(); }
Dataset &TdmAnexoDiagnostico::DatasetCID2() const { return FCID2Model->DataSet(); }
Dataset &TdmAnexoDiagnostico::DatasetCID3() const { return FCID3Model->DataSet(); }
Dataset &TdmAnexoDiagnostico::DatasetCID4() const { return FCID4Model->DataSet(); }

void TdmAnexoDiagnostico::OpenByPrimaryKey(int CODIGO, const QString &NUMERO)
{
    // An empty NUMERO selects a different statement, but both values are passed either way, so
    // either statement has to accept two parameters in this order.
    GetSQL() = SqlAnexoPorChave(FTabela, NUMERO.isEmpty());
    Open({QString::number(CODIGO), NUMERO});
    OpenDetails();
}

void TdmAnexoDiagnostico::OpenDetails()
{
    // Reopened for an empty annex too, so the lookups do not keep the diagnoses of the annex shown
    // before.
    FCID1Model->OpenByPrimaryKey(Texto(*this, QStringLiteral("DIAG_CID1")));
    FCID2Model->OpenByPrimaryKey(Texto(*this, QStringLiteral("DIAG_CID2")));
    FCID3Model->OpenByPrimaryKey(Texto(*this, QStringLiteral("DIAG_CID3")));
    FCID4Model->OpenByPrimaryKey(Texto(*this, QStringLiteral("DIAG_CID4")));
    TdmAnexoBase::OpenDetails();
}

QString TdmAnexoDiagnostico::CheckModel()
{
    return CheckItensAnexo(Inteiro(*this, QStringLiteral("CODIGO")), Texto(*this, QStringLiteral("NUMERO")));
}

QString TdmAnexoDiagnostico::CheckEstadiamento()
{
    // 0 is refused along with negative values, unlike in CheckEcog, where 0 is a real answer.
    return Inteiro(*this, QStringLiteral("DIAG_ESTADIAMENTO")) < 1 ? QStringLiteral("Estadiamento inválido") : QString();
}

QString TdmAnexoDiagnostico::CheckFinalidade()
{
    return Inteiro(*this, QStringLiteral("DIAG_FINALIDADE")) < 1 ? QStringLiteral("Finalidade inválida") : QString();
}

QString TdmAnexoDiagnostico::CheckEcog()
{
    // 0 ("Totalmente ativo") is a status.
    return Inteiro(*this, QStringLiteral("DIAG_ECOG")) < 0 ? QStringLiteral("Ecog Inválido") : QString();
}

QString TdmAnexoDiagnostico::CheckCID1ByCodigo()
{
    // Uses the lookup that DatasetCID1 exposes, so the check also refreshes what is shown for this
    // diagnosis and leaves the other three alone. A match may rewrite the column with the code as
    // stored.
    return CheckCID(*this, *FCID1Model, QStringLiteral("DIAG_CID1"), QStringLiteral("CID Principal inválido"));
}

QString TdmAnexoDiagnostico::CheckCID2ByCodigo()
{
    return CheckCID(*this, *FCID2Model, QStringLiteral("DIAG_CID2"), QStringLiteral("CID 2 inválido"));
}

QString TdmAnexoDiagnostico::CheckCID3ByCodigo()
{
    return CheckCID(*this, *FCID3Model, QStringLiteral("DIAG_CID3"), QStringLiteral("CID 3 inválido"));
}

QString TdmAnexoDiagnostico::CheckCID4ByCodigo()
{
    return CheckCID(*this, *FCID4Model, QStringLiteral("DIAG_CID4"), QStringLiteral("CID 4 inválido"));
}

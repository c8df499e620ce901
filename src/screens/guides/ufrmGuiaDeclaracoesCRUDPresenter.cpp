/*
 * Edits a single declaration row that belongs to one guide. The presenter receives the guide id
 * once and keeps it; each operation then takes only the sequence number, opens the model by both
 * values and passes the mode to Executa. The model is owned through the base class, and FModel is
 * a typed reference to it.
 */
#include "screens/guides/ufrmGuiaDeclaracoesCRUDPresenter.h"

#include "core/udmBaseDataAccess.h"
#include "models/udmGuiaDeclaracoes.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaDeclaracoesCRUDView> registro("TfrmGuiaDeclaracoesCRUDView");

namespace {
using K = TFieldKind;
QString S(const char *t) { return QString::fromUtf8(t); }

QList<TSectionDecl> Secoes()
{
    // ID_GUIA and SEQUENCIA are read-only because together they are the key that OpenByPrimaryKey
    // looks up.
    return {{.fields = {{.caption = S("Guia:"), .control = S("edID_GUIA"), .column = S("ID_GUIA"), .label = S("Label1"),
                         .width = 10, .readOnly = true},
                        {.caption = S("Sequencia :"), .control = S("edSEQUENCIA"), .column = S("SEQUENCIA"),
                         .label = S("lblSequencia"), .beside = true, .width = 6, .readOnly = true},
                        {.caption = S("Declaração Nascido:"), .control = S("edDECLARACAO_NASCIDO"),
                         .column = S("DECLARACAO_NASCIDO"), .width = 20},
                        {.caption = S("Declaração Óbito:"), .control = S("edDECLARACAO_OBITO"),
                         .column = S("DECLARACAO_OBITO"), .width = 20},
                        {.caption = S("Diagnóstico Óbito:"), .control = S("edCID10_OBITO"), .column = S("CID10_OBITO"),
                         .finder = true, .width = 8},
                        {.control = S("edDescCID_OBITO"), .column = S("DESCRICAO"), .kind = K::fkDisplay,
                         .source = S("dsCID10_OBITO"), .beside = true, .width = 40},
                        {.caption = S("Óbito Recém Nascido:"), .control = S("edOBITO_RN"), .column = S("OBITO_RN"),
                         .kind = K::fkCheck}}}};
}
} // namespace

TfrmGuiaDeclaracoesCRUDView::TfrmGuiaDeclaracoesCRUDView(QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(S("Declarações da Guia de Internação"), S("frmGuiaDeclaracoesCRUDView"), Secoes(), parent)
{
    // The first two controls are read-only, so the first control is set to the first one that can
    // be edited. Control() can find it here because the base constructor has already received the
    // sections.
    setFirstControl(Control(S("edDECLARACAO_NASCIDO")));
}

// FModel is initialised after the base class, which by then holds the model. The cast is valid
// because that model is the TdmGuiaDeclaracoes created two arguments earlier.
TfrmGuiaDeclaracoesCRUDPresenter::TfrmGuiaDeclaracoesCRUDPresenter(int aID_GUIA)
    : TfrmDetalheCRUDPresenter(std::make_unique<TdmGuiaDeclaracoes>(), std::make_unique<TfrmGuiaDeclaracoesCRUDView>()),
      FID_Guia(aID_GUIA), FModel(static_cast<TdmGuiaDeclaracoes &>(ModeloBase()))
{
    FView.BindDataSource(S("dsCID10_OBITO"), &FModel.DatasetCID10_OBITO());
    // The diagnosis code is the only checked field, so the same entry serves both lists. The
    // lambda captures the presenter and reaches the model through FModel.
    const TCheckGuia cid{S("edCID10_OBITO"), S("lblCID10_OBITO"), [this] { return FModel.CheckCID10_OBITOByCodigo(); }};
    FAoSair = {cid};
    FCompleto = {cid};
}

TfrmGuiaDeclaracoesCRUDPresenter::~TfrmGuiaDeclaracoesCRUDPresenter() = default;

void TfrmGuiaDeclaracoesCRUDPresenter::BindExtra() { LigaCIDs({S("edCID10_OBITO")}); }

void TfrmGuiaDeclaracoesCRUDPresenter::InsertNew()
{
    // The key -1, -1 stands for no existing declaration, so the dataset is open but empty before
    // Insert. The model is given the guide id before the new record is started.
    FModel.OpenByPrimaryKey(-1, -1);
    FModel.SetID_Guia(FID_Guia);
    FRegistro.Insert();
    Executa(TCRUDOperation::doInsert);
}

void TfrmGuiaDeclaracoesCRUDPresenter::Update(int aSEQUENCIA)
{
    FModel.OpenByPrimaryKey(FID_Guia, aSEQUENCIA);
    // If the row no longer exists, the method ends quietly without starting an edit on an empty
    // dataset.
    if (FRegistro.IsEmpty()) return;
    Executa(TCRUDOperation::doUpdate);
}

void TfrmGuiaDeclaracoesCRUDPresenter::Delete(int aSEQUENCIA)
{
    FModel.OpenByPrimaryKey(FID_Guia, aSEQUENCIA);
    // As in Update, a missing row ends the call, so there is no attempt to delete nothing.
    if (FRegistro.IsEmpty()) return;
    Executa(TCRUDOperation::doDelete);
}

void TfrmGuiaDeclaracoesCRUDPresenter::Show(int aSEQUENCIA)
{
    FModel.OpenByPrimaryKey(FID_Guia, aSEQUENCIA);
    Executa(TCRUDOperation::doShow);
}

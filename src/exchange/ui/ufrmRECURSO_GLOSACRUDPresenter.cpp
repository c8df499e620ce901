/*
 * Builds the appeal's edit screen around a model chosen by appeal type. The constructor connects
 * the insurer and contratado datasets to their display fields, creates the two embedded list
 * presenters on the view's tab pages, and fills the checks and the child-row queries the base
 * presenter is given. Abre, Novo, Exclui and Aberta supply the steps that differ per screen, and
 * both lists are hooked to AntesIncluir so that a child row has a stored appeal to refer to.
 */
#include "exchange/ui/ufrmRECURSO_GLOSACRUDPresenter.h"

#include "exchange/ui/uRecursoGlosaDefesaListViewPresenter.h"
#include "exchange/ui/ufrmRECURSO_GLOSACRUDView.h"
#include "exchange/ui/ufrmRecursoDefesaListView.h"
#include "models/udmInternalObjetoRecurso.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmContratadoFindView.h"

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TfrmRECURSO_GLOSACRUDPresenter::TfrmRECURSO_GLOSACRUDPresenter(TTipoRecurso aTipoRecurso)
    : TRecursoCRUDPresenter(std::unique_ptr<TdmBaseDataAccess>(TdmRECURSO_GLOSA_FACTORY::NewModel(aTipoRecurso, nullptr)),
                            std::make_unique<TfrmRECURSO_GLOSACRUDView>(), S("ID_RECURSO_GLOSA")),
      FTipoRecurso(aTipoRecurso)
{
    TdmCUSTOM_RECURSO_GLOSA &m = Model();
    TfrmRECURSO_GLOSACRUDView &v = RecursoView();
    v.BindDataSource(S("dsOperadora"), &m.DatasetOperadora());
    v.BindDataSource(S("dsContratado"), &m.DatasetContratado());
    Lista(S("edOBJETO_RECURSO"), std::make_unique<TdmInternalObjetoRecurso>());
    // Both lists work on the same model as the screen and on pages of its view. Being members of
    // this class, they are destroyed before the base part that was given the model and the view.
    FRecursoProtocoloPresenter = std::make_unique<TRecursoDefesaProtocoloListViewPresenter>(v.tbsRecursoProtocolo, m, aTipoRecurso);
    FRecursoGuiaPresenter = std::make_unique<TRecursoDefesaGuiaListViewPresenter>(v.tbsRecursoGuia, m, aTipoRecurso);
    FRecursoProtocoloPresenter->BeforeInsertNewItem = [this] { AntesIncluir(); };
    FRecursoGuiaPresenter->BeforeInsertNewItem = [this] { AntesIncluir(); };
    LigaF4(S("edID_CONTRATADO"), [this] { ProcuraContratado(); });

    using M = TdmCUSTOM_RECURSO_GLOSA;
    // Joins a control name, a label name and a pointer to a model method into one check; the
    // method runs when the check is called, so it sees the record as it is then.
    auto c = [&m](const char *control, const char *label, QString (M::*check)()) {
        return TCheckGuia{S(control), S(label), [&m, check] { return (m.*check)(); }};
    };
    const TCheckGuia operadora = c("edOPE_CODIGO", "lblOPE_CODIGO", &M::CheckOperadoraByRegistroANS);
    const TCheckGuia nroOperadora = c("edNRO_RECURSO_OPERADORA", "lblNRO_RECURSO_OPERADORA", &M::CheckNRO_RECURSO_OPERADORA);
    const TCheckGuia nroPrestador = c("edNRO_RECURSO_PRESTADOR", "lblNRO_RECURSO_PRESTADOR", &M::CheckNRO_RECURSO_PRESTADOR);
    const TCheckGuia objeto = c("edOBJETO_RECURSO", "lblOBJETO_RECURSO", &M::CheckOBJETO_RECURSO);
    const TCheckGuia contratado = c("edID_CONTRATADO", "lblID_CONTRATADO", &M::CheckID_CONTRATADO);
    const TCheckGuia total = c("edVALOR_TOTAL", "lblVALOR_TOTAL", &M::CheckVALOR_TOTAL);
    const TCheckGuia data = c("edDATA_RECURSO", "lblDATA_RECURSO", &M::CheckDATA_RECURSO);
    const TCheckGuia lote = c("edNUMERO_LOTE", "lblNUMERO_LOTE", &M::CheckNUMERO_LOTE);
    const TCheckGuia protocolo = c("edNUMERO_PROTOCOLO", "lblNUMERO_PROTOCOLO", &M::CheckNUMERO_PROTOCOLO);
    FAoSair = {operadora, nroOperadora, nroPrestador, objeto, contratado, total, data, lote, protocolo};
    // The same nine checks as above in another order: nroPrestador comes before nroOperadora, and
    // total before contratado. The two checks on the child lists are added to this list alone.
    FCompleto = {operadora, nroPrestador, nroOperadora, objeto, total, contratado, data, lote, protocolo};
    // Nothing stored under the appeal is left out of its message unsaid.
    FCompleto << c("tbsRecursoProtocolo", "lblITENSRecursoProtocolo", &M::CheckDefesasProtocolo)
              << c("tbsRecursoGuia", "lblITENSRecursoGuia", &M::CheckGuias);
    // Its lists and theirs: guides, their items, and every defence of the appeal.
    FLinhasDasListas = {{S("RECURSO_GUIA"), S("ID_RECURSO_GUIA"), S("ID_RECURSO_GLOSA = ?")},
                        {S("RECURSO_GUIA_ITEM"), S("ID_RECURSO_GUIA_ITEM"),
                         S("ID_RECURSO_GUIA IN (SELECT ID_RECURSO_GUIA FROM RECURSO_GUIA WHERE ID_RECURSO_GLOSA = ?)")},
                        {S("RECURSO_DEFESA"), S("ID_RECURSO_DEFESA"), S("ID_RECURSO_GLOSA = ?")}};
}

void TfrmRECURSO_GLOSACRUDPresenter::BindExtra()
{
    // The insurer's finder: F4 or a typed letter in the register.
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
}

// Defined here because the header only forward-declares the two list presenters, and unique_ptr
// needs their complete types to delete them.
TfrmRECURSO_GLOSACRUDPresenter::~TfrmRECURSO_GLOSACRUDPresenter() = default;

TfrmRECURSO_GLOSACRUDView &TfrmRECURSO_GLOSACRUDPresenter::RecursoView() const
{
    return static_cast<TfrmRECURSO_GLOSACRUDView &>(View());
}

void TfrmRECURSO_GLOSACRUDPresenter::Abre(int Chave) { Model().OpenByPrimaryKey(Chave); }

void TfrmRECURSO_GLOSACRUDPresenter::Novo() { Campo(S("ID_RECURSO_GLOSA")).SetAsInteger(0); }

void TfrmRECURSO_GLOSACRUDPresenter::Exclui() { Model().Excluir(); }

void TfrmRECURSO_GLOSACRUDPresenter::Aberta(TCRUDOperation Mode)
{
    TfrmGuiaBaseCRUDPresenter::ListaEditavel(*FRecursoProtocoloPresenter, Mode);
    TfrmGuiaBaseCRUDPresenter::ListaEditavel(*FRecursoGuiaPresenter, Mode);
}

void TfrmRECURSO_GLOSACRUDPresenter::AntesIncluir()
{
    Guarda(S("Por favor corriga as informações da guia, antes de incluir itens:"));
}

void TfrmRECURSO_GLOSACRUDPresenter::ProcuraContratado()
{
    int id = -1;
    {
        // The inner block ends the finder's life before the field is written and the focus moves;
        // only the id leaves it.
        TfrmContratadoFindPresenter finder;
        id = finder.getID_CONTRATADO();
    }
    // The initial -1, or any other value up to 0, means that nothing was chosen, and the field
    // keeps what it had.
    if (id <= 0) return;
    Campo(S("ID_CONTRATADO")).SetAsInteger(id);
    // The id reached the record through code and not by typing, so the control is reported
    // explicitly before the focus moves on.
    ReportControl(S("edID_CONTRATADO"));
    View().NextBackField(true);
}

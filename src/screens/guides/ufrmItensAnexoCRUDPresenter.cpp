/*
 * Holds the edit forms and presenters for the items of three kinds of annex. The views only
 * declare fields, sharing Procedimento() for the common head and Campo() for the rest. The
 * template presenter keeps the annex key and number, and with a sequence they locate one item;
 * each operation opens that record first and then passes to Executa(). The derived presenters add
 * what differs: the key column, the model, the view, the lookup lists and the checks, which are
 * tied to the controls by name.
 */
#include "screens/guides/ufrmItensAnexoCRUDPresenter.h"

#include "core/udmBaseDataAccess.h"
#include "core/udmInternalTabelaProcedimento.h"
#include "models/udmInternalOpcaoFabricante.h"
#include "models/udmInternalUnidadeMedida.h"
#include "models/udmInternalViaAdministracao.h"
#include "models/udmItensAnexoOPME.h"
#include "models/udmItensAnexoQuimio.h"
#include "models/udmItensAnexoRadio.h"
#include "registries/ui/ufrmProcedimentoFindView.h"
#include "ui/uRegistroTelas.h"

// Each text repeats the class name of its view, and these objects register the views during static
// initialisation.
static const TRegistroTela<TfrmItensAnexoQuimioCRUDView> registroQuimio("TfrmItensAnexoQuimioCRUDView");
static const TRegistroTela<TfrmItensAnexoRadioCRUDView> registroRadio("TfrmItensAnexoRadioCRUDView");
static const TRegistroTela<TfrmItensAnexoOPMECRUDView> registroOPME("TfrmItensAnexoOPMECRUDView");

namespace {
using K = TFieldKind;
QString S(const char *t) { return QString::fromUtf8(t); }

// Sequence and procedure, as every annex item has them.
QList<TFieldDecl> Procedimento(const char *caption)
{
    // The table and code columns are CB_TABELA and CB_CODIGO here, while the controls keep the
    // names edPROCEDIMENTO_TABELA and edPROCEDIMENTO_CODIGO, so code that goes by control name
    // works for every annex. The caption is a parameter because the field's number differs, as in
    // "33 - Procedimento:" and "13 - Procedimento:".
    return {{.caption = S("Sequência:"), .control = S("edSEQUENCIA"), .column = S("SEQUENCIA"), .required = true,
             .width = 6},
            {.caption = S("Tabela:"), .control = S("edPROCEDIMENTO_TABELA"), .column = S("CB_TABELA"), .kind = K::fkLookup, .required = true,
             .width = 30},
            {.caption = S(caption), .control = S("edPROCEDIMENTO_CODIGO"), .column = S("CB_CODIGO"), .required = true,
             .finder = true, .label = S("lblPROCEDIMENTO_CODIGO"), .beside = true, .width = 12},
            {.control = S("edDescProcedimento"), .column = S("DESCRICAO"), .kind = K::fkDisplay,
             .source = S("dsProcedimento"), .beside = true, .width = 40}};
}
// Fields are required unless the last argument is false. The width follows from the kind: a lookup
// gets 26 and any other kind 12, so "edUNIDADE" is 26 wide and "edFREQUENCIA" 12. The label name
// matters, because the presenters' checks refer to it.
TFieldDecl Campo(const char *caption, const char *control, const char *column, const char *label, bool beside = false,
                 TFieldKind kind = K::fkEdit, bool required = true)
{
    return {.caption = S(caption), .control = S(control), .column = S(column), .kind = kind, .required = required,
            .label = S(label), .beside = beside, .width = kind == K::fkLookup ? 26 : 12};
}
} // namespace

// The numbers in the captions do not set the order on screen; the order of the list does, so field
// 33 is declared before field 32.
TfrmItensAnexoQuimioCRUDView::TfrmItensAnexoQuimioCRUDView(QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(S("Cadastro de Itens de Anexo Quimioterapia"), S("frmItensAnexoQuimioCRUDView"),
                               {{.fields = Procedimento("33 - Procedimento:")
                                           + QList<TFieldDecl>{
                                               Campo("32 - Data Prevista:", "edDATA", "DATA", "lblData"),
                                               Campo("36 - Dosagem:", "edQUANTIDADE", "QUANTIDADE", "lblQuantidade", true),
                                               Campo("37 - Unidade Medida:", "edUNIDADE", "UNIDADE", "Label1", false,
                                                     K::fkLookup),
                                               Campo("38 - Via Admin:", "edVIA_ADMINISTRACAO", "VIA_ADMINISTRACAO",
                                                     "lblViaAdm", true, K::fkLookup),
                                               Campo("39 - Frequência:", "edFREQUENCIA", "FREQUENCIA", "lblFrequencia")}}},
                               parent)
{
}

TfrmItensAnexoRadioCRUDView::TfrmItensAnexoRadioCRUDView(QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(S("Cadastro de Itens de Anexo Radioterapia"), S("frmItensAnexoRadioCRUDView"),
                               {{.fields = Procedimento("Procedimento:")
                                           + QList<TFieldDecl>{
                                               Campo("Data Prevista:", "edDATA", "DATA", "lblData"),
                                               Campo("Quantidade:", "edQUANTIDADE", "QUANTIDADE", "lblQuantidade", true)}}},
                               parent)
{
}

// To reach the final "required" argument, the optional fields must also spell out beside and kind,
// which is why K::fkEdit is written although it is the default.
TfrmItensAnexoOPMECRUDView::TfrmItensAnexoOPMECRUDView(QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(
          S("Cadastro de Itens de Anexo OPME"), S("frmItensAnexoOPMECRUDView"),
          {{.fields = Procedimento("13 - Procedimento:")
                      + QList<TFieldDecl>{
                          Campo("16 - Opção:", "edOPCAO_FABRICANTE", "OPCAO_FABRICANTE", "lblOpcao_Fabricante", false,
                                K::fkLookup),
                          Campo("17 - Qtd:", "edQUANTIDADE", "QUANTIDADE", "lblQuantidade", true),
                          Campo("18 - Valor:", "edVALOR", "VALOR", "lblVALOR", true, K::fkEdit, false),
                          Campo("21 - Registro Anvisa:", "edREGISTRO_ANVISA", "REGISTRO_ANVISA", "lblREGISTRO_ANVISA",
                                false, K::fkEdit, false),
                          Campo("22 - Cod. Ref. Fabricante:", "edCODIGO_FABRICANTE", "CODIGO_FABRICANTE", "lbl2", true,
                                K::fkEdit, false),
                          Campo("23 - Autorização de Funcionamento:", "edAUTORIZACAO_FUNCIONAMENTO",
                                "AUTORIZACAO_FUNCIONAMENTO", "lbl1", false, K::fkEdit, false)}}},
          parent)
{
}

// The base class runs first and the adjustment follows it, so this call has the last word on these
// controls. The four edits are the same ones the constructor declares with required set to false;
// keep both lists in step.
void TfrmItensAnexoOPMECRUDView::FormShow()
{
    TfrmGuiaItemBaseCRUDView::FormShow();
    AjustaEditsLookups({Control(S("edREGISTRO_ANVISA")), Control(S("edCODIGO_FABRICANTE")),
                        Control(S("edAUTORIZACAO_FUNCIONAMENTO")), Control(S("edVALOR"))},
                       {});
}

// ---------------------------------------------------------------- presenters

template <class M>
TfrmItensAnexoCRUDPresenter<M>::TfrmItensAnexoCRUDPresenter(int aChave, const QString &aNUMERO, const QString &ColunaChave,
                                                            std::unique_ptr<M> Model,
                                                            std::unique_ptr<TfrmGuiaItemBaseCRUDView> View)
    : TfrmDetalheCRUDPresenter(std::move(Model), std::move(View)), FChave(aChave), FNUMERO(aNUMERO),
      FColunaChave(ColunaChave), FModel(static_cast<M &>(ModeloBase()))
{
    // FModel is a reference to the model already handed to the base class, so it is usable here.
    // The name "dsProcedimento" must equal the .source given in Procedimento(), or the description
    // would have nothing to show.
    FView.BindDataSource(S("dsProcedimento"), &FModel.DatasetProcedimento());
    auto tabelas = std::make_unique<TdmInternalTabelaProcedimento>();
    tabelas->OpenComboBox(false, false);
    // The lookup receives the address of a dataset that belongs to the table module, so the module
    // has to outlive this constructor.
    FView.SetLookupSource(S("edPROCEDIMENTO_TABELA"), &tabelas->DataSet(), S("CODIGO"), S("Descricao"));
    // Storing the module in FListas keeps it alive. The move comes last because tabelas is null
    // afterwards and could no longer supply its dataset.
    FListas.push_back(std::move(tabelas));
}

template <class M>
TfrmItensAnexoCRUDPresenter<M>::~TfrmItensAnexoCRUDPresenter() = default;

template <class M>
void TfrmItensAnexoCRUDPresenter<M>::BindExtra()
{
    // The finder goes on the code field, the one Procedimento() declares with .finder = true.
    FView.SetFinder(S("edPROCEDIMENTO_CODIGO"), &ChamaFindProcedimento);
}

template <class M>
void TfrmItensAnexoCRUDPresenter<M>::InsertNew()
{
    // The record is opened before Insert() with -1 in place of a sequence, since the new item has
    // none yet.
    FModel.OpenByPrimaryKey(FChave, FNUMERO, -1);
    FRegistro.Insert();
    // The key column is chosen by the derived presenter: with key 15 and number "7", a
    // chemotherapy item gets CODIGO = 15 and NUMERO = "7", while an OPME item gets ID_GUIA = 15.
    // These fields are filled before Executa() so that the new row already belongs to its annex.
    Campo(FColunaChave).SetAsInteger(FChave);
    Campo(S("NUMERO")).SetAsString(FNUMERO);
    // The sequence is asked for within this key and number, so numbering is separate for each
    // annex.
    Campo(S("SEQUENCIA")).SetAsInteger(FModel.NewSequenciaItem(FChave, FNUMERO));
    Executa(TCRUDOperation::doInsert);
}

template <class M>
void TfrmItensAnexoCRUDPresenter<M>::Update(int aSEQUENCIA)
{
    FModel.OpenByPrimaryKey(FChave, FNUMERO, aSEQUENCIA);
    // An item that is no longer there ends the call quietly, without a message and without
    // reaching Executa().
    if (FRegistro.IsEmpty()) return;
    Executa(TCRUDOperation::doUpdate);
}

template <class M>
void TfrmItensAnexoCRUDPresenter<M>::Delete(int aSEQUENCIA)
{
    FModel.OpenByPrimaryKey(FChave, FNUMERO, aSEQUENCIA);
    // Same rule as in Update(): with no row found, there is nothing to delete and Executa() is not
    // called.
    if (FRegistro.IsEmpty()) return;
    Executa(TCRUDOperation::doDelete);
}

template <class M>
void TfrmItensAnexoCRUDPresenter<M>::Show(int aSEQUENCIA)
{
    FModel.OpenByPrimaryKey(FChave, FNUMERO, aSEQUENCIA);
    Executa(TCRUDOperation::doShow);
}

// The member functions of the template are defined in this source file, so other files can link
// only to the instantiations listed here. An annex with a new model type needs its own line.
template class TfrmItensAnexoCRUDPresenter<TdmItensAnexoQuimio>;
template class TfrmItensAnexoCRUDPresenter<TdmItensAnexoRadio>;
template class TfrmItensAnexoCRUDPresenter<TdmItensAnexoOPME>;

namespace {
// The check may be the module's own or one of its base's.
template <class M, class B>
std::function<QString()> Check(M &m, QString (B::*check)())
{
    // The module is captured by reference and the member pointer by value, so the returned
    // function may be called only while the module exists. The presenters pass FModel, whose owner
    // is their own base class.
    return [&m, check] { return (m.*check)(); };
}
} // namespace

TfrmItensAnexoQuimioCRUDPresenter::TfrmItensAnexoQuimioCRUDPresenter(int aCODIGO, const QString &aNUMERO)
    : TfrmItensAnexoCRUDPresenter(aCODIGO, aNUMERO, S("CODIGO"), std::make_unique<TdmItensAnexoQuimio>(),
                                  std::make_unique<TfrmItensAnexoQuimioCRUDView>())
{
    // The lookup modules are handed over under the names of the controls they serve, which must
    // match those declared by the view.
    Lista(S("edVIA_ADMINISTRACAO"), std::make_unique<TdmInternalViaAdministracao>());
    Lista(S("edUNIDADE"), std::make_unique<TdmInternalUnidadeMedida>());
    using I = TdmItensAnexoQuimio;
    // Each check joins a control, its label and the model method that judges the value. The first
    // two are plain texts that must match the view: "lblData" below, for instance, is the name
    // given to Campo() for edDATA.
    const TCheckGuia sequencia{S("edSEQUENCIA"), S("lblSEQUENCIA"), Check(FModel, &I::CheckSEQUENCIA)};
    const TCheckGuia procedimento{S("edPROCEDIMENTO_CODIGO"), S("lblPROCEDIMENTO_CODIGO"), Check(FModel, &I::CheckProcedimento)};
    const TCheckGuia data{S("edDATA"), S("lblData"), Check(FModel, &I::CheckDataProvavel)};
    const TCheckGuia quantidade{S("edQUANTIDADE"), S("lblQuantidade"), Check(FModel, &I::CheckQuantidade)};
    const TCheckGuia frequencia{S("edFREQUENCIA"), S("lblFrequencia"), Check(FModel, &I::CheckFrequencia)};
    const TCheckGuia via{S("edVIA_ADMINISTRACAO"), S("lblViaAdm"), Check(FModel, &I::CheckViaAdministracao)};
    FAoSair = {sequencia, procedimento, data, quantidade, frequencia, via};
    // Holds the same six checks as FAoSair in another order, with sequence and procedure moved to
    // the end. A check added to one list is not added to the other.
    FCompleto = {frequencia, data, quantidade, via, sequencia, procedimento};
}

// There is no call to Lista() here because the only lookup on this form is the procedure table,
// which the template's constructor has already filled.
TfrmItensAnexoRadioCRUDPresenter::TfrmItensAnexoRadioCRUDPresenter(int aCODIGO, const QString &aNUMERO)
    : TfrmItensAnexoCRUDPresenter(aCODIGO, aNUMERO, S("CODIGO"), std::make_unique<TdmItensAnexoRadio>(),
                                  std::make_unique<TfrmItensAnexoRadioCRUDView>())
{
    using I = TdmItensAnexoRadio;
    const TCheckGuia sequencia{S("edSEQUENCIA"), S("lblSEQUENCIA"), Check(FModel, &I::CheckSEQUENCIA)};
    const TCheckGuia procedimento{S("edPROCEDIMENTO_CODIGO"), S("lblPROCEDIMENTO_CODIGO"), Check(FModel, &I::CheckProcedimento)};
    const TCheckGuia data{S("edDATA"), S("lblData"), Check(FModel, &I::CheckDataProvavel)};
    const TCheckGuia quantidade{S("edQUANTIDADE"), S("lblQuantidade"), Check(FModel, &I::CheckQuantidade)};
    FAoSair = {sequencia, procedimento, data, quantidade};
    // The two checks particular to this form come before the shared sequence and procedure, as in
    // the chemotherapy presenter.
    FCompleto = {data, quantidade, sequencia, procedimento};
}

// The first argument is the guide's key and not an annex code, so "ID_GUIA" is passed as the key
// column that InsertNew() writes.
TfrmItensAnexoOPMECRUDPresenter::TfrmItensAnexoOPMECRUDPresenter(int aID_GUIA, const QString &aNUMERO)
    : TfrmItensAnexoCRUDPresenter(aID_GUIA, aNUMERO, S("ID_GUIA"), std::make_unique<TdmItensAnexoOPME>(),
                                  std::make_unique<TfrmItensAnexoOPMECRUDView>())
{
    Lista(S("edOPCAO_FABRICANTE"), std::make_unique<TdmInternalOpcaoFabricante>());
    using I = TdmItensAnexoOPME;
    const TCheckGuia sequencia{S("edSEQUENCIA"), S("lblSEQUENCIA"), Check(FModel, &I::CheckSEQUENCIA)};
    const TCheckGuia procedimento{S("edPROCEDIMENTO_CODIGO"), S("lblPROCEDIMENTO_CODIGO"), Check(FModel, &I::CheckProcedimento)};
    const TCheckGuia quantidade{S("edQUANTIDADE"), S("lblQuantidade"), Check(FModel, &I::CheckQuantidade)};
    const TCheckGuia opcao{S("edOPCAO_FABRICANTE"), S("lblOpcao_Fabricante"), Check(FModel, &I::CheckOpcaoFabricante)};
    // The value has a check although the view declares the field as not required, so what counts
    // as acceptable is decided by CheckValor().
    const TCheckGuia valor{S("edVALOR"), S("lblVALOR"), Check(FModel, &I::CheckValor)};
    // The Anvisa registration, the manufacturer's code and the authorisation have no entry in
    // either list, in line with their optional declaration in the view.
    FAoSair = {sequencia, procedimento, quantidade, opcao, valor};
    FCompleto = {quantidade, opcao, valor, sequencia, procedimento};
}

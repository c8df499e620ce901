/*
 * Drives the procedure line screen, including the team that belongs to the line. The constructor
 * opens the lookup lists, creates the team presenter on the same model and fills three check
 * lists: FAoSair, FCompleto and FExternos for the team. BindExtra attaches the key, enter and
 * leave handlers, and Aberta then narrows what may be edited to the insert and update operations.
 * Adding a team member passes through AntesIncluirEquipe first, so that the line is stored before
 * its team.
 */
#include "screens/guides/ufrmGuiaItemProcedimentoCRUDPresenter.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmInternalTecnicaUtilizada.h"
#include "models/udmInternalViaAcesso.h"
#include "platform/Errors.h"
#include "registries/ui/ufrmProcedimentoFindView.h"
#include "screens/guides/ufrmGuia_Item_EquipePresenter.h"
#include "screens/guides/ufrmItemGuiaProcedimentoCRUDView.h"

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TfrmGuiaItemProcedimentoCRUDPresenter::TfrmGuiaItemProcedimentoCRUDPresenter(int aID_GUIA, const QString &aTIPO_GUIA)
    : TfrmGuiaItemBaseCRUDPresenter(aID_GUIA, aTIPO_GUIA, std::make_unique<TdmGuiaItemProcedimento>(),
                                    std::make_unique<TfrmItemGuiaProcedimentoCRUDView>()),
      FViaAcessoModel(std::make_unique<TdmInternalViaAcesso>()),
      FTecnicaUtilizadaModel(std::make_unique<TdmInternalTecnicaUtilizada>()),
      FTabelaProcedimentoModel(std::make_unique<TdmInternalTabelaProcedimento>())
{
    FViaAcessoModel->OpenComboBox(false);
    FTecnicaUtilizadaModel->OpenComboBox(false);
    FTabelaProcedimentoModel->OpenComboBox(false, false);
    // Uses the default Codigo and Descricao columns; the table list below needs its upper-case
    // names given and shows the description alone.
    Lookup(S("edVIA_ACESSO"), FViaAcessoModel->DataSet());
    Lookup(S("edTECNICA_UTILIZADA"), FTecnicaUtilizadaModel->DataSet());
    Lookup(S("edPROCEDIMENTO_TABELA"), FTabelaProcedimentoModel->DataSet(), S("CODIGO"), S("DESCRICAO"));
    // Works on the line's own model and inside the view's tbsEquipe page; both exist by now
    // because the base constructor has received them.
    FGuia_Item_Equipe = std::make_unique<TfrmGuia_Item_EquipePresenter>(Procedimento(), ProcedimentoView().tbsEquipe);
    FGuia_Item_Equipe->BeforeInsertNewItem = [this] { AntesIncluirEquipe(); };

    TdmGuiaItemProcedimento &m = Procedimento();
    auto c = [&m](QString (TdmGuiaItemProcedimento::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using P = TdmGuiaItemProcedimento;
    // The checks are named so that the two lists below can share them in different orders.
    const TCheckGuia sequencia{S("edSEQUENCIA"), S("lblSEQUENCIA"), c(&P::CheckSEQUENCIA)};
    const TCheckGuia data{S("edDATA"), S("lblDATA"), c(&P::CheckDATA)};
    const TCheckGuia via{S("edVIA_ACESSO"), S("lblVIA_ACESSO"), c(&P::CheckVIA_ACESSO)};
    const TCheckGuia tecnica{S("edTECNICA_UTILIZADA"), S("lblTECNICA_UTILIZADA"), c(&P::CheckTECNICA_UTILIZADA)};
    const TCheckGuia reducao{S("edREDUCAO_ACRESCIMO"), S("lblREDUCAO_ACRESCIMO"), c(&P::CheckREDUCAO_ACRESCIMO)};
    const TCheckGuia total{S("edVALOR_TOTAL"), S("lblVALOR_TOTAL"), c(&P::CheckVALOR_TOTAL)};
    const TCheckGuia procedimento{S("edPROCEDIMENTO_CODIGO"), S("lblPROCEDIMENTO_CODIGO"), c(&P::CheckProcedimento)};
    // Hours: an end hour left empty takes the start hour, except on honorário lines.
    const TCheckGuia horaIni{S("edHORA_INI"), S("lblHORA_INICIAL"), [this, &m]() -> QString {
                                 // Honorário lines skip both the fill and the check. Returning the
                                 // message the label already shows leaves it as it is, whereas an
                                 // empty string would replace it. The type is trimmed, so padding
                                 // does not defeat the comparison.
                                 if (View().FTipo_Guia.trimmed() == u"HI") return LabelAtual(S("lblHORA_INICIAL"));
                                 if (!Campo(S("HORA_INI")).IsNull() && Campo(S("HORA_FIM")).IsNull())
                                     Campo(S("HORA_FIM")).SetValue(Campo(S("HORA_INI")).Value());
                                 return m.CheckHORA_INI();
                             }};
    const TCheckGuia quantidade{S("edQUANTIDADE"), S("lblQUANTIDADE"), [this, &m] {
                                    const QString msg = m.CheckQUANTIDADE();
                                    // Runs whatever the check answered, so the total never lags
                                    // behind the quantity: 2 x 45.25 gives 90.50.
                                    CalculaTotal(S("QUANTIDADE"));
                                    return msg;
                                }};
    const TCheckGuia unitario{S("edVALOR_UNITARIO"), S("lblVALOR_UNITARIO"), [this, &m] {
                                  const QString msg = m.CheckVALOR_UNITARIO();
                                  CalculaTotal(S("QUANTIDADE"));
                                  // Refreshes the total's label as well, since the returned
                                  // message reaches only the unit value's label.
                                  View().ReportError(View().FindLabel(S("lblVALOR_TOTAL")), m.CheckVALOR_TOTAL());
                                  return msg;
                              }};
    // Carries two id checks that FCompleto lacks. In both lists total comes after quantidade and
    // unitario, which rewrite VALOR_TOTAL, so a pass in list order checks the new amount.
    FAoSair = {{S("edID_GUIA_ITEM"), S("lblID_GUIA_ITEM"), c(&P::CheckID_GUIA_ITEM)},
               {S("edID_GUIA"), S("lblID_GUIA"), c(&P::CheckID_GUIA)},
               sequencia, procedimento, data, horaIni, quantidade, via, tecnica, reducao, unitario, total};
    FCompleto = {sequencia, data, horaIni, via, quantidade, tecnica, reducao, unitario, total, procedimento};
    // The line id is read when the check runs, not now: no line is open during construction, and a
    // line being inserted starts with id 0. BindExtra takes this entry by position, so it must
    // stay first.
    FExternos = {{S("PageControlEquipe"), S("lblITENS"), [this, &m] {
                      return m.CheckEquipe(Campo(S("ID_GUIA_ITEM")).AsInteger(), View().FTipo_Guia);
                  }}};
}

// Kept in this file because unique_ptr needs the complete types that the header only
// forward-declares.
TfrmGuiaItemProcedimentoCRUDPresenter::~TfrmGuiaItemProcedimentoCRUDPresenter() = default;

TdmGuiaItemProcedimento &TfrmGuiaItemProcedimentoCRUDPresenter::Procedimento() const
{
    // Valid because the constructor creates the model as a TdmGuiaItemProcedimento; the view's
    // cast below rests on the same rule.
    return static_cast<TdmGuiaItemProcedimento &>(Model());
}

TfrmItemGuiaProcedimentoCRUDView &TfrmGuiaItemProcedimentoCRUDPresenter::ProcedimentoView() const
{
    return static_cast<TfrmItemGuiaProcedimentoCRUDView &>(View());
}

QString TfrmGuiaItemProcedimentoCRUDPresenter::LabelAtual(const QString &Label) const
{
    // Reads back the message currently on the label, without running a check.
    return TfrmTemplateCRUDView::LabelMessage(View().FindLabel(Label));
}

void TfrmGuiaItemProcedimentoCRUDPresenter::BindExtra()
{
    // Held in a member so that Aberta can remove the F4 key again by resetting it.
    FF4Procedimento = std::make_unique<TTeclaF4>(View().Control(S("edPROCEDIMENTO_CODIGO")), [this] { ProcuraProcedimento(); });
    // The earlier value is searched by access route and technique as well as by procedure, so the
    // same code done another way does not supply its price.
    View().SetEnterHandler(S("edVALOR_UNITARIO"),
                           [this] { PrefillValor(S("edVALOR_UNITARIO"), S("VALOR_UNITARIO"), S("VIA_ACESSO"), S("TECNICA_UTILIZADA")); });
    // Leaving the team pages reports the team check, which belongs to no single field and so sits
    // in FExternos.
    View().SetLeaveHandler(S("PageControlEquipe"), [this] { Report(FExternos.constFirst()); });
}

// Relies on BindExtra having run: resetting a pointer that is still empty does nothing, and F4
// would then be attached afterwards in a read-only mode.
void TfrmGuiaItemProcedimentoCRUDPresenter::Aberta(TCRUDOperation Mode)
{
    // On this screen only F4 opens the finder, and only while the line is edited.
    if (Mode != TCRUDOperation::doInsert && Mode != TCRUDOperation::doUpdate) FF4Procedimento.reset();
    // The team follows the line's mode; the buttons are updated afterwards so that they reflect
    // the state just set.
    FGuia_Item_Equipe->EnableControls(Mode == TCRUDOperation::doInsert || Mode == TCRUDOperation::doUpdate);
    FGuia_Item_Equipe->View().UpdateButtons();
}

void TfrmGuiaItemProcedimentoCRUDPresenter::ProcuraProcedimento()
{
    // The finder starts from what is typed, saved or not.
    View().CommitFocused();
    TCodigoProcedimento codigo;
    {
        // The inner block destroys the finder before the line's fields are written and the focus
        // moves. It is opened with the line's table and code, and its answer goes into codigo.
        TfrmProcedimentoFindPresenter finder(Campo(S("PROCEDIMENTO_TABELA")).AsString(), QString(),
                                             Campo(S("PROCEDIMENTO_CODIGO")).AsString());
        finder.getCodigoProcedimento(codigo);
    }
    // An empty code means nothing was chosen, and the line keeps its table and code. Otherwise
    // both are written together, since a code is looked up along with its table.
    if (codigo.Codigo.isEmpty()) return;
    Campo(S("PROCEDIMENTO_TABELA")).SetAsString(codigo.Tabela);
    Campo(S("PROCEDIMENTO_CODIGO")).SetAsString(codigo.Codigo);
    View().NextBackField(false);
}

void TfrmGuiaItemProcedimentoCRUDPresenter::AntesIncluirEquipe()
{
    // The text heads the messages shown when the line is not valid. A line stored this way and
    // then abandoned is what RemoveGuardado deletes after the cancel.
    Guarda(S("Por favor corriga as informações do item de guia, antes de incluir a equipe:"));
}

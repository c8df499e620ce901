/*
 * Declares the entry screens of the chemotherapy, radiotherapy and OPME annexes and the presenters
 * that run them. Each view is a list of section declarations followed by a box for the item list.
 * Each presenter's constructor creates model and view, connects the lookups, calls Itens to tie
 * the item list to the annex record, and registers the checks by control and label name. The
 * public operations open the record by key and number, then go through Abre, which reloads the
 * items before the screen runs. Chave and Numero read the current record and are the link between
 * annex and items.
 */
#include "screens/guides/ufrmAnexoCRUDPresenter.h"

#include "core/udmBaseDataAccess.h"
#include "models/uAnexoUtil.h"
#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"
#include "models/udmInternalDiagImagem.h"
#include "models/udmInternalEcog.h"
#include "models/udmInternalEstadiamento.h"
#include "models/udmInternalFinalidade.h"
#include "models/udmInternalTerminologiaMetastase.h"
#include "models/udmInternalTerminologiaNodulo.h"
#include "models/udmInternalTerminologiaTumor.h"
#include "models/udmInternalTipoQuimioterapia.h"
#include "models/udmItensAnexoOPME.h"
#include "models/udmItensAnexoQuimio.h"
#include "models/udmItensAnexoRadio.h"
#include "screens/guides/ufrmCID10FindPresenter.h"
#include "screens/guides/ufrmItensAnexoCRUDPresenter.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

// These objects have static storage, so their constructors run at program start without being
// called from here. The text passed to each is the view's class name and has to change together
// with it.
static const TRegistroTela<TfrmAnexoQuiCRUDView> registroQui("TfrmAnexoQuiCRUDView");
static const TRegistroTela<TfrmAnexoRadCRUDView> registroRad("TfrmAnexoRadCRUDView");
static const TRegistroTela<TfrmAnexoOPMECRUDView> registroOPME("TfrmAnexoOPMECRUDView");

namespace {
using K = TFieldKind;
// The captions contain accented letters, so the literals are decoded explicitly as UTF-8.
QString S(const char *t) { return QString::fromUtf8(t); }

// Declares one field. A width of 0 takes the default of its kind: 26 for a lookup, 80 for a memo,
// 12 for the rest, so the Ecog lookup gets 26 while the plan edit asks for 60. Fields are required
// unless told otherwise, and a caller that sets the width must also spell out kind and required,
// which come before it.
TFieldDecl F(const char *caption, const char *control, const char *column, const char *label = "", bool beside = false,
             TFieldKind kind = K::fkEdit, bool required = true, int width = 0)
{
    return {.caption = S(caption), .control = S(control), .column = S(column), .kind = kind, .required = required,
            .label = S(label), .beside = beside,
            .width = width ? width : (kind == K::fkLookup ? 26 : kind == K::fkMemo ? 80 : 12)};
}
// The four CID codes of the diagnosis, each with its description.
QList<TFieldDecl> Cids(int primeiro)
{
    // Returns eight declarations, an edit and a display for each code. The argument is the printed
    // number of the first: Cids(18) captions them 18 to 21, Cids(15) captions them 15 to 18. The
    // first description reads from dsCID without a digit, the others from dsCID2 to dsCID4.
    QList<TFieldDecl> r;
    for (int n = 1; n <= 4; ++n) {
        const QString col = QStringLiteral("DIAG_CID%1").arg(n);
        r << TFieldDecl{.caption = QStringLiteral("%1 - CID %2 (Opcional):").arg(primeiro + n - 1).arg(n),
                        .control = S("ed") + col, .column = col, .finder = true,
                        .label = QStringLiteral("lblDiag_CID%1").arg(n), .width = 8}
          << TFieldDecl{.control = QStringLiteral("edDescCID%1").arg(n), .column = S("DESCRICAO"), .kind = K::fkDisplay,
                        .source = n == 1 ? S("dsCID") : QStringLiteral("dsCID%1").arg(n), .beside = true, .width = 30};
    }
    return r;
}
// Shared by the three annexes. The base view makes edNUMERO its first control, so a section list
// without this section would leave that lookup without its field.
TSectionDecl Identificacao()
{
    return {.caption = S(" Identificação"),
            .fields = {F("2 - Nº Guia no Prestador:", "edNUMERO", "NUMERO", "lblNUMERO", false, K::fkEdit, true, 20)},
            .name = S("pnlCabecalho")};
}
// Also shared by the three annexes. The field is declared not required, and each FormShow names
// edOBSERVACAO among its optional edits.
TSectionDecl Observacao()
{
    return {.caption = S(" Observação"),
            .fields = {F("Observação:", "edOBSERVACAO", "OBSERVACAO", "", false, K::fkMemo, false)},
            .name = S("gbObservacao")};
}
QList<QWidget *> Controles(const TfrmTemplateCRUDView &v, std::initializer_list<const char *> nomes)
{
    // The result follows the order of the names, which must match the control names in the section
    // declarations exactly.
    QList<QWidget *> r;
    for (const char *n : nomes) r << v.Control(S(n));
    return r;
}
} // namespace

// ---------------------------------------------------------------- item lists

TfrmItensAnexo::TfrmItensAnexo(const QString &Name, QWidget *aParent) : TfrmBaseItensGuia(aParent)
{
    // The three annexes show the same five columns; only the object name differs, and Itens
    // supplies it. The sequence shown first is also the key by which the item presenter finds a
    // row.
    setObjectName(Name);
    AddColumn(S("Seq."), S("SEQUENCIA"), Qt::AlignRight);
    AddColumn(S("Tabela"), S("CB_TABELA"));
    AddColumn(S("Código"), S("CB_CODIGO"));
    AddColumn(S("Descrição"), S("CB_DESCRICAO"));
    AddColumn(S("Qtde"), S("QUANTIDADE"), Qt::AlignRight);
    // The grid would otherwise handle its own key presses; the filter lets eventFilter see Tab
    // before it does.
    dbgLista->installEventFilter(this);
}

// Takes over a plain Tab on the grid and leaves every other event to the base class. Shift+Tab has
// a modifier, so it is not handled here.
bool TfrmItensAnexo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgLista && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
            // Tab leaves the grid for the next control that takes the focus.
            QWidget *proximo = dbgLista->nextInFocusChain();
            // The focus chain is a ring, so the walk ends back at the grid at the latest. It
            // passes over widgets that do not accept Tab, are hidden or disabled, or lie inside
            // the grid itself; without that last test the focus could land on one of the grid's
            // own children.
            while (proximo != dbgLista
                   && (!(proximo->focusPolicy() & Qt::TabFocus) || !proximo->isVisible() || !proximo->isEnabled()
                       || dbgLista->isAncestorOf(proximo)))
                proximo = proximo->nextInFocusChain();
            // When the walk comes back to the grid there is nowhere to go, and the focus stays.
            // The key is consumed in both cases, so the grid does not act on it as well.
            if (proximo != dbgLista) proximo->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return TfrmBaseItensGuia::eventFilter(watched, event);
}

// ---------------------------------------------------------------- views

TfrmAnexoCRUDView::TfrmAnexoCRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                                     const QString &NomeLabelItens, const QString &CaptionItens, QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(Caption, Name, Secoes, parent)
{
    // The items box is built here rather than declared as a section, because it holds a list and
    // not fields. The presenter reaches it through pnlItens, LabelItens and ListaItens.
    pnlItens = new QGroupBox(S(" Itens de Anexo"), this);
    pnlItens->setObjectName(S("pnlItens"));
    auto *v = new QVBoxLayout(pnlItens);
    LabelItens = new QLabel(CaptionItens, pnlItens);
    // The object name comes from the derived view, and Itens reads it back to tie the item check
    // to this label. The views therefore may use different names without the presenter knowing
    // them.
    LabelItens->setObjectName(NomeLabelItens);
    LabelItens->installEventFilter(this);
    v->addWidget(LabelItens);
    ListaItens = new QWidget(pnlItens);
    ListaItens->setObjectName(S("pnlListaItens"));
    // The host starts out empty; Itens later creates the list with this widget as its parent. The
    // margins are zero so that the list can use the whole area.
    ListaItens->setLayout(new QVBoxLayout);
    ListaItens->layout()->setContentsMargins(0, 0, 0, 0);
    ListaItens->setMinimumHeight(140);
    v->addWidget(ListaItens, 1);
    LabelItens->setBuddy(ListaItens);
    // Inserting at count minus one puts the box just before the layout's last entry, which stays
    // at the end: with six entries the box takes index 5. The stretch of 1 gives it a share of the
    // spare height.
    ContentLayout()->insertWidget(ContentLayout()->count() - 1, pnlItens, 1);
    // The lookup is by name and needs the fields to exist, so it comes after the base constructor
    // has received the sections.
    setFirstControl(Control(S("edNUMERO")));
}

// Control and label names are the keys by which FormShow and the presenter's checks find the
// fields, so a rename has to be made in all of these places. The section order sets the layout and
// does not follow the printed numbers: the cycles, 45 to 48, come before the earlier treatments,
// 40 to 43. Cids(18) fills the numbers between 17 and 22.
TfrmAnexoQuiCRUDView::TfrmAnexoQuiCRUDView(QWidget *parent)
    : TfrmAnexoCRUDView(
          S("Cadastro de Anexo Quimioterapia"), S("frmAnexoQuiCRUDView"),
          {Identificacao(),
           {.caption = S(" Dados Complementares do Beneficiário"),
            .fields = {F("9 - Peso:", "edAS_PESO", "AS_PESO", "lblPESO"),
                       F("10 - Altura:", "edAS_ALTURA", "AS_ALTURA", "lblALTURA", true),
                       F("11 - Superfície Corporal:", "edAS_SUPERFICIE_CORPORAL", "AS_SUPERFICIE_CORPORAL",
                         "lblSUPERFICIE", true)}},
           {.caption = S(" Diagnóstico Oncológico"),
            .fields = QList<TFieldDecl>{F("17 - Dt. Diag.:", "edDIAG_DATA", "DIAG_DATA", "lblDATADIAGNOSTICO", false,
                                          K::fkEdit, false)}
                      + Cids(18)
                      + QList<TFieldDecl>{
                          F("22 - Estadiam.:", "edDIAG_ESTADIAMENTO", "DIAG_ESTADIAMENTO", "lblEstadiamento", false,
                            K::fkLookup),
                          F("23 - Tipo Quimioterapia:", "edDIAG_TIPO_QUIMIO", "DIAG_TIPO_QUIMIO", "lblTIPOQUIMIOTERAPIA",
                            true, K::fkLookup),
                          F("24 - Finalidade:", "edDIAG_FINALIDADE", "DIAG_FINALIDADE", "lblFINALIDADE", false,
                            K::fkLookup),
                          F("25 - Ecog:", "edDIAG_ECOG", "DIAG_ECOG", "lblECOG", true, K::fkLookup),
                          F("26 - Tumor:", "edDIAG_TUMOR", "DIAG_TUMOR", "lblTUMOR", false, K::fkLookup),
                          F("27 - Nódulo:", "edDIAG_NODULO", "DIAG_NODULO", "lblNODULO", true, K::fkLookup),
                          F("28 - Metástase:", "edDIAG_METASTASE", "DIAG_METASTASE", "lblMETASTASE", true, K::fkLookup),
                          F("29 - Plano Teraêutico:", "edDIAG_PLANO_TERAPEUTICO", "DIAG_PLANO_TERAPEUTICO",
                            "lblPLANOTERAPEUTICO", false, K::fkEdit, true, 60)}},
           {.caption = S(" Histórico"),
            .fields = {F("30 - Histórico Patológico:", "edDIAG_HISPATOLOGICO", "DIAG_HISPATOLOGICO",
                         "lblHISTORICOPATOLOGICO", false, K::fkMemo),
                       F("31 - Informações Relev.:", "edDIAG_INFORMACOES", "DIAG_INFORMACOES", "lblINFORMACOES", false,
                         K::fkMemo)}},
           {.caption = S(" Ciclos"),
            .fields = {F("45 - Ciclos Previstos:", "edQUI_NUMERO_CICLOS", "QUI_NUMERO_CICLOS", "lblCICLOQUANTIDADE"),
                       F("46 - Ciclo Atual:", "edQUI_CICLO_ATUAL", "QUI_CICLO_ATUAL", "lblCICLOATUAL", true),
                       F("47 - Nº Dias Ciclo Atual:", "edDIAS_CICLO_ATUAL", "DIAS_CICLO_ATUAL", "lblDIAS_CICLO_ATUAL", true),
                       F("48 - Intervalo entre Ciclos (em dias):", "edQUI_INTERVALO_CICLOS", "QUI_INTERVALO_CICLOS",
                         "lblCICLOINTERVALO", true)}},
           {.caption = S(" Tratamentos Anteriores"),
            .fields = {F("40 - Cirurgia:", "edHIS_CIRURGIA", "HIS_CIRURGIA", "", false, K::fkEdit, false, 30),
                       F("41 - Dt. Cirurgia:", "edHIS_DATA_CIRURGIA", "HIS_DATA_CIRURGIA", "", true, K::fkEdit, false),
                       F("42 - Area Irradiada:", "edHIS_AREA_IRRADIADA", "HIS_AREA_IRRADIADA", "", false, K::fkEdit,
                         false, 30),
                       F("43 - Dt. Irradiação:", "edHIS_DATA_IRRADIACAO", "HIS_DATA_IRRADIACAO", "", true, K::fkEdit,
                         false)}},
           Observacao()},
          S("lblITENS"), S("32 - Medicanentos e Drogas Solicitadas:"), parent)
{
}

// The height is adjusted before the base class shows the form. The first list then names the edits
// declared not required, plus the four CID codes; the second is for lookups and is empty here,
// since no lookup of this annex is declared optional.
void TfrmAnexoQuiCRUDView::FormShow()
{
    AjustaHeight();
    TfrmGuiaItemBaseCRUDView::FormShow();
    AjustaEditsLookups(Controles(*this, {"edHIS_CIRURGIA", "edHIS_DATA_CIRURGIA", "edDIAG_DATA", "edDIAG_CID1",
                                         "edDIAG_CID2", "edDIAG_CID3", "edDIAG_CID4", "edHIS_AREA_IRRADIADA",
                                         "edHIS_DATA_IRRADIACAO", "edOBSERVACAO"}),
                       {});
}

// Follows the chemotherapy view with its own numbering: Cids(15) takes 15 to 18, between the
// diagnosis date at 14 and the image at 19. Estadiamento, Ecog and Finalidade keep the same
// control names as there, but in another order and with other numbers.
TfrmAnexoRadCRUDView::TfrmAnexoRadCRUDView(QWidget *parent)
    : TfrmAnexoCRUDView(
          S("Cadastro de Anexo Radioterapia"), S("frmAnexoRadCRUDView"),
          {Identificacao(),
           {.caption = S(" Diagnóstico Oncológico"),
            .fields = QList<TFieldDecl>{F("14 - Dt. Diagnóstico:", "edDIAG_DATA", "DIAG_DATA", "lblDATADIAGNOSTICO",
                                          false, K::fkEdit, false)}
                      + Cids(15)
                      + QList<TFieldDecl>{
                          F("19 - Imagem:", "edDIAG_IMAGEM", "DIAG_IMAGEM", "lblIMAGEM", false, K::fkLookup, false),
                          F("20 - Estadiamento:", "edDIAG_ESTADIAMENTO", "DIAG_ESTADIAMENTO", "lblEstadiamento", true,
                            K::fkLookup),
                          F("21 - Ecog:", "edDIAG_ECOG", "DIAG_ECOG", "lblECOG", false, K::fkLookup),
                          F("22 - Finalidade:", "edDIAG_FINALIDADE", "DIAG_FINALIDADE", "lblFINALIDADE", true,
                            K::fkLookup)}},
           {.caption = S(" Histórico"),
            .fields = {F("23 - Histórico Patológico:", "edDIAG_HISPATOLOGICO", "DIAG_HISPATOLOGICO",
                         "lblHISTORICOPATOLOGICO", false, K::fkMemo),
                       F("24 - Informações:", "edDIAG_INFORMACOES", "DIAG_INFORMACOES", "lblINFORMACOES", false,
                         K::fkMemo)}},
           {.caption = S(" Radiologia"),
            .fields = {F("34 - Nro. Campos:", "edRAD_NUMERO_CAMPOS", "RAD_NUMERO_CAMPOS"),
                       F("35 - Dose por dia (em Gy):", "edRAD_DOSECAMPO", "RAD_DOSECAMPO", "", true),
                       F("36 - Dose Total (em Gy):", "edRAD_DOSE_TOTAL", "RAD_DOSE_TOTAL", "", true),
                       F("37 - Nro. Dias:", "edRAD_QTDE_DIAS", "RAD_QTDE_DIAS"),
                       F("38 - Dt. Prevista para Início da Administração:", "edRAD_DATA_INICIO", "RAD_DATA_INICIO",
                         "lblRAD_DATA_INICIO", true)}},
           {.caption = S(" Tratamentos Anteriores"),
            .fields = {F("25 - Cirurgia:", "edHIS_CIRURGIA", "HIS_CIRURGIA", "", false, K::fkEdit, false, 30),
                       F("26 - Dt. Cirurgia:", "edHIS_DATA_CIRURGIA", "HIS_DATA_CIRURGIA", "", true, K::fkEdit, false),
                       F("27 - Quimioterapia:", "edHIS_QUIMIOTERAPIA", "HIS_QUIMIOTERAPIA", "", false, K::fkEdit, false, 30),
                       F("28 - Dt Quimioterapia:", "edHIS_DATA_QUIMIOTERAPIA", "HIS_DATA_QUIMIOTERAPIA", "", true,
                         K::fkEdit, false)}},
           Observacao()},
          S("lblITENSANEXO"), S("29 - Procedimentos Complementares:"), parent)
{
}

// Works like the chemotherapy form, except that the second list is used: edDIAG_IMAGEM is the one
// lookup declared not required. A field made optional in the declarations should be added here
// too, in the list that fits its kind.
void TfrmAnexoRadCRUDView::FormShow()
{
    AjustaHeight();
    TfrmGuiaItemBaseCRUDView::FormShow();
    AjustaEditsLookups(Controles(*this, {"edDIAG_DATA", "edHIS_CIRURGIA", "edHIS_DATA_CIRURGIA", "edHIS_QUIMIOTERAPIA",
                                         "edHIS_DATA_QUIMIOTERAPIA", "edOBSERVACAO", "edDIAG_CID1", "edDIAG_CID2",
                                         "edDIAG_CID3", "edDIAG_CID4"}),
                       Controles(*this, {"edDIAG_IMAGEM"}));
}

// This annex has no diagnosis section, so it has neither CID codes nor lookups, and its presenter
// connects none. Its memos make up the content between the identification and the observation.
TfrmAnexoOPMECRUDView::TfrmAnexoOPMECRUDView(QWidget *parent)
    : TfrmAnexoCRUDView(S("Cadastro de Anexo OPME"), S("frmAnexoOPMECRUDView"),
                        {Identificacao(),
                         {.caption = S(" Dados da Cirurgia"),
                          .fields = {F("12 - Justificativa Técnica:", "edJUSTIFICATIVA", "JUSTIFICATIVA", "lblJUSTIFICATIVA",
                                       false, K::fkMemo)}},
                         {.caption = S(" Ciclos"),
                          .fields = {F("24-Especificação do Material:", "edESPECIFICACAO_MATERIAL",
                                       "ESPECIFICACAO_MATERIAL", "lblESPECIFICACAO_MATERIAL", false, K::fkMemo)}},
                         Observacao()},
                        S("lblITENSANEXO"), S("13 - OPME Solicitadas:"), parent)
{
}

// The observation is the only optional field here, and the form is shown without the height
// adjustment that the other two make.
void TfrmAnexoOPMECRUDView::FormShow()
{
    TfrmGuiaItemBaseCRUDView::FormShow();
    AjustaEditsLookups(Controles(*this, {"edOBSERVACAO"}), {});
}

// ---------------------------------------------------------------- presenters

template <class M>
TfrmAnexoCRUDPresenter<M>::TfrmAnexoCRUDPresenter(int aID_GUIA, const QString &Tipo, const QString &ColunaChave,
                                                  std::unique_ptr<M> Model, std::unique_ptr<TfrmAnexoCRUDView> View)
    : TfrmDetalheCRUDPresenter(std::move(Model), std::move(View)), FID_GUIA(aID_GUIA), FTipo(Tipo),
      FColunaChave(ColunaChave), FModel(static_cast<M &>(ModeloBase()))
{
}

template <class M>
TfrmAnexoCRUDPresenter<M>::~TfrmAnexoCRUDPresenter() = default;

// Key of the current record, read from the column the derived presenter named, or 0 when the
// dataset is closed or empty. The guard matters because the item callbacks may ask for it before a
// record has been opened.
template <class M>
int TfrmAnexoCRUDPresenter<M>::Chave() const
{
    return FRegistro.Active() && !FRegistro.IsEmpty() ? FRegistro.FieldByName(FColunaChave).AsInteger() : 0;
}

// The other half of the annex's identity, with the same guard as Chave; it gives an empty text
// when there is no record.
template <class M>
QString TfrmAnexoCRUDPresenter<M>::Numero() const
{
    return FRegistro.Active() && !FRegistro.IsEmpty() ? FRegistro.FieldByName(S("NUMERO")).AsString() : QString();
}

// Connects the item list to the annex; each derived constructor calls it once. P is the presenter
// that edits one item. The callbacks ask for Chave and Numero when they run and do not store them,
// so the same list keeps working when the presenter moves on to another record.
template <class M>
template <class P>
void TfrmAnexoCRUDPresenter<M>::Itens(const char *Nome, Dataset &Itens, const QString &PrefixoGuarda)
{
    FItens = std::make_unique<TfrmItensPresenter>(
        new TfrmItensAnexo(S(Nome), View().ListaItens),
        TItensDecl{.Detalhe = &Itens,
                   .Abre = [this](int) { FModel.ItensModel().OpenByAnexo(Chave(), Numero()); },
                   .ChaveMestre = [this] { return Chave(); },
                   .ChaveLinha = S("SEQUENCIA"),
                   .CriaItem = [this]() -> std::unique_ptr<TItemCRUDPresenter> {
                       // An item is edited under the key and number the annex has at that moment,
                       // so a number changed before the item is opened is the one used.
                       return std::make_unique<P>(Chave(), Numero());
                   }});
    // Guarda runs before a new item is inserted, because items are identified by the annex's key
    // and number. The prefix is the annex's own wording, handed over by its constructor.
    FItens->BeforeInsertNewItem = [this, PrefixoGuarda] { Guarda(PrefixoGuarda); };
    // The check points at the list's host and the label above it, like a check on an ordinary
    // field. When the annex has no items in use it gives an empty text without asking the model.
    const TCheckGuia itens{S("pnlListaItens"), View().LabelItens->objectName(), [this] {
                               return TemItens() ? FModel.CheckItensAnexo(Chave(), Numero()) : QString();
                           }};
    // Assigned and not appended, so the item check is the only entry after this call. An annex
    // with a further external check has to add it afterwards.
    FExternos = {itens};
    // The check is captured by copy, because the local one is gone when the list calls back.
    // Reporting it again after an insertion brings its result up to date with the new item.
    FItens->AfterInsertNewItem = [this, itens] { Report(itens); };
}

// Applies the mode to the item list as well as to the fields. The box is hidden as a whole, label
// included, when TemItens says there are no items.
template <class M>
void TfrmAnexoCRUDPresenter<M>::Aberta(TCRUDOperation Mode)
{
    View().pnlItens->setVisible(TemItens());
    TfrmGuiaBaseCRUDPresenter::ListaEditavel(*FItens, Mode);
}

// The type code, key and number together tell which annex to remove. They are read from the record
// and not from FID_GUIA, which only holds the key last passed in.
template <class M>
void TfrmAnexoCRUDPresenter<M>::RemoveGuardado()
{
    // After the cancel the record shows the key and number it was stored with.
    AnexoUtil::ExcluiAnexoNaoGravado(FTipo, Chave(), Numero());
}

// The dataset is opened with the key -1 and the number "-1", a pair meant to match no stored
// annex, so that Insert has an open dataset to work on. The key column is filled before Abre,
// because Abre reloads the item list, which asks Chave for the key. For OPME the value goes to
// ID_GUIA, for the other two to CODIGO.
template <class M>
void TfrmAnexoCRUDPresenter<M>::InsertNew(int aKey)
{
    FID_GUIA = aKey;
    FModel.OpenByPrimaryKey(-1, S("-1"));
    FRegistro.Insert();
    Campo(FColunaChave).SetAsInteger(aKey);
    Abre(TCRUDOperation::doInsert);
}

// Both key and number are needed, since one key alone does not name an annex here. When the pair
// finds no record the method returns without opening the screen.
template <class M>
void TfrmAnexoCRUDPresenter<M>::Update(int aKey, const QString &aNUMERO)
{
    FModel.OpenByPrimaryKey(aKey, aNUMERO);
    if (FRegistro.IsEmpty()) return;
    Abre(TCRUDOperation::doUpdate);
}

// Opens the screen in delete mode and removes nothing by itself. A pair that finds no record ends
// the call quietly, as in Update.
template <class M>
void TfrmAnexoCRUDPresenter<M>::Delete(int aKey, const QString &aNUMERO)
{
    FModel.OpenByPrimaryKey(aKey, aNUMERO);
    if (FRegistro.IsEmpty()) return;
    Abre(TCRUDOperation::doDelete);
}

// Has no test for an empty result, unlike Update and Delete; with no record the item list is asked
// for key 0 and an empty number.
template <class M>
void TfrmAnexoCRUDPresenter<M>::Show(int aKey, const QString &aNUMERO)
{
    FModel.OpenByPrimaryKey(aKey, aNUMERO);
    Abre(TCRUDOperation::doShow);
}

// The common last step of the four operations, called once the record is open or inserted. The
// items are reloaded first, so the list already belongs to this record when Executa starts the
// mode.
template <class M>
void TfrmAnexoCRUDPresenter<M>::Abre(TCRUDOperation Mode)
{
    FItens->Reabre();
    Executa(Mode);
}

// The member bodies are in this source and not in the header, so each model needs its
// instantiation here; a new annex type without one would fail to link. Itens is a member template
// and is not covered by these lines, but the constructors below instantiate it by calling it.
template class TfrmAnexoCRUDPresenter<TdmAnexoQui>;
template class TfrmAnexoCRUDPresenter<TdmAnexoRad>;
template class TfrmAnexoCRUDPresenter<TdmAnexoOPME>;

namespace {
// The check may be the module's own or one of its base's.
template <class M, class B>
std::function<QString()> Check(M &m, QString (B::*check)())
{
    // B is deduced separately from M because a pointer to an inherited method has the base's type,
    // even when written as &A::CheckNumero. The model is captured by reference, so the checks must
    // not be used after it is destroyed.
    return [&m, check] { return (m.*check)(); };
}

// The four diagnosis CID edits of the chemotherapy and radiotherapy annexes.
QStringList CIDsDiagnostico() { return {S("edDIAG_CID1"), S("edDIAG_CID2"), S("edDIAG_CID3"), S("edDIAG_CID4")}; }
} // namespace

// Passes "QUI" as the type code that RemoveGuardado uses, and CODIGO as the key column. The base
// creates the model and the view before this body runs, which is why FView and FModel can be used
// at once.
TfrmAnexoQuiCRUDPresenter::TfrmAnexoQuiCRUDPresenter(int aID_GUIA)
    : TfrmAnexoCRUDPresenter(aID_GUIA, S("QUI"), S("CODIGO"), std::make_unique<TdmAnexoQui>(), std::make_unique<TfrmAnexoQuiCRUDView>())
{
    LigaFontesCID(FView, FModel);
    // Each list is tied to its lookup by control name. Estadiamento, Finalidade and Ecog are
    // shared with radiotherapy; the quimio type, nodule, tumour and metastasis lists are used only
    // here.
    Lista(S("edDIAG_ESTADIAMENTO"), std::make_unique<TdmInternalEstadiamento>());
    Lista(S("edDIAG_FINALIDADE"), std::make_unique<TdmInternalFinalidade>());
    Lista(S("edDIAG_ECOG"), std::make_unique<TdmInternalEcog>());
    Lista(S("edDIAG_TIPO_QUIMIO"), std::make_unique<TdmInternalTipoQuimioterapia>());
    Lista(S("edDIAG_NODULO"), std::make_unique<TdmInternalTerminologiaNodulo>());
    Lista(S("edDIAG_TUMOR"), std::make_unique<TdmInternalTerminologiaTumor>());
    Lista(S("edDIAG_METASTASE"), std::make_unique<TdmInternalTerminologiaMetastase>());
    // The template argument picks the item editor, and the dataset is the one whose rows the list
    // shows. Both must belong to the same kind of annex, as the compiler does not compare them.
    Itens<TfrmItensAnexoQuimioCRUDPresenter>(
        "frmItensAnexoQuimio", FModel.DatasetItensQuimio(),
        S("Por favor corriga as informações do Anexo de Quimioterapia, antes de incluir Medicamentos e Drogas "
          "Solicitadas:\r"));
    using A = TdmAnexoQui;
    // Each entry ties a control and its label to the model method that judges the value. The CID
    // codes are optional on the form but still have a check each.
    const QList<TCheckGuia> checks{
        {S("edNUMERO"), S("lblNUMERO"), Check(FModel, &A::CheckNumero)},
        {S("edAS_PESO"), S("lblPESO"), Check(FModel, &A::CheckPeso)},
        {S("edAS_ALTURA"), S("lblALTURA"), Check(FModel, &A::CheckAltura)},
        {S("edAS_SUPERFICIE_CORPORAL"), S("lblSUPERFICIE"), Check(FModel, &A::CheckSuperficie)},
        {S("edDIAG_ESTADIAMENTO"), S("lblEstadiamento"), Check(FModel, &A::CheckEstadiamento)},
        {S("edDIAG_FINALIDADE"), S("lblFINALIDADE"), Check(FModel, &A::CheckFinalidade)},
        {S("edDIAG_ECOG"), S("lblECOG"), Check(FModel, &A::CheckEcog)},
        {S("edDIAG_TIPO_QUIMIO"), S("lblTIPOQUIMIOTERAPIA"), Check(FModel, &A::CheckTipoQuimioterapia)},
        {S("edDIAG_PLANO_TERAPEUTICO"), S("lblPLANOTERAPEUTICO"), Check(FModel, &A::CheckPlanoTerapeutico)},
        {S("edDIAG_HISPATOLOGICO"), S("lblHISTORICOPATOLOGICO"), Check(FModel, &A::CheckHistPatologico)},
        {S("edQUI_NUMERO_CICLOS"), S("lblCICLOQUANTIDADE"), Check(FModel, &A::CheckCicloQuantidade)},
        {S("edQUI_CICLO_ATUAL"), S("lblCICLOATUAL"), Check(FModel, &A::CheckCicloAtual)},
        {S("edDIAS_CICLO_ATUAL"), S("lblDIAS_CICLO_ATUAL"), Check(FModel, &A::CheckDiasCicloAtual)},
        {S("edQUI_INTERVALO_CICLOS"), S("lblCICLOINTERVALO"), Check(FModel, &A::CheckCicloIntervalo)},
        {S("edDIAG_CID1"), S("lblDiag_CID1"), Check(FModel, &A::CheckCID1ByCodigo)},
        {S("edDIAG_CID2"), S("lblDiag_CID2"), Check(FModel, &A::CheckCID2ByCodigo)},
        {S("edDIAG_CID3"), S("lblDiag_CID3"), Check(FModel, &A::CheckCID3ByCodigo)},
        {S("edDIAG_CID4"), S("lblDiag_CID4"), Check(FModel, &A::CheckCID4ByCodigo)}};
    // Both lists get the same entries, so a check added above takes effect in both.
    FAoSair = checks;
    FCompleto = checks;
}

// Hands the four diagnosis edits to LigaCIDs. They are passed by name, in the order 1 to 4,
// matching the controls that Cids declares.
void TfrmAnexoQuiCRUDPresenter::BindExtra()
{
    LigaCIDs(CIDsDiagnostico());
}

// Same sequence as the chemotherapy presenter, with "RAD" as the type code and the image list in
// place of the tumour terminology and quimio type lists.
TfrmAnexoRadCRUDPresenter::TfrmAnexoRadCRUDPresenter(int aID_GUIA)
    : TfrmAnexoCRUDPresenter(aID_GUIA, S("RAD"), S("CODIGO"), std::make_unique<TdmAnexoRad>(), std::make_unique<TfrmAnexoRadCRUDView>())
{
    LigaFontesCID(FView, FModel);
    Lista(S("edDIAG_ESTADIAMENTO"), std::make_unique<TdmInternalEstadiamento>());
    Lista(S("edDIAG_FINALIDADE"), std::make_unique<TdmInternalFinalidade>());
    Lista(S("edDIAG_ECOG"), std::make_unique<TdmInternalEcog>());
    Lista(S("edDIAG_IMAGEM"), std::make_unique<TdmInternalDiagImagem>());
    Itens<TfrmItensAnexoRadioCRUDPresenter>(
        "frmItensAnexoRadio", FModel.DatasetItensRadio(),
        S("Por favor corriga as informações do Anexo de Radioterapia, antes de incluir Medicamentos e Drogas "
          "Solicitadas:"));
    using A = TdmAnexoRad;
    // The image lookup and the diagnosis date are optional and have no entry. The last five
    // entries cover the Radiologia section, where the start date is the only field that declares
    // its label name explicitly.
    const QList<TCheckGuia> checks{
        {S("edNUMERO"), S("lblNUMERO"), Check(FModel, &A::CheckNumero)},
        {S("edDIAG_ESTADIAMENTO"), S("lblEstadiamento"), Check(FModel, &A::CheckEstadiamento)},
        {S("edDIAG_FINALIDADE"), S("lblFINALIDADE"), Check(FModel, &A::CheckFinalidade)},
        {S("edDIAG_ECOG"), S("lblECOG"), Check(FModel, &A::CheckEcog)},
        {S("edDIAG_HISPATOLOGICO"), S("lblHISTORICOPATOLOGICO"), Check(FModel, &A::CheckHistPatologico)},
        {S("edDIAG_CID1"), S("lblDiag_CID1"), Check(FModel, &A::CheckCID1ByCodigo)},
        {S("edDIAG_CID2"), S("lblDiag_CID2"), Check(FModel, &A::CheckCID2ByCodigo)},
        {S("edDIAG_CID3"), S("lblDiag_CID3"), Check(FModel, &A::CheckCID3ByCodigo)},
        {S("edDIAG_CID4"), S("lblDiag_CID4"), Check(FModel, &A::CheckCID4ByCodigo)},
        {S("edRAD_NUMERO_CAMPOS"), S("lblRAD_NUMERO_CAMPOS"), Check(FModel, &A::CheckNumeroCampos)},
        {S("edRAD_DOSECAMPO"), S("lblRAD_DOSECAMPO"), Check(FModel, &A::CheckDoseCampo)},
        {S("edRAD_DOSE_TOTAL"), S("lblRAD_DOSE_TOTAL"), Check(FModel, &A::CheckDoseTotal)},
        {S("edRAD_QTDE_DIAS"), S("lblRAD_QTDE_DIAS"), Check(FModel, &A::CheckQtdeDias)},
        {S("edRAD_DATA_INICIO"), S("lblRAD_DATA_INICIO"), Check(FModel, &A::CheckRAD_DATA_INICIO)}};
    FAoSair = checks;
    FCompleto = checks;
}

// Uses the same four control names as chemotherapy, which works because both views build these
// fields with Cids.
void TfrmAnexoRadCRUDPresenter::BindExtra()
{
    LigaCIDs(CIDsDiagnostico());
}

// The type code is "OPM", without the final E, and the key column is ID_GUIA where the other
// annexes use CODIGO. Chave and InsertNew both follow that column name, so no other method needs
// to know the difference.
TfrmAnexoOPMECRUDPresenter::TfrmAnexoOPMECRUDPresenter(int aID_GUIA)
    : TfrmAnexoCRUDPresenter(aID_GUIA, S("OPM"), S("ID_GUIA"), std::make_unique<TdmAnexoOPME>(),
                             std::make_unique<TfrmAnexoOPMECRUDView>())
{
    Itens<TfrmItensAnexoOPMECRUDPresenter>(
        "frmItensAnexoOPME", FModel.DatasetItensOPME(),
        S("Por favor corriga as informações do Anexo de OPME, antes de incluir itens de OPME Solicitadas:"));
    using A = TdmAnexoOPME;
    // Besides the number, only the technical justification is checked here; the item list has its
    // own check, set up by Itens.
    const QList<TCheckGuia> checks{
        {S("edNUMERO"), S("lblNUMERO"), Check(FModel, &A::CheckNumero)},
        {S("edJUSTIFICATIVA"), S("lblJUSTIFICATIVA"), Check(FModel, &A::CheckJustificativaTecnica)}};
    FAoSair = checks;
    FCompleto = checks;
}

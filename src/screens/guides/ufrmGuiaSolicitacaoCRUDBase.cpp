/*
 * Supplies the common part of the request screens. The view creates the five pages first, then the
 * presenter puts a procedure list and three annex lists on them, each fed by a dataset of the
 * concrete model. When a guide is opened, Aberta() passes the operation mode to the four lists and
 * brings the general page to the front.
 */
#include "screens/guides/ufrmGuiaSolicitacaoCRUDBase.h"

#include "core/udmBaseInternalDataset.h"
#include "models/udmGUIA.h"
#include "screens/guides/ufrmAnexosPresenter.h"
#include "screens/guides/ufrmItensGuiaInternacaoPresenter.h"

namespace {
// Decodes the literal as UTF-8, so accents as in "Informações" survive. It repeats GuiaDecl::S;
// adding a using directive for that namespace here would make the calls ambiguous.
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TfrmGuiaSolicitacaoCRUDView::TfrmGuiaSolicitacaoCRUDView(const QString &Caption, const QString &Name,
                                                         const QList<TSectionDecl> &Secoes, const QStringList &Paineis400,
                                                         const QString &CaptionItens, QWidget *parent)
    : TfrmGuiaBaseCRUDView(Caption, Name, Secoes, Paineis400, parent)
{
    // The caption is the same text the request screens give as the page of their sections.
    tbsGeral = Pagina(S("Informações"), S("tbsGeral"));
    tbsProcedimentos = Pagina(S("Procedimentos"), S("tbsProcedimentos"));
    tbsAnexoQui = Pagina(S("Anexo Quimioterapia"), S("tbsAnexoQui"));
    tbsAnexoRad = Pagina(S("Anexo Radioterapia"), S("tbsAnexoRad"));
    tbsAnexoOPME = Pagina(S("Anexo OPME"), S("tbsAnexoOPME"));
    // Comes after the pages because it needs tbsProcedimentos; the caption differs by screen, such
    // as "34 - Procedimentos Solicitados" for admissions.
    LabelDaPagina(tbsProcedimentos, CaptionItens);
}

TfrmGuiaSolicitacaoCRUDPresenter::TfrmGuiaSolicitacaoCRUDPresenter(std::unique_ptr<TdmGUIA> Model,
                                                                   std::unique_ptr<TfrmGuiaSolicitacaoCRUDView> View,
                                                                   const TListasSolicitacao &Listas)
    : TfrmGuiaBaseCRUDPresenter(std::move(Model), std::move(View))
{
    // The this-> is needed: the parameter Model hides the method of that name, and it has already
    // been moved from.
    TdmGUIA &m = this->Model();
    TfrmGuiaSolicitacaoCRUDView &v = SolicitacaoView();
    // The dataset pointers are dereferenced without a test, so the caller must fill all four in
    // Listas, although they default to null. The list's name starts with the view's object name,
    // which keeps it distinct between differently named screens.
    FItensGuiaProcedimento = std::make_unique<TfrmItensGuiaProcedimentosPresenter>(
        v.objectName() + S("Procedimentos"), m, *Listas.Procedimentos, v.tbsProcedimentos);
    FAnexosQuimio = std::make_unique<TfrmAnexosQuimioPresenter>(m, *Listas.AnexosQuimio, v.tbsAnexoQui);
    FAnexosRadio = std::make_unique<TfrmAnexosRadioPresenter>(m, *Listas.AnexosRadio, v.tbsAnexoRad, Listas.VersaoNoAnexoRadio);
    FAnexosOPME = std::make_unique<TfrmAnexosOPMEPresenter>(m, *Listas.AnexosOPME, v.tbsAnexoOPME);

    // The procedure list is handed to the base for its guard, while the annexes get theirs in the
    // loop below. The list type is spelled out because the three pointers have different classes
    // and only share TfrmItensPresenter.
    DefineProcedimentos(*FItensGuiaProcedimento);
    for (TfrmItensPresenter *a : std::initializer_list<TfrmItensPresenter *>{FAnexosQuimio.get(), FAnexosRadio.get(),
                                                                             FAnexosOPME.get()})
        a->BeforeInsertNewItem = [this] { AntesIncluirAnexo(); };
}

TfrmGuiaSolicitacaoCRUDPresenter::~TfrmGuiaSolicitacaoCRUDPresenter() = default;

TfrmItensPresenter &TfrmGuiaSolicitacaoCRUDPresenter::Procedimentos() const { return *FItensGuiaProcedimento; }
TfrmItensPresenter &TfrmGuiaSolicitacaoCRUDPresenter::AnexosQuimio() const { return *FAnexosQuimio; }
TfrmItensPresenter &TfrmGuiaSolicitacaoCRUDPresenter::AnexosRadio() const { return *FAnexosRadio; }
TfrmItensPresenter &TfrmGuiaSolicitacaoCRUDPresenter::AnexosOPME() const { return *FAnexosOPME; }

// Valid because the constructor takes no view other than a TfrmGuiaSolicitacaoCRUDView.
TfrmGuiaSolicitacaoCRUDView &TfrmGuiaSolicitacaoCRUDPresenter::SolicitacaoView() const
{
    return static_cast<TfrmGuiaSolicitacaoCRUDView &>(View());
}

void TfrmGuiaSolicitacaoCRUDPresenter::Aberta(TCRUDOperation Mode)
{
    // Procedures and annexes follow the same mode. The page is switched last, so a reopened screen
    // does not stay on the tab used before.
    for (TfrmItensPresenter *l : std::initializer_list<TfrmItensPresenter *>{
             FItensGuiaProcedimento.get(), FAnexosQuimio.get(), FAnexosRadio.get(), FAnexosOPME.get()})
        ListaEditavel(*l, Mode);
    if (QWidget *geral = SolicitacaoView().tbsGeral) SolicitacaoView().PageControl1->setCurrentWidget(geral);
}

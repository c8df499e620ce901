/*
 * Supplies the common part of the dental guide forms: three pages, a holder for the procedure list
 * and a tooth chart on the annex page. The view builds the widgets, and the presenter attaches the
 * chart object to them and takes over the list that a derived presenter passes to
 * DefineProcedimentos. Aberta then adapts buttons, list, tabs and chart to the mode. ShowSI reuses
 * the normal Show and steers Aberta through the flag FSomenteSI.
 */
#include "screens/guides/ufrmGuiaDentalBaseCRUD.h"

#include "models/udmGUIA.h"
#include "screens/guides/uOdontogramaGuia.h"
#include "screens/guides/ufrmGuiaSolicitacaoDecl.h"
#include "screens/guides/ufrmItensGuiaPresenter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

namespace DeclDental {

// Returns two sections whose order matters: the view inserts the chart at index 1 of the annex
// page, so the first stays above it and the second moves below. Pagina should be PaginaAnexo(),
// the caption under which the view asks for that page.
QList<TSectionDecl> SecoesAnexo(const QString &Pagina)
{
    using GuiaDecl::Edit;
    auto check = [](const char *caption, const char *control, const char *column) {
        return TFieldDecl{.caption = S(caption), .control = S(control), .column = S(column), .kind = TFieldKind::fkCheck};
    };
    return {
        {.caption = S(" Situação Odontológica Inicial"),
         .fields = {Edit("3 - Guia Anexo Trat. odont.:", "ANEXO_NRO_GUIA", false, false, 20),
                    Edit("4 - Número Guia Operadora:", "ANEXO_NRO_GUIA_OPERADORA", false, true, 20)},
         .name = S("gbSituacaoInicial"),
         .page = Pagina},
        {.caption = S("Legenda e observações sobre a Situação Inicial"),
         .fields = {{.control = S("edANEXO_OBSERVACAO"), .column = S("ANEXO_OBSERVACAO"), .width = 90},
                    check("9 - Doença Periodontal", "dbchkANEXO_DOENCA_PERIODONTAL", "ANEXO_DOENCA_PERIODONTAL"),
                    check("10 - Alteração Tecido Mole", "dbchkANEXO_ALTERACAO_TECIDO_MOLE", "ANEXO_ALTERACAO_TECIDO_MOLE")},
         .name = S("gbLegendaAnexo"),
         .page = Pagina},
    };
}

} // namespace DeclDental

const QString &TfrmGuiaDentalBaseCRUDView::PaginaProcedimentos()
{
    // A local static is built on the first call and lives until the program ends, so the returned
    // reference stays valid, and sections and tab share one spelling.
    static const QString p = QStringLiteral("Procedimentos");
    return p;
}

const QString &TfrmGuiaDentalBaseCRUDView::PaginaAnexo()
{
    static const QString p = QStringLiteral("Anexo Situação Inicial");
    return p;
}

TfrmGuiaDentalBaseCRUDView::TfrmGuiaDentalBaseCRUDView(const QString &Caption, const QString &Name,
                                                       const QList<TSectionDecl> &Secoes, const QString &PaginaGeral,
                                                       const QString &Itens, QWidget *parent)
    : TfrmGuiaBaseCRUDView(Caption, Name, Secoes, {}, parent)
{
    tbsGeral = Pagina(PaginaGeral, S("tbsGeral"));
    tbsProcedimentos = Pagina(PaginaProcedimentos(), S("tbsProcedimentos"));
    tbsAnexo = Pagina(PaginaAnexo(), S("tbsAnexo"));

    // The procedure list between its label and the totals.
    lblITENS = LabelDaPagina(tbsProcedimentos, Itens);
    pnlItens = new QWidget(tbsProcedimentos);
    pnlItens->setObjectName(S("pnlItens"));
    pnlItens->setMinimumHeight(160);
    // A layout constructed with a widget installs itself on it and is owned by it, which is why
    // the result of new is not kept.
    new QVBoxLayout(pnlItens);
    pnlItens->layout()->setContentsMargins(0, 0, 0, 0);
    // Index 1 puts the list just below the label, and stretch 1 gives it the spare height. The
    // cast relies on the page having a QVBoxLayout.
    static_cast<QVBoxLayout *>(tbsProcedimentos->layout())->insertWidget(1, pnlItens, 1);
    btnCalcularProcedimentos = BotaoSomar(S("gbValores"));

    // The chart between the annex numbers and its notes.
    auto *dentes = new QGroupBox(tbsAnexo);
    dentes->setObjectName(S("gbDentes"));
    auto *coluna = new QVBoxLayout(dentes);
    lblANEXO_DENTES = new QLabel(S("Dentes"), dentes);
    lblANEXO_DENTES->setObjectName(S("lblANEXO_DENTES"));
    pnlOdontograma = new QWidget(dentes);
    pnlOdontograma->setObjectName(S("pnlOdontograma"));
    pnlStatus = new QWidget(dentes);
    pnlStatus->setObjectName(S("pnlStatus"));
    lblANEXO_DENTES->setBuddy(pnlOdontograma);
    coluna->addWidget(lblANEXO_DENTES);
    // Left alignment keeps the chart at its own width instead of stretching it across the group.
    coluna->addWidget(pnlOdontograma, 0, Qt::AlignLeft);
    coluna->addWidget(pnlStatus);
    static_cast<QVBoxLayout *>(tbsAnexo->layout())->insertWidget(1, dentes);
}

// ---------------------------------------------------------------- presenter

TfrmGuiaDentalBaseCRUDPresenter::TfrmGuiaDentalBaseCRUDPresenter(std::unique_ptr<TdmGUIA> Model,
                                                                 std::unique_ptr<TfrmGuiaDentalBaseCRUDView> View)
    : TfrmGuiaBaseCRUDPresenter(std::move(Model), std::move(View))
{
    TfrmGuiaDentalBaseCRUDView &v = DentalView();
    // Created in the body because it needs the panels of a view that the base class must already
    // hold. The this-> is required: the parameter Model hides the method of that name and has been
    // moved from.
    FOdontograma = std::make_unique<TOdontogramaGuia>(this->Model(), &v, v.pnlOdontograma, v.pnlStatus);
}

TfrmGuiaDentalBaseCRUDPresenter::~TfrmGuiaDentalBaseCRUDPresenter()
{
    // The chart and list members are destroyed before the base class part, so the button's
    // connections are cut first and no click can reach a half-destroyed presenter.
    DentalView().btnCalcularProcedimentos->disconnect();
}

TfrmGuiaDentalBaseCRUDView &TfrmGuiaDentalBaseCRUDPresenter::DentalView() const
{
    return static_cast<TfrmGuiaDentalBaseCRUDView &>(View());
}

void TfrmGuiaDentalBaseCRUDPresenter::DefineProcedimentos(std::unique_ptr<TfrmItensPresenter> Lista)
{
    // The list is stored before the base class gets a reference, so that reference points to an
    // object this presenter keeps alive. The qualified name is needed because this method hides
    // the base one.
    FItensGuiaProcedimento = std::move(Lista);
    TfrmGuiaBaseCRUDPresenter::DefineProcedimentos(*FItensGuiaProcedimento);
}

void TfrmGuiaDentalBaseCRUDPresenter::Aberta(TCRUDOperation Mode)
{
    TfrmGuiaDentalBaseCRUDView &v = DentalView();
    LigaSomar(v.btnCalcularProcedimentos, Mode);
    // The list is missing until a derived class has called DefineProcedimentos.
    if (FItensGuiaProcedimento) ListaEditavel(*FItensGuiaProcedimento, Mode);
    if (FSomenteSI) {
        QTabBar *abas = v.PageControl1->tabBar();
        // The index is looked up again for each step because every move shifts the tabs. From
        // Geral, Procedimentos, Anexo the first move gives Anexo, Geral, Procedimentos and the
        // second Anexo, Procedimentos, Geral.
        abas->moveTab(v.PageControl1->indexOf(v.tbsAnexo), 0);
        abas->moveTab(v.PageControl1->indexOf(v.tbsGeral), 2);
        v.PageControl1->setTabVisible(v.PageControl1->indexOf(v.tbsGeral), false);
        v.PageControl1->setTabVisible(v.PageControl1->indexOf(v.tbsProcedimentos), false);
        // Selected after the other tabs are hidden, since hiding the current tab makes Qt choose
        // another one.
        v.PageControl1->setCurrentWidget(v.tbsAnexo);
    }
    // A guide being deleted keeps the chart's default look.
    if (Mode == TCRUDOperation::doDelete) FOdontograma->PintaBranco();
    else FOdontograma->PintaEstados();
}

void TfrmGuiaDentalBaseCRUDPresenter::ShowSI(int aID_GUIA)
{
    // The flag must be set before Show, because Aberta reads it. It is cleared on both ways out,
    // so an exception cannot leave it set for a later opening, and the bare throw passes the
    // original exception on.
    FSomenteSI = true;
    try {
        Show(aID_GUIA);
    } catch (...) {
        FSomenteSI = false;
        throw;
    }
    FSomenteSI = false;
}

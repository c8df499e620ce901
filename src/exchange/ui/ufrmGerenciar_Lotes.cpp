/*
 * Shows stored lots in an upper grid and the members of the current lot in a lower one. The base
 * class owns the lot data module, data sources, grids and menus; a derived class supplies the
 * queries through AbreLotes and AbreItens and calls Monta from its constructor. The first show
 * runs AtualizaLotes, which reopens the list and ends in dsLotesDataChange; later moves between
 * lots come back to that same method, which reloads the members, the count and the enabled
 * actions. Sending or removing a lot goes through AtualizaLotes again, so grid and stored lots
 * stay in step.
 */
#include "exchange/ui/ufrmGerenciar_Lotes.h"

#include "core/uGlobal.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uGerenciaLotes.h"
#include "exchange/ui/ufrmGerar_Lotes_Guias.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "models/udmGUIA.h"
#include "models/udmLote.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "screens/guides/ufrmGuiaBaseCRUDView.h"
#include "screens/guides/ufrmGuiaConsultaCRUDView.h"
#include "screens/guides/ufrmGuiaHonorarioCRUDView.h"
#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"
#include "screens/guides/ufrmGuiaResumoInternacaoCRUDView.h"
#include "screens/guides/ufrmGuiaSPSADTCRUDView.h"
#include "screens/guides/ufrmGuiaSPSADT_ACRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoInternacaoCRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoOdontoCRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoProrrogacaoCRUDView.h"
#include "tiss/xml/uArquivoTISS.h"
#include "ui/SoftDBGrid.h"
#include "ui/uAplicacao.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

static const TRegistroTela<TFrmGerenciar_Lotes> registro("TFrmGerenciar_Lotes");

namespace {
// The guide screens' sent-guide image opens this manager on the guide's lot.
const bool kPorta = [] {
    // The bool exists so that this lambda runs during static initialisation. The callback passes
    // no parent, so a manager opened this way has no owner window.
    GuiaPortas::RegistrarGerenciadorLotes([](int ID_LOTE) { AbreGerenciadorLotesGuias(ID_LOTE); });
    return true;
}();
} // namespace

void AbreGerenciadorLotesGuias(int ID_LOTE, QWidget *parent)
{
    TFrmGerenciar_Lotes f(parent);
    // Set before exec, because the first show event opens the list and AbreLotes reads Filter at
    // that moment.
    f.Filter = ID_LOTE;
    f.exec();
}

// ---------------------------------------------------------------- base

TFrmGerenciarLotesBase::TFrmGerenciarLotesBase(const QString &Caption, const QString &Name, const QString &NomeGradeItens,
                                               const QString &CaptionItens, const QString &Unidade, QWidget *parent)
    : QDialog(parent), FModel_Lote(std::make_unique<TdmLote>()), FUnidade(Unidade)
{
    // Widgets are created here but not laid out. Cabecalho is virtual and would still resolve to
    // the base version during this constructor, so Monta is left to the derived one.
    setObjectName(Name);
    setWindowTitle(Caption);
    resize(860, 600);
    // Years of lots: the first rows show as soon as they are read, the rest as the clerk scrolls.
    FModel_Lote->DataSet().SetPacketRecords(kLinhasPorPagina);
    dsLotes = new TDataSource(QStringLiteral("dsLotes"), this);
    // The grid name also picks the variant: "dbgGuias" gives the guide names and texts, while
    // another name gives the annex ones and one more column in each grid.
    dsItens = new TDataSource(NomeGradeItens == u"dbgGuias" ? QStringLiteral("dsGuias") : QStringLiteral("dsAnexos"), this);
    dbgLotes = new TSoftDBGrid(this);
    dbgLotes->setObjectName(QStringLiteral("dbgLotes"));
    dbgItens = new TSoftDBGrid(this);
    dbgItens->setObjectName(NomeGradeItens);
    // Kept as a property so that Monta can read it back as the title of the members' group box.
    dbgItens->setProperty("Caption", CaptionItens);
    lblQtdGuias = new QLabel(QStringLiteral("0 ") + Unidade, this);
    lblQtdGuias->setObjectName(QStringLiteral("lblQtdGuias"));

    popupClick = new QMenu(this);
    popupClick->setObjectName(QStringLiteral("popupClick"));
    popup1 = new QMenu(this);
    popup1->setObjectName(QStringLiteral("popup1"));
    // Ties a menu entry to a member function. The call through the pointer is still virtual, so
    // ValidarGuiaClick and Visualizar1Click, pure in this class, reach the derived versions.
    auto acao = [this](QMenu *menu, const QString &texto, const char *nome, void (TFrmGerenciarLotesBase::*f)()) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        connect(a, &QAction::triggered, this, [this, f] { ExecutaProtegido([this, f] { (this->*f)(); }); });
        return a;
    };
    const bool anexos = NomeGradeItens != u"dbgGuias";
    Validar1 = acao(popupClick, QStringLiteral("Validar"), "Validar1", &TFrmGerenciarLotesBase::Validar1Click);
    VisualizarLotedeGuias1 =
        acao(popupClick, QStringLiteral("Visualizar"), "VisualizarLotedeGuias1", &TFrmGerenciarLotesBase::VisualizarLotedeGuias1Click);
    Excluir1 = acao(popupClick, QStringLiteral("Excluir"), "Excluir1", &TFrmGerenciarLotesBase::Excluir1Click);
    // Export and send carry different object names in the two managers; a lookup by name has to
    // use the one of its own window.
    ExportarXml = acao(popupClick, anexos ? QStringLiteral("Exporta") : QStringLiteral("Exportar"),
                       anexos ? "ExportaXML1" : "ExportarXml", &TFrmGerenciarLotesBase::ExportarXmlClick);
    actEnviar = acao(popupClick, QStringLiteral("Enviar"), anexos ? "mnuEnviar" : "actEnviar", &TFrmGerenciarLotesBase::actEnviarClick);
    ValidarGuia = acao(popup1, anexos ? QStringLiteral("Validar Anexo Cadastrado") : QStringLiteral("Validar Guia Cadastrada"),
                       "ValidarGuia", &TFrmGerenciarLotesBase::ValidarGuiaClick);
    Visualizar1 = acao(popup1, anexos ? QStringLiteral("Visualizar Anexo Cadastrado") : QStringLiteral("Visualizar Guia Cadastrada"),
                       "Visualizar1", &TFrmGerenciarLotesBase::Visualizar1Click);

    for (TSoftDBGrid *g : {dbgLotes, dbgItens}) g->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so the viewport does the
    // mapping; mapping from the grid itself would shift the menu by the header and frame.
    connect(dbgLotes, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popupClick->popup(dbgLotes->viewport()->mapToGlobal(p)); });
    connect(dbgItens, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popup1->popup(dbgItens->viewport()->mapToGlobal(p)); });
    connect(dbgLotes, &TSoftDBGrid::CellDblClick, this, [this] { ExecutaProtegido([this] { dbgLotesDblClick(); }); });
    connect(dbgItens, &TSoftDBGrid::CellDblClick, this, [this] { ExecutaProtegido([this] { dbgItensDblClick(); }); });
    // Only a notice without a field name counts as a change of lot. Notices raised while
    // AtualizaLotes unbinds and rebinds the list are dropped, since it loads the members once
    // itself at the end.
    connect(dsLotes, &TDataSource::dataChange, this, [this](const QString &campo) {
        if (campo.isEmpty() && !FAtualizando) ExecutaProtegido([this] { dsLotesDataChange(); });
    });

    dbgLotes->AddColumn(QStringLiteral("Lote"), QStringLiteral("ID_LOTE"), Qt::AlignRight);
    dbgLotes->AddColumn(QStringLiteral("Operadora"), QStringLiteral("OPERADORA"));
    dbgLotes->AddColumn(QStringLiteral("Geração"), QStringLiteral("DATA_GERACAO"));
    dbgLotes->AddColumn(QStringLiteral("Versão"), QStringLiteral("VERSAO_TISS"), Qt::AlignRight);
    if (anexos) dbgLotes->AddColumn(QStringLiteral("Anexo"), QStringLiteral("TIPO_ANEXO"));
    dbgLotes->AddColumn(QStringLiteral("Envio"), QStringLiteral("ENVIO"));
    dbgItens->AddColumn(QStringLiteral("Nº Guia"), QStringLiteral("NRO_GUIA_PRESTADOR"));
    dbgItens->AddColumn(QStringLiteral("Tipo"), QStringLiteral("TIPO_GUIA"));
    if (anexos) dbgItens->AddColumn(QStringLiteral("Nº Anexo"), QStringLiteral("NRO_ANEXO"));
    dbgItens->AddColumn(QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO"));
    dbgItens->AddColumn(QStringLiteral("Profissional"), QStringLiteral("PRESTADOR"));
}

TFrmGerenciarLotesBase::~TFrmGerenciarLotesBase()
{
    // The grids let go of the datasets before the data modules go, and no
    // change reaches the members' list any more.
    dsLotes->disconnect(this);
    dsItens->disconnect(this);
    dbgLotes->SetDataSource(nullptr);
    dbgItens->SetDataSource(nullptr);
    dsLotes->SetDataSet(nullptr);
    dsItens->SetDataSet(nullptr);
}

// Call it once, from the derived constructor, after the header widgets exist: only then does
// Cabecalho return them. The grids get their data sources here, but the datasets arrive with the
// first load.
void TFrmGerenciarLotesBase::Monta()
{
    auto *layout = new QVBoxLayout(this);
    if (QWidget *c = Cabecalho()) layout->addWidget(c);
    auto *lotes = new QGroupBox(QStringLiteral("Lotes XML Enviados"), this);
    (new QVBoxLayout(lotes))->addWidget(dbgLotes);
    auto *itens = new QGroupBox(dbgItens->property("Caption").toString(), this);
    auto *li = new QVBoxLayout(itens);
    li->addWidget(dbgItens);
    li->addWidget(lblQtdGuias, 0, Qt::AlignRight);
    // Stretch 3 to 2: of 500 spare pixels the lots get about 300 and the members 200. The header
    // has no stretch and keeps its own height.
    layout->addWidget(lotes, 3);
    layout->addWidget(itens, 2);
    dbgLotes->SetDataSource(dsLotes);
    dbgItens->SetDataSource(dsItens);
}

// Loading waits for the first show, so a Filter set after construction counts and AbreLotes
// reaches the derived class. FMontada is set before the load, so a further show event, even one
// arriving during it, does not load again.
void TFrmGerenciarLotesBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (FMontada) return;
    FMontada = true;
    ExecutaProtegido([this] { AtualizaLotes(); });
}

void TFrmGerenciarLotesBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Zero stands for "no lot", whether the list is closed or empty; the handlers here treat zero and
// below as nothing to do.
int TFrmGerenciarLotesBase::IdLote() const
{
    Dataset &d = FModel_Lote->DataSet();
    if (!d.Active() || d.IsEmpty()) return 0;
    return d.FieldByName(QStringLiteral("ID_LOTE")).AsInteger();
}

void TFrmGerenciarLotesBase::AtualizaLotes()
{
    // Read before the list is reopened, because the new query loses the old cursor position.
    const int atual = IdLote();
    FAtualizando = true;
    // Resets the flag even when AbreLotes throws; left at true, it would mute the lot grid for the
    // rest of the dialog's life.
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{FAtualizando};
    dsLotes->SetDataSet(nullptr);
    AbreLotes();
    Dataset &d = FModel_Lote->DataSet();
    // Looks for the former lot. With rows 9, 7, 5 and lot 7 current, it stops on the second row;
    // if 7 is gone, it runs to the end and the next step goes back to 9.
    if (atual > 0)
        for (d.First(); !d.Eof(); d.Next())
            if (d.FieldByName(QStringLiteral("ID_LOTE")).AsInteger() == atual) break;
    if (d.Eof()) d.First();
    dsLotes->SetDataSet(&d);
    dbgLotes->FitColumns();
    // Cleared before the direct call rather than left to Fim, so that changes of lot arriving
    // while the members load are heard. The call itself is needed because the rebinding notice was
    // muted.
    FAtualizando = false;
    dsLotesDataChange();
}

// Reloads everything that depends on the current lot. The order matters: the count must be stored
// before AtualizaAcoes reads it.
void TFrmGerenciarLotesBase::dsLotesDataChange()
{
    lblQtdGuias->setText(QStringLiteral("0 ") + FUnidade);
    dbgItens->setVisible(false);
    // Lets the emptied label and hidden grid repaint before the query. User input is held back, so
    // a click or key cannot start another action in the middle of the reload.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Read after the pending events have run, so the query uses the lot that is current now.
    const int lote = IdLote();
    dsItens->SetDataSet(nullptr);
    // Without a lot the query still runs, with -1, so the members of the previous lot do not stay
    // on screen.
    FQtdItens = AbreItens(lote > 0 ? lote : -1);
    dbgItens->FitColumns();
    dbgItens->setVisible(true);
    lblQtdGuias->setText(QString::number(FQtdItens) + u' ' + FUnidade);
    AtualizaAcoes();
}

void TFrmGerenciarLotesBase::AtualizaAcoes()
{
    // What needs a lot waits for one; what needs a member, for one.
    const bool temLote = IdLote() > 0;
    for (QAction *a : {Validar1, VisualizarLotedeGuias1, Excluir1, ExportarXml, actEnviar}) a->setEnabled(temLote);
    for (QAction *a : {ValidarGuia, Visualizar1}) a->setEnabled(FQtdItens > 0);
}

// Validation comes first and the viewer opens after it; an exception from the validation leaves
// the viewer closed.
void TFrmGerenciarLotesBase::dbgLotesDblClick()
{
    if (IdLote() <= 0) return;
    Validar1Click();
    VisualizarLotedeGuias1Click();
}

void TFrmGerenciarLotesBase::Validar1Click()
{
    const int lote = IdLote();
    if (lote <= 0) return;
    TDM_ValidacaoXML_TISS validacao;
    validacao.ValidarArquivoTISS(GerenciaLotes::XmlDoLote(lote));
}

void TFrmGerenciarLotesBase::VisualizarLotedeGuias1Click()
{
    const int lote = IdLote();
    if (lote <= 0) return;
    // The stored bytes, on the one road of the viewer.
    MostraPreviewTISS(TArquivoTISS{GerenciaLotes::XmlDoLote(lote).toLatin1(), nullptr}, this);
}

void TFrmGerenciarLotesBase::Excluir1Click()
{
    const int lote = IdLote();
    if (lote <= 0) return;
    NotifyRequest pergunta;
    pergunta.title = AppTitle();
    pergunta.text = PerguntaExclusao(lote);
    pergunta.icon = NotifyIcon::Question;
    pergunta.buttons = int(NotifyButton::Ok) | int(NotifyButton::Cancel);
    pergunta.defaultButton = NotifyButton::Ok;
    pergunta.owner = this;
    // Cancel keeps the lot but still runs AposExclusao, which in the guide manager recounts the
    // unsent guides.
    if (Notify::message(pergunta) == NotifyButton::Cancel) {
        AposExclusao();
        return;
    }
    const GerenciaLotes::TExclusao r = GerenciaLotes::ExcluiLote(lote);
    // A lot in use is kept and the clerk told why. The list is reopened in both cases: a removed
    // lot is no longer found, so the first row becomes current.
    if (r == GerenciaLotes::TExclusao::EmUso) Notify::warning(AppTitle(), GerenciaLotes::TextoLoteEmUso(lote));
    AtualizaLotes();
    AposExclusao();
}

void TFrmGerenciarLotesBase::ExportarXmlClick()
{
    const int lote = IdLote();
    if (lote <= 0) return;
    QFileDialog dlg(this, QStringLiteral("Exporta XML ANS"), PastaMensagens(QStringLiteral("TRANSMISSAO")),
                    QStringLiteral("*.xml (*.xml)"));
    dlg.setObjectName(QStringLiteral("SaveDialog1"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets one: "lote12" becomes "lote12.xml".
    dlg.setDefaultSuffix(QStringLiteral("xml"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    GerenciaLotes::ExportaLote(lote, dlg.selectedFiles().constFirst());
}

void TFrmGerenciarLotesBase::actEnviarClick()
{
    const int lote = IdLote();
    if (lote <= 0) return;
    GerenciaLotes::EnviaLote(lote);
    // The send window may have kept the outcome on the lot.
    AtualizaLotes();
}

// ---------------------------------------------------------------- guides

TFrmGerenciar_Lotes::TFrmGerenciar_Lotes(QWidget *parent)
    : TFrmGerenciarLotesBase(QStringLiteral("Gerenciar Lotes XML de Guias"), QStringLiteral("FrmGerenciar_Lotes"),
                             QStringLiteral("dbgGuias"), QStringLiteral("Guias"), QStringLiteral("Guia(s)"), parent),
      FModel_Guia(std::make_unique<TdmGUIA>())
{
    // The header box has to exist before Monta at the end of this constructor, which places
    // whatever Cabecalho returns.
    pnlSemGuiasParaEnviar = new QGroupBox(this);
    pnlSemGuiasParaEnviar->setObjectName(QStringLiteral("pnlSemGuiasParaEnviar"));
    pnlGuiasNaoEnviadas = new QWidget(pnlSemGuiasParaEnviar);
    pnlGuiasNaoEnviadas->setObjectName(QStringLiteral("pnlGuiasNaoEnviadas"));
    lblInfoGuiasNaoEnviadas = new QLabel(pnlGuiasNaoEnviadas);
    lblInfoGuiasNaoEnviadas->setObjectName(QStringLiteral("lblInfoGuiasNaoEnviadas"));
    btnGerarGuias = new QPushButton(QStringLiteral("Gerar Lotes"), pnlGuiasNaoEnviadas);
    btnGerarGuias->setObjectName(QStringLiteral("btnGerarGuias"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise open the lot generator.
    btnGerarGuias->setAutoDefault(false);
    connect(btnGerarGuias, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnGerarGuiasClick(); }); });
    auto *linha = new QHBoxLayout(pnlGuiasNaoEnviadas);
    linha->addWidget(lblInfoGuiasNaoEnviadas, 1);
    linha->addWidget(btnGerarGuias);
    (new QVBoxLayout(pnlSemGuiasParaEnviar))->addWidget(pnlGuiasNaoEnviadas);
    Monta();
}

// FModel_Guia is destroyed right after this body and before the base destructor runs, so the
// base's own unbinding would come too late for the guides' dataset.
TFrmGerenciar_Lotes::~TFrmGerenciar_Lotes()
{
    dsItens->disconnect(this);
    dsItens->SetDataSet(nullptr);
}

QWidget *TFrmGerenciar_Lotes::Cabecalho() { return pnlSemGuiasParaEnviar; }

// The unsent count is refreshed together with the list, so each reopening after a send, a removal
// or a generation also updates the panel.
void TFrmGerenciar_Lotes::AbreLotes()
{
    FModel_Lote->OpenAllInnerGuias(true, true, Filter);
    AtualizarGuiasNaoEnviadas();
}

int TFrmGerenciar_Lotes::AbreItens(int IdLote)
{
    FModel_Guia->OpenByLote(IdLote);
    dsItens->SetDataSet(&FModel_Guia->DataSet());
    return FModel_Guia->DataSet().RecordCount();
}

QString TFrmGerenciar_Lotes::PerguntaExclusao(int IdLote) const
{
    return QStringLiteral("Deseja realmente cancelar o envio do Lote (%1)?").arg(IdLote);
}

// The box itself stays visible. With 0 unsent guides its title carries the message and the inner
// row is hidden; with 3 the title is emptied and the row shows "3 Guia(s) não enviadas" beside the
// button.
void TFrmGerenciar_Lotes::AtualizarGuiasNaoEnviadas()
{
    const int n = GerenciaLotes::GuiasNaoEnviadas();
    if (n < 1) {
        pnlGuiasNaoEnviadas->setVisible(false);
        pnlSemGuiasParaEnviar->setTitle(QStringLiteral("Todas as Guias foram enviadas"));
    } else {
        pnlGuiasNaoEnviadas->setVisible(true);
        lblInfoGuiasNaoEnviadas->setText(QString::number(n) + QStringLiteral(" Guia(s) não enviadas"));
        pnlSemGuiasParaEnviar->setTitle(QString());
    }
}

void TFrmGerenciar_Lotes::btnGerarGuiasClick()
{
    {
        // The inner block destroys the generator before the list is reopened. The reload does not
        // depend on how the dialog was closed.
        TFrmGerar_Lotes_Guias gerador(this);
        gerador.exec();
    }
    AtualizaLotes();
}

void TFrmGerenciar_Lotes::dbgItensDblClick()
{
    if (FQtdItens <= 0) return;
    Dataset &g = FModel_Guia->DataSet();
    const int id = g.FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
    // Trimmed so that a blank-padded code such as "SP " still matches below. A code outside the
    // chain opens nothing.
    const QString tipo = g.FieldByName(QStringLiteral("TIPO_GUIA")).AsString().trimmed();
    auto mostra = [id](auto &&presenter) { presenter.Show(id); };
    if (tipo == u"CS") mostra(TfrmGuiaConsultaCRUDPresenter());
    else if (tipo == u"SP") mostra(TfrmGuiaSPSADTCRUDPresenter());
    else if (tipo == u"HI") mostra(TfrmGuiaHonorarioCRUDPresenter());
    else if (tipo == u"OD") mostra(TfrmGuiaOdontologicaCRUDPresenter());
    else if (tipo == u"RI") mostra(TfrmGuiaResumoInternacaoCRUDPresenter());
    else if (tipo == u"A") mostra(TfrmGuiaSPSADT_ACRUDPresenter());
    else if (tipo == u"SI") mostra(TfrmGuiaSolicitacaoInternacaoCRUDPresenter());
    else if (tipo == u"SPR") mostra(TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter());
    else if (tipo == u"SO") mostra(TfrmGuiaSolicitacaoOdontoCRUDPresenter());
}

void TFrmGerenciar_Lotes::ValidarGuiaClick()
{
    // No id is passed: the data module holds the same dataset the grid is bound to, so the row
    // chosen there is the current one. The count guards against an empty list.
    if (FQtdItens > 0) FModel_Guia->ValidarGuia();
}

void TFrmGerenciar_Lotes::Visualizar1Click()
{
    if (FQtdItens > 0) FModel_Guia->ImprimirGuia();
}

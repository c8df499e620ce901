/*
 * Runs a guide list window from its declaration: filters, grid, action buttons and what each
 * button does. The constructor builds the widgets and the model, FormShow starts the first search,
 * and Procura closes and reopens the dataset with the current filters. Changes of row, selection
 * or data lead to UpdateButtons, which takes a snapshot with Linha() and lets RegrasBotoesLista
 * decide what is enabled. Actions work on the current row or the selected rows, and those that can
 * change guides read the list again afterwards.
 */
#include "screens/guides/ufrmGuiaListViewBase.h"
#include "ui/uCursorEspera.h"

#include "core/uGlobal.h"
#include "exchange/GuiaUtils.h"
#include "models/udmGUIA.h"
#include "platform/Notify.h"
#include "registries/udmOperadora.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

// Splits the guide types in two: these five are billing guides, and other codes are handled as
// requests. The comparison is exact, so case and padding matter.
bool TipoFaturamento(const QString &t)
{
    return t == QLatin1String("CS") || t == QLatin1String("HI") || t == QLatin1String("OD") || t == QLatin1String("SP")
           || t == QLatin1String("RI");
}


} // namespace

// Works from its two arguments alone and touches no widget. Flags not set below keep their default
// of false, so a closed list disables everything.
TBotoesLista RegrasBotoesLista(const QString &TipoGuia, const TLinhaLista &l)
{
    TBotoesLista b;
    // A new guide needs only an open list, so it stays possible when the search found nothing.
    b.Incluir = l.Aberta;
    b.Alterar = l.Aberta && l.TemLinha;
    b.Excluir = b.Imprimir = b.Validar = b.Alterar;
    // A null batch arrives here as 0, because Coluna returns 0 for null. For a request, ID_LOTE 0
    // enables export, while ID_LOTE 15 enables the cancellation instead.
    const bool semLote = b.Alterar && l.ID_LOTE <= 0;
    if (TipoFaturamento(TipoGuia)) {
        // The list's own rule (not in a batch) gives way to the one of
        // change, which comes last after every click or key in the grid.
        b.Enviar = b.Alterar;
        if (TipoGuia == QLatin1String("OD") || TipoGuia == QLatin1String("SP"))
            b.Solicitacao = b.Alterar && l.ID_GUIA_REFERENCIA > 0;
        // Billing guides leave here, so the cancellation and billing flags below stay false for
        // them.
        return b;
    }
    b.Enviar = semLote;
    b.CancelaEnvio = b.Alterar && l.ID_LOTE > 0;
    const bool fatura = TipoGuia == QLatin1String("SO") || TipoGuia == QLatin1String("A");
    if (fatura) {
        // Export is off for a current row only when it is in a batch, so a request can be billed
        // only once exported: ID_LOTE 15 gives Enviar false and Faturamento true. A request
        // already billed stays enabled, since the click then shows its billing guide.
        b.Faturamento = b.Alterar && !b.Enviar;
        b.FaturamentoNegrito = b.Alterar && l.ID_GUIA_REFERENCIADA > 0;
    }
    // With two or more rows selected, type A offers export alone, whatever the current row says.
    // If 3 rows are selected and the current one has ID_LOTE 15, Enviar turns from false to true
    // and the other actions go off.
    if (TipoGuia == QLatin1String("A") && l.Selecionadas >= 2) {
        b.Enviar = true;
        b.CancelaEnvio = b.Faturamento = false;
        b.Incluir = b.Alterar = b.Excluir = b.Imprimir = b.Validar = false;
    }
    return b;
}

// The order matters: widgets first, then the model and the insurer list, then the signals, and
// FDataLoaded last, so that filling the combo boxes cannot start a search.
TfrmGuiaListViewBase::TfrmGuiaListViewBase(TGuiaListaDecl Decl, QWidget *parent)
    : TfrmTemplateLista(parent), FDecl(std::move(Decl))
{
    setObjectName(FDecl.Nome);
    setWindowTitle(FDecl.Caption);
    resize(1000, 560);

    auto *filtros = qobject_cast<QHBoxLayout *>(pnlFilters->layout());
    Label2 = new QLabel(QStringLiteral("&Paciente:"), pnlFilters);
    Label2->setObjectName(QStringLiteral("Label2"));
    edNome = new QLineEdit(pnlFilters);
    edNome->setObjectName(QStringLiteral("edNome"));
    // The mnemonic in a label's caption moves the focus only when the label has a buddy.
    Label2->setBuddy(edNome);
    Label4 = new QLabel(QStringLiteral("&Operadora:"), pnlFilters);
    Label4->setObjectName(QStringLiteral("Label4"));
    cbOperadoras = new QComboBox(pnlFilters);
    cbOperadoras->setObjectName(QStringLiteral("cbOperadoras"));
    cbOperadoras->setMinimumContentsLength(24);
    // As wide as 24 characters, not as the longest insurer: measuring every
    // name cost more than the list's own statement, twice per opening. The
    // open list still widens to its longest name.
    cbOperadoras->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label4->setBuddy(cbOperadoras);
    cbEnviadas = new QComboBox(pnlFilters);
    cbEnviadas->setObjectName(QStringLiteral("cbEnviadas"));
    // The enum value travels as item data and Procura casts it back, so captions may change
    // freely. The order may not: FormShow selects index 1 for the guides not yet sent.
    cbEnviadas->addItem(QStringLiteral("Enviadas"), int(TFiltroLote::flEmLote));
    cbEnviadas->addItem(QStringLiteral("Não Enviadas"), int(TFiltroLote::flSemLote));
    cbEnviadas->addItem(QStringLiteral("Todas"), int(TFiltroLote::flTodos));
    btnProcura = new QPushButton(QStringLiteral("[F3] Procurar"), pnlFilters);
    btnProcura->setObjectName(QStringLiteral("btnProcura"));
    btnProcura->setAutoDefault(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, edNome, Label4, cbOperadoras, cbEnviadas, btnProcura})
        filtros->addWidget(w);
    filtros->addStretch(1);

    auto *acoes = qobject_cast<QHBoxLayout *>(pnlActions->layout());
    // The extra buttons go right after btnExcluir: if that one is at index 2, the first goes to 3,
    // the next to 4. The lambda below advances the position, so the order of the calls is the
    // order on screen.
    int posicao = acoes->indexOf(btnExcluir) + 1;
    auto botao = [&](const char *nome, const QString &caption) {
        auto *b = new QPushButton(caption, pnlActions);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        acoes->insertWidget(posicao++, b);
        return b;
    };
    btnImprimir = botao("btnImprimir", QStringLiteral("&4. Imprimir"));
    btnValidar = botao("btnValidar", QStringLiteral("&5. Validar"));
    btnEnviar = botao("btnEnviar", FDecl.CaptionEnviar);
    btnEnviar->setToolTip(FDecl.HintEnviar);
    const QString &t = FDecl.TipoGuia;
    // The optional buttons stay null for the other types, so later uses test the pointer first.
    // This one and btnCancelaEnvio can share the mnemonic 7 because OD and SP are billing types,
    // which never get the cancellation button.
    if (t == QLatin1String("OD") || t == QLatin1String("SP")) btnSolicitacao = botao("btnSolicitacao", QStringLiteral("&7. Solicitação"));
    if (!TipoFaturamento(t)) btnCancelaEnvio = botao("btnCancelaEnvio", QStringLiteral("&7. Cancelar Envio"));
    if (t == QLatin1String("A") || t == QLatin1String("SO")) btnFaturamento = botao("btnFaturamento", QStringLiteral("&8. Faturamento"));

    dbgLista->setMultiSelect(true);
    AddColumn(QStringLiteral("OID"), QStringLiteral("ID_GUIA"), Qt::AlignRight, true, 60);
    AddColumn(QStringLiteral("Lote"), QStringLiteral("ID_LOTE"), Qt::AlignRight, true, 60);
    AddColumn(QStringLiteral("Nro Guia"), QStringLiteral("NRO_GUIA_PRESTADOR"), Qt::AlignLeft, true, 130);
    AddColumn(QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO"), Qt::AlignLeft, true, 80);
    AddColumn(QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO_NOME"), Qt::AlignLeft, true, 190);
    AddColumn(QStringLiteral("Carteira"), QStringLiteral("BENEFICIARIO_CARTEIRA"), Qt::AlignLeft, true, 120);
    AddColumn(QStringLiteral("Operadora"), QStringLiteral("OPERADORA_NOME"), Qt::AlignLeft, true, 170);
    AddColumn(QStringLiteral("Prestador"), QStringLiteral("PRESTADOR_NOME"), Qt::AlignLeft, true, 170);
    AddColumn(QStringLiteral("Qtde"), QStringLiteral("IG_QTDTOTAL"), Qt::AlignRight, true, 60);
    AddColumn(QStringLiteral("Valor"), QStringLiteral("IG_VALORTOTAL"), Qt::AlignRight, true, 90);
    AddColumn(QStringLiteral("Envio"), QStringLiteral("ENVIO"), Qt::AlignLeft, true, 260);

    FModel = FDecl.CriaModelo();
    // A clinic's list holds tens of thousands of guides: the first rows show
    // as soon as they are read, the rest as the clerk scrolls.
    FModel->DataSet().SetPacketRecords(kLinhasPorPagina);
    // The page size is set while the dataset is still closed, and the grid's source is attached
    // before the first search opens it.
    dsLista->SetDataSet(&FModel->DataSet());
    FOperadoras = std::make_unique<TdmOperadora>();
    FOperadoras->OpenComboBox(true, TTipoSelectOperadoras::slTodos);
    AcrescentaLinhasAoCombo(cbOperadoras, FOperadoras->DataSet(), QStringLiteral("NOME_FANTASIA"),
                            QStringLiteral("ID_OPERADORA"), true);

    // One slot serves the three buttons and tells them apart by object name, so renaming one of
    // them would leave its click without effect.
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        connect(b, &QPushButton::clicked, this, [this, b] { btnIncluirClick(b->objectName()); });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmGuiaListViewBase::btnImprimirClick);
    connect(btnValidar, &QPushButton::clicked, this, &TfrmGuiaListViewBase::btnValidarClick);
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmGuiaListViewBase::btnEnviarClick);
    if (btnSolicitacao) connect(btnSolicitacao, &QPushButton::clicked, this, &TfrmGuiaListViewBase::btnSolicitacaoClick);
    if (btnCancelaEnvio) connect(btnCancelaEnvio, &QPushButton::clicked, this, &TfrmGuiaListViewBase::btnCancelaEnvioClick);
    if (btnFaturamento) connect(btnFaturamento, &QPushButton::clicked, this, &TfrmGuiaListViewBase::btnFaturamentoClick);
    connect(btnProcura, &QPushButton::clicked, this, [this] {
        if (FDataLoaded) Procura();
    });
    // A change of this filter searches at once, but only once the window is built and visible.
    // Name and insurer wait for the search button, F3, or Enter in the name field.
    connect(cbEnviadas, &QComboBox::currentIndexChanged, this, [this] {
        if (FDataLoaded && isVisible()) Procura();
    });
    connect(edNome, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // Only a signal with an empty field name refreshes the buttons; one that names a field is
    // ignored.
    connect(dsLista, &TDataSource::dataChange, this, [this](const QString &campo) {
        if (campo.isEmpty()) UpdateButtons();
    });
    connect(dsLista, &TDataSource::dataSetChanged, this, [this] { UpdateButtons(); });
    // The number of selected rows enters the rules for type A, so a change of selection must
    // refresh the buttons even when the current row stays the same.
    connect(dbgLista->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    // F3 acts while the focus is in this window or one of its children. It goes through click(),
    // which does nothing on a disabled button, so F3 is also dead while an export has the filter
    // panel disabled.
    f3->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, btnProcura, &QPushButton::click);
    edNome->installEventFilter(this);
    FDataLoaded = true;
}

TfrmGuiaListViewBase::~TfrmGuiaListViewBase()
{
    // The data source belongs to the base class and outlives FModel, which is destroyed right
    // after this body; detaching first keeps it from pointing to a dataset that is gone.
    dsLista->SetDataSet(nullptr);
}

void TfrmGuiaListViewBase::FormShow()
{
    TfrmTemplateLista::FormShow();
    {
        // Without the blocker, the change of index could start a search of its own just before the
        // explicit one below.
        const QSignalBlocker bloqueio(cbEnviadas);
        cbEnviadas->setCurrentIndex(1);
    }
    Procura();
    if (FDecl.FocoNoNome) edNome->setFocus(Qt::OtherFocusReason);
}

bool TfrmGuiaListViewBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edNome && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        // Covers both the main Return key and Enter on the keypad. Returning true consumes the
        // key, so it goes no further than the search.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            btnProcura->click();
            return true;
        }
    }
    return TfrmTemplateLista::eventFilter(watched, event);
}

// Closes the dataset before anything else, then drops the search panel and the local filter, so
// the new result is shown whole. If the query throws, the dataset stays closed, which ReabrirLista
// allows for.
void TfrmGuiaListViewBase::Procura()
{
    TCursorEspera espera;
    Dataset &ds = FModel->DataSet();
    ds.Close();
    if (pnlSearch->isVisible()) ToggleSearchPanel();
    ds.SetFiltered(false);
    // An entry without data means no insurer restriction and passes an empty string; an insurer
    // with key 12 passes "12".
    const QVariant operadora = cbOperadoras->currentData();
    FModel->OpenMainListView(edNome->text(), operadora.isValid() ? QString::number(operadora.toInt()) : QString(),
                             static_cast<TFiltroLote>(cbEnviadas->currentData().toInt()));
    UpdateButtons();
}

void TfrmGuiaListViewBase::ReabrirLista()
{
    // A closed dataset has nothing to read again, for instance after a failed search, so the full
    // search runs with the current filters.
    if (!FModel->DataSet().Active()) {
        Procura();
        return;
    }
    TfrmTemplateLista::ReabrirLista();
}

// Reads an integer column of the current row and gives 0 for a closed or empty list, a missing
// field or a null. Callers therefore take 0 or less as "no value". The const_cast is there only
// because FindField is not const.
int TfrmGuiaListViewBase::Coluna(const QString &Campo) const
{
    const Dataset &ds = FModel->DataSet();
    if (!ds.Active() || ds.IsEmpty()) return 0;
    const TField *f = const_cast<Dataset &>(ds).FindField(Campo);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

TLinhaLista TfrmGuiaListViewBase::Linha() const
{
    const Dataset &ds = FModel->DataSet();
    TLinhaLista l;
    l.Aberta = ds.Active();
    l.TemLinha = l.Aberta && !ds.IsEmpty();
    l.ID_LOTE = Coluna(QStringLiteral("ID_LOTE"));
    l.ID_GUIA_REFERENCIA = Coluna(QStringLiteral("ID_GUIA_REFERENCIA"));
    l.ID_GUIA_REFERENCIADA = Coluna(QStringLiteral("ID_GUIA_REFERENCIADA"));
    // The selection is counted apart from the current row: the other values describe one row even
    // when several are selected.
    l.Selecionadas = static_cast<int>(dbgLista->SelectedRows().size());
    return l;
}

void TfrmGuiaListViewBase::UpdateButtons()
{
    // A call that arrives while the window is still being built finds no model, and Linha() would
    // dereference it.
    if (!FModel) return;
    const TBotoesLista b = RegrasBotoesLista(FDecl.TipoGuia, Linha());
    btnIncluir->setEnabled(b.Incluir);
    btnAlterar->setEnabled(b.Alterar);
    btnExcluir->setEnabled(b.Excluir);
    btnImprimir->setEnabled(b.Imprimir);
    btnValidar->setEnabled(b.Validar);
    btnEnviar->setEnabled(b.Enviar);
    if (btnSolicitacao) btnSolicitacao->setEnabled(b.Solicitacao);
    if (btnCancelaEnvio) btnCancelaEnvio->setEnabled(b.CancelaEnvio);
    if (btnFaturamento) {
        btnFaturamento->setEnabled(b.Faturamento);
        QFont f = btnFaturamento->font();
        // Bold marks a request that already has a billing guide; the font is copied first so that
        // its other attributes stay as they are.
        f.setBold(b.FaturamentoNegrito);
        btnFaturamento->setFont(f);
    }
}

// Reads the keys by row number without moving the current record. The result is empty when nothing
// is selected or the query has no ID_GUIA column.
QList<int> TfrmGuiaListViewBase::GuiasSelecionadas() const
{
    QList<int> ids;
    const Dataset &ds = FModel->DataSet();
    const TField *f = const_cast<Dataset &>(ds).FindField(QStringLiteral("ID_GUIA"));
    if (!f) return ids;
    for (int row : dbgLista->SelectedRows()) ids << ds.RowValue(row, f->Index()).toInt();
    return ids;
}

void TfrmGuiaListViewBase::Posiciona(int Linha)
{
    Dataset &ds = FModel->DataSet();
    // Grid rows count from 0 and records from 1, so row 4 becomes record 5. A row outside the
    // loaded records leaves the position alone.
    if (Linha >= 0 && Linha < ds.RecordCount()) ds.SetRecNo(Linha + 1);
}

void TfrmGuiaListViewBase::btnIncluirClick(const QString &Botao)
{
    const int id = Coluna(QStringLiteral("ID_GUIA"));
    TAcaoGuia acao;
    if (Botao.compare(QLatin1String("btnIncluir"), Qt::CaseInsensitive) == 0) acao = TAcaoGuia::agIncluir;
    else if (Botao.compare(QLatin1String("btnExcluir"), Qt::CaseInsensitive) == 0) acao = TAcaoGuia::agExcluir;
    else if (Botao.compare(QLatin1String("btnAlterar"), Qt::CaseInsensitive) == 0) acao = TAcaoGuia::agAlterar;
    else return;
    // Only a new guide can start without a current key; change and delete stop here on an empty
    // list.
    if (acao != TAcaoGuia::agIncluir && id <= 0) return;
    // The list is read again even when the screen ended with an error.
    try {
        FDecl.Edicao(acao, id);
    } catch (...) {
        ReabrirLista();
        throw;
    }
    ReabrirLista();
}

void TfrmGuiaListViewBase::btnImprimirClick()
{
    if (!Linha().TemLinha) return;
    TGuiaTISSPrinter(FModel->DataSet(), nullptr).Imprimir();
}

void TfrmGuiaListViewBase::btnValidarClick()
{
    if (!Linha().TemLinha) return;
    TGuiaTISSValidator(FModel->DataSet(), nullptr).Validar();
}

// There are two paths: one guide is exported from the dataset's current row, several are exported
// by their keys. A list declared with EnviaSoAtual takes the first path however many rows are
// selected.
void TfrmGuiaListViewBase::btnEnviarClick()
{
    const QList<int> linhas = dbgLista->SelectedRows();
    if (FDecl.EnviaSoAtual || linhas.size() < 2) {
        // The single selected row need not be the current one, and the export reads the dataset at
        // its current position.
        if (linhas.size() == 1) Posiciona(linhas.first());
        if (!Linha().TemLinha) return;
        // The list is read again even when the export ended with an error.
        try {
            TGuiaTISSEnviar(FModel->DataSet(), nullptr).Enviar();
        } catch (...) {
            ReabrirLista();
            throw;
        }
        ReabrirLista();
        return;
    }
    // The keys are gathered before the export, so the batch does not depend on where the dataset
    // stands later.
    const QList<int> ids = GuiasSelecionadas();
    for (QWidget *w : std::initializer_list<QWidget *>{dbgLista, pnlFilters, pnlActions}) w->setEnabled(false);
    try {
        ExportarGuias(ids);
    } catch (...) {
        // The panels are enabled again on both ways out; otherwise a failed export would leave the
        // window unusable. The exception then travels on to the caller.
        for (QWidget *w : std::initializer_list<QWidget *>{dbgLista, pnlFilters, pnlActions}) w->setEnabled(true);
        ReabrirLista();
        throw;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{dbgLista, pnlFilters, pnlActions}) w->setEnabled(true);
    ReabrirLista();
}

void TfrmGuiaListViewBase::btnCancelaEnvioClick()
{
    if (Coluna(QStringLiteral("ID_LOTE")) <= 0) return;
    TGuiaTISSEnviar(FModel->DataSet(), nullptr).CancelarEnvio();
    ReabrirLista();
}

// A request already billed only has its billing guide shown, and the list is not read again
// because nothing changed. Otherwise the billing guide is created, its number announced and the
// list reopened.
void TfrmGuiaListViewBase::btnFaturamentoClick()
{
    const int id = Coluna(QStringLiteral("ID_GUIA"));
    if (id <= 0) return;
    const int faturada = Coluna(QStringLiteral("ID_GUIA_REFERENCIADA"));
    if (faturada > 0) {
        FDecl.Faturada(TAcaoGuia::agMostrar, faturada);
        return;
    }
    int novo = 0;
    QString numero;
    try {
        // A separate model does the billing, so the list's own dataset is neither moved nor closed
        // by it.
        TdmGUIA guia;
        novo = guia.FaturarGuia(id);
        if (novo > 0) numero = guia.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).AsString();
    } catch (const EVelmorante &e) {
        // Billed by another workstation since the list was read: the list
        // shows it once reopened.
        Notify::error(AppTitle(), e.message());
        ReabrirLista();
        return;
    }
    if (novo > 0) {
        // The button exists only for A and SO, so the second text stands for SO.
        const QString texto = FDecl.TipoGuia == QLatin1String("A")
                                  ? QStringLiteral("Guia SP/Sadt criada com sucesso. numero: ")
                                  : QStringLiteral("Guia Tratamento Odontológico criada com sucesso. numero: ");
        Notify::info(AppTitle(), texto + numero);
    }
    ReabrirLista();
}

void TfrmGuiaListViewBase::btnSolicitacaoClick()
{
    const int pedido = Coluna(QStringLiteral("ID_GUIA_REFERENCIA"));
    // A billing guide typed in directly has no request, and its reference reads as 0.
    if (pedido <= 0) return;
    FDecl.Solicitacao(TAcaoGuia::agMostrar, pedido);
}

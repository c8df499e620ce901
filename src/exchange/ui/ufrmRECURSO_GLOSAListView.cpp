/*
 * Lists the glosa appeals of one insurer or of all and acts on the current row. The common class
 * holds the whole flow: a search fills the dataset, its state decides which buttons work, and
 * edits run in the appeal presenter, after which the list is read again. Print, validate and send
 * share one path, in which CarregarMensagem fills a TISS message from the database. The medical
 * and dental subclasses supply the message and mapper types and call FormCreate from their
 * constructors to make the model the rest relies on.
 */
#include "exchange/ui/ufrmRECURSO_GLOSAListView.h"
#include "exchange/GuiaUtils.h"
#include "ui/uCursorEspera.h"

#include "shell/ufrmSelectViewFilesTiss.h"
#include "core/uGlobal.h"
#include "exchange/DatasetRecursoGlosa.h"
#include "exchange/uAvisoArquivos.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/uGeraLotesGuias.h"
#include "exchange/uMensagemTISSXml.h"
#include "exchange/uOrigemDestinoDatasetReader.h"
#include "exchange/ui/ufrmRECURSO_GLOSACRUDPresenter.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "registries/udmContratado.h"
#include "registries/udmOperadora.h"
#include "tiss/xml/uTextoLatin1.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

// Only the two concrete classes are registered; their common base is abstract and cannot be
// created by name.
static const TRegistroTela<TfrmRECURSO_GLOSAListView> registro("TfrmRECURSO_GLOSAListView");
static const TRegistroTela<TfrmRECURSO_GLOSA_ODONTOListView> registroOdonto("TfrmRECURSO_GLOSA_ODONTOListView");

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }


// What the user asked for failed: the box says what and why.
void Falhou(const QString &Acao, const std::exception &e)
{
    // Acao is an infinitive that completes the sentence: "enviar" gives "Não foi possível enviar o
    // recurso de glosa: " and then the reason.
    Notify::error(AppTitle(), QStringLiteral("Não foi possível %1 o recurso de glosa: %2").arg(Acao, MensagemDe(e)));
}
} // namespace

// Makes widgets and connections only. The model does not exist until FormCreate runs, which is why
// UpdateButtons tests for a null model and btnProcuraClick for FDataLoaded.
TfrmCUSTOM_RECURSO_GLOSAListView::TfrmCUSTOM_RECURSO_GLOSAListView(TTipoRecurso aTipoRecurso, QWidget *parent)
    : TfrmTemplateLista(parent), FTipoRecurso(aTipoRecurso)
{
    setWindowTitle(S("Lista de RECURSOS DE GLOSA"));
    resize(1000, 560);

    // Relies on the template giving pnlFilters a QHBoxLayout, since the cast yields null for any
    // other kind; the same condition holds for pnlActions below.
    auto *filtros = qobject_cast<QHBoxLayout *>(pnlFilters->layout());
    Label4 = new QLabel(S("&Operadora:"), pnlFilters);
    Label4->setObjectName(S("Label4"));
    cbOperadoras = new QComboBox(pnlFilters);
    cbOperadoras->setObjectName(S("cbOperadoras"));
    cbOperadoras->setMinimumContentsLength(30);
    Label4->setBuddy(cbOperadoras);
    btnProcura = new QPushButton(S("[F3] Procurar"), pnlFilters);
    btnProcura->setObjectName(S("btnProcura"));
    btnProcura->setAutoDefault(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Label4, cbOperadoras, btnProcura}) filtros->addWidget(w);
    filtros->addStretch(1);

    auto *acoes = qobject_cast<QHBoxLayout *>(pnlActions->layout());
    // The new buttons follow btnExcluir: if that is at index 2, they take 3, 4 and 5, because the
    // lambda advances posicao by reference at each call.
    int posicao = acoes->indexOf(btnExcluir) + 1;
    auto botao = [&](const char *nome, const char *caption) {
        auto *b = new QPushButton(S(caption), pnlActions);
        b->setObjectName(S(nome));
        b->setAutoDefault(false);
        // Disabled until UpdateButtons finds a row to act on.
        b->setEnabled(false);
        acoes->insertWidget(posicao++, b);
        return b;
    };
    btnImprimir = botao("btnImprimir", "&4. Imprimir");
    btnValidar = botao("btnValidar", "&5. Validar");
    btnEnviar = botao("btnEnviar", "&6. Enviar");

    AddColumn(S("Número"), S("NRO_RECURSO_PRESTADOR"), Qt::AlignLeft, true, 110);
    AddColumn(S("Lote"), S("NUMERO_LOTE"), Qt::AlignLeft, true, 110);
    AddColumn(S("Protocolo"), S("NUMERO_PROTOCOLO"), Qt::AlignLeft, true, 110);
    AddColumn(S("Data"), S("DATA_RECURSO"), Qt::AlignHCenter, true, 80);
    AddColumn(S("Valor Total"), S("VALOR_TOTAL"), Qt::AlignRight, true, 100);
    AddColumn(S("Registro ANS"), S("REGISTRO_ANS"), Qt::AlignHCenter, true, 80);
    AddColumn(S("Operadora"), S("OPERADORA_NOME"), Qt::AlignLeft, true, 332);

    // The three buttons share one handler that tells them apart by object name, so these names
    // must stay in step with the strings compared in btnIncluirClick.
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        connect(b, &QPushButton::clicked, this, [this, b] { btnIncluirClick(b->objectName()); });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmCUSTOM_RECURSO_GLOSAListView::btnImprimirClick);
    connect(btnValidar, &QPushButton::clicked, this, &TfrmCUSTOM_RECURSO_GLOSAListView::btnValidarClick);
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmCUSTOM_RECURSO_GLOSAListView::btnEnviarClick);
    connect(btnProcura, &QPushButton::clicked, this, &TfrmCUSTOM_RECURSO_GLOSAListView::btnProcuraClick);
    connect(dsLista, &TDataSource::dataChange, this, [this](const QString &campo) {
        // A change that names a single field is ignored: it cannot alter whether the list is open
        // or has rows, which is all that UpdateButtons looks at.
        if (campo.isEmpty()) UpdateButtons();
    });
    connect(dsLista, &TDataSource::dataSetChanged, this, [this] { UpdateButtons(); });
    // Works while the focus is in this window or one of its children. It goes through click(), so
    // it does nothing while the button is disabled.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    f3->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, btnProcura, &QPushButton::click);
    cbOperadoras->installEventFilter(this);
}

TfrmCUSTOM_RECURSO_GLOSAListView::~TfrmCUSTOM_RECURSO_GLOSAListView()
{
    // This body runs before the members are destroyed, and FRECURSO_GLOSA holds the dataset
    // dsLista points to. Without this line the data source, which belongs to the base, would
    // outlive its dataset and still refer to it.
    dsLista->SetDataSet(nullptr);
}

void TfrmCUSTOM_RECURSO_GLOSAListView::FormCreate()
{
    // Stays false until the model is in place and the combo is filled, so a search triggered in
    // between returns at once.
    FDataLoaded = false;
    FRECURSO_GLOSA.reset(TdmRECURSO_GLOSA_FACTORY::NewModel(FTipoRecurso, nullptr));
    dsLista->SetDataSet(&FRECURSO_GLOSA->DataSet());
    FOperadoras = std::make_unique<TdmOperadora>();
    FOperadoras->OpenComboBox(true, TTipoSelectOperadoras::slTodos);
    AcrescentaLinhasAoCombo(cbOperadoras, FOperadoras->DataSet(), S("NOME_FANTASIA"), S("ID_OPERADORA"));
    FDataLoaded = true;
}

// Searches as soon as the window is shown, so the list opens already filled for the combo's
// initial choice.
void TfrmCUSTOM_RECURSO_GLOSAListView::FormShow()
{
    TfrmTemplateLista::FormShow();
    btnProcura->click();
}

bool TfrmCUSTOM_RECURSO_GLOSAListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbOperadoras && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        // Return and keypad Enter in the insurer combo start the search; returning true consumes
        // the key, so the combo does not see it.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            btnProcura->click();
            return true;
        }
    }
    return TfrmTemplateLista::eventFilter(watched, event);
}

void TfrmCUSTOM_RECURSO_GLOSAListView::btnProcuraClick()
{
    if (!FDataLoaded) return;
    TCursorEspera espera;
    // An open search panel is closed through its own button, so that its handler runs while the
    // old result is still there.
    if (pnlSearch->isVisible()) btnCloseSearchPanel->click();
    Dataset &ds = FRECURSO_GLOSA->DataSet();
    // Keeps the grid from following the close, the filter reset and the reopening. Each
    // DisableControls needs its EnableControls, on the error path too.
    ds.DisableControls();
    ds.Close();
    ds.SetFiltered(false);
    // The item data is the insurer's key. An item with key 7 passes "7" to the query; with no item
    // or no data the variant is invalid and "0" is passed.
    const QVariant operadora = cbOperadoras->currentData();
    try {
        FRECURSO_GLOSA->OpenMainListView(QString::number(operadora.isValid() ? operadora.toInt() : 0));
    } catch (...) {
        // The error still goes to the caller, but first the grid is released and the buttons are
        // set to match the state the dataset was left in.
        ds.EnableControls();
        UpdateButtons();
        throw;
    }
    ds.EnableControls();
    UpdateButtons();
}

void TfrmCUSTOM_RECURSO_GLOSAListView::ReabrirLista()
{
    // A closed dataset has no result to read again, so a full search is run instead.
    if (!FRECURSO_GLOSA->DataSet().Active()) {
        btnProcuraClick();
        return;
    }
    TfrmTemplateLista::ReabrirLista();
}

// Reads an integer column of the current row and gives 0 when there is none to read: dataset
// closed or empty, column unknown, or value null. Callers can therefore test for a usable row with
// a single id <= 0.
int TfrmCUSTOM_RECURSO_GLOSAListView::Coluna(const char *Campo) const
{
    const Dataset &ds = FRECURSO_GLOSA->DataSet();
    if (!ds.Active() || ds.IsEmpty()) return 0;
    const TField *f = const_cast<Dataset &>(ds).FindField(S(Campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

void TfrmCUSTOM_RECURSO_GLOSAListView::UpdateButtons()
{
    if (!FRECURSO_GLOSA) return;
    const Dataset &ds = FRECURSO_GLOSA->DataSet();
    // An open but empty list allows only an insert; the other five buttons need a row. Four of
    // them copy the state of btnAlterar, so that one has to be set before the loop.
    btnIncluir->setEnabled(ds.Active());
    btnAlterar->setEnabled(ds.Active() && !ds.IsEmpty());
    for (QPushButton *b : {btnExcluir, btnImprimir, btnValidar, btnEnviar}) b->setEnabled(btnAlterar->isEnabled());
}

void TfrmCUSTOM_RECURSO_GLOSAListView::btnIncluirClick(const QString &Botao)
{
    const int id = Coluna("ID_RECURSO_GLOSA");
    const bool incluir = Botao.compare(QLatin1String("btnIncluir"), Qt::CaseInsensitive) == 0;
    const bool excluir = Botao.compare(QLatin1String("btnExcluir"), Qt::CaseInsensitive) == 0;
    const bool alterar = Botao.compare(QLatin1String("btnAlterar"), Qt::CaseInsensitive) == 0;
    // An insert is the only action that needs no current row.
    if (!incluir && id <= 0) return;
    // The list is read again even when the screen ended with an error.
    try {
        // Lives for one operation and is destroyed at the end of the try block, also when an
        // exception unwinds it, so the presenter is gone before the list is read again.
        TfrmRECURSO_GLOSACRUDPresenter presenter(FTipoRecurso);
        if (incluir) presenter.InsertNew();
        else if (excluir) presenter.Delete(id);
        else if (alterar) presenter.Update(id);
    } catch (...) {
        ReabrirLista();
        throw;
    }
    ReabrirLista();
}

// Fills the message in three parts: the appeal through a mapper, the sender from the current
// contratado and the receiver from the row's insurer. Failures are thrown, and the three callers
// turn them into a message box.
void TfrmCUSTOM_RECURSO_GLOSAListView::CarregarMensagem(TCustomRecursoGlosaXml &aMensagem)
{
    const int id = Coluna("ID_RECURSO_GLOSA");
    const int idOperadora = Coluna("ID_OPERADORA");
    TRecursoGlosa recurso;
    {
        // NewMapper picks the medical or dental variant and takes over the dataset. The mapper
        // must know its target, recurso, before Load fills it, and the inner block drops mapper
        // and dataset once that is done.
        std::unique_ptr<TCustomRecursoGlosaMapper> mapper = NewMapper(TDatasetRecursoGlosaFactory::NewDataset(S("RAVENDILO")));
        mapper->setContext(recurso);
        mapper->Load(id);
    }
    TOrigemRavendiloDatasetReader320(&aMensagem.Origem).Read(GetContratado().DataSet());
    TdmOperadora operadora;
    operadora.OpenByPrimaryKey(idOperadora);
    // A key without a record stops here, before the receiver would be read from an empty dataset.
    if (operadora.DataSet().IsEmpty()) throw EVelmorante(S("a operadora do recurso não está cadastrada."));
    TDestinoRavendiloDatasetReader320(&aMensagem.Destino).Read(operadora.DataSet());
    aMensagem.IdOperadora = idOperadora;
    aMensagem.Dados().Assign(recurso);
}

void TfrmCUSTOM_RECURSO_GLOSAListView::btnImprimirClick()
{
    if (Coluna("ID_RECURSO_GLOSA") <= 0) return;
    QByteArray bytes;
    try {
        // The wait cursor lasts only while the message is built; it ends with this block, before
        // the viewer opens.
        TCursorEspera espera;
        std::unique_ptr<TCustomRecursoGlosaXml> msg = NewMensagemRecurso();
        // Must be set before AsXML builds the text: a preview is not to use up a sequence number.
        msg->IncrementaSequencial = false;
        CarregarMensagem(*msg);
        bytes = XMLParaLatin1(msg->AsXML());
    } catch (const std::exception &e) {
        Falhou(S("imprimir"), e);
        return;
    }
    try {
        // The viewer has no layout for the appeal: it shows the XML.
        MostraPreviewTISS(TArquivoTISS{bytes, nullptr}, this);
    } catch (const std::exception &e) {
        Falhou(S("imprimir"), e);
    }
}

// Builds the message as printing does, again without taking a sequence number, and passes its text
// to the validator in a second try block, once the wait cursor is gone.
void TfrmCUSTOM_RECURSO_GLOSAListView::btnValidarClick()
{
    if (Coluna("ID_RECURSO_GLOSA") <= 0) return;
    QString xml;
    try {
        TCursorEspera espera;
        std::unique_ptr<TCustomRecursoGlosaXml> msg = NewMensagemRecurso();
        msg->IncrementaSequencial = false;
        CarregarMensagem(*msg);
        xml = msg->AsXML();
    } catch (const std::exception &e) {
        Falhou(S("validar"), e);
        return;
    }
    try {
        TDM_ValidacaoXML_TISS().ValidarArquivoTISS(xml);
    } catch (const std::exception &e) {
        Falhou(S("validar"), e);
    }
}

void TfrmCUSTOM_RECURSO_GLOSAListView::btnEnviarClick()
{
    // Kept in a variable because it is needed again once the message is saved, for the insurer's
    // site, the service lookup and the send window.
    const int idOperadora = Coluna("ID_OPERADORA");
    if (Coluna("ID_RECURSO_GLOSA") <= 0) return;
    QString arquivo, site;
    bool comEndpoint = false;
    try {
        std::unique_ptr<TCustomRecursoGlosaXml> msg = NewMensagemRecurso();
        // Unlike print and validate, sending takes a new sequence number.
        msg->IncrementaSequencial = true;
        CarregarMensagem(*msg);
        // Validated against its XSD, then saved with its sequence number.
        arquivo = msg->Enviar();
        if (arquivo.isEmpty()) return;   // the user was told why
        TdmOperadora operadora;
        operadora.OpenByPrimaryKey(idOperadora);
        site = operadora.FieldByName(S("SITE")).AsString().trimmed();
        // Decides the route: with an address for this service the file goes to the send window,
        // otherwise the user is left to deliver it by hand.
        comEndpoint = TGeraLotesGuias::TemServico(idOperadora, S("Lote Recurso Glosa"));
    } catch (const std::exception &e) {
        Falhou(S("enviar"), e);
        return;
    }
    if (comEndpoint) {
        try {
            EnviarArquivoXmlTISS(arquivo, idOperadora);
        } catch (const std::exception &e) {
            // The file is already saved at this point, so a failed send is a warning that gives
            // its path, and the user can still deliver it.
            Notify::warning(AppTitle(), QStringLiteral("O recurso de glosa foi salvo em %1, mas não pôde ser enviado: %2")
                                            .arg(arquivo, MensagemDe(e)));
        }
        return;
    }
    // Copied before the box opens, because its text says the path is already on the clipboard.
    CopiaParaAreaDeTransferencia(arquivo);
    Notify::info(AppTitle(), QStringLiteral("A operadora não tem endereço do serviço \"Lote Recurso Glosa\" para o envio direto.\n"
                                            "A mensagem foi salva em:\n%1\n"
                                            "O caminho do arquivo foi copiado para a área de transferência.")
                                 .arg(arquivo));
    // Nothing is opened when SiteWeb yields no address for the insurer's SITE column.
    if (!SiteWeb(site).isEmpty()) Shell::openUrl(SiteWeb(site));
}

TfrmRECURSO_GLOSAListView::TfrmRECURSO_GLOSAListView(QWidget *parent)
    : TfrmCUSTOM_RECURSO_GLOSAListView(TTipoRecurso::trMedico, parent)
{
    setObjectName(S("frmRECURSO_GLOSAListView"));
    // Called here and not in the base constructor, after the object name is set.
    FormCreate();
}

std::unique_ptr<TCustomRecursoGlosaXml> TfrmRECURSO_GLOSAListView::NewMensagemRecurso()
{
    return std::make_unique<TRecursoGlosaXml>();
}

// The dataset moves into the mapper and so lives as long as the mapper does in CarregarMensagem.
std::unique_ptr<TCustomRecursoGlosaMapper> TfrmRECURSO_GLOSAListView::NewMapper(std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> Dataset)
{
    return std::make_unique<TRecursoGlosaMapper>(std::move(Dataset));
}

// The dental type passed here selects the model in FormCreate and the presenter for each edit,
// while the two overrides below select message and mapper; all four have to be of the same kind.
TfrmRECURSO_GLOSA_ODONTOListView::TfrmRECURSO_GLOSA_ODONTOListView(QWidget *parent)
    : TfrmCUSTOM_RECURSO_GLOSAListView(TTipoRecurso::trOdontologico, parent)
{
    setObjectName(S("frmRECURSO_GLOSA_ODONTOListView"));
    FormCreate();
}

std::unique_ptr<TCustomRecursoGlosaXml> TfrmRECURSO_GLOSA_ODONTOListView::NewMensagemRecurso()
{
    return std::make_unique<TRecursoGlosaOdontoXml>();
}

// Pairs with TRecursoGlosaOdontoXml above: this mapper loads the appeal that CarregarMensagem then
// assigns to that message.
std::unique_ptr<TCustomRecursoGlosaMapper> TfrmRECURSO_GLOSA_ODONTOListView::NewMapper(std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> Dataset)
{
    return std::make_unique<TRecursoGlosaOdontoMapper>(std::move(Dataset));
}

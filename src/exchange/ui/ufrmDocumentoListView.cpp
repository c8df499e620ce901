/*
 * Lists the documents of the chosen insurer and runs the actions on the current row. The
 * constructor adds the filter and two action buttons to the template's panels and binds the grid
 * to the dataset of FDocumento, which a search closes and reopens. FormShow triggers the first
 * search. The actions get their key from DocumentoAtual: insert, change and delete go through a
 * CRUD presenter and then reopen the list, while validate and send first generate the document's
 * XML. UpdateButtons derives the enabled states from the dataset.
 */
#include "exchange/ui/ufrmDocumentoListView.h"

#include "core/uGlobal.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uDocumentoDatasetReader.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/uGeraLotesGuias.h"
#include "exchange/udmDOCUMENTO.h"
#include "exchange/ui/ufrmDocumentoCRUDPresenter.h"
#include "platform/Notify.h"
#include "registries/udmOperadora.h"
#include "registries/udmOperadoraWebservice.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

static const TRegistroTela<TfrmDocumentoListView> registro("TfrmDocumentoListView");

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TfrmDocumentoListView::TfrmDocumentoListView(QWidget *parent)
    : TfrmTemplateLista(parent), FDocumento(std::make_unique<TdmDOCUMENTO>()), FOperadoras(std::make_unique<TdmOperadora>())
{
    setObjectName(S("frmDocumentoListView"));
    setWindowTitle(S("Documentos para análise"));

    auto *filtros = static_cast<QBoxLayout *>(pnlFilters->layout());
    cbOperadoras = new QComboBox(pnlFilters);
    cbOperadoras->setObjectName(S("cbOperadoras"));
    auto *rotulo = new QLabel(S("&Operadora"), pnlFilters);
    rotulo->setBuddy(cbOperadoras);
    btnProcura = new QPushButton(S("[F3] Procurar"), pnlFilters);
    btnProcura->setObjectName(S("btnProcura"));
    btnProcura->setAutoDefault(false);
    filtros->addWidget(rotulo);
    filtros->addWidget(cbOperadoras);
    filtros->addWidget(btnProcura);
    filtros->addStretch(1);
    // Lets eventFilter see the combo's key presses, so that Enter there starts the search.
    cbOperadoras->installEventFilter(this);
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    // F3 works only while the focus is in this list or one of its children, so it does not compete
    // with the same key in another window.
    f3->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, btnProcura, &QPushButton::click);

    auto *acoes = qobject_cast<QHBoxLayout *>(pnlActions->layout());
    // New buttons go right after btnExcluir, and the counter moves on with each one: if btnExcluir
    // is at index 2, validate lands at 3 and send at 4.
    int posicao = acoes->indexOf(btnExcluir) + 1;
    auto botao = [&](const char *nome, const QString &caption) {
        auto *b = new QPushButton(caption, pnlActions);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        acoes->insertWidget(posicao++, b);
        return b;
    };
    btnValidar = botao("btnValidar", S("&4. Validar"));
    btnEnviar = botao("btnEnviar", S("&5. Enviar"));

    FOperadoras->OpenComboBox(true, TTipoSelectOperadoras::slTodos);
    // The insurer's key goes along with its name because the search reads the key back through
    // currentData.
    AcrescentaLinhasAoCombo(cbOperadoras, FOperadoras->DataSet(), S("NOME_FANTASIA"), S("ID_OPERADORA"), true);

    dsLista->SetDataSet(&FDocumento->DataSet());
    AddColumn(S("Operadora"), S("NOME_FANTASIA"));
    AddColumn(S("Registro ANS"), S("REGISTRO_ANS"), Qt::AlignHCenter);
    AddColumn(S("Nº do Documento"), S("NRO_DOCUMENTO"));
    AddColumn(S("Nº da Guia"), S("NRO_GUIA_PRESTADOR"));
    AddColumn(S("Sequência"), S("SEQUENCIA"), Qt::AlignRight);
    AddColumn(S("Tipo Guia"), S("TIPO_GUIA"));
    AddColumn(S("Tipo Documento"), S("TIPO_DOCUMENTO"));

    connect(btnProcura, &QPushButton::clicked, this, [this] { btnProcuraClick(); });
    // The three buttons share one handler, which tells them apart by object name. The pointer is
    // captured by value, since the loop variable is gone when the click comes.
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        connect(b, &QPushButton::clicked, this, [this, b] { btnIncluirClick(b->objectName()); });
    connect(btnValidar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    // Set last: until here btnProcuraClick returns at once, so a search cannot run on a half-built
    // window.
    FDataLoaded = true;
}

// FDocumento is freed right after this body, but dsLista belongs to the base class and lives
// longer. Unbinding it here keeps it from pointing to a destroyed dataset.
TfrmDocumentoListView::~TfrmDocumentoListView() { dsLista->SetDataSet(nullptr); }

void TfrmDocumentoListView::FormShow()
{
    TfrmTemplateLista::FormShow();
    btnProcura->click();
}

bool TfrmDocumentoListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbOperadoras && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Key_Return is the main Enter key and Key_Enter the one on the keypad. Returning true
        // consumes the key, so neither the combo nor the template acts on it as well.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            btnProcura->click();
            return true;
        }
    }
    return TfrmTemplateLista::eventFilter(watched, event);
}

void TfrmDocumentoListView::btnProcuraClick()
{
    if (!FDataLoaded) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The call is a toggle, so it is made only while the panel is visible; otherwise it would
        // open the panel.
        if (pnlSearch->isVisible()) ToggleSearchPanel();
        Dataset &ds = FDocumento->DataSet();
        ds.Close();
        ds.SetFiltered(false);
        // An item without data, or no current item, gives an invalid QVariant; an empty string is
        // then passed as the insurer.
        const QVariant operadora = cbOperadoras->currentData();
        FDocumento->OpenMainListView(operadora.isValid() ? operadora.toString() : QString());
    } catch (...) {
        // Override cursors stack up, so this path needs its own restore. The failed open may have
        // left the dataset closed, hence the button refresh before the exception goes on to the
        // caller.
        QApplication::restoreOverrideCursor();
        UpdateButtons();
        throw;
    }
    QApplication::restoreOverrideCursor();
    UpdateButtons();
}

void TfrmDocumentoListView::UpdateButtons()
{
    const Dataset &ds = FDocumento->DataSet();
    const bool aberta = ds.Active();
    const bool comLinha = aberta && !ds.IsEmpty();
    // Inserting needs only an open dataset, so it stays possible on an empty list; the other
    // actions need a row.
    btnIncluir->setEnabled(aberta);
    for (QPushButton *b : {btnAlterar, btnExcluir, btnValidar, btnEnviar}) b->setEnabled(comLinha);
}

int TfrmDocumentoListView::DocumentoAtual() const
{
    // Returns -1 when the list is closed or empty, which the callers test as id < 0 before they
    // act.
    const Dataset &ds = FDocumento->DataSet();
    return ds.Active() && !ds.IsEmpty() ? ds.FieldByName(S("ID_DOCUMENTO")).AsInteger() : -1;
}

void TfrmDocumentoListView::btnIncluirClick(const QString &Botao)
{
    const int id = DocumentoAtual();
    const QString nome = Botao.toLower();
    {
        // The inner block destroys the presenter before the list is reopened.
        TfrmDocumentoCRUDPresenter p;
        // Insert is tested before the key check because it needs no current row. For the other
        // buttons a missing row leaves the method without reopening the list.
        if (nome == QLatin1String("btnincluir")) p.InsertNew();
        else if (id < 0) return;
        else if (nome == QLatin1String("btnexcluir")) p.Delete(id);
        else if (nome == QLatin1String("btnalterar")) p.Update(id);
    }
    ReabrirLista();
}

void TfrmDocumentoListView::btnValidarClick()
{
    const int id = DocumentoAtual();
    if (id < 0) return;
    // Checked as it would go, without drawing a sequence number.
    TDM_ValidacaoXML_TISS().ValidarArquivoTISS(GerarXmlDocumento(id, false));
}

void TfrmDocumentoListView::btnEnviarClick()
{
    const int id = DocumentoAtual();
    if (id < 0) return;
    // The endpoint by the insurer's key, before anything is drawn or saved.
    const int idOperadora = OperadoraDoDocumento(id);
    const QString servico = TdmOperadoraWebservice().ServicoFromIdentificador(QStringLiteral("ENVIO_DOCUMENTO"));
    // Three cases follow. With an endpoint the file is sent. With an insurer but no endpoint the
    // user is asked first, and a refusal returns before any file is generated. With no insurer
    // found (idOperadora not above 0) there is no question: the message is saved and its path
    // shown.
    const bool comEndpoint = idOperadora > 0 && TGeraLotesGuias::TemServico(idOperadora, servico);
    if (idOperadora > 0 && !comEndpoint
        && !Notify::question(AppTitle(), QStringLiteral("A operadora não tem endereço do serviço \"%1\" para o envio direto.\n"
                                                        "Deseja salvar a mensagem para enviá-la por outro meio?")
                                             .arg(servico)))
        return;
    const QString arquivo = GerarXmlDocumento(id, true);
    if (arquivo.isEmpty()) return;   // the user was told why
    if (comEndpoint) EnviarArquivoXmlTISS(arquivo, idOperadora);
    else Notify::info(AppTitle(), QStringLiteral("A mensagem foi salva em:\n") + arquivo);
}

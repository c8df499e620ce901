/*
 * Shows a laid-out report in a viewer with paging, zoom, printing and saving, and holds the
 * dialogs that ask for the signing data and the preferred printer. The viewer takes either a whole
 * report or a pagination still under way; with the latter, Continua adds pages in batches from the
 * event loop, and Completa lays out the rest before a print or a save. The signing dialog fills an
 * object owned by its caller, which then goes to the PDF export. The printer dialog stores its
 * choice as form state, and ImpressoraPreferida reads it back at each print.
 */
#include "reports/relatorios/ufrmVisualizaRelatorio.h"
#include "ui/uCursorEspera.h"

#include "core/uGlobal.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "reports/relatorios/uFormStateStorage.h"
#include "reports/uqrExportFilters.h"
#include "reports/uqrPreview.h"
#include "reports/uqrTemplate.h"
#include "reports/uqrRenderer.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
void MostraErro(const QString &Texto) { Notify::error(AppTitle(), Texto); }


// Plain char literals holding UTF-8, so they are converted with QString::fromUtf8 where they are
// used.
const char *const kReimprimir = "É necessário reimprimir o relatório";
// Filtros puts this entry last, and Salva recognises the signed PDF by that position, not by this
// text.
const char *const kFiltroAssinado = "PDF Assinado digitalmente (*.pdf)";
} // namespace

// ---------------------------------------------------------------- PAdES

TfrmParametrosPADES::TfrmParametrosPADES(TAssinaturaDigital &Assinatura, QWidget *parent)
    : QDialog(parent), FAssinatura(Assinatura)
{
    setObjectName(QStringLiteral("frmParametrosPADES"));
    setWindowTitle(QStringLiteral("Relatório PDF assinado digitalmente, padrao PaDES-BES"));
    auto *form = new QFormLayout;
    edPFXFileName = new QLineEdit(this);
    edPFXFileName->setObjectName(QStringLiteral("edPFXFileName"));
    auto *procura = new QToolButton(this);
    procura->setText(QStringLiteral("..."));
    auto *linhaPfx = new QHBoxLayout;
    linhaPfx->addWidget(edPFXFileName);
    linhaPfx->addWidget(procura);
    // A cancelled file dialog returns an empty name, and the path already in the box is kept.
    connect(procura, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o arquivo para ser importado"),
                                                       edPFXFileName->text(),
                                                       QStringLiteral("Assinatura digital (*.pfx)"));
        if (!f.isEmpty()) edPFXFileName->setText(f);
    });
    edPFXPassword = new QLineEdit(this);
    edPFXPassword->setObjectName(QStringLiteral("edPFXPassword"));
    edPFXPassword->setEchoMode(QLineEdit::Password);
    edAutor = new QLineEdit(this);
    edAutor->setObjectName(QStringLiteral("edAutor"));
    edLocalizacao = new QLineEdit(this);
    edLocalizacao->setObjectName(QStringLiteral("edLocalizacao"));
    edMotivo = new QLineEdit(this);
    edMotivo->setObjectName(QStringLiteral("edMotivo"));
    form->addRow(QStringLiteral("Arquivo PFX"), linhaPfx);
    form->addRow(QStringLiteral("Senha PFX"), edPFXPassword);
    form->addRow(QStringLiteral("Quem está assinando:"), edAutor);
    form->addRow(QStringLiteral("De onde está assinando:"), edLocalizacao);
    form->addRow(QStringLiteral("Porque está assinando:"), edMotivo);
    lblErro = new QLabel(this);
    lblErro->setObjectName(QStringLiteral("lblErro"));
    lblErro->setStyleSheet(QStringLiteral("color: #b00000"));
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(lblErro);
    v->addLayout(botoes);
    // With autoDefault a focused button is pressed by Enter, which is why keyPressEvent leaves the
    // key to the buttons.
    btnOk->setAutoDefault(true);
    btnCancelar->setAutoDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TfrmParametrosPADES::Ok);
    // Load has already put stored values into the caller's object by the time this can be clicked,
    // so cancelling calls Clear on it as well as rejecting.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        FAssinatura.Clear();
        reject();
    });

    // The stored values fill the boxes except the password, which starts empty and is typed each
    // time.
    FAssinatura.Load();
    edPFXFileName->setText(FAssinatura.PFXFileName);
    edAutor->setText(FAssinatura.Autor);
    edLocalizacao->setText(FAssinatura.Localizacao);
    edMotivo->setText(FAssinatura.Motivo);
    // This program keeps no record of the signed-in user: the signer starts
    // as the login name, the place empty.
    if (edAutor->text().trimmed().isEmpty()) {
        // USER is the usual variable on Unix systems and USERNAME the one on Windows; with neither
        // set the box stays empty and Verifica asks for the signer.
        QString login = qEnvironmentVariable("USER");
        if (login.isEmpty()) login = qEnvironmentVariable("USERNAME");
        edAutor->setText(login);
    }
    if (edMotivo->text().trimmed().isEmpty())
        edMotivo->setText(QStringLiteral("Atestar autenticidade de geração de documento"));
}

// Gives the message of the first entry that fails, from the file down to the password, or an empty
// text when the form can be accepted.
QString TfrmParametrosPADES::Verifica() const
{
    // isFile also refuses the name of an existing folder.
    if (edPFXFileName->text().isEmpty() || !QFileInfo(edPFXFileName->text()).isFile())
        return QStringLiteral("Arquivo pfx não existe");
    // Trimmed for the test only: a box of blanks counts as empty, while Ok stores the text as
    // typed.
    if (edAutor->text().trimmed().isEmpty()) return QStringLiteral("Autor é obrigatório");
    if (edLocalizacao->text().trimmed().isEmpty()) return QStringLiteral("Localização é obrigatório");
    if (edMotivo->text().trimmed().isEmpty()) return QStringLiteral("Motivo é obrigatório");
    // Without it nothing could be signed: said here, with the dialog open.
    if (edPFXPassword->text().trimmed().isEmpty()) return QStringLiteral("Senha PFX é obrigatória");
    return {};
}

void TfrmParametrosPADES::Ok()
{
    const QString erro = Verifica();
    // Set in both cases, so the message of an earlier attempt disappears once the form is right.
    lblErro->setText(erro);
    if (!erro.isEmpty()) {
        Notify::warning(windowTitle(), erro);
        return;
    }
    FAssinatura.PFXFileName = edPFXFileName->text();
    // Called before the assignment, because assigning a new string merely releases the buffer of
    // the old one without overwriting it.
    FAssinatura.LimpaSenha();
    FAssinatura.PFXPassword = edPFXPassword->text();
    FAssinatura.Autor = edAutor->text();
    FAssinatura.Localizacao = edLocalizacao->text();
    FAssinatura.Motivo = edMotivo->text();
    FAssinatura.Write();
    // Last, so the dialog closes as accepted only after the caller's object is filled and Write
    // has returned.
    accept();
}

void TfrmParametrosPADES::keyPressEvent(QKeyEvent *e)
{
    // Enter goes to the next entry and Escape back to the previous one, as
    // the clerk fills the form; the buttons take Enter themselves.
    const bool botao = qobject_cast<QPushButton *>(focusWidget()) != nullptr;
    // The keys handled here do not reach QDialog, which would press the default button on Enter
    // and reject the dialog on Escape. Leaving the form therefore takes a button or the window's
    // close box.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !botao) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        focusPreviousChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// accept and reject both end in done, so the box is emptied whichever way the dialog closes. The
// caller's copy is a separate string value and keeps the password Ok gave it.
void TfrmParametrosPADES::done(int r)
{
    // The typed password leaves the edit as soon as the dialog closes.
    edPFXPassword->setText(QString(edPFXPassword->text().size(), QChar(u' ')));
    edPFXPassword->clear();
    QDialog::done(r);
}

// ---------------------------------------------------------------- printer

namespace ImpressoraPreferida {

QStringList Impressoras() { return QPrinterInfo::availablePrinterNames(); }
QString PadraoDoSistema() { return QPrinterInfo::defaultPrinterName(); }

// An exact, case-sensitive match. A name not in the list gives -1, which a combo box takes as no
// selection.
int IndiceImpressora(const QStringList &Impressoras, const QString &Nome) { return int(Impressoras.indexOf(Nome)); }

// Reads the name back from the stored state of the printer dialog, where it is the text of the
// hidden edPrinter box. Empty when no state is stored or it has no such line.
QString Nome()
{
    TdacSYSFRMCFG dac;
    if (!dac.Open(FormState::UsuarioAtual(), QStringLiteral("TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO"))) return {};
    for (const QString &linha : dac.CONFIG().split(u'\n')) {
        const QString l = linha.trimmed();
        // The key with its equals sign is 15 characters long, so edPrinter.Text=Laser 2 gives
        // Laser 2. A line for the combo, edPrinters, does not match, as an s follows where the dot
        // is expected.
        if (l.startsWith(QStringLiteral("edPrinter.Text="), Qt::CaseInsensitive)) return l.mid(15);
    }
    return {};
}

QString Escolhe(const QStringList &Impressoras, const QString &Padrao)
{
    const QString preferida = Nome();
    // A stored printer that is no longer installed is passed over in favour of Padrao, which may
    // itself be empty.
    if (!preferida.isEmpty() && Impressoras.contains(preferida)) return preferida;
    return Padrao;
}

} // namespace ImpressoraPreferida

TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO::TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO(QWidget *parent, QStringList Impressoras,
                                                                           QString Padrao)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SYSMNT_SELECIONAR_IMPRESSORA_PADRAO"));
    setWindowTitle(QStringLiteral("Selecionar Impressora Padrão"));
    // An empty list asks for the system's printers, and then the Padrao argument is replaced too,
    // so that it belongs to the same list.
    if (Impressoras.isEmpty()) {
        Impressoras = ImpressoraPreferida::Impressoras();
        Padrao = ImpressoraPreferida::PadraoDoSistema();
    }
    edPrinters = new QComboBox(this);
    edPrinters->setObjectName(QStringLiteral("edPrinters"));
    edPrinters->setEditable(false);
    edPrinters->addItems(Impressoras);
    // Never shown: it carries the printer's name into the stored form state, where
    // ImpressoraPreferida::Nome looks for it.
    edPrinter = new QLineEdit(this);
    edPrinter->setObjectName(QStringLiteral("edPrinter"));
    edPrinter->setReadOnly(true);
    edPrinter->hide();
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(edPrinters);
    v->addWidget(edPrinter);
    v->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO::Button1Click);

    // Adding items to an empty combo makes the first one current; that is undone before the stored
    // state is applied.
    edPrinters->setCurrentIndex(-1);
    try {
        FormState::RestaurarEstadoFormulario(this);
    } catch (const std::exception &e) {
        // A failed restore is reported and the dialog goes on. The hidden box is then normally
        // still empty and the choice falls back to Padrao.
        MostraErro(QString::fromUtf8(e.what()));
    }
    // The stored name wins over the stored position, which points to
    // another printer once the list changed; else the current printer.
    int i = ImpressoraPreferida::IndiceImpressora(Impressoras, edPrinter->text());
    if (i < 0) i = ImpressoraPreferida::IndiceImpressora(Impressoras, Padrao);
    // Still -1 when neither name is in the list: the combo then shows no printer instead of a
    // wrong one.
    edPrinters->setCurrentIndex(i);
}

void TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO::Button1Click()
{
    // The hidden box has to be filled before the save, as its text is what Nome reads later. With
    // nothing selected an empty name is stored, and printing uses the system default.
    edPrinter->setText(edPrinters->currentText());
    try {
        FormState::SalvarEstadoFormulario(this);
    } catch (const std::exception &e) {
        MostraErro(QString::fromUtf8(e.what()));
        // The dialog stays open after a failed save, so the clerk can try again or close it.
        return;
    }
    accept();
}

// ---------------------------------------------------------------- PDF

void ExportaPDF::ExportarQRParaPDF(const TqrPreparedReport &Report, const QString &FileName)
{
    TqrRenderer::SavePdf(Report, FileName);
}

// The unsigned PDF is built in memory only and the target name goes to the signing step, so this
// method itself writes no unsigned file to disk.
void ExportaPDF::ExportarQRParaPDF(const TqrPreparedReport &Report, const QString &FileName,
                                   const TAssinaturaDigital &Assinatura)
{
    QByteArray pdf;
    // The buffer writes straight into pdf, so the array has to outlive it.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    TqrRenderer::WritePdf(Report, buffer);
    buffer.close();
    AssinaturaPDF::Assina(pdf, Assinatura, FileName);
}

// ---------------------------------------------------------------- viewer

TGENSIS_VISUALIZA_RELATORIO::TGENSIS_VISUALIZA_RELATORIO(const TqrPreparedReport &Report,
                                                         const QString &NomeRelatorio, QWidget *parent)
    : QDialog(parent), FReport(Report)
{
    setObjectName(QStringLiteral("GENSIS_VISUALIZA_RELATORIO"));
    setWindowTitle(Report.Title.isEmpty() ? QStringLiteral("Visualizador de Relatório") : Report.Title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ToolBar1 = new QToolBar(this);
    auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        ToolBar1->addWidget(b);
        return b;
    };
    Print = botao("Print", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    SaveReport = botao("SaveReport", QStringLiteral("Salvar"), QStringLiteral("Salvar"));
    tbPrinterDefault = botao("tbPrinterDefault", QStringLiteral("Impressora"), QStringLiteral("Definir Impressora Padrão"));
    ToolBar1->addSeparator();
    FirstPage = botao("FirstPage", QStringLiteral("|<"), QStringLiteral("Primeira Página"));
    PreviousPage = botao("PreviousPage", QStringLiteral("<"), QStringLiteral("Página Anterior"));
    GotoPage = new QLineEdit(ToolBar1);
    GotoPage->setObjectName(QStringLiteral("GotoPage"));
    GotoPage->setMaximumWidth(50);
    // Only digits can be typed, but the number may be empty, zero or too large; GotoPageEnter
    // checks the range.
    GotoPage->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), GotoPage));
    ToolBar1->addWidget(GotoPage);
    NextPage = botao("NextPage", QStringLiteral(">"), QStringLiteral("Proxima Página"));
    LastPage = botao("LastPage", QStringLiteral(">|"), QStringLiteral("Ultima Página"));
    ToolBar1->addSeparator();
    Zoom100 = botao("Zoom100", QStringLiteral("100%"), QStringLiteral("100%"));
    ZoomIn = botao("ZoomIn", QStringLiteral("+"), QStringLiteral("Aumentar"));
    ZoomOut = botao("ZoomOut", QStringLiteral("-"), QStringLiteral("Diminuir"));

    QRPreview = new TqrPreview(this);
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    // A child of the preview, lying over it, which is why its clicks need an event filter of their
    // own further down.
    lblStatus = new QLabel(QStringLiteral("Carregando..."), QRPreview);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    auto *status = new QStatusBar(this);
    Gauge = new QProgressBar(status);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->setFixedWidth(60);
    Panel1 = new QLabel(status);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumWidth(60);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel2 = new QLabel(NomeRelatorio, status);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    status->addWidget(Gauge);
    status->addWidget(Panel1);
    status->addWidget(Panel2, 1);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(ToolBar1);
    v->addWidget(QRPreview, 1);
    v->addWidget(status);

    connect(Print, &QToolButton::clicked, this, &TGENSIS_VISUALIZA_RELATORIO::PrintClick);
    connect(SaveReport, &QToolButton::clicked, this, &TGENSIS_VISUALIZA_RELATORIO::SaveClick);
    connect(tbPrinterDefault, &QToolButton::clicked, this, &TGENSIS_VISUALIZA_RELATORIO::PrinterDefaultClick);
    // The page buttons may ask for a page outside the report, since MostraPagina clamps the
    // number.
    connect(FirstPage, &QToolButton::clicked, this, [this] { MostraPagina(1); });
    connect(PreviousPage, &QToolButton::clicked, this, [this] { MostraPagina(QRPreview->PageNumber() - 1); });
    connect(NextPage, &QToolButton::clicked, this, [this] { MostraPagina(QRPreview->PageNumber() + 1); });
    // The last page laid out so far, which is not the report's last one while the pagination is
    // under way.
    connect(LastPage, &QToolButton::clicked, this, [this] { MostraPagina(QRPreview->PageCount()); });
    connect(Zoom100, &QToolButton::clicked, this, [this] {
        // From the first zoom chosen by the clerk on, Ajusta no longer fits the page to the
        // window.
        FZoomEscolhido = true;
        QRPreview->setZoom(100);
    });
    connect(ZoomIn, &QToolButton::clicked, this, [this] {
        FZoomEscolhido = true;
        QRPreview->setZoom(QRPreview->Zoom() + 10);
    });
    connect(ZoomOut, &QToolButton::clicked, this, [this] {
        FZoomEscolhido = true;
        if (QRPreview->Zoom() > TqrPreview::ZoomMinimo) QRPreview->setZoom(QRPreview->Zoom() - 10);
    });
    connect(GotoPage, &QLineEdit::returnPressed, this, &TGENSIS_VISUALIZA_RELATORIO::GotoPageEnter);
    GotoPage->installEventFilter(this);
    // In a scroll area the mouse and wheel events arrive at the viewport, so the filter goes there
    // and not on QRPreview itself.
    QRPreview->viewport()->installEventFilter(this);
    lblStatus->installEventFilter(this);

    // The report is prepared whole before the viewer opens.
    QRPreview->setReport(&FReport);
    // The constructor for a pagination runs this one first; its own PageRefresh then sets the
    // gauge and the print button back if pages are still to come.
    Gauge->setValue(100);
    Print->setEnabled(true);
    // Decided once, here. A pagination must therefore have its first page laid out before the
    // viewer is created, as TZVQTPL_RELATORIO::Executa does, or the empty message would stay over
    // the pages that follow.
    const bool vazio = FReport.PageCount() == 0;
    lblStatus->setVisible(vazio);
    if (vazio) lblStatus->setText(QStringLiteral("Nenhum registro encontrado"));
    PageRefresh();
    resize(1000, 700);
}

TGENSIS_VISUALIZA_RELATORIO::TGENSIS_VISUALIZA_RELATORIO(TqrPaginacao &Paginacao, const QString &NomeRelatorio,
                                                         QWidget *parent)
    : TGENSIS_VISUALIZA_RELATORIO(Paginacao.Report(), NomeRelatorio, parent)
{
    // Set before PageRefresh, which reads it for the gauge and the print button. Only the address
    // is kept, so the pagination must outlive the viewer.
    FPaginacao = &Paginacao;
    QRPreview->setPaginacao(&Paginacao);
    PageRefresh();
}

void TGENSIS_VISUALIZA_RELATORIO::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (FMostrado) return;
    FMostrado = true;
    // A zero timer runs once control is back in the event loop, when the view has been given its
    // size; fitting inside the show event would use the old one.
    QTimer::singleShot(0, this, &TGENSIS_VISUALIZA_RELATORIO::Ajusta);
    if (FPaginacao && !FPaginacao->Terminada()) QTimer::singleShot(0, this, &TGENSIS_VISUALIZA_RELATORIO::Continua);
}

// Lays out one batch and queues itself again, so that clicks and painting get their turn between
// batches.
void TGENSIS_VISUALIZA_RELATORIO::Continua()
{
    // Completa may have finished the pagination between the queuing of this call and its run.
    if (!FPaginacao || FPaginacao->Terminada()) return;
    try {
        // Garante takes a total and not an increment, hence the pages so far plus the batch.
        FPaginacao->Garante(FPaginacao->Paginas() + kPaginasPorVez);
    } catch (const std::exception &) {
        // Pages finished before the failure remain usable, so the counter is brought up to date
        // before the message.
        PageRefresh();
        MostraErro(QStringLiteral("As páginas depois da página %1 não puderam ser montadas: %2")
                       .arg(FPaginacao->Paginas())
                       .arg(FPaginacao->Falha()));
        // Leaving without a new timer ends the background layout; repeating it would bring the
        // message up again and again.
        return;
    }
    PageRefresh();
    if (!FPaginacao->Terminada()) QTimer::singleShot(0, this, &TGENSIS_VISUALIZA_RELATORIO::Continua);
}

// True when the report is whole, whether it already was or the remaining pages could be laid out
// now. On false the clerk has seen the reason, and callers just return.
bool TGENSIS_VISUALIZA_RELATORIO::Completa()
{
    if (!FPaginacao || FPaginacao->Terminada()) return true;
    try {
        // Destroyed on leaving the try block, so it is gone before the error message opens.
        TCursorEspera ocupado;
        FPaginacao->Termina();
    } catch (const std::exception &) {
        PageRefresh();
        MostraErro(QStringLiteral("O relatório não pôde ser montado por inteiro: %1").arg(FPaginacao->Falha()));
        return false;
    }
    PageRefresh();
    return true;
}

void TGENSIS_VISUALIZA_RELATORIO::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Refits the page to the new width until the clerk picks a zoom. Sizes set before the first
    // show are skipped, as showEvent queues its own fit.
    if (FMostrado && !FZoomEscolhido) QTimer::singleShot(0, this, &TGENSIS_VISUALIZA_RELATORIO::Ajusta);
}

// Once the view has its size: the page's width, or the whole page when
// there is nothing to show.
void TGENSIS_VISUALIZA_RELATORIO::Ajusta()
{
    // Tested again here because a zoom may be chosen after the timer was queued.
    if (FZoomEscolhido) return;
    if (QRPreview->PageCount() > 0) QRPreview->ZoomToWidth();
    else QRPreview->ZoomToFit();
}

// Has to follow each change of the page or of the page count. On page 3 of 3 it shows 3/3 with
// Next disabled; when a batch brings the count to 8, Next is enabled again.
void TGENSIS_VISUALIZA_RELATORIO::PageRefresh()
{
    PreviousPage->setEnabled(QRPreview->PageNumber() > 1);
    NextPage->setEnabled(QRPreview->PageNumber() < QRPreview->PageCount());
    Panel1->setText(QStringLiteral("%1/%2").arg(QRPreview->PageNumber()).arg(QRPreview->PageCount()));
    // Printing is offered once the report is whole.
    if (FPaginacao) {
        // SaveReport is left enabled meanwhile, because Salva completes the report itself. The
        // gauge knows just the two states, under way and finished.
        Print->setEnabled(FPaginacao->Terminada());
        Gauge->setValue(FPaginacao->Terminada() ? 100 : 0);
    }
}

void TGENSIS_VISUALIZA_RELATORIO::MostraPagina(int n)
{
    // std::clamp needs a lower bound not above the upper one, so a report without pages must leave
    // before the call below. With pages, asking for page 0 from page 1 stays on 1.
    if (QRPreview->PageCount() == 0) return;
    QRPreview->setPageNumber(std::clamp(n, 1, QRPreview->PageCount()));
    PageRefresh();
}

void TGENSIS_VISUALIZA_RELATORIO::GotoPageEnter()
{
    bool ok = false;
    const int n = GotoPage->text().toInt(&ok);
    // A number out of range is dropped and not clamped, and so is a page not laid out yet. An
    // empty box or a number too big for int leaves ok false.
    if (ok && n >= 1 && n <= QRPreview->PageCount()) MostraPagina(n);
    else GotoPage->clear();
}

bool TGENSIS_VISUALIZA_RELATORIO::eventFilter(QObject *o, QEvent *e)
{
    // Entering the box discards the previous number; the event still goes on to the box.
    if (o == GotoPage && e->type() == QEvent::FocusIn) {
        GotoPage->clear();
    } else if ((o == QRPreview->viewport() || o == lblStatus) && e->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(e);
        // Going through the buttons also records that the clerk chose the zoom.
        if (m->button() == Qt::LeftButton) ZoomIn->click();
        else if (m->button() == Qt::RightButton) ZoomOut->click();
        // The press is consumed whichever mouse button it was, so the preview does not act on it
        // as well.
        return true;
    } else if (o == QRPreview->viewport() && e->type() == QEvent::Wheel) {
        auto *w = static_cast<QWheelEvent *>(e);
        // Without Ctrl the wheel falls through and scrolls the page as usual.
        if (w->modifiers() & Qt::ControlModifier) {
            (w->angleDelta().y() > 0 ? ZoomIn : ZoomOut)->click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TGENSIS_VISUALIZA_RELATORIO::Rola(Qt::Orientation o, int sinal)
{
    QScrollBar *b = o == Qt::Horizontal ? QRPreview->horizontalScrollBar() : QRPreview->verticalScrollBar();
    // One step is a tenth of the scroll range, at least 1: a range of 500 moves by 50, while one
    // of 5 would give 0 and moves by 1. The scroll bar itself limits the value at its ends.
    b->setValue(b->value() + sinal * std::max(1, (b->maximum() - b->minimum()) / 10));
}

void TGENSIS_VISUALIZA_RELATORIO::keyPressEvent(QKeyEvent *e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // While the page box has the focus, the keys it leaves unused go to the dialog and are not
    // taken as page moves; Escape alone still closes the viewer.
    if (GotoPage->hasFocus() && e->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left: Rola(Qt::Horizontal, -1); break;
    case Qt::Key_Right: Rola(Qt::Horizontal, 1); break;
    case Qt::Key_Up: Rola(Qt::Vertical, -1); break;
    case Qt::Key_Down: Rola(Qt::Vertical, 1); break;
    case Qt::Key_Escape: close(); break;
    case Qt::Key_PageUp: MostraPagina(ctrl ? 1 : QRPreview->PageNumber() - 1); break;
    case Qt::Key_PageDown: MostraPagina(ctrl ? QRPreview->PageCount() : QRPreview->PageNumber() + 1); break;
    case Qt::Key_Home: MostraPagina(1); break;
    case Qt::Key_End: MostraPagina(QRPreview->PageCount()); break;
    case Qt::Key_P:
        // click does nothing on a disabled button, so the shortcut waits for a whole report just
        // like the button.
        if (ctrl) Print->click();
        else QDialog::keyPressEvent(e);
        break;
    case Qt::Key_S:
        if (ctrl) SaveReport->click();
        else QDialog::keyPressEvent(e);
        break;
    default: QDialog::keyPressEvent(e); return;
    }
}

QString TGENSIS_VISUALIZA_RELATORIO::PreparaImpressora(QPrinter &Printer, const QStringList &Impressoras,
                                                       const QString &Padrao) const
{
    const QString nome = ImpressoraPreferida::Escolhe(Impressoras, Padrao);
    // With no name at all the printer stays as it was constructed. The page layout is set after
    // the name, so that it applies to the printer finally chosen.
    if (!nome.isEmpty()) Printer.setPrinterName(nome);
    // The sheet of the layout, taken once.
    Printer.setPageLayout(FReport.Layout);
    return nome;
}

void TGENSIS_VISUALIZA_RELATORIO::PrintClick()
{
    // Completed first, so the page range offered in the print dialog covers the whole report.
    if (!Completa()) return;
    try {
        QPrinter printer(QPrinter::HighResolution);
        PreparaImpressora(printer, ImpressoraPreferida::Impressoras(), ImpressoraPreferida::PadraoDoSistema());
        QPrintDialog dlg(&printer, this);
        // Keeps the range valid for a report without pages, where it becomes 1 to 1.
        dlg.setMinMax(1, std::max(1, FReport.PageCount()));
        if (dlg.exec() != QDialog::Accepted) return;
        const bool faixa = printer.printRange() == QPrinter::PageRange;
        // Pages 2 to 4 chosen in the dialog are passed as 2 and 4; without a page range both
        // limits are 0.
        TqrRenderer::Print(FReport, printer, faixa ? printer.fromPage() : 0, faixa ? printer.toPage() : 0);
    } catch (const std::exception &e) {
        MostraErro(QString::fromUtf8(e.what()));
    }
}

void TGENSIS_VISUALIZA_RELATORIO::PrinterDefaultClick()
{
    TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO dlg(this);
    // The new printer takes effect at the next print, when PreparaImpressora reads the stored name
    // again.
    if (dlg.exec() == QDialog::Accepted) Notify::info(AppTitle(), QString::fromUtf8(kReimprimir));
}

QStringList TGENSIS_VISUALIZA_RELATORIO::Filtros()
{
    // The plain PDF is the one before the last, the entry preselected.
    QStringList outros = TqrExportFilters::Filtros();
    QString pdf;
    // takeAt moves the following entry into position i, so i steps back to avoid skipping it. From
    // the entries A, PDF, B the result is A, B, PDF and the signed PDF.
    for (qsizetype i = 0; i < outros.size(); ++i)
        if (TqrExportFilters::ExtensaoDoFiltro(outros[i]) == u"pdf") pdf = outros.takeAt(i--);
    return outros << pdf << QString::fromUtf8(kFiltroAssinado);
}

void TGENSIS_VISUALIZA_RELATORIO::SaveClick()
{
    const QStringList filtros = Filtros();
    QFileDialog dlg(this, QStringLiteral("Salvar relatório"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    dlg.setNameFilters(filtros);
    // The second to last entry is the plain PDF, by the order Filtros builds.
    dlg.selectNameFilter(filtros.value(filtros.size() - 2));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    // Salva counts entries from 1: of five, the plain PDF at index 3 goes as 4 and the signed one
    // as 5.
    Salva(dlg.selectedFiles().constFirst(), int(filtros.indexOf(dlg.selectedNameFilter())) + 1);
}

void TGENSIS_VISUALIZA_RELATORIO::Salva(const QString &FileName, int Entrada)
{
    if (!Completa()) return;
    // Built again instead of passed along, so Filtros must give the same order here as in the save
    // dialog.
    const QStringList filtros = Filtros();
    try {
        if (Entrada == filtros.size()) {
            TAssinaturaDigital assinatura;
            TfrmParametrosPADES dlg(assinatura, this);
            // Cancelling the dialog or giving data that isValid refuses ends the save without a
            // file and without a further message.
            if (dlg.exec() != QDialog::Accepted || !assinatura.isValid()) {
                assinatura.LimpaSenha();
                return;
            }
            // Created only after the signing dialog has closed, so it lasts for the export alone.
            TCursorEspera ocupado;
            ExportaPDF::ExportarQRParaPDF(FReport, FileName, assinatura);
            assinatura.LimpaSenha();
            return;
        }
        TCursorEspera ocupado;
        // The type comes from the chosen entry and not from the typed name; NomeComExtensao then
        // receives both to give the name that is written.
        const QString ext = TqrExportFilters::ExtensaoDoFiltro(filtros.value(Entrada - 1));
        const QString nome = TqrExportFilters::NomeComExtensao(FileName, ext);
        if (ext == u"pdf") ExportaPDF::ExportarQRParaPDF(FReport, nome);
        else TqrExportFilters::Exporta(FReport, nome);
    } catch (const std::exception &e) {
        MostraErro(QString::fromUtf8(e.what()));
    }
}

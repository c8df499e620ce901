/*
 * Loads the annexes of one kind, narrows them by insurer and guide number, and turns the rows left
 * into lots and files. Data moves one way: AtualizarAnexos fills FAnexos, FiltrarAnexos derives
 * FFiltrados from it, and MostraLista draws FFiltrados. btnGerarClick works on a copy of
 * FFiltrados and follows the run through callbacks, which find their tree node by the key
 * DadoAnexo builds. After the run the list is loaded again, the results are reported from FLotes
 * and FFiles, and the dialog closes as accepted.
 */
#include "exchange/ui/ufrmViewGerarAnexos.h"

#include "core/uGlobal.h"
#include "core/uUtilTexto.h"
#include "exchange/uAvisoArquivos.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/ui/uFiltroLotes.h"
#include "models/udmLote.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "tiss/xml/uArquivoTISS.h"
#include "ui/uAplicacao.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>

static const TRegistroTela<TfrmViewGerarAnexos> registro("TfrmViewGerarAnexos");

namespace {
// One node per annex: two annexes of one number at different insurers or guides are two nodes.
QString DadoAnexo(const TAnexoParaLote &a)
{
    // Insurer 3, guide 120 and number 7 give "3|120|7". The separator keeps apart ids that would
    // run together, such as 3 and 120 against 31 and 20.
    return QString::number(a.IdOperadora) + u'|' + QString::number(a.IdGuia) + u'|' + a.Numero;
}

// The order must match the array valores in MostraLista, which fills the cells by position. The
// column count follows the size of this array.
const char *const kColunas[] = {"Operadora", "Nº Guia", "Tipo", "Anexo", "Nº Anexo", "Beneficiário", "Emissão", "Prestador"};
} // namespace

TfrmViewGerarAnexos::TfrmViewGerarAnexos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmViewGerarAnexos"));
    setWindowTitle(QStringLiteral("Gerar Anexos"));
    resize(820, 600);

    dbgridLista = new QTableWidget(this);
    dbgridLista->setObjectName(QStringLiteral("dbgridLista"));
    dbgridLista->setColumnCount(int(std::size(kColunas)));
    QStringList titulos;
    for (const char *t : kColunas) titulos << QString::fromUtf8(t);
    dbgridLista->setHorizontalHeaderLabels(titulos);
    dbgridLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridLista->verticalHeader()->setVisible(false);
    dbgridLista->horizontalHeader()->setStretchLastSection(true);

    TreViewStatus = new QTreeWidget(this);
    TreViewStatus->setObjectName(QStringLiteral("TreViewStatus"));
    TreViewStatus->setHeaderLabel(QStringLiteral("Status"));

    edDiretorio = new QLineEdit(this);
    edDiretorio->setObjectName(QStringLiteral("edDiretorio"));
    // Routes the field's events through eventFilter, where a double click on it is looked for.
    edDiretorio->installEventFilter(this);
    btnSelectDir = new QPushButton(QStringLiteral("..."), this);
    btnSelectDir->setObjectName(QStringLiteral("btnSelectDir"));
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press the
    // folder button.
    btnSelectDir->setAutoDefault(false);
    connect(btnSelectDir, &QPushButton::clicked, this, &TfrmViewGerarAnexos::btnSelectDirClick);

    grp1 = new QGroupBox(QStringLiteral("Filtrar"), this);
    grp1->setObjectName(QStringLiteral("grp1"));
    edOperadoras = new QComboBox(grp1);
    edOperadoras->setObjectName(QStringLiteral("edOperadoras"));
    edNroGuia = new QLineEdit(grp1);
    edNroGuia->setObjectName(QStringLiteral("edNroGuia"));
    auto *filtro = new QGridLayout(grp1);
    filtro->addWidget(new QLabel(QStringLiteral("Operadora:"), grp1), 0, 0);
    filtro->addWidget(edOperadoras, 0, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Nro Guia:"), grp1), 1, 0);
    filtro->addWidget(edNroGuia, 1, 1);

    edUltimoLote = new QSpinBox(this);
    edUltimoLote->setObjectName(QStringLiteral("edUltimoLote"));
    // A spin box stops at 99 unless told otherwise, which would cut higher lot numbers.
    edUltimoLote->setRange(0, std::numeric_limits<int>::max());
    connect(edUltimoLote, &QSpinBox::editingFinished, this, &TfrmViewGerarAnexos::edUltimoLoteExit);
    chkWSDL = new QCheckBox(QStringLiteral("Enviar automaticamente se possível"), this);
    chkWSDL->setObjectName(QStringLiteral("chkWSDL"));
    // The run starts from the button or its mnemonic only, never from Enter in a field.
    btnGerar = new QPushButton(QStringLiteral("&Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setAutoDefault(false);
    btnGerar->setDefault(false);
    connect(btnGerar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnGerarClick(); }); });

    auto *pasta = new QHBoxLayout;
    pasta->addWidget(new QLabel(QStringLiteral("Salvar em:"), this));
    pasta->addWidget(edDiretorio, 1);
    pasta->addWidget(btnSelectDir);
    pasta->addWidget(new QLabel(QStringLiteral("Último Lote:"), this));
    pasta->addWidget(edUltimoLote);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(chkWSDL);
    botoes->addStretch();
    botoes->addWidget(btnGerar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pasta);
    layout->addWidget(grp1);
    layout->addWidget(dbgridLista, 3);
    layout->addWidget(TreViewStatus, 2);
    layout->addLayout(botoes);

    // The combo is filled before its signal is connected, so filling it does not run the filter on
    // a list not loaded yet.
    PreencheOperadorasComGuias(edOperadoras);
    connect(edOperadoras, &QComboBox::currentIndexChanged, this, [this] { FiltrarAnexos(); });
    connect(edNroGuia, &QLineEdit::textChanged, this, [this] { FiltrarAnexos(); });
}

QString TfrmViewGerarAnexos::TipoAnexoTexto() const { return QStringLiteral("tp") + GerarAnexos::Codigo(FTipoAnexo); }

// A text TipoDe does not recognise leaves the current kind in place, without an error.
void TfrmViewGerarAnexos::SetTipoAnexoTexto(const QString &Texto)
{
    if (const auto t = GerarAnexos::TipoDe(Texto)) SetTipoAnexo(*t);
}

// A hidden window loads nothing here because showEvent does it. Setting the kind before showing
// therefore costs one load, not two.
void TfrmViewGerarAnexos::SetTipoAnexo(GerarAnexos::TTipoAnexo Tipo)
{
    FTipoAnexo = Tipo;
    if (isVisible()) AtualizarAnexos();
}

// Loading here and not in the constructor lets the caller set the kind first and gives fresh rows
// each time the window is shown.
void TfrmViewGerarAnexos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ExecutaProtegido([this] {
        AtualizarAnexos();
        JanelaGeraLotes::IniciaPastaEUltimoLote(edDiretorio, edUltimoLote, FUltimoLoteConfirmado);
    });
}

// Keys the helper does not take go on to QDialog, which keeps Esc closing the window.
void TfrmViewGerarAnexos::keyPressEvent(QKeyEvent *event)
{
    if (!JanelaGeraLotes::EnterPassaAoProximo(this, event)) QDialog::keyPressEvent(event);
}

// The helper's outcome does not stop the event: it still goes to the base class, so the field
// keeps its normal mouse behaviour.
bool TfrmViewGerarAnexos::eventFilter(QObject *watched, QEvent *event)
{
    JanelaGeraLotes::AbrePastaNoDuploClique(watched, event, edDiretorio);
    return QDialog::eventFilter(watched, event);
}

void TfrmViewGerarAnexos::btnSelectDirClick() { JanelaGeraLotes::EscolhePasta(this, edDiretorio); }

void TfrmViewGerarAnexos::edUltimoLoteExit() { ConfirmaUltimoLote(edUltimoLote, FUltimoLoteConfirmado); }

// The filters keep their contents and are applied again to the new rows.
void TfrmViewGerarAnexos::AtualizarAnexos()
{
    FAnexos = TGeraLotesAnexos(FTipoAnexo).Seleciona();
    FiltrarAnexos();
}

// Works on the rows already in FAnexos, so a keystroke in the guide field does not load them
// again.
void TfrmViewGerarAnexos::FiltrarAnexos()
{
    // A combo with no selection has index -1 and passes 0 as the insurer.
    const int operadora = edOperadoras->currentIndex() >= 0 ? edOperadoras->currentData().toInt() : 0;
    FFiltrados = TGeraLotesAnexos::Filtra(FAnexos, operadora, edNroGuia->text());
    MostraLista();
}

void TfrmViewGerarAnexos::MostraLista()
{
    dbgridLista->setRowCount(int(FFiltrados.size()));
    for (int i = 0; i < FFiltrados.size(); ++i) {
        const TAnexoParaLote &a = FFiltrados[i];
        const QString valores[] = {a.NomeOperadora, a.NroGuiaPrestador, a.TipoGuia, a.Anexo, a.Numero,
                                   a.Beneficiario, a.DataEmissao.toString(QStringLiteral("dd/MM/yyyy")), a.Prestador};
        // The table owns its items, and setItem deletes the one it replaces, so redrawing leaks
        // nothing.
        for (int c = 0; c < int(std::size(valores)); ++c) dbgridLista->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
    dbgridLista->resizeColumnsToContents();
    // This also enables the button again after a run, through AtualizarAnexos.
    btnGerar->setEnabled(!FFiltrados.isEmpty());
}

void TfrmViewGerarAnexos::btnGerarClick()
{
    const QString pasta = JanelaGeraLotes::PastaDeGravacao(edDiretorio);
    // Leaving here, before the clearing below, keeps the results of the previous run.
    if (pasta.isEmpty()) return;
    FFiles.clear();
    FLotes.clear();
    TreViewStatus->clear();
    // The run needs its own list: processEvents below lets other handlers in, and AtualizarAnexos
    // replaces FFiltrados at the end.
    const QList<TAnexoParaLote> anexos = FFiltrados;
    if (anexos.isEmpty()) return;

    btnGerar->setEnabled(false);
    btnGerar->setText(QStringLiteral("Gerando.."));
    for (QWidget *w : std::initializer_list<QWidget *>{dbgridLista, grp1}) w->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor runs on each way out, exceptions included. Override cursors are stacked, so
    // the one set above needs exactly one restore.
    struct Restaura {
        TfrmViewGerarAnexos *f;
        ~Restaura()
        {
            QApplication::restoreOverrideCursor();
            f->btnGerar->setText(QStringLiteral("&Gerar"));
            for (QWidget *w : std::initializer_list<QWidget *>{f->dbgridLista, f->grp1}) w->setEnabled(true);
        }
    } restaura{this};

    QTreeWidgetItem *op = nullptr;
    int anterior = -1;
    QHash<QString, QTreeWidgetItem *> nos;
    for (const TAnexoParaLote &a : anexos) {
        // A heading starts when the insurer differs from the row before: insurers 5, 5, 8 give two
        // headings, while 5, 8, 5 would give three. Testing op covers the first row whatever its
        // id.
        if (a.IdOperadora != anterior || !op) {
            op = new QTreeWidgetItem(TreViewStatus, {QStringLiteral("OPERADORA: ") + a.NomeOperadora});
            op->setData(0, Qt::UserRole, QString::number(a.IdOperadora));
            QFont fonte = op->font(0);
            fonte.setBold(true);
            fonte.setUnderline(true);
            op->setFont(0, fonte);
            anterior = a.IdOperadora;
        }
        // The text gets a fixed width of 50 filled with dots, so the OK or ERRO added later
        // follows at an even distance.
        const QString texto = FormataTamanhoFixo(
            QStringLiteral("Tipo: ") + a.TipoGuia + QStringLiteral("  | Guia: ") + FormataTamanhoFixo(a.NroGuiaPrestador, 20, true, u' '),
            50, true, u'.');
        auto *no = new QTreeWidgetItem(op, {texto});
        no->setData(0, Qt::UserRole, DadoAnexo(a));
        nos.insert(DadoAnexo(a), no);
    }
    TreViewStatus->expandAll();
    // Lets the tree and the disabled controls be painted before Gerar occupies this thread.
    QApplication::processEvents();

    TGeraLotesAnexos gerador(FTipoAnexo);
    gerador.Pasta = pasta;
    // The lot's annex nodes with their text before the run marked them.
    QList<QPair<QTreeWidgetItem *, QString>> nosDoLote;
    // Start of a lot empties the list, each finished annex joins it, and the end of the lot
    // decides whether their OK stands. The captured locals outlive the calls because Gerar runs
    // within this method.
    gerador.OnInicioLote = [&nosDoLote](const TAnexoParaLote &) { nosDoLote.clear(); };
    gerador.OnAnexoOk = [this, &nos, &nosDoLote](const TAnexoParaLote &a) {
        if (QTreeWidgetItem *no = nos.value(DadoAnexo(a))) {
            // The text is saved before OK is added, so an annex of an undone lot ends in ERRO and
            // not in OKERRO.
            nosDoLote.append({no, no->text(0)});
            no->setText(0, no->text(0) + QStringLiteral("OK"));
            TreViewStatus->setCurrentItem(no);
        }
    };
    gerador.OnLoteGerado = [&nosDoLote](const TLoteAnexoGerado &l) {
        // The lot was undone: its annexes are in no lot.
        if (l.IdLote == 0)
            for (const auto &[no, texto] : nosDoLote) no->setText(0, texto + QStringLiteral("ERRO"));
    };
    FLotes = gerador.Gerar(anexos);
    TreViewStatus->setCurrentItem(nullptr);

    const QStringList arquivos = TGeraLotesAnexos::Arquivos(FLotes);
    for (const QString &arquivo : arquivos) FFiles << QFileInfo(arquivo).fileName();
    const QStringList erros = TGeraLotesAnexos::Erros(FLotes);
    // Reloading before the messages shows behind them what is still in no lot.
    AtualizarAnexos();
    // Failures and files are reported independently: a run where one lot fails and another is
    // written shows both messages.
    if (!erros.isEmpty())
        Notify::error(AppTitle(), QStringLiteral("Houve falhas na geração destes lotes:\n\n") + erros.join(u'\n'));
    if (!FFiles.isEmpty())
        AvisoArquivos(QStringLiteral("Arquivo(s) Xml ANS"),
                      QStringLiteral("Lote(s) de Anexo(s) Salvo(s) na pasta ") + QDir::toNativeSeparators(pasta)
                          + QStringLiteral("\r\rARQUIVO(S):\r") + FFiles.join(u'\r'),
                      pasta, 3000);
    const QList<TArquivoEnvio> envios = TGeraLotesAnexos::Envios(FLotes);
    if (chkWSDL->isChecked() && !envios.isEmpty()) EnviarArquivosXmlTISS(envios);
    Notify::info(AppTitle(), QStringLiteral("Término da geração dos lotes."));
    // The dialog is accepted even when lots failed, so a caller that needs the outcome has to look
    // at Lotes().
    accept();
}

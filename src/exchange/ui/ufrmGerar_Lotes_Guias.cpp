/*
 * Turns the guides that are in no lot yet into lots and XML files, and shows each guide's state in
 * a tree. btnGerarClick does the whole run: it settles the folder, selects the guides by the
 * filters, builds one node per insurer with its guides below, and lets TGeraLotesGuias generate
 * while callbacks rewrite the node texts. NoOperadora and NoGuia find the nodes again through the
 * keys stored in Qt::UserRole. At the end come the error and file notices and, if ticked, the
 * sending, and then the dialog closes.
 */
#include "exchange/ui/ufrmGerar_Lotes_Guias.h"

#include "core/uGlobal.h"
#include "exchange/uAvisoArquivos.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/ui/uFiltroLotes.h"
#include "models/udmLote.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "platform/TaskbarProgress.h"
#include "tiss/xml/uArquivoTISS.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>

// Used for its constructor alone, which runs during static initialization and ties the window
// class to this name.
static const TRegistroTela<TFrmGerar_Lotes_Guias> registro("TFrmGerar_Lotes_Guias");

namespace {
struct TTipoCheck {
    const char *Nome;
    const char *Caption;
    const char *Codigo;
};
// One row per check box: object name, caption and guide type code. The constructor builds the
// boxes from this table in this order, so a new type needs only a new row.
constexpr TTipoCheck kTipos[] = {
    {"chkA", "Solicitação SP/SADT", "A"},
    {"chkSI", "Solicitação Internação", "SI"},
    {"chkSO", "Solicitação Odontologia", "SO"},
    {"chkSPR", "Solicitação Prorrogação", "SPR"},
    {"chkCS", "Faturamento Consulta", "CS"},
    {"chkSP", "Faturamento SP/SADT", "SP"},
    {"chkHI", "Faturamento Honorário Individual", "HI"},
    {"chkOD", "Faturamento Odontológica", "OD"},
    {"chkRI", "Faturamento Resumo de Internação", "RI"},
};

// The key of a guide's node: type "SP" and number "123" give "SP123". Storing and searching both
// go through this function, so the two forms cannot drift apart.
QString DadoGuia(const TGuiaParaLote &g) { return g.TipoGuia + g.NroGuiaPrestador; }
} // namespace

TFrmGerar_Lotes_Guias::TFrmGerar_Lotes_Guias(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmGerar_Lotes_Guias"));
    setWindowTitle(QStringLiteral("Gerar Lotes de Guias"));
    resize(720, 560);

    edDiretorio = new QLineEdit(this);
    edDiretorio->setObjectName(QStringLiteral("edDiretorio"));
    edDiretorio->installEventFilter(this);
    btnSelectDir = new QPushButton(QStringLiteral("..."), this);
    btnSelectDir->setObjectName(QStringLiteral("btnSelectDir"));
    connect(btnSelectDir, &QPushButton::clicked, this, &TFrmGerar_Lotes_Guias::btnSelectDirClick);
    edUltimoLote = new QSpinBox(this);
    edUltimoLote->setObjectName(QStringLiteral("edUltimoLote"));
    // A QSpinBox stops at 99 unless told otherwise, which is too low for lot numbers.
    edUltimoLote->setRange(0, std::numeric_limits<int>::max());
    connect(edUltimoLote, &QSpinBox::editingFinished, this, &TFrmGerar_Lotes_Guias::edUltimoLoteExit);
    // The run starts from the button or its mnemonic only: no button of this
    // window is a default one, so Enter in a field never starts it.
    btnGerar = new QPushButton(QStringLiteral("&Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setAutoDefault(false);
    btnGerar->setDefault(false);
    btnSelectDir->setAutoDefault(false);
    connect(btnGerar, &QPushButton::clicked, this, &TFrmGerar_Lotes_Guias::btnGerarClick);

    grp1 = new QGroupBox(QStringLiteral("Filtrar"), this);
    grp1->setObjectName(QStringLiteral("grp1"));
    edOperadoras = new QComboBox(grp1);
    edOperadoras->setObjectName(QStringLiteral("edOperadoras"));
    edOperadoras->setMaxVisibleItems(10);
    cbVersaoTiss = new QComboBox(grp1);
    cbVersaoTiss->setObjectName(QStringLiteral("cbVersaoTiss"));
    auto *filtro = new QGridLayout(grp1);
    filtro->addWidget(new QLabel(QStringLiteral("Operadora:"), grp1), 0, 0);
    filtro->addWidget(edOperadoras, 0, 1, 1, 2);
    filtro->addWidget(new QLabel(QStringLiteral("Versão TISS:"), grp1), 1, 0);
    filtro->addWidget(cbVersaoTiss, 1, 1);
    // Starts at 2 so that linha / 2 + 1 skips the two combo rows: 2 gives row 2, column 1; 3 gives
    // row 2, column 2; 4 gives row 3, column 1. The ninth box has 10 and stands alone in row 6.
    int linha = 2;
    for (const TTipoCheck &t : kTipos) {
        auto *chk = new QCheckBox(QString::fromUtf8(t.Caption), grp1);
        chk->setObjectName(QLatin1String(t.Nome));
        // More than a hint: btnGerarClick reads the type code back from the tool tip, so changing
        // this text changes the filter.
        chk->setToolTip(QLatin1String(t.Codigo));
        chk->setChecked(true);
        filtro->addWidget(chk, linha / 2 + 1, linha % 2 + 1);
        ++linha;
        TiposGuia << chk;
    }
    chkWSDL = new QCheckBox(QStringLiteral("Enviar automaticamente se possível"), this);
    chkWSDL->setObjectName(QStringLiteral("chkWSDL"));

    TreViewStatus = new QTreeWidget(this);
    TreViewStatus->setObjectName(QStringLiteral("TreViewStatus"));
    TreViewStatus->setHeaderHidden(true);

    auto *pasta = new QHBoxLayout;
    pasta->addWidget(new QLabel(QStringLiteral("Diretório:"), this));
    pasta->addWidget(edDiretorio, 1);
    pasta->addWidget(btnSelectDir);
    pasta->addWidget(new QLabel(QStringLiteral("Último lote:"), this));
    pasta->addWidget(edUltimoLote);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(chkWSDL);
    botoes->addStretch();
    botoes->addWidget(btnGerar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pasta);
    layout->addWidget(grp1);
    layout->addWidget(TreViewStatus, 1);
    layout->addLayout(botoes);

    PreencheOperadorasNaoEnviadas(edOperadoras);
    edOperadoras->setCurrentIndex(0);
    PreencheVersoesTiss(cbVersaoTiss);
}

void TFrmGerar_Lotes_Guias::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    JanelaGeraLotes::IniciaPastaEUltimoLote(edDiretorio, edUltimoLote, FUltimoLoteConfirmado);
}

void TFrmGerar_Lotes_Guias::keyPressEvent(QKeyEvent *event)
{
    // The helper gets the key first, and only what it does not use reaches QDialog, which still
    // closes the window on Escape.
    if (!JanelaGeraLotes::EnterPassaAoProximo(this, event)) QDialog::keyPressEvent(event);
}

bool TFrmGerar_Lotes_Guias::eventFilter(QObject *watched, QEvent *event)
{
    // The helper only looks at the event; it goes on to QDialog in any case, so the field keeps
    // its normal mouse behaviour.
    JanelaGeraLotes::AbrePastaNoDuploClique(watched, event, edDiretorio);
    return QDialog::eventFilter(watched, event);
}

void TFrmGerar_Lotes_Guias::btnSelectDirClick() { JanelaGeraLotes::EscolhePasta(this, edDiretorio); }

void TFrmGerar_Lotes_Guias::edUltimoLoteExit() { ConfirmaUltimoLote(edUltimoLote, FUltimoLoteConfirmado); }

QTreeWidgetItem *TFrmGerar_Lotes_Guias::NoOperadora(int IdOperadora) const
{
    // The keys are stored as text, so the number is converted before comparing. Null means that
    // the insurer has no node yet, which btnGerarClick uses to decide on creating one.
    for (int i = 0; i < TreViewStatus->topLevelItemCount(); ++i)
        if (TreViewStatus->topLevelItem(i)->data(0, Qt::UserRole).toString() == QString::number(IdOperadora))
            return TreViewStatus->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem *TFrmGerar_Lotes_Guias::NoGuia(const TGuiaParaLote &Guia) const
{
    // Searches only below the guide's own insurer, because two insurers can have guides with the
    // same type and number.
    if (QTreeWidgetItem *op = NoOperadora(Guia.IdOperadora))
        for (int i = 0; i < op->childCount(); ++i)
            if (op->child(i)->data(0, Qt::UserRole).toString() == DadoGuia(Guia)) return op->child(i);
    return nullptr;
}

void TFrmGerar_Lotes_Guias::btnGerarClick()
{
    // Settled before anything is cleared: without a folder the method returns and the results of
    // the previous run stay as they are.
    const QString pasta = JanelaGeraLotes::PastaDeGravacao(edDiretorio);
    if (pasta.isEmpty()) return;
    FFiles.clear();
    FFilesWSDL.clear();
    FLotes.clear();
    TreViewStatus->clear();

    // The filter is passed as exclusions, so with every box ticked the list is empty and no type
    // is left out.
    QStringList excluidos;
    for (QCheckBox *chk : TiposGuia)
        if (!chk->isChecked()) excluidos << chk->toolTip();
    // The combo has no current item when it is empty; 0 is then passed as the insurer.
    const int operadora = edOperadoras->currentIndex() >= 0 ? edOperadoras->currentData().toInt() : 0;
    const QList<TGuiaParaLote> guias =
        TGeraLotesGuias::SelecionaNaoEnviadas(operadora, excluidos, cbVersaoTiss->currentData().toInt());
    if (guias.isEmpty()) {
        Notify::info(AppTitle(), QStringLiteral("Não existem guias para gerar xml."));
        return;
    }

    btnGerar->setEnabled(false);
    btnGerar->setText(QStringLiteral("Gerando.."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Undoes the cursor and the button on every way out, exceptions included. It lives until the
    // handler ends, so the button also stays disabled while events are pumped below, and a second
    // run cannot start inside the first.
    struct Restaura {
        TFrmGerar_Lotes_Guias *f;
        ~Restaura()
        {
            QApplication::restoreOverrideCursor();
            f->btnGerar->setText(QStringLiteral("&Gerar"));
            f->btnGerar->setEnabled(true);
        }
    } restaura{this};

    TaskbarProgress progresso;
    // The bar runs twice over the number of guides, once while the tree is built and once while
    // the lots are generated.
    progresso.start(int(guias.size()));
    QTreeWidgetItem *atual = nullptr;
    int anterior = -1;
    for (const TGuiaParaLote &g : guias) {
        // Consecutive guides of one insurer reuse its node without a search. For insurers 5, 5, 7,
        // 5 the nodes 5 and 7 are created once, and the last guide finds node 5 again instead of
        // adding a second. The null test covers the first guide, whatever its key is.
        if (g.IdOperadora != anterior || !atual) {
            atual = NoOperadora(g.IdOperadora);
            if (!atual) {
                atual = new QTreeWidgetItem(TreViewStatus, {QStringLiteral("OPERADORA: ") + g.NomeOperadora});
                atual->setData(0, Qt::UserRole, QString::number(g.IdOperadora));
                QFont fonte = atual->font(0);
                fonte.setBold(true);
                fonte.setUnderline(true);
                atual->setFont(0, fonte);
            }
            anterior = g.IdOperadora;
        }
        // The guide number is brought to 20 characters and the whole line to 50 with dots as
        // filler, so the status words added later follow texts of equal length.
        const QString texto = FormataTamanhoFixo(
            QStringLiteral("Tipo: ") + g.TipoGuia + QStringLiteral("  | Guia: ") + FormataTamanhoFixo(g.NroGuiaPrestador, 20, true, u' '),
            50, true, u'.');
        auto *no = new QTreeWidgetItem(atual, {texto});
        no->setData(0, Qt::UserRole, DadoGuia(g));
        progresso.step();
    }
    TreViewStatus->expandAll();
    // Shows the complete tree before the generation occupies the interface thread.
    QApplication::processEvents();

    progresso.start(int(guias.size()));
    TGeraLotesGuias gerador;
    // Every lot goes to the one folder chosen above. The callbacks below refer to locals of this
    // handler, which is sound because Gerar calls them before it returns.
    gerador.PastaLote = [pasta](const TGuiaParaLote &) { return pasta; };
    // The lot's guide nodes with their text before the run marked them.
    QList<QPair<QTreeWidgetItem *, QString>> nosDoLote;
    gerador.OnInicioLote = [&nosDoLote](const TGuiaParaLote &) { nosDoLote.clear(); };
    // The text is saved before the mark is added, so that later marks replace it instead of piling
    // up behind it.
    gerador.OnGuiaProcessando = [this, &nosDoLote](const TGuiaParaLote &g) {
        if (QTreeWidgetItem *no = NoGuia(g)) {
            nosDoLote.append({no, no->text(0)});
            no->setText(0, no->text(0) + QStringLiteral("Processando.."));
        }
    };
    gerador.OnGuiaOk = [this, &progresso, &nosDoLote](const TGuiaParaLote &g) {
        if (QTreeWidgetItem *no = NoGuia(g)) {
            // Starts from the saved text, so "Processando.." disappears and only "OK" follows the
            // dots. Making the node current also scrolls the tree to it.
            for (const auto &[n, texto] : nosDoLote)
                if (n == no) no->setText(0, texto + QStringLiteral("OK"));
            TreViewStatus->setCurrentItem(no);
        }
        progresso.step();
    };
    gerador.OnEscrevendoLote = [this](const TGuiaParaLote &g) {
        if (QTreeWidgetItem *op = NoOperadora(g.IdOperadora)) op->setText(0, op->text(0) + QStringLiteral(".......Gerando XML.."));
        // Lets the tree repaint while the file is written, but holds back clicks and keys so that
        // nobody can act on the window in the middle of a run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Setting the title afresh removes the text that OnEscrevendoLote appended. If the lot has no
    // id but an error, all its guides change to "ERRO", also those already marked "OK"; a lot that
    // has an id keeps its marks.
    gerador.OnLoteGerado = [this, &nosDoLote](const TLoteGerado &l) {
        if (QTreeWidgetItem *op = NoOperadora(l.IdOperadora))
            op->setText(0, QStringLiteral("OPERADORA: ") + l.NomeOperadora);
        // The lot was undone: its guides are in no lot.
        if (l.IdLote == 0 && !l.Erro.isEmpty())
            for (const auto &[no, texto] : nosDoLote) no->setText(0, texto + QStringLiteral("ERRO"));
    };
    FLotes = gerador.Gerar(guias);
    progresso.finish();

    const TResumoLotes resumo = ResumoLotes(FLotes);
    // Only the names are kept, since the notice below gives the folder once.
    for (const QString &arquivo : resumo.Arquivos) FFiles << QFileInfo(arquivo).fileName();
    FFilesWSDL << resumo.ArquivosWebServices;
    TreViewStatus->setCurrentItem(nullptr);
    // Errors and files are reported independently: a run in which one lot fails and another
    // succeeds shows both notices.
    if (!resumo.Erros.isEmpty())
        Notify::error(AppTitle(), QStringLiteral("Houve falhas na geração destes lotes:\n\n")
                                      + resumo.Erros.join(u'\n'));
    if (!FFiles.isEmpty())
        AvisoArquivos(QStringLiteral("Arquivo(s) Xml ANS"),
                      QStringLiteral("Lote(s) de Guia(s) Salvo(s) na pasta ") + QDir::toNativeSeparators(pasta) + QStringLiteral("\r\rARQUIVO(S):\r")
                          + FFiles.join(u'\r'),
                      pasta, 3000);
    // Each file to its own lot's insurer, by its key.
    if (chkWSDL->isChecked() && !resumo.Envios.isEmpty()) EnviarArquivosXmlTISS(resumo.Envios);
    Notify::info(AppTitle(), QStringLiteral("Término da geração dos lotes."));
    // Closes the window even after failed lots; only a missing folder or an empty selection leaves
    // it open for another try.
    accept();
}

/*
 * A dialog for finding and choosing one row of a dataset. Typing runs searchChanged, which lets a
 * descendant swap or narrow the rows through two hooks and then filters what is left in memory
 * with AcceptRow. The dataset's OnFilterRecord calls back into this form, so bindDataset and the
 * destructor manage that link together. Keys pass through keyPreview, which lets the user type,
 * move and choose from either the grid or the search line. Column sorts and sorted reopens go
 * through Ordena, which can lift the page size meanwhile.
 */
#include "ui/ufrmTemplateFindView.h"

#include "platform/Dataset.h"
#include "ui/SearchUtils.h"
#include "ui/uArquivosArrastados.h"
#include "ui/uDataSource.h"
#include "ui/uKeyPreview.h"

#include "ui/uPainelAcoes.h"
#include "ui/uTamanhoJanela.h"
#include "ui/uTeclasDoLocalizador.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTemplateFindView::TfrmTemplateFindView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTemplateFindView"));
    resize(640, 420);
    dsLista = new TDataSource(QStringLiteral("dsLista"), this);
    auto *main = new QVBoxLayout(this);

    pnlSearch = new QFrame(this);
    pnlSearch->setObjectName(QStringLiteral("pnlSearch"));
    auto *search = new QHBoxLayout(pnlSearch);
    search->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("&Localizar"), pnlSearch);
    Label1->setObjectName(QStringLiteral("Label1"));
    edSearchString = new QLineEdit(pnlSearch);
    edSearchString->setObjectName(QStringLiteral("edSearchString"));
    edSearchString->setMinimumWidth(LarguraEmCaracteres(edSearchString, 30));
    Label1->setBuddy(edSearchString);
    search->addWidget(Label1);
    search->addWidget(edSearchString, 1);
    main->addWidget(pnlSearch);

    dbgLista = new TSoftDBGrid(this);
    dbgLista->setObjectName(QStringLiteral("dbgLista"));
    dbgLista->SetDataSource(dsLista);
    dbgLista->setAlternateColor(true);
    main->addWidget(dbgLista, 1);

    // The builder lives only as long as this constructor, so the panel and buttons needed later
    // are kept in members.
    TPainelAcoes acoes(this);
    pnlActions = acoes.painel;
    auto *actions = acoes.layout;
    btnIncluir = acoes.Botao("btnIncluir", QStringLiteral("&1. Incluir"));
    btnAlterar = acoes.Botao("btnAlterar", QStringLiteral("&2. Alterar"));
    actions->addStretch(1);
    btnSelecionar = acoes.Botao("btnSelecionar", QStringLiteral("[&Enter] Selecionar"));
    btnClose = acoes.Botao("btnClose", QStringLiteral("[Esc] Sair"));
    main->addWidget(pnlActions);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSelecionar, &QPushButton::clicked, this, &QDialog::accept);
    connect(edSearchString, &QLineEdit::textChanged, this, &TfrmTemplateFindView::searchChanged);
    // The clicked index is checked against the columns first, and the sort goes through Ordena so
    // that FOrdemEmMemoria is respected.
    connect(dbgLista, &TSoftDBGrid::TitleClick, this, [this](int col) {
        if (col >= 0 && col < dbgLista->Columns().size())
            Ordena([this, col] { OrdenaColunaGrid(dbgLista->DataSet(), dbgLista->Columns()[col], dbgLista); });
    });
    // Both signals are needed: one follows the dataset opening or closing, the other its rows
    // changing, and btnAlterar depends on both.
    connect(dsLista, &TDataSource::stateChange, this, &TfrmTemplateFindView::UpdateButtons);
    connect(dsLista, &TDataSource::dataSetChanged, this, &TfrmTemplateFindView::UpdateButtons);
    m_keys = new TKeyPreview(this, [this](QWidget *t, QKeyEvent *k) { return keyPreview(t, k); });
    AceitaArquivosArrastados(this, true);
    // Focus given to the dialog itself lands in the search line.
    setFocusProxy(edSearchString);
}

TfrmTemplateFindView::~TfrmTemplateFindView()
{
    // The filter function captures this form, so it must not stay on a dataset that outlives it.
    // If the dataset was destroyed first, the QPointer is already null and nothing is touched.
    if (m_filtered && m_filtered->OnFilterRecord) m_filtered->OnFilterRecord = nullptr;
}

TColumn &TfrmTemplateFindView::AddColumn(const QString &Title, const QString &FieldName, Qt::Alignment Alignment,
                                         bool ReadOnly, int Width)
{
    return dbgLista->AddColumn(Title, FieldName, Alignment, ReadOnly, Width);
}

void TfrmTemplateFindView::SetSearchText(const QString &Text)
{
    // Changing the text emits textChanged, so searchChanged runs from here and an open list is
    // filtered at once. The cursor goes to the end so that the next letters are added after these.
    edSearchString->setText(Text);
    edSearchString->setCursorPosition(int(edSearchString->text().size()));
}

bool TfrmTemplateFindView::AcceptRow(Dataset &ds) const
{
    return dbgLista->RowContains(ds, edSearchString->text(), true);
}

void TfrmTemplateFindView::bindDataset()
{
    Dataset *ds = dsLista->DataSet();
    // Binding again to the same dataset does nothing, so this can be called on each keystroke. The
    // filter reads the search line when it tests a row, so new text needs no new binding.
    if (!ds || m_filtered == ds) return;
    m_filtered = ds;
    ds->OnFilterRecord = [this](Dataset &d) { return AcceptRow(d); };
}

void TfrmTemplateFindView::searchChanged()
{
    dbgLista->SetHighlight(edSearchString->text(), true);
    // Must run before dsLista is asked for its dataset: a descendant may put another one there,
    // and the filter has to go on the one now shown.
    TrocaLinhas(edSearchString->text());
    Dataset *ds = dsLista->DataSet();
    if (ds && ds->Active()) {
        bindDataset();
        ds->DisableControls();
        // A descendant may reopen its list in BuscaNoBanco, and that can throw. The catch gives
        // back the DisableControls above before passing the error on, or the grid would stay
        // frozen.
        try {
            // Unfiltered first, a list reopened whole reads only its first page.
            if (edSearchString->text().trimmed().isEmpty()) ds->SetFiltered(false);
            BuscaNoBanco(edSearchString->text());
        } catch (...) {
            ds->EnableControls();
            throw;
        }
        ds->SetFilter(QString());
        // Going from "a" to "an" finds Filtered already true. Switching it off first makes the
        // next call a real change, so the rows are tested against the new text. Text of only
        // spaces counts as empty and leaves the filter off.
        ds->SetFiltered(false);
        ds->SetFiltered(!edSearchString->text().trimmed().isEmpty());
        ds->First();
        ds->EnableControls();
    }
    UpdateButtons();
}

void TfrmTemplateFindView::UpdateButtons()
{
    // Without an open dataset both buttons are off. An open but empty one allows Incluir, while
    // Alterar needs a row to work on.
    Dataset *ds = dsLista->DataSet();
    btnIncluir->setEnabled(ds && ds->Active());
    btnAlterar->setEnabled(ds && ds->Active() && !ds->IsEmpty());
}

void TfrmTemplateFindView::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as restoring a minimised window.
    // Skipping them keeps the row and text the user already had.
    if (!event->spontaneous()) GuardaTeclasParaOLocalizador(this);
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmTemplateFindView::FormShow()
{
    bindDataset();
    Dataset *ds = dsLista->DataSet();
    // An empty value, "0" and "-1" all mean that there is no start row. Otherwise the rows are
    // walked from the current one and compared as text: with a start value of "37" it stops at the
    // row whose field reads "37". A field the dataset lacks skips the walk.
    if (ds && ds->Active() && !FStartField.isEmpty() && !FStartValue.isEmpty() && FStartValue != QLatin1String("0")
        && FStartValue != QLatin1String("-1") && ds->FindField(FStartField)) {
        ds->DisableControls();
        bool found = false;
        while (!ds->Eof()) {
            if (ds->FieldByName(FStartField).AsString() == FStartValue) {
                found = true;
                break;
            }
            ds->Next();
        }
        // The walk ended past the last row, so the list goes back to its top.
        if (!found) ds->First();
        ds->EnableControls();
    }
    UpdateButtons();
    edSearchString->setFocus();
    edSearchString->setCursorPosition(int(edSearchString->text().size()));
}

bool TfrmTemplateFindView::event(QEvent *event)
{
    // Coming back to the window puts the cursor after the text and drops any selection, so typing
    // adds to the search instead of replacing it.
    if (event->type() == QEvent::WindowActivate)
        edSearchString->setCursorPosition(int(edSearchString->text().size()));
    return QDialog::event(event);
}

bool TfrmTemplateFindView::keyPreview(QWidget *target, QKeyEvent *key)
{
    if (key->key() == Qt::Key_Escape) {
        btnClose->click();
        return true;
    }
    // Widgets are told apart by object name. A null target gives an empty name, which matches
    // neither the grid nor the search line.
    const QString name = target ? target->objectName() : QString();
    if (name == dbgLista->objectName()) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: btnSelecionar->click(); return true;
        // Navigation keys, and Shift or Ctrl pressed alone, are left to the grid; without this
        // they would fall through and move the focus to the search line.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return false;
        default: break;
        }
        if (key->modifiers() & Qt::ControlModifier) return false;
        edSearchString->setFocus();
        const QString typed = TeclaParaTexto(key);
        // The key was aimed at the grid, so its text is appended by hand: "an" plus "a" becomes
        // "ana", and setText triggers the search. A key without text still moves the focus and is
        // consumed.
        if (!typed.isEmpty()) edSearchString->setText(edSearchString->text() + typed);
        edSearchString->setCursorPosition(int(edSearchString->text().size()));
        return true;
    }
    if (name == edSearchString->objectName()) {
        Dataset *ds = dsLista->DataSet();
        // An arrow in the search line moves one row and hands the focus to the grid, where the
        // following arrows are handled.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            dbgLista->setFocus();
            if (ds && ds->Active()) {
                if (key->key() == Qt::Key_Up) ds->Prior();
                else ds->Next();
            }
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter in the search line selects the current row too: no mouse needed.
            btnSelecionar->click();
            return true;
        }
    }
    return false;
}

void TfrmTemplateFindView::Ordena(const std::function<void()> &Acao)
{
    Dataset *ds = dsLista->DataSet();
    if (!FOrdemEmMemoria || !ds) {
        Acao();
        return;
    }
    // Read whole while sorting: a dataset without pages sorts in memory.
    const int pagina = ds->PacketRecords();
    // Zero turns paging off for the sort. With pages of 40 the size goes 40, 0, 40, and it is put
    // back even when the sort throws.
    ds->SetPacketRecords(0);
    try {
        Acao();
    } catch (...) {
        ds->SetPacketRecords(pagina);
        throw;
    }
    ds->SetPacketRecords(pagina);
}

void TfrmTemplateFindView::ReabrirLista()
{
    Dataset *ds = dsLista->DataSet();
    // The reopen is wrapped in a function so that it can run either directly or inside Ordena with
    // paging off.
    const auto reabre = [this, ds] { ReabreMantendoPosicao(ds, dbgLista); };
    // A sorted list is read whole again to be sorted again.
    if (ds && !ds->IndexFieldNames().isEmpty()) Ordena(reabre);
    else reabre();
    UpdateButtons();
}

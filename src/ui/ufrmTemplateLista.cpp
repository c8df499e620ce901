/*
 * A list form that runs either as its own window or embedded in a parent widget, and isWindow()
 * decides between the two behaviours after construction. The search line filters through
 * searchChanged, which prefers a search made by the dataset itself and falls back to testing rows
 * with AcceptRow. Both ways share the dataset's OnFilterRecord, so it is removed and put back as
 * the search changes hands. The first show fits the width to the screen and then runs FormShow
 * once. Descendants add the columns and supply UpdateButtons, which runs after state changes, the
 * first show and a reopen.
 */
#include "ui/ufrmTemplateLista.h"

#include "exchange/uExportaGuias.h"

#include "core/uGlobal.h"
#include "platform/Dataset.h"
#include "platform/Notify.h"
#include "ui/uArquivosArrastados.h"
#include "ui/uDataSource.h"
#include "ui/uKeyPreview.h"

#include "ui/uPainelAcoes.h"
#include "ui/uTamanhoJanela.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

TfrmTemplateLista::TfrmTemplateLista(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTemplateLista"));
    if (parent) {
        // QDialog would otherwise stay a separate window even with a parent. As a plain widget it
        // makes isWindow() false, which the Esc, focus and width code relies on.
        setWindowFlags(Qt::Widget);
        if (parent->layout()) parent->layout()->addWidget(this);
        else {
            auto *fill = new QVBoxLayout(parent);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(this);
        }
    } else {
        resize(800, 500);
    }
    dsLista = new TDataSource(QStringLiteral("dsLista"), this);
    auto *main = new QVBoxLayout(this);
    if (parent) main->setContentsMargins(0, 0, 0, 0);

    pnlFilters = new QFrame(this);
    pnlFilters->setObjectName(QStringLiteral("pnlFilters"));
    // The filter row starts empty, with a layout ready to receive controls. FormShow later widens
    // the line edits it finds there.
    new QHBoxLayout(pnlFilters);
    pnlFilters->layout()->setContentsMargins(0, 0, 0, 0);
    main->addWidget(pnlFilters);

    dbgLista = new TSoftDBGrid(this);
    dbgLista->setObjectName(QStringLiteral("dbgLista"));
    dbgLista->setToolTip(QStringLiteral("[Ctrl + F] - Localizar"));
    dbgLista->SetDataSource(dsLista);
    dbgLista->setAlternateColor(true);
    dbgLista->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &o, int row, const TColumn &c) {
        // Returning false says the cell was not drawn here. The name is compared without case, so
        // "Status" also reaches DrawStatusCell.
        if (c.FieldName.compare(QStringLiteral("STATUS"), Qt::CaseInsensitive) != 0) return false;
        return DrawStatusCell(p, o, row, c);
    };
    main->addWidget(dbgLista, 1);

    pnlSearch = new QFrame(this);
    pnlSearch->setObjectName(QStringLiteral("pnlSearch"));
    auto *search = new QHBoxLayout(pnlSearch);
    search->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("&Localizar"), pnlSearch);
    Label1->setObjectName(QStringLiteral("Label1"));
    edSearchString = new QLineEdit(pnlSearch);
    edSearchString->setObjectName(QStringLiteral("edSearchString"));
    Label1->setBuddy(edSearchString);
    btnCloseSearchPanel = new QPushButton(QStringLiteral("X"), pnlSearch);
    btnCloseSearchPanel->setObjectName(QStringLiteral("btnCloseSearchPanel"));
    // Buttons in a QDialog are auto-default, so Enter in the search line could press this one and
    // close the search. It takes no focus either, so a click leaves that to ToggleSearchPanel.
    btnCloseSearchPanel->setAutoDefault(false);
    btnCloseSearchPanel->setFocusPolicy(Qt::NoFocus);
    search->addWidget(Label1);
    search->addWidget(edSearchString, 1);
    search->addWidget(btnCloseSearchPanel);
    pnlSearch->setVisible(false);
    main->addWidget(pnlSearch);

    TPainelAcoes acoes(this);
    pnlActions = acoes.painel;
    auto *actions = acoes.layout;
    btnIncluir = acoes.Botao("btnIncluir", QStringLiteral("&1. Incluir"));
    btnAlterar = acoes.Botao("btnAlterar", QStringLiteral("&2. Alterar"));
    btnExcluir = acoes.Botao("btnExcluir", QStringLiteral("&3. Excluir"));
    actions->addStretch(1);
    btnClose = acoes.Botao("btnClose", QStringLiteral("[Esc] Sair"));
    main->addWidget(pnlActions);
    // An embedded list has no window of its own to close.
    if (parent) btnClose->setVisible(false);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCloseSearchPanel, &QPushButton::clicked, this, &TfrmTemplateLista::ToggleSearchPanel);
    connect(edSearchString, &QLineEdit::textChanged, this, &TfrmTemplateLista::searchChanged);
    connect(dbgLista, &TSoftDBGrid::TitleClick, this, [this](int col) {
        if (col >= 0 && col < dbgLista->Columns().size())
            OrdenaColunaGrid(dbgLista->DataSet(), dbgLista->Columns()[col], dbgLista);
    });
    connect(dbgLista, &TSoftDBGrid::CellDblClick, this, &TfrmTemplateLista::gridDoubleClick);
    // UpdateButtons is pure virtual in this class, so it must not be reached while this
    // constructor runs; here it is only called on a later state change.
    connect(dsLista, &TDataSource::stateChange, this, [this] { UpdateButtons(); });
    m_keys = new TKeyPreview(this, [this](QWidget *t, QKeyEvent *k) { return keyPreview(t, k); });
    AceitaArquivosArrastados(this, true);
}

TfrmTemplateLista::~TfrmTemplateLista()
{
    AceitaArquivosArrastados(this, false);
    // The filter function captures this form and would be called on a destroyed object if the
    // dataset lived longer. A dataset already gone leaves the QPointer null.
    if (m_filtered && m_filtered->OnFilterRecord) m_filtered->OnFilterRecord = nullptr;
}

TColumn &TfrmTemplateLista::AddColumn(const QString &Title, const QString &FieldName, Qt::Alignment Alignment,
                                      bool ReadOnly, int Width)
{
    return dbgLista->AddColumn(Title, FieldName, Alignment, ReadOnly, Width);
}

// Hiding the panel also makes its buttons invisible to gridDoubleClick, so a double click cannot
// insert or edit while the actions are hidden.
void TfrmTemplateLista::EnableControls(bool Value) { pnlActions->setVisible(Value); }

void TfrmTemplateLista::ExportarGuias(const QList<int> &IdGuias)
{
    ExportarGuiasSelecionadas(IdGuias);
}

bool TfrmTemplateLista::AcceptRow(Dataset &ds) const
{
    // As the finders: letter case and accents do not count.
    return dbgLista->RowContains(ds, edSearchString->text(), true);
}

void TfrmTemplateLista::bindDataset()
{
    Dataset *ds = dsLista->DataSet();
    // A dataset already bound is skipped. This matters to searchChanged, which may have removed
    // OnFilterRecord since and has to put it back itself.
    if (!ds || m_filtered == ds) return;
    m_filtered = ds;
    ds->OnFilterRecord = [this](Dataset &d) { return AcceptRow(d); };
}

void TfrmTemplateLista::ToggleSearchPanel()
{
    const bool show = !pnlSearch->isVisible();
    // The text is cleared both ways. On closing, that emits textChanged and removes the filter, so
    // no hidden search keeps rows out of the list.
    edSearchString->clear();
    pnlSearch->setVisible(show);
    if (show) edSearchString->setFocus();
    else dbgLista->setFocus();
}

void TfrmTemplateLista::searchChanged()
{
    dbgLista->SetHighlight(edSearchString->text(), true);
    Dataset *ds = dsLista->DataSet();
    // On a closed list only the highlight changes; there are no rows to filter.
    if (!ds || !ds->Active()) return;
    bindDataset();
    const QString text = edSearchString->text();
    const bool on = !text.trimmed().isEmpty();
    ds->DisableControls();
    try {
        ds->SetFilter(QString());
        // A list read in pages searches in the engine, with the same rule.
        QStringList fields;
        // The search covers the fields of the grid's columns, the same ones RowContains looks
        // through.
        for (const TColumn &c : dbgLista->Columns()) fields << c.FieldName;
        const auto fold = [](const QString &t) { return TSoftDBGrid::FoldSearchText(t, true); };
        // The dataset says whether it can do the search itself. It gets the same folding function
        // as the grid, so both ways agree on what matches. Blank text never asks, and goes to the
        // branch that clears the search.
        if (on && ds->SetShownTextSearch(fields, text, fold)) {
            // The dataset now does the matching, so the rows are not tested a second time in
            // memory.
            ds->OnFilterRecord = nullptr;
            ds->SetFiltered(true);
        } else {
            ds->ClearShownTextSearch();
            // Put back here because an earlier search may have set it to null, and bindDataset
            // returns early for a dataset it already knows.
            ds->OnFilterRecord = [this](Dataset &d) { return AcceptRow(d); };
            // Filtered may already be true from the previous letter. Turning it off first makes
            // the next call a real change, so the rows are tested against the new text.
            ds->SetFiltered(false);
            ds->SetFiltered(on);
        }
        ds->First();
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void TfrmTemplateLista::gridDoubleClick()
{
    Dataset *ds = dsLista->DataSet();
    if (!ds || !ds->Active()) return;
    // An empty list has nothing to edit, so a double click there inserts. The button is clicked
    // rather than its action called, so its enabled and visible state still rules.
    QPushButton *b = ds->IsEmpty() ? btnIncluir : btnAlterar;
    if (b->isEnabled() && b->isVisible()) b->click();
}

void TfrmTemplateLista::setVisible(bool visible)
{
    // Narrowed to the screen before the first show: resized once shown, the
    // whole window would be laid out again.
    if (visible && !m_shown && isWindow()) {
        create();   // its frame, where the platform knows it before the show
        const QMargins moldura = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (QScreen *s = screen()) {
            // The frame takes its share of the screen: with 1366 pixels available and 8 of frame
            // on each side, 1350 are left, so a window 1400 wide is cut to 1350. The height stays
            // as it was.
            const int cabe = s->availableGeometry().width() - moldura.left() - moldura.right();
            if (width() > cabe) resize(cabe, height());
        }
    }
    QDialog::setVisible(visible);
}

void TfrmTemplateLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        // Set before FormShow so that a show caused from inside it cannot run it again. Hiding and
        // showing the list later does not repeat it either.
        m_shown = true;
        FormShow();
    }
}

void TfrmTemplateLista::FormShow()
{
    bindDataset();
    // A filter shows what is typed into it: room for 30 characters.
    QList<QLineEdit *> filtros = pnlFilters->findChildren<QLineEdit *>();
    filtros << edSearchString;
    // The editor inside a combo box is laid out by the combo, so it is skipped. For the others a
    // wider minimum set beforehand is kept.
    for (QLineEdit *e : std::as_const(filtros))
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            e->setMinimumWidth(qMax(e->minimumWidth(), LarguraEmCaracteres(e, 30)));
    if (isWindow()) {
        // The keys go to the list from the first one (Esc closes it at once),
        // not to the window that opened it.
        raise();
        activateWindow();
        // A descendant that has already chosen its focus keeps it.
        if (!focusWidget()) dbgLista->setFocus(Qt::OtherFocusReason);
    }
    UpdateButtons();
}

bool TfrmTemplateLista::keyPreview(QWidget *, QKeyEvent *key)
{
    if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
        // The button's click toggles the panel, so the same key opens and closes the search.
        btnCloseSearchPanel->click();
        return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        if (isWindow()) btnClose->click();
        // Embedded, Esc is not consumed, so the window around the list can still act on it.
        return isWindow();
    }
    return false;
}

bool TfrmTemplateLista::DrawStatusCell(QPainter *painter, const QStyleOptionViewItem &option, int row,
                                       const TColumn &column)
{
    // The icon takes a square as high as the row and the text starts 2 pixels after it: in a row
    // 20 high, at 22 from the left edge. The text is read by row number, so drawing does not move
    // the current record. An unknown field leaves it empty.
    const int side = option.rect.height();
    const QRect pic(option.rect.left(), option.rect.top(), side, side);
    style()->standardIcon(QStyle::SP_DialogApplyButton).paint(painter, pic);
    QString text;
    if (Dataset *ds = dsLista->DataSet())
        if (TField *f = ds->FindField(column.FieldName)) text = ds->RowDisplayText(row, f->Index());
    painter->drawText(option.rect.adjusted(side + 2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    return true;
}

void TfrmTemplateLista::ReabrirLista()
{
    // The buttons are refreshed after the reopen, since the row count may have changed.
    ReabreMantendoPosicao(dsLista->DataSet(), dbgLista);
    UpdateButtons();
}

/*
 * Shows a dataset in a table view and keeps the view's current row and the dataset's record in
 * step. The model holds no rows: it reads the dataset live, and dataset signals tell it when to
 * reset, insert or repaint. Moves travel both ways, through followDataset and currentChanged, with
 * m_syncing stopping one from setting off the other. The delegate paints row colours and search
 * matches. The free functions at the end sort by a column and reopen a dataset, keeping their sort
 * directions in a property of the dataset itself.
 */
#include "ui/SoftDBGrid.h"

#include "core/uUtilTexto.h"
#include "platform/Dataset.h"
#include "ui/uDataSource.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>

namespace {
// Sorts kept per dataset: field name -> descending.
const char *const kIndexesProperty = "velmoranteIndexes";

// The map lives on the dataset, so grids showing the same dataset share it. Its keys are field
// names in upper case.
QVariantMap indexesOf(const Dataset *ds) { return ds->property(kIndexesProperty).toMap(); }
void setIndexes(Dataset *ds, const QVariantMap &m) { ds->setProperty(kIndexesProperty, m); }

// Field of the dataset's current sort, when it is one of ours ("NOME" or "NOME DESC").
QString currentIndexField(const Dataset *ds)
{
    // "Nome DESC" gives "Nome" when the map holds "NOME". A sort over several fields, such as
    // "A;B", or one that OrdenaColunaGrid did not record gives an empty string.
    QString names = ds->IndexFieldNames().trimmed();
    if (names.isEmpty() || names.contains(u';')) return {};
    if (names.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive)) names.chop(5);
    names = names.trimmed();
    return indexesOf(ds).contains(names.toUpper()) ? names : QString();
}
} // namespace

// ---- model

TDBGridModel::TDBGridModel(TSoftDBGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

// Counts the rows read so far, not those the query could still give; canFetchMore tells the view
// that more may follow.
int TDBGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid()) return 0;
    Dataset *ds = m_grid->DataSet();
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

int TDBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_grid->Columns().size());
}

QVariant TDBGridModel::data(const QModelIndex &index, int role) const
{
    Dataset *ds = m_grid->DataSet();
    if (!ds || !ds->Active() || !index.isValid() || index.column() >= m_grid->Columns().size()) return {};
    const TColumn &c = m_grid->Columns().at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        TField *f = ds->FindField(c.FieldName);
        // The row is checked against the live count, since the view may still ask for a row that
        // the dataset has dropped before the model is reset.
        if (!f || index.row() >= ds->RecordCount()) return {};
        return ds->RowDisplayText(index.row(), f->Index());
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(c.Alignment | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal) {
        // Keeps the default row numbers out of the narrow vertical header.
        if (role == Qt::DisplayRole) return {};
        return QAbstractTableModel::headerData(section, o, role);
    }
    if (section < 0 || section >= m_grid->Columns().size()) return {};
    const TColumn &c = m_grid->Columns().at(section);
    switch (role) {
    case Qt::DisplayRole: {
        if (!c.Title.isEmpty()) return c.Title;
        return c.FieldName;
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(c.Alignment | Qt::AlignVCenter);
    case Qt::FontRole: {
        QFont f = m_grid->horizontalHeader()->font();
        f.setBold(c.TitleBold);
        return f;
    }
    default: return {};
    }
}

// Refuses while m_syncing is set, so that the scrolling done by followDataset cannot make the view
// read further pages.
bool TDBGridModel::canFetchMore(const QModelIndex &parent) const
{
    Dataset *ds = m_grid->DataSet();
    return !parent.isValid() && !m_grid->m_syncing && ds && ds->Active() && ds->CanFetchMore();
}

void TDBGridModel::fetchMore(const QModelIndex &parent)
{
    // Nothing is inserted here: the dataset announces the new rows through the signals connected
    // in watchDataset, and those drive beginInsertRows and endInsertRows.
    if (canFetchMore(parent)) m_grid->DataSet()->FetchMore();
}

void TDBGridModel::reset()
{
    beginResetModel();
    endResetModel();
}

void TDBGridModel::rowChanged(int row)
{
    if (row < 0 || row >= rowCount()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TDBGridModel::titlesChanged()
{
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// ---- grid

TSoftDBGrid::TSoftDBGrid(QWidget *parent) : QTableView(parent), m_model(new TDBGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new TSoftDBGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TSoftDBGrid::TitleClick);
    // Only a drag on the titles counts as the user's width: the header also
    // resizes sections itself when the model resets.
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (m_userResizing && !m_fitting) m_userSized.insert(column);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { emit CellDblClick(); });
}

Dataset *TSoftDBGrid::DataSet() const { return m_source ? m_source->DataSet() : nullptr; }

// Connections to the former source are dropped first, so it can no longer reset or move this grid.
// The same three steps then run now and at each later change of dataset: reset the model, watch
// the new dataset, go to its record.
void TSoftDBGrid::SetDataSource(TDataSource *source)
{
    for (const auto &c : m_conns) disconnect(c);
    m_conns.clear();
    m_source = source;
    if (source) {
        m_conns << connect(source, &TDataSource::dataSetChanged, this, [this] {
            m_model->reset();
            watchDataset();
            followDataset();
        });
        m_conns << connect(source, &TDataSource::dataChange, this, &TSoftDBGrid::sourceChanged);
    }
    m_model->reset();
    watchDataset();
    followDataset();
}

bool TSoftDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_userResizing = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_userResizing = false;
    }
    return QTableView::eventFilter(watched, event);
}

// Moves the connections from the former dataset to the present one. It must run whenever the
// dataset changes, or appended rows would go unannounced to the model.
void TSoftDBGrid::watchDataset()
{
    disconnect(m_resetConn);
    for (const auto &c : std::as_const(m_appendConns)) disconnect(c);
    m_appendConns.clear();
    Dataset *ds = DataSet();
    FitColumns();
    // Records that the widths were already fitted for this opening. Closing clears it in the
    // handler below, so the next opening fits them again.
    m_fittedOpen = ds && ds->Active();
    if (!ds) return;
    // The two signals must come as a pair around the growth of the dataset, because Qt requires
    // each beginInsertRows to be closed by an endInsertRows.
    m_appendConns << connect(ds, &Dataset::rowsAboutToBeAppended, this,
                             [this](int first, int last) { m_model->beginInsertRows(QModelIndex(), first, last); });
    m_appendConns << connect(ds, &Dataset::rowsAppended, this, [this] { m_model->endInsertRows(); });
    // Widths follow the rows only when the dataset opens, after the columns
    // were added: a sort or a filter narrowing the rows leaves them be.
    m_resetConn = connect(ds, &Dataset::dataReset, this, [this, ds] {
        if (!ds->Active()) {
            m_fittedOpen = false;
        } else if (!m_fittedOpen) {
            m_fittedOpen = true;
            FitColumns();
        }
    });
}

// Leaves alone the columns added with a fixed width and those the user has dragged.
void TSoftDBGrid::FitColumns()
{
    for (int col = 0; col < m_columns.size(); ++col)
        if (m_columns.at(col).Width <= 0 && !m_userSized.contains(col)) fitColumn(col);
}

void TSoftDBGrid::updateGeometries()
{
    // A window adds its columns one at a time before it shows: each laid
    // the headers and scroll bars out again. Hidden, that waits for the show.
    if (!isVisible()) {
        m_geometriasPendentes = true;
        return;
    }
    m_geometriasPendentes = false;
    QTableView::updateGeometries();
}

void TSoftDBGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // A column resized while hidden asked through a timer, and a window
    // shown again at its size gets no resize to lay it out.
    if (m_geometriasPendentes) updateGeometries();
}

// Takes the widest of the title and the sampled cells. With an average character of 7 pixels, a
// cell counts for at most 64 * 7 = 448 pixels, padding included; the title itself has no such
// limit.
void TSoftDBGrid::fitColumn(int col)
{
    Dataset *ds = DataSet();
    const TColumn &c = m_columns.at(col);
    const QFontMetrics cell = fontMetrics();
    const QFontMetrics title(horizontalHeader()->font());
    const int widest = 64 * cell.averageCharWidth();
    // Enough rows to be representative without reading a long list through.
    const int rows = ds && ds->Active() ? qMin(ds->RecordCount(), 300) : 0;
    // Room for the sort arrow beside the title.
    int w = title.horizontalAdvance(c.Title.isEmpty() ? c.FieldName : c.Title) + 28;
    if (TField *f = ds ? ds->FindField(c.FieldName) : nullptr) {
        // With no rows to measure, the field's display width stands in, held between 4 and 40
        // characters. At 7 pixels each, a width of 100 counts as 40 and asks for 40 * 7 + 8 = 288
        // pixels.
        if (rows == 0) w = qMax(w, qBound(4, f->DisplayWidth(), 40) * cell.averageCharWidth() + 8);
        for (int r = 0; r < rows; ++r)
            w = qMax(w, qMin(widest, cell.horizontalAdvance(ds->RowDisplayText(r, f->Index())) + 12));
    }
    // Keeps the sectionResized handler from recording this change as a width chosen by the user.
    m_fitting = true;
    setColumnWidth(col, w);
    m_fitting = false;
}

// Reacts to a change in the dataset with the least work: a reset when the row count differs, one
// row repainted when a field is named, otherwise all rows repainted. While controls are disabled
// it does nothing.
void TSoftDBGrid::sourceChanged(const QString &field)
{
    Dataset *ds = DataSet();
    if (!ds || ds->ControlsDisabled()) return;
    // The view's own row count: the model reads the dataset live, so it always agrees.
    if (verticalHeader()->count() != (ds->Active() ? ds->RecordCount() : 0)) {
        m_model->reset();
    } else if (!field.isEmpty()) {
        // A change to one field does not move the record, so the current row need not be followed.
        m_model->rowChanged(ds->RecNo() - 1);
        return;
    } else {
        // Values of rows may have changed (post, refresh): repaint them.
        if (m_model->rowCount() > 0)
            emit m_model->dataChanged(m_model->index(0, 0),
                                      m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
    }
    followDataset();
}

// Brings the view to the dataset's record. Setting the current index calls currentChanged, which
// would write the record back to the dataset; m_syncing makes it stop short.
void TSoftDBGrid::followDataset()
{
    if (m_syncing) return;
    m_syncing = true;
    const int row = CurrentRow();
    const QModelIndex cur = currentIndex();
    if (row < 0) {
        selectionModel()->clear();
    } else if (!cur.isValid() || cur.row() != row) {
        // The current column is kept, so that moving between records does not throw the cursor
        // back to the first column.
        const int col = cur.isValid() ? cur.column() : 0;
        const QModelIndex idx = m_model->index(row, qMax(0, col));
        // With multiple selection only the current index moves, and the rows already selected stay
        // so. With single selection the selected row goes along with it.
        if (selectionMode() == QAbstractItemView::SingleSelection)
            selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
        // Laid out first: scrolled before, the view's old range would hold
        // the row at its end and have it read every page of the dataset.
        executeDelayedItemsLayout();
        scrollTo(idx);
    }
    m_syncing = false;
    viewport()->update();
}

// Turns the dataset's record number, counted from 1, into a view row counted from 0. Gives -1 when
// there is no open dataset or it is empty.
int TSoftDBGrid::CurrentRow() const
{
    Dataset *ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return -1;
    return ds->RecNo() - 1;
}

void TSoftDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The delegate highlights the whole current row, so cells outside the changed index need
    // repainting too.
    viewport()->update();
    if (m_syncing || !current.isValid()) return;
    Dataset *ds = DataSet();
    // Row 4 is record 5; when the dataset already stands there, it is not moved again.
    if (!ds || !ds->Active() || ds->RecNo() == current.row() + 1) return;
    m_syncing = true;
    ds->SetRecNo(current.row() + 1);
    m_syncing = false;
}

// The returned reference points into m_columns and may dangle once another column is added or the
// columns are cleared, so use it at once and do not store it.
TColumn &TSoftDBGrid::AddColumn(const QString &Title, const QString &FieldName, Qt::Alignment Alignment,
                                bool ReadOnly, int Width)
{
    m_model->beginInsertColumns(QModelIndex(), int(m_columns.size()), int(m_columns.size()));
    m_columns.append(TColumn{Title, FieldName, Alignment, ReadOnly, Width, false});
    m_model->endInsertColumns();
    const int col = int(m_columns.size()) - 1;
    if (Width > 0) {
        m_fitting = true;
        setColumnWidth(col, Width);
        m_fitting = false;
    } else {
        fitColumn(col);
    }
    return m_columns.last();
}

int TSoftDBGrid::ColumnOfField(const QString &FieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].FieldName.compare(FieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TSoftDBGrid::ClearColumns()
{
    m_model->beginResetModel();
    m_columns.clear();
    // User widths are remembered by column position, so they would otherwise attach to whatever
    // columns are added next.
    m_userSized.clear();
    m_model->endResetModel();
}

void TSoftDBGrid::UpdateTitles() { m_model->titlesChanged(); }

void TSoftDBGrid::setAlternateColor(bool v)
{
    if (m_alternate == v) return;
    m_alternate = v;
    viewport()->update();
}

void TSoftDBGrid::setColorLow(const QColor &c)
{
    if (m_low == c) return;
    m_low = c;
    viewport()->update();
}

void TSoftDBGrid::setColorHigh(const QColor &c)
{
    if (m_high == c) return;
    m_high = c;
    viewport()->update();
}

QColor TSoftDBGrid::RowColor(int RecNo) const
{
    if (!m_alternate) return palette().color(QPalette::Base);
    // Odd records take the high colour and even ones the low: record 1 is high, record 2 is low.
    return (RecNo % 2) ? m_high : m_low;
}

void TSoftDBGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TSoftDBGrid::selectAll()
{
    // Rows not yet read cannot be selected, so the remaining pages are read first.
    if (Dataset *ds = DataSet(); ds && ds->Active()) ds->FetchAll();
    QTableView::selectAll();
}

QModelIndex TSoftDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+End goes to the last row of the list, not of the rows read so far.
    if (action == MoveEnd)
        if (Dataset *ds = DataSet(); ds && ds->Active()) ds->FetchAll();
    return QTableView::moveCursor(action, modifiers);
}

void TSoftDBGrid::SelectAllDBGrid()
{
    Dataset *ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    ds->FetchAll();
    // The flag covers only the selection. It is lifted before the move to the last record, so that
    // the grid may follow it; with multiple selection that keeps the rows selected.
    m_syncing = true;
    selectionModel()->select(QItemSelection(m_model->index(0, 0),
                                            m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1)),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
    // The dataset ends at its end, as after a walk over every row.
    ds->Last();
}

void TSoftDBGrid::DeselectAllDBGrid()
{
    Dataset *ds = DataSet();
    selectionModel()->clearSelection();
    if (ds && ds->Active() && !ds->IsEmpty()) ds->Last();
}

// Gives view rows counted from 0, in ascending order whatever order they were selected in. Add 1
// for a record number.
QList<int> TSoftDBGrid::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TSoftDBGrid::SetHighlight(const QString &Text, bool FoldAccents)
{
    m_highlight = Text;
    m_foldAccents = FoldAccents;
    viewport()->update();
}

// Finds the first match regardless of case. Searching "PAU" in "Sao Paulo" gives position 4 and
// length 3; an empty search or no match gives -1 and length 0.
int TSoftDBGrid::MatchPosition(const QString &CellText, int *Length) const
{
    if (Length) *Length = 0;
    if (m_highlight.isEmpty()) return -1;
    QString cell = CellText, search = m_highlight;
    if (m_foldAccents) {
        cell = RemoveAcentos(cell);
        search = RemoveAcentos(search);
    }
    const qsizetype pos = cell.toUpper().indexOf(search.toUpper());
    if (pos < 0) return -1;
    if (Length) *Length = int(search.size());
    return int(pos);
}

// ---- delegate

TSoftDBGridDelegate::TSoftDBGridDelegate(TSoftDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void TSoftDBGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = index.row();
    const bool current = row == m_grid->CurrentRow();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &pal = m_grid->palette();
    // In multiple selection mode, a lone selected row that is not the current one is not
    // highlighted; selection shows from two rows up.
    const bool several = m_grid->selectionMode() != QAbstractItemView::SingleSelection
                         && m_grid->selectionModel()->selectedRows().size() > 1;
    QColor brush = m_grid->RowColor(row + 1);
    QColor pen = pal.color(QPalette::Text);
    // Selected rows, and the current row, in the highlight colours.
    if ((several && selected) || current) {
        brush = pal.color(QPalette::Highlight);
        pen = pal.color(QPalette::HighlightedText);
    }
    painter->save();
    painter->fillRect(option.rect, brush);
    const TColumn *col = index.column() < m_grid->Columns().size() ? &m_grid->Columns()[index.column()] : nullptr;
    // The hook draws over a background already filled. Returning true ends the cell; returning
    // false lets the normal text be drawn.
    if (col && m_grid->OnDrawColumnCell && m_grid->OnDrawColumnCell(painter, option, row, *col)) {
        painter->restore();
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect r = option.rect.adjusted(2, 0, -2, 0);
    painter->setPen(pen);
    int len = 0;
    const int pos = m_grid->MatchPosition(text, &len);
    // The plain path honours the column's alignment and shortens long text with an ellipsis. The
    // highlighted path below always draws from the left and is cut at the cell's edge.
    if (pos < 0 || !col || col->FieldName.compare(QStringLiteral("STATUS"), Qt::CaseInsensitive) == 0) {
        painter->setFont(option.font);
        const Qt::Alignment a = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        painter->drawText(r, int(a), option.fontMetrics.elidedText(text, Qt::ElideRight, r.width()));
        painter->restore();
        return;
    }
    // Before the match, the match in red bold, the rest; cut from the cell's own text.
    QFont bold = option.font;
    bold.setBold(true);
    int x = r.left();
    // Each run starts where the one before ended, measured in its own font because bold text is
    // wider.
    auto run = [&](const QString &s, const QFont &f, const QColor &c) {
        painter->setFont(f);
        painter->setPen(c);
        painter->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, s);
        x += QFontMetrics(f).horizontalAdvance(s);
    };
    run(text.left(pos), option.font, pen);
    run(text.mid(pos, len), bold, Qt::red);
    run(text.mid(pos + len), option.font, pen);
    painter->restore();
}

// ---- sorting

void OrdenaColunaGrid(Dataset *ds, TColumn &Column, TSoftDBGrid *Grid)
{
    if (!ds || !ds->Active()) return;
    TField *f = ds->FindField(Column.FieldName);
    if (!f || f->DataType() == TFieldType::ftMemo || f->DataType() == TFieldType::ftBlob) return;
    if (Grid) {
        // Cleared before the sort so that at most the new column ends up bold, and none if the
        // sort fails. Column may itself belong to this grid, so its title is set only afterwards.
        for (TColumn &c : Grid->Columns()) c.TitleBold = false;
    }
    const QString key = f->FieldName().toUpper();
    QVariantMap indexes = indexesOf(ds);
    bool descending = false;
    if (indexes.contains(key)) {
        // Clicking the sorted column reverses it; returning to a column sorted earlier keeps its direction.
        const bool wasDescending = indexes.value(key).toBool();
        // A first click on NOME sorts ascending and a second one descending. After a click on
        // another column, returning to NOME sorts descending again, as stored.
        descending = currentIndexField(ds).compare(key, Qt::CaseInsensitive) == 0 ? !wasDescending : wasDescending;
    }
    // Recorded here because currentIndexField recognises a sort only by its entry in this map. The
    // catch takes the entry out again.
    indexes.insert(key, descending);
    setIndexes(ds, indexes);
    try {
        ds->SetIndexFieldNames(descending ? f->FieldName() + QStringLiteral(" DESC") : f->FieldName());
        Column.TitleBold = true;
        if (Grid) {
            // The sorted column shows its arrow.
            Grid->horizontalHeader()->setSortIndicatorShown(true);
            // This only draws the arrow; the order of the rows comes from the dataset.
            Grid->horizontalHeader()->setSortIndicator(Grid->ColumnOfField(f->FieldName()),
                                                       descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        }
    } catch (const std::exception &) {
        // Back to the order of arrival.
        indexes.remove(key);
        setIndexes(ds, indexes);
        ds->SetIndexFieldNames(QString());
    }
    if (Grid) Grid->UpdateTitles();
}

// Drops the current sort if OrdenaColunaGrid made it, and returns its field so that the caller can
// sort by it again. Any other sort is left as it is and gives an empty string.
QString RemoveIndiceAtivo(Dataset *ds)
{
    if (!ds) return {};
    const QString field = currentIndexField(ds);
    if (field.isEmpty()) return {};
    QVariantMap indexes = indexesOf(ds);
    indexes.remove(field.toUpper());
    setIndexes(ds, indexes);
    ds->SetIndexFieldNames(QString());
    return field;
}

void ReabreMantendoPosicao(Dataset *ds, TSoftDBGrid *Grid)
{
    if (!ds) return;
    // Until EnableControls, sourceChanged ignores the dataset, so the grid does not follow the
    // steps in between. The catch enables them again before passing the error on.
    ds->DisableControls();
    // The row is found again by its key fields; without a key, by its position.
    QStringList keys;
    QVariantList values;
    // Position and key values are read now because closing the dataset loses them.
    const int recNo = ds->Active() ? ds->RecNo() : 0;
    if (ds->Active() && !ds->IsEmpty()) {
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i).ProviderFlags() & pfInKey) {
                keys << ds->Fields(i).FieldName();
                values << ds->Fields(i).Value();
            }
    }
    try {
        // Closed first: a dataset sorted in the engine is not read again unsorted.
        ds->Close();
        const QString indexField = RemoveIndiceAtivo(ds);
        ds->Open();
        if (!indexField.isEmpty() && Grid) {
            const int col = Grid->ColumnOfField(indexField);
            if (col >= 0) OrdenaColunaGrid(ds, Grid->Columns()[col], Grid);
        }
        bool found = false;
        if (!keys.isEmpty()) found = ds->Locate(keys.join(u';'), values);
        // Position is used only when there are no key fields. If a keyed row is gone, the record
        // stays where the steps above left it.
        if (!found && recNo > 0 && keys.isEmpty() && !ds->IsEmpty()) {
            while (recNo > ds->RecordCount() && ds->CanFetchMore()) ds->FetchMore();
            // If the old record was 50 and only 30 rows remain, it ends on 30.
            ds->SetRecNo(qMin(recNo, ds->RecordCount()));
        }
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

// Both the search text and the cell text must pass through here with the same FoldAccents, or
// equal words may not match.
QString TSoftDBGrid::FoldSearchText(const QString &Text, bool FoldAccents)
{
    return (FoldAccents ? RemoveAcentos(Text) : Text).toUpper();
}

// Tests the record on which ds stands, looking only at this grid's columns and at the text as
// displayed. An empty search matches as soon as one column has its field in the dataset.
bool TSoftDBGrid::RowContains(Dataset &ds, const QString &Text, bool FoldAccents) const
{
    auto fold = [FoldAccents](const QString &t) { return FoldSearchText(t, FoldAccents); };
    const QString search = fold(Text);
    for (const TColumn &c : m_columns) {
        TField *f = ds.FindField(c.FieldName);
        if (f && fold(f->DisplayText()).contains(search)) return true;
    }
    return false;
}

#pragma once
// The data grid of every list and find screen: the rows of a data source,
// alternating row colours, multi-selection, titles that sort, and the
// search match painted red and bold in each cell.

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class Dataset;
class TDataSource;
class TSoftDBGrid;

struct TColumn {
    QString Title;
    QString FieldName;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool ReadOnly = true;
    int Width = 0;          // pixels; 0: from the field's display width
    bool TitleBold = false;
};

class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDBGridModel(TSoftDBGrid *grid);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // A dataset that reads its rows in pages reads the next one when the view reaches its end.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    void reset();
    void rowChanged(int row);
    void titlesChanged();

private:
    friend class TSoftDBGrid;
    TSoftDBGrid *m_grid;
};

class TSoftDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TSoftDBGrid(QWidget *parent = nullptr);

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_source.data(); }
    Dataset *DataSet() const;

    TColumn &AddColumn(const QString &Title, const QString &FieldName, Qt::Alignment Alignment = Qt::AlignLeft,
                       bool ReadOnly = true, int Width = 0);
    QList<TColumn> &Columns() { return m_columns; }
    const QList<TColumn> &Columns() const { return m_columns; }
    int ColumnOfField(const QString &FieldName) const;
    void ClearColumns();
    // Title fonts changed (bold marks the sorted column).
    void UpdateTitles();
    // Columns without a declared width take the width of their title and of
    // their widest text (up to a sensible maximum), unless the user has
    // resized them; the last column takes the rest of the grid. Done when
    // the dataset opens.
    void FitColumns();

    bool AlternateColor() const { return m_alternate; }
    void setAlternateColor(bool v);
    QColor ColorLow() const { return m_low; }
    void setColorLow(const QColor &c);
    QColor ColorHigh() const { return m_high; }
    void setColorHigh(const QColor &c);
    // Row colour of a record (RecNo 1-based) when it is not the current row.
    QColor RowColor(int RecNo) const;

    void setMultiSelect(bool on);
    void SelectAllDBGrid();
    void DeselectAllDBGrid();
    // View rows (0-based) that are selected, in order.
    QList<int> SelectedRows() const;

    // Search text painted in red bold in each cell; FoldAccents also matches "joao" in "João".
    void SetHighlight(const QString &Text, bool FoldAccents);
    // The search's form of a text: upper case, accents removed when FoldAccents.
    static QString FoldSearchText(const QString &Text, bool FoldAccents);
    // True when any shown column of the current row of ds contains Text,
    // ignoring case (and accents when FoldAccents): the search of find and list screens.
    bool RowContains(Dataset &ds, const QString &Text, bool FoldAccents) const;
    const QString &HighlightText() const { return m_highlight; }
    bool HighlightFoldsAccents() const { return m_foldAccents; }
    // Position and length of the match of the search text in a cell text, -1 when none.
    int MatchPosition(const QString &CellText, int *Length = nullptr) const;

    // Drawn in place of the cell's text when set (the STATUS picture of the guide lists).
    std::function<bool(QPainter *, const QStyleOptionViewItem &, int Row, const TColumn &)> OnDrawColumnCell;

    TDBGridModel *GridModel() const { return m_model; }
    // Current row of the dataset (0-based), -1 when none.
    int CurrentRow() const;
    // Every row, also those of a dataset not read to its end yet.
    void selectAll() override;

signals:
    void TitleClick(int column);
    void CellDblClick();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateGeometries() override;
    void showEvent(QShowEvent *event) override;

private:
    void followDataset();
    void watchDataset();
    void sourceChanged(const QString &field);
    void fitColumn(int col);

    QPointer<TDataSource> m_source;
    QList<QMetaObject::Connection> m_conns;
    QMetaObject::Connection m_resetConn;
    QList<QMetaObject::Connection> m_appendConns;
    QList<TColumn> m_columns;
    TDBGridModel *m_model;
    bool m_alternate = false;
    QColor m_low{0xE0, 0xE9, 0xE3};
    QColor m_high{0xF2, 0xF0, 0xF0};
    QString m_highlight;
    bool m_foldAccents = false;
    friend class TDBGridModel;   // reads m_syncing: no page is fetched while the grid follows the dataset
    bool m_syncing = false;
    bool m_fitting = false;
    bool m_fittedOpen = false;  // fitted since the dataset last opened
    bool m_geometriasPendentes = false;
    bool m_userResizing = false;
    QSet<int> m_userSized;
};

class TSoftDBGridDelegate : public QStyledItemDelegate {
public:
    explicit TSoftDBGridDelegate(TSoftDBGrid *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TSoftDBGrid *m_grid;
};

// Sorts the dataset by the column's field, or reverses the order when it is
// sorted by it already; the sorted column's title turns bold.
void OrdenaColunaGrid(Dataset *ds, TColumn &Column, TSoftDBGrid *Grid);
// Forgets the sort of a dataset (the list's reopen builds it again).
QString RemoveIndiceAtivo(Dataset *ds);
// Closes and opens the dataset again, keeping its sort (built anew, ascending)
// and its current row when that row still exists.
void ReabreMantendoPosicao(Dataset *ds, TSoftDBGrid *Grid);

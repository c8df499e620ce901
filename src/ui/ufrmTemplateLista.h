#pragma once
// Base form of every list screen, alone or embedded in an edit screen: a
// grid over a dataset, a search line (Ctrl+F) that filters on any column
// without regard to case, sort by a clicked title, and a reopen that keeps
// the order and the current row. Descendants enable their buttons.

#include "platform/Dataset.h"
#include "ui/SoftDBGrid.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TKeyPreview;

class TfrmTemplateLista : public QDialog {
    Q_OBJECT
public:
    // With a parent the list is embedded: it fills the parent, without border.
    explicit TfrmTemplateLista(QWidget *parent = nullptr);
    void setVisible(bool visible) override;
    ~TfrmTemplateLista() override;

    TColumn &AddColumn(const QString &Title, const QString &FieldName, Qt::Alignment Alignment = Qt::AlignLeft,
                       bool ReadOnly = true, int Width = 0);
    // Reopens the list keeping its order and current row, then UpdateButtons.
    virtual void ReabrirLista();
    // Enables the descendant's buttons for the current state.
    virtual void UpdateButtons() = 0;
    // Shows or hides the action buttons (an embedded list only takes changes
    // while its owner is inserted or updated).
    void EnableControls(bool Value);
    // Export of the selected guides of the guide lists (the guide lists supply it).
    virtual void ExportarGuias(const QList<int> &IdGuias);

    // A row passes the search when any grid column contains the text (case ignored, accents significant).
    bool AcceptRow(Dataset &ds) const;
    void ToggleSearchPanel();

    TSoftDBGrid *dbgLista = nullptr;
    QFrame *pnlFilters = nullptr;
    QFrame *pnlActions = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnClose = nullptr;
    QFrame *pnlSearch = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *edSearchString = nullptr;
    QPushButton *btnCloseSearchPanel = nullptr;
    TDataSource *dsLista = nullptr;

protected:
    virtual void FormShow();
    void showEvent(QShowEvent *event) override;
    // The insurer picture of the STATUS column.
    virtual bool DrawStatusCell(QPainter *painter, const QStyleOptionViewItem &option, int row, const TColumn &column);

private:
    bool keyPreview(QWidget *target, QKeyEvent *key);
    void searchChanged();
    void bindDataset();
    void gridDoubleClick();
    TKeyPreview *m_keys = nullptr;
    QPointer<Dataset> m_filtered;
    bool m_shown = false;
};

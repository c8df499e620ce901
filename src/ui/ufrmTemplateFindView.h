#pragma once
// Base form of every lookup screen: a grid over a dataset with an
// incremental search that matches any column without regard to case or
// accents; closes with Accepted on the chosen row.

#include "platform/Dataset.h"
#include "ui/SoftDBGrid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class TDataSource;
class TKeyPreview;

class TfrmTemplateFindView : public QDialog {
    Q_OBJECT
public:
    // Rows read at a time by a finder whose dataset opts in to pages: the
    // start row and the search (filtered in memory) read on as they need.
    // About what the grid shows at once: a page read in the index's order
    // costs what it holds.
    static constexpr int kLinhasPorPagina = 40;

    explicit TfrmTemplateFindView(QWidget *parent = nullptr);
    ~TfrmTemplateFindView() override;

    TColumn &AddColumn(const QString &Title, const QString &FieldName, Qt::Alignment Alignment = Qt::AlignLeft,
                       bool ReadOnly = true, int Width = 0);
    // Reopens the list keeping its order and the current record.
    virtual void ReabrirLista();

    void SetStartField(const QString &v) { FStartField = v; }
    const QString &StartField() const { return FStartField; }
    void SetStartValue(const QString &v) { FStartValue = v; }
    const QString &StartValue() const { return FStartValue; }
    // The search text the find presenter puts in (the typed letters).
    void SetSearchText(const QString &Text);

    // A row passes the search when any grid column contains the text, accents and case ignored.
    bool AcceptRow(Dataset &ds) const;

    TSoftDBGrid *dbgLista = nullptr;
    QFrame *pnlActions = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnSelecionar = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QFrame *pnlSearch = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *edSearchString = nullptr;
    TDataSource *dsLista = nullptr;

protected:
    virtual void FormShow();
    // The typed text, before the rows are filtered: a descendant whose engine
    // can narrow the rows reopens its list with them here.
    virtual void BuscaNoBanco(const QString &Texto) { Q_UNUSED(Texto); }
    // Before anything is filtered: a descendant that shows other rows for the
    // text puts them in dsLista here, so the rows it leaves are never read.
    virtual void TrocaLinhas(const QString &Texto) { Q_UNUSED(Texto); }
    // Set by a finder whose statement's order leaves ties: a column's sort
    // then reads every row and sorts them in memory, ties in the order the
    // rows came in, as the engine would not keep it.
    bool FOrdemEmMemoria = false;
    virtual void UpdateButtons();
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool keyPreview(QWidget *target, QKeyEvent *key);
    void searchChanged();
    void bindDataset();
    void Ordena(const std::function<void()> &Acao);
    QString FStartField;
    QString FStartValue;
    TKeyPreview *m_keys = nullptr;
    QPointer<Dataset> m_filtered;
};

#pragma once
// "Tabelas ANS": browse the reference tables of the database (names
// beginning with "TBL_"), search their rows, and maintain the
// municipalities from here.

#include <QDialog>
#include <memory>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TDataSource;
class TKeyPreview;
class TSoftDBGrid;
class TTabelasANS;

class TfrmTabelasListView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTabelasListView(QWidget *parent = nullptr);
    ~TfrmTabelasListView() override;

    // Opens the table of that entry of cbTabelas.
    void EscolheTabela(int Indice);
    TTabelasANS &Tabelas() const { return *FTabelas; }

    QComboBox *cbTabelas = nullptr;
    QLineEdit *edSearchString = nullptr;
    TSoftDBGrid *dbgLista = nullptr;
    QFrame *pnlActions = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnClose = nullptr;
    TDataSource *dsLista = nullptr;

private:
    void Click(const QString &Botao);
    void Reabre();
    std::unique_ptr<TTabelasANS> FTabelas;
    TKeyPreview *m_keys = nullptr;
};

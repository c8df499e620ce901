#pragma once
// The reports window (a tree of the reports by category, the chosen
// report's form beside it), the report form template ("Visualizar" opens
// the report viewer, "Exportar" writes the rows to a spreadsheet) and the
// lots report.

#include "platform/Dataset.h"
#include "reports/relatorios/ExportaExcel.h"
#include "reports/relatorios/uRelatorioLotes.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class TdmOperadora;
class TGENSIS_VISUALIZA_RELATORIO;

class TZVQTPL_RELATORIO : public QWidget {
    Q_OBJECT
public:
    explicit TZVQTPL_RELATORIO(QWidget *parent = nullptr);
    ~TZVQTPL_RELATORIO() override;

    QTabWidget *PageControl1;
    QWidget *tbsDescricao;
    QPlainTextEdit *Memo1;
    QWidget *pnlFiltros;
    QWidget *Panel2;
    QPushButton *btnExportarXls;
    QPushButton *BtnVizualizar;
    Dataset cdsPrincipal;
    TExcel ExpotXls;
    QString CategoriaMenu;
    QString ReportTitle;

    // Runs the report for the button of that name ("BTNVIZUALIZAR",
    // "BTNEXPORTARXLS"); the spreadsheet goes to Arquivo (asked when empty).
    // False when it stopped (a filter, no rows, a failure shown).
    bool Executa(const QString &Botao, const QString &Arquivo = {});
    // Called with the viewer before it opens modally (tests look at it).
    std::function<void(TGENSIS_VISUALIZA_RELATORIO &)> AoAbrirVisualizador;
    // The pages of the last preview, as far as it laid them out.
    const TqrPreparedReport &Paginas() const { return FPaginas; }

protected:
    virtual bool PrepararRelatorio() = 0;
    virtual bool AbrirRelatorio() = 0;
    virtual std::unique_ptr<TqrTemplate> CriaLayout() = 0;
    void keyPressEvent(QKeyEvent *e) override;

private:
    TqrPreparedReport FPaginas;
};

class TZVQREL_LOTES : public TZVQTPL_RELATORIO {
    Q_OBJECT
public:
    explicit TZVQREL_LOTES(QWidget *parent = nullptr);
    ~TZVQREL_LOTES() override;

    QGroupBox *rgOrdem;
    QButtonGroup *rgOrdemBotoes;
    QLineEdit *edDtGeracaoIni;
    QLineEdit *edDtGeracaoFim;
    QComboBox *cbOperadoras;
    QLabel *lblErroData;
    TFiltroLotes Filtro() const;
    QString Titulo() const { return FTitulo; }

protected:
    bool PrepararRelatorio() override;
    bool AbrirRelatorio() override;
    std::unique_ptr<TqrTemplate> CriaLayout() override;

private:
    TdmOperadora *FOperadoras;
    QString FTitulo;
    TFiltroLotes FFiltro;
};

class TZVQMNU_RELATORIOS : public QDialog {
    Q_OBJECT
public:
    explicit TZVQMNU_RELATORIOS(QWidget *parent = nullptr);
    ~TZVQMNU_RELATORIOS() override;

    QWidget *pnlMenu;
    QLabel *img1;
    QTreeWidget *trvMenu;
    QSplitter *Splitter1;
    QWidget *pnlPaint;
    std::vector<TZVQTPL_RELATORIO *> ListaRel;   // owned by pnlPaint

    void MontaMnu();
    void MostraRel();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void RegistraRel();
    bool FMontado = false;
};

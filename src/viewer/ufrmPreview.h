#pragma once
// "Visualizador de Arquivos TISS": one tab per layout with its pages, the
// "&Inspetor" tree of the message and the highlighted "XML" text; the
// toolbar prints, exports and pages through the layout of the active tab.

#include "reports/uqrPaginas.h"
#include "reports/uqrTemplateList.h"

#include <QDialog>
#include <QHash>
#include <QPlainTextEdit>
#include <memory>
#include <pugixml.hpp>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TKeyPreview;
class TqrPaginacao;
class TqrPreview;

// The text view: line numbers in a gutter beside the text.
class TXmlEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TXmlEditor(QWidget *parent = nullptr);
    int GutterWidth() const;
    void PaintGutter(QPaintEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *FGutter;
};

class TfrmPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreview(QWidget *parent = nullptr);
    ~TfrmPreview() override;

    void setShowXmlView(bool ShowXml) { FShowXmlView = ShowXml; }
    void setXML(const QString &Value);
    // A document already parsed, shown as it is (not copied): it must stay
    // alive while the window is open.
    void setDocumento(const pugi::xml_document &Documento);
    // The layouts (not owned); their tabs are built when the window shows.
    void setReports(TqrTemplateList *aReports) { FReports = aReports; }
    // A notice on the status bar: what of the message could not be shown.
    void setAviso(const QString &Aviso);

    // A report of at most this many pages is laid out whole when its tab
    // first shows (its count shows once its first page is on screen); a
    // longer one as it is paged.
    static constexpr int kPaginasDeUmaVez = 100;

    // Builds the report tabs (once) and lays out the first one's first
    // page; the window calls it when it shows. Each other tab is laid out
    // when it is first shown.
    void MontaAbas();
    // The preview of the active tab, null when it shows no report.
    TqrPreview *PreviewAtivo() const;
    // The pages of the active tab laid out so far (its first pages at least).
    const TqrPreparedReport *RelatorioAtivo() const;

    // The inspector searches (F4: a tag name, F5: a text).
    void ProcuraNoInspetor(bool PorTexto);
    // The search of the XML text view (Ctrl+F, F3).
    void ProcuraNoXml(const QString &Texto, bool Repetida, bool ParaBaixo, bool MaiusculasMinusculas);
    // Writes the active tab's layout through the filter of the extension.
    void Exporta(const QString &FileName);
    void AtualizaStatus();

    // The inspector's widgets and the text view's (with its find dialog)
    // are made when their tab is first wanted; null until then.
    void GaranteInspetor();
    void GaranteTextoXml();

    QTabWidget *pgcBrowser;
    QWidget *tbsInspetor;
    QWidget *tbsXml;
    QLineEdit *edSearchString = nullptr;
    QPushButton *btnF4 = nullptr;
    QPushButton *btnF5 = nullptr;
    QTreeWidget *tvXML = nullptr;
    QTableWidget *vleXml = nullptr;
    TXmlEditor *edXml = nullptr;
    QStatusBar *StatusBar;
    QLabel *pnlStatus[3];
    QLabel *lblAviso;
    QToolBar *actToolBar;
    QAction *actPrintReport, *actSaveReport, *actZoomOut, *actZoomIn, *actZoomToFit, *actZoomTo100,
        *actZoomToWidth, *actFirstPage, *actPrevPage, *actNextPage, *actLastPage;
    QDialog *dlgFind1 = nullptr;
    QLineEdit *edFindText = nullptr;
    QCheckBox *cbMatchCase = nullptr;
    QRadioButton *rbUp = nullptr;
    QRadioButton *rbDown = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *actAbrir = nullptr, *actFechar = nullptr, *actAutomatico = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A wheel turned anywhere over the window that no control took (the
    // tool bar, the status bar, the margins) pages the report of the tab.
    void wheelEvent(QWheelEvent *event) override;

private:
    bool TeclaDaJanela(QWidget *Alvo, QKeyEvent *Tecla);
    void AjustaDivisao();
    void MostraArvore();   // builds the tree once, when it is wanted
    void MontaArvore();
    void MostraValores(QTreeWidgetItem *Item);
    void MontaTexto();
    void MostraDocumento(bool Aberto);
    void AtualizaAcoes();
    // AtualizaStatus without laying out pages the first screen does not need.
    void MostraStatus();
    // The first pages of a report tab, the first time it shows.
    void AbreAba(int Indice);
    void FalhaDeMontagem(TqrPreview *Preview, const QString &Motivo);
    // Every page of the active tab, for the printer and the export; false
    // (the user told why) when its layout fails.
    bool CompletaAtivo();
    void Imprime();
    void Salva();
    void Zoom(int Delta);
    bool Roda(QWheelEvent *e);
    static void ExpandeTudo(QTreeWidgetItem *Item, bool Abre);

    bool FShowXmlView = true;
    bool FAbasMontadas = false;
    bool FMontandoAbas = false;
    bool FDocumentoAberto = false;
    bool FArvorePendente = false;
    TqrTemplateList *FReports = nullptr;
    std::vector<std::unique_ptr<TqrPaginacao>> FPaginacoes;   // one per report tab
    std::vector<TqrPreview *> FPreviews;
    QString FAviso;   // the caller's notice, before any failure of a layout
    pugi::xml_document FDom;
    const pugi::xml_document *FDoc = &FDom;   // FDom or the one the caller keeps
    QHash<QTreeWidgetItem *, pugi::xml_node> FNos;
    QString FUltimaBusca;
    TKeyPreview *FKeys;
};

#pragma once
// The report viewer: pages and zooms through a prepared report, prints it
// (on the preferred printer), saves it in the export formats, as a PDF or
// as a PDF signed with the clerk's certificate, and chooses the preferred
// printer. The signature dialog and the printer choice live here too.

#include "reports/relatorios/AssinaturaDigital.h"
#include "reports/uqrPaginas.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QPrinter;
class QProgressBar;
class QToolBar;
class QToolButton;
class TqrPaginacao;
class TqrPreview;

class TfrmParametrosPADES : public QDialog {
    Q_OBJECT
public:
    // Settings are the caller's; the dialog fills them on Ok.
    explicit TfrmParametrosPADES(TAssinaturaDigital &Assinatura, QWidget *parent = nullptr);
    QLineEdit *edPFXFileName;
    QLineEdit *edPFXPassword;
    QLineEdit *edAutor;
    QLineEdit *edLocalizacao;
    QLineEdit *edMotivo;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    QLabel *lblErro;
    // The check of Ok: empty when the entries are good, else the message.
    QString Verifica() const;
    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Ok();
    TAssinaturaDigital &FAssinatura;
};

class TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO : public QDialog {
    Q_OBJECT
public:
    // Printers and the system default are handed in (the system's when empty).
    explicit TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO(QWidget *parent = nullptr, QStringList Impressoras = {},
                                                  QString Padrao = {});
    QComboBox *edPrinters;
    QLineEdit *edPrinter;
    QPushButton *Button1;
    void Button1Click();
};

namespace ImpressoraPreferida {
// The printers of the system and its default.
QStringList Impressoras();
QString PadraoDoSistema();
// The preferred printer stored by the choice window; empty when none.
QString Nome();
// The name to use from a list: the preferred one when the list has it,
// else the given default.
QString Escolhe(const QStringList &Impressoras, const QString &Padrao);
// Index of a name in a list, -1 when absent.
int IndiceImpressora(const QStringList &Impressoras, const QString &Nome);
} // namespace ImpressoraPreferida

class TGENSIS_VISUALIZA_RELATORIO : public QDialog {
    Q_OBJECT
public:
    // The pages are the caller's and outlive the viewer.
    explicit TGENSIS_VISUALIZA_RELATORIO(const TqrPreparedReport &Report, const QString &NomeRelatorio,
                                         QWidget *parent = nullptr);
    // A run still under way (the caller's, outliving the viewer): the pages
    // laid out so far are shown at once, the rest is laid out a few pages at
    // a time once the window is on screen; printing and saving lay out
    // whatever is left first.
    TGENSIS_VISUALIZA_RELATORIO(TqrPaginacao &Paginacao, const QString &NomeRelatorio, QWidget *parent = nullptr);
    static constexpr int kPaginasPorVez = 20;

    TqrPreview *QRPreview;
    QToolBar *ToolBar1;
    QToolButton *Print, *SaveReport, *tbPrinterDefault, *FirstPage, *PreviousPage, *NextPage, *LastPage, *Zoom100,
        *ZoomIn, *ZoomOut;
    QLineEdit *GotoPage;
    QLabel *lblStatus;
    QProgressBar *Gauge;
    QLabel *Panel1, *Panel2;

    void PageRefresh();
    void MostraPagina(int n);
    void GotoPageEnter();
    // The print dialog's printer, set to the preferred printer of the list;
    // returns the name chosen (the system ignores a name it does not know).
    QString PreparaImpressora(QPrinter &Printer, const QStringList &Impressoras, const QString &Padrao) const;
    void PrintClick();
    void SaveClick();
    // Writes the report to FileName through save-dialog entry n (1-based).
    void Salva(const QString &FileName, int Entrada);
    void PrinterDefaultClick();
    // The save dialog's entries: the export formats, the PDF, the signed PDF.
    static QStringList Filtros();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Ajusta();
    // The next pages of the run, then again on the next turn of the loop.
    void Continua();
    // Every page laid out (for the printer and the export); false, with the
    // message shown, when the layout failed.
    bool Completa();
    TqrPaginacao *FPaginacao = nullptr;
    bool FMostrado = false;
    bool FZoomEscolhido = false;   // the clerk zoomed: the window's size no longer refits
    void Rola(Qt::Orientation o, int sinal);
    const TqrPreparedReport &FReport;
};

namespace ExportaPDF {
// The report as a PDF file, plain or signed with the settings.
void ExportarQRParaPDF(const TqrPreparedReport &Report, const QString &FileName);
void ExportarQRParaPDF(const TqrPreparedReport &Report, const QString &FileName, const TAssinaturaDigital &Assinatura);
} // namespace ExportaPDF

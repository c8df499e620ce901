#pragma once
// The TUSS table import assistant: makes sure the table importer beside the
// program is present and current (downloading, checking and unpacking its
// package when it is missing or older than the published version), starts
// it and closes. The work runs on a thread of its own, which never touches
// the window: its changes are handed to the GUI thread and dropped once the
// window is gone. Closing the window stops the work (within a second).

#include <QDialog>
#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QThread;
class TBotaoFigura;

class TITTMNT_ASSISTENTE_TUSS : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *kImportador = "ImportarTabelasTUSS";
    static constexpr const char *kPacote = "IMPORTARTABELASTUSS.ZIP";

    // Pasta: the program folder (empty: the installation's).
    explicit TITTMNT_ASSISTENTE_TUSS(QWidget *parent = nullptr, const QString &Pasta = {});
    ~TITTMNT_ASSISTENTE_TUSS() override;

    // The importer's argument: this program's file name without extension, upper-cased.
    static QString ArgumentoImportador();
    QString Importador() const;
    // "2 Mb/4 Mb", a line break and "50%" (without a total: "2 Mb").
    static QString TextoProgresso(qint64 Recebido, qint64 Total);
    // True once the worker has ended.
    bool WorkerTerminou() const;
    QString Mensagem() const;

    void done(int r) override;

protected:
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void InicializaAssitente();
    struct TCanal;

    QString FPasta;
    double sizeFile = 0;
    bool FIniciado = false;
    QLabel *lbMessage;
    QProgressBar *ActivityIndicator1;
    TBotaoFigura *btnFechar;
    std::shared_ptr<TCanal> FCanal;
    std::unique_ptr<QThread> FWorker;
};

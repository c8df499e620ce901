#pragma once
// The update window: both versions and, on request, the update: for the
// product's own program file the installer package is downloaded, checked
// and handed to its installer (a small shell script run detached, after
// this program ends); for any other program file the program package is
// downloaded after the login, checked, and the file replaced before a
// restart. Nothing is used unless its signature verifies.

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TClienteAtualizacao;
class TaskbarProgress;

class TfrmCheckUpdate : public QDialog {
    Q_OBJECT
public:
    // Programa: the program file to update (empty: the running one).
    explicit TfrmCheckUpdate(QWidget *parent = nullptr, const QString &Programa = {});
    ~TfrmCheckUpdate() override;

    // The product's own program file name: the installer road.
    static constexpr const char *kProgramaProduto = "velmorante";
    // Ends the program once the installer has been handed over.
    static std::function<void()> &EncerrarAplicacao();

    bool automatic = false;
    void btnBaixarClick();
    const QString &Programa() const { return FPrograma; }
    // "Baixado 1,50 Mb / 3,00 Mb      50%" (without a total: "Baixado 1,50 Mb").
    static QString TextoProgresso(qint64 Recebido, qint64 Total);
    // The script that hands over to the installer ("<program>.sh").
    QString ArquivoScript() const;

    // Closing the window stops a download under way (within a second).
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormShow();
    void EstadoDeErro(const QString &Motivo);
    void EstradaInstalador();
    void EstradaSubstituicao();
    bool Login(const QString &Recurso, const QString &Arquivo, bool ContaConfigurada);
    void IdHTTP1Work(qint64 Recebido, qint64 Total);
    TClienteAtualizacao &Cliente();
    QString Pasta() const;

    QString FPrograma;
    QString FVersaoSite;
    QString FVersaoAtual;
    qint64 FTotal = 0;
    bool FMostrado = false;
    bool FAtivado = false;
    bool FEstradaInstalador = false;
    std::atomic_bool FFechado{false};
    QLabel *lblPrograma;
    QLabel *lblVersao;
    QLabel *lblStatusVersao;
    QLabel *lbl1;
    QPushButton *btnBaixar;
    QProgressBar *pb1;
    QLabel *imgOk;
    QLabel *imgAlert;
    QTimer *FDescida;
    std::unique_ptr<TClienteAtualizacao> IdHTTP1;
    std::unique_ptr<TaskbarProgress> FProgresso;
};

// Opens an address in the browser; an empty one, or a browser that does not
// open, is told in a box.
void AbreNoNavegador(const QString &Endereco);

namespace ConfigAtualizacao {
// Stores the download area's password protected.
void SetSenha(const QString &Senha);
// The plain password (raises when it cannot be opened).
QString Senha();
} // namespace ConfigAtualizacao

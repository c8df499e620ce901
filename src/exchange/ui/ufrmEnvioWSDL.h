#pragma once
// The send window "Envio de mensagens direto para a Operadora": shows the
// message being sent, posts every message on the first click of the button,
// keeps the status transcript and closes on the second click.

#include "exchange/uEnvioWSDL.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfrmEnvioWSDL : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEnvioWSDL(QWidget *parent = nullptr);

    void SetMensagens(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados = {});
    void MostrarMensagem(int i);
    void EnviarTodas();
    TEnvioWSDL &Envio() { return FEnvio; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Button1Click();

    QLineEdit *edTipoMensagem;
    QLineEdit *edNomeArquivo;
    QLineEdit *edURLWSDL;
    QPushButton *Button1;
    QProgressBar *ProgressBar1;
    QPlainTextEdit *mmoStatus;
    int FCliques = 0;
    bool FEnviando = false;
    TEnvioWSDL FEnvio;
};

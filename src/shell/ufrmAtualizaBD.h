#pragma once
// The schema-upgrade window: shows the stored version, and on "Atualizar"
// runs the upgrade steps up to the current version, then restarts the
// program, or writes the dated error file in the program folder and ends it.

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDM_Atualiza;

class TfrmAtualizaBD : public QDialog {
    Q_OBJECT
public:
    // Closes the shared connection and creates the data module, which opens
    // it again (raises when that fails).
    explicit TfrmAtualizaBD(QWidget *parent = nullptr);
    ~TfrmAtualizaBD() override;

    int iVersaoDados = 0;

    // The restart after a successful upgrade (start the program again); tests replace it.
    static std::function<void()> &ReiniciarAplicacao();
    // Support address named by the error box.
    static QString EmailSuporte();
    // The error box's text: the error file by its full path, or why it could
    // not be written; without a support address, no e-mail sentence.
    static QString TextoErros(const QString &Arquivo, const QString &FalhaGravacao, const QString &Email);

    TDM_Atualiza *DM() const { return FDM.get(); }

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    std::unique_ptr<TDM_Atualiza> FDM;
    QLabel *Label3 = nullptr;
    QLabel *lbDatabase = nullptr;
    QPlainTextEdit *Status = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lbUsers = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *Button1 = nullptr;
    bool FShown = false;
};

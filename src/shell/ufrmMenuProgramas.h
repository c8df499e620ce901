#pragma once
// The panel of entries that opens beside the main window's buttons: one
// group of the fixed menu table, each entry opening a registered screen, a
// presenter or one of the fixed actions.

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

class QLabel;

// One row of the menu table; a row without target is an empty line.
struct TLinhaMenu {
    int Linha;         // the row's number (entries are named "lblMenu" and this number)
    int Grupo;         // 1 to 6, the main window's buttons
    QString Alvo;      // class or action name
    QString Caption;
};
const std::vector<TLinhaMenu> &TabelaMenu();

// The contratado registration, installed by its screen when it is part of
// the program: InsertNew registers a new contratado, Update edits the one
// with the given key.
struct TCadastroContratado {
    std::function<void()> InsertNew;
    std::function<void(int IdContratado)> Update;
};
TCadastroContratado InstalaCadastroContratado(TCadastroContratado cadastro);

class TfrmMenuProgramas : public QFrame {
    Q_OBJECT
public:
    // A child of the main window, placed at 271,53 of its client area.
    explicit TfrmMenuProgramas(QWidget *Owner);

    int Tag() const { return FTag; }
    void SetTag(int grupo) { FTag = grupo; }

    // Builds the group's entries (done once, when first shown).
    void FormShow();
    // Runs an entry's target: the contratado requirement, then the dispatch.
    void LabelClick(QLabel *label);
    void ExecutaAlvo(const QString &Alvo);

    // Opens the contratado registration: insert while none is registered, else update.
    static void AbreCadastroContratado();

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void Despacha(const QString &Alvo);
    QString EscolheArquivoXML();

    int FTag = 0;
    bool FMontado = false;
};

#pragma once
// The main window: a borderless rounded window painted by its background,
// with the six buttons that open the program menu on their group. It fades
// in and out, is dragged by its background, opens the manual on F1 from
// any screen and opens TISS files dropped on it or on the other screens.

#include "shell/ufrmMenuProgramas.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QMimeData;
class QStatusBar;
class QTimer;
class TBotaoFigura;
class TStatusBarTaskbarDisplay;

class TfrmMenuPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMenuPrincipal(QWidget *parent = nullptr);
    ~TfrmMenuPrincipal() override;

    // Opens the program menu on the group of the button (its Tag, 1 to 6).
    void btnGUIASClick(TBotaoFigura *botao);
    // Starts the fade-out that closes the window.
    void btnFecharClick();

    // Files dropped on any screen: one opens at once, several are listed.
    static void PegarArquivoArrastato(const QStringList &Arquivos, QWidget *Dono = nullptr);
    // The local files of a drop.
    static QStringList ArquivosDoArraste(const QMimeData *dados);

    TfrmMenuProgramas *frmSubMenu() const { return m_subMenu; }
    TBotaoFigura *btnPressed() const { return m_btnPressed; }
    const QString &VERSAO() const { return FVERSAO; }
    int Opacidade() const { return FOpacidade; }
    QStatusBar *BarraProgresso() const { return stbProgresso; }
    // The TUSS tables' stamp of this version (setting UPT_TABELAS).
    static constexpr const char *kCarimboTUSS = "062022";
    // True unless the system reports no network; asked through the network
    // module, loaded here if it was not (raises when it cannot be).
    static bool EstaConectado();

public slots:
    // Restores the window when minimised and brings it to the front.
    void TrazerParaFrente();

signals:
    // The window has faded out and closed: the program ends, whatever other windows are open.
    void Fechada();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void FormShow();
    void FormActivate();
    void TimerTimer();
    void AplicaOpacidade();
    // Shows lblNewVersion when a newer version is published; asked once the window has first painted.
    void VerificaAtualizacao();
    // The TUSS table question, asked until the stamp is stored.
    void VerificaTabelasTUSS();
    void lblNewVersionClick();
    bool AppEvtsMessage(QObject *o, QEvent *e);

    QString FVERSAO;
    int FOpacidade = 0;
    int FTimerTag = 0;   // 0 fades in, 1 fades out
    bool FFechar = false;
    bool FMostrado = false;
    bool FAtualizacaoPedida = false;
    bool FPerguntandoTUSS = false;
    bool FIgnorarAtivacao = false;
    QPoint FArraste;
    QTimer *Timer;
    QLabel *img1;
    TBotaoFigura *btnFechar;
    TBotaoFigura *ImageButton[6];
    QLabel *lblNewVersion;
    QLabel *lbVersao;
    QLabel *lblVersaoTISS;
    QLabel *lb1;
    QFrame *shp1;
    QFrame *shp3;
    QFrame *shp4;
    QPointer<TfrmMenuProgramas> m_subMenu;
    TBotaoFigura *m_btnPressed = nullptr;
    // Where long operations show their progress (the taskbar button's).
    QStatusBar *stbProgresso;
    std::unique_ptr<TStatusBarTaskbarDisplay> m_progresso;
};

/*
 * Draws the frameless main window and runs what starts from it: the six menu buttons with their
 * unrolling panel, dropped files, the help key, the update notice and the question about the TUSS
 * tables. The constructor builds the parts and starts a fade-in; the first show fills in version
 * and captions, the first paint queues the update check, and each real activation may ask the TUSS
 * question. Closing goes through a fade-out driven by the same timer, and just its last step lets
 * closeEvent() through and emits Fechada. An event filter on the application sees the keys of the
 * other windows too.
 */
#include "shell/ufrmMenuPrincipal.h"

#include "core/UpdateChecker.h"
#include "core/VerInfo.h"
#include "core/uClienteAtualizacao.h"
#include "core/uConfig.h"
#include "core/uConfigMenu.h"
#include "core/uGlobal.h"
#include "shell/CheckUpdatePrograms.h"
#include "shell/ITTPMNT_ASSISTENTE_IMPORTA_TUSS.h"
#include "shell/QFHPCON_AJUDAWEB.h"
#include "shell/uBotaoFigura.h"
#include "shell/ufrmMenuProgramas.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "platform/ModuloRede.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "ui/TaskBarIcon.h"
#include "ui/uArquivosArrastados.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cmath>

// Outside the namespace below because Q_INIT_RESOURCE declares a function and does not work inside
// one. The call keeps the pictures available when they are linked from a static library.
static void CarregaImagens() { Q_INIT_RESOURCE(imagens); }

namespace {
// A row's position counts: row i becomes the button with Tag i + 1, the number handed to the
// sub-menu, so "&Cadastros" at index 3 opens menu 4. Moving a row changes which menu its caption
// opens. "top" is the button's y in the window.
struct TBotao {
    const char *caption;
    int top;
};
// The "&" marks each button's Alt key.
const TBotao kBotoes[6] = {{"&Solicitação", 87}, {"&Faturamento", 130}, {"&Manutenção", 176},
                           {"&Cadastros", 221},  {"&Visualizador TISS", 266}, {"S&obre", 312}};

// Stands in for the executable's own version when FormShow() cannot read it.
QString VersaoPrograma()
{
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral("0.0.0.0") : v;
}

// A label's colour and weight through its palette and font: a style sheet
// per label cost more at start-up than the rest of the window.
void Pinta(QLabel *l, const QColor &cor, bool negrito, bool sublinhado, const QString &familia = {})
{
    // palette() and font() are changed on copies, which take effect when set back. An empty family
    // keeps the label's own.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    QFont f = l->font();
    if (!familia.isEmpty()) f.setFamily(familia);
    f.setBold(negrito);
    f.setUnderline(sublinhado);
    l->setFont(f);
}

// A line is a frame without border, filled with its background colour; without autoFillBackground
// the palette colour would not be painted. It stays hidden until a menu button is clicked.
QFrame *linha(QWidget *pai, const char *nome)
{
    auto *f = new QFrame(pai);
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, QColor(222, 227, 237));
    f->setPalette(p);
    f->hide();
    return f;
}
} // namespace

TfrmMenuPrincipal::TfrmMenuPrincipal(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // Has to run before the first ":/imagens/" path is opened below.
    CarregaImagens();
    setObjectName(QStringLiteral("frmMenuPrincipal"));
    setWindowTitle(AppTitle());
    setAttribute(Qt::WA_TranslucentBackground);
    setAcceptDrops(true);
    setFixedSize(600, 500);
    // The window's texts in the family of its captions and logo: one family's faces to load at start.
    {
        QFont f = font();
        f.setFamily(QStringLiteral("Arial"));
        setFont(f);
    }
    if (QScreen *s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());

    QPainterPath contorno;
    contorno.addRoundedRect(QRectF(rect()), 25, 25);
    // Cuts the window to the rounded outline, so the corners outside it belong neither to the
    // picture nor to the clickable area.
    setMask(QRegion(contorno.toFillPolygon().toPolygon()));

    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(20, 20, 230, 49);
    {
        // Sized in device pixels but drawn in window units: at a ratio of 2 the pixmap is 460 x 98
        // and still covers 230 x 49, so the logo stays sharp.
        QPixmap logo(img1->size() * devicePixelRatioF());
        logo.setDevicePixelRatio(devicePixelRatioF());
        logo.fill(Qt::transparent);
        QPainter p(&logo);
        QSvgRenderer(QStringLiteral(":/imagens/logo.svg")).render(&p, QRectF(0, 0, 230, 49));
        // The painter must let go of the pixmap before the label takes it.
        p.end();
        img1->setPixmap(logo);
    }

    btnFechar = new TBotaoFigura(this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setGeometry(560, 8, 32, 32);
    btnFechar->SetFiguras(QStringLiteral(":/imagens/fechar.svg"), QStringLiteral(":/imagens/fechar_sobre.svg"), {}, {});
    connect(btnFechar, &QAbstractButton::clicked, this, &TfrmMenuPrincipal::btnFecharClick);

    shp1 = linha(this, "shp1");
    shp3 = linha(this, "shp3");
    shp4 = linha(this, "shp4");

    for (int i = 0; i < 6; ++i) {
        auto *b = new TBotaoFigura(this);
        b->setObjectName(QStringLiteral("ImageButton%1").arg(i + 1));
        b->setProperty("Tag", i + 1);
        b->setGeometry(49, kBotoes[i].top, 170, 50);
        b->SetFiguras(QStringLiteral(":/imagens/botao.svg"), QStringLiteral(":/imagens/botao_sobre.svg"),
                      QStringLiteral(":/imagens/botao_pressionado.svg"), QStringLiteral(":/imagens/botao_desabilitado.svg"));
        // The clicked signal does not tell which button sent it, so the lambda carries the button
        // along.
        connect(b, &QAbstractButton::clicked, this, [this, b] { btnGUIASClick(b); });
        ImageButton[i] = b;
    }

    lblNewVersion = new QLabel(this);
    lblNewVersion->setObjectName(QStringLiteral("lblNewVersion"));
    lblNewVersion->setGeometry(300, 400, 280, 40);
    lblNewVersion->setWordWrap(true);
    lblNewVersion->setCursor(Qt::PointingHandCursor);
    Pinta(lblNewVersion, QColor(0xff, 0xd2, 0x4d), true, false, QStringLiteral("Arial"));
    lblNewVersion->hide();
    // A QLabel has no clicked signal; eventFilter() watches for the mouse release instead. The
    // same holds for lb1 below.
    lblNewVersion->installEventFilter(this);

    lblVersaoTISS = new QLabel(this);
    lblVersaoTISS->setObjectName(QStringLiteral("lblVersaoTISS"));
    lblVersaoTISS->setGeometry(20, 440, 200, 18);
    Pinta(lblVersaoTISS, Qt::white, true, false);
    // Mouse events fall through to the window, so it can be dragged by this text too.
    lblVersaoTISS->setAttribute(Qt::WA_TransparentForMouseEvents);

    lbVersao = new QLabel(QStringLiteral("0.0.0.0"), this);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    lbVersao->setGeometry(20, 460, 200, 18);
    Pinta(lbVersao, Qt::white, false, false);

    stbProgresso = new QStatusBar(this);
    stbProgresso->setObjectName(QStringLiteral("stbProgresso"));
    stbProgresso->setSizeGripEnabled(false);
    stbProgresso->setGeometry(230, 458, 200, 22);
    m_progresso = std::make_unique<TStatusBarTaskbarDisplay>(stbProgresso);

    lb1 = new QLabel(QStringLiteral("Visite nosso site"), this);
    lb1->setObjectName(QStringLiteral("lb1"));
    lb1->setGeometry(443, 460, 140, 18);
    lb1->setCursor(Qt::PointingHandCursor);
    Pinta(lb1, QColor(0xcf, 0xe2, 0xf3), false, true);
    lb1->installEventFilter(this);

    // FormCreate: fade in from nothing.
    lblVersaoTISS->setText(QStringLiteral("4.03.00"));
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(15);
    connect(Timer, &QTimer::timeout, this, &TfrmMenuPrincipal::TimerTimer);
    FTimerTag = 0;
    FOpacidade = 0;
    // Applied before the window is shown, so it does not flash at full opacity first.
    AplicaOpacidade();
    Timer->start();

    // On the application, so that AppEvtsMessage() gets the keys of every window and not just of
    // this one.
    qApp->installEventFilter(this);
    // Files dropped on the list and edit screens come here too.
    SetArquivosArrastadosHandler([this](const QStringList &arquivos) {
        // Run from the event loop once the drop is over; with this window as context, the call is
        // dropped if the window is gone by then.
        QTimer::singleShot(0, this, [this, arquivos] { PegarArquivoArrastato(arquivos, this); });
    });
}

TfrmMenuPrincipal::~TfrmMenuPrincipal()
{
    // The handler holds this window's pointer, so it is taken away before anything is torn down.
    SetArquivosArrastadosHandler({});
    qApp->removeEventFilter(this);
    // Released while the status bar it was given still exists; the child widgets go later, in the
    // base destructor.
    m_progresso.reset();
    delete m_subMenu.data();
}

// FOpacidade runs from 0 to 255 and the window wants 0 to 1: 252 gives about 0.99.
void TfrmMenuPrincipal::AplicaOpacidade() { setWindowOpacity(FOpacidade / 255.0); }

void TfrmMenuPrincipal::TimerTimer()
{
    // Tag 0 fades in. Steps of 9 go from 0 to 252 in 28 ticks, and the 29th sets 255 and stops:
    // about 435 ms at 15 ms a tick.
    if (FTimerTag == 0) {
        if (FOpacidade < 251) FOpacidade += 9;
        else {
            FOpacidade = 255;
            Timer->stop();
        }
        AplicaOpacidade();
        return;
    }
    // Any other tag fades out. From 255, 28 steps of 9 lead to 3, and the next tick closes the
    // window. FFechar must be set before close(), or closeEvent() would refuse and start the fade
    // again.
    if (FOpacidade > 8) {
        FOpacidade -= 9;
        AplicaOpacidade();
    } else {
        Timer->stop();
        FFechar = true;
        close();
    }
}

void TfrmMenuPrincipal::btnFecharClick()
{
    // Just turns the direction round: clicked during the fade-in, it goes on from the opacity
    // reached so far. A further click restarts the running timer and does no harm.
    FTimerTag = 1;
    Timer->setInterval(15);
    Timer->start();
}

void TfrmMenuPrincipal::closeEvent(QCloseEvent *e)
{
    // The window always leaves by fading out.
    if (!FFechar) {
        e->ignore();
        btnFecharClick();
        return;
    }
    QWidget::closeEvent(e);
    // The start-up connects this signal to the application's quit, so the program ends here even
    // with another window open.
    emit Fechada();
}

void TfrmMenuPrincipal::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
        btnFecharClick();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TfrmMenuPrincipal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(QStringLiteral(":/imagens/fundo.svg")).render(&p, QRectF(rect()));
    // The update check (the network's plug-ins, TLS, the server) waits until the window is on the screen.
    if (!FAtualizacaoPedida) {
        FAtualizacaoPedida = true;
        QTimer::singleShot(0, this, &TfrmMenuPrincipal::VerificaAtualizacao);
    }
}

void TfrmMenuPrincipal::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    // The distance from the window's corner to the pointer: pressed at (500, 300) with the window
    // at (400, 250) it is (100, 50), and mouseMoveEvent() keeps that distance.
    FArraste = e->globalPosition().toPoint() - frameGeometry().topLeft();
    // When the window system takes over the move, the distance is cleared and mouseMoveEvent()
    // leaves the window alone.
    if (windowHandle() && windowHandle()->startSystemMove()) FArraste = {};
}

void TfrmMenuPrincipal::mouseMoveEvent(QMouseEvent *e)
{
    // Where the window system does not move the window itself.
    if ((e->buttons() & Qt::LeftButton) && !FArraste.isNull()) move(e->globalPosition().toPoint() - FArraste);
}

void TfrmMenuPrincipal::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The window can be shown again, as TrazerParaFrente() does; its contents are set up on the
    // first show.
    if (!FMostrado) {
        FMostrado = true;
        FormShow();
    }
}

void TfrmMenuPrincipal::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // The event comes for gaining and for losing the activation alike; isActiveWindow() tells them
    // apart.
    if (e->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        // The TUSS question's own box gives the activation back when it closes: that is no new activation.
        if (FPerguntandoTUSS) FIgnorarAtivacao = true;
        return;
    }
    // Uses up the mark left when the question's box took the activation: the first return is
    // skipped, the next one counts again.
    if (FIgnorarAtivacao) {
        FIgnorarAtivacao = false;
        return;
    }
    FormActivate();
}

void TfrmMenuPrincipal::FormShow()
{
    try {
        FVERSAO = VersaoDoArquivo(Shell::executablePath());
    } catch (const EVelmorante &) {
        // A version that cannot be read from the executable is no reason to stop the window from
        // opening.
        FVERSAO = VersaoPrograma();
    }
    lbVersao->setText(FVERSAO);
    for (int i = 0; i < 6; ++i) ImageButton[i]->DesenhaTextoBotao(QString::fromUtf8(kBotoes[i].caption), QStringLiteral("Arial"), 10);
    // Tab goes down the buttons, then to the close button; the first one starts with the keys.
    for (int i = 0; i < 5; ++i) setTabOrder(ImageButton[i], ImageButton[i + 1]);
    setTabOrder(ImageButton[5], btnFechar);
    ImageButton[0]->setFocus(Qt::OtherFocusReason);
    // The three lines join the clicked button to the panel: a stub at the button's right, a
    // vertical at x = 240 and a stub at y = 96 towards the panel. These are starting positions;
    // btnGUIASClick() moves the first and stretches the second.
    shp1->setGeometry(221, 157, 20, 1);
    shp3->setGeometry(240, 96, 1, 62);
    shp4->setGeometry(241, 96, 88, 1);
    shp1->hide();
    shp3->hide();
    shp4->hide();
}

void TfrmMenuPrincipal::FormActivate() { VerificaTabelasTUSS(); }

bool TfrmMenuPrincipal::EstaConectado() { return ModuloRede::Funcoes().Conectado(); }

void TfrmMenuPrincipal::VerificaAtualizacao()
{
    // Without a server there is nothing to ask: the network module stays unloaded.
    if (ConfigAtualizacao::Servidor().isEmpty()) return;
    // Started by a timer, so no exception may leave this method; without a connection or an answer
    // the window simply shows no notice.
    try {
        if (!EstaConectado()) return;
        TUpdateChecker checker;
        const QString publicada = checker.VersaoSite();
        // The argument order matters: our own version first, the published one second.
        if (TUpdateChecker::VersaoMaisNova(VersaoDoArquivo(checker.FileName()), publicada)) {
            lblNewVersion->setText(QStringLiteral("Baixe agora a nova versão\r\n") + publicada);
            lblNewVersion->setVisible(true);
        }
    } catch (...) {
        // No published version, or none of our own: the label keeps its state.
    }
}

void TfrmMenuPrincipal::lblNewVersionClick()
{
    TfrmCheckUpdate atualizacao(this);
    atualizacao.exec();
}

void TfrmMenuPrincipal::VerificaTabelasTUSS()
{
    // The box and the assistant run event loops of their own, in which a new activation could lead
    // back here; the flag stops a second question.
    if (FPerguntandoTUSS) return;
    if (GetConfig().getSystemValue(QStringLiteral("UPT_TABELAS")) == QLatin1String(kCarimboTUSS)) return;
    FPerguntandoTUSS = true;
    // Clears the flag on every way out, by return or by exception. It is held by reference and
    // lasts until the assistant has closed as well.
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{FPerguntandoTUSS};
    NotifyRequest r;
    r.title = QStringLiteral("Atualização de Tabelas de Procedimentos");
    r.text = QStringLiteral("Existe uma atualização das \"Tabelas de Procedimentos\"\r\nDeseja fazer agora?");
    r.icon = NotifyIcon::Question;
    r.buttons = int(NotifyButton::Yes) | int(NotifyButton::No);
    r.defaultButton = NotifyButton::No;
    r.owner = this;
    // Any answer but Yes leaves the stamp as it was, so a later activation asks again.
    if (Notify::message(r) != NotifyButton::Yes) return;
    // Stored first: the question is asked once per stamp, whatever the import's outcome.
    GetConfig().setSystemValue(QStringLiteral("UPT_TABELAS"), QString::fromLatin1(kCarimboTUSS));
    TITTMNT_ASSISTENTE_TUSS assistente(this);
    assistente.exec();
}

void TfrmMenuPrincipal::btnGUIASClick(TBotaoFigura *botao)
{
    // The button of the open panel is disabled; opening another one frees it first, so at most one
    // stays disabled.
    if (m_btnPressed) {
        m_btnPressed->ReEnable();
        m_btnPressed = nullptr;
    }
    // Removes the earlier panel; on a null pointer the delete does nothing.
    delete m_subMenu.data();

    auto *menu = new TfrmMenuProgramas(this);
    menu->SetTag(botao->property("Tag").toInt());
    menu->FormShow();
    m_subMenu = menu;
    menu->show();
    menu->raise();

    m_btnPressed = botao;
    botao->setEnabled(false);

    // Half the button's height of 50 brings the line to its middle: for the button at 130 it lies
    // at y = 155.
    shp1->move(shp1->x(), botao->y() + 25);
    shp1->show();
    shp3->show();
    shp4->show();
    // The vertical reaches from y = 96 down to the button's line: 59 pixels for the button at 130,
    // 241 for the one at 312.
    shp3->resize(shp3->width(), shp1->y() - shp3->y());

    // Unroll the panel downwards.
    const int h = menu->height();
    menu->resize(qRound(width() / 2.0), 0);
    const int n = qRound(h / 3.0);
    // Grows by 3 pixels a round: for a height of 200 there are 67 rounds, the last at 198, and the
    // resize after the loop sets the exact 200. processEvents() lets a click on another button in,
    // which deletes this panel; the comparison then ends the loop before the old pointer is used
    // again.
    for (int i = 0; i < n && m_subMenu == menu; ++i) {
        menu->resize(menu->width(), 3 * i);
        QCoreApplication::processEvents();
    }
    if (m_subMenu == menu) menu->resize(menu->width(), h);
}

QStringList TfrmMenuPrincipal::ArquivosDoArraste(const QMimeData *dados)
{
    QStringList arquivos;
    // Without data or addresses the list is empty, and addresses that are not local files, such as
    // web links, are left out.
    if (!dados || !dados->hasUrls()) return arquivos;
    for (const QUrl &u : dados->urls())
        if (u.isLocalFile()) arquivos << u.toLocalFile();
    return arquivos;
}

void TfrmMenuPrincipal::PegarArquivoArrastato(const QStringList &Arquivos, QWidget *Dono)
{
    if (Arquivos.isEmpty()) return;
    // Covers the adding of the files and is undone before the viewer opens, which would otherwise
    // run under the drag cursor.
    QApplication::setOverrideCursor(Qt::DragCopyCursor);
    TfrmSelectViewFilesTiss viewer(Dono);
    for (const QString &a : Arquivos) viewer.AdicionaArquivo(a);
    QApplication::restoreOverrideCursor();
    // A single file is shown directly and several open the viewer's own window. constFirst() needs
    // a non-empty list, which the check at the top ensures.
    if (Arquivos.size() < 2) viewer.ShowFile(Arquivos.constFirst(), Dono);
    else viewer.exec();
}

void TfrmMenuPrincipal::dragEnterEvent(QDragEnterEvent *e)
{
    // Qt sends no drop to a window that did not accept the drag, so one without local files is
    // turned away here.
    if (!ArquivosDoArraste(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TfrmMenuPrincipal::dropEvent(QDropEvent *e)
{
    const QStringList arquivos = ArquivosDoArraste(e->mimeData());
    if (arquivos.isEmpty()) return;
    e->acceptProposedAction();
    // Opened after the drop has finished, so the source is not held while the viewer runs.
    QTimer::singleShot(0, this, [this, arquivos] { PegarArquivoArrastato(arquivos, this); });
}

bool TfrmMenuPrincipal::eventFilter(QObject *o, QEvent *e)
{
    // This filter sits on the label and on the application, and the application's runs first:
    // returning true ends the event there, so one click acts once.
    if (o == lblNewVersion && e->type() == QEvent::MouseButtonRelease) {
        lblNewVersionClick();
        return true;
    }
    if (o == lb1 && e->type() == QEvent::MouseButtonRelease) {
        AbreNoNavegador(ConfigMenu::SitePublicador());
        return true;
    }
    return AppEvtsMessage(o, e);
}

bool TfrmMenuPrincipal::AppEvtsMessage(QObject *o, QEvent *e)
{
    // A key press also passes through the window object that is not a widget; looking at widgets
    // alone keeps F1 from being handled there as well.
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
    auto *k = static_cast<QKeyEvent *>(e);
    QWidget *ativa = QApplication::activeWindow();
    // The help window keeps its own keys, so F1 inside it does not open a second one on top.
    if (!ativa || qobject_cast<TQFHCON_AJUDAWEB *>(ativa)) return false;
    if (k->key() == Qt::Key_F1) {
        TQFHCON_AJUDAWEB ajuda;
        ajuda.SetURL(TQFHCON_AJUDAWEB::PaginaPrincipalManual());
        ajuda.exec();
        return true;
    }
    // Swallows Ctrl+N before the focused widget sees it.
    if (k->key() == Qt::Key_N && (k->modifiers() & Qt::ControlModifier)) return true;
    return false;
}

void TfrmMenuPrincipal::TrazerParaFrente()
{
    // Just a minimised window is restored. The start-up calls this when a second copy of the
    // program asks the running one to come forward.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

#include "ui/uTeclasDoLocalizador.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstring>

namespace {

using EventoTecla = std::array<char, sizeof(xcb_key_press_event_t)>;

struct TTeclaRetida {
    EventoTecla Evento{};
    xcb_window_t Janela = XCB_NONE;   // typed into; once sent, where it was sent
};

class TTeclasDoLocalizador : public QAbstractNativeEventFilter {
public:
    explicit TTeclasDoLocalizador(xcb_connection_t *Conexao)
        : m_conexao(Conexao), m_raiz(xcb_setup_roots_iterator(xcb_get_setup(Conexao)).data->root)
    {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [this](QWindow *) { entrega(); });
    }

    void Espera(QWidget *Finder)
    {
        if (m_pedidos > 0) m_anexado = true;
        if (m_localizador == Finder) return;
        m_localizador = Finder;
        QObject::connect(Finder, &QObject::destroyed, qApp, [this] { entrega(); });
    }

    void Pede()
    {
        if (m_pedidos++ > 0) return;
        m_anexado = false;
        m_modalDoPedido = QApplication::activeModalWidget();
        recolheAsJaLidas();
    }

    void FimDoPedido()
    {
        if (m_pedidos > 0 && --m_pedidos == 0) m_anexado = false;
        entrega();
    }

    bool nativeEventFilter(const QByteArray &Tipo, void *Mensagem, qintptr *) override
    {
        if (Tipo != "xcb_generic_event_t") return false;
        auto *ev = static_cast<xcb_generic_event_t *>(Mensagem);
        const uint8_t tipo = ev->response_type & 0x7f;
        if (tipo != XCB_KEY_PRESS && tipo != XCB_KEY_RELEASE) return false;
        const auto *k = reinterpret_cast<const xcb_key_press_event_t *>(ev);
        if (!m_aCaminho.isEmpty() && (ev->response_type & 0x80) && k->event == m_aCaminho.first().Janela
            && Mesma(*k, m_aCaminho.first().Evento)) {
            // One of ours came back: Qt delivers it where it was sent.
            m_aCaminho.removeFirst();
            if (m_aCaminho.isEmpty()) entrega();
            return false;
        }
        if (!Retem()) return false;
        TTeclaRetida r;
        std::memcpy(r.Evento.data(), ev, r.Evento.size());
        r.Janela = k->event;
        m_retidas.append(r);
        entrega();
        return true;
    }

private:
    // Keys Qt read in the same batch as the one that asked for the finder
    // have passed this filter already and wait in Qt's own queue; handed out
    // once the finder is modal they would go to the window it blocks, and Qt
    // drops them there. They are handed out now, while nothing blocks that
    // window, taken back before any widget sees them, and held ahead of
    // those typed later.
    class TRecolhe : public QObject {
    public:
        explicit TRecolhe(TTeclasDoLocalizador &Dono) : m_dono(Dono) { qApp->installEventFilter(this); }
        ~TRecolhe() override { qApp->removeEventFilter(this); }

        bool eventFilter(QObject *Alvo, QEvent *Evento) override
        {
            const QEvent::Type t = Evento->type();
            if ((t != QEvent::KeyPress && t != QEvent::KeyRelease) || !Evento->spontaneous()) return false;
            const auto *k = static_cast<const QKeyEvent *>(Evento);
            QWindow *janela = qobject_cast<QWindow *>(Alvo);
            if (!janela)
                if (auto *w = qobject_cast<QWidget *>(Alvo)) janela = w->window()->windowHandle();
            if (!janela || !janela->handle() || k->nativeScanCode() == 0) return false;
            TTeclaRetida r;
            auto *x = reinterpret_cast<xcb_key_press_event_t *>(r.Evento.data());
            x->response_type = t == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
            x->detail = xcb_keycode_t(k->nativeScanCode());
            x->time = xcb_timestamp_t(k->timestamp());
            x->root = m_dono.m_raiz;
            x->event = xcb_window_t(janela->winId());
            x->child = XCB_NONE;
            x->state = uint16_t(k->nativeModifiers());
            x->same_screen = 1;
            r.Janela = x->event;
            m_dono.m_retidas.insert(m_recolhidas++, r);
            return true;
        }

    private:
        TTeclasDoLocalizador &m_dono;
        qsizetype m_recolhidas = 0;
    };

    void recolheAsJaLidas()
    {
        TRecolhe recolhe(*this);
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    }

    static bool Mesma(const xcb_key_press_event_t &a, const EventoTecla &b)
    {
        const auto *e = reinterpret_cast<const xcb_key_press_event_t *>(b.data());
        return (a.response_type & 0x7f) == (e->response_type & 0x7f) && a.detail == e->detail && a.time == e->time
            && a.state == e->state;
    }

    // The finder is on screen as the active modal window.
    QWindow *janelaDoLocalizador() const
    {
        if (!m_localizador || QApplication::activeModalWidget() != m_localizador) return nullptr;
        if (QApplication::activePopupWidget()) return nullptr;
        QWindow *w = m_localizador->windowHandle();
        return w && w->handle() ? w : nullptr;
    }

    // Asked for and still being made: whatever is typed is the finder's. A
    // box that shows instead takes the keys as it would.
    bool porVir() const { return m_pedidos > 0 && !m_anexado && QApplication::activeModalWidget() == m_modalDoPedido.data(); }

    bool Retem() const
    {
        // While ours are on their way, a newer key waits behind them.
        if (!m_aCaminho.isEmpty() || !m_retidas.isEmpty()) return true;
        if (porVir()) return true;
        // Until the finder holds the keyboard Qt would give the key to the window it blocks.
        QWindow *janela = janelaDoLocalizador();
        return janela && QGuiApplication::focusWindow() != janela;
    }

    // Sends the held keys through the X server, so they come back after
    // anything already queued and Qt reads them as its own: to the finder
    // once it has the keyboard; when no finder is to take them, to the
    // window that has it now (else the one they were typed into).
    void entrega()
    {
        if (m_retidas.isEmpty() || !m_aCaminho.isEmpty()) return;
        xcb_window_t para = XCB_NONE;
        if (QWindow *janela = janelaDoLocalizador()) {
            if (QGuiApplication::focusWindow() != janela) return;
            para = xcb_window_t(janela->winId());
        } else if (porVir()) {
            return;
        } else {
            // The modal window on top once it has the keyboard, else the window that has it.
            QWidget *modal = QApplication::activeModalWidget();
            QWindow *alvo = modal ? modal->windowHandle() : QGuiApplication::focusWindow();
            if (modal && QGuiApplication::focusWindow() != alvo) return;
            if (alvo && alvo->handle()) para = xcb_window_t(alvo->winId());
        }
        for (TTeclaRetida &r : m_retidas) {
            if (para != XCB_NONE) r.Janela = para;
            auto *k = reinterpret_cast<xcb_key_press_event_t *>(r.Evento.data());
            k->response_type &= 0x7f;
            k->event = r.Janela;
            k->child = XCB_NONE;
            xcb_send_event(m_conexao, 0, r.Janela, 0, r.Evento.data());
        }
        m_aCaminho = m_retidas;
        m_retidas.clear();
        xcb_flush(m_conexao);
    }

    xcb_connection_t *m_conexao;
    xcb_window_t m_raiz;
    QPointer<QWidget> m_localizador;
    int m_pedidos = 0;
    bool m_anexado = false;   // the finder of the running request has shown
    QPointer<QWidget> m_modalDoPedido;   // the modal window the request came from
    QList<TTeclaRetida> m_retidas;
    QList<TTeclaRetida> m_aCaminho;   // sent, not back yet
};

TTeclasDoLocalizador *guarda()
{
    static TTeclasDoLocalizador *g = []() -> TTeclasDoLocalizador * {
        auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection()) return nullptr;
        auto *t = new TTeclasDoLocalizador(x11->connection());
        qApp->installNativeEventFilter(t);
        return t;
    }();
    return g;
}

} // namespace

void GuardaTeclasParaOLocalizador(QWidget *Finder)
{
    if (TTeclasDoLocalizador *g = guarda()) g->Espera(Finder);
}

TPedidoDeLocalizador::TPedidoDeLocalizador()
{
    if (TTeclasDoLocalizador *g = guarda()) g->Pede();
}

TPedidoDeLocalizador::~TPedidoDeLocalizador()
{
    if (TTeclasDoLocalizador *g = guarda()) g->FimDoPedido();
}

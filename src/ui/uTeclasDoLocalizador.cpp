#include "ui/uTeclasDoLocalizador.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstring>

namespace {

using EventoTecla = std::array<char, sizeof(xcb_key_press_event_t)>;

class TTeclasDoLocalizador : public QAbstractNativeEventFilter {
public:
    explicit TTeclasDoLocalizador(xcb_connection_t *Conexao) : m_conexao(Conexao)
    {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [this](QWindow *) { entrega(); });
    }

    void Espera(QWidget *Finder)
    {
        if (m_localizador == Finder) return;
        m_localizador = Finder;
        m_retidas.clear();
        m_aCaminho.clear();
    }

    bool nativeEventFilter(const QByteArray &Tipo, void *Mensagem, qintptr *) override
    {
        if (Tipo != "xcb_generic_event_t" || !m_localizador) return false;
        auto *ev = static_cast<xcb_generic_event_t *>(Mensagem);
        const uint8_t tipo = ev->response_type & 0x7f;
        if (tipo != XCB_KEY_PRESS && tipo != XCB_KEY_RELEASE) return false;
        QWindow *janela = janelaDoLocalizador();
        if (!janela) {
            m_localizador = nullptr;
            m_retidas.clear();
            m_aCaminho.clear();
            return false;
        }
        const auto *k = reinterpret_cast<const xcb_key_press_event_t *>(ev);
        if (!m_aCaminho.isEmpty() && (ev->response_type & 0x80) && k->event == janela->winId()
            && Mesma(*k, m_aCaminho.first())) {
            // One of ours came back: Qt delivers it to the finder.
            m_aCaminho.removeFirst();
            if (m_aCaminho.isEmpty()) entrega();
            return false;
        }
        // Until the finder holds the keyboard Qt would give the key to the
        // blocked window; while ours are on their way, a newer key waits behind them.
        if (QGuiApplication::focusWindow() == janela && m_aCaminho.isEmpty() && m_retidas.isEmpty()) return false;
        EventoTecla copia;
        std::memcpy(copia.data(), ev, copia.size());
        m_retidas.append(copia);
        entrega();
        return true;
    }

private:
    static bool Mesma(const xcb_key_press_event_t &a, const EventoTecla &b)
    {
        const auto *e = reinterpret_cast<const xcb_key_press_event_t *>(b.data());
        return (a.response_type & 0x7f) == e->response_type && a.detail == e->detail && a.time == e->time
            && a.state == e->state;
    }

    QWindow *janelaDoLocalizador() const
    {
        if (!m_localizador || QApplication::activeModalWidget() != m_localizador) return nullptr;
        if (QApplication::activePopupWidget()) return nullptr;
        QWindow *w = m_localizador->windowHandle();
        return w && w->handle() ? w : nullptr;
    }

    // Sends the held keys to the finder's window through the X server, so
    // they come back after anything already queued and Qt reads them as its own.
    void entrega()
    {
        QWindow *janela = janelaDoLocalizador();
        if (!janela || m_retidas.isEmpty() || !m_aCaminho.isEmpty() || QGuiApplication::focusWindow() != janela) return;
        const auto destino = xcb_window_t(janela->winId());
        for (EventoTecla &e : m_retidas) {
            auto *k = reinterpret_cast<xcb_key_press_event_t *>(e.data());
            k->response_type &= 0x7f;
            k->event = destino;
            k->child = XCB_NONE;
            xcb_send_event(m_conexao, 0, destino, 0, e.data());
        }
        m_aCaminho = m_retidas;
        m_retidas.clear();
        xcb_flush(m_conexao);
    }

    xcb_connection_t *m_conexao;
    QPointer<QWidget> m_localizador;
    QList<EventoTecla> m_retidas;
    QList<EventoTecla> m_aCaminho;   // sent to the finder, not back yet
};

} // namespace

void GuardaTeclasParaOLocalizador(QWidget *Finder)
{
    static TTeclasDoLocalizador *guarda = [] () -> TTeclasDoLocalizador * {
        auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection()) return nullptr;
        auto *g = new TTeclasDoLocalizador(x11->connection());
        qApp->installNativeEventFilter(g);
        return g;
    }();
    if (guarda) guarda->Espera(Finder);
}

/*
 * Runs a worker thread with its own X connection and turns each character of the text into a key
 * press and a release, sent to the window that has the focus at that moment. CodigoDe finds the
 * key in the server's keyboard map and Envia builds and sends the event. A character without a key
 * is skipped but still takes its interval. The destructor goes through Espera, so destroying the
 * object blocks until the whole text has been gone through.
 */
#include "ui/support/DigitadorX.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Tecla {
    // 0 means that no key was found: X keycodes start at 8.
    xcb_keycode_t codigo = 0;
    bool maiuscula = false;
};

// Compares only the first symbol of each key, the unshifted one: 'A' is searched as 'a' and comes
// back with maiuscula set. A character found only on a shifted level gives code 0.
Tecla CodigoDe(xcb_connection_t *c, QChar ch)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int primeiro = setup->min_keycode, n = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapa(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, xcb_keycode_t(primeiro), uint8_t(n)), nullptr),
        &std::free);
    if (!mapa) return {};
    const xcb_keysym_t *simbolos = xcb_get_keyboard_mapping_keysyms(mapa.get());
    const int porTecla = mapa->keysyms_per_keycode;
    const bool maiuscula = ch.isUpper();
    // Esc, Tab and Enter are the keys besides the printable ones the tests need.
    const xcb_keysym_t procurado = ch == QChar(0x1b) ? xcb_keysym_t(0xff1b)
                                   : ch == QChar(u'\t') ? xcb_keysym_t(0xff09)
                                   : ch == QChar(u'\r') ? xcb_keysym_t(0xff0d)
                                                        : xcb_keysym_t(ch.toLower().unicode());
    // The symbols lie in rows of porTecla. With min_keycode 8 and 7 symbols per key, the row of
    // keycode 38 starts at index 30 * 7 = 210.
    for (int i = 0; i < n; ++i)
        if (simbolos[i * porTecla] == procurado) return {xcb_keycode_t(primeiro + i), maiuscula};
    return {};
}

void Envia(xcb_connection_t *c, xcb_window_t raiz, uint8_t tipo, const Tecla &t)
{
    // Asked again for each event, so a change of focus takes effect from the next event on.
    xcb_get_input_focus_reply_t *foco = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t destino = foco ? foco->focus : XCB_NONE;
    std::free(foco);
    // Neither value is a window that could receive the event, so the key is dropped.
    if (destino == XCB_NONE || destino == XCB_INPUT_FOCUS_POINTER_ROOT) return;
    xcb_key_press_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = tipo;
    ev.detail = t.codigo;
    ev.time = XCB_CURRENT_TIME;
    ev.root = raiz;
    ev.event = destino;
    ev.child = XCB_NONE;
    ev.same_screen = 1;
    ev.state = t.maiuscula ? XCB_MOD_MASK_SHIFT : 0;
    // With an empty event mask the server delivers to the client that created the window, whatever
    // events it selected.
    xcb_send_event(c, 0, destino, 0, reinterpret_cast<const char *>(&ev));
    // xcb buffers requests; without the flush the key could stay in the buffer during the pause.
    xcb_flush(c);
}

} // namespace

DigitadorX::DigitadorX(const QString &Texto, int IntervaloMs)
{
    m_thread = std::thread([this, Texto, IntervaloMs] {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(c)) {
            const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
            for (QChar ch : Texto) {
                const Tecla t = CodigoDe(c, ch);
                if (t.codigo) {
                    Envia(c, raiz, XCB_KEY_PRESS, t);
                    Envia(c, raiz, XCB_KEY_RELEASE, t);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(IntervaloMs));
            }
        }
        // Needed after a failed connection too: xcb_connect returns an object even then, and this
        // frees it.
        xcb_disconnect(c);
        m_terminou = true;
    });
}

DigitadorX::~DigitadorX() { Espera(); }

void DigitadorX::Espera()
{
    // The check lets a test call Espera itself and the destructor call it again.
    if (m_thread.joinable()) m_thread.join();
}

#pragma once
// Keeps the keys typed while a find screen opens. Under X the keys typed
// between the key that opened the finder and the moment the finder holds
// the keyboard come addressed to the window it now blocks (or reach the
// field the finder was asked from while it is being made), and Qt drops them
// there: "Juiz de Fora" arrived as "Jiz de Fora". From the moment the finder
// is asked for they are held and handed to the finder, in the order typed,
// once it has the keyboard; when no finder opens, they go back, in order, to
// the window they were typed into.

class QWidget;

// The finder about to show (its show calls it). A no-op off the X platform.
void GuardaTeclasParaOLocalizador(QWidget *Finder);

// A finder is asked for (F4 or a letter typed in a bound field): keys are held
// from construction; at destruction, those no finder took go back to where
// they were typed.
class TPedidoDeLocalizador {
public:
    TPedidoDeLocalizador();
    ~TPedidoDeLocalizador();
    TPedidoDeLocalizador(const TPedidoDeLocalizador &) = delete;
    TPedidoDeLocalizador &operator=(const TPedidoDeLocalizador &) = delete;
};

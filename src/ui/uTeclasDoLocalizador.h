#pragma once
// Keeps the keys typed while a find screen opens. Under X the keys typed
// between the key that opened the finder and the moment the finder holds
// the keyboard still come addressed to the window it now blocks, and Qt
// drops them there: "Juiz de Fora" arrived as "Jiz de Fora". They are held
// and handed to the finder, in the order typed, once it has the keyboard.

class QWidget;

// Installs the keeper once (only on the X platform; a no-op elsewhere).
// Finder: the find screen about to open.
void GuardaTeclasParaOLocalizador(QWidget *Finder);

#pragma once
// Sizes every window to the screen it opens on, and the widths of the boxes
// that must show a name or a search text.

class QWidget;

// The window's frame inside the available area of its screen (the screen
// less the taskbar): never wider or taller, moved in when it passes an edge.
// The application runs it on every window it shows.
void AjustaJanelaNaTela(QWidget *Janela);

// The width of an edit or label that shows Caracteres average characters
// of its font, with its frame and margins.
int LarguraEmCaracteres(const QWidget *Caixa, int Caracteres);

#pragma once
// The insurer and TISS-version pickers of the lot and version windows, and
// the notice that tells where new message files lie.

#include <QString>

class QComboBox;

// Insurers that have guides in no lot, after the row "0 - TODAS"; the id is the item data.
void PreencheOperadorasNaoEnviadas(QComboBox *Combo);
// The TISS version codes in the list's order, the last one selected.
void PreencheVersoesTiss(QComboBox *Combo);
// A tray balloon (clicking it opens Pasta) where the desktop has a tray, else a notice.
void AvisoArquivos(const QString &Titulo, const QString &Texto, const QString &Pasta, int DuracaoMs);

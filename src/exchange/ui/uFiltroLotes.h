#pragma once
// The insurer and TISS-version pickers of the lot and version windows, and
// the tray balloon and clipboard behind the notice of new message files.

#include <QString>

class QComboBox;
class QSpinBox;

// Insurers that have guides in no lot, after the row "0 - TODAS"; the id is the item data.
void PreencheOperadorasNaoEnviadas(QComboBox *Combo);
// The TISS version codes in the list's order, the last one selected.
void PreencheVersoesTiss(QComboBox *Combo);
// The last-lot edit of the lot generators, left: the counter never goes
// down, and goes up only once the user confirms; Confirmado is the value
// last confirmed.
void ConfirmaUltimoLote(QSpinBox *Edit, int &Confirmado);
// Insurers that have guides, after the row "0 - TODAS"; the id is the item data.
void PreencheOperadorasComGuias(QComboBox *Combo);

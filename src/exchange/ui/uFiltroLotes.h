#pragma once
// The insurer and TISS-version pickers of the lot and version windows, and
// the tray balloon and clipboard behind the notice of new message files.

#include <QString>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QObject;
class QSpinBox;
class QWidget;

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

// What the two lot generators' windows do alike with their folder, their
// last-lot edit and the Enter key.
namespace JanelaGeraLotes {
// The folder defaults to the messages' TRANSMISSAO folder; the last lot is read and shown.
void IniciaPastaEUltimoLote(QLineEdit *Pasta, QSpinBox *UltimoLote, int &Confirmado);
// Enter moves on to the next field and clicks nothing; true when the key was taken.
bool EnterPassaAoProximo(QWidget *Janela, QKeyEvent *Evento);
// A double click on the folder opens it in the desktop's file manager.
void AbrePastaNoDuploClique(QObject *Alvo, QEvent *Evento, QLineEdit *Pasta);
// The folder button: the user picks the folder the files go to.
void EscolhePasta(QWidget *Janela, QLineEdit *Pasta);
// The folder typed, made when missing, as an absolute path; empty (after
// telling the user) when it cannot be used.
QString PastaDeGravacao(QLineEdit *Pasta);
} // namespace JanelaGeraLotes

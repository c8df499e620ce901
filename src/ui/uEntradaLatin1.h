#pragma once
// What a field accepts as it is typed or pasted: the database keeps text in
// ISO-8859-1, so a character it cannot hold would come back as "?". Common
// typographic characters become their plain forms; any other character
// outside Latin-1 is refused, and the screen says so.

#include <QString>
#include <functional>

class QLineEdit;

struct TEntradaLatin1 {
    QString Texto;       // what the field keeps
    QString Recusados;   // the refused characters, each once, in the order typed
    bool Alterado = false;
};

// Dashes and the minus sign become "-", curly quotes and primes "'" or the
// double quote, the ellipsis "...", non-breaking and other wide blanks a
// plain blank; zero-width characters are dropped. Decomposed accents are
// composed first ("e" + U+0301 is "é").
TEntradaLatin1 AjustaLatin1(const QString &Texto);

// The message shown at the field for refused characters.
QString MensagemRecusaLatin1(const QString &Recusados);

// Applies AjustaLatin1 to what the user types or pastes into an edit that
// is not bound to a field (the text of an editable combo); Aviso receives
// the refusal message.
void GuardaLatin1(QLineEdit *Edit, std::function<void(const QString &)> Aviso);

#pragma once
// Check of the MD5 hash carried in the epilogue of a TISS message.

#include <QString>

// True when the hash stored in the message (ans:hash, else hash) matches the
// MD5 of the texts of its elements, in the ASCII or the one-byte-per-character
// form. False when the text has no hash. A text that is not well-formed XML
// raises EVelmorante with the parser's message.
bool ConfereHashTISS(const QString &text);

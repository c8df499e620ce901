#pragma once
// Check of the MD5 hash carried in the epilogue of a TISS message.

#include <QString>

// True when the hash stored in the message (its first element named hash,
// whatever the prefix) matches the MD5 of the texts of its elements, in the
// ASCII, the one-byte-per-character or the UTF-8 form. False when the text has
// no hash. Read as a stream: a text that is refused, too deeply nested or not
// well formed raises EVelmorante with a message of its own.
bool ConfereHashTISS(const QString &text);

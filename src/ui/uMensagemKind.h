#pragma once
// Kind of a check message, read from its tags. The screens call only this
// unit, so the tag rules live in one place.

#include <QString>

enum class TMessageKind { mkNone, mkInfo, mkWarning, mkError };

// Classifies a message and gives its text without any tag (the one that decided the kind and any other).
// An empty text is mkNone; a text without a tag is an error.
TMessageKind ClassificaMensagem(const QString &aMessage, QString *aText = nullptr);

// The text without any of the tags, for texts shown as they are (message boxes, the message line).
QString RemoveMarcadores(const QString &aMessage);

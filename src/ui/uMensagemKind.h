#pragma once
// Kind of a check message, read from its tags. The screens call only this
// unit, so the tag rules live in one place.

#include <QString>

enum class TMessageKind { mkNone, mkInfo, mkWarning, mkError };

// Classifies a message and gives its text without the tag that decided the kind.
// An empty text is mkNone; a text without a tag is an error.
TMessageKind ClassificaMensagem(const QString &aMessage, QString *aText = nullptr);

#pragma once
// What a message must hold before it is numbered, on every road (lot
// generator, exports, requests, annexes, appeals, documents): a value with
// a character XML 1.0 cannot carry is refused, naming its record and field,
// and the contratado that sends it must be identified (code at the
// insurer, CPF or CNPJ). Nothing is dropped or made up on the way.

#include <QString>

class TBaseMensagemTISSEncoder;

// Raises EVelmorante "<Prefixo>: ..." when the message written by the
// encoder (its text given) breaks one of these rules.
void ExigeLimitesMensagem(const TBaseMensagemTISSEncoder &Encoder, const QString &Xml, const QString &Prefixo);

// The refusal of the text's first forbidden character: the record (the guide,
// annex or appeal by its number), the field's caption and the element; empty
// when the text has none.
QString RecusaCaractereMensagem(const QString &Xml);

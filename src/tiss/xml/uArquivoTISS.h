#pragma once
// Message texts and message files: the value of a tag, the texts of the
// elements over which the hash is taken, the hash element emptied, and the
// file of a message named by its sequence number and hash.

#include <QString>

// Raw content of the first element whose tag text contains Tag (plain
// substring match; entities are not resolved).
QString ValorDaTag(const QString &Tag, const QString &Texto);

// The texts of every element that holds exactly one text or CDATA node,
// concatenated in document order, entities resolved. Raises EVelmorante with
// the parser's message when the text is not well-formed XML.
QString TextoDosNos(const QString &Texto);

// Raw content of the first element of that local name, whatever its prefix
// ("hash" finds <hash>, <ans:hash>, <tiss:hash>, never a text holding "hash").
QString ValorDoElemento(const QString &NomeLocal, const QString &Texto);

// The text with the content of its first hash element removed, whatever its prefix.
QString RemoverHash(const QString &Texto);

// Writes the message in ISO-8859-1 to <program folder>/<Pasta>/<SubPasta>/
// <20-digit sequence>_<hash>.xml (Pasta empty: "TRANSMISSAO") and returns the
// full file name, the file whole; on failure (a full disk…) nothing is left, the
// user is told why with the path and the result is empty.
// Raises EVelmorante, writing nothing, when the message carries no numeric
// sequence number, when its hash is not 32 hexadecimal digits, or when a
// folder name is not one safe name (see NomeSeguro); the message names it.
QString SalvarXMLTISS(const QString &XML, const QString &Pasta, const QString &SubPasta);
// The full file name SalvarXMLTISS writes the message to; raises as it does.
QString CaminhoXMLTISS(const QString &XML, const QString &Pasta, const QString &SubPasta);

// The message folder of one kind beside the program ("TRANSMISSAO" for what is
// sent, "RECEPCAO" for answers), always spelled as given. A folder of the same
// name spelled otherwise (older versions wrote "Transmissao") is merged into it,
// so the files written there are found in the one folder; a file whose name is
// taken in both stays where it was.
QString PastaMensagens(const QString &Pasta);

// A folder or file name reduced to letters, digits, "-", "_" and ".", never starting with ".".
QString NomeSeguro(const QString &Nome);

#pragma once
// A lot's file and its row go together. The file is written whole under a
// hidden temporary name in its folder (the target's name, the lot id, the
// machine and the process), the lot commits, and only then is the file renamed
// into place: a process killed in between leaves no file the clerk or the send
// window would take. What such a process left is put right from the database
// at the next start or generation (RecuperaArquivosLote).

#include <QByteArray>
#include <QString>
#include <QStringList>

class Transaction;

// The bytes of a lot file: the message in ISO-8859-1 followed by CR LF.
QByteArray BytesArquivoLote(const QString &Texto);

// The hidden name FileName has in its folder until the lot IdLote commits.
QString NomeTemporarioLote(const QString &FileName, int IdLote);

// Writes the file under its temporary name, commits Tr and puts the file in
// place. A failed write or commit rolls back and leaves no file; raises
// EVelmorante with the reason and the path. When only the final rename fails,
// the lot stays committed, the next start puts its file in place, and the
// reason is returned; else the result is empty.
QString GravaArquivoEConfirma(Transaction &Tr, int IdLote, const QString &FileName, const QByteArray &Bytes);

// Temporary lot files of this machine left in Pasta (and its sub-folders when
// asked) by processes no longer running: one whose lot row holds its message
// is put in place from that message; one without its row is removed. Returns
// the files put in place.
QStringList RecuperaArquivosLote(const QString &Pasta, bool SubPastas = false);
// Where the lot roads write by default: the transmission folder and its sub-folders.
QStringList RecuperaArquivosLoteTransmissao();

// Test hook: a process whose VELMORANTE_PARADA names Ponto kills itself there.
void PontoDeParada(const char *Ponto);

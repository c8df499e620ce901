#pragma once
// An insurer's answer on its way into RECEPCAO: written to a temporary file
// of the answer's own folder as it arrives (so its size costs no memory),
// then put under the answer's name once it was read; an answer cut at the
// size limit is kept under a name no answer has, and never read.

#include "platform/Errors.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// <program folder>/RECEPCAO/<SubPasta> (a safe name), created when missing;
// raises EVelmorante when it cannot be.
QString PastaRecepcao(const QString &SubPasta);

// The name of an answer in its folder: <20-digit sequence>_<hash>.xml when
// the sequence is digits and the hash 32 hexadecimal digits, else
// RESPOSTA_<date and time>.xml; numbered past any file already there.
QString NomeArquivoResposta(const QString &Pasta, const QString &Sequencia, const QString &Hash);

class TRecepcaoResposta {
public:
    // The temporary file in the folder of the sub-folder; raises EVelmorante
    // when it cannot be made.
    explicit TRecepcaoResposta(const QString &SubPasta);
    // Removes the temporary file unless it was kept.
    ~TRecepcaoResposta();
    TRecepcaoResposta(const TRecepcaoResposta &) = delete;
    TRecepcaoResposta &operator=(const TRecepcaoResposta &) = delete;

    // Where the body is written as it arrives.
    QFile &Destino() { return FArquivo; }
    // The whole answer, read back once it arrived.
    QByteArray Bytes();
    // Puts the answer under its name (NomeArquivoResposta); returns the path. Raises EVelmorante when the file
    // cannot be completed or moved.
    QString Guardar(const QString &Sequencia, const QString &Hash);
    // Puts a cut answer under <Base>-CORTADA, replacing an earlier cut
    // answer of the same message; returns the path.
    QString GuardarCortada(const QString &Base);

private:
    QString Mover(const QString &Destino);

    QString FPasta;
    QFile FArquivo;
    bool FGuardado = false;
};

#pragma once
// Files written whole or not at all. The bytes go to a temporary name in the
// target's folder, unbuffered, every write's count checked; the file is
// synced and its size checked before it is closed, and only then renamed over
// the target. Any failure removes what was written and raises EVelmorante
// "Não foi possível gravar o arquivo <path>: <reason>" ("disco cheio" on a
// full disk).
// Every file the program writes goes this way.

#include "platform/Errors.h"

#include <QByteArray>
#include <QString>

class TArquivoInteiro {
public:
    // Creates the temporary file; the target's folder must exist (CriaPastaDe).
    // NomeTemporario is a file name in the target's folder; empty: a hidden
    // one of its own, beginning with "." and the target's name.
    explicit TArquivoInteiro(const QString &Destino, const QString &NomeTemporario = {});
    // Unless put in place (or kept), the temporary file is removed.
    ~TArquivoInteiro();
    TArquivoInteiro(const TArquivoInteiro &) = delete;
    TArquivoInteiro &operator=(const TArquivoInteiro &) = delete;

    void Escreve(const QByteArray &Bytes) { Escreve(Bytes.constData(), Bytes.size()); }
    void Escreve(const char *Dados, qint64 Tamanho);
    // Synced, closed and its size checked; still under its temporary name.
    void Fecha();
    // Fecha when still open, then the temporary file replaces the target.
    void Confirma();
    // Closes the file and keeps it under its temporary name from now on, also
    // when a later Confirma fails (it is then put in place by someone else).
    void Mantem();

    const QString &Destino() const { return FDestino; }
    const QString &Temporario() const { return FTemporario; }
    qint64 Tamanho() const { return FEscritos; }

private:
    [[noreturn]] void Falha(int Erro);
    void Remove();

    QString FDestino;
    QString FTemporario;
    int FFd = -1;
    qint64 FEscritos = 0;
    bool FFechado = false;
    bool FFim = false;   // put in place or kept
};

// Creates the folder FileName goes into, or raises "Não foi possível gravar o
// arquivo <path>: a pasta não pôde ser criada."
void CriaPastaDe(const QString &FileName);
// The whole road at once: Bytes become the file FileName, or nothing changes.
void GravaArquivoInteiro(const QString &FileName, const QByteArray &Bytes);
// A file a library wrote whole at its own pace (Rascunho) becomes FileName
// the same way; the draft is removed whatever happens.
void GravaArquivoInteiroDoRascunho(const QString &FileName, const QString &Rascunho);

// Every byte to Fd, unbuffered, each count checked (Escritos, when given,
// grows by what went): 0, or the failure's errno (ENOSPC for a write that
// took nothing).
int EscreveTudo(int Fd, const char *Dados, qint64 Tamanho, qint64 *Escritos = nullptr);
// Fd's data on the disk (some file systems tell a full disk only then): 0,
// or the failure's errno; file systems that cannot sync count as synced.
int Sincroniza(int Fd);

// "Não foi possível gravar o arquivo <path>: <reason>", the reason in Portuguese.
QString MensagemFalhaGravacao(const QString &FileName, int Erro);
// The reason of a failed system call, in Portuguese where the clerk can act on it.
QString MotivoFalhaArquivo(int Erro);

#pragma once
// The value that travels with every TISS writer, reader and encoder: the
// version being written, the transaction type and its direction, the insurer
// concerned and free parameters. Always copied, never shared.

#include <QString>
#include <QStringList>

struct TStrategyContext {
    QStringList FParams;
    int FVersao = 0;
    QString FSentido;
    QString FMensagem;
    int FRegistroANS = 0;
    bool FSomenteImpressao = false;
    QString FCNPJ;
    // The document being decoded is read once: the readers of its repeated
    // elements free each one once read, so the model reuses that memory.
    // Set by the decoder from its document; neither Clear nor Assign touch it.
    bool FLeituraUnica = false;
    // The model is decoded for its layout alone: what no layout prints is
    // left unread (the guides of a payment statement's protocols). Set by
    // the decoder; neither Clear nor Assign touch it.
    bool FSomenteLayout = false;
    // The document is kept while its model is shown (a viewer): a request's
    // items and a situation's teeth are left in it, each read when a layout
    // asks for it. Set by the decoder; neither Clear nor Assign touch it.
    bool FItensNoDocumento = false;

    // Everything back to empty except the print-only flag.
    void Clear();
    // Stores the transaction type and derives the direction from it; an
    // unknown type leaves the direction as it was.
    void SetMensagem(const QString &Value);
    // Copies the source; the direction is derived again from its transaction
    // type and the print-only flag is kept.
    void Assign(const TStrategyContext &Source);
    QString ParamByIndex(int Index) const;
    int ParamCount() const { return FParams.size(); }
    void AddParam(const QString &Value) { FParams.append(Value); }

    // The direction of a transaction type, or empty when it is none of the known ones.
    static QString SentidoDaMensagem(const QString &Mensagem);
};

#pragma once
// The batches (LOTE): creation of a batch row for the generators and the
// exports, one batch with or without its message, the batches that hold
// guides or annexes, removal of the batches that never got a message, and
// the generator whose current value is the number of the last batch.
// Membership lives on the members (GUIA.ID_LOTE, GUIA.ID_LOTE_SI and the
// annexes' ID_LOTE); null or 0 means in no batch.

#include "core/udmBaseDataAccess.h"

class TdmOperadora;

class TdmLote : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmLote(QObject *parent = nullptr);

    TdmOperadora &OperadoraModel() const { return *FOperadoraModel; }
    Dataset &DatasetOperadora() const;

    // A new batch of the insurer (today, of that TISS version, no message): its number.
    int CriaLoteExportacao(int Operadora, int VersaoTiss = 430);
    // The text the lists show of a lot's send (the lot's alias in the query):
    // "Enviado - protocolo N", "Recusado: <the insurer's text>", "Não
    // enviado: <why>", kSemConfirmacao + " - <why> (resposta guardada em
    // <file>)" or "Aguardando envio".
    static QString SqlSituacaoEnvio(const QString &Lote);
    // The state of a lot whose request left without a readable answer.
    static constexpr const char *kSemConfirmacao = "Sem confirmação da operadora: confira antes de reenviar";
    // -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int ID_LOTE, bool XML = false);
    // Stores the batch's message, in the caller's transaction; raises
    // EVelmorante when the text is blank, not valid against the schema of its
    // version (naming the first error and the guide it is in) or the batch is gone.
    void GravaXML(int ID_LOTE, const QString &XML);
    // Batches holding guides: with requests (A, SO, SI, SPR), with billing
    // guides (SP, HI, RI, OD, CS) or both; ID_LOTE above 0 keeps that batch only.
    void OpenAllInnerGuias(bool Solicitacao, bool Faturamento, int ID_LOTE = 0);
    // Batches holding annexes and no guide, with TIPO_ANEXO (QUI, RAD, OPM, SID).
    void OpenAllInnerAnexos();
    // Removes the batches without message; the database frees their members.
    // A batch still being written elsewhere is never among them: its row,
    // its stamps and its message commit together; a batch row another
    // workstation holds locked is left to it. Any other refusal raises.
    void DeleteLotesEmptys();

    // The number of the last batch (the generator's current value).
    int GetUltimoLote();
    // Set the number of the last batch; refused (EVelmorante) below 0, below
    // a batch that exists, or below the highest batch whose message was ever
    // stored (LOTE_GRAVADO, kept by the database when a message is stored).
    void SetUltimoLote(int Valor);
    void UpdateUltimoLote(int Valor);

    QString CheckModel();
    QString CheckID_LOTE();
    QString CheckID_OPERADORA();
    QString CheckDATA_GERACAO();
    QString CheckSEQUENCIA();
    QString CheckVERSAO_TISS();
    QString CheckXML();

    void BeforePost(Dataset &DataSet) override;

private:
    void ValidaUltimoLote(int Valor);
    TdmOperadora *FOperadoraModel;
};

#pragma once
// The paper form of the payment statement (DEMONSTRATIVO_PAGAMENTO): header
// and provider, then for every payment date its protocols, gross totals,
// debits and credits and net totals, and the statement's totals at the end.

#include "reports/layouts/uqrLayoutSequencia.h"
#include "tiss/model/uDemonstrativo.h"

class TqrDemonstrativoPagamento : public TqrLayoutDemonstrativo<TDemonstrativoPagamento> {
public:
    TqrDemonstrativoPagamento();

    // The background of a payment block: the first light, then alternating.
    static QColor CorDoPagamento(int Indice);

protected:
    void BuildLayout() override;
    void Percorre(std::vector<TInstancia> &Sequencia) override;
    void PreencheCabecalho() override;

private:
    TqrBand *QRSubDetalhePagamento = nullptr;
    TqrBand *qrSubDetalhe = nullptr;
    TqrBand *QRSubDetalhe2 = nullptr;
    TqrBand *QRSubDetalhe3 = nullptr;
    TqrBand *QRSubDetalhe4 = nullptr;
    TqrBand *QRSubDetalhe8 = nullptr;
    TqrBand *QRSubDetalhe5 = nullptr;
    TqrBand *QRSubDetalhe6 = nullptr;
    TqrBand *QRSubDetalhe7 = nullptr;
    std::vector<TqrLabel *> FFundos;   // of the bands of a payment block
};

#pragma once
// The paper form of the dental payment statement (DEMONSTRATIVO_ODONTOLOGIA):
// header and provider, then for every payment date its protocols, their
// guides and the guides' procedures with their glosa codes, the totals of
// every guide, protocol and date, the date's debits and credits, and at the
// end the statement's totals, debits and credits and observation.

#include "reports/layouts/uqrLayoutSequencia.h"
#include "tiss/model/uDemonstrativo.h"

class TqrDemonstrativoPagamentoOdonto : public TqrLayoutDemonstrativo<TDemonstrativoPagamento> {
public:
    TqrDemonstrativoPagamentoOdonto();

protected:
    void BuildLayout() override;
    void Percorre(std::vector<TInstancia> &Sequencia) override;
    void PreencheCabecalho() override;

private:
    TqrBand *qrsbPagamento = nullptr;
    TqrBand *qrsbProtocolo = nullptr;
    TqrBand *qrsbGuia = nullptr;
    TqrBand *qrsbItemGuia = nullptr;
    TqrBand *qrftGuia = nullptr;
    TqrBand *qrftProtocolo = nullptr;
    TqrBand *qrsbTotalPagamento = nullptr;
    TqrBand *qrsbDebCredPagamento = nullptr;
    TqrBand *qrsbTotalDebCredPagamento = nullptr;
    TqrBand *qrsbTotalDemonstrativo = nullptr;
    TqrBand *qrsbDebCredDemonstrativo = nullptr;
    TqrBand *qrsbTotalDebCredDemonstrativo = nullptr;
    TqrBand *qrsbObservacao = nullptr;
};

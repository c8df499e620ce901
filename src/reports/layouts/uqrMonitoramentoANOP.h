#pragma once
// The monitoring report: the ANS return file of an insurer's monitoring
// file, with the file's processing summary on every page and one block per
// rejected record with its guide errors and item errors, each field and
// error code turned into text through the monitoring code tables.

#include "reports/layouts/udmTabelasTISS.h"
#include "reports/layouts/uqrLayoutSequencia.h"
#include "tiss/model/uMonitoramento.h"

class TqrMonitoramentoANOP : public TqrLayoutSequencia {
public:
    TqrMonitoramentoANOP();
    void setModel(const TMonitoramentoANOP *Model) { FModel = Model; }

protected:
    void BuildLayout() override;
    void Percorre(std::vector<TInstancia> &Sequencia) override;
    void PreencheCabecalho() override;

private:
    void Erro(const QString &CampoCampo, const QString &CampoCodigo, const TIdentificadorErro &e);

    const TMonitoramentoANOP *FModel = nullptr;
    TdmTabelasTISS FTabelasTISS;
    TqrBand *qrArquivoRejeitado = nullptr;
    TqrBand *qrErrosGuia = nullptr;
    TqrBand *qrItensGuiasHeader = nullptr;
    TqrBand *qrItensGuia = nullptr;
    TqrBand *qrItensGuiasErros = nullptr;
    TqrLabel *FMotivoRejeicao = nullptr;
    TqrLabel *FNumeroItem = nullptr;
};

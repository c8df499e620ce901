#pragma once
// The account analysis statement (DEMONSTRATIVO_ANALISE_CONTA): each
// statement on a page of its own with its header and provider, then for
// each protocol its line and a table of its guides, each guide followed by
// its procedures and its totals, the protocol's totals after its guides and
// the statement's grand totals at the end. A fixed design: every label sits
// where the form puts it.

#include "reports/layouts/uqrLayoutSequencia.h"
#include "tiss/model/uDemonstrativo.h"

// The codes of the glosas separated by ", "; empty without any.
QString CodigosGlosa(const TMotivoGlosaList &Glosas);
// The sum of the glosas' amounts.
Currency SomaGlosas(const TMotivoGlosaList &Glosas);

class TqrDemonstrativoAnaliseConta : public TqrLayoutDemonstrativo<TDemonsTrativoAnaliseContaList> {
public:
    TqrDemonstrativoAnaliseConta();

protected:
    void BuildLayout() override;
    void Percorre(std::vector<TInstancia> &Sequencia) override;

private:
    // A caption (bold) and a value label of the form.
    TqrLabel *Rotulo(TqrBand *b, const QString &Texto, int x, int top, qreal Tamanho = 0);
    TqrLabel *Valor(TqrBand *b, const QString &Nome, int x, int top, int w = -1,
                    Qt::Alignment a = Qt::AlignLeft);
    void BandaTotal(TqrBand *b, const QString &Legenda, int xLegenda, int top, const QString &Prefixo);
    void Totais(const QString &Prefixo, Currency Informado, Currency Processado, Currency Liberado, Currency Glosa);

    TqrBand *qrsubProtocolo = nullptr;
    TqrBand *qrsubGuia = nullptr;
    TqrBand *qrsubItemGuia = nullptr;
    TqrBand *qrsubTotalGuia = nullptr;
    TqrBand *QRSubDetalhe4 = nullptr;
    TqrBand *QRSubDetalhe8 = nullptr;
};

#pragma once
// The request to extend a hospital stay (type SPR): its defaults, the
// requesting professional and contracted provider, the accommodation,
// procedure and OPM items, the clinical annexes, its checks and the list of
// extension requests. The admission it extends is NRO_GUIA_ORIGEM.

#include "models/udmGUIA.h"

class TdmPrestador_Executante;
class TdmInternalAcomodacao;
class TdmGuiaItemProcedimento;
class TdmGuiaItemOPMs;
class TdmAnexoQui;
class TdmAnexoRad;
class TdmAnexoOPME;

class TdmGuiaSolicitacaoProrrogacao : public TdmGUIA {
    Q_OBJECT
public:
    explicit TdmGuiaSolicitacaoProrrogacao(QObject *parent = nullptr);
    ~TdmGuiaSolicitacaoProrrogacao() override;

    Dataset &DatasetPrestadorSolicitante() const;
    Dataset &DatasetContratadoSolicitante() const;
    Dataset &DatasetInternalAcomodacao() const;
    Dataset &DatasetProcedimentos() const;
    Dataset &DatasetOPMs() const;
    Dataset &DatasetAnexosQuimio() const;
    Dataset &DatasetAnexosRadio() const;
    Dataset &DatasetAnexosOPME() const;

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString NewNumeroGuia() override;
    QString CheckModel() override;

    QString CheckTIPO_GUIA();
    QString CheckID_PROFISSIONAL_SOLIC();
    QString CheckID_CONTRATADO_SOLIC();
    QString CheckACOMODACAO();
    QString CheckTOTAL_GERAL();

protected:
    QString TipoGuiaLista() const override { return QStringLiteral("SPR"); }
    QString ColunaPrestadorLista() const override { return QStringLiteral("ID_CONTRATADO_SOLIC"); }

private:
    TModuloSob<TdmPrestador_Executante> FPrestadorSolicitanteModel{this};
    TModuloSob<TdmPrestador_Executante> FContratadoSolicitanteModel{this};
    TModuloSob<TdmInternalAcomodacao> FInternalAcomodacaoModel{this};
    TModuloSob<TdmGuiaItemProcedimento> FProcedimentosModel{this};
    TModuloSob<TdmAnexoQui> FAnexoQuiModel{this};
    TModuloSob<TdmAnexoRad> FAnexoRadModel{this};
    TModuloSob<TdmAnexoOPME> FAnexoOPMEModel{this};
    TModuloSob<TdmGuiaItemOPMs> FOPMsModel{this};
};

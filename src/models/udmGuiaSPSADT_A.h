#pragma once
// The SP/SADT authorisation request (TIPO_GUIA "A"): the procedures,
// expenses and OPM the provider asks the insurer to authorise, with the
// request's chemotherapy, radiotherapy and OPME annexes. Checked field by
// field; sent alone and billed as an SP/SADT guide once authorised.

#include "models/udmGuiaSPSADTBase.h"

class TdmGuiaSPSADT_A : public TdmGuiaSPSADTBase {
    Q_OBJECT
public:
    explicit TdmGuiaSPSADT_A(QObject *parent = nullptr);
    ~TdmGuiaSPSADT_A() override;

    Dataset &DatasetAnexosQuimio() const;
    Dataset &DatasetAnexosRadio() const;
    Dataset &DatasetAnexosOPME() const;
    TdmAnexoQui &AnexosQuimioModel() const { return *FAnexos->Quimio; }
    TdmAnexoRad &AnexosRadioModel() const { return *FAnexos->Radio; }
    TdmAnexoOPME &AnexosOPMEModel() const { return *FAnexos->OPME; }

    void OpenDetails() override;
    QString NewNumeroGuia() override;

    QString CheckDATA_SOLICITACAO();
    QString CheckDATA_AUTORIZACAO();
    QString CheckSENHA_AUTORIZACAO();
    QString CheckTOTAL_GERAL();

private:
    TParteSob<uCodigosClinicos::TAnexosClinicos> FAnexos;
};

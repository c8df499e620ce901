#pragma once
// The SP/SADT authorisation request (TIPO_GUIA "A"): the procedures,
// expenses and OPM the provider asks the insurer to authorise, with the
// request's chemotherapy, radiotherapy and OPME annexes. Checked field by
// field; sent alone and billed as an SP/SADT guide once authorised.

#include "models/udmGuiaSPSADTBase.h"

class TdmAnexoQui;
class TdmAnexoRad;
class TdmAnexoOPME;

class TdmGuiaSPSADT_A : public TdmGuiaSPSADTBase {
    Q_OBJECT
public:
    explicit TdmGuiaSPSADT_A(QObject *parent = nullptr);
    ~TdmGuiaSPSADT_A() override;

    Dataset &DatasetAnexosQuimio() const;
    Dataset &DatasetAnexosRadio() const;
    Dataset &DatasetAnexosOPME() const;
    TdmAnexoQui &AnexosQuimioModel() const { return *FAnexosQuimio; }
    TdmAnexoRad &AnexosRadioModel() const { return *FAnexosRadio; }
    TdmAnexoOPME &AnexosOPMEModel() const { return *FAnexosOPME; }

    void OpenDetails() override;
    QString NewNumeroGuia() override;

    QString CheckDATA_SOLICITACAO();
    QString CheckDATA_AUTORIZACAO();
    QString CheckSENHA_AUTORIZACAO();
    QString CheckTOTAL_GERAL();

private:
    TdmAnexoQui *FAnexosQuimio;
    TdmAnexoRad *FAnexosRadio;
    TdmAnexoOPME *FAnexosOPME;
};

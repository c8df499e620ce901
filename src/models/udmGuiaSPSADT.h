#pragma once
// The SP/SADT guide (TIPO_GUIA "SP"): what it shares with the authorisation
// request, plus the executing professional, the service regime and the
// occupational health code of 4.x. Checked field by field.

#include "models/udmGuiaSPSADTBase.h"

class TdmRegimeAtendimento;
class TdmSaudeOcupacional;

class TdmGuiaSPSADT : public TdmGuiaSPSADTBase {
    Q_OBJECT
public:
    explicit TdmGuiaSPSADT(QObject *parent = nullptr);
    ~TdmGuiaSPSADT() override;

    Dataset &DatasetPrestadorExecutante() const;
    Dataset &DataSetRegimeAtendimento() const;
    Dataset &DataSetSaudeOcupacional() const;

    void OpenDetails() override;
    QString NewNumeroGuia() override;

    QString CheckID_PROFISSIONAL_EXEC();
    QString CheckDATA_AUTORIZACAO();
    QString CheckREGIME_ATENDIMENTO();
    QString CheckDATAINI_ATENDIMENTO();
    QString CheckSENHA_AUTORIZACAO();
    QString CheckTOTAL_GERAL();
    QString CheckSAUDE_OCUPACIONAL();

private:
    TModuloSob<TdmPrestador_Executante> FPrestadorExecutante{this};
    TModuloSob<TdmRegimeAtendimento> FRegimeAtendimento{this};
    TModuloSob<TdmSaudeOcupacional> FSaudeOcupacional{this};
};

#pragma once
// The honorário individual guide (TIPO_GUIA "HI"): the fees of one
// professional at a hospital or place of service, for a billed period of
// an admission, with its procedure items. Checked field by field.

#include "models/udmGUIA.h"

class TdmPrestador_Executante;
class TdmGuiaItemProcedimento;
class TdmInternalPosicaoProfissional;
class TdmInternalAcomodacao;

class TdmGuiaHonorario : public TdmGUIA {
    Q_OBJECT
public:
    explicit TdmGuiaHonorario(QObject *parent = nullptr);
    ~TdmGuiaHonorario() override;

    Dataset &DatasetPrestadorExecutante() const;
    // The hospital or place of service (ID_LOCAL_ATEND).
    Dataset &DatasetContratadoSolicitante() const;
    Dataset &DatasetProcedimentos() const;
    Dataset &DatasetInternalPosicaoProfissional() const;
    Dataset &DatasetInternalAcomodacao() const;
    TdmGuiaItemProcedimento &ProcedimentosModel() const;

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString NewNumeroGuia() override;
    // Always empty: the screen checks the guide field by field.
    QString CheckModel() override;

    QString CheckTIPO_GUIA();
    QString CheckID_PROFISSIONAL_EXEC();
    QString CheckID_LOCAL_ATEND();
    QString CheckNRO_GUIA_ORIGEM();
    QString CheckDATAINI_ATENDIMENTO();
    QString CheckDATAFIM_ATENDIMENTO();
    // From 4.03.00 the stay's character of care is required.
    QString CheckCARATER_ATENDIMENTO();
    QString CheckDATA_EMISSAO();
    QString CheckPOSICAO_PROFISSIONAL();
    QString CheckACOMODACAO();
    QString CheckTOTAL_GERAL();

protected:
    QString TipoGuiaLista() const override { return QStringLiteral("HI"); }
    QString ColunaPrestadorLista() const override { return QStringLiteral("ID_LOCAL_ATEND"); }
    bool OrdenaListaPorEmissao() const override { return false; }

private:
    TModuloSob<TdmPrestador_Executante> FPrestadorExecutante{this};
    TModuloSob<TdmPrestador_Executante> FLocalAtendimento{this};
    TModuloSob<TdmGuiaItemProcedimento> FProcedimentos{this};
    TModuloSob<TdmInternalPosicaoProfissional> FPosicaoProfissional{this};
    TModuloSob<TdmInternalAcomodacao> FAcomodacao{this};
};

#pragma once
// The consulta guide (TIPO_GUIA "CS"): its one procedure is held on the
// guide itself and kept in step with the guide's single item, written in
// the same transaction as the guide.

#include "models/udmGUIA.h"

class TdmPrestador_Executante;
class TdmProcedimento;
class TdmTBL_Cid10;
class TdmInternalIndicacaoAcidente;
class TdmInternalTipoConsulta;
class TdmCoberturaEspecial;
class TdmRegimeAtendimento;
class TdmSaudeOcupacional;

class TdmGuiaConsulta : public TdmGUIA {
    Q_OBJECT
public:
    explicit TdmGuiaConsulta(QObject *parent = nullptr);
    ~TdmGuiaConsulta() override;

    Dataset &DatasetPrestadorExecutante() const;
    Dataset &DatasetProcedimento() const;
    Dataset &DatasetCID1() const;
    Dataset &DatasetCID2() const;
    Dataset &DatasetCID3() const;
    Dataset &DatasetCID4() const;
    Dataset &DatasetInternalIndicacaoAcidente() const;
    Dataset &DatasetInternalTipoConsulta() const;
    Dataset &DataSetCoberturaEspecial() const;
    Dataset &DataSetRegimeAtendimento() const;
    Dataset &DataSetSaudeOcupacional() const;

    // Stores the guide and its single item in one transaction: nothing is
    // stored when either is refused, and the guide's change stays pending.
    void AfterPost(Dataset &DataSet) override;
    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString NewNumeroGuia() override;
    QString CheckModel() override;

    QString CheckTIPO_GUIA();
    QString CheckID_PROFISSIONAL_EXEC();
    QString CheckACIDENTE();
    QString CheckDATAINI_ATENDIMENTO();
    QString CheckProcedimento();
    QString CheckTIPO_CONSULTA();
    QString CheckCOBERTURA_ESPECIAL();
    QString CheckREGIME_ATENDIMENTO();
    QString CheckSAUDE_OCUPACIONAL();
    QString CheckPROCEDIMENTO_VALOR();

protected:
    QString TipoGuiaLista() const override { return QStringLiteral("CS"); }
    QString ColunaPrestadorLista() const override { return QStringLiteral("ID_PROFISSIONAL_EXEC"); }
    QStringList ColunasLista() const override;
    QStringList JuncoesLista() const override;

private:
    // The guide's first item takes its procedure, value and emission date;
    // a guide without items gets one.
    void GravaItem();

    TModuloSob<TdmPrestador_Executante> FPrestadorExecutante{this};
    TModuloSob<TdmProcedimento> FProcedimento{this};
    TModuloSob<TdmTBL_Cid10> FCID1{this};
    TModuloSob<TdmTBL_Cid10> FCID2{this};
    TModuloSob<TdmTBL_Cid10> FCID3{this};
    TModuloSob<TdmTBL_Cid10> FCID4{this};
    TModuloSob<TdmInternalIndicacaoAcidente> FIndicacaoAcidente{this};
    TModuloSob<TdmInternalTipoConsulta> FTipoConsulta{this};
    TModuloSob<TdmCoberturaEspecial> FCoberturaEspecial{this};
    TModuloSob<TdmRegimeAtendimento> FRegimeAtendimento{this};
    TModuloSob<TdmSaudeOcupacional> FSaudeOcupacional{this};
};

#pragma once
// Birth and death declarations of a resumo de internação (GUIA_DECLARACOES),
// numbered 1, 2, 3 ... within their guide, with the check of the death
// diagnosis.

#include "core/udmBaseDataAccess.h"

class TdmTBL_Cid10;

class TdmGuiaDeclaracoes : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmGuiaDeclaracoes(QObject *parent = nullptr);

    // The guide whose declarations a new row joins.
    int ID_Guia() const { return FID_Guia; }
    void SetID_Guia(int v) { FID_Guia = v; }
    Dataset &DatasetCID10_OBITO() const;

    // The declarations of a guide; the guide becomes the one new rows join.
    void OpenByGuia(int ID_GUIA);
    // One declaration; (-1, -1) gives the empty set of an insert.
    void OpenByPrimaryKey(int ID_GUIA, int Sequencia);

    QString CheckCID10_OBITOByCodigo();
    QString CheckModel();

    void BeforePost(Dataset &DataSet) override;
    void OnNewRecord(Dataset &DataSet);

private:
    void Abre(const QStringList &Condicao, const QStringList &Valores);

    int FID_Guia = 0;
    TdmTBL_Cid10 *FCID10_OBITOModel;
};

#include "models/udmAnexoRad.h"

#include "models/uAnexoUtil.h"
#include "models/udmItensAnexoRadio.h"

using namespace AnexoUtil;

TdmAnexoRad::TdmAnexoRad(QObject *parent) : TdmAnexoDiagnostico(QStringLiteral("RAD"), parent)
{
    FItensModel = new TdmItensAnexoRadio(this);
    SetItens(FItensModel);
}

Dataset &TdmAnexoRad::DatasetItensRadio() const { return FItensModel->DataSet(); }

QString TdmAnexoRad::CheckRAD_DATA_INICIO()
{
    return DataVazia(*this, QStringLiteral("RAD_DATA_INICIO"))
               ? QStringLiteral("Data Prevista para início da Administração é obrigatório")
               : QString();
}

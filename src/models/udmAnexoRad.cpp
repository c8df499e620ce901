/*
 * Holds a radiotherapy annex with its items and checks the start date and four numeric fields. The
 * date is tested for presence, while the numbers go through Recusa to the rules of the message
 * element they fill.
 */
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

QString TdmAnexoRad::Recusa(const char *Coluna, QStringView Elemento)
{
    // The guide's key goes along with the column, and the parent element stays empty for these
    // four fields. An empty result means the value is accepted.
    return RecusaDaMensagem(*this, Inteiro(*this, FChave), u"anexoSolicitacaoRadio", {}, Elemento,
                            QString::fromLatin1(Coluna));
}

QString TdmAnexoRad::CheckNumeroCampos() { return Recusa("RAD_NUMERO_CAMPOS", u"numeroCampos"); }
QString TdmAnexoRad::CheckDoseCampo() { return Recusa("RAD_DOSECAMPO", u"doseCampo"); }
QString TdmAnexoRad::CheckDoseTotal() { return Recusa("RAD_DOSE_TOTAL", u"doseTotal"); }
QString TdmAnexoRad::CheckQtdeDias() { return Recusa("RAD_QTDE_DIAS", u"nrDias"); }

/*
 * Loads one annex of GUIA_ANEXO_OPME by guide and number and checks that its technical
 * justification is filled in. The constructor hands the item model to the base class through
 * SetItens, so that OpenDetails can follow each opening of the annex row.
 */
#include "models/udmAnexoOPME.h"

#include "models/uAnexoUtil.h"
#include "models/udmItensAnexoOPME.h"

using namespace AnexoUtil;

TdmAnexoOPME::TdmAnexoOPME(QObject *parent)
    : TdmAnexoBase(QStringLiteral("OPM"), QStringLiteral("OPME"), QStringLiteral("ID_GUIA"), parent)
{
    FItensModel = new TdmItensAnexoOPME(this);
    SetItens(FItensModel);
}

Dataset &TdmAnexoOPME::DatasetItensOPME() const { return FItensModel->DataSet(); }

void TdmAnexoOPME::OpenByPrimaryKey(int ID_GUIA, const QString &NUMERO)
{
    // Both statements carry the same two parameters in the same order, so a single Open serves
    // them. The second has FIRST (1) without an ORDER BY: with several annexes the engine picks
    // the one returned.
    if (!NUMERO.isEmpty())
        GetSQL() = QStringList{QStringLiteral("SELECT"),
                               QStringLiteral("  * "),
                               QStringLiteral("FROM"),
                               QStringLiteral("  GUIA_ANEXO_OPME"),
                               QStringLiteral("WHERE"),
                               QStringLiteral("  ID_GUIA = :ID_GUIA AND"),
                               QStringLiteral("  NUMERO = :NUMERO")};
    else
        GetSQL() = QStringList{QStringLiteral("SELECT FIRST (1)"),
                               QStringLiteral("  * "),
                               QStringLiteral("FROM"),
                               QStringLiteral("  GUIA_ANEXO_OPME"),
                               QStringLiteral("WHERE"),
                               QStringLiteral("  ID_GUIA = :ID_GUIA AND"),
                               QStringLiteral("  NUMERO <> :NUMERO")};
    Open({QString::number(ID_GUIA), NUMERO});
    OpenDetails();
}

QString TdmAnexoOPME::CheckJustificativaTecnica()
{
    // Trimmed first, so a text of blanks alone counts as missing.
    return Texto(*this, QStringLiteral("JUSTIFICATIVA")).trimmed().isEmpty()
               ? QStringLiteral("Justificativa Técnica é obrigatório")
               : QString();
}

#pragma once
// Drugs of a chemotherapy annex (GUIA_I_ANEXO_QUI): keyed by the annex
// (CODIGO, NUMERO) and SEQUENCIA, each naming a procedure of the catalogue.

#include "models/udmItensAnexoBase.h"

class TdmItensAnexoQuimio : public TdmItensAnexoBase {
    Q_OBJECT
public:
    explicit TdmItensAnexoQuimio(QObject *parent = nullptr);

    // The drugs of one annex, with the route's text (DESC_VIA_ADMINISTRACAO)
    // and the procedure's description (CB_DESCRICAO).
    void OpenByAnexo(int aCODIGO, const QString &aNUMERO) override;

    QString CheckDataProvavel();
    QString CheckViaAdministracao();
    // The dose and frequency as the message's qtDoses and frequencia take them.
    QString CheckQuantidade();
    QString CheckFrequencia();
    QString CheckModel();
};

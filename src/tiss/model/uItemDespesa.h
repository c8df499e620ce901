#pragma once
// An item of the other expenses (gases, medicines, materials, daily rates, fees, OPME).

#include "tiss/model/uItemGuia.h"

class TItemDespesa : public TItemGuia {
public:
    void Clear() override;
    void Assign(const TItemDespesa &Source);

    // These two hide the base fields of the same names, which are kept as well.
    int Sequencia = 0;
    QString UnidadeMedida;
    // Expense type: 1 gases, 2 medicines, 3 materials, 5 daily rates, 7 fees and rents, 8 OPME.
    int Codigo = 0;
    QString RegistroANVISA;
    QString CodigoFabricante;
    QString AutorizacaoFuncionamento;
    int ItemVinculado = 0;
};

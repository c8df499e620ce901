/*
 * Keeps the data common to the guides and sets the pattern they follow for emptying and copying.
 * Clear is virtual and derived guides extend it. Assign is not, so it must be called on the
 * concrete type or the derived fields are left uncopied.
 */
#pragma once
// Base of every billing guide.

#include "tiss/model/uAssinaturaDigital.h"
#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uMotivoGlosaList.h"
#include "tiss/model/uPrestadorServico.h"

#include <QDate>
#include <QString>

class TGuia {
public:
    TGuia() = default;
    virtual ~TGuia() = default;
    // Copying is disabled, so a guide's fields are copied through Assign.
    TGuia(const TGuia &) = delete;
    TGuia &operator=(const TGuia &) = delete;

    virtual void Clear();
    void Assign(const TGuia &Source);

    int RegistroANS = 0;
    QString NumeroGuiaPrestador;
    QString NumeroGuiaOperadora;
    QDate DataAutorizacao;
    QString Senha;
    QDate DataValidadeSenha;
    int AusenciaCodValidacao = 0;
    QString CodValidacao;
    TBeneficiario Beneficiario;
    TPrestadorServico Executante;
    QString Observacao;
    TMotivoGlosaList Glosas;
    uAssinaturaDigital::TAssinaturaDigital AssinaturaDigital;
};

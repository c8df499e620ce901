#pragma once
// The beneficiary of a guide or request.

#include <QByteArray>
#include <QDate>
#include <QString>

// Bytes of a base64Binary value as text to show: decoded where they are
// UTF-8, else the Base64 they came as, so nothing shows as U+FFFD.
QString TextoDeBinario(const QByteArray &aBytes);

class TBeneficiario {
public:
    virtual ~TBeneficiario() = default;
    virtual void Clear() { *this = TBeneficiario(); }
    void Assign(const TBeneficiario &Source) { *this = Source; }

    QString NumeroCarteira;
    QString AtendimentoRN;
    QString Nome;
    QString NomeSocial;
    QString NumeroCNS;
    int TipoIdentificador = 0;
    // base64Binary: the bytes themselves, so what is read is written back unchanged.
    QByteArray Identificador;
    QDate ValidadeCarteira;
    int TipoBiometria = 0;
    QString TemplateBiometria;

    QString IdentificadorTexto() const { return TextoDeBinario(Identificador); }
};

#pragma once
// Taxpayer numbers of persons (CPF) and organisations (CNPJ): the number
// kept as digits and letters, its modulo-11 check digits and its display.
// Kept in a namespace of its own: the document model of the exchange
// layer has a class of the same name.

#include <QString>

namespace class_Documento {

class TDocumento {
public:
    virtual ~TDocumento() = default;

    const QString &Numero() const { return fNumero; }
    // Keeps only 0-9 and A-Z, in order.
    void SetNumero(const QString &Value);
    virtual bool DigitoEstaCorreto() const = 0;
    // The number laid into the display mask.
    QString GetNumeroFormatado() const;
    // The number as a number; 0 when it is none.
    double AsNumeric() const;

protected:
    TDocumento(const QString &Mascara, int Digitos) : FMascara(Mascara), FDigitos(Digitos) {}
    // Exactly FDigitos digits and both check digits right; the CNPJ weights
    // start again at 2 after 9, the CPF ones grow without limit.
    bool ConfereDigitos(bool PesoCiclico) const;

    QString FMascara;
    int FDigitos;
    QString fNumero;
};

class TCPF : public TDocumento {
public:
    TCPF() : TDocumento(QStringLiteral("!000\\.000\\.000\\-00;0;_"), 11) {}
    bool DigitoEstaCorreto() const override { return ConfereDigitos(false); }
};

class TCNPJ : public TDocumento {
public:
    TCNPJ() : TDocumento(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0;_"), 14) {}
    bool DigitoEstaCorreto() const override { return ConfereDigitos(true); }
};

// Lays text into an edit mask such as "!000\.000;0;_": "!" fills from the
// right, "\" quotes a literal, the third part is the blank character.
QString FormatMaskText(const QString &EditMask, const QString &Value);

} // namespace class_Documento

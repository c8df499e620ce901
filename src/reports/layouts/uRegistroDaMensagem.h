#pragma once
// A form that prints the insurer's register where what it shows carries
// none (an error answer, an authorised annex): then the register the
// message's header names, which the preview hands to every such form.

class TComRegistroDaMensagem {
public:
    virtual ~TComRegistroDaMensagem() = default;
    void setRegistroANSMensagem(int RegistroANS) { FRegistroANSMensagem = RegistroANS; }
    int RegistroANSMensagem() const { return FRegistroANSMensagem; }

protected:
    // The register of the model, else the header's.
    int RegistroOuDaMensagem(int DoModelo) const { return DoModelo != 0 ? DoModelo : FRegistroANSMensagem; }

    int FRegistroANSMensagem = 0;
};

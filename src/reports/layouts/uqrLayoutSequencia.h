#pragma once
// The layouts whose bands nest (a statement's payment dates, their
// protocols, a protocol's guides and a guide's items): the walk of the
// model is made when a run starts, as one band instance after another with
// what writes its values, and each record of the engine prints one of them.
// The engine has one level of sub-details; the walk gives the others.

#include "reports/layouts/uRegistroDaMensagem.h"
#include "reports/uqrTemplate.h"
#include "tiss/model/uMotivoGlosa.h"

#include <functional>
#include <vector>

class TqrLayoutSequencia : public TqrTemplate {
public:
    struct TInstancia {
        TqrBand *Banda = nullptr;   // none: nothing prints (the header is still written)
        std::function<void()> Preenche;
    };

protected:
    // The band instances of a run, in print order; a layout without a model gives none.
    virtual void Percorre(std::vector<TInstancia> &Sequencia) = 0;
    // The page header's values: the engine puts them back before every record.
    virtual void PreencheCabecalho() {}

    // The page header's number box: the bold caption qrlNroGuiaPrestador and
    // the value label Campo2 at its right.
    void ConstroiNumero(const QString &Legenda);
    // A background over the whole band, painted under its boxes; built
    // first, sized by FechaFundo once the band is fitted.
    TqrLabel *AbreFundo(TqrBand *Banda);
    void FechaFundo(TqrLabel *Fundo);

    // The band of an error answer, after the header: the code and the text
    // the insurer answered with in place of its statement.
    TqrBand *ConstroiMensagemErro();
    TInstancia MensagemErro(const TMotivoGlosa &Erro);
    static bool TemErro(const TMotivoGlosa &Erro) { return !Erro.Codigo.isEmpty() || !Erro.Descricao.isEmpty(); }

    void QuickRepBeforePrint() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    TqrBand *FBandaErro = nullptr;
    TqrLabel *FErroCodigo = nullptr;
    TqrMemo *FErroTexto = nullptr;
    std::vector<TInstancia> FSequencia;
    size_t FProxima = 0;
};

// A statement's layout: its model, and the register of the message's
// insurer, which an error answer prints in place of the statement's own.
template <typename TModelo>
class TqrLayoutDemonstrativo : public TqrLayoutSequencia, public TComRegistroDaMensagem {
public:
    void setModel(const TModelo *Model) { FModel = Model; }

protected:
    const TModelo *FModel = nullptr;
};

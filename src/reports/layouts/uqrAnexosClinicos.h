#pragma once
// The paper forms of the clinical annexes of a procedure request: OPME,
// chemotherapy and radiotherapy. A request's preview binds each to the
// annex its request carries; a lot of annexes binds one alone. An annex
// without a beneficiary card number prints nothing and reports itself empty.

#include "reports/layouts/uRegistroDaMensagem.h"
#include "reports/layouts/uqrFormularioTISS.h"
#include "tiss/model/uAnexo.h"

#include <array>
#include <vector>

// What the three forms share: box 2 in the page header, the first line of
// boxes 1, 3 to 6 and the block of the requesting professional. An annex the
// insurer authorised carries no register: box 1 then shows the message's.
class TqrAnexoClinico : public TqrFormularioTISS, public TComRegistroDaMensagem {
protected:
    TqrAnexoClinico(const QString &Titulo, const QString &Legenda) : TqrFormularioTISS(Titulo, Legenda) {}

    void BuildCabecalhoAnexo() { BuildCabecalhoFormulario(); }
    void PrimeirasLinhas();
    void BlocoProfissional(int Nome, int Telefone, int Email);
    void PreencheComuns(const TAnexoBase &A);
    void PreencheProfissional(const TAnexoBase &A, int Nome, int Telefone, int Email);

    int idxItemAtual = -1;
};

class TqrAnexoOrteseProteseMedicamento : public TqrAnexoClinico {
public:
    TqrAnexoOrteseProteseMedicamento();
    void setModel(const TAnexoOrteseProteseMedicamento *Model) { FModel = Model; }
    bool isEmpty() override;

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    void qrJustificativaNeedData(bool &MoreData);
    void qrItensExecucaoNeedData(bool &MoreData);
    void qrEspecificacaoMaterialNeedData(bool &MoreData);
    void qrObservacaoNeedData(bool &MoreData);
    void qrAssinaturasNeedData(bool &MoreData);

    const TAnexoOrteseProteseMedicamento *FModel = nullptr;
    const TItemAnexoOrteseProteseMedicamento *FItemAtual = nullptr;
};

class TqrAnexoQuimioterapia : public TqrAnexoClinico {
public:
    // The rows of the drug grid; drugs after them continue on rows of their own.
    static constexpr int LinhasGrade = 10;

    TqrAnexoQuimioterapia();
    void setModel(const TAnexoQuimioterapia *Model) { FModel = Model; }
    bool isEmpty() override;

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    void qrItensExecucaoNeedData(bool &MoreData);
    void qrItensAdicionaisNeedData(bool &MoreData);
    void qrObservacaoNeedData(bool &MoreData);
    void qrAssinaturasNeedData(bool &MoreData);
    // The nine texts of a drug's row (number i + 1).
    static std::array<QString, 9> TextosDroga(const TItemAnexoQuimioterapia &I, int i);

    const TAnexoQuimioterapia *FModel = nullptr;
    const TItemAnexoQuimioterapia *FItemAtual = nullptr;
    std::array<std::array<TqrLabel *, 9>, LinhasGrade> FGrade{};
    std::array<TqrLabel *, 9> FAdicional{};
};

class TqrAnexoRadioterapia : public TqrAnexoClinico {
public:
    TqrAnexoRadioterapia();
    void setModel(const TAnexoRadioterapia *Model) { FModel = Model; }
    bool isEmpty() override;

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    void qrItensExecucaoNeedData(bool &MoreData);
    void qrObservacaoNeedData(bool &MoreData);
    void qrAssinaturasNeedData(bool &MoreData);

    const TAnexoRadioterapia *FModel = nullptr;
    const TItemAnexoRadioterapia *FItemAtual = nullptr;
};

#pragma once
// The eligibility check of a beneficiary (VERIFICA_ELEGIBILIDADE).

#include "exchange/ui/uOutrasMensagensPresenter.h"

class TfrmVerificaElegibilidadeView : public TfrmBaseOutrasMensagens {
    Q_OBJECT
public:
    explicit TfrmVerificaElegibilidadeView(QWidget *parent = nullptr);
};

class TfrmVerificaElegibilidadePresenter : public TOutrasMensagensPresenter {
public:
    TfrmVerificaElegibilidadePresenter();
    TfrmVerificaElegibilidadeView &View() const { return *FView; }
    bool FieldsOk() override;

protected:
    std::unique_ptr<TMensagemTISSXml> CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &Destino) override;

private:
    void ValidadeCarteiraExit();
    TfrmVerificaElegibilidadeView *FView;
};

// The beneficiary fields shared by the request screens that name one.
namespace CamposBeneficiario {
TFieldDecl Carteira();
TFieldDecl Nome();
TFieldDecl CNS();
TFieldDecl Identificador();
QList<TfrmBaseOutrasMensagens::TColuna> Colunas();
} // namespace CamposBeneficiario

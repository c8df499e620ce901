#pragma once
// What every request-message presenter shares: the insurer field (looked
// up when left, its version chosen only when the insurer changes), the
// beneficiary fields of the screens that have them, the provider's identity
// in the message and the send: checks, message, XSD, file, send window.

#include "exchange/ui/ufrmBaseOutrasMensagens.h"
#include "ui/uPresenter.h"

#include <QStringList>
#include <memory>

class TdmBeneficiario;
class TdmContratado;
class TdmOperadora;
class TMensagemTISSXml;
class TPrestadorServico;
class TOrigemDestino;

class TOutrasMensagensPresenter : public TPresenter {
public:
    ~TOutrasMensagensPresenter() override;
    void Show() override;
    TfrmBaseOutrasMensagens &BaseView() const { return *FBaseView; }
    TdmOperadora &OperadoraModel() const { return *FOperadoraModel; }

    // The screen's checks in their order, then FormIsOk.
    virtual bool FieldsOk() = 0;
    // The whole send; true when the message was saved (and handed to the send window).
    bool EnviarClick();

    // The provider as the message names it: its code at the insurer, else
    // its CPF when that is not empty nor 0 (eleven digits), else its CNPJ (fourteen digits).
    static void PreenchePrestador(TPrestadorServico &Prestador, TdmContratado &Contratado, int IdOperadora);

protected:
    // The view is owned; TipoTransacao names the message's service at the insurer.
    TOutrasMensagensPresenter(TfrmBaseOutrasMensagens *View, const QString &TipoTransacao);
    // Wires the insurer field (after the view declared its fields).
    void Inicia();
    // The message of the screen with its own data (step 5 of the send).
    virtual std::unique_ptr<TMensagemTISSXml> CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &Destino) = 0;

    void RegistroANSExit();
    bool TemOperadora() const;
    int IdOperadora() const;

    // ---- beneficiary fields (edNumeroCarteira, edNomeBeneficiario, edNumeroCNS,
    // edIdentificadorBeneficiario and, with validity, edValidadeCarteira)
    void IniciaBeneficiario(bool ComValidade);
    void NumeroCarteiraExit(bool Preenche = true);
    void NomeBeneficiarioExit();
    void ChamaFindBeneficiario(QObject *Sender, const QString &Default);

    std::unique_ptr<TdmOperadora> FOperadoraModel;
    std::unique_ptr<TdmBeneficiario> FBeneficiarioModel;
    QString FTipoTransacao;
    bool FComValidade = false;

private:
    void OperadoraDataChange();
    void BeneficiarioDataChange();
    std::unique_ptr<TfrmBaseOutrasMensagens> FBaseView;
};

#pragma once
// The provider finder of the guide screens: created by the factory for the
// role of the guide field (TTipoPrestador), shown modally, it gives the
// chosen provider's key. The factory is also the provider module's finder
// door (TdmPrestador_Executante::ChamaFindPrestadorExecutante).

#include "registries/udmPrestador_Executante.h"

#include <memory>

class TfrmPrestadorExecutanteFindView;

class TfrmBasePrestadorExecutanteFindPresenter {
public:
    virtual ~TfrmBasePrestadorExecutanteFindPresenter();
    // Shows the finder: the chosen key; without a choice Value when above 0, else -1.
    virtual int getID_PRESTADOR_EXECUTANTE(int Value) = 0;
    TdmPrestador_Executante &Model() const { return *FModel; }

protected:
    // Opens every provider; the derived constructor calls CreateView.
    TfrmBasePrestadorExecutanteFindPresenter();
    virtual void CreateView(const QString &StartValue, const QString &Default) = 0;
    std::unique_ptr<TdmPrestador_Executante> FModel;
};

class TfrmPrestadorExecutanteFindPresenter : public TfrmBasePrestadorExecutanteFindPresenter {
public:
    TfrmPrestadorExecutanteFindPresenter(const QString &StartValue, const QString &Default);
    ~TfrmPrestadorExecutanteFindPresenter() override;
    int getID_PRESTADOR_EXECUTANTE(int Value) override;
    TfrmPrestadorExecutanteFindView &View() const { return *FView; }

protected:
    void CreateView(const QString &StartValue, const QString &Default) override;

private:
    std::unique_ptr<TfrmPrestadorExecutanteFindView> FView;
};

class TfrmPrestadorExecutanteFindPresenterFactory {
public:
    // The provider finder serves every role.
    static std::unique_ptr<TfrmBasePrestadorExecutanteFindPresenter>
    NewPrestadorExecutanteFindPresenter(TTipoPrestador TipoPrestador, const QString &StartValue, const QString &Default);
};

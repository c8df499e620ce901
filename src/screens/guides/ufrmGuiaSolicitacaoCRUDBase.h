#pragma once
// What the three request screens (SP/SADT authorisation, admission,
// extension) share: the pages "Informações", "Procedimentos" and the three
// annex pages; the procedure list with the item guard (its messages without
// the list's) and the item check when its page is left; the annex lists,
// whose guard stores the request only when it is complete, items included.

#include "screens/guides/ufrmGuiaBaseCRUDView.h"

class TfrmItensGuiaProcedimentosPresenter;
class TfrmAnexosQuimioPresenter;
class TfrmAnexosRadioPresenter;
class TfrmAnexosOPMEPresenter;

class TfrmGuiaSolicitacaoCRUDView : public TfrmGuiaBaseCRUDView {
    Q_OBJECT
public:
    TfrmGuiaSolicitacaoCRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                                const QStringList &Paineis400, const QString &CaptionItens, QWidget *parent = nullptr);

    QWidget *tbsGeral = nullptr;
    QWidget *tbsProcedimentos = nullptr;
    QWidget *tbsAnexoQui = nullptr;
    QWidget *tbsAnexoRad = nullptr;
    QWidget *tbsAnexoOPME = nullptr;
};

// The datasets of a request model that its lists show.
struct TListasSolicitacao {
    Dataset *Procedimentos = nullptr;
    Dataset *AnexosQuimio = nullptr;
    Dataset *AnexosRadio = nullptr;
    Dataset *AnexosOPME = nullptr;
    bool VersaoNoAnexoRadio = false;   // the radiotherapy annex follows the guide's version
};

class TfrmGuiaSolicitacaoCRUDPresenter : public TfrmGuiaBaseCRUDPresenter {
public:
    ~TfrmGuiaSolicitacaoCRUDPresenter() override;

    TfrmItensPresenter &Procedimentos() const;
    TfrmItensPresenter &AnexosQuimio() const;
    TfrmItensPresenter &AnexosRadio() const;
    TfrmItensPresenter &AnexosOPME() const;

protected:
    TfrmGuiaSolicitacaoCRUDPresenter(std::unique_ptr<TdmGUIA> Model, std::unique_ptr<TfrmGuiaSolicitacaoCRUDView> View,
                                     const TListasSolicitacao &Listas);
    void Aberta(TCRUDOperation Mode) override;
    TfrmGuiaSolicitacaoCRUDView &SolicitacaoView() const;

private:
    std::unique_ptr<TfrmItensGuiaProcedimentosPresenter> FItensGuiaProcedimento;
    std::unique_ptr<TfrmAnexosQuimioPresenter> FAnexosQuimio;
    std::unique_ptr<TfrmAnexosRadioPresenter> FAnexosRadio;
    std::unique_ptr<TfrmAnexosOPMEPresenter> FAnexosOPME;
};

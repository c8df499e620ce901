#pragma once
// The clinical annexes of a request guide: chemotherapy, radiotherapy and
// OPME, each with the list of its items. The annex is stored before its
// first item; one so stored and left unsaved goes again with its items.

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

class QGroupBox;
class TdmAnexoQui;
class TdmAnexoRad;
class TdmAnexoOPME;

// The items of an annex: Tab leaves the grid instead of moving between cells.
class TfrmItensAnexo : public TfrmBaseItensGuia {
    Q_OBJECT
public:
    TfrmItensAnexo(const QString &Name, QWidget *aParent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The view of an annex: its sections, then " Itens de Anexo" with the items
// label and list.
class TfrmAnexoCRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    TfrmAnexoCRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                      const QString &NomeLabelItens, const QString &CaptionItens, QWidget *parent = nullptr);
    QGroupBox *pnlItens = nullptr;
    QWidget *ListaItens = nullptr;   // the list's parent
    QLabel *LabelItens = nullptr;
};

class TfrmAnexoQuiCRUDView : public TfrmAnexoCRUDView {
    Q_OBJECT
public:
    explicit TfrmAnexoQuiCRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TfrmAnexoRadCRUDView : public TfrmAnexoCRUDView {
    Q_OBJECT
public:
    explicit TfrmAnexoRadCRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TfrmAnexoOPMECRUDView : public TfrmAnexoCRUDView {
    Q_OBJECT
public:
    explicit TfrmAnexoOPMECRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// One annex of the guide aID_GUIA. As an item screen of the guide's annex
// list, Update and Delete take the annex's key and the number given by
// SetNumero (the list's current row).
template <class M>
class TfrmAnexoCRUDPresenter : public TItemCRUDPresenter, public TfrmDetalheCRUDPresenter {
public:
    ~TfrmAnexoCRUDPresenter() override;
    void InsertNew() override { InsertNew(FID_GUIA); }
    void Update(int aKey) override { Update(aKey, FNumero); }
    void Delete(int aKey) override { Delete(aKey, FNumero); }
    void Show(int aKey) override { Show(aKey, FNumero); }
    void InsertNew(int aKey);
    void Update(int aKey, const QString &aNUMERO);
    void Delete(int aKey, const QString &aNUMERO);
    void Show(int aKey, const QString &aNUMERO);
    void SetNumero(const QString &aNUMERO) { FNumero = aNUMERO; }

    M &Model() const { return FModel; }
    TfrmAnexoCRUDView &View() const { return static_cast<TfrmAnexoCRUDView &>(FView); }
    TfrmItensPresenter &Itens() const { return *FItens; }

protected:
    TfrmAnexoCRUDPresenter(int aID_GUIA, const QString &Tipo, const QString &ColunaChave,
                           std::unique_ptr<M> Model,
                           std::unique_ptr<TfrmAnexoCRUDView> View);
    // The item list (named Nome, on the model's Itens, item screen P), its
    // check at the view's LabelItens and the guard's text.
    template <class P>
    void Itens(const char *Nome, Dataset &Itens, const QString &PrefixoGuarda);
    void Aberta(TCRUDOperation Mode) override;
    void RemoveGuardado() override;
    // The annex's key and number as stored.
    int Chave() const;
    QString Numero() const;
    // Whether the annex carries items (a radiotherapy annex from TISS 3.03 on does not).
    virtual bool TemItens() const { return true; }

    int FID_GUIA;
    QString FTipo;
    QString FColunaChave;
    QString FNumero;
    M &FModel;

private:
    void Abre(TCRUDOperation Mode);
    std::unique_ptr<TfrmItensPresenter> FItens;
    int FChaveRemover = 0;
    QString FNumeroRemover;
};

class TfrmAnexoQuiCRUDPresenter : public TfrmAnexoCRUDPresenter<TdmAnexoQui> {
public:
    explicit TfrmAnexoQuiCRUDPresenter(int aID_GUIA);

protected:
    void BindExtra() override;
};

class TfrmAnexoRadCRUDPresenter : public TfrmAnexoCRUDPresenter<TdmAnexoRad> {
public:
    explicit TfrmAnexoRadCRUDPresenter(int aID_GUIA);
    // The TISS version of the guide; 0 unless the host sets it.
    int Versao_Tiss = 0;

protected:
    void BindExtra() override;
    bool TemItens() const override { return Versao_Tiss < 330; }
};

class TfrmAnexoOPMECRUDPresenter : public TfrmAnexoCRUDPresenter<TdmAnexoOPME> {
public:
    explicit TfrmAnexoOPMECRUDPresenter(int aID_GUIA);
};

#pragma once
// The item screens of the clinical annexes: the drugs of a chemotherapy
// annex, the procedures of a radiotherapy annex and the materials of an
// OPME annex. One pattern: the annex's key and number come with the
// presenter, a new item takes the annex's next sequence.

#include "screens/guides/ufrmGuiaItemBaseCRUD.h"

class TdmItensAnexoQuimio;
class TdmItensAnexoRadio;
class TdmItensAnexoOPME;

class TfrmItensAnexoQuimioCRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmItensAnexoQuimioCRUDView(QWidget *parent = nullptr);
};

class TfrmItensAnexoRadioCRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmItensAnexoRadioCRUDView(QWidget *parent = nullptr);
};

class TfrmItensAnexoOPMECRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmItensAnexoOPMECRUDView(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// One item of an annex (Chave: CODIGO, or ID_GUIA of an OPME annex).
template <class M>
class TfrmItensAnexoCRUDPresenter : public TItemCRUDPresenter, public TfrmDetalheCRUDPresenter {
public:
    ~TfrmItensAnexoCRUDPresenter() override;
    void InsertNew() override;
    void Update(int aSEQUENCIA) override;
    void Delete(int aSEQUENCIA) override;
    void Show(int aSEQUENCIA) override;
    M &Model() const { return FModel; }

protected:
    TfrmItensAnexoCRUDPresenter(int aChave, const QString &aNUMERO, const QString &ColunaChave,
                                std::unique_ptr<M> Model,
                                std::unique_ptr<TfrmGuiaItemBaseCRUDView> View);
    void BindExtra() override;

    int FChave;
    QString FNUMERO;
    QString FColunaChave;
    M &FModel;
};

class TfrmItensAnexoQuimioCRUDPresenter : public TfrmItensAnexoCRUDPresenter<TdmItensAnexoQuimio> {
public:
    TfrmItensAnexoQuimioCRUDPresenter(int aCODIGO, const QString &aNUMERO);
};

class TfrmItensAnexoRadioCRUDPresenter : public TfrmItensAnexoCRUDPresenter<TdmItensAnexoRadio> {
public:
    TfrmItensAnexoRadioCRUDPresenter(int aCODIGO, const QString &aNUMERO);
};

class TfrmItensAnexoOPMECRUDPresenter : public TfrmItensAnexoCRUDPresenter<TdmItensAnexoOPME> {
public:
    TfrmItensAnexoOPMECRUDPresenter(int aID_GUIA, const QString &aNUMERO);
};

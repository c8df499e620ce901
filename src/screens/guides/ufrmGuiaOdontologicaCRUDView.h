#pragma once
// "Cadastro de Guias Odontológicas": header and authorisation,
// treatment and billing data, the dentists and the executing contratado,
// the beneficiary, the executed dental procedures with the totals in
// service units, and the initial dental situation on the tooth chart.

#include "screens/guides/ufrmGuiaDentalBaseCRUD.h"

class TdmGuiaOdontologica;

class TfrmGuiaOdontologicaCRUDView : public TfrmGuiaDentalBaseCRUDView {
    Q_OBJECT
public:
    explicit TfrmGuiaOdontologicaCRUDView(QWidget *parent = nullptr);
};

class TfrmGuiaOdontologicaCRUDPresenter : public TfrmGuiaDentalBaseCRUDPresenter {
public:
    TfrmGuiaOdontologicaCRUDPresenter();
    ~TfrmGuiaOdontologicaCRUDPresenter() override;

    TdmGuiaOdontologica &GuiaOdontologica() const;

protected:
    void BindFinders() override;
    void PaginaDeixada(QWidget *Pagina) override;

private:
    TCheckGuia FAnexoDentes;
};

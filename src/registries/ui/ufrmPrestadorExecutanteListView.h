#pragma once
// "Lista de Prestadores de Serviço": every provider and professional, with
// insert, change and delete through the provider's edit screen.

#include "platform/Dataset.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateLista.h"

#include <memory>

class TdmPrestador_Executante;

class TfrmPrestadorExecutanteListView : public TfrmTemplateLista {
    Q_OBJECT
public:
    explicit TfrmPrestadorExecutanteListView(QWidget *parent = nullptr);
    ~TfrmPrestadorExecutanteListView() override;
    void UpdateButtons() override;
    TdmPrestador_Executante &Model() const { return *FModel; }

private:
    void Click(const QString &Botao);
    std::unique_ptr<TdmPrestador_Executante> FModel;
};

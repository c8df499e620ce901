#pragma once
// "Prestador Operadora": the provider's codes at the insurers, listed on the
// page "Operadoras" of every provider edit screen, each one added, changed
// or removed through "Cadastro de Código na Operadora".

#include "registries/ui/ufrmBase_PrestadorOperadora.h"

#include <QObject>
#include <QPointer>
#include <functional>

class TdmPrestador_Executante;

class TfrmPrestadorOperadora : public TfrmBase_PrestadorOperadora {
    Q_OBJECT
public:
    explicit TfrmPrestadorOperadora(QWidget *aParent);
    // The insurer's name takes the room the other columns leave.
    void AjustaColunas();

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent *event) override;
};

// Lives as long as the provider view (a child of it).
class TfrmPrestadorOperadoraPresenter : public QObject {
    Q_OBJECT
public:
    TfrmPrestadorOperadoraPresenter(QObject *aOwner, TdmPrestador_Executante &Model, QWidget *aParent);

    TfrmPrestadorOperadora &View() const { return *FView; }
    // Run before "Incluir"; an exception stops the action (shown to the user).
    std::function<void()> FBeforeInsertNewItem;

    void AcaoClick(const QString &Botao);

private:
    TdmPrestador_Executante &FModel;
    QPointer<TfrmPrestadorOperadora> FView;
};

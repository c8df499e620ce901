#pragma once
// The finders over every provider (PRESTADOR_EXECUTANTE): "Incluir" and
// "Alterar" open the member's edit screen, a double click shows a row.
// "Consultar Prestador de Serviço" is the provider's; the role finders
// derive from the same base.

#include "platform/Dataset.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateFindView.h"

#include <functional>
#include <memory>

class TdmPrestador_Executante;
class TfrmPrestadorBaseCRUDPresenter;

class TfrmPrestadorBaseFindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    using TFabricaPresenter = std::function<std::unique_ptr<TfrmPrestadorBaseCRUDPresenter>()>;
    struct TColuna {
        QString Campo;
        QString Titulo;
    };
    TfrmPrestadorBaseFindView(const QString &Caption, const QList<TColuna> &Colunas, TFabricaPresenter Fabrica,
                              QWidget *parent = nullptr);
    ~TfrmPrestadorBaseFindView() override;

protected:
    void FormShow() override;

private:
    void Acao(bool Incluir);
    void Mostra();
    TFabricaPresenter FFabrica;
    std::unique_ptr<TdmPrestador_Executante> FProprio;   // the rows of a finder opened by class name
};

class TfrmPrestadorExecutanteFindView : public TfrmPrestadorBaseFindView {
    Q_OBJECT
public:
    explicit TfrmPrestadorExecutanteFindView(QWidget *parent = nullptr);
};

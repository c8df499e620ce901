/*
 * Finds a provider for callers that know just the provider module. During static initialisation a
 * function is installed in that module; when called, it has the factory build a presenter, shows
 * the finder and returns the key. The base presenter opens the rows, and the derived one creates
 * the view over them.
 */
#include "registries/ui/ufrmPrestadorExecutanteFindPresenter.h"

#include "registries/ui/ufrmPrestadorExecutanteFindView.h"
#include "ui/uDataSource.h"

namespace {
// The guide modules reach the finder through the provider module.
const bool kPortaInstalada = [] {
    TdmPrestador_Executante::SetFinderPrestador(
        [](TTipoPrestador Tipo, const QString &StartValue, const QString &Default, int Value) {
            auto p = TfrmPrestadorExecutanteFindPresenterFactory::NewPrestadorExecutanteFindPresenter(Tipo, StartValue,
                                                                                                      Default);
            // The presenter, with its view and module, lives just for this call; Value is the key
            // to fall back on without a choice.
            return p->getID_PRESTADOR_EXECUTANTE(Value);
        });
    return true;
}();
} // namespace

TfrmBasePrestadorExecutanteFindPresenter::TfrmBasePrestadorExecutanteFindPresenter()
    : FModel(std::make_unique<TdmPrestador_Executante>())
{
    // The packet size is set before OpenAll so that it is in place when the rows are first read.
    FModel->DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
    FModel->OpenAll();
}

TfrmBasePrestadorExecutanteFindPresenter::~TfrmBasePrestadorExecutanteFindPresenter() = default;

TfrmPrestadorExecutanteFindPresenter::TfrmPrestadorExecutanteFindPresenter(const QString &StartValue,
                                                                           const QString &Default)
{
    (void)kPortaInstalada;
    // Called here and not in the base constructor, where a virtual call would not reach this
    // class's CreateView.
    CreateView(StartValue, Default);
}

TfrmPrestadorExecutanteFindPresenter::~TfrmPrestadorExecutanteFindPresenter()
{
    // The view goes before the module whose rows it shows.
    FView.reset();
}

void TfrmPrestadorExecutanteFindPresenter::CreateView(const QString &StartValue, const QString &Default)
{
    FView = std::make_unique<TfrmPrestadorExecutanteFindView>();
    FView->dsLista->SetDataSet(&FModel->DataSet());
    FView->SetStartField(QStringLiteral("ID_PRESTADOR_EXECUTANTE"));
    FView->SetStartValue(StartValue);
    // An empty default leaves the view's search text alone.
    if (!Default.isEmpty()) FView->SetSearchText(Default);
}

int TfrmPrestadorExecutanteFindPresenter::getID_PRESTADOR_EXECUTANTE(int Value)
{
    if (FView->exec() == QDialog::Accepted && !FModel->DataSet().IsEmpty())
        return FModel->FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger();
    // Cancelling with Value 7 gives 7, with 0 gives -1. Accepting an empty list ends here too.
    return Value > 0 ? Value : -1;
}

std::unique_ptr<TfrmBasePrestadorExecutanteFindPresenter>
TfrmPrestadorExecutanteFindPresenterFactory::NewPrestadorExecutanteFindPresenter(TTipoPrestador, const QString &StartValue,
                                                                                 const QString &Default)
{
    // The role is left unnamed because it does not affect the choice of presenter.
    return std::make_unique<TfrmPrestadorExecutanteFindPresenter>(StartValue, Default);
}

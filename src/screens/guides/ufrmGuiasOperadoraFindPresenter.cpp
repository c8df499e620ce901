/*
 * Fills a search dialog with one insurer's guides and returns the numbers of the row picked. The
 * constructor ties the model's dataset to the view's list and loads it; a change of type or of the
 * box runs Refresh(), which rebuilds the filters and reopens the dataset. getIdentificadorGuia()
 * then reads the current row of that same dataset.
 */
#include "screens/guides/ufrmGuiasOperadoraFindPresenter.h"

#include "models/udsGuiasOperadoras.h"
#include "screens/guides/ufrmGuiasOperadoraFindView.h"
#include "ui/uDataSource.h"

#include <QCheckBox>
#include <QComboBox>

TfrmGuiasOperadoraFindPresenter::TfrmGuiasOperadoraFindPresenter(const QString &idOperadora)
    : FIdOperadora(idOperadora), FModel(std::make_unique<TdsGuiasOperadora>()),
      FView(std::make_unique<TfrmGuiasOperadoraFindView>())
{
    FModel->DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
    FView->dsLista->SetDataSet(&FModel->DataSet());
    const std::pair<const char *, const char *> tipos[] = {
        {"Todas", ""}, {"Consulta", "CS"}, {"SP-SADT", "SP"}, {"Honorário Individual", "HI"}, {"Odontologia", "OD"}};
    for (const auto &[caption, codigo] : tipos) FView->cbTipoGuias->addItem(QString::fromUtf8(caption), QString::fromLatin1(codigo));
    FView->cbTipoGuias->setCurrentIndex(0);
    // Connected only after the combo is filled, because adding the first item already changes the
    // current index and would start a query too early.
    QObject::connect(FView->cbTipoGuias, &QComboBox::currentIndexChanged, FView.get(), [this] { Refresh(); });
    QObject::connect(FView->chkEnviadas, &QCheckBox::clicked, FView.get(), [this] { Refresh(); });
    Refresh();
}

TfrmGuiasOperadoraFindPresenter::~TfrmGuiasOperadoraFindPresenter()
{
    FView->dsLista->SetDataSet(nullptr);
}

void TfrmGuiasOperadoraFindPresenter::Refresh()
{
    // The view stays disabled while the query runs; the catch enables it again, or a failed Open()
    // would leave the dialog unusable.
    FView->setEnabled(false);
    try {
        FModel->Filtros()
            .Clear()
            .andOperadoraIgual(FIdOperadora)
            .andTipoGuia(FView->cbTipoGuias->currentData().toString())
            .andSomenteEnviadas(FView->chkEnviadas->isChecked());
        FModel->Open();
    } catch (...) {
        FView->setEnabled(true);
        throw;
    }
    FView->setEnabled(true);
}

TIdentificadorGuia TfrmGuiasOperadoraFindPresenter::getIdentificadorGuia()
{
    if (FView->exec() != QDialog::Accepted) return {};
    Dataset &ds = FModel->DataSet();
    if (!ds.Active() || ds.IsEmpty()) return {};
    // Filled by position, insurer number first, as TIdentificadorGuia declares them; swapped
    // fields would still compile.
    return {ds.FieldByName(QStringLiteral("NRO_GUIA_OPERADORA")).AsString(),
            ds.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).AsString()};
}

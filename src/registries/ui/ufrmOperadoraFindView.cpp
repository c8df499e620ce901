/*
 * Feeds the insurer search dialog with rows and turns the accepted row into a key, a register
 * number or a CNPJ. The presenter opens its module, hands the dataset to the view and runs the
 * view modally through Escolhe, which its getters call before they read the current row. A view
 * opened without a presenter has no dataset yet, so it opens a module of its own when shown.
 */
#include "registries/ui/ufrmOperadoraFindView.h"

#include "registries/ui/ufrmOperadoraCRUDView.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QLineEdit>
#include <QPushButton>

static const TRegistroTela<TfrmOperadoraFindView> registro("TfrmOperadoraFindView");

TfrmOperadoraFindView::TfrmOperadoraFindView(QWidget *parent) : TfrmTemplateFindView(parent)
{
    setObjectName(QStringLiteral("frmOperadoraFindView"));
    setWindowTitle(QStringLiteral("Consultar Operadora"));
    AddColumn(QStringLiteral("ATIVO"), QStringLiteral("ATIVO"), Qt::AlignLeft, true, 50);
    AddColumn(QStringLiteral("ANS"), QStringLiteral("REGISTRO_ANS"));
    AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME_FANTASIA"));
    AddColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"));
    FOrdemEmMemoria = true;   // the insurers without a register tie
    btnIncluir->setVisible(false);
    btnAlterar->setVisible(false);
    connect(dbgLista, &TSoftDBGrid::CellDblClick, this, [this] {
        // An empty or closed list has no key to read, so the double click then does nothing.
        Dataset *ds = dsLista->DataSet();
        if (!ds || !ds->Active() || ds->IsEmpty()) return;
        TfrmOperadoraCRUDPresenter p;
        p.Show(ds->FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger());
        edSearchString->setFocus();
    });
}

TfrmOperadoraFindView::~TfrmOperadoraFindView() = default;

void TfrmOperadoraFindView::FormShow()
{
    // A dataset handed over by the presenter is kept. The rows must be in place before the
    // inherited FormShow runs.
    if (!dsLista->DataSet()) {
        FProprio = std::make_unique<TdmOperadora>();
        FProprio->DataSet().SetPacketRecords(kLinhasPorPagina);
        FProprio->OpenAll(false);
        dsLista->SetDataSet(&FProprio->DataSet());
    }
    TfrmTemplateFindView::FormShow();
}

TfrmOperadoraFindPresenter::TfrmOperadoraFindPresenter(const QString &StartValue, const QString &Default)
    : FModel(std::make_unique<TdmOperadora>()), FView(std::make_unique<TfrmOperadoraFindView>())
{
    FModel->DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
    FModel->OpenAll(false);
    FView->dsLista->SetDataSet(&FModel->DataSet());
    FView->SetStartField(QStringLiteral("ID_OPERADORA"));
    FView->SetStartValue(StartValue);
    if (!Default.isEmpty()) FView->SetSearchText(Default);
}

TfrmOperadoraFindPresenter::~TfrmOperadoraFindPresenter() = default;

bool TfrmOperadoraFindPresenter::Escolhe()
{
    // Accepting a list that the search left empty counts as no choice, so the getters read no
    // field without a row.
    return FView->exec() == QDialog::Accepted && !FModel->DataSet().IsEmpty();
}

int TfrmOperadoraFindPresenter::getID_OPERADORA()
{
    return Escolhe() ? FModel->FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger() : -1;
}

void TfrmOperadoraFindPresenter::getCodigoOperadora(TCodigoOperadora &Codigo)
{
    if (!Escolhe()) {
        Codigo = TCodigoOperadora{0, -1, QString()};
        return;
    }
    Codigo.ID_OPERADORA = FModel->FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    // The register is read as text: "12345" gives 12345, while blank or non-numeric text gives 0,
    // which stays distinct from the -1 of no choice.
    Codigo.REGISTRO_ANS = FModel->FieldByName(QStringLiteral("REGISTRO_ANS")).AsString().toInt();
    Codigo.CNPJ = FModel->FieldByName(QStringLiteral("CNPJ")).AsString();
}

int TfrmOperadoraFindPresenter::getREGISTRO_ANS(int PreviousValue)
{
    if (Escolhe()) return FModel->FieldByName(QStringLiteral("REGISTRO_ANS")).AsString().toInt();
    // Without a choice, a previous 5 comes back as 5, while 0 or a negative number becomes -1.
    return PreviousValue > 0 ? PreviousValue : -1;
}

QString TfrmOperadoraFindPresenter::getCNPJ(const QString &PreviousValue)
{
    if (Escolhe()) return FModel->FieldByName(QStringLiteral("CNPJ")).AsString();
    // A previous value of blanks alone comes back empty; any other returns untrimmed.
    return PreviousValue.trimmed().isEmpty() ? QString() : PreviousValue;
}

/*
 * Provides the dental procedure list and its presenters. The list adds tooth, region and face
 * columns, and the shared dental presenter ties it to a guide's dataset, with the dental item
 * screen for editing. The two derived presenters supply an object name and their own guide's
 * procedures. Button handling and reopening are inherited from TfrmItensPresenter.
 */
#include "screens/guides/ufrmItensGuiaProcedimentoOdonto.h"

#include "models/udmGuiaOdontologica.h"
#include "models/udmGuiaSolicitacaoOdonto.h"
#include "screens/guides/ufrmGuiaItemProcedimentoOdontoCRUDPresenter.h"

// The name is a parameter because the dental guide and the dental request use this same class,
// under different object names.
TfrmItensGuiaProcedimentoOdonto::TfrmItensGuiaProcedimentoOdonto(const QString &Name, QWidget *aParent)
    : TfrmBaseItensGuia(aParent)
{
    setObjectName(Name);
    AddColumn(QStringLiteral("Seq."), QStringLiteral("SEQUENCIA"), Qt::AlignRight);
    AddColumn(QStringLiteral("Tabela"), QStringLiteral("PROCEDIMENTO_TABELA"));
    AddColumn(QStringLiteral("Código"), QStringLiteral("PROCEDIMENTO_CODIGO"));
    AddColumn(QStringLiteral("Descrição"), QStringLiteral("PROCEDIMENTO_DESCRICAO"));
    AddColumn(QStringLiteral("Dente"), QStringLiteral("DENTE"));
    AddColumn(QStringLiteral("Região"), QStringLiteral("REGIAO"));
    AddColumn(QStringLiteral("Face"), QStringLiteral("FACE"));
    AddColumn(QStringLiteral("Qtde"), QStringLiteral("QUANTIDADE"), Qt::AlignRight);
    AddColumn(QStringLiteral("Qtde US"), QStringLiteral("QUANTIDADE_US"), Qt::AlignRight);
    AddColumn(QStringLiteral("Total"), QStringLiteral("VALOR_TOTAL"), Qt::AlignRight);
}

// The reopen callback ignores the key and calls OpenDetails, which works on the model's current
// record. Model is captured by reference, so it must live as long as the presenter.
TfrmItensGuiaProcedimentoDentalPresenter::TfrmItensGuiaProcedimentoDentalPresenter(const QString &Nome, TdmGUIA &Model,
                                                                                   Dataset &Detalhe, QWidget *aParent)
    : TfrmItensPresenter(new TfrmItensGuiaProcedimentoOdonto(Nome, aParent),
                         {.Detalhe = &Detalhe,
                          .Abre = [&Model](int) { Model.OpenDetails(); },
                          .ChaveMestre = [&Model] { return ChaveGuia(Model); },
                          .ChaveLinha = QStringLiteral("ID_GUIA_ITEM"),
                          .CriaItem = [&Model]() -> std::unique_ptr<TItemCRUDPresenter> {
                              // Evaluated on a click, so the screen gets the key and type of the
                              // guide that is current then, or key 0 if there is none.
                              return std::make_unique<TfrmGuiaItemProcedimentoOdontoCRUDPresenter>(
                                  ChaveGuia(Model), Model.FieldByName(QStringLiteral("TIPO_GUIA")).AsString());
                          }})
{
}

TfrmItensGuiaProcedimentoOdontoPresenter::TfrmItensGuiaProcedimentoOdontoPresenter(TdmGuiaOdontologica &Model, QWidget *aParent)
    : TfrmItensGuiaProcedimentoDentalPresenter(QStringLiteral("frmItensGuiaProcedimentoOdonto"), Model,
                                               Model.DatasetProcedimentos(), aParent)
{
}

// Differs from the presenter above in model type and object name; columns, row key and item screen
// are shared.
TfrmItensGuiaProcedimentoSolicitacaoOdontoPresenter::TfrmItensGuiaProcedimentoSolicitacaoOdontoPresenter(
    TdmGuiaSolicitacaoOdonto &Model, QWidget *aParent)
    : TfrmItensGuiaProcedimentoDentalPresenter(QStringLiteral("frmItensGuiaProcedimentoSolicitacaoOdonto"), Model,
                                               Model.DatasetProcedimentos(), aParent)
{
}

/*
 * Sets up the procedure, expense and declaration lists of several guide types by filling in the
 * TItensDecl that TfrmItensPresenter runs on. The per-guide procedure presenters differ in the
 * object name and dataset they pass to one shared constructor, which supplies the key, reopen and
 * item-screen callbacks. Those callbacks hold the guide's model by reference, so the model has to
 * outlive the presenter. They run when a button is clicked or the list is reopened, and so see the
 * guide that is current at that moment.
 */
#include "screens/guides/ufrmItensGuiaInternacaoPresenter.h"

#include "models/udmGuiaDeclaracoes.h"
#include "models/udmGuiaHonorario.h"
#include "models/udmGuiaResumoInternacao.h"
#include "models/udmGuiaSPSADT_A.h"
#include "models/udmGuiaSolicitacaoInternacao.h"
#include "models/udmGuiaSolicitacaoProrrogacao.h"
#include "screens/guides/ufrmGuiaDeclaracoesCRUDPresenter.h"
#include "screens/guides/ufrmGuiaItemDespesaCRUDPresenter.h"
#include "screens/guides/ufrmGuiaItemProcedimentoCRUDPresenter.h"
#include "screens/guides/ufrmItensGuiaDespesas.h"

namespace {
// The guide's details are reopened on its current key.
std::function<void(int)> ReabreDetalhes(TdmGUIA &m)
{
    // The key that Reabre passes is ignored, because OpenDetails works from the guide's own
    // current record. Reabre afterwards looks up the former row in its own detail dataset alone,
    // so the row position of the guide's other lists is not restored here.
    return [&m](int) { m.OpenDetails(); };
}
} // namespace

// The base constructor runs first, so the name set here replaces any name it gave the list. That
// lets one class serve several guide types under different object names.
TfrmItensGuiaProcedimento::TfrmItensGuiaProcedimento(const QString &Name, QWidget *aParent)
    : TfrmItensGuiaProcedimentoSPSADT(aParent)
{
    setObjectName(Name);
}

// The second argument of AddColumn is the field name, which has to match the declarations dataset.
// SEQUENCIA is shown here and is also the row key used by
// TfrmDeclaracoesResumoInternacaoPresenter.
TfrmDeclaracoesGuiaResumoInternacao::TfrmDeclaracoesGuiaResumoInternacao(QWidget *aParent) : TfrmBaseItensGuia(aParent)
{
    setObjectName(QStringLiteral("frmDeclaracoesGuiaResumoInternacao"));
    AddColumn(QStringLiteral("Seq."), QStringLiteral("SEQUENCIA"), Qt::AlignRight);
    AddColumn(QStringLiteral("Declaração Nascido"), QStringLiteral("DECLARACAO_NASCIDO"));
    AddColumn(QStringLiteral("Declaração Óbito"), QStringLiteral("DECLARACAO_OBITO"));
    AddColumn(QStringLiteral("CID Óbito"), QStringLiteral("CID10_OBITO"));
    AddColumn(QStringLiteral("Óbito RN"), QStringLiteral("OBITO_RN"));
}

// Detalhe is passed beside Model because this constructor knows the guide just as a TdmGUIA, while
// the derived presenters hold the concrete type and can ask it for DatasetProcedimentos(). The new
// list is owned by aParent, and the base class keeps no more than a QPointer to it.
TfrmItensGuiaProcedimentosPresenter::TfrmItensGuiaProcedimentosPresenter(const QString &Nome, TdmGUIA &Model,
                                                                         Dataset &Detalhe, QWidget *aParent)
    : TfrmItensPresenter(new TfrmItensGuiaProcedimento(Nome, aParent),
                         {.Detalhe = &Detalhe,
                          .Abre = ReabreDetalhes(Model),
                          .ChaveMestre = [&Model] { return ChaveGuia(Model); },
                          .ChaveLinha = QStringLiteral("ID_GUIA_ITEM"),
                          .CriaItem = [&Model]() -> std::unique_ptr<TItemCRUDPresenter> {
                              // Key and guide type are read when the item screen is created, after
                              // BeforeInsertNewItem has run. A guide stored by that hook therefore
                              // passes its new key here rather than 0.
                              return std::make_unique<TfrmGuiaItemProcedimentoCRUDPresenter>(
                                  ChaveGuia(Model), Model.FieldByName(QStringLiteral("TIPO_GUIA")).AsString());
                          }})
{
}

// Model is used twice: as a TdmGUIA for the callbacks and as the concrete guide for its procedure
// dataset. The derived presenters below follow the same pattern, and a further guide type needs
// its own object name and dataset.
TfrmItensGuiaProcedimentoHonorarioPresenter::TfrmItensGuiaProcedimentoHonorarioPresenter(TdmGuiaHonorario &Model,
                                                                                         QWidget *aParent)
    : TfrmItensGuiaProcedimentosPresenter(QStringLiteral("frmItensGuiaProcedimentoHonorario"), Model,
                                          Model.DatasetProcedimentos(), aParent)
{
}

TfrmItensGuiaProcedimentoResumoInternacaoPresenter::TfrmItensGuiaProcedimentoResumoInternacaoPresenter(
    TdmGuiaResumoInternacao &Model, QWidget *aParent)
    : TfrmItensGuiaProcedimentosPresenter(QStringLiteral("frmItensGuiaProcedimentoResumoInternacao"), Model,
                                          Model.DatasetProcedimentos(), aParent)
{
}

TfrmItensGuiaProcedimentoSPSADT_APresenter::TfrmItensGuiaProcedimentoSPSADT_APresenter(TdmGuiaSPSADT_A &Model,
                                                                                       QWidget *aParent)
    : TfrmItensGuiaProcedimentosPresenter(QStringLiteral("frmItensGuiaProcedimentoSPSADT_A"), Model,
                                          Model.DatasetProcedimentos(), aParent)
{
}

TfrmItensGuiaProcedimentoSolicitacaoInternacaoPresenter::TfrmItensGuiaProcedimentoSolicitacaoInternacaoPresenter(
    TdmGuiaSolicitacaoInternacao &Model, QWidget *aParent)
    : TfrmItensGuiaProcedimentosPresenter(QStringLiteral("frmItensGuiaProcedimentoSolicitacaoInternacao"), Model,
                                          Model.DatasetProcedimentos(), aParent)
{
}

TfrmItensGuiaProcedimentoSolicitacaoProrrogacaoPresenter::TfrmItensGuiaProcedimentoSolicitacaoProrrogacaoPresenter(
    TdmGuiaSolicitacaoProrrogacao &Model, QWidget *aParent)
    : TfrmItensGuiaProcedimentosPresenter(QStringLiteral("frmItensGuiaProcedimentoSolicitacaoProrrogacao"), Model,
                                          Model.DatasetProcedimentos(), aParent)
{
}

// Expenses share ID_GUIA_ITEM as row key with the procedures, but their item screen takes the
// guide's key without the guide type. They are reopened through OpenDetails, like the procedures
// of the same guide.
TfrmItensGuiaDespesasResumoInternacaoPresenter::TfrmItensGuiaDespesasResumoInternacaoPresenter(TdmGuiaResumoInternacao &Model,
                                                                                               QWidget *aParent)
    : TfrmItensPresenter(new TfrmItensGuiaDespesas(aParent),
                         {.Detalhe = &Model.DatasetDespesas(),
                          .Abre = ReabreDetalhes(Model),
                          .ChaveMestre = [&Model] { return ChaveGuia(Model); },
                          .ChaveLinha = QStringLiteral("ID_GUIA_ITEM"),
                          .CriaItem = [&Model]() -> std::unique_ptr<TItemCRUDPresenter> {
                              return std::make_unique<TfrmGuiaItemDespesaCRUDPresenter>(ChaveGuia(Model));
                          }})
{
}

// Unlike the other lists here, this one reopens its own model with the key it is given, and leaves
// the guide's other details alone. With no current guide that key is 0.
TfrmDeclaracoesResumoInternacaoPresenter::TfrmDeclaracoesResumoInternacaoPresenter(TdmGuiaResumoInternacao &Model,
                                                                                   QWidget *aParent)
    : TfrmItensPresenter(new TfrmDeclaracoesGuiaResumoInternacao(aParent),
                         {.Detalhe = &Model.DatasetDeclaracoes(),
                          .Abre = [&Model](int id) { Model.DeclaracoesModel().OpenByGuia(id); },
                          .ChaveMestre = [&Model] { return ChaveGuia(Model); },
                          .ChaveLinha = QStringLiteral("SEQUENCIA"),
                          .CriaItem = [&Model]() -> std::unique_ptr<TItemCRUDPresenter> {
                              // The row key is SEQUENCIA, so the guide's key goes to the screen's
                              // constructor to complete it. For guide 50 and the row with sequence
                              // 2, the screen is built with 50 and then receives Update(2) or
                              // Delete(2).
                              return std::make_unique<TfrmGuiaDeclaracoesCRUDPresenter>(ChaveGuia(Model));
                          }})
{
}

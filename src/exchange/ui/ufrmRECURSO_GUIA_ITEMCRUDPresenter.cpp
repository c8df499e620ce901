/*
 * Runs the screen of an appealed item, where the item and its defence are edited as one record.
 * The shared constructor gives the model its parent ids, binds the defence and procedure datasets,
 * loads the code lists and attaches F4 to the procedure code. The medical subclass adds its
 * participation list and sets which checks run on leaving a field and which run in full.
 */
#include "exchange/ui/ufrmRECURSO_GUIA_ITEMCRUDPresenter.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "exchange/ui/ufrmRECURSO_GUIA_ITEMCRUDView.h"
#include "models/udmInternalPosicaoProfissional.h"
#include "models/udmInternalTipoGlosa.h"
#include "models/udmRECURSO_GUIA_ITEM.h"
#include "registries/udmProcedimento.h"
#include "registries/ui/ufrmProcedimentoFindView.h"

#include <QComboBox>

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TCustomRECURSO_GUIA_ITEMCRUDPresenter::TCustomRECURSO_GUIA_ITEMCRUDPresenter(std::unique_ptr<TdmCUSTOM_RECURSO_GUIA_ITEM> Model,
                                                                             std::unique_ptr<TfrmRecursoCRUDView> View,
                                                                             int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA)
    : TRecursoCRUDPresenter(std::move(Model), std::move(View), S("ID_RECURSO_GUIA_ITEM"))
{
    // The parameters Model and View hide the methods of the same name and are already moved from,
    // hence this->.
    TdmCUSTOM_RECURSO_GUIA_ITEM &m = this->Model();
    m.ID_RECURSO_GLOSA = aID_RECURSO_GLOSA;
    m.ID_RECURSO_GUIA = aID_RECURSO_GUIA;
    this->View().BindDataSource(S("dsCadastro2"), &m.DatasetDefesa());
    // Typing in the defence does not touch the main dataset, so this second source is followed
    // too; otherwise such a change would not count as a modification.
    AcompanhaTambem(S("dsCadastro2"));
    this->View().BindDataSource(S("dsProcedimento"), &m.DatasetProcedimento());
    // CODIGO is the key of the list and DESCRICAO the text it shows.
    Lista(S("edPROCEDIMENTO_TABELA"), std::make_unique<TdmInternalTabelaProcedimento>(), S("CODIGO"), S("DESCRICAO"));
    Lista(S("edTIPO_GLOSA"), std::make_unique<TdmInternalTipoGlosa>());
    LigaF4(S("edPROC_CODIGO"), [this] { ProcuraProcedimento(); });
}

TdmCUSTOM_RECURSO_GUIA_ITEM &TCustomRECURSO_GUIA_ITEMCRUDPresenter::Model() const
{
    return static_cast<TdmCUSTOM_RECURSO_GUIA_ITEM &>(ModeloBase());
}

void TCustomRECURSO_GUIA_ITEMCRUDPresenter::Abre(int Chave) { Model().OpenByPrimaryKey(Chave); }

// Binds a check method to the model, not to its present values, so each run reads the fields
// afresh. Only methods reachable through the shared model class fit here; the others need a lambda
// of their own.
TCheckGuia TCustomRECURSO_GUIA_ITEMCRUDPresenter::Check(const char *Control, const char *Label,
                                                        QString (TdmCUSTOM_RECURSO_GUIA_ITEM::*Check)())
{
    TdmCUSTOM_RECURSO_GUIA_ITEM &m = Model();
    return {S(Control), S(Label), [&m, Check] { return (m.*Check)(); }};
}

void TCustomRECURSO_GUIA_ITEMCRUDPresenter::ProcuraProcedimento()
{
    // The finder starts from what is typed, saved or not.
    View().CommitFocused();
    const QString tabela = Campo(S("PROCEDIMENTO_TABELA")).AsString().trimmed();
    // The finder searches within one table, so without a table the user is sent to choose one and
    // nothing is written.
    if (tabela.isEmpty()) {
        if (auto *c = qobject_cast<QComboBox *>(View().Control(S("edPROCEDIMENTO_TABELA")))) {
            c->setFocus(Qt::OtherFocusReason);
            c->showPopup();
        }
        return;
    }
    // The inner block destroys the finder before the fields are written.
    TCodigoProcedimento codigo;
    {
        TfrmProcedimentoFindPresenter finder(tabela, QString(), Campo(S("PROCEDIMENTO_CODIGO")).AsString());
        finder.getCodigoProcedimento(codigo);
    }
    // An empty code means nothing was picked, and the typed values stay as they are.
    if (codigo.Codigo.isEmpty()) return;
    // Table and code are written together, so the code never stays paired with a table other than
    // the one it was found in.
    Campo(S("PROCEDIMENTO_TABELA")).SetAsString(codigo.Tabela);
    Campo(S("PROCEDIMENTO_CODIGO")).SetAsString(codigo.Codigo);
    // The code was set by the program and not typed, so its check is run by hand to refresh the
    // message.
    ReportControl(S("edPROC_CODIGO"));
    View().NextBackField(true);
}

TfrmRECURSO_GUIA_ITEMCRUDPresenter::TfrmRECURSO_GUIA_ITEMCRUDPresenter(int aID_RECURSO_GLOSA, int aID_RECURSO_GUIA)
    : TCustomRECURSO_GUIA_ITEMCRUDPresenter(std::make_unique<TdmRECURSO_GUIA_ITEM>(), std::make_unique<TfrmRECURSO_GUIA_ITEMCRUDView>(),
                                            aID_RECURSO_GLOSA, aID_RECURSO_GUIA)
{
    Lista(S("edGRAU_PARTICIPACAO"), std::make_unique<TdmInternalPosicaoProfissional>());
    auto &m = static_cast<TdmRECURSO_GUIA_ITEM &>(Model());
    using P = TdmCUSTOM_RECURSO_GUIA_ITEM;
    const TCheckGuia dataIni = Check("edDATA_INI", "lblDATA_INI", &P::CheckDATA_INI);
    // This check is reached through the medical model class, so it cannot go through Check, which
    // takes methods of the shared class.
    const TCheckGuia dataFim{S("edDATA_FIM"), S("lblDATA_FIM"), [&m] { return m.CheckDATA_FIM(); }};
    const TCheckGuia procedimento = Check("edPROC_CODIGO", "lblProcedimento", &P::CheckPROCEDIMENTO_CODIGO);
    const TCheckGuia grau{S("edGRAU_PARTICIPACAO"), S("lblGrau_Participacao"), [&m] { return m.CheckGRAU_PARTICIPACAO(); }};
    const TCheckGuia glosa = Check("edTIPO_GLOSA", "lblTIPO_GLOSA", &P::CheckTIPO_GLOSA);
    const TCheckGuia valor = Check("edVALOR_RECUSADO", "lblVALOR_RECUSADO", &P::CheckVALOR_RECUSADO);
    const TCheckGuia justificativa = Check("edJUSTIFICATIVA", "lblJUSTIFICATIVA", &P::CheckJUSTIFICATIVA);
    // These run one at a time, found by control name, so their order does not matter for leaving a
    // field.
    FAoSair = {dataIni, dataFim, procedimento, grau, glosa, valor, justificativa};
    // The glosa code and the appealed value belong to the full check too: a message must never be stored without them.
    FCompleto = {dataIni, procedimento, grau, valor, glosa, justificativa};
}

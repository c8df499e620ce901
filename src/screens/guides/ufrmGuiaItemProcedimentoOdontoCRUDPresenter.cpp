/*
 * Edits one procedure item of a dental guide. Secoes() declares the fields, the view passes them
 * to its base and adds a hint beside the face field, and the presenter joins that view to an item
 * model. The presenter's constructor opens three lookup lists, ties them to combo boxes, then
 * builds two lists of checks that pair a control and its label with a model method. Control names
 * are the shared key: a string such as edDENTE has to match in the declaration, the lookup, the
 * checks and the view code.
 */
#include "screens/guides/ufrmGuiaItemProcedimentoOdontoCRUDPresenter.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmInternalDente.h"
#include "models/udmInternalRegiao.h"
#include "registries/ui/ufrmProcedimentoFindView.h"
#include "ui/uRegistroTelas.h"

#include <QGridLayout>
#include <QLabel>

// Constructed during static initialisation, without a call from this code. Being static, the name
// can be used again in other screens' sources without a clash.
static const TRegistroTela<TfrmItemGuiaProcedimentoOdontoCRUDView> registro("TfrmItemGuiaProcedimentoOdontoCRUDView");

namespace {
using K = TFieldKind;
// The captions hold accented letters, so the literals must be read as UTF-8; reading them as
// Latin-1 would garble "Sequência:".
QString S(const char *t) { return QString::fromUtf8(t); }

// Designated initialisers must follow the member order of the structs, so a new attribute cannot
// be put just anywhere in a field. No label names are given here, yet the checks look labels up as
// "lbl" plus the column name, for example lblDENTE for DENTE.
QList<TSectionDecl> Secoes()
{
    // edDescProcedimento is the one field that names a source of its own: its DESCRICAO comes from
    // dsProcedimento and not from the item record.
    return {
        {.fields = {{.caption = S("Sequência:"), .control = S("edSEQUENCIA"), .column = S("SEQUENCIA"), .required = true,
                     .width = 6},
                    {.caption = S("Tabela:"), .control = S("edPROCEDIMENTO_TABELA"), .column = S("PROCEDIMENTO_TABELA"), .kind = K::fkLookup,
                     .required = true, .width = 30},
                    {.caption = S("Procedimento:"), .control = S("edPROCEDIMENTO_CODIGO"), .column = S("PROCEDIMENTO_CODIGO"),
                     .required = true, .finder = true, .beside = true, .width = 12},
                    {.control = S("edDescProcedimento"), .column = S("DESCRICAO"), .kind = K::fkDisplay,
                     .source = S("dsProcedimento"), .beside = true, .width = 40},
                    {.caption = S("Data:"), .control = S("edDATA"), .column = S("DATA"), .required = true, .width = 12},
                    {.caption = S("Quantidade:"), .control = S("edQUANTIDADE"), .column = S("QUANTIDADE"), .required = true,
                     .beside = true, .width = 10}}},
        {.fields = {{.caption = S("Dente:"), .control = S("edDENTE"), .column = S("DENTE"), .kind = K::fkLookup, .width = 24},
                    {.caption = S("Região"), .control = S("edREGIAO"), .column = S("REGIAO"), .kind = K::fkLookup,
                     .beside = true, .width = 24},
                    {.caption = S("Faces:"), .control = S("edFACE"), .column = S("FACE"), .width = 8},
                    {.caption = S("Qdt US:"), .control = S("edQUANTIDADE_US"), .column = S("QUANTIDADE_US"), .width = 10},
                    {.caption = S("Franquia:"), .control = S("edFRANQUIA_COPARTICIPACAO"),
                     .column = S("FRANQUIA_COPARTICIPACAO"), .beside = true, .width = 12},
                    {.caption = S("Total:"), .control = S("edVALOR_TOTAL"), .column = S("VALOR_TOTAL"), .required = true,
                     .beside = true, .width = 12},
                    {.caption = S("Autorizado"), .control = S("dbchk1"), .column = S("AUTORIZADO"), .kind = K::fkCheck}}},
    };
}
} // namespace

TfrmItemGuiaProcedimentoOdontoCRUDView::TfrmItemGuiaProcedimentoOdontoCRUDView(QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(S("Cadastro de Itens de Guia: PROCEDIMENTOS"), S("frmItemGuiaProcedimentoOdontoCRUDView"),
                               Secoes(), parent)
{
    // The hint is optional: when the face control is not found, or its parent is not laid out as a
    // grid, the screen simply opens without it.
    if (QWidget *face = Control(S("edFACE")))
        if (auto *grid = qobject_cast<QGridLayout *>(face->parentWidget()->layout())) {
            // The letters are only shown to the user; the typed value is judged by CheckFACE in
            // the presenter's lists.
            auto *dica = new QLabel(S("{O, M, D, V, P, C, L, I}"), face->parentWidget());
            dica->setObjectName(S("lblDicaFace"));
            const int i = grid->indexOf(face);
            int r = 0, c = 0, rs = 0, cs = 0;
            grid->getItemPosition(i, &r, &c, &rs, &cs);
            // The hint goes in the first column after the face field, span included: a field at
            // column 1 that spans 2 columns puts it at column 3 of the same row.
            grid->addWidget(dica, r, c + cs);
        }
}

// The edits are collected first but handed to AjustaEditsLookups after the base has run its own
// FormShow. The guide type is trimmed before the comparison, so a padded "SO " still counts as a
// treatment request and adds the date field.
void TfrmItemGuiaProcedimentoOdontoCRUDView::FormShow()
{
    QList<QWidget *> edits{Control(S("edQUANTIDADE_US")), Control(S("edFACE")), Control(S("edFRANQUIA_COPARTICIPACAO"))};
    // A treatment request carries no date of execution.
    if (FTipo_Guia.trimmed() == u"SO") edits << Control(S("edDATA"));
    TfrmGuiaItemBaseCRUDView::FormShow();
    AjustaEditsLookups(edits, {Control(S("edDENTE")), Control(S("edREGIAO"))});
}

// ---------------------------------------------------------------- presenter

TfrmGuiaItemProcedimentoOdontoCRUDPresenter::TfrmGuiaItemProcedimentoOdontoCRUDPresenter(int aID_GUIA,
                                                                                         const QString &aTIPO_GUIA)
    : TfrmGuiaItemBaseCRUDPresenter(aID_GUIA, aTIPO_GUIA, std::make_unique<TdmGuiaItemProcedimentoOdonto>(),
                                    std::make_unique<TfrmItemGuiaProcedimentoOdontoCRUDView>()),
      FDenteModel(std::make_unique<TdmInternalDente>()), FRegiaoModel(std::make_unique<TdmInternalRegiao>()),
      FTabelaProcedimentoModel(std::make_unique<TdmInternalTabelaProcedimento>())
{
    // Each lookup model is opened before its dataset is tied to a combo box. The models are
    // members because the datasets are handed out by reference and must outlast this constructor.
    FDenteModel->OpenComboBox(false);
    FRegiaoModel->OpenComboBox(false);
    FTabelaProcedimentoModel->OpenComboBox(false, false);
    Lookup(S("edDENTE"), FDenteModel->DataSet());
    Lookup(S("edREGIAO"), FRegiaoModel->DataSet());
    // The table list names its key and display columns itself, while the two lists above rely on
    // the defaults of Lookup.
    Lookup(S("edPROCEDIMENTO_TABELA"), FTabelaProcedimentoModel->DataSet(), S("CODIGO"), S("Descricao"));

    TdmGuiaItemProcedimentoOdonto &m = Odonto();
    // Turns a pointer to a check method into a call without arguments. The result holds the model
    // by reference, so it may run only while the model exists.
    auto c = [&m](QString (TdmGuiaItemProcedimentoOdonto::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using O = TdmGuiaItemProcedimentoOdonto;
    // The checks used in both lists are built once as constants, so leaving a field and the full
    // check cannot drift apart.
    const TCheckGuia procedimento{S("edPROCEDIMENTO_CODIGO"), S("lblPROCEDIMENTO_CODIGO"), c(&O::CheckProcedimento)};
    const TCheckGuia regiao{S("edREGIAO"), S("lblREGIAO"), c(&O::CheckREGIAO)};
    // The region is checked with the tooth.
    const TCheckGuia dente{S("edDENTE"), S("lblDENTE"), [this, &m] {
                               // The region's result is reported here on its own label, because
                               // the return value can carry only the tooth's text.
                               View().ReportError(View().FindLabel(S("lblREGIAO")), m.CheckREGIAO());
                               return m.CheckDENTE();
                           }};
    const TCheckGuia data{S("edDATA"), S("lblDATA"), c(&O::CheckDATA)};
    const TCheckGuia face{S("edFACE"), S("lblFACE"), c(&O::CheckFACE)};
    // The region has no entry of its own in this list; it is covered through the tooth's check.
    FAoSair = {{S("edSEQUENCIA"), S("lblSEQUENCIA"), c(&O::CheckSEQUENCIA)},
               procedimento,
               data,
               {S("edQUANTIDADE"), S("lblQUANTIDADE"), c(&O::CheckQUANTIDADE)},
               dente,
               face,
               {S("edFRANQUIA_COPARTICIPACAO"), S("lblFRANQUIA_COPARTICIPACAO"), c(&O::CheckFRANQUIA_COPARTICIPACAO)},
               {S("edQUANTIDADE_US"), S("lblQUANTIDADE_US"), c(&O::CheckQUANTIDADE_US)},
               {S("edVALOR_TOTAL"), S("lblVALOR_TOTAL"), c(&O::CheckVALOR_TOTAL)}};
    // The full list is a subset: sequence, quantity, franchise, US quantity and total are checked
    // only through FAoSair. Region stands here itself and runs again inside the tooth's check.
    FCompleto = {procedimento, regiao, dente, data, face};
}

// Defined here because the header only forward-declares the lookup models, and unique_ptr needs
// the complete types to delete them.
TfrmGuiaItemProcedimentoOdontoCRUDPresenter::~TfrmGuiaItemProcedimentoOdontoCRUDPresenter() = default;

// The cast is not checked at run time. It holds because the constructor hands the base a
// TdmGuiaItemProcedimentoOdonto; a change of model there must be followed here.
TdmGuiaItemProcedimentoOdonto &TfrmGuiaItemProcedimentoOdontoCRUDPresenter::Odonto() const
{
    return static_cast<TdmGuiaItemProcedimentoOdonto &>(Model());
}

void TfrmGuiaItemProcedimentoOdontoCRUDPresenter::BindExtra()
{
    View().SetFinder(S("edPROCEDIMENTO_CODIGO"), &ChamaFindProcedimento);
    // The handler captures the presenter itself, so it may run only while the presenter exists.
    View().SetEnterHandler(S("edVALOR_TOTAL"),
                           [this] { PrefillValor(S("edVALOR_TOTAL"), S("VALOR_TOTAL"), QString(), QString()); });
}

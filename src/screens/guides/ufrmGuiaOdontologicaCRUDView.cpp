#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"

#include "models/udmGuiaOdontologica.h"
#include "models/udmInternalAusenciaCodValidacao.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoFaturamento.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "screens/guides/ufrmItensGuiaProcedimentoOdonto.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaOdontologicaCRUDView> registro("TfrmGuiaOdontologicaCRUDView");

namespace {
using K = TFieldKind;
using namespace DeclDental;
QString S(const char *t) { return QString::fromUtf8(t); }
const QString kGeral = QStringLiteral("Geral");

QList<TSectionDecl> Secoes()
{
    auto finder = [](TFieldDecl f, const char *label = nullptr) {
        f.finder = true;
        f.width = 8;
        if (label) f.label = S(label);
        return f;
    };
    QList<TSectionDecl> s{
        {.caption = S(" Identificação Guia"),
         .fields = {{.caption = S("1 - Registro ANS:"), .control = S("edOPE_CODIGO"), .column = S("OPE_CODIGO"),
                     .required = true, .finder = true, .width = 14},
                    {.control = S("dbtxtNOME_FANTASIA"), .column = S("NOME_FANTASIA"), .kind = K::fkDisplay,
                     .source = S("dsOperadora"), .beside = true},
                    {.control = S("edVERSAO_TISS"), .column = S("VERSAO_TISS"), .kind = K::fkLookup, .required = true,
                     .beside = true, .width = 8},
                    Edit("2 - Nro Guia:", "NRO_GUIA_PRESTADOR", true, false, 20),
                    Edit("3 - Guia Principal:", "NRO_GUIA_ORIGEM", false, true, 20),
                    Edit("7 - Número Operadora:", "NRO_GUIA_OPERADORA", false, true, 20),
                    Edit("4 - Data Autorização:", "DATA_AUTORIZACAO", false),
                    Edit("5 - Senha:", "SENHA_AUTORIZACAO", false, true, 20),
                    Edit("6 - Validade Senha:", "VALIDADE_SENHA", false, true)},
         .name = S("gbIdentificacao")},
        {.caption = S(" Atendimento"),
         .fields = {Edit("43 - Tér. Trat.:", "DATA_TERMINO_TRATAMENTO", false),
                    Combo("44 - Tipo Atendimento:", "TIPO_ATENDIMENTO_ODONTO", true, true)},
         .name = S("gbAtendimento"),
         .page = kGeral},
        {.caption = S(" Faturamento"),
         .fields = {Combo("45 - Tipo Fat.:", "TIPO_FATURAMENTO", true)},
         .name = S("gbFaturamento"),
         .page = kGeral},
        {.caption = S(" Observação / Justificativa"),
         .fields = {{.control = S("edOBSERVACAO"), .column = S("OBSERVACAO"), .width = 90}},
         .name = S("gbObservacao"),
         .page = kGeral},
        {.caption = S(" Dados do Contratado Responável pelo Tratamento"),
         .fields = {finder(Edit("17 - Prest. Solic:", "ID_PROFISSIONAL_SOLIC", false)),
                    Mostra("Nome", "dbtxtNOME_PRESTADOR_SOLIC", "NOME", "dsPrestadorSolic", "lblNomePrestadorSolic"),
                    Mostra("Conselho", "dbtxtCONSELHO_SOLIC", "DESC_CONSELHO", "dsPrestadorSolic", "lblConselhoSolic", false),
                    Mostra("UF", "dbtxtUF_SOLIC", "UF_CONSELHO", "dsPrestadorSolic", "lblUFSolic"),
                    Mostra("CBO", "dbtxtCBOS_SOLIC", "CBOS", "dsPrestadorSolic", "lblCBOSSolic"),
                    Mostra("Nro Conselho", "dbtxtNUMERO_CONSELHO_SOLIC", "NUMERO_CONSELHO", "dsPrestadorSolic",
                           "lblNumeroConselhoSolic"),
                    finder(Edit("21- Contrat. Exec:", "ID_CONTRATADO_EXEC", true)),
                    Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO", "NOME", "dsContratadoExecutante", "lblNomeContratado"),
                    finder(Edit("26 - Prest. Exec:", "ID_PROFISSIONAL_EXEC", true)),
                    Mostra("Nome", "dbtxtNOME_PRESTADOR_EXEC", "NOME", "dsPrestadorExec", "lblNomePrestadorExec"),
                    Mostra("Conselho", "dbtxtCONSELHO_EXEC", "DESC_CONSELHO", "dsPrestadorExec", "lblConselhoExec")},
         .name = S("gbContratado"),
         .page = kGeral},
        {.caption = S(" Dados do Beneficiário"),
         .fields = {{.caption = S("8 - Beneficiário:"), .control = S("edNUMERO_CARTEIRA"), .column = S("NUMERO_CARTEIRA"),
                     .required = true, .finder = true, .label = S("lblID_Beneficiario"), .width = 20},
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    Mostra("Plano", "dbtxtPLANO", "PLANO", "dsBeneficiario", "lblPlano", false),
                    Mostra("Val. Carteira", "dbtxtVALIDADE_CARTEIRA", "VALIDADE_CARTEIRA", "dsBeneficiario",
                           "lblValidadeCarteira"),
                    Mostra("Empresa", "dbtxtEMPRESA", "NOME_EMPRESA", "dsBeneficiario", "lblEmpresa"),
                    Mostra("Cartão Nacional de Saúde", "dbtxtNUMERO_CNS", "NUMERO_CNS", "dsBeneficiario", "lblNumeroCNS", false),
                    Mostra("Telefone", "dbtxtTELEFONE", "TELEFONE", "dsBeneficiario", "lblTelefone"),
                    Mostra("Nome do titular no plano", "dbtxtNOME_TITULAR", "NOME_TITULAR", "dsBeneficiario", "lblNomeTitular"),
                    {.caption = S("12 - Atendimento RN"), .control = S("dbchkAtendimentoRN"), .column = S("ATENDIMENTORN"),
                     .kind = K::fkCheck}},
         .name = S("gbBeneficiario"),
         .page = kGeral},
        {.caption = S("Validação e Autorização"),
         .fields = {Edit("Cód. Validação:", "COD_VALIDACAO", false),
                    Combo("Motivo ausência validação:", "AUSENCIA_COD_VALIDACAO", false, true, 40)},
         .name = S("gbValidacao"),
         .page = kGeral},
        {.caption = S(" Valores"),
         .fields = {Edit("46 - Total Qtd US:", "QUANTIDADE_TOTAL_US", true),
                    Edit("47 - Valor Total (R$):", "TOTAL_SERVICOS", true, true),
                    Edit("48 - Valor Total Franquia (R$):", "TOTAL_FRANQUIA", true, true)},
         .name = S("gbValores"),
         .page = TfrmGuiaDentalBaseCRUDView::PaginaProcedimentos()},
    };
    s += SecoesAnexo(TfrmGuiaDentalBaseCRUDView::PaginaAnexo());
    return s;
}
} // namespace

TfrmGuiaOdontologicaCRUDView::TfrmGuiaOdontologicaCRUDView(QWidget *parent)
    : TfrmGuiaDentalBaseCRUDView(S("Cadastro de Guias Odontológicas"), S("frmGuiaOdontologicaCRUDView"),
                                 Secoes(), kGeral, S(" 30 - Procedimentos Executados"), parent)
{
}

// ---------------------------------------------------------------- presenter

TfrmGuiaOdontologicaCRUDPresenter::TfrmGuiaOdontologicaCRUDPresenter()
    : TfrmGuiaDentalBaseCRUDPresenter(std::make_unique<TdmGuiaOdontologica>(), std::make_unique<TfrmGuiaOdontologicaCRUDView>()),
      FTipoAtendimento(std::make_unique<TdmInternalTipoAtendimentoOdonto>()),
      FTipoFaturamento(std::make_unique<TdmInternalTipoFaturamentoOdonto>()),
      FAusenciaValidacao(std::make_unique<TdmInternalAusenciaCodValidacao>())
{
    TdmGuiaOdontologica &m = GuiaOdontologica();
    View().BindDataSource(S("dsPrestadorExec"), &m.DatasetPrestadorExecutante());
    View().BindDataSource(S("dsPrestadorSolic"), &m.DatasetPrestadorSolicitante());
    for (TdmBaseInternalDataset *l :
         std::initializer_list<TdmBaseInternalDataset *>{FTipoAtendimento.get(), FTipoFaturamento.get(), FAusenciaValidacao.get()})
        l->OpenComboBox(false);
    Lookup(S("edTIPO_ATENDIMENTO_ODONTO"), FTipoAtendimento->DataSet());
    Lookup(S("edTIPO_FATURAMENTO"), FTipoFaturamento->DataSet());
    Lookup(S("edAUSENCIA_COD_VALIDACAO"), FAusenciaValidacao->DataSet());

    DefineProcedimentos(std::make_unique<TfrmItensGuiaProcedimentoOdontoPresenter>(m, DentalView().pnlItens));

    auto c = [&m](QString (TdmGuiaOdontologica::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using G = TdmGuiaOdontologica;
    const TCheckGuia operadora{S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)};
    const TCheckGuia solic{S("edID_PROFISSIONAL_SOLIC"), S("lblID_PROFISSIONAL_SOLIC"), c(&G::CheckID_PROFISSIONAL_SOLIC)};
    const TCheckGuia exec{S("edID_PROFISSIONAL_EXEC"), S("lblID_PROFISSIONAL_EXEC"), c(&G::CheckID_PROFISSIONAL_EXEC)};
    const TCheckGuia contratado{S("edID_CONTRATADO_EXEC"), S("lblID_CONTRATADO_EXEC"), c(&G::CheckID_CONTRATADO_EXEC)};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)};
    const TCheckGuia nroOperadora{S("edNRO_GUIA_OPERADORA"), S("lblNRO_GUIA_OPERADORA"), c(&G::CheckNRO_GUIA_OPERADORA)};
    const TCheckGuia faturamento{S("edTIPO_FATURAMENTO"), S("lblTIPO_FATURAMENTO"), c(&G::CheckTIPO_FATURAMENTO)};
    const TCheckGuia atendimento{S("edTIPO_ATENDIMENTO_ODONTO"), S("lblTIPO_ATENDIMENTO_ODONTO"),
                                 c(&G::CheckTIPO_ATENDIMENTO_ODONTO)};
    auto anexo = [&](const char *control) {
        return TCheckGuia{S(control), S("lblANEXO_NRO_GUIA"), c(&G::CheckANEXO_NUMERO_GUIA_ANEXO)};
    };
    FAnexoDentes = {S("pnlOdontograma"), S("lblANEXO_DENTES"), c(&G::CheckANEXO_DENTES)};
    FAoSair = {operadora,   solic,       exec, contratado, numero, nroOperadora, faturamento, atendimento,
               anexo("edANEXO_NRO_GUIA"), anexo("edANEXO_NRO_GUIA_OPERADORA"), anexo("edANEXO_OBSERVACAO")};
    FCompleto = {operadora, numero, nroOperadora,
                 {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
                 solic, exec, contratado, faturamento, atendimento, anexo("edANEXO_NRO_GUIA"), FAnexoDentes};
}

TfrmGuiaOdontologicaCRUDPresenter::~TfrmGuiaOdontologicaCRUDPresenter() = default;

TdmGuiaOdontologica &TfrmGuiaOdontologicaCRUDPresenter::GuiaOdontologica() const
{
    return static_cast<TdmGuiaOdontologica &>(Model());
}

void TfrmGuiaOdontologicaCRUDPresenter::BindFinders()
{
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edID_PROFISSIONAL_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edID_PROFISSIONAL_EXEC"), &ChamaFindPrestador);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
}

void TfrmGuiaOdontologicaCRUDPresenter::PaginaDeixada(QWidget *Pagina)
{
    TfrmGuiaDentalBaseCRUDPresenter::PaginaDeixada(Pagina);
    if (Pagina == DentalView().tbsAnexo) View().ReportError(View().FindLabel(FAnexoDentes.label), FAnexoDentes.check());
}

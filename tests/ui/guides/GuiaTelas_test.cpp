// What the guide screens share: registration by class name, the captions
// as the clerk reads them, and code lists that offer every code.
#include "ui/guides/GuiaTelaFixture.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "models/udmInternalAusenciaCodValidacao.h"
#include "models/udmInternalTipoAtendimento.h"
#include "registries/udmInternalVersaoTiss.h"
#include "screens/guides/ufrmGuiaConsultaCRUDView.h"
#include "screens/guides/ufrmGuiaSPSADTCRUDView.h"
#include "ui/uRegistroTelas.h"

#include <QGroupBox>
#include <QLabel>

namespace {

TEST(GuiaTelas, EveryScreenIsRegisteredByItsClassName)
{
    const struct {
        const char *classe;
        const char *titulo;
    } telas[] = {
        {"TfrmGuiaConsultaCRUDView", "Cadastro de GUIA DE CONSULTA"},
        {"TfrmGuiaSPSADTCRUDView", "Cadastro de Guias SP/SADT"},
        {"TfrmItemGuiaProcedimentoCRUDView", "Cadastro de Itens de Guia: PROCEDIMENTOS"},
        {"TfrmItemGuiaDespesaCRUDView", "Cadastro de Itens de Guia: DESPESAS"},
        {"TfrmGuia_Item_EquipeCRUDView", "Cadastro de Prestador na Equipe de Procedimento"},
    };
    for (const auto &t : telas) {
        SCOPED_TRACE(t.classe);
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(QString::fromLatin1(t.classe));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(t.titulo));
    }
}

TEST_F(GuiaTelaTest, CaptionsAsTheClerkReadsThem)
{
    TfrmGuiaSPSADTCRUDView sp;
    const struct {
        const char *label;
        const char *texto;
    } rotulos[] = {
        {"lblOPE_CODIGO", "1 - Registro ANS:"},        {"lblNRO_GUIA_ORIGEM", "3 - Nro Guia Principal:"},
        {"lblREGIME_ATENDIMENTO", "91 - Regime Atend. :"}, {"lblSAUDE_OCUPACIONAL", "92 - Saúde Ocupac. :"},
        {"lblCOBERTURA_ESPECIAL", "90 - Cobertura Esp. :"}, {"lblID_Beneficiario", "8 - Nro Carteira:"},
        {"lblTOTAL_GERAL", "65 - Total:"},             {"lblAUSENCIA_COD_VALIDACAO", "Motivo ausência validação:"},
    };
    for (const auto &r : rotulos) {
        auto *l = sp.findChild<QLabel *>(QLatin1String(r.label));
        ASSERT_TRUE(l) << r.label;
        EXPECT_EQ(l->text(), QString::fromUtf8(r.texto));
    }
    QStringList grupos;
    for (QGroupBox *g : sp.findChildren<QGroupBox *>())
        if (!g->title().isEmpty()) grupos << g->title();
    for (const char *t : {" Identificação Guia", " Observaçoes", " Dados do Beneficiário", " Dados da Solicitação",
                          " Dados do Contratado Executante", " Dados do Atendimento", " Valor Total Serviços",
                          "Dados do Solicitante", "Validação e Autorização"})
        EXPECT_TRUE(grupos.contains(QString::fromUtf8(t))) << t;
    auto *tabs = sp.findChild<QTabWidget *>(QStringLiteral("pgcPrincipal"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Informações"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Procedimentos"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Despesas"));
    EXPECT_EQ(sp.findChild<QPushButton *>(QStringLiteral("btnGravaEVisualiza"))->text(), QStringLiteral("Gravar e Visualizar"));
    EXPECT_EQ(sp.btnCancelar->text(), QStringLiteral("&Sair "));
}

TEST_F(GuiaTelaTest, CombosOfferEveryCodeOfTheirLists)
{
    TfrmGuiaSPSADTCRUDPresenter p;
    TdmInternalVersaoTiss versoes;
    versoes.OpenComboBox(false);
    TdmInternalTipoAtendimento tipos;
    tipos.OpenComboBox(false);
    TdmInternalAusenciaCodValidacao ausencia;
    ausencia.OpenComboBox(false);
    TdmInternalTabelaProcedimento tabelas;
    tabelas.OpenComboBox(false, false);
    const int regimes = Scalar(QStringLiteral("SELECT COUNT(*) FROM TUSS_REGIME_ATENDIMENTO")).toInt();
    EXPECT_GT(regimes, 0);
    NoProximoModal([&](QWidget *w) {
        const struct {
            const char *combo;
            int linhas;
        } combos[] = {{"edVERSAO_TISS", versoes.DataSet().RecordCount()},
                      {"edTIPO_ATENDIMENTO", tipos.DataSet().RecordCount()},
                      {"edAUSENCIA_COD_VALIDACAO", 8},
                      {"edREGIME_ATENDIMENTO", regimes}};
        for (const auto &c : combos) EXPECT_EQ(Filho<QComboBox>(w, c.combo)->count(), c.linhas) << c.combo;
        // The shown text is the code, " - " and the description, except the blank code.
        auto *motivo = Filho<QComboBox>(w, "edAUSENCIA_COD_VALIDACAO");
        EXPECT_EQ(motivo->itemText(7), QStringLiteral("7 - Beneficiário não possui celular"));
        EXPECT_TRUE(motivo->itemText(0).isEmpty());
        EXPECT_EQ(ausencia.DataSet().RecordCount(), 8);
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
    EXPECT_GT(tabelas.DataSet().RecordCount(), 1);
}

} // namespace

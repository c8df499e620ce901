// The consulta guide screen driven by the keyboard on a fresh database.
#include "ui/guides/GuiaTelaFixture.h"

#include "screens/guides/ufrmGuiaConsultaCRUDView.h"

#include <QLabel>

namespace {

class GuiaConsultaTelaTest : public GuiaTelaTest {
protected:
    // A complete consulta typed field by field.
    void DigitaConsulta(QWidget *w)
    {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edNRO_GUIA_OPERADORA", QStringLiteral("OP-77"));
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
        Digita(w, "edID_PROFISSIONAL_EXEC", QStringLiteral("5"));
        EscolheCodigo(w, "edACIDENTE", QStringLiteral("9"));
        DigitaData(w, "edDATAINI_ATENDIMENTO", QDate(2026, 12, 10));
        EscolheCodigo(w, "edTipo_Consulta", 1);
        EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        Digita(w, "edPROC_CODIGO", QStringLiteral("10101012"));
        Digita(w, "edPROCEDIMENTO_VALOR", QStringLiteral("150,25"));
        EscolheCodigo(w, "edREGIME_ATENDIMENTO", 1);
        EscolheCodigo(w, "edCOBERTURA_ESPECIAL", 1);
        EscolheCodigo(w, "edSAUDE_OCUPACIONAL", 2);
        Digita(w, "edOBSERVACAO", QStringLiteral("Retorno em 30 dias"));
        Digita(w, "edCOD_VALIDACAO", QStringLiteral("VAL123"));
        EscolheCodigo(w, "edAUSENCIA_COD_VALIDACAO", 2);
    }
};

TEST_F(GuiaConsultaTelaTest, TypedByKeyboardStoresEveryColumn)
{
    TfrmGuiaConsultaCRUDPresenter p;
    bool fechou = false;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de GUIA DE CONSULTA [Inserindo]"));
        DigitaConsulta(w);
        auto *rn = Filho<QCheckBox>(w, "dbchkAtendimentoRN");
        rn->setFocus();
        QTest::keyClick(rn, Qt::Key_Space);
        EXPECT_EQ(Texto(w, "dbtxtNOME_FANTASIA"), QStringLiteral("Saúde Boa"));
        EXPECT_EQ(Texto(w, "dbtxtNOME_BENEFICIARIO"), QStringLiteral("Maria da Silva"));
        EXPECT_EQ(Texto(w, "dbtxtNOME_PROFISSIONAL"), QStringLiteral("Dr. Ana"));
        EXPECT_EQ(Texto(w, "dbtxtDESCRICAO_PROCEDIMENTO"), QStringLiteral("Procedimento 10101012"));
        EXPECT_TRUE(Filho<QWidget>(w, "pnlAtendimento400")->isVisible());
        Fotografa(w, QStringLiteral("guia-consulta-inserindo"));
        Grava(w);
        fechou = !w->isVisible();
        if (!fechou) ADD_FAILURE() << notes->Texts().join(u'|').toStdString() << " / "
                                   << static_cast<TfrmTemplateCRUDView *>(w)->GetListErros().join(u'|').toStdString();
    });
    p.InsertNew();
    ASSERT_TRUE(fechou);
    const QVariantList g = Linha(QStringLiteral(
        "SELECT TIPO_GUIA, ID_OPERADORA, NRO_GUIA_OPERADORA, ID_BENEFICIARIO, ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, "
        "ACIDENTE, DATAINI_ATENDIMENTO, TIPO_CONSULTA, PROCEDIMENTO_TABELA, PROCEDIMENTO_CODIGO, PROCEDIMENTO_VALOR, "
        "REGIME_ATENDIMENTO, COBERTURA_ESPECIAL, SAUDE_OCUPACIONAL, OBSERVACAO, COD_VALIDACAO, AUSENCIA_COD_VALIDACAO, "
        "ATENDIMENTORN, VERSAO_TISS, NRO_GUIA_PRESTADOR FROM GUIA"));
    ASSERT_EQ(g.size(), 21);
    EXPECT_EQ(g[0].toString(), QStringLiteral("CS"));
    EXPECT_EQ(g[1].toInt(), idOperadora);
    EXPECT_EQ(g[2].toString(), QStringLiteral("OP-77"));
    EXPECT_EQ(g[3].toInt(), idBeneficiario);
    EXPECT_EQ(g[4].toInt(), 7);
    EXPECT_EQ(g[5].toInt(), 5);
    EXPECT_EQ(g[6].toString(), QStringLiteral("9"));
    EXPECT_EQ(g[7].toDate(), QDate(2026, 12, 10));
    EXPECT_EQ(g[8].toInt(), 1);
    EXPECT_EQ(g[9].toString(), QStringLiteral("22"));
    EXPECT_EQ(g[10].toString(), QStringLiteral("10101012"));
    EXPECT_EQ(g[11].value<Currency>(), Currency::fromScaled(15025, 2));
    EXPECT_EQ(g[12].toInt(), 1);
    EXPECT_EQ(g[13].toInt(), 1);
    EXPECT_EQ(g[14].toInt(), 2);
    EXPECT_EQ(g[15].toString(), QStringLiteral("Retorno em 30 dias"));
    EXPECT_EQ(g[16].toString(), QStringLiteral("VAL123"));
    EXPECT_EQ(g[17].toInt(), 2);
    EXPECT_EQ(g[18].toString(), QStringLiteral("S"));
    EXPECT_EQ(g[19].toInt(), 400);
    EXPECT_FALSE(g[20].toString().trimmed().isEmpty());
    // The one procedure also stands as the guide's item.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE PROCEDIMENTO_CODIGO = '10101012'")).toInt(), 1);
}

} // namespace

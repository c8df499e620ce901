// The request-message screens typed by keyboard, from the insurer to the
// message that reaches the send window.
#include "ui/exchange/OutrasMensagensFixture.h"

#include "exchange/ui/ufrmVerificaElegibilidade.h"
#include "ui/uPresenter.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

TEST_F(OutrasMensagensTest, ElegibilidadeDigitadaChegaAJanelaDeEnvio)
{
    Endpoint("Verifica Elegibilidade");
    EXPECT_TRUE(FindPresenterClass(QStringLiteral("TfrmVerificaElegibilidadePresenter")));
    TfrmVerificaElegibilidadePresenter p;
    TfrmVerificaElegibilidadeView &v = p.View();
    Abre(&v);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Verificar Elegibilidade"));
    for (const char *l : {"lbRegistroANS", "lbNumeroCarteira", "lbNomeBeneficiario"})
        EXPECT_TRUE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(&v, l))) << l;
    for (const char *l : {"lbValidadeCarteira", "lbNumeroCNS", "lbIdentificadorBeneficiario"})
        EXPECT_FALSE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(&v, l))) << l;
    EXPECT_EQ(v.edVERSAO_TISS->currentText(), QStringLiteral("430"));

    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    EXPECT_EQ(Texto(&v, "edDescOperadora"), QStringLiteral("Saúde Boa"));
    EXPECT_EQ(v.edVERSAO_TISS->currentText(), QStringLiteral("400")) << "the insurer's version";
    EXPECT_EQ(QApplication::focusWidget(), v.edVERSAO_TISS) << "Enter moves on";
    Digita(&v, "edNumeroCarteira", QStringLiteral("0001"));
    EXPECT_EQ(Texto(&v, "edNomeBeneficiario"), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(Texto(&v, "edNumeroCNS"), QStringLiteral("700000000000001"));
    Fotografa(&v, QStringLiteral("verificar-elegibilidade"));
    Envia(v);
    EXPECT_FALSE(v.isVisible()) << "sent: the screen closes";
    const QString xml = Enviada();
    EXPECT_EQ(Elemento(xml, QStringLiteral("tipoTransacao")), QStringLiteral("VERIFICA_ELEGIBILIDADE"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("Padrao")), QStringLiteral("4.00.00"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("numeroCarteira")), QStringLiteral("0001"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("codigoPrestadorNaOperadora")), QStringLiteral("C77"));
}

} // namespace

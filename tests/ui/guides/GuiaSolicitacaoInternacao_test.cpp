// The admission and extension request screens.
#include "ui/guides/GuiaInternacaoFixture.h"

#include "models/udmGuiaSolicitacaoInternacao.h"
#include "models/udmGuiaSolicitacaoProrrogacao.h"
#include "screens/guides/ufrmGuiaSolicitacaoInternacaoCRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoProrrogacaoCRUDView.h"

namespace {

// Types admission and extension requests on their screens and reads back what was stored. As the
// lambdas given to NoProximoModal run only when InsertNew opens the screen, the database checks
// stand after that call. The two header helpers leave out procedures and annexes, which the tests
// add themselves to see what happens without them.
class GuiaSolicitacaoInternacaoTest : public GuiaInternacaoTest {
protected:
    static void DigitaInternacao(QWidget *w)
    {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edNRO_GUIA_PRESTADOR", QStringLiteral("SI-1"));
        Digita(w, "edID_CONTRATADO_SOLIC", QStringLiteral("6"));
        Digita(w, "edID_PROFISSIONAL_SOLIC", QStringLiteral("5"));
        Digita(w, "edID_LOCAL_ATEND", QStringLiteral("6"));
        DigitaData(w, "edDATA_PROVAVEL_INTERNACAO", QDate(2026, 12, 20));
        EscolheCodigo(w, "edCARATER_ATENDIMENTO", QStringLiteral("1"));
        EscolheIndice(w, "edTIPO_INTERNACAO", 1);
        EscolheIndice(w, "edREGIME_INTERNACAO", 1);
        Digita(w, "edQTD_DIARIA_SOLIC", QStringLiteral("3"));
        Digita(w, "edINDICACAO_CLINICA", QStringLiteral("Cirurgia eletiva"));
        // A code the screen accepts; the CID test uses ZZ99 for one that it refuses.
        Digita(w, "edCID_1", QStringLiteral("A000"));
        EscolheCodigo(w, "edACIDENTE", QStringLiteral("9"));
        DigitaData(w, "edDATA_SOLICITACAO", QDate(2026, 12, 15));
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
        EscolheCodigo(w, "edTIPO_ETAPA_AUTORIZACAO", 1);
    }
    // Leaves the admission's number and the request date untouched: the extension test expects the
    // first to stay empty and the second to be today's date.
    static void DigitaProrrogacao(QWidget *w)
    {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edNRO_GUIA_PRESTADOR", QStringLiteral("SPR-1"));
        Digita(w, "edID_CONTRATADO_SOLIC", QStringLiteral("6"));
        Digita(w, "edID_PROFISSIONAL_SOLIC", QStringLiteral("5"));
        Digita(w, "edQTD_DIARIA_SOLIC", QStringLiteral("2"));
        // Needed for a request without messages; the leave checks show the warning given when no
        // accommodation is chosen.
        EscolheIndice(w, "edACOMODACAO", 1);
        Digita(w, "edINDICACAO_CLINICA", QStringLiteral("Complicação"));
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
    }
};

// Goes through three levels, from request to radiotherapy annex to annex item, and checks on the
// way that an annex without items is refused.
TEST_F(GuiaSolicitacaoInternacaoTest, AdmissionRequestTypedByKeyboardWithAProcedureAndARadiotherapyAnnexWithItems)
{
    TfrmGuiaSolicitacaoInternacaoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Guias Solicitação de Internação [Inserindo]"));
        DigitaInternacao(w);
        // All three fields have been filled in by now, yet only the place of care keeps its mark,
        // so the mark follows the rule for the field and not its content.
        EXPECT_FALSE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(w, "lblID_Beneficiario")));
        EXPECT_FALSE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(w, "lblQTD_DIARIA_SOLIC")));
        EXPECT_TRUE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(w, "lblID_LOCAL_ATEND")));
        Fotografa(w, QStringLiteral("guia-solicitacao-internacao-inserindo"));
        DigitaProcedimentoSolicitado(w, "40301010");
        // The admission request's radiotherapy annex always carries items, whatever the version.
        Inclui(w, "tbsAnexoRad", [this](QWidget *a) {
            EXPECT_TRUE(Filho<QWidget>(a, "pnlItens")->isVisibleTo(a));
            DigitaAnexoRadio(a, "R-1");
            // Prepared for the save that follows, which is meant to be refused because the annex
            // has no item yet.
            notes->Answer(NotifyButton::Ok);
            Grava(a);
            // The annex stays open after the refusal, so the item can be added on the same screen
            // and the save repeated.
            EXPECT_TRUE(a->isVisible());
            EXPECT_EQ(Mensagem(a, "lblITENSANEXO"), QStringLiteral("É necessário cadastrar pelo menos um item de anexo"));
            DigitaItemRadio(a);
            EXPECT_EQ(Mensagem(a, "lblITENSANEXO"), QString()) << "the first item clears the message";
            Grava(a);
            EXPECT_FALSE(a->isVisible()) << Erros(a).toStdString();
        });
        Pagina(w, "tbsGeral");
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString() << " / " << notes->Texts().join(u'|').toStdString();
    });
    p.InsertNew();
    const QVariantList g = Linha(QStringLiteral(
        "SELECT TIPO_GUIA, ID_LOCAL_ATEND, DATA_PROVAVEL_INTERNACAO, QTD_DIARIA_SOLIC, CID_1, DATA_SOLICITACAO, "
        "ID_BENEFICIARIO, ID_GUIA FROM GUIA"));
    // Guards the accesses up to g[7], the guide's id, which is used to find the annex.
    ASSERT_EQ(g.size(), 8);
    EXPECT_EQ(g[0].toString(), QStringLiteral("SI"));
    EXPECT_EQ(g[1].toInt(), 6);
    EXPECT_EQ(g[2].toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(g[3].toInt(), 3);
    EXPECT_EQ(g[4].toString(), QStringLiteral("A000"));
    EXPECT_EQ(g[5].toDate(), QDate(2026, 12, 15));
    EXPECT_EQ(g[6].toInt(), idBeneficiario);
    // The annex table refers to its guide through CODIGO.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_I_ANEXO_RAD WHERE CODIGO = ?"), {g[7]}).toInt(), 1);
}

// Checks the four CID fields one at a time, then the accident field, and at the end that a
// corrected code can be saved although its old message is still there.
TEST_F(GuiaSolicitacaoInternacaoTest, AdmissionCidChecksAreInTheFullCheckAndTheAccidentIsAnError)
{
    TfrmGuiaSolicitacaoInternacaoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        DigitaInternacao(w);
        DigitaProcedimentoSolicitado(w, "40301010");
        Pagina(w, "tbsGeral");
        const struct {
            const char *control, *label, *mensagem;
        } casos[] = {{"edCID_1", "lblCID_1", "CID Principal inválido"},
                     {"edCID_2", "lblCID_2", "CID 2 inválido"},
                     {"edCID_3", "lblCID_3", "CID 3 inválido"},
                     {"edCID_4", "lblCID_4", "CID 4 inválido"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.control);
            Digita(w, c.control, QStringLiteral("ZZ99"));
            // Only the start of the message is compared, so it may go on with more text. The
            // expected texts hold accents, hence fromUtf8.
            EXPECT_TRUE(Mensagem(w, c.label).startsWith(QString::fromUtf8(c.mensagem))) << Mensagem(w, c.label).toStdString();
            EXPECT_EQ(Texto(w, c.control), QStringLiteral("ZZ99")) << "the typed text stays";
            // Emptied so that the next field is tested alone. After the loop all four are blank,
            // the principal CID included, and the save further down still succeeds.
            Digita(w, c.control, QString());
        }
        // A missing accident indication is an error.
        EscolheIndice(w, "edACIDENTE", 0);
        EXPECT_EQ(Mensagem(w, "lblACIDENTE"), QStringLiteral("Indicação Acidente é obrigatório"));
        // The same text is only a warning on the SP/SADT screen.
        EXPECT_EQ(Tipo(w, "lblACIDENTE"), TMessageKind::mkError);
        EscolheCodigo(w, "edACIDENTE", QStringLiteral("9"));
        // A code fixed without leaving the field: the full check clears the old message.
        Digita(w, "edCID_2", QStringLiteral("ZZ99"));
        auto *cid2 = Filho<QLineEdit>(w, "edCID_2");
        cid2->setFocus();
        // Selects the refused code so that the typed one replaces it instead of being added to it.
        cid2->selectAll();
        Tecla(cid2, QStringLiteral("A001"));
        // The focus is still in the field, so no leave check has looked at A001 yet; the save has
        // to do it.
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString() << " / " << notes->Texts().join(u'|').toStdString();
    });
    p.InsertNew();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CID_2 FROM GUIA")).toString(), QStringLiteral("A001"));
}

// Tries an annex and then a save without any procedure, adds the procedure and repeats both.
TEST_F(GuiaSolicitacaoInternacaoTest, ExtensionRequestNeedsAProcedureBeforeAnnexesAndSavesWithoutTheAdmissionNumber)
{
    TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Guias Solicitação de Prorrogação [Inserindo]"));
        DigitaProrrogacao(w);
        EXPECT_EQ(Texto(w, "edNRO_GUIA_ORIGEM"), QString());
        Fotografa(w, QStringLiteral("guia-solicitacao-prorrogacao-inserindo"));
        notes->Clear();
        // No handler is passed, because the annex screen must not open; only a message is
        // expected.
        Inclui(w, "tbsAnexoOPME", nullptr);
        ASSERT_EQ(notes->Texts().size(), 1);
        // The line break at the end of the compared text shows that the heading is followed by at
        // least one reason.
        EXPECT_TRUE(notes->Texts().constFirst().startsWith(
            QStringLiteral("Por favor corriga as informações da guia, antes de incluir Anexo\n")));
        // Without procedures it cannot be saved.
        Pagina(w, "tbsGeral");
        notes->Answer(NotifyButton::Ok);
        Grava(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Mensagem(w, "lblITENS"), QStringLiteral("É necessário cadastrar pelo menos um procedimento"));
        DigitaProcedimentoSolicitado(w, "40301010");
        // Adding the procedure clears the message at once, without another full check by the test.
        EXPECT_EQ(Mensagem(w, "lblITENS"), QString());
        Inclui(w, "tbsAnexoQui", [this](QWidget *a) {
            DigitaAnexoQuimio(a, "Q-1");
            DigitaItemQuimio(a);
            Grava(a);
            EXPECT_FALSE(a->isVisible()) << Erros(a).toStdString();
        });
        Pagina(w, "tbsGeral");
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString();
    });
    p.InsertNew();
    const QVariantList g = Linha(QStringLiteral("SELECT TIPO_GUIA, NRO_GUIA_ORIGEM, QTD_DIARIA_SOLIC, DATA_SOLICITACAO, "
                                                "ID_GUIA FROM GUIA"));
    ASSERT_EQ(g.size(), 5);
    EXPECT_EQ(g[0].toString(), QStringLiteral("SPR"));
    // The request was saved without the number of the admission it extends.
    EXPECT_TRUE(g[1].toString().isEmpty());
    EXPECT_EQ(g[2].toInt(), 2);
    // No date was typed; the request got the current one by itself.
    EXPECT_EQ(g[3].toDate(), QDate::currentDate());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ANEXO_QUI WHERE CODIGO = ?"), {g[4]}).toInt(), 1);
}

// Checks the messages on leaving three fields, then the one for the accommodation, which the test
// brings up by trying to save.
TEST_F(GuiaSolicitacaoInternacaoTest, ExtensionLeaveChecks)
{
    // The two unknown ids are errors, while the missing provider number is only a warning.
    const CasoSaidaCampo casos[] = {
        {"edID_PROFISSIONAL_SOLIC", "99", "lblID_PROFISSIONAL_SOLIC", "PRESTADOR SOLICITANTE inválido", TMessageKind::mkError},
        {"edID_CONTRATADO_SOLIC", "99", "lblID_CONTRATADO_SOLIC", "CONTRATADO SOLICITANTE inválido", TMessageKind::mkError},
        {"edNRO_GUIA_PRESTADOR", "", "lblNRO_GUIA_PRESTADOR", "Número Guia Prestador é obrigatório", TMessageKind::mkWarning},
    };
    TfrmGuiaSolicitacaoProrrogacaoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        ConfereSaidas(w, casos);
        // No accommodation chosen: the full check warns.
        notes->Answer(NotifyButton::Ok);
        Grava(w);
        EXPECT_EQ(Mensagem(w, "lblACOMODACAO"), QStringLiteral("Acomodação Solicitada inválida"));
        EXPECT_EQ(Tipo(w, "lblACOMODACAO"), TMessageKind::mkWarning);
        Fecha(w);
    });
    p.InsertNew();
}

} // namespace

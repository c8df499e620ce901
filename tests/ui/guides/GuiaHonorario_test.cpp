// The honorário individual guide screen, driven by the keyboard.
#include "ui/guides/GuiaInternacaoFixture.h"

#include "models/udmGuiaHonorario.h"
#include "screens/guides/ufrmGuiaHonorarioCRUDView.h"
#include "screens/guides/ufrmItensGuiaInternacaoPresenter.h"

#include "exchange/GuiaUtils.h"
#include "exchange/uGuiaTISSSerializer.h"
#include "tiss/TissTestSupport.h"
#include "core/uSQLTemp.h"

#include <QToolButton>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// Adds two helpers to the shared fixture: the insurer codes a message needs, and a header whose
// fields are typed from the insurer's code to the issue date. The tests build on that header and
// add or replace single fields.
class GuiaHonorarioTelaTest : public GuiaInternacaoTest {
protected:
    // The site and the professional with their codes at the insurer, the site with its CNES.
    void CodigosDosPrestadores()
    {
        // Rows 6 and 5 are the place of care typed in the header and the team member typed with
        // the procedure. Contratado 7 gets no row here, because the tests already count on its
        // code C77 at this insurer.
        Exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE_OPERADORA (ID_PRESTADOR_EXECUTANTE, ID_OPERADORA, CODIGO) "
                            "VALUES (6, ?, 'H6')"),
             {idOperadora});
        Exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE_OPERADORA (ID_PRESTADOR_EXECUTANTE, ID_OPERADORA, CODIGO) "
                            "VALUES (5, ?, 'P5')"),
             {idOperadora});
        Exec(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET NUMERO_CNES = '7654321' WHERE ID_PRESTADOR_EXECUTANTE = 6"));
    }
    static void DigitaCabecalho(QWidget *w)
    {
        // What is typed is the code a clerk knows, not the row id: 123456 ends up as idOperadora
        // in GUIA, and card 0001 further down as idBeneficiario.
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edNRO_GUIA_PRESTADOR", QStringLiteral("HI-1"));
        Digita(w, "edNRO_GUIA_ORIGEM", QStringLiteral("SI-9"));
        Digita(w, "edSENHA", QStringLiteral("S3NHA"));
        Digita(w, "edID_CONTRATADO_EXEC", QStringLiteral("7"));
        // The two billing-period edits are stored in DATAINI_ATENDIMENTO and DATAFIM_ATENDIMENTO.
        // The procedure line that DigitaProcedimento types is dated 2 December, so it falls inside
        // this period of 1 to 4 December.
        DigitaData(w, "edDATAINI_FATURAMENTO", QDate(2026, 12, 1));
        DigitaData(w, "edDATAFIM_FATURAMENTO", QDate(2026, 12, 4));
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
        Digita(w, "edID_LOCAL_ATEND", QStringLiteral("6"));
        DigitaData(w, "edDATA_EMISSAO", QDate(2026, 12, 5));
    }
};

TEST_F(GuiaHonorarioTelaTest, TypedByKeyboardWithAProcedureAndItsTeam)
{
    TfrmGuiaHonorarioCRUDPresenter p;
    // The lambda is queued before InsertNew, because InsertNew does not return until the screen
    // has closed. What must be seen on the open screen is checked in here, and what was stored is
    // checked after the call.
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Guias Honorário Individual [Inserindo]"));
        DigitaCabecalho(w);
        EXPECT_EQ(Texto(w, "dbtxtNOME_LOCAL"), QStringLiteral("Dr. Bruno"));
        Fotografa(w, QStringLiteral("guia-honorario-inserindo"));
        // A line needs the id of its guide, so opening the line screen makes the guard store the
        // guide first. That is why ID_GUIA is already positive before the guide itself is saved.
        DigitaProcedimento(w, "40301010", "2");
        EXPECT_GT(p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 0) << "the guard stored the guide";
        EXPECT_EQ(Linhas(w, "tbsProcedimentos"), 1);
        Pagina(w, "tbsGeral");
        // One line of 2 at 10,00 gives the 20 that TOTAL_GERAL is expected to hold once the guide
        // is stored.
        Aperta(Filho<QToolButton>(w, "btnCalcularProcedimentos"));
        Grava(w);
        // A save that is accepted closes the window. If it stays open, the failure text lists the
        // errors at the labels and the notifications, which tell why it was refused.
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString() << " / " << notes->Texts().join(u'|').toStdString();
    });
    p.InsertNew();
    const QVariantList g = Linha(QStringLiteral(
        "SELECT TIPO_GUIA, ID_OPERADORA, NRO_GUIA_PRESTADOR, NRO_GUIA_ORIGEM, SENHA_AUTORIZACAO, ID_CONTRATADO_EXEC, "
        "DATAINI_ATENDIMENTO, DATAFIM_ATENDIMENTO, ID_BENEFICIARIO, ID_LOCAL_ATEND, DATA_EMISSAO, TOTAL_GERAL, ID_GUIA "
        "FROM GUIA"));
    // Stops here when no row came back, since the indexes below would run past the end of an empty
    // list.
    ASSERT_EQ(g.size(), 13);
    EXPECT_EQ(g[0].toString(), QStringLiteral("HI"));
    EXPECT_EQ(g[1].toInt(), idOperadora);
    EXPECT_EQ(g[2].toString(), QStringLiteral("HI-1"));
    EXPECT_EQ(g[3].toString(), QStringLiteral("SI-9"));
    EXPECT_EQ(g[4].toString(), QStringLiteral("S3NHA"));
    EXPECT_EQ(g[5].toInt(), 7);
    EXPECT_EQ(g[6].toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(g[7].toDate(), QDate(2026, 12, 4));
    EXPECT_EQ(g[8].toInt(), idBeneficiario);
    EXPECT_EQ(g[9].toInt(), 6);
    EXPECT_EQ(g[10].toDate(), QDate(2026, 12, 5));
    EXPECT_EQ(g[11].value<Currency>(), Currency::fromUnits(20));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {g[12]}).toInt(), 1);
    // A team row carries the id of its line and not that of the guide, so the whole table is
    // counted.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE")).toInt(), 1);
}

TEST_F(GuiaHonorarioTelaTest, TypedByKeyboardForTISS403IsAValidMessage)
{
    // The character of care exists from 4.03.00 on: hidden for the insurer of 4.00, asked for 4.03.
    Exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = 430 WHERE ID_OPERADORA = ?"), {idOperadora});
    // Set up before the screen opens, because this test ends by checking the finished message
    // against the schema, and the codes and the CNES are read from these rows.
    CodigosDosPrestadores();
    TfrmGuiaHonorarioCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        QWidget *painel = w->findChild<QWidget *>(QStringLiteral("pnlCaraterAtendimento"));
        ASSERT_TRUE(painel);
        // The other insurer comes first so that the panel is seen hidden. DigitaCabecalho then
        // types 123456 over it, the insurer just raised to 430, and the same panel has to appear
        // without reopening the screen.
        Digita(w, "edOPE_CODIGO", QStringLiteral("654321"));
        EXPECT_FALSE(painel->isVisibleTo(w)) << "an insurer of 3.03";
        DigitaCabecalho(w);
        EXPECT_TRUE(painel->isVisibleTo(w));
        Digita(w, "edID_LOCAL_ATEND", QStringLiteral("6"));
        // Left empty it asks for a value; chosen, the message goes.
        auto *carater = Filho<QComboBox>(w, "edCARATER_ATENDIMENTO");
        ASSERT_TRUE(carater);
        carater->setFocus();
        // Return leaves the combo box, and it is leaving that runs the check; setting the focus
        // alone would show no message.
        QTest::keyClick(carater, Qt::Key_Return);
        EXPECT_EQ(Mensagem(w, "lblCARATER_ATENDIMENTO"), QStringLiteral("Caráter do Atendimento é obrigatório"));
        EscolheCodigo(w, "edCARATER_ATENDIMENTO", QStringLiteral("1"));
        EXPECT_EQ(Mensagem(w, "lblCARATER_ATENDIMENTO"), QString());
        Fotografa(w, QStringLiteral("guia-honorario-403"));
        DigitaProcedimento(w, "40301010", "2");
        Pagina(w, "tbsGeral");
        Aperta(Filho<QToolButton>(w, "btnCalcularProcedimentos"));
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString() << " / " << notes->Texts().join(u'|').toStdString();
    });
    p.InsertNew();
    const QVariantList g = Linha(QStringLiteral("SELECT ID_GUIA, VERSAO_TISS, CARATER_ATENDIMENTO FROM GUIA"));
    ASSERT_EQ(g.size(), 3);
    // The guide takes its version from the insurer. The number packs the version's digits, so 430
    // stands for 4.03.00 and matches the 4_03_00 schema used below.
    EXPECT_EQ(g[1].toInt(), 430);
    EXPECT_EQ(g[2].toString(), QStringLiteral("1"));
    // The guide is read again by its id, so the message is built from what was stored. A field
    // that the screen showed but did not save would be missing from the XML.
    auto linha = AbreGuiaParaMensagem(g[0].toInt());
    const QString xml = TGuiaTISSSerializerFactory::NewInternalSerializer(linha->DataSet())->AsXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:caraterAtendimento>")));
    // ErrosXSD gives back the schema errors as text, so a valid message compares equal to nothing;
    // on failure the whole XML is printed.
    EXPECT_EQ(ErrosXSD(xml, QStringLiteral("4_03_00")).toStdString(), "") << xml.toStdString();
}

// The contratado's code the screen shows is the one the message carries: its
// code at the guide's insurer, never its CNPJ in its place.
TEST_F(GuiaHonorarioTelaTest, ContratadoCodeShownIsTheCodeAtTheGuidesInsurerAndGoesIntoTheMessage)
{
    CodigosDosPrestadores();
    TfrmGuiaHonorarioCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        DigitaCabecalho(w);
        EXPECT_EQ(Texto(w, "dbtxtCODIGO_OPERADORA"), QStringLiteral("C77"));
        // The insurer of 3.30 has no code for the contratado: none is shown.
        Digita(w, "edOPE_CODIGO", QStringLiteral("654321"));
        EXPECT_EQ(Texto(w, "dbtxtCODIGO_OPERADORA"), QString());
        // Going back to the first insurer must bring C77 back, which shows that the code is looked
        // up for the insurer on the guide and not remembered from the first lookup.
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        EXPECT_EQ(Texto(w, "dbtxtCODIGO_OPERADORA"), QStringLiteral("C77"));
        DigitaProcedimento(w, "40301010", "2");
        Pagina(w, "tbsGeral");
        Aperta(Filho<QToolButton>(w, "btnCalcularProcedimentos"));
        // Calculating the procedures touches the guide while it is open, and the displayed code
        // has to survive that.
        EXPECT_EQ(Texto(w, "dbtxtCODIGO_OPERADORA"), QStringLiteral("C77"));
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString() << " / " << notes->Texts().join(u'|').toStdString();
    });
    p.InsertNew();
    const int idGuia = Scalar(QStringLiteral("SELECT ID_GUIA FROM GUIA")).toInt();
    ASSERT_GT(idGuia, 0);
    // Opened again, the screen shows the same code.
    TfrmGuiaHonorarioCRUDPresenter aberta;
    // A second presenter starts from the stored row, so the code seen here was looked up again and
    // is not left over from typing.
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(Texto(w, "dbtxtCODIGO_OPERADORA"), QStringLiteral("C77"));
        Fecha(w);
    });
    aberta.Show(idGuia);
    auto linha = AbreGuiaParaMensagem(idGuia);
    const QString xml = TGuiaTISSSerializerFactory::NewInternalSerializer(linha->DataSet())->AsXML();
    // Either element name may carry the code. What counts is that C77 stands between the tags and
    // not another identifier of the contratado.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:codigonaOperadora>C77</ans:codigonaOperadora>"))
                || xml.contains(QStringLiteral("<ans:codigoPrestadorNaOperadora>C77</ans:codigoPrestadorNaOperadora>")))
        << xml.toStdString();
    EXPECT_EQ(ErrosXSD(xml, QStringLiteral("4_00_00")).toStdString(), "") << xml.toStdString();
}

TEST_F(GuiaHonorarioTelaTest, LeaveChecksAndFullCheckOrder)
{
    // Each row gives the edit, the text typed, the label that reports, the expected message and
    // its kind. The label is listed apart because its name can differ from the edit's, as with
    // edDATAINI_FATURAMENTO and lblDATAINI_ATENDIMENTO. An unknown code is an error, a missing
    // required value a warning, and mkNone marks fields that may be left out.
    const CasoSaidaCampo casos[] = {
        {"edID_LOCAL_ATEND", "99", "lblID_LOCAL_ATEND", "Hospital/Local Solicitado inválido", TMessageKind::mkError},
        {"edNRO_GUIA_ORIGEM", "", "lblNRO_GUIA_ORIGEM", "Número Guia Solic. Internação é obrigatório", TMessageKind::mkWarning},
        {"edDATAINI_FATURAMENTO", "", "lblDATAINI_ATENDIMENTO", "Data Início Faturamento é obrigatório", TMessageKind::mkWarning},
        {"edDATAFIM_FATURAMENTO", "", "lblDATAFIM_ATENDIMENTO", "Data Fim Faturamento é obrigatório", TMessageKind::mkWarning},
        {"edDATA_EMISSAO", "", "lblDATA_EMISSAO", "Data de Emissão é obrigatório", TMessageKind::mkWarning},
        {"edID_CONTRATADO_EXEC", "99", "lblID_CONTRATADO_EXEC", "Contratado Executante inválido", TMessageKind::mkError},
        {"edNRO_GUIA_OPERADORA", "", "lblNRO_GUIA_OPERADORA", "", TMessageKind::mkNone},
        {"edTOTAL_GERAL", "", "lblTOTAL_GERAL", "", TMessageKind::mkNone},
    };
    TfrmGuiaHonorarioCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        ConfereSaidas(w, casos);
        Fecha(w);
    });
    p.InsertNew();
    // The full check of an untouched guide reports in its own order.
    TfrmGuiaHonorarioCRUDPresenter q;
    NoProximoModal([&](QWidget *w) {
        // A change without leaving the first field, so no leave check runs first.
        q.Model().FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("x"));
        notes->Clear();
        notes->Answer(NotifyButton::Ok);
        Grava(w);
        EXPECT_TRUE(w->isVisible());
        const QStringList ordem = OrdemDosErros(w);
        // The full check has its own order: the place of care is reported before the insurer, and
        // the items come last.
        const QStringList esperada{S("lblID_LOCAL_ATEND"), S("lblOPE_CODIGO"), S("lblID_Beneficiario"), S("lblNRO_GUIA_ORIGEM"),
                                   S("lblDATAINI_ATENDIMENTO"), S("lblDATAFIM_ATENDIMENTO"), S("lblITENS")};
        QStringList vistas;
        // Keeps the first appearance of each expected label and skips the others. Errors reported
        // as A, X, B, A, with X not expected, become A, B, so extra or repeated labels do not hide
        // a wrong order.
        for (const QString &l : ordem)
            if (esperada.contains(l) && !vistas.contains(l)) vistas << l;
        EXPECT_EQ(vistas.join(u','), esperada.join(u',')) << ordem.join(u',').toStdString();
        EXPECT_EQ(Mensagem(w, "lblITENS"), QStringLiteral("É necessário cadastrar pelo menos um procedimento"));
        Fecha(w);
    });
    q.InsertNew();
}

TEST_F(GuiaHonorarioTelaTest, ItemGuardIgnoresTheItemsLabelAndNamesTheErrorsWithoutColon)
{
    TfrmGuiaHonorarioCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        // An invalid guide: nothing opens, the message names the errors.
        Digita(w, "edOPE_CODIGO", QStringLiteral("999999"));
        notes->Clear();
        // No action is passed because no line screen may open; the next check confirms that the
        // guide is still the active modal window.
        Inclui(w, "tbsProcedimentos", nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        ASSERT_EQ(notes->Texts().size(), 1);
        const QStringList linhas = notes->Texts().constFirst().split(u'\n');
        // The message has one line for its heading and then one for each error, hence the split at
        // line breaks.
        EXPECT_EQ(linhas.value(0), QStringLiteral("Por favor corriga as informações da guia, antes de incluir itens"));
        EXPECT_TRUE(linhas.contains(QStringLiteral("OPERADORA inválida"))) << linhas.join(u'|').toStdString();
        // If the guard counted the missing items as an error, a guide could not get its first
        // item: the item would need a valid guide, and the guide an item.
        EXPECT_FALSE(linhas.contains(QStringLiteral("É necessário cadastrar pelo menos um procedimento")));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 0);
        // Leaving the page without items marks the items label.
        Pagina(w, "tbsGeral");
        DigitaCabecalho(w);
        // Entering the items page and going back without adding anything is what sets the message
        // at lblITENS.
        Pagina(w, "tbsProcedimentos");
        Pagina(w, "tbsGeral");
        EXPECT_EQ(Mensagem(w, "lblITENS"), QStringLiteral("É necessário cadastrar pelo menos um procedimento"));
        // The guard ignores it and stores the guide; the first item clears it.
        DigitaProcedimento(w, "40301010", "1");
        EXPECT_GT(p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 0);
        EXPECT_EQ(Mensagem(w, "lblITENS"), QString());
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString();
    });
    p.InsertNew();
    // One row shows that the final save updated the guide the guard had stored and did not insert
    // a second one.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE TIPO_GUIA = 'HI'")).toInt(), 1);
}

TEST_F(GuiaHonorarioTelaTest, NewGuideStoredByTheGuardAndLeftUnsavedIsRemovedWithItsItems)
{
    TfrmGuiaHonorarioCRUDPresenter p;
    int idGuia = 0;
    NoProximoModal([&](QWidget *w) {
        DigitaCabecalho(w);
        DigitaProcedimento(w, "40301010", "1");
        // Read while the screen is open, because after it closes the row is expected to be gone.
        // The variable lives outside the lambda so that it can be checked later.
        idGuia = p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
        Pagina(w, "tbsGeral");
        // Without an insurer the guide is no longer valid, so leaving has to discard it instead of
        // storing it.
        Digita(w, "edOPE_CODIGO", QString());
        Sai(w);
        EXPECT_FALSE(w->isVisible());
    });
    p.InsertNew();
    // Without this check the zero counts below would also pass if the guard had not stored
    // anything.
    ASSERT_GT(idGuia, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE")).toInt(), 0);
}

TEST_F(GuiaHonorarioTelaTest, ShowAndDeleteModesOfferNoListButtons)
{
    // The guide and its line are inserted by SQL, so the screen opens on stored data and the guard
    // for new guides plays no part.
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE) VALUES (31, 'HI', ?, 0)"), {idOperadora});
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, TIPO_ITEM, SEQUENCIA, PROCEDIMENTO_TABELA, "
                        "PROCEDIMENTO_CODIGO, QUANTIDADE) VALUES (301, 31, 0, 1, '22', '40301010', 1)"));
    // Both rounds open the same guide 31, showing it first. The line must still be listed when the
    // delete screen opens.
    for (const bool excluir : {false, true}) {
        SCOPED_TRACE(excluir ? "delete" : "show");
        TfrmGuiaHonorarioCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            EXPECT_EQ(Linhas(w, "tbsProcedimentos"), 1);
            ConfereSomenteLeitura(w, "tbsProcedimentos");
            Fecha(w);
        });
        if (excluir) p.Delete(31);
        else p.Show(31);
    }
}

} // namespace

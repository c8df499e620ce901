// The resumo de internação screen with its declarations, procedures and
// expenses, the declaration screen and the CID-10 finder.
#include "ui/guides/GuiaInternacaoFixture.h"

#include "models/udmGuiaDeclaracoes.h"
#include "models/udmGuiaResumoInternacao.h"
#include "screens/guides/ufrmCID10FindPresenter.h"
#include "screens/guides/ufrmGuiaDeclaracoesCRUDPresenter.h"
#include "screens/guides/ufrmGuiaResumoInternacaoCRUDView.h"
#include "screens/guides/ufrmItensGuiaInternacaoPresenter.h"

#include <QCheckBox>
#include <QToolButton>

namespace {

// Fills in the hospital stay summary and its declaration screen by keyboard, then compares
// messages, list counts and stored rows. Each callback is queued with NoProximoModal before the
// call or key that opens its dialog, and callbacks nest when one dialog opens another.
// DigitaCabecalho enters a header complete enough for the lists to accept rows, because adding a
// row first checks the guide and stores it. EscolheCID prepares the answer to the CID-10 finder
// and therefore has to run before F4 is pressed.
class GuiaResumoTelaTest : public GuiaInternacaoTest {
protected:
    static void DigitaCabecalho(QWidget *w)
    {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edNRO_GUIA_PRESTADOR", QStringLiteral("RI-1"));
        Digita(w, "edNRO_GUIA_ORIGEM", QStringLiteral("SI-9"));
        DigitaData(w, "edDATA_AUTORIZACAO", QDate(2026, 11, 30));
        Digita(w, "edSENHA_AUTORIZACAO", QStringLiteral("S3NHA"));
        EscolheIndice(w, "edCARATER_ATENDIMENTO", 1);
        EscolheIndice(w, "edTIPO_FATURAMENTO", 1);
        DigitaData(w, "edDATAINI_ATENDIMENTO", QDate(2026, 12, 1));
        DigitaHora(w, "edHORAINI_ATENDIMENTO", "080000");
        DigitaData(w, "edDATAFIM_ATENDIMENTO", QDate(2026, 12, 4));
        DigitaHora(w, "edHORAFIM_ATENDIMENTO", "100000");
        EscolheIndice(w, "edTIPO_INTERNACAO", 1);
        EscolheIndice(w, "edREGIME_INTERNACAO", 1);
        // Chosen by its code and not by its position in the list, since the test later expects
        // exactly 9 in ACIDENTE.
        EscolheCodigo(w, "edACIDENTE", QStringLiteral("9"));
        EscolheIndice(w, "edTIPO_SAIDA", 1);
        // Typed in lower case on purpose: the field is expected to hold A000.
        Digita(w, "edCID_1", QStringLiteral("a000"));
        // The card number is what identifies the beneficiary here; the test later finds
        // idBeneficiario in the stored guide.
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
    }
    // Types an hour as six digits without separators, so 080000 is stored as 8:00. Home puts the
    // cursor at the start before typing, and Return ends the entry.
    static void DigitaHora(QWidget *w, const char *nome, const char *hora)
    {
        auto *e = Filho<QLineEdit>(w, nome);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Home);
        Tecla(e, QString::fromLatin1(hora));
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The CID-10 finder picks the row of that code.
    void EscolheCID(const char *codigo, bool foto = false)
    {
        // The callback runs after EscolheCID has returned, so it captures by value. It keeps only
        // the pointer to the code, which suits string literals; a temporary buffer would be gone
        // by then.
        NoProximoModal([codigo, foto](QWidget *f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Consultar CID10"));
            if (foto) Fotografa(f, QStringLiteral("cid10-consulta"));
            auto *busca = Filho<QLineEdit>(f, "edSearchString");
            Tecla(busca, QString::fromLatin1(codigo));
            // Return in the search field both picks the row and ends the finder, so the callback
            // has no separate close.
            QTest::keyClick(busca, Qt::Key_Return);
        });
    }
};

TEST_F(GuiaResumoTelaTest, TypedByKeyboardWithADeclarationAProcedureAndAnExpense)
{
    TfrmGuiaResumoInternacaoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Resumo de Internação [Inserindo]"));
        DigitaCabecalho(w);
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("CID_1")).AsString(), QStringLiteral("A000"));
        // Only the code was typed; the description is looked up from it.
        EXPECT_TRUE(Texto(w, "edDescCID1").startsWith(QStringLiteral("Cólera"))) << Texto(w, "edDescCID1").toStdString();
        Fotografa(w, QStringLiteral("guia-resumo-internacao-inserindo"));
        // The header has to be filled in before this, because an invalid guide is refused here and
        // a declaration row needs the ID_GUIA of a stored guide.
        Inclui(w, "tbsDeclaracoes", [this](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Declarações da Guia de Internação [Inserindo]"));
            // The box is left unticked, and the row is later expected to hold N, not NULL.
            EXPECT_FALSE(Filho<QCheckBox>(d, "edOBITO_RN")->isChecked());
            Digita(d, "edDECLARACAO_OBITO", QStringLiteral("12345678901"));
            // Queued before F4, since that key opens the finder on top of the declaration.
            EscolheCID("A001");
            QTest::keyClick(Filho<QLineEdit>(d, "edCID10_OBITO"), Qt::Key_F4);
            EXPECT_EQ(Texto(d, "edCID10_OBITO"), QStringLiteral("A001"));
            Fotografa(d, QStringLiteral("declaracao-inserindo"));
            Grava(d);
        });
        EXPECT_GT(p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 0) << "the guard stored the guide";
        EXPECT_EQ(Linhas(w, "tbsDeclaracoes"), 1);
        DigitaProcedimento(w, "40301010", "2");
        EXPECT_EQ(Linhas(w, "tbsProcedimentos"), 1);
        Inclui(w, "tbsDespesas", [](QWidget *item) {
            EscolheCodigo(item, "edTIPO_DESPESA", 3);
            EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("19"));
            Digita(item, "edPROCEDIMENTO_CODIGO", QStringLiteral("70000001"));
            DigitaData(item, "edDATA", QDate(2026, 12, 3));
            Digita(item, "edQUANTIDADE_EXECUTADA", QStringLiteral("4"));
            EscolheIndice(item, "edUNIDADE_MEDIDA", 1);
            // Numbers are typed with a decimal comma. A factor of 1,00 leaves the price as it is.
            Digita(item, "edREDUCAO_ACRESCIMO", QStringLiteral("1,00"));
            Digita(item, "edVALOR_UNITARIO", QStringLiteral("0,50"));
            Grava(item);
        });
        EXPECT_EQ(Linhas(w, "tbsDespesas"), 1);
        Pagina(w, "tbsGeral");
        // Pressed once both items are in, so that the totals read below can cover the procedure
        // and the expense.
        Aperta(Filho<QToolButton>(w, "btnCalcularProcedimentos"));
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString() << " / " << notes->Texts().join(u'|').toStdString();
    });
    p.InsertNew();
    // No WHERE is needed, as this guide is the only one in the table. ID_GUIA is selected last and
    // serves as g[14] in the checks further down.
    const QVariantList g = Linha(QStringLiteral(
        "SELECT TIPO_GUIA, NRO_GUIA_ORIGEM, DATA_AUTORIZACAO, SENHA_AUTORIZACAO, DATAINI_ATENDIMENTO, HORAINI_ATENDIMENTO, "
        "DATAFIM_ATENDIMENTO, HORAFIM_ATENDIMENTO, CID_1, ACIDENTE, ID_BENEFICIARIO, TOTAL_SERVICOS, TOTAL_MATERIAIS, "
        "TOTAL_GERAL, ID_GUIA FROM GUIA"));
    // Guards the indexes below: without a full row they would run past the end of the list.
    ASSERT_EQ(g.size(), 15);
    EXPECT_EQ(g[0].toString(), QStringLiteral("RI"));
    EXPECT_EQ(g[1].toString(), QStringLiteral("SI-9"));
    EXPECT_EQ(g[2].toDate(), QDate(2026, 11, 30));
    EXPECT_EQ(g[3].toString(), QStringLiteral("S3NHA"));
    EXPECT_EQ(g[4].toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(g[5].toTime(), QTime(8, 0));
    EXPECT_EQ(g[6].toDate(), QDate(2026, 12, 4));
    EXPECT_EQ(g[7].toTime(), QTime(10, 0));
    EXPECT_EQ(g[8].toString(), QStringLiteral("A000"));
    EXPECT_EQ(g[9].toString(), QStringLiteral("9"));
    EXPECT_EQ(g[10].toInt(), idBeneficiario);
    EXPECT_EQ(g[11].value<Currency>(), Currency::fromUnits(20));
    // The expense is 4 units at 0,50 with a factor of 1,00, which makes 2. Added to 20 for the
    // services, it gives the grand total of 22.
    EXPECT_EQ(g[12].value<Currency>(), Currency::fromUnits(2));
    EXPECT_EQ(g[13].value<Currency>(), Currency::fromUnits(22));
    const QVariantList d = Linha(QStringLiteral("SELECT ID_GUIA, SEQUENCIA, DECLARACAO_OBITO, CID10_OBITO, OBITO_RN "
                                                "FROM GUIA_DECLARACOES"));
    ASSERT_EQ(d.size(), 5);
    // Ties the declaration to the guide that was stored while the declaration was being added.
    EXPECT_EQ(d[0].toInt(), g[14].toInt());
    EXPECT_EQ(d[1].toInt(), 1);
    EXPECT_EQ(d[2].toString(), QStringLiteral("12345678901"));
    EXPECT_EQ(d[3].toString(), QStringLiteral("A001"));
    EXPECT_EQ(d[4].toString(), QStringLiteral("N"));
    // The procedure and the expense share GUIA_ITEM, which makes two rows; the declaration has a
    // table of its own.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {g[14]}).toInt(), 2);
}

TEST_F(GuiaResumoTelaTest, CidFieldsFinderAndChecks)
{
    TfrmGuiaResumoInternacaoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        // F4 with a code chosen fills the field, moves on and shows the description.
        EscolheCID("A009", true);
        auto *cid2 = Filho<QLineEdit>(w, "edCID_2");
        cid2->setFocus();
        QTest::keyClick(cid2, Qt::Key_F4);
        // Comes after the finder has closed and before the focus is read, since
        // QApplication::focusWidget follows the active window.
        Reativa(w);
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("CID_2")).AsString(), QStringLiteral("A009"));
        EXPECT_NE(QApplication::focusWidget(), cid2);
        EXPECT_FALSE(Texto(w, "edDescCID2").isEmpty());
        // A cancelled finder changes nothing.
        NoProximoModal([](QWidget *f) { Fecha(f); });
        cid2->setFocus();
        QTest::keyClick(cid2, Qt::Key_F4);
        Reativa(w);
        // The field still holds A009 from the first pick, so a cancel that cleared or replaced it
        // would show here.
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("CID_2")).AsString(), QStringLiteral("A009"));
        // Codes not in the table keep the text and name their field.
        const struct {
            const char *control, *label, *mensagem;
        } casos[] = {{"edCID_1", "lblCID_1", "CID Principal inválido"},
                     {"edCID_3", "lblCID_3", "CID 3 inválido"},
                     {"edCID_4", "lblCID_4", "CID 4 inválido"}};
        for (const auto &c : casos) {
            // Adds the control's name to a failure, as the same checks run for three fields.
            SCOPED_TRACE(c.control);
            Digita(w, c.control, QStringLiteral("ZZ99"));
            EXPECT_TRUE(Mensagem(w, c.label).startsWith(QString::fromUtf8(c.mensagem))) << Mensagem(w, c.label).toStdString();
            EXPECT_EQ(Texto(w, c.control), QStringLiteral("ZZ99"));
            // Emptying the field must also remove its message: a blank CID is accepted, an unknown
            // one is not.
            Digita(w, c.control, QString());
            EXPECT_EQ(Mensagem(w, c.label), QString());
        }
        // The date and its hour share a label: the first message of the two.
        Digita(w, "edHORAINI_ATENDIMENTO", QString());
        // Date and hour are both empty at this point, and the date's message wins.
        EXPECT_EQ(Mensagem(w, "lblDATAINI_ATENDIMENTO"), QStringLiteral("Data Inicio de Faturamento é obrigatória"));
        // With the date filled in, the same label moves on to the hour's message. It goes blank
        // only when both are present.
        DigitaData(w, "edDATAINI_ATENDIMENTO", QDate(2026, 12, 1));
        EXPECT_EQ(Mensagem(w, "lblDATAINI_ATENDIMENTO"), QStringLiteral("Hora Inicio de Faturamento é obrigatória"));
        DigitaHora(w, "edHORAINI_ATENDIMENTO", "080000");
        EXPECT_EQ(Mensagem(w, "lblDATAINI_ATENDIMENTO"), QString());
        Fecha(w);
    });
    p.InsertNew();
}

TEST_F(GuiaResumoTelaTest, GuardOfTheDeclarationsListRefusesAnInvalidGuide)
{
    TfrmGuiaResumoInternacaoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        // An operator code that is not found, unlike the 123456 used elsewhere, is enough to make
        // the guide invalid.
        Digita(w, "edOPE_CODIGO", QStringLiteral("999999"));
        // Drops earlier notices so that the count of exactly one below belongs to the attempt to
        // add a row.
        notes->Clear();
        // No callback is passed because no declaration dialog should open.
        Inclui(w, "tbsDeclaracoes", nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), w) << "no declaration screen";
        ASSERT_EQ(notes->Texts().size(), 1);
        // The first line of the notice is a fixed heading; the problems found follow it, so the
        // operator message is searched for in the whole text.
        EXPECT_EQ(notes->Texts().constFirst().section(u'\n', 0, 0),
                  QStringLiteral("Por favor corriga as informações da guia, antes de incluir itens:"));
        EXPECT_TRUE(notes->Texts().constFirst().contains(QStringLiteral("OPERADORA inválida")));
        Fecha(w);
    });
    p.InsertNew();
    // The refused attempt must not leave a half-filled guide behind.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 0);
}

TEST_F(GuiaResumoTelaTest, DeclarationsNumberPerGuideAndRecheckTheDeathCidOnSaving)
{
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE) VALUES (61, 'RI', ?, 0)"), {idOperadora});
    // Sequence 1 is already taken in guide 61, so the next declaration has to become number 2.
    Exec(QStringLiteral("INSERT INTO GUIA_DECLARACOES (ID_GUIA, SEQUENCIA, DECLARACAO_NASCIDO, OBITO_RN) VALUES (61, 1, '1', 'N')"));
    {
        TfrmGuiaDeclaracoesCRUDPresenter p(61);
        NoProximoModal([&](QWidget *d) {
            // The number and the guide id are already set when the dialog opens, before anything
            // is typed or saved.
            EXPECT_EQ(p.Model().DataSet().FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 2);
            EXPECT_EQ(p.Model().DataSet().FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 61);
            Digita(d, "edDECLARACAO_NASCIDO", QStringLiteral("22"));
            Digita(d, "edCID10_OBITO", QStringLiteral("XX1"));
            EXPECT_TRUE(Mensagem(d, "lblCID10_OBITO").startsWith(QStringLiteral("CID Óbito inválido")));
            notes->Answer(NotifyButton::Ok);
            Grava(d);
            // The message given on leaving the field does not settle the matter: saving checks the
            // code again and keeps the dialog open.
            EXPECT_TRUE(d->isVisible());
            // A blank death CID is valid, so the second save goes through and closes the dialog.
            Digita(d, "edCID10_OBITO", QString());
            Grava(d);
            EXPECT_FALSE(d->isVisible()) << Erros(d).toStdString();
        });
        p.InsertNew();
    }
    const QVariantList r = Linha(QStringLiteral("SELECT DECLARACAO_NASCIDO, CID10_OBITO FROM GUIA_DECLARACOES WHERE SEQUENCIA = 2"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].toString(), QStringLiteral("22"));
    // The cleared field is stored as NULL, not as an empty text.
    EXPECT_TRUE(r[1].isNull());
    // Show mode of the guide: the three lists offer no buttons.
    TfrmGuiaResumoInternacaoCRUDPresenter g;
    NoProximoModal([&](QWidget *w) {
        // One row came from the INSERT above and one from the dialog.
        EXPECT_EQ(Linhas(w, "tbsDeclaracoes"), 2);
        for (const char *pagina : {"tbsDeclaracoes", "tbsProcedimentos", "tbsDespesas"})
            ConfereSomenteLeitura(w, pagina);
        Fecha(w);
    });
    g.Show(61);
}

} // namespace

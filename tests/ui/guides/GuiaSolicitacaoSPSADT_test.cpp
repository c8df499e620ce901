// The SP/SADT authorisation request screen with its procedures and its
// chemotherapy, radiotherapy and OPME annexes, each with its items.
#include "ui/guides/GuiaInternacaoFixture.h"

#include "models/udmGuiaSPSADT_A.h"
#include "screens/guides/ufrmAnexoCRUDPresenter.h"
#include "screens/guides/ufrmGuiaSPSADT_ACRUDView.h"
#include "screens/guides/ufrmItensAnexoCRUDPresenter.h"
#include "ui/SoftDBGrid.h"

namespace {

// Exercises the SP/SADT request screen, its three annex screens and their item screens, from
// typing to the stored rows. A test arms a callback with NoProximoModal, then calls InsertNew,
// Update or Show, which return after the callback has closed the dialog; the database is read
// afterwards. Storage runs from the outside in: the first procedure stores the request, the first
// item stores its annex, and leaving with an error takes these rows away again. Amounts are
// checked against the TISS version of the guide, so the seeded VERSAO_TISS decides the limits and
// the message texts.
struct CasoCampoAnexo {
    // Here control and label are widget object names, typed is the refused text, message the
    // expected label text and fits a value the field accepts. The message is read as UTF-8 because
    // of its accents; typed and fits are read as Latin-1, so they should stay plain digits and
    // signs.
    const char *control, *label, *typed, *message, *fits;
};

// Adds to the internment fixture a valid request header, a row count and the refuse-then-accept
// check shared by the two annex limit tests.
class GuiaSolicitacaoSPSADTTest : public GuiaInternacaoTest {
protected:
    // Fills the request so that the one thing still lacking is a procedure: an annex is refused
    // after it, while including a procedure stores the guide. Contractor 6, professional 5, the
    // date and the step are read back from the table by the first test, so changing them here
    // changes its expectations.
    static void DigitaCabecalho(QWidget *w)
    {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edNRO_GUIA_PRESTADOR", QStringLiteral("A-1"));
        Digita(w, "edID_CONTRATADO_SOLIC", QStringLiteral("6"));
        Digita(w, "edID_PROFISSIONAL_SOLIC", QStringLiteral("5"));
        EscolheCodigo(w, "edCARATER_ATENDIMENTO", QStringLiteral("1"));
        DigitaData(w, "edDATA_SOLICITACAO", QDate(2026, 12, 1));
        Digita(w, "edINDICACAO_CLINICA", QStringLiteral("Neoplasia"));
        EscolheCodigo(w, "edCOBERTURA_ESPECIAL", 1);
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
        EscolheCodigo(w, "edTIPO_ETAPA_AUTORIZACAO", 1);
    }
    // Counts the whole table with no filter, so an expected count holds only if the test knows
    // about the other rows in it. The name is joined into the text because SQL cannot bind a table
    // name as a parameter; pass literals.
    static int Conta(const char *tabela)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
    }
    // The refused value typed: its message at the field, the save refused with
    // the typing kept and nothing in Tabela; then the value that fits clears it.
    void RecusaEDepoisCabe(QWidget *v, const CasoCampoAnexo &c, const char *Tabela)
    {
        // Names the control and the typed text in a failure, which otherwise could not be told
        // apart from the other cases of the loop.
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        Digita(v, c.control, QString::fromLatin1(c.typed));
        EXPECT_EQ(Mensagem(v, c.label), QString::fromUtf8(c.message));
        // The OK is prepared before Grava, since the notice of a refused save comes up during that
        // call.
        notes->Answer(NotifyButton::Ok);
        Grava(v);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(Texto(v, c.control), QString::fromLatin1(c.typed));
        // Expects an empty table, so callers must run their cases before anything stores the
        // annex, such as its first item.
        EXPECT_EQ(Conta(Tabela), 0);
        // Ending on a value that fits leaves no error behind for the next case. It is also what
        // stays in the field: the last fits typed for a control is the value the caller later
        // finds stored.
        Digita(v, c.control, QString::fromLatin1(c.fits));
        EXPECT_EQ(Mensagem(v, c.label), QString());
    }
};

TEST_F(GuiaSolicitacaoSPSADTTest, TypedByKeyboardWithAProcedureAndAnAnnexOfEachKind)
{
    // The presenter outlives the callback, so the callback can read the model while the dialog is
    // open.
    TfrmGuiaSPSADT_ACRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Guias SP/SADT - Solicitação [Inserindo]"));
        DigitaCabecalho(w);
        Fotografa(w, QStringLiteral("guia-spsadt-solicitacao-inserindo"));
        DigitaProcedimentoSolicitado(w, "40301010");
        // Checked before the main screen is saved: the key comes from the storing that precedes
        // the first item, and the annexes below need it.
        EXPECT_GT(p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 0) << "the first procedure stored it";
        Inclui(w, "tbsAnexoQui", [this](QWidget *a) {
            EXPECT_EQ(a->windowTitle(), QStringLiteral("Cadastro de Anexo Quimioterapia [Inserindo]"));
            DigitaAnexoQuimio(a, "Q-1");
            DigitaItemQuimio(a);
            // The annex screen has not been confirmed yet. Its row is there because the item needs
            // an annex to belong to, just as the procedure needed the request.
            EXPECT_EQ(Conta("GUIA_ANEXO_QUI"), 1) << "the annex was stored before its first item";
            EXPECT_EQ(Linhas(a, "pnlItens"), 1);
            Fotografa(a, QStringLiteral("anexo-quimio-inserindo"));
            Grava(a);
            // A screen that refuses the save stays visible, so its closing is the proof of
            // success; the field errors are printed when it does not close.
            EXPECT_FALSE(a->isVisible()) << Erros(a).toStdString();
        });
        EXPECT_EQ(Linhas(w, "tbsAnexoQui"), 1);
        // TISS 4: the radiotherapy annex carries no items.
        Inclui(w, "tbsAnexoRad", [this](QWidget *a) {
            // isVisibleTo tells whether the panel would show inside the annex screen, so it is not
            // confused by the state of the windows above it.
            EXPECT_FALSE(Filho<QWidget>(a, "pnlItens")->isVisibleTo(a));
            DigitaAnexoRadio(a, "R-1");
            Fotografa(a, QStringLiteral("anexo-radio-inserindo"));
            Grava(a);
            EXPECT_FALSE(a->isVisible()) << Erros(a).toStdString();
        });
        // Unlike the radiotherapy annex, this one gets an item before it is saved: an OPME annex
        // with none is refused.
        Inclui(w, "tbsAnexoOPME", [this](QWidget *a) {
            DigitaAnexoOPME(a, "O-1");
            DigitaItemOPME(a);
            Fotografa(a, QStringLiteral("anexo-opme-inserindo"));
            Grava(a);
            EXPECT_FALSE(a->isVisible()) << Erros(a).toStdString();
        });
        EXPECT_EQ(Linhas(w, "tbsAnexoRad"), 1);
        EXPECT_EQ(Linhas(w, "tbsAnexoOPME"), 1);
        Pagina(w, "tbsGeral");
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString() << " / " << notes->Texts().join(u'|').toStdString();
    });
    // Opens the screen and returns after the callback above has closed it, so the queries below
    // see the finished save.
    p.InsertNew();
    const QVariantList g = Linha(QStringLiteral("SELECT ID_GUIA, TIPO_GUIA, ID_PROFISSIONAL_SOLIC, ID_CONTRATADO_SOLIC, "
                                                "DATA_SOLICITACAO, TIPO_ETAPA_AUTORIZACAO, ID_BENEFICIARIO FROM GUIA"));
    // Guards the indexes below: the query names seven columns, g[0] to g[6].
    ASSERT_EQ(g.size(), 7);
    EXPECT_EQ(g[1].toString(), QStringLiteral("A"));
    EXPECT_EQ(g[2].toInt(), 5);
    EXPECT_EQ(g[3].toInt(), 6);
    EXPECT_EQ(g[4].toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(g[5].toInt(), 1);
    EXPECT_EQ(g[6].toInt(), idBeneficiario);
    const QVariant id = g[0];
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {id}).toInt(), 1);
    // CODIGO in the annex table holds the id of the request, and items repeat both CODIGO and
    // NUMERO. The inner join gives a row only when annex and item were stored under the same pair.
    const QVariantList q = Linha(QStringLiteral("SELECT A.NUMERO, A.DIAG_PLANO_TERAPEUTICO, I.SEQUENCIA, I.CB_TABELA, "
                                                "I.CB_CODIGO, I.VIA_ADMINISTRACAO FROM GUIA_ANEXO_QUI A JOIN GUIA_I_ANEXO_QUI I "
                                                "ON I.CODIGO = A.CODIGO AND I.NUMERO = A.NUMERO WHERE A.CODIGO = ?"),
                                 {id});
    ASSERT_EQ(q.size(), 6);
    EXPECT_EQ(q[0].toString(), QStringLiteral("Q-1"));
    EXPECT_EQ(q[1].toString(), QStringLiteral("Plano"));
    EXPECT_EQ(q[2].toInt(), 1);
    EXPECT_EQ(q[3].toInt(), 22);
    EXPECT_EQ(q[4].toString(), QStringLiteral("40302016"));
    // The route is picked inside the shared helper, so the test asks only that some route was
    // stored and not which one.
    EXPECT_GT(q[5].toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NUMERO FROM GUIA_ANEXO_RAD WHERE CODIGO = ?"), {id}).toString(), QStringLiteral("R-1"));
    EXPECT_EQ(Conta("GUIA_I_ANEXO_RAD"), 0);
    // The OPME tables name the request ID_GUIA where the chemotherapy and radiotherapy ones say
    // CODIGO; a query copied from one kind to another needs that column changed.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_I_ANEXO_OPME WHERE ID_GUIA = ? AND NUMERO = 'O-1'"), {id}).toInt(), 1);
}

TEST_F(GuiaSolicitacaoSPSADTTest, AnnexGuardNeedsAProcedureFirstAndTheStepBlocksTheSave)
{
    TfrmGuiaSPSADT_ACRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        DigitaCabecalho(w);
        for (const char *pagina : {"tbsAnexoQui", "tbsAnexoRad", "tbsAnexoOPME"}) {
            SCOPED_TRACE(pagina);
            // Drops the notices of the previous page, so that the count of one below belongs to
            // this page alone.
            notes->Clear();
            Inclui(w, pagina, nullptr);
            // The request screen must still be the active modal window. Passing nullptr as the
            // callback says that no annex screen is expected to open.
            EXPECT_EQ(QApplication::activeModalWidget(), w) << "no annex screen";
            // Stops before constFirst, which must not be called on an empty list.
            ASSERT_EQ(notes->Texts().size(), 1);
            const QStringList linhas = notes->Texts().constFirst().split(u'\n');
            EXPECT_EQ(linhas.value(0), QStringLiteral("Por favor corriga as informações da guia, antes de incluir Anexo"));
            EXPECT_TRUE(linhas.contains(QStringLiteral("É necessário cadastrar pelo menos um procedimento")))
                << linhas.join(u'|').toStdString();
        }
        // Three refused attempts must leave no trace: the request is stored only once the annex
        // guard has nothing to object to.
        EXPECT_EQ(Conta("GUIA"), 0);
        // The item guard does not count the items: the first procedure stores the request.
        DigitaProcedimentoSolicitado(w, "40301010");
        EXPECT_EQ(Conta("GUIA"), 1);
        // The same button that was refused above now opens the annex screen, because a procedure
        // exists. It is closed empty, so no annex is left to influence the save that follows.
        Inclui(w, "tbsAnexoQui", [](QWidget *a) { Fecha(a); });
        // Step 0 blocks the save.
        Pagina(w, "tbsGeral");
        // EscolheIndice picks by position and EscolheCodigo by code. Position 0 is the entry that
        // counts as nothing chosen, hence the mandatory message.
        EscolheIndice(w, "edTIPO_ETAPA_AUTORIZACAO", 0);
        EXPECT_EQ(Mensagem(w, "lblTIPO_ETAPA_AUTORIZACAO"), QStringLiteral("Tipo Etapa Autorização é obrigatório"));
        notes->Answer(NotifyButton::Ok);
        Grava(w);
        EXPECT_TRUE(w->isVisible());
        // Code 2 differs from the 1 typed by DigitaCabecalho, so the final query shows that the
        // corrected choice was stored and not the first one.
        EscolheCodigo(w, "edTIPO_ETAPA_AUTORIZACAO", 2);
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString();
    });
    p.InsertNew();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TIPO_ETAPA_AUTORIZACAO FROM GUIA")).toInt(), 2);
}

TEST_F(GuiaSolicitacaoSPSADTTest, AbandonedRequestAnnexAndAnnexItemAreRemovedWithTheirDetails)
{
    // An annex stored by its first item and left with an error goes with the item.
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE, VERSAO_TISS) VALUES (71, 'A', ?, 0, 330)"),
         {idOperadora330});
    {
        // Opened straight on the seeded guide 71, without the request screen. The block ends the
        // presenter before the rows are counted.
        TfrmAnexoQuiCRUDPresenter a(71);
        NoProximoModal([&](QWidget *v) {
            DigitaAnexoQuimio(v, "Q-9");
            DigitaItemQuimio(v);
            EXPECT_EQ(Conta("GUIA_I_ANEXO_QUI"), 1);
            // The order matters: the item first stores a valid annex, and emptying the mandatory
            // plan then makes it invalid. Leaving now has two stored rows to take back.
            Digita(v, "edDIAG_PLANO_TERAPEUTICO", QString());
            Sai(v);
            EXPECT_FALSE(v->isVisible());
        });
        a.InsertNew(71);
    }
    // Annex and item are counted apart, because an item row left behind without its annex would
    // not show in the first count.
    EXPECT_EQ(Conta("GUIA_ANEXO_QUI"), 0);
    EXPECT_EQ(Conta("GUIA_I_ANEXO_QUI"), 0);
    // An invalid annex stores nothing before its first item.
    {
        TfrmAnexoOPMECRUDPresenter a(71);
        NoProximoModal([&](QWidget *v) {
            notes->Clear();
            // The annex is still blank, so its number is reported and no item screen opens;
            // nullptr stands for that.
            IncluiItemAnexo(v, nullptr);
            ASSERT_EQ(notes->Texts().size(), 1);
            const QStringList linhas = notes->Texts().constFirst().split(u'\n');
            EXPECT_EQ(linhas.value(0),
                      QStringLiteral("Por favor corriga as informações do Anexo de OPME, antes de incluir itens de OPME Solicitadas:"));
            EXPECT_TRUE(linhas.contains(QStringLiteral("Número é obrigatório"))) << linhas.join(u'|').toStdString();
            Fecha(v);
        });
        a.InsertNew(71);
    }
    EXPECT_EQ(Conta("GUIA_ANEXO_OPME"), 0);
    // A request stored by its first procedure, with an annex, left with an error.
    TfrmGuiaSPSADT_ACRUDPresenter p;
    // Kept outside the callback because the request is gone by the time it is looked up. Guide 71
    // remains in the table, so the counts of the request and its items need this id as a filter.
    int idGuia = 0;
    NoProximoModal([&](QWidget *w) {
        DigitaCabecalho(w);
        DigitaProcedimentoSolicitado(w, "40301010");
        idGuia = p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
        Inclui(w, "tbsAnexoOPME", [this](QWidget *a) {
            DigitaAnexoOPME(a, "O-2");
            DigitaItemOPME(a);
            Grava(a);
        });
        EXPECT_EQ(Linhas(w, "tbsAnexoOPME"), 1);
        Pagina(w, "tbsGeral");
        // Professional 99 does not exist, which turns an already stored request into one with an
        // error just before it is left.
        Digita(w, "edID_PROFISSIONAL_SOLIC", QStringLiteral("99"));
        Sai(w);
        EXPECT_FALSE(w->isVisible());
    });
    p.InsertNew();
    // Without this check the two counts of zero would also pass if no request had ever been
    // stored.
    ASSERT_GT(idGuia, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = ?"), {idGuia}).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {idGuia}).toInt(), 0);
    EXPECT_EQ(Conta("GUIA_ANEXO_OPME"), 0);
    EXPECT_EQ(Conta("GUIA_I_ANEXO_OPME"), 0);
}

TEST_F(GuiaSolicitacaoSPSADTTest, AnnexItemsNumberAfterTheHighestAndCheckTheirFields)
{
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE) VALUES (72, 'A', ?, 0)"), {idOperadora});
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, DIAG_PLANO_TERAPEUTICO) VALUES (72, 'Q-1', 'P')"));
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO, JUSTIFICATIVA) VALUES (72, 'O-1', 'J')"));
    // The gap is deliberate. With items 1 and 3 the next number must be 4, the highest plus one;
    // counting the rows would give 3 and filling the gap would give 2.
    for (int s : {1, 3})
        Exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA, CB_TABELA, CB_CODIGO, DATA, "
                            "VIA_ADMINISTRACAO) VALUES (72, 'Q-1', ?, 22, '40302016', '2026-12-01', 1)"),
             {s});
    {
        // An item screen is addressed by the guide id and the annex number, so it can be tested on
        // seeded rows without opening the annex.
        TfrmItensAnexoQuimioCRUDPresenter item(72, QStringLiteral("Q-1"));
        NoProximoModal([&](QWidget *v) {
            EXPECT_EQ(Texto(v, "edSEQUENCIA"), QStringLiteral("4"));
            DigitaItemProcedimento(v);
            // With procedure and date given, the route of administration is the one field left to
            // stop the save.
            DigitaData(v, "edDATA", QDate(2026, 12, 10));
            notes->Answer(NotifyButton::Ok);
            Grava(v);
            EXPECT_TRUE(v->isVisible());
            EXPECT_EQ(Mensagem(v, "lblViaAdm"), QStringLiteral("Via Administração é obrigatório"));
            Fotografa(v, QStringLiteral("item-anexo-quimio"));
            EscolheIndice(v, "edVIA_ADMINISTRACAO", 1);
            Grava(v);
            EXPECT_FALSE(v->isVisible()) << Erros(v).toStdString();
        });
        item.InsertNew();
    }
    // The highest number is now 4, so the offered sequence was stored as shown on the screen.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(SEQUENCIA) FROM GUIA_I_ANEXO_QUI")).toInt(), 4);
    // OPME: the optional fields may stay empty, the manufacturer option may not.
    {
        TfrmItensAnexoOPMECRUDPresenter item(72, QStringLiteral("O-1"));
        NoProximoModal([&](QWidget *v) {
            // Neither value nor registration is typed in this block, which is what makes the
            // stored row below a check of the optional fields.
            DigitaItemProcedimento(v);
            notes->Answer(NotifyButton::Ok);
            Grava(v);
            EXPECT_TRUE(v->isVisible());
            EXPECT_EQ(Mensagem(v, "lblOpcao_Fabricante"), QStringLiteral("Opção Fabricante é obrigatório"));
            EscolheIndice(v, "edOPCAO_FABRICANTE", 1);
            Fotografa(v, QStringLiteral("item-anexo-opme"));
            Grava(v);
            EXPECT_FALSE(v->isVisible()) << Erros(v).toStdString();
        });
        item.InsertNew();
    }
    const QVariantList o = Linha(QStringLiteral("SELECT SEQUENCIA, VALOR, REGISTRO_ANVISA FROM GUIA_I_ANEXO_OPME"));
    ASSERT_EQ(o.size(), 3);
    // The OPME annex had no items, so its numbering starts at 1.
    EXPECT_EQ(o[0].toInt(), 1);
    // An empty value may be stored as NULL or as zero; both count as left empty.
    EXPECT_TRUE(o[1].isNull() || o[1].value<Currency>().isZero());
    EXPECT_TRUE(o[2].toString().isEmpty());
    // The annex without items cannot be confirmed.
    {
        TfrmAnexoOPMECRUDPresenter a(72);
        // The items go before Update opens the screen, so it shows an annex that exists but has
        // none. Saving must then be refused with a message at the item list.
        Exec(QStringLiteral("DELETE FROM GUIA_I_ANEXO_OPME"));
        NoProximoModal([&](QWidget *v) {
            Digita(v, "edNUMERO", QStringLiteral("O-1"));
            notes->Clear();
            notes->Answer(NotifyButton::Ok);
            Grava(v);
            EXPECT_TRUE(v->isVisible());
            EXPECT_EQ(Mensagem(v, "lblITENSANEXO"), QStringLiteral("É necessário cadastrar pelo menos um item de anexo"));
            Fecha(v);
        });
        a.Update(72, QStringLiteral("O-1"));
    }
}

// The OPME quantity is the message's whole number of up to three digits, its
// value eight digits of which two decimals in 3.05.00: what they cannot carry,
// typed, is refused at its field, and nothing is stored.
TEST_F(GuiaSolicitacaoSPSADTTest, AnOPMEQuantityTheMessageCannotCarryIsRefusedAtItsField)
{
    // The version is stored as 350 and appears in the messages as 3.05.00; another number here
    // would change both the limits and the expected texts.
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE, VERSAO_TISS) VALUES (73, 'A', ?, 0, 350)"),
         {idOperadora});
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO, JUSTIFICATIVA) VALUES (73, 'O-1', 'J')"));
    TfrmItensAnexoOPMECRUDPresenter item(73, QStringLiteral("O-1"));
    NoProximoModal([&](QWidget *v) {
        // Procedure and manufacturer option are valid from the start, so a refused save can be
        // blamed on the typed amount alone.
        DigitaItemProcedimento(v);
        EscolheIndice(v, "edOPCAO_FABRICANTE", 1);
        // There is no accepted value in these cases, unlike CasoCampoAnexo: the loop empties the
        // field after each one. The limits are tried just past their edge, 1000 against 999 and
        // 1000000 against 999.999,99.
        const struct {
            const char *control, *label, *typed, *message;
        } cases[] = {
            {"edQUANTIDADE", "lblQuantidade", "2,5", "Quantidade deve ser um número inteiro na versão 3.05.00 da TISS"},
            {"edQUANTIDADE", "lblQuantidade", "0,3333", "Quantidade deve ser um número inteiro na versão 3.05.00 da TISS"},
            {"edQUANTIDADE", "lblQuantidade", "1000", "Quantidade acima do máximo de 999 na versão 3.05.00 da TISS"},
            {"edVALOR", "lblVALOR", "10,005", "Valor tem mais de 2 casas decimais na versão 3.05.00 da TISS"},
            {"edVALOR", "lblVALOR", "-10", "Valor não pode ser negativo"},
            {"edVALOR", "lblVALOR", "1000000", "Valor acima do máximo de 999.999,99 na versão 3.05.00 da TISS"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.control) + " " + c.typed);
            Digita(v, c.control, QString::fromLatin1(c.typed));
            EXPECT_EQ(Mensagem(v, c.label), QString::fromUtf8(c.message));
            notes->Answer(NotifyButton::Ok);
            Grava(v);
            EXPECT_TRUE(v->isVisible());
            // The refused text must stay exactly as typed, neither rounded nor cut, so the user
            // can correct it.
            EXPECT_EQ(Texto(v, c.control), QString::fromLatin1(c.typed));
            EXPECT_EQ(Conta("GUIA_I_ANEXO_OPME"), 0);
            // Emptying the field removes the refusal, so a wrong quantity cannot be what blocks
            // the cases of the value.
            Digita(v, c.control, QString());
        }
        // The largest amounts allowed must pass: 999 has three digits, and 999999,99 uses the
        // eight digits with two decimals.
        Digita(v, "edQUANTIDADE", QStringLiteral("999"));
        EXPECT_EQ(Mensagem(v, "lblQuantidade"), QString());
        Digita(v, "edVALOR", QStringLiteral("999999,99"));
        EXPECT_EQ(Mensagem(v, "lblVALOR"), QString());
        Grava(v);
        EXPECT_FALSE(v->isVisible()) << Erros(v).toStdString();
    });
    item.InsertNew();
    const QVariantList o = Linha(QStringLiteral("SELECT QUANTIDADE, VALOR FROM GUIA_I_ANEXO_OPME WHERE ID_GUIA = 73"));
    ASSERT_EQ(o.size(), 2);
    // The screen takes a decimal comma and Currency::parse a point, so 999999,99 typed is compared
    // with 999999.99.
    EXPECT_EQ(o[0].value<Currency>(), Currency::fromUnits(999));
    EXPECT_EQ(o[1].value<Currency>(), *Currency::parse(QStringLiteral("999999.99")));
}

// A chemotherapy drug's dose and frequency and a radiotherapy procedure's
// quantity are held to their elements in the guide's version (3.02.02: a
// dose of five digits, two decimals): refused at the field when typed,
// nothing stored; what fits is stored as typed.
TEST_F(GuiaSolicitacaoSPSADTTest, AChemotherapyOrRadiotherapyAmountTheMessageCannotCarryIsRefusedAtItsField)
{
    // Version 322 is shown as 3.02.02 in the messages of both item kinds tested here.
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE, VERSAO_TISS) VALUES (74, 'A', ?, 0, 322)"),
         {idOperadora});
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, DIAG_PLANO_TERAPEUTICO) VALUES (74, 'Q-1', 'P')"));
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO) VALUES (74, 'R-1')"));
    struct Case {
        const char *control, *label, *typed, *message;
    };
    // Types, checks and tries to save each refused value, but leaves the last one in the field.
    // The caller must type a fitting value before going on to another field, or the old error
    // would still block the save.
    const auto refuses = [&](QWidget *v, const char *tabela, std::initializer_list<Case> cases) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.control) + " " + c.typed);
            Digita(v, c.control, QString::fromLatin1(c.typed));
            EXPECT_EQ(Mensagem(v, c.label), QString::fromUtf8(c.message));
            notes->Answer(NotifyButton::Ok);
            Grava(v);
            EXPECT_TRUE(v->isVisible());
            EXPECT_EQ(Texto(v, c.control), QString::fromLatin1(c.typed));
            EXPECT_EQ(Conta(tabela), 0);
        }
    };
    {
        TfrmItensAnexoQuimioCRUDPresenter item(74, QStringLiteral("Q-1"));
        NoProximoModal([&](QWidget *v) {
            DigitaItemProcedimento(v);
            DigitaData(v, "edDATA", QDate(2026, 12, 10));
            // The route is chosen before the refusals start, so that only the dose stands between
            // the item and the table.
            EscolheIndice(v, "edVIA_ADMINISTRACAO", 1);
            refuses(v, "GUIA_I_ANEXO_QUI",
                    {{"edQUANTIDADE", "lblQuantidade", "2,555", "Dosagem tem mais de 2 casas decimais na versão 3.02.02 da TISS"},
                     {"edQUANTIDADE", "lblQuantidade", "1000", "Dosagem acima do máximo de 999,99 na versão 3.02.02 da TISS"},
                     {"edQUANTIDADE", "lblQuantidade", "-2,5", "Dosagem não pode ser negativo"}});
            // 999,99 is the largest dose of five digits with two decimals. It also clears the dose
            // error before the frequency is tried.
            Digita(v, "edQUANTIDADE", QStringLiteral("999,99"));
            refuses(v, "GUIA_I_ANEXO_QUI",
                    {{"edFREQUENCIA", "lblFrequencia", "100", "Frequência acima do máximo de 99 na versão 3.02.02 da TISS"}});
            Digita(v, "edFREQUENCIA", QStringLiteral("99"));
            Grava(v);
            EXPECT_FALSE(v->isVisible()) << Erros(v).toStdString();
        });
        item.InsertNew();
    }
    const QVariantList q = Linha(QStringLiteral("SELECT QUANTIDADE, FREQUENCIA FROM GUIA_I_ANEXO_QUI WHERE CODIGO = 74"));
    ASSERT_EQ(q.size(), 2);
    EXPECT_EQ(q[0].value<Currency>(), *Currency::parse(QStringLiteral("999.99")));
    // 99 is the limit itself, one below the refused 100.
    EXPECT_EQ(q[1].toInt(), 99);
    {
        TfrmItensAnexoRadioCRUDPresenter item(74, QStringLiteral("R-1"));
        NoProximoModal([&](QWidget *v) {
            DigitaItemProcedimento(v);
            DigitaData(v, "edDATA", QDate(2026, 12, 10));
            // The two cases break different rules: 0,3333 is small enough but has four decimals,
            // while 1000 has none and is too large.
            refuses(v, "GUIA_I_ANEXO_RAD",
                    {{"edQUANTIDADE", "lblQuantidade", "0,3333", "Quantidade tem mais de 2 casas decimais na versão 3.02.02 da TISS"},
                     {"edQUANTIDADE", "lblQuantidade", "1000", "Quantidade acima do máximo de 999,99 na versão 3.02.02 da TISS"}});
            // A fraction is accepted here with up to two decimals, whereas the OPME quantity must
            // be whole.
            Digita(v, "edQUANTIDADE", QStringLiteral("0,5"));
            Grava(v);
            EXPECT_FALSE(v->isVisible()) << Erros(v).toStdString();
        });
        item.InsertNew();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT QUANTIDADE FROM GUIA_I_ANEXO_RAD WHERE CODIGO = 74")).value<Currency>(),
              *Currency::parse(QStringLiteral("0.5")));
}

// On the annex screens, the chemotherapy annex's measures and cycles and the
// radiotherapy annex's fields, doses and days are held to their elements in
// the guide's version: what they cannot carry, typed, is refused at its
// field, naming it, and nothing is stored; a fraction in a whole field is
// refused as it is left. What fits is stored as typed.
TEST_F(GuiaSolicitacaoSPSADTTest, AChemotherapyAnnexMeasureOrCycleTheMessageCannotCarryIsRefusedAtItsField)
{
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE, VERSAO_TISS) VALUES (75, 'A', ?, 0, 350)"),
         {idOperadora});
    // A control with several cases repeats the same fits, so the order of its rows does not change
    // what is stored: the weight ends as 999,99 after its three refusals.
    const CasoCampoAnexo cases[] = {
        {"edAS_PESO", "lblPESO", "70,555", "Peso tem mais de 2 casas decimais na versão 3.05.00 da TISS", "999,99"},
        {"edAS_PESO", "lblPESO", "1000", "Peso acima do máximo de 999,99 na versão 3.05.00 da TISS", "999,99"},
        {"edAS_PESO", "lblPESO", "-70", "Peso inválido", "999,99"},
        {"edAS_ALTURA", "lblALTURA", "1,725", "Altura tem mais de 2 casas decimais na versão 3.05.00 da TISS", "170"},
        {"edAS_SUPERFICIE_CORPORAL", "lblSUPERFICIE", "100",
         "Superfície Corporal acima do máximo de 99,99 na versão 3.05.00 da TISS", "1,85"},
        {"edQUI_NUMERO_CICLOS", "lblCICLOQUANTIDADE", "100", "Ciclos Previstos acima do máximo de 99 na versão 3.05.00 da TISS",
         "99"},
        {"edQUI_CICLO_ATUAL", "lblCICLOATUAL", "100", "Ciclo Atual acima do máximo de 99 na versão 3.05.00 da TISS", "1"},
        {"edDIAS_CICLO_ATUAL", "lblDIAS_CICLO_ATUAL", "1000",
         "Nº Dias Ciclo Atual acima do máximo de 999 na versão 3.05.00 da TISS", "999"},
        {"edQUI_INTERVALO_CICLOS", "lblCICLOINTERVALO", "1000",
         "Intervalo entre Ciclos (em dias) acima do máximo de 999 na versão 3.05.00 da TISS", "999"},
    };
    TfrmAnexoQuiCRUDPresenter a(75);
    NoProximoModal([&](QWidget *v) {
        // Fills the annex without an item. That keeps GUIA_ANEXO_QUI empty, as the cases below
        // require.
        DigitaAnexoQuimio(v, "Q-1");
        for (const auto &c : cases) RecusaEDepoisCabe(v, c, "GUIA_ANEXO_QUI");
        // A whole field takes no fraction: refused as it is left, naming its caption.
        notes->Clear();
        // Prepared before Digita and not before Grava, because a fraction in a whole field raises
        // its notice as soon as the field is left.
        notes->Answer(NotifyButton::Ok);
        Digita(v, "edQUI_NUMERO_CICLOS", QStringLiteral("2,5"));
        EXPECT_TRUE(notes->Texts().join(u'|').contains(QStringLiteral("Ciclos Previstos"))) << notes->Texts().join(u'|').toStdString();
        // The notice does not throw the text away or turn 2,5 into a whole number.
        EXPECT_EQ(Texto(v, "edQUI_NUMERO_CICLOS"), QStringLiteral("2,5"));
        Digita(v, "edQUI_NUMERO_CICLOS", QStringLiteral("99"));
        // Must follow the refusals, since the first item stores the annex and the cases expect no
        // row. It must also follow the corrected 99, because an annex with errors takes no item.
        DigitaItemQuimio(v);
        Grava(v);
        EXPECT_FALSE(v->isVisible()) << Erros(v).toStdString();
    });
    a.InsertNew(75);
    const QVariantList q = Linha(QStringLiteral("SELECT AS_PESO, AS_ALTURA, AS_SUPERFICIE_CORPORAL, QUI_NUMERO_CICLOS, "
                                                "QUI_CICLO_ATUAL, DIAS_CICLO_ATUAL, QUI_INTERVALO_CICLOS FROM GUIA_ANEXO_QUI "
                                                "WHERE CODIGO = 75"));
    ASSERT_EQ(q.size(), 7);
    // These are the fits values of the table: weight 999,99, height 170, body surface 1,85, then
    // 99 cycles, current cycle 1 and twice 999 days.
    EXPECT_EQ(q[0].value<Currency>(), *Currency::parse(QStringLiteral("999.99")));
    EXPECT_EQ(q[1].value<Currency>(), Currency::fromUnits(170));
    EXPECT_EQ(q[2].value<Currency>(), *Currency::parse(QStringLiteral("1.85")));
    EXPECT_EQ(q[3].toInt(), 99);
    EXPECT_EQ(q[4].toInt(), 1);
    EXPECT_EQ(q[5].toInt(), 999);
    EXPECT_EQ(q[6].toInt(), 999);
}

TEST_F(GuiaSolicitacaoSPSADTTest, ARadiotherapyAnnexFieldDoseOrDaysTheMessageCannotCarryIsRefusedAtItsField)
{
    // Version 430 is the one shown as 4.03.00 in the messages below.
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE, VERSAO_TISS) VALUES (76, 'A', ?, 0, 430)"),
         {idOperadora});
    // The dose per day and the total dose stop at 9999, four whole digits; the number of fields
    // and of days stop at 999.
    const CasoCampoAnexo cases[] = {
        {"edRAD_NUMERO_CAMPOS", "lblRAD_NUMERO_CAMPOS", "1000", "Nro. Campos acima do máximo de 999 na versão 4.03.00 da TISS",
         "999"},
        {"edRAD_DOSECAMPO", "lblRAD_DOSECAMPO", "10000",
         "Dose por dia (em Gy) acima do máximo de 9.999 na versão 4.03.00 da TISS", "9999"},
        {"edRAD_DOSE_TOTAL", "lblRAD_DOSE_TOTAL", "-5000", "Dose Total (em Gy) não pode ser negativo", "9999"},
        {"edRAD_QTDE_DIAS", "lblRAD_QTDE_DIAS", "1000", "Nro. Dias acima do máximo de 999 na versão 4.03.00 da TISS", "30"},
    };
    TfrmAnexoRadCRUDPresenter a(76);
    a.Versao_Tiss = 430;   // as the request screen sets it: no items in TISS 4
    NoProximoModal([&](QWidget *v) {
        DigitaAnexoRadio(v, "R-1");
        for (const auto &c : cases) RecusaEDepoisCabe(v, c, "GUIA_ANEXO_RAD");
        notes->Clear();
        // As with the cycles of chemotherapy, the answer has to be ready before the typing, since
        // leaving the field raises the notice.
        notes->Answer(NotifyButton::Ok);
        Digita(v, "edRAD_DOSECAMPO", QStringLiteral("2,5"));
        EXPECT_TRUE(notes->Texts().join(u'|').contains(QStringLiteral("Dose por dia (em Gy)"))) << notes->Texts().join(u'|').toStdString();
        EXPECT_EQ(Texto(v, "edRAD_DOSECAMPO"), QStringLiteral("2,5"));
        // Replaces the fraction with the accepted limit; otherwise the save below would meet a
        // field still in error.
        Digita(v, "edRAD_DOSECAMPO", QStringLiteral("9999"));
        // No item was typed, yet the save succeeds, because the version set above frees this annex
        // from having any. This is also the first time its row is written.
        Grava(v);
        EXPECT_FALSE(v->isVisible()) << Erros(v).toStdString();
    });
    a.InsertNew(76);
    const QVariantList r = Linha(QStringLiteral("SELECT RAD_NUMERO_CAMPOS, RAD_DOSECAMPO, RAD_DOSE_TOTAL, RAD_QTDE_DIAS "
                                                "FROM GUIA_ANEXO_RAD WHERE CODIGO = 76"));
    ASSERT_EQ(r.size(), 4);
    // The accepted values come back in column order: 999 fields, 9999 per day, 9999 in total and
    // 30 days.
    EXPECT_EQ(r[0].toInt(), 999);
    EXPECT_EQ(r[1].toInt(), 9999);
    EXPECT_EQ(r[2].toInt(), 9999);
    EXPECT_EQ(r[3].toInt(), 30);
}

TEST_F(GuiaSolicitacaoSPSADTTest, ATakenOrRefusedAnnexItemKeepsTheScreenOpenWithTheTyping)
{
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE) VALUES (75, 'A', ?, 0)"), {idOperadora});
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, DIAG_PLANO_TERAPEUTICO) VALUES (75, 'Q-1', 'P')"));
    // One item numbered 1 makes 2 the offered number, and gives the duplicate check below
    // something to collide with.
    Exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA, CB_TABELA, CB_CODIGO, DATA, "
                        "VIA_ADMINISTRACAO) VALUES (75, 'Q-1', 1, 22, '40302016', '2026-12-01', 1)"));
    // The database refuses item 7 (a rule of its own, as another program's might).
    GetConfig().Conexao().executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'item recusado pelo banco'"));
    // The exception has to exist before this trigger, which names it. It fires on an insert with
    // sequence 7 and lets other numbers through, so the refusal can come from the database alone.
    GetConfig().Conexao().executeImmediate(
        QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA FOR GUIA_I_ANEXO_QUI BEFORE INSERT AS BEGIN "
                       "IF (NEW.SEQUENCIA = 7) THEN EXCEPTION E_TESTE_RECUSA; END"));
    TfrmItensAnexoQuimioCRUDPresenter item(75, QStringLiteral("Q-1"));
    NoProximoModal([&](QWidget *v) {
        EXPECT_EQ(Texto(v, "edSEQUENCIA"), QStringLiteral("2"));
        DigitaItemProcedimento(v);
        DigitaData(v, "edDATA", QDate(2026, 12, 10));
        EscolheIndice(v, "edVIA_ADMINISTRACAO", 1);
        // A number already taken: a field message, and F5 keeps the screen.
        Digita(v, "edSEQUENCIA", QStringLiteral("1"));
        // The duplicate is found as the field is left, before any attempt to save.
        EXPECT_EQ(Mensagem(v, "lblSEQUENCIA"), QStringLiteral("Sequência já cadastrada neste anexo"));
        notes->Answer(NotifyButton::Ok);
        Grava(v);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(Texto(v, "edSEQUENCIA"), QStringLiteral("1"));
        // Refused by the database while the screen is open: shown, and the typing stays.
        Digita(v, "edSEQUENCIA", QStringLiteral("7"));
        // Number 7 is free, so the screen finds nothing wrong with it. That is what lets the save
        // get as far as the database.
        EXPECT_EQ(Mensagem(v, "lblSEQUENCIA"), QString());
        notes->Clear();
        notes->Answer(NotifyButton::Ok);
        Grava(v);
        EXPECT_TRUE(v->isVisible());
        // The text of the database exception must reach the user, not just some general failure.
        EXPECT_TRUE(notes->Texts().join(u'|').contains(QStringLiteral("item recusado pelo banco")))
            << notes->Texts().join(u'|').toStdString();
        EXPECT_EQ(Texto(v, "edSEQUENCIA"), QStringLiteral("7"));
        // The procedure is checked too, since a refused insert must not reset the other fields of
        // the item.
        EXPECT_EQ(Texto(v, "edPROCEDIMENTO_CODIGO"), QStringLiteral("40302016"));
        // A free number typed is kept.
        Digita(v, "edSEQUENCIA", QStringLiteral("5"));
        // 5 skips over the offered 2 and must not be renumbered. Saving again also shows that the
        // refused insert left the screen able to store.
        Grava(v);
        EXPECT_FALSE(v->isVisible()) << Erros(v).toStdString() << notes->Texts().join(u'|').toStdString();
    });
    item.InsertNew();
    // The inner query sorts the numbers before LIST joins them. The result 1,5 shows that neither
    // the refused 7 nor the offered 2 was written.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(SEQUENCIA) FROM (SELECT SEQUENCIA FROM GUIA_I_ANEXO_QUI ORDER BY 1)")).toString(),
              QStringLiteral("1,5"));
}

TEST_F(GuiaSolicitacaoSPSADTTest, RadiotherapyItemsFollowTheRequestVersionAndShowModeListsAreReadOnly)
{
    // A request of TISS 3.02 without requesting professional, with a radiotherapy annex;
    // its insurer names no version, so the request keeps its own.
    Exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = 0 WHERE ID_OPERADORA = ?"), {idOperadora330});
    // ID_PROFISSIONAL_SOLIC is left out, so it is NULL; the annex list must not lose its rows over
    // that.
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, VERSAO_TISS) "
                        "VALUES (73, 'A', ?, ?, 0, 302)"),
         {idOperadora330, idBeneficiario});
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO) VALUES (73, 'R-1')"));
    Exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_RAD (CODIGO, NUMERO, SEQUENCIA, CB_TABELA, CB_CODIGO, DATA) "
                        "VALUES (73, 'R-1', 1, 22, '40302016', '2026-12-01')"));
    TfrmGuiaSPSADT_ACRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(Linhas(w, "tbsAnexoRad"), 1) << "listed without a requesting professional";
        // Armed inside the outer callback and before the button is pressed, as the annex screen
        // opens on top of the request screen. It closes the annex, so that the press below can
        // return and the request can be closed in turn.
        NoProximoModal([this](QWidget *a) {
            // The opposite of the first test, where the panel is hidden: the version of the
            // request decides, and here it is 302.
            EXPECT_TRUE(Filho<QWidget>(a, "pnlItens")->isVisibleTo(a)) << "TISS 3.02: the annex has items";
            EXPECT_EQ(Linhas(a, "pnlItens"), 1);
            Fecha(a);
        });
        Pagina(w, "tbsAnexoRad");
        // The search starts at the radiotherapy page, so the button pressed is the one of that
        // page.
        Aperta(Filho<QWidget>(w, "tbsAnexoRad")->findChild<QAbstractButton *>(QStringLiteral("btnAlterar")));
        Fecha(w);
    });
    p.Update(73);
    // A second presenter opens the same request with Show, where the procedures and the three
    // annex lists must offer no changes.
    TfrmGuiaSPSADT_ACRUDPresenter s;
    NoProximoModal([&](QWidget *w) {
        for (const char *pagina : {"tbsProcedimentos", "tbsAnexoQui", "tbsAnexoRad", "tbsAnexoOPME"})
            ConfereSomenteLeitura(w, pagina);
        // Read-only must not mean empty: the seeded annex is still listed.
        EXPECT_EQ(Linhas(w, "tbsAnexoRad"), 1);
        Fecha(w);
    });
    s.Show(73);
}

TEST_F(GuiaSolicitacaoSPSADTTest, LeaveChecksOfTheRequestFields)
{
    // The columns are control, typed text, label, message and kind, an order that differs from
    // CasoCampoAnexo. An empty message with mkNone means the value is accepted: professional 5
    // passes where 99 does not. An empty date is an error, while an empty guide number is only a
    // warning.
    const CasoSaidaCampo casos[] = {
        {"edID_PROFISSIONAL_SOLIC", "99", "lblID_PROFISSIONAL_SOLIC", "PRESTADOR SOLICITANTE inválido", TMessageKind::mkError},
        {"edID_PROFISSIONAL_SOLIC", "5", "lblID_PROFISSIONAL_SOLIC", "", TMessageKind::mkNone},
        {"edID_CONTRATADO_SOLIC", "99", "lblID_CONTRATADO_SOLIC", "CONTRATADO SOLICITANTE inválido", TMessageKind::mkError},
        {"edID_CONTRATADO_EXEC", "99", "lblID_CONTRATADO_EXEC", "Contratado Executante inválido", TMessageKind::mkError},
        {"edDATA_SOLICITACAO", "", "lblDATA_SOLICITACAO", "Data da Solicitação é obrigatório", TMessageKind::mkError},
        {"edNRO_GUIA_PRESTADOR", "", "lblNRO_GUIA_PRESTADOR", "Número Guia Prestador é obrigatório", TMessageKind::mkWarning},
        {"edOPE_CODIGO", "999999", "lblOPE_CODIGO", "OPERADORA inválida", TMessageKind::mkError},
    };
    TfrmGuiaSPSADT_ACRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        // A known insurer is entered before the field checks start; the table has its own case for
        // an unknown one, 999999.
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        ConfereSaidas(w, casos);
        // No character chosen: the full check warns.
        notes->Answer(NotifyButton::Ok);
        // The care character was never visited, so no leave check has run for it; its message
        // comes from the check of the whole screen at the save.
        Grava(w);
        EXPECT_EQ(Mensagem(w, "lblCARATER_ATENDIMENTO"), QStringLiteral("Caráter do Atendimento é obrigatório"));
        EXPECT_EQ(Tipo(w, "lblCARATER_ATENDIMENTO"), TMessageKind::mkWarning);
        Fecha(w);
    });
    p.InsertNew();
}

TEST_F(GuiaSolicitacaoSPSADTTest, ChemotherapyGuardNamesTheAnnexErrorsAndTabLeavesTheItemGrid)
{
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_LOTE) VALUES (74, 'A', ?, 0)"), {idOperadora});
    TfrmAnexoQuiCRUDPresenter a(74);
    NoProximoModal([&](QWidget *v) {
        // With the number given, the mandatory plan is still blank and has to be named in the
        // notice.
        Digita(v, "edNUMERO", QStringLiteral("Q-1"));
        notes->Clear();
        IncluiItemAnexo(v, nullptr);
        ASSERT_EQ(notes->Texts().size(), 1);
        const QString texto = notes->Texts().constFirst();
        // The heading is compared up to its line break, which shows that the errors start on a
        // line of their own.
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Por favor corriga as informações do Anexo de Quimioterapia, antes de "
                                                    "incluir Medicamentos e Drogas Solicitadas:\r\n")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Plano Terapeutico é obrigatório")));
        // A refused item must not leave a half-filled annex behind.
        EXPECT_EQ(Conta("GUIA_ANEXO_QUI"), 0);
        auto *lista = Filho<QWidget>(v, "pnlItens")->findChild<TfrmBaseItensGuia *>();
        // Stops the callback before lista is used, as findChild gives null when there is no such
        // child.
        ASSERT_TRUE(lista);
        // The grid needs the focus first; without it the Tab below would prove nothing about
        // leaving it.
        lista->dbgLista->setFocus();
        QTest::keyClick(lista->dbgLista, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), lista->dbgLista) << "Tab leaves the grid";
        Fecha(v);
    });
    a.InsertNew(74);
    // The item screen of a radiotherapy annex.
    Exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO) VALUES (74, 'R-1')"));
    TfrmItensAnexoRadioCRUDPresenter item(74, QStringLiteral("R-1"));
    NoProximoModal([&](QWidget *v) {
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Cadastro de Itens de Anexo Radioterapia [Inserindo]"));
        EXPECT_EQ(Texto(v, "edSEQUENCIA"), QStringLiteral("1"));
        DigitaItemProcedimento(v);
        // The procedure is filled and the date is not, so the refused save has to name the
        // probable date.
        notes->Answer(NotifyButton::Ok);
        Grava(v);
        EXPECT_EQ(Mensagem(v, "lblData"), QStringLiteral("Data Provável é obrigatório"));
        DigitaData(v, "edDATA", QDate(2026, 12, 12));
        Fotografa(v, QStringLiteral("item-anexo-radio"));
        Grava(v);
        EXPECT_FALSE(v->isVisible()) << Erros(v).toStdString();
    });
    item.InsertNew();
    // One row after a refused and an accepted save: the first attempt stored nothing.
    EXPECT_EQ(Conta("GUIA_I_ANEXO_RAD"), 1);
}

} // namespace

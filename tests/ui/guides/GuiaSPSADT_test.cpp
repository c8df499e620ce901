// The SP/SADT guide screen with its procedure and expense lists, the
// procedure line screen and its team, driven by the keyboard.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udmGuiaSPSADT.h"
#include "screens/guides/ufrmGuiaSPSADTCRUDView.h"
#include "screens/guides/ufrmItensGuiaPresenter.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Tests register with NoProximoModal what to do on the next modal screen and only then make the
// call that opens it: InsertNew, Show or a click on a list's button. The lambda therefore runs
// inside that later call, and the code reads inside out. The helpers nest the same way, from guide
// to line to team member. DigitaCabecalho has to come before the line helpers, because the item
// guard refuses a guide whose header is not valid.
class GuiaSPSADTTelaTest : public GuiaTelaTest {
protected:
    // The header of a valid guide.
    static void DigitaCabecalho(QWidget *w)
    {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edNRO_GUIA_ORIGEM", QStringLiteral("P-1"));
        // Only the card number is typed, yet the first test finds idBeneficiario in
        // ID_BENEFICIARIO: the screen turns the card into the person's id.
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
        // This id and the next are ones the screen accepts; the leave checks further down use 99
        // for an id that is refused.
        Digita(w, "edID_CONTRATADO_SOLIC", QStringLiteral("6"));
        Digita(w, "edID_PROFISSIONAL_SOLIC", QStringLiteral("5"));
        EscolheCodigo(w, "edCARATER_ATENDIMENTO", QStringLiteral("1"));
        DigitaData(w, "edDATAINI_ATENDIMENTO", QDate(2026, 12, 1));
        Digita(w, "edINDICACAO_CLINICA", QStringLiteral("Dor lombar"));
        EscolheCodigo(w, "edCOBERTURA_ESPECIAL", 1);
        // Code 5 is accepted because these guides are of version 400. The test that sets the
        // operator to 430 sees the same code refused, so another default version would make this
        // header invalid.
        EscolheCodigo(w, "edTIPO_ATENDIMENTO", QStringLiteral("5"));
        EscolheCodigo(w, "edACIDENTE", QStringLiteral("9"));
        EscolheCodigo(w, "edREGIME_ATENDIMENTO", 1);
        EscolheCodigo(w, "edSAUDE_OCUPACIONAL", 1);
    }
    // A procedure line typed on its screen; with a team member when given.
    void DigitaProcedimento(QWidget *w, const char *codigo, const char *qtde, const char *valor, int profissional,
                            bool foto = false)
    {
        // The page is kept because btnIncluir exists on more than one page; searching below the
        // page finds the button of the right list.
        QWidget *pagina = Pagina(w, "tbsProcedimentos");
        // Nothing in this lambda runs yet. It waits for the click at the end of the helper, and
        // the arguments are captured by copy for it.
        NoProximoModal([=, this](QWidget *item) {
            EXPECT_EQ(item->windowTitle(), QStringLiteral("Cadastro de Itens de Guia: PROCEDIMENTOS [Inserindo]"));
            EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
            Digita(item, "edPROCEDIMENTO_CODIGO", QString::fromLatin1(codigo));
            Digita(item, "edQUANTIDADE", QString::fromLatin1(qtde));
            DigitaData(item, "edDATA", QDate(2026, 12, 2));
            EscolheCodigo(item, "edVIA_ACESSO", QStringLiteral("1"));
            EscolheCodigo(item, "edTECNICA_UTILIZADA", QStringLiteral("1"));
            Digita(item, "edVALOR_UNITARIO", QString::fromLatin1(valor));
            // A factor of 1,00 leaves the line total at quantity times unit value, for example 3 ×
            // 12,50 = 37,50.
            Digita(item, "edREDUCAO_ACRESCIMO", QStringLiteral("1,00"));
            // Zero for profissional means a line without a team. Otherwise a second handler is
            // registered while the line screen is open, so it applies to the member screen that
            // opens next.
            if (profissional > 0) {
                auto *tabs = Filho<QTabWidget>(item, "PageControlEquipe");
                tabs->setCurrentIndex(0);
                NoProximoModal([=, this](QWidget *membro) {
                    EXPECT_EQ(membro->windowTitle(),
                              QStringLiteral("Cadastro de Prestador na Equipe de Procedimento [Inserindo]"));
                    Digita(membro, "edID_PROFISSIONAL", QString::number(profissional));
                    EXPECT_EQ(Texto(membro, "edNomePrestador"), QStringLiteral("Dr. Ana"));
                    // Chosen by position, not by code, which is why the first test only checks
                    // that some POSICAO was stored.
                    EscolheIndice(membro, "edPOSICAO_PROFISSIONAL", 1);
                    if (foto) Fotografa(membro, QStringLiteral("equipe-inserindo"));
                    Grava(membro);
                });
                QWidget *equipe = Filho<QWidget>(item, "tbsEquipe");
                // The member handler runs to its end inside this click, so the team list can be
                // checked directly afterwards.
                Aperta(equipe->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
                auto *lista = equipe->findChild<TfrmBaseItensGuia *>();
                // A failed ASSERT leaves only this lambda, before lista is dereferenced; the test
                // function itself goes on.
                ASSERT_TRUE(lista);
                EXPECT_EQ(lista->dsLista->DataSet()->RecordCount(), 1) << "the list shows the new member";
                EXPECT_TRUE(lista->btnAlterar->isEnabled());
            }
            if (foto) Fotografa(item, QStringLiteral("item-procedimento-inserindo"));
            // Saving comes last because it closes the screen; the picture and the team need it
            // open.
            Grava(item);
        });
        // This click first runs the guide's item guard, which stores a new guide, and then opens
        // the line screen handled above. When the helper returns, that screen has been dealt with.
        Aperta(pagina->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
    }
    // An expense line differs from a procedure line in its table (19 instead of 22), in the field
    // that takes the quantity and in needing a unit. In the first test the amount of tipo 3 ends
    // up in TOTAL_MATERIAIS and that of tipo 2 in TOTAL_MEDICAMENTOS.
    void DigitaDespesa(QWidget *w, int tipo, const char *codigo, const char *qtde, const char *valor, bool foto = false)
    {
        QWidget *pagina = Pagina(w, "tbsDespesas");
        NoProximoModal([=](QWidget *item) {
            EXPECT_EQ(item->windowTitle(), QStringLiteral("Cadastro de Itens de Guia: DESPESAS [Inserindo]"));
            EscolheCodigo(item, "edTIPO_DESPESA", tipo);
            EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("19"));
            Digita(item, "edPROCEDIMENTO_CODIGO", QString::fromLatin1(codigo));
            DigitaData(item, "edDATA", QDate(2026, 12, 3));
            Digita(item, "edQUANTIDADE_EXECUTADA", QString::fromLatin1(qtde));
            // Without a unit the line is refused, as the last test of these shows. It is picked by
            // position, so later checks ask only whether one was stored.
            EscolheIndice(item, "edUNIDADE_MEDIDA", 1);
            Digita(item, "edREDUCAO_ACRESCIMO", QStringLiteral("1,00"));
            Digita(item, "edVALOR_UNITARIO", QString::fromLatin1(valor));
            if (foto) Fotografa(item, QStringLiteral("item-despesa-inserindo"));
            Grava(item);
        });
        Aperta(pagina->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
    }
};

// Follows one guide from the keyboard to the tables: header, two procedures of which only the
// first has a team, two expenses, then the totals. The row checks rely on the order in which the
// lines are typed here.
TEST_F(GuiaSPSADTTelaTest, TypedByKeyboardWithTwoProceduresATeamAndTwoExpenses)
{
    TfrmGuiaSPSADTCRUDPresenter p;
    // Set from inside the lambda. It stays false when the screen never opened or refused the save,
    // and the ASSERT after InsertNew then stops the test before it reads rows that would not be
    // there.
    bool fechou = false;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Guias SP/SADT [Inserindo]"));
        DigitaCabecalho(w);
        // No version was chosen, so the visible panel shows that a new guide starts at a version
        // that has it; choosing 350 hides it, as the version test shows.
        EXPECT_TRUE(Filho<QWidget>(w, "pnlAtendimento400_2")->isVisibleTo(w));
        Fotografa(w, QStringLiteral("guia-spsadt-inserindo"));
        DigitaProcedimento(w, "40301010", "3", "12,50", 5, true);
        // Lines refer to their guide by ID_GUIA, so the guide needs an id before its first line is
        // added, long before the user saves.
        EXPECT_GT(p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 0) << "the guard stored the guide";
        DigitaProcedimento(w, "40302016", "1", "100,00", 0);
        DigitaDespesa(w, 3, "70000001", "10", "0,35", true);
        // The same code as the line before, with another type: both are kept as separate lines.
        DigitaDespesa(w, 2, "70000001", "2", "7,25");
        EXPECT_EQ(p.Procedimentos().View().dsLista->DataSet()->RecordCount(), 2);
        EXPECT_EQ(p.Despesas().View().dsLista->DataSet()->RecordCount(), 2);
        Pagina(w, "tbsGeral");
        // Adds the lines up into the guide's totals; the values checked after saving are 137,50,
        // 3,50 and 14,50.
        Aperta(Filho<QToolButton>(w, "btnCalcularProcedimentos"));
        Grava(w);
        fechou = !w->isVisible();
        // The texts are collected here because the view with its error list is still at hand;
        // after InsertNew only the notes would be left to explain the failure.
        if (!fechou)
            ADD_FAILURE() << notes->Texts().join(u'|').toStdString() << " / "
                          << static_cast<TfrmTemplateCRUDView *>(w)->GetListErros().join(u'|').toStdString();
    });
    // Opens the screen and returns after it has closed, so the lambda above has finished by the
    // next line and what it captured by reference was still alive.
    p.InsertNew();
    ASSERT_TRUE(fechou) << notes->Texts().join(u'|').toStdString();
    // The guide was stored by the guard and saved again at the end; one row shows that the later
    // save updated it instead of inserting another.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 1);
    const QVariantList g = Linha(QStringLiteral(
        "SELECT ID_GUIA, TIPO_GUIA, ID_OPERADORA, NRO_GUIA_ORIGEM, ID_BENEFICIARIO, ID_CONTRATADO_SOLIC, "
        "ID_PROFISSIONAL_SOLIC, CARATER_ATENDIMENTO, DATAINI_ATENDIMENTO, INDICACAO_CLINICA, COBERTURA_ESPECIAL, "
        "TIPO_ATENDIMENTO, ACIDENTE, REGIME_ATENDIMENTO, SAUDE_OCUPACIONAL, ID_CONTRATADO_EXEC, TOTAL_SERVICOS, "
        "TOTAL_MATERIAIS, TOTAL_MEDICAMENTOS, TOTAL_GERAL, VERSAO_TISS FROM GUIA"));
    // Guards the accesses g[0] to g[20] below. The indexes follow the column order of the SELECT,
    // so a new column belongs at the end or shifts them all.
    ASSERT_EQ(g.size(), 21);
    const int idGuia = g[0].toInt();
    EXPECT_EQ(g[1].toString(), QStringLiteral("SP"));
    EXPECT_EQ(g[2].toInt(), idOperadora);
    EXPECT_EQ(g[3].toString(), QStringLiteral("P-1"));
    EXPECT_EQ(g[4].toInt(), idBeneficiario);
    EXPECT_EQ(g[5].toInt(), 6);
    EXPECT_EQ(g[6].toInt(), 5);
    EXPECT_EQ(g[7].toString(), QStringLiteral("1"));
    EXPECT_EQ(g[8].toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(g[9].toString(), QStringLiteral("Dor lombar"));
    EXPECT_EQ(g[10].toInt(), 1);
    EXPECT_EQ(g[11].toInt(), 5);
    EXPECT_EQ(g[12].toString(), QStringLiteral("9"));
    EXPECT_EQ(g[13].toInt(), 1);
    EXPECT_EQ(g[14].toInt(), 1);
    // No executing provider was typed; the guide got this one without input.
    EXPECT_EQ(g[15].toInt(), 7);
    EXPECT_EQ(g[16].value<Currency>(), Currency::fromScaled(13750, 2));   // 3 × 12,50 + 100,00
    EXPECT_EQ(g[17].value<Currency>(), Currency::fromScaled(350, 2));     // 10 × 0,35
    EXPECT_EQ(g[18].value<Currency>(), Currency::fromScaled(1450, 2));    // 2 × 7,25
    // The sum of the three partial totals: 137,50 + 3,50 + 14,50 = 155,50.
    EXPECT_EQ(g[19].value<Currency>(), Currency::fromScaled(15550, 2));
    EXPECT_EQ(g[20].toInt(), 400);

    SqlQuery q(GetConfig().Conexao());
    // Procedures have TIPO_ITEM 0 and expenses 1, and SEQUENCIA keeps the typing order within
    // each, so row r can be compared with entry r of the table below. Columns are read by
    // position, with ID_GUIA_ITEM as number 13.
    q.exec(QStringLiteral("SELECT TIPO_ITEM, SEQUENCIA, PROCEDIMENTO_TABELA, PROCEDIMENTO_CODIGO, QUANTIDADE, VALOR_UNITARIO, "
                          "VALOR_TOTAL, DATA, VIA_ACESSO, TECNICA_UTILIZADA, REDUCAO_ACRESCIMO, TIPO_DESPESA, UNIDADE_MEDIDA, "
                          "ID_GUIA_ITEM FROM GUIA_ITEM WHERE ID_GUIA = ? ORDER BY TIPO_ITEM, SEQUENCIA"),
           {idGuia});
    ASSERT_EQ(q.rowCount(), 4);
    // One expected line. For procedures despesa is 0, which also matches an empty column, because
    // a null QVariant converts to 0.
    struct Esperado {
        int tipo;
        const char *tabela, *codigo;
        int64_t qtde, unit, total;   // hundredths
        int despesa;
    };
    // The first entry reads as 3,00 × 12,50 = 37,50. The expense of type 3 stands before that of
    // type 2 because it was typed first.
    const Esperado esperados[] = {{0, "22", "40301010", 300, 1250, 3750, 0},
                                  {0, "22", "40302016", 100, 10000, 10000, 0},
                                  {1, "19", "70000001", 1000, 35, 350, 3},
                                  {1, "19", "70000001", 200, 725, 1450, 2}};
    for (int r = 0; r < 4; ++r) {
        const Esperado &e = esperados[r];
        // Adds the row number to each failure message, since the same expectations run for all
        // four rows.
        SCOPED_TRACE(r);
        EXPECT_EQ(q.value(r, 0).toInt(), e.tipo);
        EXPECT_EQ(q.value(r, 2).toString(), QLatin1String(e.tabela));
        EXPECT_EQ(q.value(r, 3).toString(), QLatin1String(e.codigo));
        EXPECT_EQ(q.value(r, 4).value<Currency>(), Currency::fromScaled(e.qtde, 2));
        EXPECT_EQ(q.value(r, 5).value<Currency>(), Currency::fromScaled(e.unit, 2));
        EXPECT_EQ(q.value(r, 6).value<Currency>(), Currency::fromScaled(e.total, 2));
        EXPECT_EQ(q.value(r, 10).value<Currency>(), Currency::fromUnits(1));
        EXPECT_EQ(q.value(r, 11).toInt(), e.despesa);
        EXPECT_FALSE(q.value(r, 7).isNull());
        // Access route and technique were typed only for procedures, the unit only for expenses,
        // so each kind is checked for its own fields.
        if (e.tipo == 0) {
            EXPECT_EQ(q.value(r, 8).toString(), QStringLiteral("1"));
            EXPECT_EQ(q.value(r, 9).toString(), QStringLiteral("1"));
        } else {
            EXPECT_FALSE(q.value(r, 12).toString().isEmpty());
        }
    }
    // The two procedures need different sequence numbers, or their order in the query would not be
    // defined. The numbers themselves are not fixed here.
    EXPECT_NE(q.value(0, 1).toInt(), q.value(1, 1).toInt());
    // Row 0 is 40301010, the line that was typed with a team member.
    const QVariantList m = Linha(QStringLiteral("SELECT ID_PROFISSIONAL, POSICAO FROM GUIA_ITEM_EQUIPE WHERE ID_GUIA_ITEM = ?"),
                                 {q.value(0, 13)});
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].toInt(), 5);
    EXPECT_FALSE(m[1].toString().isEmpty());
    // Counted over the whole table, so it also shows that the other three lines got no team
    // member.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE")).toInt(), 1);
}

} // namespace

namespace {

// With an operator code that is not found, pressing the add button on either list must give one
// message, open no line screen and store no guide.
TEST_F(GuiaSPSADTTelaTest, ItemGuardRefusesAnInvalidGuideAndOpensNoItemScreen)
{
    TfrmGuiaSPSADTCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("999999"));
        for (const char *pagina : {"tbsProcedimentos", "tbsDespesas"}) {
            // Emptied for each page, so that the count of one below belongs to this click alone.
            notes->Clear();
            QWidget *pg = Pagina(w, pagina);
            Aperta(pg->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
            // Handles pending events first, so a screen opened with a delay would be noticed by
            // the next check.
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), w) << pagina << ": no item screen";
            // Also protects constFirst, which must not be called on an empty list.
            ASSERT_EQ(notes->Texts().size(), 1) << pagina;
            const QStringList linhas = notes->Texts().constFirst().split(u'\n');
            EXPECT_EQ(linhas.value(0), QStringLiteral("Por favor corriga as informações da guia, antes de incluir itens:"));
            // value(1) gives an empty string when there is no second line, so a short message
            // fails the comparison instead of reading past the end.
            EXPECT_EQ(linhas.value(1), QStringLiteral("OPERADORA inválida")) << linhas.join(u'|').toStdString();
        }
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 0);
        notes->Answer(NotifyButton::Ok);
        // The qualified call runs QDialog's own done and no override of it, so the screen closes
        // whatever state the guide is in.
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

// Leaving a new guide that the item guard stored removes it with its lines and their team.
struct CasoAbandono {
    // Shown through SCOPED_TRACE when a case fails.
    const char *nome;
    bool altera;          // a field changed after the guard
    // The answer prepared for "Sair sem gravar?"; only the cases with altera check that the
    // question is asked.
    NotifyButton resposta;
    // Whether the guide, its lines and their team must be gone afterwards.
    bool removida;
};

// Adding a line stores the guide early, so leaving without saving has to take back rows already in
// the database. Each case types a guide with one procedure, one team member and one expense,
// leaves with Esc and counts what remains.
TEST_F(GuiaSPSADTTelaTest, NewGuideStoredByTheGuardAndLeftUnsavedIsRemovedWithItsItems)
{
    const CasoAbandono casos[] = {
        {"Esc right after the first item", false, NotifyButton::Ok, true},
        {"changed, Sair sem gravar? Ok", true, NotifyButton::Ok, true},
        {"changed, Sair sem gravar? Cancel, then saved", true, NotifyButton::Cancel, false},
    };
    for (const CasoAbandono &c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared from the innermost table outwards, so no row is left pointing to a deleted one.
        // The team count at the end has no filter, so rows of an earlier case would be counted
        // too.
        Exec(QStringLiteral("DELETE FROM GUIA_ITEM_EQUIPE"));
        Exec(QStringLiteral("DELETE FROM GUIA_ITEM"));
        Exec(QStringLiteral("DELETE FROM GUIA"));
        TfrmGuiaSPSADTCRUDPresenter p;
        int idGuia = 0;
        NoProximoModal([&](QWidget *w) {
            DigitaCabecalho(w);
            DigitaProcedimento(w, "40301010", "1", "10,00", 5);
            // Read while the screen is open; the counts after InsertNew need the id even when the
            // guide itself has been removed.
            idGuia = p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
            EXPECT_GT(idGuia, 0);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE")).toInt(), 1);
            // A second item does not store the guide again.
            DigitaDespesa(w, 3, "70000001", "1", "1,00");
            EXPECT_EQ(p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), idGuia);
            Pagina(w, "tbsGeral");
            // Changes a field after the guard has stored the guide, which leaves something unsaved
            // to be asked about.
            if (c.altera) Digita(w, "edINDICACAO_CLINICA", QStringLiteral("mudou"));
            notes->Clear();
            // The answer has to be set before Esc is pressed, because the question is put and
            // answered within that key press.
            notes->Answer(c.resposta);
            // The line screens have just closed. The guide's window must be active again before a
            // field can take the focus and receive the key.
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            Filho<QWidget>(w, "edOPE_CODIGO")->setFocus();
            QTest::keyClick(Foco(w), Qt::Key_Escape);
            if (c.altera) {
                EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("Sair sem gravar?")});
            }
            // Only the Cancel case should still be open here. If another case stayed open it would
            // be saved at this point, and its counts of 0 below would fail.
            if (w->isVisible()) Grava(w);
            EXPECT_FALSE(w->isVisible()) << notes->Texts().join(u'|').toStdString();
        });
        p.InsertNew();
        const int guias = Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = ?"), {idGuia}).toInt();
        const int itens = Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {idGuia}).toInt();
        const int equipe = Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM_EQUIPE")).toInt();
        EXPECT_EQ(guias, c.removida ? 0 : 1);
        // Two lines remain in the saved case: the procedure and the expense.
        EXPECT_EQ(itens, c.removida ? 0 : 2);
        EXPECT_EQ(equipe, c.removida ? 0 : 1);
    }
}

// Types a value into a field, leaves it and checks the text and kind of message at a label,
// without running the full check.
TEST_F(GuiaSPSADTTelaTest, LeaveChecksOfTheSPSADTFields)
{
    // Each entry gives the field, the typed text, the label, the expected message and its kind. A
    // bad id followed by a good one, 99 then 5, shows that the message goes away again. The
    // authorisation password and the operator's guide number both report at the label of the
    // authorisation date.
    const CasoSaidaCampo casos[] = {
        {"edID_PROFISSIONAL_SOLIC", "99", "lblID_PROFISSIONAL_SOLIC", "PRESTADOR SOLICITANTE inválido", TMessageKind::mkError},
        {"edID_PROFISSIONAL_SOLIC", "5", "lblID_PROFISSIONAL_SOLIC", "", TMessageKind::mkNone},
        {"edID_CONTRATADO_SOLIC", "99", "lblID_CONTRATADO_SOLIC", "CONTRATADO SOLICITANTE inválido", TMessageKind::mkError},
        {"edID_CONTRATADO_SOLIC", "6", "lblID_CONTRATADO_SOLIC", "", TMessageKind::mkNone},
        {"edSENHA_AUTORIZACAO", "ABC123", "lblDATA_AUTORIZACAO", "Data de Autorização é obrigatório se informada a Senha",
         TMessageKind::mkError},
        {"edNRO_GUIA_OPERADORA", "X1", "lblDATA_AUTORIZACAO", "Data de Autorização é obrigatório se informada a Senha",
         TMessageKind::mkError},
        {"edID_CONTRATADO_EXEC", "99", "lblID_CONTRATADO_EXEC", "Contratado Executante inválido", TMessageKind::mkError},
        {"edNRO_GUIA_PRESTADOR", "", "lblNRO_GUIA_PRESTADOR", "Número Guia Prestador é obrigatório",
         TMessageKind::mkWarning},
    };
    TfrmGuiaSPSADTCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        ConfereSaidas(w, casos);
        // The password and the operator's number are still filled in; entering the date satisfies
        // both and clears the shared message.
        DigitaData(w, "edDATA_AUTORIZACAO", QDate(2026, 12, 1));
        EXPECT_TRUE(Mensagem(w, "lblDATA_AUTORIZACAO").isEmpty());
        // Blank care type and accident are warnings at their labels.
        EscolheIndice(w, "edACIDENTE", 0);
        EXPECT_EQ(Mensagem(w, "lblACIDENTE"), QStringLiteral("Indicação Acidente é obrigatório"));
        EXPECT_EQ(Tipo(w, "lblACIDENTE"), TMessageKind::mkWarning);
        notes->Answer(NotifyButton::Ok);
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

// The accepted codes depend on the guide's version, which here follows from the operator and is
// not chosen on the screen.
TEST_F(GuiaSPSADTTelaTest, ACodeTheGuidesVersionDoesNotAcceptIsRefusedAtItsField)
{
    // Has to happen before the operator is typed, because the guide is then checked as version
    // 4.03.00, the form in which the message names 430.
    Exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = 430 WHERE ID_OPERADORA = ?"), {idOperadora});
    TfrmGuiaSPSADTCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        // "5 - Exames" left 4.00.01 behind; "12" went in 3.01.00.
        for (const char *codigo : {"5", "12"}) {
            SCOPED_TRACE(codigo);
            EscolheCodigo(w, "edTIPO_ATENDIMENTO", QString::fromLatin1(codigo));
            // For the first round the text reads "Código 5 não é aceito na versão 4.03.00 do
            // TISS".
            EXPECT_EQ(Mensagem(w, "lblTIPO_ATENDIMENTO"),
                      QStringLiteral("Código %1 não é aceito na versão 4.03.00 do TISS").arg(QLatin1String(codigo)));
        }
        // A code of the version takes the message away; the stored value is what was chosen.
        EscolheCodigo(w, "edTIPO_ATENDIMENTO", QStringLiteral("4"));
        EXPECT_EQ(Mensagem(w, "lblTIPO_ATENDIMENTO"), QString());
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("TIPO_ATENDIMENTO")).AsString(), QStringLiteral("4"));
        notes->Answer(NotifyButton::Ok);
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

// Fixes the order in which FieldsOk reports the errors of an almost empty guide.
TEST_F(GuiaSPSADTTelaTest, FullCheckOrder)
{
    TfrmGuiaSPSADTCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        // An empty provider number and a password without a date add two errors to those of the
        // blank fields, so their places in the order are covered too.
        Digita(w, "edNRO_GUIA_PRESTADOR", QString());
        Digita(w, "edSENHA_AUTORIZACAO", QStringLiteral("S1"));
        // Typing above has already left messages. The handlers are removed and an empty text is
        // reported at each label, so that what is read below comes from FieldsOk alone.
        Tela(w)->ClearHandlers();
        for (QLabel *l : w->findChildren<QLabel *>()) Tela(w)->ReportError(l, QString());
        EXPECT_FALSE(p.FieldsOk());
        // Compared as one string, so a failure shows the whole order at once. The authorisation
        // date comes after the accident and before the regime.
        EXPECT_EQ(OrdemDosErros(w).join(u' ').toStdString(),
                  "lblOPE_CODIGO lblNRO_GUIA_PRESTADOR lblID_Beneficiario lblID_CONTRATADO_SOLIC lblID_PROFISSIONAL_SOLIC "
                  "lblCARATER_ATENDIMENTO lblTIPO_ATENDIMENTO lblACIDENTE lblDATA_AUTORIZACAO "
                  "lblREGIME_ATENDIMENTO");
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

// Covers two things that depend on the guide's state: panels that follow the version, and a sum
// button that has an effect only once lines are stored.
TEST_F(GuiaSPSADTTelaTest, VersionShowsBothTiss4PanelsAndAutoSomarOnlyOnAStoredGuide)
{
    TfrmGuiaSPSADTCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        // Goes down to 350 first, because a new guide already starts at 400 and its panels would
        // be visible without any switch.
        EscolheCodigo(w, "edVERSAO_TISS", 350);
        EXPECT_FALSE(Filho<QWidget>(w, "pnlAtendimento400")->isVisibleTo(w));
        EXPECT_FALSE(Filho<QWidget>(w, "pnlAtendimento400_2")->isVisibleTo(w));
        EscolheCodigo(w, "edVERSAO_TISS", 400);
        EXPECT_TRUE(Filho<QWidget>(w, "pnlAtendimento400")->isVisibleTo(w));
        EXPECT_TRUE(Filho<QWidget>(w, "pnlAtendimento400_2")->isVisibleTo(w));
        EXPECT_EQ(Filho<QToolButton>(w, "btnCalcularProcedimentos")->toolTip(), QStringLiteral("Auto Somar Itens"));
        // Never stored: nothing to add up.
        Aperta(Filho<QToolButton>(w, "btnCalcularProcedimentos"));
        // Both an empty and a zero total count as nothing added up.
        EXPECT_TRUE(p.Model().FieldByName(QStringLiteral("TOTAL_SERVICOS")).IsNull()
                    || p.Model().FieldByName(QStringLiteral("TOTAL_SERVICOS")).AsCurrency().isZero());
        DigitaCabecalho(w);
        DigitaProcedimento(w, "40301010", "2", "30,00", 0);
        Pagina(w, "tbsGeral");
        Aperta(Filho<QToolButton>(w, "btnCalcularProcedimentos"));
        // 2 × 30,00 = 60,00. There are no expenses, so the grand total is the same.
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("TOTAL_SERVICOS")).AsCurrency(), Currency::fromUnits(60));
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("TOTAL_GERAL")).AsCurrency(), Currency::fromUnits(60));
        Grava(w);
        EXPECT_FALSE(w->isVisible());
    });
    p.InsertNew();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TOTAL_GERAL FROM GUIA")).value<Currency>(), Currency::fromUnits(60));
}

// Stores a guide with one line, opens it again for viewing and tries to reach a line screen from
// both lists.
TEST_F(GuiaSPSADTTelaTest, ShowModeListsAddChangeAndDeleteNothing)
{
    TfrmGuiaSPSADTCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        DigitaCabecalho(w);
        DigitaProcedimento(w, "40301010", "1", "10,00", 5);
        Grava(w);
    });
    p.InsertNew();
    const int id = Scalar(QStringLiteral("SELECT ID_GUIA FROM GUIA")).toInt();
    // A second presenter, so that nothing from the insert carries over into the view.
    TfrmGuiaSPSADTCRUDPresenter mostra;
    NoProximoModal([&](QWidget *w) {
        for (const char *pagina : {"tbsProcedimentos", "tbsDespesas"}) {
            auto *lista = Pagina(w, pagina)->findChild<TfrmBaseItensGuia *>();
            ASSERT_TRUE(lista);
            EXPECT_FALSE(lista->pnlActions->isVisible()) << pagina;
            // A double click on a row reaches no item screen either.
            QTest::mouseDClick(lista->dbgLista->viewport(), Qt::LeftButton);
        }
        // Still the guide's own screen after both double clicks, so neither of them opened a line
        // screen on top.
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        // Ends the viewing, so that Show can return.
        Aperta(Filho<QPushButton>(w, "btnAcao"));
    });
    mostra.Show(id);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 1);
}

} // namespace

namespace {

// Follows one procedure list through empty, two lines, a change and a deletion, checking the
// guide's totals after each step.
TEST_F(GuiaSPSADTTelaTest, ListButtonsFollowTheListAndChangeOrDeleteTheChosenLine)
{
    TfrmGuiaSPSADTCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        auto *lista = Pagina(w, "tbsProcedimentos")->findChild<TfrmBaseItensGuia *>();
        ASSERT_TRUE(lista);
        EXPECT_TRUE(lista->btnIncluir->isEnabled());
        EXPECT_FALSE(lista->btnAlterar->isEnabled()) << "nothing to change in an empty list";
        EXPECT_FALSE(lista->btnExcluir->isEnabled());
        DigitaCabecalho(w);
        DigitaProcedimento(w, "40301010", "1", "10,00", 0);
        DigitaProcedimento(w, "40302016", "2", "5,00", 0);
        // The same dataset is used up to the end of the lambda, so the later counts and values
        // show that the list refreshes it after each line screen.
        Dataset *ds = lista->dsLista->DataSet();
        ASSERT_EQ(ds->RecordCount(), 2);
        EXPECT_TRUE(lista->btnAlterar->isEnabled());
        // Back from each item screen the guide's totals are its lines' sum, on the screen too.
        const auto totais = [&](int esperado) {
            // As the window system does when the item screen closes.
            QApplication::setActiveWindow(w);
            // Lets the screen handle its activation before the totals are read.
            QApplication::processEvents();
            EXPECT_EQ(p.Model().FieldByName(QStringLiteral("TOTAL_SERVICOS")).AsCurrency(), Currency::fromUnits(esperado));
            EXPECT_EQ(p.Model().FieldByName(QStringLiteral("TOTAL_GERAL")).AsCurrency(), Currency::fromUnits(esperado));
            // The field shows whole amounts without decimals, so 20 is compared as "20".
            EXPECT_EQ(Texto(w, "edTOTAL_GERAL"), QString::number(esperado));
        };
        // 1 × 10,00 + 2 × 5,00 = 20,00.
        totais(20);
        // Change the first line: it stays the current row.
        ds->First();
        // Kept to show after the change that the list came back to this line and did not move to
        // another row.
        const int primeiro = ds->FieldByName(QStringLiteral("ID_GUIA_ITEM")).AsInteger();
        NoProximoModal([&](QWidget *item) {
            EXPECT_EQ(item->windowTitle(), QStringLiteral("Cadastro de Itens de Guia: PROCEDIMENTOS [Alterando]"));
            Digita(item, "edQUANTIDADE", QStringLiteral("4"));
            Grava(item);
        });
        // Acts on the current row, which is why the cursor was moved to the first line before.
        Aperta(lista->btnAlterar);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("ID_GUIA_ITEM")).AsInteger(), primeiro);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("VALOR_TOTAL")).AsCurrency(), Currency::fromUnits(40));
        // The changed line gives 4 × 10,00 = 40,00 and the untouched one 10,00.
        totais(50);
        // Delete the second one, by F8 on its screen.
        ds->Last();
        NoProximoModal([&](QWidget *item) {
            EXPECT_EQ(item->windowTitle(), QStringLiteral("Cadastro de Itens de Guia: PROCEDIMENTOS [Excluindo]"));
            QTest::keyClick(Foco(item), Qt::Key_F8);
        });
        notes->Answer(NotifyButton::Ok);
        Aperta(lista->btnExcluir);
        EXPECT_EQ(ds->RecordCount(), 1);
        // 50,00 less the deleted line of 10,00.
        totais(40);
        Grava(w);
    });
    p.InsertNew();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TOTAL_GERAL FROM GUIA")).value<Currency>(), Currency::fromUnits(40));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 1);
    // Quantity 4 identifies the remaining line as the changed one, so the right line was deleted.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT QUANTIDADE FROM GUIA_ITEM")).value<Currency>(), Currency::fromUnits(4));
}

// Two behaviours of the expense screen: a letter typed in the code field opens the finder, and a
// line without a unit is not saved.
TEST_F(GuiaSPSADTTelaTest, ExpenseLineNeedsItsUnitAndALetterSearchesTheProcedure)
{
    TfrmGuiaSPSADTCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        DigitaCabecalho(w);
        QWidget *pagina = Pagina(w, "tbsDespesas");
        NoProximoModal([&](QWidget *item) {
            EscolheCodigo(item, "edTIPO_DESPESA", 3);
            EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("19"));
            auto *codigo = Filho<QLineEdit>(item, "edPROCEDIMENTO_CODIGO");
            codigo->setFocus();
            bool aberto = false;
            // A third level of handlers, registered while the line screen is open, for the finder
            // that the key press below brings up.
            NoProximoModal([&](QWidget *f) {
                aberto = true;
                // The letter is not lost: it becomes the start of the search text.
                EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("edSearchString"))->text(), QStringLiteral("s"));
                // Esc leaves the finder without a choice, so the code is typed by hand afterwards.
                QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("edSearchString")), Qt::Key_Escape);
            });
            QTest::keyClick(codigo, Qt::Key_S);
            EXPECT_TRUE(aberto) << "a typed letter opens the finder here";
            // After the finder closes, the line screen must be active again before the typing goes
            // on.
            item->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(item));
            Digita(item, "edPROCEDIMENTO_CODIGO", QStringLiteral("70000001"));
            DigitaData(item, "edDATA", QDate(2026, 12, 3));
            Digita(item, "edQUANTIDADE_EXECUTADA", QStringLiteral("2"));
            Digita(item, "edREDUCAO_ACRESCIMO", QStringLiteral("1"));
            Digita(item, "edVALOR_UNITARIO", QStringLiteral("10"));
            // 2 × 10 with a factor of 1 gives 20, shown before anything is saved.
            EXPECT_EQ(Texto(item, "edVALOR_TOTAL"), QStringLiteral("20"));
            notes->Clear();
            Grava(item);
            // The refused save keeps the screen open with its values, so adding the unit is enough
            // for the second try.
            EXPECT_TRUE(item->isVisible());
            EXPECT_EQ(Mensagem(item, "lblUnidadeMedida"), QStringLiteral("Unidade Medida é obrigatório"));
            EscolheIndice(item, "edUNIDADE_MEDIDA", 1);
            Grava(item);
            EXPECT_FALSE(item->isVisible());
        });
        // Set before the click, because the whole handler above, including the refused save, runs
        // inside it.
        notes->Answer(NotifyButton::Ok);
        Aperta(pagina->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
        Grava(w);
    });
    p.InsertNew();
    // Exactly one expense row, so the refused attempt stored nothing.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE TIPO_ITEM = 1")).toInt(), 1);
}

} // namespace

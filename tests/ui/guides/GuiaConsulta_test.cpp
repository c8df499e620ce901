// The consulta guide screen driven by the keyboard on a fresh database.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udmGuiaConsulta.h"
#include "screens/guides/ufrmGuiaConsultaCRUDView.h"

#include <QLabel>
#include <QScrollArea>

namespace {

// Drives the consulta window as a user would and then checks what reached the database. Each test
// hands NoProximoModal a callback that types into the window, and then calls InsertNew, Update,
// Show or Delete on a presenter, which runs that callback while the window is open. The callback
// therefore has to be registered before the presenter call, and it must leave the window closed so
// that the call can return. Boxes raised on the way are collected in notes, which also supplies
// the answers, and Scalar and Linha read the tables afterwards.
class GuiaConsultaTelaTest : public GuiaTelaTest {
protected:
    // A complete consulta typed field by field.
    void DigitaConsulta(QWidget *w)
    {
        // The text passed here ends up in OBSERVACAO. TypedByKeyboardStoresEveryColumn reads back
        // this text and the three values typed below, so a change here must be made there too.
        DigitaConsultaBasica(w, QStringLiteral("Retorno em 30 dias"));
        Digita(w, "edNRO_GUIA_OPERADORA", QStringLiteral("OP-77"));
        Digita(w, "edCOD_VALIDACAO", QStringLiteral("VAL123"));
        EscolheCodigo(w, "edAUSENCIA_COD_VALIDACAO", 2);
    }
};

TEST_F(GuiaConsultaTelaTest, TypedByKeyboardStoresEveryColumn)
{
    TfrmGuiaConsultaCRUDPresenter p;
    bool fechou = false;
    // The callback captures locals by reference and runs inside InsertNew further down, so
    // whatever it reports, such as fechou, has to be declared before it and read only after that
    // call.
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de GUIA DE CONSULTA [Inserindo]"));
        DigitaConsulta(w);
        auto *rn = Filho<QCheckBox>(w, "dbchkAtendimentoRN");
        // Space toggles a check box only when it has the focus. The column is expected to hold 'S'
        // later, so the box has to start unchecked.
        rn->setFocus();
        QTest::keyClick(rn, Qt::Key_Space);
        // These texts are display fields that follow from the codes typed, so they prove that the
        // lookups ran before anything was saved.
        EXPECT_EQ(Texto(w, "dbtxtNOME_FANTASIA"), QStringLiteral("Saúde Boa"));
        EXPECT_EQ(Texto(w, "dbtxtNOME_BENEFICIARIO"), QStringLiteral("Maria da Silva"));
        EXPECT_EQ(Texto(w, "dbtxtNOME_PROFISSIONAL"), QStringLiteral("Dr. Ana"));
        EXPECT_EQ(Texto(w, "dbtxtDESCRICAO_PROCEDIMENTO"), QStringLiteral("Procedimento 10101012"));
        EXPECT_TRUE(Filho<QWidget>(w, "pnlAtendimento400")->isVisible());
        Fotografa(w, QStringLiteral("guia-consulta-inserindo"));
        Grava(w);
        // Grava closes the window only when the save is accepted, so visibility tells the outcome.
        // If it stayed open, the failure text joins the boxes shown with the errors listed by the
        // view.
        fechou = !w->isVisible();
        if (!fechou) ADD_FAILURE() << notes->Texts().join(u'|').toStdString() << " / "
                                   << static_cast<TfrmTemplateCRUDView *>(w)->GetListErros().join(u'|').toStdString();
    });
    p.InsertNew();
    ASSERT_TRUE(fechou);
    // No WHERE is needed because the database starts without guides and this test stores one. The
    // indexes of g below follow the order of this column list, so a column added in the middle
    // shifts all the checks after it.
    const QVariantList g = Linha(QStringLiteral(
        "SELECT TIPO_GUIA, ID_OPERADORA, NRO_GUIA_OPERADORA, ID_BENEFICIARIO, ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, "
        "ACIDENTE, DATAINI_ATENDIMENTO, TIPO_CONSULTA, PROCEDIMENTO_TABELA, PROCEDIMENTO_CODIGO, PROCEDIMENTO_VALOR, "
        "REGIME_ATENDIMENTO, COBERTURA_ESPECIAL, SAUDE_OCUPACIONAL, OBSERVACAO, COD_VALIDACAO, AUSENCIA_COD_VALIDACAO, "
        "ATENDIMENTORN, VERSAO_TISS, NRO_GUIA_PRESTADOR FROM GUIA"));
    // An ASSERT, so that the test stops here instead of indexing past the end of a shorter list.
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
    // The amount is scaled by two decimals: 15025 with scale 2 is 150.25. Comparing Currency
    // values keeps the check exact, with no floating point rounding.
    EXPECT_EQ(g[11].value<Currency>(), Currency::fromScaled(15025, 2));
    EXPECT_EQ(g[12].toInt(), 1);
    EXPECT_EQ(g[13].toInt(), 1);
    EXPECT_EQ(g[14].toInt(), 2);
    EXPECT_EQ(g[15].toString(), QStringLiteral("Retorno em 30 dias"));
    EXPECT_EQ(g[16].toString(), QStringLiteral("VAL123"));
    EXPECT_EQ(g[17].toInt(), 2);
    EXPECT_EQ(g[18].toString(), QStringLiteral("S"));
    EXPECT_EQ(g[19].toInt(), 400);
    // Only a non-blank number is required here; its value is left open.
    EXPECT_FALSE(g[20].toString().trimmed().isEmpty());
    // The one procedure also stands as the guide's item.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE PROCEDIMENTO_CODIGO = '10101012'")).toInt(), 1);
}

} // namespace

namespace {

// What a field left with a value reports at its label.
struct CasoSaida {
    const char *control;
    // Picks the helper that enters the value: Texto goes through Digita, Data through DigitaData
    // and Codigo through EscolheCodigo.
    enum { Texto, Data, Codigo } entrada;
    // A QVariant because the rows carry text, dates and integer codes; the switch in the test
    // converts it for the helper that needs a plain type.
    QVariant valor;
    const char *label;
    const char *mensagem;   // empty: the label is clear
    // Severity expected together with the message. Rows with an empty message use mkNone.
    TMessageKind tipo;
};

TEST_F(GuiaConsultaTelaTest, EachFieldLeftShowsItsMessageAtItsLabel)
{
    // The rows share one window and run in order, so each starts from what the earlier ones left.
    // Insurer 123456 and contratado 7 stay in place for the duplicate check at the end. Mostly a
    // wrong value is followed by a right one, which proves that the message also goes away, so
    // reordering rows changes what they test.
    const CasoSaida casos[] = {
        {"edOPE_CODIGO", CasoSaida::Texto, QStringLiteral("999999"), "lblOPE_CODIGO", "OPERADORA inválida",
         TMessageKind::mkError},
        {"edOPE_CODIGO", CasoSaida::Texto, QStringLiteral("123456"), "lblOPE_CODIGO", "", TMessageKind::mkNone},
        {"edNRO_GUIA_PRESTADOR", CasoSaida::Texto, QString(), "lblNRO_GUIA_PRESTADOR",
         "Número Guia Prestador é obrigatório", TMessageKind::mkWarning},
        {"edNRO_GUIA_PRESTADOR", CasoSaida::Texto, QStringLiteral("123"), "lblNRO_GUIA_PRESTADOR", "",
         TMessageKind::mkNone},
        {"edNUMERO_CARTEIRA", CasoSaida::Texto, QString(), "lblID_Beneficiario",
         "Informe o Número da Carteira do Beneficiario", TMessageKind::mkError},
        {"edNUMERO_CARTEIRA", CasoSaida::Texto, QStringLiteral("0001"), "lblID_Beneficiario", "", TMessageKind::mkNone},
        {"edID_CONTRATADO_EXEC", CasoSaida::Texto, QStringLiteral("99"), "lblID_CONTRATADO_EXEC",
         "Contratado Executante inválido", TMessageKind::mkError},
        {"edID_CONTRATADO_EXEC", CasoSaida::Texto, QStringLiteral("7"), "lblID_CONTRATADO_EXEC", "", TMessageKind::mkNone},
        {"edID_PROFISSIONAL_EXEC", CasoSaida::Texto, QStringLiteral("99"), "lblID_PROFISSIONAL_EXEC", "PRESTADOR inválido",
         TMessageKind::mkError},
        {"edID_PROFISSIONAL_EXEC", CasoSaida::Texto, QStringLiteral("5"), "lblID_PROFISSIONAL_EXEC", "",
         TMessageKind::mkNone},
        {"edACIDENTE", CasoSaida::Codigo, QString(), "lblACIDENTE", "Acidente é obrigatório", TMessageKind::mkWarning},
        {"edACIDENTE", CasoSaida::Codigo, QStringLiteral("1"), "lblACIDENTE", "", TMessageKind::mkNone},
        {"edDATAINI_ATENDIMENTO", CasoSaida::Texto, QString(), "lblDATAINI_ATENDIMENTO", "Data do Atendimento é obrigatório",
         TMessageKind::mkWarning},
        {"edDATAINI_ATENDIMENTO", CasoSaida::Data, QDate(2026, 11, 30), "lblDATAINI_ATENDIMENTO", "",
         TMessageKind::mkNone},
        {"edTipo_Consulta", CasoSaida::Codigo, 0, "lblTIPO_CONSULTA", "Tipo Consulta é obrigatório",
         TMessageKind::mkWarning},
        {"edTipo_Consulta", CasoSaida::Codigo, 2, "lblTIPO_CONSULTA", "", TMessageKind::mkNone},
        {"edPROC_CODIGO", CasoSaida::Texto, QStringLiteral("99999999"), "lblPROCEDIMENTO_CODIGO", "Procedimento inválido",
         TMessageKind::mkError},
        {"edPROC_CODIGO", CasoSaida::Texto, QStringLiteral("10101012"), "lblPROCEDIMENTO_CODIGO", "", TMessageKind::mkNone},
        {"edPROCEDIMENTO_VALOR", CasoSaida::Texto, QStringLiteral("0"), "lblPROCEDIMENTO_VALOR", "", TMessageKind::mkNone},
        // A number the insurer holds already for this contratado and type.
        {"edNRO_GUIA_PRESTADOR", CasoSaida::Texto, QStringLiteral("CS-DUP"), "lblNRO_GUIA_PRESTADOR",
         "O número CS-DUP já está na guia de ID 7001 desta operadora", TMessageKind::mkError},
        {"edNRO_GUIA_PRESTADOR", CasoSaida::Texto, QStringLiteral("CS-DUP2"), "lblNRO_GUIA_PRESTADOR", "",
         TMessageKind::mkNone},
    };
    // This row matches the screen on type CS, insurer, contratado 7 and number, so typing CS-DUP
    // is refused with ID 7001 in the message. CS-DUP2 passes, which shows that a number merely
    // beginning the same way is no duplicate.
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_CONTRATADO_EXEC, NRO_GUIA_PRESTADOR) "
                        "VALUES (7001, 'CS', ?, 7, 'CS-DUP')"),
         {idOperadora});
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        // Chosen before the rows run, so that the procedure codes 99999999 and 10101012 are judged
        // with a table already in place.
        EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        for (const CasoSaida &c : casos) {
            SCOPED_TRACE(std::string(c.control) + " = " + c.valor.toString().toStdString());
            switch (c.entrada) {
            case CasoSaida::Texto: Digita(w, c.control, c.valor.toString()); break;
            case CasoSaida::Data: DigitaData(w, c.control, c.valor.toDate()); break;
            case CasoSaida::Codigo: EscolheCodigo(w, c.control, c.valor); break;
            }
            ConfereMensagem(w, c.label, c.mensagem, c.tipo);
        }
        // The form has been changed, so cancelling asks whether to leave without saving. The
        // answer must be set before the key is pressed, because the box is raised during the key
        // press.
        notes->Answer(NotifyButton::Ok);
        QTest::keyClick(Filho<QPushButton>(w, "btnCancelar"), Qt::Key_Space);
    });
    p.InsertNew();
    // Guide 7001 was inserted by the test itself; any other row would mean that cancelling had
    // stored something.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA <> 7001")).toInt(), 0);
}

TEST_F(GuiaConsultaTelaTest, FullCheckRunsInItsOrderAndBlocksTheSave)
{
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        // Every field in error: each check reports in the full check's order.
        Digita(w, "edNRO_GUIA_PRESTADOR", QString());
        Digita(w, "edID_CONTRATADO_EXEC", QString());
        Tela(w)->ClearHandlers();   // nothing reported on leaving: only the full check speaks
        // Leaving the two fields above may already have marked their labels. Reporting an empty
        // text clears each label, so the errors found next come from FieldsOk alone.
        for (QLabel *l : w->findChildren<QLabel *>()) Tela(w)->ReportError(l, QString());
        EXPECT_FALSE(p.FieldsOk());
        // The labels are compared as one joined string, so a missing, extra or misplaced one fails
        // the check and the whole order appears in the output.
        EXPECT_EQ(OrdemDosErros(w).join(u' ').toStdString(),
                  "lblID_PROFISSIONAL_EXEC lblNRO_GUIA_PRESTADOR lblID_Beneficiario lblACIDENTE lblDATAINI_ATENDIMENTO "
                  "lblPROCEDIMENTO_CODIGO lblTIPO_CONSULTA lblID_CONTRATADO_EXEC lblREGIME_ATENDIMENTO");
        QDialog *d = static_cast<QDialog *>(w);
        d->done(QDialog::Rejected);
    });
    // Set before the window opens, since the callback closes it from within InsertNew and that
    // closing may raise a question.
    notes->Answer(NotifyButton::Ok);
    p.InsertNew();
}

// How each way of leaving ends.
struct CasoFecho {
    const char *nome;
    TCRUDOperation modo;
    const char *altera;    // the accident picked first; null: nothing changed
    Qt::Key tecla;         // F5 saves, Escape leaves from the first field
    // Reply given if a box appears; rows that expect no box still carry Ok, which then goes
    // unused.
    NotifyButton resposta;
    const char *pergunta;  // the box shown, empty: none
    bool fecha;
    // Read for the update and show rows only. Insert rows count guides instead, as they have no
    // stored row to read.
    const char *acidente;  // ACIDENTE stored afterwards
};

TEST_F(GuiaConsultaTelaTest, CloseRules)
{
    const CasoFecho casos[] = {
        {"insert unchanged, Esc", TCRUDOperation::doInsert, nullptr, Qt::Key_Escape, NotifyButton::Ok, "", true, ""},
        {"insert changed, Esc, Cancel", TCRUDOperation::doInsert, "1", Qt::Key_Escape, NotifyButton::Cancel,
         "Sair sem gravar?", false, ""},
        {"insert changed, Esc, Ok", TCRUDOperation::doInsert, "1", Qt::Key_Escape, NotifyButton::Ok, "Sair sem gravar?",
         true, ""},
        {"insert changed, F5 with errors", TCRUDOperation::doInsert, "1", Qt::Key_F5, NotifyButton::Ok,
         "Há erros - Verifique os campos destacados em vermelho", false, ""},
        {"update unchanged, Esc", TCRUDOperation::doUpdate, nullptr, Qt::Key_Escape, NotifyButton::Ok, "", true, "9"},
        {"update changed, Esc, Ok", TCRUDOperation::doUpdate, "1", Qt::Key_Escape, NotifyButton::Ok, "Sair sem gravar?",
         true, "9"},
        {"update with a warning only, F5", TCRUDOperation::doUpdate, "", Qt::Key_F5, NotifyButton::Ok,
         "Há erros - Verifique os campos destacados em vermelho", false, "9"},
        {"update valid, F5", TCRUDOperation::doUpdate, "1", Qt::Key_F5, NotifyButton::Ok, "", true, "1"},
        {"show, Esc", TCRUDOperation::doShow, nullptr, Qt::Key_Escape, NotifyButton::Ok, "", true, "9"},
    };
    // Raised before each row, so the rows use 101, 102 and so on, and a guide stored for one case
    // never collides with that of another.
    int id = 100;
    for (const CasoFecho &c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        if (c.modo != TCRUDOperation::doInsert) GuiaConsultaGravada(id);
        notes->Clear();
        TfrmGuiaConsultaCRUDPresenter p;
        bool aberta = false;
        NoProximoModal([&](QWidget *w) {
            // Null and empty differ here: null leaves the field alone, while an empty string picks
            // the blank code. That is how the warning-only row empties ACIDENTE, and its expected
            // box shows that a warning stops F5 just as an error does.
            if (c.altera) EscolheCodigo(w, "edACIDENTE", QString::fromLatin1(c.altera));
            notes->Answer(c.resposta);
            // Choosing the accident may have moved the focus to that field, and Escape leaves the
            // window only from the first one, so the focus is put back before the key is sent.
            Filho<QWidget>(w, "edOPE_CODIGO")->setFocus();
            QTest::keyClick(Foco(w), c.tecla);
            // Read before the forced close below; after it, every row would look closed.
            aberta = w->isVisible();
            const QStringList textos = notes->Texts();
            // Tests the first character: an empty string begins with the terminator, which is
            // zero, so the row then expects no box at all.
            if (*c.pergunta) {
                EXPECT_TRUE(textos.contains(QString::fromUtf8(c.pergunta))) << textos.join(u'|').toStdString();
            } else {
                EXPECT_TRUE(textos.isEmpty()) << textos.join(u'|').toStdString();
            }
            // The qualified name makes this a non-virtual call straight to QDialog, so an override
            // in the view gets no chance to ask or refuse. Without it a window that rightly stayed
            // open would keep the presenter call from returning.
            if (aberta) static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
        });
        if (c.modo == TCRUDOperation::doInsert) p.InsertNew();
        else if (c.modo == TCRUDOperation::doUpdate) p.Update(id);
        else p.Show(id);
        EXPECT_EQ(!aberta, c.fecha);
        if (c.modo == TCRUDOperation::doInsert)
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE TIPO_GUIA = 'CS' AND ID_GUIA > ?"), {id}).toInt(), 0);
        else
            EXPECT_EQ(Scalar(QStringLiteral("SELECT ACIDENTE FROM GUIA WHERE ID_GUIA = ?"), {id}).toString(),
                      QString::fromLatin1(c.acidente));
    }
}

TEST_F(GuiaConsultaTelaTest, GravarEVisualizarStoresOnceAndOkUpdatesThatRow)
{
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        // With errors: the error box and nothing printed.
        Aperta(Filho<QPushButton>(w, "btnGravaEVisualiza"));
        // Nothing has been typed yet, so the first press must be refused: exactly one box, and no
        // guide in the table.
        EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("Há erros - Verifique os campos destacados em vermelho")});
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 0);
        // Drops the error box just checked, so that the later check for no texts speaks only of
        // the second press.
        notes->Clear();
        DigitaConsulta(w);
        // Stored, then shown as its paper form in the viewer.
        bool visto = false;
        // The outer callback is already running, so this one is taken by the next modal window,
        // the viewer. It has to be registered before the button is pressed, because the press does
        // not return until the viewer is closed.
        NoProximoModal([&visto](QWidget *v) {
            visto = true;
            EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("Visualizador de Arquivos TISS")));
            v->close();
        });
        Aperta(Filho<QPushButton>(w, "btnGravaEVisualiza"));
        EXPECT_TRUE(visto);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 1);
        EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
        // The guide has just been stored and nothing has changed since, so there is nothing left
        // to save. The number typed next gives Grava something to write.
        EXPECT_FALSE(Filho<QPushButton>(w, "btnAcao")->isEnabled());
        Digita(w, "edNRO_GUIA_OPERADORA", QStringLiteral("DEPOIS"));
        notes->Clear();
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << notes->Texts().join(u'|').toStdString();
    });
    p.InsertNew();
    // Still one row after the second save, now holding DEPOIS: the guide was updated, not inserted
    // again. The item count below shows the same for its procedure.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NRO_GUIA_OPERADORA FROM GUIA")).toString(), QStringLiteral("DEPOIS"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 1);
}

TEST_F(GuiaConsultaTelaTest, GravarEVisualizarThenSairAsksNothingAndKeepsTheGuide)
{
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        DigitaConsulta(w);
        NoProximoModal([](QWidget *v) { v->close(); });
        Aperta(Filho<QPushButton>(w, "btnGravaEVisualiza"));
        // Cleared after the viewer closes, so only a box raised by the cancel button would be
        // seen. None may appear, as the guide is already stored.
        notes->Clear();
        Aperta(Filho<QPushButton>(w, "btnCancelar"));
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
    });
    p.InsertNew();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 1);
}

TEST_F(GuiaConsultaTelaTest, VersionOfTheInsurerShowsOrHidesTheTiss4Panel)
{
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        QWidget *painel = Filho<QWidget>(w, "pnlAtendimento400");
        Digita(w, "edOPE_CODIGO", QStringLiteral("654321"));
        // Leaving the insurer field copies that insurer's version into the guide: 654321 works
        // with 330 and 123456 with 400.
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger(), 330);
        EXPECT_FALSE(painel->isVisible());
        // The check fails in both versions because the other required fields are empty. What
        // differs is the regime label: silent at 330, where its panel is hidden, and reported as
        // required at 400.
        EXPECT_FALSE(p.FieldsOk());
        EXPECT_TRUE(Mensagem(w, "lblREGIME_ATENDIMENTO").isEmpty());
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger(), 400);
        EXPECT_TRUE(painel->isVisible());
        EXPECT_FALSE(p.FieldsOk());
        EXPECT_EQ(Mensagem(w, "lblREGIME_ATENDIMENTO"), QStringLiteral("REGIME ATENDIMENTO é obrigatório"));
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

TEST_F(GuiaConsultaTelaTest, CardBeforeInsurerGoesBackToTheInsurer)
{
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
        // Lets queued events run first, so that a focus change still pending has taken place
        // before the focus is read.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Filho<QWidget>(w, "edOPE_CODIGO"));
        EXPECT_TRUE(Mensagem(w, "lblID_Beneficiario").isEmpty());
        EXPECT_TRUE(notes->Texts().isEmpty());
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

TEST_F(GuiaConsultaTelaTest, ValueEnteredAtZeroTakesTheLastValueCharged)
{
    // Items of the same procedure: an older one at this insurer, a newer one elsewhere.
    GuiaConsultaGravada(50);
    // This guide belongs to the insurer at version 330, the one typed later as 654321, while guide
    // 50 keeps the default insurer.
    GuiaConsultaGravada(51, {{QStringLiteral("ID_OPERADORA"), idOperadora330}});
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, PROCEDIMENTO_TABELA, "
                        "PROCEDIMENTO_CODIGO, VALOR_TOTAL) VALUES (900, 50, 1, 0, '22', '10101012', 95.5)"));
    Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, PROCEDIMENTO_TABELA, "
                        "PROCEDIMENTO_CODIGO, VALOR_TOTAL) VALUES (901, 51, 1, 0, '22', '10101012', 120)"));
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        TField &valor = p.Model().FieldByName(QStringLiteral("PROCEDIMENTO_VALOR"));
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        Digita(w, "edPROC_CODIGO", QStringLiteral("10101012"));
        Filho<QWidget>(w, "edPROCEDIMENTO_VALOR")->setFocus();
        // Entering the field at zero fills it from past items. With insurer 123456 the item of
        // guide 50 wins, giving 955 at scale 1, that is 95.5, although guide 51 holds a newer item
        // at 120.
        EXPECT_EQ(valor.AsCurrency(), Currency::fromScaled(955, 1)) << "the same insurer first";
        Digita(w, "edPROCEDIMENTO_VALOR", QStringLiteral("70"));
        // Digita leaves the field when it is done, so focusing it again is a fresh entry. The
        // value is now 70, not zero, and has to survive it.
        Filho<QWidget>(w, "edPROCEDIMENTO_VALOR")->setFocus();
        EXPECT_EQ(valor.AsCurrency(), Currency::fromUnits(70)) << "a value is never replaced";
        Digita(w, "edOPE_CODIGO", QStringLiteral("654321"));
        Digita(w, "edPROCEDIMENTO_VALOR", QStringLiteral("0"));
        Filho<QWidget>(w, "edPROCEDIMENTO_VALOR")->setFocus();
        // After the change to 654321, a zero value is filled from that insurer's own item in guide
        // 51.
        EXPECT_EQ(valor.AsCurrency(), Currency::fromUnits(120));
        Digita(w, "edPROC_CODIGO", QStringLiteral("40301010"));
        Digita(w, "edPROCEDIMENTO_VALOR", QStringLiteral("0"));
        Filho<QWidget>(w, "edPROCEDIMENTO_VALOR")->setFocus();
        // No item exists for 40301010 at either insurer, so the field stays at zero instead of
        // borrowing the value of another procedure.
        EXPECT_TRUE(valor.AsCurrency().isZero()) << "none charged yet";
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

// The value typed is stored as typed, on the guide and on its one item, or
// refused at its field for the insurer's version (4.00.00) and nothing stored.
TEST_F(GuiaConsultaTelaTest, ProcedureValueTypedIsStoredExactlyOrRefusedAtItsField)
{
    // The comma is the decimal separator: 150,255 has three decimals and is refused, while 150,25
    // is accepted and read back as 150.25.
    const struct {
        const char *valor;
        const char *recusa;   // nullptr: accepted
    } casos[] = {
        {"150,255", "Valor do Procedimento tem mais de 2 casas decimais na versão 4.00.00 da TISS"},
        {"-10", "Valor do Procedimento não pode ser negativo"},
        {"150,25", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        // Each row starts from empty tables, so the counts below concern that row alone. Items go
        // first because they refer to a guide by ID_GUIA.
        Exec(QStringLiteral("DELETE FROM GUIA_ITEM"));
        Exec(QStringLiteral("DELETE FROM GUIA"));
        TfrmGuiaConsultaCRUDPresenter p;
        bool fechou = false;
        NoProximoModal([&](QWidget *w) {
            DigitaConsultaBasica(w, QStringLiteral("valor"));
            Digita(w, "edPROCEDIMENTO_VALOR", QString::fromUtf8(c.valor));
            EXPECT_EQ(Mensagem(w, "lblPROCEDIMENTO_VALOR"), c.recusa ? QString::fromUtf8(c.recusa) : QString());
            notes->Clear();
            Aperta(Filho<QPushButton>(w, "btnAcao"));
            fechou = !w->isVisible();
            // An accepted value closes the window, so the remaining checks, which concern a
            // refusal, are skipped.
            if (fechou) return;
            EXPECT_TRUE(c.recusa) << notes->Texts().join(u'|').toStdString() << " / " << Erros(w).toStdString();
            EXPECT_EQ(Mensagem(w, "lblPROCEDIMENTO_VALOR"), QString::fromUtf8(c.recusa)) << "still at the field after Gravar";
            notes->Answer(NotifyButton::Ok);
            Fecha(w);
        });
        p.InsertNew();
        // Closing must go exactly with acceptance: a refused value that closes the window fails
        // here, and so does a good one that leaves it open.
        EXPECT_EQ(fechou, !c.recusa);
        if (c.recusa) {
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 0) << "nothing stored";
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM")).toInt(), 0);
            continue;
        }
        EXPECT_EQ(Scalar(QStringLiteral("SELECT PROCEDIMENTO_VALOR FROM GUIA")).value<Currency>(), Currency::fromScaled(15025, 2));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT VALOR_TOTAL FROM GUIA_ITEM")).value<Currency>(), Currency::fromScaled(15025, 2));
    }
}

TEST_F(GuiaConsultaTelaTest, ShowModeIsInert)
{
    // Professional 99 is unknown, and an editable screen would report it. Show mode must display
    // the guide without checking it.
    GuiaConsultaGravada(60, {{QStringLiteral("ID_PROFISSIONAL_EXEC"), 99}});
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de GUIA DE CONSULTA"));
        EXPECT_EQ(Filho<QPushButton>(w, "btnAcao")->text(), QStringLiteral("&Ok"));
        for (const char *edit : {"edOPE_CODIGO", "edPROC_CODIGO", "edID_PROFISSIONAL_EXEC", "edNUMERO_CARTEIRA",
                                 "edID_CONTRATADO_EXEC"}) {
            auto *e = Filho<QLineEdit>(w, edit);
            e->setFocus();
            // F4 would open a finder and A would type a letter; in show mode neither may have an
            // effect. Return then leaves the field, which must raise no message either.
            QTest::keyClick(e, Qt::Key_F4);
            QTest::keyClick(e, Qt::Key_A);
            EXPECT_TRUE(e->isReadOnly()) << edit;
            QTest::keyClick(e, Qt::Key_Return);
        }
        EXPECT_TRUE(notes->Texts().isEmpty());
        EXPECT_TRUE(Tela(w)->ListErros().isEmpty()) << "the unknown professional is not reported";
        Aperta(Filho<QPushButton>(w, "btnGravaEVisualiza"));
        EXPECT_TRUE(notes->Texts().isEmpty()) << "nothing saved nor printed";
        QTest::keyClick(Foco(w), Qt::Key_Escape);
        // Escape closes only from the first field, and the loop above may have left the focus
        // elsewhere, so the Ok button serves as the second way out.
        if (w->isVisible()) Aperta(Filho<QPushButton>(w, "btnAcao"));
        EXPECT_FALSE(w->isVisible());
    });
    p.Show(60);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_PROFISSIONAL_EXEC FROM GUIA WHERE ID_GUIA = 60")).toInt(), 99);
}

TEST_F(GuiaConsultaTelaTest, DeleteModeDeletesWithoutAFurtherQuestion)
{
    GuiaConsultaGravada(70);
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de GUIA DE CONSULTA [Excluindo]"));
        EXPECT_EQ(Filho<QPushButton>(w, "btnAcao")->text(), QStringLiteral("(F8)  &Excluir"));
        // F8 deletes at once: the window closes on the key itself, and the empty notes afterwards
        // prove that no confirmation was asked.
        QTest::keyClick(Foco(w), Qt::Key_F8);
        EXPECT_FALSE(w->isVisible());
    });
    p.Delete(70);
    EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = 70")).toInt(), 0);
}

TEST_F(GuiaConsultaTelaTest, SentGuideShowsItsLotAndOpensTheLotManagerOnIt)
{
    GuiaConsultaGravada(80);
    // Having an ID_LOTE is what marks a guide as sent. Guide 80 has none and serves as the
    // contrast.
    GuiaConsultaGravada(81, {{QStringLiteral("ID_LOTE"), 17}});
    QList<int> abertos;
    GuiaPortas::RegistrarGerenciadorLotes([&](int lote) { abertos << lote; });
    for (const int id : {80, 81}) {
        TfrmGuiaConsultaCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            QApplication::processEvents();
            auto *img = Filho<QLabel>(w, "imgEnviado");
            EXPECT_EQ(img->isVisible(), id == 81);
            EXPECT_EQ(Filho<QWidget>(w, "dbtxtID_LOTE")->isVisible(), id == 81);
            EXPECT_EQ(img->toolTip(), QStringLiteral("Guia Enviada"));
            if (id == 81) {
                EXPECT_EQ(Texto(w, "dbtxtID_LOTE"), QStringLiteral("17"));
                QTest::mouseDClick(img, Qt::LeftButton);
            }
            static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
        });
        p.Update(id);
    }
    // The registered callback holds a reference to the local list abertos, so it has to be removed
    // before the test ends. An empty function also sets up the last check, where no lot manager is
    // present.
    GuiaPortas::RegistrarGerenciadorLotes({});
    // One entry only: opening the two guides triggers nothing, and just the double click on guide
    // 81 passes its lot on.
    EXPECT_EQ(abertos, QList<int>{17});
    // Without the lot manager the image says it is not available yet.
    GuiaPortas::AbreGerenciadorLotes(17);
    // An ASSERT because constLast below needs a list that is not empty.
    ASSERT_FALSE(notes->Texts().isEmpty());
    EXPECT_TRUE(notes->Texts().constLast().contains(QStringLiteral("não está disponível")));
}

} // namespace

namespace {

TEST_F(GuiaConsultaTelaTest, ContratadoFinderOnF4WritesTheChoiceAndMovesOn)
{
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        auto *e = Filho<QLineEdit>(w, "edID_CONTRATADO_EXEC");
        // Emptied first, so that the 7 checked afterwards can only have come from the finder.
        p.Model().FieldByName(QStringLiteral("ID_CONTRATADO_EXEC")).Clear();
        e->setFocus();
        bool aberto = false;
        NoProximoModal([&](QWidget *f) {
            aberto = true;
            // Return in the untouched search box accepts the finder's current choice, which is
            // contratado 7.
            QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("edSearchString")), Qt::Key_Return);
        });
        QTest::keyClick(e, Qt::Key_F4);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("ID_CONTRATADO_EXEC")).AsInteger(), 7);
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the comparison below would then pass without proving anything. The window is therefore
        // made active again first.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_NE(QApplication::focusWidget(), e);
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.InsertNew();
}

} // namespace

namespace {
// Where every control and label of the screen sits, in the window's coordinates.
QMap<QString, QRect> Posicoes(QWidget *w)
{
    QMap<QString, QRect> r;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        // The message labels are left out because they come and go by design; the aim is to show
        // that nothing else moves when they do. isVisibleTo asks whether the control would show if
        // the window did.
        if (c->objectName().isEmpty() || !c->isVisibleTo(w) || c->objectName().endsWith(QStringLiteral("_Mensagem"))) continue;
        if (!qobject_cast<QLabel *>(c) && !FieldLinkOf(c)) continue;
        // Inside the scroll box the place on its page counts, not how far it is scrolled.
        auto *caixa = w->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
        // Only controls on the page inside ScrollBox1 are measured, relative to that page, so
        // scrolling to a focused field does not count as movement.
        QWidget *pagina = caixa && caixa->widget()->isAncestorOf(c) ? caixa->widget() : nullptr;
        if (!pagina) continue;   // the header and the button bar are no fields
        r.insert(c->objectName(), QRect(c->mapTo(pagina, QPoint(0, 0)), c->size()));
    }
    return r;
}
} // namespace

TEST_F(GuiaConsultaTelaTest, MessagesComeOnLeavingGoWhenTheValueIsRightAndNeverMoveTheFields)
{
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        QApplication::processEvents();
        // Taken after pending events have run, so that the layout has settled and later
        // differences come from the messages.
        const QMap<QString, QRect> antes = Posicoes(w);
        auto *c = Filho<QComboBox>(w, "edACIDENTE");
        ASSERT_TRUE(c);
        auto confere = [&](const char *passo, const QString &mensagem) {
            SCOPED_TRACE(passo);
            QApplication::processEvents();
            EXPECT_EQ(Mensagem(w, "lblACIDENTE"), mensagem);
            const QMap<QString, QRect> agora = Posicoes(w);
            // Walks the positions recorded at the start: a control that has since vanished yields
            // an empty rectangle and fails as moved, while one that newly appears is ignored.
            for (auto it = antes.begin(); it != antes.end(); ++it)
                EXPECT_EQ(agora.value(it.key()), it.value()) << it.key().toStdString() << " moved";
        };
        // Opening the list, choosing in it and leaving: no message at any step.
        c->setFocus();
        c->showPopup();
        confere("popup open", QString());
        // With the popup open the list view handles the keys, so Down and Return are sent to it
        // and not to the combo box.
        QWidget *lista = c->view();
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        confere("chosen", QString());
        EXPECT_FALSE(c->currentData().toString().isEmpty());
        QTest::keyClick(c, Qt::Key_Tab);
        confere("left", QString());
        // Left empty: the message comes, and the fields stay where they were.
        c->setFocus();
        c->setCurrentIndex(c->findData(QString()));
        // findData returns -1 when no entry carries an empty code, which leaves nothing selected;
        // the first entry is then taken instead.
        if (c->currentIndex() < 0) c->setCurrentIndex(0);
        // Setting the index from code does not emit the signal of a user's choice, so the field is
        // cleared directly to make sure that the check on leaving sees an empty value.
        Tela(w)->dsCadastro->DataSet()->FieldByName(QStringLiteral("ACIDENTE")).Clear();
        QTest::keyClick(c, Qt::Key_Tab);
        confere("left empty", QStringLiteral("Acidente é obrigatório"));
        // Chosen again: the message goes at once, before the field is left.
        c->setFocus();
        c->showPopup();
        // Opening the list alone changes no value, so the message has to stay until an entry is
        // chosen.
        confere("popup open on a marked field", QStringLiteral("Acidente é obrigatório"));
        QTest::keyClick(c->view(), Qt::Key_Down);
        QTest::keyClick(c->view(), Qt::Key_Return);
        confere("chosen on a marked field", QString());
        Fecha(w);
    });
    p.InsertNew();
}

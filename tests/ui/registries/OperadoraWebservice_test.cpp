// The endpoint screen, reached from the insurer's tab "WebServices".
#include "FindersFixture.h"

#include "registries/ui/ufrmOperadoraCRUDView.h"
#include "registries/ui/ufrmOperadoraWebserviceCRUDView.h"
#include "registries/uProtecaoSenha.h"
#include "registries/udmOperadoraWebservice.h"
#include "ui/SoftDBGrid.h"
#include "ui/uRegistroTelas.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {
using WebserviceTelaTest = CadastroTelaTest;
} // namespace

TEST_F(WebserviceTelaTest, EndpointAddedFromTheInsurerKeepsItsPasswordProtectedAndReadsItBackPlain)
{
    ASSERT_TRUE(RegistroTelas::Registrado(QStringLiteral("TfrmOperadoraWebserviceCRUDView")));
    // The insurer has to be stored first: its endpoint list keeps the insert button disabled while
    // the insurer has no key.
    const int id = InsereOperadora(QStringLiteral("999851"), QStringLiteral("11222333000181"), QStringLiteral("Com WS"));
    TfrmOperadoraCRUDPresenter p;
    // Two screens nest in this handler: the insurer's, and the endpoint screen opened from its
    // list. Each inner handler is armed before the click that needs it.
    NoProximoModal([](QWidget *insurer) {
        auto *lista = insurer->findChild<QWidget *>(QStringLiteral("frmOperadoraWebserviceListView"));
        ASSERT_NE(lista, nullptr);
        // The search starts from the embedded list and not from the whole screen, so the button
        // found is the one belonging to the endpoints.
        auto *incluir = Filho<QPushButton>(lista, "btnIncluir");
        ASSERT_TRUE(incluir->isEnabled());
        NoProximoModal([](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Webservice da Operadora [Inserindo]"));
            auto *servico = Filho<QComboBox>(w, "edSERVICO");
            EXPECT_FALSE(servico->isEditable()) << "the service is chosen, not typed";
            QStringList nomes;
            for (int i = 0; i < servico->count(); ++i) nomes << servico->itemText(i);
            // Both order and spelling are compared. The chosen text itself goes into SERVICO, as
            // the query below shows, so a changed entry would no longer match rows already stored
            // under the old text.
            EXPECT_EQ(nomes, (QStringList{"Cancela Guia", "Comunicacao Beneficiario", "Envio Documento", "Lote Anexo",
                                          "Lote Guias", "Lote Recurso Glosa", "Solicitacao Demonstrativo Retorno",
                                          "Solicitacao Procedimento", "Solicitacao Status Autorizacao",
                                          "Solicitacao Status Protocolo", "Solicitacao Status RecursoGlosa",
                                          "Verifica Elegibilidade"}));
            EXPECT_EQ(QApplication::focusWidget(), servico);
            auto *senha = Filho<QLineEdit>(w, "edUSER_PASSWORD");
            EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
            Escolhe(w, "edSERVICO", QStringLiteral("Lote Guias"));
            Digita(w, "edENDERECO", QStringLiteral("https://127.0.0.1:8443/tiss/lote"));
            Digita(w, "edUSER_NAME", QStringLiteral("prestador"));
            Digita(w, "edUSER_PASSWORD", QStringLiteral("s3gr3do!"));
            // displayText() is what the user sees, here the mask characters, while text() would
            // still return the plain password.
            EXPECT_NE(senha->displayText(), QStringLiteral("s3gr3do!"));
            QTest::keyClick(Foco(w), Qt::Key_F5);
        });
        incluir->click();
        // The click above returned only after the endpoint screen had closed, so the new row must
        // be in the list by now.
        EXPECT_EQ(Filho<TSoftDBGrid>(lista, "dbgLista")->DataSet()->RecordCount(), 1) << "the list is read again";
        // The insurer is left through Cancel. The endpoint was stored by its own screen, so the
        // query below finds it although the insurer was never saved.
        QTest::mouseClick(Filho<QPushButton>(insurer, "btnCancelar"), Qt::LeftButton);
    });
    p.Update(id);

    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT SERVICO, ENDERECO, USER_NAME, USER_PASSWORD FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ?"),
           {id});
    ASSERT_EQ(q.rowCount(), 1) << notes->Texts().join(u'|').toStdString();
    EXPECT_EQ(q.value(0, 0).toString(), QStringLiteral("Lote Guias"));
    EXPECT_EQ(q.value(0, 1).toString(), QStringLiteral("https://127.0.0.1:8443/tiss/lote"));
    EXPECT_EQ(q.value(0, 2).toString(), QStringLiteral("prestador"));
    const QString guardada = q.value(0, 3).toString();
    // Read by plain SQL, so this is the column's raw content. The test does not fix the protected
    // form; it asks only that the password cannot be read in it and that Abrir gives it back.
    EXPECT_FALSE(guardada.contains(QStringLiteral("s3gr3do")));
    EXPECT_EQ(ProtecaoSenha::Abrir(guardada), QStringLiteral("s3gr3do!"));

    // Read through the data module instead of SQL, the same column comes back plain: the
    // protection is undone on the way in, and its users need not call Abrir themselves.
    TdmOperadoraWebservice dm;
    dm.OpenByPrimaryKey(id, QStringLiteral("Lote Guias"));
    ASSERT_FALSE(dm.DataSet().IsEmpty());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("USER_PASSWORD")).AsString(), QStringLiteral("s3gr3do!"));

    // Shown again: still masked.
    TfrmOperadoraWebserviceCRUDPresenter show(id);
    // The edit holds the plain password and only its display is masked, so text() matches while
    // the echo mode remains Password.
    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(Filho<QLineEdit>(w, "edUSER_PASSWORD")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Filho<QLineEdit>(w, "edUSER_PASSWORD")->text(), QStringLiteral("s3gr3do!"));
        QTest::keyClick(Foco(w), Qt::Key_Escape);
    });
    // An endpoint is identified by insurer and service together: the presenter was given the
    // insurer, and the service is named here.
    show.Show(id, QStringLiteral("Lote Guias"));
}

TEST_F(WebserviceTelaTest, BadHeaderLinesAreRefusedWithTheirMessage)
{
    const int id = InsereOperadora(QStringLiteral("999852"), QStringLiteral("11222333000181"), QStringLiteral("Cabeçalhos"));
    // Each case pairs a memo text with the message it must raise. Lines count from 1 and blank
    // ones are counted too: in "X-Um=1\n\nX-Dois" the faulty line is number 3. A line is refused
    // when it has no "=", when nothing stands before it, or when the name contains spaces.
    struct Caso {
        const char *observacao;
        const char *mensagem;
    } casos[] = {
        {"X-Token=abc\nsegunda linha sem nome", "Cabeçalho HTTP inválido na linha 2 (use Nome=valor, sem quebras de linha)"},
        {"Nome Com Espaço=1", "Cabeçalho HTTP inválido na linha 1 (use Nome=valor, sem quebras de linha)"},
        {"=valor sem nome", "Cabeçalho HTTP inválido na linha 1 (use Nome=valor, sem quebras de linha)"},
        {"X-Um=1\n\nX-Dois", "Cabeçalho HTTP inválido na linha 3 (use Nome=valor, sem quebras de linha)"},
    };
    TfrmOperadoraWebserviceCRUDPresenter p(id);
    NoProximoModal([&casos](QWidget *w) {
        // Service and address are filled with acceptable values first, so the header lines are the
        // only reason left for a refusal.
        Escolhe(w, "edSERVICO", QStringLiteral("Verifica Elegibilidade"));
        Digita(w, "edENDERECO", QStringLiteral("https://127.0.0.1/elegibilidade"));
        auto *memo = Filho<QPlainTextEdit>(w, "edOBSERVACAO");
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.observacao);
            memo->setFocus();
            // Replaces the whole text, so no case inherits lines from the one before. The
            // conversion from UTF-8 keeps the accented letters intact.
            memo->setPlainText(QString::fromUtf8(c.observacao));
            QTest::keyClick(memo, Qt::Key_Tab);   // leaves the memo: its check runs
            EXPECT_EQ(Mensagem(w, "lblOBSERVACAO"), QString::fromUtf8(c.mensagem));
            // The refused save leaves the screen open, which is what lets the next case run in the
            // same one.
            QTest::keyClick(Foco(w), Qt::Key_F5);
            EXPECT_TRUE(w->isVisible()) << "refused";
        }
        // After the refusals, a correct text has to clear the message and let the same screen
        // save.
        memo->setFocus();
        memo->setPlainText(QStringLiteral("X-Token=abc\nX-Canal=portal"));
        QTest::keyClick(memo, Qt::Key_Tab);
        EXPECT_TRUE(Mensagem(w, "lblOBSERVACAO").isEmpty());
        QTest::keyClick(Foco(w), Qt::Key_F5);
    });
    p.InsertNew();
    // Both header lines come back as typed, with the line break between them.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT OBSERVACAO FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ? AND SERVICO = ?"),
                     {id, QStringLiteral("Verifica Elegibilidade")})
                  .toString(),
              QStringLiteral("X-Token=abc\nX-Canal=portal"));
}

TEST_F(WebserviceTelaTest, EmptyAddressIsRefusedAndASecondRowOfTheSameServiceIsNotStored)
{
    const int id = InsereOperadora(QStringLiteral("999853"), QStringLiteral("11222333000181"), QStringLiteral("Duplicada"));
    // The first row is written by SQL, so the screen below meets a service that this insurer
    // already has.
    Exec(QStringLiteral("INSERT INTO OPERADORA_WEBSERVICE (ID_OPERADORA, SERVICO, ENDERECO) VALUES (?, 'Lote Anexo', 'https://a')"),
         {id});
    TfrmOperadoraWebserviceCRUDPresenter p(id);
    NoProximoModal([](QWidget *w) {
        Escolhe(w, "edSERVICO", QStringLiteral("Lote Anexo"));
        // Saved without an address: the screen refuses and stays open, so the address can be
        // supplied next.
        QTest::keyClick(Foco(w), Qt::Key_F5);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Mensagem(w, "lblENDERECO"), QStringLiteral("O endereço do serviço é obrigatório"));
        Digita(w, "edENDERECO", QStringLiteral("https://b"));
        // Every field is acceptable now, and the screen closes. The duplicate is refused when
        // storing, which the note below reports.
        QTest::keyClick(Foco(w), Qt::Key_F5);
    });
    p.InsertNew();
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Registro já cadastrado"))) << notes->Texts().join(u'|').toStdString();
    // The first row still has its own address, so the second entry did not overwrite it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ENDERECO FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ?"), {id}).toString(),
              QStringLiteral("https://a"));
}

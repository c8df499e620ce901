// The provider and professional screens, their codes at the insurers and
// the provider finder of the guide fields, on a fresh database.
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "registries/ui/ufrmContratado_SolicitanteCRUDView.h"
#include "registries/ui/ufrmPrestadorExecutanteFindPresenter.h"
#include "registries/ui/ufrmPrestadorExecutanteListView.h"
#include "registries/ui/ufrmPrestadorOperadoraCRUDView.h"
#include "registries/ui/ufrmPrestador_ExecutanteCRUDView.h"
#include "registries/ui/ufrmProfissional_ExecutanteCRUDView.h"
#include "registries/udmPrestador_Executante.h"
#include "support/TestEnvironment.h"
#include "ui/SoftDBGrid.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the provider, professional and insurer-code screens through keys and clicks, then checks
// the window, the recorded messages and the rows left in the database. A test seeds rows with
// plain SQL, arms a handler for the next modal window and then makes the call that opens it; that
// call comes back once the window has closed, so the handler has to be armed first. Inside a
// handler the same pattern is nested for a second window opened over the first. The fixture holds
// the program folder and the message recorder, both built anew for each test, and the helpers
// type, choose, save and read labels the way a user would.
class PrestadorTelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variable is set before the program folder is built, so that configuration looked up
        // under it lands in this test's temporary directory. It stays set in the process until the
        // next SetUp replaces it.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        folder = std::make_unique<TestEnv::ProgramFolder>();
        notes = std::make_unique<NotifyRecorder>();
    }
    void TearDown() override
    {
        // Released in the reverse of the order in SetUp: the recorder goes while the program
        // folder still exists.
        notes.reset();
        folder.reset();
    }

    // Gives the first column of the first row, or an invalid QVariant when there is no row, which
    // toInt turns into 0 and toString into an empty string. The tests also use it to run an INSERT
    // or UPDATE and ignore the result.
    static QVariant Scalar(const QString &sql, const QVariantList &values = {})
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(sql, values);
        return q.rowCount() ? q.value(0, 0) : QVariant();
    }
    // The key is sent as 0 and read back through RETURNING, so callers have to use the returned id
    // rather than assume one. The same text fills both the trade name and the company name.
    static int InsereOperadora(const QString &registro, const QString &cnpj, const QString &nome)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                              "VALUES (0, ?, ?, ?, ?, 'S') RETURNING ID_OPERADORA"),
               {registro, cnpj, nome, nome});
        return q.value(0, 0).toInt();
    }
    // Writes the row directly, past the checks of the screens, under a key picked by the caller.
    // Every row gets council number 123, state 35, CBOS 225125 and empty CPF and CNPJ; a test that
    // needs a bad value changes the row afterwards.
    static void InserePrestador(int id, const QString &nome, const QString &conselho)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CONSELHO, NUMERO_CONSELHO, "
                              "UF_CONSELHO, CBOS, CPF, CNPJ) VALUES (?, ?, ?, '123', '35', '225125', '', '')"),
               {id, nome, conselho});
    }

    // Runs Action on the next modal window; one left open is a failure and is closed.
    static void NoProximoModal(std::function<void(QWidget *)> Action)
    {
        // Action is copied into the handler, but what it captures by reference must live until the
        // window closes. An ASSERT that fails inside Action leaves just that lambda; the window is
        // then still open and is closed below, so the test does not hang on it.
        ModalHelper::OnNextModal([Action](QWidget *w) {
            // The window may be destroyed while Action runs. The QPointer turns null in that case,
            // where the plain pointer w would dangle.
            QPointer<QWidget> janela = w;
            Ativa(w);
            Action(w);
            // Pending events are handled before the window is judged to be still open.
            QApplication::processEvents();
            if (janela && janela->isVisible()) {
                ADD_FAILURE() << "the window " << janela->objectName().toStdString() << " was left open";
                // The qualified call goes past any override of done() in the screen, so a check or
                // a question there cannot keep the window open.
                if (auto *d = qobject_cast<QDialog *>(janela.data())) d->QDialog::done(QDialog::Rejected);
                else janela->close();
            }
        });
    }
    // The window of w active, so that focus and leaving a field work (a
    // window just shown, or back from a screen opened over it).
    static void Ativa(QWidget *w)
    {
        QWidget *janela = w->window();
        // Activation is requested and waited for just when it is missing, so calling this before
        // every key costs nothing on a window already active.
        if (!janela->isActiveWindow()) {
            janela->activateWindow();
            (void)QTest::qWaitForWindowActive(janela);
        }
    }
    // F5 on the control with the focus.
    static void Grava(QWidget *w)
    {
        // Without an active window QApplication::focusWidget() is null, so activation comes first.
        // The key goes to the focused control, as a real key press would, and not straight to the
        // screen.
        Ativa(w);
        QWidget *f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key_F5);
    }
    template <class T>
    static T *Filho(QObject *w, const char *nome)
    {
        // Searches all levels below w and matches both the object name and the type, so an edit
        // asked for as a label also gives null. The failure is recorded here; Digita and Escolhe
        // then return without doing anything.
        T *c = w->findChild<T *>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Types into an edit, replacing its text, and leaves it with Enter.
    static void Digita(QWidget *w, const char *nome, const QString &texto)
    {
        auto *e = Filho<QLineEdit>(w, nome);
        if (!e) return;
        Ativa(e);
        e->setFocus();
        e->selectAll();
        // keyClicks with an empty text would send no key and leave the old content, so emptying a
        // field takes Delete on the selection made above.
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        else QTest::keyClicks(e, texto);
        // Leaving the field is what makes the checks and descriptions read afterwards come up to
        // date; text typed without this step would still be pending.
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Picks the entry of that text with the keyboard and leaves the combo.
    static void Escolhe(QWidget *w, const char *nome, const QString &texto)
    {
        auto *c = Filho<QComboBox>(w, nome);
        if (!c) return;
        Ativa(c);
        c->setFocus();
        // findText matches the whole entry by default, so the text has to be exact. An empty text
        // finds the blank entry, which is how a test clears a choice.
        const int alvo = c->findText(texto);
        ASSERT_GE(alvo, 0) << nome << " has no " << texto.toStdString();
        QTest::keyClick(c, Qt::Key_Home);
        // Home goes to the first entry and each Down moves one further: for a target at index 3,
        // three presses. The bound on i ends the loop if the key stops moving the selection, and
        // the ASSERT below then reports it.
        for (int i = 0; c->currentIndex() < alvo && i < c->count(); ++i) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentIndex(), alvo);
        QTest::keyClick(c, Qt::Key_Return);
    }
    static QString Mensagem(QWidget *w, const char *label)
    {
        auto *l = Filho<QLabel>(w, label);
        // A missing label reads as an empty message, but Filho has already recorded the failure,
        // so it cannot pass for a field without errors.
        return l ? TfrmTemplateCRUDView::LabelMessage(l) : QString();
    }
    // A button of the code list embedded in the page "Operadoras".
    static QPushButton *BotaoCodigos(QWidget *w, const char *nome)
    {
        // The search starts at the embedded frame, so a button with the same name elsewhere on the
        // screen cannot be picked by mistake.
        QWidget *lista = w->findChild<QWidget *>(QStringLiteral("frmPrestadorOperadora"));
        EXPECT_NE(lista, nullptr);
        return lista ? Filho<QPushButton>(lista, nome) : nullptr;
    }

    // Declared first, hence destroyed last: the directory outlives the other members even if
    // TearDown did not release them.
    QTemporaryDir config;
    std::unique_ptr<TestEnv::ProgramFolder> folder;
    // Collects the texts of the messages shown and supplies the replies. A reply is queued with
    // Answer before the click that raises the question.
    std::unique_ptr<NotifyRecorder> notes;
};

} // namespace

TEST_F(PrestadorTelaTest, ProfessionalSavedWithItsCodeAndFoundByRoleInTheFinder)
{
    const int unimed = InsereOperadora(QStringLiteral("990001"), QStringLiteral("11444777000161"), QStringLiteral("Unimed"));
    // A second provider from another council, so that the finder further down has two rows to list
    // and a search has something to rule out.
    InserePrestador(900, QStringLiteral("Zeca Outro"), QStringLiteral("8"));

    TfrmProfissional_ExecutanteCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Profissional Executante [Inserindo]"));
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("edNOME"))) << "the first control";
        EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("edCPF")), nullptr) << "not a field of this role";
        // An empty code list: only "Incluir".
        EXPECT_TRUE(BotaoCodigos(w, "btnIncluir")->isEnabled());
        EXPECT_FALSE(BotaoCodigos(w, "btnAlterar")->isEnabled());
        EXPECT_FALSE(BotaoCodigos(w, "btnExcluir")->isEnabled());

        Digita(w, "edNOME", QStringLiteral("Dra. Ana Lima"));
        Escolhe(w, "lcbConselho", QStringLiteral("CRM - Conselho Regional de Medicina"));
        Digita(w, "edNUMERO_CONSELHO", QStringLiteral("12345"));
        Escolhe(w, "lcbUF", QStringLiteral("35 - São Paulo"));
        Digita(w, "edCBOS", QStringLiteral("225125"));
        // The description is filled in when the CBOS field is left, from the code alone.
        EXPECT_EQ(Filho<QLineEdit>(w, "edDescTabelaCBOS")->text(), QStringLiteral("225125 - Médico clínico"));
        for (const char *l : {"lblNOME", "lblCONSELHO", "lblCBOS"}) EXPECT_EQ(Mensagem(w, l), QString()) << l;

        // The code screen opens on the provider, stored first.
        NoProximoModal([](QWidget *c) {
            EXPECT_EQ(c->windowTitle(), QStringLiteral("Cadastro de Código na Operadora [Inserindo]"));
            // The number is shown with thousands separators, and toInt would give 0 for 1.234;
            // without the dot it gives 1234.
            const int id = Filho<QLineEdit>(c, "edID_Prestador")->text().remove(u'.').toInt();
            EXPECT_GT(id, 0);
            Digita(c, "edOPE_CODIGO", QStringLiteral("990001"));
            EXPECT_EQ(Filho<QLineEdit>(c, "edDescOperadora")->text(), QStringLiteral("Unimed"));
            Digita(c, "edCODIGO", QStringLiteral("PE-77"));
            Grava(c);
        });
        // Returns after the code screen has closed, so the grid read next already has to show the
        // new code.
        BotaoCodigos(w, "btnIncluir")->click();
        auto *grid = w->findChild<QWidget *>(QStringLiteral("frmPrestadorOperadora"))->findChild<TSoftDBGrid *>();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->GridModel()->rowCount(), 1);
        EXPECT_EQ(grid->GridModel()->index(0, grid->ColumnOfField(QStringLiteral("NOME_OPERADORA"))).data().toString(),
                  QStringLiteral("Unimed"));
        EXPECT_TRUE(BotaoCodigos(w, "btnAlterar")->isEnabled());

        // The provider was stored with 12345 when the code screen opened. Changing the number now
        // proves that the final save updates that same row: the query below expects one row,
        // holding 123456.
        Digita(w, "edNUMERO_CONSELHO", QStringLiteral("123456"));
        Grava(w);
    });
    p.InsertNew();
    // Neither the early store, the code nor the final save may raise a message.
    ASSERT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();

    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT ID_PRESTADOR_EXECUTANTE, CONSELHO, NUMERO_CONSELHO, UF_CONSELHO, CBOS FROM PRESTADOR_EXECUTANTE "
                          "WHERE NOME = 'Dra. Ana Lima'"));
    ASSERT_EQ(q.rowCount(), 1) << "one row: the early store and the save are the same provider";
    const int id = q.value(0, 0).toInt();
    // The combo shows the council by name while the table keeps its number: CRM is stored as 6.
    EXPECT_EQ(q.value(0, 1).toString(), QStringLiteral("6"));
    EXPECT_EQ(q.value(0, 2).toString(), QStringLiteral("123456"));
    EXPECT_EQ(q.value(0, 3).toString(), QStringLiteral("35"));
    EXPECT_EQ(q.value(0, 4).toString(), QStringLiteral("225125"));
    EXPECT_EQ(TdmPrestador_Executante::CodigoOperadora(id, unimed), QStringLiteral("PE-77"));

    // The executing professional's field of a guide: the provider finder, every provider listed.
    NoProximoModal([](QWidget *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Consultar Prestador de Serviço"));
        auto *grid = f->findChild<TSoftDBGrid *>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GridModel()->rowCount(), 2);
        // Lower case and a word from the middle of the name: "ana" has to find "Dra. Ana Lima" and
        // not "Zeca Outro". Return then accepts the row found.
        QTest::keyClicks(Filho<QLineEdit>(f, "edSearchString"), QStringLiteral("ana"));
        QTest::keyClick(Filho<QLineEdit>(f, "edSearchString"), Qt::Key_Return);
    });
    // The role is derived from the name of the guide field, as a guide would ask for it.
    const TTipoPrestador papel = TdmPrestador_Executante::TipoPrestadorDoCampo(QStringLiteral("ID_PROFISSIONAL_EXEC"));
    EXPECT_EQ(TdmPrestador_Executante::ChamaFindPrestadorExecutante(papel, QString(), QString(), 0), id);

    // Closed without a choice: the field keeps its provider, an empty field stays empty.
    struct Caso {
        // The provider the field holds before the finder opens; esperado is what must come back
        // after a reject. So 900 returns 900, while 0, an empty field, returns -1.
        int valor;
        int esperado;
    } casos[] = {{900, 900}, {0, -1}};
    for (const Caso &c : casos) {
        NoProximoModal([](QWidget *f) { static_cast<QDialog *>(f)->reject(); });
        EXPECT_EQ(TdmPrestador_Executante::ChamaFindPrestadorExecutante(TTipoPrestador::tpHospital, QString(), QString(),
                                                                        c.valor),
                  c.esperado);
    }
}

TEST_F(PrestadorTelaTest, CodeOfAnInvalidNewProviderIsRefusedWithItsMessages)
{
    TfrmPrestador_ExecutanteCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Prestadores de Serviço [Inserindo]"));
        EXPECT_EQ(Filho<QLineEdit>(w, "edCPF")->text(), QStringLiteral("000.000.000-00"));
        EXPECT_EQ(Filho<QLineEdit>(w, "edCNPJ")->text(), QStringLiteral("00.000.000/0000-00"));
        // One typed field makes the record a changed one, so Cancel at the end asks before
        // leaving; the answer queued below is for that question.
        Digita(w, "edTELEFONE", QStringLiteral("1133334444"));
        BotaoCodigos(w, "btnIncluir")->click();   // no code screen may open
        ModalHelper::Settle(50);
        // All failing checks arrive in a single message, not one message for each field.
        ASSERT_EQ(notes->Texts().size(), 1);
        const QString texto = notes->Texts().first();
        EXPECT_TRUE(texto.startsWith(
            QStringLiteral("Por favor corriga as informações Prestador, antes de incluir Código na Operadora:")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Nome do Prestador é obrigatório"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("UF do Conselho inválida"))) << "the latest of the council checks";
        EXPECT_TRUE(texto.contains(QStringLiteral("CBOS inválido"))) << texto.toStdString();
        notes->Answer(NotifyButton::Ok);   // leave without saving
        Filho<QPushButton>(w, "btnCancelar")->click();
    });
    p.InsertNew();
    // Neither the refused store nor the cancelled screen may leave a row behind.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE")).toInt(), 0);
}

// The early store before the first code can be refused by the database: the
// screen keeps what was typed and opens no code screen for a provider that
// does not exist.
TEST_F(PrestadorTelaTest, RefusedStoreBeforeTheFirstCodeKeepsTheTypedProvider)
{
    // GEN_ID with step 0 reads the generator without advancing it, so the value plus 1 is the key
    // the screen will draw next. With the generator at 4, key 5 is occupied here, the first store
    // collides on 5 and the second gets 6.
    const int ocupado = Scalar(QStringLiteral("SELECT GEN_ID(GEN_PRESTADOR_EXECUTANTE_ID, 0) FROM RDB$DATABASE")).toInt() + 1;
    InserePrestador(ocupado, QStringLiteral("Ocupa a chave"), QStringLiteral("6"));
    TfrmContratado_SolicitanteCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edNOME", QStringLiteral("Clinica Nova"));
        BotaoCodigos(w, "btnIncluir")->click();   // no code screen may open
        ModalHelper::Settle(50);
        EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("Registro já cadastrado")});
        EXPECT_EQ(Filho<QLineEdit>(w, "edNOME")->text(), QStringLiteral("Clinica Nova"));
        // The data set must still be inserting after the refusal; otherwise the next click could
        // not store the same provider again.
        EXPECT_EQ(p.Model().DataSet().State(), DatasetState::dsInsert);

        // The next key is free: stored now, the code screen opens on it.
        int visto = 0;
        // visto starts at 0 and changes only if a code screen really opens, so the comparison
        // below also fails when none does. The window is dismissed without saving a code.
        NoProximoModal([&visto](QWidget *c) {
            visto = Filho<QLineEdit>(c, "edID_Prestador")->text().remove(u'.').toInt();
            static_cast<QDialog *>(c)->QDialog::done(QDialog::Rejected);
        });
        BotaoCodigos(w, "btnIncluir")->click();
        EXPECT_EQ(visto, ocupado + 1);
        Grava(w);
    });
    p.InsertNew();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_PRESTADOR_EXECUTANTE FROM PRESTADOR_EXECUTANTE WHERE NOME = ?"),
                     {QStringLiteral("Clinica Nova")})
                  .toInt(),
              ocupado + 1);
    // The occupying row and the new clinic: the final save did not add a second copy of the
    // provider stored by the click.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE")).toInt(), 2);
}

TEST_F(PrestadorTelaTest, SharedLabelsKeepTheMessageOfTheirFailingCheck)
{
    TfrmPrestador_ExecutanteCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edNOME", QStringLiteral("Clinica Boa Vista"));
        Escolhe(w, "lcbConselho", QString());
        EXPECT_EQ(Mensagem(w, "lblCONSELHO"), QStringLiteral("Conselho inválido"));
        Digita(w, "edNUMERO_CONSELHO", QStringLiteral("4411"));
        Escolhe(w, "lcbUF", QStringLiteral("35 - São Paulo"));
        // Council, number and state share one label. A check that passes may remove its own
        // message but not that of another field, so the label clears when the council itself is
        // corrected.
        EXPECT_EQ(Mensagem(w, "lblCONSELHO"), QStringLiteral("Conselho inválido")) << "a valid number clears nothing";
        Escolhe(w, "lcbConselho", QStringLiteral("CRM - Conselho Regional de Medicina"));
        EXPECT_EQ(Mensagem(w, "lblCONSELHO"), QString());

        Digita(w, "edCNPJ", QString());
        // The check digits of 123456789 are 0 and 9. The weighted sum 210 leaves 1 modulo 11,
        // which gives 0, and the second sum 255 leaves 2, which gives 9. So the ending 00 is
        // refused and the ending 09, typed later, passes.
        Digita(w, "edCPF", QStringLiteral("12345678900"));
        // The empty CNPJ is left once more after the wrong CPF. Both report on lblCNPJ, and the
        // CNPJ passing must not wipe the CPF message.
        Digita(w, "edCNPJ", QString());
        EXPECT_EQ(Mensagem(w, "lblCNPJ"), QStringLiteral("O número do CPF está incorreto"));

        // OK is refused while a label carries a message.
        Digita(w, "edCBOS", QStringLiteral("225125"));
        // With the CBOS filled in, the CPF is the one error left. Earlier messages are dropped so
        // that the comparison sees just the refusal of the save.
        notes->Clear();
        Grava(w);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("Há erros - Verifique os campos destacados em vermelho")});

        Digita(w, "edCPF", QStringLiteral("12345678909"));
        EXPECT_EQ(Mensagem(w, "lblCNPJ"), QString());
        Grava(w);
    });
    p.InsertNew();
    // The CPF is stored as bare digits, without the mask of the edit. The CNPJ check below accepts
    // an empty string as well as NULL, since both read as empty.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CPF FROM PRESTADOR_EXECUTANTE WHERE NOME = 'Clinica Boa Vista'")).toString(),
              QStringLiteral("12345678909"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CNPJ FROM PRESTADOR_EXECUTANTE WHERE NOME = 'Clinica Boa Vista'")).toString(),
              QString());
}

// No reference constraint guards these columns: the screen refuses itself.
TEST_F(PrestadorTelaTest, ProviderNamedByAGuideOrATeamIsNotDeleted)
{
    // The two rows split the cases: 801 is named by a guide alone and 802 by a team alone, so each
    // pass of the loop depends on a different lookup.
    Scalar(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_LOCAL_ATEND) VALUES (9001, 'SP', 801)"));
    Scalar(QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) VALUES (9002, 802, '00')"));
    for (const int id : {801, 802}) {
        InserePrestador(id, QStringLiteral("Em uso"), QStringLiteral("6"));
        // The recorder lives through both passes; without this the second would also see the
        // messages of the first.
        notes->Clear();
        TfrmPrestador_ExecutanteCRUDPresenter p;
        NoProximoModal([this](QWidget *w) {
            // Confirms the deletion, so the refusal that follows comes from the screen and not
            // from the user. The screen also has to close by itself after refusing, or
            // NoProximoModal reports it as left open.
            notes->Answer(NotifyButton::Ok);
            Filho<QPushButton>(w, "btnAcao")->click();
        });
        p.Delete(id);
        EXPECT_EQ(notes->Texts(), (QStringList{QStringLiteral("Apagar este registro?"),
                                               QStringLiteral("Prestador utilizado em guias, não pode ser excluído")}))
            << id;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE WHERE ID_PRESTADOR_EXECUTANTE = ?"), {id})
                      .toInt(),
                  1)
            << id;
    }
}

TEST_F(PrestadorTelaTest, CodeListChangesAndRemovesACodeOfAStoredProvider)
{
    const int unimed = InsereOperadora(QStringLiteral("990001"), QStringLiteral("11444777000161"), QStringLiteral("Unimed"));
    InserePrestador(700, QStringLiteral("Dr. Beto"), QStringLiteral("6"));
    // The code is seeded before the screen opens, so the embedded list starts with one row and its
    // change and delete buttons can be used.
    Scalar(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE_OPERADORA (ID_PRESTADOR_EXECUTANTE, ID_OPERADORA, CODIGO) "
                          "VALUES (700, ?, 'U1')"),
           {unimed});
    TfrmPrestador_ExecutanteCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        auto *grid = w->findChild<QWidget *>(QStringLiteral("frmPrestadorOperadora"))->findChild<TSoftDBGrid *>();
        ASSERT_NE(grid, nullptr);
        // Reads the first row by field name, so the order of the grid columns does not matter.
        const auto celula = [grid](const char *campo) {
            return grid->GridModel()->index(0, grid->ColumnOfField(QString::fromLatin1(campo))).data().toString();
        };
        ASSERT_EQ(grid->GridModel()->rowCount(), 1);

        // The same insurer with a new code is no duplicate.
        NoProximoModal([](QWidget *c) {
            EXPECT_EQ(c->windowTitle(), QStringLiteral("Cadastro de Código na Operadora [Alterando]"));
            EXPECT_EQ(Filho<QLineEdit>(c, "edOPE_CODIGO")->text(), QStringLiteral("990001"));
            Digita(c, "edCODIGO", QStringLiteral("U1-b"));
            Grava(c);
        });
        BotaoCodigos(w, "btnAlterar")->click();
        ASSERT_EQ(grid->GridModel()->rowCount(), 1);
        EXPECT_EQ(celula("CODIGO"), QStringLiteral("U1-b"));
        EXPECT_EQ(celula("NOME_OPERADORA"), QStringLiteral("Unimed"));

        NoProximoModal([this](QWidget *c) {
            EXPECT_EQ(c->windowTitle(), QStringLiteral("Cadastro de Código na Operadora [Excluindo]"));
            notes->Answer(NotifyButton::Ok);
            Filho<QPushButton>(c, "btnAcao")->click();
        });
        BotaoCodigos(w, "btnExcluir")->click();
        // The list is back to empty, and the buttons that need a row must follow it.
        EXPECT_EQ(grid->GridModel()->rowCount(), 0);
        EXPECT_FALSE(BotaoCodigos(w, "btnAlterar")->isEnabled());
        EXPECT_FALSE(BotaoCodigos(w, "btnExcluir")->isEnabled());
        Filho<QPushButton>(w, "btnCancelar")->click();   // nothing changed: no question
    });
    p.Update(700);
    // The deletion raised the one message of the whole run; changing the code and cancelling the
    // provider screen raised none.
    EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("Apagar este registro?")});
    // The code is gone although the provider screen was cancelled: the code screen writes at once
    // and does not wait for the provider to be saved.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE_OPERADORA")).toInt(), 0);
}

TEST_F(PrestadorTelaTest, InsurerChosenWithF4FillsItsCode)
{
    // This insurer carries 000000 as its registry number. The field is then filled with the CNPJ,
    // 11222333000181, whereas an insurer registered as 990001 is shown by that number.
    InsereOperadora(QStringLiteral("000000"), QStringLiteral("11222333000181"), QStringLiteral("Sem Registro Saúde"));
    InserePrestador(700, QStringLiteral("Dr. Beto"), QStringLiteral("6"));
    // The code screen is opened directly for provider 700, without the provider screen around it.
    TfrmPrestadorOperadoraCRUDPresenter p(700);
    NoProximoModal([](QWidget *c) {
        // Armed inside the outer handler, because F4 below opens the finder over the code screen.
        NoProximoModal([](QWidget *f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Consultar Operadora"));
            QTest::keyClicks(Filho<QLineEdit>(f, "edSearchString"), QStringLiteral("Sem Registro"));
            QTest::keyClick(Filho<QLineEdit>(f, "edSearchString"), Qt::Key_Return);
        });
        auto *operadora = Filho<QLineEdit>(c, "edOPE_CODIGO");
        operadora->setFocus();
        QTest::keyClick(operadora, Qt::Key_F4);
        ModalHelper::Settle(50);
        // The finder took the activation. The code screen has to be active again before the focus
        // is read, and the focus must have moved on to the code.
        Ativa(c);
        EXPECT_EQ(operadora->text(), QStringLiteral("11222333000181"));
        EXPECT_EQ(QApplication::focusWidget(), c->findChild<QWidget *>(QStringLiteral("edCODIGO")));
        EXPECT_EQ(Filho<QLineEdit>(c, "edDescOperadora")->text(), QStringLiteral("Sem Registro Saúde"));
        Digita(c, "edCODIGO", QStringLiteral("B-1"));
        Grava(c);
    });
    p.InsertNew();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CODIGO FROM PRESTADOR_EXECUTANTE_OPERADORA WHERE ID_PRESTADOR_EXECUTANTE = 700"))
                  .toString(),
              QStringLiteral("B-1"));
}

TEST_F(PrestadorTelaTest, ListShowsTheCouncilAcronymAndEveryScreenIsRegistered)
{
    InserePrestador(801, QStringLiteral("Ana"), QStringLiteral("6"));
    // Names and keys rise together, so Ana is row 0 and Bia row 1 under either order. Councils 6
    // and 8 then have to show as CRM and CRO instead of their numbers.
    InserePrestador(802, QStringLiteral("Bia"), QStringLiteral("8"));
    TfrmPrestadorExecutanteListView lista;
    lista.show();
    ModalHelper::Settle();
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Lista de Prestadores de Serviço"));
    const int col = lista.dbgLista->ColumnOfField(QStringLiteral("CONSELHO"));
    ASSERT_GE(col, 0);
    EXPECT_EQ(lista.dbgLista->GridModel()->index(0, col).data().toString(), QStringLiteral("CRM"));
    EXPECT_EQ(lista.dbgLista->GridModel()->index(1, col).data().toString(), QStringLiteral("CRO"));
    // Changing and deleting need a current row, which the list must have without a click.
    EXPECT_TRUE(lista.btnAlterar->isEnabled());
    EXPECT_TRUE(lista.btnExcluir->isEnabled());

    // Screens are looked up by class name in the registry, so a screen renamed or left out of the
    // registration shows up here under its name.
    for (const char *nome : {"TfrmPrestadorExecutanteListView", "TfrmPrestador_ExecutanteCRUDView",
                             "TfrmPrestadorOperadoraCRUDView", "TfrmPrestadorExecutanteFindView",
                             "TfrmContratado_SolicitanteCRUDView", "TfrmProfissional_SolicitanteCRUDView",
                             "TfrmLocal_AtendimentoCRUDView", "TfrmProfissional_ExecutanteCRUDView",
                             "TfrmContratadoSolicitanteFindView", "TfrmProfissionalSolicitanteFindView",
                             "TfrmLocalAtendimentoFindView", "TfrmProfissionalExecutanteFindView"})
        EXPECT_TRUE(RegistroTelas::Registrado(QString::fromLatin1(nome))) << nome;
}

TEST_F(PrestadorTelaTest, ListChangesAndDeletesThroughTheProviderScreen)
{
    InserePrestador(801, QStringLiteral("Ana"), QStringLiteral("6"));
    InserePrestador(802, QStringLiteral("Bia"), QStringLiteral("8"));
    // Spoils the CBOS after the insert, giving a stored row that the screen itself would not have
    // accepted.
    Scalar(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET CBOS = '000000' WHERE ID_PRESTADOR_EXECUTANTE = 801"));
    TfrmPrestadorExecutanteListView lista;
    lista.show();
    ModalHelper::Settle();

    // A stored provider that no longer passes shows its message at once.
    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Prestadores de Serviço [Alterando]"));
        EXPECT_TRUE(Mensagem(w, "lblCBOS").startsWith(QStringLiteral("CBOS inválido"))) << Mensagem(w, "lblCBOS").toStdString();
        EXPECT_EQ(Mensagem(w, "lblNOME"), QString());
        Filho<QPushButton>(w, "btnCancelar")->click();   // nothing changed: no question
    });
    // Works on the current row, which is Ana, the first one, as nothing was selected; the count
    // for key 801 at the end confirms it.
    lista.btnAlterar->click();
    // The failing CBOS shows on its label alone: opening and cancelling raise no message.
    EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();

    NoProximoModal([this](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Prestadores de Serviço [Excluindo]"));
        notes->Answer(NotifyButton::Ok);
        Filho<QPushButton>(w, "btnAcao")->click();
    });
    lista.btnExcluir->click();
    EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("Apagar este registro?")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE WHERE ID_PRESTADOR_EXECUTANTE = 801")).toInt(), 0);
    // The list has to reload after the deletion, leaving Bia.
    EXPECT_EQ(lista.dbgLista->GridModel()->rowCount(), 1);
}

// The appeal screens driven by the keyboard: the list of medical and dental
// appeals, the appeal with its protocol defences or its guides, the guide
// with its whole-guide defences or its items, the item with its defence;
// printing, checking and sending the stored appeal (to the test server).
#include "ui/guides/GuiaTelaFixture.h"

#include "shell/ufrmSelectViewFilesTiss.h"
#include "exchange/MensagensTeste.h"
#include "exchange/OperadoraTeste.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/ui/uRecursoGlosaDefesaListViewPresenter.h"
#include "exchange/ui/ufrmRECURSO_DEFESACRUDViewPresenter.h"
#include "exchange/ui/uValidacaoXMLView.h"
#include "exchange/ui/ufrmEnvioWSDL.h"
#include "exchange/ui/ufrmRECURSO_GLOSACRUDPresenter.h"
#include "exchange/ui/ufrmRECURSO_GLOSAListView.h"
#include "exchange/ui/ufrmRECURSO_GUIACRUDPresenter.h"
#include "exchange/ui/ufrmRECURSO_GUIA_ITEMCRUDPresenter.h"
#include "exchange/ui/ufrmRECURSO_GUIA_ITEM_ODONTOCRUDPresenter.h"
#include "models/udmRECURSO_GUIA_ITEM.h"
#include "support/HttpTestServer.h"
#include "support/MensagensTeste.h"
#include "tiss/TissTestSupport.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/xml/uTextoLatin1.h"
#include "ui/uRegistroTelas.h"
#include "ui/SoftDBGrid.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <functional>

namespace {

// Decodes as UTF-8, so accented text compares correctly. It also takes a const char pointer known
// only at run time, such as a field of a case table, where QStringLiteral needs a literal.
QString S(const char *t) { return QString::fromUtf8(t); }

// The check's windows, as the user would see them: how many of each.
class JanelasValidacao : public ITissValidacaoView {
public:
    // The two pointers are borrowed from the fixture. The view factory makes a new object each
    // time it is called, so the count and the messages have to live outside the view to be read
    // after it is gone.
    JanelasValidacao(int *v, QStringList *e) : m_validos(v), m_erros(e) {}
    void MostrarErros(const QString &, const QList<TErroXML> &erros, bool) override
    {
        // Messages are appended to what is already there, so a test that checks more than once
        // clears the list between cases.
        for (const TErroXML &x : erros) *m_erros << x.Mensagem;
    }
    // Only a count is kept: a test expecting one clean check compares with 1, and one expecting a
    // refusal compares with 0.
    void MostrarSucesso() override { ++*m_validos; }

private:
    int *m_validos;
    QStringList *m_erros;
};

// One kind of appeal as the tests need it: "nome" labels traces and pictures, "tipo" goes to the
// presenters, "lista" is the name under which the list screen is created, and "odonto" selects the
// extra dental steps and the S or N stored in the ODONTO column.
struct Especie {
    const char *nome;
    TTipoRecurso tipo;
    const char *lista;
    bool odonto;
};
// The case tables hold references to these two constants rather than copies, so they must stay at
// namespace scope and outlive each test.
const Especie kMedico{"medical", TTipoRecurso::trMedico, "TfrmRECURSO_GLOSAListView", false};
const Especie kOdonto{"dental", TTipoRecurso::trOdontologico, "TfrmRECURSO_GLOSA_ODONTOListView", true};

class RecursoTelaTest : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the statements below change rows that must already be
        // in the database.
        GuiaTelaTest::SetUp();
        // The program keeps its one registration under key 1, with its codes at the insurers.
        Exec(QStringLiteral("UPDATE CONTRATADO SET ID_CONTRATADO = 1"));
        // Both tables move to key 1 together so the insurer's code still belongs to the same
        // registration. RecursoGravado writes ID_CONTRATADO 1 and DigitaRecurso types "1", so both
        // depend on this.
        Exec(QStringLiteral("UPDATE CONTRATADO_OPERADORA SET ID_CONTRATADO = 1"));
        server.listen();
        // Each request gets the same canned answer whatever it holds. What was posted is judged
        // from server.requests, not from the answer.
        server.handler = [](const TestEnv::HttpRequestSeen &) { return TestEnv::HttpAnswer::xml(MensagensTeste::Resposta()); };
        // Replaces the print viewer with a lambda that keeps the message as text, one entry for
        // each print. The viewer it replaces is returned and kept in "anterior", which TearDown
        // needs to put it back.
        anterior = InstalaPreviewTISS([this](const TArquivoTISS &a, QWidget *) { impressos << XMLDeBytes(a.Bytes); });
        // The views built here write into this fixture's own counters, so a check leaves its
        // result in validos and errosXSD without opening a window.
        TDM_ValidacaoXML_TISS::SetViewFactory([this] { return std::make_unique<JanelasValidacao>(&validos, &errosXSD); });
    }
    void TearDown() override
    {
        // The factory and the preview installed by SetUp both capture this fixture, which is
        // destroyed after its test. Left in place, the next check or print would write through a
        // dangling pointer.
        TDM_ValidacaoXML_TISS::SetViewFactory([] { return std::make_unique<TValidacaoXMLView>(); });
        InstalaPreviewTISS(anterior);
        GuiaTelaTest::TearDown();
    }

    static qint64 Sequencia()
    {
        // In Firebird GEN_ID with a step of 0 reads the generator without advancing it, so the
        // tests can compare the number before and after without drawing one themselves.
        return Scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong();
    }
    // The argument is pasted straight after FROM, so callers can pass a table name followed by a
    // JOIN or WHERE, as several checks below do. It is meant for fixed text or keys the test made
    // itself.
    static int Conta(const char *tabela) { return Scalar(S("SELECT COUNT(*) FROM ") + S(tabela)).toInt(); }

    std::unique_ptr<TfrmCUSTOM_RECURSO_GLOSAListView> AbreLista(const Especie &t)
    {
        // The screen is created through its registered name and arrives as a plain widget. If the
        // cast fails, "w" still owns it and frees it on return, and the caller gets nullptr, which
        // it has to assert on.
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(S(t.lista));
        auto *l = qobject_cast<TfrmCUSTOM_RECURSO_GLOSAListView *>(w.get());
        EXPECT_TRUE(l) << t.lista;
        if (!l) return nullptr;
        // Ownership moves from the widget pointer to the typed one. Releasing only after the cast
        // has succeeded means there is one owner at each moment and the list is not freed twice.
        w.release();
        std::unique_ptr<TfrmCUSTOM_RECURSO_GLOSAListView> lista(l);
        lista->show();
        // Focus and key presses go to the active window, so the list must be active before a test
        // drives it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(lista.get()));
        QApplication::processEvents();
        return lista;
    }
    static int LinhasDaLista(TfrmCUSTOM_RECURSO_GLOSAListView &l)
    {
        const Dataset &ds = l.Model().DataSet();
        // A closed dataset gives -1, so a list that never ran its search is not mistaken for one
        // that found nothing, which gives 0.
        return ds.Active() ? ds.RecordCount() : -1;
    }
    static QString ColunaDaLista(TfrmCUSTOM_RECURSO_GLOSAListView &l, const char *campo)
    {
        // Reads the record the list stands on, so the caller must know which row is current.
        // Trimming keeps trailing padding from failing a comparison.
        return l.Model().FieldByName(S(campo)).AsString().trimmed();
    }

    // The appeal's own fields, typed as the clerk does.
    static void DigitaRecurso(QWidget *w, const char *objeto)
    {
        // The register typed here is that of the fixture's insurer. The tests later look for the
        // same 123456 in the list's REGISTRO_ANS column and in the folder name under TRANSMISSAO.
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edID_CONTRATADO", QStringLiteral("1"));
        EscolheCodigo(w, "edOBJETO_RECURSO", S(objeto));
        Digita(w, "edNRO_RECURSO_OPERADORA", QStringLiteral("OP-9"));
        Digita(w, "edNUMERO_LOTE", QStringLiteral("77"));
        Digita(w, "edNUMERO_PROTOCOLO", QStringLiteral("1234"));
        // The comma is the decimal sign. The total matches the two items that DigitaItem enters in
        // the guide cases: 60,25 + 60,25 = 120,50.
        Digita(w, "edVALOR_TOTAL", QStringLiteral("120,50"));
        DigitaData(w, "edDATA_RECURSO", QDate(2026, 12, 10));
    }
    // One appealed item with its defence.
    static void DigitaItem(QWidget *w, bool odonto, int dia, const QString &justificativa)
    {
        // The day is a parameter so that two items of the same guide differ in date. Days 3 and 4
        // both fall before the appeal's own date of 10 December 2026.
        DigitaData(w, "edDATA_INI", QDate(2026, 11, dia));
        // The table comes before the code because a procedure is looked up within a table; with
        // none chosen, F4 in the code field opens the table list instead of the finder.
        EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        Digita(w, "edPROC_CODIGO", QStringLiteral("10101012"));
        // Quantity, tooth and face are filled in on the dental item screen only; the medical case
        // goes straight on to the value.
        if (odonto) {
            Digita(w, "edQUANTIDADE", QStringLiteral("1"));
            EscolheCodigo(w, "edDENTE", QStringLiteral("11"));
            Digita(w, "edFACE", QStringLiteral("ol"));
        }
        Digita(w, "edVALOR_RECUSADO", QStringLiteral("60,25"));
        EscolheCodigo(w, "edTIPO_GLOSA", QStringLiteral("1001"));
        Digita(w, "edJUSTIFICATIVA", justificativa);
    }
    // An appeal of the fixture's insurer stored as the screens store it.
    int RecursoGravado(bool odonto, const char *objeto, int operadora = 0)
    {
        // Writes the appeal directly, with no guide and no defence, so by itself it is not enough
        // to build a message. Passing 0 as the insurer means the fixture's idOperadora. The
        // provider's number 000000555 is what the refusal texts quote later.
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO RECURSO_GLOSA (ID_RECURSO_GLOSA, ID_OPERADORA, ID_CONTRATADO, ODONTO, NRO_RECURSO_PRESTADOR, "
                              "OBJETO_RECURSO, NUMERO_LOTE, NUMERO_PROTOCOLO, VALOR_TOTAL, DATA_RECURSO) "
                              "VALUES (GEN_ID(GEN_RECURSO_GLOSA_ID, 1), ?, 1, ?, '000000555', ?, '77', '1234', 10, '2026-12-01') "
                              "RETURNING ID_RECURSO_GLOSA"),
               {operadora ? operadora : idOperadora, odonto ? S("S") : S("N"), S(objeto)});
        // RETURNING gives back the key the generator drew, as row 0, column 0 of the result.
        return q.value(0, 0).toInt();
    }
    int GuiaGravada(int recurso)
    {
        // The key goes in as 0 and the one really stored is read back through RETURNING, so
        // callers must use the result. SENHA and NRO_GUIA_OPERADORA are left null, and later
        // checks count on that to see whether a refused or cancelled edit leaked into the table.
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO RECURSO_GUIA (ID_RECURSO_GUIA, ID_RECURSO_GLOSA, NRO_GUIA_PRESTADOR, NOME_BENEFICIARIO) "
                              "VALUES (0, ?, '555', 'Maria') RETURNING ID_RECURSO_GUIA"),
               {recurso});
        return q.value(0, 0).toInt();
    }
    // An appealed item with its defence.
    int ItemGravado(int recurso, int guia, const QString &justificativa)
    {
        // Two inserts in a fixed order: the item first, because the defence needs its key. The
        // start date of 3 November 2026 and the value 5 are the base that the refusal cases at the
        // end of the file spoil one at a time.
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO RECURSO_GUIA_ITEM (ID_RECURSO_GUIA_ITEM, ID_RECURSO_GUIA, DATA_INI, PROCEDIMENTO_TABELA, "
                              "PROCEDIMENTO_CODIGO, VALOR_RECUSADO) VALUES (0, ?, '2026-11-03', '22', '10101012', 5) "
                              "RETURNING ID_RECURSO_GUIA_ITEM"),
               {guia});
        const int item = q.value(0, 0).toInt();
        // The defence carries the keys of the appeal, the guide and the item. A defence of the
        // whole guide leaves the item key null, and one of the protocol leaves the guide key null
        // as well; the counts and updates below tell them apart that way.
        Exec(QStringLiteral("INSERT INTO RECURSO_DEFESA (ID_RECURSO_DEFESA, ID_RECURSO_GLOSA, ID_RECURSO_GUIA, ID_RECURSO_GUIA_ITEM, "
                            "TIPO_GLOSA, JUSTIFICATIVA) VALUES (0, ?, ?, ?, '1001', ?)"),
             {recurso, guia, item, justificativa});
        return item;
    }
    // The send window, sending at once and closed afterwards; its transcript.
    void NaJanelaDeEnvio(QString *transcricao)
    {
        // Only arms the handler, so it must be called before the button that opens the window is
        // pressed. The string pointed to is filled while that press is still running and has to
        // outlive it.
        NoProximoModal([transcricao](QWidget *w) {
            auto *botao = Filho<QPushButton>(w, "Button1");
            if (!botao) return;
            // The same button is pressed twice: the first click sends, the second closes. The
            // transcript is read in between, while the window and its text still exist.
            QTest::mouseClick(botao, Qt::LeftButton);
            if (auto *status = Filho<QPlainTextEdit>(w, "mmoStatus")) *transcricao = status->toPlainText();
            QTest::mouseClick(botao, Qt::LeftButton);
        });
    }

    TestEnv::HttpTestServer server;
    // The preview that was in place before SetUp, held only so that TearDown can install it again.
    TPreviewTISS anterior;
    QStringList impressos;
    int validos = 0;
    QStringList errosXSD;
};

// An appeal of each object, medical and dental, typed with its protocol
// defence or with a guide of two items (each with its defence), all added
// while the appeal and the guide are new; then listed, printed, checked
// and sent to the insurer's endpoint.
TEST_F(RecursoTelaTest, RecursoDigitadoGravadoListadoImpressoValidadoEEnviado)
{
    // The service name must be exactly this one for the send to find the address; with an endpoint
    // of another name the appeal goes to the clipboard path tested further down.
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Recurso Glosa"), server.url());
    // Object "2" is an appeal of guides and "1" an appeal of the protocol, so the four rows cover
    // both kinds with both objects.
    struct Caso {
        const Especie &tipo;
        const char *objeto;
    } casos[] = {{kMedico, "2"}, {kOdonto, "2"}, {kMedico, "1"}, {kOdonto, "1"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo.nome) + " object " + c.objeto);
        // Deleting the appeals is relied on to take their guides, items and defences too, because
        // the counts after each case assume that the tables started empty.
        Exec(QStringLiteral("DELETE FROM RECURSO_GLOSA"));
        // The cases share one fixture, and SetUp does not run between them, so whatever the fake
        // preview, check and server recorded has to be cleared by hand.
        impressos.clear();
        validos = 0;
        errosXSD.clear();
        server.requests.clear();
        auto lista = AbreLista(c.tipo);
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Lista de RECURSOS DE GLOSA"));
        EXPECT_EQ(lista->cbOperadoras->itemText(0), QStringLiteral(" TODAS"));
        EXPECT_EQ(LinhasDaLista(*lista), 0);
        // An empty list takes only a new appeal.
        EXPECT_TRUE(lista->btnIncluir->isEnabled());
        for (QPushButton *b : {lista->btnAlterar, lista->btnExcluir, lista->btnImprimir, lista->btnValidar, lista->btnEnviar})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        const bool guias = QLatin1String(c.objeto) == QLatin1String("2");

        // Proves that the handler ran. If the screen never opened, the expectations inside the
        // lambda would simply be skipped and the case could pass without testing anything.
        bool viu = false;
        NoProximoModal([&](QWidget *w) {
            viu = true;
            EXPECT_EQ(w->windowTitle().section(u' ', 0, 4), QStringLiteral("Cadastro de RECURSO DE GLOSA"));
            // The cursor must start in the register field, where the clerk begins typing.
            EXPECT_EQ(QApplication::focusWidget(), Filho<QWidget>(w, "edOPE_CODIGO"));
            DigitaRecurso(w, c.objeto);
            // An empty message at the label means the register was accepted. The three texts after
            // it come from the insurer and the registration found by the typed codes, so they also
            // show that the lookups ran.
            EXPECT_EQ(Mensagem(w, "lblOPE_CODIGO"), QString());
            EXPECT_EQ(Texto(w, "dbtxtNOME_FANTASIA"), QStringLiteral("Saúde Boa"));
            EXPECT_EQ(Texto(w, "dbtxtCODIGO_OPERADORA"), QStringLiteral("C77"));
            EXPECT_EQ(Texto(w, "dbtxtNOME"), QStringLiteral("Clínica Teste"));
            if (guias) {
                // The screens nest: the appeal's list opens a guide, whose lists open a defence or
                // an item. Each inner handler saves and closes its own screen before the outer one
                // goes on, so the row counts that follow see the finished rows.
                Inclui(w, "tbsRecursoGuia", [&](QWidget *g) {
                    Digita(g, "edNRO_GUIA_PRESTADOR", QStringLiteral("555"));
                    // A dental guide needs a defence of the whole guide besides those of its
                    // items, since saving one without it is refused. The medical case skips both
                    // this and the beneficiary's name.
                    if (c.tipo.odonto) {
                        Digita(g, "edNOME_BENEFICIARIO", QStringLiteral("Maria & João"));
                        // A dental guide carries its own glosa code beside its items'.
                        Inclui(g, "tbsGuiaCompleta", [&](QWidget *d) {
                            EscolheCodigo(d, "edTIPO_GLOSA", QStringLiteral("1301"));
                            Digita(d, "edJUSTIFICATIVA", QStringLiteral("Guia inteira"));
                            Fotografa(d, S("recurso-defesa-guia"));
                            Grava(d);
                        });
                        EXPECT_EQ(Linhas(g, "tbsGuiaCompleta"), 1);
                    }
                    // The text holds & and < > on purpose. They have to be stored raw, as 'Item &
                    // <3>' for day 3, and still yield a message that passes the schema check after
                    // the send.
                    for (int dia : {3, 4})
                        Inclui(g, "tbsGuiaItens", [&](QWidget *i) {
                            DigitaItem(i, c.tipo.odonto, dia, QStringLiteral("Item & <%1>").arg(dia));
                            Fotografa(i, S("recurso-item-") + S(c.tipo.nome));
                            Grava(i);
                        });
                    EXPECT_EQ(Linhas(g, "tbsGuiaItens"), 2);
                    Fotografa(g, S("recurso-guia-") + S(c.tipo.nome));
                    Grava(g);
                });
                EXPECT_EQ(Linhas(w, "tbsRecursoGuia"), 1);
            } else {
                Inclui(w, "tbsRecursoProtocolo", [&](QWidget *d) {
                    // The glosa codes of the list, each with its text: those 4.03.00 accepts.
                    auto *glosas = Filho<QComboBox>(d, "edTIPO_GLOSA");
                    // An ASSERT inside a lambda leaves only the lambda, not the test. It protects
                    // the lines below from a null combo box, but the code after the modal still
                    // runs.
                    ASSERT_TRUE(glosas);
                    EXPECT_GE(glosas->count(), 760);
                    // findData gives -1 when no entry has that code, so this states that 5085 is
                    // not offered.
                    EXPECT_EQ(glosas->findData(QStringLiteral("5085")), -1);
                    EXPECT_GE(glosas->findText(QStringLiteral("1001 - NÚMERO DA CARTEIRA INVÁLIDO")), 0);
                    EscolheCodigo(d, "edTIPO_GLOSA", QStringLiteral("1002"));
                    Digita(d, "edJUSTIFICATIVA", QStringLiteral("Protocolo & <revisto>"));
                    Fotografa(d, S("recurso-defesa-protocolo"));
                    Grava(d);
                });
                EXPECT_EQ(Linhas(w, "tbsRecursoProtocolo"), 1);
            }
            Fotografa(w, S("recurso-") + S(c.tipo.nome) + S("-objeto-") + S(c.objeto));
            Grava(w);
        });
        // The press does not return until the modal screen has closed, so by the next line the
        // whole handler above has run and the appeal has been saved.
        Aperta(lista->btnIncluir);
        ASSERT_TRUE(viu);
        EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();

        // Stored as typed, listed with its insurer.
        ASSERT_EQ(LinhasDaLista(*lista), 1);
        EXPECT_EQ(ColunaDaLista(*lista, "REGISTRO_ANS"), QStringLiteral("123456"));
        EXPECT_EQ(ColunaDaLista(*lista, "OPERADORA_NOME"), QStringLiteral("Saúde Boa"));
        EXPECT_EQ(ColunaDaLista(*lista, "NUMERO_LOTE"), QStringLiteral("77"));
        EXPECT_EQ(ColunaDaLista(*lista, "ODONTO"), c.tipo.odonto ? QStringLiteral("S") : QStringLiteral("N"));
        // These counts rise only in the guide cases: one guide with two items. A protocol appeal
        // must leave both tables empty.
        EXPECT_EQ(Conta("RECURSO_GUIA"), guias ? 1 : 0);
        EXPECT_EQ(Conta("RECURSO_GUIA_ITEM"), guias ? 2 : 0);
        // The dental guide appeal has one defence for the guide and one for each of two items,
        // which makes 3; the medical one has only the items' 2; a protocol appeal has its single
        // defence.
        EXPECT_EQ(Conta("RECURSO_DEFESA"), guias ? (c.tipo.odonto ? 3 : 2) : 1);
        // A defence of the protocol is recognised by having neither a guide nor an item key; 1002
        // is the code chosen on its screen.
        if (!guias)
            EXPECT_EQ(Conta("RECURSO_DEFESA WHERE ID_RECURSO_GUIA IS NULL AND ID_RECURSO_GUIA_ITEM IS NULL AND TIPO_GLOSA = '1002'"), 1);
        else
            EXPECT_EQ(Conta("RECURSO_DEFESA D JOIN RECURSO_GUIA_ITEM I ON I.ID_RECURSO_GUIA_ITEM = D.ID_RECURSO_GUIA_ITEM "
                            "WHERE D.JUSTIFICATIVA = 'Item & <3>'"),
                      1);
        FotoTela::Fotografa(lista.get(), S("recurso-lista-") + S(c.tipo.nome));

        // Print and check draw no sequence number; the print is the message in the viewer.
        const qint64 antes = Sequencia();
        Aperta(lista->btnImprimir);
        // A second print shows that printing can be repeated: each press yields its own message
        // and neither moves the sequence.
        Aperta(lista->btnImprimir);
        ASSERT_EQ(impressos.size(), 2) << notes->Texts().join(u'|').toStdString();
        // The printed message carries 0 where a sent one has its sequence number, which shows that
        // no number was drawn for it.
        EXPECT_TRUE(impressos.front().contains(QStringLiteral("<ans:sequencialTransacao>0</ans:sequencialTransacao>")));
        EXPECT_TRUE(impressos.front().contains(QStringLiteral("<ans:tipoTransacao>RECURSO_GLOSA</ans:tipoTransacao>")));
        TestEnv::SaveMessage(impressos.front(), S(c.tipo.nome) + S("-objeto-") + S(c.objeto));
        Aperta(lista->btnValidar);
        EXPECT_EQ(validos, 1);
        EXPECT_TRUE(errosXSD.isEmpty()) << errosXSD.join(u'|').toStdString();
        EXPECT_EQ(Sequencia(), antes);

        // The send validates, saves with the next sequence number and posts it.
        QString transcricao;
        // Armed before the press, because the send window opens and closes while Aperta is still
        // running.
        NaJanelaDeEnvio(&transcricao);
        Aperta(lista->btnEnviar);
        EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
        EXPECT_EQ(Sequencia(), antes + 1);
        // ASSERT rather than EXPECT, since front() on an empty list is undefined.
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_TRUE(server.requests.front().body.contains("RECURSO_GLOSA"));
        EXPECT_TRUE(transcricao.contains(QStringLiteral("SUCESSO"))) << transcricao.toStdString();
        // The saved messages are kept in one folder for each insurer, named after its register.
        const QDir pasta(folder->path() + QStringLiteral("/TRANSMISSAO/123456"));
        const QStringList arquivos = pasta.entryList({QStringLiteral("*.xml")}, QDir::Files);
        ASSERT_EQ(arquivos.size(), 1);
        // The file name starts with the sequence number padded to 20 digits. If the generator
        // stood at 6, the send draws 7 and the name begins with nineteen zeros, a 7 and an
        // underscore.
        EXPECT_TRUE(arquivos.front().startsWith(QStringLiteral("%1_").arg(antes + 1, 20, 10, QChar(u'0')))) << arquivos.front().toStdString();
        QFile f(pasta.filePath(arquivos.front()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString enviado = XMLDeBytes(f.readAll());
        // The file as saved is checked against the schema again, independently of the program's
        // own check. An empty string means that no error was found.
        EXPECT_EQ(ErrosXSD(enviado, VersaoTISSArquivo(430)), QString());
        // The element name has to follow the kind of appeal for both objects, and the protocol
        // block on the next line has to appear exactly when there are no guides.
        EXPECT_EQ(enviado.contains(QStringLiteral("guiaRecursoGlosaOdonto")), c.tipo.odonto);
        EXPECT_EQ(enviado.contains(QStringLiteral("<ans:recursoProtocolo>")), !guias);
        // Removed so that the next case finds one file again; the folder is shared by the four
        // cases and the check above asks for exactly one.
        QFile::remove(pasta.filePath(arquivos.front()));
        lista->close();
    }
}


// The item's full check holds every field the message needs: an item
// without its justification, its glosa code or its appealed value gets the
// error box and the screen stays open, whether the field was visited or not.
TEST_F(RecursoTelaTest, ItemIncompletoMostraOAvisoEFicaAberto)
{
    // "falta" names the control to leave out, and is compared with each field name while the form
    // is filled in. "label" is where the message must appear, which is not the same control.
    struct Caso {
        const Especie &tipo;
        const char *falta;   // the control left untouched
        const char *label;
        const char *mensagem;
    } casos[] = {
        {kMedico, "edJUSTIFICATIVA", "lblJUSTIFICATIVA", "A Justificativa é obrigatória"},
        {kMedico, "edTIPO_GLOSA", "lblTIPO_GLOSA", "Tipo de Glosa inválido"},
        {kMedico, "edVALOR_RECUSADO", "lblVALOR_RECUSADO", "Valor Recursado é obrigatório"},
        {kOdonto, "edJUSTIFICATIVA", "lblJUSTIFICATIVA", "A Justificativa é obrigatória"},
        {kOdonto, "edTIPO_GLOSA", "lblTIPO_GLOSA", "Tipo de Glosa inválido"},
        {kOdonto, "edVALOR_RECUSADO", "lblVALOR_RECUSADO", "Valor Recursado é obrigatório"},
    };
    // One stored guide serves as parent for the six cases. None of them manages to save an item,
    // so nothing builds up and the counts at the end of each case can ask for 0.
    const int recurso = RecursoGravado(false, "2");
    const int guia = GuiaGravada(recurso);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo.nome) + " without " + c.falta);
        std::unique_ptr<TCustomRECURSO_GUIA_ITEMCRUDPresenter> p;
        // The presenter is built for the kind under test with the keys of the appeal and the
        // guide, which the new item would be stored under.
        if (c.tipo.odonto) p = std::make_unique<TfrmRECURSO_GUIA_ITEM_ODONTOCRUDPresenter>(recurso, guia);
        else p = std::make_unique<TfrmRECURSO_GUIA_ITEMCRUDPresenter>(recurso, guia);
        notes->Clear();
        bool viu = false;
        NoProximoModal([&](QWidget *w) {
            viu = true;
            DigitaData(w, "edDATA_INI", QDate(2026, 11, 3));
            EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
            Digita(w, "edPROC_CODIGO", QStringLiteral("10101012"));
            EXPECT_EQ(Texto(w, "edDescProcedimento"), QStringLiteral("Procedimento 10101012"));
            // Quantity is filled in for the dental item so that the field named by the case is the
            // one missing.
            if (c.tipo.odonto) Digita(w, "edQUANTIDADE", QStringLiteral("1"));
            if (QLatin1String(c.falta) != QLatin1String("edVALOR_RECUSADO")) Digita(w, "edVALOR_RECUSADO", QStringLiteral("60,25"));
            if (QLatin1String(c.falta) != QLatin1String("edTIPO_GLOSA")) EscolheCodigo(w, "edTIPO_GLOSA", QStringLiteral("1001"));
            // The missing justification is visited and left empty, while a missing code or value
            // is never touched. Between them the cases cover both a check made on leaving a field
            // and one made only at saving.
            if (QLatin1String(c.falta) != QLatin1String("edJUSTIFICATIVA")) Digita(w, "edJUSTIFICATIVA", QStringLiteral("x"));
            else Digita(w, "edJUSTIFICATIVA", QString());
            Grava(w);
            QApplication::processEvents();
            // After a refused save the active modal widget must still be this screen; had it
            // closed, there would be another or none.
            EXPECT_EQ(QApplication::activeModalWidget(), w) << "the screen stays open";
            EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Há erros - Verifique os campos destacados em vermelho")))
                << notes->Texts().join(u'|').toStdString();
            EXPECT_EQ(Mensagem(w, c.label), S(c.mensagem));
            // The handler has to close the screen itself, since the save was refused. Otherwise
            // InsertNew below would wait without end.
            Fecha(w);
        });
        p->InsertNew();
        EXPECT_TRUE(viu);
        // Neither half may be stored: an item saved without its defence would be as wrong as a
        // defence without its item.
        EXPECT_EQ(Conta("RECURSO_GUIA_ITEM"), 0);
        EXPECT_EQ(Conta("RECURSO_DEFESA"), 0);
    }
}

// F4 opens the insurer finder in the register, the contratado finder in
// "Código:" and the procedure finder in the item's code, or drops the table
// list down while no table is chosen; the register typed is checked.
TEST_F(RecursoTelaTest, LocalizadoresF4ERegistroDaOperadora)
{
    {
        // The braces end this presenter before the item screen is tested below.
        TfrmRECURSO_GLOSACRUDPresenter p(TTipoRecurso::trMedico);
        NoProximoModal([&](QWidget *w) {
            Digita(w, "edOPE_CODIGO", QStringLiteral("999999"));
            EXPECT_TRUE(Mensagem(w, "lblOPE_CODIGO").startsWith(QStringLiteral("OPERADORA inválida"))) << Mensagem(w, "lblOPE_CODIGO").toStdString();
            // An unknown register must also leave the key at 0, so that the appeal cannot keep
            // pointing at some insurer while the field shows an error.
            EXPECT_EQ(p.Model().FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), 0);
            // Typing a known register afterwards must both clear the message and set the key,
            // which shows that the refusal does not stick.
            Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
            EXPECT_FALSE(Mensagem(w, "lblOPE_CODIGO").contains(QStringLiteral("inválida")));
            EXPECT_EQ(p.Model().FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), idOperadora);
            EXPECT_EQ(Texto(w, "dbtxtNOME_FANTASIA"), QStringLiteral("Saúde Boa"));

            // The insurer finder starts on the insurer typed; its choice is the register.
            auto *op = Filho<QLineEdit>(w, "edOPE_CODIGO");
            op->setFocus();
            op->selectAll();
            // The second insurer's register is typed without leaving the field, so F4 is pressed
            // on text that has not been confirmed yet.
            Tecla(op, QStringLiteral("654321"));
            bool aberto = false;
            NoProximoModal([&](QWidget *f) {
                aberto = true;
                // Return in the search box accepts the row the finder stands on. Since nothing
                // else is typed there, the result shows where the finder started.
                QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("edSearchString")), Qt::Key_Return);
            });
            QTest::keyClick(op, Qt::Key_F4);
            EXPECT_TRUE(aberto);
            // The finder took the focus when it opened, so the screen has to be made active again
            // before more keys are sent to it.
            Reativa(w);
            EXPECT_EQ(p.Model().FieldByName(QStringLiteral("OPE_CODIGO")).AsString().trimmed(), QStringLiteral("654321"));

            auto *contratado = Filho<QLineEdit>(w, "edID_CONTRATADO");
            contratado->setFocus();
            // The flag is reused for the second finder, so it must go back to false or the first
            // opening would count for both.
            aberto = false;
            NoProximoModal([&](QWidget *f) {
                aberto = true;
                QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("edSearchString")), Qt::Key_Return);
            });
            QTest::keyClick(contratado, Qt::Key_F4);
            EXPECT_TRUE(aberto);
            Reativa(w);
            EXPECT_EQ(p.Model().FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger(), 1);
            EXPECT_EQ(Texto(w, "dbtxtNOME"), QStringLiteral("Clínica Teste"));
            Fecha(w);
        });
        p.InsertNew();
    }

    const int recurso = RecursoGravado(false, "2");
    const int guia = GuiaGravada(recurso);
    TfrmRECURSO_GUIA_ITEMCRUDPresenter p(recurso, guia);
    NoProximoModal([&](QWidget *w) {
        auto *tabela = Filho<QComboBox>(w, "edPROCEDIMENTO_TABELA");
        auto *codigo = Filho<QLineEdit>(w, "edPROC_CODIGO");
        ASSERT_TRUE(tabela && codigo);
        codigo->setFocus();
        // With no table chosen, F4 must drop the table list and leave this screen as the active
        // modal. A finder opening here would have no table to search in.
        QTest::keyClick(codigo, Qt::Key_F4);
        QApplication::processEvents();
        EXPECT_TRUE(tabela->view()->isVisible()) << "the table list drops down";
        EXPECT_EQ(QApplication::activeModalWidget(), w) << "no finder without a table";
        // The open popup would swallow the keys that follow, so it is closed and the window made
        // active before going on.
        tabela->hidePopup();
        Reativa(w);
        EscolheCodigo(w, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        codigo->setFocus();
        codigo->selectAll();
        Tecla(codigo, QStringLiteral("40302016"));
        bool aberto = false;
        NoProximoModal([&](QWidget *f) {
            aberto = true;
            QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("edSearchString")), Qt::Key_Return);
        });
        QTest::keyClick(codigo, Qt::Key_F4);
        EXPECT_TRUE(aberto);
        Reativa(w);
        // The finder's choice comes back as the same code that was typed, with no message at the
        // label and with the description that belongs to it.
        EXPECT_EQ(p.Model().FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).AsString(), QStringLiteral("40302016"));
        EXPECT_EQ(Mensagem(w, "lblProcedimento"), QString());
        EXPECT_EQ(Texto(w, "edDescProcedimento"), QStringLiteral("Procedimento 40302016"));
        Fecha(w);
    });
    p.InsertNew();
}

// The list shows the appeals of its kind, newest first, of every insurer
// with " TODAS" or of the insurer chosen; Enter in the combo and F3 search again.
TEST_F(RecursoTelaTest, FiltroDaListaPorOperadora)
{
    // The keys are drawn in this order, so newest first means a2, b, a1. The dental appeal stored
    // last must not show up in the medical list, even though it is the newest.
    const int a1 = RecursoGravado(false, "1");
    const int b = RecursoGravado(false, "1", idOperadora330);
    const int a2 = RecursoGravado(false, "1");
    RecursoGravado(true, "1");
    auto lista = AbreLista(kMedico);
    ASSERT_TRUE(lista);
    auto chaves = [&] {
        QList<int> r;
        Dataset &ds = lista->Model().DataSet();
        // Walks the whole dataset and then returns to the first row, because ColunaDaLista and the
        // list's buttons work on the current record. Left at the end, they would have no row under
        // them.
        for (ds.First(); !ds.Eof(); ds.Next()) r << ds.FieldByName(QStringLiteral("ID_RECURSO_GLOSA")).AsInteger();
        ds.First();
        return r;
    };
    EXPECT_EQ(chaves(), (QList<int>{a2, b, a1}));
    EXPECT_TRUE(lista->btnEnviar->isEnabled());
    Escolhe(lista.get(), "cbOperadoras", QStringLiteral("Antiga"));   // its Enter searches
    EXPECT_EQ(chaves(), QList<int>{b});
    EXPECT_EQ(ColunaDaLista(*lista, "REGISTRO_ANS"), QStringLiteral("654321"));
    {
        // The blocker keeps the combo from announcing the change, so the filter is back at "
        // TODAS" but no search has run. The next check must still see the old result until F3 is
        // pressed.
        const QSignalBlocker bloqueio(lista->cbOperadoras);
        lista->cbOperadoras->setCurrentIndex(0);
    }
    EXPECT_EQ(chaves(), QList<int>{b}) << "the list waits for the search";
    lista->dbgLista->setFocus();
    QTest::keyClick(lista->dbgLista, Qt::Key_F3);
    EXPECT_EQ(chaves(), (QList<int>{a2, b, a1}));
    const auto &colunas = lista->dbgLista->Columns();
    ASSERT_EQ(colunas.size(), 7);
    const int registro = lista->dbgLista->ColumnOfField(QStringLiteral("REGISTRO_ANS"));
    // Asserted before the index is used, because at() with a negative index aborts the whole test
    // program.
    ASSERT_GE(registro, 0);
    EXPECT_EQ(colunas.at(registro).Title, QStringLiteral("Registro ANS"));
    auto lOdonto = AbreLista(kOdonto);
    ASSERT_TRUE(lOdonto);
    // The dental list sees just the one dental appeal, the counterpart of the three the medical
    // list shows.
    EXPECT_EQ(LinhasDaLista(*lOdonto), 1);
    lOdonto->close();
    lista->close();
}


// The embedded lists take rows in insert and update (a new appeal or guide
// is checked and stored first, through the same guard as the guide
// screens) and are read-only in show and delete; the guard refuses an
// appeal with errors, and an appeal it stored goes when the user leaves it.
TEST_F(RecursoTelaTest, ListasEmbutidasPorModoEGuarda)
{
    const int recurso = RecursoGravado(false, "2");
    const int guia = GuiaGravada(recurso);
    ItemGravado(recurso, guia, QStringLiteral("x"));

    // Update comes last because it really deletes the item. The delete screen is opened but closed
    // without confirming, so the appeal is still there for the next mode.
    for (const auto modo : {TCRUDOperation::doShow, TCRUDOperation::doDelete, TCRUDOperation::doUpdate}) {
        SCOPED_TRACE(int(modo));
        TfrmRECURSO_GLOSACRUDPresenter p(TTipoRecurso::trMedico);
        NoProximoModal([&](QWidget *w) {
            EXPECT_EQ(Linhas(w, "tbsRecursoGuia"), 1);
            if (modo == TCRUDOperation::doUpdate) {
                // Both pages are tried because each embedded list has its own action panel. The
                // page must be brought to the front first, since a widget on a hidden page never
                // counts as visible.
                for (const char *pagina : {"tbsRecursoGuia", "tbsRecursoProtocolo"}) {
                    Pagina(w, pagina);
                    QApplication::processEvents();
                    EXPECT_TRUE(Lista(w, pagina)->pnlActions->isVisible()) << pagina;
                }
                // The guide opened from the appeal: its item list, with the item's columns.
                NoProximoModal([&](QWidget *g) {
                    // This handler waits for the guide's screen, which opens only when
                    // "btnAlterar" is pressed further down, so it has to be armed before that.
                    EXPECT_EQ(Linhas(g, "tbsGuiaItens"), 1);
                    TfrmBaseItensGuia *itens = Lista(g, "tbsGuiaItens");
                    // The procedure's description is not stored by ItemGravado, so it has to come
                    // from a lookup by table and code.
                    EXPECT_EQ(itens->dsLista->DataSet()->FieldByName(QStringLiteral("DESC_PROCEDIMENTO")).AsString(),
                              QStringLiteral("Procedimento 10101012"));
                    // "Excluir" on the item line removes the item with its defence, after the prompt.
                    Pagina(g, "tbsGuiaItens");
                    NoProximoModal([&](QWidget *i) {
                        // The answer is queued before the button is pressed, because the prompt
                        // comes up while the click is still being handled.
                        notes->Answer(NotifyButton::Ok);
                        Aperta(Tela(i)->btnAcao);
                    });
                    Aperta(itens->btnExcluir);
                    Reativa(g);
                    // The list must show the deletion straight away, without the guide's screen
                    // being reopened.
                    EXPECT_EQ(Linhas(g, "tbsGuiaItens"), 0);
                    Fecha(g);
                });
                Pagina(w, "tbsRecursoGuia");
                Aperta(Lista(w, "tbsRecursoGuia")->btnAlterar);
                Reativa(w);
                // Nothing changed on the appeal itself: Esc leaves without a question.
                notes->Clear();
                // Esc is sent from the first control. Deleting an item two levels below does not
                // count as a change of the appeal's own fields, so no question may appear.
                Tela(w)->FirstControl()->setFocus();
                QTest::keyClick(Foco(w), Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_FALSE(w->isVisible());
                EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
                // Esc has already closed this screen, so the handler stops here instead of
                // reaching the Fecha call meant for the other two modes.
                return;
            } else {
                ConfereSomenteLeitura(w, "tbsRecursoGuia");
                ConfereSomenteLeitura(w, "tbsRecursoProtocolo");
            }
            Fecha(w);
        });
        if (modo == TCRUDOperation::doShow) p.Show(recurso);
        else if (modo == TCRUDOperation::doDelete) p.Delete(recurso);
        else p.Update(recurso);
    }
    // The item went with its defence, while the guide it belonged to stays.
    EXPECT_EQ(Conta("RECURSO_GUIA_ITEM"), 0);
    EXPECT_EQ(Conta("RECURSO_DEFESA"), 0);
    EXPECT_EQ(Conta("RECURSO_GUIA"), 1);

    // The guard: a new appeal with errors takes no row and opens no screen.
    Exec(QStringLiteral("DELETE FROM RECURSO_GLOSA"));
    {
        TfrmRECURSO_GLOSACRUDPresenter p(TTipoRecurso::trMedico);
        NoProximoModal([&](QWidget *w) {
            Pagina(w, "tbsRecursoProtocolo");
            QApplication::processEvents();
            EXPECT_TRUE(Lista(w, "tbsRecursoProtocolo")->pnlActions->isVisible()) << "a new appeal takes rows";
            notes->Clear();
            // No handler is passed because no screen is expected to open: the press must end in
            // the notice alone.
            Inclui(w, "tbsRecursoProtocolo", nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), w) << "no defence screen opened";
            ASSERT_EQ(notes->Texts().size(), 1);
            // The notice is a single text with its lines split by CR LF: a heading first, then the
            // errors, among which the missing insurer must be named.
            const QStringList linhas = notes->Texts().front().split(QStringLiteral("\r\n"));
            EXPECT_EQ(linhas.value(0), QStringLiteral("Por favor corriga as informações da guia, antes de incluir itens:"));
            EXPECT_TRUE(linhas.contains(QStringLiteral("OPERADORA inválida"))) << linhas.join(u'|').toStdString();
            // A refused check must stop before the appeal is stored, otherwise an incomplete row
            // would be left behind.
            EXPECT_EQ(Conta("RECURSO_GLOSA"), 0);
            // Corrected, the appeal is stored and the defence added; leaving without saving removes both.
            DigitaRecurso(w, "1");
            Inclui(w, "tbsRecursoProtocolo", [&](QWidget *d) {
                EscolheCodigo(d, "edTIPO_GLOSA", QStringLiteral("1001"));
                Digita(d, "edJUSTIFICATIVA", QStringLiteral("p"));
                Grava(d);
            });
            // Both rows are in the table although the appeal itself has not been saved by the
            // user. That is why leaving the screen has to remove them, as the counts after
            // InsertNew confirm.
            EXPECT_EQ(Conta("RECURSO_GLOSA"), 1);
            EXPECT_EQ(Conta("RECURSO_DEFESA"), 1);
            Sai(w);
        });
        p.InsertNew();
    }
    EXPECT_EQ(Conta("RECURSO_GLOSA"), 0);
    EXPECT_EQ(Conta("RECURSO_DEFESA"), 0);

    // Deleted from the list after the prompt, with what hangs below it.
    const int outro = RecursoGravado(false, "2");
    // The guide is there to show that deleting the appeal takes along what hangs below it, not
    // just its own row.
    GuiaGravada(outro);
    auto lista = AbreLista(kMedico);
    ASSERT_TRUE(lista);
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(Tela(w)->CRUDOperation(), TCRUDOperation::doDelete);
        // Queued before the click, because the prompt "Apagar este registro?" is raised while the
        // button is being handled.
        notes->Answer(NotifyButton::Ok);
        Aperta(Tela(w)->btnAcao);
    });
    Aperta(lista->btnExcluir);
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Apagar este registro?")));
    EXPECT_EQ(LinhasDaLista(*lista), 0);
    EXPECT_EQ(Conta("RECURSO_GUIA"), 0);
    lista->close();
}

// Every failure of print, check and send is shown with its reason and
// nothing is drawn or saved; an insurer without the appeal endpoint gets
// the saved file's path on the clipboard, and a box that says so.
TEST_F(RecursoTelaTest, FalhasMostradasComMotivoESemEndpointAreaDeTransferencia)
{
    // Object "2" announces guides, but none is stored, so no message can be built and each of the
    // three buttons has to fail.
    RecursoGravado(false, "2");   // an appeal of guides without guides
    auto lista = AbreLista(kMedico);
    ASSERT_TRUE(lista);
    const qint64 antes = Sequencia();
    const struct {
        QPushButton *botao;
        const char *acao;
    } casos[] = {{lista->btnImprimir, "imprimir"}, {lista->btnValidar, "validar"}, {lista->btnEnviar, "enviar"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.acao);
        notes->Clear();
        Aperta(c.botao);
        ASSERT_EQ(notes->Texts().size(), 1);
        EXPECT_TRUE(notes->Texts().front().startsWith(S("Não foi possível ") + S(c.acao) + S(" o recurso de glosa: ")))
            << notes->Texts().front().toStdString();
        // The fixed beginning is 46 characters long for "imprimir", 45 for "validar" and 44 for
        // "enviar". More than 50 can therefore be reached only when a reason follows it.
        EXPECT_GT(notes->Texts().front().size(), 50) << "the reason is told";
    }
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(validos, 0);
    EXPECT_EQ(Sequencia(), antes);
    // Not even the insurer's folder may have been created, so the refusal has to come before the
    // step that saves the file.
    EXPECT_FALSE(QDir(folder->path() + QStringLiteral("/TRANSMISSAO/123456")).exists());

    // A valid appeal, an insurer whose only endpoint is another service and whose site is no web address.
    Exec(QStringLiteral("DELETE FROM RECURSO_GLOSA"));
    // This appeal is complete: object "1" with a protocol defence. What is left to go wrong is
    // only the missing address.
    const int recurso = RecursoGravado(false, "1");
    Exec(QStringLiteral("INSERT INTO RECURSO_DEFESA (ID_RECURSO_DEFESA, ID_RECURSO_GLOSA, TIPO_GLOSA, JUSTIFICATIVA) "
                        "VALUES (0, ?, '1001', 'p')"),
         {recurso});
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Guias"), server.url());
    Exec(QStringLiteral("UPDATE OPERADORA SET SITE = 'file:///etc/passwd' WHERE ID_OPERADORA = ?"), {idOperadora});
    // Emptied so that a path found there afterwards can only have come from this send.
    QGuiApplication::clipboard()->clear();
    notes->Clear();
    // The list still shows the appeal deleted above, so it is searched again to stand on the new
    // one before sending.
    lista->btnProcura->click();
    Aperta(lista->btnEnviar);
    EXPECT_TRUE(server.requests.isEmpty());
    // Unlike the failures above, this send does draw a number and save the file; only the posting
    // is missing, so the clerk can deliver the file another way.
    EXPECT_EQ(Sequencia(), antes + 1);
    const QString copiado = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copiado.contains(QStringLiteral("TRANSMISSAO"))) << copiado.toStdString();
    // The path is copied in the platform's own notation, so its separators are converted back
    // before the file is looked for. The check proves that the clipboard points at a file that
    // exists.
    EXPECT_TRUE(QFileInfo::exists(QDir::fromNativeSeparators(copiado))) << copiado.toStdString();
    // The clerk is told: no endpoint, where the file is, and that its path is on the clipboard.
    ASSERT_EQ(notes->Texts().size(), 1) << notes->Texts().join(u'|').toStdString();
    const QString aviso = notes->Texts().front();
    EXPECT_TRUE(aviso.contains(QStringLiteral("não tem endereço do serviço \"Lote Recurso Glosa\""))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(copiado)) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("copiado para a área de transferência"))) << aviso.toStdString();
    lista->close();
}


// The item and its defence are one screen: a change of the justification
// alone is saved by F5, and leaving it unsaved asks first.
TEST_F(RecursoTelaTest, SoAJustificativaDoItemMudadaEGravadaOuPerguntada)
{
    const int recurso = RecursoGravado(false, "2");
    const int guia = GuiaGravada(recurso);
    const int item = ItemGravado(recurso, guia, QStringLiteral("antes"));
    // The order matters: the run that leaves without saving must keep "antes" in the table,
    // because the second run expects to find that text when it opens.
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "saved" : "left");
        TfrmRECURSO_GUIA_ITEMCRUDPresenter p(recurso, guia);
        notes->Clear();
        NoProximoModal([&](QWidget *w) {
            EXPECT_EQ(Texto(w, "edJUSTIFICATIVA"), QStringLiteral("antes"));
            Digita(w, "edJUSTIFICATIVA", QStringLiteral("depois"));
            // The justification is stored in another table than the item, so the save button has
            // to react to a change in the defence alone.
            EXPECT_TRUE(Tela(w)->btnAcao->isEnabled());
            if (grava) {
                Grava(w);
            } else {
                // The agreement to leave is queued before Esc, as the question is asked while the
                // key is being handled.
                notes->Answer(NotifyButton::Ok);
                Tela(w)->FirstControl()->setFocus();
                QTest::keyClick(Foco(w), Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Sair sem gravar?"))) << notes->Texts().join(u'|').toStdString();
            }
        });
        p.Update(item);
        // Read from the table rather than from the screen, so it shows what was really stored.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT JUSTIFICATIVA FROM RECURSO_DEFESA WHERE ID_RECURSO_GUIA_ITEM = ?"), {item}).toString(),
                  grava ? QStringLiteral("depois") : QStringLiteral("antes"));
    }
}

// What the message would leave out is refused at saving, named: the second
// whole-guide defence of a dental guide (on the guide's screen and on the
// appeal's), a dental guide without its whole-guide defence, the guides
// under a protocol appeal. Once mended, the same screens save.
TEST_F(RecursoTelaTest, DefesasQueAMensagemDeixariaDeForaRecusadasAoGravar)
{
    // A defence of the whole guide leaves the item key null. The new row's key is taken as the
    // highest one, which holds because the keys grow and nothing else inserts in between.
    auto defesaDaGuia = [](int recurso, int guia, const char *tipo) {
        Exec(QStringLiteral("INSERT INTO RECURSO_DEFESA (ID_RECURSO_DEFESA, ID_RECURSO_GLOSA, ID_RECURSO_GUIA, TIPO_GLOSA, JUSTIFICATIVA) "
                            "VALUES (0, ?, ?, ?, 'guia')"),
             {recurso, guia, S(tipo)});
        return Scalar(QStringLiteral("SELECT MAX(ID_RECURSO_DEFESA) FROM RECURSO_DEFESA")).toInt();
    };
    // Saved with F5: refused with the error box, the message at the page's label; or saved and closed.
    auto grava = [this](QWidget *w, const char *label, const QString &contem) {
        notes->Clear();
        Grava(w);
        QApplication::processEvents();
        if (contem.isEmpty()) {
            EXPECT_FALSE(w->isVisible()) << Erros(w).toStdString();
            return;
        }
        EXPECT_EQ(QApplication::activeModalWidget(), w) << "the screen stays open";
        EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Há erros - Verifique os campos destacados em vermelho")))
            << notes->Texts().join(u'|').toStdString();
        EXPECT_TRUE(Mensagem(w, label).contains(contem)) << Mensagem(w, label).toStdString();
        Fecha(w);
    };

    const int recurso = RecursoGravado(true, "2");
    const int guia = GuiaGravada(recurso);
    defesaDaGuia(recurso, guia, "1301");
    // Of two whole-guide defences the later one is what the message would drop, so its key and its
    // code 1302 must be named in the refusal.
    const int segunda = defesaDaGuia(recurso, guia, "1302");
    const QString nomeada = QStringLiteral("a defesa #%1 (1302) não iria(m) na mensagem").arg(segunda);
    // The refused round comes first, with both defences stored; the second round deletes the extra
    // one and repeats the same steps, which must now be accepted.
    for (const bool mendada : {false, true}) {
        SCOPED_TRACE(mendada ? "one defence" : "two defences");
        if (mendada) Exec(QStringLiteral("DELETE FROM RECURSO_DEFESA WHERE ID_RECURSO_DEFESA = ?"), {segunda});
        {
            TfrmRECURSO_GUIA_ODONTOCRUDPresenter g;
            g.SetID_RECURSO_GLOSA(recurso);
            NoProximoModal([&](QWidget *w) {
                EXPECT_EQ(Linhas(w, "tbsGuiaCompleta"), mendada ? 1 : 2);
                // Each round types a different value, so the SENHA read at the end tells which
                // save went through: empty after the refusal, S2 after the mended one.
                Digita(w, "edSENHA", mendada ? QStringLiteral("S2") : QStringLiteral("S1"));
                if (!mendada) Fotografa(w, S("recurso-guia-odonto-duas-defesas"));
                grava(w, "lblITENSGuiaCompleta", mendada ? QString() : nomeada);
            });
            g.Update(guia);
        }
        TfrmRECURSO_GLOSACRUDPresenter p(TTipoRecurso::trOdontologico);
        NoProximoModal([&](QWidget *w) {
            Digita(w, "edNRO_RECURSO_OPERADORA", mendada ? QStringLiteral("OP-2") : QStringLiteral("OP-1"));
            // The appeal's screen must find the same fault one level up and show it at the label
            // of its guide list, though the guide itself is not open.
            grava(w, "lblITENSRecursoGuia", mendada ? QString() : nomeada);
        });
        p.Update(recurso);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT SENHA FROM RECURSO_GUIA WHERE ID_RECURSO_GUIA = ?"), {guia}).toString(),
                  mendada ? QStringLiteral("S2") : QString());
    }

    // A new dental guide saved with items only: its glosa code and justification are asked.
    {
        // Counted beforehand because the guide from the first part is still stored; the refused
        // new guide must not add to it.
        const int guias = Conta("RECURSO_GUIA");
        TfrmRECURSO_GUIA_ODONTOCRUDPresenter g;
        g.SetID_RECURSO_GLOSA(recurso);
        NoProximoModal([&](QWidget *w) {
            Digita(w, "edNRO_GUIA_PRESTADOR", QStringLiteral("556"));
            Digita(w, "edNOME_BENEFICIARIO", QStringLiteral("José"));
            // The message quotes the number just typed, 556, so the clerk can tell which guide is
            // meant even before it is stored.
            grava(w, "lblITENSGuiaCompleta", QStringLiteral("A guia 556 não tem Cód. Glosa e Justificativa da guia inteira"));
        });
        g.InsertNew();
        EXPECT_EQ(Conta("RECURSO_GUIA"), guias);
    }

    // A protocol appeal with a guide stored under it: the guide is named.
    Exec(QStringLiteral("DELETE FROM RECURSO_GLOSA"));
    const int protocolo = RecursoGravado(false, "1");
    Exec(QStringLiteral("INSERT INTO RECURSO_DEFESA (ID_RECURSO_DEFESA, ID_RECURSO_GLOSA, TIPO_GLOSA, JUSTIFICATIVA) VALUES (0, ?, '1001', 'p')"),
         {protocolo});
    // Stored directly in the table. Its number 555, set by GuiaGravada, is the one the refusal has
    // to name.
    GuiaGravada(protocolo);
    TfrmRECURSO_GLOSACRUDPresenter p(TTipoRecurso::trMedico);
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edNRO_RECURSO_OPERADORA", QStringLiteral("OP-3"));
        Fotografa(w, S("recurso-protocolo-com-guia"));
        grava(w, "lblITENSRecursoGuia", QStringLiteral("Recurso de protocolo não leva guias: a(s) guia(s) 555 não iria(m) na mensagem"));
    });
    p.Update(protocolo);
    // The appeal was stored without this number, so an empty value shows that OP-3 was not saved.
    // No WHERE is needed since the table was emptied above and holds a single row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NRO_RECURSO_OPERADORA FROM RECURSO_GLOSA")).toString().trimmed(), QString());
}

// An item stored without its defence (it cannot be loaded, printed or sent)
// is mended on its screen: the defence typed is stored with the item's keys.
TEST_F(RecursoTelaTest, ItemSemDefesaConsertadoNaTela)
{
    const int recurso = RecursoGravado(false, "2");
    const int guia = GuiaGravada(recurso);
    const int item = ItemGravado(recurso, guia, QStringLiteral("x"));
    // Leaves the item in place without its defence, a state that the screen must still be able to
    // open.
    Exec(QStringLiteral("DELETE FROM RECURSO_DEFESA"));
    TfrmRECURSO_GUIA_ITEMCRUDPresenter p(recurso, guia);
    NoProximoModal([&](QWidget *w) {
        // With no defence row to read, the field must come up empty rather than keep the screen
        // from opening.
        EXPECT_EQ(Texto(w, "edJUSTIFICATIVA"), QString());
        EscolheCodigo(w, "edTIPO_GLOSA", QStringLiteral("1001"));
        Digita(w, "edJUSTIFICATIVA", QStringLiteral("Refeita"));
        Grava(w);
    });
    p.Update(item);
    EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
    // In SQL a null in a concatenation makes the whole result null, so one missing key is enough
    // to fail the comparison. For appeal 5, guide 7 and item 9 the text is 5/7/9/1001/Refeita.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_RECURSO_GLOSA || '/' || ID_RECURSO_GUIA || '/' || ID_RECURSO_GUIA_ITEM || '/' || TIPO_GLOSA "
                                    "|| '/' || JUSTIFICATIVA FROM RECURSO_DEFESA"))
                  .toString(),
              QStringLiteral("%1/%2/%3/1001/Refeita").arg(recurso).arg(guia).arg(item));
}

// The glosa codes offered are those of 4.03.00; a stored code outside them
// and a stored justification above 500 characters are shown as stored and
// refused at their fields; the editor takes 500; a character outside
// Latin-1 typed into a field is refused there, with a notice.
TEST_F(RecursoTelaTest, CodigoJustificativaECaracteresRecusadosNoCampo)
{
    const int recurso = RecursoGravado(false, "2");
    const int guia = GuiaGravada(recurso);
    // Ten characters over the limit of 500, stored directly because the screen would refuse it.
    const int item = ItemGravado(recurso, guia, QString(510, u'j'));
    Exec(QStringLiteral("UPDATE RECURSO_DEFESA SET TIPO_GLOSA = '5070'"));
    TfrmRECURSO_GUIA_ITEMCRUDPresenter p(recurso, guia);
    NoProximoModal([&](QWidget *w) {
        auto *glosas = Filho<QComboBox>(w, "edTIPO_GLOSA");
        ASSERT_TRUE(glosas);
        // The stored code has no entry with a text, so it is shown bare. It must not be replaced
        // by an empty or neighbouring choice, which would hide what the table holds.
        EXPECT_EQ(glosas->currentText(), QStringLiteral("5070"));
        EXPECT_EQ(glosas->findData(QStringLiteral("5063")), -1);
        EXPECT_GE(glosas->findData(QStringLiteral("5062")), 0);
        // The 510 characters are loaded whole. Were they cut to 500 on loading, the next save
        // would silently shorten a stored text.
        EXPECT_EQ(Texto(w, "edJUSTIFICATIVA").size(), 510);
        notes->Clear();
        Grava(w);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), w) << "the screen stays open";
        EXPECT_TRUE(Mensagem(w, "lblTIPO_GLOSA").startsWith(QStringLiteral("Tipo de Glosa inválido: 5070"))) << Mensagem(w, "lblTIPO_GLOSA").toStdString();
        EXPECT_EQ(Mensagem(w, "lblJUSTIFICATIVA"), QStringLiteral("A Justificativa tem 510 caracteres; a mensagem aceita até 500."));
        Fecha(w);
    });
    p.Update(item);
    // The refused save must leave the bad code as it was, neither corrected nor emptied.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TIPO_GLOSA FROM RECURSO_DEFESA")).toString(), QStringLiteral("5070"));

    // A new protocol defence: "Œ" is refused where it is typed.
    Exec(QStringLiteral("UPDATE RECURSO_GLOSA SET OBJETO_RECURSO = '1'"));
    // Guide and item are passed as 0, which makes this a defence of the protocol. The appeal is
    // switched to object "1" first so that it may hold one.
    TfrmRecursoDefesaProtocoloCRUDViewPresenter d(recurso, 0, 0);
    NoProximoModal([&](QWidget *w) {
        auto *glosas = Filho<QComboBox>(w, "edTIPO_GLOSA");
        ASSERT_TRUE(glosas);
        // A new defence has no stored code of its own to show, so the count is exact here.
        EXPECT_EQ(glosas->count(), 760);
        EscolheCodigo(w, "edTIPO_GLOSA", QStringLiteral("1001"));
        auto *just = Filho<QLineEdit>(w, "edJUSTIFICATIVA");
        ASSERT_TRUE(just);
        EXPECT_GT(just->maxLength(), 500) << "nothing cut: the field's check refuses a longer one";
        just->setFocus();
        Tecla(just, S("Revisão Œ"));
        // Only the refused character is missing. The text typed before it stays, including the
        // trailing space, so the clerk can carry on from there.
        EXPECT_EQ(just->text(), S("Revisão "));
        EXPECT_TRUE(Tela(w)->lblMessage->text().contains(S("Œ"))) << Tela(w)->lblMessage->text().toStdString();
        Fotografa(w, S("recurso-defesa-caractere-recusado"));
        Tecla(just, S("– ok"));   // a dash has its plain form
        QTest::keyClick(just, Qt::Key_Return);
        Grava(w);
    });
    d.InsertNew();
    // The null guide key picks the new defence and skips the item's, which is still in the table.
    // The long dash was typed and a plain hyphen is stored, giving "Revisão - ok".
    EXPECT_EQ(Scalar(QStringLiteral("SELECT JUSTIFICATIVA FROM RECURSO_DEFESA WHERE ID_RECURSO_GUIA IS NULL")).toString(), S("Revisão - ok"));
}

} // namespace

// A stored appeal edited: a guide (with an item) added through its list and a
// protocol defence, then the appeal left without saving: the question comes,
// and what the lists added goes; what was stored before stays. Saved, they stay.
TEST_F(RecursoTelaTest, SairSemGravarTiraAsLinhasQueAsListasIncluiram)
{
    const int recurso = RecursoGravado(false, "2");
    const int guia = GuiaGravada(recurso);
    ItemGravado(recurso, guia, QStringLiteral("x"));
    // Adds a guide with one item through the nested lists and checks that both are already in the
    // database while the appeal is still being edited. Each round starts from one guide and one
    // item, so the counts reach 2.
    auto adiciona = [&](QWidget *w) {
        Inclui(w, "tbsRecursoGuia", [&](QWidget *g) {
            Digita(g, "edNRO_GUIA_PRESTADOR", QStringLiteral("556"));
            Inclui(g, "tbsGuiaItens", [&](QWidget *i) {
                DigitaItem(i, false, 4, QStringLiteral("nova"));
                Grava(i);
            });
            Grava(g);
        });
        EXPECT_EQ(Linhas(w, "tbsRecursoGuia"), 2);
        EXPECT_EQ(Conta("RECURSO_GUIA"), 2);
        EXPECT_EQ(Conta("RECURSO_GUIA_ITEM"), 2);
    };
    // The unsaved round goes first: it must bring the tables back to one guide and one item, and
    // the saved round starts from there. In the other order its additions would spoil the counts.
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava);
        TfrmRECURSO_GLOSACRUDPresenter p(TTipoRecurso::trMedico);
        NoProximoModal([&](QWidget *w) {
            adiciona(w);
            if (grava) {
                Grava(w);
                return;
            }
            notes->Clear();
            Sai(w);
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(notes->Texts().isEmpty()) << "leaving asks first";
        });
        p.Update(recurso);
        EXPECT_EQ(Conta("RECURSO_GUIA"), grava ? 2 : 1);
        EXPECT_EQ(Conta("RECURSO_GUIA_ITEM"), grava ? 2 : 1);
        EXPECT_EQ(Conta("RECURSO_DEFESA"), grava ? 2 : 1);
        // Counts alone could not tell which guide was removed, so the one stored before the edit
        // is looked up by its key.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RECURSO_GUIA WHERE ID_RECURSO_GUIA = ?"), {guia}).toInt(), 1);
    }
}

// The appealed guide, medical and dental, new or stored: its fields typed and
// an item (and, dental, a whole-guide defence) added through its lists, then
// "Cancelar": the question comes, nothing typed is stored, what the lists
// added goes (with a new guide, the guide the guard stored goes too), what
// was stored before stays, and its dataset keeps no change nor transaction.
TEST_F(RecursoTelaTest, CancelarNaGuiaTiraOQueFoiDigitadoEAsLinhasQueAsListasIncluiram)
{
    const struct {
        const Especie &tipo;
        bool nova;
    } casos[] = {{kMedico, false}, {kOdonto, false}, {kMedico, true}, {kOdonto, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo.nome) + (c.nova ? " new" : " stored"));
        Exec(QStringLiteral("DELETE FROM RECURSO_GLOSA"));
        const int recurso = RecursoGravado(c.tipo.odonto, "2");
        // The keys stay 0 in the cases with a new guide, where nothing is stored beforehand and
        // they are not read.
        int guia = 0, item = 0;
        if (!c.nova) {
            guia = GuiaGravada(recurso);
            item = ItemGravado(recurso, guia, QStringLiteral("x"));
            // The stored dental guide gets a defence of its own because that kind requires one;
            // the guide is thus complete before the edit begins.
            if (c.tipo.odonto)
                Exec(QStringLiteral("INSERT INTO RECURSO_DEFESA (ID_RECURSO_DEFESA, ID_RECURSO_GLOSA, ID_RECURSO_GUIA, TIPO_GLOSA, "
                                    "JUSTIFICATIVA) VALUES (0, ?, ?, '1301', 'guia')"),
                     {recurso, guia});
        }
        // Puts the defences into one text that can be compared before and after, each as key, item
        // key, code and justification, for instance 12:0:1301:guia. COALESCE turns the null item
        // key of a whole-guide defence into 0, since a null would wipe out the whole entry.
        const QString antes = Scalar(QStringLiteral("SELECT LIST(ID_RECURSO_DEFESA || ':' || COALESCE(ID_RECURSO_GUIA_ITEM, 0) || ':' "
                                                    "|| TIPO_GLOSA || ':' || JUSTIFICATIVA, ',') FROM RECURSO_DEFESA"))
                                  .toString();
        // The expectations inside and after the handler are all relative to these counts, so the
        // same code serves both the new and the stored guide.
        const int guias = Conta("RECURSO_GUIA"), itens = Conta("RECURSO_GUIA_ITEM"), defesas = Conta("RECURSO_DEFESA");

        std::unique_ptr<TCustomRECURSO_GUIACRUDPresenter> p = TCustomRECURSO_GUIACRUDPresenterFactory::NewPresenter(c.tipo.tipo);
        p->SetID_RECURSO_GLOSA(recurso);
        bool viu = false;
        NoProximoModal([&](QWidget *g) {
            viu = true;
            Digita(g, "edNRO_GUIA_PRESTADOR", QStringLiteral("556"));
            Digita(g, "edNRO_GUIA_OPERADORA", QStringLiteral("OP-77"));
            Digita(g, "edSENHA", QStringLiteral("S9"));
            if (c.tipo.odonto) {
                Digita(g, "edNOME_BENEFICIARIO", QStringLiteral("José"));
                Inclui(g, "tbsGuiaCompleta", [&](QWidget *d) {
                    EscolheCodigo(d, "edTIPO_GLOSA", QStringLiteral("1302"));
                    Digita(d, "edJUSTIFICATIVA", QStringLiteral("nova da guia"));
                    Grava(d);
                });
                // A stored dental guide already had one such defence, so the added one makes 2; a
                // new guide shows only the added one.
                EXPECT_EQ(Linhas(g, "tbsGuiaCompleta"), c.nova ? 1 : 2);
            }
            Inclui(g, "tbsGuiaItens", [&](QWidget *i) {
                DigitaItem(i, c.tipo.odonto, 4, QStringLiteral("nova"));
                Grava(i);
            });
            EXPECT_EQ(Linhas(g, "tbsGuiaItens"), c.nova ? 1 : 2);
            // One guide in each case: either the stored one, or the new one that had to be written
            // before its lists could take a row.
            EXPECT_EQ(Conta("RECURSO_GUIA"), 1);
            EXPECT_EQ(Conta("RECURSO_GUIA_ITEM"), itens + 1);
            // The dental case adds a defence for the guide and one for the item, the medical case
            // only the item's. For a stored dental guide that is 2 + 2 = 4.
            EXPECT_EQ(Conta("RECURSO_DEFESA"), defesas + (c.tipo.odonto ? 2 : 1));
            notes->Clear();
            notes->Answer(NotifyButton::Ok);
            // The nested screens have just closed, so the guide's window is made active again
            // before its "Cancelar" button is pressed.
            g->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(g));
            Aperta(Tela(g)->btnCancelar);
            QApplication::processEvents();
            EXPECT_FALSE(g->isVisible());
            EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Sair sem gravar?"))) << notes->Texts().join(u'|').toStdString();
        });
        if (c.nova) p->InsertNew();
        else p->Update(guia);
        ASSERT_TRUE(viu);

        EXPECT_EQ(Conta("RECURSO_GUIA"), guias);
        EXPECT_EQ(Conta("RECURSO_GUIA_ITEM"), itens);
        EXPECT_EQ(Conta("RECURSO_DEFESA"), defesas);
        // The same text as before the edit means that the old defences kept their keys and
        // contents. Equal counts would also be reached if an old row had been removed and a new
        // one left.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ID_RECURSO_DEFESA || ':' || COALESCE(ID_RECURSO_GUIA_ITEM, 0) || ':' "
                                        "|| TIPO_GLOSA || ':' || JUSTIFICATIVA, ',') FROM RECURSO_DEFESA"))
                      .toString(),
                  antes);
        if (!c.nova) {
            // Reads as number 555, no insurer's number, no password and the name Maria: just what
            // GuiaGravada stored. COALESCE is needed because one null would make the whole text
            // null.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR || '|' || COALESCE(NRO_GUIA_OPERADORA, '') || '|' "
                                            "|| COALESCE(SENHA, '') || '|' || COALESCE(NOME_BENEFICIARIO, '') "
                                            "FROM RECURSO_GUIA WHERE ID_RECURSO_GUIA = ?"),
                             {guia})
                          .toString(),
                      QStringLiteral("555|||Maria"));
            // The temporary byte array lives until the end of the full expression, so the pointer
            // is still valid while Conta uses it.
            EXPECT_EQ(Conta(QStringLiteral("RECURSO_GUIA_ITEM WHERE ID_RECURSO_GUIA_ITEM = %1").arg(item).toUtf8().constData()), 1);
        }
        // A cancelled edit must leave nothing pending: the dataset is back to browsing with no
        // changes, and the shared connection has no open transaction that could hold back later
        // statements.
        const Dataset &ds = p->GetModel().DataSet();
        EXPECT_EQ(ds.State(), DatasetState::dsBrowse);
        EXPECT_EQ(ds.ChangeCount(), 0);
        EXPECT_FALSE(GetConfig().Conexao().inTransaction());
    }
}

namespace {
// The send window as a clerk who sends at once would have it: every message
// it is given is posted, so a message that slipped through reaches the server.
class JanelaQueEnvia : public IEnvioWSDLView {
public:
    // The counter belongs to the test and is only borrowed. The factory makes a new window for
    // each send, so the count has to be kept outside it.
    explicit JanelaQueEnvia(int *abertas) : m_abertas(abertas) {}
    void Mostrar(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &) override
    {
        // Counted before anything is posted, so even a window opened with no messages is noticed.
        ++*m_abertas;
        for (const TMensagemTISS &m : Mensagens) TEnvioWSDL::Enviar(m);
    }

private:
    int *m_abertas;
};
} // namespace

// A stored appeal that its message cannot carry whole, or that holds a value
// its screens refuse, is refused by each of the list's buttons, naming the
// appeal and the row or field: nothing numbered, no file under TRANSMISSAO,
// no send window, no request at the insurer's endpoint. Once mended in the
// table, the same row prints.
TEST_F(RecursoTelaTest, RecursoGravadoQueAMensagemNaoLevaInteiroRecusadoPelosBotoesDaLista)
{
    // The right service and a working address are in place, so a missing request can only be due
    // to the refusal, not to the lack of an endpoint.
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Recurso Glosa"), server.url());
    int janelas = 0;
    // The program's send window goes back even when the test stops early.
    struct Janela {
        // The current factory is copied when "janela" is built, which is before the replacement
        // below. The destructor also runs when an ASSERT returns early, and since "janelas" was
        // declared first it outlives the factory that refers to it.
        TEnvioWSDL::ViewFactory anterior = TEnvioWSDL::Factory();
        ~Janela() { TEnvioWSDL::SetViewFactory(anterior); }
    } janela;
    TEnvioWSDL::SetViewFactory([&janelas] { return std::make_unique<JanelaQueEnvia>(&janelas); });
    // Adds a protocol defence, with neither a guide nor an item key. One case needs it to be
    // complete, another uses it as the very fault to be found.
    auto defesaDoProtocolo = [](int recurso, const char *tipo) {
        Exec(QStringLiteral("INSERT INTO RECURSO_DEFESA (ID_RECURSO_DEFESA, ID_RECURSO_GLOSA, TIPO_GLOSA, JUSTIFICATIVA) "
                            "VALUES (0, ?, ?, 'protocolo')"),
             {recurso, S(tipo)});
    };
    // "montar" stores an appeal with a single fault, "motivo" is the part of the refusal that must
    // name it, and "conserto" is one statement that removes just that fault. The builders capture
    // the surroundings by reference, so they can be run only within this test.
    struct Caso {
        const char *caso;
        const Especie &tipo;
        std::function<void()> montar;
        QString motivo;
        const char *conserto;   // the SQL that mends the stored appeal
    };
    const Caso casos[] = {
        {"protocol appeal with a guide", kMedico,
         [&] {
             const int r = RecursoGravado(false, "1");
             // The protocol appeal gets its defence, so the guide stored next is the only thing
             // wrong with it.
             defesaDoProtocolo(r, "1001");
             GuiaGravada(r);
         },
         S("o recurso é do protocolo, mas tem 1 guia(s) gravada(s) (a primeira, guia 555), que a mensagem do protocolo não leva"),
         "DELETE FROM RECURSO_GUIA"},
        {"guide appeal with a protocol defence", kMedico,
         [&] {
             const int r = RecursoGravado(false, "2");
             defesaDoProtocolo(r, "1002");
             // The guide and its item are complete, which leaves the extra protocol defence, code
             // 1002, as the single fault.
             ItemGravado(r, GuiaGravada(r), S("item"));
         },
         S("o recurso é de guias, mas tem defesa do protocolo gravada (código de glosa \"1002\")"),
         "DELETE FROM RECURSO_DEFESA WHERE ID_RECURSO_GUIA IS NULL"},
        {"dental quantity 0", kOdonto,
         [&] {
             const int r = RecursoGravado(true, "2");
             const int g = GuiaGravada(r);
             // Without the defence of the whole guide the dental appeal would be refused for that
             // reason and never get to the quantity.
             Exec(QStringLiteral("INSERT INTO RECURSO_DEFESA (ID_RECURSO_DEFESA, ID_RECURSO_GLOSA, ID_RECURSO_GUIA, TIPO_GLOSA, "
                                 "JUSTIFICATIVA) VALUES (0, ?, ?, '1301', 'guia')"),
                  {r, g});
             ItemGravado(r, g, S("item"));
             // Tooth and face are filled in at the same time, so that only the quantity 0, outside
             // 1 to 99, is left to refuse.
             Exec(QStringLiteral("UPDATE RECURSO_GUIA_ITEM SET QUANTIDADE = 0, DENTE = '11', FACE = 'OL'"));
         },
         S("a quantidade 0 do item 1 da guia 555 não é de 1 a 99 (campo \"Quantidade:\")"),
         "UPDATE RECURSO_GUIA_ITEM SET QUANTIDADE = 1"},
        {"period ending before it starts", kMedico,
         [&] {
             const int r = RecursoGravado(false, "2");
             ItemGravado(r, GuiaGravada(r), S("item"));
             // One day before the start date of 3 November that ItemGravado stores. The refusal
             // prints both dates as day/month/year.
             Exec(QStringLiteral("UPDATE RECURSO_GUIA_ITEM SET DATA_FIM = '2026-11-02'"));
         },
         S("o período do item 1 da guia 555 termina (02/11/2026) antes de começar (03/11/2026) (campo \"Data Final período:\")"),
         "UPDATE RECURSO_GUIA_ITEM SET DATA_FIM = NULL"},
        {"negative item value", kMedico,
         [&] {
             const int r = RecursoGravado(false, "2");
             ItemGravado(r, GuiaGravada(r), S("item"));
             // Replaces the 5 stored by ItemGravado with -5; the mending statement puts the
             // original value back.
             Exec(QStringLiteral("UPDATE RECURSO_GUIA_ITEM SET VALOR_RECUSADO = -5"));
         },
         S("o valor recursado -5,00 do item 1 da guia 555 é negativo (campo \"Valor Recursado:\")"),
         "UPDATE RECURSO_GUIA_ITEM SET VALOR_RECUSADO = 5"},
        {"negative total", kMedico,
         [&] {
             const int r = RecursoGravado(false, "2");
             ItemGravado(r, GuiaGravada(r), S("item"));
             // Here the fault is in the appeal's own row, not in an item, so the reason names no
             // guide.
             Exec(QStringLiteral("UPDATE RECURSO_GLOSA SET VALOR_TOTAL = -10"));
         },
         S("o valor total recursado -10,00 é negativo (campo \"Total Recursado:\")"),
         "UPDATE RECURSO_GLOSA SET VALOR_TOTAL = 10"},
    };
    // Taken once for all the cases: neither the refusals nor the prints after mending may draw a
    // number, so it must still hold in the last round.
    const qint64 antes = Sequencia();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Exec(QStringLiteral("DELETE FROM RECURSO_GLOSA"));
        // The appeal is stored before the list opens, because the list must already show it when
        // its buttons are pressed.
        c.montar();
        auto lista = AbreLista(c.tipo);
        ASSERT_TRUE(lista);
        ASSERT_EQ(LinhasDaLista(*lista), 1);
        impressos.clear();
        validos = 0;
        errosXSD.clear();
        const struct {
            QPushButton *botao;
            const char *acao;
        } botoes[] = {{lista->btnImprimir, "imprimir"}, {lista->btnValidar, "validar"}, {lista->btnEnviar, "enviar"}};
        for (const auto &b : botoes) {
            SCOPED_TRACE(b.acao);
            notes->Clear();
            Aperta(b.botao);
            QApplication::processEvents();
            EXPECT_EQ(notes->Texts().size(), 1) << notes->Texts().join(u'|').toStdString();
            // value(0) gives an empty string when no notice came, whereas front() would be
            // undefined. The count above is only an EXPECT, so this line is reached even then.
            const QString aviso = notes->Texts().value(0);
            // The notice joins two parts: the button's own beginning, with its action, and the
            // reason from building the message, which quotes the appeal's number 000000555.
            EXPECT_TRUE(aviso.startsWith(S("Não foi possível ") + S(b.acao) +
                                         S(" o recurso de glosa: Não foi possível gerar o recurso de glosa 000000555: ")))
                << aviso.toStdString();
            EXPECT_TRUE(aviso.contains(c.motivo)) << aviso.toStdString();
        }
        EXPECT_TRUE(impressos.isEmpty());
        EXPECT_EQ(validos, 0);
        EXPECT_TRUE(errosXSD.isEmpty()) << errosXSD.join(u'|').toStdString();
        EXPECT_EQ(Sequencia(), antes);
        // The folder must be missing in each round, so a file saved in an earlier case would be
        // noticed here as well.
        EXPECT_FALSE(QDir(folder->path() + QStringLiteral("/TRANSMISSAO/123456")).exists());
        EXPECT_EQ(janelas, 0);
        EXPECT_TRUE(server.requests.isEmpty());

        // The refusal was the stored value's: mended, the same row prints.
        Exec(S(c.conserto));
        notes->Clear();
        // The list is not searched again after the mending statement, so the button has to read
        // the appeal afresh from the tables rather than rely on what it read for the refusal.
        Aperta(lista->btnImprimir);
        EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
        // The list of prints was empty until here, so the one entry is the print of the mended
        // appeal.
        EXPECT_EQ(impressos.size(), 1);
        lista->close();
    }
}

// The document screens typed by keyboard: the list with its insurer filter
// and its numbered buttons, the edit screen with its finders, the number
// suggestion, the file loaded, previewed and saved back, the close rule,
// and the check and send of a document's message.
#include "ui/exchange/OutrasMensagensFixture.h"

#include "exchange/TempFileManager.h"
#include "exchange/udmDOCUMENTO.h"
#include "exchange/ui/ShowMessageValid.h"
#include "exchange/ui/ufrmDocumentoCRUDPresenter.h"
#include "exchange/ui/ufrmDocumentoCRUDView.h"
#include "exchange/ui/ufrmDocumentoListView.h"
#include "exchange/ui/uValidacaoXMLView.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "support/HttpTestServer.h"
#include "ui/SoftDBGrid.h"
#include "ui/uPresenter.h"
#include "ui/uRegistroTelas.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace {

// Stands in for the desktop: remembers every file it was asked to open.
class DesktopGravado : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls abre by its name for file addresses, which needs Q_INVOKABLE,
    // Q_OBJECT and the moc include at the end of the source. No outside program starts for a file
    // while the handler is set.
    DesktopGravado() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    // The handler is registered for the whole process, so it has to go before this object does; a
    // later openUrl would otherwise reach a destroyed receiver.
    ~DesktopGravado() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    Q_INVOKABLE void abre(const QUrl &url) { abertos << url; }
    QList<QUrl> abertos;
};

// Adds what the document screens need to the messages fixture: two guides of different insurers, a
// PDF on disk, and helpers that work the screens through keys. The database, the insurer keys and
// the recorder of notes come from the base. SetUp stores no document, so a test that needs one
// calls DocumentoGravado or types it in.
class DocumentoTelaTest : public OutrasMensagensTest {
protected:
    void SetUp() override
    {
        OutrasMensagensTest::SetUp();
        // Documents exist from TISS 4.00.01 on: this insurer has no version of its own.
        Exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = 0 WHERE ID_OPERADORA = ?"), {idOperadora});
        // One guide for each of two insurers, both with lot 0: the finder has to list the two and
        // narrow them to one when P900 is typed.
        InsereGuia(900, {{QStringLiteral("TIPO_GUIA"), QStringLiteral("SP")}, {QStringLiteral("ID_OPERADORA"), idOperadora},
                         {QStringLiteral("ID_LOTE"), 0}, {QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("P900")},
                         {QStringLiteral("NRO_GUIA_OPERADORA"), QStringLiteral("O900")}});
        InsereGuia(901, {{QStringLiteral("TIPO_GUIA"), QStringLiteral("CS")}, {QStringLiteral("ID_OPERADORA"), idOperadora330},
                         {QStringLiteral("ID_LOTE"), 0}, {QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("P901")}});
        pdf = TestEnv::OutputDir() + QStringLiteral("/documento-scan.pdf");
        QDir().mkpath(TestEnv::OutputDir());
        // A PDF's bytes, above 127 included.
        conteudo = QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        // Each byte value from 0 to 255 once, zero and line ends included, so a step that treated
        // the content as text would alter it and fail the comparison.
        for (int i = 0; i < 256; ++i) conteudo.append(char(i));
        conteudo.append("\n%%EOF\n");
        pasta.reset(new QTemporaryDir);
        scanPdf = pasta->filePath(QStringLiteral("scan.pdf"));
        QFile f(scanPdf);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    void TearDown() override
    {
        TTempFileManager::RemoveAll();
        OutrasMensagensTest::TearDown();
    }
    // Alt and the key of a caption; a mnemonic clicks after the button's press
    // animation, so the wait lasts until the window it opens has been handled.
    static void Alt(QWidget *janela, Qt::Key tecla, const bool &feito)
    {
        // feito refers to a flag that the window's handler sets, so the loop sees it change while
        // qWait runs the events. It gives up after 250 waits of 20 ms, 5 seconds, and the failure
        // names the key.
        Reativa(janela);
        QTest::keyClick(Foco(janela), tecla, Qt::AltModifier);
        for (int i = 0; i < 250 && !feito; ++i) QTest::qWait(20);
        EXPECT_TRUE(feito) << "Alt+" << QKeySequence(tecla).toString().toStdString();
    }
    // Esc from the first field leaves the screen.
    static void Sai(QWidget *w)
    {
        // A changed record makes the screen ask before it closes, so a caller that expects the
        // question has to queue its answer with notes->Answer first.
        QWidget *primeiro = w->findChild<QWidget *>(QStringLiteral("edREGISTRO_ANS"));
        primeiro->setFocus();
        QTest::keyClick(primeiro, Qt::Key_Escape);
    }
    int Documentos() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO")).toInt(); }
    // A stored document of the fixture's insurer; its key.
    int DocumentoGravado()
    {
        // GEN_ID with step 1 takes the next key from the generator, once, as RDB$DATABASE has a
        // single row. With step 0, used further down, it reads the current value without taking
        // one.
        const int id = Scalar(QStringLiteral("SELECT GEN_ID(GEN_DOCUMENTO_ID, 1) FROM RDB$DATABASE")).toInt();
        // Writes the row straight into the table, past the checks of the edit screen: lot 0,
        // number DOC1 and format 2, which the screen shows as PDF. The content goes in as a
        // parameter, so its bytes need no quoting.
        Exec(QStringLiteral("INSERT INTO DOCUMENTO (ID_DOCUMENTO, ID_OPERADORA, ID_LOTE, NRO_GUIA_PRESTADOR, NRO_GUIA_OPERADORA, "
                            "NRO_DOCUMENTO, ID_TIPO_GUIA, ID_FORMATO_DOCUMENTO, SEQUENCIA, ID_TIPO_DOCUMENTO, CONTEUDO, OBSERVACAO) "
                            "VALUES (?, ?, 0, 'P900', '', 'DOC1', 2, 2, 0, 12, ?, '')"),
             {id, idOperadora, conteudo});
        return id;
    }

    QString pdf, scanPdf;
    QByteArray conteudo;
    // Owned by the fixture, so a test gets a new folder, and it is deleted with its files when the
    // fixture goes.
    std::unique_ptr<QTemporaryDir> pasta;
};

} // namespace

// One document goes through its whole life in the list: typed and saved, filtered, changed without
// saving, deleted. The edit screens are modal, so their steps sit in handlers registered before
// the key that opens them, and a handler has to leave its screen for the test to go on. The later
// parts rely on the one row that the first part stored.
TEST_F(DocumentoTelaTest, TheClerkTypesADocumentWithItsFileThroughTheList)
{
    // Screens and presenters are looked up by class name as text, so a rename without a new
    // registration fails here and not at the first button.
    ASSERT_TRUE(RegistroTelas::Registrado(QStringLiteral("TfrmDocumentoCRUDView")));
    ASSERT_TRUE(FindPresenterClass(QStringLiteral("TfrmDocumentoCRUDPresenter")));
    auto lista = RegistroTelas::Cria(QStringLiteral("TfrmDocumentoListView"));
    ASSERT_NE(lista, nullptr);
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    auto *l = static_cast<TfrmDocumentoListView *>(lista.get());
    // With an empty list Incluir is open while the three buttons checked below, which need a row,
    // are shut. Alterar is checked again once a row exists, after a filter that finds none, and
    // after the deletion.
    EXPECT_TRUE(l->btnIncluir->isEnabled());
    EXPECT_FALSE(l->btnAlterar->isEnabled());
    EXPECT_FALSE(l->btnValidar->isEnabled());
    EXPECT_FALSE(l->btnEnviar->isEnabled());
    Escolhe(lista.get(), "cbOperadoras", QStringLiteral("Saúde Boa"));

    DesktopGravado desktop;
    const QString salvo = pasta->filePath(QStringLiteral("de-volta.pdf"));
    bool inserido = false;
    NoProximoModal([&](QWidget *w) {
        inserido = true;
        auto *v = static_cast<TfrmDocumentoCRUDView *>(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Documento [Inserindo]"));
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("edREGISTRO_ANS")));
        EXPECT_TRUE(TfrmTemplateCRUDView::IsMandatoryMarked(v->lblCONTEUDO));
        EXPECT_FALSE(v->btnPreviewFile->isEnabled());
        EXPECT_FALSE(v->btnSaveFile->isEnabled());

        // An unknown number is answered beside the field, not in a window, and a valid one has to
        // clear that message and bring in the insurer's name.
        Digita(w, "edREGISTRO_ANS", QStringLiteral("999999"));
        EXPECT_TRUE(Mensagem(w, "lblREGISTRO_ANS").startsWith(QStringLiteral("OPERADORA inválida"))) << Mensagem(w, "lblREGISTRO_ANS").toStdString();
        Digita(w, "edREGISTRO_ANS", QStringLiteral("123456"));
        EXPECT_EQ(Mensagem(w, "lblREGISTRO_ANS"), QString());
        EXPECT_EQ(Texto(w, "edDescOperadora"), QStringLiteral("Saúde Boa"));

        // F4 in the guide number: the finder of every insurer's guides.
        NoProximoModal([](QWidget *f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Consultar Guias Operadora"));
            auto *grade = Filho<TSoftDBGrid>(f, "dbgLista");
            EXPECT_EQ(grade->DataSet()->RecordCount(), 2);
            auto *busca = Filho<QLineEdit>(f, "edSearchString");
            Tecla(busca, QStringLiteral("P900"));
            EXPECT_EQ(grade->DataSet()->RecordCount(), 1);
            QTest::keyClick(busca, Qt::Key_Return);
        });
        auto *guia = Filho<QLineEdit>(w, "edNRO_GUIA_PRESTADOR");
        guia->setFocus();
        QTest::keyClick(guia, Qt::Key_F4);
        Reativa(w);
        EXPECT_EQ(guia->text(), QStringLiteral("P900"));

        // "*" suggests a number only while there is none.
        Aperta(v->btnSugestaoNumero);
        const QString numero = Texto(w, "edNRO_DOCUMENTO");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{19}$")).match(numero).hasMatch()) << numero.toStdString();
        Aperta(v->btnSugestaoNumero);
        EXPECT_EQ(Texto(w, "edNRO_DOCUMENTO"), numero);

        EscolheCodigo(w, "edID_TIPO_GUIA", 2);
        EscolheCodigo(w, "edID_TIPO_DOCUMENTO", 12);
        Digita(w, "edSEQUENCIA", QStringLiteral("3"));
        // Asks the data set and not the editor: what is typed has to reach the record before
        // anything is saved.
        EXPECT_EQ(static_cast<TfrmTemplateCRUDView *>(w)->dsCadastro->DataSet()->FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 3);

        // The file: loading scan.pdf picks the format and enables preview and save.
        NoProximoModal([&](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Carregar o arquivo:"));
            EXPECT_TRUE(qobject_cast<QFileDialog *>(d)->nameFilters().contains(QStringLiteral("Documento PDF (*.pdf)")));
            ModalHelper::EscolheArquivo(d, scanPdf);
        });
        Aperta(v->btnLoadFile);
        Reativa(w);
        EXPECT_EQ(Filho<QComboBox>(w, "edID_FORMATO_DOCUMENTO")->currentData().toInt(), 2);
        EXPECT_EQ(Filho<QComboBox>(w, "edID_FORMATO_DOCUMENTO")->currentText(), QStringLiteral("2 - PDF"));
        EXPECT_TRUE(v->btnPreviewFile->isEnabled());
        EXPECT_TRUE(v->btnSaveFile->isEnabled());

        // The preview: a private temporary file of the format's extension, and only it goes to the desktop.
        Aperta(v->btnPreviewFile);
        // A failed ASSERT leaves only this lambda, not the test, so the screen would not be saved
        // and the checks after the insertion would fail as well.
        ASSERT_EQ(desktop.abertos.size(), 1);
        const QString previa = desktop.abertos.front().toLocalFile();
        EXPECT_TRUE(previa.endsWith(QLatin1String(".pdf"))) << previa.toStdString();
        EXPECT_TRUE(TTempFileManager::Arquivos().contains(previa));
        // Masks out the owner's read and write, which Qt reports under both the Owner and the User
        // flags. A bit left over would mean execute permission or access for somebody else.
        EXPECT_EQ(QFileInfo(previa).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                     | QFileDevice::WriteUser),
                  QFileDevice::Permissions());
        QFile p(previa);
        EXPECT_TRUE(p.open(QIODevice::ReadOnly));
        EXPECT_EQ(p.readAll(), conteudo);

        NoProximoModal([&](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Salvar o arquivo como:"));
            EXPECT_EQ(qobject_cast<QFileDialog *>(d)->nameFilters(), QStringList{QStringLiteral("PDF (*.pdf)")});
            ModalHelper::EscolheArquivo(d, salvo);
        });
        Aperta(v->btnSaveFile);
        Reativa(w);
        Fotografa(w, QStringLiteral("documento-inserindo"));
        Grava(w);
    });
    Alt(lista.get(), Qt::Key_1, inserido);

    QFile s(salvo);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_EQ(s.readAll(), conteudo);
    ASSERT_EQ(Documentos(), 1);
    const QVariantList linha = Linha(QStringLiteral("SELECT ID_DOCUMENTO, ID_OPERADORA, NRO_GUIA_PRESTADOR, ID_FORMATO_DOCUMENTO, "
                                                    "SEQUENCIA, CONTEUDO FROM DOCUMENTO"));
    // Step 0 reads the generator without moving it, so equality shows that the row took the
    // generator's latest key.
    EXPECT_EQ(linha.value(0).toInt(), Scalar(QStringLiteral("SELECT GEN_ID(GEN_DOCUMENTO_ID, 0) FROM RDB$DATABASE")).toInt());
    EXPECT_EQ(linha.value(1).toInt(), idOperadora);
    EXPECT_EQ(linha.value(2).toString(), QStringLiteral("P900"));
    EXPECT_EQ(linha.value(3).toInt(), 2);
    EXPECT_EQ(linha.value(4).toInt(), 3);
    EXPECT_EQ(linha.value(5).toByteArray(), conteudo);
    EXPECT_EQ(l->Model().DataSet().RecordCount(), 1);
    EXPECT_TRUE(l->btnAlterar->isEnabled());
    EXPECT_TRUE(l->btnEnviar->isEnabled());
    FotoTela::Fotografa(lista.get(), QStringLiteral("documento-lista"));
    // The insurer filter, chosen and run with Enter.
    Reativa(lista.get());
    Escolhe(lista.get(), "cbOperadoras", QStringLiteral("Antiga"));
    EXPECT_EQ(l->Model().DataSet().RecordCount(), 0);
    EXPECT_FALSE(l->btnAlterar->isEnabled());
    Escolhe(lista.get(), "cbOperadoras", QStringLiteral("Saúde Boa"));
    EXPECT_EQ(l->Model().DataSet().RecordCount(), 1);

    // Change: a field emptied keeps the screen open; leaving asks, and the row stays.
    bool alterado = false;
    NoProximoModal([&](QWidget *w) {
        alterado = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Documento [Alterando]"));
        Digita(w, "edNRO_DOCUMENTO", QString());
        EXPECT_EQ(Mensagem(w, "lblNRO_DOCUMENTO"), QStringLiteral("Número do documento é obrigatório"));
        Grava(w);
        EXPECT_TRUE(w->isVisible());
        // Queued before Sai, because the question comes up while the Esc is still being handled.
        notes->Answer(NotifyButton::Ok);
        Sai(w);
    });
    Alt(lista.get(), Qt::Key_2, alterado);
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Sair sem gravar?"))) << notes->Texts().join(u'|').toStdString();
    // The 19 characters are the number suggested at the insertion: the emptied field did not reach
    // the table.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NRO_DOCUMENTO FROM DOCUMENTO")).toString().size(), 19);

    // Delete, confirmed.
    notes->Clear();
    bool excluido = false;
    NoProximoModal([&](QWidget *w) {
        excluido = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Documento [Excluindo]"));
        EXPECT_FALSE(static_cast<TfrmDocumentoCRUDView *>(w)->btnLoadFile->isEnabled());
        notes->Answer(NotifyButton::Ok);
        QTest::keyClick(Foco(w), Qt::Key_F8);
    });
    Alt(lista.get(), Qt::Key_3, excluido);
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Apagar este registro?"))) << notes->Texts().join(u'|').toStdString();
    EXPECT_EQ(Documentos(), 0);
    EXPECT_FALSE(l->btnAlterar->isEnabled());
    lista->close();
}

// Two runs of the insert screen, opened through the presenter with no list behind it. The first
// changes nothing and closes without asking. The second tries to save twice with errors still
// open, and both times the screen must stay; it then leaves with the question confirmed, and the
// table must still be empty.
TEST_F(DocumentoTelaTest, AnOkWithFieldErrorsNeverPostsAndAnUntouchedNewDocumentClosesWithoutAQuestion)
{
    {
        TfrmDocumentoCRUDPresenter p;
        // InsertNew blocks until the screen closes, so the handler that closes it must be in place
        // first.
        NoProximoModal([](QWidget *w) { Sai(w); });
        p.InsertNew();
    }
    EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
    EXPECT_EQ(Documentos(), 0);

    {
        TfrmDocumentoCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            auto *v = static_cast<TfrmDocumentoCRUDView *>(w);
            Digita(w, "edREGISTRO_ANS", QStringLiteral("123456"));
            Digita(w, "edNRO_GUIA_PRESTADOR", QStringLiteral("P900"));
            Grava(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(Mensagem(w, "lblCONTEUDO"), QStringLiteral("Conteúdo é obrigatório"));
            EXPECT_EQ(Mensagem(w, "lblNRO_DOCUMENTO"), QStringLiteral("Número do documento é obrigatório"));
            EXPECT_EQ(Mensagem(w, "lblID_TIPO_DOCUMENTO"), QStringLiteral("Tipo do documento inválido"));
            // The file alone does not make the record whole.
            p.CarregaArquivo(scanPdf);
            // CarregaArquivo fills in the content with no file dialog. The message for the content
            // goes at once, but the number and the document type are still missing, so the second
            // save is refused too.
            EXPECT_EQ(Mensagem(w, "lblCONTEUDO"), QString());
            Grava(w);
            EXPECT_TRUE(w->isVisible());
            Fotografa(w, QStringLiteral("documento-com-erros"));
            notes->Answer(NotifyButton::Ok);
            Sai(v);
        });
        p.InsertNew();
    }
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Sair sem gravar?")));
    EXPECT_EQ(Documentos(), 0);
}

// Both buttons build the message of the stored document, but only the send may leave a trace.
// Checking has to take no transmission number and write no file; sending takes one number, writes
// one file and hands the message to the send window. The last part sets the insurer to version
// 400, where the document transaction does not exist, and expects a refusal.
TEST_F(DocumentoTelaTest, ValidarChecksTheMessageAndEnviarSavesItAndOpensTheSendWindow)
{
    DocumentoGravado();
    Endpoint("Envio Documento");
    auto lista = RegistroTelas::Cria(QStringLiteral("TfrmDocumentoListView"));
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    auto *l = static_cast<TfrmDocumentoListView *>(lista.get());
    ASSERT_EQ(l->Model().DataSet().RecordCount(), 1);
    const qint64 antes = Scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong();
    // The send window of the fixture records instead of showing.
    bool enviou = false;
    // The factory runs when the send wants its window, which is what sets enviou and ends the wait
    // in Alt.
    TEnvioWSDL::SetViewFactory([this, &enviou] {
        enviou = true;
        return std::make_unique<JanelaEnvioGravada>(&enviadas);
    });

    QString texto;
    bool validado = false;
    NoProximoModal([&](QWidget *w) {
        validado = true;
        if (auto *label = w->findChild<QLabel *>(QStringLiteral("pnl1"))) texto = label->text();
        QTest::keyClick(Foco(w), Qt::Key_Escape);
    });
    Alt(lista.get(), Qt::Key_4, validado);
    EXPECT_EQ(texto, QStringLiteral("XML Validado com Sucesso"));
    // The check shows its result for a whole message yet has to give no number away, so the send
    // below must find the next number still free.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), antes);
    EXPECT_EQ(Arquivos(folder->path() + QStringLiteral("/TRANSMISSAO/123456")), 0);

    Alt(lista.get(), Qt::Key_5, enviou);
    EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
    const QString xml = Enviada();
    EXPECT_EQ(Elemento(xml, QStringLiteral("Padrao")), QStringLiteral("4.03.00"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("tipoTransacao")), QStringLiteral("ENVIO_DOCUMENTO"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("sequencialTransacao")), QString::number(antes + 1));
    // The document was stored with lot 0, and no protocol element is written for it.
    EXPECT_FALSE(xml.contains(QStringLiteral("numeroProtocolo")));
    EXPECT_EQ(Elemento(xml, QStringLiteral("documento")), QString::fromLatin1(conteudo.toBase64()));
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas.front().WSDL.URL, QStringLiteral("https://127.0.0.1:1/tiss"));

    // An insurer of a version without the documents message: refused, naming it, nothing saved.
    Exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = 400 WHERE ID_OPERADORA = ?"), {idOperadora});
    notes->Clear();
    // A refusal opens no window that could set a flag, so Alt gets one that is already true and
    // returns after the key press. The loop below waits for the notice instead, 100 times 20 ms, 2
    // seconds at most.
    const bool recusou = true;
    l->btnEnviar->setFocus();
    Alt(lista.get(), Qt::Key_5, recusou);
    for (int i = 0; i < 100 && notes->Texts().isEmpty(); ++i) QTest::qWait(20);
    EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("A transação ENVIO_DOCUMENTO não existe na versão TISS 4.00.00.")});
    EXPECT_EQ(Arquivos(folder->path() + QStringLiteral("/TRANSMISSAO/123456")), 1);
    lista->close();
}

namespace {
// The send window as a clerk who sends at once would have it: every message
// it is given is posted, so a message that slipped through reaches the server.
class JanelaQueEnvia : public IEnvioWSDLView {
public:
    explicit JanelaQueEnvia(int *abertas) : m_abertas(abertas) {}
    void Mostrar(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &) override
    {
        ++*m_abertas;
        for (const TMensagemTISS &m : Mensagens) TEnvioWSDL::Enviar(m);
    }

private:
    int *m_abertas;
};

// The check's windows, counted instead of shown (a pass and a list of schema errors alike).
class ValidacaoContada : public ITissValidacaoView {
public:
    explicit ValidacaoContada(int *janelas) : m_janelas(janelas) {}
    void MostrarErros(const QString &, const QList<TErroXML> &, bool) override { ++*m_janelas; }
    void MostrarSucesso() override { ++*m_janelas; }

private:
    int *m_janelas;
};
} // namespace

// A stored document whose lot is a negative key is refused by the list's
// check and send, naming the document and the field: nothing numbered, no
// file under TRANSMISSAO, no send window, no request at the endpoint.
TEST_F(DocumentoTelaTest, LoteNegativoGravadoRecusadoPelosBotoesDaLista)
{
    TestEnv::HttpTestServer server;
    server.listen();
    // The insurer's address for this transaction becomes the local server, so an empty request
    // list at the end means that nothing was posted there.
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Envio Documento"), server.url());
    int janelas = 0;
    TEnvioWSDL::SetViewFactory([&janelas] { return std::make_unique<JanelaQueEnvia>(&janelas); });
    // The check's windows are counted, not shown; the program's go back at the end.
    int validacoes = 0;
    // The factory set below captures validacoes by reference and stays registered until it is
    // replaced. This guard is declared after the counter, so it is destroyed before it, and it
    // puts the real view back on the way out, after a failed ASSERT too.
    struct Validacao {
        ~Validacao() { TDM_ValidacaoXML_TISS::SetViewFactory([] { return std::make_unique<TValidacaoXMLView>(); }); }
    } validacao;
    TDM_ValidacaoXML_TISS::SetViewFactory([&validacoes] { return std::make_unique<ValidacaoContada>(&validacoes); });
    const int id = DocumentoGravado();
    Exec(QStringLiteral("UPDATE DOCUMENTO SET ID_LOTE = -3 WHERE ID_DOCUMENTO = ?"), {id});
    auto lista = RegistroTelas::Cria(QStringLiteral("TfrmDocumentoListView"));
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    auto *l = static_cast<TfrmDocumentoListView *>(lista.get());
    ASSERT_EQ(l->Model().DataSet().RecordCount(), 1);
    const qint64 antes = Scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong();
    for (QPushButton *b : {l->btnValidar, l->btnEnviar}) {
        SCOPED_TRACE(b->objectName().toStdString());
        // The notes add up, so each button starts from none; otherwise the second comparison would
        // see the first button's message as well.
        notes->Clear();
        Aperta(b);
        // Gives work queued by the click a chance to run, so that a window opened late would still
        // be counted.
        QApplication::processEvents();
        EXPECT_EQ(notes->Texts(),
                  QStringList{QStringLiteral("Não foi possível gerar o envio do documento DOC1: o lote \"-3\" do documento não é um "
                                             "número positivo (campo \"Lote/Protocolo:\").")});
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), antes);
    EXPECT_EQ(Arquivos(folder->path() + QStringLiteral("/TRANSMISSAO/123456")), 0);
    EXPECT_EQ(janelas, 0);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(validacoes, 0);
    lista->close();
}

#include "DocumentoTelas_test.moc"

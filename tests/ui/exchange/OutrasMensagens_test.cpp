// The request-message screens typed by keyboard, from the insurer to the
// message that reaches the send window.
#include "ui/exchange/OutrasMensagensFixture.h"

#include "exchange/ui/ufrmOutrasMensagensTelas.h"
#include "exchange/ui/ufrmVerificaElegibilidade.h"
#include "shell/ufrmMenuProgramas.h"
#include "tiss/model/uPrestadorServico.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDataSource.h"
#include "ui/uPresenter.h"
#include "ui/ufrmTemplateFindView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Reads the current value of the transmission sequence. GEN_ID with a step of 0 returns the
// generator's value without advancing it, so a test can call this before and after a send and see
// from the difference whether a number was drawn.
int sequencia()
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE"));
    return q.value(0, 0).toInt();
}

// Creates each request screen from its presenter's class name, as text, and checks what they have
// in common: the shared presenter base, a mandatory insurer field with a finder, the send button
// and a size that fits 1366 by 768.
TEST_F(OutrasMensagensTest, TodasAsTelasRegistradasParaOMenu)
{
    for (const char *c : {"TfrmVerificaElegibilidadePresenter", "TfrmComunicacaoInternacaoPresenter",
                          "TfrmDemonstrativoRetornoPresenter", "TfrmDemonstrativoAnaliseContaPresenter",
                          "TfrmSolicitacaoCancelaGuiasPresenter", "TfrmSolicitacaoStatusAutorizacaoPresenter",
                          "TfrmStatusProtocoloPresenter", "TfrmSolicitacaoStatusRecursoGlosaPresenter"}) {
        std::unique_ptr<TPresenter> p = CreatePresenter(QString::fromLatin1(c));
        // ASSERT rather than EXPECT, because the lines below dereference the presenter and then
        // the cast result; a null in either would crash the run instead of naming the class.
        ASSERT_TRUE(p) << c;
        auto *o = dynamic_cast<TOutrasMensagensPresenter *>(p.get());
        ASSERT_TRUE(o) << c;
        TfrmBaseOutrasMensagens &v = o->BaseView();
        Abre(&v);
        // frameGeometry includes the window frame, so the title bar and borders count towards the
        // limit too.
        EXPECT_LE(v.frameGeometry().width(), 1366) << c;
        EXPECT_LE(v.frameGeometry().height(), 768) << c;
        EXPECT_EQ(v.btnEnviar->text(), QStringLiteral("Enviar")) << c;
        EXPECT_TRUE(TfrmTemplateCRUDView::IsMandatoryMarked(v.lbRegistroANS)) << c;
        EXPECT_TRUE(v.Control(QStringLiteral("edRegistroANS"))->property("velmoranteFinder").toBool()) << c;
        QString nome = QString::fromLatin1(c);
        // Builds the picture's name from the class name: TfrmStatusProtocoloPresenter loses
        // "Presenter", then mid(4) drops "Tfrm", which gives outras-mensagens-StatusProtocolo.
        nome.remove(QStringLiteral("Presenter"));
        Fotografa(&v, QStringLiteral("outras-mensagens-") + nome.mid(4));
        v.close();
    }
}

// Runs two menu targets and compares the title of the window that appears with the expected one.
// The screen is modal, so it is inspected and closed from a callback and not after the call.
TEST_F(OutrasMensagensTest, OMenuAbreATela)
{
    TfrmMenuProgramas menu(nullptr);
    for (const auto &[alvo, titulo] : {std::pair{"TfrmVerificaElegibilidadePresenter", "Verificar Elegibilidade"},
                                       std::pair{"TfrmSolicitacaoCancelaGuiasPresenter", "Solicitação Cancelamento Guias"}}) {
        QString visto;
        // Has to be set up before ExecutaAlvo, which comes back only when the modal window is
        // closed. The callback writes into visto by reference, and that variable lives until the
        // comparison below.
        NoProximoModal([&visto](QWidget *w) {
            visto = w->windowTitle();
            QTest::keyClick(Foco(w), Qt::Key_Escape);   // from the first field: out
        });
        menu.ExecutaAlvo(QString::fromLatin1(alvo));
        EXPECT_EQ(visto, QString::fromUtf8(titulo));
    }
    // Opening and leaving a screen must raise no notification. If one appears, its text is printed
    // with the failure.
    EXPECT_TRUE(notes->Messages().empty()) << notes->Texts().join(u'|').toStdString();
}

// The full path of one message: the insurer sets the version, the card brings the beneficiary's
// data, and sending draws one number, closes the screen and hands the XML to the send window.
TEST_F(OutrasMensagensTest, ElegibilidadeDigitadaChegaAJanelaDeEnvio)
{
    Endpoint("Verifica Elegibilidade");
    TfrmVerificaElegibilidadePresenter p;
    TfrmVerificaElegibilidadeView &v = p.View();
    Abre(&v);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Verificar Elegibilidade"));
    for (const char *l : {"lbRegistroANS", "lbNumeroCarteira", "lbNomeBeneficiario"})
        EXPECT_TRUE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(&v, l))) << l;
    // These three labels are checked for the opposite, so marking the whole form as mandatory
    // would fail here.
    for (const char *l : {"lbValidadeCarteira", "lbNumeroCNS", "lbIdentificadorBeneficiario"})
        EXPECT_FALSE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(&v, l))) << l;
    // The version shown before an insurer is known. It differs from the insurer's 400, so the
    // check after typing the register proves that the insurer changed it.
    EXPECT_EQ(v.edVERSAO_TISS->currentText(), QStringLiteral("430"));

    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    EXPECT_EQ(Texto(&v, "edDescOperadora"), QStringLiteral("Saúde Boa"));
    EXPECT_EQ(v.edVERSAO_TISS->currentText(), QStringLiteral("400")) << "the insurer's version";
    EXPECT_EQ(QApplication::focusWidget(), v.edVERSAO_TISS) << "Enter moves on";
    Digita(&v, "edNumeroCarteira", QStringLiteral("0001"));
    // Only the card number was typed; the name and the CNS number come from the beneficiary found
    // under that card at the chosen insurer.
    EXPECT_EQ(Texto(&v, "edNomeBeneficiario"), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(Texto(&v, "edNumeroCNS"), QStringLiteral("700000000000001"));
    Fotografa(&v, QStringLiteral("verificar-elegibilidade"));
    // Read just before sending, so that the difference of one below belongs to this send alone.
    const int antes = sequencia();
    Envia(v);
    EXPECT_FALSE(v.isVisible()) << "sent: the screen closes";
    EXPECT_EQ(sequencia(), antes + 1);
    const QString xml = Enviada();
    EXPECT_EQ(Elemento(xml, QStringLiteral("tipoTransacao")), QStringLiteral("VERIFICA_ELEGIBILIDADE"));
    // The combo's three digits become the dotted form in the message: 400 is written as 4.00.00,
    // and 333 in the next test as 3.03.03.
    EXPECT_EQ(Elemento(xml, QStringLiteral("Padrao")), QStringLiteral("4.00.00"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("numeroCarteira")), QStringLiteral("0001"));
    // The provider is identified by its code at this insurer. The code takes precedence over CPF
    // and CNPJ, as IdentidadeDoPrestadorUmaRegra checks case by case.
    EXPECT_EQ(Elemento(xml, QStringLiteral("codigoPrestadorNaOperadora")), QStringLiteral("C77"));
}

// Covers typing that the lookups must not overwrite: a version picked by hand and the name of a
// beneficiary whose card is not registered. It also checks the validity date from a wrong value to
// the XML.
TEST_F(OutrasMensagensTest, CartaoNaoCadastradoEVersaoEscolhidaAMao)
{
    Endpoint("Verifica Elegibilidade");
    TfrmVerificaElegibilidadePresenter p;
    TfrmVerificaElegibilidadeView &v = p.View();
    Abre(&v);
    Digita(&v, "edRegistroANS", QStringLiteral("99999999123456"));   // a CNPJ: more than six characters
    EXPECT_EQ(Texto(&v, "edDescOperadora"), QStringLiteral("Saúde Boa"));
    EscolheCodigo(&v, "edVERSAO_TISS", QStringLiteral("333"));
    // The CNPJ above already selected this insurer. Typing its register finds the same one, so its
    // own version, 400, must not be applied again over the 333 picked by hand.
    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    EXPECT_EQ(v.edVERSAO_TISS->currentText(), QStringLiteral("333")) << "the same insurer keeps the version chosen by hand";
    // The name goes in before the card on purpose: the lookup for 77770 finds nobody, and that
    // result must leave both the card and the typed name in place.
    Digita(&v, "edNomeBeneficiario", QStringLiteral("João Avulso"));
    Digita(&v, "edNumeroCarteira", QStringLiteral("77770"));
    EXPECT_EQ(Texto(&v, "edNumeroCarteira"), QStringLiteral("77770"));
    EXPECT_EQ(Texto(&v, "edNomeBeneficiario"), QStringLiteral("João Avulso"));
    // Dates are typed as day, month and year without separators. 31022027 means 31 February, which
    // has the right length but does not exist, so the message appears as soon as the field is
    // left.
    Digita(&v, "edValidadeCarteira", QStringLiteral("31022027"));
    EXPECT_EQ(Mensagem(&v, "lbValidadeCarteira"), QStringLiteral("A Data Validade Carteira não é uma data válida!"));
    Digita(&v, "edValidadeCarteira", QStringLiteral("28022027"));
    // A valid date clears the message. Without that, the send below would be refused.
    EXPECT_EQ(Mensagem(&v, "lbValidadeCarteira"), QString());
    Envia(v);
    const QString xml = Enviada();
    EXPECT_EQ(Elemento(xml, QStringLiteral("Padrao")), QStringLiteral("3.03.03"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("numeroCarteira")), QStringLiteral("77770"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("nomeBeneficiario")), QStringLiteral("João Avulso"));
    // The typed 28022027 reaches the message in year-month-day order, as 2027-02-28.
    EXPECT_EQ(Elemento(xml, QStringLiteral("validadeCarteira")), QStringLiteral("2027-02-28"));
}

// F4 on the card opens a finder titled with the typed insurer's register. One search ends in a
// choice and one is given up with Esc.
TEST_F(OutrasMensagensTest, F4DaCarteiraAbreOsBeneficiariosDaOperadora)
{
    TfrmVerificaElegibilidadePresenter p;
    TfrmVerificaElegibilidadeView &v = p.View();
    Abre(&v);
    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    auto *cartao = Filho<QLineEdit>(&v, "edNumeroCarteira");
    cartao->setFocus();
    QString titulo;
    // Captures this for idBeneficiario and titulo by reference for the check after the window is
    // gone. Like the other finder callbacks here, it first moves the dataset to the wanted row and
    // then presses select, because the selection takes the current row.
    NoProximoModal([this, &titulo](QWidget *w) {
        titulo = w->windowTitle();
        auto *f = qobject_cast<TfrmTemplateFindView *>(w);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->dbgLista->DataSource()->DataSet()->Locate(QStringLiteral("ID_BENEFICIARIO"), idBeneficiario));
        Aperta(f->btnSelecionar);
    });
    QTest::keyClick(cartao, Qt::Key_F4);
    // Lets events still queued by the closing finder run before the field is read.
    QApplication::processEvents();
    EXPECT_EQ(titulo, QStringLiteral("Consulta Beneficiários da Operadora 123456"));
    EXPECT_EQ(cartao->text(), QStringLiteral("0001"));
    // The finder took the activation from this window. In Qt setFocus only takes real effect in an
    // active window, so the screen is activated again before the key is sent.
    Reativa(&v);
    cartao->setFocus();
    // Enter confirms the card chosen in the finder just like a typed one, and the beneficiary's
    // name must be there afterwards.
    QTest::keyClick(cartao, Qt::Key_Return);
    EXPECT_EQ(Texto(&v, "edNomeBeneficiario"), QStringLiteral("Maria da Silva"));
    // A search given up leaves the card as it was.
    cartao->setFocus();
    // Esc closes the finder without a choice; the card number must come out unchanged, not
    // emptied.
    NoProximoModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTest::keyClick(cartao, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(cartao->text(), QStringLiteral("0001"));
}

// A newly typed insurer replaces the version, even one picked by hand. Its own version is used
// when the combo knows it, so 350 gives 350; with none stored, or with the unknown 999, the screen
// falls back to 430.
TEST_F(OutrasMensagensTest, VersaoMudaSoComAOperadora)
{
    const struct {
        const char *versao, *esperada;
    } casos[] = {{"350", "350"}, {nullptr, "430"}, {"999", "430"}};
    int n = 0;
    for (const auto &c : casos) {
        // Each case gets an insurer of its own, 770001 to 770003, with its own CNPJ, so the
        // register typed below matches exactly one row.
        const QString registro = QStringLiteral("77000%1").arg(++n);
        const int id = InsereOperadora(registro, QStringLiteral("1111111100000%1").arg(n), QStringLiteral("Op %1").arg(n));
        // An empty QVariant is bound as SQL NULL, which makes the second case an insurer without a
        // version.
        Exec(QStringLiteral("UPDATE OPERADORA SET GUIA_VERSAO_TISS = ? WHERE ID_OPERADORA = ?"),
             {c.versao ? QVariant(QString::fromLatin1(c.versao)) : QVariant(), id});
        TfrmStatusProtocoloPresenter p;
        auto &v = p.View();
        Abre(&v);
        // 320 is none of the expected results, so a version left untouched by the insurer lookup
        // would fail in each of the three cases.
        EscolheCodigo(&v, "edVERSAO_TISS", QStringLiteral("320"));
        Digita(&v, "edRegistroANS", registro);
        EXPECT_EQ(v.edVERSAO_TISS->currentText(), QString::fromLatin1(c.esperada)) << registro.toStdString();
        v.close();
    }
}

// Sending without an endpoint asks first. Answering No leaves the screen, the sequence and the
// folder as they were; answering Yes writes the file and tells where it is, but opens no send
// window.
TEST_F(OutrasMensagensTest, SemEndpointAvisaENaoGastaNada)
{
    TfrmVerificaElegibilidadePresenter p;
    TfrmVerificaElegibilidadeView &v = p.View();
    Abre(&v);
    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    Digita(&v, "edNumeroCarteira", QStringLiteral("0001"));
    // The insurer's own transmission folder, here named by its register. The files in it are
    // counted to see whether a message was written.
    const QString pasta = folder->path() + QStringLiteral("/TRANSMISSAO/123456");
    const int antes = sequencia();
    // The answer is set before Envia because the question is asked and answered inside that call.
    notes->Answer(NotifyButton::No);
    Envia(v);
    ASSERT_EQ(notes->Messages().size(), 1u);
    EXPECT_TRUE(notes->Messages().front().request.text.contains(QStringLiteral("\"Verifica Elegibilidade\"")));
    EXPECT_TRUE(v.isVisible()) << "refused: the screen stays with the typing";
    EXPECT_EQ(sequencia(), antes) << "no number drawn";
    EXPECT_EQ(Arquivos(pasta), 0);
    // An endpoint of another service is no endpoint of this message.
    Endpoint("Lote Guias");
    // The only endpoint now belongs to another service, so the same question comes up again. This
    // time the answer lets the file be written.
    notes->Answer(NotifyButton::Yes);
    Envia(v);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(enviadas.isEmpty()) << "no send window without an endpoint";
    ASSERT_EQ(Arquivos(pasta), 1);
    // Three in total: the question that was refused, the same question accepted, and the final
    // notice with the path.
    ASSERT_EQ(notes->Messages().size(), 3u);
    // The ASSERT on the file count makes sure that constFirst has an entry to return.
    const QString arquivo = pasta + u'/' + QDir(pasta).entryList(QDir::Files).constFirst();
    EXPECT_TRUE(notes->Messages().back().request.text.contains(arquivo)) << "the path is told";
    EXPECT_EQ(sequencia(), antes + 1);
}

TEST_F(OutrasMensagensTest, ComunicacaoAltaEInternacao)
{
    Endpoint("Comunicacao Beneficiario");
    EXPECT_EQ(TfrmComunicacaoInternacaoView::MotivosEncerramento().size(), 29);
    // The first of the 29 entries is empty, so the combo can stand at "no reason" and the real
    // reasons occupy indexes 1 to 28.
    EXPECT_EQ(TfrmComunicacaoInternacaoView::MotivosEncerramento().first(), QString());
    TfrmComunicacaoInternacaoPresenter p;
    auto &v = p.View();
    Abre(&v);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Comunicacao Internação"));
    auto *motivo = Filho<QComboBox>(&v, "edMotivoEncerramento");
    auto *tipo = Filho<QComboBox>(&v, "edTipoInternacao");
    ASSERT_EQ(motivo->count(), 29);
    EXPECT_EQ(motivo->itemText(28), QStringLiteral("67 Obito da mae/puerpera e permanencia do recem nascido"));
    EXPECT_EQ(Filho<QComboBox>(&v, "edAtendimentoRN")->currentText(), QStringLiteral("Não"));
    for (const char *l : {"lblAtendimentoRN", "lblDataEvento", "lblTipoEvento", "lblMotivoEncerramento", "lblTipoInternacao"})
        EXPECT_TRUE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(&v, l))) << l;
    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    Digita(&v, "edNumeroCarteira", QStringLiteral("0001"));
    Digita(&v, "edDataEvento", QStringLiteral("10052024"));
    EscolheCodigo(&v, "edTipoEvento", QStringLiteral("I"));
    EXPECT_TRUE(tipo->isEnabled());
    EXPECT_FALSE(motivo->isEnabled());
    // Chosen so that the change to A has something to discard. With an empty field the checks
    // below would pass without proving anything.
    EscolheCodigo(&v, "edTipoInternacao", QStringLiteral("2"));
    EscolheCodigo(&v, "edTipoEvento", QStringLiteral("A"));
    EXPECT_FALSE(tipo->isEnabled()) << "a discharge has no admission type";
    EXPECT_TRUE(motivo->isEnabled());
    EXPECT_EQ(tipo->currentIndex(), -1) << "emptied";
    // The value behind the control must be emptied as well as the combo, since the view would
    // otherwise still answer with the type chosen before.
    EXPECT_EQ(v.Valor(QStringLiteral("TIPO_INTERNACAO")), QString());
    // The event is now A but no reason has been chosen, so the send is refused, the message
    // appears on that label and the focus goes to its combo.
    Envia(v);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(Mensagem(&v, "lblMotivoEncerramento"), QStringLiteral("O Motivo de Encerramento é obrigatorio!"));
    EXPECT_EQ(QApplication::focusWidget(), motivo) << "the field of the message";
    EXPECT_TRUE(enviadas.isEmpty());
    EscolheCodigo(&v, "edMotivoEncerramento", QStringLiteral("17"));
    // 17 can be picked from the list, but its label at once shows a message that names the code,
    // and that message stops the send below.
    EXPECT_TRUE(Mensagem(&v, "lblMotivoEncerramento").contains(QStringLiteral("17")));
    Envia(v);
    EXPECT_TRUE(enviadas.isEmpty()) << "reason 17 fits no schema";
    EscolheCodigo(&v, "edMotivoEncerramento", QStringLiteral("41"));
    EXPECT_EQ(Mensagem(&v, "lblMotivoEncerramento"), QString());
    Fotografa(&v, QStringLiteral("comunicacao-internacao"));
    Envia(v);
    const QString xml = Enviada();
    EXPECT_EQ(Elemento(xml, QStringLiteral("motivoEncerramento")), QStringLiteral("41"));
    // "<absent>" is the expected result for an element that is not in the message at all, as
    // opposed to one that is there but empty.
    EXPECT_EQ(Elemento(xml, QStringLiteral("tipoInternacao")), QStringLiteral("<absent>"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("dataEvento")), QStringLiteral("2024-05-10"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("tipoEvento")), QStringLiteral("A"));
}

TEST_F(OutrasMensagensTest, ComunicacaoDeInternacaoLevaOTipo)
{
    Endpoint("Comunicacao Beneficiario");
    TfrmComunicacaoInternacaoPresenter p;
    auto &v = p.View();
    Abre(&v);
    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    Digita(&v, "edNumeroCarteira", QStringLiteral("0001"));
    // 31 February is treated like an empty date here: the label says the date is mandatory and has
    // no separate text for an invalid one.
    Digita(&v, "edDataEvento", QStringLiteral("31022024"));
    EXPECT_EQ(Mensagem(&v, "lblDataEvento"), QStringLiteral("A Data do evento é obrigatoria!"));
    Digita(&v, "edDataEvento", QStringLiteral("01032024"));
    EscolheCodigo(&v, "edTipoEvento", QStringLiteral("I"));
    // The event type is set but the admission type is still empty, so this send stops at its
    // label.
    Envia(v);
    EXPECT_EQ(Mensagem(&v, "lblTipoInternacao"), QStringLiteral("O Tipo da internação é obrigatorio!"));
    EscolheCodigo(&v, "edTipoInternacao", QStringLiteral("3"));
    Envia(v);
    const QString xml = Enviada();
    EXPECT_EQ(Elemento(xml, QStringLiteral("tipoInternacao")), QStringLiteral("3"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("motivoEncerramento")), QStringLiteral("<absent>"));
}

// At least one of payment date and month is required, and what is typed must be valid. With both
// valid the date wins: 10052024 with 052024 sends dataPagamento 2024-05-10 and no competencia.
// With the month alone, 052024 is sent as 202405.
TEST_F(OutrasMensagensTest, DemonstrativoDePagamentoPorDataOuCompetencia)
{
    Endpoint("Solicitacao Demonstrativo Retorno");
    // Each case holds the typed values, the message expected on each label and the two expected
    // elements. A case that leaves dataPagamento at its null default is one the screen must
    // refuse.
    const struct {
        const char *periodo, *competencia, *tipo;
        const char *mensagemPeriodo, *mensagemCompetencia;
        const char *dataPagamento = nullptr, *comp = nullptr;
    } casos[] = {
        {"", "132024", "1", "É obrigatório informar o perído ou a competência", "É obrigatório informar o perído ou a competência"},
        {"", "", "1", "É obrigatório informar o perído ou a competência", "É obrigatório informar o perído ou a competência"},
        {"10052024", "052024", "1", "", "", "2024-05-10", "<absent>"},
        {"", "052024", "3", "", "", "<absent>", "202405"},
        {"31052024", "132024", "1", "", "A Competência não é um mês válido (mm/aaaa)!"},
        {"32052024", "052024", "1", "O Período não é uma data válida!", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.periodo) + " / " + c.competencia);
        // Messages sent in an earlier case would make both isEmpty and Enviada speak about the
        // wrong send.
        enviadas.clear();
        TfrmDemonstrativoRetornoPresenter p;
        auto &v = p.View();
        Abre(&v);
        Digita(&v, "edRegistroANS", QStringLiteral("123456"));
        Digita(&v, "edPeriodo", QString::fromLatin1(c.periodo));
        EscolheCodigo(&v, "edTipoDemonstrativo", QString::fromLatin1(c.tipo));
        // The month is typed last, so the messages are read when both values are in. A 13th month
        // next to an empty date puts the same text on both labels; next to a valid date it only
        // marks the month.
        Digita(&v, "edCompetencia", QString::fromLatin1(c.competencia));
        EXPECT_EQ(Mensagem(&v, "lblPeriodo"), QString::fromUtf8(c.mensagemPeriodo));
        EXPECT_EQ(Mensagem(&v, "lblCompetencia"), QString::fromUtf8(c.mensagemCompetencia));
        // A refused case: nothing is sent and the screen stays open, so it has to be closed by
        // hand before the next one.
        if (!c.dataPagamento) {
            Envia(v);
            EXPECT_TRUE(enviadas.isEmpty());
            EXPECT_TRUE(v.isVisible());
            v.close();
            continue;
        }
        // Only one case uses type 3, so the picture is taken once and shows the screen filled in
        // by month.
        if (c.tipo[0] == '3') Fotografa(&v, QStringLiteral("demonstrativo-pagamento"));
        Envia(v);
        const QString xml = Enviada();
        EXPECT_EQ(Elemento(xml, QStringLiteral("dataPagamento")), QString::fromLatin1(c.dataPagamento));
        EXPECT_EQ(Elemento(xml, QStringLiteral("competencia")), QString::fromLatin1(c.comp));
        EXPECT_EQ(Elemento(xml, QStringLiteral("tipoDemonstrativo")), QString::fromLatin1(c.tipo));
    }
}

// Commas and blanks both separate protocol numbers, and double quotes keep a blank inside one: "12
// 3",4 gives two entries, 12 3 and 4. Empty pieces are dropped, so a text of separators alone
// gives an empty list.
TEST_F(OutrasMensagensTest, ProtocolosDivididosComoTextoDelimitado)
{
    const struct {
        const char *texto;
        QStringList esperado;
    } casos[] = {
        {"123,456, 789", {"123", "456", "789"}},
        {"123 456", {"123", "456"}},
        {"\"12 3\",4", {"12 3", "4"}},
        {" , ,", {}},
        {"", {}},
    };
    for (const auto &c : casos) EXPECT_EQ(DivideProtocolos(QString::fromLatin1(c.texto)), c.esperado) << c.texto;
}

// Several protocols typed in one field become one element each, in the order typed.
TEST_F(OutrasMensagensTest, DemonstrativoDeAnaliseDeContas)
{
    Endpoint("Solicitacao Demonstrativo Retorno");
    TfrmDemonstrativoAnaliseContaPresenter p;
    auto &v = p.View();
    Abre(&v);
    EXPECT_EQ(v.lblInstrucoes->text(), QStringLiteral("Se desejar mais de um, informe separado por vírgulas"));
    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    // The field holds text, but splitting it gives no protocol number, so it counts as empty and
    // gets the mandatory message.
    Digita(&v, "edProtocolos", QStringLiteral(" , "));
    EXPECT_EQ(Mensagem(&v, "lblProtocolos"), QStringLiteral("O(s) número(s) é(são) obrigatório(s)!"));
    Digita(&v, "edProtocolos", QStringLiteral("123,456, 789"));
    EXPECT_EQ(Mensagem(&v, "lblProtocolos"), QString());
    Fotografa(&v, QStringLiteral("demonstrativo-analise-contas"));
    Envia(v);
    const QString xml = Enviada();
    EXPECT_EQ(Elementos(xml, QStringLiteral("numeroProtocolo")), (QStringList{"123", "456", "789"}));
}

// Adds two guides to the base data so that the cancellation screen has something to pick. Guide
// 601 carries the provider number P601 and the insurer number O601, and 602 follows the same
// pattern.
class CancelamentoTest : public OutrasMensagensTest {
protected:
    void SetUp() override
    {
        // Must come first: the inserts below need the insurer and beneficiary keys of the base
        // fixture.
        OutrasMensagensTest::SetUp();
        Endpoint("Cancela Guia");
        for (int id : {601, 602})
            Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, "
                                "NRO_GUIA_PRESTADOR, NRO_GUIA_OPERADORA) VALUES (?, 'SP', ?, ?, 3, ?, ?)"),
                 {id, idOperadora, idBeneficiario, QStringLiteral("P%1").arg(id), QStringLiteral("O%1").arg(id)});
    }
    // "&1. Adicionar" with the guide of that key chosen in the finder.
    static void Adiciona(TfrmSolicitacaoCancelaGuiasView &v, int idGuia)
    {
        // The finder is modal, so the choice is prepared before the button is pressed. The key is
        // captured by value, which keeps the callback independent of this function's arguments.
        NoProximoModal([idGuia](QWidget *w) {
            auto *f = qobject_cast<TfrmTemplateFindView *>(w);
            ASSERT_TRUE(f);
            ASSERT_TRUE(f->dbgLista->DataSource()->DataSet()->Locate(QStringLiteral("ID_GUIA"), idGuia));
            Aperta(f->btnSelecionar);
        });
        Aperta(v.btnAdicionar);
        QApplication::processEvents();
    }
    // Gives the chosen guides in list order as provider number, slash, insurer number, for example
    // P602/O602. One comparison then covers content, order and repetition.
    static QStringList Linhas(TfrmSolicitacaoCancelaGuiasView &v)
    {
        QStringList r;
        Dataset &ds = v.cdsGuias();
        for (int i = 0; i < ds.RecordCount(); ++i) r << ds.RowValue(i, 0).toString() + u'/' + ds.RowValue(i, 1).toString();
        return r;
    }
};

// The list keeps the order in which guides were added, takes each guide once and can be emptied.
// The single type and protocol typed on the screen are repeated in the message for each guide.
TEST_F(CancelamentoTest, GuiasNaOrdemSemRepetirComTipoEProtocolo)
{
    TfrmSolicitacaoCancelaGuiasPresenter p;
    auto &v = p.View();
    Abre(&v);
    EXPECT_FALSE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(&v, "lblNumeroProtocolo")));
    EXPECT_TRUE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(&v, "lblTipoGuias")));
    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    Digita(&v, "edNumeroProtocolo", QStringLiteral("998877"));
    EscolheCodigo(&v, "edTipoGuias", QStringLiteral("2"));
    Envia(v);
    EXPECT_EQ(Mensagem(&v, "lblGuias"), QStringLiteral("É obrigatório informar as guias que serão canceladas"));
    EXPECT_TRUE(enviadas.isEmpty());
    // 602 goes in before 601, so a list sorted by key would fail the order checks below.
    Adiciona(v, 602);
    Adiciona(v, 601);
    EXPECT_EQ(Mensagem(&v, "lblGuias"), QString());
    // Drops earlier notifications, so that the one counted below is the notice about the repeated
    // guide.
    notes->Clear();
    Adiciona(v, 602);
    EXPECT_EQ(Linhas(v), (QStringList{"P602/O602", "P601/O601"})) << "the same guide once";
    ASSERT_EQ(notes->Messages().size(), 1u);
    EXPECT_EQ(notes->Messages().front().request.text, QStringLiteral("A guia P602 já está na lista."));
    // After this button the send is refused for lack of guides again, which shows that the list
    // was emptied.
    Aperta(v.btnPanic);
    Envia(v);
    EXPECT_EQ(Mensagem(&v, "lblGuias"), QStringLiteral("É obrigatório informar as guias que serão canceladas"));
    EXPECT_TRUE(enviadas.isEmpty());
    Adiciona(v, 602);
    Adiciona(v, 601);
    // Enter on the grid does what Tab does there.
    Reativa(&v);
    v.dbgGuias->setFocus();
    QTest::keyClick(v.dbgGuias, Qt::Key_Return);
    EXPECT_TRUE(v.btnAdicionar->hasFocus()) << "as Tab does on the grid";
    // Picked after the insurer was typed; in the other order the insurer's own version would
    // replace it.
    EscolheCodigo(&v, "edVERSAO_TISS", QStringLiteral("410"));
    Fotografa(&v, QStringLiteral("solicitacao-cancela-guias"));
    Envia(v);
    const QString xml = Enviada();
    // Two guides give two of each element: the numbers in the order added, the type 2 and the
    // protocol 998877 once per guide.
    EXPECT_EQ(Elementos(xml, QStringLiteral("numeroGuiaPrestador")), (QStringList{"P602", "P601"}));
    EXPECT_EQ(Elementos(xml, QStringLiteral("tipoGuia")), (QStringList{"2", "2"}));
    EXPECT_EQ(Elementos(xml, QStringLiteral("numeroProtocolo")), (QStringList{"998877", "998877"}));
}

// With no code at the insurer and a CPF of "0", the provider goes out under its CNPJ. The guide
// number is taken from the finder and the newborn flag is set by keyboard.
TEST_F(OutrasMensagensTest, StatusAutorizacaoPeloCNPJQuandoOCPFE0)
{
    Endpoint("Solicitacao Status Autorizacao");
    // Removes the provider's code at the insurer; it would take precedence and hide the choice
    // between CPF and CNPJ.
    Exec(QStringLiteral("DELETE FROM CONTRATADO_OPERADORA"));
    // A lone zero counts as no CPF. It must not be padded with zeros and sent as a number.
    Exec(QStringLiteral("UPDATE CONTRATADO SET CPF = '0'"));
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, NRO_GUIA_PRESTADOR, "
                        "NRO_GUIA_OPERADORA) VALUES (701, 'SP', ?, ?, 0, 'P701', 'O701')"),
         {idOperadora, idBeneficiario});
    TfrmSolicitacaoStatusAutorizacaoPresenter p;
    auto &v = p.View();
    Abre(&v);
    EXPECT_FALSE(TfrmTemplateCRUDView::IsMandatoryMarked(Filho<QLabel>(&v, "lbNumeroCNS")));
    Digita(&v, "edRegistroANS", QStringLiteral("123456"));
    Digita(&v, "edNumeroCarteira", QStringLiteral("0001"));
    auto *guia = Filho<QLineEdit>(&v, "edNumeroGuiaPrestador");
    guia->setFocus();
    NoProximoModal([](QWidget *w) {
        auto *f = qobject_cast<TfrmTemplateFindView *>(w);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->dbgLista->DataSource()->DataSet()->Locate(QStringLiteral("ID_GUIA"), 701));
        Aperta(f->btnSelecionar);
    });
    QTest::keyClick(guia, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(guia->text(), QStringLiteral("P701"));
    auto *rn = Filho<QCheckBox>(&v, "chkAtendimentoRN");
    rn->setFocus();
    // The space bar ticks the box, which sends S. Left alone it sends N, as
    // StatusAutorizacaoLevaORegistroDaOperadora checks.
    QTest::keyClick(rn, Qt::Key_Space);
    Fotografa(&v, QStringLiteral("status-autorizacao"));
    Envia(v);
    const QString xml = Enviada();
    EXPECT_EQ(Elemento(xml, QStringLiteral("numeroGuiaPrestador")), QStringLiteral("P701"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("atendimentoRN")), QStringLiteral("S"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("cnpjContratado")), QStringLiteral("11222333000181"));
    EXPECT_EQ(Elemento(xml, QStringLiteral("cpfContratado")), QStringLiteral("<absent>"));
}

TEST_F(OutrasMensagensTest, OperadoraPelaChaveNuncaPeloRegistro)
{
    // Two insurers without a register: the one typed by its CNPJ gets the message, in its own folder.
    const int semEndpoint = InsereOperadora(QStringLiteral("000000"), QStringLiteral("22333444000155"), QStringLiteral("Sem Registro A"));
    const int comEndpoint = InsereOperadora(QStringLiteral("000000"), QStringLiteral("33444555000166"), QStringLiteral("Sem Registro B"));
    // Only the second insurer gets an endpoint, so a message resolved to the first one would not
    // reach the send window.
    Endpoint("Solicitacao Status Protocolo", comEndpoint);
    ASSERT_NE(semEndpoint, comEndpoint);
    TfrmStatusProtocoloPresenter p;
    auto &v = p.View();
    Abre(&v);
    Digita(&v, "edRegistroANS", QStringLiteral("000000"));
    EXPECT_TRUE(Mensagem(&v, "lbRegistroANS").startsWith(QStringLiteral("Há mais de uma operadora com este registro ANS")));
    EXPECT_EQ(Texto(&v, "edDescOperadora"), QString());
    Digita(&v, "edRegistroANS", QStringLiteral("33444555000166"));
    EXPECT_EQ(Mensagem(&v, "lbRegistroANS"), QString());
    EXPECT_EQ(Texto(&v, "edDescOperadora"), QStringLiteral("Sem Registro B"));
    Digita(&v, "edStatusProtocolo", QStringLiteral("55"));
    Envia(v);
    // ASSERT because front() on an empty list is undefined behaviour.
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas.front().IdOperadora, comEndpoint);
    EXPECT_EQ(enviadas.front().WSDL.URL, QStringLiteral("https://127.0.0.1:1/tiss"));
    // The register cannot name the folder here, as both insurers would share it. The subfolder is
    // derived from the insurer's key and must differ between the two.
    EXPECT_TRUE(enviadas.front().FileName.contains(QStringLiteral("/TRANSMISSAO/") + SubPastaDaOperadora(comEndpoint) + u'/'));
    EXPECT_NE(SubPastaDaOperadora(comEndpoint), SubPastaDaOperadora(semEndpoint));
}

// The register may be typed without its leading zeros: 5712 finds the insurer stored as 005712,
// and the message carries the stored six digits and not what was typed.
TEST_F(OutrasMensagensTest, StatusAutorizacaoLevaORegistroDaOperadora)
{
    const int id = InsereOperadora(QStringLiteral("005712"), QStringLiteral("99999999005712"), QStringLiteral("Op 5712"));
    Endpoint("Solicitacao Status Autorizacao", id);
    // GEN_ID with a step of 1 draws a new key, so the row does not clash with beneficiaries
    // already there. The card belongs to this insurer, which is where the lookup searches.
    Exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) "
                        "VALUES (GEN_ID(GEN_BENEFICIARIO_ID, 1), ?, '5555', 'José Souza')"),
         {id});
    TfrmSolicitacaoStatusAutorizacaoPresenter p;
    auto &v = p.View();
    Abre(&v);
    Digita(&v, "edRegistroANS", QStringLiteral("5712"));
    EXPECT_EQ(Texto(&v, "edDescOperadora"), QStringLiteral("Op 5712"));
    Digita(&v, "edNumeroCarteira", QStringLiteral("5555"));
    EXPECT_EQ(Texto(&v, "edNomeBeneficiario"), QStringLiteral("José Souza"));
    Digita(&v, "edNumeroGuiaPrestador", QString());
    EXPECT_TRUE(Mensagem(&v, "lblNumeroGuiaPrestador").startsWith(QStringLiteral("O Número da guia é obrgatório!")));
    Digita(&v, "edNumeroGuiaPrestador", QStringLiteral("123"));   // a letter would open the finder
    Envia(v);
    EXPECT_TRUE(notes->Messages().empty()) << notes->Texts().join(u'|').toStdString();
    ASSERT_EQ(enviadas.size(), 1);
    QFile f(enviadas.front().FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = XMLDeBytes(f.readAll());
    // Matches the two tags together, so the register has to be the first element inside
    // identificacaoSolicitacao and not just somewhere in the message.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:identificacaoSolicitacao><ans:registroANS>005712</ans:registroANS>")))
        << xml.toStdString();
    EXPECT_EQ(Elemento(xml, QStringLiteral("atendimentoRN")), QStringLiteral("N"));
}

// One identity per provider, in fixed precedence: the code at the insurer, then the CPF, then the
// CNPJ, with the other two left empty. A short CPF is padded to eleven digits, so 4567 becomes
// 00000004567; empty, blank or zero values count as not given.
TEST_F(OutrasMensagensTest, IdentidadeDoPrestadorUmaRegra)
{
    const struct {
        const char *codigo, *cpf, *cnpj;
        const char *esperadoCodigo, *esperadoCPF, *esperadoCNPJ;
    } casos[] = {
        {"C77", "12345678909", "11222333000181", "C77", "", ""},
        {nullptr, "12345678909", "11222333000181", "", "12345678909", ""},
        {nullptr, "0", "11222333000181", "", "", "11222333000181"},
        {nullptr, "", "11222333000181", "", "", "11222333000181"},
        {nullptr, "4567", "11222333000181", "", "00000004567", ""},
        // No code, no CPF and an empty or zero CNPJ: nothing is made up ("00000000000000").
        {nullptr, "", "", "", "", ""},
        {nullptr, "0", "0", "", "", ""},
        {nullptr, "", "   ", "", "", ""},
    };
    for (const auto &c : casos) {
        // Cleared on each pass, otherwise the code from the first case would still win in the
        // cases that test CPF and CNPJ.
        Exec(QStringLiteral("DELETE FROM CONTRATADO_OPERADORA"));
        if (c.codigo)
            Exec(QStringLiteral("INSERT INTO CONTRATADO_OPERADORA (ID_CONTRATADO, ID_OPERADORA, CODIGO, ULTIMO_LOTE) VALUES (1, ?, ?, 0)"),
                 {idOperadora, QString::fromLatin1(c.codigo)});
        Exec(QStringLiteral("UPDATE CONTRATADO SET CPF = ?, CNPJ = ?"), {QString::fromLatin1(c.cpf), QString::fromLatin1(c.cnpj)});
        TdmContratado contratado;
        // Opened after the updates, so that the data module reads the values of this case.
        contratado.OpenFirst();
        TPrestadorServico prestador;
        // Called on the class with no screen involved, which tests the rule apart from typing and
        // sending.
        TOutrasMensagensPresenter::PreenchePrestador(prestador, contratado, idOperadora);
        EXPECT_EQ(prestador.CodigoOperadora, QString::fromLatin1(c.esperadoCodigo)) << c.cpf << " / " << c.cnpj;
        EXPECT_EQ(prestador.CPF, QString::fromLatin1(c.esperadoCPF)) << c.cpf << " / " << c.cnpj;
        EXPECT_EQ(prestador.CNPJ, QString::fromLatin1(c.esperadoCNPJ)) << c.cpf << " / " << c.cnpj;
        // The name is filled in whichever identity was chosen, even when there is none.
        EXPECT_EQ(prestador.Nome, QStringLiteral("Clínica Teste"));
    }
}

// Two similar screens with different rules for the protocol: the first takes any non-empty text
// tried here, even ABC, while the second wants a number other than zero.
TEST_F(OutrasMensagensTest, StatusDeProtocoloEDeRecurso)
{
    Endpoint("Solicitacao Status Protocolo");
    Endpoint("Solicitacao Status RecursoGlosa");
    {
        TfrmStatusProtocoloPresenter p;
        auto &v = p.View();
        Abre(&v);
        Digita(&v, "edRegistroANS", QStringLiteral("123456"));
        Digita(&v, "edStatusProtocolo", QString());
        EXPECT_EQ(Mensagem(&v, "lblStatusProtocolo"), QStringLiteral("O número do protocolo é obrigatorio!"));
        Digita(&v, "edStatusProtocolo", QStringLiteral("ABC"));
        EXPECT_EQ(Mensagem(&v, "lblStatusProtocolo"), QString());
        Envia(v);
        EXPECT_EQ(Elemento(Enviada(), QStringLiteral("numeroProtocolo")), QStringLiteral("ABC"));
    }
    // Letters, a lone zero and an empty field are refused with the same mandatory message; 00123
    // is accepted because its value is not zero.
    const struct {
        const char *protocolo;
        bool aceito;
    } casos[] = {{"ABC", false}, {"0", false}, {"", false}, {"00123", true}};
    for (const auto &c : casos) {
        enviadas.clear();
        TfrmSolicitacaoStatusRecursoGlosaPresenter p;
        auto &v = p.View();
        Abre(&v);
        Digita(&v, "edRegistroANS", QStringLiteral("123456"));
        Digita(&v, "edNumeroProtocolo", QString::fromLatin1(c.protocolo));
        EXPECT_EQ(Mensagem(&v, "lblNumeroProtocolo"), c.aceito ? QString() : QStringLiteral("O número do protocolo é obrigatorio!"))
            << c.protocolo;
        Envia(v);
        if (!c.aceito) {
            EXPECT_TRUE(enviadas.isEmpty()) << c.protocolo;
            v.close();
            continue;
        }
        // The leading zeros survive: the protocol is checked as a number but sent as the text that
        // was typed.
        EXPECT_EQ(Elemento(Enviada(), QStringLiteral("numeroProtocolo")), QStringLiteral("00123"));
    }
}

// ---------------------------------------------------------------- the base form

class TelaDeTeste : public TfrmBaseOutrasMensagens {
public:
    // A small form with two edit fields and a memo, for testing the base screen without a real
    // message. The tags are parameters because they influence which field gets the focus when
    // several have messages.
    TelaDeTeste(int tagA, int tagB)
    {
        DeclaraMensagem({{.fields = {{.caption = QStringLiteral("A:"), .control = QStringLiteral("edA"), .column = QStringLiteral("A"),
                                      .label = QStringLiteral("lbA"), .tag = tagA},
                                     {.caption = QStringLiteral("B:"), .control = QStringLiteral("edB"), .column = QStringLiteral("B"),
                                      .label = QStringLiteral("lbB"), .tag = tagB},
                                     {.caption = QStringLiteral("Obs:"), .control = QStringLiteral("mmObs"), .column = QStringLiteral("OBS"),
                                      .kind = TFieldKind::fkMemo, .label = QStringLiteral("lbObs")}}}},
                        {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("OBS"), 200}});
    }
};

// With messages on both fields, the lower tag gets the focus when both tags are set: 5 and 2 lead
// to edB. A tag of 0 means no order was given, so edA, the first field, gets it even with tags 3
// and 0.
TEST_F(OutrasMensagensTest, FocoNoCampoDaMensagemPelaRegraDoTag)
{
    const struct {
        int tagA, tagB;
        const char *foco;
    } casos[] = {{0, 0, "edA"}, {5, 2, "edB"}, {2, 5, "edA"}, {0, 3, "edA"}, {3, 0, "edA"}};
    for (const auto &c : casos) {
        TelaDeTeste t(c.tagA, c.tagB);
        Abre(&t);
        t.ReportError(t.LabelOf(QStringLiteral("edA")), QStringLiteral("erro A"));
        t.ReportError(t.LabelOf(QStringLiteral("edB")), QStringLiteral("erro B"));
        // Puts the focus on a field without a message, so that it can only arrive at the expected
        // one if FormIsOk moves it.
        t.Control(QStringLiteral("mmObs"))->setFocus();
        EXPECT_FALSE(t.FormIsOk());
        EXPECT_EQ(QApplication::focusWidget(), t.Control(QString::fromLatin1(c.foco))) << c.tagA << "/" << c.tagB;
        t.close();
    }
}

// Checks the base form's messages and keys: a marker in the text sets the kind of message, a
// disabled field takes none, and Enter and Esc move between fields, except that Enter in the memo
// stays there.
TEST_F(OutrasMensagensTest, MensagensNoRotuloETeclas)
{
    TelaDeTeste t(0, 0);
    Abre(&t);
    QLabel *a = t.LabelOf(QStringLiteral("edA"));
    // The marker %wtinfo% is not shown. It is cut from the text, leaving the blank before it, and
    // turns the message into an information.
    t.ReportError(a, QStringLiteral("Confira o valor %wtinfo%"));
    EXPECT_EQ(TfrmTemplateCRUDView::LabelMessage(a), QStringLiteral("Confira o valor "));
    EXPECT_EQ(TfrmTemplateCRUDView::LabelKind(a), TMessageKind::mkInfo);
    EXPECT_FALSE(a->text().contains(u'%'));
    EXPECT_FALSE(t.FormIsOk()) << "information blocks too";
    // With false as its condition the call removes the message instead of setting one, and the
    // form passes again.
    t.ReportError(false, a, QStringLiteral("x"));
    EXPECT_TRUE(t.FormIsOk());
    t.ResetValidation();
    // A disabled field's label takes no message.
    t.HabilitaCampo(QStringLiteral("edB"), false);
    QLabel *b = t.LabelOf(QStringLiteral("edB"));
    // Disabling edB makes its label inactive. An error reported on it is dropped and cannot block
    // a form in which the user has no way to correct that field.
    EXPECT_TRUE(TfrmBaseOutrasMensagens::LabelInativo(b));
    t.ReportError(b, QStringLiteral("erro"));
    EXPECT_EQ(TfrmTemplateCRUDView::LabelMessage(b), QString());
    EXPECT_TRUE(t.FormIsOk());
    // Enabled again because the keyboard steps below have to land on edB.
    t.HabilitaCampo(QStringLiteral("edB"), true);
    // Enter moves on; in the memo it breaks the line; Esc moves back.
    Digita(&t, "edA", QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), t.Control(QStringLiteral("edB")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *memo = qobject_cast<QPlainTextEdit *>(t.Control(QStringLiteral("mmObs")));
    // Also proves that the second Enter went from edB to the memo, where the typing below is sent.
    ASSERT_EQ(QApplication::focusWidget(), memo);
    Tecla(memo, QStringLiteral("x"));
    // Inside the memo Enter belongs to the text, so the y lands on a second line and the focus
    // does not move.
    QTest::keyClick(memo, Qt::Key_Return);
    Tecla(memo, QStringLiteral("y"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("x\ny"));
    // Esc still works as "go back" in the memo, which makes it the way out by keyboard to the
    // previous field.
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), t.Control(QStringLiteral("edB")));
}

} // namespace

// The nine guide list windows: their filters, the enable rules of their
// buttons, the export of the selected guides and the billing guide made
// from a request.
#include "ui/guides/GuiaTelaFixture.h"

#include "exchange/ui/uFiltroLotes.h"
#include "models/udmGUIA.h"
#include "registries/udmOperadora.h"
#include "screens/guides/ufrmGuiaListViewBase.h"
#include "screens/guides/ufrmGuiaSPSADT_AListView.h"
#include "ui/support/DigitadorX.h"
#include "ui/uDBControls.h"
#include "ui/uRegistroTelas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QSignalSpy>

namespace {

// What the tests need to know of one list window. The caption holds accented letters and is read
// as UTF-8, while the class, type and screen names are plain ASCII and read as Latin-1.
struct TLista {
    const char *classe;
    const char *caption;
    const char *tipo;
    const char *tela;   // the object name of the edit screen Incluir opens
};

// Several tests loop over this table, so a list added here is also checked for its filters, for
// closing on Esc and for the screen its Incluir button opens.
const TLista kListas[] = {
    {"TfrmGuiaConsultaListView", "Lista de Guias de Consulta", "CS", "frmGuiaConsultaCRUDView"},
    {"TfrmGuiaHonorarioListView", "Lista de Guias de Honorário Individual", "HI", "frmGuiaHonorarioCRUDView"},
    {"TfrmGuiaOdontologicaListView", "Lista de Guias de Odontológicas", "OD", "frmGuiaOdontologicaCRUDView"},
    {"TfrmGuiaSPSADTListView", "Lista de Guias de SP/SADT", "SP", "frmGuiaSPSADTCRUDView"},
    {"TfrmGuiaResumoInternacaoListView", "Lista de Resumo de Internação", "RI", "frmGuiaResumoInternacaoCRUDView"},
    {"TfrmGuiaSPSADT_AListView", "Lista de Guias de SP/SADT - Solicitação", "A", "frmGuiaSPSADT_ACRUDView"},
    {"TfrmGuiaSolicitacaoInternacaoListView", "Lista de Guias de Solicitação de Internação", "SI", "frmGuiaSolicitacaoInternacaoCRUDView"},
    {"TfrmGuiaSolicitacaoOdontoListView", "Lista de Guias de Solicitacao Odontológica", "SO", "frmGuiaSolicitacaoOdontoCRUDView"},
    {"TfrmGuiaSolicitacaoProrrogacaoListView", "Lista de Guias de Solicitação de Prorrogação", "SPR", "frmGuiaSolicitacaoProrrogacaoCRUDView"},
};

// Adds to the shared fixture a second patient under another insurer and the helpers that store
// guides, open a list by its class name, read its keys and select its rows.
class GuiaListasTest : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the insert below uses the insurer key
        // idOperadora330 and the open database.
        GuiaTelaTest::SetUp();
        idOutroBenef = Scalar(QStringLiteral("SELECT GEN_ID(GEN_BENEFICIARIO_ID, 1) FROM RDB$DATABASE")).toInt();
        // The name holds "_" and "%", the wildcards of LIKE, so that a search which fails to treat
        // them as plain characters finds the wrong guides.
        Exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) "
                            "VALUES (?, ?, '0002', 'Ma_ria 100% Souza')"),
             {idOutroBenef, idOperadora330});
    }
    // A guide row of a type with its insurer, beneficiary and batch.
    void Guia(int id, const char *tipo, int operadora, int beneficiario, int lote, int referenciada = 0)
    {
        // The guides differ in what the callers pass and in their number, "N" and the key, which a
        // later test uses to recognise the request on its screen. They share one date.
        Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, NRO_GUIA_PRESTADOR, "
                            "DATA_EMISSAO, ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, ID_PROFISSIONAL_SOLIC, VERSAO_TISS, "
                            "ID_GUIA_REFERENCIADA) VALUES (?, ?, ?, ?, ?, ?, ?, 7, 5, 5, 400, ?)"),
             {id, QString::fromLatin1(tipo), operadora, beneficiario, lote, QStringLiteral("N%1").arg(id), QDate(2026, 12, 1),
              referenciada});
    }
    static std::unique_ptr<TfrmGuiaListViewBase> Abre(const char *classe)
    {
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(QString::fromLatin1(classe));
        // The cast is tried while w still owns the widget, so a class that is not a guide list is
        // freed on the early return. A null from the registry also ends there, as the cast of null
        // is null. Ownership moves to r only after the check.
        auto *lista = qobject_cast<TfrmGuiaListViewBase *>(w.get());
        if (!lista) {
            ADD_FAILURE() << classe << " is not registered as a guide list";
            return nullptr;
        }
        w.release();
        std::unique_ptr<TfrmGuiaListViewBase> r(lista);
        r->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(r.get()));
        return r;
    }
    static QList<int> Ids(TfrmGuiaListViewBase &l)
    {
        QList<int> r;
        Dataset &ds = l.Model().DataSet();
        for (int i = 0; i < ds.RecordCount(); ++i) r << ds.RowValue(i, ds.FieldByName(QStringLiteral("ID_GUIA")).Index()).toInt();
        // The keys are sorted so that the tests compare which guides are listed and not their
        // order. Expected lists must therefore be written in ascending order. Only the rows read
        // so far are counted, which is enough for the few guides stored here.
        std::sort(r.begin(), r.end());
        return r;
    }
    static void Seleciona(TfrmGuiaListViewBase &l, const QList<int> &linhas)
    {
        // Clearing first makes the selection exactly the given rows. The selection model selects
        // without moving the current index, and the Rows flag extends each selected cell to its
        // whole row.
        QItemSelectionModel *s = l.dbgLista->selectionModel();
        s->clearSelection();
        for (int r : linhas)
            s->select(l.dbgLista->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Key of the second patient, taken from the generator in SetUp.
    int idOutroBenef = 0;
};

// The rules are a plain function of the guide type and the state of the list, so they are checked
// here without a window. ButtonsFollowTheCurrentRowAndTheSelection checks that the buttons of a
// real list obey them.
TEST(RegrasBotoesLista, TableOfOutcomes)
{
    using L = TLinhaLista;
    const L vazia{.Aberta = true};
    const L semLote{.Aberta = true, .TemLinha = true, .ID_LOTE = 0};
    const L emLote{.Aberta = true, .TemLinha = true, .ID_LOTE = 4};
    // The two reference fields are easy to confuse. In the outcomes below ID_GUIA_REFERENCIADA
    // puts the billing button in bold, while ID_GUIA_REFERENCIA enables the button that shows the
    // request.
    const L faturada{.Aberta = true, .TemLinha = true, .ID_LOTE = 4, .ID_GUIA_REFERENCIADA = 9};
    const L daSolicitacao{.Aberta = true, .TemLinha = true, .ID_GUIA_REFERENCIA = 3};
    const L duas{.Aberta = true, .TemLinha = true, .ID_LOTE = 4, .Selecionadas = 2};
    // Builds the expected buttons from letters, with those not named left at their defaults. "A"
    // stands for four buttons that change together: change, delete, print and validate. A letter
    // that is not known is ignored without a message, so a typing error shows as a failed case.
    auto B = [](std::initializer_list<const char *> ligados) {
        TBotoesLista b;
        for (const char *n : ligados) {
            const QString s = QString::fromLatin1(n);
            if (s == u"I") b.Incluir = true;
            if (s == u"A") b.Alterar = b.Excluir = b.Imprimir = b.Validar = true;
            if (s == u"E") b.Enviar = true;
            if (s == u"S") b.Solicitacao = true;
            if (s == u"C") b.CancelaEnvio = true;
            if (s == u"F") b.Faturamento = true;
            if (s == u"N") b.FaturamentoNegrito = true;
        }
        return b;
    };
    // A closed list enables nothing and an open one without rows only Incluir. For the request
    // types SI, SPR, SO and A, a lot turns export off and cancel on, but the other types keep
    // export. Two selected rows change the outcome for A alone, leaving just the export. The last
    // case shows that the bold face does not depend on the billing button being enabled.
    const struct {
        const char *tipo;
        L linha;
        TBotoesLista esperado;
    } casos[] = {
        {"CS", L{}, B({})},
        {"CS", vazia, B({"I"})},
        {"CS", semLote, B({"I", "A", "E"})},
        {"HI", emLote, B({"I", "A", "E"})},   // change decides last: export follows it
        {"RI", duas, B({"I", "A", "E"})},
        {"SP", daSolicitacao, B({"I", "A", "E", "S"})},
        {"OD", daSolicitacao, B({"I", "A", "E", "S"})},
        {"OD", emLote, B({"I", "A", "E"})},
        {"SI", semLote, B({"I", "A", "E"})},
        {"SI", emLote, B({"I", "A", "C"})},
        {"SPR", emLote, B({"I", "A", "C"})},
        {"SPR", vazia, B({"I"})},
        {"SO", semLote, B({"I", "A", "E"})},
        {"SO", emLote, B({"I", "A", "C", "F"})},
        {"SO", faturada, B({"I", "A", "C", "F", "N"})},
        {"SO", duas, B({"I", "A", "C", "F"})},
        {"A", emLote, B({"I", "A", "C", "F"})},
        {"A", faturada, B({"I", "A", "C", "F", "N"})},
        {"A", duas, B({"E"})},
        {"A", L{.Aberta = true, .TemLinha = true, .ID_LOTE = 0, .ID_GUIA_REFERENCIADA = 9, .Selecionadas = 1},
         B({"I", "A", "E", "N"})},
    };
    for (const auto &c : casos) {
        const TBotoesLista r = RegrasBotoesLista(QString::fromLatin1(c.tipo), c.linha);
        // The comparison is one true or false, so the message spells out each flag to show which
        // button went wrong.
        EXPECT_TRUE(r == c.esperado) << c.tipo << " lote " << c.linha.ID_LOTE << " sel " << c.linha.Selecionadas
                                     << " got I" << r.Incluir << " A" << r.Alterar << " E" << r.Enviar << " S" << r.Solicitacao
                                     << " C" << r.CancelaEnvio << " F" << r.Faturamento << " N" << r.FaturamentoNegrito;
    }
}

TEST_F(GuiaListasTest, EveryListFiltersByLotInsurerAndName)
{
    int id = 100;
    for (const TLista &l : kListas) {
        SCOPED_TRACE(l.classe);
        // Three new keys for each list, 101 to 103 for the first and 104 to 106 for the second.
        // The guides of earlier rounds stay in the table, so each later list must also leave out
        // the other types.
        const int livre = ++id, enviada = ++id, outra = ++id;
        Guia(livre, l.tipo, idOperadora, idBeneficiario, 0);
        // A lot key other than 0 is what puts a guide among the sent ones.
        Guia(enviada, l.tipo, idOperadora, idBeneficiario, 7);
        Guia(outra, l.tipo, idOperadora330, idOutroBenef, 0);
        auto w = Abre(l.classe);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(l.caption));
        EXPECT_EQ(w->cbEnviadas->currentText(), QStringLiteral("Não Enviadas"));
        EXPECT_EQ(Ids(*w), (QList<int>{livre, outra})) << "opens with the guides in no batch, every insurer";
        w->cbEnviadas->setCurrentIndex(2);   // "Todas" lists again at once
        EXPECT_EQ(Ids(*w), (QList<int>{livre, enviada, outra}));
        // Index 0 keeps the guides that are in a lot and index 2 keeps them all. Both changes list
        // again without a key press.
        w->cbEnviadas->setCurrentIndex(0);
        EXPECT_EQ(Ids(*w), (QList<int>{enviada}));
        w->cbEnviadas->setCurrentIndex(2);
        // The insurer is looked up by the key kept in the item data, so the test does not depend
        // on the order of the names. F3 in the grid then runs the search.
        w->cbOperadoras->setCurrentIndex(w->cbOperadoras->findData(idOperadora330));
        QTest::keyClick(w->dbgLista, Qt::Key_F3);
        EXPECT_EQ(Ids(*w), (QList<int>{outra}));
        w->cbOperadoras->setCurrentIndex(0);
        // A typed % or _ is a letter, not a pattern.
        w->edNome->setFocus();
        // As a pattern "Ma_" would also match the patient found by "Maria" further down. Taken
        // literally it matches just the name with the underscore.
        w->edNome->setText(QStringLiteral("Ma_"));
        QTest::keyClick(w->edNome, Qt::Key_Return);
        EXPECT_EQ(Ids(*w), (QList<int>{outra}));
        // As a pattern "M%" would list all three guides. No patient has an M followed by a percent
        // sign, so the list must be empty.
        w->edNome->setText(QStringLiteral("M%"));
        QTest::keyClick(w->edNome, Qt::Key_Return);
        EXPECT_TRUE(Ids(*w).isEmpty());
        w->edNome->setText(QStringLiteral("Maria"));
        QTest::keyClick(w->edNome, Qt::Key_Return);
        EXPECT_EQ(Ids(*w), (QList<int>{livre, enviada}));
        if (QString::fromLatin1(l.tipo) == u"SO") Fotografa(w.get(), QStringLiteral("lista-solicitacao-odonto"));
        if (QString::fromLatin1(l.tipo) == u"CS") Fotografa(w.get(), QStringLiteral("lista-consulta"));
    }
}

TEST_F(GuiaListasTest, PatientSearchIgnoresCaseAndAccentsAndMatchesAnywhere)
{
    // A third patient, whose name carries accents on several letters, so that one guide can be
    // found by unaccented and by accented searches.
    const int jose = Scalar(QStringLiteral("SELECT GEN_ID(GEN_BENEFICIARIO_ID, 1) FROM RDB$DATABASE")).toInt();
    Exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) VALUES (?, ?, '0003', ?)"),
         {jose, idOperadora, QString::fromUtf8("José Conceição Araújo")});
    Guia(201, "CS", idOperadora, jose, 0);
    Guia(202, "CS", idOperadora, idBeneficiario, 0);
    Guia(203, "CS", idOperadora330, idOutroBenef, 0);
    auto w = Abre("TfrmGuiaConsultaListView");
    ASSERT_TRUE(w);
    // Each case starts from the text of the one before, so the list must both shrink and grow
    // again. "a_r" is found inside "Ma_ria", and the empty search at the end brings all three
    // guides back.
    const struct {
        const char *busca;
        QList<int> esperado;
    } casos[] = {
        {"jose", {201}}, {"JOSÉ", {201}}, {"conceicao", {201}}, {"araújo", {201}},
        {"da silva", {202}},   // a middle word
        {"SOUZA", {203}}, {"100%", {203}}, {"a_r", {203}},
        {"m_r", {}},   // "_" is a letter: "Maria" does not match
        {"", {201, 202, 203}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.busca);
        w->edNome->setFocus();
        w->edNome->setText(QString::fromUtf8(c.busca));
        QTest::keyClick(w->edNome, Qt::Key_Return);
        EXPECT_EQ(Ids(*w), c.esperado);
    }
}

// The insurers' filter holds " TODAS" and then every insurer, trimmed, in
// the list's order, each with its key; the lot generator's filters start
// with none chosen.
TEST_F(GuiaListasTest, InsurerFiltersHoldEveryRowOfTheirListWithItsKey)
{
    // The name is stored with trailing blanks, and the last check on the filter expects it without
    // them.
    const int idEspacos = InsereOperadora(QStringLiteral("777002"), QStringLiteral("77777777000202"), QStringLiteral("Com Espaços   "));
    auto w = Abre("TfrmGuiaConsultaListView");
    ASSERT_TRUE(w);
    TdmOperadora lista;
    // The expected items come from the same query that lists the insurers with the entry for all
    // of them, so the test compares texts, keys and order without fixing which insurers the
    // fixture has.
    lista.OpenComboBox(true, TTipoSelectOperadoras::slTodos);
    Dataset &d = lista.DataSet();
    QList<std::pair<QString, int>> esperado;
    for (d.First(); !d.Eof(); d.Next())
        esperado.append({d.FieldByName(QStringLiteral("NOME_FANTASIA")).AsString().trimmed(),
                         d.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger()});
    QComboBox *cb = w->cbOperadoras;
    QList<std::pair<QString, int>> visto;
    for (int i = 0; i < cb->count(); ++i) visto.append({cb->itemText(i), cb->itemData(i).toInt()});
    EXPECT_EQ(visto, esperado);
    // The entry for all, the fixture's two insurers and the one added above make at least four, so
    // the comparison cannot pass on a nearly empty list.
    ASSERT_GE(esperado.size(), 4);
    EXPECT_EQ(visto.first(), std::make_pair(QStringLiteral("TODAS"), 0));
    EXPECT_EQ(cb->currentIndex(), 0);
    EXPECT_EQ(cb->itemText(cb->findData(idEspacos)), QStringLiteral("Com Espaços"));

    // This unsent guide is what brings its insurer into the generator's filter. The other insurers
    // have no guide and must stay out.
    Guia(9001, "CS", idOperadora, idBeneficiario, 0);
    QComboBox gerador;
    gerador.addItem(QStringLiteral("antes"), -1);
    PreencheOperadorasNaoEnviadas(&gerador);
    ASSERT_EQ(gerador.count(), 2) << "the old items go, \" TODAS\" and the one insurer with unsent guides come";
    EXPECT_EQ(gerador.itemText(0), QStringLiteral("0 - TODAS"));
    EXPECT_EQ(gerador.itemData(0).toInt(), 0);
    EXPECT_EQ(gerador.itemData(1).toInt(), idOperadora);
    // A combo box normally chooses row 0 when its first item arrives, so having none chosen is a
    // state the filling has to leave on purpose.
    EXPECT_EQ(gerador.currentIndex(), -1);
}

// A combo filled from the insurers' rows answers every combo call as a twin
// filled item by item does: texts, keys, the current row and its signals,
// search, items added, inserted, renamed, given other data and removed,
// cleared and filled again, and rows added after items.
TEST_F(GuiaListasTest, InsurerCombosFilledFromRowsBehaveAsCombosFilledItemByItem)
{
    // Blanks on both sides of the name make the trimmed and the untrimmed filling give different
    // texts.
    InsereOperadora(QStringLiteral("777003"), QStringLiteral("77777777000303"), QStringLiteral("  Aparada  "));
    TdmOperadora lista;
    lista.OpenComboBox(true, TTipoSelectOperadoras::slTodos);
    Dataset &d = lista.DataSet();
    QComboBox linhas, itens;
    // Fills both combos from the same rows, the first through the function under test and the
    // second with addItem. The walk for the second starts with First, so it covers every row
    // wherever the cursor was left.
    auto enche = [&](bool aparar) {
        AcrescentaLinhasAoCombo(&linhas, d, QStringLiteral("NOME_FANTASIA"), QStringLiteral("ID_OPERADORA"), aparar);
        for (d.First(); !d.Eof(); d.Next()) {
            const QString t = d.FieldByName(QStringLiteral("NOME_FANTASIA")).AsString();
            itens.addItem(aparar ? t.trimmed() : t, d.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger());
        }
    };
    // The spies are attached before the first filling, so the choice of row 0 that comes with the
    // first item is counted as well.
    QSignalSpy mudouLinhas(&linhas, &QComboBox::currentIndexChanged), mudouItens(&itens, &QComboBox::currentIndexChanged);
    // Compares everything visible of the two combos, with the number of change signals since the
    // start. An ASSERT inside the lambda leaves only the lambda, so the test goes on to its next
    // step. Role UserRole + 5 is set by neither filling and must be empty in both until a step
    // writes it.
    auto iguais = [&](const char *passo) {
        SCOPED_TRACE(passo);
        ASSERT_EQ(linhas.count(), itens.count());
        for (int i = 0; i < itens.count(); ++i) {
            ASSERT_EQ(linhas.itemText(i), itens.itemText(i)) << i;
            ASSERT_EQ(linhas.itemData(i), itens.itemData(i)) << i;
            ASSERT_EQ(linhas.itemData(i, Qt::UserRole + 5), itens.itemData(i, Qt::UserRole + 5)) << i;
        }
        EXPECT_EQ(linhas.currentIndex(), itens.currentIndex());
        EXPECT_EQ(linhas.currentText(), itens.currentText());
        EXPECT_EQ(linhas.currentData(), itens.currentData());
        EXPECT_EQ(mudouLinhas.count(), mudouItens.count());
    };
    enche(true);
    iguais("filled");
    // Three rows are the least the steps below need: row 2 is chosen, and after one item is added
    // and one inserted there are five, so row 4 exists to be removed.
    ASSERT_GE(itens.count(), 3);
    EXPECT_EQ(linhas.findText(QStringLiteral("Aparada")), itens.findText(QStringLiteral("Aparada")));
    EXPECT_GE(linhas.findText(QStringLiteral("Aparada")), 0);
    const QVariant chave = itens.itemData(2);
    EXPECT_EQ(linhas.findData(chave), itens.findData(chave));
    for (QComboBox *c : {&linhas, &itens}) c->setCurrentIndex(2);
    iguais("row chosen");
    for (QComboBox *c : {&linhas, &itens}) {
        c->addItem(QStringLiteral("acrescentada"), 991);
        // The insertion above the chosen row moves it from 2 to 3, which both combos must follow
        // and signal alike. The data written to row 3 below therefore lands on the chosen row.
        c->insertItem(1, QStringLiteral("inserida"), 992);
        c->setItemText(0, QStringLiteral("renomeada"));
        c->setItemData(3, QStringLiteral("outro dado"), Qt::UserRole + 5);
        c->removeItem(4);
    }
    iguais("items changed");
    // The item was inserted at row 1, and the removal at row 4 is below it, so its place has not
    // changed.
    EXPECT_EQ(linhas.findData(992), 1);
    for (QComboBox *c : {&linhas, &itens}) c->clear();
    iguais("cleared");
    EXPECT_EQ(linhas.currentIndex(), -1);
    enche(false);
    iguais("filled again, untrimmed");
    // This time the combos are not cleared, so the rows must go after those already there and
    // leave the current one alone.
    enche(true);
    iguais("rows added after items");
}

// The insurers' filter is as wide as 24 characters whatever the names, and
// its open list shows the longest name whole. A window wider than the screen
// is narrowed before it first shows, not laid out again after.
TEST_F(GuiaListasTest, InsurerFilterOpensOnTheLongestNameAndAWideWindowIsNarrowedBeforeItShows)
{
    const QString longo = QStringLiteral("Operadora de Planos de Saúde do Interior e do Litoral Paulista Sociedade");
    const int idLonga = InsereOperadora(QStringLiteral("777001"), QStringLiteral("77777777000101"), longo);
    auto w = Abre("TfrmGuiaConsultaListView");
    ASSERT_TRUE(w);
    QComboBox *cb = w->cbOperadoras;
    const int k = cb->findData(idLonga);
    ASSERT_GE(k, 0);
    EXPECT_EQ(cb->itemText(k), longo);
    const QFontMetrics fm(cb->font());
    // The width is measured in the combo's own font, so the check holds whatever font the machine
    // has.
    EXPECT_GE(cb->width(), 24 * fm.horizontalAdvance(u'X'));
    EXPECT_LT(cb->width(), fm.horizontalAdvance(longo)) << "the closed filter does not grow with the names";
    cb->showPopup();
    QAbstractItemView *lista = cb->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista->window()));
    const QRect celula = lista->visualRect(cb->model()->index(k, 0));
    // The viewport leaves out the scroll bar, so this is the room that is really there for the
    // text.
    EXPECT_GE(lista->viewport()->width(), fm.horizontalAdvance(longo)) << "the open list shows the name whole";
    EXPECT_GE(celula.width(), fm.horizontalAdvance(longo));
    cb->hidePopup();

    // Watches the window from outside: it keeps the width at the first show event and counts the
    // resizes that come after. The value -1 means not shown yet, and keeps the resizes made before
    // the show out of the count. Returning false lets each event go on to the window.
    struct Larguras : QObject {
        int noShow = -1, resizesDepois = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show && noShow < 0) noShow = static_cast<QWidget *>(parent())->width();
            if (e->type() == QEvent::Resize && noShow >= 0) ++resizesDepois;
            return false;
        }
    };
    // The window is made through the registry and not with Abre, because Abre shows it at once,
    // and the excessive width and the event filter must be in place before the first show.
    std::unique_ptr<QWidget> tela = RegistroTelas::Cria(QStringLiteral("TfrmGuiaConsultaListView"));
    ASSERT_TRUE(tela);
    const int disponivel = tela->screen()->availableGeometry().width();
    tela->resize(disponivel + 300, 500);
    Larguras larguras;
    // The event filter reads the width through parent(), so its parent must be the watched window
    // before any event arrives.
    larguras.setParent(tela.get());
    tela->installEventFilter(&larguras);
    tela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
    EXPECT_LE(larguras.noShow, disponivel) << "narrowed before the first show";
    EXPECT_EQ(larguras.resizesDepois, 0) << "nor made narrower by its frame afterwards";
    // The frame's borders count towards the width here, so it is the whole window that must fit on
    // the screen.
    EXPECT_LE(tela->frameGeometry().width(), disponivel);
    tela->removeEventFilter(&larguras);
    // A QObject deletes its children, and larguras lives on the stack, so the tie to the window is
    // undone before the scope ends.
    larguras.setParent(nullptr);
}

TEST_F(GuiaListasTest, OneEscClosesEveryListWhereverTheFocusIs)
{
    Guia(301, "CS", idOperadora, idBeneficiario, 0);
    for (const TLista &l : kListas) {
        // The empty name leaves the focus where the window itself puts it. The others move it to a
        // field, the two combos and the grid, each of which could take the key for itself.
        for (const char *foco : {"", "edNome", "cbOperadoras", "cbEnviadas", "dbgLista"}) {
            SCOPED_TRACE(std::string(l.classe) + " / " + foco);
            std::unique_ptr<QWidget> w = RegistroTelas::Cria(QString::fromLatin1(l.classe));
            ASSERT_TRUE(w);
            int teclas = 0;
            // MostraModal does not return until the window closes, so the handler that types the
            // key is registered before it is called.
            NoProximoModal([&](QWidget *m) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(m));
                if (*foco) Filho<QWidget>(m, foco)->setFocus();
                QApplication::processEvents();
                // Allows two keys and counts those used. A window that closes on the first gives
                // 1, and one in which the first key was swallowed by the focused control gives 2
                // and fails the check after the loop.
                for (; teclas < 2 && m->isVisible(); ++teclas) {
                    // The key goes to the widget with the focus, as from a real keyboard, and to
                    // the window when nothing has it. The focus is read again for each key, as the
                    // first may have moved it.
                    QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : m;
                    QTest::keyClick(alvo, Qt::Key_Escape);
                    QApplication::processEvents();
                }
                // Closes a window that ignored both keys, as MostraModal would otherwise not
                // return and the failure would not be reported.
                if (m->isVisible()) static_cast<QDialog *>(m)->reject();
            });
            RegistroTelas::MostraModal(w.get());
            EXPECT_EQ(teclas, 1);
        }
    }
}

TEST_F(GuiaListasTest, TheSendOfEachGuidesLotShowsInTheList)
{
    // Three lots cover a refused send with its message, an accepted one with its protocol and one
    // with no send recorded. The fourth guide is in no lot at all.
    Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, VERSAO_TISS, ENVIO_SITUACAO, ENVIO_MENSAGEM) "
                        "VALUES (41, ?, 430, 'R', 'HTTP 500 - Lote recusado')"),
         {idOperadora});
    Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, VERSAO_TISS, ENVIO_SITUACAO, ENVIO_PROTOCOLO) "
                        "VALUES (42, ?, 430, 'E', '998877')"),
         {idOperadora});
    Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, VERSAO_TISS) VALUES (43, ?, 430)"), {idOperadora});
    Guia(401, "CS", idOperadora, idBeneficiario, 41);
    Guia(402, "CS", idOperadora, idBeneficiario, 42);
    Guia(403, "CS", idOperadora, idBeneficiario, 43);
    Guia(404, "CS", idOperadora, idBeneficiario, 0);
    auto w = Abre("TfrmGuiaConsultaListView");
    ASSERT_TRUE(w);
    w->cbEnviadas->setCurrentIndex(2);
    // The column is looked up by its heading, so the test does not depend on where it stands in
    // the grid.
    int coluna = -1;
    for (int c = 0; c < w->dbgLista->model()->columnCount(); ++c)
        if (w->dbgLista->model()->headerData(c, Qt::Horizontal).toString() == u"Envio") coluna = c;
    ASSERT_GE(coluna, 0) << "the list has a column for the send";
    // The texts are kept by guide key because the order of the rows is not part of what is checked
    // here.
    QMap<int, QString> mostrado;
    Dataset &ds = w->Model().DataSet();
    for (int r = 0; r < ds.RecordCount(); ++r)
        mostrado.insert(ds.RowValue(r, ds.FieldByName(QStringLiteral("ID_GUIA")).Index()).toInt(),
                        w->dbgLista->model()->index(r, coluna).data().toString());
    // A refusal shows the stored message after the state, and an accepted send shows the protocol
    // in the same way. A lot without a send state reads as waiting, while a guide in no lot shows
    // nothing.
    EXPECT_EQ(mostrado.value(401), QStringLiteral("Recusado: HTTP 500 - Lote recusado"));
    EXPECT_EQ(mostrado.value(402), QStringLiteral("Enviado - protocolo 998877"));
    EXPECT_EQ(mostrado.value(403), QStringLiteral("Aguardando envio"));
    EXPECT_EQ(mostrado.value(404), QString());
    Fotografa(w.get(), QStringLiteral("lista-consulta-envio"));
}

TEST_F(GuiaListasTest, ButtonsFollowTheCurrentRowAndTheSelection)
{
    Guia(201, "A", idOperadora, idBeneficiario, 0);
    Guia(202, "A", idOperadora, idBeneficiario, 5, 0);
    auto w = Abre("TfrmGuiaSPSADT_AListView");
    ASSERT_TRUE(w);
    w->cbEnviadas->setCurrentIndex(2);
    ASSERT_EQ(w->Model().DataSet().RecordCount(), 2);
    // Locate moves the current row of the dataset, not the selection, and the buttons must change
    // with that alone. Guide 202 is in a lot, so it can be cancelled and billed but not exported
    // again.
    ASSERT_TRUE(w->Model().DataSet().Locate(QStringLiteral("ID_GUIA"), 202));
    EXPECT_TRUE(w->btnCancelaEnvio->isEnabled());
    EXPECT_TRUE(w->btnFaturamento->isEnabled());
    EXPECT_FALSE(w->btnEnviar->isEnabled());
    ASSERT_TRUE(w->Model().DataSet().Locate(QStringLiteral("ID_GUIA"), 201));
    EXPECT_FALSE(w->btnCancelaEnvio->isEnabled());
    EXPECT_FALSE(w->btnFaturamento->isEnabled());
    EXPECT_TRUE(w->btnEnviar->isEnabled());
    // With two rows selected the request list keeps the export and blocks changes to a single
    // guide. Going back to one row below must enable them again.
    Seleciona(*w, {0, 1});
    EXPECT_FALSE(w->btnIncluir->isEnabled()) << "two selected rows in the request list";
    EXPECT_FALSE(w->btnAlterar->isEnabled());
    EXPECT_TRUE(w->btnEnviar->isEnabled());
    Seleciona(*w, {0});
    EXPECT_TRUE(w->btnIncluir->isEnabled());
    EXPECT_TRUE(w->btnAlterar->isEnabled());
}

// Records what the list hands to the export of selected guides.
class ExportaGravada : public TfrmGuiaSPSADT_AListView {
public:
    // Stands in for the real export, so pressing the button reaches no lot or file and the keys
    // can be read afterwards.
    void ExportarGuias(const QList<int> &Ids) override { exportadas << Ids; }
    // One inner list for each call, so its size also tells how often the export ran.
    QList<QList<int>> exportadas;
};

TEST_F(GuiaListasTest, ExportOfTwoSelectedGuidesPassesTheirKeys)
{
    Guia(301, "A", idOperadora, idBeneficiario, 0);
    Guia(302, "A", idOperadora, idBeneficiario, 0);
    Guia(303, "A", idOperadora, idBeneficiario, 0);
    // Made directly and not by class name, since the registry would give the program's own class
    // without the recording.
    ExportaGravada w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.Model().DataSet().RecordCount(), 3);
    Dataset &ds = w.Model().DataSet();
    QList<int> linhas, esperadas;
    for (int i = 0; i < ds.RecordCount(); ++i) {
        const int id = ds.RowValue(i, ds.FieldByName(QStringLiteral("ID_GUIA")).Index()).toInt();
        // Leaving out the guide 302 makes sure the export takes the selected rows and not simply
        // all those listed. Rows and keys are gathered in the order of the list, and the export
        // must pass the keys in that order.
        if (id != 302) {
            linhas << i;
            esperadas << id;
        }
    }
    Seleciona(w, linhas);
    Aperta(w.btnEnviar);
    ASSERT_EQ(w.exportadas.size(), 1);
    EXPECT_EQ(w.exportadas.first(), esperadas);
    EXPECT_TRUE(w.dbgLista->isEnabled()) << "the controls come back after the export";
}

// Answers the coming input boxes of the billing with Cancel (defaults kept).
void CancelaCaixas(int n)
{
    // Ends the chain: a call with 2 prepares one box, whose handler calls with 1 for the second,
    // whose handler calls with 0 and prepares nothing more.
    if (n <= 0) return;
    ModalHelper::OnNextModal([n](QWidget *w) {
        auto *dlg = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        // The next handler is registered before this box is closed, because the next box can open
        // as soon as this one returns and would find nobody to answer it.
        CancelaCaixas(n - 1);
        dlg->reject();
    });
}

TEST_F(GuiaListasTest, BillingARequestOnceCreatesTheGuideAndTwiceShowsIt)
{
    // The request is put in lot 5 because a request in no lot cannot be billed.
    Guia(401, "A", idOperadora, idBeneficiario, 5);
    auto w = Abre("TfrmGuiaSPSADT_AListView");
    ASSERT_TRUE(w);
    w->cbEnviadas->setCurrentIndex(0);
    ASSERT_EQ(Ids(*w), (QList<int>{401}));
    ASSERT_TRUE(w->btnFaturamento->isEnabled());
    EXPECT_FALSE(w->btnFaturamento->font().bold());
    // Billing asks two questions in modal boxes while the button press is still running, so the
    // answers have to be prepared before it.
    CancelaCaixas(2);
    Aperta(w->btnFaturamento);
    const int novo = Scalar(QStringLiteral("SELECT ID_GUIA_REFERENCIADA FROM GUIA WHERE ID_GUIA = 401")).toInt();
    // The request keeps the key of the guide made from it. A missing link reads as 0, so a value
    // above 0 proves that the guide was created and linked.
    ASSERT_GT(novo, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TIPO_GUIA FROM GUIA WHERE ID_GUIA = ?"), {novo}).toString(), QStringLiteral("SP"));
    const QString numero = Scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR FROM GUIA WHERE ID_GUIA = ?"), {novo}).toString();
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Guia SP/Sadt criada com sucesso. numero: ") + numero))
        << notes->Texts().join(u'|').toStdString();
    EXPECT_TRUE(w->btnFaturamento->font().bold()) << "the list was read again";
    QString titulo;
    // The second press must open the screen of the existing guide. The handler notes its title and
    // closes it without saving, since the press does not return while the screen is open.
    NoProximoModal([&](QWidget *g) {
        titulo = g->windowTitle();
        static_cast<QDialog *>(g)->reject();
    });
    Aperta(w->btnFaturamento);
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Cadastro de Guias SP/SADT"))) << titulo.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE TIPO_GUIA = 'SP'")).toInt(), 1) << "no second guide";
}

TEST_F(GuiaListasTest, BillingADentalRequestMakesAnOdontologiaGuideShownTheSecondTime)
{
    // The same path as for the SP/SADT request, but from a dental one, which must give a guide of
    // type OD.
    Guia(402, "SO", idOperadora, idBeneficiario, 6);
    auto w = Abre("TfrmGuiaSolicitacaoOdontoListView");
    ASSERT_TRUE(w);
    w->cbEnviadas->setCurrentIndex(0);
    ASSERT_EQ(Ids(*w), (QList<int>{402}));
    CancelaCaixas(2);
    Aperta(w->btnFaturamento);
    const int novo = Scalar(QStringLiteral("SELECT ID_GUIA_REFERENCIADA FROM GUIA WHERE ID_GUIA = 402")).toInt();
    ASSERT_GT(novo, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TIPO_GUIA FROM GUIA WHERE ID_GUIA = ?"), {novo}).toString(), QStringLiteral("OD"));
    const QString numero = Scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR FROM GUIA WHERE ID_GUIA = ?"), {novo}).toString();
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Guia Tratamento Odontológico criada com sucesso. numero: ") + numero))
        << notes->Texts().join(u'|').toStdString();
    ASSERT_TRUE(w->btnFaturamento->font().bold());
    QString titulo;
    NoProximoModal([&](QWidget *g) {
        titulo = g->windowTitle();
        static_cast<QDialog *>(g)->reject();
    });
    Aperta(w->btnFaturamento);
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Cadastro de Guias Odontológicas"))) << titulo.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE TIPO_GUIA = 'OD'")).toInt(), 1);

    // The billing guide's list shows the request it was made from.
    auto od = Abre("TfrmGuiaOdontologicaListView");
    ASSERT_TRUE(od);
    // The list opens on guides in no lot, and the new guide is found there without touching the
    // filter, so billing did not put it in the request's lot.
    ASSERT_EQ(Ids(*od), (QList<int>{novo}));
    ASSERT_TRUE(od->btnSolicitacao->isEnabled());
    QString pedido;
    NoProximoModal([&](QWidget *g) {
        // Title and guide number are joined by a bar so that one string, taken before the screen
        // closes, serves both checks below. The number N402 is the one Guia gave to request 402.
        pedido = g->windowTitle() + u'|' + Texto(g, "edNRO_GUIA_PRESTADOR");
        static_cast<QDialog *>(g)->reject();
    });
    Aperta(od->btnSolicitacao);
    EXPECT_TRUE(pedido.startsWith(QStringLiteral("Cadastro de Guias Solicitação Odontológica"))) << pedido.toStdString();
    EXPECT_TRUE(pedido.endsWith(QStringLiteral("|N402"))) << pedido.toStdString();
}

TEST_F(GuiaListasTest, ExportOfSelectedConsultasAndCancelOfARequestsExport)
{
    // These guides come from the fixture's own helper and not from Guia.
    GuiaConsultaGravada(601);
    GuiaConsultaGravada(602);
    GuiaConsultaGravada(603);
    auto w = Abre("TfrmGuiaConsultaListView");
    ASSERT_TRUE(w);
    Dataset &ds = w->Model().DataSet();
    ASSERT_EQ(ds.RecordCount(), 3);
    QList<int> duas;
    for (int i = 0; i < ds.RecordCount(); ++i)
        if (ds.RowValue(i, ds.FieldByName(QStringLiteral("ID_GUIA")).Index()).toInt() != 603) duas << i;
    // Guides 601 and 602 are selected by their rows and 603 is left out, so it must stay without a
    // lot and be the one row left once the list is read again.
    Seleciona(*w, duas);
    Aperta(w->btnEnviar);
    const int lote = Scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = 601")).toInt();
    EXPECT_GT(lote, 0) << notes->Texts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = 602")).toInt(), lote) << "one lot for both";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA WHERE ID_GUIA = 603")).toInt(), 0);
    EXPECT_EQ(Ids(*w), (QList<int>{603})) << "the list was read again";
    // The single export re-posts the stored registration, which always has the key 1.
    Exec(QStringLiteral("UPDATE CONTRATADO SET ID_CONTRATADO = 1 WHERE ID_CONTRATADO = 7"));
    // The key 7 becomes 1 in the provider's insurer registration and in the guides too, so that
    // the rows still refer to the same provider after the change above.
    Exec(QStringLiteral("UPDATE CONTRATADO_OPERADORA SET ID_CONTRATADO = 1 WHERE ID_CONTRATADO = 7"));
    Exec(QStringLiteral("UPDATE GUIA SET ID_CONTRATADO_EXEC = 1 WHERE ID_CONTRATADO_EXEC = 7"));
    // Row 0 is guide 603, the last one still unsent.
    Seleciona(*w, {0});
    Aperta(w->btnEnviar);
    const int proprio = Scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA WHERE ID_GUIA = 603")).toInt();
    EXPECT_GT(proprio, lote) << "the guide alone in a lot of its own: " << notes->Texts().join(u'|').toStdString();

    // The guide is stored without a lot first and moved to lot 77 once that lot exists.
    Guia(604, "SI", idOperadora, idBeneficiario, 0);
    Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, VERSAO_TISS) VALUES (77, ?, 400)"), {idOperadora});
    Exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = 77 WHERE ID_GUIA = 604"));
    auto si = Abre("TfrmGuiaSolicitacaoInternacaoListView");
    // The list opens on unsent guides, so the filter has to go to the sent ones before guide 604
    // and its cancel button can be reached.
    si->cbEnviadas->setCurrentIndex(0);
    ASSERT_EQ(Ids(*si), (QList<int>{604}));
    Aperta(si->btnCancelaEnvio);
    // Cancelling removes the lot itself and frees its guide. The guide's lot may then be null or
    // 0, and the COALESCE below accepts both.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE ID_LOTE = 77")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA WHERE ID_GUIA = 604")).toInt(), 0);
    EXPECT_TRUE(Ids(*si).isEmpty()) << "no longer among the sent ones";
}

TEST_F(GuiaListasTest, ChangeAndDeleteOpenTheTypesScreenOnTheCurrentGuide)
{
    GuiaConsultaGravada(701);
    auto w = Abre("TfrmGuiaConsultaListView");
    ASSERT_TRUE(w);
    ASSERT_EQ(Ids(*w), (QList<int>{701}));
    QString titulo;
    // Rejecting leaves the guide as it was, so the same row is still there for the deletion that
    // follows.
    NoProximoModal([&](QWidget *g) {
        titulo = g->windowTitle();
        static_cast<QDialog *>(g)->reject();
    });
    Aperta(w->btnAlterar);
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Cadastro de GUIA DE CONSULTA"))) << titulo.toStdString();
    // Here the screen is accepted, which is what confirms the deletion.
    NoProximoModal([&](QWidget *g) { static_cast<QDialog *>(g)->accept(); });
    Aperta(w->btnExcluir);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = 701")).toInt(), 0);
    EXPECT_TRUE(Ids(*w).isEmpty()) << "the list was read again";
    // With its only guide gone the list is open but empty, and then Incluir alone may be used, as
    // in the table of outcomes.
    EXPECT_FALSE(w->btnAlterar->isEnabled());
    EXPECT_TRUE(w->btnIncluir->isEnabled());
}

TEST_F(GuiaListasTest, IncluirOpensTheEditScreenOfTheListsType)
{
    for (const TLista &l : kListas) {
        SCOPED_TRACE(l.classe);
        auto w = Abre(l.classe);
        ASSERT_TRUE(w);
        QString aberta;
        NoProximoModal([&](QWidget *g) {
            // The object name tells the screens apart by type. It is copied inside the handler,
            // while the screen is still open.
            aberta = g->objectName();
            static_cast<QDialog *>(g)->reject();
        });
        Aperta(w->btnIncluir);
        EXPECT_EQ(aberta, QString::fromLatin1(l.tela));
        // This test stores no guide of its own, so the whole table must be empty after every
        // round, whichever type was opened.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 0) << "a new guide left unsaved is not stored";
    }
}

} // namespace

// The same Esc, typed through a real X server (ctest runs it under Xvfb).
using SobXListas = GuiaListasTest;

// The alias gives this test a suite name of its own with the same fixture, so a test filter can
// pick it out for the run that has an X display.
TEST_F(SobXListas, UmEscPeloServidorXFechaCadaLista)
{
    // On another platform plugin, such as offscreen, there is no X server to carry the key, so the
    // test is skipped and not failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    Guia(301, "CS", idOperadora, idBeneficiario, 0);
    for (const TLista &l : kListas) {
        SCOPED_TRACE(l.classe);
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(QString::fromLatin1(l.classe));
        ASSERT_TRUE(w);
        int teclas = 0;
        NoProximoModal([&](QWidget *m) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(m));
            // The server sends the key to the window that holds its focus, so nothing is typed
            // until Qt sees the focus on this window.
            QTRY_VERIFY(QGuiApplication::focusWindow() == m->windowHandle());
            for (; teclas < 2 && m->isVisible(); ++teclas) {
                DigitadorX esc(QStringLiteral("\x1b"), 0);
                esc.Espera();
                // The key comes back from the server later and not within the call, so the loop
                // keeps the events running for up to two seconds. It stops as soon as the window
                // closes, and only a window still open then gets a second Esc.
                QElapsedTimer t;
                t.start();
                while (m->isVisible() && t.elapsed() < 2000) QTest::qWait(20);
            }
            if (m->isVisible()) static_cast<QDialog *>(m)->reject();
        });
        RegistroTelas::MostraModal(w.get());
        EXPECT_EQ(teclas, 1);
    }
}

// The finders over a database table with more rows than a page: each opens
// having read one page, reads on only to its start row, searches every row
// by its own rule, sorts as in memory and gives the chosen row's value.
#include "FindersFixture.h"

#include "models/udsGuiasOperadoras.h"
#include "registries/ui/ufrmContratadoFindView.h"
#include "registries/ui/ufrmMunicipioFindView.h"
#include "registries/ui/ufrmOperadoraFindView.h"
#include "registries/ui/ufrmPrestadorExecutanteFindPresenter.h"
#include "registries/ui/ufrmPrestadorExecutanteFindView.h"
#include "registries/ui/ufrmProcedimentoFindView.h"
#include "registries/udmContratado.h"
#include "registries/udmOperadora.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmProcedimento.h"
#include "registries/udmTBL_Cid10.h"
#include "registries/udmTBL_Municipio.h"
#include "screens/guides/ufrmCID10FindPresenter.h"
#include "screens/guides/ufrmGuiasOperadoraFindPresenter.h"
#include "screens/guides/ufrmGuiasOperadoraFindView.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDataSource.h"

#include <functional>

namespace {
using FindersPorPaginaTest = CadastroTelaTest;

constexpr int kPagina = TfrmTemplateFindView::kLinhasPorPagina;
// Three full pages and 50 rows of a fourth, so a finder that stops at the page holding kInicio
// still leaves rows unread. That is what tells a count of 3 * kPagina from a full read.
constexpr int kLinhas = 3 * kPagina + 50;
// The start row, in the third page.
constexpr int kInicio = 2 * kPagina + 30;

// Names with accents, case and repeats (ties of a sort).
QString Nome(int i)
{
    // Eight names against a number that wraps at 40, a multiple of 8, so name and number repeat
    // together: Nome(9) and Nome(49) are both "JOÃO 09". With more than 40 rows a sort by name
    // meets equal values, and their earlier order has to survive.
    static const char *const nomes[] = {"José", "JOÃO", "Conceição", "ana", "Ávila", "Pérola", "MÁRIO", "Inês"};
    return QString::fromUtf8(nomes[i % 8]) + QStringLiteral(" %1").arg(i % 40, 2, 10, QChar(u'0'));
}

void Insere(const QString &sql, const QVariantList &valores)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(sql, valores);
}

// Reads by row index and makes no call that moves the current row, so a test can still check where
// the finder stands afterwards. RecordCount covers just the rows read so far: for the whole order,
// FetchAll has to come first.
QStringList Chaves(Dataset &ds, const QString &campo)
{
    QStringList r;
    const int i = ds.FieldByName(campo).Index();
    for (int row = 0; row < ds.RecordCount(); ++row) r << ds.RowValue(row, i).toString().trimmed();
    return r;
}

// What the finder showed when it filtered every row in memory: the view's rule over them.
QStringList Regra(TfrmTemplateFindView &view, Dataset &todas, const QString &campo)
{
    // A text that is empty or all spaces switches the rule off and keeps all the rows; AcceptRow
    // is asked only when there is something to look for.
    const bool filtra = !view.edSearchString->text().trimmed().isEmpty();
    QStringList r;
    // AcceptRow judges the row todas stands on, so this loop moves the current row and leaves it
    // at the end. The view must already hold the search text when this runs.
    for (todas.First(); !todas.Eof(); todas.Next())
        if (!filtra || view.AcceptRow(todas)) r << todas.FieldByName(campo).AsString().trimmed();
    return r;
}

// A finder ready to be driven. dono holds the presenter with its type erased, and a
// shared_ptr<void> made from a typed one still destroys it as that type. view is a plain pointer
// into the presenter, so it must not be used after the owners are gone.
struct Aberto {
    std::shared_ptr<void> dono;
    TfrmTemplateFindView *view = nullptr;
    std::function<QString()> escolhido;   // shows the finder modally: the value it gives
};

// The reference rows and their owner: ds points into the module that dono keeps alive, so the two
// have to be kept together.
struct Todas {
    std::shared_ptr<void> dono;
    Dataset *ds = nullptr;
};

// M is named by the caller and A is deduced from the lambda, which decides how the module is
// opened. The dataset belongs to the module, hence the shared pointer returned beside it.
template <class M, class A>
Todas Abre(A abre)
{
    auto m = std::make_shared<M>();
    abre(*m);
    return {m, &m->DataSet()};
}

// One finder under test. preenche has to run before todas and abre, which read what it inserted.
// The first text of buscas must find at least two rows, since the test goes on to choose the
// second one it shows.
struct Localizador {
    const char *nome;
    QString chave;        // one value per row: the start field and the value given
    // When false, abre ignores its argument and the finder is expected to open on its first row.
    bool comInicio;
    std::function<void()> preenche;
    std::function<Aberto(const QString &inicio)> abre;
    std::function<Todas()> todas;   // every row, read whole, as the finder's statement gives them
    QStringList buscas;
    int colunaOrdenada;   // the grid column clicked to sort
};

// Set by preenche of the guides entry and read later by its abre and todas; at namespace scope the
// lambdas share it without a capture. It is 0 until the operator has been inserted.
int g_operadoraGuias = 0;

std::vector<Localizador> Localizadores()
{
    // Building the list touches no table: the inserts run when the test calls preenche, entry by
    // entry, on the one database of the test. Rows of an earlier entry are still there when a
    // later one runs.
    std::vector<Localizador> r;
    // Nothing is inserted here, so the rows must already be in the fresh database; the size check
    // in the test stops the run if there are too few. "zzzz" is the one search that may find
    // nothing.
    r.push_back({"CID-10", QStringLiteral("CODIGO"), false, [] {},
                 [](const QString &) {
                     auto p = std::make_shared<TfrmCID10FindPresenter>();
                     return Aberto{p, &p->View(), [p] { return p->getCODIGO(); }};
                 },
                 [] { return Abre<TdmTBL_Cid10>([](TdmTBL_Cid10 &m) { m.OpenAll(); }); },
                 {QStringLiteral("colera"), QStringLiteral("CÓLERA"), QStringLiteral("a01"), QStringLiteral(" vibrio"),
                  QStringLiteral("zzzz")},
                 1});
    r.push_back({"municipio", QStringLiteral("CODIGO"), true, [] {},
                 [](const QString &inicio) {
                     auto p = std::make_shared<TfrmTBL_MunicipioFindPresenter>(inicio, QString());
                     return Aberto{p, &p->View(), [p] { return p->getCODIGO(); }};
                 },
                 [] { return Abre<TdmTBL_Municipio>([](TdmTBL_Municipio &m) { m.OpenAll(); }); },
                 {QStringLiteral("sao paulo"), QStringLiteral("SÃO"), QStringLiteral("mg"), QStringLiteral("3550"),
                  QStringLiteral("bom jesus")},
                 1});
    r.push_back({"procedimento", QStringLiteral("CODIGO"), true,
                 [] {
                     // Codes rise by 7 from 10101000, so they are unique and in the order of i.
                     // The search "1010104" has two codes that begin with it: 10101042 (i = 6) and
                     // 10101049 (i = 7).
                     for (int i = 0; i < kLinhas; ++i)
                         Insere(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', ?, ?)"),
                                {QStringLiteral("%1").arg(10101000 + 7 * i), Nome(i)});
                     // A row of another table whose name fits the search "jose". It must not
                     // appear, because both the finder and the reference rows are opened for table
                     // 22.
                     Insere(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('18', '1', 'José')"), {});
                 },
                 [](const QString &inicio) {
                     auto p = std::make_shared<TfrmProcedimentoFindPresenter>(QStringLiteral("22"), QString(), inicio);
                     return Aberto{p, &p->View(), [p] {
                                       TCodigoProcedimento c;
                                       p->getCodigoProcedimento(c);
                                       return c.Codigo;
                                   }};
                 },
                 [] { return Abre<TdmProcedimento>([](TdmProcedimento &m) { m.OpenByTabelaProcedimento(QStringLiteral("22")); }); },
                 {QStringLiteral("jose"), QStringLiteral("conceicao 1"), QStringLiteral("ÁVILA"), QStringLiteral("1010104"),
                  QStringLiteral("22")},
                 2});
    r.push_back({"operadora", QStringLiteral("ID_OPERADORA"), true,
                 [] {
                     // The registration is 9 and i in five digits, so the search "900012" names
                     // the row of i = 12. The CNPJ base needs the LL suffix, being too large for
                     // 32 bits. Rows whose i is a multiple of 11, starting with i = 0, get "N" for
                     // ATIVO.
                     for (int i = 0; i < kLinhas; ++i)
                         Insere(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, "
                                               "RAZAO_SOCIAL, ATIVO) VALUES (0, ?, ?, ?, ?, ?)"),
                                {QStringLiteral("9%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("%1").arg(11222333000100LL + i),
                                 Nome(i), Nome(i), i % 11 ? QStringLiteral("S") : QStringLiteral("N")});
                 },
                 [](const QString &inicio) {
                     auto p = std::make_shared<TfrmOperadoraFindPresenter>(inicio, QString());
                     return Aberto{p, &p->View(), [p] { return QString::number(p->getID_OPERADORA()); }};
                 },
                 [] { return Abre<TdmOperadora>([](TdmOperadora &m) { m.OpenAll(false); }); },
                 {QStringLiteral("joao 1"), QStringLiteral("perola"), QStringLiteral("900012"), QStringLiteral("s"),
                  QStringLiteral("inês 0")},
                 2});
    r.push_back({"contratado", QStringLiteral("ID_CONTRATADO"), false,
                 [] {
                     // Odd rows have a CPF and a null CNPJ, even rows the reverse, so the finder
                     // meets a null in either column. The numbers are stored as bare digits,
                     // 12345678911 for i = 11, while the searches "123.456.789-1" and "/0001-"
                     // carry punctuation: they can match only the formatted numbers.
                     for (int i = 0; i < kLinhas; ++i)
                         Insere(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CPF, CNPJ) VALUES (?, ?, ?, ?)"),
                                {1000 + i, Nome(i), i % 2 ? QVariant(QStringLiteral("%1").arg(12345678900LL + i)) : QVariant(),
                                 i % 2 ? QVariant() : QVariant(QStringLiteral("%1").arg(11222333000100LL + i))});
                 },
                 [](const QString &) {
                     auto p = std::make_shared<TfrmContratadoFindPresenter>();
                     return Aberto{p, &p->View(), [p] { return QString::number(p->getID_CONTRATADO()); }};
                 },
                 [] { return Abre<TdmContratado>([](TdmContratado &m) { m.OpenAll(); }); },
                 {QStringLiteral("ana"), QStringLiteral("123.456.789-1"), QStringLiteral("/0001-"), QStringLiteral("conceição 3"),
                  QStringLiteral("11")},
                 1});
    r.push_back({"prestador executante", QStringLiteral("ID_PRESTADOR_EXECUTANTE"), true,
                 [] {
                     // CONSELHO runs from 1 to 9 and holds a number, and no inserted value
                     // contains "crm". That search therefore has to match on something the finder
                     // works out from the row, not on the stored text.
                     for (int i = 0; i < kLinhas; ++i)
                         Insere(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CONSELHO, "
                                               "NUMERO_CONSELHO, UF_CONSELHO) VALUES (?, ?, ?, ?, ?)"),
                                {2000 + i, Nome(i), QString::number(1 + i % 9), QString::number(500 + i),
                                 i % 3 ? QStringLiteral("SP") : QStringLiteral("MG")});
                 },
                 [](const QString &inicio) {
                     auto p = std::make_shared<TfrmPrestadorExecutanteFindPresenter>(inicio, QString());
                     return Aberto{p, &p->View(), [p] { return QString::number(p->getID_PRESTADOR_EXECUTANTE(-1)); }};
                 },
                 [] { return Abre<TdmPrestador_Executante>([](TdmPrestador_Executante &m) { m.OpenAll(); }); },
                 {QStringLiteral("crm"), QStringLiteral("mario 3"), QStringLiteral("ÁVILA"), QStringLiteral("ana")},
                 1});
    r.push_back({"guias da operadora", QStringLiteral("NRO_GUIA_PRESTADOR"), false,
                 [] {
                     SqlQuery q(GetConfig().Conexao());
                     // The operator's id is chosen by the database and returned by the insert,
                     // because the beneficiaries and guides below have to carry it.
                     q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, "
                                           "ATIVO) VALUES (0, '812345', '11222333000181', 'Guias', 'Guias', 'S') RETURNING ID_OPERADORA"));
                     g_operadoraGuias = q.value(0, 0).toInt();
                     for (int b = 0; b < 20; ++b)
                         Insere(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NOME, NUMERO_CARTEIRA, SEXO) "
                                               "VALUES (?, ?, ?, ?, 'M')"),
                                {5000 + b, g_operadoraGuias, Nome(b), QString::number(b)});
                     // The guides share 20 beneficiaries in turn, so i = 1 and i = 21 both belong
                     // to 5001. "joao" finds guides through the beneficiary's name: of the 20,
                     // numbers 1, 9 and 17 are called JOÃO.
                     for (int i = 0; i < kLinhas; ++i)
                         Insere(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, "
                                               "NRO_GUIA_PRESTADOR, NRO_GUIA_OPERADORA) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                                {9000 + i, i % 2 ? QStringLiteral("CS") : QStringLiteral("SP"), g_operadoraGuias, 5000 + i % 20,
                                 QStringLiteral("P%1").arg(i), QStringLiteral("O%1").arg(i)});
                 },
                 [](const QString &) {
                     auto p = std::make_shared<TfrmGuiasOperadoraFindPresenter>(QString::number(g_operadoraGuias));
                     return Aberto{p, &p->View(), [p] { return p->getIdentificadorGuia().NumeroGuiaPrestador; }};
                 },
                 [] {
                     auto m = std::make_shared<TdsGuiasOperadora>();
                     // The filter must be set before Open, so that the reference holds the guides
                     // of the same operator the finder is given.
                     m->Filtros().Clear().andOperadoraIgual(g_operadoraGuias);
                     m->Open();
                     return Todas{m, &m->DataSet()};
                 },
                 {QStringLiteral("joao"), QStringLiteral("p31"), QStringLiteral("CS"), QStringLiteral("o1")},
                 3});
    return r;
}
} // namespace

// For each finder the whole list is read first as the reference. One finder is then driven
// directly through opening, searching, sorting and reopening, and a second one is run modally to
// choose a row. The steps share the reference dataset, so its sort order has to be put back
// between them.
TEST_F(FindersPorPaginaTest, FinderOverMoreRowsThanAPageOpensOnItsStartRowSearchesAndSortsEveryRowAndGivesTheChosenOne)
{
    for (const Localizador &c : Localizadores()) {
        SCOPED_TRACE(c.nome);
        c.preenche();
        const Todas todas = c.todas();
        Dataset &tudo = *todas.ds;
        const QStringList ordem = Chaves(tudo, c.chave);
        // Guards the accesses below: ordem[kInicio] and the move to record kInicio + 1 both need
        // that many rows.
        ASSERT_GT(ordem.size(), kInicio + 1);
        const QString inicio = c.comInicio ? ordem[kInicio] : QString();

        Aberto f = c.abre(inicio);
        TfrmTemplateFindView &view = *f.view;
        Dataset *ds = view.dsLista->DataSet();
        ASSERT_NE(ds, nullptr);
        // Checked before show, because the move to the start row, which reads further pages, is
        // expected only once the finder is shown.
        EXPECT_EQ(ds->RecordCount(), kPagina) << "only the first page is read before the finder shows";
        view.show();
        if (c.comInicio) {
            EXPECT_EQ(ds->FieldByName(c.chave).AsString().trimmed(), inicio);
            // RecNo counts from 1 while kInicio is an index from 0.
            EXPECT_EQ(ds->RecNo(), kInicio + 1);
            EXPECT_EQ(ds->RecordCount(), 3 * kPagina) << "read on to the start row, not to the end";
        } else {
            EXPECT_EQ(ds->RecNo(), 1);
            EXPECT_EQ(ds->RecordCount(), kPagina);
        }

        for (const QString &texto : c.buscas) {
            SCOPED_TRACE(texto.toStdString());
            view.SetSearchText(texto);
            // Asked again after each search, since a search may put another dataset behind the
            // source; the pointer taken earlier could be the wrong one.
            Dataset *agora = view.dsLista->DataSet();
            const QStringList esperadas = Regra(view, tudo, c.chave);
            EXPECT_FALSE(esperadas.isEmpty() && texto != QLatin1String("zzzz")) << "a search that finds something";
            // No FetchAll here on purpose: the result of a search must already hold all its
            // matches.
            EXPECT_EQ(Chaves(*agora, c.chave), esperadas);
            if (!esperadas.isEmpty()) {
                EXPECT_EQ(agora->FieldByName(c.chave).AsString().trimmed(), esperadas.first());
            }
        }
        // Emptied, every row again in the statement's order.
        view.SetSearchText(QString());
        ds = view.dsLista->DataSet();
        // Back on the paged table, the rest has to be read before its order can be compared with
        // the whole list.
        ds->FetchAll();
        EXPECT_EQ(Chaves(*ds, c.chave), ordem);

        // A column clicked sorts as the rows read whole sort in memory, ties in their order.
        const TColumn &coluna = view.dbgLista->Columns()[c.colunaOrdenada];
        // Emits the grid's own signal with the column index, in place of a mouse click on the
        // title.
        emit view.dbgLista->TitleClick(c.colunaOrdenada);
        ds = view.dsLista->DataSet();
        ds->FetchAll();
        tudo.SetIndexFieldNames(coluna.FieldName);
        EXPECT_EQ(Chaves(*ds, c.chave), Chaves(tudo, c.chave)) << coluna.FieldName.toStdString();
        // Reopened (after an edit), the same order and the same row.
        ds->SetRecNo(kInicio + 1);
        const QString atual = ds->FieldByName(c.chave).AsString().trimmed();
        view.ReabrirLista();
        ds = view.dsLista->DataSet();
        // Compared before FetchAll, so it is the reopening itself that must have reached the row.
        EXPECT_EQ(ds->FieldByName(c.chave).AsString().trimmed(), atual);
        ds->FetchAll();
        EXPECT_EQ(Chaves(*ds, c.chave), Chaves(tudo, c.chave)) << "reopened";
        // Drops the sort, so that the reference is again in the statement's order; the second
        // finder opens unsorted and its second match is looked up in that order.
        tudo.SetIndexFieldNames(QString());
        view.close();

        // Chosen from a search: the second row it shows, reached with Down.
        Aberto escolha = c.abre(inicio);
        QString esperado;
        // Set up before escolhido(), which does not return until the window closes. The captured
        // locals outlive that call.
        NoProximoModal([&](QWidget *w) {
            Dataset *d = escolha.view->dsLista->DataSet();
            if (c.comInicio) {
                EXPECT_EQ(d->FieldByName(c.chave).AsString().trimmed(), inicio);
            }
            Tecla(escolha.view->edSearchString, c.buscas.first());
            // Worked out after the typing, as the rule reads the text in the edit. value(1) is the
            // second match, or an empty string if there are fewer than two, which the last check
            // would report.
            esperado = Regra(*escolha.view, tudo, c.chave).value(1);
            QTest::keyClick(escolha.view->edSearchString, Qt::Key_Down);
            // Sent to whichever control has the focus after Down, because the key may have moved
            // it out of the search edit.
            QTest::keyClick(Foco(w), Qt::Key_Return);
        });
        // esperado is filled inside the window while escolhido() runs. EXPECT_EQ takes it by
        // reference, so the comparison sees the filled value.
        EXPECT_EQ(escolha.escolhido(), esperado);
        EXPECT_FALSE(esperado.isEmpty());
    }
}

// A large table searched in the engine by one or two characters: the
// table's own rows past the first page are never read for it, and each
// search shows the rows it showed when they were.
TEST_F(FindersPorPaginaTest, LargeProcedureTableSearchedInTheEngineLeavesTheTableUnread)
{
    // Codes rise by 13 from 70000000, so those of i = 0 to 7 (up to 70000091) begin with "700000",
    // and the next, 70000104, does not.
    for (int i = 0; i < kLinhas; ++i)
        Insere(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('19', ?, ?)"),
               {QStringLiteral("%1").arg(70000000 + 13 * i), Nome(i)});
    TfrmProcedimentoFindPresenter finder(QStringLiteral("19"), QStringLiteral("j"), QString());
    // A reference to the table's own dataset, kept to compare both its count and its identity with
    // what the finder shows after each search.
    Dataset &tabela = finder.Model().DataSet();
    EXPECT_EQ(tabela.RecordCount(), kPagina);
    finder.View().show();
    // Typed one after another: the rows a search of one or two characters
    // reads, then filtered by the finder's rule; an emptied search, the table.
    struct Caso { const char *texto; const char *lido; };
    // lido is the text the engine is asked for, at most the first two characters: "josé 1" still
    // reads the rows of "jo" and the rest of the text narrows them in memory. A null lido means
    // the table itself is shown. "á" is one character here although it takes two bytes in UTF-8.
    const Caso casos[] = {{"j", "j"}, {"jo", "jo"}, {"jos", "jo"}, {"josé 1", "jo"}, {"", nullptr},
                          {"á", "á"}, {"7", "7"}, {"70", "70"}, {"700000", "70"}, {"", nullptr}};
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(texto.toStdString());
        finder.View().SetSearchText(texto);
        Dataset *agora = finder.View().dsLista->DataSet();
        EXPECT_EQ(tabela.RecordCount(), kPagina) << "the table itself is not read on";
        if (!c.lido) {
            // The same object and not a copy: emptying the search goes back to the table with its
            // first page as it was.
            EXPECT_EQ(agora, &tabela);
            continue;
        }
        EXPECT_NE(agora, &tabela);
        TdmProcedimento lido;
        const QString l = QString::fromUtf8(c.lido);
        // Reads independently the rows the engine gives for the short text; the view's rule then
        // filters them by the full text typed. For "jos" that is the rows of "jo" put through the
        // rule for "jos".
        lido.OpenByTabelaProcedimentoLike(QStringLiteral("19"), l, TdmProcedimento::TextoNumerico(l));
        EXPECT_EQ(Chaves(*agora, QStringLiteral("CODIGO")), Regra(finder.View(), lido.DataSet(), QStringLiteral("CODIGO")));
    }
    finder.View().close();
}

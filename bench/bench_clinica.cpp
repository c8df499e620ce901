// A busy clinic's database: 100,000 guides (205,000 items, 70,000 team rows)
// over 20 insurers, 50,000 beneficiaries, 2,000 lots over five years and
// 1,000 unsent guides, and one of 25,000 guides holding a quarter of each
// count. Each is built through the program's
// own creation and upgrade, its rows inserted through the client library
// with statements prepared once, in one transaction, and its index
// statistics recomputed. On each, the roads of the guide lists, the
// beneficiary finder, the lot generator, the lot manager, the deletion of a
// lot and the lots report are timed in turns against the statements they
// need run straight through the client library (AncoraFirebird.h), fetching
// what is shown: the first page of rows for a list; a road that opens a
// window, against those rows shown in a plain Qt Widgets window of the same
// size (a QTableView), painted once. Each road within 1.5x of its anchor,
// and growing at most 1.3x from 25,000 to 100,000 guides.
//
// The parent process runs one child per size (BENCH_CLINICA_GUIAS) and
// compares their figures; any NOT MET makes the exit code non-zero.

#include "core/uUtilTexto.h"
#include "exchange/uGeraLotesGuias.h"
#include "exchange/uGerenciaLotes.h"
#include "exchange/ui/ufrmGerenciar_Lotes.h"
#include "models/udmGuiaConsulta.h"
#include "models/udmLote.h"
#include "registries/udmBeneficiario.h"
#include "registries/udmOperadora.h"
#include "screens/guides/ufrmGuiaListViewBase.h"
#include "ui/uRegistroTelas.h"
#include "ui/ufrmTemplateFindView.h"
#include "reports/relatorios/uRelatorioLotes.h"
#include "tiss/xml/uValidadorXSD.h"

#include "Alternado.h"
#include "AncoraFirebird.h"
#include "AmostraSADT.h"
#include "AncoraGeraLotes.h"
#include "BancoClinica.h"
#include "EsperaPintura.h"
#include "UsuarioViewer.h"
#include "inicio/RelogioInicio.h"
#include "inicio/TabelasImportadas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

constexpr double kAlvo = 1.5;
constexpr double kAlvoCrescimento = 1.3;
constexpr int kPrimeiraPagina = 40;   // rows a list's grid shows at once
using namespace BancoClinica;

// A list's statement as the client library takes it: positional parameters.
QString Posicional(const QStringList &Sql)
{
    static const QRegularExpression nomeado(QStringLiteral(":[A-Z_][A-Z0-9_]*"));
    return Sql.join(u'\n').replace(nomeado, QStringLiteral("?"));
}

// Unidades: the work the road did, when it grows with the database (its
// growth is then taken per unit).
void Figura(const char *Nome, const char *Ancora, const ResultadoAlternado &r, int Unidades = 0)
{
    std::printf("FIGURA\t%s\t%.3f\t%.3f\t%s\t%d\n", Nome, r.msPrograma, r.msAncora, Ancora, Unidades);
    std::fflush(stdout);
}

void Mede(const char *Nome, const char *Ancora, const std::function<void()> &Programa,
          const std::function<void()> &Referencia, int Rodadas = 5, const std::function<void()> &Entre = {})
{
    Figura(Nome, Ancora, ComparaAlternado(Nome, Ancora, Programa, Referencia, Rodadas, kAlvo, Entre));
}

// BENCH_CLINICA_SO limits the run to the roads whose names hold its text.
bool Roda(const char *Nome)
{
    const QString so = qEnvironmentVariable("BENCH_CLINICA_SO");
    return so.isEmpty() || QString::fromUtf8(Nome).contains(so);
}

QTemporaryDir &Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

// The anchor of a road that opens a window: a plain QMainWindow of the
// program's window size with a QTableView over a QStandardItemModel, shown
// offscreen and painted once with the rows given, the Colunas of each.
class JanelaAncora {
public:
    JanelaAncora(QSize Tamanho, QStringList Titulos) : FTitulos(std::move(Titulos))
    {
        FJanela.resize(Tamanho);
        FTabela = new QTableView(&FJanela);
        FTabela->setModel(&FModelo);
        FJanela.setCentralWidget(FTabela);
        FPintura = std::make_unique<EsperaPintura>(FTabela->viewport());
    }
    void Mostra(const std::vector<std::vector<QByteArray>> &Linhas, const std::vector<int> &Colunas)
    {
        FModelo.clear();
        FModelo.setHorizontalHeaderLabels(FTitulos);
        for (const auto &l : Linhas) {
            QList<QStandardItem *> itens;
            for (int c : Colunas)
                itens << new QStandardItem(c < 0 ? QString() : QString::fromLatin1(l[size_t(c)]).trimmed());
            FModelo.appendRow(itens);
        }
        FPintura->Arma();
        if (FJanela.isVisible()) FTabela->viewport()->update();
        else FJanela.show();
        FPintura->Espera();
    }

private:
    QStringList FTitulos;
    QMainWindow FJanela;
    QTableView *FTabela = nullptr;
    QStandardItemModel FModelo;
    std::unique_ptr<EsperaPintura> FPintura;
};

// The guide lists, each type's window: opened (on its unsent guides) to its
// first rows painted; "Todas" picked; a name typed and searched over every
// guide. Against the statements of each, through the client library, the
// first page fetched and shown in the anchor window.
void ListasDeGuias()
{
    static const char *const kListas[] = {
        "TfrmGuiaConsultaListView", "TfrmGuiaHonorarioListView", "TfrmGuiaOdontologicaListView",
        "TfrmGuiaSPSADTListView", "TfrmGuiaResumoInternacaoListView", "TfrmGuiaSPSADT_AListView",
        "TfrmGuiaSolicitacaoInternacaoListView", "TfrmGuiaSolicitacaoOdontoListView",
        "TfrmGuiaSolicitacaoProrrogacaoListView"};
    // The grid's columns, as the lists' base adds them.
    static const char *const kCampos[] = {"ID_GUIA", "ID_LOTE", "NRO_GUIA_PRESTADOR", "DATA_EMISSAO",
                                          "BENEFICIARIO_NOME", "BENEFICIARIO_CARTEIRA", "OPERADORA_NOME",
                                          "PRESTADOR_NOME", "IG_QTDTOTAL", "IG_VALORTOTAL", "ENVIO"};
    const QStringList titulos{QStringLiteral("OID"), QStringLiteral("Lote"), QStringLiteral("Nro Guia"),
                              QStringLiteral("Emissão"), QStringLiteral("Beneficiário"), QStringLiteral("Carteira"),
                              QStringLiteral("Operadora"), QStringLiteral("Prestador"), QStringLiteral("Qtde"),
                              QStringLiteral("Valor"), QStringLiteral("Envio")};
    const QString nome = QStringLiteral("silva");
    Connection &c = GetConfig().Conexao();
    using AncoraFirebird::Comando;
    // A list window shown, until its grid painted its rows.
    auto abre = [](const char *Classe) {
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(QString::fromLatin1(Classe));
        auto *lista = qobject_cast<TfrmGuiaListViewBase *>(w.get());
        if (!lista) qFatal("%s is not a guide list", Classe);
        w.release();
        std::unique_ptr<TfrmGuiaListViewBase> r(lista);
        EsperaPintura pintura(r->dbgLista->viewport(), [l = r.get()] { return l->Model().DataSet().Active(); });
        r->show();
        pintura.Espera();
        return r;
    };
    // The grid after an action, until it painted again.
    auto depois = [](TfrmGuiaListViewBase &l, const std::function<void()> &Acao) {
        EsperaPintura pintura(l.dbgLista->viewport(), [&l] { return l.Model().DataSet().Active(); });
        Acao();
        l.dbgLista->viewport()->update();
        pintura.Espera();
    };
    auto ms = [](const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; };
    for (const char *classe : kListas) {
        const QString rotulo = QString::fromLatin1(classe).mid(4).chopped(8);   // "GuiaConsulta"
        const QByteArray base = rotulo.toLatin1() + " list, ";
        const QByteArray nUnsent = base + "unsent", nTodas = base + "Todas", nNome = base + "name \"silva\"";
        if (!Roda(nUnsent) && !Roda(nTodas) && !Roda(nNome)) continue;
        // The statements the window runs, taken from it.
        QString sqlSemLote, sqlTodas, sqlNome, tipo;
        QSize tamanho;
        {
            auto w = abre(classe);
            tipo = w->Decl().TipoGuia;
            tamanho = w->size();
            sqlSemLote = Posicional(w->Model().GetSQL());
            depois(*w, [&] { w->cbEnviadas->setCurrentIndex(2); });
            sqlTodas = Posicional(w->Model().GetSQL());
            w->edNome->setText(nome);
            depois(*w, [&] { w->btnProcura->click(); });
            sqlNome = Posicional(w->Model().GetSQL());
        }
        TdmOperadora operadoras;
        operadoras.OpenComboBox(true, TTipoSelectOperadoras::slTodos);
        Comando combo(c, Posicional(operadoras.GetSQL()));
        Comando semLote(c, sqlSemLote), todas(c, sqlTodas), porNome(c, sqlNome);
        for (Comando *q : {&semLote, &todas, &porNome}) q->Liga(0, tipo);
        porNome.Liga(1, ContemParametro(nome));
        std::vector<int> colunas;
        for (const char *campo : kCampos) {
            int k = -1;
            for (int i = 0; i < semLote.Colunas(); ++i)
                if (semLote.Nome(i).compare(campo, Qt::CaseInsensitive) == 0) k = i;
            colunas.push_back(k);
        }
        auto pagina = [&](Comando &q) {
            AncoraFirebird::Transacao tr(c);
            auto linhas = q.Linhas(tr.Handle(), kPrimeiraPagina);
            tr.Commit();
            return linhas;
        };
        const char *ancora = "statements, first page, QTableView window";
        if (Roda(nUnsent))
            Figura(nUnsent.constData(), ancora,
                   ComparaAlternadoMedido(
                       nUnsent.constData(), ancora,
                       [&] {
                           QElapsedTimer t;
                           t.start();
                           auto w = abre(classe);
                           return ms(t);
                       },
                       [&] {
                           QElapsedTimer t;
                           t.start();
                           combo.Le();
                           JanelaAncora janela(tamanho, titulos);
                           janela.Mostra(pagina(semLote), colunas);
                           return ms(t);
                       },
                       7, kAlvo));
        struct Passo { const QByteArray &nome; Comando &q; bool porNome; };
        for (const Passo &p : {Passo{nTodas, todas, false}, Passo{nNome, porNome, true}}) {
            if (!Roda(p.nome)) continue;
            Figura(p.nome.constData(), ancora,
                   ComparaAlternadoMedido(
                       p.nome.constData(), ancora,
                       [&] {
                           auto w = abre(classe);
                           if (p.porNome) {
                               depois(*w, [&] { w->cbEnviadas->setCurrentIndex(2); });
                               w->edNome->setText(nome);
                           }
                           QElapsedTimer t;
                           t.start();
                           if (p.porNome) depois(*w, [&] { w->btnProcura->click(); });
                           else depois(*w, [&] { w->cbEnviadas->setCurrentIndex(2); });
                           return ms(t);
                       },
                       [&] {
                           JanelaAncora janela(tamanho, titulos);
                           janela.Mostra(pagina(semLote), colunas);
                           QElapsedTimer t;
                           t.start();
                           janela.Mostra(pagina(p.q), colunas);
                           return ms(t);
                       },
                       7, kAlvo));
        }
    }
}

// The viewer opening a 1,000-guide SP/SADT lot ("velmorante lote.xml"), its
// print correction looking the guides up in the clinic's database, to its
// first page painted; against the file parsed by pugixml with the program's
// flags, the guides' rows fetched by their numbers through the client
// library in groups of 200 (an IN list the number's index serves) and the
// first page of guides shown in a QTableView window of the viewer's size.
void ViewerDoLote()
{
    constexpr char kNome[] = "viewer, 1,000-guide lot";
    if (!Roda(kNome)) return;
    constexpr int kGrupo = 200;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lote.xml"));
    {
        QFile f(arquivo);
        const QByteArray lote = LoteSADTRepetido(1000);
        if (!f.open(QIODevice::WriteOnly) || f.write(lote) != lote.size()) std::abort();
    }
    QSize tamanho;
    {
        UsuarioViewer u;
        AbreNoViewer(arquivo, u);
        tamanho = u.Tamanho;
    }
    QStringList marcas;
    for (int i = 0; i < kGrupo; ++i) marcas << QStringLiteral("?");
    Connection &c = GetConfig().Conexao();
    // Each round starts alike on both sides. The lot generator just before
    // left the versions of the guides it put in lots and back, which the
    // engine's collector thread cleared while these rounds ran: a walk over
    // the guides clears them first. And each side starts from the memory
    // earlier roads freed given back, as a process opening its first lot
    // does: left in the heap, it spared one side or the other its tens of
    // megabytes of page faults in some rounds and not in others (the
    // anchor at 41 or 75 ms, the program at 46 or 73).
    {
        AncoraFirebird::Comando todas(c, QStringLiteral("SELECT COUNT(*) FROM GUIA"));
        todas.Le();
    }
    AncoraFirebird::Comando porNumeros(c, SQLGuiaBase() + QStringLiteral("G.NRO_GUIA_PRESTADOR IN (") + marcas.join(u',')
                                              + QStringLiteral(") ORDER BY G.ID_GUIA"));
    QStringList titulos;
    for (int k = 1; k <= 11; ++k) titulos << QString::number(k);
    std::vector<int> colunas;
    for (int k = 0; k < 11; ++k) colunas.push_back(k);
    Figura(kNome, "parse, statements, QTableView window",
           ComparaAlternadoMedido(
               kNome, "parse, statements, QTableView window",
               [&] {
                   malloc_trim(0);
                   UsuarioViewer u;
                   AbreNoViewer(arquivo, u);
                   return u.MsPrimeiraPagina;
               },
               [&] {
                   malloc_trim(0);
                   QElapsedTimer t;
                   t.start();
                   pugi::xml_document doc;
                   if (!doc.load_file(QFile::encodeName(arquivo).constData(), kOpcoesLeituraTISS)) std::abort();
                   // Each guide's number, and the first eleven texts of the first page's guides.
                   QStringList numeros;
                   std::vector<std::vector<QByteArray>> pagina;
                   for (pugi::xpath_node g : doc.select_nodes("//*[local-name()='guiaSP-SADT']")) {
                       const pugi::xpath_node n = g.node().select_node(".//*[local-name()='numeroGuiaPrestador']");
                       numeros << QString::fromUtf8(n.node().child_value());
                       if (pagina.size() >= size_t(kPrimeiraPagina)) continue;
                       std::vector<QByteArray> linha;
                       for (pugi::xml_node x = g.node(); x && linha.size() < 11;) {
                           if (x.type() == pugi::node_pcdata) linha.push_back(QByteArray(x.value()));
                           if (x.first_child()) x = x.first_child();
                           else {
                               while (x && x != g.node() && !x.next_sibling()) x = x.parent();
                               x = x && x != g.node() ? x.next_sibling() : pugi::xml_node();
                           }
                       }
                       linha.resize(11);
                       pagina.push_back(std::move(linha));
                   }
                   numeros.removeDuplicates();
                   AncoraFirebird::Transacao tr(c);
                   for (qsizetype i = 0; i < numeros.size(); i += kGrupo) {
                       for (int k = 0; k < kGrupo; ++k)
                           porNumeros.Liga(k, numeros[std::min<qsizetype>(i + k, numeros.size() - 1)]);
                       porNumeros.Linhas(tr.Handle());
                   }
                   tr.Commit();
                   JanelaAncora janela(tamanho, titulos);
                   janela.Mostra(pagina, colunas);
                   return double(t.nsecsElapsed()) / 1e6;
               },
               5, kAlvo));
}

// Start-up on the clinic's database: the program's own main (linked as
// velmorante is, printing its marks) from its process started to its main
// window painted and the event loop idle, in turns with bench_inicio_ancora
// (a bare Qt Widgets window shown after the same database is attached
// through the client library and one SYS_CONFIG row read).
double MsAteOcioso(const QString &Programa, const QStringList &Argumentos)
{
    QProcess p;
    const long long inicio = NsMonotonico();
    p.start(Programa, Argumentos);
    QByteArray saida;
    while (!saida.contains("PRONTO") && p.waitForReadyRead(60000)) saida += p.readAllStandardOutput();
    p.waitForFinished(60000);
    saida += p.readAllStandardOutput();
    for (const QByteArray &linha : saida.split('\n'))
        if (linha.startsWith("MARCA ") && linha.endsWith(" ocioso"))
            return double(linha.mid(6, linha.indexOf(' ', 6) - 6).toLongLong() - inicio) / 1e6;
    qFatal("%s did not show its window: %s", qPrintable(Programa), p.readAllStandardError().constData());
}

void Inicio(const BancoLoteSPSADT &Base)
{
    constexpr char kNome[] = "start-up to the main window idle";
    if (!Roda(kNome)) return;
    const QString programa = QStringLiteral(BENCH_INICIO_PROGRAMA);
    // The program reads the configuration named after it in its home folder.
    const QString ini = Base.dir.filePath(QFileInfo(programa).completeBaseName() + QStringLiteral(".ini"));
    QFile::remove(ini);
    // Kept to its owner: the program warns, at its exit, of a configuration others can read.
    if (!QFile::copy(Base.dir.filePath(QStringLiteral("velmorante.ini")), ini)
        || !QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        std::abort();
    const QStringList banco{Base.dir.filePath(QStringLiteral("TISS.FDB"))};
    MarcaTabelasTUSSImportadas(GetConfig().Conexao());
    MsAteOcioso(programa, {});   // the first start, untimed
    Figura(kNome, "bench_inicio_ancora",
           ComparaAlternadoMedido(
               kNome, "bench_inicio_ancora", [&] { return MsAteOcioso(programa, {}); },
               [&] { return MsAteOcioso(QStringLiteral(BENCH_INICIO_ANCORA), banco); }, 7, kAlvo));
}

// The lot generator over every unsent guide, one run per version as the
// clerk picks them (the consultas of 4.00.00, the SP/SADT of 4.03.00),
// against the same lots written straight and XSD-checked (AncoraGeraLotes.h).
// Its growth is taken per guide: the smaller database holds a quarter of them.
void GeradorDeLotes()
{
    if (!Roda("lot generator")) return;
    struct Versao { int versao; const char *schema, *elemento; QTemporaryDir pasta, pastaAncora; };
    Versao versoes[] = {{400, "4_00_00", "ans:guiaConsulta", {}, {}}, {430, "4_03_00", "ans:guiaSP-SADT", {}, {}}};
    int guias = 0, lotes = 0;
    auto gera = [&] {
        guias = lotes = 0;
        for (Versao &v : versoes) {
            TGeraLotesGuias gerador;
            const QString pasta = v.pasta.path();
            gerador.PastaLote = [pasta](const TGuiaParaLote &) { return pasta; };
            const QList<TGuiaParaLote> selecao = TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, v.versao);
            const auto feitos = gerador.Gerar(selecao);
            for (const TLoteGerado &l : feitos)
                if (!l.Erro.isEmpty()) {
                    std::fprintf(stderr, "lot of version %d not generated: %s\n", v.versao, qPrintable(l.Erro));
                    std::abort();
                }
            if (feitos.isEmpty()) std::abort();
            guias += int(selecao.size());
            lotes += int(feitos.size());
        }
    };
    Connection &c = GetConfig().Conexao();
    auto entre = [&] {
        c.executeImmediate(QStringLiteral("DELETE FROM LOTE WHERE ID_LOTE >= %1").arg(kIdNovo));
        for (const Versao &v : versoes)
            for (const QString &pasta : {v.pasta.path(), v.pastaAncora.path()})
                for (const QFileInfo &f : QDir(pasta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files))
                    QFile::remove(f.filePath());
    };
    gera();
    std::vector<std::unique_ptr<AncoraGeraLotes>> ancoras;
    for (const Versao &v : versoes) {
        const QByteArray mensagem = PrimeiraMensagem(v.pasta.path());
        if (mensagem.isEmpty()) std::abort();
        ancoras.push_back(std::make_unique<AncoraGeraLotes>(
            mensagem, ArquivoSchemaTISS(PastaSchemasTISS(), QString::fromLatin1(v.schema)), v.pastaAncora.path(),
            v.versao, v.elemento));
    }
    entre();
    const ResultadoAlternado r = ComparaAlternado(
        "lot generator, every unsent guide", "same work done straight", gera,
        [&] {
            for (size_t k = 0; k < ancoras.size(); ++k)
                ancoras[k]->Gera(TGeraLotesGuias::kMaxGuiasLote, QStringLiteral("VERSAO_TISS = %1").arg(versoes[k].versao));
        },
        5, kAlvo, entre);
    std::printf("  (%d unsent guides in %d lots)\n", guias, lotes);
    Figura("lot generator, every unsent guide", "same work done straight", r, guias);
}

// "Consultar Beneficiario" of one insurer opened, then a name typed key by
// key: each key reopens the rows through the engine's search.
void ConsultarBeneficiario(Connection &c)
{
    if (!Roda("Consultar Beneficiario")) return;
    using AncoraFirebird::Comando;
    const QString registro = QStringLiteral("%1").arg(300000 + 3 * 17);
    const QString nome = QStringLiteral("silva");
    TdmBeneficiario dm;
    dm.OpenByCODIGO_OPERADORA(registro);
    Comando aberto(c, Posicional(dm.GetSQL()));
    aberto.Liga(0, registro);
    aberto.Liga(1, IdOperadora(3));
    dm.OpenByCODIGO_OPERADORA(registro, nome);
    Comando busca(c, Posicional(dm.GetSQL()));
    busca.Liga(0, registro);
    busca.Liga(1, IdOperadora(3));
    // Each open first finds the code's insurer.
    Comando operadora(c, QStringLiteral("SELECT FIRST 2 ID_OPERADORA FROM OPERADORA WHERE REGISTRO_ANS = ?"));
    operadora.Liga(0, registro);
    Mede("Consultar Beneficiario, \"silva\" typed", "statements, first page",
         [&] {
             // Paged as its window pages it.
             TdmBeneficiario d;
             d.DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
             d.OpenByCODIGO_OPERADORA(registro);
             for (qsizetype n = 1; n <= nome.size(); ++n) d.OpenByCODIGO_OPERADORA(registro, nome.left(n));
         },
         [&] {
             operadora.Le();
             aberto.Le(kPrimeiraPagina);
             for (qsizetype n = 1; n <= nome.size(); ++n) {
                 operadora.Le();
                 // The text's one parameter, at each column it is searched in.
                 for (int i = 2; i < busca.Parametros(); ++i) busca.Liga(i, ContemParametro(nome.left(n)));
                 busca.Le(kPrimeiraPagina);
             }
         });
}

int Filho(int Guias)
{
    AbreVez();
    BancoLoteSPSADT base(0, 0);
    Clinica clinica(Guias);
    Connection &c = GetConfig().Conexao();
    using AncoraFirebird::Comando;
    std::printf("\nIn turns, medians of the rounds (%d guides):\n", clinica.guias());
    Inicio(base);

    // The consulta list: unsent, every guide, a name typed.
    struct Lista { const char *nome, *paciente; TFiltroLote lote; };
    for (const Lista &l : {Lista{"consulta list, unsent", "", TFiltroLote::flSemLote},
                           Lista{"consulta list, Todas", "", TFiltroLote::flTodos},
                           Lista{"consulta list, name \"silva\"", "silva", TFiltroLote::flTodos}}) {
        if (!Roda(l.nome)) continue;
        TdmGuiaConsulta dm;
        const QString paciente = QString::fromLatin1(l.paciente);
        dm.OpenMainListView(paciente, QString(), l.lote);
        Comando sql(c, Posicional(dm.GetSQL()));
        sql.Liga(0, QStringLiteral("CS"));
        if (!paciente.isEmpty()) sql.Liga(1, ContemParametro(paciente));
        // Read as the list window reads it: its first page.
        Mede(l.nome, "statement, first page",
             [&] {
                 TdmGuiaConsulta d;
                 d.DataSet().SetPacketRecords(TfrmGuiaListViewBase::kLinhasPorPagina);
                 d.OpenMainListView(paciente, QString(), l.lote);
             },
             [&] { sql.Le(kPrimeiraPagina); });
    }

    ListasDeGuias();

    // The beneficiary finder of one insurer (F4 on the guide's card number).
    if (Roda("beneficiary finder")) {
        TdmBeneficiario dm;
        const QString registro = QStringLiteral("%1").arg(300000 + 3 * 17);
        dm.OpenByCODIGO_OPERADORA(registro);
        Comando sql(c, Posicional(dm.GetSQL()));
        sql.Liga(0, registro);
        sql.Liga(1, IdOperadora(3));
        Comando operadora(c, QStringLiteral("SELECT FIRST 2 ID_OPERADORA FROM OPERADORA WHERE REGISTRO_ANS = ?"));
        operadora.Liga(0, registro);
        Mede("beneficiary finder, one insurer", "statements, first page",
             [&] {
                 TdmBeneficiario d;
                 d.DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
                 d.OpenByCODIGO_OPERADORA(registro);
             },
             [&] {
                 operadora.Le();
                 sql.Le(kPrimeiraPagina);
             });
    }

    ConsultarBeneficiario(c);

    // The lot manager: opened, a lot clicked, the unsent count.
    if (Roda("lot manager")) {
        TdmLote dm;
        dm.OpenAllInnerGuias(true, true, 0);
        Comando sql(c, Posicional(dm.GetSQL()));
        // Read as the lot manager reads it: its first page, the rest as the clerk scrolls.
        Mede("lot manager, open", "statement, first page",
             [&] {
                 TdmLote d;
                 d.DataSet().SetPacketRecords(TFrmGerenciarLotesBase::kLinhasPorPagina);
                 d.OpenAllInnerGuias(true, true, 0);
             },
             [&] { sql.Le(kPrimeiraPagina); });
        TdmGUIA guias;
        const int lote = kPrimeiroLote + clinica.porte().lotes / 2;
        guias.OpenByLote(lote);
        Comando daLote(c, Posicional(guias.GetSQL()));
        daLote.Liga(0, lote);
        Mede("lot manager, lot clicked", "statement fetched", [&] { TdmGUIA d; d.OpenByLote(lote); },
             [&] { daLote.Le(); });
        Comando conta(c, QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE IS NULL OR ID_LOTE = 0"));
        // Its growth per guide counted: the engine visits each of them (no count is kept
        // apart), and the larger database holds four times as many.
        Figura("lot manager, unsent count", "statement fetched",
               ComparaAlternado("lot manager, unsent count", "statement fetched",
                                [] { GerenciaLotes::GuiasNaoEnviadas(); }, [&] { conta.Le(); }, 5, kAlvo),
               int(GerenciaLotes::GuiasNaoEnviadas()));
    }

    // A lot deleted (the trigger frees its guides), put back after each side.
    if (Roda("lot deleted")) {
        const int lote = kPrimeiroLote + clinica.porte().lotes / 3;
        SqlQuery membros(c);
        membros.exec(QStringLiteral("SELECT ID_GUIA FROM GUIA WHERE ID_LOTE = ?"), {lote});
        QStringList ids;
        for (const auto &r : membros.rows()) ids << r[0].toString();
        SqlQuery linha(c);
        linha.exec(QStringLiteral("SELECT ID_OPERADORA, SEQUENCIA, DATA_GERACAO FROM LOTE WHERE ID_LOTE = ?"), {lote});
        if (linha.rowCount() != 1 || ids.isEmpty()) std::abort();
        const QVariantList dados{linha.value(0, 0), linha.value(0, 1), linha.value(0, 2)};
        auto repoe = [&] {
            Transaction tr(c);
            SqlQuery q(c);
            q.exec(QStringLiteral("UPDATE OR INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA, DATA_GERACAO, VERSAO_TISS, "
                                  "XML) VALUES (?, ?, ?, ?, 430, '<ans:mensagemTISS/>') MATCHING (ID_LOTE)"),
                   {lote, dados.value(0), dados.value(1), dados.value(2)});
            q.exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA IN (%1)").arg(ids.join(u',')), {lote});
            tr.commit();
        };
        Comando apaga(c, QStringLiteral("DELETE FROM LOTE WHERE ID_LOTE = ?"));
        apaga.Liga(0, lote);
        Mede("lot deleted", "DELETE through the client library",
             [&] { if (GerenciaLotes::ExcluiLote(lote) != GerenciaLotes::TExclusao::Excluido) std::abort(); },
             [&] { apaga.Executa(); }, 5, repoe);
    }

    // The lots report, one month and every lot, to its first page ready.
    struct Relatorio { const char *nome; QString ini, fim; int rodadas; };
    const QString vazia = QString::fromUtf16(kDataVazia);
    for (const Relatorio &r : {Relatorio{"lots report, one month", QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), 5},
                               Relatorio{"lots report, all lots", vazia, vazia, 5}}) {
        if (!Roda(r.nome)) continue;
        TFiltroLotes filtro;
        filtro.DataGeracaoIni = r.ini;
        filtro.DataGeracaoFim = r.fim;
        // The rows the first page shows, and the whole report's size.
        int linhasDaPrimeira = 0, linhas = 0, paginas = 0;
        {
            Dataset dados;
            RelatorioLotes::Abre(dados, filtro);
            TqrRelatorioLotes layout(dados, RelatorioLotes::Titulo(filtro));
            const TqrPreparedReport todas = layout.Prepare();
            const TqrPage &primeira = todas.Pages.front();
            for (const TqrPageItem &item : primeira.Items)
                linhasDaPrimeira += primeira.Name(item) == u"qrbnd1_1";
            linhas = dados.RecordCount();
            paginas = todas.PageCount();
        }
        // The anchor: the statement that reads the report a lot at a time,
        // fetched as far as the first page's rows.
        QVariantList parametros;
        Comando sql(c, RelatorioLotes::SqlPorLote(filtro, parametros));
        for (int i = 0; i < parametros.size(); ++i) sql.Liga(i, parametros[i]);
        const auto primeiraPagina = [&] {
            Dataset dados;
            RelatorioLotes::Abre(dados, filtro);
            TqrRelatorioLotes layout(dados, RelatorioLotes::Titulo(filtro));
            TqrPaginacao paginacao(layout);
            paginacao.Garante(1);
            if (paginacao.Paginas() != 1) std::abort();
        };
        Mede(r.nome, "statement, first page's rows", primeiraPagina,
             [&] { if (sql.Le(linhasDaPrimeira) != linhasDaPrimeira) std::abort(); }, r.rodadas);
        std::printf("  (%d rows, %d pages in all; %d rows on the first page)\n", linhas, paginas, linhasDaPrimeira);
        // Beside: the anchor preparing its statement on each run, as the
        // program's first cursor of a text does.
        ComparaAlternado(r.nome, "statement prepared each run, first page's rows", primeiraPagina,
                         [&] {
                             Comando cada(c, RelatorioLotes::SqlPorLote(filtro, parametros));
                             for (int i = 0; i < parametros.size(); ++i) cada.Liga(i, parametros[i]);
                             cada.Le(linhasDaPrimeira);
                         },
                         r.rodadas, 0);
    }

    GeradorDeLotes();
    ViewerDoLote();
    FreeGlobals();
    return CodigoDeSaida();
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    CalaNotasDoOffscreen();
    QApplication app(argc, argv);
    if (const int guias = qEnvironmentVariableIntValue("BENCH_CLINICA_GUIAS"); guias > 0) return Filho(guias);

    // One process per size, so that each attaches only its own database;
    // both build their databases at once, then take turns round by round
    // (TrocaDeVez), so that the growth compares rounds run side by side.
    struct Medida { double ms = 0; int unidades = 0; };
    QMap<QString, Medida> figuras[2];
    const int portes[2] = {25000, 100000};
    int rc = 0;
    int vez[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, vez) != 0) qFatal("socketpair failed");
    QTemporaryDir saidas;
    QProcess filhos[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BENCH_CLINICA_GUIAS"), QString::number(portes[i]));
        env.insert(QStringLiteral("BENCH_VEZ_FD"), QString::number(vez[i]));
        env.insert(QStringLiteral("BENCH_VEZ_OUTRO"), QString::number(vez[1 - i]));
        env.insert(QStringLiteral("BENCH_VEZ_PRIMEIRO"), QString::number(i == 0));
        filhos[i].setProcessEnvironment(env);
        filhos[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filhos[i].setStandardOutputFile(saidas.filePath(QString::number(i)));
        filhos[i].start(QCoreApplication::applicationFilePath(), {});
    }
    ::close(vez[0]);
    ::close(vez[1]);
    for (int i = 0; i < 2; ++i) {
        QProcess &filho = filhos[i];
        filho.waitForFinished(-1);
        QFile saida(saidas.filePath(QString::number(i)));
        if (!saida.open(QIODevice::ReadOnly)) rc = 1;
        for (const QByteArray &linha : saida.readAll().split('\n')) {
            if (linha.startsWith("FIGURA\t")) {
                const QList<QByteArray> p = linha.split('\t');
                figuras[i][QString::fromUtf8(p[1])] = {p[2].toDouble(), p.size() > 5 ? p[5].toInt() : 0};
            } else {
                std::printf("%s\n", linha.constData());
            }
        }
        std::fflush(stdout);
        if (filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0) rc = 1;
    }
    std::printf("\nGrowth from 25,000 to 100,000 guides (the program's medians):\n");
    for (auto it = figuras[1].cbegin(); it != figuras[1].cend(); ++it) {
        const Medida a = figuras[0].value(it.key()), d = it.value();
        const double antes = a.ms, depois = d.ms;
        // Per unit of work when the road's work grows with the database.
        const double g = antes <= 0 ? 0 : a.unidades > 0 && d.unidades > 0 ? (depois / d.unidades) / (antes / a.unidades)
                                                                            : depois / antes;
        const bool ok = antes > 0 && g <= kAlvoCrescimento;
        if (!ok) rc = 1;
        std::printf("%-34s %9.2f ms -> %9.2f ms   growth %5.2f%s  target <= %.2f  %s\n", qPrintable(it.key()), antes,
                    depois, g, a.unidades > 0 ? QStringLiteral(" per unit (%1 -> %2)").arg(a.unidades).arg(d.unidades).toLatin1().constData() : "",
                    kAlvoCrescimento, ok ? "met" : "NOT MET");
    }
    return rc;
}

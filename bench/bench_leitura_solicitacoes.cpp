// Reading a SOLICITACAO_PROCEDIMENTOS request of 20,000 requested items and
// an ENVIO_ANEXO lot of 100 initial dental situations, both written by the
// project's writers and checked against the 4.03.00 XSD, from their files:
// on the viewer's road (the document kept for the inspector and the XML
// view, the message decoded by its preview) and on the export's (read once,
// identified and decoded), each against pugixml's own parse of the same
// file, in turns (CaminhosDeLeitura.h). Targets: at most twice the parse's
// time, and a peak memory of at most 1.1 times pugixml's own peak parsing
// the file with the program's options. Each peak is taken in a process of
// its own (this program with "--pico"), the sides in turns, after that side
// has read the file once (its started state), so that what one side left in
// the heap does not weigh on the other. The viewer's pages and first paint
// are timed by bench_viewer_solicitacoes.

#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "viewer/uLoteAnexosPreview.h"
#include "viewer/uSolicitacaoProcedimentoPreview.h"

#include "AmostraSolicitacoes.h"
#include "CaminhosDeLeitura.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using amostra_solicitacoes::GravaValida;

constexpr int kItens = 20000;
constexpr int kSituacoes = 100;

// The two roads of each file and what they hold.
struct Leituras {
    LidoPeloViewer viewer;
    std::optional<TDocumentoTISS> doc;
    TSolicitacaoSPSADT s;
    TSituacaoInicialList lista;

    std::vector<CaminhoDeLeitura> DoPedido(const QString &pedido)
    {
        auto lePedido = [this, pedido] {
            CarregaUmaVez(pedido, doc);
            if (TIdentificadorMensagem::TipoSolicitacao(*doc) != TTipoSolicitacao::tsSPSADT) qFatal("request not recognised");
            TSolicitacaoSPSADTDecoder d;
            d.setXmlDocument(*doc);
            d.SetSolicitacao(&s);
            d.Decode();
            if (s.Procedimentos.Count() != kItens) qFatal("request not read whole");
        };
        auto fabricaPedido = [](const TDocumentoTISS &d) {
            static const TDocumentoTISS semResposta;
            return TSolicitacaoProcedimentoPreviewFactory::NewSolicitacaoProcedimentoPreview(d, semResposta);
        };
        return {{"viewer's road (document kept)", [this, pedido, fabricaPedido] { LePeloViewer(pedido, fabricaPedido, viewer); },
                 [this] { viewer.Libera(); }},
                {"export's road (read once)", lePedido, [this] {
                     doc.reset();
                     s = TSolicitacaoSPSADT();
                 }}};
    }

    std::vector<CaminhoDeLeitura> DoLote(const QString &lote)
    {
        auto leLote = [this, lote] {
            CarregaUmaVez(lote, doc);
            if (TIdentificadorMensagem::TipoAnexo(*doc) != TTipoAnexo::taOdonto) qFatal("lot not recognised");
            TLoteAnexoOdontoDecoder d(*doc, &lista);
            d.Decode();
            if (lista.Count() != kSituacoes) qFatal("lot not read whole");
        };
        return {{"viewer's road (document kept)",
                 [this, lote] { LePeloViewer(lote, &TLoteAnexosPreviewFactory::NewLoteAnexosPreview, viewer); },
                 [this] { viewer.Libera(); }},
                {"export's road (read once)", leLote, [this] {
                     doc.reset();
                     lista.Clear();
                 }}};
    }

    std::vector<CaminhoDeLeitura> De(const QString &Tipo, const QString &Arquivo)
    {
        return Tipo == u"pedido" ? DoPedido(Arquivo) : DoLote(Arquivo);
    }
};

// In a process of its own: one side's peak above its started state, in
// bytes; Lado -1 is pugixml's load_file, else the road of that index.
int PicoNoProcesso(const QString &Tipo, const QString &Arquivo, int Lado)
{
    Leituras l;
    const std::vector<CaminhoDeLeitura> caminhos = l.De(Tipo, Arquivo);
    std::optional<pugi::xml_document> parse;
    auto le = [&] {
        if (Lado < 0) {
            if (!parse.emplace().load_file(QFile::encodeName(Arquivo).constData(), kOpcoesLeituraTISS)) qFatal("parse failed");
            parse.reset();
            return;
        }
        caminhos.at(size_t(Lado)).Le();
        caminhos.at(size_t(Lado)).Libera();
    };
    le();
    std::printf("%.0f\n", PicoDe(le));
    return 0;
}

double PicoDeOutroProcesso(const QString &Tipo, const QString &Arquivo, int Lado)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--pico"), Tipo, Arquivo, QString::number(Lado)});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) qFatal("the peak of side %d failed", Lado);
    return p.readAllStandardOutput().trimmed().toDouble();
}

// Each road's peak against the parse's, every side in its own process, in
// turns; target AlvoSobreParse times the parse's own peak.
bool ComparaPicosEmProcessos(const QString &Tipo, const QString &Arquivo, const std::vector<CaminhoDeLeitura> &Caminhos,
                             int Rodadas, double AlvoSobreParse)
{
    const double tamanho = double(QFileInfo(Arquivo).size());
    const int lados = int(Caminhos.size()) + 1;
    std::vector<std::vector<double>> picos(static_cast<size_t>(lados));
    for (int r = 0; r < Rodadas; ++r)
        for (int k = 0; k < lados; ++k) {
            const int lado = (k + r) % lados;
            picos[size_t(lado)].push_back(PicoDeOutroProcesso(Tipo, Arquivo, lado - 1));
        }
    const double parseX = Mediana(picos[0]) / tamanho;
    bool todos = true;
    for (size_t k = 0; k < Caminhos.size(); ++k) {
        const double x = Mediana(picos[k + 1]) / tamanho, razao = parseX > 0 ? x / parseX : 0;
        const std::string nome = std::string(Caminhos[k].Nome) + ", peak";
        std::printf("%-34s %9.2f x file   anchor (pugixml load_file) %5.2f x file   ratio %5.2f  target <= %.2f  %s\n",
                    nome.c_str(), x, parseX, razao, AlvoSobreParse, Atendido(razao <= AlvoSobreParse));
        todos = todos && razao <= AlvoSobreParse;
    }
    std::printf("%-34s (each side in a process of its own, medians of %d rounds)\n", "", Rodadas);
    std::fflush(stdout);
    return todos;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && qstrcmp(argv[1], "--pico") == 0) RetemMemoriaDuranteAsMedidas();
    QApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--pico") == 0)
        return PicoNoProcesso(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
    QTemporaryDir pasta;
    const QString pedido = GravaValida(pasta.path(), "pedido_20000_itens", amostra_solicitacoes::Pedido(kItens));
    const QString lote = GravaValida(pasta.path(), "lote_100_situacoes", amostra_solicitacoes::LoteSituacoes(kSituacoes));
    int rodadasPico = 5;
    if (qEnvironmentVariableIsSet("BENCH_RODADAS")) rodadasPico = qEnvironmentVariableIntValue("BENCH_RODADAS");
    Leituras l;
    bool ok = true;
    const std::vector<CaminhoDeLeitura> doPedido = l.DoPedido(pedido);
    ok = ComparaTemposDeLeitura("Request of 20,000 items", pedido, doPedido, 15, 2.0) && ok;
    ok = ComparaPicosEmProcessos(QStringLiteral("pedido"), pedido, doPedido, rodadasPico, 1.1) && ok;
    const std::vector<CaminhoDeLeitura> doLote = l.DoLote(lote);
    ok = ComparaTemposDeLeitura("Lot of 100 annexes", lote, doLote, 21, 2.0) && ok;
    ok = ComparaPicosEmProcessos(QStringLiteral("lote"), lote, doLote, rodadasPico, 1.1) && ok;
    return ok ? 0 : 1;
}

// The request viewer's road, as the program opens a file ("velmorante
// pedido.xml", TfrmSelectViewFilesTiss::ShowFile): the file read, checked,
// decoded, its forms built, the first form's first page laid out and
// painted in the viewer window (offscreen). Samples written by
// the project's writers and checked against the 4.03.00 XSD: SP/SADT
// SOLICITACAO_PROCEDIMENTOS requests of 1,000, 20,000 and 50,000 requested
// items (with their three annex forms) and an ENVIO_ANEXO lot of 100
// initial dental situations. Each in turns with its anchor:
// - file to first page at 20,000 and 50,000 items: pugixml's own parse of
//   the file (target: at most twice it);
// - file to first page of the 1,000-item request and of the annex lot: a
//   bare Qt window that paints one A4 page of as many text boxes as that
//   first page holds (target: at most twice it);
// - the whole report (file to the last page shown, "Última Página" pressed
//   once the first showed) at 20,000 and 50,000 items: the parse (target:
//   at most five times it).
// BENCH_PERFIL=1 prints the split of the 1,000-item road in memory.

#include "reports/layouts/uqrAnexosClinicos.h"
#include "reports/layouts/uqrSolicitacoesProcedimento.h"
#include "reports/uqrRenderer.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "viewer/ufrmPreview.h"

#include "Alternado.h"
#include "AmostraSolicitacoes.h"
#include "BancoClinica.h"
#include "BancoLoteSPSADT.h"
#include "UsuarioViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using amostra_solicitacoes::GravaValida;

// The split of the road in memory, for finding where the time goes.
void Perfil(const QByteArray &pedido)
{
    QElapsedTimer t;
    for (int k = 0; k < 5; ++k) {
        t.start();
        TDocumentoTISS doc(pedido);
        const double p = t.nsecsElapsed() / 1e6;
        t.restart();
        TSolicitacaoSPSADT s;
        TSolicitacaoSPSADTDecoder d;
        d.setXmlDocument(doc);
        d.SetSolicitacao(&s);
        d.Decode();
        const double dec = t.nsecsElapsed() / 1e6;
        t.restart();
        TqrSolicitacaoSPSADT l1;
        TqrAnexoOrteseProteseMedicamento l2;
        TqrAnexoQuimioterapia l3;
        TqrAnexoRadioterapia l4;
        QString cada;
        for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&l1, &l2, &l3, &l4}) {
            QElapsedTimer u;
            u.start();
            l->Build();
            cada += QStringLiteral(" %1").arg(u.nsecsElapsed() / 1e6, 0, 'f', 2);
        }
        std::printf("build of each form:%s\n", qPrintable(cada));
        const double b = t.nsecsElapsed() / 1e6;
        t.restart();
        l1.setModel(&s);
        l2.setModel(&s.AnexoOrteseProteseMedicamento);
        l3.setModel(&s.AnexoQuimioterapia);
        l4.setModel(&s.AnexoRadioterapia);
        std::vector<std::unique_ptr<TqrPaginacao>> abas;
        for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&l1, &l2, &l3, &l4})
            abas.push_back(std::make_unique<TqrPaginacao>(*l));
        const double ini = t.nsecsElapsed() / 1e6;
        t.restart();
        abas.front()->Garante(1);
        const double um = t.nsecsElapsed() / 1e6;
        t.restart();
        abas.front()->Garante(TfrmPreview::kPaginasDeUmaVez);
        const double resto = t.nsecsElapsed() / 1e6;
        t.restart();
        TqrRenderer::PageImage(abas.front()->Report().Pages.front());
        const double im = t.nsecsElapsed() / 1e6;
        std::printf("parse %.2f decode %.2f build %.2f start %.2f first page %.2f its other %d pages %.2f image %.2f\n",
                    p, dec, b, ini, um, abas.front()->Paginas() - 1, resto, im);
    }
}

// One A4 landscape page at the report's 96 dpi, with Caixas framed text
// boxes in Arial 7 as the forms print, in a bare window.
class PaginaAncora : public QWidget {
public:
    explicit PaginaAncora(int Caixas) : FCaixas(Caixas) { resize(1123, 794); }
    bool Pintou = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setFont(QFont(QStringLiteral("Arial"), 7));
        const int colunas = 8, largura = (width() - 76) / colunas, altura = 18;
        for (int i = 0; i < FCaixas; ++i) {
            const QRect r(38 + (i % colunas) * largura, 38 + (i / colunas) * altura % (height() - 76), largura, altura);
            p.drawRect(r);
            p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1 - Campo %2").arg(i).arg(i * 37));
        }
        Pintou = true;
    }

private:
    int FCaixas;
};

// Milliseconds from the window made to its page painted.
double MsAncoraPagina(int Caixas)
{
    QElapsedTimer t;
    t.start();
    PaginaAncora w(Caixas);
    w.show();
    while (!w.Pintou) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return double(t.nsecsElapsed()) / 1e6;
}


} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--grava") == 0) {
        // The samples, for a profiler run of bench_viewer --pico viewer.
        const QString pasta = QString::fromLocal8Bit(argv[2]);
        for (int itens : {1000, 20000, 50000})
            GravaValida(pasta, QByteArray("pedido_" + QByteArray::number(itens)).constData(), amostra_solicitacoes::Pedido(itens));
        GravaValida(pasta, "lote_100_anexos", amostra_solicitacoes::LoteSituacoes(100));
        return 0;
    }
    // The viewer runs on a busy clinic's program database.
    static BancoLoteSPSADT banco(0, 0);
    static BancoClinica::Clinica clinica(100000);
    if (qEnvironmentVariableIsSet("BENCH_PERFIL")) Perfil(amostra_solicitacoes::Pedido(1000));
    QTemporaryDir pasta;
    struct Amostra {
        const char *Nome;
        QString Arquivo;
    };
    const Amostra pedido1000{"request of 1,000 items", GravaValida(pasta.path(), "pedido_1000", amostra_solicitacoes::Pedido(1000))};
    const Amostra lote{"lot of 100 annexes", GravaValida(pasta.path(), "lote_100_anexos", amostra_solicitacoes::LoteSituacoes(100))};
    const Amostra grandes[] = {
        {"request of 20,000 items", GravaValida(pasta.path(), "pedido_20000", amostra_solicitacoes::Pedido(20000))},
        {"request of 50,000 items", GravaValida(pasta.path(), "pedido_50000", amostra_solicitacoes::Pedido(50000))},
    };
    std::printf("samples valid against the 4.03.00 XSD\n");
    bool todos = true;
    auto nota = [&](const ResultadoAlternado &r, double alvo) { todos = todos && r.Razao() <= alvo; };

    std::printf("\nFile to first page on screen, in turns with pugixml's parse of the file:\n");
    for (const Amostra &a : grandes) {
        UsuarioViewer primeira;
        AbreNoViewer(a.Arquivo, primeira);
        const QByteArray nome = QByteArray(a.Nome) + ", first page";
        nota(ComparaAlternadoMedido(nome.constData(), "pugixml load_file", [&] { return MsNoViewer(a.Arquivo); },
                                    [&] { return MsDoParseDoArquivo(a.Arquivo); }, 9, 2.0),
             2.0);
        std::printf("%-34s (%.0f KiB, %d pages laid out when the first showed)\n", "",
                    QFileInfo(a.Arquivo).size() / 1024.0, primeira.Paginas);
    }

    std::printf("\nFile to first page on screen, in turns with one A4 page of as many text boxes\n"
                "painted in a bare Qt window:\n");
    for (const Amostra *a : {&pedido1000, &lote}) {
        UsuarioViewer primeira;
        AbreNoViewer(a->Arquivo, primeira);
        const int caixas = primeira.ItensDaPrimeira;
        const QByteArray nome = QByteArray(a->Nome) + ", first page";
        const QByteArray ancora = "A4 page of " + QByteArray::number(caixas) + " text boxes";
        nota(ComparaAlternadoMedido(nome.constData(), ancora.constData(), [&] { return MsNoViewer(a->Arquivo); },
                                    [&] { return MsAncoraPagina(caixas); }, 21, 2.0),
             2.0);
    }

    std::printf("\nThe whole report (file to the last page on screen), in turns with the parse:\n");
    for (const Amostra &a : grandes) {
        UsuarioViewer todas(true);
        AbreNoViewer(a.Arquivo, todas);
        const QByteArray nome = QByteArray(a.Nome) + ", whole report";
        nota(ComparaAlternadoMedido(nome.constData(), "pugixml load_file", [&] { return MsNoViewer(a.Arquivo, true); },
                                    [&] { return MsDoParseDoArquivo(a.Arquivo); }, 5, 5.0),
             5.0);
        std::printf("%-34s (%d pages)\n", "", todas.PaginasNoFim);
    }
    FreeGlobals();
    return todos ? 0 : 1;
}

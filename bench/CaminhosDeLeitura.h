#pragma once
// The reading benchmarks' two roads for a file, each named, against
// pugixml's own parse of the same file (load_file), in turns:
// - the viewer's ("velmorante arquivo.xml"): the file read, checked to be
//   TISS and parsed where it was read (MotivoNaoETISS), the document kept
//   whole for the inspector and the XML view, the message decoded by its
//   family's preview (setXml);
// - the export's (a message turned into a PDF and dropped): the document
//   read once, so the decoders free each repeated element once read.
// Time (target: at most AlvoTempo times the parse) and peak memory above
// the present one, the file's bytes included (target: at most AlvoPico
// times the file, or AlvoPicoSobreParse times the parse's own peak; the
// parse's own peak printed beside).

#include "shell/ufrmSelectViewFilesTiss.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "viewer/VisualizadorInterfaces.h"

#include "Alternado.h"
#include "MemoriaPico.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>

// What the viewer holds once its message is decoded.
struct LidoPeloViewer {
    std::shared_ptr<TDocumentoTISS> Doc;
    std::unique_ptr<IPreviewStrategy> Preview;
    // The preview first: it refers to the document.
    void Libera()
    {
        Preview.reset();
        Doc.reset();
    }
};

using FabricaDePreview = std::function<std::unique_ptr<IPreviewStrategy>(const TDocumentoTISS &)>;

inline void LePeloViewer(const QString &Arquivo, const FabricaDePreview &Fabrica, LidoPeloViewer &l)
{
    static const TDocumentoTISS semResposta;
    const QString motivo = MotivoNaoETISS(LeArquivoXML(Arquivo), &l.Doc);
    if (!motivo.isEmpty() || !l.Doc) qFatal("not a TISS file: %s", qPrintable(motivo));
    l.Preview = Fabrica(*l.Doc);
    l.Preview->setXml(*l.Doc, semResposta);
}

// The document the export reads once, its bytes taken over.
inline void CarregaUmaVez(const QString &Arquivo, std::optional<TDocumentoTISS> &Doc)
{
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(Arquivo));
    Doc.emplace();
    Doc->SetLeituraUnica(true);
    Doc->Carregar(f.readAll());
}

struct CaminhoDeLeitura {
    const char *Nome;
    std::function<void()> Le;       // reads the file and holds what the road holds
    std::function<void()> Libera;   // frees it (untimed)
};

// The times only, each road in turns with the parse; answers whether every
// target was met.
inline bool ComparaTemposDeLeitura(const char *Titulo, const QString &Arquivo,
                                   const std::vector<CaminhoDeLeitura> &Caminhos, int Rodadas, double AlvoTempo = 2.0)
{
    std::printf("\n%s, %.1f MB, from its file, in turns with pugixml's load_file:\n", Titulo,
                double(QFileInfo(Arquivo).size()) / 1e6);
    std::optional<pugi::xml_document> parse;
    auto carrega = [&] {
        if (!parse.emplace().load_file(QFile::encodeName(Arquivo).constData(), kOpcoesLeituraTISS)) qFatal("parse failed");
    };
    bool todos = true;
    for (const CaminhoDeLeitura &c : Caminhos) {
        const ResultadoAlternado r = ComparaAlternado(c.Nome, "pugixml load_file", c.Le, carrega, Rodadas, AlvoTempo, [&] {
            c.Libera();
            parse.reset();
        });
        todos = todos && r.Razao() <= AlvoTempo;
    }
    return todos;
}

// Answers whether every target was met.
inline bool ComparaLeituras(const char *Titulo, const QString &Arquivo, const std::vector<CaminhoDeLeitura> &Caminhos,
                            int Rodadas, double AlvoTempo = 2.0, double AlvoPico = 3.0, double AlvoPicoSobreParse = 0)
{
    const double tamanho = double(QFileInfo(Arquivo).size());
    bool todos = ComparaTemposDeLeitura(Titulo, Arquivo, Caminhos, Rodadas, AlvoTempo);
    std::optional<pugi::xml_document> parse;
    auto carrega = [&] {
        if (!parse.emplace().load_file(QFile::encodeName(Arquivo).constData(), kOpcoesLeituraTISS)) qFatal("parse failed");
    };
    // The peaks, in turns: each side's result freed before the next.
    std::vector<std::vector<double>> picos(Caminhos.size());
    std::vector<double> picoParse;
    for (int r = 0; r < 3; ++r) {
        picoParse.push_back(PicoDe([&] {
            carrega();
            parse.reset();
        }));
        for (size_t k = 0; k < Caminhos.size(); ++k) {
            const CaminhoDeLeitura &c = Caminhos[r % 2 ? Caminhos.size() - 1 - k : k];
            picos[size_t(&c - Caminhos.data())].push_back(PicoDe([&] {
                c.Le();
                c.Libera();
            }));
        }
    }
    const double parseX = Mediana(picoParse) / tamanho;
    for (size_t k = 0; k < Caminhos.size(); ++k) {
        const double x = Mediana(picos[k]) / tamanho;
        const std::string nome = std::string(Caminhos[k].Nome) + ", peak";
        // Against the file's size, or against pugixml's own peak when asked.
        const double alvo = AlvoPicoSobreParse > 0 ? AlvoPicoSobreParse * parseX : AlvoPico;
        std::printf("%-34s %9.2f x file   anchor (pugixml load_file) %5.2f x file   target <= %.2f%s  %s\n", nome.c_str(), x,
                    parseX, AlvoPicoSobreParse > 0 ? AlvoPicoSobreParse : AlvoPico, AlvoPicoSobreParse > 0 ? " x anchor" : "",
                    Atendido(x <= alvo));
        todos = todos && x <= alvo;
    }
    std::fflush(stdout);
    return todos;
}

// The limits of every XML that comes from outside, on its three roads: a
// file opened (the readers' door), a file checked (the menu's check) and an
// insurer's answer (received from a loopback server, streamed to its file
// and read). Each hostile file of tests/support/ArquivosHostis.h goes down
// each road in a process of its own, after the same road has read a real
// sample once (the program's started state: libraries touched, the schema
// compiled); the anchor is pugixml's own load_file of the same file, in a
// process of its own too.
// Targets: each road refuses (or reads) its file within 2 s plus 2 s per
// 10 MB of input, with a peak resident memory above the started state at
// most 1.1x the anchor's (plus 256 KiB, the page granularity of tiny files);
// an answer sent in chunks without end costs at most 32 MiB above the
// started state while it is received up to the 100 MB limit.
// Exits non-zero when a target is not met.

#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/uRecepcaoResposta.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/xml/uLimitesXML.h"

#include "AmostraSADT.h"
#include "MemoriaPico.h"
#include "Silencio.h"
#include "support/ArquivosHostis.h"
#include "support/HttpTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include <cstdio>

namespace {

using TestEnv::HttpAnswer;
using TestEnv::HttpRequestSeen;

class ViewErros : public ITissValidacaoView {
public:
    explicit ViewErros(QString *u) : m_u(u) {}
    void MostrarErros(const QString &, const QList<TErroXML> &erros, bool) override
    {
        *m_u = QStringLiteral("%1 erros listados, o último: %2").arg(erros.size()).arg(erros.isEmpty() ? QString() : erros.last().Mensagem);
    }
    void MostrarSucesso() override { *m_u = QStringLiteral("válido"); }

private:
    QString *m_u;
};

// A real message of the hostile files' own version: the check's started
// state holds that version's compiled schema, as after any check of it.
QString AmostraDaVersao() { return PastaAmostras() + QStringLiteral("/lote-exemplo-4.03.00.xml"); }

// The server: "/f/<name>" answers the file of that name in its folder, or
// Bytes bytes of filler for "/gerado/<Bytes>"; "/sem-fim" answers chunks
// without end. Its port on the first line of its output.
int Servidor(const QString &Pasta)
{
    TestEnv::HttpTestServer server;
    server.listen();
    server.handler = [&](const HttpRequestSeen &r) {
        const QString caminho = QString::fromLatin1(r.path);
        if (caminho == QLatin1String("/sem-fim")) {
            HttpAnswer a = HttpAnswer::xml("<?xml version=\"1.0\"?><soap:Envelope>");
            a.endlessChunks = true;
            return a;
        }
        if (caminho.startsWith(QLatin1String("/gerado/"))) {
            HttpAnswer a = HttpAnswer::xml({});
            a.generatedSize = caminho.mid(8).toLongLong();
            return a;
        }
        QFile f(Pasta + u'/' + caminho.mid(3));
        return HttpAnswer::xml(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    };
    std::printf("%d\n", server.port());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

QString Resultado(const std::function<QString()> &f)
{
    try {
        return f();
    } catch (const std::exception &e) {
        return MensagemDe(e);
    }
}

// One road over one file, in this process: "<ms> <peak KiB> <outcome>".
int Caso(const QString &Via, const QString &Arquivo, const QString &Url, const QString &Recusado)
{
    auto sink = std::make_shared<Silencio>();
    Notify::install(sink);
    QString ultima;
    TDM_ValidacaoXML_TISS::SetViewFactory([&ultima] { return std::make_unique<ViewErros>(&ultima); });
    // The message sent is made before anything is measured, and small: what
    // is measured is the answer's cost, not the request's.
    TMensagemTISS msg;
    LerMensagemTISS(LerArquivoMensagem(AmostraDaVersao()), msg);
    msg.FileName = QStringLiteral("/x/00000000000000000042_AB.xml");
    auto envia = [&](const QString &url) {
        msg.WSDL.URL = url;
        return TEnvioWSDL::EnviarMensagem(msg);
    };
    auto via = [&](const QString &arquivo, const QString &url) -> QString {
        if (Via == QLatin1String("pugixml")) {
            pugi::xml_document doc;
            return QString::fromLatin1(doc.load_file(QFile::encodeName(arquivo).constData(), kOpcoesLeituraTISS).description());
        }
        if (Via == QLatin1String("abrir")) {
            TDocumentoTISS doc;
            doc.CarregarArquivo(arquivo);
            return QStringLiteral("aberto");
        }
        if (Via == QLatin1String("verificar")) {
            sink->ultima.clear();
            ultima.clear();
            TDM_ValidacaoXML_TISS().ValidarArquivoXML(arquivo);
            return sink->ultima.isEmpty() ? ultima : sink->ultima;
        }
        return envia(url);
    };
    // The started state: the same road once over a real message, and once
    // over a file it refuses (the first exception of a process touches the
    // unwinder's tables, once per run, not per file).
    const QString servidor = Url.section(u'/', 0, 2);
    Resultado([&] { return via(AmostraDaVersao(), servidor + QStringLiteral("/f/amostra.xml")); });
    Resultado([&] { return via(Recusado, servidor + QStringLiteral("/f/recusado.xml")); });
    QString r;
    QElapsedTimer t;
    const double pico = PicoDe([&] {
        t.start();
        r = Resultado([&] { return via(Arquivo, Url); });
    });
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("%.1f %.0f %s\n", ms, pico / 1024.0, r.simplified().left(90).toUtf8().constData());
    return 0;
}

struct Medida {
    double ms = 0;
    double picoKiB = 0;
    QString resultado;
};

Medida Medir(const QStringList &Argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), Argumentos);
    if (!p.waitForFinished(600000)) qFatal("caso parado: %s", qPrintable(Argumentos.join(u' ')));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return {saida.section(u' ', 0, 0).toDouble(), saida.section(u' ', 1, 1).toDouble(), saida.section(u' ', 2)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("VELMORANTE_SCHEMA_DIR"))
        qputenv("VELMORANTE_SCHEMA_DIR", QFile::encodeName(PastaCompartilhada() + QStringLiteral("/tiss-schemas")));
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == QLatin1String("--servidor")) return Servidor(args.at(2));
    if (args.size() >= 6 && args.at(1) == QLatin1String("--caso")) return Caso(args.at(2), args.at(3), args.at(4), args.at(5));

    // Files, answers and the program folder under the build's folder.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/limites-xml-XXXXXX"));
    qputenv("VELMORANTE_HOME", QFile::encodeName(dir.path()));
    qputenv("VELMORANTE_SETTINGS", QFile::encodeName(dir.path() + QStringLiteral("/machine.ini")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("/data")));
    QFile::copy(AmostraDaVersao(), dir.filePath(QStringLiteral("amostra.xml")));
    // Not XML: every road refuses it.
    const QString recusado = dir.filePath(QStringLiteral("recusado.xml"));
    {
        QFile f(recusado);
        if (!f.open(QIODevice::WriteOnly) || f.write("<ans:mensagemTISS") < 0) qFatal("não gravou %s", qPrintable(recusado));
    }
    QProcess servidor;
    servidor.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--servidor"), dir.path()});
    if (!servidor.waitForReadyRead(10000)) qFatal("o servidor não começou");
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(servidor.readLine()).trimmed());

    bool tudo = true;
    std::printf("%-20s %-10s %9s %10s %10s %11s %11s  %s\n", "arquivo", "via", "MB", "ms", "alvo ms", "pico MiB", "alvo MiB",
                "resultado");
    for (const ArquivosHostis::Caso &c : ArquivosHostis::Casos()) {
        const QString arquivo = dir.filePath(QLatin1String(c.Nome) + QStringLiteral(".xml"));
        if (QStorageInfo(dir.path()).bytesAvailable() < 3 * c.Tamanho) {
            std::printf("%-20s sem espaço em disco: não medido\n", c.Nome);
            tudo = false;
            continue;
        }
        {
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly) || !c.Escrever(f)) qFatal("não gravou %s", c.Nome);
        }
        const double mb = double(QFileInfo(arquivo).size()) / 1e6;
        const QString url = c.Tamanho > TamanhoMaximoResposta() ? base + QStringLiteral("/gerado/%1").arg(c.Tamanho)
                                                                 : base + QStringLiteral("/f/") + QFileInfo(arquivo).fileName();
        const Medida ancora = Medir({QStringLiteral("--caso"), QStringLiteral("pugixml"), arquivo, url, recusado});
        for (const char *via : {"abrir", "verificar", "responder"}) {
            const Medida m = Medir({QStringLiteral("--caso"), QLatin1String(via), arquivo, url, recusado});
            const double alvoMs = 2000.0 + 2000.0 * mb / 10.0;
            const double alvoMiB = (1.1 * ancora.picoKiB + 256.0) / 1024.0;
            const bool ok = m.ms <= alvoMs && m.picoKiB / 1024.0 <= alvoMiB;
            tudo = tudo && ok;
            std::printf("%-20s %-10s %9.1f %10.1f %10.0f %11.1f %11.1f  %s %s\n", c.Nome, via, mb, m.ms, alvoMs,
                        m.picoKiB / 1024.0, alvoMiB, ok ? "met" : "NOT MET", m.resultado.toUtf8().constData());
            std::fflush(stdout);
            QDir(dir.filePath(QStringLiteral("RECEPCAO"))).removeRecursively();
        }
        QFile::remove(arquivo);
    }
    // The answer without end, up to the 100 MB limit.
    const Medida m = Medir({QStringLiteral("--caso"), QStringLiteral("responder"), AmostraDaVersao(), base + QStringLiteral("/sem-fim"), recusado});
    const bool ok = m.picoKiB <= 32.0 * 1024.0;
    tudo = tudo && ok;
    std::printf("\nresposta sem fim (limite de %lld MB): %.1f ms, pico %.1f MiB acima do estado inicial (alvo 32 MiB)  %s  %s\n",
                static_cast<long long>(TamanhoMaximoResposta() / (1024 * 1024)), m.ms, m.picoKiB / 1024.0,
                ok ? "met" : "NOT MET", m.resultado.toUtf8().constData());
    servidor.kill();
    servidor.waitForFinished();
    return tudo ? 0 : 1;
}

// A statement and a monitoring return file opened from disk as the clerk
// opens them: the viewer window shows the form's tab beside the inspector.

#include "DemonstrativosFixture.h"
#include "core/ui/ufrmSelectViewFilesTiss.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"
#include "ui/support/Screenshot.h"
#include "viewer/MensagemPreview.h"
#include "viewer/ufrmPreview.h"

#include <QFile>
#include <QTest>

using namespace Resposta;

namespace {

QStringList AbasVisiveis(const TfrmPreview &w)
{
    QStringList out;
    for (int i = 0; i < w.pgcBrowser->count(); ++i)
        if (w.pgcBrowser->isTabVisible(i)) out << w.pgcBrowser->tabText(i);
    return out;
}

// The tabs the viewer showed for the file, its window kept as a picture.
QStringList Abre(const TestEnv::ProgramFolder &pasta, const QString &nome, const QByteArray &bytes)
{
    const QString arquivo = pasta.path() + u'/' + nome + QStringLiteral(".xml");
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QStringList abas;
    ModalHelper::OnNextModal([&](QWidget *w) {
        if (auto *viewer = qobject_cast<TfrmPreview *>(w)) {
            abas = AbasVisiveis(*viewer);
            FotoTela::Fotografa(viewer, QStringLiteral("visualizador-") + nome);
            QTest::keyClick(viewer, Qt::Key_Escape);
        } else {
            w->close();
        }
    });
    TfrmSelectViewFilesTiss porta;
    porta.ShowFile(arquivo, nullptr);
    return abas;
}

} // namespace

TEST(DemonstrativosVisualizador, ArquivosAbertosDoDiscoMostramSeuFormulario)
{
    TestEnv::ProgramFolder pasta;
    NotifyRecorder notify;
    const TPreviewTISS anterior = InstalaPreviewTISS({});
    InstalaVisualizadorTISS();
    const int v = 430;
    const QString odonto = MensagemOperadora(v, "DEMONSTRATIVO_ODONTOLOGIA", DemonstrativoOdonto(v));
    const QString analise = MensagemOperadora(v, "DEMONSTRATIVO_ANALISE_CONTA",
                                              E("demonstrativosRetorno", DemonstrativoAnalise(v, "D1")));
    const QByteArray monitoramento = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
        "<ans:mensagemEnvioANS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\">"
        "<ans:cabecalho><ans:identificacaoTransacao><ans:tipoTransacao>MONITORAMENTO</ans:tipoTransacao>"
        "<ans:numeroLote>12</ans:numeroLote><ans:competenciaLote>202405</ans:competenciaLote>"
        "<ans:dataRegistroTransacao>2026-12-01</ans:dataRegistroTransacao>"
        "<ans:horaRegistroTransacao>10:00:00</ans:horaRegistroTransacao></ans:identificacaoTransacao>"
        "<ans:registroANS>309222</ans:registroANS><ans:versaoPadrao>3.02.00</ans:versaoPadrao></ans:cabecalho>"
        "<ans:Mensagem><ans:ansParaOperadora><ans:arquivoRejeitado><ans:nomeArquivo>ARQ.XTE</ans:nomeArquivo>"
        "<ans:codigoRejeicao>5001</ans:codigoRejeicao></ans:arquivoRejeitado></ans:ansParaOperadora></ans:Mensagem>"
        "<ans:epilogo><ans:hash>0123456789abcdef0123456789abcdef</ans:hash></ans:epilogo></ans:mensagemEnvioANS>");
    const QStringList abasOdonto = Abre(pasta, QStringLiteral("demonstrativo-odonto"), odonto.toLatin1());
    const QStringList abasAnalise = Abre(pasta, QStringLiteral("demonstrativo-analise"), analise.toLatin1());
    const QStringList abasMonitoramento = Abre(pasta, QStringLiteral("monitoramento"), monitoramento);
    InstalaPreviewTISS(anterior);
    EXPECT_TRUE(abasOdonto.contains(QStringLiteral("Demonstrativo de Pagamento Odonto"))) << abasOdonto.join(u',').toStdString();
    EXPECT_TRUE(abasAnalise.contains(QStringLiteral("Demonstrativo de Analise de Conta"))) << abasAnalise.join(u',').toStdString();
    EXPECT_TRUE(abasMonitoramento.contains(QStringLiteral("Monitoramento ANS"))) << abasMonitoramento.join(u',').toStdString();
    EXPECT_TRUE(abasMonitoramento.contains(QStringLiteral("&Inspetor")));
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(' ').toStdString();
}

// A statement and a monitoring return file opened from disk as the clerk
// opens them: the viewer window shows the form's tab beside the inspector.

#include "DemonstrativosFixture.h"
#include "tiss/MonitoramentoFixture.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"
#include "ui/support/Screenshot.h"
#include "viewer/MensagemPreview.h"
#include "viewer/ufrmPreview.h"

#include <QFile>
#include <QTest>

using namespace Resposta;

namespace {

// Saves TISS XML messages as files, opens each through the file selection form and checks which
// tabs the preview window leaves visible. Abre handles one file from writing it to closing the
// window, and hands back the tab titles that AbasVisiveis read while the window was still up. The
// test installs the viewer before the first file, collects the lists of tabs, puts the earlier
// preview handler back and only then compares.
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
    // Set before ShowFile, which does not return while the modal window is open. The tabs must be
    // read and the picture taken in here, while the window still exists.
    ModalHelper::OnNextModal([&](QWidget *w) {
        if (auto *viewer = qobject_cast<TfrmPreview *>(w)) {
            abas = AbasVisiveis(*viewer);
            FotoTela::Fotografa(viewer, QStringLiteral("visualizador-") + nome);
            // Escape closes the viewer, so that ShowFile returns and the next file can be opened.
            QTest::keyClick(viewer, Qt::Key_Escape);
        } else {
            // Another modal window, such as an error message, is closed too, so the test cannot
            // hang. abas then stays empty and the checks on the tabs fail.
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
    // The preview handler is shared by the whole test program: the one found here is kept to be
    // put back at the end.
    const TPreviewTISS anterior = InstalaPreviewTISS({});
    InstalaVisualizadorTISS();
    const int v = 430;
    const QString odonto = MensagemOperadora(v, "DEMONSTRATIVO_ODONTOLOGIA", DemonstrativoOdonto(v));
    const QString analise = MensagemOperadora(v, "DEMONSTRATIVO_ANALISE_CONTA",
                                              E("demonstrativosRetorno", DemonstrativoAnalise(v, "D1")));
    const QByteArray monitoramento =
        MensagemMonitoramento(QStringLiteral("3.02.00"),
                              QStringLiteral("<ans:ansParaOperadora><ans:arquivoRejeitado><ans:nomeArquivo>ARQ.XTE</ans:nomeArquivo>"
                                             "<ans:codigoRejeicao>5001</ans:codigoRejeicao></ans:arquivoRejeitado>"
                                             "</ans:ansParaOperadora>"))
            .toLatin1();
    const QStringList abasOdonto = Abre(pasta, QStringLiteral("demonstrativo-odonto"), odonto.toLatin1());
    const QStringList abasAnalise = Abre(pasta, QStringLiteral("demonstrativo-analise"), analise.toLatin1());
    const QStringList abasMonitoramento = Abre(pasta, QStringLiteral("monitoramento"), monitoramento);
    // The insurer's own file to the ANS has no form: its XML only.
    const QStringList abasOperadora =
        Abre(pasta, QStringLiteral("monitoramento-operadora"),
             MensagemMonitoramento(QStringLiteral("3.02.00"), QStringLiteral("<ans:operadoraParaANS></ans:operadoraParaANS>")).toLatin1());
    InstalaPreviewTISS(anterior);
    EXPECT_TRUE(abasOdonto.contains(QStringLiteral("Demonstrativo de Pagamento Odonto"))) << abasOdonto.join(u',').toStdString();
    EXPECT_TRUE(abasAnalise.contains(QStringLiteral("Demonstrativo de Analise de Conta"))) << abasAnalise.join(u',').toStdString();
    EXPECT_TRUE(abasMonitoramento.contains(QStringLiteral("Monitoramento ANS"))) << abasMonitoramento.join(u',').toStdString();
    EXPECT_TRUE(abasMonitoramento.contains(QStringLiteral("&Inspetor")));
    // Compared as a whole list, not with contains: an extra form tab would fail here.
    EXPECT_EQ(abasOperadora, (QStringList{QStringLiteral("&Inspetor"), QStringLiteral("XML")}));
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(' ').toStdString();
}

// A lot that mixes guide types: the guides of another type are not read,
// and the clerk is told which and why; the selection counts them apart.
#include "ui/reports/layouts/LayoutsFixture.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "viewer/MensagemPreview.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace layouts_teste;

TEST(LoteMisto, GuiasDeOutroTipoSaoAvisadasEContadasAParte)
{
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    TGuiaSPSADTList sadt;
    SPSADT(sadt, 1, 1);
    SPSADT(sadt, 2, 1);
    TGuiaConsultaList consultas;
    Consulta(consultas, 1);
    QString xml = LoteEscrito<TGuiaSPSADTList, EscritorSPSADT>(430, sadt);
    const QString outro = LoteEscrito<TGuiaConsultaList, EscritorConsulta>(430, consultas);
    const qsizetype a = outro.indexOf(QStringLiteral("<ans:guiaConsulta>"));
    const qsizetype b = outro.indexOf(QStringLiteral("</ans:guiaConsulta>")) + int(strlen("</ans:guiaConsulta>"));
    ASSERT_GT(a, 0);
    // Between the two SP/SADT guides: the third guide read is the second written.
    const qsizetype segunda = xml.indexOf(QStringLiteral("<ans:guiaSP-SADT>"), xml.indexOf(QStringLiteral("<ans:guiaSP-SADT>")) + 1);
    ASSERT_GT(segunda, 0);
    xml.insert(segunda, outro.mid(a, b - a));

    QString todas, ignoradas;
    bool ignoradasVisiveis = false;
    ModalHelper::OnNextModal([&](QWidget *w) {
        todas = w->findChild<QRadioButton *>(QStringLiteral("rbtnTodos"))->text();
        auto *rotulo = w->findChild<QLabel *>(QStringLiteral("lblIgnoradas"));
        ignoradas = rotulo->text();
        ignoradasVisiveis = rotulo->isVisible();
        const QString pasta = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
        QDir().mkpath(pasta);
        w->grab().save(pasta + QStringLiteral("/selecao-guias-lote-misto.png"));
        w->close();
    });
    std::vector<QByteArray> streams;
    TMensagemPreview().SavePdfFromString(streams, xml);
    EXPECT_EQ(todas, QStringLiteral("Todas as 2 guias."));
    EXPECT_TRUE(ignoradasVisiveis);
    EXPECT_EQ(ignoradas, QStringLiteral("1 guia de outro tipo não foi lida e não está entre elas."));
    // The notice names the guide that was left out and why.
    ASSERT_EQ(notify.Texts().size(), 1);
    const QString aviso = notify.Texts().first();
    EXPECT_TRUE(aviso.contains(QStringLiteral("1 guia do lote não foi lida"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Guia 2 (ans:guiaConsulta) não é do tipo do lote"))) << aviso.toStdString();
    EXPECT_FALSE(streams.empty());
}

// The forms behind the viewer's dispatcher: a lot file exported the way the
// viewer exports it gives one PDF per form of its type, in tab order, each
// with only the guides the user chose.
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "reports/uqrLayoutsLote.h"
#include "support/TestEnvironment.h"
#include "viewer/MensagemPreview.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace {

// A sample that does not open fails the test without stopping it, and the caller goes on with an
// empty string. fromLatin1 turns each byte into one character, whatever encoding the XML declares.
QString Amostra(const char *nome)
{
    QFile f(TestEnv::SharedDir() + QStringLiteral("/samples/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromLatin1(f.readAll());
}

// A PDF that does not load gives an empty list, so callers check the size before they index. The
// null QRectF asks Poppler for the whole page, and simplified() turns line breaks into single
// spaces.
QStringList Paginas(const QByteArray &pdf)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    QStringList out;
    if (doc)
        for (int i = 0; i < doc->numPages(); ++i) out << doc->page(i)->text(QRectF()).simplified();
    return out;
}

} // namespace

TEST(LayoutsPreview, SPSADTEAnexoComAMesmaEscolhaDeGuias)
{
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    const QStringList titulos = TRegistroLayoutsLote::Titulos(TTipoGuia::tgSPSADT);
    ASSERT_EQ(titulos.value(0), QStringLiteral("Guia SPSADT"));
    ASSERT_EQ(titulos.value(1), QStringLiteral("Anexo de Outras Despesas"));
    std::vector<QByteArray> streams;
    // The export opens the guide dialog and waits in it, so the reply must be registered before
    // SavePdfFromString runs. It picks the choice by guides, types 2 as the interval and confirms.
    ModalHelper::OnNextModal([](QWidget *w) {
        QTest::mouseClick(w->findChild<QRadioButton *>(QStringLiteral("rbtnGuias")), Qt::LeftButton);
        w->findChild<QLineEdit *>(QStringLiteral("edIntervalo"))->setText(QStringLiteral("2"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    TMensagemPreview().SavePdfFromString(streams, Amostra("lote-sadt-3.02.02.xml"));
    // One stream per title makes streams[0] the guide form and streams[1] the annex, as asserted
    // above.
    ASSERT_EQ(streams.size(), size_t(titulos.size()));
    const QStringList guia = Paginas(streams[0]);
    ASSERT_EQ(guia.size(), 1);
    EXPECT_TRUE(guia[0].contains(QStringLiteral("JOSE SOUZA")));
    EXPECT_FALSE(guia[0].contains(QStringLiteral("025770200041")));
    const QStringList anexo = Paginas(streams[1]);
    ASSERT_EQ(anexo.size(), 1);
    EXPECT_TRUE(anexo[0].contains(QStringLiteral("ANEXO DE OUTRAS DESPESAS")));
    // The same number must be missing from the guide form and from the annex, which shows that one
    // choice governs both.
    EXPECT_FALSE(anexo[0].contains(QStringLiteral("025770200041")));
}

// No reply to a dialog is registered here, so these lots have to export without opening one.
TEST(LayoutsPreview, LotesDeUmaGuiaSemPerguntar)
{
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    const struct {
        const char *amostra;
        TTipoGuia tipo;
        const char *titulo;
    } casos[] = {
        {"lote-resumo-internacao-3.02.01.xml", TTipoGuia::tgResumoInternacao, "Guia Resumo de Internação"},
        {"lote-exemplo-4.03.00.xml", TTipoGuia::tgConsulta, "Guia de Consulta"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.amostra);
        std::vector<QByteArray> streams;
        TMensagemPreview().SavePdfFromString(streams, Amostra(c.amostra));
        ASSERT_EQ(streams.size(), size_t(TRegistroLayoutsLote::Quantidade(c.tipo)));
        const QStringList paginas = Paginas(streams[0]);
        ASSERT_FALSE(paginas.isEmpty());
        // The titles are narrow literals with accents, hence fromUtf8 and not a Latin-1
        // conversion.
        EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(c.titulo)));
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("1 - Registro ANS")));
    }
}

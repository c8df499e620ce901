// The preview base and the lot previews: header, summary fields, one PDF
// per layout, and the guides each layout receives.
#include "ExemploLayoutLote.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "support/TestEnvironment.h"
#include "viewer/MensagemPreview.h"
#include "viewer/uForeignXmlPreview.h"
#include "viewer/uLoteGuiasPreview.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace {

// Pages are joined with a form feed, so the index of the first '\f' marks where page one ends; the
// page order test below relies on that. A stream poppler cannot load gives an empty string.
QString TextoPdf(const QByteArray &pdf)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (!doc) return {};
    QStringList out;
    // A null rectangle asks poppler for the text of the whole page.
    for (int i = 0; i < doc->numPages(); ++i) out << doc->page(i)->text(QRectF());
    return out.join(QStringLiteral("\f"));
}

// Gives -1 for a stream that does not load, so both the exact page counts and the "at least one
// page" check fail on a broken PDF.
int PaginasPdf(const QByteArray &pdf)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    return doc ? doc->numPages() : -1;
}

// Must be called before the export, because the dialog is modal and the export does not return
// until it is answered. The interval is captured by value since the handler runs after this
// function has returned. The radio button is clicked first: the edit is disabled until "Guias" is
// chosen.
void EscolheGuias(const QString &intervalo)
{
    ModalHelper::OnNextModal([intervalo](QWidget *w) {
        QTest::mouseClick(w->findChild<QRadioButton *>(QStringLiteral("rbtnGuias")), Qt::LeftButton);
        w->findChild<QLineEdit *>(QStringLiteral("edIntervalo"))->setText(intervalo);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
}

// The two layouts registered here, under 1000 and 1001, are expected behind the others of the same
// guide type. The export test counts on it: the example is read at index layouts - 2 and the empty
// one at the back.
class LotePreview : public ::testing::Test {
protected:
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    TRegistroTemporario exemplo{TTipoGuia::tgSPSADT, 1000,
                                [] { return std::make_unique<TqrExemploLote<TGuiaSPSADTList>>(); }};
    TRegistroTemporario vazio{TTipoGuia::tgSPSADT, 1001, [] {
        return std::make_unique<TqrExemploLote<TGuiaSPSADTList>>(QStringLiteral("Vazio"), true);
    }};
};

} // namespace

TEST_F(LotePreview, HeaderSummaryAndTheMessageTextOnOneLine)
{
    TMensagemPreview m;
    QString texto = Amostra("lote-sadt-3.02.02.xml");
    // With CR and LF both in the input, the two checks below show that each of them is taken out
    // of the message text.
    texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    m.Carrega(texto);
    auto preview = m.NewPreview();
    auto *lote = dynamic_cast<TGuiaSPSADTPreview *>(preview.get());
    ASSERT_TRUE(lote);
    lote->setXml(m.Xml(), m.Xml());
    // Origin register 0: the logo is the destination's.
    EXPECT_EQ(lote->RegistroANS(), QStringLiteral("309222"));
    EXPECT_FALSE(lote->Xml().contains(QLatin1Char('\n')));
    EXPECT_FALSE(lote->Xml().contains(QLatin1Char('\r')));
    EXPECT_TRUE(lote->Xml().contains(QStringLiteral("<ans:tipoTransacao>ENVIO_LOTE_GUIAS</ans:tipoTransacao>")));
    ASSERT_EQ(lote->Model().Count(), 2);

    // The lot holds two guides, so FillReports asks which to print. Closing the dialog keeps them
    // both.
    ModalHelper::OnNextModal([](QWidget *w) { w->close(); });
    lote->FillReports();
    for (int i = 0; i < lote->Reports().Count(); ++i) {
        TqrTemplate *layout = lote->Reports().Items(i);
        EXPECT_EQ(layout->LabelByName(QStringLiteral("Campo900"))->Caption, QStringLiteral("ENVIO_LOTE_GUIAS"));
        EXPECT_EQ(layout->LabelByName(QStringLiteral("Campo901"))->Caption, QStringLiteral("18665"));
        EXPECT_EQ(layout->LabelByName(QStringLiteral("Campo902"))->Caption, QStringLiteral("20/12/2019"));
        EXPECT_EQ(layout->LabelByName(QStringLiteral("Campo903"))->Caption, QStringLiteral("18:55:00"));
        EXPECT_EQ(layout->LabelByName(QStringLiteral("Campo904"))->Caption, QStringLiteral("4068"));
        EXPECT_EQ(layout->LabelByName(QStringLiteral("Campo905"))->Caption, QStringLiteral("309222"));
        EXPECT_EQ(layout->LabelByName(QStringLiteral("Campo906"))->Caption, QStringLiteral("3.02.02"));
        // A summary band of height 0 takes no room on the page, while its labels still carry the
        // header values checked above.
        EXPECT_EQ(layout->qrSummary->Height, 0);
    }
}

TEST_F(LotePreview, OnePdfPerLayoutWithTheSelectedGuidesOnly)
{
    // The count is asked of the registry, so a layout added to the program does not upset the
    // indexes below.
    const int layouts = TRegistroLayoutsLote::Quantidade(TTipoGuia::tgSPSADT);
    ASSERT_GE(layouts, 2);
    std::vector<QByteArray> streams;
    EscolheGuias(QStringLiteral("2"));
    TMensagemPreview().SavePdfFromString(streams, Amostra("lote-sadt-3.02.02.xml"));
    ASSERT_EQ(int(streams.size()), layouts);
    // The example is the last but one; the empty layout is exported too.
    const QString exemplo = TextoPdf(streams[size_t(layouts - 2)]);
    EXPECT_EQ(PaginasPdf(streams[size_t(layouts - 2)]), 1);
    EXPECT_TRUE(exemplo.contains(QStringLiteral("521924")));
    EXPECT_TRUE(exemplo.contains(QStringLiteral("JOSE SOUZA")));
    // These belong to the first guide, which the interval "2" leaves out; finding them would mean
    // the selection did not reach the layout.
    EXPECT_FALSE(exemplo.contains(QStringLiteral("025770200041")));
    EXPECT_FALSE(exemplo.contains(QStringLiteral("JOAO COSTA")));
    EXPECT_GE(PaginasPdf(streams.back()), 1);

    // Asked again for every export: now both guides, each on its page, in
    // order. The caller's array held older streams: it ends with exactly one
    // per layout, from index 0.
    streams.assign(size_t(layouts + 3), QByteArray("antes"));
    // The second export opens a dialog of its own, so it needs a handler of its own.
    ModalHelper::OnNextModal([](QWidget *w) { w->close(); });
    TMensagemPreview().SavePdfFromString(streams, Amostra("lote-sadt-3.02.02.xml"));
    ASSERT_EQ(int(streams.size()), layouts);
    for (const QByteArray &s : streams) EXPECT_TRUE(s.startsWith("%PDF")) << s.left(8).toStdString();
    const QByteArray &pdf = streams[size_t(layouts - 2)];
    // An assertion that stops here, as the order checks below make sense only when there are two
    // pages.
    ASSERT_EQ(PaginasPdf(pdf), 2);
    const QString ambos = TextoPdf(pdf);
    EXPECT_LT(ambos.indexOf(QStringLiteral("JOAO COSTA")), ambos.indexOf(QStringLiteral("JOSE SOUZA")));
    // Found before the first form feed, so the first guide is on page one.
    EXPECT_LT(ambos.indexOf(QStringLiteral("JOAO COSTA")), ambos.indexOf(QLatin1Char('\f')));
}

TEST_F(LotePreview, ForeignXmlGivesNoStreamAndLeavesTheArray)
{
    // A marker already in the array tells "left alone" from "emptied": the call must neither clear
    // it nor add to it.
    std::vector<QByteArray> streams{QByteArray("antes")};
    TMensagemPreview().SavePdfFromString(streams, Amostra("recurso-glosa-4.01.00.xml"));
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0], QByteArray("antes"));
    // A header the reader cannot walk fails and says why.
    EXPECT_THROW(TMensagemPreview().SavePdfFromString(streams, QStringLiteral("<ans:mensagemTISS xmlns:ans=\"x\"/>")),
                 EVelmorante);
    // This text is not even well formed, yet it ends in the same exception type as the well-formed
    // but empty message above.
    EXPECT_THROW(TMensagemPreview().SavePdfFromString(streams, QStringLiteral("<ans:mensagemTISS")), EVelmorante);
}

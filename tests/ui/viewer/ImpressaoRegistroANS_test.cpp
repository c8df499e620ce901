// A lot generated from the database for an insurer whose register begins
// with zeros, opened in the viewer and exported through its export action:
// box 1 of the printed form carries the register's six digits.
#include "exchange/GeraLotesFixture.h"
#include "ui/reports/layouts/PdfLido.h"
#include "ui/support/ModalHelper.h"

#include "models/udmGUIA.h"
#include "registries/udmOperadora.h"
#include "viewer/MensagemPreview.h"
#include "viewer/ufrmPreview.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImpressaoRegistroANS : public GeraLotesGuiasTest {};

// The first word of the PDF page after a box's caption: the box's value.
QString Caixa(const QString &pagina, const QString &rotulo)
{
    const qsizetype de = pagina.indexOf(rotulo);
    return de < 0 ? QString() : pagina.mid(de + rotulo.size()).trimmed().section(u' ', 0, 0);
}

} // namespace

TEST_F(ImpressaoRegistroANS, LoteDoBancoExportadoPeloVisualizadorMostraOsSeisDigitosNaCaixa1)
{
    // The insurer's register typed as the clerk does, without its leading zeros.
    exec(QStringLiteral("UPDATE OPERADORA SET REGISTRO_ANS = '999903' WHERE ID_OPERADORA = ?"), {idOperadora});
    {
        TdmOperadora op;
        op.OpenByPrimaryKey(idOperadora);
        op.DataSet().Edit();
        op.FieldByName(QStringLiteral("REGISTRO_ANS")).SetAsString(QStringLiteral("5711"));
        // A CNPJ without the register's digits, so only the register can print them.
        op.FieldByName(QStringLiteral("CNPJ")).SetAsString(QStringLiteral("92693118000160"));
        ASSERT_EQ(op.CheckRecord(), QString());
        op.DataSet().Post();
    }
    ASSERT_EQ(scalar(QStringLiteral("SELECT REGISTRO_ANS FROM OPERADORA WHERE ID_OPERADORA = ?"), {idOperadora}).toString(),
              QStringLiteral("005711"));

    guiaSP(1, 0, 430);
    {
        // Σ through the guide's module, as the screen's button does.
        TdmGUIA dm;
        dm.OpenByPrimaryKey(1);
        dm.DataSet().Edit();
        dm.CalculaProcedimentos();
        dm.DataSet().Post();
    }
    const QList<TLoteGerado> lotes = gera(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 1);
    ASSERT_EQ(lotes[0].Erro, QString());
    ASSERT_TRUE(QFile::exists(lotes[0].Arquivo));
    EXPECT_EQ(entre(QString::fromUtf8(bytes(lotes[0].Arquivo)), QStringLiteral("registroANS")), QStringLiteral("005711"));

    // Each form of the lot (the guide and its annex of other expenses), exported from its own tab.
    QTemporaryDir dir;
    QStringList abas, pdfs;
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *viewer = qobject_cast<TfrmPreview *>(w);
        if (!viewer) {
            ADD_FAILURE() << "not the viewer: " << w->objectName().toStdString();
            w->close();
            return;
        }
        for (int i = 0; i < viewer->pgcBrowser->count(); ++i) {
            // The forms' tabs; the inspector and the XML view are not forms.
            if (!viewer->pgcBrowser->widget(i)->objectName().startsWith(QLatin1String("TabSheet"))) continue;
            viewer->pgcBrowser->setCurrentIndex(i);
            abas << viewer->pgcBrowser->tabText(i);
            pdfs << dir.filePath(QStringLiteral("forma-%1.pdf").arg(i));
            ModalHelper::OnNextModal([&](QWidget *dialogo) { ModalHelper::EscolheArquivo(dialogo, pdfs.last()); });
            viewer->actSaveReport->trigger();
        }
        viewer->close();
    });
    TMensagemPreview().PreviewFromFile(lotes[0].Arquivo);
    ASSERT_EQ(abas, (QStringList{QStringLiteral("Guia SPSADT"), QStringLiteral("Anexo de Outras Despesas")}));

    for (int i = 0; i < pdfs.size(); ++i) {
        SCOPED_TRACE(abas[i].toStdString());
        QFile f(pdfs[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the export wrote no file";
        const pdf_lido::TPdfLido lido = pdf_lido::LePdf(f.readAll());
        ASSERT_GE(lido.Paginas, 1);
        EXPECT_EQ(Caixa(lido.Textos[0], QStringLiteral("1 - Registro ANS")), QStringLiteral("005711"))
            << lido.Textos[0].toStdString();
    }
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
}

// One SP/SADT guide, written from the database, against its reviewed text.
#include "LoteGuiasFixture.h"

#include <gtest/gtest.h>

namespace {
// The guides of a message, one element a line.
QString guiasEmLinhas(const QString &xml)
{
    // Cuts from the opening tag through the closing one; 16 is the length of "</ans:guiasTISS>".
    const int i = xml.indexOf(QStringLiteral("<ans:guiasTISS>"));
    const int j = xml.indexOf(QStringLiteral("</ans:guiasTISS>"));
    QString guias = xml.mid(i, j + 16 - i);
    // Also matches tags with nothing between them, so the layout of the message does not matter;
    // text inside an element stays as it is.
    static const QRegularExpression entreTags(QStringLiteral(">\\s*<"));
    return guias.replace(entreTags, QStringLiteral(">\n<")) + u'\n';
}

QString arquivoGolden(const QString &nome)
{
    // From the sources, whatever folder the test runs in.
    return TestEnv::SourceDir() + QStringLiteral("/tests/exchange/golden/") + nome;
}
} // namespace

TEST_F(LoteGuiasTest, GuiaSPSADTComoRevisada)
{
    for (const int versao : {320, 430}) {
        SCOPED_TRACE(versao);
        // Each pass writes guide 1 and lot 1 again, so the rows of the pass before have to go
        // first.
        exec(QStringLiteral("DELETE FROM GUIA_ITEM_EQUIPE"));
        exec(QStringLiteral("DELETE FROM GUIA_ITEM"));
        exec(QStringLiteral("DELETE FROM GUIA"));
        exec(QStringLiteral("DELETE FROM LOTE"));
        guiaSP(1, lote(1, versao), versao);
        const QString xml = escreveLote(QStringLiteral("SP"), 1);
        SalvarMensagemDoTeste(xml, QString::number(versao));
        QFile f(arquivoGolden(QStringLiteral("guia-spsadt-%1.xml").arg(versao)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        // The file is read without newline translation, so a golden file with CRLF line ends would
        // differ.
        const QStringList esperado = QString::fromUtf8(f.readAll()).split(u'\n');
        const QStringList escrito = guiasEmLinhas(xml).split(u'\n');
        // Runs to the longer list; value(n) gives an empty string past the end, so a missing or
        // extra line shows up as a difference.
        for (int n = 0; n < qMax(esperado.size(), escrito.size()); ++n)
            ASSERT_EQ(escrito.value(n), esperado.value(n)) << "line " << n + 1;
    }
}

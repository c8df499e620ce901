// One byte road: the viewer's door and the file check hand the file's bytes
// to the one parse entry, which decides the encoding. Each encoding case is
// shown right or refused with a clear text, never garbled, through both.
#include "shell/ufrmSelectViewFilesTiss.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "support/TestEnvironment.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uXmlReaderUtils.h"
#include "ui/support/NotifyRecorder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Counts the outcomes of a validation instead of showing them. The factory gives each view away,
// so the counters belong to the test and the view only points at them; they must outlive it.
class TViewContador : public ITissValidacaoView {
public:
    TViewContador(int *ok, int *erros) : m_ok(ok), m_erros(erros) {}
    void MostrarErros(const QString &, const QList<TErroXML> &, bool) override { ++*m_erros; }
    void MostrarSucesso() override { ++*m_ok; }

private:
    int *m_ok;
    int *m_erros;
};

// The texts of every element of that local name, in document order.
QStringList TextosDe(const TDocumentoTISS &doc, const char *local)
{
    QStringList out;
    // find_node stops at the first node for which the predicate is true; it returns false each
    // time so that the walk covers the whole tree, and the result is gathered on the side.
    doc.Raiz().find_node([&](pugi::xml_node x) {
        if (x.type() == pugi::node_element && TemNomeLocal(x, local)) out << TextoDoNo(x);
        return false;
    });
    return out;
}

} // namespace

// Writes each case to a file, sends it through the viewer's door and then through the validation,
// and expects the same verdict from both. The preview and the view are replaced by hooks that
// record, so no window is needed.
TEST(CaminhoDosBytes, CadaCodificacaoPelaPortaDoVisualizadorEPelaValidacao)
{
    QFile f(TestEnv::SharedDir() + QStringLiteral("/samples/lote-resumo-internacao-3.02.01.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    // Latin-1 maps each byte to one character, so toLatin1() later gives the same bytes back,
    // while toUtf8() writes the same text in the other encoding.
    const QString texto = QString::fromLatin1(original);   // declared ISO-8859-1, holds "1º DIA"
    const QString esperado = QStringLiteral("TERAPIA ONCOLOGICA - PLANEJAMENTO E 1º DIA DE TRATAMENTO");
    ASSERT_TRUE(texto.contains(esperado));
    static const QRegularExpression declaracao(QStringLiteral("^<\\?xml[^>]*\\?>"));
    // The original declaration is taken off so that each case can put its own in front, or none.
    const QString corpo = QString(texto).remove(declaracao);
    const auto declarada = [&](const char *cod) {
        return QStringLiteral("<?xml version='1.0' encoding='%1'?>").arg(QLatin1String(cod)) + corpo;
    };

    // The º tells the encodings apart: it is the single byte BA in Latin-1 and C2 BA in UTF-8. A
    // lone BA is not valid UTF-8, so the last three cases can be refused. C2 BA under a Latin-1
    // declaration would read as "Âº", so there the bytes must win over the declaration.
    const struct {
        const char *nome;
        QByteArray bytes;
        const char *recusa;   // nullptr: shown right and valid
    } casos[] = {
        {"latin1.xml", original, nullptr},
        {"utf8-sem-declaracao.xml", corpo.toUtf8(), nullptr},
        {"utf8-minusculo.xml", declarada("utf8").toUtf8(), nullptr},
        {"utf8-com-marca.xml", QByteArray("\xEF\xBB\xBF") + declarada("UTF-8").toUtf8(), nullptr},
        {"utf8-declarado-latin1.xml", declarada("ISO-8859-1").toUtf8(), nullptr},
        {"utf8-com-marca-declarado-latin1.xml", QByteArray("\xEF\xBB\xBF") + declarada("ISO-8859-1").toUtf8(), nullptr},
        {"latin1-com-marca-utf8.xml", QByteArray("\xEF\xBB\xBF") + declarada("ISO-8859-1").toLatin1(), "não é UTF-8"},
        {"latin1-declarado-utf8.xml", declarada("UTF-8").toLatin1(), "não é UTF-8"},
        {"latin1-sem-declaracao.xml", corpo.toLatin1(), "não é UTF-8"},
    };

    QTemporaryDir pasta;
    QList<QByteArray> mostrados;
    // The hook in place before is kept, to be put back at the end.
    const TPreviewTISS anterior = InstalaPreviewTISS([&](const QByteArray &b, QWidget *) { mostrados << b; });
    int validos = 0, invalidos = 0;
    TDM_ValidacaoXML_TISS::SetViewFactory([&] { return std::make_unique<TViewContador>(&validos, &invalidos); });
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(c.nome));
        QFile saida(arquivo);
        ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
        saida.write(c.bytes);
        // Closed before the file is read, so that buffered bytes are on disk.
        saida.close();

        // A new recorder for each case covers both roads, so its texts are those of this file
        // alone.
        NotifyRecorder notify;
        mostrados.clear();
        TfrmSelectViewFilesTiss porta;
        porta.ShowFile(arquivo, nullptr);
        // Zeroed just before the check, so the counts belong to this validation only.
        validos = invalidos = 0;
        TDM_ValidacaoXML_TISS dm;
        const bool valido = dm.ValidarArquivoXML(arquivo);
        if (!c.recusa) {
            EXPECT_TRUE(notify.Texts().isEmpty()) << notify.Texts().join(u'\n').toStdString();
            // Fatal on purpose: first() below needs a non-empty list.
            ASSERT_EQ(mostrados.size(), 1);
            // The viewer parses what the door handed over: the text reads right.
            const TDocumentoTISS doc(mostrados.first());
            EXPECT_TRUE(TextosDe(doc, "descricaoProcedimento").contains(esperado));
            EXPECT_TRUE(valido);
            EXPECT_EQ(validos, 1);
        } else {
            // A refused file must not reach the preview at all.
            EXPECT_TRUE(mostrados.isEmpty());
            EXPECT_FALSE(valido);
            EXPECT_EQ(validos, 0);
            // Both roads say why, in the parse entry's words.
            const QStringList textos = notify.Texts();
            // One text from the door and one from the validation.
            ASSERT_EQ(textos.size(), 2) << textos.join(u'\n').toStdString();
            for (const QString &t : textos) EXPECT_TRUE(t.contains(QString::fromUtf8(c.recusa))) << t.toStdString();
        }
    }
    // Both hooks capture locals of this test by reference, so neither may stay installed after it
    // returns.
    TDM_ValidacaoXML_TISS::SetViewFactory({});
    InstalaPreviewTISS(anterior);
}

// A lot of another program declared ISO-8859-1 and written in UTF-8 is read
// as UTF-8, and the document says so.
TEST(CaminhoDosBytes, LoteDeclaradoLatin1EmUTF8EhLidoComoUTF8)
{
    QFile f(TestEnv::SharedDir() + QStringLiteral("/samples/lote-sadt-80-guias-3.02.02.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const TDocumentoTISS doc(bytes);
    EXPECT_EQ(doc.Codificacao(), QStringLiteral("UTF-8"));
    // The text reads right, but the mismatch with the declaration must still leave a notice.
    EXPECT_FALSE(doc.AvisoCodificacao().isEmpty());
    const QString texto = TDocumentoTISS::TextoDosBytes(bytes);
    EXPECT_TRUE(texto.contains(QStringLiteral("EM 3º QUIRODACTILO")));
    // This is how the UTF-8 bytes C2 BA of º look when read as Latin-1.
    EXPECT_FALSE(texto.contains(QStringLiteral("Âº")));

    QFile recurso(TestEnv::SharedDir() + QStringLiteral("/samples/recurso-glosa-4.01.00.xml"));
    ASSERT_TRUE(recurso.open(QIODevice::ReadOnly));
    const TDocumentoTISS glosa(recurso.readAll());
    EXPECT_EQ(glosa.Codificacao(), QStringLiteral("UTF-8"));
    // The ã takes two bytes in UTF-8, so a Latin-1 reading would not match this text.
    EXPECT_TRUE(TextosDe(glosa, "nomeOperadora").contains(QStringLiteral("Palmeiras não tem Mundial")));
}

// The appeal model (deep copies, clearing) and the glosa codes each
// version accepts, pinned against the version's own schema.
#include "TissTestSupport.h"

#include "tiss/model/uRecursoGlosa.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/writers/uTiposGlosaTISS.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// Nested lists are where a shallow copy would show, so the source has two guides of three items
// each, and guides and items are both checked for having objects of their own.
TEST(RecursoGlosaModelo, AssignCopiaFundoEClearDeixaUsavel)
{
    TRecursoGlosa origem;
    origem.NumeroPrestador = QStringLiteral("42");
    origem.Operadora.RegistroANS = 1234;
    for (int g = 0; g < 2; ++g) {
        TGuiaRecursoGlosa *guia = origem.Guias.Add();
        guia->NumeroGuiaPrestador = QString::number(g);
        for (int i = 0; i < 3; ++i) guia->ItensGuiaRecurso.Add()->Sequencia = i + 1;
    }
    TRecursoGlosa destino;
    // The target starts with a guide of its own; Assign must replace it, so the count afterwards
    // is 2 and not 3.
    destino.Guias.Add()->ItensGuiaRecurso.Add();
    destino.Assign(origem);
    ASSERT_EQ(destino.Guias.Count(), 2);
    for (int g = 0; g < 2; ++g) {
        EXPECT_NE(destino.Guias.Items(g), origem.Guias.Items(g));
        ASSERT_EQ(destino.Guias.Items(g)->ItensGuiaRecurso.Count(), 3);
        EXPECT_NE(destino.Guias.Items(g)->ItensGuiaRecurso.Items(2), origem.Guias.Items(g)->ItensGuiaRecurso.Items(2));
        EXPECT_EQ(destino.Guias.Items(g)->ItensGuiaRecurso.Items(2)->Sequencia, 3);
    }
    EXPECT_EQ(destino.Operadora.RegistroANS, 1234);
    // Clear has to empty the list and reset the fields, yet leave the object ready for new guides;
    // the source still counting 2 at the end shows that nothing was shared.
    destino.Clear();
    EXPECT_EQ(destino.Guias.Count(), 0);
    EXPECT_EQ(destino.Operadora.RegistroANS, 0);
    EXPECT_TRUE(destino.GlosaProtocolo.Codigo.isEmpty());
    destino.Guias.Add();
    destino.Contratado.Nome = QStringLiteral("x");
    EXPECT_EQ(destino.Guias.Count(), 1);
    EXPECT_EQ(origem.Guias.Count(), 2);
}

TEST(RecursoGlosaModelo, CodigosDeGlosaIguaisAosDoSchemaDeCadaVersao)
{
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        const QString arquivo = QDir(TestEnv::SchemaDir())
                                    .filePath(VersaoTISSTexto(versao) + QStringLiteral("/tissSimpleTypesV") + VersaoTISSArquivo(versao) +
                                              QStringLiteral(".xsd"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        const QString xsd = QString::fromUtf8(f.readAll());
        const int ini = xsd.indexOf(QStringLiteral("name=\"dm_tipoGlosa\""));
        ASSERT_GE(ini, 0);
        // Cuts the text at the first closing tag after the type's name, so that enumerations of
        // other types are not taken for glosa codes.
        const QString tipo = xsd.mid(ini, xsd.indexOf(QStringLiteral("</simpleType>"), ini) - ini);
        QSet<QString> esperados;
        static const QRegularExpression re(QStringLiteral("enumeration value=\"(\\d+)\""));
        for (auto it = re.globalMatch(tipo); it.hasNext();) esperados.insert(it.next().captured(1));
        // An empty or short set would let a rule that refuses everything pass the loop below.
        ASSERT_GT(esperados.size(), 500);
        // Both directions are compared: a code accepted but not in the schema fails just like one
        // listed there but refused.
        for (int c = 1000; c < 6000; ++c) {
            const QString codigo = QString::number(c);
            EXPECT_EQ(RegrasTISS::tipoGlosaNaVersao(versao, codigo), esperados.contains(codigo)) << c;
        }
    }
    EXPECT_FALSE(RegrasTISS::tipoGlosaNaVersao(430, QStringLiteral("5063")));
    EXPECT_TRUE(RegrasTISS::tipoGlosaNaVersao(430, QStringLiteral("1815")));
    // The code is compared as it stands, so a trailing space makes it unknown.
    EXPECT_FALSE(RegrasTISS::tipoGlosaNaVersao(430, QStringLiteral("1001 ")));
    EXPECT_FALSE(RegrasTISS::tipoGlosaNaVersao(999, QStringLiteral("1001")));
}

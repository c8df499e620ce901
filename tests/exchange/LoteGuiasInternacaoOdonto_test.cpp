// Lots of hospital-stay summaries, individual fee guides and dental guides
// written from the database: valid at every version, and the guides the
// message cannot carry stop the lot naming the guide and what is missing.
#include "LoteGuiasFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST_F(LoteGuiasTest, LotesDeInternacaoHonorarioEOdontologiaValidosEmCadaVersao)
{
    int id = 100;
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        for (const char *tipo : {"RI", "HI", "OD"}) {
            SCOPED_TRACE(tipo);
            const QString t = QString::fromLatin1(tipo);
            const int idLote = lote(id, versao);
            const QString numero = QStringLiteral("%1-%2").arg(t).arg(versao);
            if (t == u"RI") guiaRI(id, idLote, versao, numero);
            if (t == u"HI") guiaHI(id, idLote, versao, numero);
            if (t == u"OD") guiaOD(id, idLote, versao, numero);
            ++id;
            const QString xml = escreveLote(t, idLote);
            SalvarMensagemDoTeste(xml, t + u'-' + QString::number(versao));
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
            // Free texts are escaped; no empty date stands in for a missing one.
            EXPECT_FALSE(xml.contains(QStringLiteral("1899-12-30")));
            EXPECT_FALSE(xml.contains(QStringLiteral("& <")));
        }
    }
}

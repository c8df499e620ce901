/*
 * Ties the shared item handling to the chemotherapy tables, adds the route's text to the item
 * query and checks the fields of a drug. The route texts live in a list in memory, not in a table
 * to join, so the query carries them in a CASE built from that list. CheckModel gathers the
 * results of the field checks.
 */
#include "models/udmItensAnexoQuimio.h"

#include "models/udmInternalViaAdministracao.h"

using namespace AnexoUtil;

TdmItensAnexoQuimio::TdmItensAnexoQuimio(QObject *parent)
    : TdmItensAnexoBase(QStringLiteral("QUI"), QStringLiteral("IQ"), QStringLiteral("CODIGO"), parent)
{
    // Both columns are computed by the query and do not exist in the item table.
    SetExcludedFields({QStringLiteral("CB_DESCRICAO"), QStringLiteral("DESC_VIA_ADMINISTRACAO")});
}

void TdmItensAnexoQuimio::OpenByAnexo(int aCODIGO, const QString &aNUMERO)
{
    QStringList colunas;
    QStringList valores;
    // The route's text as the route list holds it; the texts pass as
    // parameters like every other value.
    TdmInternalViaAdministracao vias;
    Dataset &lista = vias.DataSet();
    QStringList casos;
    // Starts at 1 so that the VARCHAR length is never 0, even if every text is empty.
    int largura = 1;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        const QString descricao = lista.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        const int n = static_cast<int>(casos.size()) + 1;
        casos << QStringLiteral(" WHEN :VIA%1 THEN :DESC_VIA%1").arg(n);
        // Each route adds its code and then its text, the order of :VIA1, :DESC_VIA1, :VIA2,
        // :DESC_VIA2 in the query.
        valores << lista.FieldByName(QStringLiteral("CODIGO")).AsString() << descricao;
        largura = qMax(largura, static_cast<int>(descricao.size()));
    }
    if (!casos.isEmpty()) {
        // The first result fixes the column's type: a text wide enough for every route.
        casos.first().replace(QStringLiteral(":DESC_VIA1"), QStringLiteral("CAST(:DESC_VIA1 AS VARCHAR(%1))").arg(largura));
        // A code outside the list gives an empty text. With a longest text of 20 characters, the
        // first branch reads CAST(:DESC_VIA1 AS VARCHAR(20)).
        colunas << QStringLiteral(" , CASE IQ.VIA_ADMINISTRACAO") << casos
                << QStringLiteral(" ELSE '' END AS DESC_VIA_ADMINISTRACAO");
    }
    AbreItens(colunas, valores, aCODIGO, aNUMERO);
}

QString TdmItensAnexoQuimio::CheckDataProvavel()
{
    return DataVazia(*this, QStringLiteral("DATA")) ? QStringLiteral("Data Provável é obrigatório") : QString();
}

QString TdmItensAnexoQuimio::CheckViaAdministracao()
{
    // The route list has no blank row, so 0 or less means no route was chosen.
    return Inteiro(*this, QStringLiteral("VIA_ADMINISTRACAO")) <= 0 ? QStringLiteral("Via Administração é obrigatório")
                                                                     : QString();
}

QString TdmItensAnexoQuimio::CheckQuantidade()
{
    return RecusaDaMensagem(u"anexoSolicitacaoQuimio", u"drogasSolicitadas/drogaSolicitada", u"qtDoses",
                            QStringLiteral("QUANTIDADE"));
}

QString TdmItensAnexoQuimio::CheckFrequencia()
{
    return RecusaDaMensagem(u"anexoSolicitacaoQuimio", u"drogasSolicitadas/drogaSolicitada", u"frequencia",
                            QStringLiteral("FREQUENCIA"));
}

QString TdmItensAnexoQuimio::CheckModel()
{
    // Every check runs, and the messages are joined into one string; it is empty only when all six
    // pass.
    return CheckProcedimento() + CheckSEQUENCIA() + CheckDataProvavel() + CheckQuantidade() + CheckViaAdministracao() +
           CheckFrequencia();
}

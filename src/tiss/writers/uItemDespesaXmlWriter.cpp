/*
 * Writes one expense item of a guide and picks the writer class for the version. AsXML appends the
 * fields to FXML, most of them inside ans:servicosExecutados, and two rules add fields for newer
 * versions. The factory asks the same two rules to choose among three classes.
 */
#include "tiss/writers/uItemDespesaXmlWriter.h"

QString TAbstractItemDespesaXmlWriter::AsXML()
{
    const TItemDespesa &d = M();
    // The sequence number stands before the expense code and outside ans:servicosExecutados.
    if (RegrasTISS::temSequencialItem(FVersaoRegras))
        FXML.TagInteger(QStringLiteral("ans:sequencialItem"), d.Sequencia, true);
    FXML.TagInteger(QStringLiteral("ans:codigoDespesa"), d.Codigo, true, QStringLiteral("00"));
    FXML.OpenTag(QStringLiteral("ans:servicosExecutados"));
    FXML.TagDate(QStringLiteral("ans:dataExecucao"), d.DataExecucao, true);
    FXML.TagTime(QStringLiteral("ans:horaInicial"), d.HoraIni, false);
    FXML.TagTime(QStringLiteral("ans:horaFinal"), d.HoraFim, false);
    FXML.TagInteger(QStringLiteral("ans:codigoTabela"), d.Procedimento.Tabela, true, QStringLiteral("00"));
    FXML.TagValue(QStringLiteral("ans:codigoProcedimento"), d.Procedimento.Codigo, true);
    // Expense quantities carry up to four decimals (0.1250 stays 0.1250).
    FXML.TagCurrency4(QStringLiteral("ans:quantidadeExecutada"), d.QuantidadeExecutada, true);
    FXML.TagValue(QStringLiteral("ans:unidadeMedida"), d.UnidadeMedida, true);
    FXML.TagCurrency(QStringLiteral("ans:reducaoAcrescimo"), d.ReducaoAcrescimo, true);
    FXML.TagCurrency(QStringLiteral("ans:valorUnitario"), d.ValorUnitario, true);
    FXML.TagCurrency(QStringLiteral("ans:valorTotal"), d.ValorTotal, true);
    // The flag is kept because the two fields it governs sit in different places: the consumption
    // centre inside ans:servicosExecutados, the linked item after it is closed.
    const bool v430 = RegrasTISS::despesaComCentroConsumo(FVersaoRegras);
    if (v430) FXML.TagInteger(QStringLiteral("ans:centroConsumo"), d.CentroConsumo, false);
    FXML.TagValueSafe(QStringLiteral("ans:descricaoProcedimento"), d.Procedimento.Descricao, false);
    FXML.TagValue(QStringLiteral("ans:registroANVISA"), d.RegistroANVISA, false);
    FXML.TagValueSafe(QStringLiteral("ans:codigoRefFabricante"), d.CodigoFabricante, false);
    FXML.TagValueSafe(QStringLiteral("ans:autorizacaoFuncionamento"), d.AutorizacaoFuncionamento, false);
    FXML.CloseTag(QStringLiteral("ans:servicosExecutados"));
    if (v430) FXML.TagInteger(QStringLiteral("ans:itemVinculado"), d.ItemVinculado, false);
    return FXML.XML;
}

std::unique_ptr<TAbstractItemDespesaXmlWriter> TItemDespesaXmlWriterFactory::NewItemDespesaXmlWriter(
    const TStrategyContext &aContext)
{
    // The newer rule must be asked first. A version that meets both rules would otherwise get the
    // 340 class, and its consumption centre and linked item would be lost.
    if (RegrasTISS::despesaComCentroConsumo(aContext.FVersao)) return std::make_unique<TItemDespesaXmlWriter430>(aContext);
    if (RegrasTISS::temSequencialItem(aContext.FVersao)) return std::make_unique<TItemDespesaXmlWriter340>(aContext);
    return std::make_unique<TItemDespesaXmlWriter320>(aContext);
}

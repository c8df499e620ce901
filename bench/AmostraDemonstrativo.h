/*
 * Builds the statement in memory by plain concatenation, from the innermost element outwards.
 * DemonstrativoDeTamanho adds payment dates until the size is reached; each asks for its protocols
 * and each protocol for its guides, with a running number passed down so that guides and protocols
 * differ across the whole text. The amounts are literals chosen to add up from guide to payment
 * date, so a change to an amount or a loop count has to be carried through the levels above.
 * Nothing is kept between calls, and the same size gives the same bytes.
 */
#pragma once
// A 4.03.00 payment statement of the size asked for: payment dates, each
// with twenty protocols of a hundred guides. Shared by the benchmarks.

#include <QByteArray>

namespace amostra_demonstrativo {

// The value goes in as it is, without escaping, because it is often markup made by inner calls;
// plain text passed here must hold no & or <. E("senha", "AUT1") gives
// <ans:senha>AUT1</ans:senha>.
inline QByteArray E(const char *nome, const QByteArray &valor)
{
    // The first operand is a QByteArray so that + joins texts instead of adding to a char pointer.
    return QByteArray("<ans:") + nome + '>' + valor + "</ans:" + nome + '>';
}

// n is the guide's number in the whole statement: n = 7 gives 202610000007 as the provider's
// number. The large bases keep the width of the numbers steady as n grows. Released plus
// disallowed equals processed: 1200.00 + 34.56 = 1234.56.
inline QByteArray Guia(int n)
{
    // Guide numbers and passwords as insurers write them, a dozen or more characters each.
    return E("guiasDoLote", E("numeroGuiaPrestador", "2026" + QByteArray::number(10000000 + n)) +
                                E("numeroGuiaOperadora", "OPER" + QByteArray::number(900000000 + n)) +
                                E("senha", "AUT" + QByteArray::number(70000000 + n)) + E("tipoPagamento", "1") +
                                E("valorProcessadoGuia", "1234.56") + E("valorLiberadoGuia", "1200.00") +
                                E("valorGlosaGuia", "34.56"));
}

// Protocol n holds guides n * 100 to n * 100 + 99, so protocol 3 has 300 to 399. Its amounts are a
// hundred times a guide's: 100 * 1234.56 = 123456.00 and 100 * 34.56 = 3456.00. The LL bases do
// not fit in 32 bits.
inline QByteArray Protocolo(int n)
{
    QByteArray guias;
    for (int g = 0; g < 100; ++g) guias += Guia(n * 100 + g);
    return E("relacaoProtocolos", E("dataProtocolo", "2026-01-15") + E("numeroProtocolo", QByteArray::number(12345678900LL + n)) +
                                      E("numeroLote", QByteArray::number(98765432100LL + n)) + E("valorInformado", "123456.00") +
                                      E("valorProcessado", "123456.00") + E("valorLiberado", "120000.00") +
                                      E("valorGlosa", "3456.00") + guias);
}

// Payment date n holds protocols n * 20 to n * 20 + 19; date 2 has protocols 40 to 59 and so
// guides 4000 to 5999. The gross totals are twenty protocols (20 * 123456.00 = 2469120.00), and
// the net is the released total less the 5.00 debit: 2400000.00 - 5.00 = 2399995.00.
inline QByteArray Pagamento(int n)
{
    QByteArray protocolos;
    for (int p = 0; p < 20; ++p) protocolos += Protocolo(n * 20 + p);
    return E("pagamentosPorData",
             E("dadosPagamento", E("dataPagamento", "2026-02-05") + E("formaPagamento", "1") + E("banco", "001") +
                                     E("agencia", "1234") + E("nrContaCheque", "99999-9")) +
                 E("dadosResumo", protocolos) +
                 E("totaisBrutosPorData", E("totalInformadoPorData", "2469120.00") + E("totalProcessadoPorData", "2469120.00") +
                                              E("totaLiberadoPorData", "2400000.00") + E("totalGlosaPorData", "69120.00")) +
                 E("debitosCreditosPorData", E("debitosCreditos", E("indicador", "1") + E("tipoDebitoCredito", "02") +
                                                                      E("descricaoDbCr", "ISS") + E("valorDbCr", "5.00"))) +
                 E("totaisLiquidosPorData", E("totalDebitosPorData", "5.00") + E("totalCreditosPorData", "0.00") +
                                                E("liquidoPorData", "2399995.00")));
}

// One statement whose payment dates fill about Tamanho bytes.
inline QByteArray DemonstrativoDeTamanho(qsizetype Tamanho)
{
    // Whole payment dates only, so this part passes Tamanho by less than one date of 2000 guides,
    // and the header and envelope come on top. A Tamanho of zero or less gives no payment date.
    QByteArray pagamentos;
    for (int n = 0; pagamentos.size() < Tamanho; ++n) pagamentos += Pagamento(n);
    const QByteArray corpo = E(
        "demonstrativosRetorno",
        E("demonstrativoPagamento",
          E("cabecalhoDemonstrativo", E("registroANS", "005711") + E("numeroDemonstrativo", "00000012345678901234") +
                                          E("nomeOperadora", "OPERADORA SAUDE") + E("numeroCNPJ", "12345678000190") +
                                          E("dataEmissao", "2026-02-28")) +
              E("dadosContratado", E("dadosPrestador", E("codigoPrestadorNaOperadora", "4068")) + E("CNES", "7654321")) +
              E("pagamentos", pagamentos) +
              E("totaisDemonstrativo",
                E("totaisBrutosDemonstrativo", E("valorInformadoBruto", "1.00") + E("valorProcessadoBruto", "1.00") +
                                                   E("valorLiberadoBruto", "1.00") + E("valorGlosaBruto", "0.00")) +
                    E("totaisLiquidosDemonstrativo", E("totalDebitosDemonstrativo", "0.00") +
                                                         E("totalCreditosdemonstrativo", "0.00") +
                                                         E("valorLiberadoDemonstrativo", "1.00")))));
    // The ans prefix that E writes is bound here, on the root element. The text is pure ASCII, so
    // its bytes agree with the declared ISO-8859-1. The hash is the fixed text 0, not computed.
    return QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                      "<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:cabecalho>"
                      "<ans:identificacaoTransacao><ans:tipoTransacao>DEMONSTRATIVO_PAGAMENTO</ans:tipoTransacao>"
                      "<ans:sequencialTransacao>1</ans:sequencialTransacao><ans:dataRegistroTransacao>2026-03-01"
                      "</ans:dataRegistroTransacao><ans:horaRegistroTransacao>10:00:00</ans:horaRegistroTransacao>"
                      "</ans:identificacaoTransacao><ans:origem><ans:registroANS>005711</ans:registroANS></ans:origem>"
                      "<ans:destino><ans:identificacaoPrestador><ans:codigoPrestadorNaOperadora>4068"
                      "</ans:codigoPrestadorNaOperadora></ans:identificacaoPrestador></ans:destino>"
                      "<ans:Padrao>4.03.00</ans:Padrao></ans:cabecalho><ans:operadoraParaPrestador>") +
           corpo + "</ans:operadoraParaPrestador><ans:epilogo><ans:hash>0</ans:hash></ans:epilogo></ans:mensagemTISS>";
}

} // namespace amostra_demonstrativo

// A document read once (the export's road) decodes to the same model as a
// document kept whole, and a kept document is left as it was by a decode.
// The slimmer statement guide and annex teeth read and copy as before.

#include "LeituraFixture.h"
#include "RespostasFixture.h"
#include "SolicitacoesTeste.h"
#include "tiss/readers/uDemonstrativoAnaliseContaXMLReader.h"
#include "tiss/readers/uDemonstrativoPagamentoXMLReader.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"

#include <functional>
#include <sstream>

using namespace Resposta;

namespace {

using SolicitacoesTeste::Contexto;
using SolicitacoesTeste::Envelope;

// Every element of the document, counted.
int Elementos(const TDocumentoTISS &doc)
{
    // The walk starts at the pugi document, so the root element is counted too; text nodes are
    // not. Taken before and after a decode, the count shows whether elements were released.
    int n = 0;
    const std::function<void(pugi::xml_node)> anda = [&](pugi::xml_node no) {
        for (pugi::xml_node c = no.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) ++n, anda(c);
    };
    anda(doc.Documento());
    return n;
}

// Raw format adds no indentation or line breaks, so two results can be compared as plain strings
// to tell whether the tree was altered between them.
std::string TextoDoDocumento(const TDocumentoTISS &doc)
{
    std::ostringstream out;
    doc.Documento().save(out, "", pugi::format_raw);
    return out.str();
}

// Every field of a statement, one line each, in model order.
QStringList Campos(const TDemonstrativoPagamento &d)
{
    // Flattening the model lets a single EXPECT_EQ compare two statements whole, with gtest
    // showing the lines that differ. A field left out here would go unchecked in the test that
    // compares the two ways of reading, so new model fields need adding.
    QStringList l;
    const auto c = [](Currency v) { return v.toPlain(); };
    const auto prestador = [&](const QString &p, const TPrestadorServico &s) {
        l << p + QStringList{s.CNPJ, s.CPF, s.CodigoOperadora, s.Nome, s.SiglaConselho, s.NumeroConselho, s.UFConselho,
                             s.CBOS, s.CNES, s.Telefone, s.Email, s.Municipio}
                     .join(u'|');
    };
    const auto motivos = [&](const QString &p, const TMotivoGlosaList &m) {
        for (const TMotivoGlosa *g : m)
            l << p + QStringList{g->Codigo, g->Descricao, g->Justificativa, g->JustificativaOPS, c(g->Valor)}.join(u'|');
    };
    const auto debitos = [&](const QString &p, const TDebitoCreditoList &m) {
        for (const TDebitoCredito *x : m)
            l << p + QStringList{QString::number(x->Indicador), QString::number(x->Tipo), x->Descricao, c(x->Valor)}.join(u'|');
        // The tax totals come from the list's own methods and are written even when it is empty,
        // so an empty list still gives one line.
        l << p + QStringList{c(m.TotalIRRF()), c(m.TotalISS()), c(m.TotalINSS()), c(m.TotalPIS()), c(m.TotalCOFINS()),
                             c(m.TotalCSLL())}
                     .join(u'|');
    };
    l << QStringList{QString::number(d.Origem.RegistroANS), d.Origem.Nome, d.Origem.CNPJ, d.Numero, d.DataEmissao.toString(),
                     d.Observacao, d.PeriodoInicial.toString(), d.PeriodoFinal.toString(), d.MensagemErro.Codigo,
                     d.MensagemErro.Descricao}
             .join(u'|');
    prestador(QStringLiteral("contratado "), d.Contratado);
    l << QStringList{c(d.TotalInformadoBruto), c(d.TotalProcessadoBruto), c(d.TotalFranquiaBruto), c(d.TotalLiberadoBruto),
                     c(d.TotalGlosaBruto), c(d.TotalDebitos), c(d.TotalCreditos), c(d.TotalLiberado)}
             .join(u'|');
    debitos(QStringLiteral("dc "), d.DebitosCreditos);
    // Lines follow the nesting: payment, its debits and credits, protocol, guide, executant,
    // denials, items and their denials. One element too many or too few therefore shifts the lines
    // after it and can't go unnoticed.
    for (const TPagamento *p : d.Pagamentos) {
        l << QStringLiteral("pagamento ") +
                 QStringList{p->Data.toString(), QString::number(p->Forma), p->Banco, p->Agencia, p->Conta, c(p->TotalInformado),
                             c(p->TotalProcessado), c(p->TotalLiberado), c(p->TotalFranquia), c(p->TotalGlosa),
                             c(p->TotalDebitos), c(p->TotalCreditos), c(p->TotalLiquido)}
                     .join(u'|');
        debitos(QStringLiteral("pagamento dc "), p->DebitosCreditos);
        for (const TProtocoloDemonstrativo *r : p->Protocolos) {
            l << QStringLiteral("protocolo ") +
                     QStringList{r->NumeroLotePrestador, r->Numero, r->Data.toString(), r->Glosa.Codigo, r->Glosa.Descricao,
                                 QString::number(r->Situacao), c(r->ValorInformado), c(r->ValorProcessado),
                                 c(r->ValorLiberado), c(r->ValorGlosa), c(r->ValorFranquia)}
                         .join(u'|');
            for (const TGuiaDemonstrativo *g : r->Guias) {
                // Dereferenced without asking Presente: a guide holding no beneficiary reads as
                // one with empty fields, so absent and empty give the same line here.
                const TBeneficiario &b = *g->Beneficiario;
                l << QStringLiteral("guia ") +
                         QStringList{g->NumeroGuiaPrestador, g->NumeroGuiaOperadora, g->Senha, b.NumeroCarteira, b.Nome,
                                     b.NomeSocial, b.NumeroCNS, b.IdentificadorTexto(), g->DataInicioFaturamento.toString(),
                                     g->HoraInicioFaturamento.toString(), g->DataFimFaturamento.toString(),
                                     g->HoraFimFaturamento.toString(), QString::number(g->TipoPagamento),
                                     QString::number(g->SituacaoGuia), c(g->ValorInformado), c(g->ValorProcessado),
                                     c(g->ValorLiberado), c(g->ValorGlosa), QString::number(g->Recurso), g->Observacao,
                                     c(g->ValorFranquia)}
                             .join(u'|');
                prestador(QStringLiteral("executante "), *g->Executante);
                motivos(QStringLiteral("glosa guia "), g->Glosas);
                for (const TItemGuiaDemonstrativo *i : g->ItensGuia) {
                    l << QStringLiteral("item ") +
                             QStringList{QString::number(i->Sequencia), QString::number(i->Procedimento.Tabela),
                                         i->Procedimento.Codigo, i->Procedimento.Descricao, i->DataExecucao.toString(),
                                         QString::number(i->GrauParticipacao), c(i->ValorInformado), c(i->QuantidadePaga),
                                         c(i->ValorSolicitado), c(i->ValorProcessado), c(i->ValorLiberado), i->CodDente,
                                         i->CodRegiao, i->Face, c(i->ValorFranquia), c(i->ValorGlosa),
                                         QString::number(i->CentroConsumo)}
                                 .join(u'|');
                    motivos(QStringLiteral("glosa item "), i->Glosas);
                }
            }
        }
    }
    return l;
}

// Gives decoders of different types one signature, so that the table of cases below can hold them
// as plain function pointers. The model stays the caller's and outlives the temporary decoder.
template <typename TDecoder, typename TModelo>
void Decodifica(TDocumentoTISS &doc, TModelo &m)
{
    TDecoder(doc, &m).Decode();
}



} // namespace

// Both statement forms in every version: a document read once gives the
// model a kept one gives, and has let its repeated elements go; the kept
// one is byte for byte what it was.
TEST(LeituraUnica, DemonstrativosComoODocumentoMantido)
{
    // corpo is a function because the body has to be built anew for each version. repetido is the
    // name of the element that must be gone from the tree once a read-once decode has ended.
    struct Caso {
        const char *tipo;
        std::function<QString(int)> corpo;
        const char *repetido;
        std::function<void(TDocumentoTISS &, TDemonstrativoPagamento &)> decodifica;
    };
    const Caso casos[] = {
        {"DEMONSTRATIVO_PAGAMENTO",
         [](int v) { return DemonstrativoPagamento(v, PagamentoPorData(v, "2026-02-05") + PagamentoPorData(v, "2026-02-12")); },
         "pagamentosPorData", &Decodifica<TDemonstrativoPagamentoDecoder, TDemonstrativoPagamento>},
        {"DEMONSTRATIVO_ODONTOLOGIA", [](int v) { return DemonstrativoOdonto(v); }, "dadosPagamentoPorData",
         &Decodifica<TDemonstrativoPagamentoOdontoDecoder, TDemonstrativoPagamento>},
    };
    for (const Caso &c : casos)
        for (const int v : VersoesTISS()) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.tipo)).arg(v).toStdString());
            const QString xml = MensagemOperadora(v, QString::fromLatin1(c.tipo), c.corpo(v));
            // Each way of reading gets its own parse of the same text, since a read-once decode
            // alters its tree and would spoil the other's input.
            const auto mantido = DocumentoDe(xml);
            const std::string antes = TextoDoDocumento(*mantido);
            TDemonstrativoPagamento m;
            c.decodifica(*mantido, m);
            EXPECT_EQ(TextoDoDocumento(*mantido), antes);

            const auto unico = DocumentoDe(xml);
            // The mode is set before the decode it governs, and the elements are counted while the
            // tree is still whole.
            unico->SetLeituraUnica(true);
            const int elementos = Elementos(*unico);
            TDemonstrativoPagamento u;
            // A payment left over from earlier use: the decoder must empty the model first. If it
            // merely appended, u would end with 3 payments against the 2 in m and the lists of
            // fields would differ.
            u.Pagamentos.Add()->Banco = QStringLiteral("antes");
            c.decodifica(*unico, u);
            // Fatal, because two models that had both missed the payments could still agree with
            // each other. Both forms are expected to carry two payment dates.
            ASSERT_EQ(m.Pagamentos.Count(), 2);
            EXPECT_EQ(Campos(u), Campos(m));
            // Fewer elements alone would be satisfied by a single one released; the search that
            // follows requires that no tag with the repeated name is left at all.
            EXPECT_LT(Elementos(*unico), elementos);
            EXPECT_EQ(TextoDoDocumento(*unico).find(c.repetido), std::string::npos) << "every payment date freed once read";
        }
}

// The annex lot of initial situations, kept or read once, reads back what
// the writer wrote; only the one read once has changed.
TEST(LeituraUnica, LoteDeAnexosComoODocumentoMantido)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        // One writer produces the expected texts and later writes the situations read, so a
        // difference between the two comes from the reading. What the writer leaves out is not
        // tested here.
        auto writer = TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(Contexto(v));
        QString anexos;
        QStringList textos;
        for (int k = 1; k <= 3; ++k) {
            // A new object for each annex, so no teeth carry over from the one before. The
            // numbers, the note and the condition of the second annex differ on purpose: annexes
            // swapped or merged by the decoder would give other texts.
            TSituacaoInicial s;
            s.RegistroANS = 309222;
            s.NumeroGuiaAnexo = QStringLiteral("SI%1").arg(k);
            s.NumeroGuiaReferenciada = QStringLiteral("OD%1").arg(k);
            s.Beneficiario = SolicitacoesTeste::Beneficiario();
            for (const char *d : {"11", "18", "55", "85"}) {
                TSituacaoClinica *t = s.SituacaoClinica.Add();
                t->ElementoDentario = QString::fromLatin1(d);
                t->CondicaoClinica = k == 2 ? QStringLiteral("C") : QStringLiteral("H");
            }
            s.observacao = QStringLiteral("Anexo %1").arg(k);
            // The text is kept without its anexoSituacaoInicial element, because the comparison
            // further down writes a situation alone, without that wrapper.
            textos << TextoDe(*writer, s);
            anexos += QStringLiteral("<ans:anexoSituacaoInicial>") + textos.last() + QStringLiteral("</ans:anexoSituacaoInicial>");
        }
        TLoteAnexosEncoder e(Contexto(v));
        e.NumeroLote = 15;
        e.AnexosTISS = anexos;
        const QString xml = Envelope(e);
        // The message is built once and parsed anew for each mode, so a tree changed by one pass
        // never reaches the other.
        for (const bool leituraUnica : {false, true}) {
            SCOPED_TRACE(leituraUnica);
            const auto doc = DocumentoDe(xml);
            doc->SetLeituraUnica(leituraUnica);
            const std::string antes = TextoDoDocumento(*doc);
            TSituacaoInicialList lista;
            TLoteAnexoOdontoDecoder(*doc, &lista).Decode();
            // Fatal, as the loop after it indexes three entries. Entry 0 is compared with the text
            // of SI1, entry 2 with that of SI3.
            ASSERT_EQ(lista.Count(), 3);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(TextoDe(*writer, *lista[k]), textos[k]);
            // One line checks both modes. Kept: the texts are equal, and true matches !false. Read
            // once: they differ, and false matches !true, so a read-once decode that released
            // nothing would fail.
            EXPECT_EQ(TextoDoDocumento(*doc) == antes, !leituraUnica);
        }
    }
}

// A statement guide holds its beneficiary and executant only when the file
// names them: the medical form's guides have none and read empty ones, the
// dental form's keep what they carry, through a copy too.
TEST(LeituraUnica, GuiaDoDemonstrativoSoGuardaBeneficiarioEExecutanteDoArquivo)
{
    const auto medico = DocumentoDe(MensagemOperadora(
        430, QStringLiteral("DEMONSTRATIVO_PAGAMENTO"), DemonstrativoPagamento(430, PagamentoPorData(430, "2026-02-05"))));
    TDemonstrativoPagamento m;
    TDemonstrativoPagamentoDecoder(*medico, &m).Decode();
    // A reference into the model, valid for as long as m is neither cleared nor decoded into
    // again.
    const TGuiaDemonstrativo &g = *m.Pagamentos[0]->Protocolos[0]->Guias[0];
    // Presence is checked before the arrow is used, so these checks can't be influenced by the
    // reads that follow. An absent part must still be readable, which spares callers a null check.
    EXPECT_FALSE(g.Beneficiario.Presente());
    EXPECT_FALSE(g.Executante.Presente());
    EXPECT_EQ(g.Beneficiario->Nome, QString());
    EXPECT_EQ(g.Executante->Nome, QString());

    const auto odonto = DocumentoDe(MensagemOperadora(320, QStringLiteral("DEMONSTRATIVO_ODONTOLOGIA"), DemonstrativoOdonto(320)));
    TDemonstrativoPagamento d;
    TDemonstrativoPagamentoOdontoDecoder(*odonto, &d).Decode();
    TGuiaDemonstrativo copia;
    // The source is cleared right after the copy, so the values checked next have to come from the
    // copy's own parts and not from ones shared with the statement.
    copia.Assign(*d.Pagamentos[0]->Protocolos[0]->Guias[0]);
    d.Clear();
    EXPECT_EQ(copia.Executante->Nome, "DRA ANA");
    EXPECT_EQ(copia.Beneficiario->NumeroCarteira, "0009990000");
    EXPECT_EQ(copia.Beneficiario->Nome, "JOAO DENTE");
    TGuiaDemonstrativo outra = copia;
    // The arrow serves for reading, while Edita gives a part that can be changed. If copy
    // construction shared the beneficiary, this change would also show in copia.
    outra.Beneficiario.Edita().Nome = QStringLiteral("OUTRO");
    EXPECT_EQ(copia.Beneficiario->Nome, "JOAO DENTE") << "a copy owns its part";
    // Clear must drop the parts themselves rather than just blank their fields, or Presente would
    // still answer true.
    copia.Clear();
    EXPECT_FALSE(copia.Beneficiario.Presente());
    EXPECT_FALSE(copia.Executante.Presente());
}

// Short codes come from the shared table exactly as LerTexto reads them,
// and anything else as LerTexto reads it.
TEST(LeituraUnica, CodigosCurtosLidosComoTexto)
{
    // Values on both sides of what a table of short codes could hold: one and two characters,
    // digits and letters, empty, a space before or after, and three digits. "\xC3\x81" is a single
    // accented letter that takes two bytes in UTF-8, so a lookup by byte length alone could
    // mistake it for a two-character code.
    for (const char *valor : {"11", "85", "A", "H", "9", "", " 1", "1 ", "123", "1A", "AB", "\xC3\x81", "0"}) {
        SCOPED_TRACE(valor);
        // The bytes go to the document directly, without DocumentoDe and its conversion by
        // XMLParaLatin1, so the value arrives exactly as listed.
        const auto doc = std::make_unique<TDocumentoTISS>(QByteArray("<ans:x xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:v>") + valor +
                                                          "</ans:v></ans:x>");
        const pugi::xml_node v = Filho(doc->Raiz(), "v");
        EXPECT_EQ(LerCodigoCurto(v), LerTexto(v));
    }
    // With no node there is nothing to look up, and the default passed in must come back
    // unchanged.
    EXPECT_EQ(LerCodigoCurto(pugi::xml_node(), QStringLiteral("d")), QStringLiteral("d"));
}

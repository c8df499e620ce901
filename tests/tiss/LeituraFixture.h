/*
 * Turns guides into complete lot messages, parses them, and checks what a decoder read against
 * what was written. A list writer's text goes through LoteDeGuias into an envelope, DocumentoDe or
 * LoteMontado parses the result, and DecodificarLote fills a list from it. The guides read are
 * then checked field by field by the Comparar functions, or as a whole by ReescritoIgual, which
 * writes them again and compares the two messages. The comparisons take the expected object first
 * and the one read second, and report through gtest instead of returning a result. Functions are
 * inline or templates, so several test files can include them.
 */
#pragma once
// Helpers of the reading tests: parsed messages from texts and sample files,
// lots written by the project's own writers, and field-by-field comparison
// of the guides read with the guides written.

#include "TissTestSupport.h"
#include "support/MensagensTeste.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uEnvioLoteGuiasDecoder.h"
#include "tiss/readers/uXmlReaderUtils.h"
#include "tiss/writers/uGuiaConsultaListXmlWriter.h"
#include "tiss/writers/uGuiaHonorarioIndividualListXmlWriter.h"
#include "tiss/writers/uGuiaOdontoListXmlWriter.h"
#include "tiss/writers/uGuiaResumoInternacaoListXmlWriter.h"
#include "tiss/writers/uGuiaSPSADTListXmlWriter.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// gtest finds these overloads by argument-dependent lookup, which is why they stand in the global
// namespace beside the types. Without one, a failed comparison of two dates would show raw bytes.
// An invalid date or time prints as nothing, because toString gives an empty string for it.
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QTime &t, std::ostream *os) { *os << t.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const Currency &c, std::ostream *os) { *os << c.toPlain().toStdString(); }

// The document is built from bytes, so text passes through XMLParaLatin1 first, while a sample
// file is handed over below just as it is stored. The caller owns the result and must keep it
// alive while using pugi nodes taken from it, since these are only handles into the tree.
inline std::unique_ptr<TDocumentoTISS> DocumentoDe(const QString &xml)
{
    return std::make_unique<TDocumentoTISS>(XMLParaLatin1(xml));
}

inline std::unique_ptr<TDocumentoTISS> DocumentoDaAmostra(const QString &nome)
{
    QFile f(TestEnv::SharedDir() + QStringLiteral("/samples/") + nome);
    // Throwing names the missing sample in the test's output; a null pointer would instead be
    // dereferenced by the caller.
    if (!f.open(QIODevice::ReadOnly)) throw EVelmorante(QStringLiteral("amostra ausente: ") + nome);
    return std::make_unique<TDocumentoTISS>(f.readAll());
}

// A complete ENVIO_LOTE_GUIAS message around the guides' text.
inline QString LoteDeGuias(int versao, const QString &guiasTISS)
{
    TStrategyContext c;
    c.FVersao = versao;
    // The encoder receives the addresses of these two locals, so they must outlive the call to
    // GetMensagem. Only the finished text leaves the function.
    TOrigemDestino origem, destino;
    origem.CodigoNaOperadora = QStringLiteral("4068");
    destino.RegistroANS = 309222;
    TLoteGuiasEncoder enc(c);
    enc.Origem = &origem;
    enc.Destino = &destino;
    enc.Sequencia = 77;
    enc.NumeroLote = 12;
    // The text must already have its guiasTISS element around it. Lote adds that element to bare
    // guides, while the output of the list writers is passed on as it comes.
    enc.GuiasTISS = guiasTISS;
    return enc.GetMensagem();
}

// A lot of the guides' texts inside their guiasTISS.
inline QString Lote(int versao, const QString &guias)
{
    return LoteDeGuias(versao, QStringLiteral("<ans:guiasTISS>") + guias + QStringLiteral("</ans:guiasTISS>"));
}

// The same parsed, with every "ans:" replaced by the prefix given (bound to
// the TISS namespace in its place; "" is the default namespace).
inline std::unique_ptr<TDocumentoTISS> LoteMontado(int versao, const QString &guias,
                                                   const QString &prefixo = QStringLiteral("ans:"))
{
    // A prefix that isn't empty must end in a colon, because chopped(1) drops the last character
    // for the declaration. With "t:", "xmlns:ans=" becomes "xmlns:t=" and "<ans:guiasTISS>"
    // becomes "<t:guiasTISS>"; with "", they become "xmlns=" and "<guiasTISS>".
    QString xml = Lote(versao, guias);
    if (prefixo != QLatin1String("ans:")) {
        xml.replace(QStringLiteral("xmlns:ans="), prefixo.isEmpty() ? QStringLiteral("xmlns=") : QStringLiteral("xmlns:") + prefixo.chopped(1) + u'=');
        // This is a plain text replacement over the whole message, so a value containing "ans:"
        // would change too; guides given with another prefix should not carry it in their data.
        xml.replace(QStringLiteral("ans:"), prefixo);
    }
    return DocumentoDe(xml);
}

inline QString LoteSPSADT(int versao, const TGuiaSPSADTList &guias)
{
    // The same version goes to the guide writer, through the context, and to the envelope, so that
    // body and header belong to one version of the standard.
    TStrategyContext c;
    c.FVersao = versao;
    return LoteDeGuias(versao, TGuiaSPSADTListXmlWriterFactory::NewGuiaSPSADTListXmlWriter(c, &guias)->AsXML());
}

inline QString LoteConsulta(int versao, const TGuiaConsultaList &guias)
{
    TStrategyContext c;
    c.FVersao = versao;
    return LoteDeGuias(versao, TGuiaConsultaListXmlWriterFactory::NewGuiaConsultaListXmlWriter(c, &guias)->AsXML());
}

// A lot of the guides given, written by the list writer of their type.
template <typename TList, typename TFactory>
QString LoteEscrito(int versao, const TList &guias)
{
    // TFactory has to offer a static Novo(context, list pointer) whose result answers AsXML
    // through an arrow. It can't be deduced from the arguments, so callers name both types, as in
    // LoteEscrito<TGuiaOdontoList, EscritorOdonto>(versao, guias).
    TStrategyContext c;
    c.FVersao = versao;
    return LoteDeGuias(versao, TFactory::Novo(c, &guias)->AsXML());
}
// The writer factories each name their creating method differently; this struct and the four after
// it put them behind the one name Novo that LoteEscrito calls. The auto return type passes on
// whatever the factory returns. Another guide type needs one more struct of this shape.
struct EscritorSPSADT {
    static auto Novo(const TStrategyContext &c, const TGuiaSPSADTList *g)
    {
        return TGuiaSPSADTListXmlWriterFactory::NewGuiaSPSADTListXmlWriter(c, g);
    }
};
struct EscritorConsulta {
    static auto Novo(const TStrategyContext &c, const TGuiaConsultaList *g)
    {
        return TGuiaConsultaListXmlWriterFactory::NewGuiaConsultaListXmlWriter(c, g);
    }
};
struct EscritorHonorario {
    static auto Novo(const TStrategyContext &c, const TGuiaHonorarioIndividualList *g)
    {
        return TGuiaHonorarioIndividualListXmlWriterFactory::NewGuiaHonorarioIndividualListXmlWriter(c, g);
    }
};
struct EscritorResumo {
    static auto Novo(const TStrategyContext &c, const TGuiaResumoInternacaoList *g)
    {
        return TGuiaResumoInternacaoListXmlWriterFactory::NewGuiaResumoInternacaoListXmlWriter(c, g);
    }
};
struct EscritorOdonto {
    static auto Novo(const TStrategyContext &c, const TGuiaOdontoList *g)
    {
        return TGuiaOdontoListXmlWriterFactory::NewGuiaOdontoListXmlWriter(c, g);
    }
};

// The decoder must have its document and its target list before Decode runs, and the ignored
// guides are asked for only after it. Document and list stay the caller's; ignoradas is replaced,
// not appended to, and may be left null.
template <typename TDecoder, typename TList>
void DecodificarLote(const TDocumentoTISS &doc, TList &guias, QStringList *ignoradas = nullptr)
{
    TDecoder d;
    d.setXmlDocument(doc);
    d.SetGuias(&guias);
    d.Decode();
    if (ignoradas) *ignoradas = d.GuiasIgnoradas();
}

// Every element of a message that has a value, as "path=text" in document
// order: two messages that give the same list carry the same elements.
inline QStringList ElementosComValor(const QString &xml)
{
    const auto doc = DocumentoDe(xml);
    QStringList linhas;
    // A std::function, because the lambda has to call itself and a plain auto lambda can't name
    // itself. Attributes are not visited, so a difference in them does not show in the list.
    const std::function<void(pugi::xml_node, const QString &)> anda = [&](pugi::xml_node n, const QString &pai) {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            QString nome = QString::fromUtf8(c.name());
            // Without a prefix indexOf gives -1, so mid(0) keeps the whole name; "ans:senha" gives
            // "senha".
            nome = nome.mid(nome.indexOf(u':') + 1);   // by local name, whatever the prefix
            const QString caminho = pai + u'/' + nome;
            // An element that only holds others has no text of its own and adds no line, yet it is
            // still descended into. Under "/a", an element "ans:b" with the text "1" adds
            // "/a/b=1", and its children then start from "/a/b".
            const QString texto = QString::fromUtf8(c.child_value());
            if (!texto.isEmpty()) linhas << caminho + u'=' + texto;
            anda(c, caminho);
        }
    };
    anda(doc->Documento(), QString());
    return linhas;
}

// The lot read, written back at its version by the project's writers: valid
// against its schema and carrying every element of the lot first written.
template <typename TList, typename TEscritor>
void ReescritoIgual(int versao, const QString &xml, const TList &lidas)
{
    const QString reescrito = LoteEscrito<TList, TEscritor>(versao, lidas);
    // An empty error text means the message is valid. The check is not fatal, so the elements are
    // compared even when the schema rejects the message.
    EXPECT_EQ(ErrosXSD(reescrito, VersaoTISSArquivo(versao)), QString());
    // The guides compared; the header carries the time of writing.
    const auto guias = [](const QString &m) {
        // filter keeps the lines containing this text anywhere, which leaves the elements below
        // guiasTISS and drops the rest of the envelope.
        return ElementosComValor(m).filter(QStringLiteral("guiasTISS/"));
    };
    const QStringList antes = guias(xml), depois = guias(reescrito);
    // With nothing to look for, the loop below would pass without having compared anything.
    EXPECT_FALSE(antes.isEmpty());
    // Decimals compare by value ("1.00" is "1.0000"); an element the writers
    // add (a total of zero) is no loss.
    const auto igual = [](const QString &a, const QString &b) {
        // The first "=" ends the path, as an element name can't contain one; a value may hold
        // further ones and stays whole.
        const qsizetype ia = a.indexOf(u'='), ib = b.indexOf(u'=');
        if (a.left(ia) != b.left(ib)) return false;
        const QByteArray va = a.mid(ia + 1).toUtf8(), vb = b.mid(ib + 1).toUtf8();
        // x and y are compared only after both texts were read as amounts. If either fails, as
        // free text with a full stop may, the values are compared as text.
        Currency x, y;
        // Decimals only: a code keeps its leading zeros ("0012345" is not "12345").
        if ((va.contains('.') || vb.contains('.')) && ParseTextoTISS::Dinheiro(va.constData(), x)
            && ParseTextoTISS::Dinheiro(vb.constData(), y))
            return x == y;
        return va == vb;
    };
    // j is the first rewritten line not yet used. Lines added by the writers are skipped, but
    // order counts: for A, B against A, T, B, A is found at 0 and j becomes 1, then B is found at
    // 2 and j becomes 3. Against B, A the B would be reported lost.
    qsizetype j = 0;
    for (const QString &e : antes) {
        qsizetype k = j;
        while (k < depois.size() && !igual(e, depois[k])) ++k;
        if (k == depois.size()) {
            // Just the first loss is reported, with the last rewritten line that did match to show
            // the place, or "início" when none had.
            ADD_FAILURE() << "perdido ao reescrever: " << e.toStdString() << " (depois de "
                          << (j > 0 ? depois[j - 1].toStdString() : std::string("início")) << ")";
            return;
        }
        // Moving past the match keeps one rewritten line from answering for two equal ones, so
        // duplicates must come back as often as they were written.
        j = k + 1;
    }
}

// A macro, so that the field's name can be both the member accessed and the text shown on failure.
// EXPECT rather than ASSERT lets one run list all the differing fields of an object.
#define CAMPO(a, b, campo) EXPECT_EQ((a).campo, (b).campo) << #campo

inline void CompararBeneficiario(const TBeneficiario &e, const TBeneficiario &l)
{
    CAMPO(e, l, NumeroCarteira);
    CAMPO(e, l, AtendimentoRN);
    CAMPO(e, l, Nome);
    CAMPO(e, l, NomeSocial);
    CAMPO(e, l, NumeroCNS);
    CAMPO(e, l, TipoIdentificador);
    CAMPO(e, l, Identificador);
    CAMPO(e, l, ValidadeCarteira);
}

inline void CompararPrestador(const TPrestadorServico &e, const TPrestadorServico &l, const char *quem)
{
    // The same fields are compared for several roles within one guide; the trace tells which of
    // them a failure belongs to.
    SCOPED_TRACE(quem);
    CAMPO(e, l, CNPJ);
    CAMPO(e, l, CPF);
    CAMPO(e, l, CodigoOperadora);
    CAMPO(e, l, Nome);
    CAMPO(e, l, SiglaConselho);
    CAMPO(e, l, NumeroConselho);
    CAMPO(e, l, UFConselho);
    CAMPO(e, l, CBOS);
    CAMPO(e, l, CNES);
}

inline void CompararProcedimento(const TProcedimento &e, const TProcedimento &l)
{
    CAMPO(e, l, Tabela);
    CAMPO(e, l, Codigo);
    CAMPO(e, l, Descricao);
}

inline void CompararItem(const TItemGuia &e, const TItemGuia &l)
{
    CAMPO(e, l, Sequencia);
    CAMPO(e, l, DataExecucao);
    CAMPO(e, l, HoraIni);
    CAMPO(e, l, HoraFim);
    CompararProcedimento(e.Procedimento, l.Procedimento);
    CAMPO(e, l, QuantidadeExecutada);
    CAMPO(e, l, ViaAcesso);
    CAMPO(e, l, TecnicaUtilizada);
    CAMPO(e, l, ReducaoAcrescimo);
    CAMPO(e, l, ValorUnitario);
    CAMPO(e, l, ValorTotal);
}

inline void CompararProcedimentos(const TItemGuiaEquipeList &e, const TItemGuiaEquipeList &l)
{
    // Guards the indexing below: with 3 expected and 2 read, l[2] would be past the end. ASSERT
    // returns from this function alone, so the caller goes on to its next comparison.
    ASSERT_EQ(e.Count(), l.Count());
    for (int i = 0; i < e.Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "procedimento " << i);
        CompararItem(*e[i], *l[i]);
        // A difference in team size also ends the comparison of the procedures that follow.
        ASSERT_EQ(e[i]->Equipe.Count(), l[i]->Equipe.Count());
        for (int k = 0; k < e[i]->Equipe.Count(); ++k) {
            CAMPO(*e[i]->Equipe[k], *l[i]->Equipe[k], GrauParticipacao);
            CompararPrestador(e[i]->Equipe[k]->Profissional, l[i]->Equipe[k]->Profissional, "membro");
        }
    }
}

inline void CompararDespesas(const TItemDespesaList &e, const TItemDespesaList &l)
{
    ASSERT_EQ(e.Count(), l.Count());
    for (int i = 0; i < e.Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "despesa " << i);
        const TItemDespesa &a = *e[i], &b = *l[i];
        CompararItem(a, b);
        CAMPO(a, b, Sequencia);
        CAMPO(a, b, UnidadeMedida);
        CAMPO(a, b, Codigo);
        CAMPO(a, b, RegistroANVISA);
        CAMPO(a, b, CodigoFabricante);
        CAMPO(a, b, AutorizacaoFuncionamento);
        CAMPO(a, b, CentroConsumo);
        CAMPO(a, b, ItemVinculado);
    }
}

// Holds the part common to the guide types. The comparisons of each type below call it first and
// then add their own fields, so a new field of TGuia belongs here.
inline void CompararGuia(const TGuia &e, const TGuia &l)
{
    CAMPO(e, l, RegistroANS);
    CAMPO(e, l, NumeroGuiaPrestador);
    CAMPO(e, l, NumeroGuiaOperadora);
    CAMPO(e, l, DataAutorizacao);
    CAMPO(e, l, Senha);
    CAMPO(e, l, DataValidadeSenha);
    CAMPO(e, l, AusenciaCodValidacao);
    CAMPO(e, l, CodValidacao);
    CompararBeneficiario(e.Beneficiario, l.Beneficiario);
    CompararPrestador(e.Executante, l.Executante, "Executante");
    CAMPO(e, l, Observacao);
}

inline void CompararSPSADT(const TGuiaSPSADT &e, const TGuiaSPSADT &l)
{
    CompararGuia(e, l);
    CAMPO(e, l, GuiaPrincipal);
    CompararPrestador(e.ContratadoSolicitante, l.ContratadoSolicitante, "ContratadoSolicitante");
    CompararPrestador(e.ProfissionalSolicitante, l.ProfissionalSolicitante, "ProfissionalSolicitante");
    CAMPO(e, l, DataSolicitacao);
    CAMPO(e, l, CaraterAtendimento);
    CAMPO(e, l, IndicacaoClinica);
    CAMPO(e, l, TipoAtendimento);
    CAMPO(e, l, IndicacaoAcidente);
    CAMPO(e, l, TipoConsulta);
    CAMPO(e, l, CoberturaEspecial);
    CAMPO(e, l, RegimeAtendimento);
    CAMPO(e, l, SaudeOcupacional);
    CAMPO(e, l, MotivoEncerramento);
    CompararProcedimentos(e.Procedimentos, l.Procedimentos);
    CompararDespesas(e.Despesas, l.Despesas);
}

inline void CompararConsulta(const TGuiaConsulta &e, const TGuiaConsulta &l)
{
    CompararGuia(e, l);
    CompararPrestador(e.Contratado, l.Contratado, "Contratado");
    CAMPO(e, l, IndicacaoAcidente);
    CAMPO(e, l, DataAtendimento);
    CAMPO(e, l, TipoConsulta);
    CAMPO(e, l, CoberturaEspecial);
    CAMPO(e, l, RegimeAtendimento);
    CAMPO(e, l, SaudeOcupacional);
    CompararProcedimento(e.Procedimento, l.Procedimento);
    CAMPO(e, l, ValorProcedimento);
}

inline void CompararHonorario(const TGuiaHonorarioIndividual &e, const TGuiaHonorarioIndividual &l)
{
    CompararGuia(e, l);
    CAMPO(e, l, GuiaSolicInternacao);
    CompararPrestador(e.LocalContratado, l.LocalContratado, "LocalContratado");
    CompararPrestador(e.ContratadoExecutante, l.ContratadoExecutante, "ContratadoExecutante");
    CAMPO(e, l, DataIniFaturamento);
    CAMPO(e, l, DataFimFaturamento);
    CAMPO(e, l, CaraterAtendimento);
    CompararProcedimentos(e.ProcedimentosRealizados, l.ProcedimentosRealizados);
    CAMPO(e, l, DataEmissaoGuia);
}

inline void CompararResumo(const TGuiaResumoInternacao &e, const TGuiaResumoInternacao &l)
{
    CompararGuia(e, l);
    CAMPO(e, l, NumeroGuiaSolicitacao);
    CAMPO(e, l, CaraterAtendimento);
    CAMPO(e, l, TipoFaturamento);
    CAMPO(e, l, DataIniFaturamento);
    CAMPO(e, l, HoraIniFaturamento);
    CAMPO(e, l, DataFimFaturamento);
    CAMPO(e, l, HoraFimFaturamento);
    CAMPO(e, l, TipoInternacao);
    CAMPO(e, l, RegimeInternacao);
    // A difference here returns before the diagnosis, procedures and expenses are compared. The
    // loop sets no trace, so a failure in it names the field but not the position of the
    // declaration.
    ASSERT_EQ(e.Declaracoes.Count(), l.Declaracoes.Count());
    for (int i = 0; i < e.Declaracoes.Count(); ++i) {
        CAMPO(*e.Declaracoes[i], *l.Declaracoes[i], DeclaracaoNascido);
        CAMPO(*e.Declaracoes[i], *l.Declaracoes[i], DiagnosticoObito);
        CAMPO(*e.Declaracoes[i], *l.Declaracoes[i], DeclaracaoObito);
        CAMPO(*e.Declaracoes[i], *l.Declaracoes[i], IndicacaoDORN);
    }
    CAMPO(e, l, Diagnostico);
    CAMPO(e, l, IndicadorAcidente);
    CAMPO(e, l, MotivoEncerramento);
    CompararProcedimentos(e.Procedimentos, l.Procedimentos);
    CompararDespesas(e.Despesas, l.Despesas);
}

inline void CompararOdonto(const TGuiaOdonto &e, const TGuiaOdonto &l)
{
    CompararGuia(e, l);
    CAMPO(e, l, NumeroGuiaPrincipal);
    CompararBeneficiario(e.BeneficiarioOdonto, l.BeneficiarioOdonto);
    // CompararBeneficiario sees just the fields shared with other guides, so those of the dental
    // beneficiary are compared here.
    CAMPO(e.BeneficiarioOdonto, l.BeneficiarioOdonto, Plano);
    CAMPO(e.BeneficiarioOdonto, l.BeneficiarioOdonto, Empresa);
    CAMPO(e.BeneficiarioOdonto, l.BeneficiarioOdonto, Telefone);
    CAMPO(e.BeneficiarioOdonto, l.BeneficiarioOdonto, Titular);
    CompararPrestador(e.ProfissionalSolicitante, l.ProfissionalSolicitante, "ProfissionalSolicitante");
    CompararPrestador(e.ProfissionalExecutante, l.ProfissionalExecutante, "ProfissionalExecutante");
    ASSERT_EQ(e.Procedimentos.Count(), l.Procedimentos.Count());
    for (int i = 0; i < e.Procedimentos.Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "procedimento " << i);
        const TItemGuiaOdonto &a = *e.Procedimentos[i], &b = *l.Procedimentos[i];
        CAMPO(a, b, Sequencia);
        CompararProcedimento(a.Procedimento, b.Procedimento);
        CAMPO(a, b, CodDente);
        CAMPO(a, b, CodRegiao);
        CAMPO(a, b, Face);
        CAMPO(a, b, QuantidadeExecutada);
        CAMPO(a, b, QuantidadeUS);
        CAMPO(a, b, ValorProcedimento);
        CAMPO(a, b, ValorFranquia);
        CAMPO(a, b, FranquiaInformada);
        CAMPO(a, b, Autorizado);
        CAMPO(a, b, DataExecucao);
    }
    CAMPO(e, l, DataTerminoTratamento);
    CAMPO(e, l, TipoAtendimento);
    CAMPO(e, l, TipoFaturamento);
    // The initial situation has its own guide numbers and beneficiary, compared apart from those
    // of the guide. It is reached only if the procedure counts above agreed.
    const TSituacaoInicial &si = e.SituacaoInicial, &sl = l.SituacaoInicial;
    CAMPO(si, sl, RegistroANS);
    CAMPO(si, sl, NumeroGuiaAnexo);
    CAMPO(si, sl, NumeroGuiaReferenciada);
    CAMPO(si, sl, NumeroGuiaOperadora);
    CompararBeneficiario(si.Beneficiario, sl.Beneficiario);
    ASSERT_EQ(si.SituacaoClinica.Count(), sl.SituacaoClinica.Count());
    for (int i = 0; i < si.SituacaoClinica.Count(); ++i) {
        CAMPO(*si.SituacaoClinica[i], *sl.SituacaoClinica[i], ElementoDentario);
        CAMPO(*si.SituacaoClinica[i], *sl.SituacaoClinica[i], CondicaoClinica);
    }
    CAMPO(si, sl, doencaPeriodontal);
    CAMPO(si, sl, alteracaoTecidoMole);
    CAMPO(si, sl, observacao);
}

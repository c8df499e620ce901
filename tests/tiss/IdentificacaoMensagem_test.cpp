// Identification of read messages (prefix, type, version, context, the
// family probes) and the reading of their header.
#include "LeituraFixture.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uTransacaoXMLReader.h"

namespace {
// A message under prefix p ("ans:", "tiss:" or ""), its version under the
// tag given, and the body as XML with "%" standing for the prefix.
std::unique_ptr<TDocumentoTISS> Mensagem(const QString &p, const QString &corpo, const QString &versao = "4.03.00",
                                         const QString &tagVersao = "Padrao", const QString &tipo = "ENVIO_LOTE_GUIAS")
{
    // chopped(1) drops the colon: "ans:" declares xmlns:ans, while an empty prefix declares the
    // default namespace, so unprefixed elements still belong to TISS.
    const QString ns = p.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + p.chopped(1);
    // Only a percent sign followed by a digit is a placeholder for arg(), so <%cabecalho> passes
    // through and <%%3> becomes "<%" plus the version tag. The five values go in with one call, so
    // percent signs inside the body are not taken for placeholders.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%mensagemTISS %1=\"http://www.ans.gov.br/padroes/tiss/schemas\">"
                                 "<%cabecalho><%identificacaoTransacao><%tipoTransacao>%2</%tipoTransacao>"
                                 "<%sequencialTransacao>000042</%sequencialTransacao>"
                                 "<%dataRegistroTransacao>2026-03-04</%dataRegistroTransacao>"
                                 "<%horaRegistroTransacao>07:08:09</%horaRegistroTransacao></%identificacaoTransacao>"
                                 "<%origem><%identificacaoPrestador><%CNPJ>11444777000161</%CNPJ></%identificacaoPrestador></%origem>"
                                 "<%destino><%registroANS>309222</%registroANS></%destino>"
                                 "<%%3>%4</%%3></%cabecalho>%5<%epilogo><%hash>abc123</%hash></%epilogo></%mensagemTISS>")
                      .arg(ns, tipo, tagVersao, versao, corpo);
    // arg() does not reduce a doubled percent sign. Any pair left is made single before the next
    // step, which would otherwise write the prefix twice, as in ans:ans:x.
    xml.replace(QStringLiteral("%%"), QStringLiteral("%"));
    // Must come after arg(), so that the body and the version tag get the prefix too. As a result
    // no text in a test message can hold a literal percent sign.
    xml.replace(u'%', p);
    return std::make_unique<TDocumentoTISS>(xml.toUtf8());
}

// Makes the body for Mensagem, with the percent signs still in place. Each name becomes an empty
// element, in list order; an empty list leaves guiasTISS present but without children.
QString Lote(const QStringList &guias)
{
    QString g;
    // The name is pasted in as it stands, so it may carry its own prefix or even a namespace
    // declaration after it, as some rows of the first test do.
    for (const QString &n : guias) g += QStringLiteral("<%1/>").arg(n);
    return QStringLiteral("<%prestadorParaOperadora><%loteGuias><%numeroLote>12</%numeroLote><%guiasTISS>") + g
           + QStringLiteral("</%guiasTISS></%loteGuias></%prestadorParaOperadora>");
}
} // namespace

TEST(TIdentificadorMensagem, TipoGuiaPorPrefixoEVersao)
{
    // primeira is the first guide of the lot. A percent sign there takes the prefix of the
    // message; a written prefix such as "ans:" stays, which is how a guide gets a prefix other
    // than that of its root.
    const struct {
        const char *prefixo;
        const char *primeira;
        const char *versao;
        const char *tagVersao;
        TTipoGuia tipo;
    } casos[] = {
        {"ans:", "%guiaSP-SADT", "4.03.00", "Padrao", TTipoGuia::tgSPSADT},
        {"ans:", "%guiaResumoInternacao", "3.05.00", "Padrao", TTipoGuia::tgResumoInternacao},
        {"ans:", "%guiaHonorarios", "3_05_00", "Padrao", TTipoGuia::tgHonorarioIndividual},
        {"ans:", "%guiaConsulta", "3.02.00", "versaoPadrao", TTipoGuia::tgConsulta},
        {"ans:", "%guiaOdonto", "3.02.01", "versaoPadrao", TTipoGuia::tgOdonto},
        {"tiss:", "%guiaConsulta", "4.01.00", "Padrao", TTipoGuia::tgConsulta},
        {"", "%guiaConsulta", "4.03.00", "Padrao", TTipoGuia::tgConsulta},
        {"", "%guiaOdonto", "4.03.00", "versaoPadrao", TTipoGuia::tgOdonto},
        // A guide under a prefix bound to no namespace is no TISS element; one
        // under another prefix bound to the TISS namespace is.
        {"tiss:", "ans:guiaConsulta", "4.01.00", "Padrao", TTipoGuia::tgNull},
        {"tiss:", "ans:guiaConsulta xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"", "4.01.00", "Padrao", TTipoGuia::tgConsulta},
        {"tiss:", "o:guiaConsulta xmlns:o=\"http://www.exemplo.com.br/outro\"", "4.01.00", "Padrao", TTipoGuia::tgNull},
        {"ans:", "%guiaRecursoGlosa", "4.01.00", "Padrao", TTipoGuia::tgNull},
        // Versions before 3.02.00, or no known version at all.
        {"ans:", "%guiaConsulta", "3.01.00", "Padrao", TTipoGuia::tgNull},
        {"ans:", "%guiaConsulta", "2.01.03", "versaoPadrao", TTipoGuia::tgNull},
        {"ans:", "%guiaConsulta", "4.3.0", "Padrao", TTipoGuia::tgNull},
        {"ans:", "%guiaConsulta", "4.03.00", "versao", TTipoGuia::tgNull},
    };
    for (const auto &c : casos) {
        const QString p = QString::fromLatin1(c.prefixo);
        const QString guia = QString::fromLatin1(c.primeira).replace(u'%', p);
        const auto doc = Mensagem(p, Lote({guia}), QString::fromLatin1(c.versao), QString::fromLatin1(c.tagVersao));
        EXPECT_EQ(TIdentificadorMensagem::TipoGuia(*doc), c.tipo) << c.prefixo << c.primeira << " " << c.versao;
        // The prefix is returned with its colon, or empty when there is none. It is checked on the
        // tgNull rows too, since it does not depend on the version or the guide being recognised.
        EXPECT_EQ(TIdentificadorMensagem::RootNameSpace(*doc), p);
    }
    // The first guide decides for the whole lot.
    EXPECT_EQ(TIdentificadorMensagem::TipoGuia(*Mensagem("ans:", Lote({"ans:guiaSP-SADT", "ans:guiaConsulta"}))),
              TTipoGuia::tgSPSADT);
    // No guiasTISS: no family; an empty one or a broken path is an error naming the path.
    EXPECT_EQ(TIdentificadorMensagem::TipoGuia(*Mensagem("ans:", "<ans:prestadorParaOperadora><ans:loteGuias/>"
                                                                 "</ans:prestadorParaOperadora>")),
              TTipoGuia::tgNull);
    // The element is there but has no first guide to decide by, so this is an error and not
    // tgNull.
    EXPECT_THROW(TIdentificadorMensagem::TipoGuia(*Mensagem("ans:", Lote({}))), EElementoAusente);
    // EXPECT_THROW would not give access to the path, so the exception is caught by hand and
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        TIdentificadorMensagem::TipoGuia(*Mensagem("ans:", "<ans:prestadorParaOperadora/>"));
        ADD_FAILURE();
    } catch (const EElementoAusente &e) {
        // The path runs from the root to the first missing element and stops there; guiasTISS,
        // which would come next, is not named. The prefixes are those of the document.
        EXPECT_EQ(e.Caminho(), QStringLiteral("ans:mensagemTISS/ans:prestadorParaOperadora/ans:loteGuias"));
    }
}

TEST(TIdentificadorMensagem, VersaoTipoEContexto)
{
    // Underscores and the older tag are used together to show that neither gets in the way of the
    // version.
    const auto d = Mensagem("ans:", Lote({"ans:guiaConsulta"}), "3_05_00", "versaoPadrao");
    EXPECT_EQ(TIdentificadorMensagem::Versao(*d), QStringLiteral("3_05_00"));
    // Versao gives the text as written, while this gives the number: 3, 05 and 00 become 350, the
    // form used in the strategy context.
    EXPECT_EQ(TIdentificadorMensagem::VersaoAsInteger(*d), 350);
    EXPECT_EQ(TIdentificadorMensagem::Tipo(*d), QStringLiteral("ENVIO_LOTE_GUIAS"));
    EXPECT_EQ(TIdentificadorMensagem::Hash(*d), QStringLiteral("abc123"));
    EXPECT_EQ(TIdentificadorMensagem::NumeroLoteGuia(*d), QStringLiteral("12"));
    const TStrategyContext c = TIdentificadorMensagem::StrategyContext(*d);
    EXPECT_EQ(c.FVersao, 350);
    EXPECT_EQ(c.FMensagem, QStringLiteral("ENVIO_LOTE_GUIAS"));
    EXPECT_EQ(c.FSentido, QStringLiteral("PSOP"));
    // Comes from the destination, as an integer. The origin of the test message has only a CNPJ.
    EXPECT_EQ(c.FRegistroANS, 309222);

    // The body is empty and the parties are the same as before, so the changed direction can only
    // come from the transaction type.
    const TStrategyContext r = TIdentificadorMensagem::StrategyContext(
        *Mensagem("", "", "4.03.00", "Padrao", "PROTOCOLO_RECEBIMENTO"));
    EXPECT_EQ(r.FSentido, QStringLiteral("OPPS"));
    // An unknown type leaves the direction empty and raises no error.
    EXPECT_EQ(TIdentificadorMensagem::StrategyContext(*Mensagem("tiss:", "", "4.03.00", "Padrao", "OUTRA")).FSentido,
              QString());
    // Without a header nothing can be said of the message.
    const TDocumentoTISS semCabecalho(QByteArray("<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"/>"));
    EXPECT_THROW(TIdentificadorMensagem::StrategyContext(semCabecalho), EElementoAusente);
    EXPECT_THROW(TIdentificadorMensagem::Versao(semCabecalho), EElementoAusente);
}

// Runs each probe on small bodies in which only the deciding element changes. An unknown child
// gives the null value of the family, except in monitoring, which has a value of its own for it;
// what a missing or empty container does depends on the probe.
TEST(TIdentificadorMensagem, ContainersDeCadaSonda)
{
    using TA = TTipoAnexo;
    using TS = TTipoSolicitacao;
    using TP = TTipoProtocoloRecebimento;
    using TR = TTipoRespostaSolicitacao;
    using TSA = TTipoSituacaoAutorizacao;
    // arg() replaces %1 and leaves the other percent sign, so "x" gives <%x/>; Mensagem then turns
    // that sign into the prefix.
    const QString anexos = "<%prestadorParaOperadora><%loteAnexos><%AnexosGuiasTISS><%%1/></%AnexosGuiasTISS>"
                           "</%loteAnexos></%prestadorParaOperadora>";
    const QString solic = "<%prestadorParaOperadora><%solicitacaoProcedimento><%%1/></%solicitacaoProcedimento>"
                          "</%prestadorParaOperadora>";
    // Here %1 stands for a whole fragment, not a name, so an error element, a filled protocolo or
    // nothing at all can be put inside.
    const QString recebimento = "<%operadoraParaPrestador><%recebimentoLote>%1</%recebimentoLote></%operadoraParaPrestador>";
    const QString protocolo = "<%protocoloRecebimento><%detalheProtocolo><%dadosGuiasProtocolo><%%1/>"
                              "</%dadosGuiasProtocolo></%detalheProtocolo></%protocoloRecebimento>";
    const QString situacao = "<%operadoraParaPrestador><%situacaoProtocolo><%situacaoDoProtocolo><%lote><%detalheLote>"
                             "<%guiasTISS><%%1/></%guiasTISS></%detalheLote></%lote></%situacaoDoProtocolo>"
                             "</%situacaoProtocolo></%operadoraParaPrestador>";
    // %2 is the container and %1 its child, because the same replies are tested under
    // autorizacaoServicos and under situacaoAutorizacao.
    const QString autorizacao = "<%operadoraParaPrestador><%%2><%%1/></%%2></%operadoraParaPrestador>";
    // Everything below is repeated for two prefixes and for none, and the trace adds the prefix to
    // any failure message.
    for (const QString &p : {QStringLiteral("ans:"), QStringLiteral("tiss:"), QString()}) {
        SCOPED_TRACE(p.toStdString());
        // The document returned is a temporary that lasts to the end of the full expression. That
        // is enough here because the probes answer with enum values, not with nodes of the
        // document.
        const auto m = [&](const QString &corpo, const QString &versao = "4.03.00") {
            return Mensagem(p, corpo, versao);
        };
        EXPECT_EQ(TIdentificadorMensagem::TipoAnexo(*m(anexos.arg("anexoSituacaoInicial"))), TA::taOdonto);
        EXPECT_EQ(TIdentificadorMensagem::TipoAnexo(*m(anexos.arg("anexoSolicitacaoRadio"))), TA::taRadioterapia);
        EXPECT_EQ(TIdentificadorMensagem::TipoAnexo(*m(anexos.arg("anexoSolicitacaoQuimio"))), TA::taQuimioterapia);
        EXPECT_EQ(TIdentificadorMensagem::TipoAnexo(*m(anexos.arg("anexoSolicitacaoOPME"))), TA::taOPME);
        // Same body as the line above with an older version: the version alone turns a known annex
        // into taNull.
        EXPECT_EQ(TIdentificadorMensagem::TipoAnexo(*m(anexos.arg("anexoSolicitacaoOPME"), "3.01.00")), TA::taNull);
        EXPECT_EQ(TIdentificadorMensagem::TipoSolicitacao(*m(solic.arg("solicitacaoSP-SADT"))), TS::tsSPSADT);
        EXPECT_EQ(TIdentificadorMensagem::TipoSolicitacao(*m(solic.arg("solicitacaoInternacao"))), TS::tsInternacao);
        EXPECT_EQ(TIdentificadorMensagem::TipoSolicitacao(*m(solic.arg("solicitacaoProrrogacao"))), TS::tsProrrogacao);
        EXPECT_EQ(TIdentificadorMensagem::TipoSolicitacao(*m(solic.arg("solicitacaoOdontologia"))), TS::tsOdonto);
        EXPECT_EQ(TIdentificadorMensagem::TipoSolicitacao(*m(solic.arg("outra"))), TS::tsNull);
        // Monitoring has no version rule.
        EXPECT_EQ(TIdentificadorMensagem::TipoMonitoramento(*m("<%Mensagem><%operadoraParaANS/></%Mensagem>", "1.00.00")),
                  TTipoMonitoramento::tmnOperadoraANS);
        EXPECT_EQ(TIdentificadorMensagem::TipoMonitoramento(*m("<%Mensagem><%ansParaOperadora/></%Mensagem>")),
                  TTipoMonitoramento::tmnANSOperadora);
        // An unknown child of Mensagem is tmnErro, while a message without Mensagem, checked next,
        // is tmnNull.
        EXPECT_EQ(TIdentificadorMensagem::TipoMonitoramento(*m("<%Mensagem><%outro/></%Mensagem>")),
                  TTipoMonitoramento::tmnErro);
        EXPECT_EQ(TIdentificadorMensagem::TipoMonitoramento(*m("")), TTipoMonitoramento::tmnNull);
        EXPECT_EQ(TIdentificadorMensagem::TipoProtocoloRecebimento(*m(recebimento.arg("<%mensagemErro/>"))), TP::tprErro);
        // The inner arg() runs first, so no placeholder is left in the fragment when it goes into
        // recebimento.
        EXPECT_EQ(TIdentificadorMensagem::TipoProtocoloRecebimento(*m(recebimento.arg(protocolo.arg("dadosGuias")))),
                  TP::tprMedico);
        EXPECT_EQ(TIdentificadorMensagem::TipoProtocoloRecebimento(*m(recebimento.arg(protocolo.arg("dadosGuiasOdonto")))),
                  TP::tprOdonto);
        EXPECT_EQ(TIdentificadorMensagem::TipoProtocoloRecebimento(*m(recebimento.arg(protocolo.arg("x")))), TP::tprNull);
        // An empty recebimentoLote is an error, whereas the unknown leaf just above gives only
        // tprNull.
        EXPECT_THROW(TIdentificadorMensagem::TipoProtocoloRecebimento(*m(recebimento.arg(""))), EElementoAusente);
        EXPECT_EQ(TIdentificadorMensagem::TipoSituacaoProtocolo(
                      *m("<%operadoraParaPrestador><%situacaoProtocolo><%mensagemErro/></%situacaoProtocolo>"
                         "</%operadoraParaPrestador>")),
                  TP::tprErro);
        // The error element can stand at two depths with different results: directly under
        // situacaoProtocolo it is tprErro, inside lote it is tprErro2.
        EXPECT_EQ(TIdentificadorMensagem::TipoSituacaoProtocolo(
                      *m("<%operadoraParaPrestador><%situacaoProtocolo><%situacaoDoProtocolo><%lote><%mensagemErro/>"
                         "</%lote></%situacaoDoProtocolo></%situacaoProtocolo></%operadoraParaPrestador>")),
                  TP::tprErro2);
        EXPECT_EQ(TIdentificadorMensagem::TipoSituacaoProtocolo(*m(situacao.arg("guiasMedicas"))), TP::tprMedico);
        EXPECT_EQ(TIdentificadorMensagem::TipoSituacaoProtocolo(*m(situacao.arg("guiasOdonto"))), TP::tprOdonto);
        // guiasOdonto was recognised one line above; with version 2.02.03 the answer is tprNull.
        EXPECT_EQ(TIdentificadorMensagem::TipoSituacaoProtocolo(*m(situacao.arg("guiasOdonto"), "2.02.03")), TP::tprNull);
        // Both authorisation probes know the same child names but answer with their own enum,
        // hence two expected values per row.
        const struct {
            const char *filho;
            TR r;
            TSA s;
        } respostas[] = {{"mensagemErro", TR::trsErro, TSA::tsaErro},
                         {"autorizacaoInternacao", TR::trsInternacao, TSA::tsaInternacao},
                         {"autorizacaoServico", TR::trsServico, TSA::tsaServico},
                         {"autorizacaoProrrogacao", TR::trsProrrogacao, TSA::tsaProrrogacao},
                         {"autorizacaoServicoOdonto", TR::trsServicoOdonto, TSA::tsaServicoOdonto},
                         {"outra", TR::trsNull, TSA::tsaNull}};
        for (const auto &r : respostas) {
            EXPECT_EQ(TIdentificadorMensagem::TipoRespostaSolicitacao(
                          *m(autorizacao.arg(r.filho, "autorizacaoServicos"))),
                      r.r)
                << r.filho;
            EXPECT_EQ(TIdentificadorMensagem::TipoSituacaoAutorizacao(
                          *m(autorizacao.arg(r.filho, "situacaoAutorizacao"))),
                      r.s)
                << r.filho;
        }
        // Without its container this probe throws, while TipoMonitoramento answers tmnNull to the
        // same empty body.
        EXPECT_THROW(TIdentificadorMensagem::TipoRespostaSolicitacao(*m("")), EElementoAusente);
    }
}

TEST(TTransacaoXMLReader, CabecalhoDaMensagem)
{
    // One object takes every read of this test, so a field that Read failed to reset would show up
    // in a later check.
    TTransacao t;
    // The context is left at its defaults: a single reader handles versions 3.02.00 and 4.03.00
    // and takes the version from the message.
    const auto leitor = TTransacaoXMLReaderFactory::NewTransacaoXMLReader(TStrategyContext());
    for (const QString &p : {QStringLiteral("ans:"), QString()}) {
        // The document is destroyed at the end of this statement and the fields are checked
        // afterwards, so t must hold copies and nothing that points into the document.
        leitor->Read(&t, Mensagem(p, "", "3.02.00", "versaoPadrao")->Raiz(), true);
        EXPECT_EQ(t.Tipo, QStringLiteral("ENVIO_LOTE_GUIAS"));
        // Kept as text: the leading zeros would be lost in a number.
        EXPECT_EQ(t.Sequencia, QStringLiteral("000042"));
        EXPECT_EQ(t.Data, QDate(2026, 3, 4));
        EXPECT_EQ(t.Hora, QTime(7, 8, 9));
        EXPECT_EQ(t.Origem.CNPJ, QStringLiteral("11444777000161"));
        EXPECT_EQ(t.Origem.CPF, QString());
        // A party has only the identifiers found in the message. The others read as empty text or
        // 0.
        EXPECT_EQ(t.Origem.RegistroANS, 0);
        EXPECT_EQ(t.Destino.RegistroANS, 309222);
        EXPECT_EQ(t.Destino.CNPJ, QString());
        EXPECT_EQ(t.Versao, QStringLiteral("3.02.00"));
        EXPECT_EQ(t.Hash, QStringLiteral("abc123"));
    }
    // The version named Padrao reads too; a second message leaves nothing of the first.
    const auto sem = std::make_unique<TDocumentoTISS>(QByteArray(
        "<ans:m xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:cabecalho><ans:identificacaoTransacao><ans:tipoTransacao>X</ans:tipoTransacao>"
        "</ans:identificacaoTransacao><ans:Padrao>4.03.00</ans:Padrao></ans:cabecalho></ans:m>"));
    // The root is called m here, so the reader does not rely on its name. The sequence, date,
    // parties and hash are missing and must end up empty, not with the values of the previous
    // message and not as an error.
    leitor->Read(&t, sem->Raiz(), true);
    EXPECT_EQ(t.Tipo, QStringLiteral("X"));
    EXPECT_EQ(t.Sequencia, QString());
    EXPECT_FALSE(t.Data.isValid());
    EXPECT_EQ(t.Destino.RegistroANS, 0);
    EXPECT_EQ(t.Versao, QStringLiteral("4.03.00"));
    EXPECT_EQ(t.Hash, QString());

    // A header the project wrote reads back its parties and sequence.
    const auto escrita = DocumentoDe(LoteDeGuias(430, QString()));
    leitor->Read(&t, escrita->Raiz(), true);
    EXPECT_EQ(t.Sequencia, QStringLiteral("77"));
    // The written message identifies the provider by its code at the insurer, the identifier not
    // covered by the hand-made headers above.
    EXPECT_EQ(t.Origem.CodigoNaOperadora, QStringLiteral("4068"));
    EXPECT_EQ(t.Destino.RegistroANS, 309222);
    EXPECT_EQ(t.Versao, QStringLiteral("4.03.00"));
    // Only the length is checked, 32 characters, as in an MD5 digest written in hexadecimal.
    EXPECT_EQ(t.Hash.size(), 32);

    const TDocumentoTISS semIdentificacao(QByteArray("<ans:m xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:cabecalho/></ans:m>"));
    // The identificacaoTransacao block itself is required, although the elements inside it may be
    // missing, as the message with root m showed.
    EXPECT_THROW(leitor->Read(&t, semIdentificacao.Raiz(), true), EElementoAusente);
    // The sequence is text, as the schema has it: an empty one reads empty, the preview goes on.
    const TDocumentoTISS sequenciaVazia(QByteArray(
        "<ans:m xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:cabecalho><ans:identificacaoTransacao><ans:sequencialTransacao/>"
        "</ans:identificacaoTransacao></ans:cabecalho></ans:m>"));
    leitor->Read(&t, sequenciaVazia.Raiz(), true);
    EXPECT_EQ(t.Sequencia, QString());
}

TEST(TIdentificadorMensagem, LeiturasDoCabecalhoENomesLocais)
{
    for (const QString &p : {QStringLiteral("ans:"), QStringLiteral("tiss:"), QString()}) {
        SCOPED_TRACE(p.toStdString());
        const auto d = Mensagem(p, Lote({"%guiaConsulta"}));
        // The origin has a CNPJ and no other identifier, so that is its code; the destination is
        // known by its ANS registration, given as text.
        EXPECT_EQ(TIdentificadorMensagem::CodigoOrigem(*d), QStringLiteral("11444777000161"));
        EXPECT_EQ(TIdentificadorMensagem::CodigoDestino(*d), QStringLiteral("309222"));
        // Date and time come back as the text of the message, not as the QDate and QTime that the
        // transaction reader gives.
        EXPECT_EQ(TIdentificadorMensagem::DataTransacao(*d), QStringLiteral("2026-03-04"));
        EXPECT_EQ(TIdentificadorMensagem::HoraTransacao(*d), QStringLiteral("07:08:09"));
        EXPECT_EQ(TIdentificadorMensagem::SequencialTransmissao(*d), QStringLiteral("000042"));
        // Empty although the message has a hash in its epilogo: this one looks directly under the
        // root, as the document with H1 below shows.
        EXPECT_EQ(TIdentificadorMensagem::HashWS(*d), QString());
        TOrigemDestino o;
        // A value set beforehand proves that the call resets what the message does not give: 5
        // must become 0.
        o.RegistroANS = 5;
        TIdentificadorMensagem::OrigemMensagem(*d, o);
        EXPECT_EQ(o.CNPJ, QStringLiteral("11444777000161"));
        EXPECT_EQ(o.RegistroANS, 0);
        // The same record is filled again, so the CNPJ of the origin has to be gone afterwards.
        TIdentificadorMensagem::DestinoMensagem(*d, o);
        EXPECT_EQ(o.CNPJ, QString());
        EXPECT_EQ(o.RegistroANS, 309222);
    }
    // The party codes answer empty where the others fail.
    const TDocumentoTISS semCabecalho(QByteArray("<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:hash>H1</ans:hash></ans:mensagemTISS>"));
    EXPECT_EQ(TIdentificadorMensagem::CodigoOrigem(semCabecalho), QString());
    EXPECT_THROW(TIdentificadorMensagem::DataTransacao(semCabecalho), EElementoAusente);
    EXPECT_EQ(TIdentificadorMensagem::HashWS(semCabecalho), QStringLiteral("H1"));

    EXPECT_EQ(TIdentificadorMensagem::LocalName(QStringLiteral("ans:guiaConsulta")), QStringLiteral("guiaConsulta"));
    // The cut is at the last colon, so a:b:c gives c and not b:c.
    EXPECT_EQ(TIdentificadorMensagem::LocalName(QStringLiteral("a:b:c")), QStringLiteral("c"));
    EXPECT_EQ(TIdentificadorMensagem::LocalName(QStringLiteral("semPrefixo")), QStringLiteral("semPrefixo"));
    const TDocumentoTISS d(QByteArray("<a:r xmlns:a=\"x\" xmlns:b=\"y\">texto<b:Cabecalho/><a:cabecalho/></a:r>"));
    // Case and prefix are both ignored and the text before the elements is skipped. The first
    // match in document order wins, so b:Cabecalho is found although a:cabecalho has the prefix of
    // the root and the closer spelling.
    EXPECT_EQ(QString::fromUtf8(TIdentificadorMensagem::FindChildByLocalName(d.Raiz(), QStringLiteral("CABECALHO")).name()),
              QStringLiteral("b:Cabecalho"));
    // A null node in gives a null node out, so lookups can be chained without a check at each
    // step.
    EXPECT_FALSE(TIdentificadorMensagem::FindChildByLocalName(pugi::xml_node(), QStringLiteral("cabecalho")));
}

TEST(TIdentificadorMensagem, CabecalhoESondasDeWebService)
{
    // A web-service request: the header under its own prefix, the body beside it.
    const TDocumentoTISS ws(QByteArray(
        "<s:loteGuiasWS xmlns:s=\"http://www.ans.gov.br/padroes/tiss/schemas\"><s:cabecalho><s:identificacaoTransacao><s:tipoTransacao>ENVIO_LOTE_GUIAS"
        "</s:tipoTransacao><s:sequencialTransacao>9</s:sequencialTransacao><s:dataRegistroTransacao>2026-01-02"
        "</s:dataRegistroTransacao><s:horaRegistroTransacao>03:04:05</s:horaRegistroTransacao></s:identificacaoTransacao>"
        "<s:falhaNegocio>5001</s:falhaNegocio><s:origem><s:identificacaoPrestador><s:CPF>12345678909</s:CPF>"
        "</s:identificacaoPrestador></s:origem><s:destino><s:registroANS>309222</s:registroANS></s:destino>"
        "<s:Padrao>4.03.00</s:Padrao><s:loginSenhaPrestador><s:loginPrestador>u</s:loginPrestador>"
        "<s:senhaPrestador>p</s:senhaPrestador></s:loginSenhaPrestador></s:cabecalho>"
        "<s:loteGuias><s:guiasTISS><s:guiaOdonto/></s:guiasTISS></s:loteGuias>"
        "<s:loteAnexo><s:AnexosGuiasTISS><s:anexoSolicitacaoOPME/></s:AnexosGuiasTISS></s:loteAnexo>"
        "<s:solicitacaoProcedimento><s:solicitacaoInternacao/></s:solicitacaoProcedimento></s:loteGuiasWS>"));
    // Takes a node and not a document, and finds the header directly under it whatever that
    // element is called.
    const TCabecalhoTransacaoWS c = TIdentificadorMensagem::CabecalhoTransacao(ws.Raiz());
    EXPECT_EQ(c.IdentificacaoTransacao.TipoTransacao, QStringLiteral("ENVIO_LOTE_GUIAS"));
    EXPECT_EQ(c.IdentificacaoTransacao.SequencialTransacao, QStringLiteral("9"));
    EXPECT_EQ(c.IdentificacaoTransacao.HoraRegistroTransacao, QStringLiteral("03:04:05"));
    EXPECT_EQ(c.falhaNegocio, QStringLiteral("5001"));
    EXPECT_EQ(c.Origem.IdentificacaoPrestador.CPF, QStringLiteral("12345678909"));
    // Text in this record, so a missing registration is an empty string, not the 0 of TTransacao.
    EXPECT_EQ(c.Origem.RegistroANS, QString());
    EXPECT_EQ(c.Destino.RegistroANS, QStringLiteral("309222"));
    EXPECT_EQ(c.Padrao, QStringLiteral("4.03.00"));
    EXPECT_EQ(c.loginSenhaPrestador.loginPrestador, QStringLiteral("u"));
    EXPECT_EQ(c.loginSenhaPrestador.senhaPrestador, QStringLiteral("p"));
    // The web-service probes start at the root, with no prestadorParaOperadora between it and the
    // lot. The request holds a guide lot, an annex lot and a procedure request side by side, so
    // every probe must follow its own container and ignore the other two.
    EXPECT_EQ(TIdentificadorMensagem::TipoGuiaWS(ws.Raiz()), TTipoGuia::tgOdonto);
    // The container is loteAnexo here, not the loteAnexos of the ordinary message.
    EXPECT_EQ(TIdentificadorMensagem::TipoAnexoWS(ws.Raiz()), TTipoAnexo::taOPME);
    EXPECT_EQ(TIdentificadorMensagem::TipoSolicitacaoWS(ws.Raiz()), TTipoSolicitacao::tsInternacao);

    // No header gives the empty record; a leaf of identificacaoTransacao missing fails.
    const TDocumentoTISS vazio(QByteArray("<s:r xmlns:s=\"http://www.ans.gov.br/padroes/tiss/schemas\"><s:loteGuias/></s:r>"));
    EXPECT_EQ(TIdentificadorMensagem::CabecalhoTransacao(vazio.Raiz()).IdentificacaoTransacao.TipoTransacao, QString());
    // loteGuias without guiasTISS means no family, the same answer as TipoGuia gives for an
    // ordinary message.
    EXPECT_EQ(TIdentificadorMensagem::TipoGuiaWS(vazio.Raiz()), TTipoGuia::tgNull);
    // No loteAnexo at all is an error here.
    EXPECT_THROW(TIdentificadorMensagem::TipoAnexoWS(vazio.Raiz()), EElementoAusente);
    const TDocumentoTISS semLeaf(QByteArray(
        "<s:r xmlns:s=\"http://www.ans.gov.br/padroes/tiss/schemas\"><s:cabecalho><s:identificacaoTransacao><s:tipoTransacao>X</s:tipoTransacao>"
        "</s:identificacaoTransacao></s:cabecalho></s:r>"));
    // Stricter than the transaction reader: a header with only tipoTransacao is read there with
    // the rest empty, but here the missing sequence, date and time raise an error.
    EXPECT_THROW(TIdentificadorMensagem::CabecalhoTransacao(semLeaf.Raiz()), EElementoAusente);
}

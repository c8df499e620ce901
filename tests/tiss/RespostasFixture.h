/*
 * Builds insurer-to-provider messages as text, for tests that read them back. Small functions
 * return one XML fragment each, made with E(), and larger ones nest them into a body;
 * MensagemOperadora wraps that body in a full message, and MENSAGEM_VALIDA checks it, saves it and
 * hands it on as a document. The version travels down the calls as v, and builders compare it with
 * limits such as 340, 400 or 430 to add, drop, rename or move elements, an empty QString meaning
 * that an element is left out. The builders share no changing state, so they can be called in any
 * order.
 */
#pragma once
// Hand-built answers of the insurer, one builder per message type, each
// written for the TISS version given with the elements and order its schema
// asks for, so that every one validates against that version's XSD.

#include "LeituraFixture.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/writers/uBaseEncoder.h"

#include <QRegularExpression>

// A whole insurer-to-provider message around the body given.
class TMensagemOperadoraTeste : public TMensagemTISSEncoder {
public:
    using TMensagemTISSEncoder::TMensagemTISSEncoder;
    QString Corpo;

protected:
    void PreencherCorpo() override
    {
        FXML.Append(QStringLiteral("<ans:operadoraParaPrestador>") + Corpo + QStringLiteral("</ans:operadoraParaPrestador>"));
    }
};

// Turns a body into a complete message with fixed ends and sequence 91, so that messages differ
// only in version, type and body. tipo and corpo have to fit each other; nothing here compares
// them.
inline QString MensagemOperadora(int versao, const QString &tipo, const QString &corpo)
{
    TStrategyContext c;
    c.FVersao = versao;
    c.SetMensagem(tipo);
    TOrigemDestino origem, destino;
    origem.RegistroANS = 5711;
    destino.CodigoNaOperadora = QStringLiteral("4068");
    TMensagemOperadoraTeste m(c);
    // The encoder is given addresses, not copies, so origem and destino have to outlive the
    // GetMensagem call below; the finished text is returned by value.
    m.Origem = &origem;
    m.Destino = &destino;
    m.Sequencia = 91;
    m.Corpo = corpo;
    return m.GetMensagem();
}

// "<ans:a>b</ans:a>" for each pair, in order.
inline QString E(const char *nome, const QString &valor)
{
    // Both arguments are filled in by one call of arg, so a percent sign followed by a digit
    // inside valor is left alone; chained calls would replace it. valor is not escaped, because it
    // is often markup from nested E calls, so plain text with & or < has to be given already
    // escaped.
    return QStringLiteral("<ans:%1>%2</ans:%1>").arg(QLatin1String(nome), valor);
}
inline QString E(const char *nome, const char *valor) { return E(nome, QString::fromUtf8(valor)); }

namespace Resposta {

inline QString Procedimento(const char *nome = "procedimento", const char *codigo = "10101012")
{
    // The wrapper's name is a parameter because the same three elements appear as procedimento,
    // identificacao or procSolic in different messages; table 22 and the description stay the same
    // whatever the code.
    return E(nome, E("codigoTabela", "22") + E("codigoProcedimento", codigo) + E("descricaoProcedimento", "CONSULTA EM CONSULTORIO"));
}

inline QString DadosAutorizacao(int v)
{
    // From 340 two elements come in between the insurer's guide number and the date, so at 333
    // dataAutorizacao follows numeroGuiaOperadora directly. Order counts for the schema, so a new
    // element must go in at its place and not at the end.
    return E("dadosAutorizacao", E("numeroGuiaPrestador", "G-1001") + E("numeroGuiaOperadora", "OP-77") +
                                     (v >= 340 ? E("ausenciaCodValidacao", "01") + E("codValidacao", "VAL99") : QString()) +
                                     E("dataAutorizacao", "2026-03-01") + E("senha", "SENHA42") +
                                     E("dataValidadeSenha", "2026-04-01"));
}

// ct_contratadoDados: from 4.00.00 without the name.
inline QString Contratado(int v, const char *nome = "dadosContratado")
{
    // The wrapper's name changes with the message, dadosContratado or dadosPrestador for instance,
    // but the limit at 400 holds for all of them.
    return E(nome, E("codigoPrestadorNaOperadora", "4068") + (v < 400 ? E("nomeContratado", "CLINICA BOA VISTA") : QString()));
}

inline QString BeneficiarioDados(int v)
{
    // From 400 this holds just the card number and atendimentoRN. Callers that still need the name
    // then, such as CorpoAutorizacao and AnexoOPME, write it themselves right after this element.
    return E("dadosBeneficiario", E("numeroCarteira", "0001234500") + E("atendimentoRN", "N") +
                                      (v < 400 ? E("nomeBeneficiario", "MARIA DA SILVA") + E("numeroCNS", "898001234567890")
                                               : QString()));
}

inline QString MotivoNegativa(const char *codigo, const char *texto)
{
    return E("motivoNegativa", E("codigoGlosa", codigo) + E("descricaoGlosa", texto));
}

// The answer's own denial reasons: ct_motivoGlosa up to 3.05.00, bare codes after.
inline QString MotivosResposta(int v)
{
    if (v >= 400) return E("motivosNegativa", E("codigoGlosa", "1001") + E("codigoGlosa", "1801"));
    return E("motivosNegativa", MotivoNegativa("1001", "CARTEIRA INVALIDA") + MotivoNegativa("1801", "PROCEDIMENTO INVALIDO"));
}

inline QString ServicoAutorizado(int v, int seq, const char *qtdSol, const char *qtdAut, const char *valor)
{
    // Quantities and the granted value come from the caller, the value asked is fixed: the first
    // item of CorpoAutorizacao gets 1 of 2, for 75.00 of 150.00. seq is dropped below 340. The
    // reason keeps its description at all versions, unlike those of the answer as a whole.
    return E("servicoAutorizado", (v >= 340 ? E("sequencialItem", QString::number(seq)) : QString()) + Procedimento() +
                                      E("quantidadeSolicitada", qtdSol) + E("quantidadeAutorizada", qtdAut) +
                                      E("valorSolicitado", "150.00") + E("valorAutorizado", valor) +
                                      E("opcaoFabricante", "1") + E("registroANVISA", "ANV1") +
                                      E("codigoRefFabricante", "REF1") + E("autorizacaoFuncionamento", "AF1") +
                                      E("motivosNegativa", MotivoNegativa("1802", "QUANTIDADE ACIMA")));
}

inline QString DiagnosticoOncologico(const char *nome)
{
    // Two CID codes in a row show up a reader that would keep just one. Chemotherapy and
    // radiotherapy share this content and differ in the wrapper and in what follows it.
    return E(nome, E("dataDiagnostico", "2026-01-10") + E("diagnosticoCID", "C50") + E("diagnosticoCID", "C51") +
                       E("estadiamento", "2") + E("finalidade", "1") + E("ecog", "1") +
                       E("diagnosticoHispatologico", "CARCINOMA") + E("infoRelevantes", "NADA"));
}

inline QString Medico()
{
    return E("medicoSolicitante", E("nomeProfissional", "DR JOSE") + E("telefoneProfissional", "1133334444") +
                                      E("emailProfissional", "jose@ex.com"));
}

inline QString AnexoQuimio(int v, const char *nome = "autorizacaoQuimio")
{
    // Three parts start at 331: tumor with its two neighbours, unidadeMedida and diasCicloAtual.
    // At 400 numeroCNS gives its place to nomeSocialBeneficiario while nomeBeneficiario stays, so
    // the annex names the patient at all versions even though dadosBeneficiario stops doing so.
    return E(nome,
             DadosAutorizacao(v) + E("numeroCarteira", "0001234500") + E("statusSolicitacao", "1") +
                 E("nomeBeneficiario", "MARIA DA SILVA") +
                 (v < 400 ? E("numeroCNS", "898001234567890") : E("nomeSocialBeneficiario", "MARIA S")) +
                 E("dadosComplementaresBeneficiario", E("peso", "70.50") + E("altura", "170.00") +
                                                          E("superficieCorporal", "1.80") + E("idade", "45") +
                                                          E("sexo", "3")) +
                 Medico() +
                 E("diagnosticoOncologicoQuimioterapia",
                   DiagnosticoOncologico("diagQuimio") +
                       (v >= 331 ? E("tumor", "1") + E("nodulo", "1") + E("metastase", "1") : QString()) +
                       E("tipoQuimioterapia", "1") + E("planoTerapeutico", "PLANO A")) +
                 E("drogasSolicitadas", E("drogaSolicitada", E("dataProvavel", "2026-03-05") +
                                                                Procedimento("identificacao", "90000001") +
                                                                E("qtDoses", "2.50") +
                                                                (v >= 331 ? E("unidadeMedida", "001") : QString()) +
                                                                E("viaAdministracao", "01") + E("frequencia", "2"))) +
                 E("tratamentosAnteriores", E("cirurgia", "MASTECTOMIA") + E("datacirurgia", "2025-12-01")) +
                 E("numeroCiclos", "6") + E("cicloAtual", "1") + (v >= 331 ? E("diasCicloAtual", "21") : QString()) +
                 E("intervaloCiclos", "21"));
}

inline QString AnexoRadio(int v, const char *nome = "autorizacaoRadio")
{
    // Here the limit at 331 works the other way: the complementary procedures are written below it
    // and gone from it on. statusSolicitacao comes after the beneficiary's elements, not among
    // them as in the chemotherapy annex, so the two openings cannot be merged.
    return E(nome,
             DadosAutorizacao(v) + E("numeroCarteira", "0001234500") + E("nomeBeneficiario", "MARIA DA SILVA") +
                 (v < 400 ? E("numeroCNS", "898001234567890") : E("nomeSocialBeneficiario", "MARIA S")) +
                 E("statusSolicitacao", "2") + E("dadosComplementaresBeneficiario", E("idade", "45") + E("sexo", "3")) +
                 Medico() +
                 E("diagnosticoOncologicoRadio", DiagnosticoOncologico("diagRadio") + E("diagnosticoImagem", "1")) +
                 E("tratamentosAnteriores", E("quimioterapia", "FOLFOX") + E("dataQuimioterapia", "2025-11-01")) +
                 (v < 331 ? E("procedimentosComplementares",
                              E("procedimentoComplementar", E("dataProvavel", "2026-03-07") +
                                                                Procedimento("identificacao", "41001001") +
                                                                E("quantidade", "1.00")))
                          : QString()) +
                 E("numeroCampos", "2") + E("doseCampo", "100") + E("doseTotal", "200") + E("nrDias", "10") +
                 E("dtPrevistaInicio", "2026-03-08"));
}

// ctm_autorizacaoServico, with the annexes when asked.
inline QString CorpoAutorizacao(int v, bool anexos)
{
    // The limits add up: 350 has tipoEtapaAutorizacao and the name inside dadosBeneficiario; 400
    // moves the name outside and adds the social one; 420 puts coberturaEspecial before the
    // provider. One service is granted in part, 1 of 2, and one in full, 3 of 3, so a reader that
    // mixes up the items is found out.
    return DadosAutorizacao(v) + (v >= 340 ? E("tipoEtapaAutorizacao", "2") : QString()) + BeneficiarioDados(v) +
           (v >= 400 ? E("nomeBeneficiario", "MARIA DA SILVA") + E("nomeSocialBeneficiario", "MARIA S") : QString()) +
           (v >= 420 ? E("coberturaEspecial", "02") : QString()) +
           E("prestadorAutorizado", Contratado(v) + E("cnesContratado", "7654321")) + E("statusSolicitacao", "3") +
           MotivosResposta(v) +
           E("servicosAutorizados", ServicoAutorizado(v, 1, "2", "1", "75.00") + ServicoAutorizado(v, 2, "3", "3", "150.00")) +
           E("observacao", "AUTORIZADO EM PARTE") + (anexos ? AnexoQuimio(v) + AnexoRadio(v) : QString());
}

inline QString AutorizacaoServico(int v, bool anexos = true)
{
    return E("autorizacaoServico", CorpoAutorizacao(v, anexos));
}
inline QString AutorizacaoInternacao(int v)
{
    // Same body as autorizacaoServico but one level deeper, inside autorizacaoDosServicos, and
    // without annexes.
    return E("autorizacaoInternacao", E("autorizacaoDosServicos", CorpoAutorizacao(v, false)) +
                                          E("dataProvavelAdmissao", "2026-03-10") + E("qtdDiariasAutorizadas", "3") +
                                          E("tipoAcomodacaoAutorizada", "02"));
}
inline QString AutorizacaoProrrogacao(int v)
{
    // From 400 the contractor's name stands outside prestadorAutorizado; HOSPITAL differs from the
    // name used below 400, so it is clear which element was read. The stay is named otherwise than
    // in the admission answer: diariasAutorizadas against qtdDiariasAutorizadas.
    return E("autorizacaoProrrogacao", E("autorizacaoDosServicos", CorpoAutorizacao(v, false)) +
                                           (v >= 400 ? E("nomeContratado", "HOSPITAL") : QString()) +
                                           E("diariasAutorizadas", "2") + E("acomodacaoAutorizada", "09") +
                                           E("justificativaOperadora", "PRORROGADO"));
}

inline QString ProcedimentoOdonto(int v, int seq, const QString &denteRegiao, const char *aut)
{
    QString motivos;
    // Three forms of the same two reasons. From 400 one motivosNegativa holds two bare codes; from
    // 322 to below 400 there is one motivosNegativa per reason, with its description; below 322,
    // at 321 for instance, motivos stays empty and nothing is written.
    if (v >= 400) motivos = E("motivosNegativa", E("codigoGlosa", "1801") + E("codigoGlosa", "1802"));
    else if (v >= 322)
        motivos = E("motivosNegativa", E("codigoGlosa", "1801") + E("descricaoGlosa", "DENTE")) +
                  E("motivosNegativa", E("codigoGlosa", "1802") + E("descricaoGlosa", "FACE"));
    return E("procedimentosAutorizados", (v >= 340 ? E("sequencialItem", QString::number(seq)) : QString()) +
                                             Procedimento("procSolic", "81000065") + denteRegiao + E("denteFace", "OL") +
                                             E("qtdProc", "2") + E("qtdUS", "12.50") + E("valorProc", "80.00") +
                                             E("valorFranquia", "10.00") + E("aut", aut) + motivos);
}

inline QString AutorizacaoOdonto(int v)
{
    // Below 400 the guide's reason keeps the inner motivoNegativa that the procedures leave out,
    // so the two places cannot share one form.
    const QString guia = v >= 400 ? E("motivosNegativa", E("codigoGlosa", "1001"))
                                  : E("motivosNegativa", MotivoNegativa("1001", "CARTEIRA INVALIDA"));
    // guia is written once in each case: before the procedures at exactly 322, after them at the
    // other versions. The two procedures cover a tooth with aut S and a region with aut N.
    return E("autorizacaoServicoOdonto",
             DadosAutorizacao(v) + E("numeroCarteira", "0001234500") + E("nomeBeneficiario", "JOAO DENTE") +
                 (v < 400 ? E("numeroCNS", "898001234567890") : E("nomeSocialBeneficiario", "JOAO D")) +
                 E("statusSolicitacao", "1") + Contratado(v, "prestadorAutorizado") + (v == 322 ? guia : QString()) +
                 ProcedimentoOdonto(v, 1, E("denteRegiao", E("codDente", "11")), "S") +
                 ProcedimentoOdonto(v, 2, E("denteRegiao", E("codRegiao", "AS")), "N") + (v != 322 ? guia : QString()));
}

inline QString Erro(const char *codigo = "1001", const char *texto = "NUMERO DA CARTEIRA INVALIDO")
{
    // Code and text are written together here. For an answer's error that follows the version use
    // ErroDaVersao, where the bare code belongs to 400 alone and 420 is back to mensagemErro.
    return E("mensagemErro", E("codigoGlosa", codigo) + E("descricaoGlosa", texto));
}

// ----- lot receipt protocol and protocol status -----

inline QString MotivoGlosa(const char *codigo, const char *texto)
{
    return E("motivoGlosa", E("codigoGlosa", codigo) + E("descricaoGlosa", texto));
}

inline QString GlosasProcedimento()
{
    // Two reasons share one denied value, so the 5.00 belongs to the procedure and not to each
    // reason.
    return E("glosasProcedimento", MotivoGlosa("1801", "PROC") + MotivoGlosa("1802", "SEXO") +
                                       E("valorGlosaProcedimento", "5.00"));
}

inline QString ValorTotal(const char *processado, const char *glosa, const char *liberado, const char *nome = "vlInformadoGuia")
{
    // The arguments run processed, denied, released, whereas the statements below put released
    // before denied. 100.00 less 20.00 leaves 80.00; keeping such sums right is up to the caller.
    return E(nome, E("valorProcessado", processado) + E("valorGlosa", glosa) + E("valorLiberado", liberado));
}

// ct_guiaDados: a medical guide of a protocol.
inline QString GuiaProtocoloMedica(int v, const char *numero, const char *nome = "dadosGuias")
{
    // The guide is named dadosGuias in a receipt and guias in a status answer. 1.5000 at 10.00
    // makes the 15.00 of valorTotal, and the fraction shows up a reader that takes quantities as
    // whole numbers. From 430 centroConsumo enters between valorTotal and fatorReducaoAcrescimo.
    return E(nome, E("numeroGuiaPrestador", numero) + E("numeroGuiaOperadora", "OP-9") + BeneficiarioDados(v) +
                       E("dataRealizacao", "2026-02-10") + ValorTotal("100.00", "20.00", "80.00") +
                       E("glosaGuia", MotivoGlosa("1001", "CARTEIRA")) +
                       E("procedimentosRealizados",
                         E("procedimentoRealizado",
                           (v >= 340 ? E("sequencialItem", "1") : QString()) + E("dataExecucao", "2026-02-10") +
                               E("horaInicial", "08:00:00") + E("horaFinal", "09:30:00") + Procedimento() +
                               E("unidadeMedida", "036") + E("quantidadeExecutada", "1.5000") + E("viaAcesso", "2") +
                               E("tecnicaUtilizada", "3") + E("valorUnitario", "10.00") + E("valorTotal", "15.00") +
                               (v >= 430 ? E("centroConsumo", "2") : QString()) + E("fatorReducaoAcrescimo", "1.00") +
                               GlosasProcedimento())));
}

// ct_guiaDadosOdonto: the beneficiary's elements in the guide itself.
inline QString GuiaProtocoloOdonto(int v, const char *numero, const char *nome = "dadosGuiasOdonto")
{
    // Has no numeroCNS at any version, and its only date is in the procedure, where the medical
    // guide has one at both levels.
    return E(nome, E("numeroGuiaPrestador", numero) + E("numeroGuiaOperadora", "OP-9") + E("numeroCarteira", "0009990000") +
                       E("atendimentoRN", "N") + (v < 400 ? E("nomeBeneficiario", "JOAO DENTE") : QString()) +
                       ValorTotal("100.00", "20.00", "80.00") + E("glosaGuia", MotivoGlosa("1001", "CARTEIRA")) +
                       E("procedimentosRealizados",
                         E("procedimentoRealizado",
                           (v >= 340 ? E("sequencialItem", "1") : QString()) + Procedimento("procedimento", "81000065") +
                               E("denteRegiao", E("codDente", "11")) + E("denteFace", "O") + E("qtdProc", "1") +
                               E("qtdUS", "1.50") + E("valorProc", "40.00") + E("valorFranquia", "4.00") +
                               E("autorizado", "S") + E("dataRealizacao", "2026-02-11") + GlosasProcedimento())));
}

// Three guides with the same amounts and different numbers: the protocol total 300.00 is 3 times
// 100.00 and its denied 60.00 is 3 times 20.00. GP1 to GP3 let the order be checked.
inline QString ProtocoloRecebimento(int v, bool odonto)
{
    const auto guia = [&](const char *n) { return odonto ? GuiaProtocoloOdonto(v, n) : GuiaProtocoloMedica(v, n); };
    // The lot and protocol numbers have 12 and 11 digits, more than 32 bits can hold, so they show
    // up a reader that keeps them in a 32-bit integer.
    return E("recebimentoLote",
             E("protocoloRecebimento",
               E("registroANS", "005711") + Contratado(v, "dadosPrestador") + E("numeroLote", "123456789012") +
                   E("dataEnvioLote", "2026-02-20") +
                   E("detalheProtocolo", E("numeroProtocolo", "12345678901") + E("valorTotalProtocolo", "300.00") +
                                             E("glosaProtocolo", E("motivosGlosa", MotivoGlosa("1301", "TIPO") +
                                                                                      MotivoGlosa("1001", "CARTEIRA")) +
                                                                     E("vlGlosaProtocolo", "60.00")) +
                                             E("dadosGuiasProtocolo", guia("GP1") + guia("GP2") + guia("GP3")))));
}

// When lote is given, its markup takes the place of the whole detalheLote and odonto no longer
// matters. With the empty default the usual lot with three guides is built.
inline QString SituacaoProtocolo(int v, bool odonto, const QString &lote = {})
{
    // Each guide gets a group of its own, so guiasTISS holds three guiasMedicas or guiasOdonto
    // with one guide in each, not one group of three.
    const auto grupo = [&](const char *n) {
        return odonto ? E("guiasOdonto", GuiaProtocoloOdonto(v, n, "guias")) : E("guiasMedicas", GuiaProtocoloMedica(v, n, "guias"));
    };
    const QString detalhe =
        lote.isEmpty() ? E("detalheLote", E("statusProtocolo", "3") + E("numeroProtocolo", "12345678901") +
                                              E("numeroLote", "LOTE-77") + E("dataEnvioLote", "2026-02-20") +
                                              ValorTotal("100.00", "20.00", "80.00", "valorTotalLote") +
                                              E("guiasTISS", grupo("GS1") + grupo("GS2") + grupo("GS3")))
                       : lote;
    return E("situacaoProtocolo", E("situacaoDoProtocolo", E("identificacaoOperadora", "005711") +
                                                               Contratado(v, "dadosPrestador") + E("lote", detalhe)));
}

// ----- eligibility, notice receipt, annex receipt -----

inline QString RespostaElegibilidade(int v)
{
    // tipoIdent lives in a window, from 340 up to but not including 400, so both comparisons are
    // needed. The reasons keep their descriptions at all versions, so MotivosResposta would not do
    // here from 400.
    return E("respostaElegibilidade",
             E("reciboElegibilidade",
               E("registroANS", "005711") + E("numeroCarteira", "0001234500") +
                   (v >= 340 ? E("ausenciaCodValidacao", "02") + E("codValidacao", "VAL7") : QString()) +
                   E("validadeCarteira", "2027-01-31") + E("nomeBeneficiario", "MARIA DA SILVA") +
                   (v < 400 ? E("numeroCNS", "898001234567890") : E("nomeSocialBeneficiario", "MARIA S")) +
                   (v >= 340 && v < 400 ? E("tipoIdent", "01") : QString()) + E("respostaSolicitacao", "N") +
                   E("motivosNegativa", MotivoNegativa("1001", "CARTEIRA") + MotivoNegativa("1006", "DESLIGADO"))));
}

// The error of an answer: the bare code in 4.00.00, mensagemErro elsewhere.
inline QString ErroDaVersao(int v) { return v == 400 ? E("codigoGlosa", "1001") : Erro(); }

inline QString ReciboComunicacao(int v)
{
    // From 400 the element has another name, carries the name and social name beside
    // dadosBeneficiario and loses dataEvento, so no event date can be expected from a reader
    // there.
    const QString beneficiario =
        v >= 400 ? E("beneficiarioComunicacaoRet", BeneficiarioDados(v) + E("nomeBeneficiario", "MARIA DA SILVA") +
                                                        E("nomeSocialBeneficiario", "MARIA S") + E("tipoEvento", "A") +
                                                        E("dadosInternacao", E("motivoEncerramento", "12")))
                 : E("beneficiarioComunicacao", BeneficiarioDados(v) + E("dataEvento", "2026-03-02") + E("tipoEvento", "A") +
                                                     E("dadosInternacao", E("motivoEncerramento", "12")));
    const QString erro = v >= 400 ? E("codigoGlosa", "1801") : E("mensagemErro", E("codigoGlosa", "1801"));
    // The element holds a child of the same name, so a search for reciboComunicacao meets the
    // outer one first; the status sits in the inner one.
    return E("reciboComunicacao", E("reciboComunicacao", E("statusComunicacao", "S") + beneficiario + erro));
}

inline QString AnexoOPME(int v)
{
    // Only seq tells the two items apart, and below 340 not even that: they are then identical
    // text and still have to be read as two.
    const auto item = [&](int seq) {
        return E("servicosAutorizadosOPME",
                 (v >= 340 ? E("sequencialItem", QString::number(seq)) : QString()) + Procedimento("procedimento", "70000001") +
                     E("quantidadeSolicitada", "2") + E("quantidadeAutorizada", "1") + E("valorSolicitado", "900.00") +
                     E("valorAutorizado", "450.00") + E("opcaoFabricante", "2") + E("registroANVISA", "ANV9") +
                     E("codigoRefFabricante", "REF9") + E("autorizacaoFuncionamento", "AF9"));
    };
    // nomebeneficiario has a small b. XML names are case sensitive, so it is another element than
    // the nomeBeneficiario of the other builders.
    return E("anexoOPME", DadosAutorizacao(v) + BeneficiarioDados(v) +
                              (v >= 400 ? E("nomebeneficiario", "MARIA DA SILVA") : QString()) +
                              E("statusSolicitacao", "1") + Contratado(v, "prestadorAutorizado") + item(1) + item(2));
}

inline QString SituacaoInicialAnexo(int v, const char *numero)
{
    // Built once and placed by version: before numeroCarteira below 400, as the last child from
    // 400.
    const QString nome = E("nomeBeneficiario", "JOAO DENTE");
    return E("anexoSituacaoInicial", E("registroANS", "005711") + E("numeroGuiaAnexo", numero) +
                                         E("numeroGuiaReferenciada", "REF-1") + E("numeroGuiaOperadora", "OP-3") +
                                         (v < 400 ? nome : QString()) + E("numeroCarteira", "0009990000") +
                                         E("ct_situacaoInicial", E("situacaoClinica", E("dentes", E("elementoDentario", "11") +
                                                                                                     E("condicaoClinica", "A"))) +
                                                                     E("doencaPeriodontal", "true") +
                                                                     E("alteracaoTecidoMole", "false")) +
                                         (v >= 400 ? nome : QString()));
}

inline QString ProtocoloRecebimentoAnexo(int v, const QString &anexos)
{
    // anexos is ready markup from the caller. qtAnexosClinicos is a fixed 7 and is not counted
    // from it, so the number of annexes read and this figure are separate values.
    return E("recebimentoAnexo", E("protocoloRecebimentoAnexo",
                                   E("nrProtocoloRecebimento", "12345678901") + E("dataEnvioAnexo", "2026-02-21") +
                                       E("numeroLote", "LA-5") + E("registroANS", "005711") +
                                       Contratado(v, "dadosPrestador") + E("qtAnexosClinicos", "7") +
                                       E("anexosClinicos", anexos) + E("observacao", "RECEBIDO")));
}

// ----- statements -----

inline QString DebitoCredito(const char *nome, const char *tipo, const char *valor)
{
    return E(nome, E("indicador", "1") + E("tipoDebitoCredito", tipo) + E("descricaoDbCr", "IMPOSTO") + E("valorDbCr", valor));
}

inline QString RelacaoProtocolo(int v, const char *numero)
{
    // 900.00 processed less 50.00 denied leaves 850.00. From 400 one guide follows with the same
    // three amounts, so guide and protocol agree.
    return E("relacaoProtocolos",
             E("dataProtocolo", "2026-01-15") + E("numeroProtocolo", numero) + E("numeroLote", "98765432101") +
                 E("valorInformado", "1000.00") + E("valorProcessado", "900.00") + E("valorLiberado", "850.00") +
                 E("valorGlosa", "50.00") +
                 (v >= 400 ? E("guiasDoLote", E("numeroGuiaPrestador", "GL1") + E("numeroGuiaOperadora", "OP-1") +
                                                  E("senha", "S1") + E("tipoPagamento", "1") +
                                                  E("valorProcessadoGuia", "900.00") + E("valorLiberadoGuia", "850.00") +
                                                  E("valorGlosaGuia", "50.00"))
                           : QString()));
}

inline QString PagamentoPorData(int v, const char *data)
{
    // The totals are those of the two protocols above, 2 times 1000.00, 900.00, 850.00 and 50.00,
    // and 1700.00 released less the debit of 5.00 gives 1695.00. An amount changed in
    // RelacaoProtocolo has to be carried over here. P2 stands beside an all-digit number so that
    // text is covered as well.
    return E("pagamentosPorData",
             E("dadosPagamento", E("dataPagamento", data) + E("formaPagamento", "1") + E("banco", "001") +
                                     E("agencia", "1234") + E("nrContaCheque", "99999-9")) +
                 E("dadosResumo", RelacaoProtocolo(v, "12345678901") + RelacaoProtocolo(v, "P2")) +
                 E("totaisBrutosPorData", E("totalInformadoPorData", "2000.00") + E("totalProcessadoPorData", "1800.00") +
                                              E("totaLiberadoPorData", "1700.00") + E("totalGlosaPorData", "100.00")) +
                 E("debitosCreditosPorData", DebitoCredito("debitosCreditos", "02", "5.00")) +
                 E("totaisLiquidosPorData", E("totalDebitosPorData", "5.00") + E("totalCreditosPorData", "0.00") +
                                                E("liquidoPorData", "1695.00")));
}

inline QString DemonstrativoPagamento(int v, const QString &pagamentos)
{
    // pagamentos is ready markup, while the totals are fixed to what one PagamentoPorData adds up
    // to. Debits of 10.00 and 2.50 make 12.50, and 1700.00 less 12.50 gives 1687.50. The statement
    // number has 20 digits with leading zeros, which would be lost if it were read as a number.
    return E("demonstrativosRetorno",
             E("demonstrativoPagamento",
               E("cabecalhoDemonstrativo", E("registroANS", "005711") + E("numeroDemonstrativo", "00000012345678901234") +
                                               E("nomeOperadora", "OPERADORA SAUDE") + E("numeroCNPJ", "12345678000190") +
                                               E("dataEmissao", "2026-02-28")) +
                   E("dadosContratado", Contratado(v, "dadosPrestador") + E("CNES", "7654321")) +
                   E("pagamentos", pagamentos) +
                   E("totaisDemonstrativo",
                     E("totaisBrutosDemonstrativo", E("valorInformadoBruto", "2000.00") + E("valorProcessadoBruto", "1800.00") +
                                                        E("valorLiberadoBruto", "1700.00") + E("valorGlosaBruto", "100.00")) +
                         DebitoCredito("debitosCreditosDemonstrativo", "01", "10.00") +
                         DebitoCredito("debitosCreditosDemonstrativo", "02", "2.50") +
                         E("totaisLiquidosDemonstrativo", E("totalDebitosDemonstrativo", "12.50") +
                                                              E("totalCreditosdemonstrativo", "0.00") +
                                                              E("valorLiberadoDemonstrativo", "1687.50"))) +
                   E("observacao", "PAGO")));
}

inline QString ItemPagamentoOdonto(int v, const QString &denteRegiao, int glosas)
{
    QString codigos;
    // Counts up from 1801: 3 gives 1801, 1802 and 1803, and 0 writes no codigosGlosa at all.
    for (int i = 0; i < glosas; ++i) codigos += E("codigosGlosa", QString::number(1801 + i));
    // 80.00 asked less 10.00 denied is 70.00, and less the 5.00 of valorFranquia leaves 65.00.
    // With an empty denteRegiao no element is written in its place.
    return E("dadosPagamento", (v >= 340 ? E("sequencialItem", "1") : QString()) + Procedimento("procedimento", "81000065") +
                                   denteRegiao + E("denteFace", "O") + E("dataRealizacao", "2026-01-20") +
                                   E("qtdProc", "2") + E("valorInformado", "80.00") + E("valorProcessado", "70.00") +
                                   E("valorGlosaEstorno", "10.00") + E("valorFranquia", "5.00") +
                                   E("valorLiberado", "65.00") + codigos);
}

inline QString DemonstrativoOdonto(int v)
{
    // The two items have equal amounts, so each guide total is twice the item's: 160.00, 140.00,
    // 20.00, 10.00 and 130.00. The second has neither tooth nor codes, which shows up a reader
    // that carries them over from the first.
    const QString guia = E("dadosPagamentoGuia",
                           E("numeroGuiaPrestador", "GO1") + E("numeroGuiaOperadora", "OP-2") + E("recurso", "S") +
                               E("nomeExecutante", "DRA ANA") + E("carteiraBeneficiario", "0009990000") +
                               (v < 400 ? E("nomeBeneficiario", "JOAO DENTE") : QString()) +
                               ItemPagamentoOdonto(v, E("denteRegiao", E("codDente", "11")), 3) +
                               ItemPagamentoOdonto(v, QString(), 0) + E("observacaoGuia", "OBS GUIA") +
                               E("valorTotalInformadoGuia", "160.00") + E("valorTotalProcessadoGuia", "140.00") +
                               E("valorTotalGlosaGuia", "20.00") + E("valorTotalFranquiaGuia", "10.00") +
                               E("valorTotalLiberadoGuia", "130.00"));
    const QString protocolo =
        E("protocolos", E("numeroLote", "98765432101") + E("numeroProtocolo", "12345678901") + guia +
                            E("totaisPorProtocolo", E("valorTotalInformadoPorProtocolo", "160.00") +
                                                        E("valorTotalProcessadoPorProtocolo", "140.00") +
                                                        E("valorTotalGlosaPorProtocolo", "20.00") +
                                                        E("valorTotalFranquiaPorProtocolo", "10.00") +
                                                        E("valorTotalLiberadoPorProtocolo", "130.00")));
    // There is one protocol per date, so the date repeats its totals; 130.00 released less the
    // 3.00 discount gives 127.00.
    const QString data =
        E("dadosPagamentoPorData",
          E("dadosPagamento", E("dataPagamento", "2026-02-05") + E("banco", "237") + E("agencia", "0001") + E("conta", "123-4")) +
              protocolo +
              E("totaisPorData", E("valorBrutonformadoPorData", "160.00") + E("valorBrutoProcessadoPorData", "140.00") +
                                     E("valorBrutoGlosaPorData", "20.00") + E("valorBrutoFranquiaPorData", "10.00") +
                                     E("valorBrutoLiberadoPorData", "130.00")) +
              E("debCredPorDataPagamento", DebitoCredito("descontos", "02", "3.00")) +
              E("totalLiquidoPorData", E("valorTotalDebitosPorData", "3.00") + E("valorTotalCreditosPorData", "0.00") +
                                           E("valorFinalAReceberPorData", "127.00")));
    // The same date block goes in twice, which doubles the totals to 320.00, 280.00, 40.00, 20.00
    // and 260.00. Debits are 3.00 for each date plus 1.00 for the statement, 7.00 in all, and
    // 260.00 less 7.00 gives 253.00.
    return E("demonstrativosRetorno",
             E("demonstrativoPagamentoOdonto",
               E("cabecalhoDemonstrativoOdonto",
                 E("registroANS", "005711") + E("numeroDemonstrativo", "ODONTO123456") + E("nomeOperadora", "ODONTO SA") +
                     E("cnpjOper", "12345678000190") +
                     E("periodoProc", E("datainicio", "2026-01-01") + E("datafim", "2026-01-31"))) +
                   E("dadosPrestador", E("codigoPrestador", "4068") +
                                           (v < 400 ? E("nomePrestador", "CLINICA SORRISO") : QString()) +
                                           E("cpfCNPJContratado", E("cnpjPrestador", "12345678000190"))) +
                   data + data +
                   E("totaisBrutoDemonstrativo", E("valorInformadoPorDemonstrativoData", "320.00") +
                                                     E("valorlProcessadoPorDemonstrativo", "280.00") +
                                                     E("valorlGlosaPorDemonstrativo", "40.00") +
                                                     E("valoFranquiaPorDemonstrativo", "20.00") +
                                                     E("valorLiberadoPorDemonstrativo", "260.00")) +
                   E("debCredDemonstrativo", DebitoCredito("descontos", "01", "1.00")) +
                   E("totalDebitosDemonstativo", "7.00") + E("totalCreditosDemonstrativo", "0.00") +
                   E("valorRecebidoDemonstrativo", "253.00") + E("observacao", "PAGO ODONTO")));
}

inline QString DemonstrativoAnalise(int v, const char *numero)
{
    // The tag is spelled situacaoProtrocolo at 320 alone. It is a QString chosen at run time, so
    // it goes through arg below instead of E, which takes the name as const char.
    const QString situacao = v == 320 ? "situacaoProtrocolo" : "situacaoProtocolo";
    // Each denial has its own value here, 15.00 and 5.00, together the 20.00 between 90.00
    // processed and 70.00 released. From 430 centroConsumo closes the item, unlike in
    // GuiaProtocoloMedica, where it stands before the factor.
    const QString item =
        E("detalhesGuia", (v >= 340 ? E("sequencialItem", "1") : QString()) + E("dataRealizacao", "2026-01-05") +
                              Procedimento() + E("grauParticipacao", "00") + E("valorInformado", "100.00") +
                              E("qtdExecutada", "2.5000") + E("valorProcessado", "90.00") + E("valorLiberado", "70.00") +
                              E("relacaoGlosa", E("valorGlosa", "15.00") + E("tipoGlosa", "1801")) +
                              E("relacaoGlosa", E("valorGlosa", "5.00") + E("tipoGlosa", "1802")) +
                              (v >= 430 ? E("centroConsumo", "3") : QString()));
    // The second reason has no description, which a reader must take as empty and not as the text
    // of the first.
    const QString guia =
        E("relacaoGuias", E("numeroGuiaPrestador", "GA1") + E("numeroGuiaOperadora", "OP-5") + E("senha", "SX") +
                              (v < 400 ? E("nomeBeneficiario", "MARIA DA SILVA") : QString()) +
                              E("numeroCarteira", "0001234500") + E("dataInicioFat", "2026-01-05") +
                              E("horaInicioFat", "10:15:00") + E("dataFimFat", "2026-01-06") + E("horaFimFat", "11:00:00") +
                              E("motivoGlosaGuia", E("codigoGlosa", "1001") + E("descricaoGlosa", "CARTEIRA")) +
                              E("motivoGlosaGuia", E("codigoGlosa", "1006")) + E("situacaoGuia", "4") + item +
                              E("valorInformadoGuia", "100.00") + E("valorProcessadoGuia", "90.00") +
                              E("valorLiberadoGuia", "70.00") + E("valorGlosaGuia", "20.00") +
                              (v >= 430 ? E("observacao", "OBS GUIA") : QString()));
    // observacao starts at 420 for the statement and at 430 for the guide, so at 420 only the
    // outer one is there.
    return E("demonstrativoAnaliseConta",
             E("cabecalhoDemonstrativo", E("registroANS", "005711") + E("numeroDemonstrativo", numero) +
                                             E("nomeOperadora", "OPERADORA SAUDE") + E("numeroCNPJ", "12345678000190") +
                                             E("dataEmissao", "2026-02-01")) +
                 E("dadosPrestador", Contratado(v) + E("CNES", "7654321")) +
                 E("dadosConta", E("dadosProtocolo",
                                   E("numeroLotePrestador", "98765432101") + E("numeroProtocolo", "12345678901") +
                                       E("dataProtocolo", "2026-01-10") +
                                       E("GlosaProtocolo", E("codigoGlosa", "1301") + E("descricaoGlosa", "TIPO GUIA")) +
                                       QStringLiteral("<ans:%1>5</ans:%1>").arg(situacao) + guia +
                                       E("valorInformadoProtocolo", "100.00") + E("valorProcessadoProtocolo", "90.00") +
                                       E("valorLiberadoProtocolo", "70.00") + E("valorGlosaProtocolo", "20.00"))) +
                 E("valorInformadoGeral", "100.00") + E("valorProcessadoGeral", "90.00") + E("valorLiberadoGeral", "70.00") +
                 E("valorGlosaGeral", "20.00") + (v >= 420 ? E("observacao", "OBS DEMONSTRATIVO") : QString()));
}

} // namespace Resposta

// "<version>-<first two elements of the body>", to name a saved message.
inline QString ParteDaMensagem(const QString &xml, int v)
{
    // Needs the body to start right after operadoraParaPrestador with no blanks between the tags,
    // as MensagemOperadora writes it. The pattern is compiled once and kept for later calls.
    static const QRegularExpression corpo(QStringLiteral("operadoraParaPrestador><ans:(\\w+)><ans:(\\w+)"));
    const QRegularExpressionMatch m = corpo.match(xml);
    // AutorizacaoServico at 430 gives 430-autorizacaoServico-dadosAutorizacao. Without a match the
    // captures are empty and the result is 430--. Messages that differ only further inside get the
    // same name, so it is not unique.
    return QString::number(v) + u'-' + m.captured(1) + u'-' + m.captured(2);
}

// The message text, after checking it against its version's schema; kept
// under test-output/messages.
#define MENSAGEM_VALIDA(xml, v)                                                                                       \
    [&] {                                                                                                             \
        const QString texto_ = (xml);                                                                                 \
        EXPECT_EQ(ErrosXSD(texto_, VersaoTISSArquivo(v)), QString()) << "versão " << (v);                            \
        SalvarMensagemDoTeste(texto_, ParteDaMensagem(texto_, v));                                                    \
        return DocumentoDe(texto_);                                                                                   \
    }()

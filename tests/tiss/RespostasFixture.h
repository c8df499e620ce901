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

inline QString MensagemOperadora(int versao, const QString &tipo, const QString &corpo)
{
    TStrategyContext c;
    c.FVersao = versao;
    c.SetMensagem(tipo);
    TOrigemDestino origem, destino;
    origem.RegistroANS = 5711;
    destino.CodigoNaOperadora = QStringLiteral("4068");
    TMensagemOperadoraTeste m(c);
    m.Origem = &origem;
    m.Destino = &destino;
    m.Sequencia = 91;
    m.Corpo = corpo;
    return m.GetMensagem();
}

// "<ans:a>b</ans:a>" for each pair, in order.
inline QString E(const char *nome, const QString &valor)
{
    return QStringLiteral("<ans:%1>%2</ans:%1>").arg(QLatin1String(nome), valor);
}
inline QString E(const char *nome, const char *valor) { return E(nome, QString::fromUtf8(valor)); }

namespace Resposta {

inline QString Procedimento(const char *nome = "procedimento", const char *codigo = "10101012")
{
    return E(nome, E("codigoTabela", "22") + E("codigoProcedimento", codigo) + E("descricaoProcedimento", "CONSULTA EM CONSULTORIO"));
}

inline QString DadosAutorizacao(int v)
{
    return E("dadosAutorizacao", E("numeroGuiaPrestador", "G-1001") + E("numeroGuiaOperadora", "OP-77") +
                                     (v >= 340 ? E("ausenciaCodValidacao", "01") + E("codValidacao", "VAL99") : QString()) +
                                     E("dataAutorizacao", "2026-03-01") + E("senha", "SENHA42") +
                                     E("dataValidadeSenha", "2026-04-01"));
}

// ct_contratadoDados: from 4.00.00 without the name.
inline QString Contratado(int v, const char *nome = "dadosContratado")
{
    return E(nome, E("codigoPrestadorNaOperadora", "4068") + (v < 400 ? E("nomeContratado", "CLINICA BOA VISTA") : QString()));
}

inline QString BeneficiarioDados(int v)
{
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
    return E("servicoAutorizado", (v >= 340 ? E("sequencialItem", QString::number(seq)) : QString()) + Procedimento() +
                                      E("quantidadeSolicitada", qtdSol) + E("quantidadeAutorizada", qtdAut) +
                                      E("valorSolicitado", "150.00") + E("valorAutorizado", valor) +
                                      E("opcaoFabricante", "1") + E("registroANVISA", "ANV1") +
                                      E("codigoRefFabricante", "REF1") + E("autorizacaoFuncionamento", "AF1") +
                                      E("motivosNegativa", MotivoNegativa("1802", "QUANTIDADE ACIMA")));
}

inline QString DiagnosticoOncologico(const char *nome)
{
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
    return E("autorizacaoInternacao", E("autorizacaoDosServicos", CorpoAutorizacao(v, false)) +
                                          E("dataProvavelAdmissao", "2026-03-10") + E("qtdDiariasAutorizadas", "3") +
                                          E("tipoAcomodacaoAutorizada", "02"));
}
inline QString AutorizacaoProrrogacao(int v)
{
    return E("autorizacaoProrrogacao", E("autorizacaoDosServicos", CorpoAutorizacao(v, false)) +
                                           (v >= 400 ? E("nomeContratado", "HOSPITAL") : QString()) +
                                           E("diariasAutorizadas", "2") + E("acomodacaoAutorizada", "09") +
                                           E("justificativaOperadora", "PRORROGADO"));
}

inline QString ProcedimentoOdonto(int v, int seq, const QString &denteRegiao, const char *aut)
{
    QString motivos;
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
    const QString guia = v >= 400 ? E("motivosNegativa", E("codigoGlosa", "1001"))
                                  : E("motivosNegativa", MotivoNegativa("1001", "CARTEIRA INVALIDA"));
    return E("autorizacaoServicoOdonto",
             DadosAutorizacao(v) + E("numeroCarteira", "0001234500") + E("nomeBeneficiario", "JOAO DENTE") +
                 (v < 400 ? E("numeroCNS", "898001234567890") : E("nomeSocialBeneficiario", "JOAO D")) +
                 E("statusSolicitacao", "1") + Contratado(v, "prestadorAutorizado") + (v == 322 ? guia : QString()) +
                 ProcedimentoOdonto(v, 1, E("denteRegiao", E("codDente", "11")), "S") +
                 ProcedimentoOdonto(v, 2, E("denteRegiao", E("codRegiao", "AS")), "N") + (v != 322 ? guia : QString()));
}

inline QString Erro(const char *codigo = "1001", const char *texto = "NUMERO DA CARTEIRA INVALIDO")
{
    return E("mensagemErro", E("codigoGlosa", codigo) + E("descricaoGlosa", texto));
}

} // namespace Resposta

// The message text, after checking it against its version's schema.
#define MENSAGEM_VALIDA(xml, v)                                                                                       \
    [&] {                                                                                                             \
        const QString texto_ = (xml);                                                                                 \
        EXPECT_EQ(ErrosXSD(texto_, VersaoTISSArquivo(v)), QString()) << "versão " << (v);                            \
        return DocumentoDe(texto_);                                                                                   \
    }()

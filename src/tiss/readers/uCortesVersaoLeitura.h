#pragma once
// Every version at which a reader changes, by name: the factories of the
// readers and the identification choose through these alone. Codes as in
// uVersaoTISS (3.02.00 is 320).

namespace CortesLeitura {

// Below this version no message family is recognised.
inline constexpr int kVersaoMinimaFamilias = 320;
// From this version on, denial-reason lists take only their motivoNegativa children.
inline constexpr int kMotivosNegativaPorNome = 321;
// From this version on, SP/SADT guides carry special coverage, care regime and occupational health.
inline constexpr int kGuiaSPSADTRegimeAtendimento = 400;
// From this version on, consulta guides carry special coverage, care regime and occupational health.
inline constexpr int kGuiaConsultaRegimeAtendimento = 400;

// From this version on, the insurer's answers name denial reasons by a bare codigoGlosa.
inline constexpr int kMotivosPorCodigoGlosa = 400;
// From this version on, authorisation answers carry the beneficiary's name beside dadosBeneficiario.
inline constexpr int kNomeBeneficiarioNaResposta = 400;
// From this version on, the notice receipt has its beneficiary part in beneficiarioComunicacaoRet.
inline constexpr int kReciboComunicacaoRet = 400;
// From this version on, the radiotherapy authorisation has no complementary procedures.
inline constexpr int kRadioSemProcedimentosComplementares = 331;
// From this version on, chemotherapy drugs carry their unit of measure.
inline constexpr int kDrogaComUnidade = 321;

constexpr bool familiasReconhecidas(int v) { return v >= kVersaoMinimaFamilias; }
constexpr bool motivosNegativaPorNome(int v) { return v >= kMotivosNegativaPorNome; }
constexpr bool guiaSPSADTComRegime(int v) { return v >= kGuiaSPSADTRegimeAtendimento; }
constexpr bool guiaConsultaComRegime(int v) { return v >= kGuiaConsultaRegimeAtendimento; }

constexpr bool motivosPorCodigoGlosa(int v) { return v >= kMotivosPorCodigoGlosa; }
constexpr bool nomeBeneficiarioNaResposta(int v) { return v >= kNomeBeneficiarioNaResposta; }
constexpr bool reciboComunicacaoRet(int v) { return v >= kReciboComunicacaoRet; }
constexpr bool radioSemProcedimentosComplementares(int v) { return v >= kRadioSemProcedimentosComplementares; }
constexpr bool drogaComUnidade(int v) { return v >= kDrogaComUnidade; }

// The chemotherapy annex gains TNM and the days of the cycle from 3.03.01 on
// (its drugs carry their unit from 3.02.01, kDrogaComUnidade).
inline constexpr int kAnexoQuimioComTNM = 331;
// From this version on, a cancellation names its guides under tipoCancelamento.
inline constexpr int kCancelamentoPorTipo = 400;
// From this version on, the admission notice has its own reader (it reads the same elements).
inline constexpr int kComunicacaoInternacao400 = 400;

constexpr bool anexoQuimioComTNM(int v) { return v >= kAnexoQuimioComTNM; }
constexpr bool cancelamentoPorTipo(int v) { return v >= kCancelamentoPorTipo; }
constexpr bool comunicacaoInternacao400(int v) { return v >= kComunicacaoInternacao400; }

} // namespace CortesLeitura

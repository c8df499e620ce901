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

constexpr bool familiasReconhecidas(int v) { return v >= kVersaoMinimaFamilias; }
constexpr bool motivosNegativaPorNome(int v) { return v >= kMotivosNegativaPorNome; }
constexpr bool guiaSPSADTComRegime(int v) { return v >= kGuiaSPSADTRegimeAtendimento; }
constexpr bool guiaConsultaComRegime(int v) { return v >= kGuiaConsultaRegimeAtendimento; }

} // namespace CortesLeitura

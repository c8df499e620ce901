#pragma once
// Every place where the guide writers change with the TISS version, by
// name. The factories choose their classes through these, and each version
// class passes its own version to the one body it shares with the others,
// so a rule is changed here once for every writer that follows it.
//
// Version codes as in uVersaoTISS (3.02.00 is 320); the cuts below fall
// between the 14 versions written.

namespace RegrasTISS {

// Beneficiary identified by tipoIdent and a Base64 identifier, without its name.
constexpr bool beneficiarioSemNome(int v) { return v >= 400; }
// Contracted parties (requesting, executing) named by their code alone, without nomeContratado.
constexpr bool contratadoSemNome(int v) { return v >= 400; }
// Council codes of professionals with two digits ("06" instead of "6").
constexpr bool conselhoDoisDigitos(int v) { return v >= 331; }
// Procedure and expense items start with their sequencialItem.
constexpr bool temSequencialItem(int v) { return v >= 340; }
// Expense items carry centroConsumo and itemVinculado.
constexpr bool despesaComCentroConsumo(int v) { return v >= 430; }
// SP/SADT and consulta guides carry the care regime, special coverage and occupational health.
constexpr bool guiaComRegimeAtendimento(int v) { return v >= 400; }
// Consulta guides of 3.02.01 on have a writer class of their own (same text as 3.02.00).
constexpr bool consultaPosterior320(int v) { return v > 320; }
// Expense lists of 3.02.01 on have a writer class of their own (same text as 3.02.00).
constexpr bool despesasPosterior320(int v) { return v > 320; }

// Procedures of a hospital stay carry their centroConsumo.
constexpr bool procedimentoInternacaoComCentroConsumo(int v) { return v >= 430; }
// The requesting professional of a stay writes two-digit council codes from 3.02.01 on.
constexpr bool solicitanteInternacaoDoisDigitos(int v) { return v > 320; }
// Individual fee guides carry the care character of the stay.
constexpr int kVersaoCaraterHonorario = 430;
constexpr bool honorarioComCaraterAtendimento(int v) { return v >= kVersaoCaraterHonorario; }
// Individual fee guides name neither the beneficiary nor the executing contractor.
constexpr bool honorarioSemNomes(int v) { return v >= 400; }
// Dental guides lose the phone and the plan holder, and the executing professional's name.
constexpr bool odontoSemTitular(int v) { return v >= 400; }

// A beneficiary's identification type (two digits, "01") exists from 3.04.00 on.
constexpr bool beneficiarioComTipoIdent(int v) { return v >= 340; }

// Guides and requests carry the validation code (or the reason for its absence) from 3.04.00 on.
constexpr bool comCodValidacao(int v) { return v >= 340; }

// Requests (SP/SADT, admission) carry the authorisation stage.
constexpr bool solicitacaoComEtapaAutorizacao(int v) { return v >= 340; }
// Requests name the requesting contratado beside its code, and an SP/SADT
// request names its executant by code and CNES alone.
constexpr bool solicitacaoComNomeContratadoSolicitante(int v) { return v >= 400; }
// Chemotherapy annexes carry the TNM staging, the days of the current cycle
// and the drugs' unit of measure.
constexpr bool quimioterapiaComTNM(int v) { return v >= 331; }
// Radiotherapy annexes list their complementary procedures up to 3.02.02.
constexpr bool radioterapiaComProcedimentosComplementares(int v) { return v < 331; }

// Requests other than guides: a cancellation names each guide's type
// inside tipoCancelamento, or the whole lot, from 4.00.00 on.
constexpr bool cancelamentoPorTipo(int v) { return v >= 400; }
// The 4.00.00 schema lets each guide of a cancellation hold one element only: its number.
constexpr bool cancelamentoGuiaSoNumero(int v) { return v == 400; }
// The highest guide-type code of a cancellation (1 and 2, and 3 from 4.00.00 on).
constexpr int cancelamentoTipoGuiaMaximo(int v) { return v >= 400 ? 3 : 2; }
// The documents message (ENVIO_DOCUMENTO) is a transaction from 4.00.01 on.
constexpr bool comEnvioDocumento(int v) { return v >= 401; }

} // namespace RegrasTISS

// Appeals (RECURSO_GLOSA).
namespace RegrasTISS {
// Appealed items (medical and dental) start with their sequencialItem from 3.04.00 on.
constexpr bool recursoComSequencialItem(int v) { return v >= 340; }
// A dental appealed guide names its beneficiary up to 3.05.00.
constexpr bool recursoOdontoComNomeBeneficiario(int v) { return v < 400; }
// The longest justification (protocol, guide, item) an appeal carries.
constexpr int recursoTamanhoJustificativa(int v) { return v >= 400 ? 500 : 150; }
} // namespace RegrasTISS

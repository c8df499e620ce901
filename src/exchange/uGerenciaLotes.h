#pragma once
// The work of the lot managers without their widgets: a stored lot's
// message, its export, its send to the lot's own insurer and its removal.

#include <QString>

namespace GerenciaLotes {

// What the send of a lot says when its insurer has no endpoint for it.
inline constexpr const char *kSemEndpoint =
    "A operadora deste lote de guias não está configurada para transmissão online de xml´s";
// What a removal says when another workstation holds the lot.
QString TextoLoteEmUso(int IdLote);

// Guides in no lot.
int GuiasNaoEnviadas();
// The stored message of the lot; raises EVelmorante when the lot is gone or has none.
QString XmlDoLote(int IdLote);
// The insurer's key of the lot; raises EVelmorante when it has none.
int OperadoraDoLote(int IdLote);

enum class TExclusao { Excluido, EmUso, NaoExiste };
// Removes the lot and frees its guides and annexes, in one transaction that
// never waits: when another workstation holds the lot or one of its members,
// nothing changes and EmUso comes back.
TExclusao ExcluiLote(int IdLote);
// Writes the lot's stored message bytes to the file, unchanged (replacing
// the file only once all is written); raises EVelmorante with the reason.
void ExportaLote(int IdLote, const QString &FileName);
// Hands the lot's message to the send window, for the lot's own insurer and
// the endpoint of the message's own service. Raises EVelmorante with
// kSemEndpoint when the insurer has none, else with the reason of the failure.
void EnviaLote(int IdLote);

} // namespace GerenciaLotes

#pragma once
// Printing and checking one stored guide belong to the exchange layer,
// which sits below the guide records; it fills these two slots when the
// program loads. Until a slot is filled the user is told that the action
// is not available, never left with a silent success.

#include <functional>

class Dataset;

namespace GuiaTISSAcoes {

// Receives the guide module's dataset, positioned on the guide.
using TAcaoGuia = std::function<void(Dataset &Guia)>;

void RegistrarImpressao(TAcaoGuia Acao);
void RegistrarValidacao(TAcaoGuia Acao);

void Imprimir(Dataset &Guia);
void Validar(Dataset &Guia);

} // namespace GuiaTISSAcoes

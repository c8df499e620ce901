// The guide screens print and check the guide they show through the
// single-guide services; the slots are filled when the program loads.
#include "exchange/GuiaUtils.h"
#include "models/uGuiaTISSAcoes.h"

namespace {
const bool registrado = [] {
    GuiaTISSAcoes::RegistrarImpressao([](Dataset &Guia) { TGuiaTISSPrinter(Guia, nullptr).Imprimir(); });
    GuiaTISSAcoes::RegistrarValidacao([](Dataset &Guia) { TGuiaTISSValidator(Guia, nullptr).Validar(); });
    return true;
}();
} // namespace

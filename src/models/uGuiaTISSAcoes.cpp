/*
 * Forwards printing and checking of a guide to functions registered at run time, one slot for each
 * action. Registering again replaces the earlier function. An empty slot leads to a warning, since
 * calling an empty std::function would throw.
 */
#include "models/uGuiaTISSAcoes.h"

#include "core/uGlobal.h"
#include "platform/Notify.h"

namespace {
// A static inside the function is built on first use, so registration during program loading works
// whatever order the source files initialize in.
GuiaTISSAcoes::TAcaoGuia &Impressao()
{
    static GuiaTISSAcoes::TAcaoGuia a;
    return a;
}

GuiaTISSAcoes::TAcaoGuia &Validacao()
{
    static GuiaTISSAcoes::TAcaoGuia a;
    return a;
}
} // namespace

namespace GuiaTISSAcoes {

void RegistrarImpressao(TAcaoGuia Acao) { Impressao() = std::move(Acao); }
void RegistrarValidacao(TAcaoGuia Acao) { Validacao() = std::move(Acao); }

void Imprimir(Dataset &Guia)
{
    if (!Impressao()) {
        Notify::warning(AppTitle(), QStringLiteral("A impressão de guias ainda não está disponível nesta versão do programa."));
        return;
    }
    Impressao()(Guia);
}

void Validar(Dataset &Guia)
{
    if (!Validacao()) {
        Notify::warning(AppTitle(), QStringLiteral("A verificação de guias ainda não está disponível nesta versão do programa."));
        return;
    }
    Validacao()(Guia);
}

} // namespace GuiaTISSAcoes

/*
 * Each function looks up its own key in one settings group and returns the text trimmed, so a
 * blank value reads like an empty one.
 */
#include "core/uConfigMenu.h"

#include "platform/MachineSettings.h"

namespace {
QString valor(const char *chave)
{
    return MachineSettings::value(QStringLiteral("Instalacao"), QString::fromLatin1(chave)).toString().trimmed();
}
} // namespace

namespace ConfigMenu {
QString EnderecoManual() { return valor("ManualURL"); }
QString PaginaPrincipalManual() { return valor("ManualPaginaPrincipal"); }
QString EmailSuporte() { return valor("EmailSuporte"); }
QString SitePublicador() { return valor("SiteURL"); }
} // namespace ConfigMenu

#pragma once
// Addresses of the installation used by the main window and the program
// menu: the manual, the support e-mail and the publisher's web site. They
// are machine settings (group "Instalacao"); empty when not set.

#include <QString>

namespace ConfigMenu {
// Base address of the manual wiki, ending in "/wiki/index.php?title=" (key "ManualURL").
QString EnderecoManual();
// Address of the manual's main page (key "ManualPaginaPrincipal").
QString PaginaPrincipalManual();
// Support e-mail address, without "mailto:" (key "EmailSuporte").
QString EmailSuporte();
// Publisher's web site (key "SiteURL").
QString SitePublicador();
} // namespace ConfigMenu

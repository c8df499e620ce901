#pragma once
// Files dropped on a list or edit screen go to the main window's handler,
// which opens them in the viewer. The main window installs the handler.

#include <QStringList>
#include <functional>

class QWidget;

void SetArquivosArrastadosHandler(std::function<void(const QStringList &)> handler);
// Makes the window accept dropped files and hand them to the handler.
void AceitaArquivosArrastados(QWidget *window, bool on);

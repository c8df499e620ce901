#pragma once
// Qt's own texts (message-box buttons, colour and file dialogs) in Portuguese.

class QCoreApplication;

// Loads Qt's pt_BR translations into the application; false when they are not installed.
bool InstalaTraducoesQt(QCoreApplication &App);

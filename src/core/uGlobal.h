#pragma once
// Process-wide instances and small helpers shared by every layer.

#include <QChar>
#include <QString>

class TConfig;

// Mode of every edit screen.
enum class TCRUDOperation { doShow, doInsert, doUpdate, doDelete };

// The process's configuration object, created on first use.
TConfig &GetConfig();
bool ConfigExists();
// Frees the configuration object (and so writes the configuration file back).
// What higher layers registered is freed first, while the connection is there.
void FreeGlobals();
// A higher layer's process-wide instance to free at program end (the shared contratado).
void RegistraLiberacaoGlobal(void (*Libera)());

// The edit screens' error box, with the progress in the error state while it is open.
void MostraAvisoErros(void *View, bool ErroNaBarra = true);

// Fixed-width text for aligned progress listings.
QString FormataTamanhoFixo(const QString &Texto, int Tamanho, bool AlinhaEsquerda, QChar Caractere);

// Title of the application.
QString AppTitle();

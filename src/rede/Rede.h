#pragma once
// The module's calls, one unit per part of Qt Network (see platform/ModuloRede.h).

#include "platform/ModuloRede.h"

namespace Rede {
std::unique_ptr<ModuloRede::TConexao> NovaConexao(bool Tls, const QByteArrayList &Confiados, qint64 BufferLeitura,
                                                  ModuloRede::TEventosConexao Eventos);
std::unique_ptr<ModuloRede::TSessao> NovaSessao();
QByteArrayList Certificados(const QString &Arquivo);
bool Conectado();
} // namespace Rede

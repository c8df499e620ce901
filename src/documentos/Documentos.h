#pragma once
// The module's calls, one unit per library (see platform/ModuloDocumentos.h).

#include "platform/ModuloDocumentos.h"

namespace Documentos {
std::unique_ptr<ModuloDocumentos::TPlanilha> NovaPlanilha(const QByteArray &ArquivoLocal);
bool PaginasPdf(const QString &Arquivo, double Dpi, const std::function<void(QImage &&)> &Pagina);
ModuloDocumentos::TAssinado AssinaPdf(const QByteArray &Pdf, const ModuloDocumentos::TCamposAssinatura &Campos,
                                      size_t Reserva, const std::function<QByteArray(const QByteArray &)> &Cms);
} // namespace Documentos

#pragma once
// What the reading fuzz targets share: a refused message is an EVelmorante,
// and a document is loaded from the fuzzer's bytes.

#include "platform/Errors.h"
#include "tiss/readers/uDocumentoTISS.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace fuzz_leitura {

template <typename Probe>
void Sondar(Probe probe)
{
    try {
        probe();
    } catch (const EVelmorante &) {
    }
}

// False when the bytes are refused as a message.
inline bool Carrega(TDocumentoTISS &Doc, const uint8_t *Data, size_t Size)
{
    try {
        Doc.Carregar(QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)));
        return true;
    } catch (const EVelmorante &) {
        return false;
    }
}

} // namespace fuzz_leitura

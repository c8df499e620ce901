#pragma once
// One document of the documents message (ENVIO_DOCUMENTO). Kept in a
// namespace of its own: the registries have a TDocumento of their own (the
// CPF/CNPJ check digits).

#include "tiss/model/uMotivoGlosa.h"

#include <QString>

namespace uDocumento {

class TDocumento {
public:
    virtual ~TDocumento() = default;
    virtual void Clear() { *this = TDocumento(); }
    void Assign(const TDocumento &Source) { *this = Source; }

    QString NumeroLote;
    QString NumeroProtocolo;
    QString NumeroGuiaPrestador;
    QString NumeroGuiaOperadora;
    int TipoGuia = 0;              // naturezaGuia
    QString Numero;                // numeroDocumento
    int Sequencial = 0;            // the item referred to; 0 when none
    int Formato = 0;               // two digits
    int Tipo = 0;                  // two digits
    QString Conteudo;              // the file, already in Base64
    QString Observacao;
    QString NumeroProtocoloEnvio;  // received, not written
    TMotivoGlosa Status;           // received, not written
};

} // namespace uDocumento

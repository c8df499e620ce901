#pragma once
// One stored guide printed, checked against its schema or exported as a lot
// of its own, from the row its dataset stands on (columns TIPO_GUIA,
// VERSAO_TISS, ID_GUIA, ID_OPERADORA, ID_LOTE, and the insurer's CNPJ and
// REGISTRO_ANS). Print and check draw no sequence number; export draws one.
// Every failure reaches the user.

#include "exchange/uGuiaTISSSerializer.h"

#include <functional>

// a when the flag is set, else b.
QString IfThenStr(bool Flag, const QString &a, const QString &b);
// The insurer's site, when it is a web address (http or https with a host);
// empty for any other kind of address, which is never opened.
QString SiteWeb(const QString &Site);

class TGuiaTISSPrinter : public TGuiaUtils {
public:
    using TGuiaUtils::TGuiaUtils;
    void Imprimir();

    // The guide's layouts on screen (installed by the viewer).
    using Preview = std::function<void(const QString &Xml)>;
    static void SetPreview(Preview p);
};

class TGuiaTISSValidator : public TGuiaUtils {
public:
    using TGuiaUtils::TGuiaUtils;
    // True when the message is valid.
    bool Validar();
};

class TGuiaTISSEnviar : public TGuiaUtils {
public:
    using TGuiaUtils::TGuiaUtils;
    // The guide in a new lot of its own, its message saved under TRANSMISSAO
    // and sent or handed over; returns the saved file (empty when it failed).
    // An insurer with endpoints but none for the guide's service is refused
    // before anything is committed; the file is written before the lot
    // commits and removed when the commit fails.
    QString Enviar();
    // The guide's message stored into an existing lot, in the caller's
    // transaction; returns the text. Raises EVelmorante when it cannot be
    // written or stored.
    QString Enviar2(int IdLote);
    // Removes the guide's lot (the database frees its members); nothing when it is gone.
    void CancelarEnvio();
    void GerarXML() {}
    void Validar() {}

    // The sub-folder of TRANSMISSAO of an insurer: its register, or the
    // digits of its CNPJ when the register is "000000" (or empty).
    static QString SubPastaOperadora(const QString &RegistroANS, const QString &CNPJ);
};

// The guide row these services read, of one guide.
class TSQLTempVAR;
std::unique_ptr<TSQLTempVAR> AbreGuiaParaMensagem(int IdGuia);

/*
 * Declares the functions whose addresses the module's entry point collects into its table.
 */
#pragma once
// The module's calls, one unit per road (see platform/ModuloCripto.h).

#include "platform/ModuloCripto.h"

namespace Cripto {
bool Aleatorios(QByteArray &Destino, int N);
bool CifraGcm(const QByteArray &Chave, const QByteArray &Nonce, const QByteArray &Claro, QByteArray &Cifrado,
              QByteArray &Tag);
// Claro is assigned only after the tag has been verified.
bool DecifraGcm(const QByteArray &Chave, const QByteArray &Nonce, const QByteArray &Cifrado, const QByteArray &Tag,
                QByteArray &Claro);
// Senha is non-const because it is zeroed before the return, on success and failure alike.
ModuloCripto::TCertificadoLido LeCertificado(const QByteArray &Pkcs12, QByteArray &Senha);
ModuloCripto::TPfxAberto AbrePfx(const QByteArray &Pkcs12, QByteArray &Senha);
std::unique_ptr<ModuloCripto::TChavePublica> ChaveEd25519(ModuloCripto::TFormatoChave Formato, const QByteArray &Bytes);
std::unique_ptr<ModuloCripto::TZip> AbreZip(const QByteArray &ArquivoLocal);
} // namespace Cripto

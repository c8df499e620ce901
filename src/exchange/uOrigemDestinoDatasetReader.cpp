/*
 * Fills a message's origin or destination party from one database row, with one reader for each
 * row layout. Read first calls ExigeGuiaCorrente, then writes into the TOrigemDestino handed over
 * earlier through setOrigemDestino. Each Read sets all five fields, blank or zero where its row
 * has no such value, so a reused target keeps nothing of the party read before.
 */
#include "exchange/uOrigemDestinoDatasetReader.h"

#include "exchange/uGuiaDatasetReader.h"

using namespace LeituraDS;

namespace {
// The number's text without leading zeros; the encoder pads it.
QString numeroSemZeros(const Dataset &ds, const QString &campo)
{
    // A NULL column gives an empty string, while a stored zero gives "0"; a column holding 00123
    // gives "123".
    const TField &f = ds.FieldByName(campo);
    return f.IsNull() ? QString() : QString::number(f.AsLargeInt());
}
} // namespace

void TOrigemRavendiloDatasetReader320::Read(const Dataset &ds)
{
    ExigeGuiaCorrente(ds);
    TOrigemDestino &o = Alvo();
    o.RegistroANS = 0;
    o.CNPJ = Texto(ds, QStringLiteral("CNPJ"));
    o.CPF = Texto(ds, QStringLiteral("CPF"));
    o.CodigoNaOperadora.clear();
    o.Nome = Aparado(ds, QStringLiteral("NOME"));
}

void TOrigemGuiaRavendiloDatasetReader320::Read(const Dataset &ds)
{
    ExigeGuiaCorrente(ds);
    TOrigemDestino &o = Alvo();
    // One column holds either number, so the person type picks the field: "F" sends it to CPF, and
    // whatever else the column holds sends it to CNPJ.
    const bool fisica = Texto(ds, QStringLiteral("CE_TIPOPESSOA")) == u"F";
    o.RegistroANS = 0;
    o.CNPJ = fisica ? QString() : numeroSemZeros(ds, QStringLiteral("CE_CGCOUCPF"));
    o.CPF = fisica ? numeroSemZeros(ds, QStringLiteral("CE_CGCOUCPF")) : QString();
    o.CodigoNaOperadora = Texto(ds, QStringLiteral("CE_CodigoNaOperadora"));
    o.Nome = Aparado(ds, QStringLiteral("CE_NOME"));
}

void TDestinoRavendiloDatasetReader320::Read(const Dataset &ds)
{
    ExigeGuiaCorrente(ds);
    TOrigemDestino &o = Alvo();
    o.RegistroANS = Inteiro(ds, QStringLiteral("REGISTRO_ANS"));
    o.CNPJ = Texto(ds, QStringLiteral("CNPJ"));
    o.CPF.clear();
    o.CodigoNaOperadora.clear();
    o.Nome = Aparado(ds, QStringLiteral("RAZAO_SOCIAL"));
}

void TDestinoGuiaRavendiloDatasetReader320::Read(const Dataset &ds)
{
    ExigeGuiaCorrente(ds);
    TOrigemDestino &o = Alvo();
    o.RegistroANS = Inteiro(ds, QStringLiteral("DESTINO.REGISTROANS"));
    o.CNPJ = Texto(ds, QStringLiteral("DESTINO.CNPJ"));
    o.CPF.clear();
    o.CodigoNaOperadora.clear();
    // The name is blanked here, whereas the insurer-row reader takes it from RAZAO_SOCIAL.
    o.Nome.clear();
}

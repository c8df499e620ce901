/*
 * Copies a provider's columns into the model, finding each by prefix plus name, so one routine
 * serves several providers of the same row. A field whose column is missing keeps the value the
 * target already had.
 */
#include "exchange/uPrestadorServicoDatasetReader.h"

void TPrestadorServicoDatasetReader320::Read(const Dataset &ds, const QString &Prefix)
{
    TPrestadorServico &p = Alvo();
    auto campo = [&](const char *nome) { return ds.FindField(Prefix + QLatin1String(nome)); };
    auto texto = [&](const char *nome, QString &destino) {
        if (const TField *f = campo(nome)) destino = f->AsString();
    };

    if (const TField *f = campo("CodigoNaOperadora")) p.CodigoOperadora = f->AsString().trimmed();
    // The type decides which number is filled, so both are emptied first and a changed type leaves
    // no old one behind. A missing or zero number leaves both empty; 12345 becomes 00000012345 for
    // "F", else 00000000012345.
    if (const TField *tipo = campo("TipoPessoa")) {
        p.CPF.clear();
        p.CNPJ.clear();
        const TField *numero = campo("CGCOUCPF");
        const qint64 n = numero ? numero->AsLargeInt() : 0;
        if (n != 0) {
            if (tipo->AsString() == u"F")
                p.CPF = QString::number(n).rightJustified(11, u'0');
            else
                p.CNPJ = QString::number(n).rightJustified(14, u'0');
        }
    }
    texto("Nome", p.Nome);
    texto("SiglaConselho", p.SiglaConselho);
    texto("NumeroConselho", p.NumeroConselho);
    texto("UFConselho", p.UFConselho);
    texto("CBOS", p.CBOS);
    texto("CNES", p.CNES);
    texto("Email", p.Email);
    texto("Telefone", p.Telefone);
    texto("CodigoIBGEMunicipio", p.Municipio);
}

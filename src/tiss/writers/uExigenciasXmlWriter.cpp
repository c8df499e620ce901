#include "tiss/writers/uExigenciasXmlWriter.h"

#include "tiss/writers/uRegrasVersaoTISS.h"
#include "tiss/xml/XMLString.h"

#include <QStringList>

namespace Exigencias {

void Texto(const QString &Valor, const QString &Campo)
{
    if (XMLTextoVazio(Valor)) throw ECampoMensagem(QStringLiteral("falta ") + Campo);
}

void Data(const QDate &Valor, const QString &Campo)
{
    if (XMLDataVazia(Valor)) throw ECampoMensagem(QStringLiteral("falta ") + Campo);
}

void Codigo(const QString &Valor, const QStringList &Validos, const QString &Campo)
{
    Texto(Valor, Campo);
    if (!Validos.contains(Valor))
        throw ECampoMensagem(QStringLiteral("%1 \"%2\" não é um código válido (são válidos: %3)")
                                 .arg(Campo, Valor, Validos.join(QStringLiteral(", "))));
}

void Codigo(int Valor, const QList<int> &Validos, const QString &Campo)
{
    if (Valor == 0) throw ECampoMensagem(QStringLiteral("falta ") + Campo);
    if (!Validos.contains(Valor)) {
        QStringList textos;
        for (int v : Validos) textos << QString::number(v);
        throw ECampoMensagem(QStringLiteral("%1 %2 não é um código válido (são válidos: %3)")
                                 .arg(Campo, QString::number(Valor), textos.join(QStringLiteral(", "))));
    }
}

void Contratado(const TPrestadorServico &Prestador, int Versao, const QString &Quem)
{
    if (XMLTextoVazio(Prestador.CodigoOperadora) && XMLTextoVazio(Prestador.CPF) && XMLTextoVazio(Prestador.CNPJ))
        throw ECampoMensagem(QStringLiteral("falta o código na operadora, o CPF ou o CNPJ ") + Quem);
    if (!RegrasTISS::contratadoSemNome(Versao)) Texto(Prestador.Nome, QStringLiteral("o nome ") + Quem);
}

void Beneficiario(const TBeneficiario &Beneficiario, int Versao, bool ComAtendimentoRN)
{
    Texto(Beneficiario.NumeroCarteira, QStringLiteral("o número da carteira do beneficiário"));
    if (ComAtendimentoRN)
        Codigo(Beneficiario.AtendimentoRN, {QStringLiteral("S"), QStringLiteral("N")},
               QStringLiteral("o atendimento a recém-nascido do beneficiário"));
    if (!RegrasTISS::beneficiarioSemNome(Versao)) Texto(Beneficiario.Nome, QStringLiteral("o nome do beneficiário"));
}

} // namespace Exigencias

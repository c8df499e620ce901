#include "tiss/writers/uBaseEncoder.h"

#include "tiss/model/uVersaoTISS.h"
#include "tiss/xml/uArquivoTISS.h"
#include "tiss/xml/uHashMD5.h"

#include <QDateTime>
#include <QUrl>

namespace {

QString &enderecoSchemas()
{
    static QString endereco = QStringLiteral("http://www.ans.gov.br");
    return endereco;
}

const TOrigemDestino &parte(const TOrigemDestino *p)
{
    static const TOrigemDestino vazia;
    return p ? *p : vazia;
}

QString numeroComZeros(const QString &texto, int largura)
{
    bool ok = false;
    qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok) n = 0;
    return QString::number(n).rightJustified(largura, u'0');
}

QString identificacaoPrestador(const TOrigemDestino &p)
{
    QString s = QStringLiteral("<ans:identificacaoPrestador>");
    const QString cpf = p.CPF.trimmed();
    const QString cnpj = p.CNPJ.trimmed();
    if (!p.CodigoNaOperadora.isEmpty())
        s += QStringLiteral("<ans:codigoPrestadorNaOperadora>") + XMLEscapeText(p.CodigoNaOperadora) +
             QStringLiteral("</ans:codigoPrestadorNaOperadora>");
    else if (!cpf.isEmpty() && cpf != QLatin1String("0"))
        s += QStringLiteral("<ans:CPF>") + numeroComZeros(cpf, 11) + QStringLiteral("</ans:CPF>");
    else if (!cnpj.isEmpty() && cnpj != QLatin1String("0"))
        s += QStringLiteral("<ans:CNPJ>") + numeroComZeros(cnpj, 14) + QStringLiteral("</ans:CNPJ>");
    return s + QStringLiteral("</ans:identificacaoPrestador>");
}

// What some insurers, by their ANS register, expect otherwise than the
// standard: the hash in lower case, or the provider named by its CNPJ as the
// origin of a message they receive from another insurer.
struct TRegraOperadora {
    int RegistroANS;
    bool HashMinusculo;
    bool OrigemPorCNPJ;
};

constexpr TRegraOperadora kRegrasOperadora[] = {
    {384577, true, false},
    {346926, false, true},
    {414492, false, true},
};

TRegraOperadora regraDa(int registro)
{
    for (const TRegraOperadora &r : kRegrasOperadora)
        if (r.RegistroANS == registro) return r;
    return {registro, false, false};
}

// The text without its CR LF pairs, in one pass: QString::remove moves the
// tail once per batch of matches, which is quadratic on a lot of guides.
QString semQuebrasDeLinha(const QString &texto)
{
    static const QLatin1String crlf("\r\n");
    QString out;
    out.reserve(texto.size());
    qsizetype de = 0;
    for (qsizetype at; (at = texto.indexOf(crlf, de)) >= 0; de = at + crlf.size()) out += QStringView(texto).mid(de, at - de);
    out += QStringView(texto).mid(de);
    return out;
}

QString registroANS(int registro)
{
    return QStringLiteral("<ans:registroANS>") + QString::number(registro).rightJustified(6, u'0') +
           QStringLiteral("</ans:registroANS>");
}

} // namespace

TBaseMensagemTISSEncoder::TBaseMensagemTISSEncoder(const TStrategyContext &StrategyContext)
{
    setStrategyContext(StrategyContext);
}

void TBaseMensagemTISSEncoder::SetEnderecoSchemas(const QString &Endereco)
{
    const QUrl url(Endereco.trimmed());
    const bool ok = url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
                    !url.host().isEmpty() && (url.path().isEmpty() || url.path() == QLatin1String("/")) &&
                    !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
    enderecoSchemas() = ok ? url.toString(QUrl::RemovePath | QUrl::StripTrailingSlash) : QStringLiteral("http://www.ans.gov.br");
}

QString TBaseMensagemTISSEncoder::EnderecoSchemas() { return enderecoSchemas(); }

QString TBaseMensagemTISSEncoder::VersaoTexto() const { return VersaoTISSTexto(FStrategyContext.FVersao); }
QString TBaseMensagemTISSEncoder::VersaoArquivo() const { return VersaoTISSArquivo(FStrategyContext.FVersao); }

QString TBaseMensagemTISSEncoder::PadraoXML() const
{
    if (FStrategyContext.FVersao > 321)
        return QStringLiteral("<ans:Padrao>") + VersaoTexto() + QStringLiteral("</ans:Padrao>");
    return QStringLiteral("<ans:versaoPadrao>") + VersaoTexto() + QStringLiteral("</ans:versaoPadrao>");
}

QString TBaseMensagemTISSEncoder::OrigemXML() const
{
    const TOrigemDestino &origem = parte(Origem);
    if (FStrategyContext.FSentido == QLatin1String("OPPS")) {
        if (regraDa(parte(Destino).RegistroANS).OrigemPorCNPJ)
            return QStringLiteral("<ans:identificacaoPrestador><ans:CNPJ>") + numeroComZeros(origem.CNPJ, 14) +
                   QStringLiteral("</ans:CNPJ></ans:identificacaoPrestador>");
        return registroANS(origem.RegistroANS);
    }
    return identificacaoPrestador(origem);
}

QString TBaseMensagemTISSEncoder::DestinoXML() const
{
    const TOrigemDestino &destino = parte(Destino);
    if (FStrategyContext.FSentido == QLatin1String("PSOP")) return registroANS(destino.RegistroANS);
    return identificacaoPrestador(destino);
}

QString TBaseMensagemTISSEncoder::CalcularHash(const QString &Texto) const
{
    const QString hash = HashMD5Latin1(TextoDosNos(Texto));
    return regraDa(parte(Destino).RegistroANS).HashMinusculo ? hash.toLower() : hash;
}

QString TMensagemTISSEncoder::GetMensagem()
{
    const QString schemaLocation = QLatin1String(kTissNamespace) + u' ' + EnderecoSchemas() +
                                   QStringLiteral("/validatiss/schemas/tissV") + VersaoArquivo() + QStringLiteral(".xsd");
    const QDateTime agora = QDateTime::currentDateTime();

    FXML.XML = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>");
    FXML.TagAttributes(QStringLiteral("ans:mensagemTISS"),
                       {TAttribute::Create(QStringLiteral("xmlns:ans"), QLatin1String(kTissNamespace)),
                        TAttribute::Create(QStringLiteral("xmlns:ds"), QLatin1String(kDsigNamespace)),
                        TAttribute::Create(QStringLiteral("xmlns:xsi"), QLatin1String(kXsiNamespace)),
                        TAttribute::Create(QStringLiteral("xsi:schemaLocation"), schemaLocation)});
    FXML.OpenTag(QStringLiteral("ans:cabecalho"));
    FXML.OpenTag(QStringLiteral("ans:identificacaoTransacao"));
    FXML.TagValue(QStringLiteral("ans:tipoTransacao"), FStrategyContext.FMensagem, true);
    FXML.TagValue(QStringLiteral("ans:sequencialTransacao"), QString::number(Sequencia), true);
    FXML.TagValue(QStringLiteral("ans:dataRegistroTransacao"), agora.date().toString(QStringLiteral("yyyy-MM-dd")), true);
    FXML.TagValue(QStringLiteral("ans:horaRegistroTransacao"), agora.time().toString(QStringLiteral("HH:mm:ss")), true);
    FXML.CloseTag(QStringLiteral("ans:identificacaoTransacao"));
    FXML.TagXML(QStringLiteral("ans:origem"), OrigemXML(), true);
    FXML.TagXML(QStringLiteral("ans:destino"), DestinoXML(), true);
    FXML.Append(PadraoXML());
    FXML.CloseTag(QStringLiteral("ans:cabecalho"));

    PreencherCorpo();

    FXML.OpenTag(QStringLiteral("ans:epilogo"));
    FXML.Append(QStringLiteral("<ans:hash></ans:hash>"));
    FXML.CloseTag(QStringLiteral("ans:epilogo"));
    FXML.CloseTag(QStringLiteral("ans:mensagemTISS"));

    QString texto = semQuebrasDeLinha(FXML.XML);
    const QString hash = CalcularHash(texto);
    const QLatin1String marca("<ans:hash>");
    texto.insert(texto.indexOf(marca) + marca.size(), hash);
    FXML.XML = texto;
    return texto;
}

#pragma once
// The SOAP 1.1 envelope of an outgoing TISS message: the web-service element
// of its transaction type carrying the header, the business element and the
// hash recomputed over that element. Pure: text in, text out.

#include "exchange/XmlUtils.h"

#include <QString>

// A message that cannot be mapped to a SOAP operation.
class ETissSoapConverter : public EVelmorante {
public:
    using EVelmorante::EVelmorante;
};

struct TTissSoapOperation {
    QString TipoTransacao;
    QString PayloadEntrada;   // local name of the business element in the message
    QString PayloadSoap;      // its local name inside the SOAP body
    QString WsElement;        // local name of the element under soapenv:Body
    QString WsdlFile;         // informational
    QString OperationName;    // informational
};

namespace TissSoap {
inline constexpr const char *kSoapEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char *kTissNs = "http://www.ans.gov.br/padroes/tiss/schemas";
inline constexpr const char *kXmlDsigNs = "http://www.w3.org/2000/09/xmldsig#";
}

QString ConverterTissParaSoap(const QString &Xml, const QString &Encoding = QStringLiteral("ISO-8859-1"),
                              bool RecalcularHash = true);
QString ConverterTissParaSoap(const QString &Xml, TTissSoapOperation &Operacao,
                              const QString &Encoding = QStringLiteral("ISO-8859-1"), bool RecalcularHash = true);

// Fills the operation from the table of transaction types (compared without
// regard to case); raises ETissSoapConverter for a type it does not know.
void MapearOperacaoSOAP(const QString &TipoTransacao, const QString &PayloadEntrada, TTissSoapOperation &Operacao);

void MontarEnvelopeSOAP(const pugi::xml_document &Entrada, pugi::xml_document &Saida, const QString &Encoding,
                        TTissSoapOperation &Operacao, bool RecalcularHash);

// MD5 over the element's own serialisation with the hash elements, the tags
// and all white space removed: 32 upper-case hexadecimal digits.
QString CalcularHashNo(const pugi::xml_node &No);
QString MD5DeTexto(const QString &Texto);
QString RemoverTagsEEspacos(const QString &Texto);
QString RemoverElemento(const QString &Xml, const QString &Local);

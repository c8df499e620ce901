/*
 * Checks a written message and its encoder: a forbidden character is refused first, then a
 * provider without any identity, then a CPF or CNPJ outside the version's limits. The character
 * test works on the raw text and parses the XML only once a bad character is found, to name the
 * record and field by climbing from the element through its ancestors. The helpers return a
 * refusal text, empty when there is nothing to refuse, and ExigeLimitesMensagem turns it into the
 * exception.
 */
#include "exchange/uLimitesMensagem.h"

#include "platform/Errors.h"
#include "tiss/model/uOrigemDestino.h"
#include "tiss/writers/uBaseEncoder.h"
#include "tiss/xml/uCamposMensagem.h"
#include "tiss/xml/uLimitesTISS.h"

#include <QByteArray>
#include <cstring>
#include <pugixml.hpp>

namespace {

// Strips the namespace prefix, "ans:CPF" giving "CPF". The result points into nome, so it lives no
// longer than that text.
const char *local(const char *nome)
{
    const char *dois = std::strchr(nome, ':');
    return dois ? dois + 1 : nome;
}

// The number a record's element carries (a guide's provider number, an annex's, an appeal's).
struct TRegistro {
    const char *Elemento;
    const char *Nome;
};
// The order counts: at one ancestor level the first entry found wins, so a guide's number is
// preferred to a lot's.
constexpr TRegistro kRegistros[] = {
    {"numeroGuiaPrestador", "a guia"},
    {"numeroGuiaAnexo", "o anexo"},
    {"numeroGuiaRecGlosaPrestador", "o recurso de glosa"},
    {"numeroLote", "o lote"},
};

// The nearest element named so below no (its children and theirs).
pugi::xml_node numeroAbaixo(pugi::xml_node no, const char *nome, int profundidade = 2)
{
    // A whole level is tried before going deeper, so a direct child beats a grandchild that stands
    // earlier in the document.
    for (pugi::xml_node f : no.children()) {
        if (f.type() != pugi::node_element) continue;
        if (std::strcmp(local(f.name()), nome) == 0) return f;
    }
    // With the default depth of 2 the search ends at the grandchildren; a number three levels down
    // is not picked up from here.
    if (profundidade <= 1) return {};
    for (pugi::xml_node f : no.children())
        if (f.type() == pugi::node_element)
            if (pugi::xml_node n = numeroAbaixo(f, nome, profundidade - 1)) return n;
    return {};
}

QString registroDe(pugi::xml_node elemento)
{
    // Climbs until an ancestor has a number nearby: if the first one found is a
    // numeroGuiaPrestador of 77 under the parent, the answer is "a guia 77". The n != elemento
    // test keeps a number that is itself the refused element from naming its own record.
    for (pugi::xml_node a = elemento; a && a.type() == pugi::node_element; a = a.parent())
        for (const TRegistro &r : kRegistros)
            if (pugi::xml_node n = numeroAbaixo(a, r.Elemento); n && n != elemento)
                return QStringLiteral("%1 %2").arg(QLatin1String(r.Nome), QString::fromUtf8(n.text().get()).trimmed());
    return QStringLiteral("o cabeçalho da mensagem");
}

QString caminhoDe(pugi::xml_node elemento)
{
    QStringList partes;
    // Goes from the element upwards and puts each name in front, so the root comes first, as in
    // "a/b/c".
    for (pugi::xml_node a = elemento; a && a.type() == pugi::node_element; a = a.parent())
        partes.prepend(QString::fromUtf8(local(a.name())));
    return partes.join(u'/');
}

// The header's CPF or CNPJ as the encoder writes it (a number with the
// element's width of zeros), held to the version's limits.
QString recusaDocumentoOrigem(const TOrigemDestino &o, int Versao)
{
    // A code at the insurer takes precedence, and the CPF and CNPJ are then not examined.
    if (!o.CodigoNaOperadora.isEmpty()) return {};
    const QString cpf = o.CPF.trimmed();
    const QString cnpj = o.CNPJ.trimmed();
    // A CPF of "0" counts as not filled in, so the CNPJ is used instead.
    const bool porCpf = !cpf.isEmpty() && cpf != QLatin1String("0");
    const QString &valor = porCpf ? cpf : cnpj;
    bool ok = false;
    const qint64 n = valor.toLongLong(&ok);
    if (!ok) return {};
    const QString elemento = porCpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    // Padding does not shorten: CPF 1234567890 becomes 01234567890, while a number of 12 digits
    // keeps all 12 and reaches the limit check as it is.
    const QString escrito = QString::number(n).rightJustified(porCpf ? 11 : 14, u'0');
    return RecusaLimiteDoElemento(escrito, QStringLiteral("ct_prestadorIdentificacao"), elemento, Versao,
                                  QStringLiteral("o %1 do contratado na origem da mensagem").arg(elemento));
}

// True when there is nothing but zeros and punctuation: an empty text and "000.000.000-00" both
// count as no number, while a single letter counts as content.
bool semNumero(const QString &texto)
{
    for (const QChar c : texto)
        if (c.isLetterOrNumber() && c != u'0') return false;
    return true;
}

} // namespace

QString RecusaCaractereMensagem(const QString &Xml)
{
    const qsizetype em = CaractereProibidoXML(Xml);
    if (em < 0) return {};
    const QChar proibido = Xml.at(em);
    pugi::xml_document doc;
    const QByteArray utf8 = Xml.toUtf8();
    pugi::xml_node onde;
    // The parse serves only to locate the character; if it fails, onde stays null and the refusal
    // names the character without a record or field.
    if (doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default | pugi::parse_ws_pcdata_single,
                        pugi::encoding_utf8)) {
        struct TProcura : pugi::xml_tree_walker {
            pugi::xml_node achado;
            bool for_each(pugi::xml_node &n) override
            {
                const bool texto = n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
                if (texto && CaractereProibidoXML(QString::fromUtf8(n.value())) >= 0) {
                    // A text node has no name of its own, so its parent element is the one
                    // reported.
                    achado = n.parent();
                    // Returning false ends the walk, which keeps the first hit in document order.
                    return false;
                }
                if (n.type() == pugi::node_element)
                    for (pugi::xml_attribute a : n.attributes())
                        if (CaractereProibidoXML(QString::fromUtf8(a.value())) >= 0) {
                            achado = n;
                            return false;
                        }
                return true;
            }
        } procura;
        doc.traverse(procura);
        onde = procura.achado;
    }
    const QString nome = NomeCaractere(proibido);
    if (!onde)
        return QStringLiteral("a mensagem tem o caractere de controle %1, que uma mensagem TISS não aceita").arg(nome);
    const QString elemento = QString::fromUtf8(local(onde.name()));
    const QString legenda = LegendaDoElemento(elemento);
    const QString campo = legenda.isEmpty() ? QStringLiteral("no elemento %1").arg(caminhoDe(onde))
                                            : QStringLiteral("no campo \"%1\" (elemento %2)").arg(legenda, caminhoDe(onde));
    return QStringLiteral("%1, %2, tem o caractere de controle %3, que uma mensagem TISS não aceita")
        .arg(registroDe(onde), campo, nome);
}

void ExigeLimitesMensagem(const TBaseMensagemTISSEncoder &Encoder, const QString &Xml, const QString &Prefixo)
{
    if (const QString m = RecusaCaractereMensagem(Xml); !m.isEmpty()) throw EVelmorante(Prefixo + QStringLiteral(": ") + m + u'.');
    // The provider that sends is named by one of its identities; none is ever made up.
    if (Encoder.Origem && Encoder.StrategyContext().FSentido != QLatin1String("OPPS")) {
        const TOrigemDestino &o = *Encoder.Origem;
        // Has to precede recusaDocumentoOrigem, which gives no refusal for an empty document and
        // so would let a message without identity through.
        if (o.CodigoNaOperadora.trimmed().isEmpty() && semNumero(o.CPF) && semNumero(o.CNPJ))
            throw EVelmorante(Prefixo + QStringLiteral(": falta a identificação do contratado na origem da mensagem "
                                                       "(código na operadora, CPF ou CNPJ): informe um deles no cadastro "
                                                       "do contratado."));
        if (const QString m = recusaDocumentoOrigem(o, Encoder.StrategyContext().FVersao); !m.isEmpty())
            throw EVelmorante(Prefixo + QStringLiteral(": ") + m + u'.');
    }
}

#include "tiss/xml/uArquivoTISS.h"

#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "tiss/xml/uHashMD5.h"
#include "tiss/xml/uHashTISS.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <pugixml.hpp>

QString ValorDaTag(const QString &Tag, const QString &Texto)
{
    if (Tag.isEmpty() || Texto.isEmpty()) return {};
    const qsizetype at = Texto.indexOf(Tag);
    if (at < 0) return {};
    qsizetype i = Texto.indexOf(u'>', at);
    if (i < 0) return {};
    QString out;
    for (++i; i < Texto.size() - 1; ++i) {
        const QChar c = Texto.at(i);
        if (c == u'<') break;
        if (c != u'>') out += c;
    }
    return out;
}

namespace {

void textos(const pugi::xml_node &node, QByteArray &out)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const pugi::xml_node only = child.first_child();
        if (only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
            out += only.value();
        textos(child, out);
    }
}

} // namespace

QString TextoDosNos(const QString &Texto)
{
    const QByteArray utf8 = Texto.toUtf8();
    pugi::xml_document doc;
    const pugi::xml_parse_result r =
        doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!r)
        throw EVelmorante(QStringLiteral("XML mal formado: %1 (posição %2)")
                              .arg(QString::fromUtf8(r.description()))
                              .arg(qlonglong(r.offset)));
    const pugi::xml_node root = doc.document_element();
    QByteArray out;
    // The walk starts at the document element itself.
    const pugi::xml_node only = root.first_child();
    if (only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
        out += only.value();
    textos(root, out);
    return QString::fromUtf8(out);
}

QString RemoverHash(const QString &Texto)
{
    static const char *const kPares[][2] = {
        {"<ans:hash>", "</ans:hash>"}, {"<hash>", "</hash>"}, {"<ansTISS:hash>", "</ansTISS:hash>"}};
    for (const auto &par : kPares) {
        const QLatin1String open(par[0]);
        const qsizetype a = Texto.indexOf(open);
        if (a < 0) continue;
        const qsizetype b = Texto.indexOf(QLatin1String(par[1]));
        QString out = Texto;
        const qsizetype start = a + open.size();
        if (b >= start) out.remove(start, b - start);
        return out;
    }
    return Texto;
}

bool ConfereHashTISS(const QString &text)
{
    QString stored = ValorDaTag(QStringLiteral("ans:hash"), text);
    if (stored.isEmpty()) stored = ValorDaTag(QStringLiteral("hash"), text);
    if (stored.isEmpty()) return false;
    stored = stored.trimmed().toUpper();
    const QString conteudo = TextoDosNos(RemoverHash(text));
    return stored == HashMD5(conteudo) || stored == HashMD5Latin1(conteudo) || stored == HashMD5Utf8(conteudo);
}

QString NomeSeguro(const QString &Nome)
{
    QString out;
    for (QChar c : Nome) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-' || u == '_' ||
            u == '.')
            out += c;
    }
    // No hidden names and never "." or "..".
    while (out.startsWith(u'.')) out.remove(0, 1);
    return out;
}

QString SalvarXMLTISS(const QString &XML, const QString &Pasta, const QString &SubPasta)
{
    QString sequencia = ValorDaTag(QStringLiteral("ans:sequencialTransacao"), XML).trimmed();
    bool ok = !sequencia.isEmpty();
    for (QChar c : sequencia)
        if (!c.isDigit() || c.unicode() > '9') ok = false;
    sequencia.remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
    if (!ok || sequencia.size() > 20)
        throw EVelmorante(QStringLiteral("Número sequencial da transação inválido: \"%1\"")
                              .arg(ValorDaTag(QStringLiteral("ans:sequencialTransacao"), XML)));
    QString hash;
    for (QChar c : ValorDaTag(QStringLiteral("ans:hash"), XML))
        if (QStringLiteral("0123456789abcdefABCDEF").contains(c)) hash += c;

    const QString pasta = Pasta.isEmpty() ? QStringLiteral("TRANSMISSAO") : NomeSeguro(Pasta);
    const QString subPasta = NomeSeguro(SubPasta);
    const QString base = QDir::cleanPath(Shell::programFolder());
    QString folder = base + u'/' + pasta;
    if (!subPasta.isEmpty()) folder += u'/' + subPasta;
    const QString fileName = folder + u'/' + sequencia.rightJustified(20, u'0') + u'_' + hash + QStringLiteral(".xml");

    auto fail = [&](const QString &reason) {
        Notify::error(QStringLiteral("Arquivo XML TISS"),
                      QStringLiteral("Não foi possível gravar o arquivo %1:\n%2").arg(QDir::toNativeSeparators(fileName), reason));
        return QString();
    };
    if (pasta.isEmpty() || !QDir().mkpath(folder)) return fail(QStringLiteral("a pasta não pôde ser criada."));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    const QByteArray bytes = XMLParaLatin1(XML);
    if (file.write(bytes) != bytes.size() || !file.commit()) return fail(file.errorString());
    return QDir::toNativeSeparators(fileName);
}

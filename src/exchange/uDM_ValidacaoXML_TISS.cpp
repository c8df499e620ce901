#include "exchange/uDM_ValidacaoXML_TISS.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Errors.h"
#include "platform/Notify.h"

#include <QDir>
#include <pugixml.hpp>
#include <sstream>

namespace {

TDM_ValidacaoXML_TISS::ViewFactory &viewFactory()
{
    static TDM_ValidacaoXML_TISS::ViewFactory factory;
    return factory;
}

// Reports through message boxes when no screen installed its windows.
class TNotifyValidacaoView : public ITissValidacaoView {
public:
    void MostrarErros(const QString &, const QList<TErroXML> &erros, bool) override
    {
        QStringList linhas;
        for (const TErroXML &e : erros)
            linhas << QStringLiteral("%1, %2: %3").arg(e.Linha, 4, 10, QLatin1Char('0')).arg(e.Coluna, 4, 10, QLatin1Char('0')).arg(e.Mensagem);
        Notify::error(QStringLiteral("Erros no arquivo XML TISS"), linhas.join(u'\n'));
    }
    void MostrarSucesso() override { Notify::info(AppTitle(), QStringLiteral("XML Validado com Sucesso")); }
};

} // namespace

void TDM_ValidacaoXML_TISS::SetViewFactory(ViewFactory factory) { viewFactory() = std::move(factory); }

QString TBaseValidacaoXMLTISS::VersaoDoXml(const QString &text)
{
    static const char *const kTags[] = {"<versaoPadrao>", "<ans:versaoPadrao>", "<ansTISS:versaoPadrao>", "<versao>",
                                        "<ans:versao>",   "<Padrao>",           "<ans:Padrao>"};
    for (const char *tag : kTags) {
        const QLatin1String t(tag);
        const qsizetype at = text.indexOf(t);
        if (at >= 0) return text.mid(at + t.size(), 7).replace(u'.', u'_');
    }
    return {};
}

bool TBaseValidacaoXMLTISS::UsaXmlDsig(const QString &versao)
{
    return versao.startsWith(QLatin1String("3_")) || versao.startsWith(QLatin1String("4_"));
}

QString TBaseValidacaoXMLTISS::NormalizarXml(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    pugi::xml_document doc;
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;
    const pugi::xml_parse_result r = doc.load_buffer(utf8.constData(), size_t(utf8.size()), options, pugi::encoding_utf8);
    if (!r)
        throw EVelmorante(QStringLiteral("XML mal formado: %1 (posição %2)")
                              .arg(QString::fromUtf8(r.description()))
                              .arg(qlonglong(r.offset)));
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    QString s = QString::fromStdString(out.str());
    s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
    return s;
}

QString TBaseValidacaoXMLTISS::PastaSchemas() const
{
    QString configurada;
    if (ConfigExists()) configurada = GetConfig().Entry(QStringLiteral("SCHEMA_DIR"));
    return PastaSchemasTISS(configurada);
}

QList<TErroXML> TBaseValidacaoXMLTISS::Validar(const QString &aXML) const
{
    const QString versao = VersaoDoXml(aXML);
    const QString pasta = PastaSchemas();
    if (versao.isEmpty())
        throw EVelmorante(QStringLiteral("A versão TISS da mensagem não foi encontrada: não há schema para validá-la "
                                         "(pasta de schemas: %1).")
                              .arg(QDir::toNativeSeparators(pasta)));
    const QString arquivo = ArquivoSchemaTISS(pasta, versao);
    if (arquivo.isEmpty())
        throw EVelmorante(QStringLiteral("Não há schema XSD da versão TISS %1 na pasta de schemas %2.")
                              .arg(QString(versao).replace(u'_', u'.'), QDir::toNativeSeparators(pasta)));
    return ValidarXMLContraSchema(aXML, arquivo);
}

bool TDM_ValidacaoXML_TISS::ValidarArquivoTISS(const QString &xml, bool DisableViewXML)
{
    const QString texto = xml.trimmed();
    QString normalizado;
    try {
        normalizado = NormalizarXml(texto);
    } catch (const EVelmorante &) {
        // Not well formed: the text as given is checked, so the parser's error shows at its line.
        normalizado = texto;
    }
    const QList<TErroXML> erros = Validar(normalizado);
    std::unique_ptr<ITissValidacaoView> view = viewFactory() ? viewFactory()() : nullptr;
    if (!view) view = std::make_unique<TNotifyValidacaoView>();
    if (erros.isEmpty()) {
        view->MostrarSucesso();
        return true;
    }
    view->MostrarErros(normalizado, erros, !DisableViewXML);
    return false;
}

QStringList TDM_ValidacaoXML_TISS::ErrosArquivoTISS(const QString &xml) const
{
    QStringList linhas;
    for (const TErroXML &e : Validar(xml)) {
        linhas << QStringLiteral("Erro (%1, %2): ").arg(e.Linha).arg(e.Coluna);
        linhas << QStringLiteral(". Mensagem: %1").arg(e.Mensagem);
        linhas << QString();
    }
    return linhas;
}

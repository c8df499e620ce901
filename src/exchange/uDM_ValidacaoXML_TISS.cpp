#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "tiss/xml/uPastasSchemasTISS.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uEnvioWSDL.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/xml/uLeitorXMLTISS.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pugixml.hpp>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <string>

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

namespace {

// Blanks and control characters off both ends, as a typed text would be.
QByteArray aparado(QByteArray bytes)
{
    // UTF-16's every other byte is a zero, which is no blank to cut.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return bytes;
    qsizetype b = 0, e = bytes.size();
    while (b < e && uchar(bytes.at(b)) <= 32) ++b;
    while (e > b && uchar(bytes.at(e - 1)) <= 32) --e;
    if (b > 0 || e < bytes.size()) bytes = bytes.mid(b, e - b);
    return bytes;
}

EVelmorante FalhaDeLeituraDoIndentado(const QFile &Arquivo)
{
    return EVelmorante(QStringLiteral("O texto indentado não pôde ser lido: %1").arg(Arquivo.errorString()));
}

} // namespace

void TDM_ValidacaoXML_TISS::SetViewFactory(ViewFactory factory) { viewFactory() = std::move(factory); }

QString TBaseValidacaoXMLTISS::VersaoDoXml(const QString &text)
{
    return VersaoMensagemTISS(TTextoXML::DeTexto(text));
}

bool TBaseValidacaoXMLTISS::UsaXmlDsig(const QString &versao)
{
    return versao.startsWith(QLatin1String("3_")) || versao.startsWith(QLatin1String("4_"));
}

namespace {

// The indented text, its line ends made CR LF as it is written, kept in a
// private temporary file while the tree exists: the text of a message of
// millions of elements never shares the memory with its tree.
class TSaidaCRLF : public pugi::xml_writer {
public:
    explicit TSaidaCRLF(QFile &Arquivo) : m_arquivo(Arquivo) { m_bloco.reserve(kBloco + 2); }
    void write(const void *data, size_t size) override
    {
        for (const char *c = static_cast<const char *>(data), *fim = c + size; c < fim; ++c) {
            if (m_cr) {
                m_cr = false;
                if (*c != '\n') m_bloco.push_back('\r');
            }
            if (*c == '\r') m_cr = true;
            else if (*c == '\n') m_bloco.append("\r\n", 2);
            else m_bloco.push_back(*c);
            if (m_bloco.size() >= kBloco) Despeja();
        }
    }
    void Fim()
    {
        if (m_cr) m_bloco.push_back('\r');
        m_cr = false;
        Despeja();
        if (!m_ok || !m_arquivo.flush())
            throw EVelmorante(QStringLiteral("O texto indentado não pôde ser gravado: %1").arg(m_arquivo.errorString()));
    }

private:
    static constexpr size_t kBloco = 64 * 1024;
    void Despeja()
    {
        if (m_ok && m_arquivo.write(m_bloco.data(), qint64(m_bloco.size())) != qint64(m_bloco.size())) m_ok = false;
        m_bloco.clear();
    }
    QFile &m_arquivo;
    std::string m_bloco;
    bool m_cr = false;
    bool m_ok = true;
};

} // namespace

QString TBaseValidacaoXMLTISS::NormalizarXml(const QString &text) { return NormalizarUTF8(text.toUtf8()); }

QString TBaseValidacaoXMLTISS::NormalizarUTF8(QByteArray utf8)
{
    QTemporaryFile saida;
    NormalizarUTF8EmArquivo(std::move(utf8), saida);
    return TextoDoArquivoUTF8(saida);
}

void TBaseValidacaoXMLTISS::NormalizarUTF8EmArquivo(QByteArray utf8, QTemporaryFile &saida)
{
    // Refused, too deep or broken texts are never re-indented: the indentation
    // of a deep text grows with the square of its depth.
    VerificarLimitesXML(TTextoXML::DeBytesUTF8(utf8));
    if (!saida.open()) throw EVelmorante(QStringLiteral("O texto indentado não pôde ser gravado: %1").arg(saida.errorString()));
    {
        // The parser works inside the text's own buffer.
        pugi::xml_document doc;
        // A leading text is kept in its element (half the nodes of a TISS message).
        const unsigned options =
            pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_embed_pcdata;
        const pugi::xml_parse_result r = doc.load_buffer_inplace(utf8.data(), size_t(utf8.size()), options, pugi::encoding_utf8);
        if (!r)
            throw EVelmorante(QStringLiteral("XML mal formado: %1 (posição %2)")
                                  .arg(QString::fromUtf8(r.description()))
                                  .arg(qlonglong(r.offset)));
        TSaidaCRLF escritor(saida);
        doc.save(escritor, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
        escritor.Fim();
    }
}

QString TBaseValidacaoXMLTISS::TextoDoArquivoUTF8(QFile &Arquivo)
{
    // Read in pieces into the text: the whole UTF-8 beside the text would be half as much again.
    if (!Arquivo.seek(0)) throw FalhaDeLeituraDoIndentado(Arquivo);
    QString texto;
    texto.reserve(qsizetype(Arquivo.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    while (!Arquivo.atEnd()) {
        const QByteArray pedaco = Arquivo.read(1 << 20);
        if (pedaco.isEmpty()) throw FalhaDeLeituraDoIndentado(Arquivo);
        texto += utf8.decode(pedaco);
    }
    if (Arquivo.error() != QFileDevice::NoError) throw FalhaDeLeituraDoIndentado(Arquivo);
    texto += utf8.decode(QByteArrayView());
    return texto;
}

QString TBaseValidacaoXMLTISS::PastaSchemas() const
{
    QString configurada;
    if (ConfigExists()) configurada = GetConfig().Entry(QStringLiteral("SCHEMA_DIR"));
    return PastaSchemasTISS(configurada);
}

QString TBaseValidacaoXMLTISS::ArquivoSchemaDaVersao(const QString &versao) const
{
    QString configurada;
    if (ConfigExists()) configurada = GetConfig().Entry(QStringLiteral("SCHEMA_DIR"));
    return LocalizaSchemaTISS(PastasSchemasTISS(configurada), versao);
}

QList<TErroXML> TBaseValidacaoXMLTISS::Validar(const QString &aXML) const { return Validar(TTextoXML::DeTexto(aXML)); }

QList<TErroXML> TBaseValidacaoXMLTISS::Validar(const TTextoXML &texto) const
{
    // A refused text is told as such, not as a missing version.
    VerificarPrologoXML(texto);
    return ValidarTextoContraSchema(texto, ArquivoSchemaDaVersao(VersaoMensagemTISS(texto)));
}

void TDM_ValidacaoXML_TISS::Mostrar(const QString &texto, const QList<TErroXML> &erros, bool MostrarXML)
{
    std::unique_ptr<ITissValidacaoView> view = viewFactory() ? viewFactory()() : nullptr;
    if (!view) view = std::make_unique<TNotifyValidacaoView>();
    if (erros.isEmpty()) view->MostrarSucesso();
    else view->MostrarErros(texto, erros, MostrarXML);
}

void TDM_ValidacaoXML_TISS::MostrarErrosNormalizados(const std::function<QByteArray()> &UTF8,
                                                     const std::function<QString()> &Texto, const QList<TErroXML> &erros,
                                                     bool MostrarXML)
{
    // The window shows the text one element a line, and the errors of that
    // very text. At no time are two whole copies of it held: the text's
    // UTF-8 while its tree is built, the indented one's while it is checked,
    // and then the text the window gets.
    QTemporaryFile indentado;
    try {
        NormalizarUTF8EmArquivo(UTF8(), indentado);
    } catch (const EVelmorante &) {
        // Not well formed or refused: the text as given, with its own errors.
        Mostrar(Texto(), erros, MostrarXML);
        return;
    }
    QList<TErroXML> errosNormalizados;
    {
        if (!indentado.seek(0)) throw FalhaDeLeituraDoIndentado(indentado);
        const QByteArray bytes = indentado.readAll();
        if (indentado.error() != QFileDevice::NoError || bytes.size() != indentado.size())
            throw FalhaDeLeituraDoIndentado(indentado);
        errosNormalizados = Validar(TTextoXML::DeBytesUTF8(bytes));
    }
    if (errosNormalizados.isEmpty()) errosNormalizados = erros;
    Mostrar(TextoDoArquivoUTF8(indentado), errosNormalizados, MostrarXML);
}

bool TDM_ValidacaoXML_TISS::ValidarArquivoTISS(const QString &xml, bool DisableViewXML)
{
    const QString texto = xml.trimmed();
    const QList<TErroXML> erros = Validar(texto);
    if (erros.isEmpty()) {
        Mostrar(texto, erros, !DisableViewXML);
        return true;
    }
    MostrarErrosNormalizados([&texto] { return texto.toUtf8(); }, [&texto] { return texto; }, erros, !DisableViewXML);
    return false;
}

bool TDM_ValidacaoXML_TISS::ValidarArquivoXML(const QString &NomeArquivo)
{
    const QString nome = QDir::toNativeSeparators(NomeArquivo);
    auto recusa = [](const QString &m) {
        Notify::warning(AppTitle(), m);
        return false;
    };
    const QFileInfo fi(NomeArquivo);
    if (!fi.isFile()) return recusa(QStringLiteral("O arquivo %1 não foi encontrado.").arg(nome));
    if (fi.suffix().toUpper() != QLatin1String("XML"))
        return recusa(QStringLiteral("O arquivo %1 não é um arquivo XML.").arg(nome));
    // The same file limit as the reader's.
    QByteArray bytes;
    try {
        bytes = LerArquivoXMLLimitado(NomeArquivo);
    } catch (const EVelmorante &erro) {
        return recusa(erro.message());
    }
    bytes = aparado(std::move(bytes));
    // The parse entry's decision on the encoding: a byte outside it is refused
    // here, and a file labelled ISO-8859-1 that holds UTF-8 is read as UTF-8.
    TCodificacaoTISS codificacao;
    try {
        codificacao = TDocumentoTISS::Codificacao(bytes);
    } catch (const EVelmorante &erro) {
        return recusa(QStringLiteral("O arquivo %1 não pôde ser lido como mensagem TISS:\n%2").arg(nome, erro.message()));
    }
    TTextoXML texto = codificacao.Nome == QLatin1String("UTF-8") ? TTextoXML::DeBytesUTF8(bytes.mid(codificacao.Inicio))
                                                                 : TTextoXML::DeArquivo(bytes);

    TResumoMensagemTISS resumo;
    try {
        resumo = ExaminarMensagemTISS(texto);
    } catch (const EVelmorante &erro) {
        return recusa(QStringLiteral("O arquivo %1 não pôde ser lido como mensagem TISS:\n%2").arg(nome, erro.message()));
    }
    if (!resumo.EhMensagemTISS()) return recusa(QStringLiteral("O arquivo %1 não é uma mensagem TISS.").arg(nome));
    if (!resumo.HashConfere()) return recusa(QStringLiteral("HASH não confere!"));

    const QList<TErroXML> erros = ValidarTextoContraSchema(texto, ArquivoSchemaDaVersao(resumo.Versao));
    if (erros.isEmpty()) {
        Mostrar(QString(), erros, true);
        return true;
    }
    // The window gets the file's text: its bytes are let go and read again
    // when it is wanted, so that only the text's UTF-8 is held while it is re-indented.
    bytes = QByteArray();
    texto = TTextoXML::DeArquivo(QByteArray());
    MostrarErrosNormalizados(
        [&NomeArquivo] {
            try {
                return XMLDeBytesEmUTF8(aparado(LerArquivoXMLLimitado(NomeArquivo)));
            } catch (const EVelmorante &) {
                return QByteArray();
            }
        },
        [&NomeArquivo] {
            try {
                return XMLDeBytes(aparado(LerArquivoXMLLimitado(NomeArquivo)));
            } catch (const EVelmorante &) {
                return QString();
            }
        },
        erros, true);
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

#include "tiss/writers/uBaseEncoder.h"

#include "tiss/model/uVersaoTISS.h"
#include "tiss/xml/uArquivoTISS.h"
#include "tiss/xml/uHashMD5.h"

#include <QDateTime>
#include <QUrl>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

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
    const char16_t *p = reinterpret_cast<const char16_t *>(texto.constData());
    const qsizetype n = texto.size();
    QString out(n, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
        else *o++ = p[i];
    }
    out.truncate(o - reinterpret_cast<const char16_t *>(out.constData()));
    return out;
}

constexpr char16_t kMarcaHash[] = u"<ans:hash>";
constexpr qsizetype kTamanhoMarca = std::size(kMarcaHash) - 1;

// The ASCII characters of names: 1 those that may start one, 2 the others.
constexpr std::array<unsigned char, 128> kNome = [] {
    std::array<unsigned char, 128> t{};
    for (int c = 'a'; c <= 'z'; ++c) t[size_t(c)] = t[size_t(c - 'a' + 'A')] = 1;
    t['_'] = t[':'] = 1;
    for (int c = '0'; c <= '9'; ++c) t[size_t(c)] = 2;
    t['-'] = t['.'] = 2;
    return t;
}();
// Names are short: compared four characters at a time inline, as a call to
// memcmp costs more than such a comparison.
bool iguais(const char16_t *a, const char16_t *b, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline bool inicioDeNome(char16_t c) { return c < 128 && kNome[c] == 1; }
inline bool letraDeNome(char16_t c) { return c < 128 && kNome[c] != 0; }

// The texts the hash covers (those of TextoDosNos, one byte per character as
// HashMD5Latin1 takes them), read in one pass over text this encoder wrote:
// elements, attributes in double or single quotes, text with the five
// predefined entities, CDATA sections and a leading declaration. Whatever
// else the text holds (a comment, a character reference, a lone CR, a name
// outside ASCII, any markup error) makes Ler give false, and the parser
// answers instead: the hash is the same either way.
class TLeitorTextosHash {
public:
    bool Ler(QStringView texto)
    {
        p = texto.utf16();
        n = texto.size();
        Textos.resize(n);
        saida = Textos.data();
        qsizetype i = 0;
        if (comeca(0, u"<?xml ")) {
            for (i = 6; i + 1 < n && !(p[i] == u'?' && p[i + 1] == u'>'); ++i)
                if (p[i] == u'<' || p[i] == 0) return false;
            if (i + 1 >= n) return false;
            i += 2;
        }
        while (i < n) {
            if (p[i] != u'<') {
                if (!texto_(i)) return false;
            } else if (i + 1 < n && p[i + 1] == u'/') {
                if (!fecho(i)) return false;
            } else if (i + 1 < n && inicioDeNome(p[i + 1])) {
                if (!abertura(i)) return false;
            } else if (comeca(i, u"<![CDATA[")) {
                if (!cdata(i)) return false;
            } else {
                return false;
            }
        }
        if (!raiz || !pilha.empty()) return false;
        Textos.truncate(saida - Textos.constData());
        return true;
    }

    QByteArray Textos;
    // Where the first "<ans:hash>" of the text starts, -1 when it has none.
    qsizetype Marca = -1;

private:
    struct TAberto {
        qsizetype nome, tamanho;
        int filhos;
    };

    bool comeca(qsizetype i, QStringView s) const { return n - i >= s.size() && QStringView(p + i, s.size()) == s; }

    // One more child of the open element: its text is kept for the hash
    // while it is the only one. Returns whether a text child is to be kept.
    bool filho(bool texto)
    {
        TAberto &e = pilha.back();
        if (e.filhos == 0) {
            e.filhos = 1;
            pendente = texto ? saida - Textos.constData() : -1;
            return texto;
        }
        if (e.filhos == 1 && pendente >= 0) saida = Textos.data() + pendente;
        pendente = -1;
        e.filhos = 2;
        return false;
    }

    bool texto_(qsizetype &i)
    {
        const qsizetype inicio = i;
        qsizetype k = i;
        while (k < n && (p[k] == u' ' || p[k] == u'\t' || p[k] == u'\n')) ++k;
        if (k == n || p[k] == u'<') {
            i = k; // blanks make no node
            return true;
        }
        if (pilha.empty()) return false;
        // Written in any case; kept only for the only child of its element.
        const bool guarda = filho(true);
        char *const antes = saida;
        qsizetype c = inicio;
        for (; c < n; ++c) {
            const char16_t ch = p[c];
            if (ch >= 0x20 && ch <= 0xFF && ch != u'&' && ch != u'<') {
                *saida++ = char(ch);
            } else if (ch == u'<') {
                break;
            } else if (ch == u'&') {
                const char decodificado = entidade(c);
                if (!decodificado) return false;
                *saida++ = decodificado;
            } else if (!caractere(c)) {
                return false;
            }
        }
        if (!guarda) saida = antes;
        i = c;
        return true;
    }

    // The character of the predefined entity at c, which is left on its ";";
    // 0 for any other reference.
    char entidade(qsizetype &c) const
    {
        static constexpr struct {
            const char16_t *nome;
            qsizetype tamanho;
            char caractere;
        } kEntidades[] = {{u"&amp;", 5, '&'}, {u"&lt;", 4, '<'}, {u"&gt;", 4, '>'}, {u"&quot;", 6, '"'}, {u"&apos;", 6, '\''}};
        for (const auto &e : kEntidades)
            if (comeca(c, QStringView(e.nome, e.tamanho))) {
                c += e.tamanho - 1;
                return e.caractere;
            }
        return 0;
    }

    // A text the hash leaves out still must not hold what the parser reads
    // otherwise: a CR, turned into a line feed, or a NUL.
    bool limpo(qsizetype de, qsizetype ate) const
    {
        for (qsizetype c = de; c < ate; ++c)
            if (p[c] == u'\r' || p[c] == 0) return false;
        return true;
    }

    // One character of a text as the hash takes it; false for those the parser must see.
    bool caractere(qsizetype &c)
    {
        const char16_t ch = p[c];
        if (ch == u'\r' || ch == 0) return false;
        if (ch <= 0xFF) {
            *saida++ = char(ch);
        } else if (QChar::isSurrogate(ch)) {
            if (!QChar::isHighSurrogate(ch) || c + 1 >= n || !QChar::isLowSurrogate(p[c + 1])) return false;
            ++c;
            *saida++ = '?';
        } else {
            *saida++ = '?';
        }
        return true;
    }

    bool cdata(qsizetype &i)
    {
        const qsizetype inicio = i + 9;
        const qsizetype fim = QStringView(p, n).indexOf(u"]]>", inicio);
        if (fim < 0 || pilha.empty()) return false;
        const QStringView conteudo(p + inicio, fim - inicio);
        if (Marca < 0) {
            const qsizetype m = conteudo.indexOf(QStringView(kMarcaHash, kTamanhoMarca));
            if (m >= 0) Marca = inicio + m;
        }
        i = fim + 3;
        if (!filho(true)) return limpo(inicio, fim);
        for (qsizetype c = inicio; c < fim; ++c)
            if (!caractere(c)) return false;
        return true;
    }

    qsizetype nome(qsizetype k) const
    {
        while (k < n && letraDeNome(p[k])) ++k;
        return k;
    }

    bool abertura(qsizetype &i)
    {
        const qsizetype inicioNome = i + 1;
        qsizetype k = nome(inicioNome);
        const qsizetype tamanho = k - inicioNome;
        if (Marca < 0 && tamanho == kTamanhoMarca - 2 && comeca(i, QStringView(kMarcaHash, kTamanhoMarca))) Marca = i;
        while (k < n && p[k] == u' ') {
            while (k < n && p[k] == u' ') ++k;
            if (k < n && inicioDeNome(p[k])) {
                k = nome(k);
                if (k + 1 >= n || p[k] != u'=' || (p[k + 1] != u'"' && p[k + 1] != u'\'')) return false;
                const char16_t aspas = p[k + 1];
                for (k += 2; k < n && p[k] != aspas; ++k)
                    if (p[k] == u'<' || p[k] == 0) return false;
                if (k >= n) return false;
                ++k;
                if (k < n && p[k] != u' ' && p[k] != u'>' && p[k] != u'/') return false;
            }
        }
        bool vazio = false;
        if (k < n && p[k] == u'/') {
            vazio = true;
            ++k;
        }
        if (k >= n || p[k] != u'>') return false;
        i = k + 1;
        if (pilha.empty()) {
            if (raiz) return false; // a second root
            raiz = true;
        } else {
            filho(false);
        }
        if (!vazio) pilha.push_back({inicioNome, tamanho, 0});
        return true;
    }

    bool fecho(qsizetype &i)
    {
        if (pilha.empty()) return false;
        const TAberto e = pilha.back();
        const qsizetype k = i + 2 + e.tamanho;
        if (k >= n || p[k] != u'>' || !iguais(p + i + 2, p + e.nome, e.tamanho)) return false;
        // The element's only child was a text: it stays in the hash.
        pendente = -1;
        pilha.pop_back();
        i = k + 1;
        return true;
    }

    const char16_t *p = nullptr;
    qsizetype n = 0;
    char *saida = nullptr;
    qsizetype pendente = -1;
    bool raiz = false;
    std::vector<TAberto> pilha;
};

// The hash of the texts of the message and where its first "<ans:hash>"
// starts (-1 when it has none).
QString hashEMarca(const QString &texto, qsizetype &marca)
{
    TLeitorTextosHash leitor;
    if (leitor.Ler(texto)) {
        marca = leitor.Marca;
        return HashMD5Bytes(leitor.Textos);
    }
    marca = texto.indexOf(QStringView(kMarcaHash, kTamanhoMarca));
    return HashMD5Latin1(TextoDosNos(texto));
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
    qsizetype marca = -1;
    return HashEMarca(Texto, marca);
}

QString TBaseMensagemTISSEncoder::HashEMarca(const QString &Texto, qsizetype &Marca) const
{
    const QString hash = hashEMarca(Texto, Marca);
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

    // The text is taken out of the builder, so the hash goes in without a copy.
    QString texto = std::exchange(FXML.XML, QString());
    if (texto.contains(u'\r')) texto = semQuebrasDeLinha(texto);
    qsizetype marca = -1;
    QString hash;
    if (HashProvisorio) {
        // The epilogue's is the last "<ans:hash>" written.
        marca = texto.lastIndexOf(QStringView(kMarcaHash, kTamanhoMarca));
        hash = QString(32, u'0');
    } else {
        hash = HashEMarca(texto, marca);
    }
    texto.insert(marca + kTamanhoMarca, hash);
    FXML.XML = texto;
    return texto;
}

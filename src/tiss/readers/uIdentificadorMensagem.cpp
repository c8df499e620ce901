/*
 * Tells what a TISS message is, and who sent it to whom, by probing a few elements of its tree
 * without reading the whole content. Each query wraps the document, or for the web-service forms
 * an element, in a TRaiz, walks a fixed path from there and either maps child names to an enum
 * value or returns the text of a leaf. The queries keep no state between calls, so their order
 * does not matter. Several of the kind queries first check the message version and answer with
 * their null value when its families are not recognised. StrategyContext gathers version,
 * transaction type and insurer register into the context that readers are built with.
 */
#include "tiss/readers/uIdentificadorMensagem.h"

#include "tiss/readers/uCortesVersaoLeitura.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uOrigemDestinoXMLReader.h"
#include "tiss/readers/uXmlReaderUtils.h"

#include <initializer_list>
#include <utility>

namespace {

// The root, where every path of the message starts; elements are found by
// namespace and local name, whatever prefix the file gives them.
struct TRaiz {
    explicit TRaiz(const TDocumentoTISS &d) : TRaiz(d.Raiz())
    {
    }
    // Any element as the start of the paths.
    explicit TRaiz(pugi::xml_node n) : no(n)
    {
        // An empty pugi node tests false. Refusing it here lets every path below start from a real
        // element, and it applies equally to a node handed in by the web-service queries.
        if (!no) throw EXmlInvalido(QStringLiteral("O documento não tem elemento raiz."));
    }
    // A pugi node is a handle into the document's tree and not a copy, so the document must
    // outlive this struct.
    pugi::xml_node no;

    bool Nome(pugi::xml_node n, const char *local) const { return TemNomeLocal(n, local); }
    // The leading :: reaches the free function; without it the member would call itself forever.
    pugi::xml_node Filho(pugi::xml_node pai, const char *local) const { return ::Filho(pai, local); }
    pugi::xml_node Obrigatorio(pugi::xml_node pai, const char *local) const { return FilhoObrigatorio(pai, local); }
    // Walks every step but the last as required; the last may be missing.
    pugi::xml_node Caminho(std::initializer_list<const char *> passos) const
    {
        pugi::xml_node n = no;
        // At least one step is needed, as end() - 1 would point outside an empty list.
        const char *const *ultimo = passos.end() - 1;
        // For cabecalho, identificacaoTransacao, tipoTransacao the first two steps go through
        // Obrigatorio, while a missing tipoTransacao just comes back as an empty node for the
        // caller to test or read.
        for (const char *const *p = passos.begin(); p != passos.end(); ++p)
            n = p == ultimo ? Filho(n, *p) : Obrigatorio(n, *p);
        return n;
    }
    // The first element child of a container, which must have one.
    pugi::xml_node Primeiro(pugi::xml_node container) const
    {
        // Comments and text are siblings of the elements in pugixml, so they have to be stepped
        // over.
        for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) return c;
        throw EElementoAusente(CaminhoDoNo(container) + QStringLiteral("/*"));
    }
};

// The value of the container's first child by its name; 'nenhum' for any
// other name and 'semContainer' when there is no container.
template <typename E>
E PrimeiroFilhoComo(const TRaiz &r, pugi::xml_node container, std::initializer_list<std::pair<const char *, E>> nomes,
                    E nenhum, E semContainer)
{
    if (!container) return semContainer;
    // Only the first element decides, whatever follows it. A container that exists but holds no
    // element makes Primeiro throw, so it yields neither semContainer nor nenhum.
    const pugi::xml_node primeiro = r.Primeiro(container);
    for (const auto &[nome, valor] : nomes)
        if (r.Nome(primeiro, nome)) return valor;
    return nenhum;
}

// Looks for the names in the order of the list and not of the document, so when several are
// present the earlier pair wins. The child may stand anywhere under pai, unlike in
// PrimeiroFilhoComo, and a pai without elements gives nenhum instead of throwing.
template <typename E>
E FilhoPresente(const TRaiz &r, pugi::xml_node pai, std::initializer_list<std::pair<const char *, E>> nomes, E nenhum)
{
    if (!pai) return nenhum;
    for (const auto &[nome, valor] : nomes)
        if (r.Filho(pai, nome)) return valor;
    return nenhum;
}

// The three probes of the guide, annex and request families: container by
// path, first child by name. Shared by the message and web-service forms.
TTipoGuia TipoGuiaEm(const TRaiz &r, pugi::xml_node container)
{
    using enum TTipoGuia;
    // With tgNull passed for both cases, a caller can't tell a missing container from a first
    // child of an unlisted name.
    return PrimeiroFilhoComo(r, container,
                             {{"guiaSP-SADT", tgSPSADT},
                              {"guiaResumoInternacao", tgResumoInternacao},
                              {"guiaHonorarios", tgHonorarioIndividual},
                              {"guiaConsulta", tgConsulta},
                              {"guiaOdonto", tgOdonto}},
                             tgNull, tgNull);
}

TTipoAnexo TipoAnexoEm(const TRaiz &r, pugi::xml_node container)
{
    using enum TTipoAnexo;
    return PrimeiroFilhoComo(r, container,
                             {{"anexoSituacaoInicial", taOdonto},
                              {"anexoSolicitacaoRadio", taRadioterapia},
                              {"anexoSolicitacaoQuimio", taQuimioterapia},
                              {"anexoSolicitacaoOPME", taOPME}},
                             taNull, taNull);
}

TTipoSolicitacao TipoSolicitacaoEm(const TRaiz &r, pugi::xml_node container)
{
    using enum TTipoSolicitacao;
    return PrimeiroFilhoComo(r, container,
                             {{"solicitacaoSP-SADT", tsSPSADT},
                              {"solicitacaoInternacao", tsInternacao},
                              {"solicitacaoProrrogacao", tsProrrogacao},
                              {"solicitacaoOdontologia", tsOdonto}},
                             tsNull, tsNull);
}

// The own texts of the leaves under the node, depth-first; a node with a
// text of its own counts as a leaf.
void TextosDasFolhas(pugi::xml_node n, QString &out)
{
    // Texts are joined with no separator, so leaves holding "12" and " 34 " give "1234". An
    // element whose text is only whitespace counts as having none and is descended into; one with
    // text is taken as it is and its children are left out.
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const QString proprio = TextoDoNo(c).trimmed();
        if (!proprio.isEmpty()) out += proprio;
        else TextosDasFolhas(c, out);
    }
}

// Turns a failed lookup into an empty string, so for CodigoOrigem and CodigoDestino a missing
// header or part looks the same as a part without text. The other header queries let the exception
// through.
QString CodigoDaParte(const TDocumentoTISS &d, const char *parte)
{
    try {
        const TRaiz r(d);
        QString out;
        TextosDasFolhas(r.Obrigatorio(r.Obrigatorio(r.no, "cabecalho"), parte), out);
        return out;
    } catch (const EVelmorante &) {
        return {};
    }
}

QString FolhaDaIdentificacao(const TDocumentoTISS &d, const char *folha)
{
    const TRaiz r(d);
    return LerTexto(r.Caminho({"cabecalho", "identificacaoTransacao", folha}));
}

void ParteDaMensagem(const TDocumentoTISS &d, const char *parte, TOrigemDestino &destino)
{
    const TRaiz r(d);
    const pugi::xml_node no = r.Obrigatorio(r.Obrigatorio(r.no, "cabecalho"), parte);
    // The reader gets a fresh context and not the one of the message, so the version and type of
    // the message play no part in how origin and destination are read.
    TStrategyContext c;
    TOrigemDestinoXMLReaderFactory::NewOrigemDestinoXMLReader(c)->Read(&destino, no, true);
}

// Reads the version from the header on each call, so a document without cabecalho throws here and
// does not count as unrecognised.
bool Reconhecivel(const TDocumentoTISS &d)
{
    return CortesLeitura::familiasReconhecidas(TIdentificadorMensagem::VersaoAsInteger(d));
}

} // namespace

QString TIdentificadorMensagem::RootNameSpace(const TDocumentoTISS &XmlDocument)
{
    return NameSpaceDoNo(TRaiz(XmlDocument).no);
}

QString TIdentificadorMensagem::NodeNameSpace(pugi::xml_node aNode) { return NameSpaceDoNo(aNode); }

QString TIdentificadorMensagem::Tipo(const TDocumentoTISS &XmlDocument)
{
    const TRaiz r(XmlDocument);
    return LerTexto(r.Caminho({"cabecalho", "identificacaoTransacao", "tipoTransacao"}));
}

QString TIdentificadorMensagem::Versao(const TDocumentoTISS &XmlDocument)
{
    const TRaiz r(XmlDocument);
    const pugi::xml_node c = r.Obrigatorio(r.no, "cabecalho");
    // versaoPadrao wins as soon as the element exists, even if it is empty; Padrao is looked at
    // only when it is absent.
    if (const pugi::xml_node v = r.Filho(c, "versaoPadrao")) return TextoDoNo(v);
    return LerTexto(r.Filho(c, "Padrao"));
}

int TIdentificadorMensagem::VersaoAsInteger(const TDocumentoTISS &XmlDocument)
{
    return CodigoVersaoTISSInteiro(Versao(XmlDocument));
}

TStrategyContext TIdentificadorMensagem::StrategyContext(const TDocumentoTISS &XmlDocument)
{
    const TRaiz r(XmlDocument);
    TStrategyContext c;
    c.Clear();
    c.FVersao = VersaoAsInteger(XmlDocument);
    c.SetMensagem(Tipo(XmlDocument));
    const pugi::xml_node cab = r.Obrigatorio(r.no, "cabecalho");
    // The header of a monitoring file carries the insurer's register itself, with no origem or destino.
    pugi::xml_node registro = r.Filho(cab, "registroANS");
    // The register is sought in the header, then in origem, then in destino. When the sender is a
    // provider, origem has no registroANS and the insurer's is found in destino. A header without
    // its own register must have an origem, and destino is required only if origem gave none.
    if (!registro) registro = r.Filho(r.Obrigatorio(cab, "origem"), "registroANS");
    if (!registro) registro = r.Filho(r.Obrigatorio(cab, "destino"), "registroANS");
    int ans = 0;
    // A register of 0 means that none was found or that its text is not an integer. Setting ans
    // back to 0 on failure keeps anything the parser left in it out of the context. The temporary
    // UTF-8 buffer lives until the whole condition is evaluated, so the pointer stays valid for
    // the call.
    if (registro && !ParseTextoTISS::Inteiro(TextoDoNo(registro).toUtf8().constData(), ans)) ans = 0;
    c.FRegistroANS = ans;
    return c;
}

// The reverse of the table in TipoGuiaEm, so a new guide type has to be added in both. tgNull
// gives an empty string and never a null pointer. Having no default label lets compilers warn
// about an enumerator left out.
const char *TIdentificadorMensagem::NomeElementoGuia(TTipoGuia aTipo)
{
    switch (aTipo) {
    case TTipoGuia::tgSPSADT: return "guiaSP-SADT";
    case TTipoGuia::tgResumoInternacao: return "guiaResumoInternacao";
    case TTipoGuia::tgHonorarioIndividual: return "guiaHonorarios";
    case TTipoGuia::tgConsulta: return "guiaConsulta";
    case TTipoGuia::tgOdonto: return "guiaOdonto";
    case TTipoGuia::tgNull: break;
    }
    return "";
}

TTipoGuia TIdentificadorMensagem::TipoGuia(const TDocumentoTISS &XmlDocument)
{
    // The version is checked before the path is walked, so an unrecognised version answers tgNull
    // even where the path would not exist. Past this check only guiasTISS may be missing; a
    // message without prestadorParaOperadora or loteGuias throws.
    if (!Reconhecivel(XmlDocument)) return TTipoGuia::tgNull;
    const TRaiz r(XmlDocument);
    return TipoGuiaEm(r, r.Caminho({"prestadorParaOperadora", "loteGuias", "guiasTISS"}));
}

TTipoAnexo TIdentificadorMensagem::TipoAnexo(const TDocumentoTISS &XmlDocument)
{
    if (!Reconhecivel(XmlDocument)) return TTipoAnexo::taNull;
    const TRaiz r(XmlDocument);
    return TipoAnexoEm(r, r.Caminho({"prestadorParaOperadora", "loteAnexos", "AnexosGuiasTISS"}));
}

TTipoSolicitacao TIdentificadorMensagem::TipoSolicitacao(const TDocumentoTISS &XmlDocument)
{
    if (!Reconhecivel(XmlDocument)) return TTipoSolicitacao::tsNull;
    const TRaiz r(XmlDocument);
    // Here solicitacaoProcedimento is itself the container, and its first element names the kind
    // of request.
    return TipoSolicitacaoEm(r, r.Caminho({"prestadorParaOperadora", "solicitacaoProcedimento"}));
}

TTipoMonitoramento TIdentificadorMensagem::TipoMonitoramento(const TDocumentoTISS &XmlDocument)
{
    const TRaiz r(XmlDocument);
    using enum TTipoMonitoramento;
    // Works without the version check. No Mensagem gives tmnNull, a Mensagem whose first element
    // is neither of the two gives tmnErro, and an empty one throws.
    return PrimeiroFilhoComo(r, r.Filho(r.no, "Mensagem"),
                             {{"operadoraParaANS", tmnOperadoraANS}, {"ansParaOperadora", tmnANSOperadora}}, tmnErro, tmnNull);
}

TTipoProtocoloRecebimento TIdentificadorMensagem::TipoProtocoloRecebimento(const TDocumentoTISS &XmlDocument)
{
    using enum TTipoProtocoloRecebimento;
    if (!Reconhecivel(XmlDocument)) return tprNull;
    const TRaiz r(XmlDocument);
    const pugi::xml_node rec = r.Caminho({"operadoraParaPrestador", "recebimentoLote"});
    if (!rec) return tprNull;
    // Has to come before the walk below: a reply that carries only an error lacks
    // protocoloRecebimento, and requiring it would throw instead of answering tprErro.
    if (r.Filho(rec, "mensagemErro")) return tprErro;
    pugi::xml_node d = rec;
    for (const char *passo : {"protocoloRecebimento", "detalheProtocolo", "dadosGuiasProtocolo"}) d = r.Obrigatorio(d, passo);
    return FilhoPresente(r, d, {{"dadosGuias", tprMedico}, {"dadosGuiasOdonto", tprOdonto}}, tprNull);
}

// Tells errors at two levels apart: tprErro is one directly under situacaoProtocolo, tprErro2 one
// inside lote. Each level is tested before the elements beneath it are required, since an error
// there takes their place.
TTipoProtocoloRecebimento TIdentificadorMensagem::TipoSituacaoProtocolo(const TDocumentoTISS &XmlDocument)
{
    using enum TTipoProtocoloRecebimento;
    if (!Reconhecivel(XmlDocument)) return tprNull;
    const TRaiz r(XmlDocument);
    const pugi::xml_node s = r.Caminho({"operadoraParaPrestador", "situacaoProtocolo"});
    if (!s) return tprNull;
    if (r.Filho(s, "mensagemErro")) return tprErro;
    // The status of an annex lot, the schema's other branch, has no layout.
    if (r.Filho(s, "situacaoProtocoloAnexo")) return tprNull;
    const pugi::xml_node lote = r.Obrigatorio(r.Obrigatorio(s, "situacaoDoProtocolo"), "lote");
    // The lot's own error stands where its detail would.
    if (r.Filho(lote, "mensagemErro")) return tprErro2;
    pugi::xml_node d = lote;
    for (const char *passo : {"detalheLote", "guiasTISS"}) d = r.Obrigatorio(d, passo);
    return FilhoPresente(r, d, {{"guiasMedicas", tprMedico}, {"guiasOdonto", tprOdonto}}, tprNull);
}

TTipoRespostaSolicitacao TIdentificadorMensagem::TipoRespostaSolicitacao(const TDocumentoTISS &XmlDocument)
{
    using enum TTipoRespostaSolicitacao;
    if (!Reconhecivel(XmlDocument)) return trsNull;
    const TRaiz r(XmlDocument);
    // mensagemErro is listed first so that an error outranks an authorization found beside it. A
    // missing autorizacaoServicos gives trsNull, while a missing operadoraParaPrestador throws.
    return FilhoPresente(r, r.Caminho({"operadoraParaPrestador", "autorizacaoServicos"}),
                         {{"mensagemErro", trsErro},
                          {"autorizacaoInternacao", trsInternacao},
                          {"autorizacaoServico", trsServico},
                          {"autorizacaoProrrogacao", trsProrrogacao},
                          {"autorizacaoServicoOdonto", trsServicoOdonto}},
                         trsNull);
}

// Probes the same five child names as TipoRespostaSolicitacao, but under situacaoAutorizacao and
// with an enum of its own.
TTipoSituacaoAutorizacao TIdentificadorMensagem::TipoSituacaoAutorizacao(const TDocumentoTISS &XmlDocument)
{
    using enum TTipoSituacaoAutorizacao;
    if (!Reconhecivel(XmlDocument)) return tsaNull;
    const TRaiz r(XmlDocument);
    return FilhoPresente(r, r.Caminho({"operadoraParaPrestador", "situacaoAutorizacao"}),
                         {{"mensagemErro", tsaErro},
                          {"autorizacaoInternacao", tsaInternacao},
                          {"autorizacaoServico", tsaServico},
                          {"autorizacaoProrrogacao", tsaProrrogacao},
                          {"autorizacaoServicoOdonto", tsaServicoOdonto}},
                         tsaNull);
}

QString TIdentificadorMensagem::Hash(const TDocumentoTISS &XmlDocument)
{
    const TRaiz r(XmlDocument);
    // Neither epilogo nor hash is required, so a message without them goes on to LerTexto with an
    // empty node.
    return LerTexto(r.Filho(r.Filho(r.no, "epilogo"), "hash"));
}

QString TIdentificadorMensagem::NumeroLoteGuia(const TDocumentoTISS &XmlDocument)
{
    const TRaiz r(XmlDocument);
    // No version check here; loteGuias is required and only numeroLote may be absent.
    return LerTexto(r.Caminho({"prestadorParaOperadora", "loteGuias", "numeroLote"}));
}

QString TIdentificadorMensagem::CodigoOrigem(const TDocumentoTISS &XmlDocument)
{
    return CodigoDaParte(XmlDocument, "origem");
}

QString TIdentificadorMensagem::CodigoDestino(const TDocumentoTISS &XmlDocument)
{
    return CodigoDaParte(XmlDocument, "destino");
}

QString TIdentificadorMensagem::DataTransacao(const TDocumentoTISS &XmlDocument)
{
    return FolhaDaIdentificacao(XmlDocument, "dataRegistroTransacao");
}

QString TIdentificadorMensagem::HoraTransacao(const TDocumentoTISS &XmlDocument)
{
    return FolhaDaIdentificacao(XmlDocument, "horaRegistroTransacao");
}

QString TIdentificadorMensagem::SequencialTransmissao(const TDocumentoTISS &XmlDocument)
{
    return FolhaDaIdentificacao(XmlDocument, "sequencialTransacao");
}

QString TIdentificadorMensagem::HashWS(const TDocumentoTISS &XmlDocument)
{
    const TRaiz r(XmlDocument);
    // In the web-service form the hash stands directly under the root, with no epilogo around it.
    return LerTexto(r.Filho(r.no, "hash"));
}

// Unlike CodigoOrigem, which answers with an empty string, this requires cabecalho and origem and
// throws when one is missing.
void TIdentificadorMensagem::OrigemMensagem(const TDocumentoTISS &XmlDocument, TOrigemDestino &Origem)
{
    ParteDaMensagem(XmlDocument, "origem", Origem);
}

void TIdentificadorMensagem::DestinoMensagem(const TDocumentoTISS &XmlDocument, TOrigemDestino &Destino)
{
    ParteDaMensagem(XmlDocument, "destino", Destino);
}

QString TIdentificadorMensagem::LocalName(const QString &AQualifiedName)
{
    // For "ans:cabecalho" the colon is at 3 and the text from 4 on is returned. With no colon
    // lastIndexOf gives -1, so mid starts at 0 and the whole name is kept.
    return AQualifiedName.mid(AQualifiedName.lastIndexOf(u':') + 1);
}

// Looser than the lookups of TRaiz: it ignores both the namespace and letter case. Only direct
// children are searched, the first match wins, and an empty node means none was found.
pugi::xml_node TIdentificadorMensagem::FindChildByLocalName(pugi::xml_node AParent, const QString &ALocalName)
{
    for (pugi::xml_node c = AParent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element
            && LocalName(QString::fromUtf8(c.name())).compare(ALocalName, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

TCabecalhoTransacaoWS TIdentificadorMensagem::CabecalhoTransacao(pugi::xml_node aRootNode)
{
    TCabecalhoTransacaoWS cab;
    const pugi::xml_node c = FindChildByLocalName(aRootNode, QStringLiteral("cabecalho"));
    // A missing header is no error here; the caller gets the structure with its initial values.
    if (!c) return cab;
    const TRaiz r(c);
    const auto texto = [&](pugi::xml_node pai, const char *nome) { return LerTexto(r.Filho(pai, nome)); };
    // The block as a whole may be absent, but once it is there all four leaves are required, and a
    // partial one throws.
    if (const pugi::xml_node i = r.Filho(c, "identificacaoTransacao")) {
        TIdentificacaoTransacaoWS &t = cab.IdentificacaoTransacao;
        t.TipoTransacao = TextoDoNo(r.Obrigatorio(i, "tipoTransacao"));
        t.SequencialTransacao = TextoDoNo(r.Obrigatorio(i, "sequencialTransacao"));
        t.DataRegistroTransacao = TextoDoNo(r.Obrigatorio(i, "dataRegistroTransacao"));
        t.HoraRegistroTransacao = TextoDoNo(r.Obrigatorio(i, "horaRegistroTransacao"));
    }
    cab.falhaNegocio = texto(c, "falhaNegocio");
    // Pairs each element name with a pointer to the part of cab it fills, so one loop body reads
    // both. A missing part is skipped and keeps its initial values.
    for (const auto &[nome, parte] : {std::pair{"origem", &cab.Origem}, std::pair{"destino", &cab.Destino}}) {
        const pugi::xml_node p = r.Filho(c, nome);
        if (!p) continue;
        parte->RegistroANS = texto(p, "registroANS");
        if (const pugi::xml_node id = r.Filho(p, "identificacaoPrestador")) {
            parte->IdentificacaoPrestador.CNPJ = texto(id, "CNPJ");
            parte->IdentificacaoPrestador.CPF = texto(id, "CPF");
            parte->IdentificacaoPrestador.codigoPrestadorNaOperadora = texto(id, "codigoPrestadorNaOperadora");
        }
    }
    cab.Padrao = texto(c, "Padrao");
    // As with the identification, the block is optional, but login and password must come
    // together.
    if (const pugi::xml_node l = r.Filho(c, "loginSenhaPrestador")) {
        cab.loginSenhaPrestador.loginPrestador = TextoDoNo(r.Obrigatorio(l, "loginPrestador"));
        cab.loginSenhaPrestador.senhaPrestador = TextoDoNo(r.Obrigatorio(l, "senhaPrestador"));
    }
    return cab;
}

TTipoGuia TIdentificadorMensagem::TipoGuiaWS(pugi::xml_node aNode)
{
    const TRaiz r(aNode);
    // The path starts at loteGuias because aNode takes the place of the message body. Only a node
    // is given, with no document to read a version from, so no version check is made.
    return TipoGuiaEm(r, r.Caminho({"loteGuias", "guiasTISS"}));
}

TTipoAnexo TIdentificadorMensagem::TipoAnexoWS(pugi::xml_node aNode)
{
    const TRaiz r(aNode);
    // The web-service element is loteAnexo, in the singular, while TipoAnexo looks for loteAnexos.
    return TipoAnexoEm(r, r.Caminho({"loteAnexo", "AnexosGuiasTISS"}));
}

TTipoSolicitacao TIdentificadorMensagem::TipoSolicitacaoWS(pugi::xml_node aNode)
{
    const TRaiz r(aNode);
    // The single step is also the last one, so a missing solicitacaoProcedimento gives tsNull and
    // does not throw.
    return TipoSolicitacaoEm(r, r.Caminho({"solicitacaoProcedimento"}));
}

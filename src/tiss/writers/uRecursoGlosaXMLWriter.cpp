/*
 * Turns an appeal into XML from the outside in: the whole-appeal writer checks the head fields,
 * renders the contracted party and the guides, then wraps them in the root element. The list
 * writers choose for each guide between a whole-guide and an items writer, and the helpers at the
 * top hold the checks and elements these share. Refusals are thrown as ECampoMensagem and pass up
 * through all levels, so a refused appeal returns no text. Writers keep their output in FXML and
 * are reused from guide to guide, which is why each AsXML here clears it first.
 */
#include "tiss/writers/uRecursoGlosaXMLWriter.h"

#include "tiss/model/uVersaoTISS.h"
#include "tiss/writers/uExigenciasXmlWriter.h"
#include "tiss/writers/uTiposGlosaTISS.h"

#include <QRegularExpression>

namespace {

// The most guides one appeal message carries.
constexpr int kMaximoGuias = 100;
// The largest quantity of a dental item.
constexpr int kQuantidadeMaximaOdonto = 99;

// Ends the error messages with the guide they concern: " 123 " gives "da guia 123", and a blank
// number gives "da guia sem número" rather than a dangling phrase.
QString daGuia(const TGuiaRecursoGlosa &g)
{
    const QString n = g.NumeroGuiaPrestador.trimmed();
    return n.isEmpty() ? QStringLiteral("da guia sem número") : QStringLiteral("da guia ") + n;
}

// Item 3 of guide 123 becomes "do item 3 da guia 123".
QString doItem(const TGuiaRecursoGlosa &g, const TItemGuiaRecursoGlosa &i)
{
    // The item number is filled in before the guide text is joined, so a percent sign in a guide
    // number is not taken for a placeholder.
    return QStringLiteral("do item %1 ").arg(i.Sequencia) + daGuia(g);
}

// The caption of the field the clerk mends, as its screen shows it.
QString campo(const char *Legenda) { return QStringLiteral(" (campo \"%1\")").arg(QString::fromUtf8(Legenda)); }

// A defence typed for a protocol or a whole guide, or with an appealed item.
const char *const kGlosaDefesa = "Cód. Glosa:";
// Kept apart from kGlosaDefesa because the two screens label the code differently, and the message
// has to quote the label the clerk sees.
const char *const kGlosaItem = "Código Glosa:";

// Refuses a blank code, then one that tipoGlosaNaVersao does not find for the message's version.
// The check is made on the trimmed code, so callers write the trimmed code too; otherwise the
// value sent could differ from the one checked.
void exigeCodigoGlosa(const QString &Codigo, int Versao, const QString &Quem, const char *Legenda)
{
    const QString c = Codigo.trimmed();
    if (c.isEmpty()) throw ECampoMensagem(QStringLiteral("falta o código de glosa ") + Quem + campo(Legenda));
    // The three texts go into one arg call, which fills the placeholders in a single pass, so a
    // typed code holding "%2" is shown as it is.
    if (!RegrasTISS::tipoGlosaNaVersao(Versao, c))
        throw ECampoMensagem(QStringLiteral("o código de glosa \"%1\" %2 não existe na versão TISS %3")
                                 .arg(c, Quem, VersaoTISSTexto(Versao)) +
                             campo(Legenda));
}

// Refuses an empty justification, then one longer than the version allows. The text is measured
// untrimmed, as the callers write it, so surrounding spaces count towards the limit.
void exigeJustificativa(const QString &Texto, int Versao, const QString &Quem)
{
    if (XMLTextoVazio(Texto)) throw ECampoMensagem(QStringLiteral("falta a justificativa ") + Quem + campo("Justificativa:"));
    const int limite = RegrasTISS::recursoTamanhoJustificativa(Versao);
    // A text exactly at the limit passes: at version 350 the limit is 150, so 151 characters are
    // refused, while at 400 the same text fits within 500. QString::size counts UTF-16 units, so a
    // character outside the basic plane counts as two.
    if (Texto.size() > limite)
        throw ECampoMensagem(QStringLiteral("a justificativa %1 tem %2 caracteres, e a versão TISS %3 aceita até %4")
                                 .arg(Quem)
                                 .arg(Texto.size())
                                 .arg(VersaoTISSTexto(Versao))
                                 .arg(limite) +
                             campo("Justificativa:"));
}

// The code and justification of a reason typed on the defence screen, checked for the version.
void motivoXML(TXMLString &x, const TMotivoGlosa &m, int Versao, const QString &Quem, const QString &TagCodigo,
               const QString &TagJustificativa)
{
    // Both checks come before the first tag, so a refused reason leaves neither a code without its
    // justification nor the reverse.
    exigeCodigoGlosa(m.Codigo, Versao, Quem, kGlosaDefesa);
    exigeJustificativa(m.Justificativa, Versao, Quem);
    x.TagValue(TagCodigo, m.Codigo.trimmed(), true);
    x.TagValue(TagJustificativa, m.Justificativa, true);
}

// The number, insurer's number and password that open every guide entry.
void cabecalhoGuiaXML(TXMLString &x, const TGuiaRecursoGlosa &g, const QString &TagNumero)
{
    // The medical writers pass ans:numeroGuiaOrigem as the tag and the dental ones
    // ans:numeroGuiaPrestador; the rest of the header is the same for both.
    Exigencias::Texto(g.NumeroGuiaPrestador, QStringLiteral("o número da guia no prestador") + campo("Guia Prestador:"));
    x.TagValue(TagNumero, g.NumeroGuiaPrestador, true);
    x.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), g.NumeroGuiaOperadora, false);
    x.TagValue(QStringLiteral("ans:senha"), g.Senha, false);
}

// Checks the code and description with the item named in the message, then has the shared
// procedure writer render them. The text returned is the content of ans:procRecurso, which the
// callers wrap.
QString procedimentoXML(TAbstractProcedimentoXmlWriter &w, const TItemGuiaRecursoGlosa &i, const QString &Quem)
{
    Exigencias::Texto(i.Procedimento.Codigo, QStringLiteral("o código do procedimento ") + Quem + campo("Procedimento:"));
    // The code is checked first, so this message can name the procedure by it.
    Exigencias::Texto(i.Procedimento.Descricao,
                      QStringLiteral("a descrição do procedimento %1 %2").arg(i.Procedimento.Codigo.trimmed(), Quem) + campo("Procedimento:"));
    return TextoDe(w, i.Procedimento);
}

// The dental guide entry: header, beneficiary up to 3.05.00, the guide's
// (first) reason, then its items when asked.
void guiaOdontoXML(TXMLString &x, const TGuiaRecursoGlosa &g, int Versao, TAbstractProcedimentoXmlWriter *Proc)
{
    // Proc decides how far the entry goes: with null it ends after the guide's reason, otherwise
    // the items follow. The statements below run in element order, so moving one also moves its
    // element in the message.
    cabecalhoGuiaXML(x, g, QStringLiteral("ans:numeroGuiaPrestador"));
    // Version 350 still checks and writes the name; version 400 does neither, so a missing name is
    // no obstacle there.
    if (RegrasTISS::recursoOdontoComNomeBeneficiario(Versao)) {
        Exigencias::Texto(g.Beneficiario.Nome, QStringLiteral("o nome do beneficiário ") + daGuia(g) + campo("Nome Beneficiário:"));
        x.TagValue(QStringLiteral("ans:nomeBeneficiario"), g.Beneficiario.Nome.trimmed(), true);
    }
    // The schema asks the guide's reason even when its items are appealed.
    static const TMotivoGlosa semMotivo;
    // First() is not called on an empty list. A guide without reasons passes the default reason
    // through the same checks in motivoXML, and semMotivo is static so that the reference stays
    // valid. When there are several reasons, the first is the one written.
    const TMotivoGlosa &m = g.Glosas.Count() > 0 ? *g.Glosas.First() : semMotivo;
    motivoXML(x, m, Versao, daGuia(g), QStringLiteral("ans:codGlosaGuia"), QStringLiteral("ans:justificativaGuia"));
    // Leaves before the loop, where Proc is dereferenced.
    if (!Proc) return;
    // One to five capitals from the set, in any order and with repeats allowed: "OM" and "OO"
    // match, "om" and "OLMVDI" do not. It is static so the pattern is built once and not for each
    // guide.
    static const QRegularExpression faces(QStringLiteral("^[OLMVDIP]{1,5}$"));
    for (const TItemGuiaRecursoGlosa *i : g.ItensGuiaRecurso) {
        // Worded once per item and handed to each check below, so all refusals of this item name
        // it alike.
        const QString quem = doItem(g, *i);
        x.OpenTag(QStringLiteral("ans:recursoProcedimento"));
        if (RegrasTISS::recursoComSequencialItem(Versao)) x.TagInteger(QStringLiteral("ans:sequencialItem"), i->Sequencia, true);
        Exigencias::Data(i->DataInicio, QStringLiteral("a data de realização ") + quem + campo("Data Realização:"));
        x.TagDate(QStringLiteral("ans:dataRealizacao"), i->DataInicio, true);
        // The wrapper is opened when at least one of the two holds more than spaces, so no empty
        // ans:denteRegiao is written. With both filled, the tooth wins and the region is left out.
        if (!i->CodDente.trimmed().isEmpty() || !i->CodRegiao.trimmed().isEmpty()) {
            x.OpenTag(QStringLiteral("ans:denteRegiao"));
            if (!i->CodDente.trimmed().isEmpty())
                x.TagValue(QStringLiteral("ans:codDente"), i->CodDente.trimmed(), true);
            else
                x.TagValue(QStringLiteral("ans:codRegiao"), i->CodRegiao.trimmed(), true);
            x.CloseTag(QStringLiteral("ans:denteRegiao"));
        }
        const QString face = i->Face.trimmed();
        // A blank face skips the pattern, which needs at least one letter, so an item without
        // faces is accepted.
        if (!face.isEmpty() && !faces.match(face).hasMatch())
            throw ECampoMensagem(QStringLiteral("as faces \"%1\" %2 não são faces válidas (até cinco das letras O, L, M, V, D, I, P)")
                                     .arg(face, quem) +
                                 campo("Faces:"));
        x.TagValue(QStringLiteral("ans:denteFace"), face, false);
        // st_numerico2: two digits.
        if (i->Quantidade < 0 || i->Quantidade > kQuantidadeMaximaOdonto)
            throw ECampoMensagem(QStringLiteral("a quantidade %1 %2 não é de 0 a %3")
                                     .arg(i->Quantidade)
                                     .arg(quem)
                                     .arg(kQuantidadeMaximaOdonto) +
                                 campo("Quantidade:"));
        // Zero is within the accepted range and gets written; 100 has been refused just above.
        x.TagInteger(QStringLiteral("ans:quantidade"), i->Quantidade, true);
        x.TagXML(QStringLiteral("ans:procRecurso"), procedimentoXML(*Proc, *i, quem), true);
        // These checks are called directly, not through motivoXML, because the code was typed on
        // the item screen and the message must carry kGlosaItem as its caption.
        exigeCodigoGlosa(i->Glosa.Codigo, Versao, quem, kGlosaItem);
        exigeJustificativa(i->Glosa.Justificativa, Versao, quem);
        x.TagValue(QStringLiteral("ans:codGlosaProc"), i->Glosa.Codigo.trimmed(), true);
        x.TagValue(QStringLiteral("ans:justificativaProc"), i->Glosa.Justificativa, true);
        x.TagCurrency(QStringLiteral("ans:valorRecursado"), i->ValorRecursado, true);
        x.CloseTag(QStringLiteral("ans:recursoProcedimento"));
    }
}

} // namespace

// The 320 handed to the base is fixed. The version rules used in the bodies below read
// FContext.FVersao, so one class serves all versions.
TGuiaRecursoGlosaCompletaXmlWriter::TGuiaRecursoGlosaCompletaXmlWriter(const TStrategyContext &aContext)
    : TAbstractGuiaRecursoGlosaXmlWriter(aContext, 320)
{
}

QString TGuiaRecursoGlosaCompletaXmlWriter::AsXML()
{
    // The list writer uses this same object for one guide after another, and a throw may have left
    // half an entry behind.
    FXML.Clear();
    const TGuiaRecursoGlosa &g = M();
    cabecalhoGuiaXML(FXML, g, QStringLiteral("ans:numeroGuiaOrigem"));
    FXML.OpenTag(QStringLiteral("ans:opcaoRecursoGuia"));
    // Each reason gets its own ans:recursoGuiaCompleta, so two reasons give two blocks inside one
    // ans:opcaoRecursoGuia. An empty list would leave that element empty; the medical list writer
    // sends guides here when they have at least one reason.
    for (const TMotivoGlosa *m : g.Glosas) {
        FXML.OpenTag(QStringLiteral("ans:recursoGuiaCompleta"));
        motivoXML(FXML, *m, FContext.FVersao, daGuia(g), QStringLiteral("ans:codGlosaGuia"), QStringLiteral("ans:justificativaGuia"));
        FXML.CloseTag(QStringLiteral("ans:recursoGuiaCompleta"));
    }
    FXML.CloseTag(QStringLiteral("ans:opcaoRecursoGuia"));
    return FXML.XML;
}

TGuiaRecursoGlosaProcedimentosXmlWriter::TGuiaRecursoGlosaProcedimentosXmlWriter(const TStrategyContext &aContext)
    : TAbstractGuiaRecursoGlosaXmlWriter(aContext, 320)
{
    // Chosen once from the context and kept for all items, instead of being built anew for each
    // one.
    FProcedimentoXmlWriter = TProcedimentoXmlWriterFactory::NewProcedimentoXmlWriter(aContext);
}

// Writes one ans:itensGuia per appealed item, checking each value shortly before its tag. A
// refusal at a late item therefore leaves earlier items in FXML, but the throw keeps them from
// being returned.
QString TGuiaRecursoGlosaProcedimentosXmlWriter::AsXML()
{
    FXML.Clear();
    const TGuiaRecursoGlosa &g = M();
    const int versao = FContext.FVersao;
    cabecalhoGuiaXML(FXML, g, QStringLiteral("ans:numeroGuiaOrigem"));
    FXML.OpenTag(QStringLiteral("ans:opcaoRecursoGuia"));
    for (const TItemGuiaRecursoGlosa *i : g.ItensGuiaRecurso) {
        const QString quem = doItem(g, *i);
        FXML.OpenTag(QStringLiteral("ans:itensGuia"));
        if (RegrasTISS::recursoComSequencialItem(versao)) FXML.TagInteger(QStringLiteral("ans:sequencialItem"), i->Sequencia, true);
        Exigencias::Data(i->DataInicio, QStringLiteral("a data de realização ") + quem + campo("Data Realização:"));
        FXML.TagDate(QStringLiteral("ans:dataInicio"), i->DataInicio, true);
        // The end date goes through no Exigencias check, unlike the start date, and is passed with
        // false where the start date has true.
        FXML.TagDate(QStringLiteral("ans:dataFim"), i->DataFim, false);
        FXML.TagXML(QStringLiteral("ans:procRecurso"), procedimentoXML(*FProcedimentoXmlWriter, *i, quem), true);
        bool ok = false;
        // The degree is held as text and read in base ten: "05" gives 5, while blank or
        // non-numeric text leaves ok false and 0 is passed on without an error.
        const int grau = i->GrauParticipacao.trimmed().toInt(&ok);
        FXML.TagInteger(QStringLiteral("ans:grauParticipacao"), ok ? grau : 0, false, QStringLiteral("00"));
        // In this layout the appealed value stands between the code and the justification, so
        // motivoXML, which writes those two side by side, cannot be used.
        exigeCodigoGlosa(i->Glosa.Codigo, versao, quem, kGlosaItem);
        exigeJustificativa(i->Glosa.Justificativa, versao, quem);
        FXML.TagValue(QStringLiteral("ans:codGlosaItem"), i->Glosa.Codigo.trimmed(), true);
        FXML.TagCurrency(QStringLiteral("ans:valorRecursado"), i->ValorRecursado, true);
        FXML.TagValue(QStringLiteral("ans:justificativaItem"), i->Glosa.Justificativa, true);
        FXML.CloseTag(QStringLiteral("ans:itensGuia"));
    }
    FXML.CloseTag(QStringLiteral("ans:opcaoRecursoGuia"));
    return FXML.XML;
}

TGuiaReciboRecursoGlosaCompletaOdontoXmlWriter::TGuiaReciboRecursoGlosaCompletaOdontoXmlWriter(const TStrategyContext &aContext)
    : TAbstractGuiaRecursoGlosaXmlWriter(aContext, 320)
{
}

QString TGuiaReciboRecursoGlosaCompletaOdontoXmlWriter::AsXML()
{
    FXML.Clear();
    // The null procedure writer stops the entry after the guide's reason.
    guiaOdontoXML(FXML, M(), FContext.FVersao, nullptr);
    return FXML.XML;
}

TGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriter::TGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriter(
    const TStrategyContext &aContext)
    : TAbstractGuiaRecursoGlosaXmlWriter(aContext, 320)
{
    FProcedimentoXmlWriter = TProcedimentoXmlWriterFactory::NewProcedimentoXmlWriter(aContext);
}

QString TGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriter::AsXML()
{
    FXML.Clear();
    // Lends the procedure writer as a plain pointer; this object keeps ownership and outlives the
    // call.
    guiaOdontoXML(FXML, M(), FContext.FVersao, FProcedimentoXmlWriter.get());
    return FXML.XML;
}

TAbstractGuiaRecursoGlosaListXmlWriter::TAbstractGuiaRecursoGlosaListXmlWriter(const TStrategyContext &aContext,
                                                                               int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras)
{
}

TGuiaRecursoGlosaListXmlWriter320::TGuiaRecursoGlosaListXmlWriter320(const TStrategyContext &aContext)
    : TAbstractGuiaRecursoGlosaListXmlWriter(aContext, 320)
{
    // Both entry writers are built up front, since one appeal may mix guides appealed whole with
    // guides appealed by item.
    FRecursoGuiaXmlWriter = TGuiaRecursoGlosaCompletaXmlWriterFactory::NewGuiaRecursoGlosaCompletaXmlWriter(aContext);
    FRecursoProcedimentosXmlWriter =
        TGuiaRecursoGlosaProcedimentosXmlWriterFactory::NewGuiaRecursoGlosaProcedimentosXmlWriter(aContext);
}

// Requires each guide to have either reasons or items, since the entry holds one form or the
// other. One reason with two items is refused, and so is a guide with neither.
QString TGuiaRecursoGlosaListXmlWriter320::AsXML()
{
    FXML.Clear();
    for (const TGuiaRecursoGlosa *g : M()) {
        const bool motivos = g->Glosas.Count() > 0;
        const bool itens = g->ItensGuiaRecurso.Count() > 0;
        if (motivos && itens)
            throw ECampoMensagem(QStringLiteral("a guia %1 tem motivos da guia inteira e itens: recorra da guia inteira ou dos itens")
                                     .arg(g->NumeroGuiaPrestador.trimmed()));
        if (!motivos && !itens)
            throw ECampoMensagem(QStringLiteral("a guia %1 não tem motivo de glosa nem itens recorridos").arg(g->NumeroGuiaPrestador.trimmed()));
        // Exactly one of the two flags is true by now, so testing motivos alone settles which
        // writer is right.
        FXML.TagXML(QStringLiteral("ans:recursoGuia"),
                    TextoDe(motivos ? *FRecursoGuiaXmlWriter : *FRecursoProcedimentosXmlWriter, *g), true);
    }
    return FXML.XML;
}

TGuiaReciboRecursoGlosaOdontoListXmlWriter::TGuiaReciboRecursoGlosaOdontoListXmlWriter(const TStrategyContext &aContext)
    : TAbstractGuiaRecursoGlosaListXmlWriter(aContext, 320)
{
    FRecursoGuiaXmlWriter =
        TGuiaReciboRecursoGlosaCompletaOdontoXmlWriterFactory::NewGuiaReciboRecursoGlosaCompletaOdontoXmlWriter(aContext);
    FRecursoProcedimentosXmlWriter =
        TGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriterFactory::NewGuiaReciboRecursoGlosaProcedimentosOdontoXmlWriter(aContext);
}

// Items and guide reasons may stand together here, so the medical either-or check is absent. A
// guide with neither goes to the whole-guide writer, where motivoXML checks the missing reason.
QString TGuiaReciboRecursoGlosaOdontoListXmlWriter::AsXML()
{
    FXML.Clear();
    for (const TGuiaRecursoGlosa *g : M()) {
        const bool itens = g->ItensGuiaRecurso.Count() > 0;
        FXML.TagXML(QStringLiteral("ans:recursoGuia"),
                    TextoDe(itens ? *FRecursoProcedimentosXmlWriter : *FRecursoGuiaXmlWriter, *g), true);
    }
    return FXML.XML;
}

// The list writer is chosen by the parameter and not by FOdonto: members are initialised in
// declaration order, and FOdonto comes last, so it holds no value yet at that point.
TAbstractRecursoGlosaXMLWriter::TAbstractRecursoGlosaXMLWriter(const TStrategyContext &aContext, bool aOdonto)
    : TAbstractXmlWriter(aContext, 320),
      FPrestadorXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext)),
      FGuiasXmlWriter(aOdonto ? TGuiaReciboRecursoGlosaOdontoListXmlWriterFactory::NewGuiaReciboRecursoGlosaOdontoListXmlWriter(aContext)
                              : TGuiaRecursoGlosaListXmlWriterFactory::NewGuiaRecursoGlosaListXmlWriter(aContext)),
      FOdonto(aOdonto)
{
}

// Validates the head and renders the nested parts into local strings before opening the root. The
// protocol's reason is the exception, checked while it is written.
QString TAbstractRecursoGlosaXMLWriter::AsXML()
{
    FXML.Clear();
    const TRecursoGlosa &r = M();
    const int versao = FContext.FVersao;
    const QString raiz = FOdonto ? QStringLiteral("ans:guiaRecursoGlosaOdonto") : QStringLiteral("ans:guiaRecursoGlosa");
    // Settled first because this value later decides whether guides or a protocol reason fill
    // ans:opcaoRecurso; past this test, not being 2 means being 1.
    if (r.Objeto != 1 && r.Objeto != 2)
        throw ECampoMensagem(QStringLiteral("o objeto do recurso \"%1\" não é 1 (protocolo) nem 2 (guias)").arg(r.Objeto) +
                             campo("Objeto do Recurso:"));
    Exigencias::Texto(r.NumeroPrestador, QStringLiteral("o número do recurso no prestador") + campo("Nº Prestador:"));
    // The name comes from the insurer chosen by its register.
    Exigencias::Texto(r.Operadora.Nome, QStringLiteral("o nome da operadora") + campo("Registro ANS:"));
    Exigencias::Data(r.DataEnvio, QStringLiteral("a data do recurso") + campo("Data Recurso:"));
    // Never written as 0: a lot or protocol the insurer never gave.
    if (r.NumeroLote <= 0) throw ECampoMensagem(QStringLiteral("falta o número do lote") + campo("Nº Lote:"));
    if (r.NumeroProtocolo <= 0) throw ECampoMensagem(QStringLiteral("falta o número do protocolo") + campo("Nº Protocolo:"));
    const QString contratado = TextoDe(*FPrestadorXmlWriter, r.Contratado);
    QString guias;
    // Guides are examined for object 2 alone; a protocol appeal ignores any that the model holds.
    // From 1 to 100 are accepted, and 101 are refused before any of them is rendered.
    if (r.Objeto == 2) {
        if (r.Guias.Count() == 0) throw ECampoMensagem(QStringLiteral("o recurso de guias não tem guias"));
        if (r.Guias.Count() > kMaximoGuias)
            throw ECampoMensagem(QStringLiteral("o recurso tem %1 guias, e uma mensagem leva até %2").arg(r.Guias.Count()).arg(kMaximoGuias));
        guias = TextoDe(*FGuiasXmlWriter, r.Guias);
    }

    FXML.OpenTag(raiz);
    FXML.TagInteger(QStringLiteral("ans:registroANS"), r.Operadora.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaRecGlosaPrestador"), r.NumeroPrestador, true);
    FXML.TagValue(QStringLiteral("ans:nomeOperadora"), r.Operadora.Nome, true);
    FXML.TagInteger(QStringLiteral("ans:objetoRecurso"), r.Objeto, true);
    FXML.TagValue(QStringLiteral("ans:numeroGuiaRecGlosaOperadora"), r.NumeroOperadora, false);
    FXML.TagXML(QStringLiteral("ans:dadosContratado"), contratado, true);
    FXML.TagInteger(QStringLiteral("ans:numeroLote"), r.NumeroLote, true);
    FXML.TagInteger(QStringLiteral("ans:numeroProtocolo"), r.NumeroProtocolo, true,
                    FOdonto ? QString() : QStringLiteral("00000000"));
    FXML.OpenTag(QStringLiteral("ans:opcaoRecurso"));
    // The same test as above, so guias has been filled whenever it is appended.
    if (r.Objeto == 2) {
        FXML.Append(guias);
    } else {
        FXML.OpenTag(QStringLiteral("ans:recursoProtocolo"));
        // A refusal here comes with the root already open in FXML; nothing is returned, and the
        // next call clears it.
        motivoXML(FXML, r.GlosaProtocolo, versao, QStringLiteral("do protocolo"), QStringLiteral("ans:codigoGlosaProtocolo"),
                  QStringLiteral("ans:justificativaProtocolo"));
        FXML.CloseTag(QStringLiteral("ans:recursoProtocolo"));
    }
    FXML.CloseTag(QStringLiteral("ans:opcaoRecurso"));
    // Taken from the appeal's own field, not summed from the items, so whoever fills the model
    // must keep the two in step.
    FXML.TagCurrency(QStringLiteral("ans:valorTotalRecursado"), r.ValorTotalRecursado, true);
    FXML.TagDate(QStringLiteral("ans:dataRecurso"), r.DataEnvio, true);
    FXML.CloseTag(raiz);
    return FXML.XML;
}

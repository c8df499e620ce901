// The ANS return file of a monitoring file: hand-built files of both schema
// shapes, each checked by xmllint against its schema, read into the model.

#include "LeituraFixture.h"
#include "MonitoramentoFixture.h"
#include "tiss/model/uMonitoramento.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uMonitoramentoXMLReader.h"

#include <QProcess>
#include <QTemporaryFile>

namespace {

// The whole file around the body of ansParaOperadora.
QString retorno(const QString &versao, const QString &corpo)
{
    // The body goes in as it stands, so it has to be XML already, with its special characters
    // escaped by whoever builds it.
    return MensagemMonitoramento(versao, QStringLiteral("<ans:ansParaOperadora>%1</ans:ansParaOperadora>").arg(corpo));
}

// xmllint's verdict on the file against the schema: "" when valid.
QString xmllint(const QString &xml, const QString &schema)
{
    // The file is deleted when f goes out of scope, so f has to live until xmllint has finished.
    QTemporaryFile f;
    if (!f.open()) return QStringLiteral("no temporary file");
    // Latin-1 matches the ISO-8859-1 that the fixture declares; written in UTF-8, accented letters
    // would be read wrongly.
    f.write(xml.toLatin1());
    // Without the flush the content could still be in this process's buffer when xmllint opens the
    // file.
    f.flush();
    QProcess p;
    // The arguments go as a list, with no shell between, so paths with spaces need no quoting.
    // --nonet keeps xmllint from fetching schemas over the network.
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), TestEnv::SchemaDir() + u'/' + schema, f.fileName()});
    // Waits up to 60 seconds. The call also returns false when the program could not be started,
    // so a machine without xmllint gets this text and a failing test.
    if (!p.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
    // Exit code 0 means valid. Otherwise the text of xmllint becomes the result, so the failed
    // comparison shows the reason.
    return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
}

// Both paths are relative to the schema directory, which xmllint() puts in front.
const char *kSchema302 = "3.02.00/tissMonitoramentoV3_02_00.xsd";
// The 1.06.00 set names a simple-types file it does not carry; 1.04.01 has the same shape.
const char *kSchema106 = "monitoramento-1.04.01/tissMonitoramentoV1_04_01.xsd";

// One element carries either document and tipo says which: the records below use "1" with a CNPJ
// and "2" with a CPF, and the reader has to put the number in the matching field.
QString contratado(const char *cnes, const char *tipo, const char *codigo)
{
    return QStringLiteral("<ans:contratadoExecutante><ans:CNES>%1</ans:CNES><ans:identificadorExecutante>%2</ans:identificadorExecutante>"
                          "<ans:codigoCNPJ_CPF>%3</ans:codigoCNPJ_CPF></ans:contratadoExecutante>")
        .arg(QLatin1String(cnes), QLatin1String(tipo), QLatin1String(codigo));
}

// elemento fills both the opening and the closing tag, as %1 stands twice in the text. The same
// content serves as errosGuia for a guide and as relacaoErros inside an item.
QString erro(const char *elemento, const char *campo, const char *codigo)
{
    return QStringLiteral("<ans:%1><ans:identificadorCampo>%2</ans:identificadorCampo><ans:codigoErro>%3</ans:codigoErro></ans:%1>")
        .arg(QLatin1String(elemento), QLatin1String(campo), QLatin1String(codigo));
}

// The body of one rejected record: a CNPJ executant with two guide errors
// and an item error on a tooth with two errors; a CPF executant with one
// item error without tooth; a third with nothing but its guide.
QString registro(int n)
{
    QString r;
    if (n == 1) {
        // The number is written as G&amp;1 and must be read as G&1. The two guide errors and the
        // two item errors have different field numbers, so their order can be checked.
        r = contratado("1234567", "1", "11222333000181") +
            QStringLiteral("<ans:numeroGuiaPrestador>G&amp;1</ans:numeroGuiaPrestador><ans:numeroGuiaOperadora>OP1</ans:numeroGuiaOperadora>"
                           "<ans:identificadorReembolso>R1</ans:identificadorReembolso><ans:dataProcessamento>2026-11-30</ans:dataProcessamento>") +
            erro("errosGuia", "012", "1001") + erro("errosGuia", "013", "1002") +
            QStringLiteral("<ans:errosItensGuia><ans:identProcedimento><ans:codigoTabela>22</ans:codigoTabela><ans:Procedimento>"
                           "<ans:codigoProcedimento>81000065</ans:codigoProcedimento></ans:Procedimento></ans:identProcedimento>"
                           "<ans:denteRegiao><ans:codDente>11</ans:codDente></ans:denteRegiao><ans:denteFace>OV</ans:denteFace>") +
            erro("relacaoErros", "040", "1003") + erro("relacaoErros", "041", "1001") + QStringLiteral("</ans:errosItensGuia>");
    } else if (n == 2) {
        // This item names a group of procedures in place of a code, which is read into
        // Procedimento.Grupo, and has neither tooth nor face.
        r = contratado("7654321", "2", "12345678909") +
            QStringLiteral("<ans:numeroGuiaPrestador>G2</ans:numeroGuiaPrestador><ans:numeroGuiaOperadora>OP2</ans:numeroGuiaOperadora>"
                           "<ans:identificadorReembolso>R2</ans:identificadorReembolso><ans:dataProcessamento>2026-11-29</ans:dataProcessamento>"
                           "<ans:errosItensGuia><ans:identProcedimento><ans:codigoTabela>19</ans:codigoTabela><ans:Procedimento>"
                           "<ans:grupoProcedimento>075</ans:grupoProcedimento></ans:Procedimento></ans:identProcedimento>") +
            erro("relacaoErros", "050", "1002") + QStringLiteral("</ans:errosItensGuia>");
    } else {
        // Any n other than 1 and 2 ends here. With no error elements at all, both error lists must
        // come back empty.
        r = contratado("1111111", "1", "99888777000166") +
            QStringLiteral("<ans:numeroGuiaPrestador>G3</ans:numeroGuiaPrestador><ans:numeroGuiaOperadora>OP3</ans:numeroGuiaOperadora>"
                           "<ans:identificadorReembolso>R3</ans:identificadorReembolso><ans:dataProcessamento>2026-11-28</ans:dataProcessamento>");
    }
    return r;
}

// Goes after the rejected records in both schema shapes. The four counters all differ, so two of
// them swapped by the reader would be noticed; the last element is the one read into
// StatusProcessamento.
const QString kTotais = QStringLiteral("<ans:resumoProcessamentoTotais><ans:registrosIncluidos>120</ans:registrosIncluidos>"
                                       "<ans:registrosAlterados>4</ans:registrosAlterados><ans:registrosExcluidos>2</ans:registrosExcluidos>"
                                       "<ans:registrosComErros>3</ans:registrosComErros></ans:resumoProcessamentoTotais>"
                                       "<ans:arquivoProcessadoPelaANS>1002</ans:arquivoProcessadoPelaANS>");

// Reads the text into a model that is deliberately not empty: it starts with a file name and one
// rejected record. Decode has to clear both, so leftovers show up as a wrong name or one record
// too many.
TMonitoramentoANOP ler(const QString &xml)
{
    TMonitoramentoANOP m;
    m.NomeArquivo = QStringLiteral("antes");
    m.RegistrosRejeitados.Add();
    // Kept in a variable because the decoder works on the document by reference and Decode runs
    // after the constructor.
    const auto doc = DocumentoDe(xml);
    TMonitoramentoANOPDecoder d(*doc, &m);
    d.Decode();
    return m;
}

// The expected result of the three records of registro() with kTotais, shared by every file shape
// and prefix. A failed ASSERT leaves just this function and the test goes on, so callers set a
// trace that names their case.
void conferirTres(const TMonitoramentoANOP &m)
{
    EXPECT_EQ(m.NomeArquivo, QStringLiteral("ARQ202405.XTE"));
    EXPECT_EQ(m.RegistrosIncluidos, 120);
    EXPECT_EQ(m.RegistrosAlterados, 4);
    EXPECT_EQ(m.RegistrosExcluidos, 2);
    EXPECT_EQ(m.RegistrosComErros, 3);
    EXPECT_EQ(m.StatusProcessamento, 1002);
    ASSERT_EQ(m.RegistrosRejeitados.Count(), 3);
    // Bound after the count was asserted, as the three indexes are valid only then.
    const TRegistroRejeitado &a = *m.RegistrosRejeitados[0], &b = *m.RegistrosRejeitados[1], &c = *m.RegistrosRejeitados[2];
    EXPECT_EQ(a.ContratadoExecutante.CNPJ, QStringLiteral("11222333000181"));
    // The number must land in one field and leave the other empty; the second record checks the
    // opposite case.
    EXPECT_TRUE(a.ContratadoExecutante.CPF.isEmpty());
    EXPECT_EQ(a.ContratadoExecutante.CNES, QStringLiteral("1234567"));
    EXPECT_EQ(a.NumeroGuiaPrestador, QStringLiteral("G&1"));
    EXPECT_EQ(a.DataProcessamento, QDate(2026, 11, 30));
    ASSERT_EQ(a.ErrosGuia.Count(), 2);
    // The second error is looked at, so both the order and the separation of neighbouring errors
    // are tested.
    EXPECT_EQ(a.ErrosGuia[1]->IdentificadorCampo, QStringLiteral("013"));
    EXPECT_EQ(a.ErrosGuia[1]->CodigoErro, QStringLiteral("1002"));
    ASSERT_EQ(a.ErrosItensGuia.Count(), 1);
    const TErroItemGuia &ia = *a.ErrosItensGuia[0];
    EXPECT_EQ(ia.Procedimento.Tabela, 22);
    EXPECT_EQ(ia.Procedimento.Codigo, QStringLiteral("81000065"));
    EXPECT_EQ(ia.CodDente, QStringLiteral("11"));
    EXPECT_EQ(ia.Face, QStringLiteral("OV"));
    ASSERT_EQ(ia.RelacaoErros.Count(), 2);
    EXPECT_EQ(ia.RelacaoErros[1]->IdentificadorCampo, QStringLiteral("041"));
    EXPECT_EQ(b.ContratadoExecutante.CPF, QStringLiteral("12345678909"));
    EXPECT_TRUE(b.ContratadoExecutante.CNPJ.isEmpty());
    ASSERT_EQ(b.ErrosItensGuia.Count(), 1);
    EXPECT_EQ(b.ErrosItensGuia[0]->Procedimento.Grupo, QStringLiteral("075"));
    // The first record had a tooth and this one has none: nothing may carry over from one record
    // to the next.
    EXPECT_TRUE(b.ErrosItensGuia[0]->CodDente.isEmpty());
    EXPECT_TRUE(b.ErrosItensGuia[0]->CodRegiao.isEmpty());
    EXPECT_EQ(b.ErrosItensGuia[0]->RelacaoErros.Count(), 1);
    EXPECT_EQ(c.NumeroGuiaOperadora, QStringLiteral("OP3"));
    EXPECT_EQ(c.ErrosGuia.Count(), 0);
    EXPECT_EQ(c.ErrosItensGuia.Count(), 0);
}

} // namespace

TEST(MonitoramentoLeitura, ArquivoRejeitado)
{
    // A file refused as a whole: the answer has its name and a reason in place of a processing
    // summary.
    const QString xml = retorno(QStringLiteral("3.02.00"), QStringLiteral("<ans:arquivoRejeitado><ans:nomeArquivo>ARQ202405.XTE</ans:nomeArquivo>"
                                                                          "<ans:codigoRejeicao>1001</ans:codigoRejeicao></ans:arquivoRejeitado>"));
    EXPECT_EQ(xmllint(xml, QString::fromLatin1(kSchema302)), QString());
    const TMonitoramentoANOP m = ler(xml);
    EXPECT_EQ(m.NomeArquivo, QStringLiteral("ARQ202405.XTE"));
    EXPECT_EQ(m.MotivoRejeicao.Codigo, QStringLiteral("1001"));
    // The record that ler() put in beforehand is gone.
    EXPECT_EQ(m.RegistrosRejeitados.Count(), 0);
    // A refused file has no counters and no status, so all five stay at zero; one sum covers them.
    EXPECT_EQ(m.RegistrosIncluidos + m.RegistrosAlterados + m.RegistrosExcluidos + m.RegistrosComErros + m.StatusProcessamento, 0);
}

TEST(MonitoramentoLeitura, ProcessadoComTresRejeitadosNasDuasFormasDoSchema)
{
    // 3.02: one registrosRejeitados a record.
    QString corpo302 = QStringLiteral("<ans:resumoProcessamento><ans:nomeArquivo>ARQ202405.XTE</ans:nomeArquivo>");
    // Here the element repeats: three registrosRejeitados side by side, each being one record.
    for (int n = 1; n <= 3; ++n) corpo302 += QStringLiteral("<ans:registrosRejeitados>") + registro(n) + QStringLiteral("</ans:registrosRejeitados>");
    corpo302 += kTotais + QStringLiteral("</ans:resumoProcessamento>");
    const QString xml302 = retorno(QStringLiteral("3.02.00"), corpo302);
    // Checked against the schema before reading, so the shape built by hand is known to be one the
    // schema allows.
    EXPECT_EQ(xmllint(xml302, QString::fromLatin1(kSchema302)), QString());
    {
        SCOPED_TRACE("3.02.00");
        conferirTres(ler(xml302));
    }
    // Later sets: one registrosRejeitados with a guiaMonitoramento a record.
    QString corpo106 = QStringLiteral("<ans:resumoProcessamento><ans:nomeArquivo>ARQ202405.XTE</ans:nomeArquivo><ans:registrosRejeitados>");
    for (int n = 1; n <= 3; ++n)
        corpo106 += QStringLiteral("<ans:guiaMonitoramento><ans:tipoRegistro>1</ans:tipoRegistro>") + registro(n) + QStringLiteral("</ans:guiaMonitoramento>");
    // Closed once, after the loop: a reader that counted registrosRejeitados would find one record
    // here in place of three.
    corpo106 += QStringLiteral("</ans:registrosRejeitados>") + kTotais + QStringLiteral("</ans:resumoProcessamento>");
    const QString xml106 = retorno(QStringLiteral("1.04.01"), corpo106);
    EXPECT_EQ(xmllint(xml106, QString::fromLatin1(kSchema106)), QString());
    {
        SCOPED_TRACE("1.04.01");
        conferirTres(ler(xml106));
    }
    // The same under another prefix and in the default namespace.
    for (const QString &prefixo : {QStringLiteral("tiss:"), QString()}) {
        SCOPED_TRACE(prefixo.toStdString());
        // Each round starts from the untouched text, as the replacements change x in place.
        QString x = xml106;
        // The declaration has to change along with the tags, or the new prefix would be bound to
        // no namespace.
        x.replace(QStringLiteral("xmlns:ans="), prefixo.isEmpty() ? QStringLiteral("xmlns=") : QStringLiteral("xmlns:tiss="));
        // <ans:hash> becomes <tiss:hash> with the prefix and plain <hash> without it, the closing
        // tags likewise. The namespace stays the same, so the same result is expected.
        x.replace(QStringLiteral("<ans:"), u'<' + prefixo).replace(QStringLiteral("</ans:"), QStringLiteral("</") + prefixo);
        conferirTres(ler(x));
    }
}

TEST(MonitoramentoLeitura, CasosDoDecoder)
{
    // The insurer's own file: nothing to read, the model emptied.
    const QString opan = retorno(QStringLiteral("3.02.00"), QString())
                             .replace(QStringLiteral("<ans:ansParaOperadora></ans:ansParaOperadora>"),
                                      QStringLiteral("<ans:operadoraParaANS></ans:operadoraParaANS>"));
    // The monitoring header names the insurer directly, with no origem or destino.
    EXPECT_EQ(TIdentificadorMensagem::StrategyContext(*DocumentoDe(opan)).FRegistroANS, 309222);
    // The model comes back empty even though the file has no ansParaOperadora: the clearing does
    // not depend on finding content.
    const TMonitoramentoANOP vazio = ler(opan);
    EXPECT_TRUE(vazio.NomeArquivo.isEmpty());
    EXPECT_EQ(vazio.RegistrosRejeitados.Count(), 0);
    // Without Mensagem: the typed error; without a model: the decoder's text.
    QString semMensagem = opan;
    // replace() does nothing when the text is not found, so this string has to follow the
    // fixture's output letter by letter.
    semMensagem.replace(QStringLiteral("<ans:Mensagem><ans:operadoraParaANS></ans:operadoraParaANS></ans:Mensagem>"), QString());
    EXPECT_THROW(ler(semMensagem), EElementoAusente);
    // Written as try and catch because the message is compared too, which EXPECT_THROW cannot do.
    // Constructor and Decode both stand inside, so it does not matter which of them throws.
    try {
        const auto doc = DocumentoDe(opan);
        TMonitoramentoANOPDecoder d(*doc, nullptr);
        d.Decode();
        // Reached only when nothing was thrown.
        ADD_FAILURE();
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("System Error: FMonitoramentoANOP not assigned"));
    }
    // A counter that is not a number is the value readers' error.
    QString ruim = retorno(QStringLiteral("3.02.00"), QStringLiteral("<ans:resumoProcessamento><ans:nomeArquivo>A</ans:nomeArquivo>") + kTotais +
                                                           QStringLiteral("</ans:resumoProcessamento>"));
    // >120< occurs once in the file, as the value of registrosIncluidos, so just that counter is
    // spoiled. The reader must refuse 12x and not take the leading 12.
    ruim.replace(QStringLiteral(">120<"), QStringLiteral(">12x<"));
    EXPECT_THROW(ler(ruim), EConversaoTISS);
}

TEST(ModeloMonitoramento, ClearEAssignDeCadaClasse)
{
    // The two sources have a value in fields, parts and lists at each depth, so that something
    // forgotten by Assign or Clear can be seen. The cases below work on copies and leave them as
    // they are.
    TMonitoramentoANOP anop;
    anop.NomeArquivo = QStringLiteral("A");
    anop.RegistrosIncluidos = 1;
    anop.StatusProcessamento = 2;
    anop.MotivoRejeicao.Codigo = QStringLiteral("1001");
    // r points into the list of anop, as g does into that of opan further down; both stay valid as
    // long as those lists are not changed.
    TRegistroRejeitado *r = anop.RegistrosRejeitados.Add();
    r->ContratadoExecutante.CNPJ = QStringLiteral("1");
    r->ErrosGuia.Add()->CodigoErro = QStringLiteral("1002");
    // Two lists deep: a field error inside an item error inside the record.
    r->ErrosItensGuia.Add()->RelacaoErros.Add()->IdentificadorCampo = QStringLiteral("040");

    TMonitoramentoOPAN opan;
    opan.SemMovimento = true;
    TGuiaMonitoramento *g = opan.Guias.Add();
    // CPF and Nome are both filled because the last case clears a copy through a reference to
    // TBeneficiario and expects the two to be empty.
    g->Beneficiario.CPF = QStringLiteral("123");
    g->Beneficiario.Nome = QStringLiteral("Base");
    g->Diagnosticos << QStringLiteral("K40");
    g->FormasRemuneracao.Add()->ValorRemuneracao = Currency::fromUnits(5);
    g->Declaracoes.Add()->DeclaracaoNascido = QStringLiteral("DN");
    g->Procedimentos.Add()->DetalhePacote.Add()->UnidadeMedida = 3;
    g->ValorTotalOPME = Currency::fromUnits(9);

    // A copy is independent of its source, deeply; Clear empties every part.
    const struct {
        // One row a class, with three questions answered by true. Every lambda builds its own
        // copy, so the order of the calls does not matter; they hold references to the locals
        // above and must run before the test returns.
        const char *nome;
        std::function<bool()> copiaIgual;
        std::function<bool()> copiaIndependente;
        std::function<bool()> clearEsvazia;
    } casos[] = {
        {"TMonitoramentoANOP",
         [&] { TMonitoramentoANOP c; c.Assign(anop); return c.RegistrosRejeitados[0]->ErrosItensGuia[0]->RelacaoErros[0]->IdentificadorCampo == u"040" && c.MotivoRejeicao.Codigo == u"1001"; },
         [&] { TMonitoramentoANOP c; c.Assign(anop); c.RegistrosRejeitados[0]->ErrosGuia[0]->CodigoErro = QStringLiteral("X"); return anop.RegistrosRejeitados[0]->ErrosGuia[0]->CodigoErro == u"1002"; },
         [&] { TMonitoramentoANOP c; c.Assign(anop); c.Clear(); return c.NomeArquivo.isEmpty() && c.RegistrosRejeitados.Count() == 0 && c.RegistrosIncluidos == 0 && c.StatusProcessamento == 0 && c.MotivoRejeicao.Codigo.isEmpty(); }},
        {"TRegistroRejeitado",
         [&] { TRegistroRejeitado c; c.Assign(*r); return c.ContratadoExecutante.CNPJ == u"1" && c.ErrosItensGuia.Count() == 1; },
         [&] { TRegistroRejeitado c; c.Assign(*r); c.ErrosItensGuia.Clear(); return r->ErrosItensGuia.Count() == 1; },
         [&] { TRegistroRejeitado c; c.Assign(*r); c.Clear(); return c.ErrosGuia.Count() == 0 && c.ErrosItensGuia.Count() == 0 && c.ContratadoExecutante.CNPJ.isEmpty(); }},
        {"TMonitoramentoOPAN",
         [&] { TMonitoramentoOPAN c; c.Assign(opan); const TGuiaMonitoramento &x = *c.Guias[0];
               // One value from each part of the guide, down to the package detail inside a
               // procedure.
               return c.SemMovimento && x.Beneficiario.CPF == u"123" && x.Beneficiario.Nome == u"Base" && x.Diagnosticos.size() == 1 &&
                      x.FormasRemuneracao[0]->ValorRemuneracao == Currency::fromUnits(5) && x.Declaracoes[0]->DeclaracaoNascido == u"DN" &&
                      x.Procedimentos[0]->DetalhePacote[0]->UnidadeMedida == 3 && x.ValorTotalOPME == Currency::fromUnits(9); },
         [&] { TMonitoramentoOPAN c; c.Assign(opan); c.Guias[0]->Procedimentos[0]->DetalhePacote.Clear(); return opan.Guias[0]->Procedimentos[0]->DetalhePacote.Count() == 1; },
         [&] { TMonitoramentoOPAN c; c.Assign(opan); c.Clear(); return !c.SemMovimento && c.Guias.Count() == 0; }},
        {"TGuiaMonitoramento",
         [&] { TGuiaMonitoramento c; c.Assign(*g); return c.Procedimentos.Count() == 1 && c.Beneficiario.CPF == u"123"; },
         [&] { TGuiaMonitoramento c; c.Assign(*g); c.Diagnosticos.clear(); c.FormasRemuneracao.Clear(); return g->Diagnosticos.size() == 1 && g->FormasRemuneracao.Count() == 1; },
         [&] { TGuiaMonitoramento c; c.Assign(*g); c.Clear(); return c.Beneficiario.CPF.isEmpty() && c.Beneficiario.Nome.isEmpty() && c.Diagnosticos.isEmpty() &&
                   c.Declaracoes.Count() == 0 && c.Procedimentos.Count() == 0 && c.ValorTotalOPME.isZero(); }},
        {"TBeneficiarioANS (Clear through the base)",
         [&] { TBeneficiarioANS c; c.Assign(g->Beneficiario); return c.CPF == u"123"; },
         [&] { TBeneficiarioANS c; c.Assign(g->Beneficiario); c.CPF = QStringLiteral("X"); c.Nome.clear(); return g->Beneficiario.CPF == u"123" && g->Beneficiario.Nome == u"Base"; },
         [&] { TBeneficiarioANS c; c.Assign(g->Beneficiario); TBeneficiario &base = c; base.Clear(); return c.CPF.isEmpty() && c.Nome.isEmpty(); }},
    };
    for (const auto &c : casos) {
        // The class name goes into the message, since the lambdas return no more than true or
        // false.
        EXPECT_TRUE(c.copiaIgual()) << c.nome;
        EXPECT_TRUE(c.copiaIndependente()) << c.nome;
        EXPECT_TRUE(c.clearEsvazia()) << c.nome;
    }
}

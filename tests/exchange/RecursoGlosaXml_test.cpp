// The appeal message (RECURSO_GLOSA), medical and dental, of each object in
// every version: valid against the version's XSD, and refused with a message
// naming the record where the version's schema cannot carry what was typed.
#include "registries/RegistryFixture.h"
#include "support/MensagensTeste.h"
#include "tiss/SolicitacoesTeste.h"
#include "tiss/TissTestSupport.h"

#include "exchange/uMensagemTISSXml.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/writers/uRecursoGlosaXMLWriter.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace SolicitacoesTeste;

namespace {

enum class TObjeto { Protocolo, GuiaInteira, Itens };

const QString kJustificativa = QStringLiteral("Cobrança & <revisão> conforme contrato");

void preencherItem(TItemGuiaRecursoGlosa &i, int seq, bool odonto)
{
    i.Sequencia = seq;
    i.DataInicio = QDate(2024, 5, seq);
    i.DataFim = odonto ? QDate() : QDate(2024, 5, seq + 1);
    i.Procedimento.Tabela = 22;
    i.Procedimento.Codigo = QStringLiteral("10101012");
    i.Procedimento.Descricao = QStringLiteral("CONSULTA & RETORNO");
    i.GrauParticipacao = QStringLiteral("3");
    i.ValorRecursado = Currency::fromScaled(12050, 2);
    i.Glosa.Codigo = QStringLiteral("1801");
    i.Glosa.Justificativa = kJustificativa;
    if (odonto) {
        i.Quantidade = 1;
        if (seq == 1) i.CodDente = QStringLiteral("11");
        else i.CodRegiao = QStringLiteral("AS");
        i.Face = QStringLiteral("OL");
    }
}

void preencher(TRecursoGlosa &r, TObjeto o, bool odonto)
{
    r.Clear();
    r.Protocolo = 42;
    r.Operadora.RegistroANS = 1234;
    r.Operadora.Nome = QStringLiteral("Saúde & Vida <Operadora>");
    r.NumeroPrestador = QStringLiteral("000000042");
    r.Objeto = o == TObjeto::Protocolo ? 1 : 2;
    r.Contratado.CodigoOperadora = QStringLiteral("4068");
    r.Contratado.Nome = QStringLiteral("Clínica Exemplo");
    r.NumeroLote = 77;
    r.NumeroProtocolo = 1234;
    r.ValorTotalRecursado = Currency::fromScaled(24100, 2);
    r.DataEnvio = QDate(2024, 6, 3);
    r.Odontologico = odonto;
    r.GlosaProtocolo.Codigo = QStringLiteral("1001");
    r.GlosaProtocolo.Justificativa = kJustificativa;
    if (o == TObjeto::Protocolo) return;
    TGuiaRecursoGlosa *g = r.Guias.Add();
    g->NumeroGuiaPrestador = QStringLiteral("123");
    g->NumeroGuiaOperadora = QStringLiteral("OP-9");
    g->Senha = QStringLiteral("S1");
    g->Beneficiario.Nome = QStringLiteral("Maria & João");
    if (o == TObjeto::GuiaInteira || odonto) {
        TMotivoGlosa *m = g->Glosas.Add();
        m->Codigo = QStringLiteral("1301");
        m->Justificativa = kJustificativa;
    }
    if (o == TObjeto::Itens)
        for (int s = 1; s <= 2; ++s) preencherItem(*g->ItensGuiaRecurso.Add(), s, odonto);
}

std::unique_ptr<TCustomRecursoGlosaXml> nova(bool odonto, int versao)
{
    std::unique_ptr<TCustomRecursoGlosaXml> m;
    if (odonto) m = std::make_unique<TRecursoGlosaOdontoXml>();
    else m = std::make_unique<TRecursoGlosaXml>();
    m->Context.FVersao = versao;
    m->IncrementaSequencial = false;
    m->Origem.CodigoNaOperadora = QStringLiteral("4068");
    m->Destino.RegistroANS = 1234;
    return m;
}

QString nomeObjeto(TObjeto o)
{
    switch (o) {
    case TObjeto::Protocolo: return QStringLiteral("protocolo");
    case TObjeto::GuiaInteira: return QStringLiteral("guia");
    case TObjeto::Itens: return QStringLiteral("itens");
    }
    return {};
}

} // namespace

TEST(RecursoGlosaXml, CadaObjetoEmCadaVersaoValidoNoXSD)
{
    for (const bool odonto : {false, true}) {
        for (const TObjeto o : {TObjeto::Protocolo, TObjeto::GuiaInteira, TObjeto::Itens}) {
            for (const int versao : VersoesTISS()) {
                const QString nome = QStringLiteral("%1-%2-%3").arg(odonto ? u"odonto" : u"medico", nomeObjeto(o)).arg(versao);
                SCOPED_TRACE(nome.toStdString());
                auto m = nova(odonto, versao);
                preencher(m->Dados(), o, odonto);
                const QString xml = m->AsXML();
                SalvarMensagemDoTeste(xml, nome);
                EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
                EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("tipoTransacao")), QStringLiteral("RECURSO_GLOSA"));
                EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("registroANS")), QStringLiteral("001234"));
                EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("numeroProtocolo")),
                          odonto ? QStringLiteral("1234") : QStringLiteral("00001234"));
                EXPECT_TRUE(xml.contains(odonto ? QStringLiteral("<ans:guiaRecursoGlosaOdonto>") : QStringLiteral("<ans:guiaRecursoGlosa>")));
                EXPECT_EQ(Ocorrencias(xml, QStringLiteral("recursoProtocolo")), o == TObjeto::Protocolo ? 1 : 0);
                EXPECT_EQ(Ocorrencias(xml, QStringLiteral("sequencialItem")),
                          o == TObjeto::Itens && versao >= 340 ? 2 : 0);
                EXPECT_EQ(Ocorrencias(xml, QStringLiteral("nomeBeneficiario")),
                          odonto && o != TObjeto::Protocolo && versao < 400 ? 1 : 0);
                if (o == TObjeto::Itens && !odonto) {
                    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:grauParticipacao>03</ans:grauParticipacao>")));
                }
                // Typed texts arrive escaped wherever they are written.
                EXPECT_TRUE(xml.contains(QStringLiteral("Cobrança &amp; &lt;revisão&gt;")));
                EXPECT_FALSE(xml.contains(QStringLiteral("& <")));
            }
        }
    }
}

// What a version cannot carry is refused before anything is written, naming
// the record; the rows that pass show where the schema takes the value.
TEST(RecursoGlosaXml, RecusasPorVersao)
{
    struct TCaso {
        const char *caso;
        bool odonto;
        TObjeto objeto;
        int versao;
        std::function<void(TRecursoGlosa &)> mudar;
        QString motivo;   // empty: written and valid
    };
    const QString t151(151, u'x'), t500(500, u'x'), t501(501, u'x');
    const auto item = [](TRecursoGlosa &r) -> TItemGuiaRecursoGlosa & { return *r.Guias.First()->ItensGuiaRecurso.Items(1); };
    const QList<TCaso> casos = {
        {"151 characters at 3.05.00", false, TObjeto::Protocolo, 350,
         [&](TRecursoGlosa &r) { r.GlosaProtocolo.Justificativa = t151; },
         QStringLiteral("a justificativa do protocolo tem 151 caracteres, e a versão TISS 3.05.00 aceita até 150")},
        {"150 characters at 3.05.00", false, TObjeto::Protocolo, 350,
         [](TRecursoGlosa &r) { r.GlosaProtocolo.Justificativa = QString(150, u'x'); }, {}},
        {"151-character medical guide justification at 4.03.00", false, TObjeto::GuiaInteira, 430,
         [&](TRecursoGlosa &r) { r.Guias.First()->Glosas.First()->Justificativa = t151; }, {}},
        {"500 characters at 4.03.00", false, TObjeto::Itens, 430, [&](TRecursoGlosa &r) { item(r).Glosa.Justificativa = t500; }, {}},
        {"501 characters at 4.03.00", false, TObjeto::Itens, 430, [&](TRecursoGlosa &r) { item(r).Glosa.Justificativa = t501; },
         QStringLiteral("a justificativa do item 2 da guia 123 tem 501 caracteres, e a versão TISS 4.03.00 aceita até 500 (campo \"Justificativa:\")")},
        {"501 characters dental at 4.03.00", true, TObjeto::Itens, 430, [&](TRecursoGlosa &r) { item(r).Glosa.Justificativa = t501; },
         QStringLiteral("a justificativa do item 2 da guia 123 tem 501 caracteres")},
        {"code 5063 at 4.03.00", false, TObjeto::Itens, 430, [&](TRecursoGlosa &r) { item(r).Glosa.Codigo = QStringLiteral("5063"); },
         QStringLiteral("o código de glosa \"5063\" do item 2 da guia 123 não existe na versão TISS 4.03.00 (campo \"Código Glosa:\")")},
        {"code 5063 dental at 4.03.00", true, TObjeto::Itens, 430, [&](TRecursoGlosa &r) { item(r).Glosa.Codigo = QStringLiteral("5063"); },
         QStringLiteral("o código de glosa \"5063\" do item 2 da guia 123 não existe")},
        {"code 5060 at 3.02.00", false, TObjeto::Protocolo, 320,
         [&](TRecursoGlosa &r) { r.GlosaProtocolo.Codigo = QStringLiteral("5060"); },
         QStringLiteral("o código de glosa \"5060\" do protocolo não existe na versão TISS 3.02.00")},
        {"sequencialItem at 3.02.00: items written without it", false, TObjeto::Itens, 320, [](TRecursoGlosa &) {}, {}},
        {"object 2 without guides", false, TObjeto::GuiaInteira, 430, [](TRecursoGlosa &r) { r.Guias.Clear(); },
         QStringLiteral("o recurso de guias não tem guias")},
        {"dental object 2 without guides", true, TObjeto::GuiaInteira, 340, [](TRecursoGlosa &r) { r.Guias.Clear(); },
         QStringLiteral("o recurso de guias não tem guias")},
        {"medical guide with neither reasons nor items", false, TObjeto::GuiaInteira, 430,
         [](TRecursoGlosa &r) { r.Guias.First()->Glosas.Clear(); },
         QStringLiteral("a guia 123 não tem motivo de glosa nem itens recorridos")},
        {"medical guide with reasons and items", false, TObjeto::Itens, 430,
         [](TRecursoGlosa &r) {
             TMotivoGlosa *m = r.Guias.First()->Glosas.Add();
             m->Codigo = QStringLiteral("1301");
             m->Justificativa = QStringLiteral("x");
         },
         QStringLiteral("a guia 123 tem motivos da guia inteira e itens")},
        {"dental item appeal without the guide's reason", true, TObjeto::Itens, 430,
         [](TRecursoGlosa &r) { r.Guias.First()->Glosas.Clear(); }, QStringLiteral("falta o código de glosa da guia 123 (campo \"Cód. Glosa:\")")},
        {"dental face C", true, TObjeto::Itens, 430, [&](TRecursoGlosa &r) { item(r).Face = QStringLiteral("C"); },
         QStringLiteral("as faces \"C\" do item 2 da guia 123 não são faces válidas (até cinco das letras O, L, M, V, D, I, P) (campo \"Faces:\")")},
        {"101 guides", false, TObjeto::GuiaInteira, 430,
         [](TRecursoGlosa &r) {
             while (r.Guias.Count() < 101) r.Guias.Add()->Assign(*r.Guias.First());
         },
         QStringLiteral("o recurso tem 101 guias, e uma mensagem leva até 100")},
        {"empty protocol justification", true, TObjeto::Protocolo, 400,
         [](TRecursoGlosa &r) { r.GlosaProtocolo.Justificativa = QStringLiteral("  "); },
         QStringLiteral("falta a justificativa do protocolo (campo \"Justificativa:\")")},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.caso);
        auto m = nova(c.odonto, c.versao);
        preencher(m->Dados(), c.objeto, c.odonto);
        c.mudar(m->Dados());
        if (c.motivo.isEmpty()) {
            const QString xml = m->AsXML();
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(c.versao)), QString());
            continue;
        }
        try {
            m->AsXML();
            ADD_FAILURE() << "written";
        } catch (const EVelmorante &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gerar o recurso de glosa 000000042: "))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.motivo)) << e.message().toStdString();
        }
    }
}

TEST(RecursoGlosaXml, ObjetoProtocoloIgnoraAsGuiasEOMesmoCorpoEmCadaVersao)
{
    TRecursoGlosa r;
    preencher(r, TObjeto::GuiaInteira, false);
    r.Objeto = 1;
    // 3.05.00 has the sequencialItem; the protocol appeal is the same text.
    TStrategyContext c320, c430;
    c320.FVersao = 320;
    c430.FVersao = 350;
    const QString a = TRecursoGlosaXMLWriterFactory::NewRecursoGlosaXMLWriter(c320, &r)->AsXML();
    const QString b = TRecursoGlosaXMLWriterFactory::NewRecursoGlosaXMLWriter(c430, &r)->AsXML();
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.contains(QStringLiteral("<ans:recursoProtocolo>")));
    EXPECT_FALSE(a.contains(QStringLiteral("recursoGuia")));
}

class RecursoGlosaEnviarTest : public RegistryTest {};

// Sent through the message object: one sequence number, saved in the
// insurer's folder; a refused appeal draws no number and saves nothing.
TEST_F(RecursoGlosaEnviarTest, GravadoNaPastaDaOperadoraERecusadoNaoConsomeNumero)
{
    GetConfig().Conexao().executeImmediate(QStringLiteral("SET GENERATOR GEN_LOTE_SEQUENCIA_TRANSMISSAO TO 500"));
    auto m = nova(true, 400);
    m->IncrementaSequencial = true;
    preencher(m->Dados(), TObjeto::Itens, true);
    const QString arquivo = m->Enviar();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("00000000000000000501_")));
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO/001234")));
    m->Dados().Guias.First()->ItensGuiaRecurso.First()->Glosa.Codigo = QStringLiteral("9999");
    EXPECT_THROW(m->Enviar(), EVelmorante);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), 501);
    EXPECT_EQ(QDir(QFileInfo(arquivo).absolutePath()).entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 1);
}

// What the insurer would receive made up or the schema alone would catch:
// refused before numbering, naming the item and the field on its screen.
TEST(RecursoGlosaXml, LoteProtocoloDescricaoEQuantidadeRecusadosNoCampo)
{
    struct TCaso {
        const char *caso;
        bool odonto;
        TObjeto objeto;
        std::function<void(TRecursoGlosa &)> mudar;
        QString motivo;   // empty: written and valid
    };
    const auto item = [](TRecursoGlosa &r) -> TItemGuiaRecursoGlosa & { return *r.Guias.First()->ItensGuiaRecurso.Items(1); };
    const TCaso casos[] = {
        {"no lot number", false, TObjeto::Protocolo, [](TRecursoGlosa &r) { r.NumeroLote = 0; },
         QStringLiteral("falta o número do lote (campo \"Nº Lote:\")")},
        {"no protocol number", false, TObjeto::GuiaInteira, [](TRecursoGlosa &r) { r.NumeroProtocolo = 0; },
         QStringLiteral("falta o número do protocolo (campo \"Nº Protocolo:\")")},
        {"dental, no protocol number", true, TObjeto::Itens, [](TRecursoGlosa &r) { r.NumeroProtocolo = 0; },
         QStringLiteral("falta o número do protocolo (campo \"Nº Protocolo:\")")},
        {"empty description", false, TObjeto::Itens, [&](TRecursoGlosa &r) { item(r).Procedimento.Descricao = QStringLiteral(" "); },
         QStringLiteral("falta a descrição do procedimento 10101012 do item 2 da guia 123 (campo \"Procedimento:\")")},
        {"dental, empty description", true, TObjeto::Itens, [&](TRecursoGlosa &r) { item(r).Procedimento.Descricao.clear(); },
         QStringLiteral("falta a descrição do procedimento 10101012 do item 2 da guia 123")},
        {"dental quantity 99", true, TObjeto::Itens, [&](TRecursoGlosa &r) { item(r).Quantidade = 99; }, {}},
        {"dental quantity 100", true, TObjeto::Itens, [&](TRecursoGlosa &r) { item(r).Quantidade = 100; },
         QStringLiteral("a quantidade 100 do item 2 da guia 123 não é de 1 a 99 (campo \"Quantidade:\")")},
        {"dental quantity 0", true, TObjeto::Itens, [&](TRecursoGlosa &r) { item(r).Quantidade = 0; },
         QStringLiteral("a quantidade 0 do item 2 da guia 123 não é de 1 a 99 (campo \"Quantidade:\")")},
        {"period ending before it starts", false, TObjeto::Itens,
         [&](TRecursoGlosa &r) { item(r).DataFim = item(r).DataInicio.addDays(-1); },
         QStringLiteral("o período do item 2 da guia 123 termina (01/05/2024) antes de começar (02/05/2024) (campo \"Data Final período:\")")},
        {"period of one day", false, TObjeto::Itens, [&](TRecursoGlosa &r) { item(r).DataFim = item(r).DataInicio; }, {}},
        {"negative item value", false, TObjeto::Itens, [&](TRecursoGlosa &r) { item(r).ValorRecursado = Currency::fromScaled(-1, 2); },
         QStringLiteral("o valor recursado -0,01 do item 2 da guia 123 é negativo (campo \"Valor Recursado:\")")},
        {"dental negative item value", true, TObjeto::Itens, [&](TRecursoGlosa &r) { item(r).ValorRecursado = Currency::fromUnits(-5); },
         QStringLiteral("o valor recursado -5,00 do item 2 da guia 123 é negativo")},
        {"negative total", false, TObjeto::Protocolo, [](TRecursoGlosa &r) { r.ValorTotalRecursado = Currency::fromUnits(-1); },
         QStringLiteral("o valor total recursado -1,00 é negativo (campo \"Total Recursado:\")")},
    };
    for (const TCaso &c : casos) {
        for (const int versao : {320, 350, 410, 430}) {
            SCOPED_TRACE(std::string(c.caso) + ' ' + std::to_string(versao));
            auto m = nova(c.odonto, versao);
            preencher(m->Dados(), c.objeto, c.odonto);
            c.mudar(m->Dados());
            if (c.motivo.isEmpty()) {
                EXPECT_EQ(ErrosXSD(m->AsXML(), VersaoTISSArquivo(versao)), QString());
                continue;
            }
            try {
                m->AsXML();
                ADD_FAILURE() << "written";
            } catch (const EVelmorante &e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gerar o recurso de glosa 000000042: ")))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(c.motivo)) << e.message().toStdString();
            }
        }
    }
}

// The appeal takes the one numbering road: a message its schema refuses
// draws no number and names the element; made valid it draws one.
TEST_F(RecursoGlosaEnviarTest, RecusadoPeloSchemaNaoConsomeNumero)
{
    GetConfig().Conexao().executeImmediate(QStringLiteral("SET GENERATOR GEN_LOTE_SEQUENCIA_TRANSMISSAO TO 800"));
    for (const bool odonto : {false, true}) {
        SCOPED_TRACE(odonto);
        auto m = nova(odonto, 430);
        m->IncrementaSequencial = true;
        preencher(m->Dados(), TObjeto::Itens, odonto);
        m->Origem.CodigoNaOperadora.clear();
        // A CNPJ of 15 digits is named by its field before the schema pass.
        m->Origem.CNPJ = QStringLiteral("123456789012345");
        try {
            m->Enviar();
            ADD_FAILURE() << "saved";
        } catch (const EVelmorante &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("o CNPJ do contratado na origem da mensagem: o valor \"123456789012345\"")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QStringLiteral("(campo \"CNPJ / CPF\")."))) << e.message().toStdString();
        }
        const qint64 antes = odonto ? 801 : 800;
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), antes);
        m->Origem.CNPJ = QStringLiteral("11222333000181");
        // A register of seven digits: only the schema meets it.
        const int registro = m->Destino.RegistroANS;
        m->Destino.RegistroANS = 1234567;
        try {
            m->Enviar();
            ADD_FAILURE() << "saved";
        } catch (const EVelmorante &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("no elemento mensagemTISS/cabecalho/destino/registroANS")))
                << e.message().toStdString();
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), antes);
        m->Destino.RegistroANS = registro;
        EXPECT_FALSE(m->Enviar().isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), antes + 1);
    }
}

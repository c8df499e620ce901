// The request message objects on the road a request screen takes: filled,
// written for the version asked, checked against its XSD and saved under
// TRANSMISSAO with a transaction sequence number of the database.
#include "registries/RegistryFixture.h"
#include "support/EstacoesTeste.h"
#include "support/MensagensTeste.h"
#include "tiss/SolicitacoesTeste.h"
#include "tiss/TissTestSupport.h"
#include "exchange/OperadoraTeste.h"

#include "exchange/uEnvioWSDL.h"
#include "exchange/uMensagemTISSXml.h"
#include "platform/Connection.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/writers/uRegrasVersaoTISS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <iostream>

using namespace SolicitacoesTeste;

namespace {

// A message object of the type, filled, for the version, to insurer 5711.
std::unique_ptr<TMensagemTISSXml> nova(TTipo t, int versao)
{
    // Each case builds the concrete class, fills it and only then moves it into the base pointer,
    // because Dados() is called on the concrete type. The switch has no default: a new TTipo needs
    // a case here, or m stays null and the lines after the switch dereference it.
    std::unique_ptr<TMensagemTISSXml> m;
    switch (t) {
    case TTipo::Elegibilidade: { auto x = std::make_unique<TVerificaElegibilidadeXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    case TTipo::Comunicacao: { auto x = std::make_unique<TComunicacaoInternacaoXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    case TTipo::StatusProtocolo: { auto x = std::make_unique<TStatusProtocoloXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    case TTipo::StatusAutorizacao: {
        auto x = std::make_unique<TSolicitacaoStatusAutorizacaoXml>();
        Preencher(x->Dados());
        m = std::move(x);
        break;
    }
    case TTipo::StatusRecurso: {
        auto x = std::make_unique<TSolicitacaoStatusRecursoGlosaXml>();
        Preencher(x->Dados());
        // The appeal's protocol, as its screen takes it: digits.
        x->Dados().NumeroProtocolo = QStringLiteral("77");
        m = std::move(x);
        break;
    }
    case TTipo::Pagamento: {
        auto x = std::make_unique<TSolicitacaoDemonstrativoRetornoXml>();
        PreencherPagamento(x->Dados());
        m = std::move(x);
        break;
    }
    case TTipo::Analise: {
        auto x = std::make_unique<TSolicitacaoDemonstrativoAnaliseContaXML>();
        PreencherAnalise(x->Dados());
        m = std::move(x);
        break;
    }
    case TTipo::Cancelamento: { auto x = std::make_unique<TSolicitacaoCancelaGuiaXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    case TTipo::Documento: { auto x = std::make_unique<TEnvioDocumentoXml>(); Preencher(x->Dados()); m = std::move(x); break; }
    }
    m->Context.FVersao = versao;
    // The & and < in the code are deliberate: they make every message built here prove that its
    // header is escaped, since the raw pair "&<" is searched for after writing.
    m->Origem.CodigoNaOperadora = QStringLiteral("4068&<1");
    // The register is a number here and six digits in the message and in the folder name, so 5711
    // appears as 005711.
    m->Destino.RegistroANS = 5711;
    m->Destino.CNPJ = QStringLiteral("99999999005711");
    return m;
}

// The fields that the filled request of each type puts where its version says.
void verificarCampos(TTipo t, int versao, const QString &xml)
{
    // The version limit in these checks is 400. An eligibility request carries the beneficiary's
    // name below it and the identifier type from it on; a cancellation keeps its two guides but
    // changes the element that holds them. Types that reach the default have nothing specific to
    // check here.
    switch (t) {
    case TTipo::Elegibilidade:
        EXPECT_EQ(Ocorrencias(xml, QStringLiteral("nomeBeneficiario")), versao < 400 ? 1 : 0);
        EXPECT_EQ(Ocorrencias(xml, QStringLiteral("tipoIdent")), versao < 400 ? 0 : 1);
        break;
    case TTipo::Comunicacao:
        // Matching from opening to closing tag also proves that the reason for closing is the one
        // thing inside dadosInternacao.
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:dadosInternacao><ans:motivoEncerramento>12</ans:motivoEncerramento>"
                                                "</ans:dadosInternacao>")));
        break;
    case TTipo::StatusAutorizacao:
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:identificacaoSolicitacao><ans:registroANS>005711</ans:registroANS>")));
        break;
    case TTipo::Pagamento:
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:periodo><ans:competencia>202405</ans:competencia></ans:periodo>")));
        break;
    case TTipo::Analise: EXPECT_EQ(Ocorrencias(xml, QStringLiteral("numeroProtocolo")), 2); break;
    case TTipo::Cancelamento:
        EXPECT_EQ(Ocorrencias(xml, QStringLiteral("guiasCancelamento")), versao < 400 ? 2 : 0);
        EXPECT_EQ(Ocorrencias(xml, QStringLiteral("tipoCancelamentoGuia")), versao < 400 ? 0 : 2);
        break;
    case TTipo::Documento:
        // Numeric codes are written with two digits, so a format of 3 has to appear as 03.
        EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("formatoDocumento")), QStringLiteral("03"));
        EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("tipoDocumento")), QStringLiteral("12"));
        break;
    default: break;
    }
}

// The documents transaction starts at version 401: 400 gives false and 401 gives true. The other
// types exist in all versions, and the loops below use this to skip or to expect a refusal.
bool existe(TTipo t, int versao) { return t != TTipo::Documento || versao >= 401; }

QString lerArquivo(const QString &nome)
{
    // A file that cannot be opened gives an empty text, so the checks on its content fail instead
    // of the test stopping here.
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? XMLDeBytes(f.readAll()) : QString();
}

} // namespace

// Adds to the registry fixture what the message tests measure: the transmission counter, which
// they set and read back, and the files under TRANSMISSAO in the test's own folder. Comparing both
// before and after a call shows whether a message drew a number and whether it left a file.
class MensagemTISSXmlTest : public RegistryTest {
protected:
    void gerador(int valor)
    {
        // The value becomes part of the statement because Firebird takes no parameter in SET
        // GENERATOR. The next number drawn is the value plus one: after 41 comes 42.
        GetConfig().Conexao().executeImmediate(QStringLiteral("SET GENERATOR GEN_LOTE_SEQUENCIA_TRANSMISSAO TO %1").arg(valor));
    }
    // A step of 0 reads the generator without moving it. Firebird does not take back generator
    // steps on rollback, so a number drawn by a message that was later refused would still show
    // here.
    qint64 sequencia() { return scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(); }
    // An empty sub-folder gives the TRANSMISSAO root itself.
    QString transmissao(const QString &sub) const { return QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO/") + sub); }
    QStringList arquivos(const QString &sub) const
    {
        // QDir lists nothing for a folder that does not exist, so an empty list means "nothing
        // saved" whether or not the folder was ever made.
        return QDir(transmissao(sub)).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    }
};

// Every type in every version: saved under the insurer's register with its
// sequence number and hash, valid against its XSD; the documents message is
// refused where the version has no such transaction.
TEST_F(MensagemTISSXmlTest, CadaTipoEmCadaVersaoGravadoEValido)
{
    gerador(100);
    // The expected number is counted beside the database and raised only after a message is
    // written, so the first one carries 101, and a skipped or doubled number is caught at the very
    // message that caused it.
    qint64 esperada = 100;
    for (const TTipo t : Tipos()) {
        for (const int versao : VersoesTISS()) {
            const QString nome = Nome(t) + u'-' + QString::number(versao);
            SCOPED_TRACE(nome.toStdString());
            auto m = nova(t, versao);
            // For a type the version lacks, Enviar has to throw with the transaction and the
            // version in the text, and the counter must stay where it was. The continue keeps this
            // combination away from the checks on a saved file.
            if (!existe(t, versao)) {
                try {
                    m->Enviar();
                    ADD_FAILURE() << "a message was written";
                } catch (const EVelmorante &e) {
                    EXPECT_EQ(e.message(), QStringLiteral("A transação ENVIO_DOCUMENTO não existe na versão TISS %1.")
                                               .arg(VersaoTISSTexto(versao)));
                }
                EXPECT_EQ(sequencia(), esperada) << "a refused message draws no number";
                continue;
            }
            const QString arquivo = m->Enviar();
            ++esperada;
            // Enviar returns the path of the saved file, or an empty text when saving failed; in
            // that case the reason is in the sink, which is why its texts are printed here.
            ASSERT_FALSE(arquivo.isEmpty()) << sink->texts.join(u'\n').toStdString();
            const QFileInfo info(arquivo);
            // Both paths are cleaned before they are compared, so a redundant separator or dot
            // does not count as a difference.
            EXPECT_EQ(QDir::cleanPath(info.absolutePath()), QDir::cleanPath(transmissao(QStringLiteral("005711"))));
            const QString xml = lerArquivo(arquivo);
            SalvarMensagemDoTeste(xml, nome);
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
            EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("tipoTransacao")), Transacao(t));
            EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("sequencialTransacao")), QString::number(esperada));
            // The file name is the number padded to twenty digits, an underscore and the hash
            // found inside the message. Number 101 therefore gives seventeen zeros, 101, the
            // underscore, the hash and .xml.
            EXPECT_EQ(info.fileName(), QString::number(esperada).rightJustified(20, u'0') + u'_' +
                                           TextoDoElemento(xml, QStringLiteral("hash")) + QStringLiteral(".xml"));
            // The request's element has to follow the opening of prestadorParaOperadora directly,
            // which ties the type to its transaction body.
            EXPECT_TRUE(xml.contains(QStringLiteral("<ans:prestadorParaOperadora><ans:") + Elemento(t) + u'>'));
            // 1899-12-30 is the zero of Delphi's TDateTime; an empty date must not reach the
            // message in that form.
            EXPECT_FALSE(xml.contains(QStringLiteral("1899-12-30")));
            verificarCampos(t, versao, xml);
            // Free texts and numbers arrive escaped, never raw.
            EXPECT_FALSE(xml.contains(QStringLiteral("&<")));
            EXPECT_EQ(sequencia(), esperada);
        }
    }
    // The sink collects the texts shown to the user, so an empty one means that neither the saved
    // nor the refused messages also raised a notice.
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'\n').toStdString();
}

TEST_F(MensagemTISSXmlTest, UmNumeroPorMensagemENenhumSemIncremento)
{
    gerador(41);
    auto m = nova(TTipo::StatusProtocolo, 430);
    // Unlike the lot writer, which keeps its text, a request is built anew by each AsXML call and
    // draws a number each time: 42, then 43. Code that needs one text twice has to keep the
    // result.
    EXPECT_EQ(TextoDoElemento(m->AsXML(), QStringLiteral("sequencialTransacao")), QStringLiteral("42"));
    EXPECT_EQ(TextoDoElemento(m->AsXML(), QStringLiteral("sequencialTransacao")), QStringLiteral("43"));

    // As printing does: no number drawn, 0 in the message and twenty zeros in the file name.
    m->IncrementaSequencial = false;
    const QString arquivo = m->Enviar();
    EXPECT_EQ(sequencia(), 43);
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("00000000000000000000_"))) << arquivo.toStdString();
    EXPECT_EQ(TextoDoElemento(lerArquivo(arquivo), QStringLiteral("sequencialTransacao")), QStringLiteral("0"));
}

TEST_F(MensagemTISSXmlTest, OperadoraSemRegistroPelosDigitosDoCNPJ)
{
    auto m = nova(TTipo::Cancelamento, 350);
    // With no register and no insurer key set, the folder is named by the digits of the CNPJ:
    // 12.345.678/0001-99 becomes 12345678000199.
    m->Destino.RegistroANS = 0;
    m->Destino.CNPJ = QStringLiteral("12.345.678/0001-99");
    EXPECT_EQ(m->PastaOperadora(), QStringLiteral("12345678000199"));
    const QString arquivo = m->Enviar();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(arquivos(QStringLiteral("12345678000199")).size(), 1);

    // A path part from outside never becomes more than digits.
    m->Destino.CNPJ = QStringLiteral("../../etc");
    // "../../etc" holds no digit, so the folder name comes out empty instead of leading out of
    // TRANSMISSAO.
    EXPECT_EQ(m->PastaOperadora(), QString());
}

TEST_F(MensagemTISSXmlTest, OperadoraPelaChaveNuncaDivideAPastaComOutra)
{
    // Two insurers without a register and with one CNPJ: each request goes to its own insurer's folder.
    const int a = OperadoraTeste::NovaOperadora(QStringLiteral("000000"), QStringLiteral("11222333000181"));
    const int b = OperadoraTeste::NovaOperadora(QStringLiteral("000000"), QStringLiteral("11222333000181"));
    auto m = nova(TTipo::Cancelamento, 350);
    m->Destino.RegistroANS = 0;
    m->Destino.CNPJ = QStringLiteral("11222333000181");
    // Once IdOperadora is set it decides the folder, ahead of the CNPJ that both insurers share.
    // The name comes from the same rule as SubPastaDaOperadora, so code that looks for the files
    // by insurer key finds them.
    m->IdOperadora = a;
    const QString pastaA = m->PastaOperadora();
    m->IdOperadora = b;
    const QString pastaB = m->PastaOperadora();
    EXPECT_NE(pastaA, pastaB);
    EXPECT_EQ(pastaA, SubPastaDaOperadora(a));
    // The message still holds the key of b when it is sent, so the file belongs in the second
    // folder and the first stays empty.
    const QString arquivo = m->Enviar();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(arquivos(pastaB).size(), 1);
    EXPECT_TRUE(arquivos(pastaA).isEmpty());
}

TEST_F(MensagemTISSXmlTest, FalhaAoGravarEDitaComOMotivo)
{
    // Where the insurer's folder should be there is a file: the folder cannot be made.
    QDir().mkpath(transmissao(QString()));
    // Opening the file for writing creates it under the name the folder needs, and closing it
    // leaves it there to block the creation.
    QFile bloqueio(transmissao(QStringLiteral("005711")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    auto m = nova(TTipo::Elegibilidade, 430);
    // A failure to save is not thrown, unlike a refused value: Enviar returns an empty path and
    // leaves one text with the reason in the sink. Callers have to check the path as well as catch
    // EVelmorante.
    EXPECT_EQ(m->Enviar(), QString());
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("Não foi possível gravar o arquivo"))) << sink->texts[0].toStdString();
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("a pasta não pôde ser criada"))) << sink->texts[0].toStdString();
}

// A value the schema refuses that no check foresaw: the message is refused
// with the schema's error and nothing is saved.
TEST_F(MensagemTISSXmlTest, MensagemInvalidaNoXSDNaoEGravada)
{
    // Built directly instead of through nova, so no version is set; the 4.03.00 in the expected
    // message is the version the object starts with.
    auto m = std::make_unique<TVerificaElegibilidadeXml>();
    Preencher(m->Dados());
    m->Dados().Beneficiario.NumeroCarteira = QStringLiteral("123456789012345678901234");   // 24 of at most 20
    m->Destino.RegistroANS = 5711;
    m->Origem.CodigoNaOperadora = QStringLiteral("4068");
    gerador(3);
    try {
        m->Enviar();
        ADD_FAILURE() << "an invalid message was saved";
    } catch (const EVelmorante &e) {
        // The element path and the schema's reason in Portuguese; no line of a one-line message.
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gerar a verificação de elegibilidade da carteira "
                                              "123456789012345678901234: a mensagem é inválida pelo schema TISS 4.03.00, no "
                                              "elemento mensagemTISS/prestadorParaOperadora/verificaElegibilidade/numeroCarteira "
                                              "(campo \"Número da Carteira\"): "
                                              "o valor tem 24 caracteres; o máximo é 20."));
    }
    // The counter still stands at 3, so the message is checked against the schema before a number
    // is drawn for it.
    EXPECT_EQ(sequencia(), 3);
    EXPECT_TRUE(arquivos(QStringLiteral("005711")).isEmpty());
}

// The one road of every request kind: a message its schema refuses for a
// value no check foresaw is refused naming the request and the element
// path, draws no number and saves nothing; made valid, it draws exactly one.
TEST_F(MensagemTISSXmlTest, RecusadaPeloSchemaNaoTiraNumero)
{
    // One message object goes through three sends: a CNPJ stopped by a field check, a register
    // stopped by the schema, and a corrected version that is saved. Refusals must leave the object
    // usable, since the last send works on the same one.
    gerador(70);
    qint64 esperada = 70;
    for (const TTipo t : Tipos()) {
        for (const int versao : {320, 350, 410, 430}) {
            if (!existe(t, versao)) continue;
            SCOPED_TRACE((Nome(t) + u'-' + QString::number(versao)).toStdString());
            auto m = nova(t, versao);
            // The code at the insurer would identify the origin by itself, so it is cleared to
            // make the CNPJ the value that goes into the header.
            m->Origem.CodigoNaOperadora.clear();
            // 15 digits of 14: a field check names it before the schema pass.
            m->Origem.CNPJ = QStringLiteral("123456789012345");
            try {
                m->Enviar();
                ADD_FAILURE() << "an invalid message was saved";
            } catch (const EVelmorante &e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gerar "))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("o CNPJ do contratado na origem da mensagem: o valor \"123456789012345\"")))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().endsWith(QStringLiteral("(campo \"CNPJ / CPF\")."))) << e.message().toStdString();
            }
            EXPECT_EQ(sequencia(), esperada);
            // This holds from the second round on because the good file of each round is removed
            // at its end.
            EXPECT_TRUE(arquivos(QStringLiteral("005711")).isEmpty());
            m->Origem.CNPJ = QStringLiteral("11222333000181");
            // A register of seven digits of six: only the schema meets it.
            m->Destino.RegistroANS = 1234567;
            // The origin is correct again by now, so the register is the one value left that can
            // be refused.
            try {
                m->Enviar();
                ADD_FAILURE() << "an invalid message was saved";
            } catch (const EVelmorante &e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gerar "))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("no elemento mensagemTISS/cabecalho/destino/registroANS: ")))
                    << e.message().toStdString();
                // The message is written as a single line, so a line number in the error would
                // tell the user nothing.
                EXPECT_FALSE(e.message().contains(QStringLiteral("linha"))) << e.message().toStdString();
            }
            EXPECT_EQ(sequencia(), esperada);
            // The folder that would have been used is the one named by the seven digits, not
            // 005711.
            EXPECT_TRUE(arquivos(QStringLiteral("1234567")).isEmpty());
            m->Destino.RegistroANS = 5711;
            const QString arquivo = m->Enviar();
            ASSERT_FALSE(arquivo.isEmpty());
            // The counter rises by one after two refusals and one success, so the refused attempts
            // took nothing.
            EXPECT_EQ(sequencia(), ++esperada);
            EXPECT_EQ(TextoDoElemento(lerArquivo(arquivo), QStringLiteral("sequencialTransacao")), QString::number(esperada));
            // The file is taken away so that the check for an empty folder in the next round
            // starts from nothing.
            QFile::remove(arquivo);
        }
    }
}

// Each value a request requires, taken away one at a time in four versions:
// refused before any number is drawn, naming the request and the field, or
// (where the version does not write it) saved valid with one number.
TEST_F(MensagemTISSXmlTest, RetiradaDeCadaValorEmQuatroVersoes)
{
    // One row takes one value away from a filled request. The row is tried in four versions, and
    // campo is the text that a refusal has to contain.
    struct Retirada {
        TTipo tipo;
        const char *campo;   // what the refusal names
        std::function<void(TMensagemTISSXml &)> retirar;
    };
    // These helpers reach the data of the concrete class through the base reference. The cast is
    // not checked, so a row has to pair its tipo with the helper of the class that nova builds for
    // it.
    auto eleg = [](TMensagemTISSXml &m) -> TVerificaElegibilidade & { return static_cast<TVerificaElegibilidadeXml &>(m).Dados(); };
    auto com = [](TMensagemTISSXml &m) -> TComunicacaoInternacao & { return static_cast<TComunicacaoInternacaoXml &>(m).Dados(); };
    auto prot = [](TMensagemTISSXml &m) -> TStatusProtocolo & { return static_cast<TStatusProtocoloXml &>(m).Dados(); };
    auto aut = [](TMensagemTISSXml &m) -> TSolicitacaoStatusAutorizacao & {
        return static_cast<TSolicitacaoStatusAutorizacaoXml &>(m).Dados();
    };
    auto rec = [](TMensagemTISSXml &m) -> TSolicitacaoStatusRecursoGlosa & {
        return static_cast<TSolicitacaoStatusRecursoGlosaXml &>(m).Dados();
    };
    auto dem = [](TMensagemTISSXml &m) -> TSolicitacaoDemonstrativoRetorno & {
        return static_cast<TSolicitacaoDemonstrativoRetornoXml &>(m).Dados();
    };
    auto can = [](TMensagemTISSXml &m) -> TSolicitacaoCancelaGuia & { return static_cast<TSolicitacaoCancelaGuiaXml &>(m).Dados(); };
    auto doc = [](TMensagemTISSXml &m) -> uDocumento::TDocumento & { return static_cast<TEnvioDocumentoXml &>(m).Dados(); };
    // All three identifiers go together because any one of them is enough to identify the
    // provider; clearing one alone would prove nothing.
    const auto semPrestador = [](TPrestadorServico &p) {
        p.CodigoOperadora.clear();
        p.CPF.clear();
        p.CNPJ.clear();
    };
    // The rows cover values needed in all versions and values written only in some, such as the
    // beneficiary's name in an eligibility request, which is carried below 400. In the
    // cancellation rows that use First(), one incomplete guide out of the two is enough for a
    // refusal.
    const Retirada retiradas[] = {
        {TTipo::Elegibilidade, "o número da carteira do beneficiário", [&](auto &m) { eleg(m).Beneficiario.NumeroCarteira.clear(); }},
        {TTipo::Elegibilidade, "o nome do beneficiário", [&](auto &m) { eleg(m).Beneficiario.Nome.clear(); }},
        {TTipo::Elegibilidade, "o código na operadora, o CPF ou o CNPJ do contratado", [&](auto &m) { semPrestador(eleg(m).Prestador); }},
        {TTipo::Elegibilidade, "o nome do contratado", [&](auto &m) { eleg(m).Prestador.Nome.clear(); }},
        {TTipo::Elegibilidade, "o código na operadora, o CPF ou o CNPJ do prestador que envia",
         [](auto &m) { m.Origem.CodigoNaOperadora.clear(); }},
        {TTipo::Comunicacao, "o número da carteira do beneficiário", [&](auto &m) { com(m).Beneficiario.NumeroCarteira.clear(); }},
        {TTipo::Comunicacao, "o nome do beneficiário", [&](auto &m) { com(m).Beneficiario.Nome.clear(); }},
        {TTipo::Comunicacao, "o atendimento a recém-nascido", [&](auto &m) { com(m).Beneficiario.AtendimentoRN.clear(); }},
        {TTipo::Comunicacao, "a data do evento", [&](auto &m) { com(m).DataEvento = QDate(); }},
        {TTipo::Comunicacao, "o tipo do evento", [&](auto &m) { com(m).TipoEvento.clear(); }},
        {TTipo::Comunicacao, "o motivo de encerramento", [&](auto &m) { com(m).MotivoEncerramento = 0; }},
        {TTipo::Comunicacao, "o tipo de internação",
         [&](auto &m) {
             // The filled request is of a kind that needs a reason for closing, as the row above
             // shows. Turning the event into "I" makes the type of admission the required value,
             // so the reason is cleared as well and only the admission type can be named.
             com(m).TipoEvento = QStringLiteral("I");
             com(m).MotivoEncerramento = 0;
             com(m).TipoInternacao = 0;
         }},
        {TTipo::StatusProtocolo, "o número do protocolo", [&](auto &m) { prot(m).Protocolo.clear(); }},
        {TTipo::StatusProtocolo, "o código na operadora, o CPF ou o CNPJ do contratado", [&](auto &m) { semPrestador(prot(m).Prestador); }},
        {TTipo::StatusProtocolo, "o nome do contratado", [&](auto &m) { prot(m).Prestador.Nome.clear(); }},
        {TTipo::StatusAutorizacao, "o número da guia do prestador", [&](auto &m) { aut(m).NumeroGuiaPrestador.clear(); }},
        {TTipo::StatusAutorizacao, "o número da carteira do beneficiário", [&](auto &m) { aut(m).Beneficiario.NumeroCarteira.clear(); }},
        {TTipo::StatusAutorizacao, "o nome do beneficiário", [&](auto &m) { aut(m).Beneficiario.Nome.clear(); }},
        {TTipo::StatusAutorizacao, "o código na operadora, o CPF ou o CNPJ do contratado", [&](auto &m) { semPrestador(aut(m).Prestador); }},
        {TTipo::StatusRecurso, "o número do protocolo", [&](auto &m) { rec(m).NumeroProtocolo.clear(); }},
        {TTipo::StatusRecurso, "o código na operadora, o CPF ou o CNPJ do contratado", [&](auto &m) { semPrestador(rec(m).Prestador); }},
        {TTipo::Pagamento, "a data da solicitação", [&](auto &m) { dem(m).DataSolicitacao = QDate(); }},
        {TTipo::Pagamento, "o tipo de demonstrativo", [&](auto &m) { dem(m).Tipo = 0; }},
        {TTipo::Pagamento, "a competência ou a data de pagamento", [&](auto &m) { dem(m).Competencia.clear(); }},
        {TTipo::Pagamento, "o código na operadora, o CPF ou o CNPJ do contratado", [&](auto &m) { semPrestador(dem(m).Prestador); }},
        {TTipo::Analise, "um número de protocolo", [&](auto &m) { dem(m).Protocolos.clear(); }},
        {TTipo::Analise, "a data da solicitação", [&](auto &m) { dem(m).DataSolicitacao = QDate(); }},
        {TTipo::Cancelamento, "o tipo de guia", [&](auto &m) { can(m).TipoGuia.clear(); }},
        {TTipo::Cancelamento, "uma guia a cancelar", [&](auto &m) { can(m).GuiasCancelamento.Clear(); }},
        {TTipo::Cancelamento, "o número da guia do prestador", [&](auto &m) { can(m).GuiasCancelamento.First()->NumeroGuiaPrestador.clear(); }},
        {TTipo::Cancelamento, "o tipo da guia", [&](auto &m) { can(m).GuiasCancelamento.First()->TipoGuia.clear(); }},
        {TTipo::Cancelamento, "o código na operadora, o CPF ou o CNPJ do contratado", [&](auto &m) { semPrestador(can(m).Prestador); }},
        {TTipo::Documento, "o número do documento", [&](auto &m) { doc(m).Numero.clear(); }},
        {TTipo::Documento, "a natureza da guia", [&](auto &m) { doc(m).TipoGuia = 0; }},
        {TTipo::Documento, "o formato do documento", [&](auto &m) { doc(m).Formato = 0; }},
        {TTipo::Documento, "o tipo do documento", [&](auto &m) { doc(m).Tipo = 0; }},
        {TTipo::Documento, "o conteúdo do documento", [&](auto &m) { doc(m).Conteudo.clear(); }},
    };
    gerador(200);
    qint64 esperada = 200;
    for (const Retirada &r : retiradas) {
        // Counts the versions that refused the row, for the check after the inner loop.
        int recusas = 0;
        for (const int versao : {320, 350, 410, 430}) {
            if (!existe(r.tipo, versao)) continue;
            SCOPED_TRACE((Nome(r.tipo) + u' ' + QString::fromUtf8(r.campo) + u' ' + QString::number(versao)).toStdString());
            auto m = nova(r.tipo, versao);
            r.retirar(*m);
            QString arquivo;
            try {
                // Enviar alone is inside the try. When it returns, control goes on to the checks
                // of a saved file; when it throws, the catch checks the text and the counter and
                // moves to the next version.
                arquivo = m->Enviar();
            } catch (const EVelmorante &e) {
                ++recusas;
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gerar "))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.campo))) << e.message().toStdString();
                EXPECT_EQ(sequencia(), esperada) << "a refused message draws no number";
                continue;
            }
            ASSERT_FALSE(arquivo.isEmpty());
            // A value may be missing without a refusal only if the version can do without it, and
            // the schema decides that here.
            EXPECT_EQ(ErrosXSD(lerArquivo(arquivo), VersaoTISSArquivo(versao)), QString());
            EXPECT_EQ(sequencia(), ++esperada);
        }
        // A row that no version refuses would pass without testing anything, so at least one
        // refusal is demanded.
        EXPECT_GT(recusas, 0) << r.campo << ": required in no version tried";
    }
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'\n').toStdString();
}

// The provider's code at the insurer: 14 characters go in every version, a
// longer one stored before its field was limited is refused with its length,
// wherever the message carries it (the header or the request's contratado).
TEST_F(MensagemTISSXmlTest, CodigoDoPrestadorAte14EmCadaVersao)
{
    gerador(0);
    qint64 esperada = 0;
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        for (const bool noCabecalho : {true, false}) {
            auto m = nova(TTipo::StatusProtocolo, versao);
            // Both arms are existing fields, so the reference binds to one of them inside m, and
            // each assignment below changes the message itself.
            QString &codigo = noCabecalho ? m->Origem.CodigoNaOperadora
                                          : static_cast<TStatusProtocoloXml &>(*m).Dados().Prestador.CodigoOperadora;
            // Fourteen characters is the upper limit and has to pass. With two places per version,
            // the counter rises by two for each version tried.
            codigo = QString(14, u'9');
            const QString arquivo = m->Enviar();
            ASSERT_FALSE(arquivo.isEmpty());
            EXPECT_EQ(sequencia(), ++esperada);
            // 15 is the first length beyond the limit and 20 one well past it. Both are tried on
            // the message that has just been sent, so a code changed after a good send is checked
            // again.
            for (const int tamanho : {15, 20}) {
                codigo = QString(tamanho, u'9');
                try {
                    m->Enviar();
                    ADD_FAILURE() << "written with " << tamanho;
                } catch (const EVelmorante &e) {
                    // The text is the same for the header and for the request's contratado, and it
                    // gives the length found: 15 or 20.
                    EXPECT_EQ(e.message(), QStringLiteral("O código do prestador na operadora tem %1 caracteres; a mensagem aceita até 14.")
                                               .arg(tamanho));
                }
                EXPECT_EQ(sequencia(), esperada);
            }
        }
    }
}

// No insurer to name a folder: refused, never saved in the TRANSMISSAO root.
TEST_F(MensagemTISSXmlTest, SemPastaDaOperadoraNadaEGravado)
{
    gerador(9);
    auto m = nova(TTipo::Cancelamento, 430);
    m->Destino.RegistroANS = 0;
    // The text has no digit, the register is 0 and no insurer key is set, so none of the three
    // sources can name a folder.
    m->Destino.CNPJ = QStringLiteral("sem dígitos");
    try {
        m->Enviar();
        ADD_FAILURE() << "saved without a folder";
    } catch (const EVelmorante &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("a operadora de destino não tem código, registro ANS nem CNPJ")))
            << e.message().toStdString();
    }
    EXPECT_EQ(sequencia(), 9);
    // The listing covers the root alone and does not go into sub-folders, which is where a file
    // saved under an empty folder name would land.
    EXPECT_TRUE(QDir(transmissao(QString())).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());
}

// A request missing what a required element or its code list needs is
// refused naming the request and the field, before any number is drawn.
TEST_F(MensagemTISSXmlTest, FaltaDeValorNomeiaASolicitacaoEOCampo)
{
    // One row changes a filled request and gives the complete refusal expected for it. The version
    // belongs to the row because both the rules and the version named in the text depend on it.
    struct Caso {
        TTipo tipo;
        int versao;
        std::function<void(TMensagemTISSXml &)> mudar;
        const char *mensagem;
    };
    // Hands the data of the concrete message to the row's own change, so the cast in the row is
    // the only place that names the class. The cast must match the row's tipo.
    auto comDados = [](auto *m, auto f) { f(m->Dados()); };
    const Caso casos[] = {
        {TTipo::Elegibilidade, 320,
         [&](TMensagemTISSXml &m) { comDados(static_cast<TVerificaElegibilidadeXml *>(&m), [](auto &d) { d.Beneficiario.Nome.clear(); }); },
         "Não foi possível gerar a verificação de elegibilidade da carteira 0012&<345: falta o nome do beneficiário (campo \"Nome do Beneficiário:\")."},
        {TTipo::Comunicacao, 430,
         [&](TMensagemTISSXml &m) { comDados(static_cast<TComunicacaoInternacaoXml *>(&m), [](auto &d) { d.DataEvento = QDate(); }); },
         "Não foi possível gerar a comunicação de internação da carteira 0012&<345: falta a data do evento (campo \"Data Evento\")."},
        {TTipo::StatusAutorizacao, 400,
         [&](TMensagemTISSXml &m) {
             // The card number is what is missing, and this request is named by its guide number,
             // so the text can still tell which request it was.
             comDados(static_cast<TSolicitacaoStatusAutorizacaoXml *>(&m), [](auto &d) { d.Beneficiario.NumeroCarteira.clear(); });
         },
         "Não foi possível gerar a solicitação de situação da autorização da guia G&<2026-1: falta o número da carteira do "
         "beneficiário (campo \"Número da Carteira:\")."},
        {TTipo::StatusProtocolo, 331,
         [&](TMensagemTISSXml &m) { comDados(static_cast<TStatusProtocoloXml *>(&m), [](auto &d) { d.Prestador.Nome.clear(); }); },
         "Não foi possível gerar a solicitação de situação do protocolo P&<123: falta o nome do contratado."},
        {TTipo::StatusRecurso, 430,
         [&](TMensagemTISSXml &m) {
             // The protocol is also what would name this request, so with it gone the refusal
             // gives the kind of request without an identifier.
             comDados(static_cast<TSolicitacaoStatusRecursoGlosaXml *>(&m), [](auto &d) { d.NumeroProtocolo.clear(); });
         },
         "Não foi possível gerar a solicitação de situação do recurso de glosa: falta o número do protocolo (campo \"Nro. Protocolo:\")."},
        {TTipo::Pagamento, 430,
         [&](TMensagemTISSXml &m) {
             // A date of 1899-12-30 is refused as missing, just like the empty QDate used in the
             // row for the admission notice.
             comDados(static_cast<TSolicitacaoDemonstrativoRetornoXml *>(&m), [](auto &d) { d.DataSolicitacao = QDate(1899, 12, 30); });
         },
         "Não foi possível gerar a solicitação de demonstrativo de pagamento: falta a data da solicitação."},
        {TTipo::Analise, 430,
         [&](TMensagemTISSXml &m) {
             comDados(static_cast<TSolicitacaoDemonstrativoAnaliseContaXML *>(&m), [](auto &d) { d.Protocolos.clear(); });
         },
         "Não foi possível gerar a solicitação de demonstrativo de análise de conta: falta um número de protocolo (campo \"Protocolos:\")."},
        {TTipo::Cancelamento, 410,
         [&](TMensagemTISSXml &m) {
             // Only the first guide gets the unknown type 9, and the refusal names that guide by
             // its number. The text is meant for the screen, so the & and < in it stay unescaped.
             comDados(static_cast<TSolicitacaoCancelaGuiaXml *>(&m),
                      [](auto &d) { d.GuiasCancelamento.First()->TipoGuia = QStringLiteral("9"); });
         },
         "Não foi possível gerar a solicitação de cancelamento de guias: o tipo da guia G&<1 a cancelar \"9\" não é um código "
         "válido (são válidos: 1, 2, 3) (campo \"Guias:\")."},
        {TTipo::Documento, 401,
         [&](TMensagemTISSXml &m) { comDados(static_cast<TEnvioDocumentoXml *>(&m), [](auto &d) { d.Formato = 10; }); },
         "Não foi possível gerar o envio do documento DOC&<1: o formato do documento 10 não é um código válido (são válidos: 1, 2, "
         "3, 4, 5, 6, 7, 8, 9) (campo \"Formato Documento:\")."},
        {TTipo::StatusProtocolo, 430, [](TMensagemTISSXml &m) { m.Origem.CodigoNaOperadora.clear(); },
         "Não foi possível gerar a solicitação de situação do protocolo P&<123: falta o código na operadora, o CPF ou o CNPJ do "
         "prestador que envia."},
        // The identifier type is one of the version's codes: 09 came with 4.01.00.
        {TTipo::Elegibilidade, 430,
         [&](TMensagemTISSXml &m) {
             // 99 is no code of 4.03.00; the refusal quotes both the code and the version.
             comDados(static_cast<TVerificaElegibilidadeXml *>(&m), [](auto &d) { d.Beneficiario.TipoIdentificador = 99; });
         },
         "Não foi possível gerar a verificação de elegibilidade da carteira 0012&<345: o tipo de identificação do beneficiário: o "
         "código \"99\" não é aceito na versão 4.03.00 do TISS (campo \"Tipo de Identificação do Beneficiário\")."},
        {TTipo::StatusAutorizacao, 400,
         [&](TMensagemTISSXml &m) {
             // The number 9 is shown as the two-digit code 09, which 4.00.00 does not take. The
             // same value in version 410 is accepted in the block after the loop.
             comDados(static_cast<TSolicitacaoStatusAutorizacaoXml *>(&m), [](auto &d) { d.Beneficiario.TipoIdentificador = 9; });
         },
         "Não foi possível gerar a solicitação de situação da autorização da guia G&<2026-1: o tipo de identificação do "
         "beneficiário: o código \"09\" não é aceito na versão 4.00.00 do TISS (campo \"Tipo de Identificação do Beneficiário\")."},
        // A CNPJ of 15 digits, in the request's contratado and in the header.
        {TTipo::StatusProtocolo, 400,
         [&](TMensagemTISSXml &m) {
             comDados(static_cast<TStatusProtocoloXml *>(&m), [](auto &d) {
                 // With the code in place the CNPJ would not be the identifier sent, so the code
                 // is cleared before the 15 digits are set.
                 d.Prestador.CodigoOperadora.clear();
                 d.Prestador.CNPJ = QStringLiteral("112223330001810");
             });
         },
         "Não foi possível gerar a solicitação de situação do protocolo P&<123: o CNPJ do contratado: o valor "
         "\"112223330001810\" não tem 14 dígitos, como a versão 4.00.00 do TISS pede (campo \"CNPJ / CPF\")."},
        {TTipo::Cancelamento, 430,
         [](TMensagemTISSXml &m) {
             // The same 15 digits fail by another rule here: 4.00.00 asks for 14 digits, while
             // 4.03.00 asks for twelve capital letters or digits followed by two digits.
             m.Origem.CodigoNaOperadora.clear();
             m.Origem.CNPJ = QStringLiteral("112223330001810");
         },
         "Não foi possível gerar a solicitação de cancelamento de guias: o CNPJ do contratado na origem da mensagem: o valor "
         "\"112223330001810\" não tem a forma [A-Z0-9]{12}[0-9]{2}, como a versão 4.03.00 do TISS pede (campo \"CNPJ / CPF\")."},
    };
    gerador(7);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto m = nova(c.tipo, c.versao);
        c.mudar(*m);
        try {
            m->Enviar();
            ADD_FAILURE() << "a message was written";
        } catch (const EVelmorante &e) {
            // The whole text is compared, so a change to a field's label or to the name of a
            // request has to be made in this table too.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
    // This is checked after all rows and before the accepted message below, which does draw a
    // number and leave a file.
    EXPECT_EQ(sequencia(), 7) << "a refused request draws no number";
    EXPECT_TRUE(arquivos(QStringLiteral("005711")).isEmpty());

    // What the version takes goes: type 09 from 4.01.00 on, a CNPJ of 14 digits in the body and the header.
    {
        auto ok = nova(TTipo::StatusAutorizacao, 410);
        static_cast<TSolicitacaoStatusAutorizacaoXml &>(*ok).Dados().Beneficiario.TipoIdentificador = 9;
        ok->Origem.CodigoNaOperadora.clear();
        ok->Origem.CNPJ = QStringLiteral("11222333000181");
        // Both codes are cleared, in the header and in the request, so the message has to identify
        // the provider by CNPJ in both places. The two elements have different names,
        // cnpjContratado in the body and CNPJ in the header.
        static_cast<TSolicitacaoStatusAutorizacaoXml &>(*ok).Dados().Prestador.CodigoOperadora.clear();
        const QString xml = lerArquivo(ok->Enviar());
        EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("tipoIdent")), QStringLiteral("09"));
        EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("cnpjContratado")), QStringLiteral("11222333000181"));
        EXPECT_EQ(TextoDoElemento(xml, QStringLiteral("CNPJ")), QStringLiteral("11222333000181"));
    }

    // An invalid version code keeps its own message.
    auto m = nova(TTipo::Comunicacao, 399);
    try {
        // 399 is not a version that can be written, and the refusal comes without the usual
        // opening that names the request.
        m->AsXML();
        ADD_FAILURE() << "written at 399";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Versão inválida"));
    }
}

namespace {
// Shared by the test that starts the stations and the test each station runs, so the totals
// expected by the first follow any change here.
constexpr int kMensagensPorEstacao = 6;
}

// Two workstations sending requests at once into one program folder: every
// message has a number of its own and a file of its own.
TEST_F(MensagemTISSXmlTest, DuasEstacoesNuncaGravamOMesmoArquivo)
{
    // Starting from 0 makes the final counter equal to the number of messages sent: 2 stations
    // times 6 messages, 12 in all.
    gerador(0);
    const auto saidas =
        TestEnv::RodaEstacoes(2, QStringLiteral("MensagemTISSXmlEstacao.DISABLED_EnviaSolicitacoes"), folder.databasePath());
    for (const auto &s : saidas) {
        // The exit code and the output mean something only for a process that ended, so a station
        // that did not finish stops the test here.
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    // Each station prints one line with this mark for every message it sends, which is how the
    // file names reach this process.
    const QStringList gravados = TestEnv::LinhasCom(saidas, QStringLiteral("ARQUIVO "));
    ASSERT_EQ(gravados.size(), 2 * kMensagensPorEstacao);
    // Turning the list into a set drops repeated names, so equal sizes mean that no two messages
    // got the same file name.
    EXPECT_EQ(QSet<QString>(gravados.begin(), gravados.end()).size(), gravados.size()) << gravados.join(u' ').toStdString();
    // The folder is counted as well, because the printed names alone do not prove that every file
    // is still on disk.
    EXPECT_EQ(arquivos(QStringLiteral("005711")).size(), 2 * kMensagensPorEstacao);
    EXPECT_EQ(sequencia(), 2 * kMensagensPorEstacao);
}

// One workstation of the test above, run by it as a separate process.
TEST(MensagemTISSXmlEstacao, DISABLED_EnviaSolicitacoes)
{
    // The DISABLED_ prefix keeps this test out of an ordinary run; started without a station to
    // connect to, it is skipped rather than failed.
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    for (int i = 0; i < kMensagensPorEstacao; ++i) {
        // Even turns send a cancellation and odd turns a protocol status request, three of each,
        // so different kinds of request compete for the same counter and folder.
        auto m = nova(i % 2 ? TTipo::StatusProtocolo : TTipo::Cancelamento, 430);
        // The flush of std::endl hands each name over at once, so the lines of messages already
        // sent are not lost if the station stops early.
        std::cout << "ARQUIVO " << QFileInfo(m->Enviar()).fileName().toStdString() << std::endl;
    }
    TestEnv::DesconectaEstacao();
}

// What the screens refuse, refused by the message objects before numbering on
// every road (the print's text and the send): a document's lot that is no
// positive number, a whole-lot cancellation of lot "0" or "ABC", an appeal
// status protocol with letters.
TEST_F(MensagemTISSXmlTest, ValoresQueAsTelasRecusamNaoSaoNumerados)
{
    // valor goes into the one field that its type takes from the screen, and motivo is a part of
    // the refusal, so some rows leave out the label of the field.
    struct TCaso {
        TTipo tipo;
        QString valor;
        const char *motivo;
    };
    const TCaso casos[] = {
        {TTipo::Documento, QStringLiteral("-3"), "o lote \"-3\" do documento não é um número positivo (campo \"Lote/Protocolo:\")"},
        {TTipo::Cancelamento, QStringLiteral("0"), "o número do lote \"0\" a cancelar não é um número positivo"},
        {TTipo::Cancelamento, QStringLiteral("ABC"), "o número do lote \"ABC\" a cancelar não é um número positivo"},
        {TTipo::StatusRecurso, QStringLiteral("ABC"), "o número do protocolo \"ABC\" tem caracteres que não são dígitos (campo \"Nro. Protocolo:\")"},
        {TTipo::StatusRecurso, QStringLiteral("12-3"), "o número do protocolo \"12-3\" tem caracteres que não são dígitos"},
    };
    gerador(700);
    for (const TCaso &c : casos) {
        for (const int versao : {320, 410, 430}) {
            if (!existe(c.tipo, versao)) continue;
            // A cancellation is tried only in versions where RegrasTISS lets it be made by type,
            // as the lot number under test belongs to that form.
            if (c.tipo == TTipo::Cancelamento && !RegrasTISS::cancelamentoPorTipo(versao)) continue;
            SCOPED_TRACE((Nome(c.tipo) + u' ' + c.valor + u' ' + QString::number(versao)).toStdString());
            // The first pass takes the road of printing, AsXML with numbering off; the second
            // takes the road of sending. A new message is built for each, so a refusal on one road
            // cannot influence the other.
            for (const bool enviar : {false, true}) {
                auto m = nova(c.tipo, versao);
                if (c.tipo == TTipo::Documento) static_cast<TEnvioDocumentoXml &>(*m).Dados().NumeroLote = c.valor;
                if (c.tipo == TTipo::Cancelamento) static_cast<TSolicitacaoCancelaGuiaXml &>(*m).Dados().NumeroLote = c.valor;
                if (c.tipo == TTipo::StatusRecurso) static_cast<TSolicitacaoStatusRecursoGlosaXml &>(*m).Dados().NumeroProtocolo = c.valor;
                m->IncrementaSequencial = enviar;
                try {
                    if (enviar) m->Enviar();
                    else m->AsXML();
                    ADD_FAILURE() << "written";
                } catch (const EVelmorante &e) {
                    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gerar "))) << e.message().toStdString();
                    // The reason is searched for inside the text because the opening differs with
                    // the kind of request.
                    EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.motivo))) << e.message().toStdString();
                }
            }
        }
    }
    // Half of the attempts ran with numbering on, so an unchanged counter shows that the values
    // were refused before a number was drawn.
    EXPECT_EQ(sequencia(), 700);
}

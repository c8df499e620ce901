// The lot-of-guides writer over the database: parties, sequence number,
// failures that name the guide, and the readers' exact values.
#include "LoteGuiasFixture.h"

#include "exchange/uGuiaSPSADTDatasetReader.h"
#include "exchange/uOrigemDestinoDatasetReader.h"

#include <gtest/gtest.h>


// One CS lot is written per case, after the contratado's documents and its code at the insurer are
// rewritten. The order of choice is code, then CPF, then CNPJ: the first case holds all three and
// sends the code. A number that lost its leading zeros is padded to full length, so 123456789 goes
// out as 00123456789. A CPF of 0 counts as absent, which lets the 13 digits 1444777000161 go out
// as the CNPJ 01444777000161.
TEST_F(LoteGuiasTest, OrigemDoLotePeloCodigoOuDocumentoDoContratado)
{
    const struct {
        const char *caso;
        const char *codigo;   // at the insurer, or none
        const char *cpf;
        const char *cnpj;
        const char *origem;
    } casos[] = {
        {"code wins over documents", "C-4068", "12345678909", "11222333000181",
         "<ans:codigoPrestadorNaOperadora>C-4068</ans:codigoPrestadorNaOperadora>"},
        {"short CPF padded", nullptr, "123456789", nullptr, "<ans:CPF>00123456789</ans:CPF>"},
        {"CPF \"0\" is a company", nullptr, "0", "1444777000161", "<ans:CNPJ>01444777000161</ans:CNPJ>"},
    };
    int id = 1;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The code of the case before is removed first, or it would still win over the documents
        // of the next two cases.
        exec(QStringLiteral("DELETE FROM CONTRATADO_OPERADORA"));
        if (c.codigo)
            exec(QStringLiteral("INSERT INTO CONTRATADO_OPERADORA (ID_CONTRATADO, ID_OPERADORA, CODIGO) VALUES (7, ?, ?)"),
                 {idOperadora, QString::fromLatin1(c.codigo)});
        // A null pointer is bound as a null QVariant, so both columns are overwritten in every
        // pass and no document survives from the case before.
        exec(QStringLiteral("UPDATE CONTRATADO SET CPF = ?, CNPJ = ? WHERE ID_CONTRATADO = 7"),
             {c.cpf ? QVariant(QString::fromLatin1(c.cpf)) : QVariant(), c.cnpj ? QVariant(QString::fromLatin1(c.cnpj)) : QVariant()});
        // Lot and guide take a new id in each pass because the rows of earlier cases stay in the
        // database.
        guiaCS(id, lote(id, 400), 400, QStringLiteral("CS-%1").arg(id));
        const QString xml = escreveLote(QStringLiteral("CS"), id);
        SalvarMensagemDoTeste(xml, QString::number(id));
        // The whole content of origem is compared, so a second identifier written beside the
        // expected one would fail too.
        EXPECT_EQ(entre(xml, QStringLiteral("origem")),
                  QStringLiteral("<ans:identificacaoPrestador>") + QString::fromLatin1(c.origem) +
                      QStringLiteral("</ans:identificacaoPrestador>"));
        EXPECT_EQ(ErrosXSD(xml, QStringLiteral("4_00_00")), QString());
        ++id;
    }
}

// The transmission number is drawn once per writer: the counter stands at 41, the first GetXML
// takes 42, and a second call on the same writer returns the same text without moving the counter.
// A lot written without numbering carries 0 and leaves the counter at 42.
TEST_F(LoteGuiasTest, NumeroDeSequenciaDoGerador)
{
    guiaSP(1, lote(1, 430), 430);
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 41);

    auto writer = TWriterGuiasFactory::NewLoteGuias(QStringLiteral("SP"));
    // The broker is opened on the lot's key and handed to the writer before GetXML, which takes
    // the lot's rows from it. The lot key is passed as text here, while the single-guide broker
    // used further down takes a number.
    auto broker = std::make_shared<TDSEnvioFaturamentoLote>(QStringLiteral("SP"));
    broker->Open(QStringLiteral("1"));
    writer->setDataBroker(broker);
    const QString primeira = writer->GetXML();
    SalvarMensagemDoTeste(primeira, QStringLiteral("sequencial"));
    EXPECT_EQ(entre(primeira, QStringLiteral("sequencialTransacao")), QStringLiteral("42"));
    EXPECT_EQ(writer->GetXML(), primeira);
    // GEN_ID with a step of 0 reads the Firebird generator without advancing it, so the check does
    // not disturb what it measures.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), 42);
    EXPECT_EQ(entre(primeira, QStringLiteral("numeroLote")), QStringLiteral("1"));

    // The last argument turns numbering off for this second writing of lot 1.
    const QString semSequencia = escreveLote(QStringLiteral("SP"), 1, false);
    SalvarMensagemDoTeste(semSequencia, QStringLiteral("sem-sequencial"));
    EXPECT_EQ(entre(semSequencia, QStringLiteral("sequencialTransacao")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), 42);
    // Written twice from the same rows the lot differs only in its header.
    EXPECT_EQ(semCarimbo(semSequencia).replace(QStringLiteral(">0</ans:sequencialTransacao>"), QStringLiteral(">42</ans:sequencialTransacao>")),
              semCarimbo(primeira));
}

// The factory matches the type code exactly: "OD" gives the dental writer while "od" is refused
// with the same message as a type that has no lot. A type that gains a writer has to leave the
// first list, because a call that returns is reported as a failure.
TEST_F(LoteGuiasTest, TiposDeGuiaAindaSemLote)
{
    for (const char *tipo : {"SI", "A", "SO", "od", ""}) {
        try {
            TWriterGuiasFactory::NewLoteGuias(QString::fromLatin1(tipo));
            ADD_FAILURE() << tipo;
        } catch (const EVelmorante &e) {
            EXPECT_EQ(e.message(), QStringLiteral("A exportação deste tipo de guia ainda não foi implementada"));
        }
    }
    // The factory's result is a temporary smart pointer that lives until the end of the full
    // expression, so the cast and the comparison still see a living object. The pointer must not
    // be kept beyond that line.
    EXPECT_NE(dynamic_cast<TWriterGuiasConsulta *>(TWriterGuiasFactory::NewLoteGuias(QStringLiteral("CS")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TWriterGuiasSPSADT *>(TWriterGuiasFactory::NewLoteGuias(QStringLiteral("SP")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TWriterGuiasResumoInternacao *>(TWriterGuiasFactory::NewLoteGuias(QStringLiteral("RI")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TWriterGuiasHonorarioIndividual *>(TWriterGuiasFactory::NewLoteGuias(QStringLiteral("HI")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TWriterGuiasOdonto *>(TWriterGuiasFactory::NewLoteGuias(QStringLiteral("OD")).get()), nullptr);
}

// Each case stores two complete guides, spoils one value of the second and expects the lot to stop
// with a message naming that guide and, for an item, its sequence number. The date 1899-12-30, the
// zero of Delphi's TDateTime, counts as missing just as NULL does.
TEST_F(LoteGuiasTest, CampoVazioParaOLoteNomeandoAGuia)
{
    const struct {
        const char *tipo;
        // The statement is completed in the loop with the key of the guide to spoil, so the table
        // leaves that condition out.
        const char *sql;   // applied to the stored guide 1
        const char *mensagem;
    } casos[] = {
        {"SP", "UPDATE GUIA SET TIPO_ATENDIMENTO = NULL", "A guia G-1 não pode ser exportada: falta o tipo de atendimento."},
        {"SP", "UPDATE GUIA_ITEM SET TIPO_DESPESA = NULL WHERE SEQUENCIA = 4",
         "A guia G-1 não pode ser exportada: falta o código da despesa do item 4."},
        {"SP", "UPDATE GUIA_ITEM SET PROCEDIMENTO_CODIGO = '99999999' WHERE SEQUENCIA = 2",
         "A guia G-1 não pode ser exportada: falta a tabela do procedimento do item 2."},
        {"SP", "UPDATE GUIA SET DATA_AUTORIZACAO = NULL",
         "A guia G-1 não pode ser exportada: falta a data de autorização da senha."},
        {"SP", "UPDATE GUIA_ITEM SET DATA = NULL WHERE SEQUENCIA = 1",
         "A guia G-1 não pode ser exportada: falta a data de execução do item 1."},
        {"SP", "UPDATE GUIA_ITEM SET DATA = '1899-12-30' WHERE SEQUENCIA = 6",
         "A guia G-1 não pode ser exportada: falta a data de execução do item 6."},
        {"CS", "UPDATE GUIA SET TIPO_CONSULTA = NULL", "A guia G-1 não pode ser exportada: falta o tipo de consulta."},
        {"CS", "UPDATE GUIA SET DATAINI_ATENDIMENTO = NULL", "A guia G-1 não pode ser exportada: falta a data do atendimento."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        // Rows go from the team members up to the lot, dependents first, which frees the keys 1, 2
        // and 3 for the next case.
        exec(QStringLiteral("DELETE FROM GUIA_ITEM_EQUIPE"));
        exec(QStringLiteral("DELETE FROM GUIA_ITEM"));
        exec(QStringLiteral("DELETE FROM GUIA"));
        exec(QStringLiteral("DELETE FROM LOTE"));
        const bool sp = QLatin1String(c.tipo) == QLatin1String("SP");
        lote(1, 430);
        // A good guide first: the lot stops at the second one all the same.
        sp ? (void)guiaSP(2, 1, 430, QStringLiteral("G-0")) : guiaCS(2, 1, 430, QStringLiteral("G-0"));
        // The cast to void gives both arms of the conditional the same type, which the language
        // requires when one of them returns nothing.
        sp ? (void)guiaSP(3, 1, 430, QStringLiteral("G-1")) : guiaCS(3, 1, 430, QStringLiteral("G-1"));
        // The guide's key is joined with AND when the statement already has a WHERE, and with
        // WHERE otherwise. The expense case thus ends in "WHERE SEQUENCIA = 4 AND ID_GUIA = 3",
        // and guide 2, numbered G-0, stays complete.
        exec(QString::fromLatin1(c.sql) + (QString::fromLatin1(c.sql).contains(QLatin1String("WHERE")) ? QStringLiteral(" AND ID_GUIA = 3")
                                                                                                   : QStringLiteral(" WHERE ID_GUIA = 3")));
        auto writer = TWriterGuiasFactory::NewLoteGuias(QString::fromLatin1(c.tipo));
        auto broker = std::make_shared<TDSEnvioFaturamentoLote>(QString::fromLatin1(c.tipo));
        broker->Open(QStringLiteral("1"));
        writer->setDataBroker(broker);
        try {
            // Opening the broker stays outside the try, so the refusal has to come from the
            // writing itself.
            writer->GetXML();
            ADD_FAILURE() << "written";
        } catch (const EVelmorante &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
}

// Three ways to have nothing to write: a lot without guides, a guide of an unknown version, and a
// destination reader given a dataset without rows. All of them raise EVelmorante instead of giving
// an empty message.
TEST_F(LoteGuiasTest, LoteSemGuias)
{
    lote(1, 430);
    try {
        escreveLote(QStringLiteral("SP"), 1);
        ADD_FAILURE();
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo de guias está vazio"));
    }
    // This broker is opened on lot 1, which never receives a guide. The guide stored below goes to
    // lot 2, so the reader at the end still meets an empty dataset.
    TDSEnvioFaturamentoLote broker(QStringLiteral("SP"));
    broker.Open(QStringLiteral("1"));
    TOrigemDestino parte;
    // A stored version the system does not write.
    guiaSP(1, lote(2, 430), 999);
    // The lot was created with 430 and its guide with 999; the guide's version is enough to stop
    // the writing.
    try {
        escreveLote(QStringLiteral("SP"), 2);
        ADD_FAILURE();
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Versão inválida"));
    }
    EXPECT_THROW(TDestinoGuiaRavendiloDatasetReader320(&parte).Read(broker.GetGuias()), EVelmorante);
}

// One SP guide is read straight into the model, first with a team member who cannot be identified,
// then again after that person receives a code at the insurer. The checks that follow cover
// padding, list order and exact amounts.
TEST_F(LoteGuiasTest, LeitorDaGuiaSPSADT)
{
    guiaSP(1, lote(1, 430), 430);
    // A requesting professional with nine significant CPF digits, a requesting
    // company with thirteen CNPJ digits, and an executing professional of CPF 0.
    exec(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET CPF = '123456789' WHERE ID_PRESTADOR_EXECUTANTE = 1"));
    exec(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET CNPJ = '1444777000161' WHERE ID_PRESTADOR_EXECUTANTE = 2"));
    // A CPF of 0 counts as no CPF, so this person is left with nothing that identifies him until
    // the code 779 is inserted.
    exec(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET CPF = '0', CNPJ = NULL WHERE ID_PRESTADOR_EXECUTANTE = 4"));
    exec(QStringLiteral("UPDATE GUIA_ITEM SET VALOR_TOTAL = 12345678901234.5678 WHERE ID_GUIA = 1 AND SEQUENCIA = 8"));
    TDSEnvioFaturamentoGuia broker(QStringLiteral("SP"));
    broker.Open(1);
    TGuiaSPSADT g;
    // A team member with neither code nor CPF cannot be identified in the message.
    try {
        TGuiaSPSADTDatasetReader320(&g).Read(broker.GetGuias(), broker.GetItensGuia(), broker.GetEquipeMedica());
        ADD_FAILURE() << "read a team member without code and CPF";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A guia SP-0001 não pode ser exportada: falta o código na operadora ou o CPF "
                                              "de Dr. Caio Pereira, da equipe do item 1."));
    }
    exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE_OPERADORA (ID_PRESTADOR_EXECUTANTE, ID_OPERADORA, CODIGO) "
                        "VALUES (4, ?, '779')"),
         {idOperadora});
    // The broker is opened again so that its datasets include the code just inserted. The same g
    // is filled once more, and the counts below would also show anything the interrupted read had
    // left in its lists.
    broker.Open(1);
    TGuiaSPSADTDatasetReader320(&g).Read(broker.GetGuias(), broker.GetItensGuia(), broker.GetEquipeMedica());

    EXPECT_EQ(g.RegistroANS, 5711);
    EXPECT_EQ(g.ProfissionalSolicitante.CPF, QStringLiteral("00123456789"));
    EXPECT_EQ(g.ProfissionalSolicitante.CNPJ, QString());
    EXPECT_EQ(g.ContratadoSolicitante.CNPJ, QStringLiteral("01444777000161"));
    EXPECT_EQ(g.Executante.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(g.TipoAtendimento, QStringLiteral("08"));
    // The model keeps the plain characters; escaping & and < is left to the writing of the XML.
    EXPECT_EQ(g.Beneficiario.Nome, QStringLiteral("José Conceição & <Filhos>"));

    // The counts are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(g.Procedimentos.Count(), 2);
    ASSERT_EQ(g.Procedimentos[0]->Equipe.Count(), 2);
    const TPrestadorServico &semDocumento = g.Procedimentos[0]->Equipe[0]->Profissional;
    EXPECT_EQ(semDocumento.Nome, QStringLiteral("Dr. Caio Pereira"));
    EXPECT_TRUE(semDocumento.CPF.isEmpty() && semDocumento.CNPJ.isEmpty());
    EXPECT_EQ(g.Procedimentos[0]->Equipe[1]->Profissional.CodigoOperadora, QStringLiteral("778"));
    EXPECT_EQ(g.Procedimentos[0]->QuantidadeExecutada, moeda("2"));
    EXPECT_EQ(g.Procedimentos[0]->ValorUnitario, moeda("17.90"));
    EXPECT_EQ(g.Procedimentos[1]->Equipe.Count(), 1);

    ASSERT_EQ(g.Despesas.Count(), 6);
    // The eight items of the guide split into two procedures and six expenses that keep their item
    // order, so the last expense, index 5, is item 8, whose total was changed above.
    const int codigos[] = {1, 2, 3, 5, 7, 8};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.Despesas[i]->Codigo, codigos[i]);
    EXPECT_EQ(g.Despesas[0]->QuantidadeExecutada, moeda("2.5"));
    EXPECT_EQ(g.Despesas[2]->UnidadeMedida, QStringLiteral("001"));
    EXPECT_EQ(g.Despesas[2]->ItemVinculado, 1);
    // Money reaches the model exactly, beyond what a double carries.
    EXPECT_EQ(g.Despesas[5]->ValorTotal.raw(), 123456789012345678LL);
    // The OPME total equals the last expense alone, so the other five add nothing to it.
    EXPECT_EQ(g.Despesas.TotalOPME(), moeda("12345678901234.5678"));
}

// The parties are read in two ways, from the rows of a guide broker and from plain rows of
// CONTRATADO and OPERADORA, and both have to give the same identification.
TEST_F(LoteGuiasTest, PartesDaMensagemPelasLinhasDaGuiaDoContratadoEDaOperadora)
{
    guiaCS(1, lote(1, 430), 430);
    exec(QStringLiteral("UPDATE OPERADORA SET REGISTRO_ANS = '5711' WHERE ID_OPERADORA = ?"), {idOperadora});
    TDSEnvioFaturamentoGuia broker(QStringLiteral("CS"));
    TOrigemDestino origem, destino;
    // With a CPF the CNPJ stays empty although the row has one; without a CPF the CNPJ is taken.
    // Both passes fill the same origem, so a reader that did not clear the CPF of the first would
    // fail in the second.
    for (const auto &[cpf, tipoCpf] : {std::pair{"12345678901", true}, std::pair{"", false}}) {
        exec(QStringLiteral("UPDATE CONTRATADO SET CPF = ? WHERE ID_CONTRATADO = 7"), {QString::fromLatin1(cpf)});
        broker.Open(1);
        TOrigemGuiaRavendiloDatasetReader320(&origem).Read(broker.GetGuias());
        EXPECT_EQ(origem.CPF, tipoCpf ? QStringLiteral("12345678901") : QString());
        EXPECT_EQ(origem.CNPJ, tipoCpf ? QString() : QStringLiteral("11222333000181"));
        EXPECT_EQ(origem.Nome, QStringLiteral("Clínica Teste"));
    }
    TDestinoGuiaRavendiloDatasetReader320(&destino).Read(broker.GetGuias());
    EXPECT_EQ(destino.RegistroANS, 5711);
    EXPECT_EQ(destino.CNPJ, cnpj(QStringLiteral("005711")));

    TSQLTemp operadora(QStringLiteral("SELECT * FROM OPERADORA WHERE REGISTRO_ANS = '5711'"));
    TDestinoRavendiloDatasetReader320(&destino).Read(operadora.DataSet());
    EXPECT_EQ(destino.RegistroANS, 5711);
    EXPECT_EQ(destino.Nome, QStringLiteral("Op 005711"));
    TSQLTemp contratado(QStringLiteral("SELECT * FROM CONTRATADO WHERE ID_CONTRATADO = 7"));
    // The contratado's row alone holds no code at an insurer, so that field stays empty. The CPF
    // was emptied by the last pass of the loop, which is why the CNPJ is expected.
    TOrigemRavendiloDatasetReader320(&origem).Read(contratado.DataSet());
    EXPECT_EQ(origem.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(origem.CodigoNaOperadora, QString());
    TSQLTemp vazio(QStringLiteral("SELECT * FROM CONTRATADO WHERE ID_CONTRATADO = -1"));
    EXPECT_THROW(TOrigemRavendiloDatasetReader320(&origem).Read(vazio.DataSet()), EVelmorante);
}

// The first letter decides, in either case: "sim", "Yes" and "true" give true, "N" gives false,
// and a field with no letter or with NULL gives false.
TEST_F(LoteGuiasTest, CampoComoBooleanPelaPrimeiraLetra)
{
    TSQLTemp q(QStringLiteral("SELECT 'sim' A, 'N' B, '' C, 'Yes' D, 'true' E, CAST(NULL AS CHAR(1)) F FROM RDB$DATABASE"));
    const std::pair<const char *, bool> casos[] = {{"A", true}, {"B", false}, {"C", false}, {"D", true}, {"E", true}, {"F", false}};
    for (const auto &[campo, valor] : casos) EXPECT_EQ(CampoComoBoolean(q.FieldByName(QLatin1String(campo))), valor) << campo;
}

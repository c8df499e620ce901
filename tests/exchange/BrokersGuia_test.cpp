// The guide queries and their master/detail tree over the real database.
#include "LoteGuiasFixture.h"

#include "exchange/uDatasetSolicitacaoRavendilo.h"

#include <gtest/gtest.h>

// Opens the guide, lot and request brokers on records built by the fixture and checks which
// datasets open, what they hold and when their queries run again. Guides are the master of items,
// and items the master of their medical team, so moving one dataset changes what the ones below it
// show. Execution counters tell a detail that was rerun from one that was only rewound. The later
// tests take single queries out of the brokers to check parameter binding, null keys and the
// columns the export reads.
TEST_F(LoteGuiasTest, EquipeSegueOItemCorrente)
{
    // guiaSP returns the id of the guide's first item. The first three items have two, one and no
    // team members, so each step below has a count of its own.
    const int primeiro = guiaSP(1, lote(1, 430), 430);
    TDSEnvioFaturamentoGuia broker(QStringLiteral("SP"));
    broker.Open(1);
    Dataset &itens = broker.GetItensGuia();
    Dataset &equipe = broker.GetEquipeMedica();
    ASSERT_EQ(itens.RecordCount(), 8);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("ID_GUIA_ITEM")).AsInteger(), primeiro);
    EXPECT_EQ(equipe.RecordCount(), 2);
    EXPECT_EQ(equipe.FieldByName(QStringLiteral("ME_Nome")).AsString(), QStringLiteral("Dr. Caio Pereira"));
    itens.Next();
    ASSERT_EQ(equipe.RecordCount(), 1);
    EXPECT_EQ(equipe.FieldByName(QStringLiteral("GrauParticipacao")).AsString(), QStringLiteral("12"));
    itens.Next();
    // An item without a team must leave the detail empty, not holding the previous item's row.
    EXPECT_TRUE(equipe.IsEmpty());
    // Back to the first item: its team again.
    itens.First();
    EXPECT_EQ(equipe.RecordCount(), 2);
}

// A master that stands again on the same key hands its details the rows
// already read, as an open leaves them; an open from outside runs them again.
TEST_F(LoteGuiasTest, MestreNaMesmaChaveNaoRodaOFilhoDeNovo)
{
    const int primeiro = guiaSP(1, lote(1, 430), 430);
    TDSEnvioFaturamentoGuia broker(QStringLiteral("SP"));
    broker.Open(1);
    Dataset &itens = broker.GetItensGuia();
    Dataset &equipe = broker.GetEquipeMedica();
    // The counts are taken after the open and compared as differences, so the test does not depend
    // on how many runs the first open needs.
    const int rodadasItens = broker.QueryItensGuia().Execucoes();
    const int rodadasEquipe = broker.QueryEquipeMedica().Execucoes();
    // The broker holds a single guide, so First lands on the key it already stands on and no
    // detail may run again.
    broker.GetGuias().First();
    EXPECT_EQ(broker.QueryItensGuia().Execucoes(), rodadasItens);
    EXPECT_EQ(broker.QueryEquipeMedica().Execucoes(), rodadasEquipe);

    // Filtered and moved on, the items come back whole, on the first one, with its team.
    itens.SetFilter(QStringLiteral("ID_GUIA_ITEM = %1").arg(primeiro + 1));
    itens.SetFiltered(true);
    ASSERT_EQ(itens.RecordCount(), 1);
    broker.GetGuias().First();
    EXPECT_EQ(broker.QueryItensGuia().Execucoes(), rodadasItens);
    EXPECT_FALSE(itens.Filtered());
    EXPECT_EQ(itens.RecordCount(), 8);
    EXPECT_TRUE(itens.Bof());
    EXPECT_EQ(equipe.RecordCount(), 2);   // the first item's team

    // Opening with the same id still reads the database again: the items run exactly once more,
    // the team at least once more.
    broker.Open(1);
    EXPECT_EQ(broker.QueryItensGuia().Execucoes(), rodadasItens + 1);
    EXPECT_GT(broker.QueryEquipeMedica().Execucoes(), rodadasEquipe);
    EXPECT_EQ(itens.RecordCount(), 8);
}

TEST_F(LoteGuiasTest, ConsultasDeCadaTipoDeGuia)
{
    guiaSP(1, lote(1, 430), 430);
    // The type given to the broker decides which details open. The same stored guide is opened
    // under all four types, so the differences below come from the broker and not from the data.
    const struct {
        const char *tipo;
        bool equipe, declaracoes, odonto;
    } casos[] = {{"CS", false, false, false}, {"SP", true, false, false}, {"RI", true, true, false}, {"OD", true, false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Inside the loop the locals guia and lote hide the fixture's helpers of the same names,
        // so records have to be built before it.
        TDSEnvioFaturamentoGuia guia(QString::fromLatin1(c.tipo));
        guia.Open(1);
        // Active says that the query was opened, with or without rows. The run counter adds that a
        // team query the type does not use was never sent to the database.
        EXPECT_EQ(guia.GetEquipeMedica().Active(), c.equipe);
        EXPECT_EQ(guia.QueryEquipeMedica().Execucoes() > 0, c.equipe);
        EXPECT_EQ(guia.GetDeclaracoes().Active(), c.declaracoes);
        EXPECT_EQ(guia.GetSituacaoInicial().Active(), c.odonto);
        EXPECT_EQ(guia.GetSituacaoClinica().Active(), c.odonto);
        EXPECT_TRUE(guia.GetItensGuia().Active());

        TDSEnvioFaturamentoLote lote(QString::fromLatin1(c.tipo));
        lote.Open(QStringLiteral("1"));
        EXPECT_EQ(lote.GetGuias().RecordCount(), 1);
        EXPECT_EQ(lote.GetEquipeMedica().Active(), c.equipe);
        EXPECT_EQ(lote.GetSituacaoInicial().Active(), c.odonto);
        // The teeth of a lot's dental guides follow each guide, as in the one-guide broker.
        EXPECT_EQ(lote.GetSituacaoClinica().Active(), c.odonto);
    }
}

TEST_F(LoteGuiasTest, ChaveNulaDoMestreAbreOFilhoVazio)
{
    // RDB$DATABASE is Firebird's one-row system table, so the master has exactly one row, with a
    // null integer key and a null text key.
    TbaseDatasetTISS mestre(QStringLiteral(
        "SELECT CAST(NULL AS INTEGER) AS ID_GUIA, CAST(NULL AS VARCHAR(20)) AS NUMERO FROM RDB$DATABASE"));
    // A detail takes its parameter from the master column of the same name, :NUMERO from NUMERO
    // here.
    TbaseDatasetTISS porNumero(QStringLiteral("SELECT ID_GUIA FROM GUIA WHERE NRO_GUIA_PRESTADOR = :NUMERO"));
    TDatasetItensGuiaRavendilo itens;
    // The master gets pointers to objects that live on this test's stack.
    mestre.AttachChildren(&porNumero);
    mestre.AttachChildren(&itens);
    // A guide with a number is stored, so the empty result for porNumero shows that the null key
    // matched nothing, not that the table had no rows.
    guia(5, QStringLiteral("SP"), {{QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("G5")}});
    mestre.Open({});
    // A null integer key is bound as -1 and a null text key as an empty QString. The details are
    // still opened, so their columns can be read although there are no rows.
    EXPECT_EQ(itens.DataSet().Params(0).Value, QVariant(-1));
    EXPECT_EQ(porNumero.DataSet().Params(0).Value, QVariant(QString()));
    EXPECT_TRUE(itens.DataSet().Active());
    EXPECT_TRUE(itens.DataSet().IsEmpty());
    EXPECT_TRUE(porNumero.DataSet().IsEmpty());
    EXPECT_EQ(itens.Parent(), &mestre);
    mestre.DetachChildren(&itens);
    EXPECT_EQ(itens.Parent(), nullptr);
}

TEST_F(LoteGuiasTest, ColunasDoContrato)
{
    // Four digits are stored and six are expected back: 5711 has to come out as 005711, padded
    // with zeros on the left.
    exec(QStringLiteral("UPDATE OPERADORA SET REGISTRO_ANS = '5711' WHERE ID_OPERADORA = ?"), {idOperadora});
    guiaSP(1, lote(1, 333), 333);
    // This guide joins lot 1 with version 340 while the first has 333, so one lot holds a guide on
    // each side of the version limit checked below.
    guiaSP(2, 1, 340, QStringLiteral("SP-0002"));
    // Both guides store the same code, so the 0 and empty text of guide 1 against the 2 and ABC of
    // guide 2 come from their versions alone.
    exec(QStringLiteral("UPDATE GUIA SET AUSENCIA_COD_VALIDACAO = 2, COD_VALIDACAO = 'ABC' WHERE ID_GUIA IN (1, 2)"));
    // The description is 72 characters long, 70 x and then yz. The query has to cut it to 60,
    // which leaves only x.
    exec(QStringLiteral("UPDATE PROCEDIMENTO SET DESCRICAO = ? WHERE TABELA = '22' AND CODIGO = '40301630'"),
         {QString(70, u'x') + QStringLiteral("yz")});
    // Moving sequence 1 to 9 separates the order by sequence from the order in which the items
    // were stored.
    exec(QStringLiteral("UPDATE GUIA_ITEM SET SEQUENCIA = 9 WHERE ID_GUIA = 1 AND SEQUENCIA = 1"));

    TDSEnvioFaturamentoLote broker(QStringLiteral("SP"));
    broker.Open(QStringLiteral("1"));
    Dataset &g = broker.GetGuias();
    ASSERT_EQ(g.RecordCount(), 2);
    EXPECT_EQ(g.FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 1);
    EXPECT_EQ(g.FieldByName(QStringLiteral("DESTINO.REGISTROANS")).AsString(), QStringLiteral("005711"));
    EXPECT_EQ(g.FieldByName(QStringLiteral("DESTINO.CNPJ")).AsString(), cnpj(QStringLiteral("005711")));
    // Validation codes only from 3.04.00 on.
    EXPECT_EQ(g.FieldByName(QStringLiteral("AusenciaCodValidacao")).AsInteger(), 0);
    EXPECT_EQ(g.FieldByName(QStringLiteral("CodValidacao")).AsString(), QString());
    // The contratado has a CNPJ and no CPF: a company.
    EXPECT_EQ(g.FieldByName(QStringLiteral("CE_TIPOPESSOA")).AsString(), QStringLiteral("J"));
    // The 14-digit number does not fit in 32 bits, hence AsLargeInt.
    EXPECT_EQ(g.FieldByName(QStringLiteral("CE_CGCOUCPF")).AsLargeInt(), 11222333000181LL);
    EXPECT_EQ(g.FieldByName(QStringLiteral("PS_TIPOPESSOA")).AsString(), QStringLiteral("F"));
    // No executing professional on an SP/SADT guide: no person type.
    EXPECT_TRUE(g.FieldByName(QStringLiteral("PE_TIPOPESSOA")).IsNull());

    Dataset &itens = broker.GetItensGuia();
    // Items by sequence: the former first now comes last.
    EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 2);
    itens.Last();
    EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 9);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("Descricao")).AsString(), QString(60, u'x'));
    itens.First();
    EXPECT_EQ(itens.FieldByName(QStringLiteral("UnidadeMedida")).AsString(), QStringLiteral("036"));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("QuantidadeRealizada")).AsCurrency(), moeda("1"));

    // Moving the guide also moves the items, which the ID_GUIA check confirms.
    g.Next();
    EXPECT_EQ(g.FieldByName(QStringLiteral("AusenciaCodValidacao")).AsInteger(), 2);
    EXPECT_EQ(g.FieldByName(QStringLiteral("CodValidacao")).AsString(), QStringLiteral("ABC"));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 2);

    // A contratado without a registration: no person type.
    exec(QStringLiteral("UPDATE GUIA SET ID_CONTRATADO_EXEC = NULL WHERE ID_GUIA = 1"));
    // The change is seen only after a new open. The reference g stays usable across it and stands
    // on guide 1 again.
    broker.Open(QStringLiteral("1"));
    EXPECT_TRUE(g.FieldByName(QStringLiteral("CE_TIPOPESSOA")).IsNull());
}

TEST_F(LoteGuiasTest, FacesDoItemEmLetras)
{
    guia(1, QStringLiteral("OD"), {{QStringLiteral("ID_OPERADORA"), idOperadora}});
    const int id = item(1, 1);
    // FACE holds five flags, three of them set, and the display text has a letter for each set
    // one. AsString must keep the stored flags.
    exec(QStringLiteral("UPDATE GUIA_ITEM SET DENTE = '36', FACE = '10011' WHERE ID_GUIA_ITEM = ?"), {id});
    TDSEnvioFaturamentoGuia broker(QStringLiteral("OD"));
    broker.Open(1);
    const TField &faces = broker.GetItensGuia().FieldByName(QStringLiteral("FACES"));
    EXPECT_EQ(faces.DisplayText(), QStringLiteral("OVL"));
    EXPECT_EQ(faces.AsString(), QStringLiteral("10011"));
}

TEST_F(LoteGuiasTest, PedidoAbreOAnexoOdontologicoSoDosPedidosOdontologicos)
{
    for (const char *tipo : {"SO", "A"}) {
        SCOPED_TRACE(tipo);
        // Items refer to their guide, so they are deleted first.
        exec(QStringLiteral("DELETE FROM GUIA_ITEM"));
        exec(QStringLiteral("DELETE FROM GUIA"));
        // Both types store the same dental annex number, so the annex that opens for SO and not
        // for A is decided by the type.
        guia(1, QString::fromLatin1(tipo),
             {{QStringLiteral("ID_OPERADORA"), idOperadora}, {QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("AN-1")}});
        const bool odonto = QLatin1String(tipo) == QLatin1String("SO");
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO) VALUES (1, 'R-1')"));
        TDSEnvioSolicitacaoGuia sem(QString::fromLatin1(tipo));
        sem.Open(1);
        // The annexes hang under the guide: a request without items keeps them.
        EXPECT_EQ(sem.GetAnexoRadioterapia().RecordCount(), 1);
        EXPECT_EQ(sem.GetAnexoOdontologia().RecordCount(), odonto ? 1 : 0);
        // The row goes before the next round inserts it again, and the second broker then meets a
        // request with no radiotherapy annex.
        exec(QStringLiteral("DELETE FROM GUIA_ANEXO_RAD"));
        item(1, 1);
        TDSEnvioSolicitacaoGuia broker(QString::fromLatin1(tipo));
        broker.Open(1);
        EXPECT_EQ(broker.GetAnexoOdontologia().Active(), odonto);
        EXPECT_EQ(broker.GetAnexoOdontologia().RecordCount(), odonto ? 1 : 0);
        // These annex queries must be open even though the request has no such annexes: no rows is
        // not the same as not opened.
        EXPECT_TRUE(broker.GetAnexoQuimioterapia().Active());
        EXPECT_TRUE(broker.GetItensAnexoOPME().Active());
    }
}

TEST_F(LoteGuiasTest, CadaConsultaDoContratoAbreNoEsquemaAtual)
{
    guiaSP(1, lote(1, 430), 430);
    std::vector<std::unique_ptr<TbaseDatasetTISS>> consultas;
    consultas.push_back(std::make_unique<TDatasetGuiaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetLoteGuiaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetItensGuiaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetEquipeMedicaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetDeclaracoesRavendilo>());
    consultas.push_back(std::make_unique<TDatasetAnexoOdontologiaGuiaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetAnexoOdontologiaLoteRavendilo>());
    consultas.push_back(std::make_unique<TDatasetAnexoSituacaoClinicaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetAnexoRadioterapiaGuiaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetItensAnexoRadioterapiaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetAnexoQuimioterapiaGuiaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetItensAnexoQuimioterapiaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetAnexoOPMEGuiaRavendilo>());
    consultas.push_back(std::make_unique<TDatasetAnexoOPMELoteRavendilo>());
    consultas.push_back(std::make_unique<TDatasetItensAnexoOPMERavendilo>());
    consultas.push_back(std::make_unique<TDatasetDocumentoRavendilo>());
    for (const auto &q : consultas) {
        SCOPED_TRACE(q->SQL().toStdString());
        // One parameter each, always bound, never written into the text.
        EXPECT_EQ(q->DataSet().ParamCount(), 1);
        // The key -1 matches nothing while guide 1 is stored, so a guide query that ignored its
        // parameter would return a row and fail the empty check.
        q->Open({-1});
        EXPECT_TRUE(q->DataSet().Active());
        EXPECT_TRUE(q->DataSet().IsEmpty());
        // A query built without a broker starts with this context: TissQtdePagaZero on, the other
        // two switches off.
        EXPECT_EQ(q->Context().TissQtdePagaZero, true);
        EXPECT_EQ(q->Context().ImprimeTISSSemValor || q->Context().EhCooperativa, false);
    }
    // A disabled query is never run.
    TDatasetGuiaRavendilo desligada;
    desligada.Enabled = false;
    // Guide 1 exists, so the dataset stays closed because of Enabled and not for lack of a row.
    desligada.Open({1});
    EXPECT_FALSE(desligada.DataSet().Active());
    EXPECT_EQ(desligada.Execucoes(), 0);
}

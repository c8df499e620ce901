// Request guides as SOLICITACAO_PROCEDIMENTOS messages: every request type
// with every annex kind in every version, the annexes of a request without
// items, one annex of a kind with its own items, and the cases where the
// writer stops.
#include "SolicitacoesFixture.h"

#include "platform/Errors.h"
#include "exchange/uDatasetsRavendilo.h"
#include "exchange/uSolicitacaoDatasetReader.h"
#include "tiss/model/uSolicitacao.h"

#include <gtest/gtest.h>

TEST_F(SolicitacoesTest, CadaPedidoComSeusAnexosEmCadaVersao)
{
    int id = 1;
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        const QString v = QString::number(versao);
        const int a = guiaA(id++, versao, QStringLiteral("A-") + v);
        anexoQUI(a, QStringLiteral("Q-") + v, 2);
        anexoRAD(a, QStringLiteral("R-") + v, 2);
        anexoOPME(a, QStringLiteral("O-") + v, 2);
        const int si = guiaSI(id++, versao, QStringLiteral("SI-") + v);
        anexoQUI(si, QStringLiteral("QI-") + v);
        anexoOPME(si, QStringLiteral("OI-") + v);
        // An extension without procedures keeps its annexes.
        const int spr = guiaSPR(id++, versao, QStringLiteral("SPR-") + v);
        anexoRAD(spr, QStringLiteral("RP-") + v);
        anexoOPME(spr, QStringLiteral("OP-") + v);
        const int so = guiaSO(id++, versao, QStringLiteral("SO-") + v);

        for (const auto &[guia, tipo, corpo] : {std::tuple{a, "A", "solicitacaoSP-SADT"}, std::tuple{si, "SI", "solicitacaoInternacao"},
                                                std::tuple{spr, "SPR", "solicitacaoProrrogacao"},
                                                std::tuple{so, "SO", "solicitacaoOdontologia"}}) {
            SCOPED_TRACE(tipo);
            const QString xml = mensagemDaGuia(guia);
            SalvarMensagemDoTeste(xml, QString::fromLatin1(tipo) + u'-' + v);
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
            EXPECT_EQ(entre(xml, QStringLiteral("tipoTransacao")), QStringLiteral("SOLICITACAO_PROCEDIMENTOS"));
            EXPECT_TRUE(xml.contains(QStringLiteral("<ans:solicitacaoProcedimento><ans:%1>").arg(QLatin1String(corpo))));
            EXPECT_EQ(entre(xml, QStringLiteral("sequencialTransacao")), QStringLiteral("0"));
        }
        const QString xa = mensagemDaGuia(a);
        EXPECT_EQ(ocorrencias(xa, QStringLiteral("procedimentosSolicitados")), 2);
        EXPECT_EQ(ocorrencias(xa, QStringLiteral("solicitacaoQuimioterapia")), 1);
        EXPECT_EQ(ocorrencias(xa, QStringLiteral("solicitacaoRadioterapia")), 1);
        EXPECT_EQ(ocorrencias(xa, QStringLiteral("solicitacaoOPME")), 1);
        EXPECT_EQ(ocorrencias(xa, QStringLiteral("drogaSolicitada")), 2);
        EXPECT_EQ(ocorrencias(xa, QStringLiteral("opmeSolicitada")), 2);
        EXPECT_EQ(ocorrencias(xa, QStringLiteral("procedimentoComplementar")), versao < 331 ? 2 : 0);
        // Free text is escaped wherever it stands, radiotherapy surgery too; the schema's spellings kept.
        EXPECT_TRUE(xa.contains(QStringLiteral("<ans:cirurgia>Quadrantectomia &amp; &lt;D&gt;</ans:cirurgia>")));
        EXPECT_TRUE(xa.contains(QStringLiteral("<ans:diagnosticoHispatologico>Carcinoma &amp; &lt;ductal&gt;<")));
        EXPECT_TRUE(xa.contains(QStringLiteral("<ans:datacirurgia>2026-09-01</ans:datacirurgia>")));
        EXPECT_TRUE(xa.contains(QStringLiteral("<ans:Observacao>Obs &amp; &lt;OPME&gt;</ans:Observacao>")));
        EXPECT_TRUE(xa.contains(QStringLiteral("<ans:qtDoses>2.50</ans:qtDoses>")));
        EXPECT_TRUE(xa.contains(QStringLiteral("<ans:quantidadeSolicitada>002</ans:quantidadeSolicitada>")));
        EXPECT_FALSE(xa.contains(QStringLiteral("1899-12-30")));

        EXPECT_TRUE(xa.contains(QStringLiteral("<ans:sexo>3</ans:sexo>")));
        EXPECT_TRUE(xa.contains(QStringLiteral("<ans:caraterAtendimento>2</ans:caraterAtendimento>")));

        const QString xsi = mensagemDaGuia(si);
        // Only an upper-case S marks an indicator; the stored "R" is urgency.
        EXPECT_TRUE(xsi.contains(QStringLiteral("<ans:indicadorOPME>S</ans:indicadorOPME><ans:indicadorQuimio>N</ans:indicadorQuimio>")));
        EXPECT_TRUE(xsi.contains(QStringLiteral("<ans:caraterAtendimento>2</ans:caraterAtendimento>")));
        EXPECT_TRUE(xsi.contains(QStringLiteral("<ans:hipotesesDiagnosticas><ans:diagnosticoCID>C509</ans:diagnosticoCID><ans:indicadorAcidente>")));
        EXPECT_EQ(xsi.contains(QStringLiteral("<ans:tipoEtapaAutorizacao>1</ans:tipoEtapaAutorizacao>")), versao >= 340);

        const QString xspr = mensagemDaGuia(spr);
        EXPECT_EQ(ocorrencias(xspr, QStringLiteral("procedimentosAdicionais")), 0);
        EXPECT_TRUE(xspr.contains(QStringLiteral("<ans:anexoClinicoProrrogacao><ans:solicitacaoRadioterapia>")));
        EXPECT_TRUE(xspr.contains(QStringLiteral("</ans:solicitacaoRadioterapia><ans:solicitacaoOPME>")));

        const QString xso = mensagemDaGuia(so);
        EXPECT_TRUE(xso.contains(QStringLiteral("<ans:odontoInicial>")));
        EXPECT_TRUE(xso.contains(QStringLiteral("<ans:valorTotalProc>150.00</ans:valorTotalProc>")));
        EXPECT_TRUE(xso.contains(QStringLiteral("<ans:qtdTotalUS>2.00</ans:qtdTotalUS>")));
        // Teeth in the chart's order, whatever the order they were stored in.
        EXPECT_LT(xso.indexOf(QStringLiteral("<ans:elementoDentario>11<")), xso.indexOf(QStringLiteral("<ans:elementoDentario>21<")));
    }
}

// The message carries one annex of each kind: a second one stops the request,
// named, instead of being left out without a word.
TEST_F(SolicitacoesTest, DoisAnexosDoMesmoTipoParamOPedidoNomeado)
{
    const int a = guiaA(1, 430, QStringLiteral("A-1"));
    anexoQUI(a, QStringLiteral("Q-1"), 1);
    anexoQUI(a, QStringLiteral("Q-2"), 3);
    anexoOPME(a, QStringLiteral("O-1"), 2);
    anexoOPME(a, QStringLiteral("O-2"), 1);
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 40);
    auto erroDe = [&] {
        auto linha = linhaGuia(a);
        try {
            TGuiaTISSSerializerFactory::NewSerializer(linha->DataSet())->AsXML();
        } catch (const EVelmorante &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(erroDe(), QStringLiteral("A guia A-1 não pode ser exportada: tem 2 anexos de quimioterapia (Q-1, Q-2), "
                                       "e a solicitação leva um só de cada tipo."));
    exec(QStringLiteral("DELETE FROM GUIA_I_ANEXO_QUI WHERE NUMERO = 'Q-2'"));
    exec(QStringLiteral("DELETE FROM GUIA_ANEXO_QUI WHERE NUMERO = 'Q-2'"));
    EXPECT_EQ(erroDe(), QStringLiteral("A guia A-1 não pode ser exportada: tem 2 anexos de OPME (O-1, O-2), "
                                       "e a solicitação leva um só de cada tipo."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(), 40)
        << "a request that cannot be written draws no number";
    exec(QStringLiteral("DELETE FROM GUIA_I_ANEXO_OPME WHERE NUMERO = 'O-2'"));
    exec(QStringLiteral("DELETE FROM GUIA_ANEXO_OPME WHERE NUMERO = 'O-2'"));

    const QString xml = mensagemDaGuia(a);
    SalvarMensagemDoTeste(xml);
    EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(430)), QString());
    EXPECT_EQ(ocorrencias(xml, QStringLiteral("solicitacaoQuimioterapia")), 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:numeroGuiaAnexo>Q-1</ans:numeroGuiaAnexo>")));
    EXPECT_EQ(ocorrencias(xml, QStringLiteral("drogaSolicitada")), 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:numeroGuiaAnexo>O-1</ans:numeroGuiaAnexo>")));
    EXPECT_EQ(ocorrencias(xml, QStringLiteral("opmeSolicitada")), 2);

    // Exporting draws exactly one sequence number; printing none.
    auto linha = linhaGuia(a);
    const QString exportado = TGuiaTISSSerializerFactory::NewSerializer(linha->DataSet())->AsXML();
    SalvarMensagemDoTeste(exportado, QStringLiteral("exportado"));
    EXPECT_EQ(entre(exportado, QStringLiteral("sequencialTransacao")), QStringLiteral("41"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(), 41);
}

TEST_F(SolicitacoesTest, PedidoSemODadoQueOElementoExigeNaoViraMensagem)
{
    struct Caso {
        const char *nome;
        std::function<int(int)> montar;
        const char *falta;
    };
    const Caso casos[] = {
        {"SP/SADT sem procedimento", [&](int id) { return guiaA(id, 430, QStringLiteral("A-%1").arg(id), 0); },
         "um procedimento solicitado"},
        {"internação sem procedimento", [&](int id) { return guiaSI(id, 350, QStringLiteral("SI-%1").arg(id), 0); },
         "um procedimento solicitado"},
        {"internação sem data sugerida", [&](int id) {
             guiaSI(id, 430, QStringLiteral("SI-%1").arg(id));
             exec(QStringLiteral("UPDATE GUIA SET DATA_PROVAVEL_INTERNACAO = NULL WHERE ID_GUIA = ?"), {id});
             return id;
         }, "a data sugerida da internação"},
        {"SP/SADT 4.00 sem etapa", [&](int id) {
             guiaA(id, 400, QStringLiteral("A-%1").arg(id));
             exec(QStringLiteral("UPDATE GUIA SET TIPO_ETAPA_AUTORIZACAO = NULL WHERE ID_GUIA = ?"), {id});
             return id;
         }, "a etapa da autorização"},
        {"internação sem profissional solicitante", [&](int id) {
             guiaSI(id, 430, QStringLiteral("SI-%1").arg(id));
             exec(QStringLiteral("UPDATE GUIA SET ID_PROFISSIONAL_SOLIC = NULL WHERE ID_GUIA = ?"), {id});
             return id;
         }, "o conselho, a UF e o CBO-S do profissional solicitante"},
        {"SP/SADT sem contratado solicitante", [&](int id) {
             guiaA(id, 340, QStringLiteral("A-%1").arg(id));
             exec(QStringLiteral("UPDATE GUIA SET ID_CONTRATADO_SOLIC = NULL WHERE ID_GUIA = ?"), {id});
             return id;
         }, "o código na operadora, o CPF ou o CNPJ do contratado solicitante"},
        {"prorrogação sem beneficiário", [&](int id) {
             guiaSPR(id, 400, QStringLiteral("SPR-%1").arg(id));
             exec(QStringLiteral("UPDATE GUIA SET ID_BENEFICIARIO = NULL WHERE ID_GUIA = ?"), {id});
             return id;
         }, "o número da carteira do beneficiário"},
        {"prorrogação sem guia de internação", [&](int id) {
             guiaSPR(id, 430, QStringLiteral("SPR-%1").arg(id));
             exec(QStringLiteral("UPDATE GUIA SET NRO_GUIA_ORIGEM = NULL WHERE ID_GUIA = ?"), {id});
             return id;
         }, "o número da guia de internação"},
        {"quimioterapia sem droga", [&](int id) {
             guiaA(id, 430, QStringLiteral("A-%1").arg(id));
             anexoQUI(id, QStringLiteral("QX-%1").arg(id), 0);
             return id;
         }, "uma droga solicitada no anexo QX-"},
        {"OPME sem item", [&](int id) {
             guiaSPR(id, 331, QStringLiteral("SPR-%1").arg(id));
             anexoOPME(id, QStringLiteral("OX-%1").arg(id), 0);
             return id;
         }, "um item de OPME solicitado no anexo OX-"},
        {"radioterapia sem telefone do solicitante", [&](int id) {
             guiaSI(id, 430, QStringLiteral("SI-%1").arg(id));
             anexoRAD(id, QStringLiteral("RX-%1").arg(id));
             exec(QStringLiteral("UPDATE CONTRATADO SET TELEFONE = NULL WHERE ID_CONTRATADO = 7"));
             return id;
         }, "o telefone do profissional solicitante no anexo RX-"},
        {"odontologia sem CBO-S do executante", [&](int id) {
             guiaSO(id, 430, QStringLiteral("SO-%1").arg(id));
             exec(QStringLiteral("UPDATE GUIA SET ID_PROFISSIONAL_EXEC = NULL WHERE ID_GUIA = ?"), {id});
             return id;
         }, "o CBO-S do profissional executante"},
        {"odontologia com anexo sem dentes", [&](int id) {
             guiaSO(id, 430, QStringLiteral("SO-%1").arg(id));
             exec(QStringLiteral("DELETE FROM ANEXO_SITUACAO_CLINICA WHERE ID_GUIA = ?"), {id});
             return id;
         }, "a situação clínica de um dente no anexo SID-"},
    };
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 3);
    int id = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE CONTRATADO SET TELEFONE = '1133221100' WHERE ID_CONTRATADO = 7"));
        const int guia = c.montar(id++);
        const QString numero = scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR FROM GUIA WHERE ID_GUIA = %1").arg(guia)).toString();
        auto linha = linhaGuia(guia);
        try {
            TGuiaTISSSerializerFactory::NewSerializer(linha->DataSet())->AsXML();
            ADD_FAILURE() << "a message was written";
        } catch (const EVelmorante &e) {
            const QString texto = QString::fromUtf8(e.what());
            EXPECT_TRUE(texto.startsWith(QStringLiteral("A guia %1 não pode ser exportada: falta %2").arg(numero, QString::fromUtf8(c.falta))))
                << texto.toStdString();
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(), 3)
        << "a request that cannot be written draws no number";
}

TEST(ModeloSolicitacao, CopiaPropriaETotaisCalculadosAHora)
{
    auto origem = std::make_unique<TSolicitacaoOdonto>();
    for (const char *valor : {"10.00", "2.50"}) {
        TItemSolicitacaoOdonto *i = origem->Procedimentos.Add();
        i->ValorProcedimento = *Currency::parse(QString::fromLatin1(valor));
        i->QuantidadeUS = Currency::fromUnits(2);
    }
    origem->SituacaoInicial.SituacaoClinica.Add()->ElementoDentario = QStringLiteral("11");
    TSolicitacaoOdonto copia;
    copia.Assign(*origem);
    const TItemSolicitacaoOdonto *primeiro = origem->Procedimentos[0];
    origem.reset();
    ASSERT_EQ(copia.Procedimentos.Count(), 2);
    EXPECT_NE(copia.Procedimentos[0], primeiro) << "items are copied, not shared";
    EXPECT_EQ(copia.SituacaoInicial.SituacaoClinica[0]->ElementoDentario, QStringLiteral("11"));
    EXPECT_EQ(copia.Procedimentos.TotalProcedimentos(), *Currency::parse(QStringLiteral("12.50")));
    EXPECT_EQ(copia.Procedimentos.TotalUS(), Currency::fromUnits(4));
    copia.Procedimentos.Add()->ValorProcedimento = Currency::fromUnits(1);
    EXPECT_EQ(copia.Procedimentos.TotalProcedimentos(), *Currency::parse(QStringLiteral("13.50"))) << "nothing is cached";
    EXPECT_THROW(copia.Procedimentos.Items(3), EVelmorante);
    copia.Clear();
    EXPECT_EQ(copia.Procedimentos.Count(), 0);
    EXPECT_EQ(copia.SituacaoInicial.SituacaoClinica.Count(), 0);

    // A new request carries no annex; a cleared annex loses its drugs and measures.
    TSolicitacaoSPSADT sp;
    EXPECT_FALSE(sp.AlgumPresente());
    TAnexoQuimioterapia q;
    q.NumeroGuiaAnexo = QStringLiteral("Q");
    q.Beneficiario.Peso = Currency::fromUnits(70);
    q.DrogasSolicitadas.Add();
    q.Diagnostico << QStringLiteral("C50");
    q.Clear();
    EXPECT_FALSE(q.Presente());
    EXPECT_TRUE(q.Beneficiario.Peso.isZero());
    EXPECT_EQ(q.DrogasSolicitadas.Count(), 0);
    EXPECT_TRUE(q.Diagnostico.isEmpty());
}

TEST_F(SolicitacoesTest, ErroAoLerUmAnexoChegaAQuemEscreve)
{
    // An annex row without the annex's columns is a real error, not "no annex".
    guiaA(1, 430, QStringLiteral("A-1"));
    TbaseDatasetTISS guias(SQLGuiaBase() + QStringLiteral("G.ID_GUIA = :ID_GUIA"));
    TDatasetItensGuiaRavendilo itens;
    TbaseDatasetTISS quebrado(QStringLiteral("SELECT G.ID_GUIA, 'Q-1' NUMERO FROM GUIA G WHERE G.ID_GUIA = :ID_GUIA"));
    TbaseDatasetTISS vazio(QStringLiteral("SELECT G.ID_GUIA, 'Q-1' NUMERO FROM GUIA G WHERE G.ID_GUIA = :ID_GUIA AND 1 = 0"));
    for (TbaseDatasetTISS *d : {static_cast<TbaseDatasetTISS *>(&itens), &quebrado, &vazio}) guias.AttachChildren(d);
    guias.Open({1});
    TSolicitacaoSPSADT s;
    TSolicitacaoSPSADTDatasetReader320 leitor;
    leitor.setSolicitacaoSPSADT(&s);
    Dataset &q = quebrado.DataSet();
    Dataset &v = vazio.DataSet();
    EXPECT_THROW(leitor.Read(guias.DataSet(), itens.DataSet(), {q, v, v, v, v, v}), EVelmorante);
    leitor.setSolicitacaoSPSADT(&s);
    EXPECT_NO_THROW(leitor.Read(guias.DataSet(), itens.DataSet(), {v, v, v, v, v, v}));
    EXPECT_FALSE(s.AlgumPresente());
    EXPECT_EQ(s.Procedimentos.Count(), 2);
}

// Lots of hospital-stay summaries, individual fee guides and dental guides
// written from the database: valid at every version, and the guides the
// message cannot carry stop the lot naming the guide and what is missing.
#include "LoteGuiasFixture.h"

#include "exchange/uGuiaOdontoDatasetReader.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// Every version is crossed with the three kinds, each time with one complete guide alone in its
// lot, so a schema error can be traced to one kind and version by the two SCOPED_TRACE values.
TEST_F(LoteGuiasTest, LotesDeInternacaoHonorarioEOdontologiaValidosEmCadaVersao)
{
    // One counter serves as both lot id and guide id. It moves on after each kind, so no key is
    // used twice in the database that the whole loop shares.
    int id = 100;
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        for (const char *tipo : {"RI", "HI", "OD"}) {
            SCOPED_TRACE(tipo);
            const QString t = QString::fromLatin1(tipo);
            const int idLote = lote(id, versao);
            // Kind and version make up the guide number, for example HI-430.
            const QString numero = QStringLiteral("%1-%2").arg(t).arg(versao);
            if (t == u"RI") guiaRI(id, idLote, versao, numero);
            if (t == u"HI") guiaHI(id, idLote, versao, numero);
            if (t == u"OD") guiaOD(id, idLote, versao, numero);
            ++id;
            const QString xml = escreveLote(t, idLote);
            SalvarMensagemDoTeste(xml, t + u'-' + QString::number(versao));
            // ErrosXSD gives the schema errors as text, so an empty string means the message is
            // valid. Comparing strings prints the errors themselves when the check fails.
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
            // Free texts are escaped; no empty date stands in for a missing one.
            EXPECT_FALSE(xml.contains(QStringLiteral("1899-12-30")));
            // The fixture's texts contain "& <" literally. Escaped, that becomes "&amp; &lt;", so
            // the raw sequence can show up only where a text was written unescaped.
            EXPECT_FALSE(xml.contains(QStringLiteral("& <")));
        }
    }
}

// Each case starts from complete guides and spoils one thing, so the expected message can have
// just one cause. Between them the cases cover NULL, a blank text and the date 1899-12-30, which
// must all count as absent, as well as deleted rows and a provider who cannot be identified.
TEST_F(LoteGuiasTest, GuiaSemODadoQueAMensagemExigeParaOLoteNomeandoAGuia)
{
    // Provider 5 has no CPF, no CNPJ and no code at the insurer. Putting this provider on a team
    // removes both ways of identifying the member, and the message is expected to give the name.
    prestador(5, QStringLiteral("Dr. Sem Registro"), {}, {});
    const struct {
        const char *tipo;
        const char *sql;   // on the stored guide 3 (:G)
        // The end of the expected sentence, placed after "falta" and followed by a full stop.
        const char *falta;
    } casos[] = {
        {"RI", "UPDATE GUIA SET DATA_AUTORIZACAO = NULL WHERE ID_GUIA = :G", "a data de autorização"},
        {"RI", "UPDATE GUIA SET SENHA_AUTORIZACAO = ' ' WHERE ID_GUIA = :G", "a senha de autorização"},
        {"RI", "UPDATE GUIA SET NRO_GUIA_ORIGEM = NULL WHERE ID_GUIA = :G", "o número da guia de solicitação de internação"},
        {"RI", "UPDATE GUIA SET DATAFIM_ATENDIMENTO = '1899-12-30' WHERE ID_GUIA = :G", "a data de fim do faturamento"},
        {"RI",
         "UPDATE GUIA_ITEM_EQUIPE SET ID_PROFISSIONAL = 5 WHERE ID_PROFISSIONAL = 4 AND ID_GUIA_ITEM IN "
         "(SELECT ID_GUIA_ITEM FROM GUIA_ITEM WHERE ID_GUIA = :G)",
         "o código na operadora ou o CPF de Dr. Sem Registro, da equipe do item 1"},
        {"HI", "UPDATE GUIA SET ID_LOCAL_ATEND = 1 WHERE ID_GUIA = :G",
         "o código na operadora ou o CNPJ do local de atendimento"},
        {"HI", "UPDATE GUIA SET ID_LOCAL_ATEND = NULL WHERE ID_GUIA = :G",
         "o código na operadora ou o CNPJ do local de atendimento"},
        {"HI",
         "DELETE FROM GUIA_ITEM_EQUIPE WHERE ID_GUIA_ITEM IN (SELECT ID_GUIA_ITEM FROM GUIA_ITEM WHERE ID_GUIA = :G "
         "AND SEQUENCIA = 2)",
         "o profissional do item 2"},
        {"HI",
         "UPDATE GUIA_ITEM_EQUIPE SET ID_PROFISSIONAL = 5 WHERE ID_PROFISSIONAL = 4 AND ID_GUIA_ITEM IN "
         "(SELECT ID_GUIA_ITEM FROM GUIA_ITEM WHERE ID_GUIA = :G AND SEQUENCIA = 2)",
         "o código na operadora ou o CPF de Dr. Sem Registro, da equipe do item 2"},
        {"HI", "DELETE FROM GUIA_ITEM WHERE ID_GUIA = :G", "um procedimento realizado"},
        {"HI", "UPDATE GUIA SET DATA_EMISSAO = NULL WHERE ID_GUIA = :G", "a data de emissão da guia"},
        {"OD", "DELETE FROM GUIA_ITEM WHERE ID_GUIA = :G", "um procedimento executado"},
        {"OD", "UPDATE GUIA_ITEM SET DATA = '1899-12-30' WHERE ID_GUIA = :G AND SEQUENCIA = 2",
         "a data de execução do item 2"},
        {"OD", "UPDATE GUIA SET TIPO_ATENDIMENTO_ODONTO = NULL WHERE ID_GUIA = :G", "o tipo de atendimento"},
        {"OD", "UPDATE ANEXO_SITUACAO_CLINICA SET CONDICAO_CLINICA = ' ' WHERE ID_GUIA = :G",
         "a situação clínica de um dente no anexo SI-G-1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        // The cases reuse the same ids, so the previous one is cleared first. Rows that point to
        // others go before the rows they point to: teeth, declarations and teams, then items,
        // guides and the lot.
        for (const char *tabela : {"ANEXO_SITUACAO_CLINICA", "GUIA_DECLARACOES", "GUIA_ITEM_EQUIPE", "GUIA_ITEM", "GUIA", "LOTE"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
        const QString tipo = QString::fromLatin1(c.tipo);
        lote(1, 430);
        // A good guide first: the lot stops at the second one all the same.
        for (const auto &[id, numero] : {std::pair{2, "G-0"}, std::pair{3, "G-1"}}) {
            // Both guides are built alike in lot 1, G-0 with id 2 and G-1 with id 3. The statement
            // below touches id 3 alone, so an error that named G-0 would be wrong.
            const QString n = QString::fromLatin1(numero);
            if (tipo == u"RI") guiaRI(id, 1, 430, n);
            if (tipo == u"HI") guiaHI(id, 1, 430, n);
            if (tipo == u"OD") guiaOD(id, 1, 430, n);
        }
        // The marker is replaced in the SQL text, so ":G" becomes 3 wherever it stands, including
        // inside the subqueries.
        exec(QString::fromLatin1(c.sql).replace(QStringLiteral(":G"), QStringLiteral("3")));
        try {
            escreveLote(tipo, 1);
            // Reached only if nothing was thrown. ADD_FAILURE records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "written";
        } catch (const EVelmorante &e) {
            // The whole sentence is compared, which pins the guide's number and the item number as
            // well as the missing field.
            EXPECT_EQ(e.message(), QStringLiteral("A guia G-1 não pode ser exportada: falta %1.").arg(QString::fromUtf8(c.falta)));
        }
    }
    // An empty lot of any of them is no message either.
    exec(QStringLiteral("DELETE FROM LOTE"));
    // No guide is put in lot 9, so the three kinds must give the same message, which names neither
    // lot nor guide.
    lote(9, 430);
    for (const char *tipo : {"RI", "HI", "OD"}) {
        try {
            escreveLote(QString::fromLatin1(tipo), 9);
            ADD_FAILURE() << tipo;
        } catch (const EVelmorante &e) {
            EXPECT_EQ(e.message(), QStringLiteral("O arquivo de guias está vazio"));
        }
    }
}

// qtdProc has two digits: 99 is written, 100 stops the lot naming the guide and the item.
TEST_F(LoteGuiasTest, QuantidadeOdontologicaAte99)
{
    // Tests both sides of the limit. The tables are cleared each time because the lot and guide
    // ids are the same in both rounds.
    for (const int quantidade : {99, 100}) {
        SCOPED_TRACE(quantidade);
        for (const char *tabela : {"ANEXO_SITUACAO_CLINICA", "GUIA_DECLARACOES", "GUIA_ITEM_EQUIPE", "GUIA_ITEM", "GUIA", "LOTE"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
        lote(1, 430);
        guiaOD(3, 1, 430, QStringLiteral("G-1"));
        // Only item 2 is changed; items 1 and 3 keep a quantity of 1, so the error must single out
        // the second line.
        exec(QStringLiteral("UPDATE GUIA_ITEM SET QUANTIDADE = ? WHERE ID_GUIA = 3 AND SEQUENCIA = 2"), {quantidade});
        if (quantidade == 99) {
            EXPECT_NO_THROW(escreveLote(QStringLiteral("OD"), 1));
            continue;
        }
        try {
            escreveLote(QStringLiteral("OD"), 1);
            ADD_FAILURE() << "written";
        } catch (const EVelmorante &e) {
            // The quantity is expected as a plain 100, without decimals.
            EXPECT_EQ(e.message(), QStringLiteral("A guia G-1 não pode ser exportada: a quantidade 100 do item 2 não é de 0 a 99."));
        }
    }
}

TEST_F(LoteGuiasTest, GuiaOdontologicaComSessentaDentesNaOrdemDaArcada)
{
    const int idLote = lote(1, 400);
    guiaOD(1, idLote, 400, QStringLiteral("OD-60"));
    // Drops the two teeth guiaOD stored, since all sixty are stored anew below and 11 and 21 would
    // otherwise appear twice.
    exec(QStringLiteral("DELETE FROM ANEXO_SITUACAO_CLINICA"));
    // The five letters are dealt out by position in the tooth list, i % 5: positions 0, 5 and 10
    // get A, position 59 gets R. The two checks at the end rely on this, tooth 11 expecting A and
    // tooth 89 expecting R.
    const QString condicoes = QStringLiteral("AEHCR");
    QList<std::pair<QString, QString>> linhas;
    QStringList esperado = DentesSituacaoInicial();
    // The rest of the test is built on this list, so a different length ends it here instead of
    // failing later with a confusing difference.
    ASSERT_EQ(esperado.size(), 60);
    // Stored backwards: the message lists them in the arcade's order all the same.
    for (int i = esperado.size() - 1; i >= 0; --i) linhas << std::pair{esperado[i], QString(condicoes[i % 5])};
    dentes(1, linhas);
    // A tooth marked with blanks only is no condition.
    exec(QStringLiteral("UPDATE ANEXO_SITUACAO_CLINICA SET CONDICAO_CLINICA = '  ' WHERE DENTE = '55'"));
    // The blank tooth is taken out of the expectation too, leaving 59 teeth in unchanged order.
    esperado.removeAll(QStringLiteral("55"));

    const QString xml = escreveLote(QStringLiteral("OD"), idLote);
    SalvarMensagemDoTeste(xml);
    EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(400)), QString());
    QStringList escritos;
    static const QRegularExpression dente(QStringLiteral("<ans:elementoDentario>(\\d+)</ans:elementoDentario>"));
    // The loop has no step of its own because it.next() moves the iterator. Matches come in
    // document order, so the comparison below checks the sequence as well as the set of teeth.
    for (auto it = dente.globalMatch(xml); it.hasNext();) escritos << it.next().captured(1);
    EXPECT_EQ(escritos, esperado);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:elementoDentario>11</ans:elementoDentario><ans:condicaoClinica>A<")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:elementoDentario>89</ans:elementoDentario><ans:condicaoClinica>R<")));
}

TEST_F(LoteGuiasTest, GuiaOdontologicaSemAnexoETotaisGravados)
{
    const int idLote = lote(1, 340);
    // The last argument leaves out the annex columns and its teeth.
    guiaOD(1, idLote, 340, QStringLiteral("OD-1"), false);
    // Teeth without an annex number are not a situation to send.
    dentes(1, {{QStringLiteral("11"), QStringLiteral("A")}});
    // A stale stored total gives way to the sum of the lines.
    exec(QStringLiteral("UPDATE GUIA SET TOTAL_SERVICOS = 999, QUANTIDADE_TOTAL_US = NULL WHERE ID_GUIA = 1"));
    const QString xml = escreveLote(QStringLiteral("OD"), idLote);
    EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(340)), QString());
    // The bare name is searched for, without brackets, so neither an opening nor an empty element
    // could slip through.
    EXPECT_FALSE(xml.contains(QStringLiteral("odontoInicial")));
    // Three lines of 12.5 US give 37.50, and 120 + 80 + 40 gives 240.00 in place of the stored
    // 999. The US total was set to NULL, so it too must come from the lines.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:qtdTotalUS>37.50</ans:qtdTotalUS><ans:valorTotalProc>240.00<")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:numeroTelefone>1133334444</ans:numeroTelefone>"
                                            "<ans:nomeTitular>Titular &amp; &lt;Filho&gt;</ans:nomeTitular>")));
}

// Calls the dental reader directly with datasets of its own, since a query that lacks the annex
// columns cannot be brought about through a stored lot.
TEST_F(LoteGuiasTest, ErroAoLerASituacaoInicialChegaAQuemEscreve)
{
    // An annex row without the columns of the situation is a real error, not "no annex".
    TbaseDatasetTISS guias(SQLGuiaBase() + QStringLiteral("G.ID_GUIA = :ID_GUIA"));
    TDatasetItensGuiaRavendilo itens;
    // This query gives one row with nothing but the guide's id, so an annex seems to exist while
    // its columns cannot be read.
    TbaseDatasetTISS anexo(QStringLiteral("SELECT G.ID_GUIA FROM GUIA G WHERE G.ID_GUIA = :ID_GUIA"));
    // The children are attached before the guide dataset is opened. They are not opened
    // separately, so opening the guide has to bring them along for its id.
    guias.AttachChildren(&itens);
    guias.AttachChildren(&anexo);
    guiaOD(1, lote(1, 430), 430);
    guias.Open({1});
    TGuiaOdonto g;
    TGuiaOdontoDatasetReader320 leitor;
    // The reader fills the object it is given here instead of returning one, so the target must be
    // set before Read.
    leitor.setGuiaOdonto(&g);
    EXPECT_THROW(leitor.Read(guias.DataSet(), itens.DataSet(), anexo.DataSet(), nullptr), EVelmorante);
    // With no annex row the guide is read without a situation.
    TbaseDatasetTISS semAnexo(QStringLiteral("SELECT G.ID_GUIA FROM GUIA G WHERE G.ID_GUIA = :ID_GUIA AND 1 = 0"));
    // The condition 1 = 0 makes this dataset empty for every guide. It is attached after the first
    // opening, so the guide dataset is opened again before the second read.
    guias.AttachChildren(&semAnexo);
    guias.Open({1});
    leitor.setGuiaOdonto(&g);
    EXPECT_NO_THROW(leitor.Read(guias.DataSet(), itens.DataSet(), semAnexo.DataSet(), nullptr));
    EXPECT_TRUE(g.SituacaoInicial.NumeroGuiaAnexo.isEmpty());
    // The same object was already used in the failed read. Exactly 3 procedures are expected, the
    // guide's own lines, so the second read must not add to what the first may have left.
    EXPECT_EQ(g.Procedimentos.Count(), 3);
}

// The annex-lot generator: cutting the annexes in no lot into lots of one
// insurer (100 initial dental situations, one annex of the other kinds),
// each lot stamped by the annex's own key and committed with its valid
// message and its file, or not at all; the annex writer wrappers and the
// annex printer.
#include "OperadoraTeste.h"
#include "SolicitacoesFixture.h"
#include "support/ServidorFirebird.h"
#include "support/EstacoesTeste.h"
#include "support/DiscoPequeno.h"

#include "exchange/AnexoUtilsRavendiloNovo.h"
#include "exchange/uDatasetAnexoRavendilo.h"
#include "exchange/uGeraLotesAnexos.h"
#include "models/udmLote.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSet>
#include <gtest/gtest.h>
#include <cmath>
#include <iostream>

using TipoAnexo = GerarAnexos::TTipoAnexo;

// With at most 100 initial situations a lot, 150 cannot fit in one lot, so the workstation tests
// have more than one lot to share out. ConfereEstacoes checks the totals against this same
// constant.
constexpr int kSituacoes = 150;
// A lot takes a single radiotherapy annex, so these eight annexes must end in eight lots, however
// the workstations divide them.
constexpr int kRadioterapias = 8;

// Adds to the request fixture the steps the tests share: creating many initial situations, running
// the generator for one kind, reading a lot's stored message, and checking a refusal or the joint
// result of several workstations. A refused lot is told by IdLote 0 and a text in Erro, a written
// one by a positive IdLote and an empty Erro.
class GeraLotesAnexosTest : public SolicitacoesTest {
protected:
    // Every annex in exactly one lot, every lot with its message holding exactly its annexes.
    void ConfereEstacoes(const QList<TestEnv::SaidaEstacao> &saidas)
    {
        // Every process must have finished and returned 0 before its printed lines mean anything.
        // A failure shows its output, since its own test report is not part of this process.
        for (const auto &s : saidas) {
            EXPECT_TRUE(s.terminou);
            EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
        }
        EXPECT_EQ(TestEnv::LinhasCom(saidas, QStringLiteral("ERRO ")), QStringList());
        QSet<int> ids;
        int sid = 0, rad = 0;
        // LinhasCom gives the lines that have the prefix, with the prefix cut off. A station
        // printing "LOTE SID 12 100" arrives here as "SID 12 100": kind, lot key and number of
        // annexes.
        const QStringList gerados = TestEnv::LinhasCom(saidas, QStringLiteral("LOTE "));
        for (const QString &l : gerados) {
            const QStringList p = l.split(u' ');
            const int id = p[1].toInt(), n = p[2].toInt();
            ids << id;
            (p[0] == u"SID" ? sid : rad) += n;
            // The lot is read from the shared database and not from the station's file, so this
            // checks what was committed and visible to another process.
            const QString xml = scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {id}).toString();
            SalvarMensagemDoTeste(xml, p[0] + u'-' + p[1]);
            // The lot of an initial situation is stamped on the guide itself, in ID_LOTE_SI,
            // because its data lives in GUIA. A radiotherapy annex has its own row and is stamped
            // there. The number printed, the rows stamped and the elements in the message must
            // agree; an annex stolen by the other station after the message was written would make
            // the first two differ.
            const QString sqlContagem = p[0] == u"SID" ? QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE_SI = ?")
                                                       : QStringLiteral("SELECT COUNT(*) FROM GUIA_ANEXO_RAD WHERE ID_LOTE = ?");
            EXPECT_EQ(scalar(sqlContagem, {id}).toInt(), n);
            EXPECT_EQ(int(xml.count(p[0] == u"SID" ? QStringLiteral("<ans:anexoSituacaoInicial>")
                                                   : QStringLiteral("<ans:anexoSolicitacaoRadio>"))),
                      n);
        }
        // The set drops repeated keys, so a smaller set than the list of lines means that two
        // stations reported the same lot.
        EXPECT_EQ(ids.size(), gerados.size()) << gerados.join(u',').toStdString();
        // The sums catch an annex that went into two lots (the sum is too high) or was skipped by
        // both stations (too low).
        EXPECT_EQ(sid, kSituacoes);
        EXPECT_EQ(rad, kRadioterapias);
        // A guide with a blank ANEXO_NRO_GUIA has no initial situation and rightly stays without a
        // lot, so it is left out of the count.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE COALESCE(ID_LOTE_SI, 0) = 0 "
                                          "AND COALESCE(TRIM(ANEXO_NRO_GUIA), '') <> ''"))
                      .toInt(),
                  0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ANEXO_RAD WHERE COALESCE(ID_LOTE, 0) = 0")).toInt(), 0);
        // As many rows as reported lots: a rolled back attempt must not leave a lot that no
        // station announced.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), gerados.size());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE XML IS NULL")).toInt(), 0);
    }

    QString pasta() const { return QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO")); }
    // Runs the generator as a user would, into the test's folder. With no list given it takes what
    // Seleciona finds at that moment; a list that is given, even an empty one, is used as it
    // stands. Each written file is also handed to SalvarMensagemDoTeste, while a refused lot has
    // an empty Arquivo and is passed over.
    QList<TLoteAnexoGerado> gera(TipoAnexo tipo, std::optional<QList<TAnexoParaLote>> anexos = std::nullopt)
    {
        TGeraLotesAnexos g(tipo);
        g.Pasta = pasta();
        const QList<TLoteAnexoGerado> lotes = g.Gerar(anexos ? *anexos : g.Seleciona());
        for (const TLoteAnexoGerado &l : lotes)
            if (!l.Arquivo.isEmpty()) SalvarMensagemDoTeste(LerArquivoMensagem(l.Arquivo), g.Codigo() + u'-' + QString::number(l.IdLote));
        return lotes;
    }
    QString xmlDoLote(int id) { return scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {id}).toString(); }
    // GEN_ID with a step of 0 reads the generator without advancing it. Firebird generators work
    // outside transactions, so a rollback does not give a number back: an equal value before and
    // after proves that none was taken by a refused lot.
    qint64 sequencia() { return scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(); }
    // The annex lot of guide Guia's annex (table TabelaAnexo) and the request
    // that carries it: refused with Recusa before numbering (no lot, the
    // sequence as it was, the annex in no lot), or, Recusa null, written with
    // Escrito and valid for the version. The lot's XML, or empty.
    QString loteRecusadoOuEscrito(const QList<TLoteAnexoGerado> &Lotes, int Guia, int Versao, const char *Recusa,
                                  const char *Escrito, qint64 SequenciaAntes, const QString &TabelaAnexo)
    {
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // QString. The checks that must stop here are therefore written out as ADD_FAILURE and a
        // return, which also keeps Lotes[0] from being read in an empty list.
        if (Lotes.size() != 1) {
            ADD_FAILURE() << Lotes.size() << " lots";
            return {};
        }
        if (!Recusa) {
            if (Lotes[0].IdLote <= 0) {
                ADD_FAILURE() << Lotes[0].Erro.toStdString();
                return {};
            }
            // The expected text is looked for in both outputs, the stored lot and the guide's own
            // request, as the two must write the same value in the same way.
            const QString xml = xmlDoLote(Lotes[0].IdLote);
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(Versao)), QString());
            EXPECT_TRUE(xml.contains(QLatin1String(Escrito))) << xml.toStdString();
            EXPECT_TRUE(mensagemDaGuia(Guia).contains(QLatin1String(Escrito)));
            return xml;
        }
        EXPECT_EQ(Lotes[0].IdLote, 0);
        // Recusa holds accented letters and is decoded as UTF-8, while Escrito is plain ASCII and
        // can be compared as Latin-1.
        EXPECT_TRUE(Lotes[0].Erro.contains(QString::fromUtf8(Recusa))) << Lotes[0].Erro.toStdString();
        // A message that fails the schema check is refused with a text that names the schema. Its
        // absence shows that the field check caught the value first and could name the field as
        // the user knows it.
        EXPECT_FALSE(Lotes[0].Erro.contains(QStringLiteral("schema"))) << Lotes[0].Erro.toStdString();
        EXPECT_EQ(sequencia(), SequenciaAntes);
        // Counts the whole table, so the caller must have removed the lots of earlier cases.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
        // The query has no WHERE and reads one row, so it holds only while TabelaAnexo has the
        // single annex of the current case. Callers empty the table before they create it.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM %1").arg(TabelaAnexo)).toInt(), 0);
        // The request that carries the annex is refused alike.
        try {
            const QString xml = mensagemDaGuia(Guia);
            ADD_FAILURE() << "written: " << xml.toStdString();
        } catch (const EVelmorante &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(Recusa))) << e.message().toStdString();
        }
        return {};
    }
    int lotesSemXml() { return scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE XML IS NULL")).toInt(); }
    QString nomeOperadora() const { return QStringLiteral("005711-Op 005711"); }
    // n dental requests with their initial situation, numbered prefix + index.
    void situacoes(int primeiro, int n, const QString &prefixo = QStringLiteral("SO-"))
    {
        // One transaction for the whole batch, so that the guides appear together and a failure in
        // the middle leaves none of them.
        Transaction tr(GetConfig().Conexao());
        // The index serves both as the guide's key and, padded to three digits, as the end of its
        // number: guide 7 with the prefix "SO-" is "SO-007", and guide 1 with "12-" is "12-001".
        // Ranges used in one test must not overlap.
        for (int i = primeiro; i < primeiro + n; ++i) guiaSO(i, 430, prefixo + QString::number(i).rightJustified(3, u'0'));
        tr.commit();
    }
};

TEST_F(GeraLotesAnexosTest, CentoECinquentaSituacoesIniciaisDaoLotesDeCemECinquenta)
{
    situacoes(1, 150);
    // A guide of the same kind, created without its initial situation. Its key lies well past 1 to
    // 150, and it must be in neither lot.
    guiaSO(200, 430, QStringLiteral("SO-sem-anexo"), false);
    const auto lotes = gera(TipoAnexo::tpSID);
    ASSERT_EQ(lotes.size(), 2);
    // 150 annexes of one insurer at 100 a lot: the first lot is filled and the second takes the
    // remaining 50.
    const int tamanhos[] = {100, 50};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TLoteAnexoGerado &l = lotes[i];
        EXPECT_EQ(l.Erro, QString());
        // Fatal, because the file name and the queries below are built from this key.
        ASSERT_GT(l.IdLote, 0);
        EXPECT_EQ(l.Anexos.size(), tamanhos[i]);
        // The name joins the kind, the insurer and the lot's key padded to nine digits, so lot 12
        // ends in "000000012.xml". A lot of many annexes has no single annex number to be named
        // by, unlike the radiotherapy files.
        EXPECT_EQ(QFileInfo(l.Arquivo).fileName(),
                  QStringLiteral("ANEXOSID") + nomeOperadora() + QString::number(l.IdLote).rightJustified(9, u'0') + QStringLiteral(".xml"));
        EXPECT_EQ(QFileInfo(l.Arquivo).absolutePath(), QDir(pasta()).absolutePath());
        const QString xml = xmlDoLote(l.IdLote);
        EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(430)), QString());
        EXPECT_EQ(entre(xml, QStringLiteral("numeroLote")), QString::number(l.IdLote));
        EXPECT_EQ(ocorrencias(xml, QStringLiteral("anexoSituacaoInicial")), tamanhos[i]);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_LOTE_SI = ?"), {l.IdLote}).toInt(), tamanhos[i]);
    }
    // The guides themselves stay out of any lot of guides; the one without an annex is not taken.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE COALESCE(ID_LOTE, 0) <> 0")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE_SI, 0) FROM GUIA WHERE ID_GUIA = 200")).toInt(), 0);
    // A new selection finds nothing: stamped annexes are no longer offered, so running the
    // generator twice does not send them twice.
    EXPECT_TRUE(TGeraLotesAnexos(TipoAnexo::tpSID).Seleciona().isEmpty());
}

// Each annex is its own lot and file, even two on one guide; a number that
// two guides of one insurer share does not overwrite the other's file.
TEST_F(GeraLotesAnexosTest, TresRadioterapiasDaoTresLotesETresArquivos)
{
    guiaA(1, 430, QStringLiteral("A-1"));
    guiaA(2, 430, QStringLiteral("A-2"));
    anexoRAD(1, QStringLiteral("R-1"));
    anexoRAD(1, QStringLiteral("R/2"));
    // Repeats the number of guide 1's first annex. Both files would take the same name, which is
    // the collision checked at the end.
    anexoRAD(2, QStringLiteral("R-1"));
    const auto lotes = gera(TipoAnexo::tpRAD);
    ASSERT_EQ(lotes.size(), 3);
    QSet<int> ids;
    QStringList nomes;
    for (const TLoteAnexoGerado &l : lotes) {
        EXPECT_EQ(l.Erro, QString());
        // Fatal, since Anexos[0] is read below to find the annex's number and guide.
        ASSERT_EQ(l.Anexos.size(), 1);
        ids << l.IdLote;
        nomes << QFileInfo(l.Arquivo).fileName();
        const QString xml = xmlDoLote(l.IdLote);
        EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(430)), QString());
        EXPECT_EQ(ocorrencias(xml, QStringLiteral("anexoSolicitacaoRadio")), 1);
        EXPECT_EQ(entre(xml, QStringLiteral("numeroGuiaAnexo")), l.Anexos[0].Numero);
        // Stamped by its own key: the other annex of the guide keeps its own lot.
        EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA_ANEXO_RAD WHERE CODIGO = ? AND NUMERO = ?"),
                         {l.Anexos[0].IdGuia, l.Anexos[0].Numero})
                      .toInt(),
                  l.IdLote);
    }
    EXPECT_EQ(ids.size(), 3);
    const QString base = QStringLiteral("ANEXORAD") + nomeOperadora();
    // The first file keeps the plain name and the later one gets its lot's key as a suffix. If the
    // third lot is 3, the names are "R-1.xml" and "R-1-000000003.xml" after the common start.
    const QString repetido = base + QStringLiteral("R-1-") + QString::number(lotes[2].IdLote).rightJustified(9, u'0') + QStringLiteral(".xml");
    // The slash of "R/2" becomes "#", as it would otherwise be taken for a folder. The list is
    // compared in order, so it also checks that lots come out in the order of the annexes.
    EXPECT_EQ(nomes, (QStringList{QString(base + QStringLiteral("R-1.xml")), QString(base + QStringLiteral("R#2.xml")), repetido}));
    // Counts the files really present: two lots writing one name would leave two files while
    // reporting three.
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files).size(), 3);
}

// Filtra works on a list already selected and does not go back to the database. The five guides
// are numbered "12-001", "123002", "312003", "12' OR '1'='1004" and "1-2", so that a match by
// start, by content and by digits alone would each give a different answer.
TEST_F(GeraLotesAnexosTest, FiltroPeloInicioDoNumeroDaGuiaEPelaOperadora)
{
    situacoes(1, 1, QStringLiteral("12-"));
    situacoes(2, 1, QStringLiteral("123"));
    situacoes(3, 1, QStringLiteral("312"));
    // A number holding quotes and SQL words must be compared as ordinary characters: it matches by
    // its start and does not widen the result.
    situacoes(4, 1, QStringLiteral("12' OR '1'='1"));
    guiaSO(5, 430, QStringLiteral("1-2"));
    const int outra = operadora(QStringLiteral("999701"), 430);
    // Moves "123002" to a second insurer, so that the filter by insurer has something to separate
    // and the generator must split its lots.
    exec(QStringLiteral("UPDATE GUIA SET ID_OPERADORA = ? WHERE ID_GUIA = 2"), {outra});
    TGeraLotesAnexos g(TipoAnexo::tpSID);
    const QList<TAnexoParaLote> todas = g.Seleciona();
    ASSERT_EQ(todas.size(), 5);
    auto guias = [](const QList<TAnexoParaLote> &l) {
        QStringList r;
        for (const TAnexoParaLote &a : l) r << a.NroGuiaPrestador;
        r.sort();
        return r;
    };
    // An insurer of 0 takes guides of either one, and the blanks around the typed text are
    // ignored. "312003" contains 12 but does not start with it, and "1-2" is not read as 12 by
    // dropping the hyphen. The expected order is that of the sort in the lambda, where the quote
    // comes before the hyphen and the hyphen before digits.
    EXPECT_EQ(guias(TGeraLotesAnexos::Filtra(todas, 0, QStringLiteral(" 12 "))),
              (QStringList{QStringLiteral("12' OR '1'='1004"), QStringLiteral("12-001"), QStringLiteral("123002")}));
    EXPECT_EQ(guias(TGeraLotesAnexos::Filtra(todas, outra, QStringLiteral("12"))), QStringList{QStringLiteral("123002")});
    EXPECT_EQ(guias(TGeraLotesAnexos::Filtra(todas, 0, QStringLiteral("12' OR '1'='1"))),
              QStringList{QStringLiteral("12' OR '1'='1004")});

    // The filter leaves three annexes, far below the limit of 100. They still make two lots, two
    // annexes for the first insurer and one for the second, because a lot does not mix insurers.
    const auto lotes = gera(TipoAnexo::tpSID, TGeraLotesAnexos::Filtra(todas, 0, QStringLiteral("12")));
    ASSERT_EQ(lotes.size(), 2);   // one a insurer
    // What the filter left out must remain free for a later run. The inner query fixes the order
    // in which LIST joins the numbers.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(NRO_GUIA_PRESTADOR, ',') FROM (SELECT NRO_GUIA_PRESTADOR FROM GUIA "
                                    "WHERE COALESCE(ID_LOTE_SI, 0) = 0 ORDER BY NRO_GUIA_PRESTADOR)"))
                  .toString(),
              QStringLiteral("1-2,312003"));
}

// A lot that cannot be written is rolled back alone: the lots before and
// after it stay, its annex is free again, and no lot is left without message.
TEST_F(GeraLotesAnexosTest, FalhaNoSegundoLoteDeixaOPrimeiroGravado)
{
    guiaA(1, 430, QStringLiteral("A-1"));
    anexoRAD(1, QStringLiteral("R-1"));
    anexoRAD(1, QStringLiteral("R-2"));
    anexoRAD(1, QStringLiteral("R-3"));
    // Takes away a date the message requires, from the middle annex, so that there is a good lot
    // both before and after the failing one.
    exec(QStringLiteral("UPDATE GUIA_ANEXO_RAD SET RAD_DATA_INICIO = NULL WHERE NUMERO = 'R-2'"));
    const auto lotes = gera(TipoAnexo::tpRAD);
    ASSERT_EQ(lotes.size(), 3);
    EXPECT_GT(lotes[0].IdLote, 0);
    // The failed lot keeps its place in the result, with no key and with its reason, so that the
    // caller can tell which annex it was. The lots are counted as three although two were stored.
    EXPECT_EQ(lotes[1].IdLote, 0);
    EXPECT_TRUE(lotes[1].Erro.contains(
        QStringLiteral("falta a data prevista do início no anexo R-2 (campo \"38 - Dt. Prevista para Início da Administração:\")")))
        << lotes[1].Erro.toStdString();
    EXPECT_TRUE(lotes[1].Arquivo.isEmpty());
    EXPECT_GT(lotes[2].IdLote, 0);
    // The stamp was undone together with the lot's row. This is what lets the same annex be
    // selected again further down, once its data is corrected.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA_ANEXO_RAD WHERE NUMERO = 'R-2'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 2);
    EXPECT_EQ(lotesSemXml(), 0);
    // Two files for three attempts: the folder must match the committed lots.
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files).size(), 2);
    // A transaction left open after the error would keep later work on this connection from being
    // committed on its own.
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
    // Erros picks the failed lots alone and puts the insurer's name before each reason, since the
    // annex number by itself need not be unique between insurers.
    EXPECT_EQ(TGeraLotesAnexos::Erros(lotes), QStringList{QString(nomeOperadora() + QStringLiteral(": ") + lotes[1].Erro)});

    // A message the schema refuses (an image code outside its list) is not
    // stored either: the check runs before the commit.
    exec(QStringLiteral("UPDATE GUIA_ANEXO_RAD SET RAD_DATA_INICIO = '2026-12-01', DIAG_IMAGEM = 9 WHERE NUMERO = 'R-2'"));
    // The two good lots have already advanced the sequence, so the comparison starts from its
    // present value and not from a fixed number.
    const qint64 antes = scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong();
    const auto recusado = gera(TipoAnexo::tpRAD);
    // R-1 and R-3 are in lots by now, so the corrected R-2 is the one annex left to select.
    ASSERT_EQ(recusado.size(), 1);
    EXPECT_EQ(recusado[0].IdLote, 0);
    // Named by the annex and the element, and refused before it took a number.
    EXPECT_TRUE(recusado[0].Erro.contains(QStringLiteral("a mensagem é inválida pelo schema TISS 4.03.00, no anexo R-2, no elemento "
                                                         "mensagemTISS/prestadorParaOperadora/loteAnexos/AnexosGuiasTISS/"
                                                         "anexoSolicitacaoRadio/")))
        << recusado[0].Erro.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong(), antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 2);
}

// Initial situations enough for a lot file of more than two pages.
constexpr int kAnexosNoDisco = 12;

// The annex lot on a full disk (no room, one page, almost the room its file
// needs): refused with the file's path and "disco cheio", no file nor
// temporary file left, no lot committed and no annex stamped with one.
TEST_F(GeraLotesAnexosTest, DiscoCheioRecusaOLoteSemDeixarArquivoNemLote)
{
    // The test needs a small disk of its own to fill. Where that cannot be set up it is skipped
    // with the reason given, and does not count as a failure.
    const QString sem = TestEnv::SemDiscoPequeno();
    if (!sem.isEmpty()) GTEST_SKIP() << sem.toStdString();
    QTemporaryDir d;
    const QList<qint64> livres{0, 4096, -1};   // -1: the lot file's size, less than a page
    for (int i = 0; i < livres.size(); ++i) {
        SCOPED_TRACE(livres[i]);
        // Each round has its own two ranges of twelve guides: 100 to 111 and 115 to 126, then 130
        // to 141 and 145 to 156, and so on. They do not touch, so the annexes refused in one round
        // stay free without disturbing the next.
        const int ref = 100 + 30 * i, alvo = ref + 15;
        // The round's number is part of the prefix. The child filters by it, and so does not take
        // the refused annexes of earlier rounds, which are still waiting for a lot.
        situacoes(ref, kAnexosNoDisco, QStringLiteral("REF%1-").arg(i));
        situacoes(alvo, kAnexosNoDisco, QStringLiteral("ALVO%1-").arg(i));
        const QString disco = d.filePath(QString::number(i));
        // The work is done in a separate process that sees the small disk. The amount to leave
        // free, the roomy folder and the two prefixes travel to it as environment variables, and
        // its findings come back as printed lines.
        const auto s = TestEnv::RodaEmDiscoPequeno(QStringLiteral("GeraLotesAnexosDisco.DISABLED_Gera"), disco, 512 * 1024,
                                                   folder.databasePath(),
                                                   {{QStringLiteral("DISCO_LIVRE"), QString::number(livres[i])},
                                                    {QStringLiteral("GERA_LOTES_PASTA"), pasta()},
                                                    {QStringLiteral("GERA_LOTES_REFERENCIA"), QStringLiteral("REF%1-").arg(i)},
                                                    {QStringLiteral("GERA_LOTES_ALVO"), QStringLiteral("ALVO%1-").arg(i)}});
        ASSERT_TRUE(s.terminou);
        ASSERT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
        const QStringList erros = TestEnv::LinhasCom({s}, QStringLiteral("ERRO "));
        ASSERT_EQ(erros.size(), 1) << s.saida.toStdString();
        EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + disco + u'/')) << erros[0].toStdString();
        EXPECT_TRUE(erros[0].endsWith(QStringLiteral(": disco cheio"))) << erros[0].toStdString();
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("LOTES ")), QStringList{QStringLiteral("0")});
        // One name is expected in the listing, which includes hidden files. A half-written message
        // or a temporary file would appear beside it.
        EXPECT_EQ(TestEnv::LinhasCom({s}, QStringLiteral("DISCO ")), QStringList{QStringLiteral(".enchimento")});
        // The reference lots only: the refused one left no row and no stamp.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), i + 1);
        // The guides of this round's second batch, by key: every one of the twelve must be without
        // a lot.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA BETWEEN ? AND ? AND COALESCE(ID_LOTE_SI, 0) = 0"),
                         {alvo, alvo + kAnexosNoDisco - 1})
                      .toInt(),
                  kAnexosNoDisco);
        EXPECT_EQ(lotesSemXml(), 0);
    }
}

// The child half of the test above. The DISABLED_ prefix keeps GoogleTest from running it with the
// others; the parent asks for it by name. It checks its own preparation with ASSERT, which makes
// its exit code non-zero, and leaves the judgement of the refusal to the parent, through the lines
// it prints.
TEST(GeraLotesAnexosDisco, DISABLED_Gera)
{
    // Started by hand, outside the small disk or without a database to connect to, it has nothing
    // to work on and skips.
    const QString disco = TestEnv::PastaDiscoPequeno();
    if (disco.isEmpty() || !TestEnv::ConectaEstacao()) GTEST_SKIP();
    auto gera = [](const QString &pasta, const QString &inicio) {
        TGeraLotesAnexos g(TipoAnexo::tpSID);
        g.Pasta = pasta;
        return g.Gerar(TGeraLotesAnexos::Filtra(g.Seleciona(), 0, inicio));
    };
    // A lot like the refused one, written where there is room, gives its file's size.
    const auto referencia = gera(qEnvironmentVariable("GERA_LOTES_PASTA"), qEnvironmentVariable("GERA_LOTES_REFERENCIA"));
    ASSERT_EQ(referencia.size(), 1);
    ASSERT_EQ(referencia[0].Erro, QString());
    ASSERT_EQ(referencia[0].Anexos.size(), kAnexosNoDisco);
    const qint64 tamanho = QFileInfo(referencia[0].Arquivo).size();
    // Ensures that the third round differs from the second: with more than two pages, the room
    // computed below is at least 8192 bytes and not the single page already tried.
    ASSERT_GT(tamanho, 8192);
    qint64 livre = qEnvironmentVariableIntValue("DISCO_LIVRE");
    // The largest whole number of pages that is still smaller than the file. For 10000 bytes it is
    // 9999 / 4096 = 2 pages, or 8192. The 1 taken off matters when the size is an exact multiple:
    // 12288 gives 8192, where without it the file would just fit.
    if (livre < 0) livre = (tamanho - 1) / 4096 * 4096;
    // Done after the reference lot and before the second one, as the amount to leave depends on
    // the size just measured.
    ASSERT_TRUE(TestEnv::DeixaLivre(disco, livre));
    int gravados = 0;
    for (const TLoteAnexoGerado &l : gera(disco, qEnvironmentVariable("GERA_LOTES_ALVO"))) {
        if (!l.Erro.isEmpty()) std::cout << "ERRO " << l.Erro.toStdString() << std::endl;
        // Counts keys, not results: the refused lot is in the list as well, with key 0.
        if (l.IdLote) ++gravados;
    }
    std::cout << "LOTES " << gravados << std::endl;
    // Hidden files are asked for explicitly, since QDir leaves them out otherwise and a leftover
    // whose name starts with a dot would go unseen.
    std::cout << "DISCO " << QDir(disco).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString() << std::endl;
    TestEnv::DesconectaEstacao();
}

// One lot of each kind: valid against its version's schema, its real kind
// code, its insurer's endpoint for annex lots, and listed by the manager's query.
TEST_F(GeraLotesAnexosTest, UmLoteValidoDeCadaTipo)
{
    // The insurer needs an endpoint for annex lots, because the selection below is expected to
    // mark its annexes with WebServices.
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Anexo"), QStringLiteral("https://127.0.0.1:1/anexo"));
    const int a = guiaA(1, 430, QStringLiteral("A-1"));
    anexoQUI(a, QStringLiteral("Q-1"), 2);
    anexoRAD(a, QStringLiteral("R-1"), 1);
    anexoOPME(a, QStringLiteral("O-1"), 2);
    guiaSO(2, 430, QStringLiteral("SO-1"));
    // A known start for the sequence: the first message written must carry 41 and the fourth 44.
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 40);
    const struct {
        TipoAnexo tipo;
        const char *codigo, *elemento;
    } casos[] = {{TipoAnexo::tpQUI, "QUI", "anexoSolicitacaoQuimio"},
                 {TipoAnexo::tpRAD, "RAD", "anexoSolicitacaoRadio"},
                 {TipoAnexo::tpOPM, "OPM", "anexoSolicitacaoOPME"},
                 {TipoAnexo::tpSID, "SID", "anexoSituacaoInicial"}};
    int sequencia = 40;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const QList<TAnexoParaLote> anexos = TGeraLotesAnexos(c.tipo).Seleciona();
        ASSERT_EQ(anexos.size(), 1);
        EXPECT_EQ(anexos[0].Anexo, QLatin1String(c.codigo));
        EXPECT_TRUE(anexos[0].WebServices);
        // Passes on the very list that was examined, so that the lot is made from it and not from
        // a second selection.
        const auto lotes = gera(c.tipo, anexos);
        ASSERT_EQ(lotes.size(), 1);
        ASSERT_GT(lotes[0].IdLote, 0) << lotes[0].Erro.toStdString();
        const QString xml = LerArquivoMensagem(lotes[0].Arquivo);
        // The file and the database hold the same message; white space at the ends is the one
        // difference tolerated.
        EXPECT_EQ(xml.trimmed(), xmlDoLote(lotes[0].IdLote));
        EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(430)), QString());
        EXPECT_EQ(entre(xml, QStringLiteral("tipoTransacao")), QStringLiteral("ENVIO_ANEXO"));
        // Advances by one a lot, with no gaps: validating and writing a message takes a single
        // number.
        EXPECT_EQ(entre(xml, QStringLiteral("sequencialTransacao")), QString::number(++sequencia));
        EXPECT_EQ(ocorrencias(xml, QLatin1String(c.elemento)), 1);
        const QList<TArquivoEnvio> envios = TGeraLotesAnexos::Envios(lotes);
        ASSERT_EQ(envios.size(), 1);
        EXPECT_EQ(envios[0].IdOperadora, idOperadora);
        TdmLote lista;
        lista.OpenAllInnerAnexos();
        bool achou = false;
        // Walks through the whole listing, as it also holds the lots of the kinds already done.
        // The flag is needed because an absent lot would otherwise leave the loop without checking
        // anything.
        for (Dataset &d = lista.DataSet(); !d.Eof(); d.Next())
            if (d.FieldByName(QStringLiteral("ID_LOTE")).AsInteger() == lotes[0].IdLote) {
                achou = true;
                EXPECT_EQ(d.FieldByName(QStringLiteral("TIPO_ANEXO")).AsString(), QLatin1String(c.codigo));
            }
        EXPECT_TRUE(achou);
    }
}

// The generator in every version: one lot of each kind, written in the
// version of its annexes, valid against that version's schema, numbered.
TEST_F(GeraLotesAnexosTest, UmLoteDeCadaTipoEmCadaVersao)
{
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 0);
    int id = 0, sequencia = 0;
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        // The version is part of each number, which keeps the numbers apart while the guides of
        // all versions gather in the same database.
        const QString v = QString::number(versao);
        const int a = guiaA(++id, versao, QStringLiteral("A-") + v);
        anexoQUI(a, QStringLiteral("Q-") + v, 1);
        anexoRAD(a, QStringLiteral("R-") + v, 1);
        anexoOPME(a, QStringLiteral("O-") + v, 1);
        guiaSO(++id, versao, QStringLiteral("SO-") + v);
        const struct {
            TipoAnexo tipo;
            const char *elemento;
        } casos[] = {{TipoAnexo::tpQUI, "anexoSolicitacaoQuimio"},
                     {TipoAnexo::tpRAD, "anexoSolicitacaoRadio"},
                     {TipoAnexo::tpOPM, "anexoSolicitacaoOPME"},
                     {TipoAnexo::tpSID, "anexoSituacaoInicial"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.elemento);
            // One lot again in every round, although the tables keep growing: the annexes of
            // earlier versions are already stamped and are not selected.
            const auto lotes = gera(c.tipo);
            ASSERT_EQ(lotes.size(), 1);
            ASSERT_GT(lotes[0].IdLote, 0) << lotes[0].Erro.toStdString();
            const QString xml = xmlDoLote(lotes[0].IdLote);
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
            EXPECT_EQ(ocorrencias(xml, QLatin1String(c.elemento)), 1);
            // The sequence does not restart with the version or the kind. It starts at 0, so after
            // two versions it stands at 8.
            EXPECT_EQ(entre(xml, QStringLiteral("sequencialTransacao")), QString::number(++sequencia));
        }
    }
}

// What an annex lacks is named with the caption of its field on the annex's
// screen, the lot left unmade and unnumbered.
TEST_F(GeraLotesAnexosTest, FaltaNomeadaPelaLegendaDoCampoNaTela)
{
    const int a = guiaA(1, 430, QStringLiteral("A-1"));
    anexoQUI(a, QStringLiteral("Q-1"), 1);
    anexoRAD(a, QStringLiteral("R-1"), 1);
    anexoOPME(a, QStringLiteral("O-1"), 1);
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 70);
    const struct {
        TipoAnexo tipo;
        const char *sql, *esperado;
    } casos[] = {
        {TipoAnexo::tpQUI, "UPDATE GUIA_ANEXO_QUI SET DIAG_PLANO_TERAPEUTICO = ' '",
         "falta o plano terapêutico no anexo Q-1 (campo \"29 - Plano Teraêutico:\")"},
        {TipoAnexo::tpOPM, "UPDATE GUIA_ANEXO_OPME SET JUSTIFICATIVA = NULL",
         "falta a justificativa técnica no anexo O-1 (campo \"12 - Justificativa Técnica:\")"},
        {TipoAnexo::tpRAD, "UPDATE GUIA_ANEXO_RAD SET RAD_DATA_INICIO = NULL",
         "falta a data prevista do início no anexo R-1 (campo \"38 - Dt. Prevista para Início da Administração:\")"},
    };
    // The updates have no WHERE, as each table holds one annex. Each case spoils its own kind, so
    // the refusals do not depend on one another.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        exec(QString::fromLatin1(c.sql));
        const auto lotes = gera(c.tipo);
        ASSERT_EQ(lotes.size(), 1);
        EXPECT_EQ(lotes[0].IdLote, 0);
        EXPECT_TRUE(lotes[0].Erro.contains(QString::fromUtf8(c.esperado))) << lotes[0].Erro.toStdString();
    }
    // Checked once after the three refusals: had any of them taken a number, the sequence would
    // stand above 70.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(), 70);
}

// An OPME quantity is a whole number of up to three digits in every version,
// its value eight or ten digits of which two decimals by version: what they
// cannot carry, stored, is refused before numbering, naming the annex, its
// item and the field, never rounded, in the annex lot and in the request that
// carries the annex.
TEST_F(GeraLotesAnexosTest, QuantidadeDeOPMEQueAMensagemNaoLevaRecusadaAntesDeNumerar)
{
    // Of recusa and escrito one is null in each row, and that decides what loteRecusadoOuEscrito
    // expects. Limits are tried from both sides: 1000 is refused and 999 is written, and
    // 99999999.99 is refused in 4.01.00 but written in 4.20 style versions that carry ten digits.
    // The number 430 stands for version 4.03.00, and 322 for 3.02.02.
    const struct {
        int versao;
        const char *coluna, *valor, *recusa, *escrito;
    } casos[] = {
        {430, "QUANTIDADE", "2.5", "no anexo O-1, item 2, Quantidade deve ser um número inteiro na versão 4.03.00 da TISS (2.5)", nullptr},
        {320, "QUANTIDADE", "0.3333", "no anexo O-1, item 2, Quantidade deve ser um número inteiro na versão 3.02.00 da TISS (0.3333)", nullptr},
        {410, "QUANTIDADE", "1000", "no anexo O-1, item 2, Quantidade acima do máximo de 999 na versão 4.01.00 da TISS (1000)", nullptr},
        {350, "QUANTIDADE", "999", nullptr, "<ans:quantidadeSolicitada>999</ans:quantidadeSolicitada>"},
        {350, "VALOR", "10.005", "no anexo O-1, item 2, Valor tem mais de 2 casas decimais na versão 3.05.00 da TISS (10.005)", nullptr},
        {430, "VALOR", "-10", "no anexo O-1, item 2, Valor não pode ser negativo (-10.00)", nullptr},
        {410, "VALOR", "99999999.99",
         "no anexo O-1, item 2, Valor acima do máximo de 999.999,99 na versão 4.01.00 da TISS (99999999.99)", nullptr},
        {420, "VALOR", "99999999.99", nullptr, "<ans:valorSolicitado>99999999.99</ans:valorSolicitado>"},
        {322, "VALOR", "999999.99", nullptr, "<ans:valorSolicitado>999999.99</ans:valorSolicitado>"},
    };
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 70);
    int id = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.valor + " " + std::to_string(c.versao));
        // Starts each case with an empty set of annexes and lots, items before their annex. The
        // helper counts the lots of the whole table and reads the one annex left in it. The guides
        // are kept, hence the new key for each case.
        exec(QStringLiteral("DELETE FROM GUIA_I_ANEXO_OPME"));
        exec(QStringLiteral("DELETE FROM GUIA_ANEXO_OPME"));
        exec(QStringLiteral("DELETE FROM LOTE"));
        ++id;
        const int a = guiaA(id, c.versao, QStringLiteral("A-%1").arg(id));
        // Two items, of which the second alone is changed below. The refusal must then say "item
        // 2", which a check that always names the first item would fail.
        anexoOPME(a, QStringLiteral("O-1"), 2);
        // The column's name cannot be a bound parameter and is put into the text; the value is
        // bound as an exact decimal, so that 0.3333 or 10.005 is stored without binary rounding.
        exec(QStringLiteral("UPDATE GUIA_I_ANEXO_OPME SET %1 = ? WHERE SEQUENCIA = 2").arg(QLatin1String(c.coluna)),
             {QVariant::fromValue(moeda(c.valor))});
        // Read into a variable first. C++ does not fix the order in which arguments are evaluated,
        // so a call to sequencia() beside gera() in the list below could read the value after the
        // lot was made.
        const qint64 antes = sequencia();
        const QString xml = loteRecusadoOuEscrito(gera(TipoAnexo::tpOPM), a, c.versao, c.recusa, c.escrito, antes,
                                                  QStringLiteral("GUIA_ANEXO_OPME"));
        // The unchanged first item must be in the message as well.
        if (!c.recusa) {
            EXPECT_EQ(ocorrencias(xml, QStringLiteral("opmeSolicitada")), 2);
        }
    }
}

// A chemotherapy drug's dose (five digits until 3.02.02, seven from 3.03.01,
// two decimals) and frequency (two digits), a radiotherapy procedure's
// quantity (five digits, two decimals, sent until 3.02.02): what they cannot
// carry, stored, is refused before numbering in the annex lot and in the
// request, naming annex, item and field; what fits goes out as stored.
TEST_F(GeraLotesAnexosTest, DoseEQuantidadeDeQuimioERadioQueAMensagemNaoLevaRecusadasAntesDeNumerar)
{
    // The rows name the item table as well as the column, since two kinds are tried. One value
    // changes fate with the version: 1000 is too much for a dose in 3.02.02, where five digits end
    // at 999.99, while 3.03.01 carries up to 99999.99. The last row shows the written form, where
    // 0.5 goes out as "0.50".
    const struct {
        TipoAnexo tipo;
        int versao;
        const char *tabela, *coluna, *valor, *recusa, *escrito;
    } casos[] = {
        {TipoAnexo::tpQUI, 322, "GUIA_I_ANEXO_QUI", "QUANTIDADE", "1000",
         "no anexo Q-1, item 2, Dosagem acima do máximo de 999,99 na versão 3.02.02 da TISS (1000.00)", nullptr},
        {TipoAnexo::tpQUI, 430, "GUIA_I_ANEXO_QUI", "QUANTIDADE", "2.555",
         "no anexo Q-1, item 2, Dosagem tem mais de 2 casas decimais na versão 4.03.00 da TISS (2.555)", nullptr},
        {TipoAnexo::tpQUI, 410, "GUIA_I_ANEXO_QUI", "QUANTIDADE", "-2.5",
         "no anexo Q-1, item 2, Dosagem não pode ser negativo (-2.50)", nullptr},
        {TipoAnexo::tpQUI, 331, "GUIA_I_ANEXO_QUI", "QUANTIDADE", "99999.99", nullptr, "<ans:qtDoses>99999.99</ans:qtDoses>"},
        {TipoAnexo::tpQUI, 350, "GUIA_I_ANEXO_QUI", "FREQUENCIA", "100",
         "no anexo Q-1, item 2, Frequência acima do máximo de 99 na versão 3.05.00 da TISS (100)", nullptr},
        {TipoAnexo::tpRAD, 321, "GUIA_I_ANEXO_RAD", "QUANTIDADE", "0.3333",
         "no anexo R-1, item 2, Quantidade tem mais de 2 casas decimais na versão 3.02.01 da TISS (0.3333)", nullptr},
        {TipoAnexo::tpRAD, 320, "GUIA_I_ANEXO_RAD", "QUANTIDADE", "1000",
         "no anexo R-1, item 2, Quantidade acima do máximo de 999,99 na versão 3.02.00 da TISS (1000.00)", nullptr},
        {TipoAnexo::tpRAD, 322, "GUIA_I_ANEXO_RAD", "QUANTIDADE", "0.5", nullptr, "<ans:quantidade>0.50</ans:quantidade>"},
    };
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 80);
    int id = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.coluna + " " + c.valor + " " + std::to_string(c.versao));
        // Both kinds are emptied, whichever the case uses, so that neither an old annex nor an old
        // lot enters the helper's counts.
        for (const char *t : {"GUIA_I_ANEXO_QUI", "GUIA_ANEXO_QUI", "GUIA_I_ANEXO_RAD", "GUIA_ANEXO_RAD", "LOTE"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ++id;
        const int a = guiaA(id, c.versao, QStringLiteral("A-%1").arg(id));
        const bool quimio = c.tipo == TipoAnexo::tpQUI;
        if (quimio)
            anexoQUI(a, QStringLiteral("Q-1"), 2);
        else
            anexoRAD(a, QStringLiteral("R-1"), 2);
        // The frequency is bound as an integer and the quantities as exact decimals, following the
        // kind of number each one is.
        exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE SEQUENCIA = 2").arg(QLatin1String(c.tabela), QLatin1String(c.coluna)),
             {QLatin1String(c.coluna) == u"FREQUENCIA" ? QVariant(QByteArray(c.valor).toInt()) : QVariant::fromValue(moeda(c.valor))});
        const qint64 antes = sequencia();
        // The returned XML is not needed: the text expected in it was already looked for by the
        // helper.
        loteRecusadoOuEscrito(gera(c.tipo), a, c.versao, c.recusa, c.escrito, antes, quimio ? QStringLiteral("GUIA_ANEXO_QUI") : QStringLiteral("GUIA_ANEXO_RAD"));
    }
}

// The chemotherapy annex's weight, height and body surface (two decimals,
// five or four digits) and cycles (two or three digits), the radiotherapy
// annex's fields, doses and days (three or four digits, whole), and the
// beneficiary's age in both (three digits): what they cannot carry, stored,
// is refused before numbering in the annex lot and in the request, naming
// the annex and the field; what fits goes out as stored.
TEST_F(GeraLotesAnexosTest, MedidasCiclosEDosesDoAnexoQueAMensagemNaoLevaRecusadosAntesDeNumerar)
{
    // These fields belong to the annex and not to an item, so the refusals name no item. The
    // column "IDADE" is a stand-alone mark, not a column of the annex table, and is handled apart
    // below.
    const struct {
        TipoAnexo tipo;
        int versao;
        const char *coluna, *valor, *recusa, *escrito;
    } casos[] = {
        {TipoAnexo::tpQUI, 430, "AS_PESO", "-70.5", "no anexo Q-1, Peso não pode ser negativo (-70.50)", nullptr},
        {TipoAnexo::tpQUI, 322, "AS_ALTURA", "1000",
         "no anexo Q-1, Altura acima do máximo de 999,99 na versão 3.02.02 da TISS (1000.00)", nullptr},
        {TipoAnexo::tpQUI, 350, "AS_ALTURA", "1.725",
         "no anexo Q-1, Altura tem mais de 2 casas decimais na versão 3.05.00 da TISS (1.725)", nullptr},
        {TipoAnexo::tpQUI, 410, "AS_SUPERFICIE_CORPORAL", "100",
         "no anexo Q-1, Superfície Corporal acima do máximo de 99,99 na versão 4.01.00 da TISS (100.00)", nullptr},
        {TipoAnexo::tpQUI, 350, "AS_PESO", "999.99", nullptr, "<ans:peso>999.99</ans:peso>"},
        {TipoAnexo::tpQUI, 430, "QUI_NUMERO_CICLOS", "100",
         "no anexo Q-1, Ciclos Previstos acima do máximo de 99 na versão 4.03.00 da TISS (100)", nullptr},
        {TipoAnexo::tpQUI, 320, "QUI_CICLO_ATUAL", "-1", "no anexo Q-1, Ciclo Atual não pode ser negativo (-1)", nullptr},
        {TipoAnexo::tpQUI, 331, "DIAS_CICLO_ATUAL", "1000",
         "no anexo Q-1, Nº Dias Ciclo Atual acima do máximo de 999 na versão 3.03.01 da TISS (1000)", nullptr},
        {TipoAnexo::tpQUI, 430, "QUI_INTERVALO_CICLOS", "1000",
         "no anexo Q-1, Intervalo entre Ciclos (em dias) acima do máximo de 999 na versão 4.03.00 da TISS (1000)", nullptr},
        {TipoAnexo::tpQUI, 430, "QUI_INTERVALO_CICLOS", "999", nullptr, "<ans:intervaloCiclos>999</ans:intervaloCiclos>"},
        {TipoAnexo::tpRAD, 430, "RAD_NUMERO_CAMPOS", "1000",
         "no anexo R-1, Nro. Campos acima do máximo de 999 na versão 4.03.00 da TISS (1000)", nullptr},
        {TipoAnexo::tpRAD, 320, "RAD_DOSECAMPO", "10000",
         "no anexo R-1, Dose por dia (em Gy) acima do máximo de 9.999 na versão 3.02.00 da TISS (10000)", nullptr},
        {TipoAnexo::tpRAD, 350, "RAD_DOSE_TOTAL", "-5000", "no anexo R-1, Dose Total (em Gy) não pode ser negativo (-5000)", nullptr},
        {TipoAnexo::tpRAD, 410, "RAD_QTDE_DIAS", "1000",
         "no anexo R-1, Nro. Dias acima do máximo de 999 na versão 4.01.00 da TISS (1000)", nullptr},
        {TipoAnexo::tpRAD, 430, "RAD_DOSE_TOTAL", "9999", nullptr, "<ans:doseTotal>9999</ans:doseTotal>"},
        // The beneficiary's age, three digits in every version, from the birth date.
        {TipoAnexo::tpQUI, 430, "IDADE", "-2", "no anexo Q-1, Idade não pode ser negativo (-2)", nullptr},
        {TipoAnexo::tpQUI, 320, "IDADE", "1000", "no anexo Q-1, Idade acima do máximo de 999 na versão 3.02.00 da TISS (1000)",
         nullptr},
        {TipoAnexo::tpQUI, 350, "IDADE", "999", nullptr, "<ans:idade>999</ans:idade>"},
        {TipoAnexo::tpRAD, 410, "IDADE", "-2", "no anexo R-1, Idade não pode ser negativo (-2)", nullptr},
        {TipoAnexo::tpRAD, 331, "IDADE", "1000", "no anexo R-1, Idade acima do máximo de 999 na versão 3.03.01 da TISS (1000)",
         nullptr},
        {TipoAnexo::tpRAD, 430, "IDADE", "999", nullptr, "<ans:idade>999</ans:idade>"},
    };
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 90);
    int id = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.valor + " " + std::to_string(c.versao));
        for (const char *t : {"GUIA_I_ANEXO_QUI", "GUIA_ANEXO_QUI", "GUIA_I_ANEXO_RAD", "GUIA_ANEXO_RAD", "LOTE"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ++id;
        const int a = guiaA(id, c.versao, QStringLiteral("A-%1").arg(id));
        const bool quimio = c.tipo == TipoAnexo::tpQUI;
        // The table follows from the kind. It serves both for the update and for the helper's
        // check that the annex has no lot.
        const QString tabela = quimio ? QStringLiteral("GUIA_ANEXO_QUI") : QStringLiteral("GUIA_ANEXO_RAD");
        if (quimio)
            anexoQUI(a, QStringLiteral("Q-1"), 1);
        else
            anexoRAD(a, QStringLiteral("R-1"), 1);
        const QLatin1String coluna(c.coluna);
        // The age is not stored; the message derives it from the beneficiary's birth date, so that
        // date is what must be moved.
        if (coluna == u"IDADE") {
            // A birth date a day past the age's start, so the age the message computes is the one wanted.
            const int idade = QByteArray(c.valor).toInt();
            // Days from the birth date to today, negative for a date in the future. An age of 999
            // gives 364884.75, rounded up to 364885, plus 1: 364886 days ago. An age of -2 gives
            // 730.5, so 731 plus 1, with the sign turned: 732 days ahead. The extra day keeps the
            // date past the boundary, where the age could come out one short.
            const int dias = (idade < 0 ? -1 : 1) * (int(std::ceil(std::abs(idade) * 365.25)) + 1);
            // The cast gives the bound parameter a type, which Firebird could not infer from a
            // lone parameter under a minus sign. The beneficiary is reached through the guide of
            // this case.
            exec(QStringLiteral("UPDATE BENEFICIARIO SET DATA_NASCIMENTO = DATEADD(DAY, -CAST(? AS INTEGER), CURRENT_DATE) "
                                "WHERE ID_BENEFICIARIO = (SELECT ID_BENEFICIARIO FROM GUIA WHERE ID_GUIA = ?)"),
                 {dias, a});
        } else
            exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabela, coluna),
                 {coluna.startsWith(u"AS_") ? QVariant::fromValue(moeda(c.valor)) : QVariant(QByteArray(c.valor).toInt())});
        const qint64 antes = sequencia();
        loteRecusadoOuEscrito(gera(c.tipo), a, c.versao, c.recusa, c.escrito, antes, tabela);
    }
}

// An initial situation without the beneficiary's card (or, up to 3.05.00,
// name) is refused naming the annex and the field, before it is numbered.
TEST_F(GeraLotesAnexosTest, SituacaoInicialSemBeneficiarioRecusadaNoAnexo)
{
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 10);
    const struct {
        int versao;
        const char *sql, *falta;
        const char *legenda;   // of the field on the beneficiary's screen
    } casos[] = {{430, "UPDATE BENEFICIARIO SET NUMERO_CARTEIRA = ''", "o número da carteira do beneficiário", "Número Carteira:"},
                 {320, "UPDATE BENEFICIARIO SET NUMERO_CARTEIRA = NULL", "o número da carteira do beneficiário", "Número Carteira:"},
                 {350, "UPDATE BENEFICIARIO SET NOME = ' '", "o nome do beneficiário", "Nome:"}};
    int id = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        const QString numero = QStringLiteral("SO-%1").arg(++id);
        guiaSO(id, c.versao, numero);
        // Restores the card and the name that the previous case may have blanked. Each case then
        // lacks its one field, and the refusal cannot come from another.
        exec(QStringLiteral("UPDATE BENEFICIARIO SET NUMERO_CARTEIRA = '0012345', NOME = 'Inês Ávila'"));
        exec(QString::fromLatin1(c.sql) + QStringLiteral(" WHERE ID_BENEFICIARIO = (SELECT ID_BENEFICIARIO FROM GUIA WHERE ID_GUIA = ?)"),
             {id});
        const auto lotes = gera(TipoAnexo::tpSID);
        ASSERT_EQ(lotes.size(), 1);
        EXPECT_EQ(lotes[0].IdLote, 0);
        // The annex's number is read back from the guide, since it is not the same text as the
        // guide number passed to guiaSO.
        const QString anexo = scalar(QStringLiteral("SELECT ANEXO_NRO_GUIA FROM GUIA WHERE ID_GUIA = ?"), {id}).toString().trimmed();
        EXPECT_TRUE(lotes[0].Erro.contains(QStringLiteral("falta %1 no anexo %2 (campo \"%3\")")
                                               .arg(QString::fromUtf8(c.falta), anexo, QString::fromUtf8(c.legenda))))
            << lotes[0].Erro.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(), 10);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE XML IS NOT NULL")).toInt(), 0);
        // A refused annex stays free and would be selected again in the next case, giving two
        // annexes where one lot of one is expected. Without its number the guide no longer has an
        // initial situation to offer.
        exec(QStringLiteral("UPDATE GUIA SET ANEXO_NRO_GUIA = NULL WHERE ID_GUIA = ?"), {id});
    }
}

TEST_F(GeraLotesAnexosTest, TiposDoGerador)
{
    // Both the enumerator's name and the bare three-letter code are understood, in exact case:
    // "rad" gives no kind at all, not a default one.
    EXPECT_EQ(GerarAnexos::TipoDe(QStringLiteral("tpOPM")), TipoAnexo::tpOPM);
    EXPECT_EQ(GerarAnexos::TipoDe(QStringLiteral("RAD")), TipoAnexo::tpRAD);
    EXPECT_EQ(GerarAnexos::TipoDe(QStringLiteral("rad")), std::nullopt);
    EXPECT_EQ(TGeraLotesAnexos(TipoAnexo::tpSID).Limite(), 100);
    EXPECT_EQ(TGeraLotesAnexos(TipoAnexo::tpQUI).Limite(), 1);
}

// ---------------------------------------------------------------- wrappers and printer

TEST_F(GeraLotesAnexosTest, WrapperDizPorQueAMensagemNaoSai)
{
    // An unknown code gives a null pointer and no exception, and the comparison is by case, so
    // callers must test the result before using it.
    EXPECT_EQ(TAnexoWriterFactory::NewAnexoWriter(QStringLiteral("qui")), nullptr);
    guiaA(1, 430, QStringLiteral("A-1"));
    // The last argument puts the annex in lot 7 directly. The writer is tried on a lot that exists
    // already, without the generator's checks before it.
    anexoRAD(1, QStringLiteral("R-1"), 1, 7);
    exec(QStringLiteral("UPDATE GUIA_ANEXO_RAD SET RAD_DATA_INICIO = NULL"));
    auto w = TAnexoWriterFactory::NewAnexoWriter(QStringLiteral("RAD"));
    ASSERT_NE(w, nullptr);
    // The data source is opened with the lot's number as text, then given to the writer, which
    // reads the annexes from it when AsXML is called.
    auto broker = TDSEnvioAnexoFactory::NewEnvioAnexoLote(QStringLiteral("RAD"));
    broker->Open(QStringLiteral("7"));
    w->setDatasetBroker(broker);
    try {
        w->AsXML();
        ADD_FAILURE() << "no error";
    } catch (const EVelmorante &e) {
        // The whole text is compared: the wrapper puts the lot's number before the reason and
        // keeps the reason with its annex and field.
        EXPECT_EQ(e.message(), QStringLiteral("O lote de anexos 7 não pode ser exportado: falta a data prevista do início no anexo R-1 "
                                   "(campo \"38 - Dt. Prevista para Início da Administração:\")."));
    }
}

namespace {
// The viewer of the printer, for the test's while.
class Visualizador {
public:
    // The viewer is kept in one place for the whole program, not in each printer. Clearing it in
    // the destructor, also when a test leaves early, prevents a later print from calling a lambda
    // whose captured variables are gone.
    explicit Visualizador(std::function<void(const QString &)> f) { TAnexoPrinter::SetPreview(std::move(f)); }
    ~Visualizador() { TAnexoPrinter::SetPreview({}); }
};
} // namespace

TEST_F(GeraLotesAnexosTest, ImpressoraMostraOAnexoSemTirarNumeroDaSequencia)
{
    const int a = guiaA(1, 430, QStringLiteral("A-1"));
    anexoQUI(a, QStringLiteral("Q-1"), 1, 9);
    guiaSO(2, 430, QStringLiteral("SO-1"));
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 30);
    // Declared outside the block, so that it outlives the viewer that fills it through a
    // reference.
    QStringList vistos;
    {
        Visualizador v([&](const QString &xml) { vistos << xml; });
        TAnexoPrinter(QStringLiteral("SID")).ImprimirGuia(2, QStringLiteral("SID-SO-1"), 0);
        // By lot, the annex is found through the number 9 it was created with; by guide, through
        // the guide's key and the annex's number. Both ways lead to the same viewer.
        TAnexoPrinter(QStringLiteral("QUI")).ImprimirLote(QStringLiteral("9"));
        TAnexoPrinter(QStringLiteral("QUI")).ImprimirGuia(a, QStringLiteral("Q-1"), 0);
    }
    ASSERT_EQ(vistos.size(), 3);
    EXPECT_EQ(ocorrencias(vistos[0], QStringLiteral("anexoSituacaoInicial")), 1);
    EXPECT_EQ(ocorrencias(vistos[1], QStringLiteral("anexoSolicitacaoQuimio")), 1);
    EXPECT_EQ(entre(vistos[1], QStringLiteral("numeroLote")), QStringLiteral("9"));
    for (const QString &xml : vistos) {
        EXPECT_EQ(entre(xml, QStringLiteral("tipoTransacao")), QStringLiteral("ENVIO_ANEXO"));
        // A printed message is not sent, so it carries 0 in place of a real number. Together with
        // the unchanged value of 30 below, this shows that looking at an annex costs no number.
        EXPECT_EQ(entre(xml, QStringLiteral("sequencialTransacao")), QStringLiteral("0"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(), 30);
}

TEST_F(GeraLotesAnexosTest, ImpressoraDevolveCadaFalhaENadaFicaVivo)
{
    guiaSO(2, 430, QStringLiteral("SO-1"));
    // Turns whatever is thrown into its text, so that each case is one comparison. A call that
    // does not throw gives "<no error>", which matches none of the expected messages.
    auto erro = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            return MensagemDe(e);
        }
        return QStringLiteral("<no error>");
    };
    // No viewer installed.
    EXPECT_EQ(erro([] { TAnexoPrinter(QStringLiteral("SID")).ImprimirGuia(2, QStringLiteral("SID-SO-1"), 0); }),
              QStringLiteral("A visualização de anexos não está disponível nesta versão do programa."));
    EXPECT_EQ(erro([] { TAnexoPrinter(QStringLiteral("XYZ")).ImprimirLote(QStringLiteral("1")); }),
              QStringLiteral("Tipo de anexo desconhecido: \"XYZ\""));
    int mostrados = 0;
    {
        // Stands for a viewer that fails on its own account. Its exception must reach the caller
        // with the text unchanged.
        Visualizador v([&](const QString &) {
            ++mostrados;
            throw EVelmorante(QStringLiteral("o visualizador falhou"));
        });
        EXPECT_EQ(erro([] { TAnexoPrinter(QStringLiteral("SID")).ImprimirGuia(2, QStringLiteral("SID-SO-1"), 0); }),
                  QStringLiteral("o visualizador falhou"));
        // An empty lot is said, not shown.
        EXPECT_EQ(erro([] { TAnexoPrinter(QStringLiteral("SID")).ImprimirLote(QStringLiteral("99")); }),
                  QStringLiteral("O lote de anexos está vazio"));
    }
    // The failing view was counted before it threw; the empty lot was refused before the viewer
    // was called, so the count stays at one.
    EXPECT_EQ(mostrados, 1);
    // Nothing of the failed print holds the database.
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
    // Writes to the very guide that was printed, after the failures: the update must go through on
    // this connection.
    exec(QStringLiteral("UPDATE GUIA SET ANEXO_OBSERVACAO = 'depois' WHERE ID_GUIA = 2"));
}

// ---------------------------------------------------------------- two workstations


TEST_F(GeraLotesAnexosTest, DuasEstacoesNuncaPoemUmAnexoEmDoisLotes)
{
    situacoes(1, kSituacoes);
    // One guide holds all the radiotherapy annexes, so the stations compete for rows of the same
    // guide. Its key, 500, is clear of the 150 guides above.
    const int a = guiaA(500, 430, QStringLiteral("A-500"));
    for (int i = 1; i <= kRadioterapias; ++i) anexoRAD(a, QStringLiteral("R-%1").arg(i));
    // Both processes open the same database and work on the same free annexes. How many lots each
    // one makes depends on their timing, so the check looks at the joint result and not at each
    // station's share.
    const auto saidas = TestEnv::RodaEstacoes(2, QStringLiteral("GeraLotesAnexosEstacao.DISABLED_Gera"), folder.databasePath(),
                                              {{QStringLiteral("GERA_LOTES_PASTA"), pasta()}});
    ConfereEstacoes(saidas);
}

namespace {
// The same with the database on the Firebird server, each workstation logging in through it.
class GeraLotesAnexosServidorFirebird : public GeraLotesAnexosTest {
protected:
    // The configuration is pointed at the server before the base SetUp, which would otherwise work
    // with the local database. The process id in the name keeps two runs on one server apart. The
    // requirement is tested last because GoogleTest calls TearDown even after a skip in SetUp, and
    // the base part has then been set up in either case.
    void SetUp() override
    {
        if (m_server.usable())
            TestEnv::PointAtServer(folder, m_server, QStringLiteral("anexos-%1.fdb").arg(QCoreApplication::applicationPid()));
        GeraLotesAnexosTest::SetUp();
        REQUIRE_FIREBIRD_SERVER(m_server);
    }
    // One server shared by the suite; the fixture refers to it and does not own it.
    TestEnv::FirebirdServer &m_server = TestEnv::FirebirdServer::Suite();
};
} // namespace

TEST_F(GeraLotesAnexosServidorFirebird, DuasEstacoesNuncaPoemUmAnexoEmDoisLotes)
{
    situacoes(1, kSituacoes);
    const int a = guiaA(500, 430, QStringLiteral("A-500"));
    for (int i = 1; i <= kRadioterapias; ++i) anexoRAD(a, QStringLiteral("R-%1").arg(i));
    TestEnv::EstacoesNoServidor login(m_server);
    // The login's variables are the starting point and the output folder is added to them, as the
    // children need both.
    QMap<QString, QString> ambiente = login.ambiente();
    ambiente.insert(QStringLiteral("GERA_LOTES_PASTA"), pasta());
    // The database is named by the configuration's entry, not by the local path, so that the
    // children go through the server as this process does.
    ConfereEstacoes(TestEnv::RodaEstacoes(2, QStringLiteral("GeraLotesAnexosEstacao.DISABLED_Gera"),
                                          GetConfig().Entry(QStringLiteral("DATABASENAME")), ambiente));
}

// One workstation of the tests above, run by them as a separate process.
TEST(GeraLotesAnexosEstacao, DISABLED_Gera)
{
    // Without the connection data a parent supplies there is no workstation to play, and the test
    // skips.
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    // A folder for each station, "/estacao1" for the first, so that the files of one cannot hide a
    // clash with those of the other.
    const QString pasta = qEnvironmentVariable("GERA_LOTES_PASTA") + QStringLiteral("/estacao%1").arg(TestEnv::NumeroEstacao());
    // The two kinds ConfereEstacoes counts, one with large lots and one with single annexes, tried
    // in the same order by every station.
    for (const TipoAnexo tipo : {TipoAnexo::tpSID, TipoAnexo::tpRAD}) {
        TGeraLotesAnexos g(tipo);
        g.Pasta = pasta;
        // The selection comes first and the lots afterwards, so the other station may take an
        // annex in between. The generator has to notice this when it stamps, and must not report
        // it as an error, since the parent accepts no "ERRO" line.
        for (const TLoteAnexoGerado &l : g.Gerar(g.Seleciona())) {
            if (!l.Erro.isEmpty()) std::cout << "ERRO " << l.Erro.toStdString() << std::endl;
            // The kind, the key and the number of annexes, separated by single blanks:
            // ConfereEstacoes splits the line in this order, so the two must change together.
            if (l.IdLote) std::cout << "LOTE " << g.Codigo().toStdString() << ' ' << l.IdLote << ' ' << l.Anexos.size() << std::endl;
        }
    }
    TestEnv::DesconectaEstacao();
}

/*
 * Exercises two data models, one for a guide of type RI and one for the declaration rows that
 * belong to a guide, and compares results both in memory and in the database. A single field check
 * returns a message, or an empty string when the value is accepted, and CheckModel strings
 * together the messages of the fields that fail. The tests either fill a new record and run checks
 * on it, or insert rows by SQL and fixture helpers and then open a model on them. Opening the
 * guide also opens its declarations, items and code lookups, so those are read without further
 * calls.
 */
#include "models/Tipos2Fixture.h"

#include "models/udmGuiaDeclaracoes.h"
#include "models/udmGuiaResumoInternacao.h"

#include <QDate>
#include <QTime>

namespace {

// Expected CheckModel text for a guide on which nothing has been filled in: thirteen messages in
// check order. No separator joins them, because the %WTWARNING% tag that opens every message but
// the first belongs to the message itself. The whole string is compared, so moving or rewording
// one check makes the test fail.
const QString kCheckModelVazio = QStringLiteral(
    "Número da guia de solicitação é obrigatório"
    "%WTWARNING%Data de Autorização é obrigatória"
    "%WTWARNING%Senha de Autorização é obrigatória"
    "%WTWARNING%Caráter do Atendimento é obrigatório"
    "%WTWARNING%Tipo Faturamento é obrigatório"
    "%WTWARNING%Data Inicio de Faturamento é obrigatória"
    "%WTWARNING%Hora Inicio de Faturamento é obrigatória"
    "%WTWARNING%Data Final de Faturamento é obrigatória"
    "%WTWARNING%Hora Final de Faturamento é obrigatória"
    "%WTWARNING%Tipo Internacao é obrigatório"
    "%WTWARNING%Regime Internacao é obrigatório"
    "%WTWARNING%Indicação Acidente é obrigatório"
    "%WTWARNING%Motivo encerramento é obrigatório");

} // namespace

TEST_F(Tipos2Test, ResumoNovoTemSeusPadroesEOCheckModelNaOrdemDosCampos)
{
    TdmGuiaResumoInternacao dm;
    novaGuia(dm);
    EXPECT_EQ(texto(dm, "TIPO_GUIA"), QStringLiteral("RI"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger(), 430);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate(), QDate::currentDate());
    EXPECT_EQ(dm.CheckModel(), kCheckModelVazio);

    // ResumoCompleto supplies values that satisfy every check CheckModel runs. The next test
    // depends on this, as it starts from a guide with no messages.
    define(dm, ResumoCompleto());
    EXPECT_EQ(dm.CheckModel(), QString());
}

// Each row spoils one field of a complete guide, so the field's own check and CheckModel must
// return the very same text.
TEST_F(Tipos2Test, ResumoRecusaHoraMeiaNoiteCodigoZeroECodigoForaDaLista)
{
    TdmGuiaResumoInternacao dm;
    novaGuia(dm);
    define(dm, ResumoCompleto());
    struct Caso {
        const char *campo;
        // QVariant lets one table carry times, integers, strings and null (a default-built
        // QVariant). QTime(0, 0) is a valid time for Qt, yet the start hour check treats it as
        // missing; regime 77 is refused with the same message as 0.
        QVariant valor;
        // Pointer to a member function, so a single loop can call a different check for each row.
        QString (TdmGuiaResumoInternacao::*check)();
        const char *mensagem;
    } casos[] = {
        {"HORAINI_ATENDIMENTO", QTime(0, 0), &TdmGuiaResumoInternacao::CheckHORAINI_ATENDIMENTO,
         "%WTWARNING%Hora Inicio de Faturamento é obrigatória"},
        {"HORAFIM_ATENDIMENTO", QVariant(), &TdmGuiaResumoInternacao::CheckHORAFIM_ATENDIMENTO,
         "%WTWARNING%Hora Final de Faturamento é obrigatória"},
        {"TIPO_INTERNACAO", 0, &TdmGuiaResumoInternacao::CheckTIPO_INTERNACAO, "%WTWARNING%Tipo Internacao é obrigatório"},
        {"REGIME_INTERNACAO", 0, &TdmGuiaResumoInternacao::CheckREGIME_INTERNACAO, "%WTWARNING%Regime Internacao é obrigatório"},
        {"REGIME_INTERNACAO", 77, &TdmGuiaResumoInternacao::CheckREGIME_INTERNACAO, "%WTWARNING%Regime Internacao é obrigatório"},
        {"TIPO_SAIDA", 0, &TdmGuiaResumoInternacao::CheckTIPO_SAIDA, "%WTWARNING%Motivo encerramento é obrigatório"},
        {"CARATER_ATENDIMENTO", QString(), &TdmGuiaResumoInternacao::CheckCARATER_ATENDIMENTO,
         "%WTWARNING%Caráter do Atendimento é obrigatório"},
        {"TIPO_FATURAMENTO", QStringLiteral("9"), &TdmGuiaResumoInternacao::CheckTIPO_FATURAMENTO,
         "%WTWARNING%Tipo Faturamento é obrigatório"},
        // The accident list has a "0" (work accident): a valid code here.
        {"ACIDENTE", QStringLiteral("0"), &TdmGuiaResumoInternacao::CheckACIDENTE, ""},
        {"ACIDENTE", QString(), &TdmGuiaResumoInternacao::CheckACIDENTE, "%WTWARNING%Indicação Acidente é obrigatório"},
        {"DATAINI_ATENDIMENTO", QVariant(), &TdmGuiaResumoInternacao::CheckDATAINI_ATENDIMENTO,
         "%WTWARNING%Data Inicio de Faturamento é obrigatória"},
        {"NRO_GUIA_ORIGEM", QString(), &TdmGuiaResumoInternacao::CheckNRO_GUIA_ORIGEM,
         "Número da guia de solicitação é obrigatório"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        // The good value is put back at the end of the pass. Without that, CheckModel would add
        // this field's message to the one expected for the next row.
        const QVariant antes = dm.FieldByName(QLatin1String(c.campo)).Value();
        dm.FieldByName(QLatin1String(c.campo)).SetValue(c.valor);
        EXPECT_EQ((dm.*c.check)(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dm.CheckModel(), QString::fromUtf8(c.mensagem));
        dm.FieldByName(QLatin1String(c.campo)).SetValue(antes);
    }
}

// A CID check that finds the code rewrites the field with the stored spelling (j189 becomes J189).
// When it finds nothing it returns a message and leaves the typed text alone.
TEST_F(Tipos2Test, ResumoCidEncontradoTomaOCodigoGuardadoAusenteGuardaODigitado)
{
    cid(QStringLiteral("J189"));
    TdmGuiaResumoInternacao dm;
    novaGuia(dm);
    dm.FieldByName(QStringLiteral("CID_1")).SetAsString(QStringLiteral("j189"));
    EXPECT_EQ(dm.CheckCID1ByCodigo(), QString());
    EXPECT_EQ(texto(dm, "CID_1"), QStringLiteral("J189"));
    EXPECT_EQ(dm.DatasetCID1().RecordCount(), 1);

    dm.FieldByName(QStringLiteral("CID_3")).SetAsString(QStringLiteral("ZZ999"));
    EXPECT_EQ(dm.CheckCID3ByCodigo(), QStringLiteral("CID 3 inválido"));
    EXPECT_EQ(texto(dm, "CID_3"), QStringLiteral("ZZ999"));
    // CID_4 was not set here and gives no message, so an absent secondary code is accepted.
    EXPECT_EQ(dm.CheckCID4ByCodigo(), QString());
}

// SEQUENCIA starts at 1 within each guide. Guide 500 gets 1 and 2, guide 501 gets its own 1, and
// after number 1 of guide 500 is deleted the next is 3: the gap is not filled.
TEST_F(Tipos2Test, DeclaracoesNumeradasPorGuiaSemReusarONumeroApagado)
{
    guia(500, QStringLiteral("RI"));
    guia(501, QStringLiteral("RI"));
    TdmGuiaDeclaracoes dm;
    // Opens an empty set, then names the parent guide before Append so that the new row belongs to
    // it. The number is read before Post, which means it is already assigned while the row is
    // still being inserted.
    auto insere = [&](int idGuia, const QString &nascido) {
        dm.OpenByPrimaryKey(-1, -1);
        dm.SetID_Guia(idGuia);
        dm.DataSet().Append();
        dm.FieldByName(QStringLiteral("DECLARACAO_NASCIDO")).SetAsString(nascido);
        const int seq = dm.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger();
        EXPECT_EQ(dm.FieldByName(QStringLiteral("OBITO_RN")).AsString(), QStringLiteral("N"));
        dm.DataSet().Post();
        return seq;
    };
    EXPECT_EQ(insere(500, QStringLiteral("11111111111")), 1);
    EXPECT_EQ(insere(500, QStringLiteral("22222222222")), 2);
    EXPECT_EQ(insere(501, QStringLiteral("33333333333")), 1);

    dm.OpenByPrimaryKey(500, 1);
    // Stops the test if the row is not there, since the Delete below acts on the current row.
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.ID_Guia(), 500);
    dm.DataSet().Delete();
    EXPECT_EQ(insere(500, QStringLiteral("44444444444")), 3);

    dm.OpenByGuia(500);
    EXPECT_EQ(dm.DataSet().RecordCount(), 2);
    // The inner select sorts the rows before LIST joins them, which gives the text a fixed order
    // to compare.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(SEQUENCIA, ',') FROM (SELECT SEQUENCIA FROM GUIA_DECLARACOES"
                                    " WHERE ID_GUIA = 500 ORDER BY SEQUENCIA)"))
                  .toString(),
              QStringLiteral("2,3"));
}

TEST_F(Tipos2Test, DeclaracaoSemCidDeObitoGuardaNuloECidAusenteEhRecusado)
{
    guia(510, QStringLiteral("RI"));
    cid(QStringLiteral("R99"));
    TdmGuiaDeclaracoes dm;
    // A guide without declarations yet: a new one still joins it.
    dm.OpenByGuia(510);
    EXPECT_EQ(dm.DataSet().RecordCount(), 0);
    dm.DataSet().Append();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 510);
    dm.FieldByName(QStringLiteral("DECLARACAO_OBITO")).SetAsString(QStringLiteral("55555555555"));
    // Blanks count as no code: CheckModel accepts them and the column is stored as null, not as
    // two spaces.
    dm.FieldByName(QStringLiteral("CID10_OBITO")).SetAsString(QStringLiteral("  "));
    EXPECT_EQ(dm.CheckModel(), QString());
    dm.DataSet().Post();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CID10_OBITO FROM GUIA_DECLARACOES WHERE ID_GUIA = 510")).isNull());

    dm.OpenByPrimaryKey(510, 1);
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("CID10_OBITO")).SetAsString(QStringLiteral("ZZ000"));
    EXPECT_EQ(dm.CheckCID10_OBITOByCodigo(), QStringLiteral("CID Óbito inválido"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CID10_OBITO")).AsString(), QStringLiteral("ZZ000"));
    dm.FieldByName(QStringLiteral("CID10_OBITO")).SetAsString(QStringLiteral("r99"));
    // No separate CID check is called after r99 is typed, so the R99 found next shows that
    // CheckModel itself runs the lookup and rewrites the field.
    EXPECT_EQ(dm.CheckModel(), QString());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CID10_OBITO")).AsString(), QStringLiteral("R99"));
}

// Without SetID_Guia the model's guide is 0. Append is still allowed; the refusal comes from Post,
// as an exception, and no row reaches the table.
TEST_F(Tipos2Test, DeclaracaoSemGuiaNaoEhGravada)
{
    TdmGuiaDeclaracoes dm;
    dm.OpenByPrimaryKey(-1, -1);
    EXPECT_EQ(dm.ID_Guia(), 0);
    dm.DataSet().Append();
    EXPECT_THROW(dm.DataSet().Post(), EVelmorante);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_DECLARACOES")).toInt(), 0);
}

TEST_F(Tipos2Test, ResumoAbreSuasDeclaracoesEItens)
{
    guia(520, QStringLiteral("RI"), {{QStringLiteral("TIPO_INTERNACAO"), 2}, {QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("2")}});
    exec(QStringLiteral("INSERT INTO GUIA_DECLARACOES (ID_GUIA, SEQUENCIA, OBITO_RN) VALUES (520, 1, 'S')"));
    item(520, 1);
    TdmGuiaResumoInternacao dm;
    dm.OpenByPrimaryKey(520);
    EXPECT_EQ(dm.DatasetDeclaracoes().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetProcedimentos().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetInternalTipoInternacao().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetInternalCaraterAtendimento().RecordCount(), 1);
    // The nested declarations model follows the opened guide, and this id is what a declaration
    // appended through it takes.
    EXPECT_EQ(dm.DeclaracoesModel().ID_Guia(), 520);

    // An empty set opens every lookup empty and raises nothing.
    EXPECT_NO_THROW(dm.OpenByPrimaryKey(-1));
    EXPECT_EQ(dm.DatasetDeclaracoes().RecordCount(), 0);
    EXPECT_EQ(dm.DatasetInternalTipoInternacao().RecordCount(), 0);
}

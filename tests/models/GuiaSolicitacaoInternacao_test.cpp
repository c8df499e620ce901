// The admission, extension and dental requests open each lookup on its own column
// (the professional, the contracted provider and the hospital are three
// rows of one table: a mix-up shows the wrong name), and the admission
// request's checks that its screen does not compose.

#include "models/Tipos2Fixture.h"

#include "models/udmGuiaSolicitacaoInternacao.h"
#include "models/udmGuiaSolicitacaoOdonto.h"
#include "models/udmGuiaSolicitacaoProrrogacao.h"

#include <QDate>

// Fixture for opening a stored guide and comparing what each lookup shows. SetUp seeds one
// operator, three providers and a beneficiary; a test then stores a guide, adds its items and
// annexes with detalhes(), opens a module by the guide's key and reads the datasets the module
// exposes. The providers carry clearly different names, so a lookup opened on a neighbouring
// column gives a readable mismatch instead of passing by chance.
class GuiaInternacaoTest : public Tipos2Test {
protected:
    void SetUp() override
    {
        Tipos2Test::SetUp();
        // op is assigned before the lines that use it: codigoNaOperadora() reads the member, and
        // beneficiario() takes it as an argument. With op still 0 the codes would be tied to no
        // seeded operator.
        op = operadora(QStringLiteral("300001"));
        prestador(41, QStringLiteral("Dra. Solicitante"));
        prestador(44, QStringLiteral("Clínica Solicitante"));
        prestador(45, QStringLiteral("Hospital Central"));
        // Only 44 and 45 get an operator code, because the tests read CODIGO_OPERADORA from the
        // contracted provider and the hospital. The two codes differ, so swapping those lookups is
        // caught by code as well as by name.
        codigoNaOperadora(44, QStringLiteral("CS-44"));
        codigoNaOperadora(45, QStringLiteral("HC-45"));
        ben = beneficiario(op, QStringLiteral("C9"), QStringLiteral("Ana Souza"));
    }

    // Gives a provider its code at the fixture's operator. It uses op implicitly, so it can be
    // called only after SetUp has assigned it.
    void codigoNaOperadora(int idPrestador, const QString &codigo)
    {
        exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE_OPERADORA (ID_PRESTADOR_EXECUTANTE, ID_OPERADORA, CODIGO) "
                            "VALUES (?, ?, ?)"),
             {idPrestador, op, codigo});
    }

    // Items of the three kinds and the three clinical annexes of a guide.
    void detalhes(int idGuia)
    {
        item(idGuia, 1);
        item(idGuia, 2);
        item(idGuia, 3);
        // Item 1 keeps the type that item() stored, while items 2 and 3 become types 1 and 2. The
        // guide so ends up with exactly one item of each kind, and a count of 1 per dataset proves
        // the kinds are kept apart.
        exec(QStringLiteral("UPDATE GUIA_ITEM SET TIPO_ITEM = 1 WHERE ID_GUIA = ? AND SEQUENCIA = 2"), {idGuia});
        exec(QStringLiteral("UPDATE GUIA_ITEM SET TIPO_ITEM = 2 WHERE ID_GUIA = ? AND SEQUENCIA = 3"), {idGuia});
        // Two rows here against one in each of the other annex tables: the expected counts 2, 1, 1
        // show the chemotherapy dataset was not opened on a sibling table.
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, ID_LOTE) VALUES (?, '1', 0)"), {idGuia});
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, ID_LOTE) VALUES (?, '2', 0)"), {idGuia});
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO, ID_LOTE) VALUES (?, '1', 0)"), {idGuia});
        // This table holds the guide's key in ID_GUIA, whereas the two above hold it in CODIGO.
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO, ID_LOTE) VALUES (?, '1', 0)"), {idGuia});
    }

    // Like the two helpers below, reads the current row only, so the module must already have
    // placed the lookup on the guide's row.
    static QString nome(const Dataset &d) { return d.FieldByName(QStringLiteral("NOME")).AsString(); }
    static QString codigoOperadora(const Dataset &d) { return d.FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(); }
    static QString codigo(const Dataset &d) { return d.FieldByName(QStringLiteral("Codigo")).AsString(); }

    // Both ids are 0 until SetUp fills them. GoogleTest builds a new fixture object for each test,
    // so no value carries over from one test to the next.
    int op = 0;
    int ben = 0;
};

TEST_F(GuiaInternacaoTest, SolicitacaoDeInternacaoAbreCadaConsultaPelaSuaColuna)
{
    // Both codes must exist in the CID table, otherwise the lookups for CID_1 and CID_3 would come
    // out empty even when opened on the right column.
    cid(QStringLiteral("J189"));
    cid(QStringLiteral("I10"));
    // The three provider columns get three different ids. CID_1 and CID_3 are filled while CID_2
    // and CID_4 are left out, so a CID lookup reading its neighbour's column is either empty where
    // a row is expected or the reverse. The coded fields also take distinct values, such as 5 for
    // the attendance type and 2 for the discharge type.
    guia(910, QStringLiteral("SI"),
         {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben}, {QStringLiteral("ID_PROFISSIONAL_SOLIC"), 41},
          {QStringLiteral("ID_CONTRATADO_SOLIC"), 44}, {QStringLiteral("ID_LOCAL_ATEND"), 45},
          {QStringLiteral("CID_1"), QStringLiteral("J189")}, {QStringLiteral("CID_3"), QStringLiteral("I10")},
          {QStringLiteral("TIPO_ATENDIMENTO"), 5}, {QStringLiteral("TIPO_SAIDA"), 2},
          {QStringLiteral("TIPO_DOENCA"), QStringLiteral("C")}, {QStringLiteral("TEMPO_EVOLUCAO_UNIDADE"), QStringLiteral("M")},
          {QStringLiteral("ACIDENTE"), QStringLiteral("9")}, {QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("2")}});
    detalhes(910);
    // Guide 911 shares the beneficiary and the professional with 910 and gets the same details. If
    // a detail query were not limited to the opened guide, the counts below would double, for
    // example 4 chemotherapy annexes instead of 2.
    guia(911, QStringLiteral("SI"), {{QStringLiteral("ID_BENEFICIARIO"), ben}, {QStringLiteral("ID_PROFISSIONAL_SOLIC"), 41}});
    detalhes(911);   // another request's

    TdmGuiaSolicitacaoInternacao dm;
    dm.OpenByPrimaryKey(910);
    EXPECT_EQ(nome(dm.DatasetPrestadorSolicitante()), QStringLiteral("Dra. Solicitante"));
    EXPECT_EQ(nome(dm.DatasetContratadoSolicitante()), QStringLiteral("Clínica Solicitante"));
    EXPECT_EQ(codigoOperadora(dm.DatasetContratadoSolicitante()), QStringLiteral("CS-44"));
    EXPECT_EQ(nome(dm.DatasetLocalAtend()), QStringLiteral("Hospital Central"));
    EXPECT_EQ(codigoOperadora(dm.DatasetLocalAtend()), QStringLiteral("HC-45"));
    EXPECT_EQ(dm.DatasetCID1().FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("J189"));
    EXPECT_TRUE(dm.DatasetCID2().IsEmpty());
    EXPECT_EQ(dm.DatasetCID3().FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("I10"));
    EXPECT_TRUE(dm.DatasetCID4().IsEmpty());
    EXPECT_EQ(dm.DatasetProcedimentos().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetDespesas().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetOPMs().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetAnexosQuimio().RecordCount(), 2);
    EXPECT_EQ(dm.DatasetAnexosRadio().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetAnexosOPME().RecordCount(), 1);
    // The code is read from the current row, so the lookup must stand on the guide's own code;
    // merely holding the list of options would not be enough.
    EXPECT_EQ(dm.DatasetInternalTipoAtendimento().FieldByName(QStringLiteral("Codigo")).AsInteger(), 5);
    EXPECT_EQ(dm.DatasetInternalTipoSaidaSPSADT().FieldByName(QStringLiteral("Codigo")).AsInteger(), 2);
    EXPECT_EQ(codigo(dm.DatasetInternalTipoDoenca()), QStringLiteral("C"));
    EXPECT_EQ(codigo(dm.DatasetInternalTempoDoenca()), QStringLiteral("M"));
    EXPECT_EQ(codigo(dm.DatasetInternalIndicacaoAcidente()), QStringLiteral("9"));
    EXPECT_EQ(codigo(dm.DatasetInternalCaraterAtendimento()), QStringLiteral("2"));

    // The empty set of a new request opens every lookup, item and annex empty.
    EXPECT_NO_THROW(dm.OpenByPrimaryKey(-1));
    // The module is the one that has just shown 910, so a lookup that is not reopened for key -1
    // would still hold that guide's rows and fail here.
    for (Dataset *d : {&dm.DatasetPrestadorSolicitante(), &dm.DatasetContratadoSolicitante(), &dm.DatasetLocalAtend(),
                       &dm.DatasetCID1(), &dm.DatasetProcedimentos(), &dm.DatasetDespesas(), &dm.DatasetOPMs(),
                       &dm.DatasetAnexosQuimio(), &dm.DatasetAnexosRadio(), &dm.DatasetAnexosOPME(),
                       &dm.DatasetInternalTipoAtendimento(), &dm.DatasetInternalTipoSaidaSPSADT()})
        EXPECT_TRUE(d->IsEmpty());
}

TEST_F(GuiaInternacaoTest, SolicitacaoDeProrrogacaoAbreCadaConsultaPelaSuaColuna)
{
    guia(920, QStringLiteral("SPR"),
         {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben}, {QStringLiteral("ID_PROFISSIONAL_SOLIC"), 41},
          {QStringLiteral("ID_CONTRATADO_SOLIC"), 44}, {QStringLiteral("ACOMODACAO"), QStringLiteral("3")}});
    // Stores one item of each of the three kinds although only two kinds are read below. The third
    // must appear in neither dataset, or one of the counts would be 2.
    detalhes(920);

    TdmGuiaSolicitacaoProrrogacao dm;
    dm.OpenByPrimaryKey(920);
    EXPECT_EQ(nome(dm.DatasetPrestadorSolicitante()), QStringLiteral("Dra. Solicitante"));
    EXPECT_EQ(nome(dm.DatasetContratadoSolicitante()), QStringLiteral("Clínica Solicitante"));
    EXPECT_EQ(codigoOperadora(dm.DatasetContratadoSolicitante()), QStringLiteral("CS-44"));
    EXPECT_EQ(codigo(dm.DatasetInternalAcomodacao()), QStringLiteral("3"));
    EXPECT_EQ(dm.DatasetProcedimentos().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetOPMs().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetAnexosQuimio().RecordCount(), 2);
    EXPECT_EQ(dm.DatasetAnexosRadio().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetAnexosOPME().RecordCount(), 1);

    EXPECT_NO_THROW(dm.OpenByPrimaryKey(-1));
    // Reusing the module that showed 920 proves the datasets are emptied by the second opening,
    // not just empty from the start.
    for (Dataset *d : {&dm.DatasetPrestadorSolicitante(), &dm.DatasetContratadoSolicitante(), &dm.DatasetProcedimentos(),
                       &dm.DatasetOPMs(), &dm.DatasetAnexosQuimio(), &dm.DatasetAnexosRadio(), &dm.DatasetAnexosOPME()})
        EXPECT_TRUE(d->IsEmpty());
}

TEST_F(GuiaInternacaoTest, SolicitacaoOdontologicaAbreCadaConsultaPelaSuaColuna)
{
    cid(QStringLiteral("K021"));
    // The executing professional is seeded here because no other test of this fixture needs one.
    prestador(42, QStringLiteral("Dr. Executante"));
    // Executor 42 and requester 41 sit side by side with contracted provider 44, so each of the
    // two professional lookups has two wrong names it could show.
    guia(930, QStringLiteral("SO"),
         {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben},
          {QStringLiteral("ID_PROFISSIONAL_EXEC"), 42}, {QStringLiteral("ID_PROFISSIONAL_SOLIC"), 41},
          {QStringLiteral("ID_CONTRATADO_SOLIC"), 44}, {QStringLiteral("CID_1"), QStringLiteral("K021")},
          {QStringLiteral("TIPO_ATENDIMENTO"), 5}, {QStringLiteral("TIPO_SAIDA"), 2},
          {QStringLiteral("ACIDENTE"), QStringLiteral("9")}, {QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("1")}});
    detalhes(930);

    TdmGuiaSolicitacaoOdonto dm;
    dm.OpenByPrimaryKey(930);
    EXPECT_EQ(nome(dm.DatasetPrestadorExecutante()), QStringLiteral("Dr. Executante"));
    EXPECT_EQ(nome(dm.DatasetPrestadorSolicitante()), QStringLiteral("Dra. Solicitante"));
    EXPECT_EQ(dm.DatasetProcedimentos().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetDespesas().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetOPMs().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetAnexosQuimio().RecordCount(), 2);
    EXPECT_EQ(dm.DatasetAnexosRadio().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetAnexosOPME().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetInternalTipoAtendimento().FieldByName(QStringLiteral("Codigo")).AsInteger(), 5);
    EXPECT_EQ(dm.DatasetInternalTipoSaidaSPSADT().FieldByName(QStringLiteral("Codigo")).AsInteger(), 2);
    EXPECT_EQ(codigo(dm.DatasetInternalIndicacaoAcidente()), QStringLiteral("9"));
    EXPECT_EQ(codigo(dm.DatasetInternalCaraterAtendimento()), QStringLiteral("1"));
    // The check runs on a row in edit state because a check of this name can write the field: in
    // the admission request it replaces the typed code with the stored one. Cancel then drops the
    // edit before the module is opened on another key.
    dm.DataSet().Edit();
    EXPECT_EQ(dm.CheckCID1ByCodigo(), QString());
    dm.DataSet().Cancel();

    EXPECT_NO_THROW(dm.OpenByPrimaryKey(-1));
    for (Dataset *d : {&dm.DatasetPrestadorExecutante(), &dm.DatasetPrestadorSolicitante(), &dm.DatasetProcedimentos(),
                       &dm.DatasetDespesas(), &dm.DatasetOPMs(), &dm.DatasetAnexosQuimio(), &dm.DatasetAnexosRadio(),
                       &dm.DatasetAnexosOPME(), &dm.DatasetInternalTipoAtendimento()})
        EXPECT_TRUE(d->IsEmpty());
}

TEST_F(GuiaInternacaoTest, SolicitacaoDeInternacaoChecaOsCamposForaDaTela)
{
    cid(QStringLiteral("J189"));
    TdmGuiaSolicitacaoInternacao dm;
    novaGuia(dm);
    // Starts from values that satisfy each check in the table below, since each case first expects
    // an empty message. The raw total only has to be nonzero; its case replaces it with a default
    // Currency and expects "Valor zerado".
    define(dm, {{QStringLiteral("ID_OPERADORA"), op},
                {QStringLiteral("DATA_AUTORIZACAO"), QDate(2026, 4, 1)},
                {QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("AUT1")},
                {QStringLiteral("TIPO_ATENDIMENTO"), 5},
                {QStringLiteral("REGIME_INTERNACAO"), 1},
                {QStringLiteral("ID_CONTRATADO_SOLIC"), 44},
                {QStringLiteral("TOTAL_GERAL"), QVariant::fromValue(Currency::fromRaw(105000))}});
    using SI = TdmGuiaSolicitacaoInternacao;
    // One case: the column to change, the value to put there, the check to call and the exact
    // message it must return. An empty message means the changed value is still accepted.
    struct Caso {
        const char *campo;
        QVariant valor;
        QString (SI::*check)();
        const char *mensagem;
    } casos[] = {
        {"TIPO_GUIA", QStringLiteral("SPR"), &SI::CheckTIPO_GUIA, "Esta guia deveria ser de Solicitação de Internação"},
        {"DATA_AUTORIZACAO", QDate(1899, 12, 30), &SI::CheckDATA_AUTORIZACAO, "%WTWARNING%Data de Autorização é obrigatório"},
        {"DATA_AUTORIZACAO", QVariant(), &SI::CheckDATA_AUTORIZACAO, "%WTWARNING%Data de Autorização é obrigatório"},
        // Blanks count as a password.
        {"SENHA_AUTORIZACAO", QStringLiteral("   "), &SI::CheckSENHA_AUTORIZACAO, ""},
        {"SENHA_AUTORIZACAO", QString(), &SI::CheckSENHA_AUTORIZACAO, "%WTWARNING%Senha Autorização é obrigatório"},
        {"TIPO_ATENDIMENTO", QVariant(), &SI::CheckTIPO_ATENDIMENTO, "%WTWARNING%Tipo de Atendimento é obrigatório"},
        {"TOTAL_GERAL", QVariant::fromValue(Currency()), &SI::CheckTOTAL_GERAL, "Valor zerado"},
        {"REGIME_INTERNACAO", 0, &SI::CheckREGIME_INTERNACAO, "Regime de Internação é obrigatório"},
        {"ID_CONTRATADO_SOLIC", 999, &SI::CheckID_CONTRATADO_SOLIC, "CONTRATADO SOLICITANTE inválido"},
        {"CID_4", QStringLiteral("ZZ999"), &SI::CheckCID4ByCodigo, "CID 4 inválido"},
        {"CID_3", QString(), &SI::CheckCID3ByCodigo, ""},
    };
    // Each case passes, changes one field, is checked and then restores it. The restoring matters:
    // DATA_AUTORIZACAO comes twice, first with 1899-12-30, the zero date of Delphi, then with
    // null, and the second case would fail its "before the change" check if the first value
    // stayed.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.mensagem);
        const QVariant antes = dm.FieldByName(QLatin1String(c.campo)).Value();
        EXPECT_EQ((dm.*c.check)(), QString()) << "before the change";
        dm.FieldByName(QLatin1String(c.campo)).SetValue(c.valor);
        // The messages contain accented letters and must be decoded as UTF-8; the column names are
        // plain ASCII, so Latin-1 is enough for them.
        EXPECT_EQ((dm.*c.check)(), QString::fromUtf8(c.mensagem));
        dm.FieldByName(QLatin1String(c.campo)).SetValue(antes);
    }
    // The admission request composes none of its rules.
    EXPECT_EQ(dm.CheckModel(), QString());

    // A principal CID found takes the code as the table stores it; an absent one keeps the typed code.
    dm.FieldByName(QStringLiteral("CID_1")).SetAsString(QStringLiteral("j189"));
    // The check has side effects beyond its message: typed "j189" matches in spite of its case,
    // CID_1 is rewritten as "J189", and the lookup is left open on the one row found.
    EXPECT_EQ(dm.CheckCID1ByCodigo(), QString());
    EXPECT_EQ(texto(dm, "CID_1"), QStringLiteral("J189"));
    EXPECT_EQ(dm.DatasetCID1().RecordCount(), 1);
    dm.FieldByName(QStringLiteral("CID_1")).SetAsString(QStringLiteral("ZZ998"));
    EXPECT_EQ(dm.CheckCID1ByCodigo(), QStringLiteral("CID Principal inválido"));
    EXPECT_EQ(texto(dm, "CID_1"), QStringLiteral("ZZ998"));
}

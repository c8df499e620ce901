/*
 * Tests TdmGuiaOdontologica (type OD), TdmGuiaSolicitacaoOdonto (type SO) and the module that
 * edits the rows of ANEXO_SITUACAO_CLINICA. The annex of a guide is described in columns of GUIA:
 * its numbers, two S/N flags and one DENTE column per tooth, and the annex checks go by these
 * columns, not by the situation rows. A test stores a guide, opens it by key and compares the text
 * of each check, where empty means accepted. Tests that save through a module read the table back
 * with SQL.
 */
#include "models/Tipos2Fixture.h"

#include "models/udmGuiaOdontologica.h"
#include "models/udmGuiaSolicitacaoOdonto.h"

#include <functional>

namespace {

// The %WTWARNING% prefix is part of the text the check returns, so it has to be in the comparison.
// The tooth message below has none.
const QString kNumeroAnexo =
    QStringLiteral("%WTWARNING%Anexo: Número Guia Anexo é obrigatório se informar dados do Anexo");
const QString kMarqueDente = QStringLiteral("Anexo: Marque pelo menos um dente");

} // namespace

// The annex checks are the same on the dental guide and the dental request.
TEST_F(Tipos2Test, AnexoDaSituacaoInicialPedeNumeroEDentes)
{
    // Annex data without a number brings the number message, and a number without a marked tooth
    // brings the tooth message; no case expects both. A flag does not replace a tooth: AX1 with
    // soft tissue S still asks for one. A number of blanks counts as no number, and with nothing
    // else filled neither check speaks.
    struct Caso {
        const char *nome;
        // numeroOperadora counts as annex data but not as the annex number: OP1 alone still brings
        // the number message.
        QString numero, numeroOperadora, tecidoMole, periodontal;
        // The condition in the tooth column DENTE48 (null: not set).
        const char *condicao;
        QString esperadoNumero, esperadoDentes;
    } casos[] = {
        {"nothing", {}, {}, "N", "N", nullptr, {}, {}},
        {"soft tissue, no number", {}, {}, "S", "N", nullptr, kNumeroAnexo, {}},
        {"periodontal, no number", {}, {}, "N", "S", nullptr, kNumeroAnexo, {}},
        {"insurer number only", {}, "OP1", "N", "N", nullptr, kNumeroAnexo, {}},
        {"tooth marked, no number", {}, {}, "N", "N", "A", kNumeroAnexo, {}},
        {"supernumerary tooth marked, no number", {}, {}, "N", "N", nullptr, kNumeroAnexo, {}},
        {"number, no tooth", "AX1", {}, "N", "N", nullptr, {}, kMarqueDente},
        {"number of blanks, no tooth", "   ", {}, "N", "N", nullptr, {}, {}},
        {"number and soft tissue, no tooth", "AX1", {}, "S", "N", nullptr, {}, kMarqueDente},
        {"number and a tooth", "AX1", {}, "S", "S", "A", {}, {}},
        // A tooth without its condition is not marked, like an empty tooth column.
        {"number and a tooth of blank condition", "AX1", {}, "N", "N", " ", {}, kMarqueDente},
        {"tooth of blank condition, no number", {}, {}, "N", "N", " ", {}, {}},
    };
    // The lambdas cast to the concrete module so that one loop can serve both types. static_cast
    // does not verify the type, so numero and dentes must receive an object made by cria of the
    // same entry.
    struct Modulo {
        const char *tipo;
        std::function<std::unique_ptr<TdmGUIA>()> cria;
        std::function<QString(TdmGUIA &)> numero, dentes;
    } modulos[] = {
        {"OD", [] { return std::make_unique<TdmGuiaOdontologica>(); },
         [](TdmGUIA &g) { return static_cast<TdmGuiaOdontologica &>(g).CheckANEXO_NUMERO_GUIA_ANEXO(); },
         [](TdmGUIA &g) { return static_cast<TdmGuiaOdontologica &>(g).CheckANEXO_DENTES(); }},
        {"SO", [] { return std::make_unique<TdmGuiaSolicitacaoOdonto>(); },
         [](TdmGUIA &g) { return static_cast<TdmGuiaSolicitacaoOdonto &>(g).CheckANEXO_NUMERO_GUIA_ANEXO(); },
         [](TdmGUIA &g) { return static_cast<TdmGuiaSolicitacaoOdonto &>(g).CheckANEXO_DENTES(); }},
    };
    // Each pair of module and case gets its own guide, 601 to 624, so no case sees the columns
    // another one filled.
    int id = 600;
    for (const Modulo &m : modulos) {
        for (const Caso &c : casos) {
            // The same case names run for both modules, so a failure has to show which module it
            // came from.
            SCOPED_TRACE(std::string(m.tipo) + ": " + c.nome);
            ++id;
            guia(id, QLatin1String(m.tipo),
                 {{QStringLiteral("ANEXO_NRO_GUIA"), c.numero},
                  {QStringLiteral("ANEXO_NRO_GUIA_OPERADORA"), c.numeroOperadora},
                  {QStringLiteral("ANEXO_ALTERACAO_TECIDO_MOLE"), c.tecidoMole},
                  {QStringLiteral("ANEXO_DOENCA_PERIODONTAL"), c.periodontal}});
            // A null condition leaves the column as it was, while a blank one is written; the
            // table expects the same answers for both.
            if (c.condicao)
                exec(QStringLiteral("UPDATE GUIA SET DENTE48 = ? WHERE ID_GUIA = ?"), {QString::fromLatin1(c.condicao), id});
            // This case is recognised by the start of its name. If it were renamed in the table,
            // DENTE89 would stay empty and the expected message would not come.
            if (QByteArray(c.nome).startsWith("supernumerary"))
                exec(QStringLiteral("UPDATE GUIA SET DENTE89 = 'E' WHERE ID_GUIA = ?"), {id});
            // A situation row is no mark of the annex: the tooth columns are.
            exec(QStringLiteral("INSERT INTO ANEXO_SITUACAO_CLINICA (ID, ID_GUIA, DENTE, CONDICAO_CLINICA) VALUES (0, ?, '11', 'C')"), {id});
            // Created and opened after the updates above, so the checks work on the final columns.
            auto dm = m.cria();
            dm->OpenByPrimaryKey(id);
            EXPECT_EQ(m.numero(*dm), c.esperadoNumero);
            EXPECT_EQ(m.dentes(*dm), c.esperadoDentes);
        }
    }
}

// Guide 651 has a row as well, so a count of 1 shows that the list keeps to the guide it was
// opened for.
TEST_F(Tipos2Test, LinhasDaSituacaoClinicaMostramDenteECondicaoDescritos)
{
    guia(650, QStringLiteral("OD"));
    guia(651, QStringLiteral("OD"));
    exec(QStringLiteral("INSERT INTO ANEXO_SITUACAO_CLINICA (ID, ID_GUIA, DENTE, CONDICAO_CLINICA) VALUES (0, 650, '11', 'C')"));
    exec(QStringLiteral("INSERT INTO ANEXO_SITUACAO_CLINICA (ID, ID_GUIA, DENTE, CONDICAO_CLINICA) VALUES (0, 651, '21', 'H')"));
    TdmGuia_Anexo_Situacao_Clinica_Dentes dm;
    dm.OpenByGuia(650);
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    // The table stores just the codes 11 and C; the description columns show code and wording
    // together.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DESC_DENTE")).AsString(), QStringLiteral("11 - Incisivo Central Superior Direito"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DESC_CONDICAO_CLINICA")).AsString(), QStringLiteral("C - Cariado"));
    EXPECT_EQ(dm.CheckModel(), QString());

    // The description columns are not written back.
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("CONDICAO_CLINICA")).SetAsString(QStringLiteral("R"));
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONDICAO_CLINICA FROM ANEXO_SITUACAO_CLINICA WHERE ID_GUIA = 650")).toString(),
              QStringLiteral("R"));

    // An appended row with nothing typed gets both messages, tooth first, run together without a
    // separator.
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    EXPECT_EQ(dm.CheckModel(), QStringLiteral("Dente é obrigatórioCondição Clínica é obrigatório"));
}

TEST_F(Tipos2Test, GuiaOdontologicaMostraOSolicitanteEChecaOsDentistas)
{
    prestador(41, QStringLiteral("Dra. Solicitante"));
    prestador(42, QStringLiteral("Dr. Executante"));
    // With both dentists and both type codes filled, CheckModel is expected to find nothing to
    // report.
    guia(660, QStringLiteral("OD"), {{QStringLiteral("ID_PROFISSIONAL_SOLIC"), 41}, {QStringLiteral("ID_PROFISSIONAL_EXEC"), 42},
                                     {QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral("1")},
                                     {QStringLiteral("TIPO_ATENDIMENTO_ODONTO"), QStringLiteral("1")}});
    TdmGuiaOdontologica dm;
    dm.OpenByPrimaryKey(660);
    EXPECT_EQ(dm.DatasetPrestadorSolicitante().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dra. Solicitante"));
    EXPECT_EQ(dm.DatasetPrestadorExecutante().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dr. Executante"));
    EXPECT_EQ(dm.DatasetInternalTipoFaturamento().RecordCount(), 1);
    EXPECT_EQ(dm.CheckModel(), QString());

    dm.DataSet().Edit();
    // 0 stands for no requester chosen, which is accepted; an id with no row behind it is what
    // gets refused.
    dm.FieldByName(QStringLiteral("ID_PROFISSIONAL_SOLIC")).SetAsInteger(0);
    EXPECT_EQ(dm.CheckID_PROFISSIONAL_SOLIC(), QString());
    // Removing the row makes 41 an unknown id, so the check must refuse it even though it was
    // found when the guide was opened.
    exec(QStringLiteral("DELETE FROM PRESTADOR_EXECUTANTE WHERE ID_PRESTADOR_EXECUTANTE = 41"));
    dm.FieldByName(QStringLiteral("ID_PROFISSIONAL_SOLIC")).SetAsInteger(41);
    EXPECT_EQ(dm.CheckID_PROFISSIONAL_SOLIC(), QStringLiteral("PRESTADOR SOLICITANTE inválido"));
}

TEST_F(Tipos2Test, SolicitacaoOdontologicaChecaSeusCampos)
{
    prestador(43, QStringLiteral("Dra. Solicitante"));
    // The contratado id, 7, differs from the requester's 43, so a lookup through the wrong column
    // would not bring this name.
    guia(670, QStringLiteral("SO"), {{QStringLiteral("ID_PROFISSIONAL_SOLIC"), 43}, {QStringLiteral("ID_CONTRATADO_SOLIC"), 7}});
    TdmGuiaSolicitacaoOdonto dm;
    dm.OpenByPrimaryKey(670);
    // The requesting dentist, not the contratado column.
    EXPECT_EQ(dm.DatasetPrestadorSolicitante().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dra. Solicitante"));
    // Its fields are checked one by one by the screen, never as a whole.
    EXPECT_EQ(dm.CheckModel(), QString());

    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("ID_PROFISSIONAL_SOLIC")).SetAsInteger(0);
    EXPECT_EQ(dm.CheckID_PROFISSIONAL_SOLIC(), QString());
    dm.FieldByName(QStringLiteral("ID_PROFISSIONAL_SOLIC")).SetAsInteger(999);
    EXPECT_EQ(dm.CheckID_PROFISSIONAL_SOLIC(), QStringLiteral("PROFISSIONAL SOLICITANTE inválido"));
    // The message for a zero total has no %WTWARNING% prefix, unlike those of the service type and
    // the date below.
    EXPECT_EQ(dm.CheckTOTAL_GERAL(), QStringLiteral("Valor zerado"));
    // The service type checked is the dental one.
    dm.FieldByName(QStringLiteral("TIPO_ATENDIMENTO")).SetAsInteger(4);
    // The 4 just set in TIPO_ATENDIMENTO does not satisfy the check; the message goes away once
    // TIPO_ATENDIMENTO_ODONTO is filled.
    EXPECT_EQ(dm.CheckTIPO_ATENDIMENTO(), QStringLiteral("%WTWARNING%Tipo de Atendimento é obrigatório"));
    dm.FieldByName(QStringLiteral("TIPO_ATENDIMENTO_ODONTO")).SetAsString(QStringLiteral("1"));
    EXPECT_EQ(dm.CheckTIPO_ATENDIMENTO(), QString());
    // The zero date counts as an empty field, so the date is reported as missing.
    dm.FieldByName(QStringLiteral("DATAINI_ATENDIMENTO")).SetAsDate(QDate(1899, 12, 30));
    EXPECT_EQ(dm.CheckDATAINI_ATENDIMENTO(), QStringLiteral("%WTWARNING%Data da Solicitação é obrigatório"));
    dm.FieldByName(QStringLiteral("CID_1")).SetAsString(QStringLiteral("ZZ999"));
    EXPECT_EQ(dm.CheckCID1ByCodigo(), QStringLiteral("CID Principal inválido"));
    // The check reports without changing anything: the refused code stays in the field as typed.
    EXPECT_EQ(texto(dm, "CID_1"), QStringLiteral("ZZ999"));
}

// The tooth chart writes its marks through the row module: the key is the
// table's, and a row just inserted can be changed and removed in the same set.
TEST_F(Tipos2Test, SituacaoClinicaGravadaPeloModuloRecebeSuaChaveESegueEditavel)
{
    guia(655, QStringLiteral("OD"), {{QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("AX1")}});
    TdmGuia_Anexo_Situacao_Clinica_Dentes dm;
    dm.OpenByGuia(655);
    // Appends and posts one mark and returns the key its row holds afterwards. ID is not filled
    // here, so a value above 0 must come from the save.
    auto marca = [&](const char *dente, const char *condicao) {
        dm.DataSet().Append();
        dm.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(655);
        dm.FieldByName(QStringLiteral("DENTE")).SetAsString(QLatin1String(dente));
        dm.FieldByName(QStringLiteral("CONDICAO_CLINICA")).SetAsString(QLatin1String(condicao));
        dm.DataSet().Post();
        return dm.FieldByName(QStringLiteral("ID")).AsInteger();
    };
    const int primeiro = marca("19", "A");
    const int segundo = marca("55", "E");
    EXPECT_GT(primeiro, 0);
    EXPECT_NE(primeiro, segundo);

    // The set has not been reopened since the inserts, so the row can be found only if the rows
    // already held carry their new keys.
    ASSERT_TRUE(dm.DataSet().Locate(QStringLiteral("ID"), primeiro));
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("CONDICAO_CLINICA")).SetAsString(QStringLiteral("C"));
    dm.DataSet().Post();
    ASSERT_TRUE(dm.DataSet().Locate(QStringLiteral("ID"), segundo));
    dm.DataSet().Delete();
    // LIST joins the remaining rows into one text, so 19C proves both steps: tooth 19 went from A
    // to C and tooth 55 is gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(DENTE || CONDICAO_CLINICA) FROM ANEXO_SITUACAO_CLINICA WHERE ID_GUIA = 655")).toString(),
              QStringLiteral("19C"));

    // The rows keep their own role: the guide's annex is marked in its tooth columns.
    TdmGuiaOdontologica od;
    od.OpenByPrimaryKey(655);
    // The guide has an annex number and a stored row for tooth 19, but no tooth column is filled,
    // so the check still asks for a tooth.
    EXPECT_EQ(od.CheckANEXO_DENTES(), kMarqueDente);
    exec(QStringLiteral("UPDATE GUIA SET DENTE19 = 'A' WHERE ID_GUIA = 655"));
    // Opened again because the module still holds the record as it was before the UPDATE.
    od.OpenByPrimaryKey(655);
    EXPECT_EQ(od.CheckANEXO_DENTES(), QString());
    // The first five characters are the code and its separator, which leaves the wording of the
    // tooth out of the comparison.
    EXPECT_EQ(od.DataSetGuia_Anexo_Situacao_Clinica_Dentes().FieldByName(QStringLiteral("DESC_DENTE")).AsString().left(5),
              QStringLiteral("19 - "));
}

TEST_F(Tipos2Test, NovaGuiaOdontologicaComAnexoEDentesMarcadosEGravada)
{
    TdmGuiaOdontologica dm;
    novaGuia(dm);
    define(dm, {{QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("AX9")},
                {QStringLiteral("DENTE11"), QStringLiteral("C")},
                {QStringLiteral("DENTE55"), QStringLiteral("A")}});
    // Both annex checks must accept the values while the guide is still an unsaved record, before
    // any row exists in GUIA.
    EXPECT_EQ(dm.CheckANEXO_DENTES(), QString());
    EXPECT_EQ(dm.CheckANEXO_NUMERO_GUIA_ANEXO(), QString());
    dm.DataSet().Post();
    // The new id and the table are read after both calls, Post and ApplyUpdates, when the guide
    // has to be in the database.
    dm.DataSet().ApplyUpdates();
    const int id = dm.FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
    ASSERT_GT(id, 0);
    // In SQL a concatenation with null is null, so CA shows that both tooth columns were stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DENTE11 || DENTE55 FROM GUIA WHERE ID_GUIA = ?"), {id}).toString(), QStringLiteral("CA"));
    // A second module reads the guide anew, so the values cannot come from the record dm still
    // holds.
    TdmGuiaOdontologica lida;
    lida.OpenByPrimaryKey(id);
    EXPECT_EQ(lida.FieldByName(QStringLiteral("DENTE11")).AsString(), QStringLiteral("C"));
    EXPECT_EQ(lida.CheckANEXO_DENTES(), QString());
}

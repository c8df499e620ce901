/*
 * Exercises the executing provider's module, its code rows at the insurers and the finder hook for
 * a guide's field. inserirPrestador goes through the module and leaves dm on the new row, while
 * insurers and most codes are written by SQL and skip the checks. Checks return a message or an
 * empty string and may rewrite other fields: a valid CPF empties the CNPJ, and an insurer typed as
 * register or CNPJ fills in ID_OPERADORA. That is why they run before Post, whose errors go to
 * sink.
 */
#include "RegistryFixture.h"

#include "registries/udmInternalCBOS.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmPrestador_Operadora.h"

namespace {

// Both numbers have valid check digits. The anonymous namespace keeps these names apart from equal
// ones elsewhere in the same program.
const QString kCPF = QStringLiteral("12345678909");
const QString kCNPJ = QStringLiteral("12345678000195");

class PrestadorTest : public RegistryTest {
protected:
    // Inserts without deleting an equal insurer first, so a test should pass a register and CNPJ
    // that are free, apart from the shared register 000000. The key comes from RETURNING, since
    // the row is sent with key 0.
    int inserirOperadora(const QString &registro, const QString &cnpj, const QString &nome)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                              "VALUES (0, ?, ?, ?, ?, 'S') RETURNING ID_OPERADORA"),
               {registro, cnpj, nome, nome});
        return q.value(0, 0).toInt();
    }
    // Types a provider into dm and returns the key it got. The key is set to 0 and Post replaces
    // it with a new one, so it can be read only after Post. CPF and CNPJ are stored as given,
    // without a check, which lets a test use zeros or empty texts.
    int inserirPrestador(const QString &nome, const QString &cpf, const QString &cnpj)
    {
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Insert();
        dm.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).SetAsInteger(0);
        dm.FieldByName(QStringLiteral("NOME")).SetAsString(nome);
        dm.FieldByName(QStringLiteral("CPF")).SetAsString(cpf);
        dm.FieldByName(QStringLiteral("CNPJ")).SetAsString(cnpj);
        dm.DataSet().Post();
        return dm.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger();
    }
    void gravarCodigo(int prestador, int operadora, const QString &codigo)
    {
        exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE_OPERADORA (ID_PRESTADOR_EXECUTANTE, ID_OPERADORA, CODIGO) "
                            "VALUES (?, ?, ?)"),
             {prestador, operadora, codigo});
    }
    // GoogleTest builds a new fixture object for each test, so no open row is carried over. As a
    // member, dm is constructed before SetUp runs and destroyed after TearDown.
    TdmPrestador_Executante dm;
};

} // namespace

TEST_F(PrestadorTest, NewProviderGetsItsKeyAndZeroDocuments)
{
    // Brings the generator to 40 whatever it holds: the inner GEN_ID with step 0 reads the value
    // and the outer one adds the difference. From 12 the step is 28, from 55 it is -15. The next
    // key is then 41.
    scalar(QStringLiteral("SELECT GEN_ID(GEN_PRESTADOR_EXECUTANTE_ID, 40 - GEN_ID(GEN_PRESTADOR_EXECUTANTE_ID, 0)) FROM RDB$DATABASE"));
    dm.OpenByPrimaryKey(-1);
    ASSERT_TRUE(dm.DataSet().IsEmpty());
    dm.DataSet().Insert();
    // A new provider starts with 0 in both documents, not with an empty text; later tests show
    // that such a zero counts as no document.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CPF")).AsString(), QStringLiteral("0"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CNPJ")).AsString(), QStringLiteral("0"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CPF")).DisplayText(), QStringLiteral("000.000.000-00"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CNPJ")).DisplayText(), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CPF")).Text(), QStringLiteral("00000000000"));
    // NUMERO_CONSELHO refuses the letter at the assignment, before any check or Post gets to see
    // it.
    EXPECT_THROW(dm.FieldByName(QStringLiteral("NUMERO_CONSELHO")).SetAsString(QStringLiteral("12a")), EVelmorante);
    dm.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).SetAsInteger(0);
    dm.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Dra. Ana"));
    dm.FieldByName(QStringLiteral("CONSELHO")).SetAsString(QStringLiteral("6"));
    dm.DataSet().Post();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger(), 41);

    dm.OpenByPrimaryKey(41);
    ASSERT_FALSE(dm.DataSet().IsEmpty());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dra. Ana"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DESC_CONSELHO")).DisplayText(), QStringLiteral("CRM"));
    // The council's acronym is only shown: the stored id is written back.
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("TELEFONE")).SetAsString(QStringLiteral("1133334444"));
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONSELHO FROM PRESTADOR_EXECUTANTE WHERE ID_PRESTADOR_EXECUTANTE = 41")).toString(),
              QStringLiteral("6"));
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'\n').toStdString();
}

TEST_F(PrestadorTest, CodeAtInsurer)
{
    const int unimed = inserirOperadora(QStringLiteral("990001"), QStringLiteral("11444777000161"), QStringLiteral("Unimed"));
    const int outra = inserirOperadora(QStringLiteral("990002"), QStringLiteral("06990590000123"), QStringLiteral("Outra"));
    // A nullptr means that no code row is written, while two blanks are a stored row without a
    // usable code. Both lead to the document, taken from the CPF unless it is empty or zeros, then
    // from the CNPJ; with neither there is no code.
    struct Caso {
        const char *nome;
        QString cpf, cnpj;
        const char *codigoGravado;   // at unimed; nullptr: none
        const char *esperado;
    } casos[] = {
        {"stored code wins", kCPF, QString(), "A-77", "A-77"},
        {"CPF alone", kCPF, QString(), nullptr, "12345678909"},
        {"CNPJ alone", QString(), kCNPJ, nullptr, "12345678000195"},
        {"CPF zero before a CNPJ", QStringLiteral("0"), kCNPJ, nullptr, "12345678000195"},
        {"both zero: no code", QStringLiteral("0"), QStringLiteral("0"), nullptr, ""},
        {"zeros of the mask: no code", QStringLiteral("00000000000"), QStringLiteral("00000000000000"), nullptr, ""},
        {"both empty: no code", QString(), QString(), nullptr, ""},
        {"blank stored code falls back", kCPF, QString(), "  ", "12345678909"},
    };
    for (const Caso &c : casos) {
        const int id = inserirPrestador(QString::fromLatin1(c.nome), c.cpf, c.cnpj);
        if (c.codigoGravado) gravarCodigo(id, unimed, QString::fromLatin1(c.codigoGravado));
        // A code at a second insurer stands beside the one asked for. It must not turn up in the
        // answer for unimed, nor may two code rows double the provider's row. The key in the text
        // makes it different for each provider.
        gravarCodigo(id, outra, QStringLiteral("OUTRA-") + QString::number(id));

        dm.OpenByIdPrestador_Executante_Operadora(id, unimed);
        ASSERT_EQ(dm.DataSet().RecordCount(), 1) << c.nome;
        EXPECT_EQ(dm.FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString().trimmed(), QString::fromLatin1(c.esperado))
            << c.nome;
        // The member form answers for the row dm has open; the static form takes the provider's
        // key and needs no open module. Both must agree with the column.
        EXPECT_EQ(dm.CodigoOperadora(unimed), QString::fromLatin1(c.esperado)) << c.nome;
        EXPECT_EQ(TdmPrestador_Executante::CodigoOperadora(id, unimed), QString::fromLatin1(c.esperado)) << c.nome;
        EXPECT_EQ(TdmPrestador_Executante::CodigoOperadora(id, outra), QStringLiteral("OUTRA-") + QString::number(id));
        // The codes of the provider are at hand for the screens.
        EXPECT_EQ(dm.DatasetPrestadorOperadora().RecordCount(), c.codigoGravado ? 2 : 1) << c.nome;
    }

    dm.OpenByIdPrestador_Executante_Operadora(99999, unimed);
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    EXPECT_EQ(dm.CodigoOperadora(unimed), QString());
    EXPECT_EQ(TdmPrestador_Executante::CodigoOperadora(99999, unimed), QString());
}

TEST_F(PrestadorTest, CodeAtInsurerFailureReachesTheCaller)
{
    // The provider exists, so the exception comes from the closed connection; an empty text would
    // read as a provider without a code.
    const int id = inserirPrestador(QStringLiteral("Sem banco"), kCPF, QString());
    GetConfig().Conexao().close();
    EXPECT_THROW(TdmPrestador_Executante::CodigoOperadora(id, 1), EVelmorante);
}

// The field checks of a provider in the order its screens run them.
TEST_F(PrestadorTest, FieldChecksInScreenOrder)
{
    using Check = QString (TdmPrestador_Executante::*)();
    // Pointers to member functions, tried from first to last, so their order decides which message
    // comes out when several fields are wrong.
    static const Check kOrdem[] = {
        &TdmPrestador_Executante::CheckNOME,         &TdmPrestador_Executante::CheckCONSELHO,
        &TdmPrestador_Executante::CheckNUMERO_CONSELHO, &TdmPrestador_Executante::CheckUF_CONSELHO,
        &TdmPrestador_Executante::CheckCNES,         &TdmPrestador_Executante::CheckCBOS,
        &TdmPrestador_Executante::CheckCPF,          &TdmPrestador_Executante::CheckCNPJ,
    };
    // Returns the first message and leaves the later checks unrun, so a side effect such as
    // CheckCPF emptying the CNPJ happens only once the earlier fields are in order.
    const auto primeira = [this] {
        for (const Check c : kOrdem) {
            const QString msg = (dm.*c)();
            if (!msg.isEmpty()) return msg;
        }
        return QString();
    };
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Insert();
    TField &cpf = dm.FieldByName(QStringLiteral("CPF"));
    TField &cnpj = dm.FieldByName(QStringLiteral("CNPJ"));
    // The two documents and the CBOS are wrong from the start, so their messages appear as soon as
    // the fields before them are mended. The right check digits would be 09 for the CPF and 95 for
    // the CNPJ.
    cpf.SetAsString(QStringLiteral("12345678900"));
    cnpj.SetAsString(QStringLiteral("12345678000100"));
    dm.FieldByName(QStringLiteral("CBOS")).SetAsString(QStringLiteral("000000"));
    // Each step mends the field of the message before it.
    struct Passo {
        // A null campo means the row is checked as it stands. The steps show the accepted forms:
        // the council is 6 and not 06, the UF is the number 35 and not SP. A CPF of 0 passes as no
        // document and leaves the CNPJ alone, so the CNPJ's message comes next, and with both at 0
        // nothing is demanded.
        const char *campo;
        const char *valor;
        const char *mensagem;
    } passos[] = {
        {nullptr, nullptr, "Nome do Prestador é obrigatório"},
        {"NOME", "Clínica <A>", "Caractere(s) inválido(s) ( >  < )"},
        {"NOME", "Clínica A", "Conselho inválido"},
        {"CONSELHO", "06", "Conselho inválido"},
        {"CONSELHO", "6", "Número do Conselho Profissional é obrigatório"},
        {"NUMERO_CONSELHO", "12345", "UF do Conselho inválida"},
        {"UF_CONSELHO", "SP", "UF do Conselho inválida"},
        {"UF_CONSELHO", "35", "CBOS inválido"},
        {"CBOS", "225121", "O número do CPF está incorreto"},
        {"CPF", "0", "O número do CNPJ está incorreto"},
        {"CNPJ", "0", ""},
    };
    for (const Passo &p : passos) {
        if (p.campo) dm.FieldByName(QString::fromLatin1(p.campo)).SetAsString(QString::fromUtf8(p.valor));
        EXPECT_EQ(primeira(), QString::fromUtf8(p.mensagem)) << (p.campo ? p.campo : "-");
        // The role decides which of them apply: the module's full check leaves them to the screen.
        EXPECT_EQ(dm.CheckModel(), QString());
    }
    // CheckCBOS leaves its lookup on the code found, with the code put before the description.
    EXPECT_EQ(dm.CBOS().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("225121 - Médico oncologista"));
}

TEST_F(PrestadorTest, CpfAndCnpjReplaceEachOther)
{
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Insert();
    TField &cpf = dm.FieldByName(QStringLiteral("CPF"));
    TField &cnpj = dm.FieldByName(QStringLiteral("CNPJ"));

    cnpj.SetAsString(kCNPJ);
    cpf.SetAsString(QStringLiteral("12345678908"));
    EXPECT_EQ(dm.CheckCPF(), QStringLiteral("O número do CPF está incorreto"));
    EXPECT_EQ(cnpj.AsString(), kCNPJ) << "a failed CPF keeps the CNPJ";

    cpf.SetAsString(QStringLiteral("123.456.789-09").remove(u'.').remove(u'-'));
    EXPECT_EQ(dm.CheckCPF(), QString());
    EXPECT_EQ(cnpj.AsString(), QString());
    EXPECT_EQ(dm.CheckCNPJ(), QString()) << "an emptied CNPJ is no CNPJ";

    cnpj.SetAsString(kCNPJ);
    EXPECT_EQ(dm.CheckCNPJ(), QString());
    EXPECT_EQ(cpf.AsString(), QString());

    // Fourteen equal digits get the message on the number here, with no separate wording for
    // repeated digits.
    cnpj.SetAsString(QStringLiteral("11111111111111"));
    EXPECT_EQ(dm.CheckCNPJ(), QStringLiteral("O número do CNPJ está incorreto"));
    EXPECT_EQ(dm.CheckTELEFONE(), QString());
    EXPECT_EQ(dm.CheckCNES(), QString());
}

TEST_F(PrestadorTest, ListOfAllProvidersKeepsTheStoredCouncil)
{
    exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CONSELHO, NUMERO_CONSELHO, UF_CONSELHO) "
                        "VALUES (501, 'Zeca', '8', '99', '33')"));
    exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CONSELHO, NUMERO_CONSELHO, UF_CONSELHO) "
                        "VALUES (502, 'Ana', '6', '123', '35')"));
    dm.OpenAll();
    ASSERT_GE(dm.DataSet().RecordCount(), 2);
    ASSERT_TRUE(dm.DataSet().Locate(QStringLiteral("ID_PRESTADOR_EXECUTANTE"), 502));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CONSELHO")).AsString(), QStringLiteral("6"));
    // Built from council id, number and UF: 6, 123 and 35. The stored CONSELHO stays beside it
    // unchanged.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CONSELHO_1")).AsString(), QStringLiteral("6 123 35"));
    dm.DataSet().First();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Ana")) << "ordered by name";
}

TEST_F(PrestadorTest, RoleOfAGuideField)
{
    // The field's name alone gives the role, compared without regard to case. ID_PROFISSIONAL
    // without a suffix is the executing provider, while ID_PROFISSIONAL_EXEC is another role, so
    // the longer names must not be taken for the shorter one.
    struct Caso {
        const char *campo;
        TTipoPrestador tipo;
    } casos[] = {
        {"ID_CONTRATADO_SOLIC", TTipoPrestador::tpContratadoSolicitante},
        {"id_local_atend", TTipoPrestador::tpHospital},
        {"ID_PROFISSIONAL_SOLIC", TTipoPrestador::tpPrestadorSolicitante},
        {"ID_PROFISSIONAL_EXEC", TTipoPrestador::tpProfissionalExecutante},
        {"ID_PROFISSIONAL", TTipoPrestador::tpPrestadorExecutante},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TdmPrestador_Executante::TipoPrestadorDoCampo(QString::fromLatin1(c.campo)), c.tipo) << c.campo;

    TdmPrestador_Executante::SetFinderPrestador({});
    EXPECT_THROW(TdmPrestador_Executante::ChamaFindPrestadorExecutante(TTipoPrestador::tpHospital, {}, {}, 3), EVelmorante);
    // This finder packs the role and the last argument into its result: tpHospital has the value
    // 4, so 4 * 100 + 3 = 403 shows that both were handed over.
    TdmPrestador_Executante::SetFinderPrestador(
        [](TTipoPrestador t, const QString &, const QString &, int v) { return static_cast<int>(t) * 100 + v; });
    EXPECT_EQ(TdmPrestador_Executante::ChamaFindPrestadorExecutante(TTipoPrestador::tpHospital, {}, {}, 3), 403);
    // The finder belongs to the class and outlives this test, so it is taken out again.
    TdmPrestador_Executante::SetFinderPrestador({});
}

// ---- codes at the insurers

TEST_F(PrestadorTest, InsurerRowChecks)
{
    const int unimed = inserirOperadora(QStringLiteral("990001"), QStringLiteral("11444777000161"), QStringLiteral("Unimed"));
    const int semAns = inserirOperadora(QStringLiteral("000000"), QStringLiteral("11222333000181"), QStringLiteral("Sem ANS"));
    const int id = inserirPrestador(QStringLiteral("Dr. Beto"), kCPF, QString());
    gravarCodigo(id, unimed, QStringLiteral("U1"));

    TdmPrestador_Operadora po;
    EXPECT_TRUE(po.PrestadorOperadoraExist(id, unimed));
    EXPECT_FALSE(po.PrestadorOperadoraExist(id, semAns));

    // A second row for the same insurer is refused; the code's message comes first.
    po.OpenByPrimaryKey(id, -1);
    ASSERT_TRUE(po.DataSet().IsEmpty());
    po.DataSet().Insert();
    po.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).SetAsInteger(id);
    // A known value, to see below whether a failed lookup changes it.
    po.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(0);
    po.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("990001"));
    EXPECT_EQ(po.CheckModel(), QStringLiteral("Código inválidoCódigo na Operadora já cadastrado para esta Operadora"));
    po.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("U2"));
    EXPECT_EQ(po.CheckModel(), QStringLiteral("Código na Operadora já cadastrado para esta Operadora"));

    // An insurer code that names no insurer leaves the row's insurer alone.
    po.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("999999"));
    EXPECT_EQ(po.CheckID_OPERADORA(), QStringLiteral("Operadora inválida"));
    EXPECT_EQ(po.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), 0);

    // An insurer without a register is named by its CNPJ.
    po.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("11222333000181"));
    EXPECT_EQ(po.CheckModel(), QString());
    EXPECT_EQ(po.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), semAns);
    po.DataSet().Post();
    EXPECT_TRUE(po.PrestadorOperadoraExist(id, semAns));
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'\n').toStdString();

    // The same row again, insurer unchanged, is no duplicate.
    po.OpenByPrimaryKey(id, unimed);
    ASSERT_EQ(po.DataSet().RecordCount(), 1);
    EXPECT_EQ(po.FieldByName(QStringLiteral("OPE_CODIGO")).AsString(), QStringLiteral("990001"));
    EXPECT_EQ(po.DatasetOperadora().FieldByName(QStringLiteral("NOME_FANTASIA")).AsString(), QStringLiteral("Unimed"));
    po.DataSet().Edit();
    po.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("U1-novo"));
    EXPECT_EQ(po.CheckModel(), QString());
    // Moving it to an insurer the provider already has is one.
    po.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("11222333000181"));
    EXPECT_EQ(po.CheckID_OPERADORA(), QStringLiteral("Código na Operadora já cadastrado para esta Operadora"));
    po.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("990001"));
    EXPECT_EQ(po.CheckModel(), QString());
    po.DataSet().Post();
    EXPECT_EQ(TdmPrestador_Executante::CodigoOperadora(id, unimed), QStringLiteral("U1-novo"));

    po.OpenByPrestador(id);
    ASSERT_EQ(po.DataSet().RecordCount(), 2);
    po.DataSet().First();
    EXPECT_EQ(po.FieldByName(QStringLiteral("NOME_OPERADORA")).AsString(), QStringLiteral("Unimed"));
    EXPECT_EQ(po.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("U1-novo"));
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'\n').toStdString();
}

// The insurer is part of the row's key, so Post has to find the stored row by its old insurer and
// write the new one. Afterwards the code D1 is found at Outra and the row at Unimed is gone.
TEST_F(PrestadorTest, CodeMovedToAnotherInsurerIsStoredThere)
{
    const int unimed = inserirOperadora(QStringLiteral("990001"), QStringLiteral("11444777000161"), QStringLiteral("Unimed"));
    const int outra = inserirOperadora(QStringLiteral("990002"), QStringLiteral("06990590000123"), QStringLiteral("Outra"));
    const int id = inserirPrestador(QStringLiteral("Dr. Davi"), kCPF, QString());
    gravarCodigo(id, unimed, QStringLiteral("D1"));

    TdmPrestador_Operadora po;
    po.OpenByPrimaryKey(id, unimed);
    po.DataSet().Edit();
    po.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("990002"));
    EXPECT_EQ(po.CheckModel(), QString());
    EXPECT_EQ(po.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), outra);
    po.DataSet().Post();
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'\n').toStdString();
    EXPECT_FALSE(po.PrestadorOperadoraExist(id, unimed));
    EXPECT_EQ(TdmPrestador_Executante::CodigoOperadora(id, outra), QStringLiteral("D1"));
}

TEST_F(PrestadorTest, DuplicateInsurerRowRefusedByTheDatabaseToo)
{
    // A row that skipped the checks still cannot be stored twice.
    const int unimed = inserirOperadora(QStringLiteral("990001"), QStringLiteral("11444777000161"), QStringLiteral("Unimed"));
    const int id = inserirPrestador(QStringLiteral("Dr. Caio"), kCPF, QString());
    gravarCodigo(id, unimed, QStringLiteral("C1"));
    TdmPrestador_Operadora po;
    po.OpenByPrimaryKey(id, -1);
    po.DataSet().Insert();
    po.FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).SetAsInteger(id);
    // Setting the key directly goes past CheckID_OPERADORA, so the refusal has to come from the
    // database.
    po.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(unimed);
    po.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("C2"));
    po.DataSet().Post();
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_EQ(sink->texts.first(), QStringLiteral("Registro já cadastrado"));
    // The refused row changed nothing: C1 is still the code.
    EXPECT_EQ(TdmPrestador_Executante::CodigoOperadora(id, unimed), QStringLiteral("C1"));
}

/*
 * Runs the Contratado registration and its code rows at the insurers against a database. Helpers
 * put insurers, codes and a municipality into the tables by SQL; the tests type into an inserted
 * row of the module, run its checks, save, and read the tables back. A check answers with its
 * message, and an empty string means accepted. Errors of a save are not thrown but land in sink,
 * so several tests look there too. The registration is stored under key 1, which is why helpers
 * and raw inserts write that number.
 */
#include "RegistryFixture.h"

#include "registries/udmContratado.h"
#include "registries/udmOperadora.h"

#include <utility>

namespace {

// Both documents have valid check digits. For the CPF, 529982247 gives the weighted sum 295; 295
// mod 11 is 9 and 11 - 9 = 2. With that 2 added the second sum is 347, the remainder 6 and the
// last digit 5. A replacement needs digits worked out the same way.
const QString kCPF = QStringLiteral("52998224725");
const QString kCNPJ = QStringLiteral("11222333000181");

class ContratadoTest : public RegistryTest {
protected:
    // Replaces an insurer of the same register or CNPJ and returns the new key. The register
    // 000000 is shared by insurers without one, so it is left out of the match by register, and
    // such a row goes only when its CNPJ is equal. nome fills both name columns.
    int operadora(const QString &registro, const QString &cnpj, const QString &nome)
    {
        // The installation's database brings insurers of its own.
        exec(QStringLiteral("DELETE FROM OPERADORA WHERE (REGISTRO_ANS = ? AND REGISTRO_ANS <> '000000') OR CNPJ = ?"), {registro, cnpj});
        SqlQuery q(GetConfig().Conexao());
        // The row is sent with key 0 and RETURNING reads back the key it was stored under, the
        // number the tests must use from then on.
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                              "VALUES (0, ?, ?, ?, ?, 'S') RETURNING ID_OPERADORA"),
               {registro, cnpj, nome, nome});
        return q.value(0, 0).toInt();
    }
    // Stores a code for registration 1. The save tests call it before the registration itself
    // exists, so the table has to accept the row without it.
    void codigo(int idOperadora, const QString &cod)
    {
        exec(QStringLiteral("INSERT INTO CONTRATADO_OPERADORA (ID_CONTRATADO, ID_OPERADORA, CODIGO, ULTIMO_LOTE) VALUES (1, ?, ?, 0)"),
             {idOperadora, cod});
    }
    // UPDATE OR INSERT matches on the primary key, so the row may already be there and a second
    // call does no harm.
    void municipio()
    {
        exec(QStringLiteral("UPDATE OR INSERT INTO TBL_MUNICIPIO (CODIGO, DESCRICAO, UF) VALUES ('3550308', 'São Paulo', 'SP')"));
    }
    // A complete registration typed into a new row.
    void preenche(TdmContratado &dm)
    {
        municipio();
        // Key -1 asks for no stored row and opens the dataset for Insert. In the test of the full
        // check this also replaces a half typed row with a fresh one.
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Insert();
        auto set = [&](const char *f, const QString &v) { dm.FieldByName(QString::fromLatin1(f)).SetAsString(v); };
        set("NOME", QStringLiteral("Clínica Velmorante"));
        set("CNPJ", kCNPJ);
        set("NUMERO_CNES", QStringLiteral("1234567"));
        set("TIPO_LOGRADOURO", QStringLiteral("081"));
        set("LOGRADOURO", QStringLiteral("Paulista"));
        set("NUMERO", QStringLiteral("1000"));
        set("IBGE_MUNICIPIO", QStringLiteral("3550308"));
        set("CEP", QStringLiteral("01310100"));
        set("TELEFONE", QStringLiteral("1133334444"));
        set("EMAIL", QStringLiteral("contato@clinica.com.br"));
        set("SIGLA_CONSELHO", QStringLiteral("6"));
        set("UF_CONSELHO", QStringLiteral("35"));
    }
    int contar(const QString &sql, const QVariantList &v = {}) { return scalar(sql, v).toInt(); }
};

} // namespace

TEST_F(ContratadoTest, DocumentChecksAndTheClearingOfTheOtherDocument)
{
    TdmContratado dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Insert();
    // An empty message means accepted. Repeated digits such as 11111111111 are called invalid,
    // while 52998224724 has a wrong last digit (5 is right) and gets the message on the number.
    // Eleven zeros count as no document, so with the CNPJ empty too both checks ask for one. A
    // nonzero CPF, even a wrong one, is enough for CheckCNPJ to accept an empty CNPJ.
    struct Caso {
        QString cpf, cnpj;
        const char *msgCPF;
        const char *msgCNPJ;
        QString cpfDepois, cnpjDepois;   // after CheckCPF then CheckCNPJ
    } casos[] = {
        {QStringLiteral("11111111111"), QString(), "Cpf Inválido", "", QStringLiteral("11111111111"), QString()},
        {QStringLiteral("00000000000"), QString(), "Informe o CNPJ ou CPF", "Informe o CNPJ ou CPF", QStringLiteral("00000000000"), QString()},
        {QString(), QString(), "Informe o CNPJ ou CPF", "Informe o CNPJ ou CPF", QString(), QString()},
        {QStringLiteral("52998224724"), QString(), "O número do CPF está incorreto", "", QStringLiteral("52998224724"), QString()},
        {kCPF, kCNPJ, "", "", kCPF, QString()},   // a valid CPF clears the stored CNPJ
        {QString(), QStringLiteral("11111111111111"), "", "CNPJ Inválido", QString(), QStringLiteral("11111111111111")},
        {QString(), QStringLiteral("11222333000182"), "", "O número do CNPJ está incorreto", QString(), QStringLiteral("11222333000182")},
        {QString(), kCNPJ, "", "", QString(), kCNPJ},
    };
    for (const Caso &c : casos) {
        dm.FieldByName(QStringLiteral("CPF")).SetAsString(c.cpf);
        dm.FieldByName(QStringLiteral("CNPJ")).SetAsString(c.cnpj);
        // The order matters for the case with both documents: CheckCPF passes and empties the
        // CNPJ, and CheckCNPJ then finds a CPF and no CNPJ. Run the other way round, the CNPJ
        // would stay and the CPF be cleared.
        EXPECT_EQ(dm.CheckCPF(), QString::fromUtf8(c.msgCPF)) << c.cpf.toStdString() << "/" << c.cnpj.toStdString();
        EXPECT_EQ(dm.CheckCNPJ(), QString::fromUtf8(c.msgCNPJ)) << c.cpf.toStdString() << "/" << c.cnpj.toStdString();
        EXPECT_EQ(dm.FieldByName(QStringLiteral("CPF")).AsString(), c.cpfDepois) << c.cpf.toStdString();
        EXPECT_EQ(dm.FieldByName(QStringLiteral("CNPJ")).AsString(), c.cnpjDepois) << c.cnpj.toStdString();
    }
    // A valid CNPJ typed while a CPF is stored clears the CPF.
    dm.FieldByName(QStringLiteral("CPF")).SetAsString(kCPF);
    dm.FieldByName(QStringLiteral("CNPJ")).SetAsString(kCNPJ);
    EXPECT_EQ(dm.CheckCNPJ(), QString());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CPF")).AsString(), QString());
}

// EmailValido is a static rule on a text and needs no dataset. CheckEMAIL applies it to the row's
// field and tells a missing address from a malformed one.
TEST_F(ContratadoTest, EmailRule)
{
    struct Caso {
        const char *email;
        bool valido;
    } casos[] = {
        {"a@b.c", false},        // the "." is the second character after "@"
        {"a@bc.d", true},
        {"@bc.de", false},       // starts with "@"
        {"ab.cd", false},        // no "@"
        {"ab@", false},          // nothing after "@"
        {"  joao@clinica.com.br  ", true},
        {"joao@clinica", false},
    };
    for (const Caso &c : casos) EXPECT_EQ(TdmContratado::EmailValido(QString::fromLatin1(c.email)), c.valido) << c.email;

    TdmContratado dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Insert();
    EXPECT_EQ(dm.CheckEMAIL(), QStringLiteral("E-Mail não informado"));
    dm.FieldByName(QStringLiteral("EMAIL")).SetAsString(QStringLiteral("a@b.c"));
    EXPECT_EQ(dm.CheckEMAIL(), QStringLiteral("E-Mail inválido"));
}

TEST_F(ContratadoTest, FullCheckInItsOrderAndTheAddressRules)
{
    TdmContratado dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Insert();
    // Messages are joined without a separator. The sentence on the documents appears twice, once
    // from CheckCPF and once from CheckCNPJ. Telephone, CNES, e-mail and council are not in the
    // text although nothing was typed in them; they have checks of their own.
    EXPECT_EQ(dm.CheckModel(), QStringLiteral("Nome não informadoInforme o CNPJ ou CPFInforme o CNPJ ou CPF"
                                              "Logradouro não informadoMunicípio inválidoCep não informado"));
    dm.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Dr. <Fulano>"));
    dm.FieldByName(QStringLiteral("CNPJ")).SetAsString(kCNPJ);
    dm.FieldByName(QStringLiteral("TIPO_LOGRADOURO")).SetAsString(QStringLiteral("XYZ"));
    dm.FieldByName(QStringLiteral("LOGRADOURO")).SetAsString(QStringLiteral("Paulista"));
    // With a street typed, a second group of address messages follows, each led by a carriage
    // return. The type XYZ therefore shows up twice, as invalid in the first group and as not
    // informed in the second, and the missing CEP is named in both.
    EXPECT_EQ(dm.CheckModel(), QStringLiteral("Caractere(s) inválido(s) ( >  < )Tipo do logradouro inválidoMunicípio inválido"
                                              "Cep não informado\rTipo do logradouro não informado\rNúmero não informado"
                                              "\rCidade é obrigatória\rCEP não informado"));

    preenche(dm);
    EXPECT_EQ(dm.CheckModel(), QString());
    struct Caso {
        const char *campo;
        const char *valor;
        QString (TdmContratado::*check)();
        const char *msg;
    } casos[] = {
        {"CBOS", "ABCDEF", &TdmContratado::CheckCBOS, "CBOS inválido"},
        {"SIGLA_CONSELHO", "99", &TdmContratado::CheckCONSELHO, "Conselho inválido"},
        {"UF_CONSELHO", "99", &TdmContratado::CheckUF_CONSELHO, "UF do Conselho inválida"},
        {"NUMERO_CNES", " ", &TdmContratado::CheckNUMEROCNES, "Cnes não informado"},
        {"TELEFONE", "", &TdmContratado::CheckTELEFONE, "Telefone não informado"},
        {"NUMERO", "", &TdmContratado::CheckNUMERO, "Número não informado"},
    };
    for (const Caso &c : casos) {
        TField &f = dm.FieldByName(QString::fromLatin1(c.campo));
        const QString antes = f.AsString();
        // The check has to pass on the old value first; otherwise the message below could have
        // another cause than the change. CBOS passes here without preenche having typed one, so it
        // is optional.
        EXPECT_EQ((dm.*c.check)(), QString()) << c.campo;
        f.SetAsString(QString::fromLatin1(c.valor));
        EXPECT_EQ((dm.*c.check)(), QString::fromUtf8(c.msg)) << c.campo;
        f.SetAsString(antes);
    }
    // The lookups stay on the value looked up, for the descriptions beside the fields.
    dm.CheckIBGE_MUNICIPIO();
    EXPECT_EQ(dm.DatasetMunicipio().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("São Paulo"));
    dm.CheckCONSELHO();
    EXPECT_EQ(dm.DataSetConselho().FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("CRM"));
}

TEST_F(ContratadoTest, InsertDrawsTheGeneratorButStoresKeyOne)
{
    exec(QStringLiteral("SET GENERATOR GEN_CONTRATADO_ID TO 7"));
    TdmContratado dm;
    preenche(dm);
    EXPECT_EQ(dm.NewId(), 8);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger(), 8);
    // Up to here the row shows 8, yet Post stores it under key 1, the key the code rows refer to.
    dm.DataSet().Post();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO WHERE ID_CONTRATADO = 1")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COMPLEMENTO FROM CONTRATADO")).toString(), QString());   // no null stored
    // A database error in Post goes to sink instead of being thrown, so an empty sink belongs to
    // the proof of a good save.
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
}

// DisplayText is padded with zeros to full length and masked, Text is padded but has no mask, and
// AsString gives the digits as stored.
TEST_F(ContratadoTest, MaskedDocumentTexts)
{
    TdmContratado dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Insert();
    TField &cnpj = dm.FieldByName(QStringLiteral("CNPJ"));
    EXPECT_EQ(cnpj.DisplayText(), QStringLiteral("00.000.000/0000-00"));   // empty reads as 0
    cnpj.SetAsString(kCNPJ);
    EXPECT_EQ(cnpj.DisplayText(), QStringLiteral("11.222.333/0001-81"));
    dm.FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("1234567890"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CPF")).DisplayText(), QStringLiteral("012.345.678-90"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CPF")).Text(), QStringLiteral("01234567890"));
    dm.FieldByName(QStringLiteral("CEP")).SetAsString(QStringLiteral("1310100"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CEP")).DisplayText(), QStringLiteral("01310-100"));
    EXPECT_THROW(cnpj.SetAsString(QStringLiteral("11.222")), EVelmorante);
    // What a masked edit gives back keeps only the digits.
    cnpj.SetText(QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(cnpj.AsString(), kCNPJ);
    // getCPF_CNPJ adds the two documents as numbers: 11222333000181 + 1234567890 = 11223567568071.
    // Fourteen digits fit a double exactly, so the comparison needs no tolerance.
    EXPECT_EQ(dm.getCPF_CNPJ(), 11222333000181.0 + 1234567890.0);
}

// CodigoOperadora returns the stored code or nothing, while CODIGO_OPERADORA, the extra column of
// OpenById_Contratado_Operadora, falls back to the document when there is no usable code. The same
// insurers are asked both ways.
TEST_F(ContratadoTest, CodeAtAnInsurerAndTheDocumentFallback)
{
    const int comCodigo = operadora(QStringLiteral("005711"), QStringLiteral("92693118000160"), QStringLiteral("Bradesco"));
    const int semCodigo = operadora(QStringLiteral("326305"), QStringLiteral("29309127000179"), QStringLiteral("Amil"));
    exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CPF, CNPJ) VALUES (1, 'C', '', ?)"), {kCNPJ});
    codigo(comCodigo, QStringLiteral("ABC-1"));

    TdmContratado dm;
    dm.OpenFirst();
    ASSERT_FALSE(dm.DataSet().IsEmpty());
    EXPECT_EQ(dm.CodigoOperadora(QString::number(comCodigo)), QStringLiteral("ABC-1"));
    EXPECT_EQ(dm.CodigoOperadora(QString::number(semCodigo)), QString());
    EXPECT_EQ(dm.CodigoOperadora(QStringLiteral("not a key")), QString());   // names no insurer
    // A failing query reaches the caller instead of passing for "no code".
    GetConfig().Conexao().close();
    EXPECT_THROW(dm.CodigoOperadora(QString::number(comCodigo)), EVelmorante);
    GetConfig().Conexao().open();
    EXPECT_EQ(dm.DatasetContratadoOperadora().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetContratadoOperadora().FieldByName(QStringLiteral("OPE_CODIGO")).AsString(), QStringLiteral("005711"));
    EXPECT_EQ(dm.DatasetContratadoOperadora().FieldByName(QStringLiteral("NOME_OPERADORA")).AsString(), QStringLiteral("Bradesco"));

    dm.OpenById_Contratado_Operadora(1, comCodigo);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(), QStringLiteral("ABC-1"));
    dm.OpenById_Contratado_Operadora(1, semCodigo);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(), kCNPJ);
    // A CPF of zeros beside the CNPJ is no document: the code stays the CNPJ,
    // and with both of zeros there is no code at all.
    exec(QStringLiteral("UPDATE CONTRATADO SET CPF = '00000000000'"));
    // exec changes the table behind the module, so the row is opened again to see the new
    // documents.
    dm.OpenById_Contratado_Operadora(1, semCodigo);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(), kCNPJ);
    exec(QStringLiteral("UPDATE CONTRATADO SET CPF = '0', CNPJ = '0'"));
    dm.OpenById_Contratado_Operadora(1, semCodigo);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(), QString());
    exec(QStringLiteral("UPDATE CONTRATADO SET CPF = '', CNPJ = ?"), {kCNPJ});
    // A blank stored code is no code either.
    codigo(semCodigo, QStringLiteral(" "));
    dm.OpenById_Contratado_Operadora(1, semCodigo);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(), kCNPJ);
    exec(QStringLiteral("DELETE FROM CONTRATADO_OPERADORA WHERE ID_OPERADORA = ?"), {semCodigo});
    dm.OpenById_Contratado_Operadora(1, semCodigo);
    // The extra column is not written back.
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Outro"));
    dm.DataSet().Post();
    // Were CODIGO_OPERADORA part of the update, the table would refuse the unknown column and the
    // error would show up in sink.
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM CONTRATADO")).toString(), QStringLiteral("Outro"));

    dm.OpenAll();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CPF_CNPJ")).DisplayText(), QStringLiteral("11.222.333/0001-81"));
}

// Covers the row that ties the registration to an insurer. OPE_CODIGO takes a register or a CNPJ;
// CheckID_OPERADORA finds the insurer, refuses one that already has a row, and otherwise writes
// its key to ID_OPERADORA, so it has to run before Post.
TEST_F(ContratadoTest, InsurerCodeRowChecks)
{
    const int bradesco = operadora(QStringLiteral("005711"), QStringLiteral("92693118000160"), QStringLiteral("Bradesco"));
    const int amil = operadora(QStringLiteral("326305"), QStringLiteral("29309127000179"), QStringLiteral("Amil"));
    const int semAns = operadora(QStringLiteral("000000"), QStringLiteral("12345678000195"), QStringLiteral("Sem registro"));
    exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CNPJ) VALUES (1, 'C', ?)"), {kCNPJ});
    codigo(bradesco, QStringLiteral("111"));
    codigo(amil, QStringLiteral("222"));

    TdmContratado_Operadora dm;
    dm.OpenByPrimaryKey(-1, -1);
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    dm.DataSet().Insert();
    dm.FieldByName(QStringLiteral("ID_CONTRATADO")).SetAsInteger(1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ULTIMO_LOTE")).AsInteger(), 0);
    EXPECT_EQ(dm.CheckModel(), QStringLiteral("Código inválidoOperadora inválida"));
    // 5711 is read as the register 005711, which is Bradesco, and Bradesco already has the code
    // 111.
    dm.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("5711"));
    EXPECT_EQ(dm.CheckID_OPERADORA(), QStringLiteral("Código na Operadora já cadastrado para esta Operadora"));
    dm.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("12345678000195"));
    EXPECT_EQ(dm.CheckID_OPERADORA(), QString());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), semAns);
    // Every message takes at most 14 characters of the code: a longer one is refused at its field.
    for (const auto &[codigo, mensagem] :
         {std::pair{QString(14, u'7'), QString()},
          std::pair{QString(15, u'7'), QStringLiteral("O código do prestador na operadora tem 15 caracteres; a mensagem aceita até 14.")},
          std::pair{QString(20, u'7'), QStringLiteral("O código do prestador na operadora tem 20 caracteres; a mensagem aceita até 14.")}}) {
        // Inside the loop the bound name codigo hides the helper of the same name. The field
        // itself takes 20 characters; it is CheckCODIGO that draws the line, with 14 accepted and
        // 15 refused, and quotes the actual length.
        dm.FieldByName(QStringLiteral("CODIGO")).SetAsString(codigo);
        EXPECT_EQ(dm.CheckCODIGO(), mensagem);
    }
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("333"));
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODIGO FROM CONTRATADO_OPERADORA WHERE ID_OPERADORA = ?"), {semAns}).toString(),
              QStringLiteral("333"));

    // Update mode: the same insurer passes and is rewritten with six digits;
    // another insurer that has a row is refused.
    dm.OpenByPrimaryKey(1, bradesco);
    EXPECT_EQ(dm.getDatasetSetOperadora().FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), bradesco);
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("5711"));
    EXPECT_EQ(dm.CheckID_OPERADORA(), QString());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("OPE_CODIGO")).AsString(), QStringLiteral("005711"));
    dm.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("326305"));
    EXPECT_EQ(dm.CheckID_OPERADORA(), QStringLiteral("Código na Operadora já cadastrado para esta Operadora"));
    EXPECT_TRUE(dm.ContratadoOperadoraExist(QStringLiteral("1"), QString::number(amil)));
    EXPECT_FALSE(dm.ContratadoOperadoraExist(QStringLiteral("2"), QString::number(amil)));
}

// ContratadoExiste asks without creating, while GetContratado makes the shared instance on the
// first call and opens it. The question therefore has to come first, or it would be answered with
// yes.
TEST_F(ContratadoTest, SharedInstanceIsOneAndFreedWithTheGlobals)
{
    EXPECT_FALSE(ContratadoExiste());
    TdmContratado &a = GetContratado();
    EXPECT_TRUE(a.DataSet().Active());
    EXPECT_TRUE(a.DataSet().IsEmpty());
    EXPECT_EQ(&GetContratado(), &a);

    exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CNPJ) VALUES (1, 'Clínica', ?)"), {kCNPJ});
    // The row went in by SQL after the shared instance had been opened empty, so the instance has
    // to catch up before the name appears.
    a.PreservaContratado();
    EXPECT_EQ(GetContratado().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Clínica"));

    // The reference a is dead after this call and must not be used again.
    FreeGlobals();   // the program's end: the contratado goes before the connection
    EXPECT_FALSE(ContratadoExiste());
}

// GravaContratado stores the registration and also keeps a provider of the same name and documents
// in PRESTADOR_EXECUTANTE, creating it with the codes of CONTRATADO_OPERADORA or updating it
// without touching its codes.
TEST_F(ContratadoTest, SaveCreatesTheProviderWithTheCodesOrUpdatesAnExistingOne)
{
    const int bradesco = operadora(QStringLiteral("005711"), QStringLiteral("92693118000160"), QStringLiteral("Bradesco"));
    const int amil = operadora(QStringLiteral("326305"), QStringLiteral("29309127000179"), QStringLiteral("Amil"));
    TdmContratado dm;
    preenche(dm);
    codigo(bradesco, QStringLiteral("B-1"));
    codigo(amil, QStringLiteral("A-2"));
    ASSERT_TRUE(dm.GravaContratado());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO")), 1);
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE")), 1);
    const int prestador = scalar(QStringLiteral("SELECT ID_PRESTADOR_EXECUTANTE FROM PRESTADOR_EXECUTANTE")).toInt();
    EXPECT_GT(prestador, 0);
    // In SQL a null makes the whole concatenation null, so this one text proves four columns
    // filled. SIGLA_CONSELHO arrives as CONSELHO, still as the id 6.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONSELHO || '/' || UF_CONSELHO || '/' || CNPJ || '/' || NUMERO_CNES FROM PRESTADOR_EXECUTANTE")).toString(),
              QStringLiteral("6/35/") + kCNPJ + QStringLiteral("/1234567"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE_OPERADORA WHERE ID_PRESTADOR_EXECUTANTE = ?"), {prestador}), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODIGO FROM PRESTADOR_EXECUTANTE_OPERADORA WHERE ID_OPERADORA = ?"), {amil}).toString(),
              QStringLiteral("A-2"));

    // Same name and documents: the provider is updated and keeps its own codes.
    exec(QStringLiteral("DELETE FROM PRESTADOR_EXECUTANTE_OPERADORA WHERE ID_OPERADORA = ?"), {amil});
    dm.OpenFirst();
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("TELEFONE")).SetAsString(QStringLiteral("1155556666"));
    ASSERT_TRUE(dm.GravaContratado());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TELEFONE FROM PRESTADOR_EXECUTANTE")).toString(), QStringLiteral("1155556666"));
    // Amil's code still stands in CONTRATADO_OPERADORA, so a count of 1 shows that the update did
    // not copy it again.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE_OPERADORA")), 1);
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
}

// Triggers that raise an exception make one step of the save fail at a time. After a failure the
// tables must be as before, the typed row still open, and the same object able to save once the
// trigger is gone.
TEST_F(ContratadoTest, SaveAndProviderCopyAreAllOrNothing)
{
    const int bradesco = operadora(QStringLiteral("005711"), QStringLiteral("92693118000160"), QStringLiteral("Bradesco"));
    // Without a code there would be nothing to copy and the first trigger would not fire.
    codigo(bradesco, QStringLiteral("B-1"));
    // The copy of the codes is refused: the registration is not stored either.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusado pelo teste'"));
    exec(QStringLiteral("CREATE TRIGGER PEO_TESTE FOR PRESTADOR_EXECUTANTE_OPERADORA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    TdmContratado dm;
    preenche(dm);
    EXPECT_FALSE(dm.GravaContratado());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE")), 0);
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("recusado pelo teste"))) << sink->texts[0].toStdString();
    // What was typed is still there to correct and save again.
    EXPECT_EQ(dm.DataSet().State(), DatasetState::dsInsert);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Clínica Velmorante"));

    // The registration is refused: no provider is left behind.
    exec(QStringLiteral("DROP TRIGGER PEO_TESTE"));
    exec(QStringLiteral("CREATE TRIGGER CONTRATADO_TESTE FOR CONTRATADO BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    EXPECT_FALSE(dm.GravaContratado());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE_OPERADORA")), 0);
    EXPECT_NE(dm.DataSet().State(), DatasetState::dsBrowse);

    exec(QStringLiteral("DROP TRIGGER CONTRATADO_TESTE"));
    EXPECT_TRUE(dm.GravaContratado());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE_OPERADORA")), 1);
}

// ExcluiContratado works on two tables, CONTRATADO and CONTRATADO_OPERADORA. A refusal on the
// first must leave the rows of the second in place, in whatever order the two are deleted.
TEST_F(ContratadoTest, DeleteTakesTheCodesAlongOrNothing)
{
    const int bradesco = operadora(QStringLiteral("005711"), QStringLiteral("92693118000160"), QStringLiteral("Bradesco"));
    TdmContratado dm;
    preenche(dm);
    codigo(bradesco, QStringLiteral("B-1"));
    ASSERT_TRUE(dm.GravaContratado());

    // A refused delete keeps the registration and its codes.
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusado pelo teste'"));
    exec(QStringLiteral("CREATE TRIGGER CONTRATADO_TESTE FOR CONTRATADO BEFORE DELETE AS BEGIN EXCEPTION E_TESTE; END"));
    dm.OpenFirst();
    // Edit is called so that the state kept after the refused delete can be told from a plain
    // dsBrowse.
    dm.DataSet().Edit();
    EXPECT_FALSE(dm.ExcluiContratado());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO_OPERADORA")), 1);
    ASSERT_EQ(sink->texts.size(), 1);
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("recusado pelo teste"))) << sink->texts[0].toStdString();
    EXPECT_EQ(dm.DataSet().State(), DatasetState::dsEdit);

    // Deleted: the next registration, again key 1, starts without codes.
    exec(QStringLiteral("DROP TRIGGER CONTRATADO_TESTE"));
    EXPECT_TRUE(dm.ExcluiContratado());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTRATADO_OPERADORA")), 0);
    EXPECT_TRUE(dm.DatasetContratadoOperadora().IsEmpty());
}

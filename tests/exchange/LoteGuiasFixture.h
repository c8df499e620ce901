/*
 * Stores the insurer, beneficiary, providers and procedures that a billing guide refers to, builds
 * guides on top of them, and turns a stored lot into its XML message. A test creates a lot, puts
 * guides in it with the builder of the wanted kind, may then spoil single columns with SQL, and
 * finally has the lot written. The builders start from one map of common columns and share the
 * insurer and beneficiary ids kept in the fixture. Some of them also change the shared contractor
 * or beneficiary row, which later guides of the same test will see.
 */
#pragma once
// Guides of a lot stored in a fresh database the way the guide screens
// store them: an SP/SADT guide with two procedures (teams of two and one)
// and an expense of every kind, and a consulta guide; free texts carry
// accents, "&" and "<".

#include "models/GuiaFixture.h"
#include "support/MensagensTeste.h"
#include "tiss/TissTestSupport.h"

#include "exchange/WriterGuiasZvq.h"
#include "exchange/uDatasetGuiasRavendilo.h"
#include "tiss/model/uVersaoTISS.h"

// The text of the first element named ans:<tag>, or "<none>".
inline QString entre(const QString &xml, const QString &tag)
{
    // The tag is matched without attributes, so an element that carries some is not found.
    const QString a = QStringLiteral("<ans:") + tag + u'>';
    const int i = xml.indexOf(a);
    if (i < 0) return QStringLiteral("<none>");
    // The search for the closing tag starts at the opening one, so an earlier closing tag cannot
    // be taken. For <ans:numeroLote>4301</ans:numeroLote> at position 0 the opening tag is 16 long
    // and the closing one is at 20, which leaves 4 characters. Entities in the text stay escaped.
    const int j = xml.indexOf(QStringLiteral("</ans:") + tag + u'>', i);
    return xml.mid(i + a.size(), j - i - a.size());
}

// Derives from the guide fixture, whose set-up must run first. The tests depend on the exact ids,
// amounts and texts stored here, so a changed value has to be followed into their expectations.
class LoteGuiasTest : public GuiaTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because all that follows writes to the database.
        GuiaTest::SetUp();
        // The insurer is created before the beneficiary, which takes its id.
        idOperadora = operadora(QStringLiteral("005711"), 430);
        idBeneficiario = beneficiario(idOperadora, QStringLiteral("0012345678"), QStringLiteral("José Conceição & <Filhos>"));
        // This is an UPDATE, so contractor 7 must already exist; comuns names it as the executing
        // contractor of the guides.
        exec(QStringLiteral("UPDATE CONTRATADO SET NUMERO_CNES = '1234567' WHERE ID_CONTRATADO = 7"));
        // The providers differ in how they can be identified: 1, 3 and 4 have a CPF and no CNPJ,
        // while 2 has a CNPJ and no CPF. Tests rely on these gaps, for example by using provider 1
        // where a CNPJ is needed.
        prestador(1, QStringLiteral("Dr. João Ávila"), QStringLiteral("12345678909"), {});
        prestador(2, QStringLiteral("Clínica Solicitante & Cia"), {}, QStringLiteral("11444777000161"));
        prestador(3, QStringLiteral("Dra. Inês Müller"), QStringLiteral("98765432100"), {});
        prestador(4, QStringLiteral("Dr. Caio Pereira"), QStringLiteral("11122233396"), {});
        // Provider 3 is the one that also gets a code at the insurer. A team of 3 and 4 thus has
        // one member with a code and one with just a CPF.
        exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE_OPERADORA (ID_PRESTADOR_EXECUTANTE, ID_OPERADORA, CODIGO) "
                            "VALUES (3, ?, '778')"),
             {idOperadora});
        // The table and code pairs are the ones itensComEquipeEDespesas puts on its items.
        // Descriptions go through fromUtf8 because they hold accents; tables and codes are plain
        // ASCII.
        for (const auto &[tabela, codigo, descricao] :
             {std::tuple{"22", "40301630", "Hemograma com contagem de plaquetas & <diferencial> ação"},
              std::tuple{"22", "10101012", "Consulta em consultório"},
              std::tuple{"18", "60023112", "Taxa de sala & <uso>"},
              std::tuple{"19", "70000001", "Seringa descartável"},
              std::tuple{"20", "90000002", "Dipirona sódica"}})
            exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(tabela), QString::fromLatin1(codigo), QString::fromUtf8(descricao)});
    }

    // An empty CPF or CNPJ is stored as NULL, not as an empty string, so a caller passes {} for a
    // document the provider does not have. The council number is derived from the id: provider 3
    // gets 1003.
    void prestador(int id, const QString &nome, const QString &cpf, const QString &cnpj)
    {
        exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CONSELHO, NUMERO_CONSELHO, "
                            "UF_CONSELHO, CBOS, CPF, CNPJ, NUMERO_CNES) VALUES (?, ?, '6', ?, 'SP', '225125', ?, ?, '7654321')"),
             {id, nome, QString::number(1000 + id), cpf.isEmpty() ? QVariant() : QVariant(cpf),
              cnpj.isEmpty() ? QVariant() : QVariant(cnpj)});
    }

    // Hands back the id it was given, so the call can stand inside a builder's arguments, as in
    // guiaSP(1, lote(1, 430), 430). The version is written on the lot here and on the guide by the
    // builder; callers pass the same one to both.
    int lote(int id, int versao)
    {
        exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, DATA_GERACAO, VERSAO_TISS) VALUES (?, ?, ?, ?)"),
             {id, idOperadora, QDate(2026, 12, 1), versao});
        return id;
    }

    // Columns shared by the five guide kinds. The builders add to the returned map by key, and an
    // insert under a key already present would replace the common value. The lot id stored here is
    // what ties a guide to its lot.
    QMap<QString, QVariant> comuns(int idLote, int versao, const QString &numero)
    {
        return {{QStringLiteral("VERSAO_TISS"), versao},
                {QStringLiteral("ID_OPERADORA"), idOperadora},
                {QStringLiteral("ID_BENEFICIARIO"), idBeneficiario},
                {QStringLiteral("ID_CONTRATADO_EXEC"), 7},
                {QStringLiteral("ID_LOTE"), idLote},
                {QStringLiteral("NRO_GUIA_PRESTADOR"), numero},
                {QStringLiteral("ATENDIMENTORN"), QStringLiteral("N")},
                {QStringLiteral("ACIDENTE"), QStringLiteral("9")},
                {QStringLiteral("DATAINI_ATENDIMENTO"), QDate(2026, 11, 20)},
                {QStringLiteral("REGIME_ATENDIMENTO"), 1},
                {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação: retorno em 30 dias & <sem custo>")}};
    }

    // A complete SP/SADT guide; gives the id of its first procedure item.
    int guiaSP(int id, int idLote, int versao, const QString &numero = QStringLiteral("SP-0001"))
    {
        // The guide row has to be stored before its items, because they are saved under the
        // guide's id.
        auto c = comuns(idLote, versao, numero);
        c.insert(QStringLiteral("ID_CONTRATADO_SOLIC"), 2);
        c.insert(QStringLiteral("ID_PROFISSIONAL_SOLIC"), 1);
        c.insert(QStringLiteral("NRO_GUIA_OPERADORA"), QStringLiteral("OP-778899"));
        c.insert(QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("SENHA123"));
        c.insert(QStringLiteral("DATA_AUTORIZACAO"), QDate(2026, 11, 18));
        c.insert(QStringLiteral("VALIDADE_SENHA"), QDate(2026, 12, 18));
        c.insert(QStringLiteral("DATA_SOLICITACAO"), QDate(2026, 11, 17));
        c.insert(QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("N"));
        c.insert(QStringLiteral("TIPO_ATENDIMENTO"), 8);
        c.insert(QStringLiteral("INDICACAO_CLINICA"), QStringLiteral("Febre & <dor> há três dias"));
        guia(id, QStringLiteral("SP"), c);
        return itensComEquipeEDespesas(id);
    }

    // Two procedures (teams of two and one) and an expense of every kind; gives the first procedure.
    int itensComEquipeEDespesas(int id)
    {
        const QDate dia(2026, 11, 20);
        // Stores one item and gives its id. Amounts arrive as text and go through moeda, which
        // spares the test binary fractions such as 17.90. The caller supplies the total as well;
        // it is not computed here, so quantity, unit value and total must be kept in step by hand.
        auto linha = [&](int seq, const char *tabela, const char *codigo, int despesa, const char *qtd, const char *unit,
                         const char *total) {
            const int idItem = item(id, seq, QString::fromLatin1(tabela), despesa, QString::fromLatin1(total),
                                    {{QStringLiteral("QUANTIDADE"), QVariant::fromValue(moeda(qtd))},
                                     {QStringLiteral("VALOR_UNITARIO"), QVariant::fromValue(moeda(unit))},
                                     {QStringLiteral("REDUCAO_ACRESCIMO"), QVariant::fromValue(moeda("1"))},
                                     {QStringLiteral("DATA"), dia}});
            // The procedure code and item type are set by a second statement, once the item has an
            // id. A despesa of 0 marks a procedure and gives type 0; any other value is an expense
            // kind and gives type 1.
            exec(QStringLiteral("UPDATE GUIA_ITEM SET PROCEDIMENTO_CODIGO = ?, TIPO_ITEM = ? WHERE ID_GUIA_ITEM = ?"),
                 {QString::fromLatin1(codigo), despesa ? 1 : 0, idItem});
            return idItem;
        };
        // Quantity 2 at 17.90 makes 35.80. This first item also gets an access route, a technique
        // and times; the second procedure goes without them, so both forms pass through the
        // writer.
        const int primeiro = linha(1, "22", "40301630", 0, "2", "17.90", "35.80");
        exec(QStringLiteral("UPDATE GUIA_ITEM SET VIA_ACESSO = 'U', TECNICA_UTILIZADA = 'C', HORA_INI = '08:30:00', "
                            "HORA_FIM = '09:15:00' WHERE ID_GUIA_ITEM = ?"),
             {primeiro});
        // Two members on the first item, identified differently: 3 has a code at the insurer, 4
        // has none.
        equipe(primeiro, 3, QStringLiteral("1"));
        equipe(primeiro, 4, QStringLiteral("00"));
        const int segundo = linha(2, "22", "10101012", 0, "1", "100", "100");
        equipe(segundo, 4, QStringLiteral("12"));
        // The expense kinds used are 1, 2, 3, 5, 7 and 8. They add up to 25 + 3.30 + 5 + 200 + 15
        // + 1000 = 1248.30, and the two procedures to 135.80, so the whole guide comes to 1384.10.
        linha(3, "18", "60023112", 1, "2.5", "10", "25");       // gases
        linha(4, "20", "90000002", 2, "3", "1.1", "3.30");      // medicines
        // The id is kept because this line alone receives the registration, manufacturer
        // reference, authorisation and unit columns. The reference contains "&" and "<" to
        // exercise escaping outside the free-text notes.
        const int material = linha(5, "19", "70000001", 3, "10", "0.5", "5");
        exec(QStringLiteral("UPDATE GUIA_ITEM SET REGISTRO_ANVISA = '10234567890', COD_REF_FABRICANTE = 'REF-9 & <X>', "
                            "AUTORIZACAO_FUNCIONAMENTO = 'AF123', UNIDADE_MEDIDA = '001', ITEM_VINCULADO = 1, "
                            "CENTRO_CONSUMO = 2 WHERE ID_GUIA_ITEM = ?"),
             {material});
        linha(6, "18", "60023112", 5, "1", "200", "200");       // daily rate
        linha(7, "18", "60023112", 7, "1", "15", "15");         // fees and rents
        linha(8, "19", "70000001", 8, "1", "1000", "1000");     // OPME
        return primeiro;
    }

    // A complete hospital-stay summary with two declarations.
    int guiaRI(int id, int idLote, int versao, const QString &numero = QStringLiteral("RI-0001"))
    {
        // Header and items are separate steps, so a test can store a stay with other items or with
        // none. The returned id is that of the first procedure, not of the guide.
        cabecalhoRI(id, idLote, versao, numero);
        return itensComEquipeEDespesas(id);
    }

    // The stay's guide and declarations, without items.
    void cabecalhoRI(int id, int idLote, int versao, const QString &numero)
    {
        // The start date is the 20th from the common columns, so the stay runs from there at 7:45
        // to the 24th at 16:00.
        auto c = comuns(idLote, versao, numero);
        c.insert(QStringLiteral("NRO_GUIA_ORIGEM"), QStringLiteral("SI-5544"));
        c.insert(QStringLiteral("NRO_GUIA_OPERADORA"), QStringLiteral("OP-1122"));
        c.insert(QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("SENHA9"));
        c.insert(QStringLiteral("DATA_AUTORIZACAO"), QDate(2026, 11, 10));
        c.insert(QStringLiteral("VALIDADE_SENHA"), QDate(2026, 12, 10));
        c.insert(QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("R"));
        c.insert(QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral("4"));
        c.insert(QStringLiteral("HORAINI_ATENDIMENTO"), QTime(7, 45));
        c.insert(QStringLiteral("DATAFIM_ATENDIMENTO"), QDate(2026, 11, 24));
        c.insert(QStringLiteral("HORAFIM_ATENDIMENTO"), QTime(16, 0));
        c.insert(QStringLiteral("TIPO_INTERNACAO"), 1);
        c.insert(QStringLiteral("REGIME_INTERNACAO"), 1);
        c.insert(QStringLiteral("CID_1"), QStringLiteral("J189"));
        // CID_3 is filled while CID_2 is left out, so the diagnoses have a gap between them.
        c.insert(QStringLiteral("CID_3"), QStringLiteral("R509"));
        c.insert(QStringLiteral("TIPO_SAIDA"), 12);
        guia(id, QStringLiteral("RI"), c);
        // Declarations are stored after the guide they point to. The first carries just a birth
        // number; the second carries a death number with its cause and the newborn flag, so each
        // row leaves the other's columns empty.
        exec(QStringLiteral("INSERT INTO GUIA_DECLARACOES (ID_GUIA, SEQUENCIA, DECLARACAO_NASCIDO) VALUES (?, 1, '12345678901')"),
             {id});
        exec(QStringLiteral("INSERT INTO GUIA_DECLARACOES (ID_GUIA, SEQUENCIA, DECLARACAO_OBITO, CID10_OBITO, OBITO_RN) "
                            "VALUES (?, 2, '10987654321', 'P95', 'S')"),
             {id});
    }

    // The contracted party's code at the insurer and its council, which fee and dental guides need.
    void contratadoComCodigo()
    {
        // UPDATE OR INSERT with MATCHING keeps a single row for the contractor and insurer, so a
        // test can build many fee and dental guides without storing a duplicate. The change stays
        // in the database, and guides of other kinds for contractor 7 see it too.
        exec(QStringLiteral("UPDATE OR INSERT INTO CONTRATADO_OPERADORA (ID_CONTRATADO, ID_OPERADORA, CODIGO) "
                            "VALUES (7, ?, '00123') MATCHING (ID_CONTRATADO, ID_OPERADORA)"),
             {idOperadora});
        exec(QStringLiteral("UPDATE CONTRATADO SET SIGLA_CONSELHO = '8', NUMERO_CONSELHO = '55443', UF_CONSELHO = 'SP' "
                            "WHERE ID_CONTRATADO = 7"));
    }

    // A complete individual fee guide at a site with CNPJ; its two procedures have teams of two and one.
    int guiaHI(int id, int idLote, int versao, const QString &numero = QStringLiteral("HI-0001"))
    {
        contratadoComCodigo();
        auto c = comuns(idLote, versao, numero);
        c.insert(QStringLiteral("NRO_GUIA_ORIGEM"), QStringLiteral("SI-7788"));
        c.insert(QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("S-HI"));
        // Provider 2 has a CNPJ and no code at the insurer, so the site can be identified by its
        // CNPJ. Pointing this at provider 1 takes that away.
        c.insert(QStringLiteral("ID_LOCAL_ATEND"), 2);
        c.insert(QStringLiteral("ID_PROFISSIONAL_EXEC"), 1);
        c.insert(QStringLiteral("DATAFIM_ATENDIMENTO"), QDate(2026, 11, 22));
        c.insert(QStringLiteral("DATA_EMISSAO"), QDate(2026, 11, 25));
        c.insert(QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("N"));
        guia(id, QStringLiteral("HI"), c);
        const QDate dia(2026, 11, 21);
        // 1 × 350 gives 350.00 and the second item 2 × 40.25 gives 80.50, 430.50 in all.
        const int primeiro = item(id, 1, QStringLiteral("22"), 0, QStringLiteral("350.00"),
                                  {{QStringLiteral("QUANTIDADE"), QVariant::fromValue(moeda("1"))},
                                   {QStringLiteral("VALOR_UNITARIO"), QVariant::fromValue(moeda("350"))},
                                   {QStringLiteral("REDUCAO_ACRESCIMO"), QVariant::fromValue(moeda("1"))},
                                   {QStringLiteral("DATA"), dia}});
        equipe(primeiro, 3, QStringLiteral("00"));
        equipe(primeiro, 4, QStringLiteral("1"));
        const int segundo = item(id, 2, QStringLiteral("22"), 0, QStringLiteral("80.50"),
                                 {{QStringLiteral("QUANTIDADE"), QVariant::fromValue(moeda("2"))},
                                  {QStringLiteral("VALOR_UNITARIO"), QVariant::fromValue(moeda("40.25"))},
                                  {QStringLiteral("REDUCAO_ACRESCIMO"), QVariant::fromValue(moeda("1"))},
                                  {QStringLiteral("DATA"), dia}});
        // The second item has a single team member, so removing or replacing that one row leaves
        // it without a usable professional.
        equipe(segundo, 4, QStringLiteral("12"));
        return primeiro;
    }

    // Tooth rows of a guide's initial situation, in the order given.
    void dentes(int idGuia, const QList<std::pair<QString, QString>> &condicoes)
    {
        // Row ids come from the generator in list order. A caller can therefore store teeth in an
        // order unlike the one expected in the message.
        for (const auto &[dente, condicao] : condicoes)
            exec(QStringLiteral("INSERT INTO ANEXO_SITUACAO_CLINICA (ID, ID_GUIA, DENTE, CONDICAO_CLINICA) "
                                "VALUES (GEN_ID(GEN_ANEXO_SITUACAO_CLINICA_ID, 1), ?, ?, ?)"),
                 {idGuia, dente, condicao});
    }

    // A complete dental guide: items on a tooth (faces as a mask), on a region and on neither, and its
    // initial situation (annex number) with two teeth.
    int guiaOD(int id, int idLote, int versao, const QString &numero = QStringLiteral("OD-0001"), bool comAnexo = true)
    {
        contratadoComCodigo();
        // Changes the shared beneficiary, not just this guide, so later guides for the same person
        // carry these plan, company and holder texts.
        exec(QStringLiteral("UPDATE BENEFICIARIO SET PLANO = 'Odonto Plus & <Família>', NOME_EMPRESA = 'Empresa Ávila', "
                            "TELEFONE = '1133334444', NOME_TITULAR = 'Titular & <Filho>' WHERE ID_BENEFICIARIO = ?"),
             {idBeneficiario});
        auto c = comuns(idLote, versao, numero);
        c.insert(QStringLiteral("ID_PROFISSIONAL_SOLIC"), 1);
        c.insert(QStringLiteral("ID_PROFISSIONAL_EXEC"), 3);
        c.insert(QStringLiteral("TIPO_ATENDIMENTO_ODONTO"), QStringLiteral("1"));
        c.insert(QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral("4"));
        c.insert(QStringLiteral("DATA_TERMINO_TRATAMENTO"), QDate(2026, 11, 28));
        // Without the annex neither the ANEXO_ columns nor the teeth are stored. With it, the
        // annex number is derived from the guide's: G-1 gives SI-G-1.
        if (comAnexo) {
            c.insert(QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("SI-") + numero);
            c.insert(QStringLiteral("ANEXO_DOENCA_PERIODONTAL"), QStringLiteral("S"));
            c.insert(QStringLiteral("ANEXO_ALTERACAO_TECIDO_MOLE"), QStringLiteral("N"));
            c.insert(QStringLiteral("ANEXO_OBSERVACAO"), QStringLiteral("Gengiva & <sangramento>"));
        }
        guia(id, QStringLiteral("OD"), c);
        const QDate dia(2026, 11, 21);
        // Stores one dental item; nullptr for tooth, region or face becomes NULL. Quantity and US
        // are the same on each line, so three lines give 3 × 12.5 = 37.50 US.
        auto linha = [&](int seq, const char *dente, const char *regiao, const char *face, const char *total) {
            item(id, seq, QStringLiteral("22"), 0, QString::fromLatin1(total),
                 {{QStringLiteral("QUANTIDADE"), QVariant::fromValue(moeda("1"))},
                  {QStringLiteral("QUANTIDADE_US"), QVariant::fromValue(moeda("12.5"))},
                  {QStringLiteral("FRANQUIA_COPARTICIPACAO"), QVariant::fromValue(moeda("5"))},
                  {QStringLiteral("DENTE"), dente ? QVariant(QString::fromLatin1(dente)) : QVariant()},
                  {QStringLiteral("REGIAO"), regiao ? QVariant(QString::fromLatin1(regiao)) : QVariant()},
                  {QStringLiteral("FACE"), face ? QVariant(QString::fromLatin1(face)) : QVariant()},
                  {QStringLiteral("AUTORIZADO"), QStringLiteral("S")},
                  {QStringLiteral("DATA"), dia}});
        };
        // The three totals are 120 + 80 + 40 = 240.00. Tests compare this sum with the message, so
        // a changed amount here must be changed there as well.
        linha(1, "36", "AS", "10011", "120.00");
        linha(2, nullptr, "AS", nullptr, "80.00");
        linha(3, nullptr, nullptr, nullptr, "40.00");
        // Tooth 21 is stored ahead of 11, so insertion order and tooth number disagree.
        if (comAnexo) dentes(id, {{QStringLiteral("21"), QStringLiteral("C")}, {QStringLiteral("11"), QStringLiteral("A")}});
        // Gives the guide's id, unlike guiaSP, guiaRI and guiaHI, which give the first item's id.
        return id;
    }

    // The item must be stored already, since its id is needed, and the professional is one of
    // those created with prestador.
    void equipe(int idItem, int idProfissional, const QString &posicao)
    {
        exec(QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) VALUES (?, ?, ?)"),
             {idItem, idProfissional, posicao});
    }

    // A consulta has one item with a total of 150.00 and no quantity or unit value, and no id is
    // returned.
    void guiaCS(int id, int idLote, int versao, const QString &numero = QStringLiteral("CS-0001"))
    {
        auto c = comuns(idLote, versao, numero);
        c.insert(QStringLiteral("ID_PROFISSIONAL_EXEC"), 1);
        c.insert(QStringLiteral("TIPO_CONSULTA"), 1);
        guia(id, QStringLiteral("CS"), c);
        item(id, 1, QStringLiteral("22"), 0, QStringLiteral("150.00"), {{QStringLiteral("DATA"), QDate(2026, 11, 20)}});
    }

    // The lot's message as the lot generator writes it.
    QString escreveLote(const QString &tipo, int idLote, bool sequencial = true)
    {
        // The same kind goes to the writer and to the broker, and the broker is opened on the lot
        // before it is handed over. Unlike the annex helper, this one draws a sequence number
        // unless told otherwise, so each call with the default moves the generator.
        auto writer = TWriterGuiasFactory::NewLoteGuias(tipo);
        auto broker = std::make_shared<TDSEnvioFaturamentoLote>(tipo);
        broker->Open(QString::number(idLote));
        writer->setDataBroker(broker);
        writer->IncrementaSequencial = sequencial;
        return writer->GetXML();
    }

    // The message without its transaction time and hash, which change from run to run.
    static QString semCarimbo(QString xml)
    {
        // The back-reference \1 makes the closing tag carry the same name as the opening one, and
        // [^<]* keeps the match inside a single element. The whole element is removed, tags
        // included, so the result is good for comparing but no longer a complete message.
        static const QRegularExpression carimbo(
            QStringLiteral("<ans:(dataRegistroTransacao|horaRegistroTransacao|hash)>[^<]*</ans:\\1>"));
        // The text was taken by value, so the caller's message stays unchanged.
        return xml.replace(carimbo, QString());
    }

    // Both ids are filled in by SetUp and read by the builders. GoogleTest makes a new fixture
    // object for each test, so they do not carry over.
    int idOperadora = 0;
    int idBeneficiario = 0;
};

/*
 * Writes guides and annexes straight into the test tables, then reads a guide back and turns it
 * into its XML message. SetUp completes the base fixture's rows and adds the catalogue entries
 * that annex items refer to. The guide builders collect column values in a map, insert the guide
 * and then its items, and return the id they were given so that calls can be chained. Annex
 * builders attach to a guide through its id and a number that is repeated in the item rows, so
 * both must match.
 */
#pragma once
// Request guides stored the way the request and annex screens store them:
// an SP/SADT request, an admission, an extension and a dental treatment
// request, and clinical annexes of each kind with their items; free texts
// carry accents, "&" and "<".

#include "LoteGuiasFixture.h"

#include "core/uSQLTemp.h"
#include "exchange/uGuiaTISSSerializer.h"

class SolicitacoesTest : public LoteGuiasTest {
protected:
    // The base set-up runs first because the statements below are updates by fixed id: one that
    // matches no row changes nothing and raises no error, and the missing data would show up much
    // later as absent elements.
    void SetUp() override
    {
        LoteGuiasTest::SetUp();
        contratadoComCodigo();
        exec(QStringLiteral("UPDATE CONTRATADO SET TELEFONE = '1133221100', EMAIL = 'clinica@example.com' WHERE ID_CONTRATADO = 7"));
        exec(QStringLiteral("UPDATE BENEFICIARIO SET SEXO = 'F', DATA_NASCIMENTO = '1970-05-01', PLANO = 'Odonto & <Plus>', "
                            "TELEFONE = '1133334444', NOME_TITULAR = 'Titular Ávila' WHERE ID_BENEFICIARIO = ?"),
             {idBeneficiario});
        exec(QStringLiteral("UPDATE PRESTADOR_EXECUTANTE SET CBOS = '223208' WHERE ID_PRESTADOR_EXECUTANTE = 3"));
        // One catalogue entry for each kind of annex item: table 20 for the chemotherapy drugs, 22
        // for radiotherapy, 19 for OPME. The codes are repeated as literals in the annex builders,
        // so a change here has to be made there too. The texts go through fromUtf8 because one of
        // them has an accent.
        for (const auto &[tabela, codigo, descricao] :
             {std::tuple{"20", "90100001", "Cisplatina 50 mg & <frasco>"},
              std::tuple{"22", "41001001", "Radioterapia conformacional"},
              std::tuple{"19", "70100001", "Prótese de quadril & <cimentada>"}})
            exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(tabela), QString::fromLatin1(codigo), QString::fromUtf8(descricao)});
    }

    // Columns shared by the three medical requests. The map is returned by value, so a caller can
    // add or replace entries without touching another guide's.
    QMap<QString, QVariant> pedido(int versao, const QString &numero)
    {
        auto c = comuns(0, versao, numero);
        c.insert(QStringLiteral("ID_CONTRATADO_SOLIC"), 2);
        c.insert(QStringLiteral("ID_PROFISSIONAL_SOLIC"), 1);
        c.insert(QStringLiteral("DATA_SOLICITACAO"), QDate(2026, 11, 17));
        c.insert(QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("R"));
        c.insert(QStringLiteral("TIPO_ETAPA_AUTORIZACAO"), 1);
        c.insert(QStringLiteral("INDICACAO_CLINICA"), QStringLiteral("Dor & <febre> há três dias"));
        return c;
    }

    // n requested procedures on the request.
    void procedimentos(int id, int n)
    {
        // Sequences start at 1, and n = 0 adds nothing. The code is set by a separate update on
        // the id that item() returns: with n = 3 the first row gets 40301630 and the other two
        // 10101012.
        for (int s = 1; s <= n; ++s) {
            const int i = item(id, s, QStringLiteral("22"), 0, QStringLiteral("100.00"),
                               {{QStringLiteral("QUANTIDADE"), QVariant::fromValue(moeda("2"))}});
            exec(QStringLiteral("UPDATE GUIA_ITEM SET PROCEDIMENTO_CODIGO = ? WHERE ID_GUIA_ITEM = ?"),
                 {s == 1 ? QStringLiteral("40301630") : QStringLiteral("10101012"), i});
        }
    }

    int guiaA(int id, int versao, const QString &numero, int itens = 2)
    {
        // The guide row goes in before its items, which refer to it by id; the other builders keep
        // the same order.
        guia(id, QStringLiteral("A"), pedido(versao, numero));
        procedimentos(id, itens);
        return id;
    }

    int guiaSI(int id, int versao, const QString &numero, int itens = 1)
    {
        auto c = pedido(versao, numero);
        c.insert(QStringLiteral("DATA_PROVAVEL_INTERNACAO"), QDate(2026, 11, 25));
        c.insert(QStringLiteral("TIPO_INTERNACAO"), 1);
        c.insert(QStringLiteral("REGIME_INTERNACAO"), 1);
        c.insert(QStringLiteral("QTD_DIARIA_SOLIC"), 3);
        c.insert(QStringLiteral("INDICADOR_OPME"), QStringLiteral("S"));
        // Lower case here and upper case in the line above, so both spellings of the flag reach
        // the code that reads the guide.
        c.insert(QStringLiteral("INDICADOR_QUIMIO"), QStringLiteral("s"));
        c.insert(QStringLiteral("CID_1"), QStringLiteral("C509"));
        guia(id, QStringLiteral("SI"), c);
        procedimentos(id, itens);
        return id;
    }

    // Has no procedures unless the caller asks for some, as itens defaults to 0. The origin number
    // is a fixed text: it matches an admission request only if the test gives that one the number
    // SI-0001.
    int guiaSPR(int id, int versao, const QString &numero, int itens = 0)
    {
        auto c = pedido(versao, numero);
        c.insert(QStringLiteral("NRO_GUIA_ORIGEM"), QStringLiteral("SI-0001"));
        c.insert(QStringLiteral("QTD_DIARIA_SOLIC"), 2);
        c.insert(QStringLiteral("ACOMODACAO"), QStringLiteral("2"));
        guia(id, QStringLiteral("SPR"), c);
        procedimentos(id, itens);
        return id;
    }

    // A dental request with a tooth item, a region item and its initial situation.
    int guiaSO(int id, int versao, const QString &numero, bool comAnexo = true)
    {
        // Starts from the common columns and not from pedido, so the requesting contractor,
        // request date, urgency and clinical indication set there are not part of a dental
        // request.
        auto c = comuns(0, versao, numero);
        c.insert(QStringLiteral("ID_PROFISSIONAL_SOLIC"), 1);
        c.insert(QStringLiteral("ID_PROFISSIONAL_EXEC"), 3);
        c.insert(QStringLiteral("TIPO_ATENDIMENTO_ODONTO"), QStringLiteral("1"));
        c.insert(QStringLiteral("DATA_TERMINO_TRATAMENTO"), QDate(2026, 12, 20));
        // Without the annex these columns are left out of the insert and no tooth chart is written
        // below. The annex number derives from the guide's: 0007 gives SID-0007.
        if (comAnexo) {
            c.insert(QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("SID-") + numero);
            c.insert(QStringLiteral("ANEXO_DOENCA_PERIODONTAL"), QStringLiteral("N"));
            c.insert(QStringLiteral("ANEXO_ALTERACAO_TECIDO_MOLE"), QStringLiteral("S"));
            c.insert(QStringLiteral("ANEXO_OBSERVACAO"), QStringLiteral("Gengiva & <sangramento>"));
        }
        guia(id, QStringLiteral("SO"), c);
        // A null pointer becomes a null value and not an empty text, so an item without a tooth or
        // face is stored as having none.
        auto linha = [&](int seq, const char *dente, const char *regiao, const char *face, const char *total, const char *us) {
            item(id, seq, QStringLiteral("22"), 0, QString::fromLatin1(total),
                 {{QStringLiteral("QUANTIDADE"), QVariant::fromValue(moeda("1"))},
                  {QStringLiteral("QUANTIDADE_US"), QVariant::fromValue(moeda(us))},
                  {QStringLiteral("DENTE"), dente ? QVariant(QString::fromLatin1(dente)) : QVariant()},
                  {QStringLiteral("REGIAO"), regiao ? QVariant(QString::fromLatin1(regiao)) : QVariant()},
                  {QStringLiteral("FACE"), face ? QVariant(QString::fromLatin1(face)) : QVariant()},
                  {QStringLiteral("AUTORIZADO"), QStringLiteral("S")}});
        };
        // The first item has tooth, region and face with a quantity of 2 in US; the second has a
        // region alone and a US quantity of zero, which covers the absent and zero values.
        linha(1, "11", "AS", "10011", "100.00", "2");
        linha(2, nullptr, "AS", nullptr, "50.00", "0");
        // Tooth 21 is given before 11, so the insertion order differs from the numeric order.
        if (comAnexo) dentes(id, {{QStringLiteral("21"), QStringLiteral("C")}, {QStringLiteral("11"), QStringLiteral("A")}});
        return id;
    }

    // A chemotherapy annex of the guide with its drugs.
    void anexoQUI(int idGuia, const QString &numero, int drogas = 1, int idLote = 0)
    {
        // CODIGO holds the guide's id in this table and in the radiotherapy one, while the OPME
        // table calls it ID_GUIA. The lot id fills the third placeholder, in the middle of the
        // values, and is stored as 0 by default, not as null.
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, AS_PESO, AS_ALTURA, AS_SUPERFICIE_CORPORAL, DIAG_DATA, "
                            "DIAG_CID1, DIAG_CID3, DIAG_ESTADIAMENTO, DIAG_TIPO_QUIMIO, DIAG_FINALIDADE, DIAG_ECOG, "
                            "DIAG_PLANO_TERAPEUTICO, DIAG_HISPATOLOGICO, DIAG_INFORMACOES, HIS_CIRURGIA, HIS_DATA_CIRURGIA, "
                            "HIS_AREA_IRRADIADA, QUI_NUMERO_CICLOS, QUI_CICLO_ATUAL, QUI_INTERVALO_CICLOS, OBSERVACAO, "
                            "ID_LOTE, DIAG_TUMOR, DIAG_NODULO, DIAG_METASTASE, DIAS_CICLO_ATUAL) VALUES (?, ?, 70.5, 1.68, "
                            "1.8, '2026-10-01', 'C509', 'C779', 2, 1, 1, 0, 'Plano & <ciclos>', 'Carcinoma & <ductal>', "
                            "'Sem alergias', 'Mastectomia & <parcial>', '2026-09-01', 'Mama & <esq>', 6, 1, 21, "
                            "'Observação & <quimio>', ?, 2, 1, 1, 5)"),
             {idGuia, numero, idLote});
        // Drugs share one code and differ by sequence, starting at 1; with drogas = 0 the annex
        // exists without items.
        for (int s = 1; s <= drogas; ++s)
            exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA, CB_TABELA, CB_CODIGO, DATA, QUANTIDADE, "
                                "VIA_ADMINISTRACAO, FREQUENCIA, UNIDADE) VALUES (?, ?, ?, 20, '90100001', '2026-11-20', 2.5, "
                                "3, 1, '001')"),
                 {idGuia, numero, s});
    }

    void anexoRAD(int idGuia, const QString &numero, int itens = 1, int idLote = 0)
    {
        // The figures agree with each other: 25 fields of 200 make the total dose of 5000. Change
        // them together.
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO, DIAG_DATA, DIAG_CID1, DIAG_IMAGEM, DIAG_ESTADIAMENTO, "
                            "DIAG_ECOG, DIAG_FINALIDADE, DIAG_HISPATOLOGICO, HIS_CIRURGIA, HIS_DATA_CIRURGIA, "
                            "HIS_QUIMIOTERAPIA, RAD_NUMERO_CAMPOS, RAD_DOSECAMPO, RAD_DOSE_TOTAL, RAD_QTDE_DIAS, "
                            "RAD_DATA_INICIO, OBSERVACAO, ID_LOTE) VALUES (?, ?, '2026-10-02', 'C509', 2, 2, 1, 2, "
                            "'Carcinoma & <lobular>', 'Quadrantectomia & <D>', '2026-09-15', 'AC-T & <4 ciclos>', 25, "
                            "200, 5000, 30, '2026-12-01', 'Observação & <radio>', ?)"),
             {idGuia, numero, idLote});
        for (int s = 1; s <= itens; ++s)
            exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_RAD (CODIGO, NUMERO, SEQUENCIA, CB_TABELA, CB_CODIGO, DATA, QUANTIDADE) "
                                "VALUES (?, ?, ?, 22, '41001001', '2026-12-01', 1)"),
                 {idGuia, numero, s});
    }

    void anexoOPME(int idGuia, const QString &numero, int itens = 1, int idLote = 0)
    {
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO, JUSTIFICATIVA, ESPECIFICACAO_MATERIAL, OBSERVACAO, "
                            "ID_LOTE) VALUES (?, ?, 'Artrose & <grave>', 'Haste femoral & <titânio>', 'Obs & <OPME>', ?)"),
             {idGuia, numero, idLote});
        // Items repeat the guide id and annex number of the header row above, and their
        // manufacturer code has markup characters that the XML must escape.
        for (int s = 1; s <= itens; ++s)
            exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_OPME (ID_GUIA, NUMERO, SEQUENCIA, CB_TABELA, CB_CODIGO, "
                                "OPCAO_FABRICANTE, QUANTIDADE, VALOR, REGISTRO_ANVISA, CODIGO_FABRICANTE, "
                                "AUTORIZACAO_FUNCIONAMENTO) VALUES (?, ?, ?, 19, '70100001', 1, 2, 1500, '80123456789', "
                                "'REF & <1>', 'AF-77')"),
                 {idGuia, numero, s});
    }

    // Hands over the query object itself because the data set belongs to it; the caller must keep
    // the pointer for as long as it reads the row. An unknown id gives an empty data set.
    std::unique_ptr<TSQLTempVAR> linhaGuia(int id)
    {
        auto q = std::make_unique<TSQLTempVAR>();
        q->SQL() << QStringLiteral("SELECT * FROM GUIA WHERE ID_GUIA = ?");
        q->Execute({QVariant(id)});
        return q;
    }

    // The guide's message as printing and checking write it.
    QString mensagemDaGuia(int id)
    {
        // The named variable keeps the query alive while the serializer reads from its data set.
        // The factory receives nothing but this row, so what it needs to choose a serializer has
        // to be stored in the guide.
        auto linha = linhaGuia(id);
        return TGuiaTISSSerializerFactory::NewInternalSerializer(linha->DataSet())->AsXML();
    }

    static int ocorrencias(const QString &xml, const QString &elemento)
    {
        // Counts opening tags without attributes. The closing bracket in the pattern keeps a name
        // from matching longer ones that begin with it: guia does not count guiaOrigem. End tags
        // and self-closed elements are not counted either.
        return int(xml.count(QStringLiteral("<ans:") + elemento + u'>'));
    }
};

/*
 * Exercises TdmGUIA against the test database: the defaults of a new guide, the Check methods, the
 * lists, and the print, validation and provider search hooks. Most tests store rows through the
 * fixture, open key -1 to get an empty dataset, append a guide and set the fields a check will
 * read. The Check methods return an empty string when all is well and the message for the user
 * otherwise, and some also fill in or clear a key. Messages shown to the user collect in sink, so
 * an empty sink means none was shown. Hooks are registered through static calls and are cleared
 * again by the tests that set them.
 */
#include "GuiaFixture.h"
#include "core/uConfig.h"

#include "models/uGuiaTISSAcoes.h"
#include "models/udmLote.h"
#include "platform/Errors.h"
#include "registries/udmPrestador_Executante.h"

namespace {

// A type module as the per-type modules are written: a declaration of its
// code, its numbering and its list.
class TdmGuiaDeTeste : public TdmGUIA {
public:
    // The base fills its defaults first, so the CS set afterwards is the type that remains.
    void OnNewRecord(Dataset &DataSet) override
    {
        TdmGUIA::OnNewRecord(DataSet);
        DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("CS"));
    }
    // The series gives numbers such as CS00000001. It serves a guide whose number was blanked; an
    // untouched new guide keeps the number made from its key.
    QString NewNumeroGuia() override { return NumeroDaSerie<TmdlNumeroGuiaConsulta>(); }

protected:
    // Limits OpenMainListView to CS guides, which is why the SP guide in the list test never shows
    // up.
    QString TipoGuiaLista() const override { return QStringLiteral("CS"); }
};

// Compares as text, so the leading zeros of numbers and registers count.
QString valor(const TdmGUIA &dm, const char *campo) { return dm.FieldByName(QLatin1String(campo)).AsString(); }

TEST_F(GuiaTest, NovaGuiaTemChaveNumeroVersaoDataFlagsEContratado)
{
    // With the generator at 56 the next key drawn is 57, and the guide number is that key padded
    // to nine digits.
    gerador("GEN_GUIA_ID", 56);
    TdmGuiaDeTeste dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    EXPECT_EQ(dm.NewId(), 57);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 0);   // drawn key applied at the post
    EXPECT_EQ(valor(dm, "NRO_GUIA_PRESTADOR"), QStringLiteral("000000057"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger(), 430);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate(), QDate::currentDate());
    for (const char *flag : {"ATENDIMENTORN", "ANEXO_DOENCA_PERIODONTAL", "ANEXO_ALTERACAO_TECIDO_MOLE"})
        EXPECT_EQ(valor(dm, flag), QStringLiteral("N")) << flag;
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_CONTRATADO_EXEC")).AsInteger(), 7);
    dm.DataSet().Post();

    // Finding the row under 57 also shows that the post stored the key drawn at Append, although
    // the field still read 0 before it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR FROM GUIA WHERE ID_GUIA = 57")).toString(),
              QStringLiteral("000000057"));
    // Dates the user did not give stay empty.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATA_SOLICITACAO FROM GUIA WHERE ID_GUIA = 57")).isNull());
}

TEST_F(GuiaTest, GuiaAbertaMostraOCodigoDaOperadoraEACarteira)
{
    // The insurer code shown on the screens is the ANS register, or the CNPJ
    // when the register is zeros; neither it nor the card is written back.
    const int ans = operadora(QStringLiteral("000410"));
    const int semRegistro = operadora(QStringLiteral("000000"));
    const int paciente = beneficiario(ans, QStringLiteral("CART-1"));
    guia(60, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), ans}, {QStringLiteral("ID_BENEFICIARIO"), paciente}});
    guia(61, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), semRegistro}});
    TdmGUIA dm;
    dm.OpenByPrimaryKey(60);
    EXPECT_EQ(valor(dm, "OPE_CODIGO"), QStringLiteral("000410"));
    EXPECT_EQ(valor(dm, "NUMERO_CARTEIRA"), QStringLiteral("CART-1"));
    EXPECT_EQ(dm.DatasetOperadora().FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), ans);
    EXPECT_EQ(dm.DatasetBeneficiario().FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger(), paciente);
    // The post runs while the insurer code and the card are filled in the record, so it would
    // suffer if either were sent along with OBSERVACAO.
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("revista"));
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT OBSERVACAO FROM GUIA WHERE ID_GUIA = 60")).toString(), QStringLiteral("revista"));
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();

    dm.OpenByPrimaryKey(61);
    EXPECT_EQ(valor(dm, "OPE_CODIGO"), cnpj(QStringLiteral("000000")));
    // Opening no guide must also empty the insurer dataset, or the insurer of guide 61 would still
    // be there.
    dm.OpenByPrimaryKey(-1);
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    EXPECT_TRUE(dm.DatasetOperadora().IsEmpty());
}

TEST_F(GuiaTest, NumeroApagadoRecebeONumeroDaSerieDoTipo)
{
    TdmGuiaDeTeste dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    // Spaces alone count as no number, so the post asks NewNumeroGuia for one. The expected
    // CS00000001 cannot be mistaken for the default, which is digits only.
    dm.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(QStringLiteral("  "));
    dm.DataSet().Post();
    EXPECT_EQ(valor(dm, "NRO_GUIA_PRESTADOR"), QStringLiteral("CS00000001"));
    EXPECT_EQ(dm.CheckNRO_GUIA_PRESTADOR(), QString());
}

TEST_F(GuiaTest, OperadoraEscolhidaDaSuaVersaoTISS)
{
    // An insurer's version is taken only when it has one: 410 gives 410, while both 0 and null
    // fall back to 430.
    const struct {
        const char *registro;
        QVariant versao;
        int esperada;
    } casos[] = {{"000410", 410, 410}, {"000000", 0, 430}, {"000999", QVariant(), 430}};
    for (const auto &c : casos) {
        const int id = operadora(QLatin1String(c.registro), c.versao);
        TdmGUIA dm;
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
        // A register of zeros is found by its CNPJ.
        dm.FieldByName(QStringLiteral("OPE_CODIGO"))
            .SetAsString(QLatin1String(c.registro) == QStringLiteral("000000") ? cnpj(QLatin1String(c.registro))
                                                                               : QLatin1String(c.registro));
        // The check does more than validate: from the typed code it fills in the insurer's key and
        // the TISS version.
        EXPECT_EQ(dm.CheckOperadora(), QString()) << c.registro;
        EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), id) << c.registro;
        EXPECT_EQ(dm.FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger(), c.esperada) << c.registro;
        // Removes the insurer so that the next pass finds only its own.
        exec(QStringLiteral("DELETE FROM OPERADORA WHERE ID_OPERADORA = ?"), {id});
    }
}

TEST_F(GuiaTest, OperadoraDesconhecidaDaMensagemEZeraAChave)
{
    const int id = operadora(QStringLiteral("000410"), 410);
    TdmGUIA dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    // Starts from a valid key so that its reset to 0 shows. The typed code decides, not the key
    // already in the guide, and that insurer's version 410 must not end up in the guide either.
    dm.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(id);
    dm.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("123456"));
    EXPECT_EQ(dm.CheckOperadora(), QStringLiteral("OPERADORA inválida"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), 0);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger(), 430);
}

TEST_F(GuiaTest, CarteiraDoBeneficiario)
{
    // Two insurers with one beneficiary each, so that a card can exist and still be wrong for the
    // guide.
    const int op = operadora(QStringLiteral("000410"));
    const int outra = operadora(QStringLiteral("000321"));
    const int daOperadora = beneficiario(op, QStringLiteral("111"));
    const int deOutra = beneficiario(outra, QStringLiteral("222"));
    TdmGUIA dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    dm.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(op);

    // Starts with a valid beneficiary, so the test sees the blank card clear the key to 0. The key
    // check then fails because of that 0.
    dm.FieldByName(QStringLiteral("ID_BENEFICIARIO")).SetAsInteger(daOperadora);
    dm.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).SetAsString(QStringLiteral("   "));
    EXPECT_EQ(dm.CheckNumero_Carteira_Beneficiario(), QStringLiteral("Informe o Número da Carteira do Beneficiario"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger(), 0);
    EXPECT_EQ(dm.CheckID_BENEFICIARIO(), QStringLiteral("Carteira não Cadastrada"));

    dm.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).SetAsString(QStringLiteral("111"));
    // This check looks the card up within the guide's insurer and stores the key found;
    // CheckID_BENEFICIARIO then judges that key. The card check therefore has to run first.
    EXPECT_EQ(dm.CheckNumero_Carteira_Beneficiario(), QString());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger(), daOperadora);
    EXPECT_EQ(dm.CheckID_BENEFICIARIO(), QString());

    // The card of another insurer is not found within the guide's insurer...
    dm.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).SetAsString(QStringLiteral("222"));
    // A card that is not found gives no message here; only the key check that follows reports it.
    // A caller relying on the first check alone would miss the error.
    EXPECT_EQ(dm.CheckNumero_Carteira_Beneficiario(), QString());
    EXPECT_EQ(dm.CheckID_BENEFICIARIO(), QStringLiteral("Carteira não Cadastrada"));
    // ...and a beneficiary kept from before the insurer changed is named with its own insurer.
    dm.FieldByName(QStringLiteral("ID_BENEFICIARIO")).SetAsInteger(deOutra);
    // The message names 000321, the beneficiary's insurer, not the guide's 000410.
    EXPECT_EQ(dm.CheckID_BENEFICIARIO(), QStringLiteral("Nro Carteira faz parte da Operadora 000321"));
}

TEST_F(GuiaTest, ChecagensDeLoteTipoVersaoContratadoEProcedimentos)
{
    const int op = operadora(QStringLiteral("000410"));
    const int lote = TdmLote().CriaLoteExportacao(op);
    TdmGUIA dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    TField &idLote = dm.FieldByName(QStringLiteral("ID_LOTE"));
    // Lot 0 means the guide is in no lot, which is allowed; a number other than 0 must exist in
    // the database.
    idLote.SetAsInteger(0);
    EXPECT_EQ(dm.CheckID_LOTE(), QString());
    idLote.SetAsInteger(lote);
    EXPECT_EQ(dm.CheckID_LOTE(), QString());
    idLote.SetAsInteger(lote + 50);
    EXPECT_EQ(dm.CheckID_LOTE(), QStringLiteral("Lote inválido"));

    TField &tipo = dm.FieldByName(QStringLiteral("TIPO_GUIA"));
    // The nine type codes the check accepts.
    for (const char *t : {"CS", "SP", "A", "HI", "OD", "SO", "SI", "SPR", "RI"}) {
        tipo.SetAsString(QLatin1String(t));
        EXPECT_EQ(dm.CheckTIPO_GUIA(), QString()) << t;
    }
    // The comparison is case sensitive, so "cs" is refused though "CS" passes, and an empty type
    // is refused too.
    for (const char *t : {"SSP", "TPL", "cs", ""}) {
        tipo.SetAsString(QLatin1String(t));
        EXPECT_EQ(dm.CheckTIPO_GUIA(), QStringLiteral("Tipo da guia inválido")) << t;
    }

    dm.FieldByName(QStringLiteral("VERSAO_TISS")).SetAsInteger(0);
    EXPECT_EQ(dm.CheckVERSAO_TISS(), QStringLiteral("Versão TISS inválida"));
    // The field was never set, and a new guide gets no default for it.
    EXPECT_EQ(dm.CheckTIPO_ETAPA_AUTORIZACAO(), QStringLiteral("Tipo Etapa Autorização é obrigatório"));

    // The contratado has no code of its own at the insurer: still found.
    dm.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(op);
    EXPECT_EQ(dm.CheckID_CONTRATADO_EXEC(), QString());
    // No provider has key 99, so here the provider itself is missing, not just its code at the
    // insurer.
    dm.FieldByName(QStringLiteral("ID_CONTRATADO_EXEC")).SetAsInteger(99);
    EXPECT_EQ(dm.CheckID_CONTRATADO_EXEC(), QStringLiteral("Contratado Executante inválido"));

    guia(300, QStringLiteral("SP"));
    // The guide comes in as text and its items are looked up in the database, so guide 300 can be
    // checked while another, unsaved guide is open in dm.
    EXPECT_EQ(dm.CheckProcedimentos(QStringLiteral("300")), QStringLiteral("É necessário cadastrar pelo menos um procedimento"));
    item(300, 1);
    EXPECT_EQ(dm.CheckProcedimentos(QStringLiteral("300")), QString());

    // A lost connection is told as such, not as a guide without procedures.
    GetConfig().Conexao().close();
    // A braced list is evaluated from left to right, so all three checks run while the connection
    // is closed. The comma expression sets a lot other than 0 just before the last one, since lot
    // 0 would pass as no lot.
    const QStringList semBanco{dm.CheckProcedimentos(QStringLiteral("300")), dm.CheckOperadora(),
                               (dm.FieldByName(QStringLiteral("ID_LOTE")).SetAsInteger(5), dm.CheckID_LOTE())};
    // Reopened before the results are judged, so whatever runs next has its connection back.
    GetConfig().Conexao().open();
    for (const QString &m : semBanco)
        EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível consultar o banco de dados: "))) << m.toStdString();
}

TEST_F(GuiaTest, GravacaoRecusadaLevantaOTextoDoServidorEFicaPendente)
{
    // Guide 57 already exists and the generator stands at 56, so the new guide draws 57 and the
    // server refuses the duplicate key.
    guia(57, QStringLiteral("CS"));
    gerador("GEN_GUIA_ID", 56);
    TdmGuiaDeTeste dm;
    // With this set, a refused write comes out of Post as an exception, and the sink stays empty.
    dm.SetRaiseApplyErrors(true);
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    try {
        dm.DataSet().Post();
        FAIL() << "the duplicate key was accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
    // The refused record stays in the dataset as one pending change and keeps its drawn key 57, so
    // what was typed is not lost.
    EXPECT_EQ(dm.DataSet().ChangeCount(), 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 57);
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
}

TEST_F(GuiaTest, ImpressaoEVerificacaoSemOModuloDeEnvioAvisamOUsuario)
{
    guia(70, QStringLiteral("CS"));
    TdmGUIA dm;
    dm.OpenByPrimaryKey(70);
    // No action is registered yet, so each call leaves one message for the user and does nothing
    // else.
    dm.ImprimirGuia();
    dm.ValidarGuia();
    ASSERT_EQ(sink->texts.size(), 2);
    EXPECT_TRUE(sink->texts[0].contains(QStringLiteral("impressão"))) << sink->texts[0].toStdString();
    EXPECT_TRUE(sink->texts[1].contains(QStringLiteral("verificação"))) << sink->texts[1].toStdString();

    int impressa = 0, validada = 0;
    // Once registered, an action receives the dataset of the open guide; reading ID_GUIA proves
    // that it is the right one.
    GuiaTISSAcoes::RegistrarImpressao([&](Dataset &d) { impressa = d.FieldByName(QStringLiteral("ID_GUIA")).AsInteger(); });
    GuiaTISSAcoes::RegistrarValidacao([&](Dataset &d) { validada = d.FieldByName(QStringLiteral("ID_GUIA")).AsInteger(); });
    dm.ImprimirGuia();
    dm.ValidarGuia();
    // The lambdas hold references to locals of this test, so they must be unregistered before it
    // ends; a later call would otherwise write to dead variables.
    GuiaTISSAcoes::RegistrarImpressao({});
    GuiaTISSAcoes::RegistrarValidacao({});
    EXPECT_EQ(impressa, 70);
    EXPECT_EQ(validada, 70);
    // Still the two messages from before: a registered action replaces the warning.
    EXPECT_EQ(sink->texts.size(), 2);
}

TEST_F(GuiaTest, ListaDoTipoPorOperadoraPacienteELote)
{
    const int op = operadora(QStringLiteral("000410"));
    const int outra = operadora(QStringLiteral("000321"));
    const int maria = beneficiario(op, QStringLiteral("111"), QStringLiteral("Maria"));
    const int jose = beneficiario(outra, QStringLiteral("222"), QStringLiteral("José"));
    // Guide 1 is in lot 4, guide 2 has lot 0 and guide 3 a null lot. The last two must both count
    // as being without a lot.
    guia(1, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), maria}, {QStringLiteral("ID_LOTE"), 4}});
    guia(2, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), outra}, {QStringLiteral("ID_BENEFICIARIO"), jose}, {QStringLiteral("ID_LOTE"), 0}});
    guia(3, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), op}});   // no beneficiary, lot null
    guia(4, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}});
    item(1, 1, QStringLiteral("22"), 0, QStringLiteral("80"));

    // An insurer of "0" and an empty one both mean no filter. With the first insurer chosen, guide
    // 2 drops out and {3, 1} remains.
    const struct {
        const char *paciente;
        QString operadora;
        TFiltroLote lote;
        QList<int> guias;   // newest key first
    } casos[] = {
        {"", QStringLiteral("0"), TFiltroLote::flTodos, {3, 2, 1}},
        {"", QString(), TFiltroLote::flTodos, {3, 2, 1}},
        {"", QString::number(op), TFiltroLote::flTodos, {3, 1}},
        {"Ma", QString(), TFiltroLote::flTodos, {1}},
        {"M_", QString(), TFiltroLote::flTodos, {}},   // typed "%" and "_" are no wildcards
        {"%", QString(), TFiltroLote::flTodos, {}},
        {"", QString(), TFiltroLote::flEmLote, {1}},
        {"", QString(), TFiltroLote::flSemLote, {3, 2}},
    };
    // One module serves all cases, so each opening must replace the filters of the one before.
    TdmGuiaDeTeste dm;
    for (const auto &c : casos) {
        dm.OpenMainListView(QLatin1String(c.paciente), c.operadora, c.lote);
        QList<int> lidas;
        for (dm.DataSet().First(); !dm.DataSet().Eof(); dm.DataSet().Next())
            lidas << dm.FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
        EXPECT_EQ(lidas, c.guias) << c.paciente << " " << c.operadora.toStdString() << " " << int(c.lote);
    }
    dm.OpenMainListView(QString(), QString(), TFiltroLote::flEmLote);
    // Guide 1 is the only one in a lot, so the current row is its own, with totals from its single
    // item of 80.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("IG_QTDTOTAL")).AsCurrency(), Currency::fromUnits(1));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("IG_VALORTOTAL")).AsCurrency(), Currency::fromUnits(80));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("BENEFICIARIO_NOME")).AsString(), QStringLiteral("Maria"));
    // Insurer text that is not a plain number raises an error instead of opening the list.
    EXPECT_THROW(dm.OpenMainListView(QString(), QStringLiteral("1 OR 1=1"), TFiltroLote::flTodos), EVelmorante);
}

TEST_F(GuiaTest, ColunasComunsDaListaDeSolicitacoes)
{
    // The reference is stored on the request: guide 10 points to guide 11. The list shows it from
    // the other side, so 11 names 10 and 10 itself shows null.
    guia(10, QStringLiteral("A"), {{QStringLiteral("ID_GUIA_REFERENCIADA"), 11}});
    guia(11, QStringLiteral("SP"));
    item(10, 1, QStringLiteral("22"), 0, QStringLiteral("55.5"), {{QStringLiteral("QUANTIDADE"), QVariant::fromValue(moeda("2"))}});
    item(11, 1, QStringLiteral("22"), 0, QStringLiteral("55.5"), {{QStringLiteral("QUANTIDADE"), QVariant::fromValue(moeda("3"))}});
    TdmGUIA dm;
    // SqlGuia adds only the shared columns to the statement. The caller must put SELECT before
    // them and the FROM with its joins after them.
    dm.GetSQL() = QStringList{QStringLiteral("SELECT")};
    dm.SqlGuia();
    dm.GetSQL() << QStringLiteral("FROM GUIA GI")
                << QStringLiteral("LEFT OUTER JOIN BENEFICIARIO B ON (B.ID_BENEFICIARIO = GI.ID_BENEFICIARIO)")
                << QStringLiteral("LEFT OUTER JOIN OPERADORA O ON (O.ID_OPERADORA = GI.ID_OPERADORA)")
                << QStringLiteral("LEFT OUTER JOIN PRESTADOR_EXECUTANTE PE ON (PE.ID_PRESTADOR_EXECUTANTE = GI.ID_PROFISSIONAL_EXEC)")
                << QStringLiteral("ORDER BY GI.ID_GUIA");
    dm.Open();
    Dataset &d = dm.DataSet();
    ASSERT_EQ(d.RecordCount(), 2);
    EXPECT_EQ(d.FieldByName(QStringLiteral("IG_VALORTOTAL")).AsCurrency(), Currency());   // a request has no value
    EXPECT_EQ(d.FieldByName(QStringLiteral("IG_QTDTOTAL")).AsCurrency(), moeda("2"));
    EXPECT_TRUE(d.FieldByName(QStringLiteral("ID_GUIA_REFERENCIA")).IsNull());
    d.Next();
    // The value is the item's 55.5 as stored, not multiplied by its quantity of 3, which would
    // give 166.5.
    EXPECT_EQ(d.FieldByName(QStringLiteral("IG_VALORTOTAL")).AsCurrency(), moeda("55.5"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("ID_GUIA_REFERENCIA")).AsInteger(), 10);   // made from request 10
}

TEST_F(GuiaTest, GuiasDaOperadoraPorCNPJTiposEExcecoes)
{
    const int op = operadora(QStringLiteral("000410"));
    const int outra = operadora(QStringLiteral("000321"));
    // The dates run against the keys so that the expected order 2, 3, 1 can only come from
    // DATA_EMISSAO.
    guia(1, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("DATA_EMISSAO"), QDate(2024, 1, 3)}});
    guia(2, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("DATA_EMISSAO"), QDate(2024, 1, 1)}});
    guia(3, QStringLiteral("HI"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("DATA_EMISSAO"), QDate(2024, 1, 2)}});
    guia(4, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), outra}});
    TdmGUIA dm;
    auto lidas = [&] {
        QList<int> r;
        for (dm.DataSet().First(); !dm.DataSet().Eof(); dm.DataSet().Next())
            r << dm.FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
        return r;
    };
    // Empty lists of types and exceptions set no limit.
    dm.OpenByOperadora(cnpj(QStringLiteral("000410")), {}, {});
    EXPECT_EQ(lidas(), (QList<int>{2, 3, 1}));   // by emission date
    // SP and CS leave guides 1 and 2, and the exception takes out 1.
    dm.OpenByOperadora(cnpj(QStringLiteral("000410")), {QStringLiteral("SP"), QStringLiteral("CS")}, {1});
    EXPECT_EQ(lidas(), (QList<int>{2}));
    // Without a CNPJ guides of all insurers count, so both SP guides, 1 and 4, are found.
    dm.OpenByOperadora(QString(), {QStringLiteral("SP")}, {});
    EXPECT_EQ(lidas().size(), 2);
}

TEST_F(GuiaTest, PesquisaDePrestadorPeloPapelDoCampo)
{
    QList<TTipoPrestador> papeis;
    int resposta = 0;
    // Stands in for the search screen: it records the role asked for and returns whatever resposta
    // holds at that moment.
    TdmPrestador_Executante::SetFinderPrestador([&](TTipoPrestador tipo, const QString &, const QString &, int) {
        papeis << tipo;
        return resposta;
    });
    TdmGUIA dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    TField &solicitante = dm.FieldByName(QStringLiteral("ID_PROFISSIONAL_SOLIC"));
    solicitante.SetAsInteger(3);
    resposta = 12;
    // The role follows from the field's name: this field asks for a requesting provider,
    // ID_LOCAL_ATEND for a hospital. The key returned, 12, replaces the 3.
    TdmGUIA::ChamaFindPrestadorExecutante(solicitante, QString());
    EXPECT_EQ(solicitante.AsInteger(), 12);
    // An answer of 0 means nothing was chosen, so the empty field stays null and does not become
    // 0.
    resposta = 0;
    TdmGUIA::ChamaFindPrestadorExecutante(dm.FieldByName(QStringLiteral("ID_LOCAL_ATEND")), QString());
    EXPECT_TRUE(dm.FieldByName(QStringLiteral("ID_LOCAL_ATEND")).IsNull());
    // The finder refers to locals of this test and must be cleared before they go away.
    TdmPrestador_Executante::SetFinderPrestador({});
    EXPECT_EQ(papeis, (QList<TTipoPrestador>{TTipoPrestador::tpPrestadorSolicitante, TTipoPrestador::tpHospital}));
}

} // namespace

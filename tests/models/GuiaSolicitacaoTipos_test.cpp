// The dental, admission, extension and resumo modules side by side: a
// complete guide saves, each missing field gives exactly its message, a
// save the database refuses raises and stays pending, and each list shows
// its own guides with its filters.

#include "models/Tipos2Fixture.h"

#include "models/udmGuiaOdontologica.h"
#include "models/udmGuiaResumoInternacao.h"
#include "models/udmGuiaSolicitacaoInternacao.h"
#include "models/udmGuiaSolicitacaoOdonto.h"
#include "models/udmGuiaSolicitacaoProrrogacao.h"

#include <QDate>
#include <functional>

namespace {

using Campos = QMap<QString, QVariant>;

// One way to spoil a complete guide: campos is laid over it and mensagem is the whole text the
// type's check must then return. An empty mensagem states that the change is accepted.
struct Falta {
    Campos campos;
    QString mensagem;
};

// Holds what differs between the guide types, so that each test can be written once and loop over
// the table. A new type is covered by the three tests as soon as Tipos() returns an entry for it.
struct Tipo {
    QString codigo;
    // Makes a fresh module per call and hands its ownership to the caller, so no state leaks from
    // one type or test to the next.
    std::function<std::unique_ptr<TdmGUIA>()> cria;
    // The full check of the type: CheckModel, or for the requests whose
    // screen calls the field checks one by one, those checks in screen order.
    std::function<QString(TdmGUIA &)> checa;
    // Values a new guide must already show before the test writes anything; completo then adds
    // what the check still needs in order to return no message.
    Campos padroes;
    Campos completo;
    QList<Falta> faltas;
    // The provider column whose name the list shows.
    QString colunaPrestador;
};

// Builds one check out of several. The messages are joined with no separator, so the order of the
// list is the order of the text: a dental request lacking both authorization date and password
// gives the date's message first, because its check is listed first.
template <class T>
std::function<QString(TdmGUIA &)> EmOrdem(std::initializer_list<QString (T::*)()> checks)
{
    // The array behind an initializer_list lives only until the end of the calling expression,
    // while the returned function is called much later. The pointers are therefore copied into a
    // list that the lambda captures by value.
    QList<QString (T::*)()> lista(checks);
    return [lista](TdmGUIA &g) {
        QString texto;
        // The cast is not checked at run time, so the guide passed in must really be a T. In the
        // table this holds because cria and checa of an entry name the same type.
        for (auto c : lista) texto += (static_cast<T &>(g).*c)();
        return texto;
    };
}

// Prefix carried by some messages. Each message brings its own, so it can also appear in the
// middle of a joined text.
const QString W = QStringLiteral("%WTWARNING%");

// Builds the table anew on each call. The complete summary guide comes in as a parameter because
// it is supplied by the tests, while the other types' fields are spelled out here.
QList<Tipo> Tipos(const Campos &resumo)
{
    using OD = TdmGuiaOdontologica;
    using SO = TdmGuiaSolicitacaoOdonto;
    using SI = TdmGuiaSolicitacaoInternacao;
    using SPR = TdmGuiaSolicitacaoProrrogacao;
    const QDate dia(2026, 4, 10);
    // The same rule can differ by type: a blank ACIDENTE gives a message with the warning prefix
    // in SO and without it in SI. Blanks count as missing in ACOMODACAO, yet the unknown code "ZZ"
    // passes. SO and SI use EmOrdem with their own lists, the other three call CheckModel, so a
    // check added to a request's screen must also be added to its list here.
    return {
        {QStringLiteral("OD"), [] { return std::make_unique<OD>(); }, [](TdmGUIA &g) { return g.CheckModel(); },
         {{QStringLiteral("ANEXO_DOENCA_PERIODONTAL"), QStringLiteral("N")}},
         {{QStringLiteral("ID_PROFISSIONAL_EXEC"), 42},
          {QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral("1")},
          {QStringLiteral("TIPO_ATENDIMENTO_ODONTO"), QStringLiteral("1")}},
         {{{{QStringLiteral("ID_PROFISSIONAL_EXEC"), 0}}, QStringLiteral("PRESTADOR EXECUTANTE inválido")},
          {{{QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral(" ")}}, QStringLiteral("Tipo Faturamento é obrigatório")},
          {{{QStringLiteral("TIPO_FATURAMENTO"), QString()}, {QStringLiteral("TIPO_ATENDIMENTO_ODONTO"), QString()}},
           QStringLiteral("Tipo Faturamento é obrigatórioTipo Atendimento é obrigatório")}},
         QStringLiteral("ID_PROFISSIONAL_EXEC")},
        {QStringLiteral("SO"), [] { return std::make_unique<SO>(); },
         EmOrdem<SO>({&SO::CheckID_PROFISSIONAL_EXEC, &SO::CheckID_PROFISSIONAL_SOLIC, &SO::CheckCID1ByCodigo,
                      &SO::CheckANEXO_NUMERO_GUIA_ANEXO, &SO::CheckANEXO_DENTES, &SO::CheckACIDENTE,
                      &SO::CheckDATAINI_ATENDIMENTO, &SO::CheckDATA_AUTORIZACAO, &SO::CheckSENHA_AUTORIZACAO,
                      &SO::CheckTIPO_ATENDIMENTO, &SO::CheckCARATER_ATENDIMENTO}),
         {},
         {{QStringLiteral("ID_PROFISSIONAL_EXEC"), 42},
          {QStringLiteral("ID_PROFISSIONAL_SOLIC"), 41},
          {QStringLiteral("ACIDENTE"), QStringLiteral("9")},
          {QStringLiteral("DATAINI_ATENDIMENTO"), dia},
          {QStringLiteral("DATA_AUTORIZACAO"), dia},
          {QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("AUT1")},
          {QStringLiteral("TIPO_ATENDIMENTO_ODONTO"), QStringLiteral("1")},
          {QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("1")}},
         {{{{QStringLiteral("ACIDENTE"), QStringLiteral("  ")}}, W + QStringLiteral("Indicação Acidente é obrigatório")},
          {{{QStringLiteral("SENHA_AUTORIZACAO"), QString()}, {QStringLiteral("DATA_AUTORIZACAO"), QVariant()}},
           W + QStringLiteral("Data de Autorização é obrigatório") + W + QStringLiteral("Senha Autorização é obrigatório")},
          {{{QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("AX9")}}, QStringLiteral("Anexo: Marque pelo menos um dente")},
          {{{QStringLiteral("ID_PROFISSIONAL_EXEC"), 0}}, QStringLiteral("PRESTADOR EXECUTANTE inválido")}},
         QStringLiteral("ID_PROFISSIONAL_SOLIC")},
        {QStringLiteral("SI"), [] { return std::make_unique<SI>(); },
         EmOrdem<SI>({&SI::CheckID_PROFISSIONAL_SOLIC, &SI::CheckID_CONTRATADO_SOLIC, &SI::CheckID_LOCAL_ATEND,
                      &SI::CheckCID1ByCodigo, &SI::CheckCID2ByCodigo, &SI::CheckCID3ByCodigo, &SI::CheckCID4ByCodigo,
                      &SI::CheckACIDENTE, &SI::CheckTIPO_INTERNACAO, &SI::CheckREGIME_INTERNACAO,
                      &SI::CheckDATA_PROVAVEL_INTERNACAO, &SI::CheckDATA_SOLICITACAO, &SI::CheckCARATER_ATENDIMENTO}),
         {{QStringLiteral("INDICADOR_QUIMIO"), QStringLiteral("N")}, {QStringLiteral("INDICADOR_OPME"), QStringLiteral("N")}},
         {{QStringLiteral("ID_PROFISSIONAL_SOLIC"), 41},
          {QStringLiteral("ID_CONTRATADO_SOLIC"), 44},
          {QStringLiteral("ID_LOCAL_ATEND"), 45},
          {QStringLiteral("ACIDENTE"), QStringLiteral("9")},
          {QStringLiteral("TIPO_INTERNACAO"), 1},
          {QStringLiteral("REGIME_INTERNACAO"), 1},
          {QStringLiteral("DATA_PROVAVEL_INTERNACAO"), dia},
          {QStringLiteral("DATA_SOLICITACAO"), dia},
          {QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("1")}},
         {{{{QStringLiteral("ID_PROFISSIONAL_SOLIC"), 0}}, QStringLiteral("PRESTADOR SOLICITANTE inválido")},
          {{{QStringLiteral("ID_LOCAL_ATEND"), 999}}, QStringLiteral("Hospital/Local Solicitado inválido")},
          {{{QStringLiteral("TIPO_INTERNACAO"), QVariant()}}, QStringLiteral("Tipo Internacao é obrigatório")},
          {{{QStringLiteral("ACIDENTE"), QStringLiteral("   ")}, {QStringLiteral("DATA_SOLICITACAO"), QDate(1899, 12, 30)}},
           QStringLiteral("Indicação Acidente é obrigatórioData da Solicitação é obrigatório")},
          {{{QStringLiteral("DATA_PROVAVEL_INTERNACAO"), QVariant()}, {QStringLiteral("CARATER_ATENDIMENTO"), QString()}},
           QStringLiteral("Data Sugerida para Internação é obrigatório") + W + QStringLiteral("Caráter do Atendimento é obrigatório")},
          {{{QStringLiteral("CID_2"), QStringLiteral("ZZ999")}}, QStringLiteral("CID 2 inválido")}},
         QStringLiteral("ID_CONTRATADO_SOLIC")},
        {QStringLiteral("SPR"), [] { return std::make_unique<SPR>(); }, [](TdmGUIA &g) { return g.CheckModel(); },
         {{QStringLiteral("DATA_SOLICITACAO"), QDate::currentDate()}},
         {{QStringLiteral("ID_PROFISSIONAL_SOLIC"), 41},
          {QStringLiteral("ID_CONTRATADO_SOLIC"), 44},
          {QStringLiteral("ACOMODACAO"), QStringLiteral("1")}},
         {{{{QStringLiteral("ID_PROFISSIONAL_SOLIC"), 999}, {QStringLiteral("ACOMODACAO"), QString()}},
           QStringLiteral("PRESTADOR SOLICITANTE inválido%WTWARNING%Acomodação Solicitada inválida")},
          {{{QStringLiteral("ID_CONTRATADO_SOLIC"), 0}}, QStringLiteral("CONTRATADO SOLICITANTE inválido")},
          {{{QStringLiteral("ACOMODACAO"), QStringLiteral("  ")}}, W + QStringLiteral("Acomodação Solicitada inválida")},
          // Presence only: a code outside the list passes.
          {{{QStringLiteral("ACOMODACAO"), QStringLiteral("ZZ")}}, QString()},
          {{{QStringLiteral("TIPO_GUIA"), QStringLiteral("SI")}}, QStringLiteral("Esta guia deveria ser uma Solicitação de Prorrogacao")}},
         QStringLiteral("ID_CONTRATADO_SOLIC")},
        {QStringLiteral("RI"), [] { return std::make_unique<TdmGuiaResumoInternacao>(); },
         [](TdmGUIA &g) { return g.CheckModel(); },
         {},
         resumo,
         {{{{QStringLiteral("NRO_GUIA_ORIGEM"), QString()}}, QStringLiteral("Número da guia de solicitação é obrigatório")},
          {{{QStringLiteral("TIPO_SAIDA"), 0}, {QStringLiteral("CID_1"), QStringLiteral("ZZ999")}},
           QStringLiteral("CID Principal inválido") + W + QStringLiteral("Motivo encerramento é obrigatório")}},
         QStringLiteral("ID_PROFISSIONAL_EXEC")},
    };
}

} // namespace

// Seeds the providers that the entries of Tipos() refer to by number. Ids 0 and 999 are left
// unseeded, as the entries use them for providers that must be reported as invalid.
class Tipos2GuiasTest : public Tipos2Test {
protected:
    void SetUp() override
    {
        Tipos2Test::SetUp();
        prestador(41, QStringLiteral("Dra. Solicitante"));
        prestador(42, QStringLiteral("Dr. Executante"));
        prestador(44, QStringLiteral("Clínica Solicitante"));
        prestador(45, QStringLiteral("Hospital Central"));
    }
};

// Takes each type through its whole life: new guide, defaults, complete and accepted, saved,
// reopened, then spoiled in one way after another.
TEST_F(Tipos2GuiasTest, GuiaCompletaGravaEFaltasDaoExatamenteSuaMensagem)
{
    for (const Tipo &t : Tipos(ResumoCompleto())) {
        SCOPED_TRACE(t.codigo.toStdString());
        auto dm = t.cria();
        novaGuia(*dm);
        EXPECT_EQ(texto(*dm, "TIPO_GUIA"), t.codigo);
        EXPECT_EQ(dm->FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger(), 430);
        EXPECT_EQ(dm->FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate(), QDate::currentDate());
        // The defaults are compared before define() runs, since the complete values would
        // otherwise hide a default that was never set.
        for (auto it = t.padroes.begin(); it != t.padroes.end(); ++it)
            EXPECT_EQ(dm->FieldByName(it.key()).Value(), it.value()) << it.key().toStdString();

        define(*dm, t.completo);
        EXPECT_EQ(t.checa(*dm), QString());
        // A cleared number takes the type's series at the save.
        dm->FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(QString());
        // The queries that follow read the GUIA table directly, so they prove that Post reached
        // the database and not just the module's memory.
        dm->DataSet().Post();
        const int id = dm->FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
        // A fatal assertion, because the remaining steps all look the guide up by this id. On
        // failure the test ends here and the later types are not tried.
        ASSERT_GT(id, 0);
        // The number is the type's code followed by eight digits, such as SO00000001. Each type
        // gets 1 although guides of other types were saved before it, which shows that the series
        // is counted per type.
        EXPECT_EQ(scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR FROM GUIA WHERE ID_GUIA = ? AND TIPO_GUIA = ?"), {id, t.codigo})
                      .toString(),
                  t.codigo + QStringLiteral("00000001"));
        // Dates nobody gave are stored as null, not as a zero date.
        EXPECT_TRUE(scalar(QStringLiteral("SELECT DATA_TERMINO_TRATAMENTO FROM GUIA WHERE ID_GUIA = ?"), {id}).isNull());
        EXPECT_TRUE(scalar(QStringLiteral("SELECT VALIDADE_SENHA FROM GUIA WHERE ID_GUIA = ?"), {id}).isNull());

        // Checks the guide again as read back from the database, so a value that was lost or
        // altered by the save shows up as a message.
        dm->OpenByPrimaryKey(id);
        EXPECT_EQ(t.checa(*dm), QString());
        for (const Falta &f : t.faltas) {
            // QMap sorts its keys, so for a change of several fields the trace names the
            // alphabetically first one.
            SCOPED_TRACE(f.campos.firstKey().toStdString());
            // Reopening gives each change the same valid starting point, so a message can come
            // only from the fields changed in this round.
            dm->OpenByPrimaryKey(id);
            dm->DataSet().Edit();
            define(*dm, f.campos);
            // The comparison is on the whole text: an additional message fails the test just as a
            // missing one does.
            EXPECT_EQ(t.checa(*dm), f.mensagem);
            // The spoiled guide is never posted, which keeps the stored one valid for the next
            // round.
            dm->DataSet().Cancel();
        }
    }
}

// Forces a duplicate key on saving and looks at what is left afterwards: the error, the pending
// record and the row already stored.
TEST_F(Tipos2GuiasTest, GravacaoRecusadaLevantaOTextoDoServidorEFicaPendente)
{
    int chave = 700;
    for (const Tipo &t : Tipos(ResumoCompleto())) {
        SCOPED_TRACE(t.codigo.toStdString());
        // A new key for each type, as the guides stored in earlier rounds are still in the table.
        ++chave;
        guia(chave, QStringLiteral("CS"));
        // Puts the generator one step behind the stored guide, so the next key it gives is already
        // taken. In the first round guide 701 is stored and the generator stands at 700, so the
        // save asks for 701 and collides.
        gerador("GEN_GUIA_ID", chave - 1);
        auto dm = t.cria();
        novaGuia(*dm);
        define(*dm, t.completo);
        try {
            dm->DataSet().Post();
            // Reached only when Post does not throw; without it an accepted duplicate would slip
            // through unnoticed.
            ADD_FAILURE() << "the duplicate key was accepted";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.isUniqueViolation()) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("GUIA"))) << e.message().toStdString();
        }
        // The refused record still counts as one unsaved change, and the next line finds its
        // fields intact, so what was typed is not lost.
        EXPECT_EQ(dm->DataSet().ChangeCount(), 1);
        EXPECT_EQ(dm->FieldByName(QStringLiteral("TIPO_GUIA")).AsString(), t.codigo);
        // The error travels by exception alone: nothing may have been shown as a message along the
        // way.
        EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
        // The row that held the key is still the CS guide and was not overwritten.
        EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO_GUIA FROM GUIA WHERE ID_GUIA = ?"), {chave}).toString(), QStringLiteral("CS"));
    }
}

// Stores four guides per type and opens the list with one filter at a time, comparing the keys it
// returns.
TEST_F(Tipos2GuiasTest, ListaDeCadaTipoComSeusFiltros)
{
    const int op1 = operadora(QStringLiteral("100001"));
    const int op2 = operadora(QStringLiteral("100002"));
    const int ana = beneficiario(op1, QStringLiteral("C1"), QStringLiteral("Ana Souza"));
    const int bia = beneficiario(op2, QStringLiteral("C2"), QStringLiteral("Beatriz Lima"));
    int chave = 800;
    for (const Tipo &t : Tipos(ResumoCompleto())) {
        SCOPED_TRACE(t.codigo.toStdString());
        // Four consecutive keys per type: 801 to 804 for OD, 805 to 808 for SO and so on. Guides
        // of earlier rounds remain stored, so each later list must also leave those out.
        const int comAna = ++chave, semNinguem = ++chave, comBia = ++chave, outroTipo = ++chave;
        // The provider goes into the column this type's list is meant to show. As the name
        // expected below is that of 45, a list joined on another provider column fails.
        guia(comAna, t.codigo,
             {{QStringLiteral("ID_OPERADORA"), op1}, {QStringLiteral("ID_BENEFICIARIO"), ana}, {t.colunaPrestador, 45},
              {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 5)}, {QStringLiteral("ID_LOTE"), 9}});
        // Stamped in a batch but with no beneficiary nor provider: still listed.
        guia(semNinguem, t.codigo, {{QStringLiteral("ID_OPERADORA"), op1}, {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 7)}});
        // Batch 0 here and the column left out in the guide before it are two forms of having no
        // batch; the flSemLote filter must return both.
        guia(comBia, t.codigo,
             {{QStringLiteral("ID_OPERADORA"), op2}, {QStringLiteral("ID_BENEFICIARIO"), bia},
              {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 6)}, {QStringLiteral("ID_LOTE"), 0}});
        // Has the same operator as the first two guides but another type, so it must stay out even
        // when the list is filtered by that operator.
        guia(outroTipo, QStringLiteral("CS"),
             {{QStringLiteral("ID_OPERADORA"), op1}});

        auto dm = t.cria();
        // Captures the module by reference, so each call reads the list as last opened. Rows are
        // fetched by number, in the order the list returned them.
        auto chaves = [&] {
            QList<int> ids;
            Dataset &d = dm->DataSet();
            for (int r = 0; r < d.RecordCount(); ++r) ids << d.RowValue(r, d.FieldByName(QStringLiteral("ID_GUIA")).Index()).toInt();
            return ids;
        };
        // Works on its own copy and is used where only the set of guides matters, not their order.
        auto ordena = [](QList<int> ids) {
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        // Operator "0" means no operator filter, as the empty text in the later calls does.
        dm->OpenMainListView(QString(), QStringLiteral("0"), TFiltroLote::flTodos);
        EXPECT_EQ(ordena(chaves()), (QList<int>{comAna, semNinguem, comBia}));
        // Newest emission first (the dental list keeps no such order).
        if (t.codigo != QLatin1String("OD")) {
            // Emission dates are 7, 6 and 5 January. Keys were given out in a different order, so
            // a list sorted by key, upwards or downwards, would not match.
            EXPECT_EQ(chaves(), (QList<int>{semNinguem, comBia, comAna}));
        }
        // FieldByName reads the current row, so the list must first be moved to the guide whose
        // names are compared.
        dm->DataSet().Locate(QStringLiteral("ID_GUIA"), comAna);
        EXPECT_EQ(dm->FieldByName(QStringLiteral("PRESTADOR_NOME")).AsString(), QStringLiteral("Hospital Central"));
        EXPECT_EQ(dm->FieldByName(QStringLiteral("BENEFICIARIO_NOME")).AsString(), QStringLiteral("Ana Souza"));

        dm->OpenMainListView(QString(), QString::number(op1), TFiltroLote::flTodos);
        // The guide of the second operator drops out, and the one without a beneficiary stays.
        EXPECT_EQ(ordena(chaves()), (QList<int>{comAna, semNinguem}));
        dm->OpenMainListView(QStringLiteral("Ana"), QString(), TFiltroLote::flTodos);
        // Part of the name is enough to find "Ana Souza". The guide with no beneficiary, present
        // in the unfiltered list, is gone once a name is asked for.
        EXPECT_EQ(chaves(), QList<int>{comAna});
        // The typed name is a value, never SQL text.
        dm->OpenMainListView(QStringLiteral("' OR 1=1 --"), QString(), TFiltroLote::flTodos);
        EXPECT_TRUE(chaves().isEmpty());
        dm->OpenMainListView(QString(), QString(), TFiltroLote::flSemLote);
        EXPECT_EQ(ordena(chaves()), (QList<int>{semNinguem, comBia}));
        dm->OpenMainListView(QString(), QString(), TFiltroLote::flEmLote);
        // Only the guide with batch 9 counts as being in a batch; the one with batch 0 does not.
        EXPECT_EQ(chaves(), QList<int>{comAna});
    }
}

/*
 * Checks the fixed code lists on their own data: size, blank row, repeated codes, lookup by code
 * and row order. A list can be read as soon as it is constructed; OpenByCodigo then narrows it to
 * the rows of one code and OpenComboBox brings all rows back in the order of the combo. The two
 * large tables hold factories, so each case works on a new list object and no cursor or lookup
 * carries over. The helpers share the list's cursor: one walks it to the end, the other reads
 * wherever it stands, so the tests place it before reading a description.
 */
#include "models/udmInternalAcomodacao.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalCentroConsumo.h"
#include "models/udmInternalCondicao_Clinica.h"
#include "models/udmInternalDente.h"
#include "models/udmInternalDiagImagem.h"
#include "models/udmInternalEcog.h"
#include "models/udmInternalEstadiamento.h"
#include "models/udmInternalFinalidade.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalOpcaoFabricante.h"
#include "models/udmInternalPosicaoProfissional.h"
#include "models/udmInternalRegiao.h"
#include "models/udmInternalRegimeInternacao.h"
#include "models/udmInternalTecnicaUtilizada.h"
#include "models/udmInternalTempoDoenca.h"
#include "models/udmInternalTerminologiaMetastase.h"
#include "models/udmInternalTerminologiaNodulo.h"
#include "models/udmInternalTerminologiaTumor.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoConsulta.h"
#include "models/udmInternalTipoDespesa.h"
#include "models/udmInternalTipoDoenca.h"
#include "models/udmInternalTipoFaturamento.h"
#include "models/udmInternalTipoInternacao.h"
#include "models/udmInternalTipoQuimioterapia.h"
#include "models/udmInternalTipoSaida.h"
#include "models/udmInternalUnidadeMedida.h"
#include "models/udmInternalViaAcesso.h"
#include "models/udmInternalViaAdministracao.h"

#include <QSet>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Returns the codes in row order, blank row included, which shows up as "0" or as an empty string.
// The cursor is left past the last row, so a caller that wants a row afterwards has to move it
// again.
QStringList Codigos(TdmBaseInternalDataset &dm)
{
    QStringList out;
    Dataset &d = dm.DataSet();
    for (d.First(); !d.Eof(); d.Next()) out << d.FieldByName(QStringLiteral("CODIGO")).AsString();
    return out;
}

// Reads the row the cursor stands on and does not move it.
QString Descricao(TdmBaseInternalDataset &dm) { return dm.FieldByName(QStringLiteral("DESCRICAO")).AsString(); }

// Wraps the construction of one list class, so that a table can name lists of different classes
// and each case builds its own when it runs.
template <class T> std::function<std::unique_ptr<TdmBaseInternalDataset>()> Cria()
{
    return [] { return std::make_unique<T>(); };
}

} // namespace

// Every list: its size, where its blank row stands (a blank integer row has
// code 0, a blank text row an empty code), and its first real row as shown.
TEST(TissCodeLists, SizesBlankRowsAndFirstRows)
{
    // Where the blank row stands. Nenhum means that the first and the last row are both real ones.
    enum Branco { Nenhum, Primeiro, Ultimo };
    struct Caso {
        // Shown in the trace, and also compared below to single out the one list with repeated
        // codes, so renaming "TipoAtendimento" would change what is checked.
        const char *nome;
        std::function<std::unique_ptr<TdmBaseInternalDataset>()> cria;
        // Counts the blank row as well: the 4 rows of OpcaoFabricante are one blank row and three
        // codes.
        int linhas;
        Branco branco;
        const char *primeira;   // first row that is not blank
    } casos[] = {
        {"OpcaoFabricante", Cria<TdmInternalOpcaoFabricante>(), 4, Primeiro, "1 - Primeira opção de fabricante"},
        {"ViaAdministracao", Cria<TdmInternalViaAdministracao>(), 35, Nenhum, "1 - Bucal"},
        {"IndicacaoAcidente", Cria<TdmInternalIndicacaoAcidente>(), 5, Primeiro, "Trabalho"},   // a code reading "0" is not prefixed
        {"TipoConsulta", Cria<TdmInternalTipoConsulta>(), 5, Primeiro, "1 - Primeira"},
        {"PosicaoProfissional", Cria<TdmInternalPosicaoProfissional>(), 15, Primeiro, "00 - Cirurgião"},
        {"ViaAcesso", Cria<TdmInternalViaAcesso>(), 4, Primeiro, "1 - Única Via"},
        {"TecnicaUtilizada", Cria<TdmInternalTecnicaUtilizada>(), 4, Primeiro, "1 - Convencional"},
        {"Acomodacao", Cria<TdmInternalAcomodacao>(), 30, Nenhum, "1 - Enfermaria"},
        {"TipoDespesa", Cria<TdmInternalTipoDespesa>(), 6, Nenhum, "1 - Gases Medicinais"},
        {"CentroConsumo", Cria<TdmInternalCentroConsumo>(), 11, Primeiro, "1 - Berçário"},
        {"Dente", Cria<TdmInternalDente>(), 61, Primeiro, "11 - Incisivo Central Superior Direito"},
        {"Regiao", Cria<TdmInternalRegiao>(), 62, Primeiro, "AS - Arco Superior"},
        {"TipoFaturamentoOdonto", Cria<TdmInternalTipoFaturamentoOdonto>(), 3, Primeiro, "1 - Parcial"},
        {"TipoFaturamentoRI", Cria<TdmInternalTipoFaturamentoRI>(), 5, Primeiro, "1 - Parcial"},
        {"TipoAtendimento", Cria<TdmInternalTipoAtendimento>(), 29, Primeiro, "1 - Remoção"},
        {"TipoAtendimentoOdonto", Cria<TdmInternalTipoAtendimentoOdonto>(), 6, Primeiro, "1 - Tratamento Odontológico"},
        {"Condicao_Clinica", Cria<TdmInternalCondicao_Clinica>(), 5, Nenhum, "A - Ausente"},
        {"TipoDoenca", Cria<TdmInternalTipoDoenca>(), 3, Primeiro, "A - Aguda"},
        {"TempoDoenca", Cria<TdmInternalTempoDoenca>(), 4, Primeiro, "A - Anos"},
        {"TipoSaidaSPSADT", Cria<TdmInternalTipoSaidaSPSADT>(), 7, Primeiro, "1 - Retorno"},
        {"TipoSaidaObito", Cria<TdmInternalTipoSaidaObito>(), 4, Primeiro,
         "41 - Óbito com declaração de óbito fornecida pelo médico assistente"},
        {"TipoSaidaRI", Cria<TdmInternalTipoSaidaRI>(), 29, Primeiro, "11 - Alta Curado"},
        {"CaraterAtendimento", Cria<TdmInternalCaraterAtendimento>(), 2, Nenhum, "1 - E Eletiva"},
        {"DiagImagem", Cria<TdmInternalDiagImagem>(), 7, Primeiro, "1 - Tomografia"},
        {"Ecog", Cria<TdmInternalEcog>(), 5, Nenhum, "Totalmente ativo"},
        {"Estadiamento", Cria<TdmInternalEstadiamento>(), 6, Nenhum, "0"},
        {"Finalidade", Cria<TdmInternalFinalidade>(), 5, Nenhum, "1 - Curativa"},
        {"RegimeInternacao", Cria<TdmInternalRegimeInternacao>(), 4, Primeiro, "1 - Hospital"},
        {"TipoInternacao", Cria<TdmInternalTipoInternacao>(), 6, Primeiro, "1 - Clínica"},
        {"TipoQuimioterapia", Cria<TdmInternalTipoQuimioterapia>(), 5, Primeiro, "1 - 1ª Linha"},
        {"UnidadeMedida", Cria<TdmInternalUnidadeMedida>(), 62, Primeiro, "001 - AMP - Ampola"},
        {"TerminologiaTumor", Cria<TdmInternalTerminologiaTumor>(), 10, Ultimo, "1 - T1"},
        {"TerminologiaNodulo", Cria<TdmInternalTerminologiaNodulo>(), 8, Ultimo, "1 - N1"},
        {"TerminologiaMetastase", Cria<TdmInternalTerminologiaMetastase>(), 6, Ultimo, "1 - M1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto dm = c.cria();
        Dataset &d = dm->DataSet();
        EXPECT_EQ(d.RecordCount(), c.linhas);
        const bool inteiro = d.FieldByName(QStringLiteral("CODIGO")).DataType() == TFieldType::ftInteger;
        const QString codigoBranco = inteiro ? QStringLiteral("0") : QString();
        // The blank rows differ in their description too. An integer list shows nothing, while a
        // text list shows the bare separator with no code before it and no text after it.
        const QString descricaoBranco = inteiro ? QString() : QStringLiteral(" - ");
        d.First();
        // First has already placed the cursor for a leading blank row, so only a trailing one
        // needs another move.
        if (c.branco == Ultimo) d.Last();
        if (c.branco != Nenhum) {
            EXPECT_EQ(d.FieldByName(QStringLiteral("CODIGO")).AsString(), codigoBranco);
            EXPECT_EQ(Descricao(*dm), descricaoBranco);
        }
        // The check above may have left the cursor on the last row. From the first row, one step
        // passes a leading blank row; a list with its blank row last, or with none, already stands
        // on a real row.
        d.First();
        if (c.branco == Primeiro) d.Next();
        EXPECT_EQ(Descricao(*dm), QString::fromUtf8(c.primeira));
        // The codes are unique but in the care types, where 14 to 18 repeat.
        const QStringList codigos = Codigos(*dm);
        // Rows minus distinct codes gives the surplus. In the care types five codes appear twice,
        // so 29 rows hold 24 distinct codes and the result is 5. Any other list must give 0. This
        // stands last because collecting the codes moves the cursor to the end.
        EXPECT_EQ(codigos.size() - QSet<QString>(codigos.begin(), codigos.end()).size(),
                  QString::fromLatin1(c.nome) == QLatin1String("TipoAtendimento") ? 5 : 0);
    }
}

// Opens one list per case by a single code and compares the description of the row found. The
// cases cover the ends of ranges, codes left out of a list and the blank row's own code.
TEST(TissCodeLists, LookupsByCode)
{
    struct Caso {
        const char *nome;
        std::function<std::unique_ptr<TdmBaseInternalDataset>()> cria;
        // The variant's type is part of the case. A plain number calls the integer overload and a
        // QString the text one, so a text list needs "023" and not 23.
        QVariant codigo;
        const char *descricao;   // nullptr: not found
    } casos[] = {
        {"route 5", Cria<TdmInternalViaAdministracao>(), 5, "5 - Gastrostomia/jejunostomia"},
        {"route 0", Cria<TdmInternalViaAdministracao>(), 0, nullptr},
        {"route 35", Cria<TdmInternalViaAdministracao>(), 35, "35 - Outras"},
        {"service 14, the first of the two", Cria<TdmInternalTipoAtendimento>(), 14, "14 - Admissional"},
        {"service 23", Cria<TdmInternalTipoAtendimento>(), 23, "23 - Exame"},
        {"ecog 0", Cria<TdmInternalEcog>(), 0, "Totalmente ativo"},
        {"staging 0", Cria<TdmInternalEstadiamento>(), 0, "0"},
        {"purpose 2 whole", Cria<TdmInternalFinalidade>(), 2, "2 - Neoadjuvante"},
        {"expense 4 inactive", Cria<TdmInternalTipoDespesa>(), 4, nullptr},
        {"exit 17 in the summary", Cria<TdmInternalTipoSaidaRI>(), 17, "17 - Alta da Puérpera e recém-nascido"},
        {"exit 19 not in the summary", Cria<TdmInternalTipoSaidaRI>(), 19, nullptr},
        {"exit 67", Cria<TdmInternalTipoSaidaRI>(), 67, "67 - Obito da mae/puerpera e permanencia do recem nascido"},
        {"empty text code", Cria<TdmInternalViaAcesso>(), QString(), nullptr},
        {"empty tooth", Cria<TdmInternalDente>(), QString(), nullptr},
        {"tooth 89", Cria<TdmInternalDente>(), QStringLiteral("89"), "89 - Dente Decíduo Supranumerário em Hemi-arco Inferior Direito"},
        {"tooth 10", Cria<TdmInternalDente>(), QStringLiteral("10"), nullptr},
        {"region RSL", Cria<TdmInternalRegiao>(), QStringLiteral("RSL"), "RSL - Região Sub-Lingual"},
        {"region lower case", Cria<TdmInternalRegiao>(), QStringLiteral("rsl"), nullptr},
        {"grade 13", Cria<TdmInternalPosicaoProfissional>(), QStringLiteral("13"), "13 - Intensivista"},
        {"unit 023", Cria<TdmInternalUnidadeMedida>(), QStringLiteral("023"), "023 - ML - Mililitro"},
        {"unit 053", Cria<TdmInternalUnidadeMedida>(), QStringLiteral("053"), "053 - M        (3.03.00 +)"},
        {"unit 061", Cria<TdmInternalUnidadeMedida>(), QStringLiteral("061"), "061 - CM³      (3.03.00 +)"},
        {"accommodation ending in a blank", Cria<TdmInternalAcomodacao>(), QStringLiteral("31"), "31 - Enfermaria (3 leitos) "},
        {"accident 9", Cria<TdmInternalIndicacaoAcidente>(), QStringLiteral("9"), "9 - Não Acidentes"},
        {"condition R", Cria<TdmInternalCondicao_Clinica>(), QStringLiteral("R"), "R - Restaurado"},
        {"character 2", Cria<TdmInternalCaraterAtendimento>(), QStringLiteral("2"), "2 - U Urgência/Emergência"},
        {"death 43", Cria<TdmInternalTipoSaidaObito>(), 43,
         "43 - Óbito com declaração de Óbito fornecida pelo Serviço de Verificação de Óbito - SVO."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto dm = c.cria();
        // The null QString() still has the type QString, so the cases with an empty code go to the
        // text overload as well.
        if (c.codigo.typeId() == QMetaType::Int) dm->OpenByCodigo(c.codigo.toInt());
        else dm->OpenByCodigo(c.codigo.toString());
        // A miss is an open but empty dataset, not an error. An empty text code has to miss
        // although the list holds a blank row with just that code, while 0 has to find a real row
        // in the ECOG and staging lists.
        if (!c.descricao) {
            EXPECT_TRUE(dm->DataSet().IsEmpty());
            continue;
        }
        // The repeated care types show both rows; the current one is the first.
        ASSERT_FALSE(dm->DataSet().IsEmpty());
        // RecNo counts from 1. For care type 14, which has two rows, this makes "14 - Admissional"
        // the one a caller gets.
        EXPECT_EQ(dm->DataSet().RecNo(), 1);
        EXPECT_EQ(Descricao(*dm), QString::fromUtf8(c.descricao));
    }
}

// Pins the row order itself, which the size and lookup tests would not notice if it changed.
TEST(TissCodeLists, OrdersOfTeethRegionsAndExitReasons)
{
    TdmInternalDente dentes;
    // The blank row comes before the first tooth.
    QStringList esperados{QString()};
    // The first digit runs over 1 to 4 and the second over 1 to 9: 11 to 19, 21 to 29 and so on,
    // 36 codes.
    for (int q : {1, 2, 3, 4})
        for (int n = 1; n <= 9; ++n) esperados << QString::number(q * 10 + n);
    // Here the second digit skips 6 to 8, giving 51 to 55 and 59 up to 81 to 85 and 89, 24 codes.
    // With the blank row and the 36 above that makes the 61 rows expected in the size test.
    for (int q : {5, 6, 7, 8})
        for (int n : {1, 2, 3, 4, 5, 9}) esperados << QString::number(q * 10 + n);
    EXPECT_EQ(Codigos(dentes), esperados);

    TdmInternalRegiao regioes;
    const QStringList r = Codigos(regioes);
    // Only the head and the last row are fixed, so a change in the middle of the list passes here.
    EXPECT_EQ(r.mid(0, 8), (QStringList{"", "AS", "AI", "HASD", "HASE", "HAID", "HAIE", "ASAI"}));
    EXPECT_EQ(r.last(), QStringLiteral("RSL"));

    TdmInternalTipoSaidaRI saida;
    // The start of the list shows the gaps: no 13 and no 19, while 17 stands in its numeric place.
    EXPECT_EQ(Codigos(saida).mid(0, 9), (QStringList{"0", "11", "12", "14", "15", "16", "17", "18", "21"}));
}

// The same rows have two orders, the one they are inserted in and the one the combo shows. Only
// the combo puts the blank choice at the top.
TEST(TissCodeLists, BlankRowLastInInsertionOrderFirstInTheCombo)
{
    TdmInternalTerminologiaMetastase dm;
    EXPECT_EQ(Codigos(dm), (QStringList{"1", "2", "3", "8", "9", "0"}));
    // Narrows the list to one row first, so the next step also shows that OpenComboBox drops an
    // earlier lookup and does not just reorder what is open.
    dm.OpenByCodigo(8);
    dm.OpenComboBox();
    EXPECT_EQ(Codigos(dm), (QStringList{"0", "1", "2", "3", "8", "9"}));
    // Codigos has just left the cursor past the last row, so the six items also show that the
    // result does not depend on where the cursor stands.
    const QList<TItemCombo> itens = dm.ItensCombo();
    // Guards the calls of first() below, which need a list that is not empty.
    ASSERT_EQ(itens.size(), 6);
    EXPECT_EQ(itens.first().first.toInt(), 0);
    EXPECT_EQ(itens.first().second, QString());
}

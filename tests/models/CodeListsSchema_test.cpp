// The code lists against the official 4.03.00 schema: every code a list
// offers is one the schema accepts (a code outside the enumeration makes the
// message fail validation), and the long lists carry the schema's texts.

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
#include "models/udmInternalTerminologiaMetastase.h"
#include "models/udmInternalTerminologiaNodulo.h"
#include "models/udmInternalTerminologiaTumor.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoConsulta.h"
#include "models/udmInternalTipoDespesa.h"
#include "models/udmInternalTipoFaturamento.h"
#include "models/udmInternalTipoInternacao.h"
#include "models/udmInternalTipoQuimioterapia.h"
#include "models/udmInternalTipoSaida.h"
#include "models/udmInternalUnidadeMedida.h"
#include "models/udmInternalViaAcesso.h"
#include "models/udmInternalViaAdministracao.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// The values are compared by the first test and the comments searched by the second. Both are
// gathered in one pass over the schema.
struct TipoSimples {
    QStringList valores;    // the enumeration
    QString comentarios;    // the comments inside the type, blanks folded
};

// Any run of blanks, tabs or line breaks becomes one blank and the ends are cut, so a comment laid
// out over several lines can be searched for a one-line description.
QString Dobra(QString s) { return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed(); }

// The schema is parsed on the first call and the same map serves every later one, so the tests can
// call this freely inside their loops. If the file does not open the map is empty, which both
// tests assert against before using it.
const QHash<QString, TipoSimples> &Esquema()
{
    static const QHash<QString, TipoSimples> tipos = [] {
        QHash<QString, TipoSimples> out;
        QFile f(TestEnv::SchemaDir() + QStringLiteral("/4.03.00/tissSimpleTypesV4_03_00.xsd"));
        if (!f.open(QIODevice::ReadOnly)) return out;
        QXmlStreamReader xml(&f);
        QString atual;
        while (!xml.atEnd()) {
            xml.readNext();
            // atual names the simpleType being read and is empty outside one, so enumerations and
            // comments that stand elsewhere are skipped. Each comment is added with a blank before
            // it. The collected text therefore starts with a blank, and two neighbouring comments
            // never run together.
            if (xml.isStartElement() && xml.name() == QLatin1String("simpleType"))
                atual = xml.attributes().value(QLatin1String("name")).toString();
            else if (xml.isEndElement() && xml.name() == QLatin1String("simpleType"))
                atual.clear();
            else if (!atual.isEmpty() && xml.isStartElement() && xml.name() == QLatin1String("enumeration"))
                out[atual].valores << xml.attributes().value(QLatin1String("value")).toString();
            else if (!atual.isEmpty() && xml.isComment())
                out[atual].comentarios += u' ' + Dobra(xml.text().toString());
        }
        return out;
    }();
    return tipos;
}

struct Linha {
    QString codigo;
    QString texto;   // the description as stored, without the "code - " prefix
};

// The rows that are not the blank one; an integer code is written as the
// schema writes it (width of the type's values, leading zeros).
QList<Linha> Linhas(TdmBaseInternalDataset &dm, int largura)
{
    QList<Linha> out;
    // The walk moves the dataset's own cursor and leaves it past the last row. The rows are
    // returned as copies, so they stay usable after the dataset is gone.
    Dataset &d = dm.DataSet();
    // Only integer codes lose their leading zeros when stored, so the column's type decides both
    // what a blank row looks like and whether the code is padded.
    const bool inteiro = d.FieldByName(QStringLiteral("CODIGO")).DataType() == TFieldType::ftInteger;
    for (d.First(); !d.Eof(); d.Next()) {
        const QString codigo = d.FieldByName(QStringLiteral("CODIGO")).AsString();
        QString texto = d.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        // Code 0 alone does not make an integer row blank, its text must be empty too. The ECOG
        // list has a real row 0, "Totalmente ativo", which has to stay.
        if (codigo.isEmpty() || (inteiro && codigo == QLatin1String("0") && texto.isEmpty())) continue;
        // The prefix is built from the code as stored, before padding: "1 - Bucal" becomes
        // "Bucal". The 3 is the length of " - ". A text without the prefix is kept whole.
        if (texto.startsWith(codigo + QStringLiteral(" - "))) texto = texto.mid(codigo.size() + 3);
        // With width 2 the integer 1 becomes "01", while 35 is already wide enough. Text codes are
        // taken as they are and ignore the width.
        out << Linha{inteiro ? codigo.rightJustified(largura, u'0') : codigo, texto};
    }
    return out;
}

// Gives lists of different classes one common factory type, so that a single table can hold them.
// Nothing is built until a case calls its factory.
template <class T> std::function<std::unique_ptr<TdmBaseInternalDataset>()> Cria()
{
    return [] { return std::make_unique<T>(); };
}

} // namespace

// Compares each list with its enumeration in both directions, so a surplus code and a missing one
// are reported apart.
TEST(TissCodeListsSchema, CodesAreTheSchemasEnumeration)
{
    // Stops with the directory searched. Otherwise a schema that cannot be read would look like a
    // missing type in the first case.
    ASSERT_FALSE(Esquema().isEmpty()) << "schema not found under " << TestEnv::SchemaDir().toStdString();
    struct Caso {
        const char *tipo;
        std::function<std::unique_ptr<TdmBaseInternalDataset>()> cria;
        int largura;                 // width of an integer code in the schema
        QStringList somenteNaLista;  // codes the list keeps on purpose that the schema lacks
        // The codes the schema has and the list leaves out. This and the field above must be
        // written in sorted order, because the differences are sorted before the comparison.
        QStringList somenteNoEsquema;
    } casos[] = {
        {"dm_opcaoFabricante", Cria<TdmInternalOpcaoFabricante>(), 1, {}, {}},
        {"dm_viaAdministracao", Cria<TdmInternalViaAdministracao>(), 2, {}, {}},
        {"dm_indicadorAcidente", Cria<TdmInternalIndicacaoAcidente>(), 1, {}, {}},
        {"dm_tipoConsulta", Cria<TdmInternalTipoConsulta>(), 1, {}, {}},
        {"dm_grauPart", Cria<TdmInternalPosicaoProfissional>(), 2, {}, {}},
        {"dm_viaDeAcesso", Cria<TdmInternalViaAcesso>(), 1, {}, {}},
        {"dm_tecnicaUtilizada", Cria<TdmInternalTecnicaUtilizada>(), 1, {}, {}},
        {"dm_outrasDespesas", Cria<TdmInternalTipoDespesa>(), 2, {}, {}},
        {"dm_centroConsumo", Cria<TdmInternalCentroConsumo>(), 1, {}, {}},
        {"dm_dente", Cria<TdmInternalDente>(), 2, {}, {}},
        {"dm_regiao", Cria<TdmInternalRegiao>(), 1, {}, {}},
        {"dm_tipoFaturamentoOdonto", Cria<TdmInternalTipoFaturamentoOdonto>(), 1, {}, {}},
        {"dm_tipoFaturamento", Cria<TdmInternalTipoFaturamentoRI>(), 1, {}, {}},
        {"dm_tipoAtendimentoOdonto", Cria<TdmInternalTipoAtendimentoOdonto>(), 1, {}, {}},
        {"dm_condicaoClinica", Cria<TdmInternalCondicao_Clinica>(), 1, {}, {}},
        {"dm_motivoSaidaObito", Cria<TdmInternalTipoSaidaObito>(), 2, {}, {}},
        // The summary's exit reasons follow the schema's comment, not its enumeration.
        {"dm_motivoSaida", Cria<TdmInternalTipoSaidaRI>(), 2, {"17"}, {"19"}},
        {"dm_caraterAtendimento", Cria<TdmInternalCaraterAtendimento>(), 1, {}, {}},
        {"dm_diagnosticoImagem", Cria<TdmInternalDiagImagem>(), 1, {}, {}},
        {"dm_ecog", Cria<TdmInternalEcog>(), 1, {}, {}},
        {"dm_estadiamento", Cria<TdmInternalEstadiamento>(), 1, {}, {}},
        {"dm_finalidadeTratamento", Cria<TdmInternalFinalidade>(), 1, {}, {}},
        {"dm_regimeInternacao", Cria<TdmInternalRegimeInternacao>(), 1, {}, {}},
        {"dm_tipoInternacao", Cria<TdmInternalTipoInternacao>(), 1, {}, {}},
        {"dm_tipoQuimioterapia", Cria<TdmInternalTipoQuimioterapia>(), 1, {}, {}},
        {"dm_unidadeMedida", Cria<TdmInternalUnidadeMedida>(), 3, {}, {}},
        {"dm_tumor", Cria<TdmInternalTerminologiaTumor>(), 1, {}, {}},
        {"dm_nodulo", Cria<TdmInternalTerminologiaNodulo>(), 1, {}, {}},
        {"dm_metastase", Cria<TdmInternalTerminologiaMetastase>(), 1, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const auto it = Esquema().find(QString::fromLatin1(c.tipo));
        // A type name absent from the schema ends the whole test, since the iterator is
        // dereferenced below. The later cases are then not run.
        ASSERT_NE(it, Esquema().end());
        auto dm = c.cria();
        QSet<QString> lista;
        // A set drops repeated codes, so a code listed twice goes unnoticed here.
        for (const Linha &l : Linhas(*dm, c.largura)) lista << l.codigo;
        const QSet<QString> esquema(it->valores.begin(), it->valores.end());
        QStringList sa = (QSet<QString>(lista) - esquema).values();
        QStringList sb = (esquema - lista).values();
        // A QSet has no fixed order. Without sorting, a difference of two or more codes could
        // compare unequal from one run to the next.
        sa.sort();
        sb.sort();
        EXPECT_EQ(sa, c.somenteNaLista) << "codes the schema rejects";
        EXPECT_EQ(sb, c.somenteNoEsquema) << "codes the list lacks";
    }
}

// The long lists are taken from the schema's comments: each row's text is
// the one the comment gives beside its code.
TEST(TissCodeListsSchema, LongListsCarryTheSchemasTexts)
{
    // With an empty map every row of every list would fail below and hide the real cause.
    ASSERT_FALSE(Esquema().isEmpty());
    struct Caso {
        const char *tipo;
        std::function<std::unique_ptr<TdmBaseInternalDataset>()> cria;
        int largura;
    } casos[] = {
        {"dm_viaAdministracao", Cria<TdmInternalViaAdministracao>(), 2},
        {"dm_grauPart", Cria<TdmInternalPosicaoProfissional>(), 2},
        {"dm_dente", Cria<TdmInternalDente>(), 2},
        {"dm_regiao", Cria<TdmInternalRegiao>(), 1},
        {"dm_motivoSaidaObito", Cria<TdmInternalTipoSaidaObito>(), 2},
        {"dm_motivoSaida", Cria<TdmInternalTipoSaidaRI>(), 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        // The blank added at the end lets the last text of the comments match too, as the search
        // text below ends in a blank. An unknown type gives empty comments, so its rows fail one
        // by one.
        const QString comentarios = Esquema().value(QString::fromLatin1(c.tipo)).comentarios + u' ';
        // The list object lives only until Linhas returns, and the loop runs over the copied rows.
        for (const Linha &l : Linhas(*c.cria(), c.largura)) {
            // The blanks on both sides keep a code or text from matching inside a longer one.
            // Tooth 11 is searched as " 11 Incisivo Central Superior Direito ".
            const QString trecho = u' ' + l.codigo + u' ' + Dobra(l.texto) + u' ';
            EXPECT_TRUE(comentarios.contains(trecho)) << trecho.toStdString();
        }
    }
    // The units: abbreviation and name, or the abbreviation alone for those
    // added by TISS 3.03.00.
    TdmInternalUnidadeMedida unidades;
    const QString comentarios = Esquema().value(QStringLiteral("dm_unidadeMedida")).comentarios + u' ';
    for (const Linha &l : Linhas(unidades, 3)) {
        // From code 53 on the row holds an abbreviation and a version mark instead of abbreviation
        // and name.
        const bool nova = l.codigo.toInt() >= 53;
        QString esperado = l.texto;
        if (nova) {
            // The mark has to be there before it is cut, or the next step would remove 11
            // characters of the unit itself.
            ASSERT_TRUE(esperado.endsWith(QStringLiteral("(3.03.00 +)"))) << l.codigo.toStdString();
            // The mark "(3.03.00 +)" is 11 characters long. "M        (3.03.00 +)" loses it and
            // then its padding, which leaves "M", searched as " 053 M ".
            esperado = Dobra(esperado.chopped(11));
        } else {
            // Linhas has removed the code, but the dash between abbreviation and name is still
            // there: "AMP - Ampola" becomes "AMP Ampola", as the schema's comment writes it.
            esperado.replace(QStringLiteral(" - "), QStringLiteral(" "));
        }
        EXPECT_TRUE(comentarios.contains(u' ' + l.codigo + u' ' + esperado + u' ')) << l.texto.toStdString();
    }
}

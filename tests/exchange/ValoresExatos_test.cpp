// Quantities and amounts go out exactly as stored, or are refused: at their
// field by the item and guide modules, and before the lot is numbered,
// naming the guide and the field. Nothing is cut or rounded on the way.
#include "LoteGuiasFixture.h"

#include "exchange/GuiaUtils.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmGuiaConsulta.h"
#include "platform/Errors.h"
#include "tiss/writers/uValoresMensagemTISS.h"

#include <QDir>
#include <QFile>
#include <pugixml.hpp>

#include <memory>

#include <gtest/gtest.h>

namespace {

struct CasoValor {
    const char *tipo;      // SP, CS
    int sequencia;         // the stored line (1 procedure, 3 gases expense)
    const char *coluna;
    const char *valor;
    int versao;
    const char *escrito;   // the element as written, or nullptr when refused
    const char *recusa;    // the refusal at the field and in the lot
};

class ValoresExatosTest : public LoteGuiasTest {
protected:
    qint64 sequenciaTransmissao()
    {
        return scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toLongLong();
    }
    void limpa()
    {
        for (const char *t : {"GUIA_ITEM_EQUIPE", "GUIA_ITEM", "GUIA_DECLARACOES", "GUIA", "LOTE"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    // The check the screen runs when the field is left, on the stored line.
    QString naTela(const CasoValor &c, int idGuia)
    {
        if (QLatin1String(c.tipo) == QLatin1String("CS")) {
            TdmGuiaConsulta g;
            g.OpenByPrimaryKey(idGuia);
            g.DataSet().Edit();
            g.FieldByName(QStringLiteral("PROCEDIMENTO_VALOR")).SetAsCurrency(moeda(c.valor));
            const QString r = g.CheckPROCEDIMENTO_VALOR();
            g.DataSet().Cancel();
            return r;
        }
        const int idItem = scalar(QStringLiteral("SELECT ID_GUIA_ITEM FROM GUIA_ITEM WHERE ID_GUIA = ? AND SEQUENCIA = ?"),
                                  {idGuia, c.sequencia})
                               .toInt();
        const QString coluna = QLatin1String(c.coluna);
        if (c.sequencia == 1) {
            TdmGuiaItemProcedimento m;
            m.SetTipo_Guia(QLatin1String(c.tipo));
            m.OpenByPrimaryKey(idItem);
            m.DataSet().Edit();
            m.DataSet().FieldByName(coluna).SetAsCurrency(moeda(c.valor));
            if (coluna == u"QUANTIDADE") return m.CheckQUANTIDADE();
            if (coluna == u"VALOR_UNITARIO") return m.CheckVALOR_UNITARIO();
            return m.CheckVALOR_TOTAL();
        }
        TdmGuiaItemDespesas m;
        m.SetTipo_Guia(QLatin1String(c.tipo));
        m.OpenByPrimaryKey(idItem);
        m.DataSet().Edit();
        m.DataSet().FieldByName(coluna).SetAsCurrency(moeda(c.valor));
        if (coluna == u"QUANTIDADE") return m.CheckQUANTIDADE_EXECUTADA();
        if (coluna == u"VALOR_UNITARIO") return m.CheckVALOR_UNITARIO();
        return m.CheckVALOR_TOTAL();
    }
};

TEST_F(ValoresExatosTest, EscritoComoGuardadoOuRecusadoNoCampoEAntesDeNumerar)
{
    const CasoValor casos[] = {
        // A procedure is counted in whole units in every version: a fraction is refused, not cut.
        {"SP", 1, "QUANTIDADE", "2.9", 430, nullptr, "Quantidade deve ser um número inteiro na versão 4.03.00 da TISS"},
        {"SP", 1, "QUANTIDADE", "0.5", 320, nullptr, "Quantidade deve ser um número inteiro na versão 3.02.00 da TISS"},
        {"SP", 1, "QUANTIDADE", "0.3333", 410, nullptr, "Quantidade deve ser um número inteiro na versão 4.01.00 da TISS"},
        {"SP", 1, "QUANTIDADE", "1000", 430, nullptr, "Quantidade acima do máximo de 999 na versão 4.03.00 da TISS"},
        {"SP", 1, "QUANTIDADE", "3", 430, "<ans:quantidadeExecutada>3</ans:quantidadeExecutada>", ""},
        // Expenses take four decimals.
        {"SP", 3, "QUANTIDADE", "2.9", 430, "<ans:quantidadeExecutada>2.9000</ans:quantidadeExecutada>", ""},
        {"SP", 3, "QUANTIDADE", "0.3333", 320, "<ans:quantidadeExecutada>0.3333</ans:quantidadeExecutada>", ""},
        {"SP", 3, "QUANTIDADE", "0.5", 350, "<ans:quantidadeExecutada>0.5000</ans:quantidadeExecutada>", ""},
        // Amounts take two decimals, never a negative value, and the digits of their version.
        {"SP", 1, "VALOR_UNITARIO", "10.005", 430, nullptr, "Valor Unitário tem mais de 2 casas decimais na versão 4.03.00 da TISS"},
        {"SP", 1, "VALOR_UNITARIO", "-10", 430, nullptr, "Valor Unitário não pode ser negativo"},
        {"SP", 1, "VALOR_UNITARIO", "99999999.99", 430, "<ans:valorUnitario>99999999.99</ans:valorUnitario>", ""},
        {"SP", 1, "VALOR_UNITARIO", "99999999.99", 320, nullptr,
         "Valor Unitário acima do máximo de 999.999,99 na versão 3.02.00 da TISS"},
        {"SP", 3, "VALOR_TOTAL", "-10", 350, nullptr, "Valor Total não pode ser negativo"},
        {"SP", 3, "VALOR_TOTAL", "10.005", 320, nullptr, "Valor Total tem mais de 2 casas decimais na versão 3.02.00 da TISS"},
        {"CS", 1, "VALOR_TOTAL", "-10", 430, nullptr, "Valor do Procedimento não pode ser negativo"},
        {"CS", 1, "VALOR_TOTAL", "150.255", 430, nullptr,
         "Valor do Procedimento tem mais de 2 casas decimais na versão 4.03.00 da TISS"},
        {"CS", 1, "VALOR_TOTAL", "123456789012.34", 430, nullptr,
         "Valor do Procedimento acima do máximo de 99.999.999,99 na versão 4.03.00 da TISS"},
        {"CS", 1, "VALOR_TOTAL", "150.25", 320, "<ans:valorProcedimento>150.25</ans:valorProcedimento>", ""},
    };
    for (const CasoValor &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.coluna + " " + c.valor + " " + std::to_string(c.versao));
        limpa();
        const QString tipo = QString::fromLatin1(c.tipo);
        const int idLote = lote(1, c.versao);
        if (tipo == u"SP") guiaSP(1, idLote, c.versao);
        else guiaCS(1, idLote, c.versao);
        // The consulta's value lives on the guide and on its one line.
        if (tipo == u"CS")
            exec(QStringLiteral("UPDATE GUIA SET PROCEDIMENTO_VALOR = ? WHERE ID_GUIA = 1"), {QVariant::fromValue(moeda(c.valor))});
        exec(QStringLiteral("UPDATE GUIA_ITEM SET %1 = ? WHERE ID_GUIA = 1 AND SEQUENCIA = ?").arg(QLatin1String(c.coluna)),
             {QVariant::fromValue(moeda(c.valor)), c.sequencia});

        EXPECT_EQ(naTela(c, 1), QString::fromUtf8(c.recusa));

        const qint64 antes = sequenciaTransmissao();
        const QString numero = tipo == u"SP" ? QStringLiteral("SP-0001") : QStringLiteral("CS-0001");
        try {
            const QString xml = escreveLote(tipo, idLote);
            ASSERT_TRUE(c.escrito) << "written: " << xml.toStdString();
            EXPECT_TRUE(xml.contains(QString::fromUtf8(c.escrito))) << xml.toStdString();
            EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(c.versao)), QString());
        } catch (const EVelmorante &e) {
            ASSERT_FALSE(c.escrito) << e.message().toStdString();
            // From 3.04.00 a line is named by its sequencialItem, before by its place among its kind.
            const int posicao = c.versao >= 340 ? c.sequencia : 1;
            const QString item = tipo == u"SP" ? QStringLiteral(", item %1%2")
                                                     .arg(posicao)
                                                     .arg(c.sequencia == 1 ? QString() : QStringLiteral(" (despesa)"))
                                               : QString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gerar o lote 1: na guia %1%2, %3 (")
                                                   .arg(numero, item, QString::fromUtf8(c.recusa))))
                << e.message().toStdString();
            EXPECT_EQ(sequenciaTransmissao(), antes);
        }
    }
}

// The export of one guide holds the honorário, hospital-stay and dental
// guides' lines to their elements as the lot does: refused before a number is
// drawn, naming the guide and the field; no lot, no file.
TEST_F(ValoresExatosTest, ExportacaoDeUmaGuiaRecusaAntesDeNumerar)
{
    const struct {
        const char *tipo, *coluna, *valor;
        int versao;
        const char *recusa;
    } casos[] = {
        {"HI", "VALOR_UNITARIO", "-10", 430, "na guia HI-0001, item 1, Valor Unitário não pode ser negativo"},
        {"HI", "QUANTIDADE", "2.5", 410, "na guia HI-0001, item 1, Quantidade deve ser um número inteiro na versão 4.01.00 da TISS"},
        {"RI", "VALOR_UNITARIO", "1000000", 320,
         "na guia RI-0001, item 1, Valor Unitário acima do máximo de 999.999,99 na versão 3.02.00 da TISS"},
        {"RI", "QUANTIDADE", "0.5", 350, "na guia RI-0001, item 1, Quantidade deve ser um número inteiro na versão 3.05.00 da TISS"},
        {"OD", "VALOR_TOTAL", "-10", 430, "Valor não pode ser negativo"},
        {"OD", "VALOR_TOTAL", "123456789", 430, "Valor acima do máximo de 99.999.999,99 na versão 4.03.00 da TISS"},
        // qtdProc is a whole number: 2.5 is refused, never sent as 2.
        {"OD", "QUANTIDADE", "2.5", 430, "a quantidade 2,5 do item 1 não é um número inteiro"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.coluna + " " + c.valor + " " + std::to_string(c.versao));
        limpa();
        const QString tipo = QString::fromLatin1(c.tipo);
        if (tipo == u"HI") guiaHI(1, 0, c.versao);
        if (tipo == u"RI") guiaRI(1, 0, c.versao);
        if (tipo == u"OD") guiaOD(1, 0, c.versao);
        exec(QStringLiteral("UPDATE GUIA_ITEM SET %1 = ? WHERE ID_GUIA = 1 AND SEQUENCIA = 1").arg(QLatin1String(c.coluna)),
             {QVariant::fromValue(moeda(c.valor))});
        // The export sends as the program's own registration, key 1.
        const auto chave = [this](int de, int para) {
            exec(QStringLiteral("UPDATE CONTRATADO SET ID_CONTRATADO = ? WHERE ID_CONTRATADO = ?"), {para, de});
            exec(QStringLiteral("UPDATE CONTRATADO_OPERADORA SET ID_CONTRATADO = ? WHERE ID_CONTRATADO = ?"), {para, de});
            exec(QStringLiteral("UPDATE GUIA SET ID_CONTRATADO_EXEC = ? WHERE ID_CONTRATADO_EXEC = ?"), {para, de});
        };
        chave(7, 1);
        sink->texts.clear();
        const qint64 antes = sequenciaTransmissao();
        auto guia = AbreGuiaParaMensagem(1);
        EXPECT_TRUE(TGuiaTISSEnviar(guia->DataSet(), nullptr).Enviar().isEmpty());
        const QString texto = sink->texts.join(u'|');
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível exportar a guia: "))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.recusa))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("guia %1-0001").arg(tipo))) << texto.toStdString();
        EXPECT_EQ(sequenciaTransmissao(), antes);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ID_LOTE, 0) FROM GUIA WHERE ID_GUIA = 1")).toInt(), 0);
        chave(1, 7);
    }
}

// The table is the schemas': each element's type, at each of the 14
// versions, is the one its version's XSD declares on the guide's path.
class EsquemaTISS {
public:
    explicit EsquemaTISS(const QString &pasta)
    {
        for (const QString &f : QDir(pasta).entryList({QStringLiteral("*.xsd")})) {
            auto doc = std::make_shared<pugi::xml_document>();
            doc->load_file(QFile::encodeName(pasta + u'/' + f).constData());
            docs << doc;
        }
    }
    // The type of the element at Caminho below the guide element of that name.
    QString Tipo(const QString &Guia, const QStringList &Caminho) const
    {
        pugi::xml_node e;
        for (const auto &d : docs)
            for (pugi::xpath_node n : d->select_nodes(("//*[local-name()='element'][@name='" + Guia.toStdString() + "']").c_str()))
                if (!e && n.node().attribute("type")) e = n.node();
        for (const QString &nome : Caminho) {
            if (!e) return QString();
            e = Filho(TipoDe(e), nome);
        }
        return e ? QString::fromUtf8(e.attribute("type").value()).section(u':', -1) : QString();
    }

private:
    pugi::xml_node Complexo(const QString &nome) const
    {
        for (const auto &d : docs)
            for (pugi::xml_node c = d->document_element().first_child(); c; c = c.next_sibling())
                if (QString::fromUtf8(c.name()).endsWith(u"complexType") && QString::fromUtf8(c.attribute("name").value()) == nome)
                    return c;
        return {};
    }
    pugi::xml_node TipoDe(const pugi::xml_node &e) const
    {
        if (e.attribute("type")) return Complexo(QString::fromUtf8(e.attribute("type").value()).section(u':', -1));
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
            if (QString::fromUtf8(c.name()).endsWith(u"complexType")) return c;
        return {};
    }
    // A child element declared in a complex type, its sequences, choices and the bases it extends.
    pugi::xml_node Filho(const pugi::xml_node &tipo, const QString &nome) const
    {
        for (pugi::xml_node c = tipo.first_child(); c; c = c.next_sibling()) {
            const QString n = QString::fromUtf8(c.name()).section(u':', -1);
            if (n == u"element" && QString::fromUtf8(c.attribute("name").value()) == nome) return c;
            if (n == u"extension") {
                if (pugi::xml_node r = Filho(Complexo(QString::fromUtf8(c.attribute("base").value()).section(u':', -1)), nome))
                    return r;
            }
            if (n == u"sequence" || n == u"choice" || n == u"all" || n == u"complexContent" || n == u"extension")
                if (pugi::xml_node r = Filho(c, nome)) return r;
        }
        return {};
    }
    QList<std::shared_ptr<pugi::xml_document>> docs;
};

TEST(ValoresTISS, TabelaIgualAosSchemasEmCadaVersao)
{
    for (const int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        const EsquemaTISS xsd(TestEnv::SchemaDir() + u'/' + VersaoTISSTexto(versao));
        for (const TLinhaValorTISS &l : LinhasValoresTISS()) {
            SCOPED_TRACE((l.Guia + u' ' + l.Pai + u'/' + l.Elemento).toStdString());
            QStringList caminho = l.Pai.isEmpty() ? QStringList() : l.Pai.split(u'/');
            caminho << l.Elemento;
            EXPECT_EQ(LimiteValorTISS(l.Guia, l.Pai, l.Elemento, versao).Tipo, xsd.Tipo(l.Guia, caminho));
        }
    }
}

} // namespace

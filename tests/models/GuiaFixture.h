/*
 * Each test gets an input hook in place of the program's: it records the caption in perguntas and
 * takes the next answer from respostas. SetUp installs it on TdmGUIA for the whole process, and
 * TearDown must put the former one back. The row writers bypass the modules, so tests can build
 * states that the modules' own checks might refuse. Callers choose guide keys themselves, while
 * item and beneficiary keys are drawn from generators, which gerador can set beforehand.
 */
#pragma once
// A fresh database with the contratado registered, and small writers of
// insurers, beneficiaries, guides and items in plain SQL, for the guide
// and item modules. The questions of the billing conversion are answered
// from a script.

#include "registries/RegistryFixture.h"

#include "models/udmGUIA.h"
#include "registries/udmContratado.h"

#include <QDate>
#include <QMap>
#include <QQueue>

class GuiaTest : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        LiberaContratado();
        exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CNPJ) VALUES (7, 'Clínica Teste', '11222333000181')"));
        // Saved before the replacement below. The new hook captures this, so it must not outlive
        // the fixture.
        m_perguntaAntes = TdmGUIA::GetInputQuery();
        TdmGUIA::SetInputQuery([this](const QString &caption, const QString &, QString &valor) {
            perguntas << caption;
            // With no answer left, the question is still recorded and valor stays untouched, as if
            // the box had been cancelled.
            if (respostas.isEmpty()) return false;
            valor = respostas.dequeue();
            return true;
        });
    }
    void TearDown() override
    {
        // The program's own boxes again for the tests that follow.
        TdmGUIA::SetInputQuery(m_perguntaAntes);
        LiberaContratado();
        RegistryTest::TearDown();
    }

    int operadora(const QString &registro, const QVariant &versao = QVariant())
    {
        // The row goes in with key 0, and RETURNING gives the key it really got. registro needs
        // six digits for a CNPJ of full length: 000410 gives 99999999000410, 14 digits.
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO, "
                              "GUIA_VERSAO_TISS) VALUES (0, ?, ?, ?, ?, 'S', ?) RETURNING ID_OPERADORA"),
               {registro, cnpj(registro), QStringLiteral("Op ") + registro, QStringLiteral("Op ") + registro, versao});
        return q.value(0, 0).toInt();
    }

    // A CNPJ of the test insurer of that register (no seeded insurer has it).
    static QString cnpj(const QString &registro) { return QStringLiteral("99999999") + registro; }

    int beneficiario(int idOperadora, const QString &carteira, const QString &nome = QStringLiteral("Maria da Silva"))
    {
        // RDB$DATABASE has a single row, so the generator advances exactly once.
        const int id = scalar(QStringLiteral("SELECT GEN_ID(GEN_BENEFICIARIO_ID, 1) FROM RDB$DATABASE")).toInt();
        exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) VALUES (?, ?, ?, ?)"),
             {id, idOperadora, carteira, nome});
        return id;
    }

    // A guide row with the given columns besides its key and type.
    int guia(int id, const QString &tipo, const QMap<QString, QVariant> &colunas = {})
    {
        // Names, markers and values grow in step, so the nth marker belongs to the nth column.
        // colunas must not repeat the key or the type, which are already listed.
        QStringList nomes{QStringLiteral("ID_GUIA"), QStringLiteral("TIPO_GUIA")};
        QStringList marcas{QStringLiteral("?"), QStringLiteral("?")};
        QVariantList valores{id, tipo};
        for (auto it = colunas.begin(); it != colunas.end(); ++it) {
            nomes << it.key();
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        exec(QStringLiteral("INSERT INTO GUIA (%1) VALUES (%2)").arg(nomes.join(u','), marcas.join(u',')), valores);
        return id;
    }

    int item(int idGuia, int sequencia, const QString &tabela = QStringLiteral("22"), int despesa = 0,
             const QString &valor = QStringLiteral("0"), const QMap<QString, QVariant> &colunas = {})
    {
        const int id = scalar(QStringLiteral("SELECT GEN_ID(GEN_GUIA_ITEM_ID, 1) FROM RDB$DATABASE")).toInt();
        QStringList nomes{QStringLiteral("ID_GUIA_ITEM"), QStringLiteral("ID_GUIA"), QStringLiteral("SEQUENCIA"),
                          QStringLiteral("TIPO_ITEM"), QStringLiteral("PROCEDIMENTO_TABELA"),
                          QStringLiteral("PROCEDIMENTO_CODIGO"), QStringLiteral("TIPO_DESPESA"), QStringLiteral("VALOR_TOTAL")};
        QVariantList valores{id, idGuia, sequencia, 0, tabela, QStringLiteral("10101012"), despesa,
                             QVariant::fromValue(*Currency::parse(valor))};
        for (auto it = colunas.begin(); it != colunas.end(); ++it) {
            nomes << it.key();
            valores << it.value();
        }
        // Built after the extra columns were added: the eight fixed ones plus two extras need ten
        // markers.
        QStringList marcas;
        for (int i = 0; i < nomes.size(); ++i) marcas << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO GUIA_ITEM (%1) VALUES (%2)").arg(nomes.join(u','), marcas.join(u',')), valores);
        return id;
    }

    // Sets the last value used, not the next one: after 814, a draw of 1 returns 815.
    void gerador(const char *nome, int valor)
    {
        GetConfig().Conexao().executeImmediate(QStringLiteral("SET GENERATOR %1 TO %2").arg(QLatin1String(nome)).arg(valor));
    }

    static Currency moeda(const char *texto) { return *Currency::parse(QLatin1String(texto)); }

    QQueue<QString> respostas;
    QStringList perguntas;

private:
    TdmGUIA::TInputQuery m_perguntaAntes;
};

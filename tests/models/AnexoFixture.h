/*
 * Supplies the annex tests with rows written past the models: SetUp leaves one guide in guia, and
 * the helpers add procedures, annexes and items to whichever table a test names. Keys come from
 * the database generators, so a guide can be linked to the beneficiary and professional inserted
 * just before it. Table and key column names are pasted into the SQL text because placeholders can
 * stand for values only.
 */
#pragma once
// A fresh database with one request guide (its beneficiary and requesting
// professional) for the annex modules, written with plain SQL.

#include "registries/RegistryFixture.h"

#include <QDate>

class AnexoTest : public RegistryTest {
protected:
    // GEN_ID with step 1 advances the generator and returns its new value, so two calls give two
    // keys; RDB$DATABASE holds one row, hence one result.
    int gerador(const char *nome)
    {
        return scalar(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(nome))).toInt();
    }

    // A request guide; without a beneficiary when asked (the annex lists join it).
    int novaGuia(const QString &tipo = QStringLiteral("SI"), bool comBeneficiario = true)
    {
        int beneficiario = 0;
        if (comBeneficiario) {
            beneficiario = gerador("GEN_BENEFICIARIO_ID");
            exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, NOME) VALUES (?, ?)"),
                 {beneficiario, QStringLiteral("Maria da Silva")});
        }
        const int profissional = gerador("GEN_PRESTADOR_EXECUTANTE_ID");
        exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME) VALUES (?, ?)"),
             {profissional, QStringLiteral("Dr. João")});
        const int guia = gerador("GEN_GUIA_ID");
        // Without a beneficiary a null is bound, not the 0 left in the variable. The provider
        // number is the id padded to nine places: 42 becomes "000000042".
        exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_BENEFICIARIO, ID_PROFISSIONAL_SOLIC, "
                            "ID_LOTE, NRO_GUIA_PRESTADOR) VALUES (?, ?, 430, ?, ?, 0, ?)"),
             {guia, tipo, comBeneficiario ? QVariant(beneficiario) : QVariant(), profissional,
              QStringLiteral("%1").arg(guia, 9, 10, QChar(u'0'))});
        return guia;
    }

    void novoProcedimento(const QString &tabela, const QString &codigo, const QString &descricao)
    {
        exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES (?, ?, ?)"),
             {tabela, codigo, descricao});
    }

    // An annex row of one of the three tables, keyed by keyColumn.
    void novoAnexo(const QString &tabela, const QString &chave, int guia, const QString &numero,
                   const QVariant &idLote = 0)
    {
        exec(QStringLiteral("INSERT INTO %1 (%2, NUMERO, ID_LOTE) VALUES (?, ?, ?)").arg(tabela, chave),
             {guia, numero, idLote});
    }

    void novoItem(const QString &tabela, const QString &chave, int guia, const QString &numero, int sequencia)
    {
        exec(QStringLiteral("INSERT INTO %1 (%2, NUMERO, SEQUENCIA) VALUES (?, ?, ?)").arg(tabela, chave),
             {guia, numero, sequencia});
    }

    int guia = 0;
    void SetUp() override
    {
        RegistryTest::SetUp();
        // novaGuia runs SQL, so the base SetUp has to come first.
        guia = novaGuia();
    }
};

#pragma once
// The guide fixture with what the dental and hospital guide modules look
// up: professionals and CID-10 codes, and a new guide begun through a
// module as the entry screens begin it.

#include "models/GuiaFixture.h"

#include "platform/Errors.h"

#include <QDate>
#include <QTime>
#include <memory>

class Tipos2Test : public GuiaTest {
protected:
    int prestador(int id, const QString &nome)
    {
        exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CPF) VALUES (?, ?, ?)"),
             {id, nome, QStringLiteral("%1").arg(id, 11, 10, QChar(u'0'))});
        return id;
    }

    void cid(const QString &codigo, const QString &descricao = QStringLiteral("Diagnóstico"))
    {
        exec(QStringLiteral("UPDATE OR INSERT INTO TBL_CID10 (CODIGO, DESCRICAO) VALUES (?, ?) MATCHING (CODIGO)"),
             {codigo, descricao});
    }

    // The module positioned on a new, unsaved guide.
    template <class T>
    static void novaGuia(T &dm)
    {
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
    }

    template <class T>
    static void define(T &dm, const QMap<QString, QVariant> &valores)
    {
        for (auto it = valores.begin(); it != valores.end(); ++it) dm.FieldByName(it.key()).SetValue(it.value());
    }

    // A resumo de internação whose every checked field is filled.
    static QMap<QString, QVariant> ResumoCompleto()
    {
        return {{QStringLiteral("NRO_GUIA_ORIGEM"), QStringLiteral("SI00000001")},
                {QStringLiteral("DATA_AUTORIZACAO"), QDate(2026, 3, 1)},
                {QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("S123")},
                {QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("1")},
                {QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral("4")},
                {QStringLiteral("DATAINI_ATENDIMENTO"), QDate(2026, 3, 2)},
                {QStringLiteral("HORAINI_ATENDIMENTO"), QTime(8, 30)},
                {QStringLiteral("DATAFIM_ATENDIMENTO"), QDate(2026, 3, 5)},
                {QStringLiteral("HORAFIM_ATENDIMENTO"), QTime(10, 0)},
                {QStringLiteral("TIPO_INTERNACAO"), 1},
                {QStringLiteral("REGIME_INTERNACAO"), 1},
                {QStringLiteral("ACIDENTE"), QStringLiteral("9")},
                {QStringLiteral("TIPO_SAIDA"), 11}};
    }

    static QString texto(const TdmGUIA &dm, const char *campo) { return dm.FieldByName(QLatin1String(campo)).AsString(); }
};

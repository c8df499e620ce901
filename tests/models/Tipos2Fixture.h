#pragma once
// The guide fixture with what the dental and hospital guide modules look
// up: professionals and CID-10 codes, and a new guide begun through a
// module as the entry screens begin it.

#include "models/GuiaFixture.h"

#include "platform/Errors.h"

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

    static QString texto(const TdmGUIA &dm, const char *campo) { return dm.FieldByName(QLatin1String(campo)).AsString(); }
};

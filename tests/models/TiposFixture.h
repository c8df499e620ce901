#pragma once
// The guide fixture with what the guide-type modules look up: providers
// (with a code at an insurer), procedures, and the keys of a list.

#include "GuiaFixture.h"

#include "models/udmGUIA.h"

#include <vector>

// One field given one value, and what the field checks then say together.
struct CasoCheck {
    const char *campo;
    QVariant valor;
    QString mensagem;
};

class TiposTest : public GuiaTest {
protected:
    int prestador(int id, const QString &nome, const QString &cpf = QString())
    {
        exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CPF) VALUES (?, ?, ?)"),
             {id, nome, cpf.isEmpty() ? QVariant() : QVariant(cpf)});
        return id;
    }
    void codigoNaOperadora(int idPrestador, int idOperadora, const QString &codigo)
    {
        exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE_OPERADORA (ID_PRESTADOR_EXECUTANTE, ID_OPERADORA, CODIGO) "
                            "VALUES (?, ?, ?)"),
             {idPrestador, idOperadora, codigo});
    }
    void procedimento(const QString &tabela, const QString &codigo, const QString &descricao)
    {
        exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES (?, ?, ?)"),
             {tabela, codigo, descricao});
    }

    // Every field check of a module, in the given order, joined.
    template <class M>
    static QString checagens(M &dm, const std::vector<QString (M::*)()> &checks)
    {
        QString texto;
        for (auto check : checks) texto += (dm.*check)();
        return texto;
    }
    // The row being edited must pass every check; then each case changes one
    // field, must give exactly its message, and the field is put back.
    template <class M>
    static void verificaCasos(M &dm, const std::vector<QString (M::*)()> &checks, const std::vector<CasoCheck> &casos)
    {
        EXPECT_EQ(checagens(dm, checks), QString()) << "the complete guide";
        for (const CasoCheck &c : casos) {
            TField &f = dm.FieldByName(QLatin1String(c.campo));
            const QVariant antes = f.Value();
            f.SetValue(c.valor);
            EXPECT_EQ(checagens(dm, checks), c.mensagem) << c.campo << " = '" << c.valor.toString().toStdString() << "'";
            f.SetValue(antes);
        }
    }

    // The keys of the open list, in its order.
    static QList<int> chaves(TdmGUIA &dm)
    {
        QList<int> lidas;
        Dataset &d = dm.DataSet();
        for (d.First(); !d.Eof(); d.Next()) lidas << d.FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
        return lidas;
    }
    // The first row of the list whose key is id (the list stays there).
    static bool vaiPara(TdmGUIA &dm, int id) { return dm.DataSet().Locate(QStringLiteral("ID_GUIA"), id); }
};

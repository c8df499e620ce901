#pragma once
// The procedure catalogue (PROCEDIMENTO): rows keyed by procedure table and
// code, their checks, and the server-side search of the large tables.

#include "core/udmBaseDataAccess.h"

#include <functional>

class TdmInternalTabelaProcedimento;

// The procedure chosen in the finder; both empty without a choice.
struct TCodigoProcedimento {
    QString Tabela;
    QString Codigo;
};

class TdmProcedimento : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmProcedimento(QObject *parent = nullptr);

    // The procedure-table list, positioned on the current row's TABELA.
    TdmInternalTabelaProcedimento &DatasetTabelaProcedimento() const { return *FTabelaProcedimento; }

    void OpenAll();
    // Empty texts give the empty set of an insert.
    void OpenByPrimaryKey(const QString &Tabela, const QString &Codigo);
    void OpenByTabelaProcedimento(const QString &Tabela);
    // As OpenByTabelaProcedimento, narrowed to TABELA or CODIGO containing a
    // numeric text, else DESCRICAO containing it ("%" and "_" literal).
    void OpenByTabelaProcedimentoLike(const QString &Tabela, const QString &Texto, bool Numerico);
    // A search text that reads as a number (and is not -1).
    static bool TextoNumerico(const QString &Texto);
    // The tables whose finder searches the database (materials, medications).
    static bool TabelaGrande(const QString &Tabela);

    QString CheckTabela();
    QString CheckCodigo();
    QString CheckDescricao();
    QString CheckRecord();

    // The procedure finder, installed by the screens: (table, search text,
    // start code) to the chosen procedure, both empty without a choice.
    using TFindProcedimento =
        std::function<TCodigoProcedimento(const QString &Tabela, const QString &Default, const QString &StartValue)>;
    static void SetFindProcedimento(TFindProcedimento Find);
    // F4 or a typed letter on a procedure-code field: the table is read from
    // PROCEDIMENTO_TABELA (or CB_TABELA); a chosen procedure is written to
    // that table field and to Sender.
    static void ChamaFindProcedimento(TField &Sender, const QString &Default);

private:
    void PosicionaTabela();
    TdmInternalTabelaProcedimento *FTabelaProcedimento;
};

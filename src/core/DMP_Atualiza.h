#pragma once
// The database work of the schema upgrade: a connection of its own to the
// configured database, the stored schema version, and the steps 1001 to
// kVersaoAtual run one by one with their version stamps. Failing statements are
// collected (four lines each) for the dated error file.

#include "platform/Connection.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

class TDM_Atualiza {
public:
    // Re-opens the shared connection (Conectar, raises on failure), then
    // opens the upgrade's own connection; a failure there is shown and
    // leaves DataBase closed.
    TDM_Atualiza();
    // Only the upgrade's own connection, to the database of the parameters
    // (the installation and the tests); raises when it cannot be opened.
    explicit TDM_Atualiza(const ConnectionParams &Params);
    ~TDM_Atualiza();
    TDM_Atualiza(const TDM_Atualiza &) = delete;
    TDM_Atualiza &operator=(const TDM_Atualiza &) = delete;

    static constexpr int kVersaoAtual = 1026;

    void Conectar();
    Connection &DataBase() { return FDataBase; }
    bool Conectado() const { return FDataBase.isOpen(); }
    QString NomeBanco() const { return FDataBase.params().database; }

    // The stored version; 1000 when it is empty, no integer, or cannot be read.
    int LerVersao();

    // Runs the steps from Versao + 1 up to kVersaoAtual; each status line goes to
    // Status as it is written. Returns true when no statement failed, or when
    // the only failures are those of SemEfeito and the database ended current.
    bool Atualizar(int Versao, const std::function<void(const QString &)> &Status = {});
    // Every failure recorded is one that leaves the database sound: step
    // 1017's unique register constraint refused by insurers that share a
    // register (several "000000" were allowed before it) and step 1020's drop
    // of that constraint, which then does not exist.
    bool SemEfeito() const;
    // One step: its script and stamp in one transaction. False when the
    // step could not be run or committed (the loop then stops).
    bool ExecutarVersao(int Versao);
    // Run after the loop, also after failed steps.
    void ApagaTextoProcedure();

    const QStringList &Erros() const { return FErros; }
    // "YYYYMMDD-ERROS-ATUALIZACAO.TXT"
    static QString NomeArquivoErros(const QDate &Data);
    // Writes the error lines (CR LF, Latin-1) into the folder, headed by a
    // note when they are only information (SemEfeito); returns the file's path.
    QString SalvarErros(const QString &Pasta) const;

    // The lines of a step with its version stamp, as they are run.
    static QStringList ScriptVersao(int Versao);
    // Every step's text, for keying what was built from them.
    static QString TodosOsScripts();

private:
    void RegistraErro(const QString &Sql, int Linha, const QString &Erro);
    // UNQ1_OPERADORA exists (or cannot be told).
    bool RestricaoRegistroANS();

    Connection FDataBase;
    QStringList FErros;
    // The step and statement of each failure, in the order of FErros.
    QList<QPair<int, QString>> FFalhas;
    int FVersao = 0;
};

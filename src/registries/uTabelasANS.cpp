/*
 * Lists the reference tables of the database, opens one of them read-only and filters its rows by
 * a search text. Tabelas must run before AbrirTabela, which accepts only names from that list.
 * Pesquisar then stores the text in FPesquisa and the filter set up in the constructor reads it
 * for each row, without a new query.
 */
#include "registries/uTabelasANS.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uUtilTexto.h"
#include "platform/Errors.h"

TTabelasANS::TTabelasANS(QObject *parent) : QObject(parent), FConsulta(new Dataset(GetConfig().Conexao(), this))
{
    // The filter sees FPesquisa as it is when a row is tested, already in upper case. A table
    // lacking one of the two columns is searched by the other alone.
    FConsulta->OnFilterRecord = [this](Dataset &d) {
        const TField *codigo = d.FindField(QStringLiteral("CODIGO"));
        const TField *descricao = d.FindField(QStringLiteral("DESCRICAO"));
        return (descricao && descricao->AsString().toUpper().contains(FPesquisa))
               || (codigo && codigo->AsString().toUpper().startsWith(FPesquisa));
    };
}

QString TTabelasANS::EscapaLike(const QString &Texto) { return ::EscapaLike(Texto); }

QString TTabelasANS::AspasIdentificador(const QString &Nome)
{
    // Doubling the inner quotes keeps the name a single identifier: A"B becomes "A""B".
    return u'"' + QString(Nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

const QList<TTabelaANS> &TTabelasANS::Tabelas()
{
    FTabelas.clear();
    SqlQuery q(GetConfig().Conexao());
    // "_" is a wildcard of LIKE: escaped, only names that really begin with "TBL_" match.
    q.exec(QStringLiteral("SELECT RDB$RELATION_NAME AS NAME, CAST(RDB$DESCRIPTION AS VARCHAR(256)) AS DESCRIPTION "
                          "FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$RELATION_NAME LIKE ? ESCAPE '\\' "
                          "ORDER BY RDB$RELATION_NAME"),
           {EscapaLike(QStringLiteral("TBL_")) + u'%'});
    // The catalogue pads names with blanks; without trimming, the exact comparison in AbrirTabela
    // would fail.
    for (int i = 0; i < q.rowCount(); ++i)
        FTabelas.append({q.value(i, 0).toString().trimmed(), q.value(i, 1).toString()});
    return FTabelas;
}

void TTabelasANS::AbrirTabela(const QString &Nome)
{
    bool listada = false;
    for (const TTabelaANS &t : FTabelas) listada = listada || t.Nome == Nome;
    if (!listada) throw EVelmorante(QStringLiteral("Tabela não encontrada: %1").arg(Nome));
    FConsulta->Close();
    // FAtual has to be set before the command text is chosen, because EhMunicipio reads it. The
    // old search is dropped so that it does not hide rows of the new table.
    FAtual = Nome;
    FPesquisa.clear();
    FConsulta->SetFiltered(false);
    FConsulta->SetCommandText(EhMunicipio()
                                  ? QStringLiteral("SELECT M.DESCRICAO || ' - ' || M.UF AS DESCRICAO, M.* FROM TBL_MUNICIPIO M")
                                  : QStringLiteral("SELECT * FROM ") + AspasIdentificador(Nome));
    FConsulta->Open();
    for (int i = 0; i < FConsulta->FieldCount(); ++i) FConsulta->Fields(i).SetReadOnly(true);
}

void TTabelasANS::Pesquisar(const QString &Texto)
{
    FPesquisa = Texto.trimmed().toUpper();
    if (!FConsulta->Active()) return;
    // Switching the filter off first makes switching it on a real change, so the rows are tested
    // against the new text even when a search was already active.
    FConsulta->SetFiltered(false);
    FConsulta->SetFiltered(!FPesquisa.isEmpty());
    FConsulta->First();
}
